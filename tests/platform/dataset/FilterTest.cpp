// The filter language against a table of rows: every form the stores and annexes use.
#include "DataSetTestSupport.h"
#include "support/QtPrinters.h"

#include <gtest/gtest.h>

using namespace q582;
using q582::test::column;
using q582::test::define;

namespace {

// Runs filter expressions against five fixed rows and compares the SEQ values that remain visible,
// in dataset order. SetUp rebuilds the rows for each test, and since googletest creates a new
// fixture object per test, filter text, options and handlers don't carry over. Most checks go
// through visible(), which installs the text, turns filtering on and walks the dataset. The
// remaining tests cover options combined with a handler, rejected text, and editing a row while a
// filter hides others.
class Filters : public ::testing::Test {
protected:
    void SetUp() override
    {
        define(cds, {{"SEQ", FieldType::Integer},
                     {"TIPO", FieldType::String, 4},
                     {"NATU", FieldType::String, 2},
                     {"CALCULO", FieldType::String, 20},
                     {"codlo", FieldType::String, 7},
                     {"funcao", FieldType::Integer},
                     {"codigo", FieldType::Integer},
                     {"ANO", FieldType::Integer},
                     {"VALOR", FieldType::Currency},
                     {"ATIVO", FieldType::String, 1},
                     {"DATAE", FieldType::Date}});
        // SEQ, TIPO, NATU, CALCULO, codlo, funcao, codigo, ANO, VALOR, ATIVO, DATAE
        add({10, "DCL", "A", QVariant(), "9000001", 1, 1, 2024, money(0), "S", QDate(2024, 1, 15)});
        // Differs from row 10 in holding an empty CALCULO rather than NULL, and its lowercase
        // ATIVO matches 'S' only when case is ignored.
        add({11, "DGC", "B", "", "1000001", 2, 3, 2023, money(100.5), "s", QDate(2024, 6, 1)});
        add({18, "OPE", "N", "3+4+", "2000001", 5, 5, 2024, QVariant(), "N", QVariant()});
        add({19, "DCL ", "G", "1+", "9100000", QVariant(), 2, 2025, money(-1), "S", QDate(2024, 12, 31)});
        add({144, "DGC", "S", "SOMA(1:2)", "0900000", 7, 8, 2024, money(0.01), QVariant(), QDate(2023, 12, 31)});
    }

    static QVariant money(double v) { return QVariant::fromValue(Currency::fromDouble(v)); }
    // Values are positional, so each list must follow the field order given to define().
    void add(const QVariantList &values) { cds.AppendRecord(values); }

    // Filtering stays on afterwards and the cursor is left at Eof, so a caller that goes on to use
    // a record must reposition first.
    QStringList visible(const QString &filter)
    {
        cds.SetFilter(filter);
        cds.SetFiltered(true);
        return column(cds, "SEQ");
    }

    ClientDataSet cds{QStringLiteral("cdsFiltro")};
};

TEST_F(Filters, EveryFormOfTheStores)
{
    struct Case {
        const char *filter;
        QStringList seqs;
    };
    // Expected lists depend on the exact row values. For example, DATAE >= '01/06/2024' is read
    // day first: 1 June keeps 11 and 19, whereas 6 January would also admit row 10, dated 15
    // January.
    const Case cases[] = {
        {"SEQ = 144", {"144"}},
        {"(SEQ < 11) OR (SEQ > 18)", {"10", "19", "144"}},
        {"ANO=2024", {"10", "18", "144"}},
        {"ANO = '2024' ", {"10", "18", "144"}},
        {"TIPO='DGC' ", {"11", "144"}},
        {"TIPO = 'DCL'", {"10", "19"}},  // the blank-padded value matches
        {"codlo<>'9*'", {"11", "18", "144"}},
        {"codlo = '9*'", {"10", "19"}},
        {"CALCULO<>''", {"18", "19", "144"}},  // NULL counts as ''
        {"CALCULO = ''", {"10", "11"}},
        {"funcao <> codigo", {"11", "144"}},  // NULL funcao passes neither way
        {"funcao = codigo", {"10", "18"}},
        {"NATU<>'N' and natu<>'G' AND Natu <> 'A'", {"11", "144"}},
        {"not (NATU = 'A') AND NOT NATU = 'B'", {"18", "19", "144"}},
        {"VALOR <> 0", {"11", "19", "144"}},
        {"NOT (VALOR = 0)", {"11", "19", "144"}},  // a NULL amount is unknown, not "not zero"
        {"VALOR IS NULL", {"18"}},
        {"VALOR > -1 AND VALOR < 0.02", {"10", "144"}},
        {"VALOR = 100.5", {"11"}},
        {"VALOR = 0.01", {"144"}},
        {"ATIVO = 'S'", {"10", "19"}},
        {"DATAE >= '01/06/2024'", {"11", "19"}},
        {"((NATU = 'A') OR (NATU = 'B')) AND ((VALOR <> 0) OR (ANO <> 2024))", {"11"}},
        {" (NATU <> 'A' AND NATU <> 'B')", {"18", "19", "144"}},
        {"[SEQ] = 10 OR SEQ = 11.0", {"10", "11"}},
        {"", {"10", "11", "18", "19", "144"}},
    };
    for (const Case &c : cases) EXPECT_EQ(visible(QString::fromUtf8(c.filter)), c.seqs) << c.filter;
}

TEST_F(Filters, OptionsAndHandlerNarrowTheSameRows)
{
    cds.SetFilterOptions(FilterCaseInsensitive);
    EXPECT_EQ(visible("ATIVO = 'S'"), QStringList({"10", "11", "19"}));
    // Without partial compare the asterisk is an ordinary character, so '9*' no longer matches
    // 9000001 or 9100000.
    cds.SetFilterOptions(FilterNoPartialCompare);
    EXPECT_EQ(visible("codlo = '9*'"), QStringList());
    cds.SetFilterOptions(0);
    // A row must pass both tests: the text admits 10, 18 and 144, then the handler drops 10.
    cds.OnFilterRecord = [](ClientDataSet &ds) { return ds.FieldByName("SEQ").AsInteger() > 10; };
    EXPECT_EQ(visible("ANO = 2024"), QStringList({"18", "144"}));
    cds.SetFiltered(false);
    EXPECT_EQ(cds.RecordCount(), 5);
}

TEST_F(Filters, BadTextIsRefusedWithAMessage)
{
    // Filtering is still off here, so malformed syntax has to be rejected by SetFilter itself.
    for (const char *text : {"SEQ = ", "(SEQ = 1", "SEQ = 'aberto", "SEQ == 1", "SEQ ! 1"})
        EXPECT_THROW(cds.SetFilter(QString::fromUtf8(text)), DataSetError) << text;
    cds.SetFiltered(true);
    try {
        cds.SetFilter("NADA = 1");
        ADD_FAILURE() << "unknown field accepted";
    } catch (const DataSetError &e) {
        EXPECT_EQ(e.kind(), DataSetError::Kind::FieldNotFound);
        EXPECT_TRUE(e.mensagem().contains("NADA"));
    }
    // Quoted text compared with an integer field must convert to a number, as '2024' does.
    EXPECT_THROW(cds.SetFilter("ANO = 'dois mil'"), DataSetError);
}

TEST_F(Filters, ChangeWhatIsVisibleNeverWhatIsSaved)
{
    visible("SEQ = 10");
    cds.First();
    cds.Edit();
    // Row 10 becomes 12, which no longer satisfies SEQ = 10, so the filtered view ends up empty.
    cds.FieldByName("SEQ").SetAsInteger(12);  // leaves the filter once posted
    cds.Post();
    EXPECT_TRUE(cds.IsEmpty());
    // The copy has no filter, so it shows everything the XML carried: all five rows, with the
    // edited one still first.
    ClientDataSet copy;
    copy.SetXMLData(cds.XMLData());
    EXPECT_EQ(column(copy, "SEQ"), QStringList({"12", "11", "18", "19", "144"}));
}

}  // namespace
