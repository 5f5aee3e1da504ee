/*
 * Keeps a table's rows in memory along with what is needed to undo their changes or mark them as
 * accepted. Values sit in chunks handed out by allocRow, while each Record carries order, status
 * and, after a change to a loaded row, the earlier values. Adding, updating and deleting enter a
 * record in changeLog, from which mergeRecord accepts the change and revertRecord takes it back.
 * `natural` lists the live ids sorted by `ord`, and naturalPos searches it on that basis, so the
 * two must be changed together. Field definition lookups and the mapping from field type to
 * storage are here as well.
 */
#include "platform/dataset/DataStore.h"

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <new>

#include <sys/mman.h>

namespace q582 {

// The reference returned points into the vector: use it at once, for example to set precision or
// children, since a later Add may reallocate and leave it dangling.
FieldDef &FieldDefs::Add(const QString &name, FieldType type, int size, bool required)
{
    if (name.trimmed().isEmpty())
        throw DataSetError(DataSetError::Kind::Structure, QStringLiteral("Campo sem nome."));
    // "seq" is refused when "SEQ" exists: lookups ignore case and stop at the first match, so the
    // second field could not be reached by name.
    if (IndexOf(name) >= 0)
        throw DataSetError(DataSetError::Kind::Structure,
                           QStringLiteral("Nome de campo duplicado: '%1'.").arg(name));
    FieldDef def;
    def.name = name;
    def.type = type;
    def.size = size;
    def.required = required;
    m_defs.push_back(std::move(def));
    return m_defs.back();
}

int FieldDefs::IndexOf(const QString &name) const
{
    for (std::size_t i = 0; i < m_defs.size(); ++i)
        if (m_defs[i].name.compare(name, Qt::CaseInsensitive) == 0) return int(i);
    return -1;
}

const FieldDef *FieldDefs::Find(const QString &name) const
{
    const int i = IndexOf(name);
    return i < 0 ? nullptr : &m_defs[std::size_t(i)];
}

QStringList SplitFieldNames(const QString &names)
{
    QStringList out;
    // "SEQ; TPEM;" splits into "SEQ", " TPEM" and "", which gives the two names SEQ and TPEM.
    for (const QString &part : names.split(QLatin1Char(';'))) {
        const QString name = part.trimmed();
        if (!name.isEmpty()) out << name;
    }
    return out;
}

}  // namespace q582

namespace q582::detail {
namespace {
// Room left between neighbours in the natural order.
constexpr std::int64_t OrdGap = std::int64_t(1) << 20;
}  // namespace

Storage storageOf(FieldType type)
{
    switch (type) {
    case FieldType::String:
    case FieldType::WideString:
    case FieldType::FixedChar:
    case FieldType::Memo:
    case FieldType::WideMemo:
        return Storage::String;
    case FieldType::Float:
        return Storage::Double;
    case FieldType::Blob:
    case FieldType::Graphic:
        return Storage::Bytes;
    case FieldType::DataSet:
        return Storage::Nested;
    // Booleans, dates and exact decimals are whole numbers in storage too: a Currency of 12.50 is
    // kept as 125000. A new FieldType without a case above would also land here.
    default:
        return Storage::Int;
    }
}

int DataStore::fieldIndex(const QString &name) const
{
    for (std::size_t i = 0; i < fields.size(); ++i)
        if (fields[i].name.compare(name, Qt::CaseInsensitive) == 0) return int(i);
    return -1;
}

void DataStore::blankRow(std::vector<Value> &row)
{
    row.assign(fields.size(), Value{});
    for (std::size_t i = 0; i < fields.size(); ++i) {
        if (fields[i].type != FieldType::DataSet) continue;
        // Each row needs its own store; one shared between rows would show the same detail lines
        // under all of them.
        auto nested = std::make_shared<DataStore>(fields[i].children);
        // A store being built may not be owned by a shared_ptr yet: then no parent.
        nested->parent = weak_from_this();
        row[i] = std::move(nested);
    }
}

int DataStore::naturalPos(int id) const
{
    const std::int64_t ord = records[std::size_t(id)].ord;
    auto it = std::lower_bound(natural.begin(), natural.end(), ord,
                               [this](int r, std::int64_t o) { return records[std::size_t(r)].ord < o; });
    // Records can share an ord. With ords 10, 20 and 30, delete the middle one, insert before the
    // last (midpoint 20), then undo the deletion: two records now have 20, and only the id tells
    // them apart.
    for (; it != natural.end() && records[std::size_t(*it)].ord == ord; ++it)
        if (*it == id) return int(it - natural.begin());
    return -1;
}

void DataStore::renumber()
{
    std::vector<int> all;
    all.reserve(records.size());
    // Deleted records still in the change log are numbered too, because revertRecord uses their
    // ord to find the place to put them back.
    for (std::size_t i = 0; i < records.size(); ++i)
        if (records[i].alive || records[i].logged) all.push_back(int(i));
    std::stable_sort(all.begin(), all.end(),
                     [this](int a, int b) { return records[std::size_t(a)].ord < records[std::size_t(b)].ord; });
    std::int64_t ord = 0;
    for (int id : all) records[std::size_t(id)].ord = (ord += OrdGap);
}

// Gives an ord halfway between the record at `pos` and the one before it, or 0 when there is none;
// `pos` must be a valid index into `natural`. Repeated insertion at the front, starting from a
// first ord of 1,048,576, halves it down to 1 after 20 rows, and the next insertion has to
// renumber.
std::int64_t DataStore::ordBefore(int pos)
{
    auto gapAt = [this, pos] {
        const std::int64_t prev = pos > 0 ? records[std::size_t(natural[std::size_t(pos - 1)])].ord : 0;
        const std::int64_t next = records[std::size_t(natural[std::size_t(pos)])].ord;
        return std::pair(prev, next);
    };
    auto [prev, next] = gapAt();
    if (next - prev < 2) {
        renumber();
        // Both neighbours are read again, since renumber has just changed their ord.
        std::tie(prev, next) = gapAt();
    }
    return prev + (next - prev) / 2;
}

namespace {
constexpr std::size_t FirstChunkRows = 16;
constexpr std::size_t LargeChunkBytes = std::size_t(4) << 20;  // 4 MB: on huge pages where the system has them
}  // namespace

DataStore::Chunks &DataStore::Chunks::operator=(Chunks &&other) noexcept
{
    // The chunks held so far must be freed by hand first: Chunk has only a raw pointer, so
    // replacing the list would leak them.
    release();
    list = std::move(other.list);
    other.list.clear();
    return *this;
}

void DataStore::Chunks::release()
{
    for (const Chunk &c : list) {
        // Values own strings, byte arrays and nested stores, so they are destroyed before the raw
        // memory is freed.
        std::destroy_n(c.values, c.count);
        std::free(c.values);
    }
    list.clear();
}

// Returns room for one row, all NULL. Rows are handed out in sequence and a place is not reused
// after its record is deleted.
Value *DataStore::allocRow()
{
    // At least one value per row, so that a store without fields still gets a valid address and
    // the division below is not by zero.
    const std::size_t w = std::max<std::size_t>(width(), 1);
    // Both counters start at 0, so the first call also allocates.
    if (m_chunkUsed == m_chunkRows) {
        const std::size_t rowBytes = w * sizeof(Value);
        // Chunks double from 16 rows up to about 4 MB. With rows of 1,024 bytes the limit is 4,096
        // rows: 16, 32, 64 and so on to 4,096, then 4,096 each time. Very wide rows stay at 16 a
        // chunk.
        const std::size_t maxRows = std::max<std::size_t>(FirstChunkRows, LargeChunkBytes / rowBytes);
        m_chunkRows = m_chunkRows == 0 ? FirstChunkRows : std::min(m_chunkRows * 2, maxRows);
        const std::size_t count = m_chunkRows * w;
        std::size_t bytes = count * sizeof(Value);
        void *memory = nullptr;
        if (bytes >= LargeChunkBytes / 2) {
            // Large tables are touched row after row: ask for huge pages, so that filling
            // a hundred thousand rows does not take a page fault every 4 KB.
            constexpr std::size_t huge = std::size_t(2) << 20;
            // aligned_alloc wants a size that is a multiple of the alignment, so 3 MB becomes 4
            // MB. `count` is not raised: the extra space holds no constructed values.
            bytes = (bytes + huge - 1) / huge * huge;
            memory = std::aligned_alloc(huge, bytes);
#ifdef MADV_HUGEPAGE
            if (memory) madvise(memory, bytes, MADV_HUGEPAGE);
#endif
        } else {
            memory = std::malloc(bytes);
        }
        if (!memory) throw std::bad_alloc();
        auto *values = static_cast<Value *>(memory);
        std::uninitialized_value_construct_n(values, count);
        m_chunks.list.push_back({values, count});
        m_chunkUsed = 0;
    }
    return m_chunks.list.back().values + w * m_chunkUsed++;
}

void DataStore::clearRow(RowView row)
{
    for (Value &v : row) v = {};
}

// New fields are NULL in existing rows. Record ids stay valid, but a RowView or values pointer
// taken before the call does not.
void DataStore::addFields(const std::vector<FieldDef> &extra)
{
    if (extra.empty()) return;
    const std::size_t oldWidth = width();
    fields.insert(fields.end(), extra.begin(), extra.end());
    // Every row gets a new place of the new width; the old chunks go.
    Chunks oldChunks = std::move(m_chunks);
    // The row width is the step between rows in a chunk, so a chunk begun at the old width cannot
    // be continued; zeroing the counters forces a new one.
    m_chunkRows = m_chunkUsed = 0;
    for (Record &r : records) {
        Value *moved = allocRow();
        if (r.values)
            for (std::size_t c = 0; c < oldWidth; ++c) moved[c] = std::move(r.values[c]);
        r.values = moved;
        // The saved values must grow as well, because revertRecord moves them back as a whole row.
        if (r.original) r.original->resize(width());
    }
}

// The record counts as read from the source: Unmodified, not logged, and the store is not marked
// dirty.
int DataStore::addBlankRecord()
{
    Record rec;
    rec.values = allocRow();
    rec.ord = natural.empty() ? OrdGap : records[std::size_t(natural.back())].ord + OrdGap;
    const int id = int(records.size());
    records.push_back(std::move(rec));
    natural.push_back(id);
    ++version;
    return id;
}

// Statuses and the change log are left as they are; only liveness, order and the values of dropped
// records change.
void DataStore::keepOnly(const std::vector<int> &ids)
{
    for (Record &r : records) r.alive = false;
    natural = ids;
    std::int64_t ord = 0;
    for (int id : ids) {
        records[std::size_t(id)].alive = true;
        records[std::size_t(id)].ord = (ord += OrdGap);
    }
    for (std::size_t i = 0; i < records.size(); ++i)
        if (!records[i].alive) clearRow(row(int(i)));
    ++version;
}

int DataStore::addRecord(RowView values, int beforeRecord)
{
    Record rec;
    rec.values = allocRow();
    // Fields beyond the end of a shorter `values` stay NULL, and surplus values are ignored.
    for (std::size_t c = 0; c < width() && c < values.size(); ++c) rec.values[c] = std::move(values[c]);
    rec.status = UpdateStatus::Inserted;
    const int id = int(records.size());
    // A negative or deleted `beforeRecord` means append.
    int pos = beforeRecord >= 0 && records[std::size_t(beforeRecord)].alive ? naturalPos(beforeRecord) : -1;
    if (pos < 0) {
        rec.ord = natural.empty() ? OrdGap : records[std::size_t(natural.back())].ord + OrdGap;
        records.push_back(std::move(rec));
        natural.push_back(id);
    } else {
        // The ord is worked out before the record joins `records`: renumber goes through that list
        // and would otherwise count this one in with its ord still 0.
        rec.ord = ordBefore(pos);
        records.push_back(std::move(rec));
        natural.insert(natural.begin() + pos, id);
    }
    logChange(id);
    ++version;
    touch();
    return id;
}

void DataStore::logChange(int id)
{
    Record &r = records[std::size_t(id)];
    // Without logging the change is the accepted state at once. deepCopy relies on this to get
    // Unmodified rows out of addRecord.
    if (!logChanges) {
        r.status = UpdateStatus::Unmodified;
        return;
    }
    if (!r.logged) {
        r.logged = true;
        changeLog.push_back(id);
    }
}

void DataStore::unlog(int id)
{
    Record &r = records[std::size_t(id)];
    if (!r.logged) return;
    r.logged = false;
    changeLog.erase(std::remove(changeLog.begin(), changeLog.end(), id), changeLog.end());
}

void DataStore::deleteRecord(int id)
{
    Record &r = records[std::size_t(id)];
    const int pos = naturalPos(id);
    if (pos >= 0) natural.erase(natural.begin() + pos);
    r.alive = false;
    if (logChanges && r.status != UpdateStatus::Inserted) {
        // A Modified record already has its original and keeps it: a value "A" changed to "B" and
        // then deleted comes back as "A" when reverted.
        if (r.status == UpdateStatus::Unmodified) {
            const RowView values = row(id);
            r.original = std::make_unique<std::vector<Value>>(std::make_move_iterator(values.begin()),
                                                              std::make_move_iterator(values.end()));
        }
        r.status = UpdateStatus::Deleted;
        logChange(id);
    } else {
        // Never reached the source (or nothing is logged): nothing to remember.
        unlog(id);
        r.original.reset();
    }
    clearRow(row(id));
    ++version;
    touch();
}

void DataStore::updateRecord(int id, RowView values)
{
    Record &r = records[std::size_t(id)];
    const RowView current = row(id);
    // Only the first change saves an original. Later updates keep it, and an Inserted record stays
    // Inserted, having no earlier values to return to.
    if (logChanges && r.status == UpdateStatus::Unmodified) {
        // The old values are moved out, not copied, so `values` must cover the whole row; fields
        // it leaves out would not keep their content.
        r.original = std::make_unique<std::vector<Value>>(std::make_move_iterator(current.begin()),
                                                          std::make_move_iterator(current.end()));
        r.status = UpdateStatus::Modified;
        logChange(id);
    }
    for (std::size_t c = 0; c < current.size() && c < values.size(); ++c) current[c] = std::move(values[c]);
    ++version;
    touch();
}

void DataStore::mergeRecord(int id)
{
    Record &r = records[std::size_t(id)];
    unlog(id);
    // `alive` is not touched, so an accepted deletion stays a tombstone.
    r.status = UpdateStatus::Unmodified;
    r.original.reset();
}

void DataStore::mergeChangeLog()
{
    // The log is taken out before the loop because mergeRecord may erase from changeLog through
    // unlog.
    const std::vector<int> log = std::move(changeLog);
    changeLog.clear();
    for (int id : log) {
        records[std::size_t(id)].logged = false;
        mergeRecord(id);
    }
}

void DataStore::revertRecord(int id)
{
    Record &r = records[std::size_t(id)];
    switch (r.status) {
    // The id is not given back; the record stays in `records` as a dead entry.
    case UpdateStatus::Inserted: {
        const int pos = naturalPos(id);
        if (pos >= 0) natural.erase(natural.begin() + pos);
        r.alive = false;
        clearRow(row(id));
        break;
    }
    case UpdateStatus::Modified:
        std::move(r.original->begin(), r.original->end(), r.values);
        break;
    case UpdateStatus::Deleted: {
        std::move(r.original->begin(), r.original->end(), r.values);
        r.alive = true;
        // The tombstone kept its ord, so the record returns between its old neighbours, after any
        // record that has since taken the same ord.
        auto it = std::upper_bound(natural.begin(), natural.end(), r.ord,
                                   [this](std::int64_t o, int rec) { return o < records[std::size_t(rec)].ord; });
        natural.insert(it, id);
        break;
    }
    case UpdateStatus::Unmodified:
        return;
    }
    r.original.reset();
    r.status = UpdateStatus::Unmodified;
    unlog(id);
    ++version;
    touch();
}

// Each revertRecord takes its id out of the log, which is what ends the loop. Working from the
// back keeps those erasures cheap.
void DataStore::cancelUpdates()
{
    while (!changeLog.empty()) revertRecord(changeLog.back());
}

void DataStore::clear()
{
    records.clear();
    m_chunks.release();
    // With the chunk list empty, the counters must be 0 too, or allocRow would go on using a chunk
    // that is gone.
    m_chunkRows = m_chunkUsed = 0;
    natural.clear();
    changeLog.clear();
    ++version;
    touch();
}

void DataStore::touch()
{
    dirty = true;
    // Only the dirty mark climbs to the holders; their version stays as it was. The links are
    // weak, so the walk ends at a store whose holder no longer exists.
    for (auto p = parent.lock(); p; p = p->parent.lock()) p->dirty = true;
}

NestedStore DataStore::deepCopy() const
{
    // The copy takes the definitions and live rows only: ids start again from 0, and what is known
    // about the source file is not carried over.
    auto copy = std::make_shared<DataStore>(fields);
    copy->logChanges = false;
    for (int id : natural) {
        const ConstRowView source = row(id);
        std::vector<Value> values(source.begin(), source.end());
        for (Value &v : values)
            if (auto *nested = std::get_if<NestedStore>(&v); nested && *nested) {
                // Copying the value copied only the shared pointer; without this the copy and the
                // source would edit the same nested table.
                auto inner = (*nested)->deepCopy();
                inner->parent = copy;
                v = std::move(inner);
            }
        copy->addRecord(values);
    }
    copy->logChanges = true;
    // addRecord marked the copy as changed while filling it.
    copy->dirty = false;
    return copy;
}

}  // namespace q582::detail
