/*
 * Turns database, dataset and conversion errors into the text, box type, title and follow-up
 * action of a message for the user. Nothing is shown or carried out here: the functions return
 * MensagemErro values, and the action in them is left to the caller. Errors are looked up by
 * Firebird code, by fragments of their text or by the dataset error's kind. The text table gives
 * its first matching row, so its order counts, while the table for windows and datasets gives
 * every matching row. The tables are constant, and names quoted in the boxes are cut out of the
 * original message.
 */
#include "shell/TabelaErros.h"

#include "platform/db/DbError.h"

#include <QFileInfo>
#include <QRegularExpression>

#include <algorithm>

namespace q582 {
namespace {

// What follows a row's fixed text.
enum class Complemento {
    Nada,
    Mensagem,    // the error's own text
    Maiusculas,  // the error's text upper-cased
    Restricao,   // the constraint named where the fragment was found
    // Acted on for rows looked up by code; mensagensErroBanco receives no contact and adds nothing
    // for it.
    Suporte,     // the support contact's name and e-mail
};

// Shared title of the boxes that tell the user the database lacks a table or column, or has one of
// another type.
const QString kTituloEstrutura = QStringLiteral("ERRO DE ESTRUTURA");

// ---- Firebird error codes -------------------------------------------------------------------

struct LinhaCodigo {
    long codigo;
    const char *texto;
    Complemento complemento;
};

// Each code has one row, so the order of rows is free. MensagemPorCodigo acts on Mensagem and
// Suporte alone: a row given Maiusculas or Restricao would show just its fixed text. The texts are
// UTF-8 bytes, converted when a row is chosen, and "\r" breaks the line in the box.
constexpr LinhaCodigo kPorCodigo[] = {
    {335544321, "Expressão numérica inválida ou string truncada. Contate Suporte", Complemento::Nada},
    {335544324, "Endereço inválido para o Banco de dados. Conexão não está Ativa", Complemento::Mensagem},
    {335544346, "Tabelas de Sistema Corrompidas", Complemento::Nada},
    {335544363, "Operação inválida. Transação inválida ou Nula. Reinicie o Computador ", Complemento::Nada},
    {335544375,
     "O Serviço do Interbase está desligado.\rCausas prováveis:\r(*) O Interbase Server não foi "
     "instalado\r(*) O Interbase Server foi desinstalado do Servidor\r(*) O Serviço do Interbase "
     "Server não está sendo ativado na inicalização do Windows\rdigite CTRL+ALT+DEL Verifique se o "
     "serviço INTERBASE SERVER está ativo",
     Complemento::Nada},
    {335544402, "Internal ERROR. ", Complemento::Mensagem},
    {335544415, "Internal ERROR. ", Complemento::Mensagem},
    {335544404,
     "Foi detecado corrupção no Banco de Dados.\r Anote o módulo que está operando e contate",
     Complemento::Suporte},
    {335544451,
     "A atualização atual conflita com outro processo na rede\rO Registro pode estar sendo "
     "atualizado por outro Usuário",
     Complemento::Nada},
    // A record of work written to both exercises' databases at once whose process stopped
    // between their commits: connecting again completes or undoes it (DuasFases.h).
    {335544459,
     "Este registro pertence a uma gravação feita nas bases de dois exercícios que foi "
     "interrompida e ainda não foi concluída.\rFeche e abra o módulo para concluí-la.",
     Complemento::Nada},
    {335544466,
     "Este registro não pode ser excluído porque\rExistem outros que dependem dele e que não "
     "foram excluídos",
     Complemento::Nada},
    {335544472, "Você não tem Acesso ao Banco de Dados. Erro de Acesso, contate o Administrador",
     Complemento::Mensagem},
    {335544517, "Exceção encontrata no banco de dados. ", Complemento::Mensagem},
    {335544531, "Voce não pode entrar com um Registro NULO.", Complemento::Nada},
    {335544665, "Chave Primária já existente. Regitro não pode ser duplicado", Complemento::Nada},
    {335544676, "Falta de Memória no Servidor Interbase", Complemento::Nada},
    {335544706, "O Nome do Servidor não foi Encontrado ", Complemento::Mensagem},
    {335544721, "O servidor de rede selecionado no SetupServer não foi encontrado ",
     Complemento::Mensagem},
    {335544722, "Erro na Conexão de Rede Local ", Complemento::Mensagem},
    {335544726, "Erro Lendo dados da Conexão. Contate o Adminstrador da Rede", Complemento::Nada},
    {335544741,
     "Base de Dados está fora do ar. Favor entrar\rem contato com o responsável pela rede na "
     "\rlocalidade selecionada ou tente mais tarde.",
     Complemento::Nada},
    {335544751, "O Protocolo de Rede informado na Conexão com o servidor Interbase é Inválido",
     Complemento::Nada},
    {335544753, "Usuário Já Existente no Interbase", Complemento::Nada},
    {335544754, "Erro Adicionando Usuário", Complemento::Nada},
    {335544755, "Erro Modificando dados do Usuário", Complemento::Nada},
    {335544756, "Erro deletando Usuário do Servidor Interbase", Complemento::Nada},
};

// Starts with a space because the row it completes ends in "contate": a contact named N with
// e-mail E gives " N", a line break, then "ou email E".
QString complementoSuporte(const ContatoSuporte &s)
{
    return u' ' + s.nome + u'\r' + QStringLiteral("ou email ") + s.email;
}

// ---- Names taken out of a message --------------------------------------------------------------

// The text between the first pair of single quotes at or after `de`.
QString entreAspas(const QString &m, qsizetype de)
{
    // `de` has to be a position that was found: Qt's indexOf counts a negative start from the end
    // of the string, so a -1 would look at the last character only. The callers get theirs from a
    // fragment the table row has already matched.
    const qsizetype a = m.indexOf(u'\'', de);
    if (a < 0) return {};
    const qsizetype b = m.indexOf(u'\'', a + 1);
    // With no closing quote, the rest of the message is taken as the name.
    return b < 0 ? m.mid(a + 1) : m.mid(a + 1, b - a - 1);
}

// What follows `marcador` in `m` (empty when absent).
QString apos(const QString &m, const QString &marcador)
{
    // The first occurrence counts, and everything to the end of the message is returned, further
    // lines included.
    const qsizetype p = m.indexOf(marcador);
    return p < 0 ? QString() : m.mid(p + marcador.size());
}

// The name the engine puts after "Table unknown" or "Column unknown": the text after the
// fragment and its line break, up to the next line feed (at most 15,000 characters).
// The old driver began the message with the fragment, Firebird 3 puts it on the third
// line ("Dynamic SQL Error\nSQL error code = -204\nTable unknown\nNOME\n..."): reading
// from the fragment serves both.
QString nomeAposFragmento(const QString &m, const QString &fragmento)
{
    // The position is found in the upper-cased copy but used on `m`; this works because
    // MaiusculasAscii changes no length. `fragmento` must itself be in upper case.
    const qsizetype p = MaiusculasAscii(m).indexOf(fragmento);
    if (p < 0) return {};
    // The extra 1 skips the line break after the fragment. In the Firebird 3 example above "Table
    // unknown" starts at 40 and has 13 characters, so reading starts at 54, the first letter of
    // NOME.
    QString resto = m.mid(p + fragmento.size() + 1, 15000);
    if (resto.startsWith(u'\n')) resto.remove(0, 1);  // a CR LF pair
    const qsizetype fim = resto.indexOf(u'\n');
    if (fim >= 0) resto.truncate(fim);
    // When lines end in CR LF, cutting at the line feed leaves the CR on the name.
    if (resto.endsWith(u'\r')) resto.chop(1);
    return resto;
}

// ---- Texts built from the message -----------------------------------------------------------------

QString conselho(const char *inicio, const ContatoSuporte &s, const char *fim = ".")
{
    // Puts the site in quotes between the two pieces, then "Downloads" and the ending: the text
    // reads `inicio "site" - "Downloads"` followed by `fim`. Both pieces are UTF-8 literals, hence
    // fromUtf8.
    return QString::fromUtf8(inicio) + QStringLiteral(" \"") + s.site + QStringLiteral("\" - \"Downloads\"")
           + QString::fromUtf8(fim);
}

// Ends with two line breaks so that the advice from conselho, which the callers append, starts a
// paragraph of its own.
const char *const kAtualizeComo =
    "Atualize a estrutura dos arquivos!!!\rComo: \"Módulo Principal\"- Menu \"Utilitarios\"-"
    "\"Atualização da Base de Dados\" !!!\r\r";

// Used for the English text read by campoNaoEncontrado and for the Portuguese one read by
// MensagemDataSet, so a missing field is worded the same from either source.
QString textoCampoNaoEncontrado(const QString &campo, const QString &dataset, const ContatoSuporte &s)
{
    return QStringLiteral("O Campo \"") + campo + QStringLiteral("\" não foi encontrado na tabela ") + dataset
           + QStringLiteral("!! \r") + QString::fromUtf8(kAtualizeComo)
           + conselho("Caso a atualização não resolver o problema, atualize a \"Definição das "
                      "tabelas\"-\"TABDEF\" pelo \"ATUALIZADOR AUTOMÁTICO\" ou pela internet no site",
                      s);
}

// "cdsDados: Field 'VALOR13' not found": the dataset before the ": " that precedes
// "Field", the field between the quotes after it.
QString campoNaoEncontrado(const QString &m, const ContatoSuporte &s)
{
    // In the example "Field" is at 10 and the last ": " at or before it is at 8, so the dataset is
    // the first 8 characters, "cdsDados". The table row has already made sure that "Field" is
    // there. Without a ": " the dataset's name stays empty.
    const qsizetype campo = m.indexOf(QStringLiteral("Field"));
    const qsizetype doisPontos = m.lastIndexOf(QStringLiteral(": "), campo);
    return textoCampoNaoEncontrado(entreAspas(m, campo), doisPontos < 0 ? QString() : m.left(doisPontos), s);
}

// Relies on its row for the presence of "Field", as campoNaoEncontrado does, but sends the user to
// the structure correction menu instead of the update one, since here the field exists with
// another type.
QString tipoDoCampo(const QString &m, const ContatoSuporte &s)
{
    return QStringLiteral("O Tipo do Campo \"") + entreAspas(m, m.indexOf(QStringLiteral("Field")))
           + QStringLiteral("\" foi modificado !!  \rAtualize a estrutura dos arquivos!!!\rEntre no "
                            "\"Módulo Principal\"- Menu \"Utilitarios\"-\"Correção da Base de Dados\" "
                            "- \"Correção da Estrutura\"!!!\r\r")
           + conselho("Caso a atualização não resolver o problema, atualize a \"Definição das "
                      "tabelas\" pela internet no site",
                      s);
}

// These three sentences serve both the rows matched by English text and the dataset kinds Closed,
// NotEditing and EmptyDataSet, so a change here reaches both paths.
const QString kArquivoFechado = QStringLiteral("Um Arquivo utilizado por esta janela não está Aberto!!");
const QString kForaDeEdicao = QStringLiteral("O Arquivo não está em modo edição ou inserção!!");
const QString kTabelaVazia = QStringLiteral("Operação inválida em uma tabela vazia!!");

// The name is put in as it comes: deveTerValor and MensagemDataSet pass it with its single quotes,
// valorRequerido passes whatever follows its marker.
QString deveSerPreenchido(const QString &nome)
{
    return QStringLiteral("O Campo ") + nome + QStringLiteral(" deve ser preenchido!!");
}

// "Field 'NOME' must have a value": from the 7th character to two before the fragment,
// the name with its quotes.
QString deveTerValor(const QString &m, const ContatoSuporte &)
{
    // In "Field 'NOME' must have a value" the fragment is at 13, so 13 - 7 = 6 characters are
    // taken from position 6: 'NOME' with its quotes. The lower limit of 0 matters for a fragment
    // nearer the start, because mid reads a negative length as "to the end" and would put the
    // whole remainder in the sentence.
    const qsizetype p = m.indexOf(QStringLiteral("must have a value"));
    return deveSerPreenchido(m.mid(6, std::max<qsizetype>(0, p - 7)));
}

QString valorRequerido(const QString &m, const ContatoSuporte &)
{
    return deveSerPreenchido(apos(m, QStringLiteral("Field: ")));
}

QString arquivoNaoExiste(const QString &m, const ContatoSuporte &)
{
    return QStringLiteral("O Arquivo não existe. -> ") + apos(m, QStringLiteral("File: "));
}

// Gets the messages that contain "Key violation" among other text; the bare words are caught by an
// earlier row with a fixed sentence.
QString chaveViolada(const QString &m, const ContatoSuporte &)
{
    return QStringLiteral("Violação de chave primária! Código já existe! Verifique! \r") + m;
}

// Writes the sentence for both foraDaFaixa and MensagemDataSet. The percent sign after the value
// and the upper limit is part of the fixed text, whatever the field. The example below gives
// <15%>, <Percentual de Consumo>, <0> and <100%>.
QString textoForaDaFaixa(const QString &valor, QString campo, const QString &menor, const QString &maior)
{
    // Two field names are replaced by readable ones, on an exact, case-sensitive match; other
    // names appear as they came.
    if (campo == u"PercConsumo") campo = QStringLiteral("Percentual de Consumo");
    if (campo == u"PercPerda") campo = QStringLiteral("Percentual da Perda");
    return QStringLiteral("O Valor Informado de: <") + valor + QStringLiteral("%> é Inválido!!  O Valor do Campo  <")
           + campo + QStringLiteral(">  deve estar entre  <") + menor + QStringLiteral(">  e  <") + maior
           + QStringLiteral("%>");
}

// "15 is not a valid value for field 'PercConsumo'. The allowed range is 0 to 100."
QString foraDaFaixa(const QString &m, const ContatoSuporte &)
{
    const QString marca = QStringLiteral("is not a valid value for field");
    const QString faixa = QStringLiteral("The allowed range is");
    // This fragment is certain to be there, since the table row tested it. The range is not, and
    // without it both limits stay empty.
    const qsizetype pMarca = m.indexOf(marca);
    const qsizetype pFaixa = m.indexOf(faixa);
    const QString valor = m.left(pMarca).trimmed();
    const QString campo = entreAspas(m, pMarca + marca.size()).trimmed();
    QString menor, maior;
    if (pFaixa >= 0) {
        // For the example this holds " 0 to 100.", where " to " is at 2: the lower limit is "0",
        // and the text from 6 on is "100.".
        const QString limites = m.mid(pFaixa + faixa.size());
        const qsizetype a = limites.indexOf(QStringLiteral(" to "));
        menor = (a < 0 ? limites : limites.left(a)).trimmed();
        maior = a < 0 ? QString() : limites.mid(a + 4).trimmed();
        // Drops the full stop that ends the sentence. Only the last character goes, so the point
        // inside a limit such as "2.5" stays.
        if (maior.endsWith(u'.')) maior.chop(1);
    }
    return textoForaDaFaixa(valor, campo, menor, maior);
}

// Called by the text table and by MensagemOutroErro, both after finding "TABLE UNKNOWN" in the
// upper-cased message, the same form nomeAposFragmento searches for.
QString tabelaDesconhecida(const QString &m, const ContatoSuporte &s)
{
    return QStringLiteral("A Tabela \"") + nomeAposFragmento(m, QStringLiteral("TABLE UNKNOWN"))
           + QStringLiteral("\" não foi encontrada no banco de dados !! \r") + QString::fromUtf8(kAtualizeComo)
           + conselho("Caso a atualização não resolver o problema, atualize a \"Definição das "
                      "tabelas\"-\"TABDEF\" pelo atualizador automático ou pela internet no site",
                      s, ". ");
}

// Works as tabelaDesconhecida does, but what it names is the line after "Column unknown", so a
// message with "Column unknown", a line break and PCASP names PCASP.
QString colunaDesconhecida(const QString &m, const ContatoSuporte &s)
{
    return QStringLiteral("O Campo \"") + nomeAposFragmento(m, QStringLiteral("COLUMN UNKNOWN"))
           + QStringLiteral("\" não foi encontrado na tabela !! \r") + QString::fromUtf8(kAtualizeComo)
           + conselho("Caso a atualização não resolver o problema, atualize a \"Definição das "
                      "tabelas\"-\"TABDEF\" através do módulo \"atualizador automático via internet\" "
                      "ou pelo site",
                      s);
}

// MensagemConexaoPerdida calls this with an empty contact, which is enough as long as the contact
// is not used here.
QString falhaDeConexao(const QString &m, const ContatoSuporte &)
{
    return QStringLiteral("FALHA DE CONEXÃO. TENTE NOVAMENTE!!") + m;
}

QString aPropriaMensagem(const QString &m, const ContatoSuporte &) { return m; }

// ---- Database errors by message -----------------------------------------------------------------

enum class Teste {
    Contem,            // case-sensitive
    Igual,
    // Fragments for this test must be in upper case, except for accented letters, which
    // MaiusculasAscii leaves as they are.
    MaiusculasContem,  // on the message upper-cased
};

// Holds when the message passes the test with any of the fragments.
struct Condicao {
    Teste teste;
    // One fragment is enough. An empty fragment is contained in every message, which the last row
    // of tabelaPorTexto uses; an empty list would never hold.
    QStringList fragmentos;

    // The caller passes the upper-cased copy so that it is made once per message and not once per
    // row.
    bool vale(const QString &m, const QString &maiusculas) const
    {
        return std::any_of(fragmentos.begin(), fragmentos.end(), [&](const QString &f) {
            switch (teste) {
            case Teste::Contem: return m.contains(f);
            case Teste::Igual: return m == f;
            case Teste::MaiusculasContem: return maiusculas.contains(f);
            }
            return false;
        });
    }
};

using Montagem = QString (*)(const QString &mensagem, const ContatoSuporte &suporte);

// Conditions are joined by "and", the fragments inside one condition by "or". When `montagem` is
// set, monta ignores `texto`.
struct LinhaTexto {
    std::vector<Condicao> condicoes;  // every one must hold
    TipoDialogo tipo;
    QString titulo;
    QString texto;               // fixed text, when `montagem` is null
    Montagem montagem = nullptr;
    AcaoErro acao = AcaoErro::Nenhuma;
};

// A connection that broke. The old driver said "Unable to complete network request";
// Firebird 3 says that when the server cannot be reached, and has its own words for a
// connection that broke while in use.
const Condicao &condicaoConexaoPerdida()
{
    // One list for three users: the text table, MensagemConexaoPerdida and the table for windows
    // and datasets. Wording added here is recognised by all of them, and has to be in upper case.
    static const Condicao c{Teste::MaiusculasContem,
                            {QStringLiteral("UNABLE TO COMPLETE"),
                             QStringLiteral("ERROR READING DATA FROM THE CONNECTION"),
                             QStringLiteral("ERROR WRITING DATA TO THE CONNECTION"),
                             QStringLiteral("CONNECTION LOST TO DATABASE"),
                             QStringLiteral("CONNECTION SHUTDOWN")}};
    return c;
}

// The order of the rows is part of the rules, because MensagemPorTexto stops at the first one that
// holds. An exact text must stand before the row that merely contains it: with the two "Key
// violation" rows exchanged, the exact one would never be reached. The row that accepts any text
// must stay last, or the rows after it would be dead.
const std::vector<LinhaTexto> &tabelaPorTexto()
{
    using T = TipoDialogo;
    const auto contem = [](QString f) { return Condicao{Teste::Contem, {std::move(f)}}; };
    const auto igual = [](QString f) { return Condicao{Teste::Igual, {std::move(f)}}; };
    const auto maiusc = [](QString f) { return Condicao{Teste::MaiusculasContem, {std::move(f)}}; };
    // Each row gives its conditions, box type, title, fixed text, builder and action, in that
    // order; an empty fixed text goes with a builder. The first row needs both "Field" in this
    // very case and "not found" in any case, so "Record not found" does not match it.
    static const std::vector<LinhaTexto> linhas{
        {{contem("Field"), maiusc("NOT FOUND")}, T::Informacao, kTituloEstrutura, {}, campoNaoEncontrado},
        {{contem("Field"), maiusc("IS NOT OF THE EXPECTED TYPE")}, T::Informacao, kTituloEstrutura, {}, tipoDoCampo},
        {{igual("Key violation")}, T::Informacao, {},
         QStringLiteral("Não foi possível inserir este Registro. Violação de Chave!!")},
        {{igual("Master has detail records. Cannot delete or modify.")}, T::Informacao, {},
         QStringLiteral("Não é possivel deletar este registro.\rEstá sendo utilizado em outro(s) "
                        "cadastro(s).\r\rVerifique e tente novamente...")},
        {{contem("a valid date")}, T::Informacao, {}, QStringLiteral("Data inválida, favor redigitá-la.")},
        {{contem("must have a value")}, T::Informacao, {}, {}, deveTerValor},
        {{contem("Record locked by another user")}, T::Informacao, {},
         QStringLiteral("Acesso ao registro foi negado.\r\rO mesmo esta em uso por outro usuário.\r\r"
                        "Verifique, ou tente mais tarde.")},
        {{igual("Record/Key deleted")}, T::Informacao, {},
         QStringLiteral("Este registro foi excluído por outro usuário!!")},
        {{contem("Field value required")}, T::Informacao, {}, {}, valorRequerido},
        {{igual("Cannot perform this operation on a closed dataset")}, T::Informacao, {}, kArquivoFechado},
        {{contem("There is no default printer currently selected")}, T::Informacao, {},
         QStringLiteral("ATENÇÃO! Não existe impressora instala ou definida como padrão.")},
        {{contem("Table does not exist")}, T::Informacao, {}, {}, arquivoNaoExiste},
        {{contem("Dataset not in edit or insert mode")}, T::Informacao, {}, kForaDeEdicao},
        {{contem("Cannot focus a disable")}, T::Informacao, {},
         QStringLiteral("Não é possível focar uma janela invisível ou inexistente!!")},
        {{contem("empty dataset")}, T::Informacao, {}, kTabelaVazia},
        {{contem("Circular datalinks are not")}, T::Informacao, {}, QStringLiteral("Ocorreu um Circular Datalink!!")},
        {{contem("is not a valid floating point")}, T::Informacao, {}, QStringLiteral("Número inválido favor redigitá-lo!")},
        {{contem("Key violation")}, T::Informacao, {}, {}, chaveViolada},
        {{contem("Invalid input value.")}, T::Informacao, {},
         QStringLiteral("Conteúdo do campo informado Inválido!! Após [Ok], Pressione [Esc] para "
                        "retornar o conteúdo anterior")},
        {{contem("is not a valid value for field")}, T::Informacao, {}, {}, foraDaFaixa},
        {{maiusc("TABLE UNKNOWN")}, T::Informacao, kTituloEstrutura, {}, tabelaDesconhecida},
        {{maiusc("COLUMN UNKNOWN")}, T::Informacao, kTituloEstrutura, {}, colunaDesconhecida},
        {{condicaoConexaoPerdida()}, T::Personalizado, {}, {}, falhaDeConexao, AcaoErro::ReabreConexao},
        // Last: any text at all is shown as it is.
        {{Condicao{Teste::Contem, {QString()}}}, T::Informacao, {}, {}, aPropriaMensagem},
    };
    return linhas;
}

// The builder gets the message in its original case, so that the names cut out of it look as the
// database or dataset wrote them.
MensagemErro monta(const LinhaTexto &l, const QString &m, const ContatoSuporte &s)
{
    return {l.montagem ? l.montagem(m, s) : l.texto, l.tipo, l.titulo, l.acao};
}

// ---- Database errors of windows and datasets -------------------------------------------------------

struct LinhaErroBanco {
    // Tried in the order given, and the first one found sets the position from which Restricao
    // reads the name.
    QStringList fragmentos;  // upper case; any of them
    QString texto;
    Complemento complemento;
    // Rows that stop at the complement get an error box with no follow-up action.
    TipoDialogo tipo = TipoDialogo::Erro;
    AcaoErro acao = AcaoErro::Nenhuma;
    // A client dataset's own failures of the same nature (their texts are Portuguese).
    std::vector<DataSetError::Kind> tiposDataSet = {};
};

// The rows do not exclude each other: mensagensErroBanco returns one message for each row that
// holds, in this order. Several fragments of one row found in the same text still give a single
// message.
const std::vector<LinhaErroBanco> &tabelaErroBanco()
{
    static const std::vector<LinhaErroBanco> linhas{
        // Firebird reports an ordinary update conflict as "deadlock": the change is rolled
        // back and the module goes on, so the text says the operation was undone.
        {{QStringLiteral("DEADLOCK")},
         QStringLiteral("Ocorreram Problemas e a operação foi desfeita!\r\rTente novamente! Se "
                        "persistir o problema entre em contato com seu representante ou suporte "
                        "técnico, informando o problema abaixo.\r\rDescrição do problema: \r"),
         Complemento::Mensagem, TipoDialogo::Aviso, AcaoErro::DesfazTransacao},
        {{QStringLiteral("VALOR_MENOR_ANULADO")},
         QStringLiteral("Atenção!!! \r\rErro de checagem! Com essa alteração o valor poderá ficar "
                        "negativo devido já existir uma anulação! \rA Operação será cancelada.\r\r "
                        "Checagem:"),
         Complemento::Restricao},
        // The suite names its foreign keys FK_...; Firebird 3 words every foreign-key
        // violation 'violation of FOREIGN KEY constraint "NAME"', whatever the name.
        {{QStringLiteral("FK_"), QStringLiteral("FOREIGN KEY CONSTRAINT \"")},
         QStringLiteral("Atenção!!! \r\rExistem Registros que dependem do Registro que você está "
                        "tentando alterar ou excluir...\rA Operação será cancelada.\r\r Erro de chave "
                        "estrangeira:"),
         Complemento::Restricao},
        // Firebird 3: 'violation of PRIMARY or UNIQUE KEY constraint "NAME"' for a key of any
        // name, 'attempt to store duplicate value ... in unique index' for a unique index.
        {{QStringLiteral("UNIQUE INDEX"), QStringLiteral("PK_"), QStringLiteral("PRIMARY OR UNIQUE KEY")},
         QStringLiteral("Atenção!!! \r\rViolação de Chave Primária! Registro já Existe...\r\rA "
                        "Operação será cancelada.\r"),
         Complemento::Maiusculas},
        // Firebird 3 refuses a NULL in a NOT NULL column with 'validation error for column
        // "T"."C", value "*** null ***"'.
        {{QStringLiteral("MUST HAVE A VALUE"), QStringLiteral("VALUE \"*** NULL ***\"")},
         QStringLiteral("Atenção!!! \r\rCampo de Preencimento Obrigatório!!!\r\rFavor Informar um Valor"),
         Complemento::Nada, TipoDialogo::Erro, AcaoErro::Nenhuma, {DataSetError::Kind::RequiredField}},
        {{QStringLiteral("COLUMN UNKNOWN")},
         QStringLiteral("Atenção!!! \r\rCampo não encontrado na Tabela do Banco de Dados...\rEfetuar "
                        "Atualização do TABDEF...\r\rPode ser Necessário Atualizar o Banco do Exercicio "
                        "Anterior\r\rErro Campo Não Encontrado:"),
         Complemento::Maiusculas, TipoDialogo::Erro, AcaoErro::Nenhuma, {DataSetError::Kind::FieldNotFound}},
        // A dataset that lost its connection: the same message and reconnection as for
        // any other failure that reaches the application-wide handler.
        {condicaoConexaoPerdida().fragmentos, QStringLiteral("FALHA DE CONEXÃO. TENTE NOVAMENTE!!"),
         Complemento::Mensagem, TipoDialogo::Erro, AcaoErro::ReabreConexao},
        // The suite's maintenance lock, raised by its triggers (upper-cased ASCII only).
        {{QStringLiteral("OPERAçãO NãO PERMITIDA, BANCO DE DADOS BLOQUEADO!"), QStringLiteral("FALHA CATASTRóFICA")},
         {}, Complemento::Mensagem, TipoDialogo::Erro, AcaoErro::LeBloqueio},
    };
    return linhas;
}

}  // namespace

// Changes only a to z, so the result is as long as the input and a position found in it is valid
// in the original. "Operação" becomes "OPERAçãO", the very form in which the maintenance lock's
// fragment is written.
QString MaiusculasAscii(const QString &texto)
{
    QString r = texto;
    for (QChar &c : r)
        if (c >= u'a' && c <= u'z') c = QChar(c.unicode() - (u'a' - u'A'));
    return r;
}

// Returns a line break and the name from `posicao` up to and including its closing quote. For
// `constraint "FK_ITEM" on table`, with the position at the F of FK_, the result is a line break
// and `FK_ITEM"`. Without a later quote the rest of the message is taken.
QString ExtraiNomeRestricao(const QString &mensagem, qsizetype posicao)
{
    const qsizetype aspas = mensagem.indexOf(u'"', posicao);
    return u'\r' + (aspas < 0 ? mensagem.mid(posicao) : mensagem.mid(posicao, aspas - posicao + 1));
}

// Goes through the codes in the order received and answers with the first one that has a row. A
// list of 1 and 335544665 skips the 1 and gives the duplicate key text; an empty list, or one of
// unknown codes, gives nothing.
std::optional<MensagemErro> MensagemPorCodigo(const std::vector<long> &codigos, const QString &mensagem,
                                              const ContatoSuporte &suporte)
{
    for (long codigo : codigos) {
        const LinhaCodigo *linha = nullptr;
        for (const LinhaCodigo &l : kPorCodigo)
            if (l.codigo == codigo) linha = &l;
        if (!linha) continue;
        QString texto = QString::fromUtf8(linha->texto);
        if (linha->complemento == Complemento::Mensagem) texto += mensagem;
        if (linha->complemento == Complemento::Suporte) texto += complementoSuporte(suporte);
        // No row found by code asks for an action, not even those about the network; the
        // reconnection comes from the functions that recognise a lost connection by its text.
        return MensagemErro{texto, TipoDialogo::Personalizado, {}, AcaoErro::Nenhuma};
    }
    return std::nullopt;
}

// Tests for a lost connection alone, without going through the text table, and gives the same
// text, box type and action as the table's row for it.
std::optional<MensagemErro> MensagemConexaoPerdida(const QString &mensagem)
{
    if (!condicaoConexaoPerdida().vale(mensagem, MaiusculasAscii(mensagem))) return std::nullopt;
    return MensagemErro{falhaDeConexao(mensagem, {}), TipoDialogo::Personalizado, {},
                        AcaoErro::ReabreConexao};
}

std::optional<MensagemErro> MensagemPorTexto(const QString &mensagem, const ContatoSuporte &suporte)
{
    // Needed because the last row holds for an empty text too and would produce an empty box. For
    // any other text that row makes sure there is a result.
    if (mensagem.isEmpty()) return std::nullopt;
    const QString maiusculas = MaiusculasAscii(mensagem);
    for (const LinhaTexto &l : tabelaPorTexto()) {
        const bool vale = std::all_of(l.condicoes.begin(), l.condicoes.end(),
                                      [&](const Condicao &c) { return c.vale(mensagem, maiusculas); });
        if (vale) return monta(l, mensagem, suporte);
    }
    return std::nullopt;
}

// Needs no table: the error's own text always follows the fixed introduction.
MensagemErro MensagemConversao(const QString &mensagem)
{
    return {QStringLiteral("Data ou Número Inválido.\r Verifique se os dados digitados estão dentro "
                           "da faixa permitida! O seguinte Erro Ocorreu:")
                + mensagem,
            TipoDialogo::Personalizado, {}, AcaoErro::Nenhuma};
}

// The client dataset layer's texts name the dataset first ("cdsClasse: ") and the field
// in single quotes; the patterns below read them back.
std::optional<MensagemErro> MensagemDataSet(const DataSetError &erro, const ContatoSuporte &suporte)
{
    using K = DataSetError::Kind;
    const QString &m = erro.mensagem();
    const auto info = [](QString texto, QString titulo = {}) {
        return MensagemErro{std::move(texto), TipoDialogo::Informacao, std::move(titulo), AcaoErro::Nenhuma};
    };
    // The kind chooses the sentence, and the text is read just for the names and values in it.
    // When a text does not fit its pattern the result is empty instead of a sentence with gaps,
    // and the caller has to word the error in another way.
    switch (erro.kind()) {
    case K::FieldNotFound: {
        // The dataset prefix is optional: "cdsClasse: Campo 'NOME' não encontrado" gives cdsClasse
        // and NOME, and the same text without the prefix gives an empty dataset name.
        static const QRegularExpression campo(QStringLiteral("^(?:(.*?): )?[Cc]ampo '([^']*)' não encontrado"));
        const QRegularExpressionMatch c = campo.match(m);
        if (!c.hasMatch()) return std::nullopt;
        return info(textoCampoNaoEncontrado(c.captured(2), c.captured(1), suporte), kTituloEstrutura);
    }
    case K::RequiredField: {
        // The quotes are inside the match, so captured(0) is 'NOME' with them, the form
        // deveTerValor also passes on.
        static const QRegularExpression campo(QStringLiteral("'[^']*'"));
        const QRegularExpressionMatch c = campo.match(m);
        if (!c.hasMatch()) return std::nullopt;
        return info(deveSerPreenchido(c.captured(0)));
    }
    case K::OutOfRange: {
        // The last group takes as little as it can, which leaves the closing full stop to the
        // optional point after it: "de 0 a 100." gives 0 and 100, while "de 0 a 2.5." still gives
        // 2.5. No value may contain a space.
        static const QRegularExpression faixa(QStringLiteral(
            "O valor (\\S+) não é válido para o campo '([^']*)'\\. A faixa permitida é de (\\S+) a (\\S+?)\\.?$"));
        const QRegularExpressionMatch f = faixa.match(m);
        if (!f.hasMatch()) return std::nullopt;
        return info(textoForaDaFaixa(f.captured(1), f.captured(2), f.captured(3), f.captured(4)));
    }
    case K::Closed: return info(kArquivoFechado);
    case K::NotEditing: return info(kForaDeEdicao);
    case K::EmptyDataSet: return info(kTabelaVazia);
    // Other kinds have no sentence here and are left to the caller.
    default: return std::nullopt;
    }
}

MensagemErro MensagemErroInterno()
{
    return {QStringLiteral("Erro de violação de compartilhamento de Memória.\rErro interno da "
                           "aplicação.Anote o módulo que você está operando\r e contate seu "
                           "representante..."),
            TipoDialogo::Personalizado, {}, AcaoErro::Nenhuma};
}

// The last resort for an error, so it always returns a message. Missing tables and columns are
// recognised first, tables before columns, and get the same texts as in the text table; anything
// else follows a general introduction.
MensagemErro MensagemOutroErro(const QString &mensagem, const ContatoSuporte &suporte)
{
    const QString maiusculas = MaiusculasAscii(mensagem);
    if (maiusculas.contains(u"TABLE UNKNOWN"))
        return {tabelaDesconhecida(mensagem, suporte), TipoDialogo::Informacao, kTituloEstrutura, AcaoErro::Nenhuma};
    if (maiusculas.contains(u"COLUMN UNKNOWN"))
        return {colunaDesconhecida(mensagem, suporte), TipoDialogo::Informacao, kTituloEstrutura, AcaoErro::Nenhuma};
    return {QStringLiteral("O seguinte erro ocorreu.\rErro:") + mensagem, TipoDialogo::Personalizado, {},
            AcaoErro::Nenhuma};
}

// `quem` is the subject of the sentence. With "O Anexo 1", column PCASP, table CADCLI and a
// database file X.FDB the text starts: O Anexo 1 precisa da coluna "PCASP" de "CADCLI", que o
// banco de dados "X.FDB" não tem. An exception of another type, or a database error that names no
// missing object, gives nothing.
std::optional<MensagemErro> MensagemObjetoAusente(const std::exception &erro, const QString &quem)
{
    const auto *e = dynamic_cast<const db::DbError *>(&erro);
    if (!e) return std::nullopt;
    const std::optional<db::MissingObject> falta = e->missingObject();
    if (!falta) return std::nullopt;

    using K = db::MissingObject::Kind;
    // The phrase keeps its article so that it fits both sentences: after "que " as it stands, and
    // after the "n" below, where the two join into "no banco de dados". Only the file's name is
    // shown, without its folder.
    const QString banco = e->database().isEmpty()
                              ? QStringLiteral("o banco de dados")
                              : QStringLiteral("o banco de dados \"%1\"").arg(QFileInfo(e->database()).fileName());
    const auto entre = [](const QString &nome) { return u'"' + nome + u'"'; };
    QString texto;
    // Here the procedure exists but takes other arguments, so the sentence must not say that the
    // database lacks it.
    if (falta->kind == K::ProcedureArguments) {
        texto = quem + QStringLiteral(" chama o procedimento ") + entre(falta->object)
                + QStringLiteral(" com argumentos que ele não recebe n") + banco + u'.';
    } else {
        QString oQue;  // what the run needs, as the sentence says it
        switch (falta->kind) {
        case K::Relation: oQue = QStringLiteral("da tabela ou visão ") + entre(falta->object); break;
        case K::Procedure: oQue = QStringLiteral("do procedimento ") + entre(falta->object); break;
        // The remaining kind is handled as a column, whose table is added only when the error
        // tells it.
        default:
            oQue = QStringLiteral("da coluna ") + entre(falta->column);
            if (!falta->object.isEmpty()) oQue += QStringLiteral(" de ") + entre(falta->object);
        }
        texto = quem + QStringLiteral(" precisa ") + oQue + QStringLiteral(", que ") + banco + QStringLiteral(" não tem.");
    }
    texto += QStringLiteral("\r\rA execução foi interrompida. Atualize a estrutura do banco de dados pelo \"Módulo "
                            "Principal\" - Menu \"Utilitarios\" - \"Atualização da Base de Dados\" e repita a "
                            "operação.");
    return MensagemErro{texto, TipoDialogo::Erro, kTituloEstrutura, AcaoErro::Nenhuma};
}

namespace {

// Does the work of both MensagensErroBanco overloads. A row holds when one of its fragments is in
// the text or when it lists the dataset error's kind; `tipo` is empty for a plain message, which
// leaves the fragments alone to decide. The result is empty when no row holds.
std::vector<MensagemErro> mensagensErroBanco(const QString &mensagem, std::optional<DataSetError::Kind> tipo)
{
    const QString maiusculas = MaiusculasAscii(mensagem);
    std::vector<MensagemErro> r;
    for (const LinhaErroBanco &l : tabelaErroBanco()) {
        qsizetype posicao = -1;
        for (const QString &f : l.fragmentos) {
            // Searched in the upper-cased copy, but the position is later used on the original
            // message, which has the same length.
            posicao = maiusculas.indexOf(f);
            // A fragment that ends at the opening quote points at the name after it.
            if (posicao >= 0 && f.endsWith(u'"')) posicao += f.size();
            if (posicao >= 0) break;
        }
        // Lets the Portuguese texts of the dataset layer match: a required field left empty is
        // recognised by its kind even though none of the row's English fragments is in the
        // message.
        const bool doTipo =
            tipo && std::find(l.tiposDataSet.begin(), l.tiposDataSet.end(), *tipo) != l.tiposDataSet.end();
        if (posicao < 0 && !doTipo) continue;
        QString texto = l.texto;
        switch (l.complemento) {
        case Complemento::Nada: break;
        case Complemento::Mensagem: texto += mensagem; break;
        case Complemento::Maiusculas: texto += maiusculas; break;
        // Needs a position that was found. A row that lists dataset kinds can hold with -1, so
        // such a row must not use this complement; the two that do use Nada and Maiusculas.
        case Complemento::Restricao: texto += ExtraiNomeRestricao(mensagem, posicao); break;
        case Complemento::Suporte: break;
        }
        r.push_back({texto, l.tipo, {}, l.acao});
    }
    return r;
}

}  // namespace

std::vector<MensagemErro> MensagensErroBanco(const QString &mensagem)
{
    return mensagensErroBanco(mensagem, std::nullopt);
}

// Passing the kind along is what separates this from the overload for plain text, which would miss
// a row listed by kind only.
std::vector<MensagemErro> MensagensErroBanco(const DataSetError &erro)
{
    return mensagensErroBanco(erro.mensagem(), erro.kind());
}

// When the lock is not in force, the error's own text is shown unchanged. Otherwise the box adds
// who holds the lock and the note that user left, and ends with the original error.
MensagemErro MensagemBloqueio(const BloqueioBanco &bloqueio, const QString &mensagem)
{
    if (!bloqueio.bloqueado) return {mensagem, TipoDialogo::Erro, {}, AcaoErro::Nenhuma};
    return {QStringLiteral("Atenção!!! \r\rOperação não permitida, banco de dados bloqueado para "
                           "manutenção!\r\rA Operação será cancelada.\r\rUsuário responsável pelo "
                           "bloqueio: ")
                + bloqueio.nome + QStringLiteral("\rMensagem do usuário: ") + bloqueio.mensagem
                + QStringLiteral("\r\rErro:") + mensagem,
            TipoDialogo::Erro, {}, AcaoErro::Nenhuma};
}

MensagemErro MensagemErroBancoGeral(const QString &mensagem)
{
    return {QStringLiteral("Ocorreram Problemas...\r") + mensagem, TipoDialogo::Erro, {}, AcaoErro::Nenhuma};
}

}  // namespace q582
