// The "LRF SIGAP - RO" window offscreen, over the demo installation, with a fake opener.

#include "sigap/USIGAP_RO.h"

#include "fixture/InstalacaoTeste.h"
#include "generator/GeradorDemo.h"
#include "sigap/EscritoresRREO.h"
#include "sigap/FixturaSigap.h"
#include "platform/IniFile.h"
#include "shell/Caminhos.h"
#include "shell/ModulosDados.h"
#include "shell/RegistroJanelas.h"
#include "support/DialogoRoteiro.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

#include <gtest/gtest.h>

using namespace q582;
using namespace Qt::StringLiterals;

namespace {

class JanelaSigapRO : public teste::InstalacaoTeste {};

}  // namespace

TEST_F(JanelaSigapRO, BotoesPresetsEBotaoIndisponivelCinza)
{
    teste::DialogoRoteiro dialogos;
    EstadoExecucao estado;
    ModulosDados m(nullptr, estado);
    ASSERT_TRUE(m.dm.ConectaConexao());
    // The entry has to be in the INI before the window is shown, because the output folder box is
    // checked right after show() and must already hold this path.
    IniFile(ArquivoNaPasta(DiretorioINI(u"QORA.INI"_s, false), u"QORA.INI"_s))
        .writeString(u"TCEROXML"_s, u"LRFLOCAL"_s, u"/tmp/sigap/"_s);

    QList<PreparoJanela> preparos;
    sigap::SigapRO::Servicos s;
    // Refuses the one form behind the button at index 1, so that button must come up disabled with
    // the tooltip checked below.
    s.disponivel = [](const QString &form) { return form != u"FGF_Anx02"_s; };
    // Stands for an annex window that has printed: it keeps what the button handed over and raises
    // the annex VI flag. Without the flag, produzido(6) would stay false and the button would not
    // turn red.
    s.abreJanela = [&](const QString &, const PreparoJanela &p) {
        preparos << p;
        estado.GEROU_RREO_ANX6 = true;
        return 1;
    };
    TFrmSigapRO janela(m.dm, nullptr, s);
    // The clock is replaced before show(), since a December date is what ticks both yearly boxes.
    janela.Hoje = [] { return QDate(2013, 12, 2); };
    janela.show();
    EXPECT_EQ(janela.EdtLocal->text(), u"/tmp/sigap/"_s);
    EXPECT_TRUE(janela.CkAnualRGF->isChecked() && janela.CkAnualRREO->isChecked());
    EXPECT_FALSE(janela.logica().AnoExercicio().isEmpty());

    QPushButton *anexo2 = janela.Botoes.at(1);
    EXPECT_FALSE(anexo2->isEnabled());
    EXPECT_EQ(anexo2->toolTip(), u"Ainda não disponível nesta versão do módulo"_s);

    // The index is zero-based, so 5 is the sixth bimester, and the opener must receive the same 5.
    janela.combomes->setCurrentIndex(5);
    janela.Botoes.at(6)->click();  // RREO - Anexo VI
    ASSERT_EQ(preparos.size(), 1);
    EXPECT_EQ(preparos.first().combomes, 5);
    EXPECT_EQ(preparos.first().tag, 1);
    EXPECT_TRUE(janela.logica().produzido(6));
    EXPECT_TRUE(janela.Botoes.at(6)->styleSheet().contains(u"red"_s));
    // The SIGAP mode must not outlast the click, or a later opening of an annex would still run
    // under it.
    EXPECT_FALSE(estado.MODO_SIGAP);
}

TEST_F(JanelaSigapRO, RegistradaPeloNomeDoFormulario)
{
    EstadoExecucao estado;
    ModulosDados m(nullptr, estado);
    RegistraJanelaSigapRO(m.dm);
    EXPECT_TRUE(RegistroJanelas::registrada(u"FrmSigapRO"_s));
}

TEST_F(JanelaSigapRO, DemoDoEstadoROTemCodigoEPublicacoes)
{
    teste::DialogoRoteiro dialogos;
    EstadoExecucao estado;
    ModulosDados m(nullptr, estado);
    ASSERT_TRUE(m.dm.ConectaConexao());
    // The state is applied before the window exists, so that the entity code it shows is the one
    // of the RO demo.
    gerador::GeradorDemo::aplicarEstado(m.dm.Conexao, u"RO"_s);
    const QString dados = RetornaCaminho(u"D"_s);
    TFrmSigapRO janela(m.dm, nullptr, {});
    janela.show();
    EXPECT_EQ(janela.logica().CodEntidade(), u"12"_s);
    const int ano = janela.logica().AnoExercicio().toInt();
    // Written for the window's own exercise, which the demo data decides, so the expected date is
    // computed from it too.
    gerador::GeradorDemo::escreverPublicacaoSigap(dados, ano);

    // The sixth bimester's record of the demo entity, as the court's file carries it.
    teste::PastasSigap pastas;
    // Entity 12 and the sixth bimester come from the fixture; the data folder and the exercise are
    // replaced by the installation's.
    sigap::ValoresExecucao v = pastas.valores();
    v.PastaDados = dados;
    v.AnoExercicio = QString::number(ano);
    const sigap::RegistrosSigap r = sigap::MontaPublicidade(v);
    ASSERT_EQ(r.Quantidade(), 1);
    // The entity code is padded to four digits and the date falls in the year after the exercise:
    // 2013 would give "0012|2014-01-20|03".
    EXPECT_EQ(teste::Linha(r, 0, {u"pubCodigoEntidade"_s, u"pubDataPublicacao"_s, u"pubTipoRelatorioFiscal"_s}),
              u"0012|%1-01-20|03"_s.arg(ano + 1));
}
