/*
 * Holds two constant tables that only describe output: one turns annex data rows into text-file
 * records, the other places their amounts in spreadsheet columns; each is built on first call and
 * shared by reference afterwards.
 */
#include "rreo/anexo05/LeiautesAnexo5.h"

#include "anexos/LeiautesTexto.h"

namespace q582 {

// The quadro filters are disjoint, so a row fits at most one group; quadros 3 and 5, or an empty
// exportar, fit none. The "Con" groups put zeros second and fourth, where "Des" has PREV_ATUAL and
// ACUMULADO.
const LeiauteTexto &LeiauteTextoAnexo5()
{
    using namespace registro;
    const QString atual = QStringLiteral("PREV_ATUAL");
    static const LeiauteTexto leiaute{
        QStringLiteral("RREO V"), QStringLiteral("AN05-560.TXT"),
        {grupo(0, "quadro = 1 and exportar <> '' ",
               comPrefixo("05", "Rec", {primeiro("PREV_ATUAL"), valor(L({"ACUMULADO"})), brancos(5)})),
         grupo(0, "quadro = 7 and exportar <> '' ",
               comPrefixo("05", "Rio", {primeiro("PREV_ATUAL"), valor(L({"ACUMULADO"})), brancos(5)})),
         grupo(0, "(quadro = 2 or quadro = 8) and exportar <> '' ",
               comPrefixo("05", "Des", {primeiro("PREV_INICIAL"), valor({atual}), valor(L({"PERIODO"})),
                                        valor(L({"ACUMULADO"}))})),
         grupo(0, "quadro = 6 and exportar <> '' ",
               comPrefixo("05", "Con", {primeiro("ACUMULADO_ANT"), zero(), valor(L({"ACUMULADO"})), zero()})),
         grupo(0, "quadro = 4 and exportar <> '' ",
               comPrefixo("05", "Con", {primeiro("ACUMULADO_ANT"), zero(), valor(L({"ACUMULADO"})), zero()}))}};
    return leiaute;
}

// The LINHAMA ranges leave gaps: 79 to 81 and 86 match no rule, while 78 fills only column D, with
// ACUMULADO rather than PERIODO.
const MapaPlanilha &MapaPlanilhaAnexo5()
{
    using namespace mapa;
    // The annex data file "RREO_ANX05_577.XML" by LINHAMA.
    static const MapaPlanilha m{
        QStringLiteral("RREO V"),
        {regra(0, "LINHAMA", 1, 77, 2, "B:PREV_INICIAL C:PREV_ATUAL D:PERIODO F:ACUMULADO H:ACUMULADO_ANT"),
         regra(0, "LINHAMA", 78, 78, 2, "D:ACUMULADO"),
         regra(0, "LINHAMA", 82, 85, 2, "C:PREV_ATUAL F:ACUMULADO I:ACUMULADO_ANT"),
         regra(0, "LINHAMA", 87, Fim, 2, "B:PREV_INICIAL C:PREV_ATUAL D:PERIODO F:ACUMULADO H:ACUMULADO_ANT")},
        {}};
    return m;
}

}  // namespace q582
