#pragma once
// The data a banded report walks through: a cursor over records whose fields are read
// by name. The report engine only needs this much, so a report runs as well over a
// client dataset (ClientDataSetPipeline) as over rows built in memory.

#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <vector>

namespace q582::report {

class ReportPipeline {
public:
    explicit ReportPipeline(QString name) : m_name(std::move(name)) {}
    virtual ~ReportPipeline() = default;
    ReportPipeline(const ReportPipeline &) = delete;
    ReportPipeline &operator=(const ReportPipeline &) = delete;

    // The name report components use to reach this pipeline ("Cliente", "ppDBPipRec").
    const QString &name() const { return m_name; }

    virtual void first() = 0;
    virtual void next() = 0;
    virtual bool eof() const = 0;
    virtual int recordCount() const = 0;
    // The current record's field; a missing field or no current record gives a null value.
    virtual QVariant value(const QString &field) const = 0;
    // The position of `field` for valueAt, so that a report looks each of its fields up
    // once rather than for every record (the engine asks again on every run of a
    // report); -1 when the pipeline has none for it, and the field is read by name. A
    // position holds while the pipeline keeps its fields.
    virtual int fieldIndex(const QString &field) const
    {
        (void)field;
        return -1;
    }
    // The current record's field at a position fieldIndex gave, as value() reads it.
    virtual QVariant valueAt(int index) const
    {
        (void)index;
        return {};
    }
    // An opaque mark of the current record and the way back to it.
    // The fields a report may print, for the designer's field list; empty when unknown.
    virtual QStringList fieldNames() const { return {}; }
    virtual QVariant bookmark() const = 0;
    virtual void gotoBookmark(const QVariant &mark) = 0;
    // Windows disable the data-aware controls over the data while a report runs, so
    // that a grid behind the preview does not scroll with the report's cursor.
    virtual void setControlsEnabled(bool enabled) { (void)enabled; }

private:
    QString m_name;
};

// Records held in memory, one map of field values per record: for reports built from
// computed lines, and for tests.
class MemoryPipeline : public ReportPipeline {
public:
    using Row = QHash<QString, QVariant>;
    explicit MemoryPipeline(QString name, std::vector<Row> rows = {})
        : ReportPipeline(std::move(name)), m_rows(std::move(rows)) {}

    void append(Row row) { m_rows.push_back(std::move(row)); }
    // The fields its records carry, declared so that a designer can offer them before
    // any record is loaded; undeclared, those of the first record.
    void declareFields(QStringList names) { m_fields = std::move(names); }
    QStringList fieldNames() const override;
    std::vector<Row> &rows() { return m_rows; }

    void first() override { m_pos = 0; }
    void next() override { if (m_pos < int(m_rows.size())) ++m_pos; }
    bool eof() const override { return m_pos >= int(m_rows.size()); }
    int recordCount() const override { return int(m_rows.size()); }
    QVariant value(const QString &field) const override;
    QVariant bookmark() const override { return m_pos; }
    void gotoBookmark(const QVariant &mark) override { m_pos = mark.toInt(); }
    void setControlsEnabled(bool enabled) override { m_controlsEnabled = enabled; }
    bool controlsEnabled() const { return m_controlsEnabled; }

private:
    std::vector<Row> m_rows;
    QStringList m_fields;
    int m_pos = 0;
    bool m_controlsEnabled = true;
};

// Pipelines every report may use by name without binding them itself: the data
// module registers the entity header ("Cliente"), the signatures ("DBPARAM") and the
// logo ("Logotipo") once, and every report header and footer reads them.
class SharedPipelines {
public:
    static void add(ReportPipeline &pipeline);
    static void remove(const ReportPipeline &pipeline);
    static ReportPipeline *find(const QString &name);
    static QStringList names();   // sorted
};

}  // namespace q582::report
