// The year-end computation as one unit of work, on the demo installation (2026 with 2025
// beside it): a failure between two resources of the marking, or between the two
// databases' commits, and a second user computing at the same time.
#include "figures/restos/ApuracaoRestos.h"

#include "platform/Progresso.h"
#include "platform/db/DbError.h"
#include "platform/db/Query.h"
#include "rreo/ExecucaoAnexoTeste.h"
#include "support/ProgressoComAcao.h"

#include <gtest/gtest.h>

using namespace q582;

namespace {

using teste::ProgressoComAcao;

// The point between the first and the second resource of the marking (the rebuild ends
// at 50, the marking steps 1 and then 10 per resource).
bool EntreRecursos(const Progresso &p) { return p.posicao() == 61; }

class ApuracaoUnidade : public teste::ExecucaoAnexoTeste {
protected:
    void SetUp() override
    {
        teste::ExecucaoAnexoTeste::SetUp();
        if (HasFatalFailure()) return;
        ASSERT_TRUE(dm->ConectaConexaoAnt());
        // A row of an earlier run in each exercise: what a failed run must leave.
        for (db::Connection *c : {&dm->Conexao, &dm->ConexaoAnt})
            db::Query(*c, "INSERT INTO FRESPA (PKEMP, NEMPG, INSC, APAGAR) VALUES (999999, 1, 'S', 12.34)").execute();
    }
    // Every row of FRESPA by key: status, resource and amounts.
    static QString tabela(db::Connection &c)
    {
        QStringList linhas;
        db::Query q(c, "SELECT PKEMP, NEMPG, INSC, VINGRUPO, VINCODIGO, APAGAR, PROCESSADO, NPROCESSADO "
                       "FROM FRESPA ORDER BY PKEMP");
        for (q.open(); !q.eof(); q.next()) {
            QStringList campos;
            for (int i = 0; i < 8; ++i) campos << q.value(i).toString();
            linhas << campos.join(u'|');
        }
        return linhas.join(u'\n');
    }
    // The connections of a mode: this year's, and the computation's.
    db::Connection &calculo(int modo) { return modo == 2 ? calculoAtual : dm->ConexaoAnt; }
    db::Connection &leitor(int modo) { return modo == 2 ? leitorAtual : leitorAnterior; }
    void abreLeitores()
    {
        calculoAtual.open(parametrosBanco());
        leitorAtual.open(parametrosBanco());
        leitorAnterior.open(parametrosBanco(Ano - 1));
    }

    db::Connection calculoAtual, leitorAtual, leitorAnterior;  // other attachments, as other users
};

TEST_F(ApuracaoUnidade, AFailureBetweenTwoResourcesLeavesBothExercisesAsTheyWereAndARunAfterwardsCompletes)
{
    abreLeitores();
    for (const int modo : {0, 2}) {
        SCOPED_TRACE(modo);
        const QString antesAtual = tabela(leitorAtual), antesAnterior = tabela(leitorAnterior);
        ProgressoComAcao progresso;
        bool falhou = false;
        progresso.acao = [&](const Progresso &p) {
            if (!EntreRecursos(p)) return;
            // Meanwhile a report reads the tables: nothing of the run shows yet.
            EXPECT_EQ(tabela(leitorAtual), antesAtual);
            EXPECT_EQ(tabela(leitorAnterior), antesAnterior);
            falhou = true;
            throw db::DbError(QStringLiteral("queda simulada"));
        };
        dialogos.mostrados.clear();
        EXPECT_FALSE(ApuraRestos(*dm, dm->Conexao, calculo(modo), modo, progresso));
        ASSERT_TRUE(falhou);
        ASSERT_FALSE(dialogos.mostrados.empty());
        EXPECT_TRUE(dialogos.mostrados.back().texto.contains("queda simulada"));
        EXPECT_EQ(tabela(leitorAtual), antesAtual);
        EXPECT_EQ(tabela(leitorAnterior), antesAnterior);
        EXPECT_FALSE(dm->Conexao.transaction().inTransaction());
        EXPECT_FALSE(calculo(modo).transaction().inTransaction());

        // Run again to the end: the computed table, marked, and in mode 0 copied.
        ProgressoNulo semFalha;
        dialogos.mostrados.clear();
        ASSERT_TRUE(ApuraRestos(*dm, dm->Conexao, calculo(modo), modo, semFalha));
        EXPECT_EQ(dialogos.mostrados.front().texto, "Calculo Efetuado com Sucesso !!!!");
        const QString feita = tabela(leitor(modo));
        EXPECT_FALSE(feita.contains("999999"));
        EXPECT_TRUE(feita.contains("|S|")) << "a demo sem inscrições automáticas";
        if (modo == 0) {
            EXPECT_EQ(tabela(leitorAtual), feita);
        }
        // A second uninterrupted run gives the same table.
        ASSERT_TRUE(ApuraRestos(*dm, dm->Conexao, calculo(modo), modo, semFalha));
        EXPECT_EQ(tabela(leitor(modo)), feita);
    }
}

// This year's commit fails after last year's went through: the message says so and a
// new run brings this year's table to the same rows.
TEST_F(ApuracaoUnidade, AFailedCommitOfThisYearsCopyIsReportedAndARepeatedRunCopiesTheSameTable)
{
    abreLeitores();
    const QString antesAtual = tabela(leitorAtual);
    ProgressoComAcao progresso;
    progresso.acao = [&](const Progresso &p) {
        if (p.texto().startsWith("Gravando a cópia")) throw db::DbError(QStringLiteral("conexão perdida"));
    };
    EXPECT_FALSE(ApuraRestos(*dm, dm->Conexao, dm->ConexaoAnt, 0, progresso));
    ASSERT_EQ(dialogos.mostrados.size(), 1u);
    EXPECT_TRUE(dialogos.mostrados[0].texto.startsWith(
        "Atenção: Os Restos a Pagar de 2025 foram apurados, mas não foram copiados para o exercício atual."));
    EXPECT_TRUE(dialogos.mostrados[0].texto.endsWith("Apure novamente para copiá-los."));
    EXPECT_EQ(tabela(leitorAtual), antesAtual);
    const QString anterior = tabela(leitorAnterior);
    EXPECT_FALSE(anterior.contains("999999"));

    ProgressoNulo semFalha;
    ASSERT_TRUE(ApuraRestos(*dm, dm->Conexao, dm->ConexaoAnt, 0, semFalha));
    EXPECT_EQ(tabela(leitorAnterior), anterior);
    EXPECT_EQ(tabela(leitorAtual), anterior);
}

// A second user starts the same computation while the first is marking: the second is
// told at once and changes nothing; the first completes.
TEST_F(ApuracaoUnidade, TwoUsersComputingTheSameExerciseAtOnceOneCompletesTheOtherIsTold)
{
    abreLeitores();
    db::Connection atualOutro(parametrosBanco()), calculoOutro(parametrosBanco());
    const QString antes = tabela(leitorAtual);
    ProgressoComAcao progresso;
    bool outroTentou = false;
    progresso.acao = [&](const Progresso &p) {
        if (!EntreRecursos(p) || outroTentou) return;
        outroTentou = true;
        ProgressoNulo doOutro;
        EXPECT_FALSE(ApuraRestos(*dm, atualOutro, calculoOutro, 2, doOutro));
        ASSERT_EQ(dialogos.mostrados.size(), 1u);
        EXPECT_EQ(dialogos.mostrados[0].texto, ApuracaoRestos::MensagemConflito(2026));
        EXPECT_EQ(tabela(leitorAtual), antes);
        EXPECT_FALSE(calculoOutro.transaction().inTransaction());
    };
    EXPECT_TRUE(ApuraRestos(*dm, dm->Conexao, calculoAtual, 2, progresso));
    ASSERT_TRUE(outroTentou);
    ASSERT_EQ(dialogos.mostrados.size(), 2u);
    EXPECT_EQ(dialogos.mostrados[1].texto, "Calculo Efetuado com Sucesso !!!!");
    EXPECT_FALSE(tabela(leitorAtual).contains("999999"));

    // Once the first is done the second computes to the same table.
    const QString feita = tabela(leitorAtual);
    ProgressoNulo doOutro;
    EXPECT_TRUE(ApuraRestos(*dm, atualOutro, calculoOutro, 2, doOutro));
    EXPECT_EQ(tabela(leitorAtual), feita);
}

}  // namespace
