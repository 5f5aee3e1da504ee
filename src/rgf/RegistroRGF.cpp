#include "rgf/RegistroRGF.h"

#include "rgf/anexo01/Unit577_RGF_Rel01.h"
#include "shell/RegistroJanelas.h"

namespace q582 {

void RegistraJanelasRGF(Tdm &dm)
{
    RegistroJanelas::registra(QStringLiteral("FGR_577_Anx01"), [&dm](QWidget *dono) { return new TFGR_577_Anx01(dm, dono); });
}

}  // namespace q582
