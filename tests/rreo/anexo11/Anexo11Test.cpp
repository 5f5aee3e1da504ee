// Annex XI on a small hand-made exercise of 2026 (the demo's revenue and expenditure
// emptied first). Credit operations are the revenue records '21...', capital
// expenditure the appropriations and commitments '4...'.
//
//   revenue 1 '2110.01.00' forecast 1,000,000.00: update +100,000.00 on 10.02 and
//     +1,234.56 on 20.12; receipts 300,000.00 on 25.02 and 1,234.56 on 15.11
//   revenue 2 '2120.03.00' forecast 234,567.89: update -4,567.89 on 15.03; receipt
//     12,345.67 on 30.04
//   revenue 3 '2210.01.00' (not a credit operation) forecast 50,000.00, update, receipt
//   appropriation 10 '4.4.90.51.00' 800,000.00: change +50,000.00 on 05.02 and
//     +3,333.33 on 01.12; commitment 100 of 200,000.00 (05.01), liquidated 50,000.00 on
//     20.02 and 30,000.00 on 10.11, paid 50,000.00 on 25.02
//   appropriation 11 '4.6.90.71.00' 120,000.50: change -20,000.50 on 10.04; commitment
//     101 of 60,000.00 (05.01) annulled by 5,000.00 on 10.06, liquidated 10,000.25 on
//     15.04 less 0.25 annulled on 20.04
//   appropriation 12 '3.1.90.11.00' (current expenditure): a change, a commitment and a
//     liquidation that no line reads
//
// By hand:
//   bimester 1 (to 28.02): line 1 1,234,567.89 | 1,334,567.89 | 300,000.00 | 1,034,567.89;
//     line 2 920,000.50 | 970,000.50 | 50,000.00 | 0 | 920,000.50;
//     line 6 364,567.39 | 250,000.00 | 114,567.39
//   bimester 2 (to 30.04): line 1 1,330,000.00 | 312,345.67 | 1,017,654.33;
//     line 2 950,000.00 | 60,000.00 | 0 | 890,000.00; line 6 380,000.00 | 252,345.67 | 127,654.33
//   bimester 6 (to 31.12): line 1 1,331,234.56 | 313,580.23 | 1,017,654.33;
//     line 2 953,333.33 | 90,000.00 | unliquidated 120,000.00 + 45,000.00 = 165,000.00 |
//     698,333.33; line 6 377,901.23 | 58,580.23 | 319,321.00
#include "rreo/anexo11/QuadroAnexo11.h"
#include "rreo/anexo11/UnitRel11.h"

// The benchmark's hand-written reference, proved here to give the computation's figures.
#include "../../../bench/ReferenciaAnexo11.h"

#include "platform/ArquivoTexto.h"
#include "platform/db/ScriptRunner.h"
#include "rreo/DumpAnexo.h"
#include "rreo/ExecucaoAnexoTeste.h"
#include "rreo/RegistroRREO.h"
#include "shell/Caminhos.h"
#include "shell/RegistroJanelas.h"
#include "shell/UAnexoimprime.h"
#include "support/Golden.h"
#include "support/QtPrinters.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QMap>
#include <QPushButton>

#include <gtest/gtest.h>

using namespace q582;

namespace {

const char *const ExercicioAnexo11 = R"(
DELETE FROM RECORC_DEDUCOES;
DELETE FROM RECEIT;
DELETE FROM RECALP;
DELETE FROM RECDIS;
INSERT INTO RECDIS (FICHA, CODRE, EXTRA, TOTOR) VALUES (1, '2110.01.00', 'N', 1000000.00);
INSERT INTO RECDIS (FICHA, CODRE, EXTRA, TOTOR) VALUES (2, '2120.03.00', 'N', 234567.89);
INSERT INTO RECDIS (FICHA, CODRE, EXTRA, TOTOR) VALUES (3, '2210.01.00', 'N', 50000.00);
INSERT INTO RECALP (SEQ, FICHA, DTLAN, VALOR) VALUES (1, 1, '10.02.2026', 100000.00);
INSERT INTO RECALP (SEQ, FICHA, DTLAN, VALOR) VALUES (2, 2, '15.03.2026', -4567.89);
INSERT INTO RECALP (SEQ, FICHA, DTLAN, VALOR) VALUES (3, 1, '20.12.2026', 1234.56);
INSERT INTO RECALP (SEQ, FICHA, DTLAN, VALOR) VALUES (4, 3, '01.01.2026', 999.99);
INSERT INTO RECEIT (SEQ, FICHA, DTLAN, VAREC) VALUES (1, 1, '25.02.2026', 300000.00);
INSERT INTO RECEIT (SEQ, FICHA, DTLAN, VAREC) VALUES (2, 2, '30.04.2026', 12345.67);
INSERT INTO RECEIT (SEQ, FICHA, DTLAN, VAREC) VALUES (3, 1, '15.11.2026', 1234.56);
INSERT INTO RECEIT (SEQ, FICHA, DTLAN, VAREC) VALUES (4, 3, '01.02.2026', 777.77);
INSERT INTO DESCON (CONTA, NOME, TIPO) VALUES (901, 'MOVIMENTO', 'MO');
INSERT INTO DESDIS (FICHA, CATEC, TIPO, EXTRA, DOTAC) VALUES (10, '4.4.90.51.00', 'NV', 'N', 800000.00);
INSERT INTO DESDIS (FICHA, CATEC, TIPO, EXTRA, DOTAC) VALUES (11, '4.6.90.71.00', 'NV', 'N', 120000.50);
INSERT INTO DESDIS (FICHA, CATEC, TIPO, EXTRA, DOTAC) VALUES (12, '3.1.90.11.00', 'NV', 'N', 500000.00);
INSERT INTO DESALD (SEQ, FICHA, DTLAN, VALOR) VALUES (1, 10, '05.02.2026', 50000.00);
INSERT INTO DESALD (SEQ, FICHA, DTLAN, VALOR) VALUES (2, 11, '10.04.2026', -20000.50);
INSERT INTO DESALD (SEQ, FICHA, DTLAN, VALOR) VALUES (3, 10, '01.12.2026', 3333.33);
INSERT INTO DESALD (SEQ, FICHA, DTLAN, VALOR) VALUES (4, 12, '01.02.2026', 7777.00);
INSERT INTO DESPES (PKEMP, FICHA, DATAE, VADEM, TPEM, CATEC) VALUES (100, 10, '05.01.2026', 200000.00, 'OR', '4.4.90.51.00');
INSERT INTO DESPES (PKEMP, FICHA, DATAE, VADEM, TPEM, CATEC) VALUES (101, 11, '05.01.2026', 60000.00, 'OR', '4.6.90.71.00');
INSERT INTO DESPES (PKEMP, FICHA, DATAE, VADEM, TPEM, CATEC) VALUES (102, 12, '05.01.2026', 10000.00, 'OR', '3.1.90.11.00');
INSERT INTO DESPES (PKEMP, FICHA, DATAE, VADEM, TPEM, CATEC, PKEMPA) VALUES (103, 11, '10.06.2026', -5000.00, 'OR', '4.6.90.71.00', 101);
INSERT INTO DESLIQ (PKLIQ, PKEMP, DATAE, VALIQ) VALUES (1, 100, '20.02.2026', 50000.00);
INSERT INTO DESLIQ (PKLIQ, PKEMP, DATAE, VALIQ) VALUES (2, 100, '10.11.2026', 30000.00);
INSERT INTO DESLIQ (PKLIQ, PKEMP, DATAE, VALIQ) VALUES (3, 101, '15.04.2026', 10000.25);
INSERT INTO DESLIQ (PKLIQ, PKEMP, DATAE, VALIQ) VALUES (4, 101, '20.04.2026', -0.25);
INSERT INTO DESLIQ (PKLIQ, PKEMP, DATAE, VALIQ) VALUES (5, 102, '10.02.2026', 5000.00);
INSERT INTO DESPAG (ORDPG, PKEMP, PKLIQ, DTPAG, VAPAG, CONTA) VALUES (1, 100, 1, '25.02.2026', 50000.00, 901);
)";

const char *const ColunasAnexo11[] = {"PREV_INICIAL", "PREV_ATUAL", "PERIODO", "ACUMULADA", "SALDO"};

// "ORDEM NATUR GRUPO LINHAMA EXPORTAR|col col ..." of every line of the three datasets,
// the amounts with five decimals (thousands are not rounded).
QString dumpAnexo11(std::initializer_list<ClientDataSet *> conjuntos)
{
    QString r;
    for (ClientDataSet *cds : conjuntos)
        for (cds->First(); !cds->Eof(); cds->Next()) {
            QStringList linha{cds->FieldByName("ORDEM").AsString(), cds->FieldByName("NATUR").AsString(),
                              cds->FieldByName("GRUPO").AsString(), cds->FieldByName("LINHAMA").AsString(),
                              cds->FieldByName("EXPORTAR").AsString() + u'|'};
            for (const char *c : ColunasAnexo11) linha << QString::number(cds->FieldByName(c).AsFloat(), 'f', 5);
            r += linha.join(u' ') + u'\n';
        }
    return r;
}

class Anexo11Teste : public teste::ExecucaoDoAnexo<Anexo11> {
protected:
    void PreparaExercicio() override
    {
        db::ScriptRunner(dm->Conexao).run(QString::fromLatin1(ApagaDespesa) + QString::fromLatin1(ExercicioAnexo11),
                                          QStringLiteral("anexo XI"));
    }
    static QString dados(const char *nome)
    {
        return QDir(RetornaCaminho(QStringLiteral("D"))).filePath(QString::fromLatin1(nome));
    }
    bool mostrou(const QString &texto) const
    {
        for (const auto &p : dialogos.mostrados)
            if (p.texto.contains(texto)) return true;
        return false;
    }
};

// The six lines straight from the computation, bimesters 1, 2 and 6 in both units, on
// the same datasets (a second run replaces the lines).
TEST_F(Anexo11Teste, ComputesTheSixLinesForEachBimesterAndUnit)
{
    dm->LigaCadeiaClasse(dm->Conexao);
    ClientDataSet r, d, a;
    ProgressoNulo progresso;
    for (const int bimestre : {1, 2, 6})
        for (const int divisor : {1, 1000}) {
            SCOPED_TRACE(bimestre * 10000 + divisor);
            const PeriodoAnexo periodo = PeriodoAnexo::doBimestre(bimestre, 2026);
            ParametrosConstrutor p;
            p.DATAI = periodo.inicio;
            p.DATAF = periodo.fim;
            p.DIVISOR = divisor;
            QuadroAnexo11::GeraQuadro(*dm, p, r, d, a, progresso);
            EXPECT_GOLDEN(teste::ArquivoGolden(QStringLiteral("anexo11"), bimestre, divisor), dumpAnexo11({&r, &d, &a}));
            // The net line repeats line 2 (no incentive is ever deducted).
            ASSERT_TRUE(d.Locate(QStringLiteral("ORDEM"), QuadroAnexo11::LinhaDespesasLiquida));
            const double liquida = d.FieldByName("SALDO").AsFloat();
            ASSERT_TRUE(d.Locate(QStringLiteral("ORDEM"), QuadroAnexo11::LinhaDespesasCapital));
            EXPECT_EQ(d.FieldByName("SALDO").AsFloat(), liquida);
        }
}

// Each aggregate is one statement sent once; a second builder run inside the same run
// scope sends nothing again.
TEST_F(Anexo11Teste, SendsEachAggregateOnceAndTheUnliquidatedOnlyAtYearEnd)
{
    dm->LigaCadeiaClasse(dm->Conexao);
    ClientDataSet r, d, a;
    ProgressoNulo progresso;
    for (const int bimestre : {5, 6}) {
        const PeriodoAnexo periodo = PeriodoAnexo::doBimestre(bimestre, 2026);
        ParametrosConstrutor p;
        p.DATAI = periodo.inicio;
        p.DATAF = periodo.fim;
        const SomasDaExecucao somas;
        GravadorConsultas gravador;
        QuadroAnexo11::GeraQuadro(*dm, p, r, d, a, progresso);
        QuadroAnexo11::GeraQuadro(*dm, p, r, d, a, progresso);
        EXPECT_EQ(gravador.consultas().size(), bimestre == 6 ? 7 : 6);
        EXPECT_EQ(gravador.consultas().filter(QStringLiteral("CALCULA_APAGAR")).size(), bimestre == 6 ? 1 : 0);
        for (const QString &sql : gravador.consultas()) EXPECT_FALSE(sql.contains(QStringLiteral(".2026"))) << sql.toStdString();
    }
}

// The benchmark's reference gives the computation's raw figures in every bimester.
TEST_F(Anexo11Teste, TheReferenceGivesTheSameFigures)
{
    dm->LigaCadeiaClasse(dm->Conexao);
    ClientDataSet cds;
    ProgressoNulo progresso;
    for (int bimestre = 1; bimestre <= 6; ++bimestre) {
        SCOPED_TRACE(bimestre);
        const PeriodoAnexo periodo = PeriodoAnexo::doBimestre(bimestre, 2026);
        ParametrosConstrutor p;
        p.DATAI = periodo.inicio;
        p.DATAF = periodo.fim;
        ConstrutorAnexo c(*dm, p, cds, progresso, {});
        const QuadroAnexo11::Somas somas = QuadroAnexo11::LeSomas(c);
        const QuadroAnexo11::Somas referencia = bench::ReferenciaAnexo11(dm->Conexao, p);
        EXPECT_EQ(somas.realizada, referencia.realizada);
        EXPECT_EQ(somas.liquidada, referencia.liquidada);
        EXPECT_EQ(somas.naoProcessados, referencia.naoProcessados);
        EXPECT_TRUE(somas == referencia);
    }
}

// The run leaves the three annex data files with the layout in order, and the text file
// byte for byte: the first amount is the initial forecast or appropriation only in the
// first bimester; the net and result lines have no key and are not written.
TEST_F(Anexo11Teste, LeavesItsDataFilesAndTheTextFile)
{
    const QByteArray cabecalho =
        dm->CABECALHO_PUBLICA_RREO(estado.EMPRESA_CAMARA, QDate(2026, 2, 28)).toLatin1();
    const QByteArray zero = "+000000000000000";
    roda(0);
    EXPECT_EQ(arquivoPublicado(QStringLiteral("AN11-560.TXT")),
              cabecalho + "\r\n" +
                  "11RecOperCredit202602+000000123456789" + zero + QByteArray(32, ' ') + "\r\n" +
                  "11DesDesp Capit202602+000000092000050+000000005000000+000000005000000" + zero + "\r\n" +
                  "11DesInce Contr202602" + zero + zero + zero + zero + "\r\n" +
                  "11DesInce InFin202602" + zero + zero + zero + zero + "\r\n");

    const QStringList campos{"NATUR", "GRUPO", "ORDEM", "CODIGO", "NOME", "EXPORTAR", "PREV_INICIAL",
                             "PREV_ATUAL", "PERIODO", "ACUMULADA", "SALDO", "LINHAMA"};
    const struct { const char *arquivo; ClientDataSet *cds; std::vector<int> ordens; } arquivos[] = {
        {Anexo11::ArquivoReceitas, &anexo->cdsReceitas, {1}},
        {Anexo11::ArquivoDespesas, &anexo->cdsDespesas, {2, 3, 4, 5}},
        {Anexo11::ArquivoApuracao, &anexo->cdsApuracao, {6}},
    };
    for (const auto &f : arquivos) {
        SCOPED_TRACE(f.arquivo);
        ClientDataSet lido;
        lido.LoadFromFile(dados(f.arquivo));
        QStringList nomes;
        for (int i = 0; i < lido.FieldCount(); ++i) nomes << lido.Fields(i).FieldName();
        // The two files the summary annex reads say the run's period and unit.
        const bool carimbado = f.cds != &anexo->cdsApuracao;
        EXPECT_EQ(nomes, (carimbado ? campos + QStringList{"BIMESTRE", "UNIDADE"} : campos));
        if (carimbado) {
            lido.First();
            EXPECT_EQ(lido.FieldByName("BIMESTRE").AsInteger(), 1);
            EXPECT_EQ(lido.FieldByName("UNIDADE").AsInteger(), 1);
        }
        std::vector<int> ordens;
        for (lido.First(); !lido.Eof(); lido.Next()) ordens.push_back(lido.FieldByName("ORDEM").AsInteger());
        EXPECT_EQ(ordens, f.ordens);
        EXPECT_EQ(dumpAnexo11({&lido}), dumpAnexo11({f.cds}));
    }

    roda(1);
    EXPECT_EQ(arquivoPublicado(QStringLiteral("AN11-560.TXT")).split('\n').mid(1, 2),
              (QList<QByteArray>{"11RecOperCredit202604" + zero + zero + QByteArray(32, ' ') + "\r",
                                 "11DesDesp Capit202604" + zero + "+000000002999950+000000006000000" + zero + "\r"}));
}

// FazAnexoXI follows the box as the user sees it: shown (and checked) only for state MS,
// whatever the mode. A SIGAP run (Tag 1) also sets its flag and leaves the copies.
TEST_F(Anexo11Teste, TheFlagFollowsTheVisibleBox)
{
    const struct { const char *estado; int tag; bool flag; } casos[] = {
        {"MS", 0, true}, {"MS", 1, true}, {"MS", 2, true}, {"SP", 0, false}, {"SP", 1, false}, {"SP", 2, false},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(std::string(c.estado) + " Tag " + std::to_string(c.tag));
        executa((std::string("UPDATE CADCLI SET EST = '") + c.estado + "'").c_str());
        Anexo11 janela(*dm);
        janela.Tag = c.tag;
        janela.varMes = 5;
        estado.MODO_SIGAP = c.tag == 1;
        estado.GEROU_RREO_ANX11 = false;
        tdmms.FazAnexoXI = !c.flag;
        QFile::remove(dados("ANX11D_RREO_SIGAP.XML"));
        janela.FormCreate();
        janela.FormShow();
        if (c.tag == 0) janela.combomesChange(5);
        ASSERT_TRUE(janela.Executa());
        EXPECT_EQ(tdmms.FazAnexoXI, c.flag);
        EXPECT_EQ(janela.ckmsVisivel, c.flag);
        EXPECT_EQ(estado.GEROU_RREO_ANX11, c.tag == 1);
        EXPECT_EQ(QFile::exists(dados("ANX11D_RREO_SIGAP.XML")), c.tag == 1);
    }
    estado.MODO_SIGAP = false;
}

// The state PI layout shows its header and reference line, but while the report prints
// the footer keeps the header's regulation text (annex XI alone leaves it).
TEST_F(Anexo11Teste, ThePiauiLayoutKeepsTheRegulationLine)
{
    struct Espia : Anexo11 {
        using Anexo11::Anexo11;
        QString portaria;
        void AoFecharVisualizacao(const PeriodoAnexo &p) override
        {
            portaria = dm().cdsCabRel.FieldByName(QStringLiteral("PORTARIA_REL")).AsString();
            Anexo11::AoFecharVisualizacao(p);
        }
    };
    executa("UPDATE CADCLI SET EST = 'PI'");
    estado.TEXTO_RESOLUCAO = QStringLiteral("Resolução do TCE-PI");
    Espia espia(*dm);
    espia.FormCreate();
    espia.FormShow();
    ASSERT_TRUE(espia.rgVisivel);
    espia.rgIndice = 1;
    espia.combomesChange(0);
    ASSERT_TRUE(espia.Executa());
    EXPECT_TRUE(espia.relatorio.Relatorio.component(QStringLiteral("ppR1")).visible);
    EXPECT_EQ(espia.relatorio.Relatorio.component(QStringLiteral("PERI1")).caption,
              QStringLiteral("Referência:  Janeiro - Fevereiro"));
    EXPECT_FALSE(espia.portaria.isEmpty());
    EXPECT_NE(espia.portaria, estado.TEXTO_RESOLUCAO);
}

TEST_F(Anexo11Teste, WithoutABimesterNothingRuns)
{
    anexo->FormCreate();
    anexo->FormShow();
    tdmms.FazAnexoXI = false;
    QFile::remove(dados(Anexo11::ArquivoReceitas));
    EXPECT_FALSE(anexo->Executa());
    EXPECT_TRUE(mostrou(QStringLiteral("Especifique o Bimestre!")));
    EXPECT_FALSE(QFile::exists(dados(Anexo11::ArquivoReceitas)));
    EXPECT_TRUE(arquivoPublicado(QStringLiteral("AN11-560.TXT")).isEmpty());
}

// A suite database that lacks what the annex reads (a view, a column of a view, a
// procedure, or takes other arguments in it): the run stops with a message that names the
// object (and the column), the database and the annex, never the engine's own text, and
// the data files of the last good run stay byte for byte.
struct ObjetoAusenteAnexo11 {
    const char *caso;
    const char *estrutura;  // what the database is made to lack
    const char *falta;      // how the message names it
};

void PrintTo(const ObjetoAusenteAnexo11 &c, std::ostream *os) { *os << c.caso; }

class Anexo11SemObjeto : public Anexo11Teste, public ::testing::WithParamInterface<ObjetoAusenteAnexo11> {};

TEST_P(Anexo11SemObjeto, StopsNamingTheObjectAndTheAnnexAndKeepsTheDataFiles)
{
    roda(5);  // the year end: every statement, the unliquidated commitments' among them
    QMap<QString, QByteArray> antes;
    for (const char *nome : {Anexo11::ArquivoReceitas, Anexo11::ArquivoDespesas, Anexo11::ArquivoApuracao}) {
        QFile f(dados(nome));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << nome;
        antes.insert(QString::fromLatin1(nome), f.readAll());
    }
    db::ScriptRunner(dm->Conexao).run(QString::fromLatin1(GetParam().estrutura), QStringLiteral("estrutura"));
    dialogos.mostrados.clear();
    tdmms.FazAnexoXI = true;

    anexo->BtnImprimirClick();

    ASSERT_EQ(dialogos.mostrados.size(), 1u);
    const QString texto = dialogos.mostrados.front().texto;
    const QString titulo = TituloDoRelatorio(QStringLiteral("RREO"), 11);
    ASSERT_FALSE(titulo.isEmpty());
    EXPECT_TRUE(texto.startsWith(QStringLiteral("O relatório \"") + titulo + QStringLiteral("\" "))) << texto.toStdString();
    EXPECT_TRUE(texto.contains(QString::fromUtf8(GetParam().falta))) << texto.toStdString();
    EXPECT_TRUE(texto.contains(QStringLiteral("Atualização da Base de Dados"))) << texto.toStdString();
    for (const char *motor : {"Dynamic SQL", "SQL error", "unknown", "mismatch"})
        EXPECT_FALSE(texto.contains(QLatin1String(motor), Qt::CaseInsensitive)) << texto.toStdString();
    EXPECT_FALSE(tdmms.FazAnexoXI);
    for (auto a = antes.cbegin(); a != antes.cend(); ++a) {
        QFile f(dados(a.key().toLatin1().constData()));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << a.key().toStdString();
        EXPECT_EQ(f.readAll(), a.value()) << a.key().toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(
    Estruturas, Anexo11SemObjeto,
    ::testing::Values(
        ObjetoAusenteAnexo11{"a view", "DROP VIEW VIEWLIQ;",
                             "precisa da tabela ou visão \"VIEWLIQ\", que o banco de dados \"QORA2026.FDB\" não tem."},
        ObjetoAusenteAnexo11{"a column of a view",
                             "RECREATE VIEW DESORC (FICHA, CATEC) AS SELECT FICHA, CATEC FROM DESDIS WHERE EXTRA = 'N';",
                             "precisa da coluna \"DOTAC\" de \"DESORC\", que o banco de dados \"QORA2026.FDB\" não tem."},
        ObjetoAusenteAnexo11{"a procedure", "DROP PROCEDURE CALCULA_APAGAR;",
                             "precisa do procedimento \"CALCULA_APAGAR\", que o banco de dados \"QORA2026.FDB\" não tem."},
        ObjetoAusenteAnexo11{"a procedure's arguments",
                             "SET TERM ^ ;\nCREATE OR ALTER PROCEDURE CALCULA_APAGAR (DATA VARCHAR(24), ATE VARCHAR(24)) "
                             "RETURNS (PKEMP INTEGER, NPROCESSADO NUMERIC(15,2)) AS BEGIN SUSPEND; END^\nSET TERM ; ^\n",
                             "chama o procedimento \"CALCULA_APAGAR\" com argumentos que ele não recebe no banco de "
                             "dados \"QORA2026.FDB\"."}),
    [](const ::testing::TestParamInfo<ObjetoAusenteAnexo11> &info) { return std::to_string(info.index); });

// The dialog is registered by its form name and prints from "&Imprimir".
TEST_F(Anexo11Teste, TheDialogPrintsTheChosenBimester)
{
    RegistraJanelasRREO(*dm);
    EXPECT_TRUE(RegistroJanelas::registrada(QStringLiteral("Form11")));
    TForm11 janela(*dm);
    janela.show();
    EXPECT_EQ(janela.objectName(), QStringLiteral("Form11"));
    EXPECT_EQ(janela.combomes->count(), 6);
    janela.combomes->setCurrentIndex(5);
    janela.BtnImprimir->click();
    EXPECT_TRUE(janela.anexo().arquivoPdf().endsWith(QStringLiteral("/STN_RREO_ANX116.PDF")));
    EXPECT_TRUE(QFile::exists(janela.anexo().arquivoPdf()));
    RegistroJanelas::registra(QStringLiteral("Form11"), {});
}

// The demo municipality as it stands: the sixth bimester shows credit-operation revenue
// and capital expenditure.
class Anexo11Demo : public teste::ExecucaoAnexoTeste {};

TEST_F(Anexo11Demo, TheDemoMunicipalityShowsFigures)
{
    Anexo11 anexo(*dm);
    anexo.FormCreate();
    anexo.FormShow();
    anexo.combomesChange(5);
    ASSERT_TRUE(anexo.Executa());
    EXPECT_TRUE(QFile::exists(anexo.arquivoPdf()));
    ASSERT_TRUE(anexo.cdsReceitas.Locate(QStringLiteral("ORDEM"), 1));
    EXPECT_GT(anexo.cdsReceitas.FieldByName("ACUMULADA").AsFloat(), 0);
    ASSERT_TRUE(anexo.cdsDespesas.Locate(QStringLiteral("ORDEM"), 2));
    EXPECT_GT(anexo.cdsDespesas.FieldByName("PERIODO").AsFloat(), 0);
    EXPECT_GT(anexo.cdsDespesas.FieldByName("ACUMULADA").AsFloat(), 0);

    // The benchmark's reference agrees on the demo's figures too.
    ClientDataSet cds;
    ProgressoNulo progresso;
    ConstrutorAnexo c(*dm, anexo.parametros(), cds, progresso, {});
    EXPECT_TRUE(QuadroAnexo11::LeSomas(c) == bench::ReferenciaAnexo11(dm->Conexao, anexo.parametros()));
}

}  // namespace
