// The annex XVI window's print run on a small hand-made exercise of 2026 (state GO of the
// demo installation: half-years):
//
//   revenue record 1 '1112.02.00' (tax, line 11 under line 1): forecast 1,000,000.00,
//     receipts 400,000.00 on 15.03 and 200,000.00 on 20.11
//   revenue record 2 '1721.33.00' 'SD' (SUS from the Union, line 41): forecast 50,000.00,
//     receipt 20,000.00 on 05.04
//   health appropriation 10 (function 10, subfunction 301, '3.1.90.11'): 300,000.00;
//     commitment 100 of 100,000.00 on 05.01, liquidated 31.03, paid 10.04
//   intra-budget appropriation 11 (subfunction 302, modality 91, '3.3.91.39'): 10,000.00;
//     commitment 101 of 10,000.00 on 05.01, liquidated 31.03, paid 10.04
//   appropriation 12 under the SUS link 002/121 (subfunction 302, '3.3.90.39'): 50,000.00;
//     commitment 102 of 30,000.00 on 05.01, liquidated 31.03, paid 10.04
//
// Nothing is left unpaid and nothing comes from earlier years, so line 132 and line 134
// are zero. Own health spending (line 133) = health spending 130,000 less the SUS
// deduction. By the revenue received (20,000): 110,000 over the tax base 400,000 of the
// first half-year = 27,50 %; with the intra-budget spending 120,000 = 30,00 %; by the
// expense under the SUS link (30,000): 100,000 = 25,00 %; by the revenue at the year end
// over 600,000: 18,33 %.
#include "rreo/anexo16/UnitRel16.h"

#include "platform/db/ScriptRunner.h"
#include "platform/planilha/Planilha.h"
#include "rreo/ExecucaoAnexoTeste.h"
#include "rreo/PastaTrabalhoTeste.h"
#include "rreo/anexo16/uRREO_ANX16.h"
#include "rreo/RegistroRREO.h"
#include "rreo/anexo16/IndiceSaude.h"
#include "shell/Caminhos.h"
#include "shell/RegistroJanelas.h"
#include "shell/UAnexoimprime.h"
#include "support/Golden.h"
#include "support/QtPrinters.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>

#include <gtest/gtest.h>
#include <memory>

using namespace q582;
using teste::valor;

namespace {

const char *const ExercicioAnexo16Janela = R"(
DELETE FROM RECORC_DEDUCOES;
DELETE FROM RECEIT;
DELETE FROM RECALP;
DELETE FROM RECDIS;
INSERT INTO RECDIS (FICHA, CODRE, EXTRA, TOTOR) VALUES (1, '1112.02.00', 'N', 1000000.00);
INSERT INTO RECDIS (FICHA, CODRE, TIPO, EXTRA, TOTOR) VALUES (2, '1721.33.00', 'SD', 'N', 50000.00);
INSERT INTO RECEIT (SEQ, FICHA, DTLAN, VAREC) VALUES (1, 1, '15.03.2026', 400000.00);
INSERT INTO RECEIT (SEQ, FICHA, DTLAN, VAREC) VALUES (2, 1, '20.11.2026', 200000.00);
INSERT INTO RECEIT (SEQ, FICHA, DTLAN, VAREC) VALUES (3, 2, '05.04.2026', 20000.00);
INSERT INTO DESDIS (FICHA, CFPRO, FUNCAO, SUBFUNCAO, CATEC, MODALIDADE, EXTRA, DOTAC) VALUES (10, '10.301.0001.2001', '10', '301', '3.1.90.11.00', '90', 'N', 300000.00);
INSERT INTO DESDIS (FICHA, CFPRO, FUNCAO, SUBFUNCAO, CATEC, MODALIDADE, EXTRA, DOTAC) VALUES (11, '10.302.0001.2002', '10', '302', '3.3.91.39.00', '91', 'N', 10000.00);
INSERT INTO DESDIS (FICHA, CFPRO, FUNCAO, SUBFUNCAO, CATEC, MODALIDADE, EXTRA, DOTAC, VINGRUPO, VINCODIGO) VALUES (12, '10.302.0001.2003', '10', '302', '3.3.90.39.00', '90', 'N', 50000.00, '002', '121');
INSERT INTO DESPES (PKEMP, FICHA, DATAE, VADEM, TPEM, CATEC, VINGRUPO, VINCODIGO) VALUES (102, 12, '05.01.2026', 30000.00, 'OR', '3.3.90.39.00', '002', '121');
INSERT INTO DESLIQ (PKLIQ, PKEMP, DATAE, VALIQ) VALUES (3, 102, '31.03.2026', 30000.00);
INSERT INTO DESPAG (ORDPG, PKEMP, DTPAG, VAPAG) VALUES (3, 102, '10.04.2026', 30000.00);
INSERT INTO DESPES (PKEMP, FICHA, DATAE, VADEM, TPEM, CATEC) VALUES (100, 10, '05.01.2026', 100000.00, 'OR', '3.1.90.11.00');
INSERT INTO DESPES (PKEMP, FICHA, DATAE, VADEM, TPEM, CATEC) VALUES (101, 11, '05.01.2026', 10000.00, 'OR', '3.3.91.39.00');
INSERT INTO DESLIQ (PKLIQ, PKEMP, DATAE, VALIQ) VALUES (1, 100, '31.03.2026', 100000.00);
INSERT INTO DESLIQ (PKLIQ, PKEMP, DATAE, VALIQ) VALUES (2, 101, '31.03.2026', 10000.00);
INSERT INTO DESPAG (ORDPG, PKEMP, DTPAG, VAPAG) VALUES (1, 100, '10.04.2026', 100000.00);
INSERT INTO DESPAG (ORDPG, PKEMP, DTPAG, VAPAG) VALUES (2, 101, '10.04.2026', 10000.00);
UPDATE PARAMORC SET STN_ANX16_TIPO = 'R', VINGRUPO_SUS = NULL, VINCODIGO_SUS = NULL, EMPENHADOSTN = 'N';
)";

class Anexo16Teste : public teste::ExecucaoDoAnexo<Anexo16> {
protected:
    void PreparaExercicio() override
    {
        db::ScriptRunner(dm->Conexao).run(QString::fromLatin1(ApagaDespesa) + QString::fromLatin1(ExercicioAnexo16Janela),
                                          QStringLiteral("anexo XVI"));
    }
    static QString dados(const char *nome) { return QDir(RetornaCaminho(QStringLiteral("D"))).filePath(QString::fromLatin1(nome)); }
    // "LINHA:C:D:E:F" of each staging row.
    static QStringList estagio()
    {
        ClientDataSet cds;
        cds.LoadFromFile(dados("Q780AX16MA.XML"));
        QStringList l;
        for (cds.First(); !cds.Eof(); cds.Next()) {
            QString s = QString::number(cds.FieldByName("LINHA").AsInteger());
            for (const char *c : {"C", "D", "E", "F"}) s += u':' + cds.FieldByName(QString::fromLatin1(c)).AsCurrency().toString(2);
            l << s;
        }
        return l;
    }
    // STN_ANX16_TIPO|VINGRUPO_SUS|VINCODIGO_SUS, NULL as "<null>".
    QString configuracoes()
    {
        db::Query q(dm->Conexao, QStringLiteral("SELECT STN_ANX16_TIPO, VINGRUPO_SUS, VINCODIGO_SUS FROM PARAMORC"));
        q.open();
        QStringList v;
        for (int i = 0; i < 3; ++i) v << (q.isNull(i) ? QStringLiteral("<null>") : q.value(i).toString());
        q.close();
        return v.join(u'|');
    }
    bool mostrou(const QString &texto) const
    {
        for (const auto &p : dialogos.mostrados)
            if (p.texto.contains(texto)) return true;
        return false;
    }
    Currency linha(int ordem, const char *campo)
    {
        ClientDataSet l;
        l.CloneCursor(anexo->cdsAnx16, true);
        EXPECT_TRUE(l.Locate(QStringLiteral("ORDEM"), ordem)) << ordem;
        return l.FieldByName(QString::fromLatin1(campo)).AsCurrency();
    }
};

// ---- The period -------------------------------------------------------------------------------

TEST(Anexo16Periodo, ByStateAndItem)
{
    struct Caso {
        const char *uf;
        int b;
        QDate fim;
        bool aviso;
        const char *ate;
    };
    const Caso casos[] = {
        {"SP", 3, QDate(2026, 12, 31), true, "Jan a Dez 2026"},  {"SP", 1, QDate(2026, 6, 30), false, "Jan a Jun 2026"},
        {"GO", 2, QDate(2026, 12, 31), true, "Jan a Dez 2026"},  {"PR", 1, QDate(2026, 2, 28), false, "Jan a Fev 2026"},
        {"PE", 6, QDate(2026, 12, 31), true, "Jan a Dez 2026"},  {"PI", 2, QDate(2026, 4, 30), false, "Jan a Abr 2026"},
        {"pr", 5, QDate(2026, 10, 31), false, "Jan a Out 2026"},
    };
    for (const Caso &c : casos) {
        const Anexo16::Periodo p = Anexo16::PeriodoDe(QString::fromLatin1(c.uf), c.b, 2026);
        EXPECT_EQ(p.inicio, QDate(2026, 1, 1)) << c.uf << c.b;
        EXPECT_EQ(p.fim, c.fim) << c.uf << c.b;
        EXPECT_EQ(p.avisaRestos, c.aviso) << c.uf << c.b;
        EXPECT_EQ(RelatorioAnexo16::AteBimestre(p.fim), QString::fromLatin1(c.ate)) << c.uf << c.b;
    }
    // The last period, where the year-end option and the note belong.
    EXPECT_EQ(Anexo16::UltimoPeriodo(QStringLiteral("PE")), 5);
    EXPECT_EQ(Anexo16::UltimoPeriodo(QStringLiteral("SP")), 1);
    // Batch openers: the first half-year up to their third period.
    for (int i = 0; i < 6; ++i) EXPECT_EQ(Anexo16::PeriodoDoLote(i), i > 2 ? 1 : 0) << i;
}

// The year-end option shows at the entity's last period and follows EMPENHADOSTN; the
// note prints there when it is ticked.
TEST_F(Anexo16Teste, TheYearEndOptionFollowsTheStatesLastPeriod)
{
    executa("UPDATE PARAMORC SET EMPENHADOSTN = 'S'");
    for (const char *uf : {"GO", "PR"}) {
        executa(QStringLiteral("UPDATE CADCLI SET EST = '%1'").arg(QLatin1String(uf)).toUtf8().constData());
        Anexo16 a(*dm);
        a.FormCreate();
        a.FormShow();
        const int ultimo = QLatin1String(uf) == QLatin1String("PR") ? 5 : 1;
        for (int i = 0; i < 6; ++i) {
            a.combomesChange(i);
            EXPECT_EQ(a.chValorVisivel, i == ultimo) << uf << i;
            EXPECT_EQ(a.chValorMarcado, i == ultimo) << uf << i;
        }
    }
    executa("UPDATE CADCLI SET EST = 'GO'");
    roda(1);
    EXPECT_TRUE(anexo->relatorio.opcoes.nota);
    roda(0);
    EXPECT_FALSE(anexo->relatorio.opcoes.nota);
}

// ---- The deduction settings ----------------------------------------------------------------------

TEST_F(Anexo16Teste, StoresTheDeductionSettingsAtEveryRunAndReadsThemBack)
{
    // By the expense under a link: "D" and the link; the builder gets it.
    anexo->FormCreate();
    anexo->FormShow();
    EXPECT_EQ(anexo->chdeducaoIndice, 0);
    anexo->chdeducaoIndice = 1;
    anexo->editvincpre = QStringLiteral("002");
    anexo->editvinccod = QStringLiteral("121");
    anexo->combomesChange(0);
    ASSERT_TRUE(anexo->Executa());
    EXPECT_EQ(configuracoes(), QStringLiteral("D|002|121"));
    EXPECT_EQ(anexo->parametros().VINC_SUS_GRUPO, QStringLiteral("002"));
    EXPECT_EQ(anexo->parametros().VINC_SUS_CODIGO, QStringLiteral("121"));
    {
        Anexo16 outra(*dm);
        outra.FormCreate();
        outra.FormShow();
        EXPECT_EQ(outra.chdeducaoIndice, 1);
        EXPECT_TRUE(outra.PAINELVINCULO());
        EXPECT_EQ(outra.editvincpre, QStringLiteral("002"));
        EXPECT_EQ(outra.editvinccod, QStringLiteral("121"));
    }

    // By the revenue: "R" and no link, whatever the edits hold; none goes to the builder.
    anexo->chdeducaoIndice = 0;
    ASSERT_TRUE(anexo->Executa());
    EXPECT_EQ(configuracoes(), QStringLiteral("R|<null>|<null>"));
    EXPECT_TRUE(anexo->parametros().VINC_SUS_GRUPO.isEmpty());

    // By the expense with the link left empty: empty texts, not NULL.
    anexo->chdeducaoIndice = 1;
    anexo->editvincpre.clear();
    anexo->editvinccod.clear();
    ASSERT_TRUE(anexo->Executa());
    EXPECT_EQ(configuracoes(), QStringLiteral("D||"));
    EXPECT_TRUE(anexo->parametros().VINC_SUS_GRUPO.isEmpty());

    // A run refused for its period still stores the settings, and nothing else.
    QFile::remove(dados(Anexo16::ArquivoDados));
    anexo->editvincpre = QStringLiteral("003");
    anexo->combomesIndice = -1;
    tdmms.FazAnexoXVI = true;
    EXPECT_FALSE(anexo->Executa());
    EXPECT_TRUE(mostrou(QStringLiteral("Especifique o Bimestre!")));
    EXPECT_EQ(configuracoes(), QStringLiteral("D|003|"));
    EXPECT_FALSE(QFile::exists(dados(Anexo16::ArquivoDados)));
    EXPECT_TRUE(tdmms.FazAnexoXVI);
}

// ---- The share, the staging rows and the data files ---------------------------------------------

TEST_F(Anexo16Teste, TheShareFollowsTheDeductionAndTheIntraBudgetChoice)
{
    struct Caso {
        int deducao;
        bool intra;
        int item;
        const char *porc;
    };
    anexo->FormCreate();
    anexo->FormShow();
    const Caso casos[] = {{0, false, 0, "27,50 %"}, {0, true, 0, "30,00 %"}, {1, false, 0, "25,00 %"}, {0, false, 1, "18,33 %"}};
    for (const Caso &c : casos) {
        anexo->chdeducaoIndice = c.deducao;
        anexo->editvincpre = QStringLiteral("002");
        anexo->editvinccod = QStringLiteral("121");
        anexo->chINTRAMarcado = c.intra;
        anexo->combomesChange(c.item);
        ASSERT_TRUE(anexo->Executa());
        EXPECT_EQ(anexo->ppPorc(), QString::fromLatin1(c.porc)) << c.deducao << c.intra << c.item;
        EXPECT_EQ(anexo->relatorio.Relatorio.component(QStringLiteral("ppPorc")).caption, QString::fromLatin1(c.porc));
        EXPECT_EQ(anexo->parametros().FILTRO_INTRA.isEmpty(), c.intra);
    }
    EXPECT_EQ(anexo->DATA_FIM_ANX16(), QDate(2026, 12, 31));
    EXPECT_EQ(anexo->textoPeriodo(), QStringLiteral("Referência:  Março - Abril"));
    EXPECT_TRUE(anexo->arquivoPdf().endsWith(QStringLiteral("/STN_RREO_ANX162.PDF")));
    EXPECT_TRUE(QFile::exists(anexo->arquivoPdf()));
    EXPECT_TRUE(mostrou(QStringLiteral("Os Restos a pagar referentes a este exercício devem estar calculados")));
}

// Staging rows: the printed lines by ORDEM (revenue first, line 1 on sheet row 12), then
// the subfunctions, then row 62 with the share; in thousands the amounts follow the unit
// and the share does not change.
TEST_F(Anexo16Teste, StagingRowsInBothUnits)
{
    for (const int unidade : {0, 1}) {
        roda(0, unidade);
        const QStringList l = estagio();
        ASSERT_GE(l.size(), 3);
        const QString mil = unidade ? QStringLiteral("1000.00") : QStringLiteral("1000000.00");
        const QString quatrocentos = unidade ? QStringLiteral("400.00") : QStringLiteral("400000.00");
        EXPECT_EQ(l.first(), QStringLiteral("12:%1:%1:%2:40.00").arg(mil, quatrocentos)) << unidade;
        EXPECT_EQ(l.last(), QStringLiteral("62:0.00:0.00:0.00:27.50")) << unidade;

        // The rows follow the lines: every non-subfunction line by ORDEM, then the
        // subfunctions, each with its sheet row.
        ClientDataSet linhas;
        linhas.CloneCursor(anexo->cdsAnx16, true);
        linhas.SetIndexFieldNames(QStringLiteral("ORDEM"));
        QStringList esperadas, subfuncoes;
        for (linhas.First(); !linhas.Eof(); linhas.Next()) {
            const QString natu = linhas.FieldByName("NATU").AsString().trimmed();
            const QString n = QString::number(linhas.FieldByName("LINHAMA").AsInteger());
            if (natu == u"B") subfuncoes << n;
            else if (natu != u"A") esperadas << n;
        }
        esperadas += subfuncoes;
        esperadas << QStringLiteral("62");
        QStringList obtidas;
        for (const QString &s : l) obtidas << s.section(u':', 0, 0);
        EXPECT_EQ(obtidas, esperadas);
        EXPECT_FALSE(subfuncoes.isEmpty());
    }
    EXPECT_EQ(anexo->relatorio.opcoes.formatoValor, QStringLiteral("#,0;-#,0"));
    EXPECT_EQ(anexo->relatorio.Relatorio.component(QStringLiteral("ppunid")).caption, QStringLiteral("R$ Milhares"));
}

TEST_F(Anexo16Teste, WithoutTaxRevenueTheSharePrintsZeroAndNoRow62)
{
    executa("DELETE FROM RECEIT WHERE FICHA = 1");
    roda(0);
    EXPECT_EQ(linha(1, "ACUMULADA"), Currency());
    EXPECT_EQ(anexo->ppPorc(), QStringLiteral("0,00 %"));
    EXPECT_FALSE(estagio().last().startsWith(QStringLiteral("62:")));
}

// A SIGAP run: line 9984 carries the share in the annex data file and the SIGAP file,
// and the annex's SIGAP flag is set.
TEST_F(Anexo16Teste, ASigapRunWritesTheLimitLine)
{
    estado.MODO_SIGAP = true;
    anexo->Tag = 1;
    anexo->FormCreate();
    anexo->FormShow();
    EXPECT_FALSE(anexo->combomesHabilitado);
    anexo->combomesIndice = Anexo16::PeriodoDoLote(2);
    ASSERT_TRUE(anexo->Executa());
    EXPECT_TRUE(estado.GEROU_RREO_ANX16);
    // The report shows the lines of an ordinary run.
    EXPECT_FALSE(anexo->cdsAnx16.Locate(QStringLiteral("ORDEM"), Anexo16::LinhaLimiteSigap));
    EXPECT_FALSE(anexo->cdsAnx16.Locate(QStringLiteral("ORDEM"), 0));
    EXPECT_TRUE(anexo->cdsAnx16.Locate(QStringLiteral("ORDEM"), 133));
    for (const char *arquivo : {Anexo16::ArquivoDados, Anexo16::ArquivoSigap}) {
        ClientDataSet lido;
        lido.LoadFromFile(dados(arquivo));
        ASSERT_TRUE(lido.Locate(QStringLiteral("ORDEM"), Anexo16::LinhaLimiteSigap)) << arquivo;
        EXPECT_EQ(lido.FieldByName("ACUMULADA").AsCurrency(), valor("27.5")) << arquivo;
        EXPECT_EQ(lido.FieldByName("SIGAPLRF_RO").AsString(), QStringLiteral("116050000000000"));
    }
}

// Line VII (health commitments carried from earlier years, 12,000.00 of own resources)
// is subtracted once from the own spending: (110,000 - 12,000) / 600,000 = 16,33 % at the
// year end, the same on the report, the workbook row 62 and the SIGAP limit line.
TEST_F(Anexo16Teste, TheShareSubtractsTheEarlierYearsUnpaidCommitments)
{
    executa("INSERT INTO DESDIS (FICHA, EXTRA, BALCO, DOTAC) VALUES (13, 'S', '321100', 0)");
    executa("INSERT INTO DESPES (PKEMP, FICHA, DATAE, VADEM, TPEM, CFPRO_ANT) "
            "VALUES (103, 13, '10.12.2025', 12000.00, 'OR', '10.301.0001.2001')");
    estado.MODO_SIGAP = true;
    anexo->Tag = 1;
    anexo->FormCreate();
    anexo->FormShow();
    anexo->combomesIndice = Anexo16::PeriodoDoLote(6);
    ASSERT_TRUE(anexo->Executa());
    EXPECT_EQ(linha(TRREO_ANX16::LinhaRestosAnteriores, "ACUMULADA"), valor("12000"));
    EXPECT_EQ(linha(TRREO_ANX16::LinhaDespesasProprias, "ACUMULADA"), valor("110000"));
    EXPECT_EQ(anexo->ppPorc(), QStringLiteral("16,33 %"));
    EXPECT_EQ(estagio().last(), QStringLiteral("62:0.00:0.00:0.00:16.33"));
    ClientDataSet sigap;
    sigap.LoadFromFile(dados(Anexo16::ArquivoSigap));
    ASSERT_TRUE(sigap.Locate(QStringLiteral("ORDEM"), Anexo16::LinhaLimiteSigap));
    EXPECT_EQ(sigap.FieldByName("ACUMULADA").AsCurrency(), valor("16.33"));
}

// RREO_ANX16_462.XML: every line with the builder's fields in order, BIM and UNIDADE
// included, read back through the data packet layer.
TEST_F(Anexo16Teste, TheAnnexDataFileKeepsTheBuildersFields)
{
    roda(1, 1);
    ClientDataSet lido;
    lido.LoadFromFile(dados(Anexo16::ArquivoDados));
    QStringList campos;
    for (int i = 0; i < lido.FieldCount(); ++i) campos << lido.Fields(i).FieldName();
    EXPECT_EQ(campos, (QStringList{"PAGINA", "GRUPO", "ORDEM", "LINHAMA", "NATU", "CODIGO", "NOME", "EXPORTAR",
                                   "PREV_INICIAL", "PREV_ATUAL", "PERIODO", "ACUMULADA", "NPROCESSADO", "PERC",
                                   "ALTERACAO", "BIM", "UNIDADE", "LINHARN", "SIGAPLRF_RO"}));
    ClientDataSet todas;
    todas.CloneCursor(anexo->cdsAnx16, true);
    EXPECT_EQ(lido.RecordCount(), todas.RecordCount());
    ASSERT_TRUE(lido.Locate(QStringLiteral("ORDEM"), 1));
    EXPECT_EQ(lido.FieldByName("BIM").AsString().trimmed(), QStringLiteral("2"));
    EXPECT_EQ(lido.FieldByName("UNIDADE").AsInteger(), 1000);
    EXPECT_EQ(lido.FieldByName("ACUMULADA").AsCurrency(), valor("600"));
}

// The publication text file at the fixed clock.
TEST_F(Anexo16Teste, ThePublicationTextFile)
{
    roda(0);
    EXPECT_GOLDEN(QStringLiteral("AN16-560-semestre1.txt"), arquivoPublicado(QStringLiteral("AN16-560.TXT")));
}

// State MA: the header cells and the staging rows at their sheet rows.
TEST_F(Anexo16Teste, FillsTheStateMAWorkbook)
{
    executa("UPDATE CADCLI SET EST = 'MA'");
    const QString planilha = pasta.filePath(QStringLiteral("tcema.xlsx"));
    teste::GravaPastaTrabalho(planilha, QStringLiteral("Anexo XVI - Saúde"));
    std::unique_ptr<TFrmImprime> dialogo(new TFrmImprime(*dm));  // read for the workbook path
    dialogo->Edit1->setText(planilha);
    dialogos.responde(BotaoSim);
    dialogos.responde(BotaoNao);
    roda(0);

    Planilha lida(planilha);
    lida.selecionaAba(QStringLiteral("Anexo XVI - Saúde"));
    EXPECT_EQ(lida.le(QStringLiteral("A4")).conteudo(), anexo->textoEntidade());
    EXPECT_EQ(lida.le(QStringLiteral("A8")).conteudo(), QStringLiteral("Referência:  Janeiro - Fevereiro"));
    EXPECT_EQ(lida.le(QStringLiteral("F10")).conteudo(), QStringLiteral("R$ 1,00"));
    EXPECT_EQ(lida.le(QStringLiteral("C14")).numero(), valor("1000000"));  // line 1, LINHA 12
    EXPECT_EQ(lida.le(QStringLiteral("E14")).numero(), valor("400000"));
    EXPECT_EQ(lida.le(QStringLiteral("F14")).numero(), valor("40"));
    EXPECT_EQ(lida.le(QStringLiteral("F60")).numero(), valor("27.5"));        // the share, row 62
    EXPECT_EQ(lida.le(QStringLiteral("A73")).conteudo(), QStringLiteral("FONTE: ") + anexo->textoEntidade());
}

// ---- The minimum-share history -----------------------------------------------------------------

TEST(Anexo16Indice, TheFollowingYearsOfTheMinimumShare)
{
    const std::pair<double, std::array<double, 4>> casos[] = {
        {8, {9.4, 10.8, 12.2, 15}}, {7, {8.6, 10.2, 11.8, 15}}, {3, {8.6, 10.2, 11.8, 15}},
        {10, {11, 12, 13, 15}},     {9.3, {10.44, 11.58, 12.72, 15}}, {15, {15, 15, 15, 15}}, {20, {15, 15, 15, 15}}};
    for (const auto &[m, anos] : casos) {
        const auto obtidos = IndiceSaude::DemaisAnos(m);
        for (std::size_t i = 0; i < 4; ++i) EXPECT_DOUBLE_EQ(obtidos[i], anos[i]) << m << " ano " << i + 2;
    }
    EXPECT_EQ(IndiceSaude::TitulosColunas(2004),
              (QStringList{"ANO", "2000", "2001", "2002", "2003", "2004"}));
    EXPECT_FALSE(RelatorioAnexo16::MostraHistorico(QStringLiteral("2005")));
    EXPECT_TRUE(RelatorioAnexo16::MostraHistorico(QStringLiteral("2026")));
}

// Created once with its two rows; typed values survive the next creation; the offer
// fills the minimum row only when the first year is 2000 and the user agrees.
TEST_F(Anexo16Teste, TheHistoryFileIsCreatedOnceAndFilledOnRequest)
{
    const QString arquivo = dados(IndiceSaude::Arquivo);
    QFile::remove(arquivo);
    anexo->FormCreate();
    ClientDataSet &cds = anexo->cdsIndice;
    IndiceSaude::Abre(cds, RetornaCaminho(QStringLiteral("D")));
    ASSERT_EQ(cds.RecordCount(), 2);
    EXPECT_EQ(cds.FieldByName("NOME").AsString(), QStringLiteral("% Aplicado"));

    ASSERT_TRUE(cds.Locate(QStringLiteral("SEQ"), IndiceSaude::SeqMinimo));
    EXPECT_EQ(cds.FieldByName("NOME").AsString(), QStringLiteral("% Mínimo a Aplicar"));
    cds.Edit();
    cds.FieldByName("ANO1").SetAsFloat(8);
    EXPECT_FALSE(IndiceSaude::OfereceDemaisAnos(cds, QStringLiteral("2022")));  // posts, offers nothing
    cds.Edit();
    dialogos.responde(BotaoNao);
    EXPECT_FALSE(IndiceSaude::OfereceDemaisAnos(cds, QStringLiteral("2000")));
    EXPECT_DOUBLE_EQ(cds.FieldByName("ANO2").AsFloat(), 0);
    cds.Edit();
    dialogos.responde(BotaoSim);
    EXPECT_TRUE(IndiceSaude::OfereceDemaisAnos(cds, QStringLiteral("2000")));
    EXPECT_DOUBLE_EQ(cds.FieldByName("ANO3").AsFloat(), 10.8);
    cds.Close();  // bound: written back

    anexo->FormCreate();  // the file exists: left alone
    ClientDataSet lido;
    lido.LoadFromFile(arquivo);
    ASSERT_EQ(lido.RecordCount(), 2);
    ASSERT_TRUE(lido.Locate(QStringLiteral("SEQ"), IndiceSaude::SeqMinimo));
    EXPECT_DOUBLE_EQ(lido.FieldByName("ANO5").AsFloat(), 15);
    EXPECT_DOUBLE_EQ(lido.FieldByName("ANO1").AsFloat(), 8);
}

// A history file that cannot be read stops the run with a message naming it; the file
// stays as it was.
TEST_F(Anexo16Teste, AnUnreadableHistoryFileStopsTheRunAndIsKept)
{
    anexo->FormCreate();
    const QString arquivo = dados(IndiceSaude::Arquivo);
    {
        QFile f(arquivo);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write("<DATAPACKET quebrado");
    }
    anexo->FormShow();
    anexo->combomesChange(0);
    anexo->BtnImprimirClick();
    EXPECT_TRUE(mostrou(QStringLiteral("ANX16_INDICE_SAUDE.XML")));
    EXPECT_TRUE(anexo->arquivoPdf().isEmpty());
    QFile f(arquivo);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("<DATAPACKET quebrado"));
}

// The annex data file cannot be written (a folder holds its name): the message names
// it, the run stops before the preview and the settings stored first stay.
TEST_F(Anexo16Teste, AnUnwritableDataFileStopsTheRunWithItsName)
{
    ASSERT_TRUE(QDir().mkpath(dados(Anexo16::ArquivoDados)));
    anexo->FormCreate();
    anexo->FormShow();
    anexo->chdeducaoIndice = 1;
    anexo->editvincpre = QStringLiteral("002");
    anexo->combomesChange(0);
    anexo->BtnImprimirClick();
    EXPECT_TRUE(mostrou(QStringLiteral("RREO_ANX16_462.XML")));
    EXPECT_TRUE(anexo->arquivoPdf().isEmpty());
    EXPECT_EQ(configuracoes(), QStringLiteral("D|002|"));
    EXPECT_TRUE(arquivoPublicado(QStringLiteral("AN16-560.TXT")).isEmpty());
}

// ---- The report's rules ------------------------------------------------------------------------

TEST(Anexo16Relatorio, SectionHeadsByNatureItemAndYearEnd)
{
    RelatorioAnexo16::Opcoes primeiro{0, QDate(2026, 6, 30), QStringLiteral("2026")};
    RelatorioAnexo16::Opcoes fim{1, QDate(2026, 12, 31), QStringLiteral("2026")};
    struct Caso {
        const char *natu;
        const RelatorioAnexo16::Opcoes *o;
        const char *previsao;
        QStringList letras;
        bool e;
    };
    const Caso casos[] = {
        {"C", &fim, "PREVISÃO", {"(a)", "(b)", "(b/a)"}, false},
        {"D", &primeiro, "DOTAÇÃO", {"(c)", "", "(d/c)"}, false},
        {"D", &fim, "DOTAÇÃO", {"(c)", "", "((d+e)/c)"}, true},
        {"P", &primeiro, "DOTAÇÃO", {"", "", "(e/V e)"}, false},
        {"P", &fim, "DOTAÇÃO", {"", "", "((d+e)/V e)"}, true},
    };
    for (const Caso &c : casos) {
        const auto cab = RelatorioAnexo16::CabecaDe(QString::fromLatin1(c.natu), *c.o);
        EXPECT_EQ(cab.previsao, QString::fromUtf8(c.previsao)) << c.natu;
        EXPECT_EQ(cab.letras, c.letras) << c.natu << c.o->item;
        EXPECT_EQ(cab.colunaNaoProcessada, c.e) << c.natu << c.o->item;
    }
    EXPECT_EQ(RelatorioAnexo16::CabecaDe(QStringLiteral("D"), fim).subtitulo,
              QStringLiteral("( Por Grupo de Natureza da Despesa )"));
    EXPECT_TRUE(RelatorioAnexo16::CabecaDe(QStringLiteral("P"), fim).subtitulo.isEmpty());
    EXPECT_FALSE(RelatorioAnexo16::MostraNaoProcessado(QStringLiteral("C"), 1, fim));
    EXPECT_TRUE(RelatorioAnexo16::MostraNaoProcessado(QStringLiteral("D"), 117, fim));
    EXPECT_FALSE(RelatorioAnexo16::MostraNaoProcessado(QStringLiteral("D"), 134, fim));
    EXPECT_FALSE(RelatorioAnexo16::MostraNaoProcessado(QStringLiteral("D"), 117, primeiro));
    EXPECT_FALSE(RelatorioAnexo16::MostraPrevisao(6, 134));
    EXPECT_FALSE(RelatorioAnexo16::MostraPrevisao(5, 132));
    EXPECT_TRUE(RelatorioAnexo16::MostraPrevisao(5, 133));
}

// ---- The window --------------------------------------------------------------------------------

TEST_F(Anexo16Teste, TheDialogTakesTheLinkAndPrints)
{
    RegistraJanelasRREO(*dm);
    EXPECT_TRUE(RegistroJanelas::registrada(QStringLiteral("Form16")));
    TForm16 janela(*dm);
    janela.show();
    EXPECT_EQ(janela.objectName(), QStringLiteral("Form16"));
    ASSERT_EQ(janela.combomes->count(), 6);
    EXPECT_EQ(janela.combomes->itemText(4), QStringLiteral("5 - Setembro - Outubro"));
    EXPECT_FALSE(janela.PAINELVINCULO->isVisible());
    janela.chdeducaoDespesa->click();
    EXPECT_TRUE(janela.PAINELVINCULO->isVisible());

    // A prefix no group starts with: the message, then the lookup; cancelled, the typed
    // text stays. A lookup that answers fills both edits and the names.
    int pesquisas = 0;
    std::optional<Anexo16::Vinculo> resposta;
    janela.anexo().pesquisaVinculo = [&] { ++pesquisas; return resposta; };
    janela.editvincpre->setText(QStringLiteral("Z9"));
    emit janela.editvincpre->editingFinished();
    EXPECT_TRUE(mostrou(QStringLiteral("Não existem vinculos iniciando com Z9")));
    EXPECT_EQ(pesquisas, 1);
    EXPECT_EQ(janela.editvincpre->text(), QStringLiteral("Z9"));
    resposta = Anexo16::Vinculo{QStringLiteral("002"), QStringLiteral("121"), QStringLiteral("VINCULADOS"),
                                QStringLiteral("SUS")};
    janela.btnconsultaPre->click();
    EXPECT_EQ(janela.editvincpre->text(), QStringLiteral("002"));
    EXPECT_EQ(janela.editvinccod->text(), QStringLiteral("121"));
    EXPECT_EQ(janela.LCODIGO->text(), QStringLiteral("SUS"));

    janela.combomes->setCurrentIndex(0);
    janela.BtnImprimir->click();
    EXPECT_TRUE(QFile::exists(janela.anexo().arquivoPdf()));
    EXPECT_EQ(configuracoes(), QStringLiteral("D|002|121"));

    // "Parâmetros": the history grid titled by the years.
    janela.BitBtn1->click();
    EXPECT_TRUE(janela.panelsaude->isVisible());
    ASSERT_EQ(janela.DBGrid->columnCount(), 7);
    EXPECT_EQ(janela.DBGrid->horizontalHeaderItem(1)->text(), QStringLiteral("2022"));
    EXPECT_EQ(janela.DBGrid->horizontalHeaderItem(5)->text(), QStringLiteral("2026"));
    EXPECT_EQ(janela.DBGrid->rowCount(), 2);
    janela.DBGrid->item(0, 5)->setText(QStringLiteral("17,5"));
    janela.BitBtn1->click();  // hidden: the edit goes back to the file
    ClientDataSet lido;
    lido.LoadFromFile(dados(IndiceSaude::Arquivo));
    ASSERT_TRUE(lido.Locate(QStringLiteral("SEQ"), IndiceSaude::SeqAplicado));
    EXPECT_DOUBLE_EQ(lido.FieldByName("ANO5").AsFloat(), 17.5);
    RegistroJanelas::registra(QStringLiteral("Form16"), {});
}

// The demo municipality (state GO), "2 - Março - Abril" (its second half-year): the
// statement shows figures in every section and the share.
class Anexo16JanelaDemo : public teste::ExecucaoAnexoTeste {};

TEST_F(Anexo16JanelaDemo, TheDemoMunicipalityShowsItsHealthShare)
{
    Anexo16 anexo(*dm);
    anexo.FormCreate();
    anexo.FormShow();
    anexo.combomesChange(1);
    ASSERT_TRUE(anexo.Executa());
    EXPECT_TRUE(QFile::exists(anexo.arquivoPdf()));
    // A figure in every section: revenue, health spending, own spending, the earlier
    // years' unpaid commitments, the subfunctions.
    ClientDataSet linhas;
    linhas.CloneCursor(anexo.cdsAnx16, true);
    for (const int ordem : {1, 41, 124, 133, 134, 150}) {
        ASSERT_TRUE(linhas.Locate(QStringLiteral("ORDEM"), ordem)) << ordem;
        EXPECT_GT(linhas.FieldByName("ACUMULADA").AsCurrency(), Currency()) << ordem;
    }
    ASSERT_TRUE(anexo.percentual().has_value());
    EXPECT_GT(*anexo.percentual(), Currency());
    ClientDataSet sub;
    sub.CloneCursor(anexo.cdsSubAnx16);
    EXPECT_GT(sub.RecordCount(), 0);
}

}  // namespace
