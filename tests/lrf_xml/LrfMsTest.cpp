/*
 * Builds court documents through the lrf wrappers and checks the text they produce. Each wrapper
 * returned by an Acrescenta call writes into the one DocumentoXml given to lrf::Lrf, so the whole
 * tree can be read from the document at the end. The tests cover the element order, the refusal of
 * late additions and the treatment of awkward characters, with results validated against the
 * schema. The schema is itself tested with documents it has to refuse.
 */
#include "lrf_xml/lrf_ms.h"

#include "lrf_xml/EsquemaLrf.h"
#include "lrf_xml/UDmMs.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace q582;
using namespace Qt::StringLiterals;

namespace {

// Drops the first line, strips the indentation and joins the rest, so the comparison does not
// depend on layout. Trimming also removes blanks at the ends of a line, so it cannot show whether
// such blanks were kept. Linhas() must give at least one line.
QString corpo(const DocumentoXml &doc)
{
    QStringList l = doc.Linhas();
    l.removeFirst();
    for (QString &s : l)
        s = s.trimmed();
    return l.join(QString());
}

}  // namespace

TEST(LrfMs, ElementosNaOrdemDoModeloPassamNoEsquema)
{
    DocumentoXml doc;
    lrf::Lrf raiz(doc);
    lrf::Anexo anexo = raiz.AcrescentaAnexo();
    anexo.AddNumero(3);
    anexo.AddDescricao(u"Garantias"_s);
    // An empty text still writes its element, seen below as <tipo></tipo>.
    anexo.AddTipo(QString());
    lrf::Grupo grupo = anexo.AcrescentaGrupo();
    grupo.AddNumero(-1);
    grupo.AddDescricao(u"G"_s);
    lrf::Linha linha = grupo.AcrescentaLinha();
    linha.AddNumero(1);
    linha.AddExercicio(2026);
    linha.AddEnte(u"E"_s);
    linha.SetTipoFuncao(1);
    // The value lies above 2147483647, the 32-bit limit, so it also shows that the code is not cut
    // short.
    linha.SetTipoFuncao(12345678901LL);  // a second set replaces the first
    linha.SetSubfuncao(7);
    linha.AddDescricao(u"D"_s);
    linha.AddColuna(u"0.00"_s);
    linha.AddColuna(u"-0.01"_s);
    // A linha may consist of a coluna alone: the model fixes the order of the elements, and the
    // earlier ones may be left out.
    grupo.AcrescentaLinha().AddColuna(u"1"_s);

    EXPECT_EQ(corpo(doc),
              u"<lrf><anexo><numero>3</numero><descricao>Garantias</descricao><tipo></tipo>"
              "<grupo><numero>-1</numero><descricao>G</descricao>"
              "<linha><numero>1</numero><exercicio>2026</exercicio><ente>E</ente>"
              "<tipofuncao>12345678901</tipofuncao><subfuncao>7</subfuncao><descricao>D</descricao>"
              "<coluna>0.00</coluna><coluna>-0.01</coluna></linha>"
              "<linha><coluna>1</coluna></linha></grupo></anexo></lrf>"_s);
    EXPECT_ESQUEMA_LRF(BytesLatin1(doc.Linhas()));
}

TEST(LrfMs, AcrescimoForaDeOrdemEErroDeProgramacao)
{
    DocumentoXml doc;
    lrf::Lrf raiz(doc);
    lrf::Anexo anexo = raiz.AcrescentaAnexo();
    // tipo comes after numero and descricao, so writing it first closes both of those places. In
    // the same way a grupo closes the anexo's own texts, a linha closes the grupo's, and a coluna
    // closes the linha's.
    anexo.AddTipo(u"T"_s);
    EXPECT_THROW(anexo.AddNumero(1), std::logic_error);
    lrf::Grupo grupo = anexo.AcrescentaGrupo();
    EXPECT_THROW(anexo.AddDescricao(u"tarde"_s), std::logic_error);
    lrf::Linha linha = grupo.AcrescentaLinha();
    EXPECT_THROW(grupo.AddNumero(1), std::logic_error);
    linha.AddColuna(u"1"_s);
    EXPECT_THROW(linha.AddDescricao(u"tarde"_s), std::logic_error);
    EXPECT_THROW(linha.SetFuncao(1), std::logic_error);
    // Nothing of the refused appends reached the tree.
    EXPECT_EQ(anexo.Elemento().QuantidadeFilhos(), 2);
    // The anexo's two children are its tipo and the grupo; the linha has just the coluna.
    EXPECT_EQ(linha.Elemento().QuantidadeFilhos(), 1);
}

TEST(LrfMs, EsquemaRecusaOQueOModeloNaoPermite)
{
    // The schema itself must catch what it is there for, or every pass above is empty.
    const QByteArray cabeca = "<?xml version=\"1.0\"?>\r\n";
    EXPECT_FALSE(teste::PassaNoEsquemaLrf(cabeca + "<lrf><anexo><tipo/><numero>1</numero></anexo></lrf>"));
    EXPECT_FALSE(teste::PassaNoEsquemaLrf(cabeca + "<lrf><anexo><numero>x1</numero></anexo></lrf>"));
    // A decimal comma, as a locale-aware conversion would write it.
    EXPECT_FALSE(teste::PassaNoEsquemaLrf(
        cabeca + "<lrf><anexo><grupo><linha><coluna>1,5</coluna></linha></grupo></anexo></lrf>"));
    // funcao may appear once in a linha, unlike coluna, which repeats.
    EXPECT_FALSE(teste::PassaNoEsquemaLrf(
        cabeca + "<lrf><anexo><grupo><linha><funcao>1</funcao><funcao>2</funcao></linha></grupo></anexo></lrf>"));
    // Exponent form is legal for a schema double but not for a decimal, so a value formatted that
    // way must be caught here.
    EXPECT_FALSE(teste::PassaNoEsquemaLrf(
        cabeca + "<lrf><anexo><grupo><linha><coluna>1E5</coluna></linha></grupo></anexo></lrf>"));
}

// Names as the database may hold them (markup signs, a CDATA end, the literal text of an
// empty namespace, control characters, characters outside Windows-1252) reach the written
// file well-formed and schema-valid: kept as typed but for the characters XML forbids.
TEST(LrfMs, NomesHostisGravadosValidosNoEsquema)
{
    const QString hostil = u"Câmara <A&B> \"C\" ]]> xmlns=\"\" fim\u000Bnova\u0001\u001A\uFFFE € \u6F22"_s +
                           QChar(u'\0') + u"x"_s;
    ContagemTrocasXml trocas;
    DocumentoXml doc;
    lrf::Lrf raiz(doc);
    lrf::Anexo anexo = raiz.AcrescentaAnexo();
    anexo.AddNumero(1);
    anexo.AddDescricao(hostil);
    lrf::Grupo grupo = anexo.AcrescentaGrupo();
    grupo.AddNumero(1);
    grupo.AddDescricao(hostil);
    lrf::Linha linha = grupo.AcrescentaLinha();
    linha.AddNumero(1);
    linha.AddExercicio(2026);
    linha.AddEnte(hostil);
    linha.AddDescricao(hostil);
    linha.AddColuna(u"1.00"_s);
    QTemporaryDir pasta;
    const QString arquivo = pasta.filePath(u"LRF_TRANSPARENCIA_BIM.XML"_s);
    SALVA_ARQUIVO(doc.Linhas(), arquivo, u"ISO"_s);
    QFile f(arquivo);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // The bytes are read back from disk because the encoding is applied when the file is saved.
    const QByteArray bytes = f.readAll();
    EXPECT_ESQUEMA_LRF(bytes);
    // The five are U+000B, U+0001, U+001A, U+FFFE and the null. The first comes out as a line
    // break and the others as a space each. Markup signs and the characters written as numeric
    // references are not counted, since nothing of them is lost.
    EXPECT_EQ(trocas.quantidade(), 4 * 5);  // five characters in each of the four texts
    EXPECT_TRUE(bytes.contains("<ente>C\xE2mara &lt;A&amp;B&gt; \"C\" ]]&gt; xmlns=\"\" fim\r\nnova    &#8364; &#28450; x</ente>"))
        << bytes.toStdString();
}
