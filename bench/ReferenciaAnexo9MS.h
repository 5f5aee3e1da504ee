#pragma once
// A hand-written reference for annex IX of the MS court's bimonthly file: the earlier
// years' commitments (lines of accounts 3211...) read once, entered from their budget
// lines, each commitment's payment shares up to the cut-off date through its index, and
// grouped by expenditure group, intra-budget or not, processed or not, administration
// and power in the same pass; the dataset's rows are added up here from those groups.
// The benchmark checks that every row's amounts equal the builder's before it times
// both.
//
//   const std::map<int, bench::LinhaAnexo9MS> linhas = bench::ReferenciaAnexo9MS(conexao, 2026, 6);
#include "platform/Currency.h"
#include "platform/db/Connection.h"
#include "platform/db/Query.h"

#include <QDate>
#include <QString>

#include <algorithm>
#include <array>
#include <map>
#include <vector>

namespace q582::bench {

// The amounts of one row: not processed, then processed; each inscribed in earlier years,
// inscribed on 31 December of the previous year, cancelled, paid and still payable.
struct LinhaAnexo9MS {
    std::array<Currency, 5> np{}, pr{};
    bool operator==(const LinhaAnexo9MS &) const = default;
};

namespace referencia9ms {

// One group of the statement: its keys and the four amounts of each kind.
struct Grupo {
    int grupo = 0;  // 0: no group
    bool intra = false;
    QString adm;
    int tipo = 0;
    std::array<Currency, 4> np{}, pr{};
};

inline void acumula(LinhaAnexo9MS &linha, const Grupo &g)
{
    for (int i = 0; i < 4; ++i) {
        linha.np[i] += g.np[i];
        linha.pr[i] += g.pr[i];
    }
}

inline void fecha(LinhaAnexo9MS &l)
{
    l.np[4] = (l.np[0] + l.np[1]) - (l.np[2] + l.np[3]);
    l.pr[4] = (l.pr[0] + l.pr[1]) - (l.pr[2] + l.pr[3]);
}

}  // namespace referencia9ms

// The rows by their ORDEM for exercise `ano` at the end of bimester `bimestre`.
inline std::map<int, LinhaAnexo9MS> ReferenciaAnexo9MS(db::Connection &conexao, int ano, int bimestre)
{
    using referencia9ms::Grupo;
    const QDate corte = QDate(ano, 2 * bimestre, 1).addMonths(1).addDays(-1);
    db::Query q(conexao, QStringLiteral(
        "SELECT X.GRUPO, X.INTRA, X.PROC, X.ADM, X.TIPO, SUM(X.ANTERIOR), SUM(X.DEZEMBRO), SUM(X.CANCELADO), "
        "SUM(X.PAGO) FROM (SELECT SUBSTRING(B.CATEC_ANT FROM 3 FOR 1) AS GRUPO, "
        "IIF(SUBSTRING(B.CATEC_ANT FROM 5 FOR 2) = '91', 1, 0) AS INTRA, "
        "CASE WHEN C.RPROC = 'S' THEN 'S' WHEN C.RPROC = 'N' OR C.RPROC IS NULL THEN 'N' END AS PROC, "
        "COALESCE(D.ADM, 'D') AS ADM, COALESCE(D.TIPO, 1) AS TIPO, "
        "IIF(EXTRACT(YEAR FROM B.DATAE) < :ANTERIOR, B.VADEM, 0) AS ANTERIOR, "
        "IIF(EXTRACT(YEAR FROM B.DATAE) = :ANTERIOR, B.VADEM, 0) AS DEZEMBRO, "
        "IIF(B.TPEM = 'AN' AND B.DATAE <= :CORTE, -B.VADEM, 0) AS CANCELADO, "
        "(SELECT SUM(R.VALOR) FROM RATEIO_PAGAMENTO R WHERE R.PKEMP = B.PKEMP AND R.DTLAN <= :CORTE) AS PAGO "
        "FROM DESDIS C JOIN DESPES B ON B.FICHA = C.FICHA JOIN TABEMPRESA D ON D.EMPRESA = C.EMPRESA "
        "WHERE C.BALCO STARTING WITH '3211') X GROUP BY 1, 2, 3, 4, 5"));
    q.setParam(QStringLiteral("ANTERIOR"), ano - 1);
    q.setParam(QStringLiteral("CORTE"), corte);
    std::vector<Grupo> grupos;
    const auto valor = [&](int k) { return q.isNull(k) ? Currency() : q.value(k).value<Currency>(); };
    for (q.open(); !q.eof(); q.next()) {
        const QString proc = q.value(2).toString();
        if (proc.isEmpty()) continue;  // a line neither processed nor not: counts nowhere
        Grupo g;
        g.grupo = q.value(0).toString().trimmed().toInt();
        g.intra = q.value(1).toInt() == 1;
        g.adm = q.value(3).toString().trimmed();
        g.tipo = q.value(4).toInt();
        std::array<Currency, 4> &destino = proc == u"S" ? g.pr : g.np;
        for (int i = 0; i < 4; ++i) destino[i] = valor(5 + i);
        grupos.push_back(g);
    }
    q.close();
    // The expenditure groups that have a row of their own (an empty group has one too).
    std::vector<int> numeros;
    db::Query t(conexao, QStringLiteral("SELECT GRUPO FROM TABGRUPO WHERE GRUPO IN ('1', '2', '3', '4', '5', '6')"));
    for (t.open(); !t.eof(); t.next()) numeros.push_back(t.value(0).toString().trimmed().toInt());

    std::map<int, LinhaAnexo9MS> linhas;
    const auto parte = [](const Grupo &g) -> int {  // 3 executive direct, 10 indirect, 18 legislative
        if (g.adm == u"I") return 10;
        if (g.adm == u"D" && g.tipo == 1) return 3;
        if (g.adm == u"D" && g.tipo == 2) return 18;
        return 0;
    };
    for (const int base : {3, 10, 18})
        for (const int n : numeros) linhas[base + n];
    for (const int ordem : {1, 2, 3, 10, 17, 18, 25, 26}) linhas[ordem];
    for (const Grupo &g : grupos) {
        if (g.intra) {  // whatever its group, administration or power; none without groups
            if (numeros.empty()) continue;
            referencia9ms::acumula(linhas[25], g);
            referencia9ms::acumula(linhas[26], g);
            continue;
        }
        const int base = parte(g);
        if (base == 0) continue;
        const bool temLinha = std::find(numeros.begin(), numeros.end(), g.grupo) != numeros.end();
        if (!temLinha) continue;
        referencia9ms::acumula(linhas[base + g.grupo], g);
        referencia9ms::acumula(linhas[base], g);
        referencia9ms::acumula(linhas[1], g);
        referencia9ms::acumula(linhas[26], g);
        if (base != 18) referencia9ms::acumula(linhas[2], g);
        else referencia9ms::acumula(linhas[17], g);
    }
    for (auto &[ordem, l] : linhas) referencia9ms::fecha(l);
    return linhas;
}

}  // namespace q582::bench
