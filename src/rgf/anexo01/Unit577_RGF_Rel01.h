#pragma once
// RGF annex I, the personnel expense and its limits. `AnexoIRGF` is the print run on the
// RGF period frame: the entity mode (executive, legislative, consolidated at the year's
// end), the year-end unpaid-commitment check and column ( b ) from FRESPA, the builder on
// the previous and then the current exercise (with the chamber code of each database),
// the print rows "ANX1_RGF_Q582_PRINT.XML", the RCL of the period, the limit history and
// the return-to-limit note, the summary rows 1-3 for annex VII, the state MS copy
// "ANX1_RGF_Q392_PRINT_MS.XML" and the state RO trajectory file; the history panel
// "Parâmetros" (PainelHistorico). `TFGR_577_Anx01` is its dialog ("Anexo I", form name
// "FGR_577_Anx01").

#include "platform/Progresso.h"
#include "platform/dataset/ClientDataSet.h"
#include "platform/report/ClientDataSetPipeline.h"
#include "rgf/ProtocoloRGF.h"
#include "rgf/anexo01/HistoricoLimite.h"
#include "rgf/anexo01/PainelHistorico.h"
#include "rgf/anexo01/RelatorioAnexo1RGF.h"
#include "rgf/anexo01/uRGF_ANX1.h"
#include "shell/JanelaAnexo.h"

#include <map>
#include <optional>

class QCheckBox;
class QComboBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QTableView;
class QWidget;

namespace q582 {

class DataSetGridModel;

// What decides the entity mode of a run.
struct EntradaModoAnexo1 {
    bool consolidado = false;        // "Imprimir Consolidado"
    QString empresaCamara;           // the chamber chosen in the main window
    QString entidadeEscolhida;       // code chosen in cmbEntidade (empty: none)
    QChar letraEntidade;             // first letter of its name
    QChar letraCliente;              // first letter of the module's own client name
};

struct ModoAnexo1 {
    QString PODER = QStringLiteral("P");  // "C" legislative
    bool legislativo = false;
    bool consolidado = false;
    double PERC_LIMITE_MAXIMO = 54;
    double PERC_LIMITE_PRUDENCIAL = 51.3;
    QString LMT;     // "54%"
    QString titulo;  // the statement's title
    QString tipoTexto() const { return legislativo ? QStringLiteral("DCA") : QStringLiteral("DES"); }
};

class AnexoIRGF : public ProtocoloRGF {
public:
    static constexpr const char *ArquivoMS = "ANX1_RGF_Q392_PRINT_MS.XML";

    explicit AnexoIRGF(Tdm &dm);

    // The mode of a run: a chosen entity whose name begins with "C" is legislative
    // (6 / 5.7 %), any other executive (54 / 51.3 %); with none, a chamber chosen in the
    // main window or a client whose name does not begin with "P" is legislative; the
    // year-end consolidated run without a chamber in the main window is consolidated
    // (60 / 57 %).
    static ModoAnexo1 Modo(const EntradaModoAnexo1 &e);
    // The code of a cmbEntidade item: its text up to "  -  ".
    static QString CodigoEntidade(const QString &item);

    // ---- The window's own state ------------------------------------------------------------
    QStringList cmbEntidadeItens;
    int cmbEntidadeIndice = -1;
    bool chPasepVisivel = false, chPasepMarcado = false;
    bool chApuracaoVisivel = true, chApuracaoMarcado = false;
    bool pnlConsolidadoVisivel = false;
    bool BtnImprimirHabilitado = true;
    QStringList Memo1;
    QString LMT;
    Progresso *progresso = &m_semProgresso;

    // Unit variables of the run.
    QString EMPRESA_EXCLUIDA_ANX1;
    QString EMPRESA_SELECIONADA;
    bool CONSOLIDADO_ANX1 = false;
    ModoAnexo1 modo;
    std::map<int, Currency> colunaB;  // column ( b ) by SEQ, in the unit
    Trajetoria trajetoria;
    bool m_gravouRetLim = false;  // this SIGAP run wrote the state RO store
    PainelHistorico painel;  // the history panel "Parâmetros"

    ClientDataSet cdsTDP{QStringLiteral("cdsTDP")};
    ClientDataSet cdsTDP_Ant{QStringLiteral("cdsTDP_Ant")};
    ClientDataSet cdsPrint{QStringLiteral("cdsPrint")};
    report::ClientDataSetPipeline ppDBPipeline1{QStringLiteral("ppDBPipeline1"), cdsPrint};
    RelatorioAnexo1RGF relatorio{ppDBPipeline1};

    // ---- Handlers ----------------------------------------------------------------------------
    void FormShow() override;
    void OPClick(int indice) override;
    void comboQChange(int indice) override;
    void comboSChange(int indice) override;
    // The year-end choices: the run, with the unpaid-commitment check first.
    void btnConsolidadoClick();
    void btnPoderClick();
    // "&Imprimir"; right after the unpaid commitments were computed from the check, the
    // year-end choice that led there.
    void BtnImprimirClick() override;

    // The entity left out of an executive run: the entity of the legislative function's
    // appropriations, else of any appropriation, else "-1". Computed afresh each time.
    QString EmpresaExcluida();
    // The warning about the appropriations' entities: the chamber's (function 01) and the
    // others' (power other than 01) must differ, and the chamber's must be set. Empty: none.
    static QString AvisoEntidades(db::Connection &conexao, bool anterior);
    // "Parâmetros": the history panel shown or hidden (PainelHistorico).
    void BitBtn3Click();

protected:
    report::Report &Relatorio() override { return relatorio.Relatorio; }
    QString TextoPeriodoRelatorio(const PeriodoAnexo &periodo) const override;
    void OpcoesConstrutores() override;
    void ExecutaConstrutores(const PeriodoAnexo &periodo) override;
    void TrabalhoEspecifico(const PeriodoAnexo &periodo) override;
    QList<CelulaPlanilha> CelulasPlanilha() override;
    void RegistrosTexto(ArquivoTexto &texto, const PeriodoAnexo &periodo) override;
    void ArquivosSigap(const PeriodoAnexo &periodo) override;
    QStringList ArmazensSigap() const override;
    void ArquivoDadosMS(const PeriodoAnexo &periodo) override;
    // The state PI header's period: the period's own months ("Referência: MAIO/2026 A AGOSTO/2026").
    QString ReferenciaPiaui() const override;

private:
    void anoFinal();
    void verificaRestos();
    // Column ( b ) at the year's last period, in the unit; the commitments found without
    // their appropriation named in one message.
    void leColunaB();
    // The builder's options of this run; `camara` the chamber of the database read.
    OpcoesRGF_ANX1 opcoesConstrutor(const QString &camara);
    // The chamber of a legislative run in the current exercise: the one chosen in
    // cmbEntidade, else the main window's.
    QString camaraDaExecucao();
    void executaConstrutor(ClientDataSet &cds, db::Connection &conexao, const QString &ano, const QString &camara);
    void carregaPrint();
    void rodaDoPainel(bool consolidado);
    void defineModo(const ModoAnexo1 &m);

    ProgressoNulo m_semProgresso{45};
    RestosAnexo1 m_restos;  // column ( b ) in reais, as read at the year's last period
    bool m_doPainel = false;
    // The year-end choice (consolidated or not) whose check sent the user to compute the
    // unpaid commitments; forgotten when the period changes.
    std::optional<bool> m_escolhaFimDoAno;
    QString m_chamberEscolhida;
};

class TFGR_577_Anx01 : public JanelaAnexo {
    Q_OBJECT
public:
    explicit TFGR_577_Anx01(Tdm &dm, QWidget *pai = nullptr);
    ~TFGR_577_Anx01() override;

    AnexoIRGF &anexo() { return m_anexo; }

    QComboBox *cmbEntidade = nullptr;
    QCheckBox *chPasep = nullptr;
    QCheckBox *chApuracao = nullptr;
    QWidget *pnlConsolidado = nullptr;
    QPushButton *btnConsolidado = nullptr;
    QPushButton *btnPoder = nullptr;
    QPlainTextEdit *Memo1 = nullptr;
    QPushButton *BitBtn3 = nullptr;  // "Parâmetros"
    QWidget *Panel3 = nullptr;       // the history panel
    QTableView *DBGrid1 = nullptr;
    QLabel *LMT = nullptr;

    void BitBtn3Click();
    // Escape and the close box: the panel's edits saved first (a failed save keeps the
    // window open).
    void reject() override;

protected:
    void mostraProprio() override;
    void leProprio() override;
    void closeEvent(QCloseEvent *evento) override;
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    bool fechaPainel();

    AnexoIRGF m_anexo;
    DataSetGridModel *m_modeloTPD = nullptr;
};

}  // namespace q582
