/*
 * Lays out the landscape report once, in the constructor, and leaves what varies per row or per
 * run to three print handlers. One column table drives both the heading and the detail fields, so
 * captions and figures stay aligned. The handlers read `legendas` while printing, which lets the
 * owner change the note and the amount format after construction. The detail handler tells
 * function, subfunction and total rows apart by the caption's leading blanks and the function code
 * "0", so it depends on how the dataset builder writes those two fields.
 */
#include "rreo/anexo02/RelatorioAnexo2.h"

#include "platform/report/Paginator.h"
#include "platform/report/ReportPipeline.h"
#include "platform/report/TextMetrics.h"
#include "anexos/LeiauteAnexo.h"

#include <vector>

namespace q582 {

using namespace report;
using namespace leiaute;

namespace {

// The caption column holds the name and both codes: 73 for the name, then 5 and 5. With eight
// amounts at 21.25 and two percentages at 14, the columns add up to 83 + 170 + 28 = 281, so
// widening one pushes out everything to its right.
constexpr double LarguraNome = 83;
constexpr double LarguraCodigo = 5;    // the function's and the subfunction's code
// Room the summary band adds for the signatures when they are visible.
constexpr double AlturaAssinaturas = 17;

// Built on the first call and shared by reference afterwards. The constructor passes the table to
// the heading and walks it again for the detail line, so order and widths are changed here alone.
// The first item of an entry is both the dataset field and the name of the detail component, so it
// must match a field the builder defines.
const std::vector<Coluna> &Colunas()
{
    static const QString empenhadas = QStringLiteral("DESPESAS EMPENHADAS");
    static const QString executadas = QStringLiteral("DESPESAS EXECUTADAS");
    static const QString liquidadas = QStringLiteral("DESPESAS LIQUIDADAS");
    static const std::vector<Coluna> colunas{
        {QStringLiteral("NOME"), LarguraNome, Tipo::Texto, {}, {{QStringLiteral("FUNÇÃO/SUBFUNÇÃO")}}},
        {QStringLiteral("DOT_INICIAL"), 21.25, Tipo::Valor, {},
         {{QStringLiteral("DOTAÇÃO")}, {QStringLiteral("INICIAL")}}},
        {QStringLiteral("DOT_ATUAL"), 21.25, Tipo::Valor, {},
         {{QStringLiteral("DOTAÇÃO")}, {QStringLiteral("ATUALIZADA")}, {QStringLiteral("(a)")}}},
        {QStringLiteral("DEMP_PER"), 21.25, Tipo::Valor, {empenhadas},
         {{QStringLiteral("BIMESTRE")}, {QStringLiteral("(b)")}}},
        {QStringLiteral("DEMP_ACUM"), 21.25, Tipo::Valor, {empenhadas},
         {{QStringLiteral("ATÉ BIMESTRE")}, {QStringLiteral("(c)")}}},
        {QStringLiteral("DLIQ_PER"), 21.25, Tipo::Valor, {executadas, liquidadas},
         {{QStringLiteral("BIMESTRE")}, {QStringLiteral("(d)")}}},
        {QStringLiteral("DLIQ_ACUM"), 21.25, Tipo::Valor, {executadas, liquidadas},
         {{QStringLiteral("ATÉ BIMESTRE")}, {QStringLiteral("(e)")}}},
        {QStringLiteral("RP_NAO_PROCESSADO"), 21.25, Tipo::Valor, {executadas},
         {{QStringLiteral("INSCRITAS EM")},
          {QStringLiteral("RESTOS A")},
          {QStringLiteral("PAGAR NÃO")},
          {QStringLiteral("PROCESSADOS")},
          {QStringLiteral("(f)")}}},
        {QStringLiteral("DLIQ_TPERC"), 14, Tipo::Percentual, {},
         {{QStringLiteral("%")}, {QStringLiteral("((e+f)")}, {QStringLiteral("/total")}, {QStringLiteral("(e+f))")}}},
        {QStringLiteral("DLIQ_PERC"), 14, Tipo::Percentual, {},
         {{QStringLiteral("%")}, {QStringLiteral("((e+f)/a)")}}},
        {QStringLiteral("SALDO"), 21.25, Tipo::Valor, {},
         {{QStringLiteral("SALDO")}, {QStringLiteral("A EXECUTAR")}, {QStringLiteral("(a-(e+f))")}}},
    };
    return colunas;
}

// Four lines; the first keeps its trailing blank.
const QString TextoObs = QStringLiteral(
    "Nota: Durante o exercício, somente as despesas liquidadas são consideradas executadas. No encerramento do "
    "exercício, as despesas não liquidadas inscritas em restos a pagar não processados são também consideradas "
    "executadas. \n"
    "Dessa forma, para maior transparência, as despesas executadas estão segregadas em:\n"
    ". a) Despesas liquidadas, consideradas aquelas em que houve a entrega do material ou serviço, nos termos do "
    "art. 63 da Lei 4.320/64;\n"
    ". b) Despesas empenhadas mas não liquidadas, inscritas em Restos a Pagar não processados, consideradas "
    "liquidadas no encerramento do exercício, por força do art.35, inciso II da Lei 4.320/64");

}  // namespace

RelatorioAnexo2::RelatorioAnexo2(ReportPipeline &ppDBPipDES)
{
    Report &r = Relatorio;
    PreparaPagina(r);
    r.bind(ppDBPipDES);
    MontaTitulos(r, {QStringLiteral("ppDes"),
                     QStringLiteral("1"),
                     QStringLiteral("cli1"),
                     QStringLiteral("peri"),
                     {QStringLiteral("RELATÓRIO RESUMIDO DA EXECUÇÃO ORÇAMENTÁRIA"),
                      QStringLiteral("DEMONSTRATIVO DA EXECUÇÃO DAS DESPESAS POR FUNÇÃO E SUBFUNÇÃO"),
                      QStringLiteral("ORÇAMENTOS FISCAIS E DA SEGURIDADE SOCIAL")},
                     {QStringLiteral("ANEXO XXVI"), QStringLiteral("RELATÓRIO RESUMIDO DA EXECUÇÃO ORÇAMENTÁRIA"),
                      QStringLiteral("DEMONSTRATIVO DA EXECUÇÃO DAS DESPESAS POR FUNÇÃO/SUBFUNÇÃO"),
                      QStringLiteral("ORÇAMENTO FISCAL E DA SEGURIDADE SOCIAL")}});
    MontaCabecalhoColunas(r, QStringLiteral("ppDes"), QStringLiteral("ppunid"),
                          QStringLiteral("RREO - Anexo II (LRF, Art. 52, Inciso II, alíneas \"c\")"), Colunas());

    // The detail line: the bar first, so that the texts print over it.
    Band &detalhe = r.detail.withHeight(LinhaDetalhe);
    detalhe.name = QStringLiteral("ppDetailBand1");
    Component &barra = detalhe.components.shape(QStringLiteral("ppShape2"), {0, 0, Largura, LinhaDetalhe});
    barra.fill = QColor(225, 225, 225);
    barra.penWidth = 0;
    // The format is looked up at print time because the unit is chosen after the report is built.
    // The lambda keeps `this`, one reason the class must not be copied.
    const ComponentHandler formatoValor = [this](Component &c, PrintContext &ctx) { DOTACAOPrint(c, ctx); };
    double x = 0;
    for (const Coluna &c : Colunas()) {
        // The name gives up 2 x 5 of its 83 to the codes, but `x` still advances by the full 83,
        // so the next column starts where its heading does.
        const double largura = c.tipo == Tipo::Texto ? c.largura - 2 * LarguraCodigo : c.largura;
        Component &campo = detalhe.dbText(c.campo, {x + Folga, 0.2, largura - 2 * Folga, 2.5}, c.campo)
                               .withFont(FonteTabela);
        if (c.tipo == Tipo::Valor) campo.aligned(Align::Right).onPrint(formatoValor);
        else if (c.tipo == Tipo::Percentual) campo.aligned(Align::Right).format(FormatoPercentual);
        else campo.wrap().stretch();  // a long name takes a second line rather than the codes' room
        x += c.largura;
    }
    for (int i = 0; i < 2; ++i) {
        const QString campo = i == 0 ? QStringLiteral("FUNCAO") : QStringLiteral("CODIGO");
        // Counts back from the right edge of the caption column: FUNCAO starts at 83 - 10 = 73 and
        // CODIGO at 83 - 5 = 78.
        detalhe.dbText(campo, {LarguraNome - double(2 - i) * LarguraCodigo, 0.2, LarguraCodigo - Folga, 2.5}, campo)
            .withFont(FonteTabela)
            .aligned(Align::Right);
    }
    // LINHAMA is part of the line, never shown.
    detalhe.dbText(QStringLiteral("LINHAMA"), {0, 0.2, 10, 2.5}, QStringLiteral("LINHAMA")).hidden();
    detalhe.onPrint([this](Band &b, PrintContext &ctx) { ppDetailBand1BeforePrint(b, ctx); });

    FechaGrupo(r.addGroup(QStringLiteral("ppGroup1"), QStringLiteral("GRUPO")), QStringLiteral("ppDesLinhaGrupo"));
    MontaRodape(r, QStringLiteral("ppDes"));

    r.summary.name = QStringLiteral("ppSummaryBand2");
    MontaAssinaturas(r, QStringLiteral("ppDes"), QStringLiteral("1"));
    // The height of 2.6 is provisional and the note starts hidden; the summary handler measures
    // the text and decides whether it shows.
    r.summary.components.memo(QStringLiteral("obs"), {0, 0.5, Largura, 2.6}, TextoObs).withFont(FonteTabela).hidden();
    r.summary.onPrint([this](Band &b, PrintContext &ctx) { ppSummaryBand2BeforePrint(b, ctx); });
}

void RelatorioAnexo2::ppDetailBand1BeforePrint(Band &band, PrintContext &ctx)
{
    // Two characters are enough, since a subfunction caption starts with three blanks: "   Name"
    // gives "  ", which trims to nothing, so no highlight. "Name" gives "Na" and is highlighted.
    // An empty caption counts as not highlighted.
    const bool destaque = !ctx.value(QStringLiteral("NOME")).toString().left(2).trimmed().isEmpty();
    // The builder writes function code 0 on the two section totals and the grand total, and the
    // real code on the other rows.
    const bool total = ctx.value(QStringLiteral("FUNCAO")).toString().trimmed() == u"0";
    // The same components serve each row, so visibility and weight are assigned both ways; setting
    // them just for highlighted rows would carry the bar and the bold over to the subfunctions
    // below. LINHAMA matches neither name test and therefore stays hidden.
    for (Component &c : band.components.items()) {
        if (c.name == u"ppShape2") c.visible = destaque;
        else if (c.name == u"FUNCAO" || c.name == u"CODIGO") c.visible = !total;  // no "0 0" beside a total
        c.font.bold = destaque;
    }
}

void RelatorioAnexo2::ppSummaryBand2BeforePrint(Band &band, PrintContext &)
{
    Component &obs = Relatorio.component(QStringLiteral("obs"));
    Component &assinaturas = Relatorio.component(QStringLiteral("ppRegAss1"));
    obs.visible = legendas.nota;
    // Stays 0 without the note, which puts the signatures at the top of the band.
    double altura = 0;
    if (obs.visible) {
        TextMetrics medida;
        const auto linhas = medida.wrap(obs.font, obs.caption, obs.rect.width()).size();
        // The extra 1 is split into 0.5 above the note, its own top offset, and 0.5 within its
        // height. Six lines of 2.5 would give 16: the note is 15.5 high, starts at 0.5 and ends at
        // 16, exactly where the signatures begin.
        altura = double(linhas) * medida.lineHeight(obs.font) + 1;
        obs.rect.setHeight(altura - 0.5);
    }
    assinaturas.rect.moveTop(altura);
    // With neither note nor signatures the band shrinks to zero height.
    band.height = altura + (assinaturas.visible ? AlturaAssinaturas : 0);
}

// Runs for each amount field as it prints; percentages keep their fixed format whatever the unit.
void RelatorioAnexo2::DOTACAOPrint(Component &self, PrintContext &) { self.displayFormat = legendas.formatoValor; }

}  // namespace q582
