/*
 * Fills, prints and summarises the year-end unpaid commitments, and opens the window that runs
 * them. ExecutaConstrutores settles whether the run is legislative, has TRGF462RestosPagar fill
 * cdsAnexoVI, and clones it into cdsAnexoVIPR with a filter of its own, so one set of rows feeds
 * two printed blocks. AoFecharVisualizacao works afterwards on the same cdsAnexoVI, with the
 * filter the run left on it, to save the data file and to total row 12 of the summary. Amounts sit
 * in the chosen unit throughout and go back to reais only in Resumo_Limite.
 */
#include "rgf/anexo06/Unit559Rel06.h"

#include "platform/Dialogo.h"
#include "rgf/OrigemVinculosRGF.h"
#include "platform/db/Query.h"
#include "rgf/ResumoLimite.h"
#include "rgf/anexo06/UClasseRGF462RestosPagar.h"
#include "anexos/ConstantesJanelas.h"
#include "shell/BaseDados.h"
#include "shell/Caminhos.h"
#include "shell/UAnexoimprime.h"

#include <QDir>
#include <QFile>

namespace q582 {

namespace {

const ConstantesJanela &constantesAnexo06() { return ConstantesDe(u"TFGF_Anx06"); }

DescricaoAnexo descricaoAnexo06()
{
    DescricaoAnexo d = DescricaoDe(constantesAnexo06());
    // These names must match rotuloEntidade and rotuloPeriodo in Modelo(), which gives the report
    // the same labels.
    d.rotulosEntidade = {QStringLiteral("CLI1")};
    d.rotulosPeriodo = {QStringLiteral("PERI")};
    return d;
}


// The SIGAP store's rows are resources of VINCODIGO: a refused store names the resource.
[[maybe_unused]] const bool origemArmazemSigapAnexo6RGF =
    (RegistraOrigemCadastro(QString::fromLatin1(Anexo06RGF::ArquivoSigap), OrigemVinculosRGF()), true);

}  // namespace

// The report is built over the two pipelines, and those over the two datasets. Members are
// constructed in declaration order, so the class must keep declaring datasets, pipelines and
// report in that sequence.
Anexo06RGF::Anexo06RGF(Tdm &dm)
    : ProtocoloRGFAnual(dm, constantesAnexo06(), descricaoAnexo06()), relatorio(ppDBPipeline1, ppDBPipeline2, Modelo())
{
    rotuloPeriodoPI = QStringLiteral("PERI1");
    Memo1 = {QStringLiteral("ATENÇÃO: "), QString(),
             QStringLiteral("As Informações  deste  relatório são calculadas a partir do Processamento dos"),
             QStringLiteral("Restos a Pagar nos Modulos Balanço(exercício atual)  ou Orçamento (Novo exercício)"),
             QStringLiteral("e da disponibilidade de caixa da contabilidade. "),
             QStringLiteral("Portanto  caso houver divergências nos valores aqui demonstrados,"),
             QStringLiteral("verifique o processamento dos Restos a Pagar.")};
}

ModeloDestinacao Anexo06RGF::Modelo()
{
    using leiaute::Cabeca;
    using leiaute::Coluna;
    using leiaute::Tipo;
    // Six amount columns of 32 take 192 of the width and the name column gets the rest of Largura,
    // so raising this value narrows the names.
    constexpr double valor = 32;
    const auto c = [](const char *texto) { return Cabeca{QString::fromUtf8(texto)}; };
    const QString inscritos = QStringLiteral("RESTOS A PAGAR INSCRITOS");
    const QStringList liquidados{inscritos, QStringLiteral("Liquidados e Não Pagos")};
    const QStringList empenhados{inscritos, QStringLiteral("Empenhados e Não Liquidados")};
    const std::vector<Cabeca> anteriores{c("De Exercícios"), c("Anteriores")};
    const std::vector<Cabeca> exercicio{c("Do Exercício")};
    ModeloDestinacao m;
    m.prefixo = QStringLiteral("pp6");
    m.sufixoPI = QStringLiteral("1");
    m.rotuloEntidade = QStringLiteral("CLI1");
    m.rotuloPeriodo = QStringLiteral("PERI");
    // ExecutaConstrutores sets the captions of ppLabel52 and ppLabel1 by name on each run;
    // renaming them here means renaming them there.
    m.rotuloTitulo = QStringLiteral("ppLabel52");
    m.rotuloTituloPI = QStringLiteral("ppLabel1");
    m.linhaAnexo = QStringLiteral("RGF - ANEXO VI (LRF, Art. 55, Inciso III, alínea \"b\")");
    m.tituloPI = QStringLiteral("ANEXO XLII");
    m.assinaturas = QStringLiteral("1");
    // The first string of a column is the dataset field it shows. The last one is empty, so no
    // field of cdsAnexoVI feeds that column.
    m.colunas = {
        {QStringLiteral("VINCODIGONOME"), leiaute::Largura - 6 * valor, Tipo::Texto, {}, {c("DESTINAÇÃO DE RECURSOS")}},
        {QStringLiteral("SALDO_ANT_FINAL_PR"), valor, Tipo::Valor, liquidados, anteriores},
        {QStringLiteral("INSC_PR"), valor, Tipo::Valor, liquidados, exercicio},
        {QStringLiteral("SALDO_ANT_FINAL_NP"), valor, Tipo::Valor, empenhados, anteriores},
        {QStringLiteral("INSC_NP"), valor, Tipo::Valor, empenhados, exercicio},
        {QStringLiteral("DISPONIBILIDADE"), valor, Tipo::Valor, {},
         {c("DISPONIBILIDADE"), c("DE CAIXA"), c("LÍQUIDA (ANTES"), c("DA INSCRIÇÃO"), c("EM RESTOS A "), c("PAGAR NÃO "),
          c("PROCESSADOS"), c("DO EXERCÍCIO)")}},
        {QString(), valor, Tipo::Valor, {},
         {c("EMPENHOS"), c("NÃO"), c("LIQUIDADOS"), c("CANCELADOS"), c("(NÃO"), c("INSCRITOS POR"), c("INSUFICIÊNCIA"),
          c("FINANCEIRA)")}}};
    return m;
}

QString Anexo06RGF::Titulo(bool consolidado)
{
    return consolidado ? QStringLiteral("DEMONSTRATIVO CONSOLIDADO DOS RESTOS A PAGAR")
                       : QStringLiteral("DEMONSTRATIVO DOS RESTOS A PAGAR");
}

// The two filters split the rows by VINCULADO: 'A' and 'B' for the main block, 'C' for the pension
// block. The amounts are tested with <> 0, so a row whose only amount is a cash deficit of -50
// still prints. The 1 January balances are not tested: a row with nothing but those stays out.
QString Anexo06RGF::FiltroImpressao(bool previdencia)
{
    return (previdencia ? QStringLiteral(" (VINCULADO = 'C') AND ")
                        : QStringLiteral(" ((VINCULADO = 'A') OR (VINCULADO = 'B')) AND ")) +
           QStringLiteral("((SALDO_ANT_FINAL_PR <> 0) OR (INSC_PR <> 0) OR (SALDO_ANT_FINAL_NP <> 0) OR (INSC_NP <> 0) "
                          "OR (DISPONIBILIDADE <> 0)) ");
}

// Writes ENTIDADE_LEGISLATIVA on every path. Once a run has stored a code in EMPRESA_CAMARA, later
// runs leave by the first branch without a query, for as long as that code stays set.
void Anexo06RGF::EntidadeLegislativa()
{
    EstadoExecucao &estado = dm().Estado();
    if (!estado.EMPRESA_CAMARA.trimmed().isEmpty()) {
        estado.ENTIDADE_LEGISLATIVA = true;
        return;
    }
    // An entity without a type row whose name starts with "C" is a chamber too.
    db::Query q(dm().Conexao, QStringLiteral("SELECT TABEMPRESA.TIPO, CADCLI.CLNT1, TABEMPRESA.EMPRESA FROM CADCLI "
                                             "LEFT JOIN TABEMPRESA ON TABEMPRESA.EMPRESA = CADCLI.EMPRESA"));
    q.open();
    if (q.eof()) {
        estado.ENTIDADE_LEGISLATIVA = false;
        return;
    }
    // The LEFT JOIN gives a null TIPO when TABEMPRESA has no row, and the name then takes its
    // place in the same test: "2" passes as a type, a name passes by its first letter.
    const QString tipo = (q.value(0).isNull() ? q.value(1).toString() : q.value(0).toString()).trimmed();
    if (tipo == QLatin1String("2") || tipo.left(1) == QLatin1String("C")) {
        estado.ENTIDADE_LEGISLATIVA = true;
        estado.EMPRESA_CAMARA = q.value(2).isNull() ? QString() : q.value(2).toString().trimmed();
    } else {
        estado.ENTIDADE_LEGISLATIVA = false;
    }
}

void Anexo06RGF::ExecutaConstrutores(const PeriodoAnexo &periodo)
{
    // Has to come first: the excluded chamber depends on ENTIDADE_LEGISLATIVA and the title on
    // EMPRESA_CAMARA, and both are settled here.
    EntidadeLegislativa();
    const EstadoExecucao &estado = dm().Estado();
    // Only an executive run for a single entity leaves a chamber out; legislative and consolidated
    // runs exclude nobody.
    m_excluida = estado.ENTIDADE_LEGISLATIVA || consolidado ? QString() : CamaraDoExecutivo();

    TRGF462RestosPagar::Opcoes o;
    o.caixa = OpcoesCaixa(periodo, m_excluida);
    o.dataInicial = periodo.inicio.toString(QStringLiteral("dd.MM.yyyy"));
    o.exercicio = periodo.fim.year();
    o.UNIDADE = periodo.DIVISOR;
    progresso->setPosicao(0);
    TRGF462RestosPagar::PreencheDataSet(TRGF462RestosPagar::GeraQuadro(ConexaoConstrutores(), o, progresso), cdsAnexoVI);
    cdsAnexoVIPR.CloneCursor(cdsAnexoVI, true, true);

    // The report's filters replace the builder's.
    const QString indice = QStringLiteral("VINCULADO;VINCODIGONOME");
    cdsAnexoVI.SetFilter(FiltroImpressao(false));
    cdsAnexoVI.SetFiltered(true);
    cdsAnexoVI.SetIndexFieldNames(indice);
    // The clone shares its rows with cdsAnexoVI but has its own filter and index, so the 'C' rows
    // can show here while they are hidden there.
    cdsAnexoVIPR.SetFilter(FiltroImpressao(true));
    cdsAnexoVIPR.SetFiltered(true);
    cdsAnexoVIPR.SetIndexFieldNames(indice);

    // A chamber's report takes the plain title even when the consolidated option is on.
    const QString titulo = Titulo(estado.EMPRESA_CAMARA.trimmed().isEmpty() && consolidado);
    relatorio.Relatorio.setCaption(QStringLiteral("ppLabel52"), titulo);
    relatorio.Relatorio.setCaption(QStringLiteral("ppLabel1"), titulo);
}

void Anexo06RGF::TrabalhoEspecifico(const PeriodoAnexo &) { relatorio.formatoValor = FormatoValor(); }

void Anexo06RGF::AoFecharVisualizacao(const PeriodoAnexo &periodo)
{
    if (dm().Estado().MODO_SIGAP || ckmsMarcado) {
        const QString arquivo = QDir(RetornaCaminho(QStringLiteral("D"))).filePath(QString::fromLatin1(ArquivoSigap));
        // The former file goes first, so that a save that fails does not leave the previous run's
        // rows to be taken for this one's.
        QFile::remove(arquivo);
        cdsAnexoVI.SaveToFile(arquivo);
    }
    // Stands outside the file condition and before the return for other states, so row 12 is
    // rewritten whichever of them applies.
    Resumo_Limite(periodo);

    if (Estado() != QLatin1String("MA")) return;
    const std::optional<QString> caminho = CaminhoPlanilhaDialogoRGF();
    if (caminho && !caminho->trimmed().isEmpty())
        MensagemDlg(constantesAnexo06().avisoPlanilha, TipoDialogo::Informacao, BotaoOk, QStringLiteral("Atenção"));
    else
        MensagemDlg(QStringLiteral("O Caminho da Planilha informado não existe !"), TipoDialogo::Erro, BotaoOk,
                    QStringLiteral("Atenção"));
}

QStringList Anexo06RGF::ArmazensSigap() const { return {QString::fromLatin1(ArquivoSigap)}; }

void Anexo06RGF::Resumo_Limite(const PeriodoAnexo &periodo)
{
    // Row 12 of the summary: the year's unliquidated commitments and the net cash of the
    // printed earmarked and non-earmarked rows, brought back to reais.
    ClientDataSet linhas;
    // Cloned without the two flags used for cdsAnexoVIPR, this cursor keeps the main block's
    // filter, which leaves the 'C' rows out of the totals. Walking a clone also leaves the
    // position of cdsAnexoVI alone.
    linhas.CloneCursor(cdsAnexoVI);
    double inscritos = 0, disponibilidade = 0;
    for (linhas.First(); !linhas.Eof(); linhas.Next()) {
        inscritos += linhas.FieldByName(QStringLiteral("INSC_NP")).AsFloat();
        disponibilidade += linhas.FieldByName(QStringLiteral("DISPONIBILIDADE")).AsFloat();
    }
    // The same divisor went to the builder as UNIDADE, so multiplying undoes its division: with
    // 1000, totals of 12.5 and -3 are stored as 12,500 and -3,000.
    const int unidade = periodo.DIVISOR;
    // The year's figures: the summary prints them with a period that closes the exercise.
    ResumoLimite::Grava(RetornaCaminho(QStringLiteral("D")), OrigemResumo::DoExercicio(anoRelatorio().toInt(), unidade),
                        {{12, ResumoLimite::EmReais(Currency::fromDouble(inscritos), unidade), disponibilidade * unidade}});
}

// ---- The window ----------------------------------------------------------------------------

TFGF_Anx06::TFGF_Anx06(Tdm &dm, QWidget *pai)
    : JanelaRGFAnual(dm, m_anexo, QStringLiteral("Anexo VI"), TopicoAjuda(constantesAnexo06(), false),
                     constantesAnexo06().rotulosRG, pai),
      m_anexo(dm)
{
    // m_anexo is constructed after the base class, which received only a reference to it; the run
    // can be used from this body onwards.
    setObjectName(constantesAnexo06().formulario);
    // Until this line the run reports to its own m_semProgresso. The run keeps a bare pointer, so
    // the bar must last as long as the run can be started.
    m_anexo.progresso = &acrescentaProgresso(QStringLiteral("progresso"));
    FormCreate();
}

TFGF_Anx06::~TFGF_Anx06() = default;

}  // namespace q582
