/*
 * Adds the shared frame of an annex report to the bands of a Report: titles in the page header,
 * stacked headings in the column header, fields on the detail band, source texts in the page
 * footer and signatures in the summary. Positions are computed in millimetres from the constants
 * of the header. The same vector of columns has to go to the heading and the detail functions,
 * since each adds up the widths on its own and only equal widths keep a field under its heading.
 * Two regions are created hidden, and whatever shows them acts after the layout is built.
 */
#include "anexos/LeiauteAnexo.h"

#include <algorithm>

namespace q582::leiaute {

using namespace report;

void PreparaPagina(Report &r)
{
    r.page.orientation = Orientation::Landscape;
    r.page.margins = {Margem, Margem, Margem, Margem};
}

Component &Titulo(ComponentList &lista, const QString &nome, double y, const QString &texto, bool negrito,
                  double fonte)
{
    return lista.label(nome, {0, y, Largura, LinhaTitulo}, texto).withFont(fonte, negrito).aligned(Align::Center);
}

void MontaTitulos(Report &r, const Titulos &p)
{
    ComponentList &cab = r.pageHeader.components;
    // Two lines come on top of `stn`, the entity and the period: three titles give 5 * 3.2 + 1.5 =
    // 17.5 mm.
    Component &stn = cab.region(p.prefixo + QStringLiteral("RegSTN"),
                                {0, 0, Largura, double(p.stn.size() + 2) * LinhaTitulo + 1.5});
    ComponentList &s = stn.children;
    Titulo(s, p.entidade, 0, {}, true, 8);
    for (qsizetype i = 0; i < p.stn.size(); ++i)
        Titulo(s, p.prefixo + QStringLiteral("Tit%1").arg(i + 1), double(i + 1) * LinhaTitulo + 0.4, p.stn[i]);
    Titulo(s, p.periodo, double(p.stn.size() + 1) * LinhaTitulo + 0.4, {}, false);

    const double linhasPi = double(p.piaui.size() + 3);
    // Starts at the same top as the treasury's region, so the two overlap and only one may print.
    // Four lines plus the period, the name and END_CGC make 7 * 3.2 + 1.5 = 23.9 mm.
    Component &pi = cab.region(QStringLiteral("ppR") + p.sufixo, {0, 0, Largura, linhasPi * LinhaTitulo + 1.5}).hidden();
    ComponentList &t = pi.children;
    for (qsizetype i = 0; i < p.piaui.size(); ++i)
        Titulo(t, p.prefixo + QStringLiteral("PiTit%1").arg(i + 1), double(i) * LinhaTitulo, p.piaui[i]);
    // Counts lines after the `piaui` block: with four of them y(0) is 12.8, y(1) 16 and y(2) 19.2.
    const auto y = [&p](qsizetype depois) { return double(p.piaui.size() + depois) * LinhaTitulo; };
    Titulo(t, QStringLiteral("PERI") + p.sufixo, y(0), {}, false);
    t.dbText(p.prefixo + QStringLiteral("PiEntidade"), {0, y(1), Largura, LinhaTitulo},
             QStringLiteral("CLNT1"), QStringLiteral("Cliente"))
        .withFont(FonteTitulo, true)
        .aligned(Align::Center);
    t.dbText(p.prefixo + QStringLiteral("PiEndereco"), {0, y(2), Largura, LinhaTitulo},
             QStringLiteral("END_CGC"), QStringLiteral("Cliente"))
        .withFont(FonteTabela)
        .aligned(Align::Center);

    // The choice is made when the header prints, because `pi` may be shown after this function
    // returns. The handler keeps references to both regions, so they must stay in place in the
    // header for as long as the report can print.
    r.pageHeader.onPrint([&stn, &pi](Band &, PrintContext &) { stn.visible = !pi.visible; });
}

void MontaCabecalhoColunas(Report &r, const QString &prefixo, const QString &rotuloUnidade, const QString &linhaAnexo,
                           const std::vector<Coluna> &colunas)
{
    ComponentList &cab = r.columnHeader.components;
    cab.label(prefixo + QStringLiteral("Anexo"), {0, 0, Largura * 0.75, 2.8}, linhaAnexo).withFont(FonteTabela);
    cab.label(rotuloUnidade, {Largura * 0.75, 0, Largura * 0.25, 2.8}, QStringLiteral("R$ 1"))
        .withFont(FonteTabela)
        .aligned(Align::Right);
    // At 3.5 mm the table's first rule falls at 3.2, clear of the annex line, which ends at 2.8.
    MontaCabecalhoTabela(r, prefixo, colunas, 3.5);
}

void MontaCabecalhoTabela(Report &r, const QString &prefixo, const std::vector<Coluna> &colunas, double topo)
{
    ComponentList &cab = r.columnHeader.components;
    std::size_t linhas = 0;
    // The tallest column sets the number of rows for all: one with two spanning headings and one
    // line of its own makes three.
    for (const Coluna &c : colunas) linhas = std::max(linhas, std::size_t(c.grupos.size()) + c.linhas.size());
    const auto yLinha = [topo](double linha) { return topo + linha * LinhaCabecalho; };
    int n = 0;
    // Labels and rules draw on one counter in the order they are created, so a new column or
    // spanning heading renumbers those after it. A heading that a handler must find needs its own
    // `nome`, which is used without the prefix and takes no number.
    const auto proximoNome = [&] { return prefixo + QStringLiteral("Cab%1").arg(++n); };
    const auto rotulo = [&](const QString &nome, double x, double y, double w, const QString &texto) -> Component & {
        return cab.label(nome, {x, y, w, LinhaCabecalho}, texto).withFont(FonteTabela, true).aligned(Align::Center);
    };

    cab.line(proximoNome(), {0, topo - 0.3, Largura, 0});
    double x = 0;
    for (std::size_t i = 0; i < colunas.size(); ++i) {
        const Coluna &c = colunas[i];
        for (qsizetype nivel = 0; nivel < c.grupos.size(); ++nivel) {
            const QString &grupo = c.grupos[nivel];
            // True when column j exists and names this heading at this level; the bounds test is
            // also what ends the width loop at the last column.
            const auto mesmoGrupo = [&](std::size_t j) {
                return j < colunas.size() && colunas[j].grupos.size() > nivel && colunas[j].grupos[nivel] == grupo;
            };
            if (i > 0 && mesmoGrupo(i - 1)) continue;   // printed with the run's first column
            double largura = 0;
            // Neighbours of 20 and 25 mm under one heading give a label of 45 mm, and a rule of 43
            // mm that starts 1 mm in, so the rules of adjoining headings don't touch.
            for (std::size_t j = i; mesmoGrupo(j); ++j) largura += colunas[j].largura;
            rotulo(proximoNome(), x, yLinha(double(nivel)), largura, grupo);
            cab.line(proximoNome(), {x + 1, yLinha(double(nivel) + 1), largura - 2, 0});
        }
        // Rows left over are split above and below the column's own lines: in a four-row heading,
        // one spanning heading and one line leave 2, so the line goes to row 1 + 2 / 2 = 2,
        // counted from 0. An odd remainder gives half rows.
        const double livre = double(linhas) - double(c.grupos.size()) - double(c.linhas.size());
        double linha = double(c.grupos.size()) + livre / 2;
        for (const Cabeca &cabeca : c.linhas) {
            rotulo(cabeca.nome.isEmpty() ? proximoNome() : cabeca.nome, x, yLinha(linha), c.largura, cabeca.texto);
            linha += 1;
        }
        x += c.largura;
    }
    // With `topo` 0.5 and three rows the closing rule falls at 0.5 + 7.5 + 0.3 = 8.3, and the band
    // is 8.9 mm high.
    const double base = yLinha(double(linhas)) + 0.3;
    cab.line(proximoNome(), {0, base, Largura, 0});
    r.columnHeader.withHeight(base + 0.6);
}

void MontaDetalheColunas(Band &detalhe, const QString &prefixo, const std::vector<Coluna> &colunas,
                         const ComponentHandler &formatoValor)
{
    double x = 0;
    for (const Coluna &c : colunas) {
        // The margin is taken from both sides, so a 25 mm column has a field of 23.4 mm. The
        // component is named after its field, so a field used by two columns would give two
        // components one name.
        Component &campo =
            detalhe.dbText(prefixo + c.campo, {x + Folga, 0.2, c.largura - 2 * Folga, 2.5}, c.campo).withFont(FonteTabela);
        if (c.tipo == Tipo::Valor) campo.aligned(Align::Right).onPrint(formatoValor);
        else if (c.tipo == Tipo::Percentual) campo.aligned(Align::Right).format(FormatoPercentual);
        x += c.largura;
    }
}

void MontaRodape(Report &r, const QString &prefixo, double largura, double fonte, double larguraNumero)
{
    // The second text ends at 3.4 + 2.6 = 6 mm, just inside the band's 6.2; a further line needs a
    // higher footer.
    ComponentList &rod = r.pageFooter.withHeight(RodapeBase).components;
    rod.line(prefixo + QStringLiteral("RodLinha"), {0, 0.3, largura, 0});
    rod.dbText(prefixo + QStringLiteral("Fonte"), {0, 0.8, largura - larguraNumero, 2.6}, QStringLiteral("FONTE_REL"),
               QStringLiteral("Cliente"))
        .withFont(fonte);
    rod.dbText(prefixo + QStringLiteral("Portaria"), {0, 3.4, largura - larguraNumero, 2.6},
               QStringLiteral("PORTARIA_REL"), QStringLiteral("Cliente"))
        .withFont(fonte);
    rod.system(prefixo + QStringLiteral("Pagina"), {largura - larguraNumero, 0.8, larguraNumero, 2.6},
               SystemValue::PageNofM)
        .withFont(fonte)
        .aligned(Align::Right);
}

void MontaAssinaturas(Report &r, const QString &prefixo, const QString &sufixo)
{
    // The 11 mm above the rules is room to sign; the last text ends at 16.6 of the 17 mm.
    Component &regiao = r.summary.components.region(QStringLiteral("ppRegAss") + sufixo, {0, 0, Largura, 17}).hidden();
    const double terco = Largura / 3;
    for (int i = 0; i < 3; ++i) {
        const double x = i * terco;
        // The loop counts from 0 but the parameter fields from 1: NOME1 and CARGO1 to NOME3 and
        // CARGO3.
        const QString n = QString::number(i + 1);
        const QString nome = prefixo + QStringLiteral("Ass") + n;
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

void FechaGrupo(Group &g, const QString &nome)
{
    g.footer.withHeight(1).components.line(nome, {0, 0.4, Largura, 0});
}

}  // namespace q582::leiaute
