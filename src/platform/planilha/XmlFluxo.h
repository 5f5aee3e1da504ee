#pragma once
// Copying XML from a reader to a writer token by token, so that a part of a workbook
// can be rewritten with only the elements the module changes differing from the
// original. The reader must run without namespace processing: prefixes and namespace
// declarations are then copied as written.

#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include <functional>

namespace q582::xml {

// A reader over `xml` that keeps prefixes as written.
void preparaLeitor(QXmlStreamReader &leitor, const QByteArray &xml);

// Writes the reader's current token as read.
void copiaToken(QXmlStreamReader &leitor, QXmlStreamWriter &escritor);

// With the reader on a start element: copies the whole element, the reader ending on
// its end element.
void copiaElemento(QXmlStreamReader &leitor, QXmlStreamWriter &escritor);

// Writes the start element the reader is on with its attributes, `trocaAtributo`
// deciding for each one: return false to leave it out; it may change the value.
void copiaInicio(QXmlStreamReader &leitor, QXmlStreamWriter &escritor,
                 const std::function<bool(QStringView nome, QString &valor)> &trocaAtributo);

// The prefix with its colon ("x:") of the element the reader is on, or empty.
QString prefixo(const QXmlStreamReader &leitor);

// The document without the elements for which `remove` answers true (given the
// reader on their start element).
QByteArray semElementos(const QByteArray &xml, const std::function<bool(const QXmlStreamReader &)> &remove,
                        QString *erro);

}  // namespace q582::xml
