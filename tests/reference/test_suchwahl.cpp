// Every picker with a search box, on a small family with the main window open: Return in the
// search box narrows the open list and leaves the dialog open with nothing linked (also when a
// row the search leaves out was chosen before it); OK with a row chosen in the narrowed list links
// that row.
#include "main/charts/kopien.h"
#include "main/charts/personlisteform.h"
#include "main/charts/stammbaumform.h"
#include "main/core/bildwahl.h"
#include "main/core/container.h"
#include "main/core/verknuepfung_auswahl.h"
#include "main/letters/bildwahlform.h"
#include "main/records/familieauswahlform.h"
#include "main/reference/personform.h"
#include "main/reference/ankerform.h"
#include "main/reference/ankerxxform.h"
#include "main/reference/quellenform.h"

#include "base/datenbankmodul.h"
#include "base/programm.h"
#include "chart/chart.h"
#include "db/db.h"

#include "tests/hilfen/familienfenster.h"
#include "tests/hilfen/kind.h"

#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QCoreApplication>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QString>
#include <QStringList>
#include <QTest>

#include <exception>
#include <functional>
#include <memory>

#include "tests/hilfen/qstring_ausgabe.h"

using namespace ZIVIR1;

namespace {

// Fills the family that the base class opens in the main window with places, notes, keywords,
// addresses, families and pictures, so that each picker has rows its search keeps and rows it
// drops. The test then reads the effect of a choice back through spalte(), which queries the same
// database the dialogs write to.
class Suchwahl : public testhilfe::Familie_im_Hauptfenster {
protected:
    // The rows are chosen for the searches: Neustuttgart holds the search text in the middle of
    // its name, and some rows are numbered against the alphabet (Auswanderung is 1, Auswanderer
    // 2), so a list in Counter order would not match the expected one. The closing UPDATE gives
    // event 1 the place Berg, so the place picker starts from an existing link rather than from
    // none.
    void einrichten() override
    {
        setIni(QStringLiteral("Stammbaumform"), QStringLiteral("KindEltern"), QStringLiteral("0"));
        setIni(QStringLiteral("Quellenliste"), QStringLiteral("Tab"), QStringLiteral("3"));  // persons
        Flowchart::Stammbaumfenster_registrieren(Programm::zustand(), Datenbankmodul::offen());
        hochzeit(1);
        // Names as old trees hold them: without trailing blanks, with umlauts, a blank memo.
        for (const char* zeile :
             {"INSERT INTO Ort (Counter, Name, Oberort, Memo, Referenz, marker) VALUES (1, 'Aue', 0, ' ', 0, 0), "
              "(2, 'Berg', 0, ' ', 0, 0), (3, 'Stuttgart', 0, '<p>Am <b>Neckar</b></p>', 0, 0), "
              "(4, 'Stuttgart-Vaihingen', 0, ' ', 0, 0), (5, 'Neustuttgart', 0, ' ', 0, 0), (6, 'Müllheim', 0, ' ', 0, 0)",
              "INSERT INTO Referenz (Counter, Name, Memo) VALUES (1, 'Kirchenbuch', ' '), (2, 'Kirchenchronik', ' '), "
              "(3, 'Standesamt', ' ')",
              "INSERT INTO Stichwort (Counter, Stichwort, Text, Oberstichwort, marker) VALUES (1, 'Auswanderung', "
              "'{\\rtf1\\ansi Nach <b>Amerika</b>\\par}', 0, 0), (2, 'Auswanderer', ' ', 0, 0), (3, 'Militär', ' ', 0, 0)",
              "INSERT INTO Adressen (Counter, Listenname, Adresse, Art, Land, Memo, marker) VALUES (1, 'Amt Altdorf', "
              "'<p>Hauptstr. 1</p>', 'Amt', 'DE', ' ', 0), (2, 'Archiv Aue', ' ', ' ', ' ', ' ', 0), "
              "(3, 'Pfarramt Altdorf', ' ', ' ', ' ', ' ', 0)",
              "INSERT INTO Familie (Counter, Name, Text, Ort, Bild, Referenz, start_fam, Chronik, Tafel_eins, marker) VALUES "
              "(1, 'Gelehrt', '<p>Die <i>Familie</i></p>', 0, 0, 0, ' ', '1', 0, 0), (2, 'Lang', ' ', 0, 0, 0, ' ', '1', 0, 0), "
              "(3, 'Langer', ' ', 0, 0, 0, ' ', '1', 0, 0)",
              "INSERT INTO Bilder (Counter, Listentext, bildtext, bildpfad, bildfile, MCIfile, MCIpfad, MCItext, Datum, "
              "datum_xx, ca, Ort, Referenz, marker) VALUES (1, 'Hof', '<b>Der Hof</b>', ' ', ' ', ' ', ' ', ' ', 767011, "
              "'XXX_______', ' ', 0, 0, 0), (2, 'Kirche', ' ', ' ', ' ', ' ', ' ', ' ', 767011, 'XXX_______', ' ', 0, 0, 0), "
              "(3, 'Kirchturm', ' ', ' ', ' ', ' ', ' ', ' ', 767011, 'XXX_______', ' ', 0, 0, 0)",
              "INSERT INTO Baum (Counter, Name, Quelle, Quelle_Art, Flowchart, Textumfang, INI) "
              "VALUES (1, 'Baum 1', 3, 'D', ' ', '6DO', ' ')",
              "UPDATE Ereignis SET Ort = 2 WHERE Counter = 1"})
            kd().execute(QString::fromUtf8(zeile));
    }

    // The texts of a column's rows, one per row, joined by "|".
    QString spalte(const char* sql)
    {
        // No rows give an empty string, which the test reads as nothing linked. Two rows give
        // "A|B", so an unwanted second link fails a comparison with a single name.
        QStringList t;
        db::Statement st(kd(), QString::fromUtf8(sql));
        while (st.step())
            t << st.text(0).trimmed();
        return t.join(u'|');
    }
};

// The rows a list shows, as the user reads them.
QStringList zeilen(const QAbstractItemView& liste)
{
    // Reads column 0 from the model rather than from the screen, so rows scrolled out of sight
    // count too. Order is kept, and the test compares it.
    QStringList t;
    const QAbstractItemModel* m = liste.model();
    for (int i = 0; i < m->rowCount(); ++i)
        t << m->index(i, 0).data().toString().trimmed();
    return t;
}

// Clicks (or double-clicks) the row of that text.
void klicken(QAbstractItemView& liste, const QString& text, bool doppelt = false)
{
    // The whole trimmed text must match: "Stuttgart" does not hit "Stuttgart-Vaihingen". A missing
    // row gives -1 and fails the assertion, which leaves only this helper; the calling test
    // carries on.
    const int zeile = int(zeilen(liste).indexOf(text));
    ASSERT_GE(zeile, 0) << text.toStdString();
    const QModelIndex i = liste.model()->index(zeile, 0);
    // The click goes to a position in the viewport, so the row has to be scrolled into view before
    // its rectangle is taken.
    liste.scrollTo(i);
    const QPoint p = liste.visualRect(i).center();
    // The single click is sent in both cases, so the row is already current when a double-click
    // follows.
    QTest::mouseClick(liste.viewport(), Qt::LeftButton, {}, p);
    if (doppelt)
        QTest::mouseDClick(liste.viewport(), Qt::LeftButton, {}, p);
}

// The search as the user types it: the box's text replaced, then Return.
void suchen(QLineEdit* feld, const QString& text)
{
    feld->setFocus();
    // With everything selected, the first key typed replaces the old text; otherwise the new text
    // would be added to it.
    feld->selectAll();
    QTest::keyClicks(feld, text);
    // A QDialog answers a Return that its line edit leaves unhandled by pressing the default
    // button. That is how a search could close the dialog and link a row by accident.
    QTest::keyClick(feld, Qt::Key_Return);
    // Lets queued events run, so the caller sees the list and the dialog after the search has
    // taken full effect.
    QCoreApplication::processEvents();
}

}  // namespace

TEST_F(Suchwahl, ReturnInTheSearchBoxNarrowsTheListAndOkLinksTheRowChosenInIt)
{
    Flowchart::Stammbaumform* diagramm =
        testhilfe::Fenster_oeffnen<Flowchart::Stammbaumform>(*c, QStringLiteral("Stammbaumform"), 1, 1, 3);
    // The lambda below keeps this pointer and dereferences it, so the test must stop here if the
    // window did not open.
    ASSERT_NE(diagramm, nullptr);
    // The names of the persons whose boxes the chart has moved to and selected.
    const auto markiert = [this, diagramm](QDialog*) {
        // A box counts as a person when its userString contains "|P|"; the part before the first
        // bar is the Counter looked up in Daten, so a string starting "3|P|" stands for person 3.
        // For a box inside a group, the selection is read from the group's main object instead of
        // the box itself. With nothing selected the result is empty.
        QStringList t;
        for (fc::Box* b : diagramm->FC()->boxes())
            if (b->userString.contains(QLatin1String("|P|")) &&
                (b->masterGroup() ? b->masterGroup()->MainObject() : b)->isSelected())
                t << kd().scalar(QStringLiteral("SELECT Listname FROM Daten WHERE Counter = ?1"),
                                 {db::Value(b->userString.section(u'|', 0, 0).toLongLong())})
                         .text()
                         .trimmed();
        return t.join(u'|');
    };
    // Text and tag match place 2, Berg, which event 1 already has. Both fields are declared ahead
    // of the table because its lambdas refer to them, and they must outlive every dialog opened
    // from it.
    QLineEdit ort_feld(QStringLiteral("Berg"));
    Feld_tag_setzen(&ort_feld, 2);
    QLineEdit notiz_feld;
    Feld_tag_setzen(&notiz_feld, 0);
    testhilfe::Benutzerattrappe stille;
    // Collects each picture number handed over and ignores a cancel. The list is not cleared
    // between passes, so the picture chooser's state is its last entry.
    struct Empfaenger : Bildempfaenger {
        QList<qint64> bekommen;
        void Bild_uebernehmen(qint64 n) override { bekommen << n; }
        void Bildwahl_abgebrochen() override {}
    } bilder;

    // One case per picker. The test loop knows nothing of the single dialogs: it opens them
    // through oeffnen, finds list and button by object name, and learns what was linked only
    // through stand.
    struct Waehler {
        const char* was;
        std::function<QDialog*()> oeffnen;
        const char* liste;  // the list the search narrows
        const char* text;   // typed into the search box
        QStringList gelistet;
        const char* vorher;  // a row chosen before the search, which it leaves out
        const char* wahl;    // the row chosen after the search
        // Usually empty. The place picker keeps "Berg", the link it started with, and the picture
        // chooser hands back "Kirche", the first row of the narrowed list.
        const char* ohne;    // what OK links after the search left the earlier choice out
        bool doppelt;        // chosen by a double-click (added to the links)
        const char* ok;      // the OK button
        // What the picker has linked, as stored or handed back (d: the dialog, nullptr before it opens).
        std::function<QString(QDialog* d)> stand;
    };
    // Search texts differ in case from the rows on purpose: "an" has to find both "Anna" and
    // "Hans", and "kirch" has to find "Kirchenbuch". The object names must match those set in the
    // dialogs, including "OK(0)" for the person chooser.
    const Waehler waehler[] = {
        {"chart person list",
         [] { return new Flowchart::Personlisteform; },
         "personenliste",
         "an",
         {"Meier, Anna", "Meier, Hans"},
         "Meier, Kim",
         "Meier, Hans",
         "",
         false,
         "OK",
         markiert},
        {"general link dialog",
         [] { return new Quellenform(1, QStringLiteral("E"), QStringLiteral("Hochzeit")); },
         "ListeD",
         "Meier",
         {"Meier, Anna", "Meier, Hans", "Meier, Kim"},
         "Pate, Otto",
         "Meier, Kim",
         "",
         false,
         "OK",
         [this](QDialog*) {
             // Source 1 and kind 'E' repeat the arguments the dialog was opened with, and 'D'
             // limits the targets to persons.
             return spalte("SELECT d.Listname FROM Quellen_DS q JOIN Daten d ON d.Counter = q.Ziel WHERE q.Quelle = 1 AND "
                           "q.Art_Quelle = 'E' AND q.Art_Ziel = 'D' ORDER BY 1");
         }},
        {"place picker",
         [&] { return new Ankerform(true, QStringLiteral("EreignisseForm"), 1, 2, QStringLiteral("Hochzeit"), &ort_feld); },
         "Datenliste",
         "Stutt",
         {"Neustuttgart", "Stuttgart", "Stuttgart-Vaihingen"},
         "Aue",
         "Stuttgart-Vaihingen",
         "Berg",
         false,
         "OK",
         [this](QDialog*) {
             // The inner join yields no row for an event without a valid place, so a link that was
             // lost shows up as an empty string instead of "Berg".
             return spalte("SELECT o.Name FROM Ereignis e JOIN Ort o ON o.Counter = e.Ort WHERE e.Counter = 1");
         }},
        {"note picker",
         [&] { return new Ankerform(false, QStringLiteral("Datenblattform"), 3, 0, QStringLiteral("Meier, Kim"), &notiz_feld); },
         "Datenliste",
         "kirch",
         {"Kirchenbuch", "Kirchenchronik"},
         "Standesamt",
         "Kirchenchronik",
         "",
         false,
         "OK",
         [this](QDialog*) {
             return spalte("SELECT r.Name FROM Daten d JOIN Referenz r ON r.Counter = d.Referenz WHERE d.Counter = 3");
         }},
        {"keyword picker",
         [] { return new Ankerxxform(true, QStringLiteral("E"), 1, QStringLiteral("Hochzeit")); },
         "Datenliste",
         "ausw",
         {"Auswanderer", "Auswanderung"},
         "Militär",
         "Auswanderung",
         "",
         true,
         "OK",
         [this](QDialog*) {
             // Read from the link table, since this picker adds links instead of filling one
             // column; the double-click adds the keyword, and OK follows if the dialog is still
             // open.
             return spalte("SELECT s.Stichwort FROM Stichwort_DS x JOIN Stichwort s ON s.Counter = x.Ziel WHERE x.Quelle = 1 "
                           "AND x.Ursprung = 'E' ORDER BY 1");
         }},
        {"address picker",
         [] { return new Ankerxxform(false, QStringLiteral("D"), 3, QStringLiteral("Meier, Kim")); },
         "Datenliste",
         "altdorf",
         {"Amt Altdorf", "Pfarramt Altdorf"},
         "Archiv Aue",
         "Pfarramt Altdorf",
         "",
         true,
         "OK",
         [this](QDialog*) {
             return spalte("SELECT a.Listenname FROM Adressen_DS x JOIN Adressen a ON a.Counter = x.Ziel WHERE x.Quelle = 3 "
                           "AND x.Ursprung = 'D' ORDER BY 1");
         }},
        {"person chooser",
         [] { return new Personform(Personwahlauftrag{}); },
         "Personenliste",
         "meier",
         {"Meier, Anna", "Meier, Hans", "Meier, Kim"},
         "Pate, Otto",
         "Meier, Hans",
         "",
         false,
         "OK(0)",
         [](QDialog* d) {
             // The choice is kept in the dialog's own order object, so it can be read only while
             // the dialog exists; before opening, nullptr gives an empty string. The cast relies
             // on oeffnen in this same entry creating a Personform.
             const Personwahlauftrag* a = d ? &static_cast<Personform*>(d)->auftrag() : nullptr;
             return a && a->gewaehlt ? a->listentext.trimmed() : QString();
         }},
        {"family chooser",
         [] {
             return new Familieauswahlform({QStringLiteral("FStkopieren"), 1, nullptr});
         },
         "liste",
         "lang",
         {"Lang", "Langer"},
         "Gelehrt",
         "Langer",
         "",
         false,
         "OK",
         [this](QDialog*) { return spalte("SELECT Name FROM Baum WHERE Quelle_Art = 'S' ORDER BY 1"); }},
        {"picture chooser",
         [&] {
             return new Bildwahlform(Datenbankmodul::offen(), {QStringLiteral("Orte"), &bilder}, 0, QStringLiteral("Orteform"));
         },
         "Datenliste",
         "kirch",
         {"Kirche", "Kirchturm"},
         "Hof",
         "Kirchturm",
         "Kirche",
         false,
         "OK",
         [&](QDialog*) {
             // back() needs a non-empty list, hence the check first. After the pass without a
             // choice this reads "Kirche", which then becomes the starting state of the second
             // pass.
             return bilder.bekommen.isEmpty() ? QString()
                                              : kd().scalar(QStringLiteral("SELECT Listentext FROM Bilder WHERE Counter = ?1"),
                                                            {db::Value(bilder.bekommen.back())})
                                                    .text()
                                                    .trimmed();
         }},
    };
    for (const Waehler& w : waehler) {
        SCOPED_TRACE(w.was);
        try {
            // The order matters, as both passes share one database. Run the other way round, the
            // link dialog would still hold "Meier, Kim" from the first pass when the second
            // expects nothing linked.
            for (const bool mit_wahl : {false, true}) {
                SCOPED_TRACE(mit_wahl ? "a row chosen after the search" : "a row chosen before the search");
                // Taken before the dialog exists, so that opening it, clicking a row and searching
                // are all covered by the later comparison.
                const QString vorher = w.stand(nullptr);
                std::unique_ptr<QDialog> d(w.oeffnen());
                // Shown with show() instead of exec(), so control stays with the test and no
                // nested event loop has to be served.
                d->show();
                ASSERT_TRUE(QTest::qWaitForWindowExposed(d.get()));
                auto* liste = testhilfe::kind<QAbstractItemView>(d.get(), w.liste);
                // Chooses a row the search will drop. If the dialog remembered it, OK would link a
                // row the user no longer sees.
                if (!mit_wahl)
                    klicken(*liste, QString::fromUtf8(w.vorher));
                int geschlossen = 0;
                // Counts from here, so a dialog that ended during the search is noticed even if it
                // were visible again.
                QObject::connect(d.get(), &QDialog::finished, [&] { ++geschlossen; });
                suchen(testhilfe::kind<QLineEdit>(d.get(), "Presse"), QString::fromUtf8(w.text));
                EXPECT_TRUE(d->isVisible());
                EXPECT_EQ(geschlossen, 0);
                EXPECT_EQ(zeilen(*liste), w.gelistet);
                // For the place picker both sides are "Berg" in the first pass: Return neither
                // links a hit nor clears the old link.
                EXPECT_EQ(w.stand(d.get()), vorher);
                if (mit_wahl)
                    klicken(*liste, QString::fromUtf8(w.wahl), w.doppelt);
                // A double-click may already have closed the dialog; OK is pressed only if it is
                // still open.
                if (d->isVisible())
                    QTest::mouseClick(testhilfe::kind<QPushButton>(d.get(), w.ok), Qt::LeftButton);
                QCoreApplication::processEvents();
                // Closing is demanded only when a row was chosen. Without one, the test leaves
                // open whether OK closes the dialog and checks just the links.
                if (mit_wahl) {
                    EXPECT_FALSE(d->isVisible());
                }
                // The dialog object is still owned by d here, closed or not, which the person
                // chooser's stand needs.
                EXPECT_EQ(w.stand(d.get()), QString::fromUtf8(mit_wahl ? w.wahl : w.ohne));
            }
        } catch (const db::Error& e) {
            // The try block sits inside the loop over the pickers, so an exception fails this
            // picker, skips the rest of its passes and goes on with the next one. A failed ASSERT
            // in the loop body, by contrast, ends the whole test.
            ADD_FAILURE() << e.text.toStdString();
        } catch (const std::exception& e) {
            ADD_FAILURE() << e.what();
        }
    }
}
