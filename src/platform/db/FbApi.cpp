#include "platform/db/FbApi.h"

#include "platform/Win1252.h"

#include <QStringDecoder>

#include <ibase.h>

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
    QString s = utf8(bytes);
    return utf8.hasError() ? fromWin1252(bytes) : s;
}

Firebird::ITransaction *startTransaction(Firebird::IAttachment *attachment)
{
    // Read committed with record versions, waiting on locks: readers never block on
    // writers and a writer waits for the one holding the record.
    static const unsigned char tpb[] = {isc_tpb_version3, isc_tpb_write, isc_tpb_read_committed,
                                        isc_tpb_rec_version, isc_tpb_wait};
    Status st;
    Firebird::ITransaction *t = attachment->startTransaction(&st, sizeof tpb, tpb);
    st.check();
    return t;
}

void rollbackQuietly(Firebird::ITransaction *&transaction)
{
    if (!transaction) return;
    Status st;
    transaction->rollback(&st);
    // A successful rollback releases the handle; a failed one (lost connection) leaves
    // it to us.
    if (st.failed()) transaction->release();
    transaction = nullptr;
}

Status::Status() : m_status(master()->getStatus()), m_wrapper(m_status) {}

Status::~Status() { m_status->dispose(); }

bool Status::failed() const
{
    return (m_wrapper.getState() & Firebird::IStatus::STATE_ERRORS) != 0;
}

void Status::check(const QString &context)
{
    if (!failed()) return;
    DbError e = DbError::fromStatus(&m_wrapper, context);
    m_wrapper.clearException();
    throw e;
}

}  // namespace q582::db::fb
