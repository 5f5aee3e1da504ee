#pragma once
// Draws laid-out pages on any Qt device: the preview's widget, a printer, a PDF file.

#include "platform/report/PageModel.h"

#include <QString>

class QPainter;
class QPrinter;

namespace q582::report {

// Document information written into every report PDF. Its title is the document's own
// (the report's documentTitle); `title` serves a document without one.
struct PdfSettings {
    QString title = QStringLiteral("QORA");
    QString author = QStringLiteral("Kestrano");
};
// The settings the module's PDFs use; the application may change them once at start.
PdfSettings &pdfSettings();

// Draws `page` with its top-left corner at the painter's origin, `pxPerMm` device
// pixels to the millimetre.
void renderPage(QPainter &painter, const Page &page, double pxPerMm);

// Writes the document to a PDF file with its fonts embedded. The file appears whole or
// not at all: it is written beside its final name and renamed at the end. Throws
// ErroAplicacao when it cannot be written.
void writePdf(const Document &document, const QString &fileName, const PdfSettings &settings = pdfSettings());

// Prints every page on `printer` (already set up: chosen in the print dialog, or a
// PDF printer). Throws ErroAplicacao when the printer cannot start.
void printDocument(const Document &document, QPrinter &printer);

}  // namespace q582::report
