#include "rreo/anexo01/RelatorioAnexo1.h"

#include "platform/report/Paginator.h"
#include "platform/report/ReportPipeline.h"
#include "platform/report/TextMetrics.h"

#include <algorithm>
#include <memory>
#include <vector>

namespace q582 {

using namespace report;

namespace {

// Landscape A4 with 8 mm margins leaves 281 mm for the table.
constexpr double Margem = 8;
constexpr double Largura = 297 - 2 * Margem;

constexpr double FonteTitulo = 7;
constexpr double FonteTabela = 6;
constexpr double LinhaTitulo = 3.2;     // height of a title line
constexpr double LinhaCabecalho = 2.5;  // height of a row of the column headings
constexpr double LinhaDetalhe = 2.9;    // height of a detail line
constexpr double Folga = 0.8;           // room between an amount and its column's edge
constexpr double RodapeBase = 6.2;      // page footer without the year-end note

const QString FormatoPercentual = QStringLiteral("#,0.00;-#,0.00");

enum class Tipo { Texto, Valor, Percentual };

// One line of a stacked heading; `nome` names the label a print handler rewrites.
struct Cabeca {
    QString texto;
    QString nome = {};
};

struct Coluna {
    QString campo;
    double largura;
    Tipo tipo;
    QStringList grupos;           // spanning headings over it, outermost first
    std::vector<Cabeca> linhas;   // its own heading lines, top to bottom
};

const std::vector<Coluna> &ColunasReceita()
{
    static const std::vector<Coluna> colunas{
        {QStringLiteral("NOME"), 118, Tipo::Texto, {}, {{QStringLiteral("RECEITAS")}}},
        {QStringLiteral("PREV_INICIAL"), 27, Tipo::Valor, {},
         {{QStringLiteral("PREVISÃO")}, {QStringLiteral("INICIAL")}}},
        {QStringLiteral("PREV_ATUAL"), 27, Tipo::Valor, {},
         {{QStringLiteral("PREVISÃO")}, {QStringLiteral("ATUALIZADA")}, {QStringLiteral("(a)")}}},
        {QStringLiteral("PERIODO"), 27, Tipo::Valor, {QStringLiteral("RECEITAS REALIZADAS")},
         {{QStringLiteral("BIMESTRE"), QStringLiteral("ppLabel17")}, {QStringLiteral("(b)")}}},
        {QStringLiteral("PERC1"), 14, Tipo::Percentual, {QStringLiteral("RECEITAS REALIZADAS")},
         {{QStringLiteral("%")}, {QStringLiteral("(b/a)")}}},
        {QStringLiteral("ACUMULADA"), 27, Tipo::Valor, {QStringLiteral("RECEITAS REALIZADAS")},
         {{QStringLiteral("ATÉ BIMESTRE"), QStringLiteral("ppLabel21")}, {QStringLiteral("(c)")}}},
        {QStringLiteral("PERC2"), 14, Tipo::Percentual, {QStringLiteral("RECEITAS REALIZADAS")},
         {{QStringLiteral("%")}, {QStringLiteral("(c/a)")}}},
        {QStringLiteral("AREALIZAR"), 27, Tipo::Valor, {},
         {{QStringLiteral("SALDO")}, {QStringLiteral("A REALIZAR")}, {QStringLiteral("(a-c)")}}},
    };
    return colunas;
}

const std::vector<Coluna> &ColunasDespesa()
{
    static const QString empenhadas = QStringLiteral("DESPESAS EMPENHADAS");
    static const QString executadas = QStringLiteral("DESPESAS EXECUTADAS");
    static const QString liquidadas = QStringLiteral("DESPESAS LIQUIDADAS");
    static const std::vector<Coluna> colunas{
        {QStringLiteral("NOME"), 70, Tipo::Texto, {}, {{QStringLiteral("DESPESAS")}}},
        {QStringLiteral("DOT_INICIAL"), 21.5, Tipo::Valor, {},
         {{QStringLiteral("DOTACAO")}, {QStringLiteral("INICIAL")}, {QStringLiteral("(d)")}}},
        {QStringLiteral("CRED_ADD"), 21.5, Tipo::Valor, {},
         {{QStringLiteral("CRÉDITOS")}, {QStringLiteral("ADICIONAIS")}, {QStringLiteral("(e)")}}},
        {QStringLiteral("DOT_ATUAL"), 21.5, Tipo::Valor, {},
         {{QStringLiteral("DOTAÇÃO")}, {QStringLiteral("ATUALIZADA")}, {QStringLiteral("(f)=(d+e)")}}},
        {QStringLiteral("DEMP_PER"), 21.5, Tipo::Valor, {empenhadas},
         {{QStringLiteral("BIMESTRE"), QStringLiteral("ppLabel28")}}},
        {QStringLiteral("DEMP_ACUM"), 21.5, Tipo::Valor, {empenhadas},
         {{QStringLiteral("ATÉ BIMESTRE"), QStringLiteral("ppLabel29")}}},
        {QStringLiteral("DLIQ_PER"), 21.5, Tipo::Valor, {executadas, liquidadas},
         {{QStringLiteral("BIMESTRE"), QStringLiteral("ppLabel54")}}},
        {QStringLiteral("DLIQ_ACUM"), 21.5, Tipo::Valor, {executadas, liquidadas},
         {{QStringLiteral("ATÉ BIMESTRE"), QStringLiteral("ppLabel55")}, {QStringLiteral("(g)")}}},
        {QStringLiteral("RP_NAO_PROCESSADO"), 21.5, Tipo::Valor, {executadas},
         {{QStringLiteral("INSCRITAS EM")},
          {QStringLiteral("RESTOS A")},
          {QStringLiteral("PAGAR NÃO")},
          {QStringLiteral("PROCESSADOS")},
          {QStringLiteral("(h)")}}},
        {QStringLiteral("DLIQ_PERC"), 17.5, Tipo::Percentual, {},
         {{QStringLiteral("%")}, {QStringLiteral("((g+h)/f)"), QStringLiteral("ppLabel42")}}},
        {QStringLiteral("SALDO"), 21.5, Tipo::Valor, {},
         {{QStringLiteral("SALDO")},
          {QStringLiteral("A LIQUIDAR"), QStringLiteral("ppLabel58")},
          {QStringLiteral("(f-(g+h))"), QStringLiteral("ppLabel40")}}},
    };
    return colunas;
}

const QString TextoObs = QStringLiteral(
    "Nota: Durante o exercício, somente as despesas liquidadas são consideradas executadas. No encerramento do "
    "exercício, as despesas não liquidadas inscritas em restos a pagar não processados são também consideradas "
    "executadas. Dessa forma, para maior transparência, as despesas executadas estão segregadas em:\n"
    ". a) Despesas liquidadas, consideradas aquelas em que houve a entrega do material ou serviço, nos termos do "
    "art. 63 da Lei 4.320/64;\n"
    ". b) Despesas empenhadas mas não liquidadas, inscritas em Restos a Pagar não processados, consideradas "
    "liquidadas no encerramento do exercício, por força do art.35, inciso II da Lei 4.320/64");

// What tells the two parts apart.
struct Parte {
    QString relatorio;   // the subreport's name
    QString prefixo;     // of the names of its own components ("ppRec", "ppDes")
    QString sufixo;      // "1" revenue, "2" expenditure
    QString entidade;    // label of the entity: "cli1", "ppLabel1"
    QString periodo;     // label of the period line: "PERI", "ppLabel10"
    const std::vector<Coluna> *colunas;
};

Component &titulo(ComponentList &lista, const QString &nome, double y, const QString &texto, bool negrito = true,
                  double fonte = FonteTitulo)
{
    return lista.label(nome, {0, y, Largura, LinhaTitulo}, texto).withFont(fonte, negrito).aligned(Align::Center);
}

// The national treasury's title lines and, in their place when shown, the TCE-PI ones.
void montaTitulos(Report &r, const Parte &p)
{
    ComponentList &cab = r.pageHeader.components;
    Component &stn = cab.region(p.prefixo + QStringLiteral("RegSTN"), {0, 0, Largura, 5 * LinhaTitulo + 1.5});
    ComponentList &s = stn.children;
    titulo(s, p.entidade, 0, {}, true, 8);
    titulo(s, p.prefixo + QStringLiteral("Tit1"), LinhaTitulo + 0.4,
           QStringLiteral("RELATÓRIO RESUMIDO DA EXECUÇÃO ORÇAMENTÁRIA"));
    titulo(s, p.prefixo + QStringLiteral("Tit2"), 2 * LinhaTitulo + 0.4, QStringLiteral("BALANÇO ORÇAMENTÁRIO"));
    titulo(s, p.prefixo + QStringLiteral("Tit3"), 3 * LinhaTitulo + 0.4,
           QStringLiteral("ORÇAMENTOS FISCAIS E DA SEGURIDADE SOCIAL"));
    titulo(s, p.periodo, 4 * LinhaTitulo + 0.4, {}, false);

    Component &pi = cab.region(QStringLiteral("ppR") + p.sufixo, {0, 0, Largura, 7 * LinhaTitulo + 1.5}).hidden();
    ComponentList &t = pi.children;
    titulo(t, p.prefixo + QStringLiteral("PiTit1"), 0, QStringLiteral("ANEXO XXV"));
    titulo(t, p.prefixo + QStringLiteral("PiTit2"), LinhaTitulo,
           QStringLiteral("RELATÓRIO RESUMIDO DA EXECUÇÃO ORÇAMENTÁRIA"));
    titulo(t, p.prefixo + QStringLiteral("PiTit3"), 2 * LinhaTitulo, QStringLiteral("BALANÇO ORÇAMENTÁRIO"));
    titulo(t, p.prefixo + QStringLiteral("PiTit4"), 3 * LinhaTitulo,
           QStringLiteral("ORÇAMENTO FISCAL E DA SEGURIDADE SOCIAL"));
    titulo(t, QStringLiteral("PERI") + p.sufixo, 4 * LinhaTitulo, {}, false);
    t.dbText(p.prefixo + QStringLiteral("PiEntidade"), {0, 5 * LinhaTitulo, Largura, LinhaTitulo},
             QStringLiteral("CLNT1"), QStringLiteral("Cliente"))
        .withFont(FonteTitulo, true)
        .aligned(Align::Center);
    t.dbText(p.prefixo + QStringLiteral("PiEndereco"), {0, 6 * LinhaTitulo, Largura, LinhaTitulo},
             QStringLiteral("END_CGC"), QStringLiteral("Cliente"))
        .withFont(FonteTabela)
        .aligned(Align::Center);

    r.pageHeader.onPrint([&stn, &pi](Band &, PrintContext &) { stn.visible = !pi.visible; });
}

// The annex line, the unit and the stacked column headings. A spanning heading is
// centred over the run of neighbouring columns that name it at the same level and
// underlined; each column's own lines fill the rows below its spanning headings,
// centred in them.
void montaCabecalhoColunas(Report &r, const Parte &p)
{
    ComponentList &cab = r.columnHeader.components;
    cab.label(p.prefixo + QStringLiteral("Anexo"), {0, 0, Largura * 0.75, 2.8},
              QStringLiteral("RREO - Anexo I (LRF, Art. 52, Inciso I, alíneas \"a\" e \"b\" do inciso II e §1º)"))
        .withFont(FonteTabela);
    cab.label(QStringLiteral("ppunid") + p.sufixo, {Largura * 0.75, 0, Largura * 0.25, 2.8}, QStringLiteral("R$ 1"))
        .withFont(FonteTabela)
        .aligned(Align::Right);

    const std::vector<Coluna> &colunas = *p.colunas;
    std::size_t linhas = 0;
    for (const Coluna &c : colunas) linhas = std::max(linhas, std::size_t(c.grupos.size()) + c.linhas.size());
    constexpr double topo = 3.5;
    const auto yLinha = [](double linha) { return topo + linha * LinhaCabecalho; };
    int n = 0;
    const auto proximoNome = [&] { return p.prefixo + QStringLiteral("Cab%1").arg(++n); };
    const auto rotulo = [&](const QString &nome, double x, double y, double w, const QString &texto) -> Component & {
        return cab.label(nome, {x, y, w, LinhaCabecalho}, texto).withFont(FonteTabela, true).aligned(Align::Center);
    };

    cab.line(proximoNome(), {0, topo - 0.3, Largura, 0});
    double x = 0;
    for (std::size_t i = 0; i < colunas.size(); ++i) {
        const Coluna &c = colunas[i];
        for (qsizetype nivel = 0; nivel < c.grupos.size(); ++nivel) {
            const QString &grupo = c.grupos[nivel];
            const auto mesmoGrupo = [&](std::size_t j) {
                return j < colunas.size() && colunas[j].grupos.size() > nivel && colunas[j].grupos[nivel] == grupo;
            };
            if (i > 0 && mesmoGrupo(i - 1)) continue;   // printed with the run's first column
            double largura = 0;
            for (std::size_t j = i; mesmoGrupo(j); ++j) largura += colunas[j].largura;
            rotulo(proximoNome(), x, yLinha(double(nivel)), largura, grupo);
            cab.line(proximoNome(), {x + 1, yLinha(double(nivel) + 1), largura - 2, 0});
        }
        const double livre = double(linhas) - double(c.grupos.size()) - double(c.linhas.size());
        double linha = double(c.grupos.size()) + livre / 2;
        for (const Cabeca &cabeca : c.linhas) {
            rotulo(cabeca.nome.isEmpty() ? proximoNome() : cabeca.nome, x, yLinha(linha), c.largura, cabeca.texto);
            linha += 1;
        }
        x += c.largura;
    }
    const double base = yLinha(double(linhas)) + 0.3;
    cab.line(proximoNome(), {0, base, Largura, 0});
    r.columnHeader.withHeight(base + 0.6);
}

// One line per record; lines without an SQL filter (headings, totals and special
// lines) in bold.
void montaDetalhe(Report &r, const Parte &p, const ComponentHandler &formatoValor)
{
    Band &detalhe = r.detail.withHeight(LinhaDetalhe);
    double x = 0;
    for (const Coluna &c : *p.colunas) {
        Component &campo = detalhe.dbText(p.prefixo + c.campo, {x + Folga, 0.2, c.largura - 2 * Folga, 2.5}, c.campo)
                               .withFont(FonteTabela);
        if (c.tipo == Tipo::Valor) campo.aligned(Align::Right).onPrint(formatoValor);
        else if (c.tipo == Tipo::Percentual) campo.aligned(Align::Right).format(FormatoPercentual);
        x += c.largura;
    }
    detalhe.onPrint([](Band &b, PrintContext &ctx) {
        const bool destaque = ctx.value(QStringLiteral("FILTRO")).toString().trimmed().isEmpty();
        for (Component &c : b.components.items()) c.font.bold = destaque;
    });
}

// Source and regulation lines of the header data, and the page of the part.
void montaRodape(Report &r, const Parte &p)
{
    ComponentList &rod = r.pageFooter.withHeight(RodapeBase).components;
    rod.line(p.prefixo + QStringLiteral("RodLinha"), {0, 0.3, Largura, 0});
    rod.dbText(p.prefixo + QStringLiteral("Fonte"), {0, 0.8, Largura - 40, 2.6}, QStringLiteral("FONTE_REL"),
               QStringLiteral("Cliente"))
        .withFont(FonteTabela);
    rod.dbText(p.prefixo + QStringLiteral("Portaria"), {0, 3.4, Largura - 40, 2.6}, QStringLiteral("PORTARIA_REL"),
               QStringLiteral("Cliente"))
        .withFont(FonteTabela);
    rod.system(p.prefixo + QStringLiteral("Pagina"), {Largura - 40, 0.8, 40, 2.6}, SystemValue::PageNofM)
        .withFont(FonteTabela)
        .aligned(Align::Right);
}

// The three signatures of the module's report parameters, under the last line.
void montaAssinaturas(Report &r, const Parte &p)
{
    Component &regiao =
        r.summary.components.region(QStringLiteral("ppRegAss") + p.sufixo, {0, 0, Largura, 17}).hidden();
    const double terco = Largura / 3;
    for (int i = 0; i < 3; ++i) {
        const double x = i * terco;
        const QString n = QString::number(i + 1);
        const QString nome = p.prefixo + QStringLiteral("Ass") + n;
        regiao.children.line(nome + QStringLiteral("Linha"), {x + 12, 11, terco - 24, 0});
        regiao.children
            .dbText(nome + QStringLiteral("Nome"), {x, 11.4, terco, 2.6}, QStringLiteral("NOME") + n,
                    QStringLiteral("DBPARAM"))
            .withFont(FonteTabela, true)
            .aligned(Align::Center);
        regiao.children
            .dbText(nome + QStringLiteral("Cargo"), {x, 14, terco, 2.6}, QStringLiteral("CARGO") + n,
                    QStringLiteral("DBPARAM"))
            .withFont(FonteTabela)
            .aligned(Align::Center);
    }
}

std::shared_ptr<Report> montaParte(const Parte &p, ReportPipeline &dados, const ComponentHandler &formatoValor)
{
    auto r = std::make_shared<Report>(p.relatorio);
    r->page.orientation = Orientation::Landscape;
    r->page.margins = {Margem, Margem, Margem, Margem};
    r->bind(dados);
    montaTitulos(*r, p);
    montaCabecalhoColunas(*r, p);
    montaDetalhe(*r, p, formatoValor);
    montaRodape(*r, p);
    montaAssinaturas(*r, p);
    return r;
}

// Closes a section of lines with a rule across the table.
void fechaGrupo(Group &g, const QString &nome)
{
    g.footer.withHeight(1).components.line(nome, {0, 0.4, Largura, 0});
}

}  // namespace

RelatorioAnexo1::RelatorioAnexo1(ReportPipeline &ppDBPipRec, ReportPipeline &ppDBPipDes)
{
    const ComponentHandler formatoValor = [this](Component &c, PrintContext &ctx) { ppDBText4Print(c, ctx); };

    auto receita = montaParte({QStringLiteral("RelatorioReceita"), QStringLiteral("ppRec"), QStringLiteral("1"),
                               QStringLiteral("cli1"), QStringLiteral("PERI"), &ColunasReceita()},
                              ppDBPipRec, formatoValor);
    receita->addGroup(QStringLiteral("PAGINA"), QStringLiteral("PAGINA")).together().footer.withHeight(2);
    fechaGrupo(receita->addGroup(QStringLiteral("GRUPO"), QStringLiteral("GRUPO")),
               QStringLiteral("ppRecLinhaGrupo"));

    auto despesa = montaParte({QStringLiteral("RelatorioDespesa"), QStringLiteral("ppDes"), QStringLiteral("2"),
                               QStringLiteral("ppLabel1"), QStringLiteral("ppLabel10"), &ColunasDespesa()},
                              ppDBPipDes, formatoValor);
    fechaGrupo(despesa->addGroup(QStringLiteral("GRUPO"), QStringLiteral("GRUPO")).together(),
               QStringLiteral("ppDesLinhaGrupo"));
    // ORDEM is part of the line, never shown.
    despesa->detail.dbText(QStringLiteral("ppDesORDEM"), {0, 0.2, 10, 2.5}, QStringLiteral("ORDEM")).hidden();
    despesa->pageFooter.name = QStringLiteral("ppFooterBand1");
    despesa->pageFooter.components.memo(QStringLiteral("obs"), {0, RodapeBase, Largura, 2.6}, TextoObs)
        .withFont(FonteTabela)
        .hidden();
    m_despesa = despesa.get();

    Relatorio1.page.orientation = Orientation::Landscape;
    Relatorio1.page.margins = {Margem, Margem, Margem, Margem};
    Relatorio1.detail.components.subReport(QStringLiteral("ppSubReceita"), {0, 0, Largura, 1}, receita,
                                           SubReportMode::Section);
    Relatorio1.detail.components.subReport(QStringLiteral("ppSubDespesa"), {0, 1, Largura, 1}, despesa,
                                           SubReportMode::Section);
    // Runs once, before either part starts its pages: the footer's height decides where
    // every expenditure page ends.
    Relatorio1.detail.onPrint([this](Band &, PrintContext &) { ajustaRodapeDespesa(); });

    const auto liga = [this](const QString &rotulo, void (RelatorioAnexo1::*handler)(Component &, PrintContext &)) {
        Relatorio1.component(rotulo).onPrint(
            [this, handler](Component &c, PrintContext &ctx) { (this->*handler)(c, ctx); });
    };
    liga(QStringLiteral("ppLabel17"), &RelatorioAnexo1::ppLabel17Print);
    liga(QStringLiteral("ppLabel28"), &RelatorioAnexo1::ppLabel28Print);
    liga(QStringLiteral("ppLabel54"), &RelatorioAnexo1::ppLabel54Print);
    liga(QStringLiteral("ppLabel21"), &RelatorioAnexo1::ppLabel21Print);
    liga(QStringLiteral("ppLabel29"), &RelatorioAnexo1::ppLabel29Print);
    liga(QStringLiteral("ppLabel55"), &RelatorioAnexo1::ppLabel60Print);
    liga(QStringLiteral("ppLabel40"), &RelatorioAnexo1::ppLabel40Print);
    liga(QStringLiteral("ppLabel42"), &RelatorioAnexo1::ppLabel42Print);
    liga(QStringLiteral("ppLabel58"), &RelatorioAnexo1::ppLabel58Print);
}

void RelatorioAnexo1::ajustaRodapeDespesa()
{
    const Component &obs = m_despesa->component(QStringLiteral("obs"));
    double altura = 0;
    if (obs.visible) {
        TextMetrics medida;
        const auto linhas = medida.wrap(obs.font, obs.caption, obs.rect.width()).size();
        altura = double(linhas) * medida.lineHeight(obs.font) + 0.5;
    }
    m_despesa->pageFooter.height = RodapeBase + altura;
}

QString RelatorioAnexo1::legendaNoPeriodo() const
{
    return legendas.mensal ? QStringLiteral("NO MÊS") : QStringLiteral("BIMESTRE");
}

QString RelatorioAnexo1::legendaAteOPeriodo() const
{
    return (QStringLiteral("Jan a ") + legendas.mesFinal.left(3) + u' ' + legendas.ano).toUpper();
}

void RelatorioAnexo1::ppLabel17Print(Component &self, PrintContext &) { self.caption = legendaNoPeriodo(); }
void RelatorioAnexo1::ppLabel28Print(Component &self, PrintContext &) { self.caption = legendaNoPeriodo(); }
void RelatorioAnexo1::ppLabel54Print(Component &self, PrintContext &) { self.caption = legendaNoPeriodo(); }
void RelatorioAnexo1::ppLabel21Print(Component &self, PrintContext &) { self.caption = legendaAteOPeriodo(); }
void RelatorioAnexo1::ppLabel29Print(Component &self, PrintContext &) { self.caption = legendaAteOPeriodo(); }
void RelatorioAnexo1::ppLabel60Print(Component &self, PrintContext &) { self.caption = legendaAteOPeriodo(); }

void RelatorioAnexo1::ppLabel40Print(Component &self, PrintContext &)
{
    self.caption = legendas.fimDoExercicio ? QStringLiteral("(f-(g+h))") : QStringLiteral("(f-g)");
}

void RelatorioAnexo1::ppLabel42Print(Component &self, PrintContext &)
{
    self.caption = legendas.fimDoExercicio ? QStringLiteral("((g+h)/f)") : QStringLiteral("(g/f)");
}

void RelatorioAnexo1::ppLabel58Print(Component &self, PrintContext &)
{
    self.caption = legendas.fimDoExercicio ? QStringLiteral("EXECUTAR") : QStringLiteral("LIQUIDAR");
}

void RelatorioAnexo1::ppDBText4Print(Component &self, PrintContext &) { self.displayFormat = legendas.formatoValor; }

}  // namespace q582
