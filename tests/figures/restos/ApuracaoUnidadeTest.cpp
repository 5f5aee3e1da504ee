// The year-end computation as one unit of work, on the demo installation (2026 with 2025
// beside it): a failure between two resources of the marking, a lost connection or a
// killed process between the two databases' commits, and a second user computing at the
// same time.
#include "figures/restos/ApuracaoRestos.h"

#include "platform/Progresso.h"
#include "platform/db/DbError.h"
#include "platform/db/DuasFases.h"
#include "platform/db/Query.h"
#include "rreo/ExecucaoAnexoTeste.h"
#include "support/ProgressoComAcao.h"

#include <QProcess>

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

// This year's connection lost after last year's commit went through: the message says
// the copy is pending, and the next connection to this year's database completes it, so
// both exercises hold the same new table.
TEST_F(ApuracaoUnidade, ALostConnectionBetweenTheTwoCommitsLeavesTheCopyPendingAndTheNextConnectionCompletesIt)
{
    abreLeitores();
    ProgressoComAcao progresso;
    progresso.acao = [&](const Progresso &p) {
        if (p.texto() != ApuracaoRestos::TextoGravacao(db::FaseDuasFases::Confirmacao, 1, 2025)) return;
        dm->Conexao.close();
        throw db::DbError(QStringLiteral("conexão perdida"));
    };
    EXPECT_FALSE(ApuraRestos(*dm, dm->Conexao, dm->ConexaoAnt, 0, progresso));
    ASSERT_EQ(dialogos.mostrados.size(), 1u);
    EXPECT_TRUE(dialogos.mostrados[0].texto.startsWith(
        "Atenção: Os Restos a Pagar de 2025 foram apurados, mas a gravação da cópia no exercício atual ficou "
        "pendente."));
    const QString anterior = tabela(leitorAnterior);
    EXPECT_FALSE(anterior.contains("999999"));

    dialogos.mostrados.clear();
    ASSERT_TRUE(dm->ConectaConexao());
    EXPECT_TRUE(dialogos.mostrados.empty());
    EXPECT_EQ(tabela(leitorAtual), anterior);
}

// A process killed between the steps of the two databases' commits (a real kill: nothing
// of the process runs afterwards). Until the module connects again, a report reading the
// table of a database with a limbo transaction fails on its rows; once the data module
// has connected to both exercises, both tables are as before while last year's has not
// committed, and both the new one once it has.
TEST_F(ApuracaoUnidade, AProcessKilledBetweenTheTwoExercisesCommitsLeavesBothTablesOldOrBothNew)
{
    const auto desliga = [this] {
        dm->Conexao.close();
        dm->ConexaoAnt.close();
    };
    const auto le = [](const db::ConnectionParams &p) {
        db::Connection c(p);
        try {
            return tabela(c);
        } catch (const db::DbError &e) {
            return e.hasCode(335544459) ? QStringLiteral("em limbo") : e.message();
        }
    };
    using F = db::FaseDuasFases;
    const struct {
        F fase;
        std::size_t participante;
        bool limbo2025, limbo2026, novas;
    } casos[] = {
        {F::Preparacao, 1, true, false, false},
        {F::Confirmacao, 0, true, true, false},
        {F::Confirmacao, 1, false, true, true},  // last year's committed, this year's not yet
    };
    for (const auto &c : casos) {
        const QString texto = ApuracaoRestos::TextoGravacao(c.fase, c.participante, 2025);
        SCOPED_TRACE(texto.toStdString());
        desliga();
        const QString antesAtual = le(parametrosBanco()), antesAnterior = le(parametrosBanco(Ano - 1));
        QProcess filho;
        filho.start(QStringLiteral(Q582_APURA_E_MORRE),
                    {arquivoBanco(), arquivoBanco(Ano - 1), QStringLiteral("2025"), texto});
        ASSERT_TRUE(filho.waitForFinished(120000));
        ASSERT_EQ(filho.exitStatus(), QProcess::CrashExit) << filho.readAllStandardError().toStdString();
        EXPECT_EQ(le(parametrosBanco(Ano - 1)) == u"em limbo", c.limbo2025);
        EXPECT_EQ(le(parametrosBanco()) == u"em limbo", c.limbo2026);

        dialogos.mostrados.clear();
        ASSERT_TRUE(dm->ConectaConexao());
        ASSERT_TRUE(dm->ConectaConexaoAnt());
        EXPECT_TRUE(dialogos.mostrados.empty());
        const QString atual = tabela(dm->Conexao), anterior = tabela(dm->ConexaoAnt);
        if (c.novas) {
            EXPECT_EQ(atual, anterior);
            EXPECT_FALSE(atual.contains("999999"));
            EXPECT_TRUE(atual.contains("|S|"));
        } else {
            EXPECT_EQ(atual, antesAtual);
            EXPECT_EQ(anterior, antesAnterior);
        }
    }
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
