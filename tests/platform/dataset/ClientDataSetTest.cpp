// Fields, cursor, editing, calculated fields, clones, change log and nested tables of
// the in-memory dataset.
#include "DataSetTestSupport.h"
#include "support/QtPrinters.h"

#include <gtest/gtest.h>

using namespace q582;
using q582::test::column;
using q582::test::define;

namespace {

// Adds one posted row at the end. An invalid QVariant for nome or valor stores NULL, which several
// tests rely on.
void appendRow(ClientDataSet &cds, int seq, const QVariant &nome, const QVariant &valor)
{
    cds.Append();
    cds.FieldByName("SEQ").SetAsInteger(seq);
    cds.FieldByName("NOCAT").SetValue(nome);
    cds.FieldByName("VALOR").SetValue(valor);
    cds.Post();
}

// Four posted rows with SEQ 10, 20, 30 and 40, NOCAT "L10" to "L40" and VALOR equal to SEQ. The
// rows are appended one by one, so they start out as pending entries in the change log.
class Store : public ::testing::Test {
protected:
    void SetUp() override
    {
        define(cds, {{"SEQ", FieldType::Integer}, {"NOCAT", FieldType::String, 10}, {"VALOR", FieldType::Currency}});
        for (int seq : {10, 20, 30, 40}) appendRow(cds, seq, QStringLiteral("L%1").arg(seq), QVariant::fromValue(Currency(seq)));
    }
    ClientDataSet cds{QStringLiteral("cdsTeste")};
};

TEST(Fields, NullIsDistinctFromZeroAndEmptyText)
{
    ClientDataSet cds;
    define(cds, {{"SEQ", FieldType::Integer}, {"NOCAT", FieldType::String, 10}, {"VALOR", FieldType::Currency}});
    appendRow(cds, 1, QVariant(), QVariant());
    // Empty text and a zero amount are values: this row must differ from the NULLs of the first
    // one even though both read back as "" and 0.
    appendRow(cds, 2, QString(""), QVariant::fromValue(Currency(0)));
    cds.First();
    EXPECT_TRUE(cds.FieldByName("nocat").IsNull());
    EXPECT_TRUE(cds.FieldByName("Valor").IsNull());
    EXPECT_FALSE(cds.FieldByName("VALOR").Value().isValid());
    EXPECT_EQ(cds.FieldByName("VALOR").AsCurrency(), Currency(0));  // NULL reads as 0
    cds.Next();
    EXPECT_FALSE(cds.FieldByName("NOCAT").IsNull());
    EXPECT_FALSE(cds.FieldByName("VALOR").IsNull());
    EXPECT_EQ(cds.FieldByName("NOCAT").AsString(), QString());
    EXPECT_THROW(cds.FieldByName("NADA"), DataSetError);
}

// The width counts characters: a text that fits is kept whole, one character more is
// refused and the field keeps what it held (never a cut).
TEST(Fields, TextWidthCountsCharactersAndALongerTextIsRefused)
{
    ClientDataSet cds;
    define(cds, {{"ANSI", FieldType::String, 5}, {"UNI", FieldType::WideString, 2}});
    cds.Append();
    cds.FieldByName("ANSI").SetAsString(QStringLiteral("ÁÉÍÓÚ"));
    cds.FieldByName("UNI").SetAsString(QStringLiteral("😀😁"));  // two characters, four UTF-16 units
    // The refused assignment throws but leaves the record open for editing, so the Post below
    // saves the texts set before it.
    EXPECT_THROW(cds.FieldByName("ANSI").SetAsString(QStringLiteral("ÁÉÍÓÚX")), DataSetError);
    EXPECT_THROW(cds.FieldByName("UNI").SetAsString(QStringLiteral("😀😁😂")), DataSetError);
    cds.Post();
    EXPECT_EQ(cds.FieldByName("ANSI").AsString(), QStringLiteral("ÁÉÍÓÚ"));
    EXPECT_EQ(cds.FieldByName("UNI").AsString(), QStringLiteral("😀😁"));
    // A Windows-1252 field keeps what that code page can write; the rest becomes '?'.
    cds.Edit();
    // The euro sign and ç exist in Windows-1252 and the arrow does not, so only the middle
    // character is replaced and the length stays 3.
    cds.FieldByName("ANSI").SetAsString(QStringLiteral("€→ç"));
    cds.Post();
    EXPECT_EQ(cds.FieldByName("ANSI").AsString(), QStringLiteral("€?ç"));
}

TEST(Fields, ConversionsUseTheBrazilianForms)
{
    ClientDataSet cds;
    define(cds, {{"F", FieldType::Float},
                 {"C", FieldType::Currency},
                 {"B", FieldType::BCD, 2},
                 {"I", FieldType::Integer},
                 {"S", FieldType::SmallInt},
                 {"D", FieldType::Date},
                 {"L", FieldType::Boolean},
                 {"T", FieldType::String, 20}});
    cds.Append();
    struct Case {
        const char *field;
        QString in;
        QString out;  // empty: conversion refused
    };
    // The comma is the only decimal separator accepted and grouping points are refused, so "16.1"
    // and "1.234,5" both fail. Currency rounds at the fourth decimal, taking -0,00505 to -0,0051.
    // The BCD column has two decimals and rounds the typed decimal text, so 2,675 gives 2,68,
    // where a double would sit just below the tie. 40000 is beyond the 32767 of a SmallInt, and
    // 31/02 is no date.
    const Case cases[] = {
        {"F", "1234,5", "1234,5"},   {"F", "-0,01", "-0,01"},       {"F", "16.1", ""},
        {"F", "1.234,5", ""},        {"C", "-0,00505", "-0,0051"},  {"C", "12,3", "12,3"},
        {"B", "2,675", "2,68"},      {"I", "09", "9"},              {"I", "abc", ""},
        {"S", "40000", ""},          {"D", "31/12/2024", "31/12/2024"}, {"D", "31/02/2024", ""},
        {"L", "True", "True"},       {"T", "x", "x"},
    };
    for (const Case &c : cases) {
        Field &f = cds.FieldByName(c.field);
        if (c.out.isEmpty()) {
            EXPECT_THROW(f.SetAsString(c.in), DataSetError) << c.field << " " << c.in.toStdString();
        } else {
            f.SetAsString(c.in);
            EXPECT_EQ(f.AsString(), c.out) << c.field << " " << c.in.toStdString();
        }
    }
    // Numbers cross exactly between the money types and round as the platform does.
    cds.FieldByName("C").SetAsFloat(0.1);
    EXPECT_EQ(cds.FieldByName("C").AsCurrency(), Currency::fromRaw(1000));
    // Ties go to the even neighbour: 2.5 becomes 2 here, and 3.5 (raw 35000) becomes 4 below.
    cds.FieldByName("I").SetAsFloat(2.5);
    EXPECT_EQ(cds.FieldByName("I").AsInteger(), 2);
    cds.FieldByName("I").SetAsCurrency(Currency::fromRaw(35000));
    EXPECT_EQ(cds.FieldByName("I").AsInteger(), 4);
    // Empty text assigned to a numeric field means NULL, not zero and not a conversion error.
    cds.FieldByName("F").SetAsString("");
    EXPECT_TRUE(cds.FieldByName("F").IsNull());
    // Raw 12345678 is 1234.5678. DisplayText groups thousands and shows two decimals, unlike
    // AsString, which shows the decimals the value has.
    cds.FieldByName("C").SetAsCurrency(Currency::fromRaw(12345678));
    EXPECT_EQ(cds.FieldByName("C").DisplayText(), QStringLiteral("1.234,57"));
}

TEST_F(Store, CursorFlagsFollowThePlatform)
{
    cds.First();
    EXPECT_TRUE(cds.Bof());
    EXPECT_FALSE(cds.Eof());
    EXPECT_EQ(cds.RecNo(), 1);
    cds.Last();
    EXPECT_TRUE(cds.Eof());  // Last sets Eof at once
    EXPECT_EQ(cds.FieldByName("SEQ").AsInteger(), 40);
    cds.First();
    // Three steps from the first record land exactly on the fourth. Eof stays false because no
    // move has yet tried to go beyond it, unlike Last, which sets it at once.
    cds.MoveBy(3);
    EXPECT_FALSE(cds.Eof());
    cds.Next();  // past the last record: Eof, still on it
    EXPECT_TRUE(cds.Eof());
    EXPECT_EQ(cds.FieldByName("SEQ").AsInteger(), 40);
    // Eof was raised with the cursor still on record 4, so stepping back reaches record 3 and
    // clears the flag.
    cds.Prior();
    EXPECT_EQ(cds.RecNo(), 3);
    EXPECT_FALSE(cds.Eof());
    cds.EmptyDataSet();
    EXPECT_TRUE(cds.Bof() && cds.Eof() && cds.IsEmpty());
    EXPECT_EQ(cds.RecNo(), 0);
    EXPECT_THROW(cds.Delete(), DataSetError);
}

TEST_F(Store, DeletingInsideAWalkVisitsEveryRecordOnce)
{
    appendRow(cds, 50, QStringLiteral("L50"), QVariant::fromValue(Currency(50)));
    QStringList seen;
    cds.First();
    while (!cds.Eof()) {
        seen << cds.FieldByName("SEQ").AsString();
        // Delete leaves the cursor on the record that followed, so Next is called only when a
        // record is kept; calling it after a Delete would skip one. 40 is deleted although it
        // divides by 20, which makes 30, 40 and 50 three deletions in a row. Deleting 50, the
        // last, must raise Eof or the walk would not end.
        if (cds.FieldByName("SEQ").AsInteger() % 20 != 0 || cds.FieldByName("SEQ").AsInteger() == 40)
            cds.Delete();
        else
            cds.Next();
    }
    EXPECT_EQ(seen, QStringList({"10", "20", "30", "40", "50"}));
    EXPECT_EQ(column(cds, "SEQ"), QStringList({"20"}));
}

TEST_F(Store, MovingPostsAChangedRecordAndDropsAnUntouchedOne)
{
    // Values written by this handler do not mark the record as changed. That is why the first
    // Append below is dropped by First and the count stays at 4.
    cds.OnNewRecord = [](ClientDataSet &ds) { ds.FieldByName("NOCAT").SetAsString("novo"); };
    cds.Append();  // only the default of OnNewRecord
    cds.First();
    EXPECT_EQ(cds.RecordCount(), 4);
    cds.Append();
    // A write made outside the handler marks the record as changed, so moving away posts it and
    // the count becomes 5.
    cds.FieldByName("SEQ").SetAsInteger(99);
    cds.First();  // posts
    EXPECT_EQ(cds.RecordCount(), 5);
    EXPECT_TRUE(cds.Locate("SEQ", 99));
    EXPECT_EQ(cds.FieldByName("NOCAT").AsString(), QStringLiteral("novo"));
    // Writing outside Edit/Insert is refused.
    EXPECT_THROW(cds.FieldByName("SEQ").SetAsInteger(1), DataSetError);
}

TEST_F(Store, RefusedPostKeepsTheRecordInEdit)
{
    cds.FieldByName("VALOR").SetRequired(true);
    // Two separate checks can refuse a Post. -1 is not NULL, so it is this handler that stops it;
    // a cleared VALOR reads as 0 and gets past the handler, so the required-field check stops it
    // instead.
    cds.BeforePost = [](ClientDataSet &ds) {
        if (ds.FieldByName("VALOR").AsCurrency() < Currency(0)) throw ErroAplicacao(QStringLiteral("negativo"));
    };
    cds.First();
    cds.Edit();
    cds.FieldByName("VALOR").SetAsCurrency(Currency(-1));
    EXPECT_THROW(cds.Post(), ErroAplicacao);
    EXPECT_EQ(cds.State(), DataSetState::Edit);
    cds.FieldByName("VALOR").Clear();
    try {
        cds.Post();
        ADD_FAILURE() << "a required field accepted NULL";
    } catch (const DataSetError &e) {
        EXPECT_EQ(e.kind(), DataSetError::Kind::RequiredField);
    }
    // Cancel brings back the 10 the record held before Edit, discarding both refused values.
    cds.Cancel();
    EXPECT_EQ(cds.FieldByName("VALOR").AsCurrency(), Currency(10));
}

TEST(Calculated, ValuesComeFromTheHandlerAndExplicitWritesWin)
{
    ClientDataSet cds;
    cds.FieldDefs().Add("VALOR", FieldType::Currency);
    cds.AddCalculatedField("DOBRO", FieldType::Currency);
    cds.AddCalculatedField("FONTE", FieldType::String, 20, FieldKind::InternalCalc);
    // One handler serves both kinds of calculated field, and State tells which pass is running.
    // Each branch writes only the fields of its own pass.
    cds.OnCalcFields = [](ClientDataSet &ds) {
        if (ds.State() == DataSetState::InternalCalc) {
            ds.FieldByName("FONTE").SetAsString("FONTE: QORA");
        } else {
            ds.FieldByName("DOBRO").SetAsCurrency(ds.FieldByName("VALOR").AsCurrency() * 2);
        }
    };
    cds.CreateDataSet();
    cds.Append();
    cds.FieldByName("VALOR").SetAsCurrency(Currency(7));
    EXPECT_EQ(cds.FieldByName("DOBRO").AsCurrency(), Currency(14));  // follows the edit
    // Outside the handler a plainly calculated field is read-only, even while the record is being
    // edited. The InternalCalc field below does accept a write.
    EXPECT_THROW(cds.FieldByName("DOBRO").SetAsCurrency(Currency(1)), DataSetError);
    cds.Post();
    EXPECT_EQ(cds.FieldByName("FONTE").AsString(), QStringLiteral("FONTE: QORA"));
    cds.Edit();
    cds.FieldByName("FONTE").SetAsString("outra");
    cds.Post();
    EXPECT_EQ(cds.FieldByName("FONTE").AsString(), QStringLiteral("outra"));
    // Calculated fields are not data: a saved packet has only VALOR.
    ClientDataSet copy;
    copy.SetXMLData(cds.XMLData());
    EXPECT_EQ(copy.FieldNames(), QStringList({"VALOR"}));
}

TEST_F(Store, InsertGoesBeforeTheCurrentRecord)
{
    cds.First();
    cds.Next();
    // The cursor is on 20, so the new record goes between 10 and 20 and stays current after Post.
    cds.Insert();
    cds.FieldByName("SEQ").SetAsInteger(15);
    cds.Post();
    EXPECT_EQ(cds.FieldByName("SEQ").AsInteger(), 15);
    EXPECT_EQ(column(cds, "SEQ"), QStringList({"10", "15", "20", "30", "40"}));
    ClientDataSet copy;  // the natural order is the order of the file
    copy.SetXMLData(cds.XMLData());
    EXPECT_EQ(column(copy, "SEQ"), QStringList({"10", "15", "20", "30", "40"}));
}

TEST_F(Store, BookmarksSurviveOrderAndFilterChanges)
{
    ASSERT_TRUE(cds.Locate("SEQ", 30));
    // The mark identifies the record, not its position: 30 is third now and second once the order
    // is 40, 30, 20.
    const Bookmark mark = cds.GetBookmark();
    cds.AddIndex("DESC", "SEQ", IndexDescending);
    cds.SetIndexName("DESC");
    cds.SetFilter("SEQ >= 20");
    cds.SetFiltered(true);
    cds.First();
    EXPECT_EQ(cds.FieldByName("SEQ").AsInteger(), 40);
    cds.GotoBookmark(mark);
    EXPECT_EQ(cds.FieldByName("SEQ").AsInteger(), 30);
    // Filtering is still on, so the new expression applies at once. It hides 30, and a mark on a
    // hidden record is invalid although the record still exists.
    cds.SetFilter("SEQ < 30");
    EXPECT_FALSE(cds.BookmarkValid(mark));
    EXPECT_THROW(cds.GotoBookmark(mark), DataSetError);
}

TEST_F(Store, ClonesShareRowsButNotCursorFilterOrOrder)
{
    ClientDataSet clone;
    // With true the clone starts without the source's order and filter, and the ones set below
    // stay its own.
    clone.CloneCursor(cds, true);
    clone.SetIndexFieldNames("NOCAT");
    clone.SetFilter("SEQ > 10");
    clone.SetFiltered(true);
    cds.Last();
    clone.First();
    EXPECT_EQ(clone.FieldByName("SEQ").AsInteger(), 20);
    EXPECT_EQ(cds.FieldByName("SEQ").AsInteger(), 40);
    EXPECT_EQ(cds.RecordCount(), 4);
    EXPECT_EQ(clone.RecordCount(), 3);
    // A change through one cursor is seen through the other.
    clone.Edit();
    clone.FieldByName("VALOR").SetAsCurrency(Currency(222));
    clone.Post();
    ASSERT_TRUE(cds.Locate("SEQ", 20));
    EXPECT_EQ(cds.FieldByName("VALOR").AsCurrency(), Currency(222));
    // Deletes the shared row 20. The clone's filter already hid 10, so it is left with 30 and 40.
    cds.Delete();
    EXPECT_EQ(clone.RecordCount(), 2);
    EXPECT_EQ(column(clone, "SEQ"), QStringList({"30", "40"}));
    // Without reset the clone takes the source's settings.
    cds.SetFilter("SEQ = 40");
    cds.SetFiltered(true);
    ClientDataSet second;
    second.CloneCursor(cds);
    EXPECT_EQ(column(second, "SEQ"), QStringList({"40"}));
}

TEST_F(Store, ChangeLogCanBeUndoneOrMerged)
{
    // The four rows of the fixture are themselves pending insertions. Merging first makes them the
    // baseline; otherwise they would be counted below and CancelUpdates would remove them too.
    cds.MergeChangeLog();
    EXPECT_EQ(cds.ChangeCount(), 0);
    ASSERT_TRUE(cds.Locate("SEQ", 20));
    cds.Edit();
    cds.FieldByName("NOCAT").SetAsString("mudou");
    cds.Post();
    EXPECT_EQ(cds.GetUpdateStatus(), UpdateStatus::Modified);
    ASSERT_TRUE(cds.Locate("SEQ", 30));
    cds.Delete();
    appendRow(cds, 50, "L50", QVariant());
    // One modification, one deletion and one insertion, each on a different record.
    EXPECT_EQ(cds.ChangeCount(), 3);
    cds.CancelUpdates();
    EXPECT_EQ(cds.ChangeCount(), 0);
    EXPECT_EQ(column(cds, "SEQ"), QStringList({"10", "20", "30", "40"}));
    EXPECT_EQ(column(cds, "NOCAT"), QStringList({"L10", "L20", "L30", "L40"}));
    cds.First();
    cds.Delete();
    // Merging makes the deletion final: the count returns to zero as after CancelUpdates, but row
    // 10 does not come back.
    cds.MergeChangeLog();
    EXPECT_EQ(cds.ChangeCount(), 0);
    EXPECT_EQ(column(cds, "SEQ"), QStringList({"20", "30", "40"}));
}

TEST(Nested, DetailFollowsTheMasterRecord)
{
    ClientDataSet plano(QStringLiteral("CdsPlanoC"));
    FieldDef &contas = plano.FieldDefs().Add("contas", FieldType::DataSet);
    FieldDefs detalheDefs;
    detalheDefs.Add("TIPO", FieldType::String, 10);
    detalheDefs.Add("CONTA", FieldType::String, 20);
    // The nested columns must be defined before CreateDataSet builds the "contas" field from them.
    contas.children = detalheDefs.list();
    plano.FieldDefs().Add("tipoplano", FieldType::String, 10);
    plano.CreateDataSet();
    ClientDataSet detalhe(QStringLiteral("CdsDetalhe"));
    // Needs the field itself, so it comes after CreateDataSet. From here on detalhe shows the rows
    // of whichever plano record is current.
    detalhe.SetDataSetField(&plano.FieldByName("contas"));
    for (const char *tipo : {"SIAFI", "QORA"}) {
        plano.Append();
        plano.FieldByName("TIPOPLANO").SetAsString(tipo);
        // Detail rows can be added while the master record is still being inserted; they are
        // posted first and belong to it once it is posted.
        detalhe.Append();
        detalhe.FieldByName("TIPO").SetAsString("FILTRA");
        detalhe.FieldByName("CONTA").SetAsString(QString::fromUtf8(tipo) + "%");
        detalhe.Post();
        plano.Post();
    }
    plano.Last();
    // plano is on QORA and is not put into edit; the row still joins that record, as the second
    // list below shows.
    detalhe.Append();
    detalhe.FieldByName("TIPO").SetAsString(QStringLiteral("NÃO FILTRA"));
    detalhe.FieldByName("CONTA").SetAsString("3237%");
    detalhe.Post();
    plano.First();
    EXPECT_EQ(column(detalhe, "CONTA"), QStringList({"SIAFI%"}));
    plano.Next();
    EXPECT_EQ(column(detalhe, "CONTA"), QStringList({"QORA%", "3237%"}));
    // The nested rows travel with the packet.
    ClientDataSet copy;
    copy.SetXMLData(plano.XMLData());
    // The last master record is QORA, so its nested dataset must hold both of its rows, in the
    // order they were added.
    copy.Last();
    EXPECT_EQ(column(copy.FieldByName("contas").NestedDataSet(), "TIPO"), QStringList({"FILTRA", "NÃO FILTRA"}));
}

TEST_F(Store, DisabledControlsHearNothingUntilEnabled)
{
    // Keeps each event it receives, in order, so that both silence and the final notice can be
    // checked.
    struct Listener : DataLink {
        std::vector<Event> events;
        void DataSetEvent(ClientDataSet &, Event e, int) override { events.push_back(e); }
    } listener;
    cds.AddDataLink(&listener);
    cds.DisableControls();
    cds.First();
    appendRow(cds, 60, "x", QVariant());
    EXPECT_TRUE(listener.events.empty());
    // The move and the appended row are not replayed one by one: a single Layout event stands for
    // everything that happened meanwhile.
    cds.EnableControls();
    ASSERT_EQ(listener.events.size(), 1u);
    EXPECT_EQ(listener.events.front(), DataLink::Event::Layout);
    // The listener is local to this test while cds belongs to the fixture and outlives it, so the
    // link must be removed before the listener is destroyed.
    cds.RemoveDataLink(&listener);
}

}  // namespace
