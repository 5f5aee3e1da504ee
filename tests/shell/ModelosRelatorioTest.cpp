// Report templates on the demo installation's database: the manager's commands, the
// default template loaded before printing, the footer stamp, the import of a file and
// the designer "Alterar" opens, offscreen with every dialog scripted.
#include "shell/ModelosRelatorio.h"
#include "shell/URelatorio.h"

#include "fixture/InstalacaoTeste.h"
#include "platform/db/Query.h"
#include "platform/report/LayoutStream.h"
#include "platform/report/Paginator.h"
#include "platform/report/ReportDesignerWindow.h"
#include "platform/report/ReportModel.h"
#include "platform/report/ReportPreview.h"
#include "shell/BaseDados.h"
#include "shell/Caminhos.h"
#include "support/DialogoRoteiro.h"
#include "support/QtPrinters.h"

#include <QCheckBox>
#include <QDir>
#include <QDoubleSpinBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QTreeWidget>

#include <gtest/gtest.h>

using namespace q582;

namespace {

// Fixes the print time, so that two dumps differ only when the reports do and not because the
// clock moved on.
const report::LayoutOptions Fixo{QDateTime(QDate(2026, 12, 17), QTime(10, 0))};

// A small report as a window would build it.
struct Registro {
    // One label in the title and one in the footer. The tests rely on both: they change the
    // caption of ppTitulo, and the footer test counts ppFonte as its first label.
    Registro()
    {
        r.title.withHeight(10).label(QStringLiteral("ppTitulo"), {0, 1, 190, 6}, QStringLiteral("REGISTRO"));
        r.pageFooter.withHeight(8).label(QStringLiteral("ppFonte"), {0, 1, 100, 4}, QStringLiteral("Fonte: Contabilidade"));
    }
    // Lays the report out and returns the result as text, so tests compare what would be printed
    // rather than the fields of the model.
    QString dump() { return report::layoutReport(r, Fixo).dump(); }
    report::Report r{QStringLiteral("ppRegistro")};
};

class ModelosRelatorioTeste : public teste::InstalacaoTeste {
protected:
    void SetUp() override
    {
        // The base comes first, as it sets up the installation whose database dm connects to. The
        // user name set below is the one the footer stamp prints.
        InstalacaoTeste::SetUp();
        estado.ANO_EXERCICIO = QStringLiteral("2026");
        estado.NOME_USUARIO = QStringLiteral("MARIA");
        dm = std::make_unique<Tdm>(estado);
        ASSERT_TRUE(dm->ConectaConexao());
    }
    void TearDown() override
    {
        // Lets go of the data module, and with it the connection, before the base takes the
        // installation down.
        dm.reset();
        InstalacaoTeste::TearDown();
    }
    void executa(const QString &sql) { db::Query(dm->Conexao, sql).execute(); }
    // Reads the first column of the first row, so it suits queries that return a single number.
    // The argument replaces %1 in the text and is an integer, so it needs no quoting.
    int valorSqlModelos(const char *sql, int argumento)
    {
        db::Query q(dm->Conexao, QString::fromLatin1(sql).arg(argumento));
        q.open();
        return q.value(0).toInt();
    }
    // Name, default and protection of every template of the register, by name.
    QStringList linhas()
    {
        QStringList v;
        // Joining text with a NULL gives NULL in SQL, so COALESCE turns a missing protection mark
        // into '-'. A row "Meu S -" is then a template that is the default and not protected.
        db::Query q(dm->Conexao, QStringLiteral("SELECT NOME || ' ' || PADRAO || ' ' || COALESCE(CHAVE_KESTRANO, '-') "
                                                "FROM RB_RELATORIOS WHERE FORMULARIO = :F ORDER BY NOME"));
        q.setParam(QStringLiteral("F"), QStringLiteral("FRMBALANÇORP"));
        for (q.open(); !q.eof(); q.next()) v << q.value(0).toString();
        return v;
    }
    // Builds a new object on the same connection at each call, which lets a test read the table
    // independently of the manager window.
    ModelosRelatorio tabela() { return ModelosRelatorio(dm->Conexao, ChaveLayoutRegistroRestos(), QStringLiteral("ppRegistro")); }

    EstadoExecucao estado;
    teste::DialogoRoteiro dialogos;
    std::unique_ptr<Tdm> dm;
};

TEST_F(ModelosRelatorioTeste, TheManagerAddsCopiesRenamesChoosesAndRestoresButNeverTouchesAProtectedTemplate)
{
    Registro reg;
    ModelosRelatorio t = tabela();
    const int fornecido = t.Inclui(QStringLiteral("Fornecido"), report::saveLayout(reg.r));
    // The protection is written straight to the table, and before the manager is built, so the
    // list it loads already holds a protected template.
    executa(QStringLiteral("UPDATE RB_RELATORIOS SET CHAVE_KESTRANO = 1 WHERE CODIGO = %1").arg(fornecido));

    TFRelatorio g(*dm, ChaveLayoutRegistroRestos(), reg.r, reg.r);
    // Answers to the name prompt, used from the front. Each prompt takes one, so a test must queue
    // as many as the command will ask for: a blank name followed by a good one needs two.
    std::deque<std::optional<QString>> nomes;
    g.pedeNome = [&nomes](const QString &, const QString &) {
        auto n = nomes.front();
        nomes.pop_front();
        return n;
    };
    ASSERT_EQ(g.ListView1->topLevelItemCount(), 1);

    // A blank name is asked again; a cancelled box adds nothing.
    nomes = {QStringLiteral("  "), QStringLiteral("Meu")};
    g.Incluir();
    EXPECT_EQ(dialogos.mostrados.back().texto, QStringLiteral("Nome de Relatório Inválido"));
    nomes = {std::nullopt};
    g.Incluir();
    EXPECT_EQ(dialogos.mostrados.back().texto, QStringLiteral("Você clicou em \"Cancelar\". O Relatório não foi Salvo"));
    EXPECT_EQ(linhas(), (QStringList{"Fornecido N 1", "Meu N -"}));

    // The protected one: every change refused; its copy is not protected.
    g.Seleciona(0);
    // Messages pile up over the whole test. The count taken here is where those of the next three
    // commands begin, in the order of the calls.
    const size_t antes = dialogos.mostrados.size();
    g.Alterar();
    g.Excluir();
    g.Renomear();
    ASSERT_EQ(dialogos.mostrados.size(), antes + 3);
    EXPECT_TRUE(dialogos.mostrados[antes].texto.startsWith(QStringLiteral("Esse Relatório não Pode Sofrer Alteração")));
    EXPECT_TRUE(dialogos.mostrados[antes + 1].texto.startsWith(QStringLiteral("Esse Relatório não Pode ser Excluído")));
    EXPECT_TRUE(dialogos.mostrados[antes + 2].texto.startsWith(QStringLiteral("Esse Relatório não Pode Sofre Alteração")));
    nomes = {QStringLiteral("Copia")};
    // Copying is allowed on a protected template because it only reads it. The new row carries no
    // protection mark.
    g.Copiar();
    EXPECT_EQ(linhas(), (QStringList{"Copia N -", "Fornecido N 1", "Meu N -"}));

    // "Padrão" marks the selected one only; renaming keeps it; "Original" clears them all.
    g.Seleciona(2);
    // The list is ordered by name, so position 2 is "Meu", after "Copia" and "Fornecido".
    g.Padrao();
    EXPECT_EQ(linhas(), (QStringList{"Copia N -", "Fornecido N 1", "Meu S -"}));
    nomes = {QStringLiteral("Meu Novo")};
    g.Renomear();
    EXPECT_EQ(linhas(), (QStringList{"Copia N -", "Fornecido N 1", "Meu Novo S -"}));
    // The answer has to be queued before the call, since Original asks its question while it runs.
    dialogos.responde(BotaoSim);
    g.Original();
    EXPECT_EQ(linhas(), (QStringList{"Copia N -", "Fornecido N 1", "Meu Novo N -"}));
    EXPECT_TRUE(dialogos.mostrados.back().texto.startsWith(QStringLiteral("Layout Padrão Restaurado Com Sucesso!")));

    // Deleting asks first; the copy goes.
    g.Seleciona(0);
    dialogos.responde(BotaoSim);
    g.Excluir();
    EXPECT_EQ(linhas(), (QStringList{"Fornecido N 1", "Meu Novo N -"}));
    // Characters such as ':', '/' and the parentheses are dropped rather than replaced, so "a/b
    // (c)" becomes "ab c", and the extension is added.
    EXPECT_EQ(ModelosRelatorio::NomeArquivo(QStringLiteral("Nome: a/b (c)")), QStringLiteral("Nome ab c.RTM"));
}

// The preview's controls (zoom and "Cancelar") show with a preview only: an empty manager
// says how to make the first template, a list with nothing selected how to see one.
TEST_F(ModelosRelatorioTeste, WithoutAPreviewTheManagerSaysWhatToDoInsteadOfItsControls)
{
    Registro reg;
    TFRelatorio g(*dm, ChaveLayoutRegistroRestos(), reg.r, reg.r);
    const auto controles = [&g] {
        QStringList v;
        // The manager is not shown in this test, so isVisible would be false for everything.
        // isVisibleTo tells whether a control would appear if the window did.
        for (QWidget *w : std::initializer_list<QWidget *>{g.BtnZoomMenos, g.BtnZoomMais, g.btncancelar})
            if (w->isVisibleTo(&g)) v << w->property("text").toString();
        return v.join(u' ');
    };
    ASSERT_EQ(g.ListView1->topLevelItemCount(), 0);
    EXPECT_EQ(controles(), QString());
    EXPECT_TRUE(g.SemVisualizacao->isVisibleTo(&g));
    EXPECT_TRUE(g.SemVisualizacao->text().contains(QStringLiteral("\"Incluir\""))) << g.SemVisualizacao->text().toStdString();

    g.pedeNome = [](const QString &, const QString &) { return std::optional(QStringLiteral("Meu")); };
    g.Incluir();   // listed and selected: its preview and the controls show
    ASSERT_NE(g.Visualizacao(), nullptr);
    EXPECT_EQ(controles(), QStringLiteral("- + Cancelar"));
    EXPECT_FALSE(g.SemVisualizacao->isVisibleTo(&g));

    // QAbstractButton::click does nothing on a disabled button, so it is enabled first.
    g.btncancelar->setEnabled(true);
    g.btncancelar->click();   // the preview cancelled: the list says how to see one again
    EXPECT_EQ(controles(), QString());
    EXPECT_TRUE(g.SemVisualizacao->text().startsWith(QStringLiteral("Selecione"))) << g.SemVisualizacao->text().toStdString();
}

// The suite's table may have no generator and no trigger behind CODIGO: "Incluir" and
// "Copiar" give the next free code, and a table that assigns codes itself is followed.
TEST_F(ModelosRelatorioTeste, TemplatesAreAddedAndCopiedOnATableThatGivesNoCodes)
{
    Registro reg;
    ModelosRelatorio t = tabela();
    // Added while the trigger still exists, so the later codes can be compared with one the table
    // assigned itself.
    const int antes = t.Inclui(QStringLiteral("Antes"), report::saveLayout(reg.r));  // through the demo's trigger
    EXPECT_EQ(valorSqlModelos("SELECT COUNT(*) FROM RB_RELATORIOS WHERE CODIGO = %1", antes), 1);
    executa(QStringLiteral("DROP TRIGGER RB_RELATORIOS_BI"));
    executa(QStringLiteral("DROP SEQUENCE GEN_RB_RELATORIOS"));

    TFRelatorio g(*dm, ChaveLayoutRegistroRestos(), reg.r, reg.r);
    std::deque<std::optional<QString>> nomes = {QStringLiteral("Meu"), QStringLiteral("Copia")};
    g.pedeNome = [&nomes](const QString &, const QString &) {
        auto n = nomes.front();
        nomes.pop_front();
        return n;
    };
    g.Incluir();
    g.Seleciona(1);  // "Meu"
    g.Copiar();
    EXPECT_EQ(linhas(), (QStringList{"Antes N -", "Copia N -", "Meu N -"}));
    // Counting distinct codes above the earlier one shows two things at once: "Meu" and "Copia"
    // don't share a code, and neither reuses an old one.
    EXPECT_EQ(valorSqlModelos("SELECT COUNT(DISTINCT CODIGO) FROM RB_RELATORIOS WHERE CODIGO > %1", antes), 2);
    // The streamed text is evaluated only when the check fails, that is, when the list has a first
    // message to show.
    EXPECT_TRUE(dialogos.mostrados.empty()) << dialogos.mostrados.front().texto.toStdString();
    // The copy holds the copied layout, found by the code Inclui returned.
    const int copia = t.Inclui(QStringLiteral("Outra"), t.Layout(antes));
    // Reading back through the returned code proves that Inclui gives the code of the row it
    // really wrote, even with no generator behind it.
    EXPECT_EQ(t.Layout(copia), report::saveLayout(reg.r));
}

TEST_F(ModelosRelatorioTeste, AlteringOpensTheDesignerAndWhatTheUserSavedPrintsNextTime)
{
    Registro reg;
    // Taken before any template is loaded, as the reference for the layout built in code.
    const QString desenhado = reg.dump();
    ModelosRelatorio t = tabela();
    // The last argument marks the template as the default, which is what makes
    // CarregarLayoutPadrao pick it up at the end.
    t.Inclui(QStringLiteral("Meu"), report::saveLayout(reg.r), true);

    {
        TFRelatorio g(*dm, ChaveLayoutRegistroRestos(), reg.r, reg.r);
        g.abreEditor = [](report::ReportDesignerWindow &janela) {
            // The designer offscreen, as the user drives its panel: the title moved and
            // retitled, then saved; closing after a save asks nothing.
            janela.show();
            janela.seleciona({{QStringLiteral("title"), QStringLiteral("ppTitulo")}});
            janela.edTexto->setText(QStringLiteral("REGISTRO REVISTO"));
            // QLineEdit::setText does not emit editingFinished, so the test sends the signal a
            // user would cause by leaving the field.
            emit janela.edTexto->editingFinished();
            janela.edEsquerda->setValue(40);
            EXPECT_TRUE(janela.salva());
            janela.reject();
        };
        g.Seleciona(0);
        ASSERT_NE(g.Visualizacao(), nullptr);
        // Beside the list, not a window over it.
        EXPECT_FALSE(g.Visualizacao()->isWindow());
        EXPECT_EQ(g.Visualizacao()->parentWidget(), &g);
        // Cleared here so that the check after Alterar covers the designer's messages alone.
        dialogos.mostrados.clear();
        g.Alterar();
        EXPECT_TRUE(dialogos.mostrados.empty());
    }

    // A window opened anew prints its designed layout until the default is loaded.
    Registro nova;
    EXPECT_EQ(nova.dump(), desenhado);
    CarregarLayoutPadrao(*dm, {&nova.r}, ChaveLayoutRegistroRestos(), nova.r);
    const QString impresso = nova.dump();
    EXPECT_TRUE(impresso.contains(QStringLiteral("REGISTRO REVISTO")));
    // The left edge typed into the panel comes back unchanged through saving, storing and loading.
    EXPECT_DOUBLE_EQ(nova.r.component(QStringLiteral("ppTitulo")).rect.x(), 40);
}

TEST_F(ModelosRelatorioTeste, ClosingTheDesignerWithChangesAsksAndTheAnswerDecidesWhatIsStored)
{
    struct Caso {
        Botao resposta;
        bool fecha, grava;
    };
    // Cancel keeps the designer open and stores nothing, No closes it and stores nothing, Yes
    // stores and closes.
    for (const Caso &c : {Caso{BotaoCancelar, false, false}, Caso{BotaoNao, true, false}, Caso{BotaoSim, true, true}}) {
        // Empties the register, so that position 0 is this round's template and not one left by
        // the previous answer.
        executa(QStringLiteral("DELETE FROM RB_RELATORIOS"));
        Registro reg;
        const QByteArray original = report::saveLayout(reg.r);
        const int codigo = tabela().Inclui(QStringLiteral("Meu"), original);
        TFRelatorio g(*dm, ChaveLayoutRegistroRestos(), reg.r, reg.r);
        bool aberta = false;
        g.abreEditor = [&](report::ReportDesignerWindow &janela) {
            janela.show();
            // An unsaved change is needed here: without one, closing would ask nothing.
            janela.designer().addLabel(QStringLiteral("title"), {100, 1}, QStringLiteral("NOVO"));
            dialogos.responde(c.resposta);
            janela.reject();
            // Read before hide, which would make the window look closed in every case. After a
            // cancel it is still open, so the test has to hide it itself.
            aberta = janela.isVisible();
            janela.hide();
        };
        g.Seleciona(0);
        dialogos.mostrados.clear();
        g.Alterar();
        ASSERT_EQ(dialogos.mostrados.size(), 1u) << c.resposta;
        EXPECT_EQ(dialogos.mostrados[0].texto, QStringLiteral("Deseja Salvar as Alterações feitas no Relatório Selecionado?"));
        EXPECT_EQ(aberta, !c.fecha) << c.resposta;
        // Compares the stored bytes rather than the designer's state, because the answer is about
        // what reaches the table.
        EXPECT_EQ(tabela().Layout(codigo) != original, c.grava) << c.resposta;
    }
}

TEST_F(ModelosRelatorioTeste, ATemplateAnotherUserSavedMeanwhileIsOverwrittenAndTheUserIsTold)
{
    Registro reg;
    const int codigo = tabela().Inclui(QStringLiteral("Meu"), report::saveLayout(reg.r));
    TFRelatorio g(*dm, ChaveLayoutRegistroRestos(), reg.r, reg.r);
    QByteArray nossa;
    g.abreEditor = [&](report::ReportDesignerWindow &janela) {
        // Plays the other user: the row changes after the designer has loaded it and before our
        // own save.
        Registro outro;
        outro.r.setCaption(QStringLiteral("ppTitulo"), QStringLiteral("DO OUTRO USUÁRIO"));
        tabela().GravaLayout(codigo, report::saveLayout(outro.r));

        janela.designer().setText({QStringLiteral("title"), QStringLiteral("ppTitulo")}, QStringLiteral("NOSSO"));
        dialogos.mostrados.clear();
        // The save still succeeds, so the last one to save wins and the message is the only sign
        // of the overwritten work. These ASSERTs leave just the lambda, not the whole test.
        ASSERT_TRUE(janela.salva());
        ASSERT_EQ(dialogos.mostrados.size(), 1u);
        EXPECT_TRUE(dialogos.mostrados[0].texto.contains(QStringLiteral("alterado por outro usuário")));
        // Saved again: this time it was ours, nothing to tell.
        janela.designer().setText({QStringLiteral("title"), QStringLiteral("ppTitulo")}, QStringLiteral("NOSSO 2"));
        ASSERT_TRUE(janela.salva());
        // The count stays at one only if the designer now compares the row with its own last save,
        // and no longer with the layout it first opened.
        EXPECT_EQ(dialogos.mostrados.size(), 1u);
        // Kept for the check after Alterar returns, when the designer may no longer exist.
        nossa = janela.designer().layout();
    };
    g.Seleciona(0);
    g.Alterar();
    EXPECT_EQ(tabela().Layout(codigo), nossa);

    // Deleted meanwhile: told, nothing written, and the designer stays modified.
    g.abreEditor = [&](report::ReportDesignerWindow &janela) {
        // With the row gone there is nothing to update. The save must report failure and keep the
        // modified mark, or the user could close the window and lose the work without being asked.
        executa(QStringLiteral("DELETE FROM RB_RELATORIOS WHERE CODIGO = %1").arg(codigo));
        janela.designer().setText({QStringLiteral("title"), QStringLiteral("ppTitulo")}, QStringLiteral("PERDIDO?"));
        dialogos.mostrados.clear();
        EXPECT_FALSE(janela.salva());
        EXPECT_TRUE(janela.designer().isModified());
        ASSERT_FALSE(dialogos.mostrados.empty());
        EXPECT_TRUE(dialogos.mostrados.back().texto.contains(QStringLiteral("excluído por outro usuário")));
    };
    // The row is still selected from the first round, so the command runs again with the new
    // editor function.
    g.Alterar();
}

TEST_F(ModelosRelatorioTeste, ATemplateTheDesignerCannotReadIsNamedAndOffersTheOriginalLayoutLeavingTheRowAsItWas)
{
    Registro reg;
    ModelosRelatorio t = tabela();
    const QByteArray estranho("TPF0 binario");
    // Marked as the default so that restoring the original layout has a visible effect: the mark
    // goes from S to N.
    t.DefinePadrao(t.Inclui(QStringLiteral("Estranho"), estranho));
    TFRelatorio g(*dm, ChaveLayoutRegistroRestos(), reg.r, reg.r);
    bool abriu = false;
    // Notes whether the designer was opened, which must not happen with either answer.
    g.abreEditor = [&](report::ReportDesignerWindow &) { abriu = true; };
    // "Não" goes first because "Sim" clears the default mark. In both rounds the stored bytes must
    // stay as they were, even though they cannot be read.
    for (const Botao resposta : {BotaoNao, BotaoSim}) {
        g.Seleciona(0);
        dialogos.mostrados.clear();
        dialogos.responde(resposta);
        g.Alterar();
        ASSERT_FALSE(dialogos.mostrados.empty());
        EXPECT_TRUE(dialogos.mostrados[0].texto.contains(QStringLiteral("\"Estranho\"")));
        EXPECT_TRUE(dialogos.mostrados[0].texto.contains(QStringLiteral("Layout Original")));
        EXPECT_FALSE(abriu);
        EXPECT_EQ(t.Layout(t.Lista().front().codigo), estranho);
    }
    // "Sim" restored the original: no template is the default any more.
    EXPECT_EQ(linhas(), (QStringList{"Estranho N -"}));
    EXPECT_TRUE(dialogos.mostrados.back().texto.startsWith(QStringLiteral("Layout Padrão Restaurado")));
}

TEST_F(ModelosRelatorioTeste, TheDefaultTemplateIsLoadedOnlyWhenThereIsAReadableOne)
{
    Registro reg;
    const QString desenhado = reg.dump();
    ModelosRelatorio t = tabela();

    // None marked: the designed layout.
    t.Inclui(QStringLiteral("Outro"), report::saveLayout(reg.r));
    // A template exists here but is not marked as the default, so it must not be applied.
    CarregarLayoutPadrao(*dm, {&reg.r}, ChaveLayoutRegistroRestos(), reg.r);
    EXPECT_EQ(reg.dump(), desenhado);

    // Two marked: the first by code.
    Registro a, b;
    a.r.setCaption(QStringLiteral("ppTitulo"), QStringLiteral("PRIMEIRO"));
    b.r.setCaption(QStringLiteral("ppTitulo"), QStringLiteral("SEGUNDO"));
    const int primeiro = t.Inclui(QStringLiteral("A"), report::saveLayout(a.r), true);
    const int segundo = t.Inclui(QStringLiteral("B"), report::saveLayout(b.r));
    // The two marks are set by SQL, as the manager's own command leaves a single default. "A" was
    // added first and has the lower code, so its title must win.
    executa(QStringLiteral("UPDATE RB_RELATORIOS SET PADRAO = 'S' WHERE CODIGO IN (%1, %2)").arg(primeiro).arg(segundo));
    CarregarLayoutPadrao(*dm, {&reg.r}, ChaveLayoutRegistroRestos(), reg.r);
    EXPECT_EQ(reg.r.component(QStringLiteral("ppTitulo")).caption, QStringLiteral("PRIMEIRO"));

    // A foreign layout is told, and the report keeps what it has.
    Registro c;
    // DefinePadrao has to clear the marks on "A" and "B" as well. Otherwise "A", with its lower
    // code, would be loaded and no message would appear.
    t.DefinePadrao(t.Inclui(QStringLiteral("Estranho"), QByteArray("TPF0 binario")));
    dialogos.mostrados.clear();
    CarregarLayoutPadrao(*dm, {&c.r}, ChaveLayoutRegistroRestos(), c.r);
    ASSERT_EQ(dialogos.mostrados.size(), 1u);
    EXPECT_TRUE(dialogos.mostrados[0].texto.contains(QStringLiteral("layout original")));
    // The unreadable template leaves the report as designed, so printing can go on with it.
    EXPECT_EQ(c.dump(), desenhado);
}

TEST_F(ModelosRelatorioTeste, TheFooterStampIsAddedOnceAndOnlyWhenTheEntityAsksForIt)
{
    struct Caso {
        const char *dataHora;
        double altura, alturaEsperada;
        int rotulos;
    };
    // Without the stamp the footer keeps its height and its single label. With it, two labels are
    // added: a footer of 8 grows to 10 to hold them, and one of 12 already has room and stays.
    for (const Caso &c : {Caso{"N", 8, 8, 1}, Caso{"S", 8, 10, 3}, Caso{"S", 12, 12, 3}}) {
        executa(QStringLiteral("UPDATE CADCLI SET DATAHORAREL = '%1'").arg(QLatin1String(c.dataHora)));
        // Closes the client data set so that the next use reads the value just written and not the
        // row held from the previous round.
        dm->cdsCliente.Close();
        Registro reg;
        reg.r.pageFooter.height = c.altura;
        // Loaded twice on the same report: if the second pass stamped again, the footer would end
        // with five labels instead of three.
        for (int vez = 0; vez < 2; ++vez) CarregarLayoutPadrao(*dm, {&reg.r}, ChaveLayoutRegistroRestos(), reg.r);
        EXPECT_EQ(reg.r.pageFooter.height, c.alturaEsperada) << c.dataHora;
        EXPECT_EQ(int(reg.r.pageFooter.components.items().size()), c.rotulos) << c.dataHora;
        if (c.rotulos == 3) {
            EXPECT_EQ(reg.r.component(QStringLiteral("lblUsuarioRel")).caption, QStringLiteral("Usuário: MARIA"));
            EXPECT_EQ(reg.r.component(QStringLiteral("lblDataHoraRel")).font.family, QStringLiteral("Roman 20cpi"));
        }
    }
}

TEST_F(ModelosRelatorioTeste, AnImportedFileBecomesTheDefaultAndIsRenamedOnlyOnceCommitted)
{
    Registro reg;
    reg.r.setCaption(QStringLiteral("ppTitulo"), QStringLiteral("IMPORTADO"));
    const QString pasta = RetornaCaminho(QStringLiteral("RTM"));
    // Writes a file into the folder the import reads from. The QFile closes at the end of the
    // lambda, before the import opens and renames the file.
    auto grava = [&](const QString &nome, const QByteArray &bytes) {
        QFile f(QDir(pasta).filePath(nome));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    };
    ModelosRelatorio t = tabela();
    // Starts as the default, so the rows checked after the import show the mark moving from
    // "Antigo" to the new template.
    t.Inclui(QStringLiteral("Antigo"), report::saveLayout(reg.r), true);

    grava(QStringLiteral("REG.RTM"), report::saveLayout(reg.r));
    Registro alvo;
    ImportarArquivoLayout(*dm, ChaveLayoutRegistroRestos(), QStringLiteral("REG.RTM"), alvo.r);
    EXPECT_EQ(linhas(), (QStringList{"Antigo N -", "REG.RTM S -"}));
    // The file has to leave its old name, so that the same import does not find it again, and is
    // kept under a prefix rather than deleted.
    EXPECT_FALSE(QFile::exists(QDir(pasta).filePath(QStringLiteral("REG.RTM"))));
    EXPECT_TRUE(QFile::exists(QDir(pasta).filePath(QStringLiteral("_IMPORTADO_REG.RTM"))));

    // A name the table refuses (over 60 characters): nothing committed, the file stays.
    const QString longo = QString(61, u'X') + QStringLiteral(".RTM");
    grava(longo, report::saveLayout(reg.r));
    // The name has 61 letters plus ".RTM", 65 characters in all. Renaming has to wait for the
    // commit: done earlier, this failure would leave a file marked as imported with no template
    // behind it.
    EXPECT_ANY_THROW(ImportarArquivoLayout(*dm, ChaveLayoutRegistroRestos(), longo, alvo.r));
    EXPECT_TRUE(QFile::exists(QDir(pasta).filePath(longo)));
    EXPECT_EQ(linhas(), (QStringList{"Antigo N -", "REG.RTM S -"}));

    // A file of another program: told, kept, nothing added.
    grava(QStringLiteral("VELHO.RTM"), QByteArray("TPF0"));
    dialogos.mostrados.clear();
    ImportarArquivoLayout(*dm, ChaveLayoutRegistroRestos(), QStringLiteral("VELHO.RTM"), alvo.r);
    EXPECT_EQ(dialogos.mostrados.size(), 1u);
    EXPECT_TRUE(QFile::exists(QDir(pasta).filePath(QStringLiteral("VELHO.RTM"))));
    // Still the two rows from before: the unreadable file was neither added nor renamed, and the
    // existing default was left alone.
    EXPECT_EQ(linhas().size(), 2);
}

}  // namespace
