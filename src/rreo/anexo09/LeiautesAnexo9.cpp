#include "rreo/anexo09/LeiautesAnexo9.h"

#include "anexos/LeiautesTexto.h"

namespace q582 {

const LeiauteTexto &LeiauteTextoAnexo9()
{
    using namespace registro;
    static const LeiauteTexto leiaute = [] {
        // No common prefix and no year: "09", "win", month, EXPORTAR (width 5), eight amounts.
        std::vector<CampoTexto> campos{constante("09"), constante("win"), mes(), textoDe({QStringLiteral("EXPORTAR")}, 5)};
        for (const char *campo : {"RP_ANT", "RP_EXER", "RP_CANC", "RP_PAGO", "RPN_EXER", "RPN_CANC", "RPN_PAGO", "RPN_ANT"})
            campos.push_back(valor({QString::fromUtf8(campo)}));
        return LeiauteTexto{QStringLiteral("RREO IX"), QStringLiteral("AN09-560.TXT"), {grupo(0, "exportar <> '' ", campos)}};
    }();
    return leiaute;
}

const MapaPlanilha &MapaPlanilhaAnexo9()
{
    using namespace mapa;
    // The annex dataset: only the total has a row (25). Column G is the audit court's.
    static const MapaPlanilha m{
        QStringLiteral("RREO IX"),
        {regra(0, "LINHAMA", 1, 97, 0,
               "B:RP_ANT C:RP_EXER D:RP_CANC E:RP_PAGO F:RP_APAGAR H:RPN_EXER I:RPN_CANC J:RPN_PAGO K:RPN_APAGAR")},
        {zero("C16"), zero("G16"), zero("H16")}};
    return m;
}

}  // namespace q582
