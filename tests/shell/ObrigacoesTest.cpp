// The financial-obligation filters over the demo installation (state GO): the file's
// defaults by state, the choice of plan, masks edited in the grid, and a damaged file
// that is reported and never overwritten. The file is read back through the data
// packet layer, as the RGF annex V builder reads it.
#include "shell/UParamObrigacoes.h"

#include "fixture/InstalacaoTeste.h"
#include "platform/db/Query.h"
#include "platform/dataset/DataSetGridModel.h"
#include "shell/BaseDados.h"
#include "shell/RegistroJanelas.h"
#include "shell/RegistroParametros.h"
#include "support/DialogoRoteiro.h"
#include "support/QtPrinters.h"

#include <QApplication>
#include <QFile>
#include <QKeyEvent>
#include <QGroupBox>
#include <QRadioButton>
#include <QTableView>

#include <gtest/gtest.h>

#include <memory>

using namespace q582;

namespace {

// Drives the obligation filters through their window, and once through the logic class alone, then
// checks what reached the file. Each test starts with a connected data module and no file, so the
// first opening has to create it. `abre` makes the window, the test acts on its buttons or grid,
// and closing it stores the changes. `doArquivo` then turns the stored file into one line of text
// to compare, while `grade` gives the masks the window is showing.
class Obrigacoes : public teste::InstalacaoTeste {
protected:
    void SetUp() override
    {
        // The installation comes first, then the year, then the module built on that state;
        // `arquivo` needs the module to work out the path, so the removal is last.
        InstalacaoTeste::SetUp();
        estado.ANO_EXERCICIO = QStringLiteral("2026");
        dm = std::make_unique<Tdm>(estado);
        ASSERT_TRUE(dm->ConectaConexao());
        QFile::remove(arquivo());
    }
    void TearDown() override
    {
        // Reverse order of creation: the window works on the data module, and the module on the
        // installation.
        janela.reset();
        dm.reset();
        InstalacaoTeste::TearDown();
    }
    void estadoDaEntidade(const char *uf)
    {
        db::Query q(dm->Conexao, QStringLiteral("UPDATE CADCLI SET EST = :EST"));
        q.setParam(QStringLiteral("EST"), QLatin1String(uf));
        q.execute();
        // Closed so that the next opening reads the entity with its new state instead of the rows
        // already loaded.
        dm->cdsCabRel.Close();
    }
    QString arquivo() const { return ParamObrigacoes(*dm).arquivo(); }
    void abre()
    {
        RegistraJanelasParametros(*dm);
        // The new window is created before reset destroys the previous one, so both exist for a
        // moment when a test opens it twice.
        janela.reset(qobject_cast<TFrmParamObrigacoes *>(RegistroJanelas::cria(QStringLiteral("FrmParamObrigacoes"), nullptr)));
        ASSERT_NE(janela, nullptr);
        janela->show();
    }
    // "SIAFI S: FILTRA 211% | QORA F: FILTRA 323%, ..." read from the file as the
    // annex V builder reads it, into the data module's twins.
    QString doArquivo()
    {
        ClientDataSet &planos = dm->CdsPlanoC;
        ClientDataSet &contas = dm->CdsDetalhe;
        ObrigacoesFinanceiras::AbreOuCria(planos, contas, arquivo(), QStringLiteral("??"));
        QStringList linhas;
        for (planos.First(); !planos.Eof(); planos.Next()) {
            QStringList mascaras;
            // The masks follow the plan on which `planos` stands, so the inner walk starts again
            // from First for every plan.
            for (contas.First(); !contas.Eof(); contas.Next())
                mascaras << contas.FieldByName(QStringLiteral("TIPO")).AsString() + u' ' +
                                contas.FieldByName(QStringLiteral("CONTA")).AsString();
            linhas << planos.FieldByName(QStringLiteral("tipoplano")).AsString() + u' ' +
                          planos.FieldByName(QStringLiteral("Ativo")).AsString() + QStringLiteral(": ") +
                          mascaras.join(QStringLiteral(", "));
        }
        planos.Close();
        return linhas.join(QStringLiteral(" | "));
    }
    QStringList grade()
    {
        QStringList v;
        // Column 0 is the mask's type and column 1 its account, read as the grid displays them.
        auto *modelo = janela->DBGrid1->model();
        for (int r = 0; r < modelo->rowCount(); ++r)
            v << modelo->index(r, 0).data().toString() + u' ' + modelo->index(r, 1).data().toString();
        return v;
    }

    EstadoExecucao estado;
    teste::DialogoRoteiro dialogos;
    std::unique_ptr<Tdm> dm;
    std::unique_ptr<TFrmParamObrigacoes> janela;
};

// The suite chart's masks are the same in every state tested here; what varies is the flag of each
// plan.
const QString QoraPadrao = QStringLiteral(u"FILTRA 323%, FILTRA 324%, NÃO FILTRA 3237%");

TEST_F(Obrigacoes, FirstUseWritesTheDefaultsOfTheEntitysState)
{
    struct Caso {
        const char *uf;
        bool escolhaVisivel;
        const char *radio;
        QStringList grade;
        QString arquivo;
    };
    // In SP the choice is hidden, SIAFI is in use (S) and the suite chart is marked F. In GO the
    // choice is shown, the suite chart is in use and SIAFI is marked N.
    const Caso casos[] = {
        {"SP", false, "Plano SIAFI", {QStringLiteral("FILTRA 211%")},
         QStringLiteral("SIAFI S: FILTRA 211% | QORA F: ") + QoraPadrao},
        {"GO", true, "Plano QORA", {QStringLiteral("FILTRA 323%"), QStringLiteral("FILTRA 324%"), QStringLiteral(u"NÃO FILTRA 3237%")},
         QStringLiteral("SIAFI N: FILTRA 211% | QORA S: ") + QoraPadrao},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.uf);
        // Without this the second state would find the file written for the first, and its own
        // defaults would not be created.
        QFile::remove(arquivo());
        estadoDaEntidade(c.uf);
        abre();
        // Saved at once, before anything is closed.
        EXPECT_EQ(doArquivo(), c.arquivo);
        EXPECT_EQ(janela->RadioGroup1->isVisibleTo(janela.get()), c.escolhaVisivel);
        EXPECT_EQ((janela->RadioSiafi->isChecked() ? janela->RadioSiafi : janela->RadioQora)->text(), QLatin1String(c.radio));
        EXPECT_EQ(grade(), c.grade);
        // Closing with nothing changed must leave the stored filters as they were.
        janela->reject();
        EXPECT_EQ(doArquivo(), c.arquivo);
    }
    EXPECT_TRUE(dialogos.mostrados.empty());
}

TEST_F(Obrigacoes, ChoosingAPlanMarksTheOtherNotInUse)
{
    abre();
    // The grid changes to the other plan's masks at once; the file is compared after accept.
    janela->RadioSiafi->click();
    EXPECT_EQ(grade(), QStringList{QStringLiteral("FILTRA 211%")});
    janela->accept();
    EXPECT_EQ(doArquivo(), QStringLiteral("SIAFI S: FILTRA 211% | QORA N: ") + QoraPadrao);

    // In a state that imposes SIAFI the suite chart starts as 'F' and becomes 'N' once a
    // plan is chosen.
    QFile::remove(arquivo());
    estadoDaEntidade("PA");
    // The same steps without a window: FormShow loads, EscolhePlano marks and FormClose saves, in
    // that order.
    ParamObrigacoes logica(*dm);
    logica.FormShow();
    EXPECT_TRUE(logica.PlanoSiafi());
    // SIAFI is already the plan in use, yet choosing it explicitly still turns the other plan's F
    // into N.
    logica.EscolhePlano(true);
    logica.FormClose();
    EXPECT_EQ(doArquivo(), QStringLiteral("SIAFI S: FILTRA 211% | QORA N: ") + QoraPadrao);
}

TEST_F(Obrigacoes, MasksEditedInTheGridAreSavedOnClosing)
{
    abre();
    QTableView *grade = janela->DBGrid1;
    auto *modelo = grade->model();
    // The grid starts with 323%, 324% and 3237%, so row 1 turns 324% into 325%.
    ASSERT_TRUE(modelo->setData(modelo->index(1, 1), QStringLiteral("325%")));
    // Ctrl+Delete on the first mask, confirmed; Insert for a new one.
    grade->setCurrentIndex(modelo->index(0, 1));
    // The answer is queued beforehand because sendEvent handles the key, question included, before
    // it returns.
    dialogos.responde(BotaoSim);
    QKeyEvent apaga(QEvent::KeyPress, Qt::Key_Delete, Qt::ControlModifier);
    QApplication::sendEvent(grade, &apaga);
    QKeyEvent insere(QEvent::KeyPress, Qt::Key_Insert, Qt::NoModifier);
    QApplication::sendEvent(grade, &insere);
    // Three masks less the deleted one plus the new one; the cursor must wait on the new row's
    // account cell.
    ASSERT_EQ(modelo->rowCount(), 3);
    EXPECT_EQ(grade->currentIndex(), modelo->index(2, 1));
    ASSERT_TRUE(modelo->setData(modelo->index(2, 0), QStringLiteral(u"NÃO FILTRA")));
    // Written straight to the dataset with no Post, so the row is still being edited when the next
    // Insert leaves it; the expected file shows that 3251% is kept.
    ClientDataSet &contas = janela->logica().CdsDetalhe;
    contas.Edit();
    contas.FieldByName(QStringLiteral("CONTA")).SetAsString(QStringLiteral("3251%"));
    // A mask added and left without an account is dropped.
    QApplication::sendEvent(grade, &insere);
    // Left pending: closing posts it.
    janela->reject();
    ASSERT_EQ(dialogos.mostrados.size(), 1u);
    EXPECT_EQ(dialogos.mostrados[0].texto, QStringLiteral("Excluir o registro?"));
    // 323% was deleted, 324% became 325%, 3237% was untouched, 3251% was added and the mask
    // without an account is absent.
    EXPECT_EQ(doArquivo(), QStringLiteral(u"SIAFI N: FILTRA 211% | QORA S: FILTRA 325%, NÃO FILTRA 3237%, NÃO FILTRA 3251%"));
}

TEST_F(Obrigacoes, ADamagedFileIsReportedAndKept)
{
    // The XML breaks off inside the metadata, so it cannot be read as a data packet.
    const QByteArray danificado = "<?xml version=\"1.0\"?><DATAPACKET><METADATA>";
    {
        // The block closes the file, so its bytes are on disk before the window opens it.
        QFile f(arquivo());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(danificado);
    }
    abre();
    ASSERT_EQ(dialogos.mostrados.size(), 1u);
    EXPECT_TRUE(dialogos.mostrados[0].texto.contains(QLatin1String(ObrigacoesFinanceiras::Arquivo), Qt::CaseInsensitive))
        << dialogos.mostrados[0].texto.toStdString();
    // Closing is the moment when the window normally saves, so the bytes are compared after it.
    janela->reject();
    QFile f(arquivo());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), danificado);
}

}  // namespace
