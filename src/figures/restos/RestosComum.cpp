/*
 * Converts database values to text and exact amounts, cuts codes by position, and wraps a piece of
 * work in a transaction that refuses to nest.
 */
#include "figures/restos/RestosComum.h"

#include "platform/ErroAplicacao.h"
#include "platform/db/Connection.h"
#include "platform/db/Transaction.h"

namespace q582 {

QString Corte(const QString &texto, int inicio, int quantos)
{
    if (inicio < 1 || quantos <= 0 || inicio > texto.size()) return {};
    return texto.mid(inicio - 1, quantos);
}

QString TextoDe(const QVariant &valor)
{
    return valor.isValid() && !valor.isNull() ? valor.toString().trimmed() : QString();
}

Currency ValorDe(const QVariant &valor)
{
    if (!valor.isValid() || valor.isNull()) return {};
    // Exact types skip the detour through text. Text that does not parse throws, so a bad value
    // never passes for 0.
    if (valor.metaType() == QMetaType::fromType<Currency>()) return valor.value<Currency>();
    if (valor.metaType() == QMetaType::fromType<Decimal>()) return valor.value<Decimal>().toCurrency();
    if (const auto c = Currency::parse(valor.toString())) return *c;
    throw ErroAplicacao(QStringLiteral("Valor inválido: %1").arg(valor.toString()));
}

void EmTransacao(db::Connection &conexao, const std::function<void()> &trabalho)
{
    db::Transaction &t = conexao.transaction();
    if (t.inTransaction())
        throw ErroAplicacao(QStringLiteral("Há uma transação em andamento na conexão; grave-a antes."));
    t.start();
    try {
        trabalho();
        t.commit();
    } catch (...) {
        // Rolls back only if still active, and swallows a failing rollback so the caller gets the
        // first exception.
        if (t.inTransaction()) {
            try {
                t.rollback();
            } catch (...) {  // the connection is gone: the engine drops the work anyway
            }
        }
        throw;
    }
}

}  // namespace q582
