// Annex XIV on a small hand-made exercise, period 01.03.2026 to 30.04.2026, whose
// figures are worked out by hand below. Revenue counts from the start of the exercise
// to the period end; payments count inside the period, from the accounts typed 'AA'.
//
//   revenue record 1 '2210.01.00' (line 3): forecast 1,234,564.40; change +10,004.40 on
//     05.02 (+99,999.99 on 02.05: after the period); receipts 600,000.50 on 10.01 and
//     34,999.99 on 20.04 (77,777.77 on 03.05: after the period)
//   revenue record 2 '2220.01.00' (line 4): forecast 500,000.00; change -20,000.00 on
//     01.03; receipt 125,004.99 on 15.03
//   revenue record 3 '1112.02.00': current revenue, in no line
//   payments from account 1 ('AA'): commitment 100 (4.4) 45,678.91 on 10.03 and
//     4,321.09 on 15.04; commitment 101 (4.5) 12,345.67 on 01.03 less 345.67 annulled on
//     06.04; commitment 102 (4.6) 7,654.32 on 30.04; commitment 103 (3.3, pension
//     scheme 'PR') 3,004.99 on 05.04; commitment 104 (3.1, not 'PR') 8,888.88 on 05.04
//   left out: 9,999.99 from account 2 (not 'AA'), 1,111.11 on 28.02 and 2,222.22 on
//     01.05 (outside the period)
//   budget funded by the proceeds (resource 001/190 of the 'AA' accounts 1 and 3, counted
//     once): appropriation 10 (4.4) 60,000.00 with +5,000.00 on 10.02 (+1,000.00 on
//     05.05: after the period); 11 (4.5) 15,000.00 with -2,500.50 on 15.04; 12 (4.6)
//     7,654.32; 13 (3.3, 'PR') 4,000.00; 14 (3.1, not 'PR') 9,000.00, in no line
//   left out: appropriation 15 (4.4, ordinary resource 001/100, type 'R', also of the
//     'AA' account 6) 1,000,000.00, 16 (4.4, resource 001/190, extra-budget) 3,333.33 and
//     17 (4.4, resource 001/191 of the 'AA' account 4 and of the ordinary account 5)
//     20,000.00
//
//   line   updated appropriation   paid        to liquidate
//   8      65,000.00               50,000.00   15,000.00
//   9      12,499.50               12,000.00      499.50
//   10      7,654.32                7,654.32        0.00
//   12      4,000.00                3,004.99      995.01
//   6, 13  89,153.82               72,659.31   16,494.51
//   14: the 'AA' accounts' balance on 1 January 1,000.00 + 234.56 = 1,234.56 (account 2's
//     5,000.00 left out); the exercise's, realised revenue 760,005.48 less the application
//     72,659.31 = 687,346.17; together 688,580.73
#include "rreo/anexo14/uRREO_ANX14_REC_DES.h"

// The benchmark's hand-written reference, proved here to give the builder's figures.
#include "../../../bench/ReferenciaAnexo14.h"

#include "fixture/InstalacaoTeste.h"
#include "platform/Progresso.h"
#include "platform/dataset/ClientDataSet.h"
#include "platform/db/Query.h"
#include "platform/db/ScriptRunner.h"
#include "rreo/DumpAnexo.h"
#include "shell/BaseDados.h"
#include "support/Golden.h"
#include "support/QtPrinters.h"

#include <gtest/gtest.h>

using namespace q582;
namespace {

const char *const ExercicioAnexo14 = R"(
INSERT INTO RECDIS (FICHA, CODRE, EXTRA, TOTOR) VALUES (1, '2210.01.00', 'N', 1234564.40);
INSERT INTO RECDIS (FICHA, CODRE, EXTRA, TOTOR) VALUES (2, '2220.01.00', 'N', 500000.00);
INSERT INTO RECDIS (FICHA, CODRE, EXTRA, TOTOR) VALUES (3, '1112.02.00', 'N', 888888.88);
INSERT INTO RECALP (SEQ, FICHA, DTLAN, VALOR) VALUES (1, 1, '05.02.2026', 10004.40);
INSERT INTO RECALP (SEQ, FICHA, DTLAN, VALOR) VALUES (2, 1, '02.05.2026', 99999.99);
INSERT INTO RECALP (SEQ, FICHA, DTLAN, VALOR) VALUES (3, 2, '01.03.2026', -20000.00);
INSERT INTO RECALP (SEQ, FICHA, DTLAN, VALOR) VALUES (4, 3, '01.02.2026', 1000.00);
INSERT INTO RECEIT (SEQ, FICHA, DTLAN, VAREC) VALUES (1, 1, '10.01.2026', 600000.50);
INSERT INTO RECEIT (SEQ, FICHA, DTLAN, VAREC) VALUES (2, 1, '20.04.2026', 34999.99);
INSERT INTO RECEIT (SEQ, FICHA, DTLAN, VAREC) VALUES (3, 1, '03.05.2026', 77777.77);
INSERT INTO RECEIT (SEQ, FICHA, DTLAN, VAREC) VALUES (4, 2, '15.03.2026', 125004.99);
INSERT INTO RECEIT (SEQ, FICHA, DTLAN, VAREC) VALUES (5, 3, '01.02.2026', 11111.11);
INSERT INTO VINGRUPO (VINGRUPO, VINGRUPONOME) VALUES ('001', 'TESOURO');
INSERT INTO VINCODIGO (VINGRUPO, VINCODIGO, VINCODIGONOME, TIPO) VALUES ('001', '100', 'ORDINARIO', 'R');
INSERT INTO VINCODIGO (VINGRUPO, VINCODIGO, VINCODIGONOME) VALUES ('001', '191', 'ALIENACAO E OUTROS');
INSERT INTO VINCODIGO (VINGRUPO, VINCODIGO, VINCODIGONOME) VALUES ('001', '190', 'ALIENACAO DE BENS');
INSERT INTO DESCON (CONTA, NOME, TIPO, VINGRUPO, VINCODIGO, SALDOINICIAL) VALUES (1, 'ALIENACAO DE BENS', 'AA', '001', '190', 1000.00);
INSERT INTO DESCON (CONTA, NOME, TIPO, VINGRUPO, VINCODIGO, SALDOINICIAL) VALUES (2, 'MOVIMENTO', 'MO', '001', '100', 5000.00);
INSERT INTO DESCON (CONTA, NOME, TIPO, VINGRUPO, VINCODIGO, SALDOINICIAL) VALUES (3, 'ALIENACAO DE IMOVEIS', 'AA', '001', '190', 234.56);
INSERT INTO DESCON (CONTA, NOME, TIPO, VINGRUPO, VINCODIGO, SALDOINICIAL) VALUES (4, 'ALIENACAO COMPARTILHADA', 'AA', '001', '191', 0);
INSERT INTO DESCON (CONTA, NOME, TIPO, VINGRUPO, VINCODIGO, SALDOINICIAL) VALUES (5, 'OUTROS RECURSOS', 'MO', '001', '191', 0);
INSERT INTO DESCON (CONTA, NOME, TIPO, VINGRUPO, VINCODIGO, SALDOINICIAL) VALUES (6, 'ALIENACAO NO ORDINARIO', 'AA', '001', '100', 0);
INSERT INTO DESDIS (FICHA, CATEC, TIPO, EXTRA, VINGRUPO, VINCODIGO, DOTAC) VALUES (10, '4.4.90.52.00', 'NV', 'N', '001', '190', 60000.00);
INSERT INTO DESDIS (FICHA, CATEC, TIPO, EXTRA, VINGRUPO, VINCODIGO, DOTAC) VALUES (11, '4.5.90.61.00', 'NV', 'N', '001', '190', 15000.00);
INSERT INTO DESDIS (FICHA, CATEC, TIPO, EXTRA, VINGRUPO, VINCODIGO, DOTAC) VALUES (12, '4.6.90.71.00', 'NV', 'N', '001', '190', 7654.32);
INSERT INTO DESDIS (FICHA, CATEC, TIPO, EXTRA, VINGRUPO, VINCODIGO, DOTAC) VALUES (13, '3.3.90.39.00', 'PR', 'N', '001', '190', 4000.00);
INSERT INTO DESDIS (FICHA, CATEC, TIPO, EXTRA, VINGRUPO, VINCODIGO, DOTAC) VALUES (14, '3.1.90.11.00', 'NV', 'N', '001', '190', 9000.00);
INSERT INTO DESDIS (FICHA, CATEC, TIPO, EXTRA, VINGRUPO, VINCODIGO, DOTAC) VALUES (15, '4.4.90.52.00', 'NV', 'N', '001', '100', 1000000.00);
INSERT INTO DESDIS (FICHA, CATEC, TIPO, EXTRA, VINGRUPO, VINCODIGO, DOTAC) VALUES (16, '4.4.90.52.00', 'NV', 'S', '001', '190', 3333.33);
INSERT INTO DESDIS (FICHA, CATEC, TIPO, EXTRA, VINGRUPO, VINCODIGO, DOTAC) VALUES (17, '4.4.90.52.00', 'NV', 'N', '001', '191', 20000.00);
INSERT INTO DESALD (SEQ, FICHA, DTLAN, VALOR) VALUES (1, 10, '10.02.2026', 5000.00);
INSERT INTO DESALD (SEQ, FICHA, DTLAN, VALOR) VALUES (2, 10, '05.05.2026', 1000.00);
INSERT INTO DESALD (SEQ, FICHA, DTLAN, VALOR) VALUES (3, 11, '15.04.2026', -2500.50);
INSERT INTO DESALD (SEQ, FICHA, DTLAN, VALOR) VALUES (4, 15, '10.02.2026', 7777.77);
INSERT INTO DESPES (PKEMP, FICHA, DATAE, VADEM, TPEM, CATEC) VALUES (100, 10, '02.01.2026', 90000, 'OR', '4.4.90.52.00');
INSERT INTO DESPES (PKEMP, FICHA, DATAE, VADEM, TPEM, CATEC) VALUES (101, 11, '02.01.2026', 90000, 'OR', '4.5.90.61.00');
INSERT INTO DESPES (PKEMP, FICHA, DATAE, VADEM, TPEM, CATEC) VALUES (102, 12, '02.01.2026', 90000, 'OR', '4.6.90.71.00');
INSERT INTO DESPES (PKEMP, FICHA, DATAE, VADEM, TPEM, CATEC) VALUES (103, 13, '02.01.2026', 90000, 'OR', '3.3.90.39.00');
INSERT INTO DESPES (PKEMP, FICHA, DATAE, VADEM, TPEM, CATEC) VALUES (104, 14, '02.01.2026', 90000, 'OR', '3.1.90.11.00');
INSERT INTO DESPAG (ORDPG, PKEMP, DTPAG, VAPAG, CONTA) VALUES (1, 100, '10.03.2026', 45678.91, 1);
INSERT INTO DESPAG (ORDPG, PKEMP, DTPAG, VAPAG, CONTA) VALUES (2, 100, '15.04.2026', 4321.09, 1);
INSERT INTO DESPAG (ORDPG, PKEMP, DTPAG, VAPAG, CONTA) VALUES (3, 100, '20.03.2026', 9999.99, 2);
INSERT INTO DESPAG (ORDPG, PKEMP, DTPAG, VAPAG, CONTA) VALUES (4, 100, '28.02.2026', 1111.11, 1);
INSERT INTO DESPAG (ORDPG, PKEMP, DTPAG, VAPAG, CONTA) VALUES (5, 100, '01.05.2026', 2222.22, 1);
INSERT INTO DESPAG (ORDPG, PKEMP, DTPAG, VAPAG, CONTA) VALUES (6, 101, '01.03.2026', 12345.67, 1);
INSERT INTO DESPAG (ORDPG, PKEMP, DTPAG, VAPAG, CONTA) VALUES (7, 101, '06.04.2026', -345.67, 1);
INSERT INTO DESPAG (ORDPG, PKEMP, DTPAG, VAPAG, CONTA) VALUES (8, 102, '30.04.2026', 7654.32, 1);
INSERT INTO DESPAG (ORDPG, PKEMP, DTPAG, VAPAG, CONTA) VALUES (9, 103, '05.04.2026', 3004.99, 1);
INSERT INTO DESPAG (ORDPG, PKEMP, DTPAG, VAPAG, CONTA) VALUES (10, 104, '05.04.2026', 8888.88, 1);
)";

const char *const ColunasAnexo14[] = {"PREV_INICIAL", "ALTERACAO", "PREV_ATUAL", "ACUMULADA", "SALDO"};

// One period's raw figures of the annex by two roads: the builder's statements and the
// benchmark's grouped reference, written apart.
struct DoisCaminhos {
    TRREO_ANX14_REC_DES::SomasLinhas construtor, referencia;
};

DoisCaminhos somasPorDoisCaminhos(Tdm &dm, const ParametrosConstrutor &p)
{
    ClientDataSet cds;
    ProgressoNulo progresso;
    ConstrutorAnexo c(dm, p, cds, progresso, {});
    return {TRREO_ANX14_REC_DES::Somas(c), bench::ReferenciaAnexo14(dm.Conexao, p)};
}

// The payments of a period on the four payment lines, whichever road gave them.
Currency pagamentos(const TRREO_ANX14_REC_DES::SomasLinhas &somas)
{
    Currency total;
    for (const int ordem : {8, 9, 10, 12}) total += somas.at(ordem).at(2);
    return total;
}

class Anexo14 : public ::testing::Test {
protected:
    void SetUp() override
    {
        dm.Conexao.open(banco.parametros());
        db::ScriptRunner(dm.Conexao).run(QString::fromLatin1(ExercicioAnexo14), QStringLiteral("anexo XIV"));
        dm.LigaCadeiaClasse(dm.Conexao);
        parametros.DATAI = QDate(2026, 3, 1);
        parametros.DATAF = QDate(2026, 4, 30);
    }
    teste::BancoVazio banco;
    EstadoExecucao estado;
    Tdm dm{estado};
    ParametrosConstrutor parametros;
    ClientDataSet cds{QStringLiteral("cdsAnexo14")};
    ProgressoNulo progresso{0};
};

TEST_F(Anexo14, ComputesEveryLineInReaisAndInThousandsWithoutDuplicatingOnASecondRun)
{
    parametros.DIVISOR = 1;
    TRREO_ANX14_REC_DES::GeraQuadro(cds, progresso, parametros, dm);
    EXPECT_GOLDEN(teste::ArquivoGolden(QStringLiteral("anexo14"), 2, 1), teste::DumpAnexo(cds, ColunasAnexo14));
    EXPECT_EQ(progresso.posicao(), 20);

    // The same dataset, not emptied by the caller, in thousands: each column of a
    // revenue line is its raw figure divided once (line 3's updated forecast is
    // 1,244,568.80 / 1000, not 1234.56 + 10.00), and a total is the sum of the stored
    // figures (line 1's realised revenue is 635.00 + 125.00, not 760.00548 rounded).
    parametros.DIVISOR = 1000;
    TRREO_ANX14_REC_DES::GeraQuadro(cds, progresso, parametros, dm);
    EXPECT_GOLDEN(teste::ArquivoGolden(QStringLiteral("anexo14"), 2, 1000), teste::DumpAnexo(cds, ColunasAnexo14));
}

TEST_F(Anexo14, OneStatementPerKindGivesTheReferencesFiguresAndThePaymentsComeFromTheSuitesProcedure)
{
    // Periods that take in or leave out the payments at the edges of the exercise's
    // (28.02, 01.03, 30.04, 01.05) and a revenue change after the period.
    const struct { QDate inicio, fim; } periodos[] = {
        {QDate(2026, 3, 1), QDate(2026, 4, 30)}, {QDate(2026, 1, 1), QDate(2026, 12, 31)},
        {QDate(2026, 3, 2), QDate(2026, 4, 29)}, {QDate(2026, 5, 1), QDate(2026, 5, 31)},
        {QDate(2026, 1, 1), QDate(2026, 2, 28)},
    };
    for (const auto &periodo : periodos) {
        SCOPED_TRACE(periodo.inicio.toString(Qt::ISODate).toStdString() + " a " +
                     periodo.fim.toString(Qt::ISODate).toStdString());
        parametros.DATAI = periodo.inicio;
        parametros.DATAF = periodo.fim;
        const DoisCaminhos somas = somasPorDoisCaminhos(dm, parametros);
        EXPECT_EQ(somas.construtor, somas.referencia);
    }
    parametros.DATAI = QDate(2026, 3, 1);
    parametros.DATAF = QDate(2026, 4, 30);
    EXPECT_EQ(pagamentos(somasPorDoisCaminhos(dm, parametros).construtor), *Currency::parse(QStringLiteral("72659.31")));

    // A run sends one statement per kind of aggregate (forecast, changes, realised
    // revenue; appropriation, changes, payments; the opening balance); the payments come
    // from one call of the suite's payment procedure, its dates bound as parameters.
    GravadorConsultas gravador;
    TRREO_ANX14_REC_DES::GeraQuadro(cds, progresso, parametros, dm);
    EXPECT_EQ(gravador.consultas().size(), 7) << gravador.consultas().join(u'\n').toStdString();
    EXPECT_EQ(gravador.consultas().filter(QStringLiteral("VIEWVAPAG_ORDPG(:DATAI_TXT, :DATAF_TXT)")).size(), 1);
    for (const QString &sql : gravador.consultas())
        EXPECT_FALSE(sql.contains(QStringLiteral("2026")) || sql.contains(QStringLiteral("30.04"))) << sql.toStdString();
}

// A resource counts in the application only when the asset-sale accounts alone hold it,
// in the budget and in the payments alike; the others are named once, with the reason.
// Payments from 'AA' accounts on appropriations the budget leaves out: 10,000.00 from
// account 6 on appropriation 15 (ordinary resource), 2,000.00 from account 4 on 17
// (resource 001/191, shared with account 5), 333.33 from account 1 on 16 (extra-budget).
TEST_F(Anexo14, TheBudgetAndThePaymentsCountOnlyAResourceOfTheAssetSaleAccountsAlone)
{
    db::ScriptRunner(dm.Conexao).run(QStringLiteral(R"(
INSERT INTO DESPES (PKEMP, FICHA, DATAE, VADEM, TPEM, CATEC) VALUES (105, 15, '02.01.2026', 90000, 'OR', '4.4.90.52.00');
INSERT INTO DESPES (PKEMP, FICHA, DATAE, VADEM, TPEM, CATEC) VALUES (106, 17, '02.01.2026', 90000, 'OR', '4.4.90.52.00');
INSERT INTO DESPES (PKEMP, FICHA, DATAE, VADEM, TPEM, CATEC) VALUES (107, 16, '02.01.2026', 90000, 'OR', '4.4.90.52.00');
INSERT INTO DESPAG (ORDPG, PKEMP, DTPAG, VAPAG, CONTA) VALUES (11, 105, '10.04.2026', 10000.00, 6);
INSERT INTO DESPAG (ORDPG, PKEMP, DTPAG, VAPAG, CONTA) VALUES (12, 106, '11.04.2026', 2000.00, 4);
INSERT INTO DESPAG (ORDPG, PKEMP, DTPAG, VAPAG, CONTA) VALUES (13, 107, '12.04.2026', 333.33, 1);
)"),
                                     QStringLiteral("pagamentos fora da aplicação"));
    // Line 8: updated appropriation, paid, and what is left.
    const auto linha8 = [&] {
        TRREO_ANX14_REC_DES::GeraQuadro(cds, progresso, parametros, dm);
        EXPECT_TRUE(cds.Locate("ORDEM", 8));
        QStringList r;
        for (const char *c : {"PREV_ATUAL", "ACUMULADA", "SALDO"}) r << cds.FieldByName(c).AsCurrency().toString(2);
        return r.join(u' ');
    };
    // Appropriation 10 alone, its budget and its payments from account 1.
    EXPECT_EQ(linha8(), QStringLiteral("65000.00 50000.00 15000.00"));
    {
        const DoisCaminhos somas = somasPorDoisCaminhos(dm, parametros);
        EXPECT_EQ(somas.construtor, somas.referencia);
    }

    const auto fora = TRREO_ANX14_REC_DES::RecursosForaDaAplicacao(dm.Conexao);
    ASSERT_EQ(fora.size(), 2u);
    EXPECT_EQ(QStringLiteral("%1 %2/%3 %4 %5").arg(fora[0].conta).arg(fora[0].vingrupo, fora[0].vincodigo)
                  .arg(fora[0].ordinario).arg(fora[0].compartilhado),
              QStringLiteral("4 001/191 0 1"));
    EXPECT_EQ(QStringLiteral("%1 %2/%3 %4 %5").arg(fora[1].conta).arg(fora[1].vingrupo, fora[1].vincodigo)
                  .arg(fora[1].ordinario).arg(fora[1].compartilhado),
              QStringLiteral("6 001/100 1 1"));
    const QString aviso = TRREO_ANX14_REC_DES::AvisoRecursosFora(fora);
    EXPECT_TRUE(aviso.contains(QStringLiteral(u"e os pagamentos delas, ficam fora da aplicação"))) << aviso.toStdString();
    EXPECT_TRUE(aviso.contains(QStringLiteral(
        u"- conta 4 - ALIENACAO COMPARTILHADA, recurso 001/191: também é de contas bancárias não tipo 'AA'")))
        << aviso.toStdString();
    EXPECT_TRUE(aviso.contains(QStringLiteral(u"- conta 6 - ALIENACAO NO ORDINARIO, recurso 001/100: é o recurso "
                                              u"ordinário (tipo 'R') e também é de contas bancárias não tipo 'AA'")))
        << aviso.toStdString();

    // Account 5 retyped 'AA': resource 001/191 is then the asset sales' alone, and both
    // appropriation 17 and its payment count.
    db::Query(dm.Conexao, QStringLiteral("UPDATE DESCON SET TIPO = 'AA' WHERE CONTA = 5")).execute();
    EXPECT_EQ(linha8(), QStringLiteral("85000.00 52000.00 33000.00"));
    {
        const DoisCaminhos somas = somasPorDoisCaminhos(dm, parametros);
        EXPECT_EQ(somas.construtor, somas.referencia);
    }
    EXPECT_EQ(TRREO_ANX14_REC_DES::RecursosForaDaAplicacao(dm.Conexao).size(), 1u);
    EXPECT_TRUE(TRREO_ANX14_REC_DES::AvisoRecursosFora({}).isEmpty());
}

// The payments are what the suite's VIEWVAPAG_ORDPG gives for the period, met with the
// accounts of CHEQORD, whatever its own rule: a procedure that knows one payment order of
// 01.03.2026 to 30.04.2026 (order 8, account 1, commitment 102 of line 10) gives the annex
// that one, at its amount.
TEST_F(Anexo14, ThePaymentsAreTheSuitesProcedureForThePeriod)
{
    db::ScriptRunner(dm.Conexao).run(QStringLiteral(R"(
SET TERM ^ ;
CREATE OR ALTER PROCEDURE VIEWVAPAG_ORDPG (DATAI VARCHAR(24), DATAF VARCHAR(24))
RETURNS (ORDPG INTEGER, PKEMP INTEGER, VAPAG NUMERIC(15,2))
AS
BEGIN
  IF (DATAI = '01.03.2026' AND DATAF = '30.04.2026') THEN
  BEGIN
    ORDPG = 8; PKEMP = 102; VAPAG = 1.23; SUSPEND;
  END
END^
SET TERM ; ^
)"),
                                     QStringLiteral("procedimento"));
    const TRREO_ANX14_REC_DES::SomasLinhas somas = somasPorDoisCaminhos(dm, parametros).construtor;
    QStringList pagos;
    for (const int ordem : {8, 9, 10, 12}) pagos << somas.at(ordem).at(2).toString(2);
    EXPECT_EQ(pagos.join(u' '), QStringLiteral("0.00 0.00 1.23 0.00"));
}

TEST_F(Anexo14, KeepsTheAnnexTextsAndSectionsInIndexOrder)
{
    TRREO_ANX14_REC_DES::GeraQuadro(cds, progresso, parametros, dm);
    EXPECT_EQ(cds.IndexFieldNames(), QStringLiteral("NATU;GRUPO;ORDEM"));
    ASSERT_TRUE(cds.Locate("ORDEM", 3));
    EXPECT_EQ(cds.FieldByName("NOME").AsString(), QStringLiteral(u"     Alienação de Bens Móveis"));
    EXPECT_EQ(cds.FieldByName("EXPORTAR").AsString(), QStringLiteral("Al-Moveis"));
    EXPECT_EQ(cds.FieldByName("LINHAMA").AsInteger(), 12);
    ASSERT_TRUE(cds.Locate("ORDEM", 12));
    EXPECT_EQ(cds.FieldByName("NOME").AsString(), QStringLiteral(u"     Regime Próprio dos Servidores Públicos"));
    EXPECT_EQ(cds.FieldByName("CODIGO").AsString(), QStringLiteral("3.0.00.PR"));
    ASSERT_TRUE(cds.Locate("ORDEM", 14));
    EXPECT_EQ(cds.FieldByName("NATU").AsString(), QStringLiteral("S"));
    EXPECT_EQ(cds.FieldByName("GRUPO").AsInteger(), 5);
}

TEST_F(Anexo14, BindsThePeriodSoThatItsBoundsAreIncluded)
{
    // The first and last day of the period each hold a payment (lines 9 and 10); moving
    // the period one day in from either side drops exactly that payment.
    const auto pagamento = [&](int ordem) {
        TRREO_ANX14_REC_DES::GeraQuadro(cds, progresso, parametros, dm);
        EXPECT_TRUE(cds.Locate("ORDEM", ordem));
        return cds.FieldByName("ACUMULADA").AsCurrency().toString(2);
    };
    parametros.DATAI = QDate(2026, 3, 2);
    EXPECT_EQ(pagamento(9), QStringLiteral("-345.67"));
    parametros.DATAI = QDate(2026, 3, 1);
    parametros.DATAF = QDate(2026, 4, 29);
    EXPECT_EQ(pagamento(10), QStringLiteral("0.00"));
    // Revenue has no lower bound: the receipt of January still counts.
    EXPECT_TRUE(cds.Locate("ORDEM", 3));
    EXPECT_EQ(cds.FieldByName("ACUMULADA").AsCurrency().toString(2), QStringLiteral("635000.49"));
}

TEST_F(Anexo14, BothQueryPathsBindTheOptionsAsParameters)
{
    ConstrutorAnexo c(dm, parametros, cds, progresso, {});
    const QString periodo = QStringLiteral("SELECT SUM(VAREC) FROM RECEIT WHERE DTLAN BETWEEN :DATAI AND :DATAF");
    EXPECT_EQ(c.Soma(periodo), *Currency::parse(QStringLiteral("160004.98")));
    EXPECT_EQ(c.SomaDireta(periodo), *Currency::parse(QStringLiteral("160004.98")));
    // A sum over no rows is NULL and reads 0; a quote in an option stays inside its value.
    parametros.UF_ENTE = QStringLiteral("x' OR '1'='1");
    const QString nenhum = QStringLiteral("SELECT SUM(TOTOR) FROM RECDIS WHERE CODRE = :UF_ENTE");
    EXPECT_EQ(c.Soma(nenhum), Currency());
    EXPECT_EQ(c.SomaDireta(nenhum), Currency());
}

TEST_F(Anexo14, TheYearEndRuleNeedsDecemberAndTheParameter)
{
    const struct { const char *parametro; int mesFinal; bool esperado; } casos[] = {
        {nullptr, 12, false}, {"S", 12, true}, {"S", 10, false}, {"N", 12, false},
    };
    for (const auto &caso : casos) {
        db::Query(dm.Conexao, QStringLiteral("DELETE FROM PARAMORC")).execute();
        if (caso.parametro) {
            db::Query q(dm.Conexao, QStringLiteral("INSERT INTO PARAMORC (ID, EMPENHADOSTN) VALUES (1, :P)"));
            q.setParam(QStringLiteral("P"), QString::fromLatin1(caso.parametro));
            q.execute();
        }
        parametros.DATAF = QDate(2026, caso.mesFinal, 1).addMonths(1).addDays(-1);
        ConstrutorAnexo c(dm, parametros, cds, progresso, {});
        EXPECT_EQ(c.DespesaPeloEmpenho(), caso.esperado)
            << (caso.parametro ? caso.parametro : "sem linha") << " / mês " << caso.mesFinal;
    }
}

}  // namespace

namespace {

class Anexo14Demo : public teste::InstalacaoTeste {};

// The demo installation pays equipment from its asset-sale account: on its exercise and
// the year before, bimester by bimester and for the whole year, the builder's figures are
// the benchmark's reference's.
TEST_F(Anexo14Demo, TheBuilderGivesTheReferencesFiguresOnTheDemoExercises)
{
    for (const int ano : {Ano - 1, Ano}) {
        EstadoExecucao estado;
        Tdm dm{estado};
        dm.Conexao.open(parametrosBanco(ano));
        dm.LigaCadeiaClasse(dm.Conexao);
        Currency noAno;
        for (int bimestre = 0; bimestre <= 6; ++bimestre) {
            SCOPED_TRACE(QStringLiteral("%1, bimestre %2 (0: o ano)").arg(ano).arg(bimestre).toStdString());
            ParametrosConstrutor p;
            p.DATAI = bimestre == 0 ? QDate(ano, 1, 1) : QDate(ano, 2 * bimestre - 1, 1);
            p.DATAF = bimestre == 0 ? QDate(ano, 12, 31) : QDate(ano, 2 * bimestre, 1).addMonths(1).addDays(-1);
            const DoisCaminhos somas = somasPorDoisCaminhos(dm, p);
            EXPECT_EQ(somas.construtor, somas.referencia);
            if (bimestre == 0) noAno = pagamentos(somas.construtor);
        }
        // Without such payments the comparison would prove nothing.
        EXPECT_GT(noAno, Currency(1000)) << ano;
    }
}

}  // namespace
