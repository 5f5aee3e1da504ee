/*
 * Builds the main window in code and runs the module from start-up to close. The constructor
 * creates the widgets and menus, then asks for the suite's consent and connects the databases;
 * showing the window settles the year, the kind of entity and the state-specific entries. Those
 * results live in the data module's EstadoExecucao, held here by reference, so the handlers read
 * and change the same state as the data module. Most handlers only hand a form name to the MDI or
 * the modal opener, which creates the window through RegistroJanelas. The entity panel's check box
 * outlives the run in parSTN.ini, read at start-up and at each show and written whenever the panel
 * is dismissed.
 */
#include "shell/VR384.h"

#include "platform/Dialogo.h"
#include "platform/ErroAplicacao.h"
#include "platform/IniFile.h"
#include "platform/db/Query.h"
#include "platform/report/ReportPreview.h"
#include "shell/BaseDados.h"
#include "shell/Caminhos.h"
#include "shell/ContatoSuporte.h"
#include "shell/DMImg.h"
#include "shell/PaginasTransparencia.h"
#include "shell/RegistroJanelas.h"
#include "shell/RotinasJanela.h"
#include "shell/TratadorErros.h"
#include "shell/uKVQModulo.h"
#include "shell/uPesquisaEmpresa.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QDialog>
#include <QFileInfo>
#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QPushButton>
#include <QStatusBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <memory>

namespace q582 {

namespace {

// The design caption. It stays in the title bar when start-up stops early or the program file is
// not found, since FormCreate replaces it only at its very end.
const QString kCaptionProjeto = QStringLiteral("LEI COMPLEMENTAR 101");
// The one column can hold two kinds of value: the entity's TIPO or, when that is null or
// TABEMPRESA has no matching row, the client text CLNT1. FormShow therefore tests the result both
// as a type code and as a name.
const QString kSqlTipoEntidade = QStringLiteral(
    "SELECT COALESCE(TABEMPRESA.TIPO, CADCLI.CLNT1) AS TIPO FROM CADCLI LEFT JOIN TABEMPRESA ON "
    "TABEMPRESA.EMPRESA = CADCLI.EMPRESA");

// First column of the first row of `sql` (null when there is no row); the query is
// left closed.
QVariant primeiroValor(db::Query &q, const QString &sql, const QVariant &empresa = {})
{
    // Callers lend the data module's shared queries (qrAtualiza, QrAux), so a result set still
    // open from an earlier use is dropped before the new statement is set.
    q.close();
    q.setSql(sql);
    // Bound only when a value is given, so the same helper serves statements that have no :EMPRESA
    // parameter.
    if (empresa.isValid()) q.setParam(QStringLiteral("EMPRESA"), empresa);
    q.open();
    const QVariant v = q.eof() ? QVariant() : q.value(0);
    q.close();
    return v;
}

// `grupo` must already have a layout, because the button is added through grupo->layout();
// grupoBarra installs one. The group owns the button through Qt parenting, so the returned pointer
// is not to be deleted by the caller.
QToolButton *botaoGrupo(QWidget *grupo, const QString &nome, const QString &texto, TDMImg::Imagem imagem)
{
    auto *b = new QToolButton(grupo);
    b->setObjectName(nome);
    b->setText(texto);
    b->setIcon(TDMImg::Icone(imagem));
    b->setIconSize(QSize(32, 32));
    b->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    b->setAutoRaise(true);
    b->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    grupo->layout()->addWidget(b);
    return b;
}

// Needs a layout on `barra` in the same way. The QVBoxLayout built with `g` as parent becomes the
// group's layout, which is what botaoGrupo relies on afterwards.
QGroupBox *grupoBarra(QWidget *barra, const QString &nome, const QString &titulo)
{
    auto *g = new QGroupBox(titulo, barra);
    g->setObjectName(nome);
    auto *l = new QVBoxLayout(g);
    l->setContentsMargins(2, 2, 2, 2);
    l->setSpacing(2);
    barra->layout()->addWidget(g);
    return g;
}

}  // namespace

// `dm` must outlive the window, as both it and its state are kept as references. The order of the
// last three calls matters: FormCreate writes to the status panels and to rzChMess, which
// montaJanela creates, and FormShow later needs the menus from montaMenu.
TFrmPrincipalQ582::TFrmPrincipalQ582(Tdm &dm, Opcoes opcoes, QWidget *pai)
    : QMainWindow(pai), m_dm(dm), m_estado(dm.Estado()), m_opcoes(std::move(opcoes))
{
    setObjectName(QStringLiteral("FrmPrincipalQ582"));
    setWindowTitle(kCaptionProjeto);
    montaJanela();
    montaMenu();
    FormCreate();
}

TFrmPrincipalQ582::~TFrmPrincipalQ582() = default;

// Lays the window out as two columns: the fixed group bar on the left, and on the right the tool
// strip, the entity panel and the MDI area, one below the other. State-specific parts are created
// here for every run and only shown or hidden later, so handlers can use their pointers without a
// null test.
void TFrmPrincipalQ582::montaJanela()
{
    auto *centro = new QWidget(this);
    auto *horizontal = new QHBoxLayout(centro);
    horizontal->setContentsMargins(0, 0, 0, 0);
    horizontal->setSpacing(0);

    // Group bar.
    Barra = new QFrame(centro);
    Barra->setObjectName(QStringLiteral("Barra"));
    auto *barra = new QVBoxLayout(Barra);
    barra->setContentsMargins(3, 3, 3, 3);
    barra->setSpacing(6);
    // The #Barra selector matches the object name set above, so renaming the object would drop the
    // bar's background and border without any error. The pnlEmpresa style depends on its name in
    // the same way.
    Barra->setStyleSheet(QStringLiteral("#Barra { background: #dfe4ea; border-right: 1px solid #9aa5b1; }"
                                        "QGroupBox { font-weight: bold; }"));
    RzGroup1 = grupoBarra(Barra, QStringLiteral("RzGroup1"), QStringLiteral("LC 101"));
    BTN1 = botaoGrupo(RzGroup1, QStringLiteral("BTN1"), QStringLiteral("RREO 407"), TDMImg::Imagem::RREO);
    BTN2 = botaoGrupo(RzGroup1, QStringLiteral("BTN2"), QStringLiteral("RGF 407"), TDMImg::Imagem::RGF);
    BTN3 = botaoGrupo(RzGroup1, QStringLiteral("BTN3"), QStringLiteral("ANEXO 101"), TDMImg::Imagem::Anexo101);
    for (QToolButton *b : {BTN1, BTN2, BTN3}) b->setToolTip(QStringLiteral("Impressão dos Anexos"));
    RzGroup2 = grupoBarra(Barra, QStringLiteral("RzGroup2"), QStringLiteral("Internet"));
    BTN_NET = botaoGrupo(RzGroup2, QStringLiteral("BTN_NET"), QStringLiteral("Paginas"), TDMImg::Imagem::Paginas);
    GroupLRFMs = grupoBarra(Barra, QStringLiteral("GroupLRFMs"), QStringLiteral("LRF"));
    SpeedButton1 = botaoGrupo(GroupLRFMs, QStringLiteral("SpeedButton1"), QStringLiteral("TCE-MS"),
                              TDMImg::Imagem::Exportar);
    // Hidden until FormShow reads the state from the report header and finds MS.
    GroupLRFMs->hide();
    // The stretch takes the spare height, which keeps the exit button at the bottom of the bar.
    barra->addStretch(1);
    btnfechar = new QPushButton(TDMImg::Icone(TDMImg::Imagem::Sair), QStringLiteral("Sair"), Barra);
    btnfechar->setObjectName(QStringLiteral("btnfechar"));
    barra->addWidget(btnfechar);
    Barra->setFixedWidth(110);
    horizontal->addWidget(Barra);

    auto *direita = new QVBoxLayout;
    direita->setContentsMargins(0, 0, 0, 0);
    direita->setSpacing(0);
    // Stretch 1 gives this column all the width left beside the 110-pixel bar.
    horizontal->addLayout(direita, 1);

    // Tool strip: entity choice, help and the chosen legislative entity.
    auto *faixa = new QFrame(centro);
    faixa->setFrameShape(QFrame::StyledPanel);
    auto *lFaixa = new QHBoxLayout(faixa);
    lFaixa->setContentsMargins(4, 2, 4, 2);
    bitEntidade = new QToolButton(faixa);
    bitEntidade->setObjectName(QStringLiteral("bitEntidade"));
    bitEntidade->setIcon(TDMImg::Icone(TDMImg::Imagem::Entidade));
    bitEntidade->setToolTip(QStringLiteral("Selecionar Entidade Quando Câmara"));
    bitEntidade->setAutoRaise(true);
    BitHelp = new QToolButton(faixa);
    BitHelp->setObjectName(QStringLiteral("BitHelp"));
    BitHelp->setIcon(TDMImg::Icone(TDMImg::Imagem::Ajuda));
    BitHelp->setToolTip(QStringLiteral("Abrir Arquivo de Ajuda"));
    BitHelp->setAutoRaise(true);
    lblEntidade = new QLabel(faixa);
    lblEntidade->setObjectName(QStringLiteral("lblEntidade"));
    lblEntidade->setStyleSheet(QStringLiteral("font-weight: bold; color: #7a1f1f;"));
    lFaixa->addWidget(bitEntidade);
    lFaixa->addWidget(BitHelp);
    lFaixa->addSpacing(8);
    lFaixa->addWidget(lblEntidade, 1);
    direita->addWidget(faixa);

    // Legislative-entity panel.
    pnlEmpresa = new QFrame(centro);
    pnlEmpresa->setObjectName(QStringLiteral("pnlEmpresa"));
    pnlEmpresa->setFrameShape(QFrame::StyledPanel);
    pnlEmpresa->setStyleSheet(QStringLiteral("#pnlEmpresa { background: #fff7d6; }"));
    auto *lPainel = new QVBoxLayout(pnlEmpresa);
    // The text breaks its lines with carriage returns; they are turned into line feeds, the line
    // break the label shows.
    auto *texto = new QLabel(
        QStringLiteral("Caso exista movimentação para entidades do tipo Câmara onde foi usada a mesma base de dados "
                       "\rde outras entidades como Prefeitura, selecione a Entidade correspondente à Câmara para "
                       "\rEmitir os Relatórios da RGF de maneira distinta. Deseja Selecionar a Entidade Câmara?")
            .replace(u'\r', u'\n'),
        pnlEmpresa);
    lPainel->addWidget(texto);
    auto *lBotoes = new QHBoxLayout;
    BitEmpresa = new QPushButton(QStringLiteral("Selecionar"), pnlEmpresa);
    BitEmpresa->setObjectName(QStringLiteral("BitEmpresa"));
    BitCancelar = new QPushButton(QStringLiteral("Cancelar"), pnlEmpresa);
    BitCancelar->setObjectName(QStringLiteral("BitCancelar"));
    rzChMess = new QCheckBox(QStringLiteral("Não Exibir esta opção novamente"), pnlEmpresa);
    rzChMess->setObjectName(QStringLiteral("rzChMess"));
    lBotoes->addWidget(BitEmpresa);
    lBotoes->addWidget(BitCancelar);
    lBotoes->addSpacing(12);
    lBotoes->addWidget(rzChMess);
    lBotoes->addStretch(1);
    lPainel->addLayout(lBotoes);
    direita->addWidget(pnlEmpresa);

    mdiArea = new QMdiArea(centro);
    mdiArea->setObjectName(QStringLiteral("mdiArea"));
    mdiArea->setBackground(QColor(0x5d, 0x6d, 0x7e));
    direita->addWidget(mdiArea, 1);
    setCentralWidget(centro);

    statusBar()->setObjectName(QStringLiteral("StatusBar1"));
    // Minimum widths of the four panels, where 0 sets none. Panels 0 and 1 start at 70 and 160
    // pixels, panel 2 (the entity) has stretch 1 and takes the spare width, and panel 3 stays as
    // wide as its text.
    const int larguras[4] = {70, 160, 0, 0};
    for (int i = 0; i < 4; ++i) {
        m_paineis[i] = new QLabel(this);
        m_paineis[i]->setFrameShape(QFrame::StyledPanel);
        if (larguras[i]) m_paineis[i]->setMinimumWidth(larguras[i]);
        statusBar()->addWidget(m_paineis[i], i == 2 ? 1 : 0);
    }
    m_paineis[3]->setText(QStringLiteral("Kestrano Sistemas"));

    connect(BTN1, &QToolButton::clicked, this, &TFrmPrincipalQ582::BTN1Click);
    connect(BTN2, &QToolButton::clicked, this, &TFrmPrincipalQ582::BTN2Click);
    connect(BTN3, &QToolButton::clicked, this, &TFrmPrincipalQ582::BTN3Click);
    connect(BTN_NET, &QToolButton::clicked, this, &TFrmPrincipalQ582::BTN_NETClick);
    connect(SpeedButton1, &QToolButton::clicked, this, &TFrmPrincipalQ582::SpeedButton1Click);
    connect(BitEmpresa, &QPushButton::clicked, this, &TFrmPrincipalQ582::BitEmpresaClick);
    // The strip button and the panel's button share one handler, so the entity can still be chosen
    // after the panel has been hidden.
    connect(bitEntidade, &QToolButton::clicked, this, &TFrmPrincipalQ582::BitEmpresaClick);
    connect(BitCancelar, &QPushButton::clicked, this, &TFrmPrincipalQ582::BitCancelarClick);
    connect(BitHelp, &QToolButton::clicked, this, &TFrmPrincipalQ582::BitHelpClick);
    connect(btnfechar, &QPushButton::clicked, this, &TFrmPrincipalQ582::btnfecharClick);
    resize(1024, 700);
}

// Builds every entry once; which of the state-specific or chamber-only ones can be seen is decided
// later by FormShow and BitEmpresaClick.
void TFrmPrincipalQ582::montaMenu()
{
    QMenuBar *barra = menuBar();
    QMenu *digitacao = barra->addMenu(QStringLiteral("&Digitação"));
    digitacao->addAction(QStringLiteral("Digitação de informações do ano anterior"), this,
                         &TFrmPrincipalQ582::Digitaodeinformaesdoanoanterior1Click);
    // The unpaid-commitment window with all its tabs (RGF annex I opens its first alone).
    QAction *restos = digitacao->addAction(QStringLiteral("Restos à Pagar"), this, &TFrmPrincipalQ582::RestosaPagar1Click);
    restos->setObjectName(QStringLiteral("RestosaPagar1"));
    QMenu *configuracao = barra->addMenu(QStringLiteral("&Configuração"));
    configuracao->addAction(QStringLiteral("Parâmetros do Módulo"), this, &TFrmPrincipalQ582::ParmetrosdoMdulo1Click);
    configuracao->addSeparator();
    configuracao->addAction(QStringLiteral("Assinatura nos Relatórios"), this,
                            &TFrmPrincipalQ582::AssinaturasnosRelatrios1Click);
    RCL1 = barra->addMenu(QStringLiteral("RCL"));
    RCL1->setObjectName(QStringLiteral("RCL1"));
    RCL1->addAction(QStringLiteral("Digitação da Receita Corrente Líquida"), this,
                    &TFrmPrincipalQ582::DigitaodaReceitaCorrenteLquida1Click);
    // Visibility goes through menuAction(), the entry in the menu bar; hide() on the QMenu itself
    // would only concern its popup. FormShow and BitEmpresaClick reveal the entry in chamber mode.
    RCL1->menuAction()->setVisible(false);
    LRFSIGAPRO1 = barra->addAction(QStringLiteral("LRF SIGAP - RO"));
    LRFSIGAPRO1->setObjectName(QStringLiteral("LRFSIGAPRO1"));
    // Stays hidden unless FormShow finds RO as the state in the report header.
    LRFSIGAPRO1->setVisible(false);
    connect(LRFSIGAPRO1, &QAction::triggered, this, &TFrmPrincipalQ582::LRFSIGAPRO1Click);
    // Kept hidden: it never had an entry of its own.
    Relatorios1 = barra->addMenu(QStringLiteral("Relatórios"));
    Relatorios1->addAction(QStringLiteral("Anexos"));
    Relatorios1->menuAction()->setVisible(false);
    QAction *sair = barra->addAction(QStringLiteral("&Sair"));
    connect(sair, &QAction::triggered, this, &TFrmPrincipalQ582::btnfecharClick);
}

// `at` checks the range: an index above 3 throws std::out_of_range, and so does a negative one,
// which becomes a very large number when converted to size_t.
QString TFrmPrincipalQ582::Painel(int indice) const { return m_paineis.at(size_t(indice))->text(); }

// Reading and writing the panel's choice both go through this path, so camaraNaoExibir sees what
// BitCancelarClick stored. FormCreate guards its use with a catch of ErroAplicacao, as resolving
// the folder can fail.
QString TFrmPrincipalQ582::arquivoParSTN() const
{
    return ArquivoNaPasta(RetornaCaminho(QStringLiteral("D")), QStringLiteral("parSTN.ini"));
}

// Only the exact text "1" suppresses the panel. The empty text that BitCancelarClick stores for an
// unticked box therefore lets it appear again.
bool TFrmPrincipalQ582::camaraNaoExibir() const
{
    return IniFile(arquivoParSTN()).readString(QStringLiteral("STN"), QStringLiteral("CAMARA")) == QLatin1String("1");
}

// Runs inside the constructor. A refused hand-shake or a failed current-year connection sets
// m_finalizar and returns at once, leaving the later steps undone; an unreadable folder only shows
// a message, and a missing previous year does not stop start-up.
void TFrmPrincipalQ582::FormCreate()
{
    // The suite proves the module first: without its consent nothing is opened.
    const bool liberado = m_opcoes.liberaModulo ? m_opcoes.liberaModulo()
                                                : ModuloLiberado(QCoreApplication::arguments());
    // There is no close() here because the window has not been shown yet; the caller has to ask
    // Finalizar() before calling show().
    if (!liberado) {
        m_finalizar = true;
        return;
    }
    // The user the main module vouched for signs the template footers ("Usuário: ").
    m_dm.Estado().NOME_USUARIO = UsuarioDaExecucao();

    // The help file is resolved by ChamaAjuda; dates are always formatted dd/mm/yyyy by
    // the module's own formatters, so there is no global format to set here.
    try {
        // Both reads share one try block: if the folder of the first cannot be had, the year panel
        // stays empty and the check box keeps its unticked default.
        const QString ini = ArquivoNaPasta(DiretorioINI(QStringLiteral("QORA.INI"), false), QStringLiteral("Qora.ini"));
        m_paineis[0]->setText(IniFile(ini).readString(QStringLiteral("QORA"), QStringLiteral("ano")));
        rzChMess->setChecked(camaraNaoExibir());
    } catch (const ErroAplicacao &e) {
        // A data folder that cannot be made: the connection below reports the rest.
        MensagemDlg(e.mensagem(), TipoDialogo::Erro, BotaoOk);
    }

    if (!m_dm.ConectaConexao()) {
        MensagemDlg(QStringLiteral("Não foi possível conectar com a Base de Dados!\rO Módulo será Finalizado"),
                    TipoDialogo::Erro, BotaoOk, QStringLiteral("Erro"));
        m_finalizar = true;
        return;
    }
    // The previous exercise is optional: its own step has told the user when it is missing.
    m_dm.ConectaConexaoAnt();

    // A null option selects the running executable. A name that is empty but not null passes this
    // test and is stopped by isEmpty() below, which keeps the design caption.
    const QString programa =
        m_opcoes.arquivoPrograma.isNull() ? QCoreApplication::applicationFilePath() : m_opcoes.arquivoPrograma;
    const QFileInfo info(programa);
    if (!programa.isEmpty() && info.exists()) {
        setWindowTitle(QStringLiteral("QORA 8.0 - MODULO VR384-STN - Atualizado dia ") +
                       info.lastModified().toString(QStringLiteral("dd/MM/yyyy hh:mm:ss")) +
                       QStringLiteral(" - Versão : ") + VersaoSistema());
        m_paineis[1]->setText(QStringLiteral("Versão: ") + VersaoSistema());
    }
}

// Spontaneous show events come from the window system, for instance when a minimised window is
// restored. Running FormShow for them would reset the chamber mode and discard the entity picked
// in the meantime. Errors are caught here because an exception must not leave a Qt event handler.
void TFrmPrincipalQ582::showEvent(QShowEvent *evento)
{
    QMainWindow::showEvent(evento);
    if (evento->spontaneous()) return;
    try {
        FormShow();
    } catch (...) {
        // The run has no exercise or entity (a table or column missing from the database:
        // the structure box says which): the module cannot go on, so it ends.
        TratadorErros::atual().AppException(std::current_exception());
        // Set before close(), because closeEvent emits encerrada within that call and a receiver
        // may already ask Finalizar().
        m_finalizar = true;
        close();
    }
}

// Settles the run state in a fixed order: year and client name, save folder, chamber mode, panel,
// accounting plan, state-specific entries. Any exception except the one for the save folder goes
// up to showEvent, which ends the module.
void TFrmPrincipalQ582::FormShow()
{
    ClientDataSet &cab = m_dm.cdsCabRel;
    try {
        cab.Open();
        m_estado.ANO_EXERCICIO = cab.FieldByName(QStringLiteral("MEXER")).AsString();
        m_paineis[2]->setText(cab.FieldByName(QStringLiteral("clnt1")).AsString());
        cab.Close();
    } catch (...) {
        // The header is closed on the failing path too, and the error is passed on unchanged for
        // showEvent to report.
        cab.Close();
        throw;
    }

    // The previews' save dialogs open in the year's output folder. A folder that cannot be
    // reached is told when an annex writes its PDF there; the dialogs then open in the
    // user's documents.
    try {
        // The folder uses the trimmed year, while ANO_EXERCICIO keeps the field's text as it was
        // read.
        report::ReportPreview::setSaveFolder(PastaPaginasDoAno(m_estado.ANO_EXERCICIO.trimmed()));
    } catch (const ErroAplicacao &) {
        report::ReportPreview::setSaveFolder({});
    }

    // The two flags and the RCL menu start switched off, since the chamber branch below only
    // switches them on; moving these lines after it would undo its result.
    m_estado.TEXTO_RESOLUCAO = QStringLiteral("Resolução 905/2009");
    m_estado.MODO_CAMARA = false;
    m_estado.CAMARA_SELECIONADA = false;
    RCL1->menuAction()->setVisible(false);

    const QString tipo = primeiroValor(m_dm.qrAtualiza, kSqlTipoEntidade).toString();
    // Examples: "2" is a chamber by type; "Camara Municipal" is one by its first letter,
    // upper-cased to C; "1" or "Prefeitura" goes to the else branch. The blanks are trimmed only
    // for the type test, so a name with a leading blank does not match.
    if (tipo.trimmed() == QLatin1String("2") || tipo.left(1).toUpper() == QLatin1String("C")) {
        // A chamber: by its entity type, or (no entity row) by a client name beginning with C.
        m_estado.ENTIDADE_LEGISLATIVA = true;
        m_estado.MODO_CAMARA = true;
        // True only for a type 2 entity. A chamber recognised by its client name gets MODO_CAMARA
        // but is not marked as selected.
        m_estado.CAMARA_SELECIONADA = tipo.trimmed() == QLatin1String("2");
        pnlEmpresa->hide();
        RCL1->menuAction()->setVisible(true);
    } else {
        // Only the existence of a type 2 entity matters here, not which one it is: the panel is
        // offered when the database also holds a chamber that could be picked.
        const QVariant camara =
            primeiroValor(m_dm.qrAtualiza, QStringLiteral("SELECT EMPRESA FROM TABEMPRESA WHERE TIPO = 2"));
        pnlEmpresa->setVisible(camara.isValid());
    }
    repaint();
    // Must follow the branches above, which may have made the panel visible; the user's stored
    // wish not to see it has the last word.
    if (camaraNaoExibir()) pnlEmpresa->hide();

    atualizaUsaPlanoTce();

    // atualizaUsaPlanoTce can return with the header open or closed, depending on how far it got,
    // so it is closed first and loaded afresh. It then stays open, which is why later users test
    // Active() before opening it.
    cab.Close();
    cab.Open();
    const QString est = cab.FieldByName(QStringLiteral("est")).AsString().trimmed().toUpper();
    // The state is trimmed and upper-cased first, so "ms " shows the group just as "MS" does.
    GroupLRFMs->setVisible(est == QLatin1String("MS"));
    LRFSIGAPRO1->setVisible(est == QLatin1String("RO"));
}

// The plan is used only when CONDIA_TCE has entries and the state is SP or PR. "N" is stored
// first, so the early return and a failing query both leave the plan off. BTN3Click calls this
// again, so entries added since the window was shown are counted.
void TFrmPrincipalQ582::atualizaUsaPlanoTce()
{
    m_estado.USA_PLANO_TCE = QStringLiteral("N");
    const QVariant n = primeiroValor(
        m_dm.QrAux, QStringLiteral("SELECT COUNT(CONDIA_TCE.SEQUENCIA) AS \"SEQUENCIA\" FROM CONDIA_TCE"));
    if (n.toLongLong() <= 0) return;
    ClientDataSet &cab = m_dm.cdsCabRel;
    if (!cab.Active()) cab.Open();
    const QString est = cab.FieldByName(QStringLiteral("EST")).AsString().trimmed().toUpper();
    if (est == QLatin1String("SP") || est == QLatin1String("PR")) m_estado.USA_PLANO_TCE = QStringLiteral("S");
}

// The current sub-window is returned at once if it is visible. Otherwise the list is walked from
// bottom to top without stopping, so the last visible one found is the topmost: with A and B
// visible and C hidden above them, B is returned.
QMdiSubWindow *TFrmPrincipalQ582::FilhoAtivo() const
{
    QMdiSubWindow *atual = mdiArea->currentSubWindow();
    if (atual && atual->isVisible()) return atual;
    // Without focus (another application in front) there is no current child: take the
    // visible one, as only one is ever open.
    for (QMdiSubWindow *s : mdiArea->subWindowList(QMdiArea::StackingOrder))
        if (s->isVisible()) atual = s;
    // Visibility is tested again because the loop may have found nothing, leaving `atual` null or
    // on the hidden current sub-window.
    return atual && atual->isVisible() ? atual : nullptr;
}

void TFrmPrincipalQ582::fechaFilhoAtivo()
{
    if (QMdiSubWindow *filho = FilhoAtivo()) {
        // close() lets the child handle its close event, but WA_DeleteOnClose only schedules the
        // freeing. The delete frees it at once, so the former window is gone before the caller
        // creates the next one; Qt drops the pending deletion along with the object.
        filho->close();
        delete filho;  // the child goes with it
    }
}

// Returns nothing, which lets the openers write it directly in their own return statement.
void TFrmPrincipalQ582::avisaIndisponivel(const QString &rotulo)
{
    MensagemDlg(QStringLiteral("\"%1\" ainda não está disponível nesta versão do módulo.").arg(rotulo),
                TipoDialogo::Informacao, BotaoOk);
}

// BitCancelarClick comes first, so opening a print or entry window counts as dismissing the entity
// panel and stores its check box.
void TFrmPrincipalQ582::abreFilhoMdi(const QString &nomeForm, const QString &rotulo)
{
    BitCancelarClick();
    mostraFilhoMdi(nomeForm, rotulo);
}

// The former child is closed before the name is looked up, so an unregistered form leaves the MDI
// area empty behind the notice. This order keeps a single child open at any time.
void TFrmPrincipalQ582::mostraFilhoMdi(const QString &nomeForm, const QString &rotulo)
{
    fechaFilhoAtivo();
    if (!RegistroJanelas::registrada(nomeForm)) return avisaIndisponivel(rotulo);

    // No flicker of a half-built child while it is created and maximised.
    setUpdatesEnabled(false);
    // The destructor turns painting back on at every way out, including the early return below and
    // an exception while the form is built; otherwise the main window would stay frozen.
    struct Libera {
        QWidget *w;
        ~Libera() { w->setUpdatesEnabled(true); }
    } libera{this};
    // Created without a parent because addSubWindow gives it one: the sub-window then owns it, and
    // freeing the sub-window frees the form too.
    QWidget *janela = RegistroJanelas::cria(nomeForm, nullptr);
    if (!janela) return;
    janela->setAttribute(Qt::WA_DeleteOnClose);
    QMdiSubWindow *sub = mdiArea->addSubWindow(janela);
    sub->setAttribute(Qt::WA_DeleteOnClose);
    sub->showMaximized();
    // Makes the new child the current one, which is what FilhoAtivo looks at first.
    mdiArea->setActiveSubWindow(sub);
}

// Reuses a dialog with the same object name, ignoring case, before creating a new one.
// topLevelWidgets also lists hidden windows, so a hidden dialog of that name is shown again too;
// it stays with whoever created it and is not freed here.
void TFrmPrincipalQ582::abreModal(const QString &nomeForm, const QString &rotulo, QWidget *dono)
{
    // A window of that name still open (from a nested opener) is shown again, not duplicated.
    for (QWidget *w : QApplication::topLevelWidgets()) {
        if (auto *d = qobject_cast<QDialog *>(w); d && w->objectName().compare(nomeForm, Qt::CaseInsensitive) == 0) {
            d->exec();
            return;
        }
    }
    if (!RegistroJanelas::registrada(nomeForm)) return avisaIndisponivel(rotulo);
    // The unique_ptr frees the window when exec() returns, even if `dono` is its parent, since a
    // deleted child takes itself off the parent's list. A form that is not a QDialog is created
    // and freed without being shown.
    std::unique_ptr<QWidget> janela(RegistroJanelas::cria(nomeForm, dono));
    if (auto *d = qobject_cast<QDialog *>(janela.get())) d->exec();
}

// The button's own caption is passed on, so the notice of an unavailable window names the entry as
// the user sees it.
void TFrmPrincipalQ582::BTN1Click() { abreFilhoMdi(QStringLiteral("FrmImprime"), BTN1->text()); }
void TFrmPrincipalQ582::BTN2Click() { abreFilhoMdi(QStringLiteral("FrmImprimeGF"), BTN2->text()); }

void TFrmPrincipalQ582::Digitaodeinformaesdoanoanterior1Click()
{
    abreFilhoMdi(QStringLiteral("FrmDigita"), QStringLiteral("Digitação de informações do ano anterior"));
}

void TFrmPrincipalQ582::RestosaPagar1Click()
{
    // Its default mode: last year's commitments computed, inscribed, summarised and printed.
    abreModal(QStringLiteral("FrmRestosVinc"), QStringLiteral("Restos à Pagar"), this);
}

// A null owner gives the dialog no parent; abreModal still frees it after use.
void TFrmPrincipalQ582::DigitaodaReceitaCorrenteLquida1Click()
{
    abreModal(QStringLiteral("FrmparamRCL"), QStringLiteral("Digitação da Receita Corrente Líquida"), nullptr);
}

void TFrmPrincipalQ582::ParmetrosdoMdulo1Click()
{
    abreModal(QStringLiteral("Frmparamedu"), QStringLiteral("Parâmetros do Módulo"), nullptr);
}

void TFrmPrincipalQ582::AssinaturasnosRelatrios1Click()
{
    abreModal(QStringLiteral("frmParamentros"), QStringLiteral("Assinatura nos Relatórios"), nullptr);
}

void TFrmPrincipalQ582::SpeedButton1Click()
{
    abreModal(QStringLiteral("FrmLRFTransparenciaMS"), SpeedButton1->text(), this);
}

void TFrmPrincipalQ582::LRFSIGAPRO1Click()
{
    abreModal(QStringLiteral("FrmSigapRO"), LRFSIGAPRO1->text(), this);
}

// Writes the pages first and opens the browser window only when Gera() succeeds; on false the
// current child stays open. The header is opened if needed and left open.
void TFrmPrincipalQ582::BTN_NETClick()
{
    // The year of the report header, as every page and PDF of the site is filed under it.
    ClientDataSet &cab = m_dm.cdsCabRel;
    if (!cab.Active()) cab.Open();
    PaginasTransparencia paginas({cab.FieldByName(QStringLiteral("MEXER")).AsString().trimmed(),
                                  RetornaCaminho(QStringLiteral("TD")), RetornaCaminho(QStringLiteral("AP")),
                                  ContatoSuporte::ler().site});
    if (!paginas.Gera()) return;
    mostraFilhoMdi(QStringLiteral("Form1"), BTN_NET->text());
}

// Three gates come before the calculation: the court's balance where that plan is in use, the
// user's confirmation, and the form being available. Leaving at either of the first two keeps the
// entity panel and its stored choice as they were.
void TFrmPrincipalQ582::BTN3Click()
{
    atualizaUsaPlanoTce();
    if (m_estado.USA_PLANO_TCE == QLatin1String("S")) {
        // The consolidated tables need the audit court's balance of the 14th month.
        m_dm.LigaCadeiaClasse(m_dm.Conexao);
        m_dm.cdsClasse.Close();
        // Zero balances are filtered out before the sum, not after it. Rows of 100 and -40 for one
        // account give 60; rows of 50 and -50 still give a line with 0, while an account whose
        // rows are all zero is absent. A month holding only zeros thus counts as empty below.
        m_dm.cdsClasse.SetCommandText(QStringLiteral(
            "SELECT     A.BALCO, B.TITCO, B.D_C, B.TIPO, B.GRUPO, SUM(A.SALDO_FINAL) SALDO  FROM CONPLA_TCE_MES A "
            "INNER JOIN CONPLA_TCE B ON A.BALCO=B.BALCO  WHERE A.MES=14 AND SALDO_FINAL<>0 GROUP BY 1,2,3,4,5 "
            "ORDER BY 1"));
        m_dm.cdsClasse.Open();
        if (m_dm.cdsClasse.IsEmpty()) {
            MensagemDlg(QStringLiteral("Não foi encontrado o Balancete Audesp do 14º Mês, Esse relátorio Precisa "
                                       "dessa Informação para Ser Elaborado."),
                        TipoDialogo::Informacao, BotaoOk);
            return;
        }
    }
    // The preselected button is No, and any answer other than Yes leaves, so closing the box does
    // not start the calculation.
    if (MensagemDlg(QStringLiteral("O Calculo desse relatório poderá levar alguns minutos. Deseja realmente calcular "
                                   "esse Anexo ? "),
                    TipoDialogo::Confirmacao, BotaoSim | BotaoNao, QStringLiteral("Atenção"), {},
                    BotaoNao) != BotaoSim)
        return;
    BitCancelarClick();
    // The unique_ptr keeps the hidden form alive while click() runs the handler connected to its
    // button, and frees it on return. The registry is not asked beforehand; a null result leads to
    // the notice instead.
    std::unique_ptr<QWidget> janela(RegistroJanelas::cria(QStringLiteral("FrmImprime109P"), nullptr));
    if (!janela) return avisaIndisponivel(BTN3->text());
    // The window is never shown: its calculation is started from here.
    if (auto *calcula = janela->findChild<QAbstractButton *>(QStringLiteral("btncalcula"))) calcula->click();
}

// Picks an entity and accepts it only if TABEMPRESA gives it type 2. Any other outcome, cancelling
// included, ends chamber mode and clears the former choice, even if a chamber was selected before.
void TFrmPrincipalQ582::BitEmpresaClick()
{
    // The open child goes first, so no window stays open across the change of entity in m_estado.
    fechaFilhoAtivo();
    m_estado.CAMARA_SELECIONADA = false;

    // A function set in EscolheEntidade replaces the dialog. Either way an empty optional means no
    // choice, and the dialog counts as one only when accepted with a non-empty code.
    std::optional<EntidadeEscolhida> escolha;
    if (EscolheEntidade) {
        escolha = EscolheEntidade();
    } else {
        TFrmPesquisaEmpresa pesquisa(m_dm.Conexao, this);
        if (pesquisa.exec() == QDialog::Accepted && !pesquisa.empresa().isEmpty())
            escolha = EntidadeEscolhida{pesquisa.empresa(), pesquisa.nome()};
    }
    m_estado.EMPRESA_CAMARA = escolha ? escolha->empresa : QString();
    m_estado.NOME_EMPRESA_CAMARA = escolha ? escolha->nome : QString();

    bool camara = false;
    bool codigoNumerico = false;
    const int codigo = m_estado.EMPRESA_CAMARA.trimmed().toInt(&codigoNumerico);
    // A code that is not a whole number, such as "" or "A1", skips the query and leaves `camara`
    // false. For "12" the type is read with 12 as parameter; a missing row gives empty text, which
    // is not "2".
    if (codigoNumerico) {
        const QVariant tipo = primeiroValor(
            m_dm.qrAtualiza, QStringLiteral("SELECT TIPO FROM TABEMPRESA WHERE EMPRESA = :EMPRESA"), codigo);
        camara = tipo.toString().trimmed() == QLatin1String("2");
    }
    if (camara) {
        m_estado.MODO_CAMARA = true;
        m_estado.CAMARA_SELECIONADA = true;
        RCL1->menuAction()->setVisible(true);
        lblEntidade->setText(m_estado.EMPRESA_CAMARA + QStringLiteral(" - ") + m_estado.NOME_EMPRESA_CAMARA);
    } else {
        m_estado.MODO_CAMARA = false;
        RCL1->menuAction()->setVisible(false);
        lblEntidade->clear();
        // The emptied code is also the signal for the message below, which is shown for a
        // cancelled lookup as well as for an entity of another type.
        m_estado.EMPRESA_CAMARA.clear();
        m_estado.NOME_EMPRESA_CAMARA.clear();
    }
    repaint();
    if (m_estado.EMPRESA_CAMARA.isEmpty())
        MensagemDlg(QStringLiteral("Entidade Selecionada não é Câmara, portanto Não Existe a Necessidade de "
                                   "Selecioná-la!"),
                    TipoDialogo::Informacao, BotaoOk, QStringLiteral("Operação Cancelada"));
    // Comes last on both outcomes: the panel has served its purpose and the check box is stored.
    BitCancelarClick();
}

// Serves as the common way to dismiss the panel, not just for its Cancel button: abreFilhoMdi,
// BTN3Click and BitEmpresaClick call it too. The choice is written each time, as "1" when ticked
// and as empty text otherwise, so unticking the box also takes effect.
void TFrmPrincipalQ582::BitCancelarClick()
{
    IniFile(arquivoParSTN())
        .writeString(QStringLiteral("STN"), QStringLiteral("CAMARA"),
                     rzChMess->isChecked() ? QStringLiteral("1") : QString());
    pnlEmpresa->hide();
    repaint();
}

void TFrmPrincipalQ582::BitHelpClick() { ChamaAjuda(QStringLiteral("::/VR384.htm")); }

// Leaves in two steps: with a child open, the first click closes only the child, and the next one
// closes the main window. The menu entry "Sair" comes here as well.
void TFrmPrincipalQ582::btnfecharClick()
{
    FechaConexoesBDE();
    if (FilhoAtivo())
        fechaFilhoAtivo();
    else
        close();
}

// Escape closes the main window directly, without the child-first step of btnfecharClick. The key
// arrives here only when the focused widget has not used it, as Qt passes ignored keys up to the
// parent.
void TFrmPrincipalQ582::keyPressEvent(QKeyEvent *evento)
{
    if (evento->key() == Qt::Key_Escape) {
        close();
        return;
    }
    QMainWindow::keyPressEvent(evento);
}

// The base class handles the event first, so its accepted state is settled before it is tested. A
// refused close emits nothing and the application keeps running.
void TFrmPrincipalQ582::closeEvent(QCloseEvent *evento)
{
    QMainWindow::closeEvent(evento);
    if (evento->isAccepted()) emit encerrada();
}

}  // namespace q582
