/*
 * Loads rows through one prepared INSERT per table, all sharing one transaction. tabela() must
 * come before inserir() for the same table, and the caller must end with confirmar(), or the last
 * partial batch is rolled back.
 */
#include "LoteInsercao.h"

#include "platform/db/DbError.h"

namespace q582::gerador {

LoteInsercao::LoteInsercao(db::Connection &conexao, int linhasPorTransacao)
    : m_conexao(conexao), m_transacao(conexao), m_linhasPorTransacao(linhasPorTransacao)
{
}

// Members die in reverse order of declaration, so the queries go before the transaction they use.
LoteInsercao::~LoteInsercao() = default;

void LoteInsercao::tabela(const QString &nome, const QStringList &colunas)
{
    Insercao insercao;
    QStringList marcadores;
    // Columns A and B give "INSERT INTO T (A,B) VALUES (:A,:B)".
    for (const QString &coluna : colunas) {
        insercao.parametros << coluna;
        marcadores << u':' + coluna;
    }
    const QString sql = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                            .arg(nome, colunas.join(u','), marcadores.join(u','));
    insercao.query = std::make_unique<db::Query>(m_conexao, m_transacao, sql);
    // Declaring a table again replaces its earlier statement.
    m_insercoes[nome] = std::move(insercao);
}

void LoteInsercao::inserir(const QString &nome, std::initializer_list<QVariant> valores)
{
    const auto it = m_insercoes.find(nome);
    if (it == m_insercoes.end())
        throw db::DbError(QStringLiteral("Tabela não declarada para inserção: ") + nome);
    Insercao &insercao = it->second;
    if (qsizetype(valores.size()) != insercao.parametros.size())
        throw db::DbError(QStringLiteral("Número de valores diferente do número de colunas em ") + nome);

    // The first row after a commit opens the next transaction here.
    m_transacao.startIfNeeded();
    qsizetype i = 0;
    for (const QVariant &valor : valores) insercao.query->setParam(insercao.parametros[i++], valor);
    insercao.query->execute();
    ++m_total;
    if (++m_pendentes >= m_linhasPorTransacao) confirmar();
}

void LoteInsercao::confirmar()
{
    if (m_transacao.inTransaction()) m_transacao.commit();
    m_pendentes = 0;
}

}  // namespace q582::gerador
