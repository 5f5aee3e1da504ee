/*
 * Lays out the printed debt report once, in the constructor, and leaves what changes from run to
 * run to component names and print handlers. The main table prints from the first pipeline; the
 * pension table is a nested report on the second one, placed in the main summary band so that it
 * follows the debt rows, and it takes the signatures under its own note. MostraColunas later finds
 * the components of both tables by the names given here, so a renamed component stops following
 * the period. The handlers read formatoValor and percentualLimite through the object, hence both
 * must be set before printing.
 */
#include "rgf/anexo02/RelatorioAnexo2RGF.h"

#include "platform/report/Paginator.h"
#include "platform/report/ReportPipeline.h"
#include "rgf/PeriodoRGF.h"
#include "anexos/LeiauteAnexo.h"

#include <memory>

namespace q582 {

using namespace report;
using namespace leiaute;

namespace {

constexpr double LarguraValor = 40;
// The name column takes what the four amount columns leave, so both tables share one grid and a
// change of LarguraValor moves them together.
constexpr double LarguraNome = Largura - 4 * LarguraValor;
constexpr int LinhaDeducoes = 20;
constexpr int LinhaPercentual = 70;
// Serves twice: as the heading over the period columns and as the text by which the constructor
// finds that heading to name it ppLabel48.
const QString TituloExercicio = QStringLiteral("SALDO DO EXERCÍCIO");

// Index 0 is the opening balance and index k the k-th period; MostraColunas relies on this when it
// builds a name such as ppDCLQUADR2 from Campos[2].
const QString Campos[] = {QStringLiteral("EXER_ANT"), QStringLiteral("QUADR1"), QStringLiteral("QUADR2"),
                          QStringLiteral("QUADR3")};
const QString CamposPrevidencia[] = {QStringLiteral("EXERC_ANT"), QStringLiteral("QUAD1"), QStringLiteral("QUAD2"),
                                     QStringLiteral("QUAD3")};

Component &rotulo(ComponentList &lista, const QString &nome, const QRectF &r, const QString &texto, bool negrito = true)
{
    return lista.label(nome, r, texto).withFont(FonteTabela, negrito).aligned(Align::Center).wrap();
}

}  // namespace

// Decides on the raw amount, not on the formatted text: in row 20 both 0 and -350.00 come out as
// "-", while 350.00 keeps its text. Rows 79 and 110 lose just their printed text; the dataset
// keeps its amounts.
QString RelatorioAnexo2RGF::TextoValor(int ordem, double valor, const QString &texto)
{
    if (ordem == 79 || ordem == 110) return {};
    if (ordem == LinhaDeducoes && !(valor > 0)) return QStringLiteral("-");
    return texto;
}

// Gives as many titles as the period's column index, so the size of the list is also the number of
// period columns MostraColunas shows. The second semester yields "Até o 1º Semestre" and "Até o 2º
// Semestre".
QStringList RelatorioAnexo2RGF::TitulosColunas(const PeriodoRGF &periodo)
{
    const QString tipo = periodo.tipo == Semestre ? QStringLiteral("Semestre") : QStringLiteral("Quadrimestre");
    QStringList t;
    for (int k = 1; k <= periodo.indiceColuna(); ++k) t << QStringLiteral("Até o %1º %2").arg(k).arg(tipo);
    return t;
}

void RelatorioAnexo2RGF::MostraColunas(const PeriodoRGF &periodo)
{
    const QStringList titulos = TitulosColunas(periodo);
    const QString tipo = periodo.tipo == Semestre ? QStringLiteral("Semestre") : QStringLiteral("Quadrimestre");
    // All three positions are set, not just the visible ones: the report object is reused, and a
    // run for the third quadrimester after one for the first must bring columns 2 and 3 back.
    for (int k = 1; k <= 3; ++k) {
        const bool visivel = k <= titulos.size();
        const QString n = QString::number(k);
        Relatorio.setVisible(QStringLiteral("ppquadro") + n, visivel);
        Relatorio.setVisible(QStringLiteral("ppDCL") + Campos[k], visivel);
        Relatorio.setVisible(QStringLiteral("Q") + n, visivel);
        Relatorio.setVisible(QStringLiteral("Q") + n + QStringLiteral("1"), visivel);
        Relatorio.setVisible(QStringLiteral("V") + n, visivel);
        if (visivel) {
            Relatorio.setCaption(QStringLiteral("ppquadro") + n, titulos[k - 1]);
            Relatorio.setCaption(QStringLiteral("Q") + n + QStringLiteral("1"), tipo);
        }
    }
}

RelatorioAnexo2RGF::RelatorioAnexo2RGF(ReportPipeline &ppDCL, ReportPipeline &ppPrevidencia)
{
    Report &r = Relatorio;
    PreparaPagina(r);
    r.bind(ppDCL);
    const QString relatorio = QStringLiteral("RELATÓRIO DE GESTÃO FISCAL");
    const QString titulo = QStringLiteral("DEMONSTRATIVO DA DÍVIDA CONSOLIDADA");
    const QString orcamentos = QStringLiteral("ORÇAMENTOS FISCAL E DA SEGURIDADE SOCIAL");
    MontaTitulos(r, {QStringLiteral("ppRGF2"), QStringLiteral("1"), QStringLiteral("cli1"), QStringLiteral("PERI"),
                     {relatorio, titulo, orcamentos},
                     {QStringLiteral("ANEXO XXXVIII"), relatorio, titulo, orcamentos}});
    std::vector<Coluna> colunas = {
        {QStringLiteral("NOME"), LarguraNome, Tipo::Texto, {}, {{QStringLiteral("DÍVIDA CONSOLIDADA")}}},
        {Campos[0], LarguraValor, Tipo::Valor, {}, {{QStringLiteral("SALDO EXERCÍCIO ANTERIOR")}}},
    };
    // The period captions stay empty until MostraColunas writes them; the names ppquadro1 to
    // ppquadro3 are how it finds them.
    for (int k = 1; k <= 3; ++k)
        colunas.push_back({Campos[k], LarguraValor, Tipo::Valor, {TituloExercicio},
                           {{QString(), QStringLiteral("ppquadro%1").arg(k)}}});
    MontaCabecalhoColunas(r, QStringLiteral("ppRGF2"), QStringLiteral("ppunid"),
                          QStringLiteral("RGF - ANEXO II (LRF, Art. 55, Inciso I e alínea \"b\")"), colunas);
    // The heading over the period columns takes the year at each run (`ppLabel48`).
    for (Component &c : r.columnHeader.components.items())
        if (c.caption == TituloExercicio) c.name = QStringLiteral("ppLabel48");

    // Amounts in the unit, with the band rules of the deductions and title rows.
    const ComponentHandler formato = [this](Component &c, PrintContext &) { c.displayFormat = formatoValor; };
    // Rows 50 and 60 are shares of the RCL: two decimals in either unit.
    const ComponentHandler formatoLinha = [this](Component &c, PrintContext &ctx) {
        const int ordem = ctx.value(QStringLiteral("ORDEM")).toInt();
        // One component prints its column in all rows, so the format has to be set both ways;
        // otherwise the rows after 50 would keep the percentage format.
        c.displayFormat = ordem == 50 || ordem == 60 ? FormatoPercentual : formatoValor;
    };
    // The component's own field tells which column is printing, so one handler serves the four
    // amount columns.
    const TextHandler regra = [](Component &c, PrintContext &ctx, const QString &texto) {
        return TextoValor(ctx.value(QStringLiteral("ORDEM")).toInt(), ctx.value(c.field).toDouble(), texto);
    };
    Band &detalhe = r.detail.withHeight(LinhaDetalhe);
    detalhe.name = QStringLiteral("ppDetailBand1");
    detalhe.dbText(QStringLiteral("ppDCLNOME"), {Folga, 0.2, LarguraNome - 2 * Folga - 14, 2.5}, QStringLiteral("NOME"))
        .withFont(FonteTabela);
    // Sits in the last 14 units of the name column, which the width of the name's text leaves
    // free. Visibility and caption are settled row by row at print time.
    detalhe.label(QStringLiteral("PERC"), {LarguraNome - 14, 0.2, 14 - Folga, 2.5}, {})
        .withFont(FonteTabela)
        .aligned(Align::Right)
        .onPrint([this](Component &c, PrintContext &ctx) {
            c.visible = ctx.value(QStringLiteral("ORDEM")).toInt() == LinhaPercentual;
            c.caption = percentualLimite;
        });
    for (int k = 0; k < 4; ++k)
        detalhe.dbText(QStringLiteral("ppDCL") + Campos[k],
                       {LarguraNome + k * LarguraValor + Folga, 0.2, LarguraValor - 2 * Folga, 2.5}, Campos[k])
            .withFont(FonteTabela)
            .aligned(Align::Right)
            .onPrint(formatoLinha)
            .onGetText(regra);

    // The pension regime's table, in the same columns, under the main one; its headings
    // head its lines again on a page they reach.
    auto prev = std::make_shared<Report>(QStringLiteral("RelatorioPrevidencia"));
    prev->bind(ppPrevidencia);
    const double altoCab = 3 * LinhaCabecalho + 1;
    // The base line lies at LinhaDetalhe + 1.6 + altoCab, so the 2 added here leaves 0.4 below it;
    // the two figures have to change together.
    ComponentList &cab = prev->columnHeader.withHeight(LinhaDetalhe + altoCab + 2).components;
    cab.line(QStringLiteral("ppPrevTopo"), {0, 1, Largura, 0});
    rotulo(cab, QStringLiteral("ppPrevTitulo"), {0, 1.4, Largura, LinhaDetalhe},
           QStringLiteral("CÁLCULO DA DÍVIDA CONSOLIDADA LÍQUIDA PREVIDENCIÁRIA"));
    const double y = LinhaDetalhe + 1.6;
    cab.line(QStringLiteral("ppPrevCabTopo"), {0, y, Largura, 0});
    rotulo(cab, QStringLiteral("ppPrevRegime"), {0, y + LinhaCabecalho, LarguraNome, LinhaCabecalho},
           QStringLiteral("REGIME PREVIDENCIÁRIO"));
    rotulo(cab, QStringLiteral("ppPrevSaldo"), {LarguraNome, y + 0.5, LarguraValor, 2 * LinhaCabecalho},
           QStringLiteral("Saldo Exercicio Anterior"));
    for (int k = 1; k <= 3; ++k) {
        const double x = LarguraNome + k * LarguraValor;
        rotulo(cab, QStringLiteral("Q%1").arg(k), {x, y + 0.5, LarguraValor, LinhaCabecalho}, QStringLiteral("%1º").arg(k));
        // The digit is appended as a character, so k = 2 names the lower heading Q21. Its text is
        // a default that MostraColunas replaces with "Semestre" in a semester run.
        rotulo(cab, QStringLiteral("Q%1").arg(k) + u'1', {x, y + 0.5 + LinhaCabecalho, LarguraValor, LinhaCabecalho},
               QStringLiteral("Quadrimestre"));
    }
    cab.line(QStringLiteral("ppPrevCabBase"), {0, y + altoCab, Largura, 0});
    Band &detPrev = prev->detail.withHeight(LinhaDetalhe);
    detPrev.dbText(QStringLiteral("Descricao"), {Folga, 0.2, LarguraNome - 2 * Folga, 2.5}, QStringLiteral("DESCRICAO"))
        .withFont(FonteTabela);
    // V1 to V3 are names that MostraColunas shows or hides; the opening column exerc_ant has no
    // number and stays. These amounts take the unit's format, with no rule by row.
    for (int k = 0; k < 4; ++k)
        detPrev
            .dbText(k == 0 ? QStringLiteral("exerc_ant") : QStringLiteral("V%1").arg(k),
                    {LarguraNome + k * LarguraValor + Folga, 0.2, LarguraValor - 2 * Folga, 2.5}, CamposPrevidencia[k])
            .withFont(FonteTabela)
            .aligned(Align::Right)
            .onPrint(formato);

    // The note and the audit court's marks close the pension table.
    ComponentList &notas = prev->summary.withHeight(2 * LinhaDetalhe + 1).components;
    notas.line(QStringLiteral("ppPrevBase"), {0, 0.2, Largura, 0});
    notas.label(QStringLiteral("ppMemo1"), {0, 0.4, Largura, LinhaDetalhe},
                QStringLiteral("Nota: as deduções negativas não são consideradas; a insuficiência financeira aparece na "
                               "linha própria."))
        .withFont(FonteTabela);
    notas.label(QStringLiteral("ppAudesp"), {0, 0.4 + LinhaDetalhe, Largura / 2, LinhaDetalhe}, QStringLiteral("audesp"))
        .withFont(FonteTabela)
        .hidden();
    notas.label(QStringLiteral("ppAudesp1"), {Largura / 2, 0.4 + LinhaDetalhe, Largura / 2, LinhaDetalhe},
                QStringLiteral("audesp"))
        .withFont(FonteTabela)
        .aligned(Align::Right)
        .hidden();

    MontaRodape(r, QStringLiteral("ppRGF2"));
    MontaAssinaturas(r, QStringLiteral("ppRGF2"), QStringLiteral("1"));
    // The signatures under the pension table's note.
    auto &itens = r.summary.components.items();
    // Splicing moves the list node itself, so the component is not copied and references to it
    // stay valid. The loop must stop right after, because the iterator then belongs to the other
    // list.
    for (auto it = itens.begin(); it != itens.end(); ++it)
        if (it->name == u"ppRegAss1") {
            it->rect.moveTop(2 * LinhaDetalhe + 1);
            prev->summary.components.items().splice(prev->summary.components.items().end(), itens, it);
            break;
        }
    // Counts on the splice having put the signatures last. The handler below keeps this reference,
    // so the component must stay in the list as long as the report can print.
    Component &assinaturas = prev->summary.components.items().back();
    // Worked out at print time: visible signatures add 17 units to the band, hidden ones leave no
    // blank space.
    prev->summary.onPrint([&assinaturas](Band &b, PrintContext &) {
        b.height = 2 * LinhaDetalhe + 1 + (assinaturas.visible ? 17 : 0);
    });
    r.summary.name = QStringLiteral("ppSummaryBand1");
    r.summary.withHeight(2).components.subReport(QStringLiteral("SUBPREVIDENCIA"), {0, 0, Largura, 1}, prev);
}

}  // namespace q582
