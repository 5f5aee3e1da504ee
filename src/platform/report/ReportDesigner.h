#pragma once
// What the report designer does, without its window: it works on a copy of a report
// (the report the window prints keeps its own components, handlers and all, until a
// layout is saved and loaded onto it) and every change goes through an undo stack.
// Previews lay out the report the window prints with the designed layout loaded onto
// it, as the window will print it from the saved template (its handlers act on its own
// components, never on the copy's), and then put its own layout back.
//
//   ReportDesigner d(relatorio);
//   const ComponentRef campo = d.addField(QStringLiteral("detail"), {120, 0}, {}, QStringLiteral("APAGAR"));
//   d.setDisplayFormat(campo, QStringLiteral("#,##0.00"));
//   d.undoStack().undo();
//   const QByteArray bytes = d.layout();   // the layout stream the engine loads back
//   d.markSaved();
//
// Components are named by their band's key (Report::keyedBands) and their name; the
// names the designer gives new ones are unique in the whole report, so that the stream
// finds them again. Positions are millimetres, as in the report model.

#include "platform/report/Paginator.h"
#include "platform/report/ReportModel.h"

#include <QObject>
#include <QUndoStack>

#include <functional>
#include <vector>

namespace q582::report {

struct ComponentRef {
    QString band;   // Report::KeyedBand::key
    QString name;
    bool operator==(const ComponentRef &) const = default;
};

class ReportDesigner : public QObject {
    Q_OBJECT
public:
    explicit ReportDesigner(Report &report, QObject *parent = nullptr);
    ~ReportDesigner() override;

    Report &report() { return m_report; }
    QUndoStack &undoStack() { return m_undo; }
    // Changed since it was opened or last saved.
    bool isModified() const { return !m_undo.isClean(); }
    QByteArray layout() const;
    void markSaved() { m_undo.setClean(); }
    // The report as the engine lays it out now.
    Document preview(const LayoutOptions &options = {});
    // Runs `f` on the printed report with the designed layout loaded onto it.
    void withLayoutApplied(const std::function<void(Report &)> &f);

    // The bands in the order the page shows them: title, page and column headers, group
    // headers (outermost first), detail, group footers (innermost first), summary, footer.
    struct BandView {
        QString key;
        QString title;   // "Cabeçalho do grupo TIPOS"
        Band *band;
        Group *group;
    };
    std::vector<BandView> bands();
    Component *component(const ComponentRef &ref);
    Band *band(const QString &key) { return m_report.bandByKey(key); }

    // The pipelines the report reaches by name (its own data first) and their fields.
    QStringList pipelineNames() const;
    QStringList fieldNames(const QString &pipeline) const;

    // ---- Adding and deleting -------------------------------------------------------
    ComponentRef addLabel(const QString &band, QPointF at, const QString &text);
    // A field of `pipeline` (the report's own data when empty or its data pipeline).
    ComponentRef addField(const QString &band, QPointF at, const QString &pipeline, const QString &field);
    ComponentRef addLine(const QString &band, QPointF at, bool vertical = false);
    ComponentRef addRectangle(const QString &band, QPointF at);
    ComponentRef addImage(const QString &band, QPointF at, const QByteArray &picture);
    ComponentRef addSystem(const QString &band, QPointF at, SystemValue what);
    void remove(const std::vector<ComponentRef> &refs);

    // ---- Position and size (one undo step each) -------------------------------------
    void setGeometry(const ComponentRef &ref, const QRectF &rect);
    void moveBy(const std::vector<ComponentRef> &refs, double dx, double dy);
    void resizeBy(const std::vector<ComponentRef> &refs, double dw, double dh);
    enum class Alignment { Left, Right, Top, Bottom, HorizontalCenters, SameWidth, SameHeight };
    // The others of `refs` lined up with the first one.
    void align(const std::vector<ComponentRef> &refs, Alignment how);

    // ---- Properties ---------------------------------------------------------------
    void setText(const ComponentRef &ref, const QString &text);
    void setField(const ComponentRef &ref, const QString &pipeline, const QString &field);
    void setFont(const ComponentRef &ref, const FontSpec &font);
    void setAlignment(const ComponentRef &ref, Align align);
    void setDisplayFormat(const ComponentRef &ref, const QString &format);
    void setVisible(const ComponentRef &ref, bool visible);
    // Word wrap with the text growing down (Component::stretch), on or off together.
    void setWordWrap(const ComponentRef &ref, bool wrap);

    // ---- Bands and page -------------------------------------------------------------
    struct BandRules {
        double height = 0;
        bool visible = true;
        // A group's header and footer only.
        bool keepTogether = false, reprintHeader = true, newPage = false;
        bool operator==(const BandRules &) const = default;
    };
    BandRules bandRules(const QString &key);
    void setBandRules(const QString &key, const BandRules &rules);
    void setPage(const PageSetup &page);

    // The display formats the engine knows, as the property panel offers them.
    static QStringList standardFormats();

signals:
    // After every change, undo and redo: the window draws the page again.
    void changed();

private:
    ComponentRef add(const QString &band, Component c, const QString &prefix, const QString &what);
    // One undo step that replaces the component by what `edit` makes of a copy of it.
    void edit(const ComponentRef &ref, const QString &what, const std::function<void(Component &)> &edit);
    QString uniqueName(const QString &prefix);
    bool algumExiste(const std::vector<ComponentRef> &refs);

    Report &m_impresso;
    Report m_report;
    QUndoStack m_undo;
};

}  // namespace q582::report
