#pragma once
// Fills a client dataset from SQL on a Firebird connection and writes its change log
// back to one table (the `dsp` components of the data modules).
//
//   DataSetProvider dsp(conexao, "SELECT * FROM PARAMRELATORIO WHERE ID = :ID");
//   ClientDataSet cds("cdsPARAM");
//   cds.SetProvider(&dsp);
//   cds.Params().CreateParam("ID").SetAsInteger(1);
//   cds.Open();
//   cds.Edit(); cds.FieldByName("NOME1").SetAsString(nome); cds.Post();
//   if (cds.ApplyUpdates(0) > 0) ... cds.ReconcileErrors() says which row and why
//
// Field types come from the result's metadata: CHAR/VARCHAR String(length), SMALLINT
// SmallInt, INTEGER Integer, BIGINT LargeInt, NUMERIC/DECIMAL FMTBcd(scale), FLOAT/DOUBLE
// Float, DATE Date, TIME Time, TIMESTAMP SQLTimeStamp, BOOLEAN Boolean, text BLOB Memo,
// other BLOB Blob; NOT NULL columns are Required.
//
// Updates: every statement takes its values as parameters. Inserts write the non-NULL
// columns; updates write the changed columns; the WHERE clause of updates and deletes
// uses the columns the update mode names, with the values as they were read (NULL as
// IS NULL). The table is TableName, or the first table of the SQL's FROM clause; only
// that table's columns are written (a joined column such as a supplier's name never is).
// Key fields are the table's primary key unless the flags say otherwise.
//
// Transactions: when the connection's transaction is not active the provider starts it
// and commits (or rolls back) itself; when the caller has one active, the batch runs
// inside it behind a savepoint, so a rejected batch leaves the caller's other work alone.

#include "platform/dataset/ClientDataSet.h"

#include <QHash>
#include <QString>

#include <utility>
#include <vector>

namespace q582 {

namespace db {
class Connection;
}

enum class UpdateMode {
    WhereAll,      // every updatable, non-blob column
    WhereChanged,  // key columns and the columns that changed
    WhereKeyOnly,  // key columns only
};

enum ProviderFlag : unsigned {
    InUpdate = 1u << 0,  // written by inserts and updates
    InWhere = 1u << 1,   // compared in WhereAll / WhereChanged
    InKey = 1u << 2,     // identifies the row (WhereKeyOnly and WhereChanged)
};
using ProviderFlags = unsigned;

class DataSetProvider {
public:
    explicit DataSetProvider(db::Connection &connection, const QString &sql = {});

    db::Connection &Connection() const { return *m_connection; }
    void SetConnection(db::Connection &connection) { m_connection = &connection; }
    const QString &SQL() const { return m_sql; }
    void SetSQL(const QString &sql) { m_sql = sql; }
    // When on, a client dataset's CommandText replaces SQL.
    bool AllowCommandText() const { return m_allowCommandText; }
    void SetAllowCommandText(bool on) { m_allowCommandText = on; }
    q582::UpdateMode UpdateMode() const { return m_updateMode; }
    void SetUpdateMode(q582::UpdateMode mode) { m_updateMode = mode; }
    // The table written to; empty: the first table after FROM in the SQL.
    const QString &TableName() const { return m_tableName; }
    void SetTableName(const QString &table) { m_tableName = table; }
    // Overrides the flags of one field (0: never written nor compared).
    void SetProviderFlags(const QString &field, ProviderFlags flags);

private:
    friend class ClientDataSet;
    struct Origin {
        QString column;    // column of the table, empty for expressions
        QString relation;  // table the column comes from
    };
    struct Column {
        int field;
        QString name;  // quoted when needed
        ProviderFlags flags;
    };

    QString sqlFor(ClientDataSet &cds) const;
    std::shared_ptr<detail::DataStore> fetch(ClientDataSet &cds);
    QStringList paramNames(ClientDataSet &cds) const;
    std::vector<std::pair<int, ReconcileError>> applyUpdates(ClientDataSet &cds, int maxErrors);
    QString updateTable(const QString &sql) const;
    QStringList primaryKey(const QString &table);
    std::vector<Column> columnsFor(const detail::DataStore &store, const QString &table);

    db::Connection *m_connection;
    QString m_sql;
    bool m_allowCommandText = false;
    q582::UpdateMode m_updateMode = q582::UpdateMode::WhereAll;
    QString m_tableName;
    QHash<QString, ProviderFlags> m_flags;  // upper-case field name -> flags
    QHash<QString, Origin> m_origins;       // upper-case field name -> origin of the last fetch
    QString m_lastSql;
    QHash<QString, QStringList> m_keys;  // table -> primary key columns
};

}  // namespace q582
