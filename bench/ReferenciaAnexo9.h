#pragma once
// The yardstick of the annex IX benchmark: every carried commitment's six figures in one
// statement, written apart from the builder's. It starts from the carried commitments
// (DESPES rows with CODLO_ANT) and reaches each one's payments (VIEWVAPAG), liquidations
// (VIEWLIQ) and annulments by the commitment key; the amount still to pay is computed from
// them (committed with its annulments less paid, for a commitment that is not itself an
// annulment) instead of through the suite's procedure, which computes it for every
// commitment of the year (the benchmark times that call alone as the floor). The rows come grouped by
// intra-budget ("9" or "0"), processed ("S"/"N") and power + organ; the annex's rows are
// added up from them here.
//
//   db::Connection conexao(params);
//   const auto somas = q582::bench::ReferenciaAnexo9(conexao, parametros);
//   const auto linha = q582::bench::LinhaReferencia9(somas, grupo, orgao);

#include "platform/Currency.h"
#include "platform/db/Connection.h"
#include "platform/db/Query.h"
#include "anexos/ConstrutorAnexo.h"

#include <QString>
#include <QStringList>

#include <array>
#include <map>
#include <tuple>

namespace q582::bench {

// The builder's eleven value columns in its order: RP_ANT RP_EXER RP_CANC RP_PAGO
// RP_APAGAR (processed), RPN_ANT RPN_EXER RPN_LIQUIDADO RPN_PAGO RPN_CANC RPN_APAGAR.
using ValoresReferencia9 = std::array<Currency, 11>;
// By intra-budget, processed and power + organ: inscribed before, inscribed in the
// previous year, cancelled, paid, liquidated, still to pay. The annex has rows for the
// registered powers only (TABPODER), and its totals add up its rows: a commitment carried
// under a power code that is not registered is in neither.
struct SomasReferencia9 {
    std::map<std::tuple<QString, QString, QString>, std::array<Currency, 6>> grupos;
    QStringList poderes;
};

inline SomasReferencia9 ReferenciaAnexo9(db::Connection &conexao, const ParametrosConstrutor &p)
{
    db::Query q(conexao, QStringLiteral(
        "SELECT CASE WHEN SUBSTRING(D.CATEC_ANT FROM 5 FOR 2) = '91' THEN '9' ELSE '0' END, T.RPROC, "
        "SUBSTRING(D.CODLO_ANT FROM 1 FOR 4), "
        "SUM(IIF(EXTRACT(YEAR FROM D.DATAE) < EXTRACT(YEAR FROM CAST(:DATAI AS DATE)), D.VADEM, 0)), "
        "SUM(IIF(EXTRACT(YEAR FROM D.DATAE) = EXTRACT(YEAR FROM CAST(:DATAI AS DATE)), D.VADEM, 0)), "
        "SUM(IIF(D.VADEM < 0 AND D.DATAE <= :DATAF, D.VADEM, 0)), SUM(D.PAGO), SUM(D.LIQUIDADO), "
        "SUM(IIF(D.PKEMPA IS NULL AND D.DATAE <= :DATAF, D.VADEM + D.ANULADO - D.PAGO, 0)) "
        "FROM (SELECT E.FICHA, E.CATEC_ANT, E.CODLO_ANT, E.DATAE, E.VADEM, E.PKEMPA, "
        "COALESCE((SELECT SUM(P.VAPAG) FROM VIEWVAPAG P WHERE P.PKEMP = E.PKEMP AND P.DTPAG <= :DATAF), 0) AS PAGO, "
        "COALESCE((SELECT SUM(L.VADEM) FROM VIEWLIQ L WHERE L.PKEMP = E.PKEMP AND L.DATAE <= :DATAF), 0) AS LIQUIDADO, "
        "COALESCE((SELECT SUM(M.VADEM) FROM DESPES M WHERE M.PKEMPA = E.PKEMP AND M.DATAE <= :DATAF), 0) AS ANULADO "
        "FROM DESPES E WHERE E.CODLO_ANT IS NOT NULL) D "
        "INNER JOIN DESDIS T ON T.FICHA = D.FICHA GROUP BY 1, 2, 3"));
    ConstrutorAnexo::LigaParametros(q, p);
    SomasReferencia9 somas;
    for (q.open(); !q.eof(); q.next()) {
        auto &s = somas.grupos[{q.value(0).toString(), q.value(1).toString(), q.value(2).toString()}];
        for (int k = 0; k < 6; ++k)
            if (!q.isNull(3 + k)) s[std::size_t(k)] += q.value(3 + k).value<Currency>();
    }
    db::Query poderes(conexao, QStringLiteral("SELECT PODER FROM TABPODER"));
    for (poderes.open(); !poderes.eof(); poderes.next()) somas.poderes << poderes.value(0).toString();
    return somas;
}

// The figures of one annex row: a power's (GRUPO 1: every organ of it outside the
// intra-budget commitments; GRUPO 9: inside them), an organ's (GRUPO 2, outside them), or
// a total (ORDEM 1, 9 or 99 with GRUPO 0 or 99: every power's, `orgao` ignored).
inline ValoresReferencia9 LinhaReferencia9(const SomasReferencia9 &somas, int ordem, int grupo, const QString &orgao)
{
    // Value k goes to its processed column and its not processed one (-1: none).
    static constexpr int Processados[6] = {0, 1, 2, 3, -1, 4};
    static constexpr int NaoProcessados[6] = {5, 6, 9, 8, 7, 10};
    ValoresReferencia9 v{};
    const bool total = grupo == 0 || grupo == 99;
    for (const auto &[chave, s] : somas.grupos) {
        const auto &[intra, proc, prefixo] = chave;
        const bool naLinha =
            total ? somas.poderes.contains(prefixo.left(2)) && (ordem == 99 || (ordem == 9) == (intra == u"9"))
                  : grupo == 2 ? intra == u"0" && prefixo == orgao
                               : (grupo == 9) == (intra == u"9") && prefixo.left(2) == orgao;
        if (!naLinha) continue;
        for (int k = 0; k < 6; ++k) {
            const int coluna = proc == u"S" ? Processados[k] : proc == u"N" ? NaoProcessados[k] : -1;
            if (coluna >= 0) v[std::size_t(coluna)] += s[std::size_t(k)];
        }
    }
    return v;
}

}  // namespace q582::bench
