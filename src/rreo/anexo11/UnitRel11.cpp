/*
 * Runs annex XI for one bimester and hosts its dialog. ExecutaConstrutores has QuadroAnexo11 fill
 * three datasets and saves each to its file; the sheet cells, text records and SIGAP files are
 * then taken from those same datasets, so they reflect the last run. The window owns the run
 * object and gives it the progress bar it reports to.
 */
#include "rreo/anexo11/UnitRel11.h"

#include "anexos/ConstantesJanelas.h"
#include "rreo/anexo11/LeiautesAnexo11.h"
#include "rreo/anexo11/QuadroAnexo11.h"
#include "shell/BaseDados.h"

#include <QLabel>
#include <QVBoxLayout>

namespace q582 {

namespace {

const ConstantesJanela &constantes() { return ConstantesDe(u"TForm11"); }

DescricaoAnexo descricaoAnexo11()
{
    DescricaoAnexo d = DescricaoDe(constantes());
    d.resolucaoNoLayoutPiaui = false;  // the footer keeps the regulation of the national layout
    return d;
}

}  // namespace

Anexo11::Anexo11(Tdm &dm) : ProtocoloAnexo(dm, descricaoAnexo11()) {}

void Anexo11::FormShow()
{
    // The base call comes first so that the test below sees ckmsVisivel as that call leaves it.
    ProtocoloAnexo::FormShow();
    // A box the user cannot see exports nothing (the export window's own run included).
    if (!ckmsVisivel) ckmsMarcado = false;
}

void Anexo11::ExecutaConstrutores(const PeriodoAnexo &periodo)
{
    m_parametros = {};
    m_parametros.DATAI = periodo.inicio;
    m_parametros.DATAF = periodo.fim;
    m_parametros.DIVISOR = periodo.DIVISOR;
    m_parametros.NUM_BIMESTRE = periodo.bimestre;
    // Back to zero before each run, because GeraQuadro advances the bar by 30 after the sums and
    // by 30 after the lines, and TrabalhoEspecifico adds another 30.
    progresso->setPosicao(0);
    QuadroAnexo11::GeraQuadro(dm(), m_parametros, cdsReceitas, cdsDespesas, cdsApuracao, *progresso);
    SalvaArquivoDadosDoPeriodo(cdsReceitas, QString::fromLatin1(ArquivoReceitas), periodo);
    SalvaArquivoDadosDoPeriodo(cdsDespesas, QString::fromLatin1(ArquivoDespesas), periodo);
    SalvaArquivoDados(cdsApuracao, QString::fromLatin1(ArquivoApuracao));
}

void Anexo11::TrabalhoEspecifico(const PeriodoAnexo &)
{
    // Must be set before printing, since the report's amount components pick up this text as they
    // print.
    relatorio.formatoValor = FormatoValor();
    progresso->avanca(30);
}

QList<CelulaPlanilha> Anexo11::CelulasPlanilha()
{
    // The order has to match the rule numbers of the map; swapping two datasets would put their
    // amounts in the wrong columns.
    return CelulasDoMapa(MapaPlanilhaAnexo11(), {&cdsReceitas, &cdsDespesas, &cdsApuracao});
}

void Anexo11::RegistrosTexto(ArquivoTexto &texto, const PeriodoAnexo &periodo)
{
    // The result dataset is left out because the text layout has groups only for revenue and
    // expenditure.
    EscreveRegistros(LeiauteTextoAnexo11(), texto, {&cdsReceitas, &cdsDespesas}, periodo.inicio, periodo.fim);
}

void Anexo11::AoFecharVisualizacao(const PeriodoAnexo &) { progresso->setPosicao(0); }

void Anexo11::ArquivosSigap(const PeriodoAnexo &)
{
    SalvaArquivoDados(cdsReceitas, QStringLiteral("ANX11R_RREO_SIGAP.XML"));
    SalvaArquivoDados(cdsDespesas, QStringLiteral("ANX11D_RREO_SIGAP.XML"));
    SalvaArquivoDados(cdsApuracao, QStringLiteral("ANX11A_RREO_SIGAP.XML"));
}

QStringList Anexo11::ArmazensSigap() const
{
    // The same three names that ArquivosSigap saves under; a change to one list has to be made in
    // the other.
    return {QStringLiteral("ANX11R_RREO_SIGAP.XML"), QStringLiteral("ANX11D_RREO_SIGAP.XML"),
            QStringLiteral("ANX11A_RREO_SIGAP.XML")};
}

// ---- The window ----------------------------------------------------------------------------

TForm11::TForm11(Tdm &dm, QWidget *pai)
    : JanelaAnexo(dm, m_anexo, QStringLiteral("Anexo XI"), TopicoAjuda(constantes(), false), constantes().rotulosRG,
                  pai),
      m_anexo(dm)
{
    setObjectName(constantes().formulario);
    auto *titulo = new QLabel(QStringLiteral("Receitas Op. Crédito e Despesa de Capital"), this);
    titulo->setObjectName(QStringLiteral("PnTitulo"));
    areaPropria()->insertWidget(0, titulo);
    m_anexo.progresso = &acrescentaProgresso(QStringLiteral("progresso"));
    FormCreate();
}

TForm11::~TForm11() = default;

}  // namespace q582
