#pragma once
// XML documents that the module writes (the audit courts' export files): a tree of
// elements built in memory, then written as text in one go. Never build XML by gluing
// strings: names and texts go through here, which escapes them.
//
//   DocumentoXml doc;
//   ElementoXml raiz = doc.CriaRaiz("lrf");
//   ElementoXml anexo = raiz.AcrescentaFilho("anexo");
//   anexo.AcrescentaFilho("descricao").DefineTexto(u"Garantias & Contragarantias"_s);
//   QStringList linhas = doc.Linhas();          // declaration first, two blanks a level
//   QByteArray bytes = BytesLatin1(linhas);     // CRLF, Latin-1, the rest as &#NNNN;
//
// The text form: each element on a line of its own, indented by the indent string per
// level; an element holding only text keeps it on its line; an empty element is written
// as a start and an end tag (<x></x>), which every reader of the courts takes.

#include "platform/TextoXml.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <memory>

namespace pugi {
class xml_document;
class xml_node;
}  // namespace pugi

namespace q582 {

class DocumentoXml;

// A handle to one element of a document; copies name the same element. Valid while its
// document lives. A default-constructed handle names nothing (Nulo()).
class ElementoXml {
public:
    ElementoXml() = default;

    bool Nulo() const;
    QString Nome() const;
    QString Texto() const;

    // A new element with that tag as the last child.
    ElementoXml AcrescentaFilho(const QString &tag);
    // The first child with that tag, or a null handle.
    ElementoXml Filho(const QString &tag) const;
    // The last child element, or a null handle.
    ElementoXml UltimoFilho() const;
    int QuantidadeFilhos() const;
    // The child elements in order, those with that tag only when one is given.
    QList<ElementoXml> Filhos(const QString &tag = {}) const;
    // Replaces the element's text (its text children).
    void DefineTexto(const QString &texto);
    void DefineAtributo(const QString &nome, const QString &valor);
    QString Atributo(const QString &nome) const;

    bool operator==(const ElementoXml &outro) const;

private:
    friend class DocumentoXml;
    explicit ElementoXml(const void *no) : m_no(no) {}
    const void *m_no = nullptr;  // pugi's node handle (an internal pointer)
};

class DocumentoXml {
public:
    DocumentoXml();
    ~DocumentoXml();
    DocumentoXml(const DocumentoXml &) = delete;
    DocumentoXml &operator=(const DocumentoXml &) = delete;

    // Drops whatever the document held and makes a new root element.
    ElementoXml CriaRaiz(const QString &tag);
    ElementoXml Raiz() const;

    // The first line of the text; default `<?xml version="1.0"?>`. Empty: none.
    void DefineDeclaracao(const QString &declaracao) { m_declaracao = declaracao; }
    void DefineIndentacao(const QString &indentacao) { m_indentacao = indentacao; }

    // The document's text, one entry a line, without line ends.
    QStringList Linhas() const;

private:
    std::unique_ptr<pugi::xml_document> m_doc;
    QString m_declaracao = QStringLiteral("<?xml version=\"1.0\"?>");
    QString m_indentacao = QStringLiteral("  ");
};

// The lines as bytes: each followed by CR LF, characters up to U+00FF as one byte each
// (ISO-8859-1), any other as a character reference (&#8364; for the euro sign), which is
// the same character to any XML reader.
QByteArray BytesLatin1(const QStringList &linhas);

}  // namespace q582
