/*
 * Turns the suite's configuration into the connection parameters of one exercise database,
 * attaches it, and sorts a failure into a cause the user can act on. The parameters from
 * ParametrosBaseExercicio go to AbreBase, which records the path tried and the outcome in a
 * DiagnosticoBase; mensagem() later builds the user's text from that record alone, without
 * touching the connection.
 */
#include "shell/BasesExercicio.h"

#include "platform/IniFile.h"
#include "platform/db/DbError.h"

#include <QFileInfo>

namespace q582 {
namespace {

// "Database already opened with engine instance, incompatible with current": another
// engine (a server, or another process's embedded engine) has the file open.
constexpr long kJaAbertaPorOutraInstancia = 335545107;

}  // namespace

QString SenhaBancoSuite(const ConfiguracaoSuite &configuracao)
{
    // An empty key counts as a missing one, so both fall back to the environment. The file is read
    // on each call because ConfiguracaoSuite does not carry the password.
    const QString senha = IniFile(configuracao.arquivo).readString("QORA", "Senha_Banco", {});
    return senha.isEmpty() ? VariavelAmbiente("Q582_SENHA_BANCO") : senha;
}

db::ConnectionParams ParametrosBaseExercicio(const ConfiguracaoSuite &configuracao, int anosAtras)
{
    // Throws ErroAplicacao when the configured year is not a whole number, so a caller must be
    // ready for that before it ever reaches AbreBase.
    const int ano = configuracao.anoNumero() - anosAtras;
    // A bare "BA" already means one year back to caminho(), so the number is added only from 2 on.
    // With year 2024, 0 gives "B" and QORA2024.FDB, 1 gives "BA" and QORA2023.FDB, 3 gives "BA3"
    // and QORA2021.FDB.
    QString codigo = anosAtras == 0 ? QStringLiteral("B") : QStringLiteral("BA");
    if (anosAtras > 1) codigo += QString::number(anosAtras);
    const QString pasta = configuracao.caminho(codigo);
    const QString arquivo = QStringLiteral("QORA%1.FDB").arg(ano);

    db::ConnectionParams params;
    // On a server the folder already carries the server prefix and its separator, and this machine
    // cannot look inside it; a local name is matched ignoring case.
    params.database = configuracao.modoServidor() ? pasta + arquivo : ArquivoNaPasta(pasta, arquivo);
    params.password = SenhaBancoSuite(configuracao);
    return params;
}

QString DiagnosticoBase::mensagem() const
{
    switch (situacao) {
    case SituacaoBase::Aberta:
        return {};
    case SituacaoBase::NaoEncontrada:
        // Only a file of this machine is found missing: its folder comes from the
        // installation's database folder and the exercise year.
        return QStringLiteral(
                   "Base de Dados do sistema não encontrada !!! O Sistema será finalizado.\r\r"
                   "Arquivo procurado: %1\r\r"
                   "Esse caminho vem da chave \"Caminho_Base_Dados\" da seção [QORA] de %2, seguida de \"ARQ\" "
                   "e do ano da chave \"Ano\". Corrija essas chaves (ou coloque a Base de Dados nesse caminho) e "
                   "abra o sistema novamente.")
            .arg(caminho, arquivoConfiguracao);
    case SituacaoBase::EmUsoPorServidor:
        return QStringLiteral(
                   "A Base de Dados %1 está aberta por um servidor Firebird e não pode ser usada "
                   "diretamente por este computador.\r\rInforme o nome do servidor na chave "
                   "\"Servidor\" da seção [QORA] de %2.")
            .arg(caminho, arquivoConfiguracao);
    case SituacaoBase::NaoEhBaseFirebird:
        return QStringLiteral("O arquivo %1 não é uma Base de Dados Firebird válida.").arg(caminho);
    case SituacaoBase::OutraFalha:
        break;
    }
    // Both values go in with one arg call, so a "%2" inside the path is not taken for a
    // placeholder.
    return QStringLiteral("Não foi possível abrir a Base de Dados %1.\r\r%2").arg(caminho, detalhe);
}

DiagnosticoBase AbreBase(db::Connection &conexao, const db::ConnectionParams &params,
                         const QString &arquivoConfiguracao)
{
    DiagnosticoBase d;
    d.caminho = params.database;
    d.arquivoConfiguracao = arquivoConfiguracao;
    // Only a file of this machine can be missing here; a server says so itself.
    if (!db::isRemoteDatabase(params.database) && !QFileInfo(params.database).isFile()) {
        // Returns before open(), so the connection is left as it was.
        d.situacao = SituacaoBase::NaoEncontrada;
        return d;
    }
    try {
        conexao.open(params);
        d.situacao = SituacaoBase::Aberta;
    } catch (const db::DbError &e) {
        if (e.hasCode(kJaAbertaPorOutraInstancia))
            d.situacao = SituacaoBase::EmUsoPorServidor;
        else if (e.hasCode(db::gds::BadDbFormat) || e.message().contains("File size is less than expected"))
            d.situacao = SituacaoBase::NaoEhBaseFirebird;
        else
            d.situacao = SituacaoBase::OutraFalha;
        d.detalhe = e.message();
    }
    return d;
}

}  // namespace q582
