// Values through a real table: what is bound comes back as the same value of the
// module's own types, exactly.
#include "TempDatabase.h"
#include "support/QtPrinters.h"

#include "platform/Currency.h"
#include "platform/Win1252.h"
#include "platform/db/DbError.h"
#include "platform/db/Query.h"

#include <QDateTime>

#include <gtest/gtest.h>

using namespace q582;
using namespace q582::db;

namespace {

// Every character that Windows-1252 maps in 0x80..0x9F, then accents of Portuguese.
const QString HighChars = QString::fromUtf8("€‚ƒ„…†‡ˆ‰Š‹ŒŽ‘’“”•–—˜™š›œžŸ");
const QString Accents = QString::fromUtf8("áçãÉõÔüª º°");

class ValueMapping : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Only ID is NOT NULL, so a row can fill a single column and leave the others NULL.
        db.run(R"(
            CREATE TABLE V (
              ID INTEGER NOT NULL PRIMARY KEY,
              S VARCHAR(200), C CHAR(5), OCT VARCHAR(10) CHARACTER SET OCTETS,
              I INTEGER, BI BIGINT, SI SMALLINT,
              N2 NUMERIC(15,2), N4 NUMERIC(18,4), N6 NUMERIC(18,6), N92 NUMERIC(9,2),
              DB DOUBLE PRECISION,
              D DATE, T TIME, TS TIMESTAMP, B BOOLEAN,
              BT BLOB SUB_TYPE TEXT, BB BLOB SUB_TYPE BINARY);
        )");
        conn.open(db.params());
    }

    // Stores `value` in column `col` of a new row and reads it back.
    QVariant roundTrip(const QString &col, const QVariant &value)
    {
        // A column name cannot be a parameter, so it is put into the text; only the value is
        // bound. With no transaction started, the insert commits on its own, which lets another
        // attachment read the row.
        Query ins(conn, QStringLiteral("INSERT INTO V (ID, %1) VALUES (:ID, :VAL)").arg(col));
        ins.setParam("ID", ++lastId);
        ins.setParam("VAL", value);
        ins.execute();
        Query sel(conn, QStringLiteral("SELECT %1 FROM V WHERE ID = :ID").arg(col));
        sel.setParam("ID", lastId);
        sel.open();
        // EXPECT rather than ASSERT, because ASSERT returns without a value and cannot be used in
        // a function that returns one.
        EXPECT_FALSE(sel.eof());
        return sel.value(0);
    }

    test::TempDatabase db;
    Connection conn;
    // Incremented before use, so the first stored row has ID 1. Tests below count on that
    // numbering.
    int lastId = 0;
};

TEST(Win1252Codec, MapsTheWindowsTableBothWays)
{
    // The Windows table for 0x80..0x9F, undefined bytes included.
    const char16_t expected[32] = {0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                   0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
                                   0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                   0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};
    QByteArray all;
    // Starts at byte 0, so the size check below also shows that a NUL does not cut the text short.
    for (int b = 0; b < 256; ++b) all.append(char(b));
    const QString text = fromWin1252(all);
    ASSERT_EQ(text.size(), 256);
    for (int b = 0; b < 256; ++b) {
        // Outside 0x80..0x9F the byte is the code point itself (0xE7 is U+00E7); inside, the table
        // decides (0x80 gives expected[0], U+20AC). Undefined bytes such as 0x81 keep their
        // number, which is what lets all 256 bytes survive the way back.
        const char16_t want = b >= 0x80 && b < 0xA0 ? expected[b - 0x80] : char16_t(b);
        EXPECT_EQ(text[b].unicode(), want) << "byte " << b;
    }
    EXPECT_EQ(toWin1252(text), all);
    // Characters outside the table become '?', a surrogate pair a single one.
    EXPECT_EQ(toWin1252(QString::fromUtf8("a\u0107b\U0001F600c")), QByteArray("a?b?c"));
    EXPECT_FALSE(isWin1252(QString::fromUtf8("\u0107")));
    EXPECT_TRUE(isWin1252(HighChars + Accents));
}

TEST_F(ValueMapping, Win1252TextAgreesWithTheEngine)
{
    const QString text = HighChars + Accents;
    EXPECT_EQ(roundTrip("S", text), text);
    // The engine's own transliteration, read by a UTF-8 connection, gives the same text:
    // our table and the engine's agree character by character.
    ConnectionParams utf8 = db.params();
    // Only the character set differs; it is the same database file.
    utf8.charset = QStringLiteral("UTF8");
    Connection other(utf8);
    // Row 1 is the one roundTrip() has just stored and committed.
    Query q(other, "SELECT S FROM V WHERE ID = 1");
    q.open();
    EXPECT_EQ(q.value(0), text);
    // ...and binds through the same table: a value found by its accented text.
    Query find(conn, "SELECT ID FROM V WHERE S = :S");
    find.setParam("S", text);
    find.open();
    ASSERT_FALSE(find.eof());
    EXPECT_EQ(find.value("id"), 1);
}

TEST_F(ValueMapping, CharKeepsTheEnginesPaddingAndOctetsStayBytes)
{
    // The column has five characters: the one stored plus four blanks, which are not stripped on
    // reading.
    EXPECT_EQ(roundTrip("C", QString::fromUtf8("ã")), QString::fromUtf8("ã    "));
    // The length is given because the first byte is NUL and would otherwise end the literal. 0x81
    // has no character in the Windows table, so it shows that no text conversion touches these
    // bytes.
    const QByteArray raw("\x00\x81\xff", 3);
    EXPECT_EQ(roundTrip("OCT", raw), raw);
}

TEST_F(ValueMapping, ExactNumericsBothWays)
{
    struct Case {
        const char *column;
        QVariant value;
        // Kept apart from the value because the type may change on the way: the text "1234.57" and
        // the integer 7 both come back from N2 as Currency.
        QVariant expected;
    };
    // Raw money counts ten-thousandths: 12345700 is 1234.57. Scales 2 and 4 come back as Currency,
    // while scale 6, finer than money can hold, comes back as Decimal. -100 raw is -0.01, whose
    // sign cannot be carried by a whole part of zero. The smallest INTEGER is written as a
    // subtraction because 2147483648 does not fit an int literal.
    const Case cases[] = {
        {"N2", QVariant::fromValue(Currency::fromRaw(99999999999999900)),
         QVariant::fromValue(Currency::fromRaw(99999999999999900))},  // 9999999999999.99
        {"N2", QVariant::fromValue(Currency::fromRaw(-99999999999999900)),
         QVariant::fromValue(Currency::fromRaw(-99999999999999900))},
        {"N2", QVariant::fromValue(Currency::fromRaw(-100)), QVariant::fromValue(Currency::fromRaw(-100))},
        {"N2", QVariant("1234.57"), QVariant::fromValue(Currency::fromRaw(12345700))},
        {"N2", 7, QVariant::fromValue(Currency(7))},
        // 18 digits: more than a double carries.
        {"N4", QVariant::fromValue(Currency::fromRaw(-999999999999999999)),
         QVariant::fromValue(Currency::fromRaw(-999999999999999999))},
        {"N92", QVariant::fromValue(Currency::fromRaw(99999999900)),
         QVariant::fromValue(Currency::fromRaw(99999999900))},  // INTEGER storage
        {"N6", QVariant::fromValue(Decimal{-123456789012345678, 6}),
         QVariant::fromValue(Decimal{-123456789012345678, 6})},
        {"BI", qint64(9007199254740993), qint64(9007199254740993)},  // not representable as double
        {"I", -2147483647 - 1, -2147483647 - 1},
        {"SI", -32768, -32768},
        {"DB", 0.1, 0.1},
    };
    for (const Case &c : cases) {
        const QVariant got = roundTrip(c.column, c.value);
        // Checked on its own because QVariant's comparison converts between numeric types, so
        // equal values could hide a wrong type.
        EXPECT_EQ(got.metaType(), c.expected.metaType()) << c.column << ' ' << c.value.toString().toStdString();
        EXPECT_EQ(got, c.expected) << c.column << ' ' << c.value.toString().toStdString();
    }
}

TEST_F(ValueMapping, SqlSumsOfMoneyComeBackExact)
{
    // 10000000000999.99 has more digits than a double keeps to the cent: only an exact
    // path gives it back.
    Transaction &t = conn.transaction();
    // One transaction for all the rows, instead of a commit for each.
    t.start();
    Query ins(conn, "INSERT INTO V (ID, N2, N6) VALUES (:ID, :N2, :N6)");
    for (int i = 1; i <= 1000; ++i) {
        ins.setParam("ID", i);
        // Row 1 holds 9999999999999.99 and the other 999 hold 1.00 each, which add up to
        // 10000000000998.99.
        ins.setParam("N2", QVariant::fromValue(Currency::fromRaw(i == 1 ? 99999999999999900 : 10000)));
        // 100001 at scale 6 is 0.100001; a thousand of them make 100.001, that is, 100001000 at
        // the same scale.
        ins.setParam("N6", QVariant::fromValue(Decimal{100001, 6}));
        ins.execute();
    }
    t.commit();
    Query sum(conn, "SELECT SUM(N2) AS TOTAL, SUM(N6) AS T6 FROM V");
    sum.open();
    EXPECT_EQ(sum.value("TOTAL"), QVariant::fromValue(*Currency::parse("10000000000998.99")));
    EXPECT_EQ(sum.value("T6"), QVariant::fromValue(Decimal{100001000, 6}));
}

// A NUMERIC(18,2) holds a hundred times what money holds: a value or a sum beyond money
// is refused, naming the column, instead of coming back as another amount.
TEST_F(ValueMapping, NumericsBeyondMoneyAreRefusedNamingTheColumn)
{
    // LIMITE is just inside the range: -9223372036854775800 raw, 8 above the smallest 64-bit
    // value. GRANDE fits 64 bits as hundredths, but turning it into ten-thousandths multiplies it
    // by 100 and no longer fits.
    Query limites(conn, "SELECT CAST(-922337203685477.58 AS NUMERIC(18,2)) AS LIMITE, "
                        "CAST(9999999999999999.99 AS NUMERIC(18,2)) AS GRANDE FROM RDB$DATABASE");
    limites.open();
    // The refusal belongs to the value and not to the row: LIMITE is read normally from the same
    // row that holds GRANDE.
    EXPECT_EQ(limites.value("LIMITE"), QVariant::fromValue(Currency::fromRaw(-9223372036854775800)));
    const QString faixa = QStringLiteral("Valor monetário fora da faixa permitida (de -922.337.203.685.477,5808 a "
                                         "922.337.203.685.477,5807): ");
    try {
        limites.value("GRANDE");
        ADD_FAILURE() << "GRANDE lido";
    } catch (const EstouroMonetario &e) {
        EXPECT_EQ(e.mensagem(), faixa + "o valor 9.999.999.999.999.999,99 da coluna GRANDE.");
    }

    // A hundred receipts each at the most a NUMERIC(15,2) column holds.
    Transaction &t = conn.transaction();
    t.start();
    // Every row fits in money by itself. Only the total, 100 x 9999999999999.99 =
    // 999999999999999.00, passes the limit of 922337203685477.5807.
    Query ins(conn, "INSERT INTO V (ID, N2) VALUES (:ID, 9999999999999.99)");
    for (int i = 1; i <= 100; ++i) {
        ins.setParam("ID", i);
        ins.execute();
    }
    t.commit();
    Query soma(conn, "SELECT SUM(N2) AS TOTAL FROM V");
    try {
        // open() is inside the try as well, so the test accepts the refusal from either call.
        soma.open();
        const QVariant v = soma.value(0);
        ADD_FAILURE() << "soma lida: " << v.value<Currency>().toString(2).toStdString();
    } catch (const EstouroMonetario &e) {
        EXPECT_EQ(e.mensagem(), faixa + "o valor 999.999.999.999.999,00 da coluna TOTAL.");
    }
}

TEST_F(ValueMapping, NullIsNeitherZeroNorEmpty)
{
    struct Case {
        const char *column;
        QVariant value;
    };
    // NULL beside the zero or empty value of the same column, one row for each case. The order
    // matters: the count at the end relies on which rows hold a value.
    const Case cases[] = {{"I", QVariant()}, {"I", 0}, {"S", QVariant()}, {"S", QString("")},
                          {"N2", QVariant()}, {"N2", QVariant::fromValue(Currency())},
                          {"D", QVariant()}, {"BT", QVariant()}, {"BT", QString("")}};
    for (const Case &c : cases) {
        const QVariant got = roundTrip(c.column, c.value);
        // NULL comes back as an invalid QVariant, while 0 and '' come back valid.
        EXPECT_EQ(got.isValid(), c.value.isValid()) << c.column;
        if (c.value.isValid()) {
            EXPECT_EQ(got, c.value) << c.column;
        }
    }
    // ...and in the other direction: NULL, 0 and '' are told apart by the engine.
    Query q(conn, "SELECT COUNT(*) FROM V WHERE I IS NULL AND S IS NULL AND N2 IS NULL");
    q.open();
    // Nine rows were stored, so six are expected; the D and BT rows leave I, S and N2 NULL and are
    // counted.
    EXPECT_EQ(q.value(0), qint64(lastId - 3));  // rows 2, 4 and 6 set I, S or N2
}

TEST_F(ValueMapping, DatesTimesAndTimestamps)
{
    // Also here: a leap day, the last millisecond of a day, and midnight, which must come back as
    // a time and not as NULL.
    const QVariant cases[][2] = {
        {"D", QDate(2024, 2, 29)},
        {"D", QDate(1858, 11, 16)},  // before the engine's day 0
        {"D", QDate(2100, 12, 31)},
        {"T", QTime(23, 59, 59, 999)},
        {"T", QTime(0, 0)},
        {"TS", QDateTime(QDate(2023, 12, 31), QTime(23, 59, 59, 123))},
    };
    for (const auto &c : cases) EXPECT_EQ(roundTrip(c[0].toString(), c[1]), c[1]) << c[1].toString().toStdString();

    // These values are made by the engine, so reading is checked without the binding code having a
    // part in it. The day before 1 March 2024 is the 29th, and ".5" of a second is 500 ms.
    Query q(conn, "SELECT CAST('2024-03-01' AS DATE) - 1, CAST('13:45:10.5' AS TIME), "
                  "CAST('2011-01-02 03:04:05' AS TIMESTAMP), TRUE FROM RDB$DATABASE");
    q.open();
    EXPECT_EQ(q.value(0), QDate(2024, 2, 29));
    EXPECT_EQ(q.value(1), QTime(13, 45, 10, 500));
    EXPECT_EQ(q.value(2), QDateTime(QDate(2011, 1, 2), QTime(3, 4, 5)));
    EXPECT_EQ(q.value(3), true);
}

TEST_F(ValueMapping, TextAndBinaryBlobsOfSeveralSegments)
{
    // Grows by whole pieces until it has at least 100000 characters, more than the 65535 bytes one
    // blob segment can hold. The line breaks must come back as they went in.
    QString text;
    while (text.size() < 100000) text += Accents + HighChars + QStringLiteral("\r\n");
    EXPECT_EQ(roundTrip("BT", text), text);
    QByteArray bytes;
    // 7 and 256 share no factor, so every run of 256 bytes goes through all byte values, NUL
    // included; 70000 bytes again exceed one segment.
    for (int i = 0; i < 70000; ++i) bytes.append(char(i * 7 % 256));
    EXPECT_EQ(roundTrip("BB", bytes), bytes);
}

TEST_F(ValueMapping, FieldsDescribeTheirColumns)
{
    Query q(conn, "SELECT S, C AS \"Ação\", N2, N6, I, BI, D, TS, BT, BB, ID FROM V");
    // Preparing is enough to describe the columns; the table is empty and nothing is opened.
    q.prepare();
    struct Want {
        const char *name;
        FieldType type;
        // Characters for the text columns and bytes of storage for the others; a blob has the 8
        // bytes of its identifier, not the size of its content.
        int length;
        int scale;
        bool nullable;
    };
    // In the order of the SELECT list, since the two are compared by position. The second column
    // goes by its alias and not by C, and only ID, declared NOT NULL, is not nullable.
    const Want want[] = {
        {"S", FieldType::VarChar, 200, 0, true},      {"Ação", FieldType::Char, 5, 0, true},
        {"N2", FieldType::Numeric, 8, 2, true},       {"N6", FieldType::Numeric, 8, 6, true},
        {"I", FieldType::Integer, 4, 0, true},        {"BI", FieldType::BigInt, 8, 0, true},
        {"D", FieldType::Date, 4, 0, true},           {"TS", FieldType::Timestamp, 8, 0, true},
        {"BT", FieldType::TextBlob, 8, 0, true},      {"BB", FieldType::BinaryBlob, 8, 0, true},
        {"ID", FieldType::Integer, 4, 0, false},
    };
    // An ASSERT, because the loop indexes want by the query's own count and would run past its end
    // if they differed.
    ASSERT_EQ(q.fieldCount(), int(std::size(want)));
    for (int i = 0; i < q.fieldCount(); ++i) {
        const FieldInfo f = q.field(i);
        EXPECT_EQ(f.name, QString::fromUtf8(want[i].name));
        EXPECT_EQ(f.type, want[i].type) << want[i].name;
        EXPECT_EQ(f.length, want[i].length) << want[i].name;
        EXPECT_EQ(f.scale, want[i].scale) << want[i].name;
        EXPECT_EQ(f.nullable, want[i].nullable) << want[i].name;
    }
    EXPECT_EQ(q.field(0).relation, QString("V"));
    // The search ignores case for accented letters too: "aÇÃo" finds "Ação" at index 1. A name
    // that is not there gives -1 instead of an error.
    EXPECT_EQ(q.fieldIndex(QString::fromUtf8("aÇÃo")), 1);
    EXPECT_EQ(q.fieldIndex("NADA"), -1);
}

}  // namespace
