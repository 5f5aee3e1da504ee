/*
 * Edits the layout of a report with undo and redo, and lays the edited result out for preview. The
 * changes made here go to m_report through commands pushed on m_undo; a push runs redo() at once,
 * so the change is in place when it returns. Additions go through add(), changes to one component
 * through edit(), and operations on a selection wrap such steps in a macro that is undone as one.
 * m_impresso receives the edited layout only while withLayoutApplied() runs its callback, and gets
 * its own layout back afterwards.
 */
#include "platform/report/ReportDesigner.h"

#include "platform/report/LayoutStream.h"
#include "platform/report/ReportPipeline.h"

#include <QUndoCommand>

#include <algorithm>

#include <optional>

namespace q582::report {
namespace {

// A component put in, taken out or replaced at its place in its band's list. Undo runs
// the steps backwards, so the places stay right.
class ComandoComponenteDesenho : public QUndoCommand {
public:
    // An empty antes makes the command an insertion, an empty depois a removal, and both set a
    // replacement. The states are whole components taken by value, so they do not depend on the
    // list element they came from.
    ComandoComponenteDesenho(Report &r, const QString &texto, QString banda, int posicao,
                             std::optional<Component> antes, std::optional<Component> depois)
        : QUndoCommand(texto), m_r(r), m_banda(std::move(banda)), m_posicao(posicao), m_antes(std::move(antes)),
          m_depois(std::move(depois))
    {
    }
    void redo() override { aplica(m_antes, m_depois); }
    void undo() override { aplica(m_depois, m_antes); }

private:
    // Turns the component from state de to state para; undo calls it with the two swapped, so an
    // insertion undone is an erase at the same place.
    void aplica(const std::optional<Component> &de, const std::optional<Component> &para)
    {
        // The band is looked up by key on every run, so the command keeps no Band pointer between
        // undo and redo.
        Band *b = m_r.bandByKey(m_banda);
        if (!b) return;
        std::list<Component> &itens = b->components.items();
        // A place past the end is held to the end: add() passes the list's size, so with 3
        // components the place is 3 and the new one goes last.
        auto it = std::next(itens.begin(), std::min<qsizetype>(m_posicao, qsizetype(itens.size())));
        if (de && para)
            *it = *para;
        else if (de)
            itens.erase(it);
        else if (para)
            itens.insert(it, *para);
    }

    Report &m_r;
    QString m_banda;
    // Counted from 0 in the band's list as it stood when the command was pushed. Components are
    // found again by this place and not by name, so a replacement may change the name too.
    int m_posicao;
    std::optional<Component> m_antes, m_depois;
};

// A plain value (the page setup, a band's rules) from one state to another.
template <typename T>
class ComandoValorDesenho : public QUndoCommand {
public:
    // poe is called with the old or the new value, so it must set the complete state and not a
    // difference.
    ComandoValorDesenho(const QString &texto, T antes, T depois, std::function<void(const T &)> poe)
        : QUndoCommand(texto), m_antes(std::move(antes)), m_depois(std::move(depois)), m_poe(std::move(poe))
    {
    }
    void redo() override { m_poe(m_depois); }
    void undo() override { m_poe(m_antes); }

private:
    T m_antes, m_depois;
    std::function<void(const T &)> m_poe;
};

// The place found holds only until the next command on the band: an insertion or a removal before
// it shifts it. The result is -1 when no component has the name.
int posicaoNaBanda(Band &b, const QString &nome)
{
    int i = 0;
    for (const Component &c : b.components.items()) {
        if (c.name == nome) return i;
        ++i;
    }
    return -1;
}

}  // namespace

ReportDesigner::ReportDesigner(Report &report, QObject *parent)
    : QObject(parent), m_impresso(report), m_report(report)
{
    // Qt moves the index once for a whole macro, at endMacro(), so moving ten components announces
    // one change; undo and redo announce theirs the same way.
    connect(&m_undo, &QUndoStack::indexChanged, this, &ReportDesigner::changed);
}

ReportDesigner::~ReportDesigner() = default;

// Written afresh from m_report on each call, so it reflects the current undo position.
QByteArray ReportDesigner::layout() const { return saveLayout(m_report); }

// Lends the edited layout to m_impresso for the length of the call. Its own layout is saved first
// and loaded back whether f returns or throws; the exception then goes on to the caller.
void ReportDesigner::withLayoutApplied(const std::function<void(Report &)> &f)
{
    const QByteArray proprio = saveLayout(m_impresso);
    loadLayout(m_impresso, layout());
    try {
        f(m_impresso);
    } catch (...) {
        loadLayout(m_impresso, proprio);
        throw;
    }
    loadLayout(m_impresso, proprio);
}

// The document is moved out to d inside the callback, because m_impresso has its own layout again
// by the time the function returns. Errors from layoutReport() reach the caller after that
// restoring.
Document ReportDesigner::preview(const LayoutOptions &options)
{
    Document d;
    withLayoutApplied([&](Report &r) { d = layoutReport(r, options); });
    return d;
}

// Lists the bands from title to page footer, with group headers in group order and footers in
// reverse: groups A and B give header A, header B, detail, footer B, footer A. The views point
// into m_report, so they must not be kept past a change to its groups.
std::vector<ReportDesigner::BandView> ReportDesigner::bands()
{
    std::vector<BandView> v;
    const auto chaves = m_report.keyedBands();
    // A band whose key is not among the report's keyed bands is left out of the list without an
    // error.
    auto propria = [&](const QString &chave, const QString &titulo) {
        for (const Report::KeyedBand &k : chaves)
            if (k.key == chave) v.push_back({k.key, titulo, k.band, nullptr});
    };
    propria(QStringLiteral("title"), QStringLiteral("Título"));
    propria(QStringLiteral("pageHeader"), QStringLiteral("Cabeçalho"));
    propria(QStringLiteral("columnHeader"), QStringLiteral("Colunas"));
    for (Group &g : m_report.groups)
        v.push_back({QStringLiteral("groupHeader:") + g.name, QStringLiteral("Cabeçalho do grupo ") + g.name, &g.header, &g});
    propria(QStringLiteral("detail"), QStringLiteral("Detalhe"));
    for (auto g = m_report.groups.rbegin(); g != m_report.groups.rend(); ++g)
        v.push_back({QStringLiteral("groupFooter:") + g->name, QStringLiteral("Rodapé do grupo ") + g->name, &g->footer, &*g});
    propria(QStringLiteral("summary"), QStringLiteral("Resumo"));
    propria(QStringLiteral("pageFooter"), QStringLiteral("Rodapé"));
    return v;
}

// Returns the first component with that name in the band, or null. The pointer leads to the live
// list element: a replacement assigns to that element, so the pointer then shows the new state,
// but a removal ends it, and undoing the removal inserts a new element.
Component *ReportDesigner::component(const ComponentRef &ref)
{
    Band *b = m_report.bandByKey(ref.band);
    if (!b) return nullptr;
    for (Component &c : b->components.items())
        if (c.name == ref.name) return &c;
    return nullptr;
}

// The main data pipeline comes first, then the report's others sorted by name, then the shared
// ones; a name found in more than one place is listed once.
QStringList ReportDesigner::pipelineNames() const
{
    QStringList v;
    if (!m_report.dataPipeline.isEmpty()) v << m_report.dataPipeline;
    QStringList outros = m_report.pipelines.keys();
    outros.sort();
    for (const QString &p : outros)
        if (!v.contains(p)) v << p;
    for (const QString &p : SharedPipelines::names())
        if (!v.contains(p)) v << p;
    return v;
}

// An empty name means the report's own data pipeline. A pipeline of the report hides a shared one
// of the same name, and an unknown name gives an empty list.
QStringList ReportDesigner::fieldNames(const QString &pipeline) const
{
    const QString nome = pipeline.isEmpty() ? m_report.dataPipeline : pipeline;
    ReportPipeline *p = m_report.pipelines.value(nome);
    if (!p) p = SharedPipelines::find(nome);
    return p ? p->fieldNames() : QStringList();
}

// Takes the lowest free number over the whole report, not just one band: with Rotulo1 and Rotulo3
// present, the next label is Rotulo2.
QString ReportDesigner::uniqueName(const QString &prefix)
{
    for (int n = 1;; ++n) {
        const QString nome = prefix + QString::number(n);
        if (m_report.findAll(nome).empty()) return nome;
    }
}

// One reference that still resolves is enough; the callers pass over the missing ones themselves.
bool ReportDesigner::algumExiste(const std::vector<ComponentRef> &refs)
{
    // An empty selection makes no (empty) undo step.
    return std::any_of(refs.begin(), refs.end(), [this](const ComponentRef &r) { return component(r) != nullptr; });
}

// Gives the component its name, replacing any it had, and puts it last in the band. An unknown
// band returns an empty reference and leaves the undo stack alone.
ComponentRef ReportDesigner::add(const QString &band, Component c, const QString &prefix, const QString &what)
{
    Band *b = m_report.bandByKey(band);
    if (!b) return {};
    c.name = uniqueName(prefix);
    // Only the corner is held at zero or above, and the size is kept: a drop at (-3, 5) lands at
    // (0, 5).
    c.rect.moveTopLeft(QPointF(std::max(0.0, c.rect.x()), std::max(0.0, c.rect.y())));
    m_undo.push(new ComandoComponenteDesenho(m_report, what, band, int(b->components.items().size()), std::nullopt,
                                             std::move(c)));
    // The name is read back from the list because c was moved into the command; the last item is
    // the new one, since the push has already inserted it.
    return {band, m_report.bandByKey(band)->components.items().back().name};
}

namespace {
// The position is taken as given and the name left unset; add() settles both.
Component componenteNovo(ComponentKind kind, QPointF at, QSizeF tamanho)
{
    Component c;
    c.kind = kind;
    c.rect = QRectF(at, tamanho);
    return c;
}
}  // namespace

ComponentRef ReportDesigner::addLabel(const QString &band, QPointF at, const QString &text)
{
    Component c = componenteNovo(ComponentKind::Label, at, {30, 4});
    c.caption = text;
    return add(band, std::move(c), QStringLiteral("Rotulo"), QStringLiteral("Novo rótulo"));
}

// A field of the main pipeline is stored with an empty pipeline name, which stands for the
// report's own data here as in fieldNames().
ComponentRef ReportDesigner::addField(const QString &band, QPointF at, const QString &pipeline, const QString &field)
{
    Component c = componenteNovo(ComponentKind::DBText, at, {25, 4});
    c.pipeline = pipeline == m_report.dataPipeline ? QString() : pipeline;
    c.field = field;
    return add(band, std::move(c), QStringLiteral("Campo"), QStringLiteral("Novo campo"));
}

ComponentRef ReportDesigner::addLine(const QString &band, QPointF at, bool vertical)
{
    Component c = componenteNovo(ComponentKind::Line, at, vertical ? QSizeF(1, 10) : QSizeF(50, 1));
    c.vertical = vertical;
    return add(band, std::move(c), QStringLiteral("Linha"), QStringLiteral("Nova linha"));
}

ComponentRef ReportDesigner::addRectangle(const QString &band, QPointF at)
{
    Component c = componenteNovo(ComponentKind::Shape, at, {30, 10});
    return add(band, std::move(c), QStringLiteral("Retangulo"), QStringLiteral("Novo retângulo"));
}

ComponentRef ReportDesigner::addImage(const QString &band, QPointF at, const QByteArray &picture)
{
    Component c = componenteNovo(ComponentKind::Image, at, {20, 15});
    c.imageData = picture;
    return add(band, std::move(c), QStringLiteral("Imagem"), QStringLiteral("Nova imagem"));
}

// Only the page number and the user name get a starting caption, with %1 marking the place of the
// value; other kinds keep the default caption.
ComponentRef ReportDesigner::addSystem(const QString &band, QPointF at, SystemValue what)
{
    Component c = componenteNovo(ComponentKind::System, at, {35, 4});
    c.system = what;
    if (what == SystemValue::PageNumber) c.caption = QStringLiteral("Página %1");
    if (what == SystemValue::UserName) c.caption = QStringLiteral("Usuário: %1");
    return add(band, std::move(c), QStringLiteral("Sistema"), QStringLiteral("Novo valor do sistema"));
}

// References that no longer resolve are skipped, and the rest go in one undo step.
void ReportDesigner::remove(const std::vector<ComponentRef> &refs)
{
    if (!algumExiste(refs)) return;
    m_undo.beginMacro(QStringLiteral("Excluir"));
    for (const ComponentRef &ref : refs) {
        Band *b = m_report.bandByKey(ref.band);
        // The place must be found inside the loop, after the earlier removals have run: taking A
        // and C out of A, B, C records places 0 and then 1. Undo goes backwards, putting C at 1
        // and then A at 0, which gives the old order back.
        const int pos = b ? posicaoNaBanda(*b, ref.name) : -1;
        if (pos < 0) continue;
        m_undo.push(new ComandoComponenteDesenho(m_report, QStringLiteral("Excluir"), ref.band, pos,
                                                 *std::next(b->components.items().begin(), pos), std::nullopt));
    }
    m_undo.endMacro();
}

// Common path for changes to one component: muda works on a copy, and the command swaps the copy
// in. muda runs just once, since redo uses the stored result. A step is pushed even when muda
// changes nothing.
void ReportDesigner::edit(const ComponentRef &ref, const QString &what, const std::function<void(Component &)> &muda)
{
    Band *b = m_report.bandByKey(ref.band);
    const int pos = b ? posicaoNaBanda(*b, ref.name) : -1;
    if (pos < 0) return;
    // Refers to the element in the list; the command's constructor copies it before the push
    // overwrites that element.
    const Component &antes = *std::next(b->components.items().begin(), pos);
    Component depois = antes;
    muda(depois);
    m_undo.push(new ComandoComponenteDesenho(m_report, what, ref.band, pos, antes, std::move(depois)));
}

// Holds position and size at zero or above, each on its own: x -4 with width 20 becomes x 0 with
// width 20, so the right edge moves from 16 to 20.
void ReportDesigner::setGeometry(const ComponentRef &ref, const QRectF &rect)
{
    const QRectF r(std::max(0.0, rect.x()), std::max(0.0, rect.y()), std::max(0.0, rect.width()),
                   std::max(0.0, rect.height()));
    edit(ref, QStringLiteral("Posição"), [&](Component &c) { c.rect = r; });
}

// Each component is held at the band's edge separately, so a move can change the distances between
// them: by -10, components at x 5 and 20 go to 0 and 10.
void ReportDesigner::moveBy(const std::vector<ComponentRef> &refs, double dx, double dy)
{
    if (!algumExiste(refs)) return;
    m_undo.beginMacro(QStringLiteral("Mover"));
    for (const ComponentRef &ref : refs)
        if (const Component *c = component(ref)) setGeometry(ref, c->rect.translated(dx, dy));
    m_undo.endMacro();
}

// Moves only the right and bottom edges, so the top left corner stays put; a width of 3 resized by
// -5 ends at 0.
void ReportDesigner::resizeBy(const std::vector<ComponentRef> &refs, double dw, double dh)
{
    if (!algumExiste(refs)) return;
    m_undo.beginMacro(QStringLiteral("Tamanho"));
    for (const ComponentRef &ref : refs)
        if (const Component *c = component(ref)) setGeometry(ref, c->rect.adjusted(0, 0, dw, dh));
    m_undo.endMacro();
}

// The first reference is the guide and does not change, so the order of the selection matters.
// Fewer than two references, or a guide that does not resolve, does nothing.
void ReportDesigner::align(const std::vector<ComponentRef> &refs, Alignment how)
{
    if (refs.size() < 2 || !component(refs.front())) return;
    const QRectF guia = component(refs.front())->rect;
    m_undo.beginMacro(QStringLiteral("Alinhar"));
    for (size_t i = 1; i < refs.size(); ++i) {
        const Component *c = component(refs[i]);
        if (!c) continue;
        QRectF r = c->rect;
        switch (how) {
        case Alignment::Left: r.moveLeft(guia.left()); break;
        // The move cases keep the component's size: with a guide from x 10 to 40, a component 25
        // wide gets its left edge at 15. The two size cases keep its top left corner instead.
        case Alignment::Right: r.moveRight(guia.right()); break;
        case Alignment::Top: r.moveTop(guia.top()); break;
        case Alignment::Bottom: r.moveBottom(guia.bottom()); break;
        case Alignment::HorizontalCenters: r.moveCenter(QPointF(guia.center().x(), r.center().y())); break;
        case Alignment::SameWidth: r.setWidth(guia.width()); break;
        case Alignment::SameHeight: r.setHeight(guia.height()); break;
        }
        setGeometry(refs[i], r);
    }
    m_undo.endMacro();
}

void ReportDesigner::setText(const ComponentRef &ref, const QString &text)
{
    edit(ref, QStringLiteral("Texto"), [&](Component &c) { c.caption = text; });
}

// Pipeline and field change in one step, so undo never leaves a field paired with the other
// pipeline.
void ReportDesigner::setField(const ComponentRef &ref, const QString &pipeline, const QString &field)
{
    edit(ref, QStringLiteral("Campo"), [&](Component &c) {
        c.pipeline = pipeline == m_report.dataPipeline ? QString() : pipeline;
        c.field = field;
    });
}

void ReportDesigner::setFont(const ComponentRef &ref, const FontSpec &font)
{
    edit(ref, QStringLiteral("Fonte"), [&](Component &c) { c.font = font; });
}

void ReportDesigner::setAlignment(const ComponentRef &ref, Align align)
{
    edit(ref, QStringLiteral("Alinhamento"), [&](Component &c) { c.align = align; });
}

void ReportDesigner::setDisplayFormat(const ComponentRef &ref, const QString &format)
{
    edit(ref, QStringLiteral("Formato"), [&](Component &c) { c.displayFormat = format; });
}

void ReportDesigner::setVisible(const ComponentRef &ref, bool visible)
{
    edit(ref, QStringLiteral("Visível"), [&](Component &c) { c.visible = visible; });
}

// Turning wrapping off clears autoSize too, whatever it was before; undo restores both, since the
// command holds the whole component.
void ReportDesigner::setWordWrap(const ComponentRef &ref, bool wrap)
{
    // A text that breaks into lines grows down with them and pushes its band: its lines
    // never run out of its box into what prints below the band.
    edit(ref, QStringLiteral("Quebra de linha"), [&](Component &c) { c.wordWrap = c.autoSize = wrap; });
}

// An unknown key gives default rules, and for a band without a group the three group rules stay at
// their defaults.
ReportDesigner::BandRules ReportDesigner::bandRules(const QString &key)
{
    BandRules r;
    for (const Report::KeyedBand &k : m_report.keyedBands()) {
        if (k.key != key) continue;
        r.height = k.band->height;
        r.visible = k.band->visible;
        if (k.group) {
            r.keepTogether = k.group->keepTogether;
            r.reprintHeader = k.group->reprintHeader;
            r.newPage = k.group->newPage;
        }
    }
    return r;
}

// Rules equal to the current ones, or a key without a band, add no undo step.
void ReportDesigner::setBandRules(const QString &key, const BandRules &rules)
{
    const BandRules antes = bandRules(key);
    if (antes == rules || !m_report.bandByKey(key)) return;
    m_undo.push(new ComandoValorDesenho<BandRules>(
        QStringLiteral("Banda"), antes, rules, [this, key](const BandRules &r) {
            // Runs on every redo and undo and finds the band again by its key, so no band or group
            // pointer is captured. For a band without a group only height and visibility are
            // applied.
            for (const Report::KeyedBand &k : m_report.keyedBands()) {
                if (k.key != key) continue;
                // The limit is applied here and not to the stored rules, so a height of -5 sets
                // the band to 0.
                k.band->height = std::max(0.0, r.height);
                k.band->visible = r.visible;
                if (k.group) {
                    k.group->keepTogether = r.keepTogether;
                    k.group->reprintHeader = r.reprintHeader;
                    k.group->newPage = r.newPage;
                }
            }
        }));
}

// Replaces the page setup as a whole, so a caller that changes one setting must start from the
// current one. Unlike setBandRules(), it pushes a step even for an equal value.
void ReportDesigner::setPage(const PageSetup &page)
{
    const PageSetup antes = m_report.page;
    m_undo.push(new ComandoValorDesenho<PageSetup>(QStringLiteral("Página"), antes, page,
                                                   [this](const PageSetup &p) { m_report.page = p; }));
}

// In the date patterns mm is the month, so the minutes after hh are written nn.
QStringList ReportDesigner::standardFormats()
{
    return {QString(),
            QStringLiteral("#,##0.00"),
            QStringLiteral("#,##0.00;-#,##0.00"),
            QStringLiteral("#,##0.00;(#,##0.00)"),
            QStringLiteral("#,##0"),
            QStringLiteral("0"),
            QStringLiteral("dd/mm/yyyy"),
            QStringLiteral("mm/yyyy"),
            QStringLiteral("dd/mm/yyyy hh:nn")};
}

}  // namespace q582::report
