#pragma once
// The yardstick of the annex III benchmark: the builder's data lines of one exercise
// (general deduction block, deductions booked for the FUNDEB) from three hand-written
// grouped statements, the receipts by record, deducted record and month, the budget
// changes and the forecasts by record, whose groups are sorted into the lines here by
// the lines' own rules written out in C++. The annex III tests check that they give the
// builder's figures on the hand-made exercises.
//
//   db::Connection conexao(params);
//   const auto linhas = q582::bench::ReferenciaAnexo3(conexao);  // by SEQ: 12 months, forecast
#include "platform/Currency.h"
#include "platform/db/Connection.h"
#include "platform/db/Query.h"
#include "rreo/anexo03/uRREO_ANX3_RCL.h"

#include <QString>
#include <QStringList>
#include <QVariant>

#include <map>
#include <vector>

namespace q582::bench {

namespace detalheAnexo3 {

inline Currency valor(const QVariant &v)
{
    return v.isNull() || !v.isValid() ? Currency() : v.value<Currency>();
}

// The lines of the general block a group of records counts on: R its own record's
// code and type, T the deducted record's code (empty: none).
inline std::vector<int> linhas(const QString &r, const QString &tipo, const QString &t)
{
    const auto comeca = [&r](const char *p) { return r.startsWith(QLatin1String(p)); };
    std::vector<int> seq;
    static const std::pair<const char *, int> prefixos[] = {
        {"1112.02", 3}, {"1113.05", 4},    {"1112.08", 5},    {"1112.04", 6},    {"12", 8},
        {"14", 10},     {"15", 11},        {"16", 12},        {"1721.01.02", 14}, {"1722.01.01", 15},
        {"1722.01.02", 16}, {"1721.01.05", 17}, {"1721.36", 18}, {"1722.01.04", 19}, {"1724", 20},
        {"19", 22},
    };
    for (const auto &[prefixo, linha] : prefixos)
        if (comeca(prefixo)) seq.push_back(linha);
    if (comeca("11") && !comeca("1112.02") && !comeca("1113.05") && !comeca("1112.08") && !comeca("1112.04"))
        seq.push_back(7);
    if (comeca("13") || t.startsWith(QLatin1String("13"))) seq.push_back(9);
    static const QStringList cotas{QStringLiteral("1721.01.02"), QStringLiteral("1722.01.01"),
                                   QStringLiteral("1722.01.02"), QStringLiteral("1721.01.05"),
                                   QStringLiteral("1722.01.04")};
    if (comeca("17") && !cotas.contains(r.left(10)) && !comeca("1721.36") && !comeca("1724")) seq.push_back(21);
    if (comeca("1210.29.07") || comeca("1210.29.09") || comeca("1210.29.11") || (comeca("12") && tipo == u"CS"))
        seq.push_back(35);
    if (comeca("1922.10") || (comeca("12") && tipo == u"CF")) seq.push_back(37);
    if (comeca("97") || comeca("95")) seq.push_back(38);
    return seq;
}

}  // namespace detalheAnexo3

// By SEQ, as the builder's dataset holds the data lines in reais: VALOR1 .. VALOR12 and
// PREV_ATUAL (initial forecast plus changes); deduction lines signed so that their
// twelve months are not negative.
inline std::map<int, std::vector<Currency>> ReferenciaAnexo3(db::Connection &conexao)
{
    using detalheAnexo3::linhas;
    using detalheAnexo3::valor;
    std::map<int, std::vector<Currency>> somas;
    for (const int seq : {3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 14, 15, 16, 17, 18, 19, 20, 21, 22, 35, 37, 38})
        somas[seq] = std::vector<Currency>(13);
    const auto percorre = [&conexao](const char *sql, auto &&grupo) {
        db::Query q(conexao, QString::fromLatin1(sql));
        for (q.open(); !q.eof(); q.next()) grupo(q);
        q.close();
    };
    percorre("SELECT R.CODRE, R.TIPO, T.CODRE, E.MES, SUM(E.VALOR) FROM "
             "(SELECT FICHA, FICHADEDUZ, EXTRACT(MONTH FROM DTLAN) AS MES, SUM(VAREC) AS VALOR FROM RECEIT "
             "GROUP BY 1, 2, 3) E JOIN RECDIS R ON R.FICHA = E.FICHA LEFT JOIN RECDIS T ON T.FICHA = E.FICHADEDUZ "
             "GROUP BY 1, 2, 3, 4",
             [&](db::Query &q) {
                 const int mes = q.value(3).toInt();
                 for (const int seq : linhas(q.value(0).toString(), q.value(1).toString(), q.value(2).toString()))
                     somas[seq][std::size_t(mes - 1)] += valor(q.value(4));
             });
    percorre("SELECT R.CODRE, R.TIPO, T.CODRE, SUM(A.VALOR) FROM RECALP A JOIN RECDIS R ON R.FICHA = A.FICHA "
             "LEFT JOIN RECDIS T ON T.FICHA = A.FICHA_DEDUZ GROUP BY 1, 2, 3",
             [&](db::Query &q) {
                 for (const int seq : linhas(q.value(0).toString(), q.value(1).toString(), q.value(2).toString()))
                     somas[seq][12] += valor(q.value(3));
             });
    // The forecast has no deducted record: line 9 counts only its own.
    percorre("SELECT R.CODRE, R.TIPO, SUM(R.TOTOR) FROM RECDIS R GROUP BY 1, 2", [&](db::Query &q) {
        for (const int seq : linhas(q.value(0).toString(), q.value(1).toString(), QString()))
            somas[seq][12] += valor(q.value(2));
    });
    for (const int seq : {35, 38}) TRREO_ANX3_RCL::DeducaoPositiva(somas[seq]);
    return somas;
}

}  // namespace q582::bench
