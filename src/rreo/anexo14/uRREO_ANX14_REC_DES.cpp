#include "rreo/anexo14/uRREO_ANX14_REC_DES.h"

#include "platform/dataset/ClientDataSet.h"

using namespace Qt::Literals::StringLiterals;

namespace q582 {

namespace {

const QString ORDEM = QStringLiteral("ORDEM");
const QString ACUMULADA = QStringLiteral("ACUMULADA");

// Revenue queries: no lower date bound, since each exercise has its own database. The
// line's condition ({R}: RECDIS) is appended last.
const QString SqlPrevisao = QStringLiteral(
    "SELECT COALESCE(SUM(TOTOR), 0) AS PREV_INICIAL FROM RECDIS WHERE CODRE IS NOT NULL");
const QString SqlAlteracao = QStringLiteral(
    "SELECT COALESCE(SUM(RECALP.VALOR), 0) AS ALTERACAO FROM RECALP "
    "INNER JOIN RECDIS ON RECDIS.FICHA = RECALP.FICHA WHERE RECALP.DTLAN <= :DATAF");
const QString SqlRealizada = QStringLiteral(
    "SELECT COALESCE(SUM(RECEIT.VAREC), 0) AS ACUMULADA FROM RECEIT "
    "INNER JOIN RECDIS ON RECDIS.FICHA = RECEIT.FICHA WHERE RECEIT.DTLAN <= :DATAF");
// Payments of the period from the accounts typed 'AA'; the line's condition tests
// {D}.CATEC (DESPES) and {T}.TIPO (DESDIS).
const QString SqlPagamentos = QStringLiteral(
    "SELECT COALESCE(SUM(A.VAPAG), 0) AS VAPAG FROM VIEWVAPAG_ORDPG(:DATAI_TXT, :DATAF_TXT) A "
    "INNER JOIN CHEQORD ON CHEQORD.ORDPG = A.ORDPG "
    "INNER JOIN DESCON ON DESCON.CONTA = CHEQORD.CONTA "
    "INNER JOIN DESPES ON A.PKEMP = DESPES.PKEMP "
    "INNER JOIN DESDIS ON DESPES.FICHA = DESDIS.FICHA "
    "WHERE DESCON.TIPO = 'AA'");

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
        {L{11, 1, 1, u"C"_s, u"2000.00.00"_s, u"RECEITAS DE CAPITAL"_s, {}, {}}},
        {L{0, 1, 2, u"C"_s, u"2210.00.00"_s, u"   ALIENAÇÃO DE ATIVOS"_s, {}, {}}},
        {L{12, 1, 3, u"C"_s, u"2210.00.00"_s, u"     Alienação de Bens Móveis"_s, u"Al-Moveis"_s,
           u"({R}.CODRE LIKE '221%')"_s}},
        {L{13, 1, 4, u"C"_s, u"2220.00.00"_s, u"     Alienação de Bens Imóveis"_s, u"Al-Imoveis"_s,
           u"({R}.CODRE LIKE '222%')"_s}},
        {F{1, u"3+4+"_s}},
        {F{2, u"3+4+"_s}},
        {L{0, 2, 5, u"C"_s, u"TOTAL     "_s, u"TOTAL"_s, {}, {}}},
        // The revenue section's total carries its lines rather than zeros.
        {F{5, u"3+4+"_s}},
        {L{0, 3, 6, u"D"_s, u"APLIC_RECUR"_s, u"APLICAÇÃO DOS RECURSOS DA ALIENAÇÃO DE ATIVOS"_s, {}, {}}},
        {L{21, 3, 7, u"D"_s, u"4.0.00.00"_s, u"  Despesas de Capital"_s, {}, {}}},
        {L{22, 3, 8, u"D"_s, u"4.4.00.00"_s, u"    Investimentos"_s, u"Investimen"_s,
           u"({D}.CATEC LIKE '4.4%')"_s}},
        {L{23, 3, 9, u"D"_s, u"4.5.00.00"_s, u"    Inversões Financeiras"_s, u"InversoesF"_s,
           u"({D}.CATEC LIKE '4.5%')"_s}},
        {L{24, 3, 10, u"D"_s, u"4.6.00.00"_s, u"    Amortização da Dívida"_s, u"Amortizaca"_s,
           u"({D}.CATEC LIKE '4.6%')"_s}},
        {F{7, u"8+9+10+"_s}},
        {L{25, 3, 11, u"D"_s, u"3.0.00.00"_s, u"  Despesas Correntes dos Regimes de Previdência"_s, {}, {}}},
        {L{27, 3, 12, u"D"_s, u"3.0.00.PR"_s, u"     Regime Próprio dos Servidores Públicos"_s, u"CorrenRPPS"_s,
           u"({D}.CATEC LIKE '3%') AND ({T}.TIPO = 'PR')"_s}},
        {F{11, u"12+"_s}},
        {L{0, 4, 13, u"D"_s, u"TOTAL_DESPESA"_s, u"TOTAL"_s, {}, {}}},
        {F{13, u"7+11+"_s}},
        // The application section's heading carries the application of the proceeds,
        // which the summary annex reads from this line.
        {F{6, u"7+11+"_s}},
        {L{31, 5, 14, u"S"_s, u"SALDO_APLICAR"_s, u"SALDO FINANCEIRO A APLICAR"_s, {}, {}}},
    };
    return passos;
}

namespace {

// The line's condition appended to its statement: revenue lines on RECDIS, payment lines
// on DESPES and DESDIS.
QString filtroDe(const QString &natu, const QString &condicao)
{
    const AliasesCondicao aliases = natu == u"C"
                                        ? AliasesCondicao{{u"R"_s, u"RECDIS"_s}}
                                        : AliasesCondicao{{u"D"_s, u"DESPES"_s}, {u"T"_s, u"DESDIS"_s}};
    return u" AND "_s + CondicaoPara(condicao, aliases) + u' ';
}

}  // namespace

void TRREO_ANX14_REC_DES::Inclui_Linha(ConstrutorAnexo &c, const Linha &l)
{
    std::vector<Currency> valores;  // PREV_INICIAL, ALTERACAO, PREV_ATUAL, ACUMULADA, SALDO
    const QString filtro = l.condicao.isEmpty() ? QString() : filtroDe(l.natu, l.condicao);
    if (!filtro.isEmpty() && l.natu == u"C") {
        const Currency previsao = c.Soma(SqlPrevisao + filtro);
        const Currency alteracao = c.Soma(SqlAlteracao + filtro);
        const Currency realizada = c.Soma(SqlRealizada + filtro);
        // The updated forecast and the balance come from the raw sums, then each column
        // is brought to the unit on its own.
        valores = {c.NaUnidade(previsao), c.NaUnidade(alteracao), c.NaUnidade(previsao + alteracao),
                   c.NaUnidade(realizada), c.NaUnidade(previsao + alteracao - realizada)};
    } else if (!filtro.isEmpty()) {
        const Currency pagamentos = c.NaUnidade(c.Soma(SqlPagamentos + filtro));
        valores = {pagamentos, Currency(), pagamentos, Currency(), pagamentos};
    } else if (l.ordem == 14) {
        // Both operands are already in the chosen unit.
        const Currency saldo = c.ValorDaLinha(1, ACUMULADA) - c.ValorDaLinha(6, ACUMULADA);
        valores = {Currency(), Currency(), Currency(), saldo, saldo};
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

void TRREO_ANX14_REC_DES::GeraQuadro(ClientDataSet &CDS, Progresso &BARRAPROGRESSO,
                                     const ParametrosConstrutor &parametros, Tdm &dm)
{
    ConstrutorAnexo c(dm, parametros, CDS, BARRAPROGRESSO, definicao());
    c.Prepara();
    c.ExecutaPassos(Passos(), [&c](const Linha &l) { Inclui_Linha(c, l); });
    c.Conclui();
}

QStringList TRREO_ANX14_REC_DES::Consultas()
{
    QStringList sql;
    for (const auto &p : Passos()) {
        const auto *l = std::get_if<Linha>(&p.passo);
        if (!l || l->condicao.isEmpty()) continue;
        const QString filtro = filtroDe(l->natu, l->condicao);
        if (l->natu == u"C") sql << SqlPrevisao + filtro << SqlAlteracao + filtro << SqlRealizada + filtro;
        else sql << SqlPagamentos + filtro;
    }
    return sql;
}

}  // namespace q582
