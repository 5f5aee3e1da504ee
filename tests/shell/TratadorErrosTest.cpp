// Real Firebird failures on an embedded database reaching the user through the dialog
// service, and what the handler asks the owner of the connection to do.
#include "shell/TratadorErros.h"

#include "ConflitoAtualizacao.h"
#include "platform/ErroAplicacao.h"
#include "platform/dataset/DataSetTypes.h"
#include "platform/db/Connection.h"
#include "platform/db/DbError.h"
#include "platform/db/Query.h"
#include "platform/db/ScriptRunner.h"
#include "support/DialogoRoteiro.h"
#include "support/QtPrinters.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <optional>

using namespace q582;

namespace {

// Provokes engine errors with SQL on a throwaway database, passes the caught DbError or just its
// text to TratadorErros, and reads the resulting dialogs back from DialogoRoteiro::mostrados. That
// list grows across calls, so a test clears it before the calls whose dialogs it counts.
// Reopening, rolling back and reading the lock are callbacks given through setAcoes, and tests
// replace them when the failure belongs to a second connection. The two tests outside the fixture
// build their errors by hand and need no database.
const ContatoSuporte kSuporteTratadorErros{"Fulano", "suporte@exemplo.com.br", "www.exemplo.com.br"};

// GoogleTest builds a new fixture for each test, so every test gets its own directory, database
// file and counters and may lock tables or change rows freely.
class ErrosDoBanco : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A fatal failure here leaves SetUp and keeps the test body from running against a
        // database that was never created.
        ASSERT_TRUE(pasta.isValid());
        params.database = pasta.filePath("ERROS.FDB");
        db::Connection::create(params);
        conexao.open(params);
        // SET TERM moves the terminator to ^ so that the semicolons inside the trigger body do not
        // end its statement. PK_PAI and FK_ITEM_PAI are named because expected texts quote them,
        // while the key of ITEM stays unnamed to get a generated name. The single CADCLI row
        // starts at 'N', which keeps the ITEM_BLOQUEIO trigger quiet.
        db::ScriptRunner(conexao).run(R"(
            CREATE TABLE PAI (ID INTEGER NOT NULL, CONSTRAINT PK_PAI PRIMARY KEY (ID));
            CREATE TABLE ITEM (ID INTEGER NOT NULL PRIMARY KEY, PAI INTEGER, NOME VARCHAR(10) NOT NULL,
              CONSTRAINT FK_ITEM_PAI FOREIGN KEY (PAI) REFERENCES PAI (ID));
            CREATE TABLE CADCLI (BLOQBANCO CHAR(1), BLOQNOME VARCHAR(30), BLOQMSG VARCHAR(80));
            CREATE EXCEPTION E_BLOQUEIO 'Operação não permitida, banco de dados bloqueado!';
            SET TERM ^ ;
            CREATE TRIGGER ITEM_BLOQUEIO FOR ITEM BEFORE INSERT AS
            BEGIN
              IF (EXISTS (SELECT 1 FROM CADCLI WHERE BLOQBANCO = 'S')) THEN EXCEPTION E_BLOQUEIO;
            END^
            SET TERM ; ^
            INSERT INTO PAI VALUES (1);
            INSERT INTO ITEM VALUES (1, 1, 'A');
            INSERT INTO CADCLI VALUES ('N', NULL, NULL);
        )");
        tratador.setSuporte(kSuporteTratadorErros);
        // The order is positional: reopen the connection, undo the transaction, read the lock. The
        // first two only count here, so a test can prove they were not asked for; the third reads
        // real data through params.
        tratador.setAcoes({[this] { ++reaberturas; }, [this] { ++desfeitas; },
                           [this] { return LeBloqueioBanco(params); }});
    }

    // The error the engine gives for `sql` on `c`.
    db::DbError erroDe(db::Connection &c, const QString &sql)
    {
        try {
            db::Query(c, sql).execute();
        } catch (const db::DbError &e) {
            // An error of our own layer, such as an unknown parameter, would also be a DbError;
            // this check makes sure that the engine itself refused the statement.
            EXPECT_TRUE(e.isEngineError()) << e.message().toStdString();
            return e;
        }
        // Reached only when the statement succeeded. ADD_FAILURE is used because the fatal macros
        // cannot return from a function with a result, so an empty error goes back and the test
        // carries on, already marked as failed.
        ADD_FAILURE() << "sem erro: " << sql.toStdString();
        return db::DbError(QString());
    }

    // Comparing the whole list checks the number of dialogs and their texts in one expectation.
    QStringList textosMostrados() const
    {
        QStringList r;
        for (const PedidoDialogo &p : roteiro.mostrados) r << p.texto;
        return r;
    }

    // Members are destroyed in reverse order, so declaring pasta first means conexao is gone
    // before the directory holding its file is removed.
    QTemporaryDir pasta;
    db::ConnectionParams params;
    db::Connection conexao;
    teste::DialogoRoteiro roteiro;
    TratadorErros tratador;
    // Raised only by the callbacks installed in SetUp; a test that calls setAcoes again leaves
    // both at zero.
    int reaberturas = 0;
    int desfeitas = 0;
};

TEST_F(ErrosDoBanco, RealFailuresThroughAppExceptionAndTrataErroBanco)
{
    // Starts with the quote that closes the column name, so a row only has to put the opening of
    // the sentence and NAOEXISTE in front of it. The site in it is the same as in
    // kSuporteTratadorErros, and the two must change together.
    const QString naoEncontrado =
        "\" não foi encontrado na tabela !! \rAtualize a estrutura dos arquivos!!!\rComo: \"Módulo "
        "Principal\"- Menu \"Utilitarios\"-\"Atualização da Base de Dados\" !!!\r\rCaso a atualização "
        "não resolver o problema, atualize a \"Definição das tabelas\"-\"TABDEF\" através do módulo "
        "\"atualizador automático via internet\" ou pelo site \"www.exemplo.com.br\" - \"Downloads\".";
    const QString chavePrimaria =
        "Atenção!!! \r\rViolação de Chave Primária! Registro já Existe...\r\rA Operação será cancelada.\r";
    const QString simples = TituloPadrao(TipoDialogo::Personalizado);
    struct Caso {
        QString sql;
        QString appException;     // text of the application-wide handler; empty: the engine's own
        QString titulo;           // its caption
        // Only the start is compared because the engine's own words follow, and some of them vary,
        // such as the number after INTEG_ in a generated constraint name.
        QString trataErroBanco;   // start of TrataErroBanco's text
    };
    // Every statement here is refused, so the seed rows survive and no row depends on the one
    // before. FK_ITEM_PAI is broken from both sides: ITEM 2 points to a PAI 99 that does not
    // exist, and DELETE FROM PAI would orphan ITEM 1.
    const Caso casos[] = {
        {"INSERT INTO PAI VALUES (1)", "Chave Primária já existente. Regitro não pode ser duplicado", simples,
         chavePrimaria + "VIOLATION OF PRIMARY OR UNIQUE KEY CONSTRAINT \"PK_PAI\""},
        // A primary key the suite did not name: Firebird 3's own wording.
        {"INSERT INTO ITEM VALUES (1, 1, 'B')", "Chave Primária já existente. Regitro não pode ser duplicado",
         simples, chavePrimaria + "VIOLATION OF PRIMARY OR UNIQUE KEY CONSTRAINT \"INTEG_"},
        {"INSERT INTO ITEM VALUES (2, 99, 'B')",
         "Este registro não pode ser excluído porque\rExistem outros que dependem dele e que não foram excluídos",
         simples,
         "Atenção!!! \r\rExistem Registros que dependem do Registro que você está tentando alterar ou "
         "excluir...\rA Operação será cancelada.\r\r Erro de chave estrangeira:\rFK_ITEM_PAI\""},
        {"DELETE FROM PAI",
         "Este registro não pode ser excluído porque\rExistem outros que dependem dele e que não foram excluídos",
         simples, "Atenção!!! \r\rExistem Registros"},
        {"UPDATE ITEM SET NAOEXISTE = 1", "O Campo \"NAOEXISTE" + naoEncontrado, "ERRO DE ESTRUTURA",
         "Atenção!!! \r\rCampo não encontrado na Tabela do Banco de Dados...\rEfetuar Atualização do "
         "TABDEF...\r\rPode ser Necessário Atualizar o Banco do Exercicio Anterior\r\rErro Campo Não "
         "Encontrado:DYNAMIC SQL ERROR\nSQL ERROR CODE = -206\nCOLUMN UNKNOWN\nNAOEXISTE"},
        // A NOT NULL refusal has no code or fragment of the application-wide tables.
        {"INSERT INTO ITEM VALUES (3, 1, NULL)", {}, "Informação",
         "Atenção!!! \r\rCampo de Preencimento Obrigatório!!!\r\rFavor Informar um Valor"},
        // A procedure the database lacks: no row of the tables has it, the module names it.
        {"EXECUTE PROCEDURE RECALCULA", "O módulo precisa do procedimento \"RECALCULA\", que o banco de dados "
         "\"ERROS.FDB\" não tem.\r\rA execução foi interrompida. Atualize a estrutura do banco de dados pelo "
         "\"Módulo Principal\" - Menu \"Utilitarios\" - \"Atualização da Base de Dados\" e repita a operação.",
         "ERRO DE ESTRUTURA", "Ocorreram Problemas...\rDynamic SQL Error"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.sql.toStdString());
        const db::DbError e = erroDe(conexao, c.sql);
        roteiro.mostrados.clear();
        // AppException gets the whole exception, codes included, while TrataErroBanco gets only
        // the text and must recognise the failure from its words.
        tratador.AppException(std::make_exception_ptr(e));
        tratador.TrataErroBanco(e.message());
        // Fatal, because the references below index both entries.
        ASSERT_EQ(roteiro.mostrados.size(), 2u);
        const PedidoDialogo &app = roteiro.mostrados[0];
        const PedidoDialogo &banco = roteiro.mostrados[1];
        EXPECT_EQ(app.texto, c.appException.isEmpty() ? e.message() : c.appException);
        EXPECT_EQ(app.titulo, c.titulo);
        EXPECT_TRUE(banco.texto.startsWith(c.trataErroBanco)) << banco.texto.toStdString();
        EXPECT_EQ(banco.titulo, "Erro");
        EXPECT_EQ(banco.tipo, TipoDialogo::Erro);
    }
    // Neither counter ever goes down, so a zero sum means that no reconnect and no rollback was
    // requested by any case.
    EXPECT_EQ(reaberturas + desfeitas, 0);
}

// The failure that stopped a run: what the database lacks is named with the run, the
// column with its table; any other failure goes to TrataErroBanco as it always did.
TEST_F(ErrosDoBanco, ARunThatNeedsWhatTheDatabaseLacksNamesItAndTheRun)
{
    const QString depois = "\r\rA execução foi interrompida. Atualize a estrutura do banco de dados pelo \"Módulo "
                           "Principal\" - Menu \"Utilitarios\" - \"Atualização da Base de Dados\" e repita a operação.";
    // PAI has only an ID column, while ITEM does have a NOME. The second query therefore passes
    // only if the alias P is traced back to PAI and the message does not blame ITEM. The duplicate
    // key lacks nothing in the structure, so it takes the TrataErroBanco text and caption.
    const struct {
        QString sql;
        QString texto;  // the start of the message shown
        QString titulo;
    } casos[] = {
        {"SELECT I.NOME FROM ITEM I JOIN GRUPO G ON G.ID = I.PAI",
         "O relatório \"R\" precisa da tabela ou visão \"GRUPO\", que o banco de dados \"ERROS.FDB\" não tem." + depois,
         "ERRO DE ESTRUTURA"},
        {"SELECT I.NOME, P.NOME FROM ITEM I JOIN PAI P ON P.ID = I.PAI",
         "O relatório \"R\" precisa da coluna \"NOME\" de \"PAI\", que o banco de dados \"ERROS.FDB\" não tem." + depois,
         "ERRO DE ESTRUTURA"},
        {"INSERT INTO PAI VALUES (1)", "Atenção!!! \r\rViolação de Chave Primária!", "Erro"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.sql.toStdString());
        const db::DbError e = erroDe(conexao, c.sql);
        roteiro.mostrados.clear();
        tratador.TrataErroExecucao(e, QStringLiteral("O relatório \"R\""));
        ASSERT_EQ(roteiro.mostrados.size(), 1u);
        EXPECT_TRUE(roteiro.mostrados[0].texto.startsWith(c.texto)) << roteiro.mostrados[0].texto.toStdString();
        EXPECT_EQ(roteiro.mostrados[0].titulo, c.titulo);
    }
    // The module's own failure keeps its text, as the database-error table shows it.
    roteiro.mostrados.clear();
    // The run's label is passed here too, but must not appear in the text below: it is used only
    // when the database lacks something.
    tratador.TrataErroExecucao(ErroAplicacao(QStringLiteral("Bimestre inválido: 9")), QStringLiteral("O relatório \"R\""));
    EXPECT_EQ(textosMostrados(), QStringList{"Ocorreram Problemas...\rBimestre inválido: 9"});
}

// Two attachments change the same record: the second waits for the first and, once the
// first commits, the engine refuses it with "deadlock / update conflicts".
TEST_F(ErrosDoBanco, AnUpdateConflictRollsBackTheTransactionAndGoesOn)
{
    db::Connection outra(params);
    // The explicit transaction keeps the changed row held until the commit in the last callback;
    // without it there would be nothing for the second update to wait on.
    conexao.transaction().start();
    db::Query(conexao, "UPDATE ITEM SET NOME = 'X' WHERE ID = 1").execute();

    // Still empty after the helper returns if the second update went through, which the assertion
    // below turns into a failure.
    std::optional<db::DbError> erro;
    outra.transaction().start();
    // The first callback blocks inside its UPDATE, so it cannot also release the row; the commit
    // is handed over separately, with the id of the waiting attachment.
    teste::ConflitoDeAtualizacao(
        params, teste::IdConexao(outra),
        [&] {
            try {
                db::Query(outra, "UPDATE ITEM SET NOME = 'Y' WHERE ID = 1").execute();
            } catch (const db::DbError &e) {
                // Stored rather than handled here, so that the handler runs later, with the
                // transaction of outra still open and ready to be rolled back.
                erro = e;
            }
        },
        [&] { conexao.transaction().commit(); });
    ASSERT_TRUE(erro);
    ASSERT_TRUE(erro->hasCode(db::gds::UpdateConflict)) << erro->message().toStdString();

    // Replaces the SetUp callbacks: the transaction that lost belongs to outra, so rolling back
    // conexao would undo nothing.
    tratador.setAcoes({{}, [&] { outra.transaction().rollback(); }, {}});
    tratador.TrataErroBanco(erro->message());
    ASSERT_EQ(roteiro.mostrados.size(), 1u);
    EXPECT_EQ(roteiro.mostrados[0].titulo, QString("Atenção"));
    EXPECT_EQ(roteiro.mostrados[0].tipo, TipoDialogo::Aviso);
    EXPECT_TRUE(roteiro.mostrados[0].texto.endsWith("Descrição do problema: \r" + erro->message()));
    // The change is undone and the module goes on: the text must not announce its end.
    EXPECT_TRUE(roteiro.mostrados[0].texto.startsWith("Ocorreram Problemas e a operação foi desfeita!\r\rTente "
                                                      "novamente!"))
        << roteiro.mostrados[0].texto.toStdString();
    EXPECT_FALSE(roteiro.mostrados[0].texto.contains("finalizado"));
    // This transaction was started above and never committed, so only the rollback callback can
    // have ended it.
    EXPECT_FALSE(outra.transaction().inTransaction());

    // The list is not cleared before this call, which is why the check reads the last entry.
    tratador.AppException(std::make_exception_ptr(*erro));
    EXPECT_EQ(roteiro.mostrados.back().texto,
              QString("A atualização atual conflita com outro processo na rede\rO Registro pode estar "
                      "sendo atualizado por outro Usuário"));
}

// The connection killed from another attachment: Firebird 3's words for a broken
// connection, the reconnect asked of the owner, and the connection usable again.
TEST_F(ErrosDoBanco, ALostConnectionIsReopened)
{
    db::Connection outra(params);
    // Read before the kill, since a dead attachment can no longer be asked for its id.
    const QVariant idOutra = teste::IdConexao(outra);
    // Deleting a row from MON$ATTACHMENTS is how Firebird ends another attachment.
    db::Query derruba(conexao, "DELETE FROM MON$ATTACHMENTS WHERE MON$ATTACHMENT_ID = :ID");
    derruba.setParam("ID", idOutra);
    derruba.execute();

    const db::DbError e = erroDe(outra, "UPDATE PAI SET ID = ID");
    int reaberta = 0;
    // The connection object outlives its attachment, so it is closed before being opened again
    // with the parameters it already has.
    tratador.setAcoes({[&] {
                           outra.close();
                           outra.open();
                           ++reaberta;
                       },
                       {}, {}});
    // Through the application-wide handler and through a dataset's handler alike.
    tratador.AppException(std::make_exception_ptr(e));
    // The same old message arrives when outra is already working again, and the callback still
    // runs: the handler goes by the error, not by the state of the connection. Hence a count of 2.
    tratador.TrataErroBanco(e.message());
    ASSERT_EQ(roteiro.mostrados.size(), 2u);
    EXPECT_EQ(roteiro.mostrados[0].texto, "FALHA DE CONEXÃO. TENTE NOVAMENTE!!" + e.message());
    EXPECT_EQ(roteiro.mostrados[1].texto, roteiro.mostrados[0].texto);
    EXPECT_EQ(reaberta, 2);
    // PAI holds one row, so one affected row shows that the reopened connection really reaches the
    // data.
    EXPECT_EQ(db::Query(outra, "UPDATE PAI SET ID = ID").execute(), 1);
}

TEST_F(ErrosDoBanco, TheMaintenanceLockIsReadFromTheDatabase)
{
    // The trigger is on ITEM only, so CADCLI itself can still be updated, and from here on inserts
    // into ITEM are refused.
    db::Query(conexao, "UPDATE CADCLI SET BLOQBANCO = 'S', BLOQNOME = 'MARIA', BLOQMSG = 'Fechamento'")
        .execute();
    // ID 5 is free and PAI 1 exists, so the lock is the only reason left for a refusal.
    const db::DbError e = erroDe(conexao, "INSERT INTO ITEM VALUES (5, 1, 'E')");
    tratador.TrataErroBanco(e.message());
    ASSERT_EQ(roteiro.mostrados.size(), 1u);
    EXPECT_EQ(roteiro.mostrados[0].texto,
              QString("Atenção!!! \r\rOperação não permitida, banco de dados bloqueado para manutenção!\r\rA "
                      "Operação será cancelada.\r\rUsuário responsável pelo bloqueio: MARIA\rMensagem do "
                      "usuário: Fechamento\r\rErro:") + e.message());

    // A lock that cannot be read: the general message.
    roteiro.mostrados.clear();
    // The exception thrown by the callback must stay inside the handler, and the user sees the
    // original engine text, not "sem conexão".
    tratador.setAcoes({{}, {}, []() -> BloqueioBanco { throw db::DbError("sem conexão"); }});
    tratador.TrataErroBanco(e.message());
    EXPECT_EQ(textosMostrados(), QStringList{"Ocorreram Problemas...\r" + e.message()});
}

TEST(TratadorErros, OtherExceptionsShowTheirOwnTexts)
{
    teste::DialogoRoteiro roteiro;
    TratadorErros tratador;
    struct Caso { std::exception_ptr erro; QString texto; };
    // The three DataSetError kinds differ: Conversion appends the error's text to a fixed
    // sentence, Closed drops it, and File shows it alone. The out_of_range text "vector" is hidden
    // from the user, while runtime_error has its text appended.
    const Caso casos[] = {
        {std::make_exception_ptr(ErroAplicacao("Arquivo não encontrado")), "Arquivo não encontrado"},
        {std::make_exception_ptr(DataSetError(DataSetError::Kind::Conversion, "'x' não é data")),
         "Data ou Número Inválido.\r Verifique se os dados digitados estão dentro da faixa permitida! O "
         "seguinte Erro Ocorreu:'x' não é data"},
        {std::make_exception_ptr(DataSetError(DataSetError::Kind::Closed, "Tabela fechada")),
         "Um Arquivo utilizado por esta janela não está Aberto!!"},
        {std::make_exception_ptr(DataSetError(DataSetError::Kind::File, "Arquivo não encontrado: \"A.XML\".")),
         "Arquivo não encontrado: \"A.XML\"."},
        {std::make_exception_ptr(std::out_of_range("vector")),
         "Erro de violação de compartilhamento de Memória.\rErro interno da aplicação.Anote o módulo que "
         "você está operando\r e contate seu representante..."},
        {std::make_exception_ptr(std::runtime_error("falhou")), "O seguinte erro ocorreu.\rErro:falhou"},
        // Our layer's own database failure (no engine code): shown as it is.
        {std::make_exception_ptr(db::DbError("Parâmetro não encontrado: X")), "Parâmetro não encontrado: X"},
    };
    for (const Caso &c : casos) {
        roteiro.mostrados.clear();
        tratador.AppException(c.erro);
        ASSERT_EQ(roteiro.mostrados.size(), 1u) << c.texto.toStdString();
        EXPECT_EQ(roteiro.mostrados[0].texto, c.texto);
    }
    // An empty database text has nothing to show.
    roteiro.mostrados.clear();
    tratador.AppException(std::make_exception_ptr(db::DbError(QString())));
    EXPECT_TRUE(roteiro.mostrados.empty());
    // A silent abort follows a message already shown: nothing more is said.
    tratador.AppException(std::make_exception_ptr(AbortoSilencioso()));
    EXPECT_TRUE(roteiro.mostrados.empty());
}

TEST(TratadorErros, SharedDatasetsErrorsPickTheirActionAndMessage)
{
    teste::DialogoRoteiro roteiro;
    TratadorErros tratador;
    const QString m = "violation of FOREIGN KEY constraint \"FK_ITEM_PAI\" on table \"ITEM\"";

    // When saving fails, the foreign key message is shown once and the operation is aborted,
    // whatever the dataset.
    EXPECT_EQ(tratador.ErroAoGravar(m), AcaoErroDados::Abortar);
    EXPECT_EQ(roteiro.mostrados.size(), 1u);

    using D = DataSetTdm;
    using T = TipoAlteracao;
    using A = AcaoErroDados;
    struct Caso { D dataset; T alteracao; A acao; bool mostra; };
    // cdsClasse and cdsClasseA choose the same action, Cancelar for a deletion and Pular for an
    // insertion, but only cdsClasse shows a dialog. The remaining datasets return Padrao, and of
    // them only cdsParamOrc shows one.
    const Caso casos[] = {
        {D::cdsClasse, T::Exclusao, A::Cancelar, true},   {D::cdsClasse, T::Alteracao, A::Pular, true},
        {D::cdsClasse, T::Inclusao, A::Pular, true},      {D::cdsClasseA, T::Exclusao, A::Cancelar, false},
        {D::cdsClasseA, T::Inclusao, A::Pular, false},    {D::cdsParamOrc, T::Exclusao, A::Padrao, true},
        {D::cdsParamOrc, T::Alteracao, A::Padrao, true},  {D::cdsParamEdu, T::Alteracao, A::Padrao, false},
        {D::DSTABWEB, T::Inclusao, A::Padrao, false},
    };
    for (const Caso &c : casos) {
        // Also drops the dialog left by ErroAoGravar, which would otherwise be counted in the
        // first case.
        roteiro.mostrados.clear();
        EXPECT_EQ(tratador.ErroAoReconciliar(c.dataset, c.alteracao, m), c.acao) << int(c.dataset);
        EXPECT_EQ(roteiro.mostrados.size(), c.mostra ? 1u : 0u) << int(c.dataset);
    }
}

}  // namespace
