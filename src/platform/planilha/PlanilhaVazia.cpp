/*
 * Builds the bytes of a minimal workbook in memory: six XML parts under a common declaration,
 * packed by MontaZip, with one sheet that has no rows. The parts point at each other by path and
 * by relationship id, so a part that moves has to change its own entry, its content type and the
 * relationship that targets it together. The sheet name is the caller's one input; it is cleaned
 * first and escaped afterwards, then placed in the workbook part.
 */
#include "platform/planilha/PlanilhaVazia.h"

#include "platform/planilha/ArquivoZip.h"

#include <QRegularExpression>

#include <ctime>

namespace q582 {
namespace {

const QByteArray kDeclaracao = "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\r\n";
const QByteArray kPrincipal = "http://schemas.openxmlformats.org/spreadsheetml/2006/main";
const QByteArray kRelacoes = "http://schemas.openxmlformats.org/officeDocument/2006/relationships";
const QByteArray kTipo = "application/vnd.openxmlformats-officedocument.spreadsheetml.";

QString nomeDeAba(const QString &aba)
{
    QString nome = aba;
    // One character is replaced by one "_", so the length stays the same: "Receita 01/02" becomes
    // "Receita 01_02".
    nome.replace(QRegularExpression(QStringLiteral("[\\[\\]:*?/\\\\]")), QStringLiteral("_"));
    // Cutting before trimming also drops a space that the cut leaves at the end.
    nome = nome.left(31).trimmed();
    // A name of blanks alone ends up here; one of forbidden characters alone does not, since "//"
    // has already become "__".
    return nome.isEmpty() ? QStringLiteral("Planilha1") : nome;
}

}  // namespace

QByteArray PastaTrabalhoVazia(const QString &aba)
{
    // Escaping comes last so that the limit of 31 counts the name's characters and not its
    // entities: "A&B" counts as 3, though it is written "A&amp;B". Quotes are escaped too, as the
    // name goes inside an attribute.
    const QByteArray nome = nomeDeAba(aba).toHtmlEscaped().toUtf8();
    const std::time_t agora = std::time(nullptr);
    const auto parte = [agora](const char *caminho, const QByteArray &corpo) {
        return EntradaZip{QString::fromLatin1(caminho), kDeclaracao + corpo, agora};
    };
    // The sheet's r:id is looked up in the workbook's own relationships, where rId1 is the
    // worksheet; the rId1 of the package relationships is a separate one. The single cell format
    // refers to entry 0 of the fonts, fills and borders, so none of those lists can be left empty.
    return MontaZip({
        parte("[Content_Types].xml",
              "<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\">"
              "<Default Extension=\"rels\" ContentType=\"application/vnd.openxmlformats-package.relationships+xml\"/>"
              "<Default Extension=\"xml\" ContentType=\"application/xml\"/>"
              "<Override PartName=\"/xl/workbook.xml\" ContentType=\"" + kTipo + "sheet.main+xml\"/>"
              "<Override PartName=\"/xl/worksheets/sheet1.xml\" ContentType=\"" + kTipo + "worksheet+xml\"/>"
              "<Override PartName=\"/xl/styles.xml\" ContentType=\"" + kTipo + "styles+xml\"/></Types>"),
        parte("_rels/.rels",
              "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
              "<Relationship Id=\"rId1\" Type=\"" + kRelacoes + "/officeDocument\" Target=\"xl/workbook.xml\"/>"
              "</Relationships>"),
        parte("xl/workbook.xml",
              "<workbook xmlns=\"" + kPrincipal + "\" xmlns:r=\"" + kRelacoes + "\"><sheets>"
              "<sheet name=\"" + nome + "\" sheetId=\"1\" r:id=\"rId1\"/></sheets></workbook>"),
        parte("xl/_rels/workbook.xml.rels",
              "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
              "<Relationship Id=\"rId1\" Type=\"" + kRelacoes + "/worksheet\" Target=\"worksheets/sheet1.xml\"/>"
              "<Relationship Id=\"rId2\" Type=\"" + kRelacoes + "/styles\" Target=\"styles.xml\"/>"
              "</Relationships>"),
        parte("xl/styles.xml",
              "<styleSheet xmlns=\"" + kPrincipal + "\">"
              "<fonts count=\"1\"><font><sz val=\"11\"/><name val=\"Calibri\"/></font></fonts>"
              "<fills count=\"2\"><fill><patternFill patternType=\"none\"/></fill>"
              "<fill><patternFill patternType=\"gray125\"/></fill></fills>"
              "<borders count=\"1\"><border><left/><right/><top/><bottom/><diagonal/></border></borders>"
              "<cellStyleXfs count=\"1\"><xf numFmtId=\"0\" fontId=\"0\" fillId=\"0\" borderId=\"0\"/></cellStyleXfs>"
              "<cellXfs count=\"1\"><xf numFmtId=\"0\" fontId=\"0\" fillId=\"0\" borderId=\"0\" xfId=\"0\"/></cellXfs>"
              "<cellStyles count=\"1\"><cellStyle name=\"Normal\" xfId=\"0\" builtinId=\"0\"/></cellStyles>"
              "</styleSheet>"),
        parte("xl/worksheets/sheet1.xml", "<worksheet xmlns=\"" + kPrincipal + "\"><sheetData/></worksheet>"),
    });
}

}  // namespace q582
