/*
 * Keeps a two-row table of percentages over five years, the applied and the minimum, in a data
 * file of the given folder. Cria_Tabela_Anx16_Q168 makes the file when it is absent, and Abre then
 * loads it and binds the dataset to it. OfereceDemaisAnos can fill ANO2 to ANO5 of the minimum row
 * from ANO1 through DemaisAnos; it posts to the dataset and leaves the file to be written at
 * close.
 */
#include "rreo/anexo16/IndiceSaude.h"

#include "platform/Dialogo.h"

#include <QDir>
#include <QFile>

#include <cmath>

namespace q582 {

namespace {

const QString Seq = QStringLiteral("SEQ");

QString ano(int i) { return QStringLiteral("ANO%1").arg(i); }

}  // namespace

void IndiceSaude::Cria_Tabela_Anx16_Q168(ClientDataSet &DataSet, const QString &Dir)
{
    const QString arquivo = QDir(Dir).filePath(QString::fromLatin1(Arquivo));
    // An existing file is kept, so percentages already entered survive, and DataSet is not
    // touched.
    if (QFile::exists(arquivo)) return;
    DataSet.Close();
    // Unbound after the Close, so the new structure is not stored over a file the dataset was tied
    // to before.
    DataSet.SetFileName(QString());
    DataSet.FieldDefs().Clear();
    DataSet.FieldDefs().Add(QStringLiteral("NOME"), FieldType::String, 20);
    for (int i = 1; i <= 5; ++i) DataSet.FieldDefs().Add(ano(i), FieldType::Float);
    DataSet.FieldDefs().Add(Seq, FieldType::Float);
    DataSet.CreateDataSet();
    const std::pair<int, const char16_t *> linhas[] = {{SeqAplicado, u"% Aplicado"}, {SeqMinimo, u"% Mínimo a Aplicar"}};
    for (const auto &[seq, nome] : linhas) {
        DataSet.Append();
        DataSet.FieldByName(QStringLiteral("NOME")).SetAsString(QString::fromUtf16(nome));
        DataSet.FieldByName(Seq).SetAsFloat(seq);
        DataSet.Post();
    }
    DataSet.SaveToFile(arquivo);
    DataSet.Close();
}

void IndiceSaude::Abre(ClientDataSet &cdsXML, const QString &Dir)
{
    cdsXML.Close();
    cdsXML.SetFileName(QString());
    cdsXML.LoadFromFile(QDir(Dir).filePath(QString::fromLatin1(Arquivo)));
    // Bound only once the file has been read: a file that could not be read is never
    // written over by the next close.
    cdsXML.SetFileName(QDir(Dir).filePath(QString::fromLatin1(Arquivo)));
    cdsXML.SetIndexFieldNames(Seq);  // the grid and the report list the rows by SEQ
    cdsXML.First();
}

QStringList IndiceSaude::TitulosColunas(int ano)
{
    QStringList t{QStringLiteral("ANO")};
    // For 2004 the titles run from 2000 to 2004, oldest first, in step with ANO1 to ANO5.
    for (int i = 4; i >= 0; --i) t << QString::number(ano - i);
    return t;
}

std::array<double, 4> IndiceSaude::DemaisAnos(double m)
{
    if (m <= 7) return {8.6, 10.2, 11.8, MinimoFinal};
    // A first year already at or above the target is not carried on: the later years get
    // MinimoFinal itself.
    if (m >= MinimoFinal) return {MinimoFinal, MinimoFinal, MinimoFinal, MinimoFinal};
    // Each year closes one fifth of the gap, rounded to four decimals. Were MinimoFinal 15, an m
    // of 10 would give 11, 12 and 13, and the last year goes straight to the target.
    const auto passo = [m](int k) { return std::round((m + k * (MinimoFinal - m) / 5) * 10000) / 10000; };
    return {passo(1), passo(2), passo(3), MinimoFinal};
}

bool IndiceSaude::OfereceDemaisAnos(ClientDataSet &cdsXML, const QString &tituloPrimeiroAno)
{
    if (!cdsXML.Active()) return false;
    const bool editando = cdsXML.State() == DataSetState::Edit || cdsXML.State() == DataSetState::Insert;
    bool calculou = false;
    // The question comes last in the condition, so the user is asked only when the other three
    // tests hold.
    if (cdsXML.FieldByName(ano(1)).AsFloat() > 0 && editando && tituloPrimeiroAno == u"2000" &&
        MensagemDlg(QStringLiteral("Deseja que o Indice de Aplicação Mínima para os Demais Anos Seja Calculado?"),
                    TipoDialogo::Confirmacao, BotaoSim | BotaoNao) == BotaoSim) {
        // Posted before the move, so a first-year value just typed is stored when the minimum row
        // is read. The post also ends the edit state, hence the new Edit below.
        cdsXML.Post();
        if (cdsXML.Locate(Seq, SeqMinimo)) {
            const std::array<double, 4> anos = DemaisAnos(cdsXML.FieldByName(ano(1)).AsFloat());
            cdsXML.Edit();
            for (int i = 0; i < 4; ++i) cdsXML.FieldByName(ano(i + 2)).SetAsFloat(anos.at(std::size_t(i)));
            calculou = true;
        }
    }
    // Reached with or without a calculation: it stores the computed years, or the user's own
    // pending edit when the answer was no or nothing was asked.
    if (cdsXML.State() == DataSetState::Edit || cdsXML.State() == DataSetState::Insert) cdsXML.Post();
    return calculou;
}

}  // namespace q582
