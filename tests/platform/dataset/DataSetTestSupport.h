#pragma once
// Small helpers shared by the dataset tests: defining a table in one line and reading a
// column in the dataset's current order.

#include "platform/dataset/ClientDataSet.h"

#include <QFile>
#include <QStringList>

#include <initializer_list>
#include <tuple>

namespace q582::test {

struct Col {
    const char *name;
    FieldType type;
    int size = 0;
};

// Defines the fields and creates the dataset empty and open.
inline void define(ClientDataSet &cds, std::initializer_list<Col> cols)
{
    cds.FieldDefs().Clear();
    for (const Col &c : cols) cds.FieldDefs().Add(QString::fromUtf8(c.name), c.type, c.size);
    cds.CreateDataSet();
}

// The texts of one field, record by record in the current order (cursor left at Eof).
inline QStringList column(ClientDataSet &cds, const QString &field)
{
    QStringList out;
    for (cds.First(); !cds.Eof(); cds.Next()) out << cds.FieldByName(field).AsString();
    return out;
}

inline QByteArray readFile(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

inline void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(bytes) != bytes.size())
        throw std::runtime_error("cannot write test file");
}

}  // namespace q582::test
