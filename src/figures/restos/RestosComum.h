#pragma once
// What the unpaid-commitment classes share: the safe cut of a code by character
// positions, the resource key, and a short transaction on one connection.

#include "platform/Currency.h"

#include <QString>
#include <QVariant>

#include <functional>

namespace q582 {

namespace db { class Connection; }

// Characters `inicio` to `inicio` + `quantos` - 1 of `texto`, counted from 1 as the
// classification codes are written ("3.1.90.11" is characters 1 to 9). A text too short
// gives what it has from `inicio` on (possibly nothing); never throws.
QString Corte(const QString &texto, int inicio, int quantos);

// A value read from the database as text, trimmed; NULL gives an empty text.
QString TextoDe(const QVariant &valor);
// A value read from the database as an exact amount; NULL gives 0.
Currency ValorDe(const QVariant &valor);

// An earmarked resource ("Código de Aplicação"): group and code.
struct Recurso {
    QString VINGRUPO;
    QString VINCODIGO;
    bool operator==(const Recurso &) const = default;
};

// Runs `trabalho` inside one transaction of `conexao`'s shared transaction, started here,
// committed when it returns and rolled back when it throws (the exception goes on). An
// active transaction is an error of the caller: the work would mix with someone else's.
void EmTransacao(db::Connection &conexao, const std::function<void()> &trabalho);

}  // namespace q582
