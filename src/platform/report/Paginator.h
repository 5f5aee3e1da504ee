#pragma once
// Lays a report out over its data into pages of positioned items.
//
// Per page of a section: the page header, on the first page the title, the column
// header (repeated on every page while records print), the group headers still open
// (when they repeat), detail lines, group footers, the summary after the last record,
// and the page footer at the bottom. A band that does not fit goes to the next page;
// a group kept together goes to the next page whole when it does not fit on the rest
// of this one but would on a fresh page. A report without records still prints its
// headers, title, summary and footers. Child subreports print in the flow of their
// band; section subreports start a new page with their own header and footer. A region
// (and what it holds) moves down below the components listed before it in its band when
// they reach past its top, as a note that printed above the signatures.
//
// A table's first and last lines keep company (Report::orphanLines, widowLines): the
// last page of a table holds at least two of its lines, and what follows them (its group
// footers and summary, or a subreport without data of its own printed right after it: the
// note and signatures) never goes to a page without the lines before it; a subreport that
// would leave its headings and a single line at the foot of a page starts on the next one.
// The layout finds such lines apart once the table has printed and lays the report out
// again with a page break before them (the first of the lines that go over, with the
// group headers that open it); a break after which they are still apart is taken back.
// Only the band the engine places moves: a component under a text that grows (word wrap
// with stretch) keeps its place in the band and is printed over (see
// VerificadorLeiaute::verificaDesenho); a region flows below what precedes it.
//
// A page of several columns (PageSetup::columns) takes the title, the summary and the
// page header and footer across its whole width; the rest flows in the columns, each
// as wide as PageSetup::columnWidth: down the first column from under the title (or
// the page header), then the next one, then a new page. A band that does not fit in
// what is left of its column goes to the next; the column header and the group headers
// still open (when they repeat) head every column as they head every page; a group
// kept together moves to the next column whole. The summary starts below the lowest
// column.
//
// Sums and variables are exact (Currency) and restart per group, page or report. A
// two-pass report is laid out twice: in the second pass group headers, titles and
// column headers show the final totals of what follows them, and handlers know the
// page count. Page numbers and counts are filled in after the layout in any case; they
// run through the whole document, so a report printed in two sections reads "Página 1
// de 3" to "Página 3 de 3", not one count per section.
//
// A value printed with a number format whose value is empty (null) prints "-": the
// reports' way of saying a figure does not apply. Empty texts stay empty. A
// component's text handler (Component::getText) sees the text after that and may
// replace it.

#include "platform/report/PageModel.h"
#include "platform/report/ReportModel.h"

#include <QDateTime>
#include <QVariant>

namespace q582::report {

class ReportPipeline;

namespace detail {
class Engine;
struct Frame;
}

struct LayoutOptions {
    QDateTime printTime;   // the print date and time shown; invalid: now
};

// What a handler sees while its band or component is printing.
class PrintContext {
public:
    // A field of the current record of the report's own data, or of a named pipeline.
    QVariant value(const QString &field) const;
    QVariant value(const QString &pipeline, const QString &field) const;
    ReportPipeline *pipeline(const QString &name = {}) const;
    int pageNumber() const;   // in the whole document, from 1
    int pageCount() const;    // pages of the whole document; 0 until known (second pass)
    bool secondPass() const;
    Report &report() const;   // the report or subreport being printed

private:
    friend class detail::Engine;
    PrintContext(detail::Engine *engine, detail::Frame *frame) : m_engine(engine), m_frame(frame) {}
    detail::Engine *m_engine;
    detail::Frame *m_frame;
};

// The user a system value of kind UserName prints: the one the module was opened for,
// set once the hand-shake has told it.
void setPrintUser(const QString &user);
QString printUser();

// Lays `report` out. Handlers run as the report prints and may change the report.
// Throws ErroAplicacao when a pipeline the report names is not found.
Document layoutReport(Report &report, const LayoutOptions &options = {});

}  // namespace q582::report
