// The annex X window's print run on the small exercise of ExercicioAnexo10.h, put in the
// demo installation's place (its movements emptied first).
#include "rreo/anexo10/UnitQuadroX_577.h"
#include "rreo/anexo10/ExercicioAnexo10.h"

#include "platform/db/ScriptRunner.h"
#include "platform/planilha/Planilha.h"
#include "rreo/ExecucaoAnexoTeste.h"
#include "rreo/PastaTrabalhoTeste.h"
#include "rreo/RegistroRREO.h"
#include "shell/Caminhos.h"
#include "shell/RegistroJanelas.h"
#include "shell/UAnexoimprime.h"
#include "support/Golden.h"
#include "support/QtPrinters.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>

#include <gtest/gtest.h>
#include <memory>

using namespace q582;
using teste::valor;

namespace {

class Anexo10Teste : public teste::ExecucaoDoAnexo<Anexo10> {
protected:
    void PreparaExercicio() override
    {
        db::ScriptRunner(dm->Conexao)
            .run(QString::fromLatin1(teste::ApagaMovimentoAnexo10) + QString::fromLatin1(teste::MovimentoAnexo10),
                 QStringLiteral("anexo X"));
        executa("UPDATE PARAMORC SET EMPENHADOSTN = 'N', EMPENHADOSPR = 'N'");
    }
    static QString dados(const char *nome) { return QDir(RetornaCaminho(QStringLiteral("D"))).filePath(QString::fromLatin1(nome)); }
    static QStringList campos(ClientDataSet &cds)
    {
        QStringList c;
        for (int i = 0; i < cds.FieldCount(); ++i) c << cds.Fields(i).FieldName();
        return c;
    }
    bool mostrou(const QString &texto) const
    {
        for (const auto &p : dialogos.mostrados)
            if (p.texto.contains(texto)) return true;
        return false;
    }
};

// An ordinary run leaves the annex rows, the minimums, the empty MA staging file, the
// PDF of the bimester and the text file; no SIGAP file, and the MS flag off.
TEST_F(Anexo10Teste, LeavesItsFilesForTheBimester)
{
    QFile::remove(dados(CalculoAnexo10::ArquivoSigap));
    for (const int bimestre : {1, 2}) {
        roda(bimestre - 1);
        EXPECT_EQ(anexo->BIM_RR, QStringLiteral("0%1").arg(bimestre));
        EXPECT_EQ(anexo->UNID_RR, QStringLiteral("1"));
        EXPECT_TRUE(anexo->arquivoPdf().endsWith(QStringLiteral("/STN_RREO_ANX10%1.PDF").arg(bimestre)));
        EXPECT_TRUE(QFile::exists(anexo->arquivoPdf()));
        EXPECT_GOLDEN(QStringLiteral("AN10-560-bimestre%1.txt").arg(bimestre),
                      QString::fromLatin1(arquivoPublicado(QStringLiteral("AN10-560.TXT"))));
    }
    ClientDataSet linhas;
    linhas.LoadFromFile(dados(CalculoAnexo10::ArquivoDados));
    EXPECT_EQ(campos(linhas).join(u','),
              QStringLiteral("QUADRO,SEQ,NOME,EXPORTAR,PREV_INICIAL,PREV_ATUAL,PERIODO,ACUMULADO,RESTOS,PERCENTUAL,"
                             "LINHAMA,LINHARR,LINHAMS,BIM,UNIDADE,SIGAPLRF_RO"));
    EXPECT_EQ(linhas.RecordCount(), 113);
    ASSERT_TRUE(linhas.Locate(QStringLiteral("SEQ"), 145));
    // 1470 / 2850: line 143 deducts the cancelled 120 instead of adding it back (1710 - 2 x 120)
    EXPECT_EQ(linhas.FieldByName(QStringLiteral("ACUMULADO")).AsFloat(), 51.58);
    EXPECT_EQ(linhas.FieldByName(QStringLiteral("BIM")).AsInteger(), 2);
    EXPECT_EQ(linhas.FieldByName(QStringLiteral("LINHAMS")).AsInteger(), 102);
    ClientDataSet minimos;
    minimos.LoadFromFile(dados(CalculoAnexo10::ArquivoMinimos));
    EXPECT_EQ(campos(minimos).join(u','), QStringLiteral("SEQ,NOME,ACUMULADO,MINIMO,APLICADO"));
    ASSERT_TRUE(minimos.Locate(QStringLiteral("SEQ"), 1));
    EXPECT_EQ(minimos.FieldByName(QStringLiteral("ACUMULADO")).AsCurrency(), valor("1470"));
    EXPECT_EQ(minimos.FieldByName(QStringLiteral("APLICADO")).AsCurrency(), valor("51.58"));
    ClientDataSet estagio;
    estagio.LoadFromFile(dados("Q392AX10MA.XML"));
    EXPECT_EQ(estagio.RecordCount(), 0);
    EXPECT_FALSE(QFile::exists(dados(CalculoAnexo10::ArquivoSigap)));
    EXPECT_FALSE(tdmms.FazAnexoX);
}

// A SIGAP run adds the nine group lines to its own file and sets the annex's flag.
TEST_F(Anexo10Teste, SigapRunWritesItsFileWithTheGroupLines)
{
    estado.MODO_SIGAP = true;
    roda(0);
    estado.MODO_SIGAP = false;
    EXPECT_TRUE(estado.GEROU_RREO_ANX10);
    ClientDataSet sigap;
    sigap.LoadFromFile(dados(CalculoAnexo10::ArquivoSigap));
    EXPECT_EQ(sigap.RecordCount(), 122);
    ASSERT_TRUE(sigap.Locate(QStringLiteral("SEQ"), 99));
    EXPECT_EQ(sigap.FieldByName(QStringLiteral("SIGAPLRF_RO")).AsString(), QStringLiteral("110010200000000"));
    // Each group carries its total line once: the FUNDEB deductions (109) are line 18
    // (112), the constitutional deductions (134) line 37 (143), the other expenses (149)
    // line 44 (154).
    const auto acumulado = [&](int seq) {
        EXPECT_TRUE(sigap.Locate(QStringLiteral("SEQ"), seq)) << seq;
        return sigap.FieldByName(QStringLiteral("ACUMULADO")).AsFloat();
    };
    for (const auto &[grupo, total] : {std::pair{109, 112}, std::pair{134, 143}, std::pair{149, 154}})
        EXPECT_EQ(acumulado(grupo), acumulado(total)) << grupo;
    EXPECT_EQ(acumulado(109), 80.0);
    EXPECT_EQ(acumulado(134), 490.0);  // 400 + 10 + 80
}

// The state MA workbook: header cells, the rows by LINHAMA at their offsets, and the
// LINHAMAs whose rule writes only some columns.
TEST_F(Anexo10Teste, FillsTheStateMAWorkbookFromTheRows)
{
    executa("UPDATE CADCLI SET EST = 'MA'");
    const QString planilha = pasta.filePath(QStringLiteral("tcema.xlsx"));
    teste::GravaPastaTrabalho(planilha, QStringLiteral("Anexo X - MDE - Municípios"));
    std::unique_ptr<TFrmImprime> dialogo(new TFrmImprime(*dm));  // read for the workbook path
    dialogo->Edit1->setText(planilha);
    dialogos.responde(BotaoSim);  // export to the workbook
    dialogos.responde(BotaoNao);  // do not open it now
    roda(1);

    Planilha lida(planilha);
    lida.selecionaAba(QStringLiteral("Anexo X - MDE - Municípios"));
    EXPECT_EQ(lida.le(QStringLiteral("A4")).conteudo(), anexo->textoEntidade());
    EXPECT_EQ(lida.le(QStringLiteral("F9")).conteudo(), QStringLiteral("R$ 1,00"));
    // Line 3 (LINHAMA 14): row 16, B to F.
    EXPECT_EQ(lida.le(QStringLiteral("B16")).numero(), valor("1000"));
    EXPECT_EQ(lida.le(QStringLiteral("C16")).numero(), valor("1200"));
    EXPECT_EQ(lida.le(QStringLiteral("D16")).numero(), valor("300"));
    EXPECT_EQ(lida.le(QStringLiteral("E16")).numero(), valor("400"));
    EXPECT_EQ(lida.le(QStringLiteral("F16")).numero(), valor("33.33"));
    // Line 111 (LINHAMA 99): F of row 100 only.
    EXPECT_EQ(lida.le(QStringLiteral("F100")).numero(), valor("80"));
    EXPECT_TRUE(lida.le(QStringLiteral("E100")).conteudo().isEmpty());
    // Line 142 (LINHAMA 133): F of row 134; line 160 (LINHAMA 151): B and D of row 152.
    EXPECT_EQ(lida.le(QStringLiteral("F134")).numero(), valor("120"));  // a deduction, positive
    EXPECT_EQ(lida.le(QStringLiteral("B152")).numero(), valor("280"));
    EXPECT_EQ(lida.le(QStringLiteral("D152")).numero(), valor("120"));
    EXPECT_TRUE(lida.le(QStringLiteral("C152")).conteudo().isEmpty());
    // Line 166 (LINHAMA 156): E and F of row 157.
    EXPECT_EQ(lida.le(QStringLiteral("E157")).numero(), valor("1000"));
    EXPECT_TRUE(lida.le(QStringLiteral("B157")).conteudo().isEmpty());
    EXPECT_EQ(lida.le(QStringLiteral("A161")).conteudo(), QStringLiteral("FONTE: ") + anexo->textoEntidade());
}

TEST_F(Anexo10Teste, WithoutABimesterNothingIsWritten)
{
    anexo->FormCreate();
    anexo->FormShow();
    anexo->ckmsMarcado = true;
    tdmms.FazAnexoX = false;
    EXPECT_FALSE(anexo->Executa());
    EXPECT_TRUE(mostrou(QStringLiteral("Especifique o Bimestre!")));
    EXPECT_FALSE(QFile::exists(dados(CalculoAnexo10::ArquivoDados)));
    EXPECT_FALSE(tdmms.FazAnexoX);
    EXPECT_TRUE(arquivoPublicado(QStringLiteral("AN10-560.TXT")).isEmpty());
}

// EMPENHADOSPR 'S': the expenses are the commitments and the titles say so.
TEST_F(Anexo10Teste, CommitmentParameterSwitchesTheExpenseColumns)
{
    executa("UPDATE PARAMORC SET EMPENHADOSPR = 'S'");
    roda(0);
    EXPECT_TRUE(anexo->opcoes().empenhado);
    EXPECT_EQ(anexo->relatorio.tituloDespesas, QStringLiteral("DESPESAS EMPENHADAS"));
    ASSERT_TRUE(anexo->cdsREC_DESP.Locate(QStringLiteral("SEQ"), 102));
    EXPECT_EQ(anexo->cdsREC_DESP.FieldByName(QStringLiteral("ACUMULADO")).AsFloat(), 1350.0);
}

// The dialog is registered under its form name, deletes a stale annex file when it is
// created, shows chMA for state MA only and prints from "&Imprimir".
TEST_F(Anexo10Teste, TheDialogIsRegisteredAndPrints)
{
    RegistraJanelasRREO(*dm);
    EXPECT_TRUE(RegistroJanelas::registrada(QStringLiteral("FQuadroX_577")));
    QFile velho(dados(CalculoAnexo10::ArquivoDados));
    ASSERT_TRUE(velho.open(QIODevice::WriteOnly));
    velho.close();
    {
        TFQuadroX_577 janela(*dm);
        EXPECT_FALSE(QFile::exists(dados(CalculoAnexo10::ArquivoDados)));
        janela.show();
        EXPECT_EQ(janela.objectName(), QStringLiteral("FQuadroX_577"));
        EXPECT_FALSE(janela.chMA->isVisible());
        janela.combomes->setCurrentIndex(5);
        janela.BtnImprimir->click();
        EXPECT_TRUE(janela.anexo().arquivoPdf().endsWith(QStringLiteral("/STN_RREO_ANX106.PDF")));
        EXPECT_TRUE(QFile::exists(janela.anexo().arquivoPdf()));
    }
    executa("UPDATE CADCLI SET EST = 'MA'");
    TFQuadroX_577 ma(*dm);
    ma.show();
    EXPECT_TRUE(ma.chMA->isVisible());
    EXPECT_FALSE(ma.chMA->isChecked());
    RegistroJanelas::registra(QStringLiteral("FQuadroX_577"), {});
}

// The demo municipality as it stands: bimester 6, previewed and saved as PDF, shows
// figures in the tax, FUNDEB, expense, carried-over and cash-flow sections.
class Anexo10Demo : public teste::ExecucaoAnexoTeste {};

TEST_F(Anexo10Demo, TheDemoMunicipalityShowsItsSections)
{
    Anexo10 anexo(*dm);
    anexo.FormCreate();
    anexo.FormShow();
    anexo.combomesChange(5);
    ASSERT_TRUE(anexo.Executa());
    EXPECT_TRUE(QFile::exists(anexo.arquivoPdf()));
    const auto figura = [&](int seq) {
        EXPECT_TRUE(anexo.cdsREC_DESP.Locate(QStringLiteral("SEQ"), seq)) << seq;
        return anexo.cdsREC_DESP.FieldByName(QStringLiteral("ACUMULADO")).AsFloat();
    };
    for (const int seq : {60, 67, 80, 88, 106, 118, 130, 144, 145, 151, 165, 169}) EXPECT_GT(figura(seq), 0.0) << seq;
    EXPECT_NE(figura(160), 0.0);
}

}  // namespace
