#pragma once
// The report's screen preview: every page one below the other, at 100 % by default,
// captioned with the document's title, with page navigation, zoom, printing through
// the system's print dialog, saving as PDF, HTML, XHTML or a spreadsheet, and the
// spreadsheet export, which opens the workbook once it is written. Everything the
// buttons do is also a method, so code and tests can drive it.

#include "platform/report/PageModel.h"
#include "platform/report/ReportExport.h"

#include <QWidget>

#include <functional>
#include <optional>

class QLabel;
class QPrinter;
class QScrollArea;
class QSpinBox;

namespace q582::report {

class PagesView;

class ReportPreview : public QWidget {
    Q_OBJECT
public:
    explicit ReportPreview(Document document, QWidget *parent = nullptr);
    ~ReportPreview() override;

    const Document &document() const { return m_document; }
    int pageCount() const { return int(m_document.pages.size()); }
    int currentPage() const;   // 1-based: the page at the top of the view
    int zoom() const { return m_zoom; }

    void goToPage(int page);
    void firstPage() { goToPage(1); }
    void previousPage() { goToPage(currentPage() - 1); }
    void nextPage() { goToPage(currentPage() + 1); }
    void lastPage() { goToPage(pageCount()); }
    void setZoom(int percent);   // 10 to 400
    void zoomIn() { setZoom(m_zoom + 10); }
    void zoomOut() { setZoom(m_zoom - 10); }

    void print(QPrinter &printer) const;
    // Throws ErroAplicacao when the file cannot be written.
    void saveAsPdf(const QString &fileName) const;
    // The outcome of the last button, as shown on the window's status line.
    QString statusText() const;

    // The file the save dialog proposes (the annex's PDF in the year's pages folder); a
    // name without a folder goes to the save folder below; empty: "Relatorio.pdf".
    void setSuggestedFile(const QString &fileName) { m_suggestedFile = fileName; }
    const QString &suggestedFile() const { return m_suggestedFile; }
    // The folder of a proposal that names none: the module's output folder for the year,
    // set once the run knows it (and the folder last used forgotten); empty: the user's
    // documents.
    static void setSaveFolder(const QString &folder);
    // The proposal for `format`: the suggested file's name with that format's extension,
    // in the folder the user last saved a report to in this run, or else in the suggested
    // file's own folder or the save folder (created when missing).
    QString proposedFile(ExportFormat format) const;

    // Writes the document to `fileName` in `format`; a spreadsheet is then opened in the
    // desktop's spreadsheet program. A failure is told to the user (the dialog service)
    // with a message that names the file, and an earlier file of that name stays as it
    // was. Returns whether the file was written.
    bool saveAs(const QString &fileName, ExportFormat format);

    struct FileChoice {
        QString fileName;
        ExportFormat format;
    };
    // The save dialog, offered the proposal with `format` first in its list of types;
    // nullopt when cancelled. A QFileDialog unless code (or a test) puts another.
    std::function<std::optional<FileChoice>(const QString &proposed, ExportFormat format)> chooseFile;
    // What the buttons do: "Salvar PDF" (PDF first among the types) and "Planilha".
    void saveWithDialog(ExportFormat format);

signals:
    void closed();

protected:
    void closeEvent(QCloseEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void printWithDialog();
    void updateStatus();

    Document m_document;
    QString m_suggestedFile;
    int m_zoom = 100;
    int m_pendingPage = 0;   // asked for before the window showed: the view had no size yet
    PagesView *m_view = nullptr;
    QScrollArea *m_scroll = nullptr;
    QSpinBox *m_pageBox = nullptr;
    QLabel *m_pageTotal = nullptr;
    QLabel *m_zoomLabel = nullptr;
    QLabel *m_status = nullptr;
};

}  // namespace q582::report
