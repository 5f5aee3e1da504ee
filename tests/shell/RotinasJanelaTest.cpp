/*
 * Checks how a help request finds its file or warns, the form of the version text, and how a
 * data-entry window switches between editing and choosing. The help tests point the program folder
 * at a temporary directory and swap in an opener that records what it is asked, so no viewer
 * starts. The field tests build one window with a control of each kind, call the lock and unlock
 * routines in that order, and compare the enabled states as one list. The same window is then put
 * inside a main window to see which of the host's controls follow. The folder and the opener are
 * settings shared by the process, so each test puts them back before it ends.
 */
#include "shell/RotinasJanela.h"

#include "shell/Caminhos.h"
#include "support/DialogoRoteiro.h"
#include "support/QtPrinters.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFile>
#include <QLineEdit>
#include <QMainWindow>
#include <QMdiArea>
#include <QMenuBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTextEdit>
#include <QToolButton>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <vector>

using namespace q582;

namespace {

// Sets the program folder for the lifetime of one test. The directory is created before the
// constructor body runs, although it is declared last, and the destructor body clears the setting
// before the directory is deleted.
class PastaPrograma {
public:
    PastaPrograma() { definePastaPrograma(dir.path() + "/"); }
    ~PastaPrograma() { definePastaPrograma({}); }
    QTemporaryDir dir;
};

struct PedidoAjuda {
    QString arquivo;
    QString topico;
};

}  // namespace

TEST(ChamaAjuda, OpensTheProgramFoldersHelpFileAtTheTopic)
{
    PastaPrograma programa;
    // The file may come spelled in capitals from the suite's installation.
    const QString arquivo = programa.dir.filePath("HELP_Q582.QHC");
    QFile f(arquivo);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();

    std::vector<PedidoAjuda> pedidos;
    // The opener holds `pedidos` by reference and outlives this statement, so it has to be
    // replaced by an empty one before the test returns.
    defineAbridorAjuda([&](const QString &a, const QString &t) {
        pedidos.push_back({a, t});
        return true;
    });
    teste::DialogoRoteiro roteiro;
    ChamaAjuda(QStringLiteral("::/RREO_577_ANEXO_VI.htm"));
    defineAbridorAjuda({});

    ASSERT_EQ(pedidos.size(), 1u);
    // The path handed over is the one found on disk, in capitals, while the warning of the next
    // test spells the name in small letters. The lookup therefore has to ignore case even where
    // the file system does not.
    EXPECT_EQ(pedidos[0].arquivo, arquivo);
    EXPECT_EQ(pedidos[0].topico, QStringLiteral("::/RREO_577_ANEXO_VI.htm"));
    EXPECT_TRUE(roteiro.mostrados.empty());
}

TEST(ChamaAjuda, MissingHelpFileGivesTheWarning)
{
    PastaPrograma programa;
    bool abriu = false;
    // The assignment is also the return value: the opener notes the call and reports success in
    // one expression.
    defineAbridorAjuda([&](const QString &, const QString &) { return abriu = true; });
    teste::DialogoRoteiro roteiro;
    ChamaAjuda(QStringLiteral("::/VR384.htm"));
    defineAbridorAjuda({});

    EXPECT_FALSE(abriu);
    ASSERT_EQ(roteiro.mostrados.size(), 1u);
    const PedidoDialogo &p = roteiro.mostrados[0];
    EXPECT_EQ(p.titulo, QStringLiteral("Arquivo de Ajuda"));
    EXPECT_EQ(p.tipo, TipoDialogo::Aviso);
    // The warning shows the full path that was looked for, with the name in small letters, since
    // there is no file whose spelling could be taken.
    EXPECT_EQ(p.texto, QStringLiteral("Arquivo de Ajuda S.T.N - Q582: \r") + programa.dir.path() +
                           QStringLiteral("/help_q582.qhc\r\rNão foi Encontrado, uma Atualização do Item "
                                          "\"Arquivo de Ajuda do QORA 8.0\"."));
}

TEST(VersaoSistema, FourNumbersJoinedByDots)
{
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\d+\\.\\d+\\.\\d+\\.\\d+$")).match(VersaoSistema()).hasMatch())
        << VersaoSistema().toStdString();
}

namespace {

// A data-entry window with one control of each kind the routines know.
struct JanelaDados {
    // Has to stay the first member: the initialisers below call `add`, which puts each new control
    // into this window, and members are initialised in the order they are declared.
    QWidget janela;
    QLineEdit *edit = add<QLineEdit>("edtNome");
    QLineEdit *mascara = add<QLineEdit>("edtCnpj");
    QLineEdit *vinculado = add<QLineEdit>("dbeCodigo");
    QTextEdit *memo = add<QTextEdit>("memObs");
    QComboBox *combo = add<QComboBox>("cmbAno");
    QDateEdit *data = add<QDateEdit>("dtpData");
    QCheckBox *check = add<QCheckBox>("chkTodos");
    QToolButton *incluir = add<QToolButton>("BtnIncluir");
    QToolButton *pesquisar = add<QToolButton>("btnpesquisar");
    QToolButton *ajuda = add<QToolButton>("SpeedButton1");
    QPushButton *ok = add<QPushButton>("btnok");
    QPushButton *cancela = add<QPushButton>("BtnCancel");
    QPushButton *fechar = add<QPushButton>("BitFechar");

    JanelaDados()
    {
        edit->setText("texto");
        // The mask supplies the punctuation, so the fourteen digits set on the next line show as
        // 12.345.678/0001-99.
        mascara->setInputMask("99.999.999/9999-99;_");
        mascara->setText("12345678000199");
        // This property is what sets the edit apart from `edtNome`: with it the text counts as
        // part of a record and is kept when the fields are switched.
        vinculado->setProperty(PropriedadeCampo, "CODIGO");
        vinculado->setText("42");
        memo->setPlainText("observação");
        combo->setEditable(true);
        combo->setEditText("2013");
        data->setDate(QDate(2013, 12, 31));
    }

    template <typename W>
    W *add(const char *nome)
    {
        // The first control added creates the layout. Adding to the layout also makes the window
        // the parent, so the controls are destroyed with it and the pointers need no delete.
        if (!janela.layout()) new QVBoxLayout(&janela);
        auto *w = new W;
        w->setObjectName(nome);
        janela.layout()->addWidget(w);
        return w;
    }

    // Enabled state of every control, in the order above.
    std::vector<bool> habilitados() const
    {
        // The order here is the order of `Edicao` and `Escolha`; a control added to the window
        // needs its place in all three.
        std::vector<bool> r;
        for (QWidget *w : std::initializer_list<QWidget *>{edit, mascara, vinculado, memo, combo, data, check,
                                                           incluir, pesquisar, ajuda, ok, cancela, fechar})
            r.push_back(w->isEnabled());
        return r;
    }
};

// The main window that may host it: a menu, a tool button and the group bar.
struct PrincipalDeTeste {
    QMainWindow janela;
    QAction *relatorio;
    QToolButton *botao;
    QWidget *barra;

    PrincipalDeTeste()
    {
        QMenu *menu = janela.menuBar()->addMenu("Relatórios");
        relatorio = menu->addAction("RREO");
        // The main window takes ownership of `lado` through setCentralWidget, and `lado` owns the
        // button and the bar through its layout.
        auto *lado = new QWidget;
        auto *layout = new QVBoxLayout(lado);
        botao = new QToolButton;
        barra = new QWidget;
        barra->setObjectName("Barra");
        layout->addWidget(botao);
        layout->addWidget(barra);
        janela.setCentralWidget(lado);
    }
    std::vector<bool> habilitados() const
    {
        // Order: the menu itself, its action, the tool button, the group bar. The menu and its
        // action are separate entries because disabling one need not show on the other.
        return {janela.menuBar()->actions().at(0)->isEnabled(), relatorio->isEnabled(), botao->isEnabled(),
                barra->isEnabled()};
    }
};

// While a record is edited, the seven inputs, the include and search buttons and the close button
// are off; only help, OK and cancel, the tenth to twelfth entries, are on.
const std::vector<bool> Edicao{false, false, false, false, false, false, false,
                               false, false, true, true, true, false};
// The exact opposite of `Edicao`, entry by entry.
const std::vector<bool> Escolha{true, true, true, true, true, true, true,
                                true, true, false, false, false, true};

}  // namespace

TEST(Campos, DesabilitaAndHabilitaSwitchEveryKindOfControl)
{
    JanelaDados d;
    // Disabling the inputs is the step that leads to `Edicao`, the state in which OK and cancel
    // can be used.
    DesabilitaCampos(d.janela);
    EXPECT_EQ(d.habilitados(), Edicao);
    // Free edits and memos are emptied; what shows a record or a choice stays.
    EXPECT_TRUE(d.edit->text().isEmpty());
    // An emptied masked edit still returns the separators of its mask, so isEmpty would be false
    // here; the absence of digits is what shows it was cleared.
    EXPECT_FALSE(d.mascara->text().contains(QRegularExpression(QStringLiteral("\\d"))));
    EXPECT_TRUE(d.memo->toPlainText().isEmpty());
    EXPECT_EQ(d.vinculado->text(), QStringLiteral("42"));
    EXPECT_EQ(d.combo->currentText(), QStringLiteral("2013"));
    EXPECT_EQ(d.data->date(), QDate(2013, 12, 31));
    // Taken from the application's palette for this kind of widget, not from the edit, whose own
    // palette the routine has just changed.
    const QColor faceBotao = QApplication::palette(d.edit).color(QPalette::Button);
    EXPECT_EQ(d.edit->palette().color(QPalette::Base), faceBotao);
    EXPECT_EQ(d.combo->palette().color(QPalette::Base), faceBotao);

    // New text is put in after the first switch so that the second one has something to clear: the
    // free edit is emptied again, the edit bound to a field keeps 43.
    d.edit->setText("digitado");
    d.vinculado->setText("43");
    HabilitaCampos(d.janela);
    EXPECT_EQ(d.habilitados(), Escolha);
    EXPECT_TRUE(d.edit->text().isEmpty());
    EXPECT_EQ(d.vinculado->text(), QStringLiteral("43"));
    EXPECT_EQ(d.edit->palette().color(QPalette::Base), QApplication::palette(d.edit).color(QPalette::Base));
}

TEST(Campos, AWindowPlacedInsideTheMainWindowLocksItsMenusAndGroupBar)
{
    // The same window is hosted in two ways. As a plain child of the central widget it takes the
    // host's menus and bar with it; as a child of an MDI area it leaves them enabled.
    struct Caso {
        const char *nome;
        bool mdi;
        std::vector<bool> principalEmEdicao;
    };
    for (const Caso &c : {Caso{"colocada", false, {false, false, false, false}},
                          Caso{"filha MDI", true, {true, true, true, true}}}) {
        SCOPED_TRACE(c.nome);
        PrincipalDeTeste p;
        // Allocated on the heap so that it can be destroyed before the host, whose lifetime ends
        // with the loop body.
        auto *d = new JanelaDados;  // the window's controls live in d->janela
        auto *lado = p.janela.centralWidget();
        if (c.mdi) {
            auto *area = new QMdiArea;
            lado->layout()->addWidget(area);
            area->addSubWindow(&d->janela);
        } else {
            d->janela.setParent(lado);
        }

        DesabilitaCampos(d->janela);
        EXPECT_EQ(p.habilitados(), c.principalEmEdicao);
        EXPECT_EQ(d->habilitados(), Edicao);  // the host's rule leaves the window's own buttons alone
        HabilitaCampos(d->janela);
        EXPECT_EQ(p.habilitados(), std::vector<bool>(4, true));
        EXPECT_EQ(d->habilitados(), Escolha);

        // The window is a member of `*d`, not an allocation of its own. It has to leave the host's
        // tree before `p` is destroyed, because a Qt parent deletes the children it still has.
        d->janela.setParent(nullptr);
        delete d;
    }
}
