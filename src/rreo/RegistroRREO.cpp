/*
 * Ties each form name to a factory, so that a window is built when its factory is called and not
 * at registration. The template turns a window class into such a factory, and the registration
 * function files fifteen of them under their names. The factories keep a reference to the data
 * module, which must therefore outlive their last use.
 */
#include "rreo/RegistroRREO.h"

#include "figures/UparamRCL.h"
#include "rreo/anexo01/UnitRel01.h"
#include "rreo/anexo02/UnitRel02.h"
#include "rreo/anexo03/UnitRel03.h"
#include "rreo/anexo05/UQuadroV_577.h"
#include "rreo/anexo06/UnitRel06.h"
#include "rreo/anexo07/UnitRel07.h"
#include "rreo/anexo09/UnitRel09.h"
#include "rreo/anexo10/UnitQuadroX_577.h"
#include "rreo/anexo11/UnitRel11.h"
#include "rreo/anexo13/UnitRel13.h"
#include "rreo/anexo14/UnitRel14.h"
#include "rreo/anexo16/UnitRel16.h"
#include "rreo/anexo17/UnitRel17.h"
#include "rreo/anexo18/UnitRel18.h"
#include "shell/RegistroJanelas.h"

namespace q582 {

namespace {

// The factory of window class `Janela`, created over the data module.
template <class Janela>
RegistroJanelas::Fabrica fabrica(Tdm &dm)
{
    // The owner arrives with the call, so one factory can build several windows under different
    // owners. Janela needs a constructor that accepts (Tdm &, QWidget *), or this does not
    // compile.
    return [&dm](QWidget *dono) { return new Janela(dm, dono); };
}

}  // namespace

void RegistraJanelasRREO(Tdm &dm)
{
    RegistroJanelas::registra(QStringLiteral("Form01"), fabrica<TForm01>(dm));
    RegistroJanelas::registra(QStringLiteral("Form02"), fabrica<TForm02>(dm));
    RegistroJanelas::registra(QStringLiteral("Form03"), fabrica<TForm03>(dm));
    // The totals that annex III writes, typed by hand where it cannot compute them.
    RegistroJanelas::registra(QStringLiteral("FrmparamRCL"), fabrica<TfrmparamRCL>(dm));
    RegistroJanelas::registra(QStringLiteral("Form06"), fabrica<TForm06>(dm));
    RegistroJanelas::registra(QStringLiteral("Form07"), fabrica<TForm07>(dm));
    // Annexes V and X depart from the "FormNN" pattern in both the key and the class.
    RegistroJanelas::registra(QStringLiteral("FQuadroV_577"), fabrica<TFQuadroV_577>(dm));
    RegistroJanelas::registra(QStringLiteral("Form09"), fabrica<TForm09>(dm));
    RegistroJanelas::registra(QStringLiteral("FQuadroX_577"), fabrica<TFQuadroX_577>(dm));
    RegistroJanelas::registra(QStringLiteral("Form14"), fabrica<TForm14>(dm));
    RegistroJanelas::registra(QStringLiteral("Form18"), fabrica<TForm18>(dm));
    RegistroJanelas::registra(QStringLiteral("Form16"), fabrica<TForm16>(dm));
    RegistroJanelas::registra(QStringLiteral("Form11"), fabrica<TForm11>(dm));
    RegistroJanelas::registra(QStringLiteral("Form13"), fabrica<TForm13>(dm));
    RegistroJanelas::registra(QStringLiteral("Form17"), fabrica<TForm17>(dm));
}

}  // namespace q582
