/*
 * Measures texts and breaks them into lines, in millimetres, on a one-pixel image that serves as a
 * device with a fixed resolution. font() turns a report font into a Qt font and is also what the
 * renderer draws with, so measuring and drawing use the same settings. width(), lineHeight() and
 * wrap() go through entry(), which keeps the metrics of each font already seen.
 */
#include "platform/report/TextMetrics.h"

#include <QImage>

namespace q582::report {
namespace {

constexpr double Dpi = 1200;
constexpr double MmPerPixel = 25.4 / Dpi;

const QImage &virtualDevice()
{
    static const QImage device = [] {
        QImage img(1, 1, QImage::Format_RGB32);
        // QImage takes whole dots per metre: 1200 / 0.0254 is 47244.09, and adding 0.5 before the
        // cut rounds it to 47244.
        img.setDotsPerMeterX(int(Dpi / 0.0254 + 0.5));
        img.setDotsPerMeterY(int(Dpi / 0.0254 + 0.5));
        return img;
    }();
    return device;
}

}  // namespace

QFont TextMetrics::font(const FontSpec &fontSpec)
{
    static const QHash<QString, QString> freeFamilies{
        {QStringLiteral("arial"), QStringLiteral("Liberation Sans")},
        {QStringLiteral("helvetica"), QStringLiteral("Liberation Sans")},
        {QStringLiteral("ms sans serif"), QStringLiteral("Liberation Sans")},
        {QStringLiteral("tahoma"), QStringLiteral("Liberation Sans")},
        {QStringLiteral("verdana"), QStringLiteral("DejaVu Sans")},
        {QStringLiteral("times new roman"), QStringLiteral("Liberation Serif")},
        {QStringLiteral("courier new"), QStringLiteral("Liberation Mono")},
    };
    // The keys are lower case, so the lookup ignores case; a family that is not in the table is
    // used under its own name.
    QFont f(freeFamilies.value(fontSpec.family.toLower(), fontSpec.family));
    f.setPointSizeF(fontSpec.pointSize);
    f.setBold(fontSpec.bold);
    f.setItalic(fontSpec.italic);
    f.setUnderline(fontSpec.underline);
    // Hinting would fit the glyphs to the pixel grid of each size, and widths would no longer grow
    // in proportion to the zoom.
    f.setHintingPreference(QFont::PreferNoHinting);
    f.setKerning(false);   // glyph advances add up the same on every device
    return f;
}

// Finds or makes the metrics of a font, trying the last one used first. The reference holds only
// until a new font is added, as the vector may then move its entries; wrap() keeps one because it
// asks for no other font meanwhile.
const TextMetrics::Entry &TextMetrics::entry(const FontSpec &fontSpec)
{
    if (m_last < m_cache.size() && m_cache[m_last].font == fontSpec) return m_cache[m_last];
    // When nothing matches, m_last ends at the cache's size, which is the index the entry added
    // below receives.
    for (m_last = 0; m_last < m_cache.size(); ++m_last)
        if (m_cache[m_last].font == fontSpec) return m_cache[m_last];
    const QFontMetricsF fm(font(fontSpec), &virtualDevice());
    return m_cache.emplace_back(Entry{fontSpec, fm, fm.height() * MmPerPixel});
}

double TextMetrics::width(const FontSpec &fontSpec, const QString &text)
{
    return entry(fontSpec).metrics.horizontalAdvance(text) * MmPerPixel;
}

double TextMetrics::lineHeight(const FontSpec &fontSpec) { return entry(fontSpec).lineHeight; }

QStringList TextMetrics::wrap(const FontSpec &fontSpec, const QString &text, double widthMm)
{
    const QFontMetricsF &fm = entry(fontSpec).metrics;
    // The small margin absorbs rounding, so a text exactly as wide as its box is not broken.
    const double limit = widthMm / MmPerPixel + 1e-6;
    QStringList lines;
    for (const QString &paragraph : text.split(u'\n')) {
        // An indented caption keeps its leading blanks on its first line.
        qsizetype indent = 0;
        while (indent < paragraph.size() && paragraph.at(indent) == u' ') ++indent;
        QString line = paragraph.left(indent);
        bool noWord = true;   // the line holds no word yet
        // Runs of blanks between words shrink to one. With room for seven equal characters, "AAA
        // BBB CCC" gives "AAA BBB" and "CCC".
        for (const QString &word : paragraph.split(u' ', Qt::SkipEmptyParts)) {
            const QString candidate = noWord ? line + word : line + u' ' + word;
            if (fm.horizontalAdvance(candidate) <= limit) {
                line = candidate;
                noWord = false;
                continue;
            }
            // A line that holds only the indent is not added on its own.
            if (!noWord) lines.append(line);
            line = word;
            noWord = false;
            // A word wider than the line is cut where it no longer fits.
            while (line.size() > 1 && fm.horizontalAdvance(line) > limit) {
                // Tries one character less each time but keeps at least one, so every turn
                // shortens the rest and the loop ends.
                qsizetype n = line.size() - 1;
                while (n > 1 && fm.horizontalAdvance(line.left(n)) > limit) --n;
                lines.append(line.left(n));
                line = line.mid(n);
            }
        }
        // An empty paragraph still adds an empty line, so the result has at least one line for any
        // text.
        lines.append(line);
    }
    return lines;
}

}  // namespace q582::report
