/*
 * Drives the real export dialog through its widgets: combo indexes are set, mouse and key events
 * are sent to labels and dialog, and the visible texts, colours and flags are read back. A table
 * of services passed to the window replaces the opening of report windows with lambdas that record
 * the form name. The chosen folder is checked through parSTN.ini, section LRFMS, key PATHXML,
 * which is read again after the dialog has gone. Where the tests show a window, the database
 * connection is made first.
 */
#include "lrf_xml/ULRFTransparenciaMS.h"

#include "fixture/InstalacaoTeste.h"
#include "platform/IniFile.h"
#include "rreo/FechaVisualizacoes.h"
#include "shell/Caminhos.h"
#include "shell/ModulosDados.h"
#include "shell/RegistroJanelas.h"
#include "support/DialogoRoteiro.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPushButton>

#include <functional>
#include <utility>

#include <gtest/gtest.h>

using namespace q582;
using namespace Qt::StringLiterals;

namespace {

class JanelaTransparencia : public teste::InstalacaoTeste {};

// Labels have no click method, so a press and a release are sent by hand. sendEvent delivers both
// before it returns, and the caller can check the result on its next line; the events stay owned
// by this function.
void clica(QWidget *w)
{
    const QPointF p(2, 2);
    QMouseEvent aperta(QEvent::MouseButtonPress, p, w->mapToGlobal(p), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QMouseEvent solta(QEvent::MouseButtonRelease, p, w->mapToGlobal(p), Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(w, &aperta);
    QApplication::sendEvent(w, &solta);
}

}  // namespace

TEST_F(JanelaTransparencia, MostraEscolhasLinksEGuardaAPasta)
{
    teste::DialogoRoteiro dialogos;
    EstadoExecucao estado;
    ModulosDados m(nullptr, estado);
    ASSERT_TRUE(m.dm.ConectaConexao());
    const QString parStn = ArquivoNaPasta(RetornaCaminho(u"D"_s), u"parSTN.ini"_s);
    // Written before the dialog is built, as the edit box is expected to hold this folder as soon
    // as the window shows.
    IniFile(parStn).writeString(u"LRFMS"_s, u"PATHXML"_s, u"/tmp/anterior/"_s);

    QStringList abertas;
    TransparenciaMS::Servicos s;
    // The first bimester asks for I, II and X. Form01 serves I, and neither of the other two has a
    // form accepted here, which is what greys them out below.
    s.disponivel = [](const QString &form) { return form == u"Form01"_s || form == u"FGR_577_Anx01"_s; };
    s.abreJanela = [&](const QString &form, const PreparoJanela &) {
        abertas << form;
        // Sets the flag a finished report would set, so that the change of period further down has
        // something to clear.
        m.dmms.FazAnexoI = true;
        return 1;
    };
    TFrmLRFTransparenciaMS janela(m.dm, nullptr, s);
    janela.show();
    EXPECT_TRUE(janela.windowTitle().startsWith(u"Versão ("_s));
    EXPECT_EQ(janela.EdtLocal->text(), u"/tmp/anterior/"_s);
    EXPECT_EQ(janela.ComboREF->count(), 6);
    EXPECT_EQ(janela.PanelTIPO->text(), u"RREO - 1º Bimestre (Janeiro a Fevereiro)"_s);

    // I is in this build; II and X are asked for but not: grey, with the hint, named below.
    QLabel *anexoI = janela.findChild<QLabel *>(u"LabAnexoI"_s);
    QLabel *anexoX = janela.findChild<QLabel *>(u"LabAnexoX"_s);
    ASSERT_TRUE(anexoI && anexoX);
    EXPECT_TRUE(anexoI->isEnabled());
    EXPECT_FALSE(anexoX->isEnabled());
    EXPECT_EQ(anexoX->toolTip(), DicaIndisponivelMS);
    EXPECT_EQ(janela.LabIndisponiveis->text(), DicaIndisponivelMS + u": Anexo II, Anexo X."_s);

    clica(anexoI);
    EXPECT_EQ(abertas, QStringList{u"Form01"_s});
    EXPECT_TRUE(anexoI->styleSheet().contains(u"red"_s));

    // Moves from bimesters to quadrimesters: six periods become three, and work done for the old
    // period no longer counts, so the red mark and the flag both go.
    janela.ComboPER->setCurrentIndex(1);
    EXPECT_EQ(janela.ComboREF->count(), 3);
    EXPECT_EQ(janela.PanelTIPO->text(), u"RGF - 1º Quadrimestre (Janeiro a Abril)"_s);
    EXPECT_FALSE(anexoI->styleSheet().contains(u"red"_s));
    EXPECT_FALSE(m.dmms.FazAnexoI);
    EXPECT_EQ(m.dmms.TipoPER, u"QUA"_s);

    janela.ComboPOP->setCurrentIndex(1);
    janela.ComboPER->setCurrentIndex(2);
    EXPECT_FALSE(janela.CheckPular->isEnabled());  // the larger population has no six-monthly annexes

    janela.EdtLocal->setText(u"/tmp/nova/"_s);
    janela.close();
    EXPECT_EQ(IniFile(parStn).readString(u"LRFMS"_s, u"PATHXML"_s), u"/tmp/nova/"_s);
}

// "Fechar" and Esc reject the dialog without a close event: the folder is kept all the same.
TEST_F(JanelaTransparencia, GuardaAPastaPorQualquerSaida)
{
    EstadoExecucao estado;
    ModulosDados m(nullptr, estado);
    ASSERT_TRUE(m.dm.ConectaConexao());
    const QString parStn = ArquivoNaPasta(RetornaCaminho(u"D"_s), u"parSTN.ini"_s);
    const std::pair<const char *, std::function<void(TFrmLRFTransparenciaMS &)>> saidas[] = {
        {"Fechar", [](TFrmLRFTransparenciaMS &j) { j.btncancel->click(); }},
        {"Esc", [](TFrmLRFTransparenciaMS &j) {
             QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
             QApplication::sendEvent(&j, &esc);
         }},
    };
    for (const auto &[nome, sai] : saidas) {
        SCOPED_TRACE(nome);
        TFrmLRFTransparenciaMS janela(m.dm, nullptr, {});
        janela.show();
        // The folder carries the name of the exit. The Esc pass expects "/tmp/saida-Esc/" and
        // cannot succeed on the value the Fechar pass left in the file.
        const QString pasta = u"/tmp/saida-"_s + QString::fromLatin1(nome) + u'/';
        janela.EdtLocal->setText(pasta);
        sai(janela);
        EXPECT_FALSE(janela.isVisible());
        EXPECT_EQ(IniFile(parStn).readString(u"LRFMS"_s, u"PATHXML"_s), pasta);
    }
}

TEST_F(JanelaTransparencia, RegistradaPeloNomeDoFormulario)
{
    EstadoExecucao estado;
    ModulosDados m(nullptr, estado);
    RegistraJanelaLrfMs(m.dm);
    // Created without a parent, so the unique_ptr is the sole owner of the window.
    std::unique_ptr<QWidget> j(RegistroJanelas::cria(u"FrmLRFTransparenciaMS"_s, nullptr));
    EXPECT_TRUE(qobject_cast<TFrmLRFTransparenciaMS *>(j.get()));
    // The entry was made with m.dm, which ends with this test. Registering the name again with an
    // empty maker keeps later tests from using it.
    RegistroJanelas::registra(u"FrmLRFTransparenciaMS"_s, {});
}

TEST_F(JanelaTransparencia, AvisoDaCamaraSemODialogoDoRREOAberto)
{
    teste::DialogoRoteiro dialogos;
    int previas = 0;
    teste::FechaVisualizacoes fecha([&] { ++previas; });
    EstadoExecucao estado;
    estado.EMPRESA_CAMARA = u"2"_s;  // a chamber chosen in the main window: notices for the RREO
    ModulosDados m(nullptr, estado);
    ASSERT_TRUE(m.dm.ConectaConexao());
    QStringList abertas;
    TransparenciaMS::Servicos s;
    s.abreJanela = [&](const QString &form, const PreparoJanela &) {
        abertas << form;
        return 1;
    };
    TFrmLRFTransparenciaMS janela(m.dm, nullptr, s);
    janela.show();
    EXPECT_TRUE(estado.ENTIDADE_LEGISLATIVA_RREO);
    QLabel *anexoI = janela.findChild<QLabel *>(u"LabAnexoI"_s);
    ASSERT_TRUE(anexoI);
    EXPECT_TRUE(anexoI->isEnabled());  // the notice needs no report window
    clica(anexoI);
    EXPECT_EQ(previas, 1);
    EXPECT_TRUE(abertas.isEmpty());
    EXPECT_TRUE(anexoI->styleSheet().contains(u"red"_s));
}
