/*
 * Reads and edits profile files, sections of key=value lines, keeping the text of the other lines.
 * IniFile holds lines, line endings and byte order marks in three lists that must stay equally
 * long. read() and update() find the file by name first; update() tries the change on a copy, then
 * repeats it under a lock and replaces the file. ReadCache and DeferredWrites are nestable scopes
 * bound to their thread: one shares parsed files between reads, the other gathers changes and
 * writes them when the outermost scope ends. A write counter common to the threads empties
 * outdated caches.
 */
#include "ini.h"

#include "sys/cp1252.h"
#include "sys/gehalten.h"
#include "sys/paths.h"

#include <QDir>
#include <QHash>
#include <QSet>
#include <QFile>
#include <QFileInfo>
#include <QElapsedTimer>
#include <QLockFile>
#include <QRandomGenerator>
#include <QSaveFile>
#include <QStringDecoder>

#include <atomic>
#include <chrono>
#include <memory>
#include <thread>

namespace ini {
namespace {

bool isBlank(QChar c)
{
    return c == u' ' || c == u'\t';
}

QString trimBlanks(QStringView s)
{
    qsizetype b = 0, e = s.size();
    while (b < e && isBlank(s[b]))
        ++b;
    while (e > b && isBlank(s[e - 1]))
        --e;
    return s.mid(b, e - b).toString();
}

// The section name of a header line, or nothing when the line is no header.
std::optional<QString> headerName(const QString& line)
{
    const QString t = trimBlanks(line);
    if (!t.startsWith(u'['))
        return std::nullopt;
    const qsizetype close = t.indexOf(u']');
    return trimBlanks(QStringView(t).mid(1, close < 0 ? -1 : close - 1));
}

struct KeyLine {
    QString key;
    QString value;  // trimmed
};

std::optional<KeyLine> keyLine(const QString& line)
{
    const QString t = trimBlanks(line);
    if (t.isEmpty() || t.startsWith(u';') || t.startsWith(u'['))
        return std::nullopt;
    const qsizetype eq = t.indexOf(u'=');
    if (eq < 0)
        return std::nullopt;
    KeyLine k{trimBlanks(QStringView(t).left(eq)), trimBlanks(QStringView(t).mid(eq + 1))};
    if (k.key.isEmpty())
        return std::nullopt;
    return k;
}

bool sameName(const QString& a, const QString& b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// A value on one line: line breaks would start new lines of the file.
QString oneLine(const QString& value)
{
    QString v = value;
    v.replace(QLatin1String("\r\n"), QLatin1String(" "));
    v.replace(u'\r', u' ');
    v.replace(u'\n', u' ');
    return v;
}

// One line of a profile file: UTF-8 when it is valid UTF-8, else code page 1252, so that the lines
// of a file with both keep their text.
QString decodeLine(QByteArrayView bytes)
{
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = utf8(bytes);
    return utf8.hasError() ? cp1252::decode(bytes.toByteArray()) : text;
}

}  // namespace

IniFile IniFile::parse(const QByteArray& bytes)
{
    IniFile f;
    QByteArrayView rest(bytes);
    if (rest.startsWith("\xEF\xBB\xBF")) {
        f.m_bom = true;
        rest = rest.sliced(3);
    }
    f.m_crlf = rest.contains("\r\n");
    // Lines end at CR LF, LF or CR; each keeps its own ending.
    while (!rest.isEmpty()) {
        qsizetype end = 0;
        while (end < rest.size() && rest[end] != '\n' && rest[end] != '\r')
            ++end;
        const qsizetype eol = end == rest.size() ? 0 : rest.sliced(end).startsWith("\r\n") ? 2 : 1;
        // Byte order marks at the start of a line (files joined together) are no part of its text
        // and stay where they are.
        QByteArrayView text = rest.first(end);
        qsizetype marks = 0;
        while (text.sliced(marks).startsWith("\xEF\xBB\xBF"))
            marks += 3;
        f.m_marks.push_back(text.first(marks).toByteArray());
        f.m_lines.append(decodeLine(text.sliced(marks)));
        f.m_eols.push_back(rest.sliced(end, eol).toByteArray());
        rest = rest.sliced(end + eol);
    }
    return f;
}

// A missing, held or unreadable file gives an empty IniFile, which callers cannot tell from an
// empty file.
IniFile IniFile::load(const QString& path)
{
    QFile file(path);
    // a file the database engine holds is neither read nor written beside it
    if (path.isEmpty() || sys::gehalten(path) || !file.open(QIODevice::ReadOnly))
        return IniFile();
    return parse(file.readAll());
}

QByteArray IniFile::serialize() const
{
    if (m_lines.isEmpty())
        return QByteArray();
    const QByteArray eol = m_crlf ? QByteArrayLiteral("\r\n") : QByteArrayLiteral("\n");
    QByteArray out = m_bom ? QByteArrayLiteral("\xEF\xBB\xBF") : QByteArray();
    for (qsizetype i = 0; i < m_lines.size(); ++i) {
        out += m_marks[i];
        // Lines read as code page 1252 leave as UTF-8, so a file holding them differs from its
        // original bytes even when no value has changed.
        out += m_lines[i].toUtf8();
        out += m_eols[i].isEmpty() ? eol : m_eols[i];
    }
    return out;
}

// Inserts into the three lists together, as serialize() reads them by one index. The empty ending
// stands for the file's usual one, and the header positions are rebuilt since lines below have
// moved.
void IniFile::insertLine(qsizetype at, const QString& line)
{
    m_lines.insert(at, line);
    m_headersKnown = false;
    m_eols.insert(m_eols.begin() + at, QByteArray());
    m_marks.insert(m_marks.begin() + at, QByteArray());
}

// Built on first use and kept until lines are added. Rewriting a key line in place moves no
// header, so the setters leave the list valid then.
const std::vector<std::pair<QString, int>>& IniFile::headers() const
{
    if (!m_headersKnown) {
        m_headers.clear();
        for (int i = 0; i < m_lines.size(); ++i)
            if (const auto h = headerName(m_lines[i]))
                m_headers.emplace_back(*h, i);
        m_headersKnown = true;
    }
    return m_headers;
}

// Names compare without regard to case, and the first of several sections with one name wins; the
// keys of later ones are reached neither by reads nor by setters.
int IniFile::findSection(const QString& section) const
{
    const QString name = trimBlanks(section);
    for (const auto& h : headers())
        if (sameName(h.first, name))
            return h.second;
    return -1;
}

int IniFile::sectionEnd(int header) const
{
    for (const auto& h : headers())
        if (h.second > header)
            return h.second;
    return int(m_lines.size());
}

std::optional<QString> IniFile::rawValue(const QString& section, const QString& key) const
{
    const int h = findSection(section);
    if (h < 0)
        return std::nullopt;
    const QString name = trimBlanks(key);
    const int end = sectionEnd(h);
    for (int i = h + 1; i < end; ++i) {
        const auto k = keyLine(m_lines[i]);
        if (k && sameName(k->key, name))
            return k->value;
    }
    return std::nullopt;
}

namespace {

// A stored value as a profile read gives it: one pair of quotes removed, cut at NUL and in length.
QString profileValue(QString s)
{
    // Quotes let a value keep its outer blanks, as the trimming happened before. The size test
    // stops a lone quote from being taken as a pair.
    if (s.size() >= 2 && s.startsWith(u'"') && s.endsWith(u'"'))
        s = s.mid(1, s.size() - 2);
    const qsizetype nul = s.indexOf(QChar(0));
    if (nul >= 0)
        s.truncate(nul);
    if (s.size() > MaxValueLength)
        s.truncate(MaxValueLength);
    return s;
}

}  // namespace

std::optional<QString> IniFile::value(const QString& section, const QString& key) const
{
    auto v = rawValue(section, key);
    if (!v)
        return v;
    return profileValue(*v);
}

std::vector<std::pair<QString, QString>> IniFile::entries(const QString& section) const
{
    std::vector<std::pair<QString, QString>> out;
    const int h = findSection(section);
    if (h < 0)
        return out;
    QSet<QString> seen;
    const int end = sectionEnd(h);
    // Repeated keys, compared without case, are skipped, so the list agrees with what value()
    // returns.
    for (int i = h + 1; i < end; ++i)
        if (auto k = keyLine(m_lines[i]); k && !seen.contains(k->key.toCaseFolded())) {
            seen.insert(k->key.toCaseFolded());
            out.emplace_back(k->key, profileValue(k->value));
        }
    return out;
}

// Has the effect of calling setValue() for each pair in turn, but scans the section once and
// splices the new lines in together. A pair with an empty key makes no section, so the first loop
// may use up several pairs.
void IniFile::setValues(const QString& section, const std::vector<std::pair<QString, QString>>& values)
{
    size_t next = 0;
    // A missing section is made by the first key, as setValue() makes it.
    while (next < values.size() && findSection(trimBlanks(section)) < 0)
        setValue(section, values[next].first, values[next].second), ++next;
    if (next == values.size())
        return;
    const int h = findSection(trimBlanks(section));
    const int end = sectionEnd(h);
    // The section's key lines by name (the first of each), and the last of them: new keys follow it.
    QHash<QString, int> at;
    int lastKey = h;
    for (int i = h + 1; i < end; ++i)
        if (const auto k = keyLine(m_lines[i])) {
            if (const QString f = k->key.toCaseFolded(); !at.contains(f))
                at.insert(f, i);
            lastKey = i;
        }
    QStringList added;  // new lines, after lastKey; their places in `at` are end + index
    for (; next < values.size(); ++next) {
        const auto& [key, value] = values[next];
        // Recorded as given, before names are trimmed or empty ones skipped. Pairs used up by the
        // first loop were recorded in setValue(), so none is recorded twice.
        if (m_gesetzt)
            m_gesetzt->push_back({section, key, value});
        const QString name = trimBlanks(key);
        if (name.isEmpty())
            continue;
        const QString v = oneLine(value);
        const QString folded = name.toCaseFolded();
        const auto it = at.constFind(folded);
        if (it == at.cend()) {
            // m_lines keeps its length until the loop is done, so numbers below end mean existing
            // lines and the others mean new ones: with end 10, the second new line is 11. A key
            // given twice thus changes its own new line.
            at.insert(folded, end + int(added.size()));
            added.append(name + u'=' + v);
            continue;
        }
        QString& line = *it >= end ? added[*it - end] : m_lines[*it];
        const auto k = keyLine(line);
        if (k->value != trimBlanks(v))
            line = k->key + u'=' + v;
    }
    if (added.isEmpty())
        return;
    const qsizetype pos = lastKey + 1;
    QStringList lines = m_lines.mid(0, pos);
    lines.append(added);
    lines.append(m_lines.mid(pos));
    m_lines = std::move(lines);
    m_eols.insert(m_eols.begin() + pos, size_t(added.size()), QByteArray());
    m_marks.insert(m_marks.begin() + pos, size_t(added.size()), QByteArray());
    m_headersKnown = false;
}

void IniFile::setValue(const QString& section, const QString& key, const QString& value)
{
    const QString sec = trimBlanks(section);
    const QString name = trimBlanks(key);
    const QString v = oneLine(value);
    if (m_gesetzt)
        m_gesetzt->push_back({section, key, value});
    if (name.isEmpty())
        return;
    int h = findSection(sec);
    if (h < 0) {
        // A blank line sets the new section apart unless the file is empty or already ends in one.
        if (!m_lines.isEmpty() && !trimBlanks(m_lines.last()).isEmpty())
            insertLine(m_lines.size(), QString());
        insertLine(m_lines.size(), u'[' + sec + u']');
        insertLine(m_lines.size(), name + u'=' + v);
        return;
    }
    const int end = sectionEnd(h);
    int lastKey = h;
    for (int i = h + 1; i < end; ++i) {
        const auto k = keyLine(m_lines[i]);
        if (!k)
            continue;
        if (sameName(k->key, name)) {
            if (k->value != trimBlanks(v))
                m_lines[i] = k->key + u'=' + v;
            return;
        }
        // A new key goes below the last key line, ahead of the comments and blank lines that close
        // the section; with no key yet it goes right below the header.
        lastKey = i;
    }
    insertLine(lastKey + 1, name + u'=' + v);
}

bool IniFile::hasSection(const QString& section) const
{
    return findSection(section) >= 0;
}

QStringList IniFile::sections() const
{
    QStringList out;
    for (const QString& l : m_lines)
        if (const auto h = headerName(l))
            out.append(*h);
    return out;
}

QStringList IniFile::keys(const QString& section) const
{
    QStringList out;
    const int h = findSection(section);
    if (h < 0)
        return out;
    const int end = sectionEnd(h);
    for (int i = h + 1; i < end; ++i)
        if (const auto k = keyLine(m_lines[i]))
            out.append(k->key);
    return out;
}

namespace {
// The pointers are set only while a scope is open in this thread, and the functions below test
// them to learn whether to cache.
thread_local int cacheDepth = 0;
thread_local QHash<QString, IniFile>* cache = nullptr;
thread_local QHash<QString, QString>* names = nullptr;
thread_local QHash<QString, QString>* resolved = nullptr;  // file name as asked -> as found
std::atomic<unsigned> writes{0};
thread_local unsigned cacheWrites = 0;
void dropAfterWrites();
}  // namespace

QString resolveFile(const QString& path)
{
    if (path.isEmpty())
        return path;
    // Within a read cache a name is looked up once (a missing file costs a folder listing).
    if (resolved) {
        dropAfterWrites();
        if (const auto it = resolved->constFind(path); it != resolved->cend())
            return *it;
    }
    const QString p = sys::toSlashes(path);
    const QFileInfo fi(p);
    const QString found = sys::findCaseInsensitive(fi.path(), fi.fileName());
    // A name not found is returned as asked, with slashes, so that update() can create it.
    const QString r = found.isEmpty() ? p : found;
    if (resolved)
        resolved->insert(path, r);
    return r;
}

ReadCache::ReadCache()
{
    // Only the outermost scope creates the maps and the matching destructor frees them, so a scope
    // must end in the thread that opened it.
    if (cacheDepth++ == 0) {
        cache = new QHash<QString, IniFile>;
        names = new QHash<QString, QString>;
        resolved = new QHash<QString, QString>;
        cacheWrites = writes.load();
    }
}

ReadCache::~ReadCache()
{
    if (--cacheDepth == 0) {
        delete cache;
        cache = nullptr;
        delete names;
        names = nullptr;
        delete resolved;
        resolved = nullptr;
    }
}

namespace {
// Empties the cache when this program has written since it was filled.
void dropAfterWrites()
{
    // The counter does not tell which file was written, so everything goes. Callers must have a
    // cache open, as the maps are used untested.
    if (cacheWrites != writes.load()) {
        cache->clear();
        names->clear();
        resolved->clear();
        cacheWrites = writes.load();
    }
}
}  // namespace

// resolve() runs once per name while a cache is open and on each call otherwise, so it should give
// the same file for the same name.
QString readNamed(const QString& name, const std::function<QString()>& resolve, const QString& section, const QString& key,
                  const QString& defaultValue)
{
    if (!cache)
        return read(resolve(), section, key, defaultValue);
    dropAfterWrites();
    auto it = names->find(name);
    if (it == names->end())
        it = names->insert(name, resolve());
    return read(*it, section, key, defaultValue);
}

namespace {
// inhalt has the changes applied, so reads within the scope see them; gesetzt lists section, key
// and value in call order for the replay.
struct Gehalten {
    IniFile inhalt;
    std::vector<std::array<QString, 3>> gesetzt;
};
thread_local int deferDepth = 0;
thread_local std::vector<std::pair<QString, Gehalten>>* gehalten = nullptr;

// Expects a name from resolveFile(), as paths are compared exactly. The pointer is good until the
// list grows.
Gehalten* gehaltenFuer(const QString& path)
{
    if (!gehalten)
        return nullptr;
    for (auto& [p, g] : *gehalten)
        if (p == path)
            return &g;
    return nullptr;
}
}  // namespace

DeferredWrites::DeferredWrites()
{
    if (deferDepth++ == 0)
        gehalten = new std::vector<std::pair<QString, Gehalten>>;
}

DeferredWrites::~DeferredWrites()
{
    if (--deferDepth != 0)
        return;
    std::unique_ptr<std::vector<std::pair<QString, Gehalten>>> dateien(gehalten);
    // Cleared first, or update() would gather the changes again instead of writing them.
    gehalten = nullptr;
    for (const auto& datei : *dateien) {
        const Gehalten& g = datei.second;
        // The recorded settings are replayed on the file as it is now, not copied from inhalt, so
        // keys that others wrote in the meantime survive.
        update(datei.first, [&g](IniFile& f) {
            for (const auto& [abschnitt, schluessel, wert] : g.gesetzt)
                f.setValue(abschnitt, schluessel, wert);
        });
    }
}

IniFile content(const QString& path)
{
    const QString datei = resolveFile(path);
    if (const Gehalten* g = gehaltenFuer(datei))
        return g->inhalt;
    return IniFile::load(datei);
}

// Gathered changes come first, then the cache, then the disk. The default stands in for a missing
// key or file, while a key with an empty value returns the empty text.
QString read(const QString& file, const QString& section, const QString& key, const QString& defaultValue)
{
    if (gehalten && !gehalten->empty())
        if (const Gehalten* g = gehaltenFuer(resolveFile(file))) {
            const auto v = g->inhalt.value(section, key);
            return v ? *v : defaultValue;
        }
    if (cache) {
        dropAfterWrites();
        auto it = cache->find(file);
        if (it == cache->end())
            it = cache->insert(file, IniFile::load(resolveFile(file)));
        const auto v = it->value(section, key);
        return v ? *v : defaultValue;
    }
    const auto v = IniFile::load(resolveFile(file)).value(section, key);
    return v ? *v : defaultValue;
}

// Tries the lock every few milliseconds: the lock file's own waiting sleeps ever longer between
// its tries, so that under many writers one of them could wait out its time and write unlocked.
static bool lockSoon(QLockFile& lock, int msecs)
{
    QElapsedTimer uhr;
    uhr.start();
    while (!lock.tryLock(0)) {
        if (uhr.elapsed() >= msecs)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(QRandomGenerator::global()->bounded(1, 8)));
    }
    return true;
}

// Returns false for an empty name, a missing folder, a held file or a failed write. change may run
// twice, first on a trial copy and again under the lock, so it must give the same result each time
// and have no other effects.
bool update(const QString& file, const std::function<void(IniFile&)>& change)
{
    const QString path = resolveFile(file);
    if (path.isEmpty() || !QFileInfo(QFileInfo(path).path()).isDir() || sys::gehalten(path))
        return false;
    if (gehalten) {
        Gehalten* g = gehaltenFuer(path);
        if (!g) {
            gehalten->emplace_back(path, Gehalten{IniFile::load(path), {}});
            g = &gehalten->back().second;
        }
        // Detaches the record on leaving, even if change throws; otherwise copies handed out by
        // content() would go on writing to gesetzt.
        struct Aufzeichnung {
            IniFile& f;
            ~Aufzeichnung() { f.m_gesetzt = nullptr; }
        } aufzeichnung{g->inhalt};
        g->inhalt.m_gesetzt = &g->gesetzt;
        change(g->inhalt);
        return true;
    }
    // A change that leaves the file as it is needs neither the lock nor a write.
    {
        QFile f(path);
        if (f.open(QIODevice::ReadOnly)) {
            const QByteArray now = f.readAll();
            IniFile ini = IniFile::parse(now);
            change(ini);
            if (ini.serialize() == now)
                return true;
        }
    }
    ++writes;

    QLockFile lock(path + QStringLiteral(".lock"));
    lock.setStaleLockTime(30000);
    bool locked = lockSoon(lock, 15000);
    // After 15 seconds of trying, a lock that counts as stale is removed and 2 more seconds are
    // allowed.
    if (!locked && lock.removeStaleLockFile())
        locked = lockSoon(lock, 2000);
    // Without the lock (a writer hanging for a long time) the write still goes ahead.

    QByteArray before;
    {
        // Read again under the lock, as another writer may have changed the file since the trial.
        QFile f(path);
        if (f.open(QIODevice::ReadOnly))
            before = f.readAll();
    }
    IniFile ini = IniFile::parse(before);
    change(ini);
    const QByteArray after = ini.serialize();
    // A missing file also reads as empty, so existence is tested too: it is then created even with
    // no content.
    if (after == before && QFileInfo::exists(path))
        return true;

    // The new content goes to a temporary file that commit() puts in place of the old, so a
    // failure leaves the old file. commit() also reports a failed write().
    QSaveFile out(path);
    if (!out.open(QIODevice::WriteOnly))
        return false;
    out.write(after);
    return out.commit();
}

// Drops the result of update(); call that directly where success matters.
void write(const QString& file, const QString& section, const QString& key, const QString& value)
{
    update(file, [&](IniFile& ini) { ini.setValue(section, key, value); });
}

}  // namespace ini
