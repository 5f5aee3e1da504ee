#pragma once
// Vocabulary shared by the client dataset layer: field types and definitions, dataset
// states, search and index options, and the layer's exception.

#include "platform/ErroAplicacao.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <vector>

namespace q582 {

// Field types of an in-memory table. Each has one spelling in the XML data packet
// (see DataPacket.h).
enum class FieldType {
    String,        // "string", WIDTH characters, Windows-1252 characters only
    WideString,    // "string.uni", any character (WIDTH in bytes: two a character)
    FixedChar,     // "string" SUBTYPE="FixedChar"
    ShortInt,      // "i1"
    Byte,          // "ui1"
    SmallInt,      // "i2"
    Word,          // "ui2"
    Integer,       // "i4"
    AutoInc,       // "i4" SUBTYPE="Autoinc"
    LongWord,      // "ui4"
    LargeInt,      // "i8"
    Float,         // "r8"
    Currency,      // "r8" SUBTYPE="Money": exact, 4 decimals (q582::Currency)
    BCD,           // "fixed": exact, `size` decimals
    FMTBcd,        // "fixedFMT": exact, `size` decimals
    Boolean,       // "boolean"
    Date,          // "date"
    Time,          // "time"
    DateTime,      // "dateTime"
    SQLTimeStamp,  // "SQLdateTime"
    Memo,          // "bin.hex" SUBTYPE="Text"
    WideMemo,      // "bin.hex" SUBTYPE="WideText"
    Blob,          // "bin.hex" SUBTYPE="Binary"
    Graphic,       // "bin.hex" SUBTYPE="Graphics"
    DataSet,       // "nested": a table inside each row
};

// Whole-number field types.
inline bool TipoInteiro(FieldType t)
{
    switch (t) {
    case FieldType::ShortInt:
    case FieldType::Byte:
    case FieldType::SmallInt:
    case FieldType::Word:
    case FieldType::Integer:
    case FieldType::AutoInc:
    case FieldType::LongWord:
    case FieldType::LargeInt: return true;
    default: return false;
    }
}

// Field types that hold a number (whole, floating or exact).
inline bool TipoNumerico(FieldType t)
{
    return TipoInteiro(t) || t == FieldType::Float || t == FieldType::Currency || t == FieldType::BCD ||
           t == FieldType::FMTBcd;
}

// Data fields are stored; calculated ones are computed by the dataset's OnCalcFields
// handler: Calculated each time a record becomes current, InternalCalc when a record is
// loaded or posted (and kept with the record, so filters and indexes can use it).
enum class FieldKind { Data, Calculated, InternalCalc };

struct FieldDef {
    QString name;
    FieldType type = FieldType::String;
    int size = 0;       // characters for strings; decimals for BCD/FMTBcd; 0 otherwise
    int precision = 0;  // total digits for BCD/FMTBcd (0: 18)
    bool required = false;
    bool readOnly = false;
    FieldKind kind = FieldKind::Data;
    std::vector<FieldDef> children;  // the fields of a nested (DataSet) field

    bool operator==(const FieldDef &) const = default;
};

// The definitions a dataset is created from (CreateDataSet), and after opening the
// definitions of what it holds.
class FieldDefs {
public:
    FieldDef &Add(const QString &name, FieldType type, int size = 0, bool required = false);
    void Clear() { m_defs.clear(); }
    int Count() const { return int(m_defs.size()); }
    // Position of a definition by name, without regard to case; -1 when absent.
    int IndexOf(const QString &name) const;
    const FieldDef *Find(const QString &name) const;
    FieldDef &operator[](int i) { return m_defs.at(std::size_t(i)); }
    const FieldDef &operator[](int i) const { return m_defs.at(std::size_t(i)); }
    const std::vector<FieldDef> &list() const { return m_defs; }
    void assign(std::vector<FieldDef> defs) { m_defs = std::move(defs); }
    auto begin() const { return m_defs.begin(); }
    auto end() const { return m_defs.end(); }

private:
    std::vector<FieldDef> m_defs;
};

enum class DataSetState { Inactive, Browse, Edit, Insert, CalcFields, InternalCalc, Filter };

// What a record has been through since the change log was last merged.
enum class UpdateStatus { Unmodified, Modified, Inserted, Deleted };

enum LocateOption : unsigned {
    LocateCaseInsensitive = 1u << 0,  // strings match without regard to case
    LocatePartialKey = 1u << 1,       // a string key matches the start of the value
};
using LocateOptions = unsigned;

enum IndexOption : unsigned {
    IndexPrimary = 1u << 0,
    IndexUnique = 1u << 1,
    IndexDescending = 1u << 2,       // every field descending (or only DescFields)
    IndexCaseInsensitive = 1u << 3,  // every string field (or only CaseInsFields)
};
using IndexOptions = unsigned;

struct IndexDef {
    QString name;
    QString fields;         // "SEQ;TPEM"
    IndexOptions options = 0;
    QString descFields;     // fields sorted descending when IndexDescending is not set
    QString caseInsFields;  // fields compared without regard to case
};

enum FilterOption : unsigned {
    FilterCaseInsensitive = 1u << 0,   // string comparisons ignore case
    FilterNoPartialCompare = 1u << 1,  // a trailing '*' in a literal is an ordinary character
};
using FilterOptions = unsigned;

// A remembered record of a dataset (GetBookmark / GotoBookmark). Valid across index and
// filter changes, and for every cursor over the same data (clones).
struct Bookmark {
    std::int64_t record = -1;
    const void *store = nullptr;
    bool isNull() const { return record < 0; }
    bool operator==(const Bookmark &) const = default;
};

// Every failure of the layer: a Portuguese message for the user plus a kind that callers
// and the application-wide handler can test instead of parsing the text.
class DataSetError : public ErroAplicacao {
public:
    enum class Kind {
        Closed,          // operation on a closed dataset
        NotEditing,      // a field written outside Edit/Insert
        EmptyDataSet,    // Edit/Delete on an empty dataset
        FieldNotFound,
        Conversion,      // text or value that is not of the field's type
        OutOfRange,      // number outside the range of its field
        RequiredField,   // Post with a required field empty
        ReadOnlyField,
        InvalidFilter,   // filter text that cannot be read, or names an unknown field
        NoIndex,         // FindKey/FindNearest without an active index
        Structure,       // bad or duplicate field definitions
        File,            // a data file that is missing, unreadable or cannot be written
        Packet,          // a data file whose content is not a valid data packet
        NoProvider,      // Open/ApplyUpdates without a source of data
        Apply,           // ApplyUpdates failure other than a per-record error
        InvalidOperation,
    };

    DataSetError(Kind kind, const QString &message) : ErroAplicacao(message), m_kind(kind) {}
    Kind kind() const { return m_kind; }

private:
    Kind m_kind;
};

// A data file that could not be saved (folder, permission, disk): the earlier file is
// kept whole. Of kind File, so that a caller can tell it from a file whose content is bad.
class DataSetSaveError : public DataSetError {
public:
    explicit DataSetSaveError(const QString &message) : DataSetError(Kind::File, message) {}
};

// Splits "SEQ;TPEM" (and "SEQ;") into field names; blanks around names are ignored.
QStringList SplitFieldNames(const QString &names);

// Name used in the XML data packet for a type (e.g. "i4", "string").
QString FieldTypeName(FieldType type);

}  // namespace q582
