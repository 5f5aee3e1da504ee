/*
 * Holds two constant tables, a text record layout and a workbook row map, each built on its
 * function's first call and returned by reference, so callers share one instance.
 */
#include "rgf/anexo01/LeiautesAnexo1RGF.h"

#include "anexos/LeiautesTexto.h"

namespace q582 {

const LeiauteTexto &LeiauteTextoAnexo1RGF()
{
    using namespace registro;
    // The filter drops rows with an empty EXPORTAR, since that column also supplies the record's
    // text field.
    static const LeiauteTexto leiaute{QStringLiteral("RGF I"), QStringLiteral("AN01-559.TXT"),
                                      {grupo(0, " EXPORTAR <> '' ",
                                             {constante("01"), parametro(), textoDe({QStringLiteral("EXPORTAR")}, 10),
                                              ano(), mes(), zero(), valor(L({"TOTAL"})), zero()})}};
    return leiaute;
}

const MapaPlanilha &MapaPlanilhaAnexo1RGF()
{
    using namespace mapa;
    // The print rows: up to 26 the total and the unpaid commitments, 27 skipped.
    static const MapaPlanilha m{
        QStringLiteral("RGF I"),
        {regra(0, "LINHAMA", 1, 26, 0, "H:TOTAL I:RESTOS"), regra(0, "LINHAMA", 28, Fim, 0, "H:TOTAL")},
        {}};
    return m;
}

}  // namespace q582
