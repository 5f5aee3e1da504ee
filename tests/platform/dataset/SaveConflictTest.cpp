// Two users on one data file (two modules on the shared folder, or two windows): a save
// over a file that someone wrote since it was loaded is refused, naming the file, and the
// user chooses between reloading it and going on with the edit on the screen; never a
// silent overwrite of the other's change.
#include "DataSetTestSupport.h"
#include "platform/ErroAplicacao.h"
#include "support/DialogoRoteiro.h"
#include "support/QtPrinters.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

using namespace q582;
using q582::test::column;
using q582::test::define;
using q582::test::readFile;
using q582::test::writeFile;

namespace {

class SaveConflict : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        file = dir.filePath("ANX7_RP_Q168.XML");
        ClientDataSet store;
        define(store, {{"SEQ", FieldType::Integer}, {"NOCAT", FieldType::String, 40}});
        store.AppendRecord({1, "um"});
        store.AppendRecord({2, "dois"});
        store.SaveToFile(file);
    }

    // What a window does: open the store, change a line, post.
    void edit(ClientDataSet &cds, int seq, const QString &nocat)
    {
        if (!cds.Active()) {
            cds.SetFileName(file);
            cds.Open();
        }
        ASSERT_TRUE(cds.Locate("SEQ", seq));
        cds.Edit();
        cds.FieldByName("NOCAT").SetAsString(nocat);
        cds.Post();
    }

    QStringList saved()
    {
        ClientDataSet check;
        check.LoadFromFile(file);
        return column(check, "NOCAT");
    }

    QStringList filesInFolder() const { return QDir(dir.path()).entryList(QDir::Files | QDir::Hidden); }

    QTemporaryDir dir;
    QString file;
};

// The refusal as the user sees it.
void expectRefusal(const PedidoDialogo &d, const QString &file)
{
    EXPECT_EQ(d.tipo, TipoDialogo::Aviso);
    EXPECT_EQ(d.botoes, Botoes(BotaoSim | BotaoNao));
    EXPECT_EQ(d.legendas, QStringList({"Recarregar", "Continuar editando"}));
    EXPECT_EQ(d.padrao, BotaoNao);  // a run with no one at the screen keeps the edit
    EXPECT_EQ(d.texto, QStringLiteral(u"O arquivo \"%1\" foi alterado por outro usuário (ou por outra janela) depois que "
                                      u"foi aberto aqui. Gravar agora apagaria essa alteração: nada foi gravado.\r\r"
                                      u"Recarregar: abre o arquivo como ele está agora; o que foi digitado aqui e não "
                                      u"gravado é descartado.\r"
                                      u"Continuar editando: mantém na tela o que foi digitado, sem gravar.")
                           .arg(file));
}

// Whatever changed the file between the load and the save (another module's save of
// another line, other bytes of the same size, another file put in its place), closing and
// an explicit save both refuse: "Continuar editando" keeps the edit open and the file as
// the other left it; "Recarregar" shows the file as it is now, and closing then writes
// nothing. A file written again with the same bytes, or deleted, took nothing from anyone:
// the save goes on.
TEST_F(SaveConflict, AFileChangedSinceItWasLoadedIsNeverOverwritten)
{
    struct Change {
        const char *what;
        std::function<void()> change;
        QStringList other;  // what the file holds after the change; empty: the save goes on
    };
    const Change changes[] = {
        {"another module saved another line",
         [&] {
             ClientDataSet other;
             edit(other, 2, "dois do outro");
             other.Close();
         },
         {"um", "dois do outro"}},
        {"same size, other bytes",
         [&] { writeFile(file, readFile(file).replace("\"um\"", "\"UM\"")); },
         {"UM", "dois"}},
        {"another file put in its place",
         [&] {
             ClientDataSet other;
             define(other, {{"SEQ", FieldType::Integer}, {"NOCAT", FieldType::String, 40}});
             other.AppendRecord({1, "novo"});
             other.SaveToFile(dir.filePath("NOVO.XML"));
             QFile::remove(file);
             QFile::rename(dir.filePath("NOVO.XML"), file);
         },
         {"novo"}},
        {"written again with the same bytes", [&] { writeFile(file, readFile(file)); }, {}},
        {"deleted", [&] { QFile::remove(file); }, {}},
    };
    struct Save {
        const char *how;
        std::function<void(ClientDataSet &)> save;
    };
    const Save saves[] = {
        {"Close", [](ClientDataSet &cds) { cds.Close(); }},
        {"SaveToFile", [](ClientDataSet &cds) { cds.SaveToFile(); }},
    };
    for (const Save &s : saves) {
        for (const Change &c : changes) {
            SetUp();
            teste::DialogoRoteiro dialogs;
            ClientDataSet cds("cdsDados");
            edit(cds, 1, "um digitado");
            c.change();
            const QByteArray changed = readFile(file);
            if (c.other.isEmpty()) {
                EXPECT_NO_THROW(s.save(cds)) << s.how << ", " << c.what;
                EXPECT_TRUE(dialogs.mostrados.empty()) << s.how << ", " << c.what;
                EXPECT_EQ(saved(), QStringList({"um digitado", "dois"})) << s.how << ", " << c.what;
                continue;
            }
            dialogs.responde(BotaoNao);
            EXPECT_THROW(s.save(cds), AbortoSilencioso) << s.how << ", " << c.what;
            ASSERT_EQ(dialogs.mostrados.size(), 1u) << s.how << ", " << c.what;
            expectRefusal(dialogs.mostrados[0], file);
            EXPECT_TRUE(readFile(file) == changed) << s.how << ", " << c.what;
            ASSERT_TRUE(cds.Active()) << s.how << ", " << c.what;
            EXPECT_EQ(column(cds, "NOCAT"), QStringList({"um digitado", "dois"})) << s.how << ", " << c.what;

            // The same choice again until the user reloads: the file as it is now.
            dialogs.responde(BotaoSim);
            EXPECT_THROW(s.save(cds), AbortoSilencioso) << s.how << ", " << c.what;
            ASSERT_TRUE(cds.Active()) << s.how << ", " << c.what;
            EXPECT_EQ(column(cds, "NOCAT"), c.other) << s.how << ", " << c.what;
            cds.Close();
            EXPECT_EQ(dialogs.mostrados.size(), 2u) << s.how << ", " << c.what;
            EXPECT_TRUE(readFile(file) == changed) << s.how << ", " << c.what;

            // Typed again over the reloaded file, the edit is saved beside the other's.
            edit(cds, 1, "um de novo");
            cds.Close();
            QStringList both = c.other;
            both[0] = "um de novo";
            EXPECT_EQ(saved(), both) << s.how << ", " << c.what;
            EXPECT_EQ(filesInFolder(), QStringList{"ANX7_RP_Q168.XML"}) << s.how << ", " << c.what;
        }
    }
}

// A dataset freed with its edit cannot keep it: the user is told the edit of that file was
// not saved, and the other's change stays.
TEST_F(SaveConflict, FreeingAfterAnotherSaveTellsTheEditWasNotSaved)
{
    teste::DialogoRoteiro dialogs;
    {
        ClientDataSet cds;
        edit(cds, 1, "perdido");
        ClientDataSet other;
        edit(other, 2, "dois do outro");
        other.Close();
    }
    ASSERT_EQ(dialogs.mostrados.size(), 1u);
    EXPECT_EQ(dialogs.mostrados[0].texto,
              QStringLiteral(u"O arquivo \"%1\" foi alterado por outro usuário (ou por outra janela) depois que foi "
                             u"aberto aqui. As alterações feitas aqui não foram gravadas, para não apagar essa "
                             u"alteração.")
                  .arg(file));
    EXPECT_EQ(saved(), QStringList({"um", "dois do outro"}));
}

// A table built anew in memory, or emptied and filled again, replaces its file as a
// builder's run does: another run's file in between is no one's edit, and a re-run never
// refuses.
TEST_F(SaveConflict, ATableBuiltAnewReplacesTheFileUnchecked)
{
    teste::DialogoRoteiro dialogs;
    ClientDataSet run;
    run.SetFileName(file);
    run.Open();
    ClientDataSet other;
    edit(other, 2, "outra execução");
    other.Close();
    run.EmptyDataSet();
    run.AppendRecord({1, "esta execução"});
    run.SaveToFile();
    EXPECT_TRUE(dialogs.mostrados.empty());
    EXPECT_EQ(saved(), QStringList{"esta execução"});
}

// Two modules that loaded one file save it at the same moment, each its own line: one save
// goes through, the other is refused with the file named and writes nothing, so the file
// holds exactly one whole edit. Real processes, released together, several times over.
TEST_F(SaveConflict, TwoModulesSavingOneFileAtOnceNeverBothWrite)
{
    for (int round = 0; round < 6; ++round) {
        SetUp();
        QProcess first, second;
        first.start(Q582_GRAVA_CONCORRENTE, {file, "1", "um do primeiro"});
        second.start(Q582_GRAVA_CONCORRENTE, {file, "2", "dois do segundo"});
        for (QProcess *p : {&first, &second}) {
            ASSERT_TRUE(p->waitForReadyRead(20000)) << p->readAllStandardError().toStdString();
            ASSERT_EQ(p->readLine().trimmed(), "pronto");
        }
        first.write("grava\n");
        second.write("grava\n");
        for (QProcess *p : {&first, &second}) ASSERT_TRUE(p->waitForFinished(20000));
        const int a = first.exitCode(), b = second.exitCode();
        ASSERT_TRUE((a == 0 && b == 3) || (a == 3 && b == 0))
            << "round " << round << ": exit " << a << " and " << b << "\n"
            << first.readAllStandardError().toStdString() << second.readAllStandardError().toStdString();
        QProcess &refused = a == 3 ? first : second;
        const QString told = QString::fromUtf8(refused.readAllStandardError());
        EXPECT_TRUE(told.contains(QStringLiteral(u"O arquivo \"%1\" foi alterado por outro usuário").arg(file)))
            << told.toStdString();
        EXPECT_EQ(saved(), a == 0 ? QStringList({"um do primeiro", "dois"}) : QStringList({"um", "dois do segundo"}))
            << "round " << round;
        EXPECT_EQ(filesInFolder(), QStringList{"ANX7_RP_Q168.XML"}) << "round " << round;
    }
}

}  // namespace
