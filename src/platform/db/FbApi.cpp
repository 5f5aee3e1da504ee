/*
 * Fetches the client library's root interfaces once per process and turns a failed engine call's
 * status into a thrown DbError.
 */
#include "platform/db/FbApi.h"

#include "platform/Win1252.h"

#include <QStringDecoder>

namespace q582::db::fb {

Firebird::IMaster *master()
{
    static Firebird::IMaster *m = Firebird::fb_get_master_interface();
    return m;
}

Firebird::IUtil *util()
{
    static Firebird::IUtil *u = master()->getUtilInterface();
    return u;
}

Firebird::IProvider *provider()
{
    // One provider for the whole run; the client library keeps it until the process ends.
    static Firebird::IProvider *p = master()->getDispatcher();
    return p;
}

QString decodeEngineText(const QByteArray &bytes)
{
    QStringDecoder utf8(QStringDecoder::Utf8);
    // The decoder is lazy: this conversion to QString runs it, so hasError() can only be asked
    // afterwards.
    QString s = utf8(bytes);
    return utf8.hasError() ? fromWin1252(bytes) : s;
}

Status::Status() : m_status(master()->getStatus()), m_wrapper(m_status) {}

Status::~Status() { m_status->dispose(); }

bool Status::failed() const
{
    // A call that left only warnings counts as a success.
    return (m_wrapper.getState() & Firebird::IStatus::STATE_ERRORS) != 0;
}

void Status::check(const QString &context)
{
    if (!failed()) return;
    // Built before the clear, which wipes the status it reads.
    DbError e = DbError::fromStatus(&m_wrapper, context);
    m_wrapper.clearException();
    throw e;
}

}  // namespace q582::db::fb
