// A report's layout saved as bytes and put back on a report built by code.
#include "SampleReport.h"

#include "platform/report/LayoutStream.h"
#include "platform/report/Paginator.h"

#include <gtest/gtest.h>

using namespace q582;
using namespace q582::report;

namespace {

const LayoutOptions FixedTimeLayoutStream{QDateTime(QDate(2024, 3, 5), QTime(14, 30))};

QString dumpOf(Report &r) { return layoutReport(r, FixedTimeLayoutStream).dump(); }

TEST(LayoutStream, AChangedLayoutSavedAndLoadedOntoAFreshReportPrintsTheSamePages)
{
    // Changed as a designer would: a caption moved and retitled, a band taller, a label
    // taken away, a new one added, landscape paper.
    test::SampleReport editado;
    Component &titulo = editado.report.component(QStringLiteral("ppTitulo"));
    titulo.caption = QStringLiteral("DEMONSTRATIVO REVISTO");
    titulo.rect.moveLeft(30);
    titulo.font.bold = true;
    editado.report.summary.height += 4;
    editado.report.setVisible(QStringLiteral("ppColValor"), false);
    editado.report.summary.label(QStringLiteral("Rotulo1"), {10, 9, 60, 4}, QStringLiteral("Conferido por"));
    editado.report.page.orientation = Orientation::Landscape;
    const QString esperado = dumpOf(editado.report);

    test::SampleReport original;
    const QString antes = dumpOf(original.report);
    ASSERT_NE(antes, esperado);
    QString erro;
    ASSERT_TRUE(loadLayout(original.report, saveLayout(editado.report), &erro)) << erro.toStdString();
    // The handlers stayed with the report: group totals, the counter and the region the
    // negative power shows all print as before.
    EXPECT_EQ(dumpOf(original.report), esperado);
}

TEST(LayoutStream, ComponentsTheLayoutLacksAreHiddenAndHandlersAreNeverReplaced)
{
    test::SampleReport fonte;
    fonte.report.summary.components.items().remove_if(
        [](const Component &c) { return c.name == QLatin1String("ppTotalGeral"); });
    const QByteArray bytes = saveLayout(fonte.report);

    test::SampleReport alvo;
    ASSERT_TRUE(loadLayout(alvo.report, bytes));
    EXPECT_FALSE(alvo.report.component(QStringLiteral("ppTotalGeral")).visible);
    EXPECT_EQ(dumpOf(alvo.report), dumpOf(fonte.report));
}

TEST(LayoutStream, PageColumnsAreKeptAndALayoutWrittenWithoutThemPrintsInOne)
{
    test::SampleReport duas;
    duas.report.page.columns = 2;
    duas.report.page.columnGap = 4.5;
    const QByteArray bytes = saveLayout(duas.report);

    test::SampleReport lida;
    ASSERT_TRUE(loadLayout(lida.report, bytes));
    EXPECT_EQ(lida.report.page.columns, 2);
    EXPECT_DOUBLE_EQ(lida.report.page.columnGap, 4.5);
    EXPECT_EQ(dumpOf(lida.report), dumpOf(duas.report));

    // A layout stored before pages had columns: one column, whatever the report held.
    QByteArray antigo = bytes;
    antigo.replace(" columns=\"2\" columnGap=\"4.5\"", "");
    ASSERT_NE(antigo, bytes);
    test::SampleReport velha;
    const QString umaColuna = dumpOf(velha.report);
    velha.report.page.columns = 3;
    ASSERT_TRUE(loadLayout(velha.report, antigo));
    EXPECT_EQ(velha.report.page.columns, 1);
    EXPECT_EQ(dumpOf(velha.report), umaColuna);
}

TEST(LayoutStream, AForeignOrDamagedStreamIsRefusedAndTheReportStaysAsItWas)
{
    test::SampleReport s;
    const QString antes = dumpOf(s.report);
    QByteArray truncado = saveLayout(s.report);
    truncado.chop(40);
    QByteArray outraVersao = saveLayout(s.report);
    outraVersao.replace("version=\"1\"", "version=\"9\"");
    for (const QByteArray &bytes : {QByteArray(), QByteArray("TPF0\x0bTppReport", 14), QByteArray("<outro/>"),
                                    truncado, outraVersao}) {
        QString erro;
        EXPECT_FALSE(isOwnLayout(bytes));
        EXPECT_FALSE(loadLayout(s.report, bytes, &erro));
        EXPECT_FALSE(erro.isEmpty());
    }
    EXPECT_EQ(dumpOf(s.report), antes);
}

}  // namespace
