#pragma once
// A hand-written reference for the consolidated accounting tables (municipality's own
// chart): four grouped statements over the suite's tables and its views of liquidations
// (VIEWLIQ) and payments (VIEWVAPAG), not its procedures, give the figures of every table
// by its code:
//   - "300" revenue: each record's receipts up to 31 December, its levels cut here from
//     its code (the lower digits zeroed, a level that repeats the one above skipped);
//   - "301"/"302" expenditure: the commitments, liquidations and payments grouped by
//     appropriation in one pass (reservation commitments as CADCLI.RD_DESPESANIVEL says), summed by detailed
//     code and by function.subfunction;
//   - "303"/"304" earlier years' commitments entered from the unpaid-commitment lines,
//     each one's payments and cancellations of the year through their indexes;
//   - "310"/"311" balance sheet: every line's condition a column of one statement over
//     CONPLA, then the lines' formulas.
// The benchmark checks every figure against the builder's tables before it times both.
//
//   const bench::Tabelas109P t = bench::Referencia109P(conexao, 2026);
#include "platform/Currency.h"
#include "platform/db/Connection.h"
#include "platform/db/Query.h"
#include "sigap/Armazens109P.h"
#include "sigap/Balanco109P.h"
#include "sigap/CondicaoConta.h"

#include <QDate>
#include <QRegularExpression>
#include <QString>

#include <array>
#include <map>
#include <utility>

namespace q582::bench {

// Of each table (NORDE), the figures VALOR to VALOR3 by code (for the balance sheet: by SEQ).
using Tabelas109P = std::map<QString, std::map<QString, std::array<Currency, 4>>>;

namespace referencia109p {

inline void soma(std::array<Currency, 4> &destino, const std::array<Currency, 4> &v)
{
    for (int i = 0; i < 4; ++i) destino[i] += v[i];
}

inline Currency valor(const db::Query &q, int k) { return q.isNull(k) ? Currency() : q.value(k).value<Currency>(); }

// "1112.02.00" gives {"1000.00.00", "1100.00.00", "1110.00.00", "1112.00.00"}, a level
// equal to the one above it left out; a code shorter than the heading gives none.
inline QStringList niveisReceita(const QString &codigo)
{
    if (codigo.size() < 4) return {};
    QString resto = codigo.mid(4);
    for (QChar &c : resto)
        if (c >= u'1' && c <= u'9') c = u'0';
    QStringList niveis;
    for (int n = 1; n <= 4; ++n) {
        const QString nivel = codigo.left(n) + QString(4 - n, u'0') + resto;
        if (n >= 3 && nivel == niveis.last()) continue;
        niveis << nivel;
    }
    return niveis;
}

}  // namespace referencia109p

inline Tabelas109P Referencia109P(db::Connection &conexao, int ano)
{
    using referencia109p::soma;
    using referencia109p::valor;
    const QDate inicio(ano, 1, 1), fim(ano, 12, 31);
    Tabelas109P t;

    db::Query receitas(conexao, QStringLiteral(
        "SELECT TRIM(R.CODRE), SUM(X.VAREC) FROM RECDIS R LEFT JOIN RECEIT X ON X.FICHA = R.FICHA "
        "AND X.DTLAN <= :FIM WHERE R.CODRE IS NOT NULL GROUP BY 1"));
    receitas.setParam(QStringLiteral("FIM"), fim);
    for (receitas.open(); !receitas.eof(); receitas.next()) {
        const QString codigo = receitas.value(0).toString();
        const std::array<Currency, 4> v{valor(receitas, 1), {}, {}, {}};
        for (const QString &nivel : referencia109p::niveisReceita(codigo)) soma(t[QStringLiteral("300")][nivel], v);
        soma(t[QStringLiteral("300")][codigo], v);
    }

    db::Query despesas(conexao, QStringLiteral(
        "SELECT D.CATEC, D.FUNCAO, D.SUBFUNCAO, SUM(G.EMP), SUM(G.LIQ), SUM(G.PAG) FROM ("
        " SELECT M.FICHA, SUM(IIF(Y.RD = 1 OR (COALESCE(M.TPEM, '') <> 'RD' AND COALESCE(O.TPEM, '') <> 'RD'), "
        "  M.VADEM, 0)) AS EMP, 0 AS LIQ, 0 AS PAG"
        " FROM (SELECT IIF(EXISTS(SELECT 1 FROM CADCLI WHERE UPPER(TRIM(RD_DESPESANIVEL)) = 'T'), 1, 0) AS RD "
        "  FROM RDB$DATABASE) Y, DESPES M LEFT JOIN DESPES O ON O.PKEMP = M.PKEMPA WHERE M.DATAE <= :FIM GROUP BY 1"
        " UNION ALL SELECT E.FICHA, 0, SUM(L.VADEM), 0 FROM VIEWLIQ L JOIN DESPES E ON E.PKEMP = L.PKEMP"
        "  WHERE L.DATAE <= :FIM GROUP BY 1"
        " UNION ALL SELECT P.FICHA, 0, 0, SUM(P.VAPAG) FROM VIEWVAPAG P WHERE P.DTPAG <= :FIM GROUP BY 1) G "
        "JOIN DESDIS D ON D.FICHA = G.FICHA WHERE D.EXTRA = 'N' GROUP BY 1, 2, 3"));
    despesas.setParam(QStringLiteral("FIM"), fim);
    for (despesas.open(); !despesas.eof(); despesas.next()) {
        const std::array<Currency, 4> v{valor(despesas, 3), valor(despesas, 4), valor(despesas, 5), {}};
        soma(t[QStringLiteral("301")][despesas.value(0).toString().trimmed()], v);
        soma(t[QStringLiteral("302")][despesas.value(1).toString().trimmed() + u'.' +
                                      despesas.value(2).toString().trimmed()],
             v);
    }

    db::Query restos(conexao, QStringLiteral(
        "SELECT X.CATEC_ANT, X.FUNCAO, X.SUBFUNCAO, X.PROCESSADO, SUM(X.PAGO), SUM(X.CANCELADO) FROM ("
        " SELECT E.CATEC_ANT, SUBSTRING(E.CFPRO_ANT FROM 1 FOR 2) AS FUNCAO, "
        "  SUBSTRING(E.CFPRO_ANT FROM 4 FOR 3) AS SUBFUNCAO, IIF(D.RPROC = 'S', 1, 0) AS PROCESSADO,"
        "  (SELECT SUM(P.VAPAG) FROM VIEWVAPAG P WHERE P.PKEMP = E.PKEMP AND P.DTPAG BETWEEN :INICIO AND :FIM) AS PAGO,"
        "  (SELECT SUM(A.VADEM) FROM DESPES A WHERE A.PKEMPA = E.PKEMP AND A.VADEM < 0"
        "   AND A.DATAE BETWEEN :INICIO AND :FIM) AS CANCELADO"
        " FROM DESDIS D JOIN DESPES E ON E.FICHA = D.FICHA"
        " WHERE D.BALCO LIKE '3211%' AND E.PKEMPA IS NULL AND E.DATAE < :INICIO) X GROUP BY 1, 2, 3, 4"));
    restos.setParam(QStringLiteral("INICIO"), inicio);
    restos.setParam(QStringLiteral("FIM"), fim);
    for (restos.open(); !restos.eof(); restos.next()) {
        const int base = restos.value(3).toInt() == 1 ? 2 : 0;
        std::array<Currency, 4> v{};
        v[base] = valor(restos, 4);
        v[base + 1] = valor(restos, 5);
        soma(t[QStringLiteral("303")][restos.value(0).toString().trimmed()], v);
        soma(t[QStringLiteral("304")][restos.value(1).toString().trimmed() + u'.' +
                                      restos.value(2).toString().trimmed()],
             v);
    }

    // Each condition's parameters renamed after its line, so that all fit one statement.
    anexo109p::Quadro balanco = anexo109p::LinhasFixasBalanco();
    QStringList colunas;
    std::vector<std::pair<std::size_t, anexo109p::CondicaoConta>> condicoes;
    static const QRegularExpression parametro(QStringLiteral(":C(\\d+)"));
    for (std::size_t i = 0; i < balanco.size(); ++i) {
        if (balanco[i].FILTRO.trimmed().isEmpty()) continue;
        anexo109p::CondicaoConta c = anexo109p::LeCondicao(balanco[i].FILTRO);
        c.sql.replace(parametro, QStringLiteral(":L%1C\\1").arg(i));
        colunas << QStringLiteral("SUM(CASE WHEN %1 THEN SALDO END)").arg(c.sql);
        condicoes.emplace_back(i, c);
    }
    if (!colunas.isEmpty()) {
        db::Query q(conexao, QStringLiteral("SELECT ") + colunas.join(QStringLiteral(", ")) + QStringLiteral(" FROM CONPLA"));
        for (const auto &[i, c] : condicoes)
            for (int k = 0; k < c.valores.size(); ++k) q.setParam(QStringLiteral("L%1C%2").arg(i).arg(k + 1), c.valores[k]);
        q.open();
        for (std::size_t k = 0; k < condicoes.size(); ++k) balanco[condicoes[k].first].VALOR = valor(q, int(k));
        q.close();
    }
    anexo109p::AplicaFormulas(balanco, 1);
    for (const anexo109p::LinhaQuadro &l : balanco)
        t[l.NORDE][QString::number(l.SEQ)] = {l.VALOR, l.VALOR1, l.VALOR2, l.VALOR3.value_or(Currency())};
    return t;
}

// The builder's tables in the same form: lines summed by code (CODIGO4 for the tables by
// category, CODIGO1 for those by function, CODIGO for revenue, SEQ for the balance
// sheet); the expenditure tables without their zero codes (the builder writes no line
// where nothing was committed, liquidated or paid).
inline Tabelas109P TabelasDoConstrutor(const std::vector<anexo109p::Quadro> &quadros)
{
    Tabelas109P t;
    for (const anexo109p::Quadro &quadro : quadros)
        for (const anexo109p::LinhaQuadro &l : quadro) {
            const QString &n = l.NORDE;
            const QString codigo = n == u"300"                  ? l.CODIGO
                                   : n == u"301" || n == u"303" ? l.CODIGO4
                                   : n == u"302" || n == u"304" ? l.CODIGO1
                                                                : QString::number(l.SEQ);
            referencia109p::soma(t[n][codigo], {l.VALOR, l.VALOR1, l.VALOR2, l.VALOR3.value_or(Currency())});
        }
    return t;
}

// Drops the codes whose figures are all zero from the expenditure tables.
inline void semZerosNaDespesa(Tabelas109P &t)
{
    for (const char *n : {"301", "302"}) {
        auto &tabela = t[QLatin1String(n)];
        std::erase_if(tabela, [](const auto &par) {
            return par.second[0] == Currency() && par.second[1] == Currency() && par.second[2] == Currency();
        });
    }
}

}  // namespace q582::bench
