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

bool ClientDataSetPipeline::eof() const { return !m_data->Active() || m_data->IsEmpty() || m_data->Eof(); }

int ClientDataSetPipeline::recordCount() const { return m_data->Active() ? m_data->RecordCount() : 0; }

QVariant ClientDataSetPipeline::value(const QString &field) const
{
    if (!m_data->Active() || m_data->IsEmpty()) return {};
    const Field *f = m_data->FindField(field);
    return f ? f->Value() : QVariant();
}

QVariant ClientDataSetPipeline::bookmark() const
{
    if (!m_data->Active()) return {};
    const Bookmark b = m_data->GetBookmark();
    return QVariantList{qint64(b.record), QVariant::fromValue(quintptr(b.store))};
}

void ClientDataSetPipeline::gotoBookmark(const QVariant &mark)
{
    const QVariantList parts = mark.toList();
    if (!m_data->Active() || parts.size() != 2) return;
    Bookmark b;
    b.record = parts[0].toLongLong();
    b.store = reinterpret_cast<const void *>(parts[1].value<quintptr>());
    m_data->GotoBookmark(b);
}

void ClientDataSetPipeline::setControlsEnabled(bool enabled)
{
    if (enabled) m_data->EnableControls();
    else m_data->DisableControls();
}

}  // namespace q582::report
