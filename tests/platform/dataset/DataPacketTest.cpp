// XML data packets: round trips of every field type, encodings, packets with a change
// log, nested templates, bad files and failed saves, save on close.
#include "DataSetTestSupport.h"
#include "support/QtPrinters.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <limits>
#include <sys/resource.h>

using namespace q582;
using q582::test::column;
using q582::test::define;
using q582::test::readFile;
using q582::test::writeFile;

namespace {

QByteArray packet(const QByteArray &fields, const QByteArray &rows, const QByteArray &params = "<PARAMS/>")
{
    return "<?xml version=\"1.0\" standalone=\"yes\"?><DATAPACKET Version=\"2.0\"><METADATA><FIELDS>" + fields +
           "</FIELDS>" + params + "</METADATA><ROWDATA>" + rows + "</ROWDATA></DATAPACKET>";
}

class Files : public ::testing::Test {
protected:
    QString path(const QString &name) const { return QDir(dir.path()).filePath(name); }
    QTemporaryDir dir;
};

TEST_F(Files, EveryFieldTypeNullAndNestedRowSurvivesARoundTrip)
{
    ClientDataSet cds;
    FieldDefs &d = cds.FieldDefs();
    d.Add("S", FieldType::String, 10);
    d.Add("W", FieldType::WideString, 10);
    d.Add("FC", FieldType::FixedChar, 3);
    d.Add("I1", FieldType::ShortInt);
    d.Add("U1", FieldType::Byte);
    d.Add("I2", FieldType::SmallInt);
    d.Add("U2", FieldType::Word);
    d.Add("I4", FieldType::Integer);
    d.Add("AI", FieldType::AutoInc);
    d.Add("U4", FieldType::LongWord);
    d.Add("I8", FieldType::LargeInt);
    d.Add("R8", FieldType::Float);
    d.Add("CUR", FieldType::Currency);
    d.Add("BCD", FieldType::BCD, 2).precision = 15;
    d.Add("FMT", FieldType::FMTBcd, 6).precision = 18;
    d.Add("BOOL", FieldType::Boolean);
    d.Add("D", FieldType::Date);
    d.Add("T", FieldType::Time);
    d.Add("DT", FieldType::DateTime);
    d.Add("TS", FieldType::SQLTimeStamp);
    d.Add("MEMO", FieldType::Memo);
    d.Add("WMEMO", FieldType::WideMemo);
    d.Add("BLOB", FieldType::Blob);
    d.Add("GR", FieldType::Graphic);
    FieldDefs linhas;
    linhas.Add("A", FieldType::Integer);
    linhas.Add("B", FieldType::String, 5);
    d.Add("NEST", FieldType::DataSet).children = linhas.list();
    d.Add(QStringLiteral("Situação do item"), FieldType::String, 10);  // not an XML name as it is
    cds.CreateDataSet();

    QByteArray bytes;
    for (int b = 0; b < 256; ++b) bytes += char(b);
    cds.Append();
    const QVariantList values = {
        QStringLiteral("Ação & <x>"), QStringLiteral("日本語 ção"), "abc", -128, 255, -32768, 65535,
        std::numeric_limits<int>::min(), 7, qint64(4294967295LL), qint64(-9223372036854775807LL), 0.1,
        QVariant::fromValue(Currency::fromRaw(-12345678)), QVariant::fromValue(Currency::fromRaw(123400)),
        QVariant::fromValue(Decimal{123456789, 6}), true, QDate(2024, 2, 29), QTime(23, 59, 58, 123),
        QDateTime(QDate(2024, 12, 31), QTime(10, 20, 30, 456)), QDateTime(QDate(1999, 1, 1), QTime(0, 0)),
        QStringLiteral("Linha 1\r\nLinha \"2\"\tç"), QStringLiteral("ünïcødé 😀"), bytes, QByteArray("\x89PNG\r\n", 6)};
    for (int i = 0; i < values.size(); ++i) cds.Fields(i).SetValue(values[i]);
    ClientDataSet &nest = cds.FieldByName("NEST").NestedDataSet();
    nest.AppendRecord({1, QStringLiteral("um")});
    nest.AppendRecord({2, QVariant()});
    cds.FieldByName(QStringLiteral("situação do item")).SetAsString("ok");
    cds.Post();
    cds.Append();  // every value NULL
    cds.FieldByName("S").Clear();
    cds.Post();
    cds.SaveToFile(path("TIPOS.XML"));

    const QByteArray file = readFile(path("TIPOS.XML"));
    EXPECT_TRUE(file.startsWith("<?xml version=\"1.0\" standalone=\"yes\"?>"));
    EXPECT_TRUE(std::all_of(file.begin(), file.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; }))
        << "the file must stay 7-bit";

    ClientDataSet copy;
    copy.LoadFromFile(path("TIPOS.XML"));
    ASSERT_EQ(copy.FieldDefs().list(), cds.FieldDefs().list());
    ASSERT_EQ(copy.RecordCount(), 2);
    copy.First();
    for (int i = 0; i < values.size(); ++i) EXPECT_EQ(copy.Fields(i).Value(), values[i]) << copy.Fields(i).FieldName().toStdString();
    EXPECT_EQ(column(copy.FieldByName("NEST").NestedDataSet(), "B"), QStringList({"um", ""}));
    EXPECT_TRUE(copy.FieldByName("NEST").NestedDataSet().Locate("A", 2));
    EXPECT_TRUE(copy.FieldByName("NEST").NestedDataSet().FieldByName("B").IsNull());
    EXPECT_EQ(copy.FieldByName(QStringLiteral("Situação do item")).AsString(), QStringLiteral("ok"));
    copy.Next();
    for (int i = 0; i < values.size(); ++i) EXPECT_TRUE(copy.Fields(i).IsNull()) << copy.Fields(i).FieldName().toStdString();
    EXPECT_TRUE(copy.FieldByName("NEST").NestedDataSet().IsEmpty());
}

TEST(Packets, AccentsReadInEveryEncodingTheFilesUse)
{
    const QByteArray fields = "<FIELD attrname=\"NOME\" fieldtype=\"string\" WIDTH=\"20\"/>";
    struct Case {
        const char *what;
        QByteArray declaration;
        QByteArray value;
    };
    const Case cases[] = {
        {"character references", "", "Dedu&#231;&#245;es &amp; &#x41;"},
        {"Windows-1252 without declaration", "", "Dedu\xE7\xF5" "es &amp; A"},
        {"UTF-8 declared", "encoding=\"UTF-8\" ", "Dedu\xC3\xA7\xC3\xB5" "es &amp; A"},
        {"UTF-8 undeclared", "", "Dedu\xC3\xA7\xC3\xB5" "es &amp; A"},
        {"ISO-8859-1 declared", "encoding=\"ISO-8859-1\" ", "Dedu\xE7\xF5" "es &amp; A"},
    };
    for (const Case &c : cases) {
        QByteArray bytes = packet(fields, "<ROW NOME=\"" + c.value + "\"/>");
        bytes.replace("standalone", c.declaration + "standalone");
        ClientDataSet cds;
        cds.SetXMLData(bytes);
        EXPECT_EQ(cds.FieldByName("NOME").AsString(), QStringLiteral("Deduções & A")) << c.what;
    }
}

TEST(Packets, AChangeLoggedPacketLoadsItsCurrentRows)
{
    const QByteArray fields =
        "<FIELD attrname=\"SEQ\" fieldtype=\"i4\"/><FIELD attrname=\"NOCAT\" fieldtype=\"string\" WIDTH=\"20\"/>";
    const QByteArray rows = "<ROW SEQ=\"1\" NOCAT=\"um\"/>"
                            "<ROW RowState=\"1\" SEQ=\"2\" NOCAT=\"dois\"/>"
                            "<ROW RowState=\"1\" SEQ=\"3\" NOCAT=\"tres\"/>"
                            "<ROW RowState=\"8\" SEQ=\"2\" NOCAT=\"dois alterado\"/>"
                            "<ROW RowState=\"4\" SEQ=\"9\" NOCAT=\"novo\"/>"
                            "<ROW RowState=\"2\" SEQ=\"3\" NOCAT=\"tres\"/>";
    // With its change log, and with only the row states (the log lost).
    for (const QByteArray &params : {QByteArray("<PARAMS CHANGE_LOG=\"4 2 8 5 0 4 6 3 2\"/>"), QByteArray("<PARAMS/>")}) {
        ClientDataSet cds;
        cds.SetXMLData(packet(fields, rows, params));
        EXPECT_EQ(column(cds, "NOCAT"), QStringList({"um", "dois alterado", "novo"})) << params.toStdString();
        EXPECT_EQ(cds.ChangeCount(), 0);
        const QByteArray saved = cds.XMLData();
        EXPECT_FALSE(saved.contains("RowState") || saved.contains("CHANGE_LOG"));
    }
}

TEST_F(Files, AnAuditCourtTemplateIsWalkedThroughItsNestedTables)
{
    const QByteArray text = "<FIELD attrname=\"numero\" fieldtype=\"string\" WIDTH=\"10\"/>"
                            "<FIELD attrname=\"descricao\" fieldtype=\"string\" WIDTH=\"255\"/>";
    const QByteArray fields =
        text + "<FIELD attrname=\"tipo\" fieldtype=\"string\" WIDTH=\"10\"/>"
               "<FIELD attrname=\"grupo\" fieldtype=\"nested\"><FIELDS>" + text +
        "<FIELD attrname=\"linha\" fieldtype=\"nested\"><FIELDS>" + text +
        "<FIELD attrname=\"coluna\" fieldtype=\"string\" WIDTH=\"10\"/></FIELDS><PARAMS/></FIELD>"
        "</FIELDS><PARAMS/></FIELD>";
    const QByteArray rows =
        "<ROW numero=\"03\" descricao=\"Anexo III\" tipo=\"RREO\"><grupo>"
        "<ROWgrupo numero=\"1\" descricao=\"Receitas\"><linha>"
        "<ROWlinha numero=\"01\" descricao=\"Receita Corrente\"/><ROWlinha numero=\"02\" descricao=\"Dedu&#231;&#245;es\"/>"
        "</linha></ROWgrupo><ROWgrupo numero=\"2\" descricao=\"Despesas\"/></grupo></ROW>"
        "<ROW numero=\"04\" descricao=\"Anexo IV\" tipo=\"RGF\"/>";
    writeFile(path("ID_ANX3_RREO.XML"), packet(fields, rows));

    ClientDataSet cdsID(QStringLiteral("CdsID")), cdsGrupo(QStringLiteral("CdsGrupo")), cdsLinha(QStringLiteral("CdsLinha"));
    cdsID.LoadFromFile(path("ID_ANX3_RREO.XML"));
    cdsGrupo.SetDataSetField(&cdsID.FieldByName("grupo"));
    cdsLinha.SetDataSetField(&cdsGrupo.FieldByName("linha"));
    QStringList walk;
    for (cdsID.First(); !cdsID.Eof(); cdsID.Next())
        for (cdsGrupo.First(); !cdsGrupo.Eof(); cdsGrupo.Next()) {
            walk << cdsID.FieldByName("numero").AsString() + "/" + cdsGrupo.FieldByName("numero").AsString();
            for (cdsLinha.First(); !cdsLinha.Eof(); cdsLinha.Next())
                walk << cdsLinha.FieldByName("numero").AsString() + " " + cdsLinha.FieldByName("descricao").AsString();
        }
    EXPECT_EQ(walk, QStringList({"03/1", "01 Receita Corrente", "02 Deduções", "03/2"}));
    // Reloading the master replaces all three levels.
    cdsID.LoadFromFile(path("ID_ANX3_RREO.XML"));
    EXPECT_EQ(cdsLinha.RecordCount(), 2);
}

TEST_F(Files, ABadFileGivesAnErrorNamingItAndStaysAsItWas)
{
    const QByteArray good = packet("<FIELD attrname=\"SEQ\" fieldtype=\"i2\"/><FIELD attrname=\"D\" fieldtype=\"date\"/>",
                                   "<ROW SEQ=\"1\" D=\"20240131\"/>");
    struct Case {
        const char *what;
        QByteArray bytes;
    };
    const Case cases[] = {
        {"truncated", good.left(good.size() * 2 / 3)},
        {"tags crossed", QByteArray(good).replace("</ROWDATA>", "<ROW></ROWDATA>")},
        {"unknown type", QByteArray(good).replace("\"i2\"", "\"money\"")},
        {"number too big", QByteArray(good).replace("SEQ=\"1\"", "SEQ=\"70000\"")},
        {"not a number", QByteArray(good).replace("SEQ=\"1\"", "SEQ=\"1a\"")},
        {"no such date", QByteArray(good).replace("20240131", "20241341")},
        {"unquoted value", QByteArray(good).replace("SEQ=\"1\"", "SEQ=1")},
        {"unknown entity", QByteArray(good).replace("SEQ=\"1\"", "SEQ=\"&um;\"")},
        {"not a packet", "<?xml version=\"1.0\"?><html><body/></html>"},
        {"empty", ""},
    };
    for (const Case &c : cases) {
        const QString file = path(QStringLiteral("RUIM.XML"));
        writeFile(file, c.bytes);
        {
            ClientDataSet cds;
            cds.SetFileName(file);
            try {
                cds.Open();
                ADD_FAILURE() << c.what << ": loaded";
            } catch (const DataSetError &e) {
                EXPECT_EQ(e.kind(), DataSetError::Kind::Packet) << c.what;
                EXPECT_TRUE(e.mensagem().contains(file)) << c.what << ": " << e.mensagem().toStdString();
            }
            EXPECT_FALSE(cds.Active());
        }
        EXPECT_EQ(readFile(file), c.bytes) << c.what;
    }
    ClientDataSet missing;
    missing.SetFileName(path("NAO_EXISTE.XML"));
    try {
        missing.Open();
        ADD_FAILURE() << "a missing file opened";
    } catch (const DataSetError &e) {
        EXPECT_EQ(e.kind(), DataSetError::Kind::File);
        EXPECT_TRUE(e.mensagem().contains("NAO_EXISTE.XML"));
    }
}

TEST_F(Files, AFailedSaveLeavesTheOldFileIntact)
{
    ClientDataSet small;
    define(small, {{"SEQ", FieldType::Integer}, {"NOCAT", FieldType::String, 200}});
    small.AppendRecord({1, "antigo"});
    small.SaveToFile(path("LOJA.XML"));
    const QByteArray before = readFile(path("LOJA.XML"));

    // The disk "fills up": the process may not write more into any file. A large file,
    // and one small enough to sit whole in a write buffer (a buffered save can report
    // success after a short write).
    struct Case { int rows; rlim_t limit; };
    for (const Case c : {Case{5000, 64 * 1024}, Case{20, 1024}}) {
        ClientDataSet big;
        define(big, {{"SEQ", FieldType::Integer}, {"NOCAT", FieldType::String, 200}});
        for (int i = 0; i < c.rows; ++i) big.AppendRecord({i, QString(200, u'x')});

        std::signal(SIGXFSZ, SIG_IGN);
        rlimit old{};
        ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old), 0);
        rlimit low = old;
        low.rlim_cur = c.limit;
        ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &low), 0);
        bool failed = false;
        try {
            big.SaveToFile(path("LOJA.XML"));
        } catch (const DataSetError &e) {
            failed = e.kind() == DataSetError::Kind::File;
        }
        setrlimit(RLIMIT_FSIZE, &old);
        EXPECT_TRUE(failed) << c.rows << " rows";
        EXPECT_EQ(readFile(path("LOJA.XML")), before);
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList({"LOJA.XML"}));  // no temporary left behind
    }
}

TEST_F(Files, ClosingWritesChangesBackOnlyWhenThereAreAny)
{
    // A file in another writer's layout: untouched unless something changes.
    const QByteArray original = packet("\n  <FIELD attrname=\"SEQ\" fieldtype=\"i4\"/>\n", "\n  <ROW SEQ=\"1\"/>\n");
    writeFile(path("ANX10_MDE.XML"), original);
    {
        ClientDataSet cds;
        cds.SetFileName(path("Anx10_MDE.XML"));  // another spelling of the same name
        cds.Open();
        EXPECT_EQ(cds.FieldByName("SEQ").AsInteger(), 1);
        cds.Close();
        EXPECT_EQ(readFile(path("ANX10_MDE.XML")), original);
        cds.Open();
        cds.Edit();
        cds.FieldByName("SEQ").SetAsInteger(2);  // left in edit: closing posts and saves
        cds.Close();
        cds.Open();
        cds.AppendRecord({3});
    }  // freeing saves too
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList({"ANX10_MDE.XML"}));
    ClientDataSet check;
    check.LoadFromFile(path("ANX10_MDE.XML"));
    EXPECT_EQ(column(check, "SEQ"), QStringList({"2", "3"}));
}

}  // namespace
