// Every way out of a run (engine error mid-fetch, the caller's own exception, a refused
// commit) leaves the engine holding nothing of ours: no cursor, no transaction.
#include "TempDatabase.h"
#include "support/QtPrinters.h"

#include "platform/db/DbError.h"
#include "platform/db/Query.h"
#include "platform/db/ScriptRunner.h"

#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>

using namespace q582;
using namespace q582::db;

namespace {

// What the engine holds for one attachment, seen from another one.
class EngineView {
public:
    EngineView(const ConnectionParams &params, Connection &watched) : m_other(params)
    {
        Query q(watched, "SELECT CURRENT_CONNECTION FROM RDB$DATABASE");
        q.open();
        m_id = q.value(0).toLongLong();
    }
    qint64 transactions() { return count("MON$TRANSACTIONS", "1 = 1"); }
    qint64 statements() { return count("MON$STATEMENTS", "1 = 1"); }
    // Cursors still open (the others are prepared statements at rest).
    qint64 runningStatements() { return count("MON$STATEMENTS", "MON$STATE <> 0"); }
    qint64 rows() { return count("T", "1 = 1", false); }

private:
    qint64 count(const char *table, const char *where, bool ofWatched = true)
    {
        Query q(m_other, QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2").arg(table, where)
                             + (ofWatched ? " AND MON$ATTACHMENT_ID = :A" : ""));
        if (ofWatched) q.setParam("A", m_id);
        q.open();
        return q.value(0).toLongLong();
    }

    Connection m_other;
    qint64 m_id = 0;
};

class HandlesOnDb : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Commits of a transaction that wrote a negative ID are refused.
        db.run(R"(
            CREATE TABLE T (ID INTEGER);
            CREATE EXCEPTION RECUSA 'Confirmação recusada';
            SET TERM ^ ;
            CREATE TRIGGER RECUSA_NEGATIVO ON TRANSACTION COMMIT AS
            BEGIN
              IF (EXISTS(SELECT 1 FROM T WHERE ID < 0)) THEN EXCEPTION RECUSA;
            END^
            CREATE PROCEDURE GRAVA (ID INTEGER) RETURNS (N INTEGER) AS
            BEGIN
              INSERT INTO T VALUES (:ID);
              N = 1;
              SUSPEND;
            END^
            SET TERM ; ^
            INSERT INTO T VALUES (1);
            INSERT INTO T VALUES (2);
            INSERT INTO T VALUES (3);
        )");
        conn.open(db.params());
        view.emplace(db.params(), conn);
    }

    test::TempDatabase db;
    Connection conn;
    std::optional<EngineView> view;
};

TEST_F(HandlesOnDb, ErrorsMidFetchLeaveNoCursorNorTransaction)
{
    Query q(conn, "SELECT 10 / (ID - 2) FROM T ORDER BY ID");
    q.open();
    // The view sees a cursor left open: the query's own transaction and its statement.
    EXPECT_EQ(view->transactions(), 1);
    EXPECT_EQ(view->runningStatements(), 1);
    EXPECT_THROW(q.next(), DbError);  // division by zero on the second row
    EXPECT_FALSE(q.isOpen());
    EXPECT_EQ(view->transactions(), 0);
    EXPECT_EQ(view->runningStatements(), 0);

    // The caller's own exception: the query goes with the stack, statement and all.
    try {
        Query r(conn, "SELECT ID FROM T ORDER BY ID");
        for (r.open(); !r.eof(); r.next()) throw std::runtime_error("interrompido");
    } catch (const std::runtime_error &) {
    }
    EXPECT_EQ(view->transactions(), 0);
    EXPECT_EQ(view->statements(), 1);  // `q`, prepared and at rest

    // In the caller's transaction the error ends the cursor, not the transaction.
    Transaction &t = conn.transaction();
    t.start();
    Query(conn, "INSERT INTO T VALUES (4)").execute();
    q.open();
    EXPECT_THROW(q.next(), DbError);
    EXPECT_TRUE(t.inTransaction());
    EXPECT_EQ(view->runningStatements(), 0);
    t.commit();
    EXPECT_EQ(view->rows(), 4);
}

TEST_F(HandlesOnDb, RefusedCommitKeepsTheTransactionUntilItsRollback)
{
    for (const bool byDestruction : {false, true}) {
        {
            Transaction t(conn);
            t.start();
            Query(conn, t, "INSERT INTO T VALUES (-1)").execute();
            try {
                t.commit();
                FAIL() << "commit not refused";
            } catch (const DbError &e) {
                EXPECT_TRUE(e.hasCode(gds::ExceptionRaised)) << e.message().toStdString();
            }
            EXPECT_TRUE(t.inTransaction());
            EXPECT_EQ(view->transactions(), 1);
            if (!byDestruction) t.rollback();
        }
        EXPECT_EQ(view->transactions(), 0) << byDestruction;
        EXPECT_EQ(view->rows(), 3) << byDestruction;
    }
}

TEST_F(HandlesOnDb, RefusedCommitsOfTheLayersOwnTransactionsRollBack)
{
    Query ins(conn, "INSERT INTO T VALUES (:ID)");
    ins.setParam("ID", -1);
    EXPECT_THROW(ins.execute(), DbError);
    EXPECT_EQ(view->transactions(), 0);

    // A cursor's own transaction is committed on reaching the end of the rows.
    Query sel(conn, "SELECT N FROM GRAVA(-3)");
    sel.open();
    EXPECT_THROW(sel.next(), DbError);
    EXPECT_FALSE(sel.isOpen());
    EXPECT_EQ(view->transactions(), 0);

    try {
        ScriptRunner(conn).run("INSERT INTO T VALUES (5);\nINSERT INTO T VALUES (-2);", "carga");
        FAIL() << "commit not refused";
    } catch (const DbError &e) {
        EXPECT_TRUE(e.message().startsWith(u"Erro no script carga ao confirmar a transação:"))
            << e.message().toStdString();
    }
    EXPECT_EQ(view->transactions(), 0);
    EXPECT_EQ(view->rows(), 3);

    // Both go on working.
    ins.setParam("ID", 6);
    EXPECT_EQ(ins.execute(), 1);
    EXPECT_EQ(view->rows(), 4);
}

}  // namespace
