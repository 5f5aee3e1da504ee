#include "platform/report/Paginator.h"

#include "platform/ErroAplicacao.h"
#include "platform/report/DisplayFormat.h"
#include "platform/report/ReportPipeline.h"
#include "platform/report/TextMetrics.h"

#include <QVarLengthArray>

#include <algorithm>
#include <iterator>
#include <map>
#include <optional>
#include <set>
#include <tuple>
#include <unordered_map>

namespace q582::report {
namespace detail {

namespace {
constexpr double Tolerance = 1e-6;

[[noreturn]] void missingPipeline(const QString &pipeline, const Report &report)
{
    throw ErroAplicacao(
        QStringLiteral("Os dados \"%1\" do relatório \"%2\" não foram encontrados.").arg(pipeline, report.name));
}
}

// One running report or subreport: its data cursor, groups and running values.
struct Frame {
    Report *report = nullptr;
    ReportPipeline *pipe = nullptr;
    std::uint64_t serial = 0;   // tells this run of the report from every other
    double x = 0;          // page position of the report's x = 0
    int run = 0;           // how many times this report has started before, in this pass
    bool body = false;     // printing records: the column header repeats on a new page
    std::vector<Group *> groups;
    std::vector<int> instance;   // per group level: ordinal of the group being printed
    std::vector<bool> open;      // per group level: header printed, footer not yet
    std::vector<Component *> accumulators;
    std::vector<QVariant> bookmarks;   // per record
    std::vector<int> breakLevel;       // per record: outermost group that starts there
    int cursor = -1;
    // Where the lines went, for the rules that keep a table's first and last lines in
    // company (Report::orphanLines, widowLines). Areas are pages, or page columns.
    std::vector<int> areas;   // per record: the area its line printed in
    int startArea = 0;        // where the table started (its title)
    bool startsAtTop = false; // ...with nothing but headings above it there
    int followArea = -1;      // where the first band after the last line printed; -1: none
    int brokeBefore = -2;     // the line (-1: the table) a break was last made for
    int firstBandArea = -1;   // where its first band printed; -1: none yet

    int groupLevel(const QString &name) const
    {
        for (std::size_t i = 0; i < groups.size(); ++i)
            if (groups[i]->name == name) return int(i);
        return -1;
    }
};

// Thrown when a page break happens inside a group kept together; caught where the
// group started, which lays it out again on a new page.
struct KeepTogetherRestart {
    int guard;
};

// A page break the layout makes before a line of a table (or before the whole table:
// record -1) so that lines keep company: the report, its run in the pass, the record.
using CompanyBreak = std::tuple<const Report *, int, int>;

// A table that has just printed, for a block without data of its own (signatures, a
// note) printed right after it: that block follows its lines as its summary would.
struct FinishedTable {
    const Report *report = nullptr;   // none when null
    int run = 0, lines = 0, widows = 0;
    int endArea = 0;       // where its last line or what followed it printed
    bool canMove = false;  // it may move whole
};

class Engine {
public:
    Engine(Report &root, const LayoutOptions &options)
        : m_root(root), m_now(options.printTime.isValid() ? options.printTime : QDateTime::currentDateTime())
    {
    }

    Document run();

    // For PrintContext.
    QVariant value(Frame *f, const QString &pipeline, const QString &field);
    ReportPipeline *resolve(const QString &name, Report *own = nullptr) const;
    int pageNumber() const { return m_pageOpen ? int(m_doc.pages.size()) : 0; }
    int pageCount() const { return m_pass == 2 ? m_pass1Pages : 0; }
    bool secondPass() const { return m_pass == 2; }

private:
    using Key = std::tuple<const Component *, int, int>;

    // What the layout works out once for a component rather than for every value it
    // prints: its field's pipeline and position (per run of its report), and its
    // display format taken apart. Handlers may change the field or the format: the
    // copies tell when.
    struct ComponentState {
        std::uint64_t frame = 0;   // the run its pipeline was found for
        QString pipelineName, field;
        ReportPipeline *pipe = nullptr;
        bool indexed = false;
        int index = -1;
        std::optional<DisplayFormat> format;
    };

    struct Snapshot {
        std::size_t pages = 0, items = 0;
        bool pageOpen = false, bodyEmpty = true;
        double y = 0, bottom = 0;
        int column = 0;
        double columnTop = 0, columnsLow = 0;
        std::vector<std::vector<QVariant>> values;   // accumulators of every frame
        std::vector<int> instance;
        std::vector<bool> open;
        std::map<const Report *, int> runs;
        int nextSection = 0;
        int area = 0, followArea = -1, brokeBefore = -2;
        std::size_t proposals = 0, failed = 0;
        FinishedTable lastTable;
    };

    void layoutOnce();
    void runPass();
    void runFrame(Report &report, double x, bool sectionRoot = false);
    void runSection(Report &report);
    void prescan(Frame &f);
    void layoutLevel(Frame &f, std::size_t level, int from, int to);
    void groupInstance(Frame &f, std::size_t level, int from, int to);
    void groupBody(Frame &f, std::size_t level, int from, int to);
    void moveTo(Frame &f, int record);

    bool printBand(Frame &f, Band &band, bool mayBreak = true);
    void breakForCompany(Frame &f, int record);
    void checkCompany(const Frame &f, bool sectionRoot);
    void widowBreak(const Report &r, int run, int lines, int widows, bool canMove);
    void propose(const CompanyBreak &b);
    void runHandlers(ComponentList &list, PrintContext &ctx);
    double collect(Frame &f, const Band &band, ComponentList &list, std::vector<PageItem> &items,
                   std::vector<Component *> &subs);
    bool drawingItem(Frame &f, const Band &band, const Component &c, PageItem &it);
    void textItem(PageItem &it, const Band &band, const Component &c, QString text);
    QString componentText(Frame &f, const Band &band, Component &c, std::optional<SystemValue> &pending);
    QString plainText(Frame &f, const Band &band, Component &c, std::optional<SystemValue> &pending);

    void ensurePage() { if (!m_pageOpen) openPage(); }
    void openPage();
    void closePage();
    void newPage();
    // Page columns of the section being printed.
    const PageSetup &sectionPage() const { return m_stack[m_sectionBase]->report->page; }
    bool spansPage(const Frame &f, const Band &band) const;
    void headColumn();
    void nextColumn();
    void leaveColumns();

    QVariant fieldValue(Frame &f, const Component &c);
    const DisplayFormat &displayFormat(const Component &c);

    static void collectAccumulators(ComponentList &list, std::vector<Component *> &out);
    static QVariant initialValue(const Component &c);
    void resetValues(Frame &f, const std::function<bool(const Component &)> &which);
    void accumulate(Frame &f, bool pageScoped);
    void recordFinals(Frame &f, const QString &group, int instance);
    QVariant shownValue(Frame &f, const Band &band, const Component &c) const;

    Snapshot snapshot(const Frame &f) const;
    void restore(const Snapshot &s, Frame &f);
    void finish();
    QImage decoded(const QByteArray &data);

    Report &m_root;
    QDateTime m_now;
    TextMetrics m_metrics;
    Document m_doc;
    int m_pass = 1;
    std::map<Key, QVariant> m_recorded, m_finals;
    int m_pass1Pages = 0;
    std::vector<Frame *> m_stack;
    std::size_t m_sectionBase = 0;   // index in m_stack of the current section's frame
    int m_section = 0;
    int m_nextSection = 1;
    bool m_pageOpen = false;
    bool m_bodyEmpty = true;   // nothing but headers on the page (or in the column) yet
    double m_y = 0;
    double m_bottom = 0;
    int m_column = 0;            // the page column the body flows in, from 0
    double m_columnTop = 0;      // where the columns start on this page
    double m_columnsLow = 0;     // the lowest point any column reached on this page
    std::vector<int> m_guards;   // keep-together groups in progress, outermost first
    int m_nextGuard = 0;
    std::map<const Report *, int> m_runs;
    QHash<const char *, QImage> m_images;
    std::unordered_map<const Component *, ComponentState> m_components;
    std::uint64_t m_frames = 0;
    // Keeping lines in company: the breaks made, those that did not help, and what the
    // last layout found (breaks to add, breaks made that left the lines as they were).
    int m_area = 0;        // pages and columns opened in this pass
    int m_bandArea = 0;    // where the last band printed found its place
    std::set<CompanyBreak> m_breaks, m_rejected;
    std::vector<CompanyBreak> m_proposals, m_failed;
    FinishedTable m_lastTable;   // none: no report
};

// ---- passes, frames and sections ------------------------------------------------

Document Engine::run()
{
    if (m_root.beforePrint) m_root.beforePrint(m_root);
    // Lines that the rules of company find apart are laid out again with a break before
    // them; a break that leaves them as apart as before is taken back and not tried again.
    constexpr int MostLayouts = 8;
    for (int layouts = 1;; ++layouts) {
        layoutOnce();
        if ((m_proposals.empty() && m_failed.empty()) || layouts == MostLayouts) break;
        for (const CompanyBreak &b : m_failed) {
            m_breaks.erase(b);
            m_rejected.insert(b);
        }
        m_breaks.insert(m_proposals.begin(), m_proposals.end());
    }
    finish();
    m_doc.title = m_root.documentTitle;
    return std::move(m_doc);
}

void Engine::layoutOnce()
{
    m_doc = Document();
    m_runs.clear();
    m_recorded.clear();
    m_finals.clear();
    m_pass = 1;
    m_pass1Pages = 0;
    runPass();
    if (m_root.twoPass) {
        m_pass1Pages = int(m_doc.pages.size());
        m_finals = std::move(m_recorded);
        m_recorded.clear();
        m_doc = Document();
        m_runs.clear();
        m_pass = 2;
        runPass();
    }
}

void Engine::runPass()
{
    m_proposals.clear();
    m_failed.clear();
    m_lastTable = {};
    m_area = 0;
    m_section = 0;
    m_nextSection = 1;
    m_sectionBase = 0;
    runFrame(m_root, m_root.page.margins.left, true);
}

void Engine::runFrame(Report &report, double x, bool sectionRoot)
{
    Frame f;
    f.report = &report;
    f.serial = ++m_frames;
    f.x = x;
    f.run = m_runs[&report]++;
    if (!report.dataPipeline.isEmpty()) {
        f.pipe = resolve(report.dataPipeline, &report);
        if (!f.pipe) missingPipeline(report.dataPipeline, report);
    }
    for (Group &g : report.groups) f.groups.push_back(&g);
    f.instance.assign(f.groups.size(), 0);
    f.open.assign(f.groups.size(), false);
    for (Band *b : report.bands()) collectAccumulators(b->components, f.accumulators);

    m_stack.push_back(&f);
    struct Pop {
        std::vector<Frame *> &stack;
        ~Pop() { stack.pop_back(); }
    } pop{m_stack};

    resetValues(f, [](const Component &) { return true; });
    // A table that printed just before a block without data of its own (signatures, a
    // note) has that block follow its lines.
    const FinishedTable tableBefore = f.pipe || sectionRoot ? FinishedTable() : m_lastTable;
    ensurePage();
    if (!sectionRoot) breakForCompany(f, -1);
    f.startArea = m_area;
    f.startsAtTop = m_bodyEmpty;
    printBand(f, report.title);
    if (sectionRoot) m_columnTop = m_y;   // the columns start under the title
    printBand(f, report.columnHeader);
    f.body = true;   // from here on the column header repeats on every new page or column
    if (f.pipe) {
        prescan(f);
        f.areas.assign(f.bookmarks.size(), 0);
        if (!f.bookmarks.empty()) layoutLevel(f, 0, 0, int(f.bookmarks.size()));
    } else {
        accumulate(f, false);
        printBand(f, report.detail);
        accumulate(f, true);
    }
    f.body = false;
    if (sectionRoot) leaveColumns();
    if (printBand(f, report.summary) && f.followArea < 0) f.followArea = m_bandArea;
    recordFinals(f, QString(), 0);
    checkCompany(f, sectionRoot);
    if (tableBefore.report && f.firstBandArea > tableBefore.endArea)
        widowBreak(*tableBefore.report, tableBefore.run, tableBefore.lines, tableBefore.widows, tableBefore.canMove);
    if (!f.pipe) m_lastTable = {};
    if (sectionRoot && m_pageOpen) closePage();   // its footer needs the frame
}

void Engine::runSection(Report &report)
{
    if (m_pageOpen) {
        if (m_doc.pages.back().items.empty()) {
            m_doc.pages.pop_back();   // nothing of the parent on it: the section takes its place
            m_pageOpen = false;
        } else {
            closePage();
        }
    }
    struct Restore {
        Engine &e;
        std::size_t base;
        int section;
        ~Restore() { e.m_sectionBase = base; e.m_section = section; }
    } restore{*this, m_sectionBase, m_section};
    m_section = m_nextSection++;
    m_sectionBase = m_stack.size();
    runFrame(report, report.page.margins.left, true);
}

void Engine::prescan(Frame &f)
{
    ReportPipeline &p = *f.pipe;
    PrintContext ctx(this, &f);
    std::vector<QVariant> previous, keys(f.groups.size());
    std::vector<int> columns;
    for (const Group *g : f.groups) columns.push_back(g->key ? -1 : p.fieldIndex(g->field));
    for (p.first(); !p.eof(); p.next()) {
        f.bookmarks.push_back(p.bookmark());
        for (std::size_t i = 0; i < f.groups.size(); ++i) {
            const Group &g = *f.groups[i];
            keys[i] = g.key ? g.key(ctx) : columns[i] >= 0 ? p.valueAt(columns[i]) : p.value(g.field);
        }
        int level = int(f.groups.size());
        if (f.bookmarks.size() == 1) {
            level = 0;
        } else {
            for (std::size_t i = 0; i < keys.size(); ++i)
                if (!(keys[i] == previous[i])) { level = int(i); break; }
        }
        f.breakLevel.push_back(level);
        previous = keys;
    }
    p.first();
    f.cursor = 0;
}

void Engine::moveTo(Frame &f, int record)
{
    if (f.cursor == record) return;
    if (f.cursor + 1 == record) f.pipe->next();
    else f.pipe->gotoBookmark(f.bookmarks[std::size_t(record)]);
    f.cursor = record;
}

// ---- groups -----------------------------------------------------------------------

void Engine::layoutLevel(Frame &f, std::size_t level, int from, int to)
{
    if (level == f.groups.size()) {
        for (int i = from; i < to; ++i) {
            moveTo(f, i);
            breakForCompany(f, i);
            accumulate(f, false);
            printBand(f, f.report->detail);
            f.areas[std::size_t(i)] = m_bandArea;
            // After the line has found its page, so that it counts on that page.
            accumulate(f, true);
        }
        return;
    }
    for (int i = from; i < to;) {
        int end = i + 1;
        while (end < to && f.breakLevel[std::size_t(end)] > int(level)) ++end;
        groupInstance(f, level, i, end);
        i = end;
    }
}

void Engine::groupInstance(Frame &f, std::size_t level, int from, int to)
{
    const Group &g = *f.groups[level];
    moveTo(f, from);
    ensurePage();
    breakForCompany(f, from);   // before the headers of the groups its line opens
    if (g.newPage && (!m_bodyEmpty || m_column > 0)) newPage();
    // Moving a group that already starts at the top of a page would gain nothing.
    if (!g.keepTogether || m_bodyEmpty) {
        groupBody(f, level, from, to);
        return;
    }
    const Snapshot before = snapshot(f);
    const int guard = m_nextGuard++;
    try {
        m_guards.push_back(guard);
        struct Pop {
            std::vector<int> &guards;
            ~Pop() { guards.pop_back(); }
        } pop{m_guards};
        groupBody(f, level, from, to);
    } catch (const KeepTogetherRestart &restart) {
        if (restart.guard != guard) throw;
        restore(before, f);
        nextColumn();
        moveTo(f, from);
        groupBody(f, level, from, to);
    }
}

void Engine::groupBody(Frame &f, std::size_t level, int from, int to)
{
    Group &g = *f.groups[level];
    ++f.instance[level];
    resetValues(f, [&](const Component &c) { return c.resetGroup == g.name; });
    moveTo(f, from);
    printBand(f, g.header);
    f.open[level] = true;
    layoutLevel(f, level + 1, from, to);
    moveTo(f, to - 1);
    f.open[level] = false;   // a footer pushed to a new page comes without its header
    const bool printed = printBand(f, g.footer);
    if (printed && to == int(f.bookmarks.size()) && f.followArea < 0) f.followArea = m_bandArea;
    recordFinals(f, g.name, f.instance[level]);
}

// ---- pages ----------------------------------------------------------------------

void Engine::openPage()
{
    Frame &root = *m_stack[m_sectionBase];
    const PageSetup &setup = root.report->page;
    Page page;
    page.size = setup.sizeMm();
    page.section = m_section;
    page.sectionPage = 1;
    for (auto it = m_doc.pages.rbegin(); it != m_doc.pages.rend(); ++it)
        if (it->section == m_section) { page.sectionPage = it->sectionPage + 1; break; }
    m_doc.pages.push_back(std::move(page));
    m_pageOpen = true;
    ++m_area;
    m_y = setup.margins.top;
    const Band &footer = root.report->pageFooter;
    m_bottom = m_doc.pages.back().size.height() - setup.margins.bottom - (footer.present() ? footer.height : 0);

    for (std::size_t i = m_sectionBase; i < m_stack.size(); ++i)
        resetValues(*m_stack[i], [](const Component &c) { return c.resetOnPage; });
    m_column = 0;
    m_columnsLow = m_y;
    printBand(root, root.report->pageHeader, false);
    m_columnTop = m_y;
    headColumn();
}

// The column header and the group headers still open, at the top of a page or column.
void Engine::headColumn()
{
    for (std::size_t i = m_sectionBase; i < m_stack.size(); ++i) {
        Frame &f = *m_stack[i];
        if (!f.body) continue;
        printBand(f, f.report->columnHeader, false);
        for (std::size_t level = 0; level < f.groups.size(); ++level)
            if (f.open[level] && f.groups[level]->reprintHeader) printBand(f, f.groups[level]->header, false);
    }
    m_bodyEmpty = true;
}

void Engine::closePage()
{
    Frame &root = *m_stack[m_sectionBase];
    Band &footer = root.report->pageFooter;
    if (footer.present()) {
        m_y = m_doc.pages.back().size.height() - root.report->page.margins.bottom - footer.height;
        printBand(root, footer, false);
    }
    m_pageOpen = false;
}

void Engine::newPage()
{
    if (!m_guards.empty()) throw KeepTogetherRestart{m_guards.front()};
    if (m_pageOpen) closePage();
    openPage();
}

// ---- page columns -----------------------------------------------------------------

// The title, summary and page header and footer of the page's own report take the
// page's whole width; everything else flows in the columns.
bool Engine::spansPage(const Frame &f, const Band &band) const
{
    if (&f != m_stack[m_sectionBase]) return false;
    return band.kind == BandKind::Title || band.kind == BandKind::Summary || band.kind == BandKind::PageHeader ||
           band.kind == BandKind::PageFooter;
}

void Engine::nextColumn()
{
    if (!m_guards.empty()) throw KeepTogetherRestart{m_guards.front()};
    if (m_column + 1 >= std::max(sectionPage().columns, 1)) {
        newPage();
        return;
    }
    ++m_column;
    ++m_area;
    m_y = m_columnTop;
    headColumn();
}

// What spans the page after the columns starts below the lowest of them.
void Engine::leaveColumns()
{
    if (sectionPage().columns <= 1 || !m_pageOpen) return;
    m_y = std::max(m_y, m_columnsLow);
    m_column = 0;
}

// ---- bands and components ---------------------------------------------------------

bool Engine::printBand(Frame &f, Band &band, bool mayBreak)
{
    if (!band.present()) return false;
    ensurePage();
    PrintContext ctx(this, &f);
    if (band.beforePrint) band.beforePrint(band, ctx);
    runHandlers(band.components, ctx);
    if (!band.visible) return false;

    // The items go straight onto the page, placed from the band's corner until the band
    // has found its page; a page break moves them to the next one.
    std::vector<PageItem> *pageItems = &m_doc.pages.back().items;
    std::size_t first = pageItems->size();
    std::vector<Component *> subs;
    const double height = std::max(band.height, collect(f, band, band.components, *pageItems, subs));
    const bool spans = spansPage(f, band);
    if (mayBreak && m_y + height > m_bottom + Tolerance && !m_bodyEmpty) {
        std::vector<PageItem> moving(std::make_move_iterator(pageItems->begin() + std::ptrdiff_t(first)),
                                     std::make_move_iterator(pageItems->end()));
        pageItems->resize(first);
        if (spans) newPage();
        else nextColumn();
        pageItems = &m_doc.pages.back().items;
        first = pageItems->size();
        pageItems->insert(pageItems->end(), std::make_move_iterator(moving.begin()),
                          std::make_move_iterator(moving.end()));
    }

    const double top = m_y;
    const double x = f.x + (spans || m_column == 0 ? 0.0 : sectionPage().columnLeft(m_column));
    for (auto it = pageItems->begin() + std::ptrdiff_t(first); it != pageItems->end(); ++it)
        it->rect.translate(x, top);
    // Column headings head the page's lines on the first page as on the following ones:
    // a group kept together that starts right under them has nowhere better to go.
    if (band.kind != BandKind::PageHeader && band.kind != BandKind::PageFooter && band.kind != BandKind::ColumnHeader)
        m_bodyEmpty = false;
    m_y = top + height;
    m_columnsLow = std::max(m_columnsLow, m_y);
    // Where the band's own items went (its subreports may flow on from there).
    const int area = m_bandArea = m_area;
    if (f.firstBandArea < 0) f.firstBandArea = area;
    // Another table's band: no block follows the last table right after it any more.
    if (mayBreak && f.pipe && m_lastTable.report != f.report) m_lastTable = {};
    if (subs.empty()) return true;

    // Subreports flow from their place in the band, each below the one before.
    std::stable_sort(subs.begin(), subs.end(),
                     [](const Component *a, const Component *b) { return a->rect.top() < b->rect.top(); });
    const std::size_t startPage = m_doc.pages.size();
    const int startColumn = m_column;
    const auto samePage = [&] {
        return m_pageOpen && m_doc.pages.size() == startPage && m_column == startColumn;
    };
    m_y = top;
    for (Component *s : subs) {
        if (samePage()) m_y = std::max(m_y, top + s->rect.top());
        if (s->mode == SubReportMode::Section) runSection(*s->report);
        else runFrame(*s->report, f.x + s->rect.left());
    }
    // A subreport may walk the same data as a report around it: those find their
    // record again by bookmark.
    for (Frame *fr : m_stack) fr->cursor = -1;
    if (samePage()) m_y = std::max(m_y, top + height);
    m_bandArea = area;
    return true;
}

// ---- lines in company -------------------------------------------------------------

// The break an earlier layout asked for before this line (or, record -1, before the
// whole table, its heading), unless the line already heads its page or column.
void Engine::breakForCompany(Frame &f, int record)
{
    // Asked where the line's groups open and again at the line itself: once.
    if (m_breaks.empty() || f.brokeBefore == record || !m_breaks.count(CompanyBreak{f.report, f.run, record})) return;
    f.brokeBefore = record;
    if (!m_bodyEmpty) nextColumn();
}

void Engine::propose(const CompanyBreak &b)
{
    if (m_rejected.count(b)) return;
    if (m_breaks.count(b)) m_failed.push_back(b);   // made, and the lines are still apart
    else m_proposals.push_back(b);
}

// Once a table has printed: whether its first or last lines were left apart, and the
// break that would keep them in company.
void Engine::checkCompany(const Frame &f, bool sectionRoot)
{
    const Report &r = *f.report;
    const int n = int(f.areas.size());
    if (n == 0) return;
    // Only a subreport can move whole, and only from under something printed above it.
    const bool canMove = !sectionRoot && !f.startsAtTop;
    const int firstArea = f.areas.front(), lastArea = f.areas.back();
    m_lastTable = FinishedTable{&r, f.run, n, r.widowLines, std::max(lastArea, f.followArea), canMove};

    if (r.widowLines > 0) {
        const int k = std::min(r.widowLines, n);
        const int onLast = int(std::count(f.areas.begin(), f.areas.end(), lastArea));
        const bool followsAlone = f.followArea > lastArea;
        if (followsAlone || (onLast < k && firstArea < lastArea)) return widowBreak(r, f.run, n, r.widowLines, canMove);
    }
    if (r.orphanLines > 0 && canMove && lastArea > f.startArea) {
        const int k = std::min(r.orphanLines, n);
        const int onFirst = int(std::count(f.areas.begin(), f.areas.end(), f.startArea));
        if (onFirst < k) propose({&r, f.run, -1});
    }
}

// The last `widows` lines of a table of `lines` go over with what follows them: a break
// before the first of them, or before the whole table when it has no more.
void Engine::widowBreak(const Report &r, int run, int lines, int widows, bool canMove)
{
    if (widows <= 0) return;
    const int first = lines - std::min(widows, lines);
    if (first > 0) propose({&r, run, first});
    else if (canMove) propose({&r, run, -1});
}

void Engine::runHandlers(ComponentList &list, PrintContext &ctx)
{
    for (Component &c : list.items()) {
        if (c.beforePrint) c.beforePrint(c, ctx);
        runHandlers(c.children, ctx);
    }
}

// Turns the visible components into items relative to the band's top-left corner;
// returns how far down they reach.
double Engine::collect(Frame &f, const Band &band, ComponentList &list, std::vector<PageItem> &items,
                       std::vector<Component *> &subs)
{
    double bottom = 0;
    for (Component &c : list.items()) {
        if (!c.visible) continue;
        switch (c.kind) {
        case ComponentKind::SubReport:
            if (c.report) subs.push_back(&c);
            continue;
        case ComponentKind::Region: {
            // A region flows after what precedes it in its list: when the components
            // before it reach below its top (a note that printed, a text that grew), the
            // region and its contents move down by as much, so they never print over it.
            const double shift = bottom > c.rect.top() + Tolerance ? bottom - c.rect.top() : 0.0;
            const std::size_t firstItem = items.size();
            const double inner = collect(f, band, c.children, items, subs);
            for (std::size_t i = firstItem; i < items.size(); ++i) items[i].rect.translate(0, shift);
            bottom = std::max({bottom, c.rect.bottom() + shift, inner + shift});
            continue;
        }
        case ComponentKind::Line:
        case ComponentKind::Shape:
        case ComponentKind::Image:
            if (!drawingItem(f, band, c, items.emplace_back())) {
                items.pop_back();
                continue;
            }
            break;
        default: {
            std::optional<SystemValue> pending;
            QString text = componentText(f, band, c, pending);
            if (text.isEmpty()) continue;
            textItem(items.emplace_back(), band, c, std::move(text));
            items.back().pageNumbers = pending;
            break;
        }
        }
        bottom = std::max(bottom, items.back().rect.bottom());
    }
    return bottom;
}

// A line, shape or picture; false for a picture without an image.
bool Engine::drawingItem(Frame &f, const Band &band, const Component &c, PageItem &it)
{
    it.band = band.name;
    it.component = c.name;
    it.rect = c.rect;
    it.color = c.color;
    it.penWidth = c.penWidth;
    if (c.kind == ComponentKind::Line) {
        it.kind = PageItem::Kind::Line;
        if (c.vertical) it.rect.setWidth(0);
        else it.rect.setHeight(0);
    } else if (c.kind == ComponentKind::Shape) {
        it.kind = c.shape == ShapeKind::Ellipse     ? PageItem::Kind::Ellipse
                  : c.shape == ShapeKind::RoundRect ? PageItem::Kind::RoundRect
                                                    : PageItem::Kind::Rect;
        it.fill = c.fill;
    } else {
        const QByteArray data = c.field.isEmpty() ? c.imageData : fieldValue(f, c).toByteArray();
        it.kind = PageItem::Kind::Image;
        it.image = decoded(data);
        if (it.image.isNull()) return false;
        if (c.keepAspect) it.rect.setSize(QSizeF(it.image.size()).scaled(c.rect.size(), Qt::KeepAspectRatio));
    }
    return true;
}

void Engine::textItem(PageItem &it, const Band &band, const Component &c, QString text)
{
    it.kind = PageItem::Kind::Text;
    it.band = band.name;
    it.component = c.name;
    it.rect = c.rect;
    it.font = c.font;
    it.align = c.align;
    it.color = c.color;
    it.lineHeight = m_metrics.lineHeight(c.font);
    if (!c.wordWrap && !c.autoSize) {   // most texts: kept as they are, "\n" breaking their lines
        it.text = std::move(text);
        return;
    }
    const QStringList lines = c.wordWrap ? m_metrics.wrap(c.font, text, c.rect.width()) : text.split(u'\n');
    if (c.autoSize && !c.wordWrap) {
        double w = 0;
        for (const QString &l : lines) w = std::max(w, m_metrics.width(c.font, l));
        if (w > c.rect.width()) {
            const double grow = w - c.rect.width();
            if (c.align == Align::Right) it.rect.setLeft(c.rect.left() - grow);
            else if (c.align == Align::Center) it.rect.adjust(-grow / 2, 0, grow / 2, 0);
            else it.rect.setWidth(w);
        }
    }
    if (c.autoSize) it.rect.setHeight(std::max(c.rect.height(), double(lines.size()) * it.lineHeight));
    it.text = lines.join(u'\n');
}

QString Engine::componentText(Frame &f, const Band &band, Component &c, std::optional<SystemValue> &pending)
{
    QString text = plainText(f, band, c, pending);
    if (c.getText && !pending) {
        PrintContext ctx(this, &f);
        text = c.getText(c, ctx, text);
    }
    return text;
}

QString Engine::plainText(Frame &f, const Band &band, Component &c, std::optional<SystemValue> &pending)
{
    // A figure that does not apply is printed as a dash wherever an amount would be.
    const auto shown = [&](const QVariant &v) {
        const DisplayFormat &format = displayFormat(c);
        const bool empty = !v.isValid() || v.isNull();
        return empty && format.isNumber() ? QStringLiteral("-") : format.format(v);
    };
    switch (c.kind) {
    case ComponentKind::DBText:
        return shown(fieldValue(f, c));
    case ComponentKind::Calc:
    case ComponentKind::Variable:
        return shown(shownValue(f, band, c));
    case ComponentKind::System: {
        QString text;
        switch (c.system) {
        case SystemValue::PageNumber:
        case SystemValue::PageCount:
        case SystemValue::PageNofM:
            pending = c.system;
            if (!c.caption.isEmpty()) return c.caption;
            return c.system == SystemValue::PageNumber  ? QStringLiteral("%1")
                   : c.system == SystemValue::PageCount ? QStringLiteral("%2")
                                                        : QStringLiteral("Página %1 de %2");
        case SystemValue::PrintDate:
            text = formatDateTime(m_now, c.displayFormat.isEmpty() ? QStringLiteral("dd/mm/yyyy") : c.displayFormat);
            break;
        case SystemValue::PrintTime:
            text = formatDateTime(m_now, c.displayFormat.isEmpty() ? QStringLiteral("hh:nn") : c.displayFormat);
            break;
        case SystemValue::PrintDateTime:
            text = formatDateTime(m_now, c.displayFormat.isEmpty() ? QStringLiteral("dd/mm/yyyy hh:nn")
                                                                   : c.displayFormat);
            break;
        case SystemValue::UserName:
            text = printUser();
            break;
        }
        return c.caption.isEmpty() ? text : QString(c.caption).replace(QStringLiteral("%1"), text);
    }
    default:
        return c.caption;
    }
}

QImage Engine::decoded(const QByteArray &data)
{
    if (data.isEmpty()) return {};
    // Implicitly shared bytes keep their address: a logo on every page decodes once.
    auto it = m_images.find(data.constData());
    if (it == m_images.end()) it = m_images.insert(data.constData(), QImage::fromData(data));
    return it.value();
}

// ---- data and running values --------------------------------------------------------

ReportPipeline *Engine::resolve(const QString &name, Report *own) const
{
    if (own)
        if (ReportPipeline *p = own->pipelines.value(name)) return p;
    for (auto it = m_stack.rbegin(); it != m_stack.rend(); ++it)
        if (ReportPipeline *p = (*it)->report->pipelines.value(name)) return p;
    return SharedPipelines::find(name);
}

QVariant Engine::value(Frame *f, const QString &pipeline, const QString &field)
{
    ReportPipeline *p = pipeline.isEmpty() ? f->pipe : resolve(pipeline, f->report);
    if (!p) {
        if (pipeline.isEmpty()) return {};
        missingPipeline(pipeline, *f->report);
    }
    return p->value(field);
}

QVariant Engine::fieldValue(Frame &f, const Component &c)
{
    ComponentState &s = m_components[&c];
    if (s.frame != f.serial || s.pipelineName != c.pipeline) {
        s.pipe = c.pipeline.isEmpty() ? f.pipe : resolve(c.pipeline, f.report);
        if (!s.pipe && !c.pipeline.isEmpty()) missingPipeline(c.pipeline, *f.report);
        s.frame = f.serial;
        s.pipelineName = c.pipeline;
        s.indexed = false;
    }
    if (!s.pipe) return {};
    if (!s.indexed || s.field != c.field) {
        s.field = c.field;
        s.index = s.pipe->fieldIndex(c.field);
        s.indexed = true;
    }
    return s.index >= 0 ? s.pipe->valueAt(s.index) : s.pipe->value(c.field);
}

const DisplayFormat &Engine::displayFormat(const Component &c)
{
    ComponentState &s = m_components[&c];
    if (!s.format || s.format->text() != c.displayFormat) s.format.emplace(c.displayFormat);
    return *s.format;
}

void Engine::collectAccumulators(ComponentList &list, std::vector<Component *> &out)
{
    for (Component &c : list.items()) {
        if (c.kind == ComponentKind::Calc || c.kind == ComponentKind::Variable) out.push_back(&c);
        collectAccumulators(c.children, out);
    }
}

QVariant Engine::initialValue(const Component &c)
{
    if (c.kind == ComponentKind::Variable) return {};
    if (c.function == CalcFunction::Count) return QVariant::fromValue(qlonglong(0));
    return QVariant::fromValue(Currency());
}

void Engine::resetValues(Frame &f, const std::function<bool(const Component &)> &which)
{
    for (Component *c : f.accumulators)
        if (which(*c)) c->value = initialValue(*c);
}

namespace {

// A field value as an exact amount; what is not a number adds nothing.
Currency asCurrency(const QVariant &v)
{
    const int type = v.userType();
    if (!v.isValid() || v.isNull()) return {};
    if (type == qMetaTypeId<Currency>()) return v.value<Currency>();
    if (type == qMetaTypeId<Decimal>()) return v.value<Decimal>().toCurrency();
    if (type == QMetaType::Double || type == QMetaType::Float) return Currency::fromDouble(v.toDouble());
    if (type == QMetaType::QString) return Currency::parse(v.toString()).value_or(Currency());
    bool ok = false;
    const qlonglong n = v.toLongLong(&ok);
    return ok ? Currency(std::int64_t(n)) : Currency();
}

}  // namespace

void Engine::accumulate(Frame &f, bool pageScoped)
{
    PrintContext ctx(this, &f);
    // The sums of one field (a group's header and footer, at every level) read it once.
    struct Amount {
        const Component *first;
        Currency value;
    };
    QVarLengthArray<Amount, 16> read;
    for (Component *c : f.accumulators) {
        if (c->resetOnPage != pageScoped) continue;
        if (c->kind == ComponentKind::Variable) {
            if (c->calc) c->calc(c->value, ctx);
        } else if (c->function == CalcFunction::Count) {
            c->value = QVariant::fromValue(c->value.toLongLong() + 1);
        } else {
            const auto same = std::find_if(read.begin(), read.end(), [c](const Amount &a) {
                return a.first->field == c->field && a.first->pipeline == c->pipeline;
            });
            const Currency amount = same != read.end() ? same->value : asCurrency(fieldValue(f, *c));
            if (same == read.end()) read.append({c, amount});
            c->value.setValue(c->value.value<Currency>() + amount);   // in place: the sum keeps its type
        }
    }
}

void Engine::recordFinals(Frame &f, const QString &group, int instance)
{
    for (const Component *c : f.accumulators)
        if (c->resetGroup == group && !c->resetOnPage) m_recorded[Key{c, f.run, instance}] = c->value;
}

QVariant Engine::shownValue(Frame &f, const Band &band, const Component &c) const
{
    const bool precedesItsData = band.kind == BandKind::GroupHeader || band.kind == BandKind::Title
                                 || band.kind == BandKind::ColumnHeader || band.kind == BandKind::PageHeader;
    if (m_pass != 2 || !precedesItsData || c.resetOnPage) return c.value;
    int instance = 0;
    if (!c.resetGroup.isEmpty()) {
        const int level = f.groupLevel(c.resetGroup);
        if (level < 0) return c.value;
        instance = f.instance[std::size_t(level)];
    }
    const auto it = m_finals.find(Key{&c, f.run, instance});
    return it != m_finals.end() ? it->second : c.value;
}

// ---- keep together ------------------------------------------------------------------

Engine::Snapshot Engine::snapshot(const Frame &f) const
{
    Snapshot s;
    s.pages = m_doc.pages.size();
    s.items = m_doc.pages.empty() ? 0 : m_doc.pages.back().items.size();
    s.pageOpen = m_pageOpen;
    s.bodyEmpty = m_bodyEmpty;
    s.y = m_y;
    s.bottom = m_bottom;
    s.column = m_column;
    s.columnTop = m_columnTop;
    s.columnsLow = m_columnsLow;
    for (const Frame *fr : m_stack) {
        auto &values = s.values.emplace_back();
        for (const Component *c : fr->accumulators) values.push_back(c->value);
    }
    s.instance = f.instance;
    s.open = f.open;
    s.runs = m_runs;
    s.nextSection = m_nextSection;
    s.area = m_area;
    s.followArea = f.followArea;
    s.brokeBefore = f.brokeBefore;
    s.lastTable = m_lastTable;
    s.proposals = m_proposals.size();
    s.failed = m_failed.size();
    return s;
}

void Engine::restore(const Snapshot &s, Frame &f)
{
    m_doc.pages.resize(s.pages);
    if (s.pageOpen) m_doc.pages.back().items.resize(s.items);
    m_pageOpen = s.pageOpen;
    m_bodyEmpty = s.bodyEmpty;
    m_y = s.y;
    m_bottom = s.bottom;
    m_column = s.column;
    m_columnTop = s.columnTop;
    m_columnsLow = s.columnsLow;
    for (std::size_t i = 0; i < m_stack.size() && i < s.values.size(); ++i)
        for (std::size_t j = 0; j < m_stack[i]->accumulators.size(); ++j)
            m_stack[i]->accumulators[j]->value = s.values[i][j];
    f.instance = s.instance;
    f.open = s.open;
    m_runs = s.runs;
    m_nextSection = s.nextSection;
    m_area = s.area;
    f.followArea = s.followArea;
    f.brokeBefore = s.brokeBefore;
    m_lastTable = s.lastTable;
    // What the tables of the part laid out again found was found on pages now undone.
    m_proposals.resize(s.proposals);
    m_failed.resize(s.failed);
}

// ---- page numbers -------------------------------------------------------------------

void Engine::finish()
{
    std::map<int, int> count;
    for (const Page &p : m_doc.pages) count[p.section] = std::max(count[p.section], p.sectionPage);
    const QString total = QString::number(m_doc.pages.size());
    for (std::size_t i = 0; i < m_doc.pages.size(); ++i) {
        Page &p = m_doc.pages[i];
        p.sectionPages = count[p.section];
        for (PageItem &it : p.items) {
            if (!it.pageNumbers) continue;
            it.text.replace(QStringLiteral("%1"), QString::number(i + 1)).replace(QStringLiteral("%2"), total);
            it.pageNumbers.reset();
        }
    }
}

}  // namespace detail

// ---- handler context ----------------------------------------------------------------

QVariant PrintContext::value(const QString &field) const { return m_engine->value(m_frame, {}, field); }

QVariant PrintContext::value(const QString &pipeline, const QString &field) const
{
    return m_engine->value(m_frame, pipeline, field);
}

ReportPipeline *PrintContext::pipeline(const QString &name) const
{
    return name.isEmpty() ? m_frame->pipe : m_engine->resolve(name, m_frame->report);
}

int PrintContext::pageNumber() const { return m_engine->pageNumber(); }
int PrintContext::pageCount() const { return m_engine->pageCount(); }
bool PrintContext::secondPass() const { return m_engine->secondPass(); }
Report &PrintContext::report() const { return *m_frame->report; }

namespace {
QString &paginatorPrintUser()
{
    static QString user;
    return user;
}
}  // namespace

void setPrintUser(const QString &user) { paginatorPrintUser() = user; }
QString printUser() { return paginatorPrintUser(); }

Document layoutReport(Report &report, const LayoutOptions &options)
{
    return detail::Engine(report, options).run();
}

}  // namespace q582::report
