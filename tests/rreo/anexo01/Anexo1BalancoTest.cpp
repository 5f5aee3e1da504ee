// Both sides of annex I together: the deficit (revenue side) meets the expenditure total
// it is derived from, a print run shares the statements both sides need, and the
// benchmark's hand-written reference (bench/ReferenciaAnexo1.h) gives the builders'
// figures, on a small year worked out by hand and on the demo exercise.
//
// The small year (2026), in deficit, with a reservation commitment:
//
//   revenue  '1112.02.00' (line 4): forecast 100,000.00; 60,000.00 received on 10.03
//   expense  appropriation 1 '3.1.90.11' (line 3): 200,000.00; commitment 100 of
//              80,000.00 on 05.01, liquidated 50,000.00 on 31.01 (30,000.00 unliquidated
//              at year end)
//            appropriation 2 '3.3.90.39' (line 5): 50,000.00; reservation commitment 101
//              ('RD') of 20,000.00 on 20.02, reinforced by 5,000.00 (movement 102) on
//              25.02, never liquidated: 25,000.00 unliquidated at year end, counted on
//              either side only when the module's RD parameter says so
#include "rreo/anexo01/uRREO_ANX1_DESPESA.h"
#include "rreo/anexo01/uRREO_ANX1_RECEITA.h"

#include "../../../bench/ReferenciaAnexo1.h"
#include "fixture/InstalacaoTeste.h"
#include "platform/Progresso.h"
#include "platform/dataset/ClientDataSet.h"
#include "platform/db/Query.h"
#include "platform/db/ScriptRunner.h"
#include "shell/BaseDados.h"
#include "support/QtPrinters.h"

#include <gtest/gtest.h>

using namespace q582;
namespace {

const char *const AnoDeficitario = R"(
INSERT INTO CADCLI (EMPRESA, MEXER) VALUES (1, '2026');
INSERT INTO PARAMEDU (ID, RD) VALUES (1, 'F');
INSERT INTO RECDIS (FICHA, CODRE, EXTRA, TOTOR) VALUES (1, '1112.02.00', 'N', 100000.00);
INSERT INTO RECEIT (SEQ, FICHA, DTLAN, VAREC) VALUES (1, 1, '10.03.2026', 60000.00);
INSERT INTO DESDIS (FICHA, CATEC, ELEMENTO, TIPO, EXTRA, DOTAC) VALUES (1, '3.1.90.11.00', '11', 'NV', 'N', 200000.00);
INSERT INTO DESDIS (FICHA, CATEC, ELEMENTO, TIPO, EXTRA, DOTAC) VALUES (2, '3.3.90.39.00', '39', 'NV', 'N', 50000.00);
INSERT INTO DESPES (PKEMP, FICHA, DATAE, VADEM, TPEM, PKEMPA, CATEC, ELEMENTO, TIPO) VALUES (100, 1, '05.01.2026', 80000.00, 'OR', NULL, '3.1.90.11.00', '11', 'NV');
INSERT INTO DESPES (PKEMP, FICHA, DATAE, VADEM, TPEM, PKEMPA, CATEC, ELEMENTO, TIPO) VALUES (101, 2, '20.02.2026', 20000.00, 'RD', NULL, '3.3.90.39.00', '39', 'NV');
INSERT INTO DESPES (PKEMP, FICHA, DATAE, VADEM, TPEM, PKEMPA, CATEC, ELEMENTO, TIPO) VALUES (102, 2, '25.02.2026', 5000.00, NULL, 101, '3.3.90.39.00', '39', 'NV');
INSERT INTO DESLIQ (PKLIQ, PKEMP, DATAE, VALIQ) VALUES (1, 100, '31.01.2026', 50000.00);
)";

ParametrosConstrutor bimestre(int b, int divisor = 1)
{
    ParametrosConstrutor p;
    p.DATAI = QDate(2026, 2 * b - 1, 1);
    p.DATAF = QDate(2026, 2 * b, 1).addMonths(1).addDays(-1);
    p.DIVISOR = divisor;
    return p;
}

// Both sides of one run, revenue first as the annex window runs them.
struct Anexo1 {
    ClientDataSet receita{QStringLiteral("cdsReceita")};
    ClientDataSet despesa{QStringLiteral("cdsDespesa")};
    ProgressoNulo progresso{0};

    void gera(Tdm &dm, const ParametrosConstrutor &p)
    {
        TRREO_ANX1_RECEITA::GeraQuadro(receita, progresso, p, dm);
        TRREO_ANX1_DESPESA::GeraQuadro(despesa, progresso, p, dm);
    }
    static Currency coluna(ClientDataSet &cds, int ordem, const QString &nome)
    {
        EXPECT_TRUE(cds.Locate(QStringLiteral("ORDEM"), ordem)) << "line " << ordem;
        return cds.FieldByName(nome).AsCurrency();
    }
    Currency receitaDe(int ordem, const QString &coluna) { return Anexo1::coluna(receita, ordem, coluna); }
    Currency despesaDe(int ordem, const QString &coluna) { return Anexo1::coluna(despesa, ordem, coluna); }
};

void defineReserva(Tdm &dm, const char *rd)
{
    db::Query(dm.Conexao, QStringLiteral("UPDATE PARAMEDU SET RD = '%1'").arg(QLatin1String(rd))).execute();
}

// Every figure of the reference, in R$1, is the builders' (a figure the reference leaves
// out, no movement having reached it, is the builders' 0).
void confereReferencia(Tdm &dm, const ParametrosConstrutor &p)
{
    Anexo1 anexo;
    anexo.gera(dm, p);
    const bench::FigurasAnexo1 f = bench::ReferenciaAnexo1(dm.Conexao, p);
    const auto de = [](const std::map<std::pair<int, QString>, Currency> &figuras, int ordem, const char *coluna) {
        const auto it = figuras.find({ordem, QString::fromLatin1(coluna)});
        return it == figuras.end() ? Currency() : it->second;
    };
    for (const auto &regra : bench::referencia::RegrasReceita()) {
        const int l = regra.ordem;
        SCOPED_TRACE(testing::Message() << "revenue line " << l);
        EXPECT_EQ(anexo.receitaDe(l, QStringLiteral("PREV_INICIAL")), de(f.receita, l, "PREV_INICIAL"));
        EXPECT_EQ(anexo.receitaDe(l, QStringLiteral("PREV_ATUAL")),
                  de(f.receita, l, "PREV_INICIAL") + de(f.receita, l, "ALTERACAO"));
        EXPECT_EQ(anexo.receitaDe(l, QStringLiteral("PERIODO")), de(f.receita, l, "PERIODO"));
        EXPECT_EQ(anexo.receitaDe(l, QStringLiteral("ACUMULADA")), de(f.receita, l, "ACUMULADA"));
    }
    for (const auto &regra : bench::referencia::RegrasDespesa()) {
        const int l = regra.ordem;
        SCOPED_TRACE(testing::Message() << "expenditure line " << l);
        const bool rpps = l == TRREO_ANX1_DESPESA::LinhaReservaRpps;
        EXPECT_EQ(anexo.despesaDe(l, QStringLiteral("DOT_INICIAL")),
                  de(f.despesa, l, rpps ? "DOT_RPPS" : "DOT_INICIAL"));
        EXPECT_EQ(anexo.despesaDe(l, QStringLiteral("CRED_ADD")), de(f.despesa, l, rpps ? "CRED_RPPS" : "CRED_ADD"));
        for (const char *coluna : {"DEMP_PER", "DEMP_ACUM", "DLIQ_PER", "DLIQ_ACUM", "RP_NAO_PROCESSADO"})
            EXPECT_EQ(anexo.despesaDe(l, QString::fromLatin1(coluna)), de(f.despesa, l, coluna)) << coluna;
    }
    const auto positivo = [](Currency v) { return v > Currency() ? v : Currency(); };
    EXPECT_EQ(anexo.receitaDe(TRREO_ANX1_RECEITA::LinhaDeficit, QStringLiteral("ACUMULADA")),
              positivo(f.despesaDoDeficit -
                       anexo.receitaDe(TRREO_ANX1_RECEITA::LinhaComRefinanciamento, QStringLiteral("ACUMULADA"))));
    EXPECT_EQ(anexo.despesaDe(TRREO_ANX1_DESPESA::LinhaSuperavit, QStringLiteral("DLIQ_ACUM")),
              positivo(f.receitaAteOPeriodo -
                       anexo.despesaDe(TRREO_ANX1_DESPESA::LinhaComRefinanciamento, QStringLiteral("DLIQ_ACUM"))));
    EXPECT_EQ(anexo.receitaDe(TRREO_ANX1_RECEITA::LinhaSuperavitFinanceiro, QStringLiteral("ACUMULADA")),
              f.superavitFinanceiro);
}

class Anexo1Balanco : public teste::InstalacaoTeste {
protected:
    void SetUp() override
    {
        InstalacaoTeste::SetUp();
        dm.Conexao.open(banco.parametros());
        db::ScriptRunner(dm.Conexao).run(QString::fromLatin1(AnoDeficitario), QStringLiteral("ano deficitário"));
        dm.LigaCadeiaClasse(dm.Conexao);
    }

    teste::BancoVazio banco;
    EstadoExecucao estado;
    Tdm dm{estado};
};

// In a deficit year the revenue total (VII) and the expenditure total with refinancing
// (XII) meet: the deficit counts the reservation commitments exactly when the
// expenditure side does.
TEST_F(Anexo1Balanco, TheDeficitIsWhatTheExpenditureTotalExceedsTheRevenueBy)
{
    const struct {
        int bimestre;
        const char *rd;
        int divisor;
        const char *deficit;  // worked out by hand from the year above
    } casos[] = {
        {6, "F", 1, "20000.00"},     // 50,000 liquidated + 30,000 unliquidated - 60,000
        {6, "F", 1000, "20.00"},
        {6, "T", 1, "45000.00"},     // the reservation's 25,000 on both sides
        {1, "F", 1, "50000.00"},     // no revenue yet; unliquidated amounts only at year end
    };
    for (const auto &caso : casos) {
        SCOPED_TRACE(testing::Message() << "bimester " << caso.bimestre << ", RD " << caso.rd << ", R$" << caso.divisor);
        defineReserva(dm, caso.rd);
        Anexo1 anexo;
        anexo.gera(dm, bimestre(caso.bimestre, caso.divisor));
        const Currency deficit = anexo.receitaDe(TRREO_ANX1_RECEITA::LinhaDeficit, QStringLiteral("ACUMULADA"));
        EXPECT_EQ(deficit, *Currency::parse(QString::fromLatin1(caso.deficit)));
        const Currency despesa =
            anexo.despesaDe(TRREO_ANX1_DESPESA::LinhaComRefinanciamento, QStringLiteral("DLIQ_ACUM"));
        EXPECT_EQ(deficit,
                  despesa - anexo.receitaDe(TRREO_ANX1_RECEITA::LinhaComRefinanciamento, QStringLiteral("ACUMULADA")));
        EXPECT_EQ(anexo.receitaDe(TRREO_ANX1_RECEITA::LinhaTotal, QStringLiteral("ACUMULADA")), despesa);
    }
}

// A print run holding the run's aggregates sends the liquidations, the unpaid commitments'
// procedure and the receipts once for both sides, with the same figures as two runs
// that share nothing.
TEST_F(Anexo1Balanco, APrintRunSharesWhatBothSidesComputeAndShowsTheSameFigures)
{
    const auto conta = [](const QStringList &consultas, const char *tabela) {
        return consultas.filter(QString::fromLatin1(tabela)).size();
    };
    const ParametrosConstrutor p = bimestre(6);
    Anexo1 sozinhos, juntos;
    QStringList semEscopo, comEscopo;
    {
        GravadorConsultas gravador;
        sozinhos.gera(dm, p);
        semEscopo = gravador.consultas();
    }
    {
        GravadorConsultas gravador;
        SomasDaExecucao somas;
        juntos.gera(dm, p);
        comEscopo = gravador.consultas();
    }
    for (const char *tabela : {"CALCULA_APAGAR", "FROM VIEWLIQ", "FROM RECEIT"}) {
        EXPECT_EQ(conta(semEscopo, tabela), 2) << tabela;
        EXPECT_EQ(conta(comEscopo, tabela), 1) << tabela;
    }
    for (ClientDataSet *cds : {&sozinhos.receita, &sozinhos.despesa, &juntos.receita, &juntos.despesa})
        cds->SetIndexFieldNames(QStringLiteral("ORDEM"));
    for (auto [a, b] : {std::pair{&sozinhos.receita, &juntos.receita}, std::pair{&sozinhos.despesa, &juntos.despesa}}) {
        ASSERT_EQ(a->RecordCount(), b->RecordCount());
        for (a->First(), b->First(); !a->Eof(); a->Next(), b->Next())
            for (int i = 0; i < a->FieldCount(); ++i)
                EXPECT_EQ(a->Fields(i).AsString(), b->Fields(i).AsString())
                    << a->FieldByName(QStringLiteral("ORDEM")).AsInteger() << ' ' << a->Fields(i).FieldName().toStdString();
    }
}

TEST_F(Anexo1Balanco, TheBenchmarksReferenceGivesTheBuildersFigures)
{
    for (const char *rd : {"F", "T"})
        for (const int b : {1, 6}) {
            SCOPED_TRACE(testing::Message() << "bimester " << b << ", RD " << rd);
            defineReserva(dm, rd);
            confereReferencia(dm, bimestre(b));
        }
}

class Anexo1BalancoDemo : public teste::InstalacaoTeste {};

TEST_F(Anexo1BalancoDemo, TheBenchmarksReferenceGivesTheBuildersFigures)
{
    EstadoExecucao estado;
    Tdm dm{estado};
    dm.Conexao.open(parametrosBanco());
    dm.LigaCadeiaClasse(dm.Conexao);
    for (const char *rd : {"F", "T"})
        for (const int b : {1, 6}) {
            SCOPED_TRACE(testing::Message() << "bimester " << b << ", RD " << rd);
            defineReserva(dm, rd);
            confereReferencia(dm, bimestre(b));
        }
}

}  // namespace
