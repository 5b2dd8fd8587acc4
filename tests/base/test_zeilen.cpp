// The record layer's row types on the sample database: every column read, changed, saved and read
// back; a new row saved and read back; a failed save leaves the stored row as it was and
// announces nothing.
#include "base/saetze/ereignis_satz.h"
#include "base/saetze/familie_satz.h"
#include "base/saetze/melder.h"
#include "base/saetze/notiz_satz.h"
#include "base/saetze/ort_satz.h"
#include "base/saetze/person_satz.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <functional>
#include <optional>
#include <tuple>
#include <vector>

#include "zeilenrundreise.h"

using namespace Saetze;
using namespace Zeilenrundreise;

namespace {

// Bundles what the round trip needs for one kind: table name, the functions to read, list, build
// from a row, save and insert, and one that alters a record. That last function has to touch each
// column: one left out would come back equal even if saving lost it.
const Art<Ort> orte{
    "Ort", Orte::lesen, Orte::alle, Orte::aus_zeile, Orte::speichern, Einfuegen<Ort>(Orte::einfuegen), [](Ort& o) {
        o.name += QStringLiteral(" Neu");
        o.soundex = QStringLiteral("Z999");
        // Changes relative to the stored number differ from it whatever the sample holds. The
        // steps 1, 2 and 3 for parent, picture and note also expose swapped columns: three stored
        // zeros become 1, 2 and 3.
        o.oberort += 1;
        o.memo = QStringLiteral("{\\rtf1\\ansi Geändert}");
        o.bild += 2;
        o.referenz += 3;
        // Flips the mark: 0 becomes -1 and anything else 0, so the saved value differs from the
        // stored one either way.
        o.markierung = o.markierung ? 0 : -1;
        o.marker = o.marker ? 0 : 1;
        // Different steps keep the two time stamps apart even if they start equal: 45000.5 becomes
        // 45002 and 45002.75, both exact as doubles, so comparing for equality works.
        o.erfasst += 1.5;
        o.geaendert += 2.25;
    }};

const Art<Notiz> notizen{"Referenz",
                         Notizen::lesen,
                         Notizen::alle,
                         Notizen::aus_zeile,
                         Notizen::speichern,
                         Einfuegen<Notiz>(Notizen::einfuegen),
                         [](Notiz& n) {
                             n.name += QStringLiteral(" Neu");
                             n.memo = QStringLiteral("{\\rtf1\\ansi Geändert}");
                             // The parent note is raised by a step, without regard to whether such
                             // a note exists; only the stored number matters here.
                             n.ober += 1;
                             n.markierung = n.markierung ? 0 : -1;
                             n.marker = n.marker ? 0 : 1;
                             n.erfasst += 1.5;
                             n.geaendert += 2.25;
                         }};

const Art<Person> personen{
    "Daten",
    Personen::lesen,
    [](db::Database& kd) {
        // Personen::alle hands each person to a callback instead of returning a list, so this
        // wrapper collects them to fit the form the other kinds have.
        std::vector<Person> l;
        Personen::alle(kd, [&l](const Person& p) { l.push_back(p); });
        return l;
    },
    Personen::aus_zeile,
    Personen::speichern,
    Personen::einfuegen,
    [](Person& p) {
        // Appending changes empty texts too, so no column depends on what the sample person has
        // filled in.
        for (QString* t : {&p.vnamen, &p.nnamen, &p.geburtsname, &p.titel, &p.listname, &p.tafeltext, &p.ahnennummer,
                           &p.nnsoundex, &p.vnsoundex, &p.guid, &p.onlinememo})
            *t += QStringLiteral("X");
        // Picks the other letter, so the value changes for "M" and for anything else.
        p.geschlecht = p.geschlecht == u"M" ? QStringLiteral("W") : QStringLiteral("M");
        p.geburt_xx = QStringLiteral("XX_12_1900");
        p.sterbe_xx = QStringLiteral("01_XX_1990");
        p.ca1 = QStringLiteral("ca");
        p.ca2 = QStringLiteral("nach");
        p.geburtsdatum = db::Value(p.geburtsdatum.toDouble() + 1);
        // Goes both ways: Null becomes a date and a date becomes Null, so saving has to be able to
        // fill the column and to clear it.
        p.sterbedatum = p.sterbedatum.isNull() ? db::Value(40000.0) : db::Value();
        p.onlinedatum = db::Value(p.onlinedatum.toDouble() + 3);
        // A number column added to the record belongs in this list; without it, a save that drops
        // the column would pass unnoticed.
        for (qint64* z : {&p.vater, &p.mutter, &p.ort, &p.bild, &p.referenz, &p.kekule, &p.plausgeburt, &p.ahnentafel, &p.marker})
            *z += 1;
        // These hold 0 or -1 as yes/no values, so they are flipped rather than counted up; adding
        // 1 to 0 would give a value of another form.
        for (qint64* b : {&p.lebt, &p.online, &p.onlineabfrage, &p.markierung})
            *b = *b ? 0 : -1;
        p.namenrtf = QStringLiteral("{\\rtf1 Name}");
        p.memo = QStringLiteral("{\\rtf1\\ansi Geändert}");
        p.erfasst += 1.5;
        p.geaendert += 2.25;
    }};

// Families give two members more than the other kinds: a column name and a function that extends
// the family's name, so a record passed through it no longer bears the name it was read with.
const Art<Familie> familien{"Familie",
                            Familien::lesen,
                            Familien::alle,
                            Familien::aus_zeile,
                            Familien::speichern,
                            Familien::einfuegen,
                            [](Familie& f) {
                                for (QString* t : {&f.name, &f.start_fam})
                                    *t += QStringLiteral(" Neu");
                                f.text = QStringLiteral("{\\rtf1\\ansi Geändert}");
                                // "J" turns into "N" and anything else, an empty text included,
                                // into "J".
                                f.chronik = f.chronik == u"J" ? QStringLiteral("N") : QStringLiteral("J");
                                for (qint64* z : {&f.ort, &f.bild, &f.referenz, &f.tafel_eins, &f.ahnentafel, &f.marker})
                                    *z += 1;
                                f.erfasst += 1.5;
                                f.geaendert += 2.25;
                            },
                            "Name",
                            [](Familie& f) { f.name += QStringLiteral(" Kopie"); }};

// Events mix plain fields with ones held as db::Value, which can be Null; the changes below treat
// the two differently.
const Art<Ereignis> ereignisse{"Ereignis",
                               Ereignisse::lesen,
                               Ereignisse::alle,
                               Ereignisse::aus_zeile,
                               Ereignisse::speichern,
                               Ereignisse::einfuegen,
                               [](Ereignis& e) {
                                   for (QString* t : {&e.kurztext, &e.listentext, &e.grund, &e.chronik})
                                       *t += QStringLiteral(" Neu");
                                   e.datum_von_xx = QStringLiteral("XX_12_1900");
                                   e.datum_bis_xx = QStringLiteral("01_XX_1990");
                                   // "ca" becomes "nach" and all else "ca", so the column differs
                                   // from its stored text in either case.
                                   e.ca = e.ca == u"ca" ? QStringLiteral("nach") : QStringLiteral("ca");
                                   e.text = QStringLiteral("{\\rtf1\\ansi Geändert}");
                                   e.datum_von = db::Value(e.datum_von.toDouble() + 1);
                                   // As with a person's date of death, a stored end date is
                                   // cleared and a missing one filled.
                                   e.datum_bis = e.datum_bis.isNull() ? db::Value(40000.0) : db::Value();
                                   // The level is held as a db::Value, so it is taken out as a
                                   // number, raised and wrapped again.
                                   e.level = db::Value(e.level.toInt() + 1);
                                   for (qint64* z : {&e.art, &e.ort, &e.bild, &e.referenz, &e.marker})
                                       *z += 1;
                                   for (qint64* b : {&e.bild_chronik, &e.markierung})
                                       *b = *b ? 0 : -1;
                                   e.erfasst += 1.5;
                                   e.geaendert += 2.25;
                               }};

}  // namespace

// Each kind has a test of its own, so a failure names the kind at once; the fixture's gemeldet is
// handed over so the round trip can look at the announcements as well.
TEST_F(Satzzeilen, PlacesRoundTripEveryColumn)
{
    rundreise(*kd, gemeldet, orte);
}
TEST_F(Satzzeilen, NotesRoundTripEveryColumn)
{
    rundreise(*kd, gemeldet, notizen);
}
TEST_F(Satzzeilen, PersonsRoundTripEveryColumn)
{
    rundreise(*kd, gemeldet, personen);
}
TEST_F(Satzzeilen, FamiliesRoundTripEveryColumn)
{
    rundreise(*kd, gemeldet, familien);
}
TEST_F(Satzzeilen, EventsRoundTripEveryColumn)
{
    rundreise(*kd, gemeldet, ereignisse);
}

// A save writes the columns that differ from the stored row: a column left as read keeps what is
// stored, an unset (Null) one included.
TEST_F(Satzzeilen, ASaveLeavesUntouchedColumnsAsStored)
{
    // Only number and name are given, so the other columns checked below start out as Null.
    kd->execute(QStringLiteral("INSERT INTO Ort (Counter, Name) VALUES (900, 'Ohne')"));
    kd->execute(QStringLiteral("INSERT INTO Referenz (Counter, Name) VALUES (900, 'Ohne')"));
    Ort o = *Orte::lesen(*kd, 900);
    // Null reads as 0, which is where a save could go wrong: writing the whole record back would
    // put 0 where nothing was stored.
    EXPECT_EQ(o.oberort, 0);
    o.name = QStringLiteral("Mit");
    EXPECT_TRUE(Orte::speichern(*kd, o));
    Notiz n = *Notizen::lesen(*kd, 900);
    // For the note the memo is the changed field instead of the name, so the two saves cover
    // different columns.
    n.memo = QStringLiteral("Text");
    EXPECT_TRUE(Notizen::speichern(*kd, n));
    // Asks the column directly, since a record read back would show 0 for both Null and a stored
    // 0.
    const auto leer = [this](const char* sql) { return kd->scalar(QString::fromLatin1(sql)).isNull(); };
    EXPECT_EQ(kd->scalar(QStringLiteral("SELECT Name FROM Ort WHERE Counter = 900")).text(), QStringLiteral("Mit"));
    // The record held 0 and the row Null; the save has to take these as equal and leave the column
    // out.
    EXPECT_TRUE(leer("SELECT Oberort FROM Ort WHERE Counter = 900"));
    EXPECT_TRUE(leer("SELECT Memo FROM Ort WHERE Counter = 900"));
    EXPECT_TRUE(leer("SELECT erfasst FROM Ort WHERE Counter = 900"));
    EXPECT_EQ(kd->scalar(QStringLiteral("SELECT Memo FROM Referenz WHERE Counter = 900")).text(), QStringLiteral("Text"));
    EXPECT_TRUE(leer("SELECT Oberreferenz FROM Referenz WHERE Counter = 900"));
    EXPECT_TRUE(leer("SELECT markierung FROM Referenz WHERE Counter = 900"));
}
