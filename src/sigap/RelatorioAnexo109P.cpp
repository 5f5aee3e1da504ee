/*
 * Prints seven accounting tables as one report, with one subreport for each table. The constructor
 * builds the layout from DefinicaoSecoes; Carrega then fills the datasets, Cabecalho writes the
 * run's texts into the page headers, and Fecha releases the data. One index ties together a row of
 * DefinicaoSecoes, its dataset, its pipeline and its section, so their orders must agree. Captions
 * are found by component name, built from the pipeline name plus a suffix, and both sides must
 * keep the same suffixes.
 */
#include "sigap/RelatorioAnexo109P.h"

#include "sigap/Armazens109P.h"

#include <QDir>

namespace q582 {

using namespace report;

namespace {

// Gives 203.3 mm. The last column of each layout ends at 203 (158 + 45, 172 + 31 or 174 + 29), so
// a wider column must take its room from another.
constexpr double Largura = 216 - 2 * 6.35;  // Letter less the margins
// The part after the semicolon formats negative amounts: this one keeps the minus, while SemSinal
// repeats the positive picture, so -12.50 prints as 12.50.
const QString Valor = QStringLiteral("#,0.00;-#,0.00");
const QString SemSinal = QStringLiteral("#,0.00;#,0.00");  // "CANCELADO": no sign

// An empty titulo gives a column without a heading. `valor` decides three things at once: right
// alignment, the number format, and whether groups and totals sum the field.
struct Coluna {
    QString titulo;   // heading (second row under "NÃO PROCESSADOS"/"PROCESSADOS" in 6 and 7)
    QString campo;
    double x, largura;
    bool valor = false;
    bool semSinal = false;
};

// The pipeline name must begin with the seven letters "ppDBPip", which are cut off to name the
// section. `tipo` selects the columns, the groups and the total line.
struct Secao {
    const char *pipeline;
    const char *store;
    const char *norde;
    const char16_t *anexo;
    const char16_t *titulo;
    int tipo;  // 0 balance sheet, 1 revenue, 2 by category, 3 by function, 4/5 unpaid by category/function
};

// Keep the rows in the order of tabelas(). Several sections read the same store and differ by
// norde: a1_101Re.XML serves 300, 301, 303 and 304.
const Secao DefinicaoSecoes[] = {
    {"ppDBPipPatrimonial", "a3_101Re.XML", "310", u"ANEXO I-A", u"BALANÇO PATRIMONIAL - ATIVO", 0},
    {"ppDBPipPatrimonialPassivo", "a3_101Re.XML", "311", u"ANEXO I-B", u"BALANÇO PATRIMONIAL - PASSIVO", 0},
    {"ppDBPipReceita", "a1_101Re.XML", "300", u"ANEXO I-C", u"BALANÇO ORÇAMENTÁRIO - RECEITAS E DESPESAS ORÇAMENTÁRIAS", 1},
    {"ppDBPipDespesa", "a1_101Re.XML", "301", u"ANEXO I-D",
     u"BALANÇO ORÇAMENTÁRIO - RECEITAS E DESPESAS ORÇAMENTÁRIAS - CATEGORIA", 2},
    {"ppDBPipFuncao", "a1_101De.XML", "302", u"ANEXO I-E", u"DESPESAS POR FUNÇÃO", 3},
    {"ppDBPipDespCatRP", "a1_101Re.XML", "303", u"ANEXO I-D",
     u"BALANÇO ORÇAMENTÁRIO - RECEITAS E DESPESAS ORÇAMENTÁRIAS - CATEGORIA", 4},
    {"ppDBPipDespFunRP", "a1_101Re.XML", "304", u"ANEXO I-D", u"DESPESAS POR FUNÇÃO", 5},
};

// Other code relies on positions: column 1 is the name, where group names and the word TOTAL are
// placed, and in types 4 and 5 columns 2 and 4 begin the two halves.
std::vector<Coluna> colunas(int tipo)
{
    switch (tipo) {
    case 0:
        return {{QStringLiteral("DISCRIMINAÇÃO"), QStringLiteral("NOCAT"), 0, 150},
                {QStringLiteral("VALOR"), QStringLiteral("VALOR"), 158, 45, true}};
    case 1:
        return {{QStringLiteral("RECEITAS"), QStringLiteral("CODIGO"), 0, 25},
                {{}, QStringLiteral("NOCAT"), 26, 130},
                {QStringLiteral("ARRECADADA"), QStringLiteral("VALOR"), 158, 45, true}};
    case 2:
    case 3:
        // The detail line shows the code one level below the innermost group: CODIGO4 under the
        // four groups of type 2, CODIGO1 under the single group of type 3.
        return {{tipo == 2 ? QStringLiteral("DESPESAS") : QStringLiteral("FUNÇÕES"),
                 tipo == 2 ? QStringLiteral("CODIGO4") : QStringLiteral("CODIGO1"), 0, 24},
                {{}, QStringLiteral("NOCAT"), 25, 80},
                {QStringLiteral("EMPENHADA"), QStringLiteral("VALOR"), 106, 31, true},
                {QStringLiteral("LIQUIDADA"), QStringLiteral("VALOR1"), 139, 31, true},
                {QStringLiteral("PAGA"), QStringLiteral("VALOR2"), 172, 31, true}};
    default:
        // Columns 2 and 3 are the unprocessed pair, 4 and 5 the processed one. Each pair spans 59
        // mm (84 to 113, then 114 to 143), the width of the heading above it.
        return {{tipo == 4 ? QStringLiteral("DESPESAS - RESTOS A PAGAR") : QStringLiteral("FUNÇÕES - RESTOS A PAGAR"),
                 tipo == 4 ? QStringLiteral("CODIGO4") : QStringLiteral("CODIGO1"), 0, 22},
                {{}, QStringLiteral("NOCAT"), 23, 60},
                {QStringLiteral("PAGO"), QStringLiteral("VALOR"), 84, 29, true},
                {QStringLiteral("CANCELADO"), QStringLiteral("VALOR1"), 114, 29, true, true},
                {QStringLiteral("PAGO"), QStringLiteral("VALOR2"), 144, 29, true},
                {QStringLiteral("CANCELADO"), QStringLiteral("VALOR3"), 174, 29, true, true}};
    }
}

// A group of sections 4 to 7: its header shows code and name and the sums below it.
void grupo(Report &r, const std::vector<Coluna> &cols, const QString &nome, const QString &campoNome,
           const QString &campoCodigo, double recuo, bool junto)
{
    // The group is keyed by the name field; the code is just printed beside it.
    Group &g = r.addGroup(nome, campoNome);
    g.together(junto).repeatHeader(junto);
    g.header.withHeight(4);
    // The indent is taken off the width as well: with recuo 3 the box starts at 3 and is 21 wide,
    // so its right edge stays at 24.
    g.header.dbText(nome + QStringLiteral("Codigo"), {recuo, 0.3, 24 - recuo, 3.2}, campoCodigo).withFont(7, true);
    // A long name goes on to a second line, never under the sums.
    g.header.dbText(nome + QStringLiteral("Nome"), {cols[1].x, 0.3, cols[1].largura, 3.2}, campoNome)
        .withFont(7, true)
        .wrap()
        .stretch();
    for (const Coluna &c : cols) {
        if (!c.valor) continue;
        // Passing the group's name ties the sum to that group; the total line leaves it out to sum
        // the whole section.
        g.header.components.sum(nome + c.campo, {c.x, 0.3, c.largura, 3.2}, c.campo, nome)
            .withFont(7, true)
            .aligned(Align::Right)
            .format(c.semSinal ? SemSinal : Valor);
    }
}

std::shared_ptr<Report> secao(const Secao &s, ReportPipeline &pipeline)
{
    const QString p = QString::fromLatin1(s.pipeline);
    auto r = std::make_shared<Report>(p.mid(7));  // "ppDBPipReceita" -> "Receita"
    r->page.paper = Paper::Letter;
    r->bind(pipeline);
    const std::vector<Coluna> cols = colunas(s.tipo);
    const bool restos = s.tipo >= 4;

    Band &h = r->pageHeader;
    // The caption is empty until Cabecalho sets it through this same name.
    h.label(p + QStringLiteral("Entidade"), {0, 0, Largura, 6}, {}).withFont(14, true);
    h.label(p + QStringLiteral("Anexo"), {0, 6.5, Largura, 4}, QString::fromUtf16(s.anexo)).withFont(9, true).aligned(Align::Center);
    h.label(p + QStringLiteral("Quadro"), {0, 10.5, Largura, 4},
            QStringLiteral("Quadro dos Dados Contábeis Consolidados Municipais")).withFont(9, true).aligned(Align::Center);
    h.label(p + QStringLiteral("UF"), {0, 15, Largura, 3.5}, QStringLiteral("UF: "));
    // In the unpaid sections this label holds a fixed text, which is why Cabecalho passes over
    // types 4 and 5.
    h.label(p + QStringLiteral("Municipio"), {0, 18.5, Largura, 3.5},
            restos ? QStringLiteral("ORÇAMENTOS FISCAIS E DA SEGURIDADE SOCIAL") : QStringLiteral("Municipio: "));
    h.label(p + QStringLiteral("Periodo"), {0, 22, Largura, 3.5}, QStringLiteral("Exercício de "));
    h.label(p + QStringLiteral("Titulo"), {0, 26, Largura, 4}, QString::fromUtf16(s.titulo)).withFont(9, true);
    h.components.line(p + QStringLiteral("Linha1"), {0, 31, Largura, 0});
    double y = 32;
    if (restos) {
        h.label(p + QStringLiteral("NaoProc"), {cols[2].x, y, 59, 3.5}, QStringLiteral("NÃO PROCESSADOS")).withFont(8, true).aligned(Align::Center);
        h.label(p + QStringLiteral("Proc"), {cols[4].x, y, 59, 3.5}, QStringLiteral("PROCESSADOS")).withFont(8, true).aligned(Align::Center);
        // The extra heading row moves the column titles from 32 to 36, and the header height from
        // 37.5 to 41.5.
        y += 4;
    }
    int n = 0;
    for (const Coluna &c : cols) {
        // Counting before the skip keeps Col and Det numbers in step: the name column has no Col2,
        // yet its detail is Det2.
        ++n;
        if (c.titulo.isEmpty()) continue;
        // A title over 12 characters gets 60 mm whatever its column's width, so "DESPESAS - RESTOS
        // A PAGAR" fits above a column of 22.
        h.label(p + QStringLiteral("Col%1").arg(n), {c.x, y, c.titulo.size() > 12 ? 60 : c.largura, 3.5}, c.titulo)
            .withFont(8, true)
            .aligned(c.valor ? Align::Right : Align::Left);
    }
    h.components.line(p + QStringLiteral("Linha2"), {0, y + 4.5, Largura, 0});
    h.withHeight(y + 5.5);

    n = 0;
    r->detail.withHeight(3.6);
    for (const Coluna &c : cols) {
        Component &t = r->detail.dbText(p + QStringLiteral("Det%1").arg(++n), {c.x, 0.2, c.largura, 3.2}, c.campo);
        t.withFont(7);
        if (c.valor) t.aligned(Align::Right).format(c.semSinal ? SemSinal : Valor);
        else t.wrap().stretch();
    }

    // Groups are added from the outermost to the innermost, each indented 1 mm more. Rows of one
    // group must be adjacent, which depends on the SEQ order set in Carrega.
    if (s.tipo == 2 || s.tipo == 4) {
        const bool junto = s.tipo == 2;  // the unpaid-commitment groups may break across pages
        grupo(*r, cols, QStringLiteral("Categoria"), QStringLiteral("CATEGORIA"), QStringLiteral("CODIGO"), 0, junto);
        grupo(*r, cols, QStringLiteral("Grupo"), QStringLiteral("GRUPO"), QStringLiteral("CODIGO1"), 1, junto);
        grupo(*r, cols, QStringLiteral("Modalidade"), QStringLiteral("MODALIDADE"), QStringLiteral("CODIGO2"), 2, junto);
        grupo(*r, cols, QStringLiteral("Elemento"), QStringLiteral("ELEMENTO"), QStringLiteral("CODIGO3"), 3, junto);
    } else if (s.tipo == 3 || s.tipo == 5) {
        grupo(*r, cols, QStringLiteral("Funcao"), QStringLiteral("CATEGORIA"), QStringLiteral("CODIGO"), 0, true);
    }
    // Types 0 to 2 print no grand total.
    if (s.tipo >= 3) {
        r->summary.withHeight(5);
        r->summary.components.line(p + QStringLiteral("LinhaTotal"), {0, 0.3, Largura, 0});
        r->summary.label(p + QStringLiteral("Total"), {cols[1].x, 1, 40, 3.5}, QStringLiteral("TOTAL")).withFont(8, s.tipo == 3);
        for (const Coluna &c : cols) {
            if (!c.valor) continue;
            r->summary.components.sum(p + QStringLiteral("Soma") + c.campo, {c.x, 1, c.largura, 3.5}, c.campo)
                .withFont(8, s.tipo == 3)
                .aligned(Align::Right)
                .format(c.semSinal ? SemSinal : Valor);
        }
    }

    r->pageFooter.withHeight(6);
    r->pageFooter.components.line(p + QStringLiteral("LinhaRodape"), {0, 1, Largura, 0});
    r->pageFooter.label(p + QStringLiteral("Fonte"), {0, 2, Largura - 40, 3.5}, QStringLiteral("FONTE: QORA - Contabilidade")).withFont(7);
    // Numbered through the seven sections: "Página 3 de 9".
    r->pageFooter.components.system(p + QStringLiteral("Pagina"), {Largura - 40, 2, 40, 3.5}, SystemValue::PageNofM)
        .withFont(7)
        .aligned(Align::Right);
    return r;
}

}  // namespace

RelatorioAnexo109P::RelatorioAnexo109P()
{
    Relatorio.documentTitle = QStringLiteral("Quadro dos Dados Contábeis Consolidados Municipais");
    Relatorio.suggestedFile = QStringLiteral("Report.pdf");
    Relatorio.page.paper = Paper::Letter;
    Relatorio.twoPass = true;  // group headers show the totals of the lines below them
    Relatorio.detail.withHeight(1);
    // The layout is built while the datasets are still unloaded, so the columns are bound by field
    // name alone.
    const auto t = tabelas();
    for (std::size_t i = 0; i < 7; ++i) {
        // The pipeline must exist before its section, which binds to it.
        m_pipelines[i] = std::make_unique<ClientDataSetPipeline>(QString::fromLatin1(DefinicaoSecoes[i].pipeline), *t[i]);
        m_secoes[i] = secao(DefinicaoSecoes[i], *m_pipelines[i]);
        // Sections are placed 0.1 apart: the last starts at 0.6 and ends at 0.7, inside the detail
        // height of 1.
        Relatorio.detail.components.subReport(QStringLiteral("ppSub") + m_secoes[i]->name, {0, double(i) * 0.1, Largura, 0.1},
                                              m_secoes[i], SubReportMode::Section);
    }
}

std::array<ClientDataSet *, 7> RelatorioAnexo109P::tabelas()
{
    return {&QueryPatrimonial, &QueryPatrimonialPassivo, &QueryReceita, &QueryDespesa,
            &QueryFuncao,      &cdsDespCatRP,            &cdsDespFunRP};
}

// May be called again for another folder, since each dataset is closed first. A load error is not
// caught here, and the datasets before the failing one then stay loaded.
void RelatorioAnexo109P::Carrega(const QString &pasta)
{
    const auto t = tabelas();
    for (std::size_t i = 0; i < 7; ++i) {
        ClientDataSet &d = *t[i];
        d.Close();
        d.LoadFromFile(QDir(pasta).filePath(QString::fromLatin1(DefinicaoSecoes[i].store)));
        // The datasets load their own copy of a shared store, and the filter leaves the rows of
        // one section, such as norde='300' for revenue.
        d.SetFilter(QStringLiteral("norde='%1' ").arg(QString::fromLatin1(DefinicaoSecoes[i].norde)));
        d.SetFiltered(true);
        d.SetIndexFieldNames(QStringLiteral("SEQ"));
        // Goes to the first row once filter and index are both in place.
        d.First();
    }
}

// Each caption is rewritten whole, label included, so a second call replaces the earlier text and
// does not add to it.
void RelatorioAnexo109P::Cabecalho(const CabecalhoAnexo109P &c)
{
    for (const Secao &s : DefinicaoSecoes) {
        const QString p = QString::fromLatin1(s.pipeline);
        Relatorio.setCaption(p + QStringLiteral("Entidade"), c.entidade);
        Relatorio.setCaption(p + QStringLiteral("UF"), QStringLiteral("UF: ") + c.uf);
        if (s.tipo < 4) Relatorio.setCaption(p + QStringLiteral("Municipio"), QStringLiteral("Municipio: ") + c.municipio);
        Relatorio.setCaption(p + QStringLiteral("Periodo"), QStringLiteral("Exercício de ") + c.exercicio);
    }
}

// Closes the data but keeps the layout, pipelines and captions.
void RelatorioAnexo109P::Fecha()
{
    for (ClientDataSet *d : tabelas()) d->Close();
}

}  // namespace q582
