/*
 * Returns two constant layouts, each built on its first call and shared by reference afterwards,
 * which describe how the annex's lines are exported.
 */
#include "rgf/anexo03/LeiautesAnexo3RGF.h"

#include "anexos/LeiautesTexto.h"

namespace q582 {

const LeiauteTexto &LeiauteTextoAnexo3RGF()
{
    using namespace registro;
    // Lines with an empty EXPORTAR (headings, totals, revenue, percentage and limit) are filtered
    // out.
    static const LeiauteTexto leiaute{
        QStringLiteral("RGF III"), QStringLiteral("AN03-559.TXT"),
        {grupo(0, " EXPORTAR <> '' ",
               comPrefixo("03", "Con", {primeiro("EXER_ANT"), zero(),
                                        saldoDoPeriodo(L({"QUADR1", "QUADR2", "QUADR3"})),
                                        textoDe(L({"NOME"}), 80), brancos(10)}))}};
    return leiaute;
}

const MapaPlanilha &MapaPlanilhaAnexo3RGF()
{
    using namespace mapa;
    static const MapaPlanilha m{QStringLiteral("RGF III"), {regra(0, "LINHAMA", 1, Fim, 0, "B:EXER_ANT E:QUADR1 H:QUADR2")}, {}};
    return m;
}

}  // namespace q582
