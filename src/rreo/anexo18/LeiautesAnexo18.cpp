#include "rreo/anexo18/LeiautesAnexo18.h"

namespace q582 {

const MapaPlanilha &MapaPlanilhaAnexo18()
{
    using namespace mapa;
    // The summary file "ANX17_RESUMO.XML" by LINHAMA (the unit cell is always R$ 1,00);
    // then the minimums of education (SEQ + 63). The unpaid commitments of each power
    // (48, 51) add up to the row's figure.
    const char *rpXVIII = "B:PREV_INICIAL C:PREV_ATUAL D:PERIODO E:ACUMULADA";
    static const MapaPlanilha m{
        QStringLiteral("RREO XVIII"),
        {regra(0, "LINHAMA", 1, 36, 3, "B:PERIODO D:ACUMULADA"),
         regra(0, "LINHAMA", 42, 43, 3, "B:PREV_INICIAL C:ACUMULADA D:PERC"),
         regra(0, "LINHAMA", 48, 48, 3, rpXVIII, true), regra(0, "LINHAMA", 51, 51, 5, rpXVIII, true),
         regra(0, "LINHAMA", 65, 72, 6, rpXVIII), regra(0, "LINHAMA", 74, 76, 6, "B:ACUMULADA D:SALDO"),
         regra(0, "LINHAMA", 80, 80, 6, "B:ACUMULADA C:PERC E:SALDO"),
         regra(1, "SEQ", 1, Fim, 63, "B:ACUMULADO D:APLICADO")},
        {}};
    return m;
}

}  // namespace q582
