#include "tools/dbrepair/reparatur.h"

#include "base/benutzer.h"
#include "base/ini.h"
#include "base/saetze/personen.h"
#include "base/schema.h"
#include "base/sprachemodul.h"
#include "db/db.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <optional>
#include <utility>
#include <vector>

namespace Dbrepair {

namespace {

std::function<void(const QString&)>& haken()
{
    static std::function<void(const QString&)> h;
    return h;
}

void schritt(const QString& name)
{
    if (haken())
        haken()(name);
}

QString T(int n)
{
    return Sprachemodul::Text_holen(n);
}

void melden(const QString& text, int symbol)
{
    Benutzer::melden(text, symbol, T(3501));
}

// A failed step: its text, a line break and the engine's text.
void fehlschlag(int nummer, const db::Error& e)
{
    melden(T(nummer) + QLatin1Char('\n') + e.text, Benutzer::Stopp);
}

}  // namespace

QString altdatei(const QString& p)
{
    return p + QStringLiteral("_old");
}
QString arbeitsdatei(const QString& p)
{
    return p + QStringLiteral("_tmp");
}
QString neudatei(const QString& p)
{
    return p + QStringLiteral("_new");
}

void setSchritthaken(std::function<void(const QString& schritt)> h)
{
    haken() = std::move(h);
}

namespace {

QString& vermerkdatei()
{
    static QString v;
    return v;
}

void vermerken(const QString& p)
{
    if (!vermerkdatei().isEmpty())
        INI::ini_schreiben(vermerkdatei(), QStringLiteral("Lauf"), QStringLiteral("Datei"), p);
}

// A work file with its logs.
void entfernen(const QString& f)
{
    for (const char* suffix : {"", "-journal", "-wal", "-shm"})
        QFile::remove(f + QLatin1String(suffix));
}

// src as the new file dst, with its log when one lies beside it; under a work name until whole.
void bytekopie(const QString& src, const QString& dst)
{
    const QString arbeit = db::workFiles(dst).front();
    for (const char* suffix : {"", "-wal"}) {
        const QString von = src + QLatin1String(suffix);
        if (*suffix && !QFileInfo::exists(von))
            continue;
        QFile::remove(arbeit + QLatin1String(suffix));
        QFile::remove(dst + QLatin1String(suffix));
        if (!QFile::copy(von, arbeit + QLatin1String(suffix)))
            throw db::Error{db::ErrLocked, QStringLiteral("Cannot copy %1").arg(von)};
    }
    if (QFileInfo::exists(arbeit + QStringLiteral("-wal")) &&
        !QFile::rename(arbeit + QStringLiteral("-wal"), dst + QStringLiteral("-wal")))
        throw db::Error{db::ErrLocked, QStringLiteral("Cannot copy %1").arg(src)};
    if (!QFile::rename(arbeit, dst))
        throw db::Error{db::ErrLocked, QStringLiteral("Cannot copy %1").arg(src)};
}

// What the damaged file's schema no longer named of the family database's layout (the tables and
// indexes of its tables) is made anew, empty, so that the programs find the layout they
// expect; each table made anew counts as lost. A file that holds none of the layout's tables is
// left as it is.
void layoutErgaenzen(const QString& datei, db::RepairResult& r)
{
    if (!r.schemaGaps)
        return;
    auto d = db::Database::open(datei);
    const auto& layout = Schema::familiendatenbank();
    if (std::none_of(layout.begin(), layout.end(), [&](const Schema::Tabelle& t) { return d->hasTable(t.name); })) {
        d->close();
        return;
    }
    db::Transaction tr(*d);
    for (const Schema::Tabelle& t : layout) {
        if (t.schritt != 0)
            continue;
        if (!d->hasTable(t.name)) {
            std::vector<db::FieldDef> felder;
            for (const Schema::Feld& f : t.felder)
                felder.push_back(Schema::feldDef(f));
            d->createTable(t.name, felder);
            db::RepairedTable neu;
            neu.name = t.name;
            neu.gaps = true;
            r.tables.push_back(neu);
        }
        const std::vector<db::IndexDef> da = d->indexes(t.name);
        for (const Schema::Index& i : t.indizes) {
            const bool vorhanden = std::any_of(
                da.begin(), da.end(), [&](const db::IndexDef& x) { return x.name.compare(i.name, Qt::CaseInsensitive) == 0; });
            // An index of an upgrade step too, where the table has its columns: the damaged page
            // may have named it.
            const bool spalten = std::all_of(i.spalten.begin(), i.spalten.end(),
                                             [&](const QString& c) { return d->field(t.name, c).has_value(); });
            if (!vorhanden && spalten)
                d->createIndex(Schema::indexDef(t, i));
        }
    }
    tr.commit();
    d->close();
}

// A person whose number another row held as well went to the next free number; where the links
// that name a missing person can only be its own, it takes that number instead (the record
// layer's renumbering). Each renumbered person is named with the one that kept the number.
void nummernZuordnen(const QString& datei, db::RepairResult& r)
{
    const auto istPerson = [](const db::RenumberedRow& n) {
        return n.table.compare(QLatin1String("Daten"), Qt::CaseInsensitive) == 0 &&
               n.field.compare(QLatin1String("Counter"), Qt::CaseInsensitive) == 0;
    };
    if (std::none_of(r.renumbered.begin(), r.renumbered.end(), istPerson))
        return;
    auto d = db::Database::open(datei);
    if (d->hasTable(QStringLiteral("Daten"))) {
        std::vector<db::RenumberedRow*> personen;
        for (db::RenumberedRow& n : r.renumbered)
            if (istPerson(n))
                personen.push_back(&n);
        Saetze::Personen::doppelte_nummern_zuordnen(*d, personen);
    }
    d->close();
}

}  // namespace

void resteEntfernen(const QString& p)
{
    for (const QString& f : {arbeitsdatei(p), neudatei(p)}) {
        entfernen(f);
        for (const QString& w : db::workFiles(f))
            QFile::remove(w);
    }
    for (const QString& w : db::workFiles(altdatei(p)))
        QFile::remove(w);
}

void setVermerkdatei(const QString& ini)
{
    vermerkdatei() = ini;
}

void liegengebliebeneEntfernen()
{
    if (vermerkdatei().isEmpty())
        return;
    const QString p = INI::ini_lesen(vermerkdatei(), "Lauf", "Datei", QString());
    if (p.isEmpty())
        return;
    resteEntfernen(p);
    vermerken(QString());
}

QString tabellentext(const QString& tabelle)
{
    static const std::pair<const char*, int> texte[] = {
        {"Daten", 46602},       {"Familie", 46603},     {"Ereignis", 46604}, {"Dokument", 46605},   {"Bilder", 46606},
        {"Namen", 46607},       {"Ort", 46608},         {"Referenz", 46609}, {"Adressen", 46610},   {"Stichwort", 46611},
        {"Daten_DS", 46612},    {"Ereignis_DS", 46613}, {"Namen_DS", 46614}, {"Quellen_DS", 46615}, {"Stichwort_DS", 46616},
        {"Adressen_DS", 46617}, {"Baum", 46618},        {"Baum_DS", 46619},  {"Galerie", 46620},    {"Galerie_DS", 46621},
        {"Version", 46622},     {"Navigation", 46623},
    };
    for (const auto& [name, text] : texte)
        if (tabelle.compare(QLatin1String(name), Qt::CaseInsensitive) == 0)
            return T(text);
    return tabelle;
}

QString bericht(const db::RepairResult& r)
{
    QStringList zeilen;
    qint64 uebrige = 0;
    int ganze = 0;
    for (const db::RepairedTable& t : r.tables) {
        if (t.lost() > 0)
            zeilen << T(4604).arg(tabellentext(t.name)).arg(t.kept).arg(t.counted).arg(t.lost());
        else if (t.gaps)
            zeilen << T(4605).arg(tabellentext(t.name)).arg(t.kept);
        else {
            uebrige += t.kept;
            ++ganze;
        }
    }
    for (const db::RenumberedRow& n : r.renumbered) {
        if (n.byLinks)
            zeilen << T(46601).arg(tabellentext(n.table)).arg(n.from).arg(n.later).arg(n.to);
        else if (!n.later.isEmpty())
            zeilen << T(46600).arg(tabellentext(n.table)).arg(n.from).arg(n.earlier, n.later).arg(n.to);
        else
            zeilen << T(4606).arg(tabellentext(n.table)).arg(n.from).arg(n.to);
    }
    if (zeilen.isEmpty())
        return T(3505);
    if (ganze > 0)
        zeilen << T(4607).arg(uebrige);
    return T(3505) + QLatin1Char('\n') + T(4603) + QLatin1Char('\n') + zeilen.join(QLatin1Char('\n'));
}

Ausgang reparieren(const QString& pfad, db::RepairResult* ergebnis)
{
    const QString p = pfad;
    const QFileInfo fi(p);
    if (!p.endsWith(QLatin1String(".KD"), Qt::CaseInsensitive) || p.contains(u'*') || !fi.isFile())
        return Ausgang::Nichts;

    melden(T(3503) + QStringLiteral("\r\n") + fi.fileName() + QStringLiteral("_old"), Benutzer::Information);
    const QString alt = altdatei(p), tmp = arbeitsdatei(p), neu = neudatei(p);
    if (QFileInfo::exists(alt)) {
        if (Benutzer::fragen(T(3504), Benutzer::JaNein, Benutzer::Stopp, T(3501), 2) != Benutzer::ErgJa)
            return Ausgang::Nein;
        if (!QFile::remove(alt)) {
            melden(T(3506), Benutzer::Stopp);
            return Ausgang::Offen;
        }
    }
    Benutzer::Beschaeftigt sanduhr;
    try {
        if (db::isHeldOpen(p)) {
            melden(T(3506), Benutzer::Stopp);
            return Ausgang::Offen;
        }
    } catch (const db::Error&) {
        melden(T(3506), Benutzer::Stopp);
        return Ausgang::Offen;
    }

    // What this run made goes again after a failure; P itself is never touched before the end.
    const auto aufraeumen = [&](bool auchAlt) {
        resteEntfernen(p);
        if (auchAlt)
            entfernen(alt);
        vermerken(QString());
    };
    resteEntfernen(p);
    vermerken(p);

    // Where the file system allows, "_old" is a second name of P's file, which keeps it when the
    // result takes P's name; else a copy.
    bool verlinkt = false;
    try {
        schritt(QStringLiteral("kopie"));
        verlinkt = db::linkDatabase(p, alt);
        db::SnapshotControl kontrolle;
        kontrolle.progress = [](double) { schritt(QStringLiteral("kopie laeuft")); };
        try {
            if (!verlinkt)
                db::snapshot(p, alt, kontrolle);
        } catch (const db::Error& e) {
            // The engine copies no file whose pages it cannot all read; nobody holds this one
            // open, so its bytes are the state to keep.
            if (e.number != db::ErrNotADatabase)
                throw;
            bytekopie(p, alt);
        }
    } catch (const db::Error& e) {
        aufraeumen(true);
        fehlschlag(4600, e);
        return Ausgang::Kopie;
    }

    // The kept file is read, the rows it still holds go into the work copy.
    db::RepairResult gerettet;
    try {
        schritt(QStringLiteral("reparatur"));
        gerettet = db::repair(alt, tmp, [](const QString& teil) { schritt(teil); });
        layoutErgaenzen(tmp, gerettet);
        nummernZuordnen(tmp, gerettet);
    } catch (const db::Error& e) {
        aufraeumen(true);
        Benutzer::melden(QStringLiteral("Reparatur nicht erfolgreich!\rFehlernummer: %1\r%2").arg(e.number).arg(e.text),
                         Benutzer::KeinSymbol, QString());
        return Ausgang::Reparatur;
    }

    // The work copy is already compact (the engine's compaction of a sound file, or its tables
    // written in rowid order into a new file) and checked: it becomes the result as it is,
    // without a further rebuild.
    try {
        schritt(QStringLiteral("kompression"));
        entfernen(neu);
        if (!QFile::rename(tmp, neu))
            throw db::Error{db::ErrLocked, QStringLiteral("Cannot rename %1 to %2").arg(tmp, neu)};
    } catch (const db::Error& e) {
        aufraeumen(true);
        fehlschlag(4601, e);
        return Ausgang::Kompression;
    }

    try {
        schritt(QStringLiteral("ersetzen"));
        db::replaceDatabaseByRename(neu, p);
    } catch (const db::Error& e) {
        aufraeumen(true);
        if (e.number == db::ErrInUse)
            melden(T(3506), Benutzer::Stopp);
        else
            fehlschlag(4602, e);
        return e.number == db::ErrInUse ? Ausgang::Offen : Ausgang::Ersetzen;
    }
    aufraeumen(false);
    melden(bericht(gerettet), gerettet.lostRows() || !gerettet.renumbered.empty() ? Benutzer::Warnung : Benutzer::Information);
    if (ergebnis)
        *ergebnis = std::move(gerettet);
    return Ausgang::Erfolg;
}

}  // namespace Dbrepair
