// The seven RREO files of the SIGAP export, built from store fixtures as the RREO report
// windows leave them in SIGAP mode.

#include "sigap/EscritoresRREO.h"
#include "sigap/LeiautesSigap.h"

#include "platform/ErroAplicacao.h"
#include "sigap/EsquemaSigap.h"
#include "sigap/FixturaSigap.h"

#include "platform/xml/DocumentoXml.h"

#include <QFile>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace q582;
using namespace q582::sigap;
using namespace q582::teste;

namespace {

constexpr auto I = FieldType::Integer;

class EscritoresRREO : public TesteEscritoresSigap {
protected:
    // An invalid QVariant stands for "no goal entered": the store is still written with its
    // columns but holds no row. That differs from a store that does not exist, which is an error
    // for the export. A valid value gives exactly one row.
    void GravaMeta(const QVariant &valor)
    {
        GravaDados(v.PastaDados + armazem::MetaFiscal, {{u"NOME"_s, S}, {u"VALOR"_s, FieldType::Currency}},
                   valor.isValid() ? QList<QVariantList>{{u"Meta"_s, valor}} : QList<QVariantList>{});
    }
};

// Shared by both nominal result tests, so that the run with rows and the run without rows see the
// same columns.
const QList<CampoFixtura> CamposAnexo6{{u"SIGAPLRF_RO"_s, S}, {u"DESCRLRF_RO"_s, S}, {u"C"_s, F}, {u"E"_s, F},
                                       {u"G"_s, F}};

const QStringList ElementosRnd{u"rndContaLRF"_s, u"rndSinal"_s, u"rndSaldoExercicioAnterior"_s,
                               u"rndSaldoAteBimestre"_s, u"rndSaldoBimestreAnterior"_s, u"rndSaldoBimestre"_s,
                               u"rndValorUnico"_s};

}  // namespace

TEST_F(EscritoresRREO, ResultadoNominalDeducoesSinaisEMeta)
{
    GravaDados(v.PastaDados + armazem::ResultadoNominalSigap, CamposAnexo6,
               {{u"106010100000000"_s, u"Dívida"_s, 1.0, 20.0, 15.0},
                {u"106010200000000"_s, u"Deduções"_s, 0.0, 0.0, -1.0},
                {u"106010201000000"_s, u"Sub 01"_s, 0.0, 0.0, 100.0},
                {u"106010202000000"_s, u"Sub 02"_s, 0.0, 0.0, 999.0},
                {u"106010203000000"_s, u"Sub 03"_s, 0.0, 40.0, 10.0},
                {u"106010204000000"_s, u"Sub 04"_s, 0.0, 0.0, 50.0},
                {u"106010400000000"_s, u"Nenhum"_s, 0.0, 0.0, -3.0},
                {u"106020100000000"_s, u"Sem C e E"_s, QVariant(), QVariant(), -7.5},
                {u"106040200000000"_s, u"Prev deduções"_s, 0.0, 0.0, 2.0},
                {u"106040204000000"_s, u"Prev sub 04"_s, 0.0, 0.0, 9.0}});
    // The goal is negative so that its two effects can be seen: a minus in the sign column, and
    // 250.00 without a sign in both the movement and the single value column.
    GravaMeta(QVariant::fromValue(Currency(-250)));
    EXPECT_EQ(Linhas(MontaResultadoNominalDivida(v), ElementosRnd),
              (QStringList{u"106000000000000|N|0.00|0.00|0.00|0.00|0.00"_s,
                           u"106010000000000|N|0.00|0.00|0.00|0.00|0.00"_s,
                           u"106010100000000|+|1.00|15.00|20.00|5.00|0.00"_s,
                           // |100| + |-30| - |50|: the movement of sub-line 02 takes no part
                           u"106010200000000|-|0.00|1.00|0.00|80.00|0.00"_s,
                           u"106010201000000|+|0.00|100.00|0.00|100.00|0.00"_s,
                           u"106010202000000|+|0.00|999.00|0.00|999.00|0.00"_s,
                           u"106010203000000|+|0.00|10.00|40.00|30.00|0.00"_s,
                           u"106010204000000|-|0.00|50.00|0.00|50.00|0.00"_s,
                           u"106010400000000|N|0.00|3.00|0.00|3.00|0.00"_s,
                           u"106020000000000|N|0.00|0.00|0.00|0.00|0.00"_s,
                           u"106020100000000|-|0.00|7.50|0.00|7.50|0.00"_s,
                           u"106030000000000|N|0.00|0.00|0.00|0.00|0.00"_s,
                           u"106030100000000|-|0.00|0.00|0.00|250.00|250.00"_s,
                           u"106040000000000|N|0.00|0.00|0.00|0.00|0.00"_s,
                           // no sub-lines 01/03: |0| + |0| - |9|, written without its minus
                           u"106040200000000|-|0.00|2.00|0.00|9.00|0.00"_s,
                           u"106040204000000|-|0.00|9.00|0.00|9.00|0.00"_s}));
    Grava(LeiauteResultadoNominal(), MontaResultadoNominalDivida);
}

// An annex without rows and without a goal is valid input. The result must keep its fixed skeleton
// and raise no error.
TEST_F(EscritoresRREO, ResultadoNominalSemLinhasNemMeta)
{
    GravaDados(v.PastaDados + armazem::ResultadoNominalSigap, CamposAnexo6, {});
    GravaMeta(QVariant());
    const RegistrosSigap r = MontaResultadoNominalDivida(v);
    // Five title lines and the goal line remain. With no goal, the goal line is still there, with
    // a plus and zero, where the negative goal of the test above gave it a minus.
    EXPECT_EQ(Linhas(r, {u"rndContaLRF"_s, u"rndSinal"_s, u"rndSaldoBimestre"_s}),
              (QStringList{u"106000000000000|N|0.00"_s, u"106010000000000|N|0.00"_s, u"106020000000000|N|0.00"_s,
                           u"106030000000000|N|0.00"_s, u"106030100000000|+|0.00"_s, u"106040000000000|N|0.00"_s}));
    Grava(LeiauteResultadoNominal(), MontaResultadoNominalDivida);
}

TEST_F(EscritoresRREO, MDESinaisEValoresUnicos)
{
    // SEQ does not follow the account order, so the sorted result shows that it is the account
    // that decides. The last row has a blank account and must be dropped.
    GravaDados(v.PastaDados + armazem::MDESigap,
               {{u"SEQ"_s, I}, {u"SIGAPLRF_RO"_s, S}, {u"NOME"_s, S}, {u"PREV_INICIAL"_s, F}, {u"PREV_ATUAL"_s, F},
                {u"PERIODO"_s, F}, {u"ACUMULADO"_s, F}},
               {{167, u"110010213000000"_s, u"Pagamentos"_s, -1.0, -2.0, -3.0, 4.0},
                {1, u"110010319000000"_s, u"Título"_s, 1.0, 1.0, 1.0, -1.0},
                {2, u"110011146000000"_s, u"Cancelados"_s, 5.0, 5.0, -6.0, -7.0},
                {3, u"110010316000000"_s, u"Único"_s, 5.0, 5.0, 6.0, -8.0},
                {4, u" "_s, u"Sem conta"_s, 5.0, 5.0, 6.0, 8.0}});
    const RegistrosSigap r = MontaReceitaDespesaMDE(v);
    EXPECT_EQ(Linhas(r, {u"rdmContaLRF"_s, u"rdmSinal"_s, u"rdmPrevisaoDotacaoInicial"_s,
                         u"rdmPrevisaoDotacaoAtualizada"_s, u"rdmRealizadaLiquidadaBimestre"_s,
                         u"rdmRealizadaLiquidadaAteBimestre"_s, u"rdmSaldoAteBimestre"_s, u"rdmValorUnico"_s,
                         u"rdmCanceladoExercicio"_s}),
              (QStringList{u"110000000000000|N|0.00|0.00|0.00|0.00|0.00|0.00|0.00"_s,
                           u"110010000000000|N|0.00|0.00|0.00|0.00|0.00|0.00|0.00"_s,
                           u"110010100000000|N|0.00|0.00|0.00|0.00|0.00|0.00|0.00"_s,
                           u"110010213000000|-|1.00|2.00|-3.00|4.00|4.00|0.00|0.00"_s,
                           u"110010316000000|-|0.00|0.00|0.00|0.00|0.00|8.00|0.00"_s,
                           u"110010319000000|N|0.00|0.00|0.00|0.00|0.00|1.00|0.00"_s,
                           u"110011146000000|-|0.00|0.00|0.00|0.00|0.00|-6.00|-7.00"_s}));
    // The entity code in these records has the prefix rds, as in the health report, while the
    // fields checked above start with rdm. This line pins the name, which a tidy-up of the
    // prefixes would otherwise change unnoticed.
    EXPECT_EQ(r.Valor(0, u"rdsCodigoEntidade"_s), u"0012"_s);
    Grava(LeiauteMDE(), MontaReceitaDespesaMDE);
}

// Three stores feed one report, and ORDEM means something different in them: "1" gives account
// 111010100000000 in the revenue store and 111020104000000 in the result store.
TEST_F(EscritoresRREO, OperacoesCapitalSomasComNegativo)
{
    const QList<CampoFixtura> campos{{u"ORDEM"_s, S}, {u"NOME"_s, S}, {u"PREV_ATUAL"_s, F}, {u"ACUMULADA"_s, F}};
    GravaDados(v.PastaDados + armazem::OperacoesReceitaSigap, campos,
               {{u"1"_s, u"Op. crédito"_s, 100.5, 10.0}, {u"1"_s, u"Outra"_s, 0.25, -2.5}, {u"1"_s, u"Neg"_s, -0.5, 0.0}});
    // ORDEM "6" has no account in the report. Its large amounts of 1000.0 would stand out at once
    // if they got into the expense total.
    GravaDados(v.PastaDados + armazem::OperacoesDespesaSigap, campos,
               {{u"2"_s, u"Capital"_s, 50.0, 40.0}, {u"3"_s, u"Incentivo"_s, 5.0, 4.0},
                {u"6"_s, u"Fora"_s, 1000.0, 1000.0}});
    GravaDados(v.PastaDados + armazem::OperacoesApuracaoSigap, campos, {{u"1"_s, u"Resultado"_s, 1.0, -60.0}});
    const RegistrosSigap r = MontaReceitaOpeCreDespesaCapital(v);
    // The result is not sorted by account. Detail lines keep the order of the stores, and the two
    // totals and the title come last. Revenue adds up to 100.50 + 0.25 - 0.50 = 100.25. The
    // expense total includes the result row, so the executed sum is 40 + 4 - 60 = -16.00 and the
    // forecast is 50 + 5 + 1 = 56.00. The row with ORDEM "6" is listed with an empty account but
    // stays out of that sum.
    EXPECT_EQ(Linhas(r, {u"rdcContaLRF"_s, u"rdcSinal"_s, u"rdcPrevisaoDotacaoAtualizada"_s,
                         u"rdcRealizadaExecutadaAteBimestre"_s, u"rdcDescricaoContaLRF"_s}),
              (QStringList{u"111010100000000|+|100.50|10.00|Op. crédito"_s,
                           u"111010100000000|+|0.25|-2.50|Outra"_s,
                           u"111010100000000|+|-0.50|0.00|Neg"_s,
                           u"111020101000000|+|50.00|40.00|Capital"_s,
                           u"111020102000000|-|5.00|4.00|Incentivo"_s,
                           u"|+|1000.00|1000.00|Fora"_s,
                           u"111020104000000|N|1.00|-60.00|Resultado"_s,
                           u"111010000000000|+|100.25|7.50|RECEITAS"_s,
                           u"111020000000000|+|56.00|-16.00|DESPESAS"_s,
                           u"111000000000000|N|0.00|0.00|Demonstrativo das Receitas de Operações de Crédito e Despesas de Capital"_s}));
    Grava(LeiauteOperacoesCapital(), MontaReceitaOpeCreDespesaCapital);
}

// Signs and the reference date of the health report. Rows b to e hold nothing but zeros, so their
// differing signs cannot come from the amounts.
TEST_F(EscritoresRREO, SaudeSinalS1EDataDoSemestre)
{
    GravaDados(v.PastaDados + armazem::SaudeSigap,
               {{u"ORDEM"_s, I}, {u"SIGAPLRF_RO"_s, S}, {u"NOME"_s, S}, {u"PREV_INICIAL"_s, F}, {u"PREV_ATUAL"_s, F},
                {u"ACUMULADA"_s, F}, {u"NPROCESSADO"_s, F}},
               {{125, u"116010100000000"_s, u"a"_s, -1.0, 2.0, -3.0, 4.0},
                {126, u"116010200000000"_s, u"b"_s, 0.0, 0.0, 0.0, 0.0},
                {130, u"116010300000000"_s, u"c"_s, 0.0, 0.0, 0.0, 0.0},
                {132, u"116010400000000"_s, u"d"_s, 0.0, 0.0, 0.0, 0.0},
                {80, u"116020200000000"_s, u"e"_s, 0.0, 0.0, 0.0, 0.0}});
    // The two months differ on purpose: a record dated at the end of April would show that the
    // builder used the two-month period instead of the half-year.
    v.MesRREO = u"04"_s;
    v.MesSemestre = u"06"_s;
    const RegistrosSigap r = MontaReceitaDespesaSAUDE(v);
    // June gives 2013-06-30 for the title line as well as for the details. The negative amounts of
    // the first row lose their minus (-1.0 gives 1.00 and -3.0 gives 3.00), yet its sign column
    // says plus. The function code is left empty.
    EXPECT_EQ(Linhas(r, {u"rdsContaLRF"_s, u"rdsMesAnoMovimento"_s, u"rdsSinal"_s, u"rdsPrevisaoDotacaoInicial"_s,
                         u"rdsRealizadaLiquidadaAteSemestre"_s, u"rdsCodigoFuncao"_s}),
              (QStringList{u"116000000000000|2013-06-30|N|0.00|0.00|"_s, u"116010100000000|2013-06-30|+|1.00|3.00|"_s,
                           u"116010200000000|2013-06-30|-|0.00|0.00|"_s, u"116010300000000|2013-06-30|-|0.00|0.00|"_s,
                           u"116010400000000|2013-06-30|+|0.00|0.00|"_s, u"116020200000000|2013-06-30|N|0.00|0.00|"_s}));
    Grava(LeiauteSaude(), MontaReceitaDespesaSAUDE);
}

TEST_F(EscritoresRREO, RestosPorUnidadeEProjecaoAtuarial)
{
    // The two rows write the same body in two ways, "02.01" and "0201". The second also has a null
    // UNIDADE and a null amount.
    GravaDados(v.PastaDados + armazem::RestosUnidadeSigap,
               {{u"GRUPO"_s, I}, {u"ORGAO"_s, S}, {u"UNIDADE"_s, S}, {u"RP_EXER"_s, F}, {u"RP_CANC"_s, F},
                {u"RP_PAGO"_s, F}, {u"RP_APAGAR"_s, F}, {u"RPN_EXER"_s, F}, {u"RPN_CANC"_s, F}, {u"RPN_PAGO"_s, F},
                {u"RPN_APAGAR"_s, F}},
               {{1, u"02.01"_s, u"1"_s, 1.0, -2.0, 3.0, 4.0, 5.0, 6.0, 7.0, 8.0},
                {9, u"0201"_s, QVariant(), QVariant(), 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0}});
    // Both spellings give 000201: the dot goes and zeros fill the code up to six digits, with or
    // without a UNIDADE. The rows are not merged although their codes match. A cancelled amount
    // keeps its minus, and a null amount becomes 0.00. The last column is 0 for the row with GRUPO
    // 1 and 1 for the row with GRUPO 9.
    EXPECT_EQ(Linhas(MontaRestosUnidadeOrcamentaria(v),
                     {u"ruoCodigoUnidadeOrcamentaria"_s, u"ruoExercicio"_s, u"ruoProcessadoInscrito"_s,
                      u"ruoProcessadoCancelado"_s, u"ruoNaoProcessadoPagar"_s, u"ruoNraOrcamentario"_s}),
              (QStringList{u"000201|2013|1.00|-2.00|8.00|0"_s, u"000201|2013|0.00|0.00|0.00|1"_s}));
    Grava(LeiauteRestosUnidade(), MontaRestosUnidadeOrcamentaria);

    GravaDados(v.PastaDados + armazem::ProjecaoAtuarialSigap, {{u"ANO"_s, I}, {u"RECEITA"_s, F}, {u"DESPESA"_s, F}},
               {{2014, 10.0, -20.555}, {2015, 0.0, 0.0}});
    // The year comes from the row, not from the export settings, because a projection covers later
    // years. A year with zero amounts is kept, and -20.555 is cut to -20.55.
    EXPECT_EQ(Linhas(MontaProjecaoAtuarialRPPS(v),
                     {u"parExercicio"_s, u"parReceitaPrevidenciaria"_s, u"parDespesaPrevidenciaria"_s}),
              (QStringList{u"2014|10.00|-20.55"_s, u"2015|0.00|0.00"_s}));
    Grava(LeiauteProjecaoAtuarial(), MontaProjecaoAtuarialRPPS);
}

// The publication store holds rows for several entities and periods, and the builder must pick
// those of the current export. The reference day is the last day of MesRREO in AnoExercicio.
TEST_F(EscritoresRREO, PublicidadeSelecionaEntidadeEDiaDeReferencia)
{
    const QList<CampoFixtura> campos{{u"Entidade"_s, S}, {u"DataRef"_s, S},    {u"Descricao"_s, S},
                                     {u"Exercicio"_s, S}, {u"DataPub"_s, S},   {u"TipoComunic"_s, S},
                                     {u"TipoRel"_s, S}};
    // Two rows should be chosen and two left out, one for its entity and one for its period. Both
    // "12" and "0012" must match entity 0012, so the codes cannot be compared as plain text.
    GravaDados(v.PastaDados + u"publicacaosigap.xml"_s, campos,
               {{u"12"_s, u"29/02/2012"_s, u"Jornal"_s, u"2012"_s, u"15/03/2012"_s, u"1"_s, u"3"_s},
                {u"13"_s, u"29/02/2012"_s, u"Outra entidade"_s, u"2012"_s, u"15/03/2012"_s, u"1"_s, u"3"_s},
                {u"0012"_s, u"29/02/2012"_s, u"Mural"_s, u"2012"_s, u""_s, u"2"_s, u"1"_s},
                {u"12"_s, u"30/04/2012"_s, u"Outro bimestre"_s, u"2012"_s, u"15/05/2012"_s, u"1"_s, u"3"_s}});
    v.CodEntidade = u"0012"_s;
    // 2012 is a leap year, so February ends on the 29th. With the year 2013 used elsewhere in
    // these tests, no row would match.
    v.AnoExercicio = u"2012"_s;
    v.MesRREO = u"02"_s;
    // The two type codes are filled up to two digits, "1" to 01 and "3" to 03. An empty
    // publication date is accepted and stays empty.
    EXPECT_EQ(Linhas(MontaPublicidade(v), {u"pubCodigoEntidade"_s, u"pubMesAnoMovimento"_s, u"pubDescricao"_s,
                                           u"pubDataPublicacao"_s, u"pubTipoMeioComunicacao"_s,
                                           u"pubTipoRelatorioFiscal"_s}),
              (QStringList{u"0012|2012-02-29|Jornal|2012-03-15|01|03"_s, u"0012|2012-02-29|Mural||02|01"_s}));
    Grava(LeiautePublicidade(), MontaPublicidade);

    // An empty date is allowed but an impossible one is not. The row passes the entity and period
    // filter, so its date is really read.
    GravaDados(v.PastaDados + u"publicacaosigap.xml"_s, campos,
               {{u"12"_s, u"29/02/2012"_s, u"Jornal"_s, u"2012"_s, u"31/02/2012"_s, u"1"_s, u"3"_s}});
    try {
        MontaPublicidade(v);
        ADD_FAILURE() << "aceitou 31/02/2012";
    } catch (const ErroAplicacao &e) {
        // The message has to quote the text as it was typed and give the row, counted from 1, so
        // that the user can find the entry.
        EXPECT_TRUE(e.mensagem().contains(u"31/02/2012"_s) && e.mensagem().contains(u"linha 1"_s))
            << e.mensagem().toStdString();
    }
}

// The publication file comes from another program of the suite: a file it cannot read (a
// NUL in a description) or a row the court's file cannot take is told with that program,
// where the data are corrected, never with an annex button of this module.
TEST_F(EscritoresRREO, PublicacaoRecusadaDizQueOutroProgramaAGrava)
{
    const QList<CampoFixtura> campos{{u"Entidade"_s, S}, {u"DataRef"_s, S},    {u"Descricao"_s, S},
                                     {u"Exercicio"_s, S}, {u"DataPub"_s, S},   {u"TipoComunic"_s, S},
                                     {u"TipoRel"_s, S}};
    const QString arquivo = v.PastaDados + armazem::PublicacaoSigap;
    v.CodEntidade = u"12"_s;
    v.AnoExercicio = u"2012"_s;
    v.MesRREO = u"02"_s;
    // The table holds one store row per case and the text that the message must contain. An empty
    // "de" means that the saved file is left as it is. The damaged text needs its explicit length
    // of 9, since a QByteArray built from the bare literal would end at the NUL and hold just
    // "<ROW".
    const struct {
        const char *nome;
        QVariantList linha;
        QByteArray de, para;  // a text of the saved file and what a damaged copy holds in its place
        const char *motivo;
    } casos[] = {
        {"NUL", {u"12"_s, u"29/02/2012"_s, u"Jornal"_s, u"2012"_s, u""_s, u"1"_s, u"3"_s}, "<ROWDATA",
         QByteArray("<ROW\0DATA", 9), "PublicacaoSIGAP.XML"},
        {"data", {u"12"_s, u"29/02/2012"_s, u"Jornal"_s, u"2012"_s, u"31/02/2012"_s, u"1"_s, u"3"_s}, {}, {},
         "31/02/2012"},
        {"tipo", {u"12"_s, u"29/02/2012"_s, u"Jornal"_s, u"2012"_s, u""_s, u"1"_s, u"ABC"_s}, {}, {}, "ABC"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.nome);
        // Writing the store again on each pass also wipes out the damage done by the NUL case, so
        // the later cases fail for their own reason and not for an unreadable file.
        GravaDados(arquivo, campos, {c.linha});
        if (!c.de.isEmpty()) {
            QByteArray pacote = LeArquivo(arquivo);
            // If the saved file no longer held this text, the replacement would change nothing and
            // the case would go on with an undamaged store. The check stops the test at the real
            // cause instead.
            ASSERT_TRUE(pacote.contains(c.de));
            pacote.replace(c.de, c.para);
            // The file object lives inside this block, so it is closed, and its buffer written
            // out, before MontaPublicidade reads the same path.
            QFile f(arquivo);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(pacote);
        }
        try {
            MontaPublicidade(v);
            ADD_FAILURE() << "aceitou a publicação";
        } catch (const ErroAplicacao &e) {
            const QString m = e.mensagem();
            // The reason differs per case: the name of the store for the file that cannot be read,
            // the offending value for the other two. The checks that follow are the same for the
            // three.
            EXPECT_TRUE(m.contains(QString::fromUtf8(c.motivo))) << m.toStdString();
            EXPECT_TRUE(m.contains(u"outro programa do sistema, o Gerador de arquivos do SIGAP"_s)) << m.toStdString();
            EXPECT_TRUE(m.contains(u"menu Configurações 2011, Publicação LRF"_s)) << m.toStdString();
            // This is the advice given for stores that an annex button of this module produces.
            // Here it would send the user to the wrong place.
            EXPECT_FALSE(m.contains(u"Imprima o anexo"_s)) << m.toStdString();
        }
    }
}

// A description as another program of the suite may store it (markup signs, the literal
// text of an empty namespace, a word processor's line break and other control
// characters, a character outside Latin-1): the file is schema-valid and keeps the text,
// at its width, but for the forbidden characters, which are counted once.
TEST_F(EscritoresRREO, PublicidadeComTextoHostilPassaNoEsquema)
{
    const QList<CampoFixtura> campos{{u"Entidade"_s, S}, {u"DataRef"_s, S},    {u"Descricao"_s, S},
                                     {u"Exercicio"_s, S}, {u"DataPub"_s, S},   {u"TipoComunic"_s, S},
                                     {u"TipoRel"_s, S}};
    const QString arquivo = v.PastaDados + armazem::PublicacaoSigap;
    // The QQQ is a placeholder for control characters, swapped for references in the saved file
    // below. The rest of the text goes in as it stands, including the "]]>" and the euro sign,
    // which ISO-8859-1 cannot hold.
    GravaDados(arquivo, campos,
               {{u"12"_s, u"29/02/2012"_s, u"Jornal <A&B> \"C\" ]]> xmlns=\"\" € QQQfim"_s, u"2012"_s,
                 u"15/03/2012"_s, u"1"_s, u"3"_s}});
    // The control characters as the other program writes them: character references.
    QByteArray pacote = LeArquivo(arquivo);
    // Without this check, a fixture that stored the text in another form would leave QQQ in place,
    // and the test would no longer exercise control characters.
    ASSERT_TRUE(pacote.contains("QQQ"));
    pacote.replace("QQQ", "&#11;&#1;&#26;");
    QFile f(arquivo);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(pacote);
    // The explicit close is needed because this object lives until the end of the test. Without
    // it, Grava could read the file before the buffer has been written out.
    f.close();
    v.CodEntidade = u"0012"_s;
    v.AnoExercicio = u"2012"_s;
    v.MesRREO = u"02"_s;
    // Declared before the write, so that the count read afterwards covers it.
    ContagemTrocasXml trocas;
    const QByteArray bytes = Grava(LeiautePublicidade(), MontaPublicidade);
    // Three forbidden characters, three replacements. The escaped markup signs and the euro sign
    // do not count, because they keep their meaning in the output.
    EXPECT_EQ(trocas.quantidade(), 3);
    // Character 11 becomes a line break, written as CRLF, and characters 1 and 26 become one space
    // each, which explains the two spaces before "fim". The euro sign turns into a character
    // reference, and the quotes stay as they are because they need no escape in element text.
    EXPECT_TRUE(bytes.contains("<pubDescricao>Jornal &lt;A&amp;B&gt; \"C\" ]]&gt; xmlns=\"\" &#8364; \r\n  fim</pubDescricao>"))
        << bytes.toStdString();
}
