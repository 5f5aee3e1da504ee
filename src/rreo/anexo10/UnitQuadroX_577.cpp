/*
 * Runs annex X for one bimester and hosts its dialog. The options come from PARAMORC, the period
 * and cdsCabRel; CalculoAnexo10 computes the lines from them, and the lines go both into
 * cdsREC_DESP and into the rows file, from which the minimums file is then made. Sheet cells, text
 * records and the SIGAP copy draw on cdsREC_DESP, and the report settings on m_opcoes, so all of
 * them need the computation to have run first.
 */
#include "rreo/anexo10/UnitQuadroX_577.h"

#include "figures/ArquivoAnexo.h"
#include "platform/Dialogo.h"
#include "platform/ErroAplicacao.h"
#include "platform/GravacaoAtomica.h"
#include "platform/db/Query.h"
#include "anexos/ConstantesJanelas.h"
#include "rreo/anexo10/LeiautesAnexo10.h"
#include "shell/BaseDados.h"
#include "shell/Caminhos.h"
#include "shell/Rotinas.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QVBoxLayout>

namespace q582 {

namespace {

const ConstantesJanela &constantes() { return ConstantesDe(u"TFQuadroX_577"); }

DescricaoAnexo descricaoAnexo10()
{
    DescricaoAnexo d = DescricaoDe(constantes());
    d.rotulosEntidade = {QStringLiteral("ppCliente")};
    d.rotulosPeriodo = {QStringLiteral("ppPERI")};
    return d;
}

}  // namespace

Anexo10::Anexo10(Tdm &dm) : ProtocoloAnexo(dm, descricaoAnexo10())
{
    QFile::remove(caminhoDados(CalculoAnexo10::ArquivoDados));
}

QString Anexo10::caminhoDados(const char *arquivo) const
{
    return QDir(RetornaCaminho(QStringLiteral("D"))).filePath(QString::fromLatin1(arquivo));
}

void Anexo10::OpcoesConstrutores()
{
    // COALESCE turns a null setting into 'N' and the eof() test covers an empty table, so both
    // cases give the liquidated title; only an 'S' selects the committed amounts.
    db::Query q(dm().Conexao, QStringLiteral("SELECT FIRST 1 COALESCE(EMPENHADOSPR, 'N') FROM PARAMORC"));
    q.open();
    const bool empenhadoPr = !q.eof() && q.value(0).toString().trimmed() == u"S";
    if (empenhadoPr) chValorMarcado = true;
    relatorio.tituloDespesas = empenhadoPr ? QStringLiteral("DESPESAS EMPENHADAS") : QStringLiteral("DESPESAS LIQUIDADAS");
}

void Anexo10::ExecutaConstrutores(const PeriodoAnexo &periodo)
{
    // Starts from default options so that nothing of an earlier run survives; TrabalhoEspecifico
    // and opcoes() read this member later.
    m_opcoes = {};
    m_opcoes.bimestre = periodo.bimestre;
    m_opcoes.ano = anoRelatorio().toInt();
    m_opcoes.divisor = periodo.DIVISOR;
    m_opcoes.empenhado = chValorMarcado;
    m_opcoes.sigap = dm().Estado().MODO_SIGAP;
    m_opcoes.uf = dm().cdsCabRel.FieldByName(QStringLiteral("EST")).AsString().trimmed();
    // Padded to two digits, so bimester 3 becomes "03"; the divisor below is written as it is.
    BIM_RR = QStringLiteral("%1").arg(periodo.bimestre, 2, 10, QLatin1Char('0'));
    UNID_RR = QString::number(periodo.DIVISOR);

    // The maximum is worked out from the same options the calculation receives, so m_opcoes must
    // be complete before this point.
    progresso->setMaximo(CalculoAnexo10::LinhasDaExecucao(m_opcoes));
    progresso->setPosicao(0);
    CalculoAnexo10 calculo(dm(), m_opcoes);
    const auto linhas = calculo.Calcula(*progresso);
    progresso->setPosicao(0);
    CalculoAnexo10::Preenche(cdsREC_DESP, linhas, m_opcoes);
    // Has to precede MDE_XML(), which takes its input from this file and not from `linhas`.
    CalculoAnexo10::GravaArquivo(caminhoDados(CalculoAnexo10::ArquivoDados), linhas, m_opcoes);
    MDE_XML();
}

void Anexo10::MDE_XML()
{
    const QString caminho = caminhoDados(CalculoAnexo10::ArquivoMinimos);
    try {
        CalculoAnexo10::GravaMinimos(caminho, caminhoDados(CalculoAnexo10::ArquivoDados));
    } catch (const std::exception &) {
        // Every standard exception ends in the same warning with the file's path, and the throw
        // then leaves ExecutaConstrutores as well. The rows file and cdsREC_DESP are already
        // filled by then and stay as they are.
        MensagemDlg(MensagemErroArmazem(caminho), TipoDialogo::Aviso, BotaoOk);
        throw AbortoSilencioso();
    }
}

void Anexo10::TrabalhoEspecifico(const PeriodoAnexo &)
{
    relatorio.milhares = m_opcoes.divisor == 1000;
    relatorio.ano = anoRelatorio();
}

QList<CelulaPlanilha> Anexo10::CelulasPlanilha() { return CelulasDoMapa(MapaPlanilhaAnexo10(), {&cdsREC_DESP}); }

void Anexo10::RegistrosTexto(ArquivoTexto &texto, const PeriodoAnexo &periodo)
{
    EscreveRegistros(LeiauteTextoAnexo10(), texto, {&cdsREC_DESP}, periodo.inicio, periodo.fim);
}

void Anexo10::ArquivosSigap(const PeriodoAnexo &)
{
    ClientDataSet cds;
    // The clone shares the rows but has a cursor of its own, so the export does not move the
    // position in cdsREC_DESP.
    cds.CloneCursor(cdsREC_DESP, true);
    const QString caminho = caminhoDados(CalculoAnexo10::ArquivoSigap);
    const QString erro = GravaArquivoAtomico(caminho, cds.XMLData());
    // An empty text means the file was written. Otherwise the reason travels in the exception,
    // unlike the general warning of MDE_XML().
    if (!erro.isEmpty())
        throw ErroAplicacao(QStringLiteral(u"Não foi possível gravar o arquivo %1: %2").arg(caminho, erro));
}

// Must name the same file that ArquivosSigap writes.
QStringList Anexo10::ArmazensSigap() const { return {QString::fromLatin1(CalculoAnexo10::ArquivoSigap)}; }

// ---- The window ----------------------------------------------------------------------------

TFQuadroX_577::TFQuadroX_577(Tdm &dm, QWidget *pai)
    : JanelaAnexo(dm, m_anexo, QStringLiteral("Anexo X"), TopicoAjuda(constantes(), false), constantes().rotulosRG,
                  pai),
      m_dm(dm),
      m_anexo(dm)
{
    setObjectName(constantes().formulario);
    auto *titulo = new QLabel(
        QStringLiteral("Demonstrativo das Receitas e Despesas com Manutenção \ne Desenvolvimento do Ensino - MDE - Municípios"),
        this);
    titulo->setObjectName(QStringLiteral("PnTitulo"));
    areaPropria()->insertWidget(0, titulo);
    chMA = new QCheckBox(QStringLiteral("Considerar Contribuição ao FUNDEB no Cálculo do Item 31. (25%)"), this);
    chMA->setObjectName(QStringLiteral("chMA"));
    chMA->setVisible(false);
    areaPropria()->addWidget(chMA);
    // Takes the place of the null progress the run starts with, so ExecutaConstrutores moves this
    // window's bar.
    m_anexo.progresso = &acrescentaProgresso(QStringLiteral("progresso"));
    FormCreate();
}

TFQuadroX_577::~TFQuadroX_577() = default;

void TFQuadroX_577::mostraProprio()
{
    chMA->setChecked(false);
    // Closing before opening forces a fresh read of EST, and the dataset is left closed
    // afterwards. Trimming lets a padded "MA " still match.
    m_dm.cdsCabRel.Close();
    m_dm.cdsCabRel.Open();
    chMA->setVisible(m_dm.cdsCabRel.FieldByName(QStringLiteral("EST")).AsString().trimmed() == u"MA");
    m_dm.cdsCabRel.Close();
}

}  // namespace q582
