// The state MA workbook maps over synthetic rows: where each row lands, what is skipped
// and what happens where rows meet on one cell.
#include "anexos/CatalogoLeiautes.h"

#include "platform/ErroAplicacao.h"
#include "support/QtPrinters.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>

using namespace q582;

namespace {

// A dataset with every field the map reads; each row is (row field value, amount), the
// amount going into every amount field.
std::unique_ptr<ClientDataSet> linhas(const MapaPlanilha &mapa, int conjunto, const QList<std::pair<int, int>> &valores)
{
    auto cds = std::make_unique<ClientDataSet>();
    QStringList inteiros, valoresCampos;
    for (const RegraMapa &r : mapa.regras) {
        if (r.conjunto != conjunto) continue;
        if (!inteiros.contains(r.campoLinha)) inteiros << r.campoLinha;
        for (const auto &par : r.colunas)
            if (!valoresCampos.contains(par.second)) valoresCampos << par.second;
    }
    for (const QString &c : inteiros) cds->FieldDefs().Add(c, FieldType::Integer);
    for (const QString &c : valoresCampos) cds->FieldDefs().Add(c, FieldType::Float);
    cds->CreateDataSet();
    for (const auto &[linha, valor] : valores) {
        QVariantList registro;
        for (qsizetype i = 0; i < inteiros.size(); ++i) registro << linha;
        for (qsizetype i = 0; i < valoresCampos.size(); ++i) registro << valor;
        cds->AppendRecord(registro);
    }
    return cds;
}

// "cell=amount" of every cell, in the order written.
QStringList celulas(const QString &anexo, const QList<QList<std::pair<int, int>>> &conjuntos)
{
    const MapaPlanilha &mapa = MapaPlanilhaDe(anexo);
    std::vector<std::unique_ptr<ClientDataSet>> dados;
    QList<ClientDataSet *> ponteiros;
    for (qsizetype i = 0; i < conjuntos.size(); ++i) {
        dados.push_back(linhas(mapa, int(i), conjuntos.at(i)));
        ponteiros << dados.back().get();
    }
    QStringList l;
    for (const CelulaPlanilha &c : CelulasDoMapa(mapa, ponteiros))
        l << c.endereco + u'=' + c.valor.numero().value_or(Currency(-1)).toString(0);
    return l;
}

TEST(MapasPlanilha, EachMapPutsItsRowsWhereTheSheetHasThem)
{
    const struct {
        const char *anexo;
        QList<QList<std::pair<int, int>>> conjuntos;
        QStringList esperado;
    } casos[] = {
        // LINHA 0 and 80 (no rule) skipped; 78 writes D only; the assets lines C, F, I.
        {"RREO V", {{{0, 9}, {78, 1}, {80, 2}, {83, 3}}}, {"D80=1", "C85=3", "F85=3", "I85=3"}},
        {"RREO IX", {{{25, 4}, {98, 5}}},
         {"C16=0", "G16=0", "H16=0", "B25=4", "C25=4", "D25=4", "E25=4", "F25=4", "H25=4", "I25=4", "J25=4", "K25=4"}},
        {"RREO X", {{{142, 1}, {151, 2}, {97, 3}, {57, 4}}},
         {"B142=1", "C142=1", "D142=1", "E142=1", "F142=1", "B152=2", "D152=2", "B59=4", "C59=4", "D59=4", "E59=4",
          "F59=4"}},
        {"RREO XI", {{{5, 1}}, {{6, 2}}, {{7, 3}}},
         {"C5=1", "E5=1", "I5=1", "C6=2", "E6=2", "G6=2", "I6=2", "D7=3", "F7=3", "I7=3"}},
        {"RREO XIV", {{{11, 1}, {0, 2}}}, {"B13=1", "C13=1", "E13=1"}},
        {"RREO XVI", {{{15, 1}, {62, 2}, {16, 3}}}, {"C19=1", "D19=1", "E19=1", "F19=1", "F60=2"}},
        // Two powers' unpaid commitments on 48 make one figure.
        {"RREO XVIII", {{{48, 1}, {48, 2}}, {{3, 5}}},
         {"B51=3", "C51=3", "D51=3", "E51=3", "B66=5", "D66=5"}},
        {"RGF I", {{{26, 1}, {27, 2}, {30, 3}}}, {"H26=1", "I26=1", "H30=3"}},
        // Debt and pension rows naming one row: the debt row keeps it.
        {"RGF II", {{{14, 1}}, {{14, 9}, {20, 2}}},
         {"B14=1", "E14=1", "F14=1", "K14=1", "B20=2", "E20=2", "F20=2", "K20=2"}},
        {"RGF III", {{{12, 1}}}, {"B12=1", "E12=1", "H12=1"}},
        {"RGF IV", {{{10, 1}}, {{40, 2}}}, {"B10=1", "C10=1", "B40=2", "C40=2"}},
        {"RGF VII", {{{10, 1}}}, {"B9=1", "C9=1"}},
    };
    for (const auto &caso : casos)
        EXPECT_EQ(celulas(QString::fromLatin1(caso.anexo), caso.conjuntos), caso.esperado) << caso.anexo;
}

TEST(MapasPlanilha, AMissingDatasetIsAnErrorAndAMissingMapToo)
{
    EXPECT_THROW(celulas(QStringLiteral("RREO XI"), {{{5, 1}}}), ErroAplicacao);
    EXPECT_THROW(MapaPlanilhaDe(u"RREO XVII"), ErroAplicacao);
}

}  // namespace
