#pragma once
// A report's layout as a stream of bytes, so that it can be kept in the database (report
// templates) or in a file and put back on a report later.
//
// The stream holds the plain values of the report: page setup, every band's height and
// visibility, and every component with its position, font, texts and settings, bands,
// regions and subreports alike. Handlers are code and stay with the report that owns
// them: loading a stream onto a report sets the values of the components it names
// (found by name in the same band), adds the plain components the report lacks (labels,
// fields, lines, shapes, pictures) and hides those the stream no longer has.
//
//   QByteArray bytes = report::saveLayout(relatorio);
//   QString erro;
//   if (!report::loadLayout(relatorio, bytes, &erro)) ...   // relatorio unchanged
//
// A stream starts with the module's own signature; anything else is refused whole.

#include <QByteArray>
#include <QString>

namespace q582::report {

struct Report;

QByteArray saveLayout(const Report &report);

// True when `bytes` carry the signature of a layout this module wrote.
bool isOwnLayout(const QByteArray &bytes);

// Puts the layout on `report`. On a foreign or damaged stream returns false, says why in
// `error` (Portuguese) and leaves `report` as it was.
bool loadLayout(Report &report, const QByteArray &bytes, QString *error = nullptr);

}  // namespace q582::report
