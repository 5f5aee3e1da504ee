#include "SampleReport.h"
#include "support/QtPrinters.h"

#include "platform/ErroAplicacao.h"
#include "platform/report/Paginator.h"
#include "platform/report/TextMetrics.h"

#include <QBuffer>
#include <QFile>
#include <QSet>

#include <gtest/gtest.h>

#include <algorithm>

using namespace q582;
using namespace q582::report;

namespace {

const LayoutOptions FixedTime{QDateTime(QDate(2024, 3, 5), QTime(14, 30))};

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
    // and the notes section numbered on its own.
    test::SampleReport sample;
    QFile expected(QStringLiteral(Q582_SOURCE_DIR "/tests/platform/report/sample_report.dump"));
    ASSERT_TRUE(expected.open(QIODevice::ReadOnly));
    EXPECT_EQ(layoutReport(sample.report, FixedTime).dump(), QString::fromUtf8(expected.readAll()));
}

TEST(Paginator, EmptyDataPrintsHeadersSummaryAndFootersOnly)
{
    test::SampleReport sample;
    sample.linhas.rows().clear();
    const Document doc = layoutReport(sample.report, FixedTime);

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
    EXPECT_EQ(itemsOf(doc, QStringLiteral("ppPagina"))[0]->text, QStringLiteral("Página 1 de 1"));
}

TEST(Paginator, GroupsKeptTogetherMoveWholeOrFlowWhenLargerThanAPage)
{
    // Group 1: 3 lines; group 2: 40 lines of 10 mm, more than a page: it moves to a
    // fresh page once, then flows, and every line prints exactly once.
    SmallReport small(43);
    Group &g = small.report.addGroup(QStringLiteral("G"), QStringLiteral("G")).together();
    g.header.withHeight(10).dbText(QStringLiteral("cab"), {0, 0, 50, 5}, QStringLiteral("G"));
    const Document doc = layoutReport(small.report, FixedTime);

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
    const Document doc = layoutReport(small.report, FixedTime);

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
    const Document doc = layoutReport(small.report, FixedTime);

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
    const Document doc = layoutReport(small.report, FixedTime);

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
    const Document doc = layoutReport(small.report, FixedTime);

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
    const Document doc = layoutReport(small.report, FixedTime);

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
    const Document doc = layoutReport(small.report, FixedTime);

    const auto lines = itemsOf(doc, QStringLiteral("n"));
    ASSERT_EQ(lines.size(), 2u);
    TextMetrics metrics;
    const QStringList wrapped = metrics.wrap(FontSpec(), longText, 40);
    ASSERT_GT(wrapped.size(), 2);
    EXPECT_EQ(lines[0]->text, wrapped.join(u'\n'));
    EXPECT_NEAR(lines[0]->rect.height(), wrapped.size() * metrics.lineHeight(FontSpec()), 1e-9);
    EXPECT_NEAR(lines[1]->rect.y(), lines[0]->rect.bottom(), 1e-9);
}

TEST(Paginator, SectionsStartTheirOwnPagesWithTheirOwnNumbers)
{
    // A report without data of its own: its detail prints once and holds two sections.
    Report main(QStringLiteral("principal"));
    MemoryPipeline a(QStringLiteral("a"), {{{QStringLiteral("T"), QStringLiteral("Anexo I-A")}}});
    MemoryPipeline b(QStringLiteral("b"), {{{QStringLiteral("T"), QStringLiteral("Anexo I-B")}}});
    main.bind(a, false).bind(b, false);
    for (const QString &name : {QStringLiteral("a"), QStringLiteral("b")}) {
        auto sec = std::make_shared<Report>(QStringLiteral("sec_") + name);
        sec->page.paper = Paper::Letter;
        sec->page.orientation = name == u"b" ? Orientation::Landscape : Orientation::Portrait;
        sec->dataPipeline = name;
        sec->detail.withHeight(6).dbText(QStringLiteral("t"), {0, 0, 80, 5}, QStringLiteral("T"));
        sec->pageFooter.withHeight(6).components.system(QStringLiteral("pg"), {0, 0, 80, 5}, SystemValue::PageNofM);
        main.detail.components.subReport(QStringLiteral("sub_") + name, {0, 0, 100, 5}, sec, SubReportMode::Section);
    }
    const Document doc = layoutReport(main, FixedTime);

    ASSERT_EQ(doc.pages.size(), 2u);
    EXPECT_EQ(itemsOf(doc, QStringLiteral("t"))[1]->text, QStringLiteral("Anexo I-B"));
    EXPECT_EQ(itemsOf(doc, QStringLiteral("pg"))[0]->text, QStringLiteral("Página 1 de 1"));
    EXPECT_EQ(itemsOf(doc, QStringLiteral("pg"))[1]->text, QStringLiteral("Página 1 de 1"));
    EXPECT_NEAR(doc.pages[0].size.height(), 279.4, 0.1);
    EXPECT_NEAR(doc.pages[1].size.width(), 279.4, 0.1);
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
