#include "SampleReport.h"
#include "support/QtPrinters.h"

#include "platform/ErroAplicacao.h"
#include "platform/report/Paginator.h"
#include "platform/report/ReportOutput.h"
#include "platform/report/ReportPreview.h"
#include "platform/report/ReportRenderer.h"

#include <QApplication>
#include <QFile>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

using namespace q582;
using namespace q582::report;

namespace {

// Output of a poppler tool (installed with the module's packages) on `pdf`.
QString poppler(const QString &tool, const QStringList &args)
{
    QProcess p;
    p.start(tool, args);
    if (!p.waitForFinished(30000) || p.exitCode() != 0) {
        ADD_FAILURE() << tool.toStdString() << " falhou (poppler-utils instalado?)";
        return {};
    }
    return QString::fromUtf8(p.readAllStandardOutput());
}

// The text of each page of `pdf`, in order.
QStringList pdfPages(const QString &pdf)
{
    QStringList pages = poppler(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")}).split(u'\f');
    if (!pages.isEmpty() && pages.last().trimmed().isEmpty()) pages.removeLast();
    return pages;
}

// Texts of the sample report, page by page, each as it must appear in the PDF.
const std::vector<QStringList> SamplePages = {
    {"PREFEITURA MUNICIPAL DE SÃO JOÃO DO ARAGUAIA", "DEMONSTRATIVO POR PODER E ÓRGÃO", "Secretaria de Educação",
     "1.234.567,89", "Secretaria de Saúde", "Farmácia Popular", "-6.199,00", "Página 1 de 2"},
    {"Câmara Municipal", "Estorno de Empenho", "-90.000,00", "Nota: o poder encerrou o período com saldo negativo.",
     "TOTAL GERAL", "1.491.215,36", "RESUMO POR PODER", "Página 2 de 2"},
    {"NOTAS EXPLICATIVAS", "Legislativo.", "Página 1 de 2"},
    {"NOTAS EXPLICATIVAS", "paginação.", "Página 2 de 2"},
};

void expectSamplePages(const QString &pdf)
{
    const QStringList pages = pdfPages(pdf);
    ASSERT_EQ(pages.size(), qsizetype(SamplePages.size()));
    for (std::size_t i = 0; i < SamplePages.size(); ++i)
        for (const QString &text : SamplePages[i])
            EXPECT_TRUE(pages[qsizetype(i)].contains(text)) << "page " << i + 1 << " lacks " << text.toStdString();
}

ReportPreview *openPreview()
{
    for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *p = qobject_cast<ReportPreview *>(w); p && p->isVisible()) return p;
    return nullptr;
}

}  // namespace

TEST(ReportOutput, PdfHoldsEveryTextInPageOrderWithItsFontsEmbedded)
{
    test::SampleReport sample;
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("STN_RREO_ANX013.PDF"));
    ExportaRelatorio(sample.report, QStringLiteral("PDF"), pdf);

    expectSamplePages(pdf);
    const QStringList fonts = poppler(QStringLiteral("pdffonts"), {pdf}).split(u'\n', Qt::SkipEmptyParts).mid(2);
    ASSERT_FALSE(fonts.isEmpty());
    for (const QString &font : fonts) {   // columns: name type encoding emb sub uni object ID
        const QStringList columns = font.split(u' ', Qt::SkipEmptyParts);
        EXPECT_EQ(columns.value(columns.size() - 5), QStringLiteral("yes")) << font.toStdString();
    }
    const QString info = poppler(QStringLiteral("pdfinfo"), {pdf});
    EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Title:\\s+QORA")))) << info.toStdString();
    EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Creator:\\s+Kestrano")))) << info.toStdString();
}

TEST(ReportOutput, PrintsToAPdfPrinterWithoutAScreen)
{
    test::SampleReport sample;
    QTemporaryDir dir;
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(dir.filePath(QStringLiteral("impresso.pdf")));
    printDocument(layoutReport(sample.report), printer);
    expectSamplePages(printer.outputFileName());
}

TEST(ReportOutput, ExportFailuresAreClearAndLeaveFilesAlone)
{
    test::SampleReport sample;
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("anexo.pdf"));
    {
        QFile old(pdf);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("anterior");
    }
    sample.report.summary.onPrint([](Band &, PrintContext &) { throw ErroAplicacao(QStringLiteral("falha no meio")); });
    EXPECT_THROW(ExportaRelatorio(sample.report, QStringLiteral("PDF"), pdf), ErroAplicacao);
    QFile kept(pdf);
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), QByteArray("anterior"));

    sample.report.summary.beforePrint = nullptr;
    EXPECT_THROW(ExportaRelatorio(sample.report, QStringLiteral("HTML"), pdf), ErroAplicacao);
    const QString missingFolder = dir.filePath(QStringLiteral("nao_existe/anexo.pdf"));
    EXPECT_THROW(ExportaRelatorio(sample.report, QStringLiteral("PDF"), missingFolder), ErroAplicacao);
    EXPECT_FALSE(QFile::exists(missingFolder));
}

TEST(ReportOutput, PreviewPagesZoomsAndCloses)
{
    test::SampleReport sample;
    ReportPreview preview(layoutReport(sample.report));
    bool closed = false;
    QObject::connect(&preview, &ReportPreview::closed, [&] { closed = true; });
    preview.show();
    QApplication::processEvents();

    EXPECT_EQ(preview.pageCount(), 4);
    EXPECT_EQ(preview.zoom(), 100);
    EXPECT_EQ(preview.currentPage(), 1);
    preview.nextPage();
    EXPECT_EQ(preview.currentPage(), 2);
    preview.lastPage();
    EXPECT_EQ(preview.currentPage(), 4);
    preview.zoomIn();
    EXPECT_EQ(preview.zoom(), 110);
    EXPECT_EQ(preview.currentPage(), 4);   // zooming keeps the page in view
    preview.firstPage();
    EXPECT_EQ(preview.currentPage(), 1);
    preview.close();
    EXPECT_TRUE(closed);
}

TEST(ReportOutput, ImprimeRelatorioReturnsAfterThePreviewAndItsCloseHandler)
{
    test::SampleReport sample;
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("STN_RREO_ANX011.PDF"));
    std::vector<QString> events;
    sample.report.previewFormCreate = [&](ReportPreview &p) {
        p.setZoom(95);
        p.lastPage();   // before the window shows, as some annex windows do
        events.push_back(QStringLiteral("create"));
    };
    sample.report.previewFormClose = [&](Report &r) {
        events.push_back(QStringLiteral("close"));
        ExportaRelatorio(r, QStringLiteral("PDF"), pdf);   // as the annex windows do
    };
    QTimer::singleShot(0, [&] {
        ReportPreview *p = openPreview();
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(p->zoom(), 95);
        EXPECT_FALSE(sample.linhas.controlsEnabled());
        events.push_back(QStringLiteral("page %1").arg(p->currentPage()));
        p->previousPage();
        events.push_back(QStringLiteral("page %1").arg(p->currentPage()));
        p->close();
    });
    ImprimeRelatorio(sample.report);

    EXPECT_EQ(events, (std::vector<QString>{QStringLiteral("create"), QStringLiteral("page 4"), QStringLiteral("page 3"),
                                           QStringLiteral("close")}));
    EXPECT_TRUE(QFile::exists(pdf));
    EXPECT_TRUE(sample.linhas.controlsEnabled());
    EXPECT_EQ(openPreview(), nullptr);
}

TEST(ReportOutput, AnEmptyReportPreviewsWithoutTouchingTheControls)
{
    test::SampleReport sample;
    sample.linhas.rows().clear();
    bool enabledDuringPreview = false;
    QTimer::singleShot(0, [&] {
        enabledDuringPreview = sample.linhas.controlsEnabled();
        if (ReportPreview *p = openPreview()) p->close();
    });
    ImprimeRelatorio(sample.report);
    EXPECT_TRUE(enabledDuringPreview);
}
