#include "platform/dataset/DataPacket.h"

#include "platform/TextoXml.h"
#include "platform/Win1252.h"
#include "platform/dataset/OrigemCadastro.h"
#include "platform/dataset/ValueConversion.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <unordered_map>

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>
#include <optional>

namespace q582::detail {
namespace {

// ---- A small XML reader over the bytes --------------------------------------------------------
// The packets are large (a year of figures, hundreds of thousands of attributes), so
// the reader works on the raw bytes and decodes only the attribute values that are
// read as text. It checks what matters for a data file: tags nested and closed,
// attributes quoted, entities known, nothing cut off at the end.

enum class Encoding { Utf8, Win1252 };

struct Attr {
    QByteArrayView name;
    QByteArrayView value;  // raw, between the quotes
};

// Bytes that may appear in an element or attribute name (looked up, not computed: the
// reader asks for every byte of every name).
struct NameBytes {
    bool table[256] = {};
    NameBytes()
    {
        for (int c = 0; c < 256; ++c)
            table[c] = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
                       c == ':' || c == '.' || c == '-' || c >= 0x80;
    }
};
const NameBytes nameBytes;

bool isNameByte(unsigned char c) { return nameBytes.table[c]; }

bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

class Scanner {
public:
    enum Kind { Start, End, Eof };

    Scanner(QByteArray data, const QString &source) : m_data(std::move(data)), m_source(source)
    {
        m_attrs.reserve(64);
        prolog();
    }

    Kind next();
    QByteArrayView name() const { return m_name; }
    bool selfClosing() const { return m_empty; }
    const std::vector<Attr> &attrs() const { return m_attrs; }
    // Skips everything inside the element just started.
    void skipElement();

    // The text of an attribute value: entities decoded, bytes in the file's encoding.
    // `ascii` (optional) tells whether the value was plain 7-bit text. Line breaks and
    // tabs written as they are become blanks, as XML reads them, unless `keepBreaks`.
    QString text(QByteArrayView raw, bool *ascii = nullptr, bool keepBreaks = false) const;
    // A value read as a number or date: plain ASCII (entities decoded when present).
    QByteArray ascii(QByteArrayView raw) const { return raw.contains('&') ? text(raw).toLatin1() : raw.toByteArray(); }

    [[noreturn]] void fail(const QString &why) const;
    const QString &source() const { return m_source; }
    // The line the scanner is on (1 for the first).
    int line() const;

private:
    void prolog();
    void skipPast(const char *marker, const QString &what);
    QByteArrayView readName();
    char32_t entity(QByteArrayView name) const;

    QByteArray m_data;
    QString m_source;
    Encoding m_encoding = Encoding::Win1252;
    qsizetype m_pos = 0;
    QByteArrayView m_name;
    bool m_empty = false;
    bool m_rootClosed = false;
    std::vector<Attr> m_attrs;
    std::vector<QByteArrayView> m_open;
};

int Scanner::line() const
{
    return 1 + int(std::count(m_data.constData(), m_data.constData() + std::min(m_pos, m_data.size()), '\n'));
}

void Scanner::fail(const QString &why) const
{
    throw DataSetError(DataSetError::Kind::Packet,
                       QStringLiteral("O arquivo \"%1\" não é um pacote de dados válido: %2 (linha %3).")
                           .arg(m_source, why)
                           .arg(line()));
}

void Scanner::prolog()
{
    if (m_data.startsWith("\xEF\xBB\xBF")) {
        m_data.remove(0, 3);
        m_encoding = Encoding::Utf8;
        return;
    }
    if (m_data.startsWith("\xFF\xFE") || m_data.startsWith("\xFE\xFF")) {
        // UTF-16 with its byte-order mark: read as UTF-8 from here on.
        const bool little = m_data.at(0) == '\xFF';
        QString s;
        for (qsizetype i = 2; i + 1 < m_data.size(); i += 2) {
            const auto lo = static_cast<unsigned char>(m_data.at(little ? i : i + 1));
            const auto hi = static_cast<unsigned char>(m_data.at(little ? i + 1 : i));
            s += QChar(char16_t(lo | (hi << 8)));
        }
        m_data = s.toUtf8();
        m_data.replace("encoding=\"UTF-16\"", "encoding=\"UTF-8\"");
        m_data.replace("encoding=\"utf-16\"", "encoding=\"UTF-8\"");
    }
    QByteArray encoding;
    if (m_data.startsWith("<?xml")) {
        const qsizetype end = m_data.indexOf("?>");
        if (end < 0) fail(QStringLiteral("declaração XML sem fim"));
        const QByteArray decl = m_data.left(end);
        const qsizetype at = decl.indexOf("encoding");
        if (at >= 0) {
            const qsizetype q = decl.indexOf('"', at) >= 0 ? decl.indexOf('"', at) : decl.indexOf('\'', at);
            const qsizetype q2 = q < 0 ? -1 : decl.indexOf(decl[q], q + 1);
            if (q2 < 0) fail(QStringLiteral("declaração de codificação inválida"));
            encoding = decl.mid(q + 1, q2 - q - 1).toLower();
        }
    }
    if (encoding.isEmpty()) {
        // The platform wrote Windows-1252 bytes without saying so; a file of another
        // tool may hold UTF-8 without saying so. Valid UTF-8 multi-byte text is never
        // what Windows-1252 Portuguese looks like, so its validity decides.
        m_encoding = isValidUtf8(m_data) ? Encoding::Utf8 : Encoding::Win1252;
    } else if (encoding == "utf-8" || encoding == "utf8") {
        m_encoding = Encoding::Utf8;
    } else if (encoding == "windows-1252" || encoding == "cp1252" || encoding == "iso-8859-1" ||
               encoding == "iso8859-1" || encoding == "latin1" || encoding == "latin-1" || encoding == "us-ascii" ||
               encoding == "ascii" || encoding == "iso-8859-15") {
        m_encoding = Encoding::Win1252;
    } else {
        fail(QStringLiteral("codificação não suportada \"%1\"").arg(QString::fromLatin1(encoding)));
    }
}

void Scanner::skipPast(const char *marker, const QString &what)
{
    const qsizetype end = m_data.indexOf(marker, m_pos);
    if (end < 0) {
        m_pos = m_data.size();
        fail(QStringLiteral("%1 sem fim").arg(what));
    }
    m_pos = end + qsizetype(std::strlen(marker));
}

QByteArrayView Scanner::readName()
{
    const qsizetype start = m_pos;
    const char *d = m_data.constData();  // never the non-const access: it would copy a mapped file
    while (m_pos < m_data.size() && isNameByte(static_cast<unsigned char>(d[m_pos]))) ++m_pos;
    if (m_pos == start) fail(m_pos >= m_data.size() ? QStringLiteral("fim inesperado do arquivo") : QStringLiteral("nome esperado"));
    return QByteArrayView(m_data.constData() + start, m_pos - start);
}

Scanner::Kind Scanner::next()
{
    const char *d = m_data.constData();
    const qsizetype size = m_data.size();
    for (;;) {
        const void *lt = std::memchr(d + m_pos, '<', std::size_t(size - m_pos));
        if (!lt) {
            m_pos = size;
            if (!m_open.empty()) fail(QStringLiteral("fim inesperado do arquivo: falta fechar <%1>").arg(QString::fromLatin1(m_open.back())));
            if (!m_rootClosed) fail(QStringLiteral("arquivo vazio"));
            return Eof;
        }
        m_pos = static_cast<const char *>(lt) - d;
        const QByteArrayView rest(d + m_pos, size - m_pos);
        if (rest.startsWith("<!--")) {
            skipPast("-->", QStringLiteral("comentário"));
            continue;
        }
        if (rest.startsWith("<?")) {
            skipPast("?>", QStringLiteral("instrução de processamento"));
            continue;
        }
        if (rest.startsWith("<![CDATA[")) {
            skipPast("]]>", QStringLiteral("seção CDATA"));
            continue;
        }
        if (rest.startsWith("<!")) {
            skipPast(">", QStringLiteral("declaração"));
            continue;
        }
        if (rest.startsWith("</")) {
            m_pos += 2;
            m_name = readName();
            while (m_pos < size && isSpace(d[m_pos])) ++m_pos;
            if (m_pos >= size || d[m_pos] != '>') fail(QStringLiteral("marca de fechamento incompleta"));
            ++m_pos;
            if (m_open.empty() || m_open.back() != m_name) {
                // Older writers left a stray </PARAMS> after the PARAMS element (which
                // holds only attributes): nothing is lost by passing over it.
                if (m_name == "PARAMS" && !m_open.empty() && std::find(m_open.begin(), m_open.end(), m_name) == m_open.end())
                    continue;
                fail(QStringLiteral("</%1> não corresponde à marca aberta").arg(QString::fromLatin1(m_name)));
            }
            m_open.pop_back();
            if (m_open.empty()) m_rootClosed = true;
            return End;
        }
        ++m_pos;
        if (m_rootClosed) fail(QStringLiteral("conteúdo depois do elemento principal"));
        m_name = readName();
        m_attrs.clear();
        m_empty = false;
        for (;;) {
            const qsizetype before = m_pos;
            while (m_pos < size && isSpace(d[m_pos])) ++m_pos;
            if (m_pos >= size) fail(QStringLiteral("fim inesperado do arquivo dentro de <%1>").arg(QString::fromLatin1(m_name)));
            if (d[m_pos] == '/') {
                if (m_pos + 1 >= size || d[m_pos + 1] != '>') fail(QStringLiteral("'/' inesperado"));
                m_pos += 2;
                m_empty = true;
                break;
            }
            if (d[m_pos] == '>') {
                ++m_pos;
                break;
            }
            if (m_pos == before) fail(QStringLiteral("atributos sem espaço entre eles em <%1>").arg(QString::fromLatin1(m_name)));
            Attr a;
            a.name = readName();
            while (m_pos < size && isSpace(d[m_pos])) ++m_pos;
            if (m_pos >= size || d[m_pos] != '=') fail(QStringLiteral("'=' esperado depois de %1").arg(QString::fromLatin1(a.name)));
            ++m_pos;
            while (m_pos < size && isSpace(d[m_pos])) ++m_pos;
            if (m_pos >= size || (d[m_pos] != '"' && d[m_pos] != '\'')) fail(QStringLiteral("valor sem aspas em %1").arg(QString::fromLatin1(a.name)));
            const char quote = d[m_pos++];
            const void *close = std::memchr(d + m_pos, quote, std::size_t(size - m_pos));
            if (!close) {
                m_pos = size;
                fail(QStringLiteral("fim inesperado do arquivo num valor de %1").arg(QString::fromLatin1(a.name)));
            }
            const qsizetype end = static_cast<const char *>(close) - d;
            a.value = QByteArrayView(d + m_pos, end - m_pos);
            if (std::memchr(a.value.data(), '<', std::size_t(a.value.size())))
                fail(QStringLiteral("'<' dentro do valor de %1").arg(QString::fromLatin1(a.name)));
            m_pos = end + 1;
            m_attrs.push_back(a);
        }
        if (!m_empty) m_open.push_back(m_name);
        else if (m_open.empty()) m_rootClosed = true;
        return Start;
    }
}

void Scanner::skipElement()
{
    if (m_empty) return;
    const std::size_t depth = m_open.size();
    while (m_open.size() >= depth)
        if (next() == Eof) fail(QStringLiteral("fim inesperado do arquivo"));
}

char32_t Scanner::entity(QByteArrayView e) const
{
    if (e == "amp") return U'&';
    if (e == "lt") return U'<';
    if (e == "gt") return U'>';
    if (e == "quot") return U'"';
    if (e == "apos") return U'\'';
    if (!e.startsWith('#')) fail(QStringLiteral("entidade desconhecida &%1;").arg(QString::fromLatin1(e)));
    const bool hex = e.size() > 1 && (e[1] == 'x' || e[1] == 'X');
    const QByteArrayView digits = e.sliced(hex ? 2 : 1);
    std::uint32_t code = 0;
    const auto r = std::from_chars(digits.data(), digits.data() + digits.size(), code, hex ? 16 : 10);
    if (digits.isEmpty() || r.ec != std::errc() || r.ptr != digits.data() + digits.size() || code == 0 || code > 0x10FFFF)
        fail(QStringLiteral("referência de caractere inválida &%1;").arg(QString::fromLatin1(e)));
    return code;
}

// Unicode of the Windows-1252 bytes 0x80..0x9F (the others are their own code point).
char16_t win1252High(unsigned char b)
{
    static const std::array<char16_t, 32> high = [] {
        std::array<char16_t, 32> t{};
        for (int i = 0; i < 32; ++i) {
            const char byte = char(0x80 + i);
            t[std::size_t(i)] = fromWin1252(&byte, 1).at(0).unicode();
        }
        return t;
    }();
    return b >= 0x80 && b <= 0x9F ? high[b - 0x80] : char16_t(b);
}

// One UTF-8 sequence at p (of at most `left` bytes); advances p. U+FFFD for a bad one.
char32_t decodeUtf8(const unsigned char *&p, qsizetype left)
{
    const unsigned char c = *p;
    const int extra = (c & 0xE0) == 0xC0 ? 1 : (c & 0xF0) == 0xE0 ? 2 : (c & 0xF8) == 0xF0 ? 3 : -1;
    if (extra < 0 || left <= extra) {
        ++p;
        return 0xFFFD;
    }
    char32_t code = c & (0x3F >> extra);
    for (int i = 1; i <= extra; ++i) {
        if ((p[i] & 0xC0) != 0x80) {
            ++p;
            return 0xFFFD;
        }
        code = (code << 6) | (p[i] & 0x3F);
    }
    p += extra + 1;
    return code;
}

QString Scanner::text(QByteArrayView raw, bool *ascii, bool keepBreaks) const
{
    const auto *p = reinterpret_cast<const unsigned char *>(raw.data());
    const qsizetype n = raw.size();
    qsizetype plain = 0;
    while (plain < n && p[plain] >= 0x20 && p[plain] < 0x80 && p[plain] != '&') ++plain;
    if (ascii) *ascii = plain == n;
    if (plain == n) return QString::fromLatin1(raw.data(), n);
    // Never longer than the bytes: an entity, a UTF-8 sequence or a byte gives fewer units.
    QString out(n, Qt::Uninitialized);
    auto *d = reinterpret_cast<char16_t *>(out.data());
    qsizetype len = 0;
    auto put = [&](char32_t code) {
        if (code > 0xFFFF) {
            d[len++] = QChar::highSurrogate(code);
            d[len++] = QChar::lowSurrogate(code);
        } else {
            d[len++] = char16_t(code);
        }
    };
    const unsigned char *end = p + n;
    while (p < end) {
        const unsigned char c = *p;
        if (c == '&') {
            const void *semi = std::memchr(p, ';', std::size_t(end - p));
            if (!semi) fail(QStringLiteral("'&' sem ';' num valor"));
            const auto *stop = static_cast<const unsigned char *>(semi);
            put(entity(QByteArrayView(reinterpret_cast<const char *>(p + 1), stop - p - 1)));
            p = stop + 1;
        } else if (c == '\t' || c == '\n' || c == '\r') {
            d[len++] = keepBreaks ? char16_t(c) : u' ';
            ++p;
        } else if (c < 0x80) {
            d[len++] = c;
            ++p;
        } else if (m_encoding == Encoding::Win1252) {
            d[len++] = win1252High(c);
            ++p;
        } else {
            put(decodeUtf8(p, end - p));
        }
    }
    out.truncate(len);
    return out;
}

// ---- Field types as the packet spells them ------------------------------------------------------

struct TypeName {
    FieldType type;
    const char *fieldtype;
    const char *subtype;  // nullptr: none
};

constexpr TypeName TypeNames[] = {
    {FieldType::String, "string", nullptr},       {FieldType::FixedChar, "string", "FixedChar"},
    {FieldType::WideString, "string.uni", nullptr}, {FieldType::ShortInt, "i1", nullptr},
    {FieldType::Byte, "ui1", nullptr},            {FieldType::SmallInt, "i2", nullptr},
    {FieldType::Word, "ui2", nullptr},            {FieldType::Integer, "i4", nullptr},
    {FieldType::AutoInc, "i4", "Autoinc"},        {FieldType::LongWord, "ui4", nullptr},
    {FieldType::LargeInt, "i8", nullptr},         {FieldType::Float, "r8", nullptr},
    {FieldType::Currency, "r8", "Money"},         {FieldType::BCD, "fixed", nullptr},
    {FieldType::FMTBcd, "fixedFMT", nullptr},     {FieldType::Boolean, "boolean", nullptr},
    {FieldType::Date, "date", nullptr},           {FieldType::Time, "time", nullptr},
    {FieldType::DateTime, "dateTime", nullptr},   {FieldType::SQLTimeStamp, "SQLdateTime", nullptr},
    {FieldType::Memo, "bin.hex", "Text"},         {FieldType::WideMemo, "bin.hex", "WideText"},
    {FieldType::Blob, "bin.hex", "Binary"},       {FieldType::Graphic, "bin.hex", "Graphics"},
    {FieldType::DataSet, "nested", nullptr},
};

const TypeName &typeName(FieldType type)
{
    for (const TypeName &t : TypeNames)
        if (t.type == type) return t;
    return TypeNames[0];
}

bool typeFromPacket(const QString &fieldtype, const QString &subtype, FieldType &out)
{
    const FieldType *plain = nullptr;
    for (const TypeName &t : TypeNames) {
        if (fieldtype.compare(QLatin1String(t.fieldtype), Qt::CaseInsensitive) != 0) continue;
        if (!t.subtype) plain = &t.type;
        else if (subtype.compare(QLatin1String(t.subtype), Qt::CaseInsensitive) == 0) return out = t.type, true;
    }
    if (plain) return out = *plain, true;
    // Other spellings the format allows for the same storage.
    if (fieldtype.compare(u"r4", Qt::CaseInsensitive) == 0 || fieldtype.compare(u"r10", Qt::CaseInsensitive) == 0)
        return out = FieldType::Float, true;
    if (fieldtype.compare(u"ui8", Qt::CaseInsensitive) == 0) return out = FieldType::LargeInt, true;
    if (fieldtype.compare(u"bin.hex", Qt::CaseInsensitive) == 0) return out = FieldType::Blob, true;
    return false;
}

// ---- Reading --------------------------------------------------------------------------------------

struct Layout;

// A FIELD as read. It becomes a field only once the PARAMS after the FIELDS are known:
// the hidden field that links a nested table to its parent row is none of its fields,
// whatever it looks like.
struct FieldEntry {
    FieldDef def;
    QByteArray attrName;
    QString problem;      // why it cannot be a field; empty when it can
    bool link = false;    // marked linkfield="true"
    int keep = 0;         // characters of a text kept when read
    std::unique_ptr<Layout> nested;
};

// A row as read, before the change log decides what becomes of it.
struct ReadRow {
    DataStore *store = nullptr;
    int id = -1;
    int state = 0;             // RowState
    std::vector<int> present;  // fields it has a value for (rows that may be updates)
};

// The fields of one level (the packet, or a nested field) with their attribute names.
struct Layout {
    std::vector<FieldDef> defs;
    std::vector<QByteArray> attrNames;
    std::vector<int> keep;  // per field: characters of a text kept when read
    std::vector<std::unique_ptr<Layout>> nested;  // per field, for nested fields
    QString changeLog;  // CHANGE_LOG of the level's PARAMS (trimmed)
    QString base64Memos;  // BASE64_MEMOS of the level's PARAMS (see writeParams)
    // Every row of the level in file order; a nested level's rows lie under every parent row.
    std::vector<ReadRow> rows;
    // Per field: a memo value that is not base64 was read (see decodeMemos).
    std::vector<char> plainMemo;
    // Per field: a memo the packet says is base64, read without guessing.
    std::vector<char> base64Memo;
    // The last text read per field: codes and kinds repeat row after row, and a repeated
    // value shares the text already built instead of building it again.
    std::vector<QByteArrayView> lastRaw;
    std::vector<QString> lastText;
};

bool sameBytes(QByteArrayView a, QByteArrayView b)
{
    return a.size() == b.size() && (a.isEmpty() || (a[0] == b[0] && std::memcmp(a.data(), b.data(), std::size_t(a.size())) == 0));
}

bool isText(FieldType t) { return t == FieldType::String || t == FieldType::WideString || t == FieldType::FixedChar; }

class Reader {
public:
    Reader(const QByteArray &bytes, const QString &source) : m_scan(bytes, source) {}
    NestedStore read();

private:
    // `depth`: nested fields above this level (0 for the packet's own fields).
    std::vector<FieldEntry> readFields(int depth);
    FieldEntry readField(int depth);
    // Makes the entries the fields of `layout`, less the one `linkField` names; fails on
    // a field that cannot be loaded.
    void settleFields(Layout &layout, std::vector<FieldEntry> entries, const QString &linkField);
    void readRows(Layout &layout, const NestedStore &store, const QByteArray &rowName);
    // Reads the attributes and nested tables of a ROW into its record.
    void readRow(Layout &layout, const NestedStore &store, ReadRow &read);
    void readRowValues(Layout &layout, const NestedStore &store, ReadRow &read);
    void readNestedRows(Layout &layout, const NestedStore &store, ReadRow &read);
    Value readValue(QByteArrayView raw, const FieldDef &def, int keep);
    QString readBase64Memo(QByteArrayView raw, const FieldDef &def);
    [[noreturn]] void badValue(QByteArrayView raw, const FieldDef &def);
    [[noreturn]] void outOfRange(QByteArrayView raw, const FieldDef &def);

    // A text of a Windows-1252 field that holds characters the field cannot keep: which.
    void noteLoss(const QString &text, const FieldDef &def);
    // A text longer than the `width` characters its field keeps: which, and how long.
    void noteCut(const QString &text, const FieldDef &def, int width);

    Scanner m_scan;
    std::vector<int> m_present;  // fields of the row being read that had a value
    int m_row = 0;               // row being read (1 = the first of its table)
    std::vector<QString> m_lost;
    std::vector<QString> m_cut;
};

// Characters of a text, a pair of surrogates counting as one.
qsizetype characterCount(const QString &text)
{
    qsizetype n = text.size();
    for (QChar c : text)
        if (c.isLowSurrogate()) --n;
    return n;
}

void Reader::noteCut(const QString &text, const FieldDef &def, int width)
{
    if (width <= 0 || text.size() <= width) return;
    const qsizetype length = characterCount(text);
    if (length <= width) return;
    m_cut.push_back(QStringLiteral("campo %1, linha %2: %3 caracteres, largura %4")
                        .arg(def.name)
                        .arg(m_row)
                        .arg(length)
                        .arg(width));
}

void Reader::noteLoss(const QString &text, const FieldDef &def)
{
    if (isWin1252(text)) return;
    QString lost;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const qsizetype n = text[i].isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
        const QString c = text.mid(i, n);
        if (!isWin1252(c) && !lost.contains(c)) lost += (lost.isEmpty() ? QString() : QStringLiteral(" ")) + c;
        i += n - 1;
    }
    m_lost.push_back(QStringLiteral("campo %1, linha %2: %3").arg(def.name).arg(m_row).arg(lost));
}

QString attrText(const Scanner &scan, const char *name)
{
    for (const Attr &a : scan.attrs())
        if (a.name == name) return scan.text(a.value);
    return {};
}

void settleRows(Layout &layout);

NestedStore Reader::read()
{
    if (m_scan.next() != Scanner::Start || m_scan.name() != "DATAPACKET")
        m_scan.fail(QStringLiteral("o elemento principal não é DATAPACKET"));
    Layout layout;
    bool haveFields = false;
    NestedStore store;
    while (m_scan.next() == Scanner::Start) {
        if (m_scan.name() == "METADATA" && !m_scan.selfClosing()) {
            std::vector<FieldEntry> entries;
            while (m_scan.next() == Scanner::Start) {
                if (m_scan.name() == "FIELDS") {
                    for (FieldEntry &e : readFields(0)) entries.push_back(std::move(e));
                    haveFields = true;
                } else {
                    if (m_scan.name() == "PARAMS") {
                        layout.changeLog = attrText(m_scan, "CHANGE_LOG").trimmed();
                        layout.base64Memos = attrText(m_scan, "BASE64_MEMOS");
                    }
                    m_scan.skipElement();
                }
            }
            settleFields(layout, std::move(entries), {});
        } else if (m_scan.name() == "ROWDATA") {
            if (!haveFields) m_scan.fail(QStringLiteral("ROWDATA antes da definição dos campos"));
            store = std::make_shared<DataStore>(layout.defs);
            if (!m_scan.selfClosing()) readRows(layout, store, "ROW");
        } else {
            m_scan.skipElement();
        }
    }
    if (!haveFields) m_scan.fail(QStringLiteral("sem definição de campos (METADATA/FIELDS)"));
    if (!store) store = std::make_shared<DataStore>(layout.defs);
    if (m_scan.next() != Scanner::Eof) m_scan.fail(QStringLiteral("conteúdo depois de DATAPACKET"));
    settleRows(layout);
    store->dirty = false;
    store->lostCharacters = std::move(m_lost);
    store->cutTexts = std::move(m_cut);
    return store;
}

std::vector<FieldEntry> Reader::readFields(int depth)
{
    std::vector<FieldEntry> entries;
    if (m_scan.selfClosing()) return entries;
    while (m_scan.next() == Scanner::Start) {
        if (m_scan.name() == "FIELD") entries.push_back(readField(depth));
        else m_scan.skipElement();
    }
    return entries;
}

FieldEntry Reader::readField(int depth)
{
    FieldEntry entry;
    FieldDef &def = entry.def;
    QString attrName, fieldType, subType, fieldName;
    int width = 0, decimals = 0;  // an empty or absent number is none
    for (const Attr &a : m_scan.attrs()) {
        const QString v = m_scan.text(a.value);
        if (a.name == "attrname") attrName = v;
        else if (a.name == "fieldname") fieldName = v;
        else if (a.name == "fieldtype") fieldType = v;
        else if (a.name == "SUBTYPE") subType = v;
        else if (a.name == "WIDTH") width = v.toInt();
        else if (a.name == "DECIMALS") decimals = v.toInt();
        else if (a.name == "required") def.required = v.compare(u"true", Qt::CaseInsensitive) == 0;
        else if (a.name == "readonly") def.readOnly = v.compare(u"true", Qt::CaseInsensitive) == 0;
        else if (a.name == "linkfield") entry.link = v.compare(u"true", Qt::CaseInsensitive) == 0;
    }
    def.name = fieldName.isEmpty() ? attrName : fieldName;
    entry.attrName = attrName.toUtf8();
    if (attrName.isEmpty()) entry.problem = QStringLiteral("FIELD sem attrname");
    else if (!typeFromPacket(fieldType, subType, def.type))
        entry.problem = QStringLiteral("tipo de campo desconhecido \"%1\" no campo %2").arg(fieldType, def.name);
    switch (def.type) {
    case FieldType::BCD:
    case FieldType::FMTBcd:
        def.size = decimals;
        def.precision = width;
        break;
    case FieldType::String:
    case FieldType::FixedChar:
        def.size = width;
        break;
    case FieldType::WideString:
        // WIDTH counts bytes, two a character. A longer text is still kept whole up to
        // WIDTH characters: a file written when WIDTH counted characters loses nothing.
        def.size = (width + 1) / 2;
        break;
    default:
        break;
    }
    entry.keep = def.type == FieldType::WideString ? width : def.size;
    if (def.type != FieldType::DataSet) {
        m_scan.skipElement();
        return entry;
    }
    // Each level of nested fields is read by a call of its own: a file nested without end
    // would use up the stack. The module's files nest two levels deep.
    if (depth + 1 > MaxNestedDepth)
        m_scan.fail(QStringLiteral("campos aninhados além do limite de %1 níveis (nível %2 alcançado%3)")
                        .arg(MaxNestedDepth)
                        .arg(depth + 1)
                        .arg(def.name.isEmpty() ? QString() : QStringLiteral(" no campo %1").arg(def.name)));
    entry.nested = std::make_unique<Layout>();
    std::vector<FieldEntry> children;
    QString linkField;
    if (!m_scan.selfClosing()) {
        while (m_scan.next() == Scanner::Start) {
            if (m_scan.name() == "FIELDS") {
                for (FieldEntry &e : readFields(depth + 1)) children.push_back(std::move(e));
                continue;
            }
            if (m_scan.name() == "PARAMS") {
                entry.nested->changeLog = attrText(m_scan, "CHANGE_LOG").trimmed();
                entry.nested->base64Memos = attrText(m_scan, "BASE64_MEMOS");
                linkField = attrText(m_scan, "LINK_FIELD");
            }
            m_scan.skipElement();
        }
    }
    settleFields(*entry.nested, std::move(children), linkField);
    def.children = entry.nested->defs;
    return entry;
}

void Reader::settleFields(Layout &layout, std::vector<FieldEntry> entries, const QString &linkField)
{
    for (FieldEntry &e : entries) {
        // The link of a nested table to its parent row: its rows may carry it, nothing
        // keeps it. Named as attributes are, case and all.
        if (e.link || (!linkField.isEmpty() && e.attrName == linkField.toUtf8())) continue;
        if (!e.problem.isEmpty()) m_scan.fail(e.problem);
        for (const FieldDef &other : layout.defs)
            if (other.name.compare(e.def.name, Qt::CaseInsensitive) == 0)
                m_scan.fail(QStringLiteral("campo %1 repetido").arg(e.def.name));
        layout.defs.push_back(std::move(e.def));
        layout.attrNames.push_back(std::move(e.attrName));
        layout.keep.push_back(e.keep);
        layout.nested.push_back(std::move(e.nested));
    }
    const std::size_t count = layout.defs.size();
    layout.plainMemo.assign(count, 0);
    layout.base64Memo.assign(count, 0);
    for (const QString &name : layout.base64Memos.split(u' ', Qt::SkipEmptyParts))
        for (std::size_t c = 0; c < count; ++c)
            if (layout.defs[c].type == FieldType::Memo && layout.attrNames[c] == name.toUtf8()) layout.base64Memo[c] = 1;
    layout.lastRaw.assign(count, QByteArrayView());
    layout.lastText.assign(count, QString());
}

void Reader::readRows(Layout &layout, const NestedStore &store, const QByteArray &rowName)
{
    // Rows go straight into the store; once the whole packet is read, the change logs
    // decide which ones stay (settleRows).
    while (m_scan.next() == Scanner::Start) {
        if (m_scan.name() != rowName) {
            m_scan.skipElement();
            continue;
        }
        ReadRow read;
        read.store = store.get();
        read.id = store->addBlankRecord();
        m_row = read.id + 1;
        readRow(layout, store, read);
        layout.rows.push_back(std::move(read));
    }
}

// Whether a value can be base64 as this system writes memos: groups of four characters
// of the base64 alphabet, '=' only as padding at the end.
bool base64Form(QByteArrayView v)
{
    if (v.isEmpty() || v.size() % 4 != 0) return false;
    qsizetype end = v.size();
    for (int pad = 0; pad < 2 && v[end - 1] == '='; ++pad) --end;
    for (qsizetype i = 0; i < end; ++i) {
        const char c = v[i];
        if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+' || c == '/'))
            return false;
    }
    return true;
}

// A row's value refused on load: the message names the database record the row comes
// from when its file's origin is registered (OrigemCadastro).
[[noreturn]] void refuseRowOfRecord(const Scanner &scan, const DataSetError &e)
{
    const std::optional<OrigemCadastro> origem = OrigemCadastroDe(scan.source());
    if (!origem) throw e;
    const QString indicacao = IndicacaoCadastro(*origem, [&scan](const QString &campo) {
        try {
            for (const Attr &a : scan.attrs())
                if (a.name == campo.toLatin1()) return scan.text(a.value);
        } catch (const DataSetError &) {
            // a key value that cannot be read either: not named
        }
        return QString();
    });
    if (indicacao.isEmpty()) throw e;
    throw DataSetError(e.kind(), e.mensagem() + u'\r' + indicacao);
}

void Reader::readRow(Layout &layout, const NestedStore &store, ReadRow &read)
{
    try {
        readRowValues(layout, store, read);
    } catch (const DataSetError &e) {
        refuseRowOfRecord(m_scan, e);
    }
    readNestedRows(layout, store, read);
}

void Reader::readRowValues(Layout &layout, const NestedStore &store, ReadRow &read)
{
    const RowView row = store->row(read.id);
    m_present.clear();
    // Attributes normally come in field order: try the next field first.
    std::size_t expected = 0;
    const std::size_t count = layout.defs.size();
    for (const Attr &a : m_scan.attrs()) {
        std::size_t col = count;
        for (std::size_t tries = 0; tries < count; ++tries) {
            const std::size_t c = (expected + tries) % count;
            if (sameBytes(a.name, layout.attrNames[c])) {
                col = c;
                break;
            }
        }
        if (col == count) {
            if (a.name == "RowState") read.state = m_scan.ascii(a.value).toInt();
            continue;  // an attribute of no field: nothing to keep
        }
        expected = col + 1;
        m_present.push_back(int(col));
        const FieldDef &def = layout.defs[col];
        if (isText(def.type) && !layout.lastRaw[col].isNull() && sameBytes(a.value, layout.lastRaw[col])) {
            row[col] = layout.lastText[col];
        } else if (layout.base64Memo[col]) {
            row[col] = readBase64Memo(a.value, def);
        } else {
            const std::size_t told = m_lost.size() + m_cut.size();
            row[col] = readValue(a.value, def, layout.keep[col]);
            // A text the load told about is read again when it repeats: each row is named.
            if (isText(def.type) && m_lost.size() + m_cut.size() == told) {
                layout.lastRaw[col] = a.value.isNull() ? QByteArrayView("", 0) : a.value;
                layout.lastText[col] = std::get<QString>(row[col]);
            } else if (isText(def.type)) {
                layout.lastRaw[col] = QByteArrayView();
            }
        }
        if (def.type == FieldType::Memo && !layout.base64Memo[col] && !a.value.isEmpty() && !base64Form(a.value))
            layout.plainMemo[col] = 1;
    }
    // Which fields an update record holds: kept for the rows a change log may name.
    if (read.state != 0 || !layout.changeLog.isEmpty()) read.present = m_present;
}

void Reader::readNestedRows(Layout &layout, const NestedStore &store, ReadRow &read)
{
    const RowView row = store->row(read.id);
    const std::size_t count = layout.defs.size();
    const bool hasChildren = !m_scan.selfClosing();
    for (std::size_t c = 0; c < count; ++c) {
        if (layout.defs[c].type != FieldType::DataSet) continue;
        auto nested = std::make_shared<DataStore>(layout.defs[c].children);
        nested->parent = store;
        row[c] = nested;
    }
    if (hasChildren) {
        while (m_scan.next() == Scanner::Start) {
            std::size_t c = 0;
            while (c < count && !(layout.defs[c].type == FieldType::DataSet && m_scan.name() == layout.attrNames[c])) ++c;
            if (c == count) {
                m_scan.skipElement();
                continue;
            }
            const auto &nested = std::get<NestedStore>(row[c]);
            if (!m_scan.selfClosing()) readRows(*layout.nested[c], nested, "ROW" + layout.attrNames[c]);
            nested->dirty = false;
        }
    }
}

[[noreturn]] void Reader::badValue(QByteArrayView raw, const FieldDef &def)
{
    m_scan.fail(QStringLiteral("valor \"%1\" inválido para o campo %2").arg(m_scan.text(raw), def.name));
}

[[noreturn]] void Reader::outOfRange(QByteArrayView raw, const FieldDef &def)
{
    const auto [lo, hi] = moneyRange(def);
    throw DataSetError(DataSetError::Kind::Packet,
                       QStringLiteral("O arquivo \"%1\" tem no campo %2 o valor %3, fora da faixa permitida (de %4 a %5) "
                                      "(linha %6).")
                           .arg(m_scan.source(), def.name, m_scan.text(raw), lo, hi, QString::number(m_scan.line())));
}

// The form every writer of the format uses for money, "-1234.5678": whole digits, a
// point and at most `scale` decimals. Anything else (blanks, more decimals, an exponent)
// is left to the general reader.
bool readPlainDecimal(const char *p, const char *end, int scale, std::int64_t &out)
{
    const bool negative = p < end && *p == '-';
    if (negative) ++p;
    // Eighteen digits, decimals included, never overflow; a longer value goes to the
    // general reader, which tells a number too large from a malformed one.
    const char *start = p;
    while (p < end && *p >= '0' && *p <= '9') ++p;
    if (p == start || (p - start) + scale > 18) return false;
    std::uint64_t value = 0;
    for (const char *d = start; d < p; ++d) value = value * 10 + std::uint64_t(*d - '0');
    int decimals = 0;
    if (p < end && *p == '.') {
        for (++p; p < end && *p >= '0' && *p <= '9' && decimals < scale; ++p, ++decimals)
            value = value * 10 + std::uint64_t(*p - '0');
        if (decimals == 0) return false;
    }
    if (p != end) return false;
    for (; decimals < scale; ++decimals) value *= 10;
    out = negative ? -std::int64_t(value) : std::int64_t(value);
    return true;
}

bool readDigits(const char *&p, const char *end, int count, int &out)
{
    out = 0;
    for (int i = 0; i < count; ++i, ++p) {
        if (p >= end || *p < '0' || *p > '9') return false;
        out = out * 10 + (*p - '0');
    }
    return true;
}

// "yyyymmdd" -> Julian day.
bool readDate(const char *&p, const char *end, std::int64_t &jd)
{
    int y, m, d;
    if (!readDigits(p, end, 4, y)) return false;
    if (p < end && *p == '-') ++p;
    if (!readDigits(p, end, 2, m)) return false;
    if (p < end && *p == '-') ++p;
    if (!readDigits(p, end, 2, d)) return false;
    const QDate date(y, m, d);
    jd = date.toJulianDay();
    return date.isValid();
}

// "hh:nn:ssmmm" (also "hh:nn:ss", "hh:nn:ss.mmm", "hhnnss") -> ms of the day.
bool readTime(const char *&p, const char *end, std::int64_t &ms)
{
    int h, m, s = 0, milli = 0;
    if (!readDigits(p, end, 2, h)) return false;
    if (p < end && *p == ':') ++p;
    if (!readDigits(p, end, 2, m)) return false;
    if (p < end && *p == ':') ++p;
    if (p < end && !readDigits(p, end, 2, s)) return false;
    if (p < end && *p == '.') ++p;
    int digits = 0;
    for (; p < end && *p >= '0' && *p <= '9' && digits < 3; ++p, ++digits) milli = milli * 10 + (*p - '0');
    for (; digits < 3 && digits > 0; ++digits) milli *= 10;
    const QTime t(h, m, s, milli);
    ms = t.msecsSinceStartOfDay();
    return t.isValid();
}

Value Reader::readValue(QByteArrayView raw, const FieldDef &def, int keep)
{
    switch (def.type) {
    case FieldType::String:
    case FieldType::WideString:
    case FieldType::FixedChar: {
        bool ascii = false;
        QString t = m_scan.text(raw, &ascii);
        // A text longer than its field keeps what the field holds, and the load says so.
        if (def.type == FieldType::WideString) {
            noteCut(t, def, keep);
            return cutToCharacters(std::move(t), keep);
        }
        noteCut(t, def, def.size);
        if (!ascii) {
            noteLoss(t, def);
            return fitString(std::move(t), def);
        }
        if (def.size > 0 && t.size() > def.size) t.truncate(def.size);  // 7-bit: one unit a character
        return t;
    }
    case FieldType::Memo:
        // Plain text as the format writes it, line breaks and all; a field of this
        // system's own files in base64 is decoded once the whole packet is read.
    {
        QString t = m_scan.text(raw, nullptr, true);
        noteLoss(t, def);
        return fitString(std::move(t), def);
    }
    case FieldType::WideMemo:
    case FieldType::Blob:
    case FieldType::Graphic: {
        const auto result = QByteArray::fromBase64Encoding(m_scan.ascii(raw), QByteArray::AbortOnBase64DecodingErrors);
        if (!result) badValue(raw, def);
        const QByteArray &bytes = result.decoded;
        if (def.type == FieldType::WideMemo) {
            QString s(bytes.size() / 2, Qt::Uninitialized);
            for (qsizetype i = 0; i < s.size(); ++i)
                s[i] = QChar(char16_t(static_cast<unsigned char>(bytes[2 * i]) | (static_cast<unsigned char>(bytes[2 * i + 1]) << 8)));
            return s;
        }
        return bytes;
    }
    case FieldType::DataSet: badValue(raw, def);
    default: break;
    }
    // An empty number (or date) is none: NULL.
    if (raw.isEmpty()) return Value{};
    // Numbers and dates are plain ASCII; entities (never written, but allowed) are decoded.
    QByteArray decoded;
    QByteArrayView text = raw;
    if (raw.contains('&')) text = decoded = m_scan.text(raw).toLatin1();
    const char *p = text.data(), *end = p + text.size();
    auto converted = [&](auto &&convert) -> Value {
        try {
            return convert();
        } catch (const DataSetError &) {
            badValue(raw, def);
        }
    };
    switch (def.type) {
    case FieldType::Float: {
        double d;
        const auto r = std::from_chars(p, end, d);
        if (r.ec != std::errc() || r.ptr != end) badValue(raw, def);
        return d;
    }
    case FieldType::Currency:
    case FieldType::BCD:
    case FieldType::FMTBcd: {
        // Out of the field's range is an error of its own: a value read past it would
        // wrap around into another amount.
        const int scale = def.type == FieldType::Currency ? 4 : std::clamp(def.size, 0, 18);
        std::int64_t n;
        bool tooLarge = false;
        if (readPlainDecimal(p, end, scale, n) || parseScaled(text, '.', scale, n, &tooLarge)) {
            if (!moneyInRange(n, def)) outOfRange(raw, def);
            return n;
        }
        if (tooLarge) outOfRange(raw, def);
        double d;  // a value written in exponent form
        const auto r = std::from_chars(p, end, d);
        if (r.ptr != end || (r.ec != std::errc() && r.ec != std::errc::result_out_of_range)) badValue(raw, def);
        if (r.ec == std::errc::result_out_of_range) outOfRange(raw, def);
        try {
            return fromDouble(d, def);
        } catch (const DataSetError &e) {
            if (e.kind() == DataSetError::Kind::OutOfRange) outOfRange(raw, def);
            badValue(raw, def);
        }
    }
    case FieldType::Boolean:
        if (text.compare("TRUE", Qt::CaseInsensitive) == 0 || text == "1") return std::int64_t(1);
        if (text.compare("FALSE", Qt::CaseInsensitive) == 0 || text == "0") return std::int64_t(0);
        badValue(raw, def);
    case FieldType::Date: {
        std::int64_t jd;
        if (!readDate(p, end, jd) || p != end) badValue(raw, def);
        return jd;
    }
    case FieldType::Time: {
        std::int64_t ms;
        if (!readTime(p, end, ms) || p != end) badValue(raw, def);
        return ms;
    }
    case FieldType::DateTime:
    case FieldType::SQLTimeStamp: {
        std::int64_t jd, ms = 0;
        if (!readDate(p, end, jd)) badValue(raw, def);
        if (p < end && (*p == 'T' || *p == ' ')) ++p;
        if (p < end && !readTime(p, end, ms)) badValue(raw, def);
        if (p != end) badValue(raw, def);
        return jd * MsPerDay + ms;
    }
    default: {
        std::int64_t n;
        const auto r = std::from_chars(p, end, n);
        if (r.ec != std::errc() || r.ptr != end) badValue(raw, def);
        return converted([&] { return fromInt64(n, def); });
    }
    }
}

QString Reader::readBase64Memo(QByteArrayView raw, const FieldDef &def)
{
    const auto result = QByteArray::fromBase64Encoding(m_scan.ascii(raw), QByteArray::AbortOnBase64DecodingErrors);
    if (!result) badValue(raw, def);
    return fromWin1252(result.decoded);
}

// Text as people write it: mostly 7-bit letters, digits, blanks and punctuation, with a
// few accented letters and typographic signs. A plain word that only happens to be valid
// base64 decodes into signs, control codes and high bytes ("Pago" gives "=¨(").
bool looksLikeText(const QString &s)
{
    static const QString signs = QStringLiteral("€‚„…•–—‘’“”°§\u00A0");
    qsizetype high = 0;
    for (QChar c : s) {
        const char16_t u = c.unicode();
        if ((u >= 0x20 && u < 0x7F) || u == '\t' || u == '\n' || u == '\r') continue;
        if (!c.isLetter() && !signs.contains(c)) return false;
        ++high;
    }
    return high * 4 <= s.size();
}

// The text a memo value stands for when it is base64 of text, as this system writes
// memos; nothing when it may only be plain text.
std::optional<QString> textOfBase64(const QByteArray &form)
{
    const QByteArray bytes = QByteArray::fromBase64(form);
    QString s = fromWin1252(bytes);
    if (bytes.toBase64() != form || !looksLikeText(s)) return std::nullopt;
    return s;
}

// Memo fields hold plain text; this system writes them in base64 of their Windows-1252
// bytes. A memo field is read as base64 only when every value of it in the packet is
// base64 of text: one value with a blank, an accent or other punctuation shows the field
// plain. (The writer names the fields this guess would take for plain: BASE64_MEMOS.)
void decodeMemos(Layout &layout)
{
    for (std::size_t c = 0; c < layout.defs.size(); ++c) {
        if (layout.defs[c].type != FieldType::Memo || layout.plainMemo[c] || layout.base64Memo[c]) continue;
        std::vector<std::pair<Value *, QString>> decoded;
        bool base64 = true;
        for (const ReadRow &r : layout.rows) {
            Value &v = r.store->row(r.id)[c];
            const QString *text = std::get_if<QString>(&v);
            if (!text || text->isEmpty()) continue;
            std::optional<QString> s = textOfBase64(text->toLatin1());
            if (!s) {
                base64 = false;
                break;
            }
            decoded.emplace_back(&v, std::move(*s));
        }
        if (base64)
            for (auto &[v, s] : decoded) *v = std::move(s);
    }
}

// The rows that stay current, as chains in file order (0-based rows): each starts with
// the row whose place it keeps (unchanged, inserted, or the original of a changed row)
// and goes on through that row's newer versions, oldest first. RowState bits: 1 original
// of a changed row, 2 deleted, 4 inserted, 8 update of a row. CHANGE_LOG holds triples
// "row original flags" (1-based rows; original 0 = none): row is the newer version of
// original. Without a CHANGE_LOG an original (bit 1) is followed by the next update
// (bit 8). Deleted rows are left out, and so is an original whose newer version is unknown.
std::vector<std::vector<int>> currentChains(const std::vector<int> &states, const QString &changeLog)
{
    const int n = int(states.size());
    auto stateOf = [&](int r) { return states[std::size_t(r - 1)]; };
    std::vector<int> successor(std::size_t(n) + 1, 0);
    std::vector<char> deleted(std::size_t(n) + 1, 0), isSuccessor(std::size_t(n) + 1, 0);
    for (int r = 1; r <= n; ++r)
        if (stateOf(r) & 2) deleted[std::size_t(r)] = 1;
    const QStringList numbers = changeLog.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    for (qsizetype i = 0; i + 2 < numbers.size(); i += 3) {
        const int row = numbers[i].toInt(), original = numbers[i + 1].toInt(), flags = numbers[i + 2].toInt();
        if (row < 1 || row > n) continue;
        if (flags & 2) deleted[std::size_t(row)] = 1;
        if (original >= 1 && original <= n && original != row) {
            successor[std::size_t(original)] = row;
            isSuccessor[std::size_t(row)] = 1;
        }
    }
    if (numbers.isEmpty()) {
        for (int r = 1; r <= n; ++r) {
            if (!(stateOf(r) & 1) || successor[std::size_t(r)]) continue;
            for (int s = r + 1; s <= n; ++s)
                if ((stateOf(s) & 8) && !isSuccessor[std::size_t(s)]) {
                    successor[std::size_t(r)] = s;
                    isSuccessor[std::size_t(s)] = 1;
                    break;
                }
        }
    }
    std::vector<std::vector<int>> chains;
    for (int r = 1; r <= n; ++r) {
        if (isSuccessor[std::size_t(r)]) continue;  // in the chain of its original
        std::vector<int> chain{r - 1};
        int current = r;
        for (int guard = 0; successor[std::size_t(current)] && guard < n; ++guard) {
            current = successor[std::size_t(current)];
            chain.push_back(current - 1);
        }
        if (deleted[std::size_t(current)] || deleted[std::size_t(r)]) continue;
        // An original whose newer version is unknown is out of date: leave it out.
        if (current == r && (stateOf(r) & 1)) continue;
        chains.push_back(std::move(chain));
    }
    return chains;
}

// Moves the rows of `from` to the end of `to`.
void appendRows(DataStore &to, DataStore &from)
{
    for (int id : from.natural) {
        const int moved = to.addBlankRecord();
        const RowView source = from.row(id), target = to.row(moved);
        for (std::size_t c = 0; c < source.size(); ++c) {
            if (const auto *nested = std::get_if<NestedStore>(&source[c]); nested && *nested)
                (*nested)->parent = to.weak_from_this();
            target[c] = std::move(source[c]);
        }
    }
}

// Writes an update record over the row it updates: the fields it has a value for, and
// the rows of its nested tables after those of the row (a nested row lies under one of
// them; which one, writers differ).
void applyUpdate(const Layout &layout, const ReadRow &target, const ReadRow &update)
{
    const RowView to = target.store->row(target.id), from = update.store->row(update.id);
    for (std::size_t c = 0; c < layout.defs.size(); ++c)
        if (layout.defs[c].type == FieldType::DataSet)
            appendRows(*std::get<NestedStore>(to[c]), *std::get<NestedStore>(from[c]));
        else if (std::find(update.present.begin(), update.present.end(), int(c)) != update.present.end())
            to[c] = std::move(from[c]);
}

// A level saved with pending changes comes back as its current rows: each update written
// over the row it updates, in that row's place; deleted rows and superseded versions gone.
void applyChangeLog(Layout &layout)
{
    const bool pending = !layout.changeLog.isEmpty() ||
                         std::any_of(layout.rows.begin(), layout.rows.end(), [](const ReadRow &r) { return r.state != 0; });
    if (!pending) return;
    std::vector<int> states;
    states.reserve(layout.rows.size());
    for (const ReadRow &r : layout.rows) states.push_back(r.state);
    // The rows kept per store: a nested level has one store per parent row.
    std::vector<DataStore *> stores;
    std::unordered_map<DataStore *, std::vector<int>> kept;
    for (const ReadRow &r : layout.rows)
        if (kept.try_emplace(r.store).second) stores.push_back(r.store);
    for (const std::vector<int> &chain : currentChains(states, layout.changeLog)) {
        const ReadRow &head = layout.rows[std::size_t(chain.front())];
        for (std::size_t k = 1; k < chain.size(); ++k) applyUpdate(layout, head, layout.rows[std::size_t(chain[k])]);
        kept[head.store].push_back(head.id);
    }
    for (DataStore *store : stores) store->keepOnly(kept[store]);
}

// Once the whole packet is read: each level's memos decided and change log applied,
// nested levels first (an update of a parent row brings its nested rows along).
void settleRows(Layout &layout)
{
    for (const auto &nested : layout.nested)
        if (nested) settleRows(*nested);
    decodeMemos(layout);
    applyChangeLog(layout);
}

// ---- Writing --------------------------------------------------------------------------------------

// The packet being written: a byte buffer grown in large steps, with appends cheap
// enough for millions of attributes.
class Out {
public:
    explicit Out(qsizetype reserve) { grow(reserve); }
    Out &operator+=(char c)
    {
        if (m_len == m_buf.size()) grow(1);
        m_buf.data()[m_len++] = c;
        return *this;
    }
    Out &operator+=(const char *s) { return append(s, qsizetype(std::strlen(s))); }
    Out &operator+=(const QByteArray &b) { return append(b.constData(), b.size()); }
    Out &append(const char *s, qsizetype n)
    {
        if (m_len + n > m_buf.size()) grow(n);
        std::memcpy(m_buf.data() + m_len, s, std::size_t(n));
        m_len += n;
        return *this;
    }
    QByteArray take()
    {
        m_buf.truncate(m_len);
        return std::move(m_buf);
    }

private:
    void grow(qsizetype need) { m_buf.resize(std::max(m_buf.size() * 2, m_len + need + 4096)); }

    QByteArray m_buf;
    qsizetype m_len = 0;
};

bool validAttrName(const QString &name)
{
    if (name.isEmpty() || name == u"RowState" || !(name[0].isLetter() || name[0] == u'_') || name[0].unicode() > 127)
        return false;
    for (QChar c : name)
        if (c.unicode() > 127 || !(c.isLetterOrNumber() || c == u'_' || c == u'.' || c == u'-')) return false;
    return true;
}

QByteArray attrNameOf(const FieldDef &def)
{
    if (validAttrName(def.name)) return def.name.toLatin1();
    QByteArray out = "F_";
    for (QChar c : def.name) out += (c.unicode() < 128 && c.isLetterOrNumber()) ? char(c.unicode()) : '_';
    return out;
}

// The number of the row being written (1 for the first of its table), for the place of a
// text the writer has to change: points at the counter of the innermost table's loop.
thread_local const int *writingRow = nullptr;

class WritingRows {
public:
    explicit WritingRows(const int &row) : m_outer(writingRow) { writingRow = &row; }
    ~WritingRows() { writingRow = m_outer; }
    WritingRows(const WritingRows &) = delete;
    WritingRows &operator=(const WritingRows &) = delete;

private:
    const int *m_outer;
};

// Whether XML 1.0 can hold the character at all, as itself or as a character reference.
bool isXmlChar(char32_t c)
{
    return c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c <= 0xD7FF) || (c >= 0xE000 && c <= 0xFFFD) ||
           (c >= 0x10000 && c <= 0x10FFFF);
}

// A field name with a character XML 1.0 cannot hold: names come from the module's own
// code and a renamed field would not be read back, so the file is not written.
[[noreturn]] void unwritableCharacterInName(const FieldDef &def, char32_t c)
{
    throw DataSetError(DataSetError::Kind::Conversion,
                       QStringLiteral("O nome do campo %1 tem um caractere que um arquivo XML não pode conter (código %2).")
                           .arg(TextoXmlValido(def.name))
                           .arg(quint32(c)));
}

// `s`, a text of `def` (`inName`: its name), in an attribute value: 7-bit characters as
// themselves, the others as character references. A value's characters that XML 1.0
// forbids follow the exports' rule (TextoXmlValido: U+000B a line feed, the others a
// blank, counted for the run's notice); the replaced text has the same length, so the
// writing goes on from where it stopped.
void appendEscaped(Out &out, const QString &s, const FieldDef &def, bool inName = false)
{
    QString valido;
    const char16_t *p = reinterpret_cast<const char16_t *>(s.constData());
    const qsizetype n = s.size();
    for (qsizetype i = 0; i < n; ++i) {
        char32_t c = p[i];
        if (c >= 0x20 && c < 0x7F) {
            switch (c) {
            case '&': out += "&amp;"; break;
            case '<': out += "&lt;"; break;
            case '>': out += "&gt;"; break;
            case '"': out += "&quot;"; break;
            default: out += char(c);
            }
            continue;
        }
        if (QChar::isHighSurrogate(c) && i + 1 < n && QChar::isLowSurrogate(p[i + 1]))
            c = QChar::surrogateToUcs4(char16_t(c), p[++i]);
        if (!isXmlChar(c)) {
            if (inName) unwritableCharacterInName(def, c);
            const OrigemTextoXml onde(QStringLiteral("linha %1, campo %2").arg(writingRow ? *writingRow : 0).arg(def.name));
            valido = TextoXmlValido(s);
            p = reinterpret_cast<const char16_t *>(valido.constData());
            c = p[i];
            if (c == u' ') {
                out += ' ';
                continue;
            }
        }
        out += "&#";
        out += QByteArray::number(quint32(c));
        out += ';';
    }
}

void appendNumber(Out &out, std::int64_t n)
{
    char buf[24];
    const auto r = std::to_chars(buf, buf + sizeof buf, n);
    out.append(buf, r.ptr - buf);
}

// digits / 10^scale as "-1234.5" (no trailing zeros), straight into the packet.
void appendScaled(Out &out, std::int64_t digits, int scale)
{
    static constexpr std::uint64_t pow10[] = {1ull, 10ull, 100ull, 1000ull, 10000ull, 100000ull, 1000000ull,
                                              10000000ull, 100000000ull, 1000000000ull, 10000000000ull,
                                              100000000000ull, 1000000000000ull, 10000000000000ull,
                                              100000000000000ull, 1000000000000000ull, 10000000000000000ull,
                                              100000000000000000ull, 1000000000000000000ull};
    const bool negative = digits < 0;
    const std::uint64_t a = negative ? std::uint64_t(0) - std::uint64_t(digits) : std::uint64_t(digits);
    if (negative) out += '-';
    char buf[24];
    auto r = std::to_chars(buf, buf + sizeof buf, a / pow10[scale]);
    out.append(buf, r.ptr - buf);
    std::uint64_t frac = a % pow10[scale];
    if (frac == 0) return;
    int width = scale;
    while (frac % 10 == 0) {
        frac /= 10;
        --width;
    }
    out += '.';
    r = std::to_chars(buf, buf + sizeof buf, frac);
    for (int zeros = width - int(r.ptr - buf); zeros > 0; --zeros) out += '0';
    out.append(buf, r.ptr - buf);
}

void appendTwo(Out &out, int n)
{
    out += char('0' + n / 10);
    out += char('0' + n % 10);
}

void appendDate(Out &out, std::int64_t jd)
{
    const QDate d = QDate::fromJulianDay(jd);
    // Always four digits of year, as the reader takes them: a year before 1000 read from
    // "00240229" must be written so again, not as "240229".
    appendTwo(out, d.year() / 100);
    appendTwo(out, d.year() % 100);
    appendTwo(out, d.month());
    appendTwo(out, d.day());
}

void appendTime(Out &out, std::int64_t ms)
{
    const QTime t = QTime::fromMSecsSinceStartOfDay(int(ms));
    appendTwo(out, t.hour());
    out += ':';
    appendTwo(out, t.minute());
    out += ':';
    appendTwo(out, t.second());
    const int milli = t.msec();
    out += char('0' + milli / 100);
    appendTwo(out, milli % 100);
}

void appendValue(Out &out, const Value &v, const FieldDef &def)
{
    switch (def.type) {
    case FieldType::String:
    case FieldType::WideString:
    case FieldType::FixedChar: appendEscaped(out, std::get<QString>(v), def); return;
    case FieldType::Memo: out += toWin1252(std::get<QString>(v)).toBase64(); return;
    case FieldType::WideMemo: {
        const QString &s = std::get<QString>(v);
        QByteArray utf16(reinterpret_cast<const char *>(s.utf16()), s.size() * 2);
        if constexpr (Q_BYTE_ORDER == Q_BIG_ENDIAN)
            for (qsizetype i = 0; i + 1 < utf16.size(); i += 2) std::swap(utf16[i], utf16[i + 1]);
        out += utf16.toBase64();
        return;
    }
    case FieldType::Blob:
    case FieldType::Graphic: out += std::get<QByteArray>(v).toBase64(); return;
    case FieldType::Float: {
        const double d = std::get<double>(v);
        if (!std::isfinite(d))
            throw DataSetError(DataSetError::Kind::Conversion,
                               QStringLiteral("O campo '%1' tem um valor que não é um número.").arg(def.name));
        char buf[32];
        const auto r = std::to_chars(buf, buf + sizeof buf, d);  // shortest text that reads back exactly
        out.append(buf, r.ptr - buf);
        return;
    }
    case FieldType::Currency: appendScaled(out, std::get<std::int64_t>(v), 4); return;
    case FieldType::BCD:
    case FieldType::FMTBcd: appendScaled(out, std::get<std::int64_t>(v), std::clamp(def.size, 0, 18)); return;
    case FieldType::Boolean: out += std::get<std::int64_t>(v) ? "TRUE" : "FALSE"; return;
    case FieldType::Date: appendDate(out, std::get<std::int64_t>(v)); return;
    case FieldType::Time: appendTime(out, std::get<std::int64_t>(v)); return;
    case FieldType::DateTime:
    case FieldType::SQLTimeStamp: {
        const std::int64_t total = std::get<std::int64_t>(v);
        const std::int64_t jd = total / MsPerDay;
        appendDate(out, jd);
        out += 'T';
        appendTime(out, total - jd * MsPerDay);
        return;
    }
    case FieldType::DataSet: return;
    default: appendNumber(out, std::get<std::int64_t>(v)); return;
    }
}

void appendAttr(Out &out, const char *name, const QByteArray &value)
{
    out += ' ';
    out += name;
    out += "=\"";
    out += value;
    out += '"';
}

bool hasMemo(const std::vector<FieldDef> &defs)
{
    return std::any_of(defs.begin(), defs.end(), [](const FieldDef &d) {
        return d.kind == FieldKind::Data && (d.type == FieldType::Memo || (d.type == FieldType::DataSet && hasMemo(d.children)));
    });
}

// The tables of nested field `c` under every row of `stores` (one level down).
std::vector<const DataStore *> nestedStores(const std::vector<const DataStore *> &stores, std::size_t c)
{
    std::vector<const DataStore *> out;
    for (const DataStore *store : stores)
        for (int id : store->natural)
            if (const auto *nested = std::get_if<NestedStore>(&store->row(id)[c]); nested && *nested)
                out.push_back(nested->get());
    return out;
}

// The PARAMS of a level (every table of it: `stores`). Memos are written in base64, and
// the reader guesses which memo fields are (other writers leave plain text): a field
// with a value the guess would take for plain text (control characters, mostly
// accented letters) is named in BASE64_MEMOS, so it comes back as it was. Other packets
// keep their bytes.
void writeParams(Out &out, const std::vector<FieldDef> &defs, const std::vector<const DataStore *> &stores)
{
    QByteArray named;
    for (std::size_t c = 0; c < defs.size(); ++c) {
        if (defs[c].kind != FieldKind::Data || defs[c].type != FieldType::Memo) continue;
        const bool guessed = std::all_of(stores.begin(), stores.end(), [&](const DataStore *store) {
            return std::all_of(store->natural.begin(), store->natural.end(), [&](int id) {
                const QString *text = std::get_if<QString>(&store->row(id)[c]);
                return !text || text->isEmpty() || textOfBase64(toWin1252(*text).toBase64());
            });
        });
        if (guessed) continue;
        if (!named.isEmpty()) named += ' ';
        named += attrNameOf(defs[c]);
    }
    out += "<PARAMS";
    if (!named.isEmpty()) appendAttr(out, "BASE64_MEMOS", named);
    out += "/>";
}

void writeFields(Out &out, const std::vector<FieldDef> &defs, const std::vector<const DataStore *> &stores)
{
    out += "<FIELDS>";
    for (std::size_t c = 0; c < defs.size(); ++c) {
        const FieldDef &def = defs[c];
        if (def.kind != FieldKind::Data) continue;
        const TypeName &t = typeName(def.type);
        const QByteArray attr = attrNameOf(def);
        out += "<FIELD";
        appendAttr(out, "attrname", attr);
        if (attr != def.name.toLatin1() || def.name.toLatin1() != def.name.toUtf8()) {
            Out name(64);
            appendEscaped(name, def.name, def, true);
            appendAttr(out, "fieldname", name.take());
        }
        appendAttr(out, "fieldtype", t.fieldtype);
        if (t.subtype) appendAttr(out, "SUBTYPE", t.subtype);
        if (def.type == FieldType::BCD || def.type == FieldType::FMTBcd) {
            appendAttr(out, "WIDTH", QByteArray::number(def.precision > 0 ? def.precision : 18));
            appendAttr(out, "DECIMALS", QByteArray::number(def.size));
        } else if (storageOf(def.type) == Storage::String && def.type != FieldType::Memo && def.type != FieldType::WideMemo) {
            // A wide string's WIDTH counts bytes, two a character.
            appendAttr(out, "WIDTH", QByteArray::number(def.type == FieldType::WideString ? def.size * 2 : def.size));
        }
        if (def.required) appendAttr(out, "required", "true");
        if (def.readOnly) appendAttr(out, "readonly", "true");
        if (def.type == FieldType::DataSet) {
            out += '>';
            // The nested tables are walked only when a memo of theirs may need naming.
            const auto nested = hasMemo(def.children) ? nestedStores(stores, c) : std::vector<const DataStore *>();
            writeFields(out, def.children, nested);
            writeParams(out, def.children, nested);
            out += "</FIELD>";
        } else {
            out += "/>";
        }
    }
    out += "</FIELDS>";
}

void writeRows(Out &out, const DataStore &store, const QByteArray &rowName)
{
    const auto &defs = store.fields;
    std::vector<QByteArray> names;
    for (const FieldDef &def : defs) names.push_back(attrNameOf(def));
    int row = 0;
    const WritingRows counting(row);
    for (int id : store.natural) {
        const ConstRowView values = store.row(id);
        ++row;
        out += '<';
        out += rowName;
        bool children = false;
        for (std::size_t c = 0; c < defs.size(); ++c) {
            if (defs[c].kind != FieldKind::Data || isNull(values[c])) continue;
            if (defs[c].type == FieldType::DataSet) {
                const auto &nested = std::get<NestedStore>(values[c]);
                children |= nested && !nested->natural.empty();
                continue;
            }
            out += ' ';
            out += names[c];
            out += "=\"";
            appendValue(out, values[c], defs[c]);
            out += '"';
        }
        if (!children) {
            out += "/>";
            continue;
        }
        out += '>';
        for (std::size_t c = 0; c < defs.size(); ++c) {
            if (defs[c].type != FieldType::DataSet || defs[c].kind != FieldKind::Data || isNull(values[c])) continue;
            const auto &nested = std::get<NestedStore>(values[c]);
            if (!nested || nested->natural.empty()) continue;
            out += '<' + names[c] + '>';
            {
                const OrigemTextoXml onde(QStringLiteral("linha %1, campo %2").arg(row).arg(defs[c].name));
                writeRows(out, *nested, "ROW" + names[c]);
            }
            out += "</" + names[c] + '>';
        }
        out += "</";
        out += rowName;
        out += '>';
    }
}

}  // namespace

NestedStore readDataPacket(const QByteArray &bytes, const QString &source)
{
    return Reader(bytes, source).read();
}

namespace {
void writePacket(Out &out, const DataStore &store)
{
    out += "<?xml version=\"1.0\" standalone=\"yes\"?>";
    out += "<DATAPACKET Version=\"2.0\"><METADATA>";
    writeFields(out, store.fields, {&store});
    writeParams(out, store.fields, {&store});
    out += "</METADATA><ROWDATA>";
    writeRows(out, store, "ROW");
    out += "</ROWDATA></DATAPACKET>";
}
}  // namespace

QByteArray writeDataPacket(const DataStore &store)
{
    Out out(qsizetype(1024 + store.natural.size() * store.fields.size() * 24));
    writePacket(out, store);
    return out.take();
}

QString resolveFileName(const QString &fileName)
{
    const QFileInfo info(fileName);
    if (info.exists()) return fileName;
    const QDir dir = info.absoluteDir();
    if (!dir.exists()) return fileName;
    const QString name = info.fileName();
    for (const QString &entry : dir.entryList(QDir::Files | QDir::Hidden | QDir::System))
        if (entry.compare(name, Qt::CaseInsensitive) == 0) return dir.filePath(entry);
    return fileName;
}

NestedStore readDataPacketFile(const QString &fileName)
{
    const QString path = resolveFileName(fileName);
    QFile file(path);
    if (!file.exists())
        throw DataSetError(DataSetError::Kind::File, QStringLiteral("Arquivo não encontrado: \"%1\".").arg(fileName));
    if (!file.open(QIODevice::ReadOnly))
        throw DataSetError(DataSetError::Kind::File,
                           QStringLiteral("Não foi possível ler o arquivo \"%1\": %2.").arg(path, file.errorString()));
    // Read through a mapping of the file: a large packet is parsed where it lies.
    // The bytes read are also what a later save over the file checks it still holds.
    const qint64 size = file.size();
    if (size > 0) {
        if (const uchar *mapped = file.map(0, size)) {
            const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char *>(mapped), qsizetype(size));
            NestedStore store = readDataPacket(bytes, path);
            store->lido = ConteudoLido::De(path, bytes);
            return store;
        }
    }
    const QByteArray bytes = file.readAll();
    NestedStore store = readDataPacket(bytes, path);
    store->lido = ConteudoLido::De(path, bytes);
    return store;
}

}  // namespace q582::detail

namespace q582 {
QString FieldTypeName(FieldType type) { return QString::fromLatin1(detail::typeName(type).fieldtype); }
}  // namespace q582
