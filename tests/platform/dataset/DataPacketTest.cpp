// XML data packets: round trips of every field type, encodings, packets with a change
// log, nested templates, bad files and failed saves, save on close.
#include "DataSetTestSupport.h"
#include "platform/ErroAplicacao.h"
#include "platform/TextoXml.h"
#include "platform/dataset/DataPacket.h"
#include "platform/dataset/OrigemCadastro.h"
#include "support/DialogoRoteiro.h"
#include "support/QtPrinters.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <functional>
#include <limits>
#include <sys/resource.h>

using namespace q582;
using q582::test::column;
using q582::test::define;
using q582::test::readFile;
using q582::test::writeFile;

namespace {

// Glues the parts together as raw bytes: XML declaration, DATAPACKET, METADATA with FIELDS and
// then params, and ROWDATA. Nothing is escaped or checked, so callers write entities themselves
// and can pass bytes of another encoding or broken markup on purpose. With no params given, the
// metadata carries an empty PARAMS element, as a packet without a change log has.
QByteArray packet(const QByteArray &fields, const QByteArray &rows, const QByteArray &params = "<PARAMS/>")
{
    // No encoding is declared here. Tests that need one insert it by replacing the word
    // standalone, which works as long as neither the fields nor the rows contain that word.
    return "<?xml version=\"1.0\" standalone=\"yes\"?><DATAPACKET Version=\"2.0\"><METADATA><FIELDS>" + fields +
           "</FIELDS>" + params + "</METADATA><ROWDATA>" + rows + "</ROWDATA></DATAPACKET>";
}

// gtest builds a new fixture object for each test, so each one starts with its own empty
// directory. The checks that list the directory and expect a single file depend on that.
class Files : public ::testing::Test {
protected:
    QString path(const QString &name) const { return QDir(dir.path()).filePath(name); }
    // The directory and what is in it are removed when the fixture is destroyed.
    QTemporaryDir dir;
};

// Saves two rows, one with a value in each field and one with NULLs, and compares the reloaded
// structure and values with what was put in. Two fields sit outside the values list and are
// checked by hand: the nested table and the one whose name is not an XML name.
TEST_F(Files, EveryFieldTypeNullAndNestedRowSurvivesARoundTrip)
{
    ClientDataSet cds;
    // The order of these definitions matters: the first 24 fields pair by position with the 24
    // entries of values below. A new plain field goes before NEST, with its value inserted at the
    // same position, or each later field is given the wrong value.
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
    // Add returns the definition it has just added, so what its parameters do not cover, such as
    // the precision here and the children of NEST below, is set on the result.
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
    // The nested table's structure is given as the list of a separate FieldDefs, so linhas has to
    // be complete before this line.
    d.Add("NEST", FieldType::DataSet).children = linhas.list();
    d.Add(QStringLiteral("Situação do item"), FieldType::String, 10);  // not an XML name as it is
    cds.CreateDataSet();

    // All 256 byte values in one blob, including NUL, quotes, angle brackets and bytes above 0x7F,
    // so a blob written as plain text would break the markup or the 7-bit check below.
    QByteArray bytes;
    for (int b = 0; b < 256; ++b) bytes += char(b);
    cds.Append();
    // Mostly the limits of each type: -128 for ShortInt, 255 for Byte, 65535 for Word, 4294967295
    // for LongWord. Raw money counts ten-thousandths, so -12345678 is -1234.5678 and 123400 is
    // 12.34, which fits the two decimals of BCD. The LargeInt is one above the smallest, because
    // 9223372036854775808 is not a valid long long literal to negate.
    const QVariantList values = {
        QStringLiteral("Ação & <x>"), QStringLiteral("日本語 ção"), "abc", -128, 255, -32768, 65535,
        std::numeric_limits<int>::min(), 7, qint64(4294967295LL), qint64(-9223372036854775807LL), 0.1,
        QVariant::fromValue(Currency::fromRaw(-12345678)), QVariant::fromValue(Currency::fromRaw(123400)),
        QVariant::fromValue(Decimal{123456789, 6}), true, QDate(2024, 2, 29), QTime(23, 59, 58, 123),
        QDateTime(QDate(2024, 12, 31), QTime(10, 20, 30, 456)), QDateTime(QDate(1999, 1, 1), QTime(0, 0)),
        QStringLiteral("Linha 1\r\nLinha \"2\"\tç"), QStringLiteral("ünïcødé 😀"), bytes, QByteArray("\x89PNG\r\n", 6)};
    for (int i = 0; i < values.size(); ++i) cds.Fields(i).SetValue(values[i]);
    // The nested rows are added while the parent row is still being appended, so they belong to
    // that row and are kept by its Post. The second one leaves B NULL, to be told apart from an
    // empty text after loading.
    ClientDataSet &nest = cds.FieldByName("NEST").NestedDataSet();
    nest.AppendRecord({1, QStringLiteral("um")});
    nest.AppendRecord({2, QVariant()});
    // The name is given with a small s although the field was defined with a capital one: fields
    // are found without regard to case.
    cds.FieldByName(QStringLiteral("situação do item")).SetAsString("ok");
    cds.Post();
    cds.Append();  // every value NULL
    cds.FieldByName("S").Clear();
    cds.Post();
    cds.SaveToFile(path("TIPOS.XML"));

    const QByteArray file = readFile(path("TIPOS.XML"));
    EXPECT_TRUE(file.startsWith("<?xml version=\"1.0\" standalone=\"yes\"?>"));
    EXPECT_TRUE(file.contains("<FIELD attrname=\"W\" fieldtype=\"string.uni\" WIDTH=\"20\"/>"))
        << "a wide string's width is written in bytes";
    // Accents and the CJK and emoji characters must therefore have been written as character
    // references. The cast matters where char is signed: a byte such as 0xE7 would be negative
    // there, and the comparison would pass for it.
    EXPECT_TRUE(std::all_of(file.begin(), file.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; }))
        << "the file must stay 7-bit";

    ClientDataSet copy;
    copy.LoadFromFile(path("TIPOS.XML"));
    // An ASSERT, because the loops below address fields by position and make no sense if the
    // structures differ.
    ASSERT_EQ(copy.FieldDefs().list(), cds.FieldDefs().list());
    ASSERT_EQ(copy.RecordCount(), 2);
    copy.First();
    for (int i = 0; i < values.size(); ++i) EXPECT_EQ(copy.Fields(i).Value(), values[i]) << copy.Fields(i).FieldName().toStdString();
    EXPECT_EQ(column(copy.FieldByName("NEST").NestedDataSet(), "B"), QStringList({"um", ""}));
    // Locate also moves the nested cursor to the row with A = 2, which the next line reads. The
    // IsNull check is needed because column gives an empty text for a NULL, so the comparison
    // above cannot tell the two apart.
    EXPECT_TRUE(copy.FieldByName("NEST").NestedDataSet().Locate("A", 2));
    EXPECT_TRUE(copy.FieldByName("NEST").NestedDataSet().FieldByName("B").IsNull());
    EXPECT_EQ(copy.FieldByName(QStringLiteral("Situação do item")).AsString(), QStringLiteral("ok"));
    // Moving the parent also switches the nested table to the second row's records, of which there
    // are none. The loop includes the AutoInc field, so saving and loading must not invent a
    // number for it.
    copy.Next();
    for (int i = 0; i < values.size(); ++i) EXPECT_TRUE(copy.Fields(i).IsNull()) << copy.Fields(i).FieldName().toStdString();
    EXPECT_TRUE(copy.FieldByName("NEST").NestedDataSet().IsEmpty());
}

// The same word is given as references, in Windows-1252, in UTF-8 and in ISO-8859-1, and must load
// as the same text each time. The two cases with raw bytes and no declaration can be told apart by
// the bytes alone: E7 opens a three-byte UTF-8 sequence, but F5 cannot continue it, so that text
// is not UTF-8.
TEST(Packets, AccentsReadInEveryEncodingTheFilesUse)
{
    const QByteArray fields = "<FIELD attrname=\"NOME\" fieldtype=\"string\" WIDTH=\"20\"/>";
    struct Case {
        const char *what;
        QByteArray declaration;
        QByteArray value;
    };
    // The literals are split before "es" because a hex escape takes as many hex digits as follow
    // it, and e is one: "\xF5es" would be read as the single escape \xF5e. Each declaration ends
    // in a space, since it is inserted directly before standalone.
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

// A data file with characters a Windows-1252 field cannot keep (a CJK character, an emoji,
// a byte that is not UTF-8 in a file declared UTF-8): the load keeps the rest and says
// once which field and row lost which characters; a save over them asks first, and No
// leaves the file as it was.
TEST(Packets, CharactersAFieldCannotKeepAreToldOnLoadingAndTheSaveAsksFirst)
{
    // The three rows cover no loss, two characters lost in one value, and a broken byte. NOCAT is
    // a plain string field, so the CJK character and the emoji have no place in its character set,
    // and C3 followed by the closing quote is a UTF-8 lead byte with nothing to continue it.
    QTemporaryDir pasta;
    const QString arquivo = pasta.filePath(QStringLiteral("dados.xml"));
    QByteArray bytes = packet("<FIELD attrname=\"SEQ\" fieldtype=\"i4\"/>"
                              "<FIELD attrname=\"NOCAT\" fieldtype=\"string\" WIDTH=\"40\"/>",
                              "<ROW SEQ=\"1\" NOCAT=\"Receita\"/>"
                              "<ROW SEQ=\"2\" NOCAT=\"Taxa &#x4E2D; e \xF0\x9F\x98\x80\"/>"
                              "<ROW SEQ=\"3\" NOCAT=\"Multa \xC3\"/>");
    bytes.replace("standalone", "encoding=\"UTF-8\" standalone");
    {
        // The block ends before the load so that QFile is closed and its buffer is on disk by
        // then.
        QFile f(arquivo);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    // Stands in for the user from here on: it records each dialog in mostrados and gives the
    // answers queued with responde. It has to exist before the load, which already shows the
    // notice.
    teste::DialogoRoteiro dialogos;
    ClientDataSet cds;
    cds.LoadFromFile(arquivo);
    ASSERT_EQ(dialogos.mostrados.size(), 1u);
    const QString aviso = dialogos.mostrados[0].texto;
    EXPECT_TRUE(aviso.contains(arquivo)) << aviso.toStdString();
    // Lost characters of one value share one entry, separated by a blank, and rows are counted
    // from 1. The invalid byte is reported as U+FFFD, the replacement character, because there is
    // no character to show.
    EXPECT_TRUE(aviso.contains(QStringLiteral("campo NOCAT, linha 2: 中 😀"))) << aviso.toStdString();
    EXPECT_TRUE(aviso.contains(QStringLiteral("campo NOCAT, linha 3: \uFFFD"))) << aviso.toStdString();
    // Last and then Prior leads to row 2 of 3. The emoji takes two UTF-16 units but becomes a
    // single question mark in the field.
    cds.Last();
    cds.Prior();
    EXPECT_EQ(cds.FieldByName("NOCAT").AsString(), "Taxa ? e ?");

    // Answering No ends the save with AbortoSilencioso instead of returning, so a caller cannot
    // take the refused save for a finished one. The block below compares the file with the bytes
    // first written.
    dialogos.responde(BotaoNao);
    EXPECT_THROW(cds.SaveToFile(arquivo), AbortoSilencioso);
    ASSERT_EQ(dialogos.mostrados.size(), 2u);
    EXPECT_TRUE(dialogos.mostrados[1].texto.contains(QStringLiteral("Gravar assim mesmo?")));
    {
        QFile f(arquivo);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_EQ(f.readAll(), bytes);
    }
    dialogos.responde(BotaoSim);
    cds.SaveToFile(arquivo);
    cds.SaveToFile(arquivo);  // asked once: the file now holds what the store holds
    // Three dialogs in all: the notice on loading, the question answered No and the question
    // answered Yes. The second save after Yes adds none, and neither does the load below, since
    // the file by then holds the question marks themselves.
    EXPECT_EQ(dialogos.mostrados.size(), 3u);
    ClientDataSet outra;
    outra.LoadFromFile(arquivo);
    EXPECT_EQ(dialogos.mostrados.size(), 3u);
    outra.Last();
    EXPECT_EQ(outra.FieldByName("NOCAT").AsString(), "Multa ?");
}

// A text longer than its field (a formula typed elsewhere past the 80 characters of
// CALCULO, a value of 20 MB) is cut to the field's width on loading, as the field holds it,
// and the load says so once: the file, and each text's field, row, length and width. A
// save over the file asks first, from an explicit save and from closing alike, and No
// leaves the file byte for byte; Yes writes the texts as the fields hold them.
TEST_F(Files, TextsLongerThanTheirFieldAreToldOnLoadingAndTheSaveAsksFirst)
{
    // Five rows: 1 and 3 overflow CALCULO, 2 overflows NOCAT by 20 MB, 5 overflows the wide field,
    // and 4 fits everywhere, so the notice must leave it out.
    const QString arquivo = path(QStringLiteral("ANX7_RP_Q168.XML"));
    // 54 copies of two characters make 108, or 28 more than the 80 that CALCULO holds.
    const QByteArray formula = QByteArray("1+").repeated(54);  // 108 characters
    const QByteArray enorme(20 * 1024 * 1024, 'x');
    const QByteArray bytes = packet("<FIELD attrname=\"SEQ\" fieldtype=\"i4\"/>"
                                    "<FIELD attrname=\"CALCULO\" fieldtype=\"string\" WIDTH=\"80\"/>"
                                    "<FIELD attrname=\"NOCAT\" fieldtype=\"string\" WIDTH=\"60\"/>"
                                    "<FIELD attrname=\"W\" fieldtype=\"string.uni\" WIDTH=\"20\"/>",
                                    "<ROW SEQ=\"1\" CALCULO=\"" + formula + "\"/>"
                                    "<ROW SEQ=\"2\" NOCAT=\"" + enorme + "\"/>"
                                    "<ROW SEQ=\"3\" CALCULO=\"" + formula + "\"/>"
                                    "<ROW SEQ=\"4\" CALCULO=\"3+4+\" NOCAT=\"Receitas\"/>"
                                    "<ROW SEQ=\"5\" W=\"Sa&#250;de e saneamento b&#225;sico\"/>");
    writeFile(arquivo, bytes);

    teste::DialogoRoteiro dialogos;
    ClientDataSet cds;
    // SetFileName followed by Open binds the dataset to the file. That is what lets SaveToFile
    // without an argument and Close write back to it further down.
    cds.SetFileName(arquivo);
    cds.Open();
    ASSERT_EQ(dialogos.mostrados.size(), 1u);
    const QString aviso = dialogos.mostrados[0].texto;
    EXPECT_EQ(dialogos.mostrados[0].tipo, TipoDialogo::Aviso);
    EXPECT_TRUE(aviso.contains(arquivo)) << aviso.toStdString();
    // The expected entries give the length as found in the file, not after the cut: 20 * 1024 *
    // 1024 = 20971520 for NOCAT. The first entry is used again below to check the question asked
    // before saving.
    const QStringList cortados = {QStringLiteral("campo CALCULO, linha 1: 108 caracteres, largura 80"),
                                  QStringLiteral("campo NOCAT, linha 2: 20971520 caracteres, largura 60"),
                                  QStringLiteral("campo CALCULO, linha 3: 108 caracteres, largura 80"),
                                  QStringLiteral("campo W, linha 5: 25 caracteres, largura 20")};
    // Matching the carriage returns on both sides proves that each entry stands on a line of its
    // own and that its last number is complete: a width of 800 would not pass for 80.
    for (const QString &c : cortados) EXPECT_TRUE(aviso.contains(u'\r' + c + u'\r')) << c.toStdString() << "\n" << aviso.toStdString();
    EXPECT_FALSE(aviso.contains(QStringLiteral("linha 4"))) << aviso.toStdString();
    // The rows hold what their fields hold.
    ASSERT_TRUE(cds.Locate("SEQ", 1));
    EXPECT_EQ(cds.FieldByName("CALCULO").AsString(), QString::fromLatin1(formula.left(80)));
    ASSERT_TRUE(cds.Locate("SEQ", 2));
    EXPECT_EQ(cds.FieldByName("NOCAT").AsString(), QString(60, u'x'));
    ASSERT_TRUE(cds.Locate("SEQ", 5));
    // The text has 25 characters and keeps 20. A wide field's WIDTH counts bytes, so 20 declares
    // ten characters, yet the cut is made at the WIDTH number itself and not at ten.
    EXPECT_EQ(cds.FieldByName("W").AsString(), QStringLiteral(u"Saúde e saneamento b"));

    // One way of causing a save. Both ways must ask the same question and, after No, leave the
    // same state behind.
    struct Gravacao {
        const char *como;
        std::function<void()> grava;
    };
    // The order matters: the second case changes row 4 and posts it, and that edit stays in the
    // dataset when its Close is refused. It is what the Close with Yes after the loop writes and
    // what the last check of the test looks for. An ASSERT inside the lambda leaves just the
    // lambda, not the test.
    const Gravacao gravacoes[] = {
        {"SaveToFile", [&] { cds.SaveToFile(); }},
        {"Close after an edit",
         [&] {
             ASSERT_TRUE(cds.Locate("SEQ", 4));
             cds.Edit();
             cds.FieldByName("NOCAT").SetAsString(QStringLiteral("Receitas correntes"));
             cds.Post();
             cds.Close();
         }},
    };
    // Each pass takes the question off the record again, so the count goes back to 1, the loading
    // notice, and each pass can expect exactly 2.
    for (const Gravacao &g : gravacoes) {
        dialogos.responde(BotaoNao);
        EXPECT_THROW(g.grava(), AbortoSilencioso) << g.como;
        ASSERT_EQ(dialogos.mostrados.size(), 2u) << g.como;
        const PedidoDialogo pergunta = dialogos.mostrados.back();
        dialogos.mostrados.pop_back();
        EXPECT_EQ(pergunta.botoes, Botoes(BotaoSim | BotaoNao)) << g.como;
        // No is the default button, so confirming without reading does not overwrite the longer
        // texts in the file.
        EXPECT_EQ(pergunta.padrao, BotaoNao) << g.como;
        EXPECT_TRUE(pergunta.texto.contains(arquivo) && pergunta.texto.contains(cortados[0]) &&
                    pergunta.texto.contains(QStringLiteral(u"Gravar assim mesmo? Esses textos ficarão cortados")))
            << g.como << ": " << pergunta.texto.toStdString();
        // Written as a comparison inside EXPECT_TRUE because EXPECT_EQ would print both 20 MB
        // texts on a failure.
        EXPECT_TRUE(readFile(arquivo) == bytes) << g.como;  // byte for byte
        // A Close that was refused must leave the dataset open. Otherwise the edit would be gone
        // from memory without having reached the file.
        EXPECT_TRUE(cds.Active()) << g.como;
    }

    // Yes: the file holds the texts as the fields hold them, and loads without a word.
    dialogos.responde(BotaoSim);
    // The posted edit of row 4 is still pending, so this Close has something to write and asks
    // once more. The count of 2 below is the loading notice plus this question, which also shows
    // that reading the file back raised no notice.
    cds.Close();
    EXPECT_FALSE(cds.Active());
    ClientDataSet relido;
    relido.LoadFromFile(arquivo);
    EXPECT_EQ(dialogos.mostrados.size(), 2u);
    // Rows 2 and 5 had no CALCULO, which column gives as an empty text. value(3) below is the
    // fourth row, the one edited in the loop, and yields an empty text instead of a crash if rows
    // are missing.
    EXPECT_EQ(column(relido, "CALCULO"),
              QStringList({QString::fromLatin1(formula.left(80)), QString(), QString::fromLatin1(formula.left(80)),
                           QStringLiteral("3+4+"), QString()}));
    EXPECT_EQ(column(relido, "NOCAT").value(3), QStringLiteral("Receitas correntes"));
}

// A packet nested without end (another program's file, or a hostile one: 20,000 levels in
// 1.4 MB) would use up the stack level by level: it is refused at the first level past the
// limit, naming the file and the level reached, and stays as it was. Every depth up to the
// limit is read and written back.
TEST_F(Files, FieldsNestedPastTheLimitAreRefusedNamingTheLevelReached)
{
    // Builds the given number of nested fields, each called N, around one integer field A. For 2
    // the structure is N > N > A. The single row is empty, so the depth lies in the metadata
    // alone.
    const auto aninhado = [](int niveis) {
        QByteArray campos;
        for (int i = 0; i < niveis; ++i) campos += "<FIELD attrname=\"N\" fieldtype=\"nested\"><FIELDS>";
        campos += "<FIELD attrname=\"A\" fieldtype=\"i4\"/>";
        for (int i = 0; i < niveis; ++i) campos += "</FIELDS><PARAMS/></FIELD>";
        return packet(campos, "<ROW/>");
    };
    // Taken from the reader's own constant, so the cases stay on both sides of the limit if it is
    // changed.
    const int limite = detail::MaxNestedDepth;
    struct Caso {
        int niveis;
        bool lido;
    };
    // The deepest structure allowed and the first one refused are tested next to each other. 20000
    // levels shows that the refusal comes before the depth can exhaust the stack.
    for (const Caso c : {Caso{2, true}, Caso{limite, true}, Caso{limite + 1, false}, Caso{20000, false}}) {
        const QString arquivo = path(QStringLiteral("PROFUNDO.XML"));
        const QByteArray bytes = aninhado(c.niveis);
        writeFile(arquivo, bytes);
        ClientDataSet cds;
        cds.SetFileName(arquivo);
        try {
            cds.Open();
            EXPECT_TRUE(c.lido) << c.niveis << ": loaded";
            int profundidade = 0;
            // Follows the first child down and counts the definitions that have children. For N >
            // N > A it counts both N and stops at A, giving 2, so a level dropped while loading
            // would show.
            for (const FieldDef *def = &cds.Fields(0).Def(); !def->children.empty(); def = &def->children.front())
                ++profundidade;
            EXPECT_EQ(profundidade, c.niveis);
            const QString copia = path(QStringLiteral("COPIA.XML"));
            // The copy goes to another file, so the last check of the loop can still compare the
            // first file with the bytes written to it.
            cds.SaveToFile(copia);
            ClientDataSet relido;
            EXPECT_NO_THROW(relido.LoadFromFile(copia)) << c.niveis;
        } catch (const DataSetError &e) {
            EXPECT_FALSE(c.lido) << c.niveis << ": " << e.mensagem().toStdString();
            EXPECT_EQ(e.kind(), DataSetError::Kind::Packet);
            // The level named is the limit plus one for 20000 levels as well: reading stops at the
            // first level too many and does not measure the rest.
            EXPECT_TRUE(e.mensagem().startsWith(QStringLiteral(u"O arquivo \"%1\" não é um pacote de dados válido: "
                                                               u"campos aninhados além do limite de %2 níveis (nível %3 "
                                                               u"alcançado no campo N)")
                                                    .arg(arquivo)
                                                    .arg(limite)
                                                    .arg(limite + 1)))
                << e.mensagem().toStdString();
            EXPECT_FALSE(cds.Active());
        }
        EXPECT_TRUE(readFile(arquivo) == bytes) << c.niveis;
    }
}

// A change log is a list of triples: record number, the record it replaces or 0, and its state. "4
// 2 8 5 0 4 6 3 2" says that record 4 updates record 2, record 5 is inserted, and record 6 deletes
// record 3. Records are counted from 1 in file order, so what remains is "um", the updated "dois"
// and "novo".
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
        // The logged changes are merged while loading and do not count as changes of this dataset.
        // A save therefore writes plain rows without states or log.
        EXPECT_EQ(cds.ChangeCount(), 0);
        const QByteArray saved = cds.XMLData();
        EXPECT_FALSE(saved.contains("RowState") || saved.contains("CHANGE_LOG"));
    }
}

// The loaded table in one text: each field as "NAME:type(size)", then each row with its
// values separated by '|' ("-" for NULL) and a nested table's rows in brackets.
QString describe(ClientDataSet &cds)
{
    // Read from the definitions and not from the rows, so a table without rows still shows its
    // fields. For a nested table the names of its children stand where the size would.
    QStringList parts;
    for (int i = 0; i < cds.FieldCount(); ++i) {
        const Field &f = cds.Fields(i);
        QString def = f.FieldName() + u':' + FieldTypeName(f.DataType());
        if (f.DataType() != FieldType::DataSet && f.Size() > 0) def += QStringLiteral("(%1)").arg(f.Size());
        if (f.DataType() == FieldType::DataSet) {
            QStringList children;
            for (const FieldDef &child : f.Def().children) children << child.name;
            def += u'(' + children.join(u',') + u')';
        }
        parts << def;
    }
    // Walks the dataset from First to Eof and so leaves its cursors moved. Moving the parent row
    // is what makes the nested dataset show that row's records, so the nested loop has to run
    // inside this one.
    for (cds.First(); !cds.Eof(); cds.Next()) {
        QStringList values;
        for (int i = 0; i < cds.FieldCount(); ++i) {
            Field &f = cds.Fields(i);
            if (f.DataType() == FieldType::DataSet) {
                ClientDataSet &nested = f.NestedDataSet();
                QStringList rows;
                for (nested.First(); !nested.Eof(); nested.Next()) {
                    QStringList inner;
                    for (int j = 0; j < nested.FieldCount(); ++j)
                        inner << (nested.Fields(j).IsNull() ? QStringLiteral("-") : nested.Fields(j).AsString());
                    rows << inner.join(u'|');
                }
                values << u'[' + rows.join(u';') + u']';
            } else {
                // An empty text adds nothing between the separators and a NULL adds "-", so
                // expected texts can tell the two apart.
                values << (f.IsNull() ? QStringLiteral("-") : f.AsString());
            }
        }
        parts << values.join(u'|');
    }
    return parts.join(u' ');
}

TEST(Packets, AChangeLoggedPacketAppliesEachUpdateOntoItsOriginalRow)
{
    // A store saved with pending edits: an update record holds only the fields that
    // changed; the other fields are those of the row it updates.
    const QByteArray fields = "<FIELD attrname=\"SEQ\" fieldtype=\"i4\"/>"
                              "<FIELD attrname=\"NOCAT\" fieldtype=\"string\" WIDTH=\"20\"/>"
                              "<FIELD attrname=\"VALOR\" fieldtype=\"r8\" SUBTYPE=\"Money\"/>"
                              "<FIELD attrname=\"DATA\" fieldtype=\"date\"/>";
    const QByteArray um = "<ROW SEQ=\"1\" NOCAT=\"um\" VALOR=\"10\" DATA=\"20240105\"/>";
    const QByteArray dois = "<ROW RowState=\"1\" SEQ=\"2\" NOCAT=\"dois\" VALOR=\"20\" DATA=\"20240210\"/>";
    // The start shared by all expected results: the four fields and the untouched first row, with
    // dates as day/month/year. It ends in a blank because another row usually follows, and the
    // case where the second row is deleted trims it.
    const QString header = QStringLiteral("SEQ:i4 NOCAT:string(20) VALOR:r8 DATA:date 1|um|10|05/01/2024 ");
    struct Case {
        const char *what;
        QByteArray rows;
        QByteArray changeLog;
        QString expected;
    };
    // An attribute missing from an update keeps the earlier value, while an empty one clears it:
    // VALOR="" turns 20 into NULL. Updates can chain: in "3 2 8 4 3 8" record 4 updates record 3,
    // which updates record 2, so VALOR goes 20, 21, 22, NOCAT comes from record 3 and DATA still
    // from record 2. With the log lost, the update must still land on "dois", the row marked 1.
    const Case cases[] = {
        {"one field changed", um + dois + "<ROW RowState=\"8\" NOCAT=\"dois alterado\"/>", "3 2 8",
         header + "2|dois alterado|20|10/02/2024"},
        {"one field changed, the log lost", um + dois + "<ROW RowState=\"8\" NOCAT=\"dois alterado\"/>", "",
         header + "2|dois alterado|20|10/02/2024"},
        {"changed twice, each update over the one before",
         um + dois + "<ROW RowState=\"8\" NOCAT=\"dois alterado\" VALOR=\"21\"/><ROW RowState=\"8\" VALOR=\"22\"/>",
         "3 2 8 4 3 8", header + "2|dois alterado|22|10/02/2024"},
        {"a field emptied", um + dois + "<ROW RowState=\"8\" VALOR=\"\"/>", "3 2 8", header + "2|dois|-|10/02/2024"},
        {"a row deleted", um + "<ROW RowState=\"2\" SEQ=\"2\" NOCAT=\"dois\" VALOR=\"20\" DATA=\"20240210\"/>",
         "2 0 2", header.trimmed()},
        {"a row inserted", um + "<ROW RowState=\"4\" SEQ=\"9\" NOCAT=\"novo\" VALOR=\"1\"/>", "2 0 4",
         header + "9|novo|1|-"},
        {"a row inserted, then changed",
         um + "<ROW RowState=\"4\" SEQ=\"9\" NOCAT=\"novo\" VALOR=\"1\"/><ROW RowState=\"8\" DATA=\"20241231\"/>",
         "2 0 4 3 2 8", header + "9|novo|1|31/12/2024"},
    };
    for (const Case &c : cases) {
        const QByteArray params = c.changeLog.isEmpty() ? QByteArray("<PARAMS/>") : "<PARAMS CHANGE_LOG=\"" + c.changeLog + "\"/>";
        ClientDataSet cds;
        // A refused packet is recorded as a failure and the loop goes on, so one bad case does not
        // hide the results of the others.
        try {
            cds.SetXMLData(packet(fields, c.rows, params));
        } catch (const DataSetError &e) {
            ADD_FAILURE() << c.what << ": " << e.mensagem().toStdString();
            continue;
        }
        EXPECT_EQ(describe(cds), c.expected) << c.what;
        EXPECT_EQ(cds.ChangeCount(), 0) << c.what;
    }
}

TEST(Packets, AChangeLoggedNestedTableKeepsItsRowsAndTheirUpdates)
{
    // The nested table's log is in its field's PARAMS, its rows counted in file order
    // across every parent row. The parent row is updated too (one field), with its
    // nested rows under the original.
    const QByteArray fields = "<FIELD attrname=\"numero\" fieldtype=\"string\" WIDTH=\"10\"/>"
                              "<FIELD attrname=\"descricao\" fieldtype=\"string\" WIDTH=\"40\"/>"
                              "<FIELD attrname=\"grupo\" fieldtype=\"nested\"><FIELDS>"
                              "<FIELD attrname=\"codigo\" fieldtype=\"string\" WIDTH=\"5\"/>"
                              "<FIELD attrname=\"valor\" fieldtype=\"r8\"/>"
                              "</FIELDS><PARAMS CHANGE_LOG=\"3 2 8 4 0 2 5 0 4 6 5 8\"/></FIELD>";
    // The second ROW is the update of the first and has no grupo element of its own. The merged
    // row must keep the nested rows of the record it updates and not end up with an empty table.
    const QByteArray rows = "<ROW RowState=\"1\" numero=\"01\" descricao=\"Receitas\"><grupo>"
                            "<ROWgrupo codigo=\"A\" valor=\"1\"/>"
                            "<ROWgrupo RowState=\"1\" codigo=\"B\" valor=\"2\"/>"
                            "<ROWgrupo RowState=\"8\" valor=\"3\"/>"
                            "<ROWgrupo RowState=\"2\" codigo=\"C\" valor=\"4\"/>"
                            "</grupo></ROW>"
                            "<ROW RowState=\"8\" descricao=\"Receitas Correntes\"/>"
                            "<ROW numero=\"02\" descricao=\"Despesas\"><grupo>"
                            "<ROWgrupo RowState=\"4\" codigo=\"D\" valor=\"5\"/>"
                            "<ROWgrupo RowState=\"8\" codigo=\"E\"/>"
                            "</grupo></ROW>";
    ClientDataSet cds;
    // The outer log, "2 1 8", makes record 2 an update of record 1. It is counted separately from
    // the nested log, which lies in the metadata of the field grupo.
    cds.SetXMLData(packet(fields, rows, "<PARAMS CHANGE_LOG=\"2 1 8\"/>"));
    EXPECT_EQ(describe(cds), QStringLiteral("numero:string(10) descricao:string(40) grupo:nested(codigo,valor) "
                                            "01|Receitas Correntes|[A|1;B|3] 02|Despesas|[E|5]"));
    // Saved merged, and read back the same.
    const QByteArray saved = cds.XMLData();
    EXPECT_FALSE(saved.contains("RowState") || saved.contains("CHANGE_LOG"));
    ClientDataSet again;
    again.SetXMLData(saved);
    EXPECT_EQ(describe(again), describe(cds));
}

TEST(Packets, PacketsAsOtherWritersLeaveThemLoadAsTheFormatMeansThem)
{
    const QByteArray seq = "<FIELD attrname=\"SEQ\" fieldtype=\"i4\"/>";
    const QByteArray obs = seq + "<FIELD attrname=\"OBS\" fieldtype=\"bin.hex\" SUBTYPE=\"Text\"/>";
    const QByteArray child = "<FIELD attrname=\"A\" fieldtype=\"string\" WIDTH=\"5\"/>";
    // The member packet hides the function of that name inside this struct alone, so the table
    // below still calls the function.
    struct Case {
        const char *what;
        QByteArray packet;
        QString expected;
    };
    // "Nota" and "Pago" have four letters of the base64 alphabet, so they could be decoded; a memo
    // is taken as base64 by what comes out, not by its letters. An empty attribute is NULL for
    // numbers, dates and booleans but an empty text for strings and memos, which is why the row of
    // empty numbers ends in a separator with nothing after it. WIDTH="6" on a wide string gives
    // size 3, yet the six characters of "abcdef" are kept.
    const Case cases[] = {
        // A stray closing PARAMS tag of older writers.
        {"stray </PARAMS> after <PARAMS/>", packet(seq, "<ROW SEQ=\"1\"/>", "<PARAMS LCID=\"1046\"/></PARAMS>"),
         "SEQ:i4 1"},
        {"stray </PARAMS> after a closed PARAMS", packet(seq, "<ROW SEQ=\"1\"/>", "<PARAMS></PARAMS></PARAMS>"),
         "SEQ:i4 1"},
        {"stray </PARAMS> in a nested field",
         packet(seq + "<FIELD attrname=\"grupo\" fieldtype=\"nested\"><FIELDS>" + child +
                    "</FIELDS><PARAMS/></PARAMS></FIELD>",
                "<ROW SEQ=\"1\"><grupo><ROWgrupo A=\"x\"/></grupo></ROW>"),
         "SEQ:i4 grupo:nested(A) 1|[x]"},
        // Memos hold plain text; base64 is what this system writes.
        {"memo as plain text", packet(obs, "<ROW SEQ=\"1\" OBS=\"Nota de rodap&#233;: ver anexo\"/>"),
         "SEQ:i4 OBS:bin.hex 1|Nota de rodapé: ver anexo"},
        {"memo of one word", packet(obs, "<ROW SEQ=\"1\" OBS=\"Pago\"/>"), "SEQ:i4 OBS:bin.hex 1|Pago"},
        {"memo words in several rows",
         packet(obs, "<ROW SEQ=\"1\" OBS=\"Nota\"/><ROW SEQ=\"2\" OBS=\"Sem pend&#234;ncias\"/><ROW SEQ=\"3\" OBS=\"\"/>"),
         "SEQ:i4 OBS:bin.hex 1|Nota 2|Sem pendências 3|"},
        {"memo with its line breaks", packet(obs, "<ROW SEQ=\"1\" OBS=\"linha 1&#13;&#10;linha 2\n\"/>"),
         "SEQ:i4 OBS:bin.hex 1|linha 1\r\nlinha 2\n"},
        {"memo as this system saves it", packet(obs, "<ROW SEQ=\"1\" OBS=\"TGluaGEgMQ0KTGluaGEgMg==\"/>"),
         "SEQ:i4 OBS:bin.hex 1|Linha 1\r\nLinha 2"},
        // Empty numbers are NULL.
        {"empty numbers",
         packet(seq + "<FIELD attrname=\"PREC\" fieldtype=\"r8\" PREC=\"\"/>"
                      "<FIELD attrname=\"VALOR\" fieldtype=\"r8\" SUBTYPE=\"Money\"/>"
                      "<FIELD attrname=\"TAXA\" fieldtype=\"fixed\" WIDTH=\"\" DECIMALS=\"\"/>"
                      "<FIELD attrname=\"D\" fieldtype=\"date\"/><FIELD attrname=\"OK\" fieldtype=\"boolean\"/>"
                      "<FIELD attrname=\"NOME\" fieldtype=\"string\" WIDTH=\"\"/>",
                "<ROW SEQ=\"\" PREC=\"\" VALOR=\"\" TAXA=\"\" D=\"\" OK=\"\" NOME=\"\"/>"),
         "SEQ:i4 PREC:r8 VALOR:r8 TAXA:fixed D:date OK:boolean NOME:string -|-|-|-|-|-|"},
        // The link of a nested table to its parent row is not one of its fields.
        {"link field named by LINK_FIELD",
         packet(seq + "<FIELD attrname=\"grupo\" fieldtype=\"nested\"><FIELDS>"
                      "<FIELD attrname=\"SEQ\" fieldtype=\"i4\" hidden=\"true\"/>" + child +
                    "</FIELDS><PARAMS LINK_FIELD=\"SEQ\"/></FIELD>",
                "<ROW SEQ=\"1\"><grupo><ROWgrupo SEQ=\"1\" A=\"x\"/><ROWgrupo SEQ=\"1\" A=\"y\"/></grupo></ROW>"),
         "SEQ:i4 grupo:nested(A) 1|[x;y]"},
        {"link field of a type no field has",
         packet(seq + "<FIELD attrname=\"grupo\" fieldtype=\"nested\"><FIELDS>" + child +
                    "<FIELD attrname=\"a\" fieldtype=\"link\" hidden=\"true\" linkfield=\"true\"/>"
                    "</FIELDS><PARAMS LINK_FIELD=\"a\"/></FIELD>",
                "<ROW SEQ=\"1\"><grupo><ROWgrupo A=\"x\"/></grupo></ROW>"),
         "SEQ:i4 grupo:nested(A) 1|[x]"},
        // A wide string's WIDTH counts bytes, two a character.
        {"wide string", packet("<FIELD attrname=\"NOME\" fieldtype=\"string.uni\" WIDTH=\"20\"/>",
                               "<ROW NOME=\"Dedu&#231;&#245;es &#26085;\"/>"),
         "NOME:string.uni(10) Deduções 日"},
        {"wide string longer than its width in characters",
         packet("<FIELD attrname=\"NOME\" fieldtype=\"string.uni\" WIDTH=\"6\"/>", "<ROW NOME=\"abcdef\"/>"),
         "NOME:string.uni(3) abcdef"},
        // Floating numbers with a trailing point.
        {"numbers ending in a point",
         packet("<FIELD attrname=\"R\" fieldtype=\"r8\"/><FIELD attrname=\"M\" fieldtype=\"r8\" SUBTYPE=\"Money\"/>"
                "<FIELD attrname=\"F\" fieldtype=\"fixed\" WIDTH=\"15\" DECIMALS=\"2\"/>",
                "<ROW R=\"8.\" M=\"8.\" F=\"8.\"/><ROW R=\"-8.\" M=\"-0.\" F=\"1234.\"/>"),
         "R:r8 M:r8 F:fixed(2) 8|8|8 -8|0|1234"},
    };
    for (const Case &c : cases) {
        ClientDataSet cds;
        try {
            cds.SetXMLData(c.packet);
        } catch (const DataSetError &e) {
            ADD_FAILURE() << c.what << ": " << e.mensagem().toStdString();
            continue;
        }
        EXPECT_EQ(describe(cds), c.expected) << c.what;
    }
}

// The sample shows the rules the writer has to keep: NULL fields and an empty nested table are
// left out of the row, accents are decimal references, memos are base64, and each nested field
// closes with an empty PARAMS. Any change in attribute order or spacing fails the last comparison.
TEST(Packets, APacketThisSystemSavedIsSavedAgainByteForByte)
{
    // As this system has always saved it: stored files and other readers rely on these bytes.
    const QByteArray saved =
        "<?xml version=\"1.0\" standalone=\"yes\"?><DATAPACKET Version=\"2.0\"><METADATA><FIELDS>"
        "<FIELD attrname=\"SEQ\" fieldtype=\"i4\"/><FIELD attrname=\"NOME\" fieldtype=\"string\" WIDTH=\"10\"/>"
        "<FIELD attrname=\"VALOR\" fieldtype=\"r8\" SUBTYPE=\"Money\"/><FIELD attrname=\"R\" fieldtype=\"r8\"/>"
        "<FIELD attrname=\"D\" fieldtype=\"date\"/><FIELD attrname=\"OBS\" fieldtype=\"bin.hex\" SUBTYPE=\"Text\"/>"
        "<FIELD attrname=\"grupo\" fieldtype=\"nested\"><FIELDS><FIELD attrname=\"A\" fieldtype=\"i4\"/>"
        "<FIELD attrname=\"B\" fieldtype=\"string\" WIDTH=\"5\"/></FIELDS><PARAMS/></FIELD></FIELDS><PARAMS/>"
        "</METADATA><ROWDATA><ROW SEQ=\"1\" NOME=\"Dedu&#231;&#227;o\" VALOR=\"1234.5\" R=\"0.1\" D=\"20240229\" "
        "OBS=\"TGluaGEgMQ0KTGluaGEgMg==\"><grupo><ROWgrupo A=\"1\" B=\"um\"/></grupo></ROW><ROW SEQ=\"2\"/>"
        "</ROWDATA></DATAPACKET>";
    ClientDataSet cds;
    cds.SetXMLData(saved);
    // Checked before saving, so a value misread on loading and written back the same way does not
    // go unnoticed. Numbers are shown with a decimal comma although the packet holds a point.
    EXPECT_EQ(describe(cds), QStringLiteral("SEQ:i4 NOME:string(10) VALOR:r8 R:r8 D:date OBS:bin.hex grupo:nested(A,B) "
                                            "1|Dedução|1234,5|0,1|29/02/2024|Linha 1\r\nLinha 2|[1|um] 2|-|-|-|-|-|[]"));
    EXPECT_EQ(cds.XMLData(), saved);
}

// The year takes four digits in the packet, zeros included: 00240229 is 29 February of the year
// 24. Written without padding it would be shorter than eight digits, and taken as a two-digit year
// it would turn into another century.
TEST(Packets, ADateOfAYearBeforeOneThousandIsSavedAsItIsRead)
{
    const QByteArray saved =
        "<?xml version=\"1.0\" standalone=\"yes\"?><DATAPACKET Version=\"2.0\"><METADATA><FIELDS>"
        "<FIELD attrname=\"D\" fieldtype=\"date\"/></FIELDS><PARAMS/></METADATA><ROWDATA>"
        "<ROW D=\"00240229\"/><ROW D=\"09991231\"/></ROWDATA></DATAPACKET>";
    ClientDataSet cds;
    cds.SetXMLData(saved);
    EXPECT_EQ(describe(cds), QStringLiteral("D:date 29/02/0024 31/12/0999"));
    EXPECT_EQ(cds.XMLData(), saved);
}

// Memos are saved as base64 of their Windows-1252 bytes, while other writers leave them
// as plain text, which the reader tells apart by what the base64 would decode to. Whatever
// a memo holds (control characters, mostly accented letters, a text whose base64 reads
// as a word), a saved packet loads it back as it was saved, at every level.
TEST(Packets, EveryMemoComesBackAsItWasSaved)
{
    // The trace of the fifth text: its bytes 3D A8 28 split into the six-bit groups 15, 26, 32 and
    // 40, which base64 writes as P, a, g and o. A plain "Pago" from another writer must load as
    // the word, as tested above, so saving this text has to leave the reader a way to tell the two
    // apart.
    const QString texts[] = {
        QStringLiteral("a\u0002b"),  // a control character
        QStringLiteral("\u0001"),
        QStringLiteral("Ação"),  // more accents than a base64 decoding of a word would give
        QStringLiteral("çã"),
        QStringLiteral("=¨("),  // its base64 is "Pago"
        QStringLiteral("Linha 1\r\nLinha 2"),
        QString(),
    };
    // Puts each value in a memo of the row and in a memo of its nested table, saves, loads and
    // compares both the described rows and a second save.
    auto loadsBack = [](const std::vector<QString> &values) {
        ClientDataSet cds;
        FieldDefs nested;
        nested.Add("NOTA", FieldType::Memo);
        define(cds, {{"SEQ", FieldType::Integer}, {"OBS", FieldType::Memo}});
        // define leaves the dataset created and open, so it is closed before the nested field is
        // added and created again with the complete structure.
        cds.Close();
        cds.FieldDefs().Add("grupo", FieldType::DataSet).children = nested.list();
        cds.CreateDataSet();
        for (std::size_t i = 0; i < values.size(); ++i) {
            cds.Append();
            cds.FieldByName("SEQ").SetAsInteger(int(i));
            cds.FieldByName("OBS").SetAsString(values[i]);
            cds.FieldByName("grupo").NestedDataSet().AppendRecord({values[i]});
            cds.Post();
        }
        const QString saved = describe(cds);
        ClientDataSet copy;
        copy.SetXMLData(cds.XMLData());
        EXPECT_EQ(describe(copy), saved);
        EXPECT_EQ(copy.XMLData(), cds.XMLData());
    };
    for (const QString &text : texts) {
        SCOPED_TRACE(text.toStdString());
        loadsBack({text});
        // The same text next to an ordinary memo, since the other rows of a column must not change
        // how a value is read. The call after the loop mixes all the texts in one packet for the
        // same reason.
        loadsBack({QStringLiteral("Nota comum"), text});
    }
    loadsBack(std::vector<QString>(std::begin(texts), std::end(texts)));
}

// Three datasets are chained, each taking its rows from a nested field of the one before. Group 2
// has no linha element and row 04 has no grupo, so the walk also passes through tables that are
// empty.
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
    // The order is needed: cdsLinha takes its field from cdsGrupo, which has a field called linha
    // after it has been attached to the master.
    cdsGrupo.SetDataSetField(&cdsID.FieldByName("grupo"));
    cdsLinha.SetDataSetField(&cdsGrupo.FieldByName("linha"));
    // Moving an outer cursor replaces the rows of the inner datasets, so each inner loop starts
    // again with First. "03/2" is followed by no lines and row 04 adds nothing, as they have
    // nothing nested.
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
    // The reload puts the master back on row 03 and its first group, which has two lines. The
    // detail datasets must follow without being attached again.
    EXPECT_EQ(cdsLinha.RecordCount(), 2);
}

// Each case damages one thing in a packet that is otherwise good, so the refusal can be put down
// to that one thing. The error has to be of the Packet kind and name the file, and the dataset
// must stay closed.
TEST_F(Files, ABadFileGivesAnErrorNamingItAndStaysAsItWas)
{
    const QByteArray good = packet("<FIELD attrname=\"SEQ\" fieldtype=\"i2\"/><FIELD attrname=\"D\" fieldtype=\"date\"/>",
                                   "<ROW SEQ=\"1\" D=\"20240131\"/>");
    struct Case {
        const char *what;
        QByteArray bytes;
    };
    // replace changes a QByteArray in place, so each case works on a copy of good. 70000 is a
    // number but exceeds the 32767 of an i2 field, and 20241341 has eight digits but a month 13.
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
            // The dataset is bound to the file and goes out of scope before the bytes are
            // compared, so a write made while it is being destroyed would be caught too.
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
        // A file that is not there is a File error, not a Packet one, so callers can tell a
        // missing file from a damaged one.
        EXPECT_EQ(e.kind(), DataSetError::Kind::File);
        EXPECT_TRUE(e.mensagem().contains("NAO_EXISTE.XML"));
    }
}

// A data file whose rows come from a database table: a row the reader refuses says which
// record of which table to correct, by the key the row holds; a row without a key value
// (a total) and a file of no known origin say what they said before. A text too long for
// its field when such a row is written names the record too.
TEST_F(Files, ARefusedRowOfADatabaseRecordNamesTheRecordToCorrect)
{
    // Registers a file name without a directory, the table its rows come from, and the key fields
    // with the words the message uses for them. The files below lie in a temporary directory and
    // are recognised by that name alone.
    RegistraOrigemCadastro(QStringLiteral("VINC_TESTE.XML"),
                           {QStringLiteral("VINCODIGO"),
                            {{QStringLiteral("VINGRUPO"), QStringLiteral("grupo")}, {QStringLiteral("VINCODIGO"), QStringLiteral("código")}}});
    const QByteArray campos = "<FIELD attrname=\"VINGRUPO\" fieldtype=\"string\" WIDTH=\"3\"/>"
                              "<FIELD attrname=\"VINCODIGO\" fieldtype=\"string\" WIDTH=\"3\"/>"
                              "<FIELD attrname=\"VINCODIGONOME\" fieldtype=\"string\" WIDTH=\"10\"/>"
                              "<FIELD attrname=\"CAIXA\" fieldtype=\"r8\"/>";
    const QString indicacao = QStringLiteral("Corrija o cadastro: tabela VINCODIGO, grupo 001, código 002.");
    struct Caso {
        const char *arquivo;
        QByteArray linhas;
        bool nomeia;
    };
    // In the first case the first row is good and the second one fails, so the message must name
    // código 002 and not 001. The second case spells the registered name in small letters and must
    // be recognised as well. The last two give no record: one row has no key values and the other
    // file was not registered.
    const Caso casos[] = {
        {"VINC_TESTE.XML", "<ROW VINGRUPO=\"001\" VINCODIGO=\"001\" CAIXA=\"1\"/>"
                           "<ROW VINGRUPO=\"001\" VINCODIGO=\"002\" VINCODIGONOME=\"A&#0;B\" CAIXA=\"2\"/>", true},
        {"vinc_teste.xml", "<ROW VINGRUPO=\"001\" VINCODIGO=\"002\" CAIXA=\"dois\"/>", true},
        {"VINC_TESTE.XML", "<ROW CAIXA=\"dois\"/>", false},
        {"OUTRO.XML", "<ROW VINGRUPO=\"001\" VINCODIGO=\"002\" CAIXA=\"dois\"/>", false},
    };
    for (const Caso &c : casos) {
        const QString arquivo = path(QString::fromLatin1(c.arquivo));
        writeFile(arquivo, packet(campos, c.linhas));
        ClientDataSet cds;
        try {
            cds.LoadFromFile(arquivo);
            ADD_FAILURE() << c.arquivo << ": loaded";
        } catch (const DataSetError &e) {
            EXPECT_EQ(e.kind(), DataSetError::Kind::Packet);
            EXPECT_TRUE(e.mensagem().contains(arquivo)) << e.mensagem().toStdString();
            // Compares two booleans, so the cases marked false also prove that the indication is
            // absent. It stands on its own line, after a carriage return.
            EXPECT_EQ(e.mensagem().endsWith(u'\r' + indicacao), c.nomeia) << c.arquivo << ": " << e.mensagem().toStdString();
        }
        // Two of the names differ just in case, and opening a file accepts another spelling of its
        // name, so a file left behind could be found in place of the next one.
        QFile::remove(arquivo);
    }

    ClientDataSet cds;
    define(cds, {{"VINGRUPO", FieldType::String, 3}, {"VINCODIGONOME", FieldType::String, 10}});
    try {
        // Runs the write with the record's indication at hand, so an error raised inside ends with
        // it. "RECURSOS PRÓPRIOS" has 17 characters for a field of 10. The half-made row must not
        // remain, hence the count of 0 below.
        EscreveDoCadastro(indicacao, [&] { cds.AppendRecord({"001", "RECURSOS PRÓPRIOS"}); });
        ADD_FAILURE() << "appended";
    } catch (const DataSetError &e) {
        EXPECT_EQ(e.mensagem(), QStringLiteral("O texto informado para o campo 'VINCODIGONOME' tem 17 caracteres, mas o "
                                               "campo aceita no máximo 10. Nada foi gravado: encurte o texto.\r") + indicacao);
    }
    EXPECT_EQ(cds.RecordCount(), 0);
}

// Money of a data file that does not fit the field (a Money value is at most
// 922,337,203,685,477.5807, as is a fixed-point one) is an error naming the file, the
// field and the value, never a number wrapped around into another amount. The limits
// themselves load exactly.
TEST_F(Files, MoneyOutOfRangeIsAnErrorNamingTheFileAndTheField)
{
    const QByteArray campos = "<FIELD attrname=\"SEQ\" fieldtype=\"i4\"/>"
                              "<FIELD attrname=\"VALOR01\" fieldtype=\"r8\" SUBTYPE=\"Money\"/>"
                              "<FIELD attrname=\"SALDO\" fieldtype=\"fixed\" WIDTH=\"18\" DECIMALS=\"2\"/>"
                              "<FIELD attrname=\"TAXA\" fieldtype=\"fixedFMT\" WIDTH=\"18\" DECIMALS=\"2\"/>";
    struct Caso {
        const char *campo;
        const char *valor;
    };
    // VALOR01 holds a 64-bit count of ten-thousandths, so it ends at 922337203685477.5807 and 1e15
    // is already too much; -922337203685477.5809 is a single step past the lower end. TAXA counts
    // hundredths and reaches 92233720368547758.07, so its cases start at 1e17. 1e400 does not even
    // fit a double.
    const Caso casos[] = {
        {"VALOR01", "1e15"},
        {"VALOR01", "9999999999999999"},
        {"VALOR01", "-922337203685477.5809"},
        {"VALOR01", "99999999999999999999999"},
        {"VALOR01", "1e400"},
        {"SALDO", "1e15"},
        {"SALDO", "9999999999999999"},
        {"SALDO", "-922337203685477.59"},
        {"TAXA", "1e17"},
        {"TAXA", "999999999999999999999"},
    };
    const QString arquivo = path(QStringLiteral("RREO_ANX01_REC_462.XML"));
    for (const Caso &c : casos) {
        const QByteArray bytes =
            packet(campos, "<ROW SEQ=\"1\"/><ROW SEQ=\"2\" " + QByteArray(c.campo) + "=\"" + c.valor + "\"/>");
        writeFile(arquivo, bytes);
        ClientDataSet cds;
        try {
            cds.LoadFromFile(arquivo);
            // The value under test is in the second row, so the cursor goes there first for the
            // failure message to show what was loaded.
            cds.Last();
            ADD_FAILURE() << c.campo << "=" << c.valor << " carregou " << cds.FieldByName(c.campo).AsString().toStdString();
        } catch (const DataSetError &e) {
            EXPECT_EQ(e.kind(), DataSetError::Kind::Packet) << c.valor;
            const QString esperado = QStringLiteral("O arquivo \"%1\" tem no campo %2 o valor %3, fora da faixa permitida")
                                         .arg(arquivo, QString::fromLatin1(c.campo), QString::fromLatin1(c.valor));
            EXPECT_TRUE(e.mensagem().startsWith(esperado)) << e.mensagem().toStdString();
            // The full text, with the range, is compared for the first case alone, since the range
            // depends on the field. The "linha 1" in it is the line of the file, not the row: the
            // whole packet is one line and the bad value is in row 2.
            if (&c == &casos[0]) {
                EXPECT_EQ(e.mensagem(), esperado + QStringLiteral(" (de -922.337.203.685.477,5808 a "
                                                                  "922.337.203.685.477,5807) (linha 1)."));
            }
        }
        EXPECT_EQ(readFile(arquivo), bytes);
    }

    // The limits have up to 19 significant digits, more than a double keeps, so they load exactly
    // only if the digits are not passed through one. The value with an exponent is 922337203685470
    // and must still be accepted.
    writeFile(arquivo, packet(campos, "<ROW SEQ=\"1\" VALOR01=\"922337203685477.5807\" SALDO=\"-922337203685477.58\" "
                                      "TAXA=\"92233720368547758.07\"/>"
                                      "<ROW SEQ=\"2\" VALOR01=\"-922337203685477.5808\" SALDO=\"9.2233720368547e14\"/>"));
    ClientDataSet cds;
    cds.LoadFromFile(arquivo);
    EXPECT_EQ(cds.FieldByName("VALOR01").AsCurrency().raw(), std::numeric_limits<std::int64_t>::max());
    EXPECT_EQ(cds.FieldByName("SALDO").AsCurrency().toString(2), "-922337203685477.58");
    EXPECT_EQ(cds.FieldByName("TAXA").AsString(), "92233720368547758,07");
    cds.Next();
    EXPECT_EQ(cds.FieldByName("VALOR01").AsCurrency().raw(), std::numeric_limits<std::int64_t>::min());
    EXPECT_EQ(cds.FieldByName("SALDO").AsCurrency().toString(2), "922337203685470.00");
}

// A value given to a money field that the field cannot hold is refused with the
// field's range, and the record keeps what it had.
TEST(Fields, MoneyFieldsRefuseValuesOutOfTheirRange)
{
    ClientDataSet cds;
    define(cds, {{"VALOR", FieldType::Currency}, {"SALDO", FieldType::BCD, 2}, {"TAXA", FieldType::FMTBcd, 6}});
    // The record stays in append state for the whole test, and the small values given here are
    // what each refused assignment must leave in place.
    cds.Append();
    cds.FieldByName("VALOR").SetAsCurrency(Currency(7));
    cds.FieldByName("SALDO").SetAsCurrency(Currency(8));
    cds.FieldByName("TAXA").SetAsCurrency(Currency(9));
    struct Caso {
        const char *campo;
        std::function<void(Field &)> atribui;
    };
    // The values arrive through different setters, as each has its own conversion that could
    // overflow. With six decimals TAXA counts millionths, so 1e13 would need 1e19 of them, past
    // the 9.22e18 of a 64-bit integer.
    const Caso casos[] = {
        {"VALOR", [](Field &f) { f.SetAsFloat(1e15); }},
        {"VALOR", [](Field &f) { f.SetValue(qint64(1000000000000000)); }},
        {"VALOR", [](Field &f) { f.SetValue(QVariant::fromValue(Decimal{99999999999999999, 1})); }},
        {"SALDO", [](Field &f) { f.SetAsFloat(-1e15); }},
        {"SALDO", [](Field &f) { f.SetAsString(QStringLiteral("9999999999999999")); }},
        {"SALDO", [](Field &f) { f.SetValue(QVariant::fromValue(Decimal{9999999999999999, 0})); }},
        {"SALDO", [](Field &f) { f.SetValue(qint64(1000000000000000)); }},
        {"TAXA", [](Field &f) { f.SetAsFloat(1e13); }},
    };
    for (const Caso &c : casos) {
        Field &f = cds.FieldByName(c.campo);
        const QString antes = f.AsString();
        try {
            c.atribui(f);
            ADD_FAILURE() << c.campo << " aceitou " << f.AsString().toStdString();
        } catch (const DataSetError &e) {
            EXPECT_EQ(e.kind(), DataSetError::Kind::OutOfRange) << c.campo;
            EXPECT_TRUE(e.mensagem().contains(QStringLiteral("campo '%1'. A faixa permitida é de").arg(c.campo)))
                << e.mensagem().toStdString();
            if (&c == &casos[0]) {
                EXPECT_EQ(e.mensagem(), QStringLiteral("O valor 1E15 não é válido para o campo 'VALOR'. A faixa permitida "
                                                       "é de -922.337.203.685.477,5808 a 922.337.203.685.477,5807."));
            }
        }
        EXPECT_EQ(f.AsString(), antes) << c.campo;
    }
}

// A small file is saved first and kept as the reference. Then larger saves over it are made to
// fail halfway, and the file must be the same as before, with nothing else in its directory.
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
    // 5000 rows of 200 characters are about a megabyte against a limit of 64 KB. 20 rows are over
    // 4000 bytes against 1024, little enough for the failure to appear when the buffer is flushed
    // and not during the writing itself.
    for (const Case c : {Case{5000, 64 * 1024}, Case{20, 1024}}) {
        ClientDataSet big;
        define(big, {{"SEQ", FieldType::Integer}, {"NOCAT", FieldType::String, 200}});
        for (int i = 0; i < c.rows; ++i) big.AppendRecord({i, QString(200, u'x')});

        // Writing past the file size limit raises SIGXFSZ, which by default ends the process. When
        // it is ignored, the write fails with an error instead, and that is what the save has to
        // notice.
        std::signal(SIGXFSZ, SIG_IGN);
        rlimit old{};
        ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old), 0);
        rlimit low = old;
        // Just the soft limit is lowered. The hard limit stays as it was, which allows an
        // unprivileged process to raise the soft one again afterwards.
        low.rlim_cur = c.limit;
        ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &low), 0);
        bool failed = false;
        try {
            big.SaveToFile(path("LOJA.XML"));
        } catch (const DataSetError &e) {
            failed = e.kind() == DataSetError::Kind::File;
        }
        // The limit is restored before anything is checked, so the expectations and later tests
        // can write files normally.
        setrlimit(RLIMIT_FSIZE, &old);
        EXPECT_TRUE(failed) << c.rows << " rows";
        EXPECT_EQ(readFile(path("LOJA.XML")), before);
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList({"LOJA.XML"}));  // no temporary left behind
    }
}

// XML 1.0 cannot hold a NUL, most other control characters, a lone surrogate or
// U+FFFE/U+FFFF, not even as a character reference. A text value holding one (another
// program stored it in the database) is written as the courts' exports write it: U+000B
// as a line feed, the others as a blank, counted for the run's one notice, and the file
// reads back. A field name holding one is refused, naming it, and the old file stays.
// Tabs, line breaks and every other character are written and read back as they are.
TEST_F(Files, ACharacterNoXmlFileCanHoldIsReplacedAsTheExportsDo)
{
    const QString arquivo = path(QStringLiteral("ANX_OBS.XML"));
    const QByteArray nome = "<FIELD attrname=\"NOME\" fieldtype=\"string\" WIDTH=\"20\"/>";
    const QByteArray wide = "<FIELD attrname=\"W\" fieldtype=\"string.uni\" WIDTH=\"20\"/>";
    struct Case {
        const char *what;
        QByteArray packet;   // as another program left it ('~' stands for a NUL byte)
        QByteArray written;  // the value as the saved file holds it
        const char *where;   // the place the run's notice gives it
    };
    // The place is given from the outside in, counting rows from 1: row 3, field grupo, nested row
    // 2, field W. The notice shows the text on one line and trimmed, so the line feed written for
    // &#11; appears as a blank and "a " appears as "a", while the file holds the text untrimmed.
    const Case cases[] = {
        {"NUL in a text", packet(nome, "<ROW/><ROW NOME=\"x~y\"/>"), "NOME=\"x y\"", "linha 2, campo NOME: \"x y\""},
        {"control character in a text", packet(nome, "<ROW NOME=\"a&#31;b\"/>"), "NOME=\"a b\"",
         "linha 1, campo NOME: \"a b\""},
        {"word processor's line break", packet(nome, "<ROW NOME=\"a&#11;b\"/>"), "NOME=\"a&#10;b\"",
         "linha 1, campo NOME: \"a b\""},
        {"lone surrogate in a wide text", packet(wide, "<ROW W=\"a&#55296;\"/>"), "W=\"a \"", "linha 1, campo W: \"a\""},
        {"U+FFFF in a nested text",
         packet("<FIELD attrname=\"grupo\" fieldtype=\"nested\"><FIELDS>" + wide + "</FIELDS><PARAMS/></FIELD>",
                "<ROW/><ROW/><ROW><grupo><ROWgrupo/><ROWgrupo W=\"b&#65535;\"/></grupo></ROW>"),
         "W=\"b \"", "linha 3, campo grupo, linha 2, campo W: \"b\""},
    };
    for (const Case &c : cases) {
        ClientDataSet cds;
        // The NUL is put in here because a C string literal converted to QByteArray would end at
        // it. The character form of replace takes a zero byte like any other.
        cds.SetXMLData(QByteArray(c.packet).replace('~', '\0'));
        // Created just before the save, so it counts the replacements of this one case, and the
        // expected total is 1 on each pass.
        const ContagemTrocasXml trocas;
        ASSERT_NO_THROW(cds.SaveToFile(arquivo)) << c.what;
        EXPECT_EQ(trocas.quantidade(), 1) << c.what;
        // Told where it is, for the user to correct it there.
        EXPECT_EQ(trocas.locais(), QStringList{QStringLiteral("arquivo ANX_OBS.XML, ") + QString::fromUtf8(c.where)}) << c.what;
        EXPECT_TRUE(readFile(arquivo).contains(c.written)) << c.what << ": " << readFile(arquivo).toStdString();
        ClientDataSet copy;
        EXPECT_NO_THROW(copy.LoadFromFile(arquivo)) << c.what;
    }

    // Typed into a dataset bound to the file: closing writes it by the same rule.
    {
        // Writes the file anew with the single field NOME, since the last case above left a packet
        // with a nested table in it.
        ClientDataSet seed;
        seed.SetXMLData(packet(nome, "<ROW NOME=\"antigo\"/>"));
        seed.SaveToFile(arquivo);
        ClientDataSet cds;
        cds.SetFileName(arquivo);
        cds.Open();
        cds.Edit();
        cds.FieldByName("NOME").SetAsString(QStringLiteral("a\u0007b\u000Bc"));
        cds.Post();
        cds.Close();
        ClientDataSet copy;
        copy.LoadFromFile(arquivo);
        // Both rules in one value: U+0007 becomes a blank and U+000B a line feed.
        EXPECT_EQ(copy.FieldByName("NOME").AsString(), QStringLiteral("a b\nc"));
    }

    // A field name is the module's own: refused, and the old file kept.
    const QByteArray before = readFile(arquivo);
    ClientDataSet cds;
    // Loading accepts the NUL in the field name and the refusal comes when saving. The message
    // shows it as a blank and gives its code, 0.
    cds.SetXMLData(packet("<FIELD attrname=\"A~B\" fieldtype=\"i4\"/>", "<ROW/>").replace('~', '\0'));
    try {
        cds.SaveToFile(arquivo);
        ADD_FAILURE() << "saved";
    } catch (const DataSetError &e) {
        EXPECT_TRUE(e.mensagem().startsWith(QStringLiteral("Não foi possível gravar o arquivo \"%1\": o nome do campo A B "
                                                           "tem um caractere que um arquivo XML não pode conter (código 0)")
                                                .arg(arquivo)))
            << e.mensagem().toStdString();
        EXPECT_TRUE(e.mensagem().endsWith(QStringLiteral("O arquivo anterior foi mantido.")));
    }
    EXPECT_EQ(readFile(arquivo), before);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList({"ANX_OBS.XML"}));

    ClientDataSet allowed;
    define(allowed, {{"W", FieldType::WideString, 40}});
    // A plain tab, carriage return or line feed inside an attribute is turned into a blank by XML
    // parsers, so these come back only if they are written as character references. U+0085, U+FFFD
    // and a character near the end of Unicode are allowed and must not be replaced.
    const QString text = QStringLiteral("tab\t cr\r lf\n c1\u0085 \uFFFD 😀 \U0010FFFD");
    allowed.AppendRecord({text});
    allowed.SaveToFile(arquivo);
    ClientDataSet copy;
    copy.LoadFromFile(arquivo);
    EXPECT_EQ(copy.FieldByName("W").AsString(), text);
}

TEST_F(Files, ClosingWritesChangesBackOnlyWhenThereAreAny)
{
    // A file in another writer's layout: untouched unless something changes.
    const QByteArray original = packet("\n  <FIELD attrname=\"SEQ\" fieldtype=\"i4\"/>\n", "\n  <ROW SEQ=\"1\"/>\n");
    writeFile(path("ANX10_MDE.XML"), original);
    {
        ClientDataSet cds;
        // The name differs in case from the file on disk. Open has to find the existing file, and
        // the later saves have to go to it and not create a second one, which the directory
        // listing at the end confirms.
        cds.SetFileName(path("Anx10_MDE.XML"));  // another spelling of the same name
        cds.Open();
        EXPECT_EQ(cds.FieldByName("SEQ").AsInteger(), 1);
        // Nothing was changed, so the bytes must stay as the other writer laid them out, line
        // breaks between the elements included.
        cds.Close();
        EXPECT_EQ(readFile(path("ANX10_MDE.XML")), original);
        cds.Open();
        cds.Edit();
        cds.FieldByName("SEQ").SetAsInteger(2);  // left in edit: closing posts and saves
        cds.Close();
        // The dataset can be opened again after Close and reads what that Close has just saved.
        // The row appended next is left to the destructor.
        cds.Open();
        cds.AppendRecord({3});
    }  // freeing saves too
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList({"ANX10_MDE.XML"}));
    ClientDataSet check;
    check.LoadFromFile(path("ANX10_MDE.XML"));
    // The 2 comes from the edit that was still open when Close was called, and the 3 from the row
    // saved when the dataset was freed.
    EXPECT_EQ(column(check, "SEQ"), QStringList({"2", "3"}));
}

}  // namespace
