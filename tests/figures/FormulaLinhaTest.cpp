// The line formula under both of its policies: the typed-in stores (value and title
// passes over the store's file) and the annex builders (Totaliza_Linha over the dataset).

#include "figures/CamposCalculados.h"
#include "figures/FormulaLinha.h"
#include "platform/dataset/ClientDataSet.h"
#include "support/DialogoRoteiro.h"
#include "support/QtPrinters.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <optional>

using namespace q582;

namespace {

Currency C(const char *texto)
{
    return *Currency::parse(QString::fromLatin1(texto));
}

// Operand lines shared by every case: key, VALOR01, VALOR02. Line 7 exists twice.
struct Operando {
    double seq;
    const char *v1, *v2;
};
const Operando Operandos[] = {
    {2, "4", "0"},  {3, "10", "1.5"}, {4, "20", "2.25"}, {5, "5", "0.125"},
    {6, "0", "3"},  {7, "1", "1"},    {7, "2", "2"},     {16.1, "100", "7"},
};

using Esperado = std::optional<std::pair<const char *, const char *>>;  // nullopt: conversion error
const Esperado Erro = std::nullopt;

struct Caso {
    const char *formula;
    Esperado armazem;    // value pass of a store
    Esperado construtor; // Totaliza_Linha of a builder
};

const Caso Casos[] = {
    // Left to right; the store keeps 4 decimals, the builder rounds to 2 (half away from zero).
    {"3+4+5-", {{"25", "3.625"}}, {{"25", "3.63"}}},
    {"5+2*", {{"20", "0"}}, {{"20", "0"}}},
    {"5*", {{"0", "0"}}, {{"0", "0"}}},
    {"3+4", {{"10", "1.5"}}, {{"10", "1.5"}}},  // text after the last operator is ignored
    {"03+04+", {{"30", "3.75"}}, {{"30", "3.75"}}},
    // An empty formula: the store never writes the line, the builder writes 0.
    {"", {{"9", "9"}}, {{"0", "0"}}},
    // Missing operand: skipped by the store, 0 for the builder (visible under "*").
    {"3+9+", {{"10", "1.5"}}, {{"10", "1.5"}}},
    {"3+9*", {{"10", "1.5"}}, {{"0", "0"}}},
    // Duplicate operand: the first line for the store, the sum for the builder.
    {"7+", {{"1", "1"}}, {{"3", "3"}}},
    // Division: per column for the store; the builder zeroes the line when the divisor's
    // first column is 0.
    {"3+2/", {{"2.5", "0"}}, {{"2.5", "0"}}},
    {"3+6/", {{"0", "0.5"}}, {{"0", "0"}}},
    {"5+3/", {{"0.5", "0.0833"}}, {{"0.5", "0.08"}}},
    // Ranges: the builder's own form, a conversion error in a store.
    // Without an operator the store reads no term at all.
    {"SOMA(3:5)", {{"0", "0"}}, {{"35", "3.88"}}},
    {"SOMA(3:5)+", Erro, {{"35", "3.88"}}},
    {"SOMA(5:3)+", Erro, {{"0", "0"}}},
    // The last line numbers there are; a range longer than any table is unreadable.
    {"SOMA(2147483646:2147483647)+", Erro, {{"0", "0"}}},
    {"SOMA(1:2000000000)+", Erro, Erro},
    // The widest range read, 10,000 lines (line 50 itself included), and one line more.
    {"SOMA(2:10001)+", Erro, {{"51", "18.88"}}},
    {"SOMA(2147473648:2147483647)+", Erro, {{"0", "0"}}},
    {"SOMA(2:10002)+", Erro, Erro},
    // Decimal and padded operands: only the store reads them.
    {"16.1+", {{"100", "7"}}, Erro},
    {"3+  4+", {{"30", "3.75"}}, Erro},
    // Unreadable operands.
    {"+3+", Erro, Erro},
    {"3++", Erro, Erro},
    {"A+", Erro, Erro},
};

void PrintTo(const Caso &c, std::ostream *os)
{
    *os << '"' << c.formula << '"';
}

class FormulaLinhaTest : public ::testing::TestWithParam<Caso> {
protected:
    QTemporaryDir pasta;
};

void confere(const Esperado &esperado, const std::function<std::vector<Currency>()> &avalia)
{
    if (!esperado) {
        try {
            avalia();
            ADD_FAILURE() << "esperava erro de conversão";
        } catch (const DataSetError &e) {
            EXPECT_EQ(e.kind(), DataSetError::Kind::Conversion) << e.mensagem().toStdString();
        }
        return;
    }
    const auto v = avalia();
    EXPECT_EQ(v.at(0), C(esperado->first));
    EXPECT_EQ(v.at(1), C(esperado->second));
}

// A store with the operand lines and line 50 carrying the formula, evaluated by the
// value pass; the result read back from the file.
TEST_P(FormulaLinhaTest, ValuePassOfAStore)
{
    const QString arquivo = pasta.filePath(QStringLiteral("LOJA.XML"));
    {
        ClientDataSet ds;
        ds.FieldDefs().Add(QStringLiteral("SEQ"), FieldType::Float);
        ds.FieldDefs().Add(QStringLiteral("TPEM"), FieldType::String, 2);
        ds.FieldDefs().Add(QStringLiteral("CALCULO"), FieldType::String, 80);
        ds.FieldDefs().Add(QStringLiteral("VALOR01"), FieldType::Currency);
        ds.FieldDefs().Add(QStringLiteral("VALOR02"), FieldType::Currency);
        ds.CreateDataSet();
        for (const auto &o : Operandos)
            ds.AppendRecord({o.seq, QString(), QString(), QVariant::fromValue(C(o.v1)), QVariant::fromValue(C(o.v2))});
        ds.AppendRecord({50.0, QString(), QString::fromLatin1(GetParam().formula), QVariant::fromValue(C("9")),
                         QVariant::fromValue(C("9"))});
        ds.SaveToFile(arquivo);
    }
    ClientDataSet D;
    D.SetFileName(arquivo);
    confere(GetParam().armazem, [&] {
        CAMPOS_CALCULADOS_FORMULA(D, 2);
        ClientDataSet leitura;
        leitura.LoadFromFile(arquivo);
        EXPECT_TRUE(leitura.Locate(QStringLiteral("SEQ"), 50.0));
        return std::vector<Currency>{leitura.FieldByName(QStringLiteral("VALOR01")).AsCurrency(),
                                     leitura.FieldByName(QStringLiteral("VALOR02")).AsCurrency()};
    });
}

// A builder's dataset (Float amounts keyed by ORDEM) with the total line 50.
TEST_P(FormulaLinhaTest, TotalOfABuilder)
{
    ClientDataSet cds;
    cds.FieldDefs().Add(QStringLiteral("ORDEM"), FieldType::Integer);
    cds.FieldDefs().Add(QStringLiteral("VALOR01"), FieldType::Float);
    cds.FieldDefs().Add(QStringLiteral("VALOR02"), FieldType::Float);
    cds.CreateDataSet();
    for (const auto &o : Operandos)
        if (o.seq == int(o.seq))  // a builder's keys are integers
            cds.AppendRecord({int(o.seq), C(o.v1).toDouble(), C(o.v2).toDouble()});
    cds.AppendRecord({50, 9.0, 9.0});
    const QStringList colunas{QStringLiteral("VALOR01"), QStringLiteral("VALOR02")};
    confere(GetParam().construtor, [&] {
        Totaliza_Linha(QStringLiteral("ORDEM"), 50, QString::fromLatin1(GetParam().formula), cds, colunas);
        EXPECT_TRUE(cds.Locate(QStringLiteral("ORDEM"), 50));
        return std::vector<Currency>{cds.FieldByName(QStringLiteral("VALOR01")).AsCurrency(),
                                     cds.FieldByName(QStringLiteral("VALOR02")).AsCurrency()};
    });
}

INSTANTIATE_TEST_SUITE_P(Cases, FormulaLinhaTest, ::testing::ValuesIn(Casos));

// ---- Whole passes over a store -------------------------------------------------------

// A store line: SEQ, TPEM, CALCULO, VALOR01.
using LinhaArmazem = std::tuple<double, const char *, const char *, const char *>;

class PassadasArmazemTest : public ::testing::Test {
protected:
    // SEQ Integer, TPEM, CALCULO, VALOR01: one column is enough here.
    void cria(const std::vector<LinhaArmazem> &linhas, FieldType tipoSeq = FieldType::Integer)
    {
        ClientDataSet ds;
        ds.FieldDefs().Add(QStringLiteral("SEQ"), tipoSeq);
        ds.FieldDefs().Add(QStringLiteral("TPEM"), FieldType::String, 2);
        ds.FieldDefs().Add(QStringLiteral("CALCULO"), FieldType::String, 80);
        ds.FieldDefs().Add(QStringLiteral("VALOR01"), FieldType::Currency);
        ds.CreateDataSet();
        for (const auto &[seq, tpem, calculo, valor] : linhas)
            ds.AppendRecord({seq, QString::fromLatin1(tpem), QString::fromLatin1(calculo),
                             QVariant::fromValue(C(valor))});
        ds.SaveToFile(arquivo);
        D.SetFileName(arquivo);
    }
    Currency valor(double seq)
    {
        ClientDataSet leitura;
        leitura.LoadFromFile(arquivo);
        EXPECT_TRUE(leitura.Locate(QStringLiteral("SEQ"), seq)) << seq;
        return leitura.FieldByName(QStringLiteral("VALOR01")).AsCurrency();
    }

    QTemporaryDir pasta;
    QString arquivo = pasta.filePath(QStringLiteral("LOJA.XML"));
    ClientDataSet D;
};

// Totals of totals settle after one press of OK; title lines see the value lines' new
// results; a title line without formula keeps what was typed.
TEST_F(PassadasArmazemTest, ChainedTotalsSettleInOneEvaluation)
{
    cria({{30, "TI", "20+10+", "0"},  // listed before what it names
          {20, "TI", "10+3+", "0"},
          {10, "TI", "3+4+40+", "0"},
          {3, "", "", "1"},
          {4, "", "", "2"},
          {40, "VA", "41+3+", "0"},   // value line naming a value line evaluated later
          {41, "VA", "3+4+", "0"},
          {60, "TI", "", "77"}});
    CAMPOS_CALCULADOS_FORMULA(D, 1);
    CAMPOS_CALCULADOS_TITULOS(D, 1);
    EXPECT_EQ(valor(41), C("3"));
    EXPECT_EQ(valor(40), C("4"));
    EXPECT_EQ(valor(10), C("7"));
    EXPECT_EQ(valor(20), C("8"));
    EXPECT_EQ(valor(30), C("15"));
    EXPECT_EQ(valor(60), C("77"));
    EXPECT_FALSE(D.Active());
}

// The window's filter hides operand lines; in the title pass it also hides title lines.
TEST_F(PassadasArmazemTest, FilterOfTheWindowHidesLines)
{
    cria({{3, "", "", "1"}, {40, "", "", "5"}, {10, "", "3+40+", "0"}, {41, "TI", "3+", "9"}});
    D.SetFilter(QStringLiteral("SEQ < 30"));
    CAMPOS_CALCULADOS_FORMULA(D, 1);
    CAMPOS_CALCULADOS_TITULOS(D, 1);
    EXPECT_EQ(valor(10), C("1"));
    EXPECT_EQ(valor(41), C("9"));
}

// A conversion error keeps, on disk, the lines evaluated before it and nothing after.
TEST_F(PassadasArmazemTest, ConversionErrorSavesWhatWasEvaluated)
{
    cria({{3, "", "", "1"}, {10, "", "3+3+", "0"}, {20, "", "SOMA(1:3)+", "5"}, {30, "", "3+", "6"}});
    EXPECT_THROW(CAMPOS_CALCULADOS_FORMULA(D, 1), DataSetError);
    EXPECT_EQ(valor(10), C("2"));
    EXPECT_EQ(valor(20), C("5"));
    EXPECT_EQ(valor(30), C("6"));
}

// The title pass reads an operand as the key field does: a fraction needs the comma.
TEST_F(PassadasArmazemTest, TitlePassReadsOperandsAsTheKeyField)
{
    cria({{16.1, "", "", "3"}, {20, "TI", "16,1+", "0"}, {30, "TI", "16.1+", "0"}}, FieldType::Float);
    EXPECT_THROW(CAMPOS_CALCULADOS_TITULOS(D, 1), DataSetError);
    EXPECT_EQ(valor(20), C("3"));
}

// ---- Evaluation order and circular formulas ------------------------------------------

struct CasoOrdem {
    const char *nome;
    std::vector<LinhaArmazem> linhas;
    std::vector<std::pair<double, const char *>> esperado;  // VALOR01 after one OK
    const char16_t *aviso = nullptr;  // the one message of the OK press, if any
    bool erroConversao = false;       // the value pass stops (and the title pass is not run)
    FieldType tipoSeq = FieldType::Integer;
    const char *filtro = "";
};

const char16_t *const AvisoLinha2 =
    u"Fórmula circular na linha 2.\nEssa linha depende do próprio valor; corrija a fórmula.";

const CasoOrdem CasosOrdem[] = {
    // Totals listed before the lines they total settle in one OK, in either pass.
    {"cadeia_fora_de_ordem",
     {{1, "", "", "5"}, {10, "", "20+1+", "0"}, {20, "", "30+", "0"}, {30, "", "1+1+", "0"},
      {40, "TI", "50+10+", "0"}, {50, "TI", "20+", "0"}},
     {{30, "10"}, {20, "10"}, {10, "15"}, {50, "10"}, {40, "25"}}},
    // A line naming itself is computed once from the values it had (0 + 10), not once
    // per other formula line of the store; the lines that read it see that result.
    {"autorreferencia",
     {{1, "", "", "10"}, {2, "", "2+1+", "0"}, {3, "", "2+", "0"}, {4, "", "3+", "0"},
      {5, "", "4+", "0"}, {6, "", "5+", "0"}},
     {{2, "10"}, {3, "10"}, {4, "10"}, {5, "10"}, {6, "10"}},
     AvisoLinha2},
    // Each line of a cycle reads the other as it was before OK; line 7 reads both results.
    {"ciclo_de_duas_linhas",
     {{1, "", "", "10"}, {5, "", "6+1+", "1"}, {6, "", "5+", "2"}, {7, "", "5+6+", "0"}},
     {{5, "12"}, {6, "1"}, {7, "13"}},
     u"Fórmula circular nas linhas 5, 6.\nEssas linhas dependem do próprio valor; corrija as fórmulas."},
    {"titulo_circular_com_chave_fracionaria",
     {{1, "", "", "10"}, {16.1, "TI", "16,1+1+", "4"}, {30, "TI", "16,1+", "0"}},
     {{16.1, "14"}, {30, "14"}},
     u"Fórmula circular na linha 16,1.\nEssa linha depende do próprio valor; corrija a fórmula.",
     false, FieldType::Float},
    // Circular lines of both passes are named together, once per OK.
    {"ciclos_nas_duas_passadas",
     {{1, "", "", "10"}, {2, "", "2+1+", "0"}, {20, "TI", "21+1+", "0"}, {21, "TI", "20+", "0"}},
     {{2, "10"}, {20, "10"}, {21, "0"}},
     u"Fórmula circular nas linhas 2, 20, 21.\nEssas linhas dependem do próprio valor; corrija as fórmulas."},
    // A line hidden by the window's filter is not found, not even by itself.
    {"autorreferencia_oculta_pelo_filtro",
     {{3, "", "", "1"}, {40, "", "40+3+", "5"}},
     {{40, "1"}}, nullptr, false, FieldType::Integer, "SEQ < 30"},
    // A range names no line in a store: without an operator it reads no term; with one it
    // is a conversion error, reported as such (not as a cycle) before the lines after it.
    {"soma_sem_operador",
     {{1, "", "", "1"}, {2, "", "SOMA(1:3)", "7"}, {3, "", "2+", "9"}},
     {{2, "0"}, {3, "0"}}},
    {"soma_com_operador",
     {{1, "", "", "1"}, {2, "", "SOMA(1:3)+", "7"}, {3, "", "2+", "9"}},
     {{2, "7"}, {3, "9"}}, nullptr, true},
};

void PrintTo(const CasoOrdem &c, std::ostream *os)
{
    *os << c.nome;
}

class OrdemFormulasTest : public PassadasArmazemTest, public ::testing::WithParamInterface<CasoOrdem> {
protected:
    teste::DialogoRoteiro dialogos;
};

// One press of OK: value pass, then title pass.
TEST_P(OrdemFormulasTest, OnePressOfOk)
{
    const CasoOrdem &c = GetParam();
    cria(c.linhas, c.tipoSeq);
    D.SetFilter(QString::fromLatin1(c.filtro));
    if (c.erroConversao) {
        EXPECT_THROW(CAMPOS_CALCULADOS_FORMULA(D, 1), DataSetError);
    } else {
        CAMPOS_CALCULADOS_FORMULA(D, 1);
        CAMPOS_CALCULADOS_TITULOS(D, 1);
    }
    for (const auto &[seq, esperado] : c.esperado)
        EXPECT_EQ(valor(seq), C(esperado)) << "linha " << seq;
    if (!c.aviso) {
        EXPECT_TRUE(dialogos.mostrados.empty());
        return;
    }
    ASSERT_EQ(dialogos.mostrados.size(), 1u);
    EXPECT_EQ(dialogos.mostrados[0].texto, QString::fromUtf16(c.aviso));
    EXPECT_EQ(dialogos.mostrados[0].tipo, TipoDialogo::Aviso);
}

INSTANTIATE_TEST_SUITE_P(Cases, OrdemFormulasTest, ::testing::ValuesIn(CasosOrdem),
                         [](const auto &info) { return std::string(info.param.nome); });

// Builders total in call order, so a total of totals is right at once; a target that no
// line has changes nothing.
TEST(TotalizaLinhaTest, ChainedAndAbsentTargets)
{
    ClientDataSet cds;
    cds.FieldDefs().Add(QStringLiteral("ORDEM"), FieldType::Integer);
    cds.FieldDefs().Add(QStringLiteral("VALOR01"), FieldType::Float);
    cds.CreateDataSet();
    for (auto [ordem, v] : {std::pair{1, 1234.57}, {2, 0.01}, {10, 0.0}, {20, 0.0}})
        cds.AppendRecord({ordem, v});
    const QStringList col{QStringLiteral("VALOR01")};
    cds.SetFilter(QStringLiteral("ORDEM = 1"));
    cds.SetFiltered(true);
    Totaliza_Linha(QStringLiteral("ORDEM"), 10, QStringLiteral("1+2+"), cds, col);
    Totaliza_Linha(QStringLiteral("ORDEM"), 20, QStringLiteral("10+1+"), cds, col);
    Totaliza_Linha(QStringLiteral("ORDEM"), 99, QStringLiteral("1+"), cds, col);
    EXPECT_FALSE(cds.Filtered());
    EXPECT_EQ(cds.RecordCount(), 4);
    ASSERT_TRUE(cds.Locate(QStringLiteral("ORDEM"), 20));
    EXPECT_EQ(cds.FieldByName(QStringLiteral("VALOR01")).AsCurrency(), C("2469.15"));
}

}  // namespace

// A table with columns of its own (the annex III print file's forecast after the months):
// the value pass applies every operator to each; the title pass applies only "+" and "-"
// to the columns named so, whose accumulator "*" and "/" leave as it is.
TEST(ColunasArmazemTest, TheTitlePassOnlyAddsAndSubtractsTheNamedColumns)
{
    QTemporaryDir pasta;
    const QString arquivo = pasta.filePath(QStringLiteral("IMPRESSAO.XML"));
    {
        ClientDataSet ds;
        ds.FieldDefs().Add(QStringLiteral("SEQ"), FieldType::Integer);
        ds.FieldDefs().Add(QStringLiteral("TPEM"), FieldType::String, 2);
        ds.FieldDefs().Add(QStringLiteral("CALCULO"), FieldType::String, 80);
        ds.FieldDefs().Add(QStringLiteral("VALOR01"), FieldType::Currency);
        ds.FieldDefs().Add(QStringLiteral("PREV_ATUAL"), FieldType::Currency);
        ds.CreateDataSet();
        const auto linha = [&](int seq, const char *tpem, const char *calculo, const char *valor) {
            ds.AppendRecord({seq, QString::fromLatin1(tpem), QString::fromLatin1(calculo), QVariant::fromValue(C(valor)),
                             QVariant::fromValue(C(valor))});
        };
        linha(2, "VA", "", "4");
        linha(5, "VA", "", "10");
        linha(10, "VA", "5+2*", "0");
        linha(20, "TI", "5+2*", "0");
        linha(30, "TI", "5+2/3-", "0");
        ds.SaveToFile(arquivo);
    }
    ClientDataSet D;
    D.SetFileName(arquivo);
    const QStringList colunas{QStringLiteral("VALOR01"), QStringLiteral("PREV_ATUAL")};
    CAMPOS_CALCULADOS_FORMULA(D, colunas, {QStringLiteral("PREV_ATUAL")});
    CAMPOS_CALCULADOS_TITULOS(D, colunas, {QStringLiteral("PREV_ATUAL")});
    ClientDataSet lido;
    lido.LoadFromFile(arquivo);
    const auto valores = [&](int seq) {
        EXPECT_TRUE(lido.Locate(QStringLiteral("SEQ"), seq));
        return lido.FieldByName(QStringLiteral("VALOR01")).AsCurrency().toString(4) + u' ' +
               lido.FieldByName(QStringLiteral("PREV_ATUAL")).AsCurrency().toString(4);
    };
    EXPECT_EQ(valores(10), QStringLiteral("40.0000 40.0000"));
    EXPECT_EQ(valores(20), QStringLiteral("40.0000 10.0000"));
    EXPECT_EQ(valores(30), QStringLiteral("2.5000 10.0000"));  // line 3 does not exist
}
