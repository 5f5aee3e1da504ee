#pragma once
// A laid-out report: pages of positioned items in millimetres, ready for any device
// (preview, printer, PDF). dump() writes it as plain text, one line per item, so that
// a report's layout can be checked without looking at pixels.

#include "platform/report/ReportModel.h"

#include <QImage>
#include <QRectF>
#include <QSizeF>
#include <QString>

#include <optional>
#include <vector>

namespace q582::report {

struct PageItem {
    enum class Kind { Text, Line, Rect, RoundRect, Ellipse, Image };
    Kind kind = Kind::Text;
    QString band;        // name of the band that placed it
    QString component;   // name of its component
    QRectF rect;         // on the page, millimetres from the sheet's top-left corner
    // Text: its lines joined by "\n", each lineHeight tall from the top of rect.
    QString text;
    double lineHeight = 0;
    FontSpec font;
    Align align = Align::Left;
    QColor color = Qt::black;
    QColor fill;           // shapes; invalid when not filled
    double penWidth = 0;   // lines and shapes, millimetres
    QImage image;
    // Set while the text is a template waiting for the page numbers (%1 and %2).
    std::optional<SystemValue> pageNumbers;
};

struct Page {
    QSizeF size;            // millimetres
    int section = 0;        // pages of one section are numbered together
    int sectionPage = 0;    // 1-based number within the section
    int sectionPages = 0;   // pages of the section
    std::vector<PageItem> items;
};

struct Document {
    QString title;
    std::vector<Page> pages;

    // "page 2/5 (section 0: 2/3) 210.0x297.0" and then one line per item:
    //   "  <band> <component> <x>,<y> <w>x<h> "<text>"" (texts with "\n" as "|"),
    // or the item's kind in place of the text for lines, shapes and images.
    QString dump() const;
};

}  // namespace q582::report
