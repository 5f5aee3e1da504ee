/*
 * Implements one annex's run as overrides on ProtocoloAnexo, with a dialog around it.
 * ExecutaConstrutores fills cdsAnx14, and the printed report, the staging copy, the text records
 * and the MS data file all draw on that one dataset, so it has to run before them. The sheet cells
 * come from the staging rows instead, and so depend on PreencheEstagio as well.
 */
#include "rreo/anexo14/UnitRel14.h"

#include "platform/ArquivoTexto.h"
#include "platform/Dialogo.h"
#include "rreo/anexo14/uRREO_ANX14_REC_DES.h"
#include "anexos/ConstantesJanelas.h"
#include "rreo/anexo14/LeiautesAnexo14.h"
#include "shell/BaseDados.h"
#include "shell/Rotinas.h"

#include <QLabel>
#include <QVBoxLayout>

namespace q582 {

namespace {

const ConstantesJanela &constantes() { return ConstantesDe(u"TForm14"); }

DescricaoAnexo descricaoAnexo14()
{
    DescricaoAnexo d = DescricaoDe(constantes());
    d.rotulosEntidade = {QStringLiteral("cli1")};
    d.rotulosPeriodo = {QStringLiteral("PERI")};
    return d;
}

}  // namespace

Anexo14::Anexo14(Tdm &dm) : ProtocoloAnexo(dm, descricaoAnexo14())
{
    // The single choice keeps its digit first, because CalculaPeriodo reads the bimester from the
    // leftmost character: this text gives 1.
    combomesItens = {QStringLiteral("1 - Janeiro - Dezembro")};
}

PeriodoAnexo Anexo14::CalculaPeriodo(int ano) const
{
    // Sets the bimester and the dates alone. DIVISOR and palavras, which ExecutaConstrutores and
    // TextoPeriodoRelatorio read, are left for the caller to fill in.
    PeriodoAnexo p;
    p.bimestre = combomesTexto().left(1).toInt();
    p.inicio = QDate(ano, 1, 1);
    p.fim = QDate(ano, 12, DiasNoMes(12, ano));
    return p;
}

QString Anexo14::TextoPeriodoRelatorio(const PeriodoAnexo &periodo) const
{
    return anoRelatorio() + QStringLiteral(" - ") + periodo.palavras;
}

void Anexo14::ExecutaConstrutores(const PeriodoAnexo &periodo)
{
    // Cleared first so that no option of an earlier run reaches the builder or parametros().
    m_parametros = {};
    m_parametros.DATAI = periodo.inicio;
    m_parametros.DATAF = periodo.fim;
    m_parametros.DIVISOR = periodo.DIVISOR;
    progresso->setPosicao(0);
    TRREO_ANX14_REC_DES::GeraQuadro(cdsAnx14, *progresso, m_parametros, dm());
    // The accounts whose resource the application's budget cannot isolate, once a run.
    const QString aviso =
        TRREO_ANX14_REC_DES::AvisoRecursosFora(TRREO_ANX14_REC_DES::RecursosForaDaAplicacao(dm().Conexao));
    // Shown once the dataset is built, so the notice informs without stopping the run.
    if (!aviso.isEmpty()) MensagemDlg(aviso, TipoDialogo::Aviso, BotaoOk);
}

void Anexo14::TrabalhoEspecifico(const PeriodoAnexo &) { relatorio.formatoValor = FormatoValor(); }

void Anexo14::PreencheEstagio(ClientDataSet &estagio)
{
    ClientDataSet cds;  // leaves the window's cursor alone
    cds.CloneCursor(cdsAnx14, true);
    const std::pair<const char *, const char *> copia[] = {{"B", "PREV_ATUAL"}, {"C", "ACUMULADA"}, {"E", "SALDO"}};
    for (cds.First(); !cds.Eof(); cds.Next()) {
        estagio.Append();
        estagio.FieldByName(QStringLiteral("LINHA")).SetAsInteger(cds.FieldByName(QStringLiteral("LINHAMA")).AsInteger());
        for (const auto &[letra, campo] : copia)
            estagio.FieldByName(QString::fromLatin1(letra))
                .SetAsCurrency(cds.FieldByName(QString::fromLatin1(campo)).AsCurrency());
        estagio.Post();
    }
}

QList<CelulaPlanilha> Anexo14::CelulasPlanilha() { return CelulasDoMapa(MapaPlanilhaAnexo14(), {&cdsXML}); }

void Anexo14::RegistrosTexto(ArquivoTexto &texto, const PeriodoAnexo &periodo)
{
    EscreveRegistros(LeiauteTextoAnexo14(), texto, {&cdsAnx14}, periodo.inicio, periodo.fim);
}

void Anexo14::ArquivoDadosMS(const PeriodoAnexo &) { SalvaArquivoDados(cdsAnx14, QString::fromLatin1(ArquivoMS)); }

// ---- The window ----------------------------------------------------------------------------

TForm14::TForm14(Tdm &dm, QWidget *pai)
    : JanelaAnexo(dm, m_anexo, QStringLiteral("Anexo XIV"), TopicoAjuda(constantes(), false), constantes().rotulosRG,
                  pai),
      m_anexo(dm)
{
    setObjectName(constantes().formulario);
    auto *titulo = new QLabel(QStringLiteral("Rec. Alienação de Ativos e Aplic. Recur."), this);
    titulo->setObjectName(QStringLiteral("PnTitulo"));
    areaPropria()->insertWidget(0, titulo);
    // Replaces the silent default that progresso points to, so a run started from the dialog moves
    // a visible bar.
    m_anexo.progresso = &acrescentaProgresso(QStringLiteral("progresso"));
    FormCreate();
}

TForm14::~TForm14() = default;

}  // namespace q582
