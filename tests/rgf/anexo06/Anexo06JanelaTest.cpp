// The RGF annex VI window's print run on the small exercise of JanelaCaixaRGF.h. Beside
// the cash table's net figures:
//   LIVRES TESTE B: carried commitment 901, 2,000.00 liquidated and still to pay at year
//     end (3,000.00 on 1 January)
//   SAUDE TESTE  A: the year's commitment 1001, 400.00 liquidated and unpaid, 400.00 not
//     liquidated (800.00 to pay, 200.00 paid)
//   RPPS TESTE   C, ZERADO A: no commitments
#include "rgf/anexo06/Unit559Rel06.h"

#include "rgf/JanelaCaixaRGF.h"

#include "figures/Anexo7_Q913.h"
#include "platform/db/ScriptRunner.h"
#include "rgf/RegistroRGF.h"
#include "rgf/ResumoLimite.h"
#include "rreo/PortalTeste.h"
#include "shell/Caminhos.h"
#include "shell/RegistroJanelas.h"
#include "shell/UAnexoimprime.h"
#include "support/QtPrinters.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFrame>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

#include <gtest/gtest.h>

#include <memory>

using namespace q582;

namespace {

class Anexo06RGFTeste : public teste::TesteJanelaCaixaRGF<Anexo06RGF> {
protected:
    // "NAME KIND | earlier liquidated, year's liquidated, earlier unliquidated, year's
    // unliquidated, net cash" of each row `cds` shows.
    static QStringList linhas(ClientDataSet &cds)
    {
        QStringList v;
        for (cds.First(); !cds.Eof(); cds.Next()) {
            QStringList valores;
            for (const char *c : {"SALDO_ANT_FINAL_PR", "INSC_PR", "SALDO_ANT_FINAL_NP", "INSC_NP", "DISPONIBILIDADE"})
                valores << QString::number(cds.FieldByName(QLatin1String(c)).AsFloat(), 'f', 4);
            v << cds.FieldByName("VINCODIGONOME").AsString() + u' ' + cds.FieldByName("VINCULADO").AsString() +
                     QStringLiteral(" | ") + valores.join(u' ');
        }
        return v;
    }
    bool mostrou(const QString &texto) const
    {
        for (const auto &p : dialogos.mostrados)
            if (p.texto.contains(texto)) return true;
        return false;
    }
    // VALOR01 and VALOR02 of summary row `ordem`.
    static QString resumo(int ordem)
    {
        ClientDataSet cds;
        cds.LoadFromFile(dados(Anexo7_Q913::Arquivo));
        if (!cds.Locate(QStringLiteral("ORDEM"), ordem)) return {};
        return cds.FieldByName("VALOR01").AsCurrency().toString(2) + u' ' +
               QString::number(cds.FieldByName("VALOR02").AsFloat(), 'f', 2);
    }
};

// Which entities count: consolidated, the executive alone, a chamber's own module (its
// entity of type 2: the run becomes legislative, for the rest of the session too).
TEST_F(Anexo06RGFTeste, TheEntityChoiceDecidesWhichCommitmentsAndCashCount)
{
    struct Caso {
        const char *nome;
        bool consolidado;
        const char *preparo;
        QString excluida;
        QString titulo;
        QStringList tabela, previdencia;
    };
    const QString consolidadoTit = QStringLiteral("DEMONSTRATIVO CONSOLIDADO DOS RESTOS A PAGAR");
    const QString simples = QStringLiteral("DEMONSTRATIVO DOS RESTOS A PAGAR");
    const std::vector<Caso> casos = {
        {"consolidado", true, nullptr, {}, consolidadoTit,
         {"SAUDE TESTE A | 0.0000 400.0000 0.0000 400.0000 3800.0000",
          "LIVRES TESTE B | 2000.0000 0.0000 0.0000 0.0000 6950.5000"},
         {"RPPS TESTE C | 0.0000 0.0000 0.0000 0.0000 20000.0000"}},
        {"entidade", false, nullptr, QStringLiteral("2"), simples,
         {"SAUDE TESTE A | 0.0000 400.0000 0.0000 400.0000 3800.0000",
          "LIVRES TESTE B | 2000.0000 0.0000 0.0000 0.0000 6000.5000"},
         {"RPPS TESTE C | 0.0000 0.0000 0.0000 0.0000 20000.0000"}},
        // The chamber has cash and ledger but no commitments of the year: its rows stay.
        {"módulo da câmara", false, "UPDATE CADCLI SET EMPRESA = 2", {}, simples,
         {"LIVRES TESTE B | 0.0000 0.0000 0.0000 0.0000 950.0000"}, {}},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        if (c.preparo) executa(c.preparo);
        imprime(c.consolidado);
        EXPECT_EQ(anexo->empresaExcluida(), c.excluida);
        EXPECT_EQ(linhas(anexo->cdsAnexoVI), c.tabela);
        EXPECT_EQ(linhas(anexo->cdsAnexoVIPR), c.previdencia);
        EXPECT_EQ(anexo->relatorio.Relatorio.component(QStringLiteral("ppLabel52")).caption, c.titulo);
        const bool camara = c.preparo != nullptr;
        EXPECT_EQ(estado.ENTIDADE_LEGISLATIVA, camara);
        EXPECT_EQ(estado.EMPRESA_CAMARA, camara ? QStringLiteral("2") : QString());
    }
}

// A SIGAP run in thousands (set past the window's lock at R$1): the data file holds every
// row (the all-zero one too) with the year's amounts to pay in reais and the rest in
// thousands, marked with that unit for the export to refuse; row 12 of the summary
// gets the year's unliquidated commitments and the net cash back in reais; the report
// has no text file to offer and says so; the PDF is the fixed name on the portal.
TEST_F(Anexo06RGFTeste, ASigapRunInThousandsLeavesItsFileAndSummaryRowInTheRightUnits)
{
    dm->PermissaoPublicar = [](db::Connection &) { return true; };
    executa("UPDATE CADCLI SET TRANSP_WEB = 'S'");
    dialogos.responde(BotaoSim);  // publish on the portal
    estado.MODO_SIGAP = true;
    imprime(true, 1);
    EXPECT_TRUE(estado.GEROU_RGF_ANX6);
    EXPECT_FALSE(tdmms.FazAnexoVI);
    EXPECT_EQ(anexo->relatorio.formatoValor, QStringLiteral("#,0;-#,0"));
    EXPECT_EQ(anexo->relatorio.zeroTotal(), QStringLiteral("0"));
    EXPECT_EQ(linhas(anexo->cdsAnexoVI), (QStringList{"SAUDE TESTE A | 0.0000 0.4000 0.0000 0.4000 3.8000",
                                                      "LIVRES TESTE B | 2.0000 0.0000 0.0000 0.0000 6.9505"}));

    ClientDataSet lido;
    lido.LoadFromFile(dados(Anexo06RGF::ArquivoSigap));
    QStringList campos;
    for (int i = 0; i < lido.FieldCount(); ++i) campos << lido.Fields(i).FieldName();
    EXPECT_EQ(campos, (QStringList{"VINGRUPO", "VINCODIGO", "VINCODIGONOME", "VINCULADO", "APAGAR", "PROCESSADO",
                                   "NPROCESSADO", "SALDO_ANT_FINAL_PR", "SALDO_ANT_FINAL_NP", "SALDO_ANT_FINAL_TOTAL",
                                   "SALDO_ANT_PR", "SALDO_ANT_NP", "SALDO_ANT_TOTAL", "INSC_PR", "INSC_NP", "PAGO",
                                   "PAGO_ANT_PR", "PAGO_ANT_NP", "ANULADO", "DISPONIBILIDADE", "PODER", "UNIDADE",
                                   "PERIODO_SIGAP"}));
    lido.SetFiltered(false);
    EXPECT_EQ(lido.RecordCount(), 4);
    lido.First();
    EXPECT_EQ(lido.FieldByName("UNIDADE").AsInteger(), 1000);
    ASSERT_TRUE(lido.Locate(QStringLiteral("VINCODIGO"), QStringLiteral("002")));
    EXPECT_DOUBLE_EQ(lido.FieldByName("APAGAR").AsFloat(), 800.0);
    EXPECT_DOUBLE_EQ(lido.FieldByName("PAGO").AsFloat(), 0.2);
    ASSERT_TRUE(lido.Locate(QStringLiteral("VINCODIGO"), QStringLiteral("001")));
    EXPECT_DOUBLE_EQ(lido.FieldByName("SALDO_ANT_PR").AsFloat(), 3.0);
    EXPECT_TRUE(lido.Locate(QStringLiteral("VINCODIGO"), QStringLiteral("004")));

    EXPECT_EQ(resumo(12), QStringLiteral("400.00 10750.50"));
    EXPECT_EQ(resumo(1), QStringLiteral("0.00 0.00"));  // created with its twelve rows
    // Row 12 is the exercise's: annex VII prints it with a period that closes the year.
    for (const LinhaResumoLida &l : ResumoLimite::Le(RetornaCaminho(QStringLiteral("D"))))
        if (l.ORDEM == 12) {
            EXPECT_EQ(l.origem.periodo, u"exercício de 2026");
            EXPECT_EQ(l.origem.fim, QDate(2026, 12, 31));
        }
    EXPECT_TRUE(mostrou(QStringLiteral("Esse Quadro não é possível Exportar, pois há incompatibilidades")));
    EXPECT_TRUE(arquivoPublicado(QStringLiteral("AN06-559.TXT")).isEmpty());
    EXPECT_EQ(teste::LinhasPortal(dm->Conexao, anexo->arquivoPdf()),
              QStringList{QStringLiteral("2026|1|FISCAL|RGF|Anexo 06 - Demonstr. dos Restos a Pagar|RGF_ANX6||PDF salvo")});
    EXPECT_TRUE(anexo->arquivoPdf().endsWith(QStringLiteral("/STN_RGF_ANX06.PDF")));
}

// The MS export run (Tag 1) splits by power: the pension rows carry their power "P" and
// find their net cash; the flag is set.
TEST_F(Anexo06RGFTeste, TheMSRunSplitsByPower)
{
    anexo->Tag = 1;
    imprime(true);
    EXPECT_TRUE(tdmms.FazAnexoVI);
    ClientDataSet lido;
    lido.LoadFromFile(dados(Anexo06RGF::ArquivoSigap));
    QStringList poderes;
    for (lido.First(); !lido.Eof(); lido.Next())
        poderes << lido.FieldByName("VINCODIGO").AsString() + lido.FieldByName("PODER").AsString() + u' ' +
                       QString::number(lido.FieldByName("DISPONIBILIDADE").AsFloat(), 'f', 2);
    poderes.sort();
    EXPECT_EQ(poderes, (QStringList{"001E 6000.50", "001L 950.00", "002E 3800.00", "003P 20000.00", "004E 0.00"}));
}

// State MA: nothing goes to the workbook; the user is told to type it, or that the path
// is missing.
TEST_F(Anexo06RGFTeste, StateMAIsToldToTypeTheWorkbookOrThatItsPathIsMissing)
{
    executa("UPDATE CADCLI SET EST = 'MA'");
    imprime(false);
    EXPECT_TRUE(mostrou(QStringLiteral("O Caminho da Planilha informado não existe !")));
    // Read for the workbook path while it lives; gone before the next test.
    std::unique_ptr<TFrmImprimeGF> dialogo(new TFrmImprimeGF(*dm, FamiliaRGF()));
    dialogo->Edit1->setText(pasta.filePath(QStringLiteral("tcema.xlsx")));
    imprime(false);
    EXPECT_TRUE(mostrou(QStringLiteral("Digite as Informações na Planilha \"Anexo VI - RP\"")));
}

// The dialog, registered by its form name: its note, the panel, "&Imprimir".
TEST_F(Anexo06RGFTeste, TheDialogShowsItsNoteWaitsForTheChoiceAndPrints)
{
    RegistraJanelasRGF(*dm);
    EXPECT_TRUE(RegistroJanelas::registrada(QStringLiteral("FGF_Anx06")));
    TFGF_Anx06 janela(*dm);
    janela.show();
    EXPECT_EQ(janela.objectName(), QStringLiteral("FGF_Anx06"));
    EXPECT_TRUE(janela.Memo1->toPlainText().contains(QStringLiteral("verifique o processamento dos Restos a Pagar.")));
    EXPECT_FALSE(janela.combomes->isVisible());
    EXPECT_FALSE(janela.BtnImprimir->isEnabled());
    janela.btnConsolidado->click();
    ASSERT_TRUE(janela.BtnImprimir->isEnabled());
    janela.BtnImprimir->click();
    EXPECT_TRUE(QFile::exists(janela.anexo().arquivoPdf()));
    RegistroJanelas::registra(QStringLiteral("FGF_Anx06"), {});
}

}  // namespace
