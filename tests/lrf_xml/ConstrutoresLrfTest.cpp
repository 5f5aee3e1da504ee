/*
 * Runs the annex builders on small hand-made templates and data files and compares the text of
 * each line written. SetUp turns the annex flags on, then writes a template, which says which
 * groups and lines to produce, and the data those lines draw on. A test may replace or remove one
 * of these files or change TipoREF before it calls roda, which returns strings such as "g1/125: 1
 * 2 3", group and line number followed by the columns. Throughout, "0.00" and "0" are different
 * results, so the expected text must keep them apart. The last test exports the whole file and
 * checks its schema and annex order.
 */
#include "lrf_xml/ConstrutoresLrf.h"

#include "lrf_xml/EsquemaLrf.h"
#include "lrf_xml/FixturaLrf.h"
#include "lrf_xml/FixturaRREO2a7.h"

#include <QFile>

#include <gtest/gtest.h>

using namespace q582;
using namespace q582::teste;
using namespace Qt::StringLiterals;

namespace {

// Every annex's template and data file of one small period, each row chosen for one case.
class ConstrutoresLrf : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The list holds pointers to members, so the loop turns on every flag it contains without
        // naming them. The exceptions have to be switched off after it, or the loop would set them
        // again.
        for (auto s : TDMMS::Sinalizadores)
            dm.*s = true;
        // Annexes IX and XVI to XVIII have their own fixtures (ConstrutorRREO9Test,
        // ConstrutoresRREO16a18Test).
        dm.FazAnexoIX = dm.FazAnexoXVI = dm.FazAnexoXVII = dm.FazAnexoXVIII = false;
        dm.TipoREF = u"5"_s;
        modelo(u"ID_ANX1_RREO.XML"_s, ModeloSimples(u"1"_s, {{u"1"_s, {u"125"_s, u"126"_s, u"127"_s, u"128"_s, u"130"_s}},
                                                            {u"2"_s, {u"131"_s, u"152"_s, u"153"_s, u"160"_s, u"162"_s}},
                                                            {u"01"_s, {u"125"_s}}}));
        const QList<CampoFixtura> receita{{u"LINHAMS"_s, FieldType::Integer}, {u"PREV_INICIAL"_s}, {u"PREV_ATUAL"_s},
                                          {u"PERIODO"_s}, {u"PERC1"_s}, {u"ACUMULADA"_s}, {u"PERC2"_s}, {u"AREALIZAR"_s}};
        // Row 127 stores 99 and 50 so that copied percentages would stand out from the added ones,
        // 10.5 + 20.25 = 30.75 and 1 + 2 = 3. Row 128 is left out to give a line without data, and
        // row 130 has gaps: its last column becomes 0 - 500 = -500.
        dados(u"RREO_ANX01_REC_462.XML"_s, receita,
              {{125, 1.0, 2.0, 3.0, 10.5, 4.0, 1.0, 999.0},
               {126, 1.0, 2.0, 3.0, 20.25, 4.0, 2.0, N},
               {127, 1.0, 2.0, 3.0, 99.0, 4.0, 50.0, N},
               {130, 100.0, N, 7.0, N, 500.0, N, 0.0}});
        const QList<CampoFixtura> despesa{{u"ORDEM"_s, FieldType::Integer}, {u"DOT_INICIAL"_s}, {u"CRED_ADD"_s},
                                          {u"DOT_ATUAL"_s}, {u"DEMP_PER"_s}, {u"DEMP_ACUM"_s}, {u"DLIQ_PER"_s},
                                          {u"DLIQ_ACUM"_s}, {u"RP_NAO_PROCESSADO"_s}, {u"DLIQ_PERC"_s}, {u"SALDO"_s}};
        dados(u"RREO_ANX01_DES_462.XML"_s, despesa,
              {{71, 1.0, 2.0, 10.0, 4.0, 5.0, 6.0, 7.0, 8.0, 9.0, 100.0},
               {80, 1.0, 2.0, 10.0, 4.0, 5.0, 6.0, 7.0, 8.0, 9.0, 7.0},
               {1020, 20.0, N, N, N, N, N, N, N, N, N},
               {1030, 30.0, N, N, N, N, N, N, N, N, N}});

        modelo(u"ID_ANX6_RREO.XML"_s,
               ModeloSimples(u"6"_s, {{u"1"_s, {u"9|Alienação de Ativos, Bens"_s, u"10"_s, u"11"_s, u"12"_s, u"5"_s, u"09"_s}}}));
        dados(u"RREO_ANX06_462.XML"_s,
              {{u"SEQ"_s, FieldType::Integer}, {u"EXER_ANT"_s}, {u"BIM_ANT"_s}, {u"BIM_ATUAL"_s}},
              {{9, 1.0, 2.0, 3.0}, {10, N, N, N}, {20, 4.0, 5.0, 6.0}});
        dados(u"ANX6_METAFISCAL.XML"_s, {{u"VALOR"_s, FieldType::Currency}}, {{moeda(0)}});

        modelo(u"ID_ANX10_RREO.XML"_s,
               ModeloSimples(u"10"_s, {{u"1"_s, {u"1"_s}}, {u"5"_s, {u"5"_s, u"50"_s}}, {u"4"_s, {u"4"_s}},
                                       {u"6"_s, {u"6"_s}}, {u"12"_s, {u"12"_s}}, {u"14"_s, {u"14"_s}}}));
        // The rows repeat the values 1 to 6 in field order, so a printed figure names its column:
        // 5 is RESTOS and 6 is PERCENTUAL.
        dados(u"ANX10_577.XML"_s, anexo10, linhasAnexo10());

        modelo(u"ID_ANX11_RREO.XML"_s, ModeloSimples(u"11"_s, {{u"1"_s, {u"1"_s, u"2"_s}}, {u"2"_s, {u"2"_s, u"7"_s}},
                                                              {u"3"_s, {u"1"_s}}, {u"4"_s, {u"1"_s}}}));
        const QList<CampoFixtura> xi{{u"ORDEM"_s, FieldType::Integer}, {u"PREV_ATUAL"_s}, {u"PERIODO"_s},
                                     {u"ACUMULADA"_s}, {u"SALDO"_s}};
        // Each file has one row or none, so the source of a figure is plain: 100 and 5 come from
        // the first file, 3 and 4 from the second, and the third is empty.
        dados(u"QUADROXI633R.XML"_s, xi, {{1, 100.0, 1.0, N, 5.0}});
        dados(u"QUADROXI633D.XML"_s, xi, {{2, N, N, 3.0, 4.0}});
        dados(u"QUADROXI633A.XML"_s, xi, {});

        modelo(u"ID_ANX13_RREO.XML"_s, ModeloSimples(u"13"_s, {{u"1"_s, {u"1"_s}}, {u"2"_s, {}}}));
        // The later year is stored first, so the expected output, 2026 before 2027, shows that the
        // builder sorts. The SALDO of 2026 is 0 although RECEITA is 10, which separates the stored
        // balance from the calculated one.
        dados(u"ANX13_RREO_MS.XML"_s,
              {{u"ANO"_s, FieldType::Integer}, {u"RECEITA"_s, FieldType::Currency}, {u"DESPESA"_s, FieldType::Currency},
               {u"SALDO"_s, FieldType::Currency}},
              {{2027, moeda(1.5), moeda(2.25), moeda(-0.75)}, {2026, moeda(10), N, moeda(0)}});

        modelo(u"ID_ANX14_RREO.XML"_s,
               ModeloSimples(u"14"_s, {{u"1"_s, {u"1"_s, u"10"_s, u"13"_s}}, {u"2"_s, {u"12"_s, u"13"_s}}}));
        dados(u"ANX14_RREO.XML"_s,
              {{u"ORDEM"_s, FieldType::Integer}, {u"PREV_ATUAL"_s}, {u"ACUMULADA"_s}, {u"SALDO"_s}},
              {{2, N, N, N}, {14, 1.0, 2.0, 3.0}});

        modelo(u"ID_ANX4_RGF.XML"_s, ModeloSimples(u"4"_s, {{u"1"_s, {u"1"_s, u"2"_s}}}));
        dados(u"RGF_ANX4.XML"_s, {{u"ORDEM"_s, FieldType::Integer}, {u"PERIODO"_s}, {u"ACUMULADO"_s}},
              {{1, 5.0, 6.0}});
        modelo(u"ID_ANX7_RGF.XML"_s, ModeloSimples(u"7"_s, {{u"1"_s, {u"1"_s, u"2"_s}}}));
        dados(u"Q516AX07MA.XML"_s, {{u"ORDEM"_s, FieldType::Integer}, {u"VALOR01"_s, FieldType::Currency}, {u"VALOR02"_s}},
              {{2, moeda(1234.5), N}});
        // The whole-file test also looks for annexes II, III, V and VII, for which nothing is
        // written above.
        GravaAnexosRREO2a7(p);
    }

    void modelo(const QString &nome, const QList<AnexoModeloLrf> &m) { GravaModeloLrf(p.modelos() + nome, m); }
    void dados(const QString &nome, const QList<CampoFixtura> &campos, const QList<QVariantList> &linhas)
    {
        GravaDados(p.dados() + nome, campos, linhas);
    }
    // There are no rows for 4, 14 or 50, although the template asks for those lines, which gives
    // the lines without data.
    static QList<QVariantList> linhasAnexo10()
    {
        return {{1, 1.0, 2.0, 3.0, 4.0, 5.0, 6.0}, {5, 1.0, 2.0, 3.0, 4.0, 5.0, 6.0}, {6, 1.0, 2.0, 3.0, 4.0, 5.0, 6.0},
                {12, 1.0, 2.0, 3.0, 4.0, 5.0, 6.0}};
    }
    QStringList roda(const ConstrutorLrf &c) { return RodaConstrutor(dm, p.pastas(), c); }

    // A member and not a local of SetUp, because one test copies it to write the same file without
    // RESTOS, at index 5.
    const QList<CampoFixtura> anexo10{{u"LINHAMS"_s, FieldType::Integer}, {u"PREV_INICIAL"_s}, {u"PREV_ATUAL"_s},
                                      {u"PERIODO"_s}, {u"ACUMULADO"_s}, {u"RESTOS"_s}, {u"PERCENTUAL"_s}};
    TDMMS dm;
    PastasTeste p;
};

}  // namespace

TEST_F(ConstrutoresLrf, Anexo1ReceitaEDespesa)
{
    // The builder replaces balances and percentages while it works. The bytes are kept to prove
    // that these changes stay in memory and the data files are left as they were.
    const QByteArray receitaAntes = le(p.dados() + u"RREO_ANX01_REC_462.XML"_s);
    const QByteArray despesaAntes = le(p.dados() + u"RREO_ANX01_DES_462.XML"_s);
    EXPECT_EQ(roda(XML_RREO_ANX1()),
              (QStringList{
                  // The stored AREALIZAR (999) gives way to PREV_ATUAL - ACUMULADA.
                  u"g1/125: 1 2 3 10.5 4 1 -2"_s,
                  u"g1/126: 1 2 3 20.25 4 2 -2"_s,
                  // PERC1 and PERC2 of 125 and 126 added up; 127's own are not written.
                  u"g1/127: 1 2 3 30.75 4 3 -2"_s,
                  u"g1/128: 0.00 0.00 0.00 0.00 0.00 0.00 0.00"_s,
                  u"g1/130: 100 0.00 7 0.00 500 0.00 -500"_s,
                  u"g2/131: 0.00 0.00 0.00 0.00 0.00 0.00 0.00 0.00 0.00"_s,
                  // 152 takes ORDEM 1030 and 153 ORDEM 1020.
                  u"g2/152: 30 0.00 0.00 0.00 0.00 0.00 0.00 0.00 0"_s,
                  u"g2/153: 20 0.00 0.00 0.00 0.00 0.00 0.00 0.00 0"_s,
                  u"g2/160: 1 2 10 4 5 6 7 9 3"_s,
                  u"g2/162: 1 2 10 4 5 6 7 9 7"_s,
                  // "01" is not the revenue group.
                  u"g1/125: 0.00 0.00 0.00 0.00 0.00 0.00 0.00 0.00 0.00"_s,
              }));
    EXPECT_EQ(le(p.dados() + u"RREO_ANX01_REC_462.XML"_s), receitaAntes);
    EXPECT_EQ(le(p.dados() + u"RREO_ANX01_DES_462.XML"_s), despesaAntes);
}

TEST_F(ConstrutoresLrf, Anexo1SextoBimestreTemDezColunasAchadaOuNao)
{
    dm.TipoREF = u"6"_s;
    const QStringList l = roda(XML_RREO_ANX1());
    EXPECT_EQ(l.at(5), u"g2/131: 0.00 0.00 0.00 0.00 0.00 0.00 0.00 0.00 0.00 0.00"_s);
    EXPECT_EQ(l.at(8), u"g2/160: 1 2 10 4 5 6 7 8 9 3"_s);
}

TEST_F(ConstrutoresLrf, Anexo1PercentualDe127SemALinha125)
{
    GravaDados(p.dados() + u"RREO_ANX01_REC_462.XML"_s,
               {{u"LINHAMS"_s, FieldType::Integer}, {u"PREV_INICIAL"_s}, {u"PREV_ATUAL"_s}, {u"PERIODO"_s},
                {u"PERC1"_s}, {u"ACUMULADA"_s}, {u"PERC2"_s}, {u"AREALIZAR"_s}},
               {{126, N, N, N, 4.0, N, N, N}, {127, N, N, N, 99.0, N, 7.0, N}});
    // The sum goes on without row 125: 0 + 4 = 4 for PERC1, not the stored 99. PERC2 is a sum of
    // nothing and gives "0", while columns copied from an empty field give "0.00".
    EXPECT_EQ(roda(XML_RREO_ANX1()).at(2), u"g1/127: 0.00 0.00 0.00 4 0.00 0 0"_s);
}

TEST_F(ConstrutoresLrf, SinalizadorDesligadoNaoLeNada)
{
    // With the template gone, a builder that opened it before looking at the flag would have
    // nothing to read; an empty result shows that the flag is tested first.
    QFile::remove(p.modelos() + u"ID_ANX1_RREO.XML"_s);
    dm.FazAnexoI = false;
    EXPECT_TRUE(roda(XML_RREO_ANX1()).isEmpty());
}

TEST_F(ConstrutoresLrf, Anexo6MapaEMeta)
{
    DocumentoXml doc;
    EXPECT_EQ(RodaConstrutor(dm, p.pastas(), XML_RREO_ANX6(), &doc),
              (QStringList{u"g1/9: 1 2 3"_s, u"g1/10: 2 3"_s, u"g1/11: 0"_s, u"g1/12: 4 5 6"_s,
                           u"g1/5: 0.00 0.00 0.00"_s, u"g1/9: 2 3"_s}));
    // Titles lose accents and commas.
    const ElementoXml linha = doc.Raiz().Filho(u"anexo"_s).Filho(u"grupo"_s).Filho(u"linha"_s);
    // The comma turns into a space and the space after it stays, hence the two spaces before
    // "Bens".
    EXPECT_EQ(linha.Filho(u"descricao"_s).Texto(), u"Alienacao de Ativos  Bens"_s);

    struct Caso {
        QVariant meta;
        bool linha10;
        QString coluna;
    };
    for (const Caso &c : {Caso{moeda(1234.5), true, u"1234.5"_s}, Caso{N, true, u"0.00"_s},
                          Caso{moeda(5), false, u"0.00"_s}}) {
        GravaDados(p.dados() + u"ANX6_METAFISCAL.XML"_s, {{u"VALOR"_s, FieldType::Currency}}, {{c.meta}});
        GravaDados(p.dados() + u"RREO_ANX06_462.XML"_s,
                   {{u"SEQ"_s, FieldType::Integer}, {u"EXER_ANT"_s}, {u"BIM_ANT"_s}, {u"BIM_ATUAL"_s}},
                   c.linha10 ? QList<QVariantList>{{10, N, N, N}} : QList<QVariantList>{});
        EXPECT_EQ(roda(XML_RREO_ANX6()).at(2), u"g1/11: "_s + c.coluna);
    }
}

TEST_F(ConstrutoresLrf, Anexo10ColunasPorGrupo)
{
    struct Caso {
        QString tipoRef;
        QStringList linhas;
    };
    for (const Caso &c :
         {Caso{u"6"_s,
               {u"g1/1: 1 2 3 4 6"_s, u"g5/5: 1 2 3 4 5 6"_s, u"g5/50: 0.00 0.00 0.00 0.00 0.00 0.00"_s,
                u"g4/4: 0.00"_s, u"g6/6: 4"_s, u"g12/12: 3 4"_s, u"g14/14:"_s}},
          Caso{u"5"_s,
               {u"g1/1: 1 2 3 4 6"_s, u"g5/5: 1 2 3 4 6"_s, u"g5/50: 0.00 0.00 0.00 0.00 0.00"_s, u"g4/4: 0.00"_s,
                u"g6/6: 4"_s, u"g12/12: 3 4"_s, u"g14/14:"_s}}}) {
        dm.TipoREF = c.tipoRef;
        EXPECT_EQ(roda(XML_RREO_ANX10()), c.linhas) << c.tipoRef.toStdString();
    }
}

TEST_F(ConstrutoresLrf, Anexo10SemRestosNoSextoBimestreEErro)
{
    QList<CampoFixtura> semRestos = anexo10;
    // Index 5 is RESTOS. The row written below drops its value too, so that 6 still falls under
    // PERCENTUAL.
    semRestos.removeAt(5);
    GravaDados(p.dados() + u"ANX10_577.XML"_s, semRestos, {{5, 1.0, 2.0, 3.0, 4.0, 6.0}});
    dm.TipoREF = u"5"_s;
    EXPECT_NO_THROW(roda(XML_RREO_ANX10()));
    dm.TipoREF = u"6"_s;
    // Caught by hand because the message matters: it has to name both the file and the missing
    // field. If nothing is thrown, ADD_FAILURE records it and the test goes on.
    try {
        roda(XML_RREO_ANX10());
        ADD_FAILURE() << "sem erro";
    } catch (const ErroAplicacao &e) {
        EXPECT_TRUE(e.mensagem().contains(u"ANX10_577.XML"_s) && e.mensagem().contains(u"RESTOS"_s))
            << e.mensagem().toStdString();
    }
}

TEST_F(ConstrutoresLrf, Anexo11TresArquivos)
{
    EXPECT_EQ(roda(XML_RREO_ANX11()),
              (QStringList{u"g1/1: 100 0 5"_s, u"g1/2: 100 0 5"_s, u"g2/2: 0.00 0 3 4"_s, u"g2/7:"_s,
                           u"g3/1: 0.00 0 0"_s, u"g4/1:"_s}));
}

TEST_F(ConstrutoresLrf, Anexo13UmaLinhaPorAnoEmCadaGrupo)
{
    DocumentoXml doc;
    // The fourth column is RECEITA less DESPESA: 10 - 0 = 10 for 2026 and 1.5 - 2.25 = -0.75 for
    // 2027. The third is the stored SALDO, so the two differ in 2026.
    const QStringList anos{u"g1/2026: 10 0.00 0 10"_s, u"g1/2027: 1.5 2.25 -0.75 -0.75"_s};
    QStringList esperado = anos;
    // The years replace the template's lines, so group 2, which has none in the template, gets the
    // same two as group 1.
    for (const QString &a : anos)
        esperado << QString(a).replace(u"g1/"_s, u"g2/"_s);
    EXPECT_EQ(RodaConstrutor(dm, p.pastas(), XML_RREO_ANX13(), &doc), esperado);
    const ElementoXml linha = doc.Raiz().Filho(u"anexo"_s).Filho(u"grupo"_s).Filho(u"linha"_s);
    EXPECT_TRUE(linha.Filho(u"numero"_s).Nulo());
    EXPECT_TRUE(linha.Filho(u"descricao"_s).Nulo());
}

TEST_F(ConstrutoresLrf, Anexo14MapaEGrupo2)
{
    EXPECT_EQ(roda(XML_RREO_ANX14()), (QStringList{u"g1/1: 0.00 0 0"_s, u"g1/10: 0 0 0"_s, u"g1/13: 0 0 0"_s,
                                                   u"g2/12: 1 2 0 3"_s, u"g2/13: 0 0 0 0"_s}));
}

TEST_F(ConstrutoresLrf, Rgf4E7)
{
    // The index is named "ordem"; the field is ORDEM.
    EXPECT_EQ(roda(XML_RGF_ANX4()), (QStringList{u"g1/1: 5 6"_s, u"g1/2: 0.00 0.00"_s}));
    EXPECT_EQ(roda(XML_RGF_ANX7()), (QStringList{u"g1/1: 0.00 0.00"_s, u"g1/2: 1234.5 0.00"_s}));
}

TEST_F(ConstrutoresLrf, ArquivoBimestralNaOrdemDosAnexosPassaNoEsquema)
{
    dm.TipoPER = u"BIM"_s;
    dm.CaminhoXML = p.saida();
    const ResultadoLrf r = GeraArquivoLrf(dm, p.pastas());
    ASSERT_TRUE(r.ok) << r.mensagem.toStdString();
    const QByteArray bytes = le(r.arquivo);
    EXPECT_ESQUEMA_LRF(bytes);
    QList<qsizetype> posicoes;
    // The search text begins with the anexo tag and its line break, so that the number of a group
    // or a line cannot be taken for that of an annex.
    for (const char *n : {"<numero>1</numero>", "<numero>2</numero>", "<numero>3</numero>", "<numero>5</numero>",
                          "<numero>6</numero>", "<numero>7</numero>", "<numero>10</numero>", "<numero>11</numero>",
                          "<numero>13</numero>", "<numero>14</numero>"})
        posicoes << bytes.indexOf(QByteArray("<anexo>\r\n    ") + n);
    // Needed besides the sort check, since a missing first annex gives -1 and would still count as
    // sorted.
    EXPECT_FALSE(posicoes.contains(-1));
    EXPECT_TRUE(std::is_sorted(posicoes.begin(), posicoes.end()));
}
