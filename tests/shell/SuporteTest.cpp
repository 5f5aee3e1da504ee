// The installation's support contact and download site in every message that names them,
// read from the suite's configuration file by the data module's error handler.
#include "shell/ContatoSuporte.h"

#include "fixture/InstalacaoTeste.h"
#include "platform/IniFile.h"
#include "platform/db/DbError.h"
#include "platform/db/Query.h"
#include "shell/BaseDados.h"
#include "shell/Caminhos.h"
#include "support/DialogoRoteiro.h"
#include "support/QtPrinters.h"

#include <gtest/gtest.h>

#include <functional>

using namespace q582;

namespace {

class Suporte : public teste::InstalacaoTeste {};

// The engine's own error for `sql`.
std::exception_ptr erroDoMotor(db::Connection &c, const QString &sql)
{
    // The statement is run for real so that the error carries the engine's own codes. The
    // exception_ptr keeps the exception alive after the handler has ended.
    try {
        db::Query(c, sql).execute();
    } catch (const db::DbError &e) {
        EXPECT_TRUE(e.isEngineError()) << e.message().toStdString();
        return std::current_exception();
    }
    // A statement that succeeds marks the test as failed and gives back an empty pointer, which
    // holds no exception to show.
    ADD_FAILURE() << "sem erro: " << sql.toStdString();
    return {};
}

std::exception_ptr erroDe(const std::function<void()> &passo)
{
    // Takes an exception of whatever type, unlike `erroDoMotor`, so a step may fail in the dataset
    // layer as well as in the database.
    try {
        passo();
    } catch (...) {
        return std::current_exception();
    }
    ADD_FAILURE() << "o passo não falhou";
    return {};
}

}  // namespace

TEST_F(Suporte, EveryAdviceNamesTheInstallationsSiteAndSupport)
{
    const ContatoSuporte instalacao{"Central de Atendimento", "atende@suite.exemplo", "www.suite.exemplo/tabdef"};
    struct Configuracao { bool comChaves; ContatoSuporte esperado; };
    // The order matters: the same data module first loads the installation's values and then has
    // to return to the built-in ones, so a value left over from the first round would show in the
    // second.
    const Configuracao configuracoes[] = {{true, instalacao}, {false, ContatoSuporte::padrao()}};
    // Were a built-in value empty, the checks on the end of a text would pass without naming
    // anyone.
    ASSERT_FALSE(ContatoSuporte::padrao().site.isEmpty());
    ASSERT_FALSE(ContatoSuporte::padrao().nome.isEmpty());
    ASSERT_FALSE(ContatoSuporte::padrao().email.isEmpty());

    EstadoExecucao estado;
    teste::DialogoRoteiro roteiro;
    Tdm dm(estado);
    IniFile ini(ArquivoConfiguracaoSuite());
    for (const Configuracao &cfg : configuracoes) {
        SCOPED_TRACE(cfg.comChaves ? "com as chaves" : "sem as chaves");
        if (cfg.comChaves) {
            ini.writeString("QORA", "Suporte_Nome", instalacao.nome);
            ini.writeString("QORA", "Suporte_Email", instalacao.email);
            // The site is written inside quotes but expected without them, so the reader has to
            // strip them. The messages add their own pair around it.
            ini.writeString("QORA", "Suporte_Site", "\"" + instalacao.site + "\"");
        } else {
            ini.deleteKey("QORA", "Suporte_Nome");
            ini.deleteKey("QORA", "Suporte_Email");
            // The two ways of having no value are both covered: name and email are absent, the
            // site is present but empty. Each must lead to the built-in value.
            ini.writeString("QORA", "Suporte_Site", "");
        }
        // Read again at every connect, as the rest of the configuration.
        ASSERT_TRUE(dm.ConectaConexao());
        // The handler is reached through the global accessor, as the rest of the program would, to
        // show that connecting has handed it the contact just read.
        EXPECT_EQ(TratadorErros::atual().suporte(), cfg.esperado);

        // Every advice text of the error table, each from a failure of its kind.
        const QString site = "\"" + cfg.esperado.site + "\" - \"Downloads\".";
        // `fim` is the end expected of the message. The texts for a missing table close with one
        // more blank than the others, hence `site + " "`.
        struct Caso { const char *nome; std::exception_ptr erro; QString fim; };
        const Caso casos[] = {
            {"campo que o conjunto de dados não tem (A)",
             erroDe([&] { dm.cdsCliente.FieldByName("NAOEXISTE"); }), site},
            {"campo que o driver não acha (A)", std::make_exception_ptr(db::DbError("cdsDados: Field 'X' not found")),
             site},
            {"tipo de campo mudado (B)",
             std::make_exception_ptr(db::DbError("Field 'SEQ' is not of the expected type")), site},
            {"tabela desconhecida (C)", erroDoMotor(dm.Conexao, "SELECT * FROM NAOEXISTE"), site + " "},
            {"coluna desconhecida (D)", erroDoMotor(dm.Conexao, "SELECT NAOEXISTE FROM CADCLI"), site},
            {"tabela desconhecida fora do banco (C)",
             std::make_exception_ptr(std::runtime_error("Table unknown\nNAOEXISTE")), site + " "},
            {"coluna desconhecida fora do banco (D)",
             std::make_exception_ptr(std::runtime_error("Column unknown\nNAOEXISTE")), site},
        };
        for (const Caso &c : casos) {
            // Each box shown is added to the same list, so it is emptied first; the next check can
            // then require exactly one box per error.
            roteiro.mostrados.clear();
            TratadorErros::atual().AppException(c.erro);
            ASSERT_EQ(roteiro.mostrados.size(), 1u) << c.nome;
            const QString &texto = roteiro.mostrados[0].texto;
            EXPECT_TRUE(texto.endsWith(c.fim)) << c.nome << ": " << texto.toStdString();
            // Catches a text built from an empty site, which would read as a pair of quotes with
            // nothing between them.
            EXPECT_FALSE(texto.contains("\"\" - \"Downloads\"")) << c.nome;
            EXPECT_EQ(roteiro.mostrados[0].titulo, "ERRO DE ESTRUTURA") << c.nome;
        }
        // A corrupt database names the support contact (the engine cannot be made to say it).
        const auto corrupcao = MensagemPorCodigo({335544404}, {}, TratadorErros::atual().suporte());
        // The result may hold no message, so it is checked before the next line reads its text.
        ASSERT_TRUE(corrupcao);
        EXPECT_TRUE(corrupcao->texto.endsWith(" e contate " + cfg.esperado.nome + "\rou email " + cfg.esperado.email))
            << corrupcao->texto.toStdString();
    }
}

TEST(ContatoSuporte, AMissingFileGivesTheBuiltInValues)
{
    // A path that does not exist is not an error: the whole contact falls back to the built-in
    // one.
    EXPECT_EQ(ContatoSuporte::ler("/nao/existe/QORA.INI"), ContatoSuporte::padrao());
}
