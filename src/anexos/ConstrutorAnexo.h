#pragma once
// The frame every annex builder follows. A builder is a line table (the annex's fixed
// lines in display order, with the formulas that total them at the places where they
// run) plus the queries that fill one line; this engine does the rest:
//
//   - prepares the caller's dataset (defines the builder's fields when it has none,
//     and starts it empty, so running a builder twice never duplicates its lines);
//   - writes the builder's data file only at the end of a finished run, atomically, so
//     a run that fails leaves the previous file byte for byte;
//   - runs every aggregate query through the builders' query chain of Tdm with the
//     period and the options bound as SQL parameters (:DATAI, :DATAF, ...), never
//     written into the text;
//   - brings amounts to the chosen unit exactly (divided by DIVISOR once, rounded to
//     2 decimals, never through a double);
//   - totals lines by line formula (Totaliza_Linha), steps the progress gauge after
//     each line and formula, and leaves the dataset open, unfiltered and indexed.
//
//   ConstrutorAnexo c(dm, parametros, cds, progresso, definicao);
//   c.Prepara();
//   c.ExecutaPassos(passos, [&](const MinhaLinha &l) { ...c.Soma(sql)...; c.AcrescentaLinha(...); });
//   c.Conclui();
//
// Failures (database errors, a formula that cannot be read) propagate unchanged, with
// the dataset holding the lines appended so far; the calling window reports them.
//
// Line conditions. A line table writes each line's condition once, naming every table
// it reads by a placeholder in braces, "({D}.CATEC LIKE '3.1%') AND ({T}.TIPO = 'PR')",
// and each statement renders it for its own aliases with CondicaoPara (an empty alias
// leaves the column unqualified). The placeholders an annex uses are listed beside its
// line table. Lines that code picks out by number outside the table (totals with rules
// of their own, the window's records and sheet rows) are named constants beside it.
//
// What a statement reads. Only the suite's objects the Parts name (the list in
// db/objetos_da_suite.txt: tables, the views VIEWLIQ, VIEWVAPAG and CHEQORD, the cash
// book table ORDCAI, the procedures), each as its Part reads it. The views and procedures
// are the suite's: their names, arguments and columns are fixed, what lies beneath them
// is each installation's own, so no statement reads the tables under them.
//
// Aggregates. One statement serves every line (SomasPorCondicao: a column per line,
// SUM(CASE WHEN <line condition> THEN <amount> END)). Its movements are grouped first, in
// a derived table, by the columns the conditions read (the appropriation or record, the
// classification, the type, in or out of the period), and the conditions are tested on
// the groups: the engine sorts the movements once, then joins and tests a few hundred
// groups instead of every movement. The shapes that keep such a statement near one pass
// over the rows its figures need:
//   - A filter that leaves out most of the data (an entity, "TABEMPRESA.TIPO = 8"; a
//     record type) goes inside the derived table: the engine cannot push a condition of
//     the outer WHERE into a grouped derived table, so written outside it groups the
//     whole municipality and throws nine tenths away. Inside, the derived table starts
//     from the few records of the filter and reaches their movements through the
//     movement table's foreign-key index. Each parent's key is written as an expression
//     ("T.EMPRESA + 0"): the engine can then only look the children up from the parent,
//     never start from the movements and look each one's parent up (which it otherwise
//     may choose, reading the whole table):
//       (SELECT R.FICHA, SUM(M.VAREC) AS VALOR FROM TABEMPRESA T
//        INNER JOIN RECDIS R ON R.EMPRESA = T.EMPRESA + 0
//        INNER JOIN RECEIT M ON M.FICHA = R.FICHA + 0
//        WHERE T.TIPO = 8 AND M.DTLAN <= :DATAF GROUP BY 1) A
//     A filter that keeps most of the data stays outside: a pass in the table's order
//     costs less than an index lookup per movement.
//   - The cash book ORDCAI is a table of the suite, with indexes on CONTA and on DTLAN.
//     A statement enters it from the accounts it needs, never the other way round: the
//     accounts first, each one's movements reached through the index on CONTA, the
//     account's key written as an expression ("CX.CONTA = C.CONTA + 0") so that the
//     engine cannot start from the movements (CaixaDasContas, anexos/CaixaDasContas.h).
//     The one shape serves a few accounts and every account alike: grouped on the
//     account's key, the accounts are walked in that key's order and their movements
//     summed as they come, with no sort (at scale 500, 660,000 movements on 17 accounts:
//     RGF V's cash of every entity but the pension one 0.29-0.35 s, as much as one grouped
//     pass over the table and no more than the three tables the cash book was once a view
//     over, each grouped apart, 0.32-0.39 s; RREO X's FUNDEB accounts 50 ms; RREO V's
//     pension accounts 0.2-0.3 s, their 70,000 movements split before and after the
//     bimester). A date bound that keeps most of the year is a test on the rows, not a
//     reason to enter ORDCAI by its index on DTLAN.
//     Balances of a few periods per account read ORDCAI the same way, one
//     SUM(IIF(<period>, ...)) per period, grouped on the account's key alone ("FROM ORDCAI
//     O RIGHT JOIN DESCON C ON O.CONTA = C.CONTA ... GROUP BY C.CONTA"; annex VI).
//   - A derived table that groups a whole child table (the payments by commitment) and
//     is then joined to a few parents reads every child: the parents' filter goes inside,
//     the children reached through their index, each sum in a derived table of its own
//     so that no parent's amount is counted once per child.
//   - A procedure the Parts name is called where its Part calls it, once per procedure and
//     date in a run (and per database), and its figures are never summed again from the
//     tables beneath it: those belong to the installation, which computes them its own
//     way, so such a sum could disagree with the annexes that call the procedure, or stop
//     a run on a suite whose tables are other. The procedure's own time is then the floor
//     of the statement that reads it (scale 500, on a loaded machine): DESPESA_NIVEL for a
//     period 1.8-2.5 s (annex II's one statement 2.0 s of its 2.2 s run, against 1.1 s for
//     the same sums from the tables; annex X's appropriations 1.8 s of 5.4 s, against 10
//     ms); CALCULA_APAGAR at a year end 1.6-2.8 s per exercise (annex V's unprocessed
//     column 1.3-1.5 s on each of its two databases, 2.9 s of its 4.5 s run, against 0.25 s
//     from the tables; annex X's 2.0 s; annex VII's 1.3 s of 2.2 s per exercise).
//     The statement over a procedure groups its rows by the columns the conditions read
//     before they meet their tables, like any derived table.
//     Where a filter keeps a few commitments, the procedure still gives their amount
//     still to pay: its rows lead, each reaching its commitment through the commitments'
//     primary key; never the commitments first, which would call the procedure once per
//     row (annex IX: the statement costs the procedure's own time, 1.4 s of 1.9 s at
//     scale 500). A procedure whose rows a few keys of a small set keep (the period's
//     payments, the payment orders of the 'AA' accounts) meets that set by hashing ("+ 0"
//     on both keys), its matches grouped in a derived table before they reach their
//     commitments (annex XIV: 2.0 s -> 0.44 s at scale 500, the procedure alone 0.21 s);
//     joined plainly, every row of the procedure looks its order, account and commitment up.
//     Two figures that read one procedure at the same date (the unpaid commitments by
//     line at year end, a carried-over total) share one call: its rows grouped by every
//     column either figure tests (a flag column for a filter only one applies), each
//     figure summing its own groups; a join that only one of them needs is a left join,
//     and that one tests the joined key IS NOT NULL.
//   - A derived table that groups many movements groups them on plain keys (an account,
//     EXTRACT(MONTH ...)) and derives the period flags from those keys outside: flags
//     computed per movement as grouping keys cost the sort as much again (annex VI's
//     cash book grouped by month: 1.9 s -> 1.1 s at scale 500). A flag that only splits
//     an amount (in the period or before it) is not a key at all but a second sum,
//     SUM(IIF(<flag>, <amount>, 0)) beside SUM(<amount>): a shorter key, half the groups
//     (annex VII's receipts by record: 0.41 s -> 0.38 s at scale 500). Better still, a
//     key that an index of the first table gives in order needs no sort at all (the cash
//     book above, the liquidations by classification below).
//   - Liquidations by commitment over the whole municipality: the plain index join
//     ("C.PKEMP = L.PKEMP"). The hashed form (grouped by commitment first, "C.PKEMP + 0
//     = L.PKEMP") measures alike at scale 500 but twice as long at 2000 (annex X): it
//     sorts every commitment. Summed by the commitment's classification alone, the
//     commitments come first, walked in the order of their index on CATEC, each one's
//     liquidations reached through their index ("DESPES D LEFT JOIN VIEWLIQ L ON
//     L.PKEMP = D.PKEMP AND L.DATAE <= :DATAF ... GROUP BY D.CATEC"): no sort (annex VII:
//     0.89 s -> 0.50 s at scale 500, 4.2 s -> 2.8 s at 2000). Where a filter keeps a
//     few commitments, the statement starts from them and reaches their liquidations by
//     the liquidations' index, the commitment's key as the expression ("L.PKEMP =
//     C.PKEMP + 0"): left to itself the engine reads every liquidation and looks its
//     commitment up.
//   - A common table expression (WITH) named in several branches of a UNION is computed
//     once per branch. Rows that several parts of a table share (powers, administrations,
//     groups) come from one grouped statement keyed by the part, sorted into their rows in
//     code; a few commitments (the earlier years' lines, 3211...) reach their movements
//     from those commitments, not through a derived table grouping all of them.
//   - Rows no index finds (the carried commitments: CODLO_ANT set, on any appropriation)
//     are found by one pass, which also gives the appropriations that hold them; every
//     later statement starts from those appropriations, their keys bound as parameters
//     (AbreConsulta's extras), and reaches the commitments through their index on FICHA
//     (annex IX: eight passes over the year's commitments became one, 1.9 s -> 0.53 s at
//     scale 500). "X IS NULL" on an indexed column is written "X + 0 IS NULL" where
//     most rows are null: through the index it visits them all.
//   - "Does any child have / lack X" is two EXISTS probes per parent through the child's
//     index, not the parents met with every child and grouped (annex IX's organ kinds:
//     0.5 s -> 6 ms).
//   - A column of a derived table computed by a subquery (a commitment's payments) is
//     computed again at each use outside it: a CASE that tests it three times runs the
//     subquery three times. A column several expressions read comes from a derived
//     table that groups (its sums are kept) or from a procedure (which keeps them in
//     variables): CALCULA_APAGAR's rows with their status, 1.4 s.
//   - Many rows written from a read (the year-end FRESPA: 26,900 rows at scale 500) are
//     written by the engine, in one EXECUTE BLOCK or INSERT ... SELECT: one execute per
//     row from the program, its values bound and a text blob sent each time, cost more
//     than the read itself.
// A statement two builders need is written alike by both (over every data line of the
// table, whatever the options), so that inside a SomasDaExecucao it runs once; a figure
// that one gives on the way and the other reads from a statement of its own is left
// there for it (GuardaSoma).
// Every print run holds one around its builders (ProtocoloAnexo), so within a run a
// statement sent again is answered from memory: a builder never reads back what it wrote.

#include "platform/Currency.h"
#include "figures/FormulaLinha.h"
#include "platform/dataset/DataSetTypes.h"
#include "shell/SomasDaExecucao.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <map>
#include <utility>
#include <variant>
#include <vector>

namespace q582 {

class ClientDataSet;
class Progresso;
class Tdm;
namespace db { class Query; }

// The period and options of one builder run, filled by the window that starts it just
// before the run. A builder reads only the fields its annex uses. The values a query
// needs reach it as parameters of the same name (see ConstrutorAnexo::LigaParametros).
struct ParametrosConstrutor {
    QDate DATAI;                       // period start
    QDate DATAF;                       // period end: the last day of the period's last month
    int DIVISOR = 1;                   // 1 for "R$1", 1000 for "R$1000"
    QString ANO_REF;                   // four-digit reference year
    QString UF_ENTE;                   // the entity's state code
    QString DETALHA_INTRA;             // "S": the detailed lines are added
    bool EMPENHADO_LIQUIDADO = false;  // at year end commitments are reported as liquidated
    bool EXPORTA_MS = false;           // the run feeds the state MS audit-court export
    int NUM_BIMESTRE = 0;              // 1 to 6
    QString VINCULO_RPPS;              // resource-link pattern of the own pension scheme
    QString VINC_SUS_GRUPO;            // resource-link group of the health transfers
    QString VINC_SUS_CODIGO;           // and its code
    QString FILTRO_INTRA;              // condition from the module's own tables, never typed text
    QString COD_DEDUCAO_FUNDEB;        // revenue code of the FUNDEB deduction
    int EMPRESA_FILTRO = 0;            // entity code an entity condition compares with (RGF)

    // The period ends in December: the builders' year-end rules apply.
    bool FimDoExercicio() const { return DATAF.month() == 12; }
    // Throws ErroAplicacao when the period or the divisor cannot give a report.
    void Valida() const;
};

// A line condition rendered for one statement's tables: each placeholder "{X}" of
// `aliases` becomes its alias ("{X}." disappears for an empty alias). A placeholder left
// without an alias is a fault of the builder: ErroAplicacao.
//   CondicaoPara("({R}.CODRE LIKE '111%')", {{"R", "RECDIS"}})  ->  "(RECDIS.CODRE LIKE '111%')"
using AliasesCondicao = std::vector<std::pair<QString, QString>>;
QString CondicaoPara(const QString &condicao, const AliasesCondicao &aliases);

// One column of a builder's dataset.
struct CampoAnexo {
    QString nome;
    FieldType tipo;
    int tamanho = 0;
};

// What a builder tells the engine about its dataset.
struct DefinicaoAnexo {
    std::vector<CampoAnexo> campos;    // in the builder's order
    QString campoChave;                // the line key formulas refer to ("ORDEM" or "SEQ")
    QStringList colunasValor;          // the value columns, in formula order ("/" tests the first)
    QString indice;                    // index field names of the finished dataset
    int maximoProgresso = 0;           // negative: the caller's gauge keeps its maximum
    bool zeraProgresso = false;        // the gauge's position starts at 0 (else it is left alone)
    QString arquivo = {};              // the finished dataset, saved by Conclui in the year's
                                       // data folder (never touched by a run that does not
                                       // finish); empty: none
};

// A formula step of a line table: the line keyed `alvo` := `formula` over the dataset.
struct FormulaAnexo {
    int alvo;
    QString formula;
};

// One step of a builder's line table: a line to append or a formula to run, optionally
// only under a condition on the run's options (null: always).
template <class Linha>
struct PassoAnexo {
    std::variant<Linha, FormulaAnexo> passo;
    bool (*quando)(const ParametrosConstrutor &) = nullptr;
};

// Parameters a statement binds besides the run's options, by name.
using ParametrosExtras = std::vector<std::pair<QString, QVariant>>;

class ConstrutorAnexo {
public:
    // Neither the dataset nor the gauge is owned. Throws ErroAplicacao for parameters
    // that ParametrosConstrutor::Valida rejects.
    ConstrutorAnexo(Tdm &dm, const ParametrosConstrutor &parametros, ClientDataSet &cds,
                    Progresso &progresso, DefinicaoAnexo definicao);

    const ParametrosConstrutor &Parametros() const { return m_par; }
    ClientDataSet &CDS() { return m_cds; }

    // Start of a run: empties the dataset when open, closes it, defines the builder's
    // fields when it has none (a later run reuses them), creates it empty and open;
    // sets the gauge's maximum (and position 0 when the builder says so).
    void Prepara();

    // The one amount of a single-row aggregate `sql` (parameters bound from the run's
    // options) through Tdm's cdsClasse, read by its first column; NULL reads as 0.
    Currency Soma(const QString &sql);
    // Every column of a single-row aggregate that serves several lines at once, in
    // column order; NULL reads as 0.
    std::vector<Currency> Somas(const QString &sql);
    // One pass over the movements for several lines: `sql` holds %1 where the columns go,
    // one per condition and period, SUM(CASE WHEN 1 = 1 <period><condition> THEN <valor>
    // END) (each period and condition a fragment such as " AND (X.CODRE LIKE '111%')",
    // an empty period for none; conditions written alike share their columns). The result
    // holds, condition by condition, its sums period by period.
    std::vector<std::vector<Currency>> SomasPorCondicao(const QString &sql, const QString &valor,
                                                        const QStringList &condicoes, const QStringList &periodos);
    // One statement's sums of several amounts per condition (`sql` holds %1 where the
    // columns go; each condition a fragment " AND (...)"): per condition, the sum of each
    // amount in the order of `valores`. An amount split by period (in it, to its end) is
    // two sums of the grouped movements rather than a grouping key.
    std::vector<std::vector<Currency>> SomasPorValor(const QString &sql, const QStringList &condicoes,
                                                     const QStringList &valores);
    // One pass over the movements whose rows are groups: `sql` selects the group's key
    // first (an integer, such as a month) and holds %1 where the columns go, one per
    // condition, SUM(CASE WHEN 1 = 1 <condition> THEN <valor> END). The result holds, by
    // key, the sums condition by condition; a group without movements is absent.
    std::map<int, std::vector<Currency>> SomasPorGrupo(const QString &sql, const QString &valor,
                                                       const QStringList &condicoes);
    // The same through Tdm's qrClasse (parameter reads and special lines).
    Currency SomaDireta(const QString &sql);
    // A statement of many rows (a builder whose lines come from the data, one per group):
    // Tdm's cdsClasse opened on `sql` with the run's parameters, for the caller to walk.
    // Written down by the run's GravadorConsultas; never kept in SomasDaExecucao.
    // `extras` binds further parameters of the text (keys a previous statement gave).
    ClientDataSet &AbreConsulta(const QString &sql, const ParametrosExtras &extras = {});

    // Leaves `valores` in the run's SomasDaExecucao (when there is one) as what `sql` gives
    // with this run's parameters: a figure a statement computed beside others, so that the
    // builder sending `sql` later in the run finds it instead of reading the movements again.
    void GuardaSoma(const QString &sql, std::vector<Currency> valores);

    // `sql` as the readers of the data files see it: the period's parameters :DATAI and
    // :DATAF written out as its dates ('01.01.2026'). Never sent: the statements that run
    // bind the dates.
    QString ComDatasDoPeriodo(const QString &sql) const;

    // The year-end rule of the expenditure builders: true when the period ends in
    // December and the parameter EMPENHADOSTN of PARAMORC is "S" (read through qrClasse),
    // so that expenditure is summed from the commitments instead of the liquidations.
    bool DespesaPeloEmpenho();

    // A raw amount in the chosen unit: divided by DIVISOR and rounded to 2 decimals
    // (half away from zero) in one exact step.
    Currency NaUnidade(Currency bruto) const { return DivideArredonda(bruto, m_par.DIVISOR); }
    static Currency DivideArredonda(Currency valor, int divisor);

    // Appends and posts one line: the value columns take `valores` in formula order
    // (missing ones 0), then each (field, value) of `campos` is written (an invalid
    // QVariant leaves the field empty).
    void AcrescentaLinha(const std::vector<std::pair<QString, QVariant>> &campos,
                         const std::vector<Currency> &valores = {});
    // A value column of the first line keyed `chave` in the current order; 0 when absent.
    Currency ValorDaLinha(int chave, const QString &coluna);

    // Appends and posts a line from its amounts in reais (value columns in formula
    // order): the dataset gets them in the chosen unit, and the engine keeps the reais,
    // totals them by the same formulas, so that a total's percentages can be taken
    // from them and read the same in every unit.
    void AcrescentaLinhaEmReais(const std::vector<std::pair<QString, QVariant>> &campos,
                                const std::vector<Currency> &emReais);
    // Keeps `emReais` as the amounts in reais of line `chave` (a line computed apart).
    void RegistraEmReais(int chave, const std::vector<Currency> &emReais);
    // A value column of line `chave` in reais, from the lines appended with their reais
    // and the totals over them; 0 when the line has none.
    Currency ValorEmReais(int chave, const QString &coluna) const;

    // The line keyed `alvo` := `formula` evaluated over every line of the dataset, each
    // column rounded to 2 decimals; nothing is written when no line has that key. The
    // same formula totals the amounts in reais.
    void Totaliza_Linha(int alvo, const QString &formula);

    void AvancaProgresso();

    // Runs a line table in order: each line through `incluiLinha`, each formula through
    // Totaliza_Linha, each followed by one step of the gauge; steps whose condition fails
    // are skipped.
    template <class Linha, class Inclui>
    void ExecutaPassos(const std::vector<PassoAnexo<Linha>> &passos, Inclui &&incluiLinha)
    {
        for (const auto &p : passos) {
            if (p.quando && !p.quando(m_par)) continue;
            if (const auto *f = std::get_if<FormulaAnexo>(&p.passo)) Totaliza_Linha(f->alvo, f->formula);
            else incluiLinha(std::get<Linha>(p.passo));
            AvancaProgresso();
        }
    }

    // The lines of a line table that this run's options keep, in order (formulas left
    // out): what one statement serving every line is built from.
    template <class Linha>
    std::vector<const Linha *> LinhasDaExecucao(const std::vector<PassoAnexo<Linha>> &passos) const
    {
        std::vector<const Linha *> linhas;
        for (const auto &p : passos)
            if (const auto *l = std::get_if<Linha>(&p.passo); l && (!p.quando || p.quando(m_par))) linhas.push_back(l);
        return linhas;
    }

    // End of a run: no filter, the builder's index, open, the builder's file written
    // (atomically; a failure throws DataSetSaveError naming it), one more step of the gauge.
    void Conclui();

    // Binds every parameter that `q`'s text names among the run's options:
    // DATAI, DATAF (dates), DATAI_TXT, DATAF_TXT (the 'dd.mm.yyyy' text that the suite's
    // procedures take), ANO_REF, UF_ENTE, VINCULO_RPPS, VINC_SUS_GRUPO, VINC_SUS_CODIGO,
    // COD_DEDUCAO_FUNDEB, NUM_BIMESTRE, EMPRESA_FILTRO, HISTORICO_ANO and HISTORICO_ANO_ANTERIOR (LIKE
    // patterns of a history text naming ANO_REF or the year before it: "%2026%").
    static void LigaParametros(db::Query &q, const ParametrosConstrutor &parametros);
    static std::vector<std::pair<QString, QVariant>> ValoresParametros(const ParametrosConstrutor &parametros);

private:
    // Every column of the first row of `sql` (NULL as 0; none without a row), through
    // cdsClasse, or qrClasse when `direta`; from the run's SomasDaExecucao when it has them.
    // With `todasLinhas`, the columns of every row one after the other.
    std::vector<Currency> executa(const QString &sql, bool direta, bool todasLinhas = false);

    Tdm &m_dm;
    const ParametrosConstrutor &m_par;
    ClientDataSet &m_cds;
    Progresso &m_progresso;
    DefinicaoAnexo m_def;
    std::vector<LinhaFormula> m_emReais;  // amounts in reais by line key
};

// The columns of one statement whose sums differ in their amount as well as in their
// condition (SomasPorCondicao takes one amount for all): each column is
// SUM(CASE WHEN <condicao> THEN <valor> END), found again by the position acrescenta gave.
//
//   ColunasSoma colunas;
//   const int a = colunas.acrescenta("A.IE = 1", "A.CREDI - A.DEBIT");
//   const std::vector<Currency> somas = c.Somas("SELECT " + colunas.texto() + " FROM ...");
//   ColunasSoma::em(somas, a)
class ColunasSoma {
public:
    int acrescenta(const QString &condicao, const QString &valor);
    bool vazia() const { return m_colunas.isEmpty(); }
    QString texto() const { return m_colunas.join(QStringLiteral(", ")); }
    // The sum at `posicao` (0 for a position never given, -1).
    static Currency em(const std::vector<Currency> &somas, int posicao);

private:
    QStringList m_colunas;
};

// While one exists on the thread, every aggregate a builder run sends (Soma, Somas and
// SomaDireta, in order) is written down with its text; the benchmarks replay them to
// time the SQL alone.
//
//   GravadorConsultas gravador;
//   TRREO_ANX1_RECEITA::GeraQuadro(...);
//   for (const QString &sql : gravador.consultas()) ...
class GravadorConsultas {
public:
    GravadorConsultas();
    ~GravadorConsultas();
    GravadorConsultas(const GravadorConsultas &) = delete;
    GravadorConsultas &operator=(const GravadorConsultas &) = delete;

    const QStringList &consultas() const { return m_consultas; }
    // Beside each statement, the parameters it bound besides the run's options.
    const std::vector<ParametrosExtras> &extras() const { return m_extras; }
    void grava(const QString &sql, const ParametrosExtras &extras = {})
    {
        m_consultas << sql;
        m_extras.push_back(extras);
    }

private:
    GravadorConsultas *m_anterior;
    QStringList m_consultas;
    std::vector<ParametrosExtras> m_extras;
};

// `parte` / `total` x 100 rounded once, half away from zero, to 2 decimals (the ratio on
// the 4-decimal money scale is the percentage in cents); 0 when the total is 0.
Currency Percentual(Currency parte, Currency total);

}  // namespace q582
