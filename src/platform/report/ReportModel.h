#pragma once
// A banded report as plain data: page setup, bands, groups and named components.
// Windows build their reports in code with the builder methods below and change
// component properties at run time (captions, visibility, display formats) by name.
// Everything but the handlers is plain values, so a layout can be stored and loaded
// again; handlers are attached by the window that owns the report.
//
// Positions and sizes are millimetres: x from the page's left margin (a child
// subreport's components from the subreport's left edge), y from the band's top.

#include <QByteArray>
#include <QColor>
#include <QHash>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QVariant>

#include <functional>
#include <list>
#include <memory>
#include <vector>

namespace q582::report {

class ReportPipeline;
class PrintContext;
class ReportPreview;
struct Component;
struct Band;
struct Report;

enum class Paper { A4, Letter, Legal };
enum class Orientation { Portrait, Landscape };

struct Margins {
    double left = 6.35, top = 6.35, right = 6.35, bottom = 6.35;
    bool operator==(const Margins &) const = default;
};

struct PageSetup {
    Paper paper = Paper::A4;
    Orientation orientation = Orientation::Portrait;
    Margins margins;
    // Page columns: the detail (with its group headers and footers and the column
    // header) flows down the first column, then the next, then onto a new page; the
    // title, summary and page header and footer span the page.
    int columns = 1;
    double columnGap = 5;   // millimetres between two columns
    // The sheet as laid out, in millimetres (width and height swap in landscape).
    QSizeF sizeMm() const;
    // Between the left and right margins.
    double printableWidth() const;
    // (printable width - the gaps) / columns.
    double columnWidth() const;
    // Where a column (from 0) starts, from the left margin.
    double columnLeft(int column) const;
    bool operator==(const PageSetup &) const = default;
};

struct FontSpec {
    QString family = QStringLiteral("Arial");
    double pointSize = 8;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool operator==(const FontSpec &) const = default;
};

enum class Align { Left, Center, Right };

enum class ComponentKind {
    Label,      // fixed caption, changeable at run time
    DBText,     // a field of a pipeline
    Memo,       // multi-line text that stretches its band
    Calc,       // sum or count of a field, reset per group or report
    Variable,   // value kept by a calculation handler, reset per group, page or report
    System,     // page number, page count, print date and time
    Line,
    Shape,
    Image,      // fixed picture or a blob field (the entity logo)
    Region,     // components shown or hidden as one; flows below what precedes it in its band
    SubReport,  // a child report printed in the band's flow, or as its own section
};

// UserName: the user the module was opened for (setPrintUser in Paginator.h).
enum class SystemValue { PageNumber, PageCount, PageNofM, PrintDate, PrintTime, PrintDateTime, UserName };
enum class CalcFunction { Sum, Count };
enum class ShapeKind { Rectangle, RoundRect, Ellipse };
enum class SubReportMode {
    Child,    // inside the band's flow, on the parent's pages
    Section,  // starts on a new page, with its own page setup, header and footer (the
              // page numbers run on through the whole document)
};

using ComponentHandler = std::function<void(Component &self, PrintContext &ctx)>;
// Gets the text a component is about to print, already formatted, and returns the text
// to print in its place (an empty text prints nothing). The record being printed is
// reached through ctx.
using TextHandler = std::function<QString(Component &self, PrintContext &ctx, const QString &text)>;
using BandHandler = std::function<void(Band &self, PrintContext &ctx)>;
// Called for every record with the variable's value to update in place.
using CalcHandler = std::function<void(QVariant &value, PrintContext &ctx)>;

// The components of a band or a region; the builder methods add one and return it
// for further settings. References stay valid while components are added.
class ComponentList {
public:
    Component &add(ComponentKind kind, const QString &name, const QRectF &rect);
    Component &label(const QString &name, const QRectF &rect, const QString &caption);
    Component &dbText(const QString &name, const QRectF &rect, const QString &field,
                      const QString &pipeline = {});
    Component &memo(const QString &name, const QRectF &rect, const QString &text);
    // Sum of `field` over the records; reset by the group named `resetGroup`, or
    // for the whole report when empty.
    Component &sum(const QString &name, const QRectF &rect, const QString &field,
                   const QString &resetGroup = {});
    Component &count(const QString &name, const QRectF &rect, const QString &resetGroup = {});
    Component &variable(const QString &name, const QRectF &rect, CalcHandler calc,
                        const QString &resetGroup = {});
    Component &system(const QString &name, const QRectF &rect, SystemValue what);
    // A horizontal line along the rectangle's top edge, or a vertical one along its left.
    Component &line(const QString &name, const QRectF &rect, bool vertical = false);
    Component &shape(const QString &name, const QRectF &rect, ShapeKind shape = ShapeKind::Rectangle);
    Component &image(const QString &name, const QRectF &rect, const QByteArray &data);
    Component &dbImage(const QString &name, const QRectF &rect, const QString &field,
                       const QString &pipeline = {});
    Component &region(const QString &name, const QRectF &rect);
    Component &subReport(const QString &name, const QRectF &rect, std::shared_ptr<Report> report,
                         SubReportMode mode = SubReportMode::Child);

    std::list<Component> &items() { return m_items; }
    const std::list<Component> &items() const { return m_items; }
    bool empty() const { return m_items.empty(); }

private:
    std::list<Component> m_items;
};

struct Component {
    ComponentKind kind = ComponentKind::Label;
    QString name;
    QRectF rect;
    bool visible = true;
    FontSpec font;
    QColor color = Qt::black;
    Align align = Align::Left;
    bool wordWrap = false;   // breaks the text into lines of the component's width
    bool autoSize = false;   // widens a one-line text, or lets a wrapped one grow down
    QString caption;         // Label, Memo; System: template with %1 (number) and %2 (count)
    QString pipeline;        // DBText, Calc, Image: empty for the report's own data
    QString field;
    QString displayFormat;   // numbers "#,0.00;-#,0.00", dates "dd/mm/yyyy"
    // Calc and Variable.
    CalcFunction function = CalcFunction::Sum;
    QString resetGroup;      // empty: the whole report (or the page, with resetOnPage)
    bool resetOnPage = false;
    CalcHandler calc;
    QVariant value;          // current value of a Calc or Variable while printing
    SystemValue system = SystemValue::PageNumber;
    // Line and Shape.
    bool vertical = false;
    double penWidth = 0.2;   // millimetres
    ShapeKind shape = ShapeKind::Rectangle;
    QColor fill;             // invalid: not filled
    // Image.
    QByteArray imageData;
    bool keepAspect = true;
    // Region.
    ComponentList children;
    // SubReport.
    std::shared_ptr<Report> report;
    SubReportMode mode = SubReportMode::Child;

    ComponentHandler beforePrint;  // runs every time the component is about to print
    TextHandler getText;           // texts, fields and values: may replace the printed text

    // Fluent settings.
    Component &withFont(double pointSize, bool bold = false, const QString &family = {});
    Component &aligned(Align a) { align = a; return *this; }
    Component &format(const QString &f) { displayFormat = f; return *this; }
    Component &wrap(bool on = true) { wordWrap = on; return *this; }
    Component &stretch(bool on = true) { autoSize = on; return *this; }
    Component &hidden() { visible = false; return *this; }
    Component &perPage() { resetOnPage = true; return *this; }
    Component &onPrint(ComponentHandler h) { beforePrint = std::move(h); return *this; }
    Component &onGetText(TextHandler h) { getText = std::move(h); return *this; }
};

enum class BandKind { Title, PageHeader, ColumnHeader, Detail, GroupHeader, GroupFooter, Summary, PageFooter };

struct Band {
    BandKind kind = BandKind::Detail;
    QString name;
    double height = 0;
    bool visible = true;
    ComponentList components;
    BandHandler beforePrint;

    // A band prints only when it has a height or components.
    bool present() const { return height > 0 || !components.empty(); }
    Band &withHeight(double mm) { height = mm; return *this; }
    Band &onPrint(BandHandler h) { beforePrint = std::move(h); return *this; }

    // Shortcuts to the builder of its components.
    Component &label(const QString &n, const QRectF &r, const QString &c) { return components.label(n, r, c); }
    Component &dbText(const QString &n, const QRectF &r, const QString &f, const QString &p = {})
    {
        return components.dbText(n, r, f, p);
    }
};

struct Group {
    QString name;
    QString field;                                 // break on this field's value...
    std::function<QVariant(PrintContext &)> key;   // ...or on this expression
    bool keepTogether = false;   // moves to a new page when the group does not fit here
    bool reprintHeader = true;   // the header is printed again on a following page
    bool newPage = false;        // every group starts on a new page
    Band header;
    Band footer;

    Group &together(bool on = true) { keepTogether = on; return *this; }
    Group &repeatHeader(bool on) { reprintHeader = on; return *this; }
    Group &startsNewPage(bool on = true) { newPage = on; return *this; }
};

struct Report {
    explicit Report(const QString &name = QStringLiteral("Relatorio"));

    QString name;           // internal: how code finds the report; never shown to the user
    // What the user sees of the report as a whole: the preview's caption and the title
    // of exported pages (the annex's title, never `name`).
    QString documentTitle;
    QString suggestedFile;  // the file the preview proposes when saving; empty: one in the user's documents
    PageSetup page;
    QString dataPipeline;   // name of the pipeline the detail band runs over
    bool twoPass = false;   // group headers show their group's totals; handlers see the page count
    // A table's first and last lines keep company across a page (or column) break. Its
    // lines are the detail lines of its data (with the group headers that open them); what
    // follows them is its last group footers and its summary, and a subreport without data
    // of its own printed right after it in the same band (signatures). 0: no rule.
    //   orphanLines: a subreport that starts low on a page and would leave fewer of its
    //     first lines than this under its headings there starts on the next page instead;
    //   widowLines: the last page of a table holds at least this many of its lines, and
    //     what follows them never goes to a page alone: when it does not fit, that many
    //     lines go over with it.
    // A move that would not fit on a fresh page either is not made. A subreport's title
    // prints once, its column header on every page it reaches.
    int orphanLines = 2;
    int widowLines = 2;
    Band title, pageHeader, columnHeader, detail, summary, pageFooter;
    std::list<Group> groups;   // outermost first
    // Pipelines this report and its subreports reach by name, besides the shared ones.
    QHash<QString, ReportPipeline *> pipelines;

    std::function<void(Report &)> beforePrint;              // once, before the layout
    std::function<void(ReportPreview &)> previewFormCreate; // the preview is about to show
    std::function<void(Report &)> previewFormClose;         // the preview has closed

    // Makes `pipeline` reachable by its name and, by default, the report's data.
    Report &bind(ReportPipeline &pipeline, bool asData = true);
    Report &keepLines(int orphans, int widows)
    {
        orphanLines = orphans;
        widowLines = widows;
        return *this;
    }
    Group &addGroup(const QString &name, const QString &field = {});
    Group &group(const QString &name);

    // Looks a component up by name in every band, region and subreport.
    Component *find(const QString &componentName);
    Component &component(const QString &componentName);   // throws when missing
    // Every component of that name, in every band, region and subreport (a label that
    // each part of a report repeats).
    std::vector<Component *> findAll(const QString &componentName);
    Band *findBand(const QString &bandName);
    void setCaption(const QString &componentName, const QString &caption)
    {
        component(componentName).caption = caption;
    }
    void setVisible(const QString &componentName, bool visible)
    {
        component(componentName).visible = visible;
    }

    // Every band in print order of kind (title, headers, groups, detail, summary, footer).
    std::vector<Band *> bands();

    // Every band with the key a stored layout names it by ("title", "pageHeader",
    // "columnHeader", "detail", "summary", "pageFooter", "groupHeader:" / "groupFooter:"
    // + the group's name) and its group (nullptr for the report's own bands).
    struct KeyedBand {
        QString key;
        Band *band;
        Group *group;
    };
    std::vector<KeyedBand> keyedBands();
    Band *bandByKey(const QString &key);
};

}  // namespace q582::report
