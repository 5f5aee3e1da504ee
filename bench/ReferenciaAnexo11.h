#pragma once
// The yardstick of the annex XI benchmark: the raw figures of the annex computed by
// hand-written statements, three in all: the revenue's three sums in one, the
// appropriation and its changes in one, and the liquidations together with the
// commitments left unliquidated at year end, grouped by commitment in one pass over the
// capital commitments' annulments, liquidations (VIEWLIQ) and payments (VIEWVAPAG)
// (instead of the suite's procedure, which reads every commitment of the exercise: the
// benchmark times that call alone as the floor). The annex XI tests check that they give the
// builder's figures on the hand-made exercise and on the demo installation.
//
//   db::Connection conexao(params);
//   const QuadroAnexo11::Somas somas = q582::bench::ReferenciaAnexo11(conexao, parametros);
#include "platform/Currency.h"
#include "platform/db/Connection.h"
#include "platform/db/Query.h"
#include "anexos/ConstrutorAnexo.h"
#include "rreo/anexo11/QuadroAnexo11.h"

#include <QString>
#include <QVariant>

#include <stdexcept>
#include <string>
#include <vector>

namespace q582::bench {

inline QuadroAnexo11::Somas ReferenciaAnexo11(db::Connection &conexao, const ParametrosConstrutor &parametros)
{
    // The columns of the one row of `sql` (NULL: 0).
    const auto linha = [&](const char *sql) {
        db::Query q(conexao, QString::fromLatin1(sql));
        ConstrutorAnexo::LigaParametros(q, parametros);
        q.open();
        std::vector<Currency> v;
        for (int k = 0; k < q.fieldCount(); ++k) {
            if (q.eof() || q.isNull(k)) {
                v.push_back(Currency());
                continue;
            }
            const QVariant valor = q.value(k);
            if (valor.userType() != qMetaTypeId<Currency>())
                throw std::runtime_error(std::string("coluna não monetária em: ") + sql);
            v.push_back(valor.value<Currency>());
        }
        q.close();
        return v;
    };
    QuadroAnexo11::Somas s;
    const auto receita = linha(
        "SELECT SUM(R.TOTOR), "
        "(SELECT SUM(A.VALOR) FROM RECDIS X JOIN RECALP A ON A.FICHA = X.FICHA "
        " WHERE X.CODRE STARTING WITH '21' AND A.DTLAN <= :DATAF), "
        "(SELECT SUM(E.VAREC) FROM RECDIS X JOIN RECEIT E ON E.FICHA = X.FICHA "
        " WHERE X.CODRE STARTING WITH '21' AND E.DTLAN <= :DATAF) "
        "FROM RECDIS R WHERE R.CODRE STARTING WITH '21'");
    s.previsaoInicial = receita[0];
    s.atualizacoes = receita[1];
    s.realizada = receita[2];
    const auto dotacao = linha(
        "SELECT SUM(CASE WHEN T.EXTRA = 'N' THEN T.DOTAC END), "
        "(SELECT SUM(A.VALOR) FROM DESDIS X JOIN DESALD A ON A.FICHA = X.FICHA "
        " WHERE X.CATEC STARTING WITH '4' AND A.DTLAN <= :DATAF) "
        "FROM DESDIS T WHERE T.CATEC STARTING WITH '4'");
    s.dotacaoInicial = dotacao[0];
    s.alteracoes = dotacao[1];
    // Liquidations of every capital commitment; the unliquidated part of those on budget
    // appropriations still payable (committed less paid not zero), as the suite's
    // procedure counts them.
    const auto despesa = linha(
        "WITH K AS (SELECT D.PKEMP, T.EXTRA FROM DESPES D JOIN DESDIS T ON T.FICHA = D.FICHA "
        "           WHERE D.PKEMPA IS NULL AND D.CATEC STARTING WITH '4'), "
        "M AS (SELECT K.PKEMP, K.EXTRA, D.VADEM AS V, CAST(0 AS NUMERIC(15,2)) AS L, CAST(0 AS NUMERIC(15,2)) AS P "
        "      FROM K JOIN DESPES D ON D.PKEMP = K.PKEMP WHERE D.DATAE <= :DATAF "
        "      UNION ALL SELECT K.PKEMP, K.EXTRA, A.VADEM, 0, 0 FROM K JOIN DESPES A ON A.PKEMPA = K.PKEMP "
        "      WHERE A.DATAE <= :DATAF "
        "      UNION ALL SELECT K.PKEMP, K.EXTRA, 0, L.VADEM, 0 FROM K JOIN VIEWLIQ L ON L.PKEMP = K.PKEMP "
        "      WHERE L.DATAE <= :DATAF "
        "      UNION ALL SELECT K.PKEMP, K.EXTRA, 0, 0, P.VAPAG FROM K JOIN VIEWVAPAG P ON P.PKEMP = K.PKEMP "
        "      WHERE P.DTPAG <= :DATAF), "
        "G AS (SELECT PKEMP, EXTRA, SUM(V) AS V, SUM(L) AS L, SUM(P) AS P FROM M GROUP BY PKEMP, EXTRA) "
        "SELECT SUM(G.L), SUM(CASE WHEN G.EXTRA = 'N' AND G.V - G.P <> 0 THEN G.V - G.L END) FROM G");
    s.liquidada = despesa[0];
    const QDate fim = parametros.DATAF;
    if (fim.month() == 12 && fim.day() == 31) s.naoProcessados = despesa[1];
    return s;
}

}  // namespace q582::bench
