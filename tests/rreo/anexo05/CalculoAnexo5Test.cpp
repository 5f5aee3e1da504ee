// Annex V on small hand-made exercises whose figures are worked out below.
//
// Municipality with an RPPS entity (entity 2, TIPO 8; entity 1 is the executive, whose
// records never count). PARAMORC: EMPENHADOSTN 'S', EMPENHADOSPR 'N'. Exercise 2026:
//   revenue 1 '1210.29.07' (line 5): forecast 120,000.00, change +10,000.00 on 10.02;
//     receipts 9,000.00 on 15.01, 11,000.00 on 10.03, 5,000.00 on 20.05, 7,000.00 on 10.11
//   revenue 2 '1210.29.07' of entity 1: forecast 99,999.00, receipt 99,999.00 (never counted)
//   revenue 3 '1321.00.11' (line 15, deduction form): forecast 50,000.00, receipt 2,000.00 on 05.04
//   revenue 4 '9500.00.00' deducting from revenue 3 (lines 15 and 25): forecast -1,000.00,
//     receipt -500.00 on 06.04
//   revenue 5 '7210.29.01' (lines 26, 84): forecast 30,000.00, receipt 2,500.00 on 10.02
//   revenue 6 '7799.99.99' (reserve line 70; also 26): forecast 40,000.00, change -5,000.00 on 01.03
//   revenue 7 '1210.29.09' (line 6): forecast 1,234,567.00
//   appropriation 10 '3.1.90.01' mod. 90 (line 36): 200,000.00, change +20,000.00 on 01.02;
//     commitment 60,000.00 on 05.01; liquidations 30,000.00 on 20.01, 15,000.00 on 15.03,
//     5,000.00 on 10.11 (unliquidated at year end: 10,000.00)
//   appropriation 11 '3.3.91.13' mod. 91 (lines 46, 111): 10,000.00; commitment 8,000.00 on
//     10.01, liquidated 4,000.00 on 10.03
//   appropriation 12 '4.4.91.52' mod. 91 (lines 46, 112): 5,000.00; commitment 3,000.00 on 10.04
//   appropriation 13 '4.4.90.52' mod. 90 (line 33): 7,000.00; commitment and liquidation
//     1,000.00 on 02.03
//   appropriation 14 '3.1.90.01' of entity 1: 888,888.00 (never counted)
//   account 1 BALCO '311100' (line 75): opening balance 1,000.00 (ORDCAI 01.01), +500.00 on
//     15.02, -200.00 on 10.03; account 2 '311400' (line 77): +80,000.00 on 05.01
// Exercise 2025 (the previous database): revenue 1 receipts 8,000.00 on 10.04 and 1,000.00
//   on 10.06; account 1 +3,000.00 on 01.01.
#include "rreo/anexo05/CalculoAnexo5.h"

#include "fixture/InstalacaoTeste.h"
#include "platform/ErroAplicacao.h"
#include "platform/Progresso.h"
#include "platform/dataset/ClientDataSet.h"
#include "platform/db/DbError.h"
#include "platform/db/ScriptRunner.h"
#include "shell/BaseDados.h"
#include "support/Golden.h"
#include "support/QtPrinters.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace q582;
namespace {

const char *const ExercicioCalculoAnexo5 = R"(
INSERT INTO TABEMPRESA (EMPRESA, NOME, TIPO) VALUES (1, 'PREFEITURA', 1);
INSERT INTO TABEMPRESA (EMPRESA, NOME, TIPO) VALUES (2, 'INSTITUTO DE PREVIDENCIA', 8);
INSERT INTO CADCLI (EMPRESA, CLNT1, MEXER) VALUES (1, 'MUNICIPIO', '2026');
INSERT INTO PARAMORC (ID, EMPENHADOSTN, EMPENHADOSPR) VALUES (1, 'S', 'N');
INSERT INTO RECDIS (FICHA, EMPRESA, CODRE, TIPO, EXTRA, TOTOR) VALUES (1, 2, '1210.29.07.00', 'PR', 'N', 120000.00);
INSERT INTO RECDIS (FICHA, EMPRESA, CODRE, TIPO, EXTRA, TOTOR) VALUES (2, 1, '1210.29.07.00', 'PR', 'N', 99999.00);
INSERT INTO RECDIS (FICHA, EMPRESA, CODRE, TIPO, EXTRA, TOTOR) VALUES (3, 2, '1321.00.11.00', 'PR', 'N', 50000.00);
INSERT INTO RECDIS (FICHA, EMPRESA, CODRE, TIPO, EXTRA, TOTOR) VALUES (4, 2, '9500.00.00.00', 'PR', 'N', -1000.00);
INSERT INTO RECDIS (FICHA, EMPRESA, CODRE, TIPO, EXTRA, TOTOR) VALUES (5, 2, '7210.29.01.00', 'PR', 'N', 30000.00);
INSERT INTO RECDIS (FICHA, EMPRESA, CODRE, TIPO, EXTRA, TOTOR) VALUES (6, 2, '7799.99.99.00', 'PR', 'N', 40000.00);
INSERT INTO RECDIS (FICHA, EMPRESA, CODRE, TIPO, EXTRA, TOTOR) VALUES (7, 2, '1210.29.09.00', 'PR', 'N', 1234567.00);
INSERT INTO RECALP (SEQ, FICHA, DTLAN, VALOR) VALUES (1, 1, '10.02.2026', 10000.00);
INSERT INTO RECALP (SEQ, FICHA, DTLAN, VALOR) VALUES (2, 6, '01.03.2026', -5000.00);
INSERT INTO RECEIT (SEQ, FICHA, DTLAN, VAREC) VALUES (1, 1, '15.01.2026', 9000.00);
INSERT INTO RECEIT (SEQ, FICHA, DTLAN, VAREC) VALUES (2, 1, '10.03.2026', 11000.00);
INSERT INTO RECEIT (SEQ, FICHA, DTLAN, VAREC) VALUES (3, 1, '20.05.2026', 5000.00);
INSERT INTO RECEIT (SEQ, FICHA, DTLAN, VAREC) VALUES (4, 1, '10.11.2026', 7000.00);
INSERT INTO RECEIT (SEQ, FICHA, DTLAN, VAREC) VALUES (5, 2, '10.03.2026', 99999.00);
INSERT INTO RECEIT (SEQ, FICHA, DTLAN, VAREC) VALUES (6, 3, '05.04.2026', 2000.00);
INSERT INTO RECEIT (SEQ, FICHA, FICHADEDUZ, DTLAN, VAREC) VALUES (7, 4, 3, '06.04.2026', -500.00);
INSERT INTO RECEIT (SEQ, FICHA, DTLAN, VAREC) VALUES (8, 5, '10.02.2026', 2500.00);
INSERT INTO DESDIS (FICHA, EMPRESA, CATEC, MODALIDADE, TIPO, EXTRA, DOTAC) VALUES (10, 2, '3.1.90.01.00', '90', 'PR', 'N', 200000.00);
INSERT INTO DESDIS (FICHA, EMPRESA, CATEC, MODALIDADE, TIPO, EXTRA, DOTAC) VALUES (11, 2, '3.3.91.13.00', '91', 'PR', 'N', 10000.00);
INSERT INTO DESDIS (FICHA, EMPRESA, CATEC, MODALIDADE, TIPO, EXTRA, DOTAC) VALUES (12, 2, '4.4.91.52.00', '91', 'PR', 'N', 5000.00);
INSERT INTO DESDIS (FICHA, EMPRESA, CATEC, MODALIDADE, TIPO, EXTRA, DOTAC) VALUES (13, 2, '4.4.90.52.00', '90', 'PR', 'N', 7000.00);
INSERT INTO DESDIS (FICHA, EMPRESA, CATEC, MODALIDADE, TIPO, EXTRA, DOTAC) VALUES (14, 1, '3.1.90.01.00', '90', 'PR', 'N', 888888.00);
INSERT INTO DESALD (SEQ, FICHA, DTLAN, VALOR) VALUES (1, 10, '01.02.2026', 20000.00);
INSERT INTO DESPES (PKEMP, FICHA, DATAE, VADEM, TPEM, CATEC) VALUES (100, 10, '05.01.2026', 60000.00, 'OR', '3.1.90.01.00');
INSERT INTO DESPES (PKEMP, FICHA, DATAE, VADEM, TPEM, CATEC) VALUES (101, 11, '10.01.2026', 8000.00, 'OR', '3.3.91.13.00');
INSERT INTO DESPES (PKEMP, FICHA, DATAE, VADEM, TPEM, CATEC) VALUES (102, 12, '10.04.2026', 3000.00, 'OR', '4.4.91.52.00');
INSERT INTO DESPES (PKEMP, FICHA, DATAE, VADEM, TPEM, CATEC) VALUES (103, 13, '02.03.2026', 1000.00, 'OR', '4.4.90.52.00');
INSERT INTO DESPES (PKEMP, FICHA, DATAE, VADEM, TPEM, CATEC) VALUES (104, 14, '02.03.2026', 888888.00, 'OR', '3.1.90.01.00');
INSERT INTO DESLIQ (PKLIQ, PKEMP, DATAE, VALIQ) VALUES (1, 100, '20.01.2026', 30000.00);
INSERT INTO DESLIQ (PKLIQ, PKEMP, DATAE, VALIQ) VALUES (2, 100, '15.03.2026', 15000.00);
INSERT INTO DESLIQ (PKLIQ, PKEMP, DATAE, VALIQ) VALUES (3, 100, '10.11.2026', 5000.00);
INSERT INTO DESLIQ (PKLIQ, PKEMP, DATAE, VALIQ) VALUES (4, 101, '10.03.2026', 4000.00);
INSERT INTO DESLIQ (PKLIQ, PKEMP, DATAE, VALIQ) VALUES (5, 103, '02.03.2026', 1000.00);
INSERT INTO DESLIQ (PKLIQ, PKEMP, DATAE, VALIQ) VALUES (6, 104, '02.03.2026', 888888.00);
INSERT INTO DESCON (CONTA, EMPRESA, NOME, BALCO, TIPO, SALDOINICIAL) VALUES (1, 2, 'CAIXA RPPS', '311100', 'PR', 1000.00);
INSERT INTO DESCON (CONTA, EMPRESA, NOME, BALCO, TIPO, SALDOINICIAL) VALUES (2, 2, 'FUNDO RPPS', '311400', 'PR', 0);
INSERT INTO ORDCAI (SEQ, CONTA, DTLAN, CREDI, DEBIT) VALUES (1, 1, '01.01.2026', 1000.00, 0);
INSERT INTO ORDCAI (SEQ, CONTA, DTLAN, CREDI, DEBIT) VALUES (2, 1, '15.02.2026', 500.00, 0);
INSERT INTO ORDCAI (SEQ, CONTA, DTLAN, CREDI, DEBIT) VALUES (3, 1, '10.03.2026', 0, 200.00);
INSERT INTO ORDCAI (SEQ, CONTA, DTLAN, CREDI, DEBIT) VALUES (4, 2, '05.01.2026', 80000.00, 0);
)";

const char *const ExercicioAnteriorCalculoAnexo5 = R"(
INSERT INTO TABEMPRESA (EMPRESA, NOME, TIPO) VALUES (2, 'INSTITUTO DE PREVIDENCIA', 8);
INSERT INTO CADCLI (EMPRESA, CLNT1, MEXER) VALUES (1, 'MUNICIPIO', '2025');
INSERT INTO PARAMORC (ID, EMPENHADOSTN, EMPENHADOSPR) VALUES (1, 'S', 'N');
INSERT INTO RECDIS (FICHA, EMPRESA, CODRE, TIPO, EXTRA, TOTOR) VALUES (1, 2, '1210.29.07.00', 'PR', 'N', 100000.00);
INSERT INTO RECEIT (SEQ, FICHA, DTLAN, VAREC) VALUES (1, 1, '10.04.2025', 8000.00);
INSERT INTO RECEIT (SEQ, FICHA, DTLAN, VAREC) VALUES (2, 1, '10.06.2025', 1000.00);
INSERT INTO DESCON (CONTA, EMPRESA, NOME, BALCO, TIPO, SALDOINICIAL) VALUES (1, 2, 'CAIXA RPPS', '311100', 'PR', 3000.00);
INSERT INTO ORDCAI (SEQ, CONTA, DTLAN, CREDI, DEBIT) VALUES (1, 1, '01.01.2025', 3000.00, 0);
)";

// Without an RPPS entity: the records of resource type 'PR' count. EMPENHADOSPR 'S' does
// not apply in this mode (expenses stay liquidated).
const char *const ExercicioSemEntidade = R"(
INSERT INTO TABEMPRESA (EMPRESA, NOME, TIPO) VALUES (1, 'PREFEITURA', 1);
INSERT INTO CADCLI (EMPRESA, CLNT1, MEXER) VALUES (1, 'MUNICIPIO', '2026');
INSERT INTO PARAMORC (ID, EMPENHADOSTN, EMPENHADOSPR) VALUES (1, 'N', 'S');
INSERT INTO RECDIS (FICHA, EMPRESA, CODRE, TIPO, EXTRA, TOTOR) VALUES (1, 1, '1210.29.07.00', 'PR', 'N', 1000.00);
INSERT INTO RECDIS (FICHA, EMPRESA, CODRE, TIPO, EXTRA, TOTOR) VALUES (2, 1, '1210.29.07.00', 'NV', 'N', 555.00);
INSERT INTO RECEIT (SEQ, FICHA, DTLAN, VAREC) VALUES (1, 1, '10.03.2026', 100.00);
INSERT INTO RECEIT (SEQ, FICHA, DTLAN, VAREC) VALUES (2, 2, '10.03.2026', 55.00);
INSERT INTO DESDIS (FICHA, EMPRESA, CATEC, MODALIDADE, TIPO, EXTRA, DOTAC) VALUES (10, 1, '3.1.90.01.00', '90', 'PR', 'N', 2000.00);
INSERT INTO DESPES (PKEMP, FICHA, DATAE, VADEM, TPEM, CATEC) VALUES (100, 10, '05.03.2026', 500.00, 'OR', '3.1.90.01.00');
INSERT INTO DESLIQ (PKLIQ, PKEMP, DATAE, VALIQ) VALUES (1, 100, '10.03.2026', 200.00);
INSERT INTO DESCON (CONTA, EMPRESA, NOME, BALCO, TIPO, SALDOINICIAL) VALUES (3, 1, 'APLICACAO RPPS', '311400', 'PR', 900.00);
INSERT INTO ORDCAI (SEQ, CONTA, DTLAN, CREDI, DEBIT) VALUES (1, 3, '01.01.2026', 900.00, 0);
)";

// The previous-exercise store: line 5 and line 36, in the column of `bimestre`.
void gravaArmazem(const QString &pasta, int bimestre = 2)
{
    ClientDataSet cds;
    cds.FieldDefs().Add(QStringLiteral("SEQ"), FieldType::Integer);
    for (int b = 1; b <= 6; ++b) cds.FieldDefs().Add(QStringLiteral("VALOR0%1").arg(b), FieldType::Currency);
    cds.CreateDataSet();
    for (const auto &[seq, valor] : {std::pair{5, "7777.77"}, std::pair{36, "1234.56"}}) {
        cds.Append();
        cds.FieldByName(QStringLiteral("SEQ")).SetAsInteger(seq);
        cds.FieldByName(QStringLiteral("VALOR0%1").arg(bimestre)).SetAsCurrency(*Currency::parse(QString::fromLatin1(valor)));
        cds.Post();
    }
    cds.SaveToFile(pasta + QStringLiteral("ANX5_PREV_Q316.XML"));
}

QString dumpCalculoAnexo5(const std::vector<LinhaCalculadaAnexo5> &linhas)
{
    QString r;
    for (const auto &l : linhas) {
        QStringList t{QString::number(l.linha->seq)};
        for (const double v : l.valores) t << QString::number(v, 'f', 5);
        r += t.join(u' ') + u'\n';
    }
    return r;
}

// "PREV_INICIAL PREV_ATUAL PERIODO ACUMULADO ACUMULADO_ANT RP RP_ANT" of one line.
QString linhaCalculoAnexo5(const std::vector<LinhaCalculadaAnexo5> &linhas, int seq)
{
    for (const auto &l : linhas)
        if (l.linha->seq == seq) {
            QStringList t;
            for (const double v : l.valores) t << QString::number(v, 'f', 5);
            return t.join(u' ');
        }
    return QStringLiteral("ausente");
}

class Anexo5 : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(pasta.isValid());
        opcoes.ano = 2026;
        opcoes.pastaDados = pasta.path() + u'/';
    }
    void abre(const char *script)
    {
        dm.Conexao.open(banco.parametros());
        db::ScriptRunner(dm.Conexao).run(QString::fromLatin1(script), QStringLiteral("anexo V"));
        dm.LigaCadeiaClasse(dm.Conexao);
    }
    void abreAnterior()
    {
        dm.ConexaoAnt.open(bancoAnterior.parametros());
        db::ScriptRunner(dm.ConexaoAnt).run(QString::fromLatin1(ExercicioAnteriorCalculoAnexo5), QStringLiteral("anexo V 2025"));
        opcoes.baseAnterior = true;
    }
    std::vector<LinhaCalculadaAnexo5> calcula(int bimestre, int divisor)
    {
        opcoes.bimestre = bimestre;
        opcoes.divisor = divisor;
        CalculoAnexo5 c(dm, opcoes);
        ProgressoNulo progresso(1000);
        auto r = c.Calcula(progresso);
        passos = progresso.posicao();
        return r;
    }
    QTemporaryDir pasta;
    teste::BancoVazio banco, bancoAnterior;
    EstadoExecucao estado;
    Tdm dm{estado};
    OpcoesAnexo5 opcoes;
    int passos = 0;
};

TEST_F(Anexo5, EntityModeLinesByHandInBimesterTwoWithTheStoreAsPreviousColumn)
{
    abre(ExercicioCalculoAnexo5);
    gravaArmazem(opcoes.pastaDados);
    const auto r = calcula(2, 1);
    EXPECT_EQ(r.size(), 86u);
    EXPECT_EQ(passos, 86 + 29);  // one step per line and per formula
    // PREV_INICIAL PREV_ATUAL PERIODO ACUMULADO ACUMULADO_ANT RP RP_ANT
    const struct { int seq; const char *esperado; } casos[] = {
        // plain revenue line; the store's VALOR02 as the previous column
        {5, "120000.00000 130000.00000 11000.00000 20000.00000 7777.77000 0.00000 0.00000"},
        // deduction form: revenue 3 and the deduction that reduces it
        {15, "50000.00000 50000.00000 1500.00000 1500.00000 0.00000 0.00000 0.00000"},
        {25, "-1000.00000 -1000.00000 -500.00000 -500.00000 0.00000 0.00000 0.00000"},
        // intra-budget revenues (category 7 and 8), the reserve record among them
        {26, "70000.00000 65000.00000 0.00000 2500.00000 0.00000 0.00000 0.00000"},
        {27, "1475567.00000 1480567.00000 13000.00000 24500.00000 7777.77000 0.00000 0.00000"},
        // expenses liquidated outside the sixth bimester
        {36, "200000.00000 220000.00000 15000.00000 45000.00000 1234.56000 0.00000 0.00000"},
        {33, "7000.00000 7000.00000 1000.00000 1000.00000 0.00000 0.00000 0.00000"},
        {46, "15000.00000 15000.00000 4000.00000 4000.00000 0.00000 0.00000 0.00000"},
        {47, "222000.00000 242000.00000 20000.00000 50000.00000 1234.56000 0.00000 0.00000"},
        {50, "1253567.00000 1238567.00000 -7000.00000 -25500.00000 6543.21000 0.00000 0.00000"},
        // the reserve: forecast and the updated forecast
        {70, "40000.00000 0.00000 0.00000 35000.00000 0.00000 0.00000 0.00000"},
        // assets: the cash book before 01.03 and up to 30.04
        {75, "0.00000 1500.00000 0.00000 1300.00000 0.00000 0.00000 0.00000"},
        {77, "0.00000 80000.00000 0.00000 80000.00000 0.00000 0.00000 0.00000"},
        {84, "30000.00000 30000.00000 0.00000 2500.00000 0.00000 0.00000 0.00000"},
        {111, "10000.00000 10000.00000 4000.00000 4000.00000 0.00000 0.00000 0.00000"},
        // intra-budget capital expense: the dotted classification is matched
        {112, "5000.00000 5000.00000 0.00000 0.00000 0.00000 0.00000 0.00000"},
        {113, "15000.00000 15000.00000 4000.00000 4000.00000 0.00000 0.00000 0.00000"},
    };
    for (const auto &c : casos) EXPECT_EQ(linhaCalculoAnexo5(r, c.seq), QString::fromLatin1(c.esperado)) << "line " << c.seq;
    EXPECT_GOLDEN(QStringLiteral("anexo05-entidade-bimestre2-reais.txt"), dumpCalculoAnexo5(r));
}

TEST_F(Anexo5, BimesterSixCommitsRpColumnsAndThePreviousDatabaseInThousands)
{
    abre(ExercicioCalculoAnexo5);
    gravaArmazem(opcoes.pastaDados);  // not read: the previous database wins
    abreAnterior();
    const auto r = calcula(6, 1000);
    const struct { int seq; const char *esperado; } casos[] = {
        // receipts of Nov-Dec and of the year; 9,000.00 up to 31.12.2025
        {5, "120.00000 130.00000 7.00000 32.00000 9.00000 0.00000 0.00000"},
        // 1,234,567.00 in thousands, unrounded
        {6, "1234.56700 1234.56700 0.00000 0.00000 0.00000 0.00000 0.00000"},
        // committed at year end (EMPENHADOSTN), 10,000.00 still unliquidated
        {36, "200.00000 220.00000 0.00000 60.00000 0.00000 10.00000 0.00000"},
        // intra-budget expenses stay liquidated (EMPENHADOSPR 'N')
        {111, "10.00000 10.00000 0.00000 4.00000 0.00000 0.00000 0.00000"},
        // last year's balance read up to this period's end on last year's database
        {75, "0.00000 1.30000 0.00000 1.30000 3.00000 0.00000 0.00000"},
    };
    for (const auto &c : casos) EXPECT_EQ(linhaCalculoAnexo5(r, c.seq), QString::fromLatin1(c.esperado)) << "line " << c.seq;
    EXPECT_GOLDEN(QStringLiteral("anexo05-entidade-bimestre6-milhares.txt"), dumpCalculoAnexo5(r));
}

// Without last year's database the store gives each line what it executed up to the
// bimester's end, and nothing for the commitments it left unliquidated: that column is 0
// on line 36 and on every total above it, while the executed column carries the store's
// 1,234.56. This year's unliquidated 10,000.00 (line 36) and 7,000.00 (line 46: 8,000.00
// less 4,000.00 liquidated, and 3,000.00) add up the same way.
TEST_F(Anexo5, BimesterSixFromTheStoreLeavesLastYearsUnliquidatedColumnAtZero)
{
    abre(ExercicioCalculoAnexo5);
    gravaArmazem(opcoes.pastaDados, 6);
    const auto r = calcula(6, 1);
    // ACUMULADO_ANT RP RP_ANT
    const struct { int seq; const char *esperado; } casos[] = {
        {36, "1234.56000 10000.00000 0.00000"},  {35, "1234.56000 10000.00000 0.00000"},
        {34, "1234.56000 10000.00000 0.00000"},  {30, "1234.56000 10000.00000 0.00000"},
        {47, "1234.56000 17000.00000 0.00000"},  {50, "6543.21000 -17000.00000 0.00000"},
    };
    for (const auto &c : casos)
        EXPECT_EQ(linhaCalculoAnexo5(r, c.seq).section(u' ', 4, 6), QString::fromLatin1(c.esperado)) << "line " << c.seq;
}

TEST_F(Anexo5, AssetLinesTakeTheOpeningBalanceInBimesterOne)
{
    abre(ExercicioCalculoAnexo5);
    const auto r = calcula(1, 1);
    EXPECT_EQ(linhaCalculoAnexo5(r, 75), QStringLiteral("0.00000 1000.00000 0.00000 1500.00000 0.00000 0.00000 0.00000"));
    EXPECT_EQ(linhaCalculoAnexo5(r, 77), QStringLiteral("0.00000 0.00000 0.00000 80000.00000 0.00000 0.00000 0.00000"));
    // No previous database and no store: the previous column is 0.
    EXPECT_EQ(linhaCalculoAnexo5(r, 5), QStringLiteral("120000.00000 130000.00000 9000.00000 9000.00000 0.00000 0.00000 0.00000"));
}

TEST_F(Anexo5, WithoutAnRpppsEntityThePrRecordsCountAndExpensesStayLiquidated)
{
    abre(ExercicioSemEntidade);
    gravaArmazem(opcoes.pastaDados);  // never read in this mode
    const auto r = calcula(2, 1);
    EXPECT_EQ(linhaCalculoAnexo5(r, 5), QStringLiteral("1000.00000 1000.00000 100.00000 100.00000 0.00000 0.00000 0.00000"));
    EXPECT_EQ(linhaCalculoAnexo5(r, 36), QStringLiteral("2000.00000 2000.00000 200.00000 200.00000 0.00000 0.00000 0.00000"));
    // '3114' counts in line 76 in this mode; lines 77 and 78 stay 0.
    EXPECT_EQ(linhaCalculoAnexo5(r, 76), QStringLiteral("0.00000 900.00000 0.00000 900.00000 0.00000 0.00000 0.00000"));
    EXPECT_EQ(linhaCalculoAnexo5(r, 77), QStringLiteral("0.00000 0.00000 0.00000 0.00000 0.00000 0.00000 0.00000"));
    EXPECT_GOLDEN(QStringLiteral("anexo05-sem-entidade-bimestre2-reais.txt"), dumpCalculoAnexo5(r));
}

TEST_F(Anexo5, PreviousColumnComesFromTheDatabaseElseTheStoreElseZero)
{
    abre(ExercicioCalculoAnexo5);
    const struct { bool base, armazem; const char *acumuladoAnt; } casos[] = {
        {true, true, "8000.00000"},    // 2025 receipts up to 30.04.2025
        {false, true, "7777.77000"},   // the store's VALOR02
        {false, false, "0.00000"},
    };
    for (const auto &c : casos) {
        QFile::remove(opcoes.pastaDados + QStringLiteral("ANX5_PREV_Q316.XML"));
        if (c.armazem) gravaArmazem(opcoes.pastaDados);
        if (c.base && !dm.ConexaoAnt.isOpen()) abreAnterior();
        opcoes.baseAnterior = c.base;
        const auto r = calcula(2, 1);
        EXPECT_EQ(linhaCalculoAnexo5(r, 5).section(u' ', 4, 4), QString::fromLatin1(c.acumuladoAnt)) << c.base << c.armazem;
    }
}

TEST_F(Anexo5, NeitherAnEntityNorPrRecordsGivesEveryLineZero)
{
    abre("INSERT INTO CADCLI (EMPRESA, CLNT1, MEXER) VALUES (1, 'MUNICIPIO', '2026');");
    const auto r = calcula(6, 1);
    ASSERT_EQ(r.size(), 86u);
    for (const auto &l : r)
        for (const double v : l.valores) EXPECT_EQ(v, 0.0) << "line " << l.linha->seq;
}

TEST_F(Anexo5, AnUnreadableStoreStopsTheRunNamingItAndIsLeftAsItWas)
{
    abre(ExercicioCalculoAnexo5);
    const QString arquivo = opcoes.pastaDados + QStringLiteral("ANX5_PREV_Q316.XML");
    QFile f(arquivo);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("<DATAPACKET quebrado");
    f.close();
    try {
        calcula(2, 1);
        FAIL() << "the run went on";
    } catch (const std::exception &e) {
        EXPECT_TRUE(QString::fromUtf8(e.what()).contains(QStringLiteral("ANX5_PREV_Q316.XML"))) << e.what();
    }
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("<DATAPACKET quebrado"));
}

TEST_F(Anexo5, RevenueLinesOutsideTheIntraBudgetOneLeaveCategoriesSevenAndEightOut)
{
    abre(ExercicioCalculoAnexo5);
    // Every revenue of the RPPS entity, under each kind of revenue line.
    const QString todas = QStringLiteral(" and ({R}.CODRE like '%')");
    const std::vector<LinhaAnexo5> linhas = {
        {5, 1, QStringLiteral("Fora"), QStringLiteral("PR"), {}, 0, todas, {}},
        {26, 1, QStringLiteral("Intra"), QStringLiteral("IN"), {}, 0, todas, {}},
    };
    const std::vector<BlocoAnexo5> blocos = {{{5, 26}, {}}};
    opcoes.bimestre = 2;
    CalculoAnexo5 c(dm, opcoes, &linhas, &blocos);
    ProgressoNulo p;
    const auto r = c.Calcula(p);
    // 120,000 + 50,000 - 1,000 + 1,234,567 and 30,000 + 40,000.
    EXPECT_EQ(linhaCalculoAnexo5(r, 5).section(u' ', 0, 0), QStringLiteral("1403567.00000"));
    EXPECT_EQ(linhaCalculoAnexo5(r, 26).section(u' ', 0, 0), QStringLiteral("70000.00000"));
}

// A failing line stops the run and takes away the file of an earlier run, which the
// summary annex must not read after this one. A failure of the statement itself is told
// with the line's number; a column the database lacks goes up as the database's own error,
// for the run to name the column and the annex (the window's protocol does).
TEST_F(Anexo5, AFailingLineStopsTheRunNamingItsLine)
{
    abre(ExercicioCalculoAnexo5);
    const struct {
        const char *caso;
        QString filtro;
        bool colunaAusente;
    } casos[] = {
        {"division by zero", QStringLiteral(" and (1 / ({R}.FICHA - {R}.FICHA) = 1)"), false},
        {"a column the database lacks", QStringLiteral(" and ({R}.SEM_COLUNA like '1%')"), true},
    };
    for (const auto &caso : casos) {
        SCOPED_TRACE(caso.caso);
        const std::vector<LinhaAnexo5> ruins = {{9, 1, QStringLiteral("Ruim"), {}, {}, 0, caso.filtro, {}}};
        const std::vector<BlocoAnexo5> blocos = {{{9}, {}}};
        const QString arquivo = opcoes.pastaDados + QString::fromLatin1(CalculoAnexo5::ArquivoDados);
        CalculoAnexo5::GravaArquivo(arquivo, {}, 2, 1);
        ASSERT_TRUE(QFile::exists(arquivo));
        opcoes.bimestre = 2;
        CalculoAnexo5 c(dm, opcoes, &ruins, &blocos);
        ProgressoNulo p;
        try {
            c.GeraArquivo(p);
            ADD_FAILURE() << "the run went on";
        } catch (const ErroAplicacao &e) {
            EXPECT_FALSE(caso.colunaAusente) << e.mensagem().toStdString();
            EXPECT_TRUE(e.mensagem().startsWith(QStringLiteral("O seguinte erro ocorreu! (ID: 9)\rErro: ")))
                << e.mensagem().toStdString();
        } catch (const db::DbError &e) {
            EXPECT_TRUE(caso.colunaAusente) << e.message().toStdString();
            const auto falta = e.missingObject();
            ASSERT_TRUE(falta.has_value()) << e.message().toStdString();
            EXPECT_EQ(falta->column, QStringLiteral("SEM_COLUNA"));
        }
        EXPECT_FALSE(QFile::exists(arquivo));
    }
}

TEST_F(Anexo5, DataFileRoundTripsWithTheFieldsInOrderAndRpOnlyAtBimesterSix)
{
    abre(ExercicioCalculoAnexo5);
    for (const int bimestre : {2, 6}) {
        opcoes.bimestre = bimestre;
        opcoes.divisor = 1000;
        CalculoAnexo5 calculo(dm, opcoes);
        ProgressoNulo progresso;
        calculo.GeraArquivo(progresso);
        const QString arquivo = opcoes.pastaDados + QString::fromLatin1(CalculoAnexo5::ArquivoDados);
        ClientDataSet cds;
        cds.LoadFromFile(arquivo);
        QStringList esperados{QStringLiteral("QUADRO"), QStringLiteral("SEQ"), QStringLiteral("EXPORTAR"),
                              QStringLiteral("NOME"), QStringLiteral("PREV_INICIAL"), QStringLiteral("PREV_ATUAL"),
                              QStringLiteral("PERIODO"), QStringLiteral("ACUMULADO"), QStringLiteral("ACUMULADO_ANT")};
        if (bimestre == 6) esperados << QStringLiteral("RP_NAO_PROCESSADO") << QStringLiteral("RP_NAO_PROCESSADO_ANT");
        esperados << QStringLiteral("LINHAMA") << QStringLiteral("BIMESTRE") << QStringLiteral("UNIDADE");
        EXPECT_EQ(cds.FieldNames(), esperados);
        cds.First();
        EXPECT_EQ(cds.FieldByName(QStringLiteral("BIMESTRE")).AsInteger(), bimestre);
        EXPECT_EQ(cds.FieldByName(QStringLiteral("UNIDADE")).AsInteger(), 1000);
        int anterior = 0, n = 0;
        for (cds.First(); !cds.Eof(); cds.Next(), ++n) {
            const int seq = cds.FieldByName(QStringLiteral("SEQ")).AsInteger();
            EXPECT_GT(seq, anterior);
            anterior = seq;
            if (seq == 6) {
                EXPECT_EQ(cds.FieldByName(QStringLiteral("PREV_INICIAL")).AsFloat(), 1234.567);
            }
            if (seq == 36) {
                EXPECT_EQ(cds.FieldByName(QStringLiteral("NOME")).AsString(), QStringLiteral("         Aposentados"));
                EXPECT_EQ(cds.FieldByName(QStringLiteral("EXPORTAR")).AsString(), QStringLiteral("PC Aposent"));
                EXPECT_EQ(cds.FieldByName(QStringLiteral("LINHAMA")).AsInteger(), 49);
                if (bimestre == 6) {
                    EXPECT_EQ(cds.FieldByName(QStringLiteral("RP_NAO_PROCESSADO")).AsFloat(), 10.0);
                }
            }
        }
        EXPECT_EQ(n, 86);
    }
}

TEST_F(Anexo5, AnUnwritableFolderIsReportedAndLeavesNoFile)
{
    const QString arquivo = opcoes.pastaDados + QStringLiteral("nao-existe/") + QString::fromLatin1(CalculoAnexo5::ArquivoDados);
    EXPECT_THROW(CalculoAnexo5::GravaArquivo(arquivo, {}, 2, 1), ErroAplicacao);
    EXPECT_FALSE(QFile::exists(arquivo));
}

TEST(Anexo5Formula, LinesCombineByNumberAndADivisorWithoutForecastZeroesTheLine)
{
    using S = std::array<Currency, ColunasAnexo5>;
    const auto todas = [](int v) {
        S s{};
        s.fill(Currency(v));
        return s;
    };
    std::map<int, S> valores{{5, todas(10)}, {6, todas(20)}, {7, todas(30)}, {27, todas(100)}, {47, todas(40)}};
    S semPrevisao = todas(8);
    semPrevisao[PREV_INICIAL] = Currency();
    valores[2] = semPrevisao;
    const struct { const char *formula; int esperado; } casos[] = {
        {"5+6+7+", 60},
        {"27+47-", 60},
        {"5+2/", 0},       // line 2's PREV_INICIAL is 0: all seven columns 0
        {"5+99+", 10},     // a line never computed counts 0
        {"5+6+7+12", 60},  // digits after the last operator are ignored
    };
    for (const auto &c : casos) EXPECT_EQ(TotalizaAnexo5(QString::fromLatin1(c.formula), valores), todas(c.esperado)) << c.formula;
}

}  // namespace

namespace {

class Anexo5Demo : public teste::InstalacaoTeste {};

// The demo municipality's pension institute gives figures in every table that has a
// rule (the contributions table has none).
TEST_F(Anexo5Demo, EveryComputedTableShowsFiguresOnTheDemoExercises)
{
    EstadoExecucao estado;
    Tdm dm{estado};
    dm.Conexao.open(parametrosBanco(Ano));
    dm.ConexaoAnt.open(parametrosBanco(Ano - 1));
    dm.LigaCadeiaClasse(dm.Conexao);
    QTemporaryDir pasta;
    OpcoesAnexo5 o;
    o.bimestre = 6;
    o.ano = Ano;
    o.divisor = 1000;
    o.baseAnterior = true;
    o.pastaDados = pasta.path() + u'/';
    CalculoAnexo5 calculo(dm, o);
    ProgressoNulo progresso;
    const auto r = calculo.Calcula(progresso);
    EXPECT_TRUE(calculo.ModoEntidade());
    std::map<int, bool> comValores;
    for (const auto &l : r) {
        if (l.linha->formula.isEmpty() && l.valores[ACUMULADO] != 0.0) comValores[l.linha->quadro] = true;
    }
    for (const int quadro : {1, 2, 5, 6, 7, 8}) EXPECT_TRUE(comValores[quadro]) << "table " << quadro;
    // Investment income, the institute's capital and intra-budget expense, investments and
    // other assets, each with last year's figure beside it.
    for (const int seq : {15, 33, 46, 77, 78}) {
        const std::string s = linhaCalculoAnexo5(r, seq).toStdString();
        EXPECT_NE(linhaCalculoAnexo5(r, seq).section(u' ', 3, 3), QStringLiteral("0.00000")) << "line " << seq << ": " << s;
        EXPECT_NE(linhaCalculoAnexo5(r, seq).section(u' ', 4, 4), QStringLiteral("0.00000")) << "line " << seq << ": " << s;
    }
}

}  // namespace
