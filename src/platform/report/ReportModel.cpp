/*
 * Fills the report tree and finds its parts again. Each builder appends through one common step
 * and returns a reference into the tree, so a caller can go on setting properties on the stored
 * element. Lookups by name walk the bands in print order, descend into regions and nested reports,
 * and hand back pointers to the live objects, so a change made through them alters the report
 * itself. Page measures are worked out from the setup's fields at every call, so nothing needs
 * refreshing after a field changes.
 */
#include "platform/report/ReportModel.h"

#include "platform/ErroAplicacao.h"
#include "platform/report/ReportPipeline.h"

#include <QPageSize>

#include <algorithm>

namespace q582::report {

// Any paper other than Letter or Legal is measured as A4. Landscape swaps the two sides: A4 goes
// from 210 x 297 to 297 x 210.
QSizeF PageSetup::sizeMm() const
{
    const QPageSize::PageSizeId id = paper == Paper::Letter ? QPageSize::Letter
                                    : paper == Paper::Legal ? QPageSize::Legal
                                                            : QPageSize::A4;
    const QSizeF s = QPageSize::size(id, QPageSize::Millimeter);
    return orientation == Orientation::Landscape ? s.transposed() : s;
}

double PageSetup::printableWidth() const { return sizeMm().width() - margins.left - margins.right; }

double PageSetup::columnWidth() const
{
    // A column count of zero or less is treated as one, which keeps the division below valid.
    const int n = std::max(columns, 1);
    // There is one gap fewer than columns. A4 portrait with the default margins leaves 197.3 mm,
    // so two columns with a 5 mm gap are (197.3 - 5) / 2 = 96.15 mm wide.
    return (printableWidth() - (n - 1) * columnGap) / n;
}

// Each step is a column plus its gap: with those figures column 1 starts at 101.15 mm.
double PageSetup::columnLeft(int column) const { return column * (columnWidth() + columnGap); }

Component &ComponentList::add(ComponentKind kind, const QString &name, const QRectF &rect)
{
    // The element is constructed in place in a std::list, whose nodes don't move; a vector could
    // reallocate here and break references returned earlier.
    Component &c = m_items.emplace_back();
    c.kind = kind;
    c.name = name;
    c.rect = rect;
    return c;
}

Component &ComponentList::label(const QString &name, const QRectF &rect, const QString &caption)
{
    Component &c = add(ComponentKind::Label, name, rect);
    c.caption = caption;
    return c;
}

Component &ComponentList::dbText(const QString &name, const QRectF &rect, const QString &field,
                                 const QString &pipeline)
{
    Component &c = add(ComponentKind::DBText, name, rect);
    c.field = field;
    c.pipeline = pipeline;
    return c;
}

// The text is kept in caption, as for a label; wrapping and growing are switched on here because
// both are off by default.
Component &ComponentList::memo(const QString &name, const QRectF &rect, const QString &text)
{
    Component &c = add(ComponentKind::Memo, name, rect);
    c.caption = text;
    c.wordWrap = true;
    c.autoSize = true;
    return c;
}

// The function is left alone because a new component already defaults to Sum; count() has to set
// its own.
Component &ComponentList::sum(const QString &name, const QRectF &rect, const QString &field,
                              const QString &resetGroup)
{
    Component &c = add(ComponentKind::Calc, name, rect);
    c.field = field;
    c.resetGroup = resetGroup;
    c.align = Align::Right;
    return c;
}

Component &ComponentList::count(const QString &name, const QRectF &rect, const QString &resetGroup)
{
    Component &c = add(ComponentKind::Calc, name, rect);
    c.function = CalcFunction::Count;
    c.resetGroup = resetGroup;
    c.align = Align::Right;
    return c;
}

Component &ComponentList::variable(const QString &name, const QRectF &rect, CalcHandler calc,
                                   const QString &resetGroup)
{
    Component &c = add(ComponentKind::Variable, name, rect);
    c.calc = std::move(calc);
    c.resetGroup = resetGroup;
    return c;
}

Component &ComponentList::system(const QString &name, const QRectF &rect, SystemValue what)
{
    Component &c = add(ComponentKind::System, name, rect);
    c.system = what;
    return c;
}

Component &ComponentList::line(const QString &name, const QRectF &rect, bool vertical)
{
    Component &c = add(ComponentKind::Line, name, rect);
    c.vertical = vertical;
    return c;
}

Component &ComponentList::shape(const QString &name, const QRectF &rect, ShapeKind shape)
{
    Component &c = add(ComponentKind::Shape, name, rect);
    c.shape = shape;
    return c;
}

Component &ComponentList::image(const QString &name, const QRectF &rect, const QByteArray &data)
{
    Component &c = add(ComponentKind::Image, name, rect);
    c.imageData = data;
    return c;
}

// Has the same kind as image(), but sets a field and pipeline and leaves imageData empty.
Component &ComponentList::dbImage(const QString &name, const QRectF &rect, const QString &field,
                                  const QString &pipeline)
{
    Component &c = add(ComponentKind::Image, name, rect);
    c.field = field;
    c.pipeline = pipeline;
    return c;
}

Component &ComponentList::region(const QString &name, const QRectF &rect)
{
    return add(ComponentKind::Region, name, rect);
}

Component &ComponentList::subReport(const QString &name, const QRectF &rect,
                                    std::shared_ptr<Report> report, SubReportMode mode)
{
    Component &c = add(ComponentKind::SubReport, name, rect);
    // Ownership is shared: a caller that kept its own pointer still reaches the same child report.
    c.report = std::move(report);
    c.mode = mode;
    return c;
}

Component &Component::withFont(double pointSize, bool bold, const QString &family)
{
    font.pointSize = pointSize;
    font.bold = bold;
    // An empty family keeps the current one, so size and weight can be changed alone. Italic and
    // underline aren't touched.
    if (!family.isEmpty()) font.family = family;
    return *this;
}

Report::Report(const QString &name) : name(name)
{
    const auto setUp = [&](Band &b, BandKind kind, const char *suffix) {
        // Band names carry the report's name, as in "Relatorio:title", and are fixed at
        // construction: assigning another report name later doesn't rename these bands.
        b.kind = kind;
        b.name = name + u':' + QLatin1String(suffix);
    };
    setUp(title, BandKind::Title, "title");
    setUp(pageHeader, BandKind::PageHeader, "pageHeader");
    setUp(columnHeader, BandKind::ColumnHeader, "columnHeader");
    setUp(detail, BandKind::Detail, "detail");
    setUp(summary, BandKind::Summary, "summary");
    setUp(pageFooter, BandKind::PageFooter, "pageFooter");
}

Report &Report::bind(ReportPipeline &pipeline, bool asData)
{
    // Only the address is stored, so the pipeline must outlive the report's use of it. Binding
    // another one with the same name replaces the entry, and asData false leaves the current data
    // pipeline as it was.
    pipelines.insert(pipeline.name(), &pipeline);
    if (asData) dataPipeline = pipeline.name();
    return *this;
}

// Groups nest in the order they are added, the first being the outermost.
Group &Report::addGroup(const QString &groupName, const QString &field)
{
    Group &g = groups.emplace_back();
    g.name = groupName;
    g.field = field;
    g.header.kind = BandKind::GroupHeader;
    g.header.name = name + QStringLiteral(":groupHeader:") + groupName;
    g.footer.kind = BandKind::GroupFooter;
    g.footer.name = name + QStringLiteral(":groupFooter:") + groupName;
    return g;
}

Group &Report::group(const QString &groupName)
{
    for (Group &g : groups)
        if (g.name == groupName) return g;
    throw ErroAplicacao(QStringLiteral("O relatório \"%1\" não tem o grupo \"%2\".").arg(name, groupName));
}

std::vector<Band *> Report::bands()
{
    std::vector<Band *> all{&title, &pageHeader, &columnHeader};
    for (Group &g : groups) all.push_back(&g.header);
    all.push_back(&detail);
    // Footers run in reverse so that inner groups close first: groups A and B give header A,
    // header B, detail, footer B, footer A.
    for (auto it = groups.rbegin(); it != groups.rend(); ++it) all.push_back(&it->footer);
    all.insert(all.end(), {&summary, &pageFooter});
    return all;
}

namespace {

// Depth first, stopping at the first match: a component is tested before its region children, and
// those before its subreport, which searches its own bands in turn. Nested reports must not form a
// cycle, or the search would never end.
Component *findIn(ComponentList &list, const QString &name)
{
    for (Component &c : list.items()) {
        if (c.name == name) return &c;
        if (Component *inner = findIn(c.children, name)) return inner;
        if (c.report)
            if (Component *inner = c.report->find(name)) return inner;
    }
    return nullptr;
}

// Visits in the same order as findIn but goes on after a match, so a region and a child sharing a
// name are both collected.
void findAllIn(ComponentList &list, const QString &name, std::vector<Component *> &found)
{
    for (Component &c : list.items()) {
        if (c.name == name) found.push_back(&c);
        findAllIn(c.children, name, found);
        if (c.report)
            for (Band *b : c.report->bands()) findAllIn(b->components, name, found);
    }
}

}  // namespace

std::vector<Component *> Report::findAll(const QString &componentName)
{
    std::vector<Component *> found;
    for (Band *b : bands()) findAllIn(b->components, componentName, found);
    return found;
}

Component *Report::find(const QString &componentName)
{
    for (Band *b : bands())
        if (Component *c = findIn(b->components, componentName)) return c;
    return nullptr;
}

// For callers that need the component to exist; find() returns nullptr instead when it is missing.
Component &Report::component(const QString &componentName)
{
    if (Component *c = find(componentName)) return *c;
    throw ErroAplicacao(QStringLiteral("O relatório \"%1\" não tem o componente \"%2\".").arg(name, componentName));
}

Band *Report::findBand(const QString &bandName)
{
    // All of this report's own bands are compared before any nested report is entered, so an outer
    // band wins over an inner one of the same name.
    for (Band *b : bands())
        if (b->name == bandName) return b;
    for (Band *b : bands())
        for (Component &c : b->components.items())
            if (c.report)
                if (Band *inner = c.report->findBand(bandName)) return inner;
    return nullptr;
}

// Keys leave out the report's name, unlike Band::name: "detail" here against "Relatorio:detail"
// there. The order is the fixed bands, then a header and footer pair per group, not the print
// order.
std::vector<Report::KeyedBand> Report::keyedBands()
{
    std::vector<KeyedBand> b = {{QStringLiteral("title"), &title, nullptr},
                                {QStringLiteral("pageHeader"), &pageHeader, nullptr},
                                {QStringLiteral("columnHeader"), &columnHeader, nullptr},
                                {QStringLiteral("detail"), &detail, nullptr},
                                {QStringLiteral("summary"), &summary, nullptr},
                                {QStringLiteral("pageFooter"), &pageFooter, nullptr}};
    for (Group &g : groups) {
        b.push_back({QStringLiteral("groupHeader:") + g.name, &g.header, &g});
        b.push_back({QStringLiteral("groupFooter:") + g.name, &g.footer, &g});
    }
    return b;
}

Band *Report::bandByKey(const QString &key)
{
    // The list is temporary, but its pointers lead to bands held by the report, so the result
    // stays valid after it is gone. Subreports aren't searched.
    for (const KeyedBand &k : keyedBands())
        if (k.key == key) return k.band;
    return nullptr;
}

}  // namespace q582::report
