// Which message each failure gets: the code table, the message table, the database-error
// table and the names taken out of the engine's texts.
#include "shell/TabelaErros.h"

#include "platform/dataset/ClientDataSet.h"
#include "support/QtPrinters.h"

#include <gtest/gtest.h>

using namespace q582;

namespace {

// A fixed contact passed to every lookup that takes one, so the expected texts do not depend on a
// configuration file. The name, address and site appear again as literals in the tables below and
// have to be changed together with it.
const ContatoSuporte kSuporteTabelaErros{"Fulano de Tal", "suporte@exemplo.com.br", "www.exemplo.com.br"};

// The closing advice of the box for a missing field. It is shared by the test that starts from a
// message text and the one that starts from a real dataset failure, which must both reach the same
// wording.
const QString kConselhoA = "Caso a atualização não resolver o problema, atualize a \"Definição das "
                           "tabelas\"-\"TABDEF\" pelo \"ATUALIZADOR AUTOMÁTICO\" ou pela internet no "
                           "site \"www.exemplo.com.br\" - \"Downloads\".";

// The middle part common to the boxes for a missing field, table and column; each puts its own
// first line before it and its own advice after it. Lines are parted by a carriage return alone.
const QString kComo = "Atualize a estrutura dos arquivos!!!\rComo: \"Módulo Principal\"- Menu "
                      "\"Utilitarios\"-\"Atualização da Base de Dados\" !!!\r\r";

// Some texts end with what the engine said and others leave it out, so the same engine text is
// passed for each code and appears only in the rows that add `m`.
TEST(TabelaErros, EachFirebirdCodeHasItsText)
{
    const QString m = "texto do motor";
    // The position of a row counts: the check on several codes after the loop takes its expected
    // text from `casos[8]`, the update conflict 335544451. A row inserted above it would shift
    // that index.
    struct Caso { long codigo; QString texto; };
    const Caso casos[] = {
        {335544321, "Expressão numérica inválida ou string truncada. Contate Suporte"},
        {335544324, "Endereço inválido para o Banco de dados. Conexão não está Ativa" + m},
        {335544346, "Tabelas de Sistema Corrompidas"},
        {335544363, "Operação inválida. Transação inválida ou Nula. Reinicie o Computador "},
        {335544375, "O Serviço do Interbase está desligado.\rCausas prováveis:\r(*) O Interbase Server "
                    "não foi instalado\r(*) O Interbase Server foi desinstalado do Servidor\r(*) O "
                    "Serviço do Interbase Server não está sendo ativado na inicalização do Windows\r"
                    "digite CTRL+ALT+DEL Verifique se o serviço INTERBASE SERVER está ativo"},
        {335544402, "Internal ERROR. " + m},
        {335544415, "Internal ERROR. " + m},
        {335544404, "Foi detecado corrupção no Banco de Dados.\r Anote o módulo que está operando e "
                    "contate Fulano de Tal\rou email suporte@exemplo.com.br"},
        {335544451, "A atualização atual conflita com outro processo na rede\rO Registro pode estar "
                    "sendo atualizado por outro Usuário"},
        {335544459, "Este registro pertence a uma gravação feita nas bases de dois exercícios que foi "
                    "interrompida e ainda não foi concluída.\rFeche e abra o módulo para concluí-la."},
        {335544466, "Este registro não pode ser excluído porque\rExistem outros que dependem dele e "
                    "que não foram excluídos"},
        {335544472, "Você não tem Acesso ao Banco de Dados. Erro de Acesso, contate o Administrador" + m},
        {335544517, "Exceção encontrata no banco de dados. " + m},
        {335544531, "Voce não pode entrar com um Registro NULO."},
        {335544665, "Chave Primária já existente. Regitro não pode ser duplicado"},
        {335544676, "Falta de Memória no Servidor Interbase"},
        {335544706, "O Nome do Servidor não foi Encontrado " + m},
        {335544721, "O servidor de rede selecionado no SetupServer não foi encontrado " + m},
        {335544722, "Erro na Conexão de Rede Local " + m},
        {335544726, "Erro Lendo dados da Conexão. Contate o Adminstrador da Rede"},
        {335544741, "Base de Dados está fora do ar. Favor entrar\rem contato com o responsável pela "
                    "rede na \rlocalidade selecionada ou tente mais tarde."},
        {335544751, "O Protocolo de Rede informado na Conexão com o servidor Interbase é Inválido"},
        {335544753, "Usuário Já Existente no Interbase"},
        {335544754, "Erro Adicionando Usuário"},
        {335544755, "Erro Modificando dados do Usuário"},
        {335544756, "Erro deletando Usuário do Servidor Interbase"},
    };
    for (const Caso &c : casos) {
        const auto r = MensagemPorCodigo({c.codigo}, m, kSuporteTabelaErros);
        // Stops before the result is read, since a code that the table lacks gives an empty one.
        ASSERT_TRUE(r) << c.codigo;
        EXPECT_EQ(r->texto, c.texto) << c.codigo;
        EXPECT_EQ(r->tipo, TipoDialogo::Personalizado);
        EXPECT_EQ(r->acao, AcaoErro::Nenhuma);
    }
    // The status vector is read in order: an update conflict comes after "deadlock",
    // which the table does not know.
    EXPECT_EQ(MensagemPorCodigo({335544336, 335544451, 335544878}, m, kSuporteTabelaErros)->texto, casos[8].texto);
    // With no known code in the list the answer is empty, not a default text, so a caller can go
    // on to another table.
    EXPECT_FALSE(MensagemPorCodigo({335544569, 335544336}, m, kSuporteTabelaErros));
}

TEST(TabelaErros, EachMessageFragmentHasItsText)
{
    const QString &conselhoA = kConselhoA;
    // This advice names neither TABDEF nor the updater, and belongs to a field whose type has
    // changed. The four variants differ in small points of wording, so they are written out rather
    // than assembled.
    const QString conselhoB = "Caso a atualização não resolver o problema, atualize a \"Definição das "
                              "tabelas\" pela internet no site \"www.exemplo.com.br\" - \"Downloads\".";
    // Ends with a blank after the full stop, unlike the other three; the comparison is exact, so
    // the blank has to stay.
    const QString conselhoC = "Caso a atualização não resolver o problema, atualize a \"Definição das "
                              "tabelas\"-\"TABDEF\" pelo atualizador automático ou pela internet no site "
                              "\"www.exemplo.com.br\" - \"Downloads\". ";
    const QString conselhoD = "Caso a atualização não resolver o problema, atualize a \"Definição das "
                              "tabelas\"-\"TABDEF\" através do módulo \"atualizador automático via "
                              "internet\" ou pelo site \"www.exemplo.com.br\" - \"Downloads\".";
    const QString estrutura = "ERRO DE ESTRUTURA";
    // The defaults describe the ordinary row, an information box without a title. Only the
    // structure errors fill in `titulo`.
    struct Caso { QString mensagem; QString texto; QString titulo = {}; TipoDialogo tipo = TipoDialogo::Informacao; };
    // Names and limits are cut out of the message: "Field 'SEQ' is not..." gives SEQ. In the range
    // rows, "-5 ... PercPerda ... 0 to 10." becomes <-5%>, a readable field label, <0> and <10%>,
    // with the final full stop removed. "Key violation" alone and "Key violation." followed by a
    // table name are different rows, and the second repeats the original text.
    const Caso casos[] = {
        {"cdsDados: Field 'VALOR13' not found",
         "O Campo \"VALOR13\" não foi encontrado na tabela cdsDados!! \r" + kComo + conselhoA, estrutura},
        {"Field 'SEQ' is not of the expected type",
         "O Tipo do Campo \"SEQ\" foi modificado !!  \rAtualize a estrutura dos arquivos!!!\rEntre no "
         "\"Módulo Principal\"- Menu \"Utilitarios\"-\"Correção da Base de Dados\" - \"Correção da "
         "Estrutura\"!!!\r\r" + conselhoB, estrutura},
        {"Key violation", "Não foi possível inserir este Registro. Violação de Chave!!"},
        {"Master has detail records. Cannot delete or modify.",
         "Não é possivel deletar este registro.\rEstá sendo utilizado em outro(s) cadastro(s).\r\r"
         "Verifique e tente novamente..."},
        {"'31/02/2024' is not a valid date", "Data inválida, favor redigitá-la."},
        {"Field 'NOME' must have a value", "O Campo 'NOME' deve ser preenchido!!"},
        {"Record locked by another user. Table: X", "Acesso ao registro foi negado.\r\rO mesmo esta em "
         "uso por outro usuário.\r\rVerifique, ou tente mais tarde."},
        {"Record/Key deleted", "Este registro foi excluído por outro usuário!!"},
        {"Field value required. Field: CODIGO", "O Campo CODIGO deve ser preenchido!!"},
        {"Cannot perform this operation on a closed dataset", "Um Arquivo utilizado por esta janela não está Aberto!!"},
        {"There is no default printer currently selected",
         "ATENÇÃO! Não existe impressora instala ou definida como padrão."},
        {"Table does not exist. File: ANX3.XML", "O Arquivo não existe. -> ANX3.XML"},
        {"Dataset not in edit or insert mode", "O Arquivo não está em modo edição ou inserção!!"},
        {"Cannot focus a disabled or invisible window",
         "Não é possível focar uma janela invisível ou inexistente!!"},
        {"Cannot perform this operation on an empty dataset", "Operação inválida em uma tabela vazia!!"},
        {"Circular datalinks are not allowed", "Ocorreu um Circular Datalink!!"},
        {"'1,2,3' is not a valid floating point value", "Número inválido favor redigitá-lo!"},
        {"Key violation.\nTable: PAI", "Violação de chave primária! Código já existe! Verifique! \rKey violation.\nTable: PAI"},
        {"Invalid input value.  Use escape key to abandon changes",
         "Conteúdo do campo informado Inválido!! Após [Ok], Pressione [Esc] para retornar o conteúdo anterior"},
        {"150 is not a valid value for field 'PercConsumo'. The allowed range is 0 to 100",
         "O Valor Informado de: <150%> é Inválido!!  O Valor do Campo  <Percentual de Consumo>  deve "
         "estar entre  <0>  e  <100%>"},
        {"-5 is not a valid value for field 'PercPerda'. The allowed range is 0 to 10.",
         "O Valor Informado de: <-5%> é Inválido!!  O Valor do Campo  <Percentual da Perda>  deve "
         "estar entre  <0>  e  <10%>"},
        // Firebird 3 puts the name on the line after the fragment; the old driver began the
        // message with it.
        {"Dynamic SQL Error\nSQL error code = -204\nTable unknown\nRB_RELATORIOS\nAt line 1, column 15",
         "A Tabela \"RB_RELATORIOS\" não foi encontrada no banco de dados !! \r" + kComo + conselhoC, estrutura},
        {"Table unknown\nRB_RELATORIOS",
         "A Tabela \"RB_RELATORIOS\" não foi encontrada no banco de dados !! \r" + kComo + conselhoC, estrutura},
        {"Dynamic SQL Error\nSQL error code = -206\nColumn unknown\nD.VINCULO\nAt line 1, column 8",
         "O Campo \"D.VINCULO\" não foi encontrado na tabela !! \r" + kComo + conselhoD, estrutura},
        {"Texto sem tradução", "Texto sem tradução"},
    };
    for (const Caso &c : casos) {
        // Text that matches no row comes back unchanged as an information box, as the last row
        // shows, so a message that is not empty still gets an answer here.
        const auto r = MensagemPorTexto(c.mensagem, kSuporteTabelaErros);
        ASSERT_TRUE(r) << c.mensagem.toStdString();
        EXPECT_EQ(r->texto, c.texto);
        EXPECT_EQ(r->titulo, c.titulo) << c.mensagem.toStdString();
        EXPECT_EQ(r->tipo, c.tipo) << c.mensagem.toStdString();
        EXPECT_EQ(r->acao, AcaoErro::Nenhuma) << c.mensagem.toStdString();
    }
    // Only an empty message has no answer.
    EXPECT_FALSE(MensagemPorTexto("", kSuporteTabelaErros));
}

TEST(TabelaErros, LostConnectionInTheWordsOfTheOldDriverAndOfFirebird3)
{
    // The wordings differ in where the fragment stands and in what follows it; the last has a
    // second line, which must survive in the box.
    for (const QString m : {"Unable to complete network request to host \"srv\".",
                            "Error reading data from the connection.",
                            "Error writing data to the connection.",
                            "connection lost to database",
                            "connection shutdown\nKilled by database administrator."}) {
        // Both lookups are run on the same text because they have to agree, on the text and above
        // all on the action: it is what tells the caller to reopen the connection.
        for (const auto &r : {MensagemPorTexto(m, kSuporteTabelaErros), MensagemConexaoPerdida(m)}) {
            ASSERT_TRUE(r) << m.toStdString();
            EXPECT_EQ(r->texto, "FALHA DE CONEXÃO. TENTE NOVAMENTE!!" + m);
            EXPECT_EQ(r->tipo, TipoDialogo::Personalizado);
            EXPECT_EQ(r->acao, AcaoErro::ReabreConexao);
        }
    }
    // A deadlock leaves the connection usable, so it must not lead to a reconnect.
    EXPECT_FALSE(MensagemConexaoPerdida("deadlock"));
}

TEST(TabelaErros, ConversionInternalAndOtherErrorsGetTheirTexts)
{
    // These two functions return a message outright, with no empty case, so there is nothing to
    // check before reading the text.
    EXPECT_EQ(MensagemConversao("'x' não é um valor válido").texto,
              QString("Data ou Número Inválido.\r Verifique se os dados digitados estão dentro da faixa "
                      "permitida! O seguinte Erro Ocorreu:'x' não é um valor válido"));
    EXPECT_EQ(MensagemErroInterno().texto,
              QString("Erro de violação de compartilhamento de Memória.\rErro interno da aplicação.Anote o "
                      "módulo que você está operando\r e contate seu representante..."));

    // An unknown failure gets the general text with its own words after "Erro:". The box is of the
    // custom kind, unlike the information boxes of the message table.
    const MensagemErro outro = MensagemOutroErro("falhou", kSuporteTabelaErros);
    EXPECT_EQ(outro.texto, "O seguinte erro ocorreu.\rErro:falhou");
    EXPECT_EQ(outro.tipo, TipoDialogo::Personalizado);
    // A missing table or column named by any failure gets the structure box.
    const MensagemErro coluna = MensagemOutroErro("Column unknown\nVALOR99", kSuporteTabelaErros);
    // Only the start is compared: the first line shows that the name was taken from the line after
    // the fragment, and the advice that follows is checked in full in the message table test.
    EXPECT_TRUE(coluna.texto.startsWith("O Campo \"VALOR99\" não foi encontrado na tabela !! \r"));
    EXPECT_EQ(coluna.titulo, "ERRO DE ESTRUTURA");
    // The fragment is recognised in capitals as well, so the search does not depend on how the
    // driver spells it.
    EXPECT_TRUE(MensagemOutroErro("TABLE UNKNOWN\nX", kSuporteTabelaErros).texto.startsWith("A Tabela \"X\""));
}

// The lookup gives a list, with one message for each row that matches: none, one or several. Each
// expected list is compared whole, so the order of the boxes is checked too.
TEST(TabelaErros, DatabaseErrorTableRowByRow)
{
    const QString aviso = "Atenção!!! \r\r";
    struct Caso { QString mensagem; QStringList textos; };
    // The name in the box runs from the matched prefix up to and including the closing quote,
    // which is why the expected text ends in FK_ITEM_PAI followed by a quote.
    const QString fk = "violation of FOREIGN KEY constraint \"FK_ITEM_PAI\" on table \"ITEM\"";
    // A constraint with a generated name has no FK_ prefix to look for, so the words FOREIGN KEY
    // have to lead to the same row, and INTEG_13 is shown in its place.
    const QString fkSemNome = "violation of FOREIGN KEY constraint \"INTEG_13\" on table \"ITEM\"";
    const QString pk = "violation of PRIMARY or UNIQUE KEY constraint \"INTEG_3\" on table \"ITEM\"";
    // The match begins inside the name, at VALOR_MENOR_ANULADO, so the box shows it without the
    // CHK_ in front. As with the foreign key, the quote ends it and the words after are dropped.
    const QString chk = "Operation violates CHECK constraint CHK_VALOR_MENOR_ANULADO\" on view or table";
    const QString deadlock = "deadlock\nupdate conflicts with concurrent update\nconcurrent transaction number is 7";
    // The rows for a primary key add the engine's text in capitals, whereas the deadlock row
    // repeats it as it came; the expected texts below follow each row in this.
    const QString chavePrimaria = aviso + "Violação de Chave Primária! Registro já Existe...\r\rA Operação será cancelada.\r";
    const QString chaveEstrangeira = aviso + "Existem Registros que dependem do Registro que você está tentando "
                                             "alterar ou excluir...\rA Operação será cancelada.\r\r Erro de chave estrangeira:";
    const Caso casos[] = {
        {deadlock, {"Ocorreram Problemas e a operação foi desfeita!\r\rTente novamente! Se persistir o "
                    "problema entre em contato com seu representante ou suporte técnico, informando o "
                    "problema abaixo.\r\rDescrição do problema: \r" + deadlock}},
        {chk, {aviso + "Erro de checagem! Com essa alteração o valor poderá ficar negativo devido já existir "
                       "uma anulação! \rA Operação será cancelada.\r\r Checagem:\rVALOR_MENOR_ANULADO\""}},
        {fk, {chaveEstrangeira + "\rFK_ITEM_PAI\""}},
        {fkSemNome, {chaveEstrangeira + "\rINTEG_13\""}},
        {pk, {chavePrimaria + MaiusculasAscii(pk)}},
        {"attempt to store duplicate value (visible to active transactions) in unique index \"IX_NOME\"",
         {chavePrimaria + "ATTEMPT TO STORE DUPLICATE VALUE (VISIBLE TO ACTIVE TRANSACTIONS) IN UNIQUE INDEX \"IX_NOME\""}},
        {"Field 'NOME' must have a value", {aviso + "Campo de Preencimento Obrigatório!!!\r\rFavor Informar um Valor"}},
        {"validation error for column \"ITEM\".\"NOME\", value \"*** null ***\"",
         {aviso + "Campo de Preencimento Obrigatório!!!\r\rFavor Informar um Valor"}},
        {"Column unknown\nnaoexiste", {aviso + "Campo não encontrado na Tabela do Banco de Dados...\rEfetuar "
                                               "Atualização do TABDEF...\r\rPode ser Necessário Atualizar o Banco "
                                               "do Exercicio Anterior\r\rErro Campo Não Encontrado:COLUMN UNKNOWN\nNAOEXISTE"}},
        // Several rows for one error: each shows its box.
        {"deadlock on PK_PAI", {"Ocorreram Problemas e a operação foi desfeita!\r\rTente novamente! Se "
                                "persistir o problema entre em contato com seu representante ou suporte "
                                "técnico, informando o problema abaixo.\r\rDescrição do problema: \r"
                                "deadlock on PK_PAI",
                                chavePrimaria + "DEADLOCK ON PK_PAI"}},
        {"connection shutdown", {"FALHA DE CONEXÃO. TENTE NOVAMENTE!!connection shutdown"}},
        {"nada conhecido", {}},
    };
    // A message that no row knows yields an empty list, as "nada conhecido" shows, and leaves the
    // caller to choose a general text.
    for (const Caso &c : casos) {
        QStringList textos;
        for (const MensagemErro &m : MensagensErroBanco(c.mensagem)) {
            textos << m.texto;
            // The kind of box follows from the action: a failure that is rolled back is a warning,
            // and every other row tested here is an error.
            EXPECT_EQ(m.tipo, m.acao == AcaoErro::DesfazTransacao ? TipoDialogo::Aviso : TipoDialogo::Erro)
                << c.mensagem.toStdString();
        }
        EXPECT_EQ(textos, c.textos) << c.mensagem.toStdString();
    }
    // Rolling back and reconnecting are different ways out, so the action of each is checked apart
    // from its text.
    EXPECT_EQ(MensagensErroBanco(deadlock).front().acao, AcaoErro::DesfazTransacao);
    EXPECT_EQ(MensagensErroBanco("Error writing data to the connection.").front().acao, AcaoErro::ReabreConexao);
    // The general message takes a text of whatever content and puts it under a fixed first line,
    // with no table involved.
    EXPECT_EQ(MensagemErroBancoGeral("x").texto, "Ocorreram Problemas...\rx");
}

// The update conflict is rolled back and the module goes on: its text says so, and no
// row of the table announces that the module will end.
TEST(TabelaErros, AnUpdateConflictDoesNotAnnounceTheEndOfTheModule)
{
    const QString deadlock = "deadlock\nupdate conflicts with concurrent update\nconcurrent transaction number is 7";
    const auto r = MensagensErroBanco(deadlock);
    // Exactly one box is required, for the engine's message has three lines and a second matching
    // row would show another. The check also has to come before `r[0]` is read.
    ASSERT_EQ(r.size(), 1u);
    EXPECT_EQ(r[0].acao, AcaoErro::DesfazTransacao);
    EXPECT_EQ(r[0].texto, "Ocorreram Problemas e a operação foi desfeita!\r\rTente novamente! Se persistir o "
                          "problema entre em contato com seu representante ou suporte técnico, informando o "
                          "problema abaixo.\r\rDescrição do problema: \r" + deadlock);
    // Each text is a fragment that picks a row. The last one keeps a small ó because the
    // comparison raises only ASCII letters to capitals.
    for (const QString m : {"DEADLOCK", "VALOR_MENOR_ANULADO", "FK_X", "PK_X", "MUST HAVE A VALUE", "COLUMN UNKNOWN",
                            "UNABLE TO COMPLETE", "FALHA CATASTRóFICA"})
        for (const MensagemErro &e : MensagensErroBanco(m))
            EXPECT_FALSE(e.texto.contains("finalizado")) << e.texto.toStdString();
}

namespace {

// The error the client dataset layer itself raises in `passo`.
template <class Passo>
DataSetError erroDoDataSet(Passo passo)
{
    // Catches only the dataset's own error type; another exception leaves the function and fails
    // the test. The error is returned by value, so it remains usable once the handler has ended.
    try {
        passo();
    } catch (const DataSetError &e) {
        return e;
    }
    ADD_FAILURE() << "o passo não falhou";
    // Reached only when the step did not fail. The failure is already recorded, and this value
    // merely lets the caller's table be completed.
    return DataSetError(DataSetError::Kind::InvalidOperation, {});
}

}  // namespace

// The client datasets' own failures, raised for real, in the module's words.
TEST(TabelaErros, DataSetFailuresGetTheModulesTexts)
{
    // The name given here is the one the message for a missing field has to quote. NOME is
    // declared as required and QTD as a small integer, which the steps below rely on for an empty
    // post and for a value out of range.
    ClientDataSet cds("cdsDados");
    cds.FieldDefs().Add("NOME", FieldType::String, 20, true);
    cds.FieldDefs().Add("QTD", FieldType::SmallInt);
    cds.CreateDataSet();
    struct Caso { DataSetError erro; QString texto; QString titulo = {}; };
    // The steps share `cds` and run from top to bottom, since a braced list is evaluated in order.
    // Each relies on the state the one before has left, so rows cannot be moved freely: the delete
    // needs an empty dataset, and the first assignment needs one that is not being edited.
    const Caso casos[] = {
        // A field the dataset lacks: the structure box that asks for the database update.
        {erroDoDataSet([&] { cds.FieldByName("VALOR13"); }),
         "O Campo \"VALOR13\" não foi encontrado na tabela cdsDados!! \r" + kComo + kConselhoA, "ERRO DE ESTRUTURA"},
        {erroDoDataSet([&] { cds.Delete(); }), "Operação inválida em uma tabela vazia!!"},
        {erroDoDataSet([&] { cds.FieldByName("NOME").SetAsString("x"); }),
         "O Arquivo não está em modo edição ou inserção!!"},
        {erroDoDataSet([&] {
             // NOME is left empty, so the post is refused and the new record stays pending. The
             // next step needs that: without a record in insertion, setting QTD would fail for its
             // state and not for the range of its value.
             cds.Append();
             cds.Post();
         }),
         "O Campo 'NOME' deve ser preenchido!!"},
        {erroDoDataSet([&] { cds.FieldByName("QTD").SetAsInteger(40000); }),
         "O Valor Informado de: <40000%> é Inválido!!  O Valor do Campo  <QTD>  deve estar entre  <-32768>  e  "
         "<32767%>"},
        {erroDoDataSet([&] {
             // The pending record is dropped before the dataset is closed, so that moving to the
             // first record is the only call that fails, and fails because the dataset is closed.
             cds.Cancel();
             cds.Close();
             cds.First();
         }),
         "Um Arquivo utilizado por esta janela não está Aberto!!"},
    };
    for (const Caso &c : casos) {
        // The message is chosen from the error object itself, yet the text must equal the one the
        // message table gives for the same failure in the driver's words.
        const auto r = MensagemDataSet(c.erro, kSuporteTabelaErros);
        ASSERT_TRUE(r) << c.erro.mensagem().toStdString();
        EXPECT_EQ(r->texto, c.texto);
        EXPECT_EQ(r->titulo, c.titulo);
        EXPECT_EQ(r->tipo, TipoDialogo::Informacao);
    }
    // A value that is not of the field's type is a conversion error; the other kinds
    // carry their own text.
    const DataSetError conversao = erroDoDataSet([] {
        // A dataset of its own keeps this step apart from the table above. The append comes first
        // so that "abc" is refused as a value and not because nothing is being edited.
        ClientDataSet d;
        d.FieldDefs().Add("QTD", FieldType::Integer);
        d.CreateDataSet();
        d.Append();
        d.FieldByName("QTD").SetAsString("abc");
    });
    EXPECT_EQ(conversao.kind(), DataSetError::Kind::Conversion);
    // No message here means that the failure belongs elsewhere: a conversion error has a text of
    // its own, and a file error keeps the one it carries.
    EXPECT_FALSE(MensagemDataSet(conversao, kSuporteTabelaErros));
    EXPECT_FALSE(MensagemDataSet(DataSetError(DataSetError::Kind::File, "Arquivo não encontrado"), kSuporteTabelaErros));
}

// A post the dataset refused goes to the database-error table: its kind picks the row of
// the same failure.
TEST(TabelaErros, ARefusedPostIsMatchedByTheKindOfFailure)
{
    // Passes the error object, not its text, so the overload that also looks at the kind is the
    // one tested.
    const auto textos = [](const DataSetError &e) {
        QStringList r;
        for (const MensagemErro &m : MensagensErroBanco(e)) r << m.texto;
        return r;
    };
    // The text is the dataset's own Portuguese and holds none of the English fragments, so only
    // the kind can have led to this row. It is the same box that "must have a value" gives in the
    // table above.
    EXPECT_EQ(textos(DataSetError(DataSetError::Kind::RequiredField, "cdsClasse: o campo 'ID' deve ser preenchido.")),
              QStringList{"Atenção!!! \r\rCampo de Preencimento Obrigatório!!!\r\rFavor Informar um Valor"});
    // Checked by its start only, because the box ends with the text of the error.
    const QStringList campo = textos(DataSetError(DataSetError::Kind::FieldNotFound, "cdsClasse: campo 'X' não encontrado."));
    ASSERT_EQ(campo.size(), 1);
    EXPECT_TRUE(campo[0].startsWith("Atenção!!! \r\rCampo não encontrado na Tabela do Banco de Dados...\rEfetuar "
                                    "Atualização do TABDEF..."));
    // This kind has no row of its own and the text contains no known fragment, so nothing is shown
    // from this table.
    EXPECT_TRUE(textos(DataSetError(DataSetError::Kind::InvalidOperation, "cdsClasse: somente leitura.")).isEmpty());
    // The text still counts: a refused post that quotes the engine's words.
    EXPECT_EQ(textos(DataSetError(DataSetError::Kind::Apply, "violation of FOREIGN KEY constraint \"FK_A\"")).size(), 1);
}

TEST(TabelaErros, MaintenanceLockNamesWhoLockedTheDatabase)
{
    // Only ASCII letters are upper-cased, so the accented fragment still matches.
    for (const QString m : {"exception 3\nE_BLOQUEIO\nOperação não permitida, banco de dados bloqueado!",
                            "Falha catastrófica"}) {
        // The action asks the caller to read who holds the lock. The table knows only the engine's
        // message, so the name and the reason have to come from elsewhere before the final text
        // can be built.
        const auto r = MensagensErroBanco(m);
        ASSERT_EQ(r.size(), 1u) << m.toStdString();
        EXPECT_EQ(r[0].acao, AcaoErro::LeBloqueio);
    }
    const QString m = "bloqueado";
    // The first argument gives whether the database is locked, by whom, and the message that user
    // left; the engine's text closes the box after "Erro:".
    EXPECT_EQ(MensagemBloqueio({true, "MARIA", "Fechamento do mês"}, m).texto,
              QString("Atenção!!! \r\rOperação não permitida, banco de dados bloqueado para manutenção!\r\rA "
                      "Operação será cancelada.\r\rUsuário responsável pelo bloqueio: MARIA\rMensagem do "
                      "usuário: Fechamento do mês\r\rErro:bloqueado"));
    // If the lock is no longer set, the user and the message are ignored and the engine's text is
    // returned alone.
    EXPECT_EQ(MensagemBloqueio({false, "MARIA", "x"}, m).texto, m);
}

TEST(TabelaErros, ConstraintNameAndAsciiUpperCase)
{
    // The second argument is where the name starts, here the F at index 12, just after the opening
    // quote. The result begins with a carriage return and includes the closing quote; without one,
    // as on the next line, it runs to the end of the text.
    EXPECT_EQ(ExtraiNomeRestricao("constraint \"FK_A\" on", 12), "\rFK_A\"");
    EXPECT_EQ(ExtraiNomeRestricao("sem aspas FK_B", 10), "\rFK_B");
    // Accented letters keep their case, so ç and ã stay small. The fragments of the table have to
    // be written the same way, or they would never match.
    EXPECT_EQ(MaiusculasAscii("Operação não"), QString("OPERAçãO NãO"));
}

}  // namespace
