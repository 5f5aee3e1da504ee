/*
 * Brings a database's tables up to the columns listed in one table of names and ALTER statements.
 * Both public entry points pass a range of that table to one loop, which asks the Firebird
 * catalogue about each column and runs the statement only when the answer is no.
 */
#include "figures/restos/EsquemaFRESPA.h"

#include "platform/db/Query.h"

namespace q582 {
namespace {

// The lookup uses the first two fields and the change only the third, so all three must name the
// same table and column; otherwise the check would not protect its own ALTER.
struct ColunaNova {
    const char *tabela;
    const char *coluna;
    const char *comando;  // fixed DDL text: names and types only, no values
};

// Every column on every connection: the rebuild writes CODOBRA, CONVENIO, CONTRATO and
// FUNDLEGAL on the computation database too, which may be last year's.
constexpr ColunaNova Colunas[] = {
    {"FRESPA", "EMPRESA", "ALTER TABLE FRESPA ADD EMPRESA INTEGER "},
    {"FRESPA", "CODOBRA", "ALTER TABLE FRESPA ADD CODOBRA INTEGER "},
    {"FRESPA", "CONVENIO", "ALTER TABLE FRESPA ADD CONVENIO INTEGER "},
    {"FRESPA", "CONTRATO", "ALTER TABLE FRESPA ADD CONTRATO VARCHAR(7) "},
    {"FRESPA", "FUNDLEGAL", "ALTER TABLE FRESPA ADD FUNDLEGAL V50 COLLATE WIN_PTBR"},
    {"FRESPA", "RPROC", "ALTER TABLE FRESPA ADD RPROC VARCHAR(1)"},
    {"FRESPA", "NPROCLIQUID", "ALTER TABLE FRESPA ADD NPROCLIQUID VARCHAR(1)"},
    {"FRESPA", "FRG", "ALTER TABLE FRESPA ADD FRG VARCHAR(3) "},
    {"FRESPA", "FONRO", "ALTER TABLE FRESPA ADD FONRO INTEGER "},
    {"FRESPA", "FONCODIGO_TCE", "ALTER TABLE FRESPA ADD FONCODIGO_TCE C4 "},
    {"DESPES", "ESFERA_ANT", "ALTER TABLE DESPES ADD ESFERA_ANT VARCHAR(2)"},
};

QStringList adiciona(db::Connection &conexao, const ColunaNova *inicio, const ColunaNova *fim)
{
    QStringList feitos;
    for (const ColunaNova *c = inicio; c != fim; ++c) {
        const QString tabela = QLatin1String(c->tabela), coluna = QLatin1String(c->coluna);
        // Firebird rejects adding a column that exists, so this skip lets a run that failed
        // halfway be repeated.
        if (ExisteColuna(conexao, tabela, coluna)) continue;
        const QString comando = QLatin1String(c->comando);
        db::Query(conexao, comando).execute();
        // Reached only when the statement did not throw.
        feitos << comando;
    }
    return feitos;
}

}  // namespace

bool ExisteColuna(db::Connection &conexao, const QString &tabela, const QString &coluna)
{
    db::Query q(conexao, QStringLiteral("SELECT 1 FROM RDB$RELATION_FIELDS "
                                        "WHERE RDB$RELATION_NAME = :TABELA AND RDB$FIELD_NAME = :COLUNA"));
    q.setParam(QStringLiteral("TABELA"), tabela);
    q.setParam(QStringLiteral("COLUNA"), coluna);
    q.open();
    // One row means the column exists; no row also covers a missing table.
    return !q.eof();
}

QStringList AtualizaEsquemaFRESPA(db::Connection &conexao)
{
    return adiciona(conexao, std::begin(Colunas), std::end(Colunas));
}

QStringList GaranteEmpresaFRESPA(db::Connection &conexao)
{
    // The range ends after the first row, so EMPRESA must stay first in Colunas.
    return adiciona(conexao, std::begin(Colunas), std::begin(Colunas) + 1);
}

}  // namespace q582
