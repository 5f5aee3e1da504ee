/*
 * Drives the main window against a throwaway demo installation and checks what the user would see.
 * The usual path is fixed: a test changes the database or parSTN.ini, then abre() builds the Tdm
 * over estado, builds the window over the Tdm and shows it, and the test reads the outcome from
 * estado, the widgets and the boxes recorded in dialogos. Changes made after abre() do not affect
 * what was settled at start-up. Tests that expect the start to fail build the window themselves,
 * because abre() asserts that it succeeded. Child windows are replaced by small widgets registered
 * under the product's form names.
 */
#include "shell/VR384.h"

#include "PrincipalSuiteTeste.h"

#include "fixture/InstalacaoTeste.h"
#include "platform/IniFile.h"
#include "platform/db/Query.h"
#include "shell/BaseDados.h"
#include "shell/Caminhos.h"
#include "shell/ChavesSuite.h"
#include "shell/ModelosRelatorio.h"
#include "shell/ProtocoloSuite.h"
#include "shell/ServidorSuite.h"
#include "shell/uKVQModulo.h"
#include "platform/report/ReportModel.h"
#include "shell/RegistroJanelas.h"
#include "shell/RotinasJanela.h"
#include "shell/uPesquisaEmpresa.h"
#include "support/DialogoRoteiro.h"
#include "support/QtPrinters.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QCheckBox>
#include <QDialog>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryFile>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using namespace q582;

namespace {

const QString kNaoCamara =
    QStringLiteral("Entidade Selecionada não é Câmara, portanto Não Existe a Necessidade de Selecioná-la!");

// A demo installation (executive entity 1 "PREFEITURA...", chamber 2 of type 2, state
// GO) changed by the test's SQL before the main window is created and shown.
class PrincipalTeste : public teste::InstalacaoTeste {
protected:
    // Also called by hand inside looping tests, to give each case a new installation.
    void TearDown() override
    {
        // The window holds a reference to the Tdm, so it goes first; both go before the base
        // fixture takes the installation down.
        janela.reset();
        dm.reset();
        teste::InstalacaoTeste::TearDown();
    }
    // Runs the statements in order on a connection of its own, which closes on return. It works
    // before the window exists as well as while it is open.
    void executa(const std::vector<const char *> &comandos)
    {
        db::Connection c(parametrosBanco());
        for (const char *sql : comandos) db::Query(c, QString::fromUtf8(sql)).execute();
    }
    void parSTN(const QString &camara)
    {
        IniFile(ArquivoNaPasta(RetornaCaminho("D"), "parSTN.ini")).writeString("STN", "CAMARA", camara);
    }
    // Reads the stored choice back. The "?" default tells a missing key from one stored empty: an
    // empty value comes back as "", a missing one as "?".
    QString parSTN() const
    {
        return IniFile(ArquivoNaPasta(RetornaCaminho("D"), "parSTN.ini")).readString("STN", "CAMARA", "?");
    }
    // Creates the main window (hand-shake granted) and shows it: FormShow runs.
    void abre(TFrmPrincipalQ582::Opcoes opcoes = {})
    {
        // Only what the caller left out is filled in, so a test can pass its own hand-shake and
        // still get the default program file.
        if (!opcoes.liberaModulo) opcoes.liberaModulo = [] { return true; };
        // The test is for null, not for empty: a null QString becomes "", while a real path is
        // kept. With "" the caption is the plain "LEI COMPLEMENTAR 101", as the caption test
        // shows.
        if (opcoes.arquivoPrograma.isNull()) opcoes.arquivoPrograma = QStringLiteral("");
        // Assigning here destroys any earlier Tdm at once. A test that calls abre() twice must
        // therefore reset janela and then dm before the second call, or the old window would
        // outlive the object it refers to.
        dm = std::make_unique<Tdm>(estado);
        janela = std::make_unique<TFrmPrincipalQ582>(*dm, opcoes);
        // A failed ASSERT leaves only abre(), not the calling test: the failure is recorded, the
        // window stays hidden and the test goes on.
        ASSERT_FALSE(janela->Finalizar());
        janela->show();
    }

    // Members are destroyed from last to first, so estado and dialogos outlive the Tdm and the
    // window that use them. Keep this order when adding members.
    EstadoExecucao estado;
    teste::DialogoRoteiro dialogos;
    std::unique_ptr<Tdm> dm;
    std::unique_ptr<TFrmPrincipalQ582> janela;
};

// One start-up situation and what it must lead to. The seven flags are set by position in kCasos,
// so a new flag has to be added at the same place in each row.
struct CasoInicio {
    const char *nome;
    std::vector<const char *> sql;
    const char *camaraParSTN;  // null: no parSTN.ini
    bool modoCamara, camaraSelecionada, entidadeLegislativa, painel, rcl, tceMs, sigapRo;
    const char *usaPlanoTce;
};

// Gives CONPLA_TCE and CONDIA_TCE one matching row each, for account 111. These rows are half of
// what turns USA_PLANO_TCE to "S"; the state is the other half.
const char *const kCondiaTce[] = {
    "INSERT INTO CONPLA_TCE (BALCO, TITCO) VALUES ('111', 'CAIXA')",
    "INSERT INTO CONDIA_TCE (SEQUENCIA, BALCO, DATAE) VALUES (1, '111', '2026-01-02')",
};

// Neighbouring rows differ in one thing, to show which input decides. The panel appears for an
// executive entity with a chamber when parSTN.ini is absent or holds "", and not when it holds "1"
// or when entity 2 is no longer of type 2. USA_PLANO_TCE is "S" for SP and PR with the CONDIA_TCE
// rows, but "N" for SP without them and for MS with them. The state 'ms' in small letters still
// counts as MS.
const CasoInicio kCasos[] = {
    {"EntidadeTipo2", {"UPDATE TABEMPRESA SET TIPO = 2 WHERE EMPRESA = 1"}, nullptr,
     true, true, true, false, true, false, false, "N"},
    {"SemEntidadeNomeComC", {"UPDATE CADCLI SET EMPRESA = 99, CLNT1 = 'CAMARA MUNICIPAL DE VILA QUIMERA'"}, nullptr,
     true, false, true, false, true, false, false, "N"},
    {"ExecutivaComCamara", {}, nullptr, false, false, false, true, false, false, false, "N"},
    {"ExecutivaComCamaraNaoExibir", {}, "1", false, false, false, false, false, false, false, "N"},
    {"ExecutivaComCamaraValorVazio", {}, "", false, false, false, true, false, false, false, "N"},
    {"ExecutivaSemCamara", {"UPDATE TABEMPRESA SET TIPO = 3 WHERE EMPRESA = 2"}, nullptr,
     false, false, false, false, false, false, false, "N"},
    {"EstadoMS", {"UPDATE CADCLI SET EST = 'ms'", kCondiaTce[0], kCondiaTce[1]}, "1",
     false, false, false, false, false, true, false, "N"},
    {"EstadoRO", {"UPDATE CADCLI SET EST = 'RO'"}, "1", false, false, false, false, false, false, true, "N"},
    {"EstadoSPComCondiaTce", {"UPDATE CADCLI SET EST = 'SP'", kCondiaTce[0], kCondiaTce[1]}, "1",
     false, false, false, false, false, false, false, "S"},
    {"EstadoPRComCondiaTce", {"UPDATE CADCLI SET EST = 'PR'", kCondiaTce[0], kCondiaTce[1]}, "1",
     false, false, false, false, false, false, false, "S"},
    {"EstadoSPSemCondiaTce", {"UPDATE CADCLI SET EST = 'SP'"}, "1", false, false, false, false, false, false, false, "N"},
};

}  // namespace

// Runs the whole table in one test. The first pass discards the installation the framework has
// just set up and makes another, so all cases start alike.
TEST_F(PrincipalTeste, ShowingSettlesRunStateAndVisibleEntriesFromTheDatabase)
{
    for (const CasoInicio &caso : kCasos) {
        SCOPED_TRACE(caso.nome);
        TearDown();
        SetUp();
        // SetUp does not touch this member, so without the reset a flag set by one case would leak
        // into the next. It is done after TearDown, when no window or Tdm uses it.
        estado = EstadoExecucao{};
        executa(caso.sql);
        if (caso.camaraParSTN) parSTN(QString::fromUtf8(caso.camaraParSTN));
        // Comes after the SQL and the ini file, since the window takes both into account while it
        // is built and shown.
        abre();

        EXPECT_EQ(estado.TEXTO_RESOLUCAO, QStringLiteral("Resolução 905/2009"));
        EXPECT_EQ(estado.MODO_CAMARA, caso.modoCamara);
        EXPECT_EQ(estado.CAMARA_SELECIONADA, caso.camaraSelecionada);
        EXPECT_EQ(estado.ENTIDADE_LEGISLATIVA, caso.entidadeLegislativa);
        EXPECT_EQ(estado.USA_PLANO_TCE, QString::fromLatin1(caso.usaPlanoTce));
        // isVisible() is true only when the parents are shown too, so these checks depend on
        // abre() having shown the window.
        EXPECT_EQ(janela->pnlEmpresa->isVisible(), caso.painel);
        // The null test comes first because most rows could have no ini file; the QByteArray makes
        // the comparison one of text, not of pointers.
        EXPECT_EQ(janela->rzChMess->isChecked(), caso.camaraParSTN && QByteArray(caso.camaraParSTN) == "1");
        // The menu's action is asked, not the menu: a QMenu counts as visible only while it is
        // popped up.
        EXPECT_EQ(janela->RCL1->menuAction()->isVisible(), caso.rcl);
        EXPECT_EQ(janela->GroupLRFMs->isVisible(), caso.tceMs);
        EXPECT_EQ(janela->LRFSIGAPRO1->isVisible(), caso.sigapRo);
        EXPECT_TRUE(janela->RzGroup1->isVisible());
        EXPECT_TRUE(janela->RzGroup2->isVisible());
        // The list is not cleared between cases, so a box shown by one case makes the later ones
        // fail as well; look at the first failing case.
        EXPECT_TRUE(dialogos.mostrados.empty());
    }
}

TEST_F(PrincipalTeste, StatusBarShowsYearAndEntityAndCaptionFollowsTheProgramFile)
{
    abre();
    EXPECT_EQ(janela->Painel(0), QStringLiteral("2026"));
    EXPECT_EQ(janela->Painel(2), QStringLiteral("PREFEITURA MUNICIPAL DE VILA QUIMERA"));
    EXPECT_EQ(janela->windowTitle(), QStringLiteral("LEI COMPLEMENTAR 101"));
    EXPECT_TRUE(estado.EXISTE_BASE_ANTERIOR);

    QTemporaryFile programa;
    ASSERT_TRUE(programa.open());
    // Day, month, hour, minute and second all differ, so a swapped pair would show: 3 February
    // 2026, 04:05:06 must read 03/02/2026 04:05:06.
    const QDateTime data(QDate(2026, 2, 3), QTime(4, 5, 6));
    // setFileTime needs an open file, which is why programa stays open here.
    ASSERT_TRUE(programa.setFileTime(data, QFileDevice::FileModificationTime));
    // Window before Tdm, as in TearDown, so that the second abre() finds neither.
    janela.reset();
    dm.reset();
    abre({{}, programa.fileName()});
    EXPECT_EQ(janela->windowTitle(), QStringLiteral("QORA 8.0 - MODULO VR384-STN - Atualizado dia 03/02/2026 "
                                                    "04:05:06 - Versão : ") + VersaoSistema());
    EXPECT_EQ(janela->Painel(1), QStringLiteral("Versão: ") + VersaoSistema());
}

// The run's user is the one the suite's main module vouched for, and the template
// footer names it.
TEST_F(PrincipalTeste, TheUserTheHandshakeVouchedForSignsTheTemplateFooter)
{
    executa({"UPDATE CADCLI SET DATAHORAREL = 'S'"});
    // Declared before the server so that the channel name is worked out and used inside the
    // private folder, and the folder is removed only after the server's thread has ended.
    teste::RuntimePrivado runtime;
    // The lambda below takes a copy, because it runs in the server's thread.
    const ChavesSuite chaves = ChavesSuite::ler();
    // This test program is not one of the suite's: its right to open is granted here.
    teste::PrincipalEmThread suite(NomeCanalSuite(), [chaves](const QByteArray &pedido) -> std::optional<QByteArray> {
        // The answer is built by RespostaSuite, decoded, changed in the one field permitido and
        // encoded again with the same key. An answer that cannot be decoded gives nullopt.
        const TEvCriptografa cripto(chaves.chaveAutenticacao);
        auto r = LeResposta(cripto, RespostaSuite(chaves, QStringLiteral("MASTER"))(pedido));
        if (!r) return std::nullopt;
        r->permitido = QStringLiteral("T");
        return MontaResposta(cripto, *r);
    });
    // Reading erro from this thread is sound here: the constructor returns only after run() has
    // released the semaphore, and erro is written before that.
    ASSERT_TRUE(suite.erro.isEmpty()) << suite.erro.toStdString();
    abre({[] { return ModuloLiberado({"q582", "QORA8", "MASTER"}); }, QString()});
    EXPECT_EQ(dm->Estado().NOME_USUARIO, QStringLiteral("MASTER"));

    report::Report r(QStringLiteral("ppRegistro"));
    r.pageFooter.withHeight(8);
    // The label checked next is not made by the test; loading the template is what brings it into
    // r.
    CarregarLayoutPadrao(*dm, {&r}, ChaveLayoutRegistroRestos(), r);
    EXPECT_EQ(r.component(QStringLiteral("lblUsuarioRel")).caption, QStringLiteral("Usuário: MASTER"));
}

// The window is a local, so it is gone before TearDown releases dm. The connection must still be
// closed, and no box is shown, after a refusal.
TEST_F(PrincipalTeste, RefusedHandshakeEndsBeforeConnecting)
{
    dm = std::make_unique<Tdm>(estado);
    TFrmPrincipalQ582 recusada(*dm, {[] { return false; }, QStringLiteral("")});
    EXPECT_TRUE(recusada.Finalizar());
    EXPECT_FALSE(dm->Conexao.isOpen());
    EXPECT_TRUE(dialogos.mostrados.empty());
}

TEST_F(PrincipalTeste, MissingDatabaseEndsTheModuleWithItsMessage)
{
    // The hand-shake is granted below, so the missing file is the only reason left for the module
    // to end.
    ASSERT_TRUE(QFile::remove(arquivoBanco()));
    dm = std::make_unique<Tdm>(estado);
    TFrmPrincipalQ582 semBase(*dm, {[] { return true; }, QStringLiteral("")});
    EXPECT_TRUE(semBase.Finalizar());
    // ASSERT rather than EXPECT, because back() on an empty list is undefined.
    ASSERT_FALSE(dialogos.mostrados.empty());
    EXPECT_EQ(dialogos.mostrados.back().texto,
              QStringLiteral("Não foi possível conectar com a Base de Dados!\rO Módulo será Finalizado"));
    EXPECT_EQ(dialogos.mostrados.back().titulo, QStringLiteral("Erro"));
}

TEST_F(PrincipalTeste, AStructureErrorAtStartUpShowsTheStructureBoxAndEndsTheModule)
{
    // Without its exercise and entity the module must not run on.
    struct Caso {
        const char *nome;
        const char *sql;
        const char *faltando;
    };
    // Each case drops one column or table, and faltando is the name that must appear in the
    // message.
    const Caso casos[] = {
        {"ColunaDoCabecalho", "ALTER TABLE CADCLI DROP EST", "EST"},
        {"TabelaDoPlanoDoTribunal", "DROP TABLE CONDIA_TCE", "CONDIA_TCE"},
        {"ColunaDoCliente", "ALTER TABLE CADCLI DROP MEXER", "MEXER"},
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.nome);
        TearDown();
        SetUp();
        estado = EstadoExecucao{};
        dialogos.mostrados.clear();
        executa({caso.sql});
        dm = std::make_unique<Tdm>(estado);
        janela = std::make_unique<TFrmPrincipalQ582>(*dm, TFrmPrincipalQ582::Opcoes{[] { return true; }, QString("")});
        // The error may come up while the window is built or only when it is shown. Showing it
        // only if the first step passed covers both, and either way the window must end up
        // finished and hidden.
        if (!janela->Finalizar()) janela->show();

        EXPECT_TRUE(janela->Finalizar());
        EXPECT_FALSE(janela->isVisible());
        ASSERT_FALSE(dialogos.mostrados.empty());
        // The first box counts here, so the structure box may not be preceded by another message.
        EXPECT_EQ(dialogos.mostrados.front().titulo, QStringLiteral("ERRO DE ESTRUTURA"));
        EXPECT_TRUE(dialogos.mostrados.front().texto.contains(caso.faltando))
            << dialogos.mostrados.front().texto.toStdString();
    }
}

TEST_F(PrincipalTeste, ChoosingTheLegislativeEntity)
{
    struct Caso {
        const char *nome;
        std::optional<EntidadeEscolhida> escolha;
        bool camara;
    };
    // Only entity 2 is a chamber. An executive entity, an unknown code, a code that is not a plain
    // number although it starts with 2, and a cancelled lookup must all be refused in the same
    // way.
    const Caso casos[] = {
        {"Camara", EntidadeEscolhida{"2", QStringLiteral("CÂMARA MUNICIPAL DE VILA QUIMERA")}, true},
        {"Prefeitura", EntidadeEscolhida{"1", "PREFEITURA"}, false},
        {"Inexistente", EntidadeEscolhida{"77", "NENHUMA"}, false},
        {"CodigoInvalido", EntidadeEscolhida{"2 OR 1=1", "X"}, false},
        {"Cancelada", std::nullopt, false},
    };
    // One window serves all cases, so the loop sets the starting state by hand each time.
    abre();
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.nome);
        dialogos.mostrados.clear();
        // A previous choice must not survive a choice that is not a chamber.
        estado.MODO_CAMARA = true;
        // Ticked before the click, so parSTN.ini must hold "1" afterwards, even when the choice
        // itself is refused.
        janela->rzChMess->setChecked(true);
        janela->pnlEmpresa->show();
        // Stands in for the lookup dialog. It refers to the loop's caso, so it must be replaced
        // before it is called outside this iteration, as happens after the loop.
        janela->EscolheEntidade = [&] { return caso.escolha; };
        janela->BitEmpresaClick();

        EXPECT_EQ(estado.MODO_CAMARA, caso.camara);
        EXPECT_EQ(estado.CAMARA_SELECIONADA, caso.camara);
        EXPECT_EQ(janela->RCL1->menuAction()->isVisible(), caso.camara);
        EXPECT_EQ(estado.EMPRESA_CAMARA, caso.camara ? QStringLiteral("2") : QString());
        EXPECT_EQ(janela->lblEntidade->text(),
                  caso.camara ? QStringLiteral("2 - CÂMARA MUNICIPAL DE VILA QUIMERA") : QString());
        EXPECT_FALSE(janela->pnlEmpresa->isVisible());
        EXPECT_EQ(parSTN(), QStringLiteral("1"));
        if (caso.camara) {
            EXPECT_TRUE(dialogos.mostrados.empty());
        } else {
            ASSERT_EQ(dialogos.mostrados.size(), 1u);
            EXPECT_EQ(dialogos.mostrados[0].texto, kNaoCamara);
            EXPECT_EQ(dialogos.mostrados[0].titulo, QStringLiteral("Operação Cancelada"));
        }
    }
    // The report header follows the chosen chamber.
    janela->EscolheEntidade = [] { return EntidadeEscolhida{"2", QStringLiteral("CÂMARA")}; };
    janela->BitEmpresaClick();
    // The header data set is closed and opened again so that it is read anew, now with entity 2 as
    // the chosen chamber.
    dm->cdsCabRel.Close();
    dm->cdsCabRel.Open();
    EXPECT_EQ(dm->cdsCabRel.FieldByName("EMPRESA").AsString(), QStringLiteral("2"));

    janela->rzChMess->setChecked(false);
    janela->BitCancelarClick();
    // The key is there but empty: a missing key would have given "?". Cancelling thus stores the
    // unticked box too.
    EXPECT_EQ(parSTN(), QString());
}

TEST_F(PrincipalTeste, PrintDialogsAndDataEntryAreExclusiveMaximisedChildren)
{
    // QPointer turns null when its widget is deleted, so the list shows which children were
    // created and which of them still live.
    std::vector<QPointer<QWidget>> criadas;
    auto fabrica = [&](const char *nome) {
        return [&criadas, nome](QWidget *dono) {
            auto *w = new QWidget(dono);
            w->setObjectName(QString::fromLatin1(nome));
            criadas.emplace_back(w);
            return w;
        };
    };
    // The factories stand in for the product's windows under these names while the two objects
    // live.
    RegistroTemporario rreo("FrmImprime", fabrica("FrmImprime"));
    RegistroTemporario rgf("FrmImprimeGF", fabrica("FrmImprimeGF"));
    abre();

    // Order matters for the indexes below: the RGF dialog becomes criadas[0] and FrmImprime
    // criadas[1].
    janela->BTN2Click();
    janela->BTN1Click();  // closes the RGF dialog first
    ASSERT_EQ(criadas.size(), 2u);
    EXPECT_TRUE(criadas[0].isNull());
    ASSERT_FALSE(criadas[1].isNull());
    ASSERT_EQ(janela->mdiArea->subWindowList().size(), 1);
    QMdiSubWindow *filho = janela->mdiArea->subWindowList().first();
    EXPECT_EQ(filho->widget()->objectName(), QStringLiteral("FrmImprime"));
    EXPECT_TRUE(filho->isMaximized());
    EXPECT_EQ(janela->FilhoAtivo(), filho);

    // "Sair" first closes the open child and keeps the module running.
    janela->btnfecharClick();
    // Checked straight after the click, so the child must already be deleted when btnfecharClick
    // returns.
    EXPECT_TRUE(criadas[1].isNull());
    EXPECT_TRUE(janela->mdiArea->subWindowList().isEmpty());
    EXPECT_TRUE(janela->isVisible());

    // An entry whose window is not part of this build says so and opens nothing.
    janela->Digitaodeinformaesdoanoanterior1Click();
    EXPECT_TRUE(janela->mdiArea->subWindowList().isEmpty());
    ASSERT_EQ(dialogos.mostrados.size(), 1u);
    EXPECT_TRUE(dialogos.mostrados[0].texto.contains(QStringLiteral("Digitação de informações do ano anterior")));

    // Without a child "Sair" ends the module, and so does Esc.
    int encerrou = 0;
    // Counts the signal, to prove that each way out emits it exactly once.
    QObject::connect(janela.get(), &TFrmPrincipalQ582::encerrada, [&] { ++encerrou; });
    janela->btnfecharClick();
    EXPECT_EQ(encerrou, 1);
    EXPECT_FALSE(janela->isVisible());
    // The ended window still exists and can be shown again, which lets the same object be used for
    // the Esc case.
    janela->show();
    QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    // sendEvent delivers at once and straight to the window, so the test needs no keyboard focus.
    QApplication::sendEvent(janela.get(), &esc);
    EXPECT_EQ(encerrou, 2);
}

TEST_F(PrincipalTeste, ModalWindowsAreShownAndFreedByTheirOpener)
{
    QPointer<QDialog> criada;
    QWidget *donoRecebido = nullptr;
    RegistroTemporario tce("FrmLRFTransparenciaMS", [&](QWidget *dono) {
        donoRecebido = dono;
        auto *d = new QDialog(dono);
        criada = d;
        // Queued, so that accept() runs once the opener's modal loop is turning. Called directly,
        // it would come before the loop, and the dialog would then wait for a user.
        QMetaObject::invokeMethod(d, &QDialog::accept, Qt::QueuedConnection);
        return d;
    });
    abre();
    janela->SpeedButton1Click();
    EXPECT_EQ(donoRecebido, janela.get());
    // The opener has to delete the dialog itself; having the main window as owner would keep it
    // alive until that closes.
    EXPECT_TRUE(criada.isNull());
    EXPECT_TRUE(dialogos.mostrados.empty());
}

TEST_F(PrincipalTeste, ConsolidatedTablesAskBeforeComputingAndNeedTheAuditCourtBalance)
{
    int calculos = 0;
    // The opener reaches the calculation through the button named btncalcula, so the count rises
    // only if that button is clicked.
    RegistroTemporario anexo101("FrmImprime109P", [&](QWidget *dono) {
        auto *w = new QWidget(dono);
        auto *b = new QPushButton(w);
        b->setObjectName("btncalcula");
        QObject::connect(b, &QPushButton::clicked, [&] { ++calculos; });
        return w;
    });
    // State SP together with the CONDIA_TCE rows puts the module on the audit court's plan, which
    // is what makes the balance of month 14 a condition.
    executa({"UPDATE CADCLI SET EST = 'SP'", kCondiaTce[0], kCondiaTce[1]});
    abre();
    janela->BTN3Click();  // no balance of the 14th month
    EXPECT_EQ(calculos, 0);
    ASSERT_EQ(dialogos.mostrados.size(), 1u);
    EXPECT_TRUE(dialogos.mostrados[0].texto.startsWith(QStringLiteral("Não foi encontrado o Balancete Audesp")));

    // With a month 14 row the refusal gives way to the question. Answering no leaves the count at
    // 0; answering yes brings it to 1.
    executa({"INSERT INTO CONPLA_TCE_MES (BALCO, MES, SALDO_FINAL) VALUES ('111', 14, 10)"});
    dialogos.responde(BotaoNao);
    janela->BTN3Click();
    EXPECT_EQ(calculos, 0);
    // No must be the preselected button, so that a hasty Enter does not start the calculation.
    EXPECT_EQ(dialogos.mostrados.back().padrao, BotaoNao);
    dialogos.responde(BotaoSim);
    janela->BTN3Click();
    EXPECT_EQ(calculos, 1);
}

TEST_F(PrincipalTeste, EntityLookupListsEntitiesByNameAndReturnsTheChosenRow)
{
    abre();
    TFrmPesquisaEmpresa pesquisa(dm->Conexao, janela.get());
    // The demo installation has three entities. Sorted by name, the chamber is row 0 and the town
    // hall row 2, although their codes are 2 and 1.
    ASSERT_EQ(pesquisa.lista()->rowCount(), 3);
    EXPECT_EQ(pesquisa.empresa(), QStringLiteral("2"));  // first by name: the chamber
    EXPECT_EQ(pesquisa.nome(), QStringLiteral("CÂMARA MUNICIPAL DE VILA QUIMERA"));
    pesquisa.lista()->selectRow(2);
    EXPECT_EQ(pesquisa.empresa(), QStringLiteral("1"));
    EXPECT_EQ(pesquisa.nome(), QStringLiteral("PREFEITURA MUNICIPAL DE VILA QUIMERA"));
}
