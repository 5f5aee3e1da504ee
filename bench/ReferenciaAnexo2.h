#pragma once
// The yardstick of the annex II benchmark: the six figures of every section (intra-budget
// or not), function and subfunction in one grouped statement over the suite's tables and
// its liquidations view VIEWLIQ, written apart from the builder (which reads them from the
// suite's DESPESA_NIVEL). Each movement source is grouped by appropriation once: changes,
// commitments (the reservation commitments and their annulments left out unless
// PARAMEDU.RD says "T", the rule the procedure follows under that switch), liquidations;
// payments, which the annex does not show, are not read.
//
//   db::Connection conexao(params);
//   const auto grupos = q582::bench::ReferenciaAnexo2(conexao, parametros);

#include "platform/Currency.h"
#include "platform/db/Connection.h"
#include "platform/db/Query.h"
#include "anexos/ConstrutorAnexo.h"

#include <QString>

#include <array>
#include <map>
#include <tuple>

namespace q582::bench {

// Initial appropriation, its changes, committed in the period and up to its end,
// liquidated in the period and up to its end.
using ValoresReferencia2 = std::array<Currency, 6>;
// By intra-budget (1 or 0), function and subfunction.
using GruposReferencia2 = std::map<std::tuple<int, int, int>, ValoresReferencia2>;

inline GruposReferencia2 ReferenciaAnexo2(db::Connection &conexao, const ParametrosConstrutor &p)
{
    bool contaReserva = false;
    {
        db::Query q(conexao, QStringLiteral("SELECT COALESCE(RD, 'F') FROM PARAMEDU"));
        q.open();
        contaReserva = !q.eof() && q.value(0).toString().trimmed().toUpper() == u"T";
    }
    db::Query q(conexao, QStringLiteral(
        "SELECT IIF(D.MODALIDADE = '91', 1, 0), CAST(D.FUNCAO AS INTEGER), CAST(D.SUBFUNCAO AS INTEGER), "
        "SUM(D.DOTAC), SUM(A.VALOR), SUM(E.NOPERIODO), SUM(E.ATEFIM), SUM(L.NOPERIODO), SUM(L.ATEFIM) FROM DESDIS D "
        "LEFT JOIN (SELECT FICHA, SUM(VALOR) AS VALOR FROM DESALD WHERE DTLAN <= :DATAF GROUP BY 1) A ON A.FICHA = D.FICHA "
        "LEFT JOIN (SELECT E.FICHA, SUM(IIF(E.DATAE >= :DATAI, E.VADEM, 0)) AS NOPERIODO, SUM(E.VADEM) AS ATEFIM "
        "FROM DESPES E LEFT JOIN DESPES O ON O.PKEMP = E.PKEMPA WHERE E.DATAE <= :DATAF AND (") +
        (contaReserva ? QStringLiteral("1 = 1")
                      : QStringLiteral("COALESCE(E.TPEM, '') <> 'RD' AND COALESCE(O.TPEM, '') <> 'RD'")) +
        QStringLiteral(") GROUP BY 1) E ON E.FICHA = D.FICHA "
        "LEFT JOIN (SELECT C.FICHA, SUM(IIF(L.DATAE >= :DATAI, L.VADEM, 0)) AS NOPERIODO, SUM(L.VADEM) AS ATEFIM "
        "FROM VIEWLIQ L INNER JOIN DESPES C ON C.PKEMP = L.PKEMP WHERE L.DATAE <= :DATAF GROUP BY 1) L ON L.FICHA = D.FICHA "
        "WHERE D.EXTRA = 'N' AND D.MODALIDADE IS NOT NULL GROUP BY 1, 2, 3"));
    ConstrutorAnexo::LigaParametros(q, p);
    GruposReferencia2 grupos;
    for (q.open(); !q.eof(); q.next()) {
        ValoresReferencia2 &v = grupos[{q.value(0).toInt(), q.value(1).toInt(), q.value(2).toInt()}];
        for (int k = 0; k < 6; ++k)
            if (!q.isNull(3 + k)) v[std::size_t(k)] += q.value(3 + k).value<Currency>();
    }
    return grupos;
}

}  // namespace q582::bench
