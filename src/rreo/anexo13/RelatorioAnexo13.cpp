/*
 * Builds the whole page in the constructor: titles, column headings, detail row, notes and
 * signatures, all placed from two column widths. The print run later sets formatoValor and fills
 * captions by component name. Handlers attached here read that state while printing, so the amount
 * format and the summary height follow the run, not the moment of construction.
 */
#include "rreo/anexo13/RelatorioAnexo13.h"

#include "platform/report/Paginator.h"
#include "platform/report/ReportPipeline.h"
#include "anexos/LeiauteAnexo.h"

#include <vector>

namespace q582 {

using namespace report;
using namespace leiaute;

namespace {

constexpr double LarguraAno = 41;
// The four amount columns share what the year leaves: 41 plus four times this width is exactly
// Largura, where the table's rules end.
constexpr double LarguraValor = (Largura - LarguraAno) / 4;

std::vector<Cabeca> linhas(std::initializer_list<const char *> textos)
{
    std::vector<Cabeca> c;
    for (const char *t : textos) c.push_back({QString::fromUtf8(t)});
    return c;
}

}  // namespace

RelatorioAnexo13::RelatorioAnexo13(ReportPipeline &ppDBPipeline1)
{
    Report &r = Relatorio;
    PreparaPagina(r);
    r.bind(ppDBPipeline1);
    const QStringList titulos = {
        QStringLiteral("RELATÓRIO RESUMIDO DA EXECUÇÃO ORÇAMENTÁRIA"),
        QStringLiteral("DEMONSTRATIVO DA PROJEÇÃO ATUARIAL DO REGIME PRÓPRIO DE PREVIDÊNCIA SOCIAL DOS SERVIDORES"),
        QStringLiteral("ORÇAMENTO DA SEGURIDADE SOCIAL")};
    MontaTitulos(r, {QStringLiteral("pp13"), QStringLiteral("1"), QStringLiteral("cli1"), QStringLiteral("PERI"), titulos,
                     QStringList{QStringLiteral("ANEXO XXXIII")} + titulos});
    MontaCabecalhoColunas(r, QStringLiteral("pp13"), QStringLiteral("ppunid"),
                          QStringLiteral("RREO - Anexo XIII (LRF, art. 53, § 1º, inciso II)"),
                          {{QStringLiteral("ANO"), LarguraAno, Tipo::Texto, {}, linhas({"EXERCÍCIO"})},
                           {QStringLiteral("RECEITA"), LarguraValor, Tipo::Valor, {},
                            linhas({"RECEITAS", "PREVIDENCIÁRIAS", "(a)"})},
                           {QStringLiteral("DESPESA"), LarguraValor, Tipo::Valor, {},
                            linhas({"DESPESAS", "PREVIDENCIÁRIAS", "(b)"})},
                           {QStringLiteral("RESULTADO"), LarguraValor, Tipo::Valor, {},
                            linhas({"RESULTADO", "PREVIDENCIÁRIO", "(c) = (a-b)"})},
                           {QStringLiteral("SALDO"), LarguraValor, Tipo::Valor, {},
                            linhas({"SALDO FINANCEIRO", "DO EXERCÍCIO", "(d) = (d exercício anterior) + (c)"})}});

    Band &detalhe = r.detail.withHeight(LinhaDetalhe);
    detalhe.name = QStringLiteral("ppDetailBand1");
    detalhe.dbText(QStringLiteral("ppANO"), {Folga, 0.2, LarguraAno - 2 * Folga, 2.5}, QStringLiteral("ANO"))
        .withFont(FonteTabela)
        .aligned(Align::Center);
    // The format is read through `this` as an amount prints, so a unit chosen after construction
    // still takes effect. The captured pointer is also a reason the class must stay uncopyable.
    const ComponentHandler formato = [this](Component &c, PrintContext &) { c.displayFormat = formatoValor; };
    // x starts at the right edge of the year and advances one column per field, so the field order
    // must stay that of the headings above.
    double x = LarguraAno;
    for (const char *campo : {"RECEITA", "DESPESA", "RESULTADO", "SALDO"}) {
        const QString nome = QString::fromLatin1(campo);
        detalhe.dbText(QStringLiteral("pp") + nome, {x + Folga, 0.2, LarguraValor - 2 * Folga, 2.5}, nome)
            .withFont(FonteTabela)
            .aligned(Align::Right)
            .onPrint(formato);
        x += LarguraValor;
    }

    // The notes under the table, then the signatures.
    ComponentList &fim = r.summary.withHeight(8).components;
    fim.line(QStringLiteral("pp13FimLinha"), {0, 0.3, Largura, 0});
    fim.label(QStringLiteral("ppLabel12"), {0, 1, Largura, 2.6}, {}).withFont(FonteTabela);
    fim.label(QStringLiteral("ppLabel14"), {0, 3.8, Largura, 2.6},
              QStringLiteral("2. Este demonstrativo utiliza as seguintes hipóteses:"))
        .withFont(FonteTabela);
    MontaAssinaturas(r, QStringLiteral("pp13"), QStringLiteral("1"));
    Component &assinaturas = r.component(QStringLiteral("ppRegAss1"));
    // The second note ends at 3.8 + 2.6 = 6.4; the signatures start just below it.
    assinaturas.rect.moveTop(7);
    // Settled at print time: 8 holds the notes alone, 25 adds room for the signatures when the run
    // has made them visible.
    r.summary.onPrint([&assinaturas](Band &b, PrintContext &) { b.height = assinaturas.visible ? 25 : 8; });
    MontaRodape(r, QStringLiteral("pp13"));
}

}  // namespace q582
