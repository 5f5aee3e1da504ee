/*
 * Runs the annex from its window: the calculation writes one data file, and the datasets behind
 * the report and the exports are loaded back from it. One dataset keeps every line for the
 * workbook and the text file, and seven filtered ones feed the report's tables. The options must
 * be set before the calculation reads them. The captions must be set before the workbook cells are
 * gathered, because those cells copy their text from the report.
 */
#include "rreo/anexo05/UQuadroV_577.h"

#include "platform/ArquivoTexto.h"
#include "platform/ErroAplicacao.h"
#include "anexos/ConstantesJanelas.h"
#include "rreo/anexo05/LeiautesAnexo5.h"
#include "shell/BaseDados.h"
#include "shell/Caminhos.h"
#include "shell/DMMS.h"

#include <QDir>
#include <QLabel>
#include <QVBoxLayout>

namespace q582 {

namespace {

const ConstantesJanela &constantes() { return ConstantesDe(u"TFQuadroV_577"); }

DescricaoAnexo descricaoAnexo05()
{
    DescricaoAnexo d = DescricaoDe(constantes());
    return d;
}

// Ends with a slash, so that a file name can be appended directly.
QString pastaDados() { return QDir(RetornaCaminho(QStringLiteral("D"))).absolutePath() + u'/'; }

// The steps of a run: one per line, one per formula.
int passosCalculo()
{
    // Formula lines count twice, because they are computed as data lines and then by their
    // formula: 86 lines plus 29 formulas make 115 steps.
    int passos = int(LinhasAnexo5().size());
    for (const BlocoAnexo5 &b : BlocosAnexo5()) passos += int(b.formulas.size());
    return passos;
}

}  // namespace

// Index i filters the dataset of the report's table i, so the order must match the constructor of
// RelatorioAnexo5. The second filter joins the result line to the expenses, which print in one
// table.
const std::array<const char *, 7> Anexo05::FiltrosDados = {"QUADRO = 1", "QUADRO = 2 OR QUADRO = 3", "QUADRO = 4",
                                                           "QUADRO = 5", "QUADRO = 6", "QUADRO = 7", "QUADRO = 8"};

Anexo05::Anexo05(Tdm &dm) : ProtocoloAnexo(dm, descricaoAnexo05())
{
    std::array<report::ReportPipeline *, 7> tabelas{};
    for (std::size_t i = 0; i < cdsDADOS.size(); ++i) {
        cdsDADOS[i].SetName(QStringLiteral("cdsDADOS%1").arg(i + 1));
        // Each pipeline is allocated on its own, so the raw pointers gathered in tabelas stay
        // valid while the vector grows.
        m_pipelines.push_back(
            std::make_unique<report::ClientDataSetPipeline>(QStringLiteral("ppDBDados%1").arg(i + 1), cdsDADOS[i]));
        tabelas[i] = m_pipelines.back().get();
    }
    m_relatorio = std::make_unique<RelatorioAnexo5>(tabelas);
}

Anexo05::~Anexo05() = default;

void Anexo05::OpcoesConstrutores()
{
    // Whatever happens from here on, the MS export takes no annex of a failed run.
    TDMMS::dm().FazAnexoV = false;
    // Cleared first, so that the early return below cannot leave the answer of an earlier run.
    BASE_ANTERIOR_ANX5 = false;
    if (!dm().Estado().EXISTE_BASE_ANTERIOR) return;
    // The suite's year (QORA.INI [QORA] Ano) names last year's database file; a year that
    // is not a number stops the run with the configuration's own message.
    const int ano = ConfiguracaoSuite::ler().anoNumero();
    // Needs both the open connection and the file of the year before: for 2013 that is
    // QORA2012.FDB.
    BASE_ANTERIOR_ANX5 = dm().ConexaoAnt.isOpen() &&
                         ExisteBaseDados(QStringLiteral("QORA%1.FDB").arg(ano - 1), QStringLiteral("DA"));
}

void Anexo05::ExecutaConstrutores(const PeriodoAnexo &periodo)
{
    CRIA_XML();
    OpcoesAnexo5 o;
    o.bimestre = periodo.bimestre;
    o.ano = periodo.fim.year();
    o.divisor = periodo.DIVISOR;
    o.baseAnterior = BASE_ANTERIOR_ANX5;
    o.pastaDados = pastaDados();
    // Closed before the calculation, so a run that fails leaves no rows of an earlier run in them.
    for (ClientDataSet *cds : {&cdsREC_DESP, &cdsDADOS[0], &cdsDADOS[1], &cdsDADOS[2], &cdsDADOS[3], &cdsDADOS[4],
                               &cdsDADOS[5], &cdsDADOS[6]})
        cds->Close();
    // The window must have set progresso by now, as it is used without a test.
    progresso->setMaximo(passosCalculo());
    progresso->setPosicao(0);
    CalculoAnexo5 calculo(dm(), o);
    calculo.GeraArquivo(*progresso);

    // The report reads back what the other annexes will read.
    const QString arquivo = o.pastaDados + QString::fromLatin1(CalculoAnexo5::ArquivoDados);
    cdsREC_DESP.LoadFromFile(arquivo);
    cdsREC_DESP.SetIndexFieldNames(QStringLiteral("SEQ"));
    // Each table loads its own copy of the file, which gives it a filter and a current row
    // independent of the others.
    for (std::size_t i = 0; i < cdsDADOS.size(); ++i) {
        ClientDataSet &cds = cdsDADOS[i];
        cds.LoadFromFile(arquivo);
        cds.SetFilter(QString::fromLatin1(FiltrosDados[i]));
        cds.SetFiltered(true);
        cds.SetIndexFieldNames(QStringLiteral("SEQ"));
        cds.First();
    }
    cdsREC_DESP.First();
}

void Anexo05::TrabalhoEspecifico(const PeriodoAnexo &periodo)
{
    report::Report &r = Relatorio();
    RelatorioAnexo5::DefineLegendas(r, periodo.bimestre, periodo.fim.year());
    // The parameter is read just below, so the dataset is opened if nobody has done so. Any value
    // other than "S" gives the heading LIQUIDADAS.
    if (!dm().cdsParamOrc.Active()) dm().cdsParamOrc.Open();
    RelatorioAnexo5::DefineExecutadas(
        r, dm().cdsParamOrc.FieldByName(QStringLiteral("EMPENHADOSPR")).AsString() == QLatin1String("S"));
    // Index 5 is the sixth bimester, and the option must also be marked. Showing the note also
    // gives its band a height when it prints.
    r.setVisible(QStringLiteral("obs"), combomesIndice == 5 && chValorMarcado);
}

QList<CelulaPlanilha> Anexo05::CelulasPlanilha()
{
    report::Report &r = Relatorio();
    const auto legenda = [&r](const char *nome) { return ValorCelula::texto(r.component(QString::fromLatin1(nome)).caption); };
    QList<CelulaPlanilha> celulas;
    // The accumulated heading falls in column F in five tables but in D83 for the assets, which
    // have fewer columns.
    for (const char *c : {"F13", "F44", "F68", "F91", "F117", "D83"})
        celulas.append({QString::fromLatin1(c), legenda("ppQ1ACUMULADO")});
    for (const char *c : {"H13", "H44", "H68", "H91", "H117", "G83"})
        celulas.append({QString::fromLatin1(c), legenda("ppQ1ACUMULADO_ANT")});
    celulas.append({QStringLiteral("B82"), legenda("ppLabel68")});
    ClientDataSet porLinha;  // the sheet is filled in LINHAMA order
    // The clone shares the rows but has its own index, so cdsREC_DESP stays in SEQ order for its
    // other readers. SEQ settles ties between lines with the same LINHAMA.
    porLinha.CloneCursor(cdsREC_DESP, true);
    porLinha.SetIndexFieldNames(QStringLiteral("LINHAMA;SEQ"));
    return celulas + CelulasDoMapa(MapaPlanilhaAnexo5(), {&porLinha});
}

void Anexo05::RegistrosTexto(ArquivoTexto &texto, const PeriodoAnexo &periodo)
{
    EscreveRegistros(LeiauteTextoAnexo5(), texto, {&cdsREC_DESP}, periodo.inicio, periodo.fim);
}

// ---- The window ----------------------------------------------------------------------------

TFQuadroV_577::TFQuadroV_577(Tdm &dm, QWidget *pai)
    : JanelaAnexo(dm, m_anexo, QStringLiteral("Anexo V"), TopicoAjuda(constantes(), false), constantes().rotulosRG, pai),
      m_anexo(dm)
{
    setObjectName(constantes().formulario);
    auto *titulo = new QLabel(QStringLiteral("Receita e Despesa Previdenciária"), this);
    titulo->setObjectName(QStringLiteral("PnTitulo"));
    areaPropria()->insertWidget(0, titulo);
    // Set before FormCreate and before any run, since the calculation reports its steps through
    // this pointer.
    m_anexo.progresso = &acrescentaProgresso(QStringLiteral("progresso"));
    FormCreate();
}

TFQuadroV_577::~TFQuadroV_577() = default;

}  // namespace q582
