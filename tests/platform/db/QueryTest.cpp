// Named parameters, transactions, engine errors and procedures on a real database.
#include "TempDatabase.h"
#include "support/QtPrinters.h"

#include "platform/Currency.h"
#include "platform/db/DbError.h"
#include "platform/db/Query.h"
#include "platform/db/SqlText.h"

#include <QFile>

#include <gtest/gtest.h>

using namespace q582;
using namespace q582::db;

namespace {

// Table-driven: each statement goes through parseNamedParams, and both the rewritten text and the
// list of names must match. No database is involved.
TEST(NamedParams, OnlyNamesOutsideQuotesAndComments)
{
    struct Case {
        const char *sql;
        const char *positional;
        // One entry per '?', in order and in upper case, with repeats kept: ":X ... :x" gives X
        // twice, so entry i names the value for the i-th '?'.
        QStringList occurrences;
    };
    // Edges covered: a doubled quote does not end a literal, an unclosed literal runs to the end
    // of the text, and a colon before a digit (A[1:2]) is no parameter. In EXECUTE BLOCK only the
    // header's names become '?'; from the AS that opens the body, :D and :N belong to the block.
    // The last row keeps that rule from firing on a SELECT that merely mentions AS and BLOCK.
    const Case cases[] = {
        {"SELECT * FROM T WHERE A = :X OR B = :x", "SELECT * FROM T WHERE A = ? OR B = ?", {"X", "X"}},
        {"SELECT ':X', \":Y\" FROM T WHERE C = :Z", "SELECT ':X', \":Y\" FROM T WHERE C = ?", {"Z"}},
        {"SELECT 'it''s :X' FROM T", "SELECT 'it''s :X' FROM T", {}},
        {"SELECT A -- :X\n, :B_1 /* :Y */ FROM T", "SELECT A -- :X\n, ? /* :Y */ FROM T", {"B_1"}},
        {"SELECT A[1:2], CAST(:d AS DATE) FROM T", "SELECT A[1:2], CAST(? AS DATE) FROM T", {"D"}},
        {"SELECT 'not closed :X", "SELECT 'not closed :X", {}},
        {"execute block (D DATE = :D, T VARCHAR(9) = :t) returns (N INTEGER) as begin "
         "select count(*) from T where DATAE <= :D into :N; suspend; end",
         "execute block (D DATE = ?, T VARCHAR(9) = ?) returns (N INTEGER) as begin "
         "select count(*) from T where DATAE <= :D into :N; suspend; end",
         {"D", "T"}},
        {"/* :X */ EXECUTE BLOCK AS DECLARE A INTEGER = 1; BEGIN A = :A; END", "/* :X */ EXECUTE BLOCK AS DECLARE "
         "A INTEGER = 1; BEGIN A = :A; END", {}},
        {"SELECT :AS_1 AS X FROM BLOCK WHERE Y = :AS", "SELECT ? AS X FROM BLOCK WHERE Y = ?", {"AS_1", "AS"}},
    };
    for (const Case &c : cases) {
        const NamedSql p = parseNamedParams(QString::fromUtf8(c.sql));
        EXPECT_EQ(p.sql, QString::fromUtf8(c.positional));
        EXPECT_EQ(p.occurrences, c.occurrences) << c.sql;
    }
}

class QueryOnDb : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The expected counts and amounts in the tests below rest on these two rows. The second
        // has ':NOME' as its stored text, to show that data looking like a parameter stays data.
        db.run(R"(
            CREATE TABLE CONTA (
              CODIGO INTEGER NOT NULL CONSTRAINT PK_CONTA PRIMARY KEY,
              NOME VARCHAR(40),
              SALDO NUMERIC(15,2));
            CREATE TABLE LANCTO (
              ID INTEGER NOT NULL PRIMARY KEY,
              CONTA INTEGER CONSTRAINT FK_LANCTO_CONTA REFERENCES CONTA (CODIGO));
            INSERT INTO CONTA VALUES (1, 'Caixa', 10.50);
            INSERT INTO CONTA VALUES (2, ':NOME', 20.25);
        )");
        // Attached only after the script has run on its own connection, so the tables and rows are
        // already there.
        conn.open(db.params());
    }

    int count(Connection &c, const QString &where = QStringLiteral("1 = 1"))
    {
        // The condition is pasted in as SQL, and the default "1 = 1" keeps every row. COUNT(*)
        // without grouping gives exactly one row, so the value is read without testing eof().
        // Taking the connection as an argument lets a test ask the same question from inside and
        // from outside a transaction.
        Query q(c, QStringLiteral("SELECT COUNT(*) FROM CONTA WHERE ") + where);
        q.open();
        return int(q.value(0).toLongLong());
    }

    // Declared before conn on purpose: members are destroyed in reverse order, so the connection
    // goes before the folder holding the database file is removed.
    test::TempDatabase db;
    Connection conn;
};

TEST_F(QueryOnDb, SameNameTwiceTakesOneValueAndQuotedNamesStayText)
{
    // With 2 bound, the condition is CODIGO = 2 OR SALDO = 20; the balances are 10.50 and 20.25,
    // so only row 2 matches. With 1 it becomes CODIGO = 1 OR SALDO = 10, and only row 1 does.
    Query q(conn, "SELECT NOME, ':NOME' AS LITERAL FROM CONTA /* :CODIGO */ "
                  "WHERE CODIGO = :CODIGO OR SALDO = :codigo * 10 ORDER BY CODIGO");
    // The name in the comment is not counted, and the two spellings outside it collapse into one
    // upper-case entry.
    EXPECT_EQ(q.paramNames(), QStringList{"CODIGO"});
    q.setParam("Codigo", 2);
    q.open();
    ASSERT_FALSE(q.eof());
    EXPECT_EQ(q.value("nome"), QString(":NOME"));
    EXPECT_EQ(q.value("LITERAL"), QString(":NOME"));
    q.next();
    EXPECT_TRUE(q.eof());
    // Reused with a new value, without preparing again.
    q.setParam("CODIGO", 1);
    q.open();
    EXPECT_EQ(q.value(0), QString("Caixa"));
    // A name the statement does not have is an error rather than being silently ignored.
    EXPECT_THROW(q.setParam("OUTRO", 1), DbError);
}

TEST_F(QueryOnDb, RollbackUndoesAndAutocommitPersists)
{
    // A second attachment to the same file, which sees only what has been committed.
    Connection other(db.params());
    Transaction &t = conn.transaction();
    // True means this call started the transaction; the second call finds it running and returns
    // false.
    EXPECT_TRUE(t.startIfNeeded());
    EXPECT_FALSE(t.startIfNeeded());
    // No transaction is named here, so the statement runs in the connection's own one, and the
    // rollback below takes the row away.
    Query ins(conn, "INSERT INTO CONTA (CODIGO, NOME) VALUES (:C, :N)");
    ins.setParam("C", 3);
    ins.setParam("N", "Banco");
    EXPECT_EQ(ins.execute(), 1);
    EXPECT_EQ(count(conn), 3);   // seen inside the transaction...
    EXPECT_EQ(count(other), 2);  // ...and not outside it
    t.rollback();
    EXPECT_FALSE(t.inTransaction());
    EXPECT_EQ(count(conn), 2);

    // No active transaction: the write commits on its own and another attachment sees it.
    Query upd(conn, "UPDATE CONTA SET SALDO = SALDO + :V");
    // Raw money counts ten-thousandths, so 100 is 0.01. Both rows change, and row 1 goes from
    // 10.50 to the 10.51 counted below.
    upd.setParam("V", QVariant::fromValue(Currency::fromRaw(100)));
    EXPECT_EQ(upd.execute(), 2);
    EXPECT_EQ(count(other, "SALDO = 10.51"), 1);

    // A transaction of its own, abandoned: its destructor rolls back.
    {
        // The block's end matters: del is destroyed first, then own, whose destructor undoes the
        // two deletions before the other attachment counts again.
        Transaction own(conn);
        own.start();
        Query del(conn, own, "DELETE FROM CONTA");
        EXPECT_EQ(del.execute(), 2);
    }
    EXPECT_EQ(count(other), 2);
}

TEST_F(QueryOnDb, ConstraintViolationsKeepTheirEngineCodes)
{
    Query ins(conn, "INSERT INTO CONTA (CODIGO) VALUES (:C)");
    // Key 1 is already taken by the fixture's first row.
    ins.setParam("C", 1);
    try {
        ins.execute();
        // FAIL() returns from the test, so a statement that wrongly succeeds stops here instead of
        // slipping past the handler.
        FAIL() << "duplicate key accepted";
    } catch (const DbError &e) {
        // The same failure is checked in each form a caller may use: engine code, SQL code,
        // SQLSTATE and text. what() must carry the constraint's name too, for handlers that only
        // know std::exception.
        EXPECT_EQ(e.code(), gds::UniqueKeyViolation);
        EXPECT_TRUE(e.message().contains("PK_CONTA")) << e.message().toStdString();
        EXPECT_EQ(e.sqlCode(), -803);
        EXPECT_EQ(e.sqlState(), QString("23000"));
        EXPECT_TRUE(QString::fromUtf8(e.what()).contains("PK_CONTA"));
    }
    Query fk(conn, "INSERT INTO LANCTO (ID, CONTA) VALUES (1, 99)");
    try {
        fk.execute();
        FAIL() << "orphan row accepted";
    } catch (const DbError &e) {
        // Asks only that the foreign key code is present in the error, not that it is the one
        // code() returns.
        EXPECT_TRUE(e.hasCode(gds::ForeignKey));
        EXPECT_TRUE(e.message().contains("FK_LANCTO_CONTA"));
    }
    // The failed autocommit writes left nothing behind and the connection goes on.
    EXPECT_EQ(count(conn), 2);
    try {
        // Construction and open() are both inside the try, so the test does not depend on which of
        // them reports the unknown column.
        Query bad(conn, "SELECT NADA FROM CONTA");
        bad.open();
        FAIL();
    } catch (const DbError &e) {
        EXPECT_TRUE(e.message().toUpper().contains("COLUMN UNKNOWN")) << e.message().toStdString();
    }
}

// A statement that names what the database lacks says what it is, with its relation for
// a column (through the alias the statement gives it), whatever the engine's wording;
// the failed statement and the database travel with the error.
TEST_F(QueryOnDb, AStatementNamingWhatTheDatabaseLacksSaysWhatIsMissing)
{
    // The procedure exists with one input and has no TOTAL among its outputs; the cases below need
    // both facts.
    db.run(R"(
        SET TERM ^ ;
        CREATE PROCEDURE SALDOS (ATE INTEGER) RETURNS (CODIGO INTEGER, VALOR NUMERIC(15,2)) AS
        BEGIN
          FOR SELECT CODIGO, SALDO FROM CONTA WHERE CODIGO <= :ATE INTO :CODIGO, :VALOR DO SUSPEND;
        END^
        SET TERM ; ^
    )");
    using K = MissingObject::Kind;
    const struct {
        const char *sql;
        // For a column, the object is its relation and the column its name; for the other kinds
        // the column stays empty. nullopt marks failures that are not about something missing: an
        // unfinished WHERE and a text that is no number.
        std::optional<MissingObject> falta;
    } casos[] = {
        {"SELECT * FROM EXTRATO", MissingObject{K::Relation, "EXTRATO", {}}},
        {"SELECT C.NOME FROM CONTA C JOIN EXTRATO E ON E.CONTA = C.CODIGO", MissingObject{K::Relation, "EXTRATO", {}}},
        {"SELECT C.CODIGO, C.DEBITO FROM CONTA C", MissingObject{K::Column, "CONTA", "DEBITO"}},
        {"SELECT CONTA.DEBITO FROM CONTA", MissingObject{K::Column, "CONTA", "DEBITO"}},
        {"SELECT DEBITO FROM CONTA WHERE EXTRACT(MONTH FROM CURRENT_DATE) > 0", MissingObject{K::Column, "CONTA", "DEBITO"}},
        {"SELECT L.ID FROM LANCTO L INNER JOIN CONTA AS X ON X.CODIGO = L.CONTA WHERE X.DEBITO > 0",
         MissingObject{K::Column, "CONTA", "DEBITO"}},
        // Unqualified among two sources: the column alone.
        {"SELECT ID FROM LANCTO L JOIN CONTA C ON C.CODIGO = L.CONTA WHERE DEBITO > 0", MissingObject{K::Column, {}, "DEBITO"}},
        {"SELECT S.CODIGO, S.TOTAL FROM SALDOS((SELECT MAX(CODIGO) FROM CONTA)) S", MissingObject{K::Column, "SALDOS", "TOTAL"}},
        {"SELECT * FROM SALDO_ANTERIOR(1)", MissingObject{K::Procedure, "SALDO_ANTERIOR", {}}},
        {"EXECUTE PROCEDURE SALDO_ANTERIOR", MissingObject{K::Procedure, "SALDO_ANTERIOR", {}}},
        {"SELECT * FROM SALDOS(1, 2)", MissingObject{K::ProcedureArguments, "SALDOS", {}}},
        {"SELECT * FROM CONTA WHERE", std::nullopt},
        {"SELECT CAST('x' AS INTEGER) FROM CONTA", std::nullopt},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.sql);
        try {
            Query q(conn, QString::fromUtf8(c.sql));
            // Statements that give rows are opened and EXECUTE PROCEDURE is executed; either way
            // the error must arrive as DbError.
            if (QString::fromUtf8(c.sql).startsWith(u"SELECT")) q.open();
            else q.execute();
            // Recorded without leaving the loop, so the remaining statements are still tried.
            ADD_FAILURE() << "the statement ran";
            continue;
        } catch (const DbError &e) {
            const std::optional<MissingObject> falta = e.missingObject();
            // Must be an ASSERT: the lines below dereference both optionals, which is only valid
            // once they agree.
            ASSERT_EQ(falta.has_value(), c.falta.has_value()) << e.message().toStdString();
            if (!falta) continue;
            // Compared as int so that a mismatch prints readable numbers.
            EXPECT_EQ(int(falta->kind), int(c.falta->kind)) << e.message().toStdString();
            EXPECT_EQ(falta->object, c.falta->object) << e.message().toStdString();
            EXPECT_EQ(falta->column, c.falta->column) << e.message().toStdString();
            EXPECT_EQ(e.statement(), QString::fromUtf8(c.sql));
            EXPECT_EQ(e.database(), db.path());
        }
    }
}

TEST_F(QueryOnDb, ProceduresSelectableAndExecutable)
{
    // The ';' in the body's comment and after its statements must not split the script, hence the
    // change of terminator to '^'.
    db.run(R"(
        SET TERM ^ ;
        CREATE PROCEDURE SALDOS (MINIMO NUMERIC(15,2), SUFIXO VARCHAR(10))
        RETURNS (CODIGO INTEGER, NOME VARCHAR(60), SALDO NUMERIC(15,2))
        AS
        BEGIN
          FOR SELECT CODIGO, NOME, SALDO FROM CONTA WHERE SALDO >= :MINIMO ORDER BY CODIGO
              INTO :CODIGO, :NOME, :SALDO
          DO BEGIN
            NOME = NOME || :SUFIXO; -- a ';' inside the body
            SUSPEND;
          END
        END^
        CREATE PROCEDURE DOBRO (V NUMERIC(15,2)) RETURNS (R NUMERIC(15,2)) AS
        BEGIN
          R = V * 2;
        END^
        SET TERM ; ^
    )");
    Query q(conn, "SELECT * FROM SALDOS(:MIN, :SUF)");
    // 200000 raw is 20.00, which leaves out row 1 (10.50) and keeps row 2 (20.25).
    q.setParam("MIN", QVariant::fromValue(Currency::fromRaw(200000)));
    q.setParam("SUF", QString::fromUtf8(" ç"));
    q.open();
    ASSERT_FALSE(q.eof());
    EXPECT_EQ(q.value("CODIGO"), 2);
    EXPECT_EQ(q.value("NOME"), QString::fromUtf8(":NOME ç"));
    EXPECT_EQ(q.value("SALDO"), QVariant::fromValue(Currency::fromRaw(202500)));
    q.next();
    EXPECT_TRUE(q.eof());

    Query ex(conn, "EXECUTE PROCEDURE DOBRO(:V)");
    // -12300 raw is -1.23, and its double, -2.46, is -24600 raw.
    ex.setParam("V", QVariant::fromValue(Currency::fromRaw(-12300)));
    ex.execute();
    // Outputs of an executed procedure are read straight after execute(). Opening the same query
    // then presents them as a row, with the parameter still set.
    EXPECT_EQ(ex.value("R"), QVariant::fromValue(Currency::fromRaw(-24600)));
    ex.open();
    EXPECT_FALSE(ex.eof());
    EXPECT_EQ(ex.value(0), QVariant::fromValue(Currency::fromRaw(-24600)));

    // A block takes its parameters in the header and reads them as variables in its body.
    Query bloco(conn, "EXECUTE BLOCK (MINIMO NUMERIC(15,2) = :MINIMO) RETURNS (N INTEGER) AS BEGIN "
                      "SELECT COUNT(*) FROM CONTA WHERE SALDO >= :MINIMO INTO :N; SUSPEND; END");
    // :MINIMO appears in the header and again in the body, but only the header's is a parameter;
    // :N is not listed at all.
    EXPECT_EQ(bloco.paramNames(), QStringList{"MINIMO"});
    // 15.00, which lies between the two balances, so the block counts one row.
    bloco.setParam("MINIMO", QVariant::fromValue(Currency::fromRaw(150000)));
    bloco.open();
    EXPECT_EQ(bloco.value("N"), 1);
}

TEST_F(QueryOnDb, ReopenedConnectionPreparesAgain)
{
    Query q(conn, "SELECT NOME FROM CONTA WHERE CODIGO = :C");
    q.setParam("C", 1);
    q.open();
    // Closing the connection closes the queries opened on it, but the Query object survives with
    // its text and its values.
    conn.close();
    EXPECT_FALSE(q.isOpen());
    // A query does not reopen its connection by itself; it throws until someone does.
    EXPECT_THROW(q.open(), DbError);
    conn.open();
    // The parameter is not set again: the value given before the close still selects row 1.
    q.open();
    EXPECT_EQ(q.value(0), QString("Caixa"));
}

TEST_F(QueryOnDb, CreatedDatabaseIsWin1252DialectThreeAndCanAttachOnlyARealOne)
{
    // Both system tables hold a single row, so the cross join gives one row with the two facts.
    Query q(conn, "SELECT D.RDB$CHARACTER_SET_NAME, M.MON$SQL_DIALECT "
                  "FROM RDB$DATABASE D CROSS JOIN MON$DATABASE M");
    q.open();
    // Trimmed because the engine's system names come padded with blanks.
    EXPECT_EQ(q.value(0).toString().trimmed(), QString("WIN1252"));
    EXPECT_EQ(q.value(1), 3);

    EXPECT_TRUE(Connection::canAttach(db.params()));
    ConnectionParams missing = db.params();
    missing.database = db.folder() + "/NAOEXISTE.FDB";
    EXPECT_FALSE(Connection::canAttach(missing));
    ConnectionParams text = db.params();
    text.database = db.folder() + "/TEXTO.FDB";
    QFile f(text.database);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // A file that exists and has a plausible size but is no database: being present on disk is not
    // enough for canAttach().
    f.write(QByteArray(16384, 'x'));
    // Closed before the attempt, so the buffered bytes are on disk when the engine looks.
    f.close();
    EXPECT_FALSE(Connection::canAttach(text));
    try {
        // The same missing file that canAttach() answers with false makes the constructor throw,
        // and the error must be marked as coming from the engine.
        Connection c(missing);
        FAIL();
    } catch (const DbError &e) {
        EXPECT_TRUE(e.isEngineError());
    }
}

}  // namespace
