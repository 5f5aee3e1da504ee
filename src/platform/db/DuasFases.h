#pragma once
// Work written to several databases that must become durable together: Firebird's
// two-phase commit, coordinated here. Each transaction is prepared in turn with a
// description of the whole (every participant's transaction number, its database as the
// engine names it and as this program attached it, in commit order), then each is
// committed in the same order. A process killed, or a connection lost, in between leaves
// prepared transactions in limbo: the engine keeps them, and a reader or writer that
// meets one of their records fails ("record ... is stuck in limbo") until someone decides.
// The decision follows from the order: once the first participant has committed, every
// other must commit; while it has not, none has, and all roll back. ResolvePendentes
// takes that decision for the limbo transactions of a database, reaching the first
// participant's database when it is another one.
//
//   ConfirmaEmDuasFases({&anterior.transaction(), &atual.transaction()},
//                       QStringLiteral("Restos a Pagar de 2025"));
//   ...
//   ResultadoPendentes r = ResolvePendentes(conexao);  // after attaching, before the work

#include "platform/db/DbError.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

namespace q582::db {

class Connection;
class Transaction;

enum class FaseDuasFases { Preparacao, Confirmacao };

// The first participant committed, a later one could not be: its work is prepared and
// will be committed by ResolvePendentes (its connection lost, or closed meanwhile).
class ConfirmacaoPendente : public DbError {
public:
    explicit ConfirmacaoPendente(const DbError &causa) : DbError(causa) {}
};

// Commits `transacoes` (each active, each on an attachment of its own) as one. `rotulo`
// names the work for whoever meets it pending. `antes` runs before each step (the
// phase, the participant's index). A failure before the first commit rolls every
// participant back and throws it; a failure after it commits what it still can and
// throws ConfirmacaoPendente when some participant stays prepared.
void ConfirmaEmDuasFases(const std::vector<Transaction *> &transacoes, const QString &rotulo,
                         const std::function<void(FaseDuasFases, std::size_t)> &antes = {});

struct ResultadoPendentes {
    int confirmadas = 0;
    int desfeitas = 0;
    // What could not be decided or ended now, one line each (the work's label and why);
    // its records stay unreadable until it is.
    QStringList pendentes;
};

// Decides and ends the limbo transactions this module's two-phase commits left in the
// database of `conexao` (nothing else's: the description says whose). A transaction that
// another attachment still holds is left alone (its coordinator is at work). Never
// throws: what fails is reported in `pendentes`.
ResultadoPendentes ResolvePendentes(Connection &conexao);

// The user's message for what ResolvePendentes left pending.
QString MensagemPendentes(const QStringList &pendentes);

}  // namespace q582::db
