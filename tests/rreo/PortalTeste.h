#pragma once
// The portal rows an annex run leaves: "EXERCICIO|ENTIDADE|GRUPO|SUBGRUPO|RELATORIO|
// CODIGOREL|PERIODO", and whether each row's PDF is the file the run saved.
#include "platform/db/Connection.h"
#include "platform/db/Query.h"

#include <QFile>
#include <QStringList>

namespace q582::teste {

inline QStringList LinhasPortal(db::Connection &conexao, const QString &pdf)
{
    QFile arquivo(pdf);
    const QByteArray salvo = arquivo.open(QIODevice::ReadOnly) ? arquivo.readAll() : QByteArray();
    QStringList linhas;
    db::Query q(conexao, QStringLiteral("SELECT EXERCICIO, ENTIDADE, GRUPO, SUBGRUPO, RELATORIO, CODIGOREL, PERIODO, PDF "
                                        "FROM TAB_TRANSP_WEB ORDER BY CODIGO"));
    for (q.open(); !q.eof(); q.next()) {
        QStringList campos;
        for (int i = 0; i < 7; ++i) campos << q.value(i).toString();
        campos << (q.value(7).toByteArray() == salvo && !salvo.isEmpty() ? QStringLiteral("PDF salvo")
                                                                          : QStringLiteral("PDF diferente"));
        linhas << campos.join(u'|');
    }
    return linhas;
}

}  // namespace q582::teste
