#pragma once
// The yardstick of the annex X benchmark: the raw figures of the annex's plain data lines
// computed by three hand-written grouped statements, each entering from the tables
// themselves (not the suite's procedures) and returning one row per record or per group
// of classification, resource type and link type, classified here by the lines' rules:
//   - the tax revenue lines of the education resource ('ED') and the FUNDEB receipts
//     ('FU'): forecast, forecast with its changes, collected in the period and up to its end;
//   - the FUNDEB and MDE expense lines by functional code, resource type and link type:
//     appropriation, appropriation with its changes, liquidated in the period and up to
//     its end.
// The annex X tests check that it gives the computation's figures on their exercise.
//
//   db::Connection conexao(params);
//   const auto somas = q582::bench::ReferenciaAnexo10(conexao, parametros);  // by SEQ

#include "platform/Currency.h"
#include "platform/db/Connection.h"
#include "platform/db/Query.h"
#include "anexos/ConstrutorAnexo.h"

#include <QString>
#include <QStringList>
#include <QVariant>

#include <map>
#include <memory>
#include <vector>

namespace q582::bench {

// The lines the reference computes: revenue lines by code pattern and resource type.
struct ReceitaReferencia10 {
    int seq;
    const char *prefixo;
    const char *tipo;
};
inline const ReceitaReferencia10 ReceitasReferencia10[] = {
    {3, "1112.02", "ED"},  {4, "1911.38", "ED"},  {5, "1931.11", "ED"},    {6, "1913.11", "ED"},
    {11, "1112.08", "ED"}, {12, "1911.39", "ED"}, {13, "1931.12", "ED"},   {14, "1913.12", "ED"},
    {21, "1113.05", "ED"}, {22, "1911.40", "ED"}, {23, "1931.13", "ED"},   {24, "1913.13", "ED"},
    {41, "1112.01", "ED"}, {42, "1911.08", "ED"}, {43, "1931.04", "ED"},   {44, "1913.08", "ED"},
    {53, "1721.01.02.02", "ED"}, {54, "1722.01.01", "ED"}, {55, "1721.36.00", "ED"}, {56, "1722.01.04", "ED"},
    {57, "1721.01.05", "ED"}, {58, "1722.01.02", "ED"}, {88, "1724.01", "FU"}, {89, "1724.02", "FU"},
    {90, "1325", "FU"},
};

// Expense lines: functional codes, resource types, and whether the link must be earmarked
// ('R') or untyped.
struct DespesaReferencia10 {
    int seq;
    QStringList funcionais;
    QStringList tipos;
    bool soRecursoProprio;
};
inline std::vector<DespesaReferencia10> DespesasReferencia10()
{
    const QStringList infantil{QStringLiteral("12.365")};
    const QStringList fundamental{QStringLiteral("12.361"), QStringLiteral("12.366"), QStringLiteral("12.367")};
    const QStringList fm{QStringLiteral("FM")}, fo{QStringLiteral("FO")};
    const QStringList fundeb{QStringLiteral("FM"), QStringLiteral("FO")};
    const QStringList nv{QStringLiteral("NV")};
    return {{101, infantil, fm, false},
            {102, fundamental, fm, false},
            {104, infantil, fo, false},
            {105, fundamental, fo, false},
            {121, infantil, fundeb, false},
            {122, infantil, {QStringLiteral("EI"), QStringLiteral("ED")}, true},
            {124, fundamental, fundeb, false},
            {126, {QStringLiteral("12.362")}, nv, false},
            {127, {QStringLiteral("12.364")}, nv, false},
            {128, {QStringLiteral("12.363")}, nv, false}};
}

// By SEQ: PREV_INICIAL, PREV_ATUAL, PERIODO, ACUMULADO in reais (expense by liquidation).
inline std::map<int, std::vector<Currency>> ReferenciaAnexo10(db::Connection &conexao,
                                                              const ParametrosConstrutor &parametros)
{
    std::map<int, std::vector<Currency>> somas;
    for (const auto &r : ReceitasReferencia10) somas[r.seq] = std::vector<Currency>(4);
    for (const auto &d : DespesasReferencia10()) somas[d.seq] = std::vector<Currency>(4);
    const auto valor = [](db::Query &q, int i) { return q.isNull(i) ? Currency() : q.value(i).value<Currency>(); };
    const auto abre = [&](const char *sql) {
        auto q = std::make_unique<db::Query>(conexao, QString::fromLatin1(sql));
        ConstrutorAnexo::LigaParametros(*q, parametros);
        q->open();
        return q;
    };

    // One row per budget revenue record.
    for (auto q = abre("SELECT TRIM(R.CODRE), R.TIPO, R.TOTOR, A.VALOR, C.NOPERIODO, C.ATEFIM FROM RECDIS R "
                       "LEFT JOIN (SELECT FICHA, SUM(VALOR) AS VALOR FROM RECALP WHERE DTLAN <= :DATAF GROUP BY 1) A "
                       "ON A.FICHA = R.FICHA "
                       "LEFT JOIN (SELECT FICHA, SUM(IIF(DTLAN >= :DATAI, VAREC, 0)) AS NOPERIODO, SUM(VAREC) AS ATEFIM "
                       "FROM RECEIT WHERE DTLAN <= :DATAF GROUP BY 1) C ON C.FICHA = R.FICHA");
         !q->eof(); q->next()) {
        const QString codigo = q->value(0).toString();
        const QString tipo = q->value(1).toString().trimmed();
        for (const auto &r : ReceitasReferencia10) {
            if (!codigo.startsWith(QString::fromLatin1(r.prefixo)) || tipo != QString::fromLatin1(r.tipo)) continue;
            auto &s = somas[r.seq];
            s[0] += valor(*q, 2);
            s[1] += valor(*q, 2) + valor(*q, 3);
            s[2] += valor(*q, 4);
            s[3] += valor(*q, 5);
        }
    }
    const auto despesa = [&](const char *sql, std::size_t primeira) {
        const auto linhas = DespesasReferencia10();
        for (auto q = abre(sql); !q->eof(); q->next()) {
            const QString funcional = q->value(0).toString();
            const QString tipo = q->value(1).toString().trimmed();
            const QString tipoVinculo = q->isNull(2) ? QString() : q->value(2).toString().trimmed();
            for (const auto &d : linhas) {
                if (!d.funcionais.contains(funcional) || !d.tipos.contains(tipo)) continue;
                if (d.soRecursoProprio && !tipoVinculo.isEmpty() && tipoVinculo != u"R") continue;
                somas[d.seq][primeira] += valor(*q, 3);
                somas[d.seq][primeira + 1] += valor(*q, 4);
            }
        }
    };
    // Appropriations by functional code, resource type and the appropriation's link type.
    despesa("SELECT SUBSTRING(D.CFPRO FROM 1 FOR 6), D.TIPO, V.TIPO, SUM(D.DOTAC), "
            "SUM(D.DOTAC + COALESCE(A.VALOR, 0)) FROM DESDIS D "
            "INNER JOIN VINCODIGO V ON V.VINGRUPO = D.VINGRUPO AND V.VINCODIGO = D.VINCODIGO "
            "LEFT JOIN (SELECT FICHA, SUM(VALOR) AS VALOR FROM DESALD WHERE DTLAN <= :DATAF GROUP BY 1) A "
            "ON A.FICHA = D.FICHA WHERE D.CFPRO STARTING WITH '12.' GROUP BY 1, 2, 3",
            0);
    // Liquidations by the same, the link being the commitment's.
    despesa("SELECT SUBSTRING(D.CFPRO FROM 1 FOR 6), D.TIPO, V.TIPO, SUM(IIF(L.DATAE >= :DATAI, L.VALIQ, 0)), "
            "SUM(L.VALIQ) FROM DESLIQ L INNER JOIN DESPES E ON E.PKEMP = L.PKEMP "
            "INNER JOIN DESDIS D ON D.FICHA = E.FICHA "
            "INNER JOIN VINCODIGO V ON V.VINGRUPO = E.VINGRUPO AND V.VINCODIGO = E.VINCODIGO "
            "WHERE L.DATAE <= :DATAF AND D.CFPRO STARTING WITH '12.' GROUP BY 1, 2, 3",
            2);
    return somas;
}

}  // namespace q582::bench
