#include "platform/db/DbError.h"

#include "platform/db/FbApi.h"

#include <ibase.h>

namespace q582::db {

namespace {

// The words of a statement: names (upper-cased, quotes taken off), and each other
// character on its own; string literals and comments left out.
QStringList palavras(const QString &sql)
{
    QStringList r;
    const qsizetype n = sql.size();
    for (qsizetype i = 0; i < n;) {
        const QChar c = sql.at(i);
        if (c == u'\'') {  // a string literal ('' inside it)
            for (++i; i < n; ++i) {
                if (sql.at(i) != u'\'') continue;
                if (i + 1 < n && sql.at(i + 1) == u'\'') ++i;
                else break;
            }
            ++i;
        } else if (c == u'-' && i + 1 < n && sql.at(i + 1) == u'-') {
            while (i < n && sql.at(i) != u'\n') ++i;
        } else if (c == u'/' && i + 1 < n && sql.at(i + 1) == u'*') {
            const qsizetype f = sql.indexOf(QStringLiteral("*/"), i + 2);
            i = f < 0 ? n : f + 2;
        } else if (c == u'"') {
            const qsizetype f = sql.indexOf(u'"', i + 1);
            r << sql.mid(i + 1, (f < 0 ? n : f) - i - 1);
            i = f < 0 ? n : f + 1;
        } else if (c.isLetter() || c == u'_') {
            qsizetype f = i;
            while (f < n && (sql.at(f).isLetterOrNumber() || sql.at(f) == u'_' || sql.at(f) == u'$')) ++f;
            r << sql.mid(i, f - i).toUpper();
            i = f;
        } else if (c.isSpace()) {
            ++i;
        } else {
            r << QString(c);
            ++i;
        }
    }
    return r;
}

bool ehNome(const QString &palavra)
{
    return !palavra.isEmpty() && (palavra.at(0).isLetter() || palavra.at(0) == u'_');
}

// The relations and procedures a statement reads, each with the alias it is given (the
// name itself when none): "FROM NAME [(args)] [AS] [ALIAS]" and the same after JOIN.
QList<std::pair<QString, QString>> fontes(const QString &sql)
{
    static const QStringList naoApelidos = {
        QStringLiteral("WHERE"), QStringLiteral("INNER"), QStringLiteral("LEFT"),  QStringLiteral("RIGHT"),
        QStringLiteral("FULL"),  QStringLiteral("JOIN"),  QStringLiteral("ON"),    QStringLiteral("GROUP"),
        QStringLiteral("ORDER"), QStringLiteral("UNION"), QStringLiteral("PLAN"),  QStringLiteral("ROWS"),
        QStringLiteral("CROSS"), QStringLiteral("HAVING"), QStringLiteral("NATURAL"), QStringLiteral("FOR"),
        QStringLiteral("WITH"),  QStringLiteral("OUTER"), QStringLiteral("USING")};
    // The FROM of EXTRACT(MONTH FROM X), SUBSTRING(X FROM 1) and the like names no source.
    static const QStringList funcoesComFrom = {QStringLiteral("EXTRACT"), QStringLiteral("SUBSTRING"),
                                               QStringLiteral("TRIM"), QStringLiteral("POSITION"),
                                               QStringLiteral("OVERLAY")};
    const QStringList p = palavras(sql);
    QList<std::pair<QString, QString>> r;
    QStringList abertos;  // the word before each open parenthesis
    for (qsizetype i = 0; i + 1 < p.size(); ++i) {
        if (p.at(i) == u"(") abertos << (i > 0 ? p.at(i - 1) : QString());
        if (p.at(i) == u")" && !abertos.isEmpty()) abertos.removeLast();
        if (p.at(i) != u"FROM" && p.at(i) != u"JOIN") continue;
        if (!abertos.isEmpty() && funcoesComFrom.contains(abertos.last())) continue;
        qsizetype k = i + 1;
        if (!ehNome(p.at(k))) continue;  // a derived table
        const QString nome = p.at(k++);
        if (k < p.size() && p.at(k) == u"(") {  // a procedure's arguments
            for (int nivel = 0; k < p.size(); ++k) {
                if (p.at(k) == u"(") ++nivel;
                if (p.at(k) == u")" && --nivel == 0) break;
            }
            ++k;
        }
        if (k < p.size() && p.at(k) == u"AS") ++k;
        const bool apelido = k < p.size() && ehNome(p.at(k)) && !naoApelidos.contains(p.at(k));
        r.append({nome, apelido ? p.at(k) : nome});
    }
    return r;
}

}  // namespace

DbError::DbError(const QString &message) : DbError(message, {}, 0, {}) {}

DbError::DbError(const QString &message, std::vector<Cluster> clusters, int sqlCode, QString sqlState)
    : std::runtime_error(message.toStdString()),
      m_message(message),
      m_clusters(std::move(clusters)),
      m_sqlCode(sqlCode),
      m_sqlState(std::move(sqlState))
{
    for (const Cluster &c : m_clusters) m_codes.push_back(c.code);
}

DbError DbError::fromStatus(const Firebird::IStatus *status, const QString &context)
{
    const intptr_t *vector = status->getErrors();

    // GDS codes: the value after each isc_arg_gds, with the texts that follow it until
    // the next code; the other clusters are arguments.
    std::vector<Cluster> clusters;
    for (const intptr_t *p = vector; *p != isc_arg_end;) {
        const intptr_t kind = *p++;
        if (kind == isc_arg_gds) {
            clusters.push_back({long(*p), {}});
        } else if (!clusters.empty() && (kind == isc_arg_string || kind == isc_arg_interpreted)) {
            clusters.back().texts << fb::decodeEngineText(QByteArray(reinterpret_cast<const char *>(*p)));
        } else if (!clusters.empty() && kind == isc_arg_cstring) {
            clusters.back().texts << fb::decodeEngineText(
                QByteArray(reinterpret_cast<const char *>(p[1]), int(p[0])));
        }
        p += kind == isc_arg_cstring ? 2 : 1;
    }

    QStringList lines;
    char buffer[1024];
    const ISC_STATUS *cursor = vector;
    while (fb_interpret(buffer, sizeof buffer, &cursor) > 0)
        lines << fb::decodeEngineText(QByteArray(buffer));

    char state[6] = {};
    fb_sqlstate(state, vector);
    const int sqlCode = clusters.empty() ? 0 : int(isc_sqlcode(vector));

    QString text = lines.join(u'\n');
    if (!context.isEmpty()) text = context + u'\n' + text;
    return DbError(text, std::move(clusters), sqlCode, QString::fromLatin1(state));
}

bool DbError::hasCode(long gdsCode) const
{
    for (long c : m_codes)
        if (c == gdsCode) return true;
    return false;
}

DbError DbError::withContext(const QString &context) const
{
    DbError e(context + u'\n' + m_message, m_clusters, m_sqlCode, m_sqlState);
    e.m_statement = m_statement;
    e.m_database = m_database;
    return e;
}

DbError DbError::withStatement(const QString &statement, const QString &database) const
{
    DbError e(*this);
    e.m_statement = statement;
    e.m_database = database;
    return e;
}

std::optional<MissingObject> DbError::missingObject() const
{
    using Kind = MissingObject::Kind;
    for (std::size_t i = 0; i < m_clusters.size(); ++i) {
        const Cluster &c = m_clusters[i];
        Kind kind;
        switch (c.code) {
        case gds::RelationUnknown: kind = Kind::Relation; break;
        case gds::ColumnUnknown: kind = Kind::Column; break;
        case gds::ProcedureUnknown: kind = Kind::Procedure; break;
        case gds::ProcedureMismatch: kind = Kind::ProcedureArguments; break;
        default: continue;
        }
        // The name is the code's own argument, or the one the engine adds after it.
        QString nome = c.texts.value(0);
        if (nome.isEmpty() && i + 1 < m_clusters.size() && m_clusters[i + 1].code == gds::Random)
            nome = m_clusters[i + 1].texts.value(0);
        nome = nome.trimmed();
        if (nome.startsWith(u'"') && nome.endsWith(u'"') && nome.size() > 1) nome = nome.mid(1, nome.size() - 2);
        MissingObject m;
        m.kind = kind;
        if (kind != Kind::Column) {
            m.object = nome;
            return m;
        }
        // "ALIAS.COLUMN" or "COLUMN": the alias names one of the statement's sources; a
        // column without one belongs to the only source, when there is only one.
        const qsizetype ponto = nome.lastIndexOf(u'.');
        m.column = nome.mid(ponto + 1).remove(u'"');
        const QString apelido = ponto < 0 ? QString() : nome.left(ponto).remove(u'"').toUpper();
        const auto lidas = fontes(m_statement);
        QStringList candidatas;
        for (const auto &[fonte, seuApelido] : lidas)
            if ((apelido.isEmpty() || seuApelido == apelido) && !candidatas.contains(fonte)) candidatas << fonte;
        if (candidatas.size() == 1) m.object = candidatas.front();
        return m;
    }
    return std::nullopt;
}

}  // namespace q582::db
