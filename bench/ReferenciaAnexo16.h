#pragma once
// The yardstick of the annex XVI benchmark: the raw figures of every line of the annex
// that reads the database, computed by a few grouped statements written apart from the
// builder's. Each returns one row per revenue record or appropriation (movements grouped
// by record or appropriation inside it, from the suite's tables and its liquidations view
// VIEWLIQ; the suite's CALCULA_APAGAR once, at year end, for the unpaid commitments of
// every commitment, which it is the cheapest source of), and the rows are classified
// here by the lines' rules written in C++:
//   - revenue lines 11 to 80: forecast, its changes, collected in the period and up to
//     its end (line 80, the FUNDEB deduction, with its sign inverted);
//   - expense lines 117 to 126 and the subfunction rows: appropriation, its credits, the
//     execution (liquidated, or committed at year end when PARAMORC.EMPENHADOSTN is
//     "S"), the unprocessed commitments at year end;
//   - line 132 (own-resource unpaid commitments above the health accounts' cash) and 134
//     (the earlier years' own-resource health commitments).
// For an ordinary run (no intra-budget filter, no SUS link in the parameters). The
// benchmark checks that it gives the builder's figures.
//
//   db::Connection conexao(params);
//   const auto linhas = q582::bench::ReferenciaAnexo16(conexao, parametros);  // by ORDEM

#include "platform/Currency.h"
#include "platform/db/Connection.h"
#include "platform/db/Query.h"
#include "anexos/ConstrutorAnexo.h"

#include <QString>
#include <QStringList>
#include <QVariant>

#include <array>
#include <map>
#include <memory>
#include <utility>
#include <vector>

namespace q582::bench {

// The builder's value columns in its order.
enum ColunaReferencia16 { Ref16PrevInicial, Ref16PrevAtual, Ref16Periodo, Ref16Acumulada, Ref16NProcessado, Ref16Alteracao };
using ValoresReferencia16 = std::array<Currency, 6>;

// The revenue lines a record of code `c` (untrimmed), type and EXTRA flag belongs to.
inline std::vector<int> LinhasReceitaReferencia16(const QString &c, const QString &tipo, const QString &extra)
{
    const auto comeca = [&](std::initializer_list<const char *> prefixos) {
        for (const char *p : prefixos)
            if (c.startsWith(QLatin1String(p))) return true;
        return false;
    };
    const auto em = [](const QString &parte, std::initializer_list<const char *> codigos) {
        for (const char *p : codigos)
            if (parte == QLatin1String(p)) return true;
        return false;
    };
    const QString sete = c.left(7), quatro = c.left(4);
    const bool sus = tipo.toUpper() == u"SD";
    const bool r2 = em(sete, {"1911.38", "1911.39", "1911.40", "1913.11", "1913.12", "1913.13", "1931.11", "1931.12",
                              "1931.13", "1931.01", "1911.02", "1913.02"}) &&
                    !comeca({"1913.09", "1913.16"});
    const bool r3 = comeca({"1721.01.02", "1721.01.05", "1721.09.01", "1721.36", "1721.01.32"});
    const bool r4 = comeca({"1722.01.01", "1722.01.04", "1722.01.02", "1722.01.32"});
    const bool g5 = em(quatro, {"1721", "1761", "2121", "2171", "2471"});
    const bool g6 = em(quatro, {"1722", "1762", "2422", "2472"});
    const bool g7 = em(quatro, {"1723", "1763", "2423", "2473"});
    const bool r5 = (g5 || comeca({"2421.01"})) && sus && !comeca({"1721.22.30", "1721.22.40", "1721.22.50"});
    const bool r6 = g6 && sus && !comeca({"1722.22.30", "2472.01"});
    const bool r7 = g7 && !comeca({"2473.01"}) && sus;
    const bool r8 = comeca({"16", "19", "2472.01", "2473.01", "1325"}) && sus;
    const bool r9 = comeca({"2114.02", "2123.02"});
    const bool r10 = extra == u"N" && !comeca({"7", "95", "97", "111"}) && !em(sete, {"1911.38", "1911.39", "1911.40",
                     "1913.11", "1913.12", "1913.13", "1931.11", "1931.12", "1931.13", "1931.01", "1911.02", "1913.02"}) &&
                     !r3 && !r4 && !((g5 || g6 || g7) && sus) && !r8 && !r9;
    std::vector<int> linhas;
    const std::pair<bool, int> regras[] = {{comeca({"111"}), 11}, {r2, 21}, {r3, 31}, {r4, 32}, {r5, 41}, {r6, 42},
                                           {r7, 43}, {r8, 50}, {r9, 60}, {r10, 71}, {comeca({"97", "95"}), 80}};
    for (const auto &[vale, linha] : regras)
        if (vale) linhas.push_back(linha);
    return linhas;
}

// The expense lines of an appropriation (function-programmatic code and economic
// category); its subfunction row is the caller's.
inline std::vector<int> LinhasDespesaReferencia16(const QString &cfpro, const QString &catec)
{
    std::vector<int> linhas;
    if (!cfpro.startsWith(u"10")) return linhas;
    const std::pair<const char *, int> categorias[] = {{"3.1", 117}, {"3.2", 118}, {"3.3", 119},
                                                       {"4.4", 121}, {"4.5", 122}, {"4.6", 123}};
    for (const auto &[prefixo, linha] : categorias)
        if (catec.startsWith(QLatin1String(prefixo))) linhas.push_back(linha);
    const QString elemento = catec.mid(7, 2);
    if (catec.size() >= 9 && catec.at(1) == u'.' && catec.at(3) == u'.' && catec.at(6) == u'.' &&
        (elemento == u"01" || elemento == u"03"))
        linhas.push_back(126);
    return linhas;
}

// By ORDEM, in reais: the builder's six columns (PREV_ATUAL the forecast with its changes;
// a subfunction row without its period figure and changes, as the builder shows it).
inline std::map<int, ValoresReferencia16> ReferenciaAnexo16(db::Connection &conexao, const ParametrosConstrutor &p)
{
    std::map<int, ValoresReferencia16> r;
    const auto valor = [](db::Query &q, int i) { return q.isNull(i) ? Currency() : q.value(i).value<Currency>(); };
    const auto abre = [&](const QString &sql) {
        auto q = std::make_unique<db::Query>(conexao, sql);
        ConstrutorAnexo::LigaParametros(*q, p);
        q->open();
        return q;
    };

    // Revenue records with their changes and receipts grouped by record.
    for (auto q = abre(QStringLiteral(
             "SELECT R.CODRE, R.TIPO, R.EXTRA, R.TOTOR, A.VALOR, C.NOPERIODO, C.ATEFIM FROM RECDIS R "
             "LEFT JOIN (SELECT FICHA, SUM(VALOR) AS VALOR FROM RECALP WHERE DTLAN <= :DATAF GROUP BY 1) A ON A.FICHA = R.FICHA "
             "LEFT JOIN (SELECT FICHA, SUM(IIF(DTLAN >= :DATAI, VAREC, 0)) AS NOPERIODO, SUM(VAREC) AS ATEFIM "
             "FROM RECEIT WHERE DTLAN <= :DATAF GROUP BY 1) C ON C.FICHA = R.FICHA WHERE R.CODRE IS NOT NULL"));
         !q->eof(); q->next()) {
        for (const int linha : LinhasReceitaReferencia16(q->value(0).toString(), q->value(1).toString().trimmed(),
                                                         q->value(2).toString().trimmed())) {
            ValoresReferencia16 &s = r[linha];
            s[Ref16PrevInicial] += valor(*q, 3);
            s[Ref16Alteracao] += valor(*q, 4);
            s[Ref16Periodo] += valor(*q, 5);
            s[Ref16Acumulada] += valor(*q, 6);
        }
    }
    for (auto &[linha, s] : r) s[Ref16PrevAtual] = s[Ref16PrevInicial] + s[Ref16Alteracao];
    for (Currency &c : r[80]) c = -c;

    // The health subfunctions in code order: twelve rows from 137, the rest in 149.
    std::map<QString, int> subfuncoes;
    for (auto q = abre(QStringLiteral(
             "SELECT DISTINCT A.SUBFUNCAO FROM TABSUBFUNCAO A WHERE A.SUBFUNCAO IN ('301', '302', '303', '304', '305', "
             "'306') OR A.SUBFUNCAO IN (SELECT SUBFUNCAO FROM DESDIS WHERE DESDIS.FUNCAO = '10') ORDER BY 1"));
         !q->eof(); q->next()) {
        const int n = int(subfuncoes.size());
        subfuncoes[q->value(0).toString().trimmed()] = n < 12 ? 137 + n : 149;
    }

    // Appropriations with their credits, then their execution and unpaid commitments by
    // appropriation, added to each appropriation's lines.
    struct Dotacao {
        std::vector<int> linhas;
        ValoresReferencia16 v{};
        Currency aPagarProprio;
        bool saude = false;
    };
    std::map<int, Dotacao> dotacoes;
    for (auto q = abre(QStringLiteral(
             "SELECT D.FICHA, D.CFPRO, D.CATEC, D.FUNCAO, D.SUBFUNCAO, D.DOTAC, A.VALOR FROM DESDIS D "
             "LEFT JOIN (SELECT FICHA, SUM(VALOR) AS VALOR FROM DESALD WHERE DTLAN <= :DATAF GROUP BY 1) A ON A.FICHA = D.FICHA"));
         !q->eof(); q->next()) {
        Dotacao &d = dotacoes[q->value(0).toInt()];
        d.linhas = LinhasDespesaReferencia16(q->value(1).toString(), q->value(2).toString());
        d.saude = q->value(3).toString().trimmed() == u"10";
        if (d.saude)
            if (const auto s = subfuncoes.find(q->value(4).toString().trimmed()); s != subfuncoes.end())
                d.linhas.push_back(s->second);
        d.v[Ref16PrevInicial] = valor(*q, 5);
        d.v[Ref16Alteracao] = valor(*q, 6);
    }
    const bool fimDoAno = p.FimDoExercicio();
    bool porEmpenho = false;
    if (fimDoAno) {
        auto q = abre(QStringLiteral("SELECT EMPENHADOSTN FROM PARAMORC"));
        porEmpenho = !q->eof() && q->value(0).toString().trimmed() == u"S";
    }
    for (auto q = abre(porEmpenho ? QStringLiteral("SELECT FICHA, SUM(IIF(DATAE >= :DATAI, VADEM, 0)), SUM(VADEM) FROM DESPES "
                                                   "WHERE DATAE <= :DATAF GROUP BY 1")
                                  : QStringLiteral("SELECT C.FICHA, SUM(IIF(L.DATAE >= :DATAI, L.VADEM, 0)), SUM(L.VADEM) "
                                                   "FROM VIEWLIQ L INNER JOIN DESPES C ON C.PKEMP = L.PKEMP "
                                                   "WHERE L.DATAE <= :DATAF GROUP BY 1"));
         !q->eof(); q->next()) {
        Dotacao &d = dotacoes[q->value(0).toInt()];
        d.v[Ref16Periodo] = valor(*q, 1);
        d.v[Ref16Acumulada] = valor(*q, 2);
    }
    if (fimDoAno)
        for (auto q = abre(QStringLiteral(
                 "SELECT A.FICHA, SUM(A.NPROCESSADO), SUM(IIF(V.TIPO = 'R' OR V.TIPO IS NULL, A.APAGAR, 0)) "
                 "FROM CALCULA_APAGAR(:DATAF_TXT) A INNER JOIN DESPES D ON D.PKEMP = A.PKEMP "
                 "LEFT JOIN VINCODIGO V ON V.VINGRUPO = A.VINGRUPO AND V.VINCODIGO = A.VINCODIGO "
                 "WHERE D.DATAE <= :DATAF GROUP BY 1"));
             !q->eof(); q->next()) {
            Dotacao &d = dotacoes[q->value(0).toInt()];
            d.v[Ref16NProcessado] = valor(*q, 1);
            d.aPagarProprio = valor(*q, 2);
        }
    Currency aPagarProprio;
    for (const auto &[ficha, d] : dotacoes) {
        if (d.saude) aPagarProprio += d.aPagarProprio;
        for (const int linha : d.linhas) {
            ValoresReferencia16 &s = r[linha];
            for (std::size_t k = 0; k < s.size(); ++k) s[k] += d.v[k];
            s[Ref16PrevAtual] += d.v[Ref16PrevInicial] + d.v[Ref16Alteracao];
        }
    }
    for (const auto &[codigo, linha] : subfuncoes) {
        r[linha][Ref16Periodo] = Currency();
        r[linha][Ref16Alteracao] = Currency();
    }

    // Line 132: the own-resource unpaid commitments above the cash of the own-resource
    // health accounts, each account's movements through ORDCAI's index on CONTA.
    if (fimDoAno) {
        auto q = abre(QStringLiteral(
            "SELECT SUM(COALESCE((SELECT SUM(M.CREDI) FROM ORDCAI M WHERE M.CONTA = C.CONTA AND M.DTLAN <= :DATAF), 0) - "
            "COALESCE((SELECT SUM(M.DEBIT) FROM ORDCAI M WHERE M.CONTA = C.CONTA AND M.DTLAN <= :DATAF), 0)) "
            "FROM DESCON C INNER JOIN VINCODIGO V ON V.VINGRUPO = C.VINGRUPO AND V.VINCODIGO = C.VINCODIGO "
            "WHERE C.TIPO IN ('SD', 'SA') AND V.TIPO = 'R'"));
        const Currency caixa = valor(*q, 0);
        r[132][Ref16Acumulada] = aPagarProprio > Currency() && aPagarProprio > caixa ? aPagarProprio - caixa : Currency();
    }
    // Line 134: the earlier years' own-resource health commitments.
    {
        auto q = abre(QStringLiteral(
            "SELECT SUM(E.VADEM) FROM DESDIS F INNER JOIN DESPES E ON E.FICHA = F.FICHA "
            "LEFT JOIN VINCODIGO V ON V.VINGRUPO = E.VINGRUPO AND V.VINCODIGO = E.VINCODIGO "
            "WHERE F.BALCO LIKE '3211%' AND (E.CFPRO_ANT LIKE '10%' OR UPPER(E.TIPO) = 'SD') "
            "AND (V.TIPO = 'R' OR V.TIPO IS NULL) AND E.VADEM > 0"));
        r[134][Ref16Acumulada] = valor(*q, 0);
    }
    return r;
}

}  // namespace q582::bench
