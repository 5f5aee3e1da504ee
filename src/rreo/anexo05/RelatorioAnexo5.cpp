/*
 * Describes each table as a list of columns and turns that list into headings and detail cells.
 * The constructor lays the revenue table on the main report, then hangs the other tables and the
 * signatures as subreports in its summary band. Headings that depend on the period or on a
 * parameter are first laid with placeholder text and a component name. The static methods later
 * find them by that name and set the real caption, so they must run before printing, and a name
 * changed in a column list must be changed there too.
 */
#include "rreo/anexo05/RelatorioAnexo5.h"

#include "platform/report/Paginator.h"
#include "platform/report/ReportPipeline.h"
#include "anexos/LeiauteAnexo.h"
#include "shell/Rotinas.h"

#include <memory>

namespace q582 {

using namespace report;
using namespace leiaute;

namespace {

// Annex V prints every amount with cents, in reais and in thousands alike.
const QString FormatoAnexo5 = QStringLiteral("#,0.00;-#,0.00");

using Cab = std::vector<Cabeca>;

// Each title line becomes one heading row without a component name, so these texts stay fixed. The
// leading blanks of the NOME field carry the indentation and also decide the bold type in
// montaTabela.
Coluna nome(double largura, const QStringList &linhas)
{
    Cab c;
    for (const QString &l : linhas) c.push_back({l});
    return {QStringLiteral("NOME"), largura, Tipo::Texto, {}, c};
}

// Describes one amount column: the dataset field it prints, the group captions that stand above
// it, and its own heading rows from top to bottom. A heading row may give a second string, the
// component name through which its caption is changed later.
Coluna valor(const char *campo, double largura, QStringList grupos, Cab linhas)
{
    return {QString::fromLatin1(campo), largura, Tipo::Valor, std::move(grupos), std::move(linhas)};
}

// A revenue-like table: the name, the two forecasts and what was realised in the
// bimester, up to it and up to it a year before.
std::vector<Coluna> tabelaSeis(const QString &titulo, const QString &inicial, const QString &atual,
                               const QString &realizado, Cab acumulado, Cab anterior)
{
    // The five amount columns take 175 of the width and the name column gets the rest, so the
    // table fills Largura exactly.
    constexpr double v = 35;
    // An empty text means no group heading above the three realised columns, as in the
    // contributions table.
    const QStringList g = realizado.isEmpty() ? QStringList{} : QStringList{realizado};
    // A line break in the title splits it into separate heading rows, which is how the long
    // contributions title gets two.
    return {nome(Largura - 5 * v, titulo.split(u'\n')),
            valor("PREV_INICIAL", v, {}, {{inicial}}),
            valor("PREV_ATUAL", v, {}, {{atual}}),
            valor("PERIODO", v, g, {{QStringLiteral("No Bimestre")}}),
            valor("ACUMULADO", v, g, std::move(acumulado)),
            valor("ACUMULADO_ANT", v, g, std::move(anterior))};
}

std::vector<Coluna> colunasReceitas()
{
    return tabelaSeis(QStringLiteral("RECEITAS PREVIDENCIÁRIAS "), QStringLiteral("PREVISÃO INICIAL"),
                      QStringLiteral("PREVISÃO ATUALIZADA"), QStringLiteral("RECEITAS REALIZADAS"),
                      {{QStringLiteral("Até Bimestre"), QStringLiteral("ppQ1ACUMULADO")}},
                      {{QStringLiteral("anterior até Bim"), QStringLiteral("ppQ1ACUMULADO_ANT")}});
}

std::vector<Coluna> colunasDespesas()
{
    constexpr double v = 25;
    const QStringList executadas{QStringLiteral("DESPESAS EXECUTADAS")};
    // Stacks the five heading rows of an unpaid-commitment column. Only the last one is named,
    // because only its year changes.
    const auto rp = [](const char *nomeRotulo, const char *texto) {
        return Cab{{QStringLiteral("INSCRITAS EM")}, {QStringLiteral("RESTOS A PAGAR")}, {QStringLiteral("NÃO")},
                   {QStringLiteral("PROCESSADO")}, {QString::fromUtf8(texto), QString::fromLatin1(nomeRotulo)}};
    };
    // Seven amount columns of 25 take the same 175 as five of 35, so the name column keeps the
    // width it has in the revenue table.
    return {nome(Largura - 7 * v, {QStringLiteral("DESPESAS PREVIDENCIÁRIAS")}),
            valor("PREV_INICIAL", v, {}, {{QStringLiteral("DOTAÇÃO INICIAL")}}),
            valor("PREV_ATUAL", v, {}, {{QStringLiteral("DOTAÇÃO ATUALIZADA")}}),
            valor("PERIODO", v, executadas, {{QStringLiteral("No Bimestre")}}),
            valor("ACUMULADO", v, executadas,
                  {{QStringLiteral("LIQUIDADAS"), QStringLiteral("pplblTituloPRV01")},
                   {QStringLiteral("Até Bimestre"), QStringLiteral("ppLabel38")}}),
            valor("ACUMULADO_ANT", v, executadas,
                  {{QStringLiteral("LIQUIDADAS"), QStringLiteral("pplblTituloPRV02")},
                   {QStringLiteral("Até o Bimestre"), QStringLiteral("ppLabel39")}}),
            valor("RP_NAO_PROCESSADO", v, {}, rp("ppLabel55", "Em <Exercício>")),
            valor("RP_NAO_PROCESSADO_ANT", v, {}, rp("ppLabel53", "Em <Exercício Anterior>"))};
}

std::vector<Coluna> colunasAportes()
{
    return tabelaSeis(QStringLiteral("APORTES DE RECURSOS PARA O REGIME PRÓPRIO DE \nPREVIDÊNCIA DO SERVIDOR"),
                      QStringLiteral("PREVISÃO INICIAL"), QStringLiteral("PREVISÃO ATUALIZADA"), {},
                      {{QStringLiteral("Até Bimestre"), QStringLiteral("ppLabel62")}},
                      {{QStringLiteral("anterior até Bim"), QStringLiteral("ppLabel63")}});
}

std::vector<Coluna> colunasReserva()
{
    constexpr double v = 35;
    // The table's only amount comes from the ACUMULADO field, printed under a forecast heading.
    return {nome(Largura - v, {QStringLiteral("RESERVA ORÇAMENTÁRIA DO RPPS")}),
            valor("ACUMULADO", v, {}, {{QStringLiteral("PREVISÃO ORÇAMENTÁRIA")}})};
}

std::vector<Coluna> colunasBens()
{
    constexpr double v = 35;
    const QStringList periodo{QStringLiteral("PERÍODO DE REFERÊNCIA")};
    // Assets reuse the fields of the other tables with another meaning: PREV_ATUAL is printed as
    // the month before the bimester, ACUMULADO as the current year and ACUMULADO_ANT as the year
    // before. Last year's column stands outside the reference period group.
    return {nome(Largura - 3 * v, {QStringLiteral("BENS E DIREITOS DO RPPS")}),
            valor("PREV_ATUAL", v, periodo, {{QStringLiteral("<MÊS ANTERIOR>"), QStringLiteral("ppLabel68")}}),
            valor("ACUMULADO", v, periodo, {{QStringLiteral("<Exercício>"), QStringLiteral("ppLabel73")}}),
            valor("ACUMULADO_ANT", v, {}, {{QStringLiteral("<Exercício Anterior>"), QStringLiteral("ppLabel75")}})};
}

std::vector<Coluna> colunasReceitasIntra()
{
    return tabelaSeis(QStringLiteral("RECEITAS INTRA-ORÇAMENTÁRIAS - RPPS"), QStringLiteral("PREVISÃO INICIAL"),
                      QStringLiteral("PREVISÃO ATUALIZADA"), QStringLiteral("RECEITAS REALIZADAS"),
                      {{QStringLiteral("Até Bimestre"), QStringLiteral("ppLabel28")}},
                      {{QStringLiteral("anterior até Bim"), QStringLiteral("ppLabel29")}});
}

std::vector<Coluna> colunasDespesasIntra()
{
    return tabelaSeis(QStringLiteral("DESPESAS INTRA-ORÇAMENTÁRIAS - RPPS"), QStringLiteral("DOTAÇÃO INICIAL"),
                      QStringLiteral("DOTAÇÃO ATUALIZADA"), QStringLiteral("DESPESAS EXECUTADAS"),
                      {{QStringLiteral("LIQUIDADAS"), QStringLiteral("pplblTituloRPPS")},
                       {QStringLiteral("Até Bimestre"), QStringLiteral("ppLabel78")}},
                      {{QStringLiteral("Até o Bimestre"), QStringLiteral("ppLabel79")}});
}

// The table's lines; headings and totals (names without indentation) in bold.
void montaTabela(Report &r, const QString &prefixo, const std::vector<Coluna> &colunas, bool comTopo)
{
    // Runs for each amount cell when it prints, so this format holds whatever the table.
    const ComponentHandler formato = [](Component &c, PrintContext &) { c.displayFormat = FormatoAnexo5; };
    // The first table passes false, because the constructor lays its heading separately through
    // MontaCabecalhoColunas.
    if (comTopo) MontaCabecalhoTabela(r, prefixo, colunas, 1.5);
    Band &detalhe = r.detail.withHeight(LinhaDetalhe);
    detalhe.name = prefixo + QStringLiteral("Detalhe");
    MontaDetalheColunas(detalhe, prefixo, colunas, formato);
    // The unpaid-commitment columns exist only in a sixth-bimester run: blank otherwise.
    for (Component &c : detalhe.components.items())
        if (c.kind == ComponentKind::DBText && c.field != u"NOME")
            c.onGetText([](Component &self, PrintContext &ctx, const QString &texto) {
                // The test is on the field's value and not on its text, so a real zero still
                // prints as 0,00 and only a null leaves the cell empty.
                return ctx.value(self.field).isNull() ? QString() : texto;
            });
    detalhe.onPrint([](Band &b, PrintContext &ctx) {
        // Decided again for each printed row from the first character of the name: "   RECEITAS
        // CORRENTES" is regular, while a name without a leading blank is bold. Bold has to be
        // switched off as well as on, since the same components print row after row.
        const bool destaque = !ctx.value(QStringLiteral("NOME")).toString().startsWith(u' ');
        for (Component &c : b.components.items()) c.font.bold = destaque;
    });
}

std::shared_ptr<Report> subrelatorio(const QString &nome, ReportPipeline &dados, const QString &prefixo,
                                     const std::vector<Coluna> &colunas)
{
    auto r = std::make_shared<Report>(nome);
    r->bind(dados);
    montaTabela(*r, prefixo, colunas, true);
    return r;
}

const char *const Nota =
    "Nota: Durante o exercício, somente as despesas liquidadas são consideradas executadas. No encerramento do "
    "exercício, as despesas não liquidadas inscritas em restos a pagar não processados são também consideradas "
    "executadas.\nDessa forma, para maior transparência, as despesas executadas estão segregadas em: a) Despesas "
    "liquidadas, consideradas aquelas em que houve a entrega do material ou serviço, nos termos do art. 63 da Lei "
    "4.320/64; b) Despesas empenhadas mas não liquidadas, inscritas em Restos a Pagar Não-Processados, consideradas "
    "liquidadas no encerramento do exercício, por força do art. 35, inciso II da Lei 4.320/64.";

}  // namespace

// The order of calls sets the layout: page, data binding, titles and column heading come first,
// then the detail, and last the summary with its subreports.
RelatorioAnexo5::RelatorioAnexo5(const std::array<ReportPipeline *, 7> &tabelas)
{
    Report &r = Relatorio;
    PreparaPagina(r);
    r.bind(*tabelas[0]);
    MontaTitulos(r, {QStringLiteral("ppV"),
                     QStringLiteral("1"),
                     QStringLiteral("cli1"),
                     QStringLiteral("PERI"),
                     {QStringLiteral("RELATÓRIO RESUMIDO DA EXECUÇÃO ORÇAMENTÁRIA"),
                      QStringLiteral("DEMONSTRATIVOS DAS RECEITAS E DESPESAS PREVIDENCIÁRIAS"),
                      QStringLiteral("DO REGIME PRÓPRIO DOS SERVIDORES PÚBLICOS")},
                     {QStringLiteral("ANEXO XXVIII"), QStringLiteral("RELATÓRIO RESUMIDO DA EXECUÇÃO ORÇAMENTÁRIA"),
                      QStringLiteral("DEMONSTRATIVOS DAS RECEITAS E DESPESAS PREVIDENCIÁRIAS"),
                      QStringLiteral("DO REGIME PRÓPRIO DOS SERVIDORES PÚBLICOS")}});
    MontaCabecalhoColunas(r, QStringLiteral("ppQ1"), QStringLiteral("ppunid"),
                          QStringLiteral("RREO - Anexo V (LRF, Artigo 53, Incisos II)"), colunasReceitas());
    // Must receive the same column list and prefix as the heading above, or the amounts would not
    // stand under their captions.
    montaTabela(r, QStringLiteral("ppQ1"), colunasReceitas(), false);

    // The other tables flow under the first, each under the one before.
    const std::pair<const char *, std::vector<Coluna>> partes[] = {
        {"ppQ2", colunasDespesas()},      {"ppQ4", colunasAportes()},       {"ppQ5", colunasReserva()},
        {"ppQ6", colunasBens()},          {"ppQ7", colunasReceitasIntra()}, {"ppQ8", colunasDespesasIntra()}};
    ComponentList &fim = r.summary.components;
    double y = 1;
    std::shared_ptr<Report> ultimo;
    // Part i prints from pipeline i + 1, since pipeline 0 already feeds the main table. The parts
    // must therefore keep the order of the constructor's array. There is no ppQ3 because the
    // result line prints with the expenses from the second pipeline.
    for (std::size_t i = 0; i < std::size(partes); ++i) {
        const QString prefixo = QString::fromLatin1(partes[i].first);
        ultimo = subrelatorio(QStringLiteral("SUB") + prefixo, *tabelas[i + 1], prefixo, partes[i].second);
        // Each subreport gets a strip of height 1, at y 1 to 6, and its position sets the printing
        // order. After the loop y is 7, the place of the signatures.
        fim.subReport(QStringLiteral("SUB") + prefixo, {0, y++, Largura, 1}, ultimo);
    }
    // The year-end note closes the last table.
    ultimo->summary.withHeight(0).components.memo(QStringLiteral("obs"), {0, 1, Largura, 12},
                                                   QString::fromUtf8(Nota))
        .withFont(FonteTabela)
        .wrap()
        .hidden();
    // The note is made visible only after construction, so the height is worked out at print time.
    // The memo starts at 1 and is 12 high, so 14 leaves a margin below it. While it is hidden the
    // band has no height and leaves no gap. The handler keeps this, one reason why the object must
    // not be copied.
    ultimo->summary.onPrint([this](Band &b, PrintContext &) {
        b.height = Relatorio.component(QStringLiteral("obs")).visible ? 14 : 0;
    });
    // This subreport is bound to no data and its detail has no height. Its summary takes space
    // only when the signatures are shown.
    auto assinaturas = std::make_shared<Report>(QStringLiteral("SUBASSINATURAS"));
    assinaturas->detail.withHeight(0);
    MontaAssinaturas(*assinaturas, QStringLiteral("ppV"), QStringLiteral("1"));
    assinaturas->summary.onPrint([this](Band &b, PrintContext &) {
        b.height = Relatorio.component(QStringLiteral("ppRegAss1")).visible ? 19 : 0;
    });
    fim.subReport(QStringLiteral("SUBASSINATURAS"), {0, y, Largura, 1}, assinaturas);
    // One strip more than the last position: the signatures stand at 7, so the band is 8 high.
    r.summary.withHeight(y + 1);

    MontaRodape(r, QStringLiteral("ppV"));
}

QString RelatorioAnexo5::MesAnterior(int bimestre, int ano)
{
    // Months are counted from 1 in NOMES_MESES, so bimester 2 reads index 2 and gives "Fev 2013"
    // for 2013. Bimester 1 would read index 0, so it is answered apart, with January of the same
    // year.
    const QString mes = bimestre <= 1 ? QStringLiteral("Jan") : NOMES_MESES[2 * bimestre - 2].left(3);
    return mes + u' ' + QString::number(ano);
}

void RelatorioAnexo5::DefineLegendas(Report &r, int bimestre, int ano)
{
    // The last month of bimester n is month 2n, so bimester 3 gives "Jan a Jun ". The value must
    // lie between 1 and 6, the range that keeps the index within twelve months. The closing blank
    // separates the year appended below.
    const QString ate = QStringLiteral("Jan a ") + NOMES_MESES[2 * bimestre].left(3) + u' ';
    for (const char *n : {"ppQ1ACUMULADO", "ppLabel38", "ppLabel62", "ppLabel28", "ppLabel78"})
        r.setCaption(QString::fromLatin1(n), ate + QString::number(ano));
    for (const char *n : {"ppQ1ACUMULADO_ANT", "ppLabel63", "ppLabel29", "ppLabel79", "ppLabel39"})
        r.setCaption(QString::fromLatin1(n), ate + QString::number(ano - 1));
    // These columns show a position in a year and not a span of months, so they name the year
    // alone.
    for (const char *n : {"ppLabel55", "ppLabel73"}) r.setCaption(QString::fromLatin1(n), QStringLiteral("Em %1").arg(ano));
    for (const char *n : {"ppLabel53", "ppLabel75"})
        r.setCaption(QString::fromLatin1(n), QStringLiteral("Em %1").arg(ano - 1));
    r.setCaption(QStringLiteral("ppLabel68"), MesAnterior(bimestre, ano));
}

void RelatorioAnexo5::DefineExecutadas(Report &r, bool empenhadas)
{
    // Covers the expense table's two accumulated columns and the current one of the intra-budget
    // expenses.
    const QString texto = empenhadas ? QStringLiteral("EMPENHADAS") : QStringLiteral("LIQUIDADAS");
    for (const char *n : {"pplblTituloPRV01", "pplblTituloPRV02", "pplblTituloRPPS"})
        r.setCaption(QString::fromLatin1(n), texto);
}

}  // namespace q582
