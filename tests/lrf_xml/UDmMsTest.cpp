/*
 * Drives the LRF export from small model and data files written per test to the finished XML.
 * GeraArquivoLrf reads the flags, period type and output folder from a TDMMS and returns a
 * ResultadoLrf, while RodaConstrutor runs one builder and returns its items as text lines. The
 * remaining tests call the value rules, the file saver and the demonstration models directly.
 * Model, data and flags must be in place before a run, since a missing model, data file or field
 * makes the export fail.
 */
#include "lrf_xml/ConstrutoresLrf.h"
#include "lrf_xml/ModelosDemonstracaoMs.h"
#include "lrf_xml/UDmMs.h"

#include "lrf_xml/EsquemaLrf.h"
#include "lrf_xml/FixturaLrf.h"
#include "lrf_xml/FixturaRREO2a7.h"
#include "support/Golden.h"

#include <QFile>

#include <gtest/gtest.h>

#include <limits>

using namespace q582;
using namespace q582::teste;
using namespace Qt::StringLiterals;

namespace {

// Guarantees with the values the court's decimal must get right: null, zero, a comma
// decimal, a small negative; an ampersand, a Latin-1 letter and the euro sign in titles.
class ExportacaoRgf3 : public ::testing::Test {
protected:
    void SetUp() override
    {
        AnexoModeloLrf anexo{u"03"_s, u"RGF"_s, u"Garantias & Contragarantias"_s, {}};
        anexo.grupos << GrupoModeloLrf{u"1"_s, u"Garantias"_s,
                                       {{u"1"_s, u"Aval"_s}, {u"2"_s, u"Fiança"_s}, {u"99"_s, u"Saldo em €"_s}}};
        GravaModeloLrf(p.modelos() + u"ID_ANX3_RGF.XML"_s, {anexo});
        // Row 1 carries the edge values and row 2 plain ones. Item 99 of the model has no row at
        // all, so the tests also see an item that finds no data.
        GravaDados(p.dados() + u"Q516AX03AMA.XML"_s,
                   {{u"SEQ"_s, FieldType::Integer}, {u"EXER_ANT"_s}, {u"QUADR1"_s}, {u"QUADR2"_s}, {u"QUADR3"_s}},
                   {{1, QVariant(), 0.0, 1234.5, -0.01}, {2, 10.0, 20.0, 30.0, 40.0}});
        dm.FazAnexoIII = true;
        dm.TipoPER = u"QUA"_s;
        dm.CaminhoXML = u"  "_s + p.saida();  // typed with blanks and without the end separator
        dm.CaminhoXML.chop(1);
    }
    TDMMS dm;
    PastasTeste p;
};

}  // namespace

TEST_F(ExportacaoRgf3, ArquivoQuadrimestralIgualAoDeReferencia)
{
    const ResultadoLrf r = GeraArquivoLrf(dm, p.pastas());
    ASSERT_TRUE(r.ok) << r.mensagem.toStdString();
    // The path equals the clean folder plus the file name, which proves that the blanks were
    // trimmed and the separator restored before the name was appended.
    EXPECT_EQ(r.arquivo, p.saida() + u"LRF_TRANSPARENCIA_QUAD.XML"_s);
    EXPECT_EQ(r.mensagem, u"XML "_s + r.arquivo + u" gerado com sucesso!!!"_s);
    const QByteArray bytes = le(r.arquivo);
    EXPECT_GOLDEN(u"rgf3-quadrimestre.xml"_s, bytes);
    EXPECT_TRUE(bytes.startsWith("<?xml version=\"1.0\" encoding=\"ISO-8859-1\" standalone=\"yes\"?>\r\n"));
    // The literal is split after \xE7 because a hex escape takes every hex digit that follows, and
    // the letter a would be read as part of it. The byte E7 is ç in ISO-8859-1.
    EXPECT_TRUE(bytes.contains("<descricao>Fian\xE7" "a</descricao>"));
    // ISO-8859-1 has no euro sign, so it must leave as the character reference of U+20AC, decimal
    // 8364, and not as a question mark.
    EXPECT_TRUE(bytes.contains("Saldo em &#8364;"));
    EXPECT_FALSE(bytes.contains("xmlns=\"\""));
    EXPECT_ESQUEMA_LRF(bytes);
}

TEST_F(ExportacaoRgf3, SemestreTemTresColunasAchadaOuNao)
{
    dm.TipoPER = u"SEM"_s;
    const ResultadoLrf r = GeraArquivoLrf(dm, p.pastas());
    ASSERT_TRUE(r.ok) << r.mensagem.toStdString();
    EXPECT_TRUE(r.arquivo.endsWith(u"/LRF_TRANSPARENCIA_SEMESTRAL.XML"_s));
    // Each line reads group/item and then the columns. Row 1 gives 0.00 for its null, 0 for its
    // stored zero, then 1234.5; QUADR3 (-0.01) is left out in a semester. Item 99, with no row,
    // gets 0.00 in all three columns, the same as a null.
    EXPECT_EQ(RodaConstrutor(dm, p.pastas(), XML_RGF_ANX3()),
              (QStringList{u"g1/1: 0.00 0 1234.5"_s, u"g1/2: 10 20 30"_s, u"g1/99: 0.00 0.00 0.00"_s}));
    EXPECT_ESQUEMA_LRF(le(r.arquivo));
}

TEST_F(ExportacaoRgf3, NomeEFamiliaPorTipoDePeriodo)
{
    // The flag of III serves RREO annex III in a bimonthly file and RGF annex III in the
    // others: each file gets the anexo of its own family only.
    GravaModeloLrf(p.modelos() + u"ID_ANX3_RREO.XML"_s, ModeloSimples(u"3"_s, {{u"1"_s, {u"1"_s}}}));
    GravaDados(p.dados() + u"ANX3_RCL_Q582_PRINT.XML"_s, CamposAnexo3(), {});
    dm.TipoREF = u"1"_s;
    struct Caso {
        QString tipoPer;
        QString arquivo;
        bool rgf;
    };
    // XYZ is no known period: it falls through to the semester's name and to the RGF family, so an
    // unexpected period type still produces a file.
    for (const Caso &c : {Caso{u"BIM"_s, u"LRF_TRANSPARENCIA_BIM.XML"_s, false},
                          Caso{u"QUA"_s, u"LRF_TRANSPARENCIA_QUAD.XML"_s, true},
                          Caso{u"SEM"_s, u"LRF_TRANSPARENCIA_SEMESTRAL.XML"_s, true},
                          Caso{u"XYZ"_s, u"LRF_TRANSPARENCIA_SEMESTRAL.XML"_s, true}}) {
        SCOPED_TRACE(c.tipoPer.toStdString());
        dm.TipoPER = c.tipoPer;
        const ResultadoLrf r = GeraArquivoLrf(dm, p.pastas());
        ASSERT_TRUE(r.ok) << r.mensagem.toStdString();
        EXPECT_EQ(r.arquivo, p.saida() + c.arquivo);
        const QByteArray bytes = le(r.arquivo);
        EXPECT_EQ(bytes.count("<anexo>"), 1);
        // The word appears only in the titles of the RGF model, so its presence tells which family
        // supplied the single anexo.
        EXPECT_EQ(bytes.contains("Garantias"), c.rgf);
    }
}

TEST_F(ExportacaoRgf3, SemSinalizadorRaizVaziaComEsquema)
{
    dm.FazAnexoIII = false;
    const ResultadoLrf r = GeraArquivoLrf(dm, p.pastas(), u"http://exemplo/xsds/lrf.xsd"_s);
    ASSERT_TRUE(r.ok);
    // The whole file is compared: with no annex chosen the root is still written, with separate
    // opening and closing tags, and it carries the schema location given as the third argument.
    EXPECT_EQ(le(r.arquivo),
              QByteArray("<?xml version=\"1.0\" encoding=\"ISO-8859-1\" standalone=\"yes\"?>\r\n"
                         "<lrf xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
                         "xsi:schemaLocation=\"http://exemplo/xsds/lrf.xsd\"></lrf>\r\n"));
    EXPECT_ESQUEMA_LRF(le(r.arquivo));
}

TEST_F(ExportacaoRgf3, ErroNaoGravaNadaEGuardaArquivoAnteriorESinalizadores)
{
    // A good export comes first so that there is an earlier file whose bytes every failed run
    // below must leave as they were.
    ASSERT_TRUE(GeraArquivoLrf(dm, p.pastas()).ok);
    const QString arquivo = p.saida() + u"LRF_TRANSPARENCIA_QUAD.XML"_s;
    const QByteArray anterior = le(arquivo);
    struct Caso {
        const char *nome;
        std::function<void()> estraga;
        QStringList citados;  // what the message must name
    };
    const QString modelo = p.modelos() + u"ID_ANX3_RGF.XML"_s;
    const QString dados = p.dados() + u"Q516AX03AMA.XML"_s;
    // The cases run in this order on the same files and nothing is reset between them, so each one
    // starts from what the previous one left. A new case must first repair whatever would make the
    // export fail earlier for another reason.
    const QList<Caso> casos{
        {"numero não inteiro",
         [&] { GravaModeloLrf(modelo, ModeloSimples(u"03"_s, {{u"1"_s, {u"x1"_s}}})); },
         {u"ID_ANX3_RGF.XML"_s, u"numero"_s, u"x1"_s}},
        {"numero vazio", [&] { GravaModeloLrf(modelo, ModeloSimples(QString(), {})); }, {u"numero"_s}},
        {"modelo ausente", [&] { QFile::remove(modelo); }, {u"ID_ANX3_RGF.XML"_s}},
        {"arquivo de dados ausente",
         [&] {
             // The previous case deleted the model. It is written back here, otherwise the error
             // would name the model again and not the data file.
             GravaModeloLrf(modelo, ModeloSimples(u"3"_s, {{u"1"_s, {u"1"_s}}}));
             QFile::remove(dados);
         },
         {u"Q516AX03AMA.XML"_s}},
        {"campo ausente",
         [&] { GravaDados(dados, {{u"SEQ"_s, FieldType::Integer}, {u"EXER_ANT"_s}, {u"QUADR1"_s}, {u"QUADR2"_s}}, {}); },
         {u"Q516AX03AMA.XML"_s, u"QUADR3"_s}},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        c.estraga();
        const ResultadoLrf r = GeraArquivoLrf(dm, p.pastas());
        EXPECT_FALSE(r.ok);
        // The prefix and the detail are separated by a lone carriage return, which is part of the
        // expected text.
        EXPECT_TRUE(r.mensagem.startsWith(u"Erro ao Gerar o XML!!!\rErro: "_s)) << r.mensagem.toStdString();
        for (const QString &citado : c.citados)
            EXPECT_TRUE(r.mensagem.contains(citado)) << r.mensagem.toStdString();
        EXPECT_EQ(le(arquivo), anterior);
        // A failed run must not clear the choices in dm, so that the user can correct the cause
        // and export again without selecting everything anew.
        EXPECT_TRUE(dm.FazAnexoIII);
        EXPECT_EQ(dm.TipoPER, u"QUA"_s);
    }
}

TEST_F(ExportacaoRgf3, PastaDeSaidaAusenteOuVaziaNomeadaNaMensagem)
{
    // The first folder is never created. The second is only blanks and trims to nothing, so there
    // the message is checked up to the colon.
    for (const QString &pasta : {p.saida() + u"nao-existe"_s, u"   "_s}) {
        dm.CaminhoXML = pasta;
        const ResultadoLrf r = GeraArquivoLrf(dm, p.pastas());
        EXPECT_FALSE(r.ok);
        EXPECT_TRUE(r.mensagem.contains(u"A pasta de destino não existe: "_s + pasta.trimmed()))
            << r.mensagem.toStdString();
    }
}

TEST_F(ExportacaoRgf3, ArquivoSomenteLeituraNomeadoEIntacto)
{
    const QString arquivo = p.saida() + u"LRF_TRANSPARENCIA_QUAD.XML"_s;
    ASSERT_TRUE(GeraArquivoLrf(dm, p.pastas()).ok);
    const QByteArray anterior = le(arquivo);
    QFile::setPermissions(arquivo, QFileDevice::ReadOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther);
    dm.TipoPER = u"QUA"_s;
    // The data is replaced by an empty set, so a run that did overwrite the file would give other
    // bytes and the comparison below would notice it.
    GravaDados(p.dados() + u"Q516AX03AMA.XML"_s,
               {{u"SEQ"_s, FieldType::Integer}, {u"EXER_ANT"_s}, {u"QUADR1"_s}, {u"QUADR2"_s}, {u"QUADR3"_s}}, {});
    const ResultadoLrf r = GeraArquivoLrf(dm, p.pastas());
    EXPECT_FALSE(r.ok);
    EXPECT_TRUE(r.mensagem.contains(arquivo)) << r.mensagem.toStdString();
    EXPECT_EQ(le(arquivo), anterior);
    // The checks above are EXPECT and not ASSERT, so a failure there does not return early and
    // write access is still given back.
    QFile::setPermissions(arquivo, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

TEST(RegraValorLrf, NumerosComoDecimalDoTribunal)
{
    struct Caso {
        double valor;
        const char *texto;
    };
    // Values keep at most 15 significant digits, which hides binary noise: 0.1 + 0.2 is
    // 0.30000000000000004 as a double and comes out as 0.3, and the 18-digit integer is rounded to
    // 123456789012346000. Exponents are never used, trailing zeros are dropped, and negative zero
    // loses its sign.
    for (const Caso &c : {Caso{0.0, "0"}, {-0.0, "0"}, {1234.5, "1234.5"}, {-0.01, "-0.01"}, {1e20, "100000000000000000000"},
                          {1.5e-7, "0.00000015"}, {0.1 + 0.2, "0.3"}, {1.0 / 3, "0.333333333333333"},
                          {123456789012345678.0, "123456789012346000"}, {-2.5e-3, "-0.0025"}, {100.0, "100"}}) {
        EXPECT_EQ(TextoNumeroLrf(c.valor), QString::fromLatin1(c.texto)) << c.valor;
    }
    EXPECT_THROW(TextoNumeroLrf(std::numeric_limits<double>::quiet_NaN()), ErroAplicacao);
    // The raw value counts ten-thousandths: 12345000 / 10000 is 1234.5.
    EXPECT_EQ(TextoNumeroLrf(Currency::fromRaw(12345000)), u"1234.5"_s);
    EXPECT_EQ(TextoNumeroLrf(Currency::fromRaw(-100)), u"-0.01"_s);
    EXPECT_EQ(TextoNumeroLrf(Currency::fromRaw(0)), u"0"_s);
    // This amount has 17 significant digits, more than the 15 kept for a double, so a Currency
    // must be turned into text without passing through one.
    EXPECT_EQ(TextoNumeroLrf(Currency::fromRaw(-922337203685477580LL)), u"-92233720368547.758"_s);
}

TEST(RegraValorLrf, CampoNuloZeroTextoETipos)
{
    ClientDataSet ds;
    ds.FieldDefs().Add(u"F"_s, FieldType::Float);
    ds.FieldDefs().Add(u"C"_s, FieldType::Currency);
    ds.FieldDefs().Add(u"I"_s, FieldType::Integer);
    ds.FieldDefs().Add(u"S"_s, FieldType::String, 20);
    ds.CreateDataSet();
    // A null gives 0.00 whatever the field type, which keeps it distinct from a stored zero,
    // written as 0 below.
    ds.AppendRecord({QVariant(), QVariant(), QVariant(), QVariant()});
    for (const char *c : {"F", "C", "I", "S"})
        EXPECT_EQ(ColunaLrf(ds.FieldByName(QString::fromLatin1(c))), u"0.00"_s) << c;
    // The second argument replaces the text used for a null.
    EXPECT_EQ(ColunaLrf(ds.FieldByName(u"F"_s), u"0"_s), u"0"_s);
    // The appended record becomes the current one, so the lookups below read these values and no
    // longer the nulls.
    ds.AppendRecord({0.0, QVariant::fromValue(Currency::fromRaw(0)), 0, u"1,5"_s});
    EXPECT_EQ(ColunaLrf(ds.FieldByName(u"F"_s)), u"0"_s);
    EXPECT_EQ(ColunaLrf(ds.FieldByName(u"C"_s)), u"0"_s);
    EXPECT_EQ(ColunaLrf(ds.FieldByName(u"I"_s)), u"0"_s);
    EXPECT_EQ(ColunaLrf(ds.FieldByName(u"S"_s)), u"1.5"_s);

    // A text field holding what is no decimal is refused, naming the field and the text;
    // the court's schema would refuse the whole file.
    const struct {
        // Accepted text is trimmed and its comma becomes a point, but the digits stay as typed:
        // 12,50 keeps its final zero and 7. its bare point. Blank text counts as null. 1.234,56 is
        // refused because the thousands point would leave two separators.
        const char *texto, *coluna;  // coluna: nullptr when refused
    } textos[] = {{" 12,50 ", "12.50"}, {"-3", "-3"}, {",5", ".5"}, {"7.", "7."}, {"   ", "0.00"},
                  {"1.234,56", nullptr}, {"abc", nullptr}, {"1e5", nullptr}, {"R$ 5", nullptr}, {"--1", nullptr},
                  {"1\u00bd", nullptr}};
    for (const auto &t : textos) {
        ds.Edit();
        ds.FieldByName(u"S"_s).SetAsString(QString::fromUtf8(t.texto));
        ds.Post();
        if (t.coluna) {
            EXPECT_EQ(ColunaLrf(ds.FieldByName(u"S"_s)), QString::fromLatin1(t.coluna)) << t.texto;
            continue;
        }
        try {
            ColunaLrf(ds.FieldByName(u"S"_s));
            // Reached only when the call above did not throw, that is, when bad text was accepted.
            ADD_FAILURE() << "aceitou " << t.texto;
        } catch (const ErroAplicacao &e) {
            EXPECT_TRUE(e.mensagem().contains(u"campo S"_s) && e.mensagem().contains(QString::fromUtf8(t.texto).trimmed()))
                << e.mensagem().toStdString();
        }
    }
}

// The declaration is the only thing replaced: a value that holds the text of an empty
// namespace keeps it.
TEST(ArquivoLrf, SalvaArquivoTrocaDeclaracaoEMantemOTexto)
{
    PastasTeste p;
    const QString arquivo = p.saida() + u"x.xml"_s;
    // Each list entry becomes one line ended by CR LF, and the key ISO swaps the first for the
    // full declaration. The key is case-sensitive, as the lower-case call below shows.
    SALVA_ARQUIVO({u"<?xml version=\"1.0\"?>"_s, u"<a><b>ç xmlns=\"\"</b></a>"_s}, arquivo, u"ISO"_s);
    EXPECT_EQ(le(arquivo), QByteArray("<?xml version=\"1.0\" encoding=\"ISO-8859-1\" standalone=\"yes\"?>\r\n"
                                      "<a><b>\xE7 xmlns=\"\"</b></a>\r\n"));
    // Any other key leaves the declaration alone.
    SALVA_ARQUIVO({u"<?xml version=\"1.0\"?>"_s}, arquivo, u"iso"_s);
    EXPECT_EQ(le(arquivo), QByteArray("<?xml version=\"1.0\"?>\r\n"));
    // The separator added is a forward slash even when the path uses backslashes; a path that
    // already ends in one gets no second.
    EXPECT_EQ(PastaSaidaLrf(u" C:\\LRF "_s), u"C:\\LRF/"_s);
    EXPECT_EQ(PastaSaidaLrf(u"/tmp/x/"_s), u"/tmp/x/"_s);
}

TEST(ModelosDemonstracaoMs, NumeradosComoOsConstrutoresEsperamEMarcados)
{
    PastasTeste p;
    EscreveModelosDemonstracaoMs(p.modelos());
    GravaDados(p.dados() + u"Q516AX03AMA.XML"_s,
               {{u"SEQ"_s, FieldType::Integer}, {u"EXER_ANT"_s}, {u"QUADR1"_s}, {u"QUADR2"_s}, {u"QUADR3"_s}},
               {{2, 1.0, 2.0, 3.0, 4.0}});
    TDMMS dm;
    dm.FazAnexoIII = true;
    dm.TipoPER = u"QUA"_s;
    DocumentoXml doc;
    const QStringList linhas = RodaConstrutor(dm, p.pastas(), XML_RGF_ANX3(), &doc);
    // Stops the test if the model has another number of items, since the next line indexes the
    // list.
    ASSERT_EQ(linhas.size(), 10);
    // Only SEQ 2 has data, so the second item shows the four columns of a four-month period in
    // field order.
    EXPECT_EQ(linhas.at(1), u"g1/2: 1 2 3 4"_s);
    const ElementoXml anexo = doc.Raiz().Filho(u"anexo"_s);
    EXPECT_EQ(anexo.Filho(u"numero"_s).Texto(), u"3"_s);
    EXPECT_TRUE(anexo.Filho(u"descricao"_s).Texto().contains(u"demonstração"_s));
    // Annex I's expenditure group carries the lines of its key map.
    dm.FazAnexoI = true;
    dm.TipoREF = u"1"_s;
    GravaDados(p.dados() + u"RREO_ANX01_REC_462.XML"_s,
               {{u"LINHAMS"_s, FieldType::Integer}, {u"PREV_INICIAL"_s}, {u"PREV_ATUAL"_s}, {u"PERIODO"_s},
                {u"PERC1"_s}, {u"ACUMULADA"_s}, {u"PERC2"_s}, {u"AREALIZAR"_s}},
               {});
    // The single row has ORDEM 100 and an initial value of 5, with the other fields left null. The
    // key map sends ORDEM 100 to item 164 of group 2, whose nulls print as 0.00 except in the last
    // column, where a null prints as 0.
    GravaDados(p.dados() + u"RREO_ANX01_DES_462.XML"_s,
               {{u"ORDEM"_s, FieldType::Integer}, {u"DOT_INICIAL"_s}, {u"CRED_ADD"_s}, {u"DOT_ATUAL"_s},
                {u"DEMP_PER"_s}, {u"DEMP_ACUM"_s}, {u"DLIQ_PER"_s}, {u"DLIQ_ACUM"_s}, {u"DLIQ_PERC"_s}, {u"SALDO"_s}},
               {{100, 5.0}});
    EXPECT_TRUE(RodaConstrutor(dm, p.pastas(), XML_RREO_ANX1()).contains(
        u"g2/164: 5 0.00 0.00 0.00 0.00 0.00 0.00 0.00 0"_s));
}
