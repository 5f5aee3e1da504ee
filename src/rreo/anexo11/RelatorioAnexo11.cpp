/*
 * Builds the whole report of annex XI in the constructor: the revenue line in the main detail
 * band, then two sub-reports in the summary for the expenditure and the result. The three tables
 * take their column positions from the same width constants, which keeps their amounts aligned
 * down the page. Field values and the amount format are resolved at print time, so formatoValor
 * may still change after construction, as long as it does so before printing.
 */
#include "rreo/anexo11/RelatorioAnexo11.h"

#include "platform/report/Paginator.h"
#include "platform/report/ReportPipeline.h"
#include "anexos/LeiauteAnexo.h"

#include <memory>
#include <vector>

namespace q582 {

using namespace report;
using namespace leiaute;

namespace {

// Four amount columns right of the caption; each table uses those it has.
constexpr double LarguraValor = 48;
// The caption takes what four amount columns of 48 leave over, so column 4 ends exactly at
// Largura.
constexpr double LarguraNome = Largura - 4 * LarguraValor;

// Columns count from 1: column 1 starts where the caption ends, column 4 starts 144 further right.
double xValor(int coluna) { return LarguraNome + (coluna - 1) * LarguraValor; }

// An amount column of a table: its field, its column (1 to 4) and its two heading lines.
struct ColunaValor {
    // Read as Latin-1, while the two headings below are read as UTF-8; accented text belongs only
    // in the headings.
    const char *campo;
    int coluna;
    const char *titulo;
    const char *letra;
};

// Returns the component so that a caller can go on styling it.
Component &rotulo(ComponentList &lista, const QString &nome, const QRectF &r, const QString &texto)
{
    return lista.label(nome, r, texto).withFont(FonteTabela, true).aligned(Align::Center);
}

// A table heading: the caption column's title and each amount column's title and letter.
void cabecalho(ComponentList &cab, const QString &prefixo, double y, const QString &primeira,
               std::initializer_list<ColunaValor> colunas)
{
    cab.line(prefixo + QStringLiteral("Topo"), {0, y, Largura, 0});
    // Shifted down by half a heading line, which centres the caption title against the two lines
    // of the amount columns.
    rotulo(cab, prefixo + QStringLiteral("Primeira"), {0, y + 0.3 + LinhaCabecalho / 2, LarguraNome, LinhaCabecalho},
           primeira);
    int i = 0;
    for (const ColunaValor &c : colunas) {
        const double x = xValor(c.coluna);
        // The counter rises here and is reused for the letter, so a column's pair shares its
        // number: Tit1 with Letra1.
        rotulo(cab, prefixo + QStringLiteral("Tit%1").arg(++i), {x, y + 0.3, LarguraValor, LinhaCabecalho},
               QString::fromUtf8(c.titulo));
        rotulo(cab, prefixo + QStringLiteral("Letra%1").arg(i), {x, y + 0.3 + LinhaCabecalho, LarguraValor, LinhaCabecalho},
               QString::fromUtf8(c.letra));
    }
    cab.line(prefixo + QStringLiteral("Base"), {0, y + 0.6 + 2 * LinhaCabecalho, Largura, 0});
}

// The heading drawn by cabecalho() takes 0.6 plus two lines, so this leaves 0.4 to spare. The
// sub-reports add 1.5 because they start the heading at 1.3.
constexpr double AlturaCabecalho = 1 + 2 * LinhaCabecalho;

// The prefix keeps component names apart between tables that show the same fields: SALDO becomes
// ppRecSALDO, ppDesSALDO and ppApuSALDO.
void detalhe(Band &banda, const QString &prefixo, std::initializer_list<ColunaValor> colunas,
             const ComponentHandler &formato)
{
    banda.withHeight(LinhaDetalhe);
    banda.dbText(prefixo + QStringLiteral("NOME"), {Folga, 0.2, LarguraNome - 2 * Folga, 2.5}, QStringLiteral("NOME"))
        .withFont(FonteTabela);
    for (const ColunaValor &c : colunas) {
        const QString campo = QString::fromLatin1(c.campo);
        banda.dbText(prefixo + campo, {xValor(c.coluna) + Folga, 0.2, LarguraValor - 2 * Folga, 2.5}, campo)
            .withFont(FonteTabela)
            .aligned(Align::Right)
            .onPrint(formato);
    }
}

}  // namespace

RelatorioAnexo11::RelatorioAnexo11(ReportPipeline &ppReceitas, ReportPipeline &ppDespesas, ReportPipeline &ppApuracao)
{
    Report &r = Relatorio;
    PreparaPagina(r);
    r.bind(ppReceitas);
    const QStringList titulos = {QStringLiteral("RELATÓRIO RESUMIDO DA EXECUÇÃO ORÇAMENTÁRIA"),
                                 QStringLiteral("DEMONSTRATIVO DAS RECEITAS DE OPERAÇÕES DE CRÉDITO E DESPESAS DE CAPITAL"),
                                 QStringLiteral("ORÇAMENTOS FISCAL E DA SEGURIDADE SOCIAL")};
    MontaTitulos(r, {QStringLiteral("pp11"), QStringLiteral("1"), QStringLiteral("cli1"), QStringLiteral("PERI"), titulos,
                     QStringList{QStringLiteral("ANEXO XXXII")} + titulos});
    const auto cabeca = [](std::initializer_list<const char *> linhas) {
        std::vector<Cabeca> c;
        for (const char *l : linhas) c.push_back({QString::fromUtf8(l)});
        return c;
    };
    // The third entry has no field and no title: it holds the place of amount column 2, which
    // revenue does not use, so that ACUMULADA and SALDO stand in columns 3 and 4 as in the detail
    // band.
    MontaCabecalhoColunas(r, QStringLiteral("pp11"), QStringLiteral("ppunid"),
                          QStringLiteral("RREO - Anexo XI (LRF, art. 53, § 1º, inciso I)"),
                          {{QStringLiteral("NOME"), LarguraNome, Tipo::Texto, {}, cabeca({"RECEITAS"})},
                           {QStringLiteral("PREV_ATUAL"), LarguraValor, Tipo::Valor, {},
                            cabeca({"PREVISÃO", "ATUALIZADA", "(a)"})},
                           {QString(), LarguraValor, Tipo::Valor, {}, {}},
                           {QStringLiteral("ACUMULADA"), LarguraValor, Tipo::Valor, {QStringLiteral("RECEITAS REALIZADAS")},
                            cabeca({"Até o Bimestre", "(b)"})},
                           {QStringLiteral("SALDO"), LarguraValor, Tipo::Valor, {},
                            cabeca({"SALDO NÃO", "REALIZADO", "(c) = (a-b)"})}});
    // Captures `this` and reads formatoValor at each print. The deleted copy operations keep that
    // pointer valid, since the report cannot be copied away from its owner.
    const ComponentHandler formato = [this](Component &c, PrintContext &) { c.displayFormat = formatoValor; };

    // The headings stay empty because MontaCabecalhoColunas has already drawn them; detalhe()
    // reads only field and column.
    const std::initializer_list<ColunaValor> receitas = {{"PREV_ATUAL", 1, "", ""},
                                                         {"ACUMULADA", 3, "", ""},
                                                         {"SALDO", 4, "", ""}};
    detalhe(r.detail, QStringLiteral("ppRec"), receitas, formato);

    auto despesas = std::make_shared<Report>(QStringLiteral("SUBDESPESAS"));
    despesas->bind(ppDespesas);
    const std::initializer_list<ColunaValor> colunasDespesas = {
        {"PREV_ATUAL", 1, "DOTAÇÃO ATUALIZADA", "(d)"},
        {"PERIODO", 2, "LIQUIDADAS", "(e)"},
        {"ACUMULADA", 3, "RP NÃO PROCESSADOS", "(f)"},
        {"SALDO", 4, "SALDO NÃO EXECUTADO", "(g) = ((d)-(e+f))"}};
    cabecalho(despesas->title.withHeight(AlturaCabecalho + 1.5).components, QStringLiteral("ppDes"), 1.3,
              QStringLiteral("DESPESAS"), colunasDespesas);
    detalhe(despesas->detail, QStringLiteral("ppDes"), colunasDespesas, formato);

    auto apuracao = std::make_shared<Report>(QStringLiteral("SUBAPURACAO"));
    apuracao->bind(ppApuracao);
    const std::initializer_list<ColunaValor> colunasApuracao = {{"PREV_ATUAL", 1, "", "(a-d)"},
                                                                {"ACUMULADA", 3, "", "(b)-(e+f)"},
                                                                {"SALDO", 4, "", "(c-g)"}};
    // With no caption and no titles, only the letters show, giving each amount as a formula over
    // the columns of the tables above.
    cabecalho(apuracao->title.withHeight(AlturaCabecalho + 1.5).components, QStringLiteral("ppApu"), 1.3, {},
              colunasApuracao);
    detalhe(apuracao->detail, QStringLiteral("ppApu"), colunasApuracao, formato);
    // Runs at print time over all the band's components, so the line name turns bold along with
    // the amounts.
    apuracao->detail.onPrint([](Band &b, PrintContext &) {
        for (Component &c : b.components.items()) c.font.bold = true;
    });
    // The signatures under the last table.
    MontaAssinaturas(*apuracao, QStringLiteral("pp11"), QStringLiteral("1"));
    // A raw pointer, because a shared one captured in the report's own handler would keep the
    // report alive for ever.
    Report *sub = apuracao.get();
    // Hidden signatures take no room: the band is 19 high when ppRegAss1 is visible and 0
    // otherwise.
    apuracao->summary.onPrint([sub](Band &b, PrintContext &) {
        b.height = sub->component(QStringLiteral("ppRegAss1")).visible ? 19 : 0;
    });

    // The summary follows the revenue line, and the offsets 0.5 and 1.5 put expenditure above the
    // result, whose letters refer to it.
    ComponentList &fim = r.summary.withHeight(3).components;
    fim.subReport(QStringLiteral("SUBDESPESAS"), {0, 0.5, Largura, 1}, despesas);
    fim.subReport(QStringLiteral("SUBAPURACAO"), {0, 1.5, Largura, 1}, apuracao);
    MontaRodape(r, QStringLiteral("pp11"));
}

}  // namespace q582
