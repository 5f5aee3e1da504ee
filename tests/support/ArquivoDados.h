#pragma once
// Data files (XML data packets) as the report windows leave them, written by a test from
// a list of fields and rows.

#include "platform/Currency.h"
#include "platform/dataset/ClientDataSet.h"

#include <QByteArray>
#include <QFile>
#include <QList>
#include <QString>
#include <QVariantList>

namespace q582::teste {

// Short spellings the tests' field lists and rows share.
inline constexpr auto S = FieldType::String;
inline constexpr auto F = FieldType::Float;
inline const QVariant N;  // a null value
inline QVariant moeda(double v) { return QVariant::fromValue(Currency::fromDouble(v)); }

// A file's bytes (empty when it cannot be read).
inline QByteArray le(const QString &arquivo)
{
    QFile f(arquivo);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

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
