// Every line table whose lines are account (or element) masks summed into totals, walked
// whole: within a total no account is taken by two lines counted the same way, and what a
// line leaves out a line of one of its totals takes. A line subtracted from a total may
// take what an added one does (the recognised liabilities of the fiscal net debt, the
// expenses the personnel limit leaves out): those net by design.
//
// The checker works on the tables as data (ContasLinha: prefixes with "_" for any one
// character, exclusions, a further condition whose plain "X = 'v'" / "X <> 'v'" atoms can
// make two lines disjoint), so a new line that breaks the rule is named here before any
// figure goes wrong.
#include "anexos/ContasLinha.h"
#include "anexos/ConstrutorAnexo.h"
#include "rgf/anexo01/uRGF_ANX1.h"
#include "rgf/anexo02/uRGF_ANX2.h"
#include "rgf/anexo02/uRGF_ANX2_PR.h"
#include "rgf/anexo04/uRGF_ANX4.h"
#include "rreo/anexo06/uRREO_ANX6.h"

#include <gtest/gtest.h>

#include <QRegularExpression>

#include <functional>
#include <map>
#include <optional>
#include <set>
#include <variant>

using namespace q582;

namespace {

// One table: its lines with accounts by key, and its formulas in order.
struct TabelaContas {
    std::map<int, ContasLinha> linhas;
    std::vector<FormulaAnexo> formulas;
};

// `p` (a prefix pattern) takes every account that begins like `conta`.
bool cobre(const QString &p, const QString &conta)
{
    if (p.size() > conta.size()) return false;
    for (qsizetype i = 0; i < p.size(); ++i)
        if (p[i] != u'_' && p[i] != conta[i]) return false;
    return true;
}

// The accounts both prefixes take, as one prefix; none when they differ somewhere.
std::optional<QString> encontro(const QString &a, const QString &b)
{
    QString m;
    for (qsizetype i = 0; i < std::max(a.size(), b.size()); ++i) {
        const QChar x = i < a.size() ? a[i] : u'_', y = i < b.size() ? b[i] : u'_';
        if (x != u'_' && y != u'_' && x != y) return std::nullopt;
        m += x == u'_' ? y : x;
    }
    while (m.endsWith(u'_')) m.chop(1);
    return m;
}

bool toma(const ContasLinha &l, const QString &conta)
{
    const auto algum = [&](const QStringList &lista) {
        return std::any_of(lista.begin(), lista.end(), [&](const QString &p) { return cobre(p, conta); });
    };
    return algum(l.contas) && !algum(l.exceto);
}

// `t` split on `op` (" AND ", " OR ") where it stands outside parentheses.
QStringList partesForaDeParenteses(const QString &t, const QString &op)
{
    QStringList partes;
    int nivel = 0;
    qsizetype inicio = 0;
    for (qsizetype i = 0; i < t.size(); ++i) {
        if (t[i] == u'(') ++nivel;
        else if (t[i] == u')') --nivel;
        else if (nivel == 0 && t.mid(i, op.size()) == op) {
            partes << t.mid(inicio, i - inicio);
            inicio = i + op.size();
        }
    }
    partes << t.mid(inicio);
    return partes;
}

// The plain atoms "X = 'v'" and "X <> 'v'" ANDed at the top of a further condition
// ("COALESCE(X, '') <> 'v'" read as X); anything else is not read.
std::map<QString, std::pair<std::set<QString>, std::set<QString>>> atomos(const QString &ressalva)
{
    std::map<QString, std::pair<std::set<QString>, std::set<QString>>> r;  // X -> (equal to, other than)
    std::function<void(QString)> le = [&](QString t) {
        t = t.trimmed();
        // Split on the ANDs outside parentheses; a text wrapped whole loses its parentheses.
        const QStringList partes = partesForaDeParenteses(t, QStringLiteral(" AND "));
        if (partes.size() > 1) {
            for (const QString &p : partes) le(p);
            return;
        }
        if (t.startsWith(u'(') && t.endsWith(u')')) {
            le(t.mid(1, t.size() - 2));
            return;
        }
        static const QRegularExpression atomo(
            QStringLiteral(R"(^(?:COALESCE\((.+), ''\)|([^ ()]+)) (=|<>) ('[^']*'|\d+)$)"));
        if (t.contains(u" OR ") || t.startsWith(QStringLiteral("NOT"))) return;
        const auto m = atomo.match(t);
        if (!m.hasMatch()) return;
        const QString x = m.captured(1).isEmpty() ? m.captured(2) : m.captured(1);
        (m.captured(3) == u"=" ? r[x].first : r[x].second).insert(m.captured(4));
    };
    if (!ressalva.isEmpty()) le(ressalva);
    return r;
}

// The further conditions of two lines leave nothing in common.
bool disjuntas(const QString &a, const QString &b)
{
    const auto x = atomos(a), y = atomos(b);
    for (const auto &[coluna, ax] : x) {
        const auto it = y.find(coluna);
        if (it == y.end()) continue;
        const auto &[igual, diferente] = ax;
        const auto &[igualB, diferenteB] = it->second;
        for (const QString &v : igual)
            if (diferenteB.count(v) || std::any_of(igualB.begin(), igualB.end(), [&](const QString &w) { return w != v; }))
                return true;
        for (const QString &v : igualB)
            if (diferente.count(v)) return true;
    }
    return false;
}

// The accounts two lines both take (one prefix), none when they are disjoint.
std::optional<QString> comuns(const ContasLinha &a, const ContasLinha &b)
{
    if (disjuntas(a.ressalva, b.ressalva)) return std::nullopt;
    for (const QString &pa : a.contas)
        for (const QString &pb : b.contas) {
            const auto m = encontro(pa, pb);
            if (!m) continue;
            const auto excluido = [&](const QStringList &exceto) {
                return std::any_of(exceto.begin(), exceto.end(), [&](const QString &e) { return cobre(e, *m); });
            };
            if (!excluido(a.exceto) && !excluido(b.exceto)) return m;
        }
    return std::nullopt;
}

// A table's totals: each formula's operands with their signs ("21+22+23-": 21 +, 22 +,
// 23 -), a later formula of the same target replacing an earlier one.
class Totais {
public:
    explicit Totais(const TabelaContas &t) : m_t(t)
    {
        for (const FormulaAnexo &f : t.formulas) {
            std::vector<std::pair<int, int>> p;
            QString numero;
            for (const QChar ch : f.formula) {
                if (ch.isDigit()) numero += ch;
                else if ((ch == u'+' || ch == u'-') && !numero.isEmpty()) {
                    p.emplace_back(numero.toInt(), ch == u'+' ? 1 : -1);
                    numero.clear();
                }
            }
            m_parcelas[f.alvo] = p;
        }
    }

    // The lines with accounts a total reaches through the totals inside it, with the sign
    // each is counted with.
    std::map<int, int> Folhas(int total) const
    {
        std::map<int, int> em;
        folhas(total, 1, em);
        return em;
    }

    // What is wrong with the table, one sentence a fault.
    QStringList Falhas() const
    {
        QStringList r;
        std::set<std::pair<int, int>> vistas;
        std::set<QString> excluidasTomadas;  // "line:prefix" of an exclusion a line of its totals takes
        for (const auto &[total, _] : m_parcelas) {
            const std::map<int, int> linhas = Folhas(total);
            for (const auto &[a, sinalA] : linhas)
                for (const auto &[b, sinalB] : linhas) {
                    if (a == b) continue;
                    if (a < b && sinalA == sinalB && !vistas.count({a, b})) {
                        if (const auto m = comuns(m_t.linhas.at(a), m_t.linhas.at(b))) {
                            vistas.insert({a, b});
                            r << QStringLiteral("total %1: lines %2 and %3 both take %4").arg(total).arg(a).arg(b).arg(*m);
                        }
                    }
                    for (const QString &e : m_t.linhas.at(a).exceto)
                        if (toma(m_t.linhas.at(b), e)) excluidasTomadas.insert(QStringLiteral("%1:%2").arg(a).arg(e));
                }
        }
        for (const auto &[linha, contas] : m_t.linhas)
            for (const QString &e : contas.exceto)
                if (!excluidasTomadas.count(QStringLiteral("%1:%2").arg(linha).arg(e)))
                    r << QStringLiteral("line %1 leaves out %2, which no line of its totals takes").arg(linha).arg(e);
        return r;
    }

private:
    void folhas(int linha, int sinal, std::map<int, int> &em) const
    {
        if (const auto it = m_parcelas.find(linha); it != m_parcelas.end())
            for (const auto &[parcela, s] : it->second) folhas(parcela, sinal * s, em);
        else if (m_t.linhas.count(linha))
            em[linha] = sinal;
    }

    const TabelaContas &m_t;
    std::map<int, std::vector<std::pair<int, int>>> m_parcelas;
};

// A builder's table: `contas` gives each line's accounts (none: not a line with accounts).
template <class Linha>
TabelaContas tabela(const std::vector<PassoAnexo<Linha>> &passos,
                    const std::function<std::optional<std::pair<int, ContasLinha>>(const Linha &)> &contas)
{
    TabelaContas t;
    for (const auto &passo : passos) {
        if (const auto *f = std::get_if<FormulaAnexo>(&passo.passo)) {
            t.formulas.push_back(*f);
        } else if (const auto l = contas(std::get<Linha>(passo.passo)); l && !l->second.Vazia()) {
            t.linhas[l->first] = l->second;
        }
    }
    return t;
}

// Every table, at both dates where a line's accounts follow its column's date.
std::vector<std::pair<std::string, TabelaContas>> todasAsTabelas()
{
    std::vector<std::pair<std::string, TabelaContas>> r;
    for (const bool tce : {false, true}) {
        const std::string plano = tce ? "audit court's chart" : "own chart";
        for (const bool dezembro : {true, false}) {
            const std::string data = dezembro ? ", 31 December" : ", within the year";
            for (const char *uf : {"SP", "PR", "MS"})
                r.emplace_back("RGF II " + plano + ", " + uf + data,
                               tabela<TRGF_ANX2::Linha>(TRGF_ANX2::Passos(tce, QString::fromLatin1(uf), true), [&](const auto &l) {
                                   return std::optional{std::pair{l.ordem, l.ContasNaData(dezembro)}};
                               }));
            r.emplace_back("RGF II pension, " + plano + data,
                           tabela<TRGF_ANX2_PR::Linha>(TRGF_ANX2_PR::Passos(tce, QStringLiteral("PR")), [&](const auto &l) {
                               return std::optional{std::pair{l.seq, l.ContasNaData(dezembro)}};
                           }));
            r.emplace_back("RREO VI " + plano + data,
                           tabela<TRREO_ANX6::Linha>(tce ? TRREO_ANX6::PassosPlanoTce() : TRREO_ANX6::PassosPlanoProprio(),
                                                     [&](const auto &l) {
                                                         return std::optional{std::pair{l.seq, l.ContasNaData(dezembro)}};
                                                     }));
        }
        r.emplace_back("RGF IV " + plano, tabela<TRGF_ANX4::Linha>(TRGF_ANX4::Passos(tce, true), [](const auto &l) {
                           return std::optional{std::pair{l.ordem, l.contas}};
                       }));
    }
    for (const char *uf : {"GO", "SP", "PR"})
        for (const bool legislativo : {false, true})
            for (const bool pasep : {false, true})
                for (const bool elemento34 : {false, true})
                    r.emplace_back(std::string("RGF I ") + uf + (legislativo ? " legislative" : " executive") +
                                       (pasep ? " PASEP" : "") + (elemento34 ? "" : " without element 34"),
                                   tabela<TRGF_ANX1::Linha>(TRGF_ANX1::Passos(QString::fromLatin1(uf), legislativo, pasep, elemento34),
                                                            [](const auto &l) {
                                                                return std::optional{std::pair{l.ordem, l.elementos}};
                                                            }));
    return r;
}

}  // namespace

TEST(TotaisDasContas, NoLineTableCountsAnAccountTwiceOrLosesOne)
{
    for (const auto &[nome, t] : todasAsTabelas()) {
        SCOPED_TRACE(nome);
        EXPECT_FALSE(t.linhas.empty());
        EXPECT_EQ(Totais(t).Falhas(), QStringList());
    }
}

// The checker on small tables, each with the fault it must name (and a sound one).
TEST(TotaisDasContas, TheCheckNamesEachKindOfFault)
{
    struct Caso {
        const char *nome;
        TabelaContas tabela;
        QStringList esperado;
    };
    const auto l = [](QStringList contas, QStringList exceto = {}, QString ressalva = {}) {
        return ContasLinha{std::move(contas), std::move(exceto), std::move(ressalva)};
    };
    const std::vector<Caso> casos = {
        {"sound: a catch-all leaving out its siblings' accounts",
         {{{1, l({"341", "342"}, {"3421"})}, {2, l({"3421"})}}, {{9, "1+2+"}}}, {}},
        {"one account in two lines of a total",
         {{{7, l({"221", "22235"})}, {91, l({"22235"})}}, {{90, "91+"}, {1, "7+90+"}}},
         {"total 1: lines 7 and 91 both take 22235"}},
        {"a broader line over a narrower one, through wildcards",
         {{{6, l({"3.1.__.94"})}, {10, l({"3.1.__.11", "3.1.90.94"}, {}, "{D}.TIPO = 'CE'")}}, {{5, "6+10+"}}},
         {"total 5: lines 6 and 10 both take 3.1.90.94"}},
        {"a resource condition that parts them",
         {{{6, l({"3.1.__.94"}, {}, "COALESCE({D}.TIPO, '') <> 'CE'")}, {10, l({"3.1.__.94"}, {}, "{D}.TIPO = 'CE'")}},
          {{5, "6+10+"}}},
         {}},
        {"an exclusion nobody takes",
         {{{2, l({"3.1"}, {"3.1.__.34"})}, {4, l({"3.3.__.34"})}}, {{1, "2+4+"}}},
         {"line 2 leaves out 3.1.__.34, which no line of its totals takes"}},
        {"a subtracted line may take an added one's accounts",
         {{{1, l({"341", "342"})}, {8, l({"342"})}}, {{9, "1+8-"}}}, {}},
        {"but not two lines subtracted alike",
         {{{3, l({"311"})}, {4, l({"31"}, {"311"})}, {5, l({"3112"})}}, {{2, "3+4+5+"}, {6, "1+2-"}}},
         {"total 2: lines 3 and 5 both take 3112"}},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        EXPECT_EQ(Totais(c.tabela).Falhas(), c.esperado);
    }
}

// RGF II's contractual debt in the main table (row 3: internal 4 and external 5) is the
// detail below it (row 80): the same lines on both charts, the external debt with
// financial institutions (row 98) in both, so it reaches the consolidated debt (row 1).
TEST(TotaisDasContas, AnnexIIContractualDebtIsItsDetailOnBothCharts)
{
    for (const bool tce : {false, true}) {
        SCOPED_TRACE(tce ? "audit court's chart" : "own chart");
        const TabelaContas t = tabela<TRGF_ANX2::Linha>(TRGF_ANX2::Passos(tce, QStringLiteral("SP"), false), [](const auto &l) {
            return std::optional{std::pair{l.ordem, l.contas}};
        });
        const Totais totais(t);
        EXPECT_EQ(totais.Folhas(3), totais.Folhas(80));
        EXPECT_EQ(totais.Folhas(1).count(98), 1u);
    }
}

namespace {

// A row of the ledger as a line's further condition sees it: its account, its entry type,
// whether its history marks a court debt before 05/05/2000 and whether the account is an
// ordinary bank account of its entity.
struct LinhaRazao {
    QString conta;
    int IE = 0, ANTERIOR_2000 = 0, BANCARIA = 0;
};

// The further conditions the debt tables write ("{C}.IE <> 35 AND {C}.IE <> 36", "NOT
// ({C}.BALCO LIKE '3424%' AND {C}.ANTERIOR_2000 = 1)", ...), evaluated on `r`. A condition
// this reader does not know fails the test, so that a new kind is taught here first.
bool satisfaz(QString t, const LinhaRazao &r)
{
    t = t.trimmed();
    if (t.isEmpty()) return true;
    // The ORs, then the ANDs, outside parentheses.
    for (const QString &op : {QStringLiteral(" OR "), QStringLiteral(" AND ")}) {
        const QStringList partes = partesForaDeParenteses(t, op);
        if (partes.size() == 1) continue;
        const bool ou = op == u" OR ";
        for (const QString &p : partes)
            if (satisfaz(p, r) == ou) return ou;
        return !ou;
    }
    if (t.startsWith(QStringLiteral("NOT "))) return !satisfaz(t.mid(4), r);
    if (t.startsWith(u'(') && t.endsWith(u')')) return satisfaz(t.mid(1, t.size() - 2), r);
    static const QRegularExpression atomo(QStringLiteral(R"(^\{C\}\.(\w+) (=|<>|<|LIKE) (?:'([^']*)%'|(\d+))$)"));
    const auto m = atomo.match(t);
    if (!m.hasMatch()) {
        ADD_FAILURE() << "a condition the check cannot read: " << t.toStdString();
        return false;
    }
    const QString coluna = m.captured(1), op = m.captured(2);
    if (coluna == u"BALCO" && op == u"LIKE") return r.conta.startsWith(m.captured(3));
    const std::map<QString, int> numeros{{QStringLiteral("IE"), r.IE},
                                         {QStringLiteral("ANTERIOR_2000"), r.ANTERIOR_2000},
                                         {QStringLiteral("BANCARIA"), r.BANCARIA}};
    const auto it = numeros.find(coluna);
    if (it == numeros.end() || m.captured(4).isEmpty()) {
        ADD_FAILURE() << "a condition the check cannot read: " << t.toStdString();
        return false;
    }
    const int v = m.captured(4).toInt();
    return op == u"=" ? it->second == v : op == u"<>" ? it->second != v : it->second < v;
}

// How many times (with the signs of the totals) total `total` of `t` counts row `r`.
int contagem(const TabelaContas &t, int total, const LinhaRazao &r)
{
    int n = 0;
    for (const auto &[linha, sinal] : Totais(t).Folhas(total)) {
        const ContasLinha &l = t.linhas.at(linha);
        if (toma(l, r.conta) && satisfaz(l.ressalva, r)) n += sinal;
    }
    return n;
}

// Every account kind the tables tell apart: each prefix and exclusion they name followed by
// a character no prefix has (an account under that prefix and under no longer one).
QStringList contasDeProva(const std::vector<const TabelaContas *> &tabelas)
{
    std::set<QString> contas;
    for (const TabelaContas *t : tabelas)
        for (const auto &[_, l] : t->linhas)
            for (const QStringList *lista : {&l.contas, &l.exceto})
                for (const QString &p : *lista) contas.insert(p + u'Z');
    return {contas.begin(), contas.end()};
}

}  // namespace

// One debt, one value: on both charts, at 31 December and within the year, RGF II and
// RREO VI count every ledger row the same in the consolidated debt (row 1, line 1), the
// deductions (20, 2), the net debt (30, 6) and the pension scheme's debt (pension rows 1,
// 4, and the net debt; lines 20, 23, 28), whatever the row's entry type, its court-debt
// history or a bank account on it. (The gross cash is read from the ledger in RGF II's
// main table and from the cash book in RREO VI: the same accounts, 311/312 or 111.)
// Before, on the audit court's chart, RGF II took 224 and RREO VI did not, while RREO VI
// took every loan of 2221 and 2222 and every instalment of 22244 and RGF II only some.
TEST(TotaisDasContas, BothReportsCountTheSameAccountsInTheDebt)
{
    for (const bool tce : {false, true})
        for (const bool dezembro : {true, false}) {
            SCOPED_TRACE(std::string(tce ? "audit court's chart" : "own chart") + (dezembro ? ", 31 December" : ", within the year"));
            const TabelaContas rgf = tabela<TRGF_ANX2::Linha>(TRGF_ANX2::Passos(tce, QStringLiteral("SP"), false), [&](const auto &l) {
                return std::optional{std::pair{l.ordem, l.ContasNaData(dezembro)}};
            });
            const TabelaContas previdencia =
                tabela<TRGF_ANX2_PR::Linha>(TRGF_ANX2_PR::Passos(tce, QStringLiteral("SP")), [&](const auto &l) {
                    return std::optional{std::pair{l.seq, l.ContasNaData(dezembro)}};
                });
            const TabelaContas rreo = tabela<TRREO_ANX6::Linha>(tce ? TRREO_ANX6::PassosPlanoTce() : TRREO_ANX6::PassosPlanoProprio(),
                                                                [&](const auto &l) {
                                                                    return std::optional{std::pair{l.seq, l.ContasNaData(dezembro)}};
                                                                });
            const int liquidaPrevidencia = tce ? 9 : 10;
            const struct {
                const char *figura;
                const TabelaContas *rgf;
                int linhaRgf, linhaRreo;
            } figuras[] = {
                {"consolidated debt", &rgf, 1, 1},
                {"deductions", &rgf, 20, 2},
                {"net debt", &rgf, TRGF_ANX2::LinhaDCL, 6},
                {"pension debt", &previdencia, 1, 20},
                {"pension deductions", &previdencia, 4, 23},
                {"pension net debt", &previdencia, liquidaPrevidencia, 28},
            };
            QStringList diferentes;
            std::set<QString> nomeadas;  // "figure account": one row of each is enough to name it
            for (const QString &conta : contasDeProva({&rgf, &previdencia, &rreo}))
                for (const int ie : {1, 10, 32, 35, 36})
                    for (const int anterior2000 : {0, 1})
                        for (const int bancaria : {0, 1}) {
                            const LinhaRazao r{conta, ie, anterior2000, bancaria};
                            for (const auto &f : figuras) {
                                const int a = contagem(*f.rgf, f.linhaRgf, r), b = contagem(rreo, f.linhaRreo, r);
                                if (a != b && nomeadas.insert(QLatin1String(f.figura) + u' ' + conta).second)
                                    diferentes << QStringLiteral("%1: %2 (IE %3, <2000 %4, bank %5) RGF II %6, RREO VI %7")
                                                      .arg(QLatin1String(f.figura), conta)
                                                      .arg(ie)
                                                      .arg(anterior2000)
                                                      .arg(bancaria)
                                                      .arg(a)
                                                      .arg(b);
                            }
                        }
            EXPECT_EQ(diferentes, QStringList());
        }
}

// The reader of further conditions on the rows the debt tables name.
TEST(TotaisDasContas, TheConditionsOfTheDebtLinesReadAsTheStatementsDo)
{
    const struct {
        const char *condicao;
        LinhaRazao linha;
        bool esperado;
    } casos[] = {
        {"{C}.IE <> 35 AND {C}.IE <> 36", {"321101", 35}, false},
        {"{C}.IE <> 35 AND {C}.IE <> 36", {"321101", 10}, true},
        {"{C}.IE < 32", {"212160201", 32}, false},
        {"NOT ({C}.BALCO LIKE '3424%' AND {C}.ANTERIOR_2000 = 1)", {"342401", 10, 1}, false},
        {"NOT ({C}.BALCO LIKE '3424%' AND {C}.ANTERIOR_2000 = 1)", {"341101", 10, 1}, true},
        {"(NOT ({C}.BALCO LIKE '3424%' AND {C}.ANTERIOR_2000 = 1)) AND ({C}.BANCARIA = 0)", {"342102", 10, 0, 1}, false},
        {"{C}.ANTERIOR_2000 = 0 OR {C}.BANCARIA = 0", {"342102", 10, 1, 0}, true},
    };
    for (const auto &c : casos) EXPECT_EQ(satisfaz(QString::fromLatin1(c.condicao), c.linha), c.esperado) << c.condicao;
}
