/*
 * Builds one report whose NATU sections share a single header band. The constructor places the
 * header labels once, and the band's print handler rewrites their captions from TitulosColunas and
 * LetrasColunas for the section about to print. Labels and texts are paired by position, so the
 * label table and the lists must keep the same order. Column geometry comes from two helpers used
 * by header and detail alike.
 */
#include "rreo/anexo14/RelatorioAnexo14.h"

#include "platform/report/Paginator.h"
#include "platform/report/ReportPipeline.h"
#include "anexos/LeiauteAnexo.h"

namespace q582 {

using namespace report;
using namespace leiaute;

namespace {

// The name takes what three amount columns of 50 leave, so the four columns fill Largura exactly.
constexpr double LarguraNome = Largura - 3 * 50;
constexpr double LarguraValor = 50;
constexpr int LinhasCabeca = 3;

// The labels of the section header: (name, column, heading line).
struct Rotulo {
    const char *nome;
    int coluna;
    int linha;
};
const Rotulo RotulosCabeca[] = {{"ppTitulo1", 0, 1}, {"ppPrevisao", 1, 0}, {"ppAtualizada", 1, 1},
                          {"ppTitulo2", 2, 0}, {"ppRealizadas", 2, 1}, {"ppARealizar", 3, 1}};
const char *const Letras[] = {"L1", "L2", "L3"};

// Column 0 is the name at the left edge. Column 1 starts at LarguraNome and column 3 at
// LarguraNome + 100.
double xColuna(int coluna) { return coluna == 0 ? 0 : LarguraNome + (coluna - 1) * LarguraValor; }
double larguraColuna(int coluna) { return coluna == 0 ? LarguraNome : LarguraValor; }

}  // namespace

// Each branch returns six texts, one per entry of RotulosCabeca; a shorter list would break the
// at() calls of the header handler. The last branch serves "S" and any other value, differing in
// one word, and leaves the name column untitled.
QStringList RelatorioAnexo14::TitulosColunas(const QString &natu)
{
    if (natu == u"C")
        return {QStringLiteral("RECEITAS"), QStringLiteral("PREVISÃO"), QStringLiteral("ATUALIZADA"),
                QStringLiteral("RECEITAS"), QStringLiteral("REALIZADAS"), QStringLiteral("A REALIZAR")};
    if (natu == u"D")
        return {QStringLiteral("DESPESAS"), QStringLiteral("DOTAÇÃO"), QStringLiteral("ATUALIZADA"),
                QStringLiteral("DESPESAS"), QStringLiteral("REALIZADAS"), QStringLiteral("A LIQUIDAR")};
    return {QString(), QStringLiteral("EXERCÍCIO"), QStringLiteral("ANTERIOR"), QStringLiteral("DO"),
            natu == u"S" ? QStringLiteral("EXERCÍCIO") : QStringLiteral("REALIZADAS"), QStringLiteral("ATUAL")};
}

// The letters run on across sections: (f)=(b-d) in "S" is revenue (b) from the first section less
// expenditure (d) from the second. A value other than "D" or "S" gets the revenue letters.
QStringList RelatorioAnexo14::LetrasColunas(const QString &natu)
{
    if (natu == u"D") return {QStringLiteral("(c)"), QStringLiteral("(d)"), QStringLiteral("(c-d)")};
    if (natu == u"S") return {QStringLiteral("(e)"), QStringLiteral("(f)=(b-d)"), QStringLiteral("(e+f)")};
    return {QStringLiteral("(a)"), QStringLiteral("(b)"), QStringLiteral("(a-b)")};
}

RelatorioAnexo14::RelatorioAnexo14(ReportPipeline &ppDBPipeline1)
{
    Report &r = Relatorio;
    PreparaPagina(r);
    r.bind(ppDBPipeline1);
    MontaTitulos(r, {QStringLiteral("pp14"),
                     QStringLiteral("1"),
                     QStringLiteral("cli1"),
                     QStringLiteral("PERI"),
                     {QStringLiteral("RELATÓRIO RESUMIDO DA EXECUÇÃO ORÇAMENTÁRIA"),
                      QStringLiteral("DEMONSTRATIVO DA RECEITA DE ALIENAÇÃO DE ATIVOS E APLICAÇÃO DOS RECURSOS"),
                      QStringLiteral("ORÇAMENTOS FISCAL E DA SEGURIDADE SOCIAL")},
                     {QStringLiteral("ANEXO XXXIV"), QStringLiteral("RELATÓRIO RESUMIDO DA EXECUÇÃO ORÇAMENTÁRIA"),
                      QStringLiteral("DEMONSTRATIVO DA RECEITA DE ALIENAÇÃO DE ATIVOS E APLICAÇÃO DOS RECURSOS"),
                      QStringLiteral("ORÇAMENTOS FISCAL E DA SEGURIDADE SOCIAL")}});
    MontaCabecalhoColunas(r, QStringLiteral("pp14"), QStringLiteral("ppunid"),
                          QStringLiteral("RREO - Anexo XIV (LRF, art. 53, § 1º, inciso III)"), {});

    // Each section heads itself: its titles and letters follow its own NATU.
    Group &natu = r.addGroup(QStringLiteral("ppGroup1"), QStringLiteral("NATU")).together();
    // Two title lines, one line of letters and one line to spare, plus 1 for the rules.
    ComponentList &cab = natu.header.withHeight((LinhasCabeca + 1) * LinhaCabecalho + 1).components;
    cab.line(QStringLiteral("pp14CabTopo"), {0, 0.3, Largura, 0});
    for (const Rotulo &t : RotulosCabeca)
        cab.label(QString::fromLatin1(t.nome),
                  {xColuna(t.coluna), 0.5 + t.linha * LinhaCabecalho, larguraColuna(t.coluna), LinhaCabecalho}, {})
            .withFont(FonteTabela, true)
            .aligned(Align::Center);
    for (int i = 0; i < 3; ++i)
        cab.label(QString::fromLatin1(Letras[i]), {xColuna(i + 1), 0.5 + 2 * LinhaCabecalho, LarguraValor, LinhaCabecalho},
                  LetrasColunas(QStringLiteral("C")).at(i))
            .withFont(FonteTabela, true)
            .aligned(Align::Center);
    cab.line(QStringLiteral("pp14CabBase"), {0, (LinhasCabeca + 1) * LinhaCabecalho + 0.5, Largura, 0});
    // Runs for each section header, with the context on that section's rows. NATU is trimmed
    // because padding would defeat the exact comparisons and select the fallback texts.
    natu.header.onPrint([this](Band &, PrintContext &ctx) {
        const QString n = ctx.value(QStringLiteral("NATU")).toString().trimmed();
        const QStringList titulos = TitulosColunas(n);
        for (std::size_t i = 0; i < std::size(RotulosCabeca); ++i)
            Relatorio.component(QString::fromLatin1(RotulosCabeca[i].nome)).caption = titulos.at(qsizetype(i));
        const QStringList letras = LetrasColunas(n);
        for (int i = 0; i < 3; ++i) Relatorio.component(QString::fromLatin1(Letras[i])).caption = letras.at(i);
    });
    FechaGrupo(r.addGroup(QStringLiteral("ppGroup2"), QStringLiteral("GRUPO")), QStringLiteral("pp14LinhaGrupo"));

    Band &detalhe = r.detail.withHeight(LinhaDetalhe);
    detalhe.name = QStringLiteral("ppDetailBand1");
    detalhe.dbText(QStringLiteral("NOME"), {Folga, 0.2, LarguraNome - 2 * Folga, 2.5}, QStringLiteral("NOME"))
        .withFont(FonteTabela);
    // Read while printing, so the unit's format may be set after the report is built.
    const ComponentHandler formato = [this](Component &c, PrintContext &) { c.displayFormat = formatoValor; };
    // Starts at 1 because column 0 is the name. The fields follow the letters: for revenue,
    // PREV_ATUAL is (a), ACUMULADA (b) and SALDO (a-b).
    int coluna = 1;
    for (const QString &campo : {QStringLiteral("PREV_ATUAL"), QStringLiteral("ACUMULADA"), QStringLiteral("SALDO")}) {
        detalhe.dbText(campo, {xColuna(coluna) + Folga, 0.2, LarguraValor - 2 * Folga, 2.5}, campo)
            .withFont(FonteTabela)
            .aligned(Align::Right)
            .onPrint(formato);
        ++coluna;
    }

    MontaRodape(r, QStringLiteral("pp14"));
    r.summary.name = QStringLiteral("ppSummaryBand1");
    MontaAssinaturas(r, QStringLiteral("pp14"), QStringLiteral("1"));
    // With the signatures hidden the band shrinks to 0 and takes no space after the last section;
    // shown, they need 17. The check waits for printing because visibility is set by the run.
    r.summary.onPrint([this](Band &b, PrintContext &) {
        b.height = Relatorio.component(QStringLiteral("ppRegAss1")).visible ? 17 : 0;
    });
}

}  // namespace q582
