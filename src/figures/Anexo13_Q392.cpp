/*
 * Creates and fills a table of yearly revenue, expense and balance, held in one dataset file per
 * folder. `CriaSemeada` drives it: it has the empty table written, loads that file back into its
 * own dataset, appends the zero rows and saves again. Both creating functions return at once when
 * the file exists, so a stored table is left untouched.
 */
#include "figures/Anexo13_Q392.h"

#include "platform/dataset/ClientDataSet.h"
#include "shell/Caminhos.h"

#include <QFile>

namespace q582::Anexo13_Q392 {

void DefineCampos(ClientDataSet &ds)
{
    ds.Close();
    ds.FieldDefs().Clear();
    ds.FieldDefs().Add(QStringLiteral("ANO"), FieldType::Integer);
    for (const char *v : {"RECEITA", "DESPESA", "SALDO"}) ds.FieldDefs().Add(QString::fromLatin1(v), FieldType::Currency);
}

void Cria_Tabela_Anx13_Q392(ClientDataSet &Q, const QString &Dir)
{
    const QString arquivo = ArquivoNaPasta(Dir, QString::fromLatin1(Arquivo));
    if (QFile::exists(arquivo)) return;
    DefineCampos(Q);
    Q.CreateDataSet();
    Q.SaveToFile(arquivo);
    // `Q` ends up closed, so `CriaSemeada` has to load the file before it can add rows.
    Q.Close();
}

void Incluir_Anx13(ClientDataSet &Q, int ANO)
{
    for (int ano = ANO; ano < ANO + Exercicios; ++ano) {
        if (Q.Locate(QStringLiteral("ANO"), ano)) continue;  // typed figures stay as they are
        Q.Append();
        Q.FieldByName(QStringLiteral("ANO")).SetAsInteger(ano);
        for (const char *v : {"RECEITA", "DESPESA", "SALDO"})
            Q.FieldByName(QString::fromLatin1(v)).SetAsCurrency(Currency());
        Q.Post();
    }
}

void CriaSemeada(const QString &Dir, int ano)
{
    const QString arquivo = ArquivoNaPasta(Dir, QString::fromLatin1(Arquivo));
    if (QFile::exists(arquivo)) return;
    ClientDataSet Q(QStringLiteral("Q"));
    Cria_Tabela_Anx13_Q392(Q, Dir);
    Q.LoadFromFile(arquivo);
    // With `ano` 2024 the rows run from 2023 to 2097.
    Incluir_Anx13(Q, ano - 1);
    Q.SaveToFile(arquivo);
}

}  // namespace q582::Anexo13_Q392
