#include "shell/Rotinas.h"

#include "platform/ErroAplicacao.h"
#include "platform/db/Connection.h"
#include "platform/db/Query.h"
#include "support/QtPrinters.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace q582;

TEST(Rotinas, ArredondaValorRoundsAsTheSystemAlwaysHas)
{
    struct Caso { double valor; int decimais; double esperado; };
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
    for (const auto &c : casos)
        EXPECT_EQ(ArredondaValor(c.valor, c.decimais), c.esperado) << c.valor << " " << c.decimais;

    // Exact money rounds its exact value: 1.005 is a tie, rounded away from zero.
    EXPECT_EQ(ArredondaValor(*Currency::parse("1.005"), 2), *Currency::parse("1.01"));
    EXPECT_EQ(ArredondaValor(*Currency::parse("-2.5"), 0), Currency(-3));
    EXPECT_EQ(ArredondaValor(*Currency::parse("-0.0049"), 2), Currency());
    EXPECT_EQ(ArredondaValor(*Currency::parse("1.2345"), 4), *Currency::parse("1.2345"));
}

TEST(Rotinas, DaysAndNamesOfTheMonths)
{
    struct Caso { int mes, ano, dias; };
    for (const Caso c : {Caso{2, 2012, 29}, Caso{2, 2013, 28}, Caso{2, 1900, 28},
                         Caso{2, 2000, 29}, Caso{12, 2024, 31}, Caso{4, 2024, 30},
                         Caso{1, 2025, 31}})
        EXPECT_EQ(DiasNoMes(c.mes, c.ano), c.dias) << c.mes << "/" << c.ano;
    EXPECT_THROW(DiasNoMes(13, 2024), ErroAplicacao);
    EXPECT_THROW(DiasNoMes(0, 2024), ErroAplicacao);

    EXPECT_EQ(NOMES_MESES[3], QString("Março"));
    EXPECT_EQ(NOMES_MESES[0], "");
    EXPECT_EQ(NomeMes("1"), "Janeiro");
    EXPECT_EQ(NomeMes(" 12 "), "Dezembro");
    EXPECT_EQ(NomeMes("13"), "");
    try {
        NomeMes("abc");
        ADD_FAILURE();
    } catch (const ErroAplicacao &e) {
        EXPECT_EQ(e.mensagem(), QString("'abc' não é um valor inteiro válido"));
    }
    EXPECT_THROW(NomeMes(""), ErroAplicacao);
}

TEST(Rotinas, FilterFragmentsKeepTypedTextInsideItsLiteral)
{
    EXPECT_EQ(FiltroReceitaDeducao("(RECDIS.CODRE LIKE '1%')"),
              " AND (R.CODRE LIKE '1%' OR F.CODRE LIKE '1%') ");
    EXPECT_EQ(FiltroReceitaDeducao(" (recdis.codre like '4%') "),
              " AND (R.CODRE LIKE '4%' OR F.CODRE LIKE '4%') ");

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

    const Caso pesquisas[] = {
        {"joão; silva ", "NOME",
         " (Upper(NOME) like 'JOÃO%') AND  (Upper(NOME) like '%SILVA%')"},
        {"", "NOME", " (Upper(NOME) like '%')"},
        // Typed text never leaves its literal.
        {"x' OR 1=1 --", "E.NOME", " (Upper(E.NOME) like 'X'' OR 1=1 --%')"},
    };
    for (const auto &c : pesquisas) EXPECT_EQ(FiltroPesquisa(c.campo, c.lista), c.sql) << c.lista.toStdString();
}

TEST(Rotinas, TheGroupsCompaniesComeFromTheDatabase)
{
    QTemporaryDir pasta;
    ASSERT_TRUE(pasta.isValid());
    db::ConnectionParams params;
    params.database = pasta.filePath("GRUPO.FDB");
    db::Connection::create(params);
    db::Connection conexao(params);
    db::Query(conexao, "CREATE TABLE TABEMPREL (GRUPO INTEGER, EMPRESA INTEGER)").execute();
    db::Query insere(conexao, "INSERT INTO TABEMPREL VALUES (:G, :E)");
    for (auto [grupo, empresa] : {std::pair{1, 5}, {1, 1}, {2, 3}}) {
        insere.setParam("G", grupo);
        insere.setParam("E", empresa);
        insere.execute();
    }

    EXPECT_EQ(FiltroEmpresasGrupo(conexao, "E.", 1), "(E.EMPRESA=1 OR E.EMPRESA=5)");
    EXPECT_EQ(FiltroEmpresasGrupo(conexao, "", 2), "(EMPRESA=3)");
    EXPECT_EQ(FiltroEmpresasGrupo(conexao, "E.", 9), "");
}

TEST(Rotinas, StripsSpecialCharactersAndMasksAndPadsText)
{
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
    EXPECT_EQ(EspacosEsquerda("12345", 3), "12345");
    EXPECT_EQ(PreencheDireita("AB", "-", 5), "AB---");
    EXPECT_EQ(PreencheDireita("AB", "xy", 4), "ABxyxy");
    EXPECT_EQ(PreencheDireita("ABCDE", ".", 3), "ABCDE");
}
