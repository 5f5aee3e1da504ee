/*
 * Builds both parts of the budget balance once, in the constructor, and leaves what varies between
 * previews to handlers that run while printing. A Parte record feeds montaParte, which sets up
 * page, data, titles, headings, detail, footer and signatures; the constructor then adds groups
 * and the note and hangs the parts on Relatorio1. Captions and amount formats are read from
 * legendas at print time, so one object can serve several previews. Component names are the keys
 * by which handlers and the window find their targets, so renaming one breaks that link.
 */
#include "rreo/anexo01/RelatorioAnexo1.h"

#include "anexos/LeiauteAnexo.h"

#include "platform/report/Paginator.h"
#include "platform/report/ReportPipeline.h"
#include "platform/report/TextMetrics.h"

#include <algorithm>
#include <memory>
#include <vector>

namespace q582 {

using namespace report;
using namespace leiaute;

namespace {

// Each entry gives the data field, the width, the kind of value, the headings shared with
// neighbouring columns and the column's own heading lines. A second string in a heading line names
// that label, so that a handler can be bound to it. The widths add up to 281 (118 + 5 × 27 + 2 ×
// 14), the same as in the expenditure table, so widening one column means narrowing another.
const std::vector<Coluna> &ColunasReceita()
{
    // Static because Parte keeps only a pointer to the list, which must stay valid after this
    // function returns.
    static const std::vector<Coluna> colunas{
        {QStringLiteral("NOME"), 118, Tipo::Texto, {}, {{QStringLiteral("RECEITAS")}}},
        {QStringLiteral("PREV_INICIAL"), 27, Tipo::Valor, {},
         {{QStringLiteral("PREVISÃO")}, {QStringLiteral("INICIAL")}}},
        {QStringLiteral("PREV_ATUAL"), 27, Tipo::Valor, {},
         {{QStringLiteral("PREVISÃO")}, {QStringLiteral("ATUALIZADA")}, {QStringLiteral("(a)")}}},
        {QStringLiteral("PERIODO"), 27, Tipo::Valor, {QStringLiteral("RECEITAS REALIZADAS")},
         {{QStringLiteral("BIMESTRE"), QStringLiteral("ppLabel17")}, {QStringLiteral("(b)")}}},
        {QStringLiteral("PERC1"), 14, Tipo::Percentual, {QStringLiteral("RECEITAS REALIZADAS")},
         {{QStringLiteral("%")}, {QStringLiteral("(b/a)")}}},
        {QStringLiteral("ACUMULADA"), 27, Tipo::Valor, {QStringLiteral("RECEITAS REALIZADAS")},
         {{QStringLiteral("ATÉ BIMESTRE"), QStringLiteral("ppLabel21")}, {QStringLiteral("(c)")}}},
        {QStringLiteral("PERC2"), 14, Tipo::Percentual, {QStringLiteral("RECEITAS REALIZADAS")},
         {{QStringLiteral("%")}, {QStringLiteral("(c/a)")}}},
        {QStringLiteral("AREALIZAR"), 27, Tipo::Valor, {},
         {{QStringLiteral("SALDO")}, {QStringLiteral("A REALIZAR")}, {QStringLiteral("(a-c)")}}},
    };
    return colunas;
}

const std::vector<Coluna> &ColunasDespesa()
{
    static const QString empenhadas = QStringLiteral("DESPESAS EMPENHADAS");
    static const QString executadas = QStringLiteral("DESPESAS EXECUTADAS");
    static const QString liquidadas = QStringLiteral("DESPESAS LIQUIDADAS");
    // Widths: 70 + 9 × 21.5 + 17.5 = 281. Columns that share a group heading stand side by side;
    // the two liquidation columns have two levels above them, executed and then liquidated, while
    // RP_NAO_PROCESSADO has only the first.
    static const std::vector<Coluna> colunas{
        {QStringLiteral("NOME"), 70, Tipo::Texto, {}, {{QStringLiteral("DESPESAS")}}},
        {QStringLiteral("DOT_INICIAL"), 21.5, Tipo::Valor, {},
         {{QStringLiteral("DOTACAO")}, {QStringLiteral("INICIAL")}, {QStringLiteral("(d)")}}},
        {QStringLiteral("CRED_ADD"), 21.5, Tipo::Valor, {},
         {{QStringLiteral("CRÉDITOS")}, {QStringLiteral("ADICIONAIS")}, {QStringLiteral("(e)")}}},
        {QStringLiteral("DOT_ATUAL"), 21.5, Tipo::Valor, {},
         {{QStringLiteral("DOTAÇÃO")}, {QStringLiteral("ATUALIZADA")}, {QStringLiteral("(f)=(d+e)")}}},
        {QStringLiteral("DEMP_PER"), 21.5, Tipo::Valor, {empenhadas},
         {{QStringLiteral("BIMESTRE"), QStringLiteral("ppLabel28")}}},
        {QStringLiteral("DEMP_ACUM"), 21.5, Tipo::Valor, {empenhadas},
         {{QStringLiteral("ATÉ BIMESTRE"), QStringLiteral("ppLabel29")}}},
        {QStringLiteral("DLIQ_PER"), 21.5, Tipo::Valor, {executadas, liquidadas},
         {{QStringLiteral("BIMESTRE"), QStringLiteral("ppLabel54")}}},
        {QStringLiteral("DLIQ_ACUM"), 21.5, Tipo::Valor, {executadas, liquidadas},
         {{QStringLiteral("ATÉ BIMESTRE"), QStringLiteral("ppLabel55")}, {QStringLiteral("(g)")}}},
        {QStringLiteral("RP_NAO_PROCESSADO"), 21.5, Tipo::Valor, {executadas},
         {{QStringLiteral("INSCRITAS EM")},
          {QStringLiteral("RESTOS A")},
          {QStringLiteral("PAGAR NÃO")},
          {QStringLiteral("PROCESSADOS")},
          {QStringLiteral("(h)")}}},
        {QStringLiteral("DLIQ_PERC"), 17.5, Tipo::Percentual, {},
         {{QStringLiteral("%")}, {QStringLiteral("((g+h)/f)"), QStringLiteral("ppLabel42")}}},
        {QStringLiteral("SALDO"), 21.5, Tipo::Valor, {},
         {{QStringLiteral("SALDO")},
          {QStringLiteral("A LIQUIDAR"), QStringLiteral("ppLabel58")},
          {QStringLiteral("(f-(g+h))"), QStringLiteral("ppLabel40")}}},
    };
    return colunas;
}

const QString TextoObs = QStringLiteral(
    "Nota: Durante o exercício, somente as despesas liquidadas são consideradas executadas. No encerramento do "
    "exercício, as despesas não liquidadas inscritas em restos a pagar não processados são também consideradas "
    "executadas. Dessa forma, para maior transparência, as despesas executadas estão segregadas em:\n"
    ". a) Despesas liquidadas, consideradas aquelas em que houve a entrega do material ou serviço, nos termos do "
    "art. 63 da Lei 4.320/64;\n"
    ". b) Despesas empenhadas mas não liquidadas, inscritas em Restos a Pagar não processados, consideradas "
    "liquidadas no encerramento do exercício, por força do art.35, inciso II da Lei 4.320/64");

// What tells the two parts apart.
struct Parte {
    QString relatorio;   // the subreport's name
    Titulos titulos;
    const std::vector<Coluna> *colunas;
};

// One line per record; lines without an SQL filter (headings, totals and special
// lines) in bold.
void montaDetalhe(Report &r, const Parte &p, const ComponentHandler &formatoValor)
{
    Band &detalhe = r.detail.withHeight(LinhaDetalhe);
    MontaDetalheColunas(detalhe, p.titulos.prefixo, *p.colunas, formatoValor);
    detalhe.onPrint([](Band &b, PrintContext &ctx) {
        // A FILTRO made only of blanks counts as empty after the trim.
        const bool destaque = ctx.value(QStringLiteral("FILTRO")).toString().trimmed().isEmpty();
        // Assigned for every record, true or false, because the same components print all the
        // lines: setting only true would leave the lines after a heading in bold.
        for (Component &c : b.components.items()) c.font.bold = destaque;
    });
}

std::shared_ptr<Report> montaParte(const Parte &p, ReportPipeline &dados, const ComponentHandler &formatoValor)
{
    const Titulos &t = p.titulos;
    auto r = std::make_shared<Report>(p.relatorio);
    PreparaPagina(*r);
    r->bind(dados);
    MontaTitulos(*r, t);
    // The unit label has the same name in both parts, unlike the entity and period labels, whose
    // names come from Titulos.
    MontaCabecalhoColunas(*r, t.prefixo, QStringLiteral("ppunid"),
                          QStringLiteral("RREO - Anexo I (LRF, Art. 52, Inciso I, alíneas \"a\" e \"b\" do inciso II e §1º)"),
                          *p.colunas);
    montaDetalhe(*r, p, formatoValor);
    MontaRodape(*r, t.prefixo);
    MontaAssinaturas(*r, t.prefixo, t.sufixo);
    return r;
}

}  // namespace

RelatorioAnexo1::RelatorioAnexo1(ReportPipeline &ppDBPipRec, ReportPipeline &ppDBPipDes)
{
    // Holds this, as the other handlers do, so the object must stay where it was built; the
    // deleted copy operations see to that. The format is looked up at print time, after the window
    // has set legendas.
    const ComponentHandler formatoValor = [this](Component &c, PrintContext &ctx) { ppDBText4Print(c, ctx); };

    // The national treasury's three title lines and the TCE-PI layout's four, per part.
    const QStringList stn = {QStringLiteral("RELATÓRIO RESUMIDO DA EXECUÇÃO ORÇAMENTÁRIA"),
                             QStringLiteral("BALANÇO ORÇAMENTÁRIO"),
                             QStringLiteral("ORÇAMENTOS FISCAIS E DA SEGURIDADE SOCIAL")};
    const QStringList piaui = {QStringLiteral("ANEXO XXV"), QStringLiteral("RELATÓRIO RESUMIDO DA EXECUÇÃO ORÇAMENTÁRIA"),
                               QStringLiteral("BALANÇO ORÇAMENTÁRIO"),
                               QStringLiteral("ORÇAMENTO FISCAL E DA SEGURIDADE SOCIAL")};
    auto receita = montaParte({QStringLiteral("RelatorioReceita"),
                               {QStringLiteral("ppRec"), QStringLiteral("1"), QStringLiteral("cli1"),
                                QStringLiteral("PERI"), stn, piaui},
                               &ColunasReceita()},
                              ppDBPipRec, formatoValor);
    // Only the revenue part breaks on PAGINA. Nothing is placed in that group's footer here; it
    // just adds 2 of height.
    receita->addGroup(QStringLiteral("PAGINA"), QStringLiteral("PAGINA")).together().footer.withHeight(2);
    FechaGrupo(receita->addGroup(QStringLiteral("GRUPO"), QStringLiteral("GRUPO")),
               QStringLiteral("ppRecLinhaGrupo"));

    auto despesa = montaParte({QStringLiteral("RelatorioDespesa"),
                               {QStringLiteral("ppDes"), QStringLiteral("2"), QStringLiteral("ppLabel1"),
                                QStringLiteral("ppLabel10"), stn, piaui},
                               &ColunasDespesa()},
                              ppDBPipDes, formatoValor);
    FechaGrupo(despesa->addGroup(QStringLiteral("GRUPO"), QStringLiteral("GRUPO")).together(),
               QStringLiteral("ppDesLinhaGrupo"));
    // ORDEM is part of the line, never shown.
    despesa->detail.dbText(QStringLiteral("ppDesORDEM"), {0, 0.2, 10, 2.5}, QStringLiteral("ORDEM")).hidden();
    // The note starts at RodapeBase, just under the standard footer content. Its 2.6 of height is
    // nominal: the room it really needs is measured when the report starts to print.
    despesa->pageFooter.name = QStringLiteral("ppFooterBand1");
    despesa->pageFooter.components.memo(QStringLiteral("obs"), {0, RodapeBase, Largura, 2.6}, TextoObs)
        .withFont(FonteTabela)
        .hidden();
    // A plain pointer, since the local shared pointer ends with the constructor: it relies on
    // Relatorio1 keeping the part handed to it below.
    m_despesa = despesa.get();

    PreparaPagina(Relatorio1);
    Relatorio1.detail.components.subReport(QStringLiteral("ppSubReceita"), {0, 0, Largura, 1}, receita,
                                           SubReportMode::Section);
    Relatorio1.detail.components.subReport(QStringLiteral("ppSubDespesa"), {0, 1, Largura, 1}, despesa,
                                           SubReportMode::Section);
    // Runs once, before either part starts its pages: the footer's height decides where
    // every expenditure page ends.
    Relatorio1.detail.onPrint([this](Band &, PrintContext &) { ajustaRodapeDespesa(); });

    // Binds a label, found by name through Relatorio1, to a member handler. The calls must follow
    // the two subReport calls above, because the labels live inside the parts and cannot be
    // reached from Relatorio1 before those are attached.
    const auto liga = [this](const QString &rotulo, void (RelatorioAnexo1::*handler)(Component &, PrintContext &)) {
        Relatorio1.component(rotulo).onPrint(
            [this, handler](Component &c, PrintContext &ctx) { (this->*handler)(c, ctx); });
    };
    liga(QStringLiteral("ppLabel17"), &RelatorioAnexo1::ppLabel17Print);
    liga(QStringLiteral("ppLabel28"), &RelatorioAnexo1::ppLabel28Print);
    liga(QStringLiteral("ppLabel54"), &RelatorioAnexo1::ppLabel54Print);
    liga(QStringLiteral("ppLabel21"), &RelatorioAnexo1::ppLabel21Print);
    liga(QStringLiteral("ppLabel29"), &RelatorioAnexo1::ppLabel29Print);
    liga(QStringLiteral("ppLabel55"), &RelatorioAnexo1::ppLabel60Print);
    liga(QStringLiteral("ppLabel40"), &RelatorioAnexo1::ppLabel40Print);
    liga(QStringLiteral("ppLabel42"), &RelatorioAnexo1::ppLabel42Print);
    liga(QStringLiteral("ppLabel58"), &RelatorioAnexo1::ppLabel58Print);
}

// Sets the footer height afresh from RodapeBase instead of adding to the current one, so repeated
// previews do not make it grow and hiding the note again gives the space back. The window must
// therefore decide on the note's visibility before printing starts.
void RelatorioAnexo1::ajustaRodapeDespesa()
{
    const Component &obs = m_despesa->component(QStringLiteral("obs"));
    double altura = 0;
    if (obs.visible) {
        TextMetrics medida;
        // Wrapped with the note's own font and width, so the count follows any change to either.
        // As an example, 8 lines of height 2.5 give 8 × 2.5 + 0.5 = 20.5 above RodapeBase, the 0.5
        // being slack below the last line.
        const auto linhas = medida.wrap(obs.font, obs.caption, obs.rect.width()).size();
        altura = double(linhas) * medida.lineHeight(obs.font) + 0.5;
    }
    m_despesa->pageFooter.height = RodapeBase + altura;
}

QString RelatorioAnexo1::legendaNoPeriodo() const
{
    return legendas.mensal ? QStringLiteral("NO MÊS") : QStringLiteral("BIMESTRE");
}

QString RelatorioAnexo1::legendaAteOPeriodo() const
{
    // The month is cut to three letters and the whole is put in capitals: "Dezembro" and "2026"
    // give "JAN A DEZ 2026". The monthly mode plays no part, as the range starts in January either
    // way.
    return (QStringLiteral("Jan a ") + legendas.mesFinal.left(3) + u' ' + legendas.ano).toUpper();
}

void RelatorioAnexo1::ppLabel17Print(Component &self, PrintContext &) { self.caption = legendaNoPeriodo(); }
void RelatorioAnexo1::ppLabel28Print(Component &self, PrintContext &) { self.caption = legendaNoPeriodo(); }
void RelatorioAnexo1::ppLabel54Print(Component &self, PrintContext &) { self.caption = legendaNoPeriodo(); }
void RelatorioAnexo1::ppLabel21Print(Component &self, PrintContext &) { self.caption = legendaAteOPeriodo(); }
void RelatorioAnexo1::ppLabel29Print(Component &self, PrintContext &) { self.caption = legendaAteOPeriodo(); }
void RelatorioAnexo1::ppLabel60Print(Component &self, PrintContext &) { self.caption = legendaAteOPeriodo(); }

void RelatorioAnexo1::ppLabel40Print(Component &self, PrintContext &)
{
    // Only the heading changes; the amount comes ready in SALDO and has to follow the same rule.
    // With f = 100, g = 60 and h = 15, the December formula stands for 25 and the other for 40.
    self.caption = legendas.fimDoExercicio ? QStringLiteral("(f-(g+h))") : QStringLiteral("(f-g)");
}

void RelatorioAnexo1::ppLabel42Print(Component &self, PrintContext &)
{
    // With the same figures, the December heading stands for 75% and the other for 60%. DLIQ_PERC
    // arrives already computed.
    self.caption = legendas.fimDoExercicio ? QStringLiteral("((g+h)/f)") : QStringLiteral("(g/f)");
}

void RelatorioAnexo1::ppLabel58Print(Component &self, PrintContext &)
{
    // Uses the same December test as the two formulas, so the three headings change together.
    self.caption = legendas.fimDoExercicio ? QStringLiteral("EXECUTAR") : QStringLiteral("LIQUIDAR");
}

// Bound to the amount columns through MontaDetalheColunas and run at each print, so a change of
// unit between previews needs no rebuilding of the report.
void RelatorioAnexo1::ppDBText4Print(Component &self, PrintContext &) { self.displayFormat = legendas.formatoValor; }

}  // namespace q582
