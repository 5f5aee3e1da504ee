#pragma once
// Where the exercise databases are and why one cannot be opened. The module works on the
// current exercise's database ("QORA" + year + ".FDB" in the folder of kind "B") and reads
// the previous exercise's beside it (kind "BA"). When an attachment fails, the user needs
// to know which of the usual causes it was: the file is not there, a Firebird server
// holds it (the embedded engine then cannot open it: the installation must name that
// server in the key Servidor), the file is not a Firebird database, or something else.

#include "platform/db/Connection.h"
#include "shell/Caminhos.h"

#include <QString>

namespace q582 {

// The suite database password: key Senha_Banco of section QORA of the suite's
// configuration file, or else the environment variable Q582_SENHA_BANCO; empty when
// neither is set (embedded attachments do not check it). Never logged or shown.
QString SenhaBancoSuite(const ConfiguracaoSuite &configuracao);

// Connection parameters of the database of the exercise `anosAtras` years before the
// configured one (0: the current exercise, 1: the previous one).
db::ConnectionParams ParametrosBaseExercicio(const ConfiguracaoSuite &configuracao, int anosAtras);

enum class SituacaoBase { Aberta, NaoEncontrada, EmUsoPorServidor, NaoEhBaseFirebird, OutraFalha };

struct DiagnosticoBase {
    SituacaoBase situacao = SituacaoBase::OutraFalha;
    QString caminho;   // the database string tried
    QString detalhe;   // the engine's own text, for OutraFalha
    QString arquivoConfiguracao;

    // The Portuguese explanation for the user (empty when the database opened).
    QString mensagem() const;
};

// Opens `conexao` with `params` and says how it went; never throws.
DiagnosticoBase AbreBase(db::Connection &conexao, const db::ConnectionParams &params,
                         const QString &arquivoConfiguracao);

}  // namespace q582
