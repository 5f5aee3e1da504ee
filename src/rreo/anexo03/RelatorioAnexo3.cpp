/*
 * Lays out the annex as two reports over one pipeline: the main part with months 1 to 7, and a
 * subreport in its summary with months 8 to 12, the total and the forecast. The constructor builds
 * everything once, leaving month fields, captions and several header labels empty but named.
 * Janela later binds fields and captions by those names and stores the field list and the display
 * format. Handlers read these two members while printing, so Janela has to run before each preview
 * whose window or unit has changed.
 */
#include "rreo/anexo03/RelatorioAnexo3.h"

#include "platform/Currency.h"
#include "platform/report/Paginator.h"
#include "platform/report/ReportPipeline.h"
#include "anexos/LeiauteAnexo.h"

#include <memory>

namespace q582 {

using namespace report;

namespace {

// Portrait A4 with 6.35 mm margins.
constexpr double Margem = 6.35;
constexpr double Largura = 210 - 2 * Margem;
constexpr double Fonte = 6;
constexpr double LinhaTitulo = 3.2;
constexpr double LinhaDetalhe = 2.9;
constexpr double Descricao = 66;   // the description column of the main part
// Seven equal columns fill the rest of the line: (197.3 - 66) / 7, about 18.76 mm. Both parts rely
// on the seven, the main one for its months and the summary for five months, the total and the
// forecast.
constexpr double Coluna = (Largura - Descricao) / 7;

Component &titulo(ComponentList &lista, const QString &nome, double y, const QString &texto, bool negrito = true)
{
    return lista.label(nome, {0, y, Largura, LinhaTitulo}, texto).withFont(7, negrito).aligned(Align::Center);
}

// The title lines of one part; `sufixo` tells the summary's own labels apart.
void montaCabecalho(Report &r, const QString &entidade, const QString &periodo, const QString &unidade,
                    const QString &prefixo)
{
    ComponentList &cab = r.pageHeader.components;
    // The title labels given an empty text here, and the unit label, are filled from outside by
    // name, so renaming one breaks whoever fills it.
    Component &stn = cab.region(prefixo + QStringLiteral("RegSTN"), {0, 0, Largura, 8 * LinhaTitulo});
    ComponentList &s = stn.children;
    titulo(s, entidade, 0, {});
    titulo(s, prefixo + QStringLiteral("Tit1"), LinhaTitulo, QStringLiteral("DEMONSTRATIVO DA RECEITA CORRENTE LÍQUIDA"));
    titulo(s, prefixo + QStringLiteral("Tit2"), 2 * LinhaTitulo,
           QStringLiteral("RELATÓRIO RESUMIDO DA EXECUÇÃO ORÇAMENTÁRIA"));
    titulo(s, prefixo + QStringLiteral("Tit3"), 3 * LinhaTitulo, QStringLiteral("ORÇAMENTO FISCAL E DA SEGURIDADE SOCIAL"));
    titulo(s, periodo, 4 * LinhaTitulo, {}, false);
    s.label(prefixo + QStringLiteral("Anexo"), {0, 6 * LinhaTitulo, Largura * 0.7, LinhaTitulo},
            QStringLiteral("RREO - Anexo III (LRF, Art. 53, inciso I)"))
        .withFont(Fonte);
    s.label(unidade, {Largura * 0.7, 6 * LinhaTitulo, Largura * 0.3, LinhaTitulo}, QStringLiteral("R$ 1"))
        .withFont(Fonte)
        .aligned(Align::Right);

    const QString sufixo = prefixo == QStringLiteral("ppRes") ? QStringLiteral("2") : QStringLiteral("1");
    // Lies on the same spot as the first header region and starts hidden; only one of the two may
    // show.
    Component &pi = cab.region(QStringLiteral("ppR") + sufixo, {0, 0, Largura, 8 * LinhaTitulo}).hidden();
    titulo(pi.children, prefixo + QStringLiteral("PiTit1"), 0, QStringLiteral("ANEXO XXVII"));
    titulo(pi.children, prefixo + QStringLiteral("PiTit2"), LinhaTitulo,
           QStringLiteral("DEMONSTRATIVO DA RECEITA CORRENTE LÍQUIDA"));
    titulo(pi.children, QStringLiteral("PERI") + sufixo, 2 * LinhaTitulo, {},
           false);
    // Decided at print time, so showing or hiding the second region is enough to switch headers
    // and the first one follows.
    r.pageHeader.onPrint([&stn, &pi](Band &, PrintContext &) { stn.visible = !pi.visible; });
}

void montaAssinaturas(Band &banda, const QString &regiao, const QString &prefixo)
{
    // Hidden until someone shows the region by name. Its offset of 1 plus the height of 17 fills
    // exactly the 18 mm the callers give the band.
    Component &r = banda.components.region(regiao, {0, 1, Largura, 17}).hidden();
    const double terco = Largura / 3;
    for (int i = 0; i < 3; ++i) {
        const QString n = QString::number(i + 1);
        // The line is inset 8 mm on both sides of its third, which keeps neighbouring signatures
        // apart.
        r.children.line(prefixo + QStringLiteral("Ass") + n, {i * terco + 8, 11, terco - 16, 0});
        r.children
            .dbText(prefixo + QStringLiteral("Nome") + n, {i * terco, 11.4, terco, 2.6}, QStringLiteral("NOME") + n,
                    QStringLiteral("DBPARAM"))
            .withFont(Fonte, true)
            .aligned(Align::Center);
        r.children
            .dbText(prefixo + QStringLiteral("Cargo") + n, {i * terco, 14, terco, 2.6}, QStringLiteral("CARGO") + n,
                    QStringLiteral("DBPARAM"))
            .withFont(Fonte)
            .aligned(Align::Center);
    }
}

// The column headings: "ESPECIFICAÇÃO" over the descriptions, then the given month captions.
void montaColunas(Report &r, const QString &prefixo, const std::vector<std::pair<QString, QString>> &colunas,
                  double largura)
{
    ComponentList &cab = r.columnHeader.withHeight(9).components;
    cab.line(prefixo + QStringLiteral("CabTopo"), {0, 0.2, Largura, 0});
    cab.label(prefixo + QStringLiteral("Evolucao"), {Descricao, 0.6, Largura - Descricao, 2.8},
              QStringLiteral("EVOLUÇÃO DA RECEITA REALIZADA NOS ÚLTIMOS 12 MESES"))
        .withFont(Fonte, true)
        .aligned(Align::Center);
    cab.label(prefixo + QStringLiteral("Especificacao"), {0, 3.5, Descricao, 2.8}, QStringLiteral("ESPECIFICAÇÃO"))
        .withFont(Fonte, true)
        .aligned(Align::Center);
    double x = Descricao;
    for (const auto &[nome, texto] : colunas) {
        // An empty text still splits into one empty piece, so a month column gets its label, named
        // and ready for Janela. "PREVISÃO\nATUALIZADA" gives two: ppPrevisao at 3.5 mm and
        // ppPrevisao_1 at 6.1 mm. A third piece would run over the base line at 8.8 mm.
        const QStringList linhas = texto.split(u'\n');
        for (qsizetype i = 0; i < linhas.size(); ++i)
            cab.label(i == 0 ? nome : nome + QStringLiteral("_%1").arg(i), {x, 3.5 + 2.6 * double(i), largura, 2.6},
                      linhas[i])
                .withFont(Fonte, true)
                .aligned(Align::Center);
        x += largura;
    }
    cab.line(prefixo + QStringLiteral("CabBase"), {0, 8.8, Largura, 0});
}

// The months `primeiro` .. `ultimo` of the window after the description: their captions
// MESnn over their fields CAMPOnn, then the headings `extras` of the columns that follow.
Band &montaMeses(Report &r, const QString &prefixo, int primeiro, int ultimo,
                 const std::vector<std::pair<QString, QString>> &extras, const ComponentHandler &formato)
{
    // Two digits with a leading zero, as in CAMPO08; Janela composes its names the same way and
    // the two must agree.
    const auto nome = [](const char *raiz, int i) {
        return QLatin1String(raiz) + QStringLiteral("%1").arg(i, 2, 10, QLatin1Char('0'));
    };
    std::vector<std::pair<QString, QString>> colunas;
    for (int i = primeiro; i <= ultimo; ++i) colunas.emplace_back(nome("MES", i), QString());
    // Only the headings of the extra columns are made here; the caller puts the matching detail
    // fields into the returned band.
    colunas.insert(colunas.end(), extras.begin(), extras.end());
    montaColunas(r, prefixo, colunas, Coluna);
    Band &detalhe = r.detail.withHeight(LinhaDetalhe);
    detalhe.dbText(prefixo + QStringLiteral("NOCAT"), {0.5, 0.2, Descricao - 1, 2.5}, QStringLiteral("NOCAT"))
        .withFont(Fonte);
    // Positions count from `primeiro`, so CAMPO08 stands in the first column of the summary just
    // as CAMPO01 does in the main part. The data field stays empty until Janela sets it.
    for (int i = primeiro; i <= ultimo; ++i)
        detalhe.dbText(nome("CAMPO", i), {Descricao + (i - primeiro) * Coluna + 0.5, 0.2, Coluna - 1, 2.5}, {})
            .withFont(Fonte)
            .aligned(Align::Right)
            .onPrint(formato);
    return detalhe;
}

}  // namespace

RelatorioAnexo3::RelatorioAnexo3(ReportPipeline &dados)
{
    // Reads m_formato when a field prints, not when the layout is built, so a later Janela still
    // takes effect. It holds `this`, and so does the total's handler below, which is why the
    // object must not be copied.
    const ComponentHandler formato = [this](Component &c, PrintContext &) { c.displayFormat = m_formato; };

    // Main part: description and months 1 to 7 of the window.
    Relatorio.page.margins = {Margem, Margem, Margem, Margem};
    Relatorio.twoPass = true;
    Relatorio.bind(dados);
    montaCabecalho(Relatorio, QStringLiteral("ppcli4"), QStringLiteral("pperi4"), QStringLiteral("ppunid"),
                   QStringLiteral("ppPri"));
    montaMeses(Relatorio, QStringLiteral("ppPri"), 1, 7, {}, formato);
    leiaute::MontaRodape(Relatorio, QStringLiteral("ppPri"), Largura, Fonte, 30);
    Group &unidade = Relatorio.addGroup(QStringLiteral("ppGrupoUnidade"), QString());
    // A constant key puts all lines into a single group, whose footer with the signatures
    // therefore comes once, after the last line.
    unidade.key = [](PrintContext &) { return QVariant(1); };
    montaAssinaturas(unidade.footer.withHeight(18), QStringLiteral("ppRegAss1"), QStringLiteral("ppPri"));

    // Summary: months 8 to 12, the total and the updated forecast, over the same lines.
    auto resumo = std::make_shared<Report>(QStringLiteral("ppSubReport2"));
    resumo->page.margins = {Margem, Margem, Margem, Margem};
    // The same pipeline as the main part: the summary goes through the lines again to print their
    // remaining columns.
    resumo->bind(dados);
    montaCabecalho(*resumo, QStringLiteral("ppcli5"), QStringLiteral("PPERI5"), QStringLiteral("ppunid"),
                   QStringLiteral("ppRes"));
    Band &linhas = montaMeses(*resumo, QStringLiteral("ppRes"), 8, 12,
                              {{QStringLiteral("ppTotal"), QStringLiteral("TOTAL")},
                               {QStringLiteral("ppPrevisao"), QStringLiteral("PREVISÃO\nATUALIZADA")}},
                              formato);
    // Months 8 to 12 take columns 0 to 4, so the total stands in column 5 and the forecast in
    // column 6, under the headings passed above in that order.
    linhas.components
        .variable(QStringLiteral("ppVariable1"), {Descricao + 5 * Coluna + 0.5, 0.2, Coluna - 1, 2.5},
                  [this](QVariant &valor, PrintContext &ctx) { ppVariable1Calc(valor, ctx); })
        .withFont(Fonte)
        .aligned(Align::Right)
        .onPrint(formato);
    linhas.dbText(QStringLiteral("ppPREV_ATUAL"), {Descricao + 6 * Coluna + 0.5, 0.2, Coluna - 1, 2.5},
                  QStringLiteral("PREV_ATUAL"))
        .withFont(Fonte)
        .aligned(Align::Right)
        .onPrint(formato);
    leiaute::MontaRodape(*resumo, QStringLiteral("ppRes"), Largura, Fonte, 30);
    montaAssinaturas(resumo->summary.withHeight(18), QStringLiteral("ppRegAss2"), QStringLiteral("ppRes"));
    m_resumo = resumo.get();
    Relatorio.summary.components.subReport(QStringLiteral("ppSubReport2Comp"), {0, 0, Largura, 1}, resumo,
                                           SubReportMode::Section);
}

void RelatorioAnexo3::Janela(const QStringList &campos, const QStringList &meses, const QString &formatoValor)
{
    // The list is kept whole for ppVariable1Calc while the loop binds at most twelve, so the total
    // matches the printed months only when twelve are given.
    m_campos = campos;
    m_formato = formatoValor;
    for (int i = 0; i < campos.size() && i < 12; ++i) {
        const QString n = QStringLiteral("%1").arg(i + 1, 2, 10, QLatin1Char('0'));
        // CAMPO08 to CAMPO12 sit in the subreport but are looked up through the main report like
        // the others.
        Relatorio.component(QStringLiteral("CAMPO") + n).field = campos[i];
        // A missing caption becomes an empty one, as value() returns an empty string past the end
        // of the list.
        Relatorio.setCaption(QStringLiteral("MES") + n, meses.value(i));
    }
}

void RelatorioAnexo3::ppVariable1Calc(QVariant &valor, PrintContext &ctx) const
{
    Currency total;
    for (const QString &campo : m_campos) {
        const QVariant v = ctx.value(campo);
        // A field without a Currency value, such as an empty month, is skipped; a line with none
        // at all totals zero. The amounts come in the unit already applied to the data, so nothing
        // is divided here.
        if (v.userType() == qMetaTypeId<Currency>()) total += v.value<Currency>();
    }
    valor = QVariant::fromValue(total);
}

}  // namespace q582
