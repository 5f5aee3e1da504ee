#include "platform/db/DbError.h"

#include "platform/db/FbApi.h"

#include <ibase.h>

namespace q582::db {

DbError::DbError(const QString &message) : DbError(message, {}, 0, {}) {}

DbError::DbError(const QString &message, std::vector<long> codes, int sqlCode, QString sqlState)
    : std::runtime_error(message.toStdString()),
      m_message(message),
      m_codes(std::move(codes)),
      m_sqlCode(sqlCode),
      m_sqlState(std::move(sqlState))
{
}

DbError DbError::fromStatus(const Firebird::IStatus *status, const QString &context)
{
    const intptr_t *vector = status->getErrors();

    // GDS codes: the value after each isc_arg_gds; the other clusters are arguments.
    std::vector<long> codes;
    for (const intptr_t *p = vector; *p != isc_arg_end;) {
        const intptr_t kind = *p++;
        if (kind == isc_arg_gds) codes.push_back(long(*p));
        p += kind == isc_arg_cstring ? 2 : 1;
    }

    QStringList lines;
    char buffer[1024];
    const ISC_STATUS *cursor = vector;
    while (fb_interpret(buffer, sizeof buffer, &cursor) > 0)
        lines << fb::decodeEngineText(QByteArray(buffer));

    char state[6] = {};
    fb_sqlstate(state, vector);
    const int sqlCode = codes.empty() ? 0 : int(isc_sqlcode(vector));

    QString text = lines.join(u'\n');
    if (!context.isEmpty()) text = context + u'\n' + text;
    return DbError(text, std::move(codes), sqlCode, QString::fromLatin1(state));
}

bool DbError::hasCode(long gdsCode) const
{
    for (long c : m_codes)
        if (c == gdsCode) return true;
    return false;
}

DbError DbError::withContext(const QString &context) const
{
    return DbError(context + u'\n' + m_message, m_codes, m_sqlCode, m_sqlState);
}

}  // namespace q582::db
