#pragma once
// The module's main window: the only window that lives for the whole run. Its group bar
// and menus open the print dialogs and the data-entry window as maximised MDI children
// (one at a time) and every other window modally; its status bar shows the exercise
// year, the version and the entity; the legislative-entity panel lets a chamber that
// shares the database of other entities pick itself for the RGF reports.
//
// Creating it proves the module to the suite first (a refusal ends the module before any
// database is opened), then connects both exercise databases. When it cannot go on,
// Finalizar() is true and start-up ends the application instead of showing it. Showing
// it (FormShow) settles the run state (year, legislative mode, accounting plan,
// state-specific entries) before the first button can be pressed; when that fails (a
// table or column missing) the message is shown, the window closes and Finalizar() is
// true, and start-up ends the application.
//
//   TFrmPrincipalQ582 w(dm);
//   if (w.Finalizar()) return 1;
//   w.show();                    // FormShow
//   if (w.Finalizar()) return 1;
//
// Windows are found through RegistroJanelas by their form names: "FrmImprime",
// "FrmImprimeGF", "FrmDigita", "Form1" (MDI children; "Form1", the browser, after
// "Paginas" has written the site); "FrmparamRCL", "Frmparamedu",
// "frmParamentros", "FrmLRFTransparenciaMS", "FrmSigapRO" (modal);
// "FrmImprime109P" (never shown: its button "btncalcula" is clicked from code). A window
// not registered yet is announced to the user as not available.

#include <QMainWindow>
#include <QString>

#include <array>
#include <functional>
#include <optional>

class QAction;
class QCheckBox;
class QFrame;
class QGroupBox;
class QLabel;
class QMdiArea;
class QMdiSubWindow;
class QMenu;
class QPushButton;
class QToolButton;
class QWidget;

namespace q582 {

class Tdm;
struct EstadoExecucao;

// The entity picked in the entity lookup.
struct EntidadeEscolhida {
    QString empresa;
    QString nome;
};

class TFrmPrincipalQ582 : public QMainWindow {
    Q_OBJECT
public:
    struct Opcoes {
        // The hand-shake with the suite; by default ModuloLiberado with the command line.
        std::function<bool()> liberaModulo;
        // The program file whose date and version go into the caption; by default the
        // running executable. A file that does not exist leaves the design caption.
        QString arquivoPrograma;
    };

    explicit TFrmPrincipalQ582(Tdm &dm, Opcoes opcoes = {}, QWidget *pai = nullptr);
    ~TFrmPrincipalQ582() override;

    // Start-up could not go on (hand-shake refused, no current-year database, or the run
    // state could not be settled when the window was shown).
    bool Finalizar() const { return m_finalizar; }

    // The entity lookup of BitEmpresaClick; by default TFrmPesquisaEmpresa shown modally.
    // Returns the chosen entity, nothing when cancelled.
    std::function<std::optional<EntidadeEscolhida>()> EscolheEntidade;

    // ---- Handlers -------------------------------------------------------------------------
    void FormShow();
    void BTN1Click();
    void BTN2Click();
    void BTN3Click();
    void BTN_NETClick();
    void Digitaodeinformaesdoanoanterior1Click();
    void RestosaPagar1Click();  // "Restos à Pagar": the unpaid-commitment window, all four tabs
    void DigitaodaReceitaCorrenteLquida1Click();
    void ParmetrosdoMdulo1Click();
    void AssinaturasnosRelatrios1Click();
    void SpeedButton1Click();
    void LRFSIGAPRO1Click();
    void BitEmpresaClick();
    void BitCancelarClick();
    void BitHelpClick();
    void btnfecharClick();

    // The visible MDI child in front, null when none.
    QMdiSubWindow *FilhoAtivo() const;
    // Text of status panel 0 to 3.
    QString Painel(int indice) const;

    // ---- Components by name -------------------------------------------------------------
    QMdiArea *mdiArea = nullptr;
    QWidget *Barra = nullptr;
    QGroupBox *RzGroup1 = nullptr;
    QGroupBox *RzGroup2 = nullptr;
    QGroupBox *GroupLRFMs = nullptr;
    QToolButton *BTN1 = nullptr;
    QToolButton *BTN2 = nullptr;
    QToolButton *BTN3 = nullptr;
    QToolButton *BTN_NET = nullptr;
    QToolButton *SpeedButton1 = nullptr;
    QFrame *pnlEmpresa = nullptr;
    QPushButton *BitEmpresa = nullptr;
    QPushButton *BitCancelar = nullptr;
    QCheckBox *rzChMess = nullptr;
    QToolButton *bitEntidade = nullptr;
    QToolButton *BitHelp = nullptr;
    QLabel *lblEntidade = nullptr;
    QPushButton *btnfechar = nullptr;
    QMenu *RCL1 = nullptr;
    QAction *LRFSIGAPRO1 = nullptr;
    QMenu *Relatorios1 = nullptr;

signals:
    // The main window closed: the application ends.
    void encerrada();

protected:
    void showEvent(QShowEvent *evento) override;
    void keyPressEvent(QKeyEvent *evento) override;  // FormKeyPress
    void closeEvent(QCloseEvent *evento) override;   // FormClose

private:
    void FormCreate();
    void montaJanela();
    void montaMenu();
    QString arquivoParSTN() const;
    bool camaraNaoExibir() const;
    void atualizaUsaPlanoTce();
    // Closes and frees the visible MDI child in front, if any.
    void fechaFilhoAtivo();
    // The three MDI children: `rotulo` names the entry when the window is not available.
    void abreFilhoMdi(const QString &nomeForm, const QString &rotulo);
    // The same without storing the entity panel's choice first ("Paginas").
    void mostraFilhoMdi(const QString &nomeForm, const QString &rotulo);
    // A modal window, freed afterwards unless it already existed (found by form name).
    void abreModal(const QString &nomeForm, const QString &rotulo, QWidget *dono);
    void avisaIndisponivel(const QString &rotulo);

    Tdm &m_dm;
    EstadoExecucao &m_estado;
    Opcoes m_opcoes;
    bool m_finalizar = false;
    std::array<QLabel *, 4> m_paineis{};
};

}  // namespace q582
