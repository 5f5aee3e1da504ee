#pragma once
// The yardstick of the annex VII benchmark on one exercise's database: the raw figures of
// every line that reads the database, from five statements written apart from the
// builder's, each grouped by the codes the lines test and nothing more; the rows are
// classified here by the annex's own line conditions (TRREO_ANX7_REC_DES::Passos),
// evaluated in C++ on each row's codes:
//   - the forecasts by revenue code, and (linked deductions) the deduction forecasts;
//   - the changes and receipts in one pass, by own and deducted revenue code;
//   - the appropriations with their credits by appropriation (type, budget flag and
//     classification), with the reserves and the balance of previous exercises;
//   - every commitment's liquidations (or, by the year-end rule, the commitment itself)
//     and, in December, what it leaves unliquidated at 31 December of the exercise
//     (committed with its annulments less liquidated, for a commitment whose amount
//     still to pay is not zero), computed from the commitments and the suite's views of
//     liquidations (VIEWLIQ) and payments (VIEWVAPAG), each grouped by commitment, by
//     classification (the builder takes it from the suite's CALCULA_APAGAR, whose call
//     alone the benchmark times as the floor).
//
//   db::Connection conexao(params);
//   const auto linhas = q582::bench::ReferenciaAnexo7(conexao, parametros);  // by ORDEM

#include "ComoSql.h"

#include "platform/Currency.h"
#include "platform/db/Connection.h"
#include "platform/db/Query.h"
#include "anexos/ConstrutorAnexo.h"
#include "rreo/anexo07/uRREO_ANX7_REC_DES.h"

#include <QDate>
#include <QRegularExpression>
#include <QString>
#include <QStringList>

#include <array>
#include <map>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace q582::bench {

// PREV_INICIAL, PREV_ATUAL, PERIODO, ACUMULADA, RP_NAO_PROCESSADO as the builder's
// dataset holds them in R$1.
using ValoresReferencia7 = std::array<Currency, 5>;

namespace referencia7 {

// A line condition of the table ("({R}.CODRE LIKE '11%') AND (NOT {R}.CODRE LIKE '112%')")
// evaluated on the codes of its placeholders, with SQL's three values: a missing code
// (an absent deducted record) makes its tests unknown, and a line counts a row only when
// its condition is true.
class Condicao {
public:
    explicit Condicao(const QString &texto)
    {
        static const QRegularExpression partes(QStringLiteral(R"(\(|\)|NOT|AND|OR|\{(\w)\}\.\w+ LIKE '([^']*)')"));
        for (auto it = partes.globalMatch(texto); it.hasNext();) {
            const auto m = it.next();
            m_partes.push_back({m.captured(0).startsWith(u'{') ? QStringLiteral("LIKE") : m.captured(0), m.captured(1),
                                m.captured(2)});
        }
    }
    // `codigos`: placeholder -> code (absent: unknown).
    bool vale(const std::map<QString, std::optional<QString>> &codigos) const
    {
        std::size_t i = 0;
        const std::optional<bool> r = ou(i, codigos);
        return r.value_or(false);
    }

private:
    struct Parte {
        QString tipo, alias, padrao;
    };
    std::vector<Parte> m_partes;
    using Codigos = std::map<QString, std::optional<QString>>;

    std::optional<bool> ou(std::size_t &i, const Codigos &c) const
    {
        std::optional<bool> r = e(i, c);
        while (i < m_partes.size() && m_partes[i].tipo == u"OR") {
            const std::optional<bool> b = e(++i, c);
            if (r == true || b == true) r = true;
            else if (!r || !b) r.reset();
            else r = false;
        }
        return r;
    }
    std::optional<bool> e(std::size_t &i, const Codigos &c) const
    {
        std::optional<bool> r = nao(i, c);
        while (i < m_partes.size() && m_partes[i].tipo == u"AND") {
            const std::optional<bool> b = nao(++i, c);
            if (r == false || b == false) r = false;
            else if (!r || !b) r.reset();
            else r = true;
        }
        return r;
    }
    std::optional<bool> nao(std::size_t &i, const Codigos &c) const
    {
        if (m_partes[i].tipo == u"NOT") {
            const std::optional<bool> r = nao(++i, c);
            return r ? std::optional<bool>(!*r) : std::nullopt;
        }
        if (m_partes[i].tipo == u"(") {
            const std::optional<bool> r = ou(++i, c);
            ++i;  // ")"
            return r;
        }
        const Parte &p = m_partes[i++];
        const auto codigo = c.find(p.alias);
        if (codigo == c.end() || !codigo->second) return std::nullopt;
        return ComoSql(*codigo->second, p.padrao);
    }
};

}  // namespace referencia7

inline std::map<int, ValoresReferencia7> ReferenciaAnexo7(db::Connection &conexao, const ParametrosConstrutor &p)
{
    using T = TRREO_ANX7_REC_DES;
    using referencia7::Condicao;
    const auto abre = [&](const QString &sql, const std::vector<std::pair<QString, QVariant>> &outros = {}) {
        auto q = std::make_unique<db::Query>(conexao, sql);
        ConstrutorAnexo::LigaParametros(*q, p);
        for (const auto &[nome, valor] : outros) q->setParam(nome, valor);
        q->open();
        return q;
    };
    const auto valor = [](db::Query &q, int i) { return q.isNull(i) ? Currency() : q.value(i).value<Currency>(); };
    const auto codigo = [](db::Query &q, int i) {
        return q.isNull(i) ? std::optional<QString>() : std::optional<QString>(q.value(i).toString());
    };

    bool vinculadas = false, empenho = false;
    QDate fimDoAno;
    {
        auto q = abre(QStringLiteral("SELECT (SELECT COUNT(*) FROM RECDIS WHERE CODRE LIKE '97%'), "
                                     "(SELECT FIRST 1 EMPENHADOSTN FROM PARAMORC), (SELECT FIRST 1 MEXER FROM CADCLI) "
                                     "FROM RDB$DATABASE"));
        vinculadas = q->value(0).toInt() == 0;
        empenho = p.FimDoExercicio() && q->value(1).toString().trimmed() == u"S";
        fimDoAno = QDate(q->value(2).toString().trimmed().toInt(), 12, 31);
    }

    // The lines that read the database, with their conditions, by nature.
    struct Linha {
        int ordem;
        bool deducaoVinculada;  // nature "R": the entry's own record or the one it deducts
        Condicao condicao;
    };
    std::vector<Linha> receitas, despesas;
    for (const auto &passo : T::Passos()) {
        const auto *l = std::get_if<T::Linha>(&passo.passo);
        if (!l || l->condicao.isEmpty()) continue;
        if (l->esquema != T::Esquema::Ambos && (l->esquema == T::Esquema::Vinculadas) != vinculadas) continue;
        (l->natu == u"D" ? despesas : receitas).push_back({l->ordem, l->natu == u"R", Condicao(l->condicao)});
    }
    std::map<int, ValoresReferencia7> r;
    for (const std::vector<Linha> *linhas : {&receitas, &despesas})
        for (const Linha &l : *linhas) r[l.ordem];
    std::map<int, Currency> alteracoes;  // by line: the changes, for PREV_ATUAL
    const auto receita = [&](const std::optional<QString> &propria, const std::optional<QString> &deduzida,
                             bool soPropria, auto &&soma) {
        for (const Linha &l : receitas) {
            const bool vale = l.deducaoVinculada && !soPropria
                                  ? l.condicao.vale({{QStringLiteral("R"), propria}}) ||
                                        l.condicao.vale({{QStringLiteral("R"), deduzida}})
                                  : l.condicao.vale({{QStringLiteral("R"), propria}});
            if (vale) soma(l.ordem);
        }
    };

    // Forecasts by code; the linked deduction forecasts on the lines of nature "R".
    for (auto q = abre(QStringLiteral("SELECT CODRE, SUM(TOTOR) FROM RECDIS WHERE EXTRA = 'N' AND CODRE IS NOT NULL "
                                      "GROUP BY 1"));
         !q->eof(); q->next())
        receita(codigo(*q, 0), {}, true, [&](int ordem) { r[ordem][0] += valor(*q, 1); });
    if (vinculadas)
        for (auto q = abre(QStringLiteral("SELECT CODRE, SUM(VALOR) FROM RECORC_DEDUCOES WHERE CODRE IS NOT NULL GROUP BY 1"));
             !q->eof(); q->next())
            for (const Linha &l : receitas)
                if (l.deducaoVinculada && l.condicao.vale({{QStringLiteral("R"), codigo(*q, 0)}})) r[l.ordem][0] += valor(*q, 1);

    // Changes and receipts in one pass, by own and deducted code.
    for (auto q = abre(QStringLiteral(
             "SELECT R.CODRE, T.CODRE, SUM(M.ALTERACAO), SUM(M.PERIODO), SUM(M.ACUMULADA) FROM "
             "(SELECT FICHA, FICHA_DEDUZ AS DEDUZ, SUM(VALOR) AS ALTERACAO, CAST(0 AS NUMERIC(18,2)) AS PERIODO, "
             "CAST(0 AS NUMERIC(18,2)) AS ACUMULADA FROM RECALP WHERE DTLAN <= :DATAF GROUP BY 1, 2 "
             "UNION ALL SELECT FICHA, FICHADEDUZ, 0, SUM(IIF(DTLAN >= :DATAI, VAREC, 0)), SUM(VAREC) FROM RECEIT "
             "WHERE DTLAN <= :DATAF GROUP BY 1, 2) M INNER JOIN RECDIS R ON R.FICHA = M.FICHA "
             "LEFT JOIN RECDIS T ON T.FICHA = M.DEDUZ GROUP BY 1, 2"));
         !q->eof(); q->next())
        receita(codigo(*q, 0), codigo(*q, 1), false, [&](int ordem) {
            alteracoes[ordem] += valor(*q, 2);
            r[ordem][2] += valor(*q, 3);
            r[ordem][3] += valor(*q, 4);
        });

    // Appropriations and credits by type, budget flag and classification.
    Currency saldoAnterior;
    std::array<Currency, 2> reservaContingencia{}, reservaRpps{};  // appropriation, credits
    for (auto q = abre(QStringLiteral(
             "SELECT D.CATEC, D.TIPO, IIF(D.EXTRA = 'N', 1, 0), SUM(D.DOTAC), SUM(A.VALOR), SUM(A.SALDO) FROM DESDIS D "
             "LEFT JOIN (SELECT FICHA, SUM(VALOR) AS VALOR, SUM(IIF(IE = 3 AND VALOR > 0, VALOR, 0)) AS SALDO "
             "FROM DESALD WHERE DTLAN <= :DATAF GROUP BY 1) A ON A.FICHA = D.FICHA GROUP BY 1, 2, 3"));
         !q->eof(); q->next()) {
        const std::optional<QString> catec = codigo(*q, 0);
        const QString tipo = q->value(1).toString();
        const bool orcamento = q->value(2).toInt() == 1 && catec;
        for (const Linha &l : despesas)
            if (l.condicao.vale({{QStringLiteral("D"), catec}})) {
                if (orcamento) r[l.ordem][0] += valor(*q, 3);
                alteracoes[l.ordem] += valor(*q, 4);
            }
        saldoAnterior += valor(*q, 5);
        if (catec && ((catec->startsWith(u'9') && tipo == u"PR") || catec->startsWith(u'7'))) {
            reservaRpps[0] += valor(*q, 3);
            reservaRpps[1] += valor(*q, 4);
        } else if (catec && catec->startsWith(u'9') && !q->isNull(1) && tipo != u"PR") {
            reservaContingencia[0] += valor(*q, 3);
            reservaContingencia[1] += valor(*q, 4);
        }
    }

    // Every commitment's execution and, in December, what it leaves unliquidated: its
    // liquidations, annulments and payments grouped by commitment.
    const QString naoProcessado = p.FimDoExercicio()
        ? QStringLiteral("IIF(E.PKEMPA IS NULL AND E.FICHA IS NOT NULL AND E.DATAE <= :DATAF AND E.DATAE <= :FIM_ANO "
                         "AND COALESCE(E.VADEM, 0) + COALESCE(A.VALOR, 0) <> COALESCE(P.VALOR, 0), "
                         "COALESCE(E.VADEM, 0) + COALESCE(A.VALOR, 0) - COALESCE(L.ATE_FIM_ANO, 0), 0)")
        : QStringLiteral("0");
    const QString execucao = empenho ? QStringLiteral("IIF(E.DATAE >= :DATAI AND E.DATAE <= :DATAF, E.VADEM, 0)), "
                                                      "SUM(IIF(E.DATAE <= :DATAF, E.VADEM, 0)")
                                     : QStringLiteral("L.PERIODO), SUM(L.ACUMULADA");
    for (auto q = abre(QStringLiteral(
             "SELECT E.CATEC, SUM(%1), SUM(%2) FROM DESPES E "
             "LEFT JOIN (SELECT PKEMP, SUM(IIF(DATAE >= :DATAI AND DATAE <= :DATAF, VADEM, 0)) AS PERIODO, "
             "SUM(IIF(DATAE <= :DATAF, VADEM, 0)) AS ACUMULADA, SUM(IIF(DATAE <= :FIM_ANO, VADEM, 0)) AS ATE_FIM_ANO "
             "FROM VIEWLIQ GROUP BY 1) L ON L.PKEMP = E.PKEMP "
             "LEFT JOIN (SELECT PKEMPA, SUM(VADEM) AS VALOR FROM DESPES WHERE PKEMPA IS NOT NULL AND DATAE <= :FIM_ANO "
             "GROUP BY 1) A ON A.PKEMPA = E.PKEMP "
             "LEFT JOIN (SELECT PKEMP, SUM(VAPAG) AS VALOR FROM VIEWVAPAG WHERE DTPAG <= :FIM_ANO GROUP BY 1) P "
             "ON P.PKEMP = E.PKEMP GROUP BY 1")
                           .arg(execucao, naoProcessado),
                       {{QStringLiteral("FIM_ANO"), fimDoAno}});
         !q->eof(); q->next())
        for (const Linha &l : despesas)
            if (l.condicao.vale({{QStringLiteral("D"), codigo(*q, 0)}})) {
                r[l.ordem][2] += valor(*q, 1);
                r[l.ordem][3] += valor(*q, 2);
                r[l.ordem][4] += valor(*q, 3);
            }

    for (auto &[ordem, v] : r) v[1] = v[0] + alteracoes[ordem];
    r[T::LinhaReservaContingencia] = {Currency(), reservaContingencia[0] + reservaContingencia[1]};
    r[T::LinhaReservaRpps] = {Currency(), reservaRpps[0] + reservaRpps[1]};
    r[T::LinhaSaldoAnterior] = {Currency(), Currency(), Currency(), saldoAnterior};
    return r;
}

}  // namespace q582::bench
