// The cash availability and the year-end unpaid commitments per resource link on the
// hand-made exercise of ExercicioCaixaRGF.h, the figures worked out below.
//
// Cash (a), obligations (b) = carried commitments still to pay + the budget's liquidated
// and unpaid + the ledger's obligation accounts, net (c):
//   LIVRES      B  9,000.00 = 10,000 - 2,000 + 1,000 | 2,000 (901) + 500 (902) + 30 | 6,470.00
//   SAUDE       A  4,500.00 (the movement without debit and the one without credit)
//                  | 400 (1001) + 300 (323101; 323701 is left out) | 3,800.00
//   EDUCACAO    A  0 (no bank account: from its expenditure) | 0 | 0
//   PREVIDENCIA C 20,000.00 | 700 (1003) | 19,300.00
// By power (MS), LIVRES splits into E 8,000 | 2,000 | 6,000 and L 1,000 | 530 | 470.
#include "rgf/anexo05/UClasseRGF462DispCaixa.h"
#include "rgf/anexo06/UClasseRGF462RestosPagar.h"

#include "ExercicioCaixaRGF.h"

#include "fixture/InstalacaoTeste.h"
#include "platform/dataset/ClientDataSet.h"
#include "platform/db/Connection.h"
#include "platform/db/ScriptRunner.h"
#include "shell/UParamObrigacoes.h"
#include "support/DialogoRoteiro.h"
#include "support/QtPrinters.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace q582;

namespace {

class CaixaRGF : public ::testing::Test {
protected:
    void SetUp() override
    {
        conexao.open(banco.parametros());
        db::ScriptRunner(conexao).run(QString::fromUtf8(teste::ExercicioCaixaRGF), QStringLiteral("caixa RGF"));
        opcoes.uf = QStringLiteral("GO");
        opcoes.arquivoObrigacoes = pasta.filePath(QString::fromLatin1(ObrigacoesFinanceiras::Arquivo));
        opcoes.dataFinal = QStringLiteral("31.12.2026");
    }

    // "NAME KIND POWER | cash obligations net", one line per row.
    QStringList caixa()
    {
        QStringList v;
        for (const LinhaDispCaixa &l : TRGF462DispCaixa::GeraQuadro(conexao, opcoes))
            v << QStringLiteral("%1 %2 %3 | %4 %5 %6")
                     .arg(l.VINCODIGONOME, l.VINCULADO, l.PODER.isEmpty() ? QStringLiteral("-") : l.PODER,
                          l.CAIXA.toString(), l.OBRIGACOES.toString(), l.LIQUIDO.toString());
        return v;
    }

    teste::BancoVazio banco;
    db::Connection conexao;
    QTemporaryDir pasta;
    TRGF462DispCaixa::Opcoes opcoes;
    teste::DialogoRoteiro dialogos;
};

TEST_F(CaixaRGF, CashObligationsAndNetPerLinkConsolidatedByPowerAndPerEntity)
{
    struct Caso {
        const char *nome;
        bool ms;
        QString camara, excluida;
        QStringList esperado;
    };
    const std::vector<Caso> casos = {
        {"consolidado", false, {}, {},
         {"LIVRES B - | 9000.00 2530.00 6470.00", "SAUDE A - | 4500.00 700.00 3800.00",
          "EDUCACAO A - | 0.00 0.00 0.00", "PREVIDENCIA C - | 20000.00 700.00 19300.00"}},
        {"por poder", true, {}, {},
         {"LIVRES B E | 8000.00 2000.00 6000.00", "LIVRES B L | 1000.00 530.00 470.00",
          "SAUDE A E | 4500.00 700.00 3800.00", "EDUCACAO A E | 0.00 0.00 0.00",
          "PREVIDENCIA C P | 20000.00 700.00 19300.00"}},
        // The executive's run without the chamber: its cash, commitments and ledger go.
        {"sem a câmara", false, {}, QStringLiteral("2"),
         {"LIVRES B - | 8000.00 2000.00 6000.00", "SAUDE A - | 4500.00 700.00 3800.00",
          "EDUCACAO A - | 0.00 0.00 0.00", "PREVIDENCIA C - | 20000.00 700.00 19300.00"}},
        {"só a câmara", false, QStringLiteral("2"), {}, {"LIVRES B - | 1000.00 530.00 470.00"}},
    };
    for (const Caso &c : casos) {
        opcoes.MS = c.ms;
        opcoes.EMPRESA_CAMARA = c.camara;
        opcoes.EMPRESA_EXCLUIDA = c.excluida;
        QStringList obtido = caixa(), esperado = c.esperado;
        obtido.sort();
        esperado.sort();
        EXPECT_EQ(obtido, esperado) << c.nome;
    }
    // A ledger obligation equal to a carried commitment of the same link counts beside it.
    db::ScriptRunner(conexao).run(
        QStringLiteral("INSERT INTO CONDIA (SEQUENCIA, EMPRESA, BALCO, DATAE, CREDI, DEBIT, VINGRUPO, VINCODIGO) "
                       "VALUES (4, 1, '324101', '11.02.2026', 2000.00, 0, '01', '001');"),
        QStringLiteral("obrigação igual"));
    opcoes.MS = true;
    opcoes.EMPRESA_CAMARA.clear();
    opcoes.EMPRESA_EXCLUIDA.clear();
    EXPECT_TRUE(caixa().contains(QStringLiteral("LIVRES B E | 8000.00 4000.00 4000.00")));
    // The defaults were written for the next run, and no notice was needed.
    EXPECT_TRUE(QFile::exists(opcoes.arquivoObrigacoes));
    EXPECT_TRUE(dialogos.mostrados.empty());
}

TEST_F(CaixaRGF, TheObligationsFileDecidesTheLedgerAccountsAndADamagedOneFallsBackToTheDefaults)
{
    ClientDataSet planos(QStringLiteral("CdsPlanoC")), detalhe(QStringLiteral("CdsDetalhe"));
    ObrigacoesFinanceiras::CriaPadrao(planos, detalhe, QStringLiteral("GO"));
    // Only "323%" in the module's chart: the 999.00 of 323701 now counts.
    planos.Locate(QStringLiteral("tipoplano"), QStringLiteral("QORA"));
    for (detalhe.First(); !detalhe.Eof();) {
        if (detalhe.FieldByName(QStringLiteral("CONTA")).AsString() != QLatin1String("323%")) detalhe.Delete();
        else detalhe.Next();
    }
    planos.SaveToFile(opcoes.arquivoObrigacoes);
    EXPECT_TRUE(caixa().contains(QStringLiteral("SAUDE A - | 4500.00 1699.00 2801.00")));
    // The masks are bound, never written into the statement.
    const TRGF462DispCaixa::ParteObrigacoes parte = TRGF462DispCaixa::Monta_SQL_Obrigacoes(opcoes, false);
    EXPECT_FALSE(parte.sql.contains(QStringLiteral("323%")));
    EXPECT_EQ(parte.parametros.value(QStringLiteral("MASCARA1")).toString(), QStringLiteral("323%"));

    // No chart active: the state's defaults serve, the run says so once, the file stays.
    for (planos.First(); !planos.Eof(); planos.Next()) {
        planos.Edit();
        planos.FieldByName(QStringLiteral("Ativo")).SetAsString(QStringLiteral("N"));
        planos.Post();
    }
    planos.SaveToFile(opcoes.arquivoObrigacoes);
    QFile f(opcoes.arquivoObrigacoes);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray antes = f.readAll();
    f.close();
    EXPECT_TRUE(caixa().contains(QStringLiteral("SAUDE A - | 4500.00 700.00 3800.00")));
    ASSERT_EQ(dialogos.mostrados.size(), 1u);
    EXPECT_TRUE(dialogos.mostrados[0].texto.contains(opcoes.arquivoObrigacoes));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), antes);
}

// Unpaid commitments (rows follow the cash table):
//   LIVRES  year's 0; earlier at 31.12: 901 liquidated 2,000, 902 not liquidated 500;
//           at 01.01: 901 3,000, 902 500
//   SAUDE   1001: liquidated 400, not liquidated 400, to pay 800, inscribed alike, paid 200
//   EDUCACAO 1002: not liquidated 250, to pay 250; no creditor, so not inscribed
//   PREVIDENCIA 1003: liquidated 700, to pay 700, inscribed 700
TEST_F(CaixaRGF, UnpaidCommitmentsBesideTheNetCashInBothUnits)
{
    TRGF462RestosPagar::Opcoes o;
    o.caixa = opcoes;
    o.dataInicial = QStringLiteral("01.01.2026");
    o.exercicio = 2026;
    for (const int unidade : {1, 1000}) {
        o.UNIDADE = unidade;
        const std::vector<LinhaRestosRGF> linhas = TRGF462RestosPagar::GeraQuadro(conexao, o);
        QStringList v;
        for (const LinhaRestosRGF &l : linhas)
            v << QStringLiteral("%1 | %2 %3 %4 | %5 %6 %7 | %8 %9 %10 | %11 %12 %13 | %14")
                     .arg(l.VINCODIGONOME, l.PROCESSADO.toString(), l.NPROCESSADO.toString(), l.APAGAR.toString())
                     .arg(l.INSC_PR * unidade, 0, 'f', 2).arg(l.INSC_NP * unidade, 0, 'f', 2).arg(l.PAGO * unidade, 0, 'f', 2)
                     .arg(l.SALDO_ANT_FINAL_PR * unidade, 0, 'f', 2).arg(l.SALDO_ANT_FINAL_NP * unidade, 0, 'f', 2)
                     .arg(l.SALDO_ANT_FINAL_TOTAL * unidade, 0, 'f', 2)
                     .arg(l.SALDO_ANT_PR * unidade, 0, 'f', 2).arg(l.SALDO_ANT_NP * unidade, 0, 'f', 2)
                     .arg(l.SALDO_ANT_TOTAL * unidade, 0, 'f', 2).arg(l.DISPONIBILIDADE * unidade, 0, 'f', 2);
        v.sort();
        EXPECT_EQ(v, (QStringList{
                         "EDUCACAO | 0.00 250.00 250.00 | 0.00 0.00 0.00 | 0.00 0.00 0.00 | 0.00 0.00 0.00 | 0.00",
                         "LIVRES | 0.00 0.00 0.00 | 0.00 0.00 0.00 | 2000.00 500.00 2500.00 | 3000.00 500.00 3500.00 | 6470.00",
                         "PREVIDENCIA | 700.00 0.00 700.00 | 700.00 0.00 0.00 | 0.00 0.00 0.00 | 0.00 0.00 0.00 | 19300.00",
                         "SAUDE | 400.00 400.00 800.00 | 400.00 400.00 200.00 | 0.00 0.00 0.00 | 0.00 0.00 0.00 | 3800.00"}))
            << "unidade " << unidade;
        if (unidade == 1000) {
            // Divided, not rounded; the year's amounts stay in reais.
            for (const LinhaRestosRGF &l : linhas) {
                if (l.VINCODIGONOME == QLatin1String("LIVRES")) {
                    EXPECT_DOUBLE_EQ(l.DISPONIBILIDADE, 6.47);
                }
            }
        }

        // The dataset shows the rows with an amount of the year; LIVRES stays in it.
        ClientDataSet cds(QStringLiteral("cdsAnexoVI"));
        TRGF462RestosPagar::PreencheDataSet(linhas, cds);
        QStringList vistos;
        for (cds.First(); !cds.Eof(); cds.Next()) vistos << cds.FieldByName(QStringLiteral("VINCODIGONOME")).AsString();
        EXPECT_EQ(vistos, (QStringList{"EDUCACAO", "PREVIDENCIA", "SAUDE"}));
        cds.SetFiltered(false);
        EXPECT_EQ(cds.RecordCount(), 4);
        EXPECT_TRUE(cds.FieldByName(QStringLiteral("ANULADO")).IsNull());
    }
}

TEST_F(CaixaRGF, WithoutBudgetCommitmentsTheCashRowsStillShowEarlierYearsAndByPowerThePensionRowsMatch)
{
    TRGF462RestosPagar::Opcoes o;
    o.caixa = opcoes;
    o.caixa.MS = true;
    o.dataInicial = QStringLiteral("01.01.2026");
    o.exercicio = 2026;
    auto linha = [&](const QString &nome, const QString &poder) {
        for (const LinhaRestosRGF &l : TRGF462RestosPagar::GeraQuadro(conexao, o))
            if (l.VINCODIGONOME == nome && l.PODER == poder) return l;
        ADD_FAILURE() << nome.toStdString() << " " << poder.toStdString();
        return LinhaRestosRGF{};
    };
    EXPECT_DOUBLE_EQ(linha(QStringLiteral("PREVIDENCIA"), QStringLiteral("P")).INSC_PR, 700);
    EXPECT_DOUBLE_EQ(linha(QStringLiteral("LIVRES"), QStringLiteral("L")).SALDO_ANT_FINAL_NP, 500);
    EXPECT_DOUBLE_EQ(linha(QStringLiteral("LIVRES"), QStringLiteral("E")).SALDO_ANT_FINAL_PR, 2000);

    db::ScriptRunner(conexao).run(QStringLiteral("DELETE FROM DESPAG WHERE PKEMP > 1000; DELETE FROM DESLIQ WHERE PKEMP > 1000;"
                                                 "DELETE FROM DESPES WHERE PKEMP > 1000;"),
                                  QStringLiteral("sem empenhos do ano"));
    EXPECT_DOUBLE_EQ(linha(QStringLiteral("LIVRES"), QStringLiteral("E")).SALDO_ANT_PR, 3000);
}

}  // namespace
