// The data modules of the run: created in the start-up order, reachable while they live,
// the button images and the report templates' datasets.
#include "shell/ModulosDados.h"

#include "fixture/InstalacaoTeste.h"
#include "platform/db/Query.h"
#include "shell/VR384.h"
#include "support/DialogoRoteiro.h"
#include "support/QtPrinters.h"

#include <QPushButton>
#include <QToolButton>

#include <gtest/gtest.h>

#include <stdexcept>

using namespace q582;

namespace {

// Builds the run's data modules over a test installation and checks the module set while it lives
// and after it is gone. Each test makes its own ModulosDados from the shared `estado`, so the
// process-wide accessors and the error handler are in force just for that object's scope. The
// tests compare addresses and icon cache keys, which shows that the accessors hand out the members
// of that very object. Template rows are inserted by `modelo` and read back through the report
// module, and `dialogos` records the messages shown on the way.
class Modulos : public teste::InstalacaoTeste {
protected:
    // A template row of folder `pasta`.
    void modelo(int pasta, const QString &nome, const QString &form, const QString &componente, const QString &padrao)
    {
        // The row goes in over a connection of its own, not the one held by the data module under
        // test.
        db::Connection c(parametrosBanco());
        db::Query q(c, "INSERT INTO RB_RELATORIOS (PASTA, CODIGO, NOME, TIPO, MODIFICADO, FORMULARIO, PADRAO, "
                       "COMPONENTE) VALUES (:PASTA, 0, :NOME, 1, 46000, :FORM, :PADRAO, :COMP)");
        q.setParam("PASTA", pasta);
        q.setParam("NOME", nome);
        q.setParam("FORM", form);
        q.setParam("PADRAO", padrao);
        q.setParam("COMP", componente);
        q.execute();
    }

    EstadoExecucao estado;
    teste::DialogoRoteiro dialogos;
};

}  // namespace

TEST_F(Modulos, EachModuleOfTheRunIsReachableWhileItLives)
{
    // Kept by address, so the test can tell the same handler coming back from an equal one.
    const TratadorErros *antes = &TratadorErros::atual();
    {
        ModulosDados m(nullptr, estado);
        EXPECT_EQ(&Tdm::dm(), &m.dm);
        EXPECT_EQ(&TDMMS::dm(), &m.dmms);
        EXPECT_EQ(&TDMImg::dm(), &m.dmImg);
        EXPECT_EQ(&TdmRelatorios::dmRelatorios(), &m.dmRelatorios);
        // The shared module handles the errors of the whole process while it lives.
        EXPECT_NE(&TratadorErros::atual(), antes);
    }
    // The inner scope has destroyed the modules: the former handler is back, and each accessor
    // throws instead of returning a reference to a dead object.
    EXPECT_EQ(&TratadorErros::atual(), antes);
    EXPECT_THROW(Tdm::dm(), std::logic_error);
    EXPECT_THROW(TDMMS::dm(), std::logic_error);
    EXPECT_THROW(TDMImg::dm(), std::logic_error);
    EXPECT_THROW(TdmRelatorios::dmRelatorios(), std::logic_error);
    // A window made without the image module still gets its pictures.
    EXPECT_FALSE(TDMImg::Icone(TDMImg::Imagem::Ajuda).pixmap(32, 32).isNull());
}

TEST_F(Modulos, ButtonImagesOfTheMainWindowComeFromTheImageModule)
{
    // Declared before the window, which works on `m.dm`, so the window is destroyed first.
    ModulosDados m(nullptr, estado);
    for (int i = 0; i < TDMImg::QuantidadeImagens; ++i) {
        const auto imagem = TDMImg::Imagem(i);
        // Equal cache keys mean both icons share the same data, so the static call answered from
        // the live module.
        EXPECT_FALSE(m.dmImg.icone(imagem).pixmap(32, 32).isNull()) << i;
        EXPECT_EQ(TDMImg::Icone(imagem).cacheKey(), m.dmImg.icone(imagem).cacheKey()) << i;
    }
    TFrmPrincipalQ582::Opcoes opcoes;
    opcoes.liberaModulo = [] { return true; };
    opcoes.arquivoPrograma = QStringLiteral("");
    TFrmPrincipalQ582 janela(m.dm, opcoes);
    const std::pair<const char *, TDMImg::Imagem> botoes[] = {
        {"BTN1", TDMImg::Imagem::RREO},          {"BTN2", TDMImg::Imagem::RGF},
        {"BTN3", TDMImg::Imagem::Anexo101},      {"BTN_NET", TDMImg::Imagem::Paginas},
        {"SpeedButton1", TDMImg::Imagem::Exportar}, {"bitEntidade", TDMImg::Imagem::Entidade},
        {"BitHelp", TDMImg::Imagem::Ajuda},      {"btnfechar", TDMImg::Imagem::Sair}};
    for (const auto &[nome, imagem] : botoes) {
        const auto *b = janela.findChild<QAbstractButton *>(nome);
        // Stops here when a button's object name is not found, before the pointer is used.
        ASSERT_TRUE(b) << nome;
        EXPECT_EQ(b->icon().cacheKey(), m.dmImg.icone(imagem).cacheKey()) << nome;
    }
}

TEST_F(Modulos, TemplateModuleReadsTheDefaultTemplateOfAReport)
{
    ModulosDados m(nullptr, estado);
    ASSERT_TRUE(m.dm.ConectaConexao());
    // Just the first row fits: the other four each differ from it in one column, namely default
    // flag, report, form or folder. A single record below therefore shows that all four conditions
    // are applied.
    modelo(0, "Padrão", "FRMRESTOS", "PPREPORT1", "S");
    modelo(0, "Outro", "FRMRESTOS", "PPREPORT1", "N");
    modelo(0, "De outro relatório", "FRMRESTOS", "PPREPORT2", "S");
    modelo(0, "De outra janela", "FRMOUTRA", "PPREPORT1", "S");
    modelo(1, "De outra pasta", "FRMRESTOS", "PPREPORT1", "S");

    TdmRelatorios &r = m.dmRelatorios;
    r.qrVersao.open();
    EXPECT_EQ(r.qrVersao.value(0).toInt(), 1384);
    r.qrVersao.close();

    r.cdsFR_RELATORIO.Params().ParamByName("FORM").SetAsString("FRMRESTOS");
    r.cdsFR_RELATORIO.Params().ParamByName("REPORT").SetAsString("PPREPORT1");
    r.cdsFR_RELATORIO.Open();
    ASSERT_EQ(r.cdsFR_RELATORIO.RecordCount(), 1);
    EXPECT_EQ(r.cdsFR_RELATORIO.FieldByName("NOME").AsString(), "Padrão");

    // A change the database refuses is told through TrataErroBanco and stays pending.
    db::Query(m.dm.Conexao, "ALTER TABLE RB_RELATORIOS ADD CONSTRAINT CK_TESTE_NOME CHECK (NOME <> 'RECUSADO')")
        .execute();
    // Edit and Post change the dataset's own copy; the constraint is met when ApplyUpdates sends
    // the row, and its result of 1 counts the refused change.
    r.cdsFR_RELATORIO.Edit();
    r.cdsFR_RELATORIO.FieldByName("NOME").SetAsString("RECUSADO");
    r.cdsFR_RELATORIO.Post();
    EXPECT_EQ(r.cdsFR_RELATORIO.ApplyUpdates(0), 1);
    ASSERT_EQ(dialogos.mostrados.size(), 1u);
    EXPECT_TRUE(dialogos.mostrados[0].texto.startsWith("Ocorreram Problemas...\r"));
    EXPECT_TRUE(dialogos.mostrados[0].texto.contains("CK_TESTE_NOME")) << dialogos.mostrados[0].texto.toStdString();
    EXPECT_EQ(r.cdsFR_RELATORIO.ChangeCount(), 1);
}
