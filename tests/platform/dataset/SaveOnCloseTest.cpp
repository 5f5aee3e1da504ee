// A dataset tied to a data file whose save fails when it closes (a read-only file, a
// full disk): the user is told which file and why, and the edits stay in memory to be
// saved again or elsewhere.
#include "DataSetTestSupport.h"
#include "platform/ErroAplicacao.h"
#include "support/DialogoRoteiro.h"
#include "support/LimiteTamanho.h"
#include "support/QtPrinters.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <optional>

using namespace q582;
using q582::test::column;
using q582::test::define;
using q582::test::readFile;

namespace {

class SaveOnClose : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        file = dir.filePath("ANX7_RP_Q168.XML");
        ClientDataSet store;
        define(store, {{"SEQ", FieldType::Integer}, {"NOCAT", FieldType::String, 200}});
        store.AppendRecord({1, "antigo"});
        store.SaveToFile(file);
        before = readFile(file);
    }

    // What a window does: open the store, change its line, post.
    void edit(ClientDataSet &cds, const QString &nocat)
    {
        cds.SetFileName(file);
        cds.Open();
        cds.Edit();
        cds.FieldByName("NOCAT").SetAsString(nocat);
        cds.Post();
    }

    void setReadOnly(bool on)
    {
        const QFile::Permissions read = QFile::ReadOwner | QFile::ReadUser | QFile::ReadGroup | QFile::ReadOther;
        ASSERT_TRUE(QFile(file).setPermissions(on ? read : read | QFile::WriteOwner | QFile::WriteUser));
    }

    QStringList saved(const QString &path)
    {
        ClientDataSet check;
        check.LoadFromFile(path);
        return column(check, "NOCAT");
    }

    QStringList filesInFolder() const { return QDir(dir.path()).entryList(QDir::Files); }

    QTemporaryDir dir;
    QString file;
    QByteArray before;
};

// Frees the file the first time it is asked, then answers Retry: the user who made the
// file writable and pressed the button.
class FreeAndRetry : public ServicoDialogo {
public:
    explicit FreeAndRetry(std::function<void()> free) : m_free(std::move(free)) { instala(this); }
    ~FreeAndRetry() override { instala(nullptr); }
    Botao mostra(const PedidoDialogo &pedido) override
    {
        shown.push_back(pedido);
        if (shown.size() == 1) m_free();
        return (pedido.botoes & BotaoRepetir) ? BotaoRepetir : BotaoNenhum;
    }
    std::vector<PedidoDialogo> shown;

private:
    std::function<void()> m_free;
};

TEST_F(SaveOnClose, AReadOnlyFileIsToldAndTheEditsStayForAnotherTry)
{
    teste::DialogoRoteiro dialogs;
    setReadOnly(true);
    ClientDataSet cds("cdsDados");
    edit(cds, "digitado");

    dialogs.responde(BotaoCancelar);
    EXPECT_THROW(cds.Close(), AbortoSilencioso);  // the message was the word; the action ends
    ASSERT_EQ(dialogs.mostrados.size(), 1u);
    const PedidoDialogo &message = dialogs.mostrados[0];
    EXPECT_EQ(message.tipo, TipoDialogo::Erro);
    EXPECT_EQ(message.botoes, Botoes(BotaoRepetir | BotaoCancelar));
    EXPECT_EQ(message.padrao, BotaoCancelar);  // a run with no one at the screen never loops
    EXPECT_EQ(message.texto, QStringLiteral(u"Não foi possível gravar as alterações no arquivo:\r%1\r\r"
                                            u"Motivo: o arquivo é somente leitura.\r\r"
                                            u"As alterações continuam abertas: libere o arquivo e escolha "
                                            u"Repetir, ou grave-as em outro arquivo.")
                                 .arg(file));
    EXPECT_EQ(readFile(file), before);

    // Nothing typed is lost: the data stays open with the edit, and can go elsewhere.
    ASSERT_TRUE(cds.Active());
    EXPECT_EQ(column(cds, "NOCAT"), QStringList{"digitado"});
    const QString copy = dir.filePath("COPIA.XML");
    cds.SaveToFile(copy);
    EXPECT_EQ(saved(copy), QStringList{"digitado"});

    // An explicit save says the same, as an error of the dataset.
    try {
        cds.SaveToFile();
        ADD_FAILURE() << "saved over a read-only file";
    } catch (const DataSetError &e) {
        EXPECT_EQ(e.kind(), DataSetError::Kind::File);
        EXPECT_EQ(e.mensagem(), QStringLiteral(u"Não foi possível gravar o arquivo \"%1\": o arquivo é somente "
                                               u"leitura. O arquivo anterior foi mantido.")
                                    .arg(file));
    }

    // Once the file may be written, closing again saves what was typed.
    setReadOnly(false);
    cds.Close();
    EXPECT_FALSE(cds.Active());
    EXPECT_EQ(dialogs.mostrados.size(), 1u);
    EXPECT_EQ(saved(file), QStringList{"digitado"});
    EXPECT_EQ(filesInFolder(), (QStringList{"ANX7_RP_Q168.XML", "COPIA.XML"}));
}

// Retry in the message saves once the file is free, whether the window closes the
// dataset or frees it.
TEST_F(SaveOnClose, RetryFromTheMessageSavesTheEdits)
{
    for (const bool freeing : {false, true}) {
        setReadOnly(true);
        FreeAndRetry user([&] { setReadOnly(false); });
        {
            std::optional<ClientDataSet> cds(std::in_place);
            edit(*cds, freeing ? "liberado" : "fechado");
            if (freeing)
                cds.reset();
            else
                cds->Close();
        }
        ASSERT_EQ(user.shown.size(), 1u) << freeing;
        EXPECT_TRUE(user.shown[0].texto.contains(file)) << user.shown[0].texto.toStdString();
        EXPECT_EQ(saved(file), QStringList{freeing ? "liberado" : "fechado"});
    }
}

// Freeing cannot keep anything: the user is told (not just a log line) that the edits
// of that file are lost, and the file keeps what it held.
TEST_F(SaveOnClose, FreeingWithoutASaveSaysTheEditsAreLost)
{
    teste::DialogoRoteiro dialogs;
    setReadOnly(true);
    {
        ClientDataSet cds;
        edit(cds, "perdido");
        dialogs.responde(BotaoCancelar);
    }
    ASSERT_EQ(dialogs.mostrados.size(), 1u);
    EXPECT_EQ(dialogs.mostrados[0].texto,
              QStringLiteral(u"Não foi possível gravar as alterações no arquivo:\r%1\r\r"
                             u"Motivo: o arquivo é somente leitura.\r\r"
                             u"Libere o arquivo e escolha Repetir; Cancelar descarta as alterações.")
                  .arg(file));
    EXPECT_EQ(readFile(file), before);
}

// A write cut short by a full disk is named as such, never as an unknown error, both in
// the message on closing and in an explicit save; the old file stays, no temporary left.
TEST_F(SaveOnClose, AFullDiskIsNamedAsSuch)
{
    teste::DialogoRoteiro dialogs;
    // A large save, and one small enough to sit whole in a write buffer.
    struct Case { int rows; rlim_t limit; };
    for (const Case c : {Case{5000, 64 * 1024}, Case{20, 1024}}) {
        ClientDataSet cds;
        cds.SetFileName(file);
        cds.Open();
        for (int i = 0; i < c.rows; ++i) cds.AppendRecord({i + 2, QString(200, u'x')});

        QString explicitSave;
        {
            const teste::LimiteDeTamanho full(c.limit);
            try {
                cds.SaveToFile();
            } catch (const DataSetError &e) {
                explicitSave = e.mensagem();
            }
            dialogs.responde(BotaoCancelar);
            EXPECT_THROW(cds.Close(), AbortoSilencioso);
        }
        EXPECT_EQ(explicitSave, QStringLiteral(u"Não foi possível gravar o arquivo \"%1\": disco cheio (limite de "
                                               u"tamanho de arquivo atingido). O arquivo anterior foi mantido.")
                                    .arg(file))
            << c.rows;
        ASSERT_FALSE(dialogs.mostrados.empty());
        EXPECT_TRUE(dialogs.mostrados.back().texto.contains(
            QStringLiteral(u"%1\r\rMotivo: disco cheio (limite de tamanho de arquivo atingido).").arg(file)))
            << dialogs.mostrados.back().texto.toStdString();
        EXPECT_EQ(readFile(file), before);
        EXPECT_EQ(filesInFolder(), QStringList{"ANX7_RP_Q168.XML"});
        EXPECT_EQ(cds.RecordCount(), c.rows + 1);

        cds.Close();  // room again: saved on this close
        EXPECT_EQ(saved(file).size(), c.rows + 1);
        q582::test::writeFile(file, before);
    }
}

}  // namespace
