#include "rgf/anexo07/LeiautesAnexo7RGF.h"

namespace q582 {

const MapaPlanilha &MapaPlanilhaAnexo7RGF()
{
    using namespace mapa;
    // The summary rows one row up.
    static const MapaPlanilha m{QStringLiteral("RGF VII"), {regra(0, "LINHAMA", 1, Fim, -1, "B:VALOR01 C:VALOR02")}, {}};
    return m;
}

}  // namespace q582
