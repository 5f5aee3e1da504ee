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

// Text as XML 1.0 can hold it: each character it forbids (a control character other than
// tab, line feed and carriage return; U+FFFE and U+FFFF; half a surrogate pair) replaced,
// U+000B (the line break word processors type) by a line feed, any other by a blank;
// nothing else in the text is touched and its length stays. Every text and attribute a
// DocumentoXml holds passes through here (the names from the database reach the courts'
// files with whatever other programs stored in them).
QString TextoXmlValido(const QString &texto);

// While one exists on the thread, counts the characters TextoXmlValido replaces, so that
// a run writing files says once, at its end, that some text was changed.
//
//   ContagemTrocasXml trocas;
//   ...build and write the files...
//   if (trocas.quantidade() > 0) mensagem += "\r" + AvisoTrocasXml(trocas.quantidade());
class ContagemTrocasXml {
public:
    ContagemTrocasXml();
    ~ContagemTrocasXml();
    ContagemTrocasXml(const ContagemTrocasXml &) = delete;
    ContagemTrocasXml &operator=(const ContagemTrocasXml &) = delete;

    int quantidade() const { return m_quantidade; }
    void conta(int n) { m_quantidade += n; }

private:
    ContagemTrocasXml *m_anterior;
    int m_quantidade = 0;
};

// The notice of a run whose texts had `quantidade` characters replaced.
QString AvisoTrocasXml(int quantidade);

// The lines as bytes: each followed by CR LF, characters up to U+00FF as one byte each
// (ISO-8859-1), any other as a character reference (&#8364; for the euro sign), which is
// the same character to any XML reader.
QByteArray BytesLatin1(const QStringList &linhas);

}  // namespace q582
