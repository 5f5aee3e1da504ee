// The year-end computation on the small exercise of BaseRestos.h (see the figures there).
#include "figures/restos/ApuracaoRestos.h"
#include "figures/restos/EsquemaFRESPA.h"

#include "figures/restos/BaseRestos.h"
#include "platform/Progresso.h"
#include "platform/db/DbError.h"
#include "shell/BaseDados.h"
#include "support/DialogoRoteiro.h"
#include "support/QtPrinters.h"

#include <gtest/gtest.h>

using namespace q582;
using teste::valorSql;

namespace {

class ApuracaoRestosTeste : public ::testing::Test {
protected:
    void SetUp() override
    {
        atual.open(banco.parametros());
        teste::executaScript(atual, teste::CadastrosRestos);
        teste::executaScript(atual, teste::ExercicioRestos);
        calculo.open(banco.parametros());  // the current-year mode: one database, two attachments
    }
    // INSC of each FRESPA row, "101:E 102:N ...".
    QString inscricoes()
    {
        QStringList l;
        db::Query q(atual, QStringLiteral("SELECT PKEMP, INSC FROM FRESPA ORDER BY PKEMP"));
        for (q.open(); !q.eof(); q.next()) l << q.value(0).toString() + u':' + q.value(1).toString();
        return l.join(u' ');
    }
    teste::BancoVazio banco;
    db::Connection atual, calculo;
    ProgressoNulo progresso;
};

TEST(ApuracaoRestosRegras, EachProcedureRowGetsTheStatusOfItsLineAndAmounts)
{
    const struct { const char *extra, *balco; int proc, nproc; const char *insc; } casos[] = {
        {"S", "321100", 0, 300, "R"},   {"S", "321100", -5, -5, "R"}, {"S", "331000", 0, 10, ""},
        {"N", "331000", 600, 0, "E"},   {"N", "331000", 0, 0, "E"},   {"N", "331000", 0, 500, "N"},
        {"N", "331000", 200, 500, "F"}, {"N", "331000", 150, -50, ""}, {"N", "331000", -50, 100, ""},
        {"X", "321100", 0, 10, ""},
    };
    for (const auto &c : casos)
        EXPECT_EQ(ApuracaoRestos::Inscricao(c.extra, c.balco, c.proc, c.nproc), c.insc)
            << c.extra << " " << c.balco << " " << c.proc << " " << c.nproc;
}

TEST_F(ApuracaoRestosTeste, RebuildsFromOneReadOfTheProcedureAndCountsTheRowsNoStatusTakes)
{
    // An old row that the rebuild must replace.
    db::Query(atual, QStringLiteral("INSERT INTO FRESPA (PKEMP, INSC) VALUES (999, 'S')")).execute();
    ApuracaoRestos a(atual, calculo, 2025, {});
    const ResultadoApuracao r = a.Gera_FRESPA(progresso);
    EXPECT_EQ(inscricoes(), "101:E 102:N 103:F 104:R 108:N 110:N");
    EXPECT_EQ(r.deixadas, 2);  // 105 and 106
    EXPECT_EQ(r.totalDeixado, Currency(150));
    EXPECT_EQ((r.linhas), (std::map<QString, int>{{"E", 1}, {"F", 1}, {"N", 3}, {"R", 1}}));

    // What a row carries: the line's resource group and unit for the exercise's rows, the
    // commitment's own for an earlier exercise's; the classification computed from its parts.
    const QString sql = QStringLiteral(
        "SELECT FRG || '|' || CODLO_ANT || '|' || CATEC_ANT || '|' || CATEC || '|' || COALESCE(TIPO, '') || '|' || "
        "ANO_RESTO || '|' || COALESCE(CAST(EMPRESA AS VARCHAR(5)), '-') FROM FRESPA WHERE PKEMP = :P");
    EXPECT_EQ(valorSql(atual, sql, {{"P", 103}}).toString(), "1|020301|3.3.90.39.00|3.3.90.39.00|EI|2025|-");
    EXPECT_EQ(valorSql(atual, sql, {{"P", 104}}).toString(), "R|020301|3.3.90.39.00|3.3.90.39.00|NV|2023|1");
    // The RGF annex I comparison: FRESPA's total equals the procedure's less the rows left out.
    EXPECT_EQ(valorSql(atual, "SELECT SUM(APAGAR) FROM FRESPA").value<Currency>(), Currency(2400));
}

TEST_F(ApuracaoRestosTeste, StateRulesOfMatoGrosso2014AndSaoPaulo)
{
    RegrasEstado regras;
    regras.MT2014 = true;
    regras.AUDESP = true;
    regras.RestosProcessados = true;
    db::Query(atual, QStringLiteral("UPDATE TABUNIDADE SET CODAUDESP = 'U7' WHERE CODLO = '020301'")).execute();
    ApuracaoRestos(atual, calculo, 2025, regras).Gera_FRESPA(progresso);
    const QString sql = QStringLiteral(
        "SELECT COALESCE(SUBDESDOBRO, '-') || '|' || COALESCE(BALCO_TCE, '-') || '|' || "
        "COALESCE(CAST(UG_AUDESP AS VARCHAR(9)), '-') || '|' || COALESCE(CAST(UO_AUDESP AS VARCHAR(9)), '-') || "
        "'|' || COALESCE(CAST(UE_AUDESP AS VARCHAR(9)), '-') || '|' || COALESCE(RPROC, '-') || '|' || "
        "COALESCE(NPROCLIQUID, '-') FROM FRESPA WHERE PKEMP = :P");
    // 101: account beginning "3" gives sub-element "45"; entity 1 and organ 02/03 looked
    // up, a unit code that is not a number gives none.
    EXPECT_EQ(valorSql(atual, sql, {{"P", 101}}).toString(), "45|-|123|45|-|-|-");
    // 103: a line without an entity has no entity code.
    EXPECT_EQ(valorSql(atual, sql, {{"P", 103}}).toString(), "45|-|-|45|-|-|-");
    // 104 (earlier exercise): account beginning "2" gives no sub-element; its own entity
    // code kept; RPROC 'N' of the line and nothing processed keeps its own NPROCLIQUID.
    EXPECT_EQ(valorSql(atual, sql, {{"P", 104}}).toString(), "-|-|9|45|-|N|-");
}

TEST_F(ApuracaoRestosTeste, AFailingInsertKeepsTheOldRowsAndStopsTheCommandWithItsMessages)
{
    Tdm dm;
    dm.Conexao.open(banco.parametros());
    dm.ConexaoAnt.open(banco.parametros());
    db::Query(atual, QStringLiteral("INSERT INTO FRESPA (PKEMP, INSC, APAGAR) VALUES (999, 'S', 7)")).execute();
    db::Query(atual, QStringLiteral("ALTER TABLE FRESPA ADD CONSTRAINT CK_TESTE CHECK (NPROCESSADO < 400)")).execute();
    teste::DialogoRoteiro dialogos;
    EXPECT_FALSE(ApuraRestos(dm, dm.Conexao, dm.ConexaoAnt, 2, progresso));
    ASSERT_EQ(dialogos.mostrados.size(), 2u);
    EXPECT_TRUE(dialogos.mostrados[0].texto.startsWith("Atenção: O seguinte erro ocorreu: \n\n"));
    EXPECT_TRUE(dialogos.mostrados[0].texto.endsWith("\n\nOperação Cancelada !!!"));
    EXPECT_EQ(dialogos.mostrados[1].texto, "Atenção: Ocorreu Erro ao Criar o Arquivo de Restos a Pagar. Verifique!!!");
    EXPECT_EQ(inscricoes(), "999:S");
}

TEST_F(ApuracaoRestosTeste, MarkingInscribesInOrderWhileTheCashCoversAndStopsAtTheFirstThatDoesNot)
{
    Tdm dm;
    dm.Conexao.open(banco.parametros());
    dm.ConexaoAnt.open(banco.parametros());
    teste::DialogoRoteiro dialogos;
    ASSERT_TRUE(ApuraRestos(dm, dm.Conexao, dm.ConexaoAnt, 2, progresso));
    // 01/100 has 600 available: 103 (with a processed part, first) fits with 500; 102
    // (500 more) does not, and 110 after it stays out although 50 would fit. 02/200 has
    // no bank account: nothing fits.
    EXPECT_EQ(inscricoes(), "101:E 102:N 103:S 104:R 108:N 110:N");
    ASSERT_EQ(dialogos.mostrados.size(), 2u);
    EXPECT_EQ(dialogos.mostrados[0].texto, "Calculo Efetuado com Sucesso !!!!");
    EXPECT_TRUE(dialogos.mostrados[1].texto.startsWith("Atenção: 2 empenho(s) com R$ 150,00 a pagar"))
        << dialogos.mostrados[1].texto.toStdString();
}

// A database without the cash book: the marking stops with the message that names what
// is missing and what needs it, and the rebuilt table is rolled back with the rest.
TEST_F(ApuracaoRestosTeste, ADatabaseWithoutTheCashBookIsToldWhatIsMissingAndKeepsItsRows)
{
    teste::removeCaixa(atual);
    db::Query(atual, QStringLiteral("INSERT INTO FRESPA (PKEMP, INSC) VALUES (999, 'S')")).execute();
    Tdm dm;
    dm.Conexao.open(banco.parametros());
    dm.ConexaoAnt.open(banco.parametros());
    teste::DialogoRoteiro dialogos;
    EXPECT_FALSE(ApuraRestos(dm, dm.Conexao, dm.ConexaoAnt, 2, progresso));
    ASSERT_EQ(dialogos.mostrados.size(), 1u);
    EXPECT_TRUE(dialogos.mostrados[0].texto.startsWith(
        QStringLiteral("A apuração dos Restos à Pagar de 2025 precisa da tabela ou visão \"ORDCAI\"")))
        << dialogos.mostrados[0].texto.toStdString();
    EXPECT_EQ(inscricoes(), "999:S");
}

TEST_F(ApuracaoRestosTeste, LastYearsModeWithoutItsDatabaseStopsBeforeAnything)
{
    Tdm dm;
    dm.Conexao.open(banco.parametros());
    teste::DialogoRoteiro dialogos;
    db::Query(atual, QStringLiteral("INSERT INTO FRESPA (PKEMP, INSC) VALUES (999, 'S')")).execute();
    EXPECT_FALSE(ApuraRestos(dm, dm.Conexao, dm.ConexaoAnt, 0, progresso));
    ASSERT_EQ(dialogos.mostrados.size(), 1u);
    EXPECT_EQ(dialogos.mostrados[0].texto, "Não foi encontrada a Base de Dados do ano Anterior!");
    EXPECT_EQ(dialogos.mostrados[0].titulo, "Cuidado");
    EXPECT_EQ(inscricoes(), "999:S");
}

class CopiaRestosTeste : public ::testing::Test {
protected:
    teste::BancoVazio bancoAtual, bancoAnterior;
};

TEST_F(CopiaRestosTeste, TheCopyKeepsEveryTypedValueAndARejectedRowRollsItAllBack)
{
    db::Connection atual(bancoAtual.parametros()), anterior(bancoAnterior.parametros());
    db::Query(anterior, QStringLiteral(
        "INSERT INTO FRESPA (PKEMP, NEMPG, FRG, APAGAR, DATAE, PRODU, CATEGORIA, GRUPO, MODALIDADE, ELEMENTO, "
        "DESDOBRO, INSC, FUNDLEGAL) VALUES (1, 11, '094', 1234.56, '2025-12-31 10:30:00', 'Serviço de "
        "manutenção', '3', '3', '90', '39', '00', 'S', 'Lei nº 1')")).execute();
    db::Query(anterior, QStringLiteral("INSERT INTO FRESPA (PKEMP, APAGAR, INSC) VALUES (2, 0.01, 'N')")).execute();
    db::Query(atual, QStringLiteral("INSERT INTO FRESPA (PKEMP, INSC) VALUES (50, 'R')")).execute();

    ApuracaoRestos(atual, anterior, 2025, {}).Copia_FRESPA();
    const QString sql = QStringLiteral(
        "SELECT NEMPG || '|' || FRG || '|' || APAGAR || '|' || DATAE || '|' || PRODU || '|' || CATEC || '|' || "
        "FUNDLEGAL FROM FRESPA WHERE PKEMP = 1");
    EXPECT_EQ(valorSql(atual, sql).toString(),
              "11|094|1234.56|2025-12-31 10:30:00.0000|Serviço de manutenção|3.3.90.39.00|Lei nº 1");
    EXPECT_EQ(valorSql(atual, "SELECT COUNT(*) FROM FRESPA").toInt(), 2);

    // This year's table refuses one row: nothing of the copy stays, the old rows do.
    db::Query(atual, QStringLiteral("ALTER TABLE FRESPA ADD CONSTRAINT CK_TESTE CHECK (APAGAR > 1)")).execute();
    db::Query(atual, QStringLiteral("DELETE FROM FRESPA WHERE PKEMP = 2")).execute();
    EXPECT_THROW(ApuracaoRestos(atual, anterior, 2025, {}).Copia_FRESPA(), db::DbError);
    EXPECT_EQ(valorSql(atual, "SELECT LIST(PKEMP) FROM FRESPA").toString(), "1");
}

TEST(EsquemaRestos, AnOlderTableGetsTheMissingColumnsOnceOnEachConnection)
{
    teste::BancoVazio atual, anterior;
    db::Connection a(atual.parametros()), b(anterior.parametros());
    for (db::Connection *c : {&a, &b}) {
        for (const char *coluna : {"EMPRESA", "CODOBRA", "CONVENIO", "CONTRATO", "FUNDLEGAL", "RPROC", "NPROCLIQUID",
                                   "FRG", "FONRO", "FONCODIGO_TCE"})
            db::Query(*c, QStringLiteral("ALTER TABLE FRESPA DROP %1").arg(QLatin1String(coluna))).execute();
        db::Query(*c, QStringLiteral("ALTER TABLE DESPES DROP ESFERA_ANT")).execute();
    }
    EXPECT_EQ(GaranteEmpresaFRESPA(a), QStringList{"ALTER TABLE FRESPA ADD EMPRESA INTEGER "});
    EXPECT_EQ(AtualizaEsquemaFRESPA(a).size(), 10);
    EXPECT_EQ(AtualizaEsquemaFRESPA(b).size(), 11);
    for (db::Connection *c : {&a, &b}) {
        EXPECT_TRUE(AtualizaEsquemaFRESPA(*c).isEmpty());
        EXPECT_TRUE(ExisteColuna(*c, "FRESPA", "FONCODIGO_TCE"));
        EXPECT_TRUE(ExisteColuna(*c, "DESPES", "ESFERA_ANT"));
    }
}

}  // namespace
