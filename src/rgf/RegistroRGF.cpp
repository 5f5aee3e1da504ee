/*
 * Ties each RGF form name to a factory that builds its window with the data module and the owner
 * widget. Nothing is built at registration: the windows come into being when the registry calls a
 * factory.
 */
#include "rgf/RegistroRGF.h"

#include "rgf/anexo02/Unit559Rel02.h"
#include "rgf/anexo03/Unit559Rel03.h"
#include "rgf/anexo04/Unit559Rel04.h"
#include "rgf/anexo05/Unit559Rel05.h"
#include "rgf/anexo06/Unit559Rel06.h"
#include "rgf/anexo07/Unit559Rel07.h"
#include "rgf/anexo01/Unit577_RGF_Rel01.h"
#include "shell/RegistroJanelas.h"
#include "shell/UAnexoimprime.h"

namespace q582 {

void RegistraJanelasRGF(Tdm &dm)
{
    // The factories hold `dm` by reference, so it must outlive every use of the registry. Each
    // call returns a new window, which the code that asked for it has to manage.
    RegistroJanelas::registra(QStringLiteral("FGF_Anx02"), [&dm](QWidget *dono) { return new TFGF_Anx02(dm, dono); });
    RegistroJanelas::registra(QStringLiteral("FGF_Anx03"), [&dm](QWidget *dono) { return new TFGF_Anx03(dm, dono); });
    RegistroJanelas::registra(QStringLiteral("FGF_Anx04"), [&dm](QWidget *dono) { return new TFGF_Anx04(dm, dono); });
    RegistroJanelas::registra(QStringLiteral("FGF_Anx05"), [&dm](QWidget *dono) { return new TFGF_Anx05(dm, dono); });
    // Annex V also registers a hook under its form name, which must match the one above.
    RegistraGanchoResolucao(QStringLiteral("FGF_Anx05"), &TFGF_Anx05::RecebeResolucao);
    RegistroJanelas::registra(QStringLiteral("FGF_Anx06"), [&dm](QWidget *dono) { return new TFGF_Anx06(dm, dono); });
    RegistroJanelas::registra(QStringLiteral("FGF_Anx07"), [&dm](QWidget *dono) { return new TFGF_Anx07(dm, dono); });
    RegistroJanelas::registra(QStringLiteral("FGR_577_Anx01"), [&dm](QWidget *dono) { return new TFGR_577_Anx01(dm, dono); });
}

}  // namespace q582
