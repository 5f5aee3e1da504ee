#pragma once
// Every failure reaches the user as a Portuguese message box; nothing is written to a
// log. TratadorErros shows the message TabelaErros picks, through MensagemDlg, and asks
// the owner of the connections (the data module) for what must follow: reopen the
// connection, roll the transaction back, read the maintenance lock.
//
//   AppException     the handler of every exception that no window handles (the
//                    application object routes there whatever escapes an event handler);
//   TrataErroBanco   the text of a database error that a window or a dataset caught;
//   TrataErroExecucao  the failure that stopped a run (a report, a computation): what the
//                    database lacks named with the run, anything else as TrataErroBanco;
//   ErroAoGravar,    the shared datasets' post and reconcile errors: the message, then
//   ErroAoReconciliar  what the dataset does with the refused change.
//
// The handlers never throw: the action that failed is simply not completed.

#include "shell/TabelaErros.h"

#include <QString>

#include <exception>
#include <functional>

namespace q582 {

namespace db { struct ConnectionParams; }

// What the owner of the connections does on the handler's behalf. A missing one is
// skipped (a missing lock reader counts as a failed read).
struct AcoesErro {
    std::function<void()> reabreConexao;        // close `Conexao` and open it again
    std::function<void()> desfazTransacao;      // roll back `Conexao`'s shared transaction
    std::function<BloqueioBanco()> leBloqueio;  // the lock record; throws when it cannot be read
};

// The change a dataset sent and the database refused.
enum class TipoAlteracao { Inclusao, Alteracao, Exclusao };

// What the dataset does next.
enum class AcaoErroDados {
    Abortar,   // the post is abandoned; the record stays in edit mode
    Cancelar,  // the refused change is undone in memory
    Pular,     // the refused change stays pending
    Padrao,    // the dataset's default
};

// The shared datasets of the data module whose errors come here.
enum class DataSetTdm { cdsClasse, cdsClasseA, cdsParamOrc, cdsParamEdu, DSTABWEB };

class TratadorErros {
public:
    // Without settings the built-in support contact (ContatoSuporte::padrao).
    TratadorErros() = default;
    TratadorErros(ContatoSuporte suporte, AcoesErro acoes);

    void setSuporte(const ContatoSuporte &suporte) { m_suporte = suporte; }
    const ContatoSuporte &suporte() const { return m_suporte; }
    void setAcoes(AcoesErro acoes) { m_acoes = std::move(acoes); }

    // Shows the message for `erro` (a database error by code and text, a client dataset's
    // failure by its kind, a conversion error, the module's own ErroAplicacao as it is,
    // anything else).
    void AppException(const std::exception_ptr &erro) noexcept;
    // Shows every message the database-error table has for `mensagem` (a "deadlock"
    // also rolls the transaction back; the module goes on).
    void TrataErroBanco(const QString &mensagem) noexcept;
    // The failure that stopped a run of `quem` (a report, a computation: "O relatório
    // \"RREO - Anexo XI - ...\""): a statement naming what the database lacks gets the
    // message that names it and `quem`; any other failure goes to TrataErroBanco.
    void TrataErroExecucao(const std::exception &erro, const QString &quem) noexcept;

    // A post the database refused: the message, then Abortar.
    AcaoErroDados ErroAoGravar(const QString &mensagem) noexcept;
    // A post the client dataset refused (a required field left empty...): the message of
    // the database-error table for a failure of that kind, then Abortar.
    AcaoErroDados ErroAoGravar(const DataSetError &erro) noexcept;
    // A change refused while applying the updates of `dataset`.
    AcaoErroDados ErroAoReconciliar(DataSetTdm dataset, TipoAlteracao alteracao,
                                    const QString &mensagem) noexcept;

    // The handler installed for the whole process (the data module installs its own);
    // without one, a handler with no contact settings and no actions.
    static TratadorErros &atual();
    // `tratador` is not owned; nullptr goes back to the default one.
    static void instala(TratadorErros *tratador);

private:
    void mostra(const MensagemErro &m) noexcept;
    void mostraErroBanco(const QString &mensagem, const std::vector<MensagemErro> &mensagens) noexcept;
    void executa(AcaoErro acao) noexcept;

    ContatoSuporte m_suporte = ContatoSuporte::padrao();
    AcoesErro m_acoes;
};

// TrataErroBanco of the installed handler, for windows and routines.
void TrataErroBanco(const QString &mensagem);
// TrataErroExecucao of the installed handler.
void TrataErroExecucao(const std::exception &erro, const QString &quem);
// Shows the message of MensagemObjetoAusente when `erro` is a statement naming what the
// database lacks, for a run that tells its other failures its own way; false otherwise.
bool MostraObjetoAusente(const std::exception &erro, const QString &quem);

// Reads the maintenance lock (CADCLI: BLOQBANCO, BLOQNOME, BLOQMSG) through a connection
// of its own, closed before returning. Throws db::DbError when it cannot.
BloqueioBanco LeBloqueioBanco(const db::ConnectionParams &params);

}  // namespace q582
