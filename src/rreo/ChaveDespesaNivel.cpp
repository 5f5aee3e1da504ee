/*
 * Writes the reservation switch into CADCLI on construction and takes it back on destruction, by
 * rolling back rather than by rewriting a remembered value. m_iniciouTransacao, set first, picks
 * the way: the whole transaction when the guard started it, else a savepoint. The caller must not
 * commit while the guard lives, or the update becomes permanent.
 */
#include "rreo/ChaveDespesaNivel.h"

#include "platform/db/Connection.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"

namespace q582 {

namespace {

const QString PontoSalvamento = QStringLiteral("SP_RD_DESPESANIVEL");

}  // namespace

QString ChaveDespesaNivel::ParametroRD(db::Connection &conexao)
{
    db::Query q(conexao, QStringLiteral("SELECT COALESCE(RD, 'F') AS RD FROM PARAMEDU"));
    q.open();
    const QString rd = q.eof() ? QString() : q.value(0).toString().trimmed();
    q.close();
    return rd.isEmpty() ? QStringLiteral("F") : rd;
}

ChaveDespesaNivel::ChaveDespesaNivel(db::Connection &conexao) : ChaveDespesaNivel(conexao, ParametroRD(conexao)) {}

ChaveDespesaNivel::ChaveDespesaNivel(db::Connection &conexao, const QString &rd) : m_conexao(conexao), m_valor(rd)
{
    db::Transaction &t = m_conexao.transaction();
    m_iniciouTransacao = t.startIfNeeded();
    try {
        if (!m_iniciouTransacao) db::Query(m_conexao, QStringLiteral("SAVEPOINT ") + PontoSalvamento).execute();
        db::Query q(m_conexao, QStringLiteral("UPDATE CADCLI SET RD_DESPESANIVEL = :RD"));
        q.setParam(QStringLiteral("RD"), m_valor);
        q.execute();
    } catch (...) {
        // A constructor that throws gets no destructor call, so a transaction started here has to
        // end here. The inner catch keeps a failed rollback from replacing the first error.
        if (m_iniciouTransacao && t.inTransaction()) {
            try {
                t.rollback();
            } catch (...) {
                // The engine drops a transaction whose connection is gone.
            }
        }
        throw;
    }
}

ChaveDespesaNivel::~ChaveDespesaNivel()
{
    db::Transaction &t = m_conexao.transaction();
    if (!t.inTransaction()) return;
    try {
        if (m_iniciouTransacao) {
            t.rollback();
        } else {
            db::Query(m_conexao, QStringLiteral("ROLLBACK TO SAVEPOINT ") + PontoSalvamento).execute();
            // Rolling back to a savepoint leaves it defined, so it is released as well.
            db::Query(m_conexao, QStringLiteral("RELEASE SAVEPOINT ") + PontoSalvamento).execute();
        }
    } catch (...) {
        // A lost connection takes the uncommitted switch with it.
    }
}

}  // namespace q582
