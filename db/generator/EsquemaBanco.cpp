#include "EsquemaBanco.h"

#include "platform/db/Connection.h"
#include "platform/db/DbError.h"
#include "platform/db/ScriptRunner.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <firebird/Interface.h>
#include <ibase.h>

namespace q582::gerador {
namespace {

const QString Raiz = QStringLiteral(":/q582/db/");

QStringList scriptsDaPasta(const QString &pasta)
{
    QStringList lista;
    const QDir dir(Raiz + pasta);
    for (const QString &nome : dir.entryList({QStringLiteral("*.sql")}, QDir::Files, QDir::Name))
        lista << dir.filePath(nome);
    return lista;
}

}  // namespace

QStringList EsquemaBanco::scripts()
{
    return scriptsDaPasta(QStringLiteral("schema")) + scriptsDaPasta(QStringLiteral("procedures"));
}

QString EsquemaBanco::texto(const QString &script)
{
    QFile arquivo(script);
    if (!arquivo.open(QIODevice::ReadOnly))
        throw db::DbError(QStringLiteral("Script da estrutura do banco não encontrado: ") + script);
    // The scripts are plain ASCII.
    return QString::fromLatin1(arquivo.readAll());
}

void EsquemaBanco::aplicar(db::Connection &conexao)
{
    const QStringList lista = scripts();
    if (lista.isEmpty())
        throw db::DbError(QStringLiteral("Os scripts da estrutura do banco não foram incluídos no programa."));
    db::ScriptRunner executor(conexao);
    for (const QString &script : lista)
        executor.run(texto(script), QFileInfo(script).fileName());
}

void EsquemaBanco::definirGravacaoForcada(const QString &arquivo, bool forcada)
{
    // A setting of the database header, changed by one attachment that asks for it.
    Firebird::IMaster *master = Firebird::fb_get_master_interface();
    Firebird::IStatus *status = master->getStatus();
    Firebird::CheckStatusWrapper st(status);
    auto ok = [&] { return !(st.getState() & Firebird::IStatus::STATE_ERRORS); };

    Firebird::IXpbBuilder *dpb = master->getUtilInterface()->getXpbBuilder(&st, Firebird::IXpbBuilder::DPB, nullptr, 0);
    if (ok()) dpb->insertString(&st, isc_dpb_user_name, db::ConnectionParams{}.user.toUtf8().constData());
    if (ok()) dpb->insertInt(&st, isc_dpb_force_write, forcada ? 1 : 0);
    Firebird::IAttachment *anexo = nullptr;
    if (ok()) {
        const QByteArray caminho = QFile::encodeName(arquivo);
        anexo = master->getDispatcher()->attachDatabase(&st, caminho.constData(), dpb->getBufferLength(&st),
                                                        dpb->getBuffer(&st));
    }
    if (anexo && ok()) {
        anexo->detach(&st);
        if (ok()) anexo = nullptr;  // a successful detach releases it
    }
    if (anexo) anexo->release();
    const bool falhou = !ok();
    const db::DbError erro = falhou ? db::DbError::fromStatus(status, QStringLiteral("Gravação forçada de ") + arquivo)
                                    : db::DbError(QString());
    if (dpb) dpb->dispose();
    status->dispose();
    if (falhou) throw erro;
}

void EsquemaBanco::criarBanco(const QString &arquivo)
{
    db::ConnectionParams params;
    params.database = arquivo;
    db::Connection::create(params);
    definirGravacaoForcada(arquivo, false);
    db::Connection conexao(params);
    aplicar(conexao);
    conexao.close();
}

}  // namespace q582::gerador
