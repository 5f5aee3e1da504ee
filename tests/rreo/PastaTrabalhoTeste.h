/*
 * Writes a minimal spreadsheet package to disk, so that a test can run the workbook step on a real
 * file and read the cells back. The XML parts are held in memory as named entries, joined into one
 * archive by MontaZip, and written in a single call to the path given. Nothing is returned: a file
 * that cannot be opened is reported as a test failure.
 */
#pragma once
// A small state MA workbook for the tests of the annex windows' workbook step.
#include "platform/planilha/ArquivoZip.h"

#include <QByteArray>
#include <QFile>
#include <QString>

#include <gtest/gtest.h>

#include <vector>

namespace q582::teste {

// A two-sheet .xlsx: "Outra" (A1 = 7, to be left alone) and the sheet `aba`, empty.
inline void GravaPastaTrabalho(const QString &caminho, const QString &aba)
{
    // Pairs a part's path inside the archive with its XML bytes.
    const auto parte = [](const char *nome, const QByteArray &xml) {
        return EntradaZip{QString::fromUtf8(nome), xml, 0};
    };
    // The parts refer to each other by name, so a renamed part or id must change everywhere. For
    // the sheet `aba`, workbook.xml gives r:id rId2, workbook.xml.rels maps rId2 to
    // worksheets/sheet2.xml, relative to xl/, and [Content_Types].xml declares
    // /xl/worksheets/sheet2.xml. The name goes into the attribute as it is, in the UTF-8 the part
    // declares, so it must hold no quote, ampersand or less-than sign. sheet2.xml has an empty
    // sheetData, so no row or cell exists there beforehand.
    const std::vector<EntradaZip> partes{
        parte("[Content_Types].xml",
              "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>"
              "<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\">"
              "<Default Extension=\"rels\" ContentType=\"application/vnd.openxmlformats-package.relationships+xml\"/>"
              "<Default Extension=\"xml\" ContentType=\"application/xml\"/>"
              "<Override PartName=\"/xl/workbook.xml\" "
              "ContentType=\"application/vnd.openxmlformats-officedocument.spreadsheetml.sheet.main+xml\"/>"
              "<Override PartName=\"/xl/worksheets/sheet1.xml\" "
              "ContentType=\"application/vnd.openxmlformats-officedocument.spreadsheetml.worksheet+xml\"/>"
              "<Override PartName=\"/xl/worksheets/sheet2.xml\" "
              "ContentType=\"application/vnd.openxmlformats-officedocument.spreadsheetml.worksheet+xml\"/>"
              "</Types>"),
        parte("_rels/.rels",
              "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>"
              "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
              "<Relationship Id=\"rId1\" "
              "Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument\" "
              "Target=\"xl/workbook.xml\"/></Relationships>"),
        parte("xl/workbook.xml",
              "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>"
              "<workbook xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\" "
              "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\">"
              "<sheets><sheet name=\"Outra\" sheetId=\"1\" r:id=\"rId1\"/>"
              "<sheet name=\"" + aba.toUtf8() + "\" sheetId=\"2\" r:id=\"rId2\"/></sheets></workbook>"),
        parte("xl/_rels/workbook.xml.rels",
              "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>"
              "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
              "<Relationship Id=\"rId1\" "
              "Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet\" "
              "Target=\"worksheets/sheet1.xml\"/>"
              "<Relationship Id=\"rId2\" "
              "Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet\" "
              "Target=\"worksheets/sheet2.xml\"/></Relationships>"),
        parte("xl/worksheets/sheet1.xml",
              "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>"
              "<worksheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\">"
              "<sheetData><row r=\"1\"><c r=\"A1\"><v>7</v></c></row></sheetData></worksheet>"),
        parte("xl/worksheets/sheet2.xml",
              "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>"
              "<worksheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\">"
              "<sheetData/></worksheet>"),
    };
    // WriteOnly truncates, so a file already at this path is replaced.
    QFile f(caminho);
    // A failure here returns from this function only; the calling test goes on unless it checks
    // for fatal failures. ASSERT_TRUE also requires the function to return void.
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // The destructor of f flushes and closes the file, so the workbook can be opened once the
    // function returns.
    f.write(MontaZip(partes));
}

}  // namespace q582::teste
