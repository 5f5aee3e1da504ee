#include "rreo/anexo10/CalculoAnexo10.h"

#include "figures/FormulaLinha.h"
#include "platform/ErroAplicacao.h"
#include "platform/GravacaoAtomica.h"
#include "platform/Progresso.h"
#include "platform/dataset/ClientDataSet.h"
#include "platform/db/Query.h"
#include "anexos/CaixaDasContas.h"
#include "anexos/ConstrutorAnexo.h"
#include "rreo/ChaveDespesaNivel.h"
#include "shell/BaseDados.h"
#include "shell/Rotinas.h"

#include <QFile>

#include <map>
#include <optional>

namespace q582 {
using namespace anexo10;

namespace {

using Valores = std::array<Currency, ColunasAnexo10>;

// The kinds of aggregate; each is one statement for every line of the run that reads it.
enum class Agregado {
    Receita,        // RECEITA_NIVEL by revenue record
    Deducao,        // DEDUCOES_FUNDEB, one call per code mask, in one statement
    Dotacao,        // DESPESA_NIVEL by appropriation
    Empenhado,      // DESPES in the bimester and up to the end
    Liquidado,      // VIEWLIQ in the bimester and up to the end
    NaoProcessado,  // CALCULA_APAGAR at 31 December, committed up to the end
};

// Statements: %1 takes the columns. Movements are grouped by the columns the conditions
// read (the appropriation and the commitment's link) before they meet their tables.
const QString SqlReceita = QStringLiteral(
    "SELECT %1 FROM RECEITA_NIVEL(:DATAI_TXT, :DATAF_TXT) A INNER JOIN RECDIS R ON R.FICHA = A.FICHA "
    "LEFT JOIN VINCODIGO V ON V.VINGRUPO = R.VINGRUPO AND V.VINCODIGO = R.VINCODIGO");
// The appropriation and its changes from the suite's DESPESA_NIVEL for the period, each
// appropriation with its own link.
const QString SqlDotacao = QStringLiteral(
    "SELECT %1 FROM DESPESA_NIVEL(:DATAI_TXT, :DATAF_TXT) A INNER JOIN DESDIS D ON D.FICHA = A.FICHA "
    "INNER JOIN VINCODIGO V ON V.VINGRUPO = D.VINGRUPO AND V.VINCODIGO = D.VINCODIGO");
const QString JuntaDespesa = QStringLiteral(
    " INNER JOIN DESDIS D ON D.FICHA = E.FICHA "
    "INNER JOIN VINCODIGO V ON V.VINGRUPO = E.VINGRUPO AND V.VINCODIGO = E.VINCODIGO");
const QString SqlEmpenhado = QStringLiteral(
    "SELECT %1 FROM (SELECT FICHA, VINGRUPO, VINCODIGO, CASE WHEN DATAE >= :DATAI THEN 1 ELSE 0 END AS NO_PERIODO, "
    "SUM(VADEM) AS VALOR FROM DESPES WHERE DATAE <= :DATAF GROUP BY 1, 2, 3, 4) E") + JuntaDespesa;
const QString SqlLiquidado = QStringLiteral(
    "SELECT %1 FROM (SELECT C.FICHA, C.VINGRUPO, C.VINCODIGO, CASE WHEN L.DATAE >= :DATAI THEN 1 ELSE 0 END "
    "AS NO_PERIODO, SUM(L.VADEM) AS VALOR FROM VIEWLIQ L INNER JOIN DESPES C ON C.PKEMP = L.PKEMP "
    "WHERE L.DATAE <= :DATAF GROUP BY 1, 2, 3, 4) E") + JuntaDespesa;
// The exercise's unpaid commitments at 31 December (%2, the procedure's date), grouped
// by appropriation, link, resource type and whether the commitment is a reservation
// ('RD') or a movement of one (those are left out of the unprocessed column). One call
// of the procedure serves every expense line and, when the period ends that same day,
// the carried-over MDE commitments still to pay (line 160): each reads its own groups.
// The link is a left join because line 160 counts a commitment whatever its link; the
// expense lines keep to the commitments whose link exists (ComVinculo), as they always did.
const QString SqlNaoProcessado = QStringLiteral(
    "SELECT %1 FROM (SELECT C.FICHA, C.VINGRUPO, C.VINCODIGO, C.TIPO, CASE WHEN C.TPEM IS DISTINCT FROM 'RD' "
    "AND R.PKEMP IS NULL THEN 1 ELSE 0 END AS SEM_RESERVA, SUM(A.NPROCESSADO) AS VALOR, SUM(A.APAGAR) AS APAGAR "
    "FROM CALCULA_APAGAR(%2) A INNER JOIN DESPES C ON C.PKEMP = A.PKEMP "
    "LEFT JOIN DESPES R ON R.PKEMP = COALESCE(C.PKEMPA, 0) AND R.TPEM = 'RD' "
    "WHERE C.DATAE <= :DATAF GROUP BY 1, 2, 3, 4, 5) E "
    "INNER JOIN DESDIS D ON D.FICHA = E.FICHA "
    "LEFT JOIN VINCODIGO V ON V.VINGRUPO = E.VINGRUPO AND V.VINCODIGO = E.VINCODIGO");
const QString DataExercicio = QStringLiteral("'31.12.' || (SELECT FIRST 1 MEXER FROM CADCLI)");
const QString ComVinculo = QStringLiteral("E.SEM_RESERVA = 1 AND V.VINCODIGO IS NOT NULL AND ");
const QString NoPeriodo = QStringLiteral(" AND E.NO_PERIODO = 1");

// Carried-over MDE commitments (extra-budget lines of account 3211): still to pay at the
// period end, and cancelled up to it. A cancellation is posted as a negative commitment;
// it is a deduction (line 142, added in line 143), so it is carried as a positive amount.
const QString CancelamentoMde = QStringLiteral(
    "(SELECT -SUM(A.VADEM) AS CANCELADO FROM DESPES A INNER JOIN DESDIS D ON D.FICHA = A.FICHA "
    "WHERE D.BALCO LIKE '3211%' AND A.TIPO IN ('EI', 'EF', 'FM', 'FO', 'ED') AND A.DATAE <= :DATAF "
    "AND A.VADEM < 0) Y");
const QString SqlRestosMde = QStringLiteral(
    "SELECT X.APAGAR, Y.CANCELADO FROM "
    "(SELECT SUM(A.APAGAR) AS APAGAR FROM CALCULA_APAGAR(:DATAF_TXT) A INNER JOIN DESDIS D ON D.FICHA = A.FICHA "
    "INNER JOIN DESPES E ON E.PKEMP = A.PKEMP WHERE D.BALCO LIKE '3211%' "
    "AND E.TIPO IN ('EI', 'EF', 'FM', 'FO', 'ED')) X CROSS JOIN ") + CancelamentoMde;
const QString SqlCancelamentoMde = QStringLiteral("SELECT Y.CANCELADO FROM ") + CancelamentoMde;
// The carried-over amount's groups among the unprocessed statement's.
const QString CondicaoApagarMde = QStringLiteral("D.BALCO LIKE '3211%' AND E.TIPO IN ('EI', 'EF', 'FM', 'FO', 'ED')");
// The FUNDEB accounts' cash flow: opening balance, credits and debits up to the period
// end, and the investment income credited to them.
const QString SqlFluxoFundeb = QStringLiteral(
    "SELECT S.SALDO, O.CREDITO, O.DEBITO, A.RENDIMENTO FROM "
    "(SELECT SUM(SALDOINICIAL) AS SALDO FROM DESCON WHERE TIPO IN ('FA', 'FU')) S CROSS JOIN "
    "(SELECT SUM(O.CREDI) AS CREDITO, SUM(O.DEBIT) AS DEBITO FROM (") +
    CaixaDasContas(QStringLiteral("DESCON C"), QStringLiteral("C.TIPO IN ('FA', 'FU')")) + QStringLiteral(
    ") O WHERE O.DTLAN <= :DATAF) O CROSS JOIN "
    "(SELECT SUM(A.VAREC) AS RENDIMENTO FROM RECEIT A INNER JOIN RECDIS R ON R.FICHA = A.FICHA "
    "INNER JOIN DESCON C ON C.CONTA = A.CONTA WHERE R.CODRE LIKE '1325%' AND A.DTLAN <= :DATAF "
    "AND C.TIPO IN ('FA', 'FU')) A");
// Line 200 (state PR): education expense whose element or product shows it is not MDE.
const QString SqlIndevidas = QStringLiteral(
    "SELECT SUM(E.VADEM) FROM DESPES E INNER JOIN DESDIS D ON D.FICHA = E.FICHA WHERE E.DATAE <= :DATAF "
    "AND SUBSTRING(D.CFPRO FROM 1 FOR 2) LIKE '12' AND SUBSTRING(D.CFPRO FROM 4 FOR 3) IN ('122', '361', '365', "
    "'366', '367') AND ((E.ELEMENTO || E.DESDOBRO) IN (%1) OR E.PRODU LIKE :P1 OR E.PRODU LIKE :P2 OR "
    "E.PRODU LIKE :P3 OR E.PRODU LIKE :P4 OR E.PRODU LIKE :P5 OR E.PRODU LIKE :P6 OR E.PRODU LIKE :P7)");
const char *const CodigosIndevidos[] = {
    "3002", "3005", "3006", "3007", "3008", "3009", "3010", "3011", "3012", "3013", "3015", "3018", "3027",
    "3028", "3032", "3033", "3034", "3036", "3037", "3038", "3040", "3043", "3201", "3203", "3204", "3502",
    "3609", "3612", "3623", "3624", "3630", "3631", "3632", "3634", "3636", "3637", "3689", "3703", "3906",
    "3921", "3923", "3941", "3942", "3950", "3951", "3952", "3953", "3956", "3960", "3961", "3962", "3967",
    "3968", "3971", "3976", "3977", "3985", "3987", "3989", "5102", "5202", "5204", "5208", "5214", "5220",
    "5222", "5224", "5228", "5244", "5246", "5250", "5253", "5254", "5256", "5258", "5260", "5283", "5289"};
const char16_t *const ProdutosIndevidos[] = {u"%MERENDA%", u"%BISCOITO%", u"%CARNE%", u"%MACARRÃO%",
                                             u"%VALE TRANSPORTE%", u"%ENSINO SUPERIOR%", u"%DENTISTA%"};

// Line 111: liquidations paid from the previous year's FUNDEB surplus (link groups 264
// and 265), whatever the commitment switch. Line 144's optional addition: liquidated
// administration expense of education.
const QString CondicaoSuperavit = QStringLiteral("({D}.VINGRUPO LIKE '264' OR {D}.VINGRUPO LIKE '265')");
const QString CondicaoAdicao = QStringLiteral("{D}.CFPRO LIKE '12.122%' AND ({D}.TIPO = 'EI' OR {D}.TIPO = 'EF')");
constexpr int ChaveAdicao = -144;  // the addition's column among the liquidation sums

bool receitaSemValor(int seq)
{
    return seq == 7 || seq == 15 || seq == 25 || seq == 35 || seq == 45 || seq == 107;
}

enum class Tipo { Nenhum, Receita, Deducao, Despesa };

Tipo tipoDaLinha(const LinhaAnexo10 &l)
{
    if (l.filtro.isEmpty()) return Tipo::Nenhum;
    const int q = l.quadro;
    if ((q == 1 || q == 2 || q == 3 || q == 5 || (q == 12 && l.seq == 150)) && !receitaSemValor(l.seq))
        return Tipo::Receita;
    if (q == 4) return Tipo::Deducao;
    if (q == 6 || q == 10 || (q == 12 && l.seq != 150)) return Tipo::Despesa;
    return Tipo::Nenhum;
}

// A filter as a condition: a trailing ";" would end the statement it is placed in.
QString semPontoEVirgula(QString filtro)
{
    filtro = filtro.trimmed();
    while (filtro.endsWith(u';')) filtro = filtro.left(filtro.size() - 1).trimmed();
    return filtro;
}

// parte / total x 100, negated when both are negative (a deduction over a negative
// forecast reads as negative); 0 when either is 0.
Currency percentualComSinal(Currency parte, Currency total)
{
    if (parte.isZero() || total.isZero()) return Currency();
    const Currency p = Percentual(parte, total);
    return parte < Currency() && total < Currency() ? -p : p;
}

Currency absoluto(Currency v)
{
    return v < Currency() ? -v : v;
}

// 25 / 100 of an amount of cents: exact on the 4-decimal scale.
Currency quartaParte(Currency v)
{
    return Currency::fromRaw(v.raw() / 4);
}

}  // namespace

std::array<Currency, ColunasAnexo10> TotalizaAnexo10(const QString &formula,
                                                     const std::map<int, std::array<Currency, ColunasAnexo10>> &valores)
{
    TabelaFormula tabela;
    for (const auto &[seq, v] : valores) tabela.push_back({double(seq), std::vector<Currency>(v.begin(), v.end())});
    const std::vector<Currency> r =
        FormulaLinha::Avalia(formula, ColunasAnexo10, PoliticaFormula::ValoresPorLinha(), tabela);
    std::array<Currency, ColunasAnexo10> s{};
    for (std::size_t k = 0; k < s.size() && k < r.size(); ++k) s[k] = r[k];
    return s;
}

struct CalculoAnexo10::Impl {
    Tdm &dm;
    OpcoesAnexo10 o;
    ParametrosConstrutor par;
    std::vector<const LinhaAnexo10 *> linhas;  // the run's lines
    // Sums of each statement sent, by line (and the special keys).
    std::map<Agregado, std::map<int, std::vector<Currency>>> somas;
    std::optional<std::vector<Currency>> restosMde, fluxoFundeb;
    std::optional<Currency> apagarMde;  // line 160's amount, when the unprocessed statement gave it
    std::optional<bool> publicaRo;
    // Kept values by line: amounts in reais (the unit's value times the divisor),
    // percentages likewise times the divisor, so that one division gives every column.
    std::map<int, Valores> guardados;

    Impl(Tdm &d, OpcoesAnexo10 op) : dm(d), o(std::move(op)) {}

    ConstrutorAnexo construtor(ClientDataSet &cds, Progresso &p)
    {
        return ConstrutorAnexo(dm, par, cds, p, {});
    }

    std::vector<Currency> somasDe(const QString &sql)
    {
        ClientDataSet cds;
        ProgressoNulo p;
        return construtor(cds, p).Somas(sql);
    }

    // Whether ANX10_PUBLICA_RO exists in the client record and reads "S".
    bool publicaRondonia()
    {
        if (publicaRo) return *publicaRo;
        publicaRo = false;
        db::Query probe(dm.Conexao, QStringLiteral("SELECT COUNT(*) FROM RDB$RELATION_FIELDS WHERE "
                                                   "RDB$RELATION_NAME = 'CADCLI' AND RDB$FIELD_NAME = 'ANX10_PUBLICA_RO'"));
        probe.open();
        if (probe.eof() || probe.value(0).toInt() == 0) return false;
        db::Query q(dm.Conexao, QStringLiteral("SELECT FIRST 1 MEXER, ANX10_PUBLICA_RO FROM CADCLI"));
        q.open();
        publicaRo = !q.eof() && q.value(1).toString().trimmed().toUpper() == u"S";
        return *publicaRo;
    }

    // The line's condition in a statement of kind `a`, rendered for its aliases; empty
    // when the line does not read that kind.
    QString condicao(Agregado a, const LinhaAnexo10 &l) const
    {
        const Tipo t = tipoDaLinha(l);
        const QString filtro = semPontoEVirgula(l.filtro);
        switch (a) {
        case Agregado::Receita:
            return t == Tipo::Receita ? CondicaoPara(filtro, {{QStringLiteral("R"), QStringLiteral("R")},
                                                               {QStringLiteral("V"), QStringLiteral("V")}})
                                      : QString();
        case Agregado::Dotacao:
            return t == Tipo::Despesa ? CondicaoPara(filtro, {{QStringLiteral("D"), QStringLiteral("D")},
                                                               {QStringLiteral("V"), QStringLiteral("V")},
                                                               {QStringLiteral("E"), QStringLiteral("D")}})
                                      : QString();
        case Agregado::Empenhado:
            if (!o.empenhado) return {};
            [[fallthrough]];
        case Agregado::Liquidado:
            if (a == Agregado::Liquidado && o.empenhado) return {};
            [[fallthrough]];
        case Agregado::NaoProcessado:
            return t == Tipo::Despesa ? condicaoDespesa(filtro) : QString();
        case Agregado::Deducao: return {};
        }
        return {};
    }

    static QString condicaoDespesa(const QString &filtro)
    {
        return CondicaoPara(filtro, {{QStringLiteral("D"), QStringLiteral("D")},
                                     {QStringLiteral("V"), QStringLiteral("V")},
                                     {QStringLiteral("E"), QStringLiteral("E")}});
    }

    // The sums of kind `a`, sent once for every line of the run that reads that kind.
    const std::map<int, std::vector<Currency>> &agregado(Agregado a)
    {
        if (auto it = somas.find(a); it != somas.end()) return it->second;
        std::map<int, std::vector<Currency>> &porLinha = somas[a];
        std::vector<int> seqs;
        QStringList condicoes;
        for (const LinhaAnexo10 *l : linhas) {
            const QString c = condicao(a, *l);
            if (c.isEmpty()) continue;
            seqs.push_back(l->seq);
            condicoes << c;
        }
        if (a == Agregado::Liquidado) {
            seqs.push_back(111);
            condicoes << condicaoDespesa(CondicaoSuperavit);
            if (publicaRondonia()) {
                seqs.push_back(ChaveAdicao);
                condicoes << condicaoDespesa(CondicaoAdicao);
            }
        }
        if (a == Agregado::Deducao) {
            QStringList colunas, chamadas;
            for (const LinhaAnexo10 *l : linhas) {
                if (tipoDaLinha(*l) != Tipo::Deducao) continue;
                const QString d = QStringLiteral("D%1").arg(l->seq);
                seqs.push_back(l->seq);
                for (const char *c : {"PREV_INICIAL", "PREV_ATUAL", "PERIODO", "ACUMULADO", "PERC"})
                    colunas << d + u'.' + QString::fromLatin1(c);
                // The mask is a code constant of the line table, never typed text.
                chamadas << QStringLiteral("DEDUCOES_FUNDEB(:DATAI_TXT, :DATAF_TXT, '%1') %2").arg(l->filtro, d);
            }
            if (seqs.empty()) return porLinha;
            const std::vector<Currency> r =
                somasDe(QStringLiteral("SELECT ") + colunas.join(QStringLiteral(", ")) + QStringLiteral(" FROM ") +
                        chamadas.join(QStringLiteral(" CROSS JOIN ")));
            for (std::size_t i = 0; i < seqs.size(); ++i)
                porLinha[seqs[i]] = std::vector<Currency>(r.begin() + std::ptrdiff_t(5 * i),
                                                          r.begin() + std::ptrdiff_t(5 * i + 5));
            return porLinha;
        }
        if (seqs.empty()) return porLinha;
        ClientDataSet cds;
        ProgressoNulo progresso;
        ConstrutorAnexo c = construtor(cds, progresso);
        if (a == Agregado::Receita || a == Agregado::Dotacao) {
            // Several amounts per line: a column per line and amount.
            const QStringList valores = a == Agregado::Receita
                                            ? QStringList{QStringLiteral("A.ORCADA_INICIAL"), QStringLiteral("A.ORCADA_ATUAL"),
                                                          QStringLiteral("A.MES"), QStringLiteral("A.ATUAL")}
                                            : QStringList{QStringLiteral("A.DOTAC"), QStringLiteral("A.DOTAC + A.ALTDO")};
            ColunasSoma colunas;
            for (const QString &cond : condicoes)
                for (const QString &v : valores) colunas.acrescenta(cond, v);
            // DESPESA_NIVEL under the module's reservation switch, for this connection and
            // statement only.
            std::optional<ChaveDespesaNivel> chave;
            if (a == Agregado::Dotacao) chave.emplace(dm.Conexao);
            const std::vector<Currency> r = c.Somas((a == Agregado::Receita ? SqlReceita : SqlDotacao).arg(colunas.texto()));
            chave.reset();
            const std::size_t n = std::size_t(valores.size());
            for (std::size_t i = 0; i < seqs.size(); ++i) {
                std::vector<Currency> v;
                for (std::size_t k = 0; k < n; ++k) v.push_back(ColunasSoma::em(r, int(i * n + k)));
                porLinha[seqs[i]] = v;
            }
            return porLinha;
        }
        if (a == Agregado::NaoProcessado) {
            ColunasSoma colunas;
            for (const QString &cond : condicoes) colunas.acrescenta(ComVinculo + u'(' + cond + u')', QStringLiteral("E.VALOR"));
            const bool comRestos = procedimentoNoFimDoPeriodo();
            const int apagar = comRestos ? colunas.acrescenta(CondicaoApagarMde, QStringLiteral("E.APAGAR")) : -1;
            const std::vector<Currency> r = c.Somas(
                SqlNaoProcessado.arg(colunas.texto(), comRestos ? QStringLiteral(":DATAF_TXT") : DataExercicio));
            for (std::size_t i = 0; i < seqs.size(); ++i) porLinha[seqs[i]] = {ColunasSoma::em(r, int(i))};
            if (comRestos) apagarMde = ColunasSoma::em(r, apagar);
            return porLinha;
        }
        QStringList corpo;
        for (const QString &cond : condicoes) corpo << QStringLiteral(" AND (") + cond + u')';
        const QString sql = a == Agregado::Empenhado ? SqlEmpenhado : SqlLiquidado;
        const auto r = c.SomasPorCondicao(sql, QStringLiteral("E.VALOR"), corpo, {NoPeriodo, QString()});
        for (std::size_t i = 0; i < seqs.size(); ++i) porLinha[seqs[i]] = r[i];
        return porLinha;
    }

    // The unprocessed commitments are computed at 31 December of the database's exercise;
    // when the period ends that day, the same call gives line 160's amount still to pay.
    bool procedimentoNoFimDoPeriodo()
    {
        if (!par.FimDoExercicio()) return false;
        db::Query q(dm.Conexao, QStringLiteral("SELECT FIRST 1 MEXER FROM CADCLI"));
        q.open();
        return !q.eof() && q.value(0).toString().trimmed() == QString::number(par.DATAF.year());
    }

    Currency soma(Agregado a, int seq, std::size_t coluna)
    {
        const auto &porLinha = agregado(a);
        const auto it = porLinha.find(seq);
        return it == porLinha.end() || coluna >= it->second.size() ? Currency() : it->second[coluna];
    }

    // Line 160's carried-over MDE commitments: still to pay at the period end, and
    // cancelled up to it.
    const std::vector<Currency> &restos()
    {
        if (restosMde) return *restosMde;
        if (par.FimDoExercicio()) agregado(Agregado::NaoProcessado);
        if (apagarMde) restosMde = std::vector<Currency>{*apagarMde, somasDe(SqlCancelamentoMde).at(0)};
        else restosMde = somasDe(SqlRestosMde);
        return *restosMde;
    }

    const std::vector<Currency> &fluxo()
    {
        if (!fluxoFundeb) fluxoFundeb = somasDe(SqlFluxoFundeb);
        return *fluxoFundeb;
    }

    Currency indevidas()
    {
        QStringList codigos;
        for (const char *c : CodigosIndevidos) codigos << QStringLiteral("'%1'").arg(QString::fromLatin1(c));
        db::Query q(dm.Conexao, SqlIndevidas.arg(codigos.join(QStringLiteral(", "))));
        q.setParam(QStringLiteral("DATAF"), par.DATAF);
        int i = 1;
        for (const char16_t *p : ProdutosIndevidos) q.setParam(QStringLiteral("P%1").arg(i++), QString::fromUtf16(p));
        q.open();
        return q.eof() || q.isNull(0) ? Currency() : q.value(0).value<Currency>();
    }

    Currency guardado(int seq, ColunaAnexo10 c) const
    {
        const auto it = guardados.find(seq);
        return it == guardados.end() ? Currency() : it->second[c];
    }

    // A percentage as a kept value (times the divisor, as the amounts are kept).
    Currency comoGuardado(Currency percentual) const { return percentual * o.divisor; }

    Valores calculaLinha(const LinhaAnexo10 &l)
    {
        Valores v{};
        const int seq = l.seq;
        switch (tipoDaLinha(l)) {
        case Tipo::Receita:
            v[PREV_INICIAL] = soma(Agregado::Receita, seq, 0);
            v[PREV_ATUAL] = soma(Agregado::Receita, seq, 1);
            v[PERIODO] = soma(Agregado::Receita, seq, 2);
            v[ACUMULADO] = soma(Agregado::Receita, seq, 3);
            v[PERCENTUAL] = comoGuardado(percentualComSinal(v[ACUMULADO], v[PREV_ATUAL]));
            break;
        case Tipo::Deducao:
            v[PREV_INICIAL] = absoluto(soma(Agregado::Deducao, seq, 0));
            v[PREV_ATUAL] = absoluto(soma(Agregado::Deducao, seq, 1));
            v[PERIODO] = absoluto(soma(Agregado::Deducao, seq, 2));
            v[ACUMULADO] = absoluto(soma(Agregado::Deducao, seq, 3));
            v[PERCENTUAL] = comoGuardado(ArredondaValor(absoluto(soma(Agregado::Deducao, seq, 4)), 2));
            break;
        case Tipo::Despesa: {
            const Agregado execucao = o.empenhado ? Agregado::Empenhado : Agregado::Liquidado;
            v[PREV_INICIAL] = soma(Agregado::Dotacao, seq, 0);
            v[PREV_ATUAL] = soma(Agregado::Dotacao, seq, 1);
            v[PERIODO] = soma(execucao, seq, 0);
            v[ACUMULADO] = soma(execucao, seq, 1);
            if (par.FimDoExercicio()) v[RESTOS] = soma(Agregado::NaoProcessado, seq, 0);
            if (v[PREV_ATUAL] > Currency() && v[ACUMULADO] > Currency())
                v[PERCENTUAL] = comoGuardado(Percentual(v[ACUMULADO] + v[RESTOS], v[PREV_ATUAL]));
            break;
        }
        case Tipo::Nenhum: break;
        }
        regraEspecial(l, v);
        return v;
    }

    void regraEspecial(const LinhaAnexo10 &l, Valores &v)
    {
        const int q = l.quadro;
        const int seq = l.seq;
        const auto L = [&](int n) { return guardado(n, ACUMULADO); };
        if (q == 7 && seq == 111) v[ACUMULADO] = soma(Agregado::Liquidado, 111, 1);
        if (q == 7 && seq == 113 && !L(87).isZero())
            v[ACUMULADO] = comoGuardado(Percentual(L(100) - L(112), L(87)));
        if (q == 9) {
            for (const ColunaAnexo10 c : {PREV_INICIAL, PREV_ATUAL, PERIODO, ACUMULADO})
                v[c] = quartaParte(guardado(anexo10::LinhaReceitaImpostos, c));
            const Currency acumulado = guardado(anexo10::LinhaReceitaImpostos, ACUMULADO);
            const Currency atual = guardado(anexo10::LinhaReceitaImpostos, PREV_ATUAL);
            if (!acumulado.isZero() && !atual.isZero()) v[PERCENTUAL] = comoGuardado(Percentual(acumulado, atual));
        }
        if (q == 11) {
            switch (seq) {
            case 135: v[ACUMULADO] = L(91); break;
            case 136: v[ACUMULADO] = L(89); break;
            case 137: v[ACUMULADO] = L(90); break;
            case 138: v[ACUMULADO] = L(111); break;
            case 140: v[ACUMULADO] = L(110); break;
            case 142: v[ACUMULADO] = restos().at(1); break;
            case 145: {
                const Currency limite = L(anexo10::LinhaTotalLimite) + guardado(anexo10::LinhaTotalLimite, RESTOS);
                const Currency p = limite.isZero() || L(60).isZero() ? Currency() : comoGuardado(Percentual(limite, L(60)));
                for (const ColunaAnexo10 c : {PREV_INICIAL, PREV_ATUAL, PERIODO, ACUMULADO, PERCENTUAL}) v[c] = p;
                break;
            }
            default: break;
            }
        }
        if (q == 13 && seq == 160) {
            v[PERIODO] = restos().at(0);
            v[ACUMULADO] = restos().at(1);
        }
        if (q == 14) {
            const std::vector<Currency> &f = fluxo();
            switch (seq) {
            case 165: v[ACUMULADO] = f.at(0); break;
            case 166: v[ACUMULADO] = f.at(1) - f.at(3) - f.at(0); break;
            case 167: v[ACUMULADO] = f.at(2); break;
            case 168: v[ACUMULADO] = f.at(3); break;
            default: break;
            }
        }
        if (q == 15 && seq == 200) v[ACUMULADO] = indevidas();
        if (q == 15 && seq == 207 && !L(205).isZero() && !L(60).isZero())
            v[ACUMULADO] = comoGuardado(Percentual(L(205), L(60)));
    }

    // The row of kept values `v`: each column in the unit, rounded to 2 decimals.
    std::array<double, ColunasAnexo10> naUnidade(const Valores &v) const
    {
        std::array<double, ColunasAnexo10> r{};
        for (std::size_t k = 0; k < r.size(); ++k) r[k] = ConstrutorAnexo::DivideArredonda(v[k], o.divisor).toDouble();
        return r;
    }

    // The line formula of `seq` over the kept values, written into its row.
    void totaliza(const LinhaAnexo10 &l, std::vector<LinhaCalculadaAnexo10> &linhasCalculadas)
    {
        Valores v = TotalizaAnexo10(l.formula, guardados);
        const Currency acumulado = v[ACUMULADO];
        const Currency atual = v[PREV_ATUAL];
        v[PERCENTUAL] = Currency();
        if (!acumulado.isZero() && !atual.isZero()) {
            const Currency p = Percentual(acumulado + v[RESTOS], atual);
            v[PERCENTUAL] = comoGuardado(acumulado < Currency() && atual < Currency() ? -p : p);
        }
        LinhaCalculadaAnexo10 *linha = nullptr;
        for (auto &c : linhasCalculadas)
            if (c.linha->seq == l.seq) linha = &c;
        Valores guardado = v;
        Valores escrito = v;
        if (l.seq == anexo10::LinhaTotalLimite) {
            const Currency adicao = publicaRondonia() ? soma(Agregado::Liquidado, ChaveAdicao, 1) : Currency();
            escrito[ACUMULADO] = v[ACUMULADO] + v[RESTOS] + adicao;
            guardado[RESTOS] = v[RESTOS] + adicao;
        }
        guardados[l.seq] = guardado;
        if (!linha) return;
        linha->valores = naUnidade(escrito);
        if (l.seq == anexo10::LinhaResultadoFundeb)
            linha->nome = v[ACUMULADO] > Currency()
                              ? QStringLiteral(u"12. ACRÉSCIMO RESULTANTE DAS TRANSFERÊNCIAS DO FUNDEB (11.1 - 10)")
                              : QStringLiteral(u"12. DECRÉSCIMO RESULTANTE DAS TRANSFERÊNCIAS DO FUNDEB (11.1 - 10)");
    }
};

CalculoAnexo10::CalculoAnexo10(Tdm &dm, OpcoesAnexo10 opcoes) : d(std::make_unique<Impl>(dm, std::move(opcoes))) {}

CalculoAnexo10::~CalculoAnexo10() = default;

bool CalculoAnexo10::FazParte(const LinhaAnexo10 &linha, const OpcoesAnexo10 &opcoes)
{
    switch (linha.execucao) {
    case ExecucaoLinha10::Sempre: return true;
    case ExecucaoLinha10::Sigap: return opcoes.sigap;
    case ExecucaoLinha10::Parana: return opcoes.uf.trimmed().toUpper() == u"PR";
    }
    return false;
}

int CalculoAnexo10::LinhasDaExecucao(const OpcoesAnexo10 &opcoes)
{
    int n = 0;
    for (const LinhaAnexo10 &l : LinhasAnexo10())
        if (FazParte(l, opcoes)) ++n;
    return n;
}

std::vector<LinhaCalculadaAnexo10> CalculoAnexo10::Calcula(Progresso &progresso)
{
    Impl &x = *d;
    if (x.o.bimestre < 1 || x.o.bimestre > 6) throw ErroAplicacao(QStringLiteral("Especifique o Bimestre!"));
    x.par = {};
    x.par.DATAI = QDate(x.o.ano, 2 * x.o.bimestre - 1, 1);
    x.par.DATAF = QDate(x.o.ano, 2 * x.o.bimestre, DiasNoMes(2 * x.o.bimestre, x.o.ano));
    x.par.DIVISOR = x.o.divisor;
    x.par.NUM_BIMESTRE = x.o.bimestre;
    x.par.ANO_REF = QString::number(x.o.ano);
    x.par.UF_ENTE = x.o.uf;
    x.par.EMPENHADO_LIQUIDADO = x.o.empenhado;
    x.par.Valida();
    x.somas.clear();
    x.restosMde.reset();
    x.apagarMde.reset();
    x.fluxoFundeb.reset();
    x.publicaRo.reset();
    x.guardados.clear();
    x.linhas.clear();
    for (const LinhaAnexo10 &l : LinhasAnexo10())
        if (FazParte(l, x.o)) x.linhas.push_back(&l);
    x.dm.LigaCadeiaClasse(x.dm.Conexao);

    std::vector<LinhaCalculadaAnexo10> r;
    for (const PassoAnexo10 &p : OrdemAnexo10()) {
        const LinhaAnexo10 *l = LinhaAnexo10PorSeq(p.seq);
        if (!l || !FazParte(*l, x.o)) continue;
        if (p.formula) {
            x.totaliza(*l, r);
            continue;
        }
        const Valores v = x.calculaLinha(*l);
        x.guardados[l->seq] = v;
        r.push_back({l, NomeLinhaAnexo10(*l, x.o.ano), x.naUnidade(v)});
        progresso.avanca();
    }
    return r;
}

void CalculoAnexo10::DefineCampos(ClientDataSet &cds)
{
    auto &defs = cds.FieldDefs();
    defs.Clear();
    defs.Add(QStringLiteral("QUADRO"), FieldType::Integer);
    defs.Add(QStringLiteral("SEQ"), FieldType::Integer);
    defs.Add(QStringLiteral("NOME"), FieldType::String, 255);
    defs.Add(QStringLiteral("EXPORTAR"), FieldType::String, 10);
    for (const char *c : {"PREV_INICIAL", "PREV_ATUAL", "PERIODO", "ACUMULADO", "RESTOS", "PERCENTUAL"})
        defs.Add(QString::fromLatin1(c), FieldType::Float);
    for (const char *c : {"LINHAMA", "LINHARR", "LINHAMS", "BIM", "UNIDADE"}) defs.Add(QString::fromLatin1(c), FieldType::Integer);
    defs.Add(QStringLiteral("SIGAPLRF_RO"), FieldType::String, 40);
}

void CalculoAnexo10::Preenche(ClientDataSet &cds, const std::vector<LinhaCalculadaAnexo10> &linhas,
                              const OpcoesAnexo10 &opcoes)
{
    static const char *const colunas[] = {"PREV_INICIAL", "PREV_ATUAL", "PERIODO", "ACUMULADO", "PERCENTUAL", "RESTOS"};
    cds.Close();
    DefineCampos(cds);
    cds.CreateDataSet();
    for (const LinhaCalculadaAnexo10 &l : linhas) {
        cds.Append();
        cds.FieldByName(QStringLiteral("QUADRO")).SetAsInteger(l.linha->quadro);
        cds.FieldByName(QStringLiteral("SEQ")).SetAsInteger(l.linha->seq);
        cds.FieldByName(QStringLiteral("NOME")).SetAsString(l.nome);
        // An export key longer than EXPORTAR keeps its first characters, as the file always held it.
        Field &exportar = cds.FieldByName(QStringLiteral("EXPORTAR"));
        exportar.SetAsString(l.linha->exportar.left(exportar.Size()));
        for (std::size_t k = 0; k < ColunasAnexo10; ++k)
            cds.FieldByName(QString::fromLatin1(colunas[k])).SetAsFloat(l.valores[k]);
        cds.FieldByName(QStringLiteral("LINHAMA")).SetAsInteger(l.linha->linhama);
        cds.FieldByName(QStringLiteral("LINHARR")).SetAsInteger(l.linha->linharr);
        cds.FieldByName(QStringLiteral("LINHAMS")).SetAsInteger(l.linha->linhams);
        cds.FieldByName(QStringLiteral("BIM")).SetAsInteger(opcoes.bimestre);
        cds.FieldByName(QStringLiteral("UNIDADE")).SetAsInteger(opcoes.divisor);
        cds.FieldByName(QStringLiteral("SIGAPLRF_RO")).SetAsString(l.linha->contalrf);
        cds.Post();
    }
    cds.SetIndexFieldNames(QStringLiteral("SEQ"));
    cds.First();
}

namespace {

void grava(const QString &caminho, ClientDataSet &cds)
{
    const QString erro = GravaArquivoAtomico(caminho, cds.XMLData());
    if (!erro.isEmpty())
        throw ErroAplicacao(QStringLiteral(u"Não foi possível gravar o arquivo %1: %2").arg(caminho, erro));
}

}  // namespace

void CalculoAnexo10::GravaArquivo(const QString &caminho, const std::vector<LinhaCalculadaAnexo10> &linhas,
                                  const OpcoesAnexo10 &opcoes)
{
    ClientDataSet cds;
    Preenche(cds, linhas, opcoes);
    grava(caminho, cds);
}

void CalculoAnexo10::GravaMinimos(const QString &caminho, const QString &anexo)
{
    ClientDataSet linhas;
    linhas.LoadFromFile(anexo);
    const auto valor = [&](int seq, const char *campo) {
        for (linhas.First(); !linhas.Eof(); linhas.Next())
            if (linhas.FieldByName(QStringLiteral("SEQ")).AsInteger() == seq)
                return Currency::fromDouble(linhas.FieldByName(QString::fromLatin1(campo)).AsFloat());
        return Currency();
    };
    ClientDataSet cds;
    auto &defs = cds.FieldDefs();
    defs.Add(QStringLiteral("SEQ"), FieldType::Integer);
    defs.Add(QStringLiteral("NOME"), FieldType::String, 90);
    defs.Add(QStringLiteral("ACUMULADO"), FieldType::Currency);
    defs.Add(QStringLiteral("MINIMO"), FieldType::String, 20);
    defs.Add(QStringLiteral("APLICADO"), FieldType::Currency);
    cds.CreateDataSet();
    const struct {
        int seq;
        const char16_t *nome;
        int linhaValor;
        const char16_t *minimo;
        int linhaAplicado;
        const char *campoAplicado;
    } registros[] = {
        {1, u"Mínimo Anual de <18% / 25%> das Receitas de Impostos em MDE", anexo10::LinhaTotalLimite, u"<25%/18%>",
         anexo10::LinhaMinimo25, "PERCENTUAL"},
        {2, u"Mínimo Anual de 60% do FUNDEB na Remun. Magistério Ensino  Infantil e Fundamental", anexo10::LinhaMagisterio,
         u"60%", anexo10::LinhaMinimo60, "ACUMULADO"},
    };
    for (const auto &r : registros) {
        cds.Append();
        cds.FieldByName(QStringLiteral("SEQ")).SetAsInteger(r.seq);
        cds.FieldByName(QStringLiteral("NOME")).SetAsString(QString::fromUtf16(r.nome));
        cds.FieldByName(QStringLiteral("ACUMULADO")).SetAsCurrency(valor(r.linhaValor, "ACUMULADO"));
        cds.FieldByName(QStringLiteral("MINIMO")).SetAsString(QString::fromUtf16(r.minimo));
        cds.FieldByName(QStringLiteral("APLICADO")).SetAsCurrency(valor(r.linhaAplicado, r.campoAplicado));
        cds.Post();
    }
    grava(caminho, cds);
}

}  // namespace q582
