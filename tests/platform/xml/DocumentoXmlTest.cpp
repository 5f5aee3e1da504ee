#include "platform/xml/DocumentoXml.h"

#include "support/Golden.h"

#include <QXmlStreamReader>

#include <gtest/gtest.h>

using namespace q582;
using namespace Qt::StringLiterals;

namespace {

// A small tree with everything the writer must get right: declaration, attributes,
// nesting, an empty element, escaped signs, Latin-1 letters and a character beyond it.
DocumentoXml &exemplo(DocumentoXml &doc)
{
    ElementoXml raiz = doc.CriaRaiz(u"lrf"_s);
    raiz.DefineAtributo(u"xmlns:xsi"_s, u"http://www.w3.org/2001/XMLSchema-instance"_s);
    raiz.DefineAtributo(u"a"_s, u"x < y & \"z\""_s);
    ElementoXml anexo = raiz.AcrescentaFilho(u"anexo"_s);
    anexo.AcrescentaFilho(u"numero"_s).DefineTexto(u"3"_s);
    anexo.AcrescentaFilho(u"descricao"_s).DefineTexto(u"Garantias & Contragarantias <ç> Saldo em €"_s);
    anexo.AcrescentaFilho(u"tipo"_s).DefineTexto(QString());
    ElementoXml grupo = anexo.AcrescentaFilho(u"grupo"_s);
    grupo.AcrescentaFilho(u"numero"_s).DefineTexto(u"1"_s);
    return doc;
}

}  // namespace

TEST(DocumentoXml, EscreveArvoreIndentadaEmLatin1ComCrlf)
{
    DocumentoXml doc;
    const QByteArray bytes = BytesLatin1(exemplo(doc).Linhas());
    EXPECT_GOLDEN(u"documento.xml"_s, bytes);
    // Spelled out, the points a reader of the file depends on.
    EXPECT_TRUE(bytes.startsWith("<?xml version=\"1.0\"?>\r\n<lrf "));
    EXPECT_TRUE(bytes.contains("    <tipo></tipo>\r\n"));
    EXPECT_TRUE(bytes.contains("Garantias &amp; Contragarantias &lt;\xE7&gt; Saldo em &#8364;"));
    EXPECT_FALSE(bytes.contains("\n\n"));
    EXPECT_EQ(bytes.count("\n"), bytes.count("\r\n"));
}

TEST(DocumentoXml, TextoSubstituidoENovaRaizDescartaAAnterior)
{
    DocumentoXml doc;
    ElementoXml raiz = doc.CriaRaiz(u"a"_s);
    ElementoXml b = raiz.AcrescentaFilho(u"b"_s);
    b.DefineTexto(u"1"_s);
    b.DefineTexto(u"2"_s);
    EXPECT_EQ(b.Texto(), u"2"_s);
    EXPECT_EQ(raiz.UltimoFilho(), b);
    EXPECT_EQ(raiz.Filho(u"b"_s), b);
    EXPECT_TRUE(raiz.Filho(u"c"_s).Nulo());
    doc.CriaRaiz(u"novo"_s);
    EXPECT_EQ(doc.Linhas(), (QStringList{u"<?xml version=\"1.0\"?>"_s, u"<novo></novo>"_s}));
}

TEST(DocumentoXml, NomeInvalidoEErroDeProgramacao)
{
    DocumentoXml doc;
    ElementoXml raiz = doc.CriaRaiz(u"a"_s);
    EXPECT_THROW(raiz.AcrescentaFilho(u"1x"_s), std::invalid_argument);
    EXPECT_THROW(raiz.AcrescentaFilho(u"a b"_s), std::invalid_argument);
    EXPECT_THROW(raiz.DefineAtributo(QString(), u"v"_s), std::invalid_argument);
}

TEST(DocumentoXml, CaracteresForaDoPlanoBasicoViramUmaReferencia)
{
    EXPECT_EQ(BytesLatin1({u"a\U0001F600é"_s}), QByteArray("a&#128512;\xE9\r\n"));
}

// What XML 1.0 forbids is replaced one for one (U+000B by a line feed, the rest by a
// blank) and counted; everything else, signs and markup-like text included, is kept.
TEST(DocumentoXml, CaracteresProibidosTrocadosEContados)
{
    const struct {
        QString entrada;
        QString saida;
        int trocas;
    } casos[] = {
        {u"Linha 1\u000BLinha 2"_s, u"Linha 1\nLinha 2"_s, 1},
        {u"a\u0001b\u001Ac"_s, u"a b c"_s, 2},
        {u"nul"_s + QChar(u'\0') + u"fim"_s, u"nul fim"_s, 1},
        {u"fim\uFFFE\uFFFF"_s, u"fim  "_s, 2},
        {u"meio"_s + QChar(0xD800) + u"par"_s, u"meio par"_s, 1},
        {u"tab\tcr\rlf\n"_s, u"tab\tcr\rlf\n"_s, 0},
        {u"<a> & \"b\" ]]> xmlns=\"\" € \U0001F600"_s, u"<a> & \"b\" ]]> xmlns=\"\" € \U0001F600"_s, 0},
    };
    for (const auto &c : casos) {
        ContagemTrocasXml trocas;
        EXPECT_EQ(TextoXmlValido(c.entrada), c.saida) << c.entrada.toStdString();
        EXPECT_EQ(trocas.quantidade(), c.trocas) << c.entrada.toStdString();
    }
}

// A document whose texts hold every hostile character reads back, through a strict
// reader, as the texts with only the forbidden characters replaced.
TEST(DocumentoXml, TextoHostilDaUmDocumentoBemFormado)
{
    const QString hostil = u"Ente <&> \"x\" ]]> xmlns=\"\" \u000B\u0001\u001A\uFFFE € \u6F22"_s + QChar(u'\0') + u"fim"_s;
    DocumentoXml doc;
    doc.DefineDeclaracao(u"<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>"_s);
    ElementoXml raiz = doc.CriaRaiz(u"r"_s);
    raiz.DefineAtributo(u"nome"_s, hostil);
    raiz.AcrescentaFilho(u"descricao"_s).DefineTexto(hostil);
    QXmlStreamReader leitor(BytesLatin1(doc.Linhas()));
    QStringList lidos;
    while (!leitor.atEnd()) {
        leitor.readNext();
        if (leitor.isStartElement() && leitor.name() == u"r"_s) lidos << leitor.attributes().value(u"nome"_s).toString();
        if (leitor.isStartElement() && leitor.name() == u"descricao"_s) lidos << leitor.readElementText();
    }
    ASSERT_FALSE(leitor.hasError()) << leitor.errorString().toStdString();
    const QString esperado = u"Ente <&> \"x\" ]]> xmlns=\"\" \n    € \u6F22 fim"_s;
    ASSERT_EQ(lidos.size(), 2);
    EXPECT_EQ(lidos[1], esperado);
    // In an attribute the line feed may come back as a blank (attribute normalisation).
    EXPECT_TRUE(lidos[0] == esperado || lidos[0] == QString(esperado).replace(u'\n', u' ')) << lidos[0].toStdString();
}

// Line breaks inside a text read back as a reader takes them (CR LF and a lone CR are one
// line feed each), never doubled by the lines' own CR LF.
TEST(DocumentoXml, QuebrasDeLinhaDeUmTextoVoltamUmaVezCada)
{
    const struct {
        QString texto, lido;
    } casos[] = {
        {u"a\r\nb"_s, u"a\nb"_s}, {u"a\rb"_s, u"a\nb"_s}, {u"a\nb"_s, u"a\nb"_s},
        {u"\r\n\r"_s, u"\n\n"_s}, {u"fim\r\n"_s, u"fim\n"_s}, {u"\r\n\r\n"_s, u"\n\n"_s},
    };
    for (const auto &c : casos) {
        DocumentoXml doc;
        doc.CriaRaiz(u"r"_s).AcrescentaFilho(u"d"_s).DefineTexto(c.texto);
        QXmlStreamReader leitor(BytesLatin1(doc.Linhas()));
        QString lido;
        while (!leitor.atEnd())
            if (leitor.readNext() == QXmlStreamReader::StartElement && leitor.name() == u"d"_s) lido = leitor.readElementText();
        ASSERT_FALSE(leitor.hasError()) << leitor.errorString().toStdString();
        EXPECT_EQ(lido, c.lido) << QString(c.texto).replace(u'\r', u"\\r"_s).replace(u'\n', u"\\n"_s).toStdString();
    }
}
