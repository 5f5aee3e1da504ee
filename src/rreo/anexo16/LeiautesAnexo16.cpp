/*
 * Keeps the annex's text records and worksheet positions as tables, each built on the first call
 * and returned by reference from then on. UnitRel16 passes the first to EscreveRegistros and the
 * second, with the staging rows, to CelulasDoMapa.
 */
#include "rreo/anexo16/LeiautesAnexo16.h"

#include "anexos/LeiautesTexto.h"

namespace q582 {

const LeiauteTexto &LeiauteTextoAnexo16()
{
    using namespace registro;
    // The two filters divide the lines by GRUPO: 1 goes out as "Rec" records, 2 and above as "Des"
    // records with one more amount, and a line of GRUPO 0 matches neither.
    static const LeiauteTexto leiaute{
        QStringLiteral("RREO XVI"), QStringLiteral("AN16-560.TXT"),
        {grupo(0, " EXPORTAR <> '' AND GRUPO = 1 ",
               comPrefixo("16", "Rec", {primeiro("PREV_INICIAL"), valor(L({"PERIODO"})),
                                        valor(L({"PERIODO"})), brancos(16)})),
         grupo(0, " EXPORTAR <> '' AND GRUPO > 1 ",
               comPrefixo("16", "Des", {primeiro("PREV_INICIAL"), valor(L({"ALTERACAO"})),
                                        valor(L({"PERIODO"})), valor(L({"ACUMULADA"}))}))}};
    return leiaute;
}

const MapaPlanilha &MapaPlanilhaAnexo16()
{
    using namespace mapa;
    // Staging rows "Q780AX16MA.XML".
    const char *quatroXVI = "C:C D:D E:E F:F";
    static const MapaPlanilha m{
        QStringLiteral("RREO XVI"),
        {regra(0, "LINHA", 12, 14, 2, quatroXVI), regra(0, "LINHA", 15, 15, 4, quatroXVI),
         regra(0, "LINHA", 18, 18, 2, quatroXVI), regra(0, "LINHA", 23, 26, -2, quatroXVI),
         regra(0, "LINHA", 31, 52, -2, quatroXVI), regra(0, "LINHA", 59, 59, -2, "E:E F:F"),
         regra(0, "LINHA", 62, 62, -2, "F:F"), regra(0, "LINHA", 63, 72, 0, quatroXVI)},
        {}};
    return m;
}

}  // namespace q582
