/*
 * Builds a small workbook in memory as a list of named parts and moves such lists to and from a
 * zip on disk. Parts are added in list order and read back by archive index, so two lists can be
 * compared position by position. Tests change a part by taking the list, swapping the bytes of one
 * entry and writing the zip again. Problems are reported to the running gtest test rather than
 * returned, so these helpers belong inside a test.
 */
#include "PastaTeste.h"

#include <QFile>

#include <gtest/gtest.h>
#include <zip.h>

namespace q582::teste {

namespace {
const char *kMain = "http://schemas.openxmlformats.org/spreadsheetml/2006/main";
// Used in two ways: as the namespace behind the r: prefix, and as the leading part of the
// relationship Type values, which append names such as /worksheet to it.
const char *kRel = "http://schemas.openxmlformats.org/officeDocument/2006/relationships";
const char *kDecl = "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\r\n";

// The declaration carries standalone="yes", which a test looks for again in the saved workbook
// part.
QByteArray xml(const QByteArray &corpo) { return QByteArray(kDecl) + corpo; }
}  // namespace

// The first sheet has gaps that the tests write into: rows 2 and 4 are absent, row 1 jumps from A1
// to D1, and C3 is missing although column C carries style 2. The second sheet has no dimension
// element and is reached through an absolute target, while the first uses a relative one.
PartesZip partesPadrao()
{
    // These are QByteArray rather than plain pointers so that + joins them with the string
    // literals around them.
    const QByteArray main = kMain, rel = kRel;
    const QByteArray tipo = "application/vnd.openxmlformats-officedocument.spreadsheetml.";
    // Cells refer to other parts by zero-based index, so styles or strings cannot be reordered
    // alone. s="2" picks the third xf under cellXfs, with number format 164, and a t="s" cell
    // holding 1 picks the second shared string, whose two runs join to "Total geral". B5 stores
    // the result 10, which is B3 + D3 = 7 + 3.
    return {
        {"[Content_Types].xml",
         xml("<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\">"
             "<Default Extension=\"rels\" ContentType=\"application/vnd.openxmlformats-package.relationships+xml\"/>"
             "<Default Extension=\"xml\" ContentType=\"application/xml\"/>"
             "<Override PartName=\"/xl/workbook.xml\" ContentType=\"" + tipo + "sheet.main+xml\"/>"
             "<Override PartName=\"/xl/worksheets/sheet1.xml\" ContentType=\"" + tipo + "worksheet+xml\"/>"
             "<Override PartName=\"/xl/worksheets/sheet2.xml\" ContentType=\"" + tipo + "worksheet+xml\"/>"
             "<Override PartName=\"/xl/styles.xml\" ContentType=\"" + tipo + "styles+xml\"/>"
             "<Override PartName=\"/xl/sharedStrings.xml\" ContentType=\"" + tipo + "sharedStrings+xml\"/>"
             "<Override PartName=\"/xl/calcChain.xml\" ContentType=\"" + tipo + "calcChain+xml\"/></Types>")},
        {"_rels/.rels",
         xml("<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
             "<Relationship Id=\"rId1\" Type=\"" + rel + "/officeDocument\" Target=\"xl/workbook.xml\"/>"
             "</Relationships>")},
        {"xl/workbook.xml",
         xml("<workbook xmlns=\"" + main + "\" xmlns:r=\"" + rel + "\"><sheets>"
             "<sheet name=\"Anexo I - BO\" sheetId=\"1\" r:id=\"rId1\"/>"
             "<sheet name=\"Anexo III - RCL\" sheetId=\"2\" r:id=\"rId2\"/></sheets>"
             "<definedNames><definedName name=\"Total\">'Anexo I - BO'!$B$5</definedName></definedNames>"
             "<calcPr calcId=\"191029\"/></workbook>")},
        {"xl/_rels/workbook.xml.rels",
         xml("<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
             "<Relationship Id=\"rId1\" Type=\"" + rel + "/worksheet\" Target=\"worksheets/sheet1.xml\"/>"
             "<Relationship Id=\"rId2\" Type=\"" + rel + "/worksheet\" Target=\"/xl/worksheets/sheet2.xml\"/>"
             "<Relationship Id=\"rId3\" Type=\"" + rel + "/styles\" Target=\"styles.xml\"/>"
             "<Relationship Id=\"rId4\" Type=\"" + rel + "/sharedStrings\" Target=\"sharedStrings.xml\"/>"
             "<Relationship Id=\"rId5\" Type=\"" + rel + "/calcChain\" Target=\"calcChain.xml\"/>"
             "</Relationships>")},
        {"xl/styles.xml",
         xml("<styleSheet xmlns=\"" + main + "\"><numFmts count=\"1\"><numFmt numFmtId=\"164\" formatCode=\"#,##0.00\"/></numFmts>"
             "<fonts count=\"1\"><font><sz val=\"11\"/></font></fonts>"
             "<fills count=\"2\"><fill><patternFill patternType=\"none\"/></fill><fill><patternFill patternType=\"gray125\"/></fill></fills>"
             "<borders count=\"1\"><border><left/><right/><top/><bottom/><diagonal/></border></borders>"
             "<cellStyleXfs count=\"1\"><xf numFmtId=\"0\" fontId=\"0\" fillId=\"0\" borderId=\"0\"/></cellStyleXfs>"
             "<cellXfs count=\"3\"><xf numFmtId=\"0\" fontId=\"0\" fillId=\"0\" borderId=\"0\" xfId=\"0\"/>"
             "<xf numFmtId=\"0\" fontId=\"0\" fillId=\"1\" borderId=\"0\" xfId=\"0\" applyFill=\"1\"/>"
             "<xf numFmtId=\"164\" fontId=\"0\" fillId=\"0\" borderId=\"0\" xfId=\"0\" applyNumberFormat=\"1\"/></cellXfs>"
             "</styleSheet>")},
        {"xl/sharedStrings.xml",
         xml("<sst xmlns=\"" + main + "\" count=\"3\" uniqueCount=\"2\"><si><t>RECEITAS</t></si>"
             "<si><r><t xml:space=\"preserve\">Total </t></r><r><rPr><b/></rPr><t>geral</t></r></si></sst>")},
        {"xl/worksheets/sheet1.xml",
         xml("<worksheet xmlns=\"" + main + "\" xmlns:r=\"" + rel + "\"><dimension ref=\"A1:D5\"/>"
             "<sheetViews><sheetView workbookViewId=\"0\"/></sheetViews><sheetFormatPr defaultRowHeight=\"15\"/>"
             "<cols><col min=\"3\" max=\"3\" width=\"14\" style=\"2\" customWidth=\"1\"/></cols><sheetData>"
             "<row r=\"1\" spans=\"1:4\"><c r=\"A1\" s=\"1\" t=\"s\"><v>0</v></c>"
             "<c r=\"D1\" t=\"inlineStr\"><is><t xml:space=\"preserve\"> </t></is></c></row>"
             "<row r=\"3\" spans=\"1:4\"><c r=\"A3\" t=\"s\"><v>0</v></c><c r=\"B3\" s=\"2\"><v>7</v></c>"
             "<c r=\"D3\" s=\"2\"><v>3</v></c></row>"
             "<row r=\"5\" spans=\"1:4\"><c r=\"A5\" t=\"s\"><v>1</v></c>"
             "<c r=\"B5\" s=\"2\"><f>SUM(B3:D3)</f><v>10</v></c></row>"
             "</sheetData><pageMargins left=\"0.7\" right=\"0.7\" top=\"0.75\" bottom=\"0.75\" header=\"0.3\" "
             "footer=\"0.3\"/></worksheet>")},
        {"xl/worksheets/sheet2.xml",
         xml("<worksheet xmlns=\"" + main + "\"><sheetData>"
             "<row r=\"2\"><c r=\"B2\"><v>1.5E-3</v></c><c r=\"C2\" t=\"b\"><v>1</v></c></row>"
             "<row r=\"3\"><c r=\"B3\"><f t=\"shared\" ref=\"B3:B4\" si=\"0\">A3*2</f><v>0</v></c></row>"
             "<row r=\"4\"><c r=\"B4\"><f t=\"shared\" si=\"0\"/><v>0</v></c></row>"
             "<row r=\"6\"><c r=\"B6\"><f t=\"array\" ref=\"B6:C6\">A1:B1*2</f><v>0</v></c><c r=\"C6\"><v>0</v></c></row>"
             "</sheetData></worksheet>")},
        {"xl/calcChain.xml", xml("<calcChain xmlns=\"" + main + "\"><c r=\"B5\" i=\"1\"/></calcChain>")},
    };
}

// The fatal assertions need a void function and leave just this function: after a failure here the
// calling test carries on unless it checks for it.
void gravaZip(const QString &caminho, const PartesZip &partes)
{
    int erro = 0;
    // Truncating lets a test write a second workbook over the one the fixture already put at the
    // same path.
    zip_t *z = zip_open(caminho.toUtf8().constData(), ZIP_CREATE | ZIP_TRUNCATE, &erro);
    ASSERT_NE(z, nullptr);
    for (const auto &[nome, dados] : partes) {
        // libzip keeps a pointer to these bytes and does not copy them; the final 0 says it must
        // not free them either. They are read during zip_close, so the list has to stay unchanged
        // until then.
        zip_source_t *s = zip_source_buffer(z, dados.constData(), zip_uint64_t(dados.size()), 0);
        // Without the overwrite flag, a name that occurs twice in the list makes this call fail.
        ASSERT_GE(zip_file_add(z, nome.toUtf8().constData(), s, ZIP_FL_ENC_UTF_8), 0);
    }
    // The archive is written to disk at this point, so errors such as an unwritable folder show up
    // here rather than in the loop.
    ASSERT_EQ(zip_close(z), 0);
}

PartesZip leZip(const QString &caminho)
{
    PartesZip partes;
    int erro = 0;
    zip_t *z = zip_open(caminho.toUtf8().constData(), ZIP_RDONLY, &erro);
    // A function that returns a value cannot use the fatal assertions, so the failure is recorded
    // and an empty list goes back.
    if (!z) {
        ADD_FAILURE() << "zip ilegível: " << caminho.toStdString();
        return partes;
    }
    for (zip_int64_t i = 0; i < zip_get_num_entries(z, 0); ++i) {
        zip_stat_t st;
        zip_stat_index(z, zip_uint64_t(i), 0, &st);
        // The size is that of the uncompressed data, and a shorter read counts as a failure below.
        QByteArray dados(qsizetype(st.size), '\0');
        zip_file_t *f = zip_fopen_index(z, zip_uint64_t(i), 0);
        EXPECT_EQ(zip_fread(f, dados.data(), st.size), zip_int64_t(st.size));
        zip_fclose(f);
        partes.emplace_back(QString::fromUtf8(st.name), dados);
    }
    // Closes the archive without writing anything back.
    zip_discard(z);
    return partes;
}

QByteArray parte(const PartesZip &partes, const QString &nome)
{
    for (const auto &[n, dados] : partes)
        if (n == nome) return dados;
    // The empty result alone could be mistaken for an empty part, so a missing name also fails the
    // test.
    ADD_FAILURE() << "parte ausente: " << nome.toStdString();
    return {};
}

// Replaces the bytes in place and keeps the position in the list; a name that is not there changes
// nothing.
void trocaParte(PartesZip &partes, const QString &nome, const QByteArray &dados)
{
    for (auto &[n, d] : partes)
        if (n == nome) d = dados;
}

QByteArray leArquivo(const QString &caminho)
{
    QFile f(caminho);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << caminho.toStdString();
    return f.readAll();
}

void gravaArquivo(const QString &caminho, const QByteArray &dados)
{
    // Opening for writing empties an existing file, and the destructor flushes and closes it, so
    // the file can be reopened as soon as this returns.
    QFile f(caminho);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(dados);
}

}  // namespace q582::teste
