// The layout checker on one-page reports built to show each fault: what overprints,
// what is cut, what lacks its page number, and the designs that pass (a rule along a
// text's edge, a frame around it, two texts one line apart).
#include "platform/report/Paginator.h"
#include "platform/report/TextMetrics.h"
#include "platform/report/VerificadorLeiaute.h"

#include <gtest/gtest.h>

#include <functional>

using namespace q582::report;

namespace {

using Tipo = FalhaLeiaute::Tipo;

// A page with a numbered footer; `monta` adds the items under test to the title band.
Document paginaVerificada(const std::function<void(ComponentList &)> &monta, bool numerada = true)
{
    Report r(QStringLiteral("r"));
    r.title.withHeight(60);
    monta(r.title.components);
    if (numerada)
        r.pageFooter.withHeight(6).components.system(QStringLiteral("pag"), {150, 1, 40, 4}, SystemValue::PageNofM);
    return layoutReport(r);
}

QString descreve(const std::vector<FalhaLeiaute> &falhas)
{
    QStringList v;
    for (const FalhaLeiaute &f : falhas)
        v << QStringLiteral("%1 %2 %3").arg(int(f.tipo)).arg(f.componente, f.outro);
    return v.join(u';');
}

}  // namespace

TEST(VerificadorLeiaute, ToldOverprintCutTextsAndPassingDesigns)
{
    TextMetrics metricas;
    const FontSpec fonte;
    const double largura = metricas.width(fonte, QStringLiteral("-4,80"));
    const double altura = metricas.lineHeight(fonte);
    struct Caso {
        const char *nome;
        std::function<void(ComponentList &)> monta;
        QString esperado;   // "tipo componente outro;..." (tipo 0 overprint, 1 cut)
    };
    const std::vector<Caso> casos = {
        {"two labels one line apart",
         [&](ComponentList &c) {
             c.label(QStringLiteral("a"), {0, 0, 60, 4}, QStringLiteral("RECEITAS CORRENTES"));
             c.label(QStringLiteral("b"), {0, altura, 60, 4}, QStringLiteral("Impostos"));
         },
         {}},
        {"a caption moved onto another",
         [&](ComponentList &c) {
             c.label(QStringLiteral("a"), {0, 0, 60, 4}, QStringLiteral("RECEITAS CORRENTES"));
             c.label(QStringLiteral("b"), {10, 1, 60, 4}, QStringLiteral("Impostos"));
         },
         QStringLiteral("0 a b")},
        // The right-aligned amount ends where the caption begins: "-4,80Redutor Residual".
        {"an amount run into the caption after it",
         [&](ComponentList &c) {
             c.label(QStringLiteral("valor"), {0, 0, 20, 4}, QStringLiteral("-4,80")).aligned(Align::Right);
             c.label(QStringLiteral("rotulo"), {20, 0, 60, 4}, QStringLiteral("Redutor Residual"));
         },
         QStringLiteral("0 valor rotulo")},
        {"an amount a space away from its caption",
         [&](ComponentList &c) {
             c.label(QStringLiteral("valor"), {0, 0, 20, 4}, QStringLiteral("-4,80")).aligned(Align::Right);
             c.label(QStringLiteral("rotulo"), {21, 0, 60, 4}, QStringLiteral("Redutor Residual"));
         },
         {}},
        // Boxes that meet while the texts in them stand apart are no overprint.
        {"wide boxes with short texts",
         [&](ComponentList &c) {
             c.label(QStringLiteral("a"), {0, 0, 80, 4}, QStringLiteral("Total"));
             c.label(QStringLiteral("b"), {40, 0, 80, 4}, QStringLiteral("100,00")).aligned(Align::Right);
         },
         {}},
        {"a text wider than its box",
         [&](ComponentList &c) {
             c.label(QStringLiteral("a"), {0, 0, largura - 1, 4}, QStringLiteral("-4,80"));
         },
         QStringLiteral("1 a ")},
        {"a rule through the text and a rule under it",
         [&](ComponentList &c) {
             c.label(QStringLiteral("a"), {0, 0, 60, 4}, QStringLiteral("APURAÇÃO DO CUMPRIMENTO"));
             c.line(QStringLiteral("risca"), {0, altura / 2, 80, 0});
             c.label(QStringLiteral("b"), {0, 10, 60, 4}, QStringLiteral("LIMITE"));
             c.line(QStringLiteral("sob"), {0, 10 + altura, 80, 0});
         },
         QStringLiteral("0 a risca")},
        {"a frame around a text and a column rule through a number",
         [&](ComponentList &c) {
             c.shape(QStringLiteral("moldura"), {0, 0, 60, altura + 1});
             c.label(QStringLiteral("a"), {1, 0.5, 58, 4}, QStringLiteral("Quadro"));
             c.label(QStringLiteral("n"), {0, 10, 30, 4}, QStringLiteral("1.234.567,89")).aligned(Align::Right);
             c.line(QStringLiteral("coluna"), {27, 8, 0, 8}, true);
         },
         QStringLiteral("0 n coluna")},
    };
    VerificadorLeiaute v;
    for (const Caso &caso : casos) {
        const auto falhas = v.verifica(paginaVerificada(caso.monta));
        EXPECT_EQ(descreve(falhas), caso.esperado) << caso.nome << "\n" << VerificadorLeiaute::relata(falhas).toStdString();
    }
}

TEST(VerificadorLeiaute, EveryPageNeedsItsNumber)
{
    VerificadorLeiaute v;
    const auto semNumero = v.verifica(paginaVerificada([](ComponentList &) {}, false));
    ASSERT_EQ(semNumero.size(), 1u);
    EXPECT_EQ(semNumero[0].tipo, Tipo::SemNumeroPagina);
    EXPECT_EQ(semNumero[0].descricao, QStringLiteral("página 1: sem o número da página"));
    // The page count alone ("de 3") does not number a page.
    const auto soTotal = v.verifica(paginaVerificada([](ComponentList &c) {
        c.system(QStringLiteral("total"), {0, 0, 40, 4}, SystemValue::PageCount);
    }, false));
    EXPECT_EQ(descreve(soTotal), QStringLiteral("2  "));
    EXPECT_TRUE(v.verifica(paginaVerificada([](ComponentList &) {})).empty());
}

// The design, whatever the data: a component under a field that breaks into lines, in the
// same band, prints over those lines (the engine moves only the band and a region listed
// after the text), as under a caption longer than its box; beside it, under a one-line
// text, under a caption that fits or in a region after it, it does not.
TEST(VerificadorLeiaute, DesignToldWhatLiesUnderAGrowingText)
{
    struct Caso {
        const char *nome;
        std::function<void(ComponentList &)> monta;
        QString esperado;   // "tipo componente outro;..." (tipo 3: under a growing text)
    };
    const auto nome = [](ComponentList &c, bool quebra) -> Component & {
        return c.dbText(QStringLiteral("nome"), {0, 0, 60, 4}, QStringLiteral("NOME")).wrap(quebra).stretch(quebra);
    };
    const std::vector<Caso> casos = {
        {"a field under a wrapped text",
         [&](ComponentList &c) {
             nome(c, true);
             c.dbText(QStringLiteral("cargo"), {10, 5, 60, 4}, QStringLiteral("CARGO"));
         },
         QStringLiteral("3 cargo nome")},
        {"its lines run past its box without growing",
         [&](ComponentList &c) {
             nome(c, true).stretch(false);
             c.dbText(QStringLiteral("cargo"), {0, 5, 60, 4}, QStringLiteral("CARGO"));
         },
         QStringLiteral("3 cargo nome")},
        {"a rule under it",
         [&](ComponentList &c) {
             nome(c, true);
             c.line(QStringLiteral("regua"), {0, 5, 190, 0});
         },
         QStringLiteral("3 regua nome")},
        {"a field beside it",
         [&](ComponentList &c) {
             nome(c, true);
             c.dbText(QStringLiteral("valor"), {62, 0, 30, 4}, QStringLiteral("VALOR"));
             c.dbText(QStringLiteral("saldo"), {62, 5, 30, 4}, QStringLiteral("SALDO"));
         },
         {}},
        {"a field under a one-line text",
         [&](ComponentList &c) {
             nome(c, false);
             c.dbText(QStringLiteral("cargo"), {0, 5, 60, 4}, QStringLiteral("CARGO"));
         },
         {}},
        {"a region after it flows below its lines",
         [&](ComponentList &c) {
             nome(c, true);
             c.region(QStringLiteral("assinaturas"), {0, 5, 190, 10})
                 .children.label(QStringLiteral("fulano"), {0, 6, 60, 4}, QStringLiteral("Fulano"));
         },
         {}},
        {"a caption that fits its lines in its box",
         [&](ComponentList &c) {
             c.label(QStringLiteral("titulo"), {0, 0, 25, 12}, QStringLiteral("SALDO DO EXERCÍCIO ANTERIOR")).wrap();
             c.line(QStringLiteral("base"), {0, 12.5, 25, 0});
         },
         {}},
        {"a caption longer than its box",
         [&](ComponentList &c) {
             c.label(QStringLiteral("titulo"), {0, 0, 25, 4}, QStringLiteral("SALDO DO EXERCÍCIO ANTERIOR")).wrap();
             c.line(QStringLiteral("base"), {0, 4.5, 25, 0});
         },
         QStringLiteral("3 base titulo")},
        {"a hidden field is no matter",
         [&](ComponentList &c) {
             nome(c, true);
             c.dbText(QStringLiteral("cargo"), {0, 5, 60, 4}, QStringLiteral("CARGO")).hidden();
         },
         {}},
    };
    VerificadorLeiaute v;
    for (const Caso &caso : casos) {
        Report r(QStringLiteral("r"));
        r.detail.withHeight(10);
        caso.monta(r.detail.components);
        const auto falhas = v.verificaDesenho(r);
        EXPECT_EQ(descreve(falhas), caso.esperado) << caso.nome << "\n" << VerificadorLeiaute::relata(falhas).toStdString();
        // The same inside a subreport's summary: the check reaches it, naming its report.
        auto sub = std::make_shared<Report>(QStringLiteral("sub"));
        caso.monta(sub->summary.components);
        Report pai(QStringLiteral("pai"));
        pai.summary.components.subReport(QStringLiteral("s"), {0, 0, 190, 1}, sub);
        const auto naSub = v.verificaDesenho(pai);
        EXPECT_EQ(descreve(naSub), caso.esperado) << caso.nome << " (subreport)";
        for (const FalhaLeiaute &f : naSub) {
            EXPECT_EQ(f.relatorio, QStringLiteral("sub"));
            EXPECT_EQ(f.banda, QStringLiteral("summary"));
        }
    }
}
