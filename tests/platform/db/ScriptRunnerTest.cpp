// Scripts of the kind isql reads: terminators, comments, commits and errors.
#include "TempDatabase.h"
#include "support/QtPrinters.h"

#include "platform/db/DbError.h"
#include "platform/db/Query.h"
#include "platform/db/ScriptRunner.h"

#include <gtest/gtest.h>

using namespace q582;
using namespace q582::db;

namespace {

TEST(ScriptSplit, TerminatorsQuotesAndComments)
{
    // Ten lines give four statements: the empty one between ";;" and the two SET TERM lines yield
    // nothing, and the last needs no terminator to count.
    const QString script = QStringLiteral(
        "-- heading; not a statement\n"
        "CREATE TABLE A (X VARCHAR(5) DEFAULT ';');\n"
        "/* block; comment */ INSERT INTO A VALUES ('a;b');;\n"
        "SET TERM ^ ;\n"
        "CREATE PROCEDURE P AS\n"
        "BEGIN\n"
        "  EXIT;\n"
        "END^\n"
        "SET TERM ; ^\n"
        "INSERT INTO A VALUES ('^')");
    const QList<ScriptStatement> got = ScriptRunner::split(script);
    ASSERT_EQ(got.size(), 4);
    EXPECT_EQ(got[0].sql, QString("CREATE TABLE A (X VARCHAR(5) DEFAULT ';')"));
    // Lines count from 1 and point to the statement's own first word, past any comment before it.
    EXPECT_EQ(got[0].line, 2);
    EXPECT_EQ(got[1].sql, QString("INSERT INTO A VALUES ('a;b')"));
    EXPECT_EQ(got[1].line, 3);
    EXPECT_EQ(got[2].sql, QString("CREATE PROCEDURE P AS\nBEGIN\n  EXIT;\nEND"));
    EXPECT_EQ(got[2].line, 5);
    EXPECT_EQ(got[3].sql, QString("INSERT INTO A VALUES ('^')"));
    EXPECT_EQ(got[3].line, 10);
}

TEST(ScriptRun, DefinitionsCommitAsTheyGoAndErrorsNameTheLine)
{
    test::TempDatabase db;
    Connection conn(db.params());
    ScriptRunner runner(conn);
    // Row 1 is kept by COMMIT WORK and row 2 is dropped by ROLLBACK. Row 3 has no commit after it,
    // yet it stays: the run commits what is pending when it ends well. Hence "um,três" below.
    runner.run(QStringLiteral(
        "SET SQL DIALECT 3;\n"
        "CREATE TABLE T (ID INTEGER NOT NULL PRIMARY KEY, NOME VARCHAR(20));\n"
        "INSERT INTO T VALUES (1, 'um');\n"
        "COMMIT WORK;\n"
        "INSERT INTO T VALUES (2, 'dois');\n"
        "ROLLBACK;\n"
        "CREATE VIEW V AS SELECT ID FROM T;\n"
        "INSERT INTO T VALUES (3, 'três');\n"));
    Query q(conn, "SELECT LIST(NOME, ',') FROM (SELECT NOME FROM T ORDER BY ID)");
    q.open();
    EXPECT_EQ(q.value(0), QString::fromUtf8("um,três"));

    try {
        runner.run(QStringLiteral("INSERT INTO T VALUES (4, 'quatro');\n\n"
                                  "/* a duplicate */\n"
                                  "INSERT INTO T\n  VALUES (1, 'de novo');\n"),
                   "carga.sql");
        FAIL() << "duplicate accepted";
    } catch (const DbError &e) {
        EXPECT_TRUE(e.message().startsWith("Erro no script carga.sql, comando da linha 4:"))
            << e.message().toStdString();
        EXPECT_EQ(e.code(), gds::UniqueKeyViolation);
    }
    // The failed run committed nothing of its own.
    Query n(conn, "SELECT COUNT(*) FROM T");
    n.open();
    // Rows 1 and 3 from the first run; 'quatro' had been inserted before the failure and was
    // undone.
    EXPECT_EQ(n.value(0), qint64(2));

    EXPECT_THROW(runner.run("CREATE DATABASE '/tmp/x.fdb';"), DbError);
}

}  // namespace
