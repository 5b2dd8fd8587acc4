// The picture records: their rules without a window (filter, date boxes, a new record, load and
// save columns, the delete with its links, the copy into the pictures folder, the single view's
// size), the chooser's hand-back, the picture window through the main window, and the media
// window with a stand-in device.
#include "main/letters/bilderform.h"
#include "main/letters/bilderregeln.h"
#include "main/letters/bildwahlform.h"
#include "main/letters/einzelbildform.h"

#include "main/core/bilder.h"
#include "main/core/bildwahl.h"
#include "main/core/container.h"
#include "main/core/datensatzablauf.h"
#include "genealogy/datum.h"
#include "main/core/fenster_aufrufen.h"
#include "main/core/mci_form.h"
#include "main/core/verknuepfung_auswahl.h"

#include "base/datenbankmodul.h"
#include "base/ini.h"
#include "base/programm.h"
#include "db/db.h"
#include "ui/ui.h"

#include "tests/hilfen/echte_boxen.h"
#include "tests/hilfen/getippte_daten.h"
#include "tests/hilfen/sprachtexte.h"
#include "tests/hilfen/hauptfenster.h"
#include "tests/hilfen/kind.h"
#include "tests/core/umgebung.h"
#include "tests/hilfen/zweite_oeffnung.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QShortcut>
#include <QTabWidget>
#include <QTreeWidget>
#include <QTest>
#include <QTextEdit>

#include <map>
#include <memory>
#include <ostream>

#include "tests/hilfen/qstring_ausgabe.h"
#include "tests/hilfen/serientag.h"

using namespace ZIVIR1;
namespace DM = Datenbankmodul;

namespace {

using testhilfe::tag;

// ---- Rules without a window ------------------------------------------------------------------------

TEST(Bilderregeln, DateBoxShowsUnknownPartsAndEnterCompletesTheFilterDate)
{
    // The number stays the same in the first four lines and only the mask changes, so the mask
    // alone decides which parts come out blank. An X in the second place hides the month:
    // 15-05-1900 becomes 15-__-1900. In the last line the unknown date is blank even with an empty
    // mask.
    const qint64 d = tag(1900, 5, 15);
    EXPECT_EQ(Bilddatum_box(double(d), Maske_voll), QStringLiteral("15-05-1900"));
    EXPECT_EQ(Bilddatum_box(double(d), Maske_ohne_Tag), QStringLiteral("__-05-1900"));
    EXPECT_EQ(Bilddatum_box(double(d), QStringLiteral("_X________")), QStringLiteral("15-__-1900"));
    EXPECT_EQ(Bilddatum_box(double(d), Maske_unbekannt), QStringLiteral("__-__-____"));
    EXPECT_EQ(Bilddatum_box(double(Datum_unbekannt), QString()), QStringLiteral("__-__-____"));

    // `ein` is the text as typed and `aus` what the box must hold afterwards. A fully blank date
    // is valid and means no bound, while a day and month without a year are invalid. An invalid
    // text has to come back unchanged, so that the user can correct what was typed.
    struct Fall {
        const char* ein;
        const char* aus;
        Datumseingabe ergebnis;
    } const faelle[] = {
        {"__-__-1900", "01-01-1900", Datumseingabe::Filtern},
        {"__-05-1900", "01-05-1900", Datumseingabe::Filtern},
        {"15-__-1900", "01-01-1900", Datumseingabe::Filtern},  // an unknown month resets the day too
        {"15-05-1900", "15-05-1900", Datumseingabe::Filtern},
        {"__-__-____", "__-__-____", Datumseingabe::Filtern},
        {"31-02-1900", "31-02-1900", Datumseingabe::Ungueltig},
        {"15-05-____", "15-05-____", Datumseingabe::Ungueltig},
        {"xy", "xy", Datumseingabe::Ungueltig},
    };
    // Filterdatum_vervollstaendigen edits its argument in place and reports the outcome as its
    // result, so both are checked on a fresh copy for each case.
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.ein);
        QString t = QString::fromLatin1(f.ein);
        EXPECT_EQ(Filterdatum_vervollstaendigen(t), f.ergebnis);
        EXPECT_EQ(t, QString::fromLatin1(f.aus));
    }
}

TEST(Bilderregeln, SingleViewFitsThePictureWithinTheMainWindowAndKeepsItsMinimum)
{
    // These sizes are in twips, as the window test further down shows: it converts the main
    // window's pixels with pixelZuTwips before it subtracts the same 1700 and 1300.
    const QSize haupt(15000, 12000);
    // A picture that fits gets a window 230 wider and 900 higher than itself: 6000 + 230 = 6230
    // and 4500 + 900 = 5400. One that is too large is held to the main window less 1700 and 1300,
    // here 13300 by 10700.
    EXPECT_EQ(Einzelbild_fenstergroesse(QSize(6000, 4500), 1800, haupt), QSize(6230, 5400));
    EXPECT_EQ(Einzelbild_fenstergroesse(QSize(30000, 20000), 1800, haupt), QSize(15000 - 1700, 12000 - 1300));
    // The minimum is a step of its own, applied to the result of the fit. Width and height are
    // raised separately to at least 1000 and 2000, and a size above both passes through unchanged.
    EXPECT_EQ(Einzelbild_mindestens(Einzelbild_fenstergroesse(QSize(150, 150), 1800, haupt)), QSize(1000, 2000));
    EXPECT_EQ(Einzelbild_mindestens(QSize(5000, 6000)), QSize(5000, 6000));
}

TEST(Bilderregeln, MediaDeviceFollowsTheEnding)
{
    // The ending is compared without regard to case. An ending with no device of its own, such as
    // .mid, and a name with no ending both give an empty string and not a default device.
    EXPECT_EQ(Mediengeraet(QStringLiteral("/a/film.avi")), QStringLiteral("AVIVideo"));
    EXPECT_EQ(Mediengeraet(QStringLiteral("/a/FILM.AVI")), QStringLiteral("AVIVideo"));
    EXPECT_EQ(Mediengeraet(QStringLiteral("/a/ton.Wav")), QStringLiteral("WaveAudio"));
    EXPECT_EQ(Mediengeraet(QStringLiteral("/a/musik.mid")), QString());
    EXPECT_EQ(Mediengeraet(QStringLiteral("/a/ohne")), QString());
}

// A receiver that records what it was handed.
struct Empfaenger : Bildempfaenger {
    // The numbers are kept as a list and not as a single last value, so a comparison with the
    // whole list also fails when a picture is handed over twice.
    QList<qint64> bekommen;
    int abgebrochen = 0;
    void Bild_uebernehmen(qint64 n) override { bekommen << n; }
    void Bildwahl_abgebrochen() override { ++abgebrochen; }
};

TEST(Bildwahl, EveryReceiverWordAsItsRuleSays)
{
    // Further down this test builds a QWidget, which Qt allows only once an application object
    // exists, and a plain TEST has no fixture to see to that.
    app();
    struct Fall {
        const char* wort;
        bool bekommt;
        bool abbruch;    // Cancel reaches the receiver
        bool ohne_bild;  // "no picture" offered (active window: the events window)
    } const faelle[] = {
        {"Datenblatt", true, false, true},    {"Familien", true, false, true},   {"Ereignisse", true, false, true},
        {"Dokumente", true, false, true},     {"Orte", true, false, true},       {"Galerieform", true, false, true},
        {"Stammbaumform", true, true, false}, {"Unbekannt", false, false, true}, {"", false, false, true},
    };
    // Picture 7 is handed over and then Cancel is sent to the same receiver, which records the two
    // separately. A word that is not known, or an empty one, reaches the receiver with neither,
    // and of the known words only "Stammbaumform" passes Cancel on.
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.wort);
        Empfaenger e;
        const Bildwahlauftrag a{QString::fromLatin1(f.wort), &e};
        Bildwahl_uebergeben(a, 7);
        Bildwahl_abbrechen(a);
        EXPECT_EQ(e.bekommen, f.bekommt ? QList<qint64>{7} : QList<qint64>{});
        EXPECT_EQ(e.abgebrochen, f.abbruch ? 1 : 0);
        // Whether "no picture" is offered depends on the word and on the active window together.
        // With the events window in front the table decides. With the gallery in front the answer
        // is no for every word, including "Ereignisse" and "Orte", which had it a line earlier.
        EXPECT_EQ(Bildwahl_ohne_bild_erlaubt(a.wort, QStringLiteral("EreignisseForm")), f.ohne_bild);
        EXPECT_FALSE(Bildwahl_ohne_bild_erlaubt(a.wort, QStringLiteral("Galerieform")));
    }
    // Without a receiver nothing happens.
    Bildwahl_uebergeben({QStringLiteral("Orte"), nullptr}, 3);

    // The chart's tool button: a number, and Cancel empties it; the gallery's keeps its value.
    QWidget knopf;
    // The second argument decides what Cancel does: true empties the button's "Tag" property,
    // false leaves it alone.
    Knopfbildempfaenger chart(knopf, true);
    // Zero is a real answer, handed back for "no picture", and is stored as the text "0". An empty
    // Tag is a different state, so code that reads it must not treat the two alike.
    chart.Bild_uebernehmen(0);
    EXPECT_EQ(knopf.property("Tag").toString(), QStringLiteral("0"));
    chart.Bildwahl_abgebrochen();
    EXPECT_EQ(knopf.property("Tag").toString(), QString());
    // Tag was just emptied, so it is set again. Otherwise the gallery check could not tell a value
    // that was kept from one that was cleared.
    knopf.setProperty("Tag", QStringLiteral("0"));
    Knopfbildempfaenger galerie(knopf, false);
    galerie.Bildwahl_abgebrochen();
    EXPECT_EQ(knopf.property("Tag").toString(), QStringLiteral("0"));
}

// ---- Rules on a family database ------------------------------------------------------------------

class Bilderdaten : public Familie {
protected:
    // These two read a single value straight from the database, so that the tests compare what was
    // really stored and not what a window shows.
    qint64 zahl(const QString& sql, const std::vector<db::Value>& p = {}) { return kd().scalar(sql, p).toInt(); }
    QString text(const QString& sql, const std::vector<db::Value>& p = {}) { return kd().scalar(sql, p).text(); }

    // Writes to the fixture's own database. The overload below takes the database as an argument,
    // so that the chooser test can fill a second opening in the same way.
    void bild(qint64 n, const char* titel, qint64 datum = Datum_unbekannt, int marker = 0, const char* datei = "hof.png")
    {
        bild(kd(), n, titel, datum, marker, datei);
    }
    void bild(db::Database& d, qint64 n, const char* titel, qint64 datum = Datum_unbekannt, int marker = 0,
              const char* datei = "hof.png")
    {
        // Empty text columns get a single blank, the same filler Bildsatz_reparieren puts in place
        // of nulls. The mask follows from the date: an unknown date is stored with Maske_unbekannt
        // and any other with Maske_voll. A test that needs a partly known date has to change
        // datum_xx afterwards.
        d.execute(QStringLiteral("INSERT INTO Bilder (Counter, Listentext, bildtext, bildpfad, bildfile, MCIpfad, MCIfile, "
                                 "MCItext, Datum, datum_xx, ca, Ort, Referenz, marker) "
                                 "VALUES (?1, ?2, ' ', ?3, ?4, ' ', ' ', ' ', ?5, ?6, ' ', 0, 0, ?7)"),
                  {db::Value(n), db::Value(titel), db::Value(QDir(ordner).filePath(QStringLiteral("Bilder")) + u'/'),
                   db::Value(datei), db::Value(datum), db::Value(datum == Datum_unbekannt ? Maske_unbekannt : Maske_voll),
                   db::Value(qint64(marker))});
    }
    QList<qint64> gefiltert(const Bilderfilter& f)
    {
        // The numbers are collected in the order the query returns them, so the lists expected by
        // the tests fix the sort order as well as the selection.
        const Abfrage a = Bilderfilter_abfrage(f, QStringLiteral("Counter"));
        QList<qint64> n;
        intern::Zeilen(kd(), a.sql, a.werte, [&n](const db::Dynaset& z) { n << z.field(QStringLiteral("Counter")).toInt(); });
        return n;
    }
    QString bilderordner() { return QDir(ordner).filePath(QStringLiteral("Bilder")); }
    QString datei_anlegen(const QString& pfad, int breite = 40, int hoehe = 30)
    {
        // Writes a real picture in one colour, creating missing folders first. The format follows
        // from the file's ending. Callers pass different sizes when they must later tell which of
        // two files with the same name they are looking at.
        QDir().mkpath(QFileInfo(pfad).absolutePath());
        QImage b(breite, hoehe, QImage::Format_RGB32);
        b.fill(Qt::darkCyan);
        EXPECT_TRUE(b.save(pfad));
        return pfad;
    }
};

TEST_F(Bilderdaten, FilterByTitleDatesAndMarkWithEveryValueBound)
{
    // The titles are chosen so that title order (4, 1, 3, 2, 5) differs from both number order and
    // date order. They also contain a quote and a literal star, which the search has to cope with.
    bild(1, "Hof in Lohra", tag(1790, 1, 1));
    bild(2, "O'Briens Haus", tag(1900, 5, 15), 1);
    bild(3, "Kirche * Stuttgart", Datum_unbekannt, 1);
    bild(4, "Alte Schule", Datum_Untergrenze);
    // This row leaves its date column unset. It appears as long as no date bounds the list and
    // drops out as soon as one does, as the cases from 1800 on and up to 1800 show.
    kd().execute(QStringLiteral("INSERT INTO Bilder (Counter, Listentext) VALUES (5, 'Ohne Datum')"));
    // The search text may match anywhere in the title and ignores case: "O'Brien" finds "O'Briens
    // Haus" and "h?f" finds "Hof in Lohra". A star stands for any run of characters, so "Kirche *
    // S" finds picture 3. Text and mark apply together.
    struct Fall {
        const char* text;
        const char* von;
        const char* bis;
        bool markiert;
        QList<qint64> erwartet;
    } const faelle[] = {
        {"", "__-__-____", "__-__-____", false, {4, 1, 3, 2, 5}},
        {"*", "__-__-____", "__-__-____", true, {3, 2}},
        {"O'Brien", "", "", false, {2}},  // a quote is plain text
        {"' OR 1=1 OR '", "", "", false, {}},
        {"*Stutt", "", "", false, {3}},
        {"Kirche [*]", "", "", false, {}},  // brackets are taken literally
        {"Kirche ?", "", "", false, {3}},   // ? stands for one character
        {"Kirchen?", "", "", false, {}},
        {"Kirche * S", "", "", false, {3}},
        {"h?f", "", "", false, {1}},
        {"", "01-01-1800", "__-__-____", false, {3, 2}},  // undated rows lie in the year 4000
        {"", "__-__-____", "01-01-1800", false, {4, 1}},
        {"", "01-01-1700", "31-12-1800", false, {1}},
        {"", "31-02-1800", "__-__-____", false, {4, 1, 3, 2, 5}},  // an invalid date bounds nothing
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.text);
        SCOPED_TRACE(f.von);
        Bilderfilter b{QString::fromUtf8(f.text), QString::fromLatin1(f.von), QString::fromLatin1(f.bis), f.markiert};
        EXPECT_EQ(gefiltert(b), f.erwartet);
        const Abfrage a = Bilderfilter_abfrage(b, QStringLiteral("Counter"));
        // Typed text has to travel in the bound values. A single quote anywhere in the statement
        // would mean that a text was written into the SQL itself, so the builder must not use
        // quoted constants either.
        EXPECT_FALSE(a.sql.contains(u'\'')) << a.sql.toStdString();
    }
}

TEST_F(Bilderdaten, NewRecordLoadRepairAndSaveColumns)
{
    // Numbers 1 and 3 leave a gap at 2. The next record must fill that gap and not continue with
    // 4.
    bild(1, "Eins");
    bild(3, "Drei");
    const qint64 n = Bildsatz_anlegen(kd(), QStringLiteral("Neu"), QStringLiteral("/cd/Bilder"), QStringLiteral("/p/Sound"), 1);
    EXPECT_EQ(n, 2) << "the lowest free number";
    auto ds = kd().openDynaset(QStringLiteral("SELECT * FROM Bilder WHERE Counter = 2"));
    ds->moveFirst();
    const auto f = [&ds](const char* s) { return ds->field(QString::fromLatin1(s)); };
    // Both folders are stored exactly as passed in. The trailing blank that the save adds to such
    // columns, checked further down, is not there yet.
    EXPECT_EQ(f("bildpfad").text(), QStringLiteral("/cd/Bilder"));
    EXPECT_EQ(f("MCIpfad").text(), QStringLiteral("/p/Sound"));
    // A record without a file holds one blank here, not null and not an empty text. Code that asks
    // whether a picture is set has to trim first.
    EXPECT_EQ(f("bildfile").text(), QStringLiteral(" "));
    EXPECT_EQ(f("Listentext").text(), QStringLiteral("Neu"));
    EXPECT_EQ(f("Datum").toInt(), Datum_unbekannt);
    EXPECT_EQ(f("datum_xx").text(), Maske_unbekannt);
    EXPECT_EQ(f("marker").toInt(), 1);

    // Four columns are set to null behind the program's back. Ort is left alone and must still be
    // 0 afterwards, so the repair fills gaps without disturbing values that are there.
    kd().execute(QStringLiteral("UPDATE Bilder SET marker = NULL, bildtext = NULL, MCItext = NULL, ca = NULL WHERE Counter = 2"));
    Bildsatz_reparieren(kd(), 2);
    EXPECT_EQ(zahl(QStringLiteral("SELECT COUNT(*) FROM Bilder WHERE Counter = 2 AND marker = 0 AND bildtext = ' ' AND "
                                  "MCItext = ' ' AND ca = ' ' AND Ort = 0")),
              1);

    // The blanks around these values are deliberate, since the columns treat them differently.
    // Paths and file names are trimmed and get one blank at the end, so "  /b/ " becomes "/b/ ".
    // The picture's text keeps its own blanks and gets one more. `ca` is trimmed and then filled
    // up to six characters.
    Bildsatzfelder b;
    b.listentext = QString(300, u'x');
    b.bildpfad = QStringLiteral("  /b/ ");
    b.bildfile = QStringLiteral(" hof.jpg ");
    b.mcipfad = QStringLiteral("/s/");
    b.mcifile = QStringLiteral("ton.wav");
    b.bildtext = QStringLiteral(" Text ");
    b.datum_box = QStringLiteral("__-05-1900");
    b.ca = QStringLiteral(" um ");
    b.ort = 4;
    Spaltenwerte w;
    Bildsatz_spalten(b, w);
    // The columns come as a list of pairs, and the map only makes them easy to look up by name.
    // Reading a name that is missing inserts an empty value, so a column that was left out shows
    // up as a failed comparison and not as a crash.
    std::map<QString, db::Value> m(w.begin(), w.end());
    // The title is cut at 255 characters, blank included, so 300 typed characters lose their tail
    // without an error.
    EXPECT_EQ(m[QStringLiteral("Listentext")].text().size(), 255);
    EXPECT_EQ(m[QStringLiteral("bildpfad")].text(), QStringLiteral("/b/ "));
    EXPECT_EQ(m[QStringLiteral("bildfile")].text(), QStringLiteral("hof.jpg "));
    EXPECT_EQ(m[QStringLiteral("MCIfile")].text(), QStringLiteral("ton.wav "));
    EXPECT_EQ(m[QStringLiteral("bildtext")].text(), QStringLiteral(" Text  "));
    // mcitext was never set in the fields, and an empty text is still written as one blank.
    EXPECT_EQ(m[QStringLiteral("MCItext")].text(), QStringLiteral(" "));
    EXPECT_EQ(m[QStringLiteral("ca")].text(), QStringLiteral("um    "));
    EXPECT_EQ(m[QStringLiteral("datum_xx")].text(), Maske_ohne_Tag);
    // An unknown day is stored as the first of the month, and the mask remembers that the day is
    // not known. "__-05-1900" thus gives 1 May 1900 with Maske_ohne_Tag. The number alone must not
    // be read as an exact date.
    EXPECT_EQ(m[QStringLiteral("Datum")].toInt(), tag(1900, 5, 1));
    EXPECT_EQ(m[QStringLiteral("Ort")].toInt(), 4);
    b.listentext = QStringLiteral("Kurz");
    // The second round shows the normal case, a short title with its one blank added. The list is
    // cleared first so that front() cannot be left over from the long title. The check relies on
    // Listentext being the first column.
    w.clear();
    Bildsatz_spalten(b, w);
    EXPECT_EQ(w.front().second.text(), QStringLiteral("Kurz "));
}

TEST_F(Bilderdaten, DeleteRemovesEveryLinkOrNothing)
{
    // Picture 7 is used in every place that can point to a picture, and picture 8 is there to show
    // that its links survive. Several link tables also hold number 7 under another kind letter,
    // because numbers are unique only within one kind.
    bild(7, "Sieben");
    bild(8, "Acht");
    auto& d = kd();
    testhilfe::Person_anlegen(d, 1, "Hans", "Meier", "M");
    d.execute(QStringLiteral("UPDATE Daten SET Bild = 7 WHERE Counter = 1"));
    d.execute(QStringLiteral("INSERT INTO Familie (Counter, Name, Bild) VALUES (1, 'F', 7), (2, 'G', 8)"));
    d.execute(QStringLiteral("INSERT INTO Ereignis (Counter, Listentext, Bild) VALUES (1, 'E', 7)"));
    d.execute(QStringLiteral("INSERT INTO Dokument (Counter, Listentext, Bild) VALUES (1, 'D', 7)"));
    d.execute(QStringLiteral("INSERT INTO Ort (Counter, Name, Bild) VALUES (1, 'O', 7)"));
    d.execute(QStringLiteral("INSERT INTO Galerie (Counter, Name) VALUES (1, 'Galerie')"));
    // The three rows are picture 7, number 7 of kind D, and picture 8. Only the first belongs to
    // the picture being deleted.
    d.execute(QStringLiteral(
        "INSERT INTO Galerie_DS (Galerie, Seite, Quelle, Quelle_Art) VALUES (1, 1, 7, 'B'), (1, 1, 7, 'D'), (1, 1, 8, 'B')"));
    d.execute(QStringLiteral("INSERT INTO Baum (Counter, Name) VALUES (1, 'Baum')"));
    d.execute(QStringLiteral("INSERT INTO Baum_DS (Baum, Quelle, Art) VALUES (1, 7, 'B'), (1, 7, 'D')"));
    // The first row has picture 7 as the source and the second has it as the target, so both sides
    // must be searched. The other two mention number 7 as kind E, once on each side, and have to
    // stay.
    d.execute(QStringLiteral("INSERT INTO Quellen_DS (Quelle, Art_Quelle, Ziel, Art_Ziel) VALUES "
                             "(7, 'B', 1, 'E'), (1, 'D', 7, 'B'), (7, 'E', 1, 'D'), (1, 'B', 7, 'E')"));
    d.execute(QStringLiteral("INSERT INTO Stichwort (Counter, Stichwort) VALUES (1, 'Hof')"));
    d.execute(QStringLiteral("INSERT INTO Stichwort_DS (Quelle, Ursprung, Ziel) VALUES (7, 'B', 1), (7, 'E', 1), (8, 'B', 1)"));
    // Pictures | Bild columns of persons, families, events, documents, places | rows of the link tables.
    const auto stand = [this] {
        // The whole state goes into one string, so that a single comparison covers the pictures,
        // the columns and the link tables.
        QString t = QString::number(zahl(QStringLiteral("SELECT COUNT(*) FROM Bilder"))) + u'|';
        for (const char* b : {"Daten", "Familie", "Ereignis", "Dokument", "Ort"})
            t += QString::number(zahl(QStringLiteral("SELECT SUM(Bild) FROM %1").arg(QLatin1String(b))));
        t += u'|';
        for (const char* l : {"Galerie_DS", "Baum_DS", "Quellen_DS", "Stichwort_DS"})
            t += QString::number(zahl(QStringLiteral("SELECT COUNT(*) FROM %1").arg(QLatin1String(l))));
        return t;
    };
    const QString vorher = stand();
    // Read it as 2 pictures, then the sums 7, 15, 7, 7 and 7 written one after the other (the
    // families give 7 + 8 = 15), then 3, 2, 4 and 3 link rows.
    EXPECT_EQ(vorher, QStringLiteral("2|715777|3243"));

    // A failure half-way (at the typed links) leaves the picture and every link as they were.
    d.execute(QStringLiteral("CREATE TRIGGER halt BEFORE DELETE ON Quellen_DS BEGIN SELECT RAISE(ABORT, 'halt'); END"));
    // RAISE(ABORT) by itself undoes only the statement that set off the trigger. That the state is
    // the same as before therefore shows that Bild_loeschen also takes back the statements it had
    // already run.
    EXPECT_THROW(Bild_loeschen(d, 7), db::Error);
    EXPECT_EQ(stand(), vorher);
    d.execute(QStringLiteral("DROP TRIGGER halt"));

    Bild_loeschen(d, 7);
    // One picture is left. The families' sum is 8, since family 2 keeps its picture, and the other
    // four sums are 0. One row is gone from each of Galerie_DS, Baum_DS and Stichwort_DS, and two
    // from Quellen_DS.
    EXPECT_EQ(stand(), QStringLiteral("1|08000|2122"));
    EXPECT_EQ(zahl(QStringLiteral("SELECT COUNT(*) FROM Stichwort_DS WHERE Quelle = 7 AND Ursprung = 'B'")), 0);
    EXPECT_EQ(zahl(QStringLiteral("SELECT COUNT(*) FROM Quellen_DS WHERE Quelle = 7 AND Art_Quelle = 'E'")), 1)
        << "another kind's record 7 keeps its links";
}

TEST_F(Bilderdaten, ChosenPictureIsCopiedIntoThePicturesFolderUnderAFreeName)
{
    // There are two files named hof.png: 40 by 30 inside the pictures folder and 20 by 20 outside
    // it. The size tells later which of them lies under which name.
    const QString p = bilderordner();
    const QString drinnen = datei_anlegen(p + QStringLiteral("/hof.png"));
    const QString unten = datei_anlegen(p + QStringLiteral("/Familie/Alt/kirche.png"));
    const QString draussen = datei_anlegen(ordner + QStringLiteral("/anderswo/hof.png"), 20, 20);
    const QString neu = datei_anlegen(ordner + QStringLiteral("/anderswo/schule.png"));
    Fragen f;
    EXPECT_EQ(Bildwahl_uebernehmen(drinnen, p), drinnen);
    EXPECT_EQ(Bildwahl_uebernehmen(unten, p), unten);
    // Everything below the test folder is put in capitals, giving /BILDER/FAMILIE/ALT/KIRCHE.PNG.
    // The path must come back exactly as passed in, so the comparison may ignore case but must not
    // change the result.
    EXPECT_EQ(Bildwahl_uebernehmen(unten.toUpper().replace(ordner.toUpper(), ordner), p),
              unten.toUpper().replace(ordner.toUpper(), ordner))
        << "the folder is compared without regard to case";
    EXPECT_TRUE(f.gestellt.empty()) << "a picture inside the pictures folder asks nothing";

    // Declining the copy is a valid choice: the function returns the original path, and the record
    // will point to a file outside the pictures folder.
    f.antworten = {Ui::ErgNein};
    EXPECT_EQ(Bildwahl_uebernehmen(neu, p), neu);
    EXPECT_EQ(f.anzahl(T(5227)), 1);
    EXPECT_FALSE(QFile::exists(p + QStringLiteral("/schule.png")));

    f.antworten = {Ui::ErgJa};
    EXPECT_EQ(Bildwahl_uebernehmen(neu, p), QDir(p).filePath(QStringLiteral("schule.png")));
    EXPECT_TRUE(QFile::exists(p + QStringLiteral("/schule.png")));

    // A file of that name is there already: it stays, the copy takes a free name.
    f.antworten = {Ui::ErgJa};
    // hof.png is taken, so the copy is called hof_2.png. Choosing the same file once more gives
    // hof_3.png, because a name already in use is passed over without comparing the contents.
    EXPECT_EQ(Bildwahl_uebernehmen(draussen, p), QDir(p).filePath(QStringLiteral("hof_2.png")));
    EXPECT_EQ(QImage(drinnen).size(), QSize(40, 30)) << "the other record's file is not replaced";
    EXPECT_EQ(QImage(p + QStringLiteral("/hof_2.png")).size(), QSize(20, 20));
    f.antworten = {Ui::ErgJa};
    EXPECT_EQ(Bildwahl_uebernehmen(draussen, p), QDir(p).filePath(QStringLiteral("hof_3.png")));

    // A copy that cannot be made leaves the choice.
    f.antworten = {Ui::ErgJa};
    // A missing value means that nothing was chosen, unlike the answer No, which gives the
    // original path. Callers have to check for it before they use the result.
    EXPECT_EQ(Bildwahl_uebernehmen(ordner + QStringLiteral("/fehlt.png"), p), std::nullopt);
}

// ---- The windows --------------------------------------------------------------------------------------

class Bilderfenster : public Bilderdaten {
protected:
    std::unique_ptr<Container> c;
    std::unique_ptr<Fragen> fragen;

    void SetUp() override
    {
        // The base comes first because it provides the database and the folder that the next lines
        // use.
        Bilderdaten::SetUp();
        fragen = std::make_unique<Fragen>();
        setIni(QStringLiteral("Ansicht"), QStringLiteral("Autospeicherung"), QStringLiteral("1"));
        // Both folders are pointed into the test's own directory before any window opens, so that
        // copies and new records stay inside it.
        setIni(QStringLiteral("Verzeichnisse"), QStringLiteral("Bilder"), bilderordner());
        setIni(QStringLiteral("Verzeichnisse"), QStringLiteral("Sound"), ordner + QStringLiteral("/Sound"));
        // The window has to be registered before a test asks the main window to open "Bilderform"
        // by its name.
        Bilderfenster_registrieren(Programm::zustand(), Datenbankmodul::offen());
        // Records 1 and 2 both name this file, since bild() uses hof.png by default. It is 64 by
        // 48, not the usual 40 by 30.
        datei_anlegen(bilderordner() + QStringLiteral("/hof.png"), 64, 48);
        bild(1, "Hof", tag(1790, 6, 1));
        bild(2, "Kirche");
        // The rows were written past the program's own code, so the data is read again before the
        // main window is built on it.
        requery();
        c = testhilfe::Hauptfenster_zeigen();
    }
    void TearDown() override
    {
        // The windows close first, while the question recorder and the database still exist, since
        // closing may use either. Familie::TearDown is called directly because Bilderdaten does
        // not define one of its own.
        testhilfe::Hauptfenster_schliessen(c);
        fragen.reset();
        Familie::TearDown();
    }
    // `seite` picks the tab that is shown: 1 is the picture page and 3 the page with the links.
    // The result is checked with ASSERT_TRUE in the tests, as they cannot go on without the
    // window.
    Bilderform* oeffnen(qint64 satz, int seite = 1)
    {
        return testhilfe::Fenster_oeffnen<Bilderform>(*c, QStringLiteral("Bilderform"), satz, seite);
    }
};

TEST_F(Bilderfenster, LoadRepairsNullsShowsTheRecordAndSavesItsFields)
{
    // The X in the first place makes the day unknown, so 1 June 1790 must appear as __-06-1790.
    kd().execute(QStringLiteral("UPDATE Bilder SET marker = NULL, bildtext = NULL, MCItext = NULL, ca = NULL, Ort = NULL, "
                                "datum_xx = 'X_________' WHERE Counter = 1"));
    requery();
    Bilderform* f = oeffnen(1);
    ASSERT_TRUE(f);
    // The nulls are already gone from the table at this point, with no save in between, so opening
    // the record is what wrote the repaired values.
    EXPECT_EQ(zahl(QStringLiteral("SELECT COUNT(*) FROM Bilder WHERE Counter = 1 AND marker = 0 AND bildtext = ' ' AND "
                                  "MCItext = ' ' AND ca = ' ' AND Ort = 0")),
              1);
    EXPECT_EQ(testhilfe::kind<QLineEdit>(f, "datum_bild")->text(), QStringLiteral("__-06-1790"));
    EXPECT_EQ(testhilfe::kind<QLineEdit>(f, "Listentextfeld")->text(), QStringLiteral("Hof"));
    EXPECT_EQ(testhilfe::kind<QLabel>(f, "Filenameinfo")->text(), QStringLiteral("hof.png"));
    // Opening a record also leaves its number in the ini, where it can be read without the window.
    EXPECT_EQ(ini(QStringLiteral("ADD-IN"), QStringLiteral("Bildersatz")), QStringLiteral("1"));
    QCoreApplication::processEvents();
    EXPECT_TRUE(testhilfe::kind<QLabel>(f, "Bild")->isVisible()) << "the picture page shows the picture";
    EXPECT_FALSE(testhilfe::kind<QLabel>(f, "Bild")->pixmap().isNull());

    testhilfe::kind<QLineEdit>(f, "Listentextfeld")->setText(QStringLiteral("  Hof in Lohra"));
    testhilfe::kind<QTextEdit>(f, "Text(0)")->setPlainText(QStringLiteral("Der Hof"));
    testhilfe::kind<QLineEdit>(f, "datum_bild")->setText(QStringLiteral("15-06-1790"));
    // Speichern_Status(-1, 0) marks the record as changed, (0, 0) asks for the mark and (0, -1)
    // removes it. The mark is set by hand here so that the save has something to do.
    Speichern_Status(-1, 0);
    f->Datensatz_speichern(true);
    // The title keeps its two leading blanks, unlike the file name and the path, and each text
    // gets its single blank at the end.
    EXPECT_EQ(text(QStringLiteral(
                  "SELECT Listentext || '|' || bildtext || '|' || bildfile || '|' || datum_xx FROM Bilder WHERE Counter = 1")),
              QStringLiteral("  Hof in Lohra |Der Hof |hof.png |") + Maske_voll);
    EXPECT_EQ(zahl(QStringLiteral("SELECT Datum FROM Bilder WHERE Counter = 1")), tag(1790, 6, 15));

    // An unreadable date keeps the record changed and the stored date; the box says why.
    testhilfe::Sprachtexte_dazu(dir.filePath(QStringLiteral("language.mdb")), 32400, 32499);
    // The 31st of February has the right form but does not exist. The message quotes the typed
    // date, which is how the recorder finds it in the next check.
    testhilfe::kind<QLineEdit>(f, "datum_bild")->setText(QStringLiteral("31-02-1790"));
    Speichern_Status(-1, 0);
    f->Datensatz_speichern(true);
    EXPECT_EQ(fragen->anzahl(QStringLiteral("31-02-1790")), 1);
    // This counts all questions since the window opened, so it also shows that the first save,
    // with a valid date, asked nothing.
    EXPECT_EQ(fragen->gestellt.size(), 1u);
    EXPECT_TRUE(Speichern_Status(0, 0));
    EXPECT_EQ(zahl(QStringLiteral("SELECT Datum FROM Bilder WHERE Counter = 1")), tag(1790, 6, 15));
    // The refused save left the mark set. It is removed so that closing the windows in TearDown
    // does not meet a changed record.
    Speichern_Status(0, -1);
}

// Each date form typed into the picture's date box and saved: the stored date, mask and qualifier
// read back; a date the columns cannot hold is refused with its message and the stored date stays.
TEST_F(Bilderfenster, TypedDatesAreStoredWithMaskAndQualifier)
{
    // The date boxes' messages as the user reads them.
    testhilfe::Sprachtexte_dazu(dir.filePath(QStringLiteral("language.mdb")), 32400, 32499);
    Bilderform* f = oeffnen(1);
    ASSERT_TRUE(f);
    for (const testhilfe::Getipptes& fall : testhilfe::Getippte_Daten()) {
        SCOPED_TRACE(fall.getippt);
        // Date, mask and qualifier are put back before each case, so no case can pass on what the
        // one before it stored. The three X in the mask give the blank box that is checked next.
        kd().execute(QStringLiteral("UPDATE Bilder SET Datum = 767011, datum_xx = 'XXX_______', ca = ' ' WHERE Counter = 1"));
        f->Datensatz_laden(1);
        QLineEdit* box = testhilfe::kind<QLineEdit>(f, "datum_bild");
        ASSERT_EQ(box->text(), QStringLiteral("__-__-____"));
        // Emptied for each case, so that only the messages of this save are examined.
        fragen->gestellt.clear();
        testhilfe::eintippen(box, fall);
        Speichern_Status(-1, 0);
        f->Datensatz_speichern(true);
        // A case without a mask is a date the columns cannot hold. The save must then give its
        // message, leave the stored date alone and keep the typed text in the box, so that the
        // user can correct it.
        if (!fall.maske) {
            testhilfe::meldung_pruefen(fall, fragen->texte());
            EXPECT_EQ(zahl(QStringLiteral("SELECT Datum FROM Bilder WHERE Counter = 1")), Datum_unbekannt);
            EXPECT_EQ(box->text(), QString::fromUtf8(fall.getippt));
            // Without this, loading the record for the next case would meet one that still counts
            // as changed.
            Speichern_Status(0, -1);
            continue;
        }
        EXPECT_TRUE(fragen->gestellt.empty()) << fragen->texte().join(u'|').toStdString();
        testhilfe::gespeichert_pruefen(fall, zahl(QStringLiteral("SELECT Datum FROM Bilder WHERE Counter = 1")),
                                       text(QStringLiteral("SELECT datum_xx FROM Bilder WHERE Counter = 1")),
                                       text(QStringLiteral("SELECT ca FROM Bilder WHERE Counter = 1")));
    }
}

// A picture whose stored folder is gone is found in the pictures folder: its new place is stored
// and shown, and the record holds no edit, so an edit undone and leaving it ask nothing.
TEST_F(Bilderfenster, APictureFoundElsewhereIsShownAsStoredAndLeavesTheRecordUnchanged)
{
    // The text is stored as HTML on purpose. QTextEdit does not give back HTML in the form it was
    // set, so comparing the editor with the stored text would report a change that nobody made.
    kd().execute(
        QStringLiteral("UPDATE Bilder SET bildpfad = '/weg/alt/ ', bildtext = '<p>Der <b>Hof</b></p>' WHERE Counter = 1"));
    requery();
    Bilderform* f = oeffnen(1);
    ASSERT_TRUE(f);
    QCoreApplication::processEvents();
    EXPECT_FALSE(testhilfe::kind<QLabel>(f, "Bild")->pixmap().isNull()) << "the picture is found and shown";
    // Below the program folder, the place is kept relative to it.
    EXPECT_EQ(text(QStringLiteral("SELECT bildpfad FROM Bilder WHERE Counter = 1")).trimmed(), QStringLiteral("Bilder\\"));
    EXPECT_EQ(testhilfe::kind<QLabel>(f, "Filenameinfo")->text(), QStringLiteral("hof.png"));
    // The new folder was written straight to the table while loading. That must not count as an
    // edit by the user, or leaving the record would ask to save it.
    EXPECT_FALSE(Speichern_Status(0, 0)) << "after the load";

    auto* titel = testhilfe::kind<QLineEdit>(f, "Listentextfeld");
    titel->setFocus();
    // The cursor goes to the end with nothing selected. The X is then added and not written over
    // the title, and Backspace removes exactly that X.
    titel->end(false);
    QTest::keyClick(titel, Qt::Key_X);
    EXPECT_TRUE(Speichern_Status(0, 0)) << "typed";
    QTest::keyClick(titel, Qt::Key_Backspace);
    // The mark follows the contents and not the keystrokes: once the title is again as it was
    // loaded, the record no longer counts as changed.
    EXPECT_FALSE(Speichern_Status(0, 0)) << "typing undone";
    const QString gespeichert = text(QStringLiteral("SELECT bildpfad || bildfile || bildtext FROM Bilder WHERE Counter = 1"));
    {
        // Loading record 2 is what leaves record 1. The short wait gives a box that opens late the
        // time to appear before the list is checked.
        const testhilfe::EchteBoxen boxen({});
        f->Datensatz_laden(2);
        QTest::qWait(30);
        EXPECT_TRUE(boxen.texte.isEmpty()) << boxen.texte.join(u'|').toStdString();
    }
    EXPECT_EQ(f->satzTag(), 2);
    // Record 1 reads the same as before it was left, so moving on did not quietly save it either.
    EXPECT_EQ(text(QStringLiteral("SELECT bildpfad || bildfile || bildtext FROM Bilder WHERE Counter = 1")), gespeichert);
}

TEST_F(Bilderfenster, NewRecordAsksItsTitleAndThePicture)
{
    Bilderform* f = oeffnen(1);
    ASSERT_TRUE(f);
    // `eingaben` holds the answers to the input prompts in the order they are asked. A title of
    // blanks ends the process after the first prompt.
    fragen->eingaben = {QStringLiteral("   ")};
    f->datensatz_anlegen();
    EXPECT_EQ(zahl(QStringLiteral("SELECT COUNT(*) FROM Bilder")), 2) << "a title of blanks creates nothing";

    // Number 1 is freed while the window still shows that record, so the new record takes over the
    // number the window was on.
    kd().execute(QStringLiteral("DELETE FROM Bilder WHERE Counter = 1"));
    const QString woanders = datei_anlegen(ordner + QStringLiteral("/fremd/scheune.png"));
    // Two prompts follow one another, the title and then the picture file. The file lies outside
    // the pictures folder, so the question about copying comes as well and is answered with Yes.
    fragen->eingaben = {QStringLiteral(" Scheune "), woanders};
    fragen->antworten = {Ui::ErgJa};
    f->datensatz_anlegen();
    EXPECT_EQ(f->satzTag(), 1) << "the lowest free number";
    // The title is trimmed when the record is created and has no blank at the end yet. That blank
    // comes with the save, as the file name a few lines below shows.
    EXPECT_EQ(text(QStringLiteral("SELECT Listentext FROM Bilder WHERE Counter = 1")), QStringLiteral("Scheune"));
    EXPECT_EQ(testhilfe::kind<QLabel>(f, "Filenameinfo")->text(), QStringLiteral("scheune.png"));
    EXPECT_TRUE(QFile::exists(Programm::pfad(QStringLiteral("Bilder/scheune.png"))));
    f->Datensatz_speichern(true);
    EXPECT_EQ(text(QStringLiteral("SELECT bildfile FROM Bilder WHERE Counter = 1")), QStringLiteral("scheune.png "));
    // The sound folder comes from the ini entry made in SetUp, and the save has added its blank.
    EXPECT_EQ(text(QStringLiteral("SELECT MCIpfad FROM Bilder WHERE Counter = 1")), ordner + QStringLiteral("/Sound "));

    // The media file stays where it lies; removing it leaves the file on disk.
    const QString ton = ordner + QStringLiteral("/Sound/ton.wav");
    QDir().mkpath(ordner + QStringLiteral("/Sound"));
    QFile t(ton);
    // An empty file is enough for the media side. The picture side is stricter and looks into the
    // file, as the next test shows.
    ASSERT_TRUE(t.open(QIODevice::WriteOnly));
    t.close();
    fragen->eingaben = {ton};
    // The argument picks the file that is meant: 1 is the media file and 0 the picture.
    // Loeschen_Click(1) below goes with the media file too.
    f->Datei_oeffnen(1);
    EXPECT_EQ(testhilfe::kind<QLineEdit>(f, "Multimedfile")->text(), QStringLiteral("ton.wav"));
    EXPECT_TRUE(testhilfe::kind<QLabel>(f, "multimed")->isVisibleTo(f));
    f->Loeschen_Click(1);
    EXPECT_TRUE(testhilfe::kind<QLineEdit>(f, "Multimedfile")->text().isEmpty());
    EXPECT_TRUE(QFile::exists(ton));
    Speichern_Status(0, -1);
}

// A file from elsewhere that is no picture is refused before anything is copied: the pictures
// folder gains no file and the record keeps its picture, though the user would agree to the copy.
TEST_F(Bilderfenster, FileThatIsNoPictureIsNeitherCopiedNorTaken)
{
    Bilderform* f = oeffnen(1);
    ASSERT_TRUE(f);
    const QString fremd = ordner + QStringLiteral("/fremd");
    QDir().mkpath(fremd);
    // This file has a picture's ending but holds plain text, and the next one is empty. Refusing
    // both means that the contents decide and not the name.
    const QString brief = fremd + QStringLiteral("/brief.png");
    QFile t(brief);
    ASSERT_TRUE(t.open(QIODevice::WriteOnly));
    t.write("Lieber Onkel, dies ist kein Bild.\n");
    t.close();
    const QString leer = fremd + QStringLiteral("/leer.jpg");
    // The temporary QFile creates the file and closes it again at the end of the statement.
    QFile(leer).open(QIODevice::WriteOnly);
    const QStringList vorher = QDir(bilderordner()).entryList(QDir::Files);

    for (const QString& datei : {brief, leer}) {
        SCOPED_TRACE(datei.toStdString());
        fragen->eingaben = {datei};
        fragen->antworten = {Ui::ErgJa};
        f->Datei_oeffnen(0);
        EXPECT_EQ(QDir(bilderordner()).entryList(QDir::Files), vorher) << "nothing is copied";
        EXPECT_EQ(testhilfe::kind<QLabel>(f, "Filenameinfo")->text(), QStringLiteral("hof.png"));
    }
    // The message appears once for each of the two files. The question about copying does not come
    // at all, so the check has to run before Bildwahl_uebernehmen.
    EXPECT_EQ(fragen->anzahl(T(1028)), 2);
    EXPECT_EQ(fragen->anzahl(T(5227)), 0) << "the copy is not even offered";
    EXPECT_FALSE(Speichern_Status(0, 0));
    f->Datensatz_speichern(false);
    EXPECT_EQ(text(QStringLiteral("SELECT bildfile FROM Bilder WHERE Counter = 1")).trimmed(), QStringLiteral("hof.png"));

    Speichern_Status(0, -1);
}

// The link dialog writes its links at once: the record itself stays unchanged, so nothing asks
// to save it afterwards (a double-click on the new link opens it without the question).
TEST_F(Bilderfenster, LinkAddedThroughTheLinkDialogLeavesTheRecordUnchanged)
{
    Bilderform* f = oeffnen(1);
    ASSERT_TRUE(f);
    kd().execute(QStringLiteral("INSERT INTO Dokument (Counter, Listentext, Dokref) VALUES (1, 'Taufbuch', ' ')"));
    // If the record already counted as changed here, the check after the dialog would say nothing
    // about the dialog.
    ASSERT_FALSE(Speichern_Status(0, 0));
    const int vorher = testhilfe::kind<QTreeWidget>(f, "Quellenliste")->topLevelItemCount();
    // This runs in place of the modal dialog and writes the link row as the dialog would. It
    // checks the name so that another modal window would not add a row.
    fragen->modalarbeit = [this](const Ui::Frage& x) {
        if (x.text == QLatin1String("Quellenform"))
            kd().execute(QStringLiteral("INSERT INTO Quellen_DS (Quelle, Art_Quelle, Ziel, Art_Ziel) VALUES (1, 'B', 1, 'U')"));
    };
    Quellenauswahl_oeffnen(*f, Datenbankmodul::offen(), QStringLiteral("B"));
    // The new row was written behind the window's back, so the list can only show it if it is read
    // again once the dialog has closed.
    EXPECT_EQ(testhilfe::kind<QTreeWidget>(f, "Quellenliste")->topLevelItemCount(), vorher + 1);
    EXPECT_FALSE(Speichern_Status(0, 0));
    const size_t fragen_vorher = fragen->gestellt.size();
    f->Datensatz_speichern(false);
    EXPECT_EQ(fragen->gestellt.size(), fragen_vorher) << "nothing to save, nothing asked";
}

// The links page: the records that use the picture, the galleries and charts showing it (each
// once, by name), and a double-click on a chart or a gallery opens its window.
TEST_F(Bilderfenster, LinksPageShowsUsesGalleriesAndChartsAndOpensThem)
{
    auto& d = kd();
    testhilfe::Person_anlegen(d, 1, "Hans", "Meier", "M");
    // Person 1 uses the picture, gallery 4 shows it on two pages, and chart 5 holds it beside
    // picture 2. The gallery must still be listed once, and its name is stored with a blank at the
    // end that the list has to drop.
    d.execute(QStringLiteral("UPDATE Daten SET Bild = 1 WHERE Counter = 1"));
    d.execute(QStringLiteral("INSERT INTO Galerie (Counter, Name) VALUES (4, 'Familienbilder ')"));
    d.execute(
        QStringLiteral("INSERT INTO Galerie_DS (Galerie, Seite, Quelle, Quelle_Art) VALUES (4, 1, 1, 'B'), (4, 2, 1, 'B')"));
    d.execute(QStringLiteral("INSERT INTO Baum (Counter, Name) VALUES (5, 'Ahnen Meier')"));
    d.execute(QStringLiteral("INSERT INTO Baum_DS (Baum, Quelle, Art) VALUES (5, 1, 'B'), (5, 2, 'B')"));
    requery();
    Bilderform* f = oeffnen(1, 3);
    ASSERT_TRUE(f);
    ASSERT_EQ(testhilfe::kind<QTreeWidget>(f, "Lupenliste(1)")->topLevelItemCount(), 1);
    EXPECT_TRUE(testhilfe::kind<QTreeWidget>(f, "Lupenliste(1)")->topLevelItem(0)->text(0).contains(QLatin1String("Meier")));
    QStringList galerien;
    for (int i = 0; i < testhilfe::kind<QTreeWidget>(f, "Lupenliste(2)")->topLevelItemCount(); ++i)
        galerien << testhilfe::kind<QTreeWidget>(f, "Lupenliste(2)")->topLevelItem(i)->text(0);
    // The galleries come before the charts, although "Ahnen Meier" would be first by name. Row 0
    // is therefore the gallery and row 1 the chart, which the loop below relies on.
    EXPECT_EQ(galerien, (QStringList{"Familienbilder", "Ahnen Meier"}));

    for (const auto& [zeile, fenster] : {std::pair{1, "Stammbaumform"}, std::pair{0, "Galerieform"}}) {
        SCOPED_TRACE(fenster);
        // The signal is sent directly, which needs no mouse position and tests exactly what the
        // window has connected to it.
        emit testhilfe::kind<QTreeWidget>(f, "Lupenliste(2)")
            ->itemDoubleClicked(testhilfe::kind<QTreeWidget>(f, "Lupenliste(2)")->topLevelItem(zeile), 0);
        EXPECT_NE(c->fenster(QString::fromLatin1(fenster)), nullptr);
        // The picture window is opened again and its pointer fetched anew, since the old one need
        // not be valid once another window has been opened.
        f = oeffnen(1, 3);
        ASSERT_TRUE(f);
    }
}

TEST_F(Bilderfenster, FilterDateBoxAndDelete)
{
    Bilderform* f = oeffnen(1, 0);
    ASSERT_TRUE(f);
    // With 1700 as the lower bound both pictures stay: one is from 1790, and the undated one lies
    // in the year 4000. The upper bound of 1800 then removes the undated one.
    testhilfe::kind<QLineEdit>(f, "Presse_Datum(0)")->setText(QStringLiteral("__-__-1700"));
    f->Filterdatum_Enter(0);
    EXPECT_EQ(testhilfe::kind<QLineEdit>(f, "Presse_Datum(0)")->text(), QStringLiteral("01-01-1700"));
    EXPECT_EQ(f->listenzeilen(), 2);
    testhilfe::kind<QLineEdit>(f, "Presse_Datum(1)")->setText(QStringLiteral("01-01-1800"));
    f->Filterdatum_Enter(1);
    EXPECT_EQ(f->listenzeilen(), 1);
    // A date that does not exist brings its message. Filter_Reset afterwards must show both
    // pictures again, whatever is still in the boxes.
    testhilfe::kind<QLineEdit>(f, "Presse_Datum(1)")->setText(QStringLiteral("99-99-1800"));
    f->Filterdatum_Enter(1);
    EXPECT_EQ(fragen->anzahl(T(1061)), 1);
    f->Filter_Reset();
    EXPECT_EQ(f->listenzeilen(), 2);

    // The picture gets a keyword, so that the delete started from the window can be seen to remove
    // links as well. The record is loaded again first because the delete works on the one shown.
    kd().execute(QStringLiteral("INSERT INTO Stichwort_DS (Quelle, Ursprung, Ziel) VALUES (1, 'B', 1)"));
    f->Datensatz_laden(1);
    f->datensatz_loeschen();
    EXPECT_EQ(zahl(QStringLiteral("SELECT COUNT(*) FROM Bilder WHERE Counter = 1")), 0);
    EXPECT_EQ(zahl(QStringLiteral("SELECT COUNT(*) FROM Stichwort_DS")), 0);
}

// The picture chooser given a second opening lists that opening's pictures and hands back its
// choice from them, none of the program's own.
TEST_F(Bilderfenster, ChooserListsThePicturesOfTheOpeningItIsGiven)
{
    // The second database gets numbers 7 and 8, which the first does not have, so a list from the
    // wrong opening would be noticed at once.
    testhilfe::Zweite_oeffnung zweite(dir.filePath(QStringLiteral("Zweite.KD")));
    bild(zweite.kd(), 7, "Zweites Bild");
    bild(zweite.kd(), 8, "Noch ein Bild");
    Empfaenger e;
    {
        Bildwahlform d(zweite.offen, {QStringLiteral("Orte"), &e}, 0, QStringLiteral("Orteform"));
        // "Noch ein Bild" comes before "Zweites Bild" in title order. waehlen() takes a row and
        // not a picture number, so row 1 is picture 7.
        EXPECT_EQ(d.liste(), (QList<qint64>{8, 7}));
        d.waehlen(1);
        EXPECT_EQ(d.gewaehlt(), 7);
        d.OK_Click();
    }
    EXPECT_EQ(e.bekommen, QList<qint64>{7});
}

TEST_F(Bilderfenster, ChooserPreselectsHandsBackAndOffersNoPictureWhereAllowed)
{
    // "Acker" comes first by title but has the highest number, so the expected list 3, 1, 2 shows
    // that the chooser sorts by title.
    bild(3, "Acker");
    struct Fall {
        const char* wort;
        qint64 vorauswahl;
        const char* aktiv;
        qint64 gewaehlt;  // after opening
        bool ohne_bild;
    } const faelle[] = {
        {"Ereignisse", 2, "EreignisseForm", 2, true},
        {"Ereignisse", 99, "EreignisseForm", 3, true},  // gone: the first in title order
        {"Orte", 0, "Orteform", 3, true},               // none: the list's current row
        {"Galerieform", 1, "Galerieform", 1, false},
        {"Stammbaumform", 1, "Stammbaumform", 1, false},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.wort);
        SCOPED_TRACE(fall.vorauswahl);
        Empfaenger e;
        Bildwahlform d(Datenbankmodul::offen(), {QString::fromLatin1(fall.wort), &e}, fall.vorauswahl,
                       QString::fromLatin1(fall.aktiv));
        EXPECT_EQ(d.liste(), (QList<qint64>{3, 1, 2}));
        EXPECT_EQ(d.gewaehlt(), fall.gewaehlt);
        // "loeschen" is the button for "no picture". It is visible only where the word and the
        // active window allow that answer, and missing for the gallery and the chart.
        EXPECT_EQ(testhilfe::kind<QPushButton>(&d, "loeschen")->isVisibleTo(&d), fall.ohne_bild);
        d.OK_Click();
        EXPECT_EQ(e.bekommen, QList<qint64>{fall.gewaehlt});
    }

    Empfaenger e;
    {
        Bildwahlform d(Datenbankmodul::offen(), {QStringLiteral("Dokumente"), &e}, 2, QStringLiteral("Dokumentenform"));
        // Picture 2 is preselected and row 1 then moves the choice to picture 1, so the filter
        // below has a choice to leave out.
        d.waehlen(1);
        EXPECT_EQ(d.gewaehlt(), 1);
        EXPECT_EQ(d.gezeigt(), 1);
        testhilfe::kind<QLineEdit>(&d, "Presse")->setText(QStringLiteral("kir"));
        d.filtern();
        // The chooser puts stars around the typed text and shows them, so the user sees that the
        // search looks anywhere in the title.
        EXPECT_EQ(testhilfe::kind<QLineEdit>(&d, "Presse")->text(), QStringLiteral("*kir*"));
        EXPECT_EQ(d.liste(), QList<qint64>{2});
        EXPECT_EQ(d.gezeigt(), 2) << "the filter shows its first picture";
        EXPECT_EQ(d.gewaehlt(), 2) << "a choice the filter left out gives way to the picture shown";
        d.loeschen_Click();
    }
    // The button hands back 0 and nothing else. Neither the preselected picture nor the ones
    // chosen since have reached the receiver, because a choice is passed on only when the dialog
    // is closed with a button.
    EXPECT_EQ(e.bekommen, QList<qint64>{0});
    // Cancel: only the chart's pending picture is emptied.
    QWidget knopf;
    knopf.setProperty("Tag", QStringLiteral("0"));
    Knopfbildempfaenger chart(knopf, true);
    {
        Bildwahlform d(Datenbankmodul::offen(), {QStringLiteral("Stammbaumform"), &chart}, 0, QStringLiteral("Stammbaumform"));
        d.Cancel_Click();
    }
    EXPECT_EQ(knopf.property("Tag").toString(), QString());

    // Through the record windows' opener: the picture goes into the window's frame.
    QWidget fenster;
    // The receiver finds the frame by its object name "Bild" and leaves the number in its "Tag"
    // property. The label belongs to `fenster`, which deletes it.
    auto* b = new QLabel(&fenster);
    b->setObjectName(QStringLiteral("Bild"));
    Satzbildempfaenger s(fenster);
    s.Bild_uebernehmen(2);
    EXPECT_EQ(b->property("Tag").toLongLong(), 2);
}

TEST_F(Bilderfenster, SingleViewAtNaturalSizeWithinTheMainWindow)
{
    // One picture is larger than the main window of 1000 by 800 and the other far smaller than the
    // smallest window, so both limits are reached.
    datei_anlegen(bilderordner() + QStringLiteral("/gross.png"), 3000, 2500);
    datei_anlegen(bilderordner() + QStringLiteral("/klein.png"), 8, 8);
    bild(5, "Gross", Datum_unbekannt, 0, "gross.png");
    bild(6, "Klein", Datum_unbekannt, 0, "klein.png");
    requery();
    c->resize(1000, 800);
    {
        Einzelbildform v(5);
        EXPECT_EQ(v.bild().size(), QSize(3000, 2500));
        // The label keeps the picture's full size although the window is smaller than that, so the
        // view must not be fitted to the window.
        EXPECT_EQ(testhilfe::kind<QLabel>(&v, "Bild")->size(), QSize(3000, 2500)) << "not stretched";
        // This is the limit from the rule test above, calculated here from the real main window:
        // to twips, less 1700, and back to pixels.
        EXPECT_EQ(v.width(), Ui::twipsZuPixel(Ui::pixelZuTwips(c->width()) - 1700));
        EXPECT_EQ(v.height(), Ui::twipsZuPixel(Ui::pixelZuTwips(c->height()) - 1300));
        EXPECT_TRUE(testhilfe::kind<QPushButton>(&v, "Drucken")->isEnabled());
    }
    {
        Einzelbildform v(6);
        v.show();
        v.resize(10, 10);
        QCoreApplication::processEvents();
        // At the usual 96 dots per inch one pixel is 15 twips. The allowance of 15 covers the
        // rounding when the minimum is turned into whole pixels.
        EXPECT_GE(Ui::pixelZuTwips(v.width()), 1000 - 15);
        EXPECT_GE(Ui::pixelZuTwips(v.height()), 2000 - 15);
        v.close();
    }
    // A record that does not exist still gives a window, with no picture and with printing
    // switched off, so the constructor must cope with an empty result.
    Einzelbildform fehlt(99);
    EXPECT_TRUE(fehlt.bild().isNull());
    EXPECT_FALSE(testhilfe::kind<QPushButton>(&fehlt, "Drucken")->isEnabled());
}

// A media device that records the commands.
struct Attrappe : Medienspieler {
    // The commands are kept in order, so that a test can check the sequence and not just that a
    // command came.
    QStringList befehle;
    qint64 pos = 0, len = 0;
    QString oeffnen(const QString& datei, const QString& geraet) override
    {
        // An empty result means that the device is open, and any other text is the error message
        // to show. Files ending in .mid are refused here, so the failure can be tested without
        // real media.
        befehle << QStringLiteral("Open ") + QFileInfo(datei).fileName() + u' ' + geraet;
        return datei.endsWith(QLatin1String(".mid"), Qt::CaseInsensitive) ? QStringLiteral("kein MIDI: ") + datei : QString();
    }
    void spielen() override { befehle << QStringLiteral("Play"); }
    void anhalten() override { befehle << QStringLiteral("Stop"); }
    void schliessen() override { befehle << QStringLiteral("Close"); }
    qint64 position() const override { return pos; }
    qint64 laenge() const override { return len; }
};

TEST_F(Bilderfenster, PlayerDeviceReplayAndMusicPause)
{
    // Not the sound folder: its MIDI files are the background music.
    QDir().mkpath(ordner + QStringLiteral("/Medien"));
    for (const char* n : {"film.AVI", "ton.wav", "musik.mid"}) {
        QFile d(ordner + QStringLiteral("/Medien/") + QLatin1String(n));
        ASSERT_TRUE(d.open(QIODevice::WriteOnly));
    }
    Attrappe* zuletzt = nullptr;
    // Each player window gets a device of its own and owns it. `zuletzt` only points to the newest
    // one and may be used only while that window is alive.
    setMedienspielerfabrik([&zuletzt] {
        auto a = std::make_unique<Attrappe>();
        zuletzt = a.get();
        return a;
    });
    struct Fall {
        const char* datei;
        const char* geraet;
    } const faelle[] = {{"film.AVI", "AVIVideo"}, {"ton.wav", "WaveAudio"}};
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.datei);
        // The music has to be on before the window opens, or neither the pause nor the return
        // afterwards could be seen.
        c->setProperty("Musik", true);
        MCI_Form m(c.get(), {QStringLiteral("Text"), QString::fromLatin1(f.datei),
                             ordner + QStringLiteral("/Medien/") + QLatin1String(f.datei)});
        m.show();
        EXPECT_TRUE(m.musik_angehalten());
        EXPECT_FALSE(c->property("Musik").toBool()) << "the music pauses";
        EXPECT_EQ(m.geraet(), QString::fromLatin1(f.geraet));
        // 250 of 1000 gives 25 percent. When the device reports that it has finished, the bar goes
        // back to 0.
        zuletzt->pos = 250;
        zuletzt->len = 1000;
        m.status_aktualisieren();
        EXPECT_EQ(testhilfe::kind<QProgressBar>(&m, "Fortschritt")->value(), 25);
        emit zuletzt->fertig();
        EXPECT_EQ(testhilfe::kind<QProgressBar>(&m, "Fortschritt")->value(), 0);
        QTest::mouseClick(testhilfe::kind<QPushButton>(&m, "Abspielen"), Qt::LeftButton);
        const QString open = QStringLiteral("Open %1 %2").arg(QLatin1String(f.datei), QLatin1String(f.geraet));
        // Between the end and the second Play the device is closed and opened again. A device that
        // has reached its end is therefore not simply told to play once more.
        EXPECT_EQ(zuletzt->befehle,
                  (QStringList{open, QStringLiteral("Play"), QStringLiteral("Close"), open, QStringLiteral("Play")}))
            << "after the end it plays again without reopening the window";
        m.accept();
        EXPECT_TRUE(c->property("Musik").toBool()) << "the music resumes";
    }

    // A file the device cannot play (MIDI has no decoder here): its message, and the window closes
    // without playing.
    c->setProperty("Musik", false);
    {
        MCI_Form m(c.get(), {QString(), QStringLiteral("musik.mid"), ordner + QStringLiteral("/Medien/musik.mid")});
        m.show();
        QCoreApplication::processEvents();
        EXPECT_EQ(fragen->anzahl(QStringLiteral("musik.mid")), 1) << "the MIDI message names the file";
        EXPECT_FALSE(m.isVisible());
        // The device was asked to open the file and refused, so Play must not follow.
        EXPECT_FALSE(zuletzt->befehle.contains(QStringLiteral("Play")));
    }
    // A blank or missing file closes the player without playing.
    {
        MCI_Form m(c.get(), {QString(), QString(), ordner + QStringLiteral("/Medien/fehlt.wav")});
        m.show();
        QCoreApplication::processEvents();
        EXPECT_FALSE(m.isVisible());
        // Not even Open was sent: the missing file is noticed before the device is used.
        EXPECT_TRUE(zuletzt->befehle.isEmpty());
    }
    // The factory holds a reference to the local `zuletzt`, so it has to be removed before this
    // function returns.
    setMedienspielerfabrik(nullptr);
}

// F1 anywhere in the picture chooser and in the player opens the help; the player closes when it
// loses the focus.
TEST_F(Bilderfenster, HelpKeyAndPlayerClosingWhenItLosesTheFocus)
{
    // Looks for an enabled F1 shortcut anywhere below the window. Its context must be the whole
    // window, since one tied to a single widget would work only while that widget has the focus.
    const auto hilfetaste = [](const QWidget& w) {
        for (const QShortcut* k : w.findChildren<QShortcut*>())
            if (k->key() == QKeySequence(Qt::Key_F1) && k->isEnabled() && k->context() == Qt::WindowShortcut)
                return true;
        return false;
    };
    Empfaenger e;
    Bildwahlform wahl(Datenbankmodul::offen(), {QStringLiteral("Orte"), &e}, 0, QStringLiteral("Orteform"));
    EXPECT_TRUE(hilfetaste(wahl));

    QDir().mkpath(ordner + QStringLiteral("/Medien"));
    {
        QFile d(ordner + QStringLiteral("/Medien/ton.wav"));
        ASSERT_TRUE(d.open(QIODevice::WriteOnly));
    }
    setMedienspielerfabrik([] { return std::make_unique<Attrappe>(); });
    {
        MCI_Form m(c.get(), {QString(), QStringLiteral("ton.wav"), ordner + QStringLiteral("/Medien/ton.wav")});
        EXPECT_TRUE(hilfetaste(m));
        m.show();
        m.activateWindow();
        // Activation is up to the window system and arrives later. Without the wait, the check
        // that the player stays open could run before it ever had the focus.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&m));
        QCoreApplication::processEvents();
        EXPECT_TRUE(m.isVisible()) << "it stays open while it has the focus";
        // A second window takes the focus away. Waiting until it is active and then handling the
        // pending events gives the player the chance to notice the loss and close.
        QWidget anderes;
        anderes.show();
        anderes.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&anderes));
        QCoreApplication::processEvents();
        EXPECT_FALSE(m.isVisible());
    }
    setMedienspielerfabrik(nullptr);
}

}  // namespace

TEST_F(Bilderdaten, DefaultPictureAndSoundFoldersUseThisSystemsSeparators)
{
    // Bilderfenster enters its own folders in the ini, but this test uses Bilderdaten, whose code
    // sets none. A backslash is an ordinary character in a name on systems with slash paths, so a
    // folder written with one would not be found there.
    for (const QString& ordner : {ZIVIR1::Bilderordner(), ZIVIR1::Soundordner()}) {
        EXPECT_FALSE(ordner.contains(u'\\')) << ordner.toStdString();
        EXPECT_TRUE(ordner.endsWith(QStringLiteral("/Bilder")) || ordner.endsWith(QStringLiteral("/Sound")))
            << ordner.toStdString();
    }
}
