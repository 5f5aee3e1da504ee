/*
 * Renders laid-out pages as text: each page yields a heading, then its items in stored order, with
 * measures rounded by one helper and drawings reduced to a bracketed tag.
 */
#include "platform/report/PageModel.h"

namespace q582::report {
namespace {

// Fixed to one decimal whatever the locale, so 12.34 gives "12.3".
QString mm(double v) { return QString::number(v, 'f', 1); }

QString kindText(PageItem::Kind kind)
{
    switch (kind) {
    case PageItem::Kind::Line: return QStringLiteral("[line]");
    case PageItem::Kind::Rect: return QStringLiteral("[rect]");
    case PageItem::Kind::RoundRect: return QStringLiteral("[roundrect]");
    case PageItem::Kind::Ellipse: return QStringLiteral("[ellipse]");
    case PageItem::Kind::Image: return QStringLiteral("[image]");
    case PageItem::Kind::Text: break;
    }
    return {};
}

}  // namespace

QString Document::dump() const
{
    QString out;
    const int total = int(pages.size());
    for (int i = 0; i < total; ++i) {
        const Page &p = pages[std::size_t(i)];
        out += QStringLiteral("page %1/%2 (section %3: %4/%5) %6x%7\n")
                   .arg(i + 1).arg(total).arg(p.section).arg(p.sectionPage).arg(p.sectionPages)
                   .arg(mm(p.size.width()), mm(p.size.height()));
        for (const PageItem &it : p.items) {
            // Replacing line breaks in a copy keeps each item on one output line: "a\nb" becomes
            // "a|b".
            const QString what = it.kind == PageItem::Kind::Text
                                     ? u'"' + QString(it.text).replace(u'\n', u'|') + u'"'
                                     : kindText(it.kind);
            // One arg() call fills all seven places at once; chained calls would substitute into a
            // "%1" found inside the item's own text.
            out += QStringLiteral("  %1 %2 %3,%4 %5x%6 %7\n")
                       .arg(it.band, it.component, mm(it.rect.x()), mm(it.rect.y()),
                            mm(it.rect.width()), mm(it.rect.height()), what);
        }
    }
    return out;
}

}  // namespace q582::report
