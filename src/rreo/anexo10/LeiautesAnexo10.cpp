/*
 * Describes annex X's two outputs as constant tables: the text layout picks rows by EXPORTAR and
 * QUADRO, and the workbook map picks them by LINHAMA. Each table is built on the first call and
 * handed out by reference afterwards, so callers share one copy.
 */
#include "rreo/anexo10/LeiautesAnexo10.h"

#include "anexos/LeiautesTexto.h"

namespace q582 {

const LeiauteTexto &LeiauteTextoAnexo10()
{
    using namespace registro;
    const QString atual = QStringLiteral("PREV_ATUAL"), inicial = QStringLiteral("PREV_INICIAL");
    // Rows with an empty EXPORTAR give no text record. Those in QUADRO 1, 3, 4 and 5 carry two
    // amounts and a blank stretch; those above 5 carry four.
    static const LeiauteTexto leiaute{
        QStringLiteral("RREO X"), QStringLiteral("AN10-560.TXT"),
        {grupo(0, "EXPORTAR <> ''  AND (QUADRO= 1 OR QUADRO= 3 OR QUADRO= 4 OR QUADRO= 5)",
               comPrefixo("10", "Rec", {primeiro("PREV_ATUAL"), valor(L({"ACUMULADO"})), brancos(32)})),
         grupo(0, "EXPORTAR <> ''  AND (QUADRO> 5)",
               comPrefixo("10", "Des", {primeiro("PREV_INICIAL"), valor({atual}, {inicial}),
                                        valor(L({"PERIODO"})), valor(L({"ACUMULADO"}))})),
         linhaFixa("10", "Con", "SDFINFUNDE", {zero(), zero(), zero()})}};
    return leiaute;
}

const MapaPlanilha &MapaPlanilhaAnexo10()
{
    using namespace mapa;
    // The annex data file "ANX10_577.XML" by LINHAMA.
    const char *cincoX = "B:PREV_INICIAL C:PREV_ATUAL D:PERIODO E:ACUMULADO F:PERCENTUAL";
    // Rows with LINHAMA 0 match no range, as the lowest range starts at 1.
    static const MapaPlanilha m{
        QStringLiteral("RREO X"),
        {regra(0, "LINHAMA", 1, 57, 2, cincoX), regra(0, "LINHAMA", 58, 96, 1, cincoX),
         regra(0, "LINHAMA", 98, 104, 1, "F:ACUMULADO"), regra(0, "LINHAMA", 109, 123, 1, cincoX),
         regra(0, "LINHAMA", 127, 136, 1, "F:ACUMULADO"), regra(0, "LINHAMA", 142, 142, 0, cincoX),
         regra(0, "LINHAMA", 143, 148, 1, cincoX), regra(0, "LINHAMA", 151, 151, 1, "B:PERIODO D:ACUMULADO"),
         regra(0, "LINHAMA", 155, 159, 1, "E:ACUMULADO F:PERCENTUAL")},
        {}};
    return m;
}

}  // namespace q582
