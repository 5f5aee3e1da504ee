#pragma once
// "LRF Transparência": the state MS audit court's export window, opened by the main
// window's "TCE-MS". The user picks population band, period kind and reference period,
// produces the annexes through their links and writes the period's XML file. The logic
// is TransparenciaMS; this window shows its state and passes the user's actions to it.

#include "lrf_xml/TransparenciaMS.h"
#include "platform/report/ReportModel.h"

#include <QDialog>

#include <array>
#include <memory>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;

namespace q582 {

class Tdm;

class TFrmLRFTransparenciaMS : public QDialog {
    Q_OBJECT
public:
    // `servicos`: tests pass fakes; empty members take the real ones.
    explicit TFrmLRFTransparenciaMS(Tdm &dm, QWidget *pai = nullptr, TransparenciaMS::Servicos servicos = {});
    ~TFrmLRFTransparenciaMS() override;

    TransparenciaMS &logica() { return *m_logica; }

    QLabel *Label6 = nullptr;
    QLabel *Label4 = nullptr;
    QLineEdit *EdtLocal = nullptr;
    QToolButton *sb = nullptr;
    QComboBox *ComboPOP = nullptr;
    QComboBox *ComboPER = nullptr;
    QComboBox *ComboREF = nullptr;
    std::array<QLabel *, 15> LabAnexo{};  // LabAnexoI ... LabAnexoXVIII, in screen order
    QLabel *LabIndisponiveis = nullptr;   // the links asked for but not in this build
    QLabel *PanelTIPO = nullptr;
    QPushButton *btnGerar = nullptr;
    QCheckBox *CheckPular = nullptr;
    QPushButton *btnImprimirTodos = nullptr;
    QPushButton *btncancel = nullptr;

    // The folder dialog's answer, replaceable in tests; empty: cancelled.
    std::function<QString()> EscolhePasta;

    // Runs the enabling step again and repaints the links.
    void atualiza();

protected:
    void showEvent(QShowEvent *evento) override;
    void done(int resultado) override;
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    void FormShow();
    void FormClose();
    void sbClick();
    void mostraEstado();
    QString arquivoParSTN() const;

    Tdm &m_dm;
    std::unique_ptr<TransparenciaMS> m_logica;
    report::Report m_aviso;
    bool m_mostrando = false;
};

// Registers "FrmLRFTransparenciaMS".
void RegistraJanelaLrfMs(Tdm &dm);

}  // namespace q582
