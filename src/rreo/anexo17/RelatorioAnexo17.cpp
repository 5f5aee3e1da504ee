/*
 * Builds the landscape report once, in the constructor: page titles, column heads, a detail band
 * over the first pipeline, and a sub-report over the second one in the summary. Nothing is read
 * from the data here, since fields are bound by name and values arrive when the pages are printed.
 * Captions that depend on the exercise stay open under fixed component names, which the window
 * looks up and fills before printing. The x positions of heads and values come from the same width
 * constants, so both must change together.
 */
#include "rreo/anexo17/RelatorioAnexo17.h"

#include "platform/report/Paginator.h"
#include "platform/report/ReportPipeline.h"
#include "anexos/LeiauteAnexo.h"

#include <memory>
#include <vector>

namespace q582 {

using namespace report;
using namespace leiaute;

namespace {

// There is no third section for zero, so a zero amount prints with two decimals instead of a
// blank.
const QString Formato = QStringLiteral("#,0.00;-#,0.00");

// Each text becomes one line of a column head, so a three-text list gives a head three lines tall.
// The texts are read as UTF-8 because they carry accents.
std::vector<Cabeca> linhas(std::initializer_list<const char *> textos)
{
    std::vector<Cabeca> c;
    for (const char *t : textos) c.push_back({QString::fromUtf8(t)});
    return c;
}

}  // namespace

// Both the printed detail band and the window's grid ask here, which keeps screen and paper alike.
// A SEQ that does not convert arrives as 0 and prints plain.
bool RelatorioAnexo17::LinhaNegrito(int seq)
{
    for (const int s : {1, 5, 9, 10, 11, 15})
        if (seq == s) return true;
    return false;
}

RelatorioAnexo17::RelatorioAnexo17(ReportPipeline &ppXML_ESP, ReportPipeline &ppXML_DES)
{
    Report &r = Rel;
    PreparaPagina(r);
    r.bind(ppXML_ESP);
    const QStringList titulos = {QStringLiteral("RELATÓRIO RESUMIDO DA EXECUÇÃO ORÇAMENTÁRIA"),
                                 QStringLiteral("DEMONSTRATIVO DAS PARCERIAS PUBLICO-PRIVADAS"),
                                 QStringLiteral("ORÇAMENTO FISCAL E DA SEGURIDADE SOCIAL")};
    MontaTitulos(r, {QStringLiteral("pp17"), QStringLiteral("1"), QStringLiteral("CLNT1"), QStringLiteral("PERI"), titulos,
                     QStringList{QStringLiteral("ANEXO XVII")} + titulos});
    const QString Registros = QStringLiteral("REGISTROS EFEUADOS EM");
    constexpr double LarguraValor = 42;
    // The caption takes what the four 42-wide amounts leave, so the five columns together fill
    // Largura exactly.
    constexpr double LarguraTitulo = Largura - 4 * LarguraValor;
    MontaCabecalhoColunas(
        r, QStringLiteral("pp17"), QStringLiteral("ppunid"), QStringLiteral("RREO - Anexo XVII (LRF, Artigo 53, Incisos II)"),
        {{QStringLiteral("TITULO"), LarguraTitulo, Tipo::Texto, {}, linhas({"ESPECIFICAÇÃO"})},
         {QStringLiteral("SALDO_INICIAL"), LarguraValor, Tipo::Valor, {},
          linhas({"SALDO TOTAL EM 31", "DE DEZEMBRO DO ", "EXERCÍCIO ANTERIOR (a)"})},
         {QStringLiteral("BIMESTRE"), LarguraValor, Tipo::Valor, {Registros}, linhas({"NO BIMESTRE", "(d)"})},
         {QStringLiteral("ACUMULADA"), LarguraValor, Tipo::Valor, {Registros}, linhas({"ATÉ O BIMESTRE", "(c)"})},
         {QStringLiteral("SALDO"), LarguraValor, Tipo::Valor, {}, linhas({"SALDO TOTAL", "(b)"})}});
    // The heading over the year's two columns names the year (the window writes it).
    for (Component &c : r.columnHeader.components.items())
        if (c.caption == Registros) c.name = QStringLiteral("pptituloAno");

    // The fields must follow the order of the column heads above: x starts after the caption and
    // moves one LarguraValor per field, which is all that ties an amount to its head.
    Band &detalhe = r.detail.withHeight(LinhaDetalhe);
    detalhe.dbText(QStringLiteral("ppTITULO"), {Folga, 0.2, LarguraTitulo - 2 * Folga, 2.5}, QStringLiteral("TITULO"))
        .withFont(FonteTabela);
    double x = LarguraTitulo;
    for (const char *campo : {"SALDO_INICIAL", "BIMESTRE", "ACUMULADA", "SALDO"}) {
        const QString nome = QString::fromLatin1(campo);
        detalhe.dbText(QStringLiteral("pp") + nome, {x + Folga, 0.2, LarguraValor - 2 * Folga, 2.5}, nome)
            .withFont(FonteTabela)
            .aligned(Align::Right)
            .format(Formato);
        x += LarguraValor;
    }
    // ppDetailBand4BeforePrint: the caption in bold on the heading and total lines.
    detalhe.onPrint([this](Band &, PrintContext &ctx) {
        // Set on every line, true or false, because the component is shared by all lines and would
        // otherwise stay bold after the first heading. The handler keeps `this`, which holds
        // because the class cannot be copied.
        Rel.component(QStringLiteral("ppTITULO")).font.bold = LinhaNegrito(ctx.value(QStringLiteral("SEQ")).toInt());
    });

    // The partnership expenses: the caption and eleven years.
    auto despesas = std::make_shared<Report>(QStringLiteral("SUBDESPESAS"));
    despesas->bind(ppXML_DES);
    constexpr double LarguraAno = 20;
    constexpr double LarguraDespesa = Largura - 11 * LarguraAno;
    ComponentList &cab = despesas->title.withHeight(2 + LinhaCabecalho + 1).components;
    cab.line(QStringLiteral("ppDesTopo"), {0, 1.5, Largura, 0});
    cab.label(QStringLiteral("ppDesEspec"), {0, 1.8, LarguraDespesa, LinhaCabecalho}, QStringLiteral("ESPECIFICAÇÃO"))
        .withFont(FonteTabela, true)
        .aligned(Align::Center);
    Band &linha = despesas->detail.withHeight(LinhaDetalhe);
    linha.dbText(QStringLiteral("ppDesTITULO"), {Folga, 0.2, LarguraDespesa - 2 * Folga, 2.5}, QStringLiteral("TITULO"))
        .withFont(FonteTabela, true);
    // The two-digit number ties caption, field and position together: i = 3 gives ppCol03 over
    // COLUNA03, 60 to the right of the caption column. The year captions start empty.
    for (int i = 0; i <= 10; ++i) {
        const QString n = QStringLiteral("%1").arg(i, 2, 10, QLatin1Char('0'));
        const double xa = LarguraDespesa + i * LarguraAno;
        cab.label(QStringLiteral("ppCol") + n, {xa, 1.8, LarguraAno, LinhaCabecalho}, {})
            .withFont(FonteTabela, true)
            .aligned(Align::Center);
        linha.dbText(QStringLiteral("ppDesCOLUNA") + n, {xa + 0.4, 0.2, LarguraAno - 0.8, 2.5}, QStringLiteral("COLUNA") + n)
            .withFont(FonteTabela)
            .aligned(Align::Right)
            .format(Formato);
    }
    cab.line(QStringLiteral("ppDesBase"), {0, 2.1 + LinhaCabecalho, Largura, 0});
    // In the summary band, so the expenses print once, after the last assets and liabilities line.
    r.summary.withHeight(3).components.subReport(QStringLiteral("SUBDESPESAS"), {0, 1, Largura, 1}, despesas);
    MontaRodape(r, QStringLiteral("pp17"));
}

}  // namespace q582
