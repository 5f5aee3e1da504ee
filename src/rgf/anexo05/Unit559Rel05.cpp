/*
 * Prints the yearly cash availability table and feeds the exports that go with it. A run first
 * fills `cdsAnexoV` in reais, then a copy in the report's unit and a clone of that copy; filters
 * divide the two cursors between the main blocks and the pension block, each read by its own
 * pipeline. The data file and the text records are taken from `cdsAnexoV`, so the builder step
 * must come before them. The window at the end owns the run object, lends it a progress bar and
 * opens the obligations editor.
 */
#include "rgf/anexo05/Unit559Rel05.h"

#include "platform/ArquivoTexto.h"
#include "platform/Dialogo.h"
#include "rgf/OrigemVinculosRGF.h"
#include "anexos/ConstantesJanelas.h"
#include "rgf/anexo05/LeiautesAnexo5RGF.h"
#include "shell/BaseDados.h"
#include "shell/Caminhos.h"
#include "shell/RegistroJanelas.h"
#include "shell/UAnexoimprime.h"
#include "shell/UParamObrigacoes.h"

#include <QBoxLayout>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QPushButton>

#include <memory>

namespace q582 {

namespace {

const ConstantesJanela &constantesAnexo05() { return ConstantesDe(u"TFGF_Anx05"); }

DescricaoAnexo descricaoAnexo05()
{
    DescricaoAnexo d = DescricaoDe(constantesAnexo05());
    // These two label names must match `rotuloEntidade` and `rotuloPeriodo` in `Modelo()`, which
    // names the report's own labels.
    d.rotulosEntidade = {QStringLiteral("ppCLIENTE")};
    d.rotulosPeriodo = {QStringLiteral("ppPERIODO")};
    return d;
}

// Only a row with three zeros drops out: cash 500, obligations 500, net 0 still prints, because
// two of its amounts are not zero. Kind "C" is left to the next filter, so no row prints in both
// parts.
const QString FiltroTabela = QStringLiteral(
    " ((VINCULADO = 'A') OR (VINCULADO = 'B')) AND ((CAIXA <> 0) OR (OBRIGACOES <> 0) OR (LIQUIDO <> 0)) ");
const QString FiltroPrevidencia =
    QStringLiteral(" (VINCULADO = 'C') AND ((CAIXA <> 0) OR (OBRIGACOES <> 0) OR (LIQUIDO <> 0)) ");

// The note after the consolidation choice: `quando` ends the second line, `linha` the third.
QStringList nota(const char *quando, const char *linha)
{
    // One sentence runs on through these entries, broken by hand, so a new fragment has to read on
    // into the next: "... serão", "incluídos no relatório ...", "da Entidade ...".
    return {QStringLiteral("ATENÇÃO:"), QString(),
            QStringLiteral("As Informações deste relatório são calculadas a partir dos Lançamentos da"),
            QStringLiteral("Contabilidade. ") + QString::fromUtf8(quando),
            QString::fromUtf8(linha),
            QStringLiteral("da Entidade cujo o tipo for Câmara")};
}

// The SIGAP store's rows are resources of VINCODIGO: a refused store names the resource.
[[maybe_unused]] const bool origemArmazemSigapAnexo5RGF =
    (RegistraOrigemCadastro(QString::fromLatin1(Anexo05RGF::ArquivoSigap), OrigemVinculosRGF()), true);

}  // namespace

// Members are built in the order the class declares them, so the datasets and pipelines must stay
// declared above `relatorio`, which receives the pipelines here.
Anexo05RGF::Anexo05RGF(Tdm &dm)
    : ProtocoloRGFAnual(dm, constantesAnexo05(), descricaoAnexo05()), relatorio(ppDBPipeline1, ppDBPipeline2, Modelo())
{
    rotuloPeriodoPI = QStringLiteral("PERI2");
    // Marks a report made over the audit court's chart.
    relatorio.Relatorio.pageFooter.label(QStringLiteral("ppAudesp1"), {leiaute::Largura - 60, 3.4, 20, 2.6},
                                         QStringLiteral("audesp"))
        .withFont(6)
        .hidden();
    // The resolution text the openers pass (the print dialog, the SIGAP window), under the
    // page number; empty when the window is opened otherwise.
    relatorio.Relatorio.pageFooter.label(QStringLiteral("ppResoPI"), {leiaute::Largura - 40, 3.4, 40, 2.6}, QString())
        .withFont(leiaute::FonteTabela)
        .aligned(report::Align::Right);
}

// Static because the constructor calls it while the object is still being built; it may depend on
// no member.
ModeloDestinacao Anexo05RGF::Modelo()
{
    using leiaute::Cabeca;
    using leiaute::Coluna;
    using leiaute::Tipo;
    // Width of each of the three amount columns; the name column takes the remainder, `Largura` -
    // 144, so the four together fill the page width exactly.
    constexpr double valor = 48;
    const auto c = [](const char *texto) { return Cabeca{QString::fromUtf8(texto)}; };
    ModeloDestinacao m;
    m.prefixo = QStringLiteral("pp5");
    m.sufixoPI = QStringLiteral("2");
    m.rotuloEntidade = QStringLiteral("ppCLIENTE");
    m.rotuloPeriodo = QStringLiteral("ppPERIODO");
    m.rotuloTitulo = QStringLiteral("ppANEXO_DES");
    // The main part and the pension part have separate title labels; `ExecutaConstrutores` sets
    // both by these names on each run.
    m.rotuloTituloPI = QStringLiteral("ppANEXO1_DES");
    m.linhaAnexo = QStringLiteral("RGF - ANEXO V (LRF, Art. 55, Inciso III, alínea \"b\")");
    m.tituloPI = QStringLiteral("ANEXO XLII");
    m.assinaturas = QStringLiteral("2");
    m.colunas = {
        {QStringLiteral("VINCODIGONOME"), leiaute::Largura - 3 * valor, Tipo::Texto, {}, {c("DESTINAÇÃO DE RECURSOS")}},
        {QStringLiteral("CAIXA"), valor, Tipo::Valor, {}, {c("DISPONIBILIDADE"), c("DE CAIXA"), c("BRUTA"), c("(a)")}},
        {QStringLiteral("OBRIGACOES"), valor, Tipo::Valor, {}, {c("OBRIGAÇÕES"), c("FINANCEIRAS"), c("(b)")}},
        {QStringLiteral("LIQUIDO"), valor, Tipo::Valor, {},
         {c("DISPONIBILIDADE"), c("DE CAIXA"), c("LÍQUIDA"), c("(c) = (a-b)")}}};
    return m;
}

QString Anexo05RGF::Titulo(bool consolidado)
{
    return consolidado ? QStringLiteral("DEMONSTRATIVO CONSOLIDADO DA DISPONIBILIDADE DE CAIXA")
                       : QStringLiteral("DEMONSTRATIVO DA DISPONIBILIDADE DE CAIXA");
}

void Anexo05RGF::FormShow()
{
    ProtocoloRGFAnual::FormShow();
    const QString arquivo =
        QDir(RetornaCaminho(QStringLiteral("D"))).filePath(QString::fromLatin1(ObrigacoesFinanceiras::Arquivo));
    if (!QFile::exists(arquivo)) {
        ClientDataSet planos(QStringLiteral("CdsPlanoC")), detalhe(QStringLiteral("CdsDetalhe"));
        // Both datasets are local and discarded: the call is made for the file it leaves behind.
        // An existing file never gets here, so the entity's own settings are not replaced by the
        // state's defaults.
        ObrigacoesFinanceiras::AbreOuCria(planos, detalhe, arquivo, Estado());
    }
}

void Anexo05RGF::btnConsolidadoClick()
{
    ProtocoloRGFAnual::btnConsolidadoClick();
    // Set after the base handler, so this text replaces whatever that handler leaves in `Memo1`.
    Memo1 = nota("Quando Consolidado, serão", "incluídos no relatório contas correntes e  empenhos");
}

void Anexo05RGF::btnPoderClick()
{
    ProtocoloRGFAnual::btnPoderClick();
    Memo1 = nota("No caso do Poder Executivo, serão", "excluidos do relatório contas correntes e  empenhos");
}

void Anexo05RGF::ExecutaConstrutores(const PeriodoAnexo &periodo)
{
    EstadoExecucao &estado = dm().Estado();
    const QString camara = estado.EMPRESA_CAMARA.trimmed();
    if (!camara.isEmpty()) {
        // The main window owns the flag: a run reporting the chamber sets it, never clears it.
        estado.MODO_CAMARA = true;
        relatorio.Relatorio.setCaption(QStringLiteral("ppCLIENTE"), NomeEmpresaRGF(dm().Conexao, camara));
    }
    // The chamber is left out only of a run that is neither consolidated nor the chamber's own; in
    // those two cases the empty string excludes nobody.
    m_excluida = consolidado || !camara.isEmpty() ? QString() : CamaraDoExecutivo();

    progresso->setPosicao(0);
    std::vector<LinhaDispCaixa> linhas =
        TRGF462DispCaixa::GeraQuadro(ConexaoConstrutores(), OpcoesCaixa(periodo, m_excluida), progresso);
    // Must come before the division below, which changes `linhas` in place; after it, the exports
    // would receive thousands instead of reais.
    TRGF462DispCaixa::PreencheDataSet(linhas, cdsAnexoV);
    // The report's copy in its unit; the table itself stays in reais for its files.
    if (periodo.DIVISOR > 1)
        for (LinhaDispCaixa &l : linhas) {
            // With a divisor of 1000, 1,234,500.00 reais becomes 1,234.50. All three amounts are
            // divided, the net one included, since it is not computed again from the other two.
            l.CAIXA = Currency::fromDouble(l.CAIXA.toDouble() / periodo.DIVISOR);
            l.OBRIGACOES = Currency::fromDouble(l.OBRIGACOES.toDouble() / periodo.DIVISOR);
            l.LIQUIDO = Currency::fromDouble(l.LIQUIDO.toDouble() / periodo.DIVISOR);
        }
    TRGF462DispCaixa::PreencheDataSet(linhas, cdsImpressao);
    // Cloned once the copy is filled and before any filter is set; each cursor then gets its own
    // filter over the same records.
    cdsAnexoVPR.CloneCursor(cdsImpressao, true, true);

    // The kind comes first so that "A" rows stay together ahead of "B" rows, by name within each
    // kind. In the pension cursor every row is "C", which leaves the name order alone.
    const QString indice = QStringLiteral("VINCULADO;VINCODIGONOME");
    cdsImpressao.SetFilter(FiltroTabela);
    cdsImpressao.SetFiltered(true);
    cdsImpressao.SetIndexFieldNames(indice);
    cdsAnexoVPR.SetFilter(FiltroPrevidencia);
    cdsAnexoVPR.SetFiltered(true);
    cdsAnexoVPR.SetIndexFieldNames(indice);

    // A chamber run takes the plain title even when `consolidado` is set, as it covers a single
    // entity.
    const QString titulo = Titulo(camara.isEmpty() && consolidado);
    relatorio.Relatorio.setCaption(QStringLiteral("ppANEXO_DES"), titulo);
    relatorio.Relatorio.setCaption(QStringLiteral("ppANEXO1_DES"), titulo);
    relatorio.Relatorio.setVisible(QStringLiteral("ppAudesp1"),
                                   dm().Estado().USA_PLANO_TCE.trimmed().toUpper() == u"S");
}

void Anexo05RGF::TrabalhoEspecifico(const PeriodoAnexo &)
{
    relatorio.formatoValor = FormatoValor();
    // The audit-court exports read the whole table, in reais, before the preview.
    if (dm().Estado().MODO_SIGAP || ckmsMarcado) {
        const QString arquivo = QDir(RetornaCaminho(QStringLiteral("D"))).filePath(QString::fromLatin1(ArquivoSigap));
        // Removed first so that a failed save cannot leave an earlier run's table to be read as
        // this one's. A run with neither flag set leaves the existing file untouched.
        QFile::remove(arquivo);
        cdsAnexoV.SaveToFile(arquivo);
    }
}

void Anexo05RGF::AoFecharVisualizacao(const PeriodoAnexo &)
{
    if (Estado() != QLatin1String("MA")) return;
    const std::optional<QString> caminho = CaminhoPlanilhaDialogoRGF();
    // No path and a blank path are treated alike: the method ends without a message.
    if (!caminho || caminho->trimmed().isEmpty()) return;
    MensagemDlg(constantesAnexo05().avisoPlanilha, TipoDialogo::Informacao, BotaoOk, constantesAnexo05().tituloAvisoPlanilha);
}

void Anexo05RGF::RegistrosTexto(ArquivoTexto &texto, const PeriodoAnexo &periodo)
{
    // The layout receives `cdsAnexoV`, not the printing cursors, so their filters and the report's
    // unit have no effect on the records.
    EscreveRegistros(LeiauteTextoAnexo5RGF(), texto, {&cdsAnexoV}, periodo.inicio, periodo.fim);
}

QStringList Anexo05RGF::ArmazensSigap() const { return {QString::fromLatin1(ArquivoSigap)}; }

// ---- The window ----------------------------------------------------------------------------

TFGF_Anx05::TFGF_Anx05(Tdm &dm, QWidget *pai)
    : JanelaRGFAnual(dm, m_anexo, QStringLiteral("Anexo V"), TopicoAjuda(constantesAnexo05(), false), constantesAnexo05().rotulosRG,
                     pai),
      m_anexo(dm)
{
    setObjectName(constantesAnexo05().formulario);
    RzBitBtn1 = new QPushButton(QStringLiteral("Parâmetros (Obrigações Financeiras)"), this);
    RzBitBtn1->setObjectName(QStringLiteral("RzBitBtn1"));
    areaPropria()->addWidget(RzBitBtn1);
    connect(RzBitBtn1, &QPushButton::clicked, this, &TFGF_Anx05::RzBitBtn1Click);
    // Until this line the run reports to its own silent progress object, so the pointer is never
    // null and the run also works without a window.
    m_anexo.progresso = &acrescentaProgresso(QStringLiteral("progresso"));
    FormCreate();
}

TFGF_Anx05::~TFGF_Anx05() = default;

void TFGF_Anx05::RecebeResolucao(JanelaRelatorio &janela, const QString &texto)
{
    // A window of another class is ignored silently, so the hook can be called with any report
    // window.
    if (auto *anexo05 = qobject_cast<TFGF_Anx05 *>(&janela))
        anexo05->m_anexo.relatorio.Relatorio.setCaption(QStringLiteral("ppResoPI"), texto);
}

void TFGF_Anx05::RzBitBtn1Click()
{
    // The pointer deletes the editor on leaving the method, although this window is its parent; Qt
    // then takes it off the parent's child list, so it is not deleted twice. A null result, or a
    // widget that is not a dialog, fails the cast and leads to the message below.
    std::unique_ptr<QWidget> editor(RegistroJanelas::cria(QStringLiteral("FrmParamObrigacoes"), this));
    if (auto *dialogo = qobject_cast<QDialog *>(editor.get())) {
        dialogo->exec();
        return;
    }
    MensagemDlg(QStringLiteral("\"Parâmetros (Obrigações Financeiras)\" ainda não está disponível nesta versão do módulo."),
                TipoDialogo::Informacao, BotaoOk, QStringLiteral("Atenção"));
}

}  // namespace q582
