#pragma once
// Folders and run values of one SIGAP test, and the records of a file in a form a table
// of cases can hold.

#include "sigap/ArquivoSigap.h"
#include "sigap/ExecucaoSigap.h"
#include "sigap/EsquemaSigap.h"
#include "support/ArquivoDados.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace q582::teste {

class PastasSigap {
public:
    PastasSigap()
    {
        QDir(m_dir.path()).mkpath(QStringLiteral("D"));
        QDir(m_dir.path()).mkpath(QStringLiteral("XML"));
    }
    QString dados() const { return m_dir.path() + QStringLiteral("/D/"); }
    QString saida() const { return m_dir.path() + QStringLiteral("/XML/"); }
    // Entity 12, exercise 2013, third quadrimester, sixth bimester.
    sigap::ValoresExecucao valores() const
    {
        return {saida(), dados(), QStringLiteral("12"), QStringLiteral("2013"), QStringLiteral("12"),
                QStringLiteral("12"), QStringLiteral("12")};
    }

private:
    QTemporaryDir m_dir;
};

// "v1|v2|..." of the given elements of record `i`.
inline QString Linha(const sigap::RegistrosSigap &r, int i, const QStringList &elementos)
{
    QStringList v;
    for (const QString &e : elementos)
        v << r.Valor(i, e);
    return v.join(u'|');
}

// Every record as Linha gives it.
inline QStringList Linhas(const sigap::RegistrosSigap &r, const QStringList &elementos)
{
    QStringList l;
    for (int i = 0; i < r.Quantidade(); ++i)
        l << Linha(r, i, elementos);
    return l;
}

// The fixture of the file writers' tests: the folders and the run's values.
class TesteEscritoresSigap : public ::testing::Test {
protected:
    PastasSigap pastas;
    sigap::ValoresExecucao v = pastas.valores();

    // Writes the file and checks it against the court's schema; returns its bytes.
    QByteArray Grava(const sigap::LeiauteSigap &l, sigap::RegistrosSigap (*monta)(const sigap::ValoresExecucao &))
    {
        EXPECT_TRUE(sigap::GravaArquivo(v, l, monta));
        const QByteArray bytes = LeArquivo(v.PastaXML + l.raiz + QStringLiteral(".xml"));
        EXPECT_ESQUEMA_SIGAP(bytes);
        return bytes;
    }
};

}  // namespace q582::teste
