/*
 * Builds the whole layout in the constructor: titles, column headings, one detail line per row of
 * the pipeline, the footer, and a summary band with the return-to-limit note and the signatures.
 * Many captions start empty and are filled by component name before printing, so those names are
 * the contract with the caller. The amount format and column ( b ) are read through this while
 * each line prints, so they may be set after construction but before the report is printed.
 */
#include "rgf/anexo01/RelatorioAnexo1RGF.h"

#include "platform/FormatoNumero.h"
#include "platform/report/Paginator.h"
#include "platform/report/ReportPipeline.h"
#include "anexos/LeiauteAnexo.h"

namespace q582 {

using namespace report;
using namespace leiaute;

namespace {

constexpr double LarguraValor = 45;
// The caption column takes what the two amount columns leave, so widening LarguraValor narrows it
// by twice as much.
constexpr double LarguraNome = Largura - 2 * LarguraValor;
constexpr double LinhaNota = 3;

}  // namespace

RelatorioAnexo1RGF::RelatorioAnexo1RGF(ReportPipeline &ppDBPipeline1)
{
    Report &r = Relatorio;
    PreparaPagina(r);
    r.bind(ppDBPipeline1);
    MontaTitulos(r, {QStringLiteral("ppRGF1"),
                     QStringLiteral("1"),
                     QStringLiteral("cli1"),
                     QStringLiteral("PERI"),
                     {QStringLiteral("RELATÓRIO DE GESTÃO FISCAL"), QStringLiteral("DEMONSTRATIVO DA DESPESAS COM PESSOAL"),
                      QStringLiteral("ORÇAMENTOS FISCAL E DA SEGURIDADE SOCIAL")},
                     {QStringLiteral("ANEXO XXXVII"), QStringLiteral("RELATÓRIO DE GESTÃO FISCAL"),
                      QStringLiteral("DEMONSTRATIVO DA DESPESAS COM PESSOAL"),
                      QStringLiteral("ORÇAMENTOS FISCAL E DA SEGURIDADE SOCIAL")}});
    MontaCabecalhoColunas(
        r, QStringLiteral("ppRGF1"), QStringLiteral("ppunid"), QStringLiteral("RGF - ANEXO I (LRF, art. 55, inciso I, alínea \"a\")"),
        {{QStringLiteral("NOCAT"), LarguraNome, Tipo::Texto, {}, {{QStringLiteral("DESPESA COM PESSOAL")}, {{}, QStringLiteral("PPPODER")}}},
         {QStringLiteral("TOTAL"), LarguraValor, Tipo::Valor, {QStringLiteral("DESPESAS EXECUTADAS")},
          {{{}, QStringLiteral("Meses")}, {QStringLiteral("Liquidadas"), QStringLiteral("pplblColunaValor")}, {QStringLiteral("( a )")}}},
         {QStringLiteral("VALOR"), LarguraValor, Tipo::Valor, {},
          {{QStringLiteral("Inscritas em"), QStringLiteral("n1")}, {QStringLiteral("Restos a pagar"), QStringLiteral("n2")},
           {QStringLiteral("Não Processados"), QStringLiteral("n3")}, {QStringLiteral("( b )"), QStringLiteral("n4")}}}});

    Band &detalhe = r.detail.withHeight(LinhaDetalhe);
    detalhe.name = QStringLiteral("ppDetailBand1");
    detalhe.dbText(QStringLiteral("ppDBText2"), {Folga, 0.2, LarguraNome - 2 * Folga, 2.5}, QStringLiteral("NOCAT"))
        .withFont(FonteTabela);
    // The format is set again for each row because one component prints them all; a format left
    // over from row 60 would otherwise carry on to the next amount.
    detalhe.dbText(QStringLiteral("ppDBText8"), {LarguraNome + Folga, 0.2, LarguraValor - 2 * Folga, 2.5}, QStringLiteral("TOTAL"))
        .withFont(FonteTabela)
        .aligned(Align::Right)
        .onPrint([this](Component &c, PrintContext &ctx) {
            // Row 60 is a percentage; the others amounts in the unit.
            c.displayFormat = ctx.value(QStringLiteral("SEQ")).toInt() == 60 ? FormatoPercentual : formatoValor;
        });
    detalhe.label(QStringLiteral("valor"), {LarguraNome + LarguraValor + Folga, 0.2, LarguraValor - 2 * Folga, 2.5}, {})
        .withFont(FonteTabela)
        .aligned(Align::Right)
        .onPrint([this](Component &c, PrintContext &ctx) {
            // The lookup goes by the SEQ of the row being printed. A row missing from the map
            // prints blank, while one present with zero prints a formatted zero.
            const auto it = colunaB.find(ctx.value(QStringLiteral("SEQ")).toInt());
            c.caption = it == colunaB.end() ? QString() : FormataNumero(formatoValor, it->second);
        });

    MontaRodape(r, QStringLiteral("ppRGF1"));
    r.summary.name = QStringLiteral("ppSummaryBand1");
    // The band holds the note and the signatures only: no explanatory text on liquidated and
    // unprocessed expense is printed, its wording not being known.
    // The trajectory of return to the limit: three columns of periods.
    ComponentList &nota = r.summary.components;
    nota.label(QStringLiteral("SubNota"), {0, 1, Largura, LinhaNota},
               QStringLiteral("TRAJETÓRIA DE RETORNO AO LIMITE DA DESPESA TOTAL COM PESSOAL"))
        .withFont(FonteTabela, true)
        .aligned(Align::Center);
    // Each column is a third of the page; within it the caption takes a quarter of the page width
    // and the value a twelfth, since 1/4 + 1/12 = 1/3.
    const double x[] = {0, Largura / 3, 2 * Largura / 3};
    for (int i = 0; i < 3; ++i) {
        nota.label(QStringLiteral("Qd%1").arg(i + 1), {x[i], 1 + LinhaNota, Largura / 6, LinhaNota}, {}).withFont(FonteTabela, true);
        nota.label(QStringLiteral("NAno%1").arg(i + 1), {x[i] + Largura / 6, 1 + LinhaNota, Largura / 6, LinhaNota}, {})
            .withFont(FonteTabela, true);
    }
    // Each entry makes two labels: the caption, named with the prefix Rot, and an empty value
    // under the plain name, which is the one to be filled. By the printed formulas, a limit of 54
    // and a share of 60 give an excess of 6, a reduction of 2 and a limit of 58 in the second
    // column.
    const struct {
        const char *nome, *texto;
        int coluna, linha;
    } linhas[] = {{"N_LMTMAX", "Limite Máximo  ( a )", 0, 0},
                  {"TDP", "%  TPD ( b )", 0, 1},
                  {"Calc1", "% Excedente ( c ) = (b - a)", 0, 2},
                  {"Calc2", "Redutor Mínimo de 1/3 do Excedente      ( d )  = (1/3*c)", 0, 3},
                  {"Calc3", "   Limite         (c) = (b - d)", 1, 0},
                  {"TDP2", "%  TPD ( f )", 1, 1},
                  {"Calc4", "Redutor Residual  ( g ) = ( f - a )", 1, 2},
                  {"Calc5", "   Limite         ( h ) = ( a )", 2, 0},
                  {"Calc6", "%  TPD (i)", 2, 1}};
    for (const auto &l : linhas) {
        const double y = 1 + 2 * LinhaNota + l.linha * LinhaNota;
        nota.label(QStringLiteral("Rot") + QLatin1String(l.nome), {x[l.coluna], y, Largura / 4, LinhaNota}, QString::fromUtf8(l.texto))
            .withFont(FonteTabela);
        // The value ends a gap short of the next column's caption ("-4,80 Redutor Residual").
        nota.label(QLatin1String(l.nome), {x[l.coluna] + Largura / 4, y, Largura / 12 - 3 * Folga, LinhaNota}, {})
            .withFont(FonteTabela)
            .aligned(Align::Right);
    }
    MontaAssinaturas(r, QStringLiteral("ppRGF1"), QStringLiteral("1"));
    r.summary.onPrint([this](Band &b, PrintContext &) {
        // The note, when there is one; the signatures' region flows below it.
        const bool comNota = Relatorio.component(QStringLiteral("SubNota")).visible;
        // SubNota is skipped because its visibility is the switch being read, and ppRegAss1
        // because the signatures do not depend on the note.
        for (Component &c : b.components.items())
            if (c.name != QStringLiteral("ppRegAss1") && c.name != QStringLiteral("SubNota")) c.visible = comNota;
        // The top margin and seven lines of 3 make 22, while the last value line ends at 19;
        // without the note a height of 0 leaves no gap above the signatures.
        b.height = comNota ? 1 + 7 * LinhaNota : 0;
    });
}

}  // namespace q582
