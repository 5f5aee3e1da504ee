/*
 * Registers a factory that builds the FrmImprime109P window; it captures dm by reference, so dm
 * must outlive the registration.
 */
#include "sigap/Registro109P.h"

#include "shell/RegistroJanelas.h"
#include "sigap/Anexo109P.h"

namespace q582 {

void RegistraFrmImprime109P(Tdm &dm)
{
    RegistroJanelas::registra(QStringLiteral("FrmImprime109P"),
                              [&dm](QWidget *dono) { return new TFrmImprime109P(dm, dono); });
}

}  // namespace q582
