#pragma once
// The structure of an exercise database: the scripts under db/schema (the suite's tables
// the module reads and writes), db/procedures (the suite's views and procedures: their
// names, arguments and columns are what the module relies on, their bodies the demo's)
// and db/interno (the demo's own tables and triggers beneath those views and procedures,
// which the module never reads), built into the binaries as Qt resources and run in the
// order of their numbers across the three folders.

#include <QString>
#include <QStringList>

namespace q582::db { class Connection; }

namespace q582::gerador {

class EsquemaBanco {
public:
    // Resource paths of every script, in the order of the numbers of their file names.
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
