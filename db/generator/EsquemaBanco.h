#pragma once
// The structure of an exercise database: the scripts under db/schema (tables and views)
// and db/procedures (stored procedures and views the reports rely on), built into the
// binaries as Qt resources, run in the order of their numbers.

#include <QString>
#include <QStringList>

namespace q582::db { class Connection; }

namespace q582::gerador {

class EsquemaBanco {
public:
    // Resource paths of every script, tables first, then the procedures.
    static QStringList scripts();
    // Text of one script (a path from scripts()).
    static QString texto(const QString &script);

    // Runs every script on an empty database. Throws db::DbError naming the script and
    // the line that failed.
    static void aplicar(db::Connection &conexao);

    // Creates the database file (WIN1252, dialect 3) with the whole structure. The file
    // must not exist. Throws db::DbError.
    //
    // Generated databases (demo and test data, rebuilt at will) are written without
    // forced writes: the engine leaves the flushing to the system instead of waiting for
    // the disk at every commit, which makes creating and loading them many times faster.
    static void criarBanco(const QString &arquivo);
};

}  // namespace q582::gerador
