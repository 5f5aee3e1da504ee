// The state tests of the suite's client record on a real exercise database.
#include "shell/RotinasCliente.h"

#include "fixture/InstalacaoTeste.h"
#include "platform/db/DbError.h"
#include "platform/db/Query.h"
#include "shell/BaseDados.h"
#include "support/DialogoRoteiro.h"
#include "support/QtPrinters.h"

#include <gtest/gtest.h>

#include <memory>

using namespace q582;

namespace {

class RotinasCliente : public teste::InstalacaoTeste {
protected:
    void SetUp() override
    {
        teste::InstalacaoTeste::SetUp();
        dm = std::make_unique<Tdm>(estado);
        ASSERT_TRUE(dm->ConectaConexao());
    }
    void TearDown() override
    {
        dm.reset();
        teste::InstalacaoTeste::TearDown();
    }
    // Changes the client record through another attachment, as the suite would.
    void executa(const QString &sql, const QVariantMap &parametros = {})
    {
        db::Connection c(parametrosBanco());
        db::Query q(c, sql);
        for (auto it = parametros.cbegin(); it != parametros.cend(); ++it) q.setParam(it.key(), it.value());
        q.execute();
    }

    EstadoExecucao estado;
    teste::DialogoRoteiro dialogos;
    std::unique_ptr<Tdm> dm;
};

}  // namespace

TEST_F(RotinasCliente, TheClientRecordsStateAndYearDecideTheAuditCourtFlags)
{
    struct Caso { const char *est; const char *mexer; bool aplic; bool audesp; };
    const Caso casos[] = {
        {"MT", "2026", true, false}, {"mt", "2026", true, false}, {"SP", "2026", false, true},
        {"sp", "2006", false, true}, {"SP", "2005", false, false}, {"GO", "2026", false, false},
        {"SP", "20A6", false, false}, {"M", "2026", false, false},
    };
    for (const Caso &c : casos) {
        executa("UPDATE CADCLI SET EST = :EST, MEXER = :MEXER", {{"EST", c.est}, {"MEXER", c.mexer}});
        dm->cdsCliente.Close();  // the record is read when the routine opens it
        EXPECT_EQ(VerificaAPLIC(*dm), c.aplic) << c.est << " " << c.mexer;
        EXPECT_EQ(VerificaAUDESP(*dm), c.audesp) << c.est << " " << c.mexer;
    }
    // Without an argument, the data module of the run.
    EXPECT_FALSE(VerificaAPLIC());
    EXPECT_FALSE(VerificaAUDESP());
}

TEST_F(RotinasCliente, TheChartOfAccountsFlagIsReadAfreshAndAMissingColumnAsksForAnUpdate)
{
    // A database whose CADCLI lacks the column (one older than the structure): a database
    // error whose message is the box that asks for the database to be updated.
    executa("ALTER TABLE CADCLI DROP PCASP");
    try {
        UsaPCASP(*dm);
        FAIL() << "coluna inexistente lida";
    } catch (const db::DbError &) {
        TratadorErros::atual().AppException(std::current_exception());
    }
    ASSERT_EQ(dialogos.mostrados.size(), 1u);
    EXPECT_EQ(dialogos.mostrados[0].titulo, "ERRO DE ESTRUTURA");
    EXPECT_TRUE(dialogos.mostrados[0].texto.startsWith("O Campo \"PCASP\" não foi encontrado na tabela !! \r"))
        << dialogos.mostrados[0].texto.toStdString();

    executa("ALTER TABLE CADCLI ADD PCASP VARCHAR(1)");
    struct Caso { QVariant pcasp; bool usa; };
    const Caso casos[] = {{QVariant(), false}, {"N", false}, {"S", true}, {"s", false}};
    for (const Caso &c : casos) {
        executa("UPDATE CADCLI SET PCASP = :P", {{"P", c.pcasp}});
        EXPECT_EQ(UsaPCASP(*dm), c.usa) << c.pcasp.toString().toStdString();  // read afresh each time
    }
    EXPECT_FALSE(dm->cdsaux.isOpen());
    executa("DELETE FROM CADCLI");
    EXPECT_FALSE(UsaPCASP());
}
