/*
 * Lays out the printed annex once, in the constructor: heading, main table, a sub-report in the
 * summary for the limit rows, footer and signatures. Both tables come from the same helper, told
 * apart by a name prefix, and each reads its own pipeline. What depends on the run is changed
 * later, through component names and through formatoValor, which the amount cells read as they
 * print.
 */
#include "rgf/anexo04/RelatorioAnexo4RGF.h"

#include "platform/report/Paginator.h"
#include "platform/report/ReportPipeline.h"
#include "rgf/CabecalhoRGF.h"
#include "anexos/LeiauteAnexo.h"

namespace q582 {

using namespace report;
using namespace leiaute;

namespace {

constexpr double LarguraValor = 60;
constexpr double LarguraNome = Largura - 2 * LarguraValor;
constexpr double AlturaCabeca = 3 * LinhaCabecalho + 1;

const QString Prefixo = QStringLiteral("ppAnx4");

// Caption and two amount columns under their titles, for either table: the titles `topo`
// mm down `cabecalho`.
void tabela(Report &r, Band &cabecalho, double topo, const QString &prefixo, const QString &tituloNome,
            const QString &titulo1, const QString &titulo2, const ComponentHandler &formato)
{
    // The band is stretched to topo plus the heading, so what already sits above topo keeps its
    // place. topo is a copy: the caller may pass this same band's current height, and resizing
    // here does not shift the titles.
    ComponentList &cab = cabecalho.withHeight(topo + AlturaCabeca + 0.6).components;
    cab.line(prefixo + QStringLiteral("CabTopo"), {0, topo + 0.2, Largura, 0});
    const auto titulo = [&cab, &prefixo, topo](const QString &nome, double x, double largura, const QString &texto) {
        cab.label(prefixo + nome, {x, topo + 0.4, largura, AlturaCabeca - 0.4}, texto)
            .withFont(FonteTabela, true)
            .aligned(Align::Center)
            .wrap();
    };
    titulo(QStringLiteral("TitNome"), 0, LarguraNome, tituloNome);
    titulo(QStringLiteral("TitPeriodo"), LarguraNome, LarguraValor, titulo1);
    titulo(QStringLiteral("TitAcumulado"), LarguraNome + LarguraValor, LarguraValor, titulo2);
    cab.line(prefixo + QStringLiteral("CabBase"), {0, topo + AlturaCabeca + 0.4, Largura, 0});

    Band &detalhe = r.detail.withHeight(LinhaDetalhe);
    detalhe.dbText(prefixo + QStringLiteral("NOME"), {Folga, 0.2, LarguraNome - 2 * Folga, 2.5}, QStringLiteral("NOME"))
        .withFont(FonteTabela);
    int coluna = 0;
    // The field name serves twice, as the cell's name after the prefix and as the dataset column
    // read. PERIODO starts at LarguraNome, ACUMULADO 60 further right.
    for (const QString &campo : {QStringLiteral("PERIODO"), QStringLiteral("ACUMULADO")}) {
        detalhe.dbText(prefixo + campo, {LarguraNome + coluna * LarguraValor + Folga, 0.2, LarguraValor - 2 * Folga, 2.5},
                       campo)
            .withFont(FonteTabela)
            .aligned(Align::Right)
            .onPrint(formato);
        ++coluna;
    }
}

}  // namespace

RelatorioAnexo4RGF::RelatorioAnexo4RGF(ReportPipeline &ppDBPipeline1, ReportPipeline &ppDBApuracao)
{
    Report &r = Relatorio;
    MontaCabecalhoRGF(r, Prefixo, QStringLiteral("DEMONSTRATIVO DAS OPERAÇÕES DE CRÉDITO"), QStringLiteral("ANEXO XL"),
                      QStringLiteral("RGF - ANEXO IV (LRF, art. 55, inciso I, alínea \"d\" e inciso III alínea \"c\")"));
    r.bind(ppDBPipeline1);

    // Reads formatoValor when a cell prints, not when it is laid out, so the unit's format may be
    // set after construction. The lambda holds this object's address, which is why the class
    // cannot be copied freely.
    const ComponentHandler formato = [this](Component &c, PrintContext &) { c.displayFormat = formatoValor; };
    // The table's titles under the legal line and the unit, on every page.
    tabela(r, r.columnHeader, r.columnHeader.height, Prefixo, QStringLiteral("OPERAÇÕES DE CRÉDITO"), QStringLiteral("No Quadrimestre\nde Referência"),
           QStringLiteral("Até o Quadrimestre\nde Referência (a)"), formato);
    r.detail.name = QStringLiteral("ppDetailBand1");

    // The apuração block under the main table.
    m_apuracao = std::make_shared<Report>(QStringLiteral("RelatorioApuracao"));
    m_apuracao->bind(ppDBApuracao);
    // The title band heads this block once, where the main table uses the page's column header.
    // The added "Apu" keeps its names apart, so MostraPeriodo changes only the main table's title.
    tabela(*m_apuracao, m_apuracao->title, 0, Prefixo + QStringLiteral("Apu"), QStringLiteral("APURAÇÃO DO CUMPRIMENTO DOS LIMITES"),
           QStringLiteral("VALOR"), QStringLiteral("% SOBRE A RCL"), formato);
    r.summary.name = QStringLiteral("ppSummaryBand1");
    r.summary.components.subReport(QStringLiteral("ppSubApuracao"), {0, 1, Largura, 1}, m_apuracao);
    // The audit court's chart marks.
    for (const char *nome : {"ppAudesp", "ppAudesp1"})
        r.summary.components.label(QString::fromLatin1(nome), {0, 2.5, Largura / 2, 2.5}, QStringLiteral("audesp"))
            .withFont(FonteTabela)
            .hidden();

    MontaRodape(r, Prefixo);
    // Below the apuração rows: a region of the report's own summary would print over them.
    MontaAssinaturas(*m_apuracao, Prefixo, QStringLiteral("1"));
}

void RelatorioAnexo4RGF::MostraPeriodo(bool semestre)
{
    // The name must match the one tabela builds from the prefix and "TitPeriodo".
    Relatorio.setCaption(Prefixo + QStringLiteral("TitPeriodo"),
                         (semestre ? QStringLiteral("No Semestre") : QStringLiteral("No Quadrimestre")) +
                             QStringLiteral("\nde Referência"));
}

}  // namespace q582
