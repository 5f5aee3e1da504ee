// The RGF annex VII window's print run over the summary rows the other annexes leave:
// the period's RCL 1,000,000.00 (900,000.00 for the first quadrimester), row 1 with
// 520,000.00 (annex I) and row 12 with annex VI's 400.00 and 10,750.50. The MS export's
// row 12 comes from the exercise of JanelaCaixaRGF.h: carried commitment 901 of the
// prefeitura (3,000.00) and the typed opening balances 100.00 (prefeitura) and 50.00
// (câmara).
#include "rgf/anexo07/Unit559Rel07.h"

#include "rgf/ConferenciasJanelaRGF.h"

#include "rgf/JanelaCaixaRGF.h"

#include "rgf/ArmazensRGF.h"
#include "figures/Anexo7_Q913.h"
#include "platform/db/ScriptRunner.h"
#include "platform/planilha/Planilha.h"
#include "rgf/RegistroRGF.h"
#include "rgf/PeriodoRGF.h"
#include "rgf/ResumoLimite.h"
#include "rreo/PastaTrabalhoTeste.h"
#include "shell/Caminhos.h"
#include "shell/RegistroJanelas.h"
#include "shell/UAnexoimprime.h"
#include "support/QtPrinters.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include <gtest/gtest.h>

#include <memory>

using namespace q582;

namespace {

class Anexo07RGFTeste : public teste::ExecucaoDoAnexo<Anexo07RGF> {
protected:
    void PreparaExercicio() override
    {
        db::ScriptRunner(dm->Conexao)
            .run(QString::fromLatin1(ApagaDespesa) + QString::fromLatin1(teste::ExercicioJanelaCaixaRGF),
                 QStringLiteral("caixa RGF"));
        const QString pasta = RetornaCaminho(QStringLiteral("D"));
        QFile::remove(dados(ResumoLimite::Arquivo));
        QFile::remove(dados(Anexo07RGF::ArquivoMS));
        teste::GravaTotaisRCL(pasta, 2026, {{"BIM2", 900000}, {"BIM3", 950000}, {"BIM6", 1000000}});
    }
    static QString dados(const char *nome)
    {
        return QDir(RetornaCaminho(QStringLiteral("D"))).filePath(QString::fromLatin1(nome));
    }
    // The period of item `item` of kind `tipo` in 2026.
    static PeriodoRGF periodo(int tipo, int item) { return *PeriodoRGF::DoItem(tipo, item, 2026); }
    // What annexes I (for the period of `tipo`, `item`; the third quadrimester unless
    // said) and VI (for the exercise) left.
    static void anexosAnteriores(int tipo = 0, int item = 2)
    {
        const QString pasta = RetornaCaminho(QStringLiteral("D"));
        ResumoLimite::Grava(pasta, OrigemResumo::DoPeriodo(periodo(tipo, item), 1), {{1, Currency(520000), 48.0}});
        ResumoLimite::Grava(pasta, OrigemResumo::DoExercicio(2026, 1), {{12, Currency(400), 10750.50}});
    }
    static QByteArray bytes(const char *arquivo)
    {
        QFile f(dados(arquivo));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    // The question about rows of another period, when one was asked.
    const PedidoDialogo *perguntaForaDoPeriodo() const
    {
        for (const auto &p : dialogos.mostrados)
            if (p.texto.startsWith(u"Os anexos abaixo deixaram no resumo")) return &p;
        return nullptr;
    }
    // A run of period item `item` of kind `tipo`.
    void imprime(int tipo, int item, int unidade = 0)
    {
        anexo->FormCreate();
        anexo->FormShow();
        anexo->OPClick(tipo);
        tipo == 0 ? anexo->comboQChange(item) : anexo->comboSChange(item);
        anexo->grunidIndice = unidade;
        ASSERT_TRUE(anexo->Executa());
    }
    // "ORDEM:VALOR01:VALOR02" of the rows of `arquivo` (or of `cds` when given).
    static QStringList linhas(ClientDataSet &cds)
    {
        QStringList v;
        for (cds.First(); !cds.Eof(); cds.Next())
            v << QStringLiteral("%1:%2:%3")
                     .arg(cds.FieldByName("ORDEM").AsInteger())
                     .arg(cds.FieldByName("VALOR01").AsCurrency().toString(2))
                     .arg(cds.FieldByName("VALOR02").AsFloat(), 0, 'f', 2);
        return v;
    }
    static QStringList linhas(const char *arquivo)
    {
        ClientDataSet cds;
        cds.LoadFromFile(dados(arquivo));
        return linhas(cds);
    }
    bool mostrou(const QString &texto) const
    {
        for (const auto &p : dialogos.mostrados)
            if (p.texto.contains(texto)) return true;
        return false;
    }
};

// The limits become the fixed shares of the period's RCL and every row's share is
// recomputed; row 12 keeps annex VI's amounts; the unpaid-commitment group prints only
// when the period closes the year; the PDF and the period line follow the period.
TEST_F(Anexo07RGFTeste, LimitsAreSharesOfThePeriodsRCLAndTheYearEndShowsTheUnpaidCommitments)
{
    struct Caso {
        int tipo, item;
        const char *pdf, *periodo;
        QStringList resumo;
        bool restos;
    };
    const std::vector<Caso> casos = {
        {0, 2, "STN_RGF_ANX07_3QUAD.PDF", "PERIODO: ATÉ O 3º QUADRIMESTRE DE 2026",
         {"1:520000.00:52.00", "2:0.00:0.00", "3:0.00:0.00", "4:0.00:0.00", "5:1200000.00:120.00", "6:0.00:0.00",
          "7:220000.00:22.00", "8:0.00:0.00", "9:0.00:0.00", "10:160000.00:16.00", "11:70000.00:7.00",
          "12:400.00:10750.50"},
         true},
        {0, 0, "STN_RGF_ANX07_1QUAD.PDF", "PERIODO: ATÉ O 1º QUADRIMESTRE DE 2026",
         {"1:520000.00:57.78", "2:0.00:0.00", "3:0.00:0.00", "4:0.00:0.00", "5:1080000.00:120.00", "6:0.00:0.00",
          "7:198000.00:22.00", "8:0.00:0.00", "9:0.00:0.00", "10:144000.00:16.00", "11:63000.00:7.00",
          "12:400.00:10750.50"},
         false},
        {1, 1, "STN_RGF_ANX07_7SEM.PDF", "PERIODO: ATÉ O 2º SEMESTRE DE 2026",
         {"1:520000.00:52.00", "2:0.00:0.00", "3:0.00:0.00", "4:0.00:0.00", "5:1200000.00:120.00", "6:0.00:0.00",
          "7:220000.00:22.00", "8:0.00:0.00", "9:0.00:0.00", "10:160000.00:16.00", "11:70000.00:7.00",
          "12:400.00:10750.50"},
         true},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.pdf);
        anexosAnteriores(c.tipo, c.item);
        imprime(c.tipo, c.item);
        EXPECT_EQ(linhas(ResumoLimite::Arquivo), c.resumo);
        EXPECT_EQ(linhas(Anexo07RGF::ArquivoMS), c.resumo);
        EXPECT_EQ(linhas(anexo->cdsImpressao), c.resumo);
        EXPECT_EQ(anexo->relatorio.grupo5Visivel, c.restos);
        EXPECT_EQ(anexo->textoPeriodo(), QString::fromUtf8(c.periodo));
        EXPECT_TRUE(anexo->arquivoPdf().endsWith(QLatin1Char('/') + QLatin1String(c.pdf))) << anexo->arquivoPdf().toStdString();
        EXPECT_TRUE(QFile::exists(anexo->arquivoPdf()));
        EXPECT_EQ(anexo->relatorio.Relatorio.component(QStringLiteral("ppLabel13")).caption,
                  QStringLiteral("DEMONSTRATIVO SIMPLIFICADO DO RELATÓRIO DE GESTÃO FISCAL"));
    }
    EXPECT_FALSE(tdmms.FazAnexoVII);
}

// Annexes I to VI never ran: the summary file is created, and only the four limits have
// figures.
TEST_F(Anexo07RGFTeste, WithoutTheOtherAnnexesOnlyTheLimitsShow)
{
    imprime(0, 2);
    EXPECT_EQ(linhas(ResumoLimite::Arquivo),
              (QStringList{"1:0.00:0.00", "2:0.00:0.00", "3:0.00:0.00", "4:0.00:0.00", "5:1200000.00:120.00",
                           "6:0.00:0.00", "7:220000.00:22.00", "8:0.00:0.00", "9:0.00:0.00", "10:160000.00:16.00",
                           "11:70000.00:7.00", "12:0.00:0.00"}));
}

// R$1000 divides what prints (and what the state MA workbook gets: the figures as
// printed); the files keep reais.
TEST_F(Anexo07RGFTeste, AThousandsRunPrintsThousandsAndTheWorkbookGetsThemAsPrinted)
{
    anexosAnteriores();
    const QString planilha = pasta.filePath(QStringLiteral("tcema.xlsx"));
    const auto dialogo = teste::PreparaPlanilhaMA(*dm, dialogos, planilha, QStringLiteral("ANEXO VII - Limites"));
    imprime(0, 2, 1);

    EXPECT_EQ(anexo->relatorio.formatoValor, QStringLiteral("#,0;-#,0"));
    EXPECT_EQ(anexo->relatorio.Relatorio.component(QStringLiteral("ppunid")).caption, QStringLiteral("R$ Milhares"));
    ASSERT_TRUE(anexo->cdsImpressao.Locate(QStringLiteral("ORDEM"), 1));
    EXPECT_EQ(anexo->cdsImpressao.FieldByName("VALOR01").AsCurrency(), Currency(520));
    EXPECT_EQ(linhas(Anexo07RGF::ArquivoMS).first(), QStringLiteral("1:520000.00:52.00"));
    EXPECT_EQ(linhas(ResumoLimite::Arquivo).first(), QStringLiteral("1:520000.00:52.00"));

    Planilha lida(planilha);
    lida.selecionaAba(QStringLiteral("ANEXO VII - Limites"));
    EXPECT_EQ(lida.le(QStringLiteral("A2")).conteudo(), anexo->textoEntidade());
    EXPECT_EQ(lida.le(QStringLiteral("A6")).conteudo(), QStringLiteral("PERIODO: ATÉ O 3º QUADRIMESTRE DE 2026"));
    EXPECT_EQ(lida.le(QStringLiteral("C8")).conteudo(), QStringLiteral("R$ 1.000,00"));
    EXPECT_EQ(lida.le(QStringLiteral("B10")).numero(), Currency(520));
    EXPECT_EQ(lida.le(QStringLiteral("C10")).numero(), Currency(52));
    EXPECT_EQ(lida.le(QStringLiteral("B16")).numero(), Currency(1200));
    EXPECT_EQ(lida.le(QStringLiteral("B30")).numero(), *Currency::parse(QStringLiteral("0.4")));
    EXPECT_EQ(lida.le(QStringLiteral("A31")).conteudo(), QStringLiteral("FONTE: ") + anexo->textoEntidade());
}

// The MS export run (Tag 1, third quadrimester): its file's row 12 is the export's own,
// of the entity or of all; the summary file and the report keep annex VI's row 12.
TEST_F(Anexo07RGFTeste, TheMSRunWritesItsOwnRow12ForTheEntityOrForAll)
{
    for (const bool consolidado : {false, true}) {
        SCOPED_TRACE(consolidado);
        anexosAnteriores();
        anexo->Tag = 1;
        anexo->varMes = 2;
        anexo->FormCreate();
        anexo->FormShow();
        EXPECT_FALSE(anexo->OPHabilitado);
        EXPECT_EQ(anexo->comboQIndice, 2);
        EXPECT_TRUE(anexo->ckmsMarcado);
        anexo->opConsolidado = consolidado;
        ASSERT_TRUE(anexo->Executa());
        EXPECT_TRUE(tdmms.FazAnexoVII);
        ClientDataSet ms;
        ms.LoadFromFile(dados(Anexo07RGF::ArquivoMS));
        ASSERT_TRUE(ms.Locate(QStringLiteral("ORDEM"), 12));
        EXPECT_EQ(ms.FieldByName("DISCRICAO").AsString(), QStringLiteral("VALOR TOTAL"));
        EXPECT_EQ(ms.FieldByName("GRUPO").AsInteger(), 5);
        EXPECT_EQ(ms.FieldByName("VALOR01").AsCurrency(), Currency(3000));
        EXPECT_DOUBLE_EQ(ms.FieldByName("VALOR02").AsFloat(), consolidado ? 150.0 : 100.0);
        EXPECT_EQ(linhas(ResumoLimite::Arquivo).last(), QStringLiteral("12:400.00:10750.50"));
        EXPECT_EQ(anexo->relatorio.Relatorio.component(QStringLiteral("ppLabel13")).caption,
                  Anexo07RGF::Titulo(consolidado));
    }
}

// Rows that annexes left for another period, or in thousands for a report in reais, are
// named by annex; the rows this window sets, row 12 outside the year end and rows never
// written are not. Annex I writes rows 1 to 3, II row 4, III row 6, IV rows 8 and 9, VI
// row 12 (for the exercise).
TEST_F(Anexo07RGFTeste, RowsOfAnotherPeriodOrUnitAreNamedByAnnex)
{
    const QString pasta = RetornaCaminho(QStringLiteral("D"));
    const PeriodoRGF q1 = periodo(0, 0), q3 = periodo(0, 2), s1 = periodo(1, 0), s2 = periodo(1, 1);
    struct Origens {
        PeriodoRGF anexo1, anexo2;
        int unidade2;
        PeriodoRGF anexo4;
        int unidade4;
    };
    const QString I = QStringLiteral("Anexo I (Despesa com Pessoal): "), II = QStringLiteral("Anexo II (Dívida Consolidada Líquida): ");
    const QString III = QStringLiteral("Anexo III (Garantias de Valores): "), IV = QStringLiteral("Anexo IV (Operações de Crédito): ");
    const struct {
        const char *caso;
        Origens origens;
        PeriodoRGF impresso;
        int unidade;
        QStringList nomeados;
    } casos[] = {
        {"tudo do 3º quadrimestre", {q3, q3, 1, q3, 1}, q3, 1, {}},
        {"o 2º semestre fecha o ano como o 3º quadrimestre", {q3, q3, 1, q3, 1}, s2, 1, {}},
        {"anexo I do 1º quadrimestre", {q1, q3, 1, q3, 1}, q3, 1, {I + QStringLiteral("calculado para o 1º quadrimestre de 2026")}},
        {"anexo II em milhares, impresso em reais", {q3, q3, 1000, q3, 1}, q3, 1,
         {II + QStringLiteral("calculado em milhares de reais")}},
        {"anexo II em milhares, impresso em milhares", {q3, q3, 1000, q3, 1}, q3, 1000, {}},
        {"anexo IV do 1º semestre em milhares", {q3, q3, 1, s1, 1000}, q3, 1,
         {IV + QStringLiteral("calculado para o 1º semestre de 2026, em milhares de reais")}},
        // Row 12 (the exercise) does not print in the first quadrimester.
        {"impresso no 1º quadrimestre", {q3, q3, 1, q3, 1}, q1, 1,
         {I + QStringLiteral("calculado para o 3º quadrimestre de 2026"),
          II + QStringLiteral("calculado para o 3º quadrimestre de 2026"),
          III + QStringLiteral("calculado para o 3º quadrimestre de 2026"),
          IV + QStringLiteral("calculado para o 3º quadrimestre de 2026")}},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        QFile::remove(dados(ResumoLimite::Arquivo));
        ResumoLimite::Grava(pasta, OrigemResumo::DoPeriodo(c.origens.anexo1, 1),
                            {{1, Currency(520000), 48.0}, {2, Currency(600000), {}}, {3, Currency(570000), {}}});
        ResumoLimite::Grava(pasta, OrigemResumo::DoPeriodo(c.origens.anexo2, c.origens.unidade2),
                            {{4, Currency(300000), {}}, {5, Currency(1200000), {}}});
        ResumoLimite::Grava(pasta, OrigemResumo::DoPeriodo(q3, 1), {{6, Currency(1000), {}}, {7, Currency(2200), {}}});
        ResumoLimite::Grava(pasta, OrigemResumo::DoPeriodo(c.origens.anexo4, c.origens.unidade4),
                            {{8, Currency(5000), 0.5}, {9, Currency(), {}}});
        ResumoLimite::Grava(pasta, OrigemResumo::DoExercicio(2026, 1), {{12, Currency(400), 10750.50}});
        EXPECT_EQ(Anexo07RGF::FontesForaDoPeriodo(ResumoLimite::Le(pasta), c.impresso, c.unidade), c.nomeados);
    }

    // A file of an earlier program: its rows say no period. One with figures is named;
    // rows never written (zero) are not.
    QFile::remove(dados(ResumoLimite::Arquivo));
    ClientDataSet antigo;
    for (const auto &[nome, tipo] : {std::pair{"GRUPO", FieldType::Integer}, std::pair{"ORDEM", FieldType::Integer},
                                     std::pair{"VALOR01", FieldType::Currency}, std::pair{"VALOR02", FieldType::Float}})
        antigo.FieldDefs().Add(QLatin1String(nome), tipo);
    antigo.CreateDataSet();
    antigo.AppendRecord({1, 1, QVariant::fromValue(Currency(520000)), 48.0});
    antigo.AppendRecord({2, 4, QVariant::fromValue(Currency()), 0.0});
    antigo.SaveToFile(dados(ResumoLimite::Arquivo));
    EXPECT_EQ(Anexo07RGF::FontesForaDoPeriodo(ResumoLimite::Le(pasta), q3, 1),
              QStringList{I + QStringLiteral("sem registro do período para o qual foi calculado")});
}

// A summary whose annex I rows are of the first quadrimester, printed for the third: the
// user is asked before anything is written, "Não" is the default, and "Não" leaves every
// file as it was and prints nothing; "Sim" prints the figures as they stand.
TEST_F(Anexo07RGFTeste, ASummaryOfAnotherPeriodIsNamedAndTheDefaultAnswerWritesNothing)
{
    anexosAnteriores(0, 0);
    const QByteArray antes = bytes(ResumoLimite::Arquivo);
    dialogos.responde(BotaoNao);
    anexo->FormCreate();
    anexo->FormShow();
    anexo->comboQChange(2);
    anexo->BtnImprimirClick();
    const PedidoDialogo *pergunta = perguntaForaDoPeriodo();
    ASSERT_NE(pergunta, nullptr);
    EXPECT_TRUE(pergunta->texto.contains(
        QStringLiteral("Anexo I (Despesa com Pessoal): calculado para o 1º quadrimestre de 2026")));
    EXPECT_TRUE(pergunta->texto.contains(QStringLiteral("Recalcule esses anexos para o 3º quadrimestre de 2026")));
    EXPECT_EQ(pergunta->botoes, BotaoSim | BotaoNao);
    EXPECT_EQ(pergunta->padrao, BotaoNao);
    EXPECT_EQ(bytes(ResumoLimite::Arquivo), antes);
    EXPECT_FALSE(QFile::exists(dados(Anexo07RGF::ArquivoMS)));
    EXPECT_TRUE(anexo->arquivoPdf().isEmpty());

    dialogos.mostrados.clear();
    dialogos.responde(BotaoSim);
    imprime(0, 2);
    ASSERT_NE(perguntaForaDoPeriodo(), nullptr);
    EXPECT_EQ(linhas(ResumoLimite::Arquivo).first(), QStringLiteral("1:520000.00:52.00"));
}

// Without the period's RCL the user is asked about annex III and nothing is written.
TEST_F(Anexo07RGFTeste, WithoutThePeriodsRCLNothingIsWritten)
{
    anexosAnteriores();
    const QStringList antes = linhas(ResumoLimite::Arquivo);
    executa("UPDATE CADCLI SET MEXER = '2027'");
    estado.ANO_EXERCICIO = QStringLiteral("2027");
    dialogos.responde(BotaoNao);  // do not compute annex III now
    anexo->FormCreate();
    anexo->FormShow();
    anexo->comboQChange(2);
    anexo->BtnImprimirClick();
    EXPECT_FALSE(dialogos.mostrados.empty());
    EXPECT_TRUE(anexo->arquivoPdf().isEmpty());
    EXPECT_FALSE(QFile::exists(dados(Anexo07RGF::ArquivoMS)));
    EXPECT_EQ(linhas(ResumoLimite::Arquivo), antes);
}

// The dialog, registered by its form name: the period kind, "Consolidado", "&Imprimir".
TEST_F(Anexo07RGFTeste, TheDialogTakesThePeriodAndTheScopeAndPrints)
{
    RegistraJanelasRGF(*dm);
    EXPECT_TRUE(RegistroJanelas::registrada(QStringLiteral("FGF_Anx07")));
    TFGF_Anx07 janela(*dm);
    janela.show();
    EXPECT_EQ(janela.objectName(), QStringLiteral("FGF_Anx07"));
    EXPECT_TRUE(janela.opEntidade->isChecked());
    ASSERT_TRUE(janela.comboQ->isVisible());
    EXPECT_EQ(janela.comboQ->itemText(2), QStringLiteral("3 - Setembro  a  Dezembro"));
    janela.comboQ->setCurrentIndex(2);
    janela.opConsolidado->setChecked(true);
    janela.BtnImprimir->click();
    EXPECT_TRUE(janela.anexo().arquivoPdf().endsWith(QStringLiteral("/STN_RGF_ANX07_3QUAD.PDF")));
    EXPECT_EQ(janela.anexo().relatorio.Relatorio.component(QStringLiteral("ppLabel13")).caption,
              Anexo07RGF::Titulo(true));
    RegistroJanelas::registra(QStringLiteral("FGF_Anx07"), {});
}

}  // namespace

namespace {

// A summary file that cannot be read: the user is told, the file stays as it is, nothing
// prints.
TEST_F(Anexo07RGFTeste, AnUnreadableSummaryFileIsKeptAndNothingPrints)
{
    const QByteArray lixo("isto nao e um pacote de dados");
    {
        QFile f(dados(ResumoLimite::Arquivo));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(lixo);
    }
    anexo->FormCreate();
    anexo->FormShow();
    anexo->comboQChange(2);
    anexo->BtnImprimirClick();
    EXPECT_TRUE(mostrou(QStringLiteral("ANX07_Q582.XML")));
    QFile f(dados(ResumoLimite::Arquivo));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), lixo);
    EXPECT_TRUE(anexo->arquivoPdf().isEmpty());
    EXPECT_FALSE(QFile::exists(dados(Anexo07RGF::ArquivoMS)));
}

}  // namespace

namespace {

// The state PI layout's reference line runs from January to the period's end; a chamber
// chosen in the main window names the report, and the run's mode stays as the computing
// annexes and the main window left it.
TEST_F(Anexo07RGFTeste, TheStatePIReferenceRunsFromJanuaryAndAChamberNamesTheReport)
{
    executa("UPDATE CADCLI SET EST = 'PI'");
    estado.EMPRESA_CAMARA = QStringLiteral("2");
    const struct {
        int tipo, item;
        const char *referencia;
    } casos[] = {
        {0, 0, "Referência: JANEIRO A ABRIL/2026"},
        {1, 0, "Referência: JANEIRO A JUNHO/2026"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.referencia);
        anexo->FormCreate();
        anexo->FormShow();
        ASSERT_TRUE(anexo->rgVisivel);
        anexo->rgIndice = 1;
        anexo->OPClick(c.tipo);
        c.tipo == 0 ? anexo->comboQChange(c.item) : anexo->comboSChange(c.item);
        ASSERT_TRUE(anexo->Executa());
        report::Report &r = anexo->relatorio.Relatorio;
        EXPECT_EQ(r.component(QStringLiteral("PERI1")).caption, QString::fromUtf8(c.referencia));
        EXPECT_TRUE(r.component(QStringLiteral("ppR1")).visible);
        EXPECT_EQ(r.component(QStringLiteral("cli1")).caption, QStringLiteral("CÂMARA MUNICIPAL DE VILA QUIMERA"));
    }
    EXPECT_FALSE(estado.MODO_CAMARA);
}

// A file the run cannot save (a read-only data file, or the pages folder blocked by a
// regular file of its name): the message names the file, the earlier file stays whole,
// no temporary copy is left beside it and no PDF reaches the portal.
TEST_F(Anexo07RGFTeste, AFileThatCannotBeSavedIsNamedAndNothingIsHalfWritten)
{
    const QString paginas = QDir(RetornaCaminho(QStringLiteral("AP"))).filePath(QStringLiteral("PAGINA"));
    const struct {
        const char *caso;
        QString bloqueado;  // made read-only (written first when missing)
        QString arquivoNaMensagem;
    } casos[] = {
        {"resumo somente leitura", dados(ResumoLimite::Arquivo), QString::fromLatin1(ResumoLimite::Arquivo)},
        {"arquivo MS somente leitura", dados(Anexo07RGF::ArquivoMS), QString::fromLatin1(Anexo07RGF::ArquivoMS)},
        {"pasta das páginas bloqueada", paginas, QStringLiteral("STN_RGF_ANX07_3QUAD.PDF")},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        QDir(paginas).removeRecursively();
        QFile::remove(dados(Anexo07RGF::ArquivoMS));
        anexosAnteriores();
        const QFileDevice::Permissions permissoes = QFile(dados(ResumoLimite::Arquivo)).permissions();
        if (!QFile::exists(c.bloqueado)) {
            QFile f(c.bloqueado);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write("o arquivo anterior");
        }
        QFile lido(c.bloqueado);
        ASSERT_TRUE(lido.open(QIODevice::ReadOnly));
        const QByteArray anterior = lido.readAll();
        lido.close();
        ASSERT_TRUE(QFile::setPermissions(c.bloqueado, QFileDevice::ReadOwner | QFileDevice::ReadGroup));
        dialogos.mostrados.clear();
        anexo->FormCreate();
        anexo->FormShow();
        anexo->comboQChange(2);
        anexo->BtnImprimirClick();

        ASSERT_EQ(dialogos.mostrados.size(), 1u);
        const std::string texto = dialogos.mostrados[0].texto.toStdString();
        EXPECT_TRUE(dialogos.mostrados[0].texto.contains(QStringLiteral("Não foi possível gravar o arquivo"))) << texto;
        EXPECT_TRUE(dialogos.mostrados[0].texto.contains(c.arquivoNaMensagem)) << texto;
        QFile f(c.bloqueado);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_EQ(f.readAll(), anterior);
        EXPECT_TRUE(anexo->arquivoPdf().isEmpty());
        const QFileInfo bloqueado(c.bloqueado);
        EXPECT_EQ(bloqueado.dir().entryList({bloqueado.fileName() + u'*'}, QDir::AllEntries | QDir::Hidden),
                  QStringList{bloqueado.fileName()});
        QFile::setPermissions(c.bloqueado, permissoes);
    }
    QFile::remove(paginas);
}

}  // namespace
