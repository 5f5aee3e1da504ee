/*
 * Creates annex store files, writes their default lines and turns failures into one user message.
 * CriaSeFaltar makes an empty file from a layout; LinhasPadrao then loads it, runs the caller's
 * callback and saves. That callback is expected to write through InsereLinha or InsereLinhaMensal,
 * which change only the dataset in memory. A line failure shows the message and throws
 * AbortoSilencioso, so LinhasPadrao discards the memory copy before it can reach the disk.
 */
#include "figures/ArquivoAnexo.h"

#include "platform/Dialogo.h"
#include "platform/dataset/ClientDataSet.h"
#include "shell/Caminhos.h"

#include <QFileInfo>

namespace q582 {

QString MensagemErroArmazem(const QString &arquivo)
{
    return QStringLiteral(u"Ocorreram erros na estrutura do arquivo XML usados para emitir esse relatório.\n"
                          u"Exclua o arquivo:\n")
        + arquivo + QStringLiteral(u"\nSe necessário Digite as informações novamente.");
}

namespace armazem {

QString Caminho(const QString &pasta, const QString &nome)
{
    return ArquivoNaPasta(pasta, nome);
}

FieldDef Campo(const QString &nome, FieldType tipo, int tamanho)
{
    FieldDef def;
    def.name = nome;
    def.type = tipo;
    def.size = tamanho;
    return def;
}

void AdicionaCamposMensais(LayoutArmazem &campos, FieldType tipoSeq)
{
    campos.push_back(Campo(QStringLiteral("SEQ"), tipoSeq));
    campos.push_back(Campo(QStringLiteral("TIPO"), FieldType::String, 2));
    campos.push_back(Campo(QStringLiteral("TPEM"), FieldType::String, 2));
    campos.push_back(Campo(QStringLiteral("IE"), FieldType::Integer));
    campos.push_back(Campo(QStringLiteral("DTLAN"), FieldType::Date));
    campos.push_back(Campo(QStringLiteral("CALCULO"), FieldType::String, 80));
    // The number is padded to two digits, so k = 7 gives VALOR07, the spelling the other units
    // look up.
    for (int k = 1; k <= 24; ++k)
        campos.push_back(Campo(QStringLiteral("VALOR%1").arg(k, 2, 10, QLatin1Char('0')), FieldType::Currency));
}

// With TPEM declared as size 2, "TIT" is stored as "TI", the mark the title pass compares against.
// A field without a size, or absent from the layout, returns the text whole.
QString TextoPadrao(const LayoutArmazem &campos, const QString &campo, const QString &texto)
{
    for (const FieldDef &def : campos)
        if (def.name == campo) return def.size > 0 ? texto.left(def.size) : texto;
    return texto;
}

void CriaSeFaltar(ClientDataSet &ds, const QString &caminho, const LayoutArmazem &campos)
{
    const QFileInfo info(caminho);
    if (QFileInfo::exists(ArquivoNaPasta(info.path() + u'/', info.fileName()))) return;
    // Closing comes before the name is cleared, since a close can write pending data to the file
    // still named.
    ds.Close();
    ds.SetFileName({});
    ds.FieldDefs().assign(campos);
    ds.CreateDataSet();
    ds.SaveToFile(caminho);
    ds.Close();
}

namespace {

// Leaves the dataset closed without writing what it holds in memory.
void descarta(ClientDataSet &ds, const QString &caminho)
{
    // The order matters: the half-edited record is cancelled, then the name is blanked so that
    // Close has no file to write to. The name is put back last because Guarda quotes it in its
    // message.
    if (ds.Active() && ds.State() != DataSetState::Browse) ds.Cancel();
    ds.SetFileName({});
    ds.Close();
    ds.SetFileName(caminho);
}

// Sizes are not compared and extra fields are accepted; only a missing field or another type
// throws.
void confereCampos(ClientDataSet &ds, const LayoutArmazem &campos)
{
    for (const auto &def : campos) {
        const Field *f = ds.FindField(def.name);
        if (!f || f->DataType() != def.type)
            throw DataSetError(DataSetError::Kind::Structure,
                               QStringLiteral(u"Campo %1 ausente ou de outro tipo.").arg(def.name));
    }
}

[[noreturn]] void avisaEAborta(ClientDataSet &ds)
{
    MensagemDlg(MensagemErroArmazem(ds.FileName()), TipoDialogo::Aviso, BotaoOk);
    throw AbortoSilencioso();
}

}  // namespace

void Guarda(ClientDataSet &ds, const std::function<void()> &corpo)
{
    try {
        corpo();
    } catch (const AbortoSilencioso &) {
        // The user has already been told, so this passes through without a second message.
        throw;
    } catch (const DataSetSaveError &e) {
        // The file is sound; the folder or disk refused the save. Telling the user to
        // delete it would lose what it holds.
        MensagemDlg(e.mensagem(), TipoDialogo::Erro, BotaoOk);
        throw AbortoSilencioso();
    } catch (const std::exception &) {
        avisaEAborta(ds);
    }
}

void LinhasPadrao(ClientDataSet &ds, const QString &caminho, const std::function<void()> &escreve)
{
    ds.Close();
    // Set before Open because the window's AfterOpen handler lays out its grid only when Tag is 0.
    ds.SetTag(1);
    ds.SetFileName(caminho);
    try {
        ds.Open();
        escreve();
        ds.SaveToFile(caminho);
    } catch (...) {
        // Catches everything, AbortoSilencioso included, so that Tag never stays at 1 after a
        // failure.
        descarta(ds, caminho);
        ds.SetTag(0);
        throw;
    }
    ds.Close();
    ds.SetTag(0);
}

void InsereLinha(ClientDataSet &ds, const LayoutArmazem &campos, const QString &campoChave,
                 const QVariant &chave, const std::function<void()> &preenche)
{
    try {
        // Checked before Locate and Append, so a store that does not fit is refused with no record
        // touched.
        confereCampos(ds, campos);
        if (!campoChave.isEmpty() && ds.Locate(campoChave, chave))
            ds.Edit();
        else
            ds.Append();
        preenche();
        ds.Post();
    } catch (const std::exception &) {
        // A failed preenche or Post leaves the record in edit; cancelling drops it before the
        // message appears.
        if (ds.Active() && ds.State() != DataSetState::Browse) ds.Cancel();
        avisaEAborta(ds);
    }
}

void InsereLinhaMensal(ClientDataSet &ds, const LayoutArmazem &campos, const QString &norde,
                       const QString &codre, const QString &recur, const QString &nocat,
                       const QVariant &seq, const QString &tipo, const QString &tpem,
                       const QString &calculo)
{
    InsereLinha(ds, campos, QStringLiteral("SEQ"), seq, [&] {
        ds.FieldByName(QStringLiteral("NORDE")).SetAsString(norde);
        ds.FieldByName(QStringLiteral("CODRE")).SetAsString(codre);
        ds.FieldByName(QStringLiteral("RECUR")).SetAsString(recur);
        ds.FieldByName(QStringLiteral("NOCAT")).SetAsString(nocat);
        // An appended line has no key yet; on an edited line this rewrites the value it was found
        // by.
        ds.FieldByName(QStringLiteral("SEQ")).SetValue(seq);
        ds.FieldByName(QStringLiteral("TIPO")).SetAsString(tipo);
        ds.FieldByName(QStringLiteral("TPEM")).SetAsString(tpem);
        ds.FieldByName(QStringLiteral("CALCULO")).SetAsString(calculo);
    });
}

}  // namespace armazem

}  // namespace q582
