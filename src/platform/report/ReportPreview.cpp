/*
 * Shows a laid-out document in a window and sends it to the printer or to a file. PagesView paints
 * the sheets inside a scroll area, and ReportPreview turns page numbers into scroll positions and
 * back through the view's list of page tops. That list is empty until setZoom() runs, so the
 * constructor calls it as soon as the widgets exist. A page asked for while the window is hidden
 * waits in m_pendingPage until showEvent(). Saving runs from proposedFile() through chooseFile and
 * withExtension() to saveAs().
 */
#include "platform/report/ReportPreview.h"

#include "platform/Dialogo.h"
#include "platform/ErroAplicacao.h"
#include "platform/planilha/AbridorPlanilha.h"
#include "platform/report/ReportRenderer.h"

#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QScrollArea>
#include <QScrollBar>
#include <QShowEvent>
#include <QSpinBox>
#include <QStandardPaths>
#include <QToolButton>
#include <QVBoxLayout>

namespace q582::report {

// The pages, one below the other, drawn at the preview's zoom.
class PagesView : public QWidget {
public:
    static constexpr int Gap = 12;   // pixels around and between pages

    explicit PagesView(const Document &document) : m_document(document) {}

    // Rebuilds the page tops and the widget's size for the new scale; paintEvent() and pageTop()
    // index m_tops, so this must run before either is used with pages. At 100 % on a 96-dpi screen
    // a millimetre is 3.78 pixels: an A4 sheet is 793 x 1122, the first top is 12, the second 12 +
    // 1122 + 12 = 1146, and the view is 793 + 24 = 817 wide.
    void setZoom(int percent)
    {
        m_pxPerMm = percent / 100.0 * logicalDpiX() / 25.4;
        m_tops.clear();
        int y = Gap, width = 0;
        for (const Page &p : m_document.pages) {
            m_tops.push_back(y);
            y += int(p.size.height() * m_pxPerMm) + Gap;
            width = std::max(width, int(p.size.width() * m_pxPerMm));
        }
        setFixedSize(width + 2 * Gap, y);
        update();
    }

    // The index is not checked against the number of pages; goToPage() clamps it first.
    int pageTop(int index) const { return m_tops.empty() ? 0 : m_tops[std::size_t(index)]; }

    // Index of the page shown at height y of the view.
    int pageAt(int y) const
    {
        // The tops rise, so the last one that passes wins. Adding Gap undoes the Gap that
        // goToPage() subtracts: a page with its top at 1146 is scrolled to 1134, and 1134 + 12
        // finds that same page again.
        int index = 0;
        for (std::size_t i = 0; i < m_tops.size(); ++i)
            if (m_tops[i] <= y + Gap) index = int(i);
        return index;
    }

protected:
    void paintEvent(QPaintEvent *event) override
    {
        QPainter painter(this);
        painter.fillRect(event->rect(), QColor(128, 128, 128));
        for (std::size_t i = 0; i < m_document.pages.size(); ++i) {
            const Page &page = m_document.pages[i];
            // Centres each sheet, so that pages of different widths share one axis. The size is
            // truncated to whole pixels just as in setZoom(); another rounding here would no
            // longer match the stored tops.
            const QRect sheet((width() - int(page.size.width() * m_pxPerMm)) / 2, m_tops[i],
                              int(page.size.width() * m_pxPerMm), int(page.size.height() * m_pxPerMm));
            if (!sheet.intersects(event->rect())) continue;
            painter.fillRect(sheet, Qt::white);
            // Origin and clip are set for one sheet only, and must be undone before the next sheet
            // is placed in the view's own coordinates.
            painter.save();
            painter.translate(sheet.topLeft());
            // An item that reaches past its sheet must not be drawn on the grey surround or on the
            // next page.
            painter.setClipRect(QRect(QPoint(0, 0), sheet.size()));
            renderPage(painter, page, m_pxPerMm);
            painter.restore();
        }
    }

private:
    const Document &m_document;
    double m_pxPerMm = 1;
    std::vector<int> m_tops;
};

namespace {

// The types the save dialog lists (PDF first: the default device).
const std::pair<ExportFormat, const char *> FileTypes[] = {
    {ExportFormat::Pdf, "Arquivo PDF (*.pdf)"},
    {ExportFormat::Html, "Página HTML (*.html *.htm)"},
    {ExportFormat::Xhtml, "Página XHTML (*.xhtml)"},
    {ExportFormat::Workbook, "Planilha (*.xlsx)"},
};

// The folder a save dialog opens in when the report names none, and the one the user
// last saved a report to (every preview of the run starts there).
QString &saveFolder()
{
    static QString folder;
    return folder;
}

// Empty until a save succeeds and again after setSaveFolder(); while it holds a folder,
// proposedFile() prefers it to the others.
QString &lastFolderUsed()
{
    static QString folder;
    return folder;
}

// Only the last suffix goes, with its dot: "Relatorio.pdf" has 13 characters, 13 - 3 - 1 leaves
// "Relatorio". A name without a suffix comes back unchanged.
QString withoutSuffix(const QString &fileName)
{
    const QFileInfo info(fileName);
    if (info.suffix().isEmpty()) return fileName;
    return fileName.left(fileName.size() - info.suffix().size() - 1);
}

// A name typed without the type's extension gets it ("anexo" saved as HTML: "anexo.html").
QString withExtension(const QString &fileName, ExportFormat format)
{
    // The comparison ignores case, and mid(1) drops the extension's dot, which QFileInfo leaves
    // out. A suffix of another type is kept and the right one added after it: "anexo.pdf" saved as
    // HTML becomes "anexo.pdf.html".
    const QString suffix = QFileInfo(fileName).suffix().toLower();
    const bool fits = suffix == exportExtension(format).mid(1) || (format == ExportFormat::Html && suffix == u"htm");
    return fits ? fileName : fileName + exportExtension(format);
}

std::optional<ReportPreview::FileChoice> chooseWithFileDialog(QWidget *parent, const QString &proposed,
                                                              ExportFormat format)
{
    QStringList filters;
    QString selected;
    for (const auto &[type, filter] : FileTypes) {
        filters.append(QString::fromUtf8(filter));
        if (type == format) selected = filters.last();
    }
    // The spreadsheet button offers the spreadsheet alone: it is opened once written.
    if (format == ExportFormat::Workbook) filters = QStringList{selected};
    // `selected` goes in as the type to preselect and comes back as the one the user picked, which
    // the loop below turns into a format again.
    const QString fileName = QFileDialog::getSaveFileName(
        parent, format == ExportFormat::Workbook ? QStringLiteral("Exportar para planilha") : QStringLiteral("Salvar como"),
        proposed, filters.join(QStringLiteral(";;")), &selected);
    if (fileName.isEmpty()) return std::nullopt;
    for (const auto &[type, filter] : FileTypes)
        if (selected == QString::fromUtf8(filter)) return ReportPreview::FileChoice{fileName, type};
    // The dialog returned a filter that is not in the table: keep the format that was asked for.
    return ReportPreview::FileChoice{fileName, format};
}

// Adds the button at the end of the bar, so the order of the calls in the constructor is the order
// on the screen.
QToolButton *button(QWidget *parent, QLayout *layout, const QString &text, const QString &tip)
{
    auto *b = new QToolButton(parent);
    b->setText(text);
    b->setToolTip(tip);
    layout->addWidget(b);
    return b;
}

}  // namespace

ReportPreview::ReportPreview(Document document, QWidget *parent)
    : QWidget(parent, Qt::Window), m_document(std::move(document))
{
    // The title is read from the member, because the parameter has already been moved from.
    setWindowTitle(m_document.title.isEmpty() ? QStringLiteral("Visualização do relatório") : m_document.title);
    auto *layout = new QVBoxLayout(this);
    auto *bar = new QHBoxLayout;
    layout->addLayout(bar);

    connect(button(this, bar, QStringLiteral("Imprimir"), QStringLiteral("Imprimir o relatório")),
            &QToolButton::clicked, this, &ReportPreview::printWithDialog);
    connect(button(this, bar, QStringLiteral("Salvar PDF"), QStringLiteral("Salvar o relatório em PDF, HTML ou XHTML")),
            &QToolButton::clicked, this, [this] { saveWithDialog(ExportFormat::Pdf); });
    connect(button(this, bar, QStringLiteral("Planilha"), QStringLiteral("Exportar o relatório para uma planilha e abri-la")),
            &QToolButton::clicked, this, [this] { saveWithDialog(ExportFormat::Workbook); });
    connect(button(this, bar, QStringLiteral("|<"), QStringLiteral("Primeira página")), &QToolButton::clicked, this,
            &ReportPreview::firstPage);
    connect(button(this, bar, QStringLiteral("<"), QStringLiteral("Página anterior")), &QToolButton::clicked, this,
            &ReportPreview::previousPage);
    m_pageBox = new QSpinBox(this);
    m_pageBox->setRange(1, std::max(1, pageCount()));
    bar->addWidget(m_pageBox);
    m_pageTotal = new QLabel(QStringLiteral("de %1").arg(pageCount()), this);
    bar->addWidget(m_pageTotal);
    connect(button(this, bar, QStringLiteral(">"), QStringLiteral("Próxima página")), &QToolButton::clicked, this,
            &ReportPreview::nextPage);
    connect(button(this, bar, QStringLiteral(">|"), QStringLiteral("Última página")), &QToolButton::clicked, this,
            &ReportPreview::lastPage);
    connect(button(this, bar, QStringLiteral("-"), QStringLiteral("Diminuir o zoom")), &QToolButton::clicked, this,
            &ReportPreview::zoomOut);
    m_zoomLabel = new QLabel(this);
    bar->addWidget(m_zoomLabel);
    connect(button(this, bar, QStringLiteral("+"), QStringLiteral("Aumentar o zoom")), &QToolButton::clicked, this,
            &ReportPreview::zoomIn);
    bar->addStretch();
    connect(button(this, bar, QStringLiteral("Fechar"), QStringLiteral("Fechar a visualização")),
            &QToolButton::clicked, this, &QWidget::close);

    // The view refers to the member m_document and not to the constructor's parameter, which is
    // gone once the constructor returns.
    m_view = new PagesView(m_document);
    m_scroll = new QScrollArea(this);
    m_scroll->setAlignment(Qt::AlignHCenter);
    m_scroll->setWidget(m_view);
    layout->addWidget(m_scroll, 1);
    m_status = new QLabel(this);
    layout->addWidget(m_status);

    // Acts only when the number differs from the page in view, so a value that merely reflects the
    // scroll position does not pull the view back to the top of that page.
    connect(m_pageBox, &QSpinBox::valueChanged, this, [this](int page) {
        if (page != currentPage()) goToPage(page);
    });
    connect(m_scroll->verticalScrollBar(), &QScrollBar::valueChanged, this, &ReportPreview::updateStatus);
    // Needs the view, the scroll area and the zoom label made above. The window is not visible
    // yet, so with pages in the document this also leaves page 1 pending for the first
    // showEvent().
    setZoom(100);
    resize(900, 700);
    chooseFile = [this](const QString &proposed, ExportFormat format) { return chooseWithFileDialog(this, proposed, format); };
}

ReportPreview::~ReportPreview() = default;

int ReportPreview::currentPage() const
{
    // While a page is pending the scroll bar does not reflect it yet, so the pending number is the
    // answer; nextPage() called twice on a hidden window thus advances two pages.
    if (m_pendingPage > 0) return m_pendingPage;
    return m_view->pageAt(m_scroll->verticalScrollBar()->value()) + 1;
}

void ReportPreview::goToPage(int page)
{
    // Must come before the clamp, whose upper limit of 0 would lie below its lower limit of 1.
    if (pageCount() == 0) return;
    page = std::clamp(page, 1, pageCount());
    if (!isVisible()) {
        m_pendingPage = page;
        return;
    }
    // Cleared before the scroll bar moves: the move calls updateStatus(), and currentPage() would
    // still answer with the pending page.
    m_pendingPage = 0;
    m_scroll->verticalScrollBar()->setValue(m_view->pageTop(page - 1) - PagesView::Gap);
    // The scroll bar sends no signal when its value stays the same, so the page box is brought up
    // to date here as well. A number typed beyond the reachable range is replaced this way.
    updateStatus();
}

void ReportPreview::setZoom(int percent)
{
    // Read before the view is rescaled: the scroll value only makes sense against the old page
    // tops. The page is then brought back to the top at the new scale.
    const int page = pageCount() ? currentPage() : 1;
    m_zoom = std::clamp(percent, 10, 400);
    m_view->setZoom(m_zoom);
    m_zoomLabel->setText(QStringLiteral("%1 %").arg(m_zoom));
    goToPage(page);
}

void ReportPreview::updateStatus()
{
    // Without the block, setting the box would send valueChanged and ask for a page move in the
    // middle of a scroll.
    const QSignalBlocker block(m_pageBox);
    m_pageBox->setValue(currentPage());
}

void ReportPreview::print(QPrinter &printer) const { printDocument(m_document, printer); }

void ReportPreview::saveAsPdf(const QString &fileName) const { writePdf(m_document, fileName); }

QString ReportPreview::statusText() const { return m_status->text(); }

void ReportPreview::printWithDialog()
{
    QPrinter printer(QPrinter::HighResolution);
    QPrintDialog dialog(&printer, this);
    // An empty document has no pages, yet the dialog still gets a valid range, 1 to 1.
    dialog.setMinMax(1, std::max(1, pageCount()));
    if (dialog.exec() != QDialog::Accepted) return;
    try {
        // The page range chosen in the dialog travels inside the printer; printDocument() reads it
        // from there.
        print(printer);
        m_status->clear();
    } catch (const ErroAplicacao &e) {
        m_status->setText(e.mensagem());
    }
}

void ReportPreview::setSaveFolder(const QString &folder)
{
    saveFolder() = folder;
    // The folder last used would otherwise keep winning over the new save folder in
    // proposedFile().
    lastFolderUsed().clear();
}

QString ReportPreview::proposedFile(ExportFormat format) const
{
    // Only the file name and an absolute folder are taken from the suggestion; a relative folder
    // in it is dropped.
    const QFileInfo suggested(m_suggestedFile.isEmpty() ? QStringLiteral("Relatorio.pdf") : m_suggestedFile);
    // Never the folder the program happened to start in: a name without a folder of its
    // own goes to the year's output folder.
    QString folder = lastFolderUsed();
    if (folder.isEmpty()) folder = suggested.isAbsolute() ? suggested.absolutePath() : saveFolder();
    // The folder is created here, before the dialog opens; if that fails, or there is none, the
    // documents folder stands in.
    if (folder.isEmpty() || !QDir().mkpath(folder))
        folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    const QString file = QDir(folder).filePath(suggested.fileName());
    // A PDF proposal keeps the suggested name as it is. For HTML, "anexo.pdf" loses its suffix and
    // gets the new one: "anexo.html".
    return format == ExportFormat::Pdf ? file : withoutSuffix(file) + exportExtension(format);
}

void ReportPreview::saveWithDialog(ExportFormat format)
{
    if (!chooseFile) return;
    const std::optional<FileChoice> choice = chooseFile(proposedFile(format), format);
    if (!choice || choice->fileName.isEmpty()) return;
    const QString fileName = withExtension(choice->fileName, choice->format);
    // A failed save leaves the folder last used as it was.
    if (saveAs(fileName, choice->format)) lastFolderUsed() = QFileInfo(fileName).absolutePath();
}

bool ReportPreview::saveAs(const QString &fileName, ExportFormat format)
{
    const QString shown = QDir::toNativeSeparators(fileName);
    try {
        writeDocument(m_document, format, fileName);
    } catch (const ErroAplicacao &e) {
        m_status->setText(e.mensagem());
        MensagemDlg(e.mensagem(), TipoDialogo::Erro, BotaoOk);
        return false;
    }
    // Set before the workbook is opened, since the file is written by now. Failing to open it
    // brings a warning but still returns true, so the caller remembers the folder.
    m_status->setText(QStringLiteral("Relatório salvo em %1").arg(shown));
    if (format == ExportFormat::Workbook && !AbridorPlanilha::atual().abre(fileName))
        MensagemDlg(QStringLiteral("A planilha %1 foi gravada, mas não foi possível abri-la no programa de "
                                   "planilhas do computador.").arg(shown),
                    TipoDialogo::Aviso, BotaoOk);
    return true;
}

void ReportPreview::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // The view can be scrolled from now on. With nothing pending, as when the window is shown
    // again, the scroll position stays.
    if (m_pendingPage > 0) goToPage(m_pendingPage);
}

void ReportPreview::closeEvent(QCloseEvent *event)
{
    event->accept();
    emit closed();
}

}  // namespace q582::report
