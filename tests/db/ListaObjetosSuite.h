#pragma once
// The declared list of the suite's database objects the module may name,
// db/objetos_da_suite.txt: one object a line, "NAME kind", '#' comments.

#include <QFile>
#include <QMap>
#include <QRegularExpression>
#include <QSet>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

namespace q582::teste {

inline const QString ArquivoListaObjetosSuite = QStringLiteral(Q582_SOURCE_DIR "/db/objetos_da_suite.txt");

// Name -> kind ("tabela", "visão", "procedimento"), from the list's text; `erros` gets
// every line that is not "NAME kind" with a kind of those, or names an object again.
inline QMap<QString, QString> leLista(const QString &texto, QStringList &erros)
{
    static const QSet<QString> tipos = {QStringLiteral("tabela"), QStringLiteral(u"visão"),
                                        QStringLiteral("procedimento")};
    static const QRegularExpression brancos(QStringLiteral("\\s+"));
    QMap<QString, QString> lista;
    const QStringList linhas = texto.split(u'\n');
    for (qsizetype i = 0; i < linhas.size(); ++i) {
        const QString linha = linhas.at(i).trimmed();
        if (linha.isEmpty() || linha.startsWith(u'#')) continue;
        const QStringList partes = linha.split(brancos);
        if (partes.size() != 2 || !tipos.contains(partes.at(1)) || lista.contains(partes.at(0)))
            erros << QStringLiteral("linha %1: %2").arg(i + 1).arg(linha);
        else
            lista.insert(partes.at(0), partes.at(1));
    }
    return lista;
}

// The list of the source tree; a malformed line fails the test that reads it.
inline QMap<QString, QString> listaDeclarada()
{
    QFile arquivo(ArquivoListaObjetosSuite);
    if (!arquivo.open(QIODevice::ReadOnly)) {
        ADD_FAILURE() << "sem a lista " << ArquivoListaObjetosSuite.toStdString();
        return {};
    }
    QStringList erros;
    const QMap<QString, QString> lista = leLista(QString::fromUtf8(arquivo.readAll()), erros);
    EXPECT_TRUE(erros.isEmpty()) << erros.join(u'\n').toStdString();
    return lista;
}

}  // namespace q582::teste
