#pragma once
// A hand-written reference for the year-end computation of unpaid commitments: one
// grouped statement over the tables (not the suite's procedure) that gives, by status
// and year of the commitment, how many commitments FRESPA receives and their amounts
// payable, processed and not processed, and the commitments no status takes. Each
// commitment's annulments and reinforcements, liquidations and payments up to 31
// December are read through their foreign-key indexes. The benchmark checks the totals
// against FRESPA as the rebuild leaves it before it times both.
//
//   const bench::TotaisRestos t = bench::ReferenciaRestos(conexao, 2026);
#include "platform/Currency.h"
#include "platform/db/Connection.h"
#include "platform/db/Query.h"

#include <QDate>
#include <QString>

#include <map>
#include <utility>

namespace q582::bench {

struct SomaRestos {
    int linhas = 0;
    Currency APAGAR, PROCESSADO, NPROCESSADO;
    bool operator==(const SomaRestos &) const = default;
};

struct TotaisRestos {
    std::map<std::pair<QString, QString>, SomaRestos> porInscricaoEAno;  // (INSC, ANO_RESTO)
    SomaRestos deixadas;  // in the RGF total, taken by no status
    bool operator==(const TotaisRestos &) const = default;
};

inline TotaisRestos ReferenciaRestos(db::Connection &conexao, int ano)
{
    db::Query q(conexao, QStringLiteral(
        "SELECT G.INSC, G.ANO, COUNT(*), SUM(G.APAGAR), SUM(G.PROCESSADO), SUM(G.NPROCESSADO) FROM ("
        " SELECT CASE WHEN C.EXTRA = 'S' AND C.BALCO LIKE '3211%' THEN 'R'"
        "  WHEN C.EXTRA = 'N' AND U.EMP = U.LIQ THEN 'E'"
        "  WHEN C.EXTRA = 'N' AND U.EMP > U.LIQ AND U.LIQ = U.PAG THEN 'N'"
        "  WHEN C.EXTRA = 'N' AND U.EMP > U.LIQ AND U.LIQ > U.PAG THEN 'F'"
        "  WHEN C.BALCO LIKE '3211%' OR C.EXTRA = 'N' THEN '-' END AS INSC,"
        "  EXTRACT(YEAR FROM U.DATAE) AS ANO,"
        "  U.EMP - U.PAG AS APAGAR, U.LIQ - U.PAG AS PROCESSADO, U.EMP - U.LIQ AS NPROCESSADO"
        " FROM (SELECT E.FICHA, E.DATAE,"
        "  COALESCE(E.VADEM, 0) + COALESCE((SELECT SUM(M.VADEM) FROM DESPES M WHERE M.PKEMPA = E.PKEMP"
        "   AND M.DATAE <= :FIM), 0) AS EMP,"
        "  COALESCE((SELECT SUM(L.VALIQ) FROM DESLIQ L WHERE L.PKEMP = E.PKEMP AND L.DATAE <= :FIM), 0) AS LIQ,"
        "  COALESCE((SELECT SUM(P.VAPAG) FROM DESPAG P WHERE P.PKEMP = E.PKEMP AND P.DTPAG <= :FIM), 0) AS PAG"
        "  FROM DESPES E WHERE E.PKEMPA IS NULL AND E.DATAE <= :FIM) U"
        " JOIN DESDIS C ON C.FICHA = U.FICHA WHERE U.EMP <> U.PAG) G "
        "WHERE G.INSC IS NOT NULL GROUP BY 1, 2"));
    q.setParam(QStringLiteral("FIM"), QDate(ano, 12, 31));
    TotaisRestos t;
    for (q.open(); !q.eof(); q.next()) {
        const QString insc = q.value(0).toString();
        SomaRestos &s = insc == u"-" ? t.deixadas : t.porInscricaoEAno[{insc, q.value(1).toString()}];
        s.linhas += q.value(2).toInt();
        s.APAGAR += q.value(3).value<Currency>();
        s.PROCESSADO += q.value(4).value<Currency>();
        s.NPROCESSADO += q.value(5).value<Currency>();
    }
    return t;
}

}  // namespace q582::bench
