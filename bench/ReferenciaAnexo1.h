#pragma once
// A hand-written reference for annex I's SQL, in the form bench_anexo1 runs (plain lines,
// outside the state PR, in R$1): one grouped statement per movement table, each reading
// the table once and grouping it by the columns the lines' rules look at, the rules then
// applied here to the few groups that come back. It is what the database has to do at
// least for the annex's figures; the benchmark times it beside the builders' own
// statements, and a test checks that it gives the builders' figures.
//
//   const FigurasAnexo1 f = ReferenciaAnexo1(conexao, parametros);
//   f.receita.at({21, "ACUMULADA"}) ...   // absent: no movement reached the line
#include "platform/Currency.h"
#include "platform/db/Connection.h"
#include "platform/db/Query.h"
#include "anexos/ConstrutorAnexo.h"

#include <QString>
#include <QStringList>
#include <QStringView>

#include <functional>
#include <map>
#include <utility>
#include <vector>

namespace q582::bench {

struct FigurasAnexo1 {
    // Amounts in reais of the data lines by (ORDEM, column), as the builders put them in
    // their datasets: revenue PREV_INICIAL, ALTERACAO (what PREV_ATUAL adds), PERIODO,
    // ACUMULADA; expenditure DOT_INICIAL, CRED_ADD, DEMP_PER, DEMP_ACUM, DLIQ_PER,
    // DLIQ_ACUM, RP_NAO_PROCESSADO (line 30: its pension-scheme appropriation and credits).
    std::map<std::pair<int, QString>, Currency> receita, despesa;
    Currency despesaDoDeficit;     // budget liquidations to date + unliquidated at year end
    Currency receitaAteOPeriodo;   // budget revenue to date (the surplus line's)
    Currency superavitFinanceiro;  // line 201
};

namespace referencia {

// SQL's LIKE for the patterns below ('_' one character; every pattern ends in '%'); a
// NULL text matches nothing, as in SQL.
inline bool comeca(const QString &texto, QStringView padrao)
{
    if (texto.isNull() || texto.size() < padrao.size()) return false;
    for (qsizetype i = 0; i < padrao.size(); ++i)
        if (padrao[i] != u'_' && padrao[i] != texto[i]) return false;
    return true;
}

// A line's rule: a code that begins with one of `inclui` and with none of `exclui`.
struct Regra {
    int ordem;
    QStringList inclui;
    QStringList exclui = {};
    bool pelaDeducao = false;  // revenue: the record deducted from counts too
    bool semPR = false;        // expenditure: a resource type other than the pension scheme's
};

inline bool atende(const Regra &r, const QString &codigo)
{
    if (codigo.isNull()) return false;
    const auto algum = [&codigo](const QStringList &padroes) {
        for (const QString &p : padroes)
            if (comeca(codigo, p)) return true;
        return false;
    };
    return algum(r.inclui) && !algum(r.exclui);
}

// The revenue lines of the plain form, by the revenue nature.
inline const std::vector<Regra> &RegrasReceita()
{
    static const std::vector<Regra> regras = {
        {4, {"111"}}, {5, {"112"}}, {6, {"113"}}, {11, {"121"}}, {12, {"122"}, {"1220.29"}},
        {13, {"1220.29", "1230"}}, {21, {"131"}, {}, true}, {22, {"132"}, {}, true}, {23, {"133"}, {}, true},
        {24, {"134"}, {}, true}, {25, {"139"}, {}, true}, {31, {"141"}}, {32, {"142"}}, {33, {"149"}},
        {41, {"151"}}, {42, {"152"}}, {43, {"153"}}, {44, {"159"}}, {51, {"16"}}, {61, {"172", "97", "95"}},
        {62, {"173"}}, {63, {"174"}}, {64, {"175"}}, {65, {"176"}}, {71, {"191"}}, {72, {"192"}},
        {73, {"193"}}, {74, {"199"}}, {82, {"211"}, {"2115"}}, {83, {"212"}, {"2122"}}, {91, {"221"}},
        {92, {"222"}}, {100, {"23"}}, {111, {"242", "92"}}, {112, {"243"}}, {113, {"244"}}, {114, {"245"}},
        {115, {"246"}}, {116, {"247"}}, {121, {"252"}}, {122, {"254"}}, {123, {"259"}},
        {131, {"721", "722"}}, {132, {"731", "732", "733", "734", "739"}}, {133, {"76"}},
        {134, {"7", "8"}, {"731", "732", "733", "734", "739", "721", "722", "76"}}, {152, {"2115"}},
        {161, {"2122"}},
    };
    return regras;
}

// The expenditure lines of the plain form, by the economic classification ('_._.91':
// intra-budget modality).
inline const std::vector<Regra> &RegrasDespesa()
{
    static const std::vector<Regra> regras = {
        {3, {"3.1"}, {"_._.91"}},  {4, {"3.2"}, {"_._.91"}}, {5, {"3.3"}, {"_._.91"}},
        {11, {"4.4"}, {"_._.91"}}, {12, {"4.5"}, {"_._.91"}},
        {13, {"4.6"}, {"_._.91", "4.6.90.76", "4.6.90.77"}},
        {20, {"9.9"}, {}, false, true}, {30, {"7"}}, {40, {"_._.91"}}, {62, {"4.6.90.76"}}, {63, {"4.6.90.77"}},
    };
    return regras;
}

// Runs `sql` with the run's parameters and hands every row to `linha`.
inline void Percorre(db::Connection &conexao, const QString &sql, const ParametrosConstrutor &p,
                     const std::function<void(const db::Query &)> &linha)
{
    db::Query q(conexao, sql);
    ConstrutorAnexo::LigaParametros(q, p);
    for (q.open(); !q.eof(); q.next()) linha(q);
    q.close();
}

// A column as text, NULL as a null string.
inline QString Texto(const db::Query &q, int coluna)
{
    return q.isNull(coluna) ? QString() : q.value(coluna).toString();
}

inline Currency Valor(const db::Query &q, int coluna)
{
    return q.isNull(coluna) ? Currency() : q.value(coluna).value<Currency>();
}

// Adds `valor` to every line whose rule the group's codes meet (`deduzido`: the record a
// revenue deduction reduces; `tipo`: the resource type).
inline void Distribui(std::map<std::pair<int, QString>, Currency> &destino, const std::vector<Regra> &regras,
                      const QString &coluna, const QString &codigo, const QString &deduzido, const QString &tipo,
                      Currency valor)
{
    for (const Regra &r : regras) {
        const bool atendida = atende(r, codigo) || (r.pelaDeducao && atende(r, deduzido));
        if (atendida && (!r.semPR || tipo != u"PR")) destino[{r.ordem, coluna}] += valor;
    }
}

// The same for an amount to date, also counted in the period's column when it falls there.
inline void DistribuiComPeriodo(std::map<std::pair<int, QString>, Currency> &destino, const std::vector<Regra> &regras,
                                const QString &acumulada, const QString &periodo, bool noPeriodo,
                                const QString &codigo, const QString &deduzido, const QString &tipo, Currency valor)
{
    Distribui(destino, regras, acumulada, codigo, deduzido, tipo, valor);
    if (noPeriodo) Distribui(destino, regras, periodo, codigo, deduzido, tipo, valor);
}

}  // namespace referencia

inline FigurasAnexo1 ReferenciaAnexo1(db::Connection &conexao, const ParametrosConstrutor &p)
{
    using namespace referencia;
    FigurasAnexo1 f;
    const auto txt = Texto;
    bool contaReserva = false;
    Percorre(conexao, QStringLiteral("SELECT FIRST 1 RD FROM PARAMEDU"), p,
             [&](const db::Query &q) { contaReserva = txt(q, 0) == u"T"; });

    // Revenue: the forecast by nature, the changes and the receipts by nature and nature
    // deducted from (the receipts also in or out of the period).
    Percorre(conexao, QStringLiteral("SELECT CODRE, SUM(TOTOR) FROM RECORC GROUP BY 1"), p, [&](const db::Query &q) {
        Distribui(f.receita, RegrasReceita(), QStringLiteral("PREV_INICIAL"), txt(q, 0), {}, {}, Valor(q, 1));
    });
    Percorre(conexao,
             QStringLiteral("SELECT R.CODRE, T.CODRE, SUM(A.VALOR) FROM (SELECT FICHA, FICHA_DEDUZ, SUM(VALOR) AS VALOR "
                            "FROM RECALP WHERE DTLAN <= :DATAF GROUP BY 1, 2) A INNER JOIN RECDIS R ON R.FICHA = A.FICHA "
                            "LEFT JOIN RECDIS T ON T.FICHA = A.FICHA_DEDUZ WHERE R.EXTRA = 'N' GROUP BY 1, 2"),
             p, [&](const db::Query &q) {
                 Distribui(f.receita, RegrasReceita(), QStringLiteral("ALTERACAO"), txt(q, 0), txt(q, 1), {}, Valor(q, 2));
             });
    Percorre(conexao,
             QStringLiteral("SELECT R.CODRE, T.CODRE, A.NO_PERIODO, SUM(A.VALOR) FROM (SELECT FICHA, FICHADEDUZ, "
                            "CASE WHEN DTLAN >= :DATAI THEN 1 ELSE 0 END AS NO_PERIODO, SUM(VAREC) AS VALOR FROM RECEIT "
                            "WHERE DTLAN <= :DATAF GROUP BY 1, 2, 3) A INNER JOIN RECDIS R ON R.FICHA = A.FICHA "
                            "LEFT JOIN RECDIS T ON T.FICHA = A.FICHADEDUZ WHERE R.EXTRA = 'N' GROUP BY 1, 2, 3"),
             p, [&](const db::Query &q) {
                 DistribuiComPeriodo(f.receita, RegrasReceita(), QStringLiteral("ACUMULADA"), QStringLiteral("PERIODO"),
                                     q.value(2).toInt() == 1, txt(q, 0), txt(q, 1), {}, Valor(q, 3));
                 f.receitaAteOPeriodo += Valor(q, 3);
             });
    Percorre(conexao, QStringLiteral("SELECT SUM(VALOR) FROM DESALD WHERE IE = 3 AND VALOR > 0 AND DTLAN <= :DATAF"), p,
             [&](const db::Query &q) { f.superavitFinanceiro = Valor(q, 0); });

    // Expenditure: the appropriations and the credits by classification and resource type
    // (line 30 takes the pension scheme's own appropriations instead).
    const auto rpps = [&txt](const db::Query &q) {
        return txt(q, 0).startsWith(u'7') || (txt(q, 0).startsWith(u'9') && txt(q, 1) == u"PR");
    };
    Percorre(conexao, QStringLiteral("SELECT CATEC, TIPO, SUM(DOTAC) FROM DESDIS GROUP BY 1, 2"), p,
             [&](const db::Query &q) {
                 Distribui(f.despesa, RegrasDespesa(), QStringLiteral("DOT_INICIAL"), txt(q, 0), {}, txt(q, 1), Valor(q, 2));
                 if (rpps(q)) f.despesa[{30, QStringLiteral("DOT_RPPS")}] += Valor(q, 2);
             });
    Percorre(conexao,
             QStringLiteral("SELECT F.CATEC, F.TIPO, SUM(A.VALOR) FROM (SELECT FICHA, SUM(VALOR) AS VALOR FROM DESALD "
                            "WHERE DTLAN <= :DATAF GROUP BY 1) A INNER JOIN DESDIS F ON F.FICHA = A.FICHA GROUP BY 1, 2"),
             p, [&](const db::Query &q) {
                 Distribui(f.despesa, RegrasDespesa(), QStringLiteral("CRED_ADD"), txt(q, 0), {}, txt(q, 1), Valor(q, 2));
                 if (rpps(q)) f.despesa[{30, QStringLiteral("CRED_RPPS")}] += Valor(q, 2);
             });
    // Commitments by classification, type and period, reservations apart: grouped with the
    // commitment a movement belongs to, which is then looked up once per group.
    Percorre(conexao,
             QStringLiteral("SELECT G.CATEC, G.TIPO, G.NO_PERIODO, CASE WHEN G.RD = 1 OR M.PKEMP IS NOT NULL THEN 1 ELSE 0 END, "
                            "SUM(G.VALOR) FROM (SELECT CATEC, TIPO, CASE WHEN DATAE >= :DATAI THEN 1 ELSE 0 END AS NO_PERIODO, "
                            "CASE WHEN TPEM = 'RD' THEN 1 ELSE 0 END AS RD, PKEMPA, SUM(VADEM) AS VALOR FROM DESPES "
                            "WHERE DATAE <= :DATAF GROUP BY 1, 2, 3, 4, 5) G "
                            "LEFT JOIN DESPES M ON M.PKEMP = COALESCE(G.PKEMPA, 0) AND M.TPEM = 'RD' GROUP BY 1, 2, 3, 4"),
             p, [&](const db::Query &q) {
                 if (!contaReserva && q.value(3).toInt() == 1) return;
                 DistribuiComPeriodo(f.despesa, RegrasDespesa(), QStringLiteral("DEMP_ACUM"), QStringLiteral("DEMP_PER"),
                                     q.value(2).toInt() == 1, txt(q, 0), {}, txt(q, 1), Valor(q, 4));
             });
    // Liquidations summed by commitment first, so that each commitment's classification is
    // read once (the join on an expression lets the engine hash the commitments).
    Percorre(conexao,
             QStringLiteral("SELECT E.CATEC, F.TIPO, F.EXTRA, E.NO_PERIODO, SUM(E.VALOR) FROM (SELECT D.FICHA, D.CATEC, "
                            "L.NO_PERIODO, SUM(L.VALOR) AS VALOR FROM (SELECT PKEMP, CASE WHEN DATAE >= :DATAI THEN 1 ELSE 0 "
                            "END AS NO_PERIODO, SUM(VADEM) AS VALOR FROM VIEWLIQ WHERE DATAE <= :DATAF GROUP BY 1, 2) L "
                            "INNER JOIN DESPES D ON D.PKEMP + 0 = L.PKEMP GROUP BY 1, 2, 3) E "
                            "INNER JOIN DESDIS F ON F.FICHA = E.FICHA GROUP BY 1, 2, 3, 4"),
             p, [&](const db::Query &q) {
                 DistribuiComPeriodo(f.despesa, RegrasDespesa(), QStringLiteral("DLIQ_ACUM"), QStringLiteral("DLIQ_PER"),
                                     q.value(3).toInt() == 1, txt(q, 0), {}, txt(q, 1), Valor(q, 4));
                 if (txt(q, 2) == u"N") f.despesaDoDeficit += Valor(q, 4);
             });
    // At year end, the commitments left unliquidated, from the suite's procedure.
    if (p.FimDoExercicio())
        Percorre(conexao,
                 QStringLiteral("SELECT D.CATEC, D.TIPO, F.EXTRA, CASE WHEN D.TPEM = 'RD' OR M.PKEMP IS NOT NULL THEN 1 ELSE 0 "
                                "END, CASE WHEN D.DATAE <= :DATAF THEN 1 ELSE 0 END, SUM(A.NPROCESSADO) "
                                "FROM CALCULA_APAGAR('31.12.' || (SELECT FIRST 1 MEXER FROM CADCLI)) A "
                                "INNER JOIN DESPES D ON D.PKEMP = A.PKEMP LEFT JOIN DESDIS F ON F.FICHA = D.FICHA "
                                "LEFT JOIN DESPES M ON M.PKEMP = COALESCE(D.PKEMPA, 0) AND M.TPEM = 'RD' "
                                "GROUP BY 1, 2, 3, 4, 5"),
                 p, [&](const db::Query &q) {
                     if (!contaReserva && q.value(3).toInt() == 1) return;
                     const Currency v = Valor(q, 5);
                     if (q.value(4).toInt() == 1)
                         Distribui(f.despesa, RegrasDespesa(), QStringLiteral("RP_NAO_PROCESSADO"), txt(q, 0), {}, txt(q, 1), v);
                     if (txt(q, 2) == u"N") f.despesaDoDeficit += v;
                 });
    return f;
}

}  // namespace q582::bench
