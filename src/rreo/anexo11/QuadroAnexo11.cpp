#include "rreo/anexo11/QuadroAnexo11.h"

#include "platform/Progresso.h"
#include "platform/dataset/ClientDataSet.h"

#include <QVariant>

namespace q582 {

namespace {

const QString PREV_INICIAL = QStringLiteral("PREV_INICIAL");
const QString PREV_ATUAL = QStringLiteral("PREV_ATUAL");
const QString PERIODO = QStringLiteral("PERIODO");
const QString ACUMULADA = QStringLiteral("ACUMULADA");
const QString SALDO = QStringLiteral("SALDO");

// Revenue from credit operations: the records whose code begins with '21'. No lower date
// bound: each exercise has its own database.
const QString SqlPrevisao = QStringLiteral("SELECT COALESCE(SUM(R.TOTOR), 0) FROM RECDIS R WHERE R.CODRE LIKE '21%'");
const QString SqlAtualizacoes = QStringLiteral(
    "SELECT COALESCE(SUM(A.VALOR), 0) FROM RECDIS R INNER JOIN RECALP A ON A.FICHA = R.FICHA "
    "WHERE R.CODRE LIKE '21%' AND A.DTLAN <= :DATAF");
const QString SqlRealizada = QStringLiteral(
    "SELECT COALESCE(SUM(E.VAREC), 0) FROM RECDIS R INNER JOIN RECEIT E ON E.FICHA = R.FICHA "
    "WHERE R.CODRE LIKE '21%' AND E.DTLAN <= :DATAF");
// Capital expenditure: the appropriations classified '4'.
const QString SqlDotacao = QStringLiteral("SELECT COALESCE(SUM(O.DOTAC), 0) FROM DESORC O WHERE O.CATEC LIKE '4%'");
const QString SqlAlteracoes = QStringLiteral(
    "SELECT COALESCE(SUM(A.VALOR), 0) FROM DESDIS T INNER JOIN DESALD A ON A.FICHA = T.FICHA "
    "WHERE T.CATEC LIKE '4%' AND A.DTLAN <= :DATAF");
// The capital commitments first (found through the index on CATEC), each one's
// liquidations reached through the index on the commitment: the key written as an
// expression keeps the engine from reading every liquidation of the year and looking its
// commitment up (scale 500: 0.09 s instead of 0.65-1.1 s).
const QString SqlLiquidada = QStringLiteral(
    "SELECT COALESCE(SUM(L.VADEM), 0) FROM DESPES D INNER JOIN VIEWLIQ L ON L.PKEMP = D.PKEMP + 0 "
    "WHERE D.CATEC LIKE '4%' AND L.DATAE <= :DATAF");
// Commitments still unliquidated at year end, summed exactly (NUMERIC, not a double).
const QString SqlNaoProcessados = QStringLiteral(
    "SELECT COALESCE(SUM(A.NPROCESSADO), 0) FROM CALCULA_APAGAR(:DATAF_TXT) A "
    "INNER JOIN DESPES D ON D.PKEMP = A.PKEMP "
    "INNER JOIN DESDIS T ON T.FICHA = D.FICHA "
    "WHERE T.EXTRA = 'N' AND T.CATEC LIKE '4%'");

DefinicaoAnexo definicao()
{
    return {
        {
            {QStringLiteral("NATUR"), FieldType::String, 1},
            {QStringLiteral("GRUPO"), FieldType::Integer},
            {QStringLiteral("ORDEM"), FieldType::Integer},
            {QStringLiteral("CODIGO"), FieldType::String, 20},
            {QStringLiteral("NOME"), FieldType::String, 80},
            {QStringLiteral("EXPORTAR"), FieldType::String, 10},
            {PREV_INICIAL, FieldType::Float},
            {PREV_ATUAL, FieldType::Float},
            {PERIODO, FieldType::Float},
            {ACUMULADA, FieldType::Float},
            {SALDO, FieldType::Float},
            {QStringLiteral("LINHAMA"), FieldType::Integer},
        },
        QStringLiteral("ORDEM"),
        {PREV_INICIAL, PREV_ATUAL, PERIODO, ACUMULADA, SALDO},
        QStringLiteral("ORDEM"),
        -1,     // the window's gauge keeps its maximum
        false,
        {},
    };
}

// One line's amounts in reais, in the dataset's column order.
struct Valores {
    Currency inicial, atual, periodo, acumulada, saldo;
};

// Inclui_Conta: appends one line with its amounts divided by the unit's divisor, unrounded.
void Inclui_Conta(ConstrutorAnexo &c, int grupo, int ordem, const char *natureza, const char *codigo,
                  const QString &nome, const char *exportar, int linhama, const Valores &v)
{
    const double divisor = c.Parametros().DIVISOR;
    const auto naUnidade = [divisor](Currency reais) { return QVariant(reais.toDouble() / divisor); };
    c.AcrescentaLinha({{QStringLiteral("NATUR"), QString::fromLatin1(natureza)},
                       {QStringLiteral("GRUPO"), grupo},
                       {QStringLiteral("ORDEM"), ordem},
                       {QStringLiteral("CODIGO"), QString::fromLatin1(codigo)},
                       {QStringLiteral("NOME"), nome},
                       {QStringLiteral("EXPORTAR"), QString::fromLatin1(exportar)},
                       {PREV_INICIAL, naUnidade(v.inicial)},
                       {PREV_ATUAL, naUnidade(v.atual)},
                       {PERIODO, naUnidade(v.periodo)},
                       {ACUMULADA, naUnidade(v.acumulada)},
                       {SALDO, naUnidade(v.saldo)},
                       {QStringLiteral("LINHAMA"), linhama}});
}

}  // namespace

void QuadroAnexo11::DefineCampos(ClientDataSet &cds)
{
    cds.Close();
    cds.FieldDefs().Clear();
    for (const CampoAnexo &c : definicao().campos) cds.FieldDefs().Add(c.nome, c.tipo, c.tamanho);
}

QuadroAnexo11::Somas QuadroAnexo11::LeSomas(ConstrutorAnexo &c)
{
    Somas s;
    s.previsaoInicial = c.Soma(SqlPrevisao);
    s.atualizacoes = c.Soma(SqlAtualizacoes);
    s.realizada = c.Soma(SqlRealizada);
    s.dotacaoInicial = c.Soma(SqlDotacao);
    s.alteracoes = c.Soma(SqlAlteracoes);
    s.liquidada = c.Soma(SqlLiquidada);
    const QDate fim = c.Parametros().DATAF;
    if (fim.month() == 12 && fim.day() == 31) s.naoProcessados = c.Soma(SqlNaoProcessados);
    return s;
}

void QuadroAnexo11::GeraQuadro(Tdm &dm, const ParametrosConstrutor &parametros, ClientDataSet &cdsReceitas,
                               ClientDataSet &cdsDespesas, ClientDataSet &cdsApuracao, Progresso &progresso)
{
    // Every run redefines the three datasets (a file loaded into one may have left
    // another layout).
    for (ClientDataSet *cds : {&cdsReceitas, &cdsDespesas, &cdsApuracao}) DefineCampos(*cds);
    ConstrutorAnexo receitas(dm, parametros, cdsReceitas, progresso, definicao());
    ConstrutorAnexo despesas(dm, parametros, cdsDespesas, progresso, definicao());
    ConstrutorAnexo apuracao(dm, parametros, cdsApuracao, progresso, definicao());
    for (ConstrutorAnexo *c : {&receitas, &despesas, &apuracao}) c->Prepara();

    const Somas s = LeSomas(receitas);
    progresso.avanca(30);

    const Currency previsaoAtual = s.previsaoInicial + s.atualizacoes;
    const Valores receita{s.previsaoInicial, previsaoAtual, {}, s.realizada, previsaoAtual - s.realizada};
    Inclui_Conta(receitas, 1, LinhaReceitas, "C", "2100.00.00", QStringLiteral("RECEITAS DE OPERAÇÃO DE CRÉDITO (I)"),
                 "OperCredit", 14, receita);

    const Currency dotacaoAtual = s.dotacaoInicial + s.alteracoes;
    const Valores capital{s.dotacaoInicial, dotacaoAtual, s.liquidada, s.naoProcessados,
                          dotacaoAtual - (s.liquidada + s.naoProcessados)};
    Inclui_Conta(despesas, 2, LinhaDespesasCapital, "D", "4.00.00.00", QStringLiteral("DESPESAS DE CAPITAL"),
                 "Desp Capit", 20, capital);
    Inclui_Conta(despesas, 2, 3, "D", "4.00.00.01", QStringLiteral(" ( - ) Incentivos Fiscais a Contribuinte"),
                 "Ince Contr", 21, {});
    Inclui_Conta(despesas, 2, 4, "D", "4.00.00.02",
                 QStringLiteral(" ( - ) Incentivos Fiscais a Contribuinte por Instituições Financeiras"), "Ince InFin",
                 22, {});
    // No incentive is ever deducted: the net line is line 2.
    Inclui_Conta(despesas, 2, LinhaDespesasLiquida, "D", "4.00.00.00",
                 QStringLiteral("DESPESAS DE CAPITAL LÍQUIDA (II)"), "", 24, capital);

    // The result from the amounts in reais, divided once.
    const Valores resultado{{},
                            receita.atual - capital.atual,
                            {},
                            receita.acumulada - (capital.periodo + capital.acumulada),
                            receita.saldo - capital.saldo};
    Inclui_Conta(apuracao, 3, LinhaResultado, "D", "DIFERENCA",
                 QStringLiteral("RESULTADO PARA APURAÇÃO DA REGRA DE OURO (III) = (I - II)"), "", 27, resultado);
    progresso.avanca(30);
    for (ConstrutorAnexo *c : {&receitas, &despesas, &apuracao}) c->Conclui();
}

}  // namespace q582
