#pragma once
// The shared data module's routines that save client datasets: to the database in one
// transaction, and to a local data file with one more column.

#include "platform/dataset/ClientDataSet.h"

#include <QVariant>

#include <vector>

namespace q582 {

namespace db {
class Connection;
}

// Saves the pending changes of `cds` (through its provider) in one transaction on
// `conexao`: posts a pending edit, starts the connection's transaction when none is
// active, ApplyUpdates(0), then commits when no record was refused and rolls back
// otherwise. Never leaves a transaction open; the refused changes stay in the change
// log so nothing typed is lost. Refusals go to the dataset's OnReconcileError; when it
// has none, the first refusal is thrown (DataSetError, Apply) after the rollback, so
// that a failed save is never taken for a saved one.
void GravaTransacao(db::Connection &conexao, ClientDataSet &cds);

// The same steps; true after a commit, false after a rollback (refusals are not thrown).
bool GravaDataSet(db::Connection &conexao, ClientDataSet &cds);

// Rewrites the data file `Arquivo` with one more column: the field definitions of `cds`
// (name, type, size) plus `Campo` of type `Tipo` and size `Tamanho` (an invalid
// QVariant: no size), and every row of `cds` copied field by field, nested tables
// included. Every row is copied whatever the filter of `cds` hides. `cds` itself is
// left as it was (its own cursor does not move); callers reload the file.
void Add_Campo_XML(ClientDataSet &cds, const QString &Campo, FieldType Tipo, const QVariant &Tamanho,
                   const QString &Arquivo);

// A column written beside the rows of a dataset, the same value on every row (an invalid
// QVariant: empty).
struct ColunaAcrescida {
    QString nome;
    FieldType tipo = FieldType::Integer;
    int tamanho = 0;
    QVariant valor;
};

// Saves every row of `cds` (whatever its filter hides) to `Arquivo` with `colunas` after
// its own fields (a name `cds` already has is refused, DataSetError, before the file is
// touched). `cds` itself is left as it was.
void GravaComColunas(ClientDataSet &cds, const std::vector<ColunaAcrescida> &colunas, const QString &Arquivo);

}  // namespace q582
