// The register's selection and the classification upkeep on small hand-made tables.
#include "figures/restos/ManutencaoRestos.h"
#include "figures/restos/RegistroRestos.h"
#include "figures/restos/UFrmRestosVinc.h"

#include "figures/restos/BaseRestos.h"
#include "platform/Win1252.h"
#include "support/DialogoRoteiro.h"
#include "support/QtPrinters.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace q582;
using teste::valorSql;

namespace {

// FRESPA rows (PKEMP = NEMPG): entity, year, type, status, extra, account, amounts.
//   1  ent 1  2025 'SD' 'S' N  processed 10, not processed 90       (health)
//   2  ent 2  2025 'EI' 'F' N  processed 30, not processed 70       (education)
//   3  ent 1  2025 'NV' 'N' N  not processed 40; 31.12.2025 15:30   (neither)
//   4  ent 1  2023 'NV' 'R' S  account 321100, to pay 25            (earlier exercise)
//   5  ent 2  2025  NULL 'E' N  processed 60; programme 10.301     (health by function)
//   6  ent 1  2024 'CS' 'E' N  processed 5                          (another year)
const char *const Registro = R"(
INSERT INTO FRESPA (PKEMP, NEMPG, EMPRESA, CODIF, VINGRUPO, VINCODIGO, TIPO, INSC, EXTRA, BALCO, CFPRO, DATAE, PROCESSADO, NPROCESSADO, APAGAR, CATEGORIA, GRUPO, MODALIDADE, ELEMENTO, DESDOBRO)
  VALUES (1, 1, 1, 1, '01', '100', 'SD', 'S', 'N', '331000', '04.122', '10.02.2025', 10, 90, 100, '3', '1', '90', '11', '00');
INSERT INTO FRESPA (PKEMP, NEMPG, EMPRESA, CODIF, VINGRUPO, VINCODIGO, TIPO, INSC, EXTRA, BALCO, CFPRO, DATAE, PROCESSADO, NPROCESSADO, APAGAR, CATEGORIA, GRUPO, MODALIDADE, ELEMENTO, DESDOBRO)
  VALUES (2, 2, 2, 2, '01', '100', 'EI', 'F', 'N', '331000', '12.361', '11.02.2025', 30, 70, 100, '3', '3', '90', '39', '00');
INSERT INTO FRESPA (PKEMP, NEMPG, EMPRESA, CODIF, VINGRUPO, VINCODIGO, TIPO, INSC, EXTRA, BALCO, CFPRO, DATAE, PROCESSADO, NPROCESSADO, APAGAR)
  VALUES (3, 3, 1, 1, '02', '200', 'NV', 'N', 'N', '331000', '04.122', '31.12.2025 15:30', 0, 40, 40);
INSERT INTO FRESPA (PKEMP, NEMPG, EMPRESA, CODIF, VINGRUPO, VINCODIGO, TIPO, INSC, EXTRA, BALCO, DATAE, PROCESSADO, NPROCESSADO, APAGAR)
  VALUES (4, 4, 1, 2, '01', '100', 'NV', 'R', 'S', '321100', '20.12.2023', 0, 25, 25);
INSERT INTO FRESPA (PKEMP, NEMPG, EMPRESA, CODIF, VINGRUPO, VINCODIGO, TIPO, INSC, EXTRA, BALCO, CFPRO, DATAE, PROCESSADO, NPROCESSADO, APAGAR)
  VALUES (5, 5, 2, 1, '01', '100', NULL, 'E', 'N', '331000', '10.301', '05.05.2025', 60, 0, 60);
INSERT INTO FRESPA (PKEMP, NEMPG, EMPRESA, CODIF, VINGRUPO, VINCODIGO, TIPO, INSC, EXTRA, BALCO, CFPRO, DATAE, PROCESSADO, NPROCESSADO, APAGAR)
  VALUES (6, 6, 1, 1, '01', '100', 'CS', 'E', 'N', '331000', '04.122', '05.05.2024', 5, 0, 5);
)";

// GoogleTest builds a new fixture object for each test, so each one opens its own banco and loads
// the tables again. The expected lists depend on this: the extra row 7 that the period test
// inserts would show up in the lists of KindsAndScopes if both worked on one database.
class RegistroTeste : public ::testing::Test {
protected:
    void SetUp() override
    {
        conexao.open(banco.parametros());
        teste::executaScript(conexao, teste::CadastrosRestos);
        // Registro holds INSERT statements and creates no table, so it must run after the
        // connection is open and the CadastrosRestos script has run.
        teste::executaScript(conexao, Registro);
    }
    // "NEMPG:not processed/processed/to pay" of each row, in the register's order.
    QString linhas(SelecaoRegistro s)
    {
        // The selection arrives by value, so fixing the year here does not touch the caller's
        // copy. It also overrides whatever year a test sets: the amounts and row numbers in the
        // expected lists assume 2025 as the year of the register.
        s.ano = 2025;
        QStringList l;
        // Joining the rows in the order LeRegistro returns them makes one string comparison check
        // the selection, the amounts and the sorting together. A selection without rows gives an
        // empty string, as kind 7 with entity 2 expects.
        for (const LinhaRegistro &r : LeRegistro(conexao, s))
            l << QStringLiteral("%1:%2/%3/%4").arg(r.NEMPG.toString(), r.Naoprocessado.toString(0),
                                                  r.PROCESSADO.toString(0), r.APAGAR.toString(0));
        return l.join(u' ');
    }
    // Keep banco above conexao: members are destroyed in reverse order, so the connection goes
    // away before the database it was opened on.
    teste::BancoVazio banco;
    db::Connection conexao;
};

// The expected lists fix the sorting too. Resource 01/100 comes before 02/200, which puts row 3
// last; then older years come first (4 of 2023, 6 of 2024); then, within 2025, the blank type of
// row 5 precedes 'EI' of row 2 and 'SD' of row 1, although row 5 has the latest date of the three.
TEST_F(RegistroTeste, KindsAndScopes)
{
    using S = SelecaoRegistro;
    // When a kind takes one part of a commitment, the amount to pay shrinks with it. Row 2 owes 70
    // + 30 = 100 under kind 1, but shows 0/30/30 under kind 3 and 70/0/70 under kind 4. Row 6 is
    // of health type 'CS' yet missing from kind 5, because it belongs to 2024.
    const struct { int tipo; S::Escopo escopo; int codigo; const char *esperado; } casos[] = {
        // Kind 1 takes every year; its OR never lets entity 2 in.
        {1, S::Consolidado, 0, "4:25/0/25 6:0/5/5 5:0/60/60 2:70/30/100 1:90/10/100 3:40/0/40"},
        {1, S::Entidade, 1, "4:25/0/25 6:0/5/5 1:90/10/100 3:40/0/40"},
        {2, S::Consolidado, 0, "5:0/60/60 2:70/30/100 1:90/10/100 3:40/0/40"},
        // Kind 3: the processed part alone of 'F' and 'E', the whole 'S' and 'R'.
        {3, S::Consolidado, 0, "4:25/0/25 6:0/5/5 5:0/60/60 2:0/30/30 1:90/10/100"},
        {3, S::Grupo, 7, "5:0/60/60 2:0/30/30"},
        // Kind 4: the not-processed part alone of 'F', the whole 'N'.
        {4, S::Consolidado, 0, "2:70/0/70 3:40/0/40"},
        {5, S::Consolidado, 0, "5:0/60/60 1:90/10/100"},
        {6, S::Consolidado, 0, "2:70/30/100"},
        // Kind 7: a blank type is not earmarked, but its health programme keeps row 5 out.
        {7, S::Consolidado, 0, "3:40/0/40"},
        {7, S::Entidade, 2, ""},
    };
    for (const auto &c : casos) {
        S s;
        s.tipo = c.tipo;
        s.escopo = c.escopo;
        s.codigo = c.codigo;
        EXPECT_EQ(linhas(s), c.esperado) << "tipo " << c.tipo << " escopo " << c.escopo;
    }
    // Kind and scope keep their defaults here, so the resource alone narrows the list; row 3 is
    // the one row of FRESPA with 02/200.
    S comRecurso;
    comRecurso.recurso.emplace(Recurso{QStringLiteral("02"), QStringLiteral("200")});
    EXPECT_EQ(linhas(comRecurso), "3:40/0/40");
}

TEST_F(RegistroTeste, ThePeriodTakesItsLastDayWhateverTheTimeAndOrdersByNumberOrName)
{
    // Another education commitment of resource 01/100, of creditor "ALFA" (row 2's is "BETA").
    db::Query(conexao, QStringLiteral(
        "INSERT INTO FRESPA (PKEMP, NEMPG, EMPRESA, CODIF, VINGRUPO, VINCODIGO, TIPO, INSC, EXTRA, DATAE, "
        "PROCESSADO, NPROCESSADO, APAGAR) VALUES (7, 7, 1, 1, '01', '100', 'EI', 'N', 'N', '12.02.2025', 0, 1, 1)"))
        .execute();
    // Rows 4 and 6 are of earlier years and row 1 is dated 10 February, one day before the start,
    // so rows 2, 3, 5 and 7 remain. No order is set yet, and the default goes by creditor name: 7
    // (ALFA) before 2 (BETA).
    SelecaoRegistro s;
    s.tipo = 8;
    s.de = QDate(2025, 2, 11);
    s.ate = QDate(2025, 12, 31);
    EXPECT_EQ(linhas(s), "5:0/60/60 7:1/0/1 2:70/30/100 3:40/0/40");
    // The number decides only inside a resource and type: 2 now precedes 7, but row 5 stays in
    // front because its blank type sorts before 'EI'.
    s.ordem = SelecaoRegistro::PorNumero;
    EXPECT_EQ(linhas(s), "5:0/60/60 2:70/30/100 7:1/0/1 3:40/0/40");
    // Row 3 is dated 31.12.2025 15:30. It was in the list with the 31st as last day, despite its
    // time, and must drop out once the period ends on the 30th.
    s.ate = QDate(2025, 12, 30);
    EXPECT_EQ(linhas(s), "5:0/60/60 2:70/30/100 7:1/0/1");
}

// PreparaImpressao returns a missing or invalid entry in mensagem, where an empty text means that
// printing may go on. A group without entities is different: it is told in a dialog, and the
// preparation continues with another scope.
TEST_F(RegistroTeste, ThePrintTabsEntriesGiveTheSelectionOrTheMessageThatStopsIt)
{
    // Must exist before the group case below, whose notice is a dialog and is read back from
    // mostrados.
    teste::DialogoRoteiro dialogos;
    EntradaImpressao e;
    PreparoImpressao p = PreparaImpressao(conexao, e, 2026, 0);
    EXPECT_EQ(p.mensagem, "");
    EXPECT_EQ(p.selecao.tipo, 1);  // no kind chosen
    EXPECT_EQ(p.selecao.ano, 2025);
    // The last argument is the window's mode: 0 works on the year before the one given (2026 gives
    // 2025), while 2 keeps 2026 itself.
    EXPECT_EQ(PreparaImpressao(conexao, e, 2026, 2).selecao.ano, 2026);

    e.escopo = SelecaoRegistro::Entidade;
    EXPECT_EQ(PreparaImpressao(conexao, e, 2026, 0).mensagem, "Empresa deve ser informada!");
    // The code is text as typed, so the blanks around it must not stop it from being read as 2.
    e.codigo = QStringLiteral(" 2 ");
    e.nomeEscopo = QStringLiteral("CAMARA");
    p = PreparaImpressao(conexao, e, 2026, 0);
    EXPECT_EQ(p.selecao.codigo.toInt(), 2);
    EXPECT_EQ(p.legendas.escopo, "CAMARA");

    // A group without entities: the notice, then the consolidated list.
    e.escopo = SelecaoRegistro::Grupo;
    e.codigo = QStringLiteral("8");
    p = PreparaImpressao(conexao, e, 2026, 0);
    EXPECT_EQ(p.selecao.escopo, SelecaoRegistro::Consolidado);
    // Exactly one dialog so far also proves that the missing entity above was handed back as a
    // message and not shown in a box.
    ASSERT_EQ(dialogos.mostrados.size(), 1u);
    EXPECT_EQ(dialogos.mostrados[0].texto, "Nenhuma Empresa foi Encontrada Nesse Grupo(\"Consolidado\") !");

    e.escopo = SelecaoRegistro::Consolidado;
    // The entry holds the position in the list, counted from 0, while the selection counts kinds
    // from 1: position 7 is kind 8, the period.
    e.tipo = 7;  // "8- Por Período"
    // An untouched date mask counts as a missing date. A date that is filled in but impossible,
    // such as 31/02/2025, or with a gap, such as "3 /12/2025", gets the other message, which
    // repeats the text as typed.
    const struct { const char *de, *ate, *mensagem; } datas[] = {
        {"  /  /    ", "31/12/2025", "ENTRE COM A DATA INICIAL!"},
        {"01/01/2025", "  /  /    ", "ENTRE COM A DATA FINAL!"},
        {"31/02/2025", "31/12/2025", "DATA INICIAL INVÁLIDA: 31/02/2025!"},
        {"01/01/2025", "3 /12/2025", "DATA FINAL INVÁLIDA: 3 /12/2025!"},
        {"01/01/2025", "31/12/2025", ""},
    };
    // The same entry is reused for each pair and keeps the last one. The check after the loop
    // reads its final date from it, so the valid pair must stay at the end of the table.
    for (const auto &d : datas) {
        e.de = QString::fromUtf8(d.de);
        e.ate = QString::fromUtf8(d.ate);
        EXPECT_EQ(PreparaImpressao(conexao, e, 2026, 0).mensagem, QString::fromUtf8(d.mensagem)) << d.de << " " << d.ate;
    }
    EXPECT_EQ(PreparaImpressao(conexao, e, 2026, 0).selecao.ate, QDate(2025, 12, 31));
}

TEST(RegistroTipos, CreditorAndEarmarkTypes)
{
    const struct { const char *catec, *credor; } credores[] = {
        {"3.1.90.11.00", "Pessoal Civil"}, {"3.1.90.13.01", "Previdencia Social"}, {"3120", "Fornecedores"},
        {"41", "Fornecedores"},            {"32", "Transferencias"},              {"43xx", "Transferencias"},
        {"42", "Inversoes Finaceiras"},    {"4.4.90.52.00", "Outros"},            {"", "Outros"},
        {"3.1.90.1", "Outros"},
    };
    for (const auto &c : credores) EXPECT_EQ(TipoCredor(c.catec), c.credor) << c.catec;
    // A blank type counts as not earmarked, just like 'NV', whereas an unknown one such as "XX"
    // gives an empty group name and no default.
    const struct { const char *tipo, *grupo; } grupos[] = {
        {"EI", "Ensino"}, {"EF", "Ensino"}, {"FM", "FUNDEB"}, {"FO", "FUNDEB"}, {"NV", "Não Vinculada"},
        {"", "Não Vinculada"}, {"RD", "Amortização Ref. Divida Mobiliaria"}, {"PR", "Regime de Previdência"},
        {"SD", "Saúde"}, {"CS", "Saúde"}, {"XX", ""},
    };
    for (const auto &g : grupos) EXPECT_EQ(GrupoTipo(g.tipo), g.grupo) << g.tipo;
}

// Carried-over commitments (ficha 20, account 321100) for the upkeep:
//   201 'FM' group 001, category 3.3.90.39 without sub-element, unit 020301, F.R. 1
//   202 blank category, unit 999999 (not of this year), F.R. blank, functional short
//   203 its annulment (-20) with a stale classification; 204 an annulment of nothing
//   205 'EI' group 002, category "3.1.90.11.00" (SP: an analytic account)
const char *const Manutencao = R"(
INSERT INTO DESDIS (FICHA, EMPRESA, CODLO, TIPO, EXTRA, BALCO, VINGRUPO, VINCODIGO) VALUES (20, 1, '020301', 'NV', 'S', '321100', '01', '100');
INSERT INTO DESPES (PKEMP, NEMPG, FICHA, DATAE, VADEM, CODIF, TIPO, VINGRUPO, VINCODIGO, FRG, CODLO_ANT, CFPRO_ANT, CATEC_ANT, PKEMPR)
  VALUES (201, 31, 20, '10.05.2024', 1234.5, 1, 'FM', '001', '001', '1', '020301', '10.301.0001.2001.0000', '3.3.90.39.', 201);
INSERT INTO DESPES (PKEMP, NEMPG, FICHA, DATAE, VADEM, CODIF, TIPO, VINGRUPO, VINCODIGO, FRG, CODLO_ANT, CFPRO_ANT, CATEC_ANT)
  VALUES (202, 32, 20, '11.05.2024', 99.9, 2, 'NV', '001', '001', NULL, '999999', '10.301', NULL);
INSERT INTO DESPES (PKEMP, NEMPG, FICHA, DATAE, VADEM, CODIF, PKEMPA, CODLO_ANT)
  VALUES (203, 31, 20, '12.05.2024', -20, 1, 201, 'VELHA');
INSERT INTO DESPES (PKEMP, NEMPG, FICHA, DATAE, VADEM, CODIF, PKEMPA, CODLO_ANT)
  VALUES (204, 33, 20, '12.05.2024', -5, 1, NULL, 'SOZINHA');
INSERT INTO DESPES (PKEMP, NEMPG, FICHA, DATAE, VADEM, CODIF, TIPO, VINGRUPO, VINCODIGO, FRG, CODLO_ANT, CFPRO_ANT, CATEC_ANT)
  VALUES (205, 35, 20, '13.05.2024', 10, 2, 'EI', '002', '001', '2', '020301', '12.361.0001.2001.0000', '3.1.90.11.00');
INSERT INTO FRESPA (PKEMP, INSC, CODLO_ANT) VALUES (201, 'R', NULL);
INSERT INTO CONPLA_TCE (BALCO, TIPO) VALUES ('331901100', 'A');
INSERT INTO CONPLA_TCE (BALCO, TIPO) VALUES ('333903900', 'S');
INSERT INTO CONPLA_TCE (BALCO, TIPO) VALUES ('333903999', 'A');
INSERT INTO DESDIS (FICHA, EMPRESA, CODLO, EXTRA, BALCO) VALUES (40, 1, '020301', 'N', '331000');
)";

// The tests here change DESPES through the code under test, for instance category 3.3.90.39. of
// commitment 201, and each expects the values of the script above at its start. That is why the
// tables are loaded anew in SetUp.
class ManutencaoTeste : public ::testing::Test {
protected:
    void SetUp() override
    {
        conexao.open(banco.parametros());
        teste::executaScript(conexao, teste::CadastrosRestos);
        teste::executaScript(conexao, Manutencao);
    }
    teste::BancoVazio banco;
    db::Connection conexao;
};

TEST(ManutencaoRegras, GroupsAndCategoryChecksOfTheGridAndOfTheErrorList)
{
    // The samples sit on both sides of the limits: 1 and 7 pass, 0 and 8 do not; 91 and 97 pass,
    // 90 and 98 do not. Blanks around a code are ignored, but a letter after a digit spoils it.
    for (const char *valido : {"1", "7", "91", "97", " 3 "}) EXPECT_TRUE(VALIDA_GRUPO_FONTE(valido)) << valido;
    for (const char *invalido : {"", "0", "8", "90", "98", "B", "1A"}) EXPECT_FALSE(VALIDA_GRUPO_FONTE(invalido)) << invalido;
    // An empty result means the group is accepted. Otherwise the second argument comes back in
    // front of the message, followed by the refused code, even when that code is empty.
    EXPECT_EQ(VALIDA_GRUPO_APLICACAO("251", "RP"), "");
    EXPECT_EQ(VALIDA_GRUPO_APLICACAO("001", "RP"), "");
    EXPECT_EQ(VALIDA_GRUPO_APLICACAO("ABC", "RP"), "RP GRUPO DO CODIGO DE APLICAÇÃO = ABC");
    EXPECT_EQ(VALIDA_GRUPO_APLICACAO("", "RP"), "RP GRUPO DO CODIGO DE APLICAÇÃO = ");

    // The keys are nine-digit accounts: a 3 followed by the category without its dots, so
    // 3.3.90.39.00 becomes 333903900. 'A' marks an analytic account and 'S' a synthetic one.
    const PlanoAudesp plano = {{"331901100", "A"}, {"333903900", "S"}, {"344905200", "A"}, {"345000000", "A"},
                               {"300000000", "A"}};
    // An account that is not found is tried again with its digits zeroed from the right.
    // 4.4.90.52.31 gives 344905231, then 344905230, then 344905200, which is analytic and passes.
    // 3.9.90.39.00 meets nothing before 300000000, which is too general to count. Outside SP these
    // cases fail just for an incomplete category; in SP the plan decides as well.
    const struct { const char *catec; bool foraSP, sp; const char *relatorio; } casos[] = {
        {"", true, true, "NÃO EXISTE NA TABELA AUDESP"},
        {" .  .  .  . ", true, true, "NÃO EXISTE NA TABELA AUDESP"},
        {"3.3.", true, true, "NÃO EXISTE NA TABELA AUDESP"},
        {"3.1.90.11.00", false, false, ""},                           // analytic, found at once
        {"3.3.90.39.00", false, true, "Informe o subelemento"},       // synthetic
        {"3.3.90.39.07", false, true, "Informe o subelemento"},       // synthetic after the ninth
        {"4.4.90.52.31", false, false, ""},                           // analytic after the ninth and eighth
        {"4.5.11.22.33", false, false, ""},                           // analytic, found far up
        {"3.9.90.39.00", false, true, "NÃO EXISTE NA TABELA AUDESP"}, // found only at the second
        {"3.3.  .39.00", true, true, "NÃO EXISTE NA TABELA AUDESP"},  // no modality; never found
    };
    // The grid in SP and the error list must agree: sp is true exactly where relatorio has a text.
    // A new case should keep the two columns in step.
    for (const auto &c : casos) {
        EXPECT_EQ(ErroCategoriaGrade(c.catec, false, plano), c.foraSP) << c.catec;
        EXPECT_EQ(ErroCategoriaGrade(c.catec, true, plano), c.sp) << c.catec;
        EXPECT_EQ(ErroCategoriaRelatorio(c.catec, plano), QString::fromUtf8(c.relatorio)) << c.catec;
    }
}

TEST_F(ManutencaoTeste, LinesValidationAndSaveFollowTheUnitIntoFrespa)
{
    ManutencaoRestos m(conexao, QStringLiteral("SP"));
    std::vector<LinhaManutencao> linhas = m.Linhas();
    // The three are 201, 202 and 205, in that order; 203 and 204 have negative amounts. The
    // indexes used below depend on this order.
    ASSERT_EQ(linhas.size(), 3u);  // annulments are not listed
    EXPECT_EQ(linhas[0].PKEMP, 201);
    EXPECT_FALSE(linhas[0].ERROCODLO);
    EXPECT_TRUE(linhas[0].ERROCATEC);
    EXPECT_TRUE(linhas[1].ERROCODLO);
    EXPECT_FALSE(linhas[2].ERROCATEC);
    EXPECT_EQ(ManutencaoRestos::TemErro(linhas[0]), true);  // one error is enough to be shown
    EXPECT_EQ(ManutencaoRestos::TemErro(linhas[2]), false);

    EXPECT_EQ(m.Valida(linhas[1]), ManutencaoRestos::MensagemUnidadeInvalida());
    EXPECT_EQ(m.Valida(linhas[0]), ManutencaoRestos::MensagemCategoriaInvalida());
    // Completing the form is enough for Valida, even in SP and with account 333903900 entered as
    // synthetic, a case that ErroCategoriaGrade marks as an error there.
    linhas[0].CATEC_ANT = QStringLiteral("3.3.90.39.00");
    linhas[0].CODLO_ANT = QStringLiteral("020301");
    EXPECT_EQ(m.Valida(linhas[0]), "");
    m.Grava(linhas[0]);
    EXPECT_EQ(valorSql(conexao, "SELECT CATEC_ANT FROM DESPES WHERE PKEMP = 201").toString(), "3.3.90.39.00");
    // The script leaves the unit of 201 NULL in FRESPA, so this value can only have come from
    // Grava, which has to keep both tables in step.
    EXPECT_EQ(valorSql(conexao, "SELECT CODLO_ANT FROM FRESPA WHERE PKEMP = 201").toString(), "020301");
}

TEST_F(ManutencaoTeste, CompletingWith99ChangesOnlyWhatItCanAndListsTheRest)
{
    ManutencaoRestos m(conexao, QStringLiteral("SP"));
    std::vector<LinhaManutencao> linhas = m.Linhas();
    // The lines are changed in place as well as in the database, which is why linhas[0] below has
    // lost its error mark without a new reading. The result names the commitments left as they
    // were, by their number (32) and not by PKEMP (202).
    const QStringList deixadas = m.CorrigePara99(linhas);
    EXPECT_EQ(deixadas, QStringList{"Empenho 32: categoria \"em branco\""});
    // 99 is appended to "3.3.90.39.", giving account 333903999, which the script enters as
    // analytic. The application code of this 'FM' commitment moves from 001/001 to 251/000 in the
    // same pass.
    EXPECT_EQ(valorSql(conexao, "SELECT CATEC_ANT || ' ' || VINGRUPO || '/' || VINCODIGO FROM DESPES WHERE PKEMP = 201")
                  .toString(), "3.3.90.39.99 251/000");
    // The blank category must stay NULL, neither an empty text nor a lone 99.
    EXPECT_TRUE(valorSql(conexao, "SELECT CATEC_ANT FROM DESPES WHERE PKEMP = 202").isNull());
    EXPECT_FALSE(linhas[0].ERROCATEC);
    // A category of another form ("3.3.90.3" + blanks) is listed, never made "3.3.90.3  99".
    db::Query(conexao, QStringLiteral("UPDATE DESPES SET CATEC_ANT = '3.3.90.3  .' WHERE PKEMP = 201")).execute();
    // The lines must be read again, since the vector still holds the category from before the
    // UPDATE. The two left over are then 201 and 202.
    linhas = m.Linhas();
    EXPECT_EQ(m.CorrigePara99(linhas).size(), 2);
}

TEST_F(ManutencaoTeste, TheCascadeLeavesAnAnnulmentOfNothingAlone)
{
    ManutencaoRestos m(conexao, QStringLiteral("GO"));
    // The count is of annulments brought in line: 203 points to 201 through PKEMPA and is updated,
    // while 204 has no PKEMPA. The state is GO here, so the cascade does not depend on SP.
    EXPECT_EQ(m.CascataAnulacoes(), 1);
    // The cascade copies what the annulled commitment holds without judging it, so the incomplete
    // "3.3.90.39." is passed on too. Joining with || gives NULL if either column is NULL, so one
    // comparison covers both.
    EXPECT_EQ(valorSql(conexao, "SELECT CODLO_ANT || ' ' || CATEC_ANT FROM DESPES WHERE PKEMP = 203").toString(),
              "020301 3.3.90.39.");
    EXPECT_EQ(valorSql(conexao, "SELECT CODLO_ANT FROM DESPES WHERE PKEMP = 204").toString(), "SOZINHA");
}

TEST_F(ManutencaoTeste, TheSaoPauloErrorListByteForByte)
{
    QTemporaryDir pasta;
    const QString arquivo = pasta.filePath(QStringLiteral("RPAUDESP.TXT"));
    ManutencaoRestos m(conexao, QStringLiteral("SP"));
    // An empty result means the file was written; ASSERT ends the test here otherwise, before it
    // tries to read a file that may not exist.
    ASSERT_EQ(m.GravaRelatorioAudesp(arquivo), "");
    QFile f(arquivo);
    // Opened without the Text flag, so that Qt does not turn \r\n into \n and the line endings are
    // compared as well.
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // One commitment may appear under several headings: 32 is listed for its category, unit, F.R.
    // and functional code, with its blank fields kept as spacing. 35 appears for group 002 alone,
    // and the annulments do not appear. Accents are one byte each in Windows-1252, and 1234.5 is
    // written as 1.234,50.
    const QByteArray esperado = toWin1252(QStringLiteral(
        "<<  EMPENHOS SEM CATEGORIA ECÔNOMICA  >> \r\n"
        "PARA CORRIGIR OS ERROS ABAIXO CLIQUE SOBRE A LINHA DO EMPENHO E ESPECIFIQUE A CATEGORIA DOS EMPENHOS A SEGUIR...\r\n"
        " EMPENHO N ->32         11/05/2024            99,90 BETA SA\r\n\r\n"
        "\r\n<<  EMPENHOS COM UNIDADE ORÇAMENTÁRIA INVÁLIDA >> \r\n"
        "PARA CORRIGIR OS ERROS ABAIXO CLIQUE SOBRE A LINHA DO EMPENHO E ESPECIFIQUE A UNIDADE ORÇAMENTÁRIA VÁLIDA PARA O EXERCÍCIO .. \r\n\r\n"
        " EMPENHO N ->32         11/05/2024            99,90 BETA SA\r\n\r\n"
        "<<  CATEGORIA INVÁLIDA (NÃO EXISTE NA TABELA AUDESP) >> \r\n"
        " EMPENHO N ->31         10/05/2024  3.3.90.39.         1.234,50 ALFA LTDA\r\n\r\n"
        "<<  F.R. INVÁLIDA (Grupo da fonte de recurso inválido) >> \r\n"
        " EMPENHO N ->32         11/05/2024  F.R.            99,90 BETA SA\r\n\r\n"
        "<<  CATEGORIA INVÁLIDA (NÃO EXISTE NA TABELA AUDESP) >> \r\n"
        " EMPENHO N ->32         11/05/2024              99,90 BETA SA\r\n\r\n"
        "<<  FUNCIONAL INVÁLIDA (10.301) >> \r\n"
        " EMPENHO N ->32         11/05/2024              99,90 BETA SA\r\n\r\n"
        "<<  C.A. INVÁLIDA (Grupo do código de Aplicação inválido) >> \r\n"
        " EMPENHO N ->35         13/05/2024  C.A.002            10,00 BETA SA\r\n\r\n"));
    EXPECT_EQ(f.readAll(), esperado);

    // A folder that cannot be written: the message names the file, nothing is left.
    const QString semPasta = pasta.filePath(QStringLiteral("nao/existe/RPAUDESP.TXT"));
    // The parent folders do not exist and are not created on the way, so the failure has to come
    // back as a text and not as a file in some other place.
    EXPECT_TRUE(m.GravaRelatorioAudesp(semPasta).contains(semPasta));
    EXPECT_FALSE(QFile::exists(semPasta));
}

}  // namespace
