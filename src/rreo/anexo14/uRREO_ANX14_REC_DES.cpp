#include "rreo/anexo14/uRREO_ANX14_REC_DES.h"

#include "platform/dataset/ClientDataSet.h"
#include "platform/db/Query.h"

namespace q582 {

namespace {

const QString ORDEM = QStringLiteral("ORDEM");
const QString ACUMULADA = QStringLiteral("ACUMULADA");

// Each statement serves every line of its kind: %1 holds one column per line,
// SUM(CASE WHEN <the line's condition> THEN <amount> END) (see SomasPorCondicao).
//
// Revenue: no lower date bound, since each exercise has its own database. R is the
// revenue record ({R}). The statements keep only the records that some line reads, so
// that they enter from those few records through the CODRE index and reach just their
// movements through the record key (grouping the year's receipts first would still
// read every one of them).
const QString SqlPrevisao = QStringLiteral("SELECT %1 FROM RECDIS R WHERE R.CODRE IS NOT NULL");
const QString SqlAlteracao =
    QStringLiteral("SELECT %1 FROM RECDIS R INNER JOIN RECALP A ON A.FICHA = R.FICHA WHERE A.DTLAN <= :DATAF");
const QString SqlRealizada =
    QStringLiteral("SELECT %1 FROM RECDIS R INNER JOIN RECEIT E ON E.FICHA = R.FICHA WHERE E.DTLAN <= :DATAF");

// The application of the proceeds. T is the appropriation ({T}: TIPO); the payments read
// the classification on the commitment D ({D}: CATEC), the budget on the appropriation.
//
// The appropriations funded by the proceeds, which both the budget and the payments
// count: budget appropriations whose earmarked resource is the resource of an account
// typed 'AA' and of no other account, and is not the ordinary resource (link type 'R'):
// the law keeps the proceeds apart, so a resource shared with ordinary money cannot tell
// their budget apart (the window names such accounts, see RecursosForaDaAplicacao).
const QString DotacaoDaAlienacao = QStringLiteral(
    "T.EXTRA = 'N' "
    "AND EXISTS (SELECT 1 FROM DESCON C WHERE C.TIPO = 'AA' "
    "AND C.VINGRUPO = T.VINGRUPO AND C.VINCODIGO = T.VINCODIGO) "
    "AND NOT EXISTS (SELECT 1 FROM DESCON O WHERE O.TIPO IS DISTINCT FROM 'AA' "
    "AND O.VINGRUPO = T.VINGRUPO AND O.VINCODIGO = T.VINCODIGO) "
    "AND NOT EXISTS (SELECT 1 FROM VINCODIGO V WHERE V.TIPO = 'R' "
    "AND V.VINGRUPO = T.VINGRUPO AND V.VINCODIGO = T.VINCODIGO)");
// The payments of the period made from the accounts typed 'AA', on those appropriations:
// the suite's procedure gives the period's payment orders with the commitment paid, the
// payment orders' table CHEQORD the account each was paid from. The procedure cannot be
// looked up by key: met with each order and its account through their keys, every
// payment of the period costs two lookups and its commitment's two more (the run 2.0 s
// at scale 500, where the procedure alone takes 0.21 s). Instead the 'AA' accounts'
// orders (X, a few, through the orders' account key) and the procedure's rows are met
// by hashing ("+ 0" on both keys leaves the engine no index to walk), then summed by
// commitment, so that only the 'AA' payments reach their commitment and appropriation
// (the run 0.44 s).
const QString SqlPagamentos = QStringLiteral(
    "SELECT %1 FROM (SELECT A.PKEMP, SUM(A.VAPAG) AS VAPAG FROM VIEWVAPAG_ORDPG(:DATAI_TXT, :DATAF_TXT) A "
    "INNER JOIN (SELECT CH.ORDPG FROM DESCON C INNER JOIN CHEQORD CH ON CH.CONTA = C.CONTA WHERE C.TIPO = 'AA') X "
    "ON X.ORDPG + 0 = A.ORDPG + 0 GROUP BY A.PKEMP) P "
    "INNER JOIN DESPES D ON D.PKEMP = P.PKEMP "
    "INNER JOIN DESDIS T ON T.FICHA = D.FICHA "
    "WHERE ") + DotacaoDaAlienacao;
// The 'AA' accounts whose resource the rule above leaves out, and why.
const QString SqlRecursosForaDaAplicacao = QStringLiteral(
    "SELECT C.CONTA, C.NOME, C.VINGRUPO, C.VINCODIGO, "
    "CASE WHEN EXISTS (SELECT 1 FROM VINCODIGO V WHERE V.TIPO = 'R' AND V.VINGRUPO = C.VINGRUPO "
    "AND V.VINCODIGO = C.VINCODIGO) THEN 1 ELSE 0 END, "
    "CASE WHEN EXISTS (SELECT 1 FROM DESCON O WHERE O.TIPO IS DISTINCT FROM 'AA' AND O.VINGRUPO = C.VINGRUPO "
    "AND O.VINCODIGO = C.VINCODIGO) THEN 1 ELSE 0 END "
    "FROM DESCON C WHERE C.TIPO = 'AA' ORDER BY C.CONTA");
// The balance to apply that the previous exercises left: what the 'AA' accounts held on
// 1 January.
const QString SqlSaldoAnterior =
    QStringLiteral("SELECT COALESCE(SUM(C.SALDOINICIAL), 0) FROM DESCON C WHERE C.TIPO = 'AA'");
// Their initial appropriation, and their changes up to the period end (no lower bound,
// as for revenue).
const QString SqlDotacao = QStringLiteral("SELECT %1 FROM DESDIS T WHERE ") + DotacaoDaAlienacao;
const QString SqlCreditos =
    QStringLiteral("SELECT %1 FROM DESDIS T INNER JOIN DESALD A ON A.FICHA = T.FICHA WHERE A.DTLAN <= :DATAF AND ") +
    DotacaoDaAlienacao;

DefinicaoAnexo definicao()
{
    return {
        {
            {QStringLiteral("GRUPO"), FieldType::Integer},
            {ORDEM, FieldType::Integer},
            {QStringLiteral("LINHAMA"), FieldType::Integer},
            {QStringLiteral("NATU"), FieldType::String, 2},
            {QStringLiteral("CODIGO"), FieldType::String, 25},
            {QStringLiteral("NOME"), FieldType::String, 80},
            {QStringLiteral("EXPORTAR"), FieldType::String, 10},
            {QStringLiteral("PREV_INICIAL"), FieldType::Float},
            {QStringLiteral("ALTERACAO"), FieldType::Float},
            {QStringLiteral("PREV_ATUAL"), FieldType::Float},
            {ACUMULADA, FieldType::Float},
            {QStringLiteral("SALDO"), FieldType::Float},
        },
        ORDEM,
        {QStringLiteral("PREV_INICIAL"), QStringLiteral("ALTERACAO"), QStringLiteral("PREV_ATUAL"), ACUMULADA,
         QStringLiteral("SALDO")},
        QStringLiteral("NATU;GRUPO;ORDEM"),
        20,
        false,
        {},  // annex XIV keeps no file of its own
    };
}

}  // namespace

const std::vector<PassoAnexo<TRREO_ANX14_REC_DES::Linha>> &TRREO_ANX14_REC_DES::Passos()
{
    using L = Linha;
    using F = FormulaAnexo;
    static const std::vector<PassoAnexo<Linha>> passos = {
        {L{11, 1, 1, QStringLiteral("C"), QStringLiteral("2000.00.00"), QStringLiteral("RECEITAS DE CAPITAL"), {}, {}}},
        {L{0,
           1,
           2,
           QStringLiteral("C"),
           QStringLiteral("2210.00.00"),
           QStringLiteral("   ALIENAÇÃO DE ATIVOS"),
           {},
           {}}},
        {L{12, 1, 3, QStringLiteral("C"), QStringLiteral("2210.00.00"), QStringLiteral("     Alienação de Bens Móveis"),
           QStringLiteral("Al-Moveis"), QStringLiteral("({R}.CODRE LIKE '221%')")}},
        {L{13, 1, 4, QStringLiteral("C"), QStringLiteral("2220.00.00"),
           QStringLiteral("     Alienação de Bens Imóveis"), QStringLiteral("Al-Imoveis"),
           QStringLiteral("({R}.CODRE LIKE '222%')")}},
        {F{1, QStringLiteral("3+4+")}},
        {F{2, QStringLiteral("3+4+")}},
        {L{0, 2, 5, QStringLiteral("C"), QStringLiteral("TOTAL     "), QStringLiteral("TOTAL"), {}, {}}},
        // The revenue section's total carries its lines rather than zeros.
        {F{5, QStringLiteral("3+4+")}},
        {L{0,
           3,
           6,
           QStringLiteral("D"),
           QStringLiteral("APLIC_RECUR"),
           QStringLiteral("APLICAÇÃO DOS RECURSOS DA ALIENAÇÃO DE ATIVOS"),
           {},
           {}}},
        {L{21,
           3,
           7,
           QStringLiteral("D"),
           QStringLiteral("4.0.00.00"),
           QStringLiteral("  Despesas de Capital"),
           {},
           {}}},
        {L{22, 3, 8, QStringLiteral("D"), QStringLiteral("4.4.00.00"), QStringLiteral("    Investimentos"),
           QStringLiteral("Investimen"), QStringLiteral("({D}.CATEC LIKE '4.4%')")}},
        {L{23, 3, 9, QStringLiteral("D"), QStringLiteral("4.5.00.00"), QStringLiteral("    Inversões Financeiras"),
           QStringLiteral("InversoesF"), QStringLiteral("({D}.CATEC LIKE '4.5%')")}},
        {L{24, 3, 10, QStringLiteral("D"), QStringLiteral("4.6.00.00"), QStringLiteral("    Amortização da Dívida"),
           QStringLiteral("Amortizaca"), QStringLiteral("({D}.CATEC LIKE '4.6%')")}},
        {F{7, QStringLiteral("8+9+10+")}},
        {L{25,
           3,
           11,
           QStringLiteral("D"),
           QStringLiteral("3.0.00.00"),
           QStringLiteral("  Despesas Correntes dos Regimes de Previdência"),
           {},
           {}}},
        {L{27, 3, 12, QStringLiteral("D"), QStringLiteral("3.0.00.PR"),
           QStringLiteral("     Regime Próprio dos Servidores Públicos"), QStringLiteral("CorrenRPPS"),
           QStringLiteral("({D}.CATEC LIKE '3%') AND ({T}.TIPO = 'PR')")}},
        {F{11, QStringLiteral("12+")}},
        {L{0, 4, 13, QStringLiteral("D"), QStringLiteral("TOTAL_DESPESA"), QStringLiteral("TOTAL"), {}, {}}},
        {F{13, QStringLiteral("7+11+")}},
        // The application section's heading carries the application of the proceeds,
        // which the summary annex reads from this line.
        {F{6, QStringLiteral("7+11+")}},
        {L{31,
           5,
           14,
           QStringLiteral("S"),
           QStringLiteral("SALDO_APLICAR"),
           QStringLiteral("SALDO FINANCEIRO A APLICAR"),
           {},
           {}}},
    };
    return passos;
}

namespace {

// The lines of one kind in a run, with their conditions as written in the line table.
struct LinhasDoTipo {
    std::vector<int> ordens;
    QStringList condicoes;

    // The conditions on a statement whose commitment classification ({D}) is read on
    // `classificacao`: the revenue record is R, the appropriation T.
    QStringList para(const QString &classificacao) const
    {
        QStringList r;
        for (const QString &c : condicoes)
            r << CondicaoPara(c, {{QStringLiteral("R"), QStringLiteral("R")},
                                  {QStringLiteral("D"), classificacao},
                                  {QStringLiteral("T"), QStringLiteral("T")}});
        return r;
    }
    // As fragments of the statement's sums, " AND (...)".
    QStringList fragmentos(const QString &classificacao) const
    {
        QStringList f;
        for (const QString &c : para(classificacao)) f << QStringLiteral(" AND ") + c;
        return f;
    }
    // Only the rows that some line reads: " AND (line OR line ...)".
    QString algumaDelas(const QString &classificacao) const
    {
        return QStringLiteral(" AND (") + para(classificacao).join(QStringLiteral(" OR ")) + u')';
    }
};

}  // namespace

TRREO_ANX14_REC_DES::SomasLinhas TRREO_ANX14_REC_DES::Somas(ConstrutorAnexo &c)
{
    LinhasDoTipo receitas, aplicacao;
    for (const Linha *l : c.LinhasDaExecucao(Passos())) {
        if (l->condicao.isEmpty()) continue;
        LinhasDoTipo &tipo = l->natu == u"C" ? receitas : aplicacao;
        tipo.ordens.push_back(l->ordem);
        tipo.condicoes << l->condicao;
    }
    // One statement's sums for every line of a kind, appended to each line's figures.
    SomasLinhas somas;
    const auto soma = [&](const LinhasDoTipo &linhas, const QString &classificacao, const QString &sql,
                          const QString &valor) {
        const auto porLinha = c.SomasPorCondicao(sql, valor, linhas.fragmentos(classificacao), {QString()});
        for (std::size_t i = 0; i < linhas.ordens.size(); ++i) somas[linhas.ordens[i]].push_back(porLinha[i].at(0));
    };
    if (!receitas.ordens.empty()) {
        const QString r = QStringLiteral("R");
        const QString soDasLinhas = receitas.algumaDelas(r);
        soma(receitas, r, SqlPrevisao + soDasLinhas, QStringLiteral("R.TOTOR"));
        soma(receitas, r, SqlAlteracao + soDasLinhas, QStringLiteral("A.VALOR"));
        soma(receitas, r, SqlRealizada + soDasLinhas, QStringLiteral("E.VAREC"));
    }
    if (!aplicacao.ordens.empty()) {
        // The appropriation's own classification for its budget, the commitment's for
        // what was paid.
        const QString t = QStringLiteral("T"), d = QStringLiteral("D");
        soma(aplicacao, t, SqlDotacao + aplicacao.algumaDelas(t), QStringLiteral("T.DOTAC"));
        soma(aplicacao, t, SqlCreditos + aplicacao.algumaDelas(t), QStringLiteral("A.VALOR"));
        soma(aplicacao, d, SqlPagamentos, QStringLiteral("P.VAPAG"));
    }
    return somas;
}

void TRREO_ANX14_REC_DES::Inclui_Linha(ConstrutorAnexo &c, const Linha &l, const SomasLinhas &somas)
{
    std::vector<Currency> valores;  // PREV_INICIAL, ALTERACAO, PREV_ATUAL, ACUMULADA, SALDO
    const auto it = somas.find(l.ordem);
    if (it != somas.end()) {
        // Revenue: forecast, its changes, realised; application: appropriation, its
        // changes, paid. The updated figure and the balance come from the raw sums, then
        // each column is brought to the unit on its own.
        const Currency inicial = it->second.at(0);
        const Currency alteracao = it->second.at(1);
        const Currency realizada = it->second.at(2);
        valores = {c.NaUnidade(inicial), c.NaUnidade(alteracao), c.NaUnidade(inicial + alteracao),
                   c.NaUnidade(realizada), c.NaUnidade(inicial + alteracao - realizada)};
    } else if (l.ordem == LinhaSaldoAplicar) {
        // The previous exercises' balance (e), the exercise's (f) = realised revenue less
        // the application, both operands already in the chosen unit, and the two together.
        const Currency anterior = c.NaUnidade(c.Soma(SqlSaldoAnterior));
        const Currency doExercicio =
            c.ValorDaLinha(LinhaReceitasCapital, ACUMULADA) - c.ValorDaLinha(LinhaAplicacao, ACUMULADA);
        valores = {Currency(), Currency(), anterior, doExercicio, anterior + doExercicio};
    }
    c.AcrescentaLinha({{QStringLiteral("LINHAMA"), l.linhama},
                       {QStringLiteral("GRUPO"), l.grupo},
                       {ORDEM, l.ordem},
                       {QStringLiteral("NATU"), l.natu},
                       {QStringLiteral("CODIGO"), l.codigo},
                       {QStringLiteral("NOME"), l.nome},
                       {QStringLiteral("EXPORTAR"), l.exportar}},
                      valores);
}

std::vector<TRREO_ANX14_REC_DES::RecursoFora> TRREO_ANX14_REC_DES::RecursosForaDaAplicacao(db::Connection &conexao)
{
    std::vector<RecursoFora> r;
    db::Query q(conexao, SqlRecursosForaDaAplicacao);
    for (q.open(); !q.eof(); q.next()) {
        const bool ordinario = q.value(4).toInt() != 0, compartilhado = q.value(5).toInt() != 0;
        if (!ordinario && !compartilhado) continue;
        r.push_back({q.value(0).toInt(), q.value(1).toString().trimmed(), q.value(2).toString().trimmed(),
                     q.value(3).toString().trimmed(), ordinario, compartilhado});
    }
    return r;
}

QString TRREO_ANX14_REC_DES::AvisoRecursosFora(const std::vector<RecursoFora> &fora)
{
    if (fora.empty()) return {};
    QStringList linhas{QStringLiteral(u"Aplicação dos recursos da alienação de ativos: as dotações dos recursos abaixo, "
                                      u"e os pagamentos delas, ficam fora da aplicação, pois o recurso não é exclusivo "
                                      u"da alienação:")};
    for (const RecursoFora &f : fora) {
        QStringList motivos;
        if (f.ordinario) motivos << QStringLiteral(u"é o recurso ordinário (tipo 'R')");
        if (f.compartilhado) motivos << QStringLiteral(u"também é de contas bancárias não tipo 'AA'");
        linhas << QStringLiteral(u"- conta %1 - %2, recurso %3/%4: %5")
                      .arg(QString::number(f.conta), f.nome, f.vingrupo, f.vincodigo, motivos.join(QStringLiteral(" e ")));
    }
    linhas << QStringLiteral(u"Cadastre um recurso próprio para a alienação de ativos, só nas contas tipo 'AA'.");
    return linhas.join(u'\n');
}

void TRREO_ANX14_REC_DES::GeraQuadro(ClientDataSet &CDS, Progresso &BARRAPROGRESSO,
                                     const ParametrosConstrutor &parametros, Tdm &dm)
{
    ConstrutorAnexo c(dm, parametros, CDS, BARRAPROGRESSO, definicao());
    c.Prepara();
    const SomasLinhas somas = Somas(c);
    c.ExecutaPassos(Passos(), [&c, &somas](const Linha &l) { Inclui_Linha(c, l, somas); });
    c.Conclui();
}

}  // namespace q582
