#include "shell/AjudaContexto.h"

#include "shell/RotinasJanela.h"

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

namespace q582 {

namespace {

// Windows without a help button of their own, and the two annex windows whose button
// names no page.
constexpr TopicoFormulario kTopicosAjudaContexto[] = {
    {"FrmPrincipalQ582", "::/VR384.htm"},
    {"FrmImprime", "::/RREO_IMPRIME.htm"},
    {"FrmImprimeGF", "::/RGF_IMPRIME.htm"},
    {"FrmDigita", "::/DIGITA_ANO_ANTERIOR.htm"},
    {"FrmparamRCL", "::/PARAM_RCL.htm"},
    {"Form17", "::/RREO_577_ANEXO_XVII.htm"},
    {"FGF_Anx07", "::/RGF_577_ANEXO_VII.htm"},
    {"FrmRestosVinc", "::/RESTOS_VINC.htm"},
    {"frmrestosManu", "::/RESTOS_MANU.htm"},
    {"Frmparamedu", "::/PARAMEDU.htm"},
    {"frmParamentros", "::/ASSINATURAS.htm"},
    {"FrmParamObrigacoes", "::/PARAM_OBRIGACOES.htm"},
    {"FRelatorio", "::/MODELOS_RELATORIO.htm"},
    {"FEditorLeiaute", "::/EDITOR_LEIAUTE.htm"},
    {"FrmLocalizadespesa", "::/PESQUISA_CLASSIFICACAO.htm"},
    {"FrmPesquisaVinculo", "::/PESQUISA_VINCULO.htm"},
    {"FrmPesquisaEmpresa", "::/PESQUISA_ENTIDADE.htm"},
    {"FrmPesquisaEmpresaRestos", "::/PESQUISA_ENTIDADE.htm"},
    {"FLocalizaEmpGrupo", "::/PESQUISA_ENTIDADE.htm"},
    {"Form1", "::/PAGINAS.htm"},
    {"FrmSigapRO", "::/SIGAP_RO.htm"},
    {"FrmImprime109P", "::/ANEXO_101.htm"},
    {"FrmLRFTransparenciaMS", "::/LRF_MS.htm"},
};

// The help buttons of the module's windows: the annex frame's and the main window's.
constexpr const char *kBotoesAjudaContexto[] = {"spHelp", "BitHelp"};

QAbstractButton *botaoAjudaDe(QWidget &janela)
{
    for (const char *nome : kBotoesAjudaContexto) {
        auto *botao = janela.findChild<QAbstractButton *>(QString::fromLatin1(nome));
        if (botao && botao->isEnabled()) return botao;
    }
    return nullptr;
}

}  // namespace

std::span<const TopicoFormulario> TopicosFormularios() { return kTopicosAjudaContexto; }

QString TopicoDoFormulario(QStringView formulario)
{
    for (const TopicoFormulario &t : kTopicosAjudaContexto)
        if (formulario.compare(QLatin1StringView(t.formulario), Qt::CaseInsensitive) == 0)
            return QString::fromLatin1(t.topico);
    return {};
}

void AjudaDoContexto(QWidget *foco)
{
    // From the control outwards, through the windows that opened one another.
    for (QWidget *w = foco; w; w = w->parentWidget()) {
        if (w->objectName() == QLatin1StringView("JanelaAjuda")) return;  // F1 inside the help itself
        const QString topico = TopicoDoFormulario(w->objectName());
        if (!topico.isEmpty()) {
            ChamaAjuda(topico);
            return;
        }
        if (QAbstractButton *botao = botaoAjudaDe(*w)) {
            botao->click();
            return;
        }
    }
    ChamaAjuda(QString());
}

void FiltroTeclaAjuda::Instala()
{
    static FiltroTeclaAjuda *instalado = nullptr;
    if (instalado || !qApp) return;
    instalado = new FiltroTeclaAjuda(qApp);
    qApp->installEventFilter(instalado);
}

bool FiltroTeclaAjuda::eventFilter(QObject *objeto, QEvent *evento)
{
    // A key press goes from the focused control up to its window while nobody takes it;
    // only when it reaches the window untaken is F1 the help's.
    if (evento->type() != QEvent::KeyPress) return false;
    auto *tecla = static_cast<QKeyEvent *>(evento);
    if (tecla->key() != Qt::Key_F1 || tecla->modifiers() != Qt::NoModifier) return false;
    auto *janela = qobject_cast<QWidget *>(objeto);
    if (!janela || !janela->isWindow()) return false;
    QWidget *foco = QApplication::focusWidget();
    AjudaDoContexto(foco && foco->window() == janela ? foco : janela);
    return true;
}

}  // namespace q582
