/*
 * Lays out the printed nominal-result report once, in the constructor, with positions and sizes in
 * millimetres. The debt table is the main report's detail band; the result, the goal, the pension
 * table and the signatures are subreports stacked in the summary band. Shared helpers place the
 * headings and the rows with the same column function, so a heading and the amounts under it line
 * up. Period captions are left empty here and have to be filled by component name before printing,
 * while the amounts pick up formatoValor as they print.
 */
#include "rreo/anexo06/RelatorioAnexo6.h"

#include "platform/Currency.h"
#include "platform/report/Paginator.h"
#include "platform/report/ReportPipeline.h"
#include "anexos/LeiauteAnexo.h"

#include <memory>

namespace q582 {

using namespace report;

namespace {

// An A4 portrait page of 210 less two margins of 8 leaves 194 for Largura, and LarguraValor is
// (194 - 104) / 3 = 30. Widening LarguraNome therefore narrows the three value columns and keeps
// the table as wide as the printable area.
constexpr double Margem = 8;
constexpr double Largura = 210 - 2 * Margem;
constexpr double LarguraNome = 104;
constexpr double LarguraValor = (Largura - LarguraNome) / 3;
constexpr double FonteTitulo = 7;
constexpr double FonteTabela = 6.5;
constexpr double LinhaTitulo = 3.2;
constexpr double LinhaCabecalho = 2.8;
constexpr double LinhaDetalhe = 3.1;

// Left edge of a value column counted from 0: 104, 134 and 164, the last one ending at 194. Tables
// with fewer columns start at a higher index and so stay flush right.
double xValor(int coluna) { return LarguraNome + coluna * LarguraValor; }

Component &titulo(ComponentList &lista, const QString &nome, double y, const QString &texto, bool negrito = true)
{
    return lista.label(nome, {0, y, Largura, LinhaTitulo}, texto).withFont(FonteTitulo, negrito).aligned(Align::Center);
}

Component &cabeca(ComponentList &lista, const QString &nome, const QRectF &r, const QString &texto)
{
    return lista.label(nome, r, texto).withFont(FonteTabela, true).aligned(Align::Center);
}

// A table heading: the first column's title, and over the value columns (the last
// `colunas` of three) an optional spanning title, their own captions (named, for the
// window to fill) and the letters under them.
void montaCabecalho(ComponentList &cab, const QString &prefixo, double y, const QString &primeira,
                    const QString &grupo, const QStringList &nomes, const QStringList &letras)
{
    // `nomes` and `letras` run in parallel, so `letras` needs at least as many entries, and more
    // than three names would push the first column into the caption's space. With two names
    // `inicio` is 1 and the columns stand at 134 and 164.
    const int colunas = int(nomes.size());
    const int inicio = 3 - colunas;
    // Two rows, captions and letters, or three with the spanning title. For the debt table y = 3.2
    // and altura = 8.4, so the first column's title is centred from 6.0 to 8.8 and the base line
    // falls at 11.9. The callers size their bands by hand, so a change here has to be followed
    // there.
    const double altura = (grupo.isEmpty() ? 2 : 3) * LinhaCabecalho;
    cab.line(prefixo + QStringLiteral("LinhaTopo"), {0, y, Largura, 0});
    cabeca(cab, prefixo + QStringLiteral("Primeira"), {0, y + altura / 2 - LinhaCabecalho / 2, LarguraNome, LinhaCabecalho},
           primeira);
    double linha = y;
    if (!grupo.isEmpty()) {
        cabeca(cab, prefixo + QStringLiteral("Grupo"), {xValor(inicio), linha, colunas * LarguraValor, LinhaCabecalho}, grupo);
        linha += LinhaCabecalho;
    }
    for (int i = 0; i < colunas; ++i) {
        const double x = xValor(inicio + i);
        // Named without the prefix, because this is the name by which the caption is set later; it
        // has to be unique over the main report and its subreports.
        cabeca(cab, nomes[i], {x, linha, LarguraValor, LinhaCabecalho}, {});
        cabeca(cab, prefixo + QStringLiteral("Letra%1").arg(i), {x, linha + LinhaCabecalho, LarguraValor, LinhaCabecalho},
               letras[i]);
    }
    cab.line(prefixo + QStringLiteral("LinhaBase"), {0, y + altura + 0.3, Largura, 0});
}

// One line per record: the caption and the amounts of `campos` in the last columns.
// Headings and totals (captions without indentation) in bold.
void montaDetalhe(Band &detalhe, const QString &prefixo, const QStringList &campos, const ComponentHandler &formato,
                  const TextHandler &texto = {})
{
    detalhe.withHeight(LinhaDetalhe);
    detalhe.dbText(prefixo + QStringLiteral("NOME"), {0.8, 0.3, LarguraNome - 1.6, 2.6}, QStringLiteral("NOME"))
        .withFont(FonteTabela);
    // The same right-hand alignment as in montaCabecalho: a table has to pass as many fields here
    // as it passed captions there, or the amounts drift from their headings.
    const int inicio = 3 - int(campos.size());
    for (int i = 0; i < campos.size(); ++i) {
        // The component's name is prefix plus field, as in ppDBBIM_ANT and ppPrevBIM_ANT, which
        // lets several tables show the same field without a clash of names.
        Component &c = detalhe.dbText(prefixo + campos[i], {xValor(inicio + i) + 0.8, 0.3, LarguraValor - 1.6, 2.6}, campos[i])
                           .withFont(FonteTabela)
                           .aligned(Align::Right)
                           .onPrint(formato);
        if (texto) c.onGetText(texto);
    }
    detalhe.onPrint([](Band &b, PrintContext &ctx) {
        // Decided again for every record and written both ways, since the same components print
        // all the lines: setting bold on headings alone would leave the lines after them bold too.
        const bool destaque = !ctx.value(QStringLiteral("NOME")).toString().startsWith(u' ');
        for (Component &c : b.components.items()) c.font.bold = destaque;
    });
}

std::shared_ptr<Report> subrelatorio(const QString &nome, ReportPipeline &dados)
{
    // Shared, because the subReport component added to the summary keeps the report in use after
    // the constructor's local pointer is gone.
    auto r = std::make_shared<Report>(nome);
    r->bind(dados);
    return r;
}

}  // namespace

RelatorioAnexo6::RelatorioAnexo6(ReportPipeline &ppDBNominal, ReportPipeline &ppDBResult, ReportPipeline &ppDBMetas,
                                 ReportPipeline &ppDBNominalPR)
{
    // Captures `this`, so each amount looks up formatoValor in this very object when it prints;
    // the object must stay alive and in place as long as the report is used.
    const ComponentHandler formato = [this](Component &c, PrintContext &ctx) { ppDBEXER_ANTPrint(c, ctx); };
    const QStringList colunas = {QStringLiteral("EXER_ANT"), QStringLiteral("BIM_ANT"), QStringLiteral("BIM_ATUAL")};

    Relatorio.page.margins = {Margem, Margem, Margem, Margem};
    Relatorio.bind(ppDBNominal);

    // Titles: the national treasury's, or the TCE-PI header in their place.
    ComponentList &cab = Relatorio.pageHeader.components;
    Component &stn = cab.region(QStringLiteral("ppRegSTN"), {0, 0, Largura, 5 * LinhaTitulo + 1});
    titulo(stn.children, QStringLiteral("cli1"), 0, {});
    titulo(stn.children, QStringLiteral("ppTit1"), LinhaTitulo, QStringLiteral("RELATÓRIO RESUMIDO DA EXECUÇÃO ORÇAMENTÁRIA"));
    titulo(stn.children, QStringLiteral("ppTit2"), 2 * LinhaTitulo, QStringLiteral("DEMONSTRATIVO DO RESULTADO NOMINAL"));
    titulo(stn.children, QStringLiteral("ppTit3"), 3 * LinhaTitulo, QStringLiteral("ORÇAMENTOS FISCAL E DA SEGURIDADE SOCIAL"));
    titulo(stn.children, QStringLiteral("PERI"), 4 * LinhaTitulo, {}, false);
    // Occupies the same rectangle as ppRegSTN and starts hidden, so the treasury titles are the
    // default.
    Component &pi = cab.region(QStringLiteral("ppR1"), {0, 0, Largura, 5 * LinhaTitulo + 1}).hidden();
    titulo(pi.children, QStringLiteral("ppPiTit1"), 0, QStringLiteral("ANEXO XXIX"));
    titulo(pi.children, QStringLiteral("ppPiTit2"), LinhaTitulo, QStringLiteral("RELATÓRIO RESUMIDO DA EXECUÇÃO ORÇAMENTÁRIA"));
    titulo(pi.children, QStringLiteral("ppPiTit3"), 2 * LinhaTitulo, QStringLiteral("DEMONSTRATIVO DO RESULTADO NOMINAL"));
    titulo(pi.children, QStringLiteral("PERI1"), 3 * LinhaTitulo, {}, false);
    pi.children
        .dbText(QStringLiteral("ppPiEntidade"), {0, 4 * LinhaTitulo, Largura, LinhaTitulo}, QStringLiteral("CLNT1"),
                QStringLiteral("Cliente"))
        .withFont(FonteTitulo, true)
        .aligned(Align::Center);
    // Only ppR1 is meant to be switched from outside: the handler derives the other region from
    // it, so one of the two prints and they do not overlap. It holds references to both regions,
    // which must therefore stay where they are in the header's list.
    Relatorio.pageHeader.withHeight(5 * LinhaTitulo + 1.5).onPrint([&stn, &pi](Band &, PrintContext &) {
        stn.visible = !pi.visible;
    });

    // The debt table's headings, with the annex line, the unit and the chart's mark.
    ComponentList &col = Relatorio.columnHeader.components;
    col.label(QStringLiteral("ppAnexo"), {0, 0, Largura * 0.6, 2.8},
              QStringLiteral("RREO - Anexo VI (LRF, Art. 53, § 1º, Inciso III)"))
        .withFont(FonteTabela);
    col.label(QStringLiteral("ppAudesp"), {Largura * 0.6, 0, Largura * 0.15, 2.8}, QStringLiteral("audesp"))
        .withFont(FonteTabela)
        .hidden();
    col.label(QStringLiteral("ppunid"), {Largura * 0.75, 0, Largura * 0.25, 2.8}, QStringLiteral("R$ 1"))
        .withFont(FonteTabela)
        .aligned(Align::Right);
    montaCabecalho(col, QStringLiteral("ppDiv"), 3.2, QStringLiteral("DÍVIDA FISCAL LÍQUIDA"), QStringLiteral("SALDO"),
                   {QStringLiteral("ppLabel46"), QStringLiteral("ppLabel3"), QStringLiteral("ppLabel17")},
                   {QStringLiteral("(a)"), QStringLiteral("(b)"), QStringLiteral("(c)")});
    // The offset, three heading rows and 1 mm of slack make 12.6, just past the base line at 11.9.
    Relatorio.columnHeader.withHeight(3.2 + 3 * LinhaCabecalho + 1);

    // The deductions (SEQ 2) show only what is above zero.
    const TextHandler deducoes = [](Component &c, PrintContext &ctx, const QString &texto) {
        if (ctx.value(QStringLiteral("SEQ")).toInt() != 2) return texto;
        const QVariant v = ctx.value(c.field);
        // Currency is compared as Currency, without passing through double; other types are read
        // as a number, and a null then counts as 0 and prints "-". On SEQ 2 an amount of 1500.00
        // keeps its text while -20.00 becomes "-".
        const bool positivo =
            v.userType() == qMetaTypeId<Currency>() ? v.value<Currency>() > Currency() : v.toDouble() > 0;
        return positivo ? texto : QStringLiteral("-");
    };
    montaDetalhe(Relatorio.detail, QStringLiteral("ppDB"), colunas, formato, deducoes);

    // The nominal result and, under it, the fiscal goal.
    auto resultado = subrelatorio(QStringLiteral("SUBRESULTADO"), ppDBResult);
    montaCabecalho(resultado->title.components, QStringLiteral("ppRes"), 1, QStringLiteral("RESULTADO NOMINAL"),
                   QStringLiteral("PERÍODO DE REFERÊNCIA"), {QStringLiteral("ppLabel8"), QStringLiteral("ppLabel7")},
                   {QStringLiteral("(c-b)"), QStringLiteral("(c-a)")});
    resultado->title.withHeight(1 + 3 * LinhaCabecalho + 1);
    // Without EXER_ANT the two fields fall in value columns 1 and 2, under ppLabel8 and ppLabel7.
    // No text handler is passed, so a negative result prints as an amount.
    montaDetalhe(resultado->detail, QStringLiteral("ppRes"), {QStringLiteral("BIM_ANT"), QStringLiteral("BIM_ATUAL")}, formato);

    auto metas = subrelatorio(QStringLiteral("SUBMETA"), ppDBMetas);
    ComponentList &cm = metas->title.components;
    cm.line(QStringLiteral("ppMetaTopo"), {0, 1, Largura, 0});
    cabeca(cm, QStringLiteral("ppMetaTit"), {0, 1.2, Largura - LarguraValor, LinhaCabecalho},
           QStringLiteral("DISCRIMINAÇÃO DA META FISCAL"));
    cabeca(cm, QStringLiteral("ppMetaValor"), {xValor(2), 1.2, LarguraValor, LinhaCabecalho}, QStringLiteral("VALOR CORRENTE"));
    cm.line(QStringLiteral("ppMetaBase"), {0, 1.4 + LinhaCabecalho, Largura, 0});
    metas->title.withHeight(2 + LinhaCabecalho);
    // Two lines high so that a long goal name can wrap: its box is 194 - 30 - 1.6 = 162.4 wide and
    // 5.6 high inside a band of 6.2.
    metas->detail.withHeight(2 * LinhaDetalhe);
    metas->detail.dbText(QStringLiteral("ppMetaNOME"), {0.8, 0.3, Largura - LarguraValor - 1.6, 2 * LinhaDetalhe - 0.6},
                         QStringLiteral("NOME"))
        .withFont(FonteTabela)
        .wrap();
    metas->detail.dbText(QStringLiteral("ppMetaVALOR"), {xValor(2) + 0.8, 0.3, LarguraValor - 1.6, 2.6}, QStringLiteral("VALOR"))
        .withFont(FonteTabela)
        .aligned(Align::Right)
        .onPrint(formato);

    // The pension scheme's table.
    auto previdencia = subrelatorio(QStringLiteral("RelatorioPrevidencia"), ppDBNominalPR);
    montaCabecalho(previdencia->title.components, QStringLiteral("ppPrev"), 2, QStringLiteral("REGIME PREVIDENCIÁRIO"),
                   QStringLiteral("SALDO"), {QStringLiteral("ppLabel27"), QStringLiteral("ppLabel22"), QStringLiteral("ppLabel21")},
                   {QStringLiteral("(a)"), QStringLiteral("(b)"), QStringLiteral("(c)")});
    previdencia->title.withHeight(2 + 3 * LinhaCabecalho + 1);
    montaDetalhe(previdencia->detail, QStringLiteral("ppPrev"), colunas, formato);

    ComponentList &fim = Relatorio.summary.components;
    fim.subReport(QStringLiteral("SUBRESULTADO"), {0, 1, Largura, 1}, resultado);
    fim.subReport(QStringLiteral("SUBMETA"), {0, 2, Largura, 1}, metas);
    // The visibility switch uses this component name, not the report's own name
    // RelatorioPrevidencia.
    fim.subReport(QStringLiteral("SUBNOMINALPR"), {0, 3, Largura, 1}, previdencia);
    // The signatures under the last table: a subreport of their own, so that they flow
    // after the tables above instead of standing at a fixed place in the band.
    auto rodape = std::make_shared<Report>(QStringLiteral("SUBASSINATURAS"));
    rodape->detail.withHeight(22);
    fim.subReport(QStringLiteral("SUBASSINATURAS"), {0, 4, Largura, 1}, rodape);
    Component &assinaturas = rodape->detail.components.region(QStringLiteral("ppRegAss1"), {0, 0, Largura, 21}).hidden();
    for (int i = 0; i < 3; ++i) {
        // Three equal blocks of about 64.7 mm, the line inset by 8 on each side. The fields NOME1
        // to NOME3 and CARGO1 to CARGO3 name DBPARAM as their source, since this subreport is
        // bound to no pipeline of its own.
        const double terco = Largura / 3;
        const double x = i * terco;
        const QString n = QString::number(i + 1);
        assinaturas.children.line(QStringLiteral("ppAss%1Linha").arg(n), {x + 8, 14, terco - 16, 0});
        assinaturas.children
            .dbText(QStringLiteral("ppAss%1Nome").arg(n), {x, 14.4, terco, 2.6}, QStringLiteral("NOME") + n,
                    QStringLiteral("DBPARAM"))
            .withFont(FonteTabela, true)
            .aligned(Align::Center);
        assinaturas.children
            .dbText(QStringLiteral("ppAss%1Cargo").arg(n), {x, 17, terco, 2.6}, QStringLiteral("CARGO") + n,
                    QStringLiteral("DBPARAM"))
            .withFont(FonteTabela)
            .aligned(Align::Center);
    }
    Relatorio.summary.withHeight(5);

    // The narrow portrait page leaves the source line all but the page number's 20 mm.
    leiaute::MontaRodape(Relatorio, QStringLiteral("pp"), Largura, FonteTabela, 20);
}

// Copies the format at print time, so a unit chosen after the report was built still applies.
void RelatorioAnexo6::ppDBEXER_ANTPrint(Component &self, PrintContext &) { self.displayFormat = formatoValor; }

}  // namespace q582
