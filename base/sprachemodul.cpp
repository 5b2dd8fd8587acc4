/*
 * Looks up the program's numbered texts in the language database and keeps a register of opened
 * databases so that they can be closed together. Sprachdatenbank_oeffnen goes through
 * Datenbank_oeffnen and must come before Text_holen, which otherwise returns question marks. Texts
 * of the current language are read into memory at the first lookup and dropped when the database
 * or the language changes. The shared state sits in function-local statics without a lock.
 */
#include "sprachemodul.h"

#include "programm.h"
#include "sys/texte.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QPointer>
#include <QTranslator>

#include <vector>

namespace Sprachemodul {

namespace {

// languages belongs to db, so it is reset before db is closed or replaced; being declared later,
// it is also destroyed first.
struct Texte {
    std::shared_ptr<db::Database> db;
    std::unique_ptr<db::Table> languages;
    // The texts of one language, read in one pass at its first lookup (the file is opened
    // read-only); a language whose column cannot be read so is looked up row by row.
    QString geleseneSprache;
    // versucht records that a read of geleseneSprache was tried, gelesen that it worked. Together
    // they keep a failed read from being repeated at each lookup.
    bool versucht = false;
    bool gelesen = false;
    QHash<int, QString> nachNummer;
};

void texteVergessen(Texte& t)
{
    t.versucht = false;
    t.gelesen = false;
    t.geleseneSprache.clear();
    t.nachNummer.clear();
}

// Whether the texts of the language are at hand in nachNummer.
bool texteGelesen(Texte& t, const QString& sprache)
{
    if (t.versucht && t.geleseneSprache == sprache)
        return t.gelesen;
    texteVergessen(t);
    t.versucht = true;
    t.geleseneSprache = sprache;
    // A closing bracket would end the quoted column name in the SQL early.
    if (sprache.contains(QLatin1Char(']')))
        return false;
    // Filled aside, so a read that breaks off leaves nachNummer empty.
    QHash<int, QString> texte;
    try {
        t.db->openDynaset(QStringLiteral("SELECT Counter, [") + sprache + QStringLiteral("] FROM Languages ORDER BY Counter"), {},
                          {QStringLiteral("Counter"), sprache}, [&texte](qint64 position, const std::vector<db::Value>& werte) {
                              if (position == 0)
                                  texte.clear();
                              // Skips numbers that are null or not whole: 12.5 differs from its
                              // integer value and is passed over.
                              const db::Value& n = werte.at(0);
                              if (n.isNull() || n.toDouble() != static_cast<double>(n.toInt()))
                                  return;
                              const int k = static_cast<int>(n.toInt());
                              if (!texte.contains(k))
                                  texte.insert(k, werte.at(1).text());
                          });
    } catch (const db::Error&) {
        return false;
    }
    t.nachNummer = std::move(texte);
    t.gelesen = true;
    return true;
}

Texte& texte()
{
    static Texte t;
    return t;
}

// Weak pointers, so the register does not keep a database alive after its users let it go.
std::vector<std::weak_ptr<db::Database>>& offeneDatenbanken()
{
    static std::vector<std::weak_ptr<db::Database>> v;
    return v;
}

std::function<QString()>& aktivesFensterName()
{
    static std::function<QString()> f;
    return f;
}

// Number as the old number-to-text wrote it: a leading blank or the minus sign.
QString zahlText(int n)
{
    return n < 0 ? QString::number(n) : QLatin1Char(' ') + QString::number(n);
}

// Appends one line: window Haupt, number 960 and text +++x give "Haupt", three blanks, 960, four
// blanks, "+++x". A file that cannot be opened is ignored, so the lookup goes on without a log
// line.
void protokollieren(int nummer, const QString& text)
{
    QFile f(Programm::pfad(QStringLiteral("SprachDB_Fehler.txt")));
    if (!f.open(QIODevice::Append | QIODevice::Text))
        return;
    const QString fenster = aktivesFensterName() ? aktivesFensterName()() : QString();
    if (fenster.isEmpty())
        return;  // file created or opened, no line without an active window
    const QString zeile =
        fenster + QStringLiteral("  ") + zahlText(nummer) + QLatin1Char(' ') + QStringLiteral("   ") + text + QLatin1Char('\n');
    f.write(zeile.toUtf8());
}

}  // namespace

void Sprachdatenbank_oeffnen(const QString& pfad)
{
    Texte& t = texte();
    // The old table and texts go first; if opening the database fails, languages stays null and
    // Text_holen returns its question marks.
    t.languages.reset();
    texteVergessen(t);
    // A database prepared with Datenbank_vorbereiten is taken over only if it was given this path
    // and these same options.
    t.db = Datenbank_oeffnen(pfad, db::Database::Options{false, true, false});
    t.languages = t.db->openTable(QStringLiteral("Languages"));
    t.languages->setIndex(QStringLiteral("Counter"));
    Qt_Uebersetzung_laden(Programm::zustand().sprache);
}

QStringList Sprachspalten()
{
    QStringList spalten;
    const Texte& t = texte();
    if (t.db && t.db->isOpen())
        try {
            for (const db::FieldDef& f : t.db->fields(QStringLiteral("Languages")))
                spalten << f.name;
        } catch (const db::Error&) {
        }
    return spalten;
}

namespace {

// The language code of a language's name ("Deutsch" gives "de"); "" for a name without one.
QString sprachkennung(const QString& sprache)
{
    static const std::pair<const char*, const char*> sprachen[] = {
        {"deutsch", "de"},    {"english", "en"},  {"englisch", "en"}, {"francais", "fr"}, {"français", "fr"},
        {"nederlands", "nl"}, {"italiano", "it"}, {"espanol", "es"},  {"español", "es"},  {"dansk", "da"},
        {"svenska", "sv"},    {"norsk", "nb"},    {"polski", "pl"},   {"cesky", "cs"},    {"česky", "cs"},
    };
    for (const auto& [name, code] : sprachen)
        if (sprache.trimmed().compare(QString::fromUtf8(name), Qt::CaseInsensitive) == 0)
            return QString::fromLatin1(code);
    return QString();
}

}  // namespace

// Deutsch writes 1234.5 as 1234,5, without a group separator; a language without a code uses the C
// locale and its decimal point.
QLocale Zahlenformat()
{
    const QString kennung = sprachkennung(Programm::zustand().sprache);
    QLocale l = kennung.isEmpty() ? QLocale::c() : QLocale(kennung);
    l.setNumberOptions(QLocale::OmitGroupSeparator);
    return l;
}

// Returns whether Qt's own texts now match the language. The previous translator goes first, so a
// failed load does not leave the old language in place.
bool Qt_Uebersetzung_laden(const QString& sprache)
{
    QCoreApplication* app = QCoreApplication::instance();
    if (!app)
        return false;
    // Becomes null by itself if the application, its parent, deletes the translator.
    static QPointer<QTranslator> aktiv;
    if (aktiv) {
        QCoreApplication::removeTranslator(aktiv);
        delete aktiv;
    }
    const QString kennung = sprachkennung(sprache);
    // Qt's texts are English to begin with.
    if (kennung == QLatin1String("en"))
        return true;
    if (kennung.isEmpty())
        return false;
    auto* t = new QTranslator(app);
    if (!t->load(QLocale(kennung), QStringLiteral("qtbase"), QStringLiteral("_"),
                 QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete t;
        return false;
    }
    QCoreApplication::installTranslator(t);
    aktiv = t;
    return true;
}

void Sprachdatenbank_schliessen()
{
    Texte& t = texte();
    t.languages.reset();
    texteVergessen(t);
    if (t.db)
        t.db->close();
    t.db.reset();
}

bool Sprachdatenbank_offen()
{
    return texte().languages != nullptr && texte().db && texte().db->isOpen();
}

QString Text_holen(int nummer)
{
    const Programm::Zustand& z = Programm::zustand();
    const bool glossar = z.textbuild == Programm::Textbuild::Glossar;
    QString text = glossar ? QStringLiteral("????") : QStringLiteral("???");
    Texte& t = texte();
    if (!t.languages || !t.db || !t.db->isOpen())
        return text;
    bool gefunden = false;
    if (texteGelesen(t, z.sprache)) {
        const auto it = t.nachNummer.constFind(nummer);
        if (it != t.nachNummer.cend()) {
            gefunden = true;
            text = *it;
        }
    } else
        try {
            t.languages->seek(QStringLiteral("="), {db::Value(nummer)});
            if (!t.languages->noMatch()) {
                // Set before the column is read: if field throws, text still holds its question
                // marks and passes the steps below unchanged.
                gefunden = true;
                const db::Value v = t.languages->field(z.sprache);
                text = v.text();
            }
        } catch (const db::Error&) {
            // no such column: keep "???"
        }
    if (!gefunden)
        return text;
    if (text.contains(QLatin1Char('#'))) {
        // The glossary's older lookup removes the markers.
        const QString name = glossar ? QString() : z.titel;
        text.replace(QStringLiteral("#PROGNAME#"), name);
        text.replace(QStringLiteral("#APPNAME#"), name);
    }
    if (z.textbuild != Programm::Textbuild::Aktuell) {
        // The glossary and the update manager carry the older lookup: no log, empty stays empty.
        return text;
    }
    if (text.startsWith(QStringLiteral("+++"))) {
        protokollieren(nummer, text);
        return QStringLiteral("???");
    }
    if (text.trimmed().isEmpty())
        return QStringLiteral("??") + QString::number(nummer) + QStringLiteral("??");
    return text;
}

namespace {
// The platform's controls take their texts and the program's title from here.
[[maybe_unused]] const bool textquelle_gesetzt =
    (sys::setTextSource(&Text_holen, [] { return Programm::zustand().titel; }), true);
}  // namespace

namespace {
// Holds a strong pointer, which keeps the database alive until Datenbank_oeffnen claims it.
struct Vorbereitet {
    QString pfad;
    db::Database::Options opt;
    std::shared_ptr<db::Database> d;
};
std::vector<Vorbereitet>& vorbereitete()
{
    static std::vector<Vorbereitet> v;
    return v;
}
}  // namespace

// Opens a database ahead of its use. A failure is swallowed here; Datenbank_oeffnen then finds no
// entry, tries again and passes the error to its caller.
void Datenbank_vorbereiten(const QString& pfad, db::Database::Options opt)
{
    try {
        auto d = db::Database::open(pfad, opt);
        vorbereitete().push_back({pfad, opt, d});
        offeneDatenbanken().push_back(d);
    } catch (const db::Error&) {
    }
}

std::shared_ptr<db::Database> Datenbank_oeffnen(const QString& pfad, db::Database::Options opt)
{
    // Paths are compared as plain strings, so another spelling of the same file does not match. An
    // entry is handed out once and then removed.
    auto& bereit = vorbereitete();
    for (auto it = bereit.begin(); it != bereit.end(); ++it)
        if (it->pfad == pfad && it->opt == opt) {
            std::shared_ptr<db::Database> d = std::move(it->d);
            bereit.erase(it);
            // Closed meanwhile (its file was closed with others): opened anew.
            if (d->isOpen())
                return d;
            break;
        }
    auto d = db::Database::open(pfad, opt);
    auto& v = offeneDatenbanken();
    std::erase_if(v, [](const std::weak_ptr<db::Database>& w) { return w.expired(); });
    v.push_back(d);
    return d;
}

namespace {
QString normalisiert(const QString& pfad)
{
    QString p = pfad;
    p.replace(QLatin1Char('\\'), QLatin1Char('/'));
    QFileInfo fi(p);
    // canonicalFilePath resolves links but is empty for a file that does not exist; then the
    // cleaned absolute path is used.
    const QString c = fi.canonicalFilePath();
    return c.isEmpty() ? QDir::cleanPath(fi.absoluteFilePath()) : c;
}
}  // namespace

// An empty name closes every registered database, newest first, even if others still hold it.
void Datenbanken_schliessen(const QString& datei)
{
    auto& v = offeneDatenbanken();
    const QString ziel = datei.trimmed().isEmpty() ? QString() : normalisiert(datei);
    for (auto it = v.rbegin(); it != v.rend(); ++it) {
        auto d = it->lock();
        if (!d || !d->isOpen())
            continue;
        if (ziel.isEmpty() || normalisiert(d->path()) == ziel) {
            if (d == texte().db) {
                texte().languages.reset();
                texteVergessen(texte());
            }
            d->close();
        }
    }
    std::erase_if(v, [](const std::weak_ptr<db::Database>& w) {
        auto d = w.lock();
        return !d || !d->isOpen();
    });
    // Runs after the closing loop, so that closed prepared databases are not kept for a later
    // claim.
    std::erase_if(vorbereitete(), [](const Vorbereitet& b) { return !b.d->isOpen(); });
}

// Accepts both separators and leaves off the last one: C:\Daten\a.KD gives C:\Daten, and a bare
// file name gives an empty string.
QString Pfad_ohne_Datei(const QString& pfad)
{
    const int i = std::max(pfad.lastIndexOf(QLatin1Char('\\')), pfad.lastIndexOf(QLatin1Char('/')));
    return i < 0 ? QString() : pfad.left(i);
}

// The function is kept and called for each logged text, so whatever it refers to must outlive it;
// an empty one stops the log lines.
void setzeAktivesFenster(std::function<QString()> name)
{
    aktivesFensterName() = std::move(name);
}

bool aktivesFensterGesetzt()
{
    return static_cast<bool>(aktivesFensterName());
}

}  // namespace Sprachemodul
