#pragma once
// A court code template as data (anexo > grupo > linha), and its writer as the XML data
// packet the export reads. The court's own templates come with the suite; this writer
// serves the demonstration stand-ins and the tests' fixtures.

#include <QList>
#include <QString>

namespace q582 {

struct LinhaModeloLrf {
    QString numero;
    QString descricao;
};

struct GrupoModeloLrf {
    QString numero;
    QString descricao;
    QList<LinhaModeloLrf> linhas;
};

struct AnexoModeloLrf {
    QString numero;
    QString tipo;
    QString descricao;
    QList<GrupoModeloLrf> grupos;
};

// Writes the template (whole-file save). Throws ErroAplicacao/DataSetError naming the file.
void GravaModeloLrf(const QString &arquivo, const QList<AnexoModeloLrf> &anexos);

}  // namespace q582
