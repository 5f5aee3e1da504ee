#pragma once
// The text an annex builder's golden file holds: one line per dataset line, in the
// dataset's display order, "ORDEM col col ..." (or another key) with "-" for an empty value. A line shown
// twice (a second run that did not empty the dataset) shows up as a difference too.
#include "platform/dataset/ClientDataSet.h"

#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

#include <map>
#include <span>

namespace q582::teste {

inline QString DumpAnexo(ClientDataSet &cds, std::span<const char *const> colunas, const char *chave = "ORDEM")
{
    QString r;
    for (cds.First(); !cds.Eof(); cds.Next()) {
        QStringList linha{QString::number(cds.FieldByName(chave).AsInteger())};
        for (const char *c : colunas) {
            const Field &f = cds.FieldByName(c);
            linha << (f.IsNull() ? QStringLiteral("-") : f.AsCurrency().toString(2));
        }
        r += linha.join(u' ') + u'\n';
    }
    return r;
}

// "col col ..." of the line keyed ORDEM = `ordem` ("-" for an empty column, "ausente"
// when no line has that key).
inline QString LinhaAnexo(ClientDataSet &cds, int ordem, const QStringList &colunas)
{
    if (!cds.Locate(QStringLiteral("ORDEM"), ordem)) return QStringLiteral("ausente");
    QStringList v;
    for (const QString &c : colunas) {
        const Field &f = cds.FieldByName(c);
        v << (f.IsNull() ? QStringLiteral("-") : f.AsCurrency().toString(2));
    }
    return v.join(u' ');
}

// "anexo01-receita-bimestre2-milhares.txt": the reference of one bimester in one unit.
inline QString ArquivoGolden(const QString &relatorio, int bimestre, int divisor)
{
    return QStringLiteral("%1-bimestre%2-%3.txt")
        .arg(relatorio)
        .arg(bimestre)
        .arg(divisor == 1 ? QStringLiteral("reais") : QStringLiteral("milhares"));
}

// A dump's lines keyed by ORDEM, for the checks of chosen lines; a key met twice fails.
inline std::map<int, QString> LinhasPorOrdem(const QString &dump)
{
    std::map<int, QString> r;
    for (const QString &linha : dump.split(u'\n', Qt::SkipEmptyParts)) {
        const int ordem = linha.section(u' ', 0, 0).toInt();
        EXPECT_TRUE(r.emplace(ordem, linha).second) << "line " << ordem << " twice";
    }
    return r;
}

}  // namespace q582::teste
