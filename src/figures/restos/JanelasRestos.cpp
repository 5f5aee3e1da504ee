/*
 * Registers a factory under each of two window names; both factories hold dm by reference, so it
 * must outlive the registrations.
 */
#include "figures/restos/JanelasRestos.h"

#include "figures/restos/UFrmRestosVinc.h"
#include "figures/restos/UfrmrestosManu.h"
#include "shell/RegistroJanelas.h"

namespace q582 {

void RegistraJanelasRestos(Tdm &dm)
{
    RegistroJanelas::registra(QStringLiteral("FrmRestosVinc"), [&dm](QWidget *dono) { return new TFrmRestosVinc(dm, dono); });
    RegistroJanelas::registra(QStringLiteral("frmrestosManu"), [&dm](QWidget *dono) { return new TfrmrestosManu(dm, dono); });
}

}  // namespace q582
