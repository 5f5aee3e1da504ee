#pragma once
// The yardstick of the RGF annex I benchmark: the builder's data lines of one exercise in
// an executive run outside states SP and PR (liquidations, element 34 counted), from two
// hand-written grouped statements: the liquidations by month, classification and
// resource type, and the payments by month, sorted into the lines here by the lines' own
// rules written out in C++. The annex I tests check that they give the builder's figures
// on the hand-made exercise.
//
//   db::Connection conexao(params);
//   const auto linhas = q582::bench::ReferenciaRGF1(conexao, 2);  // by ORDEM: 12 months, in R$
#include "platform/Currency.h"
#include "platform/db/Connection.h"
#include "platform/db/Query.h"

#include <QString>
#include <QVariant>

#include <map>
#include <vector>

namespace q582::bench {

namespace detalheRGF1 {

inline Currency valor(const QVariant &v)
{
    if (v.isNull() || !v.isValid()) return {};
    if (v.userType() == qMetaTypeId<Decimal>()) return v.value<Decimal>().toCurrency();
    return v.value<Currency>();
}

// The lines a liquidation of classification `catec` and resource type `tipo` counts on.
inline std::vector<int> linhas(const QString &catec, const QString &tipo)
{
    std::vector<int> seq;
    const QString elemento = catec.mid(7, 2);
    const bool inativo = elemento == u"01" || elemento == u"03" || elemento == u"05" || elemento == u"09";
    if (catec.startsWith(u"3.1")) {
        if (!inativo && elemento != u"34") seq.push_back(2);
        if (inativo) seq.push_back(3);
        if (elemento == u"34") seq.push_back(4);
        if (elemento == u"94") seq.push_back(6);
        if (elemento == u"91") seq.push_back(7);
        if (elemento == u"92") seq.push_back(8);
        if (inativo && tipo == u"PR") seq.push_back(9);
    }
    if (catec.startsWith(u"3.3") && elemento == u"34") seq.push_back(4);
    return seq;
}

}  // namespace detalheRGF1

inline std::map<int, std::vector<Currency>> ReferenciaRGF1(db::Connection &conexao, int excluida)
{
    std::map<int, std::vector<Currency>> r;
    for (int ordem : {1, 2, 3, 4, 5, 6, 7, 8, 9, 30}) r[ordem] = std::vector<Currency>(12);
    db::Query liq(conexao, QStringLiteral(
                               "SELECT EXTRACT(MONTH FROM L.DATAE), E.CATEC, D.TIPO, SUM(L.VADEM) FROM VIEWLIQ L "
                               "INNER JOIN DESPES E ON E.PKEMP + 0 = L.PKEMP INNER JOIN DESDIS D ON D.FICHA = E.FICHA "
                               "WHERE D.EMPRESA <> :EXCLUIDA GROUP BY 1, 2, 3"));
    liq.setParam(QStringLiteral("EXCLUIDA"), excluida);
    for (liq.open(); !liq.eof(); liq.next()) {
        const int mes = liq.value(0).toInt();
        if (mes < 1 || mes > 12) continue;
        for (int ordem : detalheRGF1::linhas(liq.value(1).toString(), liq.value(2).toString().trimmed()))
            r[ordem][std::size_t(mes - 1)] += detalheRGF1::valor(liq.value(3));
    }
    liq.close();
    db::Query pag(conexao, QStringLiteral("SELECT EXTRACT(MONTH FROM P.DTPAG), SUM(P.VAPAG) FROM VIEWVAPAG P "
                                          "INNER JOIN DESDIS D ON D.FICHA = P.FICHA WHERE D.EMPRESA <> :EXCLUIDA GROUP BY 1"));
    pag.setParam(QStringLiteral("EXCLUIDA"), excluida);
    for (pag.open(); !pag.eof(); pag.next()) {
        const int mes = pag.value(0).toInt();
        if (mes >= 1 && mes <= 12) r[30][std::size_t(mes - 1)] += detalheRGF1::valor(pag.value(1));
    }
    pag.close();
    for (std::size_t m = 0; m < 12; ++m) {
        r[1][m] = r[2][m] + r[3][m] + r[4][m];
        r[5][m] = r[6][m] + r[7][m] + r[8][m] + r[9][m];
    }
    return r;
}

}  // namespace q582::bench
