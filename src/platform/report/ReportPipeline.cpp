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
    if (eof()) return {};
    return m_rows[std::size_t(m_pos)].value(field);
}

void SharedPipelines::add(ReportPipeline &pipeline) { registry().insert(pipeline.name(), &pipeline); }

void SharedPipelines::remove(const ReportPipeline &pipeline)
{
    auto it = registry().find(pipeline.name());
    if (it != registry().end() && it.value() == &pipeline) registry().erase(it);
}

ReportPipeline *SharedPipelines::find(const QString &name) { return registry().value(name); }

}  // namespace q582::report
