/*
 * Pins down the exact results of the general routines: rounding, month lengths and names, SQL
 * filter fragments, the company filter of a group and text clean-up. Most tests run a table of
 * inputs through one function and compare whole strings, so a changed blank or bracket in a
 * fragment counts as a failure. The filter tests are linked: fragments built by FiltroLista are
 * fed to FiltroReceitaDeducao, which must accept that output and refuse conditions of other
 * shapes. Only the company test needs a database, which it creates in a temporary directory.
 */
#include "shell/Rotinas.h"

#include "platform/ErroAplicacao.h"
#include "platform/db/Connection.h"
#include "platform/db/Query.h"
#include "support/QtPrinters.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace q582;

// The overload for double rounds the value as it is stored, the one for Currency rounds the
// decimal value. The same 1.005 therefore gives 1.00 in the first and 1.01 in the second.
TEST(Rotinas, ArredondaValorRoundsAsTheSystemAlwaysHas)
{
    struct Caso { double valor; int decimais; double esperado; };
    // Ties go away from zero, but only true ties: -0.125 is exact in binary and gives -0.13, while
    // 2.675 is stored slightly below and gives 2.67. 0.005 is stored slightly above and gives
    // 0.01.
    const Caso casos[] = {
        {0.005, 2, 0.01},
        {1.005, 2, 1.00},    // the stored binary value lies below 1.005
        {2.675, 2, 2.67},
        {0.285, 2, 0.28},
        {999.995, 2, 1000.00},  // stored above: carries into the units
        {-0.125, 2, -0.13},
        {-2.5, 0, -3},
        {2.5, 0, 3},
        {1234.5678, 2, 1234.57},
        {-1234.5678, 3, -1234.568},
        {123456789012.345, 2, 123456789012.35},
        {0.0, 2, 0.0},
    };
    // Compared for exact equality, so the result must be the very double that the expected literal
    // denotes, not merely a close one.
    for (const auto &c : casos)
        EXPECT_EQ(ArredondaValor(c.valor, c.decimais), c.esperado) << c.valor << " " << c.decimais;

    // Exact money rounds its exact value: 1.005 is a tie, rounded away from zero.
    EXPECT_EQ(ArredondaValor(*Currency::parse("1.005"), 2), *Currency::parse("1.01"));
    // A negative tie moves away from zero too, to -3 and not -2. On the next line -0.0049 is under
    // half a cent and becomes a plain zero.
    EXPECT_EQ(ArredondaValor(*Currency::parse("-2.5"), 0), Currency(-3));
    EXPECT_EQ(ArredondaValor(*Currency::parse("-0.0049"), 2), Currency());
    // Rounding to four decimals leaves a value with four decimals as it is.
    EXPECT_EQ(ArredondaValor(*Currency::parse("1.2345"), 4), *Currency::parse("1.2345"));
}

TEST(Rotinas, DaysAndNamesOfTheMonths)
{
    // The February rows cover the whole leap-year rule: 2012 divides by 4, 1900 divides by 100 but
    // not by 400 and has 28 days, 2000 divides by 400 and has 29.
    struct Caso { int mes, ano, dias; };
    for (const Caso c : {Caso{2, 2012, 29}, Caso{2, 2013, 28}, Caso{2, 1900, 28},
                         Caso{2, 2000, 29}, Caso{12, 2024, 31}, Caso{4, 2024, 30},
                         Caso{1, 2025, 31}})
        EXPECT_EQ(DiasNoMes(c.mes, c.ano), c.dias) << c.mes << "/" << c.ano;
    // A month outside 1 to 12 has no length and throws, whereas NomeMes below answers "13" with an
    // empty name.
    EXPECT_THROW(DiasNoMes(13, 2024), ErroAplicacao);
    EXPECT_THROW(DiasNoMes(0, 2024), ErroAplicacao);

    EXPECT_EQ(NOMES_MESES[3], QString("Março"));
    // The table is indexed by month number, so slot 0 is an empty filler that keeps January at 1.
    EXPECT_EQ(NOMES_MESES[0], "");
    EXPECT_EQ(NomeMes("1"), "Janeiro");
    EXPECT_EQ(NomeMes(" 12 "), "Dezembro");
    EXPECT_EQ(NomeMes("13"), "");
    try {
        // Blanks around a number are accepted, as " 12 " shows, but text that is no number throws,
        // and the message quotes it. Empty text counts as no number as well.
        NomeMes("abc");
        ADD_FAILURE();
    } catch (const ErroAplicacao &e) {
        EXPECT_EQ(e.mensagem(), QString("'abc' não é um valor inteiro válido"));
    }
    EXPECT_THROW(NomeMes(""), ErroAplicacao);
}

// The revenue filter made to select a record by its own classification (R) or by the
// classification of the record it deducts from (F).
TEST(Rotinas, RevenueDeductionFilterOfTheModulesOwnConditions)
{
    // The whole condition is written twice in one bracket, first on R and then on F, joined by OR.
    // A leading AND and the outer brackets are dropped, column names and keywords come out in
    // capitals, and the blank FiltroLista leaves out after a later LIKE stays out.
    struct Caso { QString filtro, sql; };
    const Caso casos[] = {
        {"(RECDIS.CODRE LIKE '1%')", " AND (R.CODRE LIKE '1%' OR F.CODRE LIKE '1%') "},
        {" (recdis.codre like '4%') ", " AND (R.CODRE LIKE '4%' OR F.CODRE LIKE '4%') "},
        // The deduction lines' filters, as FiltroLista writes them.
        {FiltroLista("1390%", "RECDIS.CODRE"), " AND (R.CODRE LIKE '1390%' OR F.CODRE LIKE '1390%') "},
        {FiltroLista("1311%;1319%", "RECDIS.CODRE"),
         " AND (R.CODRE LIKE '1311%' OR R.CODRE LIKE'1319%' OR F.CODRE LIKE '1311%' OR F.CODRE LIKE'1319%') "},
        {FiltroLista("1322%;1325%;1329%;1321%;1328%", "RECDIS.CODRE"),
         " AND (R.CODRE LIKE '1322%' OR R.CODRE LIKE'1325%' OR R.CODRE LIKE'1329%' OR R.CODRE LIKE'1321%'"
         " OR R.CODRE LIKE'1328%' OR F.CODRE LIKE '1322%' OR F.CODRE LIKE'1325%' OR F.CODRE LIKE'1329%'"
         " OR F.CODRE LIKE'1321%' OR F.CODRE LIKE'1328%') "},
        {" AND ((RECDIS.CODRE NOT LIKE '7%') OR (NOT RECDIS.FICHA = 12))",
         " AND (R.CODRE NOT LIKE '7%' OR NOT R.FICHA = 12 OR F.CODRE NOT LIKE '7%' OR NOT F.FICHA = 12) "},
        // The words the filter is rewritten by stay as they are inside a text.
        {FiltroLista("%ANDRADE (R.)%;RECDIS.%", "RECDIS.NOCAT"),
         " AND (R.NOCAT LIKE '%ANDRADE (R.)%' OR R.NOCAT LIKE'RECDIS.%'"
         " OR F.NOCAT LIKE '%ANDRADE (R.)%' OR F.NOCAT LIKE'RECDIS.%') "},
        {"(recdis.nocat = 'd''água and (cia)')",
         " AND (R.NOCAT = 'd''água and (cia)' OR F.NOCAT = 'd''água and (cia)') "},
    };
    for (const auto &c : casos)
        EXPECT_EQ(FiltroReceitaDeducao(c.filtro), c.sql) << c.filtro.toStdString();
}

// Anything but comparisons on the revenue table joined by OR is refused, never passed
// into the query as it came.
TEST(Rotinas, RevenueDeductionFilterRefusesForeignConditions)
{
    // `motivo` is the part of the message that tells one refusal from another. The row with 100000
    // opening brackets must stop at the depth limit, with its own reason, and not be reported as
    // an unmatched bracket.
    struct Caso { QString filtro, motivo; };
    const Caso casos[] = {
        {"", "filtro vazio"},
        {" and ( ) ", "esperada uma coluna de RECDIS em vez de )"},
        {" AND DESDIS.CATEC LIKE '3%'", "esperada uma coluna de RECDIS em vez de DESDIS.CATEC"},
        {"R.CODRE LIKE '1%'", "esperada uma coluna de RECDIS em vez de R.CODRE"},
        {"EMPRESA = 1", "esperada uma coluna de RECDIS em vez de EMPRESA"},
        {"RECDIS.CODRE LIKE '1%' AND RECDIS.TIPO = 'ED'", "só se aceitam comparações ligadas por OR"},
        {"RECDIS.CODRE LIKE '1%'; DELETE FROM RECDIS", "caractere não esperado ';'"},
        {"RECDIS.CODRE LIKE '1%' -- resto", "caractere não esperado '-'"},
        {"RECDIS.CODRE LIKE '1%", "texto entre aspas sem fim"},
        {"(RECDIS.CODRE LIKE '1%'", "parêntese sem par"},
        {"RECDIS.CODRE LIKE '1%')", "parêntese sem par"},
        {"RECDIS.CODRE IN (SELECT CODRE FROM RECORC)", "esperado um operador de comparação após RECDIS.CODRE"},
        {"RECDIS.CODRE = RECDIS.FICHA", "esperado um texto entre aspas ou um número após ="},
        {"RECDIS.CODRE LIKE '1%' OR 1 = 1", "esperada uma coluna de RECDIS em vez de 1"},
        {QString(100000, u'(') + "RECDIS.CODRE LIKE '1%'", "parênteses demais"},
    };
    for (const auto &c : casos) {
        // A filter that is accepted by mistake is reported together with the SQL it gave, and the
        // loop goes on to the remaining rows.
        try {
            const QString sql = FiltroReceitaDeducao(c.filtro);
            ADD_FAILURE() << c.filtro.toStdString() << " gave " << sql.toStdString();
        } catch (const ErroAplicacao &e) {
            // The message ends with the filter exactly as it came. Passing both values in a single
            // arg call fills the two places in one pass, so a percent sign inside the filter is
            // never read as a place marker.
            EXPECT_EQ(e.mensagem(), QStringLiteral(u"Filtro de receita não aceito para as deduções (%1):\r%2")
                                        .arg(c.motivo, c.filtro))
                << c.filtro.toStdString();
        }
    }
}

TEST(Rotinas, FilterFragmentsKeepTypedTextInsideItsLiteral)
{
    // In the list form each item separated by a semicolon becomes one LIKE, and empty items add
    // nothing. A field ending in "not " is joined by AND instead of OR, because "not 3% or not 4%"
    // would let every value through.
    struct Caso { QString lista, campo, sql; };
    const Caso listas[] = {
        {"3.1%", "DESDIS.CATEC", " and (DESDIS.CATEC like '3.1%')"},
        {"3.1%;3.3%;", "D.CATEC", " and (D.CATEC like '3.1%' OR D.CATEC like'3.3%')"},
        {"3%;4%", "D.CATEC not ", " and (D.CATEC not  like '3%' AND D.CATEC not  like'4%')"},
        {"O'Brien%", "NOME", " and (NOME like 'O''Brien%')"},
        {"", "NOME", ""},
        {";;", "NOME", ""},
    };
    for (const auto &c : listas) EXPECT_EQ(FiltroLista(c.lista, c.campo), c.sql) << c.lista.toStdString();

    // The first word has to start the name and later ones may stand anywhere: "joão; silva " gives
    // 'JOÃO%' and '%SILVA%', trimmed and in capitals with the accent kept. Empty text still yields
    // a condition, unlike FiltroLista.
    const Caso pesquisas[] = {
        {"joão; silva ", "NOME",
         " (Upper(NOME) like 'JOÃO%') AND  (Upper(NOME) like '%SILVA%')"},
        {"", "NOME", " (Upper(NOME) like '%')"},
        // Typed text never leaves its literal.
        {"x' OR 1=1 --", "E.NOME", " (Upper(E.NOME) like 'X'' OR 1=1 --%')"},
    };
    // The arguments are the other way round from FiltroLista: the field comes first, then the
    // typed text.
    for (const auto &c : pesquisas) EXPECT_EQ(FiltroPesquisa(c.campo, c.lista), c.sql) << c.lista.toStdString();
}

TEST(Rotinas, TheGroupsCompaniesComeFromTheDatabase)
{
    // Declared before the connection so that it is destroyed after it: the database is closed by
    // the time its directory is removed.
    QTemporaryDir pasta;
    ASSERT_TRUE(pasta.isValid());
    db::ConnectionParams params;
    params.database = pasta.filePath("GRUPO.FDB");
    db::Connection::create(params);
    db::Connection conexao(params);
    db::Query(conexao, "CREATE TABLE TABEMPREL (GRUPO INTEGER, EMPRESA INTEGER)").execute();
    db::Query insere(conexao, "INSERT INTO TABEMPREL VALUES (:G, :E)");
    // Company 5 is inserted before company 1 on purpose: the filter below lists 1 first, so its
    // order does not follow the order of insertion.
    for (auto [grupo, empresa] : {std::pair{1, 5}, {1, 1}, {2, 3}}) {
        insere.setParam("G", grupo);
        insere.setParam("E", empresa);
        insere.execute();
    }

    EXPECT_EQ(FiltroEmpresasGrupo(conexao, "E.", 1), "(E.EMPRESA=1 OR E.EMPRESA=5)");
    EXPECT_EQ(FiltroEmpresasGrupo(conexao, "", 2), "(EMPRESA=3)");
    // A group without companies gives an empty string, not a condition that is false, so a caller
    // that joins it to other SQL has to allow for that.
    EXPECT_EQ(FiltroEmpresasGrupo(conexao, "E.", 9), "");
}

TEST(Rotinas, StripsSpecialCharactersAndMasksAndPadsText)
{
    // In these rows one character is replaced by exactly one other, so the length and the columns
    // of a text stay as they were: the row of 23 symbols becomes 23 blanks.
    struct Caso { QString texto, limpo; };
    const Caso casos[] = {
        {"Ação & Cia.", "Acao E Cia."},
        {"a,b", "a b"},
        {"*?!@#´`¨^~\"><§¢¬£³²¹'\f,", "                       "},
        {"‡", "c"},
        {"àáâãäèéêëìíîïòóôõöùúûü", "aaaaaeeeeiiiiooooouuuu"},
        {"ÀÁÂÃÄÈÉÊËÌÍÎÏÒÓÔÕÖÙÚÛÜçÇ", "AAAAAEEEEIIIIOOOOOUUUUcC"},
        {"1º 2° 3ª", "1o 2o 3a"},
        {"ĩ☺Ñ-/.", "  Ñ-/."},  // outside the code page: blanks; the rest stays
    };
    for (const auto &c : casos) EXPECT_EQ(RetiraEspeciais(c.texto), c.limpo) << c.texto.toStdString();

    EXPECT_EQ(TiraMascara("12.345.678/0001-90"), "12345678000190");
    EXPECT_EQ(EspacosEsquerda("12", 5), "   12");
    // Neither padding routine cuts: a text already longer than the width comes back whole.
    EXPECT_EQ(EspacosEsquerda("12345", 3), "12345");
    EXPECT_EQ(PreencheDireita("AB", "-", 5), "AB---");
    // The width decides how often the filler is repeated, not how many characters are added: 4
    // minus 2 gives two copies of "xy", six characters in all.
    EXPECT_EQ(PreencheDireita("AB", "xy", 4), "ABxyxy");
    EXPECT_EQ(PreencheDireita("ABCDE", ".", 3), "ABCDE");
}
