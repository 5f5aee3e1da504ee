#include "rreo/anexo05/CalculoAnexo5.h"

#include "figures/FormulaLinha.h"
#include "platform/ErroAplicacao.h"
#include "platform/GravacaoAtomica.h"
#include "platform/Progresso.h"
#include "platform/dataset/ClientDataSet.h"
#include "platform/db/DbError.h"
#include "anexos/CaixaDasContas.h"
#include "anexos/ConstrutorAnexo.h"
#include "shell/BaseDados.h"
#include "shell/Rotinas.h"

#include <QFile>

#include <algorithm>

#include <exception>
#include <functional>

namespace q582 {

namespace {

using Somas = std::array<Currency, ColunasAnexo5>;

using Agregado = AgregadoAnexo5;

// Statements: %1 takes the columns; <MODO> the mode's condition. Movements are grouped
// by the columns the conditions read before they meet their record (see ConstrutorAnexo.h).
// The mode keeps a small part of the municipality (the pension entity, or its records),
// so every derived table starts from the mode's records (R, D, C, with their entity T) and
// reaches their movements through the movement table's index on the record. The parent's
// key is written as an expression ("R.FICHA + 0") so that the engine cannot start from the
// movements and look each one's record up instead.
const QString Modo = QStringLiteral("<MODO>");
const QString SqlPrevisao =
    QStringLiteral("SELECT %1 FROM RECORC R INNER JOIN TABEMPRESA T ON T.EMPRESA = R.EMPRESA WHERE 1 = 1<MODO>");
// The records and their entity, where a derived table starts.
const QString ReceitasDoModo = QStringLiteral("TABEMPRESA T INNER JOIN RECDIS R ON R.EMPRESA = T.EMPRESA + 0");
const QString DespesasDoModo = QStringLiteral("TABEMPRESA T INNER JOIN DESDIS D ON D.EMPRESA = T.EMPRESA + 0");
const QString SqlAlteracaoReceita = QStringLiteral(
    "SELECT %1 FROM (SELECT R.FICHA, SUM(M.VALOR) AS VALOR FROM ") + ReceitasDoModo + QStringLiteral(" "
    "INNER JOIN RECALP M ON M.FICHA = R.FICHA + 0 WHERE M.DTLAN <= :DATAF<MODO> GROUP BY 1) A "
    "INNER JOIN RECDIS R ON R.FICHA = A.FICHA INNER JOIN TABEMPRESA T ON T.EMPRESA = R.EMPRESA WHERE 1 = 1<MODO>");
const QString SqlArrecadacao = QStringLiteral(
    "SELECT %1 FROM (SELECT R.FICHA, CASE WHEN M.DTLAN >= :DATAI THEN 1 ELSE 0 END AS NO_PERIODO, "
    "SUM(M.VAREC) AS VALOR FROM ") + ReceitasDoModo + QStringLiteral(" INNER JOIN RECEIT M ON M.FICHA = R.FICHA + 0 "
    "WHERE M.DTLAN <= :DATAF<MODO> GROUP BY 1, 2) A "
    "INNER JOIN RECDIS R ON R.FICHA = A.FICHA INNER JOIN TABEMPRESA T ON T.EMPRESA = R.EMPRESA WHERE 1 = 1<MODO>");
const QString SqlAlteracaoDeducao = QStringLiteral(
    "SELECT %1 FROM (SELECT R.FICHA, M.FICHA_DEDUZ, SUM(M.VALOR) AS VALOR FROM ") + ReceitasDoModo + QStringLiteral(" "
    "INNER JOIN RECALP M ON M.FICHA = R.FICHA + 0 WHERE M.DTLAN <= :DATAF<MODO> GROUP BY 1, 2) A "
    "INNER JOIN RECDIS R ON R.FICHA = A.FICHA INNER JOIN TABEMPRESA T ON T.EMPRESA = R.EMPRESA "
    "LEFT JOIN RECDIS F ON F.FICHA = A.FICHA_DEDUZ WHERE 1 = 1<MODO>");
const QString SqlArrecadacaoDeducao = QStringLiteral(
    "SELECT %1 FROM (SELECT R.FICHA, M.FICHADEDUZ, CASE WHEN M.DTLAN >= :DATAI THEN 1 ELSE 0 END AS NO_PERIODO, "
    "SUM(M.VAREC) AS VALOR FROM ") + ReceitasDoModo + QStringLiteral(" INNER JOIN RECEIT M ON M.FICHA = R.FICHA + 0 "
    "WHERE M.DTLAN <= :DATAF<MODO> GROUP BY 1, 2, 3) A "
    "INNER JOIN RECDIS R ON R.FICHA = A.FICHA INNER JOIN TABEMPRESA T ON T.EMPRESA = R.EMPRESA "
    "LEFT JOIN RECDIS F ON F.FICHA = A.FICHADEDUZ WHERE 1 = 1<MODO>");
const QString SqlDotacao =
    QStringLiteral("SELECT %1 FROM DESDIS D INNER JOIN TABEMPRESA T ON T.EMPRESA = D.EMPRESA WHERE 1 = 1<MODO>");
const QString SqlAlteracaoDotacao = QStringLiteral(
    "SELECT %1 FROM (SELECT D.FICHA, SUM(M.VALOR) AS VALOR FROM ") + DespesasDoModo + QStringLiteral(" "
    "INNER JOIN DESALD M ON M.FICHA = D.FICHA + 0 WHERE M.DTLAN <= :DATAF<MODO> GROUP BY 1) A "
    "INNER JOIN DESDIS D ON D.FICHA = A.FICHA INNER JOIN TABEMPRESA T ON T.EMPRESA = D.EMPRESA WHERE 1 = 1<MODO>");
// E: the commitments by appropriation, classification and period.
const QString SqlEmpenhado = QStringLiteral(
    "SELECT %1 FROM (SELECT D.FICHA, M.CATEC, CASE WHEN M.DATAE >= :DATAI THEN 1 ELSE 0 END AS NO_PERIODO, "
    "SUM(M.VADEM) AS VALOR FROM ") + DespesasDoModo + QStringLiteral(" INNER JOIN DESPES M ON M.FICHA = D.FICHA + 0 "
    "WHERE M.DATAE <= :DATAF<MODO> GROUP BY 1, 2, 3) E "
    "INNER JOIN DESDIS D ON D.FICHA = E.FICHA INNER JOIN TABEMPRESA T ON T.EMPRESA = D.EMPRESA WHERE 1 = 1<MODO>");
// The liquidations of the mode's commitments, by the commitment's appropriation and
// classification: appropriation, commitment and liquidation each reached by its index
// (the commitment's key as an expression: left to itself, the engine reads every
// liquidation of the municipality and looks its commitment up).
const QString SqlLiquidado = QStringLiteral(
    "SELECT %1 FROM (SELECT D.FICHA, C.CATEC, CASE WHEN L.DATAE >= :DATAI THEN 1 ELSE 0 END AS NO_PERIODO, "
    "SUM(L.VADEM) AS VALOR FROM ") + DespesasDoModo + QStringLiteral(" INNER JOIN DESPES C ON C.FICHA = D.FICHA + 0 "
    "INNER JOIN VIEWLIQ L ON L.PKEMP = C.PKEMP + 0 WHERE L.DATAE <= :DATAF<MODO> GROUP BY 1, 2, 3) E "
    "INNER JOIN DESDIS D ON D.FICHA = E.FICHA INNER JOIN TABEMPRESA T ON T.EMPRESA = D.EMPRESA WHERE 1 = 1<MODO>");
// The year's unpaid commitments at 31 December of the database's own exercise: the
// suite's CALCULA_APAGAR for that date, once per database, its not-liquidated part by the
// commitment's appropriation and classification (commitments made up to the period's end).
const QString SqlNaoProcessado = QStringLiteral(
    "SELECT %1 FROM (SELECT C.FICHA, C.CATEC, SUM(A.NPROCESSADO) AS VALOR "
    "FROM CALCULA_APAGAR('31.12.' || TRIM((SELECT FIRST 1 MEXER FROM CADCLI))) A "
    "INNER JOIN DESPES C ON C.PKEMP = A.PKEMP WHERE C.DATAE <= :DATAF GROUP BY 1, 2) E "
    "INNER JOIN DESDIS D ON D.FICHA = E.FICHA INNER JOIN TABEMPRESA T ON T.EMPRESA = D.EMPRESA WHERE 1 = 1<MODO>");
const QString SqlSaldoInicial =
    QStringLiteral("SELECT %1 FROM DESCON C INNER JOIN TABEMPRESA T ON T.EMPRESA = C.EMPRESA WHERE 1 = 1<MODO>");
// The cash book of the mode's few accounts, their movements reached from the accounts
// (CaixaDasContas), by account and whether before the bimester.
const QString SqlCaixa = QStringLiteral(
    "SELECT %1 FROM (SELECT O.CONTA, CASE WHEN O.DTLAN < :DATAI THEN 1 ELSE 0 END AS ANTES, "
    "SUM(COALESCE(O.CREDI, 0) - COALESCE(O.DEBIT, 0)) AS VALOR FROM (") +
    CaixaDasContas(QStringLiteral("TABEMPRESA T INNER JOIN DESCON C ON C.EMPRESA = T.EMPRESA + 0"),
                   QStringLiteral("1 = 1<MODO>")) + QStringLiteral(
    ") O WHERE O.DTLAN <= :DATAF GROUP BY 1, 2) O "
    "INNER JOIN DESCON C ON C.CONTA = O.CONTA INNER JOIN TABEMPRESA T ON T.EMPRESA = C.EMPRESA WHERE 1 = 1<MODO>");

const QString NoPeriodo = QStringLiteral(" AND A.NO_PERIODO = 1");
const QString NoPeriodoExecucao = QStringLiteral(" AND E.NO_PERIODO = 1");
const QString AntesDoBimestre = QStringLiteral(" AND O.ANTES = 1");

struct Consulta {
    QString sql;
    QString valor;
    QStringList periodos;
    QString tabelaModo;  // the alias whose TIPO is 'PR' in the mode without an entity
};

Consulta consulta(Agregado a)
{
    const QStringList unico{QString()};
    switch (a) {
    case Agregado::Previsao: return {SqlPrevisao, QStringLiteral("R.TOTOR"), unico, QStringLiteral("R")};
    case Agregado::AlteracaoReceita: return {SqlAlteracaoReceita, QStringLiteral("A.VALOR"), unico, QStringLiteral("R")};
    case Agregado::Arrecadacao:
        return {SqlArrecadacao, QStringLiteral("A.VALOR"), {NoPeriodo, QString()}, QStringLiteral("R")};
    case Agregado::AlteracaoDeducao: return {SqlAlteracaoDeducao, QStringLiteral("A.VALOR"), unico, QStringLiteral("R")};
    case Agregado::ArrecadacaoDeducao:
        return {SqlArrecadacaoDeducao, QStringLiteral("A.VALOR"), {NoPeriodo, QString()}, QStringLiteral("R")};
    case Agregado::Dotacao: return {SqlDotacao, QStringLiteral("D.DOTAC"), unico, QStringLiteral("D")};
    case Agregado::AlteracaoDotacao: return {SqlAlteracaoDotacao, QStringLiteral("A.VALOR"), unico, QStringLiteral("D")};
    case Agregado::Empenhado:
        return {SqlEmpenhado, QStringLiteral("E.VALOR"), {NoPeriodoExecucao, QString()}, QStringLiteral("D")};
    case Agregado::Liquidado:
        return {SqlLiquidado, QStringLiteral("E.VALOR"), {NoPeriodoExecucao, QString()}, QStringLiteral("D")};
    case Agregado::NaoProcessado: return {SqlNaoProcessado, QStringLiteral("E.VALOR"), unico, QStringLiteral("D")};
    case Agregado::SaldoInicial: return {SqlSaldoInicial, QStringLiteral("C.SALDOINICIAL"), unico, QStringLiteral("C")};
    case Agregado::Caixa:
        return {SqlCaixa, QStringLiteral("O.VALOR"), {AntesDoBimestre, QString()}, QStringLiteral("C")};
    }
    return {};
}

bool ehReceita(Agregado a)
{
    return a <= Agregado::ArrecadacaoDeducao;
}

// The asset accounts (DESCON.BALCO patterns) of lines 75 to 78 in each mode.
QString contasDoAtivo(int seq, bool modoEntidade)
{
    switch (seq) {
    case 75: return QStringLiteral("3111%");
    case 76: return modoEntidade ? QStringLiteral("3112%;3113%;3121%") : QStringLiteral("3112%;3113%;3114%;3121%");
    case 77: return modoEntidade ? QStringLiteral("3114%") : QString();
    case 78: return modoEntidade ? QStringLiteral("3115%") : QString();
    }
    return {};
}

const QString Intra = QStringLiteral("IN");

bool deducao(const LinhaAnexo5 &l, bool modoEntidade)
{
    return modoEntidade && l.quadro == 1 && l.seq >= anexo5::PrimeiraDeducaoReceita &&
           l.seq <= anexo5::UltimaDeducaoReceita;
}

}  // namespace

QString CalculoAnexo5::CondicaoDaLinha(Agregado a, const LinhaAnexo5 &l, bool modoEntidade)
{
    const AliasesCondicao receita{{QStringLiteral("R"), QStringLiteral("R")}};
    switch (l.quadro) {
    case 1: {
        if (l.filtro.isEmpty()) return {};
        // Outside the intra-budget line every pattern must fail ("NOT" fields join with
        // AND): "not 7 OR not 8" would let the intra-budget revenues in.
        const QString categoria = FiltroLista(QStringLiteral("7%;8%"), l.tipo == Intra ? QStringLiteral("{R}.CODRE")
                                                                                       : QStringLiteral(" NOT {R}.CODRE"));
        if (a == Agregado::Previsao) return CondicaoPara(categoria + l.filtro, receita);
        if (deducao(l, modoEntidade)) {
            if (a != Agregado::AlteracaoDeducao && a != Agregado::ArrecadacaoDeducao) return {};
            return CondicaoPara(categoria, receita).toUpper() +
                   FiltroReceitaDeducao(CondicaoPara(l.filtro, {{QStringLiteral("R"), QStringLiteral("RECDIS")}}));
        }
        if (a != Agregado::AlteracaoReceita && a != Agregado::Arrecadacao) return {};
        return CondicaoPara(categoria + l.filtro, receita);
    }
    case 7: {
        if (l.filtro.isEmpty()) return {};
        if (a == Agregado::Previsao) return CondicaoPara(l.filtro, receita);
        if (a != Agregado::AlteracaoReceita && a != Agregado::Arrecadacao) return {};
        return CondicaoPara(FiltroLista(QStringLiteral("7%;8%"), QStringLiteral("{R}.CODRE")) + l.filtro, receita);
    }
    case 5:  // the reserve line: forecast and its changes of the reserve codes
        if (l.seq != anexo5::LinhaReserva || (a != Agregado::Previsao && a != Agregado::AlteracaoReceita)) return {};
        return CondicaoPara(l.filtro, receita);
    case 2:
    case 8: {
        if (ehReceita(a) || a == Agregado::SaldoInicial || a == Agregado::Caixa) return {};
        if (l.quadro == 2 && l.filtro.isEmpty()) return {};
        const bool intra = l.quadro == 8 || l.tipo == Intra;
        const QString modalidade = intra ? QStringLiteral(" AND D.MODALIDADE = '91'") : QStringLiteral(" AND D.MODALIDADE <> '91'");
        // The appropriation statements read the appropriation's classification, the
        // execution statements the commitment's.
        const bool dotacao = a == Agregado::Dotacao || a == Agregado::AlteracaoDotacao;
        return modalidade + CondicaoPara(l.filtro, {{QStringLiteral("C"), dotacao ? QStringLiteral("D") : QStringLiteral("E")}});
    }
    case 6: {
        if (a != Agregado::SaldoInicial && a != Agregado::Caixa) return {};
        const QString contas = contasDoAtivo(l.seq, modoEntidade);
        return contas.isEmpty() ? QString() : FiltroLista(contas, QStringLiteral("C.BALCO"));
    }
    }
    return {};
}

namespace {

Currency zero()
{
    return Currency();
}

}  // namespace

QDate CalculoAnexo5::Fim(int bimestre, int ano)
{
    const QDate primeiro(ano, 2 * bimestre, 1);
    return QDate(ano, 2 * bimestre, primeiro.daysInMonth());
}

struct CalculoAnexo5::Impl {
    Tdm &dm;
    OpcoesAnexo5 o;
    const std::vector<LinhaAnexo5> &linhas;
    const std::vector<BlocoAnexo5> &blocos;
    bool modoEntidade = false;
    bool empenhadoStn = false;
    bool empenhadoPr = false;
    ParametrosConstrutor atual, anterior, anteriorAteOFim;
    // Sums of each statement sent, by database (false: the current one) and kind, by line.
    SomasAgregadosAnexo5 somas;
    // The previous-exercise store's value of the bimester, by SEQ (rows present only).
    std::map<int, Currency> armazem;

    Impl(Tdm &d, OpcoesAnexo5 op, const std::vector<LinhaAnexo5> &l, const std::vector<BlocoAnexo5> &b)
        : dm(d), o(std::move(op)), linhas(l), blocos(b)
    {
    }

    // Whether a count on the current database is not zero.
    bool existe(const QString &sql)
    {
        dm.LigaCadeiaClasse(dm.Conexao);
        ClientDataSet cds;
        ProgressoNulo p;
        ConstrutorAnexo c(dm, atual, cds, p, {});
        return c.SomaDireta(sql) != Currency();
    }

    // The sums of kind `a` on the current or the previous database, sent once for every
    // line of the table that reads that kind.
    const std::map<int, std::vector<Currency>> &agregado(Agregado a, bool doAnterior)
    {
        const auto chave = std::make_pair(doAnterior, a);
        if (auto it = somas.find(chave); it != somas.end()) return it->second;
        const Consulta q = consulta(a);
        std::vector<int> seqs;
        QStringList condicoes;
        for (const LinhaAnexo5 &l : linhas) {
            const QString c = CondicaoDaLinha(a, l, modoEntidade);
            if (c.isEmpty()) continue;
            seqs.push_back(l.seq);
            condicoes << c;
        }
        std::map<int, std::vector<Currency>> &porLinha = somas[chave];
        if (seqs.empty()) return porLinha;
        const QString modo = modoEntidade ? QStringLiteral(" AND (T.TIPO = 8)")
                                          : QStringLiteral(" AND (%1.TIPO = 'PR')").arg(q.tabelaModo);
        const QString sql = QString(q.sql).replace(Modo, modo);
        const ParametrosConstrutor &p = !doAnterior ? atual : a == Agregado::Caixa ? anteriorAteOFim : anterior;
        dm.LigaCadeiaClasse(doAnterior ? dm.ConexaoAnt : dm.Conexao);
        ClientDataSet cds;
        ProgressoNulo progresso;
        ConstrutorAnexo c(dm, p, cds, progresso, {});
        const auto resultado = c.SomasPorCondicao(sql, q.valor, condicoes, q.periodos);
        dm.LigaCadeiaClasse(dm.Conexao);
        for (std::size_t i = 0; i < seqs.size(); ++i) porLinha[seqs[i]] = resultado[i];
        return porLinha;
    }

    Currency soma(Agregado a, int seq, int periodo = 0, bool doAnterior = false)
    {
        const auto &porLinha = agregado(a, doAnterior);
        const auto it = porLinha.find(seq);
        return it == porLinha.end() ? zero() : it->second.at(std::size_t(periodo));
    }

    // The previous exercise's value of a line: its own statement on the previous
    // database; without one, the store (entity mode only); else 0. The store holds one
    // figure per line and bimester, what the line executed up to the bimester's end: it
    // has none for the commitments left unliquidated, which are then 0.
    Currency anteriorDe(Agregado a, int seq, int periodo)
    {
        if (o.baseAnterior) return soma(a, seq, periodo, true);
        if (!modoEntidade || a == Agregado::NaoProcessado) return zero();
        const auto it = armazem.find(seq);
        return it == armazem.end() ? zero() : it->second;
    }

    bool pelosEmpenhos(const LinhaAnexo5 &l) const
    {
        const bool sexto = SextoBimestre(o.bimestre);
        if (l.quadro == 8) return modoEntidade && empenhadoPr;
        return (sexto && empenhadoStn) || (modoEntidade && empenhadoPr);
    }

    Somas calculaLinha(const LinhaAnexo5 &l)
    {
        Somas v{};
        const int seq = l.seq;
        switch (l.quadro) {
        case 1:
        case 7:
            if (l.filtro.isEmpty()) break;
            {
                const bool ded = deducao(l, modoEntidade);
                const Agregado alteracao = ded ? Agregado::AlteracaoDeducao : Agregado::AlteracaoReceita;
                const Agregado arrecadacao = ded ? Agregado::ArrecadacaoDeducao : Agregado::Arrecadacao;
                v[PREV_INICIAL] = soma(Agregado::Previsao, seq);
                v[PREV_ATUAL] = v[PREV_INICIAL] + soma(alteracao, seq);
                v[PERIODO] = soma(arrecadacao, seq, 0);
                v[ACUMULADO] = soma(arrecadacao, seq, 1);
                v[ACUMULADO_ANT] = anteriorDe(arrecadacao, seq, 1);
            }
            break;
        case 2:
        case 8:
            if (l.quadro == 2 && l.filtro.isEmpty()) break;
            {
                const Agregado execucao = pelosEmpenhos(l) ? Agregado::Empenhado : Agregado::Liquidado;
                v[PREV_INICIAL] = soma(Agregado::Dotacao, seq);
                v[PREV_ATUAL] = v[PREV_INICIAL] + soma(Agregado::AlteracaoDotacao, seq);
                v[PERIODO] = soma(execucao, seq, 0);
                v[ACUMULADO] = soma(execucao, seq, 1);
                v[ACUMULADO_ANT] = anteriorDe(execucao, seq, 1);
                if (l.quadro == 2 && SextoBimestre(o.bimestre)) {
                    v[RP_NAO_PROCESSADO] = soma(Agregado::NaoProcessado, seq);
                    v[RP_NAO_PROCESSADO_ANT] = anteriorDe(Agregado::NaoProcessado, seq, 0);
                }
            }
            break;
        case 6:
            v[PREV_ATUAL] = o.bimestre == 1 ? soma(Agregado::SaldoInicial, seq) : soma(Agregado::Caixa, seq, 0);
            v[ACUMULADO] = soma(Agregado::Caixa, seq, 1);
            if (modoEntidade) v[ACUMULADO_ANT] = anteriorDe(Agregado::Caixa, seq, 1);
            break;
        default: break;
        }
        if (seq == anexo5::LinhaReserva) {
            v[PREV_INICIAL] = soma(Agregado::Previsao, seq);
            v[ACUMULADO] = v[PREV_INICIAL] + soma(Agregado::AlteracaoReceita, seq);
        }
        return v;
    }

    void leArmazem()
    {
        const QString caminho = o.pastaDados + QStringLiteral("ANX5_PREV_Q316.XML");
        if (!QFile::exists(caminho)) return;
        ClientDataSet cds;
        cds.LoadFromFile(caminho);
        const QString campo = QStringLiteral("VALOR%1").arg(o.bimestre, 2, 10, QLatin1Char('0'));
        for (cds.First(); !cds.Eof(); cds.Next()) {
            const int seq = cds.FieldByName(QStringLiteral("SEQ")).AsInteger();
            if (!armazem.count(seq)) armazem[seq] = cds.FieldByName(campo).AsCurrency();
        }
        cds.Close();
    }
};

CalculoAnexo5::CalculoAnexo5(Tdm &dm, OpcoesAnexo5 opcoes, const std::vector<LinhaAnexo5> *linhas,
                             const std::vector<BlocoAnexo5> *blocos)
    : d(std::make_unique<Impl>(dm, std::move(opcoes), linhas ? *linhas : LinhasAnexo5(),
                               blocos ? *blocos : BlocosAnexo5()))
{
}

CalculoAnexo5::~CalculoAnexo5() = default;

const SomasAgregadosAnexo5 &CalculoAnexo5::SomasLidas() const { return d->somas; }

std::array<Currency, ColunasAnexo5> TotalizaAnexo5(const QString &formula,
                                                   const std::map<int, std::array<Currency, ColunasAnexo5>> &valores)
{
    TabelaFormula tabela;
    for (const auto &[seq, v] : valores) tabela.push_back({double(seq), std::vector<Currency>(v.begin(), v.end())});
    const std::vector<Currency> r = FormulaLinha::Avalia(formula, ColunasAnexo5, PoliticaFormula::ValoresPorLinha(), tabela);
    std::array<Currency, ColunasAnexo5> s{};
    for (std::size_t k = 0; k < s.size() && k < r.size(); ++k) s[k] = r[k];
    return s;
}

std::vector<LinhaCalculadaAnexo5> CalculoAnexo5::Calcula(Progresso &progresso)
{
    Impl &x = *d;
    if (x.o.bimestre < 1 || x.o.bimestre > 6) throw ErroAplicacao(QStringLiteral("Especifique o Bimestre!"));
    if (x.o.divisor <= 0) throw ErroAplicacao(QStringLiteral(u"Unidade do relatório inválida (divisor %1).").arg(x.o.divisor));
    x.atual.DATAI = Inicio(x.o.bimestre, x.o.ano);
    x.atual.DATAF = Fim(x.o.bimestre, x.o.ano);
    x.atual.NUM_BIMESTRE = x.o.bimestre;
    x.atual.ANO_REF = QString::number(x.o.ano);
    x.anterior = x.atual;
    x.anterior.DATAI = Inicio(x.o.bimestre, x.o.ano - 1);
    x.anterior.DATAF = Fim(x.o.bimestre, x.o.ano - 1);
    x.anterior.ANO_REF = QString::number(x.o.ano - 1);
    // The previous exercise's asset balances are read up to the current period's end
    // date: on last year's database that is every movement of that year.
    x.anteriorAteOFim = x.anterior;
    x.anteriorAteOFim.DATAF = x.atual.DATAF;
    x.somas.clear();
    x.armazem.clear();

    // Read once per run: the mode, the commitment switches and the store.
    x.modoEntidade = x.existe(QStringLiteral("SELECT COUNT(*) FROM TABEMPRESA WHERE TIPO = 8"));
    m_modoEntidade = x.modoEntidade;
    x.empenhadoStn = x.existe(QStringLiteral("SELECT COUNT(*) FROM PARAMORC WHERE COALESCE(EMPENHADOSTN, 'N') = 'S'"));
    x.empenhadoPr = x.existe(QStringLiteral("SELECT COUNT(*) FROM PARAMORC WHERE COALESCE(EMPENHADOSPR, 'N') = 'S'"));
    if (x.modoEntidade && !x.o.baseAnterior) x.leArmazem();

    std::map<int, Somas> emReais;
    std::map<int, ValoresAnexo5> naUnidade;
    const double escala = double(Currency::Scale) * double(x.o.divisor);
    const auto divide = [&](const Somas &v) {
        ValoresAnexo5 r{};
        for (std::size_t k = 0; k < r.size(); ++k) r[k] = double(v[k].raw()) / escala;
        return r;
    };
    for (const BlocoAnexo5 &bloco : x.blocos) {
        for (const int seq : bloco.linhas) {
            const LinhaAnexo5 *l = nullptr;
            for (const LinhaAnexo5 &c : x.linhas)
                if (c.seq == seq) l = &c;
            if (!l) continue;
            try {
                const Somas v = x.calculaLinha(*l);
                emReais[seq] = v;
                naUnidade[seq] = divide(v);
            } catch (const std::exception &e) {
                x.dm.LigaCadeiaClasse(x.dm.Conexao);
                // What the database lacks is told as such, by the run, not by the line.
                if (const auto *banco = dynamic_cast<const db::DbError *>(&e); banco && banco->missingObject()) throw;
                throw ErroAplicacao(QStringLiteral("O seguinte erro ocorreu! (ID: %1)\rErro: %2")
                                        .arg(seq)
                                        .arg(QString::fromUtf8(e.what())));
            }
            progresso.avanca();
        }
        for (const int seq : bloco.formulas) {
            const LinhaAnexo5 *l = nullptr;
            for (const LinhaAnexo5 &c : x.linhas)
                if (c.seq == seq) l = &c;
            if (!l || !naUnidade.count(seq)) continue;
            // The operands are already in the unit; sums and differences are taken on
            // the exact reais and divided once (the same figure, without a double's drift).
            if (l->formula.contains(u'*') || l->formula.contains(u'/')) {
                std::map<int, Somas> unidade;
                for (const auto &[s, v] : naUnidade) {
                    Somas c{};
                    for (std::size_t k = 0; k < c.size(); ++k) c[k] = Currency::fromDouble(v[k]);
                    unidade[s] = c;
                }
                const Somas r = TotalizaAnexo5(l->formula, unidade);
                ValoresAnexo5 u{};
                for (std::size_t k = 0; k < u.size(); ++k) u[k] = r[k].toDouble();
                naUnidade[seq] = u;
                for (std::size_t k = 0; k < u.size(); ++k) emReais[seq][k] = Currency::fromDouble(u[k] * x.o.divisor);
            } else {
                emReais[seq] = TotalizaAnexo5(l->formula, emReais);
                naUnidade[seq] = divide(emReais[seq]);
            }
            progresso.avanca();
        }
    }
    std::vector<LinhaCalculadaAnexo5> r;
    for (const LinhaAnexo5 &l : x.linhas)
        if (naUnidade.count(l.seq)) r.push_back({&l, naUnidade[l.seq]});
    std::sort(r.begin(), r.end(), [](const auto &a, const auto &b) { return a.linha->seq < b.linha->seq; });
    return r;
}

std::vector<LinhaCalculadaAnexo5> CalculoAnexo5::GeraArquivo(Progresso &progresso)
{
    const QString caminho = d->o.pastaDados + QString::fromLatin1(ArquivoDados);
    if (QFile::exists(caminho) && !QFile::remove(caminho))
        throw ErroAplicacao(QStringLiteral(u"Não foi possível apagar o arquivo %1.").arg(caminho));
    auto linhas = Calcula(progresso);
    GravaArquivo(caminho, linhas, d->o.bimestre, d->o.divisor);
    return linhas;
}

void CalculoAnexo5::DefineCampos(ClientDataSet &cds, int bimestre)
{
    auto &defs = cds.FieldDefs();
    defs.Clear();
    defs.Add(QStringLiteral("QUADRO"), FieldType::Integer);
    defs.Add(QStringLiteral("SEQ"), FieldType::Integer);
    defs.Add(QStringLiteral("EXPORTAR"), FieldType::String, 10);
    defs.Add(QStringLiteral("NOME"), FieldType::String, 255);
    for (const char *c : {"PREV_INICIAL", "PREV_ATUAL", "PERIODO", "ACUMULADO", "ACUMULADO_ANT"})
        defs.Add(QString::fromLatin1(c), FieldType::Float);
    if (SextoBimestre(bimestre)) {
        defs.Add(QStringLiteral("RP_NAO_PROCESSADO"), FieldType::Float);
        defs.Add(QStringLiteral("RP_NAO_PROCESSADO_ANT"), FieldType::Float);
    }
    defs.Add(QStringLiteral("LINHAMA"), FieldType::Integer);
}

void CalculoAnexo5::GravaArquivo(const QString &caminho, const std::vector<LinhaCalculadaAnexo5> &linhas, int bimestre,
                                 int unidade)
{
    static const char *const colunas[] = {"PREV_INICIAL", "PREV_ATUAL", "PERIODO", "ACUMULADO",
                                          "ACUMULADO_ANT", "RP_NAO_PROCESSADO", "RP_NAO_PROCESSADO_ANT"};
    ClientDataSet cds;
    DefineCampos(cds, bimestre);
    // The run's period and unit on every row, for the summary annex to check.
    cds.FieldDefs().Add(QStringLiteral("BIMESTRE"), FieldType::Integer);
    cds.FieldDefs().Add(QStringLiteral("UNIDADE"), FieldType::Integer);
    cds.CreateDataSet();
    const int colunasGravadas = SextoBimestre(bimestre) ? ColunasAnexo5 : RP_NAO_PROCESSADO;
    for (const LinhaCalculadaAnexo5 &l : linhas) {
        cds.Append();
        cds.FieldByName(QStringLiteral("QUADRO")).SetAsInteger(l.linha->quadro);
        cds.FieldByName(QStringLiteral("SEQ")).SetAsInteger(l.linha->seq);
        // An export key longer than EXPORTAR keeps its first characters, as the file always held it.
        Field &exportar = cds.FieldByName(QStringLiteral("EXPORTAR"));
        exportar.SetAsString(l.linha->exportar.left(exportar.Size()));
        cds.FieldByName(QStringLiteral("NOME")).SetAsString(l.linha->nome);
        for (int k = 0; k < colunasGravadas; ++k)
            cds.FieldByName(QString::fromLatin1(colunas[k])).SetAsFloat(l.valores[std::size_t(k)]);
        cds.FieldByName(QStringLiteral("LINHAMA")).SetAsInteger(l.linha->linhama);
        cds.FieldByName(QStringLiteral("BIMESTRE")).SetAsInteger(bimestre);
        cds.FieldByName(QStringLiteral("UNIDADE")).SetAsInteger(unidade);
        cds.Post();
    }
    const QString erro = GravaArquivoAtomico(caminho, cds.XMLData());
    if (!erro.isEmpty())
        throw ErroAplicacao(QStringLiteral(u"Não foi possível gravar o arquivo %1: %2").arg(caminho, erro));
}

}  // namespace q582
