/*
 * Holds two constant tables, each built on the first call and returned by reference from then on.
 * The first argument of each group or rule is a position in the dataset list the caller passes: 0
 * revenue, 1 expenditure, 2 result.
 */
#include "rreo/anexo11/LeiautesAnexo11.h"

#include "anexos/LeiautesTexto.h"

namespace q582 {

const LeiauteTexto &LeiauteTextoAnexo11()
{
    using namespace registro;
    const QString atual = QStringLiteral("PREV_ATUAL"), inicial = QStringLiteral("PREV_INICIAL");
    static const LeiauteTexto leiaute{
        QStringLiteral("RREO XI"), QStringLiteral("AN11-560.TXT"),
        {grupo(0, " EXPORTAR <> '' ",
               comPrefixo("11", "Rec", {primeiro("PREV_INICIAL"), valor(L({"PERIODO"})), brancos(32)})),
         grupo(1, " EXPORTAR <> '' ",
               comPrefixo("11", "Des", {primeiro("PREV_INICIAL"), valor({atual}, {inicial}),
                                        valor(L({"PERIODO"})), valor(L({"ACUMULADA"}))}))}};
    return leiaute;
}

// For example, the revenue line has LINHAMA 14, so its PREV_ATUAL goes to C14.
const MapaPlanilha &MapaPlanilhaAnexo11()
{
    using namespace mapa;
    // Revenue, expenditure and result datasets, each in row LINHAMA.
    static const MapaPlanilha m{QStringLiteral("RREO XI"),
                                {regra(0, "LINHAMA", 1, Fim, 0, "C:PREV_ATUAL E:ACUMULADA I:SALDO"),
                                 regra(1, "LINHAMA", 1, Fim, 0, "C:PREV_ATUAL E:PERIODO G:ACUMULADA I:SALDO"),
                                 regra(2, "LINHAMA", 1, Fim, 0, "D:PREV_ATUAL F:ACUMULADA I:SALDO")},
                                {}};
    return m;
}

}  // namespace q582
