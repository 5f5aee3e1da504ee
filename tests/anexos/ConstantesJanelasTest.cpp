// The sixteen annex windows' constants and opening modes, as the frame applies them.
#include "anexos/ConstantesJanelas.h"

#include "platform/ErroAplicacao.h"
#include "rreo/ExecucaoAnexoTeste.h"
#include "shell/BaseDados.h"
#include "support/QtPrinters.h"

#include <gtest/gtest.h>

using namespace q582;

namespace {

// A window of the table with no annex of its own: only its show handler runs.
class JanelaDaTabela : public ProtocoloAnexo {
public:
    JanelaDaTabela(Tdm &dm, const ConstantesJanela &c) : ProtocoloAnexo(dm, DescricaoDe(c)) {}

protected:
    report::Report &Relatorio() override { return m_relatorio; }
    void ExecutaConstrutores(const PeriodoAnexo &) override {}

private:
    report::Report m_relatorio;
};

class ConstantesJanelasTeste : public teste::ExecucaoAnexoTeste {};

// What the show handler leaves for each `Tag`: the period (box or RGF kind) and unit
// locks, the MS box (shown, checked, locked) and the period it preset. The opener has
// set `varMes` to 2 (RGF) or the period box to item 2 (RREO).
struct Esperado {
    const char *classe;
    const char *tag1;  // "P": period locked, "U": unit locked, "M": MS box, "0": period item 0,
    const char *tag2;  // "Q"/"S": RGF kind set to quadrimester/semester, box preset to varMes
};

TEST_F(ConstantesJanelasTeste, EachTagLocksAndPresetsWhatItsWindowSays)
{
    const Esperado casos[] = {
        {"TFQuadroV_577", "PUM", ""},   {"TForm09", "P", "PM"},        {"TFQuadroX_577", "P", "PUM"},
        {"TForm11", "P", "PUM"},        // XI: its box follows the state afterwards (below)
        {"TForm13", "P0", "PUM0"},      {"TForm14", "PUM0", ""},       {"TForm16", "P", "PUM"},
        {"TForm17", "", "PM"},          {"TForm18", "PUM", ""},        {"TFGR_577_Anx01", "PUMQ", "PUMS"},
        {"TFGF_Anx02", "PUMQ", "PUMS"}, {"TFGF_Anx03", "PUMQ", "PUMS"}, {"TFGF_Anx04", "PUMQ", "PUMS"},
        {"TFGF_Anx05", "UM", "UM"},     {"TFGF_Anx06", "UM", "UM"},    {"TFGF_Anx07", "PUMQ", "PUMS"},
    };
    ASSERT_EQ(std::size(casos), ConstantesJanelas().size());
    for (const Esperado &caso : casos) {
        for (int tag = 0; tag <= 2; ++tag) {
            const QString esperado = QString::fromLatin1(tag == 0 ? "" : tag == 1 ? caso.tag1 : caso.tag2);
            SCOPED_TRACE(std::string(caso.classe) + " Tag " + std::to_string(tag));
            JanelaDaTabela janela(*dm, ConstantesDe(QString::fromLatin1(caso.classe)));
            janela.Tag = tag;
            janela.varMes = 2;
            janela.combomesIndice = 2;
            janela.FormCreate();
            janela.FormShow();
            const bool rgf = ConstantesDe(QString::fromLatin1(caso.classe)).familia == u"RGF";
            EXPECT_EQ(!janela.combomesHabilitado, esperado.contains(u'P'));
            EXPECT_EQ(!janela.comboQHabilitado && !janela.comboSHabilitado, esperado.contains(u'P'));
            EXPECT_EQ(!janela.grunidHabilitado, esperado.contains(u'U'));
            const bool caixa = esperado.contains(u'M');
            const bool anexoXI = janela.descricao().ckmsSoMS;
            if (!anexoXI) {
                EXPECT_EQ(janela.ckmsVisivel, caixa);
                EXPECT_EQ(janela.ckmsMarcado, caixa);
            }
            EXPECT_EQ(!janela.ckmsHabilitado, caixa);
            if (!rgf) {
                EXPECT_EQ(janela.combomesIndice, esperado.contains(u'0') ? 0 : 2);
            }
            if (esperado.contains(u'Q') || esperado.contains(u'S')) {
                const bool semestre = esperado.contains(u'S');
                EXPECT_EQ(janela.OPIndice, semestre ? 1 : 0);
                EXPECT_FALSE(janela.OPHabilitado);
                EXPECT_EQ(janela.comboQVisivel, !semestre);
                EXPECT_EQ(janela.comboSVisivel, semestre);
                EXPECT_EQ(semestre ? janela.comboSIndice : janela.comboQIndice, 2);
            } else {
                EXPECT_TRUE(janela.OPHabilitado);
            }
        }
    }
}

// Annex XI's box comes checked and is shown to entities of state MS only, whatever the
// mode: elsewhere it stays hidden, and checked.
TEST_F(ConstantesJanelasTeste, AnnexXIShowsItsCheckedMSBoxToEntitiesOfStateMSOnly)
{
    for (const bool ms : {false, true}) {
        if (ms) executa("UPDATE CADCLI SET EST = 'MS'");
        for (int tag = 0; tag <= 2; ++tag) {
            JanelaDaTabela janela(*dm, ConstantesDe(u"TForm11"));
            janela.Tag = tag;
            janela.FormCreate();
            janela.FormShow();
            EXPECT_EQ(janela.ckmsVisivel, ms) << tag;
            EXPECT_TRUE(janela.ckmsMarcado) << tag;
        }
    }
}

// Steps 14 to 16 as the table sets them: annex XIII refuses the text file with its word; a
// SIGAP run of annex IX sets its SIGAP flag; the MS box sets the window's own flag.
TEST_F(ConstantesJanelasTeste, TheRunEndsWithTheTableTextFileSigapAndExportSteps)
{
    JanelaDaTabela xiii(*dm, ConstantesDe(u"TForm13"));
    xiii.FormCreate();
    xiii.FormShow();
    xiii.combomesIndice = 0;
    xiii.ckmsMarcado = true;
    ASSERT_TRUE(xiii.Executa());
    ASSERT_FALSE(dialogos.mostrados.empty());
    EXPECT_EQ(dialogos.mostrados.back().texto,
              QStringLiteral("Layout COP - LRF)\r\rEsse Quadro não é possível Exportar, pois há incompatibilidades com o "
                             "Layout Disponível.!"));
    EXPECT_TRUE(tdmms.FazAnexoXIII);
    EXPECT_TRUE(QDir(pastaPublica).entryList(QDir::Files).isEmpty());

    dm->Estado().MODO_SIGAP = true;
    JanelaDaTabela ix(*dm, ConstantesDe(u"TForm09"));
    ix.Tag = 1;
    ix.FormCreate();
    ix.FormShow();
    ix.combomesIndice = 1;
    ASSERT_TRUE(ix.Executa());
    EXPECT_TRUE(dm->Estado().GEROU_RREO_ANX9);
    EXPECT_FALSE(tdmms.FazAnexoIX);  // no MS box in the SIGAP mode
}

// An RGF window's text file: "-559" and the RGF header record.
TEST_F(ConstantesJanelasTeste, AnRgfTextFileCarriesTheRgfHeader)
{
    JanelaDaTabela iv(*dm, ConstantesDe(u"TFGF_Anx04"));
    iv.EXPORTAR_ARQUIVO(pastaPublica, QDate(2026, 1, 1), QDate(2026, 4, 30));
    const QByteArray bytes = arquivoPublicado(QStringLiteral("AN04-559.TXT"));
    EXPECT_EQ(bytes, dm->CABECALHO_PUBLICA_RGF(QString(), QDate(2026, 4, 30)).toLatin1() + "\r\n");
}

TEST(ConstantesJanelas, NamesThePdfByThePeriodAndTheFamily)
{
    const struct {
        const char *classe;
        const char *periodo;
        int op;
        const char *pdf;
    } casos[] = {
        {"TForm14", "1 - Janeiro - Dezembro", 0, "STN_RREO_ANX141.PDF"},
        {"TForm13", "1 - Janeiro - Dezembro", 0, "STN_RREO_ANX131.PDF"},
        {"TForm18", "4 - Julho -  Agosto", 0, "STN_RREO_ANX174.PDF"},
        {"TFQuadroX_577", "6 - Novembro - Dezembro", 0, "STN_RREO_ANX106.PDF"},
        {"TFGR_577_Anx01", "7 - Julho   a     Dezembro", 1, "STN_RGF_ANX01_7SEM.PDF"},
        {"TFGF_Anx02", "2 - Maio a  Agosto", 0, "STN_RGF_ANX02_2QUAD.PDF"},
        {"TFGF_Anx05", "", 0, "STN_RGF_ANX05.PDF"},
        {"TFGF_Anx06", "", 0, "STN_RGF_ANX06.PDF"},
        {"TForm17", "3 - Maio - Junho", 0, ""},
    };
    for (const auto &caso : casos)
        EXPECT_EQ(NomeArquivoPdf(ConstantesDe(QString::fromLatin1(caso.classe)), QString::fromUtf8(caso.periodo), caso.op),
                  QString::fromLatin1(caso.pdf))
            << caso.classe;
}

TEST(ConstantesJanelas, PicksTheHelpTopicAndTheAuditCourtsOneUnderItsPlan)
{
    EXPECT_EQ(TopicoAjuda(ConstantesDe(u"TFQuadroX_577"), false), QStringLiteral("::/RREO_557_ANEXO_X.htm"));
    EXPECT_EQ(TopicoAjuda(ConstantesDe(u"TFQuadroX_577"), true), QStringLiteral("::/RREO_557_ANEXO_X.htm"));
    EXPECT_EQ(TopicoAjuda(ConstantesDe(u"TForm18"), false), QStringLiteral("::/RREO_577_ANEXO_XVIII.htm"));
    EXPECT_EQ(TopicoAjuda(ConstantesDe(u"TFGF_Anx03"), false), QStringLiteral("::/RGF_577_ANEXO_III.htm"));
    EXPECT_EQ(TopicoAjuda(ConstantesDe(u"TFGF_Anx03"), true), QStringLiteral("::/RGF_577_ANEXO_III_AUDESP.htm"));
    EXPECT_TRUE(TopicoAjuda(ConstantesDe(u"TFGF_Anx07"), false).isEmpty());
}

TEST(ConstantesJanelas, EveryWindowHasItsOwnFlagAndFormAndTheSharedNumbersShareOne)
{
    QStringList formularios;
    for (const ConstantesJanela &c : ConstantesJanelas()) {
        EXPECT_FALSE(formularios.contains(c.formulario)) << c.formulario.toStdString();
        formularios << c.formulario;
        ASSERT_NE(c.sinalizador, nullptr) << c.classe.toStdString();
    }
    // RREO V and RGF V publish under one flag; RREO XIV and XVIII each have their own.
    EXPECT_EQ(ConstantesDe(u"TFQuadroV_577").sinalizador, ConstantesDe(u"TFGF_Anx05").sinalizador);
    EXPECT_EQ(ConstantesDe(u"TForm14").sinalizador, &TDMMS::FazAnexoXIV);
    EXPECT_EQ(ConstantesDe(u"TForm18").sinalizador, &TDMMS::FazAnexoXVIII);
    EXPECT_EQ(ConstantesDe(u"TForm09").sinalizadorSigap, &EstadoExecucao::GEROU_RREO_ANX9);
    EXPECT_EQ(ConstantesDe(u"TForm14").sinalizadorSigap, nullptr);
    EXPECT_THROW(ConstantesDe(u"TForm99"), ErroAplicacao);
}

}  // namespace
