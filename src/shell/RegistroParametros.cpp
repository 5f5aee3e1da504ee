/*
 * Ties three settings windows to the form names they are opened by; each is built only when the
 * registry is asked for it.
 */
#include "shell/RegistroParametros.h"

#include "shell/RegistroJanelas.h"
#include "shell/UParamObrigacoes.h"
#include "shell/UParametros.h"
#include "shell/paramedu.h"

namespace q582 {

void RegistraJanelasParametros(Tdm &dm)
{
    // The factories keep a reference to dm, so it must outlive every later creation through the
    // registry.
    RegistroJanelas::registra(QStringLiteral("Frmparamedu"),
                              [&dm](QWidget *dono) { return new TFrmParamEdu(dm, dono); });
    RegistroJanelas::registra(QStringLiteral("frmParamentros"),
                              [&dm](QWidget *dono) { return new TfrmParamentros(dm, dono); });
    // Opened from the RGF cash-availability annex ("Parâmetros (Obrigações Financeiras)").
    RegistroJanelas::registra(QStringLiteral("FrmParamObrigacoes"),
                              [&dm](QWidget *dono) { return new TFrmParamObrigacoes(dm, dono); });
}

}  // namespace q582
