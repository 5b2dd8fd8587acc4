// Opening a family database (sample fallback, close-and-reopen of the same file, record sets,
// installation identifier) and the failure handling around it; the schema upgrade is in
// aktualisierung.cpp, the companion databases in begleitdatenbanken.cpp.
//
// Order of an opening: the family database is opened on a new connection, checked to be a family
// database and upgraded before the previous database is given up, so that a file that cannot be
// used leaves the previous database open. Then the companions and all record sets are opened.
#include "datenbankmodul.h"
#include "aktualisierung.h"
#include "begleitdatenbanken.h"
#include "datenbankformat.h"
#include "benutzer.h"
#include "wahrheit.h"

#include "ini.h"
#include "programm.h"
#include "schema.h"
#include "sprachemodul.h"

#include "ini/registry.h"
#include "db/journal.h"
#include "sys/paths.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>
#include <QUuid>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace Datenbankmodul {

// A shipped file of the program folder, found without regard to case.
QString programmdatei(const QString& name)
{
    const QString f = sys::findCaseInsensitive(Programm::zustand().programmordner, name);
    return f.isEmpty() ? Programm::pfad(name) : f;
}

std::unique_ptr<db::Table> tabelleOeffnen(db::Database& d, const QString& name, const QString& index)
{
    auto t = d.openTable(name);
    if (!index.isEmpty())
        t->setIndex(index);
    return t;
}

namespace {

using Sprachemodul::T;

enum class Meldungsart { Information, Fehler };

void melden(Meldungsart art, const QString& text)
{
    Benutzer::melden(text, art == Meldungsart::Fehler ? Benutzer::Stopp : Benutzer::Information, Programm::zustand().titel);
}

// Full normalised path of a file (symbolic links resolved when it exists).
QString normalisiert(const QString& pfad)
{
    const QFileInfo fi(sys::toSlashes(pfad));
    const QString c = fi.canonicalFilePath();
    return c.isEmpty() ? QDir::cleanPath(fi.absoluteFilePath()) : c;
}

QString ohneTrenner(QString ordner)
{
    ordner = sys::toSlashes(ordner.trimmed());
    while (ordner.size() > 1 && ordner.endsWith(QLatin1Char('/')))
        ordner.chop(1);
    return ordner;
}

QString verbinden(const QString& ordner, const QString& datei)
{
    return ordner.isEmpty() ? datei : ordner + QLatin1Char('/') + datei;
}

// The program writes to its database (and the engine its log beside it): a file or folder that
// cannot be written to is not opened. The file itself is never opened beside the engine (closing
// it would drop every lock the engine holds on it): with the connection d, whether the engine got
// to write it; before, its rights. The folder is tried with a file of its own: what counts is what
// the system lets this process do.
void beschreibbarPruefen(db::Database* d, const QString& pfad)
{
    const QFileInfo fi(pfad);
    QTemporaryFile probe(fi.absolutePath() + QStringLiteral("/.kindrel-XXXXXX"));
    const bool datei = d ? !d->isReadOnly() : fi.isWritable();
    if (!datei || !probe.open())
        throw db::Error{db::ErrReadOnly, QDir::toNativeSeparators(fi.absoluteFilePath())};
}

// A damaged page would be built on by the upgrade and every later write: such a file is not
// opened, so that the repair tool finds it as it is.
constexpr int kPruefgrenze = 3;  // problems named in the message

db::Error beschaedigung(const QString& pfad, const QStringList& probleme)
{
    return db::Error{db::ErrDamaged, QDir::toNativeSeparators(pfad) + QStringLiteral(": ") + probleme.join(QStringLiteral("; "))};
}

void unversehrtPruefen(db::Database& d, const QString& pfad)
{
    const QStringList probleme = d.quickCheck(kPruefgrenze);
    if (!probleme.isEmpty())
        throw beschaedigung(pfad, probleme);
}

// The result of a check made beside the opening; a file that could not be checked there is
// checked now, on a connection of its own.
QStringList pruefergebnis(Spaetpruefung& p, const QString& pfad)
{
    std::optional<QStringList> r = p.abwarten();
    if (!r) {
        r = db::quickCheck(pfad, {}, kPruefgrenze);
        p.melden(r);
    }
    return *r;
}

// The first write to the file waits for the check made beside the opening; a damaged file refuses
// every write.
std::function<void()> schreibsperre(const std::shared_ptr<Spaetpruefung>& p, const QString& pfad)
{
    return [p, pfad] {
        const QStringList probleme = pruefergebnis(*p, pfad);
        if (!probleme.isEmpty())
            throw beschaedigung(pfad, probleme);
    };
}

void beschaedigungMelden(const QString& text)
{
    // A file of the engine that it cannot read through: damaged, not of another kind.
    melden(Meldungsart::Fehler, T(1005) + QLatin1Char('\n') + T(1030) + QLatin1Char('\n') + text);
}

// ---------------------------------------------------------------- opening helpers

std::unique_ptr<db::Table>& recordsetFeld(Offen& o, const QString& name)
{
    static std::unique_ptr<db::Table> leer;
    struct E {
        const char* n;
        std::unique_ptr<db::Table> Offen::*m;
    };
    static const E felder[] = {
        {"Baum", &Offen::Baum},         {"Baum_DS", &Offen::Baum_DS},         {"Bilder", &Offen::Bilder},
        {"Daten", &Offen::Daten},       {"Daten_DS", &Offen::Daten_DS},       {"Dokument", &Offen::Dokument},
        {"Ereignis", &Offen::Ereignis}, {"Ereignis_DS", &Offen::Ereignis_DS}, {"Familie", &Offen::Familie},
        {"Galerie", &Offen::Galerie},   {"Galerie_DS", &Offen::Galerie_DS},   {"Namen_DS", &Offen::Namen_DS},
        {"Namen", &Offen::Namen},       {"Quellen_DS", &Offen::Quellen_DS},   {"Referenz", &Offen::Referenz},
        {"Ort", &Offen::Ort},           {"Stichwort", &Offen::Stichwort},     {"Stichwort_DS", &Offen::Stichwort_DS},
        {"Adressen", &Offen::Adressen}, {"Adressen_DS", &Offen::Adressen_DS}, {"Version", &Offen::Version},
    };
    for (const E& e : felder)
        if (name.compare(QLatin1String(e.n), Qt::CaseInsensitive) == 0)
            return o.*(e.m);
    leer.reset();
    return leer;
}

// The family database's record sets, in the order of the opening.
const char* const kReihenfolge1[] = {"Baum",     "Baum_DS",     "Bilder",   "Daten",   "Daten_DS",   "Dokument",
                                     "Ereignis", "Ereignis_DS", "Familie",  "Galerie", "Galerie_DS", "Namen_DS",
                                     "Namen",    "Quellen_DS",  "Referenz", "Ort",     "Stichwort",  "Stichwort_DS"};
const char* const kReihenfolge2[] = {"Adressen", "Adressen_DS", "Version"};

void familienTabelleOeffnen(Offen& o, const char* n)
{
    const QString name = QString::fromLatin1(n);
    const Schema::Tabelle* t = Schema::tabelle(name);
    bool mitCounter = false;
    if (t)
        for (const Schema::Index& i : t->indizes)
            mitCounter = mitCounter || i.name == QLatin1String("Counter");
    recordsetFeld(o, name) = tabelleOeffnen(*o.kd, name, mitCounter ? QStringLiteral("Counter") : QString());
}

void navigationOeffnen(Offen& o)
{
    try {
        o.Navigation = o.kd->openDynaset(QStringLiteral("SELECT * FROM Navigation"));
    } catch (const db::Error&) {
        o.Navigation.reset();  // older layout without the table
    }
}

void familienRecordsetsOeffnen(Offen& o)
{
    for (const char* n : kReihenfolge1)
        familienTabelleOeffnen(o, n);
    for (const char* n : kReihenfolge2)
        familienTabelleOeffnen(o, n);
    navigationOeffnen(o);
}

void alleRecordsetsOeffnen(Offen& o)
{
    // The order of the opening: family tables, event kinds, addresses and Version, navigation,
    // reference tables, the "Deutsch" dynaset.
    for (const char* n : kReihenfolge1)
        familienTabelleOeffnen(o, n);
    begleitRecordsetsOeffnen(o, 1);
    for (const char* n : kReihenfolge2)
        familienTabelleOeffnen(o, n);
    navigationOeffnen(o);
    begleitRecordsetsOeffnen(o, 2);
}

// The upgrade with its messages: 9951 before the first change, 9952 after an upgrade that changed
// something.
Upgradebericht aktualisierenMitMeldungen(db::Database& d)
{
    Benutzer::Beschaeftigt b;
    Upgradebericht r;
    try {
        r = Schema_aktualisieren(d, Programm::zustand().hauptprogramm);
    } catch (...) {
        zustand().upgradeMeldung = false;
        throw;
    }
    if (!r.schritte.empty()) {
        if (zustand().upgradeMeldung)
            melden(Meldungsart::Information, T(9952));
        zustand().upgradeMeldung = false;
    }
    return r;
}

struct Ziel {
    QString ordner, datei;
    QString pfad() const { return verbinden(ordner, datei); }
};

// Step 2 and 3 of the opening: the folder without separator, and the sample in place of a missing
// file or a file of another kind.
Ziel zielBestimmen(const QString& ordner, const QString& datei)
{
    Ziel z{ohneTrenner(ordner), datei.trimmed()};
    const QString gross = z.datei.toUpper();
    const bool artOk = gross.endsWith(QLatin1String(".KD")) || gross.endsWith(QLatin1String(".MDB"));
    if (!z.datei.isEmpty() && artOk && QFileInfo(z.pfad()).isFile())
        return z;
    return Ziel{Programm::zustand().programmordner, QStringLiteral("Beispiel.KD")};
}

void beispielBereitstellen(const Ziel& z)
{
    if (QFileInfo::exists(z.pfad()))
        return;
    const QString vorlage = programmdatei(QStringLiteral("KD.MDB"));
    if (QFileInfo::exists(vorlage)) {
        db::copyFile(vorlage, z.pfad());
        QFile(z.pfad()).setPermissions(QFile(z.pfad()).permissions() | QFileDevice::WriteOwner);
        return;
    }
    // Without the template the sample is made from the layout description itself.
    auto d = db::Database::open(z.pfad(), db::Database::Options{false, false, true});
    Schema::anlegen(*d);
    d->close();
}

// Opens the family database at z as the current one. On failure the state is as before: the
// previous database, when it is another file, is still open.
Upgradebericht oeffnenRoh(const Ziel& z)
{
    Offen& o = offen();
    const QString neuPfad = normalisiert(z.pfad());
    const bool gleich = o.offen() && normalisiert(o.pfad()) == neuPfad;
    if (gleich)
        o.schliessen();
    // Earlier openings of the same file (compared by full path) are closed with their record sets.
    Sprachemodul::Datenbanken_schliessen(z.pfad());

    beschreibbarPruefen(nullptr, z.pfad());
    // The start-up's backup locks the file for a moment while it fixes the state it copies: the
    // opening touches the file only afterwards, so that it does not wait for itself as if for
    // another program.
    if (dienste().vorDemSchreiben)
        dienste().vorDemSchreiben();
    // A write broken off is rolled back before the file is looked at.
    Journal_zuruecknehmen(z.pfad());
    // Only a family database is opened for writing: the opening sets the engine's journal mode.
    Familiendatenbank_pruefen(z.pfad());
    std::shared_ptr<db::Database> kd = Sprachemodul::Datenbank_oeffnen(z.pfad());
    Upgradebericht r;
    std::shared_ptr<Spaetpruefung> spaet;
    try {
        beschreibbarPruefen(kd.get(), z.pfad());
        if (dienste().pruefungUebernehmen)
            spaet = dienste().pruefungUebernehmen(z.pfad());
        if (spaet)
            kd->setWriteGate(schreibsperre(spaet, z.pfad()));
        else
            unversehrtPruefen(*kd, z.pfad());
        // An upgrade writes at once: a damaged file is reported before it announces itself.
        if (spaet && aktualisierungFaellig(*kd, Programm::zustand().hauptprogramm))
            schreibsperre(spaet, z.pfad())();
        r = aktualisierenMitMeldungen(*kd);
        Installationskennung_eintragen(*kd);
    } catch (...) {
        kd->close();
        throw;
    }

    // The new database is usable: it replaces the previous one.
    o.schliessen();
    o.ordner = z.ordner;
    o.datei = z.datei;
    o.kd = kd;
    o.pruefung = spaet;
    try {
        begleitdatenbankenOeffnen(o);
        alleRecordsetsOeffnen(o);
    } catch (...) {
        o.schliessen();
        throw;
    }
    return r;
}

void nachDemOeffnen(const Upgradebericht& r)
{
    if (std::find(r.schritte.begin(), r.schritte.end(), 13) != r.schritte.end() && dienste().listennamenUeberarbeiten)
        dienste().listennamenUeberarbeiten();
}

}  // namespace

// ---------------------------------------------------------------- state

QString Offen::pfad() const
{
    return datei.isEmpty() ? QString() : verbinden(ordner, datei);
}

db::Table* Offen::tabelle(const QString& name) const
{
    return recordsetFeld(const_cast<Offen&>(*this), name.trimmed()).get();
}

void Offen::recordsetsSchliessen()
{
    for (const char* n : kReihenfolge1)
        recordsetFeld(*this, QString::fromLatin1(n)).reset();
    for (const char* n : kReihenfolge2)
        recordsetFeld(*this, QString::fromLatin1(n)).reset();
    Navigation.reset();
}

db::Database* kd()
{
    return offen().datenbank();
}

void Offen::schliessen()
{
    pruefung.reset();
    recordsetsSchliessen();
    if (kd) {
        try {
            kd->close();
        } catch (const db::Error&) {
        }
        kd.reset();
    }
    begleitdatenbankenSchliessen(*this);
}

Offen& offen()
{
    static Offen o;
    return o;
}

Zustand& zustand()
{
    static Zustand z;
    return z;
}

Dienste& dienste()
{
    static Dienste d;
    return d;
}

// ---------------------------------------------------------------- opening

void Familientabellen_pruefen(const QStringList& tabellen, const QString& pfad)
{
    for (const Schema::Tabelle& t : Schema::familiendatenbank()) {
        if (t.schritt != 0)
            continue;
        const bool da = std::any_of(tabellen.begin(), tabellen.end(),
                                    [&t](const QString& n) { return n.compare(t.name, Qt::CaseInsensitive) == 0; });
        if (!da)
            throw db::Error{db::ErrForeign, QDir::toNativeSeparators(QFileInfo(pfad).absoluteFilePath())};
    }
}

void Familiendatenbank_pruefen(const QString& pfad)
{
    if (!db::hasDatabaseHeader(pfad))
        throw db::Error{db::ErrForeign, QDir::toNativeSeparators(QFileInfo(pfad).absoluteFilePath())};
    // Without a log beside it the file is read as it lies: a foreign file in the write-ahead log
    // gets no log and shared-memory files of ours. A journal beside it is the engine's to judge.
    const bool ohneLog =
        !QFileInfo::exists(pfad + QStringLiteral("-wal")) && !QFileInfo::exists(pfad + QStringLiteral("-journal"));
    auto d = db::Database::open(pfad, db::Database::Options{false, true, false, ohneLog});
    try {
        Familientabellen_pruefen(d->tables(), pfad);
        Format_pruefen(*d, pfad);
    } catch (...) {
        d->close();
        throw;
    }
    d->close();
}

namespace {

// The parts of a version text as numbers; empty when it is none ("4.1.0", "3.0.12").
std::vector<int> versionsteile(const QString& text)
{
    std::vector<int> teile;
    for (const QString& t : text.trimmed().split(QLatin1Char('.'))) {
        bool ok = false;
        const int n = t.toInt(&ok);
        if (!ok || n < 0)
            return {};
        teile.push_back(n);
    }
    return teile;
}

}  // namespace

void Format_pruefen(db::Database& d, const QString& pfad)
{
    if (!d.field(QStringLiteral("Version"), QStringLiteral("versionname")))
        return;
    const QString version = d.scalar(QStringLiteral("SELECT versionname FROM Version ORDER BY rowid LIMIT 1")).text().trimmed();
    std::vector<int> datei = versionsteile(version), eigene = versionsteile(Schema::programmversion());
    if (datei.empty())
        return;
    const size_t n = std::max(datei.size(), eigene.size());
    datei.resize(n, 0);
    eigene.resize(n, 0);
    if (datei > eigene)
        throw db::Error{ErrNeueresFormat,
                        QDir::toNativeSeparators(QFileInfo(pfad).absoluteFilePath()) + QStringLiteral(" (") + version + u')'};
}

void Format_pruefen(const QString& pfad)
{
    auto d = db::Database::open(pfad, db::Database::Options{false, true, false});
    try {
        Format_pruefen(*d, pfad);
    } catch (...) {
        d->close();
        throw;
    }
    d->close();
}

void Journal_zuruecknehmen(const QString& pfad)
{
    if (db::rollBackJournal(pfad))
        melden(Meldungsart::Information,
               T(32701) + QLatin1Char('\n') + QDir::toNativeSeparators(QFileInfo(pfad).absoluteFilePath()));
}

namespace {

// The wait of one opening for another program's lock, shown through the service, else the
// progress display.
class Sperrwarten {
public:
    explicit Sperrwarten(int hoechstens) : m_hoechstens(hoechstens), m_warten(hoechstens, [this](int ms) { zeigen(ms); }) {}
    ~Sperrwarten() { ende(); }
    Sperrwarten(const Sperrwarten&) = delete;
    Sperrwarten& operator=(const Sperrwarten&) = delete;
    bool abgelaufen() const { return m_warten.ranOut(); }
    void ende()
    {
        if (!m_gezeigt)
            return;
        m_gezeigt = false;
        if (dienste().sperreWarten)
            dienste().sperreWarten(-1, m_hoechstens);
        else
            Benutzer::fortschritt(QString(), -1);
    }

private:
    void zeigen(int ms)
    {
        m_gezeigt = true;
        if (dienste().sperreWarten) {
            dienste().sperreWarten(ms, m_hoechstens);
            return;
        }
        Benutzer::fortschritt(Sperrwartetext(ms, m_hoechstens), m_hoechstens > 0 ? ms * 100 / m_hoechstens : 100);
    }
    int m_hoechstens;
    bool m_gezeigt = false;
    db::LockWait m_warten;
};

void oeffnenMelden(const db::Error& e, const Ziel& ziel, const Ziel& vorher, bool vorherOffen)
{
    if (e.number == db::ErrLocked) {
        melden(Meldungsart::Fehler, T(1003) + QLatin1Char('\n') + e.text);
        if (vorherOffen || !vorher.datei.isEmpty())
            melden(Meldungsart::Fehler, vorher.datei + T(1004));
    } else if (e.number == db::ErrReadOnly) {
        melden(Meldungsart::Fehler, T(1032) + QLatin1Char('\n') + e.text);
    } else if (e.number == db::ErrForeign) {
        melden(Meldungsart::Fehler, T(1036) + QLatin1Char('\n') + e.text);
    } else if (e.number == ErrNeueresFormat) {
        melden(Meldungsart::Fehler, T(32700) + QLatin1Char('\n') + e.text);
    } else if (e.number == db::ErrRollback) {
        melden(Meldungsart::Fehler, T(32702) + QLatin1Char('\n') + e.text);
    } else if (e.number == db::ErrDamaged || (e.number == db::ErrNotADatabase && db::hasDatabaseHeader(ziel.pfad()))) {
        beschaedigungMelden(e.text);
    } else {
        melden(Meldungsart::Fehler, T(1005) + QLatin1Char('\n') + e.text);
    }
}

}  // namespace

QString Sperrwartetext(int gewartet, int hoechstens)
{
    const int rest = std::max(0, (hoechstens - gewartet + 999) / 1000);
    return T(1037).replace(QLatin1String("%1"), QString::number(rest));
}

bool Datenbank_oeffnen_intern(const QString& ordner, const QString& datei)
{
    Offen& o = offen();
    const Ziel vorher{o.ordner, o.datei};
    const bool vorherOffen = o.offen();
    const Ziel ziel = zielBestimmen(ordner, datei);
    for (bool nochmal = true; nochmal;) {
        nochmal = false;
        Sperrwarten warten(zustand().sperrwartezeit);
        try {
            if (ziel.datei == QLatin1String("Beispiel.KD") && ziel.ordner == Programm::zustand().programmordner)
                beispielBereitstellen(ziel);
            nachDemOeffnen(oeffnenRoh(ziel));
            return true;
        } catch (const db::Error& e) {
            warten.ende();
            if (e.number != db::ErrLocked || !warten.abgelaufen()) {
                oeffnenMelden(e, ziel, vorher, vorherOffen);
                break;
            }
            // Another program holds the file longer than the wait: the user may wait again.
            nochmal = Benutzer::fragen(T(1003) + QLatin1Char('\n') + T(1038), Benutzer::WiederholenAbbrechen, Benutzer::Stopp,
                                       Programm::zustand().titel) == Benutzer::ErgWiederholen;
            if (!nochmal && (vorherOffen || !vorher.datei.isEmpty()))
                melden(Meldungsart::Fehler, vorher.datei + T(1004));
        }
    }
    // The previous database stays when it is still open; else it is opened again; else the sample.
    if (o.offen())
        return false;
    const QString zielPfad = normalisiert(ziel.pfad());
    if (!vorher.datei.isEmpty() && normalisiert(vorher.pfad()) != zielPfad) {
        try {
            nachDemOeffnen(oeffnenRoh(vorher));
            return false;
        } catch (const db::Error&) {
        }
    }
    const Ziel beispiel{Programm::zustand().programmordner, QStringLiteral("Beispiel.KD")};
    if (normalisiert(beispiel.pfad()) == zielPfad)
        throw db::Error{db::ErrLocked, QStringLiteral("No family database could be opened")};
    beispielBereitstellen(beispiel);
    nachDemOeffnen(oeffnenRoh(beispiel));  // throws when even the sample cannot be opened
    return false;
}

// ---------------------------------------------------------------- check beside the opening

Spaetpruefung::~Spaetpruefung()
{
    m_abbrechen = true;
    if (m_thread.joinable())
        m_thread.join();
}

void Spaetpruefung::starten(const QString& pfad)
{
    m_thread = std::thread([this, pfad] {
        std::optional<QStringList> r;
        try {
            r = db::quickCheck(
                pfad, [this] { return m_abbrechen.load(); }, kPruefgrenze);
        } catch (const db::Error&) {
            // not readable now or ended: the first write checks
        }
        if (!m_abbrechen)
            melden(r);
    });
}

void Spaetpruefung::melden(std::optional<QStringList> probleme)
{
    {
        std::lock_guard<std::mutex> l(m_mutex);
        // A result stays; a check made afterwards replaces the want of one.
        if (m_fertig && (m_probleme || !probleme))
            return;
        m_probleme = std::move(probleme);
        m_fertig = true;
    }
    m_bedingung.notify_all();
    QCoreApplication* app = QCoreApplication::instance();
    const std::weak_ptr<Spaetpruefung> w = weak_from_this();
    if (app && !w.expired())
        QMetaObject::invokeMethod(
            app,
            [w] {
                if (const std::shared_ptr<Spaetpruefung> p = w.lock())
                    Spaetpruefung_auswerten(p);
            },
            Qt::QueuedConnection);
}

std::optional<QStringList> Spaetpruefung::abwarten()
{
    std::unique_lock<std::mutex> l(m_mutex);
    m_bedingung.wait(l, [this] { return m_fertig; });
    return m_probleme;
}

bool Spaetpruefung::fertig() const
{
    std::lock_guard<std::mutex> l(m_mutex);
    return m_fertig;
}

bool Spaetpruefung_auswerten(const std::shared_ptr<Spaetpruefung>& p)
{
    Offen& o = offen();
    if (!p || o.pruefung != p || !o.offen() || !p->fertig())
        return false;
    const QString pfad = o.pfad();
    QStringList probleme;
    try {
        probleme = pruefergebnis(*p, pfad);
    } catch (const db::Error&) {
        return false;  // not readable now: the first write asks again
    }
    if (probleme.isEmpty()) {
        o.pruefung.reset();
        return false;
    }
    beschaedigungMelden(beschaedigung(pfad, probleme).text);
    o.schliessen();
    o.ordner.clear();
    o.datei.clear();
    const Ziel beispiel{Programm::zustand().programmordner, QStringLiteral("Beispiel.KD")};
    if (normalisiert(beispiel.pfad()) != normalisiert(pfad)) {
        try {
            Datenbank_oeffnen_intern(beispiel.ordner, beispiel.datei);
        } catch (const db::Error& e) {
            melden(Meldungsart::Fehler, e.text);
        }
    }
    if (dienste().verworfen)
        dienste().verworfen();
    return true;
}

bool Pruefung_abwarten()
{
    const std::shared_ptr<Spaetpruefung> p = offen().pruefung;
    if (!p)
        return true;
    p->abwarten();
    return !Spaetpruefung_auswerten(p);
}

QString Installationskennung()
{
    QString& id = zustand().installationsId;
    if (id.trimmed().isEmpty())
        id = registry::GetSetting(QStringLiteral("Dovirazazidora"), QStringLiteral("GUID"), QStringLiteral("Schluessel"),
                                  QString());
    return id;
}

QString Installationskennung_anlegen()
{
    QString id = Installationskennung();
    if (id.trimmed().isEmpty()) {
        id = neue_GUID();
        registry::SaveSetting(QStringLiteral("Dovirazazidora"), QStringLiteral("GUID"), QStringLiteral("Schluessel"), id);
        zustand().installationsId = id;
    }
    return id;
}

void Installationskennung_eintragen(db::Database& d)
{
    const QString id = Installationskennung();
    if (id.trimmed().isEmpty() || !d.field(QStringLiteral("Version"), QStringLiteral("GUID_Anwender")))
        return;
    const db::Value alt = d.scalar(QStringLiteral("SELECT GUID_Anwender FROM Version ORDER BY rowid LIMIT 1"));
    if (!alt.isNull() && !alt.text().trimmed().isEmpty())
        return;
    d.execute(QStringLiteral("UPDATE Version SET GUID_Anwender = ?1 WHERE rowid = (SELECT min(rowid) FROM Version)"),
              {db::Value(id)});
}

void Datenbank_aktualisieren()
{
    Offen& o = offen();
    if (!o.offen())
        return;
    o.recordsetsSchliessen();
    Upgradebericht r;
    try {
        r = aktualisierenMitMeldungen(*o.kd);
    } catch (...) {
        familienRecordsetsOeffnen(o);
        throw;
    }
    familienRecordsetsOeffnen(o);
    nachDemOeffnen(r);
}

void Listennamen_pruefen()
{
    const QString wert = INI::lesen(QStringLiteral("DB_Check"), QStringLiteral("Listennamen"), QStringLiteral("False"));
    if (!Wahrheit::ist_wahr(wert, Wahrheit::Form::Schalter))
        return;
    INI::schreiben(QStringLiteral("DB_Check"), QStringLiteral("Listennamen"), QStringLiteral("False"));
    if (dienste().listennamenUeberarbeiten)
        dienste().listennamenUeberarbeiten();
}

// ---------------------------------------------------------------- recent list

void letzte_Dateien_merken(const QString& pfadRoh)
{
    // Slots compare full paths: two databases of one name in different folders both stay listed.
    const QString pfad = QDir::toNativeSeparators(pfadRoh);
    const QString s = QStringLiteral("KD-Files");
    const QString vorgabe0 = Programm::zustand().programmordner + QStringLiteral("xxx.xxx");
    const QString ordner = QDir::toNativeSeparators(QFileInfo(sys::toSlashes(pfadRoh)).absolutePath());
    INI::ini_aendern(Programm::programmIni(), [&](ini::IniFile& f) {
        const QString alt0 = INI::ini_wert(f, s, QStringLiteral("0"), vorgabe0);
        if (alt0.toUpper() != pfad.toUpper()) {
            QString weiter = alt0;
            for (const char* slot : {"1", "2", "3"}) {
                const QString k = QString::fromLatin1(slot);
                const QString alt = INI::ini_wert(f, s, k, QStringLiteral(" "));
                f.setValue(s, k, weiter);
                if (alt.toUpper() == pfad.toUpper() || alt.trimmed().isEmpty())
                    break;
                weiter = alt;
            }
        }
        f.setValue(s, QStringLiteral("0"), pfad);
        f.setValue(QStringLiteral("Verzeichnisse"), QStringLiteral("KD"), ordner);
    });
}

void letzte_Dateien_merken()
{
    const Offen& o = offen();
    if (!o.datei.isEmpty())
        letzte_Dateien_merken(o.pfad());
}

QString neue_GUID()
{
    // "{XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}" in capitals, written straight from the bytes
    const QUuid u = QUuid::createUuid();
    const unsigned char b[16] = {uchar(u.data1 >> 24), uchar(u.data1 >> 16), uchar(u.data1 >> 8), uchar(u.data1),
                                 uchar(u.data2 >> 8),  uchar(u.data2),       uchar(u.data3 >> 8), uchar(u.data3),
                                 u.data4[0],           u.data4[1],           u.data4[2],          u.data4[3],
                                 u.data4[4],           u.data4[5],           u.data4[6],          u.data4[7]};
    static constexpr char16_t hex[] = u"0123456789ABCDEF";
    char16_t z[38];
    qsizetype k = 0;
    z[k++] = u'{';
    for (int i = 0; i < 16; ++i) {
        if (i == 4 || i == 6 || i == 8 || i == 10)
            z[k++] = u'-';
        const unsigned char c = b[i];
        z[k++] = hex[c >> 4];
        z[k++] = hex[c & 0xF];
    }
    z[k++] = u'}';
    return QString(reinterpret_cast<const QChar*>(z), k);
}

}  // namespace Datenbankmodul
