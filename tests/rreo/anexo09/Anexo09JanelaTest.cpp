// The annex IX window's print run on the hand-made exercise of ExercicioAnexo9.h, put in
// place of the demo's expenditure (its classification rows replace the demo's). Total (III)
// of the second bimester, worked out in RestosPoderOrgaoTest.cpp:
//   processed: earlier 1,000.00, 31.12 15,700.00, cancelled -1,000.00, paid 3,100.00,
//     to pay 12,600.00; not processed: earlier 3,000.00, 31.12 13,500.50, liquidated
//     8,000.00, paid 4,000.00, cancelled -0.50, to pay 12,500.00.
#include "rreo/anexo09/UnitRel09.h"

#include "ExercicioAnexo9.h"

#include "platform/ErroAplicacao.h"
#include "platform/db/Query.h"
#include "platform/db/ScriptRunner.h"
#include "platform/planilha/Planilha.h"
#include "platform/report/Paginator.h"
#include "rreo/ExecucaoAnexoTeste.h"
#include "rreo/PastaTrabalhoTeste.h"
#include "rreo/PortalTeste.h"
#include "rreo/RegistroRREO.h"
#include "shell/Caminhos.h"
#include "shell/RegistroJanelas.h"
#include "shell/UAnexoimprime.h"
#include "support/Golden.h"
#include "support/QtPrinters.h"

#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPointer>
#include <QSet>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>
#include <memory>

using namespace q582;
using teste::valor;

namespace {

class Anexo09Teste : public teste::ExecucaoDoAnexo<Anexo09> {
protected:
    void PreparaExercicio() override
    {
        QString exercicio = QString::fromUtf8(teste::ExercicioAnexo9);
        for (const char *tabela : {"TABEMPRESA", "TABPODER", "TABORGAO", "TABUNIDADE", "DESFOR"})
            exercicio.replace(QStringLiteral("INSERT INTO %1 ").arg(QString::fromLatin1(tabela)),
                              QStringLiteral("UPDATE OR INSERT INTO %1 ").arg(QString::fromLatin1(tabela)));
        db::ScriptRunner(dm->Conexao).run(QString::fromLatin1(ApagaDespesa) + exercicio, QStringLiteral("anexo IX"));
    }
    static QString dados(const char *nome)
    {
        return QDir(RetornaCaminho(QStringLiteral("D"))).filePath(QString::fromLatin1(nome));
    }
    bool mostrou(const QString &texto) const
    {
        for (const auto &p : dialogos.mostrados)
            if (p.texto == texto) return true;
        return false;
    }
};

// One run of the second bimester in reais: the period from 31.12 of the previous year,
// the captions, the three data files, the PDF and its portal row, the text file byte for
// byte at the fixed clock, and no MS flag.
TEST_F(Anexo09Teste, TheSecondBimesterLeavesItsFilesAndCaptions)
{
    dm->PermissaoPublicar = [](db::Connection &) { return true; };
    executa("UPDATE CADCLI SET TRANSP_WEB = 'S'");
    dialogos.responde(BotaoSim);  // publish on the portal
    tdmms.FazAnexoIX = true;
    roda(1);

    EXPECT_EQ(anexo->periodo09().inicio, QDate(2025, 12, 31));
    EXPECT_EQ(anexo->periodo09().fim, QDate(2026, 4, 30));
    EXPECT_EQ(anexo->textoPeriodo(), QStringLiteral("PERIODO: Janeiro a Abril 2026/BIMESTRE  Março - Abril"));
    report::Report &r = anexo->relatorio.Relatorio;
    EXPECT_EQ(r.component(QStringLiteral("ppLabel6")).caption, QStringLiteral("Em 31 de Dezembro 2025"));
    EXPECT_EQ(r.component(QStringLiteral("ppLabel16")).caption, QStringLiteral("Em 31 de Dezembro 2025"));
    EXPECT_EQ(r.component(QStringLiteral("ppunid")).caption, QStringLiteral("R$ 1"));
    EXPECT_EQ(anexo->relatorio.formatoValor, QStringLiteral("#,0.00;-#,0.00"));
    EXPECT_TRUE(anexo->arquivoPdf().endsWith(QStringLiteral("/STN_RREO_ANX092.PDF")));
    EXPECT_TRUE(QFile::exists(anexo->arquivoPdf()));
    EXPECT_EQ(teste::LinhasPortal(dm->Conexao, anexo->arquivoPdf()), QStringList{QStringLiteral("2026|1|FISCAL|RREO|Anexo 09 - Restos a Pagar por Poder e Orgão|RREO_ANX9|2 - Março - Abril|PDF salvo")});

    for (const char *arquivo : {RestosPoderOrgao::Arquivo, RestosPoderOrgao::ArquivoOrdenado})
        EXPECT_TRUE(QFile::exists(dados(arquivo))) << arquivo;
    EXPECT_FALSE(QFile::exists(dados(RestosPoderOrgao::ArquivoSigap)));

    // Totals (I) and (II) carry their codes, ORCAM and INTRA: two records.
    const QByteArray texto = arquivoPublicado(QStringLiteral("AN09-560.TXT"));
    EXPECT_GOLDEN(QStringLiteral("AN09-560-bimestre2.txt"), QString::fromLatin1(texto));
    EXPECT_FALSE(tdmms.FazAnexoIX);
}

// The printed page: the captions over the inscribed columns and the unit's format on the
// total (III) line; R$1000 prints whole thousands.
TEST_F(Anexo09Teste, TheReportPrintsTheRowsInTheUnitsFormat)
{
    for (const int unidade : {0, 1}) {
        roda(1, unidade);
        const report::Document doc = report::layoutReport(anexo->relatorio.Relatorio);
        QStringList textos;
        for (const report::Page &p : doc.pages)
            for (const report::PageItem &it : p.items)
                if (it.kind == report::PageItem::Kind::Text) textos << it.component + u'=' + it.text;
        EXPECT_TRUE(textos.contains(QStringLiteral("ppLabel6=Em 31 de\nDezembro 2025")));   // on two lines
        EXPECT_TRUE(textos.contains(unidade == 0 ? QStringLiteral("pp09RP_EXER=15.700,00")
                                                 : QStringLiteral("pp09RP_EXER=16")))
            << textos.filter(QStringLiteral("pp09RP_EXER=")).join(u' ').toStdString();
        EXPECT_EQ(anexo->relatorio.Relatorio.component(QStringLiteral("ppunid")).caption,
                  unidade == 0 ? QStringLiteral("R$ 1") : QStringLiteral("R$ Milhares"));
    }
}

// Carried commitments without a classification, or of a unit no registered power holds,
// stop the run before anything is computed or written, and the export flag is left low;
// a negative entry without one does not.
TEST_F(Anexo09Teste, RefusesWhileCarriedCommitmentsLackTheirClassification)
{
    const QString poderNaoCadastrado = RestosPoderOrgao::MensagemUnidadeSemPoderOrgao({QStringLiteral("chave 201")});
    const struct {
        const char *atualizacao;
        const QString *mensagem;  // null: the run goes on
    } casos[] = {
        {"UPDATE DESPES SET CODLO_ANT = NULL WHERE PKEMP = 201", &RestosPoderOrgao::MensagemSemPoderOrgao},
        {"UPDATE DESPES SET CODLO_ANT = '0201' WHERE PKEMP = 201", &RestosPoderOrgao::MensagemSemPoderOrgao},
        {"UPDATE DESPES SET CATEC_ANT = NULL WHERE PKEMP = 301", &RestosPoderOrgao::MensagemSemModalidade},
        {"UPDATE DESPES SET CATEC_ANT = '3.3' WHERE PKEMP = 301", &RestosPoderOrgao::MensagemSemModalidade},
        {"UPDATE DESPES SET CODLO_ANT = '990101' WHERE PKEMP = 201", &poderNaoCadastrado},
        {"UPDATE DESPES SET CODLO_ANT = NULL, CODIF = 1 WHERE PKEMP = 501", nullptr},
    };
    for (const auto &caso : casos) {
        SCOPED_TRACE(caso.atualizacao);
        PreparaExercicio();
        executa(caso.atualizacao);
        QFile::remove(dados(RestosPoderOrgao::Arquivo));
        QFile::remove(QDir(pastaPublica).filePath(QStringLiteral("AN09-560.TXT")));
        dialogos.mostrados.clear();
        tdmms.FazAnexoIX = true;
        anexo->FormCreate();
        anexo->FormShow();
        anexo->combomesChange(1);
        anexo->ckmsMarcado = false;
        if (caso.mensagem) {
            EXPECT_THROW(anexo->Executa(), AbortoSilencioso);
            EXPECT_TRUE(mostrou(*caso.mensagem));
            EXPECT_FALSE(QFile::exists(dados(RestosPoderOrgao::Arquivo)));
            EXPECT_TRUE(arquivoPublicado(QStringLiteral("AN09-560.TXT")).isEmpty());
            EXPECT_FALSE(tdmms.FazAnexoIX);  // a refused run gives the export nothing
        } else {
            EXPECT_TRUE(anexo->Executa());
            EXPECT_TRUE(QFile::exists(dados(RestosPoderOrgao::Arquivo)));
            EXPECT_FALSE(tdmms.FazAnexoIX);
        }
    }
}

// The state RO (SIGAP) batch opens the window with Tag 1: the period locked, the MS box
// hidden and clear; the SIGAP file and flag are written, FazAnexoIX becomes False.
TEST_F(Anexo09Teste, TheSigapRunWritesItsFileAndFlag)
{
    estado.MODO_SIGAP = true;
    tdmms.FazAnexoIX = true;
    anexo->Tag = 1;
    anexo->varMes = 5;
    anexo->FormCreate();
    anexo->FormShow();
    EXPECT_FALSE(anexo->combomesHabilitado);
    EXPECT_EQ(anexo->combomesIndice, 5);
    EXPECT_FALSE(anexo->ckmsVisivel);
    EXPECT_FALSE(anexo->ckmsMarcado);
    ASSERT_TRUE(anexo->Executa());
    EXPECT_TRUE(QFile::exists(dados(RestosPoderOrgao::ArquivoSigap)));
    EXPECT_TRUE(estado.GEROU_RREO_ANX9);
    EXPECT_FALSE(tdmms.FazAnexoIX);
    EXPECT_EQ(anexo->periodo09().fim, QDate(2026, 12, 31));
}

// State MA: the previous year over the inscribed columns, the fixed zeros, total (III) in
// row 25 (column G left to the audit court), in both units.
TEST_F(Anexo09Teste, FillsTheStateMAWorkbookInBothUnits)
{
    executa("UPDATE CADCLI SET EST = 'MA'");
    const QString planilha = pasta.filePath(QStringLiteral("tcema.xlsx"));
    std::unique_ptr<TFrmImprime> dialogo(new TFrmImprime(*dm));  // read for the workbook path
    dialogo->Edit1->setText(planilha);
    for (const int unidade : {0, 1}) {
        SCOPED_TRACE(unidade);
        teste::GravaPastaTrabalho(planilha, QStringLiteral("Anexo IX - RP"));
        dialogos.responde(BotaoSim);  // export to the workbook
        dialogos.responde(BotaoNao);  // do not open it now
        roda(1, unidade);
        const auto v = [unidade](const char *reais) {
            return unidade == 0 ? valor(reais) : Currency::fromDouble(valor(reais).toDouble() / 1000);
        };
        Planilha lida(planilha);
        lida.selecionaAba(QStringLiteral("Anexo IX - RP"));
        for (const char *c : {"C15", "G15", "H15"}) EXPECT_EQ(lida.le(QString::fromLatin1(c)).conteudo(), QStringLiteral("2025"));
        EXPECT_EQ(lida.le(QStringLiteral("C16")).numero(), Currency());
        EXPECT_EQ(lida.le(QStringLiteral("K10")).conteudo(),
                  unidade == 0 ? QStringLiteral("R$ 1,00") : QStringLiteral("R$ 1.000,00"));
        EXPECT_EQ(lida.le(QStringLiteral("B25")).numero(), v("1000"));
        EXPECT_EQ(lida.le(QStringLiteral("C25")).numero(), v("15700"));
        EXPECT_EQ(lida.le(QStringLiteral("D25")).numero(), v("-1000"));
        EXPECT_EQ(lida.le(QStringLiteral("H25")).numero(), v("13500.50"));
        EXPECT_EQ(lida.le(QStringLiteral("I25")).numero(), v("-0.50"));
        EXPECT_EQ(lida.le(QStringLiteral("K25")).numero(), v("12500"));
        EXPECT_TRUE(lida.le(QStringLiteral("G25")).conteudo().isEmpty());
        EXPECT_EQ(lida.le(QStringLiteral("A25")).conteudo(), QStringLiteral("FONTE: ") + anexo->textoEntidade());
    }
}

// The dialog is registered and prints; "Restos" opens the classification window
// modally over it, or says the window is not available in this build.
TEST_F(Anexo09Teste, TheDialogPrintsAndOpensTheClassificationWindow)
{
    RegistraJanelasRREO(*dm);
    EXPECT_TRUE(RegistroJanelas::registrada(QStringLiteral("Form09")));
    TForm09 janela(*dm);
    janela.show();
    EXPECT_EQ(janela.objectName(), QStringLiteral("Form09"));
    janela.combomes->setCurrentIndex(1);
    janela.BtnImprimir->click();
    EXPECT_TRUE(QFile::exists(janela.anexo().arquivoPdf()));
    for (QPushButton *b : {janela.BtnImprimir, janela.BitBtn1, janela.btncancel}) EXPECT_TRUE(b->isEnabled());
    RegistroJanelas::registra(QStringLiteral("Form09"), {});

    QWidget *dono = nullptr;
    bool modal = false;
    {
        RegistroTemporario restos(QStringLiteral("frmrestosManu"), [&](QWidget *pai) {
            dono = pai;
            auto *d = new QDialog(pai);
            QTimer::singleShot(0, d, [d, &modal] {
                modal = d->isModal();
                d->reject();
            });
            return d;
        });
        janela.BitBtn1->click();
    }
    EXPECT_EQ(dono, &janela);
    EXPECT_TRUE(modal);
    dialogos.mostrados.clear();
    janela.BitBtn1->click();
    EXPECT_TRUE(mostrou(QStringLiteral("Relatório ainda não disponível nesta versão do módulo.")));
}

}  // namespace

namespace {

class Anexo09Demo : public teste::ExecucaoAnexoTeste {
protected:
    // The first column of the first row of `sql`.
    QVariant valorSql(const char *sql)
    {
        db::Query q(dm->Conexao, QString::fromUtf8(sql));
        q.open();
        return q.value(0);
    }
};

// The demo municipality keeps one carried-over commitment whose category lost its
// modality and one whose unit (999999) belongs to no registered power (for the
// classification window to show): the first run refuses and names the modality, the
// second the commitment of the unit; once both are classified (what "Restos" does), the
// sixth bimester prints powers, organs and totals, and total (III) holds every carried
// commitment inscribed before the exercise.
TEST_F(Anexo09Demo, TheDemoRefusesUntilClassifiedThenPrintsPowersAndOrgansWithEveryCommitment)
{
    Anexo09 anexo(*dm);
    anexo.FormCreate();
    anexo.FormShow();
    anexo.combomesChange(5);
    EXPECT_THROW(anexo.Executa(), AbortoSilencioso);
    ASSERT_FALSE(dialogos.mostrados.empty());
    EXPECT_EQ(dialogos.mostrados.back().texto, RestosPoderOrgao::MensagemSemModalidade);

    executa("UPDATE DESPES SET CATEC_ANT = '3.3.90.39.00' WHERE CATEC_ANT IS NULL OR SUBSTRING(CATEC_ANT FROM 5 FOR 2) = ''");
    EXPECT_THROW(anexo.Executa(), AbortoSilencioso);
    const QString semUnidade = RestosPoderOrgao::MensagemUnidadeSemPoderOrgao(
        {valorSql("SELECT NEMPG FROM DESPES WHERE CODLO_ANT = '999999' AND VADEM >= 0").toString()});
    EXPECT_EQ(dialogos.mostrados.back().texto, semUnidade);

    ClassificaRestosDaDemo();
    ASSERT_TRUE(anexo.Executa());
    EXPECT_TRUE(QFile::exists(anexo.arquivoPdf()));
    if (qEnvironmentVariableIsSet("Q582_GUARDA_PDF")) QFile::copy(anexo.arquivoPdf(), qEnvironmentVariable("Q582_GUARDA_PDF"));
    ClientDataSet &cds = anexo.CdsTemp;
    QSet<int> grupos;
    Currency apagar, inscritos;
    for (cds.First(); !cds.Eof(); cds.Next()) {
        grupos.insert(cds.FieldByName(QStringLiteral("GRUPO")).AsInteger());
        if (cds.FieldByName(QStringLiteral("LINHAMA")).AsInteger() != 25) continue;
        apagar = cds.FieldByName(QStringLiteral("RP_APAGAR")).AsCurrency() + cds.FieldByName(QStringLiteral("RPN_APAGAR")).AsCurrency();
        for (const char *c : {"RP_ANT", "RP_EXER", "RPN_ANT", "RPN_EXER"})
            inscritos += cds.FieldByName(QString::fromLatin1(c)).AsCurrency();
    }
    EXPECT_TRUE(grupos.contains(1) && grupos.contains(2) && grupos.contains(9));
    EXPECT_GT(apagar, Currency());
    EXPECT_EQ(inscritos, valorSql("SELECT SUM(VADEM) FROM DESPES WHERE CODLO_ANT IS NOT NULL "
                                               "AND DATAE < (SELECT CAST(MEXER || '-01-01' AS DATE) FROM CADCLI)")
                             .value<Currency>());
}

}  // namespace
