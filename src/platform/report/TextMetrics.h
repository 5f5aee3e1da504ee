#pragma once
// Text measurement for the layout, in millimetres, on a fixed 1200-dpi virtual device
// with hinting off: the same report breaks its lines and pages the same way on every
// machine and on every output device, whatever the screen's resolution.

#include "platform/report/ReportModel.h"

#include <QFont>
#include <QFontMetricsF>
#include <QStringList>

#include <vector>

namespace q582::report {

class TextMetrics {
public:
    // The Qt font for a report font. Report designers name the Windows families; they
    // are mapped to the metric-compatible free families ("Arial" -> "Liberation Sans").
    static QFont font(const FontSpec &fontSpec);

    double width(const FontSpec &fontSpec, const QString &text);
    double lineHeight(const FontSpec &fontSpec);
    // Breaks `text` into lines no wider than `widthMm` at blanks (a word longer than a
    // line is cut); "\n" always breaks.
    QStringList wrap(const FontSpec &fontSpec, const QString &text, double widthMm);

private:
    struct Entry {
        FontSpec font;
        QFontMetricsF metrics;
        double lineHeight;   // asked for every text: QFontMetricsF works it out each time
    };
    const Entry &entry(const FontSpec &fontSpec);
    std::vector<Entry> m_cache;   // a report uses few fonts
    std::size_t m_last = 0;       // and prints runs of texts in one font
};

}  // namespace q582::report
