// The limit history and the trajectory of return to the limit of annex I.
#include "rgf/anexo01/HistoricoLimite.h"

#include "platform/dataset/ClientDataSet.h"
#include "support/QtPrinters.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace q582;

namespace {

RegistroHistorico r(int ano, int q, double perc, double limite = 54) { return {ano, q, {}, {}, perc, perc > limite}; }

QString colunas(const Trajetoria &t)
{
    QStringList c;
    for (const ColunaNota &n : t.colunas) c << QStringLiteral("%1/%2").arg(n.ano).arg(n.quadrimestre);
    return c.join(u' ');
}

QString valor(const std::optional<double> &v) { return v ? QString::number(*v, 'f', 2) : QStringLiteral("-"); }

TEST(Nota, CasosDaTrajetoria)
{
    const struct {
        const char *caso;
        std::vector<RegistroHistorico> historico;
        int ano, q;
        bool visivel;
        const char *colunas, *tdp1, *tdp2, *tdp3;
    } casos[] = {
        // 2nd of 2014, the excess began in the 3rd of 2013: column 2 the next history row
        {"dois antes", {r(2013, 3, 56), r(2014, 1, 55), r(2014, 2, 53)}, 2014, 2, true, "2013/3 2014/1 2014/2", "56.00",
         "55.00", "53.00"},
        // 3rd with only the current period exceeded: the two quadrimesters after it
        {"so o atual no 3o", {r(2014, 1, 50), r(2014, 2, 50), r(2014, 3, 60)}, 2014, 3, true, "2014/3 2015/1 2015/2",
         "60.00", "0.00", "0.00"},
        {"so o atual no 1o", {r(2014, 1, 60)}, 2014, 1, true, "2014/1 2014/2 2014/3", "60.00", "0.00", "0.00"},
        // 3rd with the 2nd exceeded and the 1st not: one period ago
        {"um antes", {r(2014, 1, 50), r(2014, 2, 58), r(2014, 3, 56)}, 2014, 3, true, "2014/2 2014/3 2015/1", "58.00",
         "56.00", "0.00"},
        // equal to the limit is no excess
        {"igual ao limite", {r(2014, 1, 54)}, 2014, 1, false, "0/0 0/0 2014/1", "-", "-", "54.00"},
        {"periodo fora do historico", {r(2014, 1, 60)}, 2014, 2, false, "0/0 0/0 0/0", "-", "-", "-"},
    };
    for (const auto &c : casos) {
        const Trajetoria t = Nota(c.historico, c.ano, c.q, 54);
        EXPECT_EQ(t.visivel, c.visivel) << c.caso;
        EXPECT_EQ(colunas(t), QLatin1String(c.colunas)) << c.caso;
        EXPECT_EQ(valor(t.PERC_TDP_1), QLatin1String(c.tdp1)) << c.caso;
        EXPECT_EQ(valor(t.PERC_TDP_2), QLatin1String(c.tdp2)) << c.caso;
        EXPECT_EQ(valor(t.PERC_TDP_3), QLatin1String(c.tdp3)) << c.caso;
    }
}

TEST(Nota, ExcedenteRedutorELimite)
{
    // 60 against 54: excess 6, minimum reduction 2, limit to reach 58; a second column of
    // 56.5 gives a residual reduction of 2.5.
    Trajetoria t = Nota({r(2014, 1, 60), r(2014, 2, 56.5), r(2014, 3, 55)}, 2014, 3, 54);
    EXPECT_EQ(valor(t.PERC_EXCEDENTE), u"6.00");
    EXPECT_EQ(valor(t.REDUTOR_MINIMO), u"2.00");
    EXPECT_EQ(valor(t.LIMITE_REDUZIDO), u"58.00");
    EXPECT_EQ(valor(t.REDUTOR_RESIDUAL), u"2.50");
    EXPECT_EQ(valor(t.LIMITE_FINAL), u"54.00");
    // nothing carried from one call to the next
    t = Nota({r(2014, 1, 50)}, 2014, 1, 54);
    EXPECT_FALSE(t.PERC_EXCEDENTE);
    EXPECT_FALSE(t.REDUTOR_RESIDUAL);
    EXPECT_EQ(ColunaNota({2014, 2}).rotuloPeriodo(), u"2º Quadrimestre");
}

TEST(HistoricoLimite, CriadoCopiadoEReescritoPorPeriodo)
{
    QTemporaryDir atual, anterior;
    HistoricoLimite velho(anterior.path() + u'/');
    velho.Prepara(QString());
    velho.Limites(2025, 3, Currency(560), Currency(1000), 56, 54);

    HistoricoLimite h(atual.path() + u'/');
    h.Prepara(anterior.path() + u'/');  // last year's history carries over
    ASSERT_EQ(h.Le().size(), 1u);
    EXPECT_TRUE(h.Le()[0].SIT);
    h.Limites(2026, 1, Currency(540), Currency(1000), 54, 54);
    h.Limites(2026, 1, Currency(530), Currency(1000), 53, 54);  // the same period again
    const auto linhas = h.Le();
    ASSERT_EQ(linhas.size(), 2u);
    EXPECT_EQ(linhas[1].TDP, Currency(530));
    EXPECT_FALSE(linhas[1].SIT);

    // the state RO file: numbers in its Float fields, unset values empty
    GravarRetLimDespesaPessoal(atual.path() + u'/', Nota(linhas, 2026, 1, 54));
    ClientDataSet ro;
    ro.LoadFromFile(atual.path() + QStringLiteral("/ANX1_RGF_Q392_RETLIMSIGAP.XML"));
    ASSERT_EQ(ro.RecordCount(), 1);
    EXPECT_EQ(ro.FieldNames().first(), u"Quad1Exercicio");
    EXPECT_EQ(ro.FieldByName("OcorrPercDTP").AsFloat(), 56.0);
    EXPECT_EQ(ro.FieldByName("OcorrQuadLim").AsFloat(), 54.0);
    EXPECT_DOUBLE_EQ(ro.FieldByName("Quad1Redutor").AsFloat(), 2.0 / 3);
    EXPECT_TRUE(ro.FieldByName("Quad2Redutor").IsNull());
    EXPECT_TRUE(ro.FieldByName("Quad1Exercicio").IsNull());
}

}  // namespace
