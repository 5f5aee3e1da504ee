/*
 * Saves a report's layout as XML and applies such XML to an existing report. Writing walks the
 * report, its bands, their components and nested reports recursively; reading follows the same
 * tree but adjusts what the report already has instead of building it anew. Bands are matched by
 * key and components by name and kind, and a component that the layout does not mention is hidden
 * rather than deleted. loadLayout checks the signature and version before it touches the report.
 * Each attribute written here has its counterpart in the reading half, and the two must change
 * together.
 */
#include "platform/report/LayoutStream.h"

#include "platform/report/ReportModel.h"

#include <QDomDocument>
#include <QXmlStreamWriter>

#include <algorithm>

namespace q582::report {
namespace {

// isOwnLayout compares both this and the version exactly, so changing either one makes layouts
// already saved unreadable. A new attribute needs no new version as long as its reader has a
// suitable default.
const QString Assinatura = QStringLiteral("q582-leiaute");
constexpr int Versao = 1;
constexpr int MaximoColunas = 20;

QString numero(double v) { return QString::number(v, 'g', 10); }
QString logico(bool v) { return v ? QStringLiteral("1") : QStringLiteral("0"); }

// Declared ahead because components and reports contain each other through subreports.
void escreveRelatorio(QXmlStreamWriter &w, const Report &r);

void escreveComponente(QXmlStreamWriter &w, const Component &c)
{
    w.writeStartElement(QStringLiteral("c"));
    // Enumerations are stored as their integer values. Reordering or inserting enumerators would
    // change the meaning of saved layouts.
    w.writeAttribute(QStringLiteral("kind"), QString::number(int(c.kind)));
    w.writeAttribute(QStringLiteral("name"), c.name);
    w.writeAttribute(QStringLiteral("x"), numero(c.rect.x()));
    w.writeAttribute(QStringLiteral("y"), numero(c.rect.y()));
    w.writeAttribute(QStringLiteral("w"), numero(c.rect.width()));
    w.writeAttribute(QStringLiteral("h"), numero(c.rect.height()));
    w.writeAttribute(QStringLiteral("visible"), logico(c.visible));
    w.writeAttribute(QStringLiteral("fontFamily"), c.font.family);
    w.writeAttribute(QStringLiteral("fontSize"), numero(c.font.pointSize));
    w.writeAttribute(QStringLiteral("bold"), logico(c.font.bold));
    w.writeAttribute(QStringLiteral("italic"), logico(c.font.italic));
    w.writeAttribute(QStringLiteral("underline"), logico(c.font.underline));
    // The alpha comes first and is kept: opaque red is "#ffff0000".
    w.writeAttribute(QStringLiteral("color"), c.color.name(QColor::HexArgb));
    w.writeAttribute(QStringLiteral("align"), QString::number(int(c.align)));
    w.writeAttribute(QStringLiteral("wordWrap"), logico(c.wordWrap));
    w.writeAttribute(QStringLiteral("autoSize"), logico(c.autoSize));
    w.writeAttribute(QStringLiteral("caption"), c.caption);
    w.writeAttribute(QStringLiteral("pipeline"), c.pipeline);
    w.writeAttribute(QStringLiteral("field"), c.field);
    w.writeAttribute(QStringLiteral("displayFormat"), c.displayFormat);
    w.writeAttribute(QStringLiteral("function"), QString::number(int(c.function)));
    w.writeAttribute(QStringLiteral("resetGroup"), c.resetGroup);
    w.writeAttribute(QStringLiteral("resetOnPage"), logico(c.resetOnPage));
    w.writeAttribute(QStringLiteral("system"), QString::number(int(c.system)));
    w.writeAttribute(QStringLiteral("vertical"), logico(c.vertical));
    w.writeAttribute(QStringLiteral("penWidth"), numero(c.penWidth));
    w.writeAttribute(QStringLiteral("shape"), QString::number(int(c.shape)));
    // An invalid colour stands for no fill; it is written as empty text and read back as an
    // invalid colour.
    w.writeAttribute(QStringLiteral("fill"), c.fill.isValid() ? c.fill.name(QColor::HexArgb) : QString());
    w.writeAttribute(QStringLiteral("keepAspect"), logico(c.keepAspect));
    w.writeAttribute(QStringLiteral("mode"), QString::number(int(c.mode)));
    // Left out when empty, and aplicaComponente then leaves the component's image as it is.
    if (!c.imageData.isEmpty()) w.writeAttribute(QStringLiteral("image"), QString::fromLatin1(c.imageData.toBase64()));
    // Children are "c" elements directly inside their parent and a nested report is a "report"
    // element, so the reader tells them apart by tag.
    for (const Component &filho : c.children.items()) escreveComponente(w, filho);
    if (c.kind == ComponentKind::SubReport && c.report) escreveRelatorio(w, *c.report);
    w.writeEndElement();
}

void escreveRelatorio(QXmlStreamWriter &w, const Report &r)
{
    w.writeStartElement(QStringLiteral("report"));
    w.writeAttribute(QStringLiteral("name"), r.name);
    w.writeAttribute(QStringLiteral("paper"), QString::number(int(r.page.paper)));
    w.writeAttribute(QStringLiteral("orientation"), QString::number(int(r.page.orientation)));
    w.writeAttribute(QStringLiteral("left"), numero(r.page.margins.left));
    w.writeAttribute(QStringLiteral("top"), numero(r.page.margins.top));
    w.writeAttribute(QStringLiteral("right"), numero(r.page.margins.right));
    w.writeAttribute(QStringLiteral("bottom"), numero(r.page.margins.bottom));
    w.writeAttribute(QStringLiteral("columns"), QString::number(r.page.columns));
    w.writeAttribute(QStringLiteral("columnGap"), numero(r.page.columnGap));
    // keyedBands is not const and hands out pointers into the report; the cast is acceptable only
    // while this loop does nothing but read through them.
    for (const Report::KeyedBand &k : const_cast<Report &>(r).keyedBands()) {
        w.writeStartElement(QStringLiteral("band"));
        w.writeAttribute(QStringLiteral("key"), k.key);
        w.writeAttribute(QStringLiteral("height"), numero(k.band->height));
        w.writeAttribute(QStringLiteral("visible"), logico(k.band->visible));
        // A group's print rules ride on its header.
        if (k.group && k.band == &k.group->header) {
            w.writeAttribute(QStringLiteral("keepTogether"), logico(k.group->keepTogether));
            w.writeAttribute(QStringLiteral("reprintHeader"), logico(k.group->reprintHeader));
            w.writeAttribute(QStringLiteral("newPage"), logico(k.group->newPage));
        }
        for (const Component &c : k.band->components.items()) escreveComponente(w, c);
        w.writeEndElement();
    }
    w.writeEndElement();
}

// ---- Reading ---------------------------------------------------------------------------

double real(const QDomElement &e, const char *nome, double padrao = 0)
{
    bool ok = false;
    const double v = e.attribute(QLatin1String(nome)).toDouble(&ok);
    // Missing or malformed text gives the default. There is no range check, so callers that need a
    // minimum apply it themselves.
    return ok ? v : padrao;
}

int inteiro(const QDomElement &e, const char *nome, int padrao, int maximo)
{
    bool ok = false;
    const int v = e.attribute(QLatin1String(nome)).toInt(&ok);
    // A value out of range gives the default and is not clamped: 25 columns against a maximum of
    // 20 reads as 1, the default passed for columns.
    return ok && v >= 0 && v <= maximo ? v : padrao;
}

bool logicoDe(const QDomElement &e, const char *nome, bool padrao)
{
    const QString v = e.attribute(QLatin1String(nome));
    // Only "1" is true; any other text that is not empty, "true" included, is false.
    return v.isEmpty() ? padrao : v == QLatin1String("1");
}

QString texto(const QDomElement &e, const char *nome) { return e.attribute(QLatin1String(nome)); }

std::vector<QDomElement> filhos(const QDomElement &e, const QString &tag)
{
    std::vector<QDomElement> v;
    // Visits direct children alone, so a component nested in another is left for the recursive
    // call on its parent.
    for (QDomElement f = e.firstChildElement(tag); !f.isNull(); f = f.nextSiblingElement(tag)) v.push_back(f);
    return v;
}

// The kinds a stream may add to a report: those without code or data of their own.
bool podeCriar(ComponentKind k)
{
    return k != ComponentKind::SubReport && k != ComponentKind::Variable;
}

void aplicaRelatorio(Report &r, const QDomElement &e);

void aplicaComponente(Component &c, const QDomElement &e)
{
    // Unlike the font size or pen width, a missing coordinate or size becomes 0 instead of keeping
    // the component's own.
    c.rect = QRectF(real(e, "x"), real(e, "y"), real(e, "w"), real(e, "h"));
    c.visible = logicoDe(e, "visible", true);
    c.font.family = texto(e, "fontFamily").isEmpty() ? c.font.family : texto(e, "fontFamily");
    c.font.pointSize = real(e, "fontSize", c.font.pointSize);
    // A missing style flag turns the style off; the component's present setting is not consulted.
    c.font.bold = logicoDe(e, "bold", false);
    c.font.italic = logicoDe(e, "italic", false);
    c.font.underline = logicoDe(e, "underline", false);
    const QColor cor = QColor::fromString(texto(e, "color"));
    if (cor.isValid()) c.color = cor;
    // The upper bound is a named enumerator, here and for the other enumerations. One added after
    // it would be refused on reading until the bound is moved.
    c.align = Align(inteiro(e, "align", int(c.align), int(Align::Right)));
    c.wordWrap = logicoDe(e, "wordWrap", false);
    c.autoSize = logicoDe(e, "autoSize", false);
    // Texts are taken as they come, so a missing attribute clears the caption, and likewise the
    // pipeline, field, format and reset group.
    c.caption = texto(e, "caption");
    c.pipeline = texto(e, "pipeline");
    c.field = texto(e, "field");
    c.displayFormat = texto(e, "displayFormat");
    c.function = CalcFunction(inteiro(e, "function", int(c.function), int(CalcFunction::Count)));
    c.resetGroup = texto(e, "resetGroup");
    c.resetOnPage = logicoDe(e, "resetOnPage", false);
    c.system = SystemValue(inteiro(e, "system", int(c.system), int(SystemValue::UserName)));
    c.vertical = logicoDe(e, "vertical", false);
    c.penWidth = real(e, "penWidth", c.penWidth);
    c.shape = ShapeKind(inteiro(e, "shape", int(c.shape), int(ShapeKind::Ellipse)));
    c.fill = texto(e, "fill").isEmpty() ? QColor() : QColor::fromString(texto(e, "fill"));
    c.keepAspect = logicoDe(e, "keepAspect", true);
    c.mode = SubReportMode(inteiro(e, "mode", int(c.mode), int(SubReportMode::Section)));
    const QString imagem = texto(e, "image");
    if (!imagem.isEmpty()) c.imageData = QByteArray::fromBase64(imagem.toLatin1());
}

void aplicaLista(ComponentList &lista, const QDomElement &pai)
{
    // These addresses are compared after further calls to lista.add, so the list must not move its
    // components when it grows.
    std::vector<const Component *> vistos;
    for (const QDomElement &e : filhos(pai, QStringLiteral("c"))) {
        const QString nome = texto(e, "name");
        // A missing or unknown kind becomes -1, which the test before creation turns away.
        const auto kind = ComponentKind(inteiro(e, "kind", -1, int(ComponentKind::SubReport)));
        Component *c = nullptr;
        // Name and kind must both agree. If the program renames label "A" to "B", an older layout
        // creates "A" again and hides "B".
        for (Component &existente : lista.items())
            if (existente.name == nome && existente.kind == kind) c = &existente;
        if (!c) {
            // A subreport or variable that the report lacks is skipped together with everything
            // inside it.
            if (int(kind) < 0 || !podeCriar(kind)) continue;
            // Created with an empty rectangle; the call to aplicaComponente below gives it its
            // place and properties.
            c = &lista.add(kind, nome, {});
        }
        aplicaComponente(*c, e);
        aplicaLista(c->children, e);
        const QDomElement sub = e.firstChildElement(QStringLiteral("report"));
        // Applied only when both sides have a nested report; one is never created from the stream.
        if (c->kind == ComponentKind::SubReport && c->report && !sub.isNull()) aplicaRelatorio(*c->report, sub);
        vistos.push_back(c);
    }
    // What the layout left out was taken away from it.
    for (Component &c : lista.items())
        if (std::find(vistos.begin(), vistos.end(), &c) == vistos.end()) c.visible = false;
}

void aplicaRelatorio(Report &r, const QDomElement &e)
{
    r.page.paper = Paper(inteiro(e, "paper", int(r.page.paper), int(Paper::Legal)));
    r.page.orientation = Orientation(inteiro(e, "orientation", int(r.page.orientation), int(Orientation::Landscape)));
    r.page.margins.left = real(e, "left", r.page.margins.left);
    r.page.margins.top = real(e, "top", r.page.margins.top);
    r.page.margins.right = real(e, "right", r.page.margins.right);
    r.page.margins.bottom = real(e, "bottom", r.page.margins.bottom);
    // Layouts written before pages had columns print in one.
    r.page.columns = std::max(inteiro(e, "columns", 1, MaximoColunas), 1);
    // A negative gap would make columns overlap, so the least is 0.
    r.page.columnGap = std::max(real(e, "columnGap", r.page.columnGap), 0.0);
    // Taken once for all the bands in the stream; the pointers lead into the report itself, so
    // writing through them changes it.
    const auto bandas = r.keyedBands();
    for (const QDomElement &b : filhos(e, QStringLiteral("band"))) {
        const QString chave = texto(b, "key");
        for (const Report::KeyedBand &k : bandas) {
            // A key the report does not have matches nothing and is ignored, while a band that the
            // stream leaves out keeps its settings and components.
            if (k.key != chave) continue;
            k.band->height = real(b, "height", k.band->height);
            k.band->visible = logicoDe(b, "visible", true);
            // Layouts written before the rules were kept leave the group's own.
            if (k.group && k.band == &k.group->header) {
                k.group->keepTogether = logicoDe(b, "keepTogether", k.group->keepTogether);
                k.group->reprintHeader = logicoDe(b, "reprintHeader", k.group->reprintHeader);
                k.group->newPage = logicoDe(b, "newPage", k.group->newPage);
            }
            // A band present in the stream but without components hides all those the report has
            // in it.
            aplicaLista(k.band->components, b);
        }
    }
}

}  // namespace

QByteArray saveLayout(const Report &report)
{
    QByteArray bytes;
    QXmlStreamWriter w(&bytes);
    // The added line breaks and indentation do no harm, because reading looks at elements and
    // attributes and not at the text between them.
    w.setAutoFormatting(true);
    w.writeStartDocument();
    w.writeStartElement(Assinatura);
    w.writeAttribute(QStringLiteral("version"), QString::number(Versao));
    escreveRelatorio(w, report);
    w.writeEndElement();
    w.writeEndDocument();
    return bytes;
}

bool isOwnLayout(const QByteArray &bytes)
{
    QDomDocument doc;
    if (!doc.setContent(bytes)) return false;
    const QDomElement raiz = doc.documentElement();
    // A missing version reads as 0 and is refused, as is a root element without a report inside.
    return raiz.tagName() == Assinatura && raiz.attribute(QStringLiteral("version")).toInt() == Versao &&
           !raiz.firstChildElement(QStringLiteral("report")).isNull();
}

bool loadLayout(Report &report, const QByteArray &bytes, QString *error)
{
    QDomDocument doc;
    // Every refusal happens here, before the report is changed. The bytes are parsed a second time
    // because isOwnLayout does not hand over its document.
    if (!isOwnLayout(bytes) || !doc.setContent(bytes)) {
        if (error) *error = QStringLiteral("O layout não está num formato que este módulo reconheça.");
        return false;
    }
    // Nothing fails from here on: unusable attributes fall back to defaults, so the result is true
    // even if no band matched.
    aplicaRelatorio(report, doc.documentElement().firstChildElement(QStringLiteral("report")));
    return true;
}

}  // namespace q582::report
