#pragma once
// The columns this module writes into the suite's table of unpaid commitments FRESPA
// (and DESPES.ESFERA_ANT), added to a database that predates them. Each column is looked
// up in the catalogue first, so a database that has them all gets no ALTER at all.
//
//   AtualizaEsquemaFRESPA(dm.Conexao);     // before a computation, on both connections
//   AtualizaEsquemaFRESPA(dm.ConexaoAnt);
//   GaranteEmpresaFRESPA(conexao);         // before a summary: the entity column alone

#include <QString>
#include <QStringList>

namespace q582 {

namespace db { class Connection; }

// Whether `tabela` has the column `coluna` (names as the catalogue keeps them, upper case).
bool ExisteColuna(db::Connection &conexao, const QString &tabela, const QString &coluna);

// Adds every missing column; returns the statements it ran (empty when none was missing).
// Each ALTER commits on its own; a failure throws db::DbError with the columns added
// before it kept.
QStringList AtualizaEsquemaFRESPA(db::Connection &conexao);
QStringList GaranteEmpresaFRESPA(db::Connection &conexao);

}  // namespace q582
