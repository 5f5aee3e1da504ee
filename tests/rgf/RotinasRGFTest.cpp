// The routines every RGF window shares: the period's dates, the net current revenue of
// the period, the Senate limits and the summary rows annex VII reads.
#include "rgf/LimitesSenado.h"
#include "rgf/PeriodoRGF.h"
#include "rgf/RCLPeriodo.h"
#include "rgf/ResumoLimite.h"

#include "figures/Anexo3_RCL_Q204.h"
#include "figures/Anexo7_Q913.h"
#include "figures/Limites_SF.h"
#include "platform/ErroAplicacao.h"
#include "platform/dataset/ClientDataSet.h"
#include "shell/RegistroJanelas.h"
#include "support/DialogoRoteiro.h"
#include "support/QtPrinters.h"

#include <QDialog>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

#include <map>

using namespace q582;

namespace {

// ---- Datas ----------------------------------------------------------------------------------

struct CasoDatas {
    // tipo and item are what DoItem takes: the kind of period and a zero-based position among the
    // periods of that kind, so Quadrimestre with item 2 is September to December.
    int tipo;
    int item;
    // inicio and fim are ISO dates. campoRCL names the field of the revenue totals the period
    // reads, and coluna the report column it fills.
    const char *inicio, *fim, *campoRCL, *coluna;
};

// The BIM field follows the month the period ends in, counted in two-month steps: April gives
// BIM2, June BIM3, August BIM4 and December BIM6. The last quadrimester and the second semester
// therefore read the same field but fill different columns, QUADR3 and QUADR2.
TEST(PeriodoRGF, DatasDeCadaPeriodoDe2014)
{
    const CasoDatas casos[] = {
        {Quadrimestre, 0, "2014-01-01", "2014-04-30", "BIM2", "QUADR1"},
        {Quadrimestre, 1, "2014-05-01", "2014-08-31", "BIM4", "QUADR2"},
        {Quadrimestre, 2, "2014-09-01", "2014-12-31", "BIM6", "QUADR3"},
        {Semestre, 0, "2014-01-01", "2014-06-30", "BIM3", "QUADR1"},
        // the second semester ("7 - Julho ...") reports from January
        {Semestre, 1, "2014-01-01", "2014-12-31", "BIM6", "QUADR2"},
    };
    for (const CasoDatas &c : casos) {
        const auto p = PeriodoRGF::DoItem(c.tipo, c.item, 2014);
        // DoItem returns an optional. The assertion ends the test here, before the lines below
        // dereference an empty one.
        ASSERT_TRUE(p) << c.tipo << c.item;
        EXPECT_EQ(p->inicio, QDate::fromString(QLatin1String(c.inicio), Qt::ISODate)) << c.tipo << c.item;
        EXPECT_EQ(p->fim, QDate::fromString(QLatin1String(c.fim), Qt::ISODate)) << c.tipo << c.item;
        EXPECT_EQ(p->campoRCL(), QLatin1String(c.campoRCL)) << c.tipo << c.item;
        EXPECT_EQ(p->colunaDoPeriodo(), QLatin1String(c.coluna)) << c.tipo << c.item;
        // The last item depends on the kind: item 1 closes the year for semesters but is only the
        // middle quadrimester.
        EXPECT_EQ(p->ultimoDoAno(), c.item == (c.tipo == Quadrimestre ? 2 : 1));
    }
    // numero is the number shown in the list entry, here the starting month 7, and not the ordinal
    // 2 of the semester.
    EXPECT_EQ(PeriodoRGF::DoItem(Semestre, 1, 2014)->numero, 7);
    EXPECT_EQ(PeriodoRGF::DoItem(Semestre, 1, 2014)->sufixoArquivo(), u"SEM");
}

// No choice reaches these functions in two forms, blank text for Datas and index -1 for DoItem.
// Both must give an empty result, so that the caller can show the message for its kind of period.
TEST(PeriodoRGF, NadaEscolhidoPedeOPeriodoDoTipo)
{
    EXPECT_FALSE(PeriodoRGF::Datas(Quadrimestre, QStringLiteral("   "), 2014));
    EXPECT_FALSE(PeriodoRGF::DoItem(Semestre, -1, 2014));
    EXPECT_EQ(PeriodoRGF::MensagemSemPeriodo(Quadrimestre), u"Atenção Informe o Quadrimestre Desejado");
    EXPECT_EQ(PeriodoRGF::MensagemSemPeriodo(Semestre), u"Atenção Informe o Semestre Desejado");
}

// Annex III's window as the test opens it: closes as soon as it shows.
class JanelaQueFecha : public QDialog {
public:
    using QDialog::QDialog;

protected:
    void showEvent(QShowEvent *e) override
    {
        QDialog::showEvent(e);
        // The zero timer runs reject only when control is back in an event loop, after the show
        // event has finished. The dialog is thus really shown and then closes with no user
        // present.
        QTimer::singleShot(0, this, &QDialog::reject);
    }
};

// ---- RCL ----------------------------------------------------------------------------------

class RCLTeste : public ::testing::Test {
protected:
    // The folder keeps its trailing slash because file names are appended to it directly, as in
    // totais.
    void SetUp() override { pasta = dir.path() + u'/'; }
    // The totals file with the year's row.
    void totais(int ano, int saldAnt, int bim2, int bim4, int bim6)
    {
        ClientDataSet cds;
        // This has to come first: it makes the totals file that the next line loads and the row
        // for ano that Locate must find. A failed assertion in this helper ends only the helper,
        // and the calling test goes on.
        Anexo3_RCL_Q204::CRIA_ARQUIVO_TOT(cds, pasta, ano);
        cds.LoadFromFile(pasta + QStringLiteral("ANX3_RCL_TOT.XML"));
        ASSERT_TRUE(cds.Locate(QStringLiteral("ANO"), ano));
        cds.Edit();
        cds.FieldByName("SALD_ANT").SetAsCurrency(saldAnt);
        cds.FieldByName("BIM2").SetAsCurrency(bim2);
        // BIM3 gets a value of its own, one above BIM2, so a quadrimester that read the semester's
        // field would show a different figure: 1000 against 1001.
        cds.FieldByName("BIM3").SetAsCurrency(bim2 + 1);
        cds.FieldByName("BIM4").SetAsCurrency(bim4);
        cds.FieldByName("BIM6").SetAsCurrency(bim6);
        cds.Post();
        cds.SaveToFile();
        cds.Close();
    }
    // Runs the revenue lookup for a quadrimester of the given year. The optional from DoItem is
    // dereferenced unchecked, so item must be 0, 1 or 2. An empty result means that the print run
    // cannot go on.
    std::optional<TotaisRCL> rcl(int item, int ano = 2014)
    {
        return RCLPeriodo::RCL(*PeriodoRGF::DoItem(Quadrimestre, item, ano), pasta, ano, QStringLiteral("577"));
    }

    QTemporaryDir dir;
    QString pasta;
    // Keeps the messages shown, in order, and gives the answers queued with responde, so an answer
    // must be queued before the call that asks for it.
    teste::DialogoRoteiro dialogos;
};

TEST_F(RCLTeste, ArquivoOuAnoAusente)
{
    // The folder is still empty here. A missing file gives a single notice and no question, unlike
    // a file whose value is 0.
    EXPECT_FALSE(rcl(0));
    ASSERT_EQ(dialogos.mostrados.size(), 1u);
    EXPECT_EQ(dialogos.mostrados[0].texto, u"Atenção: Favor Calcular o Anexo III da Portaria 577 para o Quadrimestre Desejado!!!");

    totais(2014, 0, 100, 200, 300);
    // 2015 has no row: every value reads 0, so the question comes
    dialogos.responde(BotaoNao);
    EXPECT_FALSE(rcl(0, 2015));
    // Le still returns totals for a year without a row, with zero fields. RCL therefore treats
    // that year as not calculated and not as a missing file.
    EXPECT_EQ(RCLPeriodo::Le(pasta, 2015)->BIM2, Currency());
}

TEST_F(RCLTeste, ValorNaoCalculadoPergunta)
{
    // Only BIM4 is 0. Item 1 reads that field, so the question comes although the quadrimesters
    // before and after it have values.
    totais(2014, 0, 1000, 0, 3000);
    // "&Não": the message asks to compute annex III or type the RCL
    dialogos.responde(BotaoNao);
    EXPECT_FALSE(rcl(1));
    ASSERT_EQ(dialogos.mostrados.size(), 2u);
    EXPECT_EQ(dialogos.mostrados[0].texto,
              u"A Receita Corrente Líquida (RREO - Anexo III da Portaria 577) para o 2º Quadrimestre não foi Calculada! \r"
              u"Deseja fazer o calculo deste Anexo Agora? ");
    EXPECT_EQ(dialogos.mostrados[0].titulo, u"Atenção");
    EXPECT_EQ(dialogos.mostrados[1].texto, u"Efetue o Calculo do Anexo III da Portaria 577 ou Digite a RCL Manualmente.");

    // "&Sim": annex III opens, then the user is asked to print again
    int aberturas = 0;
    // Registers a factory under the name Form03 that counts its calls and returns a window that
    // closes itself. It captures aberturas by reference, so the counter is declared before it and
    // outlives it.
    RegistroTemporario form03(QStringLiteral("Form03"), [&](QWidget *dono) {
        ++aberturas;
        return new JanelaQueFecha(dono);
    });
    // Cleared so that the sizes and indexes checked below count only the messages of the next
    // call.
    dialogos.mostrados.clear();
    dialogos.responde(BotaoSim);
    // The result stays empty even after the answer is yes: the lookup does not resume once the
    // window closes, and BIM4 is still 0 in the file.
    EXPECT_FALSE(rcl(1));
    EXPECT_EQ(aberturas, 1);
    ASSERT_EQ(dialogos.mostrados.size(), 2u);
    EXPECT_EQ(dialogos.mostrados[1].texto, u"Efetue a Impressão deste Relatorio novamente!");

    // annex III names the quadrimester by its last month
    dialogos.mostrados.clear();
    dialogos.responde(BotaoNao);
    EXPECT_FALSE(RCLPeriodo::RCL(*PeriodoRGF::DoItem(Quadrimestre, 1, 2014), pasta, 2014, QStringLiteral("577"), true));
    EXPECT_TRUE(dialogos.mostrados[0].texto.contains(u") para o Quadrimestre Agosto não foi Calculada! "));
}

TEST_F(RCLTeste, ValorCalculadoENegativo)
{
    // The arguments are the previous balance, BIM2, BIM4 and BIM6. The negative balance is used
    // further down as a revenue that is not above 0.
    totais(2014, -500, 1000, 2000, 1200000);
    const auto t = rcl(2);
    ASSERT_TRUE(t);
    EXPECT_TRUE(dialogos.mostrados.empty());
    // doPeriodo picks the field by the period: the third quadrimester ends in December, so it
    // returns BIM6.
    EXPECT_EQ(t->doPeriodo(*PeriodoRGF::DoItem(Quadrimestre, 2, 2014)), Currency(1200000));
    // R$1000: 1,200,000 is 1,200 in the unit
    EXPECT_EQ(RCLPeriodo::NaUnidade(t->BIM6, 1000), Currency(1200));
    // annex II rows 50/60: a share of the RCL in the unit; no RCL above 0 gives 0
    struct {
        // valor is already in the print unit while rcl is in reais, so only rcl is divided by
        // unidade: 1,200,000 / 1000 = 1,200, and 600 / 1,200 is 50 %. Scaling both would give 0.05
        // %.
        Currency valor, rcl;
        int unidade;
        const char *esperado;
    } casos[] = {
        {Currency(600), Currency(1200000), 1000, "50.0000"},  // 600 of 1,200 (thousands)
        {Currency(300000), Currency(1200000), 1, "25.0000"},
        {Currency(100), t->SALD_ANT, 1, "0.0000"},            // negative SALD_ANT
        {Currency(100), Currency(), 1, "0.0000"},
    };
    // The comparison is made on text with four decimals, so the rounding of the percentage is
    // checked too.
    for (const auto &c : casos) EXPECT_EQ(RCLPeriodo::PercentualRCL(c.valor, c.rcl, c.unidade).toString(4), QLatin1String(c.esperado));
}

// ---- Limits store ---------------------------------------------------------------------------

TEST(LimitesSenado, ArmazemCopiadoDoAnoAnteriorSenaoPadrao)
{
    QTemporaryDir atual, anterior;
    const QString pa = atual.path() + u'/', pb = anterior.path() + u'/';
    // no file anywhere: the default store
    QString caminho = LimitesSenado::PreparaArmazem(pa, pb, QString::fromLatin1(Limites_SF::ArquivoQ516));
    auto dcl = LimitesSenado::LeTipo(caminho, QStringLiteral("DCL"));
    ASSERT_TRUE(dcl);
    EXPECT_EQ(dcl->QUAD[0], 0.0);
    // Finding SEQ 4 shows that the default store has rows beyond the one this annex uses.
    EXPECT_TRUE(LimitesSenado::LeSeq(caminho, 4));
    // Without this removal the next PreparaArmazem would find the default file in place and keep
    // it, and last year's file would never be copied.
    QFile::remove(caminho);

    // last year's file with its typed percentages
    ClientDataSet cds;
    Limites_SF::CRIA_ARQUIVO(cds, pb + QStringLiteral("LIMITES_Q516.XML"));
    cds.LoadFromFile(pb + QStringLiteral("LIMITES_Q516.XML"));
    ASSERT_TRUE(cds.Locate(QStringLiteral("SEQ"), 1));
    cds.Edit();
    // The default value is 0, so 120 tells a copied store from a newly created one.
    cds.FieldByName("QUAD3").SetAsFloat(120);
    cds.Post();
    cds.SaveToFile();
    cds.Close();
    caminho = LimitesSenado::PreparaArmazem(pa, pb, QString::fromLatin1(Limites_SF::ArquivoQ516));
    EXPECT_EQ(LimitesSenado::LeTipo(caminho, QStringLiteral("DCL"))->QUAD[2], 120.0);
    // an existing file is left as it is
    QFile::remove(pb + QStringLiteral("LIMITES_Q516.XML"));
    // Last year's file is gone by now, so a store built again here would hold the default 0.
    // Reading 120 afterwards proves that the present file was kept.
    LimitesSenado::PreparaArmazem(pa, pb, QString::fromLatin1(Limites_SF::ArquivoQ516));
    EXPECT_EQ(LimitesSenado::LeTipo(caminho, QStringLiteral("DCL"))->QUAD[2], 120.0);
}

// Each revenue column is multiplied by the percentage of its own column: 1,100 x 120 % = 1,320 and
// 2,000 x 16.5 % = 330. The previous-year column uses SALD_ANT, 1,000 x 120 % = 1,200.
TEST(LimitesSenado, LimiteEmCadaColunaDaRCL)
{
    LinhaLimite l;
    l.SALD_ANT = 120;
    l.QUAD = {120, 16.5, 120};
    ColunasRGF rcl{Currency(1000), {Currency(1100), Currency(2000), Currency(1200)}};
    const ColunasRGF r = LimitesSenado::Aplica(l, rcl);
    EXPECT_EQ(r.EXER_ANT, Currency(1200));
    EXPECT_EQ(r.QUADR[0], Currency(1320));
    EXPECT_EQ(r.QUADR[1], Currency(330));
    EXPECT_EQ(r.QUADR[2], Currency(1440));  // 120 % of 1,200 (thousands)
    EXPECT_EQ(LimitesSenado::RotuloPercentual(l), u"<120% >");
    // Only QUAD[0] changes while SALD_ANT stays at 120, which shows that the label is taken from
    // the first quadrimester. The number has a decimal comma, and decimals only when it needs
    // them.
    l.QUAD[0] = 16.5;
    EXPECT_EQ(LimitesSenado::RotuloPercentual(l), u"<16,5% >");
}

TEST(LimitesSenado, ArmazemIlegivelAvisaENaoMuda)
{
    QTemporaryDir dir;
    const QString caminho = dir.path() + QStringLiteral("/LIMITES_Q516.XML");
    QFile f(caminho);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("não é um pacote");
    // Closing flushes the text to disk, so that LeTipo reads the broken content, and lets the same
    // QFile be opened again for reading below.
    f.close();
    teste::DialogoRoteiro dialogos;
    EXPECT_THROW(LimitesSenado::LeTipo(caminho, QStringLiteral("DCL")), AbortoSilencioso);
    // The message is shown before the exception leaves LeTipo, and the exception itself adds no
    // second one.
    ASSERT_EQ(dialogos.mostrados.size(), 1u);
    EXPECT_TRUE(dialogos.mostrados[0].texto.startsWith(u"Ocorreram erros na estrutura do arquivo XML"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("não é um pacote"));
}

// ---- Summary rows -------------------------------------------------------------------------------

// A file written before the rows said their period: read as it is, and the next write
// gives every row the whole layout, keeping the figures (readers that take the first six
// fields by name read it as before).
TEST(ResumoLimite, UmArquivoAnteriorGanhaOsCamposDaOrigemSemPerderValores)
{
    QTemporaryDir dir;
    const QString pasta = dir.path() + u'/';
    const QString arquivo = pasta + QStringLiteral("ANX07_Q582.XML");
    {
        ClientDataSet antigo;
        // The older layout has these six fields only, with no PERIODO, DATAFIM or UNIDADE.
        // AppendRecord below fills them in this order.
        antigo.FieldDefs().Add(QStringLiteral("GRUPO"), FieldType::Integer);
        antigo.FieldDefs().Add(QStringLiteral("ORDEM"), FieldType::Integer);
        antigo.FieldDefs().Add(QStringLiteral("DISCRICAO"), FieldType::String, 80);
        antigo.FieldDefs().Add(QStringLiteral("VALOR01"), FieldType::Currency);
        antigo.FieldDefs().Add(QStringLiteral("VALOR02"), FieldType::Float);
        antigo.FieldDefs().Add(QStringLiteral("LINHAMA"), FieldType::Integer);
        antigo.CreateDataSet();
        antigo.AppendRecord({1, 1, QStringLiteral("DTP"), QVariant::fromValue(Currency(520000)), 48.0, 11});
        antigo.AppendRecord({2, 4, QStringLiteral("DCL"), QVariant::fromValue(Currency(300000)), 30.0, 16});
        antigo.SaveToFile(arquivo);
    }
    std::vector<LinhaResumoLida> lidas = ResumoLimite::Le(pasta);
    ASSERT_EQ(lidas.size(), 2u);
    EXPECT_EQ(lidas[0].VALOR01, Currency(520000));
    // An invalid end date marks a row whose period is not known. The row is still read with its
    // figures.
    EXPECT_FALSE(lidas[0].origem.fim.isValid());

    // Each entry gives the ORDEM of the row, the amount in reais and an optional percentage. Only
    // row 4 is passed, so row 1 shows what happens to a row that the run does not write.
    ResumoLimite::Grava(pasta, OrigemResumo::DoPeriodo(*PeriodoRGF::DoItem(Quadrimestre, 2, 2026), 1),
                        {{4, Currency(310000), {}}});
    ClientDataSet cds;
    cds.LoadFromFile(arquivo);
    QStringList campos, linhas;
    for (int i = 0; i < cds.FieldCount(); ++i) campos << cds.Fields(i).FieldName();
    // The three new fields come after the old six, whose names and order stay as they were.
    EXPECT_EQ(campos, (QStringList{"GRUPO", "ORDEM", "DISCRICAO", "VALOR01", "VALOR02", "LINHAMA", "PERIODO", "DATAFIM",
                                   "UNIDADE"}));
    for (cds.First(); !cds.Eof(); cds.Next())
        linhas << QStringLiteral("%1|%2|%3|%4|%5")
                      .arg(cds.FieldByName("ORDEM").AsInteger())
                      .arg(cds.FieldByName("DISCRICAO").AsString(), cds.FieldByName("VALOR01").AsCurrency().toString(2),
                           cds.FieldByName("PERIODO").AsString(), cds.FieldByName("UNIDADE").AsString());
    // Row 1 keeps its amount and has a blank period and unit, while row 4 takes the new amount and
    // origin. There are still two rows: a write does not fill the file up to the full set.
    EXPECT_EQ(linhas, (QStringList{"1|DTP|520000.00||", "4|DCL|310000.00|3º quadrimestre de 2026|1"}));
}

TEST(ResumoLimite, GravaSoAsLinhasDaJanelaEmReais)
{
    QTemporaryDir dir;
    const QString pasta = dir.path() + u'/';
    // missing: created with its twelve rows; a row of no known ORDEM is skipped; each row
    // written says the period and unit of its run
    const OrigemResumo q1 = OrigemResumo::DoPeriodo(*PeriodoRGF::DoItem(Quadrimestre, 0, 2026), 1000);
    // Amounts are stored in reais whatever the print unit: 1,234.5679 in thousands becomes
    // 1,234,567.90. The entry for row 2 has no percentage, and VALOR02 then reads 0.
    ResumoLimite::Grava(pasta, q1, {{1, ResumoLimite::EmReais(Currency::fromDouble(1234.5679), 1000), 45.5},
                                    {2, ResumoLimite::EmReais(Currency(1500), 1), std::nullopt},
                                    {99, Currency(1), 1.0}});
    // A second run with another origin touches row 12 only. The rows of the first run keep their
    // own period and unit, as the origins read at the end show.
    ResumoLimite::Grava(pasta, OrigemResumo::DoExercicio(2026, 1), {{12, Currency(7), 3.0}});
    ClientDataSet cds;
    cds.LoadFromFile(pasta + QStringLiteral("ANX07_Q582.XML"));
    EXPECT_EQ(cds.RecordCount(), 12);
    // a file without rows 8 and 9 gets them back as its creation makes them
    for (int ordem : {8, 9}) {
        ASSERT_TRUE(cds.Locate(QStringLiteral("ORDEM"), ordem));
        cds.Delete();
    }
    // The deletions exist only in memory until this save, and Grava works on the file.
    cds.SaveToFile(pasta + QStringLiteral("ANX07_Q582.XML"));
    ResumoLimite::Grava(pasta, OrigemResumo::DoPeriodo(*PeriodoRGF::DoItem(Semestre, 1, 2026), 1),
                        {{8, Currency(250000), 25.0}, {9, Currency(30000), {}}});
    // The dataset still holds the records from before Grava, so it must be loaded again to see
    // what was written.
    cds.LoadFromFile(pasta + QStringLiteral("ANX07_Q582.XML"));
    EXPECT_EQ(cds.RecordCount(), 12);
    // The call passed only ORDEM, amount and percentage. The group, description and last number in
    // these strings must therefore come from the row as it was made anew, and the missing
    // percentage of row 9 gives 0.00.
    for (const auto &[ordem, linha] : {std::pair{8, "4|Operações de Crédito Internas e Externas|250000.00|25.00|24"},
                                       std::pair{9, "4|Operações de Crédito por Antecipação da Receita|30000.00|0.00|25"}}) {
        ASSERT_TRUE(cds.Locate(QStringLiteral("ORDEM"), ordem));
        EXPECT_EQ(QStringLiteral("%1|%2|%3|%4|%5")
                      .arg(cds.FieldByName("GRUPO").AsInteger())
                      .arg(cds.FieldByName("DISCRICAO").AsString(), cds.FieldByName("VALOR01").AsCurrency().toString(2))
                      .arg(cds.FieldByName("VALOR02").AsFloat(), 0, 'f', 2)
                      .arg(cds.FieldByName("LINHAMA").AsInteger()),
                  QString::fromUtf8(linha));
    }
    ASSERT_TRUE(cds.Locate(QStringLiteral("ORDEM"), 1));
    EXPECT_EQ(cds.FieldByName("VALOR01").AsCurrency().toString(4), u"1234567.9000");
    EXPECT_EQ(cds.FieldByName("VALOR02").AsFloat(), 45.5);
    ASSERT_TRUE(cds.Locate(QStringLiteral("ORDEM"), 2));
    EXPECT_EQ(cds.FieldByName("VALOR01").AsCurrency(), Currency(1500));
    EXPECT_EQ(cds.FieldByName("VALOR02").AsFloat(), 0.0);
    ASSERT_TRUE(cds.Locate(QStringLiteral("ORDEM"), 12));
    EXPECT_EQ(cds.FieldByName("VALOR01").AsCurrency(), Currency(7));
    // The name is cleared before Close, so closing has no file to write to.
    cds.SetFileName({});
    cds.Close();
    const auto origem = [](const LinhaResumoLida &l) {
        return QStringLiteral("%1|%2|%3").arg(l.origem.periodo, l.origem.fim.toString(QStringLiteral("dd/MM/yyyy"))).arg(l.origem.unidade);
    };
    // Keyed by ORDEM, so the checks do not depend on row order, which the deleted and restored
    // rows could change. at() throws for an absent row, which fails the test.
    std::map<int, QString> origens;
    for (const LinhaResumoLida &l : ResumoLimite::Le(pasta)) origens[l.ORDEM] = origem(l);
    EXPECT_EQ(origens.at(1), QStringLiteral("1º quadrimestre de 2026|30/04/2026|1000"));
    EXPECT_EQ(origens.at(2), origens.at(1));
    // A row without an origin still reads with unit 1, while its period is empty and its invalid
    // date turns into empty text.
    EXPECT_EQ(origens.at(3), QStringLiteral("||1"));  // no annex wrote it
    // The text uses the ordinal of the semester, 2º, although numero for this period is 7.
    EXPECT_EQ(origens.at(8), QStringLiteral("2º semestre de 2026|31/12/2026|1"));
    EXPECT_EQ(origens.at(12), QStringLiteral("exercício de 2026|31/12/2026|1"));

    // an unreadable file: the stores' message, the file untouched
    QFile f(pasta + QStringLiteral("ANX07_Q582.XML"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write("<quebrado");
    f.close();
    teste::DialogoRoteiro dialogos;
    // The exception has to come before anything is saved. The bytes read back below show that the
    // broken file was not replaced by a new default one.
    EXPECT_THROW(ResumoLimite::Grava(pasta, q1, {{1, Currency(1), 1.0}}), AbortoSilencioso);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("<quebrado"));
}

}  // namespace
