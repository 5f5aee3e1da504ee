#include "platform/xml/DocumentoXml.h"

#include "support/Golden.h"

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
