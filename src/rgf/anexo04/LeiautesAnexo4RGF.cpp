/*
 * Gives the generic text and worksheet writers annex IV's rules as static data, built on the first
 * call and returned by reference; each rule's leading 0 or 1 is a dataset's position in the list
 * the caller passes, so the two must agree.
 */
#include "rgf/anexo04/LeiautesAnexo4RGF.h"

#include "anexos/LeiautesTexto.h"

namespace q582 {

const LeiauteTexto &LeiauteTextoAnexo4RGF()
{
    using namespace registro;
    static const LeiauteTexto leiaute{
        QStringLiteral("RGF IV"), QStringLiteral("AN04-559.TXT"),
        {grupo(0, " EXPORTAR <> '' ", comPrefixo("04", "Rec", {zero(), zero(), valor(L({"ACUMULADO"}))}))}};
    return leiaute;
}

const MapaPlanilha &MapaPlanilhaAnexo4RGF()
{
    using namespace mapa;
    // The main table, then the verification block.
    static const MapaPlanilha m{QStringLiteral("RGF IV"),
                                {regra(0, "LINHAMA", 1, Fim, 0, "B:PERIODO C:ACUMULADO"),
                                 regra(1, "LINHAMA", 1, Fim, 0, "B:PERIODO C:ACUMULADO")},
                                {}};
    return m;
}

}  // namespace q582
