/*
 * Registers nine annex windows by form name, each through a lambda that builds a new window for
 * the owner it is given. The same nine names are registered by RegistraJanelasRREO with the same
 * classes, so a change of class or name here has to be made there too for both to agree. Each
 * lambda holds the data module by reference and runs after this function has returned.
 */
#include "rreo/RegistroRREOMais.h"

#include "rreo/anexo05/UQuadroV_577.h"
#include "rreo/anexo09/UnitRel09.h"
#include "rreo/anexo10/UnitQuadroX_577.h"
#include "rreo/anexo14/UnitRel14.h"
#include "rreo/anexo18/UnitRel18.h"
#include "rreo/anexo16/UnitRel16.h"
#include "rreo/anexo11/UnitRel11.h"
#include "rreo/anexo13/UnitRel13.h"
#include "rreo/anexo17/UnitRel17.h"
#include "shell/RegistroJanelas.h"

namespace q582 {

void RegistraJanelasRREOMais(Tdm &dm)
{
    // Capturing dm by reference refers to the caller's object, not to the parameter, so it stays
    // valid after the return for as long as that object lives.
    RegistroJanelas::registra(QStringLiteral("FQuadroV_577"),
                              [&dm](QWidget *dono) { return new TFQuadroV_577(dm, dono); });
    RegistroJanelas::registra(QStringLiteral("Form09"), [&dm](QWidget *dono) { return new TForm09(dm, dono); });
    RegistroJanelas::registra(QStringLiteral("FQuadroX_577"), [&dm](QWidget *dono) { return new TFQuadroX_577(dm, dono); });
    RegistroJanelas::registra(QStringLiteral("Form14"), [&dm](QWidget *dono) { return new TForm14(dm, dono); });
    RegistroJanelas::registra(QStringLiteral("Form18"), [&dm](QWidget *dono) { return new TForm18(dm, dono); });
    RegistroJanelas::registra(QStringLiteral("Form16"), [&dm](QWidget *dono) { return new TForm16(dm, dono); });
    RegistroJanelas::registra(QStringLiteral("Form11"), [&dm](QWidget *dono) { return new TForm11(dm, dono); });
    RegistroJanelas::registra(QStringLiteral("Form13"), [&dm](QWidget *dono) { return new TForm13(dm, dono); });
    RegistroJanelas::registra(QStringLiteral("Form17"), [&dm](QWidget *dono) { return new TForm17(dm, dono); });
}

}  // namespace q582
