// Profile files: sections in square brackets and "key=value" lines.
//
// Reading follows the profile rules of the suite: section and key names compare without regard
// to case, the blanks around a value are not part of it, one pair of surrounding double quotes
// is removed, a value is cut at its first NUL and to 255 characters; a key present with an empty
// value reads as "", a missing file, section or key as the caller's default. The file is read on
// every call; nothing is cached, except inside a ReadCache scope.
//
// Writing changes one key: an existing key keeps its place (and its spelling), a new key goes after
// the last key of its section, a new section to the end of the file; comments, blank lines and
// unknown lines are kept and nothing is deleted. Every write locks "<file>.lock" and replaces the
// file atomically, so programs writing the same file at once lose no key. Writes never report a
// failure.
//
// Each line is read as UTF-8 when it is valid UTF-8, otherwise as code page 1252, so a file holding
// both keeps the text of every line. A write puts its own lines and any code page 1252 line into
// UTF-8; every other line keeps its bytes and its line ending exactly, and a byte order mark
// stays, also one at the start of a later line (which is read as if it were not there). The file name is matched without regard
// to case inside its folder.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <array>

#include <functional>
#include <optional>
#include <utility>
#include <vector>

namespace ini {

constexpr int MaxValueLength = 255;

// The file as a list of lines, so that its layout survives a change.
class IniFile {
public:
    IniFile() = default;
    // A missing or unreadable file gives an empty IniFile.
    static IniFile load(const QString& path);
    static IniFile parse(const QByteArray& bytes);
    QByteArray serialize() const;

    // The trimmed text after "=" of the first matching key of the first matching section, as stored
    // (no quote removal, no length limit); nothing when the section or key is missing.
    std::optional<QString> rawValue(const QString& section, const QString& key) const;
    // The value as a profile read gives it (quotes removed, NUL cut, 255 characters).
    std::optional<QString> value(const QString& section, const QString& key) const;
    void setValue(const QString& section, const QString& key, const QString& value);
    // Every key of the section (the first of each name) with its value as value() gives it, in
    // file order; read in one pass, for sections of many keys.
    std::vector<std::pair<QString, QString>> entries(const QString& section) const;
    // The keys set in one pass, giving the content setValue() key by key in this order gives.
    void setValues(const QString& section, const std::vector<std::pair<QString, QString>>& values);

    bool hasSection(const QString& section) const;
    QStringList sections() const;
    QStringList keys(const QString& section) const;
    const QStringList& lines() const { return m_lines; }

private:
    int findSection(const QString& section) const;  // index of its header line, -1
    int sectionEnd(int header) const;               // index of the next header or the line count
    void insertLine(qsizetype at, const QString& line);
    // The header lines (trimmed name, line index), found once until a line is inserted.
    const std::vector<std::pair<QString, int>>& headers() const;

    QStringList m_lines;
    mutable std::vector<std::pair<QString, int>> m_headers;
    mutable bool m_headersKnown = false;
    friend bool update(const QString& file, const std::function<void(IniFile&)>& change);
    // Inside a DeferredWrites scope: the keys set, in order, to be set again when it is written.
    std::vector<std::array<QString, 3>>* m_gesetzt = nullptr;
    std::vector<QByteArray> m_eols;   // each line's own ending; empty: the file's usual one
    std::vector<QByteArray> m_marks;  // byte order marks before a line's text
    bool m_crlf = false;              // the usual ending is CR LF
    bool m_bom = false;
};

// The value a profile read gives, or the default.
QString read(const QString& file, const QString& section, const QString& key, const QString& defaultValue);
// Writes one key (creating file and section when missing). Failures are silent.
void write(const QString& file, const QString& section, const QString& key, const QString& value);

// Reads and changes a file under its lock: the change function gets the current content. It is
// called once more beforehand, without the lock, to see whether it changes anything (nothing is
// locked or written when not), so it must change nothing but the content it is given.
// Returns false when the file could not be written (callers of write() ignore it); inside a
// DeferredWrites scope the change is held and true is returned.
bool update(const QString& file, const std::function<void(IniFile&)>& change);

// While an instance lives, reads on this thread parse each file once; any write of this program
// drops what was kept. For runs that read many keys, such as building a large chart.
class ReadCache {
public:
    ReadCache();
    ~ReadCache();
    ReadCache(const ReadCache&) = delete;
    ReadCache& operator=(const ReadCache&) = delete;
};

// While an instance lives, update() on this thread changes a held copy of the file instead of
// the file (reads on this thread see the copy); when it ends, each changed file is written once,
// under its lock, by setting the same keys in the same order on the file as it is then, so another
// program's keys written meanwhile stay. For a run that sets many keys, such as the start.
class DeferredWrites {
public:
    DeferredWrites();
    ~DeferredWrites();
    DeferredWrites(const DeferredWrites&) = delete;
    DeferredWrites& operator=(const DeferredWrites&) = delete;
};

// The file's content as a read on this thread gives it (the held copy inside DeferredWrites).
IniFile content(const QString& path);

// read() of the file `resolve` names. Inside a ReadCache scope the name found for `name` is kept
// with the file's content (and dropped with it), so the file is looked for once.
QString readNamed(const QString& name, const std::function<QString()>& resolve, const QString& section, const QString& key,
                  const QString& defaultValue);

// The file's path with its name matched without regard to case in its folder ("" stays "").
QString resolveFile(const QString& path);

}  // namespace ini
