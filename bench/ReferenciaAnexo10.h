#pragma once
// The yardstick of the annex X benchmark: the figures of every line of an ordinary run
// that reads the database, computed by a few grouped statements written apart from the
// computation's. Each statement groups the movements once, by revenue record,
// appropriation or commitment and link, entering from the suite's tables and its
// liquidations view VIEWLIQ (its procedure CALCULA_APAGAR only for the unpaid
// commitments, which nothing else gives without recomputing every commitment), and
// returns the groups with one flag column per line: the line's condition from the line
// table, tested on the group. (The computation reads the revenue, the appropriations and
// the FUNDEB deductions from the suite's RECEITA_NIVEL, DESPESA_NIVEL and
// DEDUCOES_FUNDEB, which compute far more than these figures: the benchmark times the
// procedures the computation calls, alone, as its floor.) The lines' sums are added up
// here:
//   - revenue lines: forecast, forecast with its changes, collected in the period and
//     up to its end; FUNDEB deduction lines the same by code mask, as absolute values;
//   - expense lines: appropriation, with its changes, liquidated in the period and up to
//     its end, and at year end the unprocessed commitments (RESTOS);
//   - line 111 (liquidated from the FUNDEB surplus), 142 and 160 (carried-over MDE
//     commitments still to pay and cancelled), 165 to 168 (the FUNDEB accounts' cash).
// The remaining lines are formulas and rules over these. The annex X tests and the
// benchmark check that it gives the computation's figures.
//
//   db::Connection conexao(params);
//   const auto linhas = q582::bench::ReferenciaAnexo10Completa(conexao, parametros);  // by SEQ

#include "platform/Currency.h"
#include "platform/db/Connection.h"
#include "platform/db/Query.h"
#include "anexos/ConstrutorAnexo.h"
#include "rreo/anexo10/CalculoAnexo10.h"
#include "rreo/anexo10/LinhasAnexo10.h"

#include <QString>
#include <QStringList>
#include <QVariant>

#include <array>
#include <functional>
#include <map>
#include <vector>

namespace q582::bench {

using ValoresReferencia10 = std::array<Currency, anexo10::ColunasAnexo10>;

// The groups of `sql` (its value columns first, then %1 where the flags go, one per
// condition): `soma(linha, valores)` for each condition a group meets.
inline void GruposReferencia10(db::Connection &conexao, const ParametrosConstrutor &parametros, const QString &sql,
                               int valores, const QStringList &condicoes,
                               const std::function<void(int, const std::vector<Currency> &)> &soma)
{
    if (condicoes.isEmpty()) return;
    QStringList flags;
    for (const QString &c : condicoes) flags << QStringLiteral("CASE WHEN ") + c + QStringLiteral(" THEN 1 ELSE 0 END");
    db::Query q(conexao, sql.arg(flags.join(QStringLiteral(", "))));
    ConstrutorAnexo::LigaParametros(q, parametros);
    std::vector<Currency> v(static_cast<std::size_t>(valores));
    for (q.open(); !q.eof(); q.next()) {
        for (int k = 0; k < valores; ++k) v[std::size_t(k)] = q.isNull(k) ? Currency() : q.value(k).value<Currency>();
        for (int i = 0; i < int(condicoes.size()); ++i)
            if (q.value(valores + i).toInt() == 1) soma(i, v);
    }
}

// By SEQ: the six columns in reais (PERCENTUAL left 0: it is arithmetic on the others).
inline std::map<int, ValoresReferencia10> ReferenciaAnexo10Completa(db::Connection &conexao,
                                                                    const ParametrosConstrutor &parametros)
{
    using namespace anexo10;
    const auto semPontoEVirgula = [](QString f) {
        f = f.trimmed();
        while (f.endsWith(u';')) f.chop(1);
        return f.trimmed();
    };
    // The ordinary run's lines that read the database, by kind.
    std::vector<int> receitas, deducoes, despesas;
    QStringList condReceitas, condDeducoes, condDotacoes, condDespesas;
    const QString semValor = QStringLiteral(" 7 15 25 35 45 107 ");
    for (const LinhaAnexo10 &l : LinhasAnexo10()) {
        if (!CalculoAnexo10::FazParte(l, OpcoesAnexo10{}) || l.filtro.trimmed().isEmpty()) continue;
        const QString f = semPontoEVirgula(l.filtro);
        const int q = l.quadro;
        if ((q == 1 || q == 2 || q == 3 || q == 5 || (q == 12 && l.seq == 150)) &&
            !semValor.contains(QStringLiteral(" %1 ").arg(l.seq))) {
            receitas.push_back(l.seq);
            condReceitas << u'(' + CondicaoPara(f, {{QStringLiteral("R"), QStringLiteral("R")}, {QStringLiteral("V"), QStringLiteral("V")}}) + u')';
        } else if (q == 4) {
            deducoes.push_back(l.seq);
            condDeducoes << QStringLiteral("R.EXTRA = 'N' AND R.CODRE LIKE '%1'").arg(f);
        } else if (q == 6 || q == 10 || q == 12) {
            despesas.push_back(l.seq);
            condDotacoes << u'(' + CondicaoPara(f, {{QStringLiteral("D"), QStringLiteral("D")}, {QStringLiteral("V"), QStringLiteral("V")}, {QStringLiteral("E"), QStringLiteral("D")}}) + u')';
            condDespesas << u'(' + CondicaoPara(f, {{QStringLiteral("D"), QStringLiteral("D")}, {QStringLiteral("V"), QStringLiteral("V")}, {QStringLiteral("E"), QStringLiteral("E")}}) + u')';
        }
    }
    std::map<int, ValoresReferencia10> r;

    // Revenue records with their forecast changes and receipts grouped by record.
    const QString sqlReceitas = QStringLiteral(
        "SELECT R.TOTOR, A.VALOR, C.NOPERIODO, C.ATEFIM, %1 FROM RECDIS R "
        "LEFT JOIN VINCODIGO V ON V.VINGRUPO = R.VINGRUPO AND V.VINCODIGO = R.VINCODIGO "
        "LEFT JOIN (SELECT FICHA, SUM(VALOR) AS VALOR FROM RECALP WHERE DTLAN <= :DATAF GROUP BY 1) A ON A.FICHA = R.FICHA "
        "LEFT JOIN (SELECT FICHA, SUM(IIF(DTLAN >= :DATAI, VAREC, 0)) AS NOPERIODO, SUM(VAREC) AS ATEFIM "
        "FROM RECEIT WHERE DTLAN <= :DATAF GROUP BY 1) C ON C.FICHA = R.FICHA");
    const std::size_t nReceitas = receitas.size();
    std::vector<int> registros = receitas;
    registros.insert(registros.end(), deducoes.begin(), deducoes.end());
    GruposReferencia10(conexao, parametros, sqlReceitas, 4, condReceitas + condDeducoes,
                       [&](int i, const std::vector<Currency> &v) {
                           ValoresReferencia10 &s = r[registros[std::size_t(i)]];
                           s[PREV_INICIAL] += v[0];
                           s[PREV_ATUAL] += v[0] + v[1];
                           s[PERIODO] += v[2];
                           s[ACUMULADO] += v[3];
                       });
    for (std::size_t i = nReceitas; i < registros.size(); ++i)
        for (Currency &c : r[registros[i]]) c = c < Currency() ? -c : c;

    // Appropriations with their changes.
    GruposReferencia10(conexao, parametros,
                       QStringLiteral("SELECT D.DOTAC, A.VALOR, %1 FROM DESDIS D "
                                      "INNER JOIN VINCODIGO V ON V.VINGRUPO = D.VINGRUPO AND V.VINCODIGO = D.VINCODIGO "
                                      "LEFT JOIN (SELECT FICHA, SUM(VALOR) AS VALOR FROM DESALD WHERE DTLAN <= :DATAF "
                                      "GROUP BY 1) A ON A.FICHA = D.FICHA"),
                       2, condDotacoes, [&](int i, const std::vector<Currency> &v) {
                           ValoresReferencia10 &s = r[despesas[std::size_t(i)]];
                           s[PREV_INICIAL] += v[0];
                           s[PREV_ATUAL] += v[0] + v[1];
                       });

    // Liquidations by appropriation, the commitment's link and the period; line 111 is the
    // surplus links' share. Each liquidation reaches its commitment through the primary
    // key: of the four ways bench_liquidacoes measures (this one, the liquidations summed
    // by commitment first and met by hashing, the period as a second sum, the commitments
    // first), the one that stays cheapest from scale 500 to 2000.
    std::vector<int> liquidadas = despesas;
    liquidadas.push_back(111);
    GruposReferencia10(
        conexao, parametros,
        QStringLiteral("SELECT IIF(E.NOPERIODO = 1, E.VALOR, 0), E.VALOR, %1 FROM (SELECT C.FICHA, "
                       "C.VINGRUPO, C.VINCODIGO, IIF(L.DATAE >= :DATAI, 1, 0) AS NOPERIODO, SUM(L.VADEM) AS VALOR "
                       "FROM VIEWLIQ L INNER JOIN DESPES C ON C.PKEMP = L.PKEMP WHERE L.DATAE <= :DATAF "
                       "GROUP BY 1, 2, 3, 4) E "
                       "INNER JOIN DESDIS D ON D.FICHA = E.FICHA "
                       "INNER JOIN VINCODIGO V ON V.VINGRUPO = E.VINGRUPO AND V.VINCODIGO = E.VINCODIGO"),
        2, condDespesas + QStringList{QStringLiteral("(D.VINGRUPO IN ('264', '265'))")},
        [&](int i, const std::vector<Currency> &v) {
            const int seq = liquidadas[std::size_t(i)];
            if (seq != 111) r[seq][PERIODO] += v[0];
            r[seq][ACUMULADO] += v[1];
        });

    // The commitments still to pay at the period end (one call of the procedure): their
    // unprocessed part by line at year end, reservations left out, and line 160's MDE
    // amount; the cancelled MDE commitments.
    const bool fimDoAno = parametros.FimDoExercicio();
    QStringList condRestos;
    if (fimDoAno)
        for (const QString &c : condDespesas)
            condRestos << QStringLiteral("E.TPEM IS DISTINCT FROM 'RD' AND V.VINCODIGO IS NOT NULL AND ") + c;
    condRestos << QStringLiteral("D.BALCO LIKE '3211%' AND E.TIPO IN ('EI', 'EF', 'FM', 'FO', 'ED')");
    GruposReferencia10(conexao, parametros,
                       QStringLiteral("SELECT E.NPROCESSADO, E.APAGAR, %1 FROM (SELECT A.FICHA, A.VINGRUPO, A.VINCODIGO, "
                                      "C.TIPO, C.TPEM, SUM(A.NPROCESSADO) AS NPROCESSADO, SUM(A.APAGAR) AS APAGAR "
                                      "FROM CALCULA_APAGAR(:DATAF_TXT) A INNER JOIN DESPES C ON C.PKEMP = A.PKEMP "
                                      "GROUP BY 1, 2, 3, 4, 5) E INNER JOIN DESDIS D ON D.FICHA = E.FICHA "
                                      "LEFT JOIN VINCODIGO V ON V.VINGRUPO = E.VINGRUPO AND V.VINCODIGO = E.VINCODIGO"),
                       2, condRestos, [&](int i, const std::vector<Currency> &v) {
                           if (i + 1 == int(condRestos.size())) r[160][PERIODO] += v[1];
                           else r[despesas[std::size_t(i)]][RESTOS] += v[0];
                       });
    {
        db::Query q(conexao, QStringLiteral(
                                 "SELECT -SUM(E.VADEM) FROM DESPES E INNER JOIN DESDIS D ON D.FICHA = E.FICHA "
                                 "WHERE D.BALCO LIKE '3211%' AND E.TIPO IN ('EI', 'EF', 'FM', 'FO', 'ED') "
                                 "AND E.DATAE <= :DATAF AND E.VADEM < 0"));
        ConstrutorAnexo::LigaParametros(q, parametros);
        q.open();
        const Currency cancelado = q.isNull(0) ? Currency() : q.value(0).value<Currency>();
        r[142][ACUMULADO] = r[160][ACUMULADO] = cancelado;
    }

    // The FUNDEB accounts: opening balance, and per account its cash credits and debits
    // (ORDCAI, through its index on CONTA) and investment income up to the period end.
    {
        db::Query q(conexao, QStringLiteral(
            "SELECT SUM(C.SALDOINICIAL), "
            "SUM((SELECT SUM(M.CREDI) FROM ORDCAI M WHERE M.CONTA = C.CONTA AND M.DTLAN <= :DATAF)), "
            "SUM((SELECT SUM(M.DEBIT) FROM ORDCAI M WHERE M.CONTA = C.CONTA AND M.DTLAN <= :DATAF)), "
            "SUM((SELECT SUM(R.VAREC) FROM RECEIT R INNER JOIN RECDIS X ON X.FICHA = R.FICHA "
            "WHERE R.CONTA = C.CONTA AND X.CODRE LIKE '1325%' AND R.DTLAN <= :DATAF)) "
            "FROM DESCON C WHERE C.TIPO IN ('FA', 'FU')"));
        ConstrutorAnexo::LigaParametros(q, parametros);
        q.open();
        std::array<Currency, 4> f{};
        for (int k = 0; k < 4; ++k) f[std::size_t(k)] = q.isNull(k) ? Currency() : q.value(k).value<Currency>();
        r[165][ACUMULADO] = f[0];
        r[166][ACUMULADO] = f[1] - f[3] - f[0];
        r[167][ACUMULADO] = f[2];
        r[168][ACUMULADO] = f[3];
    }
    for (const int seq : despesas) r[seq];  // a line without movements shows zeros
    return r;
}

// By SEQ: PREV_INICIAL, PREV_ATUAL, PERIODO and ACUMULADO in reais.
inline std::map<int, std::vector<Currency>> ReferenciaAnexo10(db::Connection &conexao,
                                                              const ParametrosConstrutor &parametros)
{
    std::map<int, std::vector<Currency>> r;
    for (const auto &[seq, v] : ReferenciaAnexo10Completa(conexao, parametros))
        r[seq] = {v[anexo10::PREV_INICIAL], v[anexo10::PREV_ATUAL], v[anexo10::PERIODO], v[anexo10::ACUMULADO]};
    return r;
}

}  // namespace q582::bench
