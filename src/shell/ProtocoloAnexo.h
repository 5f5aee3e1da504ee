#pragma once
// The print run that every annex report window shares. The window lets the user pick the
// period and the unit and press "&Imprimir"; the run then computes the annex with its
// builders, saves the annex data files, previews the report and, once the preview
// closes, leaves behind what other parts of the system and outside readers take from an
// annex: the PDF in the publication pages folder and its portal entry, the state MA
// staging file and workbook cells, the fixed-width publication text file and the
// audit-court export flag.
//
// ProtocoloAnexo holds the window's state (period, unit, options, opening mode) and runs
// the fixed order of steps; a window derives from it (next to its QDialog) and overrides
// the steps that are its own. Nothing here needs a window on screen, so a test runs a
// whole print run with a tiny annex of its own.
//
//   class Anexo01 : public ProtocoloAnexo {
//       report::Report &Relatorio() override { return m_relatorio; }
//       void ExecutaConstrutores(const PeriodoAnexo &p) override { ...GeraQuadro...;
//                                                                 SalvaArquivoDados(cds, "RREO_ANX01_REC_462.XML"); }
//       ...
//   };
//   anexo.FormCreate(); anexo.FormShow(); anexo.combomesChange(2); anexo.BtnImprimirClick();

#include "platform/Currency.h"
#include "platform/dataset/ClientDataSet.h"
#include "platform/planilha/Planilha.h"
#include "platform/report/ReportModel.h"
#include "shell/DMMS.h"
#include "shell/EstadoExecucao.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

namespace q582 {

class ArquivoTexto;
class Tdm;
namespace db {
class Connection;
}

// The name of the unit label ("R$ 1" / "R$ Milhares") in every annex report, in every
// part of it that prints one; the run fills them all from the unit chosen.
inline const QString RotuloUnidade = QStringLiteral("ppunid");

// The six bimesters of the RREO period box, as the windows list them.
QStringList PeriodosRREO();

// PARAMORC's EXPORTLRF is "S": the publication text files are written.
bool ExportaArquivosLrf(Tdm &dm);

// The period of one run, computed from the period box and the unit.
struct PeriodoAnexo {
    int bimestre = 0;       // the first character of the period text
    QDate inicio;           // first day of month 2b-1
    QDate fim;              // last day of month 2b (the builders' DATAI and DATAF)
    int DIVISOR = 1;        // 1 or 1000
    int EMPENHADO_LIQUIDADO = 0;
    QString palavras;       // the period words: characters 4 to 53 of the period text

    // The period of bimester `bimestre` (1 to 6) of `ano`.
    static PeriodoAnexo doBimestre(int bimestre, int ano);
};

// One cell of the state MA workbook: "B93" := valor.
struct CelulaPlanilha {
    QString endereco;
    ValorCelula valor;
};

// What one opening mode (`Tag`) does to the window's controls when it shows. The batch
// openers (the state MS export, the SIGAP window) set `Tag` and, where the window takes
// it, the period; the show handler then locks what the batch must not change.
struct EfeitoTag {
    bool travaPeriodo = false;    // the period box(es) locked
    bool travaUnidade = false;    // `grunid` locked
    bool caixaMS = false;         // `ckms` shown, checked and locked
    int itemPeriodo = -1;         // the period box set to this item (single-item boxes)
    // RGF quadrimester / semester windows: the kind `OP` set (0 "Quadrimestre", 1
    // "Semestre") and locked, that kind's box shown and set to `varMes`, the other hidden.
    int tipoPeriodoRGF = -1;

    bool algum() const { return travaPeriodo || travaUnidade || caixaMS || itemPeriodo >= 0 || tipoPeriodoRGF >= 0; }
    // The usual batch run: period and unit locked, the MS box.
    static EfeitoTag lote() { return {true, true, true}; }
};

// What a window fills in once: its codes, names and files.
struct DescricaoAnexo {
    int numero = 0;                   // annex number: "01" in file names and records
    // The effect of each `Tag` (0 interactive, 1 and 2 the batch runs).
    EfeitoTag efeitosTag[3] = {{}, EfeitoTag::lote(), {}};
    QString familia = QStringLiteral("RREO");  // report family on the portal ("RREO", "RGF")
    QString codigoPortal;             // e.g. "RREO_ANX1"
    QString tituloPortal;
    QString arquivoEstagio;           // MA staging file in the data folder; empty: none
    bool estagioComTipo = false;      // the staging rows carry a TIPO column
    QString planilha;                 // sheet of the MA workbook; empty: no workbook step
    // The question asked before the workbook step; empty: the frame's export question.
    // A window whose figures are typed into the sheet asks its own, and opens the
    // workbook without checking the path first (the spreadsheet program tells).
    QString perguntaPlanilha;
    // An empty workbook path is told ("O Caminho da Planilha informado não existe !")
    // rather than skipped.
    bool avisaPlanilhaVazia = false;
    QString celulaRodape;             // the workbook cell that gets "FONTE: " + entity
    QString celulaUnidade = QStringLiteral("J10");  // the workbook cell that gets the unit
    QString celulaEntidade = QStringLiteral("A4");  // ... the entity (RGF sheets: "A2")
    QString celulaPeriodo = QStringLiteral("A8");   // ... the period text (RGF sheets: "A6")
    QString letrasEstagio = QStringLiteral("BCDEFGHIJ");  // currency fields of the staging rows
    bool geraTexto = false;           // writes the publication text file
    // The report's labels the run fills, one per part of the report: the entity and the
    // period line. The unit goes to every label named RotuloUnidade.
    QStringList rotulosEntidade = {QStringLiteral("cli1")};
    QStringList rotulosPeriodo = {QStringLiteral("PERI")};
    // The annex's audit-court export flag: lowered when a run starts, raised (to the MS box)
    // only when it ends well.
    bool TDMMS::*sinalizador = nullptr;
    // `ckms` shown and checked at design time, shown only for entities of state MS
    // whatever the mode.
    bool ckmsSoMS = false;
    // The annex's flag of the state RO (SIGAP) batch, set when the run is one of it.
    bool EstadoExecucao::*sinalizadorSigap = nullptr;
    // Has no publication text file to offer: the run tells the user so instead.
    bool recusaTexto = false;
    // The preview opens maximised at 95 % (unless the window handles the preview itself).
    bool visualizacaoMaximizada = false;
    // The state PI layout puts the resolution text in the header's regulation line.
    bool resolucaoNoLayoutPiaui = true;
};

// The state MA workbook step in place of spreadsheet automation: opens the workbook at
// `caminho`, selects the sheet `planilha`, writes the cells, saves it (everything else in
// it kept) and offers to open it in the desktop's spreadsheet program.
void EscrevePlanilhaAnexo(const QString &caminho, const QString &planilha, const QList<CelulaPlanilha> &celulas);

class ProtocoloAnexo {
public:
    ProtocoloAnexo(Tdm &dm, DescricaoAnexo descricao);
    virtual ~ProtocoloAnexo();
    ProtocoloAnexo(const ProtocoloAnexo &) = delete;
    ProtocoloAnexo &operator=(const ProtocoloAnexo &) = delete;

    const DescricaoAnexo &descricao() const { return m_descricao; }
    // The annex's report, as the run fills and prints it.
    report::Report &relatorio() { return Relatorio(); }
    // The unit labels of `relatorio` for the unit chosen (0 "R$1", 1 "R$1000").
    static void DefineUnidade(report::Report &relatorio, int grunidIndice);

    // ---- The window's state (what its controls show) ---------------------------------------
    int Tag = 0;
    int varMes = -1;
    QStringList combomesItens = PeriodosRREO();
    int combomesIndice = -1;      // no period chosen
    bool combomesHabilitado = true;
    int grunidIndice = 0;         // 0 "R$1", 1 "R$1000"
    bool grunidHabilitado = true;
    bool ckmsVisivel = false;
    bool ckmsMarcado = false;
    bool ckmsHabilitado = true;
    bool chValorVisivel = false;
    bool chValorMarcado = false;
    bool rgVisivel = false;       // state PI: the national or the state audit court's layout
    int rgIndice = 0;
    // RGF windows by quadrimester or semester: the kind `OP` and its two boxes.
    int OPIndice = 0;
    bool OPHabilitado = true;
    bool comboQVisivel = true;
    bool comboQHabilitado = true;
    int comboQIndice = -1;
    bool comboSVisivel = false;
    bool comboSHabilitado = true;
    int comboSIndice = -1;
    // The window shows `OP`, `comboQ` and `comboS` in place of `combomes` (the RGF
    // period routines fill the lists and give the handlers their meaning).
    bool periodoRGF = false;
    QStringList comboQItens, comboSItens;
    QString Panel5Legenda;        // the prompt above the RGF boxes

    QString combomesTexto() const;

    // ---- Handlers --------------------------------------------------------------------------
    // RG shown for state PI.
    void FormCreate();
    // Batch settings when `Tag` is the window's batch value (a window adds its own).
    virtual void FormShow();
    // The sixth-bimester option: chValor shows the parameter EMPENHADOSTN, never editable.
    virtual void combomesChange(int indice);
    // The RGF period kind (0 quadrimester, 1 semester): shows that kind's box.
    virtual void OPClick(int indice);
    virtual void comboQChange(int indice) { comboQIndice = indice; }
    virtual void comboSChange(int indice) { comboSIndice = indice; }
    // The whole run; any failure goes to the error handler (what was written stays). A
    // window that only previews what the user typed runs its own.
    virtual void BtnImprimirClick();
    // The run itself: throws what fails. False when the period is missing (after telling
    // the user).
    bool Executa();

    // ---- Results of the last run -------------------------------------------------------------
    const QString &anoRelatorio() const { return m_ano; }
    const QString &textoEntidade() const { return m_entidade; }
    const QString &textoPeriodo() const { return m_textoPeriodo; }
    const QString &arquivoPdf() const { return m_pdf; }
    const QString &arquivoEstagio() const { return m_arquivoEstagio; }
    ClientDataSet cdsXML;  // the MA staging rows

    // Recreates the MA staging dataset and its file; keeps the old one when the file
    // cannot be deleted.
    void CRIA_XML();
    // Writes the publication text file into `CAMINHO` for the period.
    void EXPORTAR_ARQUIVO(const QString &CAMINHO, const QDate &DATA_INICIAL, const QDate &DATA_FINAL);

protected:
    Tdm &dm() { return m_dm; }

    // ---- The window's own steps ------------------------------------------------------------
    virtual report::Report &Relatorio() = 0;
    // Before the period check: settings the window stores whatever the period (options
    // a builder reads back from the database).
    virtual void GravaConfiguracoes() {}
    // The index of the last period, where the year-end option shows.
    virtual int IndiceUltimoPeriodo() const { return 5; }
    // The period check before anything runs: false (the user told) ends the run. By
    // default a bimester must be chosen.
    virtual bool ConfirmaPeriodo();
    // The dates of the chosen period in `ano`: by default the bimester of the period
    // text's first character (windows with yearly, four-month or half-year periods
    // give their own).
    virtual PeriodoAnexo CalculaPeriodo(int ano) const;
    // Options that do not depend on the dates, copied into the builders' variables.
    virtual void OpcoesConstrutores() {}
    // The connection the builders' query chain is bound to.
    virtual db::Connection &ConexaoConstrutores();
    // Runs the builders in order (emptying each dataset first) and saves their data files
    // with SalvaArquivoDados. Runs inside a SomasDaExecucao: a statement two builders
    // send alike is computed once.
    virtual void ExecutaConstrutores(const PeriodoAnexo &periodo) = 0;
    // Formulas, typed-in stores, goals.
    virtual void TrabalhoEspecifico(const PeriodoAnexo &) {}
    // The period label: "PERIODO: Janeiro a <month 2b> <year>/BIMESTRE " followed by the
    // period words (characters 4 to 53 of the period text) by default.
    virtual QString TextoPeriodoRelatorio(const PeriodoAnexo &periodo) const;
    // The label up to "/BIMESTRE ", for windows that print it without the period words.
    QString PrefixoPeriodoBimestre(const PeriodoAnexo &periodo) const;
    // The preview (returns when it closes; its close handler has run by then).
    virtual void Visualiza(report::Report &relatorio);
    // Appends the annex rows to cdsXML (fields LINHA, [TIPO,] B..J).
    virtual void PreencheEstagio(ClientDataSet &) {}
    // The workbook cells of the annex rows (the protocol adds the header and footer cells).
    virtual QList<CelulaPlanilha> CelulasPlanilha() { return {}; }
    // After the cells are written and the workbook saved (a window's closing word).
    virtual void PlanilhaGravada() {}
    // Appends the detail records of the publication text file.
    virtual void RegistrosTexto(ArquivoTexto &, const PeriodoAnexo &) {}
    // The PDF name in the pages folder (carries the bimester after the annex number).
    virtual QString NomeArquivoPdf(const PeriodoAnexo &periodo) const;
    // When the preview closes, after the PDF and the portal offer.
    virtual void AoFecharVisualizacao(const PeriodoAnexo &) {}
    // A SIGAP batch run: its SIGAP files written here (the flag is raised after, with the
    // MS flag, once the whole run has succeeded).
    virtual void ArquivosSigap(const PeriodoAnexo &) {}
    // The SIGAP stores a SIGAP batch run has left in the year's data folder (file names):
    // once the whole run has succeeded they are marked with the period the SIGAP window
    // asked for and the run's unit (MarcaSigap.h), for the export's writers to check.
    virtual QStringList ArmazensSigap() const { return {}; }
    // `ckms` checked: the annex data file the state MS export reads (before the flag).
    virtual void ArquivoDadosMS(const PeriodoAnexo &) {}

    // ---- Helpers for the window's steps ------------------------------------------------------
    // The display format of the amount fields for the chosen unit (percentages keep
    // "#,0.00;-#,0.00").
    QString FormatoValor() const;
    // Saves `cds` to `nome` in the year's data folder, as an XML data packet.
    void SalvaArquivoDados(ClientDataSet &cds, const QString &nome);
    // The same, each row stamped with the run's period and unit (`BIMESTRE`, `UNIDADE`,
    // and `MES` for a run of one month), for the readers of the file (the summary annex)
    // to tell a run of another period or unit.
    void SalvaArquivoDadosDoPeriodo(ClientDataSet &cds, const QString &nome, const PeriodoAnexo &periodo);

    // The state PI layout when chosen: its header region and reference line shown, the
    // header's regulation text replaced; otherwise the region hidden.
    void cabecalhoPiaui(const PeriodoAnexo &periodo);

private:
    void cabecalho(const PeriodoAnexo &periodo);
    void assinaturas(report::Report &relatorio);
    // The year's folder of the transparency pages, where the annex PDFs go.
    QString pastaPaginas() const;
    void pdfEPortal(const PeriodoAnexo &periodo);
    void planilhaMA();
    void arquivoPublicacao(const PeriodoAnexo &periodo);
    QString numeroAnexo() const;
    // The report as the print dialog lists it ("RREO - Anexo XI - ..."), else its portal title.
    QString tituloRelatorio() const;

    Tdm &m_dm;
    DescricaoAnexo m_descricao;
    QString m_ano;
    QString m_entidade;
    QString m_textoPeriodo;
    QString m_pdf;
    QString m_arquivoEstagio;
};

}  // namespace q582
