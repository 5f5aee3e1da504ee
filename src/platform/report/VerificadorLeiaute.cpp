/*
 * Checks reports for layout faults and returns them as a list of described failures. verifica()
 * takes laid-out pages and looks for texts wider than their box, pages without their number, and
 * texts that meet other texts, rules or pictures. verificaDesenho() takes the report's design
 * instead and looks for components placed under a text that may grow when printed. Both measure
 * with the same TextMetrics as the layout, and relata() joins the descriptions into one text.
 */
#include "platform/report/VerificadorLeiaute.h"

#include <QRegularExpression>
#include <QSet>

#include <algorithm>
#include <utility>

namespace q582::report {
namespace {

// A line of text where it prints, and the item it belongs to.
struct LinhaTextoVerificada {
    // In millimetres on the page, and as wide as the text itself, not as its item's box.
    QRectF caixa;
    std::size_t item;
};

// The band of a printed line that its glyphs fill: between the capitals' tops and the
// baseline, roughly; a rule that passes only through the rest (the leading above, the
// descenders below) does not strike the text.
QRectF nucleoDaLinhaVerificada(const QRectF &linha)
{
    return linha.adjusted(VerificadorLeiaute::Tolerancia, linha.height() * 0.25, -VerificadorLeiaute::Tolerancia,
                          -linha.height() * 0.25);
}

QString trechoVerificado(const PageItem &item)
{
    // Keeps a description on one line: breaks become blanks, and a text over 50 characters is cut
    // to 47 plus three dots.
    QString t = QString(item.text).replace(u'\n', u' ');
    if (t.size() > 50) t = t.left(47) + QStringLiteral("...");
    return u'"' + t + u'"';
}

QString nomeVerificado(const PageItem &item)
{
    // Any item that is not text, a picture included, goes by the same label; the component's name
    // tells them apart.
    return QStringLiteral("%1 (%2)").arg(item.kind == PageItem::Kind::Text ? trechoVerificado(item)
                                                                            : QStringLiteral("[traço]"),
                                         item.component);
}

// The rules a drawing item draws: a line itself, a rectangle's four edges.
std::vector<QLineF> tracosDoItemVerificado(const PageItem &item)
{
    // A line is the diagonal of its box, so a box without height gives a horizontal rule. Pictures
    // give no rules here because verificaPagina() tests their whole area, and an ellipse is not
    // tested at all.
    const QRectF &r = item.rect;
    switch (item.kind) {
    case PageItem::Kind::Line: return {QLineF(r.topLeft(), r.bottomRight())};
    case PageItem::Kind::Rect:
    case PageItem::Kind::RoundRect:
        return {QLineF(r.topLeft(), r.topRight()), QLineF(r.bottomLeft(), r.bottomRight()),
                QLineF(r.topLeft(), r.bottomLeft()), QLineF(r.topRight(), r.bottomRight())};
    default: return {};
    }
}

// Whether the rule (horizontal or vertical) crosses the glyphs of `linha`.
bool tracoCruzaTextoVerificado(const QLineF &traco, const QRectF &linha)
{
    // Measured against the band of the glyphs, not the full line: for a band from 11 to 13, a rule
    // at 12 strikes the text and one at 13.5, an underline, does not. Touching the edge of the
    // band is not crossing it.
    const QRectF nucleo = nucleoDaLinhaVerificada(linha);
    // Exact comparison works here because both ends of an edge take the coordinate from the same
    // side of one rectangle.
    if (traco.y1() == traco.y2()) {   // horizontal
        const double y = traco.y1();
        const double esquerda = std::min(traco.x1(), traco.x2()), direita = std::max(traco.x1(), traco.x2());
        return y > nucleo.top() && y < nucleo.bottom() && esquerda < nucleo.right() && direita > nucleo.left();
    }
    if (traco.x1() == traco.x2()) {   // vertical
        const double x = traco.x1();
        const double topo = std::min(traco.y1(), traco.y2()), base = std::max(traco.y1(), traco.y2());
        return x > nucleo.left() && x < nucleo.right() && topo < nucleo.bottom() && base > nucleo.top();
    }
    return false;   // a slanted line: none in these reports
}

// Whether `texto` reads as the number of page `numero`: "Página 3 de 9", "Pág. 3", "Pagina: 3".
bool numeraPaginaVerificada(const QString &texto, int numero)
{
    // The digits must follow the word, so in "Página 3 de 9" the 3 is captured and the 9 is not.
    // The whole number is compared: "Página 13" does not pass for page 3.
    static const QRegularExpression numeroPagina(QStringLiteral("p[áa]g(ina|\\.)?\\s*:?\\s*(\\d+)"),
                                                 QRegularExpression::CaseInsensitiveOption);
    for (auto it = numeroPagina.globalMatch(texto); it.hasNext();)
        if (it.next().captured(2).toInt() == numero) return true;
    return false;
}

}  // namespace

// Repeats the placement that renderPage() uses for text, in millimetres: same split at line
// breaks, same shift for right and centre. If the drawing changes there, this has to follow, or
// the check will judge positions that are not the printed ones.
std::vector<QRectF> VerificadorLeiaute::linhasImpressas(const PageItem &item)
{
    std::vector<QRectF> linhas;
    const QStringList textos = item.text.split(u'\n');
    for (qsizetype i = 0; i < textos.size(); ++i) {
        // A blank line prints nothing and is left out, but `i` still counts it, so the lines after
        // it keep their height.
        if (textos[i].trimmed().isEmpty()) continue;
        const double largura = m_metricas.width(item.font, textos[i]);
        const double livre = item.rect.width() - largura;
        double x = item.rect.left();
        if (item.align == Align::Right) x += livre;
        else if (item.align == Align::Center) x += livre / 2;
        linhas.emplace_back(x, item.rect.top() + double(i) * item.lineHeight, largura, item.lineHeight);
    }
    return linhas;
}

std::vector<FalhaLeiaute> VerificadorLeiaute::verifica(const Document &documento)
{
    std::vector<FalhaLeiaute> falhas;
    // Page numbers start at 1, as the printed ones do.
    for (std::size_t i = 0; i < documento.pages.size(); ++i) verificaPagina(documento.pages[i], int(i) + 1, falhas);
    return falhas;
}

// Works in three steps on one page: it gathers the printed lines of all texts, compares them with
// each other, then with rules and pictures. The order matters, since the later steps use the lines
// gathered in the first.
void VerificadorLeiaute::verificaPagina(const Page &pagina, int numero, std::vector<FalhaLeiaute> &falhas)
{
    const std::vector<PageItem> &itens = pagina.items;
    // Builds a failure about item `a` and, when `b` is a valid index, item `b`; passing
    // itens.size() as `b` means there is no second item.
    const auto falha = [&](FalhaLeiaute::Tipo tipo, std::size_t a, std::size_t b, const QString &texto) {
        falhas.push_back({tipo, numero, itens[a].component, b < itens.size() ? itens[b].component : QString(),
                          QStringLiteral("página %1: %2").arg(numero).arg(texto), {}, {}});
    };

    std::vector<LinhaTextoVerificada> linhas;
    bool numerada = false;
    for (std::size_t i = 0; i < itens.size(); ++i) {
        const PageItem &it = itens[i];
        if (it.kind != PageItem::Kind::Text) continue;
        // One text item that carries the number is enough for the whole page.
        numerada = numerada || numeraPaginaVerificada(it.text, numero);
        bool cortado = false;
        for (const QRectF &l : linhasImpressas(it)) {
            linhas.push_back({l, i});
            // Only noted here and told after the loop, so an item with several lines too wide
            // gives one failure.
            cortado = cortado || l.width() > it.rect.width() + Tolerancia;
        }
        if (cortado)
            falha(FalhaLeiaute::Tipo::TextoCortado, i, itens.size(),
                  QStringLiteral("%1 é mais largo que a sua caixa (%2 mm)")
                      .arg(nomeVerificado(it))
                      .arg(it.rect.width(), 0, 'f', 1));
    }
    if (!numerada)
        falhas.push_back({FalhaLeiaute::Tipo::SemNumeroPagina, numero, {}, {},
                          QStringLiteral("página %1: sem o número da página").arg(numero), {}, {}});

    // Each pair of items is told once, however many of their lines meet.
    QSet<std::pair<std::size_t, std::size_t>> contados;
    const auto sobrepostos = [&](std::size_t a, std::size_t b) {
        // Ordering the two makes (5, 2) and (2, 5) the same pair, and the item listed first on the
        // page is named first.
        if (a > b) std::swap(a, b);
        if (contados.contains({a, b})) return;
        contados.insert({a, b});
        falha(FalhaLeiaute::Tipo::Sobreposicao, a, b,
              QStringLiteral("%1 sobre %2").arg(nomeVerificado(itens[a]), nomeVerificado(itens[b])));
    };

    // Text against text: lines that share a good part of their height must stand apart.
    std::sort(linhas.begin(), linhas.end(),
              [](const LinhaTextoVerificada &a, const LinhaTextoVerificada &b) { return a.caixa.top() < b.caixa.top(); });
    // The lines are sorted by their tops, so the inner loop can stop at the first one that starts
    // at or below the bottom of `a`: none after it can share any height with it.
    for (std::size_t i = 0; i < linhas.size(); ++i) {
        const QRectF &a = linhas[i].caixa;
        for (std::size_t j = i + 1; j < linhas.size() && linhas[j].caixa.top() < a.bottom(); ++j) {
            // Lines of one item follow its own line height and are not held against each other.
            if (linhas[j].item == linhas[i].item) continue;
            const QRectF &b = linhas[j].caixa;
            // The height both lines share, which must be over a fifth of the lower one. For two
            // lines of 4 mm the limit is 0.8: tops at 10 and 13.5 share 0.5 and pass, tops at 10
            // and 12 share 2 and go on to the next test.
            const double altura = std::min(a.bottom(), b.bottom()) - std::max(a.top(), b.top());
            if (altura <= std::min(a.height(), b.height()) * 0.2) continue;
            // The horizontal gap, negative when the lines overlap. From 10 to 30 against 32 to 50
            // it is 32 - 30 = 2; if the second starts at 25 it is -5.
            const double vao = std::max(a.left(), b.left()) - std::min(a.right(), b.right());
            if (vao < Espaco) sobrepostos(linhas[i].item, linhas[j].item);
        }
    }

    // Text against rules and pictures.
    for (std::size_t k = 0; k < itens.size(); ++k) {
        const PageItem &desenho = itens[k];
        if (desenho.kind == PageItem::Kind::Text) continue;
        const std::vector<QLineF> tracos = tracosDoItemVerificado(desenho);
        // Drawn in by the tolerance, so a text that only touches the picture's border is not
        // reported.
        const QRectF figura = desenho.rect.adjusted(Tolerancia, Tolerancia, -Tolerancia, -Tolerancia);
        for (const LinhaTextoVerificada &l : linhas) {
            // A picture covers an area and is tested as such; the other shapes are tested edge by
            // edge in the loop below.
            bool cruza = desenho.kind == PageItem::Kind::Image && figura.intersects(nucleoDaLinhaVerificada(l.caixa));
            for (const QLineF &t : tracos) cruza = cruza || tracoCruzaTextoVerificado(t, l.caixa);
            if (cruza) sobrepostos(l.item, k);
        }
    }
}

namespace {

// A text with word wrap whose lines can reach below its box: a field, a sum or any value
// of the data (whatever it will print), or a caption that takes more lines than its box
// holds. A caption that fits keeps to its box, grown down or not.
bool cresceVerificado(const Component &c, TextMetrics &metricas)
{
    // Hidden components print nothing, and without word wrap a text gains no lines.
    if (!c.visible || !c.wordWrap) return false;
    switch (c.kind) {
    case ComponentKind::DBText:
    case ComponentKind::Calc:
    case ComponentKind::Variable:
    case ComponentKind::System: return true;
    case ComponentKind::Label:
    case ComponentKind::Memo:
        // Three wrapped lines of 4 mm need 12 mm; in a box 10 mm high that is compared with 10
        // plus the tolerance.
        return double(metricas.wrap(c.font, c.caption, c.rect.width()).size()) * metricas.lineHeight(c.font) >
               c.rect.height() + VerificadorLeiaute::Tolerancia;
    default: return false;
    }
}

QString descreveComponenteVerificado(const Component &c)
{
    // A field is described by its name, since its text is not known in the design; anything else
    // by the first 30 characters of its caption, or by the component's name alone when there is
    // none.
    const QString texto = c.kind == ComponentKind::DBText ? QStringLiteral("campo %1").arg(c.field)
                          : c.caption.isEmpty()          ? QString()
                                                         : QStringLiteral("\"%1\"").arg(c.caption.left(30));
    return texto.isEmpty() ? c.name : QStringLiteral("%1 (%2)").arg(c.name, texto);
}

}  // namespace

// Checks each band's own list, then the list of every region inside it, at any depth. A subreport
// is checked by a call of its own, so its failures carry its name and bands, and they are added
// after those found so far.
std::vector<FalhaLeiaute> VerificadorLeiaute::verificaDesenho(const Report &relatorio)
{
    std::vector<FalhaLeiaute> falhas;
    Report &r = const_cast<Report &>(relatorio);   // keyedBands lists without changing
    for (const Report::KeyedBand &b : r.keyedBands()) {
        verificaLista(relatorio, b.key, b.band->components, falhas);
        // Subreports, wherever they sit.
        std::vector<const ComponentList *> listas{&b.band->components};
        // Regions can hold regions, so the lists still to be visited wait in a stack instead of
        // the code calling itself for each one.
        while (!listas.empty()) {
            const ComponentList *l = listas.back();
            listas.pop_back();
            for (const Component &c : l->items()) {
                if (c.kind == ComponentKind::Region) {
                    verificaLista(relatorio, b.key, c.children, falhas);
                    listas.push_back(&c.children);
                }
                if (c.kind == ComponentKind::SubReport && c.report) {
                    const std::vector<FalhaLeiaute> sub = verificaDesenho(*c.report);
                    falhas.insert(falhas.end(), sub.begin(), sub.end());
                }
            }
        }
    }
    return falhas;
}

// Compares components within one list only: those inside a region are held against each other, not
// against the band around it.
void VerificadorLeiaute::verificaLista(const Report &relatorio, const QString &banda, const ComponentList &lista,
                                       std::vector<FalhaLeiaute> &falhas)
{
    const auto &itens = lista.items();
    // `c` is the text that may grow and `d` each component that might lie beneath it.
    for (auto c = itens.begin(); c != itens.end(); ++c) {
        if (!cresceVerificado(*c, m_metricas)) continue;
        for (auto d = itens.begin(); d != itens.end(); ++d) {
            // A region listed after the text flows below it: it never meets the text's lines.
            if (d == c || !d->visible || (d->kind == ComponentKind::Region && std::distance(itens.begin(), d) >
                                                                                   std::distance(itens.begin(), c)))
                continue;
            // The width the two share: a text from 10 to 60 and a component from 50 to 80 have 10
            // mm in common. Side by side the value is zero or negative, and the text can grow
            // without reaching the other.
            const double largura = std::min(c->rect.right(), d->rect.right()) - std::max(c->rect.left(), d->rect.left());
            // Only a component that starts lower than the text counts. How far below it lies makes
            // no difference, as the number of lines the data will bring is not known.
            if (d->rect.top() <= c->rect.top() + Tolerancia || largura <= Tolerancia) continue;
            // The page number is 0 because a design has no pages; the report's name and the band
            // tell the place instead. The component beneath comes first, the growing text second.
            falhas.push_back({FalhaLeiaute::Tipo::SobTextoQueCresce, 0, d->name, c->name,
                              QStringLiteral("%1, banda %2: %3 está sob %4, que quebra em linhas: imprime por cima "
                                             "das linhas que o texto ganhar")
                                  .arg(relatorio.name, banda, descreveComponenteVerificado(*d),
                                       descreveComponenteVerificado(*c)),
                              relatorio.name, banda});
        }
    }
}

// One description to a line, in the order found; an empty list gives an empty text.
QString VerificadorLeiaute::relata(const std::vector<FalhaLeiaute> &falhas)
{
    QStringList v;
    for (const FalhaLeiaute &f : falhas) v << f.descricao;
    return v.join(u'\n');
}

}  // namespace q582::report
