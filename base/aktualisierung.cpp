// The family database's upgrade: its steps (fields, indexes and tables an older file lacks, with
// the data they need), each done once in a transaction of its own, and the version row.
#include "aktualisierung.h"
#include "benutzer.h"
#include "datenbankformat.h"
#include "datenbankmodul.h"
#include "ini.h"

#include "programm.h"
#include "schema.h"
#include "soundexmodul.h"
#include "sprachemodul.h"

#include "saetze/namenszeichen.h"

#include "db/collation.h"

#include <QDateTime>

#include <algorithm>
#include <cmath>
#include <functional>

namespace Datenbankmodul {

namespace {

using Sprachemodul::T;

constexpr qint64 kUnbekannt = 767011;  // day serial of 1 January 4000: no date

double heute()
{
    // The time is already midnight; floor makes sure that the result is a whole day number.
    return std::floor(db::toSerial(QDateTime(QDate::currentDate(), QTime(0, 0))));
}

// Accepts the index under its plain name or with the table in front: for Ereignis and Liste, both
// "Liste" and "Ereignis.Liste" count. The comparison is exact, including case.
bool hatIndex(db::Database& d, const char* tabelle, const char* name)
{
    const QString t = QString::fromLatin1(tabelle);
    const QString n = QString::fromLatin1(name);
    for (const db::IndexDef& i : d.indexes(t))
        if (i.name == n || i.name == t + u'.' + n)
            return true;
    return false;
}

bool hatFeld(db::Database& d, const char* tabelle, const char* feld)
{
    return d.hasTable(QString::fromLatin1(tabelle)) && d.field(QString::fromLatin1(tabelle), QString::fromUtf8(feld)).has_value();
}

// The indexes the description gives to this step that the tables of the database lack.
std::vector<db::IndexDef> schrittIndizes(db::Database& d, int schritt)
{
    std::vector<db::IndexDef> fehlen;
    for (const Schema::Tabelle& t : Schema::familiendatenbank()) {
        if (t.schritt != 0 || !d.hasTable(t.name))
            continue;
        for (const Schema::Index& i : t.indizes)
            if (i.schritt == schritt && !hatIndex(d, t.name.toLatin1().constData(), i.name.toLatin1().constData()))
                fehlen.push_back(Schema::indexDef(t, i));
    }
    return fehlen;
}

// Adds the fields that the description gives to this step and that the table lacks; returns the
// fields added as "Tabelle.Feld".
QStringList felderHinzufuegen(db::Database& d, int schritt)
{
    QStringList neu;
    for (const Schema::Tabelle& t : Schema::familiendatenbank()) {
        if (t.schritt != 0 || !d.hasTable(t.name))
            continue;
        for (const Schema::Feld& f : t.felder) {
            // A field that is already there is neither added nor listed, so the step leaves its
            // values alone: setzen fills only what this list names.
            if (f.schritt != schritt || d.field(t.name, f.name))
                continue;
            d.addField(t.name, Schema::feldDef(f));
            neu << t.name + QLatin1Char('.') + f.name;
        }
    }
    return neu;
}

// One run of a step. The constructor adds the step's fields before the step's own code starts, and
// neu_ keeps their names, so that the code can fill new columns without touching those the file
// already had. It has to be created inside the step's transaction, as creating it changes the
// schema.
class Schrittlauf {
public:
    Schrittlauf(db::Database& d, int schritt) : d_(d), neu_(felderHinzufuegen(d, schritt)) {}
    bool neu(const char* tabelle, const char* feld) const
    {
        // Case is ignored because the steps and their tests spell the same field differently, as
        // "marker" and "Marker".
        return neu_.contains(QString::fromLatin1(tabelle) + QLatin1Char('.') + QString::fromUtf8(feld), Qt::CaseInsensitive);
    }
    // Gives every row the value, only when the field was added by this step.
    void setzen(const char* tabelle, const char* feld, const db::Value& wert)
    {
        if (!neu(tabelle, feld))
            return;
        d_.execute(QStringLiteral("UPDATE \"%1\" SET \"%2\" = ?1").arg(QString::fromLatin1(tabelle), QString::fromUtf8(feld)),
                   {wert});
    }
    db::Database& db() { return d_; }

private:
    db::Database& d_;
    QStringList neu_;
};

// Rowid and one column of every row, read through a table-type record set.
std::vector<std::pair<qint64, db::Value>> zeilenLesen(db::Database& d, const QString& tabelle, const QString& spalte)
{
    // The whole column goes into memory first, so that the callers' UPDATEs run after the record
    // set is gone and not while it walks through the same table.
    std::vector<std::pair<qint64, db::Value>> v;
    auto t = d.openTable(tabelle);
    for (t->moveFirst(); !t->eof(); t->moveNext())
        v.emplace_back(t->rowid(), t->field(spalte));
    return v;
}

// The phonetic code of one text column into another, row by row.
void soundexSetzen(db::Database& d, const QString& tabelle, const QString& quelle, const QString& ziel)
{
    const QString sql = QStringLiteral("UPDATE \"%1\" SET \"%2\" = ?1 WHERE rowid = ?2").arg(tabelle, ziel);
    for (const auto& [rowid, text] : zeilenLesen(d, tabelle, quelle))
        d.execute(sql, {db::Value(Soundexmodul::Soundex_bilden(text.text())), db::Value(rowid)});
}

// The data level of the file: 0 before the field or its row exists.
qint64 datenstand(db::Database& d)
{
    if (!hatFeld(d, "Version", "Datenstand"))
        return 0;
    return d.scalar(QStringLiteral("SELECT Datenstand FROM Version ORDER BY rowid LIMIT 1")).toInt();
}

// A title column of an older import: its words joined by underscores, without the title markers.
// Each word in the markers, as the data sheet's save writes the titles.
QString titel_in_marken(const QString& titel, const QString& vor, const QString& nach)
{
    // With the markers [ and ], "Dr._med. Prof." becomes "[Dr._med.] [Prof.] ", each word followed
    // by a blank. Only blanks split, so an underscore holds a title of several words together;
    // that is why the caller runs this before it turns underscores into blanks.
    QString t;
    for (const QString& w : titel.split(u' ', Qt::SkipEmptyParts))
        t += vor + w + nach + u' ';
    return t.isEmpty() ? titel : t;
}

// The name columns as the data sheet's save writes them: every underscore a blank, no double
// blanks. The list names and the name words keep theirs.
void namensspalten_ausbessern(db::Database& d)
{
    const db::Value strich(QStringLiteral("_"));
    const QString vor = d.scalar(QStringLiteral("SELECT TRIM(KzTitelvor) FROM Version ORDER BY rowid LIMIT 1")).text();
    const QString nach = d.scalar(QStringLiteral("SELECT TRIM(KzTitelnach) FROM Version ORDER BY rowid LIMIT 1")).text();
    struct Zeile {
        qint64 rowid;
        db::Value spalten[4];
    };
    // The rows are collected first, and the inner block ends the query before the first UPDATE,
    // which changes the very columns the query searches.
    std::vector<Zeile> zeilen;
    {
        // instr looks for the underscore literally, whereas LIKE would take it as a wildcard for
        // one character. The one bound parameter serves all four columns, and a NULL column does
        // not hide a match in another.
        db::Statement q(d, "SELECT rowid, vnamen, nnamen, Geburtsname, Titel FROM Daten WHERE instr(vnamen, ?1) > 0 OR "
                           "instr(nnamen, ?1) > 0 OR instr(Geburtsname, ?1) > 0 OR instr(Titel, ?1) > 0");
        q.bind(1, strich);
        while (q.step())
            zeilen.push_back({q.integer(0), {q.value(1), q.value(2), q.value(3), q.value(4)}});
    }
    const QString sql =
        QStringLiteral("UPDATE Daten SET vnamen = ?1, nnamen = ?2, Geburtsname = ?3, Titel = ?4 WHERE rowid = ?5");
    for (Zeile& z : zeilen) {
        for (int i = 0; i < 4; ++i) {
            db::Value& v = z.spalten[i];
            // A column that is NULL or has no underscore is written back as it was read; one match
            // in the row brings all four columns into the UPDATE.
            if (v.isNull() || !v.text().contains(u'_'))
                continue;
            QString t = v.text();
            // Only the title, column 3, gets markers, and not when it already contains the opening
            // one. An empty marker needs a test of its own, as contains is true for an empty
            // string.
            if (i == 3 && (vor.isEmpty() || !t.contains(vor)))
                t = titel_in_marken(t, vor, nach);
            v = db::Value(Saetze::namensspalte(t));
        }
        d.execute(sql, {z.spalten[0], z.spalten[1], z.spalten[2], z.spalten[3], db::Value(z.rowid)});
    }
}

// nr is the number under which the description lists the fields and indexes of the step. fehlt has
// to turn false once ausfuehren has succeeded, otherwise the step would run again at the next
// upgrade.
struct Schritt {
    int nr;
    std::function<bool(db::Database&)> fehlt;
    std::function<void(Schrittlauf&, Upgradebericht&)> ausfuehren;
    // a mending of the data that tells the user nothing: no upgrade message of its own
    bool still = false;
};

// The steps run in the order of this list, and some build on earlier ones: 16 replaces the field
// that 6 adds, 25 empties the table that 21 creates, and 30 reads the title markers that 2 adds.
// Their order must therefore be kept.
const std::vector<Schritt>& schritte()
{
    using V = db::Value;
    static const std::vector<Schritt> v = {
        {1, [](db::Database& d) { return !hatFeld(d, "Daten", "Plausgeburt"); },
         [](Schrittlauf& s, Upgradebericht&) {
             // The rows get -1 before the estimate starts. The service for the estimate is
             // optional, so it is called only when it is set and the column is new.
             s.setzen("Daten", "Plausgeburt", V(-1));
             if (s.neu("Daten", "Plausgeburt") && dienste().geburtsjahreSchaetzen)
                 dienste().geburtsjahreSchaetzen(s.db());
         }},
        {2, [](db::Database& d) { return !hatFeld(d, "Version", "KzGeburtsnamevor"); },
         [](Schrittlauf& s, Upgradebericht&) {
             const char* felder[] = {"KzTitelvor",    "KzTitelnach",      "KzRufnamevor",
                                     "KzRufnamenach", "KzGeburtsnamevor", "KzGeburtsnamenach"};
             const char* werte[] = {"[", "]", "°", "°", "{", "}"};
             for (int i = 0; i < 6; ++i)
                 s.setzen("Version", felder[i], V(QString::fromUtf8(werte[i])));
             // The marks of the older layout, where present; a value that does not fit is passed over.
             const char* alt[] = {"kztitelliste", "kztiteltafel", "kzrufnameliste", "kzrufnametafel"};
             // The first four new fields take over the old marks by position: kztitelliste goes to
             // KzTitelvor, kztiteltafel to KzTitelnach, and the two kzrufname fields to
             // KzRufnamevor and KzRufnamenach. The two Geburtsname marks have no old counterpart
             // here and keep their defaults.
             for (int i = 0; i < 4; ++i) {
                 if (!hatFeld(s.db(), "Version", alt[i]))
                     continue;
                 const V w = s.db().scalar(
                     QStringLiteral("SELECT \"%1\" FROM Version ORDER BY rowid LIMIT 1").arg(QString::fromLatin1(alt[i])));
                 // An old "(" replaces the default "[", while "((" has two characters and leaves
                 // it in place. An empty text has size 0 and is taken over as an empty mark.
                 if (w.isNull() || w.text().size() > 1)
                     continue;
                 s.db().execute(QStringLiteral("UPDATE Version SET \"%1\" = ?1").arg(QString::fromLatin1(felder[i])), {w});
             }
         }},
        {3, [](db::Database& d) { return !hatFeld(d, "Baum", "Textumfang"); },
         [](Schrittlauf& s, Upgradebericht&) {
             s.setzen(
                 "Baum", "Textumfang",
                 V(INI::lesen(QStringLiteral("Stammbaumform_Tafel"), QStringLiteral("Textumfang"), QStringLiteral("6EHDO"))));
         }},
        {4, [](db::Database& d) { return !hatFeld(d, "Baum", "Bildrichtung"); },
         [](Schrittlauf& s, Upgradebericht&) { s.setzen("Baum", "Bildrichtung", V(0)); }},
        {5, [](db::Database& d) { return !hatFeld(d, "Dokument", "Dateipfad"); },
         [](Schrittlauf& s, Upgradebericht&) { s.setzen("Dokument", "Dateipfad", V(" ")); }},
        {6, [](db::Database& d) { return !hatFeld(d, "Daten", "Kekuel"); },
         [](Schrittlauf& s, Upgradebericht&) {
             // The older layout's type; step 16 turns it into Long.
             s.db().addField(QStringLiteral("Daten"), {QStringLiteral("Kekuel"), db::FieldType::Integer, 0});
             // Plain SQL instead of setzen, which acts only on fields that the Schrittlauf
             // constructor added; this one was added by the step itself.
             s.db().execute(QStringLiteral("UPDATE Daten SET Kekuel = 0"));
         }},
        {7, [](db::Database& d) { return !hatFeld(d, "Namen", "Soundex"); },
         [](Schrittlauf& s, Upgradebericht&) {
             // Each column is tested by itself: the step is due as soon as Namen lacks its code,
             // but the other columns may be there already and then keep their codes.
             if (s.neu("Namen", "Soundex"))
                 soundexSetzen(s.db(), QStringLiteral("Namen"), QStringLiteral("Namen"), QStringLiteral("Soundex"));
             if (s.neu("Daten", "VNSoundex"))
                 soundexSetzen(s.db(), QStringLiteral("Daten"), QStringLiteral("vnamen"), QStringLiteral("VNSoundex"));
             if (s.neu("Daten", "NNSoundex"))
                 soundexSetzen(s.db(), QStringLiteral("Daten"), QStringLiteral("nnamen"), QStringLiteral("NNSoundex"));
             if (s.neu("Ort", "Soundex"))
                 soundexSetzen(s.db(), QStringLiteral("Ort"), QStringLiteral("Name"), QStringLiteral("Soundex"));
         }},
        {8, [](db::Database& d) { return !hatFeld(d, "Ereignis", "Grund"); },
         [](Schrittlauf& s, Upgradebericht&) { s.setzen("Ereignis", "Grund", V(" ")); }},
        {9, [](db::Database& d) { return !hatFeld(d, "Daten", "Marker"); },
         [](Schrittlauf& s, Upgradebericht&) {
             for (const char* t : {"Daten", "Ereignis", "Bilder", "Dokument"})
                 s.setzen(t, "marker", V(0));
         }},
        {10, [](db::Database& d) { return !hatFeld(d, "Adressen", "Marker"); },
         [](Schrittlauf& s, Upgradebericht&) { s.setzen("Adressen", "marker", V(0)); }},
        {11, [](db::Database& d) { return !hatFeld(d, "Referenz", "Marker"); },
         [](Schrittlauf& s, Upgradebericht&) { s.setzen("Referenz", "marker", V(0)); }},
        {12, [](db::Database& d) { return !hatFeld(d, "Ort", "Marker"); },
         [](Schrittlauf& s, Upgradebericht&) { s.setzen("Ort", "marker", V(0)); }},
        {13, [](db::Database& d) { return !hatFeld(d, "Daten", "Titel"); },
         [](Schrittlauf& s, Upgradebericht& b) {
             s.setzen("Daten", "Titel", V(" "));
             b.listennamen = true;
         }},
        {14, [](db::Database& d) { return !hatFeld(d, "Daten", "ca1"); },
         [](Schrittlauf& s, Upgradebericht&) {
             const V sechs(QStringLiteral("      "));
             for (const char* t : {"Ereignis", "Bilder", "Dokument"})
                 s.setzen(t, "ca", sechs);
             s.setzen("Daten", "ca1", sechs);
             s.setzen("Daten", "ca2", sechs);
         }},
        {15, [](db::Database& d) { return !hatFeld(d, "Baum", "Flowchart"); },
         [](Schrittlauf& s, Upgradebericht&) { s.setzen("Baum", "Flowchart", V("IMPORT_FEHLT")); }},
        {16,
         [](db::Database& d) {
             const auto f = d.field(QStringLiteral("Daten"), QStringLiteral("Kekuel"));
             // In a file that lacked the field, step 6 has just added it as Integer, so this test
             // finds it in the same run. Once the field has its new type, the step is no longer
             // due.
             return f && f->type == db::FieldType::Integer;
         },
         [](Schrittlauf& s, Upgradebericht&) {
             // The type is changed by dropping the field and adding it again, which loses its
             // contents; the UPDATE then gives every row a defined value.
             s.db().dropField(QStringLiteral("Daten"), QStringLiteral("Kekuel"));
             s.db().addField(QStringLiteral("Daten"),
                             Schema::feldDef(*Schema::feld(QStringLiteral("Daten"), QStringLiteral("Kekuel"))));
             s.db().execute(QStringLiteral("UPDATE Daten SET Kekuel = 0"));
         }},
        {17, [](db::Database& d) { return !hatFeld(d, "Familie", "Marker"); },
         [](Schrittlauf& s, Upgradebericht&) { s.setzen("Familie", "marker", V(0)); }},
        {18, [](db::Database& d) { return !hatFeld(d, "Version", "GUID_Anwender"); },
         [](Schrittlauf& s, Upgradebericht&) { s.setzen("Version", "GUID_Anwender", V(Installationskennung())); }},
        {19, [](db::Database& d) { return !hatFeld(d, "Daten", "GUID"); },
         [](Schrittlauf& s, Upgradebericht&) {
             if (s.neu("Daten", "GUID")) {
                 // Each row needs a GUID of its own, which a single UPDATE with one bound value
                 // would not give. Counter is read only because zeilenLesen wants a column; the
                 // loop uses just the rowid.
                 for (const auto& zeile : zeilenLesen(s.db(), QStringLiteral("Daten"), QStringLiteral("Counter")))
                     s.db().execute(QStringLiteral("UPDATE Daten SET GUID = ?1 WHERE rowid = ?2"),
                                    {V(neue_GUID()), V(zeile.first)});
             }
             s.setzen("Daten", "OnlineDB", V(true));
             s.setzen("Daten", "OnlineabfrageDB", V(false));
             s.setzen("Daten", "OnlineDate", V(0));
             s.setzen("Daten", "OnlineMemo", V(" "));
         }},
        {20, [](db::Database& d) { return !hatFeld(d, "Stichwort", "erfasst"); },
         [](Schrittlauf& s, Upgradebericht&) {
             s.setzen("Stichwort", "erfasst", V(heute()));
             s.setzen("Stichwort", "geaendert", V(heute()));
             s.setzen("Stichwort", "marker", V(0));
         }},
        {21, [](db::Database& d) { return !d.hasTable(QStringLiteral("Navigation")); },
         [](Schrittlauf& s, Upgradebericht&) {
             const Schema::Tabelle& t = *Schema::tabelle(QStringLiteral("Navigation"));
             std::vector<db::FieldDef> felder;
             for (const Schema::Feld& f : t.felder)
                 felder.push_back(Schema::feldDef(f));
             s.db().createTable(t.name, felder);
             for (const Schema::Index& i : t.indizes)
                 s.db().createIndex(Schema::indexDef(t, i));
             s.setzen("Version", "Navigation", V(0));
         }},
        {22, [](db::Database& d) { return !hatFeld(d, "Version", "Vornamen_Laenge"); },
         [](Schrittlauf& s, Upgradebericht&) {
             s.setzen("Version", "Vornamen_Laenge", V(20));
             s.setzen("Version", "Nachnamen_Laenge", V(30));
         }},
        {23, [](db::Database& d) { return hatFeld(d, "Galerie", "INI"); },
         [](Schrittlauf& s, Upgradebericht&) {
             // This step is due while the old field is still there, so dropping it is also what
             // marks the step as done.
             s.db().dropField(QStringLiteral("Galerie"), QStringLiteral("INI"));
             s.setzen("Galerie_DS", "Flowchart", V("X"));
             s.db().execute(QStringLiteral("UPDATE Galerie SET Hintergrundbild = 'Buch.gif' WHERE Hintergrundbild = ' '"));
         }},
        {24, [](db::Database& d) { return !hatFeld(d, "Daten", "Geburtsname"); },
         [](Schrittlauf& s, Upgradebericht& b) {
             s.setzen("Daten", "Geburtsname", V(" "));
             b.listennamen = true;  // via [DB_Check] Listennamen, written once the step is committed
         }},
        {25, [](db::Database& d) { return !hatFeld(d, "Daten", "Ahnentafel"); },
         [](Schrittlauf& s, Upgradebericht&) {
             s.setzen("Daten", "Ahnentafel", V(0));
             s.setzen("Familie", "Ahnentafel", V(0));
             s.db().execute(QStringLiteral("DELETE FROM Navigation"));
         }},
        {26, [](db::Database& d) { return !hatFeld(d, "Daten", "Lebt"); },
         [](Schrittlauf& s, Upgradebericht&) {
             s.setzen("Daten", "Lebt", V(false));
             // Counts as living whoever has no date of death and was born within the last 36500
             // days, that is 100 times 365, a little under 100 years. With today at 46000 the
             // limit is 9500: a birth on day 9500 qualifies, one on day 9499 does not. A
             // geburtsdatum equal to kUnbekannt also lies above the limit.
             s.db().execute(QStringLiteral("UPDATE Daten SET Lebt = -1 WHERE sterbedatum = ?1 AND geburtsdatum >= ?2"),
                            {V(kUnbekannt), V(heute() - 36500)});
         }},
        {27, [](db::Database& d) { return !hatIndex(d, "Ereignis", "Liste"); },
         [](Schrittlauf& s, Upgradebericht&) {
             const Schema::Tabelle& t = *Schema::tabelle(QStringLiteral("Ereignis"));
             for (const Schema::Index& i : t.indizes)
                 if (i.name == QLatin1String("Liste"))
                     s.db().createIndex(Schema::indexDef(t, i));
         }},
        {28, [](db::Database& d) { return db::schemaUsesCollation(d, QLatin1String(db::kFormerTextCollation)); },
         [](Schrittlauf& s, Upgradebericht&) {
             db::renameCollation(s.db(), QLatin1String(db::kFormerTextCollation), QLatin1String(db::kTextCollation));
         }},
        {29, [](db::Database& d) { return !schrittIndizes(d, 29).empty(); },
         [](Schrittlauf& s, Upgradebericht&) {
             for (const db::IndexDef& i : schrittIndizes(s.db(), 29))
                 s.db().createIndex(i);
         }},
        {30, [](db::Database& d) { return d.hasTable(QStringLiteral("Daten")) && datenstand(d) < 1; },
         [](Schrittlauf& s, Upgradebericht&) {
             // The level is raised in the same transaction as the mending: if the step fails,
             // neither is kept and the mending is tried again at the next upgrade.
             namensspalten_ausbessern(s.db());
             s.db().execute(QStringLiteral("UPDATE Version SET Datenstand = ?1"), {V(1)});
         },
         true},
    };
    return v;
}

void versionSchreiben(db::Database& d)
{
    db::Transaction tr(d);
    const qint64 zeilen = d.scalar(QStringLiteral("SELECT count(*) FROM Version")).toInt();
    if (zeilen == 0) {
        // Every reader takes the first row: a database without one gets the row of a new database.
        QStringList namen, marken;
        std::vector<db::Value> werte;
        for (const auto& [name, wert] : Schema::versionVorgaben()) {
            if (!d.field(QStringLiteral("Version"), name))
                continue;
            namen << QLatin1Char('"') + name + QLatin1Char('"');
            werte.push_back(wert);
            // The size is taken after push_back, so the first value gets ?1 and the second ?2,
            // matching their order in werte.
            marken << QStringLiteral("?%1").arg(werte.size());
        }
        d.execute(QStringLiteral("INSERT INTO Version (%1) VALUES (%2)").arg(namen.join(u", "), marken.join(u", ")), werte);
    } else {
        const db::Value alt = d.scalar(QStringLiteral("SELECT versionname FROM Version ORDER BY rowid LIMIT 1"));
        // An unchanged name is not written again, which leaves the row of an up-to-date file
        // alone. min(rowid) picks the same row as the ORDER BY in the query before it.
        if (alt.isNull() || alt.text() != Schema::programmversion())
            d.execute(QStringLiteral("UPDATE Version SET versionname = ?1 WHERE rowid = (SELECT min(rowid) FROM Version)"),
                      {db::Value(Schema::programmversion())});
    }
    tr.commit();
}

}  // namespace

// Only runs the tests and stops at the first step that is due; it carries out none of them. The
// condition for step 26 has to match the one in Schema_aktualisieren, or the two would disagree on
// whether there is work. The version name plays no part here.
bool aktualisierungFaellig(db::Database& d, bool mitLebt)
{
    for (const Schritt& s : schritte())
        if ((s.nr != 26 || mitLebt) && s.fehlt(d))
            return true;
    return false;
}

// Goes through the list once. As each due step is committed by itself, the steps finished before a
// failure stay, and the next call goes on with the one that failed. The report names the steps
// that this call carried out.
Upgradebericht Schema_aktualisieren(db::Database& d, bool mitLebt)
{
    Format_pruefen(d, d.path());
    Upgradebericht r;
    for (const Schritt& s : schritte()) {
        if (s.nr == 26 && !mitLebt)
            continue;
        if (!s.fehlt(d))
            continue;
        // The message comes before the transaction, so that the write lock is not held while the
        // user reads it. The flag keeps it to one message however many steps follow.
        if (!s.still && !zustand().upgradeMeldung) {
            Benutzer::melden(T(9951), Benutzer::Information, Programm::zustand().titel);
            zustand().upgradeMeldung = true;
        }
        try {
            db::Transaction tr(d);
            // Tested again under the write lock: another program may have done the step meanwhile.
            if (!s.fehlt(d))
                continue;
            Schrittlauf lauf(d, s.nr);
            s.ausfuehren(lauf, r);
            tr.commit();
        } catch (const db::Error& e) {
            // The error number is passed on unchanged, while the text gains the step, as in
            // "Schema upgrade, step 7: " followed by the original message.
            throw db::Error{e.number, QStringLiteral("Schema upgrade, step %1: %2").arg(s.nr).arg(e.text)};
        }
        r.schritte.push_back(s.nr);
        // Written after the commit, because a rollback could not take back an entry in the INI
        // file.
        if (s.nr == 24)
            INI::schreiben(QStringLiteral("DB_Check"), QStringLiteral("Listennamen"), QStringLiteral("True"));
    }
    // Comes last, since the steps may add columns to Version that a new row has to fill; it also
    // runs when no step was due.
    versionSchreiben(d);
    return r;
}

}  // namespace Datenbankmodul
