/*
 * Lays out a report of amounts per destination of resources from a model of columns, texts and
 * name prefix. The constructor builds the main table grouped by VINCULADO, then puts the pension
 * table and the signatures into its summary as subreports. linhaValores places the amount columns
 * of detail, group total and grand total alike, which keeps them aligned across both tables. Group
 * captions, zeros of totals and number formats are settled by handlers while printing; several of
 * them hold `this`, so the object must stay at its address as long as the report can print.
 */
#include "rgf/RelatorioDestinacaoRGF.h"

#include "platform/report/Paginator.h"
#include "platform/report/ReportPipeline.h"

namespace q582 {

using namespace report;
using namespace leiaute;

namespace {

const QString CampoNome = QStringLiteral("VINCODIGONOME");

Component &texto(ComponentList &lista, const QString &nome, const QRectF &r, const QString &caption, bool negrito)
{
    return lista.label(nome, r, caption).withFont(FonteTabela, negrito);
}

}  // namespace

QString RelatorioDestinacaoRGF::TituloGrupo(const QString &vinculado)
{
    // Any other value gives an empty caption, so such a group prints without a title.
    if (vinculado == u"A") return QStringLiteral("RECURSOS VINCULADOS");
    if (vinculado == u"B") return QStringLiteral("RECURSOS NÃO VINCULADOS");
    return {};
}

QString RelatorioDestinacaoRGF::TotalGrupo(const QString &vinculado)
{
    // The (I) and (II) here are the terms the grand total's "(I+II)" refers to.
    if (vinculado == u"A") return QStringLiteral("TOTAL DOS RECURSOS VINCULADOS (I)");
    if (vinculado == u"B") return QStringLiteral("TOTAL DOS RECURSOS NÃO VINCULADOS (II)");
    return {};
}

QString RelatorioDestinacaoRGF::zeroTotal() const
{
    // Matches the zero to the number format: the format without decimals gets "0", any other
    // "0,00".
    return formatoValor == u"#,0;-#,0" ? QStringLiteral("0") : QStringLiteral("0,00");
}

void RelatorioDestinacaoRGF::linhaValores(ComponentList &lista, const QString &nome, double y,
                                          const QString &resetGrupo, bool detalhe)
{
    // The format is read when the component prints, so `formatoValor` may still change after
    // construction.
    const ComponentHandler formato = [this](Component &c, PrintContext &) { c.displayFormat = formatoValor; };
    // Column 0 holds the name, so the amounts start at its right edge and the loop at index 1.
    double x = m_modelo.colunas.front().largura;
    int n = 0;
    for (std::size_t i = 1; i < m_modelo.colunas.size(); ++i) {
        const Coluna &c = m_modelo.colunas[i];
        const QRectF r{x + Folga, 0.2 + y, c.largura - 2 * Folga, 2.5};
        // The number counts fixed-zero columns too, so a component's suffix is its column's index
        // in the model: column 3 gives suffix 3.
        const QString nomeCampo = nome + QString::number(++n);
        if (c.campo.isEmpty()) {
            // Cancelled commitments are never computed: the column shows a fixed zero.
            Component &zero = texto(lista, nomeCampo, r, QStringLiteral("0,00"), !detalhe).aligned(Align::Right);
            // Totals take their zero from zeroTotal() at print time; detail rows keep the text
            // given above.
            if (!detalhe) zero.onPrint([this](Component &self, PrintContext &) { self.caption = zeroTotal(); });
        } else if (detalhe) {
            lista.dbText(nomeCampo, r, c.campo).withFont(FonteTabela).aligned(Align::Right).onPrint(formato);
        } else {
            // `resetGrupo` names the group whose change restarts the sum; the grand totals pass an
            // empty name and run over the whole table.
            lista.sum(nomeCampo, r, c.campo, resetGrupo).withFont(FonteTabela, true).aligned(Align::Right).onPrint(formato);
        }
        x += c.largura;
    }
}

RelatorioDestinacaoRGF::RelatorioDestinacaoRGF(ReportPipeline &tabela, ReportPipeline &previdencia,
                                               ModeloDestinacao modelo)
    : m_modelo(std::move(modelo))
{
    // `modelo` has been moved from by now, so everything below must read the member through `m`.
    const ModeloDestinacao &m = m_modelo;
    const double larguraNome = m.colunas.front().largura;
    Report &r = Relatorio;
    PreparaPagina(r);
    r.bind(tabela);
    const QString relatorio = QStringLiteral("RELATÓRIO DE GESTÃO FISCAL");
    const QString orcamentos = QStringLiteral("ORÇAMENTOS FISCAIS E DA SEGURIDADE SOCIAL");
    MontaTitulos(r, {m.prefixo, m.sufixoPI, m.rotuloEntidade, m.rotuloPeriodo, {relatorio, orcamentos, QString()},
                     {m.tituloPI, relatorio, QString(), orcamentos}});
    // The third title line was passed empty in both layouts; it gets the model's own label names
    // here so that its text can be set later by name. This has to follow MontaTitulos, which
    // creates the components under the prefixed names.
    r.component(m.prefixo + QStringLiteral("Tit3")).name = m.rotuloTitulo;
    r.component(m.prefixo + QStringLiteral("PiTit3")).name = m.rotuloTituloPI;
    MontaCabecalhoColunas(r, m.prefixo, QStringLiteral("ppunid"), m.linhaAnexo, m.colunas);

    // Earmarked, then non-earmarked resources, each headed and totalled.
    const QString nomeGrupo = m.prefixo + QStringLiteral("GrupoVinculado");
    Group &grupo = r.addGroup(nomeGrupo, QStringLiteral("VINCULADO"));
    Component &titulo = texto(grupo.header.withHeight(LinhaDetalhe + 0.5).components, m.prefixo + QStringLiteral("GrupoTit"),
                              {Folga, 0.4, larguraNome, 2.5}, {}, true);
    grupo.header.onPrint([&titulo](Band &, PrintContext &ctx) {
        // Trimmed because a fixed-width column may pad the letter with blanks, and TituloGrupo
        // compares it exactly.
        titulo.caption = TituloGrupo(ctx.value(QStringLiteral("VINCULADO")).toString().trimmed());
    });
    ComponentList &rodapeGrupo = grupo.footer.withHeight(LinhaDetalhe + 1).components;
    rodapeGrupo.line(m.prefixo + QStringLiteral("GrupoLinha"), {0, 0.2, Largura, 0});
    // The footer handler keeps a reference to this component while linhaValores adds more to the
    // same list, so the list must not move its components as it grows.
    Component &total = texto(rodapeGrupo, m.prefixo + QStringLiteral("GrupoTotal"), {Folga, 0.4, larguraNome, 2.5}, {}, true);
    // linhaValores adds 0.2 to the offset, so 0.2 + 0.2 = 0.4 puts the sums level with the
    // caption; detail rows pass 0 and land at 0.2, like their name field.
    linhaValores(rodapeGrupo, m.prefixo + QStringLiteral("GrupoSoma"), 0.2, nomeGrupo, false);
    grupo.footer.onPrint([&total](Band &, PrintContext &ctx) {
        total.caption = TotalGrupo(ctx.value(QStringLiteral("VINCULADO")).toString().trimmed());
    });

    Band &detalhe = r.detail.withHeight(LinhaDetalhe);
    detalhe.name = QStringLiteral("ppDetailBand1");
    // Indented by 2 against the group title, with the width cut by the same 2 so that the name
    // stays inside its column.
    detalhe.dbText(m.prefixo + CampoNome, {Folga + 2, 0.2, larguraNome - 2 * Folga - 2, 2.5}, CampoNome).withFont(FonteTabela);
    linhaValores(detalhe.components, m.prefixo + QStringLiteral("Valor"), 0, {}, true);

    // The grand total, then the pension scheme's table and the signatures, flowing one
    // after the other.
    ComponentList &fim = r.summary.withHeight(3 * LinhaDetalhe).components;
    fim.line(m.prefixo + QStringLiteral("TotalLinha"), {0, 0.2, Largura, 0});
    texto(fim, m.prefixo + QStringLiteral("TotalIII"), {Folga, 0.4, larguraNome, 2.5}, QStringLiteral("TOTAL (III) = (I+II)"), true);
    // No group name: these sums run through both groups.
    linhaValores(fim, m.prefixo + QStringLiteral("TotalSoma"), 0.2, {}, false);
    fim.line(m.prefixo + QStringLiteral("TotalBase"), {0, LinhaDetalhe + 0.6, Largura, 0});

    auto prev = std::make_shared<Report>(QStringLiteral("RelatorioPrevidencia"));
    // The pension table has its own pipeline but the same column model, so that pipeline must
    // offer VINCODIGONOME and the same amount fields as the main one.
    prev->bind(previdencia);
    ComponentList &cabPrev = prev->title.withHeight(LinhaDetalhe + 2).components;
    texto(cabPrev, m.prefixo + QStringLiteral("PrevTit"), {Folga, 1, Largura, 2.5},
          QStringLiteral("REGIME PRÓPRIO DE PREVIDÊNCIA DOS SERVIDORES"), true);
    cabPrev.line(m.prefixo + QStringLiteral("PrevLinha"), {0, LinhaDetalhe + 1.6, Largura, 0});
    Band &detPrev = prev->detail.withHeight(LinhaDetalhe);
    // "Prev" in the names keeps these components apart from those of the main table, which share
    // the prefix.
    detPrev.dbText(m.prefixo + QStringLiteral("Prev") + CampoNome, {Folga + 2, 0.2, larguraNome - 2 * Folga - 2, 2.5}, CampoNome)
        .withFont(FonteTabela);
    linhaValores(detPrev.components, m.prefixo + QStringLiteral("PrevValor"), 0, {}, true);
    ComponentList &fimPrev = prev->summary.withHeight(LinhaDetalhe + 1).components;
    fimPrev.line(m.prefixo + QStringLiteral("PrevTotalLinha"), {0, 0.2, Largura, 0});
    texto(fimPrev, m.prefixo + QStringLiteral("PrevTotal"), {Folga, 0.4, larguraNome, 2.5}, QStringLiteral("TOTAL"), true);
    linhaValores(fimPrev, m.prefixo + QStringLiteral("PrevSoma"), 0.2, {}, false);
    fim.subReport(QStringLiteral("SUBPREVIDENCIA"), {0, LinhaDetalhe + 1, Largura, 1}, prev);

    auto rodape = std::make_shared<Report>(QStringLiteral("SUBASSINATURAS"));
    rodape->detail.withHeight(22);
    // Placed one unit below the pension subreport, so the signatures come after that table.
    fim.subReport(QStringLiteral("SUBASSINATURAS"), {0, LinhaDetalhe + 2, Largura, 1}, rodape);
    // The region starts hidden and its name ends in the model's `assinaturas`; the signatures
    // print once the region with that name is made visible.
    Component &assinaturas =
        rodape->detail.components.region(QStringLiteral("ppRegAss") + m.assinaturas, {0, 0, Largura, 21}).hidden();
    // Three equal blocks, with the line inset by 8 on each side. For a Largura of 180 each block
    // is 60 wide: the third starts at 120 and its line runs from 128 for 44. Names and posts come
    // from NOME1 to NOME3 and CARGO1 to CARGO3 of DBPARAM, as this subreport is not bound to a
    // table here.
    for (int i = 0; i < 3; ++i) {
        const double terco = Largura / 3;
        const double x = i * terco;
        const QString n = QString::number(i + 1);
        assinaturas.children.line(m.prefixo + QStringLiteral("Ass%1Linha").arg(n), {x + 8, 14, terco - 16, 0});
        assinaturas.children
            .dbText(m.prefixo + QStringLiteral("Ass%1Nome").arg(n), {x, 14.4, terco, 2.6}, QStringLiteral("NOME") + n,
                    QStringLiteral("DBPARAM"))
            .withFont(FonteTabela, true)
            .aligned(Align::Center);
        assinaturas.children
            .dbText(m.prefixo + QStringLiteral("Ass%1Cargo").arg(n), {x, 17, terco, 2.6}, QStringLiteral("CARGO") + n,
                    QStringLiteral("DBPARAM"))
            .withFont(FonteTabela)
            .aligned(Align::Center);
    }

    MontaRodape(r, m.prefixo);
}

}  // namespace q582
