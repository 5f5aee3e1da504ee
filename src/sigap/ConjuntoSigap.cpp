#include "sigap/ConjuntoSigap.h"

#include "platform/ErroAplicacao.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace q582::sigap {

namespace {

// A move inside one disk: old name, new name.
struct Movimento {
    QString de, para;
};

// Moves `de` to `para`; empty on success, otherwise the reason in the user's words.
QString Move(const QString &de, const QString &para)
{
    if (QFileInfo::exists(para))
        return u"já há na pasta um item com o nome %1"_s.arg(QFileInfo(para).fileName());
    QFile arquivo(de);
    if (!arquivo.rename(para))
        return arquivo.errorString();
    return {};
}

}  // namespace

QStringList ArquivosNaPasta(const QString &pasta, const QStringList &arquivos)
{
    QStringList achados;
    const QStringList nomes = QDir(pasta).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
    for (const QString &nome : nomes)
        if (std::any_of(arquivos.begin(), arquivos.end(),
                        [&](const QString &a) { return a.compare(nome, Qt::CaseInsensitive) == 0; }))
            achados << nome;
    return achados;
}

ConjuntoSigap::ConjuntoSigap(const QString &pasta)
    : m_pasta(pasta), m_temporaria(pasta + u".gerando-sigap-XXXXXX"_s)
{
    if (!m_temporaria.isValid())
        throw ErroAplicacao(u"Não foi possível gravar os arquivos na pasta %1: %2."_s.arg(
            QDir::toNativeSeparators(pasta), QDir(pasta).exists() ? m_temporaria.errorString() : u"a pasta não existe"_s));
}

ConjuntoSigap::~ConjuntoSigap() = default;

void ConjuntoSigap::Grava(const RegistrosSigap &registros)
{
    GerarXML(m_temporaria.path() + u'/', registros);
    m_arquivos << registros.Leiaute().raiz + u".xml"_s;
    // The window repaints between files.
    QCoreApplication::processEvents();
}

QStringList ConjuntoSigap::Confirma()
{
    const QString anteriores = m_temporaria.filePath(u"anteriores"_s);
    if (!QDir().mkpath(anteriores))
        throw ErroAplicacao(u"Não foi possível gravar os arquivos na pasta %1: a pasta temporária não aceita "
                            "arquivos."_s.arg(QDir::toNativeSeparators(m_pasta)));
    QList<Movimento> feitos;
    QString falha;
    for (const QString &arquivo : m_arquivos) {
        // The earlier file, in whatever letter case, goes aside first.
        for (const QString &antigo : ArquivosNaPasta(m_pasta, {arquivo})) {
            const Movimento m{m_pasta + antigo, anteriores + u'/' + antigo};
            if (const QString motivo = Move(m.de, m.para); !motivo.isEmpty()) {
                falha = u"Não foi possível substituir o arquivo %1: %2."_s.arg(
                    QDir::toNativeSeparators(m.de), motivo);
                break;
            }
            feitos << m;
        }
        if (!falha.isEmpty())
            break;
        const Movimento m{m_temporaria.filePath(arquivo), m_pasta + arquivo};
        if (const QString motivo = Move(m.de, m.para); !motivo.isEmpty()) {
            falha = u"Não foi possível gravar o arquivo %1: %2."_s.arg(QDir::toNativeSeparators(m.para), motivo);
            break;
        }
        feitos << m;
    }
    if (falha.isEmpty())
        return m_arquivos;

    // Everything back where it was, the last move first.
    QStringList presos;
    for (auto m = feitos.crbegin(); m != feitos.crend(); ++m)
        if (!Move(m->para, m->de).isEmpty())
            presos << u"%1 (era %2)"_s.arg(QDir::toNativeSeparators(m->para), QDir::toNativeSeparators(m->de));
    if (presos.isEmpty())
        throw ErroAplicacao(falha);
    // Never expected (a move just made cannot be undone): the temporary folder stays, and
    // the message says plainly where each file is.
    m_temporaria.setAutoRemove(false);
    throw ConjuntoIncompleto(u"%1\nATENÇÃO: estes arquivos não puderam voltar ao lugar: %2."_s.arg(falha, presos.join(u"; "_s)));
}

}  // namespace q582::sigap
