// The module's report options and the report signatures, over the demo installation:
// each option lands in its own column, a table without a row gets one, a failed save
// keeps nothing and leaves the window open, and the signatures window saves twice.
#include "shell/UParametros.h"
#include "shell/paramedu.h"

#include "fixture/InstalacaoTeste.h"
#include "platform/db/Query.h"
#include "shell/BaseDados.h"
#include "shell/RegistroJanelas.h"
#include "shell/RegistroParametros.h"
#include "support/DialogoRoteiro.h"
#include "support/QtPrinters.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>

#include <gtest/gtest.h>

#include <memory>

using namespace q582;

namespace {

class Parametros : public teste::InstalacaoTeste {
protected:
    // The base class prepares the installation first, because the connection opened here needs its
    // database.
    void SetUp() override
    {
        InstalacaoTeste::SetUp();
        estado.ANO_EXERCICIO = QStringLiteral("2026");
        dm = std::make_unique<Tdm>(estado);
        ASSERT_TRUE(dm->ConectaConexao());
    }
    // Reverse order of the set-up: the data module and its connection go before the installation
    // they use.
    void TearDown() override
    {
        dm.reset();
        InstalacaoTeste::TearDown();
    }
    void executa(const QString &sql) { db::Query(dm->Conexao, sql).execute(); }
    // The stored text of every option column, "PARAMEDU.RD=T PARAMORC.EMPENHADOSTN=N ...".
    QString colunas()
    {
        // Values of several rows are joined by commas and an empty table leaves nothing after the
        // equals sign. Matching a single letter therefore also proves that the table has exactly
        // one row.
        QStringList v;
        for (int i = 0; i < ParamEdu::NumOpcoes; ++i) {
            const auto &d = ParamEdu::definicao(ParamEdu::Opcao(i));
            db::Query q(dm->Conexao, QStringLiteral("SELECT %1 FROM %2").arg(QLatin1String(d.coluna), QLatin1String(d.tabela)));
            QStringList linhas;
            for (q.open(); !q.eof(); q.next()) linhas << q.value(0).toString();
            v << QStringLiteral("%1.%2=%3").arg(QLatin1String(d.tabela), QLatin1String(d.coluna), linhas.join(u','));
        }
        return v.join(u' ');
    }
    // The arguments follow the order of the options. RD stores T or F while the four PARAMORC
    // columns store S or N, so the caller passes the stored letter and not a boolean.
    QString esperado(const char *rd, const char *stn, const char *pr, const char *el34, const char *lrf)
    {
        return QStringLiteral("PARAMEDU.RD=%1 PARAMORC.EMPENHADOSTN=%2 PARAMORC.EMPENHADOSPR=%3 "
                              "PARAMORC.ANX_DP_ELEMENTO_34=%4 PARAMORC.EXPORTLRF=%5")
            .arg(QLatin1String(rd), QLatin1String(stn), QLatin1String(pr), QLatin1String(el34), QLatin1String(lrf));
    }

    EstadoExecucao estado;
    teste::DialogoRoteiro dialogos;
    std::unique_ptr<Tdm> dm;
};

// One object saves the cases in turn with a single option on, so each save after the first must
// also switch off the option before it.
TEST_F(Parametros, EachOptionIsStoredInItsOwnColumnAndReadBack)
{
    struct Caso {
        ParamEdu::Opcao opcao;
        QString colunas;
    };
    const Caso casos[] = {
        {ParamEdu::ReservaDotacao, esperado("T", "N", "N", "N", "N")},
        {ParamEdu::EmpenhadoStn, esperado("F", "S", "N", "N", "N")},
        {ParamEdu::EmpenhadoPr, esperado("F", "N", "S", "N", "N")},
        {ParamEdu::Elemento34, esperado("F", "N", "N", "S", "N")},
        {ParamEdu::ExportLrf, esperado("F", "N", "N", "N", "S")},
    };
    ParamEdu p(*dm);
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.opcao);
        // The empty braces start every option as false.
        ParamEdu::Opcoes o{};
        o[c.opcao] = true;
        p.Grava(o);
        EXPECT_EQ(colunas(), c.colunas);
        EXPECT_EQ(p.Le(), o);
    }
}

TEST_F(Parametros, EmptyTablesGetTheirRowAndNullsReadAsUnchecked)
{
    executa(QStringLiteral("DELETE FROM PARAMEDU"));
    // The first table has no row and two columns of the second are null, so four options must read
    // as false and only EMPENHADOSTN, set to S, as true.
    executa(QStringLiteral("UPDATE PARAMORC SET ANX_DP_ELEMENTO_34 = NULL, EXPORTLRF = NULL, EMPENHADOSTN = 'S'"));
    ParamEdu p(*dm);
    EXPECT_EQ(p.Le(), (ParamEdu::Opcoes{false, true, false, false, false}));

    // Both tables have now been emptied, so the save can't rely on updating a row that is there.
    executa(QStringLiteral("DELETE FROM PARAMORC"));
    p.Grava({true, false, false, true, true});
    EXPECT_EQ(colunas(), esperado("T", "N", "N", "S", "S"));
}

// The suite's parameter tables need not have the demo's key column: the first row is
// read, and an empty table gets its row through the options' own columns.
TEST_F(Parametros, OptionsAreReadAndSavedOnTablesWithoutAKeyColumn)
{
    // The key constraint goes first, since the database refuses to drop a column that a constraint
    // still uses.
    for (const char *tabela : {"PARAMEDU", "PARAMORC"}) {
        executa(QStringLiteral("ALTER TABLE %1 DROP CONSTRAINT PK_%1").arg(QLatin1String(tabela)));
        executa(QStringLiteral("ALTER TABLE %1 DROP ID").arg(QLatin1String(tabela)));
    }
    ParamEdu p(*dm);
    // This save finds the demo's rows and changes them. The second one, after the deletes, must
    // create them without a key; it uses the opposite value for every option, so no leftover can
    // pass for a saved one.
    const ParamEdu::Opcoes a{true, true, false, false, true};
    p.Grava(a);
    EXPECT_EQ(colunas(), esperado("T", "S", "N", "N", "S"));
    EXPECT_EQ(p.Le(), a);

    executa(QStringLiteral("DELETE FROM PARAMEDU"));
    executa(QStringLiteral("DELETE FROM PARAMORC"));
    const ParamEdu::Opcoes b{false, false, true, true, false};
    p.Grava(b);
    EXPECT_EQ(colunas(), esperado("F", "N", "S", "S", "N"));
    EXPECT_EQ(p.Le(), b);
}

TEST_F(Parametros, WindowShowsTheOptionsAndSavesOnOkSoReportsReadTheNewValues)
{
    executa(QStringLiteral("UPDATE PARAMORC SET EMPENHADOSTN = 'S'"));
    // A report has read the old value into the shared dataset.
    dm->cdsParamOrc.Open();
    RegistraJanelasParametros(*dm);
    // The window is created by its registered name, as a plain widget without a parent, so the
    // pointer here owns it; the cast then proves that the name leads to the right class.
    std::unique_ptr<QWidget> criada(RegistroJanelas::cria(QStringLiteral("Frmparamedu"), nullptr));
    auto *janela = qobject_cast<TFrmParamEdu *>(criada.get());
    ASSERT_NE(janela, nullptr);
    janela->show();
    QCheckBox *stn = janela->caixas[ParamEdu::EmpenhadoStn];
    QCheckBox *lrf = janela->caixas[ParamEdu::ExportLrf];
    EXPECT_TRUE(stn->isChecked());
    EXPECT_EQ(stn->text(), QStringLiteral("Sim"));
    EXPECT_EQ(lrf->text(), QStringLiteral(u"Não"));

    // One option goes from on to off and the other from off to on, so both directions of the
    // caption and of the save are covered.
    stn->click();
    lrf->click();
    EXPECT_EQ(stn->text(), QStringLiteral(u"Não"));
    EXPECT_EQ(lrf->text(), QStringLiteral("Sim"));
    janela->BtnOK->click();
    EXPECT_EQ(janela->result(), QDialog::Accepted);
    EXPECT_EQ(colunas(), esperado("F", "N", "N", "N", "S"));
    // The dataset was opened before the save and may be open or closed now. Either way it must
    // deliver the new N; an open one still holding the old S would fail.
    if (!dm->cdsParamOrc.Active()) dm->cdsParamOrc.Open();
    EXPECT_EQ(dm->cdsParamOrc.FieldByName(QStringLiteral("EMPENHADOSTN")).AsString(), QStringLiteral("N"));
    EXPECT_TRUE(dialogos.mostrados.empty());
}

TEST_F(Parametros, RefusedSavesKeepNothingAndTheWindowsStayWithWhatWasTyped)
{
    // The last statement of the save is refused: the first ones must not stay.
    executa(QStringLiteral("ALTER TABLE PARAMORC ADD CONSTRAINT CK_TESTE_LRF CHECK (EXPORTLRF <> 'S')"));
    TFrmParamEdu janela(*dm);
    janela.show();
    janela.caixas[ParamEdu::ReservaDotacao]->click();
    janela.caixas[ParamEdu::ExportLrf]->click();
    janela.BtnOK->click();

    EXPECT_EQ(colunas(), esperado("F", "N", "N", "N", "N"));
    EXPECT_TRUE(janela.isVisible());
    EXPECT_TRUE(janela.caixas[ParamEdu::ReservaDotacao]->isChecked());
    ASSERT_EQ(dialogos.mostrados.size(), 1u);
    EXPECT_EQ(dialogos.mostrados[0].tipo, TipoDialogo::Erro);

    // The same for the signatures: nothing written, the typed names kept, not "Fechar".
    executa(QStringLiteral("ALTER TABLE PARAMRELATORIO ADD CONSTRAINT CK_TESTE_NOME CHECK (NOME3 IS NULL OR NOME3 <> 'RECUSADO')"));
    // A separate reader is used before and after, so the comparison is between stored values and
    // not what the window holds.
    const Assinaturas antes = ParamAssinaturas(*dm).Le();
    TfrmParamentros assinaturas(*dm);
    assinaturas.show();
    assinaturas.nome[0]->setText(QStringLiteral("Outra Pessoa"));
    assinaturas.nome[2]->setText(QStringLiteral("RECUSADO"));
    assinaturas.BtnOk->click();
    EXPECT_EQ(ParamAssinaturas(*dm).Le(), antes);
    EXPECT_TRUE(assinaturas.isVisible());
    EXPECT_EQ(assinaturas.nome[0]->text(), QStringLiteral("Outra Pessoa"));
    // The caption changes to "Fechar" after a successful save, as the next test shows; here it
    // must not.
    EXPECT_EQ(assinaturas.BtnCancela->text(), QStringLiteral("Cancela"));
    // Counts both windows: the box of the options window is still in the list.
    EXPECT_EQ(dialogos.mostrados.size(), 2u);
}

TEST_F(Parametros, SignaturesAreSavedTwiceInOneWindowAndReachTheReports)
{
    // With no row at the start, the first save has to create it and the second has to change it.
    executa(QStringLiteral("DELETE FROM PARAMRELATORIO"));
    RegistraJanelasParametros(*dm);
    std::unique_ptr<QWidget> criada(RegistroJanelas::cria(QStringLiteral("frmParamentros"), nullptr));
    auto *janela = qobject_cast<TfrmParamentros *>(criada.get());
    ASSERT_NE(janela, nullptr);
    janela->show();
    // An empty table shows as a blank form, equal to a default set of signatures.
    EXPECT_EQ(janela->digitadas(), Assinaturas{});

    janela->nome[0]->setText(QStringLiteral(u"Helena Quimera Souto"));
    janela->cargo[0]->setText(QStringLiteral("Prefeita Municipal"));
    janela->CheckAssinar->setChecked(true);
    janela->BtnOk->click();
    EXPECT_TRUE(janela->isVisible());
    EXPECT_EQ(janela->BtnCancela->text(), QStringLiteral("Fechar"));

    // Opened between the two saves, so the dataset has read the first values; the last check fails
    // if the second save leaves them in place.
    dm->cdsPARAM.Open();  // a report reads them
    // The dash is not an ASCII character and has to survive the trip to the database and back.
    janela->cargo[2]->setText(QStringLiteral(u"Contador – CRC 1234"));
    janela->CheckAssinar->setChecked(false);
    janela->BtnOk->click();

    const Assinaturas gravadas = ParamAssinaturas(*dm).Le();
    EXPECT_EQ(gravadas, janela->digitadas());
    EXPECT_EQ(gravadas.cargo[2], QStringLiteral(u"Contador – CRC 1234"));
    if (!dm->cdsPARAM.Active()) dm->cdsPARAM.Open();
    EXPECT_EQ(dm->cdsPARAM.FieldByName(QStringLiteral("ASSINAR577")).AsString(), QStringLiteral("N"));
    EXPECT_TRUE(dialogos.mostrados.empty());
}

}  // namespace
