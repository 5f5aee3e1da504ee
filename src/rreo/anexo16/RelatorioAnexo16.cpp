/*
 * Builds the printed annex once, in the constructor: a main report over the annex lines and three
 * subreports in its summary. What depends on the run (captions, number format, visible columns) is
 * left to onPrint handlers, which read `opcoes` while printing, so the options must be filled
 * after construction and before the report runs. The static functions hold the rules those
 * handlers apply. The handlers capture `this`, so the object must stay in place for as long as the
 * report is used.
 */
#include "rreo/anexo16/RelatorioAnexo16.h"

#include "platform/report/Paginator.h"
#include "platform/report/ReportPipeline.h"
#include "anexos/LeiauteAnexo.h"
#include "shell/Rotinas.h"

#include <memory>

namespace q582 {

using namespace report;
using namespace leiaute;

namespace {

constexpr double LarguraValor = 34;
// The name column takes what the five amount columns leave of the page, Largura − 170. Widening
// LarguraValor therefore narrows the names by five times as much.
constexpr double LarguraNome = Largura - 5 * LarguraValor;
// Values of ORDEM, not positions on the page. They must follow the numbering of the annex builder:
// 132 prints dashes for its forecasts, 134 prints no unprocessed amount.
constexpr int LinhaRestosSemDisponibilidade = 132;
constexpr int LinhaRestosAnteriores = 134;
constexpr int GrupoRestos = 6;

// Amount columns: 1 the initial forecast, 2 the updated one, 3 the realised, 4 the
// unprocessed commitments, 5 the ratio.
const char *const Campos[] = {"PREV_INICIAL", "PREV_ATUAL", "ACUMULADA", "NPROCESSADO", "PERC"};

// Left edge of a column: 0 is the name, 1 to 5 are the amounts. Column 3, for example, starts at
// LarguraNome + 68.
double xColuna(int coluna) { return coluna == 0 ? 0 : LarguraNome + (coluna - 1) * LarguraValor; }
// Cell of a column head, 0.5 down to clear the rule above it. `colunas` widens amount columns
// alone; for column 0 it is ignored.
QRectF celula(int coluna, int linha, int colunas = 1)
{
    return {xColuna(coluna), 0.5 + linha * LinhaCabecalho, coluna == 0 ? LarguraNome : colunas * LarguraValor,
            LinhaCabecalho};
}

// An empty `texto` marks a caption that a print handler fills in by name. The component is
// returned so that the caller can go on setting it, as the wrapped section title does.
Component &cabeca(ComponentList &l, const QString &nome, const QRectF &r, const QString &texto = {})
{
    return l.label(nome, r, texto).withFont(FonteTabela, true).aligned(Align::Center);
}

// Shared ownership, because both the builder below and the summary's subReport entry hold the
// report while it is being filled. The pipeline is taken by reference and is not owned here.
std::shared_ptr<Report> subrelatorio(const QString &nome, ReportPipeline &dados)
{
    auto r = std::make_shared<Report>(nome);
    r->bind(dados);
    return r;
}

}  // namespace

// Three cases: "C" is revenue, "D" is spending by nature, and whatever else comes gets the
// own-spending head. `natu` must arrive trimmed, since the comparison is exact. `letras` has three
// entries in each case, because the header handler reads positions 0 to 2 without checking.
RelatorioAnexo16::Cabeca RelatorioAnexo16::CabecaDe(const QString &natu, const Opcoes &o)
{
    Cabeca c;
    if (natu == u"C") {
        c.titulo = QStringLiteral("RECEITAS");
        c.previsao = QStringLiteral("PREVISÃO");
        c.realizadas = QStringLiteral(" RECEITAS REALIZADAS");
        c.letras = {QStringLiteral("(a)"), QStringLiteral("(b)"), QStringLiteral("(b/a)")};
        return c;
    }
    const bool d = natu == u"D";
    c.titulo = d ? QStringLiteral("DESPESAS COM SAÚDE")
                 : QStringLiteral("DESPESAS PRÓPRIAS COM AÇÕES E SERVIÇOS PÚBLICOS DE SAÚDE");
    if (d) c.subtitulo = QStringLiteral("( Por Grupo de Natureza da Despesa )");
    c.previsao = QStringLiteral("DOTAÇÃO");
    c.realizadas = QStringLiteral("DESPESAS LIQUIDADAS");
    // With the first period item (index 0) the column of unprocessed commitments is left out, so
    // the ratio of "D" reads "(d/c)"; from index 1 on it reads "((d+e)/c)".
    c.colunaNaoProcessada = o.item != 0;
    QString razao;
    // Outside "D" the ratio's letters go by the closing month instead of the item: a period ending
    // on 31 December gives "((d+e)/V e)", one ending on 30 June gives "(e/V e)".
    if (d) razao = o.item == 0 ? QStringLiteral("(d/c)") : QStringLiteral("((d+e)/c)");
    else razao = o.fim.month() == 12 ? QStringLiteral("((d+e)/V e)") : QStringLiteral("(e/V e)");
    c.letras = {d ? QStringLiteral("(c)") : QString(), QString(), razao};
    return c;
}

// The month number indexes NOMES_MESES directly, so `fim` must be a valid date: an unset QDate has
// month 0. A period ending on 30 June 2024 gives "Jan a Jun 2024".
QString RelatorioAnexo16::AteBimestre(const QDate &fim)
{
    return QStringLiteral("Jan a ") + NOMES_MESES[fim.month()].left(3) + QLatin1Char(' ') + QString::number(fim.year());
}

// With item 1, a "D" line of ORDEM 100 shows the amount and ORDEM 134 does not. With item 0, or on
// a revenue line, it stays hidden whatever the ORDEM.
bool RelatorioAnexo16::MostraNaoProcessado(const QString &natu, int ordem, const Opcoes &o)
{
    return natu != u"C" && o.item != 0 && ordem != LinhaRestosAnteriores;
}

bool RelatorioAnexo16::MostraPrevisao(int grupo, int ordem)
{
    return grupo != GrupoRestos && ordem != LinhaRestosSemDisponibilidade;
}

// Handlers look components up by name through `Relatorio`, including those inside the subreports
// (ppIndiceAno1, ppSubNP1). Names must therefore stay distinct across the main bands and the
// subreports, which is why the subfunction fields carry the prefix "ppSub". The pipelines are
// bound by reference.
RelatorioAnexo16::RelatorioAnexo16(ReportPipeline &ppDBPipeline1, ReportPipeline &ppDBIndice, ReportPipeline &ppDBSub)
{
    Report &r = Relatorio;
    PreparaPagina(r);
    r.bind(ppDBPipeline1);
    MontaTitulos(r, {QStringLiteral("pp16"),
                     QStringLiteral("1"),
                     QStringLiteral("cli1"),
                     QStringLiteral("PERI"),
                     {QStringLiteral("RELATÓRIO RESUMIDO DA EXECUÇÃO ORÇAMENTÁRIA"),
                      QStringLiteral("DEMONSTRATIVO DA RECEITA DE IMPOSTOS E DAS DESPESAS PRÓPRIAS COM SAÚDE"),
                      QStringLiteral("ORÇAMENTOS FISCAL E DA SEGURIDADE SOCIAL")},
                     {QStringLiteral("ANEXO XIX"), QStringLiteral("RELATÓRIO RESUMIDO DA EXECUÇÃO ORÇAMENTÁRIA"),
                      QStringLiteral("DEMONSTRATIVO DA RECEITA DE IMPOSTOS E DAS DESPESAS PRÓPRIAS COM SAÚDE"),
                      QStringLiteral("ORÇAMENTOS FISCAL E DA SEGURIDADE SOCIAL")}});
    MontaCabecalhoColunas(r, QStringLiteral("pp16"), QStringLiteral("ppunid"),
                          QStringLiteral("RREO - Anexo XVI (ADCT, Art. 77 - Anexo XVI)"), {});

    // The groups are declared from the outside in: page, nature, then GRUPO. The data must come
    // sorted that way, or a value that returns later opens its group again.
    r.addGroup(QStringLiteral("ppGroupPagina"), QStringLiteral("PAGINA")).startsNewPage();

    // Each section heads itself after its own NATU; the earlier years' unpaid
    // commitments have their own head instead.
    Group &natu = r.addGroup(QStringLiteral("ppGroupNatu"), QStringLiteral("NATU")).together();
    // Four head rows plus 1.5 for the two rules: the top one lies at 0.3, above the cells that
    // start at 0.5, and the bottom one at four rows + 1.
    ComponentList &cab = natu.header.withHeight(4 * LinhaCabecalho + 1.5).components;
    cab.line(QStringLiteral("pp16CabTopo"), {0, 0.3, Largura, 0});
    // The own-spending title is long and may wrap onto a second row. Row 1 of this column is left
    // empty for it, and the subtitle goes in row 2.
    cabeca(cab, QStringLiteral("ppTitulo"), celula(0, 0)).wrap();
    cabeca(cab, QStringLiteral("ppSubtitulo"), celula(0, 2));
    cabeca(cab, QStringLiteral("ppPrevisao"), celula(1, 0, 2));
    cabeca(cab, QStringLiteral("ppInicial"), celula(1, 1), QStringLiteral("INICIAL"));
    cabeca(cab, QStringLiteral("ppAtualizada"), celula(2, 1), QStringLiteral("ATUALIZADA"));
    cabeca(cab, QStringLiteral("ppRealizadas"), celula(3, 0));
    cabeca(cab, QStringLiteral("ppAteBimestre"), celula(3, 1));
    cabeca(cab, QStringLiteral("ppNP1"), celula(4, 0), QStringLiteral("Inscritas em"));
    cabeca(cab, QStringLiteral("ppNP2"), celula(4, 1), QStringLiteral("Restos a Pagar não"));
    cabeca(cab, QStringLiteral("ppNP3"), celula(4, 2), QStringLiteral("processados (e)"));
    cabeca(cab, QStringLiteral("ppPorcento"), celula(5, 1), QStringLiteral("%"));
    cabeca(cab, QStringLiteral("ppL1"), celula(2, 2));
    cabeca(cab, QStringLiteral("ppL2"), celula(3, 2));
    cabeca(cab, QStringLiteral("ppL3"), celula(5, 2));
    cab.line(QStringLiteral("pp16CabBase"), {0, 4 * LinhaCabecalho + 1, Largura, 0});
    // The same components serve each section, so every caption and visibility is set again at each
    // print; one left unset would keep the text of the section before. In GRUPO 6 the band is
    // hidden, as the GRUPO header prints its own head there.
    natu.header.onPrint([this](Band &b, PrintContext &ctx) {
        b.visible = ctx.value(QStringLiteral("GRUPO")).toInt() != GrupoRestos;
        const Cabeca c = CabecaDe(ctx.value(QStringLiteral("NATU")).toString().trimmed(), opcoes);
        Relatorio.setCaption(QStringLiteral("ppTitulo"), c.titulo);
        Relatorio.setCaption(QStringLiteral("ppSubtitulo"), c.subtitulo);
        Relatorio.setCaption(QStringLiteral("ppPrevisao"), c.previsao);
        Relatorio.setCaption(QStringLiteral("ppRealizadas"), c.realizadas);
        Relatorio.setCaption(QStringLiteral("ppAteBimestre"), AteBimestre(opcoes.fim));
        // One loop serves two sets of three: the letters ppL1 to ppL3, which read `letras` from 0,
        // and the three text lines ppNP1 to ppNP3 that make up the head of the unprocessed column.
        for (int i = 1; i <= 3; ++i) {
            Relatorio.setCaption(QStringLiteral("ppL%1").arg(i), c.letras.at(i - 1));
            Relatorio.setVisible(QStringLiteral("ppNP%1").arg(i), c.colunaNaoProcessada);
        }
    });

    // The block of the earlier years' unpaid commitments: previous year three times, the
    // year once over the columns, and a closing rule.
    Group &grupo = r.addGroup(QStringLiteral("ppGroupGrupo"), QStringLiteral("GRUPO"));
    ComponentList &bloco = grupo.header.withHeight(3 * LinhaCabecalho + 1.5).components;
    bloco.line(QStringLiteral("pp16RestosTopo"), {0, 0.3, Largura, 0});
    cabeca(bloco, QStringLiteral("ppRestos1"), celula(0, 0),
           QStringLiteral("CONTROLE DE RESTOS A PAGAR INSCRITOS EM EXERCÍCIOS"));
    cabeca(bloco, QStringLiteral("ppRestos2"), celula(0, 1), QStringLiteral("ANTERIORES VINCULADOS À SAÚDE"));
    // Years stand over columns 1 to 4 alone; the ratio column has no head in this block.
    for (int i = 1; i <= 4; ++i) cabeca(bloco, QStringLiteral("ppAnoRestos%1").arg(i), celula(i, 1));
    bloco.line(QStringLiteral("pp16RestosBase"), {0, 3 * LinhaCabecalho + 1, Largura, 0});
    // Reverse of the NATU header's test, so for any one line one of the two heads prints and the
    // other is hidden. `opcoes.ano` must be a plain year, as it is turned into a number here: 2024
    // puts 2023 over columns 1 to 3 and 2024 over column 4.
    grupo.header.onPrint([this](Band &b, PrintContext &ctx) {
        b.visible = ctx.value(QStringLiteral("GRUPO")).toInt() == GrupoRestos;
        const int ano = opcoes.ano.toInt();
        for (int i = 1; i <= 4; ++i)
            Relatorio.setCaption(QStringLiteral("ppAnoRestos%1").arg(i), QString::number(i < 4 ? ano - 1 : ano));
    });
    // FechaGrupo gives the group its closing rule. The footer handler set next hides it for the
    // other values of GRUPO, which would otherwise draw a line in the middle of a section.
    FechaGrupo(grupo, QStringLiteral("pp16RestosFim"));
    grupo.footer.onPrint([](Band &b, PrintContext &ctx) {
        b.visible = ctx.value(QStringLiteral("GRUPO")).toInt() == GrupoRestos;
    });

    // The lines.
    const ComponentHandler valor = [this](Component &c, PrintContext &) { c.displayFormat = opcoes.formatoValor; };
    Band &detalhe = r.detail.withHeight(LinhaDetalhe);
    detalhe.name = QStringLiteral("ppDetailBand1");
    detalhe.dbText(QStringLiteral("NOME"), {Folga, 0.2, LarguraNome - 2 * Folga, 2.5}, QStringLiteral("NOME"))
        .withFont(FonteTabela);
    // The components are named after their fields, and the detail handler below relies on those
    // names to choose what to show.
    for (int i = 0; i < 5; ++i) {
        const QString campo = QString::fromLatin1(Campos[i]);
        Component &c = detalhe.dbText(campo, {xColuna(i + 1) + Folga, 0.2, LarguraValor - 2 * Folga, 2.5}, campo)
                           .withFont(FonteTabela)
                           .aligned(Align::Right);
        // The ratio has a fixed format. The amounts take `opcoes.formatoValor` while printing,
        // because the options are not yet filled when the report is built.
        if (campo == u"PERC") c.format(FormatoPercentual);
        else c.onPrint(valor);
    }
    // The two dashes lie exactly over PREV_INICIAL and PREV_ATUAL. They start hidden and are shown
    // for ORDEM 132, the line for which MostraPrevisao hides the amounts, so the two do not
    // overprint.
    for (int i = 1; i <= 2; ++i)
        detalhe.label(QStringLiteral("ppTraco%1").arg(i), {xColuna(i) + Folga, 0.2, LarguraValor - 2 * Folga, 2.5},
                      QStringLiteral("-"))
            .withFont(FonteTabela)
            .aligned(Align::Right)
            .hidden();
    // Visibility is assigned in both directions on each line, since the same components print the
    // whole detail and a hidden one would stay hidden on the next line. On ORDEM 132 both
    // forecasts go off and both dashes come on.
    detalhe.onPrint([this](Band &b, PrintContext &ctx) {
        const int ordem = ctx.value(QStringLiteral("ORDEM")).toInt();
        const bool previsao = MostraPrevisao(ctx.value(QStringLiteral("GRUPO")).toInt(), ordem);
        const bool np = MostraNaoProcessado(ctx.value(QStringLiteral("NATU")).toString().trimmed(), ordem, opcoes);
        for (Component &c : b.components.items()) {
            if (c.name == u"PREV_INICIAL" || c.name == u"PREV_ATUAL") c.visible = previsao;
            else if (c.name == u"NPROCESSADO") c.visible = np;
            else if (c.name.startsWith(u"ppTraco")) c.visible = ordem == LinhaRestosSemDisponibilidade;
        }
    });
    MontaRodape(r, QStringLiteral("pp16"));

    r.summary.name = QStringLiteral("ppSummaryBand1");
    ComponentList &fim = r.summary.components;

    // The minimum-share history, headed by the applied percentage.
    auto indice = subrelatorio(QStringLiteral("SUBINDICE"), ppDBIndice);
    // The title band holds two rows of text and, below them, two rows for the years; the extra 2
    // makes room for the rule and the gaps.
    ComponentList &ti = indice->title.withHeight(4 * LinhaCabecalho + 2).components;
    ti.line(QStringLiteral("ppIndiceTopo"), {0, 1, Largura, 0});
    ti.label(QStringLiteral("ppIndiceTit1"), {Folga, 1.3, LarguraNome + 3 * LarguraValor, LinhaCabecalho},
             QStringLiteral("PARTICIPAÇÃO DAS DESPESAS COM AÇÕES E SERVIÇOS PÚBLICOS DE SAÚDE NA RECEITA DE IMPOSTOS E"))
        .withFont(FonteTabela, true);
    ti.label(QStringLiteral("ppIndiceTit2"), {Folga, 1.3 + LinhaCabecalho, LarguraNome + 3 * LarguraValor, LinhaCabecalho},
             QStringLiteral("TRANSFERÊNCIAS CONSTITUCIONAIS E LEGAIS - LIMITE CONSTITUCIONAL <%> [( VI - VII f)/ I]"))
        .withFont(FonteTabela, true);
    // "0,00 %" stands until the window sets the caption after each run. The half-row offset
    // centres the figure between the two title lines.
    ti.label(QStringLiteral("ppPorc"), {xColuna(5), 1.3 + LinhaCabecalho / 2, LarguraValor - Folga, LinhaCabecalho},
             QStringLiteral("0,00 %"))
        .withFont(FonteTabela, true)
        .aligned(Align::Right);
    // The region holds the rule and the six year heads together, so one switch hides them all
    // while the title and the percentage still print. Its children are positioned from the top of
    // the band, not of the region, hence the repeated offset.
    Component &anos = ti.region(QStringLiteral("ppIndiceAnos"), {0, 1.5 + 2 * LinhaCabecalho, Largura, 2 * LinhaCabecalho});
    anos.children.line(QStringLiteral("ppIndiceAnosTopo"), {0, 1.5 + 2 * LinhaCabecalho, Largura, 0});
    const double larguraAno = LarguraValor;
    anos.children.label(QStringLiteral("ppIndiceAno0"), {0, 1.8 + 2 * LinhaCabecalho, LarguraNome, LinhaCabecalho},
                        QStringLiteral("ANO"))
        .withFont(FonteTabela, true)
        .aligned(Align::Center);
    for (int i = 1; i <= 5; ++i)
        anos.children
            .label(QStringLiteral("ppIndiceAno%1").arg(i),
                   {LarguraNome + (i - 1) * larguraAno, 1.8 + 2 * LinhaCabecalho, larguraAno, LinhaCabecalho}, {})
            .withFont(FonteTabela, true)
            .aligned(Align::Center);
    // The handler keeps `anos` by reference, so that component must stay in the title for the life
    // of the report.
    indice->title.onPrint([this, &anos](Band &, PrintContext &) {
        anos.visible = MostraHistorico(opcoes.ano);
        const int ano = opcoes.ano.toInt();
        // The years run up to the exercise: for 2024, i = 1 gives 2020 and i = 5 gives 2024. This
        // must match ANO1 to ANO5 in the rows below.
        for (int i = 1; i <= 5; ++i)
            Relatorio.setCaption(QStringLiteral("ppIndiceAno%1").arg(i), QString::number(ano - 5 + i));
    });
    Band &linhaIndice = indice->detail.withHeight(LinhaDetalhe);
    linhaIndice.dbText(QStringLiteral("ppIndiceNOME"), {Folga, 0.2, LarguraNome - 2 * Folga, 2.5}, QStringLiteral("NOME"))
        .withFont(FonteTabela);
    // These percentages share the `valor` handler, so they follow the format chosen for the
    // amounts and not FormatoPercentual.
    for (int i = 1; i <= 5; ++i)
        linhaIndice
            .dbText(QStringLiteral("ppIndiceANO%1").arg(i),
                    {LarguraNome + (i - 1) * larguraAno + Folga, 0.2, larguraAno - 2 * Folga, 2.5},
                    QStringLiteral("ANO%1").arg(i))
            .withFont(FonteTabela)
            .aligned(Align::Center)
            .onPrint(valor);
    // The same test as for the year heads. Both must agree, or rows would print under no years.
    linhaIndice.onPrint([this](Band &b, PrintContext &) { b.visible = MostraHistorico(opcoes.ano); });
    // The summary's three subreports sit at 0, 1 and 2 from its top, which sets their order:
    // history, subfunctions, then note and signatures.
    fim.subReport(QStringLiteral("SUBINDICE"), {0, 0, Largura, 1}, indice);

    // The spending by subfunction.
    auto sub = subrelatorio(QStringLiteral("SUBFUNCAO"), ppDBSub);
    ComponentList &ts = sub->title.withHeight(4 * LinhaCabecalho + 3).components;
    ts.line(QStringLiteral("ppSubTopo"), {0, 1.5, Largura, 0});
    // Moves the head cells down by 1.5, the height at which the top rule is drawn, so the first
    // row starts at 2.0, clear of it.
    const auto s = [](int coluna, int linha, int colunas = 1) { return celula(coluna, linha, colunas).translated(0, 1.5); };
    cabeca(ts, QStringLiteral("ppSubTit1"), s(0, 0), QStringLiteral("DESPESAS COM SAÚDE"));
    cabeca(ts, QStringLiteral("ppSubTit2"), s(0, 1), QStringLiteral("( Por Subfunção)"));
    cabeca(ts, QStringLiteral("ppSubPrevisao"), s(1, 0, 2), QStringLiteral("DOTAÇÃO"));
    cabeca(ts, QStringLiteral("ppSubInicial"), s(1, 1), QStringLiteral("INICIAL"));
    cabeca(ts, QStringLiteral("ppSubAtualizada"), s(2, 1), QStringLiteral("ATUALIZADA"));
    cabeca(ts, QStringLiteral("ppSubRealizadas"), s(3, 0), QStringLiteral("DESPESAS LIQUIDADAS"));
    cabeca(ts, QStringLiteral("ppSubAteBimestre"), s(3, 1));
    cabeca(ts, QStringLiteral("ppSubNP1"), s(4, 0), QStringLiteral("Inscritas em"));
    cabeca(ts, QStringLiteral("ppSubNP2"), s(4, 1), QStringLiteral("Restos a Pagar não"));
    cabeca(ts, QStringLiteral("ppSubNP3"), s(4, 2), QStringLiteral("processados"));
    cabeca(ts, QStringLiteral("ppSubPorcento"), s(5, 1), QStringLiteral("%"));
    ts.line(QStringLiteral("ppSubBase"), {0, 4 * LinhaCabecalho + 2.5, Largura, 0});
    // The head of the unprocessed column follows the same item test as CabecaDe. The amounts below
    // repeat it, so head and figures appear and vanish together.
    sub->title.onPrint([this](Band &, PrintContext &) {
        Relatorio.setCaption(QStringLiteral("ppSubAteBimestre"), AteBimestre(opcoes.fim));
        for (int i = 1; i <= 3; ++i) Relatorio.setVisible(QStringLiteral("ppSubNP%1").arg(i), opcoes.item != 0);
    });
    Band &linhaSub = sub->detail.withHeight(LinhaDetalhe);
    linhaSub.dbText(QStringLiteral("ppSubNOME"), {Folga, 0.2, LarguraNome - 2 * Folga, 2.5}, QStringLiteral("NOME"))
        .withFont(FonteTabela);
    for (int i = 0; i < 5; ++i) {
        const QString campo = QString::fromLatin1(Campos[i]);
        // Same columns and positions as the main detail, but with "ppSub" before the component
        // name, since the bare field names are already taken there.
        Component &c = linhaSub
                           .dbText(QStringLiteral("ppSub") + campo,
                                   {xColuna(i + 1) + Folga, 0.2, LarguraValor - 2 * Folga, 2.5}, campo)
                           .withFont(FonteTabela)
                           .aligned(Align::Right);
        // NPROCESSADO needs both the chosen format and the visibility test, so it gets a handler
        // that does the two jobs in place of `valor`.
        if (campo == u"PERC") c.format(FormatoPercentual);
        else if (campo == u"NPROCESSADO")
            c.onPrint([this](Component &self, PrintContext &) {
                self.displayFormat = opcoes.formatoValor;
                self.visible = opcoes.item != 0;
            });
        else c.onPrint(valor);
    }
    // This group exists for its closing rule: one is drawn after each run of rows with the same
    // NATU.
    FechaGrupo(sub->addGroup(QStringLiteral("ppSubFim"), QStringLiteral("NATU")), QStringLiteral("ppSubLinhaFim"));
    fim.subReport(QStringLiteral("SUBFUNCAO"), {0, 1, Largura, 1}, sub);

    // The note, then the signatures, flowing under the tables.
    auto rodape = std::make_shared<Report>(QStringLiteral("SUBFIM"));
    rodape->title.withHeight(3 * LinhaDetalhe + 1)
        .components
        .memo(QStringLiteral("ppNota"), {0, 1, Largura, 3 * LinhaDetalhe},
              QStringLiteral("Nota: Durante o exercício, somente as despesas liquidadas são consideradas executadas. "
                             "No encerramento do exercício, as despesas não liquidadas inscritas em restos a pagar "
                             "não-processados são também consideradas executadas."))
        .withFont(FonteTabela)
        .wrap();
    // Without the note the whole title band is hidden, so the signatures move up instead of
    // leaving a gap.
    rodape->title.onPrint([this](Band &b, PrintContext &) { b.visible = opcoes.nota; });
    MontaAssinaturas(*rodape, QStringLiteral("pp16"), QStringLiteral("1"));
    // The signatures stay hidden until the window turns ppRegAss1 on. The height is decided at
    // print time from that flag: 17 when they print, 0 when not, so no blank space is left.
    rodape->summary.onPrint([this](Band &b, PrintContext &) {
        b.height = Relatorio.component(QStringLiteral("ppRegAss1")).visible ? 17 : 0;
    });
    fim.subReport(QStringLiteral("SUBFIM"), {0, 2, Largura, 1}, rodape);
}

}  // namespace q582
