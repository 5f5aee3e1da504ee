/*
 * Holds two constant tables, each built on its first call and returned by reference for the rest
 * of the program's life.
 */
#include "rreo/anexo14/LeiautesAnexo14.h"

#include "anexos/LeiautesTexto.h"

namespace q582 {

const LeiauteTexto &LeiauteTextoAnexo14()
{
    using namespace registro;
    // Rows with an empty EXPORTAR stay out. GRUPO 1 makes the revenue records, higher groups the
    // expenditure records, and one fixed line closes the file.
    static const LeiauteTexto leiaute{
        QStringLiteral("RREO XIV"), QStringLiteral("AN14-560.TXT"),
        {grupo(0, " EXPORTAR <> '' AND GRUPO = 1 ",
               comPrefixo("14", "Rec", {primeiro("PREV_INICIAL"), valor(L({"ACUMULADA"}))})),
         grupo(0, " EXPORTAR <> '' AND GRUPO > 1 ",
               comPrefixo("14", "Des", {primeiro("PREV_INICIAL"), valor(L({"ALTERACAO"})),
                                        valor(L({"ACUMULADA"})), valor(L({"ACUMULADA"}))})),
         linhaFixa("14", "Con", "Exe-Anteri", {brancos(1), zero(), zero()})}};
    return leiaute;
}

// LINHA 1 lands on sheet row 3.
const MapaPlanilha &MapaPlanilhaAnexo14()
{
    using namespace mapa;
    // Staging rows "Q780AX14MA.XML": row LINHA + 2.
    static const MapaPlanilha m{QStringLiteral("RREO XIV"), {regra(0, "LINHA", 1, Fim, 2, "B:B C:C E:E")}, {}};
    return m;
}

}  // namespace q582
