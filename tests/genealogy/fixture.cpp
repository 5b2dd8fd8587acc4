/*
 * Builds the small family database that a genealogy test works on, and offers short calls that
 * fill it with persons, dates, places, events and names. SetUp resets the program state, then
 * opens the language texts and an empty family file, both in the test's temporary folder; the
 * helpers write through that one open database, so they work only between SetUp and TearDown.
 * Dates typed as text pass through the same check and coding routines that the date tests cover,
 * and are stored as a day number plus a mask of missing parts.
 */
#include "fixture.h"

#include "tests/hilfen/nummerntexte.h"

#include "base/ini.h"
#include "base/programm.h"
#include "base/schema.h"
#include "base/sprachemodul.h"
#include "genealogy/datum.h"

namespace {

// Texts the genealogy routines look up.
const std::pair<int, const char*> Texte[] = {
    {1, "deutsch"},       {1504, "Mittwoch"}, {1070, "Ort"},          {2108, "Ehepartner"},
    {2110, "__.__.____"}, {2180, "Name"},     {2182, "Vorname Name"}, {2186, "Vorname Name*+Titel"},
    {9001, "Kekule:"},
};

}  // namespace

void Familie::SetUp()
{
    ASSERT_TRUE(dir.isValid());
    Programm::Zustand& z = Programm::zustand();
    // The state is shared by the whole process, so a fresh one is assigned before the folder is
    // set; otherwise values from an earlier test would carry over.
    z = Programm::Zustand{};
    z.programmordner = dir.path();

    const QString sprache = dir.filePath(QStringLiteral("language.mdb"));
    {
        auto d = testhilfe::Sprachdatenbank_anlegen(sprache, {"Deutsch", "English"});
        // Both language columns get the same text, so a lookup gives the same result whichever of
        // the two is chosen.
        for (const auto& [n, t] : Texte)
            d->execute(QStringLiteral("INSERT INTO Languages (Counter, Deutsch, English) VALUES (?, ?, ?)"),
                       {db::Value(n), db::Value(QString::fromUtf8(t)), db::Value(QString::fromUtf8(t))});
        // This handle is closed before Sprachemodul opens the same file below.
        d->close();
    }
    Sprachemodul::Sprachdatenbank_oeffnen(sprache);

    db = db::Database::open(dir.filePath(QStringLiteral("Test.KD")), db::Database::Options{false, false, true});
    Schema::anlegen(*db);
    // One bound value fills both first-name marks, because ?1 stands in the statement twice.
    db->execute(QStringLiteral("UPDATE Version SET KzTitelvor = '[', KzTitelnach = ']', KzRufnamevor = ?1, "
                               "KzRufnamenach = ?1"),
                {db::Value(QStringLiteral("°"))});
}

void Familie::TearDown()
{
    // GoogleTest calls TearDown even when an ASSERT ended SetUp early, and db is still null then.
    if (db)
        db->close();
    // Sprachemodul holds its databases beyond the single test. They are closed here because the
    // temporary folder is deleted afterwards, with the fixture, and Windows does not delete open
    // files.
    Sprachemodul::Datenbanken_schliessen(QString());
    Sprachemodul::Sprachdatenbank_schliessen();
}

// Birth and death share ?5 and ?6, so both start as the unknown date with the unknown mask. The
// list name is built as "Probe, Paul".
void Familie::person(qint64 nr, const QString& vnamen, const QString& nnamen, const QString& geschlecht, qint64 vater,
                     qint64 mutter)
{
    db->execute(QStringLiteral("INSERT INTO Daten (Counter, vnamen, nnamen, Geburtsname, Titel, geschlecht, "
                               "geburtsdatum, geburt_XX, sterbedatum, sterbe_XX, ca1, ca2, vater, mutter, ort, bild, "
                               "referenz, listname, tafeltext, Kekuel, markierung, marker) "
                               "VALUES (?1, ?2, ?3, ' ', ' ', ?4, ?5, ?6, ?5, ?6, '      ', '      ', ?7, ?8, 0, 0, 0, "
                               "?9, ' ', 0, 0, 0)"),
                {db::Value(nr), db::Value(vnamen), db::Value(nnamen), db::Value(geschlecht),
                 db::Value(double(ZIVIR1::Datum_unbekannt)), db::Value(ZIVIR1::Maske_unbekannt), db::Value(vater),
                 db::Value(mutter), db::Value(nnamen + QStringLiteral(", ") + vnamen)});
}

void Familie::drei_generationen()
{
    // Person n has father 2n and mother 2n + 1, so 3 has 6 and 7. Children are inserted before the
    // parents they name, and 4 to 7 keep 0 for both parents.
    person(1, "Paul", "Probe", "M", 2, 3);
    person(2, "Franz", "Probe", "M", 4, 5);
    person(3, "Maria", "Huber", "W", 6, 7);
    person(4, "Georg", "Probe", "M");
    person(5, "Rosa", "Alt", "W");
    person(6, "Max", "Huber", "M");
    person(7, "Zita", "Moser", "W");
}

namespace {

// Turns entry text into the stored pair. The mask goes in empty and comes back filled:
// "__-__-1901" gives 367, the number of 1 January 1901, with "XX________".
std::pair<double, QString> kodieren(const QString& eingabe)
{
    QString text = eingabe, maske;
    const QString r = ZIVIR1::Datum_pruefen(text, maske);
    return {double(ZIVIR1::Datum_serial(r)), maske};
}

}  // namespace

void Familie::geburt(qint64 nr, const QString& eingabe)
{
    const auto [s, m] = kodieren(eingabe);
    db->execute(QStringLiteral("UPDATE Daten SET geburtsdatum = ?1, geburt_XX = ?2 WHERE Counter = ?3"),
                {db::Value(s), db::Value(m), db::Value(nr)});
}

void Familie::tod(qint64 nr, const QString& eingabe)
{
    const auto [s, m] = kodieren(eingabe);
    db->execute(QStringLiteral("UPDATE Daten SET sterbedatum = ?1, sterbe_XX = ?2 WHERE Counter = ?3"),
                {db::Value(s), db::Value(m), db::Value(nr)});
}

// Writes one column through a table cursor: the index is chosen first, since the seek looks the
// number up in it. If the person is missing, the ASSERT ends only this helper and the calling test
// runs on.
void Familie::setze(qint64 nr, const QString& spalte, const db::Value& wert)
{
    auto t = db->openTable(QStringLiteral("Daten"));
    t->setIndex(QStringLiteral("Counter"));
    t->seek(QStringLiteral("="), {db::Value(nr)});
    ASSERT_FALSE(t->noMatch());
    t->edit();
    t->setField(spalte, wert);
    t->update();
}

qint64 Familie::kekuel(qint64 nr)
{
    return db->scalar(QStringLiteral("SELECT Kekuel FROM Daten WHERE Counter = ?1"), {db::Value(nr)}).toInt();
}

void Familie::ort(qint64 nr, const QString& name)
{
    db->execute(QStringLiteral("INSERT INTO Ort (Counter, Name, Oberort, Bild, Referenz) VALUES (?1, ?2, 0, 0, 0)"),
                {db::Value(nr), db::Value(name)});
}

// The entry text sets the start date alone; the end date is stored as unknown.
void Familie::ereignis(qint64 nr, int art, const QString& eingabe, qint64 ort)
{
    const auto [s, m] = kodieren(eingabe);
    db->execute(QStringLiteral("INSERT INTO Ereignis (Counter, Art, datum_von, datum_von_xx, datum_bis, datum_bis_xx, "
                               "Ort, Bild, Referenz) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, 0, 0)"),
                {db::Value(nr), db::Value(art), db::Value(s), db::Value(m), db::Value(double(ZIVIR1::Datum_unbekannt)),
                 db::Value(ZIVIR1::Maske_unbekannt), db::Value(ort)});
}

void Familie::teilnehmer(qint64 person, qint64 ereignis, const QString& rolle)
{
    db->execute(QStringLiteral("INSERT INTO Ereignis_DS (Quelle, Ziel, Ursprung) VALUES (?1, ?2, ?3)"),
                {db::Value(person), db::Value(ereignis), db::Value(rolle)});
}

// Stores a single row from a to b and none in the other direction, so the order of the arguments
// matters.
void Familie::ehe(qint64 a, qint64 b)
{
    db->execute(QStringLiteral("INSERT INTO Daten_DS (Quelle, Ziel, Art, Personart) VALUES (?1, ?2, 'E', 0)"),
                {db::Value(a), db::Value(b)});
}

void Familie::namenwort(qint64 person, qint64 wort, const QString& text, const QString& art, int stellung)
{
    // The word itself is stored once, so several persons can share it. On a repeated number the
    // text in Namen stays as first given, while the link row below takes the text of this call.
    if (db->scalar(QStringLiteral("SELECT Counter FROM Namen WHERE Counter = ?1"), {db::Value(wort)}).isNull())
        db->execute(QStringLiteral("INSERT INTO Namen (Counter, Namen, Obername, Ort, Referenz) VALUES (?1, ?2, 0, 0, 0)"),
                    {db::Value(wort), db::Value(text)});
    db->execute(QStringLiteral("INSERT INTO Namen_DS (Quelle, Ziel, Namen, Art, Stellung, Ursprung) "
                               "VALUES (?1, ?2, ?3, ?4, ?5, 'D')"),
                {db::Value(person), db::Value(wort), db::Value(text), db::Value(art), db::Value(stellung)});
}

void Familie::marker(const QString& titelvor, const QString& titelnach, const QString& rufvor, const QString& rufnach)
{
    // There is no WHERE, and all four marks are replaced, including those set by SetUp; a mark
    // meant to stay must be passed again.
    db->execute(QStringLiteral("UPDATE Version SET KzTitelvor = ?1, KzTitelnach = ?2, KzRufnamevor = ?3, KzRufnamenach = ?4"),
                {db::Value(titelvor), db::Value(titelnach), db::Value(rufvor), db::Value(rufnach)});
}

void Familie::einstellung(const QString& abschnitt, const QString& schluessel, const QString& wert)
{
    INI::ini_schreiben(Programm::programmIni(), abschnitt, schluessel, wert);
}
