// Order by index (ties, descending, case, collation) and the searches Locate, Lookup,
// FindKey and FindNearest, with and without an index that answers them.
#include "DataSetTestSupport.h"
#include "support/QtPrinters.h"

#include "platform/dataset/Collation.h"

#include <random>

#include <gtest/gtest.h>

using namespace q582;
using q582::test::column;
using q582::test::define;

namespace {

// Checks the order a ClientDataSet gives its records under an index and the record a search lands
// on. The fixture adds six records holding tied keys, accents, both cases and one NULL group; the
// tests read the order back through column() and the position through NOME. Equal keys fall back
// to the order of adding, so moving a line in SetUp changes the expected lists. The last test
// builds its own dataset of 400 generated rows, works out the order again with detail::collate and
// searches for keys with FindKey while it walks the index.
class Ordered : public ::testing::Test {
protected:
    void SetUp() override
    {
        define(cds, {{"GRUPO", FieldType::Integer},
                     {"ORDEM", FieldType::Integer},
                     {"NOME", FieldType::String, 20},
                     {"SEQ", FieldType::Float},
                     {"VALOR", FieldType::Currency}});
        // GRUPO, ORDEM, NOME, SEQ, VALOR; natural order is the order added here.
        cds.AppendRecord({2, 1, "Zebra", 3.0, 5});
        cds.AppendRecord({1, 2, "água", 16.1, 1});
        cds.AppendRecord({1, 1, "Abacate", 1.0, 5});
        cds.AppendRecord({2, 3, "agua", 2.0, 1});
        cds.AppendRecord({1, 2, "Água", 4.0, 5});
        cds.AppendRecord({QVariant(), 9, "sem grupo", 5.0, 2});
    }

    ClientDataSet cds{QStringLiteral("cdsOrdem")};
};

TEST_F(Ordered, EqualKeysKeepTheirNaturalOrder)
{
    // The closing semicolon adds no empty field name. NULL sorts before any number, so "sem grupo"
    // leads; "água" and "Água" share the key 1;2 and stay as they were added, second and fifth.
    cds.SetIndexFieldNames("GRUPO;ORDEM;");
    EXPECT_EQ(column(cds, "NOME"), QStringList({"sem grupo", "Abacate", "água", "Água", "Zebra", "agua"}));
    // A key edited or added later takes its place by key, among its equals by natural order.
    ASSERT_TRUE(cds.Locate("NOME", "Abacate"));
    cds.Edit();
    // The key goes from 1;1 to 1;2 and now ties with "água" and "Água". Abacate was added third,
    // between those two, so it moves from position 2 to 3 and the cursor follows it.
    cds.FieldByName("ORDEM").SetAsInteger(2);
    cds.Post();
    EXPECT_EQ(cds.RecNo(), 3);
    cds.AppendRecord({1, 2, "novo", 6.0, 0});
    EXPECT_EQ(column(cds, "NOME"), QStringList({"sem grupo", "água", "Abacate", "Água", "novo", "Zebra", "agua"}));
}

TEST_F(Ordered, TextsSortByLetterThenAccentThenCase)
{
    cds.SetIndexFieldNames("NOME");
    EXPECT_EQ(column(cds, "NOME"), QStringList({"Abacate", "agua", "água", "Água", "sem grupo", "Zebra"}));
    // Ignoring case makes "água" and "Água" equal, but the accent still sets them apart from
    // "agua". Descending reverses the keys, not the ties: "água" was added first and stays ahead.
    cds.AddIndex("CI", "NOME", IndexCaseInsensitive | IndexDescending);
    cds.SetIndexName("CI");
    EXPECT_EQ(column(cds, "NOME"), QStringList({"Zebra", "sem grupo", "água", "Água", "agua", "Abacate"}));
}

TEST_F(Ordered, DescendingFieldsAndARefusedIndex)
{
    // The last argument names the fields that descend: VALOR runs 5, 2, 1 while GRUPO still
    // ascends inside each value. Among the three records with 5, group 1 (Abacate, Água) comes
    // before group 2 (Zebra).
    cds.AddIndex("MISTO", "VALOR;GRUPO", 0, "VALOR");
    cds.SetIndexName("MISTO");
    EXPECT_EQ(column(cds, "NOME"), QStringList({"Abacate", "Água", "Zebra", "sem grupo", "água", "agua"}));
    EXPECT_EQ(cds.IndexFieldNames(), QString());
    EXPECT_THROW(cds.SetIndexFieldNames("NADA"), DataSetError);
    EXPECT_EQ(cds.IndexName(), QStringLiteral("MISTO"));  // a refused index changes nothing
}

TEST_F(Ordered, LocateFindsTheFirstMatchWithOrWithoutIndex)
{
    struct Case {
        const char *fields;
        QVariant key;
        LocateOptions options;
        const char *expected;  // NOME found, nullptr: none
    };
    // A key here matches one record at most, so the answer must be the same under any index.
    // "AGUA" without case finds "agua" and not "água", because accents still count; "03" becomes
    // the integer 3 and "16,1" is read with a decimal comma.
    const Case cases[] = {
        {"NOME", "agua", 0, "agua"},
        {"nome", "AGUA", LocateCaseInsensitive, "agua"},
        {"NOME", "ág", LocatePartialKey, "água"},
        {"NOME", "ZE", LocatePartialKey | LocateCaseInsensitive, "Zebra"},
        {"NOME", "agu", 0, nullptr},
        {"GRUPO;ORDEM", QVariantList{1, 1}, 0, "Abacate"},
        {"GRUPO;ORDEM", QVariantList{"2", "03"}, 0, "agua"},  // texts take the fields' types
        {"GRUPO", QVariant(), 0, "sem grupo"},                // NULL finds NULL
        {"SEQ", "16,1", 0, "água"},
        {"VALOR", QVariant::fromValue(Currency(2)), 0, "sem grupo"},
        {"GRUPO;ORDEM", QVariantList{3, 1}, 0, nullptr},
    };
    // GRUPO;ORDEM, NOME and SEQ cover some of the searched fields and not others, so cases run
    // both with an index that fits the search and with one that does not.
    for (const char *index : {"", "GRUPO;ORDEM", "NOME", "SEQ"}) {
        cds.SetIndexFieldNames(index);
        for (const Case &c : cases) {
            // Starting from the first record keeps one case from passing on the position left by
            // the case before. A search that finds nothing must leave the cursor where it was,
            // which is what before checks.
            cds.First();
            const QString before = cds.FieldByName("NOME").AsString();
            const bool found = cds.Locate(c.fields, c.key, c.options);
            EXPECT_EQ(found, c.expected != nullptr) << c.fields << " index " << index;
            EXPECT_EQ(cds.FieldByName("NOME").AsString(), c.expected ? QString::fromUtf8(c.expected) : before)
                << c.fields << " index " << index;
        }
    }
}

TEST_F(Ordered, SearchesRespectTheFilterAndRefuseBadKeys)
{
    cds.SetFilter("GRUPO = 1");
    cds.SetFiltered(true);
    EXPECT_FALSE(cds.Locate("NOME", "Zebra"));
    // Several result fields come back as a list in the order asked; a search without a match gives
    // an invalid QVariant.
    EXPECT_EQ(cds.Lookup("GRUPO;ORDEM", QVariantList{1, 1}, "NOME;VALOR"),
              QVariant(QVariantList{"Abacate", QVariant::fromValue(Currency(5))}));
    EXPECT_FALSE(cds.Lookup("NOME", "Zebra", "VALOR").isValid());
    try {
        cds.Locate("GRUPO", "um");
        ADD_FAILURE() << "a key that is not a number was accepted";
    } catch (const DataSetError &e) {
        EXPECT_EQ(e.kind(), DataSetError::Kind::Conversion);
    }
    // Two fields need a list of two values; a single value is refused, not matched against GRUPO
    // alone.
    EXPECT_THROW(cds.Locate("GRUPO;ORDEM", 1), DataSetError);
}

TEST_F(Ordered, FindKeyAndFindNearestUseTheActiveIndex)
{
    // FindKey takes its fields from the active index, so without one it throws.
    EXPECT_THROW(cds.FindKey({1}), DataSetError);
    cds.SetIndexFieldNames("GRUPO;ORDEM");
    ASSERT_TRUE(cds.FindKey({1, 2}));
    EXPECT_EQ(cds.FieldByName("NOME").AsString(), QStringLiteral("água"));
    // A key may give only the leading fields. {"2"} is converted to GRUPO 2 and lands on the first
    // record of that group, 2;1.
    ASSERT_TRUE(cds.FindKey({"2"}));
    EXPECT_EQ(cds.FieldByName("NOME").AsString(), QStringLiteral("Zebra"));
    EXPECT_FALSE(cds.FindKey({1, 3}));
    // No record has 1;3, so the cursor goes to the next key up, 2;1.
    cds.FindNearest({1, 3});
    EXPECT_EQ(cds.FieldByName("NOME").AsString(), QStringLiteral("Zebra"));
    cds.FindNearest({9});
    EXPECT_EQ(cds.FieldByName("NOME").AsString(), QStringLiteral("agua"));  // past the end: the last
}

TEST(SortOrder, LargeSortsAgreeWithTheComparisonSearchesUse)
{
    // Texts that differ by accent, case, blanks and length; numbers with NULLs and -0.
    const QStringList pieces = {"a", "á", "A", "Á", "b", "B", "ç", "Ç", " ", "ã", "z"};
    const QVariantList numbers = {QVariant(), -1.5, -0.0, 0.0, 2.0};
    // The fixed seed gives the same rows on every run, so a failure reported at a SEQ can be
    // repeated.
    std::mt19937 random(582);
    ClientDataSet cds;
    define(cds, {{"T", FieldType::String, 6}, {"F", FieldType::Float}, {"SEQ", FieldType::Integer}});
    for (int seq = 0; seq < 400; ++seq) {
        QString text;
        for (int n = int(random() % 4); n > 0; --n) text += pieces[qsizetype(random() % pieces.size())];
        // About one text in five is NULL. SEQ grows with the order of adding, so it can stand for
        // natural order when keys tie.
        cds.AppendRecord({random() % 5 ? QVariant(text) : QVariant(), numbers[qsizetype(random() % numbers.size())], seq});
    }
    cds.AddIndex("CI_DESC", "T;F", IndexCaseInsensitive, "F");
    for (const char *index : {"T;F", "F;T", "CI_DESC"}) {
        const bool named = QByteArray(index) == "CI_DESC";
        named ? cds.SetIndexName(index) : cds.SetIndexFieldNames(index);
        const bool ci = named, floatDesc = named, floatFirst = QByteArray(index) == "F;T";
        QString prevT;
        double prevF = 0;
        bool prevTNull = false, prevFNull = false, first = true;
        int prevSeq = -1;
        for (cds.First(); !cds.Eof(); cds.Next()) {
            const bool tNull = cds.FieldByName("T").IsNull(), fNull = cds.FieldByName("F").IsNull();
            const QString t = cds.FieldByName("T").AsString();
            const double f = cds.FieldByName("F").AsFloat();
            const int seq = cds.FieldByName("SEQ").AsInteger();
            if (!first) {
                // Two NULLs are equal and a NULL comes before a value: a previous NULL against "a"
                // gives -1. Only two real texts reach collate.
                int ct = tNull == prevTNull ? (tNull ? 0 : detail::collate(prevT, t, ci)) : (prevTNull ? -1 : 1);
                // The two comparisons give 0 for -0.0 against 0.0, so these count as the same key
                // and SEQ must decide between them.
                int cf = fNull == prevFNull ? (fNull ? 0 : (prevF > f) - (prevF < f)) : (prevFNull ? -1 : 1);
                // The sign is turned for NULLs too, so in the descending field they come after the
                // numbers.
                if (floatDesc) cf = -cf;
                const int major = floatFirst ? cf : ct, minor = floatFirst ? ct : cf;
                ASSERT_LE(major, 0) << index << " at SEQ " << seq;
                if (major == 0) {
                    // The second field is bound only while the first ties; after a change in the
                    // first it may start again from any value.
                    ASSERT_LE(minor, 0) << index << " at SEQ " << seq;
                }
                if (major == 0 && minor == 0) {
                    ASSERT_LT(prevSeq, seq) << index << ": equal keys out of natural order";
                }
            }
            // The binary search of the index finds every key in this order.
            const Bookmark here = cds.GetBookmark();
            if (!named && !tNull && !fNull) {
                ASSERT_TRUE(cds.FindKey(floatFirst ? QVariantList{f, t} : QVariantList{t, f})) << index << " SEQ " << seq;
                // FindKey may stop on an earlier record with the same key. Without going back to
                // the bookmark, Next would walk the same ties again and the loop might not end.
                cds.GotoBookmark(here);
            }
            first = false;
            prevT = t, prevF = f, prevTNull = tNull, prevFNull = fNull, prevSeq = seq;
        }
    }
}

}  // namespace
