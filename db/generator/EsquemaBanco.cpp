#include "EsquemaBanco.h"

#include "platform/db/Connection.h"
#include "platform/db/DbError.h"
#include "platform/db/ScriptRunner.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>


namespace q582::gerador {
namespace {

const QString Raiz = QStringLiteral(":/q582/db/");

// The folders of the structure scripts: the suite's tables, the demo's own tables and
// triggers beneath the named objects, the suite's views and procedures.
const char *const Pastas[] = {"schema", "interno", "procedures"};

}  // namespace

QStringList EsquemaBanco::scripts()
{
    // The numbers of the file names run across the folders: each script comes after
    // every object it names.
    QMap<QString, QString> porNome;
    for (const char *pasta : Pastas) {
        const QDir dir(Raiz + QLatin1String(pasta));
        for (const QString &nome : dir.entryList({QStringLiteral("*.sql")}, QDir::Files))
            porNome.insert(nome, dir.filePath(nome));
    }
    return porNome.values();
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

void EsquemaBanco::criarBanco(const QString &arquivo)
{
    db::ConnectionParams params;
    params.database = arquivo;
    // Generated databases hold demo and test data only: without forced writes each
    // commit need not wait for the disk, which makes building them several times faster.
    db::Connection::create(params, 8192, false);
    db::Connection conexao(params);
    aplicar(conexao);
    conexao.close();
}

}  // namespace q582::gerador
