/*
 * Builds the pension counterpart of the annex II debt table: consolidated pension debt, its
 * deductions and the net between them. Passos lays out the lines and formulas for the chart and
 * state in use. saldosMensais then reads, in reais, each sourced line's balance at the opening and
 * at the twelve month-ends, and GeraQuadro picks three of those thirteen values by the months of
 * DATAI and DATAF and writes the rows. Reading is independent of the chosen period, which lets
 * PrevidenciaPorPeriodo run the table for the whole year and for each quadrimester or semester,
 * then join the runs by SEQ into one wide dataset.
 */
#include "rgf/anexo02/uRGF_ANX2_PR.h"

#include "platform/ErroAplicacao.h"
#include "platform/Progresso.h"
#include "platform/dataset/ClientDataSet.h"
#include "anexos/CaixaDasContas.h"
#include "rgf/RazaoRGF.h"
#include "shell/BaseDados.h"
#include "shell/Caminhos.h"
#include "shell/EstadoExecucao.h"
#include "shell/SomasDaExecucao.h"

#include <map>
#include <memory>

namespace q582 {

namespace {

const QString SEQ = QStringLiteral("SEQ");
// The order is a contract: GeraQuadro hands over its three values in this order, and
// PrevidenciaPorPeriodo reads index 0 as the opening balance and index 2 as the balance at the
// period's end.
const QStringList Colunas = {QStringLiteral("EXER_ANT"), QStringLiteral("BIM_ANT"), QStringLiteral("BIM_ATUAL")};
// With the opening at index 0, each line carries Meses + 1 = 13 balances, so a month's number is
// also its index.
constexpr int Meses = 12;

DefinicaoAnexo definicao()
{
    return {
        {
            {SEQ, FieldType::Integer},
            {QStringLiteral("LINHAMA"), FieldType::Integer},
            {QStringLiteral("GRUPO"), FieldType::Integer},
            {QStringLiteral("TIPO"), FieldType::String, 2},
            {QStringLiteral("NOME"), FieldType::String, 80},
            {QStringLiteral("EXPORTAR"), FieldType::String, 10},
            {QStringLiteral("TIPOGERACAO"), FieldType::String, 1},
            {Colunas[0], FieldType::Float},
            {Colunas[1], FieldType::Float},
            {Colunas[2], FieldType::Float},
            {QStringLiteral("SIGAPLRF_RO"), FieldType::String, 40},
        },
        SEQ,
        Colunas,
        SEQ,
        -1,
        false,
        QString::fromLatin1(TRGF_ANX2_PR::Arquivo),
    };
}

// Sets the account prefixes alone; the other members of ContasLinha keep their defaults.
ContasLinha contas(std::initializer_list<const char *> prefixos)
{
    ContasLinha c;
    for (const char *p : prefixos) c.contas << QString::fromLatin1(p);
    return c;
}

// A line's balances at the opening (index 0) and at the end of each month (1 to 12), in reais.
using SaldosMensais = std::map<int, std::vector<Currency>>;

// The pension entity, or the pension link when one is given, on `vinculo`.
QString clausulaPrevidencia(const ParametrosConstrutor &p, const QString &vinculo)
{
    // The outer parentheses matter: callers join this text to other conditions with AND, and a
    // bare OR would let rows through whatever their period or account. A blank VINCULO_RPPS counts
    // as none, leaving the entity type as the sole test. `vinculo` is the column expression to
    // compare, because the ledger and the bank accounts keep the link in different fields.
    return p.VINCULO_RPPS.trimmed().isEmpty()
               ? QStringLiteral("({T}.TIPO = 8)")
               : QStringLiteral("({T}.TIPO = 8 OR %1 LIKE :VINCULO_RPPS)").arg(vinculo);
}

// The cash book grouped by bank account, opening day and month, joined to the account
// and its entity; keyed by the account's entity. Only the pension accounts can meet a
// cash line's condition: their movements alone are read, reached from the accounts
// through the cash book's index on CONTA.
QString sqlCaixa(const ParametrosConstrutor &p)
{
    // The same pension condition is used twice, under different aliases: here the account table is
    // C, inside the cash book subquery, while the sums in saldosMensais refer to it as D in the
    // outer query.
    const QString pensao = CondicaoPara(
        clausulaPrevidencia(p, QStringLiteral("COALESCE({D}.VINGRUPO, '') || COALESCE({D}.VINCODIGO, '')")),
        {{QStringLiteral("D"), QStringLiteral("C")}, {QStringLiteral("T"), QStringLiteral("T")}});
    // The inner query groups by account, opening flag and month, so the outer sums run over few
    // rows. ABERTURA is 1 just for entries dated 1 January, and those also carry MES 1. An account
    // with no entity falls under key -1 instead of a null key. The %1 in the select list is left
    // open here for the sum expressions.
    return QStringLiteral(
               "SELECT COALESCE(D.EMPRESA, -1), %1 FROM (SELECT CONTA, "
               "CASE WHEN EXTRACT(DAY FROM DTLAN) <= 1 AND EXTRACT(MONTH FROM DTLAN) <= 1 THEN 1 ELSE 0 END AS ABERTURA, "
               "EXTRACT(MONTH FROM DTLAN) AS MES, SUM(COALESCE(CREDI, 0)) AS CREDI, SUM(COALESCE(DEBIT, 0)) AS DEBIT FROM (") +
           CaixaDasContas(QStringLiteral("DESCON C LEFT JOIN TABEMPRESA T ON T.EMPRESA = C.EMPRESA"), pensao) +
           QStringLiteral(") O GROUP BY 1, 2, 3) G INNER JOIN DESCON D ON D.CONTA = G.CONTA "
                          "LEFT JOIN TABEMPRESA T ON T.EMPRESA = D.EMPRESA GROUP BY 1");
}

// Every ledger and cash line's balances at the opening and at each month-end: the same
// two statements whatever the period.
SaldosMensais saldosMensais(ConstrutorAnexo &c, const std::vector<PassoAnexo<TRGF_ANX2_PR::Linha>> &passos,
                            const EstadoExecucao &estado)
{
    using Fonte = TRGF_ANX2_PR::Linha::Fonte;
    const ParametrosConstrutor &p = c.Parametros();
    const PlanoRazao &plano = PlanoRazao::De(estado);
    // Position 0 holds the opening entries and position k the months up to k. The conditions are
    // cumulative, so position 3 covers January to March and not March alone.
    QStringList periodos{QStringLiteral("{C}.IE IN (1, 2, 3)")};
    for (int mes = 1; mes <= Meses; ++mes) periodos << QStringLiteral("{C}.MES <= %1").arg(mes);

    struct Leitura {
        int seq;
        char natureza;
        std::size_t primeira;
    };
    std::vector<Leitura> razao, caixa;
    QStringList condRazao, condCaixa, prefixos;
    const QString entidadeRazao = clausulaPrevidencia(p, QStringLiteral("{C}.VINCULO"));
    for (const auto &passo : passos) {
        const auto *l = std::get_if<TRGF_ANX2_PR::Linha>(&passo.passo);
        // Formula steps have no accounts to read. Lines with Fonte::Nenhuma match neither branch
        // below, so they get no entry in the result.
        if (!l) continue;
        if (l->fonte == Fonte::Razao) {
            // The start must be recorded before the conditions are appended, since it is the
            // list's size at this moment.
            razao.push_back({l->seq, l->natureza, std::size_t(condRazao.size())});
            // The opening (the previous exercise's close) and December are 31 December.
            for (qsizetype k = 0; k < periodos.size(); ++k) {
                const ContasLinha &contas = l->ContasNaData(k == 0 || k == Meses);
                AcrescentaPrefixos(contas, prefixos);
                condRazao << periodos[k] + QStringLiteral(" AND ") + entidadeRazao + QStringLiteral(" AND ") + contas.Condicao();
            }
        } else if (l->fonte == Fonte::Caixa) {
            const QString entidade = clausulaPrevidencia(
                p, QStringLiteral("COALESCE({D}.VINGRUPO, '') || COALESCE({D}.VINCODIGO, '')"));
            // Cash lines match their prefixes against the bank account's BALCO field instead of
            // the ledger account that Condicao() uses by default.
            const QString contas = l->contas.Condicao(QStringLiteral("{D}.BALCO"));
            caixa.push_back({l->seq, 'C', std::size_t(condCaixa.size())});
            condCaixa << QStringLiteral(" AND G.ABERTURA = 1 AND ") + entidade + QStringLiteral(" AND ") + contas;
            // Entries of 1 January have MES 1 and so meet every one of these conditions: each
            // month-end balance already contains the opening, which must not be added again.
            for (int mes = 1; mes <= Meses; ++mes)
                condCaixa << QStringLiteral(" AND G.MES <= %1 AND ").arg(mes) + entidade + QStringLiteral(" AND ") + contas;
        }
    }
    SaldosMensais saldos;
    const std::vector<SomaRazao> somas = SomasRazao(c, plano, prefixos, condRazao, estado.EMPRESA_CAMARA);
    for (const Leitura &l : razao) {
        std::vector<Currency> &v = saldos[l.seq];
        for (std::size_t k = 0; k <= Meses; ++k) v.push_back(somas[l.primeira + k].comSinal(l.natureza));
    }
    // The audit court's chart takes its cash line from the ledger, so there the cash statement is
    // not sent at all.
    if (!caixa.empty()) {
        const AliasesCondicao aliases{{QStringLiteral("D"), QStringLiteral("D")}, {QStringLiteral("T"), QStringLiteral("T")}};
        QStringList fragmentos;
        for (const QString &condicao : condCaixa) fragmentos << CondicaoPara(condicao, aliases);
        // One sum per fragment, in the order of condCaixa, for each entity. The sign is fixed by
        // the expression, credits less debits, with no comSinal step as on the ledger side.
        const auto porEntidade = c.SomasPorGrupo(sqlCaixa(p), QStringLiteral("G.CREDI - G.DEBIT"), fragmentos);
        const QString empresa = estado.EMPRESA_CAMARA.trimmed();
        std::vector<Currency> totais(std::size_t(fragmentos.size()));
        for (const auto &[entidade, valores] : porEntidade) {
            // A blank EMPRESA_CAMARA adds up all entities, including the -1 group; otherwise just
            // the entity whose number matches as text is kept. The ledger side passes the same
            // setting to SomasRazao.
            if (!empresa.isEmpty() && QString::number(entidade) != empresa) continue;
            for (std::size_t i = 0; i < totais.size() && i < valores.size(); ++i) totais[i] += valores[i];
        }
        // Cuts each line's 13 values out of the flat totals: a block starting at 0 takes positions
        // 0 to 12, the next one 13 to 25.
        for (const Leitura &l : caixa)
            saldos[l.seq] = std::vector<Currency>(totais.begin() + qsizetype(l.primeira),
                                                  totais.begin() + qsizetype(l.primeira) + Meses + 1);
    }
    return saldos;
}

}  // namespace

std::vector<PassoAnexo<TRGF_ANX2_PR::Linha>> TRGF_ANX2_PR::Passos(bool planoTce, const QString &UF_ENTE)
{
    using L = Linha;
    using F = FormulaAnexo;
    using Fo = Linha::Fonte;
    if (planoTce) {
        const ContasLinha outras = contas({"2121702", "2121705", "2123", "221", "2221", "2222", "22231", "22232", "22235",
                                           "22236", "22239", "22241", "22242", "22244", "22247", "22249"});
        return {
            {L{1, 1, 42, QStringLiteral("DÍVIDA CONSOLIDADA PREVIDENCIÁRIA (IV)"), {}, {}, 'C', Fo::Nenhuma, {}}},
            {L{2, 1, 43, QStringLiteral("   Passivo Atuarial"), QStringLiteral("PASSATUAPS"), {}, 'C', Fo::Razao, contas({"2225"})}},
            {L{3, 1, 44, QStringLiteral("   Outras Dívidas"), QStringLiteral("DEMDIVIDPS"), {}, 'C', Fo::Razao, outras}},
            {F{1, QStringLiteral("2+3+")}},
            {L{4, 1, 51, QStringLiteral("DEDUÇÕES (V)"), {}, {}, 'D', Fo::Nenhuma, {}}},
            {L{5, 1, 45, QStringLiteral("   Disponibilidade de Caixa Bruta"), QStringLiteral("ATVDISPOPS"), {}, 'D', Fo::Razao, contas({"111"})}},
            {L{6, 1, 46, QStringLiteral("   Investimentos"), QStringLiteral("INVESTIMPS"), {}, 'D', Fo::Nenhuma, {}}},
            {L{7, 1, 48, QStringLiteral("   Demais Haveres Financeiros"), QStringLiteral("HAVFINANPS"), {}, 'D', Fo::Razao, contas({"112"})}},
            {L{8, 1, 49, QStringLiteral("   (-) Restos a Pagar Processados"), QStringLiteral("RESTOANOPS"), {}, 'C', Fo::Razao, contas({"212160201", "212160203"})}},
            {F{4, QStringLiteral("5+6+7+8-")}},
            {L{9, 3, 41, QStringLiteral("DÍVIDA CONSOLIDADA LÍQUIDA PREVIDENCIÁRIA (VI)=(IV-V)"), {}, {}, 'C', Fo::Nenhuma, {}}},
            {F{9, QStringLiteral("1+4-")}},
        };
    }
    std::vector<PassoAnexo<Linha>> passos = {
        {L{1, 1, 42, QStringLiteral("DÍVIDA CONSOLIDADA PREVIDENCIÁRIA (IV)"), {}, QStringLiteral("202040100000000"), 'C', Fo::Nenhuma, {}}},
        {L{2, 1, 43, QStringLiteral("   Passivo Atuarial"), QStringLiteral("PASSATUAPS"), QStringLiteral("202040101000000"), 'C', Fo::Razao, contas({"343"})}},
        {L{3, 1, 44, QStringLiteral("   Outras Dívidas"), QStringLiteral("DEMDIVIDPS"), QStringLiteral("202040102000000"), 'C', Fo::Razao, contas({"341", "342"})}},
        {F{1, QStringLiteral("2+3+")}},
        {L{4, 1, 51, QStringLiteral("DEDUÇÕES (V)"), {}, QStringLiteral("202040200000000"), 'D', Fo::Nenhuma, {}}},
        {L{5, 1, 45, QStringLiteral("   Disponibilidade de Caixa Bruta"), QStringLiteral("ATVDISPOPS"), QStringLiteral("202040201000000"), 'D', Fo::Caixa,
           contas({"311", "312"})}},
        {L{6, 1, 46, QStringLiteral("   Investimentos"), QStringLiteral("INVESTIMPS"), QStringLiteral("202040202000000"), 'D', Fo::Nenhuma, {}}},
        {L{7, 1, 48, QStringLiteral("   Demais Haveres Financeiros"), QStringLiteral("HAVFINANPS"), QStringLiteral("202040203000000"), 'D', Fo::Razao,
           contas({"313", "3322", "3323"})}},
        // The same accounts at each date as the main table's row 23 and RREO annex VI.
        {L{8, 1, 49, QStringLiteral("   (-) Restos a Pagar Processados"), QStringLiteral("RESTOANOPS"), QStringLiteral("202040204000000"), 'C', Fo::Razao,
           RestosProcessadosNaData(true), RestosProcessadosNaData(false)}},
        {F{4, QStringLiteral("5+6+7+8-")}},
    };
    // This line exists for PR alone and has no accounts. Elsewhere SEQ 9 is simply skipped, so the
    // net debt stays at 10 and its formula is the same in every state.
    if (UF_ENTE.trimmed().toUpper() == u"PR")
        passos.push_back({L{9, 1, 50, QStringLiteral("OBRIGAÇÕES NÃO INTEGRANTES DA DC"), {}, {}, 'C', Fo::Nenhuma, {}}});
    passos.push_back({L{10, 1, 41, QStringLiteral("DÍVIDA CONSOLIDADA LÍQUIDA PREVIDENCIÁRIA (VI)=(IV-V)"), {},
                        QStringLiteral("202040400000000"), 'C', Fo::Nenhuma, {}}});
    passos.push_back({F{10, QStringLiteral("1+4-")}});
    return passos;
}

void TRGF_ANX2_PR::GeraQuadro(ClientDataSet &CDS, Progresso &BARRAPROGRESSO, const QString &TIPO_PERIODO,
                              const ParametrosConstrutor &parametros, Tdm &dm)
{
    const EstadoExecucao &estado = dm.Estado();
    const PlanoRazao &plano = PlanoRazao::De(estado);
    ConstrutorAnexo c(dm, parametros, CDS, BARRAPROGRESSO, definicao());
    c.Prepara();
    const auto passos = Passos(plano.tce, parametros.UF_ENTE);
    const SaldosMensais saldos = saldosMensais(c, passos, estado);
    // Just the months of the two dates choose the columns. For May to August the values are v[0]
    // for the opening, v[4] for the end of April and v[8] for the end of August.
    const int primeiroMes = parametros.DATAI.month();
    const int ultimoMes = parametros.DATAF.month();
    c.ExecutaPassos(passos, [&](const Linha &l) {
        std::vector<Currency> valores(3);
        // A line with no entry keeps three zeros: the totals, which their formulas fill, and lines
        // such as 6 that have no source.
        if (const auto it = saldos.find(l.seq); it != saldos.end()) {
            const std::vector<Currency> &v = it->second;
            // Balances stay in reais until here and are converted one by one as the row is built.
            valores[0] = c.NaUnidade(v[0]);
            // A period starting in January: its previous balance is the opening one.
            valores[1] = primeiroMes < 2 ? valores[0] : c.NaUnidade(v[std::size_t(primeiroMes - 1)]);
            valores[2] = c.NaUnidade(v[std::size_t(ultimoMes)]);
        }
        c.AcrescentaLinha({{SEQ, l.seq},
                           {QStringLiteral("LINHAMA"), l.linhama},
                           {QStringLiteral("GRUPO"), l.grupo},
                           {QStringLiteral("TIPO"), QStringLiteral("PR")},
                           {QStringLiteral("NOME"), l.nome},
                           {QStringLiteral("EXPORTAR"), l.exportar},
                           {QStringLiteral("TIPOGERACAO"), TIPO_PERIODO.trimmed().toUpper()},
                           {QStringLiteral("SIGAPLRF_RO"), l.sigap}},
                          valores);
    });
    c.Conclui();
}

void TRGF_ANX2_PR::PrevidenciaPorPeriodo(ClientDataSet &CdsPrevTemp, Progresso &BARRAPROGRESSO,
                                         const QString &TIPO_PERIODO, int ano, const ParametrosConstrutor &parametros,
                                         Tdm &dm)
{
    // Anything other than "S", in either case and ignoring surrounding blanks, is treated as
    // quadrimesters.
    const bool semestre = TIPO_PERIODO.trimmed().toUpper() == u"S";
    const std::vector<std::pair<int, int>> periodos =
        semestre ? std::vector<std::pair<int, int>>{{1, 6}, {7, 12}} : std::vector<std::pair<int, int>>{{1, 4}, {5, 8}, {9, 12}};
    // Every run below sends the same statements: one scope answers them all.
    SomasDaExecucao somas;
    // Works on a copy of the parameters, so the caller's dates are untouched; the dates it passed
    // in play no part, while settings such as the pension link carry over to each run.
    const auto roda = [&](ClientDataSet &cds, int primeiroMes, int ultimoMes) {
        ParametrosConstrutor p = parametros;
        p.DATAI = QDate(ano, primeiroMes, 1);
        // The last day is found by stepping to the next month's first day and back one, which also
        // works for December: 1 January less a day is 31 December.
        p.DATAF = QDate(ano, ultimoMes, 1).addMonths(1).addDays(-1);
        GeraQuadro(cds, BARRAPROGRESSO, TIPO_PERIODO, p, dm);
    };
    ClientDataSet ano_{QStringLiteral("cdsPREV")};
    // The whole-year run supplies the list of lines, their texts and the opening balance, which is
    // the same whichever period is run.
    roda(ano_, 1, 12);
    // All period runs are kept until the join below, which looks into each of them for every line.
    // Holding them by pointer keeps each dataset in place while the vector grows.
    std::vector<std::unique_ptr<ClientDataSet>> porPeriodo;
    for (const auto &[inicio, fim] : periodos) {
        porPeriodo.push_back(std::make_unique<ClientDataSet>(QStringLiteral("CdsAux")));
        roda(*porPeriodo.back(), inicio, fim);
    }

    // The caller's dataset is rebuilt from nothing; any rows or fields it had are dropped.
    CdsPrevTemp.Close();
    CdsPrevTemp.FieldDefs().Clear();
    CdsPrevTemp.FieldDefs().Add(QStringLiteral("DESCRICAO"), FieldType::String, 100);
    CdsPrevTemp.FieldDefs().Add(QStringLiteral("EXPORTAR"), FieldType::String, 10);
    CdsPrevTemp.FieldDefs().Add(QStringLiteral("EXERC_ANT"), FieldType::Float);
    CdsPrevTemp.FieldDefs().Add(QStringLiteral("QUAD1"), FieldType::Float);
    CdsPrevTemp.FieldDefs().Add(QStringLiteral("QUAD2"), FieldType::Float);
    CdsPrevTemp.FieldDefs().Add(QStringLiteral("QUAD3"), FieldType::Float);
    CdsPrevTemp.FieldDefs().Add(QStringLiteral("LINHAMA"), FieldType::Integer);
    CdsPrevTemp.FieldDefs().Add(QStringLiteral("SIGAPLRF_RO"), FieldType::String, 40);
    CdsPrevTemp.FieldDefs().Add(QStringLiteral("TIPOGERACAO"), FieldType::String, 2);
    CdsPrevTemp.CreateDataSet();
    for (ano_.First(); !ano_.Eof(); ano_.Next()) {
        // SEQ links a line across the runs. It is stable because each run uses the same chart and
        // state, and so the same line table.
        const int seq = ano_.FieldByName(SEQ).AsInteger();
        CdsPrevTemp.Append();
        CdsPrevTemp.FieldByName(QStringLiteral("DESCRICAO")).SetAsString(ano_.FieldByName(QStringLiteral("NOME")).AsString());
        CdsPrevTemp.FieldByName(QStringLiteral("EXPORTAR")).SetAsString(ano_.FieldByName(QStringLiteral("EXPORTAR")).AsString());
        CdsPrevTemp.FieldByName(QStringLiteral("EXERC_ANT")).SetAsCurrency(ano_.FieldByName(Colunas[0]).AsCurrency());
        CdsPrevTemp.FieldByName(QStringLiteral("LINHAMA")).SetAsInteger(ano_.FieldByName(QStringLiteral("LINHAMA")).AsInteger());
        CdsPrevTemp.FieldByName(QStringLiteral("SIGAPLRF_RO")).SetAsString(ano_.FieldByName(QStringLiteral("SIGAPLRF_RO")).AsString());
        CdsPrevTemp.FieldByName(QStringLiteral("TIPOGERACAO")).SetAsString(ano_.FieldByName(QStringLiteral("TIPOGERACAO")).AsString());
        // The three QUAD columns exist for semesters too: porPeriodo then has two entries, QUAD1
        // and QUAD2 take the June and December balances, and QUAD3 stays 0. A line not found in a
        // period's run also gives 0.
        for (std::size_t k = 0; k < 3; ++k) {
            Currency valor;
            if (k < porPeriodo.size() && porPeriodo[k]->Locate(SEQ, seq)) valor = porPeriodo[k]->FieldByName(Colunas[2]).AsCurrency();
            CdsPrevTemp.FieldByName(QStringLiteral("QUAD%1").arg(k + 1)).SetAsCurrency(valor);
        }
        CdsPrevTemp.Post();
    }
    // Leaves the cursor on the first row, since appending left it on the last.
    CdsPrevTemp.First();
}

}  // namespace q582
