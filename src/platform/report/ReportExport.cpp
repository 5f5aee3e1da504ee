/*
 * Turns a laid-out document into a file in one of four formats. writeDocument picks the path: PDF
 * goes to writePdf, while the other formats are first built whole in memory and then handed to
 * saveWholeFile, so a failure while building never reaches the target file. HTML and XHTML share
 * one builder that places page items absolutely in millimetres. The workbook path keeps just the
 * texts, infers columns and rows from their positions, and turns printed figures back into
 * numbers. Failures to build the workbook or to store the bytes are thrown as ErroAplicacao with a
 * message for the user.
 */
#include "platform/report/ReportExport.h"

#include "platform/Currency.h"
#include "platform/ErroAplicacao.h"
#include "platform/GravacaoAtomica.h"
#include "platform/planilha/Planilha.h"
#include "platform/planilha/PlanilhaVazia.h"
#include "platform/report/ReportRenderer.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <algorithm>
#include <map>

namespace q582::report {
namespace {

QString nativo(const QString &caminho) { return QDir::toNativeSeparators(caminho); }

// ---- HTML and XHTML -----------------------------------------------------------------

QString mm(double v) { return QString::number(v, 'f', 2) + QStringLiteral("mm"); }

// Characters XML cannot carry are left out; markup characters are escaped.
QString escaped(const QString &text)
{
    // Works one UTF-16 unit at a time, so both halves of a surrogate pair pass. Tab and line feed
    // are the control characters kept below 0x20; a carriage return is dropped.
    QString clean;
    clean.reserve(text.size());
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if (u >= 0x20 ? (u != 0xFFFE && u != 0xFFFF) : (u == u'\t' || u == u'\n')) clean.append(c);
    }
    return clean.toHtmlEscaped();
}

QString box(const PageItem &it)
{
    // The offsets count from the page's corner, because div.pagina is positioned relative and
    // these elements are absolute.
    return QStringLiteral("left:%1;top:%2;width:%3;height:%4")
        .arg(mm(it.rect.x()), mm(it.rect.y()), mm(it.rect.width()), mm(it.rect.height()));
}

QString textDiv(const PageItem &it)
{
    // The family lands inside single quotes within a double-quoted style attribute, so characters
    // that could end either one, or the declaration, are removed: "A'B;C" becomes "ABC".
    QString family = it.font.family;
    family.remove(QRegularExpression(QStringLiteral("[\"';<>&\\\\]")));
    QString style = box(it) + QStringLiteral(";font-family:'%1';font-size:%2pt;line-height:%3;color:%4")
                                  .arg(family, QString::number(it.font.pointSize), mm(it.lineHeight), it.color.name());
    if (it.font.bold) style += QStringLiteral(";font-weight:bold");
    if (it.font.italic) style += QStringLiteral(";font-style:italic");
    if (it.font.underline) style += QStringLiteral(";text-decoration:underline");
    // Left is the browser's default and adds no style.
    if (it.align != Align::Left)
        style += it.align == Align::Right ? QStringLiteral(";text-align:right") : QStringLiteral(";text-align:center");
    // Split before escaping, since the <br/> joined in afterwards must stay markup. With "a\r\nb"
    // the leftover "\r" is dropped by escaped().
    QStringList lines;
    for (const QString &line : it.text.split(u'\n')) lines.append(escaped(line));
    // Passing both values to one arg() call replaces them in a single pass, so a literal "%1" in
    // the report's text is not taken for a placeholder.
    return QStringLiteral("<div class=\"t\" style=\"%1\">%2</div>\n").arg(style, lines.join(QStringLiteral("<br/>")));
}

QString shapeDiv(const PageItem &it)
{
    // A pen of zero width would print as "0.00mm" and vanish; the floor gives "0.10mm solid" and
    // the colour.
    const QString pen = mm(std::max(it.penWidth, 0.1)) + QStringLiteral(" solid ") + it.color.name();
    QString style = box(it);
    if (it.kind == PageItem::Kind::Line) {
        // A line is an empty box with one visible border: the left one when the width is exactly
        // zero (vertical), the top one otherwise.
        style += (it.rect.width() == 0 ? QStringLiteral(";border-left:") : QStringLiteral(";border-top:")) + pen;
    } else {
        style += QStringLiteral(";border:") + pen;
        if (it.fill.isValid()) style += QStringLiteral(";background:") + it.fill.name();
        if (it.kind == PageItem::Kind::Ellipse) style += QStringLiteral(";border-radius:50%");
        if (it.kind == PageItem::Kind::RoundRect) style += QStringLiteral(";border-radius:1.5mm");
    }
    return QStringLiteral("<div class=\"s\" style=\"%1\"></div>\n").arg(style);
}

QString imageTag(const PageItem &it)
{
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    // An image that cannot be encoded yields an empty string, so the page goes on without it.
    if (!it.image.save(&buffer, "PNG")) return {};
    return QStringLiteral("<img class=\"s\" alt=\"\" style=\"%1\" src=\"data:image/png;base64,%2\"/>\n")
        .arg(box(it), QString::fromLatin1(png.toBase64()));
}

// ---- spreadsheet ----------------------------------------------------------------------

// Texts closer than this share a column (a heading and the figures under it) or a row.
constexpr double ColumnTolerance = 2.0;
constexpr double RowTolerance = 1.0;

// Groups sorted positions: each group starts at a position and takes those within
// `tolerance` of that start. Returns the start of every group.
std::vector<double> groupStarts(std::vector<double> positions, double tolerance)
{
    // Distance is measured from the group's start, not from the previous position, so a chain of
    // near neighbours cannot stretch a group. With tolerance 2, the positions 10, 11.5 and 13 give
    // the starts 10 and 13.
    std::sort(positions.begin(), positions.end());
    std::vector<double> starts;
    for (const double p : positions)
        if (starts.empty() || p - starts.back() > tolerance) starts.push_back(p);
    return starts;
}

// 1-based index of the group holding `position`.
int groupOf(const std::vector<double> &starts, double position)
{
    // Counts the starts at or before the position: with 10 and 13, 11.5 gives 1 and 13 gives 2.
    // The position must be among those the starts were built from; one before the first start
    // would give 0, which is no valid column or row.
    const auto it = std::upper_bound(starts.begin(), starts.end(), position);
    return int(it - starts.begin());
}

// A figure as the reports print it ("1.234.567,89", "-6.199,00", "30,15", "0") becomes
// a number the spreadsheet can add up; codes with leading zeros ("01", "0000.00.00"),
// dates and everything else stay text.
ValorCelula cellValue(const QString &text)
{
    // Dots must separate full groups of three digits, so "1.234" is read as 1234 while "1.23"
    // stays text. At most four decimals are accepted.
    static const QRegularExpression figure(QStringLiteral("^-?(0|[1-9]\\d{0,2}(\\.\\d{3})+|[1-9]\\d*)(,\\d{1,4})?$"));
    if (figure.match(text).hasMatch()) {
        try {
            // The dots go first, or the decimal mark made from the comma would be removed with
            // them: "1.234.567,89" becomes "1234567.89".
            if (const auto n = Currency::parse(QString(text).remove(u'.').replace(u',', u'.')))
                return ValorCelula::numero(*n);
        } catch (const EstouroMonetario &) {
            // Digits beyond any amount (a long code): kept as the text it is.
        }
    }
    return ValorCelula::texto(text);
}

// The texts of every page placed in cells: one column per place across the pages, one
// row per line of a page, an empty row between pages. Lines, shapes and images stay out.
std::map<EnderecoCelula, QString> workbookCells(const Document &document)
{
    // Columns come from all pages together, so a field printed at the same place on each page
    // keeps its column throughout the sheet.
    std::vector<double> lefts;
    for (const Page &p : document.pages)
        for (const PageItem &it : p.items)
            if (it.kind == PageItem::Kind::Text) lefts.push_back(it.rect.left());
    const std::vector<double> columns = groupStarts(lefts, ColumnTolerance);

    std::map<EnderecoCelula, QString> cells;
    int firstRow = 1;
    for (const Page &p : document.pages) {
        // Rows are grouped page by page, since heights start over on each one.
        std::vector<double> tops;
        for (const PageItem &it : p.items)
            if (it.kind == PageItem::Kind::Text) tops.push_back(it.rect.top());
        const std::vector<double> rows = groupStarts(tops, RowTolerance);
        std::vector<const PageItem *> texts;
        for (const PageItem &it : p.items)
            if (it.kind == PageItem::Kind::Text) texts.push_back(&it);
        // Left to right, so texts that fall in one cell are joined in reading order; the stable
        // sort keeps document order for equal positions.
        std::stable_sort(texts.begin(), texts.end(),
                         [](const PageItem *a, const PageItem *b) { return a->rect.left() < b->rect.left(); });
        for (const PageItem *it : texts) {
            // Both groupOf results count from 1, hence the -1 for the row: the first line of a
            // page lands on firstRow itself.
            const EnderecoCelula at{firstRow + groupOf(rows, it->rect.top()) - 1, groupOf(columns, it->rect.left())};
            QString &cell = cells[at];
            // Texts sharing a cell are joined with a space. "Total" and "10,00" become "Total
            // 10,00", which cellValue then keeps as text.
            cell = cell.isEmpty() ? it->text : cell + u' ' + it->text;
        }
        // A first page with three rows fills 1 to 3, leaves 4 empty and starts the next page at 5.
        // A page without texts still advances by one row.
        firstRow += int(rows.size()) + 1;
    }
    return cells;
}

QByteArray workbookBytes(const Document &document, const QString &fileName)
{
    // The workbook layer works on files: the sheet is filled in a scratch copy, whose
    // bytes then replace the target whole.
    // The scratch copy's own failures name the target: the user knows no other file.
    const ErroAplicacao failed(QStringLiteral("Não foi possível gerar a planilha \"%1\" na pasta temporária do "
                                              "computador. Verifique o espaço livre em disco.")
                                   .arg(nativo(fileName)));
    // Deletes the folder when the function returns, so the bytes must be read before then. It is
    // declared ahead of `done`, which is therefore closed first.
    QTemporaryDir scratch;
    const QString work = scratch.filePath(QStringLiteral("relatorio.xlsx"));
    if (!scratch.isValid() || !GravaArquivoAtomico(work, PastaTrabalhoVazia(QStringLiteral("Relatório"))).isEmpty())
        throw failed;
    try {
        Planilha sheet(work);
        sheet.selecionaAba(sheet.abas().constFirst());
        for (const auto &[at, text] : workbookCells(document)) sheet.escreve(at, cellValue(text));
        sheet.grava();
    } catch (const ErroAplicacao &) {
        // Replaces the workbook layer's message, which would concern the scratch file. Other
        // exception types pass through unchanged.
        throw failed;
    }
    QFile done(work);
    if (!done.open(QIODevice::ReadOnly)) throw failed;
    return done.readAll();
}

}  // namespace

std::optional<ExportFormat> exportFormat(const QString &deviceType)
{
    // Case and outer spaces don't matter: " pdf " gives Pdf. An unknown type gives nullopt,
    // leaving the choice to the caller.
    const QString type = deviceType.trimmed().toUpper();
    if (type == u"PDF") return ExportFormat::Pdf;
    if (type == u"HTML") return ExportFormat::Html;
    if (type == u"XHTML") return ExportFormat::Xhtml;
    // All these names lead to the same .xlsx workbook, "XLS" and "LOTUS" included.
    if (type == u"XLSX" || type == u"XLS" || type == u"EXCEL" || type == u"LOTUS") return ExportFormat::Workbook;
    return std::nullopt;
}

QString exportExtension(ExportFormat format)
{
    switch (format) {
    case ExportFormat::Html: return QStringLiteral(".html");
    case ExportFormat::Xhtml: return QStringLiteral(".xhtml");
    case ExportFormat::Workbook: return QStringLiteral(".xlsx");
    case ExportFormat::Pdf: break;
    }
    return QStringLiteral(".pdf");
}

QByteArray htmlDocument(const Document &document, bool xhtml)
{
    // Escaped because it is placed inside the title element.
    const QString title = escaped(document.title.isEmpty() ? QStringLiteral("Relatório") : document.title);
    QString out;
    // Just the prologue differs between the two forms; the rest is written with closed tags such
    // as "<br/>", which both accept. The XML declaration must be the very first thing in the
    // output.
    if (xhtml) {
        out += QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                              "<!DOCTYPE html PUBLIC \"-//W3C//DTD XHTML 1.0 Strict//EN\" "
                              "\"http://www.w3.org/TR/xhtml1/DTD/xhtml1-strict.dtd\">\n"
                              "<html xmlns=\"http://www.w3.org/1999/xhtml\" xml:lang=\"pt-BR\" lang=\"pt-BR\">\n<head>\n"
                              "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=UTF-8\"/>\n");
    } else {
        out += QStringLiteral("<!DOCTYPE html>\n<html lang=\"pt-BR\">\n<head>\n<meta charset=\"utf-8\"/>\n");
    }
    // With border-box, borders are drawn inside the item's rectangle and don't enlarge it. Text
    // may run past its own box, but the page cuts off whatever leaves the sheet.
    out += QStringLiteral("<title>%1</title>\n<style type=\"text/css\">\n"
                          "body { background: #808080; margin: 0; padding: 4mm 0; }\n"
                          "div.pagina { position: relative; background: #ffffff; margin: 0 auto 4mm auto; "
                          "overflow: hidden; }\n"
                          "div.t { position: absolute; white-space: pre; overflow: visible; }\n"
                          ".s { position: absolute; box-sizing: border-box; }\n"
                          "</style>\n</head>\n<body>\n")
               .arg(title);
    for (const Page &p : document.pages) {
        out += QStringLiteral("<div class=\"pagina\" style=\"width:%1;height:%2\">\n")
                   .arg(mm(p.size.width()), mm(p.size.height()));
        // Items keep the document's order, which is also the painting order: where two overlap,
        // the later one covers the earlier.
        for (const PageItem &it : p.items) {
            switch (it.kind) {
            case PageItem::Kind::Text: out += textDiv(it); break;
            case PageItem::Kind::Image: out += imageTag(it); break;
            default: out += shapeDiv(it); break;
            }
        }
        out += QStringLiteral("</div>\n");
    }
    out += QStringLiteral("</body>\n</html>\n");
    // Must stay UTF-8 to match the charset declared in both heads.
    return out.toUtf8();
}

void saveWholeFile(const QString &fileName, const QByteArray &bytes)
{
    // An empty result means success; otherwise it is the reason, quoted in the message.
    const QString erro = GravaArquivoAtomico(fileName, bytes);
    if (!erro.isEmpty())
        throw ErroAplicacao(QStringLiteral("Não foi possível gravar o arquivo \"%1\": %2\n"
                                           "Verifique se ele não está aberto em outro programa e se a pasta "
                                           "permite gravação.")
                                .arg(nativo(fileName), erro));
}

void writeDocument(const Document &document, ExportFormat format, const QString &fileName)
{
    switch (format) {
    case ExportFormat::Pdf: writePdf(document, fileName); return;
    case ExportFormat::Html: saveWholeFile(fileName, htmlDocument(document, false)); return;
    case ExportFormat::Xhtml: saveWholeFile(fileName, htmlDocument(document, true)); return;
    case ExportFormat::Workbook: saveWholeFile(fileName, workbookBytes(document, fileName)); return;
    }
}

}  // namespace q582::report
