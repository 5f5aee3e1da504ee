#pragma once
// A fresh, empty suite-style database (WIN1252, dialect 3) in a temporary folder that
// disappears with the object, attached through the embedded engine.

#include "platform/db/Connection.h"
#include "platform/db/ScriptRunner.h"

#include <QDir>
#include <QTemporaryDir>

#include <stdexcept>

namespace q582::test {

class TempDatabase {
public:
    explicit TempDatabase(const QString &fileName = QStringLiteral("TESTE.FDB"))
    {
        if (!m_dir.isValid()) throw std::runtime_error("temporary folder not created");
        m_params.database = QDir(m_dir.path()).filePath(fileName);
        db::Connection::create(m_params);
    }

    const db::ConnectionParams &params() const { return m_params; }
    QString path() const { return m_params.database; }
    QString folder() const { return m_dir.path(); }

    // Runs a script (tables, procedures, rows) on a connection of its own.
    void run(const QString &script) const
    {
        db::Connection c(m_params);
        db::ScriptRunner(c).run(script, QStringLiteral("fixture"));
    }

private:
    QTemporaryDir m_dir;
    db::ConnectionParams m_params;
};

}  // namespace q582::test
