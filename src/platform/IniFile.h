#pragma once
// INI files as the suite reads and writes them (QORA.INI, parSTN.ini, didevaz.ini...).
// It behaves like the Windows profile functions the rest of the suite uses, so that
// both sides agree on every file:
//  - sections and keys are found without regard to case; the first match wins;
//  - a value is trimmed of surrounding blanks, and one pair of matching quotes
//    ('...' or "...") around it is dropped; there is no escaping, so "C:\QORA_8\"
//    reads as written;
//  - a key that is absent gives the default; a key present with an empty value
//    gives the empty text;
//  - lines starting with ';' are comments;
//  - every write goes to disk at once; comments, unknown lines, their order and
//    their line ends are kept; a new file gets CRLF line ends;
//  - the file is Windows-1252, or UTF-8 when it starts with a byte-order mark or its
//    bytes are valid UTF-8 with some beyond ASCII (an editor saved it so); a write keeps
//    the file's encoding (and mark). A value a Windows-1252 file cannot hold is refused;
//  - a missing file reads as empty and is created by the first write (its folder
//    must exist); a file that exists but cannot be read is an error naming it, for
//    reads as for writes; a file is replaced through a temporary file in the same
//    folder, so a failed write never leaves it half written.
// Every call reads the file again, so two objects on one path (or another program)
// see each other's writes, as with the profile functions.

#include <QString>
#include <QStringList>

namespace q582 {

class IniFile {
public:
    explicit IniFile(QString path);

    const QString &path() const { return m_path; }

    QString readString(const QString &section, const QString &key,
                       const QString &defaultValue = {}) const;
    // Decimal, or hexadecimal written "0x1F" or "$1F"; anything else (including a
    // value out of range) gives the default.
    int readInteger(const QString &section, const QString &key, int defaultValue) const;
    // An integer other than 0 is true; a value that is not an integer gives the default.
    bool readBool(const QString &section, const QString &key, bool defaultValue) const;

    // Writes key=value, adding the key (and the section) when missing. Throws
    // ErroAplicacao when the file cannot be read or written, when a name or value holds a
    // line break (it would split the line and corrupt the file), or when a Windows-1252
    // file cannot hold it.
    void writeString(const QString &section, const QString &key, const QString &value);

    // As the suite's platform defines it: a section exists when it has at least one key.
    bool sectionExists(const QString &section) const;
    bool valueExists(const QString &section, const QString &key) const;
    // Key names of the section, in file order.
    QStringList readSection(const QString &section) const;
    // Section names, in file order.
    QStringList readSections() const;

    // Removes the section's header and every line below it up to the next section.
    void eraseSection(const QString &section);
    void deleteKey(const QString &section, const QString &key);

private:
    QString m_path;
};

}  // namespace q582
