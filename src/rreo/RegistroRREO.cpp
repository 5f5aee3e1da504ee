#include "rreo/RegistroRREO.h"

#include "figures/UparamRCL.h"
#include "rreo/anexo01/UnitRel01.h"
#include "rreo/anexo02/UnitRel02.h"
#include "rreo/anexo03/UnitRel03.h"
#include "rreo/anexo06/UnitRel06.h"
#include "rreo/anexo07/UnitRel07.h"
#include "shell/RegistroJanelas.h"

namespace q582 {

namespace {

// The factory of window class `Janela`, created over the data module.
template <class Janela>
RegistroJanelas::Fabrica fabrica(Tdm &dm)
{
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
}

}  // namespace q582
