/*
 * Builds the printed summary's layout once, in the constructor; no record is read at that point.
 * `tabela` makes each sub-report over its own pipeline, and the constructor lays out the page
 * header, the grouped main part and then the summary band that holds the sub-reports. While pages
 * are produced, the onPrint and onGetText handlers read the current record to set captions and
 * blank out figures, using the static text functions for the main part. Components are found again
 * by name, by these handlers and by the window, so renaming one breaks a lookup that the compiler
 * cannot check.
 */
#include "rreo/anexo18/RelatorioAnexo18.h"

#include "platform/Currency.h"
#include "platform/report/Paginator.h"
#include "platform/report/ReportPipeline.h"
#include "anexos/LeiauteAnexo.h"

#include <memory>
#include <vector>

namespace q582 {

using namespace report;

namespace {

// Portrait A4 with the annexes' margins.
constexpr double Largura = 210 - 2 * leiaute::Margem;
constexpr double Fonte = leiaute::FonteTabela;
constexpr double Linha = leiaute::LinhaDetalhe;
constexpr double Cabeca = leiaute::LinhaCabecalho;
const QString Formato = QStringLiteral("#,0.00;-#,0.00");

// Adds one centred line across the full width of the list's owner, `y` being measured from the top
// of that owner. An empty `texto` makes a line whose caption is set later through its name, as
// with cli1, PERI and PERI1.
Component &titulo(ComponentList &l, const QString &nome, double y, const QString &texto, bool negrito = true)
{
    return l.label(nome, {0, y, Largura, leiaute::LinhaTitulo}, texto)
        .withFont(leiaute::FonteTitulo, negrito)
        .aligned(Align::Center);
}

// Tells whether a field's raw value counts as zero; null does too.
bool ehZero(const QVariant &v)
{
    if (v.userType() == qMetaTypeId<Currency>()) return v.value<Currency>() == Currency();
    return v.isNull() || v.toDouble() == 0;
}

// One column of a sub-report: its field, its width and its heading lines.
struct ColunaSub {
    // Also the tail of the component names built in `tabela`, so a field may appear once per
    // sub-report.
    const char *campo;
    double largura;
    // Printed from the top down; an empty list leaves the space above the column blank.
    QStringList cabecas;
    // True for a column printed as stored: left-aligned, wrapped and without the number format.
    bool texto = false;
};

// A sub-report over `dados`: the bold title, the column headings, one line per record.
std::shared_ptr<Report> tabela(const QString &nome, ReportPipeline &dados, const QString &tituloTabela,
                               const std::vector<ColunaSub> &colunas)
{
    // Shared ownership lets the constructor go on adding groups or a summary to the table before
    // handing it to the main report.
    auto r = std::make_shared<Report>(nome);
    r->bind(dados);
    // The tallest heading sets the height for the whole table, with one line as the least. In the
    // nominal and primary table the headings have 0, 4, 4 and 3 lines, so room is kept for 4.
    qsizetype linhasCabeca = 1;
    for (const ColunaSub &c : colunas) linhasCabeca = std::max(linhasCabeca, c.cabecas.size());
    // The sum follows the positions below: the base rule falls at 3 + Linha + linhasCabeca *
    // Cabeca, and 1.5 is left under it before the first record. A change to one of these offsets
    // has to be made in both places.
    ComponentList &t = r->title.withHeight(3 + Linha + linhasCabeca * Cabeca + 1.5).components;
    t.line(nome + QStringLiteral("Topo"), {0, 2, Largura, 0});
    t.label(nome + QStringLiteral("Titulo"), {0, 2.3, Largura, Linha}, tituloTabela).withFont(Fonte, true);
    t.line(nome + QStringLiteral("Meio"), {0, 2.5 + Linha, Largura, 0});
    double x = 0;
    for (const ColunaSub &c : colunas) {
        // Headings are aligned at the top, so a shorter one leaves its blank lines at the bottom,
        // above the base rule.
        for (qsizetype i = 0; i < c.cabecas.size(); ++i)
            t.label(nome + QStringLiteral("Cab%1_%2").arg(QString::fromLatin1(c.campo)).arg(i),
                    {x, 2.8 + Linha + i * Cabeca, c.largura, Cabeca}, c.cabecas.at(i))
                .withFont(Fonte, true)
                .aligned(c.texto ? Align::Left : Align::Center);
        // Columns are laid side by side with no check on the total, so the widths given by the
        // caller have to add up to Largura or the last column runs past the rules.
        x += c.largura;
    }
    t.line(nome + QStringLiteral("Base"), {0, 3 + Linha + linhasCabeca * Cabeca, Largura, 0});
    Band &d = r->detail.withHeight(Linha);
    // Starts again from the left edge so that the fields fall under their headings.
    x = 0;
    for (const ColunaSub &c : colunas) {
        // Folga is taken off both sides, which keeps a right-aligned figure from touching the text
        // of the next column.
        Component &v = d.dbText(nome + QString::fromLatin1(c.campo), {x + leiaute::Folga, 0.2, c.largura - 2 * leiaute::Folga, 2.5},
                                QString::fromLatin1(c.campo))
                           .withFont(Fonte);
        if (!c.texto) v.aligned(Align::Right).format(Formato);
        else v.wrap().stretch();   // a long description goes on to a second line, never under the figures
        x += c.largura;
    }
    return r;
}

}  // namespace

// Compares the letter exactly, so the caller trims NATU first. The group header treats an empty
// result as "leave the caption alone".
QString RelatorioAnexo18::TituloSecao(const QString &natu)
{
    if (natu == u"A") return QStringLiteral("BALANÇO ORÇAMENTÁRIO - RECEITAS");
    if (natu == u"B") return QStringLiteral("BALANÇO ORÇAMENTÁRIO - DESPESAS");
    if (natu == u"C") return QStringLiteral("DESPESAS POR FUNÇÃO / SUBFUNÇÃO");
    if (natu == u"R") return QStringLiteral("RECEITA CORRENTE LÍQUIDA - RCL");
    if (natu == u"P") return QStringLiteral("RECEITAS/DESPESAS DOS REGIMES DE PREVIDÊNCIA");
    return {};
}

// The change falls between 2006 and 2007: 2006 gives Anexo XVII and 2007 gives Anexo XVIII.
QString RelatorioAnexo18::BaseLegal(int ano)
{
    return ano > 2006 ? QStringLiteral("(LRF, Artigo 48, Anexo XVIII)") : QStringLiteral("(LRF, Artigo 48, Anexo XVII)");
}

// `zero` comes from the raw value and `texto` is already formatted. A zero in section A or B
// prints blank, while the same zero in section C prints as a formatted zero.
QString RelatorioAnexo18::TextoPeriodo(const QString &natu, int ordem, bool zero, const QString &texto)
{
    if (natu == u"A" || natu == u"B") return zero ? QString() : texto;
    // Section R has no figure for the bimester; its column head is blanked as well, in the NATU
    // header's handler.
    if (natu == u"R") return {};
    return TextoAcumulada(natu, ordem, texto);
}

QString RelatorioAnexo18::TextoAcumulada(const QString &natu, int ordem, const QString &texto)
{
    // The two regime headings carry no figures.
    if (natu == u"P" && (ordem == 14 || ordem == 18)) return {};
    // Zeros are kept here, unlike in PERIODO for sections A and B.
    return texto;
}

// The order matters in places: the regions must exist before the handler that swaps them, and the
// sub-reports must be complete before the summary band takes them in.
RelatorioAnexo18::RelatorioAnexo18(const DadosRelatorioAnexo18 &dados)
{
    Report &r = Relatorio;
    r.page.orientation = Orientation::Portrait;
    r.page.margins = {leiaute::Margem, leiaute::Margem, leiaute::Margem, leiaute::Margem};
    r.twoPass = true;
    r.bind(dados.principal);

    // The national treasury's titles, or the TCE-PI header in their place.
    ComponentList &cab = r.pageHeader.components;
    // This region and ppR1 cover the same rectangle, so just one of them may be visible at a time.
    // The header's onPrint keeps references to both, so neither component may be moved or removed
    // while the report lives.
    Component &stn = cab.region(QStringLiteral("ppRegSTN"), {0, 0, Largura, 7 * leiaute::LinhaTitulo});
    titulo(stn.children, QStringLiteral("cli1"), 0, {});
    titulo(stn.children, QStringLiteral("pp18Tit1"), leiaute::LinhaTitulo, QStringLiteral("RELATÓRIO RESUMIDO DA EXECUÇÃO ORÇAMENTÁRIA"));
    titulo(stn.children, QStringLiteral("pp18Tit2"), 2 * leiaute::LinhaTitulo,
           QStringLiteral("DEMONSTRATIVO SIMPLIFICADO DO RELATÓRIO RESUMIDO DA EXECUÇÃO ORÇAMENTÁRIA"));
    titulo(stn.children, QStringLiteral("PERI"), 3 * leiaute::LinhaTitulo, {}, false);
    titulo(stn.children, QStringLiteral("pp18Tit3"), 4 * leiaute::LinhaTitulo,
           QStringLiteral("DO REGIME PRÓPRIO DOS SERVIDORES PÚBLICOS"), false);
    // Hidden by default; showing this region is enough to switch headers, because the onPrint
    // below hides the other one.
    Component &pi = cab.region(QStringLiteral("ppR1"), {0, 0, Largura, 7 * leiaute::LinhaTitulo}).hidden();
    titulo(pi.children, QStringLiteral("pp18PiTit1"), 0, QStringLiteral("ANEXO XXXVI"));
    titulo(pi.children, QStringLiteral("pp18PiTit2"), leiaute::LinhaTitulo, QStringLiteral("RELATÓRIO RESUMIDO DA EXECUÇÃO ORÇAMENTÁRIA"));
    titulo(pi.children, QStringLiteral("pp18PiTit3"), 2 * leiaute::LinhaTitulo,
           QStringLiteral("DEMONSTRATIVO SIMPLIFICADO DO RELATÓRIO RESUMIDO DA EXECUÇÃO ORÇAMENTÁRIA"));
    titulo(pi.children, QStringLiteral("pp18PiTit4"), 3 * leiaute::LinhaTitulo, QStringLiteral("ORÇAMENTO FISCAL E DA SEGURIDADE SOCIAL"));
    titulo(pi.children, QStringLiteral("PERI1"), 4 * leiaute::LinhaTitulo, {}, false);
    // "Cliente" is only named here, as is "DBPARAM" in the signatures: the constructor binds
    // nothing but the pipelines of DadosRelatorioAnexo18.
    pi.children
        .dbText(QStringLiteral("CLNT1"), {0, 5 * leiaute::LinhaTitulo, Largura, leiaute::LinhaTitulo}, QStringLiteral("CLNT1"),
                QStringLiteral("Cliente"))
        .withFont(leiaute::FonteTitulo, true)
        .aligned(Align::Center);
    pi.children
        .dbText(QStringLiteral("END_CGC"), {0, 6 * leiaute::LinhaTitulo, Largura, leiaute::LinhaTitulo}, QStringLiteral("END_CGC"),
                QStringLiteral("Cliente"))
        .withFont(Fonte)
        .aligned(Align::Center);
    // Just under the seven title lines that both header versions occupy, so the legal basis and
    // the unit stay in place whichever version prints.
    const double yAno = 7 * leiaute::LinhaTitulo + 0.5;
    // The 2007 wording is only the starting caption; for an exercise up to 2006 it has to be
    // replaced through the name Ano1.
    cab.label(QStringLiteral("Ano1"), {0, yAno, Largura * 0.7, 2.8}, BaseLegal(2007)).withFont(Fonte);
    // Not the run's unit label: the summary copies each annex as computed, always in R$ 1.
    cab.label(QStringLiteral("pp18Unidade"), {Largura * 0.7, yAno, Largura * 0.3, 2.8}, QStringLiteral("R$ 1"))
        .withFont(Fonte)
        .aligned(Align::Right);
    // Visibility is worked out at print time, since the window can show ppR1 after the constructor
    // has ended.
    r.pageHeader.withHeight(yAno + 3.2).onPrint([&stn, &pi](Band &, PrintContext &) { stn.visible = !pi.visible; });

    // Sections A, B, C, R and P: each headed by its title and the column heads.
    const double xPeriodo = Largura - 2 * 40, xAcumulada = Largura - 40;
    // A group breaks when its value changes, so the main pipeline has to deliver its lines ordered
    // by NATU and, within that, by GRUPO; otherwise a section would be headed more than once.
    Group &natu = r.addGroup(QStringLiteral("ppGroup1"), QStringLiteral("NATU")).together();
    ComponentList &gc = natu.header.withHeight(Linha + 2).components;
    gc.line(QStringLiteral("pp18SecTopo"), {0, 0.5, Largura, 0});
    // Its name differs only in case from the detail field DISCRICAO, and the handler below looks
    // it up by this spelling.
    gc.label(QStringLiteral("Discricao"), {leiaute::Folga, 1, xPeriodo, Linha}, {}).withFont(Fonte, true);
    gc.label(QStringLiteral("ppNoBIM"), {xPeriodo, 1, 40, Linha}, QStringLiteral("No Bimestre"))
        .withFont(Fonte, true)
        .aligned(Align::Center);
    gc.label(QStringLiteral("ppAteBIM"), {xAcumulada, 1, 40, Linha}, QStringLiteral("Até Bimestre"))
        .withFont(Fonte, true)
        .aligned(Align::Center);
    gc.line(QStringLiteral("pp18SecBase"), {0, 1.5 + Linha, Largura, 0});
    // The handler keeps `this`, which stays valid because the class cannot be copied and the
    // report is its own member.
    natu.header.onPrint([this](Band &, PrintContext &ctx) {
        const QString n = ctx.value(QStringLiteral("NATU")).toString().trimmed();
        if (const QString t = TituloSecao(n); !t.isEmpty()) Relatorio.component(QStringLiteral("Discricao")).caption = t;
        // Both cases are assigned because a label keeps its caption from one section to the next:
        // without the second, the sections after R would also lose the heading.
        Relatorio.component(QStringLiteral("ppNoBIM")).caption = n == u"R" ? QString() : QStringLiteral("No Bimestre");
    });
    leiaute::FechaGrupo(r.addGroup(QStringLiteral("ppGroup2"), QStringLiteral("GRUPO")), QStringLiteral("pp18LinhaGrupo"));

    Band &d = r.detail.withHeight(Linha);
    d.name = QStringLiteral("ppDetailBand1");
    d.dbText(QStringLiteral("DISCRICAO"), {leiaute::Folga, 0.2, xPeriodo - 2 * leiaute::Folga, 2.5}, QStringLiteral("DISCRICAO"))
        .withFont(Fonte);
    // Copied into both handlers below, which run long after this local has gone; a capture by
    // reference would dangle.
    const auto natuOrdem = [](PrintContext &ctx) {
        return std::pair{ctx.value(QStringLiteral("NATU")).toString().trimmed(), ctx.value(QStringLiteral("ORDEM")).toInt()};
    };
    d.dbText(QStringLiteral("PERIODO"), {xPeriodo + leiaute::Folga, 0.2, 40 - 2 * leiaute::Folga, 2.5}, QStringLiteral("PERIODO"))
        .withFont(Fonte)
        .aligned(Align::Right)
        .format(Formato)
        .onGetText([natuOrdem](Component &, PrintContext &ctx, const QString &texto) {
            const auto [n, ordem] = natuOrdem(ctx);
            // The zero test reads the field again instead of looking at `texto`, so it does not
            // depend on the format. An amount of 0.001 is not zero and still prints, although
            // rounded to two places.
            return TextoPeriodo(n, ordem, ehZero(ctx.value(QStringLiteral("PERIODO"))), texto);
        });
    d.dbText(QStringLiteral("ACUMULADA"), {xAcumulada + leiaute::Folga, 0.2, 40 - 2 * leiaute::Folga, 2.5},
             QStringLiteral("ACUMULADA"))
        .withFont(Fonte)
        .aligned(Align::Right)
        .format(Formato)
        .onGetText([natuOrdem](Component &, PrintContext &ctx, const QString &texto) {
            const auto [n, ordem] = natuOrdem(ctx);
            return TextoAcumulada(n, ordem, texto);
        });

    leiaute::MontaRodape(r, QStringLiteral("pp18"), Largura, Fonte, 30);

    // The seven sub-reports, one below the other.
    const double wNome = Largura - 3 * 36;
    // The percentage is read from PERC, not worked out here; ResumoAnexo18::Gera_XML stores it
    // from ACUMULADA and PREV_INICIAL.
    auto np = tabela(QStringLiteral("Nominal_Primario"), dados.nominalPrimario, QStringLiteral("RESULTADO NOMINAL E PRIMÁRIO"),
                     {{"DISCRICAO", Largura - 3 * 36, {}, true},
                      {"PREV_INICIAL", 36, {QStringLiteral("Meta Fixada no"), QStringLiteral("Anexo de Metas"),
                                            QStringLiteral("Fiscais da LDO"), QStringLiteral("(a)")}},
                      {"ACUMULADA", 36, {QStringLiteral("Resultado"), QStringLiteral("Apurado até"),
                                         QStringLiteral("o Bimestre"), QStringLiteral("( b )")}},
                      {"PERC", 36, {QStringLiteral("% em Relação"), QStringLiteral("à Meta"), QStringLiteral("(b/a)")}}});
    // The summary's general column names take on other meanings in this table: PREV_INICIAL is the
    // amount entered, PREV_ATUAL the cancelled, PERIODO the paid and ACUMULADA the balance still
    // to pay.
    auto rp = tabela(QStringLiteral("RestosAPagar"), dados.restos, QStringLiteral("MOVIMENTAÇÃO DOS RESTOS A PAGAR"),
                     {{"DISCRICAO", Largura - 4 * 30, {}, true},
                      {"PREV_INICIAL", 30, {QStringLiteral("Inscrição")}},
                      {"PREV_ATUAL", 30, {QStringLiteral("Cancelamento"), QStringLiteral("Até o Bimestre")}},
                      {"PERIODO", 30, {QStringLiteral("Pagamento"), QStringLiteral("Até o Bimestre")}},
                      {"ACUMULADA", 30, {QStringLiteral("Saldo"), QStringLiteral("a Pagar")}}});
    {
        // Each kind of commitment headed by its name and its sums.
        Group &g = rp->addGroup(QStringLiteral("ppGroupRestos"), QStringLiteral("GRUPO")).together();
        ComponentList &gh = g.header.withHeight(Linha).components;
        gh.label(QStringLiteral("PPRESTOS"), {leiaute::Folga, 0.2, Largura - 4 * 30, 2.5}, {}).withFont(Fonte, true);
        // Repeats the table's widths, four columns of 30 at the right, so that each sum stands
        // over its own column; a change of width has to be made here too.
        double x = Largura - 4 * 30;
        for (const char *campo : {"PREV_INICIAL", "PREV_ATUAL", "PERIODO", "ACUMULADA"}) {
            // The last argument ties the sum to this group, so that the amounts of group 6 are not
            // carried into group 7.
            gh.sum(QStringLiteral("ppSomaRestos") + QString::fromLatin1(campo), {x + leiaute::Folga, 0.2, 30 - 2 * leiaute::Folga, 2.5},
                   QString::fromLatin1(campo), QStringLiteral("ppGroupRestos"))
                .withFont(Fonte, true)
                .aligned(Align::Right)
                .format(Formato);
            x += 30;
        }
        // A plain pointer is captured on purpose of lifetime: the handler belongs to the very
        // report it points to, and a shared pointer there would form a cycle that is never freed.
        g.header.onPrint([restos = rp.get()](Band &, PrintContext &ctx) {
            const int grupo = ctx.value(QStringLiteral("GRUPO")).toInt();
            // Groups 6 and 7 are the ones ResumoAnexo18::Insere_Restos writes; another number
            // prints no name.
            restos->component(QStringLiteral("PPRESTOS")).caption =
                grupo == 6 ? QStringLiteral("RESTOS A PAGAR PROCESSADOS")
                           : grupo == 7 ? QStringLiteral("RESTOS A PAGAR NÃO PROCESSADOS") : QString();
        });
    }
    const QStringList limites{QStringLiteral("Limites Constitucionais Anuais")};
    // MINIMO is marked as text, so it prints as stored, while APLICADO goes through the number
    // format.
    auto mde = tabela(QStringLiteral("ppSubReport1"), dados.mde,
                      QStringLiteral("DESPESAS COM MANUTENÇÃO E DESENVOLVIMENTO DO ENSINO - MDE"),
                      {{"NOME", wNome, {}, true},
                       {"ACUMULADO", 36, {QStringLiteral("Valor Apurado até o Bimestre")}},
                       {"MINIMO", 36, {limites.at(0), QStringLiteral("% Mínimo a Aplicar no Exercício")}, true},
                       {"APLICADO", 36, {limites.at(0), QStringLiteral("% Aplicado até o Bimestre")}}});
    auto xi = tabela(QStringLiteral("ppSubReport2"), dados.anexo11,
                     QStringLiteral("RECEITAS DE OPERAÇÕES DE CRÉDITO E DESPESAS DE CAPITAL"),
                     {{"NOME", Largura - 2 * 36, {}, true},
                      {"ACUMULADA", 36, {QStringLiteral("Valor Apurado até o Bimestre")}},
                      {"SALDO", 36, {QStringLiteral("Saldo Não Realizado")}}});
    // The columns are years counted from the exercise: for 2010, PREV_INICIAL holds 2010,
    // PREV_ATUAL 2020, PERIODO 2030 and ACUMULADA 2045.
    auto atuarial = tabela(QStringLiteral("ppSubReport3"), dados.atuarial, QStringLiteral("PROJEÇÃO ATUARIAL DOS REGIMES DE PREVIDÊNCIA"),
                           {{"DISCRICAO", Largura - 4 * 30, {}, true},
                            {"PREV_INICIAL", 30, {QStringLiteral("Exercício em Referência")}},
                            {"PREV_ATUAL", 30, {QStringLiteral("10º Exercício")}},
                            {"PERIODO", 30, {QStringLiteral("20º Exercício")}},
                            {"ACUMULADA", 30, {QStringLiteral("35º Exercício")}}});
    // Gera_XML copies these amounts at the sixth bimester only, but the table is part of the
    // document in every bimester.
    auto ativos = tabela(QStringLiteral("ppSubReport4"), dados.ativos,
                         QStringLiteral("RECEITA DA ALIENAÇÃO DE ATIVOS E APLICAÇÃO DOS RECURSOS"),
                         {{"DISCRICAO", Largura - 2 * 36, {}, true},
                          {"ACUMULADA", 36, {QStringLiteral("Valor apurado até o Bimestre")}},
                          {"SALDO", 36, {QStringLiteral("Saldo Não Realizado")}}});
    auto saude = tabela(QStringLiteral("ppSubReport5"), dados.saude, QStringLiteral("DESPESAS COM AÇÕES E SERVIÇOS PÚBLICOS DE SAÚDE"),
                        {{"DISCRICAO", wNome, {}, true},
                         {"ACUMULADA", 36, {QStringLiteral("Valor Apurado até o Bimestre")}},
                         {"PERC", 36, {limites.at(0), QStringLiteral("% Mínimo a Aplicar no Exercício")}},
                         {"SALDO", 36, {limites.at(0), QStringLiteral("% Aplicado até o Bimestre")}}});
    // The health table closes the document: the source, the regulation and the signatures.
    ComponentList &fs = saude->summary.withHeight(6 + 17).components;
    fs.line(QStringLiteral("pp18SaudeRodape"), {0, 0.5, Largura, 0});
    fs.dbText(QStringLiteral("FONTE_REL"), {0, 0.8, Largura, 2.6}, QStringLiteral("FONTE_REL"), QStringLiteral("Cliente"))
        .withFont(Fonte);
    fs.dbText(QStringLiteral("PORTARIA_REL"), {0, 3.4, Largura, 2.6}, QStringLiteral("PORTARIA_REL"), QStringLiteral("Cliente"))
        .withFont(Fonte);
    Component &ass = fs.region(QStringLiteral("ppRegAss1"), {0, 6, Largura, 17}).hidden();
    // Three equal blocks, each reading its own numbered fields: i = 1 starts at a third of the
    // width and prints NOME2 and CARGO2. The rule at 11 leaves the space above it for signing.
    for (int i = 0; i < 3; ++i) {
        const double terco = Largura / 3, x = i * terco;
        const QString n = QString::number(i + 1);
        ass.children.line(QStringLiteral("pp18Ass%1Linha").arg(n), {x + 6, 11, terco - 12, 0});
        ass.children.dbText(QStringLiteral("pp18Ass%1Nome").arg(n), {x, 11.4, terco, 2.6}, QStringLiteral("NOME") + n,
                            QStringLiteral("DBPARAM"))
            .withFont(Fonte, true)
            .aligned(Align::Center);
        ass.children.dbText(QStringLiteral("pp18Ass%1Cargo").arg(n), {x, 14, terco, 2.6}, QStringLiteral("CARGO") + n,
                            QStringLiteral("DBPARAM"))
            .withFont(Fonte)
            .aligned(Align::Center);
    }

    ComponentList &fim = r.summary.components;
    r.summary.name = QStringLiteral("ppSummaryBand1");
    // Each sub-report gets a slot of height 1, from y = 1 to y = 7; `y` ends at 8 and the band is
    // 9 high. The tables are taller than their slots, so these positions set the order and not the
    // final places.
    int y = 1;
    for (const auto &sub : {np, rp, mde, xi, atuarial, ativos, saude})
        fim.subReport(sub->name, {0, double(y++), Largura, 1}, sub);
    r.summary.withHeight(y + 1);
}

}  // namespace q582
