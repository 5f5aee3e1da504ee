// The suite database's programmed objects (CALCULA_APAGAR, VIEWLIQ, VIEWVAPAG_ORDPG,
// DESPESA_NIVEL) and the cash lines the demo posts to ORDCAI, on a small hand-made
// exercise whose figures are worked out by hand:
//
//   ficha 1 (appropriation 2000, +250 on 01.03, -50 on 10.05)
//     commitment 10: 1000 on 10.01; liquidated 600 on 20.01; paid 50 on 31.01,
//                    350 on 01.02 and 100 on 10.05
//     commitment 20:  500 on 15.03; annulled 100 on 20.03; liquidated 400 on 01.04;
//                    paid 400 on 30.04
//   ficha 2 (appropriation 1000)
//     commitment 30:  300 on 01.02, a reservation ('RD'); annulled 50 on 01.03
//     commitment 40:  200 on 10.05
//   ficha 3 (appropriation 700), no movement
#include "fixture/InstalacaoTeste.h"
#include "support/QtPrinters.h"

#include "platform/db/Query.h"
#include "platform/db/ScriptRunner.h"

#include <QMap>

#include <gtest/gtest.h>

using q582::Currency;
using q582::db::Connection;
using q582::db::Query;

namespace {

// An annulment is a row of its own in DESPES, with a negative VADEM and PKEMPA naming the
// commitment it reduces: row 21 takes 100 off row 20 and leaves 400, row 31 takes 50 off row 30
// and leaves 250. Only commitment 10 carries the creditor and classification columns, and no
// payment has a CONTA. The tests share these rows, so a changed figure moves the expected values
// of several of them.
const char *const Exercicio = R"(
INSERT INTO TABEMPRESA (EMPRESA, NOME, TIPO) VALUES (1, 'ENTIDADE DE TESTE', 1);
INSERT INTO CADCLI (EMPRESA, CLNT1, EST, MEXER) VALUES (1, 'ENTIDADE DE TESTE', 'GO', '2026');
INSERT INTO DESFOR (CODIF, NOME) VALUES (7, 'CREDOR DE TESTE');
INSERT INTO VINGRUPO (VINGRUPO) VALUES ('001');
INSERT INTO VINCODIGO (VINGRUPO, VINCODIGO) VALUES ('001', '100');
INSERT INTO DESDIS (FICHA, EMPRESA, CATEC, TIPO, EXTRA, DOTAC) VALUES (1, 1, '3.3.90.39.00', 'NV', 'N', 2000);
INSERT INTO DESDIS (FICHA, EMPRESA, CATEC, TIPO, EXTRA, DOTAC) VALUES (2, 1, '3.3.90.30.00', 'NV', 'N', 1000);
INSERT INTO DESDIS (FICHA, EMPRESA, CATEC, TIPO, EXTRA, DOTAC) VALUES (3, 1, '4.4.90.52.00', 'NV', 'N', 700);
INSERT INTO DESALD (SEQ, FICHA, DTLAN, VALOR, IE) VALUES (1, 1, '01.03.2026', 250, 2);
INSERT INTO DESALD (SEQ, FICHA, DTLAN, VALOR, IE) VALUES (2, 1, '10.05.2026', -50, 1);
INSERT INTO DESPES (PKEMP, NEMPG, FICHA, DATAE, VADEM, TPEM, PKEMPA, CODIF, VINGRUPO, VINCODIGO, CATEC,
                    CATEGORIA, GRUPO, MODALIDADE, ELEMENTO, DESDOBRO)
  VALUES (10, 1, 1, '10.01.2026', 1000, 'OR', NULL, 7, '001', '100', '3.3.90.39.00', '3', '3', '90', '39', '00');
INSERT INTO DESPES (PKEMP, NEMPG, FICHA, DATAE, VADEM, TPEM, PKEMPA) VALUES (20, 2, 1, '15.03.2026', 500, 'OR', NULL);
INSERT INTO DESPES (PKEMP, NEMPG, FICHA, DATAE, VADEM, TPEM, PKEMPA) VALUES (21, 2, 1, '20.03.2026', -100, 'OR', 20);
INSERT INTO DESPES (PKEMP, NEMPG, FICHA, DATAE, VADEM, TPEM, PKEMPA) VALUES (30, 3, 2, '01.02.2026', 300, 'RD', NULL);
INSERT INTO DESPES (PKEMP, NEMPG, FICHA, DATAE, VADEM, TPEM, PKEMPA) VALUES (31, 3, 2, '01.03.2026', -50, 'RD', 30);
INSERT INTO DESPES (PKEMP, NEMPG, FICHA, DATAE, VADEM, TPEM, PKEMPA) VALUES (40, 4, 2, '10.05.2026', 200, 'OR', NULL);
INSERT INTO DESLIQ (PKLIQ, PKEMP, DATAE, VALIQ) VALUES (1, 10, '20.01.2026', 600);
INSERT INTO DESLIQ (PKLIQ, PKEMP, DATAE, VALIQ) VALUES (2, 20, '01.04.2026', 400);
INSERT INTO DESPAG (ORDPG, PKEMP, PKLIQ, DTPAG, VAPAG) VALUES (1, 10, 1, '31.01.2026', 50);
INSERT INTO DESPAG (ORDPG, PKEMP, PKLIQ, DTPAG, VAPAG) VALUES (2, 10, 1, '01.02.2026', 350);
INSERT INTO DESPAG (ORDPG, PKEMP, PKLIQ, DTPAG, VAPAG) VALUES (3, 20, 2, '30.04.2026', 400);
INSERT INTO DESPAG (ORDPG, PKEMP, PKLIQ, DTPAG, VAPAG) VALUES (4, 10, 1, '10.05.2026', 100);
)";

// Google Test builds a new fixture object for each test, so the exercise is loaded again every
// time and what one test writes through its connection is not the starting point of the next.
class Procedimentos : public ::testing::Test {
protected:
    // The connection has to be open before the runner uses it. The script is plain ASCII, which
    // fromLatin1 decodes exactly; an accented letter saved as UTF-8 would arrive as two wrong
    // characters.
    void SetUp() override
    {
        conexao.open(banco.parametros());
        q582::db::ScriptRunner(conexao).run(QString::fromLatin1(Exercicio), QStringLiteral("exercicio de teste"));
    }

    // Reads only the first column of the first row, so `sql` must yield one; a SUM without GROUP
    // BY does so even when nothing matches. That row then holds NULL, which is returned as a zero
    // Currency.
    Currency soma(const QString &sql)
    {
        Query q(conexao, sql);
        q.open();
        return q.isNull(0) ? Currency() : q.value(0).value<Currency>();
    }

    // Members are destroyed in reverse order, so `conexao` goes before the database it is
    // connected to. Keep `banco` declared first.
    q582::teste::BancoVazio banco;
    Connection conexao;
};

// One row of CALCULA_APAGAR in whole currency units. The expected rows satisfy apagar = vadem -
// vapag, processado = valiq - vapag and naoProcessado = vadem - valiq: 1000, 600 and 400 give 600,
// 200 and 400. Both the expected table and the rows read back fill the fields by position, so a
// new order here must be followed in both places.
struct Apagar {
    int vadem, valiq, vapag, apagar, processado, naoProcessado;
    bool operator==(const Apagar &) const = default;
};

// Google Test finds this by argument-dependent lookup, so it must stay in the namespace of Apagar;
// without it a failed comparison would not show the fields by name.
void PrintTo(const Apagar &a, std::ostream *os)
{
    *os << "{VADEM " << a.vadem << ", VALIQ " << a.valiq << ", VAPAG " << a.vapag << ", APAGAR " << a.apagar
        << ", PROCESSADO " << a.processado << ", NPROCESSADO " << a.naoProcessado << "}";
}

// Integer division drops the cents towards zero, 50.99 becoming 50, so this suits only figures
// that are whole, as those of the exercise are.
int reais(const QVariant &v) { return int(v.value<Currency>().raw() / Currency::Scale); }

}  // namespace

TEST_F(Procedimentos, CalculaApagarGivesWhatIsLeftToPayOnEachDate)
{
    // Each date counts only the movements up to it: the annulment of 20.03 is not yet in
    // on 15.03, a commitment paid in full disappears, one made later is absent.
    const QMap<QString, QMap<int, Apagar>> esperado = {
        {"15.03.2026", {{10, {1000, 600, 400, 600, 200, 400}},
                        {20, {500, 0, 0, 500, 0, 500}},
                        {30, {250, 0, 0, 250, 0, 250}}}},
        {"30.04.2026", {{10, {1000, 600, 400, 600, 200, 400}},
                        {30, {250, 0, 0, 250, 0, 250}}}},
        {"31.12.2026", {{10, {1000, 600, 500, 500, 100, 400}},
                        {30, {250, 0, 0, 250, 0, 250}},
                        {40, {200, 0, 0, 200, 0, 200}}}},
    };
    // Commitment 20 shows the three stages: 500 on 15.03, before its annulment; gone on 30.04,
    // when 500 - 100 is matched by the 400 paid that day; still gone at the year's end. Commitment
    // 10 goes from 50 + 350 = 400 paid to 500 with the payment of 10.05. Annulments 21 and 31 get
    // no row of their own: 30 appears as 300 - 50 = 250.
    for (auto data = esperado.begin(); data != esperado.end(); ++data) {
        SCOPED_TRACE(data.key().toStdString());
        Query q(conexao, "SELECT * FROM CALCULA_APAGAR(:DATA) ORDER BY PKEMP");
        q.setParam("DATA", data.key());
        QMap<int, Apagar> obtido;
        for (q.open(); !q.eof(); q.next())
            obtido.insert(q.value("PKEMP").toInt(),
                          {reais(q.value("VADEM")), reais(q.value("VALIQ")), reais(q.value("VAPAG")),
                           reais(q.value("APAGAR")), reais(q.value("PROCESSADO")), reais(q.value("NPROCESSADO"))});
        // Comparing whole maps checks the keys too, so a commitment missing from the result or one
        // too many fails just as a wrong figure does.
        EXPECT_EQ(obtido, data.value());
    }
}

TEST_F(Procedimentos, CalculaApagarCarriesTheCommitmentsClassificationAndTakesABuiltDate)
{
    // The way the builders call it: the date built from the client record.
    Query q(conexao, "SELECT A.* FROM CALCULA_APAGAR('31.12.' || (SELECT MEXER FROM CADCLI)) A "
                     "INNER JOIN DESPES D ON D.PKEMP = A.PKEMP WHERE A.PKEMP = 10");
    q.open();
    // An ASSERT, because the column reads that follow need a current row.
    ASSERT_FALSE(q.eof());
    EXPECT_EQ(q.value("NEMPG").toInt(), 1);
    EXPECT_EQ(q.value("FICHA").toInt(), 1);
    EXPECT_EQ(q.value("CODIF").toInt(), 7);
    EXPECT_EQ(q.value("VINGRUPO").toString() + q.value("VINCODIGO").toString(), "001100");
    EXPECT_EQ(q.value("CATEC").toString(), "3.3.90.39.00");
    // The five parts are joined to be checked in one go: 3, 3, 90, 39 and 00 give 33903900.
    EXPECT_EQ(q.value("CATEGORIA").toString() + q.value("GRUPO").toString() + q.value("MODALIDADE").toString()
                  + q.value("ELEMENTO").toString() + q.value("DESDOBRO").toString(),
              "33903900");
    q.close();
    // The year-end unprocessed amounts of commitments 10, 30 and 40: 400 + 250 + 200 = 850. All
    // three fichas have EXTRA 'N', so the filter drops none.
    EXPECT_EQ(soma("SELECT SUM(A.NPROCESSADO) FROM CALCULA_APAGAR('31.12.' || (SELECT MEXER FROM CADCLI)) A "
                   "INNER JOIN DESPES D ON D.PKEMP = A.PKEMP INNER JOIN DESDIS F ON F.FICHA = D.FICHA "
                   "WHERE F.EXTRA = 'N'"),
              Currency(850));
}

TEST_F(Procedimentos, ViewliqListsEachLiquidationWithItsCommitment)
{
    Query q(conexao, "SELECT PKEMP, DATAE, VADEM FROM VIEWLIQ ORDER BY DATAE");
    QStringList linhas;
    for (q.open(); !q.eof(); q.next())
        linhas << QStringLiteral("%1 %2 %3").arg(q.value(0).toInt()).arg(q.value(1).toDate().toString("dd.MM.yyyy"))
                      .arg(q.value(2).value<Currency>().toString());
    // The view's VADEM is the amount liquidated and its DATAE the liquidation date: commitment 10
    // shows 600 on 20.01, not its own 1000 of 10.01.
    EXPECT_EQ(linhas, QStringList({"10 20.01.2026 600.00", "20 01.04.2026 400.00"}));
    q.close();
    // The builders' period sum: joined to the commitment and its appropriation.
    EXPECT_EQ(soma("SELECT SUM(VIEWLIQ.VADEM) FROM VIEWLIQ INNER JOIN DESPES ON DESPES.PKEMP = VIEWLIQ.PKEMP "
                   "INNER JOIN DESDIS ON DESDIS.FICHA = DESPES.FICHA "
                   "WHERE VIEWLIQ.DATAE BETWEEN '01.03.2026' AND '30.04.2026'"),
              Currency(400));
}

TEST_F(Procedimentos, ViewvapagOrdpgListsThePeriodsPaymentsWithBothBoundsIncluded)
{
    Query q(conexao, "SELECT ORDPG, PKEMP, VAPAG FROM VIEWVAPAG_ORDPG('01.02.2026', '30.04.2026') ORDER BY ORDPG");
    QStringList linhas;
    for (q.open(); !q.eof(); q.next())
        linhas << QStringLiteral("%1 %2 %3").arg(q.value(0).toInt()).arg(q.value(1).toInt())
                      .arg(q.value(2).value<Currency>().toString());
    // Payments 2 and 3 fall exactly on the two bounds, so an exclusive comparison at either end
    // would lose a line. Payment 1, one day before the start, and payment 4, of 10.05, must stay
    // out.
    EXPECT_EQ(linhas, QStringList({"2 10 350.00", "3 20 400.00"}));
}

TEST_F(Procedimentos, DespesaNivelSumsEachBudgetLineAndHonoursTheReservationSwitch)
{
    // Period March-April. Ficha 1: committed 500 - 100 in the period, 1400 to date;
    // liquidated 400 in the period, 1000 to date; paid 800 by 30.04; the change of
    // 10.05 comes after the period. Ficha 2 only holds the reservation (300 - 50, the
    // annulment in the period), counted only when the switch says 'T'.
    struct Caso { QVariant chave; bool contaReserva; };
    // A NULL switch counts as off, like 'F', and the letter is accepted in either case.
    const Caso casos[] = {{QVariant(), false}, {"F", false}, {"T", true}, {"t", true}};
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.chave.toString().toStdString());
        // There is no WHERE because the exercise has a single CADCLI row. Each pass overwrites the
        // switch of the one before, so nothing has to be reset.
        Query atualiza(conexao, "UPDATE CADCLI SET RD_DESPESANIVEL = :RD");
        atualiza.setParam("RD", caso.chave);
        atualiza.execute();

        Query q(conexao, "SELECT * FROM DESPESA_NIVEL('01.03.2026', '30.04.2026') ORDER BY FICHA");
        QStringList linhas;
        for (q.open(); !q.eof(); q.next()) {
            QStringList valores{q.value("FICHA").toString()};
            for (const char *coluna : {"DOTAC", "ALTDO", "EMPMES", "LIQMES", "EMPATUAL", "LIQATUAL", "PAGOATUAL"})
                valores << QString::number(reais(q.value(coluna)));
            linhas << valores.join(u' ');
        }
        // The switch moves only the committed columns: EMPMES gets the annulment of 01.03, -50,
        // and EMPATUAL 300 - 50 = 250. Commitment 40, of 10.05, is after the period and counts in
        // neither case.
        const QString ficha2 = caso.contaReserva ? "2 1000 0 -50 0 250 0 0" : "2 1000 0 0 0 0 0 0";
        // Values follow the column list above, after FICHA. Ficha 3 has no movement and is still
        // listed, with its appropriation and zeros.
        EXPECT_EQ(linhas, QStringList({"1 2000 250 400 400 1400 1000 800", ficha2, "3 700 0 0 0 0 0 0"}));
    }
}

// The cash book ORDCAI is a table: the demo posts the line of each receipt and payment
// with an account, and keeps it right whatever a test or the generator writes to RECEIT
// and DESPAG afterwards; the cash book's own movements stay as they were written.
TEST_F(Procedimentos, TheCashBookFollowsEveryReceiptAndPaymentWithAnAccount)
{
    q582::db::ScriptRunner(conexao).run(QStringLiteral(
        "INSERT INTO DESCON (CONTA, EMPRESA, NOME) VALUES (1, 1, 'BANCO 1');\n"
        "INSERT INTO DESCON (CONTA, EMPRESA, NOME) VALUES (2, 1, 'BANCO 2');\n"
        "INSERT INTO RECDIS (FICHA, EMPRESA, CODRE, EXTRA, TOTOR) VALUES (1, 1, '1112.02.00', 'N', 5000);\n"
        "INSERT INTO ORDCAI (SEQ, CONTA, DTLAN, CREDI, DEBIT) VALUES (1, 1, '01.01.2026', 1000, 0);\n"),
        QStringLiteral("contas"));
    // The opening line is written straight into ORDCAI without an ORIGEM and reads back as 'M'. It
    // is expected after every step, which shows that the postings leave it alone.
    const QString abertura = QStringLiteral("M 1 1 01.01 1000 0");
    // The steps build on each other, so their order matters. Receipt 6 has no account and posts
    // nothing until it is given one; receipt 5 loses its line when its account becomes NULL.
    // Receipts go to CREDI and payments to DEBIT, where a negative payment stays as -30 instead of
    // turning into a credit.
    const struct {
        const char *comando;
        QStringList linhas;  // ORIGEM SEQ CONTA DTLAN CREDI DEBIT, after the command
    } passos[] = {
        {"INSERT INTO RECEIT (SEQ, FICHA, DTLAN, VAREC, CONTA) VALUES (5, 1, '10.01.2026', 200, 1)",
         {abertura, "R 5 1 10.01 200 0"}},
        {"INSERT INTO RECEIT (SEQ, FICHA, DTLAN, VAREC) VALUES (6, 1, '12.01.2026', 70)",
         {abertura, "R 5 1 10.01 200 0"}},
        {"UPDATE RECEIT SET VAREC = 250, DTLAN = '11.01.2026', CONTA = 2 WHERE SEQ = 5",
         {abertura, "R 5 2 11.01 250 0"}},
        {"UPDATE RECEIT SET CONTA = 1 WHERE SEQ = 6", {abertura, "R 5 2 11.01 250 0", "R 6 1 12.01 70 0"}},
        {"UPDATE RECEIT SET CONTA = NULL WHERE SEQ = 5", {abertura, "R 6 1 12.01 70 0"}},
        {"DELETE FROM RECEIT WHERE SEQ = 6", {abertura}},
        {"UPDATE DESPAG SET CONTA = 1 WHERE ORDPG = 1", {abertura, "P 1 1 31.01 0 50"}},
        {"INSERT INTO DESPAG (ORDPG, PKEMP, PKLIQ, DTPAG, VAPAG, CONTA) VALUES (5, 20, 2, '05.05.2026', -30, 2)",
         {abertura, "P 1 1 31.01 0 50", "P 5 2 05.05 0 -30"}},
        {"UPDATE DESPAG SET VAPAG = 60, DTPAG = '02.02.2026' WHERE ORDPG = 1",
         {abertura, "P 1 1 02.02 0 60", "P 5 2 05.05 0 -30"}},
        {"DELETE FROM DESPAG WHERE ORDPG IN (1, 5)", {abertura}},
    };
    for (const auto &passo : passos) {
        SCOPED_TRACE(passo.comando);
        Query(conexao, QString::fromLatin1(passo.comando)).execute();
        Query q(conexao, "SELECT ORIGEM, SEQ, CONTA, DTLAN, CREDI, DEBIT FROM ORDCAI ORDER BY ORIGEM, SEQ");
        QStringList linhas;
        for (q.open(); !q.eof(); q.next())
            linhas << QStringLiteral("%1 %2 %3 %4 %5 %6")
                          .arg(q.value(0).toString(), q.value(1).toString(), q.value(2).toString(),
                               q.value(3).toDate().toString("dd.MM"), QString::number(reais(q.value(4))),
                               QString::number(reais(q.value(5))));
        // Both lists are sorted as text, so the result depends neither on the order the query
        // returns nor on the order in which a step lists its lines.
        linhas.sort();
        QStringList esperado = passo.linhas;
        esperado.sort();
        EXPECT_EQ(linhas, esperado);
    }
}
