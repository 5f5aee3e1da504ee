/*
 * Builds the printed annex once, in the constructor: titles, column headings, the group rule, the
 * detail row, footer and signatures are laid out on one report bound to the caller's pipeline. A
 * single column table drives both headings and detail fields, so they cannot drift apart. What
 * depends on the row or on later settings is left to print handlers, which choose bold type, the
 * amount format and the summary height. Grouping follows changes in GRUPO, so rows must arrive
 * already sorted in the report's order.
 */
#include "rreo/anexo09/RelatorioAnexo9.h"

#include "platform/report/Paginator.h"
#include "platform/report/ReportPipeline.h"
#include "anexos/LeiauteAnexo.h"

namespace q582 {

using namespace report;
using namespace leiaute;

namespace {

constexpr double LarguraOrgao = 12;
constexpr double LarguraValor = 19.5;
// The name takes what the fixed columns leave: 12 + 11 x 19.5 = 226.5, so widening the amounts by
// 1 costs the name 11. The 11 must match the amount columns listed in colunas().
constexpr double LarguraNome = Largura - LarguraOrgao - 11 * LarguraValor;

std::vector<Coluna> colunas()
{
    const QString proc = QStringLiteral("RESTOS A PAGAR PROCESSADOS");
    const QString naoProc = QStringLiteral("RESTOS A PAGAR NÃO PROCESSADOS");
    const QString inscritos = QStringLiteral("Inscritos");
    // Joins the outer heading and the optional inner one: RP_ANT gets processed then "Inscritos",
    // while RP_CANC, with an empty list, sits directly under processed.
    const auto v = [](const char *campo, const QString &grupo, const QStringList &subgrupo, std::vector<Cabeca> linhas) {
        QStringList grupos{grupo};
        grupos += subgrupo;
        return Coluna{QString::fromLatin1(campo), LarguraValor, Tipo::Valor, grupos, std::move(linhas)};
    };
    const std::vector<Cabeca> anteriores{{QStringLiteral("Exercicios")}, {QStringLiteral("Anteriores")}};
    // List order is print order. The second string of a heading line names its label, which the
    // constructor later looks up, so the two must change together.
    return {{QStringLiteral("ORGAO"), LarguraOrgao, Tipo::Texto, {}, {}},
            {QStringLiteral("NOME"), LarguraNome, Tipo::Texto, {}, {{QStringLiteral("PODER / ORGÃO")}}},
            v("RP_ANT", proc, {inscritos}, anteriores),
            v("RP_EXER", proc, {inscritos},
              {{QStringLiteral("Em 31 de Dezembro"), QStringLiteral("ppLabel6")}}),
            v("RP_CANC", proc, {}, {{QStringLiteral("Cancelados")}}),
            v("RP_PAGO", proc, {}, {{QStringLiteral("Pagos")}}),
            v("RP_APAGAR", proc, {}, {{QStringLiteral("A Pagar")}}),
            v("RPN_ANT", naoProc, {inscritos}, anteriores),
            v("RPN_EXER", naoProc, {inscritos},
              {{QStringLiteral("Em 31 de Dezembro"), QStringLiteral("ppLabel16")}}),
            v("RPN_LIQUIDADO", naoProc, {}, {{QStringLiteral("Liquidados")}}),
            v("RPN_PAGO", naoProc, {}, {{QStringLiteral("Pagos")}}),
            v("RPN_CANC", naoProc, {}, {{QStringLiteral("Cancelados")}}),
            v("RPN_APAGAR", naoProc, {}, {{QStringLiteral("A Pagar")}})};
}

}  // namespace

RelatorioAnexo9::RelatorioAnexo9(ReportPipeline &ppDBPipeline1)
{
    Report &r = Relatorio;
    PreparaPagina(r);
    r.bind(ppDBPipeline1);
    MontaTitulos(r, {QStringLiteral("pp09"),
                     QStringLiteral("1"),
                     QStringLiteral("cli1"),
                     QStringLiteral("PERI"),
                     {QStringLiteral("RELATÓRIO RESUMIDO DA EXECUÇÃO ORÇAMENTÁRIA"),
                      QStringLiteral("DEMONSTRATIVO DOS RESTOS A PAGAR POR PODER E ORGÃO"),
                      QStringLiteral("ORÇAMENTO FISCAL E DA SEGURIDADE SOCIAL")},
                     {QStringLiteral("ANEXO XXXI"), QStringLiteral("RELATÓRIO RESUMIDO DA EXECUÇÃO ORÇAMENTÁRIA"),
                      QStringLiteral("DEMONSTRATIVO DOS RESTOS A PAGAR POR PODER E ÓRGÃO"),
                      QStringLiteral("ORÇAMENTO FISCAL E DA SEGURIDADE SOCIAL")}});
    MontaCabecalhoColunas(r, QStringLiteral("pp09"), QStringLiteral("ppunid"),
                          QStringLiteral("RREO - Anexo IX (LRF, Artigo 53, Inciso V)"), colunas());
    // "Em 31 de Dezembro 2025" takes the two heading rows its column leaves free, on two lines.
    for (const char *nome : {"ppLabel6", "ppLabel16"}) {
        Component &c = r.component(QLatin1String(nome)).wrap();
        // Moving first keeps the size, then the height grows downwards: the label runs from half a
        // row above its old top to one and a half rows below it.
        c.rect.moveTop(c.rect.top() - LinhaCabecalho / 2);
        c.rect.setHeight(2 * LinhaCabecalho);
    }

    // The rows of a power, its organs or the totals stay on one page, closed by a rule.
    FechaGrupo(r.addGroup(QStringLiteral("ppGroup1"), QStringLiteral("GRUPO")).together(),
               QStringLiteral("pp09LinhaGrupo"));

    Band &detalhe = r.detail.withHeight(LinhaDetalhe);
    detalhe.name = QStringLiteral("ppDetailBand1");
    MontaDetalheColunas(detalhe, QStringLiteral("pp09"), colunas(),
                        [this](Component &c, PrintContext &ctx) { ppDBText4Print(c, ctx); });
    // A long power or organ name goes on to a second line, never under the figures.
    r.component(QStringLiteral("pp09NOME")).wrap().stretch();
    // Powers and totals in bold; organs under them in plain type.
    detalhe.onPrint([](Band &b, PrintContext &ctx) {
        // Groups 0, 1, 9 and 99 come out bold. Both states are assigned on every row because the
        // components are reused, and bold would otherwise carry over to the organs.
        const bool destaque = ctx.value(QStringLiteral("GRUPO")).toInt() != 2;
        for (Component &c : b.components.items()) c.font.bold = destaque;
    });

    MontaRodape(r, QStringLiteral("pp09"));
    MontaAssinaturas(r, QStringLiteral("pp09"), QStringLiteral("1"));
    r.summary.name = QStringLiteral("ppSummaryBand1");
    r.summary.onPrint([this](Band &b, PrintContext &) {
        // Decided at print time, since the signatures may be shown after construction; while
        // hidden they take no height.
        b.height = Relatorio.component(QStringLiteral("ppRegAss1")).visible ? 17 : 0;
    });
}

// Reads formatoValor at each print, so a format set after construction still applies.
void RelatorioAnexo9::ppDBText4Print(Component &self, PrintContext &) { self.displayFormat = formatoValor; }

}  // namespace q582
