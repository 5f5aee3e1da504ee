#pragma once
// Which message the user sees for a failure: the module's tables of error codes and
// message fragments, kept here as data and nothing else. Nothing in this file shows a
// dialog; TratadorErros shows what these routines pick and carries out the action.
//
// Firebird 3 words some errors differently from the driver the suite was written for;
// where it does, a row matches both wordings (see the rows' comments).

#include "platform/Dialogo.h"
#include "platform/dataset/DataSetTypes.h"
#include "shell/ContatoSuporte.h"

#include <QString>
#include <QStringList>

#include <exception>
#include <optional>
#include <vector>

namespace q582 {

// What the owner of the connection must do after the message.
enum class AcaoErro {
    Nenhuma,
    ReabreConexao,    // the connection was lost: close and open `Conexao` again
    DesfazTransacao,  // an update conflict: roll the shared transaction back and go on
    LeBloqueio,       // a maintenance lock: read who locked the database and why
};

// One message box: text, kind (icon), caption (empty: the kind's own) and follow-up.
struct MensagemErro {
    QString texto;
    TipoDialogo tipo = TipoDialogo::Personalizado;
    QString titulo;
    AcaoErro acao = AcaoErro::Nenhuma;
};

// ---- Application-wide handler ---------------------------------------------------------

// By Firebird error code: the first code of `codigos` (the status vector in order) that
// the table knows; `mensagem` is the engine's text, which some rows quote.
std::optional<MensagemErro> MensagemPorCodigo(const std::vector<long> &codigos,
                                              const QString &mensagem,
                                              const ContatoSuporte &suporte);
// A lost connection, by the wording of the message ("Unable to complete network request"
// and Firebird 3's own texts for a connection that broke): "FALHA DE CONEXÃO..." and
// AcaoErro::ReabreConexao.
std::optional<MensagemErro> MensagemConexaoPerdida(const QString &mensagem);
// Any database error by its message, first matching row of the fragment table; nothing
// for an empty message.
std::optional<MensagemErro> MensagemPorTexto(const QString &mensagem, const ContatoSuporte &suporte);
// A value typed or read that is not a valid date or number.
MensagemErro MensagemConversao(const QString &mensagem);
// A failure of a client dataset, by its kind, in the words the module always used for
// the same failure: a field the dataset does not have gets the structure box that
// sends the user to update the database; a closed or empty dataset, one not being
// edited, a required field left empty and a number outside its field's range have their
// own texts. Nothing for the other kinds (conversion errors: MensagemConversao; the rest
// carry their own Portuguese text).
std::optional<MensagemErro> MensagemDataSet(const DataSetError &erro, const ContatoSuporte &suporte);
// A fault of the program itself.
MensagemErro MensagemErroInterno();
// Any other failure (unknown table or column named in its text, or the text itself).
MensagemErro MensagemOutroErro(const QString &mensagem, const ContatoSuporte &suporte);

// ---- A run that needs what the database lacks ---------------------------------------------------

// `erro` stopped a run on a statement that names what the database does not have (a
// table or view, a column, a procedure, or arguments its procedure does not take): the
// message names the object (and the column), the database and `quem`, what was being run
// as the message says it ("O relatório \"RREO - Anexo XI - ...\"", "A apuração dos Restos
// à Pagar"), and what to do. Never the engine's text. Nothing for any other failure.
std::optional<MensagemErro> MensagemObjetoAusente(const std::exception &erro, const QString &quem);

// ---- Database errors of windows and datasets --------------------------------------------------

// Every row of the database-error table that matches `mensagem`, in order (several may
// match one error). The maintenance-lock row comes back with AcaoErro::LeBloqueio and the
// text to show when the database turns out not to be locked.
std::vector<MensagemErro> MensagensErroBanco(const QString &mensagem);
// The same for a client dataset's own failure (a post refused): its kind matches the rows
// of the same failure too (a required field left empty, a field the dataset lacks).
std::vector<MensagemErro> MensagensErroBanco(const DataSetError &erro);
// The database's own record of a maintenance lock (CADCLI).
struct BloqueioBanco {
    bool bloqueado = false;  // BLOQBANCO = "S"
    QString nome;            // BLOQNOME
    QString mensagem;        // BLOQMSG
};
// The maintenance-lock message once the lock has been read.
MensagemErro MensagemBloqueio(const BloqueioBanco &bloqueio, const QString &mensagem);
// The message when no row matched, or reading the lock failed.
MensagemErro MensagemErroBancoGeral(const QString &mensagem);

// A line break and the characters of `mensagem` from `posicao` (0-based) up to and
// including the next double quote (or the end): the constraint named at that point.
QString ExtraiNomeRestricao(const QString &mensagem, qsizetype posicao);
// `texto` with the ASCII letters upper-cased and every other character kept (accented
// letters keep their case, as the table's fragments expect).
QString MaiusculasAscii(const QString &texto);

}  // namespace q582
