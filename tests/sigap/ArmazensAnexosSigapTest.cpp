// The SIGAP stores as the annex report windows really leave them: each annex's print run
// (the class its window drives, headless) runs on the demo installation in SIGAP mode for
// a state RO entity, and the SIGAP writers then read what it left. A store file, field or
// key value the writers expect under another name fails here.

#include "rgf/anexo01/Unit577_RGF_Rel01.h"
#include "rgf/anexo02/Unit559Rel02.h"
#include "rgf/anexo03/GarantiasAnx03.h"
#include "rgf/anexo03/Unit559Rel03.h"
#include "rgf/anexo04/Unit559Rel04.h"
#include "rgf/anexo04/uRGF_ANX4.h"
#include "rgf/anexo05/Unit559Rel05.h"
#include "rgf/anexo06/Unit559Rel06.h"
#include "rgf/JanelaRGFAnual.h"
#include "rgf/RegistroRGF.h"
#include "generator/GeradorDemo.h"
#include "rreo/anexo06/UnitRel06.h"
#include "rreo/anexo09/UnitRel09.h"
#include "rreo/anexo10/UnitQuadroX_577.h"
#include "rreo/anexo11/UnitRel11.h"
#include "rreo/anexo13/UnitRel13.h"
#include "rreo/anexo16/UnitRel16.h"
#include "sigap/EscritoresRGF.h"
#include "sigap/EscritoresRREO.h"
#include "sigap/LeiautesSigap.h"
#include "sigap/SigapRO.h"

#include "figures/Anexo3_RCL_Q204.h"
#include "rreo/ExecucaoAnexoTeste.h"
#include "shell/Caminhos.h"
#include "shell/RegistroJanelas.h"
#include "sigap/EsquemaSigap.h"
#include "support/QtPrinters.h"

#include <QComboBox>
#include <QGroupBox>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace q582;
using namespace q582::sigap;

namespace {

class ArmazensAnexosSigap : public teste::ExecucaoAnexoTeste {
protected:
    void SetUp() override
    {
        ExecucaoAnexoTeste::SetUp();
        // The demo entity as a client of state RO (annex I leaves its store only there).
        executa("UPDATE CADCLI SET TRANSP_WEB = 'N', EST = 'RO'");
        // Annex IX refuses the demo's carried commitments until classified ("Restos").
        ClassificaRestosDaDemo();
        estado.USA_PLANO_TCE = u"N"_s;
        estado.TEXTO_RESOLUCAO = u"Resolução 905/2009"_s;
        saida = pasta.filePath(u"xml"_s) + u'/';
        ASSERT_TRUE(QDir().mkpath(saida));
        // The windows as the application registers them (with annex V's resolution hook),
        // then those of the twelve annex buttons over this test's data module, in the
        // buttons' order.
        RegistraJanelasRGF(*dm);
        registra<TFGR_577_Anx01, TFGF_Anx02, TFGF_Anx03, TFGF_Anx04, TFGF_Anx05, TFGF_Anx06, TForm06, TForm09,
                 TFQuadroX_577, TForm11, TForm13, TForm16>();
    }
    void TearDown() override
    {
        registros.clear();
        ExecucaoAnexoTeste::TearDown();
    }
    // The net current revenue the RGF windows ask for, as annex III leaves it.
    static void ReceitaCorrenteLiquida()
    {
        const QString arquivo = ArquivoNaPasta(RetornaCaminho(u"D"_s), u"ANX3_RCL_TOT.XML"_s);
        QFile::remove(arquivo);
        ClientDataSet cds;
        Anexo3_RCL_Q204::CRIA_ARQUIVO_TOT(cds, RetornaCaminho(u"D"_s), 2026);
        cds.LoadFromFile(arquivo);
        ASSERT_TRUE(cds.Locate(u"ANO"_s, 2026));
        cds.Edit();
        for (const char *c : {"SALD_ANT", "BIM2", "BIM3", "BIM4", "BIM5", "BIM6"})
            cds.FieldByName(QLatin1String(c)).SetAsCurrency(900000);
        cds.Post();
        cds.SaveToFile(arquivo);
    }

    // What the opener does with the window a button asks for (create, mode, period,
    // show, free), the user's print in between; the RGF windows are checked for their
    // locked semester on the way.
    int abre(const QString &nomeForm, const PreparoJanela &p)
    {
        std::unique_ptr<JanelaAnexo> janela(qobject_cast<JanelaAnexo *>(RegistroJanelas::cria(nomeForm, nullptr)));
        EXPECT_TRUE(janela) << nomeForm.toStdString();
        if (!janela)
            return 0;
        EXPECT_EQ(janela->objectName(), nomeForm);
        estado.MODO_SIGAP = true;
        if (p.tag)
            janela->Tag = *p.tag;
        if (p.combomes)
            janela->combomes->setCurrentIndex(*p.combomes);
        if (p.antesDeMostrar)
            p.antesDeMostrar(*janela);
        janela->show();
        if (janela->OP->isVisibleTo(janela.get())) {
            EXPECT_TRUE(janela->OPItens.at(1)->isChecked()) << nomeForm.toStdString();
            EXPECT_FALSE(janela->OP->isEnabled());
            EXPECT_FALSE(janela->comboS->isEnabled());
            EXPECT_EQ(janela->comboS->currentIndex(), 0);
        }
        if (auto *anual = qobject_cast<JanelaRGFAnual *>(janela.get()))
            anual->btnConsolidado->click();
        janela->BtnImprimir->click();
        if (auto *anexo5 = qobject_cast<TFGF_Anx05 *>(janela.get()))
            pdfAnexoV = anexo5->anexo().arquivoPdf();
        estado.MODO_SIGAP = false;
        return 1;
    }
    // The annex windows over this test's data module, registered while the test runs.
    template <class... Janelas>
    void registra()
    {
        int botao = 0;
        (registros.push_back(std::make_unique<RegistroTemporario>(
             BotoesSigap().at(botao++).nomeForm, [this](QWidget *dono) { return new Janelas(*dm, dono); })),
         ...);
    }
    // The SIGAP window's logic over `abre`, shown in December of the exercise.
    std::unique_ptr<SigapRO> logica()
    {
        SigapRO::Servicos servicos;
        servicos.abreJanela = [this](const QString &nomeForm, const PreparoJanela &p) { return abre(nomeForm, p); };
        servicos.mensagem = [this](const QString &m) { mensagens << m; };
        servicos.aviso = servicos.mensagem;
        auto l = std::make_unique<SigapRO>(estado, servicos);
        l->FormShow(u"12"_s, u"2026"_s, RetornaCaminho(u"D"_s), QDate(2026, 12, 1));
        return l;
    }

    // The file written from the stores, checked against the court's layouts.
    RegistrosSigap grava(const LeiauteSigap &leiaute, RegistrosSigap (*monta)(const ValoresExecucao &))
    {
        SCOPED_TRACE(leiaute.raiz.toStdString());
        const ValoresExecucao v{saida, RetornaCaminho(u"D"_s), u"12"_s, u"2026"_s, u"08"_s, u"12"_s, u"12"_s};
        EXPECT_NO_THROW(GravaArquivo(v, leiaute, monta));
        EXPECT_ESQUEMA_SIGAP(teste::LeArquivo(saida + leiaute.raiz + u".xml"_s));
        return monta(v);
    }
    // The records of `r` whose `elemento` is not one of `fixos` (the file's own rows).
    static int DaLoja(const RegistrosSigap &r, const QString &elemento, const QStringList &fixos)
    {
        int n = 0;
        for (int i = 0; i < r.Quantidade(); ++i)
            n += !fixos.contains(r.Valor(i, elemento));
        return n;
    }
    // `elemento` of the first record whose `chave` element holds `valor`.
    static QString Em(const RegistrosSigap &r, const QString &chave, const QString &valor, const QString &elemento)
    {
        for (int i = 0; i < r.Quantidade(); ++i)
            if (r.Valor(i, chave) == valor)
                return r.Valor(i, elemento);
        return u"(sem registro)"_s;
    }
    static int Linhas(const char *arquivo)
    {
        ClientDataSet cds;
        cds.LoadFromFile(ArquivoNaPasta(RetornaCaminho(u"D"_s), QString::fromLatin1(arquivo)));
        return cds.RecordCount();
    }

    QString saida;
    QString pdfAnexoV;  // the PDF annex V's window saved
    QStringList mensagens;
    std::vector<std::unique_ptr<RegistroTemporario>> registros;
};

}  // namespace

// The RGF page of the SIGAP window over the real annex windows, for the first semester:
// each button prepares its window (the period kind and box locked), the window prints,
// and "Gerar &XML" writes the seven files from what the windows left.
TEST_F(ArmazensAnexosSigap, TheRGFWindowsStoresFeedTheSevenRGFFiles)
{
    ReceitaCorrenteLiquida();
    const auto sigap = logica();
    sigap->RbRefClick(1);
    for (int botao = 0; botao < 6; ++botao)
        sigap->BotaoClick(botao);
    ASSERT_TRUE(sigap->BtnGerarRGFClick(saida)) << mensagens.join(u'\n').toStdString();
    for (const LeiauteSigap *l : TodosLeiautesSigap().mid(0, 7))
        EXPECT_TRUE(QFile::exists(saida + l->raiz + u".xml"_s)) << l->raiz.toStdString();

    EXPECT_EQ(grava(LeiauteRetLimDespesaPessoal(), MontaRetLimDespesaPessoal).Quantidade(), 1);
    // Every coded debt row of the store is a record beside the five headings, a
    // quadrimester row in the quadrimester columns.
    const RegistrosSigap dcl = grava(LeiauteDividaConsolidada(), MontaDividaConsolidadaLiquida);
    EXPECT_GT(DaLoja(dcl, u"dclContaLRF"_s,
                     {u"202010000000000"_s, u"202020000000000"_s, u"202000000000000"_s, u"202030000000000"_s,
                      u"202040000000000"_s}),
              0);
    EXPECT_EQ(Em(dcl, u"dclContaLRF"_s, u"202010200000000"_s, u"dclSinal"_s), u"-"_s);  // deductions (II), row 20
    EXPECT_NE(Em(dcl, u"dclContaLRF"_s, u"202010100000000"_s, u"dclSaldoAte1oSemestre"_s), u"0.00"_s);
    EXPECT_EQ(Em(dcl, u"dclContaLRF"_s, u"202010100000000"_s, u"dclSaldoAte1oQuad"_s), u"0.00"_s);
    EXPECT_EQ(grava(LeiauteTrajetoriaDivida(), MontaTrajetoriaAjusteDividaConsolidada).Quantidade(), 1);
    const RegistrosSigap gac = grava(LeiauteGarantias(), MontaGarantiaContraGarantia);
    EXPECT_EQ(DaLoja(gac, u"gacContaLRF"_s, {u"203010000000000"_s, u"203020000000000"_s, u"203000000000000"_s}),
              Linhas(GarantiasAnx03::Arquivo));
    const RegistrosSigap opc = grava(LeiauteOperacaoCredito(), MontaOperacaoCredito);
    EXPECT_EQ(DaLoja(opc, u"opcContaLRF"_s, {u"204020000000000"_s, u"204010000000000"_s, u"204000000000000"_s}),
              Linhas(TRGF_ANX4::ArquivoSigap));
    // The net current revenue line's previous balance comes from the totals row of the year.
    EXPECT_EQ(Em(opc, u"opcContaLRF"_s, u"204020100000000"_s, u"opcSaldoExercicioAnterior"_s), u"900000.00"_s);
    // Linked and unlinked resources both reach their detail accounts.
    const RegistrosSigap dcx = grava(LeiauteDisponibilidadeCaixa(), MontaDisponibilidadeCaixa);
    EXPECT_NE(Em(dcx, u"dcxContaLRF"_s, u"205010100000000"_s, u"dcxDisponibilidadeCaixaBruta"_s), u"0.00"_s);
    EXPECT_NE(Em(dcx, u"dcxContaLRF"_s, u"205010200000000"_s, u"dcxDisponibilidadeCaixaBruta"_s), u"0.00"_s);
    const RegistrosSigap res = grava(LeiauteRestosPagar(), MontaRestosPagar);
    EXPECT_GE(res.Quantidade(), Linhas(Anexo06RGF::ArquivoSigap) + 6);  // every row and the six sums

    // Annex V's button passes the resolution text, which its PDF prints.
    QProcess pdftotext;
    pdftotext.start(u"pdftotext"_s, {u"-l"_s, u"1"_s, pdfAnexoV, u"-"_s});
    ASSERT_TRUE(pdftotext.waitForFinished(60000));
    EXPECT_TRUE(QString::fromUtf8(pdftotext.readAllStandardOutput()).contains(u"Resolução 905/2009"_s)) << pdfAnexoV.toStdString();
}

// The RREO page over the real annex windows, sixth bimester: the six buttons, then
// "Gerar &XML" writes the six annex files and the publication file.
TEST_F(ArmazensAnexosSigap, TheRREOWindowsStoresFeedTheSixAnnexFiles)
{
    gerador::GeradorDemo::escreverPublicacaoSigap(RetornaCaminho(u"D"_s), 2026);
    const auto sigap = logica();
    sigap->combomesChange(5);
    for (int botao = 6; botao < 12; ++botao)
        sigap->BotaoClick(botao);
    ASSERT_TRUE(sigap->BtnGerarRREOClick(saida)) << mensagens.join(u'\n').toStdString();
    for (const LeiauteSigap *l : TodosLeiautesSigap().mid(7))
        EXPECT_TRUE(QFile::exists(saida + l->raiz + u".xml"_s)) << l->raiz.toStdString();
    EXPECT_EQ(grava(LeiautePublicidade(), MontaPublicidade).Quantidade(), 1);

    const RegistrosSigap rnd = grava(LeiauteResultadoNominal(), MontaResultadoNominalDivida);
    EXPECT_EQ(rnd.Quantidade(), Linhas(Anexo06::ArquivoSigap) + 6);
    const RegistrosSigap ruo = grava(LeiauteRestosUnidade(), MontaRestosUnidadeOrcamentaria);
    EXPECT_EQ(ruo.Quantidade(), Linhas(RestosPoderOrgao::ArquivoSigap));
    EXPECT_EQ(Em(ruo, u"ruoNraOrcamentario"_s, u"1"_s, u"ruoCodigoUnidadeOrcamentaria"_s), u"000001"_s);  // intra-budget
    // Line 167 (payments of the FUNDEB, "(-)") goes out with "-".
    const RegistrosSigap rdm = grava(LeiauteMDE(), MontaReceitaDespesaMDE);
    EXPECT_EQ(Em(rdm, u"rdmContaLRF"_s, u"110011249000000"_s, u"rdmSinal"_s), u"-"_s);
    // Every annex XI row takes its account by its store and line.
    const RegistrosSigap rdc = grava(LeiauteOperacoesCapital(), MontaReceitaOpeCreDespesaCapital);
    EXPECT_EQ(rdc.Quantidade(), 9);
    for (int i = 0; i < rdc.Quantidade(); ++i)
        EXPECT_FALSE(rdc.Valor(i, u"rdcContaLRF"_s).isEmpty()) << rdc.Valor(i, u"rdcDescricaoContaLRF"_s).toStdString();
    EXPECT_EQ(grava(LeiauteProjecaoAtuarial(), MontaProjecaoAtuarialRPPS).Quantidade(), 75);
    // The deduction lines go out with "-", the transfers above them with "+".
    const RegistrosSigap rds = grava(LeiauteSaude(), MontaReceitaDespesaSAUDE);
    EXPECT_EQ(rds.Quantidade(), Linhas(Anexo16::ArquivoSigap) + 1);
    for (const auto &[conta, sinal] : {std::pair{u"116010500000000"_s, u"-"_s}, {u"116030102000000"_s, u"-"_s},
                                       {u"116030103010000"_s, u"-"_s}, {u"116010105000000"_s, u"+"_s},
                                       {u"116010105020000"_s, u"+"_s}, {u"116030106000000"_s, u"N"_s}})
        EXPECT_EQ(Em(rds, u"rdsContaLRF"_s, conta, u"rdsSinal"_s), sinal) << conta.toStdString();
}
