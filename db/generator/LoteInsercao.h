#pragma once
// Bulk inserts for the demo data: one prepared INSERT per table, all of them in one
// transaction that is committed every few thousand rows (so a large load neither holds
// one huge transaction nor pays a commit per row).

#include "platform/db/Connection.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"

#include <QString>
#include <QStringList>
#include <QVariant>

#include <initializer_list>
#include <map>
#include <memory>

namespace q582::gerador {

class LoteInsercao {
public:
    explicit LoteInsercao(db::Connection &conexao, int linhasPorTransacao = 5000);
    ~LoteInsercao();  // rolls back what was not confirmed

    // Declares a table's insert: the columns in the order inserir() receives the values.
    void tabela(const QString &nome, const QStringList &colunas);
    // One row; the values follow the declared columns (an invalid QVariant is NULL).
    void inserir(const QString &nome, std::initializer_list<QVariant> valores);
    // Confirms every pending row.
    void confirmar();

    db::Connection &conexao() const { return m_conexao; }
    // The shared transaction, for reads that must see the rows not yet confirmed.
    db::Transaction &transacao() { return m_transacao; }
    qint64 linhasInseridas() const { return m_total; }

private:
    struct Insercao {
        std::unique_ptr<db::Query> query;
        QStringList parametros;
    };

    db::Connection &m_conexao;
    db::Transaction m_transacao;
    std::map<QString, Insercao> m_insercoes;
    int m_linhasPorTransacao;
    int m_pendentes = 0;
    qint64 m_total = 0;
};

}  // namespace q582::gerador
