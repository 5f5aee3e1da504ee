/*
 * Runs one SQL statement with named parameters on a Firebird attachment and hands its rows over as
 * QVariants. setSql() parses the text, prepare() has the engine compile it and reads the input and
 * output layouts, bind() writes the parameter values into an input message, and open() or
 * execute() runs it. Rows land in one output buffer and are decoded on demand, or are copied to a
 * cache when the statement gives a row without a cursor. close() drops the run (cursor, row, own
 * transaction), while the prepared statement stays for the next one.
 */
#include "platform/db/Query.h"

#include "platform/Currency.h"
#include "platform/Win1252.h"
#include "platform/db/FbApi.h"
#include "platform/db/FbHandle.h"
#include "platform/db/SqlText.h"

#include <QDateTime>
#include <QHash>

#include <ibase.h>

#include <cstring>

namespace q582::db {
namespace {

// Character set ids of the engine that the layer decodes itself.
constexpr unsigned CsNone = 0, CsOctets = 1, CsUnicodeFss = 3, CsUtf8 = 4, CsIso8859_1 = 21,
                   CsWin1252 = 53;
// Day 0 of the engine's dates (17/11/1858) as a Julian day.
constexpr qint64 DateEpochJulianDay = 2400001;
// The engine's TIME counts tenths of a millisecond.
constexpr int TimeUnitsPerMs = 10;

// Largest size of a character, used to turn the engine's byte lengths into characters: a
// VARCHAR(20) in UTF8 is described as 80 bytes, and 80 / 4 gives 20.
int bytesPerChar(unsigned charSet)
{
    switch (charSet) {
    case CsUnicodeFss: return 3;
    case CsUtf8: return 4;
    default: return 1;
    }
}

// Callers deal with CsOctets before coming here, since binary data must not pass through a text
// decoder.
QString decodeText(const char *bytes, qsizetype length, unsigned charSet)
{
    switch (charSet) {
    case CsUtf8:
    case CsUnicodeFss: return QString::fromUtf8(bytes, length);
    case CsIso8859_1: return QString::fromLatin1(bytes, length);
    default: return fromWin1252(bytes, length);  // WIN1252 and NONE
    }
}

// Expects the type code with its lowest bit (the nullable flag) already cleared, otherwise no case
// matches. The engine gives decimals as a negative scale, so an INTEGER column with scale -2 is a
// Numeric.
FieldType fieldTypeOf(unsigned sqlType, int scale, unsigned subType)
{
    switch (sqlType) {
    case SQL_TEXT: return FieldType::Char;
    case SQL_VARYING: return FieldType::VarChar;
    case SQL_SHORT: return scale < 0 ? FieldType::Numeric : FieldType::SmallInt;
    case SQL_LONG: return scale < 0 ? FieldType::Numeric : FieldType::Integer;
    case SQL_INT64: return scale < 0 ? FieldType::Numeric : FieldType::BigInt;
    case SQL_FLOAT: return FieldType::Float;
    case SQL_DOUBLE:
    case SQL_D_FLOAT: return FieldType::Double;
    case SQL_TYPE_DATE: return FieldType::Date;
    case SQL_TYPE_TIME: return FieldType::Time;
    case SQL_TIMESTAMP: return FieldType::Timestamp;
    case SQL_BOOLEAN: return FieldType::Boolean;
    case SQL_BLOB: return subType == 1 ? FieldType::TextBlob : FieldType::BinaryBlob;
    default: return FieldType::Unknown;
    }
}

// A scaled integer as the module's numeric types. A NUMERIC(18,2) (a SUM of NUMERIC(15,2)
// among them) holds a hundred times what money holds: such a value is refused, naming
// the column, rather than read as some other amount.
QVariant scaledValue(qint64 v, int engineScale, bool wide, const QString &column)
{
    // `wide` keeps a BIGINT as qint64; SMALLINT and INTEGER fit an int.
    if (engineScale >= 0) return wide ? QVariant(qint64(v)) : QVariant(int(v));
    const int decimals = -engineScale;
    // Currency takes up to 4 decimals; beyond that the unscaled integer travels with its number of
    // decimals, so nothing is rounded.
    if (decimals > 4) return QVariant::fromValue(Decimal{v, decimals});
    try {
        return QVariant::fromValue(Currency::fromScaled(v, decimals));
    } catch (const EstouroMonetario &) {
        // Again, for the message with the column's name (no text is built for every value).
        return QVariant::fromValue(Currency::fromScaled(v, decimals, QStringLiteral("da coluna ") + column));
    }
}

// Copies the bytes instead of casting the pointer, which keeps clear of alignment and aliasing
// rules. T must have exactly the width the engine uses for the field.
template <typename T>
T readAt(const unsigned char *p)
{
    T v;
    std::memcpy(&v, p, sizeof v);
    return v;
}

// The type of `v` decides how many bytes are written, so callers cast to the engine's own type
// first; a plain int in a two-byte field would overwrite its neighbour.
template <typename T>
void writeAt(unsigned char *p, T v)
{
    std::memcpy(p, &v, sizeof v);
}

QDateTime makeDateTime(const QDate &date, const QTime &time)
{
    QDateTime dt(date, time, Qt::LocalTime);
    // A wall-clock time skipped by a daylight-saving change is still a stored value:
    // keep it as it is rather than give an invalid QDateTime.
    if (!dt.isValid()) dt = QDateTime(date, time, Qt::UTC);
    return dt;
}

// A message buffer aligned for any field type the engine uses.
class MessageBuffer {
public:
    // Rounds up to whole 8-byte words, so 13 bytes take 2 words, and zeroes the old content.
    // Pointers taken from data() before a resize are no longer valid.
    void resize(unsigned bytes) { m_words.assign((bytes + 7) / 8, 0); }
    unsigned char *data() { return reinterpret_cast<unsigned char *>(m_words.data()); }
    const unsigned char *data() const { return reinterpret_cast<const unsigned char *>(m_words.data()); }

private:
    std::vector<quint64> m_words;
};

// One output column as outMeta describes it. The offsets point into outBuf and mean something only
// together with the metadata they were read from.
struct Column {
    FieldInfo info;
    unsigned sqlType = 0;
    // As the engine gives it: -2 for two decimals. info.scale holds the same number as a positive
    // value.
    int engineScale = 0;
    unsigned subType = 0;
    unsigned charSet = 0;
    unsigned length = 0;
    unsigned offset = 0;
    unsigned nullOffset = 0;
};

// How one input value is described to the engine.
struct InSlot {
    unsigned type = 0;
    unsigned subType = 0;
    unsigned length = 0;
    int scale = 0;
    unsigned charSet = 0;
    // bind() compares whole slots to decide whether the input metadata of the last run can be used
    // again, so a new field that affects the layout belongs in this comparison.
    bool operator==(const InSlot &) const = default;
};

// A parameter as the statement declares it. slotFor() takes the full description for a NULL, and
// otherwise the blob type or the text length.
struct Declared {
    unsigned type, subType, length, charSet;
    int scale;
};

// Only an invalid QVariant or a nullptr counts as NULL. A valid QVariant holding a null QString
// does not: it is bound as a text.
bool isNullValue(const QVariant &v)
{
    return !v.isValid() || v.metaType().id() == QMetaType::Nullptr;
}

}  // namespace

// Holds two lifetimes: the statement with its layouts, dropped by releaseStatement(), and the
// current run, dropped by closeCursor() or abandonRun(). Members are destroyed in reverse order,
// so the cursor goes before the statement and the statement before ownTx; keep that when adding or
// moving handles.
struct Query::Impl {
    NamedSql parsed;
    // Upper-case name to its position in `values`.
    QHash<QString, int> nameIndex;
    std::vector<QVariant> values;  // one per distinct name

    fb::TransactionGuard ownTx;  // our short transaction, when we run in one
    fb::Handle<Firebird::IStatement> stmt;
    unsigned stmtType = 0;
    fb::Handle<Firebird::IMessageMetadata> declaredIn;
    std::vector<Declared> declared;
    fb::Handle<Firebird::IMessageMetadata> outMeta;
    std::vector<Column> columns;
    MessageBuffer outBuf;

    std::vector<InSlot> inSlots;
    fb::Handle<Firebird::IMessageMetadata> inMeta;
    std::vector<unsigned> inOffsets, inNullOffsets;
    MessageBuffer inBuf;
    // Filled by slotFor() and read by writeValue() within the same bind(), because the encoded
    // size must be known before the message layout is.
    std::vector<QByteArray> inBytes;  // encoded texts of the current binding

    fb::Handle<Firebird::IResultSet> cursor;
    // readBlob() opens blobs in this transaction, so it must be set whenever a column may be read
    // from outBuf.
    Firebird::ITransaction *rowTx = nullptr;  // transaction the current row was read in
    bool open = false;
    bool hasRow = false;
    bool rowCached = false;  // a single row read without a cursor, copied to `cache`
    std::vector<QVariant> cache;

    // Leaves the cursor alone, so callers close it first. inSlots is cleared together with inMeta,
    // which makes the next bind() build a new description.
    void releaseStatement()
    {
        declaredIn.reset();
        outMeta.reset();
        inMeta.reset();
        inSlots.clear();
        declared.clear();
        columns.clear();
        stmt.endQuietly();
    }

    // Commits our short transaction; on failure rolls it back and throws.
    void commitOwnTransaction()
    {
        // When the query works in a transaction it was given or in the shared one, ownTx was never
        // started and this does nothing; that transaction is left to its owner.
        if (!ownTx.active()) return;
        try {
            ownTx.commit();
        } catch (const DbError &) {
            ownTx.rollbackQuietly();
            throw;
        }
    }

    // The cursor is ended before the commit because it lives in that transaction. Calling this
    // with nothing open is harmless, and beginRun() relies on that.
    void closeCursor()
    {
        cursor.endQuietly();
        try {
            commitOwnTransaction();
        } catch (const DbError &) {
            // close() never throws; a read-only cursor's commit has nothing to lose.
        }
        rowTx = nullptr;
        open = hasRow = rowCached = false;
        cache.clear();
    }

    // After a failed open() or execute(): nothing of the run is kept.
    void abandonRun()
    {
        // Unlike closeCursor(), this rolls back, so a failed statement leaves nothing behind from
        // the query's own transaction. A transaction that was already active is not touched.
        cursor.reset();
        ownTx.rollbackQuietly();
        rowTx = nullptr;
        open = hasRow = rowCached = false;
        cache.clear();
    }

    // Executes a statement that gives at most one row without a cursor (EXECUTE
    // PROCEDURE, ... RETURNING) and keeps that row, since our short transaction ends
    // right after.
    void executeOnce(Firebird::IAttachment *att, Firebird::ITransaction *tx)
    {
        fb::Status st;
        // Without output columns the engine gets neither output metadata nor buffer, and the query
        // stays closed after the run.
        const bool hasOutput = !columns.empty();
        stmt->execute(&st, tx, inMeta.get(), inBuf.data(), hasOutput ? outMeta.get() : nullptr,
                      hasOutput ? outBuf.data() : nullptr);
        st.check();
        if (hasOutput) {
            // Set just for the copy: cacheRow() reads blobs too, and they need the transaction.
            // From here on the row is served from `cache` alone.
            rowTx = tx;
            cacheRow(att);
            rowTx = nullptr;
            // An open query with a row but no cursor is how next() recognises a single row.
            open = hasRow = true;
        }
    }

    void describeOutput()
    {
        fb::Status st;
        const unsigned n = outMeta->getCount(&st);
        st.check();
        columns.resize(n);
        for (unsigned i = 0; i < n; ++i) {
            Column &c = columns[i];
            // The lowest bit only says that the column may be NULL; without it the code can be
            // compared with the SQL_ constants.
            c.sqlType = outMeta->getType(&st, i) & ~1u;
            c.subType = unsigned(outMeta->getSubType(&st, i));
            c.engineScale = outMeta->getScale(&st, i);
            c.charSet = outMeta->getCharSet(&st, i);
            c.length = outMeta->getLength(&st, i);
            c.offset = outMeta->getOffset(&st, i);
            c.nullOffset = outMeta->getNullOffset(&st, i);
            c.info.name = fb::decodeEngineText(outMeta->getAlias(&st, i));
            c.info.field = fb::decodeEngineText(outMeta->getField(&st, i));
            c.info.relation = fb::decodeEngineText(outMeta->getRelation(&st, i));
            c.info.nullable = outMeta->isNullable(&st, i);
            // Checked once for each column, before the values just read are put to use.
            st.check();
            c.info.type = fieldTypeOf(c.sqlType, c.engineScale, c.subType);
            const bool text = c.sqlType == SQL_TEXT || c.sqlType == SQL_VARYING;
            c.info.length = int(text ? c.length / unsigned(bytesPerChar(c.charSet)) : c.length);
            c.info.scale = c.engineScale < 0 ? -c.engineScale : 0;
        }
        // One buffer serves every row of the cursor; the metadata gives the size that the column
        // offsets assume.
        outBuf.resize(outMeta->getMessageLength(&st));
        st.check();
    }

    // Reads the whole blob into memory. It needs rowTx, so it works only while the row's
    // transaction is alive.
    QByteArray readBlob(Firebird::IAttachment *att, ISC_QUAD id) const
    {
        fb::Status st;
        fb::Handle<Firebird::IBlob> blob(att->openBlob(&st, rowTx, &id, 0, nullptr));
        st.check();
        QByteArray data;
        char chunk[32768];
        for (;;) {
            unsigned got = 0;
            // The end of the data is a result code and not an error, so it is tested before the
            // status is checked.
            const int r = blob->getSegment(&st, sizeof chunk, chunk, &got);
            if (r == Firebird::IStatus::RESULT_NO_DATA) break;
            st.check();
            data.append(chunk, got);  // a whole segment or a part of one
        }
        blob.endQuietly();
        return data;
    }

    QVariant readColumn(Firebird::IAttachment *att, int index) const
    {
        const Column &c = columns[std::size_t(index)];
        const unsigned char *buf = outBuf.data();
        // The null indicator comes first: when it is not zero the field's own bytes carry no
        // value.
        if (readAt<short>(buf + c.nullOffset) != 0) return QVariant();
        const unsigned char *p = buf + c.offset;
        switch (c.sqlType) {
        case SQL_TEXT:
            if (c.charSet == CsOctets)
                return QByteArray(reinterpret_cast<const char *>(p), qsizetype(c.length));
            // A CHAR has no length prefix; the full field length is decoded, padding blanks
            // included.
            return decodeText(reinterpret_cast<const char *>(p), qsizetype(c.length), c.charSet);
        // A VARCHAR starts with a two-byte length in bytes, followed by the text. Only that many
        // bytes are valid, whatever the declared size.
        case SQL_VARYING: {
            const auto len = readAt<unsigned short>(p);
            const char *text = reinterpret_cast<const char *>(p + sizeof(unsigned short));
            if (c.charSet == CsOctets) return QByteArray(text, len);
            return decodeText(text, len, c.charSet);
        }
        case SQL_SHORT: return scaledValue(readAt<qint16>(p), c.engineScale, false, c.info.name);
        case SQL_LONG: return scaledValue(readAt<qint32>(p), c.engineScale, false, c.info.name);
        case SQL_INT64: return scaledValue(readAt<qint64>(p), c.engineScale, true, c.info.name);
        case SQL_FLOAT: return double(readAt<float>(p));
        case SQL_DOUBLE:
        case SQL_D_FLOAT: return readAt<double>(p);
        // The stored number counts days from day 0: 15020 + 2400001 gives Julian day 2415021,
        // which is 01/01/1900.
        case SQL_TYPE_DATE: return QDate::fromJulianDay(readAt<ISC_DATE>(p) + DateEpochJulianDay);
        case SQL_TYPE_TIME:
            // The integer division drops what is finer than a millisecond: 12345 units become 1234
            // ms.
            return QTime::fromMSecsSinceStartOfDay(int(readAt<ISC_TIME>(p) / TimeUnitsPerMs));
        case SQL_TIMESTAMP: {
            const auto ts = readAt<ISC_TIMESTAMP>(p);
            return makeDateTime(QDate::fromJulianDay(ts.timestamp_date + DateEpochJulianDay),
                                QTime::fromMSecsSinceStartOfDay(int(ts.timestamp_time / TimeUnitsPerMs)));
        }
        case SQL_BOOLEAN: return readAt<FB_BOOLEAN>(p) != 0;
        case SQL_BLOB: {
            // The row holds only the blob's id; the content is fetched here, again on each call
            // unless the row is cached.
            const QByteArray data = readBlob(att, readAt<ISC_QUAD>(p));
            if (c.subType == 1 && c.charSet != CsOctets) return decodeText(data.constData(), data.size(), c.charSet);
            return data;
        }
        default: return QVariant();
        }
    }

    // Decodes all columns at once, blobs included, so that the row outlives its transaction. An
    // error in one column fails the whole run.
    void cacheRow(Firebird::IAttachment *att)
    {
        cache.clear();
        cache.reserve(columns.size());
        for (int i = 0; i < int(columns.size()); ++i) cache.push_back(readColumn(att, i));
        rowCached = true;
    }

    // --- binding -------------------------------------------------------------------

    // The parameters as the statement declares them, read once after preparing.
    void describeInput()
    {
        fb::Status st;
        const unsigned n = declaredIn->getCount(&st);
        st.check();
        declared.resize(n);
        for (unsigned i = 0; i < n; ++i) {
            declared[i] = {declaredIn->getType(&st, i) & ~1u, unsigned(declaredIn->getSubType(&st, i)),
                           declaredIn->getLength(&st, i), declaredIn->getCharSet(&st, i),
                           declaredIn->getScale(&st, i)};
        }
        st.check();
    }

    // Our own description of a value; the engine converts it to the declared type.
    InSlot slotFor(const QVariant &v, const Declared &decl, QByteArray &bytes) const
    {
        // A NULL takes the declared description, since the value has no type of its own. A
        // parameter that switches between NULL and a value may thus change its slot and cause a
        // rebuild.
        if (isNullValue(v)) return {decl.type, decl.subType, decl.length, decl.scale, decl.charSet};
        if (decl.type == SQL_BLOB) {
            // A QByteArray goes to the blob byte for byte; anything else is turned into text
            // first. The message itself carries only the blob's id, hence the length of an
            // ISC_QUAD.
            bytes = v.metaType().id() == QMetaType::QByteArray ? v.toByteArray() : toWin1252(v.toString());
            return {SQL_BLOB, decl.subType, sizeof(ISC_QUAD), 0, decl.charSet};
        }
        const QMetaType type = v.metaType();
        // The integer is sent as it is held, with its scale beside it: 12.34 travels as 123400
        // with scale -4, and the engine rescales it to the declared type.
        if (type == QMetaType::fromType<Currency>()) return {SQL_INT64, 0, 8, -4, 0};
        if (type == QMetaType::fromType<Decimal>()) return {SQL_INT64, 0, 8, -v.value<Decimal>().scale, 0};
        switch (type.id()) {
        case QMetaType::Bool: return {SQL_BOOLEAN, 0, 1, 0, 0};
        case QMetaType::Int:
        case QMetaType::Short:
        case QMetaType::UShort:
        case QMetaType::SChar:
        case QMetaType::UChar: return {SQL_LONG, 0, 4, 0, 0};
        // Unsigned int goes to 64 bits because its upper half does not fit a signed 32-bit field;
        // `long` is 64 bits wide on some platforms.
        case QMetaType::UInt:
        case QMetaType::Long:
        case QMetaType::ULong:
        case QMetaType::LongLong:
        case QMetaType::ULongLong: return {SQL_INT64, 0, 8, 0, 0};
        case QMetaType::Double:
        case QMetaType::Float: return {SQL_DOUBLE, 0, 8, 0, 0};
        case QMetaType::QDate: return {SQL_TYPE_DATE, 0, 4, 0, 0};
        case QMetaType::QTime: return {SQL_TYPE_TIME, 0, 4, 0, 0};
        case QMetaType::QDateTime: return {SQL_TIMESTAMP, 0, 8, 0, 0};
        default: break;
        }
        unsigned charSet = CsWin1252;
        if (type.id() == QMetaType::QByteArray) {
            bytes = v.toByteArray();
            charSet = CsOctets;
        } else {
            bytes = toWin1252(v.toString());
        }
        // Keep the description stable between executions: the declared size when the
        // text fits, otherwise a size rounded up.
        const bool declText = decl.type == SQL_TEXT || decl.type == SQL_VARYING;
        unsigned length = declText ? decl.length : 0;
        // A 30-byte text for a VARCHAR(20) gets (30 + 255) & ~255 = 256 bytes, so later texts of
        // up to 256 bytes reuse the same metadata. The text is not cut here; whether it fits the
        // column is left to the engine.
        if (unsigned(bytes.size()) > length) length = (unsigned(bytes.size()) + 255) & ~255u;
        // An empty text for a parameter not declared as text would give length 0, so the field is
        // at least one byte long.
        return {SQL_VARYING, 0, std::max(length, 1u), 0, charSet};
    }

    // Builds the message description from inSlots, then reads back the offsets the engine chose.
    // writeValue() and the null indicators depend on those offsets, so values may be written only
    // after this.
    void rebuildInputMetadata()
    {
        fb::Status st;
        fb::Handle<Firebird::IMetadataBuilder> b(
            fb::master()->getMetadataBuilder(&st, unsigned(inSlots.size())));
        st.check();
        for (unsigned i = 0; i < inSlots.size(); ++i) {
            const InSlot &s = inSlots[i];
            b->setType(&st, i, s.type | 1);  // | 1: the value may be NULL
            b->setSubType(&st, i, int(s.subType));
            b->setLength(&st, i, s.length);
            b->setScale(&st, i, s.scale);
            b->setCharSet(&st, i, s.charSet);
        }
        inMeta.reset(st.failed() ? nullptr : b->getMetadata(&st));
        // With no slots left, the next bind() finds a difference and builds the metadata anew
        // instead of running with a missing one.
        if (st.failed()) inSlots.clear();
        st.check();
        inOffsets.resize(inSlots.size());
        inNullOffsets.resize(inSlots.size());
        for (unsigned i = 0; i < inSlots.size(); ++i) {
            inOffsets[i] = inMeta->getOffset(&st, i);
            inNullOffsets[i] = inMeta->getNullOffset(&st, i);
        }
        // Happens only on a rebuild; otherwise the buffer is reused and each run writes over the
        // values of the last.
        inBuf.resize(inMeta->getMessageLength(&st));
        st.check();
    }

    // Creates the blob in the transaction of the run, fills it, and puts its id in the message at
    // `p`. The statement must therefore run in that same transaction.
    void writeBlob(Firebird::IAttachment *att, Firebird::ITransaction *tx, unsigned char *p,
                   const QByteArray &data)
    {
        fb::Status st;
        ISC_QUAD id{};
        fb::Handle<Firebird::IBlob> blob(att->createBlob(&st, tx, &id, 0, nullptr));
        st.check();
        constexpr qsizetype Chunk = 32768;
        // Sends the data in pieces: 70000 bytes go as 32768, 32768 and 4464. Empty data sends none
        // and gives an empty blob, which is not NULL.
        for (qsizetype pos = 0; pos < data.size() && !st.failed(); pos += Chunk) {
            const qsizetype n = std::min(Chunk, data.size() - pos);
            blob->putSegment(&st, unsigned(n), data.constData() + pos);
        }
        st.check();  // an unfinished blob is dropped with its handle
        // The blob has to be closed successfully before its id is used in the statement, so the id
        // is written last.
        blob.end(st);
        st.check();
        writeAt(p, id);
    }

    // Writes a value that is not NULL in the form slotFor() chose for it; the two switches must
    // stay in step, or the bytes will not match the description the engine reads.
    void writeValue(Firebird::IAttachment *att, Firebird::ITransaction *tx, unsigned i,
                    const QVariant &v, const QByteArray &bytes)
    {
        unsigned char *p = inBuf.data() + inOffsets[i];
        const InSlot &s = inSlots[i];
        switch (s.type) {
        case SQL_VARYING:
            // slotFor() made the slot at least as long as the text, so prefix and bytes fit the
            // field.
            writeAt(p, static_cast<unsigned short>(bytes.size()));
            std::memcpy(p + sizeof(unsigned short), bytes.constData(), std::size_t(bytes.size()));
            break;
        case SQL_BLOB: writeBlob(att, tx, p, bytes); break;
        case SQL_BOOLEAN: writeAt(p, FB_BOOLEAN(v.toBool() ? 1 : 0)); break;
        case SQL_LONG: writeAt(p, qint32(v.toInt())); break;
        case SQL_DOUBLE: writeAt(p, v.toDouble()); break;
        // The reverse of readColumn(): days are counted from the engine's day 0, and times below
        // go from milliseconds to the engine's units.
        case SQL_TYPE_DATE: writeAt(p, ISC_DATE(v.toDate().toJulianDay() - DateEpochJulianDay)); break;
        case SQL_TYPE_TIME:
            writeAt(p, ISC_TIME(v.toTime().msecsSinceStartOfDay()) * TimeUnitsPerMs);
            break;
        case SQL_TIMESTAMP: {
            // The wall-clock date and time as given, whatever the value's time zone setting.
            const QDateTime dt = v.toDateTime();
            ISC_TIMESTAMP ts;
            ts.timestamp_date = ISC_DATE(dt.date().toJulianDay() - DateEpochJulianDay);
            ts.timestamp_time = ISC_TIME(dt.time().msecsSinceStartOfDay()) * TimeUnitsPerMs;
            writeAt(p, ts);
            break;
        }
        case SQL_INT64: {
            qint64 raw;
            // These integers go out unscaled because the slot already carries the scale: -4 for
            // Currency, the value's own for Decimal.
            if (v.metaType() == QMetaType::fromType<Currency>()) raw = v.value<Currency>().raw();
            else if (v.metaType() == QMetaType::fromType<Decimal>()) raw = v.value<Decimal>().value;
            else raw = v.toLongLong();
            writeAt(p, raw);
            break;
        }
        default: break;
        }
    }

    // Works in two passes: first every value is described and encoded, then, with the layout
    // settled, the values are written. `tx` is the transaction of the run, needed for blobs.
    void bind(Firebird::IAttachment *att, Firebird::ITransaction *tx)
    {
        const auto n = unsigned(declared.size());
        // Each declared parameter must pair with a named occurrence in the text, in the same
        // order. With parameter checking off there are no occurrences, so a statement that
        // declares parameters is refused.
        if (n != unsigned(parsed.occurrences.size()))
            throw DbError(QStringLiteral("O comando usa parâmetros sem nome (\"?\"); use parâmetros com nome (:NOME)."));
        if (n == 0) return;
        std::vector<InSlot> wanted(n);
        inBytes.resize(n);
        for (unsigned i = 0; i < n; ++i) {
            // Looked up by name for each occurrence, so a name used twice sends the same value
            // twice.
            const QVariant &v = values[std::size_t(nameIndex.value(parsed.occurrences[int(i)]))];
            wanted[i] = slotFor(v, declared[i], inBytes[i]);
        }
        // Executing again with values of the same shape skips the rebuild, which makes repeated
        // runs cheaper.
        if (wanted != inSlots || !inMeta) {
            inSlots = std::move(wanted);
            rebuildInputMetadata();
        }
        for (unsigned i = 0; i < n; ++i) {
            const QVariant &v = values[std::size_t(nameIndex.value(parsed.occurrences[int(i)]))];
            const bool null = isNullValue(v);
            // The indicator is written on every run, also for values present, because the buffer
            // may still hold a -1 from the run before.
            writeAt(inBuf.data() + inNullOffsets[i], short(null ? -1 : 0));
            if (!null) writeValue(att, tx, i, v, inBytes[i]);
        }
    }
};

Query::Query(Connection &connection, const QString &sql)
    : m_connection(&connection), m_transaction(nullptr), d(std::make_unique<Impl>())
{
    // Registers with the connection, which can then have the query give up its handles through
    // connectionClosing() or connectionGone().
    m_connection->attachChild(this);
    if (!sql.isEmpty()) setSql(sql);
}

Query::Query(Connection &connection, Transaction &transaction, const QString &sql)
    : Query(connection, sql)
{
    // Can be set after the other constructor has run, since giving the text neither prepares nor
    // executes anything.
    m_transaction = &transaction;
}

Query::~Query()
{
    // The cursor and own transaction end first, then the statement, while the connection is still
    // there. After connectionGone() there is no connection left to detach from.
    close();
    d->releaseStatement();
    if (m_connection) m_connection->detachChild(this);
}

void Query::setParamCheck(bool on)
{
    if (on == m_paramCheck) return;
    m_paramCheck = on;
    const QString sql = m_sql;
    // The text and its parsed form are emptied so that setSql() does not take its early exit and
    // parses again under the new setting. Parameter values are lost on the way.
    m_sql.clear();
    d->parsed = {};
    setSql(sql);
}

void Query::setSql(const QString &sql)
{
    if (sql == m_sql && (d->stmt || !d->parsed.sql.isEmpty())) return;
    close();
    // prepare() returns at once when a statement exists, so the old one must go before the text
    // changes.
    d->releaseStatement();
    m_sql = sql;
    if (m_paramCheck) {
        d->parsed = parseNamedParams(sql);
    } else {
        d->parsed = NamedSql{sql, {}, {}};
    }
    d->nameIndex.clear();
    for (int i = 0; i < d->parsed.names.size(); ++i) d->nameIndex.insert(d->parsed.names[i], i);
    d->values.assign(std::size_t(d->parsed.names.size()), QVariant());
}

QStringList Query::paramNames() const { return d->parsed.names; }

bool Query::hasParam(const QString &name) const { return d->nameIndex.contains(name.toUpper()); }

void Query::setParam(const QString &name, const QVariant &value)
{
    const auto it = d->nameIndex.constFind(name.toUpper());
    if (it == d->nameIndex.constEnd())
        throw DbError(QStringLiteral("Parâmetro não encontrado: %1").arg(name));
    // Only stored here; it is encoded and sent by the next open() or execute(), and stays for
    // later runs until changed or cleared.
    d->values[std::size_t(*it)] = value;
}

QVariant Query::param(const QString &name) const
{
    const auto it = d->nameIndex.constFind(name.toUpper());
    if (it == d->nameIndex.constEnd())
        throw DbError(QStringLiteral("Parâmetro não encontrado: %1").arg(name));
    return d->values[std::size_t(*it)];
}

void Query::clearParams() { std::fill(d->values.begin(), d->values.end(), QVariant()); }

bool Query::isPrepared() const { return bool(d->stmt); }

namespace {

// The transaction to run in: the bound one when active, otherwise a short one of the
// query's own (see the header).
Firebird::ITransaction *acquireTransaction(Connection &conn, Transaction *bound,
                                           fb::TransactionGuard &ownTx)
{
    Transaction &t = bound ? *bound : conn.transaction();
    // The handle is borrowed from an active transaction. ownTx then stays inactive, which is what
    // later keeps the query from committing or rolling back work that is not its own.
    if (t.inTransaction()) return t.handle();
    ownTx.start(conn.checkedHandle());
    return ownTx.get();
}

}  // namespace

void Query::prepare()
{
    if (d->stmt) return;
    if (!m_connection) throw DbError(QStringLiteral("A consulta não tem conexão."));
    if (d->parsed.sql.trimmed().isEmpty()) throw DbError(QStringLiteral("Comando SQL não informado."));
    Firebird::IAttachment *att = m_connection->checkedHandle();
    fb::TransactionGuard temp;  // only to prepare in when no other is active
    // Set when open() or execute() has already started a short transaction. A direct prepare() has
    // none and falls back to an active transaction or a temporary one.
    Firebird::ITransaction *tx = d->ownTx.get();
    if (!tx) {
        Transaction &t = m_transaction ? *m_transaction : m_connection->transaction();
        if (t.inTransaction()) {
            tx = t.handle();
        } else {
            temp.start(att);
            tx = temp.get();
        }
    }
    const QByteArray text = toWin1252(d->parsed.sql);
    fb::Status st;
    fb::Handle<Firebird::IStatement> prepared(
        att->prepare(&st, tx, unsigned(text.size()), text.constData(),
                     unsigned(m_connection->params().dialect),
                     Firebird::IStatement::PREPARE_PREFETCH_METADATA));
    // Ended before the status is checked, so that it is gone on failure too. The statement does
    // not depend on it and can run in another transaction.
    temp.rollbackQuietly();
    try {
        st.check();
    } catch (const DbError &e) {
        // Whoever tells the user what is missing reads it from the statement.
        throw e.withStatement(d->parsed.sql, m_connection->params().database);
    }
    // Stored only after a successful prepare, so isPrepared() stays false after an error.
    d->stmt = std::move(prepared);
    try {
        d->stmtType = d->stmt->getType(&st);
        d->declaredIn.reset(d->stmt->getInputMetadata(&st));
        st.check();
        d->outMeta.reset(d->stmt->getOutputMetadata(&st));
        st.check();
        d->describeInput();
        d->describeOutput();
    } catch (...) {
        // A statement without its full description would pass for prepared; dropping it makes the
        // next call start over.
        d->releaseStatement();
        throw;
    }
}

// Ends the previous run before choosing a transaction, so that ownTx is free to be started again.
// Callers roll back through abandonRun() if anything fails afterwards.
Firebird::ITransaction *Query::beginRun()
{
    close();
    if (!m_connection) throw DbError(QStringLiteral("A consulta não tem conexão."));
    return acquireTransaction(*m_connection, m_transaction, d->ownTx);
}

void Query::open()
{
    Firebird::ITransaction *tx = beginRun();
    Firebird::IAttachment *att = m_connection->handle();
    try {
        prepare();
        const bool select = d->stmtType == isc_info_sql_stmt_select
                            || d->stmtType == isc_info_sql_stmt_select_for_upd;
        // A statement other than a SELECT may still be opened when it has output columns; it then
        // runs once through executeOnce().
        if (!select && d->columns.empty())
            throw DbError(QStringLiteral("O comando não retorna registros; use execute()."));
        d->bind(att, tx);
        if (select) {
            fb::Status st;
            d->cursor.reset(
                d->stmt->openCursor(&st, tx, d->inMeta.get(), d->inBuf.data(), d->outMeta.get(), 0));
            st.check();
            d->rowTx = tx;
            d->open = true;
            // Reads the first row right away, so eof() is already correct when open() returns,
            // also for an empty result.
            fetch();
        } else {
            d->executeOnce(att, tx);
            // The row is already in the cache, so the transaction can end here. If the commit
            // fails, abandonRun() discards the row as well.
            d->commitOwnTransaction();
        }
    } catch (...) {
        d->abandonRun();
        throw;
    }
}

bool Query::isOpen() const { return d->open; }

// Also true before the first open() and after close(), not just past the last row.
bool Query::eof() const { return !d->hasRow; }

void Query::next()
{
    if (!d->hasRow) return;
    if (!d->cursor) {  // the single row of an EXECUTE PROCEDURE
        d->hasRow = false;
        return;
    }
    fetch();
}

// Each fetch writes over outBuf, so the previous row is gone; values to be kept must be read
// before next().
void Query::fetch()
{
    fb::Status st;
    const int r = d->cursor->fetchNext(&st, d->outBuf.data());
    if (r == Firebird::IStatus::RESULT_OK) {
        d->hasRow = true;
        return;
    }
    d->hasRow = false;
    if (st.failed()) {
        // The error is copied out before close() so that it does not depend on what the cleanup
        // does.
        DbError e = DbError::fromStatus(st.get());
        close();
        throw e;
    }
    // End of the rows: end the cursor and our short transaction now, keeping the query
    // open (eof) until close().
    d->cursor.endQuietly();
    d->rowTx = nullptr;
    try {
        // A failed commit at the end of the rows is reported, whereas the one done by close() is
        // swallowed.
        d->commitOwnTransaction();
    } catch (...) {
        close();
        throw;
    }
}

void Query::close() { d->closeCursor(); }

qint64 Query::execute()
{
    Firebird::ITransaction *tx = beginRun();
    Firebird::IAttachment *att = m_connection->handle();
    try {
        prepare();
        // The type is known only after preparing, so a refused statement has been compiled but not
        // run.
        switch (d->stmtType) {
        case isc_info_sql_stmt_select:
        case isc_info_sql_stmt_select_for_upd:
            throw DbError(QStringLiteral("O comando retorna registros; use open()."));
        case isc_info_sql_stmt_start_trans:
        case isc_info_sql_stmt_commit:
        case isc_info_sql_stmt_rollback:
            throw DbError(QStringLiteral("Transações são controladas pela classe Transaction, não por comando SQL."));
        default: break;
        }
        d->bind(att, tx);
        d->executeOnce(att, tx);
        fb::Status st;
        // Asked before the commit, while the count still belongs to the run just made.
        const qint64 rows = qint64(d->stmt->getAffectedRecords(&st));
        st.check();
        d->commitOwnTransaction();
        return rows;
    } catch (...) {
        d->abandonRun();
        throw;
    }
}

int Query::fieldCount() const { return int(d->columns.size()); }

FieldInfo Query::field(int index) const
{
    if (index < 0 || index >= fieldCount())
        throw DbError(QStringLiteral("Coluna inexistente: %1").arg(index));
    return d->columns[std::size_t(index)].info;
}

// With repeated names the first column wins, so a join that selects ID twice gives the second one
// only by index.
int Query::fieldIndex(const QString &name) const
{
    for (int i = 0; i < fieldCount(); ++i)
        if (d->columns[std::size_t(i)].info.name.compare(name, Qt::CaseInsensitive) == 0) return i;
    return -1;
}

QStringList Query::fieldNames() const
{
    QStringList names;
    for (const Column &c : d->columns) names << c.info.name;
    return names;
}

QVariant Query::value(int index) const
{
    if (!d->hasRow) throw DbError(QStringLiteral("Não há registro atual na consulta."));
    if (index < 0 || index >= fieldCount())
        throw DbError(QStringLiteral("Coluna inexistente: %1").arg(index));
    // A cached row needs no attachment; a cursor row may have to go back to the engine for a blob.
    if (d->rowCached) return d->cache[std::size_t(index)];
    return d->readColumn(m_connection->checkedHandle(), index);
}

QVariant Query::value(const QString &name) const
{
    const int i = fieldIndex(name);
    if (i < 0) throw DbError(QStringLiteral("Campo não encontrado: %1").arg(name));
    return value(i);
}

bool Query::isNull(int index) const
{
    if (!d->hasRow) throw DbError(QStringLiteral("Não há registro atual na consulta."));
    if (index < 0 || index >= fieldCount())
        throw DbError(QStringLiteral("Coluna inexistente: %1").arg(index));
    // cacheRow() stores a NULL as an invalid QVariant, so validity answers the question here.
    if (d->rowCached) return !d->cache[std::size_t(index)].isValid();
    // Looks only at the indicator, so asking about a blob does not read it.
    return readAt<short>(d->outBuf.data() + d->columns[std::size_t(index)].nullOffset) != 0;
}

bool Query::isNull(const QString &name) const
{
    const int i = fieldIndex(name);
    if (i < 0) throw DbError(QStringLiteral("Campo não encontrado: %1").arg(name));
    return isNull(i);
}

// Gives up the engine handles but keeps the text, the parameter values and the connection pointer,
// so the next open() or execute() prepares again.
void Query::connectionClosing()
{
    close();
    d->releaseStatement();
}

void Query::connectionGone()
{
    connectionClosing();
    // From here on prepare(), open() and execute() throw, and the destructor skips the detach.
    m_connection = nullptr;
}

}  // namespace q582::db
