#pragma once
// Annex XVI of the budget execution summary: tax revenue and the entity's own spending
// on public health, with the constitutional share. `Anexo16` is the annex's print run on
// the annex window frame; `TForm16` is its dialog ("Anexo XVI", form name "Form16").
//
// The run stores how health transfers are deducted in PARAMORC (STN_ANX16_TIPO "D" by
// the expense made under the SUS link VINGRUPO_SUS / VINCODIGO_SUS, "R" by the revenue
// received, the link then NULL) before it checks the period, because the builder reads
// them back. The period runs from 01/01: for states PE, PI and PR to the end of the
// chosen bimester, elsewhere the items are half-years (item 1 to 30/06, any later one to
// 31/12). The builder TRREO_ANX16 fills `cdsAnx16`; the share (line 133 − line 134's
// unprocessed) / line 1 × 100 prints as `ppPorc`.
//
// Files in the data folder:
//   RREO_ANX16_462.XML   every annex line, the builder's fields in its order (BIM and
//                        UNIDADE included), each run; read by annex XVIII and the state
//                        MS export
//   Q780AX16MA.XML       the state MA staging rows: the lines neither "A" nor "B" by
//                        ORDEM, then the subfunctions ("B"), LINHA = LINHAMA, C D E F =
//                        PREV_INICIAL PREV_ATUAL ACUMULADA PERC; last, row 62 with F =
//                        the share when lines 1 and 133 are above zero
//   ANX16_RREO_SIGAP.XML every annex line, SIGAP runs only, line 9984 holding the share
//   ANX16_INDICE_SAUDE.XML  the minimum-share history (IndiceSaude.h)

#include "platform/Currency.h"
#include "platform/Progresso.h"
#include "platform/dataset/ClientDataSet.h"
#include "platform/report/ClientDataSetPipeline.h"
#include "anexos/ConstrutorAnexo.h"
#include "rreo/anexo16/RelatorioAnexo16.h"
#include "shell/JanelaAnexo.h"
#include "shell/ProtocoloAnexo.h"

#include <functional>
#include <optional>

class QGroupBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTableWidget;

namespace q582 {

class Anexo16 : public ProtocoloAnexo {
public:
    static constexpr const char *ArquivoDados = "RREO_ANX16_462.XML";
    static constexpr const char *ArquivoSigap = "ANX16_RREO_SIGAP.XML";
    static constexpr int LinhaEstagioPercentual = 62;
    static constexpr int LinhaLimiteSigap = 9984;
    // The expenditure filter that leaves intra-budget spending out.
    static constexpr const char *SemIntraOrcamentaria = " AND DESDIS.MODALIDADE <> '91' ";
    // The printed lines: neither "A" nor the subfunctions ("B"), and not the lines a SIGAP
    // run adds (0 and from 9980 on), so that such a run prints what any other run does.
    static constexpr const char *FiltroLinhas = " (NATU <> 'A' AND NATU <> 'B') AND ORDEM > 0 AND ORDEM < 9980";
    static constexpr const char *FiltroSubfuncoes = " (NATU ='B') ";

    explicit Anexo16(Tdm &dm);

    // ---- The period rule ------------------------------------------------------------------
    struct Periodo {
        QDate inicio;
        QDate fim;
        bool avisaRestos = false;  // the year's unpaid commitments must be computed first
    };
    // States PE, PI and PR report by bimester; the others by half-year.
    static bool PorBimestre(const QString &uf);
    // The period of item digit `b` (1 to 6) in `ano` for state `uf`.
    static Periodo PeriodoDe(const QString &uf, int b, int ano);
    // The index of the entity's last period: where "Considerar o Empenhado como
    // Liquidado" shows and the note prints.
    static int UltimoPeriodo(const QString &uf) { return PorBimestre(uf) ? 5 : 1; }
    // The item a batch opener (state MS export, SIGAP) selects for its own period index:
    // the second half-year from its fourth period on.
    static int PeriodoDoLote(int indiceLote) { return indiceLote > 2 ? 1 : 0; }
    // (despesa − restos) / receita × 100 when receita and despesa are above zero.
    static std::optional<Currency> PercentualConstitucional(Currency receita, Currency despesa, Currency restos);

    // ---- The window's own state -------------------------------------------------------------
    int chdeducaoIndice = 0;  // 0 by the revenue received, 1 by the expense under the SUS link
    QString editvincpre;      // the link group
    QString editvinccod;      // the link code
    QString LGRUPO, LCODIGO;  // the names the lookup found
    bool chINTRAMarcado = false;
    bool PAINELVINCULO() const { return chdeducaoIndice == 1; }
    bool panelsaudeVisivel = false;

    // The lookup of the resource links; returns false when cancelled. Empty: the lookup
    // is not available and the link is typed.
    struct Vinculo {
        QString grupo, codigo, nomeGrupo, nomeCodigo;
    };
    std::function<std::optional<Vinculo>()> pesquisaVinculo;

    Progresso *progresso = &m_semProgresso;

    ClientDataSet cdsAnx16{QStringLiteral("cdsAnx16")};
    ClientDataSet cdsSubAnx16{QStringLiteral("cdsSubAnx16")};
    // The minimum-share history (the frame's cdsXML holds the MA staging rows).
    ClientDataSet cdsIndice{QStringLiteral("cdsIndice")};
    report::ClientDataSetPipeline ppDBPipeline1{QStringLiteral("ppDBPipeline1"), cdsAnx16};
    report::ClientDataSetPipeline ppDBIndice{QStringLiteral("ppDBIndice"), cdsIndice};
    report::ClientDataSetPipeline ppDBSub{QStringLiteral("ppDBSub"), cdsSubAnx16};
    RelatorioAnexo16 relatorio{ppDBPipeline1, ppDBIndice, ppDBSub};

    // ---- Handlers --------------------------------------------------------------------------
    // Creates the history file when missing.
    void FormCreate();
    // The deduction settings from PARAMORC; the state for the period items.
    void FormShow() override;
    // The typed link group: none starts so, the message and then the lookup.
    void editvincpreExit();
    void btnconsultaPreClick();
    // "Parâmetros": the history panel shown or hidden, its file reread (pending edits
    // saved first). Returns the grid's column titles when shown.
    QStringList BitBtn1Click();

    // ---- Results of the last run -------------------------------------------------------------
    const ParametrosConstrutor &parametros() const { return m_parametros; }
    const QString &ufAnexo() const { return m_uf; }
    const QString &ppPorc() const { return m_ppPorc; }
    std::optional<Currency> percentual() const { return m_percentual; }
    const QDate &DATA_INICIO_ANX16() const { return m_inicio; }
    const QDate &DATA_FIM_ANX16() const { return m_fim; }

    QList<CelulaPlanilha> CelulasPlanilha() override;

protected:
    report::Report &Relatorio() override { return relatorio.Relatorio; }
    void GravaConfiguracoes() override;
    // "Considerar o Empenhado como Liquidado" shows at the entity's last period.
    int IndiceUltimoPeriodo() const override { return UltimoPeriodo(m_uf); }
    void OpcoesConstrutores() override;
    PeriodoAnexo CalculaPeriodo(int ano) const override;
    QString TextoPeriodoRelatorio(const PeriodoAnexo &periodo) const override;
    void ExecutaConstrutores(const PeriodoAnexo &periodo) override;
    void TrabalhoEspecifico(const PeriodoAnexo &periodo) override;
    void PreencheEstagio(ClientDataSet &cdsXML) override;
    void RegistrosTexto(ArquivoTexto &texto, const PeriodoAnexo &periodo) override;
    QStringList ArmazensSigap() const override;

private:
    QString pastaDados() const;
    // The entity's state and year from the report header.
    void leCabecalho();

    ProgressoNulo m_semProgresso;
    ParametrosConstrutor m_parametros;
    QString m_uf;
    QString m_ano;
    QString m_ppPorc;
    std::optional<Currency> m_percentual;
    QDate m_inicio, m_fim;
};

class TForm16 : public JanelaAnexo {
    Q_OBJECT
public:
    explicit TForm16(Tdm &dm, QWidget *pai = nullptr);
    ~TForm16() override;

    Anexo16 &anexo() { return m_anexo; }

    QGroupBox *chdeducao = nullptr;
    QRadioButton *chdeducaoReceita = nullptr;
    QRadioButton *chdeducaoDespesa = nullptr;
    QGroupBox *PAINELVINCULO = nullptr;
    QLineEdit *editvincpre = nullptr;
    QLineEdit *editvinccod = nullptr;
    QPushButton *btnconsultaPre = nullptr;
    QLabel *LGRUPO = nullptr;
    QLabel *LCODIGO = nullptr;
    QCheckBox *chINTRA = nullptr;
    QPushButton *BitBtn1 = nullptr;
    QWidget *panelsaude = nullptr;
    QTableWidget *DBGrid = nullptr;

    void chdeducaoClick();
    void BitBtn1Click();
    // Leaving a grid column: the offer to fill the following years.
    void DBGridColExit();

protected:
    void mostraProprio() override;
    void leProprio() override;
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    void carregaGrade();
    void celulaAlterada(int linha, int coluna);

    Anexo16 m_anexo;
};

}  // namespace q582
