// The seven RGF files of the SIGAP export, built from store fixtures as the RGF report
// windows leave them in SIGAP mode.

#include "sigap/EscritoresRGF.h"
#include "sigap/LeiautesSigap.h"

#include "platform/ErroAplicacao.h"
#include "sigap/EsquemaSigap.h"
#include "sigap/FixturaSigap.h"
#include "support/Golden.h"

#include <QFile>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace q582;
using namespace q582::sigap;
using namespace q582::teste;

namespace {


using EscritoresRGF = TesteEscritoresSigap;

}  // namespace

// Rows of the types A, B and C go through the builder and the layout, and the bytes that Grava
// returns are compared with a stored golden file. That pins what column-by-column checks do not
// see, such as element order, encoding and line ends, so a deliberate change to the output also
// needs a new golden file.
TEST_F(EscritoresRGF, DisponibilidadeCaixaGolden)
{
    // The third decimal of -10.999 separates cutting from rounding: two decimals give -10.99 when
    // cut and -11.00 when rounded. The accented name also puts a non-ASCII character through the
    // encoder.
    GravaDados(v.PastaDados + armazem::DispCaixaSigap,
               {{u"VINCULADO"_s, S}, {u"VINCODIGONOME"_s, S}, {u"CAIXA"_s, F}, {u"OBRIGACOES"_s, F}},
               {{u"A"_s, u"Saúde"_s, 100.5, 20.25}, {u"B"_s, u"Livres"_s, 50.0, -10.999}, {u"C"_s, u"RPPS"_s, 30.0, 5.0}});
    EXPECT_GOLDEN(u"RGFdisponibilidadeCaixa.xml"_s, Grava(LeiauteDisponibilidadeCaixa(), MontaDisponibilidadeCaixa));
}

// The store holds two B rows and none of type A or C. The report must still show a detail line for
// the type with no rows, so 205010101000000 is expected with zeros, and so is 205010400000000.
TEST_F(EscritoresRGF, DisponibilidadeCaixaSemRecursoVinculadoTemLinhaDeZeros)
{
    GravaDados(v.PastaDados + armazem::DispCaixaSigap, {{u"VINCULADO"_s, S}, {u"CAIXA"_s, F}, {u"OBRIGACOES"_s, F}},
               {{u"B"_s, 7.0, 1.0}, {u"B"_s, 3.0, 2.005}});
    const RegistrosSigap r = MontaDisponibilidadeCaixa(v);
    EXPECT_EQ(Linhas(r, {u"dcxContaLRF"_s, u"dcxSinal"_s, u"dcxDisponibilidadeCaixaBruta"_s,
                         u"dcxObrigacoesFinanceiras"_s, u"dcxConta"_s}),
              (QStringList{u"205000000000000|N|0.00|0.00|11251000000000000000"_s,
                           u"205010000000000|N|10.00|3.00|11251000000000000000"_s,
                           u"205010100000000|+|0.00|0.00|11251000000000000000"_s,
                           u"205010101000000|+|0.00|0.00|11251000000000000000"_s,
                           u"205010200000000|+|10.00|3.00|11251000000000000000"_s,
                           u"205010201000000|+|7.00|1.00|41325020000000000000"_s,
                           u"205010201000000|+|3.00|2.00|41325020000000000000"_s,
                           u"205010300000000|N|10.00|3.00|11251000000000000000"_s,
                           u"205010400000000|+|0.00|0.00|41914210000000000000"_s}));
    // The bytes are not compared here. The call takes the same rows through the layout as well,
    // which the check on the builder's result does not reach.
    Grava(LeiauteDisponibilidadeCaixa(), MontaDisponibilidadeCaixa);
}

// Two stores feed one report. The test covers how the sign column is chosen, which amounts lose
// their minus, and how TIPOGERACAO sends the period values to the four-month or to the half-year
// columns.
TEST_F(EscritoresRGF, DividaConsolidadaSinaisEPeriodos)
{
    // The rows are out of account order on purpose, because the result is expected sorted by
    // account. The row whose account is just blanks must vanish from it.
    GravaDados(v.PastaDados + armazem::DividaSigap,
               {{u"Ordem"_s, FieldType::Integer}, {u"SIGAPLRF_RO"_s, S}, {u"Nome"_s, S}, {u"EXER_ANT"_s, F},
                {u"QUADR1"_s, F}, {u"QUADR2"_s, F}, {u"QUADR3"_s, F}, {u"TIPOGERACAO"_s, S}},
               {{20, u"202010500000000"_s, u"N sobre -"_s, -3.0, 1.0, 2.0, 3.0, u"Q"_s},
                {23, u"202010101000000"_s, u"Menos"_s, 4.0, -1.5, 0.0, 9.0, u"Q"_s},
                {1, u"  "_s, u"Sem conta"_s, 1.0, 1.0, 1.0, 1.0, u"Q"_s},
                {2, u"202010102000000"_s, u"Semestre"_s, -7.129, -5.0, 6.0, 8.0, u"S"_s}});
    // This store names its columns differently from the one above: DESCRICAO, EXERC_ANT and QUAD1
    // instead of Nome, EXER_ANT and QUADR1. The fixtures must keep both spellings, since the
    // builder reads both stores in one run.
    GravaDados(v.PastaDados + armazem::DividaPrevSigap,
               {{u"SIGAPLRF_RO"_s, S}, {u"DESCRICAO"_s, S}, {u"EXERC_ANT"_s, F}, {u"QUAD1"_s, F}, {u"QUAD2"_s, F},
                {u"QUAD3"_s, F}, {u"TIPOGERACAO"_s, S}},
               {{u"202040204000000"_s, u"Prev menos"_s, 1.0, 2.0, 3.0, 4.0, u"Q"_s},
                {u"202040400000000"_s, u"Prev titulo"_s, 0.0, 0.0, 0.0, 0.0, u"Q"_s}});
    const RegistrosSigap r = MontaDividaConsolidadaLiquida(v);
    // The balance of the previous year keeps its sign and is cut, so -7.129 gives -7.12, while
    // period values lose theirs, so -1.5 gives 1.50. The S row puts -5.0 and 6.0 in the half-year
    // columns as 5.00 and 6.00, and its third value, 8.0, is dropped. The sign column does not
    // follow the amounts: that same row gets a plus, and "Prev menos", with positive amounts
    // throughout, gets a minus. Title lines that are in neither store are added with zeros.
    EXPECT_EQ(Linhas(r, {u"dclContaLRF"_s, u"dclSinal"_s, u"dclSaldoExercicioAnterior"_s, u"dclSaldoAte1oQuad"_s,
                         u"dclSaldoAte2oQuad"_s, u"dclSaldoAte3oQuad"_s, u"dclSaldoAte1oSemestre"_s,
                         u"dclSaldoAte2oSemestre"_s, u"dclDescricaoContaLRF"_s}),
              (QStringList{
                  u"202000000000000|N|0.00|0.00|0.00|0.00|0.00|0.00|Demonstrativo da Dívida Consolidada Líquida"_s,
                  u"202010000000000|N|0.00|0.00|0.00|0.00|0.00|0.00|DÍVIDA CONSOLIDADA - DC (I)"_s,
                  u"202010101000000|-|4.00|1.50|0.00|9.00|0.00|0.00|Menos"_s,
                  u"202010102000000|+|-7.12|0.00|0.00|0.00|5.00|6.00|Semestre"_s,
                  u"202010500000000|N|-3.00|1.00|2.00|3.00|0.00|0.00|N sobre -"_s,
                  u"202020000000000|N|0.00|0.00|0.00|0.00|0.00|0.00|Detalhamento da Dívida Contratual"_s,
                  u"202030000000000|N|0.00|0.00|0.00|0.00|0.00|0.00|Outros Valores Não Integrantes da DC"_s,
                  u"202040000000000|N|0.00|0.00|0.00|0.00|0.00|0.00|Dívida Consolidada Previdênciária"_s,
                  u"202040204000000|-|1.00|2.00|3.00|4.00|0.00|0.00|Prev menos"_s,
                  u"202040400000000|N|0.00|0.00|0.00|0.00|0.00|0.00|Prev titulo"_s}));
    Grava(LeiauteDividaConsolidada(), MontaDividaConsolidadaLiquida);
}

TEST_F(EscritoresRGF, OperacaoCreditoLinhaDaRclESinais)
{
    // The 999.0 in the RCL row is a decoy: if it turns up in the output, the builder has read
    // EXERC_ANT where it should have used the totals store.
    GravaDados(v.PastaDados + armazem::OperacoesSigap,
               {{u"SIGAPLRF_RO"_s, S}, {u"Nome"_s, S}, {u"EXERC_ANT"_s, F}, {u"PERIODO"_s, F}, {u"ACUMULADO"_s, F},
                {u"TIPOGERACAO"_s, S}},
               {{u"204010100000000"_s, u"Mobiliária"_s, -1.0, -4.0, -10.0, u"Q"_s},
                {u"204020100000000"_s, u"RCL"_s, 999.0, 5.0, 6.0, u"S"_s},
                {u"204020200000000"_s, u"Limite"_s, 2.0, -7.5, 8.0, u"Q"_s}});
    // The 2012 row comes first, so a builder that took the first row instead of looking up the
    // year 2013 would give 111.00.
    GravaDados(v.PastaDados + armazem::RclTotais, {{u"ANO"_s, S}, {u"SALD_ANT"_s, F}},
               {{u"2012"_s, 111.0}, {u"2013"_s, 1234.567}});
    const QStringList elementos{u"opcContaLRF"_s,
                                u"opcSinal"_s,
                                u"opcSaldoExercicioAnterior"_s,
                                u"opcPrevistoQuadrimReferencia"_s,
                                u"opcPrevistoAteQuadrimReferencia"_s,
                                u"opcExecutadoAteQuadrimReferencia"_s,
                                u"opcPrevistoSemestreReferencia"_s,
                                u"opcPrevistoAteSemestreReferencia"_s,
                                u"opcExecutadoAteSemestreReferencia"_s,
                                u"opcValorUnico"_s};
    RegistrosSigap r = MontaOperacaoCredito(v);
    // PERIODO and ACUMULADO are written without their minus, and ACUMULADO fills both the planned
    // and the executed column: -10.0 gives 10.00 twice. The S row uses the half-year columns
    // instead. The two 2040202 and 2040201 detail lines also repeat PERIODO in opcValorUnico (7.50
    // and 5.00), while 204010100000000 leaves it at zero. The 1234.567 from the totals store is
    // cut to 1234.56.
    EXPECT_EQ(Linhas(r, elementos),
              (QStringList{u"204000000000000|N|0.00|0.00|0.00|0.00|0.00|0.00|0.00|0.00"_s,
                           u"204010000000000|N|0.00|0.00|0.00|0.00|0.00|0.00|0.00|0.00"_s,
                           u"204010100000000|-|-1.00|4.00|10.00|10.00|0.00|0.00|0.00|0.00"_s,
                           u"204020000000000|N|0.00|0.00|0.00|0.00|0.00|0.00|0.00|0.00"_s,
                           u"204020100000000|+|1234.56|0.00|0.00|0.00|5.00|6.00|6.00|5.00"_s,
                           u"204020200000000|+|2.00|7.50|8.00|8.00|0.00|0.00|0.00|7.50"_s}));
    Grava(LeiauteOperacaoCredito(), MontaOperacaoCredito);

    // Without the exercise's totals row the RCL line's balance is zero, not EXERC_ANT.
    GravaDados(v.PastaDados + armazem::RclTotais, {{u"ANO"_s, S}, {u"SALD_ANT"_s, F}}, {{u"2012"_s, 111.0}});
    // The operations store is still the one written at the start, so the totals store is the sole
    // difference between the two runs.
    r = MontaOperacaoCredito(v);
    // Index 4 is the RCL line in the sorted result, after two titles, one detail line and another
    // title. A new title line before it would shift the index, which is why the account is checked
    // along with the balance.
    EXPECT_EQ(Linha(r, 4, {u"opcContaLRF"_s, u"opcSaldoExercicioAnterior"_s}), u"204020100000000|0.00"_s);
}

// Two lines share the account 206010300000000, so sorting by account alone does not settle their
// order. The expected list fixes it: the line with the plus sign comes before the one marked N.
TEST_F(EscritoresRGF, RestosPagarLinhaCAntesDaSoma)
{
    // The amounts of the C row equal the sums of the two A rows, for example 1.0 + 1.5 = 2.5 and
    // -5.0 + 2.0 = -3.0. Its name must not reach the output, where the description is a set text.
    // The X row has a type with no account of its own.
    GravaDados(v.PastaDados + armazem::RestosSigap,
               {{u"VINCULADO"_s, S}, {u"VINCODIGONOME"_s, S}, {u"SALDO_ANT_PR"_s, F}, {u"PROCESSADO"_s, F},
                {u"SALDO_ANT_NP"_s, F}, {u"NPROCESSADO"_s, F}, {u"DISPONIBILIDADE"_s, F}, {u"ANULADO"_s, F}},
               {{u"A"_s, u"Educação"_s, 1.0, 2.0, 3.0, 4.0, -5.0, 6.0},
                {u"A"_s, u"Saúde"_s, 1.5, 0.0, 0.0, 0.0, 2.0, 0.0},
                {u"C"_s, u"ignorado"_s, 2.5, 2.0, 3.0, 4.0, -3.0, 6.0},
                {u"X"_s, u"Sem tipo"_s, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0}});
    const RegistrosSigap r = MontaRestosPagar(v);
    // The X row is kept with an empty account and therefore sorts first. Negative availability
    // keeps its minus, both in the detail line (-5.00) and in the sum (-3.00). No B row exists,
    // yet the pair of lines for unlinked resources is still written with zeros.
    EXPECT_EQ(Linhas(r, {u"resContaLRF"_s, u"resSinal"_s, u"resProcessadoExercicioAnterior"_s,
                         u"resDisponibilidadeCaixaLiquida"_s, u"resDescricaoContaLRF"_s}),
              (QStringList{u"|+|0.00|0.00|Sem tipo"_s,
                           u"206000000000000|N|0.00|0.00|Demonstrativo do Restos a Pagar"_s,
                           u"206010000000000|N|0.00|0.00|Destinação dos Recursos"_s,
                           u"206010100000000|+|2.50|-3.00|Recursos Vinculados"_s,
                           u"206010101000000|+|1.00|-5.00|Educação"_s,
                           u"206010101000000|+|1.50|2.00|Saúde"_s,
                           u"206010200000000|+|0.00|0.00|Recursos Não Vinculados"_s,
                           u"206010201000000|+|0.00|0.00|Desdobramento - Identificação do Recurso Não Vinculado"_s,
                           u"206010300000000|+|2.50|-3.00|Total dos Recursos"_s,
                           u"206010300000000|N|2.50|-3.00|Destinação dos Recursos"_s,
                           u"206010400000000|+|0.00|0.00|Regime Próprio de Previdência dos Servidores"_s}));
    Grava(LeiauteRestosPagar(), MontaRestosPagar);
}

// Of the rows in the limits store, just the one with TIPO equal to DCL becomes a record. The rows
// RCL and DC hold other numbers, so picking the wrong one would show.
TEST_F(EscritoresRGF, TrajetoriaSoLinhasDCL)
{
    const QList<CampoFixtura> campos{{u"SEQ"_s, FieldType::Integer}, {u"TIPO"_s, S}, {u"QUAD1"_s, F},
                                     {u"QUAD2"_s, F}, {u"QUAD3"_s, F}};
    GravaDados(v.PastaDados + armazem::DividaLimitesSigap, campos,
               {{1, u"RCL"_s, 1.0, 2.0, 3.0}, {2, u"DCL"_s, 10.5, -20.0, 30.0}, {3, u"DC"_s, 9.0, 9.0, 9.0}});
    RegistrosSigap r = MontaTrajetoriaAjusteDividaConsolidada(v);
    // Amounts keep their sign here (-20.00). The limit of 120.00 is in no fixture column, so it
    // comes from the builder, and the date is the last day of the export year.
    EXPECT_EQ(Linhas(r, {u"tdcMesAnoMovimento"_s, u"tdcExercicio"_s, u"tdc1oQuadDCLsRCL"_s, u"tdc2oQuadDCLsRCL"_s,
                         u"tdc3oQuadDCLsRCL"_s, u"tdcLimiteDeEndividamento"_s}),
              QStringList{u"2013-12-31|2013|10.50|-20.00|30.00|120.00"_s});
    Grava(LeiauteTrajetoriaDivida(), MontaTrajetoriaAjusteDividaConsolidada);

    GravaDados(v.PastaDados + armazem::DividaLimitesSigap, campos, {{1, u"RCL"_s, 1.0, 2.0, 3.0}});
    // With no DCL row the result is still a complete document: the declaration and an empty root
    // element on two lines of its own, with CRLF line ends. The run must neither fail nor write a
    // record of zeros.
    EXPECT_EQ(Grava(LeiauteTrajetoriaDivida(), MontaTrajetoriaAjusteDividaConsolidada),
              QByteArray("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\r\n<RGFtrajetoriaAjusteDividaConsolidada>\r\n"
                         "</RGFtrajetoriaAjusteDividaConsolidada>\r\n"));
}

// Unlike the debt report, this one keeps the minus on period values. The test also covers a
// TIPOGERACAO that is neither Q nor S.
TEST_F(EscritoresRGF, GarantiasGuardamOSinalEOutroTipoDeixaPeriodosVazios)
{
    GravaDados(v.PastaDados + armazem::Garantias,
               {{u"SIGAPLRF_RO"_s, S}, {u"NOME"_s, S}, {u"EXER_ANT"_s, F}, {u"QUADR1"_s, F}, {u"QUADR2"_s, F},
                {u"QUADR3"_s, F}, {u"TIPOGERACAO"_s, S}},
               {{u"203010100000000"_s, u"Aval"_s, -1.0, -2.0, 3.0, 4.0, u"Q"_s},
                {u"203010300000000"_s, u"Título"_s, 0.0, 1.0, -2.0, 3.0, u"S"_s},
                {u"203020100000000"_s, u"Outro"_s, 5.0, 1.0, 1.0, 1.0, u"X"_s}});
    const RegistrosSigap r = MontaGarantiaContraGarantia(v);
    // The S row moves 1.0 and -2.0 to the half-year columns and drops its third value. For the X
    // row the five period fields are empty text, not 0.00, although the previous balance of 5.00
    // is still written. Code that assumes a number in those fields would break on such a row.
    EXPECT_EQ(Linhas(r, {u"gacContaLRF"_s, u"gacSinal"_s, u"gacSaldoExercicioAnterior"_s, u"gacSaldoAte1oQuad"_s,
                         u"gacSaldoAte2oQuad"_s, u"gacSaldoAte3oQuad"_s, u"gacSaldoAte1oSem"_s, u"gacSaldoAte2oSem"_s}),
              (QStringList{u"203000000000000|N|0.00|0.00|0.00|0.00|0.00|0.00"_s,
                           u"203010000000000|N|0.00|0.00|0.00|0.00|0.00|0.00"_s,
                           u"203010100000000|+|-1.00|-2.00|3.00|4.00|0.00|0.00"_s,
                           u"203010300000000|N|0.00|0.00|0.00|0.00|1.00|-2.00"_s,
                           u"203020000000000|N|0.00|0.00|0.00|0.00|0.00|0.00"_s,
                           u"203020100000000|+|5.00|||||"_s}));
    Grava(LeiauteGarantias(), MontaGarantiaContraGarantia);
}

TEST_F(EscritoresRGF, RetornoLimiteRepeteDataEAno)
{
    // The year 1999 and the date in 2001 are there to be ignored. Quad2Redutor stands before
    // Quad2PercDTP, the reverse of the order for the first period, so a builder reading by
    // position would swap 5.0 and 6.0.
    GravaDados(v.PastaDados + armazem::RetLimSigap,
               {{u"Quad1Exercicio"_s, FieldType::Integer}, {u"Quad1Lim"_s, F}, {u"Quad1PercDTP"_s, F},
                {u"Quad1Redutor"_s, F}, {u"Quad2Lim"_s, F}, {u"Quad2Redutor"_s, F}, {u"Quad2PercDTP"_s, F},
                {u"OcorrQuadLim"_s, F}, {u"OcorrQuadExcedente"_s, F}, {u"OcorrPercDTP"_s, F},
                {u"DataOcorrExcedente"_s, FieldType::DateTime}},
               {{1999, 1.0, 2.0, 3.0, 4.0, 5.0, 6.0, 7.0, 8.0, 54.129, QDateTime(QDate(2001, 1, 1), QTime())}});
    const RegistrosSigap r = MontaRetLimDespesaPessoal(v);
    // Both year fields and both dates come from the export settings, 2013 and 2013-12-31, not from
    // the row. The percentage 54.129 is cut to 54.12.
    EXPECT_EQ(Linhas(r, {u"ldpCodigoEntidade"_s, u"ldpMesAnoMovimento"_s, u"ldp1oQuadExercicio"_s,
                         u"ldp2oQuadPorcentagemDTP"_s, u"ldpOcorrenciaExercicio"_s, u"ldpOcorrenciaPorcentagemDTP"_s,
                         u"ldpDataOcorrenciaExcedente"_s}),
              QStringList{u"0012|2013-12-31|2013|6.00|2013|54.12|2013-12-31"_s});
    Grava(LeiauteRetLimDespesaPessoal(), MontaRetLimDespesaPessoal);
}

// No store is written in this test, so the export has to fail. The message must name the store and
// the button that produces it, and an output file from an earlier run must not survive, since it
// could be taken for a fresh one.
TEST_F(EscritoresRGF, ArmazemQueFaltaNomeiaArquivoEBotaoENaoDeixaArquivoVelho)
{
    QFile velho(v.PastaXML + u"RGFrestosPagar.XML"_s);
    // ASSERT stops the test if the old file cannot be created. Without that, the last check would
    // find an empty folder and pass without having proved anything.
    ASSERT_TRUE(velho.open(QIODevice::WriteOnly));
    velho.close();
    try {
        GravaArquivo(v, LeiauteRestosPagar(), MontaRestosPagar);
        // Reached when no exception is thrown. Without this line, a run that wrongly succeeded
        // would skip the message checks in silence.
        ADD_FAILURE() << "gerou sem o armazém";
    } catch (const ErroAplicacao &e) {
        EXPECT_TRUE(e.mensagem().contains(armazem::RestosSigap)) << e.mensagem().toStdString();
        EXPECT_TRUE(e.mensagem().contains(u"\"RGF - Anexo VI\""_s)) << e.mensagem().toStdString();
    }
    // An empty folder proves two things at once: the old file is gone and the failed run left no
    // partly written file behind.
    EXPECT_TRUE(QDir(v.PastaXML).entryList(QDir::Files).isEmpty());
}
