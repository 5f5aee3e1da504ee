/*
 * Registers a factory for each of four annex windows under its form name; a window is created only
 * when its factory is called.
 */
#include "rreo_more/RegistroRREOMais.h"

#include "rreo_more/anexo11/UnitRel11.h"
#include "rreo_more/anexo13/UnitRel13.h"
#include "rreo_more/anexo14/UnitRel14.h"
#include "rreo_more/anexo17/UnitRel17.h"
#include "shell/RegistroJanelas.h"

namespace q582 {

void RegistraJanelasRREOMais(Tdm &dm)
{
    // `dm` is captured by reference and must outlive the registered factories.
    RegistroJanelas::registra(QStringLiteral("Form11"), [&dm](QWidget *dono) { return new TForm11(dm, dono); });
    RegistroJanelas::registra(QStringLiteral("Form13"), [&dm](QWidget *dono) { return new TForm13(dm, dono); });
    RegistroJanelas::registra(QStringLiteral("Form14"), [&dm](QWidget *dono) { return new TForm14(dm, dono); });
    RegistroJanelas::registra(QStringLiteral("Form17"), [&dm](QWidget *dono) { return new TForm17(dm, dono); });
}

}  // namespace q582
