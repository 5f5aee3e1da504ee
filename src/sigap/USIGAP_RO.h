#pragma once
// "LRF SIGAP - RO": the state RO audit court's SIGAP export window, opened by the main
// window's entry of that name. The logic is SigapRO; this window shows its state and
// passes the user's actions to it.

#include "sigap/SigapRO.h"

#include <QDialog>

#include <memory>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QToolButton;

namespace q582 {

class Tdm;

class TFrmSigapRO : public QDialog {
    Q_OBJECT
public:
    // `servicos`: tests pass fakes; empty members take the real ones.
    explicit TFrmSigapRO(Tdm &dm, QWidget *pai = nullptr, sigap::SigapRO::Servicos servicos = {});
    ~TFrmSigapRO() override;

    sigap::SigapRO &logica() { return *m_logica; }

    QLabel *Label6 = nullptr;
    QLineEdit *EdtLocal = nullptr;
    QToolButton *sb = nullptr;
    QTabWidget *RzPageControl2 = nullptr;
    QList<QPushButton *> Botoes;  // SBRGFANX1 ... SBRREOANX16, as BotoesSigap()
    QRadioButton *RbRefQuad = nullptr;
    QRadioButton *RbRefSem = nullptr;
    QComboBox *ComboBox2 = nullptr;
    QCheckBox *CkAnualRGF = nullptr;
    QLabel *LblArqRGF = nullptr;
    QProgressBar *P1 = nullptr;
    QProgressBar *P2 = nullptr;
    QPushButton *BtnGerarRGF = nullptr;
    QComboBox *combomes = nullptr;
    QCheckBox *CkAnualRREO = nullptr;
    QLabel *LblArqRREO = nullptr;
    QProgressBar *P3 = nullptr;
    QProgressBar *P4 = nullptr;
    QPushButton *BtnGerarRREO = nullptr;
    QPushButton *btncancel = nullptr;

    // The folder dialog's answer, replaceable in tests; empty: cancelled.
    std::function<QString()> EscolhePasta;
    // Today's date for the yearly boxes, replaceable in tests.
    std::function<QDate()> Hoje;

protected:
    void showEvent(QShowEvent *evento) override;

private:
    void FormShow();
    void sbClick();
    void mostraEstado();
    QString arquivoIni() const;

    Tdm &m_dm;
    std::unique_ptr<sigap::SigapRO> m_logica;
    bool m_mostrando = false;
};

// Registers "FrmSigapRO".
void RegistraJanelaSigapRO(Tdm &dm);

}  // namespace q582
