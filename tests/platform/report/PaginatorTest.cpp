#include "SampleReport.h"
#include "support/QtPrinters.h"

#include "platform/ErroAplicacao.h"
#include "platform/report/Paginator.h"
#include "platform/report/TextMetrics.h"
#include "platform/report/VerificadorLeiaute.h"

#include <QBuffer>
#include <QFile>
#include <QSet>

#include <gtest/gtest.h>

#include <algorithm>

using namespace q582;
using namespace q582::report;

namespace {

const LayoutOptions FixedTimePaginator{QDateTime(QDate(2024, 3, 5), QTime(14, 30))};

QSet<QString> bandsOf(const Page &page)
{
    QSet<QString> bands;
    for (const PageItem &it : page.items) bands.insert(it.band);
    return bands;
}

std::vector<const PageItem *> itemsOf(const Document &doc, const QString &component)
{
    std::vector<const PageItem *> found;
    for (const Page &p : doc.pages)
        for (const PageItem &it : p.items)
            if (it.component == component) found.push_back(&it);
    return found;
}

// A one-section report over `rows` with a detail line of `detailHeight` mm.
struct SmallReport {
    explicit SmallReport(int rows, double detailHeight = 10)
    {
        for (int i = 0; i < rows; ++i)
            data.append({{QStringLiteral("G"), i < 3 ? 1 : 2},
                         {QStringLiteral("N"), QStringLiteral("linha %1").arg(i + 1)},
                         {QStringLiteral("V"), 1}});
        report.page.margins = {10, 10, 10, 10};
        report.bind(data);
        report.detail.withHeight(detailHeight).dbText(QStringLiteral("n"), {0, 0, 100, 5}, QStringLiteral("N"));
    }
    MemoryPipeline data{QStringLiteral("dados")};
    Report report{QStringLiteral("r")};
};

}  // namespace

TEST(Paginator, SampleReportLaysOutToTheExpectedPages)
{
    // Three pages or more: nested groups with their totals in the headers (two passes),
    // the órgão moved whole to page 2 (kept together), the power header repeated there,
    // the note region shown for the negative power only, the child summary in the flow
    // and the notes section numbered on its own, its last page holding its last two notes.
    test::SampleReport sample;
    QFile expected(QStringLiteral(Q582_SOURCE_DIR "/tests/platform/report/sample_report.dump"));
    ASSERT_TRUE(expected.open(QIODevice::ReadOnly));
    EXPECT_EQ(layoutReport(sample.report, FixedTimePaginator).dump(), QString::fromUtf8(expected.readAll()));
}

TEST(Paginator, EmptyDataPrintsHeadersSummaryAndFootersOnly)
{
    test::SampleReport sample;
    sample.linhas.rows().clear();
    const Document doc = layoutReport(sample.report, FixedTimePaginator);

    ASSERT_GE(doc.pages.size(), 1u);
    const Page &first = doc.pages.front();
    EXPECT_EQ(first.sectionPages, 1);
    const QSet<QString> expected{QStringLiteral("Relatorio:pageHeader"), QStringLiteral("Relatorio:title"),
                                 QStringLiteral("Relatorio:columnHeader"), QStringLiteral("Relatorio:summary"),
                                 QStringLiteral("subResumo:title"), QStringLiteral("subResumo:detail"),
                                 QStringLiteral("Relatorio:pageFooter")};
    EXPECT_EQ(bandsOf(first), expected);
    const auto total = itemsOf(doc, QStringLiteral("ppSomaGeral"));
    ASSERT_EQ(total.size(), 1u);
    EXPECT_EQ(total[0]->text, QStringLiteral("0,00"));
    // The notes section still follows: the pages are counted with it.
    EXPECT_EQ(itemsOf(doc, QStringLiteral("ppPagina"))[0]->text, QStringLiteral("Página 1 de %1").arg(doc.pages.size()));
}

TEST(Paginator, GroupsKeptTogetherMoveWholeOrFlowWhenLargerThanAPage)
{
    // Group 1: 3 lines; group 2: 40 lines of 10 mm, more than a page: it moves to a
    // fresh page once, then flows, and every line prints exactly once.
    SmallReport small(43);
    Group &g = small.report.addGroup(QStringLiteral("G"), QStringLiteral("G")).together();
    g.header.withHeight(10).dbText(QStringLiteral("cab"), {0, 0, 50, 5}, QStringLiteral("G"));
    const Document doc = layoutReport(small.report, FixedTimePaginator);

    const auto lines = itemsOf(doc, QStringLiteral("n"));
    ASSERT_EQ(lines.size(), 43u);
    for (int i = 0; i < 43; ++i) EXPECT_EQ(lines[std::size_t(i)]->text, QStringLiteral("linha %1").arg(i + 1));
    ASSERT_EQ(doc.pages.size(), 3u);
    // The second group starts at the top of page 2 and its header is repeated on page 3.
    EXPECT_EQ(doc.pages[1].items.front().text, QStringLiteral("2"));
    EXPECT_DOUBLE_EQ(doc.pages[1].items.front().rect.y(), 10.0);
    EXPECT_EQ(doc.pages[2].items.front().text, QStringLiteral("2"));
}

TEST(Paginator, AGroupKeptTogetherStartsRightUnderTheFirstPagesColumnHeadings)
{
    // One group of 30 lines of 10 mm, more than a page, under column headings: moving it
    // would leave page 1 with the headings alone.
    SmallReport small(30);
    small.report.columnHeader.withHeight(8).label(QStringLiteral("col"), {0, 0, 100, 5}, QStringLiteral("LINHA"));
    small.report.addGroup(QStringLiteral("G")).together().key = [](PrintContext &) { return QVariant(1); };
    const Document doc = layoutReport(small.report, FixedTimePaginator);

    ASSERT_EQ(doc.pages.size(), 2u);
    EXPECT_EQ(doc.pages[0].items.front().text, QStringLiteral("LINHA"));
    EXPECT_EQ(doc.pages[0].items[1].text, QStringLiteral("linha 1"));
    EXPECT_EQ(doc.pages[1].items.front().text, QStringLiteral("LINHA"));
    EXPECT_EQ(itemsOf(doc, QStringLiteral("n")).size(), 30u);
}

TEST(Paginator, PageTotalsCountTheLinesOfTheirOwnPage)
{
    SmallReport small(60);
    small.report.pageFooter.withHeight(10).components.sum(QStringLiteral("totPagina"), {0, 0, 30, 5}, QStringLiteral("V"))
        .format(QStringLiteral("0"))
        .perPage();
    const Document doc = layoutReport(small.report, FixedTimePaginator);

    ASSERT_EQ(doc.pages.size(), 3u);
    for (const Page &p : doc.pages) {
        const auto lines = std::count_if(p.items.begin(), p.items.end(), [](const PageItem &it) { return it.component == u"n"; });
        EXPECT_EQ(p.items.back().text, QString::number(lines));
    }
}

TEST(Paginator, GroupsOnNewPagesWithoutRepeatingTheirHeaders)
{
    SmallReport small(43);
    Group &g = small.report.addGroup(QStringLiteral("G"), QStringLiteral("G")).startsNewPage().repeatHeader(false);
    g.header.withHeight(10).dbText(QStringLiteral("cab"), {0, 0, 50, 5}, QStringLiteral("G"));
    const Document doc = layoutReport(small.report, FixedTimePaginator);

    ASSERT_EQ(doc.pages.size(), 3u);
    EXPECT_EQ(doc.pages[0].items.front().text, QStringLiteral("1"));
    EXPECT_EQ(doc.pages[0].items.back().text, QStringLiteral("linha 3"));
    EXPECT_EQ(doc.pages[1].items.front().text, QStringLiteral("2"));
    EXPECT_EQ(doc.pages[2].items.front().component, QStringLiteral("n"));
    EXPECT_EQ(itemsOf(doc, QStringLiteral("n")).size(), 43u);
}

TEST(Paginator, ImagesFromBlobsFitTheirBoxKeepingTheirShape)
{
    QImage logo(200, 100, QImage::Format_RGB32);
    logo.fill(Qt::blue);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    logo.save(&buffer, "PNG");
    MemoryPipeline logotipo(QStringLiteral("Logotipo"), {{{QStringLiteral("LOGO"), png}}});
    SmallReport small(1);
    small.report.bind(logotipo, false);
    small.report.pageHeader.withHeight(45).components.dbImage(QStringLiteral("ppLogo"), {0, 0, 40, 40},
                                                              QStringLiteral("LOGO"), QStringLiteral("Logotipo"));
    const Document doc = layoutReport(small.report, FixedTimePaginator);

    const auto images = itemsOf(doc, QStringLiteral("ppLogo"));
    ASSERT_EQ(images.size(), 1u);
    EXPECT_EQ(images[0]->kind, PageItem::Kind::Image);
    EXPECT_EQ(images[0]->rect, QRectF(10, 10, 40, 20));
    EXPECT_EQ(images[0]->image.pixelColor(0, 0), QColor(Qt::blue));
}

TEST(Paginator, AChildOverTheSameDataDoesNotLoseTheReportsPlace)
{
    SmallReport small(8, 5);
    auto child = std::make_shared<Report>(QStringLiteral("filho"));
    child->dataPipeline = QStringLiteral("dados");
    child->detail.withHeight(5).dbText(QStringLiteral("m"), {0, 0, 100, 5}, QStringLiteral("N"));
    Group &g = small.report.addGroup(QStringLiteral("G"), QStringLiteral("G"));
    g.footer.withHeight(5).components.subReport(QStringLiteral("sub"), {0, 0, 100, 5}, child);
    g.footer.components.dbText(QStringLiteral("fim"), {0, 0, 100, 5}, QStringLiteral("N"));
    const Document doc = layoutReport(small.report, FixedTimePaginator);

    QStringList parent;
    for (const PageItem *it : itemsOf(doc, QStringLiteral("n"))) parent.append(it->text);
    QStringList expected;
    for (int i = 1; i <= 8; ++i) expected.append(QStringLiteral("linha %1").arg(i));
    EXPECT_EQ(parent, expected);
    EXPECT_EQ(itemsOf(doc, QStringLiteral("m")).size(), 16u);
    // Each footer shows the last line of its own group.
    ASSERT_EQ(itemsOf(doc, QStringLiteral("fim")).size(), 2u);
    EXPECT_EQ(itemsOf(doc, QStringLiteral("fim"))[1]->text, QStringLiteral("linha 8"));
}

TEST(Paginator, WrappedTextStretchesItsBandAndPushesTheNextDown)
{
    SmallReport small(2, 5);
    const QString longText = QStringLiteral("uma descrição longa que não cabe numa só linha de quarenta milímetros");
    small.data.rows()[0][QStringLiteral("N")] = longText;
    small.report.detail.components.items().front().rect.setWidth(40);
    small.report.detail.components.items().front().wrap().stretch();
    const Document doc = layoutReport(small.report, FixedTimePaginator);

    const auto lines = itemsOf(doc, QStringLiteral("n"));
    ASSERT_EQ(lines.size(), 2u);
    TextMetrics metrics;
    const QStringList wrapped = metrics.wrap(FontSpec(), longText, 40);
    ASSERT_GT(wrapped.size(), 2);
    EXPECT_EQ(lines[0]->text, wrapped.join(u'\n'));
    EXPECT_NEAR(lines[0]->rect.height(), wrapped.size() * metrics.lineHeight(FontSpec()), 1e-9);
    EXPECT_NEAR(lines[1]->rect.y(), lines[0]->rect.bottom(), 1e-9);
}

namespace {

// A table in company, on A4 with 10 mm margins and no footer (277 mm a page): a heading
// "t" of 10 mm, `lines` lines "n" of 10 mm, a summary "s" of `summary` mm, and where
// `groupAt` starts a second group, a group header "g" of 5 mm before each group. The
// table is a subreport printed under `filler` lines of 10 mm of the report's own, or
// (`ownTable`) the report itself with a title of `filler` times 10 mm as its heading;
// `block` mm of signatures "b", a subreport without data, follow it in the same band.
// Returns the page of each of them in print order: "t1 n1 n1 n2 s2".
QString pagesInCompany(int filler, int lines, double summary, int orphans, int widows, int groupAt, bool ownTable,
                       double block)
{
    MemoryPipeline own(QStringLiteral("own")), rows(QStringLiteral("rows"));
    for (int i = 0; i < filler; ++i) own.append({{QStringLiteral("N"), i}});
    for (int i = 0; i < lines; ++i) rows.append({{QStringLiteral("G"), groupAt >= 0 && i >= groupAt ? 2 : 1}});
    Report main(QStringLiteral("main"));
    main.page.margins = {10, 10, 10, 10};
    auto sub = std::make_shared<Report>(QStringLiteral("table"));
    Report &table = ownTable ? main : *sub;
    table.bind(rows);
    table.title.withHeight(ownTable ? 10.0 * filler : 10).label(QStringLiteral("t"), {0, 0, 50, 5}, QStringLiteral("t"));
    table.detail.withHeight(10).label(QStringLiteral("n"), {0, 0, 50, 5}, QStringLiteral("n"));
    if (!ownTable) {
        main.bind(own);
        main.detail.withHeight(10).label(QStringLiteral("filler"), {0, 0, 50, 5}, QStringLiteral("f"));
        main.summary.withHeight(1).components.subReport(QStringLiteral("sub"), {0, 0, 190, 1}, sub);
    }
    if (block > 0) {
        auto signatures = std::make_shared<Report>(QStringLiteral("signatures"));
        signatures->summary.withHeight(block).label(QStringLiteral("b"), {0, 0, 50, 5}, QStringLiteral("b"));
        main.summary.components.subReport(QStringLiteral("sig"), {0, 0.5, 190, 1}, signatures);
    }
    if (groupAt >= 0)
        table.addGroup(QStringLiteral("G"), QStringLiteral("G"))
            .header.withHeight(5)
            .label(QStringLiteral("g"), {0, 0, 50, 4}, QStringLiteral("g"));
    if (summary > 0) table.summary.withHeight(summary).label(QStringLiteral("s"), {0, 0, 50, 5}, QStringLiteral("s"));
    table.keepLines(orphans, widows);
    const Document doc = layoutReport(main, FixedTimePaginator);
    QStringList seen;
    for (std::size_t p = 0; p < doc.pages.size(); ++p)
        for (const PageItem &it : doc.pages[p].items)
            if (it.component != u"filler") seen << it.component + QString::number(p + 1);
    return seen.join(u' ');
}

}  // namespace

// The first and last lines of a table keep company across a page break: the last lines
// go over with what follows them, a table that would leave only its heading and a line
// at the foot of a page starts on the next; a move that would not fit a fresh page
// either is not made; a line that moves takes the group header that opens it along; the
// signatures after a table go over with its last lines as its summary would.
TEST(Paginator, TheFirstAndLastLinesOfATableKeepCompany)
{
    const struct {
        const char *what;
        int filler, lines;
        double summary;
        int orphans, widows, groupAt;
        bool ownTable;
        const char *pages;
        double block;
    } cases[] = {
        // The heading ends at 220 and six lines at 280: the 10 mm summary would end at 290.
        {"the summary alone, no rule", 20, 6, 10, 0, 0, -1, false, "t1 n1 n1 n1 n1 n1 n1 s2", 0},
        {"the summary takes the last three lines", 20, 6, 10, 0, 3, -1, false, "t1 n1 n1 n1 n2 n2 n2 s2", 0},
        {"the last line alone", 20, 7, 0, 0, 0, -1, false, "t1 n1 n1 n1 n1 n1 n1 n2", 0},
        {"the last page holds two lines", 20, 7, 0, 0, 2, -1, false, "t1 n1 n1 n1 n1 n1 n2 n2", 0},
        {"lines that fit stay where they are", 10, 7, 10, 3, 3, -1, false, "t1 n1 n1 n1 n1 n1 n1 n1 s1", 0},
        // The heading ends at 270 and one line at 280.
        {"heading and one line at the foot", 25, 5, 0, 0, 0, -1, false, "t1 n1 n2 n2 n2 n2", 0},
        {"the table starts on the next page", 25, 5, 0, 3, 0, -1, false, "t2 n2 n2 n2 n2 n2", 0},
        {"a table shorter than its rule moves whole", 20, 2, 60, 0, 3, -1, false, "t2 n2 n2 s2", 0},
        // Three lines and 260 mm of summary never fit one page: the summary stays alone.
        {"a move that cannot help is not made", 20, 6, 260, 0, 3, -1, false, "t1 n1 n1 n1 n1 n1 n1 s2", 0},
        // Groups of three: the second group's header (at 255) goes over with its lines.
        {"a group header goes with its line", 20, 6, 10, 0, 3, 3, false, "t1 g1 n1 n1 n1 g2 n2 n2 n2 s2", 0},
        // The report's own lines under a 210 mm title: seven end at 280.
        {"the report's own last lines", 20, 7, 10, 3, 3, -1, true, "t1 n1 n1 n1 n1 n2 n2 n2 s2", 0},
        {"the report's own table never moves whole", 26, 3, 0, 3, 0, -1, true, "t1 n1 n2 n2", 0},
        // Signatures of 10 mm after six lines that end at 280: a block that follows them.
        {"the signatures alone, no rule", 20, 6, 0, 0, 0, -1, false, "t1 n1 n1 n1 n1 n1 n1 b2", 10},
        {"the signatures take the last two lines", 20, 6, 0, 0, 2, -1, false, "t1 n1 n1 n1 n1 n2 n2 b2", 10},
    };
    for (const auto &c : cases)
        EXPECT_EQ(pagesInCompany(c.filler, c.lines, c.summary, c.orphans, c.widows, c.groupAt, c.ownTable, c.block),
                  QString::fromLatin1(c.pages))
            << c.what;
}

TEST(Paginator, SectionsStartTheirOwnPagesNumberedThroughTheWholeDocument)
{
    // A report without data of its own, as annex I: its detail prints once and holds two
    // sections, the first two pages long. Printed, the pages read 1 to 3 of 3, and a
    // handler of the second pass sees the same numbers.
    Report main(QStringLiteral("principal"));
    main.twoPass = true;
    MemoryPipeline a(QStringLiteral("a"), {{{QStringLiteral("T"), QStringLiteral("Receita 1")}},
                                           {{QStringLiteral("T"), QStringLiteral("Receita 2")}}});
    MemoryPipeline b(QStringLiteral("b"), {{{QStringLiteral("T"), QStringLiteral("Despesa")}}});
    main.bind(a, false).bind(b, false);
    QStringList seen;
    for (const QString &name : {QStringLiteral("a"), QStringLiteral("b")}) {
        auto sec = std::make_shared<Report>(QStringLiteral("sec_") + name);
        sec->page.paper = Paper::Letter;
        sec->page.orientation = name == u"b" ? Orientation::Landscape : Orientation::Portrait;
        sec->dataPipeline = name;
        sec->detail.withHeight(150).dbText(QStringLiteral("t"), {0, 0, 80, 5}, QStringLiteral("T"));
        Band &footer = sec->pageFooter.withHeight(6);
        footer.components.system(QStringLiteral("pg"), {0, 0, 80, 5}, SystemValue::PageNofM);
        footer.components.system(QStringLiteral("n"), {80, 0, 10, 5}, SystemValue::PageNumber);
        footer.components.system(QStringLiteral("de"), {90, 0, 10, 5}, SystemValue::PageCount);
        footer.onPrint([&seen](Band &, PrintContext &ctx) {
            if (ctx.secondPass()) seen.append(QStringLiteral("%1/%2").arg(ctx.pageNumber()).arg(ctx.pageCount()));
        });
        main.detail.components.subReport(QStringLiteral("sub_") + name, {0, 0, 100, 5}, sec, SubReportMode::Section);
    }
    const Document doc = layoutReport(main, FixedTimePaginator);

    ASSERT_EQ(doc.pages.size(), 3u);
    QStringList labels, numbers, counts;
    for (const PageItem *it : itemsOf(doc, QStringLiteral("pg"))) labels.append(it->text);
    for (const PageItem *it : itemsOf(doc, QStringLiteral("n"))) numbers.append(it->text);
    for (const PageItem *it : itemsOf(doc, QStringLiteral("de"))) counts.append(it->text);
    EXPECT_EQ(labels, (QStringList{QStringLiteral("Página 1 de 3"), QStringLiteral("Página 2 de 3"),
                                   QStringLiteral("Página 3 de 3")}));
    EXPECT_EQ(numbers, (QStringList{QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")}));
    EXPECT_EQ(counts, (QStringList{QStringLiteral("3"), QStringLiteral("3"), QStringLiteral("3")}));
    EXPECT_EQ(seen, (QStringList{QStringLiteral("1/3"), QStringLiteral("2/3"), QStringLiteral("3/3")}));
    // Each section still starts its own page, on its own paper.
    EXPECT_EQ(itemsOf(doc, QStringLiteral("t"))[2]->text, QStringLiteral("Despesa"));
    EXPECT_EQ(doc.pages[1].section, doc.pages[0].section);
    EXPECT_NE(doc.pages[2].section, doc.pages[1].section);
    EXPECT_NEAR(doc.pages[0].size.height(), 279.4, 0.1);
    EXPECT_NEAR(doc.pages[2].size.width(), 279.4, 0.1);
}

// The texts a value prints: an amount that does not apply (null) prints "-", an empty
// text stays empty; a text handler sees the record and the text and may replace it.
struct EmptyValueCase {
    const char *what;
    QVariant value;
    const char *format;
    const char *printed;   // nullptr: nothing printed
};

class PrintedValues : public ::testing::TestWithParam<EmptyValueCase> {};

TEST_P(PrintedValues, AsTheFieldAndItsFormatSay)
{
    const EmptyValueCase &c = GetParam();
    MemoryPipeline data(QStringLiteral("dados"), {{{QStringLiteral("V"), c.value}}});
    Report r(QStringLiteral("r"));
    r.bind(data);
    r.detail.withHeight(6).dbText(QStringLiteral("campo"), {0, 0, 40, 5}, QStringLiteral("V"))
        .format(QString::fromUtf8(c.format));
    r.detail.components.variable(QStringLiteral("var"), {50, 0, 40, 5}, [&c](QVariant &v, PrintContext &) { v = c.value; })
        .format(QString::fromUtf8(c.format));
    const Document doc = layoutReport(r, FixedTimePaginator);

    for (const QString &component : {QStringLiteral("campo"), QStringLiteral("var")}) {
        const auto items = itemsOf(doc, component);
        if (!c.printed) {
            EXPECT_TRUE(items.empty()) << component.toStdString();
            continue;
        }
        ASSERT_EQ(items.size(), 1u) << component.toStdString();
        EXPECT_EQ(items[0]->text, QString::fromUtf8(c.printed)) << component.toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(
    Paginator, PrintedValues,
    ::testing::Values(EmptyValueCase{"null amount", QVariant(), "#,0.00;-#,0.00", "-"},
                      EmptyValueCase{"null amount in thousands", QVariant(QMetaType(QMetaType::Double)), "#,0;-#,0", "-"},
                      EmptyValueCase{"null percentage", QVariant(QMetaType(QMetaType::Double)), "0.00%", "-"},
                      EmptyValueCase{"zero amount", QVariant(0.0), "#,0.00;-#,0.00", "0,00"},
                      EmptyValueCase{"null without a format", QVariant(), "", nullptr},
                      EmptyValueCase{"null date", QVariant(QMetaType(QMetaType::QDate)), "dd/mm/yyyy", nullptr},
                      EmptyValueCase{"empty text", QVariant(QString()), "", nullptr},
                      EmptyValueCase{"quoted zero is no digit", QVariant(), "\"0\" dd", nullptr}),
    [](const ::testing::TestParamInfo<EmptyValueCase> &info) {
        std::string name = info.param.what;
        std::replace(name.begin(), name.end(), ' ', '_');
        return name;
    });

TEST(Paginator, ATextHandlerReplacesWhatALinePrints)
{
    // As the annexes that print an amount only when it is positive, and "-" otherwise.
    SmallReport small(4, 5);
    const std::vector<QVariant> values{QVariant(250.5), QVariant(0.0), QVariant(-3.0), QVariant()};
    for (std::size_t i = 0; i < values.size(); ++i) small.data.rows()[i][QStringLiteral("V")] = values[i];
    QStringList handed;
    small.report.detail.dbText(QStringLiteral("valor"), {100, 0, 40, 5}, QStringLiteral("V"))
        .format(QStringLiteral("#,0.00;-#,0.00"))
        .onGetText([&handed](Component &, PrintContext &ctx, const QString &text) {
            handed.append(text);
            return ctx.value(QStringLiteral("V")).toDouble() > 0 ? text : QStringLiteral("-");
        });
    small.report.detail.dbText(QStringLiteral("oculto"), {140, 0, 40, 5}, QStringLiteral("N"))
        .onGetText([](Component &, PrintContext &, const QString &) { return QString(); });
    const Document doc = layoutReport(small.report, FixedTimePaginator);

    QStringList printed;
    for (const PageItem *it : itemsOf(doc, QStringLiteral("valor"))) printed.append(it->text);
    EXPECT_EQ(printed, (QStringList{QStringLiteral("250,50"), QStringLiteral("-"), QStringLiteral("-"), QStringLiteral("-")}));
    EXPECT_EQ(handed, (QStringList{QStringLiteral("250,50"), QStringLiteral("0,00"), QStringLiteral("-3,00"), QStringLiteral("-")}));
    EXPECT_TRUE(itemsOf(doc, QStringLiteral("oculto")).empty());   // an empty text prints nothing
}

TEST(Paginator, AMissingPipelineIsAClearError)
{
    SmallReport small(1);
    small.report.detail.dbText(QStringLiteral("x"), {0, 0, 10, 5}, QStringLiteral("CLNT1"), QStringLiteral("Cliente"));
    try {
        layoutReport(small.report);
        FAIL() << "layout should fail";
    } catch (const ErroAplicacao &e) {
        EXPECT_EQ(e.mensagem(), QStringLiteral("Os dados \"Cliente\" do relatório \"r\" não foram encontrados."));
    }
}

// A region flows below what precedes it in its band: a note shown above the signatures
// pushes them (and the band) down by as much as it reaches past the region's top; hidden,
// the region keeps its place.
TEST(Paginator, ARegionFlowsBelowWhatPrecedesIt)
{
    const struct {
        bool nota;
        double linhaAssinatura;  // the region's name, from the summary's top
    } casos[] = {{true, 30 + 11}, {false, 11}};
    for (const auto &c : casos) {
        SmallReport small(1);
        ComponentList &fim = small.report.summary.components;
        fim.label(QStringLiteral("nota"), {0, 1, 100, 29}, QStringLiteral("Nota")).visible = c.nota;
        Component &regiao = fim.region(QStringLiteral("assinaturas"), {0, 0, 100, 17});
        regiao.children.label(QStringLiteral("nome"), {0, 11, 100, 3}, QStringLiteral("Fulano"));
        const Document doc = layoutReport(small.report, FixedTimePaginator);
        const auto nome = itemsOf(doc, QStringLiteral("nome"));
        ASSERT_EQ(nome.size(), 1u);
        const double topo = itemsOf(doc, QStringLiteral("n")).front()->rect.y() + 10;  // the summary's top
        EXPECT_NEAR(nome.front()->rect.y() - topo, c.linhaAssinatura, 1e-9) << c.nota;
        if (c.nota) {
            EXPECT_FALSE(nome.front()->rect.intersects(itemsOf(doc, QStringLiteral("nota")).front()->rect));
        }
    }
}

namespace {

// 60 lines of 10 mm on A4 with 10 mm margins (190 mm across) and 10 mm between columns:
// a 10 mm page header, a 20 mm title, 5 mm column headings, a 5 mm summary and a
// numbered 7 mm footer. Page 1 holds 23 lines a column (the 24th would end at 285, past
// the footer's 280), the pages after it 25.
struct ColumnReport {
    explicit ColumnReport(int columns)
    {
        for (int i = 0; i < 60; ++i)
            data.append({{QStringLiteral("N"), QStringLiteral("linha %1").arg(i + 1)}});
        report.page.margins = {10, 10, 10, 10};
        report.page.columns = columns;
        report.page.columnGap = 10;
        report.bind(data);
        report.pageHeader.withHeight(10).label(QStringLiteral("cab"), {0, 0, 100, 5}, QStringLiteral("PREFEITURA"));
        report.title.withHeight(20).label(QStringLiteral("tit"), {0, 0, 150, 5}, QStringLiteral("REGISTRO"));
        report.columnHeader.withHeight(5).label(QStringLiteral("col"), {0, 0, 40, 4}, QStringLiteral("Histórico"));
        report.detail.withHeight(10).dbText(QStringLiteral("n"), {0, 0, 50, 5}, QStringLiteral("N"));
        report.summary.withHeight(5).label(QStringLiteral("fim"), {0, 0, 60, 4}, QStringLiteral("Total do registro"));
        report.pageFooter.withHeight(7).components.system(QStringLiteral("pag"), {150, 1, 40, 4}, SystemValue::PageNofM);
    }
    MemoryPipeline data{QStringLiteral("dados")};
    Report report{QStringLiteral("r")};
};

struct PlacedAt {
    int page;   // 1-based
    double x, y;
};

// Where the one item of `component` whose text is `text` printed.
PlacedAt placeOf(const Document &doc, const QString &component, const QString &text)
{
    for (std::size_t p = 0; p < doc.pages.size(); ++p)
        for (const PageItem &it : doc.pages[p].items)
            if (it.component == component && it.text == text) return {int(p) + 1, it.rect.x(), it.rect.y()};
    return {0, 0, 0};
}

}  // namespace

// The detail flows down a column, then the next, then onto a new page; a line that does
// not fit what is left of its column goes to the next one; the column headings head
// every column; the title, summary and page header and footer span the page, the
// summary below the lowest column.
TEST(Paginator, PageColumnsTakeTheDetailDownOneColumnThenTheNext)
{
    const double third = (190.0 - 20) / 3;
    const struct {
        int columns;
        double width;   // of a column
        std::size_t pages;
        std::vector<std::vector<double>> headings;   // per page, the x of each column's headings
        PlacedAt line23, line24, line47, line60, summary;
    } casos[] = {
        {1, 190, 3, {{10}, {10}, {10}}, {1, 10, 265}, {2, 10, 25}, {2, 10, 255}, {3, 10, 135}, {3, 10, 145}},
        {2, 90, 2, {{10, 110}, {10}}, {1, 10, 265}, {1, 110, 45}, {2, 10, 25}, {2, 10, 155}, {2, 10, 165}},
        {3, third, 1, {{10, 20 + third, 30 + 2 * third}}, {1, 10, 265}, {1, 20 + third, 45},
         {1, 30 + 2 * third, 45}, {1, 30 + 2 * third, 175}, {1, 10, 275}},
    };
    VerificadorLeiaute verificador;
    for (const auto &c : casos) {
        SCOPED_TRACE(c.columns);
        ColumnReport cr(c.columns);
        EXPECT_NEAR(cr.report.page.columnWidth(), c.width, 1e-9);
        const Document doc = layoutReport(cr.report, FixedTimePaginator);
        ASSERT_EQ(doc.pages.size(), c.pages);
        for (std::size_t p = 0; p < doc.pages.size(); ++p) {
            std::vector<double> xs;
            for (const PageItem &it : doc.pages[p].items) {
                if (it.component == u"col") {
                    xs.push_back(it.rect.x());
                    EXPECT_DOUBLE_EQ(it.rect.y(), p == 0 ? 40 : 20);
                }
                // What spans the page stays at the left margin.
                if (it.component == u"cab" || it.component == u"tit" || it.component == u"pag") {
                    EXPECT_DOUBLE_EQ(it.rect.x(), it.component == u"pag" ? 160 : 10);
                }
            }
            ASSERT_EQ(xs.size(), c.headings[p].size()) << p;
            for (std::size_t i = 0; i < xs.size(); ++i) EXPECT_NEAR(xs[i], c.headings[p][i], 1e-9);
        }
        const auto expectAt = [&](const QString &component, const QString &text, const PlacedAt &where) {
            const PlacedAt got = placeOf(doc, component, text);
            EXPECT_EQ(got.page, where.page) << text.toStdString();
            EXPECT_NEAR(got.x, where.x, 1e-9) << text.toStdString();
            EXPECT_NEAR(got.y, where.y, 1e-9) << text.toStdString();
        };
        expectAt(QStringLiteral("n"), QStringLiteral("linha 23"), c.line23);
        expectAt(QStringLiteral("n"), QStringLiteral("linha 24"), c.line24);
        expectAt(QStringLiteral("n"), QStringLiteral("linha 47"), c.line47);
        expectAt(QStringLiteral("n"), QStringLiteral("linha 60"), c.line60);
        expectAt(QStringLiteral("fim"), QStringLiteral("Total do registro"), c.summary);
        EXPECT_EQ(itemsOf(doc, QStringLiteral("n")).size(), 60u);
        const auto falhas = verificador.verifica(doc);
        EXPECT_TRUE(falhas.empty()) << VerificadorLeiaute::relata(falhas).toStdString();
    }
    // A caption reaching past its column runs into the next one: the checker tells.
    ColumnReport wide(2);
    wide.report.detail.label(QStringLiteral("marca"), {60, 0, 55, 5}, QStringLiteral("conferido")).aligned(Align::Right);
    const auto falhas = verificador.verifica(layoutReport(wide.report, FixedTimePaginator));
    ASSERT_FALSE(falhas.empty());
    EXPECT_EQ(falhas.front().tipo, FalhaLeiaute::Tipo::Sobreposicao);
}

// A group kept together that does not fit the rest of its column starts the next one
// whole; a group longer than a column flows on, its header heading the next page's
// column as it heads a new page.
TEST(Paginator, GroupsKeptTogetherMoveToTheNextColumnAndTheirHeadersHeadEveryColumn)
{
    MemoryPipeline data{QStringLiteral("dados")};
    for (int i = 0; i < 60; ++i)
        data.append({{QStringLiteral("G"), i < 20 ? QStringLiteral("A") : QStringLiteral("B")},
                     {QStringLiteral("N"), QStringLiteral("linha %1").arg(i + 1)}});
    Report report{QStringLiteral("r")};
    report.page.margins = {10, 10, 10, 10};
    report.page.columns = 2;
    report.page.columnGap = 10;
    report.bind(data);
    Group &g = report.addGroup(QStringLiteral("G"), QStringLiteral("G")).together();
    g.header.withHeight(5).dbText(QStringLiteral("grupo"), {0, 0, 50, 4}, QStringLiteral("G"));
    report.detail.withHeight(10).dbText(QStringLiteral("n"), {0, 0, 50, 5}, QStringLiteral("N"));
    const Document doc = layoutReport(report, FixedTimePaginator);

    // Column 2 holds 27 lines under the header (15 to 285, the sheet ending at 287).
    ASSERT_EQ(doc.pages.size(), 2u);
    const struct {
        const char *component, *text;
        PlacedAt where;
    } esperados[] = {
        {"grupo", "A", {1, 10, 10}},        {"n", "linha 20", {1, 10, 205}}, {"grupo", "B", {1, 110, 10}},
        {"n", "linha 21", {1, 110, 15}},    {"n", "linha 47", {1, 110, 275}}, {"n", "linha 48", {2, 10, 15}},
    };
    for (const auto &e : esperados) {
        const PlacedAt got = placeOf(doc, QString::fromUtf8(e.component), QString::fromUtf8(e.text));
        EXPECT_EQ(got.page, e.where.page) << e.text;
        EXPECT_NEAR(got.x, e.where.x, 1e-9) << e.text;
        EXPECT_NEAR(got.y, e.where.y, 1e-9) << e.text;
    }
    // The repeated header on page 2.
    EXPECT_EQ(doc.pages[1].items.front().text, QStringLiteral("B"));
    EXPECT_DOUBLE_EQ(doc.pages[1].items.front().rect.x(), 10);
}
