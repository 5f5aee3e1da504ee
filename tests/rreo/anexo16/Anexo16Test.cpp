// Annex XVI's builder on a small hand-made exercise (2026). Revenue to date and changes
// count from the start of the exercise; the period column counts inside the bimester;
// unpaid commitments count at year end only.
//
//   revenue  1 '1112.02.00' (line 11): forecast 1,000,000.00, change +50,000.00 on 10.02;
//              receipts 300,000.00 on 15.03 and 200,000.00 on 20.11
//            2 '1721.01.02' (31): 2,000,000.00; 500,000.00 on 10.04, 700,000.00 on 10.12
//            3 '1722.01.01' (32): 1,500,000.00; 400,000.00 on 10.03
//            4 '1721.33.00' SUS 'SD' (41): 600,000.00; 150,000.00 on 05.04, 100,000.00 on 05.12
//            5 '1722.33.00' SUS 'SD' (42): 200,000.00; 80,000.00 on 15.11
//            6 '9721.01.02' FUNDEB deduction (80): -400,000.00; -100,000.00 on 10.04,
//              -140,000.00 on 10.12
//            7 '1325.01.01' no type (71, other revenue): 100,000.00; 40,000.00 on 30.06
//            8 '1325.01.02' 'SD' (50): 10,000.00; 5,000.00 on 30.06
//   health (function 10) appropriations: 10 subfunction 301 '3.1.90.11' 800,000.00 (+20,000.00
//              credit on 10.03); 11 302 '3.3.90.39' 500,000.00 (SUS link 002/121); 12 122
//              '4.4.90.52' 300,000.00; 13 301 '3.1.90.01' retirees 100,000.00; 14 is education
//   commitments: 100 (ficha 10, own link 001/100) 300,000.00 on 05.01, liquidated 100,000.00
//              on 31.03 and 150,000.00 on 30.11, paid 150,000.00 on 10.12; 101 (ficha 11, SUS
//              link) 200,000.00 on 10.02, liquidated 120,000.00 on 15.04; 102 (ficha 12)
//              100,000.00 on 10.05, liquidated and paid on 20.11; 103 (ficha 13, no link)
//              60,000.00 on 10.01, liquidated 31.01; 104 (education) 50,000.00, liquidated
//   carried from earlier years (ficha 20, '3211'): 30,000.00 of '10.301...', 7,000.00 typed
//              'SD' without link, 9,000.00 of education (out)
//   own-resource cash of the health accounts (account 50, 'SD', link 001/100): 100,000.00
//              on 01.01, -30,000.00 on 20.12
//
// Year end (bimester 6), liquidations: line 117 (3.1) 920,000.00 updated, 310,000.00 to date,
// 150,000.00 in the period, 50,000.00 unprocessed; 119 (3.3) 120,000.00 and 80,000.00; 121
// (4.4) 100,000.00; 124 530,000.00 and 130,000.00; 126 60,000.00; without the SUS link
// 128 = 41+42+43 = 330,000.00 and 130 = 50 = 5,000.00; 132 = own unpaid 150,000.00 +
// 60,000.00 less the cash 70,000.00 = 140,000.00; 133 = 530,000 - 60,000 - 330,000 - 5,000
// - 140,000 = -5,000.00; 134 = 37,000.00. Shares over 124 and 125 count their unprocessed
// commitments: base 660,000.00.
#include "rreo/anexo16/uRREO_ANX16.h"

#include "fixture/InstalacaoTeste.h"
#include "platform/Progresso.h"
#include "platform/dataset/ClientDataSet.h"
#include "platform/db/ScriptRunner.h"
#include "rreo/DumpAnexo.h"
#include "shell/BaseDados.h"
#include "support/Golden.h"
#include "support/QtPrinters.h"

#include <gtest/gtest.h>

#include <map>

using namespace q582;

namespace {

const char *const ExercicioAnexo16 = R"(
INSERT INTO VINGRUPO (VINGRUPO, VINGRUPONOME) VALUES ('001', 'PROPRIOS');
INSERT INTO VINGRUPO (VINGRUPO, VINGRUPONOME) VALUES ('002', 'VINCULADOS');
INSERT INTO VINCODIGO (VINGRUPO, VINCODIGO, VINCODIGONOME, TIPO) VALUES ('001', '100', 'ORDINARIO', 'R');
INSERT INTO VINCODIGO (VINGRUPO, VINCODIGO, VINCODIGONOME, TIPO) VALUES ('002', '121', 'SUS', 'V');
INSERT INTO RECDIS (FICHA, CODRE, EXTRA, TOTOR) VALUES (1, '1112.02.00', 'N', 1000000.00);
INSERT INTO RECDIS (FICHA, CODRE, EXTRA, TOTOR) VALUES (2, '1721.01.02', 'N', 2000000.00);
INSERT INTO RECDIS (FICHA, CODRE, EXTRA, TOTOR) VALUES (3, '1722.01.01', 'N', 1500000.00);
INSERT INTO RECDIS (FICHA, CODRE, TIPO, EXTRA, TOTOR) VALUES (4, '1721.33.00', 'SD', 'N', 600000.00);
INSERT INTO RECDIS (FICHA, CODRE, TIPO, EXTRA, TOTOR) VALUES (5, '1722.33.00', 'SD', 'N', 200000.00);
INSERT INTO RECDIS (FICHA, CODRE, EXTRA, TOTOR) VALUES (6, '9721.01.02', 'N', -400000.00);
INSERT INTO RECDIS (FICHA, CODRE, EXTRA, TOTOR) VALUES (7, '1325.01.01', 'N', 100000.00);
INSERT INTO RECDIS (FICHA, CODRE, TIPO, EXTRA, TOTOR) VALUES (8, '1325.01.02', 'SD', 'N', 10000.00);
INSERT INTO RECALP (SEQ, FICHA, DTLAN, VALOR) VALUES (1, 1, '10.02.2026', 50000.00);
INSERT INTO RECEIT (SEQ, FICHA, DTLAN, VAREC) VALUES (1, 1, '15.03.2026', 300000.00);
INSERT INTO RECEIT (SEQ, FICHA, DTLAN, VAREC) VALUES (2, 1, '20.11.2026', 200000.00);
INSERT INTO RECEIT (SEQ, FICHA, DTLAN, VAREC) VALUES (3, 2, '10.04.2026', 500000.00);
INSERT INTO RECEIT (SEQ, FICHA, DTLAN, VAREC) VALUES (4, 2, '10.12.2026', 700000.00);
INSERT INTO RECEIT (SEQ, FICHA, DTLAN, VAREC) VALUES (5, 3, '10.03.2026', 400000.00);
INSERT INTO RECEIT (SEQ, FICHA, DTLAN, VAREC) VALUES (6, 4, '05.04.2026', 150000.00);
INSERT INTO RECEIT (SEQ, FICHA, DTLAN, VAREC) VALUES (7, 4, '05.12.2026', 100000.00);
INSERT INTO RECEIT (SEQ, FICHA, DTLAN, VAREC) VALUES (8, 5, '15.11.2026', 80000.00);
INSERT INTO RECEIT (SEQ, FICHA, DTLAN, VAREC) VALUES (9, 6, '10.04.2026', -100000.00);
INSERT INTO RECEIT (SEQ, FICHA, DTLAN, VAREC) VALUES (10, 6, '10.12.2026', -140000.00);
INSERT INTO RECEIT (SEQ, FICHA, DTLAN, VAREC) VALUES (11, 7, '30.06.2026', 40000.00);
INSERT INTO RECEIT (SEQ, FICHA, DTLAN, VAREC) VALUES (12, 8, '30.06.2026', 5000.00);
INSERT INTO TABFUNCAO (FUNCAO, NOME) VALUES ('10', 'Saúde');
INSERT INTO TABFUNCAO (FUNCAO, NOME) VALUES ('12', 'Educação');
INSERT INTO TABSUBFUNCAO (SUBFUNCAO, NOME) VALUES ('122', 'Administração Geral');
INSERT INTO TABSUBFUNCAO (SUBFUNCAO, NOME) VALUES ('301', 'Atenção Básica');
INSERT INTO TABSUBFUNCAO (SUBFUNCAO, NOME) VALUES ('302', 'Assistência Hospitalar e Ambulatorial');
INSERT INTO TABSUBFUNCAO (SUBFUNCAO, NOME) VALUES ('303', 'Suporte Profilático e Terapêutico');
INSERT INTO TABSUBFUNCAO (SUBFUNCAO, NOME) VALUES ('304', 'Vigilância Sanitária');
INSERT INTO TABSUBFUNCAO (SUBFUNCAO, NOME) VALUES ('305', 'Vigilância Epidemiológica');
INSERT INTO TABSUBFUNCAO (SUBFUNCAO, NOME) VALUES ('306', 'Alimentação e Nutrição');
INSERT INTO TABSUBFUNCAO (SUBFUNCAO, NOME) VALUES ('361', 'Ensino Fundamental');
INSERT INTO DESDIS (FICHA, CFPRO, FUNCAO, SUBFUNCAO, CATEC, MODALIDADE, EXTRA, DOTAC, VINGRUPO, VINCODIGO) VALUES (10, '10.301.0001.2001', '10', '301', '3.1.90.11.00', '90', 'N', 800000.00, '001', '100');
INSERT INTO DESDIS (FICHA, CFPRO, FUNCAO, SUBFUNCAO, CATEC, MODALIDADE, EXTRA, DOTAC, VINGRUPO, VINCODIGO) VALUES (11, '10.302.0001.2002', '10', '302', '3.3.90.39.00', '90', 'N', 500000.00, '002', '121');
INSERT INTO DESDIS (FICHA, CFPRO, FUNCAO, SUBFUNCAO, CATEC, MODALIDADE, EXTRA, DOTAC, VINGRUPO, VINCODIGO) VALUES (12, '10.122.0001.2003', '10', '122', '4.4.90.52.00', '90', 'N', 300000.00, '001', '100');
INSERT INTO DESDIS (FICHA, CFPRO, FUNCAO, SUBFUNCAO, CATEC, MODALIDADE, EXTRA, DOTAC) VALUES (13, '10.301.0001.2004', '10', '301', '3.1.90.01.00', '90', 'N', 100000.00);
INSERT INTO DESDIS (FICHA, CFPRO, FUNCAO, SUBFUNCAO, CATEC, MODALIDADE, EXTRA, DOTAC) VALUES (14, '12.361.0001.2005', '12', '361', '3.1.90.11.00', '90', 'N', 400000.00);
INSERT INTO DESDIS (FICHA, EXTRA, BALCO, DOTAC) VALUES (20, 'S', '321101', 0);
INSERT INTO DESALD (SEQ, FICHA, DTLAN, VALOR) VALUES (1, 10, '10.03.2026', 20000.00);
INSERT INTO DESPES (PKEMP, FICHA, DATAE, VADEM, TPEM, CATEC, VINGRUPO, VINCODIGO) VALUES (100, 10, '05.01.2026', 300000.00, 'OR', '3.1.90.11.00', '001', '100');
INSERT INTO DESPES (PKEMP, FICHA, DATAE, VADEM, TPEM, CATEC, VINGRUPO, VINCODIGO) VALUES (101, 11, '10.02.2026', 200000.00, 'OR', '3.3.90.39.00', '002', '121');
INSERT INTO DESPES (PKEMP, FICHA, DATAE, VADEM, TPEM, CATEC, VINGRUPO, VINCODIGO) VALUES (102, 12, '10.05.2026', 100000.00, 'OR', '4.4.90.52.00', '001', '100');
INSERT INTO DESPES (PKEMP, FICHA, DATAE, VADEM, TPEM, CATEC) VALUES (103, 13, '10.01.2026', 60000.00, 'OR', '3.1.90.01.00');
INSERT INTO DESPES (PKEMP, FICHA, DATAE, VADEM, TPEM, CATEC) VALUES (104, 14, '10.01.2026', 50000.00, 'OR', '3.1.90.11.00');
INSERT INTO DESPES (PKEMP, FICHA, DATAE, VADEM, CFPRO_ANT, VINGRUPO, VINCODIGO) VALUES (200, 20, '10.12.2025', 30000.00, '10.301.0001.2001', '001', '100');
INSERT INTO DESPES (PKEMP, FICHA, DATAE, VADEM, TIPO) VALUES (201, 20, '10.12.2025', 7000.00, 'sd');
INSERT INTO DESPES (PKEMP, FICHA, DATAE, VADEM, CFPRO_ANT) VALUES (202, 20, '10.12.2025', 9000.00, '12.361.0001.2005');
INSERT INTO DESLIQ (PKLIQ, PKEMP, DATAE, VALIQ) VALUES (1, 100, '31.03.2026', 100000.00);
INSERT INTO DESLIQ (PKLIQ, PKEMP, DATAE, VALIQ) VALUES (2, 100, '30.11.2026', 150000.00);
INSERT INTO DESLIQ (PKLIQ, PKEMP, DATAE, VALIQ) VALUES (3, 101, '15.04.2026', 120000.00);
INSERT INTO DESLIQ (PKLIQ, PKEMP, DATAE, VALIQ) VALUES (4, 102, '20.11.2026', 100000.00);
INSERT INTO DESLIQ (PKLIQ, PKEMP, DATAE, VALIQ) VALUES (5, 103, '31.01.2026', 60000.00);
INSERT INTO DESLIQ (PKLIQ, PKEMP, DATAE, VALIQ) VALUES (6, 104, '31.01.2026', 50000.00);
INSERT INTO DESPAG (ORDPG, PKEMP, DTPAG, VAPAG) VALUES (1, 100, '10.12.2026', 150000.00);
INSERT INTO DESPAG (ORDPG, PKEMP, DTPAG, VAPAG) VALUES (2, 102, '20.11.2026', 100000.00);
INSERT INTO DESCON (CONTA, NOME, TIPO, VINGRUPO, VINCODIGO) VALUES (50, 'SAUDE RECURSOS PROPRIOS', 'SD', '001', '100');
INSERT INTO ORDCAI (SEQ, CONTA, DTLAN, CREDI, DEBIT) VALUES (1, 50, '01.01.2026', 100000.00, 0);
INSERT INTO ORDCAI (SEQ, CONTA, DTLAN, CREDI, DEBIT) VALUES (2, 50, '20.12.2026', 0, 30000.00);
INSERT INTO PARAMORC (ID, EMPENHADOSTN, STN_ANX16_TIPO, VINGRUPO_SUS, VINCODIGO_SUS) VALUES (1, 'N', 'D', '002', '121');
)";

// The order matters: linha() returns the values in this sequence, and the tests pick them by
// position counted from 0, so section 3 is ACUMULADA and section 4 is NPROCESSADO. Moving or
// inserting a column breaks those picks, the expected strings and the golden file together.
const char *const ColunasAnexo16[] = {"PREV_INICIAL", "PREV_ATUAL", "PERIODO", "ACUMULADA", "NPROCESSADO", "PERC", "ALTERACAO"};

// Gives each test its own database filled with the exercise above, and one dataset that gera()
// fills and linha() reads. A test changes parametros, estado or the tables first, then calls
// gera(), then looks at lines; changes made after gera() show only once it runs again.
class Anexo16Construtor : public teste::InstalacaoTeste {
protected:
    void SetUp() override
    {
        // The base class prepares the installation first; the connection must then be open before
        // the script can run on it.
        InstalacaoTeste::SetUp();
        dm.Conexao.open(banco.parametros());
        db::ScriptRunner(dm.Conexao).run(QString::fromUtf8(ExercicioAnexo16), QStringLiteral("anexo XVI"));
        dm.LigaCadeiaClasse(dm.Conexao);
        parametros.UF_ENTE = QStringLiteral("SP");
    }
    // Runs further SQL on top of the exercise. It does not touch cds, so a test must call gera()
    // afterwards to see the effect.
    void executa(const QString &sql) { db::ScriptRunner(dm.Conexao).run(sql, QStringLiteral("ajuste")); }

    // Runs the builder for a bimester of 2026; its dump (see DumpAnexo.h).
    QString gera(int bimestre, int divisor = 1)
    {
        // Bimester n starts in month 2n - 1: 2 gives 1 March and 6 gives 1 November.
        parametros.DATAI = QDate(2026, 2 * bimestre - 1, 1);
        // Goes to the first day of the second month, adds a month and steps back a day, so the
        // month's length need not be known. Bimester 1 goes 1 February, 1 March, 28 February;
        // bimester 6 goes 1 December, 1 January 2027, 31 December 2026. Only 1 to 6 make valid
        // months.
        parametros.DATAF = QDate(2026, 2 * bimestre, 1).addMonths(1).addDays(-1);
        parametros.DIVISOR = divisor;
        // The divisor goes in twice, as an argument and inside parametros, and both come from the
        // same value so they cannot disagree. The result stays in cds, where linha() and the
        // direct Locate calls find it.
        TRREO_ANX16::GeraQuadro(cds, progresso, QString::number(bimestre), divisor, parametros, dm);
        return teste::DumpAnexo(cds, ColunasAnexo16);
    }
    // "PREV_INICIAL PREV_ATUAL PERIODO ACUMULADA NPROCESSADO PERC ALTERACAO" of a line.
    QString linha(int ordem)
    {
        // The whole table is dumped again on every call, so the answer reflects the latest gera()
        // and has the same text format as the golden file.
        const auto linhas = teste::LinhasPorOrdem(teste::DumpAnexo(cds, ColunasAnexo16));
        const auto it = linhas.find(ordem);
        // "ausente" keeps a missing row apart from a row of zeros, a difference the tests rely on.
        // For a row that exists, section from 1 drops the first token of the dump line and leaves
        // the seven column values.
        return it == linhas.end() ? QStringLiteral("ausente") : it->second.section(u' ', 1);
    }

    // Members are built in the order declared, so estado has to stay above dm, which is
    // constructed from it.
    teste::BancoVazio banco;
    EstadoExecucao estado;
    Tdm dm{estado};
    ParametrosConstrutor parametros;
    ClientDataSet cds{QStringLiteral("cdsAnexo16")};
    ProgressoNulo progresso{0};
};

}  // namespace

// The year end in full (worked out above) is the golden file; the lines read by the
// window and the shares, checked here by hand.
TEST_F(Anexo16Construtor, TheYearEndLinesAndTheirShares)
{
    // gera(6) runs here as an argument, and it is also what fills cds for every check below.
    EXPECT_GOLDEN(teste::ArquivoGolden(QStringLiteral("anexo16"), 6, 1), gera(6));
    const std::map<int, const char *> esperadas = {
        {1, "4500000.00 4550000.00 900000.00 2100000.00 0.00 46.15 50000.00"},
        {80, "400000.00 400000.00 140000.00 240000.00 0.00 60.00 0.00"},
        {90, "5010000.00 5060000.00 940000.00 2235000.00 0.00 44.17 50000.00"},
        {117, "900000.00 920000.00 150000.00 310000.00 50000.00 39.13 20000.00"},
        {124, "1700000.00 1720000.00 250000.00 530000.00 130000.00 30.81 20000.00"},
        {125, "1700000.00 1720000.00 250000.00 530000.00 130000.00 100.00 20000.00"},
        {126, "100000.00 100000.00 0.00 60000.00 0.00 9.09 0.00"},
        {128, "800000.00 800000.00 180000.00 330000.00 0.00 50.00 0.00"},
        {130, "10000.00 10000.00 0.00 5000.00 0.00 0.76 0.00"},
        {132, "0.00 0.00 0.00 140000.00 0.00 21.21 0.00"},
        {133, "790000.00 810000.00 70000.00 -5000.00 130000.00 18.94 20000.00"},
        {134, "0.00 0.00 0.00 37000.00 0.00 0.00 0.00"},
        {137, "300000.00 300000.00 0.00 100000.00 0.00 15.15 0.00"},
        {138, "900000.00 920000.00 0.00 310000.00 50000.00 54.55 0.00"},
        {139, "500000.00 500000.00 0.00 120000.00 80000.00 30.30 0.00"},
        {140, "0.00 0.00 0.00 0.00 0.00 0.00 0.00"},
        {144, "0.00 0.00 0.00 0.00 0.00 0.00 0.00"},
        {150, "1700000.00 1720000.00 0.00 530000.00 130000.00 100.00 0.00"},
    };
    for (const auto &[ordem, valores] : esperadas) EXPECT_EQ(linha(ordem), QString::fromLatin1(valores)) << "line " << ordem;
    // Locate moves cds to the row that the next line reads, so a failure has to stop the test.
    // Seven health subfunctions fill rows 137 to 143, which puts the row for the others at 144.
    ASSERT_TRUE(cds.Locate(QStringLiteral("ORDEM"), 144));
    EXPECT_EQ(cds.FieldByName("NOME").AsString(), QStringLiteral("Outras Subfunções(inclui contr. Patronal)"));
    EXPECT_FALSE(cds.Locate(QStringLiteral("ORDEM"), 136));
    EXPECT_FALSE(cds.Locate(QStringLiteral("ORDEM"), 10));
    EXPECT_EQ(cds.IndexFieldNames(), QStringLiteral("ORDEM"));
}

// Before the year end nothing is unprocessed and line 132 is zero; at the year end with
// EMPENHADOSTN "S" the expenditure reports its commitments.
TEST_F(Anexo16Construtor, BimesterTwoAndTheYearEndByCommitments)
{
    gera(2);
    EXPECT_EQ(linha(11), QStringLiteral("1000000.00 1050000.00 300000.00 300000.00 0.00 28.57 50000.00"));
    EXPECT_EQ(linha(117), QStringLiteral("900000.00 920000.00 100000.00 160000.00 0.00 17.39 20000.00"));
    EXPECT_EQ(linha(132), QStringLiteral("0.00 0.00 0.00 0.00 0.00 0.00 0.00"));
    EXPECT_EQ(linha(124), QStringLiteral("1700000.00 1720000.00 220000.00 280000.00 0.00 16.28 20000.00"));

    // The parameter has to change before gera() runs again; the second run then replaces what the
    // lines above were read from.
    executa(QStringLiteral("UPDATE PARAMORC SET EMPENHADOSTN = 'S';"));
    gera(6, 1000);
    // To date is now the commitments, 300,000.00 + 60,000.00, divided by 1000 to give 360.00. Both
    // are dated in January, so the period is 0.00, although 150,000.00 was liquidated in November.
    // The divisor scales amounts and leaves percentages alone.
    EXPECT_EQ(linha(117), QStringLiteral("900.00 920.00 0.00 360.00 50.00 44.57 20.00"));
    // Commitment 102 dates from 10.05 and was liquidated on 20.11. Counted by commitment it falls
    // outside November and December, so the period is zero.
    EXPECT_EQ(linha(121), QStringLiteral("300.00 300.00 0.00 100.00 0.00 33.33 0.00"));
}

// With the SUS link set, line 128 takes the link's liquidations and unprocessed
// commitments and line 130 stays 0.
TEST_F(Anexo16Construtor, TheSusLinkFillsLine128ByItsOwnFigures)
{
    parametros.VINC_SUS_GRUPO = QStringLiteral("002");
    parametros.VINC_SUS_CODIGO = QStringLiteral("121");
    gera(6);
    // Appropriation 11 is the one on this link: 120,000.00 liquidated of 200,000.00 committed
    // leaves 80,000.00 unprocessed, and (120,000 + 80,000) / 660,000 = 30.30. The forecast columns
    // are zero because the figures no longer come from revenue.
    EXPECT_EQ(linha(128), QStringLiteral("0.00 0.00 0.00 120000.00 80000.00 30.30 0.00"));
    EXPECT_EQ(linha(130), QStringLiteral("0.00 0.00 0.00 0.00 0.00 0.00 0.00"));
    EXPECT_EQ(linha(127), QStringLiteral("0.00 0.00 0.00 120000.00 80000.00 30.30 0.00"));
}

// More than twelve subfunctions: the first twelve by code take rows 137 to 148 and
// row 149 adds up the rest; the total 150 takes them all.
TEST_F(Anexo16Construtor, FourteenSubfunctionsKeepTheTotalRow)
{
    QString sql;
    // Seven codes added to the seven health subfunctions of the exercise make fourteen, two more
    // than the separate rows can hold. They sort among the existing ones, which pushes 305 and 306
    // past the limit.
    const char *codigos[] = {"125", "128", "131", "244", "271", "272", "273"};
    int ficha = 30;
    for (const char *codigo : codigos) {
        sql += QStringLiteral("INSERT INTO TABSUBFUNCAO (SUBFUNCAO, NOME) VALUES ('%1', 'Subfunção %1');\n").arg(QLatin1String(codigo));
        // %2 appears twice and one arg call fills both places. The ficha numbers run from 30 to
        // 36, clear of those in the exercise and of the 40 used below.
        sql += QStringLiteral("INSERT INTO DESDIS (FICHA, CFPRO, FUNCAO, SUBFUNCAO, CATEC, EXTRA, DOTAC) VALUES "
                              "(%1, '10.%2.0001.2001', '10', '%2', '3.3.90.39.00', 'N', 1000.00);\n")
                   .arg(ficha++)
                   .arg(QLatin1String(codigo));
    }
    // 306 has no appropriation in the exercise. An amount unlike the 1,000.00 of the others makes
    // it recognisable in row 149.
    sql += QStringLiteral("INSERT INTO DESDIS (FICHA, CFPRO, FUNCAO, SUBFUNCAO, CATEC, EXTRA, DOTAC) VALUES "
                          "(40, '10.306.0001.2001', '10', '306', '3.3.90.39.00', 'N', 2500.00);\n");
    executa(sql);
    gera(3);
    // 122, 125, 128, 131, 244, 271, 272, 273, 301, 302, 303, 304 | 305, 306
    ASSERT_TRUE(cds.Locate(QStringLiteral("ORDEM"), 148));
    EXPECT_EQ(cds.FieldByName("CODIGO").AsString(), QStringLiteral("304"));
    // The sum of 305, which has nothing, and 306 with its 2,500.00.
    EXPECT_EQ(linha(149), QStringLiteral("2500.00 2500.00 0.00 0.00 0.00 0.00 0.00"));
    ASSERT_TRUE(cds.Locate(QStringLiteral("ORDEM"), 149));
    EXPECT_EQ(cds.FieldByName("NOME").AsString(), QStringLiteral("Outras Subfunções(inclui contr. Patronal)"));
    // The row that adds up the rest carries the last code it took in.
    EXPECT_EQ(cds.FieldByName("CODIGO").AsString(), QStringLiteral("306"));
    // The exercise's 1,700,000.00 plus seven times 1,000.00 plus 2,500.00.
    EXPECT_EQ(linha(150).section(u' ', 0, 0), QStringLiteral("1709500.00"));
}

// State PR adds the revenue-deduction lines; a SIGAP run the SIGAP lines with their totals.
TEST_F(Anexo16Construtor, TheStatePRAndSigapLineSets)
{
    parametros.UF_ENTE = QStringLiteral("PR");
    // Set on the same estado that dm was built from, and before gera(), which receives dm but not
    // estado itself.
    estado.MODO_SIGAP = true;
    gera(6);
    // EXPECT rather than ASSERT, so one run names every line that is missing.
    for (const int ordem : {10, 12, 20, 22, 70, 72, 0, 9980, 9981, 9983, 9984, 9994, 9995, 9996, 9997, 9998, 9999})
        EXPECT_NE(linha(ordem), QStringLiteral("ausente")) << ordem;
    EXPECT_EQ(linha(10).section(u' ', 3, 3), QStringLiteral("500000.00"));
    EXPECT_EQ(linha(70).section(u' ', 3, 3), QStringLiteral("40000.00"));
    // The SIGAP totals are compared with the lines they must repeat instead of with fixed numbers,
    // so they keep agreeing if the exercise changes. For 9999 and 9994 the unprocessed amount has
    // to match as well.
    EXPECT_EQ(linha(0).section(u' ', 3, 3), linha(90).section(u' ', 3, 3));
    EXPECT_EQ(linha(9999).section(u' ', 3, 4), linha(124).section(u' ', 3, 4));
    EXPECT_EQ(linha(9994).section(u' ', 3, 4), linha(150).section(u' ', 3, 4));
    EXPECT_EQ(linha(9995).section(u' ', 3, 3), QStringLiteral("37000.00"));
}

namespace {

// The demo municipality as it stands, with the suite's connection and data folder.
class Anexo16Demo : public teste::InstalacaoTeste {};

}  // namespace

// Runs the builder on data made elsewhere, so it checks signs and the presence of rows, not exact
// amounts that would shift with the demo figures.
TEST_F(Anexo16Demo, TheYearEndOfTheDemoMunicipalityHasItsHealthFigures)
{
    // Nothing is shared with the exercise tests: state, connection and parameters are local, and
    // the tables are used as they stand, with no script run first.
    EstadoExecucao estado;
    Tdm dm{estado};
    dm.Conexao.open(parametrosBanco());
    dm.LigaCadeiaClasse(dm.Conexao);
    ParametrosConstrutor p;
    p.DATAI = QDate(Ano, 11, 1);
    p.DATAF = QDate(Ano, 12, 31);
    ClientDataSet cds;
    ProgressoNulo progresso;
    TRREO_ANX16::GeraQuadro(cds, progresso, QStringLiteral("6"), 1, p, dm);
    // EXPECT is used because ASSERT cannot appear in a lambda that returns a value. If the line is
    // missing the read still goes ahead on whatever row is current, so trust the Locate failure,
    // which prints the line number, over the amount.
    const auto acumulada = [&](int ordem) {
        EXPECT_TRUE(cds.Locate(QStringLiteral("ORDEM"), ordem)) << ordem;
        return cds.FieldByName("ACUMULADA").AsCurrency();
    };
    // The tax base, the Union's and the state's SUS transfers, health spending of its
    // own, and a row for each of the health fund's subfunctions (administration 122 first).
    for (const int ordem : {1, 41, 42, 124, 133})
        EXPECT_GT(acumulada(ordem), Currency()) << ordem;
    // Zero is accepted here, unlike for the lines above, so the demo need not have commitments
    // carried from earlier years.
    EXPECT_GE(acumulada(134), Currency());
    // The two checks that follow read the row this call selects, so the test stops if it is not
    // found.
    ASSERT_TRUE(cds.Locate(QStringLiteral("ORDEM"), 137));
    EXPECT_EQ(cds.FieldByName("CODIGO").AsString(), QStringLiteral("122"));
    EXPECT_GT(cds.FieldByName("ACUMULADA").AsCurrency(), Currency());
}
