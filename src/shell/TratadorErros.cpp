#include "shell/TratadorErros.h"

#include "platform/ErroAplicacao.h"
#include "platform/dataset/DataSetTypes.h"
#include "platform/db/Connection.h"
#include "platform/db/DbError.h"
#include "platform/db/Query.h"

#include <QCoreApplication>

#include <functional>
#include <optional>
#include <typeinfo>
#include <variant>

namespace q582 {
namespace {

TratadorErros *g_tratador = nullptr;

// Which shared datasets show the message of a refused change and which decide its fate.
struct ReconciliacaoDataSet {
    DataSetTdm dataset;
    bool mostraMensagem;
    bool decide;  // false: the dataset's default action
};

constexpr ReconciliacaoDataSet kReconciliacao[] = {
    {DataSetTdm::cdsClasse, true, true},
    {DataSetTdm::cdsClasseA, false, true},
    {DataSetTdm::cdsParamOrc, true, false},
    {DataSetTdm::cdsParamEdu, false, false},
    {DataSetTdm::DSTABWEB, false, false},
};

std::optional<MensagemErro> mensagemBanco(const db::DbError &e, const ContatoSuporte &suporte)
{
    const QString &m = e.message();
    // A procedure the database lacks, or arguments it does not take: the tables below have
    // no row for them (an unknown table or column has its own).
    if (const auto falta = e.missingObject(); falta && (falta->kind == db::MissingObject::Kind::Procedure ||
                                                         falta->kind == db::MissingObject::Kind::ProcedureArguments))
        return MensagemObjetoAusente(e, QStringLiteral("O módulo"));
    if (e.isEngineError()) {
        // A lost connection first, whatever its code: reopening it is the only way on.
        if (auto r = MensagemConexaoPerdida(m)) return r;
        // A code the table does not know falls through to the text, never to silence.
        if (auto r = MensagemPorCodigo(e.codes(), m, suporte)) return r;
    }
    return MensagemPorTexto(m, suporte);
}

// The module's own failures carry the text meant for the user.
MensagemErro comoEla(const QString &texto)
{
    return {texto, TipoDialogo::Personalizado, {}, AcaoErro::Nenhuma};
}

std::optional<MensagemErro> mensagemPara(const std::exception_ptr &erro, const ContatoSuporte &suporte)
{
    try {
        std::rethrow_exception(erro);
    } catch (const AbortoSilencioso &) {
        return std::nullopt;  // its message has been shown already
    } catch (const db::DbError &e) {
        return mensagemBanco(e, suporte);
    } catch (const DataSetError &e) {
        if (auto r = MensagemDataSet(e, suporte)) return r;
        if (e.kind() == DataSetError::Kind::Conversion || e.kind() == DataSetError::Kind::OutOfRange)
            return MensagemConversao(e.mensagem());
        return comoEla(e.mensagem());
    } catch (const ErroAplicacao &e) {
        return comoEla(e.mensagem());
    } catch (const std::logic_error &) {
        return MensagemErroInterno();
    } catch (const std::bad_cast &) {
        return MensagemErroInterno();
    } catch (const std::bad_function_call &) {
        return MensagemErroInterno();
    } catch (const std::bad_optional_access &) {
        return MensagemErroInterno();
    } catch (const std::bad_variant_access &) {
        return MensagemErroInterno();
    } catch (const std::exception &e) {
        return MensagemOutroErro(QString::fromUtf8(e.what()), suporte);
    } catch (...) {
        return MensagemErroInterno();
    }
}

}  // namespace

TratadorErros::TratadorErros(ContatoSuporte suporte, AcoesErro acoes)
    : m_suporte(std::move(suporte)), m_acoes(std::move(acoes))
{
}

TratadorErros &TratadorErros::atual()
{
    static TratadorErros padrao;
    return g_tratador ? *g_tratador : padrao;
}

void TratadorErros::instala(TratadorErros *tratador) { g_tratador = tratador; }

void TratadorErros::mostra(const MensagemErro &m) noexcept
{
    try {
        MensagemDlg(m.texto, m.tipo, BotaoOk, m.titulo);
    } catch (...) {
        // Nothing is left to tell the user with.
    }
}

void TratadorErros::executa(AcaoErro acao) noexcept
{
    try {
        if (acao == AcaoErro::ReabreConexao && m_acoes.reabreConexao) m_acoes.reabreConexao();
        if (acao == AcaoErro::DesfazTransacao && m_acoes.desfazTransacao) m_acoes.desfazTransacao();
    } catch (...) {
        // The message already asked the user to try again; the next attempt reports
        // whatever is still wrong.
    }
}

void TratadorErros::AppException(const std::exception_ptr &erro) noexcept
{
    if (!erro) return;
    const std::optional<MensagemErro> m = mensagemPara(erro, m_suporte);
    if (!m) return;
    mostra(*m);
    executa(m->acao);
}

void TratadorErros::TrataErroBanco(const QString &mensagem) noexcept
{
    try {
        mostraErroBanco(mensagem, MensagensErroBanco(mensagem));
    } catch (...) {
        // Out of memory building a text: nothing is left to tell the user with.
    }
}

void TratadorErros::TrataErroExecucao(const std::exception &erro, const QString &quem) noexcept
{
    try {
        if (MostraObjetoAusente(erro, quem)) return;
        const auto *aplicacao = dynamic_cast<const ErroAplicacao *>(&erro);
        TrataErroBanco(aplicacao ? aplicacao->mensagem() : QString::fromUtf8(erro.what()));
    } catch (...) {
        // Out of memory building a text: nothing is left to tell the user with.
    }
}

void TratadorErros::mostraErroBanco(const QString &mensagem, const std::vector<MensagemErro> &mensagens) noexcept
{
    bool mostrou = false;
    bool bloqueioFalhou = false;
    const auto mostraAposEventos = [this](const MensagemErro &m) {
        // Let the window behind the box repaint first.
        if (QCoreApplication::instance()) QCoreApplication::processEvents();
        mostra(m);
    };
    for (const MensagemErro &m : mensagens) {
        if (m.acao == AcaoErro::LeBloqueio) {
            try {
                if (!m_acoes.leBloqueio) throw std::bad_function_call();
                const MensagemErro bloqueio = MensagemBloqueio(m_acoes.leBloqueio(), mensagem);
                mostraAposEventos(bloqueio);
                mostrou = true;
            } catch (...) {
                bloqueioFalhou = true;
            }
            continue;
        }
        mostraAposEventos(m);
        mostrou = true;
        executa(m.acao);
    }
    if (!mostrou || bloqueioFalhou) mostraAposEventos(MensagemErroBancoGeral(mensagem));
}

AcaoErroDados TratadorErros::ErroAoGravar(const QString &mensagem) noexcept
{
    TrataErroBanco(mensagem);
    return AcaoErroDados::Abortar;
}

AcaoErroDados TratadorErros::ErroAoGravar(const DataSetError &erro) noexcept
{
    try {
        mostraErroBanco(erro.mensagem(), MensagensErroBanco(erro));
    } catch (...) {
    }
    return AcaoErroDados::Abortar;
}

AcaoErroDados TratadorErros::ErroAoReconciliar(DataSetTdm dataset, TipoAlteracao alteracao,
                                               const QString &mensagem) noexcept
{
    for (const ReconciliacaoDataSet &r : kReconciliacao) {
        if (r.dataset != dataset) continue;
        if (r.mostraMensagem) TrataErroBanco(mensagem);
        if (!r.decide) return AcaoErroDados::Padrao;
        return alteracao == TipoAlteracao::Exclusao ? AcaoErroDados::Cancelar : AcaoErroDados::Pular;
    }
    return AcaoErroDados::Padrao;
}

void TrataErroBanco(const QString &mensagem) { TratadorErros::atual().TrataErroBanco(mensagem); }

void TrataErroExecucao(const std::exception &erro, const QString &quem)
{
    TratadorErros::atual().TrataErroExecucao(erro, quem);
}

bool MostraObjetoAusente(const std::exception &erro, const QString &quem)
{
    const std::optional<MensagemErro> m = MensagemObjetoAusente(erro, quem);
    if (m) MensagemDlg(m->texto, m->tipo, BotaoOk, m->titulo);
    return m.has_value();
}

BloqueioBanco LeBloqueioBanco(const db::ConnectionParams &params)
{
    db::Connection conexao(params);
    db::Query q(conexao, QStringLiteral("SELECT BLOQBANCO, BLOQNOME, BLOQMSG FROM CADCLI"));
    q.open();
    BloqueioBanco b;
    if (!q.eof()) {
        b.bloqueado = q.value(0).toString().trimmed() == u"S";
        b.nome = q.value(1).toString().trimmed();
        b.mensagem = q.value(2).toString().trimmed();
    }
    q.close();
    return b;
}

}  // namespace q582
