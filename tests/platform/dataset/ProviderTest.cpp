// Providers against a real embedded database: filling from SQL, ApplyUpdates with its
// WHERE modes, a refused row in a batch, and the transactional save routines.
#include "DataSetTestSupport.h"
#include "platform/db/TempDatabase.h"
#include "support/QtPrinters.h"

#include "platform/dataset/DataSetProvider.h"
#include "platform/dataset/GravaDataSet.h"
#include "platform/db/Query.h"

#include <gtest/gtest.h>

using namespace q582;
using q582::test::column;

namespace {

// Runs a ClientDataSet against a temporary database through DataSetProvider, from loading a joined
// query to writing the changes back. SetUp loads three FIGURA rows; edit() posts a change that
// stays in the dataset until ApplyUpdates, GravaTransacao or GravaDataSet sends it, and table()
// reads what the database then holds. Refused rows come from the CHECK on VALOR or from a row
// changed through a second connection. The members are declared in order of dependence, so the
// dataset and provider are destroyed before the connection, and the database last.
class Provider : public ::testing::Test {
protected:
    void SetUp() override
    {
        db.run(R"(
            CREATE TABLE CATEG (COD INTEGER NOT NULL PRIMARY KEY, DESCRICAO VARCHAR(20));
            CREATE TABLE FIGURA (
              ID INTEGER NOT NULL PRIMARY KEY,
              NOME VARCHAR(40),
              VALOR NUMERIC(15,2) CHECK (VALOR >= 0),
              DATA DATE,
              OBS BLOB SUB_TYPE TEXT,
              CATEG INTEGER);
            INSERT INTO CATEG VALUES (1, 'Receita');
            INSERT INTO FIGURA VALUES (1, 'Caixa', 10.50, '2024-01-31', 'obs', 1);
            INSERT INTO FIGURA VALUES (2, 'Banco', 20.25, NULL, NULL, 1);
            INSERT INTO FIGURA VALUES (3, 'Aplicação', 0, NULL, NULL, NULL);
        )");
        conn.open(db.params());
        // The left join keeps row 3, which has no CATEG, and brings in DESCRICAO, a column of a
        // table that updates of FIGURA must not touch.
        dsp.SetSQL(QStringLiteral("SELECT F.*, C.DESCRICAO FROM FIGURA F LEFT JOIN CATEG C ON C.COD = F.CATEG "
                                  "WHERE F.ID >= :DESDE ORDER BY F.ID"));
        cds.SetProvider(&dsp);
        // The parameters are fetched from the provider's SQL, so the provider is set first, and
        // DESDE gets its value before Open runs the query. The name is found whatever its case.
        cds.FetchParams();
        cds.Params().ParamByName("desde").SetAsInteger(1);
        cds.Open();
    }

    // The table as the database has it now: "ID NOME VALOR" per row.
    QStringList table()
    {
        db::Query q(conn, QStringLiteral("SELECT ID, NOME, VALOR FROM FIGURA ORDER BY ID"));
        QStringList rows;
        for (q.open(); !q.eof(); q.next())
            rows << QStringLiteral("%1 %2 %3").arg(q.value(0).toString(), q.value(1).toString(),
                                                   q.value(2).value<Currency>().toString(2));
        q.close();
        return rows;
    }

    void edit(int id, const char *field, const QVariant &value)
    {
        // A failed ASSERT leaves only this helper; the calling test goes on.
        ASSERT_TRUE(cds.Locate("ID", id));
        cds.Edit();
        cds.FieldByName(field).SetValue(value);
        cds.Post();
    }

    test::TempDatabase db;
    db::Connection conn;
    DataSetProvider dsp{conn};
    ClientDataSet cds{QStringLiteral("cdsFigura")};
};

TEST_F(Provider, FieldsComeFromTheResultMetadata)
{
    const auto def = [&](const char *name) { return *cds.FieldDefs().Find(name); };
    EXPECT_EQ(def("ID").type, FieldType::Integer);
    EXPECT_TRUE(def("ID").required);
    EXPECT_EQ(def("NOME").type, FieldType::String);
    EXPECT_EQ(def("NOME").size, 40);
    EXPECT_EQ(def("VALOR").type, FieldType::FMTBcd);
    // For a NUMERIC field the size is its scale, 2 from NUMERIC(15,2), while for NOME it is the
    // width in characters.
    EXPECT_EQ(def("VALOR").size, 2);
    EXPECT_EQ(def("DATA").type, FieldType::Date);
    EXPECT_EQ(def("OBS").type, FieldType::Memo);
    EXPECT_EQ(column(cds, "NOME"), QStringList({"Caixa", "Banco", "Aplicação"}));
    cds.First();
    // Currency keeps four decimals in its raw integer: 10.50 is 105000.
    EXPECT_EQ(cds.FieldByName("VALOR").AsCurrency(), Currency::fromRaw(105000));
    EXPECT_EQ(cds.FieldByName("DATA").AsDateTime().date(), QDate(2024, 1, 31));
    EXPECT_EQ(cds.FieldByName("DESCRICAO").AsString(), QStringLiteral("Receita"));
    cds.Params().ParamByName("DESDE").SetAsInteger(3);
    // Refresh runs the query again with the new value: ID >= 3 leaves one of the three rows.
    cds.Refresh();
    EXPECT_EQ(cds.RecordCount(), 1);
}

TEST_F(Provider, ChangesReachTheTableThroughParameters)
{
    // The quote and semicolon must arrive as plain text, which holds because values travel as
    // parameters and are not pasted into the SQL.
    edit(1, "NOME", QStringLiteral("O'Brien; DROP TABLE FIGURA"));
    edit(2, "VALOR", QVariant::fromValue(Currency::fromRaw(999900)));
    edit(2, "DESCRICAO", QStringLiteral("joined column"));  // never written: another table
    ASSERT_TRUE(cds.Locate("ID", 3));
    cds.Delete();
    cds.AppendRecord({4, QStringLiteral("Ação"), QVariant::fromValue(Currency(5))});
    // One call sends an insert, a delete and the updates. The result is the number of refused
    // rows, and the change log is emptied once they are written.
    EXPECT_EQ(cds.ApplyUpdates(0), 0);
    EXPECT_EQ(cds.ChangeCount(), 0);
    EXPECT_EQ(table(), QStringList({"1 O'Brien; DROP TABLE FIGURA 10.50", "2 Banco 99.99", "4 Ação 5.00"}));
    db::Query categ(conn, QStringLiteral("SELECT DESCRICAO FROM CATEG"));
    categ.open();
    EXPECT_EQ(categ.value(0).toString(), QStringLiteral("Receita"));
    categ.close();
    EXPECT_FALSE(conn.transaction().inTransaction());
}

TEST_F(Provider, ARefusedRowRollsBackTheBatchAndKeepsEveryChange)
{
    const QStringList before = table();
    edit(1, "NOME", QStringLiteral("Caixa Geral"));
    cds.AppendRecord({5, QStringLiteral("Negativo"), QVariant::fromValue(Currency(-1))});  // breaks the CHECK
    ASSERT_TRUE(cds.Locate("ID", 2));
    cds.Delete();
    std::vector<UpdateStatus> reported;
    cds.OnReconcileError = [&](ClientDataSet &, const ReconcileError &e) {
        reported.push_back(e.kind);
        return ReconcileAction::Skip;
    };
    // With no errors tolerated, the single refused insert undoes the update of row 1 and the
    // delete of row 2 as well. The handler hears only of the row that failed.
    EXPECT_EQ(cds.ApplyUpdates(0), 1);
    EXPECT_EQ(reported, std::vector<UpdateStatus>({UpdateStatus::Inserted}));
    ASSERT_EQ(cds.ReconcileErrors().size(), 1u);
    const ReconcileError &error = cds.ReconcileErrors().front();
    // values follows the order of the fields, so 1 is NOME.
    EXPECT_EQ(error.values.value(1).toString(), QStringLiteral("Negativo"));
    EXPECT_FALSE(error.message.isEmpty());
    EXPECT_EQ(table(), before);  // nothing of the batch reached the table
    EXPECT_EQ(cds.ChangeCount(), 3);
    EXPECT_FALSE(conn.transaction().inTransaction());

    // With the value corrected the same change log goes through.
    cds.GotoBookmark(error.bookmark);
    cds.Edit();
    // The record is still a pending insert, so correcting it adds no further change. The next call
    // sends all three: row 1 renamed, row 2 deleted, row 5 inserted with 1.00.
    cds.FieldByName("VALOR").SetAsCurrency(Currency(1));
    cds.Post();
    EXPECT_EQ(cds.ApplyUpdates(0), 0);
    EXPECT_EQ(table(), QStringList({"1 Caixa Geral 10.50", "3 Aplicação 0.00", "5 Negativo 1.00"}));
    // With errors tolerated the good rows are written and the refused one stays.
    edit(1, "VALOR", QVariant::fromValue(Currency(-5)));
    edit(3, "NOME", QStringLiteral("Poupança"));
    // A limit of -1 accepts any number of errors: the new name of row 3 is committed, while row 1
    // keeps 10.50 in the table and its -5 stays pending.
    EXPECT_EQ(cds.ApplyUpdates(-1), 1);
    EXPECT_EQ(cds.ChangeCount(), 1);
    EXPECT_EQ(table(), QStringList({"1 Caixa Geral 10.50", "3 Poupança 0.00", "5 Negativo 1.00"}));
}

TEST_F(Provider, WhereModesDecideWhetherAnotherUsersChangeIsOverwritten)
{
    edit(2, "VALOR", QVariant::fromValue(Currency(30)));
    db::Connection other(db.params());
    // The other connection changes NOME, a column this dataset did not edit. The comparison with
    // the loaded values still fails, since it looks for 'Banco'.
    db::Query(other, QStringLiteral("UPDATE FIGURA SET NOME = 'Banco do outro' WHERE ID = 2")).execute();
    EXPECT_EQ(cds.ApplyUpdates(0), 1);  // every column compared: the row changed under us
    EXPECT_EQ(cds.ReconcileErrors().front().kind, UpdateStatus::Modified);
    dsp.SetUpdateMode(UpdateMode::WhereKeyOnly);
    // The refused change is still pending and is sent again, now finding its row by ID alone. Only
    // the edited column is written, so the other user's name survives next to 30.00.
    EXPECT_EQ(cds.ApplyUpdates(0), 0);
    EXPECT_EQ(table().at(1), QStringLiteral("2 Banco do outro 30.00"));
    // Flags set per field: a column left out is never written.
    dsp.SetProviderFlags("NOME", 0);
    edit(1, "NOME", QStringLiteral("ignorado"));
    edit(1, "VALOR", QVariant::fromValue(Currency(11)));
    // Both edits belong to row 1. NOME has no flags and is left out of the update, so VALOR
    // becomes 11.00 and the name in the table stays 'Caixa'.
    EXPECT_EQ(cds.ApplyUpdates(0), 0);
    EXPECT_EQ(table().at(0), QStringLiteral("1 Caixa 11.00"));
}

TEST_F(Provider, GravaTransacaoCommitsOrRollsBackAndNeverLeavesATransaction)
{
    edit(1, "VALOR", QVariant::fromValue(Currency(-1)));
    EXPECT_THROW(GravaTransacao(conn, cds), DataSetError);  // no handler: the refusal is not silent
    EXPECT_FALSE(conn.transaction().inTransaction());
    EXPECT_EQ(cds.ChangeCount(), 1);
    // The same pending change is refused again, but this routine answers false where
    // GravaTransacao throws.
    EXPECT_FALSE(GravaDataSet(conn, cds));
    QStringList handled;
    cds.OnReconcileError = [&](ClientDataSet &, const ReconcileError &e) {
        handled << e.message;
        return ReconcileAction::Cancel;  // drop the change, as the shared handler does
    };
    // With a handler in place the refusal counts as dealt with, so nothing is thrown. Cancel takes
    // the change out of the log and puts back the loaded value, 10.50.
    EXPECT_NO_THROW(GravaTransacao(conn, cds));
    EXPECT_EQ(handled.size(), 1);
    EXPECT_EQ(cds.ChangeCount(), 0);
    ASSERT_TRUE(cds.Locate("ID", 1));
    EXPECT_EQ(cds.FieldByName("VALOR").AsCurrency(), Currency::fromRaw(105000));

    // A transaction begun by someone else is ended by the routine, with the other work.
    conn.transaction().start();
    // This insert is not committed here. It becomes permanent only if GravaDataSet commits the
    // transaction it finds already open.
    db::Query(conn, QStringLiteral("INSERT INTO CATEG VALUES (2, 'Despesa')")).execute();
    edit(2, "NOME", QStringLiteral("Banco Novo"));
    EXPECT_TRUE(GravaDataSet(conn, cds));
    EXPECT_FALSE(conn.transaction().inTransaction());
    // A second connection sees committed rows only, so a count of 2 proves that 'Despesa' was
    // committed and is not merely visible inside conn.
    db::Connection other(db.params());
    db::Query check(other, QStringLiteral("SELECT COUNT(*) FROM CATEG"));
    check.open();
    EXPECT_EQ(check.value(0).toInt(), 2);
    check.close();
    EXPECT_EQ(table().at(1), QStringLiteral("2 Banco Novo 20.25"));
}

}  // namespace
