/*
 * Builds the printed report of annex X from the pipeline's rows, one detail line per row, and
 * changes its columns section by section while printing. The row's QUADRO is mapped to a section
 * number, and that number selects the titles, column headings, fields and number formats. The
 * constructor lays out six value slots and registers print callbacks; these refill the same
 * components for the current row. The callbacks read the year, the expense title and the thousands
 * switch when they run, so these must be set before printing, and the object must stay at its
 * address because the callbacks hold its pointer.
 */
#include "rreo/anexo10/RelatorioAnexo10.h"

#include "platform/report/Paginator.h"
#include "platform/report/ReportPipeline.h"
#include "anexos/LeiauteAnexo.h"

namespace q582 {

using namespace report;
using namespace leiaute;

namespace {

constexpr int ColunasValor = 6;
constexpr double LarguraValor = 29;  // leaves the captions about 110 mm
// The captions get what six columns of 29 leave, Largura - 174. Widening a value column narrows
// the caption column by six times as much.
constexpr double LarguraNome = Largura - ColunasValor * LarguraValor;
// The heading for RESTOS is five lines long, which sets this height. The expense headings add up
// to two lines under tituloDespesas, so that title has room for three.
constexpr int LinhasCabecaColunas = 5;
// These are only the fields the slots are built with; the detail callback replaces the field of
// each visible slot. RESTOS comes before PERCENTUAL here, unlike in ColunaAnexo10, so the enum
// must not be used as an index into this array.
const char *const NomesCampos[ColunasValor] = {"PREV_INICIAL", "PREV_ATUAL", "PERIODO", "ACUMULADO", "RESTOS",
                                               "PERCENTUAL"};

double xValor(int coluna) { return LarguraNome + coluna * LarguraValor; }

// The print callbacks find the components again by these names, so building and lookup must both
// go through the same functions.
QString nomeCabeca(int coluna) { return QStringLiteral("ppCab%1").arg(coluna); }
QString nomeValor(int coluna) { return QStringLiteral("ppVal%1").arg(coluna); }

const QString Decimais = QStringLiteral("#,0.00;-#,0.00");
const QString Inteiros = QStringLiteral("#,0;-#,0");

}  // namespace

// Quadros 4 and 5 share section 2, so they print under one heading. From 6 to 15 the section is
// the quadro less 3: quadro 6 gives 3 and quadro 15 gives 12. Anything else, quadro 2 included,
// gives -1, which prints no titles and a single "Valor" column.
int RelatorioAnexo10::Secao(int quadro)
{
    switch (quadro) {
    case 1: return 0;
    case 3: return 1;
    case 4:
    case 5: return 2;
    default: return quadro >= 6 && quadro <= 15 ? quadro - 3 : -1;
    }
}

// The order here is the printed order from left to right. Each list must have as many entries as
// CabecasDaSecao returns for the same section, because both are aligned to the right by their
// size; a difference would put headings over the wrong values.
QStringList RelatorioAnexo10::CamposDaSecao(int secao)
{
    switch (secao) {
    case 0:
    case 1:
    case 2:
    case 6: return {"PREV_INICIAL", "PREV_ATUAL", "PERIODO", "ACUMULADO", "PERCENTUAL"};
    case 3:
    case 7:
    case 9: return {"PREV_INICIAL", "PREV_ATUAL", "PERIODO", "ACUMULADO", "RESTOS", "PERCENTUAL"};
    case 10: return {"PERIODO", "ACUMULADO"};
    // Section 11 uses the same two fields as section 10 but reversed: ACUMULADO prints under the
    // FUNDEB heading and PERIODO under FUNDEF.
    case 11: return {"ACUMULADO", "PERIODO"};
    default: return {"ACUMULADO"};
    }
}

// Percentages keep their decimals whatever the unit. Other values lose them when the report is in
// thousands, except for the ACUMULADO cases singled out here.
QString RelatorioAnexo10::Formato(int secao, const QString &campo, int seq, bool milhares)
{
    if (campo == u"PERCENTUAL") return Decimais;
    if (campo == u"ACUMULADO") {
        if (secao == 4 || secao == 5 || secao == 10 || secao == 11) return Decimais;
        if (secao == 8 || secao == 12) return !milhares || seq == 145 || seq == 207 ? Decimais : Inteiros;
    }
    return milhares ? Inteiros : Decimais;
}

// The header band has two title labels, so a third entry would never be printed.
QStringList RelatorioAnexo10::TitulosDaSecao(int secao, const QString &)
{
    switch (secao) {
    case 0:
        return {QStringLiteral("RECEITAS DO ENSINO"),
                QStringLiteral("RECEITA RESULTANTE DE IMPOSTOS (caput do art. 212 da Constituição)")};
    case 1: return {QStringLiteral("RECEITAS ADICIONAIS PARA FINANCIAMENTO DO ENSINO")};
    case 2: return {QStringLiteral("FUNDEB"), QStringLiteral("RECEITAS DO FUNDEB")};
    case 3: return {QStringLiteral("DESPESAS DO FUNDEB")};
    case 4:
        return {QStringLiteral("DEDUÇÕES PARA FINS DE LIMITE DO FUNDEB PARA PAGAMENTO DOS PROFISSIONAIS DO MAGISTÉRIO")};
    case 5: return {QStringLiteral("CONTROLE DA UTILIZAÇÃO DE RECURSOS NO EXERCÍCIO SUBSEQÜENTE")};
    case 6:
        return {QStringLiteral("MANUTENÇÃO E DESENVOLVIMENTO DO ENSINO - DESPESAS CUSTEADAS COM A RECEITA RESULTANTE DE "
                               "IMPOSTOS E RECURSOS DO FUNDEB"),
                QStringLiteral("RECEITAS COM AÇÕES TÍPICAS DE MDE")};
    case 7: return {QStringLiteral("DESPESAS COM AÇÕES TÍPICAS DE MDE")};
    case 8: return {QStringLiteral("DEDUÇÕES CONSIDERADAS PARA FINS DE LIMITE CONSTITUCIONAL")};
    case 9:
        return {QStringLiteral("OUTRAS INFORMAÇÕES PARA CONTROLE"),
                QStringLiteral("OUTRAS DESPESAS CUSTEADAS COM RECEITAS ADICIONAIS PARA FINANCIAMENTO DO ENSINO")};
    case 10:
        return {QStringLiteral("RESTOS A PAGAR INSCRITOS COM DISPONIBILIDADE FINANCEIRA DE REUCURSOS DE IMPOSTOS "
                               "VINCULADOS AO ENSINO")};
    case 11: return {QStringLiteral("FLUXO FINANCEIRO DOS RECURSOS")};
    case 12: return {QStringLiteral("AJUSTES NO CÁLCULO DO ÍNDICE")};
    }
    return {};
}

QStringList RelatorioAnexo10::CabecasDaSecao(int secao) const
{
    switch (secao) {
    case 0:
    case 1:
    case 2:
    case 6:
        return {QStringLiteral("PREVISÃO\nINICIAL"), QStringLiteral("PREVISÃO\nATUALIZADA (a)"),
                QStringLiteral("RECEITAS REALIZADAS\nNo Bimestre"), QStringLiteral("RECEITAS REALIZADAS\nAté o Bimestre (b)"),
                QStringLiteral("(c) =(b/a)x100 (%)")};
    case 3:
    case 7:
    case 9:
        return {QStringLiteral("DOTAÇÃO\nINICIAL"),
                QStringLiteral("DOTAÇÃO\nATUALIZADA(d)\n(d)"),
                tituloDespesas + QStringLiteral("\nNo Bimestre"),
                tituloDespesas + QStringLiteral("\nAté o Bimestre\n(e)"),
                QStringLiteral("INSCRITAS EM\nRESTOS A \nPAGAR NÃO\nPROCESSADOS\n(f)"),
                QStringLiteral("(g)=((e+f)/d)x100\n(%)")};
    case 10: return {QStringLiteral("SALDO ATÉ O BIMESTRE"), QStringLiteral("CANCELADO EM %1 (g)").arg(ano)};
    case 11: return {QStringLiteral("VALOR\nFUNDEB (h)"), QStringLiteral("FUNDEF")};
    case 12: return {QStringLiteral("VALOR")};
    default: return {QStringLiteral("Valor")};
    }
}

RelatorioAnexo10::RelatorioAnexo10(ReportPipeline &ppDBPipeline1)
{
    Report &r = Relatorio;
    PreparaPagina(r);
    r.bind(ppDBPipeline1);
    MontaTitulos(r, {QStringLiteral("ppX"),
                     QStringLiteral("1"),
                     QStringLiteral("ppCliente"),
                     QStringLiteral("ppPERI"),
                     {QStringLiteral("RELATÓRIO RESUMIDO DA EXECUÇÃO ORÇAMENTÁRIA"),
                      QStringLiteral("DEMONSTRATIVO DAS RECEITAS E DESPESAS COM MANUTENÇÃO E DESENVOLVIMENTO DO ENSINO - "
                                     "MDE - MUNICÍPIOS"),
                      QStringLiteral("ORÇAMENTO FISCAL E DA SEGURIDADE SOCIAL")},
                     {QStringLiteral("ANEXO XVIII"), QStringLiteral("RELATÓRIO RESUMIDO DA EXECUÇÃO ORÇAMENTÁRIA"),
                      QStringLiteral("DEMONSTRATIVO DAS RECEITAS E DESPESAS COM MANUTENÇÃO E DESENVOLVIMENTO DO ENSINO - "
                                     "MDE - MUNICÍPIOS"),
                      QStringLiteral("ORÇAMENTO FISCAL E DA SEGURIDADE SOCIAL")}});
    MontaCabecalhoColunas(r, QStringLiteral("ppX"), QStringLiteral("ppunid"),
                          QStringLiteral("RREO - ANEXO X (Lei nº9.394/1996,art.72)"), {});

    // Each section heads itself: its titles and its columns' headings.
    Group &secao = r.addGroup(QStringLiteral("ppGroup1"), {});
    // The group breaks on the computed section rather than on QUADRO, so going from quadro 4 to 5
    // starts no new section. Rows of one section must arrive together, or its heading would be
    // printed again.
    secao.key = [](PrintContext &ctx) { return QVariant(Secao(ctx.value(QStringLiteral("QUADRO")).toInt())); };
    secao.together();
    const double alturaTitulos = 2 * LinhaCabecalho;
    const double alturaCabeca = alturaTitulos + LinhasCabecaColunas * LinhaCabecalho + 1;
    ComponentList &cab = secao.header.withHeight(alturaCabeca).components;
    cab.line(QStringLiteral("ppXCabTopo"), {0, 0.3, Largura, 0});
    // The section's titles run above the columns' headings, across the table.
    for (int i = 0; i < 2; ++i)
        cab.label(QStringLiteral("ppTituloSecao%1").arg(i),
                  {Folga, 0.5 + i * LinhaCabecalho, Largura - 2 * Folga, LinhaCabecalho}, {})
            .withFont(FonteTabela, true);
    for (int c = 0; c < ColunasValor; ++c)
        cab.label(nomeCabeca(c), {xValor(c), 0.5 + alturaTitulos, LarguraValor, LinhasCabecaColunas * LinhaCabecalho}, {})
            .withFont(FonteTabela, true)
            .wrap()
            .aligned(Align::Center);
    cab.line(QStringLiteral("ppXCabBase"), {0, alturaCabeca - 0.5, Largura, 0});
    secao.header.onPrint([this, alturaCabeca](Band &b, PrintContext &ctx) {
        const int quadro = ctx.value(QStringLiteral("QUADRO")).toInt();
        const int s = Secao(quadro);
        // The FUNDEB receipts continue the deductions' section under its heading.
        b.height = quadro == 5 ? 0 : alturaCabeca;
        const QStringList titulos = TitulosDaSecao(s, ano);
        // value(i) gives an empty string past the end of the list, which clears the second title
        // left by an earlier section; at(i) would not allow that.
        for (int i = 0; i < 2; ++i)
            Relatorio.component(QStringLiteral("ppTituloSecao%1").arg(i)).caption = titulos.value(i);
        const QStringList cabecas = CabecasDaSecao(s);
        for (int c = 0; c < ColunasValor; ++c) {
            // Headings are pushed to the right. With five of them k is c - 1, so slot 0 is blank
            // and slot 5 takes the last heading; with two, k is c - 4 and only slots 4 and 5 are
            // filled.
            const int k = c - (ColunasValor - int(cabecas.size()));
            Relatorio.component(nomeCabeca(c)).caption = k >= 0 ? cabecas.at(k) : QString();
        }
    });
    // The inner group breaks on QUADRO itself, so quadros 4 and 5 are still closed separately
    // within their common section.
    FechaGrupo(r.addGroup(QStringLiteral("ppGroup2"), QStringLiteral("QUADRO")), QStringLiteral("ppXLinhaGrupo"));

    Band &detalhe = r.detail.withHeight(LinhaDetalhe);
    detalhe.name = QStringLiteral("ppDetailBand1");
    // The longest captions (line 44's total) go on to a second line rather than under the values.
    detalhe.dbText(QStringLiteral("NOME"), {Folga, 0.2, LarguraNome - 2 * Folga, 2.5}, QStringLiteral("NOME"))
        .withFont(FonteTabela)
        .wrap()
        .stretch();
    // The section's columns fill the right-hand columns, in the section's order.
    for (int c = 0; c < ColunasValor; ++c)
        detalhe.dbText(nomeValor(c), {xValor(c) + Folga, 0.2, LarguraValor - 2 * Folga, 2.5},
                       QString::fromLatin1(NomesCampos[c]))
            .withFont(FonteTabela)
            .aligned(Align::Right)
            .onPrint([this, c](Component &self, PrintContext &ctx) {
                const int s = Secao(ctx.value(QStringLiteral("QUADRO")).toInt());
                const QStringList campos = CamposDaSecao(s);
                // Same shift as for the headings, which keeps each value under its own title.
                const int k = c - (ColunasValor - int(campos.size()));
                // Visibility is set on every row because the slot is reused: slot 0 is hidden in a
                // five-column section and must come back in a six-column one.
                self.visible = k >= 0;
                if (k < 0) return;
                self.field = campos.at(k);
                self.displayFormat = Formato(s, self.field, ctx.value(QStringLiteral("SEQ")).toInt(), milhares);
            });

    MontaRodape(r, QStringLiteral("ppX"));
    r.summary.name = QStringLiteral("ppSummaryBand1");
    MontaAssinaturas(r, QStringLiteral("ppX"), QStringLiteral("1"));
    const QStringList notas = {
        QStringLiteral("1 Limites mínimos anuais a serem cumpridos no encerramento do exercício."),
        QStringLiteral("2 Art. 21, § 2º, Lei 11.494/2007: Até 5% dos recursos recebidos à conta dos Fundos, inclusive "
                       "relativos à complementação da União recebidos nos termos do § 1º do art. 6º desta Lei, poderão "
                       "ser utilizados no 1º trimestre do exercício imediatamente subseqüente, mediante a abertura de "
                       "crédito adicional.\""),
        QStringLiteral("3 Caput do art. 212 da CF/1988"),
        QStringLiteral("4 Os valores referentes à parcela dos Restos a Pagar inscritos sem disponibilidade financeira "
                       "vinculada à educação deverão ser informados somente no RREO do último bimestre do exercício."),
        QStringLiteral("5 Limites mínimos anuais a serem cumpridos no encerramento do exercício, no âmbito de atuação "
                       "prioritária, conforme LDB, art. 11, V."),
    };
    // The summary callback repeats this height as 2 * LinhaCabecalho, so the two must change
    // together.
    constexpr double AlturaNota = 2 * LinhaCabecalho;
    for (int i = 0; i < notas.size(); ++i)
        r.summary.components
            .memo(QStringLiteral("ppNota%1").arg(i + 1), {0, 18 + i * AlturaNota, Largura, AlturaNota}, notas.at(i))
            .withFont(FonteTabela)
            .wrap();
    // The list is captured by value because it is local to the constructor, while the callback
    // runs later.
    r.summary.onPrint([this, notas](Band &b, PrintContext &) {
        // The notes move up when the signatures are hidden: the first one starts at 18 with them
        // and at 1 without. The band height follows the same offset, so no gap of 17 remains.
        const double assinaturas = Relatorio.component(QStringLiteral("ppRegAss1")).visible ? 17 : 0;
        for (int i = 0; i < notas.size(); ++i)
            Relatorio.component(QStringLiteral("ppNota%1").arg(i + 1)).rect.moveTop(assinaturas + 1 + i * 2 * LinhaCabecalho);
        b.height = assinaturas + 2 + notas.size() * 2 * LinhaCabecalho;
    });
}

}  // namespace q582
