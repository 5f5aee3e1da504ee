/*
 * Draws laid-out pages, measured in millimetres, on any painter, and drives that drawing for PDF
 * files and printers. renderPage() does the drawing of one page; renderAll() feeds it the pages
 * one by one, giving the device each sheet's layout. writePdf() and printDocument() set the device
 * up, begin the painter and pass the scale that fits the device's resolution. The first page's
 * layout has to be set before the painter begins, because beginning opens the first sheet.
 */
#include "platform/report/ReportRenderer.h"

#include "platform/ErroAplicacao.h"
#include "platform/report/ReportExport.h"
#include "platform/report/TextMetrics.h"

#include <QFontMetricsF>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QBuffer>

namespace q582::report {
namespace {

// Resolution of the PDF's coordinates, used both for the writer and for the scale: 1200 / 25.4 is
// about 47.24 units to the millimetre. The two must agree, or the page would not fill its sheet.
constexpr int PdfDpi = 1200;

// The sheet of `page` with no margins: every item carries its own position.
QPageLayout layoutOf(const Page &page)
{
    // QPageLayout expects the portrait size and turns it itself for landscape. A 297 x 210 page is
    // handed over as 210 x 297 plus Landscape; passing 297 x 210 with Landscape would turn it back
    // to portrait.
    const bool landscape = page.size.width() > page.size.height();
    const QSizeF portrait = landscape ? page.size.transposed() : page.size;
    return QPageLayout(QPageSize(portrait, QPageSize::Millimeter), landscape ? QPageLayout::Landscape : QPageLayout::Portrait,
                       QMarginsF(0, 0, 0, 0));
}

// Renders all pages of `document` on a paged device, `pages` limiting which (1-based,
// inclusive; 0 for all).
void renderAll(QPainter &painter, QPagedPaintDevice &device, const Document &document, double pxPerMm,
               int fromPage = 0, int toPage = 0)
{
    bool first = true;
    for (int i = 0; i < int(document.pages.size()); ++i) {
        // From 2 to 4 prints pages 2, 3 and 4; from 2 with `toPage` 0 prints page 2 and all after
        // it. With `fromPage` 0 the upper limit is not looked at.
        if (fromPage > 0 && (i + 1 < fromPage || (toPage > 0 && i + 1 > toPage))) continue;
        const Page &page = document.pages[std::size_t(i)];
        // The layout goes before newPage(), which starts the new sheet with it.
        device.setPageLayout(layoutOf(page));
        // The painter's begin() has already opened a sheet, so the first page drawn needs no new
        // one. The flag is used instead of `i` because a range may start after page 1.
        if (!first) device.newPage();
        first = false;
        renderPage(painter, page, pxPerMm);
    }
}

}  // namespace

PdfSettings &pdfSettings()
{
    static PdfSettings settings;
    return settings;
}

void renderPage(QPainter &painter, const Page &page, double pxPerMm)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    // Point sizes are converted by the device's resolution; scale them so that the
    // text keeps its size in millimetres at any zoom.
    const double fontScale = pxPerMm * 25.4 / painter.device()->logicalDpiY();
    // Page millimetres to device pixels, measured from the painter's origin.
    const auto px = [&](const QRectF &r) {
        return QRectF(r.x() * pxPerMm, r.y() * pxPerMm, r.width() * pxPerMm, r.height() * pxPerMm);
    };
    std::optional<FontSpec> currentFont;
    std::optional<QFontMetricsF> metrics;
    for (const PageItem &it : page.items) {
        switch (it.kind) {
        case PageItem::Kind::Text: {
            // Font and metrics are rebuilt only when the font changes, since neighbouring texts
            // often share one. Shapes and pictures leave the painter's font alone, so the
            // remembered one stays true between them.
            if (!currentFont || !(*currentFont == it.font)) {
                QFont f = TextMetrics::font(it.font);
                // At 200 % on a 96-dpi screen the scale is 2 and a 10-point font is set as 20; in
                // a PDF, 1200 / 25.4 * 25.4 / 1200 gives 1.
                f.setPointSizeF(it.font.pointSize * fontScale);
                painter.setFont(f);
                metrics.emplace(f, painter.device());
                currentFont = it.font;
            }
            // The width is tested along with the colour because a shape drawn before leaves its
            // own pen, at least 0.5 wide, on the painter.
            if (painter.pen().color() != it.color || painter.pen().widthF() != 0) painter.setPen(QPen(it.color, 0));
            // Drawn at a baseline point: much faster than formatting into a rectangle.
            const auto drawLine = [&](int i, const QString &text) {
                const QRectF line = px(QRectF(it.rect.x(), it.rect.y() + i * it.lineHeight, it.rect.width(), it.lineHeight));
                double x = line.left();
                if (it.align != Align::Left) {
                    // In a box worth 400 pixels, a text of 300 moves 100 to the right, or 50 when
                    // centred. A text wider than its box gives a negative value and starts left of
                    // it.
                    const double free = line.width() - metrics->horizontalAdvance(text);
                    x += it.align == Align::Right ? free : free / 2;
                }
                painter.drawText(QPointF(x, line.top() + metrics->ascent()), text);
            };
            if (!it.text.contains(u'\n')) {
                drawLine(0, it.text);
                break;
            }
            const QStringList lines = it.text.split(u'\n');
            for (int i = 0; i < lines.size(); ++i) drawLine(i, lines[i]);
            break;
        }
        case PageItem::Kind::Line:
        case PageItem::Kind::Rect:
        case PageItem::Kind::RoundRect:
        case PageItem::Kind::Ellipse: {
            QPen pen(it.color);
            // A pen of 0.1 mm would be 0.38 pixels at 100 % on a 96-dpi screen; half a pixel is
            // the least used, so thin rules stay visible.
            pen.setWidthF(std::max(it.penWidth * pxPerMm, 0.5));
            painter.setPen(pen);
            // Set for each shape, filled or not, so that the fill of the one before does not carry
            // over.
            painter.setBrush(it.fill.isValid() ? QBrush(it.fill) : Qt::NoBrush);
            const QRectF r = px(it.rect);
            if (it.kind == PageItem::Kind::Line) painter.drawLine(r.topLeft(), r.bottomRight());
            else if (it.kind == PageItem::Kind::Rect) painter.drawRect(r);
            else if (it.kind == PageItem::Kind::RoundRect) painter.drawRoundedRect(r, 1.5 * pxPerMm, 1.5 * pxPerMm);
            else painter.drawEllipse(r);
            break;
        }
        case PageItem::Kind::Image:
            // The picture is stretched to its box, whatever its own proportions.
            painter.drawImage(px(it.rect), it.image);
            break;
        }
    }
    painter.restore();
}

void writePdf(const Document &document, const QString &fileName, const PdfSettings &settings)
{
    // Drawn in memory first, then saved whole, so a failure never leaves half a PDF.
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    {
        // The inner block ends the painter and the writer before the buffer's bytes are read
        // below.
        QPdfWriter writer(&buffer);
        writer.setResolution(PdfDpi);
        writer.setTitle(document.title.isEmpty() ? settings.title : document.title);
        writer.setCreator(settings.author);
        if (!document.pages.empty()) writer.setPageLayout(layoutOf(document.pages.front()));
        QPainter painter;
        if (!painter.begin(&writer))
            throw ErroAplicacao(QStringLiteral("Não foi possível gerar o PDF \"%1\".").arg(fileName));
        renderAll(painter, writer, document, PdfDpi / 25.4);
        painter.end();
    }
    // The target file is first touched here; an exception thrown above leaves it as it was.
    saveWholeFile(fileName, buffer.data());
}

void printDocument(const Document &document, QPrinter &printer)
{
    // Puts the origin at the corner of the paper instead of the printable area, because the items'
    // positions are measured from the sheet's corner.
    printer.setFullPage(true);
    if (!document.pages.empty()) printer.setPageLayout(layoutOf(document.pages.front()));
    QPainter painter;
    if (!painter.begin(&printer)) throw ErroAplicacao(QStringLiteral("Não foi possível iniciar a impressão."));
    renderAll(painter, printer, document, printer.resolution() / 25.4, printer.fromPage(), printer.toPage());
    painter.end();
}

}  // namespace q582::report
