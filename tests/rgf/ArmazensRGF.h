#pragma once
// The stores an RGF window test starts from: the year's row of the RCL totals
// ("ANX3_RCL_TOT.XML") with the given fields, and the Senate limits store with the given
// percentages typed in every period column of the chosen rows; one RCL field changed.
#include "figures/Anexo3_RCL_Q204.h"
#include "figures/Limites_SF.h"
#include "platform/Currency.h"
#include "platform/dataset/ClientDataSet.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace q582::teste {

inline void GravaTotaisRCL(const QString &pasta, int ano, const std::vector<std::pair<const char *, int>> &campos)
{
    QFile::remove(QDir(pasta).filePath(QStringLiteral("ANX3_RCL_TOT.XML")));
    ClientDataSet cds;
    Anexo3_RCL_Q204::CRIA_ARQUIVO_TOT(cds, pasta, ano);
    cds.LoadFromFile(QDir(pasta).filePath(QStringLiteral("ANX3_RCL_TOT.XML")));
    ASSERT_TRUE(cds.Locate(QStringLiteral("ANO"), ano));
    cds.Edit();
    for (const auto &[campo, valor] : campos) cds.FieldByName(QString::fromLatin1(campo)).SetAsCurrency(valor);
    cds.Post();
    cds.SaveToFile();
    cds.Close();
}

// One field of the year's RCL row changed to `valor` (a figure with centavos); the rest of
// the totals file as it was.
inline void AlteraTotalRCL(const QString &pasta, int ano, const char *campo, Currency valor)
{
    const QString arquivo = QDir(pasta).filePath(QStringLiteral("ANX3_RCL_TOT.XML"));
    ClientDataSet cds;
    cds.LoadFromFile(arquivo);
    ASSERT_TRUE(cds.Locate(QStringLiteral("ANO"), ano));
    cds.Edit();
    cds.FieldByName(QString::fromLatin1(campo)).SetAsCurrency(valor);
    cds.Post();
    cds.SaveToFile(arquivo);
}

// `chave` "TIPO" or "SEQ"; each pair: the row's key value and its percentage.
inline void GravaLimites(const QString &arquivo, const QString &chave, const std::vector<std::pair<QVariant, double>> &linhas)
{
    QFile::remove(arquivo);
    ClientDataSet limites;
    Limites_SF::CRIA_ARQUIVO(limites, arquivo);
    limites.Close();
    limites.SetFileName({});
    limites.LoadFromFile(arquivo);
    for (const auto &[valor, percentual] : linhas) {
        ASSERT_TRUE(limites.Locate(chave, valor));
        limites.Edit();
        for (const char *c : {"QUAD1", "QUAD2", "QUAD3"}) limites.FieldByName(QString::fromLatin1(c)).SetAsFloat(percentual);
        limites.Post();
    }
    limites.SaveToFile(arquivo);
}

}  // namespace q582::teste
