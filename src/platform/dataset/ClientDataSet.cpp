/*
 * Keeps a table in memory behind a cursor, with filter, order, editing, search, nested tables and
 * saving to a file. The rows live in a DataStore that several cursors may share; m_view holds the
 * ids of the records this cursor shows, in its order, and m_pos is an index into it. An edit is
 * made in m_buffer and reaches the store in postRecord. Methods that read m_view first call
 * ensureView, which rebuilds it when the store's version has moved, and cursor moves first settle
 * a pending edit through checkBrowseMode. Detail datasets show a nested table of the master's
 * current row and follow it through masterChanged.
 */
#include "platform/dataset/ClientDataSet.h"

#include "platform/dataset/Collation.h"
#include "platform/dataset/DataPacket.h"
#include "platform/dataset/DataSetProvider.h"
#include "platform/dataset/FilterExpression.h"
#include "platform/dataset/SortKey.h"
#include "platform/dataset/ValueConversion.h"

#include "platform/Dialogo.h"
#include "platform/GravacaoAtomica.h"
#include "platform/TextoXml.h"

#include <QDebug>
#include <QFileInfo>

#include <algorithm>

namespace q582 {

using detail::DataStore;
using detail::Storage;
using detail::storageOf;

namespace {

// A data packet saved at the path a file name stands for in its folder. Over the file
// the rows were read from, only while it still holds what was read (GravaArquivoConferido);
// the rows then remember the file as they left it.
struct Gravacao {
    // The resolved path, filled in on success and failure alike, so that messages can name the
    // file really meant.
    QString caminho;
    QString motivo;          // why it was not saved; empty once saved (or when `alterado`)
    bool alterado = false;   // not saved: someone wrote the file since it was read
};

// Builds the whole packet before touching the disk, so a value the file cannot hold leaves the old
// file as it was. The outcome comes back in the struct: a reason, `alterado`, or neither when the
// save worked.
Gravacao gravaPacote(DataStore &store, const QString &fileName)
{
    const QString caminho = detail::resolveFileName(fileName);
    QByteArray pacote;
    try {
        const OrigemTextoXml onde(QStringLiteral("arquivo %1").arg(QFileInfo(caminho).fileName()));
        pacote = detail::writeDataPacket(store);
    } catch (const ErroAplicacao &e) {  // a value the file cannot hold: said as the reason
        // The callers set the reason inside a sentence that brings its own full stop ("Motivo:
        // %2."), hence the stops taken off the end and the lower-case first letter.
        QString motivo = e.mensagem();
        while (motivo.endsWith(u'.')) motivo.chop(1);
        if (!motivo.isEmpty()) motivo[0] = motivo[0].toLower();
        return {caminho, motivo};
    }
    // A path other than the one the rows were read from has no earlier content to compare with, so
    // it is simply replaced.
    if (!store.lido.MesmoArquivo(caminho)) return {caminho, GravaArquivoAtomico(caminho, pacote)};
    GravacaoConferida g = GravaArquivoConferido(store.lido, pacote);
    // Without this the next save would compare the file with what was first read and take our own
    // write for someone else's change.
    if (g.motivo.isEmpty() && !g.alterado) store.lido = std::move(g.gravado);
    return {caminho, g.motivo, g.alterado};
}

// Saving over a file someone wrote since it was read would lose their change: nothing is
// written, and the user chooses between the file as it is now and the edit kept on the
// screen. True: reload it.
bool escolheRecarregar(const QString &arquivo)
{
    const QString texto =
        QStringLiteral(u"O arquivo \"%1\" foi alterado por outro usuário (ou por outra janela) depois que foi aberto "
                       u"aqui. Gravar agora apagaria essa alteração: nada foi gravado.\r\r"
                       u"Recarregar: abre o arquivo como ele está agora; o que foi digitado aqui e não gravado é "
                       u"descartado.\r"
                       u"Continuar editando: mantém na tela o que foi digitado, sem gravar.")
            .arg(arquivo);
    // "Continuar editando" is the default answer, so what was typed is dropped only on an explicit
    // choice.
    return MensagemDlg(texto, TipoDialogo::Aviso, BotaoSim | BotaoNao, {},
                       {QStringLiteral("Recarregar"), QStringLiteral("Continuar editando")}, BotaoNao) == BotaoSim;
}

// The characters a file lost on loading, one line each (the first ten, then how many more).
QString listaPerdas(const std::vector<QString> &perdas)
{
    QString lista;
    // With 14 losses the list has ten lines and then "(e mais 4)".
    const std::size_t mostradas = std::min<std::size_t>(perdas.size(), 10);
    for (std::size_t i = 0; i < mostradas; ++i) lista += QStringLiteral("\r") + perdas[i];
    if (perdas.size() > mostradas) lista += QStringLiteral("\r(e mais %1)").arg(perdas.size() - mostradas);
    return lista;
}

// Says once, on loading, what of the file the store could not keep: characters outside
// Windows-1252 (now "?") and texts longer than their field (now cut to its width).
void avisaPerdas(const DataStore &store, const QString &arquivo)
{
    // The two lists are read here and left in the store: confirmaPerdas needs them when the rows
    // are about to be saved.
    if (store.lostCharacters.empty() && store.cutTexts.empty()) return;
    const QString nome = detail::resolveFileName(arquivo);
    QStringList partes;
    if (!store.lostCharacters.empty())
        partes << QStringLiteral(u"Atenção: o arquivo \"%1\" tem caracteres que este sistema não grava (fora do "
                                 u"Windows-1252); foram trocados por \"?\":")
                          .arg(nome) +
                      listaPerdas(store.lostCharacters);
    if (!store.cutTexts.empty())
        partes << QStringLiteral(u"Atenção: o arquivo \"%1\" tem textos maiores que a largura do seu campo; foram "
                                 u"cortados nessa largura:")
                          .arg(nome) +
                      listaPerdas(store.cutTexts) +
                      QStringLiteral(u"\rO arquivo continua inteiro enquanto nada for gravado sobre ele.");
    MensagemDlg(partes.join(QStringLiteral("\r\r")), TipoDialogo::Aviso, BotaoOk);
}

// Saving a store read with lost characters or cut texts writes "?" where the characters
// were and the texts cut: asked first. True when the save may go on (nothing was lost, or
// the user agreed); No keeps the file as it is.
bool confirmaPerdas(DataStore &store, const QString &arquivo)
{
    if (store.lostCharacters.empty() && store.cutTexts.empty()) return true;
    QStringList partes, consequencias;
    if (!store.lostCharacters.empty()) {
        partes << QStringLiteral(u"O arquivo \"%1\" foi lido com caracteres que ele não pode gravar (fora do "
                                 u"Windows-1252) e que foram trocados por \"?\":")
                          .arg(arquivo) +
                      listaPerdas(store.lostCharacters);
        consequencias << QStringLiteral(u"Esses caracteres ficarão como \"?\" no arquivo.");
    }
    if (!store.cutTexts.empty()) {
        partes << QStringLiteral(u"O arquivo \"%1\" foi lido com textos maiores que a largura do seu campo, que "
                                 u"foram cortados nessa largura:")
                          .arg(arquivo) +
                      listaPerdas(store.cutTexts);
        consequencias << QStringLiteral(u"Esses textos ficarão cortados no arquivo: o que passava da largura "
                                        u"será perdido.");
    }
    const QString texto = partes.join(QStringLiteral("\r\r")) + QStringLiteral(u"\r\rGravar assim mesmo? ") +
                          consequencias.join(u' ');
    if (MensagemDlg(texto, TipoDialogo::Confirmacao, BotaoSim | BotaoNao, {}, {}, BotaoNao) != BotaoSim) return false;
    // Consent is asked once. With the lists empty, a retry or a later save of this store goes
    // ahead without the question.
    store.lostCharacters.clear();
    store.cutTexts.clear();
    return true;
}

}  // namespace

// ---- Params -------------------------------------------------------------------------------

Param &Params::CreateParam(const QString &name)
{
    // Asking for a name that exists returns that parameter with its value, so creating twice is
    // harmless. Each Param is held by its own pointer, so a reference given out earlier stays
    // valid when the list grows.
    if (Param *p = FindParam(name)) return *p;
    m_params.push_back(std::make_unique<Param>(name));
    return *m_params.back();
}

Param &Params::ParamByName(const QString &name)
{
    if (Param *p = FindParam(name)) return *p;
    throw DataSetError(DataSetError::Kind::InvalidOperation, QStringLiteral("Parâmetro '%1' não encontrado.").arg(name));
}

// Compares without regard to case and returns null when the name is unknown; ParamByName turns
// that null into an error.
Param *Params::FindParam(const QString &name)
{
    for (auto &p : m_params)
        if (p->Name().compare(name, Qt::CaseInsensitive) == 0) return p.get();
    return nullptr;
}

// ---- Probing: fields show another row for a moment ------------------------------------------

class ClientDataSet::ProbeGuard {
public:
    // For its lifetime, makes currentValues return `row` and sets the state that writeField goes
    // by. The old pair is restored in the destructor, also when a handler throws, and guards may
    // nest: a calculation started inside WithRow puts back the row WithRow was showing. The row is
    // not owned and must outlive the guard.
    ProbeGuard(ClientDataSet &ds, RowView row, DataSetState state)
        : m_ds(ds), m_oldProbe(ds.m_probe), m_oldState(ds.m_state)
    {
        ds.m_probe = row;
        ds.m_state = state;
    }
    ~ProbeGuard()
    {
        m_ds.m_probe = m_oldProbe;
        m_ds.m_state = m_oldState;
    }
    ProbeGuard(const ProbeGuard &) = delete;
    ProbeGuard &operator=(const ProbeGuard &) = delete;

private:
    ClientDataSet &m_ds;
    RowView m_oldProbe;
    DataSetState m_oldState;
};

// ---- Life ------------------------------------------------------------------------------------

ClientDataSet::ClientDataSet(const QString &name) : m_name(name) {}

// The order matters. Handlers and links are emptied first, so that Cancel and the save below do
// not call into them; then the rows are saved and the store released; then the details are told
// and detached while this object's members still exist; last, this dataset leaves its own master's
// list.
ClientDataSet::~ClientDataSet()
{
    // Freeing raises no events (the window whose handlers they are may be half gone)
    // and drops an edit that was never posted; what was posted is written to FileName.
    for (Handler *h : {&BeforeOpen, &AfterOpen, &BeforeClose, &AfterClose, &BeforeInsert, &AfterInsert, &BeforeEdit,
                       &AfterEdit, &BeforePost, &AfterPost, &BeforeCancel, &AfterCancel, &BeforeDelete, &AfterDelete,
                       &BeforeScroll, &AfterScroll, &OnNewRecord, &OnCalcFields})
        *h = nullptr;
    OnFilterRecord = nullptr;
    m_links.clear();
    try {
        if (Active()) {
            Cancel();
            // A detail's rows belong to a field of its master's record, so the save is left to the
            // outermost master. The result is ignored because destruction cannot be stopped.
            if (!m_master) saveOnClose(true);
        }
    } catch (const std::exception &e) {
        qWarning("%s", e.what());  // not the save: that one is told to the user
    }
    m_store.reset();
    for (ClientDataSet *d : std::vector<ClientDataSet *>(m_details)) d->masterChanged();
    // Details outlive nothing of ours: detach them before our members go.
    for (ClientDataSet *d : m_details) d->m_master = nullptr;
    m_details.clear();
    if (m_master) {
        auto &list = m_master->m_details;
        list.erase(std::remove(list.begin(), list.end(), this), list.end());
    }
}

// Prefix for error messages, "Name: "; an unnamed dataset adds nothing.
QString ClientDataSet::who() const
{
    return m_name.isEmpty() ? QString() : m_name + QStringLiteral(": ");
}

void ClientDataSet::checkActive() const
{
    if (!m_store)
        throw DataSetError(DataSetError::Kind::Closed,
                           who() + QStringLiteral("operação não permitida com o conjunto de dados fechado."));
}

// Settles a pending edit before the cursor moves or the rows are replaced. A changed record is
// posted; an untouched one is cancelled, so an Append followed by a move leaves no blank row. Post
// may throw, and then the caller stops with the edit still open.
void ClientDataSet::checkBrowseMode()
{
    checkActive();
    if (m_state == DataSetState::Edit || m_state == DataSetState::Insert) {
        if (m_modified)
            Post();
        else
            Cancel();
    }
}

// ---- Structure -------------------------------------------------------------------------------

void ClientDataSet::AddCalculatedField(const QString &name, FieldType type, int size, FieldKind kind)
{
    // Calculated columns are added to the store by openWith, so a definition made while open would
    // have no column in the rows.
    if (Active())
        throw DataSetError(DataSetError::Kind::InvalidOperation,
                           who() + QStringLiteral("campos calculados só podem ser criados com o conjunto fechado."));
    if (kind == FieldKind::Data)
        throw DataSetError(DataSetError::Kind::Structure, QStringLiteral("O campo '%1' não é calculado.").arg(name));
    FieldDef def;
    def.name = name;
    def.type = type;
    def.size = size;
    def.kind = kind;
    m_calcDefs.push_back(def);
}

// Empties the definitions for the next opening; columns already added to an open store stay there.
void ClientDataSet::ClearCalculatedFields() { m_calcDefs.clear(); }

// Opens a new store built from m_fieldDefs. rebuildFields leaves there the data fields of the last
// table opened, so calling this on an open dataset gives a new table of the same structure. Close
// comes first and may throw when the old rows could not be saved.
void ClientDataSet::CreateDataSet()
{
    Close();
    if (m_fieldDefs.Count() == 0)
        throw DataSetError(DataSetError::Kind::Structure, who() + QStringLiteral("não há definições de campos."));
    auto store = std::make_shared<DataStore>(m_fieldDefs.list());
    store->logChanges = m_logChanges;
    if (BeforeOpen) BeforeOpen(*this);
    openWith(store, true);
}

Field &ClientDataSet::Fields(int index)
{
    if (index < 0 || index >= FieldCount())
        throw DataSetError(DataSetError::Kind::FieldNotFound, who() + QStringLiteral("campo de número %1 não existe.").arg(index));
    return *m_fields[std::size_t(index)];
}

Field &ClientDataSet::FieldByName(const QString &name)
{
    if (Field *f = FindField(name)) return *f;
    throw DataSetError(DataSetError::Kind::FieldNotFound, who() + QStringLiteral("campo '%1' não encontrado.").arg(name));
}

Field *ClientDataSet::FindField(const QString &name)
{
    // Names as spelled in the data, then in upper case: loops that read every field of
    // every row rarely pay for the case conversion.
    int i = m_fieldIndex.value(name, -1);
    // rebuildFields enters each name twice, as spelled and in upper case. For a field "Codigo", a
    // search for "codigo" misses at first and is then found as "CODIGO".
    if (i < 0) i = m_fieldIndex.value(name.toUpper(), -1);
    return i < 0 ? nullptr : m_fields[std::size_t(i)].get();
}

QStringList ClientDataSet::FieldNames() const
{
    QStringList names;
    for (const auto &f : m_fields) names << f->FieldName();
    return names;
}

void ClientDataSet::attachCalculatedFields(DataStore &store) const
{
    // Names the store already has are skipped. That lets the same nested store be opened again
    // without a second copy of the column, and lets a data field win over a calculated one of the
    // same name.
    std::vector<FieldDef> extra;
    for (const FieldDef &def : m_calcDefs)
        if (store.fieldIndex(def.name) < 0) extra.push_back(def);
    store.addFields(extra);
}

// Matches the Field objects to the columns of the new store. A Field is reused when name and type
// agree, so pointers to it stay valid across a reopening; one that finds no match is destroyed at
// the end of this method, and pointers to it must not be used after that.
void ClientDataSet::rebuildFields()
{
    std::vector<std::unique_ptr<Field>> old = std::move(m_fields);
    m_fields.clear();
    m_fieldIndex.clear();
    m_hasCalculated = m_hasInternalCalc = false;
    const auto &defs = m_store->fields;
    for (std::size_t i = 0; i < defs.size(); ++i) {
        const FieldDef &def = defs[i];
        // Fields already reused were moved out of `old` and left null there, hence the test of `f`
        // before its name is read.
        auto same = std::find_if(old.begin(), old.end(), [&](const auto &f) {
            return f && f->FieldName().compare(def.name, Qt::CaseInsensitive) == 0 && f->DataType() == def.type;
        });
        std::unique_ptr<Field> field;
        if (same != old.end()) {
            // Keep the window's settings (labels, formats, handlers) on a reopened field.
            field = std::move(*same);
            field->m_index = int(i);
            field->m_def = def;
        } else {
            field = std::make_unique<Field>(*this, int(i), def);
        }
        m_fieldIndex.insert(def.name, int(i));
        m_fieldIndex.insert(def.name.toUpper(), int(i));
        m_hasCalculated |= def.kind == FieldKind::Calculated;
        m_hasInternalCalc |= def.kind == FieldKind::InternalCalc;
        m_fields.push_back(std::move(field));
    }
    // Calculated columns are left out so that a later CreateDataSet does not turn them into data
    // fields; openWith adds them again from m_calcDefs.
    std::vector<FieldDef> data;
    for (const FieldDef &def : defs)
        if (def.kind == FieldKind::Data) data.push_back(def);
    m_fieldDefs.assign(std::move(data));
}

// ---- Opening and closing -----------------------------------------------------------------------

void ClientDataSet::Open()
{
    // Opening an open dataset does nothing. Otherwise the rows come from the first source present,
    // in this order: the master's nested table, the provider, the file.
    if (Active()) return;
    if (m_master) {
        if (!m_master->Active())
            throw DataSetError(DataSetError::Kind::Closed, who() + QStringLiteral("o conjunto de dados mestre está fechado."));
        if (BeforeOpen) BeforeOpen(*this);
        m_orphan = false;
        Store store = m_master->nestedStoreOfCurrent(m_masterFieldName);
        // The master has no current row or no such field. An empty store with the field's columns
        // keeps the structure available, and m_orphan makes startInsert refuse rows that would
        // belong to no master record.
        if (!store) {
            const Field *f = m_master->FindField(m_masterFieldName);
            store = std::make_shared<DataStore>(f ? f->Def().children : std::vector<FieldDef>{});
            m_orphan = true;
        }
        openWith(store, true);
        return;
    }
    if (BeforeOpen) BeforeOpen(*this);
    Store store;
    if (m_provider)
        store = m_provider->fetch(*this);
    else if (!m_fileName.isEmpty())
        store = detail::readDataPacketFile(m_fileName);
    else
        throw DataSetError(DataSetError::Kind::NoProvider,
                           who() + QStringLiteral("não há provedor nem arquivo de dados para abrir."));
    store->logChanges = m_logChanges;
    openWith(store, true);
    // Comes after the opening, when the rows are already in place. `store` is still held here, so
    // the lists can be read even if an AfterOpen handler closed the dataset.
    if (!m_provider) avisaPerdas(*store, m_fileName);
}

// Puts a store in force; every way of opening ends here. The columns must be complete before
// rebuildFields numbers the fields, and the index and the filter are resolved against those
// columns before the view is built. `opening` is false when a detail that was open merely changes
// to another nested table, and AfterOpen is then not raised.
void ClientDataSet::openWith(Store store, bool attachCalculated, bool opening)
{
    if (attachCalculated) attachCalculatedFields(*store);
    m_store = std::move(store);
    rebuildFields();
    m_state = DataSetState::Browse;
    m_modified = false;
    try {
        compileIndex();
        compileFilter();
    } catch (...) {
        // An unknown index field or a filter that does not fit the columns leaves the dataset
        // closed, not open with half of its settings applied.
        m_store.reset();
        m_state = DataSetState::Inactive;
        throw;
    }
    // Internally calculated values are stored in the rows and may serve in the index or the
    // filter, so they must be ready before rebuildView sorts and filters.
    if (m_hasInternalCalc && OnCalcFields)
        for (int id : m_store->natural) computeCalculated(FieldKind::InternalCalc, m_store->row(id));
    rebuildView(-1);
    m_pos = 0;
    m_bof = true;
    m_eof = m_view.empty();
    if (AfterOpen && opening) AfterOpen(*this);
    notify(DataLink::Event::Layout);
    // -1 says there is no earlier row to come from.
    afterMove(-1);
}

// Posts or cancels the pending edit, saves, and only then releases the rows. Either of the first
// two steps may throw, which leaves the dataset open with its changes.
void ClientDataSet::Close()
{
    if (!Active()) return;
    if (BeforeClose) BeforeClose(*this);
    checkBrowseMode();
    // Unsaved changes keep the dataset open: the user was told and may save again.
    if (!m_master && !saveOnClose(false)) throw AbortoSilencioso();
    m_store.reset();
    m_view.clear();
    m_buffer.clear();
    m_pos = 0;
    m_bof = m_eof = true;
    m_state = DataSetState::Inactive;
    // By now this dataset is closed, so each detail closes too. The loop walks a copy because a
    // handler reached from here may attach or detach details.
    for (ClientDataSet *d : std::vector<ClientDataSet *>(m_details)) d->masterChanged();
    if (AfterClose) AfterClose(*this);
    notify(DataLink::Event::Layout);
}

// Writes unsaved rows to m_fileName and tells whether the close may go on. With no file name, or
// nothing changed, there is nothing to write. `freeing` marks a call from the destructor, where
// the dataset cannot stay open and the user is therefore offered no reload.
bool ClientDataSet::saveOnClose(bool freeing)
{
    if (m_fileName.isEmpty() || !m_store->dirty) return true;
    if (!confirmaPerdas(*m_store, detail::resolveFileName(m_fileName))) return false;
    for (;;) {
        const Gravacao g = gravaPacote(*m_store, m_fileName);
        if (g.alterado) {
            if (freeing) {
                MensagemDlg(QStringLiteral(u"O arquivo \"%1\" foi alterado por outro usuário (ou por outra janela) "
                                           u"depois que foi aberto aqui. As alterações feitas aqui não foram "
                                           u"gravadas, para não apagar essa alteração.")
                                .arg(g.caminho),
                            TipoDialogo::Aviso, BotaoOk);
                return false;
            }
            // False after a reload as well: the dataset has just been opened again with the file's
            // present rows, and going on with the close would throw them away.
            if (escolheRecarregar(g.caminho)) recarrega();
            return false;
        }
        if (g.motivo.isEmpty()) {
            // Cleared after a successful write alone, so a refused or failed save is tried again
            // at the next close.
            m_store->dirty = false;
            return true;
        }
        const QString texto =
            QStringLiteral(u"Não foi possível gravar as alterações no arquivo:\r%1\r\rMotivo: %2.\r\r").arg(g.caminho, g.motivo)
            + (freeing ? QStringLiteral(u"Libere o arquivo e escolha Repetir; Cancelar descarta as alterações.")
                       : QStringLiteral(u"As alterações continuam abertas: libere o arquivo e escolha Repetir, "
                                        u"ou grave-as em outro arquivo."));
        // Cancel by default: a run with no one at the screen must not retry for ever.
        if (MensagemDlg(texto, TipoDialogo::Erro, BotaoRepetir | BotaoCancelar, {}, {}, BotaoCancelar) != BotaoRepetir)
            return false;
    }
}

// The current rows are closed, and saved if need be, before the new file is read; if that read
// fails the dataset stays closed. Loading another name does not change m_fileName, which remains
// the file written on closing.
void ClientDataSet::LoadFromFile(const QString &fileName)
{
    const QString name = fileName.isEmpty() ? m_fileName : fileName;
    if (name.isEmpty())
        throw DataSetError(DataSetError::Kind::File, who() + QStringLiteral("nome de arquivo não informado."));
    Close();
    Store store = detail::readDataPacketFile(name);
    store->logChanges = m_logChanges;
    if (BeforeOpen) BeforeOpen(*this);
    openWith(store, true);
    avisaPerdas(*store, name);
}

// Saves without closing. A normal return means the file was written; refusal, a file changed by
// others and a write error all leave by an exception, so the caller's next steps do not run as if
// the save had been made.
void ClientDataSet::SaveToFile(const QString &fileName, DataPacketFormat)
{
    checkBrowseMode();
    const QString name = fileName.isEmpty() ? m_fileName : fileName;
    if (name.isEmpty())
        throw DataSetError(DataSetError::Kind::File, who() + QStringLiteral("nome de arquivo não informado."));
    if (!confirmaPerdas(*m_store, detail::resolveFileName(name))) throw AbortoSilencioso();
    const Gravacao g = gravaPacote(*m_store, name);
    if (g.alterado) {
        if (escolheRecarregar(g.caminho)) recarrega();
        // Thrown after a reload too, since what the caller wanted saved is no longer in the
        // dataset.
        throw AbortoSilencioso();
    }
    if (!g.motivo.isEmpty())
        throw DataSetSaveError(
            QStringLiteral(u"Não foi possível gravar o arquivo \"%1\": %2. O arquivo anterior foi mantido.").arg(g.caminho, g.motivo));
    // A copy saved under another name leaves the dataset's own file still to be written, so
    // `dirty` stays. Both names are resolved to absolute paths first: a bare name and its full
    // path count as the same file.
    if (!m_fileName.isEmpty() &&
        QFileInfo(detail::resolveFileName(name)).absoluteFilePath() ==
            QFileInfo(detail::resolveFileName(m_fileName)).absoluteFilePath())
        m_store->dirty = false;
}

// Replaces the rows by what the file now holds, without Close, which would try to save them. The
// file is read first, so a failed read leaves the rows on the screen.
void ClientDataSet::recarrega()
{
    // The rows go without being saved: the user chose the file as it is now.
    Store store = detail::readDataPacketFile(m_store->lido.caminho);
    store->logChanges = m_logChanges;
    // Copied now because openWith replaces the store that holds it.
    const QString caminho = m_store->lido.caminho;
    m_state = DataSetState::Browse;
    if (BeforeOpen) BeforeOpen(*this);
    openWith(store, true);
    avisaPerdas(*store, caminho);
}

// The pending edit is posted first, so the packet contains it.
QByteArray ClientDataSet::XMLData()
{
    checkBrowseMode();
    return detail::writeDataPacket(*m_store);
}

void ClientDataSet::SetXMLData(const QByteArray &packet)
{
    Close();
    Store store = detail::readDataPacket(packet, m_name.isEmpty() ? QStringLiteral("XMLData") : m_name);
    store->logChanges = m_logChanges;
    if (BeforeOpen) BeforeOpen(*this);
    openWith(store, true);
}

// ---- The view: visible records in the current order ---------------------------------------------

void ClientDataSet::compileIndex()
{
    // Turns the index settings into m_indexParts, one entry per key field in order of weight. The
    // old parts go at once, so a throw further down leaves the list incomplete; changeIndex then
    // compiles the previous settings again, and openWith closes the dataset.
    m_indexParts.clear();
    QString fields = m_indexFieldNames;
    IndexOptions options = 0;
    QStringList desc, caseIns;
    if (!m_indexName.isEmpty()) {
        auto def = std::find_if(m_indexDefs.begin(), m_indexDefs.end(), [&](const IndexDef &d) {
            return d.name.compare(m_indexName, Qt::CaseInsensitive) == 0;
        });
        if (def == m_indexDefs.end())
            throw DataSetError(DataSetError::Kind::NoIndex, who() + QStringLiteral("índice '%1' não encontrado.").arg(m_indexName));
        // A named index takes the place of m_indexFieldNames and brings its own options.
        fields = def->fields;
        options = def->options;
        desc = SplitFieldNames(def->descFields);
        caseIns = SplitFieldNames(def->caseInsFields);
    }
    for (const QString &name : SplitFieldNames(fields)) {
        const int col = m_store->fieldIndex(name);
        if (col < 0)
            throw DataSetError(DataSetError::Kind::FieldNotFound, who() + QStringLiteral("campo '%1' não encontrado (índice).").arg(name));
        const Storage s = storageOf(m_store->fields[std::size_t(col)].type);
        if (s == Storage::Nested || s == Storage::Bytes)
            throw DataSetError(DataSetError::Kind::InvalidOperation, who() + QStringLiteral("o campo '%1' não pode ser indexado.").arg(name));
        // A part is descending when the whole index is, or when its field is in the index's
        // descending list; case is decided the same way. An index on two fields with just the
        // second in that list sorts the first upwards and the second downwards.
        m_indexParts.push_back({col, (options & IndexDescending) || desc.contains(name, Qt::CaseInsensitive),
                                (options & IndexCaseInsensitive) || caseIns.contains(name, Qt::CaseInsensitive), s});
    }
}

// The filter refers to columns of one particular store, so it is bound again whenever a store is
// opened.
void ClientDataSet::compileFilter()
{
    if (m_filter) m_filter->bind(m_store->fields, m_filterOptions);
}

// A record must satisfy both the filter text and OnFilterRecord. While the handler runs the
// dataset's fields show the candidate record. Calculated fields are not computed for it here,
// whereas internally calculated ones are stored with the row.
bool ClientDataSet::passesFilter(int record)
{
    if (!m_filtered) return true;
    const RowView values = m_store->row(record);
    if (m_filter && !m_filter->matches(values)) return false;
    if (OnFilterRecord) {
        ProbeGuard probe(*this, values, DataSetState::Filter);
        return OnFilterRecord(*this);
    }
    return true;
}

// Negative when the record comes before the key in index order. The key may have fewer values than
// the index has parts; only those leading parts are compared, so every record sharing them counts
// as equal. On a descending part, value 5 against key 3 compares as greater and is turned to
// negative: 5 comes first.
int ClientDataSet::compareKey(int record, const Row &key) const
{
    const RowView values = m_store->row(record);
    for (std::size_t k = 0; k < key.size(); ++k) {
        const IndexPart &p = m_indexParts[k];
        int c = detail::compareValues(values[std::size_t(p.column)], key[k], p.storage, p.caseInsensitive);
        if (p.descending) c = -c;
        if (c != 0) return c;
    }
    return 0;
}

// The order of the view. The final comparison by `ord` leaves no two records equal, so a binary
// search finds one definite place for a record.
bool ClientDataSet::recordLess(int a, int b) const
{
    const detail::Record &ra = m_store->records[std::size_t(a)];
    const detail::Record &rb = m_store->records[std::size_t(b)];
    for (const IndexPart &p : m_indexParts) {
        int c = detail::compareValues(ra.values[std::size_t(p.column)], rb.values[std::size_t(p.column)], p.storage,
                                      p.caseInsensitive);
        if (p.descending) c = -c;
        if (c != 0) return c < 0;
    }
    return ra.ord < rb.ord;  // equal keys keep their natural order
}

// Sorts the view by index through compact sort keys (SortKey.h): the same order as
// recordLess, equal keys kept in natural order, without chasing every value in memory.
void ClientDataSet::sortView()
{
    // All keys go into one string and `spans` keeps offsets into it; pointers would become invalid
    // whenever the string grows.
    const std::size_t n = m_view.size();
    std::string keys;
    std::vector<std::pair<std::uint32_t, std::uint32_t>> spans(n);
    for (std::size_t i = 0; i < n; ++i) {
        const auto start = keys.size();
        // After 16 keys their average size gives an estimate for the whole, plus a quarter. If
        // they take 320 bytes and n is 1600: 320 / 16 * 1600 * 5 / 4 = 40000 bytes.
        if (i == 16) keys.reserve(keys.size() / 16 * n * 5 / 4);  // from the first keys' size
        const RowView values = m_store->row(m_view[i]);
        for (const IndexPart &p : m_indexParts)
            detail::appendSortKey(keys, values[std::size_t(p.column)], p.storage, p.caseInsensitive, p.descending);
        spans[i] = {std::uint32_t(start), std::uint32_t(keys.size() - start)};
    }
    auto key = [&](std::size_t i) { return std::string_view(keys).substr(spans[i].first, spans[i].second); };
    std::vector<std::uint32_t> order(n);
    for (std::size_t i = 0; i < n; ++i) order[i] = std::uint32_t(i);
    // rebuildView fills the view in natural order, and a stable sort keeps that order among equal
    // keys. This has to agree with recordLess, since viewInsertPos later searches the result with
    // it.
    std::stable_sort(order.begin(), order.end(), [&](std::uint32_t a, std::uint32_t b) { return key(a) < key(b); });
    std::vector<int> sorted(n);
    for (std::size_t i = 0; i < n; ++i) sorted[i] = m_view[order[i]];
    m_view = std::move(sorted);
}

// The view must be in recordLess order and must not contain the record itself; postRecord
// therefore removes an edited record before asking for its new place. With no index the natural
// order decides.
int ClientDataSet::viewInsertPos(int record) const
{
    return int(std::lower_bound(m_view.begin(), m_view.end(), record,
                                [this](int a, int b) { return recordLess(a, b); }) -
               m_view.begin());
}

// Filters and sorts all the records again. The cursor goes to keepRecord if it is still visible;
// with -1, or when it was filtered out, m_pos keeps its number as far as the new size allows.
void ClientDataSet::rebuildView(int keepRecord)
{
    // Marked current first: an OnFilterRecord that reads this dataset must not start
    // another rebuild.
    m_viewVersion = m_store->version;
    m_view.clear();
    m_view.reserve(m_store->natural.size());
    const bool filtering = m_filtered && (m_filter || OnFilterRecord);
    for (int id : m_store->natural)
        if (!filtering || passesFilter(id)) m_view.push_back(id);
    if (!m_indexParts.empty()) sortView();
    if (keepRecord >= 0) {
        auto it = std::find(m_view.begin(), m_view.end(), keepRecord);
        if (it != m_view.end()) m_pos = int(it - m_view.begin());
    }
    // At position 7 of a view that now has 5 rows the cursor lands on 4; in an empty view it is 0,
    // which then points at no row, so callers test for emptiness before using it.
    m_pos = std::clamp(m_pos, 0, std::max(0, int(m_view.size()) - 1));
    if (m_view.empty()) m_bof = m_eof = true;
}

// Costs one comparison while the versions agree. They differ after a write through another cursor
// on the same store, such as one made by CloneCursor.
void ClientDataSet::ensureView()
{
    if (!m_store || m_viewVersion == m_store->version) return;
    // Another cursor over the same rows changed them: follow, keeping our record.
    const int keep = m_pos < int(m_view.size()) ? m_view[std::size_t(m_pos)] : -1;
    rebuildView(keep);
}

// Applies the filter again and goes to the first record, unlike changeIndex, which stays on the
// current one.
void ClientDataSet::refilter()
{
    if (!Active()) return;
    checkBrowseMode();
    compileFilter();
    rebuildView(-1);
    m_pos = 0;
    m_bof = true;
    m_eof = m_view.empty();
    notify(DataLink::Event::Layout);
    afterMove(-1);
}

// The single source of what the fields show, by precedence: the row of a ProbeGuard, then the edit
// buffer, then the stored row under the cursor. A view without data means there is no current row,
// and callers must test for it.
ClientDataSet::RowView ClientDataSet::currentValues()
{
    if (m_probe.data()) return m_probe;
    if (!m_store) return {};
    if (m_state == DataSetState::Edit || m_state == DataSetState::Insert) return m_buffer;
    ensureView();
    if (m_view.empty()) return {};
    return m_store->row(m_view[std::size_t(m_pos)]);
}

// Null means no current row, or a row shorter than the field list. The pointer leads into the row
// or the buffer itself, so it must not be kept across a change of either.
const detail::Value *ClientDataSet::readValue(int index)
{
    checkActive();
    const RowView row = currentValues();
    if (!row.data() || index >= int(row.size())) return nullptr;
    return &row[std::size_t(index)];
}

// There are two ways to write. During a calculation the value goes into the row being calculated,
// and data fields are refused; during an edit it goes into m_buffer. In any other state, or while
// WithRow shows a row, writing is an error.
void ClientDataSet::writeField(int index, detail::Value value)
{
    checkActive();
    Field &field = *m_fields[std::size_t(index)];
    const FieldDef &def = m_store->fields[std::size_t(index)];
    const bool calculating = m_state == DataSetState::CalcFields || m_state == DataSetState::InternalCalc;
    if (calculating && m_probe.data()) {
        if (def.kind == FieldKind::Data)
            throw DataSetError(DataSetError::Kind::ReadOnlyField,
                               who() + QStringLiteral("o campo '%1' não pode ser modificado durante o cálculo.").arg(def.name));
        m_probe[std::size_t(index)] = std::move(value);
    } else if ((m_state == DataSetState::Edit || m_state == DataSetState::Insert) && !m_probe.data()) {
        if (def.kind == FieldKind::Calculated || field.ReadOnly())
            throw DataSetError(DataSetError::Kind::ReadOnlyField,
                               who() + QStringLiteral("o campo '%1' não pode ser modificado.").arg(def.name));
        m_buffer[std::size_t(index)] = std::move(value);
        // postRecord uses this to keep a value written by hand into an internally calculated
        // field.
        m_assigned[std::size_t(index)] = true;
        m_modified = true;
        // The handler's own assignments meet the guard set by computeCalculated and take the first
        // branch above, so they do not come back here and recurse.
        if (m_hasCalculated) computeCalculated(FieldKind::Calculated, m_buffer);
    } else {
        throw DataSetError(DataSetError::Kind::NotEditing,
                           who() + QStringLiteral("o conjunto de dados não está em modo de edição ou inserção."));
    }
    if (field.OnChange) field.OnChange(field);
}

// Runs OnCalcFields over one row, for one kind of field. Fields of that kind are emptied first, so
// a handler that sets a value only under some condition does not leave an old result behind.
// Without a handler the row is left as it is.
void ClientDataSet::computeCalculated(FieldKind kind, RowView row)
{
    if (!OnCalcFields) return;
    if (kind == FieldKind::Calculated ? !m_hasCalculated : !m_hasInternalCalc) return;
    for (std::size_t i = 0; i < m_store->fields.size() && i < row.size(); ++i)
        if (m_store->fields[i].kind == kind) row[i] = {};
    ProbeGuard probe(*this, row, kind == FieldKind::Calculated ? DataSetState::CalcFields : DataSetState::InternalCalc);
    OnCalcFields(*this);
}

// ---- Notifications --------------------------------------------------------------------------------

void ClientDataSet::AddDataLink(DataLink *link)
{
    // A link registered twice would otherwise receive every event twice.
    if (std::find(m_links.begin(), m_links.end(), link) == m_links.end()) m_links.push_back(link);
}

void ClientDataSet::RemoveDataLink(DataLink *link)
{
    m_links.erase(std::remove(m_links.begin(), m_links.end(), link), m_links.end());
}

// Events raised while controls are disabled are dropped, not queued; the Layout event of
// EnableControls makes up for them.
void ClientDataSet::notify(DataLink::Event event, int row)
{
    if (m_disableCount > 0) return;
    // A copy is walked because a link may add or remove links while handling the event.
    for (DataLink *link : std::vector<DataLink *>(m_links)) link->DataSetEvent(*this, event, row);
}

void ClientDataSet::DisableControls() { ++m_disableCount; }

void ClientDataSet::EnableControls()
{
    // Calls nest: after two DisableControls the second EnableControls sends the event. A surplus
    // call is ignored and never makes the count negative.
    if (m_disableCount > 0 && --m_disableCount == 0) notify(DataLink::Event::Layout);
}

// Runs `fn` with the fields showing another row of the view. The cursor does not move and no
// scroll event is raised, so a grid can draw its rows this way. `row` counts from 0.
void ClientDataSet::WithRow(int row, const std::function<void()> &fn)
{
    checkActive();
    ensureView();
    if (row < 0 || row >= int(m_view.size()))
        throw DataSetError(DataSetError::Kind::InvalidOperation, who() + QStringLiteral("linha %1 não existe.").arg(row));
    // The row being edited shows what has been typed so far. Its calculated fields are kept
    // current by writeField, so they are not computed again here.
    const bool editing = (m_state == DataSetState::Edit) && row == m_pos;
    const RowView values = editing ? RowView(m_buffer) : m_store->row(m_view[std::size_t(row)]);
    ProbeGuard probe(*this, values, m_state);
    if (!editing) computeCalculated(FieldKind::Calculated, values);
    fn();
}

// ---- Cursor ----------------------------------------------------------------------------------------

void ClientDataSet::afterMove(int fromRow)
{
    // The common end of every move. Calculated fields come first and details next, so that
    // AfterScroll and the controls already see the details of the new row.
    if (const RowView row = currentValues(); row.data() && m_state == DataSetState::Browse)
        computeCalculated(FieldKind::Calculated, row);
    for (ClientDataSet *d : std::vector<ClientDataSet *>(m_details)) d->masterChanged();
    if (AfterScroll) AfterScroll(*this);
    notify(DataLink::Event::Scrolled, fromRow);
}

// The caller must have checked that `row` lies within the view. Both end flags are cleared even
// when the first or last row is reached, because it was reached by position.
void ClientDataSet::gotoRow(int row)
{
    const int from = m_pos;
    if (BeforeScroll) BeforeScroll(*this);
    m_pos = row;
    m_bof = m_eof = false;
    afterMove(from);
}

void ClientDataSet::First()
{
    checkBrowseMode();
    ensureView();
    const int from = m_pos;
    if (BeforeScroll) BeforeScroll(*this);
    m_pos = 0;
    m_bof = true;
    // In an empty view both flags are true, so a loop that runs until Eof does not start.
    m_eof = m_view.empty();
    afterMove(from);
}

void ClientDataSet::Last()
{
    checkBrowseMode();
    ensureView();
    const int from = m_pos;
    if (BeforeScroll) BeforeScroll(*this);
    m_pos = std::max(0, int(m_view.size()) - 1);
    m_eof = true;
    m_bof = m_view.empty();
    afterMove(from);
}

// Moves as far as the view allows and returns the rows really moved. In a view of 5 rows at
// position 3, MoveBy(4) aims at 7, stops at 4, sets Eof and returns 1.
int ClientDataSet::MoveBy(int distance)
{
    checkBrowseMode();
    ensureView();
    const int from = m_pos;
    if (BeforeScroll) BeforeScroll(*this);
    const int last = int(m_view.size()) - 1;
    const long target = long(m_pos) + distance;
    m_pos = int(std::clamp<long>(target, 0, std::max(0, last)));
    // Eof needs an attempt to pass the last row. With 5 rows, going from 3 to 4 leaves it false,
    // so a loop still handles the last row; the next step aims at 5 and sets it.
    m_eof = m_view.empty() || (distance > 0 && target > last);
    m_bof = m_view.empty() || (distance < 0 && target < 0);
    afterMove(from);
    return m_pos - from;
}

void ClientDataSet::Next() { MoveBy(1); }
void ClientDataSet::Prior() { MoveBy(-1); }

// A closed dataset counts as being at its end, so loops over it stop at once; Bof follows the same
// rule.
bool ClientDataSet::Eof()
{
    if (!Active()) return true;
    ensureView();
    return m_eof || m_view.empty();
}

bool ClientDataSet::Bof()
{
    if (!Active()) return true;
    ensureView();
    return m_bof || m_view.empty();
}

// A record being inserted counts, although it is not in the view yet.
bool ClientDataSet::IsEmpty()
{
    checkActive();
    ensureView();
    return m_view.empty() && m_state != DataSetState::Insert;
}

// Counts from 1; 0 means closed or empty.
int ClientDataSet::RecNo()
{
    if (!Active()) return 0;
    ensureView();
    return m_view.empty() ? 0 : m_pos + 1;
}

// Out-of-range numbers go to the nearest row: 99 in a view of 5 rows selects the fifth, 0 the
// first.
void ClientDataSet::SetRecNo(int recNo)
{
    checkBrowseMode();
    ensureView();
    if (m_view.empty()) return;
    gotoRow(std::clamp(recNo - 1, 0, int(m_view.size()) - 1));
}

int ClientDataSet::RecordCount()
{
    checkActive();
    ensureView();
    return int(m_view.size());
}

// Holds the record's id and its store, not a position, so it still finds the record after a new
// order or filter. A clone on the same store can use it too; after a reopening with another store
// it is no longer valid.
Bookmark ClientDataSet::GetBookmark()
{
    checkActive();
    ensureView();
    if (m_view.empty()) return {};
    return {m_view[std::size_t(m_pos)], m_store.get()};
}

bool ClientDataSet::BookmarkValid(const Bookmark &bookmark)
{
    if (!Active() || bookmark.isNull() || bookmark.store != m_store.get()) return false;
    ensureView();
    return std::find(m_view.begin(), m_view.end(), int(bookmark.record)) != m_view.end();
}

void ClientDataSet::GotoBookmark(const Bookmark &bookmark)
{
    checkBrowseMode();
    ensureView();
    auto it = bookmark.store == m_store.get() ? std::find(m_view.begin(), m_view.end(), int(bookmark.record))
                                              : m_view.end();
    if (it == m_view.end())
        throw DataSetError(DataSetError::Kind::InvalidOperation, who() + QStringLiteral("registro não encontrado."));
    gotoRow(int(it - m_view.begin()));
}

// ---- Editing -------------------------------------------------------------------------------------

void ClientDataSet::startInsert(bool append)
{
    // Prepares a blank record in m_buffer; the store is unchanged until postRecord, so Cancel has
    // nothing to remove from it.
    checkBrowseMode();
    if (m_readOnly)
        throw DataSetError(DataSetError::Kind::InvalidOperation, who() + QStringLiteral("o conjunto de dados é somente leitura."));
    if (m_orphan)
        throw DataSetError(DataSetError::Kind::InvalidOperation, who() + QStringLiteral("não há registro mestre para receber a linha."));
    ensureView();
    if (BeforeInsert) BeforeInsert(*this);
    if (BeforeScroll) BeforeScroll(*this);
    m_store->blankRow(m_buffer);
    m_assigned.assign(m_buffer.size(), false);
    m_editRecord = -1;
    // A place in the natural order has a meaning only for Insert without an index; with an index
    // the key values decide where the record appears. -1 names no record to go before.
    m_insertBefore = (!append && m_indexParts.empty() && !m_view.empty()) ? m_view[std::size_t(m_pos)] : -1;
    // Set before OnNewRecord, because writeField accepts the handler's default values only in this
    // state.
    m_state = DataSetState::Insert;
    if (OnNewRecord) OnNewRecord(*this);
    // Defaults from OnNewRecord alone do not make a record worth keeping.
    m_modified = false;
    computeCalculated(FieldKind::Calculated, m_buffer);
    if (AfterInsert) AfterInsert(*this);
    // The new record has its own nested tables, so details leave those of the previous row.
    for (ClientDataSet *d : std::vector<ClientDataSet *>(m_details)) d->masterChanged();
    if (AfterScroll) AfterScroll(*this);
    notify(DataLink::Event::StateChanged);
}

void ClientDataSet::Append() { startInsert(true); }
void ClientDataSet::Insert() { startInsert(false); }

// Copies the current record into m_buffer. In an empty view it starts an insert instead, and while
// a record is already being edited it does nothing, so repeated calls do not lose what was typed.
void ClientDataSet::Edit()
{
    checkActive();
    if (m_state == DataSetState::Edit || m_state == DataSetState::Insert) return;
    ensureView();
    if (m_view.empty()) {
        Insert();
        return;
    }
    if (m_readOnly)
        throw DataSetError(DataSetError::Kind::InvalidOperation, who() + QStringLiteral("o conjunto de dados é somente leitura."));
    if (BeforeEdit) BeforeEdit(*this);
    m_editRecord = m_view[std::size_t(m_pos)];
    const RowView current = m_store->row(m_editRecord);
    m_buffer.assign(current.begin(), current.end());
    m_assigned.assign(m_buffer.size(), false);
    m_state = DataSetState::Edit;
    m_modified = false;
    if (AfterEdit) AfterEdit(*this);
    notify(DataLink::Event::StateChanged);
}

void ClientDataSet::Post()
{
    try {
        postRecord();
    } catch (const DataSetError &e) {
        // Only a refusal while the record is still being edited; a failing AfterPost
        // comes after the record was stored.
        const bool editando = m_state == DataSetState::Edit || m_state == DataSetState::Insert;
        // Without a handler, or when it answers Fail, the error goes on to the caller. With any
        // other answer the handler has dealt with it, but the record is still not posted, so a
        // silent abort stops the caller's next steps.
        if (!editando || !OnPostError || OnPostError(*this, e) == PostErrorAction::Fail) throw;
        throw AbortoSilencioso();
    }
}

// Checks, calculates, stores, then corrects the view in place instead of rebuilding it. An error
// before the store is written leaves the state and the buffer as they were, so the user can go on
// editing.
void ClientDataSet::postRecord()
{
    checkActive();
    if (m_state != DataSetState::Edit && m_state != DataSetState::Insert) return;
    // Runs before BeforePost, so a value that handler fills in is too late for this check. Empty
    // AutoInc fields are let through.
    for (std::size_t i = 0; i < m_store->fields.size(); ++i) {
        const FieldDef &def = m_store->fields[i];
        if (def.kind == FieldKind::Data && m_fields[i]->Required() && def.type != FieldType::AutoInc &&
            detail::isNull(m_buffer[i]))
            throw DataSetError(DataSetError::Kind::RequiredField,
                               who() + QStringLiteral("o campo '%1' deve ser preenchido.").arg(def.name));
    }
    if (BeforePost) BeforePost(*this);
    if (m_hasInternalCalc && OnCalcFields) {
        // A value written explicitly into an internally calculated field wins.
        Row explicitValues = m_buffer;
        computeCalculated(FieldKind::InternalCalc, m_buffer);
        for (std::size_t i = 0; i < m_buffer.size(); ++i)
            if (m_assigned[i] && m_store->fields[i].kind == FieldKind::InternalCalc) m_buffer[i] = explicitValues[i];
    }
    const bool inserting = m_state == DataSetState::Insert;
    if (!inserting && !m_store->records[std::size_t(m_editRecord)].alive)
        throw DataSetError(DataSetError::Kind::InvalidOperation,
                           who() + QStringLiteral("o registro em edição foi excluído por outro cursor."));
    // The view must describe the store before it changes (another cursor may have written).
    ensureView();
    const int oldPos = m_pos;
    int id = m_editRecord;
    if (inserting) {
        id = m_store->addRecord(m_buffer, m_insertBefore);
    } else {
        m_store->updateRecord(id, m_buffer);
        auto it = std::find(m_view.begin(), m_view.end(), id);
        // The new values may change the record's place or make it fail the filter. Left in the
        // view, it would also break the order that viewInsertPos relies on.
        if (it != m_view.end()) m_view.erase(it);
    }
    if (passesFilter(id)) {
        // Posting keeps the cursor on the record even if its key moved it elsewhere. If the filter
        // now hides it, this is skipped and the row that took its position becomes current.
        m_pos = viewInsertPos(id);
        m_view.insert(m_view.begin() + m_pos, id);
    }
    m_pos = std::clamp(m_pos, 0, std::max(0, int(m_view.size()) - 1));
    // The view already reflects this change; without this line the next ensureView would rebuild
    // it all.
    m_viewVersion = m_store->version;
    m_state = DataSetState::Browse;
    m_modified = false;
    m_buffer.clear();
    m_bof = m_eof = m_view.empty();
    if (const RowView row = currentValues(); row.data()) computeCalculated(FieldKind::Calculated, row);
    if (AfterPost) AfterPost(*this);
    if (inserting || m_pos != oldPos)
        notify(DataLink::Event::Layout);
    else
        notify(DataLink::Event::RecordChanged, m_pos);
}

// Drops the buffer and shows the stored row again. Outside an edit it does nothing, so other
// methods call it without testing the state.
void ClientDataSet::Cancel()
{
    checkActive();
    if (m_state != DataSetState::Edit && m_state != DataSetState::Insert) return;
    if (BeforeCancel) BeforeCancel(*this);
    const bool inserting = m_state == DataSetState::Insert;
    m_state = DataSetState::Browse;
    m_modified = false;
    m_buffer.clear();
    ensureView();
    if (const RowView row = currentValues(); row.data()) computeCalculated(FieldKind::Calculated, row);
    // The details were showing the nested tables of the abandoned record and must go back to those
    // of the current one.
    if (inserting)
        for (ClientDataSet *d : std::vector<ClientDataSet *>(m_details)) d->masterChanged();
    if (AfterCancel) AfterCancel(*this);
    notify(DataLink::Event::StateChanged);
}

// For a record still being inserted, deleting is just cancelling. A pending edit is dropped first,
// not posted.
void ClientDataSet::Delete()
{
    checkActive();
    if (m_state == DataSetState::Insert) {
        Cancel();
        return;
    }
    if (m_state == DataSetState::Edit) Cancel();
    ensureView();
    if (m_view.empty())
        throw DataSetError(DataSetError::Kind::EmptyDataSet, who() + QStringLiteral("operação inválida em uma tabela vazia."));
    if (m_readOnly)
        throw DataSetError(DataSetError::Kind::InvalidOperation, who() + QStringLiteral("o conjunto de dados é somente leitura."));
    if (BeforeDelete) BeforeDelete(*this);
    if (BeforeScroll) BeforeScroll(*this);
    const int from = m_pos;
    m_store->deleteRecord(m_view[std::size_t(m_pos)]);
    m_view.erase(m_view.begin() + m_pos);
    m_viewVersion = m_store->version;
    // The record after the deleted one becomes current; after the last one, Eof.
    m_bof = m_view.empty();
    // Deleting the last of 5 rows leaves m_pos at 4 with 4 rows: Eof becomes true and the cursor
    // is then moved back to 3. Deleting row 2 leaves m_pos at 2, now the following record, and Eof
    // false.
    m_eof = m_view.empty() || m_pos >= int(m_view.size());
    m_pos = std::clamp(m_pos, 0, std::max(0, int(m_view.size()) - 1));
    if (AfterDelete) AfterDelete(*this);
    notify(DataLink::Event::Layout);
    afterMove(from);
}

// Hands the values to the data fields in field order, passing over calculated ones. Surplus values
// are ignored, and fields beyond the last value keep what the new record started with.
void ClientDataSet::AppendRecord(const QVariantList &values)
{
    Append();
    try {
        int v = 0;
        for (const auto &f : m_fields) {
            if (v >= values.size()) break;
            if (f->Kind() == FieldKind::Data) f->SetValue(values[v++]);
        }
        Post();
    } catch (...) {
        // Leaves no half-filled record open. If the error came from AfterPost the record is
        // already stored, and Cancel then does nothing.
        Cancel();
        throw;
    }
}

void ClientDataSet::EmptyDataSet()
{
    checkActive();
    Cancel();
    m_store->clear();
    // Whatever fills it now replaces the file it was read from, as a table built anew does.
    m_store->lido = {};
    m_view.clear();
    m_viewVersion = m_store->version;
    m_pos = 0;
    m_bof = m_eof = true;
    notify(DataLink::Event::Layout);
    afterMove(-1);
}

// ---- Order ------------------------------------------------------------------------------------------

void ClientDataSet::SetIndexFieldNames(const QString &names) { changeIndex(names, {}); }

void ClientDataSet::SetIndexName(const QString &name) { changeIndex({}, name); }

// IndexFieldNames and IndexName exclude each other; an index that cannot be built
// (unknown field or index name) throws and leaves the previous one in force.
void ClientDataSet::changeIndex(const QString &names, const QString &name)
{
    const QString oldNames = m_indexFieldNames, oldName = m_indexName;
    m_indexFieldNames = names;
    m_indexName = name;
    // On a closed dataset the names are merely noted; an unknown one is reported by compileIndex
    // at the next opening.
    if (!Active()) return;
    checkBrowseMode();
    ensureView();
    const int keep = m_view.empty() ? -1 : m_view[std::size_t(m_pos)];
    try {
        compileIndex();
    } catch (...) {
        m_indexFieldNames = oldNames;
        m_indexName = oldName;
        // The failed attempt has already emptied m_indexParts, so the old parts are built again.
        // The view was not touched and still has the old order.
        compileIndex();
        throw;
    }
    rebuildView(keep);
    notify(DataLink::Event::Layout);
}

// Replaces an index of the same name. An order already in force stays as compiled; the new
// definition counts from the next compileIndex on.
void ClientDataSet::AddIndex(const QString &name, const QString &fields, IndexOptions options,
                             const QString &descFields, const QString &caseInsFields)
{
    DeleteIndex(name);
    m_indexDefs.push_back({name, fields, options, descFields, caseInsFields});
}

void ClientDataSet::DeleteIndex(const QString &name)
{
    m_indexDefs.erase(std::remove_if(m_indexDefs.begin(), m_indexDefs.end(),
                                     [&](const IndexDef &d) { return d.name.compare(name, Qt::CaseInsensitive) == 0; }),
                      m_indexDefs.end());
}

// ---- Search --------------------------------------------------------------------------------------------

std::vector<int> ClientDataSet::columnsOf(const QString &names) const
{
    std::vector<int> columns;
    for (const QString &name : SplitFieldNames(names)) {
        const int col = m_store->fieldIndex(name);
        if (col < 0)
            throw DataSetError(DataSetError::Kind::FieldNotFound, who() + QStringLiteral("campo '%1' não encontrado.").arg(name));
        columns.push_back(col);
    }
    // With no columns every record would match in findInView, and the search would stop at the
    // first row.
    if (columns.empty())
        throw DataSetError(DataSetError::Kind::InvalidOperation, who() + QStringLiteral("nenhum campo informado para a busca."));
    return columns;
}

ClientDataSet::Row ClientDataSet::keyOf(const std::vector<int> &columns, const QVariant &values) const
{
    QVariantList list;
    // For one column the value may come bare or as a list of one; several columns need a list with
    // exactly one value per column, in the same order.
    if (columns.size() == 1)
        list = values.metaType().id() == QMetaType::QVariantList && values.toList().size() == 1 ? values.toList()
                                                                                              : QVariantList{values};
    else
        list = values.toList();
    if (list.size() != qsizetype(columns.size()))
        throw DataSetError(DataSetError::Kind::InvalidOperation,
                           who() + QStringLiteral("a busca tem %1 campos e %2 valores.").arg(columns.size()).arg(list.size()));
    Row key;
    for (std::size_t k = 0; k < columns.size(); ++k) {
        const FieldDef &def = m_store->fields[std::size_t(columns[k])];
        const QVariant &v = list[qsizetype(k)];
        // A text key is searched as given, never cut to the field's width.
        if (storageOf(def.type) == Storage::String && v.isValid())
            key.emplace_back(v.toString());
        else
            key.push_back(detail::fromVariant(v, def));
    }
    return key;
}

// Returns a position in the view, not a record id, or -1. Both the indexed search and the scan
// give the first match in view order.
int ClientDataSet::findInView(const std::vector<int> &columns, const Row &key, LocateOptions options)
{
    const bool caseIns = options & LocateCaseInsensitive;
    const bool partial = options & LocatePartialKey;
    auto matches = [&](int id) {
        const RowView values = m_store->row(id);
        for (std::size_t k = 0; k < columns.size(); ++k) {
            const Storage s = storageOf(m_store->fields[std::size_t(columns[k])].type);
            const detail::Value &v = values[std::size_t(columns[k])];
            // A partial key compares the start of texts: "Sil" matches "Silva". A null text counts
            // as empty. Null keys and fields of other types must be equal even in a partial
            // search.
            if (partial && s == Storage::String && !detail::isNull(key[k])) {
                const QString value = detail::isNull(v) ? QString() : std::get<QString>(v);
                if (!detail::startsWithText(value, std::get<QString>(key[k]), caseIns)) return false;
            } else if (detail::compareValues(v, key[k], s, caseIns && s == Storage::String) != 0) {
                return false;
            }
        }
        return true;
    };
    // The active index answers when its leading fields are the search fields.
    bool indexed = !partial && columns.size() <= m_indexParts.size();
    // With an index on A, B, C, a search on A, B can use it, while one on B or on B, A scans. Text
    // parts must also treat case as the search does, or equal texts might not stand together.
    // Descending parts are no obstacle, since compareKey allows for them.
    for (std::size_t k = 0; indexed && k < columns.size(); ++k) {
        const IndexPart &p = m_indexParts[k];
        const bool text = storageOf(m_store->fields[std::size_t(p.column)].type) == Storage::String;
        indexed = p.column == columns[k] && (!text || p.caseInsensitive == caseIns);
    }
    if (indexed) {
        // The key is captured by the comparison, so the 0 passed as the searched value is not
        // used.
        auto it = std::lower_bound(m_view.begin(), m_view.end(), 0,
                                   [&](int id, int) { return compareKey(id, key) < 0; });
        // lower_bound stops at the first record not before the key, which may lie beyond it, hence
        // the check with matches().
        return it != m_view.end() && matches(*it) ? int(it - m_view.begin()) : -1;
    }
    for (std::size_t i = 0; i < m_view.size(); ++i)
        if (matches(m_view[i])) return int(i);
    return -1;
}

// When nothing matches the cursor stays where it is, though a pending edit has already been posted
// or cancelled.
bool ClientDataSet::Locate(const QString &keyFields, const QVariant &keyValues, LocateOptions options)
{
    checkBrowseMode();
    ensureView();
    const std::vector<int> columns = columnsOf(keyFields);
    const int row = findInView(columns, keyOf(columns, keyValues), options);
    if (row < 0) return false;
    gotoRow(row);
    return true;
}

// Searches without moving the cursor or ending an edit. It reads stored rows, so values typed and
// not yet posted are not seen. No match gives an invalid QVariant; one result field gives its
// value, several give a list in the order asked.
QVariant ClientDataSet::Lookup(const QString &keyFields, const QVariant &keyValues, const QString &resultFields)
{
    checkActive();
    ensureView();
    const std::vector<int> columns = columnsOf(keyFields);
    const int row = findInView(columns, keyOf(columns, keyValues), 0);
    if (row < 0) return {};
    const RowView values = m_store->row(m_view[std::size_t(row)]);
    QVariantList out;
    for (int col : columnsOf(resultFields))
        out << detail::toVariant(values[std::size_t(col)], m_store->fields[std::size_t(col)]);
    return out.size() == 1 ? out.front() : QVariant(out);
}

// The values stand for the leading parts of the active index, so fewer values than parts are
// accepted; none, or more than there are parts, is an error.
ClientDataSet::Row ClientDataSet::keyOfIndex(const QVariantList &values) const
{
    if (m_indexParts.empty())
        throw DataSetError(DataSetError::Kind::NoIndex, who() + QStringLiteral("não há índice ativo para a busca."));
    if (values.isEmpty() || values.size() > qsizetype(m_indexParts.size()))
        throw DataSetError(DataSetError::Kind::InvalidOperation, who() + QStringLiteral("número de valores da chave inválido."));
    std::vector<int> columns;
    for (qsizetype k = 0; k < values.size(); ++k) columns.push_back(m_indexParts[std::size_t(k)].column);
    return keyOf(columns, columns.size() == 1 ? values.front() : QVariant(values));
}

// Goes to the first record whose leading index fields equal the values; otherwise it returns false
// and does not move.
bool ClientDataSet::FindKey(const QVariantList &keyValues)
{
    checkBrowseMode();
    ensureView();
    const Row key = keyOfIndex(keyValues);
    auto it = std::lower_bound(m_view.begin(), m_view.end(), 0, [&](int id, int) { return compareKey(id, key) < 0; });
    if (it == m_view.end() || compareKey(*it, key) != 0) return false;
    gotoRow(int(it - m_view.begin()));
    return true;
}

// Goes to the first record at or after the key in index order, and to the last one when the key
// lies beyond them all. With 10, 20, 30 in ascending order, 25 goes to 30, and so does 40.
void ClientDataSet::FindNearest(const QVariantList &keyValues)
{
    checkBrowseMode();
    ensureView();
    const Row key = keyOfIndex(keyValues);
    if (m_view.empty()) return;
    auto it = std::lower_bound(m_view.begin(), m_view.end(), 0, [&](int id, int) { return compareKey(id, key) < 0; });
    gotoRow(std::min(int(it - m_view.begin()), int(m_view.size()) - 1));
}

// ---- Filter -----------------------------------------------------------------------------------------------

// A filter that cannot be applied (unknown field, literal of the wrong type) throws and
// leaves the previous filter in force.
void ClientDataSet::SetFilter(const QString &text)
{
    std::unique_ptr<detail::FilterExpression> parsed;
    if (!text.trimmed().isEmpty()) parsed = std::make_unique<detail::FilterExpression>(text);
    // Tried out before any member changes, so a throw here leaves the old text and expression
    // together. On a closed dataset this waits for openWith.
    if (Active() && parsed) parsed->bind(m_store->fields, m_filterOptions);
    m_filterText = text;
    m_filter = std::move(parsed);
    if (m_filtered) refilter();
}

void ClientDataSet::SetFiltered(bool on)
{
    // Compiled before the flag is set, so a filter that does not fit is refused while the dataset
    // stays unfiltered.
    if (on && Active()) compileFilter();
    m_filtered = on;
    refilter();
}

void ClientDataSet::SetFilterOptions(q582::FilterOptions options)
{
    if (Active() && m_filter) m_filter->bind(m_store->fields, options);
    // Follows the bind above, so options that cannot be applied are not recorded.
    m_filterOptions = options;
    if (m_filtered) refilter();
}

// ---- Clones -----------------------------------------------------------------------------------------------

void ClientDataSet::CloneCursor(ClientDataSet &source, bool reset, bool keepSettings)
{
    source.checkActive();
    // Going on would close the source, which is this same object, and leave no store to share.
    if (&source == this) return;
    Close();
    // Three cases: keepSettings leaves this cursor's own filter and order; otherwise reset clears
    // them and no reset copies the source's. Handlers such as OnFilterRecord are not copied in any
    // of them.
    if (!keepSettings) {
        m_filterOptions = reset ? 0 : source.m_filterOptions;
        m_filtered = reset ? false : source.m_filtered;
        m_filterText = reset ? QString() : source.m_filterText;
        // Parsed again from the text because every cursor binds an expression of its own.
        m_filter = m_filterText.trimmed().isEmpty() ? nullptr : std::make_unique<detail::FilterExpression>(m_filterText);
        m_indexDefs = reset ? std::vector<IndexDef>{} : source.m_indexDefs;
        m_indexFieldNames = reset ? QString() : source.m_indexFieldNames;
        m_indexName = reset ? QString() : source.m_indexName;
    }
    // The rows are shared, not copied, so a write through one cursor is seen by the other. No
    // calculated columns are added: that would change rows the source's fields already describe.
    openWith(source.m_store, false);
}

// ---- Change log ---------------------------------------------------------------------------------------------

int ClientDataSet::ChangeCount() const { return m_store ? m_store->changeCount() : 0; }

UpdateStatus ClientDataSet::GetUpdateStatus()
{
    checkActive();
    if (m_state == DataSetState::Insert) return UpdateStatus::Inserted;
    ensureView();
    if (m_view.empty()) return UpdateStatus::Unmodified;
    return m_store->records[std::size_t(m_view[std::size_t(m_pos)])].status;
}

void ClientDataSet::MergeChangeLog()
{
    checkBrowseMode();
    m_store->mergeChangeLog();
}

// Drops the pending edit, then the logged changes, and stays on the same record if it is still
// there.
void ClientDataSet::CancelUpdates()
{
    checkActive();
    Cancel();
    ensureView();
    const int keep = m_view.empty() ? -1 : m_view[std::size_t(m_pos)];
    m_store->cancelUpdates();
    rebuildView(keep);
    notify(DataLink::Event::Layout);
    afterMove(-1);
}

bool ClientDataSet::LogChanges() const { return m_store ? m_store->logChanges : m_logChanges; }

// Remembered for the stores opened later and applied at once to the open one, which also affects
// clones sharing it.
void ClientDataSet::SetLogChanges(bool on)
{
    m_logChanges = on;
    if (m_store) m_store->logChanges = on;
}

void ClientDataSet::FetchParams()
{
    if (!m_provider)
        throw DataSetError(DataSetError::Kind::NoProvider, who() + QStringLiteral("não há provedor de dados."));
    // CreateParam returns a parameter that already exists, so values set before this call are
    // kept.
    for (const QString &name : m_provider->paramNames(*this)) m_params.CreateParam(name);
}

// Sends the logged changes to the provider and returns how many records it refused. With an empty
// log the provider is not called and the result is 0.
int ClientDataSet::ApplyUpdates(int maxErrors)
{
    checkBrowseMode();
    if (!m_provider)
        throw DataSetError(DataSetError::Kind::NoProvider, who() + QStringLiteral("não há provedor de dados para gravar."));
    m_reconcileErrors.clear();
    if (m_store->changeLog.empty()) return 0;
    ensureView();
    const int keep = m_view.empty() ? -1 : m_view[std::size_t(m_pos)];
    const auto refused = m_provider->applyUpdates(*this, maxErrors);
    bool aborted = false;
    for (const auto &[record, error] : refused) {
        m_reconcileErrors.push_back(error);
        // After Abort the remaining errors are still recorded in m_reconcileErrors, but the
        // handler is not asked about them.
        if (aborted || !OnReconcileError) continue;
        // Cancel undoes the refused record's change and Merge takes it as settled; Skip and Abort
        // leave it as it is.
        switch (OnReconcileError(*this, error)) {
        case ReconcileAction::Cancel: m_store->revertRecord(record); break;
        case ReconcileAction::Merge: m_store->mergeRecord(record); break;
        case ReconcileAction::Abort: aborted = true; break;
        case ReconcileAction::Skip: break;
        }
    }
    // Records may have changed or disappeared through the answers above, so the view is built
    // again before anything is shown.
    rebuildView(keep);
    notify(DataLink::Event::Layout);
    return int(refused.size());
}

void ClientDataSet::Refresh()
{
    checkBrowseMode();
    if (!m_provider)
        throw DataSetError(DataSetError::Kind::NoProvider, who() + QStringLiteral("não há provedor de dados."));
    // Reading the data again would discard changes the provider has not received yet.
    if (ChangeCount() > 0)
        throw DataSetError(DataSetError::Kind::InvalidOperation,
                           who() + QStringLiteral("grave as alterações pendentes antes de atualizar os dados."));
    Close();
    Open();
}

// ---- Nested tables -----------------------------------------------------------------------------------------

void ClientDataSet::SetDataSetField(Field *field)
{
    // Makes this dataset a detail of the field's dataset, or detaches it when `field` is null. It
    // is closed before the master is exchanged, so that a pending edit is settled in the old
    // nested table.
    if (field && field->DataType() != FieldType::DataSet)
        throw DataSetError(DataSetError::Kind::Structure,
                           who() + QStringLiteral("o campo '%1' não é uma tabela aninhada.").arg(field->FieldName()));
    Close();
    if (m_master) {
        auto &list = m_master->m_details;
        list.erase(std::remove(list.begin(), list.end(), this), list.end());
    }
    m_master = field ? &field->DataSet() : nullptr;
    // Kept by name, because the master may destroy its Field objects when it is opened again.
    m_masterFieldName = field ? field->FieldName() : QString();
    if (!m_master) return;
    m_master->m_details.push_back(this);
    if (m_master->Active()) Open();
}

Field *ClientDataSet::DataSetField() const { return m_master ? m_master->FindField(m_masterFieldName) : nullptr; }

ClientDataSet::Store ClientDataSet::nestedStoreOfCurrent(const QString &fieldName)
{
    const int col = m_store->fieldIndex(fieldName);
    const RowView row = currentValues();
    if (col < 0 || !row.data()) return nullptr;
    // A reference into the row or the edit buffer, so a nested table created below stays attached
    // to that record.
    detail::Value &v = row[std::size_t(col)];
    if (detail::isNull(v)) {
        // A row read without its nested table gets an empty one on first use.
        auto nested = std::make_shared<DataStore>(m_store->fields[std::size_t(col)].children);
        nested->parent = m_store;
        v = nested;
    }
    return std::get<detail::NestedStore>(v);
}

// Called when the master moves, starts or cancels an insert, or closes. If the master has closed,
// the detail closes as well, without its close events and without saving. If the nested table is
// still the same, nothing happens and the detail keeps its cursor. Otherwise it changes to the new
// table, and a detail that was closed is opened by this.
void ClientDataSet::masterChanged()
{
    if (!m_master) return;
    if (!m_master->Active()) {
        if (!Active()) return;
        m_store.reset();
        m_view.clear();
        m_buffer.clear();
        m_state = DataSetState::Inactive;
        for (ClientDataSet *d : std::vector<ClientDataSet *>(m_details)) d->masterChanged();
        notify(DataLink::Event::Layout);
        return;
    }
    Store nested = m_master->nestedStoreOfCurrent(m_masterFieldName);
    if (Active() && nested && nested == m_store) return;
    const bool wasOpen = Active();
    // A pending detail edit belongs to the previous master record, so it must be settled before
    // that record's store is let go.
    if (wasOpen) checkBrowseMode();
    m_orphan = !nested;
    if (!nested) {
        const Field *f = m_master->FindField(m_masterFieldName);
        nested = std::make_shared<DataStore>(f ? f->Def().children : std::vector<FieldDef>{});
    }
    m_store.reset();
    // AfterOpen is raised when the detail was closed before, not on each move of the master.
    openWith(nested, true, !wasOpen);
}

}  // namespace q582
