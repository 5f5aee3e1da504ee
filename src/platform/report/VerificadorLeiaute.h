#pragma once
// Finds on a laid-out report what would make a page unfit to publish, from the items'
// boxes alone, measured with the engine's own TextMetrics:
//
//   - overprint: two texts whose glyphs meet (they must stand apart by a small gap when
//     they share a line), a text over a picture, or a rule that crosses a text's glyphs
//     (a rule along a text's edge, or a frame around it, is the design and passes);
//   - a cut text: a line of text wider than its component's box, which the designer
//     meant it to fit (printed, it runs out of its column into the next);
//   - a page without its number: no text on it reads "Página 3" (or "Pág. 3") with the
//     page's own number in the whole document.
//
// verificaDesenho looks at the design instead, whatever data it will print: a component
// placed under a text that breaks into lines (word wrap) in the same band, where the text
// is a value of the data (a field, a sum) or a caption longer than its box. The engine
// grows such a text down (or lets its lines run past its box) and moves nothing else of
// the band but a region listed after it, so the component under it prints over its
// lines whenever the text takes more lines than its box: a page checked with short texts
// would not show it. A caption that fits its box never grows.
//
// Where a text is printed is where its lines go: each line as wide as its measured
// width, placed in the box by the alignment (the renderer's rule), one line height tall.
//
//   VerificadorLeiaute v;
//   for (const FalhaLeiaute &f : v.verifica(layoutReport(r))) ...

#include "platform/report/PageModel.h"
#include "platform/report/TextMetrics.h"

#include <QRectF>
#include <QString>

#include <vector>

namespace q582::report {

struct FalhaLeiaute {
    enum class Tipo { Sobreposicao, TextoCortado, SemNumeroPagina, SobTextoQueCresce };
    Tipo tipo = Tipo::Sobreposicao;
    int pagina = 0;       // 1-based, in the whole document; 0 in a design
    QString componente;   // the item at fault (the first of two that meet)
    QString outro;        // the second item of an overprint; the growing text over a component
    QString descricao;    // one line naming the page, the items and their texts
    // In a design: the report (its name) and the band (its key) of the components.
    QString relatorio, banda;
};

class VerificadorLeiaute {
public:
    // Room, in millimetres, a measure may be off by before it counts.
    static constexpr double Tolerancia = 0.1;
    // Two texts on one line stand at least this far apart ("-4,80Redutor" fails).
    static constexpr double Espaco = 0.3;

    std::vector<FalhaLeiaute> verifica(const Document &documento);
    // The design of `relatorio` and of its subreports: what lies under a growing text.
    std::vector<FalhaLeiaute> verificaDesenho(const Report &relatorio);
    // The failures one per line, for a test's message.
    static QString relata(const std::vector<FalhaLeiaute> &falhas);

    // Where each line of a text item prints, top to bottom.
    std::vector<QRectF> linhasImpressas(const PageItem &item);

private:
    void verificaPagina(const Page &pagina, int numero, std::vector<FalhaLeiaute> &falhas);
    void verificaLista(const Report &relatorio, const QString &banda, const ComponentList &lista,
                       std::vector<FalhaLeiaute> &falhas);

    TextMetrics m_metricas;
};

}  // namespace q582::report
