/*
 * Passes a report's cursor movements and field reads on to the dataset it points to. It keeps no
 * position of its own, so moving the dataset elsewhere moves the report too. Most calls check
 * first that the dataset is open and answer with an empty result when it is not.
 */
#include "platform/report/ClientDataSetPipeline.h"

#include "platform/dataset/ClientDataSet.h"

namespace q582::report {

void ClientDataSetPipeline::first()
{
    if (m_data->Active()) m_data->First();
}

void ClientDataSetPipeline::next()
{
    if (m_data->Active()) m_data->Next();
}

// Closed and empty datasets count as finished, so a loop over first, eof and next does not enter
// its body.
bool ClientDataSetPipeline::eof() const { return !m_data->Active() || m_data->IsEmpty() || m_data->Eof(); }

int ClientDataSetPipeline::recordCount() const { return m_data->Active() ? m_data->RecordCount() : 0; }

QVariant ClientDataSetPipeline::value(const QString &field) const
{
    if (!m_data->Active() || m_data->IsEmpty()) return {};
    const Field *f = m_data->FindField(field);
    return f ? f->Value() : QVariant();
}

int ClientDataSetPipeline::fieldIndex(const QString &field) const
{
    const Field *f = m_data->Active() ? m_data->FindField(field) : nullptr;
    return f ? f->Index() : -1;
}

QStringList ClientDataSetPipeline::fieldNames() const { return m_data->FieldNames(); }

QVariant ClientDataSetPipeline::valueAt(int index) const
{
    // The position is checked here, before Fields is asked for it.
    if (!m_data->Active() || m_data->IsEmpty() || index < 0 || index >= m_data->FieldCount()) return {};
    return m_data->Fields(index).Value();
}

// The dataset's own bookmark, held in the variant as it is: the report takes one for
// every record.
QVariant ClientDataSetPipeline::bookmark() const
{
    if (!m_data->Active()) return {};
    return QVariant::fromValue(m_data->GetBookmark());
}

void ClientDataSetPipeline::gotoBookmark(const QVariant &mark)
{
    // Accepts just what bookmark() produces from an open dataset; the null variant it gives for a
    // closed one is ignored.
    if (!m_data->Active() || mark.metaType() != QMetaType::fromType<Bookmark>()) return;
    m_data->GotoBookmark(mark.value<Bookmark>());
}

void ClientDataSetPipeline::setControlsEnabled(bool enabled)
{
    if (enabled) m_data->EnableControls();
    else m_data->DisableControls();
}

}  // namespace q582::report
