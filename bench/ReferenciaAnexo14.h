#pragma once
// The yardstick of the annex XIV benchmark: the raw figures of the annex's data lines
// computed by hand-written grouped statements, one per kind of aggregate, each entering
// from the few records or accounts the annex reads and returning one row per line group;
// the payments through the suite's views VIEWVAPAG and CHEQORD, entered from the few
// appropriations (the builder reads every payment of the period from the suite's
// VIEWVAPAG_ORDPG, whose call alone the benchmark times as the floor).
// The annex XIV tests check that they give the builder's figures on the hand-made
// exercise and on the demo installation.
//
//   db::Connection conexao(params);
//   const auto somas = q582::bench::ReferenciaAnexo14(conexao, parametros);  // by ORDEM
#include "platform/Currency.h"
#include "platform/db/Connection.h"
#include "platform/db/Query.h"
#include "anexos/ConstrutorAnexo.h"

#include <QString>
#include <QVariant>

#include <map>
#include <stdexcept>
#include <string>
#include <vector>

namespace q582::bench {

// By ORDEM, as TRREO_ANX14_REC_DES::Somas gives them: lines 3 and 4 (revenue 221 and 222)
// their initial forecast, forecast changes and realised revenue up to the period end;
// lines 8, 9, 10 (capital expenditure 4.4, 4.5, 4.6) and 12 (current expenditure of the
// own pension scheme) the initial appropriation and its changes up to the period end of
// the appropriations whose resource is the 'AA' accounts' alone, and the payments of the
// period on those appropriations from the accounts typed 'AA'.
inline std::map<int, std::vector<Currency>> ReferenciaAnexo14(db::Connection &conexao,
                                                              const ParametrosConstrutor &parametros)
{
    std::map<int, std::vector<Currency>> somas = {
        {3, {{}, {}, {}}}, {4, {{}, {}, {}}}, {8, {{}, {}, {}}}, {9, {{}, {}, {}}}, {10, {{}, {}, {}}}, {12, {{}, {}, {}}},
    };
    // Every row of `sql`: its group columns, then its amount (NULL: no rows, 0).
    const auto linhas = [&](const char *sql, auto &&acrescenta) {
        db::Query q(conexao, QString::fromLatin1(sql));
        ConstrutorAnexo::LigaParametros(q, parametros);
        for (q.open(); !q.eof(); q.next()) {
            const int ultima = q.fieldCount() - 1;
            const QVariant v = q.value(ultima);
            if (!q.isNull(ultima) && v.userType() != qMetaTypeId<Currency>())
                throw std::runtime_error(std::string("coluna não monetária em: ") + sql);
            acrescenta(q, q.isNull(ultima) ? Currency() : v.value<Currency>());
        }
        q.close();
    };
    const auto receita = [&](const char *sql, std::size_t coluna) {
        linhas(sql, [&](db::Query &q, Currency valor) {
            const QString prefixo = q.value(0).toString();
            if (prefixo == u"221") somas[3][coluna] += valor;
            else if (prefixo == u"222") somas[4][coluna] += valor;
        });
    };
    receita("SELECT SUBSTRING(R.CODRE FROM 1 FOR 3), SUM(R.TOTOR) FROM RECDIS R "
            "WHERE R.CODRE STARTING WITH '221' OR R.CODRE STARTING WITH '222' GROUP BY 1",
            0);
    receita("SELECT SUBSTRING(R.CODRE FROM 1 FOR 3), SUM(A.VALOR) FROM RECDIS R "
            "JOIN RECALP A ON A.FICHA = R.FICHA "
            "WHERE (R.CODRE STARTING WITH '221' OR R.CODRE STARTING WITH '222') AND A.DTLAN <= :DATAF GROUP BY 1",
            1);
    receita("SELECT SUBSTRING(R.CODRE FROM 1 FOR 3), SUM(E.VAREC) FROM RECDIS R "
            "JOIN RECEIT E ON E.FICHA = R.FICHA "
            "WHERE (R.CODRE STARTING WITH '221' OR R.CODRE STARTING WITH '222') AND E.DTLAN <= :DATAF GROUP BY 1",
            2);
    // Rows of (classification's first three characters, appropriation type, amount).
    const auto aplicacao = [&](const char *sql, std::size_t coluna) {
        linhas(sql, [&](db::Query &q, Currency valor) {
            const QString grupo = q.value(0).toString();
            if (grupo == u"4.4") somas[8][coluna] += valor;
            else if (grupo == u"4.5") somas[9][coluna] += valor;
            else if (grupo == u"4.6") somas[10][coluna] += valor;
            if (grupo.startsWith(u'3') && q.value(1).toString() == u"PR") somas[12][coluna] += valor;
        });
    };
    // The budget: from the resources whose accounts are all typed 'AA' (each resource
    // once however many accounts share it), the ordinary resource (link type 'R') never.
#define Q582_REF14_RECURSOS                                                                                  \
    "(SELECT VINGRUPO, VINCODIGO FROM DESCON GROUP BY 1, 2 "                                                 \
    "HAVING MIN(CASE WHEN TIPO = 'AA' THEN 1 ELSE 0 END) = 1) C "                                           \
    "LEFT JOIN VINCODIGO V ON V.VINGRUPO = C.VINGRUPO AND V.VINCODIGO = C.VINCODIGO "                        \
    "JOIN DESDIS T ON T.VINGRUPO = C.VINGRUPO AND T.VINCODIGO = C.VINCODIGO "
    aplicacao("SELECT SUBSTRING(T.CATEC FROM 1 FOR 3), T.TIPO, SUM(T.DOTAC) FROM " Q582_REF14_RECURSOS
              "WHERE T.EXTRA = 'N' AND V.TIPO IS DISTINCT FROM 'R' GROUP BY 1, 2",
              0);
    aplicacao("SELECT SUBSTRING(T.CATEC FROM 1 FOR 3), T.TIPO, SUM(A.VALOR) FROM " Q582_REF14_RECURSOS
              "JOIN DESALD A ON A.FICHA = T.FICHA "
              "WHERE T.EXTRA = 'N' AND V.TIPO IS DISTINCT FROM 'R' AND A.DTLAN <= :DATAF GROUP BY 1, 2",
              1);
    // The payments of the period on the same appropriations (the suite's view VIEWVAPAG,
    // entered by appropriation) whose order CHEQORD pays from an account typed 'AA'.
    aplicacao("SELECT SUBSTRING(D.CATEC FROM 1 FOR 3), T.TIPO, SUM(P.VAPAG) FROM " Q582_REF14_RECURSOS
              "JOIN VIEWVAPAG P ON P.FICHA = T.FICHA JOIN DESPES D ON D.PKEMP = P.PKEMP "
              "JOIN CHEQORD O ON O.ORDPG = P.ORDPG JOIN DESCON PC ON PC.CONTA = O.CONTA "
              "WHERE T.EXTRA = 'N' AND V.TIPO IS DISTINCT FROM 'R' AND PC.TIPO = 'AA' "
              "AND P.DTPAG BETWEEN :DATAI AND :DATAF GROUP BY 1, 2",
              2);
#undef Q582_REF14_RECURSOS
    return somas;
}

}  // namespace q582::bench
