/*
 * Lays out the simplified summary once, in the constructor, and leaves what depends on the row or
 * the run to print handlers. These read GRUPO from the current row, and formatoValor and
 * grupo5Visivel from the object, so a run can change both on a report already built. Group header,
 * detail and group footer repeat one test on group 5, which makes that group appear or vanish
 * whole. The handlers hold the address of this object, so it must stay where it was built.
 */
#include "rgf/anexo07/RelatorioAnexo7RGF.h"

#include "platform/report/Paginator.h"
#include "platform/report/ReportPipeline.h"
#include "anexos/LeiauteAnexo.h"

namespace q582 {

using namespace report;
using namespace leiaute;

namespace {

constexpr double LarguraValor = 60;
// Two amount columns of 60 leave Largura - 120 for the description. Titles and detail fields both
// take their left edge from these constants, which keeps them aligned.
constexpr double LarguraNome = Largura - 2 * LarguraValor;
constexpr double AlturaCabeca = 3 * LinhaCabecalho + 1;

}  // namespace

// The cases are the GRUPO values stored in the summary rows, so they cannot be renumbered here
// alone. Any other number gives an empty heading.
QString RelatorioAnexo7RGF::TituloGrupo(int grupo)
{
    switch (grupo) {
    case 1: return QStringLiteral("DESPESA COM PESSOAL");
    case 2: return QStringLiteral("DÍVIDA CONSOLIDADA");
    case 3: return QStringLiteral("GARANTIAS DE VALORES");
    case 4: return QStringLiteral("OPERAÇÕES DE CRÉDITO");
    case 5: return QStringLiteral("RESTOS A PAGAR");
    default: return {};
    }
}

RelatorioAnexo7RGF::RelatorioAnexo7RGF(ReportPipeline &ppDBPipeline1)
{
    Report &r = Relatorio;
    PreparaPagina(r);
    r.bind(ppDBPipeline1);
    const QString relatorio = QStringLiteral("RELATÓRIO DE GESTÃO FISCAL");
    const QString orcamentos = QStringLiteral("ORÇAMENTOS FISCAL E DA SEGURIDADE SOCIAL");
    MontaTitulos(r, {QStringLiteral("pp7"), QStringLiteral("1"), QStringLiteral("cli1"), QStringLiteral("PERI"),
                     {relatorio, QString(), orcamentos}, {QStringLiteral("ANEXO XLIII"), relatorio, QString(), orcamentos}});
    // MontaTitulos names the titles by prefix and position, and the empty strings above hold the
    // places: second of three, third of four. The run sets its title through the new names, so the
    // renaming must come before any run.
    r.component(QStringLiteral("pp7Tit2")).name = QStringLiteral("ppLabel13");
    r.component(QStringLiteral("pp7PiTit3")).name = QStringLiteral("ppLabel1");

    ComponentList &col = r.columnHeader.withHeight(3.2).components;
    col.label(QStringLiteral("pp7Anexo"), {0, 0, Largura * 0.75, 2.8}, QStringLiteral("LRF, Art. 48 - Anexo VII"))
        .withFont(FonteTabela);
    col.label(QStringLiteral("ppunid"), {Largura * 0.75, 0, Largura * 0.25, 2.8}, QStringLiteral("R$ 1"))
        .withFont(FonteTabela)
        .aligned(Align::Right);

    // Each subject heads its rows; the unpaid commitments with their own two titles.
    Group &grupo = r.addGroup(QStringLiteral("ppGroup1"), QStringLiteral("GRUPO")).together();
    // A group breaks where GRUPO changes, so the rows must arrive sorted on it; the run indexes
    // its datasets on GRUPO;ORDEM. The extra 0.6 leaves room for the base line at AlturaCabeca +
    // 0.4.
    ComponentList &cab = grupo.header.withHeight(AlturaCabeca + 0.6).components;
    cab.line(QStringLiteral("pp7CabTopo"), {0, 0.2, Largura, 0});
    Component &tit = cab.label(QStringLiteral("Tit"), {Folga, 0.4 + LinhaCabecalho / 2, LarguraNome, LinhaCabecalho}, {})
                         .withFont(FonteTabela, true);
    // Two pairs of titles share the same two cells: Valor and R1 in column 0, Perc and R2 in
    // column 1. The header's handler must show one pair and hide the other, or the texts
    // overprint.
    const auto titulo = [&cab](const char *nome, int coluna, const QString &texto) -> Component & {
        return cab.label(QString::fromLatin1(nome), {LarguraNome + coluna * LarguraValor, 0.4, LarguraValor, AlturaCabeca - 0.4},
                         texto)
            .withFont(FonteTabela, true)
            .aligned(Align::Center)
            .wrap();
    };
    Component &valor = titulo("Valor", 0, QStringLiteral("V A L O R"));
    Component &perc = titulo("Perc", 1, QStringLiteral("% SOBRE A RCL"));
    Component &r1 = titulo("R1", 0, QStringLiteral("INSCRIÇÃO EM RESTOS A PAGAR NÃO PROCESSADOS DO EXERCÍCIO")).hidden();
    Component &r2 = titulo("R2", 1,
                           QStringLiteral("DISPONIBILIDADE DE CAIXA LÍQUIDA (ANTES DA INSCRIÇÃO EM RESTOS A PAGAR NÃO "
                                          "PROCESSADOS DO EXERCÍCIO)"))
                        .hidden();
    cab.line(QStringLiteral("pp7CabBase"), {0, AlturaCabeca + 0.4, Largura, 0});
    grupo.header.onPrint([this, &tit, &valor, &perc, &r1, &r2](Band &b, PrintContext &ctx) {
        const int g = ctx.value(QStringLiteral("GRUPO")).toInt();
        tit.caption = TituloGrupo(g);
        // For group 2, Valor and Perc show and the band always prints. For group 5, R1 and R2 take
        // their place and the band prints only with grupo5Visivel.
        const bool restos = g == 5;
        valor.visible = perc.visible = !restos;
        r1.visible = r2.visible = restos;
        b.visible = !restos || grupo5Visivel;
    });

    Band &detalhe = r.detail.withHeight(LinhaDetalhe);
    detalhe.name = QStringLiteral("ppDetailBand1");
    detalhe.dbText(QStringLiteral("DISCRICAO"), {Folga + 2, 0.2, LarguraNome - 2 * Folga - 2, 2.5}, QStringLiteral("DISCRICAO"))
        .withFont(FonteTabela);
    // Applied at print time because TrabalhoEspecifico sets the format after this constructor has
    // run; a value copied here would stay at the default.
    const ComponentHandler formato = [this](Component &c, PrintContext &) { c.displayFormat = formatoValor; };
    int coluna = 0;
    for (const QString &campo : {QStringLiteral("VALOR01"), QStringLiteral("VALOR02")}) {
        detalhe.dbText(campo, {LarguraNome + coluna * LarguraValor + Folga, 0.2, LarguraValor - 2 * Folga, 2.5}, campo)
            .withFont(FonteTabela)
            .aligned(Align::Right)
            .onPrint(formato);
        ++coluna;
    }
    // Hiding the header band does not hide the rows under it, so the detail needs the test again.
    detalhe.onPrint([this](Band &b, PrintContext &ctx) {
        b.visible = ctx.value(QStringLiteral("GRUPO")).toInt() != 5 || grupo5Visivel;
    });
    FechaGrupo(grupo, QStringLiteral("pp7LinhaGrupo"));
    // Without this the closing line from FechaGrupo would print alone under a hidden group 5.
    grupo.footer.onPrint([this](Band &b, PrintContext &ctx) {
        b.visible = ctx.value(QStringLiteral("GRUPO")).toInt() != 5 || grupo5Visivel;
    });

    MontaRodape(r, QStringLiteral("pp7"));
    MontaAssinaturas(r, QStringLiteral("pp7"), QStringLiteral("1"));
    r.summary.name = QStringLiteral("ppSummaryBand1");
    // The signatures can be switched on after the layout is built, so their visibility is read at
    // print time. Without them the band takes no height.
    r.summary.onPrint([this](Band &b, PrintContext &) {
        b.height = Relatorio.component(QStringLiteral("ppRegAss1")).visible ? 17 : 0;
    });
}

}  // namespace q582
