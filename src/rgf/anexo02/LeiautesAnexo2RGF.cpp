#include "rgf/anexo02/LeiautesAnexo2RGF.h"

#include "anexos/LeiautesTexto.h"

namespace q582 {

const LeiauteTexto &LeiauteTextoAnexo2RGF()
{
    using namespace registro;
    static const LeiauteTexto leiaute{
        QStringLiteral("RGF II"), QStringLiteral("AN02-559.TXT"),
        {grupo(0, " EXPORTAR <> '' ",
               comPrefixo("02", "Con", {primeiro("EXER_ANT"), zero(),
                                        saldoDoPeriodo(L({"QUADR1", "QUADR2", "QUADR3"})), zero()})),
         grupo(1, " EXPORTAR <> '' ",
               comPrefixo("02", "Con", {primeiro("EXERC_ANT"), zero(),
                                        saldoDoPeriodo(L({"QUAD1", "QUAD2", "QUAD3"})), zero()}))}};
    return leiaute;
}

const MapaPlanilha &MapaPlanilhaAnexo2RGF()
{
    using namespace mapa;
    // The debt rows, then the pension rows in the same columns; where both name a row the
    // debt row keeps it.
    static const MapaPlanilha m{QStringLiteral("RGF II"),
                                {regra(0, "LINHAMA", 1, Fim, 0, "B:EXER_ANT E:QUADR1 F:QUADR2 K:QUADR3"),
                                 regra(1, "LINHAMA", 1, Fim, 0, "B:EXERC_ANT E:QUAD1 F:QUAD2 K:QUAD3")},
                                {}};
    return m;
}

}  // namespace q582
