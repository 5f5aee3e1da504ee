#pragma once
// The in-memory table every window and builder keeps its figures in (`cdsClasse`,
// `cdsDados`, ...): fields and rows, a cursor, editing, order, search, filters, XML data
// files, and a provider that fills it from SQL and writes its changes back.
//
//   ClientDataSet cds("cdsDados");
//   cds.SetFileName(pasta + "ANX7_RP_Q168.XML");
//   cds.SetIndexFieldNames("SEQ");
//   cds.Open();                                   // loads the file
//   for (cds.First(); !cds.Eof(); cds.Next())
//       total += cds.FieldByName("VALOR13").AsCurrency();
//   if (cds.Locate("SEQ", 180)) { cds.Edit(); cds.FieldByName("VALOR01").SetAsCurrency(v); cds.Post(); }
//   cds.Close();                                  // writes the change back to the file
//
// Values as QVariant (Field::Value, Locate keys, provider parameters): NULL is an
// invalid QVariant; strings QString; ShortInt..Integer int; LongWord, LargeInt qint64;
// Float double; Currency q582::Currency; BCD/FMTBcd Currency (up to 4 decimals) or
// q582::Decimal; Boolean bool; Date QDate; Time QTime; DateTime QDateTime; blobs QByteArray.
//
// Data files: FileName names an XML data packet (DataPacket.h). Open() loads it; Close()
// and the destructor write the data back when anything changed since it was loaded or
// saved. Every save goes to a temporary file in the same folder that then replaces the
// old one (GravacaoAtomica.h), so a failed save leaves the old file as it was. A save on
// closing that fails (a read-only file, a full disk) is told to the user, naming the
// file and the reason, with the choice to retry; Close() then keeps the data open with
// its changes and ends the action with AbortoSilencioso. A save over the file the rows
// were read from checks first, under a lock, that no one (another user, another window)
// wrote it since: if someone did, nothing is written and the user chooses to reload the
// file as it is now or to keep editing; either way the action ends with AbortoSilencioso.
// A table built in memory or emptied replaces its file unchecked. A file name whose exact
// spelling does not exist matches an existing file of the same folder whose name differs
// only in case ("Anx10_MDE.XML" is "ANX10_MDE.XML").
//
// Cursor semantics follow the platform: First sets Bof, Last sets Eof, Next on the last
// record sets Eof and stays there, Delete moves to the next record (Eof after the last,
// so "while (!Eof()) if (...) Delete(); else Next();" visits every record once);
// moving, Locate, Close, ApplyUpdates and the like post a pending edit that changed
// something and cancel one that changed nothing.

#include "platform/dataset/DataSetTypes.h"
#include "platform/dataset/DataStore.h"
#include "platform/dataset/Field.h"

#include <QHash>
#include <QVariant>

#include <functional>
#include <memory>
#include <vector>

namespace q582 {

namespace detail {
class FilterExpression;
}  // namespace detail

class ClientDataSet;
class DataSetProvider;

// The formats a save can name; every one writes the XML data packet.
enum class DataPacketFormat { Binary, XML, XMLUTF8 };

// Something that shows a dataset (a grid model) and wants to hear when to repaint.
class DataLink {
public:
    enum class Event {
        Layout,         // rows came or went, order or filter changed, opened or closed
        RecordChanged,  // the values of row `row` changed
        Scrolled,       // the cursor moved (from row `row`)
        StateChanged,   // editing started or ended
    };
    virtual ~DataLink() = default;
    virtual void DataSetEvent(ClientDataSet &dataSet, Event event, int row) = 0;
};

// A parameter of a provider's SQL (":EMPRESA").
class Param {
public:
    explicit Param(const QString &name) : m_name(name) {}
    const QString &Name() const { return m_name; }
    const QVariant &Value() const { return m_value; }
    bool IsNull() const { return !m_value.isValid(); }
    void SetValue(const QVariant &value) { m_value = value; }
    void SetAsInteger(int value) { m_value = value; }
    void SetAsString(const QString &value) { m_value = value; }
    void SetAsCurrency(q582::Currency value) { m_value = QVariant::fromValue(value); }
    void SetAsDate(const QDate &value) { m_value = value; }
    void Clear() { m_value = QVariant(); }

private:
    QString m_name;
    QVariant m_value;
};

class Params {
public:
    // Adds a parameter (or returns the one of that name).
    Param &CreateParam(const QString &name);
    // Throws DataSetError when there is none of that name (case-insensitive).
    Param &ParamByName(const QString &name);
    Param *FindParam(const QString &name);
    int Count() const { return int(m_params.size()); }
    Param &operator[](int i) { return *m_params.at(std::size_t(i)); }
    void Clear() { m_params.clear(); }

private:
    std::vector<std::unique_ptr<Param>> m_params;
};

// A record change that the database refused during ApplyUpdates.
struct ReconcileError {
    UpdateStatus kind = UpdateStatus::Unmodified;  // Inserted, Modified or Deleted
    QString message;                               // the database's text
    long errorCode = 0;                            // Firebird GDS code, 0 when none
    QVariantList values;                           // the record as it is now (empty for a delete)
    QVariantList oldValues;                        // the record as it was read (empty for an insert)
    Bookmark bookmark;                             // the record (null for a delete)
};

enum class ReconcileAction {
    Skip,    // keep the change in the change log (the default)
    Cancel,  // undo the change in memory
    Merge,   // keep the change in memory but drop it from the change log
    Abort,   // stop reconciling: this and the remaining changes are kept
};

// What a Post the dataset refused does next (OnPostError); in both cases the record stays
// in edit mode for the user to correct or cancel.
enum class PostErrorAction {
    Fail,   // the error goes on to the caller (the default)
    Abort,  // the handler told the user: Post ends with AbortoSilencioso
};

class ClientDataSet {
public:
    explicit ClientDataSet(const QString &name = {});
    // Writes the posted changes to FileName; an edit never posted is dropped and no event
    // is raised. A failed save is told to the user, who may retry it; given up, the
    // changes are lost with the dataset (the message says so). Windows Close() their
    // datasets, which keeps the changes when the save fails.
    ~ClientDataSet();
    ClientDataSet(const ClientDataSet &) = delete;
    ClientDataSet &operator=(const ClientDataSet &) = delete;

    const QString &Name() const { return m_name; }
    void SetName(const QString &name) { m_name = name; }
    int Tag() const { return m_tag; }
    void SetTag(int tag) { m_tag = tag; }
    bool ReadOnly() const { return m_readOnly; }
    void SetReadOnly(bool on) { m_readOnly = on; }

    // ---- Structure --------------------------------------------------------------------
    // The definitions CreateDataSet builds from; after opening, those of the open data.
    q582::FieldDefs &FieldDefs() { return m_fieldDefs; }
    // A calculated field, kept over Close/Open and loads: its value comes from
    // OnCalcFields. Only while the dataset is closed.
    void AddCalculatedField(const QString &name, FieldType type, int size = 0,
                            FieldKind kind = FieldKind::Calculated);
    void ClearCalculatedFields();
    // Builds an empty table from FieldDefs (and the calculated fields) and opens it.
    void CreateDataSet();

    int FieldCount() const { return int(m_fields.size()); }
    Field &Fields(int index);
    // Without regard to case. FieldByName throws DataSetError(FieldNotFound).
    Field &FieldByName(const QString &name);
    Field *FindField(const QString &name);
    QStringList FieldNames() const;

    // ---- Opening and files --------------------------------------------------------------
    // Opens from, in this order: the master record (nested detail), the provider, FileName.
    void Open();
    // Posts a pending change, writes FileName when anything changed, and closes. When
    // that save fails and the user does not retry it successfully, the dataset stays
    // open with its changes and AbortoSilencioso ends the caller's action.
    void Close();
    bool Active() const { return m_store != nullptr; }
    void SetActive(bool on) { on ? Open() : Close(); }
    DataSetState State() const { return m_state; }

    const QString &FileName() const { return m_fileName; }
    void SetFileName(const QString &fileName) { m_fileName = fileName; }
    // Loads a data packet (closing first, which saves pending changes to FileName);
    // the file name is not remembered. Empty: FileName. Characters of the file that a
    // Windows-1252 field cannot keep become "?" and are told once (file, field, row and
    // characters); a later save over them asks first.
    void LoadFromFile(const QString &fileName = {});
    // Writes the data as an XML data packet (merged, no change log). Empty: FileName.
    // Local data files are always XML, whatever format the call names. A failure throws
    // DataSetError (File) naming the file and the reason. Only a store read with lost
    // characters asks before writing "?" for them; No ends with AbortoSilencioso.
    void SaveToFile(const QString &fileName = {}, DataPacketFormat format = DataPacketFormat::XML);
    QByteArray XMLData();
    void SetXMLData(const QByteArray &packet);

    // ---- Cursor -------------------------------------------------------------------------
    void First();
    void Last();
    void Next();
    void Prior();
    int MoveBy(int distance);
    bool Eof();
    bool Bof();
    bool IsEmpty();
    // 1-based position of the current record in the current order (0 when empty).
    int RecNo();
    void SetRecNo(int recNo);
    // Records visible through the filter.
    int RecordCount();

    Bookmark GetBookmark();
    void GotoBookmark(const Bookmark &bookmark);
    bool BookmarkValid(const Bookmark &bookmark);

    // Grids and reports that draw while a loop runs: with controls disabled no DataLink
    // hears anything until the matching EnableControls, which sends one Layout.
    void DisableControls();
    void EnableControls();
    bool ControlsDisabled() const { return m_disableCount > 0; }

    // ---- Editing ------------------------------------------------------------------------
    void Append();
    // A new record before the current one (in the natural order; with an index the new
    // record takes its place by key once posted).
    void Insert();
    // On an empty dataset Edit starts an Insert, as the platform does.
    void Edit();
    void Post();
    void Cancel();
    void Delete();
    // Appends one record with the values in field order (missing ones stay NULL).
    void AppendRecord(const QVariantList &values);
    bool Modified() const { return m_modified; }
    // Removes every record (no change log entries: nothing to apply).
    void EmptyDataSet();

    // ---- Order ---------------------------------------------------------------------------
    // "SEQ;TPEM": ascending, case-sensitive, equal keys kept in their natural order.
    const QString &IndexFieldNames() const { return m_indexFieldNames; }
    void SetIndexFieldNames(const QString &names);
    // A named index of IndexDefs (clears IndexFieldNames, and the other way round).
    const QString &IndexName() const { return m_indexName; }
    void SetIndexName(const QString &name);
    std::vector<IndexDef> &IndexDefs() { return m_indexDefs; }
    void AddIndex(const QString &name, const QString &fields, IndexOptions options = 0,
                  const QString &descFields = {}, const QString &caseInsFields = {});
    void DeleteIndex(const QString &name);

    // ---- Search --------------------------------------------------------------------------
    // One field: a single value; several fields ("GRUPO;ORDEM"): a QVariantList. A key is
    // converted to its field's type ("09" finds 9 in an integer field); a key that cannot
    // be converted throws DataSetError(Conversion). Uses the active index when its
    // leading fields are the search fields. Moves to the first match in the current order.
    bool Locate(const QString &keyFields, const QVariant &keyValues, LocateOptions options = 0);
    // The value(s) of `resultFields` in the first match, without moving; invalid when none.
    QVariant Lookup(const QString &keyFields, const QVariant &keyValues, const QString &resultFields);
    // Exact search on the leading fields of the active index.
    bool FindKey(const QVariantList &keyValues);
    // Moves to the first record whose key is at least the given one (or the last record).
    void FindNearest(const QVariantList &keyValues);

    // ---- Filter ---------------------------------------------------------------------------
    // The expression is read here (syntax errors throw at once) and applied while
    // Filtered is on. See FilterExpression.h for the language.
    const QString &Filter() const { return m_filterText; }
    void SetFilter(const QString &text);
    bool Filtered() const { return m_filtered; }
    void SetFiltered(bool on);
    q582::FilterOptions FilterOptions() const { return m_filterOptions; }
    void SetFilterOptions(q582::FilterOptions options);

    // ---- Clones ----------------------------------------------------------------------------
    // Shares the rows of `source` with a cursor, filter and order of its own. reset: no
    // filter and no index; otherwise the source's (keepSettings: this dataset's own).
    void CloneCursor(ClientDataSet &source, bool reset = false, bool keepSettings = false);

    // ---- Change log and providers -----------------------------------------------------------
    int ChangeCount() const;
    UpdateStatus GetUpdateStatus();
    void MergeChangeLog();
    void CancelUpdates();
    bool LogChanges() const;
    void SetLogChanges(bool on);

    void SetProvider(DataSetProvider *provider) { m_provider = provider; }
    DataSetProvider *Provider() const { return m_provider; }
    // SQL for the provider instead of its own (when the provider allows it).
    const QString &CommandText() const { return m_commandText; }
    void SetCommandText(const QString &sql) { m_commandText = sql; }
    q582::Params &Params() { return m_params; }
    // Creates a parameter for every ":NAME" of the provider's SQL.
    void FetchParams();
    // Writes the change log to the database through the provider. More than maxErrors
    // refused records (maxErrors -1: any number) undo the whole batch and keep every
    // change; otherwise the written changes leave the log and the refused ones stay.
    // Each refused record goes to OnReconcileError and to ReconcileErrors(). Returns the
    // number of refused records.
    int ApplyUpdates(int maxErrors);
    const std::vector<ReconcileError> &ReconcileErrors() const { return m_reconcileErrors; }
    // Reads the data from the provider again (throws while changes are pending).
    void Refresh();

    // ---- Nested tables ----------------------------------------------------------------------
    // Shows the nested table of `field` (a DataSet field of another dataset) for its
    // dataset's current record; follows that record as it moves. nullptr detaches.
    void SetDataSetField(Field *field);
    Field *DataSetField() const;

    // ---- Events ---------------------------------------------------------------------------------
    // A handler that throws stops the operation (BeforePost: the record stays in edit).
    using Handler = std::function<void(ClientDataSet &)>;
    Handler BeforeOpen, AfterOpen, BeforeClose, AfterClose;
    Handler BeforeInsert, AfterInsert, BeforeEdit, AfterEdit;
    Handler BeforePost, AfterPost, BeforeCancel, AfterCancel;
    Handler BeforeDelete, AfterDelete, BeforeScroll, AfterScroll;
    Handler OnNewRecord;
    // Fills the calculated fields of the current record; State() tells which kind:
    // CalcFields (Calculated) or InternalCalc.
    Handler OnCalcFields;
    // Extra filter: return false to hide the current record (applied with Filtered on).
    std::function<bool(ClientDataSet &)> OnFilterRecord;
    std::function<ReconcileAction(ClientDataSet &, const ReconcileError &)> OnReconcileError;
    // A Post refused before the record was stored (a required field left empty, a
    // BeforePost check), explicit or implied by moving or closing.
    std::function<PostErrorAction(ClientDataSet &, const DataSetError &)> OnPostError;

    // ---- For grids and reports ----------------------------------------------------------------------
    void AddDataLink(DataLink *link);
    void RemoveDataLink(DataLink *link);
    // Runs `fn` with the fields showing row `row` (0-based, current order) without moving
    // the cursor or raising events; calculated fields are computed for that row.
    void WithRow(int row, const std::function<void()> &fn);

private:
    friend class Field;
    friend class DataSetProvider;
    using Store = std::shared_ptr<detail::DataStore>;
    using Row = std::vector<detail::Value>;
    using RowView = detail::RowView;

    struct IndexPart {
        int column;
        bool descending;
        bool caseInsensitive;
        detail::Storage storage;
    };
    class ProbeGuard;

    QString who() const;
    void checkActive() const;
    void checkBrowseMode();
    void postRecord();
    // `opening` false: a nested detail following its master to another record (no
    // open events, it was open already).
    void openWith(Store store, bool attachCalculated, bool opening = true);
    void attachCalculatedFields(detail::DataStore &store) const;
    void rebuildFields();
    void compileIndex();
    void changeIndex(const QString &names, const QString &name);
    void compileFilter();
    void refilter();
    void ensureView();
    void rebuildView(int keepRecord);
    bool passesFilter(int record);
    bool recordLess(int a, int b) const;
    void sortView();
    int compareKey(int record, const Row &key) const;
    int viewInsertPos(int record) const;
    RowView currentValues();
    const detail::Value *readValue(int index);
    void writeField(int index, detail::Value value);
    void afterMove(int fromRow);
    void notify(DataLink::Event event, int row = -1);
    void computeCalculated(FieldKind kind, RowView row);
    void startInsert(bool append);
    int findInView(const std::vector<int> &columns, const Row &key, LocateOptions options);
    std::vector<int> columnsOf(const QString &names) const;
    Row keyOf(const std::vector<int> &columns, const QVariant &values) const;
    Row keyOfIndex(const QVariantList &values) const;
    void gotoRow(int row);
    void masterChanged();
    Store nestedStoreOfCurrent(const QString &fieldName);
    // Writes the changes to FileName, if any, offering a retry when that fails; false
    // when they stay unsaved. `freeing`: the dataset is being destroyed.
    bool saveOnClose(bool freeing);
    // Loads again the file the rows were read from, dropping what was not saved.
    void recarrega();

    QString m_name;
    int m_tag = 0;
    bool m_readOnly = false;

    Store m_store;
    q582::FieldDefs m_fieldDefs;
    std::vector<FieldDef> m_calcDefs;
    std::vector<std::unique_ptr<Field>> m_fields;
    QHash<QString, int> m_fieldIndex;  // name as spelled and in upper case -> position
    bool m_hasCalculated = false, m_hasInternalCalc = false;
    DataSetState m_state = DataSetState::Inactive;
    bool m_logChanges = true;

    // The records visible through the filter, in the current order.
    std::vector<int> m_view;
    std::uint64_t m_viewVersion = 0;
    int m_pos = 0;
    bool m_bof = true, m_eof = true;

    // Edit buffer.
    Row m_buffer;
    std::vector<bool> m_assigned;
    int m_editRecord = -1;
    int m_insertBefore = -1;
    bool m_modified = false;
    RowView m_probe;  // the row fields show while filtering, calculating or drawing (none: no data)

    QString m_indexFieldNames, m_indexName;
    std::vector<IndexDef> m_indexDefs;
    std::vector<IndexPart> m_indexParts;

    QString m_filterText;
    bool m_filtered = false;
    q582::FilterOptions m_filterOptions = 0;
    std::unique_ptr<detail::FilterExpression> m_filter;

    QString m_fileName;
    DataSetProvider *m_provider = nullptr;
    QString m_commandText;
    q582::Params m_params;
    std::vector<ReconcileError> m_reconcileErrors;

    ClientDataSet *m_master = nullptr;
    QString m_masterFieldName;
    bool m_orphan = false;  // a detail whose master has no current record
    std::vector<ClientDataSet *> m_details;

    std::vector<DataLink *> m_links;
    int m_disableCount = 0;
};

}  // namespace q582
