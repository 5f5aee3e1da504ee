// Sufficiency, manual inscription and the summary over FRESPA rows written by hand.
#include "figures/restos/ResumoRestos.h"
#include "figures/restos/SuficienciaRestos.h"

#include "figures/restos/BaseRestos.h"
#include "support/QtPrinters.h"

#include <gtest/gtest.h>

using namespace q582;
using teste::valorSql;

namespace {

// Resource 01/100: commitment 1 'F' (processed 100, not processed 200), commitment 2
// 'N' (not processed 300); its bank account holds what each case puts in.
const char *const Linhas = R"(
INSERT INTO DESCON (CONTA, EMPRESA, NOME, VINGRUPO, VINCODIGO) VALUES (1, 1, 'BANCO', '01', '100');
INSERT INTO FRESPA (PKEMP, NEMPG, EMPRESA, CODIF, VINGRUPO, VINCODIGO, EXTRA, INSC, PROCESSADO, NPROCESSADO, APAGAR, DATAE)
  VALUES (1, 1, 1, 1, '01', '100', 'N', 'F', 100, 200, 300, '01.02.2025');
INSERT INTO FRESPA (PKEMP, NEMPG, EMPRESA, CODIF, VINGRUPO, VINCODIGO, EXTRA, INSC, PROCESSADO, NPROCESSADO, APAGAR, DATAE)
  VALUES (2, 2, 1, 2, '01', '100', 'N', 'N', 0, 300, 300, '01.03.2025');
INSERT INTO FRESPA (PKEMP, NEMPG, EMPRESA, CODIF, VINGRUPO, VINCODIGO, EXTRA, INSC, PROCESSADO, NPROCESSADO, APAGAR, DATAE)
  VALUES (3, 3, 1, 2, '02', '200', 'N', 'N', 0, 10, 10, '01.03.2025');
)";

class SuficienciaTeste : public ::testing::Test {
protected:
    void SetUp() override
    {
        conexao.open(banco.parametros());
        teste::executaScript(conexao, teste::CadastrosRestos);
        teste::executaScript(conexao, Linhas);
    }
    void caixa(const QString &valor)
    {
        db::Query q(conexao, QStringLiteral("INSERT INTO ORDCAI (SEQ, CONTA, DTLAN, CREDI) VALUES (:S, 1, '01.01.2025', :V)"));
        q.setParam(QStringLiteral("S"), ++seq);
        q.setParam(QStringLiteral("V"), valor);
        q.execute();
    }
    QString insc(int pkemp) { return valorSql(conexao, "SELECT INSC FROM FRESPA WHERE PKEMP = :P", {{"P", pkemp}}).toString(); }

    teste::BancoVazio banco;
    db::Connection conexao;
    int seq = 0;
    const Recurso r1{QStringLiteral("01"), QStringLiteral("100")};
};

TEST_F(SuficienciaTeste, AnInscriptionFitsWhenInscribedPlusItsNotProcessedPartReachesTheCashExactly)
{
    SuficienciaRestos s(conexao);
    // 300 in the bank, less 100 processed: 200 available. Commitment 1 is measured by its
    // not-processed 200, not by its 300 to pay.
    caixa(QStringLiteral("300.00"));
    EXPECT_EQ(s.Saldo(r1).DISPONIVEL(), Currency(200));
    EXPECT_EQ(s.Inscreve(r1, 1), SuficienciaRestos::Feito);
    EXPECT_EQ(insc(1), "S");
    EXPECT_EQ(s.Saldo(r1).DISPONIVEL(), Currency(200));  // its processed part still counts once
    EXPECT_EQ(s.Totais(r1).INSCRITOS(), Currency(200));

    // Commitment 2 needs 200 + 300 = 500: one cent short is refused and changes nothing,
    // the exact amount is accepted.
    caixa(QStringLiteral("299.99"));
    EXPECT_EQ(s.Inscreve(r1, 2), SuficienciaRestos::SemSuficiencia);
    EXPECT_EQ(insc(2), "N");
    caixa(QStringLiteral("0.01"));
    EXPECT_EQ(s.Inscreve(r1, 2), SuficienciaRestos::Feito);
    EXPECT_EQ(s.Totais(r1).INSCRITOS(), Currency(500));
    EXPECT_EQ(s.Totais(r1).NINSCRITOS(), Currency());

    // Un-inscribing gives back the status of the commitment's parts.
    EXPECT_EQ(s.Desinscreve(1), SuficienciaRestos::Feito);
    EXPECT_EQ(s.Desinscreve(2), SuficienciaRestos::Feito);
    EXPECT_EQ(insc(1) + insc(2), "FN");
    EXPECT_EQ(s.Desinscreve(2), SuficienciaRestos::NadaAFazer);
    EXPECT_EQ(s.Totais(r1).NINSCRITOS(), Currency(500));
}

TEST_F(SuficienciaTeste, AResourceWithoutBankAccountsRefusesEveryInscription)
{
    SuficienciaRestos s(conexao);
    const Recurso r2{QStringLiteral("02"), QStringLiteral("200")};
    EXPECT_EQ(s.Saldo(r2).DISPONIVEL(), Currency());
    EXPECT_EQ(s.Inscreve(r2, 3), SuficienciaRestos::SemSuficiencia);
    EXPECT_EQ(s.Inscreve(r1, 3), SuficienciaRestos::NadaAFazer);  // not a commitment of that resource
    EXPECT_EQ(insc(3), "N");
    ASSERT_EQ(s.NaoInscritos(r2).size(), 1u);
    EXPECT_EQ(s.NaoInscritos(r2)[0].NOME, "BETA SA");
    const auto recursos = s.Recursos();
    ASSERT_EQ(recursos.size(), 2u);
    EXPECT_EQ(recursos[0].FONTE, "01  100  GERAL");
}

TEST_F(SuficienciaTeste, SummaryByEntityAndResource)
{
    db::Query(conexao, QStringLiteral(
        "INSERT INTO FRESPA (PKEMP, EMPRESA, VINGRUPO, VINCODIGO, EXTRA, INSC, PROCESSADO, NPROCESSADO, APAGAR) "
        "VALUES (4, NULL, '01', '100', 'S', 'R', 40, 60, 100)")).execute();
    // A commitment 'F' with 50 not processed and an 'N' one with 50 to pay under entity 0:
    // two equal figures of the left-out total, both counted.
    db::Query(conexao, QStringLiteral(
        "INSERT INTO FRESPA (PKEMP, EMPRESA, VINGRUPO, VINCODIGO, EXTRA, INSC, PROCESSADO, NPROCESSADO, APAGAR) "
        "VALUES (5, NULL, '01', '100', 'N', 'F', 10, 50, 60)")).execute();
    db::Query(conexao, QStringLiteral(
        "INSERT INTO FRESPA (PKEMP, EMPRESA, VINGRUPO, VINCODIGO, EXTRA, INSC, PROCESSADO, NPROCESSADO, APAGAR) "
        "VALUES (6, NULL, '01', '100', 'N', 'N', 0, 50, 50)")).execute();
    // Entity 2's bank account of 02/200 nets to 0 and it has nothing to pay: not listed.
    db::Query(conexao, QStringLiteral(
        "INSERT INTO DESCON (CONTA, EMPRESA, NOME, VINGRUPO, VINCODIGO) VALUES (2, 2, 'B2', '02', '200')")).execute();
    db::Query(conexao, QStringLiteral(
        "INSERT INTO ORDCAI (SEQ, CONTA, DTLAN, CREDI, DEBIT) VALUES (9, 2, '01.01.2025', 10, 10)")).execute();
    caixa(QStringLiteral("1000"));

    const auto resumo = ResumoRestos(conexao, conexao).Calcula();
    QStringList linhas;
    for (const LinhaResumoRestos &l : resumo)
        linhas << QStringLiteral("%1 %2/%3 %4 disp %5 ant %6/%7 insc %8/%9 nao %10 apagar %11 saldo %12")
                      .arg(l.EMPRESA).arg(l.VINGRUPO, l.VINCODIGO, l.CA, l.DISPONIVEL.toString(),
                           l.RP_ANT_PROC.toString(), l.RP_ANT_NPROC.toString(), l.RP_INSC_PROC.toString(),
                           l.RP_INSC_NPROC.toString(), l.RP_NAO_INSCR.toString(), l.APAGAR.toString(),
                           l.SALDO_FINAL().toString());
    EXPECT_EQ(linhas.join(u'\n').toStdString(),
              "0 01/100 GERAL disp 0.00 ant 40.00/60.00 insc 10.00/0.00 nao 100.00 apagar 210.00 saldo -210.00\n"
              "1 01/100 GERAL disp 1000.00 ant 0.00/0.00 insc 100.00/0.00 nao 500.00 apagar 600.00 saldo 400.00\n"
              "1 02/200 CONVENIO disp 0.00 ant 0.00/0.00 insc 0.00/0.00 nao 10.00 apagar 10.00 saldo -10.00");
}

}  // namespace
