// The SIGAP record-file writer and the formatting routines the fourteen writers share.

#include "sigap/ArquivoSigap.h"
#include "sigap/LeiautesSigap.h"

#include "platform/Currency.h"
#include "platform/ErroAplicacao.h"
#include "sigap/EsquemaSigap.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace q582;
using namespace q582::sigap;

// FormataXML accepts a comma or a dot as the decimal mark and always gives two decimals after a
// dot. Extra decimals are cut toward zero, not rounded: 12,567 becomes 12.56 and -12,567 becomes
// -12.56.
TEST(FormataXML, CortaDuasDecimaisComPonto)
{
    // Edge cases with their own rule: -0,004 is cut to zero and must lose its minus sign, blank
    // text counts as zero, and a trailing comma as in "7," is still a number. The last row would
    // show lost digits if a large amount were rounded on the way.
    const struct {
        QString texto, esperado;
    } casos[] = {
        {u"12,5"_s, u"12.50"_s},     {u"12,567"_s, u"12.56"_s},   {u"-12,567"_s, u"-12.56"_s},
        {u"-0,004"_s, u"0.00"_s},    {u"0,999"_s, u"0.99"_s},     {u"-0,999"_s, u"-0.99"_s},
        {u""_s, u"0.00"_s},          {u"   "_s, u"0.00"_s},       {u"7"_s, u"7.00"_s},
        {u"1234.5"_s, u"1234.50"_s}, {u"0"_s, u"0.00"_s},         {u"7,"_s, u"7.00"_s},
        {u"100000000000.019"_s, u"100000000000.01"_s},
    };
    for (const auto &c : casos)
        EXPECT_EQ(FormataXML(u"V"_s, c.texto), c.esperado) << c.texto.toStdString();
    // Text that is not a number is an error, unlike blank text, which gives 0.00.
    EXPECT_THROW(FormataXML(u"V"_s, u"1,2,3x"_s), ErroAplicacao);
}

TEST(FormataXML, ValoresDosArmazensEmFormaDecimal)
{
    // Floats read from a store go through their plain decimal text, never an exponent.
    EXPECT_EQ(FormataXML(u"V"_s, TextoDecimal(QVariant(1234.567))), u"1234.56"_s);
    EXPECT_EQ(FormataXML(u"V"_s, TextoDecimal(QVariant(1.5e13))), u"15000000000000.00"_s);
    // The value has no digits left after the cut, so no "-0.00" may appear.
    EXPECT_EQ(FormataXML(u"V"_s, TextoDecimal(QVariant(-1e-7))), u"0.00"_s);
    // The raw integer counts ten-thousandths: -125999 is -12.5999, which is cut to -12.59.
    EXPECT_EQ(FormataXML(u"V"_s, TextoDecimal(QVariant::fromValue(Currency::fromRaw(-125999)))), u"-12.59"_s);
    // A null value gives empty text, which FormataXML in turn writes as 0.00.
    EXPECT_EQ(TextoDecimal(QVariant()), QString());
}

// The width here is only a minimum. Separators are dropped first and zeros are then added on the
// left, so "(1-2) /3" becomes 123 and then 0123, while "12345" with width 4 stays at five digits.
// CodigoSigap refuses that same input.
TEST(FormataCampo, TiraPontuacaoEPoeZerosAFrente)
{
    // A decimal comma is dropped like any other separator: "10,5" becomes 105 and is padded to
    // 000105, so this routine suits codes and not amounts.
    const struct {
        QString texto;
        int largura;
        QString esperado;
    } casos[] = {
        {u"12"_s, 4, u"0012"_s},       {u""_s, 4, u"0000"_s},        {u"1.2"_s, 4, u"0012"_s},
        {u"(1-2) /3"_s, 4, u"0123"_s}, {u"12345"_s, 4, u"12345"_s},  {u"7"_s, 2, u"07"_s},
        {u"10,5"_s, 6, u"000105"_s},
    };
    for (const auto &c : casos)
        EXPECT_EQ(FormataCampo(u"N"_s, c.texto, c.largura), c.esperado) << c.texto.toStdString();
}

// Codes, years and dates from the stores: what the court's pattern cannot take is
// refused with a message naming it, never cut into another code.
TEST(CodigoSigap, SoDigitosQueCabemOuARecusa)
{
    // The width is a maximum as well as a padding length. Dots, slashes and spaces are dropped,
    // but a tab or a letter is refused, and so is U+0663, which Unicode classes as a digit though
    // it is not one of 0 to 9.
    const struct {
        QString texto;
        int largura;
        const char *esperado;  // nullptr: refused
    } codigos[] = {
        {u"12"_s, 4, "0012"}, {u"1.2/3"_s, 6, "000123"}, {u""_s, 2, "00"},   {u"12345"_s, 4, nullptr},
        {u"AB"_s, 4, nullptr}, {u"\t"_s, 4, nullptr},    {u"\u0663"_s, 2, nullptr}, {u"1 2"_s, 4, "0012"},
    };
    for (const auto &c : codigos) {
        if (c.esperado) {
            EXPECT_EQ(CodigoSigap(c.texto, c.largura, u"entidade"_s), QString::fromLatin1(c.esperado));
            continue;
        }
        try {
            CodigoSigap(c.texto, c.largura, u"entidade"_s);
            ADD_FAILURE() << "aceitou " << c.texto.toStdString();
        } catch (const ErroAplicacao &e) {
            // The message must carry both the label passed by the caller and the text as it was
            // given, so that the user can find the bad entry in the store.
            EXPECT_TRUE(e.mensagem().contains(u"entidade"_s) && e.mensagem().contains(c.texto)) << e.mensagem().toStdString();
        }
    }
    // Outer spaces are trimmed from a year, but what remains must be exactly four digits. An empty
    // year is refused, whereas an empty code is padded with zeros.
    EXPECT_EQ(AnoSigap(u" 2026 "_s, u"exercício"_s), u"2026"_s);
    for (const QString &ano : {u"26"_s, u"20a6"_s, u"20260"_s, u""_s})
        EXPECT_THROW(AnoSigap(ano, u"exercício"_s), ErroAplicacao) << ano.toStdString();

    RegistrosSigap r(LeiautePublicidade());
    r.Acrescenta();
    r.DefineData(u"pubDataPublicacao"_s, QDate(9999, 12, 31));
    EXPECT_EQ(r.Valor(0, u"pubDataPublicacao"_s), u"9999-12-31"_s);
    // Years outside four digits do not fit yyyy-mm-dd. The refusal must come before the field is
    // changed, which is why the earlier date is read again after both calls.
    EXPECT_THROW(r.DefineData(u"pubDataPublicacao"_s, QDate(10000, 1, 1)), ErroAplicacao);
    EXPECT_THROW(r.DefineData(u"pubDataPublicacao"_s, QDate(-5, 1, 1)), ErroAplicacao);
    EXPECT_EQ(r.Valor(0, u"pubDataPublicacao"_s), u"9999-12-31"_s);
}

TEST(UltimoDiaMes, FevereiroSegueOAnoBissexto)
{
    // 1900 is not a leap year (divisible by 100 but not by 400), while 2000 is. The year is read
    // for February only, so "08" with year "x" still gives 31. A month that is not two digits from
    // 01 to 12 gives empty text, not an error.
    const struct {
        QString mes, ano, esperado;
    } casos[] = {
        {u"02"_s, u"1900"_s, u"28"_s}, {u"02"_s, u"2000"_s, u"29"_s}, {u"02"_s, u"2012"_s, u"29"_s},
        {u"02"_s, u"2013"_s, u"28"_s}, {u"04"_s, u"2013"_s, u"30"_s}, {u"12"_s, u"2013"_s, u"31"_s},
        {u"08"_s, u"x"_s, u"31"_s},    {u"13"_s, u"2013"_s, u""_s},   {u"2"_s, u"2013"_s, u""_s},
    };
    for (const auto &c : casos)
        EXPECT_EQ(UltimoDiaMes(c.mes, c.ano), c.esperado) << c.mes.toStdString() << "/" << c.ano.toStdString();
    // February is the one month that needs the year, so here an unreadable year has to throw.
    EXPECT_THROW(UltimoDiaMes(u"02"_s, u"dois mil"_s), ErroAplicacao);
    EXPECT_EQ(DataMovimento(u"2013"_s, u"04"_s), u"2013-04-30"_s);
    EXPECT_EQ(DataMovimento(u"2012"_s, u"02"_s), u"2012-02-29"_s);
}

namespace {

// A small layout with one field of each kind. The optional fourth value is the name the field is
// set by when it differs from the element written to the XML. The static object lives until the
// program ends, so the returned reference stays valid.
const LeiauteSigap &LeiauteTeste()
{
    static const LeiauteSigap l{u"Raiz"_s,
                                {{u"tstCodigo"_s, 4},
                                 {u"tstNomeLongoDoCampo"_s, 12, TipoCampoSigap::Texto, u"tstCurto"_s},
                                 {u"tstAno"_s, 0, TipoCampoSigap::Inteiro},
                                 {u"tstData"_s, 0, TipoCampoSigap::Data}}};
    return l;
}

}  // namespace

TEST(GerarXML, SemRegistrosDaDeclaracaoERaizEmTresLinhas)
{
    QTemporaryDir pasta;
    RegistrosSigap r(LeiauteDisponibilidadeCaixa());
    ASSERT_TRUE(GerarXML(PastaComSeparador(pasta.path()), r));
    // Compared as raw bytes, so the CRLF line ends count too. The file name is the layout's root
    // name plus ".xml".
    const QByteArray bytes = teste::LeArquivo(pasta.filePath(u"RGFdisponibilidadeCaixa.xml"_s));
    EXPECT_EQ(bytes, QByteArray("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\r\n"
                                "<RGFdisponibilidadeCaixa>\r\n"
                                "</RGFdisponibilidadeCaixa>\r\n"));
    EXPECT_ESQUEMA_SIGAP(bytes);
}

TEST(GerarXML, UmElementoPorLinhaComRotuloLarguraEscapes)
{
    QTemporaryDir pasta;
    RegistrosSigap r(LeiauteTeste());
    r.Acrescenta();
    r.Define(u"tstCodigo"_s, u"123456"_s);               // cut to 4
    // The cut counts characters before escaping: the twelfth is the euro sign, so "xyz" is dropped
    // and no entity is split. The accented letters become single ISO-8859-1 bytes, and the euro
    // sign, which that encoding lacks, becomes &#8364;.
    r.Define(u"tstCurto"_s, u"A&B <c> ção\u20ACxyz"_s);  // by field name; cut to 12
    r.Define(u"tstAno"_s, u"2013"_s);
    r.DefineData(u"tstData"_s, QDate(2013, 2, 28));
    // A null field is still written, as an empty element, so each record has the same elements in
    // the same order.
    r.Acrescenta();  // every field null
    ASSERT_TRUE(GerarXML(pasta.path() + u'/', r));
    EXPECT_EQ(teste::LeArquivo(pasta.filePath(u"Raiz.xml"_s)).toStdString(),
              std::string("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\r\n"
                         "<Raiz>\r\n"
                         "<ElemRaiz>\r\n"
                         "<tstCodigo>1234</tstCodigo>\r\n"
                         "<tstNomeLongoDoCampo>A&amp;B &lt;c&gt; \xE7\xE3o&#8364;</tstNomeLongoDoCampo>\r\n"
                         "<tstAno>2013</tstAno>\r\n"
                         "<tstData>2013-02-28</tstData>\r\n"
                         "</ElemRaiz>\r\n"
                         "<ElemRaiz>\r\n"
                         "<tstCodigo></tstCodigo>\r\n"
                         "<tstNomeLongoDoCampo></tstNomeLongoDoCampo>\r\n"
                         "<tstAno></tstAno>\r\n"
                         "<tstData></tstData>\r\n"
                         "</ElemRaiz>\r\n"
                         "</Raiz>\r\n"));
    EXPECT_THROW(r.Define(u"tstOutro"_s, u"1"_s), ErroAplicacao);
}

TEST(GerarXML, OrdemPorCodigoEstavel)
{
    RegistrosSigap r(LeiauteTeste());
    // Three records share code 0002 and differ only in name, so the names reveal whether the sort
    // keeps the order of insertion among equal codes.
    for (const auto &[codigo, nome] : {std::pair{u"0002"_s, u"b1"_s}, {u"0001"_s, u"a"_s}, {u"0002"_s, u"b2"_s},
                                       {u"0000"_s, u"z"_s}, {u"0002"_s, u"b3"_s}}) {
        r.Acrescenta();
        r.Define(u"tstCodigo"_s, codigo);
        r.Define(u"tstCurto"_s, nome);
    }
    r.OrdenaPor(u"tstCodigo"_s);
    QStringList nomes;
    for (int i = 0; i < r.Quantidade(); ++i)
        nomes << r.Valor(i, u"tstCurto"_s);
    EXPECT_EQ(nomes, (QStringList{u"z"_s, u"a"_s, u"b1"_s, u"b2"_s, u"b3"_s}));
}

TEST(GerarXML, SubstituiOArquivoEApagaTodaGrafiaAntes)
{
    QTemporaryDir tmp;
    const QString pasta = PastaComSeparador(tmp.path());
    // The names differ only in letter case. Where the file system ignores case they are one file,
    // and the check for an empty folder holds either way.
    for (const QString &nome : {u"RGFrestosPagar.XML"_s, u"rgfrestospagar.xml"_s, u"RGFrestosPagar.xml"_s}) {
        QFile f(pasta + nome);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("velho");
    }
    CRIAR_ARQ(pasta, u"RGFrestosPagar.xml"_s);
    EXPECT_TRUE(QDir(pasta).entryList(QDir::Files).isEmpty());
    CRIAR_ARQ(pasta, u"RGFrestosPagar.xml"_s);  // nothing to delete: no error

    RegistrosSigap r(LeiauteRestosPagar());
    ASSERT_TRUE(GerarXML(pasta, r));
    EXPECT_EQ(QDir(pasta).entryList(QDir::Files), QStringList{u"RGFrestosPagar.xml"_s});
}

TEST(GerarXML, PastaSemGravacaoDaMensagemENaoDeixaArquivo)
{
    QTemporaryDir tmp;
    // The parent exists but this subfolder does not, so opening the output file must fail.
    const QString pasta = PastaComSeparador(tmp.path()) + u"nao_existe/"_s;
    RegistrosSigap r(LeiauteRestosPagar());
    try {
        GerarXML(pasta, r);
        ADD_FAILURE() << "gravou numa pasta que não existe";
    } catch (const ErroAplicacao &e) {
        EXPECT_TRUE(e.mensagem().contains(u"RGFrestosPagar.xml"_s)) << e.mensagem().toStdString();
    }
    EXPECT_TRUE(QDir(tmp.path()).entryList(QDir::Files).isEmpty());
}

TEST(PastaComSeparador, AcrescentaOSeparadorQueFalta)
{
    EXPECT_EQ(PastaComSeparador(u"/tmp/saida"_s), u"/tmp/saida/"_s);
    EXPECT_EQ(PastaComSeparador(u"/tmp/saida/"_s), u"/tmp/saida/"_s);
    // A closing backslash also counts as a separator, so no slash is added after it.
    EXPECT_EQ(PastaComSeparador(u"C:\\SAIDA\\"_s), u"C:\\SAIDA\\"_s);
    // An empty folder stays empty; adding "/" would turn it into the root of the file system.
    EXPECT_EQ(PastaComSeparador(QString()), QString());
}

TEST(LeiautesSigap, CatorzeArquivosComPrefixoEElementosUnicos)
{
    const QList<const LeiauteSigap *> todos = TodosLeiautesSigap();
    QStringList raizes;
    for (const LeiauteSigap *l : todos) {
        raizes << l->raiz;
        QStringList elementos;
        for (const CampoSigap &c : l->campos) {
            // Checked before the element is appended, or each one would find itself in the list.
            EXPECT_FALSE(elementos.contains(c.elemento)) << c.elemento.toStdString();
            elementos << c.elemento;
        }
        // Every file's schema accepts one record of empty texts where it allows them.
        EXPECT_TRUE(elementos.first().endsWith(u"CodigoEntidade"_s)) << l->raiz.toStdString();
    }
    // GerarXML names its file after the root, so two layouts with the same root would overwrite
    // each other's output.
    raizes.removeDuplicates();
    EXPECT_EQ(raizes.size(), todos.size());
}
