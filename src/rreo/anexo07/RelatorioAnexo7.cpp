/*
 * Builds the page once, in the constructor, as a tree of bands, and leaves to print time whatever
 * changes between previews. The revenue section fills the main report, while the expenditure
 * section and the goal are separate reports attached as sub-reports of its summary. Both sections
 * come from one helper, which derives component names from a prefix and a field name. Those names
 * are how the caption handlers and the year-end switch find their components later, so renaming a
 * field, prefix or label breaks lookups elsewhere. The handlers read `legendas` as they run, so a
 * new period needs new values there but no rebuild.
 */
#include "rreo/anexo07/RelatorioAnexo7.h"

#include "platform/report/Paginator.h"
#include "platform/report/ReportPipeline.h"
#include "rreo/anexo07/uRREO_ANX7_REC_DES.h"
#include "anexos/LeiauteAnexo.h"

#include <QColor>

#include <iterator>
#include <memory>
#include <vector>

namespace q582 {

using namespace report;

namespace {

// Positions and widths are in millimetres: A4 landscape is 297 wide, which leaves 297 - 2 * 8 =
// 281 for Largura.
constexpr double Margem = 8;
constexpr double Largura = 297 - 2 * Margem;
constexpr double Fonte = 6;
// Heights of a title line, a column-head line and a detail line: the whole annex fits
// one landscape page.
constexpr double LinhaTexto = 2.9;
constexpr double LinhaCabeca = 2.6;
// Detail fields are 2.2 high and start at 0.1, so they end at 2.3, just inside this height;
// lowering it means shrinking them too.
constexpr double LinhaDetalhe = 2.4;
// This width decides what is left for the line titles: four revenue columns leave 281 - 108 = 173,
// six expenditure columns 281 - 162 = 119. Widening it narrows the expenditure titles fastest.
constexpr double Valor = 27;  // width of an amount column
const QString Cliente = QStringLiteral("Cliente");

// An amount column of a section: the field, the head lines and their label names.
struct ColunaValor {
    // Doubles as the suffix of the amount's component name, as in "ppDes" + "PERIODO", so it must
    // be unique within a section.
    QString campo;
    // Entries go from the top head line down, and the header has room for three. An empty entry
    // keeps its place, so that the next text lands one line lower.
    QStringList cabecas;
    // Runs parallel to `cabecas` but may be shorter. A missing or empty entry gets a generated
    // name; a name is given where a print handler must find the label.
    QStringList nomes = {};
};

// Returns the new component so that a caller can override the defaults set here, as titulos() does
// with a size 7 font.
Component &texto(ComponentList &l, const QString &nome, const QRectF &r, const QString &t, bool negrito = false)
{
    return l.label(nome, r, t).withFont(Fonte, negrito).aligned(Align::Center);
}

// Lays two alternative headers over the same area, the standard one and the hidden TCE-PI one.
// Both are six text lines high, so switching between them does not move the body of the page.
void titulos(Report &r)
{
    ComponentList &cab = r.pageHeader.withHeight(6 * LinhaTexto + 0.6).components;
    Component &stn = cab.region(QStringLiteral("ppRegSTN"), {0, 0, Largura, 6 * LinhaTexto});
    const QStringList linhas = {QString(), QStringLiteral("RELATÓRIO RESUMIDO DA EXECUÇÃO ORÇAMENTÁRIA"),
                                QStringLiteral("DEMONSTRATIVO DO RESULTADO PRIMÁRIO"),
                                QStringLiteral("ORÇAMENTO FISCAL E DA SEGURIDADE SOCIAL"), QString()};
    // Paired by index with `linhas`. The first and last texts are empty because the window fills
    // CLI and PERI by name.
    const QStringList nomes = {QStringLiteral("CLI"), QStringLiteral("ppTit1"), QStringLiteral("ppTit2"),
                               QStringLiteral("ppTit3"), QStringLiteral("PERI")};
    for (int i = 0; i < linhas.size(); ++i)
        texto(stn.children, nomes[i], {0, i * LinhaTexto, Largura, LinhaTexto}, linhas[i], i < 4).withFont(7, i < 4);
    stn.children.label(QStringLiteral("ppAnexo"), {0, 5 * LinhaTexto, Largura * 0.7, LinhaTexto},
                       QStringLiteral("RREO - Anexo VII (LRF, Artigo 53, Inciso III)"))
        .withFont(Fonte);
    stn.children.label(QStringLiteral("ppunid"), {Largura * 0.7, 5 * LinhaTexto, Largura * 0.3, LinhaTexto},
                       QStringLiteral("R$ 1"))
        .withFont(Fonte)
        .aligned(Align::Right);

    Component &pi = cab.region(QStringLiteral("ppR1"), {0, 0, Largura, 6 * LinhaTexto}).hidden();
    pi.children.dbText(QStringLiteral("ppPiEntidade"), {0, 0, Largura, LinhaTexto}, QStringLiteral("CLNT1"), Cliente)
        .withFont(7, true)
        .aligned(Align::Center);
    pi.children.dbText(QStringLiteral("ppPiEndereco"), {0, LinhaTexto, Largura, LinhaTexto}, QStringLiteral("END_CGC"),
                       Cliente)
        .withFont(Fonte)
        .aligned(Align::Center);
    // Reuses titles 1 to 3 of the standard header one line lower, on rows 2 to 4, since the entity
    // and its address already take rows 0 and 1. The period line then falls on row 5.
    for (int i = 1; i < 4; ++i)
        texto(pi.children, QStringLiteral("ppPiTit%1").arg(i), {0, (i + 1) * LinhaTexto, Largura, LinhaTexto}, linhas[i],
              true);
    texto(pi.children, QStringLiteral("PERI1"), {0, 5 * LinhaTexto, Largura, LinhaTexto}, {});
    // The window needs to toggle just `ppR1`: the standard header takes the opposite state
    // whenever the page header prints, so the two never overprint. The lambda holds references, so
    // both regions must stay in the report for its whole life.
    r.pageHeader.onPrint([&stn, &pi](Band &, PrintContext &) { stn.visible = !pi.visible; });
}

// A section: column heads in the NATU group header, the lines, a rule after each GRUPO.
// `formato` sets the unit's display format; `texto` may replace an amount's text.
void secao(Report &r, const QString &prefixo, const QString &tituloCampo, const QString &cabecaTitulo,
           const QString &nomeTitulo, const std::vector<ColunaValor> &colunas, const ComponentHandler &formato,
           const std::function<QString(Component &, PrintContext &, const QString &)> &substitui)
{
    // The title takes what the amount columns leave, so the last column ends exactly at the right
    // edge whatever their number.
    const double largTitulo = Largura - Valor * double(colunas.size());
    Group &natu = r.addGroup(prefixo + QStringLiteral("Natu"), QStringLiteral("NATU")).together();
    ComponentList &cab = natu.header.withHeight(3 * LinhaCabeca + 1).components;
    cab.line(prefixo + QStringLiteral("CabTopo"), {0, 0, Largura, 0});
    texto(cab, nomeTitulo, {0, LinhaCabeca + 0.5, largTitulo, LinhaCabeca}, cabecaTitulo, true);
    Band &det = r.detail.withHeight(LinhaDetalhe);
    det.dbText(prefixo + QStringLiteral("TITULO"), {0.8, 0.1, largTitulo - 1.6, 2.2}, tituloCampo).withFont(Fonte);
    double x = largTitulo;
    for (const ColunaValor &c : colunas) {
        for (int i = 0; i < c.cabecas.size(); ++i) {
            // The generated name joins prefix, field and head index, for example
            // "ppDesCabRP_NAO_PROCESSADO_0". MostraFimDeAno builds the same string, so the two
            // patterns must change together.
            const QString nome = i < c.nomes.size() && !c.nomes[i].isEmpty()
                                     ? c.nomes[i]
                                     : prefixo + QStringLiteral("Cab%1_%2").arg(c.campo).arg(i);
            texto(cab, nome, {x, i * LinhaCabeca + 0.5, Valor, LinhaCabeca}, c.cabecas[i], true);
        }
        Component &campo = det.dbText(prefixo + c.campo, {x + 0.8, 0.1, Valor - 1.6, 2.2}, c.campo)
                               .withFont(Fonte)
                               .aligned(Align::Right)
                               .onPrint(formato);
        // The revenue section passes an empty function, which tests false here, so its amounts
        // keep their formatted text.
        if (substitui) campo.onGetText(substitui);
        x += Valor;
    }
    cab.line(prefixo + QStringLiteral("CabBase"), {0, 3 * LinhaCabeca + 0.8, Largura, 0});
    Group &grupo = r.addGroup(prefixo + QStringLiteral("Grupo"), QStringLiteral("GRUPO")).together();
    grupo.footer.withHeight(1).components.line(prefixo + QStringLiteral("Regra"), {0, 0.4, Largura, 0});
}

}  // namespace

RelatorioAnexo7::RelatorioAnexo7(ReportPipeline &ppDBPipRec, ReportPipeline &ppDBPipDes, ReportPipeline &ppDBPipMeta)
{
    Relatorio.page.orientation = Orientation::Landscape;
    Relatorio.page.margins = {Margem, Margem, Margem, Margem};
    Relatorio.bind(ppDBPipRec);
    titulos(Relatorio);

    // Captures `this` and reads the format at print time, so a change of unit takes effect at the
    // next preview. The deleted copy operations keep the pointer from ending up in another object.
    const ComponentHandler formato = [this](Component &c, PrintContext &) { c.displayFormat = legendas.formatoValor; };
    const QString realizadas = QStringLiteral("RECEITAS REALIZADAS");
    secao(Relatorio, QStringLiteral("ppRec"), QStringLiteral("TITULO"), QStringLiteral("RECEITAS PRIMÁRIAS"),
          QStringLiteral("ppLabel22"),
          {{QStringLiteral("PREV_ATUAL"), {QStringLiteral("PREVISÃO"), QStringLiteral("ATUALIZADA")},
            {QStringLiteral("ppLabel23")}},
           {QStringLiteral("PERIODO"), {realizadas, QStringLiteral("No Bimestre")}, {QStringLiteral("ppLabel25")}},
           {QStringLiteral("ACUMULADA"), {{}, QStringLiteral("Jan a"), {}}, {{}, QStringLiteral("ppLabel27")}},
           {QStringLiteral("ACUM_ANTER"), {{}, QStringLiteral("REFERÊNCIA")}, {{}, QStringLiteral("ppLabel28")}}},
          formato, {});
    // Second-level revenue lines (two blanks, then the caption) print over a light band.
    Band &detalhe = Relatorio.detail;
    Component &faixa = detalhe.components.shape(QStringLiteral("ppRecFaixa"), {0, 0, Largura, LinhaDetalhe});
    faixa.fill = QColor(228, 228, 228);
    faixa.color = faixa.fill;  // no outline
    // Moves the band from the end of the list, where shape() put it, to the front, ahead of the
    // texts it must lie behind. The handler below also relies on this: it takes front() to be the
    // band and would otherwise hide a text field.
    detalhe.components.items().splice(detalhe.components.items().begin(), detalhe.components.items(),
                                      std::prev(detalhe.components.items().end()));
    detalhe.onPrint([](Band &b, PrintContext &ctx) {
        const QString titulo = ctx.value(QStringLiteral("TITULO")).toString();
        // Set for every row, both ways, so that a shaded row does not leave its band on the next
        // one.
        b.components.items().front().visible = ppDetalhe1Sombreado(titulo);
    });

    auto despesa = std::make_shared<Report>(QStringLiteral("RelatorioDespesa"));
    despesa->bind(ppDBPipDes);
    const QStringList inscritas = {QStringLiteral("INSCRITAS EM RESTOS"), QStringLiteral("A PAGAR NÃO"),
                                   QStringLiteral("PROCESSADO")};
    // The heads differ in depth: a text meant for the third line needs two entries before it,
    // which is why ACUMULADA starts with two empty ones. The two RP_NAO_PROCESSADO columns are
    // given no label names, because MostraFimDeAno looks them up by the generated ones.
    secao(*despesa, QStringLiteral("ppDes"), QStringLiteral("TITULO"), QStringLiteral("DESPESAS PRIMÁRIAS"),
          QStringLiteral("ppDesTitulo"),
          {{QStringLiteral("PREV_ATUAL"), {QStringLiteral("DOTAÇÃO"), QStringLiteral("ATUALIZADA")}},
           {QStringLiteral("PERIODO"), {QStringLiteral("Em"), QStringLiteral("LIQUIDADAS"), QStringLiteral("No Bimestre")},
            {QStringLiteral("ppLabel55")}},
           {QStringLiteral("ACUMULADA"), {{}, {}, QStringLiteral("Jan a")}, {{}, {}, QStringLiteral("ppLabel38")}},
           {QStringLiteral("RP_NAO_PROCESSADO"), inscritas},
           {QStringLiteral("ACUM_ANTER"), {QStringLiteral("Em"), QStringLiteral("LIQUIDADAS"), QStringLiteral("Jan a")},
            {QStringLiteral("ppLabel53"), {}, QStringLiteral("ppLabel39")}},
           {QStringLiteral("RP_NAO_PROCESSADO_ANTER"), inscritas}},
          formato, [](Component &c, PrintContext &ctx, const QString &t) {
              // The replacement depends on the row as well as the column, so ORDEM is read from
              // the row being printed.
              return ppDetailBand1Texto(ctx.value(QStringLiteral("ORDEM")).toInt(), c.field, t);
          });

    // The fiscal goal, from the typed-in store.
    auto meta = std::make_shared<Report>(QStringLiteral("RelatorioMeta"));
    meta->bind(ppDBPipMeta);
    ComponentList &cabMeta = meta->title.withHeight(2 * LinhaCabeca).components;
    texto(cabMeta, QStringLiteral("ppMetaTitulo"), {0, LinhaCabeca * 0.5, Largura - Valor, LinhaCabeca},
          QStringLiteral("DISCRIMINAÇÃO DA META FISCAL"), true);
    texto(cabMeta, QStringLiteral("ppMetaValor"), {Largura - Valor, LinhaCabeca * 0.5, Valor, LinhaCabeca},
          QStringLiteral("VALOR"), true);
    meta->detail.withHeight(LinhaDetalhe);
    meta->detail.dbText(QStringLiteral("ppMetaNOCAT"), {0.8, 0.1, Largura - Valor - 1.6, 2.2}, QStringLiteral("NOCAT"))
        .withFont(Fonte);
    meta->detail
        .dbText(QStringLiteral("ppMetaVALOR01"), {Largura - Valor + 0.8, 0.1, Valor - 1.6, 2.2},
                QStringLiteral("VALOR01"))
        .withFont(Fonte)
        .aligned(Align::Right)
        .onPrint(formato);

    // The note and the signatures follow the goal.
    ComponentList &resumo = meta->summary.components;
    resumo
        .memo(QStringLiteral("obs"), {0, 0.5, Largura, 3 * LinhaTexto},
              QStringLiteral("No encerramento do exercício, as despesas empenhadas e ainda não liquidadas deverão ser "
                             "consideradas como liquidadas, \nse inscritas em restos a pagar; caso contrário, deverão "
                             "ser liquidadas.\nPortaria 471 - Pagina 93."))
        .withFont(Fonte)
        .hidden();
    // Starts at 1 + 8.7 = 9.7, below the note, which ends at 0.5 + 8.7 = 9.2, so both can be shown
    // together.
    Component &ass = resumo.region(QStringLiteral("ppRegAss1"), {0, 1 + 3 * LinhaTexto, Largura, 17}).hidden();
    for (int i = 0; i < 3; ++i) {
        // Three equal blocks of about 93.7; the rule is inset by 12 on either side, and the 11
        // above it is the room to sign.
        const double x = i * Largura / 3;
        const QString n = QString::number(i + 1);
        ass.children.line(QStringLiteral("ppAssLinha") + n, {x + 12, 11, Largura / 3 - 24, 0});
        ass.children.dbText(QStringLiteral("ppAssNome") + n, {x, 11.4, Largura / 3, 2.6}, QStringLiteral("NOME") + n,
                            QStringLiteral("DBPARAM"))
            .withFont(Fonte, true)
            .aligned(Align::Center);
        ass.children.dbText(QStringLiteral("ppAssCargo") + n, {x, 14, Largura / 3, 2.6}, QStringLiteral("CARGO") + n,
                            QStringLiteral("DBPARAM"))
            .withFont(Fonte)
            .aligned(Align::Center);
    }

    // Both sub-reports must be attached before the lookups by name below, since ppLabel38,
    // ppLabel39, ppLabel53, ppLabel55 and ppDesTitulo belong to the expenditure report.
    Relatorio.summary.components.subReport(QStringLiteral("ppSubDespesa"), {0, 0.5, Largura, 1}, despesa);
    Relatorio.summary.components.subReport(QStringLiteral("ppSubMeta"), {0, 1.5, Largura, 1}, meta);

    leiaute::MontaRodape(Relatorio, QStringLiteral("pp"), Largura, Fonte);
    Relatorio.pageFooter.withHeight(6.5);

    // Captions that follow the period, and the year-end columns.
    const auto legenda = [this](const QString &nome, std::function<QString()> texto) {
        // Overwrites the caption at print time, so the texts given to these labels in the layout,
        // such as "REFERÊNCIA", are placeholders.
        Relatorio.component(nome).onPrint([texto = std::move(texto)](Component &c, PrintContext &) { c.caption = texto(); });
    };
    for (const QString &n : {QStringLiteral("ppLabel27"), QStringLiteral("ppLabel38")})
        legenda(n, [this] { return ppLabel7Print(); });
    for (const QString &n : {QStringLiteral("ppLabel28"), QStringLiteral("ppLabel39")})
        legenda(n, [this] { return ppLabel8Print(); });
    legenda(QStringLiteral("ppLabel22"), [this] { return ppLabel22Print(QStringLiteral("C")); });
    legenda(QStringLiteral("ppDesTitulo"), [this] { return ppLabel22Print(QStringLiteral("D")); });
    legenda(QStringLiteral("ppLabel55"), [this] { return QStringLiteral("Em ") + legendas.ano; });
    // The year must be numeric: toInt() yields 0 for any other text, and the head would read "Em
    // -1".
    legenda(QStringLiteral("ppLabel53"), [this] { return QStringLiteral("Em %1").arg(legendas.ano.toInt() - 1); });
}

// Call it before a preview whenever the period changes: the constructor leaves these columns
// visible, and setting the flag in `legendas` does not by itself change them here. It switches the
// amount and its three heads in both columns; the other columns keep their positions, so hidden
// ones leave blank space.
void RelatorioAnexo7::MostraFimDeAno(bool fimDeAno)
{
    legendas.fimDeAno = fimDeAno;
    for (const QString &campo : {QStringLiteral("RP_NAO_PROCESSADO"), QStringLiteral("RP_NAO_PROCESSADO_ANTER")}) {
        Relatorio.component(QStringLiteral("ppDes") + campo).visible = fimDeAno;
        for (int i = 0; i < 3; ++i) Relatorio.component(QStringLiteral("ppDesCab%1_%2").arg(campo).arg(i)).visible = fimDeAno;
    }
}

bool RelatorioAnexo7::ppDetalhe1Sombreado(const QString &titulo)
{
    // The size test comes first because at(2) needs a third character. "  Impostos" is shaded; "
    // IPTU", indented deeper, and a title of two blanks are not.
    return titulo.size() > 2 && titulo.startsWith(QStringLiteral("  ")) && titulo.at(2) != u' ';
}

QString RelatorioAnexo7::ppLabel22Print(const QString &natu) const
{
    // Before 2006 the statement spoke of fiscal revenue and expenditure.
    const bool fiscais = legendas.ano.toInt() < 2006;
    if (natu == u"C") return fiscais ? QStringLiteral("RECEITAS FISCAIS") : QStringLiteral("RECEITAS PRIMÁRIAS");
    // Any nature other than "C" gets the expenditure title. An empty year counts as 0 and so takes
    // the older wording.
    return fiscais ? QStringLiteral("DESPESAS FISCAIS") : QStringLiteral("DESPESAS PRIMÁRIAS");
}

QString RelatorioAnexo7::ppLabel7Print() const
{
    // Cuts the month to three letters: "Dezembro" and 2026 give "Jan a Dez 2026", and a January
    // period gives "Jan a Jan 2026".
    return QStringLiteral("Jan a ") + legendas.mesFinal.left(3) + u' ' + legendas.ano;
}

QString RelatorioAnexo7::ppLabel8Print() const
{
    // Same months, one year back, so that the two accumulated columns compare equal spans: for
    // 2026 it ends in 2025.
    return QStringLiteral("Jan a ") + legendas.mesFinal.left(3) + u' ' + QString::number(legendas.ano.toInt() - 1);
}

QString RelatorioAnexo7::ppDetailBand1Texto(int ordem, const QString &campo, const QString &texto)
{
    using T = TRREO_ANX7_REC_DES;
    const QString traco = QStringLiteral("-");
    // The forecast column is left out of this test, so the contingency reserve still shows its
    // budgeted amount.
    if (ordem == T::LinhaReservaContingencia &&
        (campo == u"ACUMULADA" || campo == u"ACUM_ANTER" || campo == u"PERIODO"))
        return traco;
    if (ordem == T::LinhaSaldoAnterior && (campo == u"PREV_ATUAL" || campo == u"PERIODO")) return traco;
    // The prefix match covers both the current and the previous year's column. Returning an empty
    // text leaves the cell blank even when the year-end columns are shown.
    if ((ordem == T::LinhaDespesaPrimaria || ordem == T::LinhaResultado) && campo.startsWith(u"RP_NAO_PROCESSADO"))
        return {};
    return texto;
}

}  // namespace q582
