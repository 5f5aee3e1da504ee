/*
 * Computes unpaid commitments by power and organ and runs the window that prints them. A run can
 * be refused before anything is computed; otherwise it fills one row set, CdsTemp, which then
 * feeds the saved files, the spreadsheet cells and the text records. The period kept in m_periodo
 * during the computation also supplies the year for the cells, so they must be built after it. The
 * window holds the annex object and lends it a progress gauge.
 */
#include "rreo/anexo09/UnitRel09.h"

#include "platform/ArquivoTexto.h"
#include "platform/Dialogo.h"
#include "platform/ErroAplicacao.h"
#include "anexos/ConstantesJanelas.h"
#include "rreo/anexo09/LeiautesAnexo9.h"
#include "shell/BaseDados.h"
#include "shell/RegistroJanelas.h"

#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <memory>

namespace q582 {

namespace {

const ConstantesJanela &constantes() { return ConstantesDe(u"TForm09"); }

}  // namespace

Anexo09::Anexo09(Tdm &dm) : ProtocoloAnexo(dm, DescricaoDe(constantes())) {}

PeriodoAnexo Anexo09::CalculaPeriodo(int ano) const
{
    // The bimester is the first character of the combo's text; an empty or non-numeric one gives
    // 0.
    const PeriodoAnexo09 p = PeriodoAnexo09::Do(ano, combomesTexto().left(1).toInt());
    PeriodoAnexo r;
    r.bimestre = p.bimestre;
    r.inicio = p.inicio;
    r.fim = p.fim;
    return r;
}

void Anexo09::OpcoesConstrutores()
{
    if (const std::optional<QString> recusa = RestosPoderOrgao::Recusa(dm())) {
        MensagemDlg(*recusa, TipoDialogo::Aviso, BotaoOk, QStringLiteral("Atenção"));
        throw AbortoSilencioso();
    }
}

void Anexo09::ExecutaConstrutores(const PeriodoAnexo &periodo)
{
    // The year comes from the period's end because its start lies in the previous year: a run for
    // 2023 starts on 31 December 2022.
    m_periodo = PeriodoAnexo09::Do(periodo.fim.year(), periodo.bimestre);
    progresso->setPosicao(0);
    // This fills CdsTemp, so it must precede GravaArquivos, which takes its rows from there.
    RestosPoderOrgao::RESTOS_NRP_RP(CdsTemp, *progresso, m_periodo, grunidIndice, dm());
    RestosPoderOrgao::GravaArquivos(CdsTemp, dm().Estado());
    for (const char *rotulo : {"ppLabel6", "ppLabel16"})
        relatorio.Relatorio.setCaption(QString::fromLatin1(rotulo), m_periodo.RotuloInscritos());
}

void Anexo09::TrabalhoEspecifico(const PeriodoAnexo &) { relatorio.formatoValor = FormatoValor(); }

QList<CelulaPlanilha> Anexo09::CelulasPlanilha()
{
    // With m_periodo.ano at 2023, the three heading cells read "2022".
    const ValorCelula anterior = ValorCelula::texto(QString::number(m_periodo.ano - 1));
    QList<CelulaPlanilha> celulas;
    for (const char *c : {"C15", "G15", "H15"}) celulas.append({QString::fromLatin1(c), anterior});
    return celulas + CelulasDoMapa(MapaPlanilhaAnexo9(), {&CdsTemp});
}

void Anexo09::RegistrosTexto(ArquivoTexto &texto, const PeriodoAnexo &periodo)
{
    EscreveRegistros(LeiauteTextoAnexo9(), texto, {&CdsTemp}, periodo.inicio, periodo.fim);
}

QStringList Anexo09::ArmazensSigap() const { return {QString::fromLatin1(RestosPoderOrgao::ArquivoSigap)}; }

// ---- The window ----------------------------------------------------------------------------

TForm09::TForm09(Tdm &dm, QWidget *pai)
    : JanelaAnexo(dm, m_anexo, QStringLiteral("Anexo IX"), TopicoAjuda(constantes(), false), constantes().rotulosRG, pai),
      m_anexo(dm)
{
    setObjectName(constantes().formulario);
    auto *titulo = new QLabel(QStringLiteral("Restos a Pagar por Poder e Órgâo"), this);
    titulo->setObjectName(QStringLiteral("PnTitulo"));
    areaPropria()->insertWidget(0, titulo);
    BitBtn1 = new QPushButton(QStringLiteral("Restos"), this);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    areaPropria()->addWidget(BitBtn1);
    connect(BitBtn1, &QPushButton::clicked, this, &TForm09::BitBtn1Click);
    // Drops any slot of this window already tied to the button, so that one click cannot start two
    // runs.
    disconnect(BtnImprimir, &QPushButton::clicked, this, nullptr);
    connect(BtnImprimir, &QPushButton::clicked, this, &TForm09::BtnImprimirClick);
    m_anexo.progresso = &acrescentaProgresso(QStringLiteral("progresso"));
    FormCreate();
}

TForm09::~TForm09() = default;

void TForm09::BtnImprimirClick()
{
    // The gauge repaints while the rows are computed: nothing may start the run again
    // or close the window under it.
    const QList<QPushButton *> botoes{BtnImprimir, BitBtn1, btncancel};
    for (QPushButton *b : botoes) b->setEnabled(false);
    // The destructor enables the buttons again even when the run leaves by an exception.
    struct Reabilita {
        const QList<QPushButton *> &botoes;
        ~Reabilita()
        {
            for (QPushButton *b : botoes) b->setEnabled(true);
        }
    } reabilita{botoes};
    JanelaAnexo::BtnImprimirClick();
}

void TForm09::BitBtn1Click()
{
    std::unique_ptr<QWidget> janela(RegistroJanelas::cria(QStringLiteral("frmrestosManu"), this));
    auto *dialogo = qobject_cast<QDialog *>(janela.get());
    // The cast gives null both when no window was created and when it is not a dialog, so one test
    // covers both.
    if (!dialogo) {
        MensagemDlg(QStringLiteral("Relatório ainda não disponível nesta versão do módulo."), TipoDialogo::Informacao,
                    BotaoOk);
        return;
    }
    dialogo->exec();
}

}  // namespace q582
