// The RGF annex I, II, V and VI builders on small file fixtures; annex II's foreign-debt
// line and the link codes of V and VI on a hand-made exercise database.
#include "lrf_xml/ConstrutoresRGF.h"

#include "lrf_xml/EsquemaLrf.h"
#include "lrf_xml/FixturaLrf.h"
#include "lrf_xml/ModelosDemonstracaoMs.h"

#include "fixture/InstalacaoTeste.h"
#include "platform/db/ScriptRunner.h"

#include <QFile>

#include <gtest/gtest.h>

using namespace q582;
using namespace q582::teste;
using namespace Qt::StringLiterals;

namespace {

// Unpaid non-processed commitments of entity 1 in 2026 (accounts 3211):
//   1001 (1000) annulled by 1002 (-100), paid 200 on 30/04 and 100 on 01/05;
//   1003 (500, RPROC null) paid 50 on 31/08 and 25 on 01/12.
// Left out: processed (1004), the chamber's (1005), another account (1006).
// Balance 1500 (positive commitments); remaining 1400 less the payments up to the day:
// 30/04 1200, 30/06 1100, 31/08 1050, 31/12 1025.
// Link codes of the destinations: 001 "2", 002 " 1", 003 "1", 004 blank, 005 "02".
const char *const exercicio = R"(
INSERT INTO TABEMPRESA (EMPRESA, NOME, TIPO) VALUES (1, 'PREFEITURA MUNICIPAL', 1);
INSERT INTO TABEMPRESA (EMPRESA, NOME, TIPO) VALUES (2, 'CAMARA MUNICIPAL', 2);
INSERT INTO CADCLI (EMPRESA, MEXER) VALUES (1, '2026');
INSERT INTO DESDIS (FICHA, EMPRESA, EXTRA, BALCO, RPROC) VALUES (1, 1, 'S', '321101', 'N');
INSERT INTO DESDIS (FICHA, EMPRESA, EXTRA, BALCO, RPROC) VALUES (2, 1, 'S', '321102', NULL);
INSERT INTO DESDIS (FICHA, EMPRESA, EXTRA, BALCO, RPROC) VALUES (3, 1, 'S', '321101', 'S');
INSERT INTO DESDIS (FICHA, EMPRESA, EXTRA, BALCO, RPROC) VALUES (4, 2, 'S', '321101', 'N');
INSERT INTO DESDIS (FICHA, EMPRESA, EXTRA, BALCO, RPROC) VALUES (5, 1, 'N', '331101', 'N');
INSERT INTO DESPES (PKEMP, FICHA, DATAE, VADEM) VALUES (1001, 1, '10.03.2025', 1000.00);
INSERT INTO DESPES (PKEMP, FICHA, DATAE, VADEM, PKEMPA) VALUES (1002, 1, '20.03.2026', -100.00, 1001);
INSERT INTO DESPES (PKEMP, FICHA, DATAE, VADEM) VALUES (1003, 2, '10.03.2025', 500.00);
INSERT INTO DESPES (PKEMP, FICHA, DATAE, VADEM) VALUES (1004, 3, '10.03.2025', 7000.00);
INSERT INTO DESPES (PKEMP, FICHA, DATAE, VADEM) VALUES (1005, 4, '10.03.2025', 8000.00);
INSERT INTO DESPES (PKEMP, FICHA, DATAE, VADEM) VALUES (1006, 5, '10.03.2026', 9000.00);
INSERT INTO RATEIO_PAGAMENTO (PKEMP, VALOR, DTLAN) VALUES (1001, 200.00, '30.04.2026');
INSERT INTO RATEIO_PAGAMENTO (PKEMP, VALOR, DTLAN) VALUES (1001, 100.00, '01.05.2026');
INSERT INTO RATEIO_PAGAMENTO (PKEMP, VALOR, DTLAN) VALUES (1003, 50.00, '31.08.2026');
INSERT INTO RATEIO_PAGAMENTO (PKEMP, VALOR, DTLAN) VALUES (1003, 25.00, '01.12.2026');
INSERT INTO RATEIO_PAGAMENTO (PKEMP, VALOR, DTLAN) VALUES (1004, 1000.00, '10.01.2026');
INSERT INTO RATEIO_PAGAMENTO (PKEMP, VALOR, DTLAN) VALUES (1005, 1000.00, '10.01.2026');
INSERT INTO VINGRUPO (VINGRUPO, VINGRUPONOME) VALUES ('01', 'TESOURO');
INSERT INTO VINCODIGO (VINGRUPO, VINCODIGO, VINCODIGONOME, VINCODIGO_TCE) VALUES ('01', '001', 'LIVRES', '2');
INSERT INTO VINCODIGO (VINGRUPO, VINCODIGO, VINCODIGONOME, VINCODIGO_TCE) VALUES ('01', '002', 'SAUDE', ' 1');
INSERT INTO VINCODIGO (VINGRUPO, VINCODIGO, VINCODIGONOME, VINCODIGO_TCE) VALUES ('01', '003', 'EDUCACAO', '1');
INSERT INTO VINCODIGO (VINGRUPO, VINCODIGO, VINCODIGONOME, VINCODIGO_TCE) VALUES ('01', '004', 'OUTROS', '  ');
INSERT INTO VINCODIGO (VINGRUPO, VINCODIGO, VINCODIGONOME, VINCODIGO_TCE) VALUES ('01', '005', 'CONVENIOS', '02');
)";

// Rows written with these fields give ORDEM first and then the four values in this order. SetUp
// and the tests that replace the file share the list.
const QList<CampoFixtura> camposRgf2{
    {u"ORDEM"_s, FieldType::Integer}, {u"EXER_ANT"_s}, {u"QUADR1"_s}, {u"QUADR2"_s}, {u"QUADR3"_s}};

// Holds an exercise database, the settings and the folders with templates and data files, all new
// for each test. Tests then change a setting, a file or a table before running a builder.
class ConstrutoresRgf : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The connection must be open before the script can load the exercise.
        conexao.open(banco.parametros());
        db::ScriptRunner(conexao).run(QString::fromUtf8(exercicio), u"exercício RGF"_s);
        // Goes through the list of member pointers and turns on each annex flag in it. Tests that
        // generate a file must turn off the annexes whose data the fixture lacks, if they are to
        // succeed.
        for (auto s : TDMMS::Sinalizadores)
            dm.*s = true;
        dm.TipoENT = u"PRE"_s;
        dm.TipoPER = u"QUA"_s;
        dm.TipoREF = u"3"_s;

        // Group "01" and linha "01" stand beside "1" to show that codes are matched as written,
        // although both are printed as 1.
        GravaModeloLrf(p.modelos() + u"ID_ANX1_RGF.XML"_s,
                       ModeloSimples(u"1"_s, {{u"1"_s, {u"1"_s, u"10"_s, u"11"_s, u"01"_s, u"2"_s}},
                                              {u"2"_s, {u"11"_s, u"13"_s, u"1"_s}},
                                              {u"3"_s, {u"15"_s}},
                                              {u"01"_s, {u"11"_s}}}));
        // The keys are not plain linha numbers: linha 11 of group 2 reads "00101" and linha 15 of
        // group 3 reads "00140". No linha reads "00081", so a "9 9" in the output would mean a
        // wrong key.
        GravaDados(p.dados() + u"ANX1_RGF_Q392_PRINT_MS.XML"_s,
                   {{u"RECUR"_s, FieldType::String}, {u"TOTAL"_s, FieldType::Currency},
                    {u"PREV_ATUAL"_s, FieldType::Currency}},
                   {{u"00010"_s, moeda(1.5), moeda(0)}, {u"00100"_s, N, moeda(2)}, {u"00101"_s, moeda(7), N},
                    {u"00140"_s, moeda(0.25), moeda(9)}, {u"00081"_s, moeda(9), moeda(9)}});

        GravaModeloLrf(p.modelos() + u"ID_ANX2_RGF.XML"_s,
                       ModeloSimples(u"2"_s, {{u"1"_s, {u"1"_s, u"7"_s, u"28"_s, u"30"_s, u"38"_s, u"39"_s, u"45"_s}}}));
        // Rows 7 and 8 add up to linha 7, 10 + 1 = 11 in the first coluna. Row 98 feeds linha 28,
        // and rows 120, 114 and 115 feed linhas 30, 38 and 39. Linha 45 has no row.
        GravaDados(p.dados() + u"Q516AX02BMA.XML"_s, camposRgf2,
                   {{1, 1.5, N, 0.0, 4.0}, {7, 10.0, 20.0, 30.0, 40.0}, {8, 1.0, 2.0, 3.0, 4.0},
                    {98, 5.0, 6.0, 7.0, 8.0}, {120, 9.0, 8.0, 7.0, 6.0}, {114, 1.0, 1.0, 1.0, 1.0},
                    {115, N, 3.0, 3.0, 3.0}});

        for (const QString &anexo : {u"5"_s, u"6"_s}) {
            GravaModeloLrf(p.modelos() + u"ID_ANX%1_RGF.XML"_s.arg(anexo),
                           ModeloSimples(anexo, {{u"1"_s, {u"1"_s, u"22"_s, u"01"_s, u"2"_s, u"02"_s, u"23"_s, u"24"_s,
                                                           u"25"_s, u"26"_s, u"27"_s, u"3"_s}}}));
            // The shorter template with only linhas 1 and 24, used when TipoENT is "CAM".
            GravaModeloLrf(p.modelos() + u"ID_ANX%1_RGF_L.XML"_s.arg(anexo),
                           ModeloSimples(anexo, {{u"1"_s, {u"1"_s, u"24"_s}}}));
        }
        // One row per destination and power: (group, code, power, kind, value).
        const QList<QVariantList> linhas{
            {u"01"_s, u"001"_s, u"E"_s, u"A"_s, 10.25}, {u"01"_s, u"001"_s, u"E"_s, u"A"_s, 0.5},
            {u"01"_s, u"002"_s, u"E"_s, u"A"_s, 100.0}, {u"01"_s, u"003"_s, u"E"_s, u"B"_s, 1000.0},
            {u"01"_s, u"003"_s, u"L"_s, u"B"_s, 2000.0}, {u"01"_s, u"004"_s, u"L"_s, u"A"_s, 4000.0},
            {u"01"_s, u"005"_s, u"E"_s, u"A"_s, 8000.0}, {u"09"_s, u"999"_s, u"E"_s, u"A"_s, 16000.0},
            {u"01"_s, u"001"_s, u"P"_s, u"C"_s, 32000.0}};
        const QList<CampoFixtura> chaves{{u"VINGRUPO"_s, FieldType::String}, {u"VINCODIGO"_s, FieldType::String},
                                         {u"PODER"_s, FieldType::String}, {u"VINCULADO"_s, FieldType::String}};
        // Annex V: cash = v, obligations 1 on the first row, net = cash - obligations.
        QList<QVariantList> caixa, restos;
        // Both files come from the same list, so annexes V and VI have equal keys and their totals
        // can be compared.
        for (const QVariantList &l : linhas) {
            const double v = l.at(4).toDouble();
            // Must be taken before the append below: caixa is empty only for the first row, which
            // gives 10.25 - 1 = 9.25 as its net value.
            const double obrigacoes = caixa.isEmpty() ? 1.0 : 0.0;
            // The parentheses build the whole row first; without them the values would be appended
            // to the list of rows and not to the row.
            caixa << (l.mid(0, 4) << v << obrigacoes << v - obrigacoes);
            // Annex VI: v in the first and last summed fields, a null among them.
            restos << (l.mid(0, 4) << v << 0.0 << 0.0 << N << v);
        }
        GravaDados(p.dados() + u"ANX5_RGF_Q248_DispCaixaSIGAP.XML"_s,
                   chaves + QList<CampoFixtura>{{u"CAIXA"_s}, {u"OBRIGACOES"_s}, {u"LIQUIDO"_s}}, caixa);
        GravaDados(p.dados() + u"ANX6_RGF_SIGAP.XML"_s,
                   chaves + QList<CampoFixtura>{{u"SALDO_ANT_FINAL_PR"_s}, {u"INSC_PR"_s}, {u"SALDO_ANT_FINAL_NP"_s},
                                                {u"INSC_NP"_s}, {u"DISPONIBILIDADE"_s}},
                   restos);
    }

    QStringList roda(const ConstrutorLrf &c) { return RodaConstrutor(dm, p.pastas(), c); }
    // Leaves the annex II file with row 1 alone. Linha 28 then finds no row 98 and is worked out
    // from the database.
    void semLinha98()
    {
        GravaDados(p.dados() + u"Q516AX02BMA.XML"_s, camposRgf2, {{1, 1.0, 1.0, 1.0, 1.0}});
    }

    // The order of these members matters: usa is built from conexao, and conexao must be destroyed
    // before the database it is connected to.
    BancoVazio banco;
    db::Connection conexao;
    UsaConexaoRgfLrf usa{conexao};
    TDMMS dm;
    PastasTeste p;
};

}  // namespace

TEST_F(ConstrutoresRgf, Anexo1ChavePorGrupoELinha)
{
    // One entry for each linha of the template, in its order. A linha whose key is missing still
    // appears, with nothing after the colon.
    const QStringList esperado{
        u"g1/1: 1.5 0"_s,
        u"g1/10: 0.00 2"_s,  // "00100"; a null TOTAL is "0.00", a stored zero "0"
        u"g1/11:"_s,         // no key in group 1
        u"g1/1:"_s,          // "01" is no key, though written as 1
        u"g1/2:"_s,          // "00020" missing: no colunas, no "0.00"s
        u"g2/11: 7"_s,       // "00101"
        u"g2/13:"_s,
        u"g2/1:"_s,
        u"g3/15: 0.25"_s,
        u"g1/11:"_s,  // group "01"
    };
    // Both entity kinds must give the same rows from the same template and data file.
    for (const QString &entidade : {u"PRE"_s, u"CAM"_s}) {
        dm.TipoENT = entidade;
        EXPECT_EQ(roda(XML_RGF_ANX1()), esperado) << entidade.toStdString();
    }
    // Another entity kind: the structure without colunas, the data file not even read.
    QFile::remove(p.dados() + u"ANX1_RGF_Q392_PRINT_MS.XML"_s);
    dm.TipoENT = QString();
    // Cuts each expected row just after its colon, so "g1/1: 1.5 0" becomes "g1/1:".
    QStringList vazio;
    for (const QString &l : esperado)
        vazio << l.left(l.indexOf(u':') + 1);
    EXPECT_EQ(roda(XML_RGF_ANX1()), vazio);
    // With the flag off not even the structure is written, unlike the unknown entity kind above.
    dm.FazAnexoI = false;
    EXPECT_TRUE(roda(XML_RGF_ANX1()).isEmpty());
}

TEST_F(ConstrutoresRgf, Anexo2ColunasPorPeriodoESomaDaLinha7)
{
    struct Caso {
        QString per;
        QStringList linhas;
    };
    // "QUA" writes four colunas and "SEM" the first three. In linha 1 the null gives "0.00" and
    // the stored zero gives "0", so the two can be told apart.
    for (const Caso &c :
         {Caso{u"QUA"_s,
               {u"g1/1: 1.5 0.00 0 4"_s, u"g1/7: 11 22 33 44"_s, u"g1/28: 5 6 7 8"_s,
                // Pension linhas read the main file, each by the value rule.
                u"g1/30: 9 8 7 6"_s, u"g1/38: 1 1 1 1"_s, u"g1/39: 0.00 3 3 3"_s,
                u"g1/45: 0.00 0.00 0.00 0.00"_s}},
          Caso{u"SEM"_s,
               {u"g1/1: 1.5 0.00 0"_s, u"g1/7: 11 22 33"_s, u"g1/28: 5 6 7"_s, u"g1/30: 9 8 7"_s,
                u"g1/38: 1 1 1"_s, u"g1/39: 0.00 3 3"_s, u"g1/45: 0.00 0.00 0.00"_s}}}) {
        dm.TipoPER = c.per;
        EXPECT_EQ(roda(XML_RGF_ANX2()), c.linhas) << c.per.toStdString();
    }

    // Linha 7 without row 8 is row 7 alone; without row 7 it is "0.00"s.
    GravaDados(p.dados() + u"Q516AX02BMA.XML"_s, camposRgf2, {{7, 10.1, 20.0, 30.0, N}, {98, N, N, N, N}});
    // The loop above ended with "SEM", which would leave out the fourth coluna.
    dm.TipoPER = u"QUA"_s;
    // The null in the fourth field comes out as "0" and not as "0.00", because linha 7 is a
    // computed sum: once row 7 exists, a null counts as zero.
    EXPECT_EQ(roda(XML_RGF_ANX2()).at(1), u"g1/7: 10.1 20 30 0"_s);
    GravaDados(p.dados() + u"Q516AX02BMA.XML"_s, camposRgf2, {{8, 1.0, 2.0, 3.0, 4.0}, {98, N, N, N, N}});
    // The values 1 to 4 of row 8 are dropped, so row 7 decides whether there is a sum at all.
    EXPECT_EQ(roda(XML_RGF_ANX2()).at(1), u"g1/7: 0.00 0.00 0.00 0.00"_s);
}

TEST_F(ConstrutoresRgf, Anexo2Linha28DoBancoNasDatasDeCorte)
{
    semLinha98();
    struct Caso {
        QString per, ref, linha;
    };
    // The second coluna of "QUA" is 1400 - 200 = 1200 on 30/04; the first one of "SEM" after the
    // balance is 1400 - 300 = 1100 on 30/06. Periods after TipoREF stay "0.00", and an empty
    // TipoREF gives the same row as "1".
    for (const Caso &c : {Caso{u"QUA"_s, u"1"_s, u"1500 1200 0.00 0.00"_s},
                          Caso{u"QUA"_s, u"2"_s, u"1500 1200 1050 0.00"_s},
                          // The payment of 30/04 counts at the 30/04 cut-off.
                          Caso{u"QUA"_s, u"3"_s, u"1500 1200 1050 1025"_s},
                          Caso{u"QUA"_s, QString(), u"1500 1200 0.00 0.00"_s},
                          Caso{u"SEM"_s, u"1"_s, u"1500 1100 0.00"_s},
                          Caso{u"SEM"_s, u"2"_s, u"1500 1100 1025"_s}}) {
        dm.TipoPER = c.per;
        dm.TipoREF = c.ref;
        EXPECT_EQ(roda(XML_RGF_ANX2()).at(2), u"g1/28: "_s + c.linha)
            << c.per.toStdString() << " " << c.ref.toStdString();
    }
    // No commitments at all: computed zeros, never "0.00".
    db::ScriptRunner(conexao).run(u"DELETE FROM RATEIO_PAGAMENTO; DELETE FROM DESPES WHERE PKEMPA IS NOT NULL; DELETE FROM DESPES;"_s, u"sem empenhos"_s);
    // With the second half-year chosen, all three colunas are due, so a "0.00" for a period not
    // yet reached cannot hide the computed zeros.
    dm.TipoPER = u"SEM"_s;
    dm.TipoREF = u"2"_s;
    EXPECT_EQ(roda(XML_RGF_ANX2()).at(2), u"g1/28: 0 0 0"_s);
}

TEST_F(ConstrutoresRgf, Anexo2Linha28SemClienteNaoGravaArquivo)
{
    // Needed so that annex II goes to the database, where the missing CADCLI row can make it fail.
    semLinha98();
    db::ScriptRunner(conexao).run(u"DELETE FROM CADCLI;"_s, u"sem cliente"_s);
    dm.CaminhoXML = p.saida();
    const ResultadoLrf r = GeraArquivoLrf(dm, p.pastas());
    EXPECT_FALSE(r.ok);
    // SetUp also turned on annexes whose files are not in the fixture, so naming CADCLI shows
    // which failure ended the run.
    EXPECT_TRUE(r.mensagem.contains(u"CADCLI"_s)) << r.mensagem.toStdString();
    // The failure is reported through the result and not thrown, and nothing may be left at the
    // path it names.
    EXPECT_FALSE(QFile::exists(r.arquivo));
}

// Each amount is larger than the sum of the smaller ones, so a total tells exactly which rows were
// added. 31110.75 in linha 26 is every row but the 32000 of power P, and 7000 in linha 25 is 1000
// + 2000 + 4000. Linha 3 matches no row and gives computed zeros.
TEST_F(ConstrutoresRgf, Anexos5E6PorCodigoDoTribunal)
{
    // Linhas 1, 22, 01: power E with a court code other than blank and "1" (" 1" counts):
    // 10.25 + 0.5 + 100 + 8000. 2: code "2"; 02: code "02"; 23: E blank or "1"; 24: L;
    // 25: both; 26: every E or L row, also without a link; 27: the pension entity's.
    EXPECT_EQ(roda(XML_RGF_ANX5()),
              (QStringList{u"g1/1: 8110.75 1 8109.75"_s, u"g1/22: 8110.75 1 8109.75"_s, u"g1/1: 8110.75 1 8109.75"_s,
                           u"g1/2: 10.75 1 9.75"_s, u"g1/2: 8000 0 8000"_s, u"g1/23: 1000 0 1000"_s,
                           u"g1/24: 6000 0 6000"_s, u"g1/25: 7000 0 7000"_s, u"g1/26: 31110.75 1 31109.75"_s,
                           u"g1/27: 32000 0 32000"_s, u"g1/3: 0 0 0"_s}));
    // Index 6 is linha 24. The null field adds up to 0, while the sixth coluna has no field in the
    // data file and is "0.00".
    EXPECT_EQ(roda(XML_RGF_ANX6()).at(6), u"g1/24: 6000 0 0 0 6000 0.00"_s);

    struct Caso {
        QString entidade;
        QStringList v, vi;
    };
    // For "CAM", linha 1 holds the rows of power L, 2000 + 4000, and linha 24 stays without
    // colunas. An empty entity kind gives no rows at all, not even the structure.
    for (const Caso &c : {Caso{u"CAM"_s, {u"g1/1: 6000 0 6000"_s, u"g1/24:"_s},
                               {u"g1/1: 6000 0 0 0 6000 0.00"_s, u"g1/24:"_s}},
                          Caso{QString(), {}, {}}}) {
        dm.TipoENT = c.entidade;
        EXPECT_EQ(roda(XML_RGF_ANX5()), c.v) << c.entidade.toStdString();
        EXPECT_EQ(roda(XML_RGF_ANX6()), c.vi) << c.entidade.toStdString();
    }
}

TEST_F(ConstrutoresRgf, ArquivosQuadrimestralESemestralPassamNoEsquema)
{
    dm.FazAnexoIII = dm.FazAnexoIV = dm.FazAnexoVII = false;  // their files are not in this fixture
    dm.CaminhoXML = p.saida();
    // Makes linha 28 come from the database, so the generated file covers that path too.
    semLinha98();
    for (const QString &per : {u"QUA"_s, u"SEM"_s}) {
        dm.TipoPER = per;
        const ResultadoLrf r = GeraArquivoLrf(dm, p.pastas());
        ASSERT_TRUE(r.ok) << r.mensagem.toStdString();
        const QByteArray bytes = le(r.arquivo);
        EXPECT_ESQUEMA_LRF(bytes);
        QList<qsizetype> posicoes;
        // The search text starts at the anexo tag, so a numero of a grupo or a linha with the same
        // value cannot match.
        for (const char *n : {"<numero>1</numero>", "<numero>2</numero>", "<numero>5</numero>", "<numero>6</numero>"})
            posicoes << bytes.indexOf(QByteArray("<anexo>\r\n    ") + n);
        // indexOf gives -1 for a missing annex. This needs its own check, because a -1 in first
        // place would still count as sorted.
        EXPECT_FALSE(posicoes.contains(-1)) << per.toStdString();
        EXPECT_TRUE(std::is_sorted(posicoes.begin(), posicoes.end()));
    }
}

TEST_F(ConstrutoresRgf, ModelosDeDemonstracaoNumeradosComoAsChaves)
{
    // Writes to the same folder as SetUp, so the builders below read these templates with the data
    // files unchanged.
    EscreveModelosDemonstracaoMs(p.modelos());
    const QStringList anexo1 = roda(XML_RGF_ANX1());
    // Linha 10 still finds "00100" and linha 15 of group 3 still finds "00140", so these templates
    // number their linhas as the keys expect.
    EXPECT_TRUE(anexo1.contains(u"g1/10: 0.00 2"_s) && anexo1.contains(u"g3/15: 0.25"_s)) << anexo1.join(u'\n').toStdString();
    const QStringList anexo2 = roda(XML_RGF_ANX2());
    // Stops the test on a wrong count, so that at(6) below cannot go past the end of a short list.
    ASSERT_EQ(anexo2.size(), 44);
    EXPECT_EQ(anexo2.at(6), u"g1/7: 11 22 33 44"_s);
    dm.TipoENT = u"CAM"_s;
    // The chamber's template has a single linha here, where the small one of SetUp has two.
    EXPECT_EQ(roda(XML_RGF_ANX6()), QStringList{u"g1/1: 6000 0 0 0 6000 0.00"_s});
}
