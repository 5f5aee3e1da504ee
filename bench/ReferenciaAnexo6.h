#pragma once
// The yardstick of the annex VI benchmark (the entity's own ledger, no pension link typed,
// a state other than RO): the three columns of every line that reads the database,
// written apart from the builder's statements. Three statements read the movements, each
// grouped by the columns the lines' rules need and nothing joined to them; the small
// tables (the chart's natures, the entities' types, the bank accounts) are read whole,
// and the rows are classified here by the lines' rules written in C++:
//   - ledger lines (1, 4, 5, 8, 21, 22, 26, 27, 29): credits less debits of their
//     accounts in the entity (the pension regime, TIPO 8, or the rest), at the opening,
//     before the period's first month and up to its last; the recognised liabilities (8,
//     29) up to the month's end at the opening and by date otherwise. The sign follows the
//     line's nature unless the accounts read are all of one nature in the chart;
//   - cash lines (3, 24): the bank accounts of chart 311 and 312, from the cash book
//     ORDCAI, 1 January being the opening;
//   - privatisation receipts (7), by month.
//
//   db::Connection conexao(params);
//   const auto linhas = q582::bench::ReferenciaAnexo6(conexao, parametros);  // by SEQ

#include "platform/Currency.h"
#include "platform/db/Connection.h"
#include "platform/db/Query.h"
#include "anexos/ConstrutorAnexo.h"

#include <QString>
#include <QStringList>

#include <array>
#include <map>
#include <memory>

namespace q582::bench {

using ValoresReferencia6 = std::array<Currency, 3>;  // EXER_ANT, BIM_ANT, BIM_ATUAL

inline std::map<int, ValoresReferencia6> ReferenciaAnexo6(db::Connection &conexao, const ParametrosConstrutor &p)
{
    const auto abre = [&](const QString &sql) {
        auto q = std::make_unique<db::Query>(conexao, sql);
        ConstrutorAnexo::LigaParametros(*q, p);
        q->open();
        return q;
    };
    const auto valor = [](db::Query &q, int i) { return q.isNull(i) ? Currency() : q.value(i).value<Currency>(); };
    const auto comeca = [](const QString &texto, const QStringList &prefixos) {
        for (const QString &prefixo : prefixos)
            if (texto.startsWith(prefixo)) return true;
        return false;
    };
    const int mesInicio = p.DATAI.month(), mesFim = p.DATAF.month();
    std::map<int, bool> previdencia;  // by entity: the pension regime
    for (auto q = abre(QStringLiteral("SELECT EMPRESA, TIPO FROM TABEMPRESA")); !q->eof(); q->next())
        previdencia[q->value(0).toInt()] = !q->isNull(1) && q->value(1).toInt() == 8;
    const auto ehPrevidencia = [&](db::Query &q, int i) {
        return !q.isNull(i) && previdencia.count(q.value(i).toInt()) && previdencia.at(q.value(i).toInt());
    };

    std::map<int, ValoresReferencia6> r;

    // The ledger.
    struct LinhaRazao {
        int seq;
        bool previdencia;
        QStringList prefixos;
        bool divida;     // without the pre-2000 entries of 3424
        bool credora;    // its nature
        bool passivos;   // the recognised liabilities' periods
        bool restos = false;  // the processed unpaid commitments: their accounts by the column's date
    };
    const QStringList divida{QStringLiteral("341"), QStringLiteral("342")};
    const QStringList haveres{QStringLiteral("313"), QStringLiteral("3322"), QStringLiteral("3323")};
    const QStringList restos{QStringLiteral("3211")};
    const LinhaRazao linhasRazao[] = {
        {1, false, divida, true, true, false},  {4, false, haveres, false, false, false},
        {5, false, restos, false, true, false, true}, {8, false, {QStringLiteral("342")}, false, true, true},
        {21, true, {QStringLiteral("343")}, false, true, false}, {22, true, divida, true, true, false},
        {26, true, haveres, false, false, false}, {27, true, restos, false, true, false, true},
        {29, true, {QStringLiteral("342")}, false, true, true}};
    struct Acumulado {
        ValoresReferencia6 v{};
        std::array<bool, 3> credoras{}, devedoras{};
    };
    std::map<int, Acumulado> razao;
    for (auto q = abre(QStringLiteral(
             "SELECT C.BALCO, P.D_C, C.EMPRESA, C.IE, EXTRACT(MONTH FROM C.DATAE), IIF(C.DATAE < :DATAI, 1, 0), "
             "IIF(C.DATAE <= :DATAF, 1, 0), IIF(C.DISCRI LIKE '%<2000%', 1, 0), "
             "SUM(COALESCE(C.CREDI, 0)) - SUM(COALESCE(C.DEBIT, 0)) FROM CONDIA C "
             "INNER JOIN CONPLA P ON P.BALCO = C.BALCO WHERE C.BALCO LIKE '34%' OR C.BALCO LIKE '313%' "
             "OR C.BALCO LIKE '3322%' OR C.BALCO LIKE '3323%' OR C.BALCO LIKE '3211%' GROUP BY 1, 2, 3, 4, 5, 6, 7, 8"));
         !q->eof(); q->next()) {
        const QString balco = q->value(0).toString();
        const bool credoraNoPlano = q->value(1).toString() == u"C";
        const bool pensao = ehPrevidencia(*q, 2);
        const int ie = q->isNull(3) ? 0 : q->value(3).toInt();
        const int mes = q->value(4).toInt();
        const bool antes = q->value(5).toInt() == 1, ate = q->value(6).toInt() == 1, ant2000 = q->value(7).toInt() == 1;
        const Currency saldo = valor(*q, 8);
        for (const LinhaRazao &l : linhasRazao) {
            if (l.previdencia != pensao || !comeca(balco, l.prefixos)) continue;
            if (l.divida && balco.startsWith(u"3424") && ant2000) continue;
            const bool abertura = ie >= 1 && ie <= 3;
            std::array<bool, 3> em = l.passivos ? std::array<bool, 3>{abertura && mes <= mesFim, antes, ate}
                                                : std::array<bool, 3>{abertura, mes < mesInicio, mes <= mesFim};
            // At 31 December (the opening, a period ending in December) every 3211 account;
            // within the year 321101 without the year-end transfers.
            if (l.restos) {
                const bool noAno = balco.startsWith(u"321101") && ie != 35 && ie != 36;
                em[1] = em[1] && noAno;
                if (mesFim != 12) em[2] = em[2] && noAno;
            }
            Acumulado &a = razao[l.seq];
            for (std::size_t k = 0; k < 3; ++k) {
                if (!em[k]) continue;
                a.v[k] += saldo;
                (credoraNoPlano ? a.credoras : a.devedoras)[k] = true;
            }
        }
    }
    for (const LinhaRazao &l : linhasRazao) {
        const Acumulado &a = razao[l.seq];
        for (std::size_t k = 0; k < 3; ++k) {
            const bool credora = a.credoras[k] != a.devedoras[k] ? a.credoras[k] : l.credora;
            r[l.seq][k] = credora ? a.v[k] : -a.v[k];
        }
    }

    // The cash book: the bank accounts of 311 and 312, by entity.
    std::map<int, bool> contas;  // by account: of the pension regime
    for (auto q = abre(QStringLiteral("SELECT CONTA, EMPRESA FROM DESCON WHERE BALCO LIKE '311%' OR BALCO LIKE '312%'"));
         !q->eof(); q->next())
        contas[q->value(0).toInt()] = ehPrevidencia(*q, 1);
    r[3];
    r[24];
    const QString grupoCaixa = QStringLiteral(
        "SELECT CONTA, EXTRACT(MONTH FROM %1), IIF(EXTRACT(DAY FROM %1) <= 1 AND EXTRACT(MONTH FROM %1) <= 1, 1, 0), %2 "
        "FROM %3 WHERE CONTA IS NOT NULL GROUP BY 1, 2, 3");
    for (const QString &sql : {grupoCaixa.arg(QStringLiteral("DTLAN"), QStringLiteral("SUM(COALESCE(CREDI, 0)) - SUM(COALESCE(DEBIT, 0))"),
                                              QStringLiteral("ORDCAI"))})
        for (auto q = abre(sql); !q->eof(); q->next()) {
            const auto conta = contas.find(q->value(0).toInt());
            if (conta == contas.end()) continue;
            const int mes = q->value(1).toInt();
            const Currency saldo = valor(*q, 3);
            ValoresReferencia6 &v = r[conta->second ? 24 : 3];
            if (q->value(2).toInt() == 1) v[0] += saldo;
            if (mes < mesInicio) v[1] += saldo;
            if (mes <= mesFim) v[2] += saldo;
        }

    // The privatisation receipts, outside the pension regime.
    ValoresReferencia6 &privatizacao = r[7];
    for (auto q = abre(QStringLiteral("SELECT R.EMPRESA, EXTRACT(MONTH FROM E.DTLAN), SUM(E.VAREC) FROM RECDIS R "
                                      "INNER JOIN RECEIT E ON E.FICHA = R.FICHA WHERE R.CODRE LIKE '2211.01%' GROUP BY 1, 2"));
         !q->eof(); q->next()) {
        if (ehPrevidencia(*q, 0)) continue;
        const int mes = q->value(1).toInt();
        if (mes < mesInicio) privatizacao[1] += valor(*q, 2);
        if (mes <= mesFim) privatizacao[2] += valor(*q, 2);
    }
    return r;
}

}  // namespace q582::bench
