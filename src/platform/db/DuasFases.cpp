#include "platform/db/DuasFases.h"

#include "platform/db/Connection.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"

#include <memory>
#include <optional>

namespace q582::db {
namespace {

// The first line of every description this module writes: limbo transactions of other
// programs are left to their owners.
const QString Marca = QStringLiteral("Q582 confirmação em duas fases");

struct Participante {
    long long id = 0;
    QString nome;   // the database as the engine names it (MON$DATABASE_NAME)
    QString banco;  // as the coordinator attached it
};

struct Descricao {
    QString rotulo;
    std::vector<Participante> participantes;  // in commit order
};

// "Marca\nrotulo\nid\tnome\tbanco\n..." in UTF-8.
QByteArray escreve(const Descricao &d)
{
    QStringList linhas{Marca, QString(d.rotulo).replace(u'\n', u' ')};
    for (const Participante &p : d.participantes)
        linhas << QStringLiteral("%1\t%2\t%3").arg(p.id).arg(p.nome, p.banco);
    return linhas.join(u'\n').toUtf8();
}

std::optional<Descricao> le(const QByteArray &bytes)
{
    const QStringList linhas = QString::fromUtf8(bytes).split(u'\n');
    if (linhas.size() < 3 || linhas[0] != Marca) return std::nullopt;
    Descricao d;
    d.rotulo = linhas[1];
    for (qsizetype i = 2; i < linhas.size(); ++i) {
        const QStringList campos = linhas[i].split(u'\t');
        bool numero = false;
        const long long id = campos.value(0).toLongLong(&numero);
        if (campos.size() != 3 || !numero) return std::nullopt;
        d.participantes.push_back({id, campos[1], campos[2]});
    }
    return d;
}

QString nomeDoBanco(Connection &c, Transaction *t = nullptr)
{
    const QString sql = QStringLiteral("SELECT MON$DATABASE_NAME FROM MON$DATABASE");
    std::unique_ptr<Query> q = t ? std::make_unique<Query>(c, *t, sql) : std::make_unique<Query>(c, sql);
    q->open();
    return q->value(0).toString().trimmed();
}

enum class Estado { Confirmada, Pendente, Desfeita };

// What became of transaction `id` of the database of `c`, one that was prepared: the
// engine keeps a prepared transaction's row in RDB$TRANSACTIONS (1 in limbo, 2 committed
// and 3 rolled back from limbo) and drops it when the transaction commits normally.
Estado estado(Connection &c, long long id)
{
    Query q(c, QStringLiteral("SELECT RDB$TRANSACTION_STATE FROM RDB$TRANSACTIONS WHERE RDB$TRANSACTION_ID = :ID"));
    q.setParam(QStringLiteral("ID"), id);
    q.open();
    if (q.eof()) return Estado::Confirmada;
    switch (q.value(0).toInt()) {
    case 1: return Estado::Pendente;
    case 3: return Estado::Desfeita;
    default: return Estado::Confirmada;
    }
}

// Another attachment holds the transaction: its coordinator is still at work.
bool emOutraConexao(Connection &c, long long id)
{
    Query q(c, QStringLiteral("SELECT COUNT(*) FROM MON$TRANSACTIONS WHERE MON$TRANSACTION_ID = :ID AND "
                              "MON$ATTACHMENT_ID <> CURRENT_CONNECTION"));
    q.setParam(QStringLiteral("ID"), id);
    q.open();
    return q.value(0).toInt() > 0;
}

// The limbo transactions of the database of `c` that this module prepared.
std::vector<std::pair<long long, Descricao>> emLimbo(Connection &c)
{
    std::vector<std::pair<long long, Descricao>> r;
    Query q(c, QStringLiteral("SELECT RDB$TRANSACTION_ID, RDB$TRANSACTION_DESCRIPTION FROM RDB$TRANSACTIONS "
                              "WHERE RDB$TRANSACTION_STATE = 1 ORDER BY RDB$TRANSACTION_ID"));
    for (q.open(); !q.eof(); q.next())
        if (const std::optional<Descricao> d = le(q.value(1).toByteArray())) r.emplace_back(q.value(0).toLongLong(), *d);
    return r;
}

// Ends the limbo transaction `id` of `c` unless another attachment holds it; false then.
bool encerra(Connection &c, long long id, bool confirma, ResultadoPendentes &r)
{
    if (emOutraConexao(c, id)) return false;
    c.endLimboTransaction(id, confirma);
    ++(confirma ? r.confirmadas : r.desfeitas);
    return true;
}

// The database of the first participant: `c` itself, or a new attachment with the same
// login (null when it cannot be reached, or is not the database the description names).
std::unique_ptr<Connection> abreParticipante(Connection &c, const Participante &p)
{
    ConnectionParams params = c.params();
    params.database = p.banco;
    auto outra = std::make_unique<Connection>();
    try {
        outra->open(params);
        if (nomeDoBanco(*outra) != p.nome) return nullptr;
    } catch (const DbError &) {
        return nullptr;
    }
    return outra;
}

}  // namespace

void ConfirmaEmDuasFases(const std::vector<Transaction *> &transacoes, const QString &rotulo,
                         const std::function<void(FaseDuasFases, std::size_t)> &antes)
{
    const auto passo = [&](FaseDuasFases fase, std::size_t i) {
        if (antes) antes(fase, i);
    };
    Descricao d{rotulo, {}};
    for (Transaction *t : transacoes) d.participantes.push_back({t->id(), nomeDoBanco(t->connection(), t),
                                                                 t->connection().params().database});
    const QByteArray descricao = escreve(d);

    // First phase: nothing is committed yet, so any failure rolls every participant back
    // (one whose connection is gone stays in limbo and is rolled back when resolved).
    try {
        for (std::size_t i = 0; i < transacoes.size(); ++i) {
            passo(FaseDuasFases::Preparacao, i);
            transacoes[i]->prepare(descricao);
        }
        passo(FaseDuasFases::Confirmacao, 0);
    } catch (...) {
        for (Transaction *t : transacoes) {
            if (!t->inTransaction()) continue;
            try {
                t->rollback();
            } catch (...) {
            }
        }
        throw;
    }

    // Second phase. Whether the first commit took, when it reports a failure, only its
    // database can tell: every participant is left in limbo and resolved from there.
    std::optional<DbError> falha;
    std::size_t confirmados = 0;
    try {
        for (; confirmados < transacoes.size(); ++confirmados) {
            if (confirmados > 0) passo(FaseDuasFases::Confirmacao, confirmados);
            transacoes[confirmados]->commit();
        }
        return;
    } catch (const DbError &e) {
        falha = e;
    } catch (const std::exception &e) {
        falha = DbError(QString::fromUtf8(e.what()));
    }
    for (std::size_t i = confirmados; i < transacoes.size(); ++i)
        if (transacoes[i]->inTransaction()) transacoes[i]->leaveInLimbo();
    // The first participant's database first: its fate decides the others'.
    QStringList pendentes;
    for (std::size_t i = confirmados; i < transacoes.size(); ++i) {
        Connection &c = transacoes[i]->connection();
        if (!c.isOpen()) {
            pendentes << c.params().database;
            continue;
        }
        pendentes << ResolvePendentes(c).pendentes;
    }
    if (!pendentes.isEmpty()) throw ConfirmacaoPendente(*falha);
    if (confirmados == 0) {
        Connection &primeira = transacoes[0]->connection();
        if (estado(primeira, d.participantes[0].id) != Estado::Confirmada) throw *falha;
    }
}

ResultadoPendentes ResolvePendentes(Connection &conexao)
{
    ResultadoPendentes r;
    try {
        const auto limbo = emLimbo(conexao);
        if (limbo.empty()) return r;
        const QString proprio = nomeDoBanco(conexao);
        for (const auto &[id, d] : limbo) {
            const QString falta = d.rotulo + QStringLiteral(": ");
            try {
                std::size_t k = 0;
                while (k < d.participantes.size() && !(d.participantes[k].id == id && d.participantes[k].nome == proprio))
                    ++k;
                if (k == d.participantes.size()) {
                    r.pendentes << falta + QStringLiteral("a transação %1 não consta da sua própria descrição").arg(id);
                    continue;
                }
                // The first participant in limbo: nobody committed. Roll it back.
                if (k == 0) {
                    if (!encerra(conexao, id, false, r))
                        r.pendentes << falta + QStringLiteral("a gravação ainda está em andamento em outra conexão");
                    continue;
                }
                const Participante &primeiro = d.participantes[0];
                std::unique_ptr<Connection> outra;
                Connection *base = &conexao;
                if (primeiro.nome != proprio) {
                    outra = abreParticipante(conexao, primeiro);
                    base = outra.get();
                }
                if (!base) {
                    r.pendentes << falta + QStringLiteral("a base de dados %1 não pôde ser aberta para concluí-la")
                                               .arg(primeiro.banco);
                    continue;
                }
                Estado e = estado(*base, primeiro.id);
                if (e == Estado::Pendente) {
                    // Undecided: the first rolls back, then this one.
                    if (!encerra(*base, primeiro.id, false, r)) {
                        r.pendentes << falta + QStringLiteral("a gravação ainda está em andamento em outra conexão");
                        continue;
                    }
                    e = Estado::Desfeita;
                }
                if (!encerra(conexao, id, e == Estado::Confirmada, r))
                    r.pendentes << falta + QStringLiteral("a gravação ainda está em andamento em outra conexão");
            } catch (const DbError &erro) {
                r.pendentes << falta + erro.message();
            }
        }
    } catch (const DbError &erro) {
        r.pendentes << erro.message();
    }
    return r;
}

QString MensagemPendentes(const QStringList &pendentes)
{
    return QStringLiteral("Atenção: Uma gravação feita nas bases de dados de dois exercícios foi interrompida e não "
                          "pôde ser concluída:\n\n") +
           pendentes.join(u'\n') +
           QStringLiteral("\n\nOs dados que ela grava não poderão ser lidos até que seja concluída. Verifique se as "
                          "bases de dados dos dois exercícios estão acessíveis e abra o módulo novamente.");
}

}  // namespace q582::db
