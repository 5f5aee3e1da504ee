#pragma once
// The report's screen preview: every page one below the other, at 100 % by default,
// with page navigation, zoom, printing through the system's print dialog and saving
// as PDF. Everything the buttons do is also a method, so code and tests can drive it.

#include "platform/report/PageModel.h"

#include <QWidget>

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
    // The last failure of a button, as shown on the window's status line.
    QString statusText() const;

signals:
    void closed();

protected:
    void closeEvent(QCloseEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void printWithDialog();
    void saveWithDialog();
    void updateStatus();

    Document m_document;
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
