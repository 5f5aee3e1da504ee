/*
 * Manages the saved layouts of one report: lists them, previews the selected one and lets the user
 * add, edit, rename, copy, delete, import, export or choose the default. Row i of the list stands
 * for m_modelos[i], and Preenche rebuilds both from the database. A change to the table runs
 * through grava, then Preenche, and where a layout is to stay selected it is found again by its
 * code, which reloads the preview. Selecting a layout loads it into Relatorio, the caller's own
 * report object, while Rel_Original is only the source for new layouts.
 */
#include "shell/URelatorio.h"

#include "platform/Dialogo.h"
#include "platform/GravacaoAtomica.h"
#include "platform/report/LayoutStream.h"
#include "platform/report/Paginator.h"
#include "platform/report/ReportDesignerWindow.h"
#include "platform/report/ReportModel.h"
#include "platform/report/ReportPreview.h"
#include "shell/BaseDados.h"
#include "shell/TratadorErros.h"

#include <QFile>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QInputDialog>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QStatusBar>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace q582 {
namespace {

const QString TituloNome = QStringLiteral("Gerador de Relatórios");

}  // namespace

// Widgets come first, then the connections, the dialog hooks and at last Preenche, which needs the
// list, the preview controls and m_tabela. Formulario is kept in upper case, while m_tabela
// receives the name as it was passed.
TFRelatorio::TFRelatorio(Tdm &dm, const QString &formulario, report::Report &relatorio, report::Report &original,
                         QWidget *dono)
    : QDialog(dono), Formulario(formulario.toUpper()), Relatorio(relatorio), Rel_Original(original),
      m_tabela(dm.Conexao, formulario, relatorio.name)
{
    setObjectName(QStringLiteral("FRelatorio"));
    setWindowTitle(QStringLiteral("GERENCIADOR DE RELATÓRIOS"));
    resize(1000, 650);

    auto *raiz = new QVBoxLayout(this);
    auto *meio = new QHBoxLayout;
    ListView1 = new QTreeWidget(this);
    ListView1->setHeaderLabels({QStringLiteral("Nome do Relatório"), QStringLiteral("Data/Hora"), QStringLiteral("Padrão")});
    ListView1->setRootIsDecorated(false);
    ListView1->header()->setSectionResizeMode(0, QHeaderView::Stretch);
    meio->addWidget(ListView1, 1);

    auto *direita = new QVBoxLayout;
    auto *zoom = new QHBoxLayout;
    BtnZoomMais = new QToolButton(this);
    BtnZoomMais->setText(QStringLiteral("+"));
    BtnZoomMenos = new QToolButton(this);
    BtnZoomMenos->setText(QStringLiteral("-"));
    btncancelar = new QPushButton(QStringLiteral("Cancelar"), this);
    btncancelar->setObjectName(QStringLiteral("btncancelar"));
    zoom->addWidget(BtnZoomMenos);
    zoom->addWidget(BtnZoomMais);
    zoom->addStretch();
    zoom->addWidget(btncancelar);
    direita->addLayout(zoom);
    m_areaPreview = new QVBoxLayout;
    SemVisualizacao = new QLabel(this);
    SemVisualizacao->setObjectName(QStringLiteral("SemVisualizacao"));
    SemVisualizacao->setAlignment(Qt::AlignCenter);
    SemVisualizacao->setWordWrap(true);
    m_areaPreview->addWidget(SemVisualizacao);
    direita->addLayout(m_areaPreview, 1);
    meio->addLayout(direita, 2);
    raiz->addLayout(meio, 1);

    auto *botoes = new QHBoxLayout;
    BtnIncluir = new QPushButton(QStringLiteral("Incluir"), this);
    BtnAlterar = new QPushButton(QStringLiteral("Alterar"), this);
    BtnExcluir = new QPushButton(QStringLiteral("Excluir"), this);
    BtnOpcoes = new QToolButton(this);
    BtnOpcoes->setText(QStringLiteral("Opções"));
    BtnOpcoes->setPopupMode(QToolButton::InstantPopup);
    MenuOpcoes = new QMenu(BtnOpcoes);
    MenuOpcoes->addAction(QStringLiteral("Renomear"), this, &TFRelatorio::Renomear);
    MenuOpcoes->addAction(QStringLiteral("Copiar"), this, &TFRelatorio::Copiar);
    MenuOpcoes->addAction(QStringLiteral("Salvar em Arquivo"), this, &TFRelatorio::SalvarEmArquivo);
    MenuOpcoes->addAction(QStringLiteral("Carregar de Arquivo"), this, &TFRelatorio::CarregarDeArquivo);
    BtnOpcoes->setMenu(MenuOpcoes);
    BtnPadrao = new QPushButton(QStringLiteral("Padrão"), this);
    BtnOriginal = new QPushButton(QStringLiteral("Original"), this);
    BtnOk = new QPushButton(QStringLiteral("Ok"), this);
    BtnSair = new QPushButton(QStringLiteral("Sair"), this);
    for (QWidget *w : std::initializer_list<QWidget *>{BtnIncluir, BtnAlterar, BtnExcluir, BtnOpcoes, BtnPadrao,
                                                       BtnOriginal, BtnOk, BtnSair})
        botoes->addWidget(w);
    raiz->addLayout(botoes);
    StatusBar1 = new QStatusBar(this);
    raiz->addWidget(StatusBar1);

    connect(BtnIncluir, &QPushButton::clicked, this, &TFRelatorio::Incluir);
    connect(BtnAlterar, &QPushButton::clicked, this, &TFRelatorio::Alterar);
    connect(BtnExcluir, &QPushButton::clicked, this, &TFRelatorio::Excluir);
    connect(BtnPadrao, &QPushButton::clicked, this, &TFRelatorio::Padrao);
    connect(BtnOriginal, &QPushButton::clicked, this, &TFRelatorio::Original);
    connect(BtnOk, &QPushButton::clicked, this, &TFRelatorio::Ok);
    connect(BtnSair, &QPushButton::clicked, this, &QDialog::accept);
    connect(BtnZoomMais, &QToolButton::clicked, this, [this] { Zoom(5); });
    connect(BtnZoomMenos, &QToolButton::clicked, this, [this] { Zoom(-5); });
    connect(btncancelar, &QPushButton::clicked, this, [this] {
        limpaPreview();
        StatusBar1->showMessage(QStringLiteral("Visualização Cancelada"));
    });
    connect(ListView1, &QTreeWidget::currentItemChanged, this,
            [this](QTreeWidgetItem *item) { Seleciona(item ? ListView1->indexOfTopLevelItem(item) : -1); });
    connect(ListView1, &QTreeWidget::itemDoubleClicked, this, [this] { Alterar(); });

    // The methods ask for names, files and the editor only through these members, so replacing one
    // changes that interaction everywhere. Here nullopt means cancelled, as opposed to an empty
    // name, which nomeValido asks for again.
    pedeNome = [this](const QString &pergunta, const QString &inicial) -> std::optional<QString> {
        bool ok = false;
        const QString nome = QInputDialog::getText(this, TituloNome, pergunta, QLineEdit::Normal, inicial, &ok);
        if (!ok) return std::nullopt;
        return nome;
    };
    escolheArquivoSalvar = [this](const QString &filtro, const QString &sugerido) {
        return QFileDialog::getSaveFileName(this, QString(), sugerido, filtro);
    };
    escolheArquivoAbrir = [this](const QString &filtro) { return QFileDialog::getOpenFileName(this, QString(), {}, filtro); };
    abreEditor = [](report::ReportDesignerWindow &desenho) {
        desenho.setWindowState(Qt::WindowMaximized);
        desenho.exec();
    };
    report::setPrintUser(dm.Estado().NOME_USUARIO);
    Preenche();
}

TFRelatorio::~TFRelatorio() = default;

void TFRelatorio::Preenche()
{
    try {
        m_modelos = m_tabela.Lista();
    } catch (...) {
        // A failed read leaves both the vector and the list empty, so no row points at an old
        // entry.
        m_modelos.clear();
        TratadorErros::atual().AppException(std::current_exception());
    }
    // With signals blocked, clearing and refilling the list does not run Seleciona, so no layout
    // is loaded and the preview in place stays. Callers that need it changed call selecionaCodigo
    // or limpaPreview afterwards.
    const QSignalBlocker bloqueio(ListView1);
    ListView1->clear();
    for (const ModeloRelatorio &m : m_modelos) {
        auto *item = new QTreeWidgetItem(ListView1);
        item->setText(0, m.suportado ? m.nome : m.nome + QStringLiteral(" (formato não suportado)"));
        item->setText(1, m.modificado.toString(QStringLiteral("dd/MM/yyyy hh:mm")));
        item->setText(2, m.padrao ? QStringLiteral("S") : QStringLiteral("N"));
    }
    // Starting with no current item makes a later setCurrentItem count as a change, even for the
    // row that was selected before, and so reloads its layout.
    ListView1->setCurrentItem(nullptr);
    mostraControlesPreview();
}

int TFRelatorio::Selecionado() const
{
    QTreeWidgetItem *item = ListView1->currentItem();
    return item ? ListView1->indexOfTopLevelItem(item) : -1;
}

// The pointer goes into m_modelos and dies with the next Preenche, which is why callers copy the
// code before refreshing the list. It is null when nothing is selected.
const ModeloRelatorio *TFRelatorio::atual() const
{
    const int i = Selecionado();
    return i >= 0 && i < int(m_modelos.size()) ? &m_modelos[size_t(i)] : nullptr;
}

void TFRelatorio::selecionaCodigo(int codigo)
{
    // Row numbers may shift between reads, so the layout is found by its code. A code that is no
    // longer listed leaves the selection as it is.
    for (size_t i = 0; i < m_modelos.size(); ++i)
        if (m_modelos[i].codigo == codigo) ListView1->setCurrentItem(ListView1->topLevelItem(int(i)));
}

void TFRelatorio::Seleciona(int indice)
{
    // Called from code with another row, this first moves the list; the resulting signal calls it
    // again with the row now current, and that second call does the loading, so the layout is
    // loaded once. With -1, topLevelItem gives null and the selection is removed.
    if (ListView1->currentItem() != ListView1->topLevelItem(indice)) {
        ListView1->setCurrentItem(ListView1->topLevelItem(indice));
        return;  // the list's signal comes back here
    }
    const ModeloRelatorio *m = atual();
    if (!m) return limpaPreview();
    if (!m->suportado) {
        limpaPreview();
        StatusBar1->showMessage(QStringLiteral("Este layout não está num formato que este módulo reconheça."));
        return;
    }
    try {
        QString motivo;
        // Loading overwrites Relatorio itself, which is what mostraPreview then renders. If the
        // layout is refused, the reason goes to the status bar and the old preview is removed, so
        // that it is not taken for the selected layout.
        if (!report::loadLayout(Relatorio, m_tabela.Layout(m->codigo), &motivo)) {
            StatusBar1->showMessage(motivo);
            return limpaPreview();
        }
        mostraPreview();
    } catch (...) {
        TratadorErros::atual().AppException(std::current_exception());
    }
}

void TFRelatorio::limpaPreview()
{
    // Deleting the widget also takes it out of m_areaPreview; deleting null does nothing, so this
    // may run with no preview.
    delete m_preview;
    m_preview = nullptr;
    mostraControlesPreview();
}

void TFRelatorio::mostraControlesPreview()
{
    // The zoom buttons and "Cancelar" show only beside a preview, and the label takes its place
    // otherwise; the label's text depends on whether the list holds a layout.
    const bool ha = m_preview != nullptr;
    for (QWidget *w : std::initializer_list<QWidget *>{BtnZoomMenos, BtnZoomMais, btncancelar}) w->setVisible(ha);
    SemVisualizacao->setVisible(!ha);
    SemVisualizacao->setText(m_modelos.empty()
                                 ? QStringLiteral("Nenhum layout salvo para este relatório: ele é impresso com o layout "
                                                  "original.\nClique em \"Incluir\" para criar um layout a partir do "
                                                  "original, ou em \"Opções\" >> \"Carregar de Arquivo\".")
                                 : QStringLiteral("Selecione um layout na lista para visualizá-lo."));
}

void TFRelatorio::mostraPreview()
{
    limpaPreview();
    m_preview = new report::ReportPreview(report::layoutReport(Relatorio), this);
    // The preview opens as a window of its own elsewhere; here it sits beside the list.
    m_preview->setWindowFlags(Qt::Widget);
    m_areaPreview->addWidget(m_preview);
    m_preview->setZoom(100);
    mostraControlesPreview();
    StatusBar1->showMessage(QStringLiteral("%1 página(s)").arg(m_preview->pageCount()));
}

void TFRelatorio::Zoom(int passo)
{
    // The step is added to the current zoom: from 100, one press of "+" asks for 105 and one of
    // "-" for 95.
    if (m_preview) m_preview->setZoom(m_preview->zoom() + passo);
}

// Runs a database action, reads included, and hands any exception to the application's handler,
// returning false. Values that the lambda fills in are valid only when this returns true.
bool TFRelatorio::grava(const std::function<void()> &mudanca)
{
    try {
        mudanca();
        return true;
    } catch (...) {
        TratadorErros::atual().AppException(std::current_exception());
        return false;
    }
}

// True means refused, and the user has been told; callers then return. With nothing selected it
// gives false, as the callers have tested that themselves first.
bool TFRelatorio::recusaProtegido(const QString &mensagem) const
{
    const ModeloRelatorio *m = atual();
    if (!m || !m->protegido) return false;
    MensagemDlg(mensagem, TipoDialogo::Informacao, BotaoOk);
    return true;
}

std::optional<QString> TFRelatorio::nomeValido(const QString &pergunta, const QString &inicial, bool avisaCancelar)
{
    // Asks again after each blank answer, so the loop ends with a usable name or a cancel: "
    // Mensal " comes back as "Mensal". Only the cancel notice depends on avisaCancelar, which
    // Renomear turns off.
    for (;;) {
        const std::optional<QString> nome = pedeNome(pergunta, inicial);
        if (!nome) {
            if (avisaCancelar)
                MensagemDlg(QStringLiteral("Você clicou em \"Cancelar\". O Relatório não foi Salvo"), TipoDialogo::Aviso,
                            BotaoOk, QStringLiteral("Atenção"));
            return std::nullopt;
        }
        if (!nome->trimmed().isEmpty()) return nome->trimmed();
        MensagemDlg(QStringLiteral("Nome de Relatório Inválido"), TipoDialogo::Aviso, BotaoOk,
                    QStringLiteral("Validação"));
    }
}

void TFRelatorio::Incluir()
{
    btncancelar->setEnabled(false);
    const std::optional<QString> nome = nomeValido(QStringLiteral("Nome do Relatório"), {}, true);
    if (!nome) return;
    // Taken from Rel_Original because Relatorio may by now hold whichever layout was last
    // previewed.
    const QByteArray layout = report::saveLayout(Rel_Original);
    int codigo = 0;
    if (!grava([&] { codigo = m_tabela.Inclui(*nome, layout); })) return;
    Preenche();
    selecionaCodigo(codigo);
}

void TFRelatorio::Alterar()
{
    const ModeloRelatorio *m = atual();
    if (!m) return;
    if (recusaProtegido(QStringLiteral("Esse Relatório não Pode Sofrer Alteração\r\nSe Desejar Altera-lo Clique em "
                                       "\"Opções\" >> \"Copiar\" e Salve com outro nome!")))
        return;
    const int codigo = m->codigo;
    const QString nome = m->nome;
    QByteArray lido;
    // The row is read afresh instead of reusing the previewed layout, so the editor starts from
    // what is stored now. The bytes also serve as the base for comparing at save time.
    if (!grava([&] { lido = m_tabela.Layout(codigo); })) return;
    // This text is used when suportado is false, since loadLayout is then not called and sets no
    // reason.
    QString motivo = QStringLiteral("O layout não está num formato que este módulo reconheça.");
    if (!m->suportado || !report::loadLayout(Relatorio, lido, &motivo)) {
        // The stored row stays as it is; the report can go back to its designed layout.
        if (MensagemDlg(QStringLiteral("O layout do relatório \"%1\" não pôde ser aberto no editor: %2\nDeseja voltar o "
                                       "Layout Original?")
                            .arg(nome, motivo),
                        TipoDialogo::Confirmacao, BotaoSim | BotaoNao, QStringLiteral("Atenção")) == BotaoSim)
            restauraOriginal();
        return;
    }
    report::ReportDesignerWindow desenho(Relatorio, this);
    desenho.gravaLayout = [&](const QByteArray &layout) {
        bool deOutro = false;
        // The last argument tells GravaLayout what the row held when last read or written here;
        // deOutro reports that it differed, and the new layout has been written all the same.
        if (!grava([&] { deOutro = m_tabela.GravaLayout(codigo, layout, lido); })) return false;
        // After a save the base moves on to the saved layout. Otherwise a second save in the same
        // editing session would compare the row with the old one and take the user's own first
        // save for someone else's.
        lido = layout;
        if (deOutro)
            MensagemDlg(QStringLiteral("O relatório \"%1\" foi alterado por outro usuário enquanto estava aberto "
                                       "aqui.\nAs alterações feitas aqui foram gravadas no lugar das dele.")
                            .arg(nome),
                        TipoDialogo::Aviso, BotaoOk, QStringLiteral("Atenção"));
        return true;
    };
    abreEditor(desenho);
    // The report and the list show what the row now holds.
    Preenche();
    // Reselecting reloads Relatorio from the row, so edits that were not saved in the editor are
    // dropped from the report object too.
    selecionaCodigo(codigo);
}

void TFRelatorio::Excluir()
{
    const ModeloRelatorio *m = atual();
    if (!m) return;
    if (recusaProtegido(QStringLiteral("Esse Relatório não Pode ser Excluído\r\nSe Desejar Altera-lo Clique em "
                                       "\"Opções\" >> \"Copiar\"")))
        return;
    if (MensagemDlg(QStringLiteral("Confirma Exclusão do Relatório Selecionado?"), TipoDialogo::Confirmacao,
                    BotaoSim | BotaoNao, QStringLiteral("Excluir Relatório")) != BotaoSim)
        return;
    const int codigo = m->codigo;
    if (!grava([&] { m_tabela.Exclui(codigo); })) {
        MensagemDlg(QStringLiteral("Falha ao Tentar Excluir Relatório"), TipoDialogo::Erro, BotaoOk,
                    QStringLiteral("Falha Excluir"));
        return;
    }
    Preenche();
    // Preenche ran with signals blocked, so the deleted layout's preview is still up and has to be
    // removed here.
    limpaPreview();
}

void TFRelatorio::Renomear()
{
    const ModeloRelatorio *m = atual();
    if (!m) return;
    if (recusaProtegido(QStringLiteral("Esse Relatório não Pode Sofre Alteração\r\nSe Desejar Altera-lo Clique em "
                                       "\"Opções\" >> \"Copiar\"")))
        return;
    const int codigo = m->codigo;
    const std::optional<QString> nome = nomeValido(QStringLiteral("Novo nome do Relatório"), m->nome, false);
    if (!nome || !grava([&] { m_tabela.Renomeia(codigo, *nome); })) return;
    Preenche();
    selecionaCodigo(codigo);
}

void TFRelatorio::Copiar()
{
    const ModeloRelatorio *m = atual();
    if (!m) return;
    const int origem = m->codigo;
    const std::optional<QString> nome = nomeValido(QStringLiteral("Nome do Relatório"), {}, true);
    if (!nome) return;
    int codigo = 0;
    // The source layout is read inside the same grava, so a failure in the read or in the insert
    // stops before the list is rebuilt. Protected layouts are accepted here: copying is what their
    // refusal messages suggest.
    if (!grava([&] { codigo = m_tabela.Inclui(*nome, m_tabela.Layout(origem)); })) return;
    Preenche();
    selecionaCodigo(codigo);
}

void TFRelatorio::SalvarEmArquivo()
{
    const ModeloRelatorio *m = atual();
    if (!m) {
        MensagemDlg(QStringLiteral("Selecione um Relatório"), TipoDialogo::Aviso, BotaoOk, QStringLiteral("Validação"));
        return;
    }
    const QString arquivo =
        escolheArquivoSalvar(QStringLiteral("Kestrano Relatorio (*.RTM)"), ModelosRelatorio::NomeArquivo(m->nome));
    if (arquivo.isEmpty()) return;
    QByteArray layout;
    if (!grava([&] { layout = m_tabela.Layout(m->codigo); })) return;
    const QString erro = GravaArquivoAtomico(arquivo, layout);
    if (!erro.isEmpty())
        MensagemDlg(QStringLiteral("Não foi possível gravar o arquivo %1: %2").arg(arquivo, erro), TipoDialogo::Erro,
                    BotaoOk);
}

void TFRelatorio::CarregarDeArquivo()
{
    const QString arquivo = escolheArquivoAbrir(QStringLiteral("Kestrano Relatórios (RTM,EMP) (*.RTM *.EMP);;Todos (*.*) (*.*)"));
    if (arquivo.isEmpty()) return;
    const std::optional<QString> nome = nomeValido(QStringLiteral("Nome do Relatório"), {}, true);
    if (!nome) return;
    QFile f(arquivo);
    if (!f.open(QIODevice::ReadOnly)) {
        MensagemDlg(QStringLiteral("Não foi possível ler o arquivo %1: %2").arg(arquivo, f.errorString()),
                    TipoDialogo::Erro, BotaoOk);
        return;
    }
    const QByteArray layout = f.readAll();
    QString motivo;
    // Loading serves as the test of the file: what Relatorio cannot take is not stored. The bytes
    // go to the table as read, not saved again from Relatorio.
    if (!report::loadLayout(Relatorio, layout, &motivo)) {
        MensagemDlg(QStringLiteral("O arquivo %1 não foi importado: %2").arg(arquivo, motivo), TipoDialogo::Aviso,
                    BotaoOk, QStringLiteral("Atenção"));
        return;
    }
    int codigo = 0;
    if (!grava([&] { codigo = m_tabela.Inclui(*nome, layout); })) return;
    Preenche();
    selecionaCodigo(codigo);
}

void TFRelatorio::Padrao()
{
    if (m_modelos.empty()) return;
    const ModeloRelatorio *m = atual();
    // With no layout selected, nullopt goes to DefinePadrao, the same call that restauraOriginal
    // makes to return to the original layout.
    const std::optional<int> codigo = m ? std::optional<int>(m->codigo) : std::nullopt;
    if (!grava([&] { m_tabela.DefinePadrao(codigo); })) return;
    btncancelar->setEnabled(true);
    Preenche();
    if (codigo) selecionaCodigo(*codigo);
}

void TFRelatorio::Original()
{
    if (m_modelos.empty()) return;
    if (MensagemDlg(QStringLiteral("Tem certeza que deseja voltar o Layout Original ?"), TipoDialogo::Confirmacao,
                    BotaoSim | BotaoNao, QStringLiteral("Atenção")) != BotaoSim)
        return;
    restauraOriginal();
}

// Nothing is asked here, since Original and Alterar have each had a yes before calling it. Passing
// nullopt to DefinePadrao leaves no saved layout as the default.
void TFRelatorio::restauraOriginal()
{
    if (!grava([&] { m_tabela.DefinePadrao(std::nullopt); })) return;
    btncancelar->setEnabled(true);
    Preenche();
    MensagemDlg(QStringLiteral("Layout Padrão Restaurado Com Sucesso! será Necessário Fechar a Tela Anterior..."),
                TipoDialogo::Informacao, BotaoOk);
}

// Only reports; it does not close the window, which is left to "Sair".
void TFRelatorio::Ok()
{
    // Every change was committed as it was made: nothing is pending here.
    MensagemDlg(QStringLiteral("Informações salvas com sucesso!"), TipoDialogo::Informacao, BotaoOk);
    btncancelar->setEnabled(true);
}

}  // namespace q582
