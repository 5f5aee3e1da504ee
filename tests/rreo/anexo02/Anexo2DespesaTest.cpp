// Annex II's builder on the small exercise of ExercicioAnexo2.h, every figure worked out
// by hand there and in the golden files.
#include "rreo/anexo02/uRREO_ANX2_DESPESA.h"

#include "rreo/anexo02/ExercicioAnexo2.h"

#include "fixture/InstalacaoTeste.h"
#include "platform/ErroAplicacao.h"
#include "platform/Progresso.h"
#include "platform/dataset/ClientDataSet.h"
#include "platform/db/Query.h"
#include "platform/db/ScriptRunner.h"
#include "rreo/ChaveDespesaNivel.h"
#include "shell/BaseDados.h"
#include "shell/Caminhos.h"
#include "support/Golden.h"
#include "support/QtPrinters.h"

#include <QFile>

#include <gtest/gtest.h>

#include <map>

using namespace q582;

namespace {

// The amounts a golden line shows, in the dataset's order.
const QStringList Valores = {"DOT_INICIAL", "CRED_ADD",  "DOT_ATUAL",  "DEMP_PER", "DEMP_ACUM",
                             "DEMP_PERC",   "DEMP_TPERC", "DLIQ_PER",  "DLIQ_ACUM", "DLIQ_PERC",
                             "DLIQ_TPERC",  "SALDO",      "SALDOEMP",  "RP_NAO_PROCESSADO"};

// "ORDEM GRUPO LINHAMA FUNCAO CODIGO |NOME| amounts..." ("-" for an empty value).
QString linhaDe(ClientDataSet &cds)
{
    QStringList l;
    for (const char *c : {"ORDEM", "GRUPO", "LINHAMA", "FUNCAO", "CODIGO"}) {
        const Field &f = cds.FieldByName(QString::fromLatin1(c));
        l << (f.IsNull() ? QStringLiteral("-") : f.AsString());
    }
    l << u'|' + cds.FieldByName(QStringLiteral("NOME")).AsString() + u'|';
    for (const QString &c : Valores) l << cds.FieldByName(c).AsCurrency().toString(2);
    return l.join(u' ');
}

QString dumpAnexo2Despesa(ClientDataSet &cds)
{
    QString r;
    for (cds.First(); !cds.Eof(); cds.Next()) r += linhaDe(cds) + u'\n';
    return r;
}

// A gauge that fails once the builder has its rows: a failure in the middle of a run.
class ProgressoQueFalha : public Progresso {
public:
    void mostra() override
    {
        if (maximo() > 0) throw ErroAplicacao(QStringLiteral("falha simulada"));
    }
};

// An empty exercise database with the small exercise in it; the demo installation
// around it gives the year's data folder the builder saves its file in.
class Anexo2Despesa : public teste::InstalacaoTeste {
protected:
    void SetUp() override
    {
        InstalacaoTeste::SetUp();
        dm.Conexao.open(banco.parametros());
        db::ScriptRunner(dm.Conexao)
            .run(QStringLiteral("INSERT INTO CADCLI (EMPRESA, MEXER, RD_DESPESANIVEL) VALUES (1, '2026', 'N');\n"
                                "INSERT INTO PARAMEDU (ID, RD) VALUES (1, 'F');\n") +
                     QString::fromUtf8(teste::ExercicioAnexo2),
                 QStringLiteral("anexo II"));
        dm.LigaCadeiaClasse(dm.Conexao);
    }
    void executa(const QString &sql) { db::Query(dm.Conexao, sql).execute(); }
    void bimestre(int b)
    {
        parametros.DATAI = QDate(2026, 2 * b - 1, 1);
        parametros.DATAF = QDate(2026, 2 * b, 1).addMonths(1).addDays(-1);
    }
    QString gera()
    {
        TRREO_ANX2_DESPESA::GeraQuadro(cds, progresso, parametros, dm);
        return dumpAnexo2Despesa(cds);
    }
    // The line of ORDEM `ordem` of the dataset.
    QString linha(int ordem)
    {
        if (!cds.Locate(QStringLiteral("ORDEM"), ordem)) return QStringLiteral("ausente");
        return linhaDe(cds);
    }
    QString chaveCliente()
    {
        db::Query q(dm.Conexao, QStringLiteral("SELECT RD_DESPESANIVEL FROM CADCLI"));
        q.open();
        return q.value(0).toString();
    }
    static QString arquivoDados()
    {
        return ArquivoNaPasta(RetornaCaminho(QStringLiteral("D")), QString::fromLatin1(TRREO_ANX2_DESPESA::Arquivo));
    }

    teste::BancoVazio banco;
    EstadoExecucao estado;
    Tdm dm{estado};
    ParametrosConstrutor parametros;
    ClientDataSet cds{QStringLiteral("cdsRREO_ANX2_DES")};
    ProgressoNulo progresso{0};
};

}  // namespace

// Every row of bimesters 1, 2 and 6 in both units is in the golden files; in thousands
// each amount is its figure in reais divided once, and every percentage, the totals'
// shares of 100 among them, reads the same.
TEST_F(Anexo2Despesa, GoldenBimestersInReaisAndThousands)
{
    for (const int b : {1, 2, 6}) {
        SCOPED_TRACE(testing::Message() << "bimestre " << b);
        bimestre(b);
        parametros.DIVISOR = 1;
        const QString reais = gera();
        EXPECT_GOLDEN(QStringLiteral("anexo02-bimestre%1-reais.txt").arg(b), reais);
        parametros.DIVISOR = 1000;
        const QString milhares = gera();
        EXPECT_GOLDEN(QStringLiteral("anexo02-bimestre%1-milhares.txt").arg(b), milhares);

        const QStringList r = reais.split(u'\n', Qt::SkipEmptyParts);
        const QStringList m = milhares.split(u'\n', Qt::SkipEmptyParts);
        ASSERT_EQ(r.size(), m.size());
        for (qsizetype i = 0; i < r.size(); ++i) {
            const QStringList vr = r[i].section(u'|', 2).split(u' ', Qt::SkipEmptyParts);
            const QStringList vm = m[i].section(u'|', 2).split(u' ', Qt::SkipEmptyParts);
            EXPECT_EQ(r[i].section(u'|', 0, 1), m[i].section(u'|', 0, 1));
            for (qsizetype k = 0; k < Valores.size(); ++k) {
                const Currency emReais = *Currency::parse(vr[k]);
                const bool percentual = Valores[k].contains(QStringLiteral("PERC"));
                EXPECT_EQ(*Currency::parse(vm[k]), percentual ? emReais : ConstrutorAnexo::DivideArredonda(emReais, 1000))
                    << qPrintable(r[i]) << ' ' << qPrintable(Valores[k]);
            }
        }
    }
}

// Rows worked out by hand: the order and kinds of rows, the sheet rows, the long name
// cut to fit, the extra-budget line of modality 91 left out of the intra-budget section
// (its 7,000.00 of 2025 is nowhere), and at year end the commitment side without u and
// the liquidation side with it.
TEST_F(Anexo2Despesa, RowsOfTheYearEndAsWorkedOutByHand)
{
    bimestre(6);
    gera();
    //                      ORD GR LMA FN COD NOME | DOT_INI CRED  DOT_ATUAL DEMP_PER DEMP_ACUM %EMP %TEMP
    //                      DLIQ_PER DLIQ_ACUM %LIQ %TLIQ SALDO SALDOEMP RP
    const std::map<int, QString> esperadas = {
        {1, "1 0 14 0 0 |DESPESAS (EXCETO INTRA-ORÇAMENTÁRIAS) (I)| 480000.00 15000.00 495000.00 2000.00 194000.00 "
            "39.19 100.00 61000.00 168000.00 39.19 100.00 301000.00 301000.00 26000.00"},
        {2, "2 1 22 4 4 |ADMINISTRAÇÃO| 150000.00 20000.00 170000.00 0.00 72000.00 42.35 37.11 0.00 57000.00 "
            "42.35 37.11 98000.00 98000.00 15000.00"},
        {3, "3 1 0 4 122 |   ADMINISTRAÇÃO GERAL| 100000.00 20000.00 120000.00 0.00 60000.00 50.00 30.93 0.00 "
            "45000.00 50.00 30.93 60000.00 60000.00 15000.00"},
        {5, "5 1 34 10 10 |SAÚDE| 80000.00 -5000.00 75000.00 -2000.00 28000.00 37.33 14.43 15000.00 25000.00 "
            "37.33 14.43 47000.00 47000.00 3000.00"},
        {7, "7 1 38 12 12 |EDUCAÇÃO| 240000.00 0.00 240000.00 0.00 90000.00 37.50 46.39 45000.00 85000.00 37.50 "
            "46.39 150000.00 150000.00 5000.00"},
        {10, "10 1 0 30 30 |FUNÇÃO SEM LINHA NA PLANILHA| 10000.00 0.00 10000.00 4000.00 4000.00 40.00 2.06 "
             "1000.00 1000.00 40.00 2.06 6000.00 6000.00 3000.00"},
        {11, "11 1 0 30 998 |   SUBFUNÇÃO DE NOME TÃO COMPRIDO QUE PASSA DOS SETENTA E SETE CARACTERES DA COL| "
             "10000.00 0.00 10000.00 4000.00 4000.00 40.00 2.06 1000.00 1000.00 40.00 2.06 6000.00 6000.00 3000.00"},
        {12, "12 2 76 0 0 |DESPESAS INTRA-ORÇAMENTÁRIAS (II)| 36000.00 0.00 36000.00 0.00 14500.00 40.28 100.00 "
             "0.00 12000.00 40.28 100.00 21500.00 21500.00 2500.00"},
        {13, "13 3 - 4 4 |ADMINISTRAÇÃO| 30000.00 0.00 30000.00 0.00 12000.00 40.00 82.76 0.00 12000.00 40.00 "
             "82.76 18000.00 18000.00 0.00"},
        // Nothing liquidated, all of it unpaid at year end: executed 41.67% all the same.
        {16, "16 3 - 10 301 |   ATENÇÃO BÁSICA| 6000.00 0.00 6000.00 0.00 2500.00 41.67 17.24 0.00 0.00 41.67 "
             "17.24 3500.00 3500.00 2500.00"},
        {17, "17 4 77 0 0 |TOTAL (III)=(I+II)| 516000.00 15000.00 531000.00 2000.00 208500.00 39.27 100.00 "
             "61000.00 180000.00 39.27 100.00 322500.00 322500.00 28500.00"},
    };
    for (const auto &[ordem, esperada] : esperadas) EXPECT_EQ(linha(ordem), esperada);
    EXPECT_EQ(cds.RecordCount(), 17);
    EXPECT_EQ(cds.IndexFieldNames(), QStringLiteral("ORDEM"));
}

// The module's parameter decides whether reservation commitments count; the client
// record's switch is set only inside the run's own transaction: after a run, and after
// a run that fails while the switch is set, CADCLI holds what it held, and a failed run
// leaves the previous data file whole.
TEST_F(Anexo2Despesa, ReservationsFollowTheParameterAndTheClientRecordIsLeftAlone)
{
    struct Caso {
        const char *rd;
        QString educacao;  // function 12 in bimester 1: committed, its % and its share
        QString infantil;  // subfunction 365
    };
    const Caso casos[] = {
        {"F", "90000.00 37.50 50.00", "0.00 0.00 0.00"},
        {"T", "95000.00 39.58 51.35", "5000.00 12.50 2.70"},
    };
    bimestre(1);
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.rd);
        executa(QStringLiteral("UPDATE PARAMEDU SET RD = '%1'").arg(QLatin1String(caso.rd)));
        gera();
        const auto colunas = [&](int ordem) {
            if (!cds.Locate(QStringLiteral("ORDEM"), ordem)) return QStringLiteral("ausente");
            QStringList v;
            for (const char *c : {"DEMP_ACUM", "DEMP_PERC", "DEMP_TPERC"})
                v << cds.FieldByName(QString::fromLatin1(c)).AsCurrency().toString(2);
            return v.join(u' ');
        };
        EXPECT_EQ(colunas(7), caso.educacao);
        EXPECT_EQ(colunas(9), caso.infantil);
        EXPECT_EQ(chaveCliente(), QStringLiteral("N"));
        EXPECT_FALSE(dm.Conexao.transaction().inTransaction());
    }

    // A function code that is not a number fails the statement after the switch is set.
    QFile anterior(arquivoDados());
    ASSERT_TRUE(anterior.open(QIODevice::ReadOnly));
    const QByteArray antes = anterior.readAll();
    anterior.close();
    executa(QStringLiteral("INSERT INTO TABFUNCAO (FUNCAO, NOME) VALUES ('XX', 'INVÁLIDA')"));
    executa(QStringLiteral("INSERT INTO DESDIS (FICHA, FUNCAO, SUBFUNCAO, MODALIDADE, EXTRA, DOTAC) "
                           "VALUES (20, 'XX', '122', '90', 'N', 1)"));
    EXPECT_ANY_THROW(gera());
    EXPECT_EQ(chaveCliente(), QStringLiteral("N"));
    EXPECT_FALSE(dm.Conexao.transaction().inTransaction());
    ASSERT_TRUE(anterior.open(QIODevice::ReadOnly));
    EXPECT_EQ(anterior.readAll(), antes);
    anterior.close();

    // A failure after the rows are read leaves the file and the switch alone as well.
    executa(QStringLiteral("DELETE FROM DESDIS WHERE FICHA = 20"));
    ProgressoQueFalha falha;
    EXPECT_THROW(TRREO_ANX2_DESPESA::GeraQuadro(cds, falha, parametros, dm), ErroAplicacao);
    EXPECT_EQ(chaveCliente(), QStringLiteral("N"));
    ASSERT_TRUE(anterior.open(QIODevice::ReadOnly));
    EXPECT_EQ(anterior.readAll(), antes);
}

// Inside a transaction the caller already has, the guard keeps to a savepoint: its own
// update is undone, the caller's work stays.
TEST_F(Anexo2Despesa, TheSwitchGuardInsideACallersTransactionUndoesOnlyItsOwnUpdate)
{
    db::Transaction &t = dm.Conexao.transaction();
    t.start();
    executa(QStringLiteral("UPDATE PARAMEDU SET RD = 'T'"));
    {
        const ChaveDespesaNivel chave(dm.Conexao);
        EXPECT_EQ(chave.valor(), QStringLiteral("T"));
        EXPECT_EQ(chaveCliente(), QStringLiteral("T"));
    }
    EXPECT_EQ(chaveCliente(), QStringLiteral("N"));
    EXPECT_EQ(ChaveDespesaNivel::ParametroRD(dm.Conexao), QStringLiteral("T"));
    t.commit();
    EXPECT_EQ(ChaveDespesaNivel::ParametroRD(dm.Conexao), QStringLiteral("T"));
    executa(QStringLiteral("DELETE FROM PARAMEDU"));
    EXPECT_EQ(ChaveDespesaNivel::ParametroRD(dm.Conexao), QStringLiteral("F"));
}

// Commitments reported as liquidated at year end: the liquidation columns repeat the
// commitment side and the balance is the balance after commitments.
TEST_F(Anexo2Despesa, CommitmentsReportedAsLiquidatedAtYearEnd)
{
    bimestre(6);
    parametros.EMPENHADO_LIQUIDADO = true;
    gera();
    EXPECT_EQ(linha(16), QStringLiteral("16 3 - 10 301 |   ATENÇÃO BÁSICA| 6000.00 0.00 6000.00 0.00 2500.00 41.67 "
                                        "17.24 0.00 2500.00 41.67 17.24 3500.00 3500.00 2500.00"));
    EXPECT_EQ(linha(4), QStringLiteral("4 1 0 4 123 |   ADMINISTRAÇÃO FINANCEIRA| 50000.00 0.00 50000.00 0.00 "
                                       "12000.00 24.00 6.19 0.00 12000.00 24.00 6.19 38000.00 38000.00 0.00"));
}

// An exercise without intra-budget expenditure keeps the intra-budget total, with
// zeros and its sheet row, followed directly by the grand total.
TEST_F(Anexo2Despesa, WithoutIntraBudgetExpenditureTheIntraTotalStaysWithZeros)
{
    for (const char *sql : {"DELETE FROM DESLIQ WHERE PKEMP IN (108, 110)", "DELETE FROM DESPES WHERE FICHA IN (7, 8, 9)",
                            "DELETE FROM DESDIS WHERE FICHA IN (7, 8, 9)"})
        executa(QString::fromLatin1(sql));
    bimestre(1);
    gera();
    EXPECT_EQ(cds.RecordCount(), 13);
    EXPECT_EQ(linha(12), QStringLiteral("12 2 76 0 0 |DESPESAS INTRA-ORÇAMENTÁRIAS (II)| 0.00 0.00 0.00 0.00 0.00 "
                                        "0.00 0.00 0.00 0.00 0.00 0.00 0.00 0.00 0.00"));
    ASSERT_TRUE(cds.Locate(QStringLiteral("ORDEM"), 13));
    EXPECT_EQ(cds.FieldByName(QStringLiteral("GRUPO")).AsInteger(), TRREO_ANX2_DESPESA::GrupoTotal);
}
