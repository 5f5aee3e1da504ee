/*
 * Runs the whole calculation and report from one button click. btncalculaClick fills the report
 * heading, lets Calculo109P work through two callbacks, then loads the report from the same folder
 * and hands it to Visualiza. Exceptions pass through it, with a local guard undoing the wait
 * state, and end in the click handler set up by the constructor.
 */
#include "sigap/Anexo109P.h"

#include "platform/Dialogo.h"
#include "platform/report/ReportOutput.h"
#include "shell/AguardeVista.h"
#include "shell/BaseDados.h"
#include "shell/Caminhos.h"
#include "shell/TratadorErros.h"
#include "sigap/Calculo109P.h"

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace q582 {

TFrmImprime109P::TFrmImprime109P(Tdm &dm, QWidget *parent) : QWidget(parent), m_dm(dm)
{
    setObjectName(QStringLiteral("FrmImprime109P"));
    auto *layout = new QVBoxLayout(this);
    lblTitulo = new QLabel(QStringLiteral("Imprimir Anexos da Portaria 109 - STN"), this);
    btncalcula = new QPushButton(QStringLiteral("Calcular"), this);
    btncalcula->setObjectName(QStringLiteral("btncalcula"));
    layout->addWidget(lblTitulo);
    layout->addWidget(btncalcula);
    // No exception may leave a Qt slot, so all of them are caught here. MostraObjetoAusente has
    // the first try, and what it does not take goes to AppException.
    connect(btncalcula, &QPushButton::clicked, this, [this] {
        try {
            btncalculaClick();
        } catch (const std::exception &e) {
            if (!MostraObjetoAusente(e, QStringLiteral("O cálculo do \"ANEXO 101\"")))
                TratadorErros::atual().AppException(std::current_exception());
        } catch (...) {
            TratadorErros::atual().AppException(std::current_exception());
        }
    });
    Visualiza = [](report::Report &r) { ImprimeRelatorio(r); };
}

// Closes the dataset only if it was opened here, so a caller that already had it open keeps it
// open. The four texts fill CabecalhoAnexo109P by position.
CabecalhoAnexo109P TFrmImprime109P::cabecalho()
{
    ClientDataSet &c = m_dm.cdsCliente;
    const bool aberto = c.Active();
    if (!aberto) c.Open();
    CabecalhoAnexo109P cab{c.FieldByName(QStringLiteral("CLNT1")).AsString().trimmed(),
                           // the entity's state column is EST
                           c.FieldByName(QStringLiteral("EST")).AsString().trimmed(),
                           c.FieldByName(QStringLiteral("CID")).AsString().trimmed(),
                           c.FieldByName(QStringLiteral("MEXER")).AsString().trimmed()};
    if (!aberto) c.Close();
    return cab;
}

void TFrmImprime109P::btncalculaClick()
{
    const QString pasta = RetornaCaminho(QStringLiteral("D"));
    anexo109p::Calculo109P calculo(m_dm.Conexao, pasta, m_dm.Estado().USA_PLANO_TCE);
    relatorio.Cabecalho(cabecalho());
    // Whatever happens: the wait box removed, the cursor back, the tables closed.
    struct Restaura {
        RelatorioAnexo109P &r;
        std::unique_ptr<QDialog> aguarde;
        bool cursor = false;
        // Runs after the calculation and again from the destructor. Override cursors are stacked,
        // so the flag ensures that one set is matched by one restore.
        void fimDoCalculo()
        {
            aguarde.reset();
            if (cursor) QApplication::restoreOverrideCursor();
            cursor = false;
        }
        ~Restaura()
        {
            fimDoCalculo();
            // Runs when btncalculaClick ends, after Visualiza has returned, so the preview must
            // not need the tables beyond its own call.
            r.Fecha();
        }
    } restaura{relatorio, nullptr};
    calculo.Executa(
        [this] {
            return MensagemDlg(QStringLiteral("Deseja recalcular?"), TipoDialogo::Personalizado, BotaoSim | BotaoNao,
                               QStringLiteral("Calcular?"), {}, BotaoSim) == BotaoSim;
        },
        [&restaura] {
            restaura.aguarde = MostraAguarde();
            QApplication::setOverrideCursor(Qt::WaitCursor);
            restaura.cursor = true;
        });
    // The wait box and cursor must go before the preview opens, not only when the guard is
    // destroyed after it.
    restaura.fimDoCalculo();
    relatorio.Carrega(pasta);
    Visualiza(relatorio.Relatorio);
}

}  // namespace q582
