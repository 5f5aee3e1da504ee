// The demo installation: its folders agree with the path resolver, its databases hold a
// consistent budget year each with resources typed as the reports read them, the year
// before carries into the exercise, and the generator is deterministic and never
// overwrites an installation.
#include "fixture/InstalacaoTeste.h"
#include "support/QtPrinters.h"

#include "generator/GeradorDemo.h"

#include "platform/ErroAplicacao.h"
#include "platform/db/Query.h"
#include "shell/Caminhos.h"

#include <QDate>
#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using q582::Currency;
using q582::db::Connection;
using q582::db::Query;

namespace {

// Adds two single-value query helpers to the shared installation fixture, which supplies the year,
// the database paths and the connection parameters.
class Gerador : public q582::teste::InstalacaoTeste {
protected:
    // SUM over no rows still returns one row, holding null. Reading that as zero lets an area
    // without movement fail its comparison with an ordinary message.
    static Currency soma(Connection &conexao, const QString &sql)
    {
        Query q(conexao, sql);
        q.open();
        return q.isNull(0) ? Currency() : q.value(0).value<Currency>();
    }
    // Has no null check because its callers pass COUNT(*) queries, which return exactly one
    // non-null row.
    static int inteiro(Connection &conexao, const QString &sql)
    {
        Query q(conexao, sql);
        q.open();
        return q.value(0).toInt();
    }
};

}  // namespace

TEST_F(Gerador, FoldersAgreeWithRetornaCaminho)
{
    // The folder and the file name are joined without a separator, so the resolver has to return
    // its folders with the trailing slash. The code "B" must lead to the exercise's database and
    // "BA" to that of the year before.
    EXPECT_EQ(q582::RetornaCaminho("B") + q582::gerador::Instalacao::nomeBanco(Ano), arquivoBanco(Ano));
    EXPECT_EQ(q582::RetornaCaminho("BA") + q582::gerador::Instalacao::nomeBanco(Ano - 1), arquivoBanco(Ano - 1));
    EXPECT_TRUE(q582::ExisteBaseDados(q582::gerador::Instalacao::nomeBanco(Ano), "D"));
    EXPECT_TRUE(q582::ExisteBaseDados(q582::gerador::Instalacao::nomeBanco(Ano - 1), "DA"));
    EXPECT_TRUE(QFileInfo(q582::RetornaCaminho("TD")).isDir());
    EXPECT_EQ(q582::RetornaCaminho("RTM"), instalacao().pastaDados() + "RTM/");

    Connection conexao(parametrosBanco());
    Query q(conexao, "SELECT MEXER FROM CADCLI");
    q.open();
    EXPECT_EQ(q.value(0).toString(), QString::number(Ano));
}

TEST_F(Gerador, NoCommitmentPaysMoreThanItLiquidatedNorLiquidatesMoreThanItCommitted)
{
    // Starts from each original commitment (PKEMPA null) and adds the DESPES rows that point to
    // it, whose amounts may be negative: 1000 with a cancellation of -200 is 800 committed, so 900
    // liquidated counts as a violation. COALESCE matters for the comparisons: a payment of 100
    // without any liquidation is 100 > 0 and is counted, while 100 > NULL would be unknown and the
    // row would slip through.
    const QString violacoes =
        "SELECT COUNT(*) FROM ("
        " SELECT E.PKEMP,"
        "  E.VADEM + COALESCE((SELECT SUM(M.VADEM) FROM DESPES M WHERE M.PKEMPA = E.PKEMP AND M.DATAE <= :D), 0) AS EMP,"
        "  COALESCE((SELECT SUM(L.VALIQ) FROM DESLIQ L WHERE L.PKEMP = E.PKEMP AND L.DATAE <= :D), 0) AS LIQ,"
        "  COALESCE((SELECT SUM(P.VAPAG) FROM DESPAG P WHERE P.PKEMP = E.PKEMP AND P.DTPAG <= :D), 0) AS PAG"
        " FROM DESPES E WHERE E.PKEMPA IS NULL AND E.DATAE <= :D) X "
        "WHERE X.PAG > X.LIQ OR X.LIQ > X.EMP OR X.PAG < 0 OR X.EMP < 0";
    for (const int ano : {Ano - 1, Ano}) {
        Connection conexao(parametrosBanco(ano));
        // The middle of the year is checked as well as its end, because a payment dated before its
        // liquidation can be hidden by the totals of the full year.
        for (const QString &data : {QStringLiteral("30.06.%1"), QStringLiteral("31.12.%1")}) {
            SCOPED_TRACE(data.arg(ano).toStdString());
            Query q(conexao, violacoes);
            q.setParam("D", data.arg(ano));
            q.open();
            EXPECT_EQ(q.value(0).toInt(), 0);
        }
        // Committed never exceeds the updated appropriation of a budget line.
        EXPECT_EQ(inteiro(conexao, QStringLiteral("SELECT COUNT(*) FROM DESPESA_NIVEL('01.01.%1', '31.12.%1') N "
                                                  "JOIN DESDIS D ON D.FICHA = N.FICHA "
                                                  "WHERE D.EXTRA = 'N' AND N.EMPATUAL > N.DOTAC + N.ALTDO")
                                      .arg(ano)),
                  0);
    }
}

TEST_F(Gerador, EveryAreaHasNonTrivialMovement)
{
    Connection conexao(parametrosBanco());
    // The sign says on which side of zero the sum must fall; deductions and cancellations are
    // stored as negative amounts and carry -1.
    struct Area { const char *nome; QString sql; int sinal; };
    const Area areas[] = {
        {"receita arrecadada", "SELECT SUM(VAREC) FROM RECEIT WHERE VAREC > 0", 1},
        {"deduções do FUNDEB", "SELECT SUM(R.VAREC) FROM RECEIT R JOIN RECDIS D ON D.FICHA = R.FICHA WHERE D.CODRE LIKE '97%'", -1},
        {"transferências do FUNDEB", "SELECT SUM(R.VAREC) FROM RECEIT R JOIN RECDIS D ON D.FICHA = R.FICHA WHERE D.CODRE LIKE '1724%'", 1},
        {"receita de capital", "SELECT SUM(R.VAREC) FROM RECEIT R JOIN RECDIS D ON D.FICHA = R.FICHA WHERE D.CODRE LIKE '2%'", 1},
        {"receita intra-orçamentária", "SELECT SUM(R.VAREC) FROM RECEIT R JOIN RECDIS D ON D.FICHA = R.FICHA WHERE D.CODRE LIKE '7%'", 1},
        {"reestimativas", "SELECT SUM(VALOR) FROM RECALP WHERE VALOR > 0", 1},
        {"créditos adicionais", "SELECT SUM(VALOR) FROM DESALD WHERE VALOR > 0", 1},
        {"superávit aplicado", "SELECT SUM(VALOR) FROM DESALD WHERE IE = 3 AND VALOR > 0", 1},
        {"anulações de empenho", "SELECT SUM(VADEM) FROM DESPES WHERE VADEM < 0", -1},
        {"reserva de dotação", "SELECT SUM(VADEM) FROM DESPES WHERE TPEM = 'RD'", 1},
        {"despesa intra-orçamentária", "SELECT SUM(VADEM) FROM DESPES WHERE CATEC LIKE '_._.91%'", 1},
        {"liquidações", "SELECT SUM(VADEM) FROM VIEWLIQ", 1},
        {"pagamentos", "SELECT SUM(VAPAG) FROM DESPAG", 1},
        {"processados a pagar", "SELECT SUM(PROCESSADO) FROM CALCULA_APAGAR('31.12.2026')", 1},
        {"não processados a pagar", "SELECT SUM(NPROCESSADO) FROM CALCULA_APAGAR('31.12.2026')", 1},
        {"restos pagos no ano", "SELECT SUM(P.VAPAG) FROM DESPAG P JOIN DESPES E ON E.PKEMP = P.PKEMP "
                                "JOIN DESDIS D ON D.FICHA = E.FICHA WHERE D.EXTRA = 'S'", 1},
        {"restos de anos anteriores ainda a pagar", "SELECT SUM(A.APAGAR) FROM CALCULA_APAGAR('31.12.2026') A "
                                                    "JOIN DESDIS D ON D.FICHA = A.FICHA WHERE D.EXTRA = 'S'", 1},
        {"alienação de ativos na conta própria", "SELECT SUM(G.CREDI) FROM ORDCAI G JOIN DESCON C ON C.CONTA = G.CONTA "
                                                 "WHERE C.TIPO = 'AA'", 1},
        {"dívida consolidada no razão", "SELECT SUM(CREDI) - SUM(DEBIT) FROM CONDIA WHERE BALCO LIKE '34%'", 1},
    };
    // A sum of -5000 with sign -1 becomes 5000 and passes the threshold of 1000. An area without
    // rows sums to zero and fails, and the trace then names it.
    for (const Area &area : areas) {
        SCOPED_TRACE(area.nome);
        const Currency valor = soma(conexao, area.sql);
        EXPECT_GT(area.sinal > 0 ? valor : -valor, Currency(1000)) << valor.toString().toStdString();
    }

    // The year's receipts stay near the updated forecast.
    const Currency previsto = soma(conexao, "SELECT SUM(TOTOR) FROM RECDIS") + soma(conexao, "SELECT SUM(VALOR) FROM RECALP");
    const Currency arrecadado = soma(conexao, "SELECT SUM(VAREC) FROM RECEIT");
    // The difference may go either way but must stay under a tenth of the forecast: for 50
    // million, less than 5 million. The forecast takes in all of RECALP, reductions included,
    // unlike the area above that looks only at positive values.
    EXPECT_LT((arrecadado - previsto).abs(), *previsto.dividedBy(10));
}

TEST_F(Gerador, WhatTheResourceAnnexesAndTheCourtExportsRead)
{
    Connection conexao(parametrosBanco());
    // The resource blocks and the education and health annexes read the link type: 'R'
    // own resources (taxes and transfers of taxes), 'U' the Union's transfers, any other
    // type earmarked. Every revenue record of each kind carries its type.
    struct Tipo { const char *receitas; const char *filtro; const char *tipoCerto; };
    // The filters become the whole WHERE clause, which is why their OR chains work without
    // parentheses. Any condition added to the query with AND would need the filter wrapped in
    // them.
    const Tipo tipos[] = {
        {"impostos e cotas-partes", "R.CODRE LIKE '11%' OR R.CODRE LIKE '1721.01%' OR R.CODRE LIKE '1722.01%'",
         "V.TIPO = 'R'"},
        {"salário-educação e SUS da União", "R.CODRE LIKE '1721.35%' OR R.CODRE LIKE '1721.33%'", "V.TIPO = 'U'"},
        {"FUNDEB, iluminação pública, convênios, operações de crédito e previdência",
         "R.CODRE LIKE '1724%' OR R.CODRE LIKE '1220%' OR R.CODRE LIKE '242%' OR R.CODRE LIKE '211%' OR R.TIPO = 'PR'",
         "V.TIPO <> 'R'"},
    };
    for (const Tipo &t : tipos) {
        SCOPED_TRACE(t.receitas);
        // The first column counts the revenue records of the kind and the second those whose type
        // is right, so equal figures mean that none is wrong. The markers are filled by number,
        // not by position: %1 is the filter and %2 the type condition, although %2 comes first in
        // the text.
        Query q(conexao, QStringLiteral("SELECT COUNT(*), SUM(IIF(%2, 1, 0)) FROM RECDIS R JOIN VINCODIGO V "
                                        "ON V.VINGRUPO = R.VINGRUPO AND V.VINCODIGO = R.VINCODIGO WHERE %1")
                             .arg(QLatin1String(t.filtro), QLatin1String(t.tipoCerto)));
        q.open();
        // Needed beside the equality: with no records the count is 0 and the null sum also reads
        // as 0, so the equality alone would pass.
        EXPECT_GT(q.value(0).toInt(), 0);
        EXPECT_EQ(q.value(1).toInt(), q.value(0).toInt());
    }

    // A resource spent without a bank account of its own, and ledger obligations (323 and
    // 324) charged to resources.
    EXPECT_GT(inteiro(conexao, "SELECT COUNT(*) FROM DESPES E WHERE E.VADEM > 0 AND NOT EXISTS "
                               "(SELECT 1 FROM DESCON C WHERE C.VINGRUPO = E.VINGRUPO AND C.VINCODIGO = E.VINCODIGO)"),
              0);
    // Each prefix must show a net credit balance on its own, counting only entries that name both
    // parts of the resource. With credits of 900 and debits of 400 the result is 500 and passes; a
    // fully settled balance gives 0 and fails.
    for (const char *conta : {"323%", "324%"})
        EXPECT_GT(soma(conexao, QStringLiteral("SELECT SUM(CREDI - DEBIT) FROM CONDIA WHERE BALCO LIKE '%1' "
                                               "AND VINGRUPO IS NOT NULL AND VINCODIGO IS NOT NULL")
                                    .arg(QLatin1String(conta))),
                  Currency())
            << conta;

    // The court's destination codes include a blank one and the ordinary "1"; the
    // expenditure groups 1 to 6 all have a name.
    EXPECT_GT(inteiro(conexao, "SELECT COUNT(*) FROM VINCODIGO WHERE TRIM(COALESCE(VINCODIGO_TCE, '')) = ''"), 0);
    EXPECT_GT(inteiro(conexao, "SELECT COUNT(*) FROM VINCODIGO WHERE VINCODIGO_TCE = '1'"), 0);
    // The count is exact, so a second row for one of these groups would make it 7 and fail just as
    // a missing group would.
    EXPECT_EQ(inteiro(conexao, "SELECT COUNT(*) FROM TABGRUPO WHERE GRUPO IN ('1', '2', '3', '4', '5', '6')"), 6);

    // Carried commitments, processed and not, are cancelled ('AN') on the last day of the
    // second and fourth bimesters (the first and second quadrimesters) and on the next.
    for (const char *balco : {"321101", "321102"})
        for (const QDate &data : {QDate(Ano, 4, 30), QDate(Ano, 5, 1), QDate(Ano, 8, 31), QDate(Ano, 9, 1)}) {
            SCOPED_TRACE(QStringLiteral("%1 %2").arg(QLatin1String(balco), data.toString(Qt::ISODate)).toStdString());
            // Run for each of the eight pairs of ledger account and date, and each needs at least
            // one row of its own. PKEMPA has to be filled because a cancellation is a separate
            // DESPES row tied to the commitment it reduces, with a negative amount.
            Query q(conexao, "SELECT COUNT(*) FROM DESPES E JOIN DESDIS D ON D.FICHA = E.FICHA "
                             "WHERE D.BALCO = :BALCO AND E.DATAE = :DATA AND E.TPEM = 'AN' AND E.VADEM < 0 "
                             "AND E.PKEMPA IS NOT NULL");
            q.setParam("BALCO", QString::fromLatin1(balco));
            q.setParam("DATA", data);
            q.open();
            EXPECT_GT(q.value(0).toInt(), 0);
        }
}

TEST_F(Gerador, ThePreviousYearsUnpaidCommitmentsCarryIntoTheExercise)
{
    Connection anterior(parametrosBanco(Ano - 1));
    const QString fimDoAno = QStringLiteral("31.12.%1").arg(Ano - 1);
    // The unpaid amount at 31 December is read in its two parts from the earlier database, because
    // each part must arrive in the exercise under a different ledger account.
    const Currency processados = soma(anterior, "SELECT SUM(PROCESSADO) FROM CALCULA_APAGAR('" + fimDoAno + "')");
    const Currency naoProcessados = soma(anterior, "SELECT SUM(NPROCESSADO) FROM CALCULA_APAGAR('" + fimDoAno + "')");
    // Both parts must be positive, otherwise the comparisons below could succeed by matching zero
    // with zero.
    ASSERT_GT(processados, Currency());
    ASSERT_GT(naoProcessados, Currency());

    // In the exercise they are the commitments of the lines of earlier exercises, one
    // line kind for each part, and the opening balances of the ledger.
    Connection atual(parametrosBanco());
    // PKEMPA null selects the carried commitments themselves and leaves out their later
    // cancellations. A commitment carried at 500 and reduced by 100 in April still counts as 500,
    // which is the amount that has to match the previous year.
    const QString carregados = "SELECT SUM(E.VADEM) FROM DESPES E JOIN DESDIS D ON D.FICHA = E.FICHA "
                               "WHERE E.PKEMPA IS NULL AND D.EXTRA = 'S' AND D.BALCO = '%1'";
    EXPECT_EQ(soma(atual, carregados.arg("321101")), processados);
    EXPECT_EQ(soma(atual, carregados.arg("321102")), naoProcessados);
    // The ledger is a second record of the same carry-over. Its credits with IE = 2 must give the
    // same two totals as the commitments, so a change to the generator has to keep both in step.
    EXPECT_EQ(soma(atual, QStringLiteral("SELECT SUM(CREDI) FROM CONDIA WHERE BALCO = '321101' AND IE = 2")), processados);
    EXPECT_EQ(soma(atual, QStringLiteral("SELECT SUM(CREDI) FROM CONDIA WHERE BALCO = '321102' AND IE = 2")), naoProcessados);
    // Carried commitments keep their own earlier date and their classification aside.
    EXPECT_EQ(inteiro(atual, QStringLiteral("SELECT COUNT(*) FROM DESPES E JOIN DESDIS D ON D.FICHA = E.FICHA "
                                            "WHERE D.EXTRA = 'S' AND E.PKEMPA IS NULL AND "
                                            "(E.DATAE >= '01.01.%1' OR E.CATEC IS NOT NULL OR E.CATEC_ANT IS NULL)")
                                  .arg(Ano)),
              0);
}

// The exercise ends closed as the suite closes a year: its commitments still payable at 31
// December are in FRESPA with the total RGF annex I's year-end check reads from the
// accounts, so that annex runs at the first try. Annex IX's teaching case stays: a carried
// commitment whose earlier classification lacks its economic category.
TEST_F(Gerador, TheExerciseEndsWithItsUnpaidCommitmentsComputed)
{
    Connection atual(parametrosBanco());
    // Takes what is payable at the end of the year on the exercise's own lines and on those of
    // accounts beginning with 3211. Other EXTRA lines stay out of the total.
    const Currency nasContas =
        soma(atual, QStringLiteral("SELECT SUM(C.APAGAR) FROM CALCULA_APAGAR('31.12.%1') C "
                                   "JOIN DESDIS D ON D.FICHA = C.FICHA JOIN DESPES P ON P.PKEMP = C.PKEMP "
                                   "WHERE D.BALCO LIKE '3211%' OR D.EXTRA = 'N'")
                        .arg(Ano));
    // Without an unpaid balance an empty FRESPA would also match, and the test would prove
    // nothing.
    ASSERT_GT(nasContas, Currency());
    // FRESPA is summed without a filter, so a commitment missing from it, or an extra one from a
    // line excluded above, breaks the equality.
    EXPECT_EQ(soma(atual, QStringLiteral("SELECT SUM(APAGAR) FROM FRESPA")), nasContas);
    // Looks at the first three characters of the earlier classification: '3.1.90' gives '3.1' and
    // is not counted, while ' . ' trims to '.' and is. A null classification is not counted
    // either. The count must be exactly one, so a change to the generator may neither lose this
    // case nor create another.
    EXPECT_EQ(inteiro(atual, QStringLiteral("SELECT COUNT(*) FROM DESPES E JOIN DESDIS D ON D.FICHA = E.FICHA "
                                            "WHERE D.BALCO LIKE '3211%' AND E.PKEMPA IS NULL AND "
                                            "TRIM(SUBSTRING(E.CATEC_ANT FROM 1 FOR 3)) IN ('', '.')")),
              1);
}

TEST_F(Gerador, TheSameYearAndScaleGiveTheSameDatabase)
{
    QTemporaryDir pasta;
    ASSERT_TRUE(pasta.isValid());
    const QString copia = pasta.filePath("QORA2025.FDB");
    // Generates the previous year again in a folder of its own. The year and the last argument
    // have to be those the fixture's database was made with, or the two summaries would differ for
    // that reason alone.
    q582::gerador::GeradorDemo::gerarBanco(copia, Ano - 1, 1);

    // Two of the sums are weighted by a key so that they notice amounts moving between rows: 100
    // on key 1 and 200 on key 2 give 500, and swapped they give 400, while the plain sum stays
    // 300. RDB$DATABASE holds a single row, so the result is one line of text. Joining with a null
    // gives null, so each of the tables has to have rows.
    const QString resumo =
        "SELECT (SELECT SUM(VAREC) FROM RECEIT) || '|' || (SELECT SUM(VADEM) FROM DESPES) || '|' || "
        "(SELECT SUM(VALIQ) FROM DESLIQ) || '|' || (SELECT SUM(VAPAG * ORDPG) FROM DESPAG) || '|' || "
        "(SELECT SUM(VADEM * PKEMP) FROM DESPES) || '|' || (SELECT SUM(DEBIT - CREDI) FROM CONDIA) FROM RDB$DATABASE";
    // Opens a connection for each file and closes it on return, so the two databases are read one
    // after the other by the same query.
    auto leResumo = [&](const QString &arquivo) {
        q582::db::ConnectionParams p;
        p.database = arquivo;
        Connection conexao(p);
        Query q(conexao, resumo);
        q.open();
        return q.value(0).toString();
    };
    EXPECT_EQ(leResumo(copia), leResumo(arquivoBanco(Ano - 1)));
}

TEST_F(Gerador, NeverOverwritesAnExistingInstallation)
{
    const QFileInfo antes(arquivoBanco());
    q582::gerador::OpcoesGeracao opcoes;
    // Points the generator at the fixture's own root and year, so its target is the database that
    // is already there.
    opcoes.pasta = instalacao().raiz;
    opcoes.ano = Ano;
    try {
        q582::gerador::GeradorDemo::gerar(opcoes);
        // Reached only when the generator raises nothing. An exception of another type is not
        // caught here and fails the test too.
        FAIL() << "gerou sobre uma instalação existente";
    } catch (const q582::ErroAplicacao &e) {
        // The refusal must name the database file that is in the way, so that the user can tell
        // which installation was found.
        EXPECT_TRUE(e.mensagem().contains(arquivoBanco())) << e.mensagem().toStdString();
    }
    const QFileInfo depois(arquivoBanco());
    EXPECT_EQ(depois.size(), antes.size());
    EXPECT_EQ(depois.lastModified(), antes.lastModified());
}
