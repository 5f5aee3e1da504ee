#pragma once
// Data files (XML data packets) as the report windows leave them, written by a test from
// a list of fields and rows.

#include "platform/dataset/ClientDataSet.h"

#include <QList>
#include <QString>
#include <QVariantList>

namespace q582::teste {

struct CampoFixtura {
    QString nome;
    FieldType tipo = FieldType::Float;
};

// A data file with the given fields and rows (values in field order; invalid = NULL).
inline void GravaDados(const QString &arquivo, const QList<CampoFixtura> &campos, const QList<QVariantList> &linhas)
{
    ClientDataSet ds;
    for (const CampoFixtura &c : campos)
        ds.FieldDefs().Add(c.nome, c.tipo, c.tipo == FieldType::String ? 40 : 0);
    ds.CreateDataSet();
    for (const QVariantList &l : linhas)
        ds.AppendRecord(l);
    ds.MergeChangeLog();
    ds.SaveToFile(arquivo);
}

}  // namespace q582::teste
