// The gallery window and its storage, editing and conversion of older pages, and the copies of a
// gallery to a person or family and of a free tree to a family, on Kim Meier's family.
#include "main/charts/galerie.h"
#include "main/charts/galerieform.h"
#include "main/charts/galeriesatz.h"
#include "main/charts/gruppen.h"
#include "main/charts/kennung.h"
#include "main/core/container.h"
#include "base/datenbankmodul.h"
#include "main/core/datenbank_wechsel.h"
#include "main/core/datensatzablauf.h"
#include "main/core/fenster_aufrufen.h"
#include "main/charts/kopien.h"
#include "main/charts/fc_optionenform.h"
#include "main/charts/optionenform.h"
#include "main/records/familieauswahlform.h"

#include "tests/hilfen/echte_boxen.h"
#include "tests/hilfen/hauptfenster.h"
#include "tests/hilfen/kind.h"
#include "tests/hilfen/laufwerke.h"
#include "tests/hilfen/ziehen.h"
#include "tests/hilfen/zweite_oeffnung.h"
#include "tests/core/umgebung.h"

#include "ui/steuerelemente.h"
#include "ui/ui.h"

#include <QTest>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QListWidget>
#include <QMessageBox>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QToolButton>

#include <deque>
#include <functional>
#include <ostream>
#include <string_view>

#include "tests/hilfen/qstring_ausgabe.h"

using namespace ZIVIR1;
using Flowchart::Galerieform;
using testhilfe::T;

namespace {

class Galerie : public Familie {
protected:
    // Set last in SetUp and closed first in TearDown, because the windows it holds work on the
    // database that the base class sets up and takes down.
    std::unique_ptr<Container> c;
    testhilfe::Benutzerattrappe benutzer;
    // Number of the picture record that the chooser hands back. 0 counts as cancelled, so drawing
    // a picture is refused until a test sets it.
    qint64 bild_antwort = 0;
    // What the text chooser hands back. An empty text makes the window refuse the drawing, as a
    // cancelled chooser would.
    QString text_antwort;
    // Record numbers in the order in which the single-picture dialog was requested. Tests clear it
    // before a click so that the comparison covers that click alone.
    std::vector<qint64> einzelbilder;

    void SetUp() override
    {
        // The program state outlives a single test, so it is put back to its defaults before
        // anything else. Otherwise a title set by one test would still appear in the questions of
        // the next.
        Programm::zustand() = Programm::Zustand{};
        benutzer.modal = 0;
        Familie::SetUp();
        // the texts up to the gallery's own numbers
        {
            // The extra texts are written through a connection of their own, which is closed
            // before the language module opens the same file. Numbers 25000 to 25009 each get the
            // text `T(n)`, so tests can compare a question with `T(25000)` or a failure message
            // with `T(25001)`.
            const QString sprache = dir.filePath(QStringLiteral("language.mdb"));
            auto d = db::Database::open(sprache, db::Database::Options{false, false, true});
            for (int n = 25000; n < 25010; ++n)
                d->execute(QStringLiteral("INSERT INTO Languages VALUES (?1, ?2)"), {db::Value(n), db::Value(T(n))});
            d->close();
            Sprachemodul::Sprachdatenbank_oeffnen(sprache);
        }
        setIni(QStringLiteral("Ansicht"), QStringLiteral("Autospeicherung"), QStringLiteral("1"));
        setIni(QStringLiteral("Ansicht"), QStringLiteral("Sicherheitsabfrage_Loeschen"), QStringLiteral("0"));
        // Reporting of lost picture files is off here so that ordinary tests meet no extra boxes.
        // The test about a file found nowhere switches it on again.
        setIni(QStringLiteral("Ansicht"), QStringLiteral("Fehlende_Bilder_melden"), QStringLiteral("0"));
        // the shipped background and two pictures of 40 by 20 and 100 by 100 pixels
        QDir(ordner).mkpath(QStringLiteral("bmp/Galerie"));
        QDir(ordner).mkpath(QStringLiteral("Bilder"));
        bild(QStringLiteral("bmp/Galerie/Buch.gif"), 300, 200);
        bild(QStringLiteral("bmp/Galerie/Wald.png"), 320, 240);
        bild(QStringLiteral("Bilder/quer.png"), 40, 20);
        bild(QStringLiteral("Bilder/gross.png"), 100, 100);
        testhilfe::Kims_Familie_anlegen(kd());
        // Folder and file name are stored in separate columns, and the folder keeps its trailing
        // slash. Record 11 is the 40 by 20 picture and 12 the 100 by 100 one; the tests rely on
        // these numbers and sizes.
        kd().execute(
            QStringLiteral("INSERT INTO Bilder (Counter, Listentext, bildtext, bildpfad, bildfile) VALUES "
                           "(11, 'Quer', 'Das quere Bild', ?1, 'quer.png'), (12, 'Gross', 'Das grosse Bild', ?1, 'gross.png')"),
            {db::Value(ordner + QStringLiteral("/Bilder/"))});
        // Family 7 is the target when a gallery is copied, family 8 when a free tree is copied.
        // Their names are also what the tests type into the family chooser's filter, so each
        // filter text must match exactly one of them.
        kd().execute(
            QStringLiteral("INSERT INTO Familie (Counter, Name, Tafel_eins) VALUES (7, 'Meier - Meier', 3), (8, 'Lang', 5)"));
        // Both hooks read the members at the time of the call, so a test may change the answer
        // between two drawings. They capture `this`, which is why TearDown has to reset them.
        Flowchart::galeriewaehler().bild = [this](QWidget*) { return bild_antwort; };
        Flowchart::galeriewaehler().text = [this] { return text_antwort; };
        // Stands in for the real picture dialog: it notes which record was asked for and returns a
        // bare dialog, so a click on a picture can be checked by its number alone.
        Dialog_registrieren(QStringLiteral("Einzelbildform"), [this](const Fensteraufruf& a) -> QDialog* {
            einzelbilder.push_back(a.satz);
            return new QDialog;
        });
        Flowchart::Galeriefenster_registrieren(Programm::zustand(), Datenbankmodul::offen());
        Familieauswahl_registrieren();
        c = testhilfe::Hauptfenster_zeigen();
    }
    void TearDown() override
    {
        // The windows go first, while the choosers and the database they may still use exist. Then
        // the hooks that point into this fixture are dropped, and the base class cleans up last.
        testhilfe::Hauptfenster_schliessen(c);
        Flowchart::galeriewaehler() = {};
        Familie::TearDown();
    }
    // The ASSERT ends only this helper, not the test that called it; a picture that cannot be
    // written is still recorded as a failure.
    void bild(const QString& name, int w, int h)
    {
        QImage i(w, h, QImage::Format_RGB32);
        i.fill(Qt::darkGreen);
        // The format is given explicitly, so the bytes are PNG whatever the name ends in.
        // `Buch.gif` is therefore a PNG file under a gif name.
        ASSERT_TRUE(i.save(ordner + QLatin1Char('/') + name, "PNG"));
    }
    // A gallery of person 3 with `seiten` stored pages (an empty page box each), in the family
    // database or in the one given.
    void galerie(qint64 n, int seiten, const char* art = "D", qint64 quelle = 3) { galerie(kd(), n, seiten, art, quelle); }
    // Writes gallery `n` and its pages straight into the database, without the window. Pages are
    // numbered from 0 without gaps, and no index rows for pictures are written, so a fresh gallery
    // of two reads "0:S(0) 1:S(1)" in `seiten`.
    void galerie(db::Database& d, qint64 n, int seiten, const char* art = "D", qint64 quelle = 3)
    {
        d.execute(QStringLiteral("INSERT INTO Galerie (Counter, Name, Quelle, Quelle_Art, Hintergrundbild) VALUES (?1, 'Kim', "
                                 "?2, ?3, 'Buch.gif')"),
                  {db::Value(n), db::Value(quelle), db::Value(QString::fromLatin1(art))});
        for (int p = 0; p < seiten; ++p) {
            // the page box and a text naming the page
            fc::Chart ch;
            // The text group carries the page's first number inside the stored chart. Renumbering
            // changes the column `Seite` but not this text, which lets a test tell which page
            // ended up where: "2:S(1)" is the former page 1 now stored as page 2.
            Flowchart::seitenbox_pruefen(ch, QString());
            Flowchart::tafelgruppe_erstellen(&ch, QStringLiteral("|GT|"), QString(), QStringLiteral("Seite %1").arg(p),
                                             ch.createBox(10, 10, 100, 40));
            d.execute(QStringLiteral("INSERT INTO Galerie_DS (Galerie, Seite, Flowchart) VALUES (?1, ?2, ?3)"),
                      {db::Value(n), db::Value(qint64(p)), db::Value(ch.toText())});
        }
    }
    // Gives null when no gallery window is open, which the tests use to see that closing has
    // really removed it.
    Galerieform* fenster() { return qobject_cast<Galerieform*>(c->fenster(QStringLiteral("Galerieform"))); }
    // Opens gallery `n` at page `seite`, counted from 0, and lets queued work run before the
    // window is looked at. The check is an EXPECT because an ASSERT cannot be used in a function
    // that returns a value; callers therefore test the pointer themselves before using it.
    Galerieform* oeffnen(qint64 n, qint64 seite = 0)
    {
        Fenster_aufrufen(QStringLiteral("Galerieform"), 0, n, seite);
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
        Galerieform* f = fenster();
        EXPECT_NE(f, nullptr);
        return f;
    }
    // Reads from the program's own family database. The test with a second opening has to query
    // that other database directly.
    qint64 zahl(const QString& sql, const std::vector<db::Value>& p = {}) { return kd().scalar(sql, p).toInt(); }
    // Deletes the shown page, answering its question; the question asked (its text empty when none).
    Benutzer::Frage seite_loeschen(Galerieform* f, int antwort)
    {
        // Earlier questions are dropped first, so entry 0 is the one this deletion asked. The
        // answer queue is replaced as well, leaving exactly one answer for it.
        benutzer.gestellt.clear();
        benutzer.antworten = {antwort};
        f->datensatz_loeschen();
        return benutzer.gestellt.empty() ? Benutzer::Frage{} : benutzer.gestellt[0];
    }
    // The pages of the gallery as "page:rows" in page order, page rows marked "S".
    QString seiten(qint64 n) { return seiten(kd(), n); }
    // Turns the rows of a gallery into one comparable line. A row whose `Flowchart` is 'X' is an
    // index row and shows its picture number; any other row is the page itself and shows "S". Page
    // 2 holding pictures 11, 12 and 11 gives "2:S(2) 2:11 2:11 2:12".
    QString seiten(db::Database& d, qint64 n)
    {
        QStringList r;
        // The comparison yields 1 for the page row and 0 for index rows, so descending order puts
        // the page first. Sorting by `Quelle` after that makes the result independent of the order
        // in which the pictures were written.
        db::Statement s(d, QStringLiteral("SELECT Seite, Flowchart, Quelle FROM Galerie_DS WHERE Galerie = ?1 ORDER BY Seite, "
                                          "Flowchart <> 'X' DESC, Quelle"));
        s.bind(1, n);
        while (s.step()) {
            const bool seite = s.text(1) != u"X";
            QString k =
                QStringLiteral("%1:%2").arg(s.integer(0)).arg(seite ? QStringLiteral("S") : QString::number(s.integer(2)));
            // Takes the one character after the six of "Seite ", so the mark works for pages 0 to
            // 9. A page without that text, such as a newly added or converted one, stays a plain
            // "S".
            if (seite && s.text(1).contains(QLatin1String("Seite ")))
                k += QLatin1Char('(') + s.text(1).mid(s.text(1).indexOf(QLatin1String("Seite ")) + 6, 1) + QLatin1Char(')');
            r << k;
        }
        return r.join(QLatin1Char(' '));
    }
    // Counts by the start of the user string. A group's master box begins with its kind, such as
    // "|GB|" for pictures, while its member boxes begin differently, so every group counts once.
    int gruppen(const Galerieform* f, const char* art)
    {
        int n = 0;
        for (const fc::Box* b : f->FC()->boxes())
            n += b->userString.startsWith(QLatin1String(art));
        return n;
    }
    // Draws a box the way the toolbar does: edit mode on, tool chosen, permission asked, box
    // created, box reported. `tafel_anfragen` consults the chooser, so its answer must be set
    // beforehand. On refusal no box is created and null is returned; otherwise the result is the
    // master of the new group.
    fc::Box* zeichnen(Galerieform* f, const char* werkzeug, bool* erlaubt = nullptr)
    {
        // `setChecked` changes the button without counting as a click, so the handler is called by
        // hand after it. Both are needed for the window to see a pressed button and react to it.
        f->werkzeugleiste(0)->knopf(QStringLiteral("edit"))->setChecked(true);
        f->Toolbar_ButtonClick(QStringLiteral("edit"));
        f->werkzeugleiste(2)->knopf(QString::fromLatin1(werkzeug))->setChecked(true);
        f->Toolbar_ButtonClick(QString::fromLatin1(werkzeug));
        const bool ok = f->tafel_anfragen();
        if (erlaubt)
            *erlaubt = ok;
        if (!ok)
            return nullptr;
        fc::Box* b = f->FC()->createBox(50, 40, 120, 80);
        f->tafel_erstellt(b);
        return b;
    }
};

// Covers the two kinds of rows a save writes and the way back: the page's chart without the
// picture files, plus an index row for each picture, from which a reload must give the same
// groups.
TEST_F(Galerie, SavingAPageWritesItsPageRowAndOneIndexRowPerPicture)
{
    galerie(1, 3);
    Galerieform* f = oeffnen(1, 2);
    ASSERT_NE(f, nullptr);
    // The label counts from 1 while the rows count from 0, so page 2 reads "3".
    EXPECT_EQ(f->findChild<QLabel*>(QStringLiteral("Seitenanzahl"))->text(), QStringLiteral("3"));
    EXPECT_EQ(f->Satzpanel()->text(), T(3508) + QStringLiteral("Kim"));  // the language text, no placeholder
    // Picture 11 is drawn twice on purpose: a picture used twice on a page must get two index
    // rows, not one.
    for (qint64 b : {11, 12, 11}) {
        bild_antwort = b;
        ASSERT_NE(zeichnen(f, "bild"), nullptr);
    }
    EXPECT_TRUE(Speichern_Status(0, 0));
    f->Datensatz_speichern(true);
    EXPECT_FALSE(Speichern_Status(0, 0));
    EXPECT_EQ(seiten(1), QStringLiteral("0:S(0) 1:S(1) 2:S(2) 2:11 2:11 2:12"));
    // the pictures are files: not in the stored text, but back on the page
    const QString text =
        kd().scalar(QStringLiteral("SELECT Flowchart FROM Galerie_DS WHERE Galerie = 1 AND Seite = 2 AND Flowchart <> 'X'"))
            .text();
    EXPECT_FALSE(text.contains(QLatin1String("quer.png")));
    for (const fc::Box* b : f->FC()->boxes())
        if (b->userString.contains(QLatin1String("|B|"))) {
            EXPECT_FALSE(b->picture.isNull());
            // The fields after the picture number and "B" are the margins. With nothing set in the
            // ini file both are 10, so the whole string of the first picture reads
            // "11|B|X10|Y10|".
            EXPECT_TRUE(b->userString.section(QLatin1Char('|'), 2).startsWith(QLatin1String("X10|Y10|")));
        }
    // reopened: the same groups
    f->Datensatz_laden(1, 2);
    EXPECT_EQ(gruppen(f, "|GB|"), 3);
    EXPECT_TRUE(f->FC()->readOnly());
}

// A new page goes in behind the one shown, and later pages move up by one; deleting closes the gap
// again. The digits in brackets show the former numbers, so a page that was lost or swapped would
// be noticed even if the numbering is complete.
TEST_F(Galerie, InsertingAndDeletingPagesRenumbersTheOthers)
{
    galerie(1, 3);
    Galerieform* f = oeffnen(1, 0);
    ASSERT_NE(f, nullptr);
    f->datensatz_anlegen();
    // With page 0 shown, the empty page becomes number 1, and the former pages 1 and 2 are stored
    // as 2 and 3 with their contents unchanged.
    EXPECT_EQ(seiten(1), QStringLiteral("0:S(0) 1:S 2:S(1) 3:S(2)"));
    EXPECT_EQ(f->seite_nr(), 1);
    EXPECT_TRUE(f->bearbeiten());
    EXPECT_FALSE(f->FC()->readOnly());
    EXPECT_EQ(f->findChild<QLabel*>(QStringLiteral("Seitenanzahl"))->text(), QStringLiteral("2"));

    // The cases build on each other in this order: each starts from the rows the previous one
    // left. After the last one the inserted page has moved from 1 to 0 and the former page 1 from
    // 2 back to 1, hence "0:S 1:S(1)".
    struct Fall {
        const char* name;
        int seite;
        int antwort;
        const char* danach;
        int gezeigt;
    } const faelle[] = {
        {"No keeps the page", 3, Benutzer::ErgNein, "0:S(0) 1:S 2:S(1) 3:S(2)", 3},
        {"the last page: the one before is shown", 3, Benutzer::ErgJa, "0:S(0) 1:S 2:S(1)", 2},
        {"page 0: the others move down", 0, Benutzer::ErgJa, "0:S 1:S(1)", 0},
    };
    for (const Fall& x : faelle) {
        SCOPED_TRACE(x.name);
        f->Datensatz_laden(1, x.seite);
        const Benutzer::Frage q = seite_loeschen(f, x.antwort);
        EXPECT_EQ(q.text, T(3515));
        EXPECT_EQ(q.vorgabe, 2);
        EXPECT_EQ(seiten(1), QString::fromLatin1(x.danach));
        EXPECT_EQ(f->seite_nr(), x.gezeigt);
    }
}

TEST_F(Galerie, QuestionsCarryTheConfiguredProgramTitle)
{
    // The window was registered in SetUp with the earlier title. The question must nevertheless
    // carry this one, so the window has to work on the live state and not on a copy taken at
    // registration.
    Programm::zustand().titel = QStringLiteral("Ahnenbuch Meier");
    galerie(1, 2);
    Galerieform* f = oeffnen(1, 0);
    ASSERT_NE(f, nullptr);
    f->Datensatz_laden(1, 1);
    const Benutzer::Frage q = seite_loeschen(f, Benutzer::ErgNein);
    EXPECT_EQ(q.text, T(3515));
    EXPECT_EQ(q.titel, QStringLiteral("Ahnenbuch Meier"));
}

// The gallery window registered with a second opening and program state shows and deletes the
// pages of that opening's gallery under that state's title; the program's own gallery of the same
// number keeps its pages and gets no history step.
TEST_F(Galerie, TheWindowWorksOnTheOpeningItIsGiven)
{
    // Both databases hold a gallery number 1, here with one page and in the second with three. Any
    // mix-up of the two therefore shows in the page counts, and page 2 exists in the second one
    // alone.
    galerie(1, 1);
    testhilfe::Zweite_oeffnung zweit(dir.filePath(QStringLiteral("Zweite.KD")));
    Datenbankmodul::Offen& zweite = zweit.offen;
    db::Database& z = zweit.kd();
    testhilfe::Kims_Familie_anlegen(z);
    galerie(z, 1, 3);
    // A copy of the program state that differs in its title, so the title of the question reveals
    // which state the window used.
    Programm::Zustand zustand = Programm::zustand();
    zustand.titel = QStringLiteral("Zweites Programm");
    Flowchart::Galeriefenster_registrieren(zustand, zweite);
    const QString schritte = QStringLiteral("SELECT COUNT(*) FROM Navigation WHERE Fenster = 'Galerieform'");

    Galerieform* f = oeffnen(1, 2);
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->seite_nr(), 2);
    EXPECT_EQ(gruppen(f, "|GT|"), 1);
    EXPECT_GT(z.scalar(schritte).toInt(), 0);
    EXPECT_EQ(zahl(schritte), 0);
    const Benutzer::Frage q = seite_loeschen(f, Benutzer::ErgJa);
    EXPECT_EQ(q.text, T(3515));
    EXPECT_EQ(q.titel, QStringLiteral("Zweites Programm"));
    EXPECT_EQ(seiten(z, 1), QStringLiteral("0:S(0) 1:S(1)"));
    EXPECT_EQ(seiten(1), QStringLiteral("0:S(0)"));

    // The window and the registration refer to `zustand` and to the second opening, which both end
    // with this test. The window is unloaded and the program's own state registered again before
    // they go out of scope.
    Fenster_entladen(QStringLiteral("Galerieform"));
    Flowchart::Galeriefenster_registrieren(Programm::zustand(), Datenbankmodul::offen());
}

// Loading and converting a page must not count as changing it. The test pages back and forth
// through stored pages, then through one of the older format, and finally checks both ways in
// which a click reaches a picture.
TEST_F(Galerie, PagingThroughUnchangedPagesAsksNothingAndAClickOnAPictureShowsIt)
{
    galerie(1, 3);
    // page 1 holds a picture group
    {
        fc::Chart ch;
        ASSERT_TRUE(
            ch.fromText(kd().scalar(QStringLiteral("SELECT Flowchart FROM Galerie_DS WHERE Galerie = 1 AND Seite = 1")).text()));
        // The group is placed in the stored chart by hand and has no index row, so `seiten` still
        // shows just the page. The window must take the picture from the chart itself.
        Flowchart::tafelgruppe_erstellen(&ch, QStringLiteral("|GB|"), QString(), QStringLiteral("11|B|X0|Y0|"),
                                         ch.createBox(150, 60, 120, 80));
        kd().execute(QStringLiteral("UPDATE Galerie_DS SET Flowchart = ?1 WHERE Galerie = 1 AND Seite = 1"),
                     {db::Value(ch.toText())});
    }
    Galerieform* f = oeffnen(1, 0);
    ASSERT_NE(f, nullptr);
    const QString vorher = seiten(1);
    benutzer.gestellt.clear();
    // Starting at page 0 the steps lead to 1, 2, 1, 0 and 1. Every page is thus left at least
    // once, which is the moment a wrong change mark would raise the question.
    for (const char* k : {"Pfeilrechts", "Pfeilrechts", "Pfeillinks", "Pfeillinks", "Pfeilrechts"}) {
        f->Toolbar_ButtonClick(QString::fromLatin1(k));
        EXPECT_FALSE(Speichern_Status(0, 0)) << k << " " << f->seite_nr();
    }
    EXPECT_EQ(f->seite_nr(), 1);
    EXPECT_TRUE(benutzer.gestellt.empty()) << benutzer.texte().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(seiten(1), vorher);
    // pages of the older format are shown converted without a question; their rows stay
    kd().execute(QStringLiteral("DELETE FROM Galerie_DS WHERE Galerie = 1 AND Seite = 2"));
    kd().execute(
        QStringLiteral("INSERT INTO Galerie_DS (Galerie, Seite, Quelle, Quelle_art, Flowchart) VALUES (1, 2, 12, 'B', 'X')"));
    const QString alt = seiten(1);
    // From page 1 this visits the older page twice and ends on page 1 again, where the picture
    // group needed below lies.
    for (const char* k : {"Pfeilrechts", "Pfeillinks", "Pfeilrechts", "Pfeillinks"}) {
        f->Toolbar_ButtonClick(QString::fromLatin1(k));
        EXPECT_FALSE(Speichern_Status(0, 0)) << k << " " << f->seite_nr();
    }
    EXPECT_TRUE(benutzer.gestellt.empty()) << benutzer.texte().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(seiten(1), alt);

    // in view mode a click lands on the picture inside the group: it shows that picture
    ASSERT_FALSE(f->bearbeiten());
    fc::Box* bild = nullptr;
    for (fc::Box* b : f->FC()->boxes())
        if (b->userString.contains(QLatin1String("|B|")))
            bild = b;
    ASSERT_NE(bild, nullptr);
    einzelbilder.clear();
    f->tafel_knopf(bild, 0);
    EXPECT_EQ(einzelbilder, std::vector<qint64>{11});
    // and through the view, as the pointer does it
    einzelbilder.clear();
    fc::ChartView* ansicht = f->Ansicht();
    // The view may be scrolled or zoomed, so the centre of the picture is converted from chart to
    // window coordinates before the pointer is placed there.
    const QPoint wo = ansicht->docPtToClientPt(bild->bounds().center());
    QTest::mouseClick(ansicht->viewport(), Qt::LeftButton, {}, wo);
    EXPECT_EQ(einzelbilder, std::vector<qint64>{11});
}

// The page's changed state is what it holds against what was stored: a group dragged with the
// mouse is a change, dragged back it is none, clicks and the edit mode never count. Leaving an
// unchanged page asks nothing and keeps the stored page; a change declined keeps it too.
TEST_F(Galerie, APageEditTakenBackLeavesThePageUnchanged)
{
    // One case of the drag test. `frage` says whether closing must ask, which happens just when
    // the group ends up somewhere other than where it was stored.
    struct Fall {
        const char* was;
        int schritte;  // drags of the text group: 0 only clicked, 1 moved, 2 moved and back
        bool frage;
    };
    for (const Fall& k : {Fall{"clicked only", 0, false}, Fall{"dragged and dragged back", 2, false},
                          Fall{"dragged, storing declined", 1, true}}) {
        SCOPED_TRACE(k.was);
        // Every round builds gallery 1 anew, so the rows of the round before have to go first.
        kd().execute(QStringLiteral("DELETE FROM Galerie_DS"));
        kd().execute(QStringLiteral("DELETE FROM Galerie"));
        galerie(1, 2);
        const QString vorher =
            kd().scalar(QStringLiteral("SELECT Flowchart FROM Galerie_DS WHERE Galerie = 1 AND Seite = 0")).text();
        Galerieform* f = oeffnen(1);
        ASSERT_NE(f, nullptr);
        EXPECT_FALSE(Speichern_Status(0, 0)) << "after loading";
        QTest::mouseClick(f->werkzeugleiste(0)->knopf(QStringLiteral("edit")), Qt::LeftButton);
        ASSERT_TRUE(f->bearbeiten());
        EXPECT_FALSE(Speichern_Status(0, 0)) << "edit mode";
        fc::Box* text = nullptr;
        for (fc::Box* b : f->FC()->boxes())
            if (b->userString == u"|GT|")
                text = b;
        ASSERT_NE(text, nullptr);
        const QRectF ort = text->bounds();
        const QPoint p = f->Ansicht()->mapFromScene(ort.center());
        QTest::mouseClick(f->Ansicht()->viewport(), Qt::LeftButton, {}, p);
        EXPECT_FALSE(Speichern_Status(0, 0)) << "clicked";
        for (int i = 0; i < k.schritte; ++i) {
            const QPointF mitte = text->bounds().center();
            // The first drag shifts the group by 70 and 50. The second goes by the distance that
            // is really left to the starting place, so it returns there exactly even if the first
            // drop landed slightly off.
            testhilfe::ziehen(f->Ansicht(), mitte, mitte + (i == 0 ? QPointF(70, 50) : ort.topLeft() - text->bounds().topLeft()));
            EXPECT_EQ(Speichern_Status(0, 0), i == 0) << "drag " << i;
        }
        // Zero and two drags end at the starting place, one drag does not. Without this check a
        // drag that missed the box would make the unchanged cases pass for the wrong reason.
        EXPECT_EQ(text->bounds() == ort, k.schritte != 1);
        // An answer is queued only where a question is expected. The list of texts compared below
        // shows an unexpected question as well as a missing one.
        testhilfe::EchteBoxen echt(k.frage ? std::deque<testhilfe::EchteBoxen::Antwort>{QMessageBox::No}
                                           : std::deque<testhilfe::EchteBoxen::Antwort>{});
        Datenbankmodul::Fenster_speichern_schliessen(QString());
        QCoreApplication::processEvents();
        EXPECT_EQ(echt.texte, k.frage ? QStringList{T(1006)} : QStringList());
        EXPECT_EQ(kd().scalar(QStringLiteral("SELECT Flowchart FROM Galerie_DS WHERE Galerie = 1 AND Seite = 0")).text(), vorher);
        EXPECT_EQ(seiten(1), QStringLiteral("0:S(0) 1:S(1)"));
    }
}

// Leaving the window for another one works like closing the page: it asks and stores. Coming back
// reads the page from the database again, so what was declined disappears at that point and not
// earlier.
TEST_F(Galerie, AnotherWindowBecomingActiveSavesThePageAndComingBackLoadsItAgain)
{
    galerie(1, 1);
    Galerieform* f = oeffnen(1);
    ASSERT_NE(f, nullptr);
    QMdiArea* flaeche = c->findChild<QMdiArea*>();
    ASSERT_NE(flaeche, nullptr);
    // The area activates the frame around the window, not the window itself, so the parent is what
    // has to be passed to it later.
    QMdiSubWindow* galerie_rahmen = qobject_cast<QMdiSubWindow*>(f->parentWidget());
    ASSERT_NE(galerie_rahmen, nullptr);
    QMdiSubWindow* anderes = flaeche->addSubWindow(new QWidget);
    anderes->show();
    flaeche->setActiveSubWindow(galerie_rahmen);
    const QString gespeichert = seiten(1);

    struct Fall {
        const char* was;
        qint64 bild;
        int antwort;
        const char* danach;
    };
    // Both rounds work on the same gallery. Picture 11 is stored in the first; the second draws 12
    // and declines, so the expected rows are the same for both.
    for (const Fall& x :
         {Fall{"saved", 11, Benutzer::ErgJa, "0:S(0) 0:11"}, Fall{"declined", 12, Benutzer::ErgNein, "0:S(0) 0:11"}}) {
        bild_antwort = x.bild;
        const size_t vorher = f->FC()->boxes().size();
        ASSERT_NE(zeichnen(f, "bild"), nullptr) << x.was;
        const size_t auf_der_seite = f->FC()->boxes().size();
        // a dialog over the main window leaves no window active: nothing is asked
        benutzer.gestellt.clear();
        flaeche->setActiveSubWindow(nullptr);
        EXPECT_TRUE(benutzer.gestellt.empty()) << x.was;
        // Nothing may be written yet either. In the first round that means the rows from the
        // start; in the second, picture 11 is already stored and the rows equal the final ones.
        EXPECT_EQ(seiten(1), x.bild == 11 ? gespeichert : QString::fromLatin1(x.danach)) << x.was;

        benutzer.antworten = {x.antwort};
        flaeche->setActiveSubWindow(anderes);
        EXPECT_FALSE(benutzer.gestellt.empty()) << x.was;
        EXPECT_EQ(seiten(1), QString::fromLatin1(x.danach)) << x.was;
        // The drawn boxes are still on the page after either answer, because a declined save does
        // not undo anything by itself.
        EXPECT_EQ(f->FC()->boxes().size(), auf_der_seite) << x.was;
        // back again: the stored page is shown, in view mode
        flaeche->setActiveSubWindow(galerie_rahmen);
        QCoreApplication::processEvents();
        // After the reload a stored picture is still there with all its boxes, while a declined
        // one is gone and the count is back to that before the drawing.
        EXPECT_EQ(f->FC()->boxes().size(), x.bild == 11 ? auf_der_seite : vorher) << x.was;
        EXPECT_FALSE(f->werkzeugleiste(0)->knopf(QStringLiteral("edit"))->isChecked()) << x.was;
        EXPECT_FALSE(Speichern_Status(0, 0)) << x.was;
    }
}

// A gallery can exist as a row without any page. Until its first page is stored it is provisional:
// declining the save removes the row together with its entries in the history.
TEST_F(Galerie, ANewGalleryGetsItsFirstPageOnSavingOrGoesWithItsHistory)
{
    kd().execute(QStringLiteral(
        "INSERT INTO Galerie (Counter, Name, Quelle, Quelle_Art, Hintergrundbild) VALUES (1, 'Kim', 3, 'D', 'Buch.gif')"));
    Galerieform* f = oeffnen(1);
    ASSERT_NE(f, nullptr);
    // page 0 passes through the conversion: an empty page with its page box, nothing the user put in
    EXPECT_FALSE(Speichern_Status(0, 0));
    // The single box is the page box. It is created on loading, and it must not make the page
    // count as changed.
    ASSERT_EQ(f->FC()->boxes().size(), 1u);
    const fc::Box* s = Flowchart::seitenbox(*f->FC());
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->bounds(), QRectF(0, 0, 300, 200));  // sized to the background picture
    EXPECT_TRUE(s->locked);
    EXPECT_EQ(f->FC()->docRect(), QRectF(0, 0, 300, 200));
    // adding a page asks to save the new page first; declined, nothing is added and the gallery
    // goes with its history steps
    EXPECT_GT(zahl(QStringLiteral("SELECT COUNT(*) FROM Navigation WHERE Fenster = 'Galerieform' AND Satz = 1")), 0);
    // unchanged, adding a page asks nothing and does nothing
    f->datensatz_anlegen();
    EXPECT_TRUE(benutzer.gestellt.empty()) << benutzer.texte().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(zahl(QStringLiteral("SELECT COUNT(*) FROM Galerie WHERE Counter = 1")), 1);
    text_antwort = QStringLiteral("Am Rand");
    ASSERT_NE(zeichnen(f, "text"), nullptr);
    benutzer.antworten = {Benutzer::ErgNein};
    f->datensatz_anlegen();
    // The question list was never cleared in this test, so exactly one entry also proves that the
    // first, unchanged attempt asked nothing.
    EXPECT_EQ(benutzer.texte(), QStringList{T(1006)});
    EXPECT_EQ(zahl(QStringLiteral("SELECT COUNT(*) FROM Galerie_DS")), 0);
    EXPECT_EQ(zahl(QStringLiteral("SELECT COUNT(*) FROM Galerie WHERE Counter = 1")), 0);
    EXPECT_EQ(zahl(QStringLiteral("SELECT COUNT(*) FROM Navigation WHERE Fenster = 'Galerieform' AND Satz = 1")), 0);
}

// An explicit save stores even an untouched first page. From then on page 0 exists in the
// database, and adding another page works at once.
TEST_F(Galerie, ANewGallerysFirstSaveWritesItsFirstPage)
{
    kd().execute(QStringLiteral(
        "INSERT INTO Galerie (Counter, Name, Quelle, Quelle_Art, Hintergrundbild) VALUES (1, 'Kim', 3, 'D', 'Buch.gif')"));
    Galerieform* f = oeffnen(1);
    ASSERT_NE(f, nullptr);
    f->Datensatz_speichern(true);
    EXPECT_EQ(seiten(1), QStringLiteral("0:S"));
    f->datensatz_anlegen();  // now a page follows
    EXPECT_EQ(seiten(1), QStringLiteral("0:S 1:S"));
}

// The places window's gallery button on a place without a gallery: the gallery shown is gone
// again when its window closes with nothing stored; with a page stored it stays.
TEST_F(Galerie, OpeningAPlacesGalleryCreatesNoGalleryOfItsOwn)
{
    // Closes through the same path as the program. Objects marked for later deletion are not
    // removed by ordinary event processing here, so these events are sent explicitly; otherwise
    // `fenster` could still find the closed window.
    const auto schliessen = [this] {
        benutzer.antworten = {Benutzer::ErgNein};  // nothing to keep, should it ask
        Datenbankmodul::Fenster_speichern_schliessen(QString());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
    };
    const QString zaehlen = QStringLiteral("SELECT COUNT(*) FROM Galerie WHERE Quelle = 5 AND Quelle_Art = 'O'");
    // The jump itself writes a gallery row for the place when there is none, since the window
    // needs a number to show. Closing has to take it back when no page was stored.
    Galerie_springen(kd(), 5, QStringLiteral("O"), QStringLiteral("Dorf"));
    QCoreApplication::processEvents();
    ASSERT_NE(fenster(), nullptr);
    EXPECT_EQ(zahl(zaehlen), 1);  // the window shows it
    schliessen();
    EXPECT_EQ(fenster(), nullptr);
    EXPECT_EQ(zahl(zaehlen), 0);

    Galerie_springen(kd(), 5, QStringLiteral("O"), QStringLiteral("Dorf"));
    QCoreApplication::processEvents();
    ASSERT_NE(fenster(), nullptr);
    fenster()->Datensatz_speichern(true);
    schliessen();
    EXPECT_EQ(zahl(zaehlen), 1);
    EXPECT_GT(zahl(QStringLiteral("SELECT COUNT(*) FROM Galerie_DS d JOIN Galerie g ON g.Counter = d.Galerie "
                                  "WHERE g.Quelle = 5 AND g.Quelle_Art = 'O'")),
              0);
}

// Open, edit mode, close: a gallery asks whether to store only when it holds something the user
// put in (a box drawn, a new name); the answer is carried out on the stored rows.
TEST_F(Galerie, ClosingAGalleryAsksOnlyAboutWhatTheUserChanged)
{
    // One way of opening, changing and closing a place's gallery. `ja` matters only when `frage`
    // is set, because no answer is queued otherwise.
    struct Fall {
        const char* was;
        bool gespeichert;    // a stored gallery with one page
        const char* tun;     // "" nothing, "text" a text box drawn, "name" renamed
        bool frage;          // the question appears
        bool ja;             // and is answered Yes
        const char* danach;  // the stored pages then ("-": no gallery left)
    };
    const Fall faelle[] = {
        {"new, edit mode only", false, "", false, false, "-"},
        {"stored, edit mode only", true, "", false, false, "0:S(0)"},
        {"new, a text drawn, stored", false, "text", true, true, "0:S"},
        {"new, a text drawn, declined", false, "text", true, false, "-"},
        {"new, renamed, stored", false, "name", true, true, "0:S"},
        {"new, renamed, declined", false, "name", true, false, "-"},
    };
    for (const Fall& x : faelle) {
        SCOPED_TRACE(x.was);
        kd().execute(QStringLiteral("DELETE FROM Galerie_DS"));
        kd().execute(QStringLiteral("DELETE FROM Galerie"));
        if (x.gespeichert)
            galerie(1, 1, "O", 5);
        Galerie_springen(kd(), 5, QStringLiteral("O"), QStringLiteral("Dorf"));
        QCoreApplication::processEvents();
        Galerieform* f = fenster();
        ASSERT_NE(f, nullptr);
        // The jump chooses the number of a new gallery. It is noted while the window is open, as
        // the rows are looked up after it has gone.
        const qint64 n = f->fensterTag();
        QTest::mouseClick(f->werkzeugleiste(0)->knopf(QStringLiteral("edit")), Qt::LeftButton);
        ASSERT_TRUE(f->bearbeiten());
        if (x.tun == std::string_view("text")) {
            text_antwort = QStringLiteral("Am Brunnen");
            ASSERT_NE(zeichnen(f, "text"), nullptr);
        } else if (x.tun == std::string_view("name")) {
            // The new name is queued as the answer to the input prompt, then the menu command is
            // run by its key. A rename alone must already count as a change.
            benutzer.eingaben = {QStringLiteral("Dorfplatz")};
            ASSERT_TRUE(Flowchart::Galeriebefehl_ausfuehren(QStringLiteral("R_Menu_Galerie_Namen_aendern")));
        }
        EXPECT_EQ(Speichern_Status(0, 0), x.frage);
        {
            // The real boxes are replaced for the closing step alone. The deletion events are sent
            // inside this block so that a question raised late would still be answered and
            // recorded.
            testhilfe::EchteBoxen echt(x.frage
                                           ? std::deque<testhilfe::EchteBoxen::Antwort>{x.ja ? QMessageBox::Yes : QMessageBox::No}
                                           : std::deque<testhilfe::EchteBoxen::Antwort>{});
            Datenbankmodul::Fenster_speichern_schliessen(QString());
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            QCoreApplication::processEvents();
            EXPECT_EQ(echt.texte, x.frage ? QStringList{T(1006)} : QStringList());
        }
        EXPECT_EQ(fenster(), nullptr);
        const bool da = zahl(QStringLiteral("SELECT COUNT(*) FROM Galerie WHERE Counter = ?1"), {db::Value(n)}) == 1;
        EXPECT_EQ(da ? seiten(n) : QStringLiteral("-"), QString::fromLatin1(x.danach));
        if (!da)
            continue;
        const QString name = kd().scalar(QStringLiteral("SELECT Name FROM Galerie WHERE Counter = ?1"), {db::Value(n)}).text();
        // The stored gallery was created under the name "Kim", yet "Dorf" is expected: the jump
        // gives an existing gallery the current name of its place. Only the renamed one keeps the
        // user's text.
        EXPECT_EQ(name, x.tun == std::string_view("name") ? QStringLiteral("Dorfplatz") : QStringLiteral("Dorf"));
        if (x.tun == std::string_view("text")) {
            EXPECT_TRUE(kd().scalar(QStringLiteral("SELECT Flowchart FROM Galerie_DS WHERE Galerie = ?1 AND Flowchart <> 'X'"),
                                    {db::Value(n)})
                            .text()
                            .contains(QLatin1String("Am Brunnen")));
        }
    }
}

// The search tries the page's own file first, then the gallery's stored name. Case and blanks
// around a name do not matter, an old folder is ignored in favour of the shipped one, and a name
// that leads nowhere gives an empty result.
TEST_F(Galerie, TheBackgroundIsFoundByNameInTheShippedFolder)
{
    const QString buch = ordner + QStringLiteral("/bmp/Galerie/Buch.gif");
    const QString wald = ordner + QStringLiteral("/bmp/Galerie/Wald.png");
    struct Fall {
        const char* name;
        QString seite, galerie, erwartet;
    } const faelle[] = {
        {"the page box's own file", wald, QStringLiteral("Buch.gif"), wald},
        {"a new gallery's Buch.gif, any case", QString(), QStringLiteral("buch.GIF "), buch},
        {"empty: buch.gif", QString(), QString(), buch},
        {"a folder that no longer exists", QString(), QStringLiteral("/alt/Ordner/wald.png"), wald},
        {"a file that exists nowhere", QString(), QStringLiteral("/alt/fehlt.png"), QString()},
    };
    for (const Fall& x : faelle) {
        SCOPED_TRACE(x.name);
        // Compared by canonical path, because the same file may be reached under different
        // spellings. That path is empty for a file that does not exist, which is what the last
        // case expects.
        EXPECT_EQ(QFileInfo(Flowchart::hintergrund_suchen(x.seite, x.galerie)).canonicalFilePath(),
                  x.erwartet.isEmpty() ? QString() : QFileInfo(x.erwartet).canonicalFilePath());
    }
    // without a picture the page box keeps the standard size, white
    setIni(QStringLiteral("Galerie"), QStringLiteral("Standartbreite"), QStringLiteral("640"));
    fc::Chart ch;
    const fc::Box* s = Flowchart::seitenbox_pruefen(ch, QStringLiteral("/alt/fehlt.png"));
    EXPECT_EQ(s->bounds(), QRectF(0, 0, 640, 300));
    EXPECT_TRUE(s->picture.isNull());
    // Checking a chart again must return the box it has and not add a second page box, since this
    // check runs on pages that are already complete.
    EXPECT_EQ(Flowchart::seitenbox_pruefen(ch, QString()), s);  // checked again: the same box
}

// OK in the options dialog keeps the background stored by name (found in the shipped folder).
TEST_F(Galerie, TheBackgroundStaysAfterOkInTheOptionsDialog)
{
    galerie(1, 1);
    Galerieform* f = oeffnen(1, 0);
    ASSERT_NE(f, nullptr);
    const fc::Box* seite = Flowchart::seitenbox(*f->FC());
    ASSERT_NE(seite, nullptr);
    ASSERT_FALSE(seite->picture.isNull());
    {
        Flowchart::FC_Optionenform d(f);
        testhilfe::kind<QPushButton>(&d, "cmdOK")->click();
    }
    // The box is looked up again and the old pointer dropped, because the dialog may have rebuilt
    // the chart when OK was pressed.
    seite = Flowchart::seitenbox(*f->FC());
    ASSERT_NE(seite, nullptr);
    EXPECT_FALSE(seite->picture.isNull());
    EXPECT_EQ(seite->picture.size(), QSize(300, 200));
    EXPECT_EQ(kd().scalar(QStringLiteral("SELECT Hintergrundbild FROM Galerie WHERE Counter = 1")).text().trimmed(),
              QStringLiteral("Buch.gif"));
}

// Saving replaces several rows and must do so as a whole: if one fails, the old page stays stored,
// the drawing stays on screen and the page still counts as unsaved, so the user can try again.
TEST_F(Galerie, AFailingSaveKeepsTheStoredPage)
{
    galerie(1, 1);
    const QString vorher = seiten(1);
    Galerieform* f = oeffnen(1);
    ASSERT_NE(f, nullptr);
    bild_antwort = 11;
    ASSERT_NE(zeichnen(f, "bild"), nullptr);
    // The trigger refuses index rows only. The page row itself can still be written, so the save
    // fails halfway, and just a rollback of all its steps can leave the stored page as it was.
    kd().execute(QStringLiteral("CREATE TEMP TRIGGER sperre BEFORE INSERT ON Galerie_DS WHEN NEW.Flowchart = 'X' "
                                "BEGIN SELECT RAISE(ABORT, 'gesperrt'); END"));
    f->Datensatz_speichern(true);
    EXPECT_EQ(seiten(1), vorher);
    EXPECT_TRUE(Speichern_Status(0, 0));  // still to be saved
    EXPECT_TRUE(benutzer.texte().join(QLatin1Char(' ')).contains(T(25001)));
    EXPECT_EQ(gruppen(f, "|GB|"), 1);
    kd().execute(QStringLiteral("DROP TRIGGER sperre"));
    f->Datensatz_speichern(true);
    EXPECT_EQ(seiten(1), QStringLiteral("0:S(0) 0:11"));
}

// Walks through the editing of one page: refused and accepted drawings, selection, zoom, deletion
// and the click in view mode. The steps share one window, so the box counts and answers build on
// what came before.
TEST_F(Galerie, DrawingAsksTheChoosersAndBuildsGroups)
{
    galerie(1, 1);
    Galerieform* f = oeffnen(1);
    ASSERT_NE(f, nullptr);
    bool erlaubt = true;
    bild_antwort = 0;  // the picture chooser cancelled
    EXPECT_EQ(zeichnen(f, "bild", &erlaubt), nullptr);
    EXPECT_FALSE(erlaubt);
    text_antwort.clear();  // an empty text
    EXPECT_EQ(zeichnen(f, "text", &erlaubt), nullptr);
    EXPECT_FALSE(erlaubt);
    // Three boxes are the page box plus the master and the member of the text group stored with
    // the page. Neither refused drawing may add to them.
    EXPECT_EQ(f->FC()->boxes().size(), 3u);  // the page box and the page's text group

    text_antwort = QStringLiteral("{\\rtf1 Hallo}");
    fc::Box* t = zeichnen(f, "text");
    ASSERT_NE(t, nullptr);
    EXPECT_TRUE(t->userString.startsWith(QLatin1String("|GT|")));
    ASSERT_NE(t->subordinateGroup(), nullptr);
    EXPECT_TRUE(t->subordinateGroup()->memberBoxes()[0]->userString.startsWith(QLatin1String("|T|{\\rtf1 Hallo}")));

    // Just the horizontal margin is set, so it becomes 4 and the vertical one keeps its 10, giving
    // "12|B|X4|Y10|".
    setIni(QStringLiteral("Galerieform_Bild"), QStringLiteral("BildRandX"), QStringLiteral("4"));
    bild_antwort = 12;
    fc::Box* b = zeichnen(f, "bild");
    ASSERT_NE(b, nullptr);
    fc::Box* m = b->subordinateGroup()->memberBoxes()[0];
    EXPECT_TRUE(m->userString.startsWith(QLatin1String("12|B|X4|Y10|")));
    EXPECT_FALSE(m->picture.isNull());

    // a click on the picture selects the group's master
    f->FC()->clearSelection();
    // The view selects the box under the pointer, here the picture. The handler must pass the
    // selection on to the master, so that moving or deleting affects the whole group.
    m->setSelected(true);
    f->tafel_geklickt(m);
    EXPECT_TRUE(b->isSelected());
    EXPECT_FALSE(m->isSelected());

    // the wheel: one notch forward raises the zoom by 12
    f->setZoom(50);
    // One notch is 120 and changes the zoom by 12, so 50 becomes 62. Two notches back take off 24
    // and give 38.
    f->rad(120);
    EXPECT_EQ(f->zoom(), 62);
    f->rad(-240);
    EXPECT_EQ(f->zoom(), 38);

    // deleting the master after 4764 takes its picture box along; Cancel keeps both; the page box stays
    const size_t vorher = f->FC()->boxes().size();
    benutzer.antworten = {Benutzer::ErgAbbrechen};
    // False is returned for Cancel and for OK alike: the view must not remove the box itself.
    // After OK the window removes the group later, when events are processed.
    EXPECT_FALSE(f->tafel_loeschen(b));
    QCoreApplication::processEvents();
    EXPECT_EQ(f->FC()->boxes().size(), vorher);
    benutzer.gestellt.clear();
    benutzer.antworten = {Benutzer::ErgOK};
    EXPECT_FALSE(f->tafel_loeschen(b));
    // The group still exists at this point because its removal is queued. A selection reports
    // master and member one after the other, and the second call must not ask again; just one
    // answer is queued.
    EXPECT_FALSE(f->tafel_loeschen(m));  // the same gesture: asked once
    QCoreApplication::processEvents();
    // Two fewer are the master and its picture box. No other group is touched.
    EXPECT_EQ(f->FC()->boxes().size(), vorher - 2);
    EXPECT_EQ(benutzer.texte(), QStringList{T(4764)});
    EXPECT_FALSE(f->tafel_loeschen(Flowchart::seitenbox(*f->FC())));

    // view mode: a click on a picture group's master shows the picture
    bild_antwort = 11;
    fc::Box* b2 = zeichnen(f, "bild");
    f->FlowChart_editiermodus(0);
    f->tafel_knopf(b2, 0);
    EXPECT_EQ(einzelbilder, std::vector<qint64>{11});
}

// The choice of menu depends on the chart and the mode alone, so it is tested without a window.
// View mode gives one menu for everything; edit mode chooses by the kind of group.
TEST_F(Galerie, ContextMenusFollowTheModeAndTheClickedGroup)
{
    fc::Chart ch;
    fc::Box* seite = Flowchart::seitenbox_pruefen(ch, QString());
    // Builds a group around a new box and returns that box, the master. Its member is reached
    // through the subordinate group.
    auto gruppe = [&](const char* art, const char* inhalt) {
        fc::Box* b = ch.createBox(10, 10, 50, 50);
        Flowchart::tafelgruppe_erstellen(&ch, QString::fromLatin1(art), QString(), QString::fromLatin1(inhalt), b);
        return b;
    };
    fc::Box* text = gruppe("|GT|", "Hallo");
    fc::Box* bild = gruppe("|GB|", "11|B|X10|Y10|");
    fc::Box* kopf = gruppe("|GH|", "Titel");
    fc::Box* bildmitglied = bild->subordinateGroup()->memberBoxes()[0];
    struct Fall {
        const char* name;
        fc::Box* box;
        bool bearbeiten;
        const char* menue;
        // The box the menu's commands work on. It is null in view mode and for the page itself,
        // where there is no group to edit.
        fc::Box* master;
    } const faelle[] = {
        {"view mode, any box", bildmitglied, false, "R_Menu_Galerie", nullptr},
        {"view mode, the page", nullptr, false, "R_Menu_Galerie", nullptr},
        {"the page box", seite, true, "R_Menu_Galerie_Edit", nullptr},
        {"outside the page", nullptr, true, "R_Menu_Galerie_Edit", nullptr},
        {"a text master", text, true, "R_Menu_Galerie_Text", text},
        {"a picture member stands for its master", bildmitglied, true, "R_Menu_Galerie_Bild", bild},
        {"a header", kopf->subordinateGroup()->memberBoxes()[0], true, "R_Menu_Galerie_Header", kopf},
    };
    for (const Fall& x : faelle) {
        SCOPED_TRACE(x.name);
        const Flowchart::Galeriemenue m = Flowchart::galeriemenue(x.box, x.bearbeiten);
        EXPECT_EQ(m.schluessel, QString::fromLatin1(x.menue));
        EXPECT_EQ(m.master, x.master);
    }
}

// ---- Pages of the older format ----------------------------------------------------------------

class Umwandlung : public Galerie {
protected:
    // Writes one such row into gallery 1. `x` and `y` are twips, 15 to a pixel, and `faktor` is a
    // percentage. `quelle` is the picture record, or 0 for a header; `ausgabe` decides which text
    // becomes the caption.
    void alt(int seite, qint64 quelle, int x, int y, int faktor, const char* text, const char* ausgabe)
    {
        kd().execute(
            QStringLiteral(
                "INSERT INTO Galerie_DS (Galerie, Seite, Flowchart, Quelle, Quelle_Art, X, Y, Faktor, Text, "
                "Text_Ausgabe, Font, font_size, Font_Bold) VALUES (1, ?1, 'X', ?2, 'B', ?3, ?4, ?5, ?6, ?7, 'Arial', 12, -1)"),
            {db::Value(qint64(seite)), db::Value(quelle), db::Value(qint64(x)), db::Value(qint64(y)), db::Value(qint64(faktor)),
             db::Value(QString::fromUtf8(text)), db::Value(QString::fromLatin1(ausgabe))});
    }
};

// The scale is the wanted percentage, reduced until the picture fits between its corner and the
// edges. In the second case 600 by 300 are left for 1500 by 1500: 0.4 in width, 0.2 in height, so
// 0.2 instead of the wanted 2. The wide picture gets 3000 / 6000 = 0.5.
TEST_F(Umwandlung, ScaleKeepsThePictureInsideTheVisibleArea)
{
    const QSizeF flaeche(3000, 3000);
    struct Fall {
        const char* name;
        int faktor;
        double x, y, w, h, erwartet;
    } const faelle[] = {
        {"room enough", 50, 0, 0, 1500, 1500, 0.5},
        {"200 near the lower right corner", 200, 2400, 2700, 1500, 1500, 0.2},
        {"wide picture", 100, 0, 0, 6000, 600, 0.5},
    };
    for (const Fall& x : faelle) {
        SCOPED_TRACE(x.name);
        EXPECT_DOUBLE_EQ(Flowchart::umwandlungsmassstab(x.faktor, x.x, x.y, x.w, x.h, flaeche), x.erwartet);
    }
}

// Opening converts the rows on screen and leaves the database alone; the first save after a change
// writes the page in the present format. Headers, captions, sizes and tool tips must survive that
// step.
TEST_F(Umwandlung, AnOlderPageOpensConvertedAndItsSaveReplacesTheOldRows)
{
    kd().execute(QStringLiteral(
        "INSERT INTO Galerie (Counter, Name, Quelle, Quelle_Art, Hintergrundbild) VALUES (1, 'Kim', 3, 'D', 'Buch.gif')"));
    alt(0, 11, 300, 600, 100, "Eigener Text", "B");   // caption: the picture's text
    alt(0, 12, 1500, 600, 50, "   ", "T");            // blank text: no caption, tool tip from the picture
    alt(0, 0, 150, 150, 100, "  Kims Bilder ", " ");  // a header
    alt(0, 99, 0, 0, 100, "fehlt", "B");              // a picture record that is missing
    Galerieform* f = oeffnen(1);
    ASSERT_NE(f, nullptr);
    EXPECT_FALSE(Speichern_Status(0, 0));  // shown converted; nothing to ask while unchanged
    // Four rows give two picture groups: the header becomes a text group, and the row whose
    // picture record is missing is left out.
    EXPECT_EQ(gruppen(f, "|GB|"), 2);
    EXPECT_EQ(gruppen(f, "|GH|"), 0);  // headers shown as text groups
    fc::Box *quer = nullptr, *gross = nullptr;
    QStringList texte;
    for (fc::Box* b : f->FC()->boxes()) {
        if (b->userString == u"|GB|") {
            const QString m = b->subordinateGroup()->memberBoxes()[0]->userString;
            (m.startsWith(QLatin1String("11|")) ? quer : gross) = b;
            EXPECT_TRUE(m.endsWith(QLatin1String("|B|X0|Y0|")));
        }
        if (b->userString.startsWith(QLatin1String("|T|")))
            texte << b->userString;
    }
    ASSERT_TRUE(quer && gross);
    // 300 and 600 twips divided by 15 give the place 20, 40. At 100 percent the picture keeps its
    // 40 by 20 pixels.
    EXPECT_EQ(quer->bounds(), QRectF(20, 40, 40, 20));  // twips to pixels, natural size
    EXPECT_EQ(gross->bounds().size(), QSizeF(50, 50));  // faktor 50
    EXPECT_EQ(quer->toolTipText, QStringLiteral("Eigener Text"));
    EXPECT_EQ(gross->toolTipText, QStringLiteral("Das grosse Bild"));
    // Sorted because the order of the boxes on the page is not what is tested. The header's text
    // comes out without the blanks around it.
    texte.sort();
    EXPECT_EQ(texte, (QStringList{QStringLiteral("|T|Das quere Bild"), QStringLiteral("|T|Kims Bilder")}));
    // the caption lies below its picture, as wide as it
    for (fc::Box* b : f->FC()->boxes())
        if (b->userString == u"|GT|" && b->subordinateGroup()->memberBoxes()[0]->userString == u"|T|Das quere Bild") {
            // The picture begins at 40 and is 20 high, so its caption starts at 60.
            EXPECT_EQ(b->bounds().topLeft(), QPointF(20, 60));
            EXPECT_EQ(b->bounds().width(), 40);
        }
    // a change: the save replaces the old rows
    EXPECT_EQ(seiten(1), QStringLiteral("0:0 0:11 0:12 0:99"));
    QTest::mouseClick(f->werkzeugleiste(0)->knopf(QStringLiteral("edit")), Qt::LeftButton);
    ASSERT_TRUE(f->bearbeiten());
    testhilfe::ziehen(f->Ansicht(), quer->bounds().center(), quer->bounds().center() + QPointF(30, 20));
    EXPECT_NE(quer->bounds().topLeft(), QPointF(20, 40));
    EXPECT_TRUE(Speichern_Status(0, 0));
    f->Datensatz_speichern(true);
    // The rows for the header and the missing picture are gone: the header now lives in the chart
    // text, and the other was not converted. The two pictures keep an index row each.
    EXPECT_EQ(seiten(1), QStringLiteral("0:S 0:11 0:12"));
    // reopened: the header text is still there
    f->Datensatz_laden(1, 0);
    int kopf = 0;
    for (const fc::Box* b : f->FC()->boxes())
        kopf += b->userString == u"|T|Kims Bilder" && b->text == u"Kims Bilder";
    EXPECT_EQ(kopf, 1);
    EXPECT_FALSE(Speichern_Status(0, 0));
}

// A picture file found nowhere, not even on the drives: the user is asked whether the record
// forgets its file; No keeps it (and asks again at the next opening), Yes forgets it (and no
// question follows any more). The other pictures of the page are converted all the same.
TEST_F(Umwandlung, APictureFileFoundNowhereAsksWhetherItsRecordForgetsIt)
{
    // The missing-file questions are asked through real boxes here, so the fixture's `benutzer` is
    // not the one to answer them.
    Ui::einrichten();                     // the program's own message boxes
    testhilfe::LeereLaufwerke laufwerke;  // the file is on no drive either
    setIni(QStringLiteral("Ansicht"), QStringLiteral("Fehlende_Bilder_melden"), QStringLiteral("1"));
    const QString bilder = ordner + QStringLiteral("/Bilder/");
    // The record names a file that is not created in the picture folder. With the drives empty
    // too, every place the search can look at comes up without it.
    kd().execute(QStringLiteral("INSERT INTO Bilder (Counter, Listentext, bildtext, bildpfad, bildfile) VALUES "
                                "(13, 'Weg', 'Das verlorene Bild', ?1, 'verloren.png')"),
                 {db::Value(bilder)});
    kd().execute(QStringLiteral(
        "INSERT INTO Galerie (Counter, Name, Quelle, Quelle_Art, Hintergrundbild) VALUES (1, 'Kim', 3, 'D', 'Buch.gif')"));
    alt(0, 13, 300, 600, 100, "Verloren", "T");
    alt(0, 11, 1500, 600, 100, "Da", "T");
    auto ablage = [&] {
        db::Statement s(kd(), QStringLiteral("SELECT bildpfad, bildfile FROM Bilder WHERE Counter = 13"));
        return s.step() ? QStringList{s.text(0), s.text(1)} : QStringList{};
    };
    // The order matters: No leaves the record as it was, so the second round can ask again. After
    // Yes both columns hold a single blank and there is nothing left to ask about.
    struct Fall {
        const char* name;
        QMessageBox::StandardButton antwort;
        QStringList danach;  // bildpfad, bildfile
    } const faelle[] = {
        {"No keeps the file", QMessageBox::No, {bilder, QStringLiteral("verloren.png")}},
        {"Yes forgets it", QMessageBox::Yes, {QStringLiteral(" "), QStringLiteral(" ")}},
    };
    Galerieform* f = nullptr;
    for (const Fall& x : faelle) {
        SCOPED_TRACE(x.name);
        // The first answer closes the message naming the file, the second answers whether the
        // record forgets it. Both have to be used up, which is checked below.
        testhilfe::EchteBoxen boxen({QMessageBox::Ok, x.antwort});
        // The first round opens the window, the second loads the page again in the same one.
        // Either way must bring up the question.
        if (!f)
            f = oeffnen(1);
        else
            f->Datensatz_laden(1, 0);
        ASSERT_NE(f, nullptr);
        EXPECT_EQ(boxen.offen(), 0u);
        ASSERT_EQ(boxen.texte.size(), 2);
        EXPECT_TRUE(boxen.texte[0].startsWith(T(1700))) << boxen.texte[0].toStdString();
        EXPECT_TRUE(boxen.texte[0].endsWith(QStringLiteral("verloren.png"))) << boxen.texte[0].toStdString();
        EXPECT_EQ(boxen.texte[1], T(1701));
        EXPECT_EQ(boxen.symbole[1], QMessageBox::Warning);
        EXPECT_EQ(boxen.vorgaben[1], QMessageBox::No);
        EXPECT_EQ(ablage(), x.danach);
        EXPECT_EQ(gruppen(f, "|GB|"), 1);  // the picture found; none for the one lost
    }
    {
        testhilfe::EchteBoxen keine({});
        f->Datensatz_laden(1, 0);
        EXPECT_TRUE(keine.texte.isEmpty()) << keine.texte.join(u'|').toStdString();
    }
    EXPECT_EQ(ablage(), (QStringList{QStringLiteral(" "), QStringLiteral(" ")}));
}

// ---- Copies -----------------------------------------------------------------------------------

TEST_F(Galerie, AThreePageGalleryIsCopiedToAPersonAndToAFamily)
{
    galerie(1, 3);
    Galerieform* f = oeffnen(1, 1);
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(Galerie_kopieren(kd(), *f, 1, 5), Galeriekopie::Kopiert);
    EXPECT_EQ(seiten(2), QStringLiteral("0:S(0) 1:S(1) 2:S(2)"));
    EXPECT_EQ(zahl(QStringLiteral("SELECT COUNT(*) FROM Galerie WHERE Counter = 2 AND Quelle = 5 AND Quelle_Art = 'D'")), 1);
    EXPECT_EQ(f->fensterTag(), 2);
    // The window switches to the copy but stays on the page that was shown in the source.
    EXPECT_EQ(f->seite_nr(), 1);
    EXPECT_EQ(f->Satzpanel()->text(), T(3508) + QStringLiteral("Lang, Paul"));
    EXPECT_EQ(seiten(1), QStringLiteral("0:S(0) 1:S(1) 2:S(2)"));  // the source as it was

    // to a family through the chooser: its own gallery replaced after both questions
    galerie(5, 1, "F", 7);
    struct Fall {
        const char* name;
        std::deque<int> antworten;
        bool kopiert;
    } const faelle[] = {
        {"Cancel at the first question", {Benutzer::ErgAbbrechen}, false},
        {"Cancel at 1021", {Benutzer::ErgOK, Benutzer::ErgAbbrechen}, false},
        {"OK at both", {Benutzer::ErgOK, Benutzer::ErgOK, Benutzer::ErgOK}, true},
    };
    for (const Fall& x : faelle) {
        SCOPED_TRACE(x.name);
        // A successful copy leaves the window on its new gallery, so every round brings it back to
        // gallery 1, the source.
        Fenster_aufrufen(QStringLiteral("Galerieform"), 0, 1, 0);
        QCoreApplication::processEvents();
        f = fenster();
        benutzer.gestellt.clear();
        benutzer.antworten = x.antworten;
        Familieauswahlform d({QStringLiteral("Galerie_kopieren"), 1, f});
        testhilfe::kind<QLineEdit>(&d, "Presse")->setText(QStringLiteral("Meier"));
        d.filtern();
        ASSERT_EQ(testhilfe::kind<QListWidget>(&d, "liste")->count(), 1);
        testhilfe::kind<QListWidget>(&d, "liste")->setCurrentRow(0);
        d.familie_geklickt();
        d.accept();
        EXPECT_EQ(benutzer.gestellt[0].text, T(25000));
        const qint64 g = zahl(QStringLiteral("SELECT Counter FROM Galerie WHERE Quelle = 7 AND Quelle_Art = 'F'"));
        // Number 5 is still the family's gallery exactly when nothing was copied; a replacement is
        // stored under another number.
        EXPECT_EQ(g == 5, !x.kopiert);
        EXPECT_EQ(seiten(g), x.kopiert ? QStringLiteral("0:S(0) 1:S(1) 2:S(2)") : QStringLiteral("0:S(0)"));
        if (x.kopiert) {
            EXPECT_EQ(f->Satzpanel()->text(), T(3509) + QStringLiteral("Meier - Meier"));
        }
    }
}

// A copied tree belongs to the family under the kind 'S' and takes its name, while picture setting
// and rows come from the source. Repeating the copy must replace the earlier one and not add a
// second.
TEST_F(Galerie, AFreeTreeCopiedToAFamilyIsFoundByItsJumpAndCancelCopiesNothing)
{
    kd().execute(QStringLiteral("INSERT INTO Baum (Counter, Name, Quelle, Quelle_Art, Flowchart, Textumfang, INI, Bild) "
                                "VALUES (1, 'Kims Baum', 3, 'D', ' ', '6DO', ' ', 4)"));
    kd().execute(QStringLiteral("INSERT INTO Baum_DS (Baum, Art, Quelle) VALUES (1, 'D', 3), (1, 'D', 1)"));
    {
        // Cancel, and closing without a click, copy nothing
        Familieauswahlform d({QStringLiteral("FStkopieren"), 1, nullptr});
        testhilfe::kind<QListWidget>(&d, "liste")->setCurrentRow(0);
        d.familie_geklickt();
        d.reject();
        // Here a row is current but was not clicked, so accepting the dialog has no chosen family
        // and must copy nothing.
        Familieauswahlform e({QStringLiteral("FStkopieren"), 1, nullptr});
        testhilfe::kind<QListWidget>(&e, "liste")->setCurrentRow(0);
        e.accept();
        EXPECT_EQ(zahl(QStringLiteral("SELECT COUNT(*) FROM Baum")), 1);
    }
    benutzer.gestellt.clear();
    Familieauswahlform d({QStringLiteral("FStkopieren"), 1, nullptr});
    testhilfe::kind<QLineEdit>(&d, "Presse")->setText(QStringLiteral("Lang"));
    d.filtern();
    ASSERT_EQ(testhilfe::kind<QListWidget>(&d, "liste")->count(), 1);
    testhilfe::kind<QListWidget>(&d, "liste")->setCurrentRow(0);
    d.familie_waehlen();  // a double-click closes as OK
    EXPECT_EQ(d.neuer_baum(), 2);
    // the family window's free-tree jump finds it
    EXPECT_EQ(zahl(QStringLiteral("SELECT Counter FROM Baum WHERE Quelle = 8 AND Quelle_Art = 'S'")), 2);
    EXPECT_EQ(kd().scalar(QStringLiteral("SELECT Name FROM Baum WHERE Counter = 2")).text(), QStringLiteral("Lang"));
    EXPECT_EQ(zahl(QStringLiteral("SELECT Bild FROM Baum WHERE Counter = 2")), 4);
    // The source row was inserted without this column, so the value is set by the copy and not
    // taken over.
    EXPECT_EQ(kd().scalar(QStringLiteral("SELECT Chronik FROM Baum WHERE Counter = 2")).text(), QStringLiteral("T"));
    EXPECT_EQ(zahl(QStringLiteral("SELECT COUNT(*) FROM Baum_DS WHERE Baum = 2")), 2);
    EXPECT_TRUE(benutzer.texte().contains(T(4727)));
    // the chart window shows the new chart
    ASSERT_NE(c->fenster(QStringLiteral("Stammbaumform")), nullptr);
    EXPECT_EQ(c->fenster(QStringLiteral("Stammbaumform"))->fensterTag(), 2);
    // a second copy replaces it after both questions, its rows included
    benutzer.antworten = {Benutzer::ErgOK, Benutzer::ErgOK};
    qint64 neu = 0;
    EXPECT_EQ(Baum_kopieren_Familie(kd(), 1, 8, neu), Baumkopie::Kopiert);
    EXPECT_EQ(zahl(QStringLiteral("SELECT COUNT(*) FROM Baum WHERE Quelle = 8 AND Quelle_Art = 'S'")), 1);
    EXPECT_EQ(zahl(QStringLiteral("SELECT COUNT(*) FROM Baum_DS WHERE Baum = ?1"), {db::Value(neu)}), 2);
    // Two rows belong to the source and two to the newest copy. A count of six would mean that the
    // rows of the replaced tree were left behind.
    EXPECT_EQ(zahl(QStringLiteral("SELECT COUNT(*) FROM Baum_DS")), 4);
    // Tree 99 does not exist. This is reported by a result of its own, and no answers are queued
    // for it because no question is expected.
    EXPECT_EQ(Baum_kopieren_Familie(kd(), 99, 8, neu), Baumkopie::Keine_Quelle);
}

}  // namespace
