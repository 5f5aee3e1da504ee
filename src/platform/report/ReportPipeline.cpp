/*
 * Reads fields from the in-memory rows and keeps the table of shared pipelines, which maps names
 * to addresses without owning them.
 */
#include "platform/report/ReportPipeline.h"

namespace q582::report {
namespace {

QHash<QString, ReportPipeline *> &registry()
{
    static QHash<QString, ReportPipeline *> pipelines;
    return pipelines;
}

}  // namespace

QVariant MemoryPipeline::value(const QString &field) const
{
    // Also covers an empty row list, where position 0 is already the end.
    if (eof()) return {};
    return m_rows[std::size_t(m_pos)].value(field);
}

QStringList MemoryPipeline::fieldNames() const
{
    if (!m_fields.isEmpty() || m_rows.empty()) return m_fields;
    QStringList nomes = m_rows.front().keys();
    // Hash keys come in no fixed order.
    nomes.sort();
    return nomes;
}

void SharedPipelines::add(ReportPipeline &pipeline) { registry().insert(pipeline.name(), &pipeline); }

void SharedPipelines::remove(const ReportPipeline &pipeline)
{
    auto it = registry().find(pipeline.name());
    // A later pipeline may have taken over the name; its entry must survive the earlier one's
    // removal.
    if (it != registry().end() && it.value() == &pipeline) registry().erase(it);
}

ReportPipeline *SharedPipelines::find(const QString &name) { return registry().value(name); }

QStringList SharedPipelines::names()
{
    QStringList v = registry().keys();
    v.sort();
    return v;
}

}  // namespace q582::report
