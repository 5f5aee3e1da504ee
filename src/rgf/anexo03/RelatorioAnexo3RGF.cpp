/*
 * Lays out the whole report once, in the constructor, and adapts it later by component name.
 * Titles, amount format and the visibility of the percentage are settled by handlers while
 * printing, from the current record or the object's fields. The period columns are shown or hidden
 * through names built from the same prefix, so a name changed in the constructor must also change
 * in MostraColunas, which has to run before printing whenever the period changes.
 */
#include "rgf/anexo03/RelatorioAnexo3RGF.h"

#include "platform/report/Paginator.h"
#include "platform/report/ReportPipeline.h"
#include "rgf/CabecalhoRGF.h"
#include "rgf/PeriodoRGF.h"
#include "rgf/anexo03/GarantiasAnx03.h"
#include "anexos/LeiauteAnexo.h"

namespace q582 {

using namespace report;
using namespace leiaute;

namespace {

constexpr double LarguraValor = 40;
constexpr double LarguraPerc = 20;
// The caption column takes what the amounts leave: 4 * 40 + 20 = 180 is subtracted from the full
// width.
constexpr double LarguraNome = Largura - 4 * LarguraValor - LarguraPerc;
// Room for three heading lines; the group title sits on the second.
constexpr double AlturaCabeca = 3 * LinhaCabecalho + 1;

const QString Prefixo = QStringLiteral("ppAnx3");

}  // namespace

QString RelatorioAnexo3RGF::TituloGrupo(const QString &natu)
{
    return natu == u"A" ? QStringLiteral("GARANTIAS CONCEDIDAS") : QStringLiteral("CONTRAGARANTIAS RECEBIDAS");
}

RelatorioAnexo3RGF::RelatorioAnexo3RGF(ReportPipeline &ppDBPipeline1)
{
    Report &r = Relatorio;
    MontaCabecalhoRGF(r, Prefixo, QStringLiteral("DEMONSTRATIVO DAS GARANTIAS E CONTRAGARANTIAS DE VALORES"),
                      QStringLiteral("ANEXO XXXIX"),
                      QStringLiteral("RGF - ANEXO III (LRF, art. 55, inciso I, alínea \"c\" e art. 40, § 1º)"));
    r.bind(ppDBPipeline1);

    // Each nature heads its lines with the column titles.
    Group &grupo = r.addGroup(QStringLiteral("ppGroup1"), QStringLiteral("NATU")).together();
    // The extra 0.6 leaves space for the closing rule, drawn at AlturaCabeca + 0.4.
    ComponentList &cab = grupo.header.withHeight(AlturaCabeca + 0.6).components;
    cab.line(Prefixo + QStringLiteral("CabTopo"), {0, 0.2, Largura, 0});
    // Created without text, because the title depends on the group being printed. The header's
    // handler keeps a reference to this label, so it must stay in place as long as the report
    // exists.
    Component &tit = cab.label(QStringLiteral("Tit"), {Folga, 0.4 + LinhaCabecalho, LarguraNome, LinhaCabecalho}, {})
                         .withFont(FonteTabela, true);
    // Full height of a heading below the top margin: the opening balance uses it all, while the
    // period headings give up one line to the year's title.
    const double alturaTitulo = AlturaCabeca - 0.4;
    cab.label(Prefixo + QStringLiteral("TitSaldo"), {LarguraNome, 0.4, LarguraValor, alturaTitulo},
              QStringLiteral("SALDO EXERCÍCIO ANTERIOR"))
        .withFont(FonteTabela, true)
        .aligned(Align::Center)
        .wrap();
    // Spans the three period columns and keeps that width when some of them are hidden.
    cab.label(Prefixo + QStringLiteral("TitAno"), {LarguraNome + LarguraValor, 0.4, 3 * LarguraValor, LinhaCabecalho},
              QStringLiteral("SALDO DO EXERCÍCIO"))
        .withFont(FonteTabela, true)
        .aligned(Align::Center);
    // Column k starts k widths after the captions, as k = 0 is the opening balance. The wording is
    // provisional: MostraColunas replaces it for semesters.
    for (int k = 1; k <= 3; ++k)
        cab.label(Prefixo + QStringLiteral("TitQUADR%1").arg(k),
                  {LarguraNome + k * LarguraValor, 0.4 + LinhaCabecalho, LarguraValor, alturaTitulo - LinhaCabecalho},
                  QStringLiteral("Até o %1º Quadrimestre").arg(k))
            .withFont(FonteTabela, true)
            .aligned(Align::Center)
            .wrap();
    cab.line(Prefixo + QStringLiteral("CabBase"), {0, AlturaCabeca + 0.4, Largura, 0});
    grupo.header.onPrint([&tit](Band &, PrintContext &ctx) {
        tit.caption = TituloGrupo(ctx.value(QStringLiteral("NATU")).toString());
    });

    Band &detalhe = r.detail.withHeight(LinhaDetalhe);
    detalhe.name = QStringLiteral("ppDetailBand1");
    detalhe.dbText(QStringLiteral("NOME"), {Folga + 2, 0.2, LarguraNome - 2 * Folga - 2, 2.5}, QStringLiteral("NOME"))
        .withFont(FonteTabela);
    // The format is read as each amount prints, so it can be set after construction. The handler
    // holds `this`, which is one reason the report must not be copied.
    const ComponentHandler formato = [this](Component &c, PrintContext &) { c.displayFormat = formatoValor; };
    int coluna = 0;
    for (const QString &campo : {QStringLiteral("EXER_ANT"), QStringLiteral("QUADR1"), QStringLiteral("QUADR2"),
                                 QStringLiteral("QUADR3")}) {
        // The offsets match the headings: QUADR2 has index 2 and starts 80 after the captions.
        detalhe.dbText(Prefixo + campo, {LarguraNome + coluna * LarguraValor + Folga, 0.2, LarguraValor - 2 * Folga, 2.5},
                       campo)
            .withFont(FonteTabela)
            .aligned(Align::Right)
            .onPrint(formato);
        ++coluna;
    }
    // The typed percentage beside the limit line only.
    detalhe.label(QStringLiteral("PERC"), {LarguraNome + 4 * LarguraValor + Folga, 0.2, LarguraPerc - 2 * Folga, 2.5}, {})
        .withFont(FonteTabela)
        .onPrint([](Component &c, PrintContext &ctx) {
            // Decided again for each record, since the same label serves all the detail lines; its
            // text is set from outside by the name PERC.
            c.visible = ctx.value(QStringLiteral("SEQ")).toInt() == GarantiasAnx03::LinhaLimite;
        });
    FechaGrupo(grupo, Prefixo + QStringLiteral("LinhaGrupo"));

    MontaRodape(r, Prefixo);
    MontaAssinaturas(r, Prefixo, QStringLiteral("1"));
    r.summary.name = QStringLiteral("ppSummaryBand1");
    r.summary.onPrint([this](Band &b, PrintContext &) {
        // Checked at print time, as the signatures may be hidden after construction; without them
        // the band takes up no space.
        b.height = Relatorio.component(QStringLiteral("ppRegAss1")).visible ? 17 : 0;
    });
}

void RelatorioAnexo3RGF::MostraColunas(const PeriodoRGF &periodo, const QString &ano)
{
    // Also the number of columns shown: 2 for the second quadrimester, which leaves the third
    // hidden.
    const int mostradas = periodo.indiceColuna();
    const QString tipo = periodo.tipo == Semestre ? QStringLiteral("Semestre") : QStringLiteral("Quadrimestre");
    for (int k = 1; k <= 3; ++k) {
        // Visibility is set both ways, so a later run for a longer period brings back columns an
        // earlier one hid. The opening balance is not touched.
        const bool visivel = k <= mostradas;
        Relatorio.setVisible(Prefixo + QStringLiteral("TitQUADR%1").arg(k), visivel);
        Relatorio.setVisible(Prefixo + QStringLiteral("QUADR%1").arg(k), visivel);
        Relatorio.setCaption(Prefixo + QStringLiteral("TitQUADR%1").arg(k), QStringLiteral("Até o %1º ").arg(k) + tipo);
    }
    Relatorio.setCaption(Prefixo + QStringLiteral("TitAno"), QStringLiteral("SALDO DO EXERCÍCIO ") + ano);
}

}  // namespace q582
