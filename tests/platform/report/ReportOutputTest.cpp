/*
 * Sends the sample report through each way out (export by device name, a printer, the modal
 * preview and the preview's own save path) and judges what arrives. Written files are not compared
 * byte by byte: poppler's tools, QTextDocument, QXmlStreamReader and Planilha turn them back into
 * text, which is matched against the one table SamplePages. The previews run without a person: a
 * zero timer drives the modal window, chooseFile answers in place of the file dialog, and
 * recorders on the stack note the messages shown and the files opened. The preview's save folder
 * belongs to the class and outlives each window, so tests that depend on proposed paths set it
 * first.
 */
#include "SampleReport.h"
#include "support/AbridorRegistro.h"
#include "support/DialogoRoteiro.h"
#include "support/LimiteTamanho.h"
#include "support/QtPrinters.h"

#include "platform/ErroAplicacao.h"
#include "platform/planilha/Planilha.h"
#include "platform/report/Paginator.h"
#include "platform/report/ReportExport.h"
#include "platform/report/ReportOutput.h"
#include "platform/report/ReportPreview.h"
#include "platform/report/ReportRenderer.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QFile>
#include <QHash>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTextDocument>
#include <QTimer>
#include <QXmlStreamReader>

#include <gtest/gtest.h>

using namespace q582;
using namespace q582::report;

namespace {

// Output of a poppler tool (installed with the module's packages) on `pdf`.
QString poppler(const QString &tool, const QStringList &args)
{
    QProcess p;
    p.start(tool, args);
    // waitForFinished returns false after 30 seconds and also when the tool could not be started.
    // The failure is added rather than asserted because gtest's fatal assertions only compile in
    // functions that return void; the empty string then makes the caller's own checks fail.
    if (!p.waitForFinished(30000) || p.exitCode() != 0) {
        ADD_FAILURE() << tool.toStdString() << " falhou (poppler-utils instalado?)";
        return {};
    }
    return QString::fromUtf8(p.readAllStandardOutput());
}

// The text of each page of `pdf`, in order.
QStringList pdfPages(const QString &pdf)
{
    // pdftotext closes each page with a form feed, so four pages split into five pieces, the last
    // one empty, and that piece is dropped. Empty output splits into a single empty piece, which
    // is dropped too, so a failed tool yields no pages at all.
    QStringList pages = poppler(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")}).split(u'\f');
    if (!pages.isEmpty() && pages.last().trimmed().isEmpty()) pages.removeLast();
    return pages;
}

// Texts of the sample report, page by page, each as it must appear in the PDF.
const std::vector<QStringList> SamplePages = {
    {"PREFEITURA MUNICIPAL DE SÃO JOÃO DO ARAGUAIA", "DEMONSTRATIVO POR PODER E ÓRGÃO", "Secretaria de Educação",
     "1.234.567,89", "Secretaria de Saúde", "Farmácia Popular", "-6.199,00", "Página 1 de 4"},
    {"Câmara Municipal", "Estorno de Empenho", "-90.000,00", "Nota: o poder encerrou o período com saldo negativo.",
     "TOTAL GERAL", "1.491.215,36", "RESUMO POR PODER", "Página 2 de 4"},
    {"NOTAS EXPLICATIVAS", "referência.", "Página 3 de 4"},
    {"NOTAS EXPLICATIVAS", "Legislativo.", "paginação.", "Página 4 de 4"},
};

void expectSamplePages(const QString &pdf)
{
    const QStringList pages = pdfPages(pdf);
    // Guards the indexing in the loop below. A fatal assertion leaves only this helper, not the
    // test that called it.
    ASSERT_EQ(pages.size(), qsizetype(SamplePages.size()));
    // Each text is sought on its own page only, so a text that moved to a neighbouring page fails
    // even though the file still holds it.
    for (std::size_t i = 0; i < SamplePages.size(); ++i)
        for (const QString &text : SamplePages[i])
            EXPECT_TRUE(pages[qsizetype(i)].contains(text)) << "page " << i + 1 << " lacks " << text.toStdString();
}

// The texts a person sees in each kind of file, read back with a real reader of that
// kind, in reading order.
QString pdfText(const QString &file) { return pdfPages(file).join(u'\n'); }

// toPlainText leaves out the document's title, so it is put in front; the title test relies on it
// being the very first text. A file that cannot be opened gives an empty string, which no expected
// text matches.
QString htmlText(const QString &file)
{
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly)) return {};
    QTextDocument doc;
    doc.setHtml(QString::fromUtf8(f.readAll()));
    return doc.metaInformation(QTextDocument::DocumentTitle) + u'\n' + doc.toPlainText();
}

// A strict XML reader is used here because QTextDocument accepts broken markup without complaint
// and would hide an ill-formed file.
QString xhtmlText(const QString &file)
{
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly)) return {};
    QXmlStreamReader xml(&f);
    QString text;
    bool rootIsXhtml = false;
    while (!xml.atEnd()) {
        xml.readNext();
        // The default namespace is what makes the root XHTML; a plain html element without it
        // leaves the flag false and is reported after the loop.
        if (xml.isStartElement() && xml.name() == u"html")
            rootIsXhtml = xml.namespaceUri() == u"http://www.w3.org/1999/xhtml";
        // Each br or div starts a new line, so texts of neighbouring blocks do not run together.
        // Runs of whitespace alone are skipped, since they may be mere indentation of the markup.
        if (xml.isStartElement() && (xml.name() == u"br" || xml.name() == u"div")) text += u'\n';
        if (xml.isCharacters() && !xml.isWhitespace()) text += xml.text();
    }
    // atEnd is also true once the reader has met an error, so the loop ends the same way for a
    // broken file as for a whole one. Only hasError tells them apart.
    if (xml.hasError()) ADD_FAILURE() << "XHTML mal formado: " << xml.errorString().toStdString();
    if (!rootIsXhtml) ADD_FAILURE() << "sem o elemento html do XHTML";
    return text;
}

// Every cell of the first sheet, row by row, "|" between the cells of a row; numbers as
// the workbook stores them ("1234567.89").
QString workbookText(const QString &file)
{
    Planilha book(file);
    book.selecionaAba(book.abas().constFirst());
    QString text;
    // The sheet's end is taken to be three empty rows in a row, so gaps of one or two rows between
    // blocks are read across. With text in rows 1 to 5 and in row 8, rows 6 and 7 count to 2, row
    // 8 sets the count back to 0, and reading stops after row 11. Only the first 40 columns are
    // looked at.
    for (int row = 1, empty = 0; empty < 3; ++row) {
        QStringList cells;
        for (int col = 1; col <= 40; ++col) {
            const ValorCelula v = book.le(EnderecoCelula{row, col});
            if (!v.vazia()) cells.append(v.conteudo());
        }
        // Empty cells were not collected, so the joined row keeps the order of its texts but not
        // their columns. Column positions need a check on the cells themselves.
        empty = cells.isEmpty() ? empty + 1 : 0;
        text += cells.join(u'|') + u'\n';
    }
    return text;
}

// A missing file and an empty one both give an empty array, so compare against contents that are
// not empty.
QByteArray contents(const QString &file)
{
    QFile f(file);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// ImprimeRelatorio gives its caller no handle on the window it shows, so the preview is looked up
// among the application's visible top-level windows. The pointer is borrowed, and null means that
// no preview is showing.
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
    // The first two lines pdffonts prints are the column headings and a rule, hence mid(2).
    const QStringList fonts = poppler(QStringLiteral("pdffonts"), {pdf}).split(u'\n', Qt::SkipEmptyParts).mid(2);
    // Without this an empty list would let the loop below pass having checked nothing.
    ASSERT_FALSE(fonts.isEmpty());
    for (const QString &font : fonts) {   // columns: name type encoding emb sub uni object ID
        const QStringList columns = font.split(u' ', Qt::SkipEmptyParts);
        // Counted from the right because a font's type may hold a space, while the object ID
        // always fills two columns. "Font CID TrueType Identity-H yes yes yes 12 0" splits into 9
        // pieces, and index 9 - 5 = 4 is the emb column.
        EXPECT_EQ(columns.value(columns.size() - 5), QStringLiteral("yes")) << font.toStdString();
    }
    const QString info = poppler(QStringLiteral("pdfinfo"), {pdf});
    EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Creator:\\s+Kestrano")))) << info.toStdString();
}

// A PDF bears its report's own title, as the preview's caption does; the module's name
// serves a report without one.
TEST(ReportOutput, PdfTitleIsTheReportsOwn)
{
    const struct {
        const char *documentTitle, *pdfTitle;
    } cases[] = {
        {"Anexo 14 - Receita de Alienação de Ativos e Aplicação de Recursos",
         "Anexo 14 - Receita de Alienação de Ativos e Aplicação de Recursos"},
        {"", "QORA"},
    };
    QTemporaryDir dir;
    for (const auto &c : cases) {
        test::SampleReport sample;
        sample.report.documentTitle = QString::fromUtf8(c.documentTitle);
        const QString pdf = dir.filePath(QStringLiteral("titulo.pdf"));
        ExportaRelatorio(sample.report, QStringLiteral("PDF"), pdf);
        const QString info = poppler(QStringLiteral("pdfinfo"), {pdf});
        // With (?m) the anchors match at each line, so the capture is the Title line alone. When
        // pdfinfo prints no such line the capture is empty, which equals neither expected title.
        const QRegularExpressionMatch title = QRegularExpression(QStringLiteral("(?m)^Title:\\s+(.*)$")).match(info);
        EXPECT_EQ(title.captured(1).trimmed(), QString::fromUtf8(c.pdfTitle)) << info.toStdString();
    }
}

TEST(ReportOutput, PrintsToAPdfPrinterWithoutAScreen)
{
    test::SampleReport sample;
    QTemporaryDir dir;
    QPrinter printer(QPrinter::HighResolution);
    // In this format QPrinter writes a file and needs no installed printer, so the printing path
    // can be held to the same page table as the export.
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
    // The error comes from inside the report's own printing, while a file of the target's name
    // already exists. That file must come through with its bytes intact.
    sample.report.summary.onPrint([](Band &, PrintContext &) { throw ErroAplicacao(QStringLiteral("falha no meio")); });
    EXPECT_THROW(ExportaRelatorio(sample.report, QStringLiteral("PDF"), pdf), ErroAplicacao);
    QFile kept(pdf);
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), QByteArray("anterior"));

    // Takes the failing handler away, so that the failures below come from the format and from the
    // folder.
    sample.report.summary.beforePrint = nullptr;
    EXPECT_THROW(ExportaRelatorio(sample.report, QStringLiteral("RTF"), pdf), ErroAplicacao);   // not offered
    const QString missingFolder = dir.filePath(QStringLiteral("nao_existe/anexo.pdf"));
    // Caught by hand because the message is examined: it must name the path as the platform writes
    // it, with its own separators.
    try {
        ExportaRelatorio(sample.report, QStringLiteral("PDF"), missingFolder);
        ADD_FAILURE() << "export to a missing folder should fail";
    } catch (const ErroAplicacao &e) {
        EXPECT_TRUE(e.mensagem().contains(QDir::toNativeSeparators(missingFolder))) << e.mensagem().toStdString();
    }
    EXPECT_FALSE(QFile::exists(missingFolder));
}

TEST(ReportOutput, PreviewPagesZoomsAndCloses)
{
    test::SampleReport sample;
    ReportPreview preview(layoutReport(sample.report));
    bool closed = false;
    QObject::connect(&preview, &ReportPreview::closed, [&] { closed = true; });
    preview.show();
    // Lets the pending show and layout events be handled before the window's page and zoom are
    // read.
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
    // Runs before the window shows. The later "page 4" event proves that the page chosen here
    // survives the showing, and the zoom of 95 is checked there too.
    sample.report.previewFormCreate = [&](ReportPreview &p) {
        p.setZoom(95);
        p.lastPage();   // before the window shows, as some annex windows do
        events.push_back(QStringLiteral("create"));
    };
    sample.report.previewFormClose = [&](Report &r) {
        events.push_back(QStringLiteral("close"));
        // This export runs while ImprimeRelatorio has not yet returned, so the report must be fit
        // to be laid out again from within its own close handler.
        ExportaRelatorio(r, QStringLiteral("PDF"), pdf);   // as the annex windows do
    };
    // Queued before the blocking call below, so it fires in the event loop that runs while the
    // preview is open. Closing the window is what lets ImprimeRelatorio return.
    QTimer::singleShot(0, [&] {
        ReportPreview *p = openPreview();
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(p->zoom(), 95);
        // The data set's controls are off while the preview of a report with rows is open; the
        // check after the call shows that they come back on.
        EXPECT_FALSE(sample.linhas.controlsEnabled());
        events.push_back(QStringLiteral("page %1").arg(p->currentPage()));
        p->previousPage();
        events.push_back(QStringLiteral("page %1").arg(p->currentPage()));
        p->close();
    });
    ImprimeRelatorio(sample.report);

    // The order is the contract: create, then the window in use, then close, all before
    // ImprimeRelatorio returns.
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
    // Starts false so that the test also fails if the timer's function never ran.
    bool enabledDuringPreview = false;
    QTimer::singleShot(0, [&] {
        enabledDuringPreview = sample.linhas.controlsEnabled();
        if (ReportPreview *p = openPreview()) p->close();
    });
    ImprimeRelatorio(sample.report);
    EXPECT_TRUE(enabledDuringPreview);
}

// Every device the report output offers writes a file its own kind of reader opens,
// holding every page's texts.
struct DeviceCase {
    // Doubles as the suffix of the generated test's name, so it must be unique in the list and
    // made of ASCII letters, digits or underscores.
    const char *device;
    const char *file;
    // One of the readers above. It returns the text of the whole file, so this suite checks that a
    // text is present and not on which page it stands.
    QString (*read)(const QString &);
    bool figuresAsNumbers;   // a workbook keeps the figures as numbers
};

// The sample's figures as a workbook stores them.
const QHash<QString, QString> StoredFigures{{QStringLiteral("1.234.567,89"), QStringLiteral("1234567.89")},
                                            {QStringLiteral("-6.199,00"), QStringLiteral("-6199")},
                                            {QStringLiteral("-90.000,00"), QStringLiteral("-90000")},
                                            {QStringLiteral("1.491.215,36"), QStringLiteral("1491215.36")}};

// Holds no state: it only ties the parameter to the suite, and each case builds its own report and
// folder.
class ExportDevices : public ::testing::TestWithParam<DeviceCase> {};

TEST_P(ExportDevices, WriteAFileItsReaderOpensWithEveryPage)
{
    const DeviceCase &c = GetParam();
    test::SampleReport sample;
    sample.report.documentTitle = QStringLiteral("Demonstrativo de teste");
    QTemporaryDir dir;
    const QString file = dir.filePath(QString::fromUtf8(c.file));
    ExportaRelatorio(sample.report, QString::fromUtf8(c.device), file);

    const QString text = c.read(file);
    for (const QStringList &page : SamplePages)
        for (const QString &expected : page) {
            // Only figures are in the table; other texts fall back to themselves. For a workbook
            // "1.234.567,89" is sought as "1234567.89", while "TOTAL GERAL" is sought unchanged.
            const QString shown = c.figuresAsNumbers ? StoredFigures.value(expected, expected) : expected;
            EXPECT_TRUE(text.contains(shown)) << c.device << " lacks " << shown.toStdString();
        }
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QString::fromUtf8(c.file)});   // no leftovers
}

// The lower-case "xhtml" checks that the device is accepted in that spelling too. "Lotus" is read
// back by the same workbook reader as "XLSX".
INSTANTIATE_TEST_SUITE_P(
    ReportOutput, ExportDevices,
    ::testing::Values(DeviceCase{"PDF", "anexo.pdf", pdfText, false}, DeviceCase{"HTML", "anexo.html", htmlText, false},
                      DeviceCase{"xhtml", "anexo.xhtml", xhtmlText, false},
                      DeviceCase{"XLSX", "anexo.xlsx", workbookText, true},
                      DeviceCase{"Lotus", "anexo-lotus.xlsx", workbookText, true}),
    [](const ::testing::TestParamInfo<DeviceCase> &info) { return std::string(info.param.device); });

TEST(ReportOutput, PagesKeepTheirTitleAndTheirFiguresTheirPlace)
{
    test::SampleReport sample;
    sample.report.documentTitle = QStringLiteral("Anexo 01 - Balanço <Orçamentário> & cia");
    const Document doc = layoutReport(sample.report);
    QTemporaryDir dir;

    // The page's title, escaped so that the markup stays whole.
    for (const char *device : {"HTML", "XHTML"}) {
        // The file is named after the device and has no extension, so the format can only come
        // from exportFormat. Its result is dereferenced unchecked, which requires a known device
        // name.
        const QString file = dir.filePath(QString::fromUtf8(device));
        writeDocument(doc, *exportFormat(QString::fromUtf8(device)), file);
        // QTextDocument decodes the entities, so a title whose < > and & were escaped reads back
        // exactly as it was set, while raw ones would be taken for markup.
        EXPECT_TRUE(htmlText(file).startsWith(sample.report.documentTitle)) << device;
    }

    // In the workbook a figure is a number in the column of its heading, on the row of
    // its line; codes, dashes and labels stay text.
    const QString xlsx = dir.filePath(QStringLiteral("anexo.xlsx"));
    writeDocument(doc, ExportFormat::Workbook, xlsx);
    Planilha book(xlsx);
    book.selecionaAba(book.abas().constFirst());
    // Only the first "VALOR" is kept, as later ones may head other blocks. The search stops after
    // the row holding the name, so the heading must stand on that row or above it.
    std::optional<EnderecoCelula> heading, name;
    for (int row = 1; row <= 60 && !name; ++row)
        for (int col = 1; col <= 10; ++col) {
            const QString v = book.le(EnderecoCelula{row, col}).conteudo();
            if (v == u"VALOR" && !heading) heading = EnderecoCelula{row, col};
            if (v == u"Ensino Fundamental") name = EnderecoCelula{row, col};
        }
    // Both optionals are dereferenced below, so the test has to end here if either text was not
    // found.
    ASSERT_TRUE(heading && name);
    // Crosses the line's row with the heading's column: a heading at row 5, column 3 and a name at
    // row 7, column 2 would lead to the cell at row 7, column 3.
    const ValorCelula amount = book.le(EnderecoCelula{name->linha, heading->coluna});
    // 123456789 with 2 decimal places is 1234567.89, built from an integer so that no binary
    // rounding enters the comparison.
    EXPECT_EQ(amount.numero(), Currency::fromScaled(123456789, 2));
    EXPECT_EQ(book.le(EnderecoCelula{name->linha, 1}).numero(), Currency(1));   // the line counter
    const ValorCelula label = book.le(EnderecoCelula{heading->linha, heading->coluna});
    EXPECT_EQ(label.tipo(), ValorCelula::Tipo::Texto);
}

TEST(ReportOutput, ThePreviewBearsTheReportsTitleAndProposesItsFile)
{
    // A folder left behind by another test would change the paths expected below.
    ReportPreview::setSaveFolder({});
    test::SampleReport sample;
    sample.report.documentTitle = QStringLiteral("Anexo 01 - Balanço Orçamentário");
    QTemporaryDir dir;
    sample.report.suggestedFile = dir.filePath(QStringLiteral("PAGINA/2026/STN_RREO_ANX013.PDF"));
    QString title, proposedPdf, proposedSheet;
    // The window can be found only while ImprimeRelatorio runs, so its answers are copied into
    // strings that outlive it and compared afterwards.
    QTimer::singleShot(0, [&] {
        ReportPreview *p = openPreview();
        ASSERT_NE(p, nullptr);
        title = p->windowTitle();
        proposedPdf = p->proposedFile(ExportFormat::Pdf);
        proposedSheet = p->proposedFile(ExportFormat::Workbook);
        p->close();
    });
    ImprimeRelatorio(sample.report);

    EXPECT_EQ(title, QStringLiteral("Anexo 01 - Balanço Orçamentário"));
    EXPECT_EQ(proposedPdf, sample.report.suggestedFile);
    // For another format only the extension changes, here from ".PDF" to ".xlsx"; folder and base
    // name stay. The PDF proposal above keeps even the upper-case extension.
    EXPECT_EQ(proposedSheet, dir.filePath(QStringLiteral("PAGINA/2026/STN_RREO_ANX013.xlsx")));

    // Without a title the caption never shows the report's internal name.
    sample.report.documentTitle.clear();
    // Built straight from a document, with no suggested file set, so the proposal falls back to
    // the stock name with the format's extension.
    ReportPreview untitled(layoutReport(sample.report));
    EXPECT_FALSE(untitled.windowTitle().contains(sample.report.name));
    EXPECT_TRUE(untitled.proposedFile(ExportFormat::Html).endsWith(QStringLiteral("/Relatorio.html")));
}

// The save dialog opens in the year's output folder (never the folder the program started
// in), or in the folder the user last saved a report to in this run; the file proposed
// keeps the report's name.
TEST(ReportOutput, TheSaveDialogOpensInTheYearsFolderOrTheLastOneUsed)
{
    QTemporaryDir dir;
    const QString ano = dir.filePath(QStringLiteral("PAGINA/2026")), escolhida = dir.filePath(QStringLiteral("meus"));
    // Only the folder the user will choose is made here. The year's folder is left absent, so that
    // finding it later shows that asking for a proposal created it.
    ASSERT_TRUE(QDir().mkpath(escolhida));
    ReportPreview::setSaveFolder(ano);
    test::SampleReport sample;
    // A new preview for each question, so whatever carries over from one to the next must be held
    // by the class and not by a window.
    const auto proposta = [&](const QString &sugerido, ExportFormat formato = ExportFormat::Pdf) {
        ReportPreview preview(layoutReport(sample.report));
        preview.setSuggestedFile(sugerido);
        return preview.proposedFile(formato);
    };
    const QString anexo = dir.filePath(QStringLiteral("AP/PAGINA/2026/STN_RREO_ANX141.PDF"));
    const struct {
        const char *what;
        QString suggested, proposed;
    } antes[] = {
        {"a name alone", QStringLiteral("Report.pdf"), ano + QStringLiteral("/Report.pdf")},
        {"no name", QString(), ano + QStringLiteral("/Relatorio.pdf")},
        {"the annex's own PDF", anexo, anexo},
    };
    for (const auto &c : antes) EXPECT_EQ(proposta(c.suggested), c.proposed) << c.what;
    EXPECT_TRUE(QFileInfo(ano).isDir());   // made for the dialog to open in
    EXPECT_TRUE(QFileInfo(anexo).dir().exists());

    // Saved once elsewhere: every preview after it proposes that folder.
    {
        ReportPreview preview(layoutReport(sample.report));
        preview.setSuggestedFile(QStringLiteral("Report.pdf"));
        // Stands in for the file dialog and answers with a folder unlike both the year's and the
        // annex's own.
        preview.chooseFile = [&](const QString &, ExportFormat f) {
            return std::optional(ReportPreview::FileChoice{escolhida + QStringLiteral("/balanco.pdf"), f});
        };
        preview.saveWithDialog(ExportFormat::Pdf);
        // The expectations below rest on this save having succeeded, so the test ends here if it
        // did not.
        ASSERT_TRUE(QFileInfo::exists(escolhida + QStringLiteral("/balanco.pdf")));
    }
    // Once the user has saved somewhere, that folder wins even over a full suggested path, of
    // which only the file name is kept: ".../AP/PAGINA/2026/STN_RREO_ANX141.PDF" becomes
    // "meus/STN_RREO_ANX141.PDF".
    EXPECT_EQ(proposta(anexo), escolhida + QStringLiteral("/STN_RREO_ANX141.PDF"));
    EXPECT_EQ(proposta(QStringLiteral("Report.pdf"), ExportFormat::Workbook), escolhida + QStringLiteral("/Report.xlsx"));
    // A new run's folder starts afresh.
    ReportPreview::setSaveFolder(ano);
    EXPECT_EQ(proposta(QStringLiteral("Report.pdf")), ano + QStringLiteral("/Report.pdf"));
    // Clears the shared folder, which would otherwise point into a temporary directory that is
    // deleted when this test ends.
    ReportPreview::setSaveFolder({});
}

TEST(ReportOutput, ThePreviewSavesTheChosenTypeAndOpensTheSpreadsheet)
{
    test::SampleReport sample;
    ReportPreview preview(layoutReport(sample.report));
    QTemporaryDir dir;
    teste::AbridorRegistro opened;
    teste::DialogoRoteiro dialogs;
    std::vector<ExportFormat> offered;
    // The name has no extension on purpose: the save must add the one of the chosen type, giving
    // "anexo.html".
    ReportPreview::FileChoice answer{dir.filePath(QStringLiteral("anexo")), ExportFormat::Html};
    // The answer is captured by reference, so assigning to it below changes what the next dialog
    // returns. The format passed in is noted to show which type each button offers first.
    preview.chooseFile = [&](const QString &, ExportFormat first) {
        offered.push_back(first);
        return std::optional(answer);
    };

    // The argument is only the type offered first; the type in the answer decides what is written.
    preview.saveWithDialog(ExportFormat::Pdf);   // "Salvar PDF", HTML chosen in the list
    EXPECT_TRUE(htmlText(dir.filePath(QStringLiteral("anexo.html"))).contains(QStringLiteral("TOTAL GERAL")));
    EXPECT_TRUE(opened.abertos.isEmpty());

    answer = {dir.filePath(QStringLiteral("anexo.xlsx")), ExportFormat::Workbook};
    preview.saveWithDialog(ExportFormat::Workbook);   // "Planilha": written, then opened
    // The file opened is exactly the one chosen: a name that already ends in ".xlsx" gets no
    // second extension. The HTML save before it opened nothing.
    EXPECT_EQ(opened.abertos, QStringList{answer.fileName});
    EXPECT_TRUE(workbookText(answer.fileName).contains(QStringLiteral("TOTAL GERAL")));

    EXPECT_EQ(offered, (std::vector<ExportFormat>{ExportFormat::Pdf, ExportFormat::Workbook}));
    EXPECT_TRUE(dialogs.mostrados.empty());
}

// An export that cannot be written tells the user which file, in Portuguese, and leaves
// an earlier file of that name as it was, whatever the type.
struct FailureCase {
    // Used as the generated test's name, under the same limits as the device names above.
    const char *what;
    ExportFormat format;
};

class ExportFailures : public ::testing::TestWithParam<FailureCase> {};

TEST_P(ExportFailures, NameTheFileAndKeepTheEarlierOne)
{
    const FailureCase &c = GetParam();
    test::SampleReport sample;
    ReportPreview preview(layoutReport(sample.report));
    teste::AbridorRegistro opened;
    teste::DialogoRoteiro dialogs;
    QTemporaryDir dir;
    const QString ext = exportExtension(c.format);
    // Expects exactly one message since the last call and clears the record at the end, so that
    // each failure is counted on its own.
    const auto expectToldAbout = [&](const QString &file) {
        ASSERT_EQ(dialogs.mostrados.size(), 1u);
        EXPECT_EQ(dialogs.mostrados[0].tipo, TipoDialogo::Erro);
        EXPECT_TRUE(dialogs.mostrados[0].texto.contains(QDir::toNativeSeparators(file)))
            << dialogs.mostrados[0].texto.toStdString();
        EXPECT_TRUE(dialogs.mostrados[0].texto.startsWith(QStringLiteral("Não foi possível")))
            << dialogs.mostrados[0].texto.toStdString();
        dialogs.mostrados.clear();
    };

    // A folder that cannot be written (here a file stands where the folder should be).
    QFile(dir.filePath(QStringLiteral("pasta"))).open(QIODevice::WriteOnly);
    const QString inNoFolder = dir.filePath(QStringLiteral("pasta/anexo") + ext);
    EXPECT_FALSE(preview.saveAs(inNoFolder, c.format));
    expectToldAbout(inNoFolder);

    // A write that fails half way (a full disk): the earlier file is untouched.
    const QString earlier = dir.filePath(QStringLiteral("anexo") + ext);
    {
        QFile f(earlier);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("versão anterior");
    }
    // Starts true so that only a failure reported by saveAs can satisfy the check after the block.
    bool saved = true;
    {
        // Lives for this one save only, so that nothing after the block runs under the limit.
        const teste::LimiteDeTamanho limit(512);
        saved = preview.saveAs(earlier, c.format);
    }
    EXPECT_FALSE(saved);
    expectToldAbout(earlier);
    EXPECT_EQ(contents(earlier), QByteArray("versão anterior"));

    // A file that cannot be replaced (here a folder holds its name, as a file open in
    // another program holds it on the desktop).
    const QString held = dir.filePath(QStringLiteral("aberto") + ext);
    // The inner folder keeps the outer one from being empty, so it cannot simply be removed to
    // make room for the file; its survival is checked after the save.
    ASSERT_TRUE(QDir().mkpath(held + QStringLiteral("/dentro")));
    EXPECT_FALSE(preview.saveAs(held, c.format));
    expectToldAbout(held);
    EXPECT_TRUE(QDir(held + QStringLiteral("/dentro")).exists());

    // Only files are listed, in name order, so the folder standing under the held name does not
    // appear. What remains is the earlier file and the one blocking the folder.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files),
              (QStringList{QStringLiteral("anexo") + ext, QStringLiteral("pasta")}));   // no leftovers
    // Matters most for the workbook, which the preview opens after a successful save: a failed one
    // must open nothing.
    EXPECT_TRUE(opened.abertos.isEmpty());
}

INSTANTIATE_TEST_SUITE_P(ReportOutput, ExportFailures,
                         ::testing::Values(FailureCase{"PDF", ExportFormat::Pdf}, FailureCase{"HTML", ExportFormat::Html},
                                           FailureCase{"XHTML", ExportFormat::Xhtml},
                                           FailureCase{"Planilha", ExportFormat::Workbook}),
                         [](const ::testing::TestParamInfo<FailureCase> &info) { return std::string(info.param.what); });
