/*
 * Lays out three printed reports and feeds them from rows held in memory. Each constructor builds
 * the bands, groups and sums once. Carrega then swaps the rows and, in the first two reports, the
 * captions that vary, so it has to run before the report is printed. In those two, one table of
 * columns drives both the detail line and the totals, which keeps them aligned. Fields and
 * components are tied together by name alone: a name spelt differently in the column table, in
 * Carrega or in a later lookup breaks the link.
 */
#include "figures/restos/RelatoriosRestos.h"

#include "platform/FormatoBR.h"
#include "platform/report/Paginator.h"

namespace q582 {

using namespace report;

namespace {

// Two sections, for positive and negative amounts: grouped thousands, two decimals, and a leading
// minus in the second.
const QString Valor = QStringLiteral("#,0.00;-#,0.00");
// Height of one line of text, in the same unit as the positions and widths below.
constexpr double Linha = 4;

// Entity name, address and CNPJ, the law's line, the page number: every report's top.
void cabecalho(Report &r, double largura, const QString &titulo, bool lei = true)
{
    // The rectangles below are x, y, width and height inside the page header band.
    Band &b = r.pageHeader;
    b.dbText(QStringLiteral("ppEntidade"), {0, 0, largura, 5}, QStringLiteral("CLNT1"), QStringLiteral("Cliente"))
        .withFont(11, true)
        .aligned(Align::Center);
    b.dbText(QStringLiteral("ppEndereco"), {0, 5, largura, Linha}, QStringLiteral("END_CGC"), QStringLiteral("Cliente"))
        .aligned(Align::Center);
    // On the title's line, right: the entity's line is the long name's, centred.
    b.dbText(QStringLiteral("ppAno"), {largura - 70, 10, 70, Linha}, QStringLiteral("ANO"), QStringLiteral("Cliente"))
        .aligned(Align::Right);
    b.label(QStringLiteral("ppTitulo"), {0, 10, largura, 5}, titulo).withFont(10, true).aligned(Align::Center);
    // The label is created even without the law's text, so that a later setCaption on "ppLei"
    // finds a component to fill.
    b.label(QStringLiteral("ppLei"), {0, 15, largura, Linha},
            lei ? QStringLiteral("(Lei 4.320, art. 92, Parágrafo Único)") : QString())
        .aligned(Align::Center);
    // Left empty here; Carrega fills it by name for each print.
    b.label(QStringLiteral("ppExercicio"), {0, 19, largura / 2, Linha}, {}).withFont(8, true);
    b.components.system(QStringLiteral("ppPagina"), {largura - 40, 19, 40, Linha}, SystemValue::PageNofM)
        .aligned(Align::Right)
        .caption = QStringLiteral("Pag. %1 de %2");
    // The entity's logo, when its record asks for it to be shown.
    b.components.dbImage(QStringLiteral("ppLogo"), {0, 0, 18, 18}, QStringLiteral("IMAGEM"), QStringLiteral("Logotipo"))
        .onPrint([](Component &c, PrintContext &ctx) {
            // Decided each time the component prints. The trim lets a blank-padded "S " count as
            // yes; another value, or an empty field, hides the logo.
            c.visible = ctx.value(QStringLiteral("Logotipo"), QStringLiteral("MOSTRA")).toString().trimmed() == u"S";
        });
    // The lowest line starts at 19 and is 4 high, so it ends at 23 and leaves 1 free. A caller
    // that adds a line below must raise this height again.
    b.withHeight(24);
}

// Columns by x position and width; the titles sit in the column header.
struct Coluna {
    // Name of the field in the pipeline, and also the tail of the component's name: prefix "ppReg"
    // and field "DATAE" give "ppRegDATAE".
    const char *campo;
    // Used alike by the detail text and the sums, which is what keeps a total under its column.
    double x, largura;
    // An amount: right-aligned in the Valor format and added up by somas.
    bool valor;
    bool quebra = false;   // a long name goes on to more lines instead of into the next column
};

// Places one text per column on the band, bound to the field of the same name. The prefix keeps
// the component names apart from those of the sums, which use the same fields.
void detalhe(Band &banda, const QString &prefixo, const std::vector<Coluna> &colunas)
{
    for (const Coluna &c : colunas) {
        Component &t = banda.dbText(prefixo + QLatin1String(c.campo), {c.x, 0, c.largura, Linha},
                                    QLatin1String(c.campo));
        if (c.valor) t.format(Valor).aligned(Align::Right);
        // Wrapping alone would cut the text at the height of one line; stretching lets the
        // component grow with it.
        if (c.quebra) t.wrap().stretch();
    }
    banda.withHeight(Linha);
}

// Adds a total for each amount column at that column's own x and width, and passes over the
// others. The group named in grupo sets which rows are added; the summary bands pass an empty one
// for the grand total.
void somas(Band &banda, const QString &prefixo, const std::vector<Coluna> &colunas, const QString &grupo)
{
    for (const Coluna &c : colunas)
        if (c.valor)
            banda.components.sum(prefixo + QLatin1String(c.campo), {c.x, 0, c.largura, Linha}, QLatin1String(c.campo),
                                 grupo)
                .format(Valor)
                .aligned(Align::Right)
                .withFont(8, true);
}

// ---- Summary -----------------------------------------------------------------------------
const std::vector<Coluna> &ColunasResumo()
{
    // The last column ends at 240 + 26 = 266, the width the constructor gives to the page header,
    // so a change in one width means shifting the columns after it. Where the fifth value is left
    // out, quebra stays false.
    static const std::vector<Coluna> c = {
        {"VINGRUPO", 0, 10, false},        {"VINCODIGO", 10, 10, false},  {"CA", 20, 58, false, true},
        {"EMPRESA", 80, 10, false},        {"DISPONIVEL", 90, 25, true},   {"RP_ANT_PROC", 115, 25, true},
        {"RP_ANT_NPROC", 140, 25, true},   {"RP_INSC_PROC", 165, 25, true}, {"RP_INSC_NPROC", 190, 25, true},
        {"SALDO_FINAL", 215, 25, true},    {"APAGAR", 240, 26, true},
    };
    return c;
}

}  // namespace

// One detail line per resource and entity, under a header per resource group that carries both the
// group's name and its totals; there is no group footer.
RelatorioResumoRestos::RelatorioResumoRestos()
{
    const double largura = 266;
    RESUMO.documentTitle = QStringLiteral("REGISTRO DE RESTOS A PAGAR");
    RESUMO.page = {Paper::Letter, Orientation::Landscape, {}};
    // The group headers print sums of rows that come after them, which a single run over the data
    // would not have yet.
    RESUMO.twoPass = true;
    // The report reads this object's own pipeline, so Carrega only has to change the rows in it.
    RESUMO.bind(dados);
    cabecalho(RESUMO, largura, QStringLiteral("REGISTRO DE RESTOS A PAGAR"));
    Band &col = RESUMO.columnHeader;
    // Two rows of titles: y 0 holds the upper ones and y 4 the ones directly above the figures.
    // "RP SALDO ANTERIOR", 50 wide from 115, spans the two columns of 25 at 115 and 140.
    const struct { const char *texto; double x, largura; double y; } titulos[] = {
        {"C.A.", 0, 20, 4},         {"UG", 80, 10, 4},
        {"SALDO C/C", 90, 25, 0},   {"DISPONIVEL", 90, 25, 4},
        {"RP SALDO ANTERIOR", 115, 50, 0}, {"PROCESSADO", 115, 25, 4}, {"NÃO PROCES", 140, 25, 4},
        {"RP INSCR. EXERCÍCIO", 165, 50, 0}, {"PROCESSADO", 165, 25, 4}, {"NÃO PROCES", 190, 25, 4},
        {"SUFICIENCIA /", 215, 25, 0}, {"INSUFICIENCIA", 215, 25, 4},
        {"TOTAL DE", 240, 26, 0},   {"RESTOS  A PAGAR", 240, 26, 4},
    };
    // Component names are numbered, ppCol1 to ppCol14, because the texts repeat: "PROCESSADO"
    // appears twice.
    int n = 0;
    for (const auto &t : titulos)
        col.label(QStringLiteral("ppCol%1").arg(++n), {t.x, t.y, t.largura, Linha}, QString::fromUtf8(t.texto))
            .withFont(7, true)
            .aligned(Align::Center);
    col.withHeight(9);

    // A new group starts when VINGRUPO changes from one row to the next, so the rows must come
    // sorted by it, as ResumoRestos::Calcula returns them. Unsorted rows would print the same
    // group several times with partial totals.
    Group &g = RESUMO.addGroup(QStringLiteral("VINGRUPO"), QStringLiteral("VINGRUPO"));
    g.header.dbText(QStringLiteral("ppGrupo"), {0, 0, 10, Linha}, QStringLiteral("VINGRUPO")).withFont(8, true);
    // Ends at 90, where the first amount column starts, so name and totals share one line.
    g.header.dbText(QStringLiteral("ppCAG"), {10, 0, 80, Linha}, QStringLiteral("CAG")).withFont(8, true);
    std::vector<Coluna> valores;
    for (const Coluna &c : ColunasResumo())
        if (c.valor) valores.push_back(c);
    somas(g.header, QStringLiteral("ppGrupoSoma"), valores, QStringLiteral("VINGRUPO"));
    g.header.withHeight(Linha);
    detalhe(RESUMO.detail, QStringLiteral("ppResumo"), ColunasResumo());
    RESUMO.summary.label(QStringLiteral("ppTotalGeral"), {0, 0, 80, Linha}, QStringLiteral("TOTAL GERAL"))
        .withFont(8, true);
    somas(RESUMO.summary, QStringLiteral("ppTotal"), valores, {});
    RESUMO.summary.withHeight(Linha + 1);
}

// Replaces the rows of the previous print, so the same object can be loaded again. The field names
// must match those in ColunasResumo, plus CAG for the group header. SALDO_FINAL is worked out here
// from the line: 1000 available and 1200 to pay give -200, printed with its minus sign.
void RelatorioResumoRestos::Carrega(const std::vector<LinhaResumoRestos> &linhas, const QString &exercicio)
{
    RESUMO.setCaption(QStringLiteral("ppExercicio"), exercicio);
    dados.rows().clear();
    // The amounts travel as Currency inside the QVariant, not as floating point, so the totals add
    // exact values.
    for (const LinhaResumoRestos &l : linhas)
        dados.append({{QStringLiteral("EMPRESA"), l.EMPRESA},
                      {QStringLiteral("VINGRUPO"), l.VINGRUPO},
                      {QStringLiteral("VINCODIGO"), l.VINCODIGO},
                      {QStringLiteral("CA"), l.CA},
                      {QStringLiteral("CAG"), l.CAG},
                      {QStringLiteral("DISPONIVEL"), QVariant::fromValue(l.DISPONIVEL)},
                      {QStringLiteral("RP_ANT_PROC"), QVariant::fromValue(l.RP_ANT_PROC)},
                      {QStringLiteral("RP_ANT_NPROC"), QVariant::fromValue(l.RP_ANT_NPROC)},
                      {QStringLiteral("RP_INSC_PROC"), QVariant::fromValue(l.RP_INSC_PROC)},
                      {QStringLiteral("RP_INSC_NPROC"), QVariant::fromValue(l.RP_INSC_NPROC)},
                      {QStringLiteral("SALDO_FINAL"), QVariant::fromValue(l.SALDO_FINAL())},
                      {QStringLiteral("APAGAR"), QVariant::fromValue(l.APAGAR)}});
}

// ---- Register ----------------------------------------------------------------------------
namespace {

const std::vector<Coluna> &ColunasRegistro()
{
    // The last column ends at 196 + 7 = 203, the page width used by the constructor. Field names
    // keep the exact spelling that Carrega writes, mixed case included ("Naoprocessado").
    static const std::vector<Coluna> c = {
        {"NEMPG", 0, 12, false},          {"DATAE", 13, 16, false},      {"NOME", 30, 48, false, true},
        {"Naoprocessado", 80, 22, true},  {"PROCESSADO", 103, 22, true}, {"CATEC", 128, 20, false, true},
        {"CREDOR", 149, 21, false, true}, {"APAGAR", 171, 22, true},     {"EMPRESA", 196, 7, false},
    };
    return c;
}

}  // namespace

// Kinds 3, 4 and the default put the year in the text, 5 to 7 ignore it, and 8 uses the two dates
// of the labels instead. Kind 1 with year 2024 falls to the default and gives "EXERCÍCIO DE 2024".
QString RelatorioRegistroRestos::TituloAno(const LegendasRegistro &l, int ano)
{
    switch (l.tipo) {
    case 3: return QStringLiteral("RESTOS A PAGAR INSCRITOS DO EXERCÍCIO %1").arg(ano);
    case 4: return QStringLiteral("RESTOS A PAGAR NÃO INSCRITOS DO EXERCÍCIO %1").arg(ano);
    case 5: return QStringLiteral("RESTOS A PAGAR DO EXERCÍCIO VINCULADOS A SAÚDE");
    case 6: return QStringLiteral("RESTOS A PAGAR DO EXERCÍCIO VINCULADOS A MANUTENÇÃO DO ENSINO");
    case 7: return QStringLiteral("RESTOS A PAGAR DO EXERCÍCIO NÃO VINCULADOS AO ENSINO/SAUDE");
    case 8:
        return QStringLiteral("RESTOS A PAGAR NO PERIODO DE ") + FormataDataBR(l.de) + QStringLiteral(" ATÉ ") +
               FormataDataBR(l.ate);
    default: return QStringLiteral("EXERCÍCIO DE %1").arg(ano);
    }
}

// The order of the addGroup calls is the nesting: year, resource group, resource, then GrTipo.
// Rows have to arrive sorted the same way, or a group is split and its totals come out in pieces.
// What varies between prints is left empty here, for Carrega or the print callbacks to fill.
RelatorioRegistroRestos::RelatorioRegistroRestos()
{
    const double largura = 203;
    relatorio.documentTitle = QStringLiteral("REGISTRO DE RESTOS A PAGAR");
    relatorio.page = {Paper::Letter, Orientation::Portrait, {}};
    relatorio.bind(dados);
    // What Carrega puts in every record, for the template designer's field list.
    dados.declareFields({QStringLiteral("EMPRESA"), QStringLiteral("TIPOS"), QStringLiteral("TIPO"),
                         QStringLiteral("NEMPG"), QStringLiteral("DATAE"), QStringLiteral("CATEC"),
                         QStringLiteral("NOME"), QStringLiteral("Naoprocessado"), QStringLiteral("PROCESSADO"),
                         QStringLiteral("APAGAR"), QStringLiteral("VINGRUPO"), QStringLiteral("VINCODIGO"),
                         QStringLiteral("VINCODIGONOME"), QStringLiteral("CREDOR"), QStringLiteral("GrTipo")});
    cabecalho(relatorio, largura, QStringLiteral("REGISTRO DE RESTOS A PAGAR"));
    // Centred on the page, from 61.5 to 141.5, which stops short of the page number at 163.
    relatorio.pageHeader.label(QStringLiteral("ppEscopo"), {largura / 2 - 40, 19, 80, Linha}, {}).aligned(Align::Center);
    relatorio.pageHeader.label(QStringLiteral("ppRecurso"), {0, 23, largura, Linha}, {});
    // Replaces the 24 set by cabecalho, since the resource's line runs from 23 to 27.
    relatorio.pageHeader.withHeight(28);

    const std::vector<Coluna> &colunas = ColunasRegistro();
    std::vector<Coluna> valores;
    for (const Coluna &c : colunas)
        if (c.valor) valores.push_back(c);

    Group &ano = relatorio.addGroup(QStringLiteral("TIPOS"), QStringLiteral("TIPOS"));
    ano.header.label(QStringLiteral("ppTituloAno"), {0, 0, largura, 5}, {})
        .withFont(9, true)
        .onPrint([this](Component &c, PrintContext &ctx) {
            // The year is known only from the row being printed, so the title is made at that
            // moment. It reads m_legendas through this, so the object must outlive the print and
            // Carrega must have stored the labels before it.
            c.caption = TituloAno(m_legendas, ctx.value(QStringLiteral("TIPOS")).toInt());
        });
    // These titles belong to the year's header, so they are repeated with each year. Amount titles
    // share the right edge of their column, not its left: "Não Processado R$" starts at 70 and is
    // 32 wide, ending at 102 like the column at 80 with 22.
    const struct { const char *texto; double x, largura; } titulos[] = {
        {"Numer", 0, 12}, {"Data", 13, 16}, {"Fornecedor", 30, 40}, {"Não Processado R$", 70, 32},
        {"Processado R$", 103, 22}, {"Cat Eco", 128, 20}, {"Tipo de Credor", 149, 22}, {"Total R$", 171, 22},
        {"UG", 196, 7},
    };
    int n = 0;
    // The titles ending in "R$" stand over amounts and go to the right. The test works on the raw
    // UTF-8 bytes because those two characters are plain ASCII.
    for (const auto &t : titulos)
        ano.header.label(QStringLiteral("ppColuna%1").arg(++n), {t.x, 5, t.largura, Linha}, QString::fromUtf8(t.texto))
            .withFont(7, true)
            .aligned(QByteArray(t.texto).endsWith("R$") ? Align::Right : Align::Left);
    ano.header.withHeight(10);
    ano.footer.label(QStringLiteral("ppTotalAno"), {0, 0, 60, Linha}, QStringLiteral("TOTAL")).withFont(8, true);
    // A field name is appended to the prefix ("ppAnoAPAGAR"), so these sums do not clash with the
    // header's "ppAno", which Carrega shows or hides.
    somas(ano.footer, QStringLiteral("ppAno"), valores, QStringLiteral("TIPOS"));
    ano.footer.withHeight(Linha + 1);

    // Prints nothing itself, but its change also restarts the groups inside it. Without it, code
    // 01 of one resource group followed directly by code 01 of the next would run on as a single
    // resource with one total.
    relatorio.addGroup(QStringLiteral("VINGRUPO"), QStringLiteral("VINGRUPO"));
    Group &cod = relatorio.addGroup(QStringLiteral("VINCODIGO"), QStringLiteral("VINCODIGO"));
    cod.header.label(QStringLiteral("ppCodAplic"), {0, 0, largura, Linha}, {})
        .withFont(8, true)
        .onPrint([](Component &c, PrintContext &ctx) {
            // Group "01", code "110" and name "GERAL" give "Cod. Aplicação: 01 110 - GERAL".
            c.caption = QStringLiteral("Cod. Aplicação: ") + ctx.value(QStringLiteral("VINGRUPO")).toString() +
                        QStringLiteral(" ") + ctx.value(QStringLiteral("VINCODIGO")).toString() +
                        QStringLiteral(" - ") + ctx.value(QStringLiteral("VINCODIGONOME")).toString();
        });
    cod.header.withHeight(Linha);
    cod.footer.label(QStringLiteral("ppTotalCod"), {0, 0, 60, Linha}, QStringLiteral("TOTAL")).withFont(8, true);
    somas(cod.footer, QStringLiteral("ppCod"), valores, QStringLiteral("VINCODIGO"));
    cod.footer.withHeight(Linha);

    Group &tipo = relatorio.addGroup(QStringLiteral("GrTipo"), QStringLiteral("GrTipo"));
    tipo.header.dbText(QStringLiteral("ppGrTipo"), {4, 0, 100, Linha}, QStringLiteral("GrTipo")).withFont(8, true);
    tipo.header.withHeight(Linha);
    tipo.footer.label(QStringLiteral("ppTotalTipo"), {4, 0, 60, Linha}, QStringLiteral("TOTAL DO TIPO"))
        .withFont(8, true);
    somas(tipo.footer, QStringLiteral("ppTipo"), valores, QStringLiteral("GrTipo"));
    tipo.footer.withHeight(Linha);

    detalhe(relatorio.detail, QStringLiteral("ppReg"), colunas);
    // Looked up by the name that detalhe has just composed, so it must come after that call. The
    // column table only knows the amount format, hence the date format set apart.
    relatorio.component(QStringLiteral("ppRegDATAE")).format(QStringLiteral("dd/mm/yyyy"));
    relatorio.summary.label(QStringLiteral("ppTotalGeral"), {0, 0, 60, Linha}, QStringLiteral("TOTAL GERAL"))
        .withFont(8, true);
    somas(relatorio.summary, QStringLiteral("ppGeral"), valores, {});
    relatorio.summary.withHeight(Linha + 1);
}

// Sets each varying caption on every call, empty ones included, so nothing of an earlier print
// remains: the law's line comes back when a kind 1 follows a kind 3.
void RelatorioRegistroRestos::Carrega(const std::vector<LinhaRegistro> &linhas, const LegendasRegistro &legendas)
{
    // Kept as a copy because the year's title is composed later, during the print.
    m_legendas = legendas;
    relatorio.setCaption(QStringLiteral("ppExercicio"), legendas.exercicio);
    relatorio.setVisible(QStringLiteral("ppAno"), legendas.mostraAno);
    relatorio.setCaption(QStringLiteral("ppEscopo"), legendas.escopo);
    relatorio.setCaption(QStringLiteral("ppRecurso"), legendas.recurso);
    // Kinds 3 and 5 print no law line.
    relatorio.setCaption(QStringLiteral("ppLei"), legendas.tipo == 3 || legendas.tipo == 5
                                                      ? QString()
                                                      : QStringLiteral("(Lei 4.320, art. 92, Parágrafo Único)"));
    dados.rows().clear();
    // DATAE goes in without its time of day, to suit the dd/mm/yyyy format. TIPO and the
    // resource's name have no column of their own; the latter feeds the resource's header.
    for (const LinhaRegistro &l : linhas)
        dados.append({{QStringLiteral("EMPRESA"), l.EMPRESA},
                      {QStringLiteral("TIPOS"), l.TIPOS},
                      {QStringLiteral("TIPO"), l.TIPO},
                      {QStringLiteral("NEMPG"), l.NEMPG},
                      {QStringLiteral("DATAE"), l.DATAE.date()},
                      {QStringLiteral("CATEC"), l.CATEC},
                      {QStringLiteral("NOME"), l.NOME},
                      {QStringLiteral("Naoprocessado"), QVariant::fromValue(l.Naoprocessado)},
                      {QStringLiteral("PROCESSADO"), QVariant::fromValue(l.PROCESSADO)},
                      {QStringLiteral("APAGAR"), QVariant::fromValue(l.APAGAR)},
                      {QStringLiteral("VINGRUPO"), l.VINGRUPO},
                      {QStringLiteral("VINCODIGO"), l.VINCODIGO},
                      {QStringLiteral("VINCODIGONOME"), l.VINCODIGONOME},
                      {QStringLiteral("CREDOR"), l.CREDOR},
                      {QStringLiteral("GrTipo"), l.GrTipo}});
}

// ---- SP error list -----------------------------------------------------------------------
RelatorioErrosAudesp::RelatorioErrosAudesp()
{
    // This report builds its own page header instead of using cabecalho: the titles come first,
    // and the entity shares its line with the page number.
    const double largura = 197;
    relatorio.documentTitle = QStringLiteral("INCONSISTENCIAS - AUDESP");
    Band &b = relatorio.pageHeader;
    b.label(QStringLiteral("ppTitulo"), {0, 0, largura, 5}, QStringLiteral("INCONSISTENCIAS - AUDESP"))
        .withFont(11, true)
        .aligned(Align::Center);
    b.label(QStringLiteral("ppSubtitulo"), {0, 5, largura, Linha},
            QStringLiteral("PRINCIPAIS CORREÇÕES À SEREM FEITAS NOS RESTOS A PAGAR"))
        .aligned(Align::Center);
    b.label(QStringLiteral("ppRestos"), {0, 9, largura, Linha}, QStringLiteral("RESTOS A PAGAR")).aligned(Align::Center);
    // Stops 40 before the right edge, where the page number begins.
    b.dbText(QStringLiteral("ppEntidade"), {0, 13, largura - 40, Linha}, QStringLiteral("CLNT1"), QStringLiteral("Cliente"));
    b.components.system(QStringLiteral("ppPagina"), {largura - 40, 13, 40, Linha}, SystemValue::PageNofM)
        .aligned(Align::Right)
        .caption = QStringLiteral("Pag. %1 de %2");
    b.withHeight(19);
    relatorio.bind(linhas);
    // A fixed-pitch font keeps text that was lined up with blanks in the file lined up on paper.
    relatorio.detail.dbText(QStringLiteral("ppMemo"), {0, 0, largura, 3.5}, QStringLiteral("LINHA"))
        .withFont(8, false, QStringLiteral("Courier New"));
    relatorio.detail.withHeight(3.5);
    relatorio.summary.label(QStringLiteral("ppFim"), {0, 2, largura, Linha}, QStringLiteral("F I M"))
        .aligned(Align::Center);
    relatorio.summary.withHeight(Linha + 2);
}

void RelatorioErrosAudesp::Carrega(const QString &texto)
{
    linhas.rows().clear();
    QStringList l = texto.split(QStringLiteral("\r\n"));
    // A text ending in a line break splits into one empty piece too many: "A\r\nB\r\n" gives "A",
    // "B" and "", and the last is dropped. Blank lines in the middle stay, and an empty text
    // leaves no rows.
    if (!l.isEmpty() && l.last().isEmpty()) l.removeLast();
    for (const QString &linha : l) linhas.append({{QStringLiteral("LINHA"), linha}});
}

}  // namespace q582
