#pragma once
// The rows behind one or more cursors (a dataset and its clones, or the rows of one
// nested table). Internal to the dataset layer: the module uses ClientDataSet.
//
// A record id is a position in `records` for the whole life of the store (bookmarks and
// cursor views hold ids), and a record's values stay where they were first put (rows
// live in chunks that never move; only adding fields when a dataset opens lays them
// out again). A deleted record stays as a tombstone; its values
// are released, and kept aside only while the change log needs them. The natural order (the order rows were
// appended or inserted, the order files are written in) is kept by `ord`, a number
// with gaps so that an insertion between two rows rarely renumbers anything.

#include "platform/GravacaoAtomica.h"
#include "platform/dataset/DataSetTypes.h"

#include <QByteArray>
#include <QString>

#include <memory>
#include <span>
#include <variant>
#include <vector>

namespace q582::detail {

class DataStore;
using NestedStore = std::shared_ptr<DataStore>;

// One stored value; monostate is NULL. The alternative in use follows the field's
// storage class (see storageOf).
using Value = std::variant<std::monostate, std::int64_t, double, QString, QByteArray, NestedStore>;

enum class Storage {
    Int,     // integers, booleans (0/1), Currency (raw x 10,000), BCD (unscaled digits),
             // dates (Julian day), times (ms of day), date-times (Julian day x 86,400,000 + ms)
    Double,  // Float
    String,  // strings and text memos
    Bytes,   // binary blobs
    Nested,  // nested table
};
Storage storageOf(FieldType type);
inline bool isNull(const Value &v) { return v.index() == 0; }

// The values of one record, one per field.
using RowView = std::span<Value>;
using ConstRowView = std::span<const Value>;

struct Record {
    Value *values = nullptr;  // the record's row in the store's arena (never moves)
    std::int64_t ord = 0;
    UpdateStatus status = UpdateStatus::Unmodified;
    bool alive = true;   // false once deleted
    bool logged = false; // present in the change log
    std::unique_ptr<std::vector<Value>> original;  // values before the first change
};

class DataStore : public std::enable_shared_from_this<DataStore> {
public:
    explicit DataStore(std::vector<FieldDef> fields) : fields(std::move(fields)) {}

    std::vector<FieldDef> fields;
    std::vector<Record> records;
    std::vector<int> natural;    // live records in natural order
    std::vector<int> changeLog;  // records changed since the last merge, by first change
    std::uint64_t version = 1;   // bumped by every change of rows or values
    bool dirty = false;          // changed since its file was last loaded or saved
    // Characters of the file it was read from that this store could not keep (outside
    // Windows-1252, or bytes that were not valid in the file's encoding), each "field,
    // row: characters"; saving over them asks first.
    std::vector<QString> lostCharacters;
    // Texts of the file longer than their field, cut to its width on loading, each
    // "field, row: length and width"; saving over them asks first, as for the characters.
    std::vector<QString> cutTexts;
    // The file these rows were read from, as it was then (the last save of them there
    // updates it): a save over it first checks that no one wrote it in between. Nothing
    // when the rows were built in memory or the table was emptied: writing them replaces
    // the file.
    ConteudoLido lido;
    bool logChanges = true;
    std::weak_ptr<DataStore> parent;  // the store whose rows hold this nested one

    // Position of a field by name without regard to case, -1 when absent.
    int fieldIndex(const QString &name) const;
    std::size_t width() const { return fields.size(); }
    RowView row(int id) { return {records[std::size_t(id)].values, width()}; }
    ConstRowView row(int id) const { return {records[std::size_t(id)].values, width()}; }

    // Makes `row` a row of NULLs, with an empty nested table in every nested field.
    void blankRow(std::vector<Value> &row);
    // Adds fields at the end of every row (calculated fields of a dataset).
    void addFields(const std::vector<FieldDef> &extra);

    // Adds a live record at the end of the natural order, or before `beforeRecord`;
    // the values are moved out of `values`.
    int addRecord(RowView values, int beforeRecord = -1);
    // Adds a record of NULLs at the end, for a reader that fills it in place.
    int addBlankRecord();
    // Marks a live record deleted (tombstone kept for the change log when logging).
    void deleteRecord(int id);
    // Writes new values into a live record (moved out of `values`), logging the
    // original when needed.
    void updateRecord(int id, RowView values);
    // Makes `ids` (records just read, in this order) the live rows, every other record
    // gone: the current rows of a packet saved with pending changes.
    void keepOnly(const std::vector<int> &ids);
    // Position of a live record in `natural`, -1 when not there.
    int naturalPos(int id) const;

    int changeCount() const { return int(changeLog.size()); }
    // Forgets the change log: every live record becomes unmodified.
    void mergeChangeLog();
    // Forgets the change of one record (after it was written to the database).
    void mergeRecord(int id);
    // Undoes the change of one record (insert removed, values and deletions restored).
    void revertRecord(int id);
    // Undoes every pending change.
    void cancelUpdates();
    // Removes every record and the change log.
    void clear();

    // Marks this store and the stores holding it as changed since their file was saved.
    void touch();

    // A copy of the rows (nested tables copied too) with no change log.
    NestedStore deepCopy() const;

private:
    Value *allocRow();
    std::int64_t ordBefore(int naturalPosition);
    void renumber();
    void logChange(int id);
    void unlog(int id);
    static void clearRow(RowView row);

    // Rows live in chunks, one allocation per chunk and not per row; a chunk holds twice
    // the rows of the one before, so a table of ten lines costs little and one of a
    // hundred thousand few allocations.
    struct Chunk {
        Value *values = nullptr;
        std::size_t count = 0;
    };
    struct Chunks {
        std::vector<Chunk> list;
        Chunks() = default;
        Chunks(Chunks &&other) noexcept : list(std::move(other.list)) { other.list.clear(); }
        Chunks &operator=(Chunks &&other) noexcept;
        ~Chunks() { release(); }
        void release();
    };
    Chunks m_chunks;
    std::size_t m_chunkRows = 0;  // rows of the last chunk
    std::size_t m_chunkUsed = 0;  // rows of it in use
};

}  // namespace q582::detail
