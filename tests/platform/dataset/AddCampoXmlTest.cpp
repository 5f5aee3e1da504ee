// Add_Campo_XML: a local data file rewritten with one more column.
#include "DataSetTestSupport.h"
#include "support/QtPrinters.h"

#include "platform/dataset/GravaDataSet.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace q582;
using q582::test::column;
using q582::test::define;
using q582::test::readFile;

namespace {

// Gives each test a temporary folder, the path of a file not yet written, and an empty
// three-column dataset. Tests save the dataset themselves before adding a column.
class AddCampo : public ::testing::Test {
protected:
    void SetUp() override
    {
        file = QDir(dir.path()).filePath(QStringLiteral("ANX1_DP_Q582_DADOS0.XML"));
        define(cds, {{"CATEC", FieldType::String, 13}, {"SEQ", FieldType::Integer}, {"TOTAL", FieldType::Currency}});
    }
    QTemporaryDir dir;
    QString file;
    ClientDataSet cds{QStringLiteral("cdsDados")};
};

TEST_F(AddCampo, AnEmptyFileGetsTheNewColumn)
{
    cds.SaveToFile(file);
    Add_Campo_XML(cds, QStringLiteral("EXPORTAR"), FieldType::String, 10, file);
    // Starts with no definitions, so every column found after loading came from the file.
    ClientDataSet reread;
    reread.LoadFromFile(file);
    EXPECT_EQ(reread.FieldNames(), QStringList({"CATEC", "SEQ", "TOTAL", "EXPORTAR"}));
    EXPECT_EQ(reread.FieldByName("EXPORTAR").Size(), 10);
    EXPECT_TRUE(reread.IsEmpty());
}

TEST_F(AddCampo, EveryRowIsCopiedWhateverTheFilterHides)
{
    // fromRaw counts ten-thousandths: 12345 is 1.2345, read back below as "1,2345". The second
    // row's TOTAL is NULL and must come back as empty text.
    cds.AppendRecord({"3.1.90.11", 1, QVariant::fromValue(Currency::fromRaw(12345))});
    cds.AppendRecord({"3.1.90.13", 2, QVariant()});
    cds.AppendRecord({QStringLiteral("Intra-orçam"), 3, QVariant::fromValue(Currency(7))});
    cds.SaveToFile(file);
    // Only the second row stays visible, yet all three must reach the file.
    cds.SetFilter("SEQ = 2");
    cds.SetFiltered(true);
    cds.First();
    // An invalid QVariant is passed as the size, since an integer column has no width.
    Add_Campo_XML(cds, QStringLiteral("LINHAMA"), FieldType::Integer, QVariant(), file);
    // The caller's dataset is as it was.
    EXPECT_EQ(cds.RecordCount(), 1);
    EXPECT_EQ(cds.FieldByName("SEQ").AsInteger(), 2);
    EXPECT_EQ(cds.FieldCount(), 3);

    ClientDataSet reread;
    reread.LoadFromFile(file);
    EXPECT_EQ(reread.FieldNames(), QStringList({"CATEC", "SEQ", "TOTAL", "LINHAMA"}));
    EXPECT_EQ(column(reread, "CATEC"), QStringList({"3.1.90.11", "3.1.90.13", "Intra-orçam"}));
    EXPECT_EQ(column(reread, "TOTAL"), QStringList({"1,2345", "", "7"}));
    reread.First();
    EXPECT_TRUE(reread.FieldByName("LINHAMA").IsNull());

    const QByteArray before = readFile(file);
    // Names are compared without case, so "seq" clashes with SEQ. The refusal must leave the
    // file's bytes untouched.
    EXPECT_THROW(Add_Campo_XML(cds, QStringLiteral("seq"), FieldType::Integer, QVariant(), file), DataSetError);
    EXPECT_EQ(readFile(file), before);
}

}  // namespace
