// The print rows of annex I: typed store plus both exercises' builder months, the line
// formulas, the twelve months of the period, the DTP and the limit rows.
#include "rgf/anexo01/LinhasImpressao.h"

#include "figures/Anexo1_DP_Q913.h"
#include "platform/dataset/ClientDataSet.h"
#include "rgf/PeriodoRGF.h"
#include "support/QtPrinters.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace q582;

namespace {

const Anexo1_DP_Q913::Entidade Prefeitura{false, QStringLiteral("1"), QStringLiteral("SP"), false};

// A builder output: ORDEM and VALOR1..VALOR12, each row given month by month.
void construtor(ClientDataSet &cds, const std::map<int, std::vector<int>> &linhas)
{
    cds.FieldDefs().Add(QStringLiteral("ORDEM"), FieldType::Integer);
    for (int m = 1; m <= 12; ++m) cds.FieldDefs().Add(QStringLiteral("VALOR%1").arg(m), FieldType::Float);
    cds.CreateDataSet();
    for (const auto &[ordem, meses] : linhas) {
        cds.Append();
        cds.FieldByName("ORDEM").SetAsInteger(ordem);
        for (std::size_t m = 0; m < meses.size(); ++m)
            cds.FieldByName(QStringLiteral("VALOR%1").arg(m + 1)).SetAsFloat(meses[m]);
        cds.Post();
    }
}

class Impressao : public ::testing::Test {
protected:
    void SetUp() override
    {
        pasta = dir.path() + u'/';
        // Typed: row 2 has 100 in May of the previous year and 50 in January; row 30 a
        // typed value the formula overrides; a legacy row "00090".
        ClientDataSet store;
        Anexo1_DP_Q913::CRIA_ARQUIVO(store, pasta, QString(), QStringLiteral("ANX1_DP_Q582_DADOS"), Prefeitura);
        store.LoadFromFile(armazem());
        ASSERT_TRUE(store.Locate("SEQ", 2));
        store.Edit();
        store.FieldByName("VALOR05").SetAsCurrency(100);
        store.FieldByName("VALOR13").SetAsCurrency(50);
        store.FieldByName("RESTOS").SetAsCurrency(7);
        store.Post();
        ASSERT_TRUE(store.Locate("SEQ", 30));
        store.Edit();
        store.FieldByName("VALOR13").SetAsCurrency(99999);
        store.Post();
        store.Append();
        store.FieldByName("SEQ").SetAsInteger(99);
        store.FieldByName("RECUR").SetAsString(QStringLiteral("00090"));
        store.FieldByName("VALOR13").SetAsCurrency(5);
        store.Post();
        store.SaveToFile();
        store.Close();
        // Builder, both years: row 2 1,000 a month, row 3 200 a month, row 6 (not
        // counted) 100 a month; the current year also line 95, which has no print row.
        construtor(anterior, {{2, std::vector<int>(12, 1000)}, {3, std::vector<int>(12, 200)}, {6, std::vector<int>(12, 100)}});
        construtor(atual, {{2, std::vector<int>(12, 1000)}, {3, std::vector<int>(12, 200)}, {6, std::vector<int>(12, 100)},
                           {95, std::vector<int>(12, 1)}});
    }
    QString armazem() const { return pasta + QStringLiteral("ANX1_DP_Q582_DADOS.XML"); }
    // The print rows of one run.
    LinhasImpressao roda(int tipo, int item, int unidade, bool comAnterior, Currency rcl, Currency b1 = {}, Currency b5 = {})
    {
        LinhasImpressao l(pasta);
        const PeriodoRGF p = *PeriodoRGF::DoItem(tipo, item, 2014);
        l.Calcula_Digitado_Stored(2014, QString(), false, Prefeitura, comAnterior ? &anterior : nullptr, atual);
        l.GravaRCL(rcl);
        l.CamposCalculados();
        l.Totaliza(p, unidade, 54, 51.3);
        l.Totaliza_DTP_A_B(p.ultimoDoAno(), b1, b5);
        return l;
    }
    Currency campo(const LinhasImpressao &l, int seq, const char *nome)
    {
        ClientDataSet cds;
        cds.LoadFromFile(l.caminho());
        EXPECT_TRUE(cds.Locate("SEQ", seq)) << seq;
        return cds.FieldByName(nome).AsCurrency();
    }

    QTemporaryDir dir;
    QString pasta;
    ClientDataSet anterior, atual;
};

TEST_F(Impressao, DozeMesesDeCadaPeriodo)
{
    // Row 2 per month: previous year 1,000 (May 1,100 with the typed 100), current year
    // 1,000 (January 1,050).
    const struct {
        int tipo, item;
        const char *meses;
        int ultimo;
        const char *linha2;
    } casos[] = {
        {Quadrimestre, 0, "Mai/2013 a Abri/2014", 16, "12150.0000"},  // VALOR05..VALOR16
        {Quadrimestre, 1, "Set/2013 a Ago/2014", 20, "12050.0000"},
        {Quadrimestre, 2, "Jan/2014 a Dez/2014", 24, "12050.0000"},   // the current year only
        {Semestre, 0, "Jul/2013 a Jun/2014", 18, "12050.0000"},
        {Semestre, 1, "Jan/2014 a Dez/2014", 24, "12050.0000"},
    };
    for (const auto &c : casos) {
        const PeriodoRGF p = *PeriodoRGF::DoItem(c.tipo, c.item, 2014);
        EXPECT_EQ(LinhasImpressao::Meses(p, 2014), QLatin1String(c.meses));
        EXPECT_EQ(LinhasImpressao::UltimoMes(p), c.ultimo);
        const LinhasImpressao l = roda(c.tipo, c.item, 1, true, Currency(100000));
        EXPECT_EQ(campo(l, 2, "TOTAL").toString(4), QLatin1String(c.linha2)) << c.meses;
    }
}

TEST_F(Impressao, FormulasDTPELimites)
{
    // First quadrimester: row 1 = 2 + 3 (+ 4 = 0), row 5 = 6 (rows 10 to 18 absent),
    // row 30 = 1 - 5 whatever was typed in it.
    const LinhasImpressao l = roda(Quadrimestre, 0, 1, true, Currency(100000));
    EXPECT_EQ(campo(l, 1, "VALOR13"), Currency(1250));
    EXPECT_EQ(campo(l, 5, "VALOR13"), Currency(100));
    EXPECT_EQ(campo(l, 30, "VALOR13"), Currency(1150));
    EXPECT_EQ(l.Total(30), Currency(12 * 1100 + 150));        // with the typed 100 and 50
    EXPECT_EQ(l.Total(40), l.Total(30));                      // not the year's end
    EXPECT_EQ(l.Total(60).toString(4), QStringLiteral("13.3500"));  // 13,350 of 100,000
    EXPECT_EQ(l.Total(70), Currency(54000));
    EXPECT_EQ(l.Total(80), Currency(51300));
    // typed values kept beside the computed ones; the legacy row left out
    EXPECT_EQ(campo(l, 2, "RESTOS"), Currency(7));
    ClientDataSet cds;
    cds.LoadFromFile(l.caminho());
    EXPECT_FALSE(cds.Locate("RECUR", QStringLiteral("00090")));
    EXPECT_FALSE(cds.Locate("SEQ", 95));
    cds.Close();
    ClientDataSet store;
    store.LoadFromFile(armazem());
    EXPECT_TRUE(store.Locate("RECUR", QStringLiteral("00090")));
}

TEST_F(Impressao, FimDoAnoMilharSemAnteriorESemRCL)
{
    // Third quadrimester: the DTP adds the unprocessed unpaid commitments, 10,000 of the
    // gross expense less 2,000 of the items not counted.
    LinhasImpressao l = roda(Quadrimestre, 2, 1, true, Currency(100000), Currency(10000), Currency(2000));
    EXPECT_EQ(l.Total(40), l.Total(30) + Currency(8000));
    EXPECT_EQ(l.Total(60), *l.Total(40).dividedBy(1000));  // of an RCL of 100,000

    // No previous exercise: VALOR01..VALOR12 keep only the typed values.
    l = roda(Quadrimestre, 0, 1, false, Currency(100000));
    EXPECT_EQ(campo(l, 2, "VALOR05"), Currency(100));
    EXPECT_EQ(campo(l, 2, "VALOR06"), Currency());

    // No RCL reaching the rows: the share is 0, never a division by zero.
    l = roda(Quadrimestre, 0, 1, true, Currency());
    EXPECT_EQ(l.Total(60), Currency());

    // Thousands: twelve months adding up to 1,234,567.89 give 1,234.5679.
    l.Calcula_Digitado_Stored(2014, QString(), false, Prefeitura, nullptr, atual);
    ClientDataSet cds;
    cds.LoadFromFile(l.caminho());
    ASSERT_TRUE(cds.Locate("SEQ", 7));
    cds.Edit();
    cds.FieldByName("VALOR13").SetAsCurrency(Currency::fromDouble(1234567.89));
    cds.Post();
    cds.SaveToFile(l.caminho());
    cds.Close();
    l.Totaliza(*PeriodoRGF::DoItem(Quadrimestre, 2, 2014), 1000, 54, 51.3);
    EXPECT_EQ(l.Total(7).toString(4), QStringLiteral("1234.5679"));
}

}  // namespace
