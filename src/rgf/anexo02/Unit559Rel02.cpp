/*
 * Runs the annex from the period chosen to the figures that the report and the exports share.
 * ExecutaConstrutores fills the debt table and then the pension table, obtains the RCL, completes
 * the rows that depend on it and records the summary; the report setup, worksheet, text and SIGAP
 * methods afterwards read those same datasets, so they need a completed computation. The figures
 * in reais travel apart from the datasets, in two members, because the datasets hold the run's
 * unit. The window at the end edits the pension link and hosts the limits panel, and passes its
 * progress bar to the run.
 */
#include "rgf/anexo02/Unit559Rel02.h"

#include "figures/Limites_SF.h"
#include "platform/ErroAplicacao.h"
#include "platform/db/Query.h"
#include "rgf/CabecalhoRGF.h"
#include "rgf/LimitesSenado.h"
#include "rgf/ProtocoloRGFAnual.h"
#include "rgf/ResumoLimite.h"
#include "rgf/anexo02/ArquivosAnx02.h"
#include "rgf/anexo02/uRGF_ANX2.h"
#include "rgf/anexo02/uRGF_ANX2_PR.h"
#include "anexos/RegistrosTexto.h"
#include "rreo/anexo06/UnitRel06.h"
#include "anexos/ConstantesJanelas.h"
#include "rgf/anexo02/LeiautesAnexo2RGF.h"
#include "shell/BaseDados.h"
#include "shell/Caminhos.h"

#include <QBoxLayout>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QLabel>
#include <QLineEdit>

#include <algorithm>

namespace q582 {

namespace {

const ConstantesJanela &constantesAnexo02() { return ConstantesDe(u"TFGF_Anx02"); }

// The two names are those the report's constructor gives to its title components; they have to
// match for the entity and period texts to land there.
DescricaoAnexo descricaoAnexo02()
{
    DescricaoAnexo d = DescricaoDe(constantesAnexo02());
    d.rotulosEntidade = {QStringLiteral("cli1")};
    d.rotulosPeriodo = {QStringLiteral("PERI")};
    return d;
}

QString pastaDados() { return RetornaCaminho(QStringLiteral("D")); }

// The position in this array is the column number used throughout: 0 for the opening balance, 1 to
// 3 for the periods. It also turns the period's column name into an index for the summary rows.
const QString Colunas[] = {QStringLiteral("EXER_ANT"), QStringLiteral("QUADR1"), QStringLiteral("QUADR2"),
                           QStringLiteral("QUADR3")};

// An empty client table or a null state gives an empty string, which the row list takes as neither
// MS nor PR.
QString estadoDoCliente(db::Connection &conexao)
{
    db::Query q(conexao, QStringLiteral("SELECT FIRST 1 EST FROM CADCLI"));
    q.open();
    return q.eof() || q.value(0).isNull() ? QString() : q.value(0).toString().trimmed();
}

// The column `campo` of row `ordem` of `cds` (0 when the row is missing).
Currency valor(ClientDataSet &cds, int ordem, const QString &campo)
{
    // Locate leaves the dataset's cursor on the row found, so a caller that is about to edit
    // another row must read its amounts first and locate afterwards.
    return cds.Locate(QStringLiteral("ORDEM"), ordem) ? cds.FieldByName(campo).AsCurrency() : Currency();
}

}  // namespace

Anexo02RGF::Anexo02RGF(Tdm &dm) : ProtocoloRGF(dm, constantesAnexo02(), descricaoAnexo02()) {}

void Anexo02RGF::FormShow()
{
    ProtocoloRGF::FormShow();
    LimitesSenado::PreparaArmazem(pastaDados(), RetornaCaminho(QStringLiteral("DA")),
                                  QString::fromLatin1(Limites_SF::ArquivoQ516));
}

QString Anexo02RGF::TextoPeriodo(const PeriodoRGF &periodo, const QString &ano)
{
    return PeriodoJaneiroA(periodo, ano);
}

QString Anexo02RGF::TextoPeriodoRelatorio(const PeriodoAnexo &) const
{
    return TextoPeriodo(periodoDaExecucao(), anoRelatorio());
}

QString Anexo02RGF::ReferenciaPiaui() const { return ReferenciaJaneiroA(periodoDaExecucao(), anoRelatorio()); }

// The order matters: the shares and the limit need the debt rows and the RCL, the MS files need
// the completed rows, and the summary is written after the last step that can stop the run for
// want of an RCL.
void Anexo02RGF::ExecutaConstrutores(const PeriodoAnexo &periodoAnexo)
{
    const EstadoExecucao &estado = dm().Estado();
    const PeriodoRGF &periodo = periodoDaExecucao();
    const int unidade = periodoAnexo.DIVISOR;
    const QString tipo = periodo.tipo == Semestre ? QStringLiteral("S") : QStringLiteral("Q");
    CabecalhoDaCamara(relatorio.Relatorio);

    // The same parameters go to both tables. The state decides which rows exist, and the pension
    // link separates the pension entries from the main table; blanks typed around its two halves
    // are dropped.
    ParametrosConstrutor p;
    p.DATAI = periodo.inicio;
    p.DATAF = periodo.fim;
    p.DIVISOR = unidade;
    p.ANO_REF = anoRelatorio();
    p.UF_ENTE = estadoDoCliente(dm().Conexao);
    p.VINCULO_RPPS = Anexo06::VinculoRpps(VINGRUPO.trimmed(), VINCODIGO.trimmed());

    cdsDCL.Close();
    // An earlier release's copy of the main table: nothing reads it, no run leaves it behind.
    QFile::remove(QDir(pastaDados()).filePath(QString::fromLatin1(ArquivosAnx02::CopiaAntiga)));
    const TRGF_ANX2::Totais totais = TRGF_ANX2::GeraQuadro(cdsDCL, *progresso, tipo, unidade, periodo.indiceColuna(), p, dm());
    DEDUCOES_II = totais.DEDUCOES_II;
    m_dclEmReais = totais.DCLEmReais;
    // Cleared on each run because PreencheRCLeLimites assigns it just when a limit is found;
    // otherwise summary row 5 would repeat the limit of an earlier run.
    m_limiteEmReais = {};
    progresso->avanca();
    // Every period of the year, whatever the one chosen: the MS export reads them all.
    CdsPrevTemp.Close();
    TRGF_ANX2_PR::PrevidenciaPorPeriodo(CdsPrevTemp, *progresso, tipo, anoRelatorio().toInt(), p, dm());
    progresso->avanca();

    // No RCL: the user has been told; nothing is printed or written.
    const std::optional<TotaisRCL> rcl =
        RCLPeriodo::RCL(periodo, pastaDados(), anoRelatorio().toInt(), estado.NUM_PORTARIA);
    // Both tables are already filled here, but rows 40 to 70 have not received their RCL figures,
    // so going on would write incomplete files.
    if (!rcl) throw AbortoSilencioso();
    progresso->avanca();
    PreencheRCLeLimites(*rcl, unidade);

    ArquivosAnx02::GravaMS(cdsDCL, CdsPrevTemp, periodo.indiceColuna());

    // The summary rows of annex VII, in R$, after a completed computation only.
    // Kept exact in reais whatever the unit printed, so the rows are recorded in R$1.
    const std::size_t k = std::size_t(std::find(std::begin(Colunas), std::end(Colunas), periodo.colunaDoPeriodo()) - std::begin(Colunas));
    // For the second quadrimester the column is QUADR2, so k = 2: row 4 takes m_dclEmReais[2] and
    // row 5 takes QUADR[1], as the limit's array starts at the first period. A column name that is
    // not found gives k = 4 and zero amounts.
    ResumoLimite::Grava(pastaDados(), OrigemResumo::DoPeriodo(periodo, 1),
                        {{4, k < 4 ? m_dclEmReais[k] : Currency(), {}},
                         {5, k >= 1 && k < 4 ? m_limiteEmReais.QUADR[k - 1] : Currency(), {}}});
    // Print order is by group before row number: in state MS, row 200 of group 4 has to come out
    // before row 120 of group 5. The cursors are then rewound because the Locate calls left them
    // elsewhere.
    cdsDCL.SetIndexFieldNames(QStringLiteral("GRUPO;ORDEM"));
    cdsDCL.First();
    CdsPrevTemp.First();
    progresso->avanca();
}

// Works in a fixed order: shares first, then the RCL row, then the limit, which is computed on the
// RCL row just written.
void Anexo02RGF::PreencheRCLeLimites(const TotaisRCL &rcl, int unidade)
{
    const PeriodoRGF &periodo = periodoDaExecucao();
    // The RCL of each column: the previous exercise's close, then the periods up to the chosen one.
    std::array<Currency, 4> rclReais{};
    // Marks the columns that have an RCL. The shares and the RCL of an unmarked column keep what
    // the table already holds; the opening column is marked only when its balance is above zero.
    std::array<bool, 4> preenche{};
    if (rcl.SALD_ANT > Currency()) {
        rclReais[0] = rcl.SALD_ANT;
        preenche[0] = true;
    }
    // Periods start at index 0 here but at column 1 in the table, hence the k + 1.
    const auto colunas = periodo.colunasAte();
    for (qsizetype k = 0; k < colunas.size(); ++k) {
        rclReais[k + 1] = rcl.campo(colunas[k].second);
        preenche[k + 1] = true;
    }
    // Rows 50 and 60 from the DC and the DCL before row 40 changes.
    for (const auto &[linha, base] : {std::pair{TRGF_ANX2::LinhaPercentualDC, TRGF_ANX2::LinhaDividaConsolidada},
                                      std::pair{TRGF_ANX2::LinhaPercentualDCL, TRGF_ANX2::LinhaDCL}}) {
        // The debt is read in full before the percentage row is located, since both searches move
        // the same cursor. It is in the run's unit while the RCL is in reais, so the unit goes
        // along to PercentualRCL.
        std::array<Currency, 4> divida{};
        for (int k = 0; k < 4; ++k) divida[k] = valor(cdsDCL, base, Colunas[k]);
        if (!cdsDCL.Locate(QStringLiteral("ORDEM"), linha)) continue;
        cdsDCL.Edit();
        for (int k = 0; k < 4; ++k)
            if (preenche[k])
                cdsDCL.FieldByName(Colunas[k]).SetAsCurrency(RCLPeriodo::PercentualRCL(divida[k], rclReais[k], unidade));
        cdsDCL.Post();
    }
    ColunasRGF rclUnidade;
    if (cdsDCL.Locate(QStringLiteral("ORDEM"), TRGF_ANX2::LinhaRCL)) {
        cdsDCL.Edit();
        for (int k = 0; k < 4; ++k)
            if (preenche[k])
                cdsDCL.FieldByName(Colunas[k]).SetAsCurrency(RCLPeriodo::NaUnidade(rclReais[k], unidade));
        cdsDCL.Post();
        // Read back from the row instead of from rclReais, so that the printed limit is a share of
        // the RCL printed above it.
        rclUnidade.EXER_ANT = cdsDCL.FieldByName(Colunas[0]).AsCurrency();
        for (int k = 1; k < 4; ++k) rclUnidade.QUADR[k - 1] = cdsDCL.FieldByName(Colunas[k]).AsCurrency();
    }

    // The Senate limit: every column its typed share of that column's RCL.
    const std::optional<LinhaLimite> limite = limitesSenado.LeTipo(QStringLiteral("DCL"));
    // Emptied first, so that without a limit the report shows no percentage left from an earlier
    // run.
    relatorio.percentualLimite.clear();
    if (limite && cdsDCL.Locate(QStringLiteral("ORDEM"), TRGF_ANX2::LinhaLimite)) {
        // The limit in reais for the summary rows; the row prints it in the run's unit.
        ColunasRGF rclEmReais;
        rclEmReais.EXER_ANT = rclReais[0];
        for (int k = 1; k < 4; ++k) rclEmReais.QUADR[k - 1] = rclReais[k];
        // The limit is applied twice to keep reais exact: 120% of an RCL of 1,000,000 is 1,200,000
        // for the summary, while the row in thousands gets 1,200 from 1,000.
        m_limiteEmReais = LimitesSenado::Aplica(*limite, rclEmReais);
        const ColunasRGF l = LimitesSenado::Aplica(*limite, rclUnidade);
        cdsDCL.Edit();
        cdsDCL.FieldByName(Colunas[0]).SetAsCurrency(l.EXER_ANT);
        for (int k = 1; k < 4; ++k) cdsDCL.FieldByName(Colunas[k]).SetAsCurrency(l.QUADR[k - 1]);
        cdsDCL.Post();
        relatorio.percentualLimite = LimitesSenado::RotuloPercentual(*limite);
    }
    // Done even when no limit applies, because the SIGAP files are written from this copy.
    limitesSenado.CopiaArmazem(cdsParDCL);
}

void Anexo02RGF::TrabalhoEspecifico(const PeriodoAnexo &)
{
    // Set on each run before printing, since the report's handlers read the format at that moment.
    relatorio.formatoValor = FormatoValor();
    report::Report &r = relatorio.Relatorio;
    r.setCaption(QStringLiteral("ppLabel48"), QStringLiteral("SALDO DO EXERCÍCIO ") + anoRelatorio());
    relatorio.MostraColunas(periodoDaExecucao());
    const bool tce = dm().Estado().USA_PLANO_TCE.trimmed() == u"S";
    r.setVisible(QStringLiteral("ppAudesp"), tce);
    r.setVisible(QStringLiteral("ppAudesp1"), tce);
}

QList<CelulaPlanilha> Anexo02RGF::CelulasPlanilha()
{
    // The order of the two datasets is part of the contract: the map's rules call the debt table 0
    // and the pension table 1.
    return CelulasDoMapa(MapaPlanilhaAnexo2RGF(), {&cdsDCL, &CdsPrevTemp});
}

void Anexo02RGF::RegistrosTexto(ArquivoTexto &texto, const PeriodoAnexo &)
{
    const PeriodoRGF &periodo = periodoDaExecucao();
    // Uses the same dataset order as the worksheet map. The column index is passed because the
    // layout prints the balance of the chosen period.
    EscreveRegistros(LeiauteTextoAnexo2RGF(), texto, {&cdsDCL, &CdsPrevTemp}, periodo.inicio, periodo.fim, {},
                     periodo.indiceColuna());
}

void Anexo02RGF::ArquivosSigap(const PeriodoAnexo &) { ArquivosAnx02::GravaSigap(cdsDCL, CdsPrevTemp, cdsParDCL); }

QStringList Anexo02RGF::ArmazensSigap() const
{
    return {QString::fromLatin1(ArquivosAnx02::MainSigap), QString::fromLatin1(ArquivosAnx02::PrevidenciaSigap),
            QString::fromLatin1(ArquivosAnx02::LimitesSigap)};
}

// ---- The window ----------------------------------------------------------------------------

TFGF_Anx02::TFGF_Anx02(Tdm &dm, QWidget *pai)
    : JanelaAnexo(dm, m_anexo, QStringLiteral("Anexo II"), TopicoAjuda(constantesAnexo02(), false),
                  constantesAnexo02().rotulosRG, pai),
      m_anexo(dm)
{
    setObjectName(constantesAnexo02().formulario);
    auto *titulo = new QLabel(QStringLiteral("Demonstrativo da Dívida Consolidada"), this);
    titulo->setObjectName(QStringLiteral("PainelTitulo"));
    areaPropria()->addWidget(titulo);
    auto *painel = new QWidget(this);
    painel->setObjectName(QStringLiteral("PAINELVINCULO"));
    auto *linha = new QHBoxLayout(painel);
    linha->addWidget(new QLabel(QStringLiteral("Vinculo:\nPREVIDENCIÁRIO:"), painel));
    VINGRUPO = new QLineEdit(painel);
    VINGRUPO->setObjectName(QStringLiteral("VINGRUPO"));
    VINGRUPO->setMaxLength(3);
    VINCODIGO = new QLineEdit(painel);
    VINCODIGO->setObjectName(QStringLiteral("VINCODIGO"));
    VINCODIGO->setMaxLength(3);
    linha->addWidget(VINGRUPO);
    linha->addWidget(VINCODIGO);
    areaPropria()->addWidget(painel);
    // Lines of its own (a word-wrapped label would leave the window too short for the
    // column, and the pension link's caption was cut).
    auto *Memo1 = new QLabel(QStringLiteral("ATENÇÃO: Os valores vêm da contabilidade\ne a Receita Corrente Líquida do "
                                            "Anexo III do RREO."),
                             this);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    areaPropria()->addWidget(Memo1);
    // The period type is asked for through a function, so the panel sees the current choice and
    // not the one at construction.
    Panel4 = new QuadroLimitesSenado(m_anexo.limitesSenado, [this] { return m_anexo.OPIndice == Semestre; }, this);
    areaPropria()->addWidget(Panel4->BitBtn3);
    colocaPainel(Panel4, Panel4->BitBtn3);
    // Replaces the silent progress object the run starts with; the bar must exist before a run
    // begins.
    m_anexo.progresso = &acrescentaProgresso(QStringLiteral("progresso"));
    FormCreate();
}

TFGF_Anx02::~TFGF_Anx02() = default;

void TFGF_Anx02::mostraProprio()
{
    VINGRUPO->setText(m_anexo.VINGRUPO);
    VINCODIGO->setText(m_anexo.VINCODIGO);
}

// Stores the text as typed; the blanks are trimmed when the run builds its parameters.
void TFGF_Anx02::leProprio()
{
    m_anexo.VINGRUPO = VINGRUPO->text();
    m_anexo.VINCODIGO = VINCODIGO->text();
}

}  // namespace q582
