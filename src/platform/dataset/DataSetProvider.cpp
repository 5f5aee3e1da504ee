/*
 * Loads a query's rows into a fresh record store, and later turns that store's change log into
 * INSERT, UPDATE and DELETE statements. A fetch also keeps where each column came from and the SQL
 * it ran; saving relies on both to choose the table and the columns it may write, so a fetch
 * normally comes first. Saving finds the table, then its key and writable columns, then runs at
 * most one statement per logged record as a single batch. A refused record is reported while the
 * others go on, and the change log shrinks only once the batch is kept.
 */
#include "platform/dataset/DataSetProvider.h"

#include "platform/db/DbError.h"
#include "platform/db/Query.h"
#include "platform/dataset/ValueConversion.h"

#include <QRegularExpression>

namespace q582 {

using detail::DataStore;
using detail::Value;

namespace {

// Types without a length or scale leave size at its default.
FieldDef fieldFrom(const db::FieldInfo &info)
{
    FieldDef def;
    def.name = info.name;
    def.required = !info.nullable;
    switch (info.type) {
    case db::FieldType::Char:
    case db::FieldType::VarChar:
        def.type = FieldType::String;
        def.size = info.length;
        break;
    case db::FieldType::SmallInt: def.type = FieldType::SmallInt; break;
    case db::FieldType::Integer: def.type = FieldType::Integer; break;
    case db::FieldType::BigInt: def.type = FieldType::LargeInt; break;
    case db::FieldType::Numeric:
        def.type = FieldType::FMTBcd;
        def.size = info.scale;
        // For this type size carries the scale, not a length, and precision is 18 whatever the
        // column declares.
        def.precision = 18;
        break;
    case db::FieldType::Float:
    case db::FieldType::Double: def.type = FieldType::Float; break;
    case db::FieldType::Date: def.type = FieldType::Date; break;
    case db::FieldType::Time: def.type = FieldType::Time; break;
    case db::FieldType::Timestamp: def.type = FieldType::SQLTimeStamp; break;
    case db::FieldType::Boolean: def.type = FieldType::Boolean; break;
    case db::FieldType::TextBlob: def.type = FieldType::Memo; break;
    case db::FieldType::BinaryBlob: def.type = FieldType::Blob; break;
    // One such column makes the whole fetch fail, because fetch converts the columns before it
    // creates the store.
    case db::FieldType::Unknown:
        throw DataSetError(DataSetError::Kind::Structure,
                           QStringLiteral("O tipo da coluna %1 não é suportado.").arg(info.name));
    }
    return def;
}

// A plain identifier goes into the SQL bare; anything else is wrapped in quotes with inner quotes
// doubled, so NOTA FISCAL becomes "NOTA FISCAL" and A"B becomes "A""B".
QString quoted(const QString &identifier)
{
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z][A-Za-z0-9_$]*$"));
    if (plain.match(identifier).hasMatch()) return identifier;
    return u'"' + QString(identifier).replace(u'"', QStringLiteral("\"\"")) + u'"';
}

// The result counts Data fields only, so its positions can differ from field positions: with a
// calculated field at 1, the field at 2 lands at index 1. The loop stops at the shorter of the two
// lists.
QVariantList variantsOf(detail::ConstRowView values, const std::vector<FieldDef> &defs)
{
    QVariantList out;
    for (std::size_t i = 0; i < defs.size() && i < values.size(); ++i)
        if (defs[i].kind == FieldKind::Data) out << detail::toVariant(values[i], defs[i]);
    return out;
}

// Decides which columns an UPDATE writes and, in WhereChanged, which ones it compares.
bool sameValue(const Value &a, const Value &b, const FieldDef &def)
{
    const detail::Storage s = detail::storageOf(def.type);
    // The null states are compared first, so std::get is reached only when both sides hold a
    // string. "ABC" and "ABC " differ here, as do a null and a non-null string.
    if (s == detail::Storage::String)  // exact: a change of blanks or case is a change
        return detail::isNull(a) == detail::isNull(b) && (detail::isNull(a) || std::get<QString>(a) == std::get<QString>(b));
    return detail::compareValues(a, b, s, false) == 0;
}

}  // namespace

// Only the connection's address is kept, so the connection must outlive the provider or be
// replaced through SetConnection.
DataSetProvider::DataSetProvider(db::Connection &connection, const QString &sql) : m_connection(&connection), m_sql(sql) {}

// The name is stored in upper case because columnsFor looks it up that way; a second call for the
// same field replaces the first.
void DataSetProvider::SetProviderFlags(const QString &field, ProviderFlags flags) { m_flags.insert(field.toUpper(), flags); }

QString DataSetProvider::sqlFor(ClientDataSet &cds) const
{
    // A CommandText of blanks only counts as none and falls back to the provider's own SQL.
    const QString sql = m_allowCommandText && !cds.CommandText().trimmed().isEmpty() ? cds.CommandText() : m_sql;
    if (sql.trimmed().isEmpty())
        throw DataSetError(DataSetError::Kind::NoProvider, cds.who() + QStringLiteral("o provedor não tem comando SQL."));
    return sql;
}

QStringList DataSetProvider::paramNames(ClientDataSet &cds) const
{
    // The query is built only to read its parameter names; it is not opened here.
    return db::Query(*m_connection, sqlFor(cds)).paramNames();
}

// Binds the dataset's parameters by name, builds the field definitions from the result's metadata,
// then copies every row into a new store.
std::shared_ptr<DataStore> DataSetProvider::fetch(ClientDataSet &cds)
{
    const QString sql = sqlFor(cds);
    db::Query query(*m_connection, sql);
    for (const QString &name : query.paramNames()) {
        const Param *p = cds.Params().FindParam(name);
        // A parameter the dataset does not have stops the fetch before the query opens, rather
        // than being sent as NULL.
        if (!p)
            throw DataSetError(DataSetError::Kind::InvalidOperation,
                               cds.who() + QStringLiteral("o parâmetro '%1' não foi informado.").arg(name));
        query.setParam(name, p->Value());
    }
    query.open();
    std::vector<FieldDef> defs;
    QHash<QString, Origin> origins;
    for (int i = 0; i < query.fieldCount(); ++i) {
        const db::FieldInfo info = query.field(i);
        defs.push_back(fieldFrom(info));
        origins.insert(info.name.toUpper(), {info.field, info.relation});
    }
    auto store = std::make_shared<DataStore>(defs);
    // Logging is off only while rows are loaded: they already exist in the database and must not
    // enter the change log that applyUpdates works from.
    store->logChanges = false;
    const int count = int(defs.size());
    for (; !query.eof(); query.next()) {
        const detail::RowView row = store->row(store->addBlankRecord());
        for (int i = 0; i < count; ++i) row[std::size_t(i)] = detail::fromVariant(query.value(i), defs[std::size_t(i)]);
    }
    query.close();
    store->logChanges = true;
    store->dirty = false;
    // Replaced only after every row was read, so a fetch that throws leaves the origins and SQL of
    // the previous one together.
    m_origins = std::move(origins);
    m_lastSql = sql;
    return store;
}

// An explicit table name wins. Otherwise "select * from Itens i" gives Itens, and a quoted name is
// returned with its quotes, which primaryKey and columnsFor strip. No match gives an empty string,
// which applyUpdates reports as an error.
QString DataSetProvider::updateTable(const QString &sql) const
{
    if (!m_tableName.isEmpty()) return m_tableName;
    static const QRegularExpression from(QStringLiteral("\\bFROM\\s+(\"[^\"]+\"|[A-Za-z_][A-Za-z0-9_$]*)"),
                                         QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = from.match(sql);
    return m.hasMatch() ? m.captured(1) : QString();
}

QStringList DataSetProvider::primaryKey(const QString &table)
{
    // Firebird stores unquoted names in upper case and quoted ones as written, so itens is looked
    // up as ITENS and "Itens" as Itens.
    const QString name = table.startsWith(u'"') ? table.mid(1, table.size() - 2) : table.toUpper();
    if (auto it = m_keys.constFind(name); it != m_keys.constEnd()) return *it;
    // The system tables pad names with blanks; without TRIM the keys would not match the column
    // names in columnsFor.
    db::Query q(*m_connection,
                QStringLiteral("SELECT TRIM(S.RDB$FIELD_NAME) FROM RDB$RELATION_CONSTRAINTS C "
                               "JOIN RDB$INDEX_SEGMENTS S ON S.RDB$INDEX_NAME = C.RDB$INDEX_NAME "
                               "WHERE C.RDB$CONSTRAINT_TYPE = 'PRIMARY KEY' AND C.RDB$RELATION_NAME = :TABELA "
                               "ORDER BY S.RDB$FIELD_POSITION"));
    q.setParam(QStringLiteral("TABELA"), name);
    QStringList keys;
    for (q.open(); !q.eof(); q.next()) keys << q.value(0).toString();
    q.close();
    // A table without a primary key stores an empty list, so it too is queried only once.
    m_keys.insert(name, keys);
    return keys;
}

// Lists the fields that take part in saving, with their SQL names and roles. A field whose flags
// end up 0 is left out and so is neither written nor compared.
std::vector<DataSetProvider::Column> DataSetProvider::columnsFor(const DataStore &store, const QString &table)
{
    const QString bareTable = table.startsWith(u'"') ? table.mid(1, table.size() - 2) : table;
    const QStringList keys = primaryKey(table);
    std::vector<Column> columns;
    for (std::size_t i = 0; i < store.fields.size(); ++i) {
        const FieldDef &def = store.fields[i];
        if (def.kind != FieldKind::Data || def.type == FieldType::DataSet) continue;
        const QString upper = def.name.toUpper();
        // A field with no recorded origin is taken as a column of the update table under its own
        // name.
        Origin origin = m_origins.value(upper, Origin{def.name, bareTable});
        ProviderFlags flags = 0;
        // Only the update table's own columns are written; expressions never are.
        if (!origin.column.isEmpty() && origin.relation.compare(bareTable, Qt::CaseInsensitive) == 0) {
            // Blobs can be written but do not help to find the row.
            const bool blob = detail::storageOf(def.type) == detail::Storage::Bytes || def.type == FieldType::Memo ||
                              def.type == FieldType::WideMemo;
            flags = InUpdate | (blob ? 0u : unsigned(InWhere));
            if (keys.contains(origin.column, Qt::CaseInsensitive)) flags |= InKey;
        }
        // Only matters for a field that SetProviderFlags brings in below, since an expression has
        // no column name of its own.
        if (origin.column.isEmpty()) origin.column = def.name;
        // The override replaces the computed flags and is not added to them: InUpdate alone on a
        // primary key column takes away its InKey.
        if (auto it = m_flags.constFind(upper); it != m_flags.constEnd()) flags = *it;
        if (flags) columns.push_back({int(i), quoted(origin.column), flags});
    }
    return columns;
}

// Returns the refused records as pairs of record id and error; an empty result means that all were
// accepted.
std::vector<std::pair<int, ReconcileError>> DataSetProvider::applyUpdates(ClientDataSet &cds, int maxErrors)
{
    DataStore &store = *cds.m_store;
    // The SQL of the last fetch comes first, so rows go back to the table they were read from even
    // if the SQL was changed since.
    const QString table = updateTable(m_lastSql.isEmpty() ? sqlFor(cds) : m_lastSql);
    if (table.isEmpty())
        throw DataSetError(DataSetError::Kind::Apply, cds.who() + QStringLiteral("não foi possível saber em que tabela gravar."));
    const std::vector<Column> columns = columnsFor(store, table);
    const bool hasKey = std::any_of(columns.begin(), columns.end(), [](const Column &c) { return c.flags & InKey; });
    // Only WhereAll can find a row without a key, by comparing all its columns.
    if (!hasKey && m_updateMode != q582::UpdateMode::WhereAll)
        throw DataSetError(DataSetError::Kind::Apply,
                           cds.who() + QStringLiteral("a tabela %1 não tem chave para localizar os registros.").arg(table));

    // Deletes first, then changes, then new rows: a key freed by a delete can be reused.
    std::vector<int> order;
    // Inside each pass the change log's order is kept: a log of insert 7, delete 3, change 5 runs
    // as 3, 5, 7.
    for (UpdateStatus pass : {UpdateStatus::Deleted, UpdateStatus::Modified, UpdateStatus::Inserted})
        for (int id : store.changeLog)
            if (store.records[std::size_t(id)].status == pass) order.push_back(id);

    db::Transaction &tx = m_connection->transaction();
    const bool own = tx.startIfNeeded();
    auto run = [this](const QString &sql) { db::Query(*m_connection, sql).execute(); };
    if (!own) run(QStringLiteral("SAVEPOINT Q582_APLICA"));

    std::vector<std::pair<int, ReconcileError>> refused;
    std::vector<int> applied;
    try {
        for (int id : order) {
            const detail::Record &rec = store.records[std::size_t(id)];
            // A deleted record has no current values and a record without an original has no old
            // ones; the code below tests data() to tell.
            const detail::ConstRowView now =
                rec.status == UpdateStatus::Deleted ? detail::ConstRowView() : store.row(id);
            const detail::ConstRowView before = rec.original ? detail::ConstRowView(*rec.original) : detail::ConstRowView();
            QStringList parts, where, insertNames;
            QVariantMap params;
            // The number is the count of parameters so far, so names stay unique across both
            // prefixes. In WhereAll with key ID and a changed column A this gives SET A = :N1
            // WHERE ID = :W0 AND A = :W2.
            auto param = [&](const QString &prefix, int field, const Value &v) {
                const QString name = prefix + QString::number(params.size());
                params.insert(name, detail::toVariant(v, store.fields[std::size_t(field)]));
                return u':' + name;
            };
            for (const Column &c : columns) {
                const FieldDef &def = store.fields[std::size_t(c.field)];
                const auto f = std::size_t(c.field);
                if (rec.status == UpdateStatus::Inserted) {
                    // A null column is left out of the INSERT, so the database applies the
                    // column's default, if it has one.
                    if ((c.flags & InUpdate) && !detail::isNull(now[f])) {
                        insertNames << c.name;
                        parts << param(QStringLiteral("N"), c.field, now[f]);
                    }
                    continue;
                }
                // Needs both old and new values, so it is false for a delete; in WhereChanged a
                // delete therefore goes by the key alone.
                const bool changed = now.data() && before.data() && !sameValue(now[f], before[f], def);
                if (rec.status == UpdateStatus::Modified && changed && (c.flags & InUpdate))
                    parts << c.name + QStringLiteral(" = ") + param(QStringLiteral("N"), c.field, now[f]);
                bool inWhere = false;
                // The more columns compared, the more edits by other users are noticed: one to a
                // compared column makes the statement match 0 rows, while WhereKeyOnly notices
                // only a changed key or a deleted row.
                switch (m_updateMode) {
                case q582::UpdateMode::WhereAll: inWhere = c.flags & (InWhere | InKey); break;
                case q582::UpdateMode::WhereKeyOnly: inWhere = c.flags & InKey; break;
                case q582::UpdateMode::WhereChanged: inWhere = (c.flags & InKey) || ((c.flags & InWhere) && changed); break;
                }
                if (!inWhere || !before.data()) continue;
                where << (detail::isNull(before[f]) ? c.name + QStringLiteral(" IS NULL")
                                                         : c.name + QStringLiteral(" = ") + param(QStringLiteral("W"), c.field, before[f]));
            }
            QString sql;
            if (rec.status == UpdateStatus::Inserted) {
                sql = insertNames.isEmpty()
                          ? QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(quoted(table))
                          : QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                .arg(quoted(table), insertNames.join(QStringLiteral(", ")), parts.join(QStringLiteral(", ")));
            } else if (rec.status == UpdateStatus::Modified && parts.isEmpty()) {
                // Counts as applied without a statement, so an edit to joined columns alone also
                // leaves the log when the batch is kept.
                applied.push_back(id);  // nothing of this table changed
                continue;
            } else {
                sql = rec.status == UpdateStatus::Modified
                          ? QStringLiteral("UPDATE %1 SET %2").arg(quoted(table), parts.join(QStringLiteral(", ")))
                          : QStringLiteral("DELETE FROM %1").arg(quoted(table));
                if (!where.isEmpty()) sql += QStringLiteral(" WHERE ") + where.join(QStringLiteral(" AND "));
            }
            try {
                // Without a key the WHERE clause may match several rows: undo such a statement.
                const bool guard = !hasKey && rec.status != UpdateStatus::Inserted;
                // Reusing the name for each record is fine, as a new savepoint replaces the
                // earlier one of that name.
                if (guard) run(QStringLiteral("SAVEPOINT Q582_REGISTRO"));
                db::Query q(*m_connection, sql);
                for (auto it = params.cbegin(); it != params.cend(); ++it) q.setParam(it.key(), it.value());
                const qint64 rows = q.execute();
                // Exactly one row must be hit. The error thrown here is caught just below, so it
                // refuses this record and the loop goes on.
                if (rec.status != UpdateStatus::Inserted && rows != 1) {
                    if (guard) run(QStringLiteral("ROLLBACK TO SAVEPOINT Q582_REGISTRO"));
                    throw db::DbError(rows == 0 ? QStringLiteral("Registro não encontrado ou alterado por outro usuário.")
                                                : QStringLiteral("Mais de um registro corresponde ao registro alterado."));
                }
                applied.push_back(id);
            } catch (const db::DbError &e) {
                ReconcileError error;
                error.kind = rec.status;
                error.message = e.message();
                error.errorCode = e.code();
                if (now.data()) error.values = variantsOf(now, store.fields);
                if (before.data()) error.oldValues = variantsOf(before, store.fields);
                // The bookmark needs a record that still has current values, so a refused delete
                // gets none.
                if (now.data()) error.bookmark = {id, &store};
                refused.emplace_back(id, std::move(error));
            }
        }
        // With maxErrors 0 a single refusal rejects the batch; with 2, two refusals are tolerated
        // and a third rejects it; a negative value sets no limit.
        const bool rejected = maxErrors >= 0 && int(refused.size()) > maxErrors;
        if (rejected) {
            // Nothing of the batch stays in the database, nothing leaves the change log.
            if (own) tx.rollback();
            else run(QStringLiteral("ROLLBACK TO SAVEPOINT Q582_APLICA"));
            return refused;
        }
        if (own) tx.commit();
        else run(QStringLiteral("RELEASE SAVEPOINT Q582_APLICA"));
    } catch (...) {
        // A failure of the connection itself: undo what the batch wrote, keep the log.
        try {
            // A failed commit may already have ended the transaction, hence the test. An error
            // during this undo is swallowed so that the first exception is the one rethrown.
            if (own && tx.inTransaction()) tx.rollback();
            else if (!own) run(QStringLiteral("ROLLBACK TO SAVEPOINT Q582_APLICA"));
        } catch (...) {
        }
        throw;
    }
    // Comes after the commit or release, so a failure there leaves the log whole. Refused records
    // stay in the log and are tried again by the next apply.
    for (int id : applied) store.mergeRecord(id);
    return refused;
}

}  // namespace q582
