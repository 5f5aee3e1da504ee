/*
 * Keeps a process-wide table from data file name to the database table and key fields its rows
 * come from, and turns an entry into a hint for error messages. An origin is registered first,
 * looked up later by path, and the hint built from a row's key values is added to the DataSetError
 * raised while that row is written.
 */
#include "platform/dataset/OrigemCadastro.h"

#include "platform/dataset/DataSetTypes.h"

#include <QFileInfo>
#include <QHash>
#include <QMutex>

namespace q582 {

namespace {

struct RegistroOrigensCadastro {
    QMutex trava;
    QHash<QString, OrigemCadastro> porArquivo;  // by the file name in upper case
};

RegistroOrigensCadastro &registroOrigensCadastro()
{
    static RegistroOrigensCadastro r;
    return r;
}

}  // namespace

void RegistraOrigemCadastro(const QString &arquivo, const OrigemCadastro &origem)
{
    RegistroOrigensCadastro &r = registroOrigensCadastro();
    const QMutexLocker trava(&r.trava);
    // The folder is dropped and the name upper-cased, so "C:/tmp/a.xml" and "A.XML" share one
    // entry; registering again replaces it.
    r.porArquivo.insert(QFileInfo(arquivo).fileName().toUpper(), origem);
}

std::optional<OrigemCadastro> OrigemCadastroDe(const QString &caminho)
{
    RegistroOrigensCadastro &r = registroOrigensCadastro();
    const QMutexLocker trava(&r.trava);
    const auto it = r.porArquivo.constFind(QFileInfo(caminho).fileName().toUpper());
    if (it == r.porArquivo.constEnd()) return std::nullopt;
    // The copy is made while the lock is held, so a later insert cannot disturb it.
    return it.value();
}

QString IndicacaoCadastro(const OrigemCadastro &origem, const std::function<QString(const QString &campo)> &valor)
{
    QStringList partes;
    for (const CampoChaveCadastro &c : origem.chave) {
        const QString v = valor(c.campo).trimmed();
        if (!v.isEmpty()) partes << c.rotulo + u' ' + v;
    }
    if (partes.isEmpty()) return {};
    return QStringLiteral("Corrija o cadastro: tabela %1, %2.").arg(origem.tabela, partes.join(QStringLiteral(", ")));
}

void EscreveDoCadastro(const QString &indicacao, const std::function<void()> &escreve)
{
    try {
        escreve();
    } catch (const DataSetError &e) {
        // With no hint to add, the same exception goes on unchanged.
        if (indicacao.isEmpty()) throw;
        throw DataSetError(e.kind(), e.mensagem() + u'\r' + indicacao);
    }
}

}  // namespace q582
