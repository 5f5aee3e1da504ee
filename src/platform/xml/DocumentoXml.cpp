/*
 * Wraps a pugixml tree behind light handles: each ElementoXml carries only pugi's internal node
 * pointer and turns it back into a pugi node on every call. The tree grows from CriaRaiz
 * downwards, with the names of new elements and attributes checked first and their values passed
 * through TextoXmlValido. Linhas then serializes the tree into lines, and BytesLatin1 encodes such
 * lines for a file. Handles own nothing, so CriaRaiz, which empties the tree, invalidates those
 * taken before it.
 */
#include "platform/xml/DocumentoXml.h"

#include <pugixml.hpp>

#include <sstream>
#include <stdexcept>

namespace q582 {

namespace {

pugi::xml_node no(const void *p)
{
    // The cast drops const because pugi's constructor takes a mutable pointer, while handles keep
    // a const one. A null pointer gives pugi's empty node, whose reads return empty text and no
    // children, so a null handle can be queried.
    return pugi::xml_node(static_cast<pugi::xml_node_struct *>(const_cast<void *>(p)));
}

std::string utf8(const QString &texto)
{
    return texto.toStdString();
}

// Names come from the module's own code; a name XML cannot hold is a programming error.
void exigeNome(const QString &tag)
{
    // This accepts any Unicode letter in first place; the loop, which starts again from that
    // character, narrows the whole name to ASCII. So "1a" fails here and "ação" fails at the ç,
    // while an empty tag stays invalid because the loop never runs.
    bool valido = !tag.isEmpty() && (tag.at(0).isLetter() || tag.at(0) == u'_');
    for (QChar c : tag)
        valido = valido && c.unicode() < 0x80 && (c.isLetterOrNumber() || c == u'_' || c == u'-' || c == u'.' || c == u':');
    if (!valido)
        throw std::invalid_argument("nome de elemento XML inválido: " + tag.toStdString());
}

}  // namespace

bool ElementoXml::Nulo() const
{
    return m_no == nullptr;
}

QString ElementoXml::Nome() const
{
    return QString::fromUtf8(no(m_no).name());
}

QString ElementoXml::Texto() const
{
    return QString::fromUtf8(no(m_no).text().get());
}

ElementoXml ElementoXml::AcrescentaFilho(const QString &tag)
{
    exigeNome(tag);
    // Appending to a null handle yields pugi's empty node, so the result is a null handle too.
    return ElementoXml(no(m_no).append_child(utf8(tag).c_str()).internal_object());
}

ElementoXml ElementoXml::Filho(const QString &tag) const
{
    pugi::xml_node f = no(m_no).child(utf8(tag).c_str());
    return f ? ElementoXml(f.internal_object()) : ElementoXml();
}

ElementoXml ElementoXml::UltimoFilho() const
{
    // Walks backwards because the last child may be a text node rather than an element.
    for (pugi::xml_node f = no(m_no).last_child(); f; f = f.previous_sibling())
        if (f.type() == pugi::node_element)
            return ElementoXml(f.internal_object());
    return {};
}

int ElementoXml::QuantidadeFilhos() const
{
    int n = 0;
    for (pugi::xml_node f : no(m_no).children())
        n += f.type() == pugi::node_element ? 1 : 0;
    return n;
}

QList<ElementoXml> ElementoXml::Filhos(const QString &tag) const
{
    QList<ElementoXml> r;
    const std::string nome = utf8(tag);
    for (pugi::xml_node f : no(m_no).children())
        if (f.type() == pugi::node_element && (nome.empty() || nome == f.name()))
            r << ElementoXml(f.internal_object());
    return r;
}

void ElementoXml::DefineTexto(const QString &texto)
{
    // Child elements stay, and the new text goes after them. The search restarts after each
    // removal because a removed node can no longer be followed to its sibling.
    pugi::xml_node e = no(m_no);
    // An empty text leaves no text node, so the element is written <x></x>.
    while (pugi::xml_node t = e.find_child([](pugi::xml_node n) { return n.type() == pugi::node_pcdata; }))
        e.remove_child(t);
    if (!texto.isEmpty())
        e.append_child(pugi::node_pcdata).set_value(utf8(TextoXmlValido(texto)).c_str());
}

void ElementoXml::DefineAtributo(const QString &nome, const QString &valor)
{
    exigeNome(nome);
    pugi::xml_node e = no(m_no);
    // Reusing an existing attribute keeps a second call with the same name from writing it twice,
    // which XML forbids.
    pugi::xml_attribute a = e.attribute(utf8(nome).c_str());
    if (!a)
        a = e.append_attribute(utf8(nome).c_str());
    a.set_value(utf8(TextoXmlValido(valor)).c_str());
}

QString ElementoXml::Atributo(const QString &nome) const
{
    return QString::fromUtf8(no(m_no).attribute(utf8(nome).c_str()).value());
}

bool ElementoXml::operator==(const ElementoXml &outro) const
{
    return m_no == outro.m_no;
}

DocumentoXml::DocumentoXml() : m_doc(std::make_unique<pugi::xml_document>()) {}

DocumentoXml::~DocumentoXml() = default;

ElementoXml DocumentoXml::CriaRaiz(const QString &tag)
{
    // Checked before the reset, so a bad tag throws while the old tree is still whole.
    exigeNome(tag);
    m_doc->reset();
    return ElementoXml(m_doc->append_child(utf8(tag).c_str()).internal_object());
}

ElementoXml DocumentoXml::Raiz() const
{
    pugi::xml_node r = m_doc->document_element();
    return r ? ElementoXml(r.internal_object()) : ElementoXml();
}

QStringList DocumentoXml::Linhas() const
{
    std::ostringstream saida;
    // pugi's own declaration is turned off because m_declaracao supplies that line below.
    m_doc->save(saida, utf8(m_indentacao).c_str(),
                pugi::format_indent | pugi::format_no_declaration | pugi::format_no_empty_element_tags,
                pugi::encoding_utf8);
    QStringList linhas;
    if (!m_declaracao.isEmpty())
        linhas << m_declaracao;
    // A text's own CR LF would come out as two line breaks once the lines get their CR LF:
    // a reader takes CR LF for LF anyway, so it is written as LF and then read as before.
    QString texto = QString::fromStdString(saida.str());
    texto.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    for (const QString &l : texto.split(u'\n'))
        linhas << l;
    // The serialized text ends in a line break, so the split leaves an empty last entry; kept, it
    // would become a blank line at the end.
    if (!linhas.isEmpty() && linhas.last().isEmpty())
        linhas.removeLast();
    return linhas;
}

QByteArray BytesLatin1(const QStringList &linhas)
{
    QByteArray bytes;
    for (const QString &linha : linhas) {
        for (qsizetype i = 0; i < linha.size(); ++i) {
            char32_t c = linha.at(i).unicode();
            // A pair of surrogates must become a single reference: U+1F600 is stored as D83D DE00
            // and comes out as &#128512;, whereas a reference to either half is not legal XML.
            if (QChar::isHighSurrogate(c) && i + 1 < linha.size() && linha.at(i + 1).isLowSurrogate()) {
                c = QChar::surrogateToUcs4(linha.at(i), linha.at(i + 1));
                ++i;
            }
            // "ç" (U+00E7) goes out as the single byte E7. Element and attribute names are ASCII
            // by exigeNome, so no reference can land inside one, where XML would not accept it.
            if (c <= 0xFF)
                bytes.append(char(c));
            else
                bytes.append("&#" + QByteArray::number(quint32(c)) + ';');
        }
        bytes.append("\r\n");
    }
    return bytes;
}

}  // namespace q582
