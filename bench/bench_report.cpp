// Report engine speed, against a bare loop that writes the same text with the same PDF
// writer: the texts and rules of the laid-out pages, each at its place in its font,
// drawn straight with QPdfWriter at the engine's resolution and saved whole the same
// way; no layout, no page model, no handlers.
//
// Two reports over client datasets, as the module's reports run:
//  - annex-like: two landscape sections (revenue, expenditure) with stacked column
//    headings, a title region switched by a handler, per-line handlers (the amount
//    format, bold totals), groups kept together, entity fields in the header and the
//    footer, and "Página x de y";
//  - grouped: two group levels kept together, with their sums in the headers (two
//    passes) and in the footers.
// Goals: layout plus PDF within 1.2 times the bare loop for the annex-like report and
// 1.4 times for the grouped one (the "ratio" counters of BM_*VersusBare: the best
// processor time of each side, run alternately); the grouped report also under one
// second for 2,000 rows and under ten for 50,000.
#include "PrincipalQt.h"
#include "platform/dataset/ClientDataSet.h"
#include "platform/report/ClientDataSetPipeline.h"
#include "platform/report/Paginator.h"
#include "platform/report/ReportExport.h"
#include "platform/report/ReportRenderer.h"
#include "platform/report/TextMetrics.h"

#include <QBuffer>
#include <QFontMetricsF>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <limits>
#include <memory>
#include <optional>

using namespace q582;
using namespace q582::report;

namespace {

const QString Amount = QStringLiteral("#,0.00;-#,0.00");

// ---- the bare loop ----------------------------------------------------------------------

// What the bare loop writes, prepared before the clock starts: texts with their
// top-left corner in millimetres, and rules.
struct BareText {
    // The width is kept for centred and right-aligned texts, whose left edge is worked out only
    // when they are written.
    double x, y, w;
    QString text;
    FontSpec font;
    Align align;
};
struct BarePage {
    std::vector<BareText> texts;
    std::vector<QLineF> rules;
};
struct BareDocument {
    QSizeF size;
    std::vector<BarePage> pages;
};

// The texts and rules of a laid-out report, line by line, where the renderer puts them.
BareDocument bareDocument(const Document &laid)
{
    // The first page's size stands for the whole document, so the report must have at least one
    // page and keep one size throughout.
    BareDocument doc{laid.pages.front().size, {}};
    for (const Page &p : laid.pages) {
        BarePage &page = doc.pages.emplace_back();
        for (const PageItem &it : p.items) {
            // A rule is the diagonal of its rectangle; the reports here give their rules a height
            // of zero, which makes it a horizontal line.
            if (it.kind == PageItem::Kind::Line) page.rules.emplace_back(it.rect.topLeft(), it.rect.bottomRight());
            if (it.kind != PageItem::Kind::Text) continue;
            // A text of several lines becomes one entry per line, because the bare loop draws
            // single lines. With y = 10 and a line height of 2.5, the third line goes to y = 15.
            const QStringList lines = it.text.split(u'\n');
            for (qsizetype i = 0; i < lines.size(); ++i)
                page.texts.push_back({it.rect.x(), it.rect.y() + double(i) * it.lineHeight, it.rect.width(), lines[i],
                                      it.font, it.align});
        }
    }
    return doc;
}

// The bare loop itself: the texts at their baseline and the rules, page after page, with
// the engine's writer settings; the file saved whole.
void writeBare(const BareDocument &doc, const QString &file)
{
    constexpr double Dpi = 1200;
    // About 47.24 dots to the millimetre; positions stay in millimetres until the moment they are
    // drawn.
    constexpr double PxPerMm = Dpi / 25.4;
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    {
        // The inner block ends the painter and then the writer before the buffer is read: the PDF
        // is complete only once painting has ended, and saving earlier would leave out its closing
        // part.
        QPdfWriter writer(&buffer);
        writer.setResolution(int(Dpi));
        writer.setTitle(pdfSettings().title);
        writer.setCreator(pdfSettings().author);
        // QPageSize takes the upright size and the orientation turns it: a page of 297 x 210 mm is
        // passed as 210 x 297 with Landscape. With no margins, the painter's origin is the corner
        // of the sheet, as the millimetre positions expect.
        const bool landscape = doc.size.width() > doc.size.height();
        writer.setPageLayout(QPageLayout(QPageSize(landscape ? doc.size.transposed() : doc.size, QPageSize::Millimeter),
                                         landscape ? QPageLayout::Landscape : QPageLayout::Portrait, QMarginsF()));
        // Created after the page layout is set, since a layout changed during painting would not
        // apply to the page already begun.
        QPainter painter(&writer);
        painter.setRenderHint(QPainter::Antialiasing);
        const QPen textPen(Qt::black, 0), rulePen(Qt::black, 0.2 * PxPerMm);
        // The last font and its metrics are kept across texts and pages, so a run of texts in one
        // font sets it up once. Both start empty, which makes the first text set them.
        std::optional<FontSpec> font;
        std::optional<QFontMetricsF> metrics;
        for (std::size_t p = 0; p < doc.pages.size(); ++p) {
            // The writer opens with a page already there; asking for one before the first would
            // put a blank sheet in front.
            if (p > 0) writer.newPage();
            // Rules first, then texts, so that the pen changes twice a page and not with each
            // item.
            painter.setPen(rulePen);
            for (const QLineF &r : doc.pages[p].rules)
                painter.drawLine(QLineF(r.p1() * PxPerMm, r.p2() * PxPerMm));
            painter.setPen(textPen);
            for (const BareText &t : doc.pages[p].texts) {
                if (!font || !(*font == t.font)) {
                    painter.setFont(TextMetrics::font(t.font));
                    // Measured against the writer and not the screen, so advances and ascent come
                    // in the same dots as the positions.
                    metrics.emplace(painter.font(), &writer);
                    font = t.font;
                }
                double left = t.x * PxPerMm;
                if (t.align != Align::Left) {
                    // The space left over in the box. A box of 20 mm is about 945 dots: a text of
                    // 500 leaves 445, so it moves right by 445 when right-aligned and by 222 when
                    // centred. A text wider than its box gives a negative value and starts to the
                    // left of it. Left-aligned texts skip the measuring.
                    const double free = t.w * PxPerMm - metrics->horizontalAdvance(t.text);
                    left += t.align == Align::Right ? free : free / 2;
                }
                // The stored y is the top of the text while drawText takes the baseline, hence the
                // ascent.
                painter.drawText(QPointF(left, t.y * PxPerMm + metrics->ascent()), t.text);
            }
        }
    }
    saveWholeFile(file, buffer.data());
}

// Processor time of this thread, in seconds: the layout and both writers run here, and
// other work on a busy machine moves it far less than the clock on the wall.
double threadSeconds()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) / 1e9;
}

// Lays `report` out and writes its PDF, and writes the bare loop's texts, by turns (each
// side first every other time); keeps the best time of each side, as other work on the
// machine only ever slows a run down.
void versusBare(benchmark::State &state, const char *what, Report &report, double goal)
{
    // The bare side's texts come from one layout made before any clock starts, so its time holds
    // drawing and saving alone. The report side lays its pages out again in each pass.
    const BareDocument bare = bareDocument(layoutReport(report));
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("relatorio.pdf"));
    const QString barePdf = dir.filePath(QStringLiteral("direto.pdf"));
    // Infinity lets the first measured time replace it without a special case.
    constexpr double Inf = std::numeric_limits<double>::infinity();
    double bestLayout = Inf, bestReport = Inf, bestBare = Inf;
    std::size_t pages = 0;
    const auto runBare = [&] {
        const double start = threadSeconds();
        writeBare(bare, barePdf);
        bestBare = std::min(bestBare, threadSeconds() - start);
    };
    // With nine passes the report goes first in five and the bare loop in four, which spreads the
    // effect of warm caches over both sides.
    bool bareFirst = false;
    for (auto _ : state) {
        if (bareFirst) runBare();
        const double start = threadSeconds();
        const Document doc = layoutReport(report);
        // Both times count from the same start, so the total includes the layout. It is taken
        // before the bare loop can run and before the laid-out document is destroyed, and holds
        // neither.
        const double layout = threadSeconds() - start;
        writePdf(doc, pdf);
        const double total = threadSeconds() - start;
        pages = doc.pages.size();
        // The benchmark's own time is thus the report side only, in processor time; the bare side
        // appears in the counters. The registration needs UseManualTime for this value to be used.
        state.SetIterationTime(total);
        bestLayout = std::min(bestLayout, layout);
        bestReport = std::min(bestReport, total);
        if (!bareFirst) runBare();
        bareFirst = !bareFirst;
    }
    state.counters["pages"] = double(pages);
    state.counters["layout_ms"] = bestLayout * 1e3;
    state.counters["report_ms"] = bestReport * 1e3;
    state.counters["bare_ms"] = bestBare * 1e3;
    // The two best times may come from different passes. The goal is shown beside the ratio for
    // the reader to compare; the run does not stop on it.
    state.counters["ratio"] = bestReport / bestBare;
    state.counters["goal"] = goal;
    std::printf("%s: layout %.0f ms, layout+PDF %.0f ms, bare loop %.0f ms: ratio %.2f (goal %.2f)\n",
                what, bestLayout * 1e3, bestReport * 1e3, bestBare * 1e3, bestReport / bestBare, goal);
    std::fflush(stdout);
}

// ---- annex-like report ------------------------------------------------------------------

constexpr double Margin = 8;
// 281 mm: the width of a landscape A4 sheet less both margins. The columns of each part below must
// add up to it.
constexpr double Width = 297 - 2 * Margin;
constexpr double LineHeight = 2.9;
constexpr double TitleLine = 3.2;
constexpr double HeadingLine = 2.5;

struct AnnexColumn {
    const char *field;
    double width;
    char kind;   // 't' text, 'v' amount (its format set per line by a handler), 'p' percentage
    const char *heading1, *heading2;
};

// 118 + 5 x 27 + 2 x 14 = 281, the full width. A changed column has to be made up for in another,
// or the table no longer ends where the rules above and below it do.
const std::vector<AnnexColumn> RevenueColumns{
    {"NOME", 118, 't', "RECEITAS", ""},          {"PREV_INICIAL", 27, 'v', "PREVISÃO", "INICIAL"},
    {"PREV_ATUAL", 27, 'v', "PREVISÃO", "ATUALIZADA"}, {"PERIODO", 27, 'v', "NO BIMESTRE", "(b)"},
    {"PERC1", 14, 'p', "%", "(b/a)"},             {"ACUMULADA", 27, 'v', "ATÉ O BIMESTRE", "(c)"},
    {"PERC2", 14, 'p', "%", "(c/a)"},             {"AREALIZAR", 27, 'v', "SALDO", "(a-c)"},
};
// 70 + 9 x 21.5 + 17.5 = 281, again the full width.
const std::vector<AnnexColumn> ExpenseColumns{
    {"NOME", 70, 't', "DESPESAS", ""},                   {"DOT_INICIAL", 21.5, 'v', "DOTAÇÃO", "INICIAL"},
    {"CRED_ADD", 21.5, 'v', "CRÉDITOS", "ADICIONAIS"},   {"DOT_ATUAL", 21.5, 'v', "DOTAÇÃO", "ATUALIZADA"},
    {"DEMP_PER", 21.5, 'v', "EMPENHADAS", "BIMESTRE"},   {"DEMP_ACUM", 21.5, 'v', "EMPENHADAS", "ATÉ BIMESTRE"},
    {"DLIQ_PER", 21.5, 'v', "LIQUIDADAS", "BIMESTRE"},   {"DLIQ_ACUM", 21.5, 'v', "LIQUIDADAS", "ATÉ BIMESTRE"},
    {"RP_NAO_PROC", 21.5, 'v', "RESTOS A", "PAGAR"},     {"DLIQ_PERC", 17.5, 'p', "%", "((g+h)/f)"},
    {"SALDO", 21.5, 'v', "SALDO", "(f-(g+h))"},
};

const FontSpec TableFont{QStringLiteral("Arial"), 6};
const FontSpec TitleFont{QStringLiteral("Arial"), 7, true};
const QString AnnexLine = QStringLiteral("RREO - Anexo I (LRF, Art. 52, Inciso I, alíneas \"a\" e \"b\" do inciso II e §1º)");
// The first title also serves as the entity's name in the client dataset; the last, the period, is
// the one not printed bold.
const QStringList Titles{QStringLiteral("PREFEITURA MUNICIPAL DE VILA QUIMERA"),
                         QStringLiteral("RELATÓRIO RESUMIDO DA EXECUÇÃO ORÇAMENTÁRIA"),
                         QStringLiteral("BALANÇO ORÇAMENTÁRIO"),
                         QStringLiteral("ORÇAMENTOS FISCAIS E DA SEGURIDADE SOCIAL"),
                         QStringLiteral("PERIODO: Janeiro a Dezembro 2026/BIMESTRE  Novembro - Dezembro")};

// A part's lines: PAGINA and GRUPO break the groups, an empty FILTRO marks a total line
// (bold), an amount in twenty is null (printed "-"). Amounts are floating numbers, as
// the annex builders store them.
void fillPart(ClientDataSet &cds, const std::vector<AnnexColumn> &columns, int rows, const QString &what)
{
    // These three fields come before the columns, and the values of each record below are listed
    // in this same order.
    cds.FieldDefs().Add(QStringLiteral("PAGINA"), FieldType::Integer);
    cds.FieldDefs().Add(QStringLiteral("GRUPO"), FieldType::Integer);
    cds.FieldDefs().Add(QStringLiteral("FILTRO"), FieldType::String, 40);
    for (const AnnexColumn &c : columns)
        cds.FieldDefs().Add(QString::fromLatin1(c.field),
                            c.kind == 't' ? FieldType::String : FieldType::Float,
                            c.kind == 't' ? 120 : 0);
    cds.CreateDataSet();
    for (int i = 0; i < rows; ++i) {
        // Row 25 gets PAGINA 0, GRUPO 2 and FILTRO "3.2.3"; row 22, the first of its group, gets
        // an empty FILTRO and is a total. As 40 is not a multiple of 11, a page break can fall
        // inside a group: rows 33 to 39 of group 3 are on page 0 and rows 40 to 43 on page 1.
        QVariantList values{i / 40, i / 11, i % 11 == 0 ? QString() : QStringLiteral("3.%1.%2").arg(i / 11).arg(i % 11)};
        for (std::size_t k = 0; k < columns.size(); ++k) {
            // Values follow from row and column alone, so each run prints the same text. Row 0,
            // column 1 has seed 112648, which gives 139,071,503,416 and, divided by 10,000, the
            // amount 13,907,150.3416. Amounts stay below 90 million, negative where the seed
            // divides by 2000; percentages go from 0 to about 103.
            const qint64 seed = (i + 1) * 7919 + qint64(k) * 104729;
            if (columns[k].kind == 't')
                values.append(QStringLiteral("%1 %2 - %3").arg(what).arg(i).arg(QStringLiteral("manutenção e operação")));
            else if ((i + int(k)) % 20 == 0)
                values.append(QVariant());
            else if (columns[k].kind == 'v')
                values.append(double((seed % 2000 == 0 ? -1 : 1) * (seed * 1234567 % 9'000'000'000'00)) / 10000);
            else
                values.append(double(seed % 10000) / 97.0);
        }
        cds.AppendRecord(values);
    }
    cds.First();
}

// Builds one section of the annex over its own dataset. The part's name goes in front of its
// components' names, which keeps those of the two sections apart. The dataset behind the pipeline
// must outlive the returned report.
std::shared_ptr<Report> annexPart(const QString &name, ClientDataSetPipeline &data,
                                  const std::vector<AnnexColumn> &columns, const QString &amountFormat, bool pageGroups)
{
    auto r = std::make_shared<Report>(name);
    r->page.orientation = Orientation::Landscape;
    r->page.margins = {Margin, Margin, Margin, Margin};
    r->bind(data);

    // Two title regions, one shown by the header's handler.
    Component &stn = r->pageHeader.components.region(name + QStringLiteral("Stn"), {0, 0, Width, 5 * TitleLine + 1.5});
    for (int i = 0; i < Titles.size(); ++i)
        stn.children.label(name + QStringLiteral("Tit%1").arg(i), {0, i * TitleLine, Width, TitleLine}, Titles[i])
            .withFont(TitleFont.pointSize, i < 4)
            .aligned(Align::Center);
    Component &other = r->pageHeader.components.region(name + QStringLiteral("Pi"), {0, 0, Width, 7 * TitleLine}).hidden();
    other.children.dbText(name + QStringLiteral("PiEntidade"), {0, 0, Width, TitleLine}, QStringLiteral("CLNT1"),
                          QStringLiteral("Cliente"));
    // The handler keeps references to both regions, so they have to stay at their addresses for as
    // long as the report prints. With the second region hidden, the first is shown.
    r->pageHeader.onPrint([&stn, &other](Band &, PrintContext &) { stn.visible = !other.visible; });

    ComponentList &heading = r->columnHeader.components;
    heading.label(name + QStringLiteral("Anexo"), {0, 0, Width * 0.75, 2.8}, AnnexLine).withFont(TableFont.pointSize);
    heading.label(name + QStringLiteral("Unid"), {Width * 0.75, 0, Width * 0.25, 2.8}, QStringLiteral("R$ 1"))
        .withFont(TableFont.pointSize)
        .aligned(Align::Right);
    heading.line(name + QStringLiteral("Linha1"), {0, 3.2, Width, 0});
    Band &detail = r->detail.withHeight(LineHeight);
    // Left edge of the current column, shared by its headings and its cell so that they line up;
    // it reaches the full width after the last one.
    double x = 0;
    for (const AnnexColumn &c : columns) {
        const QString field = QString::fromLatin1(c.field);
        // The two heading lines stand at 3.5 and 6 mm. Where the second text is empty its label is
        // still made, so each column costs the same number of components.
        for (int k = 0; k < 2; ++k)
            heading.label(name + field + QString::number(k), {x, 3.5 + k * HeadingLine, c.width, HeadingLine},
                          QString::fromUtf8(k == 0 ? c.heading1 : c.heading2))
                .withFont(TableFont.pointSize, true)
                .aligned(Align::Center);
        // The cell is set in by 0.8 mm on each side, so that amounts in neighbouring columns do
        // not touch: a column of 27 mm prints in 25.4.
        Component &cell = detail.dbText(name + field, {x + 0.8, 0.2, c.width - 1.6, 2.5}, field).withFont(TableFont.pointSize);
        // The format is captured by value because the handler runs after this function has
        // returned. Percentages get a fixed format instead, and texts keep the default alignment.
        if (c.kind == 'v')
            cell.aligned(Align::Right).onPrint([amountFormat](Component &self, PrintContext &) {
                self.displayFormat = amountFormat;
            });
        else if (c.kind == 'p')
            cell.aligned(Align::Right).format(Amount);
        x += c.width;
    }
    // At 8.8 mm, just under the second heading line; the band is 9.4 mm high, which leaves 0.6 mm
    // before the first row.
    heading.line(name + QStringLiteral("Linha2"), {0, 3.5 + 2 * HeadingLine + 0.3, Width, 0});
    r->columnHeader.withHeight(3.5 + 2 * HeadingLine + 0.9);
    detail.onPrint([](Band &b, PrintContext &ctx) {
        // The same components print each row, so bold is set both ways: setting it only on totals
        // would leave the rows after them bold too.
        const bool total = ctx.value(QStringLiteral("FILTRO")).toString().trimmed().isEmpty();
        for (Component &c : b.components.items()) c.font.bold = total;
    });

    // Added before GRUPO, which makes it the outer group. Only the revenue part asks for it, so
    // the expenditure part runs with a single level.
    if (pageGroups) r->addGroup(QStringLiteral("PAGINA"), QStringLiteral("PAGINA")).together().footer.withHeight(2);
    r->addGroup(QStringLiteral("GRUPO"), QStringLiteral("GRUPO"))
        .together()
        .footer.withHeight(1)
        .components.line(name + QStringLiteral("Grupo"), {0, 0.4, Width, 0});

    // Two lines of 2.6 mm at 0.8 and 3.4 end at 6 mm, within the 6.2 of the band. The texts stop
    // 40 mm short of the right edge to leave room for the page number.
    ComponentList &footer = r->pageFooter.withHeight(6.2).components;
    footer.line(name + QStringLiteral("Rodape"), {0, 0.3, Width, 0});
    footer.dbText(name + QStringLiteral("Fonte"), {0, 0.8, Width - 40, 2.6}, QStringLiteral("FONTE_REL"),
                  QStringLiteral("Cliente"))
        .withFont(TableFont.pointSize);
    footer.dbText(name + QStringLiteral("Portaria"), {0, 3.4, Width - 40, 2.6}, QStringLiteral("PORTARIA_REL"),
                  QStringLiteral("Cliente"))
        .withFont(TableFont.pointSize);
    footer.system(name + QStringLiteral("Pagina"), {Width - 40, 0.8, 40, 2.6}, SystemValue::PageNofM)
        .withFont(TableFont.pointSize)
        .aligned(Align::Right);

    Component &signatures = r->summary.components.region(name + QStringLiteral("Ass"), {0, 0, Width, 17}).hidden();
    for (int i = 0; i < 3; ++i)
        signatures.children.dbText(name + QStringLiteral("Ass%1").arg(i), {i * Width / 3, 11.4, Width / 3, 2.6},
                                   QStringLiteral("NOME%1").arg(i + 1), QStringLiteral("Cliente"));
    return r;
}

// The outer report runs over the client dataset, whose one record prints the detail once, and that
// detail holds the revenue section and then the expenditure section. The same record supplies the
// entity fields in the headers and footers of both.
struct AnnexReport {
    explicit AnnexReport(int rowsPerPart)
    {
        cliente.FieldDefs().Add(QStringLiteral("CLNT1"), FieldType::String, 80);
        cliente.FieldDefs().Add(QStringLiteral("FONTE_REL"), FieldType::String, 120);
        cliente.FieldDefs().Add(QStringLiteral("PORTARIA_REL"), FieldType::String, 120);
        cliente.CreateDataSet();
        cliente.AppendRecord({Titles[0], QStringLiteral("FONTE: QORA - Contabilidade, 12/01/2027 10:31:00"),
                              QStringLiteral("Portaria STN nº 1, de 2026")});
        fillPart(receita, RevenueColumns, rowsPerPart, QStringLiteral("Receita"));
        fillPart(despesa, ExpenseColumns, rowsPerPart, QStringLiteral("Despesa"));

        report.page.orientation = Orientation::Landscape;
        report.page.margins = {Margin, Margin, Margin, Margin};
        report.bind(clientePipeline, false);
        report.detail.components.subReport(QStringLiteral("subReceita"), {0, 0, Width, 1},
                                           annexPart(QStringLiteral("Receita"), receitaPipeline, RevenueColumns, Amount, true),
                                           SubReportMode::Section);
        report.detail.components.subReport(QStringLiteral("subDespesa"), {0, 1, Width, 1},
                                           annexPart(QStringLiteral("Despesa"), despesaPipeline, ExpenseColumns, Amount, false),
                                           SubReportMode::Section);
    }

    // Order matters here: the pipelines take the datasets declared above them and the report uses
    // the pipelines, so each is built after what it needs and destroyed before it.
    ClientDataSet cliente{QStringLiteral("cdsCliente")};
    ClientDataSet receita{QStringLiteral("cdsReceita")};
    ClientDataSet despesa{QStringLiteral("cdsDespesa")};
    ClientDataSetPipeline clientePipeline{QStringLiteral("Cliente"), cliente};
    ClientDataSetPipeline receitaPipeline{QStringLiteral("ppDBPipRec"), receita};
    ClientDataSetPipeline despesaPipeline{QStringLiteral("ppDBPipDes"), despesa};
    Report report{QStringLiteral("Relatorio1")};
};

// ---- grouped report -------------------------------------------------------------------

const char *const AmountFields[] = {"DOTACAO", "EMPENHADO", "LIQUIDADO"};
// Outer level first: the groups are added in this order, and each name is both the group and the
// field it breaks on.
const QStringList Levels{QStringLiteral("FUNCAO"), QStringLiteral("SUBFUNCAO")};

struct GroupedReport {
    explicit GroupedReport(int rows)
    {
        data.FieldDefs().Add(QStringLiteral("FUNCAO"), FieldType::String, 40);
        data.FieldDefs().Add(QStringLiteral("SUBFUNCAO"), FieldType::String, 40);
        data.FieldDefs().Add(QStringLiteral("NOME"), FieldType::String, 120);
        for (const char *f : AmountFields) data.FieldDefs().Add(QString::fromLatin1(f), FieldType::Currency);
        data.CreateDataSet();
        // A function has 500 rows and a subfunction 25, so each function holds 20 whole
        // subfunctions and the levels always break together at its end: 5,000 rows make 10
        // functions and 200 subfunctions. The amounts are computed in int: at 50,000 rows the
        // largest is 634,987,500 raw units, which fits, but many times more rows would not.
        for (int i = 0; i < rows; ++i)
            data.AppendRecord({QStringLiteral("Função %1").arg(i / 500), QStringLiteral("Subfunção %1").arg(i / 25),
                               QStringLiteral("Dotação da ficha %1 - manutenção das atividades").arg(i),
                               QVariant::fromValue(Currency::fromRaw(10'000'000 + i * 12'500)),
                               QVariant::fromValue(Currency::fromRaw(7'505'000 + i * 7'500)),
                               QVariant::fromValue(Currency::fromRaw(5'002'500 + i * 5'000))});
        data.First();

        Report &r = report;
        // The group headers print sums of rows that come after them, so the figures must be known
        // before the pages are made.
        r.twoPass = true;
        r.bind(pipeline);
        r.pageHeader.withHeight(12).label(QStringLiteral("cli1"), {0, 0, 190, 6}, QStringLiteral("PREFEITURA MUNICIPAL"))
            .withFont(10, true);
        r.pageHeader.components.system(QStringLiteral("pag"), {140, 6, 57, 5}, SystemValue::PageNofM).aligned(Align::Right);
        r.columnHeader.withHeight(6).label(QStringLiteral("colNome"), {0, 0, 100, 5}, QStringLiteral("DESCRIÇÃO"));
        for (const QString &level : Levels) {
            Group &g = r.addGroup(level, level).together();
            g.header.withHeight(6).dbText(QStringLiteral("cab") + level, {0, 0, 100, 5}, level).withFont(8, true);
            g.footer.withHeight(6).label(QStringLiteral("tot") + level, {0, 0, 100, 5}, QStringLiteral("Total"));
            for (int i = 0; i < 3; ++i) {
                const QString f = QString::fromLatin1(AmountFields[i]);
                // Each sum is tied to its level's group, in the header and again in the footer;
                // the first letter of the name tells the two apart. The columns start at 100, 132
                // and 164 mm, as the detail's amounts do, so totals stand under their figures.
                g.header.components.sum(QStringLiteral("h") + level + f, {100.0 + i * 32, 0, 30, 5}, f, level).format(Amount);
                g.footer.components.sum(QStringLiteral("f") + level + f, {100.0 + i * 32, 0, 30, 5}, f, level).format(Amount);
            }
        }
        r.detail.withHeight(5).dbText(QStringLiteral("nome"), {0, 0, 100, 4.5}, QStringLiteral("NOME"));
        for (int i = 0; i < 3; ++i)
            r.detail.dbText(QString::fromLatin1(AmountFields[i]).toLower(), {100.0 + i * 32, 0, 30, 4.5},
                            QString::fromLatin1(AmountFields[i]))
                .aligned(Align::Right)
                .format(Amount);
        r.summary.withHeight(8).label(QStringLiteral("totalGeral"), {0, 1, 100, 5}, QStringLiteral("TOTAL GERAL"));
        r.pageFooter.withHeight(8).label(QStringLiteral("fonte"), {0, 1, 190, 5}, QStringLiteral("FONTE: QORA - Contabilidade"));
    }

    ClientDataSet data{QStringLiteral("cdsDados")};
    ClientDataSetPipeline pipeline{QStringLiteral("dados"), data};
    Report report{QStringLiteral("Relatorio")};
};

void BM_AnnexVersusBare(benchmark::State &state)
{
    AnnexReport r(int(state.range(0)));
    versusBare(state, "annex-like", r.report, 1.2);
}
// The row count goes to each of the two parts, so the annex has 6,000 rows in all. The number of
// passes is fixed because the best of them is kept, and nine give each side several chances at an
// undisturbed run.
BENCHMARK(BM_AnnexVersusBare)->Arg(3000)->Iterations(9)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_GroupedVersusBare(benchmark::State &state)
{
    GroupedReport r(int(state.range(0)));
    versusBare(state, "grouped", r.report, 1.4);
}
BENCHMARK(BM_GroupedVersusBare)->Arg(5000)->Iterations(9)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_AnnexLayout(benchmark::State &state)
{
    AnnexReport r(int(state.range(0)));
    // Layout alone, without the PDF; the pages are dropped within the pass, so freeing them is
    // part of the time.
    for (auto _ : state) benchmark::DoNotOptimize(layoutReport(r.report).pages.size());
}
BENCHMARK(BM_AnnexLayout)->Arg(3000)->Unit(benchmark::kMillisecond);

void BM_Layout(benchmark::State &state)
{
    GroupedReport r(int(state.range(0)));
    for (auto _ : state) benchmark::DoNotOptimize(layoutReport(r.report).pages.size());
    // One more layout, after the timed loop, to get the page count without adding to the measured
    // time.
    state.counters["pages"] = double(layoutReport(r.report).pages.size());
}
BENCHMARK(BM_Layout)->Arg(2000)->Arg(50000)->Unit(benchmark::kMillisecond);

void BM_LayoutAndPdf(benchmark::State &state)
{
    GroupedReport r(int(state.range(0)));
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("relatorio.pdf"));
    // Each pass writes over the same file, in a directory that is removed when the benchmark ends.
    for (auto _ : state) writePdf(layoutReport(r.report), pdf);
}
BENCHMARK(BM_LayoutAndPdf)->Arg(2000)->Arg(50000)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char **argv)
{
    // Qt needs its application object before fonts can be measured or drawn, so the benchmarks are
    // started through this call.
    return q582::bench::executaNaAplicacao(argc, argv);
}
