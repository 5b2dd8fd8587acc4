// The selection-and-print window: preselection, the print list's commands, the empty print list,
// and the event report's extra filter controls and resets.
#include "fixture.h"

#include "reports/dokumente/fenster.h"
#include "reports/ereignisse/fenster.h"
#include "reports/familien/familien.h"
#include "reports/jahrestage/fenster.h"
#include "reports/jahrestage/kalender.h"
#include "reports/lists/auswahl.h"
#include "reports/orte/orte.h"
#include "reports/personenliste/fenster.h"
#include "reports/personenliste/liste.h"

#include "reportframe/druckvorschau.h"
#include "reportframe/kontext.h"

#include "print/export.h"

#include "base/benutzer.h"
#include "base/dateienmodul.h"
#include "base/programm.h"
#include "base/sprachemodul.h"
#include "tests/hilfen/alte_einstellungen.h"
#include "tests/hilfen/kind.h"
#include "tests/hilfen/echte_boxen.h"
#include "base/datenbankmodul.h"
#include "tests/hilfen/leere_datenbanken.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QMenuBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <set>

using Sprachemodul::T;

namespace {

// A new empty family database in datei as the family database of opening o.
void zweite_oeffnen(Datenbankmodul::Offen& o, const QString& datei)
{
    testhilfe::Familiendatenbank_anlegen(datei);
    o.kd = db::Database::open(datei, db::Database::Options{});
}

}  // namespace

TEST_F(Beispiel, WindowPreselectsAndKeepsThePrintListFree)
{
    ini(QStringLiteral("ADD-IN"), QStringLiteral("Familiensatz"), QStringLiteral("2"));
    starten();
    Listen::Auswahl w(pfad(QStringLiteral("listen")), Datenbankmodul::offen(), Familien::bericht());
    Modul::kontext().hauptfenster = &w;
    EXPECT_EQ(w.windowTitle(), T(712));
    ASSERT_EQ(testhilfe::kind<QListWidget>(&w, "Druckliste")->count(), 1);
    EXPECT_EQ(testhilfe::kind<QListWidget>(&w, "Druckliste")->item(0)->data(Qt::UserRole).toLongLong(), 2);
    // The same record twice: one entry.
    const int zeile =
        int(std::find_if(w.datensaetze().begin(), w.datensaetze().end(), [](const Listen::Eintrag& e) { return e.nummer == 2; }) -
            w.datensaetze().begin());
    w.hinzufuegen(zeile);
    EXPECT_EQ(testhilfe::kind<QListWidget>(&w, "Druckliste")->count(), 1);
    w.druckliste_entfernen(-1);
    EXPECT_EQ(testhilfe::kind<QListWidget>(&w, "Druckliste")->count(), 1);
    // Select all after a manual add: no doubles.
    w.alle_auswaehlen();
    EXPECT_EQ(testhilfe::kind<QListWidget>(&w, "Druckliste")->count(), int(w.datensaetze().size()));
    w.druckliste_leeren();
    EXPECT_EQ(testhilfe::kind<QListWidget>(&w, "Druckliste")->count(), 0);
    // An empty print list is reported and nothing is printed; the window is kept on top again.
    ASSERT_TRUE(w.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    w.panelaufruf(QStringLiteral("Drucken"));
    EXPECT_EQ(benutzer.anzahl(T(709)), 1);
    EXPECT_TRUE(w.vorschau()->steuerung().document().blocks.empty());
    EXPECT_TRUE(w.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    // The filter writes the pattern back; a date without year is refused.
    testhilfe::kind<QLineEdit>(&w, "Presse")->setText(QStringLiteral("Wiegand"));
    w.filtern();
    EXPECT_EQ(testhilfe::kind<QLineEdit>(&w, "Presse")->text(), QStringLiteral("*Wiegand*"));
    ASSERT_FALSE(w.datensaetze().empty());
    for (const Listen::Eintrag& e : w.datensaetze())
        EXPECT_TRUE(e.text.contains(QStringLiteral("Wiegand")));
    testhilfe::kind<QLineEdit>(&w, "Presse_Datum_0")->setText(QStringLiteral("12-03-____"));
    w.datum_enter(0);
    EXPECT_EQ(benutzer.anzahl(T(91)), 1);
    w.filter_zuruecksetzen();
    EXPECT_EQ(testhilfe::kind<QLineEdit>(&w, "Presse")->text(), QStringLiteral("*"));
    EXPECT_GT(w.datensaetze().size(), 1u);
    // A print: the preview shows it.
    w.hinzufuegen(0);
    w.panelaufruf(QStringLiteral("Drucken"));
    EXPECT_GE(w.vorschau()->steuerung().pageCount(), 1);
    EXPECT_TRUE(w.vorschau()->isVisible());
    w.vorschau()->hide();
}

// The window lists and filters the records of the opening it is given, not the program's own.
TEST_F(Beispiel, TheWindowListsTheRecordsOfTheOpeningItIsGiven)
{
    starten();
    Datenbankmodul::Offen zweite;
    zweite_oeffnen(zweite, pfad(QStringLiteral("Zweite.KD")));
    for (int i = 1; i <= 2; ++i)
        zweite.kd->execute(QStringLiteral("INSERT INTO Ort (Counter, Name, marker) VALUES (?1, ?2, 0)"),
                           {db::Value(i), db::Value(QStringLiteral("Zweitort %1").arg(i))});
    Listen::Auswahl w(pfad(QStringLiteral("listen")), zweite, Orte::bericht());
    auto namen = [&w] {
        QStringList n;
        for (const Listen::Eintrag& e : w.datensaetze())
            n << e.text.trimmed();
        return n;
    };
    EXPECT_EQ(namen(), (QStringList{QStringLiteral("Zweitort 1"), QStringLiteral("Zweitort 2")}));
    testhilfe::kind<QLineEdit>(&w, "Presse")->setText(QStringLiteral("Zweitort 2"));
    w.filtern();
    EXPECT_EQ(namen(), QStringList{QStringLiteral("Zweitort 2")});
    zweite.schliessen();
}

// The window prints the records of the opening it is given, the parent place by its name there,
// and closes that opening, not the program's own, when it is closed.
TEST_F(Beispiel, TheWindowPrintsFromAndClosesTheOpeningItIsGiven)
{
    starten();
    Datenbankmodul::Offen zweite;
    zweite_oeffnen(zweite, pfad(QStringLiteral("Zweite.KD")));
    // The numbers of the sample's Deutschland and Hessen, other names.
    zweite.kd->execute(QStringLiteral("INSERT INTO Ort (Counter, Name, Oberort, marker) VALUES (1, 'Zweitland', 0, 0), "
                                      "(2, 'Zweitort', 1, 0)"));
    {
        Listen::Auswahl w(pfad(QStringLiteral("listen")), zweite, Orte::bericht());
        Modul::kontext().hauptfenster = &w;
        const auto zeile =
            std::find_if(w.datensaetze().begin(), w.datensaetze().end(), [](const Listen::Eintrag& e) { return e.nummer == 2; });
        ASSERT_NE(zeile, w.datensaetze().end());
        w.hinzufuegen(int(zeile - w.datensaetze().begin()));
        w.panelaufruf(QStringLiteral("Drucken"));
        const QString gedruckt = print::toHtml(w.vorschau()->steuerung().document());
        EXPECT_TRUE(gedruckt.contains(QStringLiteral("Zweitort"))) << gedruckt.toStdString();
        EXPECT_TRUE(gedruckt.contains(T(618) + QStringLiteral("Zweitland"))) << gedruckt.toStdString();
        EXPECT_FALSE(gedruckt.contains(QStringLiteral("Hessen")));
        EXPECT_FALSE(gedruckt.contains(QStringLiteral("Deutschland")));
        w.vorschau()->hide();
        w.close();
        Modul::kontext().hauptfenster = nullptr;
    }
    EXPECT_FALSE(zweite.offen());
    EXPECT_TRUE(Datenbankmodul::offen().offen());
}

TEST_F(Beispiel, PreselectionOfZeroOrAMissingRecordAddsNothing)
{
    for (const char* wert : {"0", "999"}) {
        ini(QStringLiteral("ADD-IN"), QStringLiteral("Familiensatz"), QString::fromLatin1(wert));
        starten();
        Listen::Auswahl w(pfad(QStringLiteral("listen")), Datenbankmodul::offen(), Familien::bericht());
        EXPECT_EQ(testhilfe::kind<QListWidget>(&w, "Druckliste")->count(), 0) << wert;
        TearDown();
        SetUp();
    }
}

TEST_F(Beispiel, EventWindowFiltersByKindAndResets)
{
    starten();
    Ereignisse::Fenster w(pfad(QStringLiteral("listen")), Datenbankmodul::offen());
    auto* arten = testhilfe::kind<QComboBox>(&w, "Ereignis_art_liste");
    auto* markiert = testhilfe::kind<QCheckBox>(&w, "Filtermarker");
    QCheckBox* datum[] = {testhilfe::kind<QCheckBox>(&w, "Datumfilter_0"), testhilfe::kind<QCheckBox>(&w, "Datumfilter_1")};
    ASSERT_GT(arten->count(), 1);
    EXPECT_EQ(arten->itemData(0).toInt(), -1);
    EXPECT_EQ(arten->currentIndex(), -1);
    const size_t alle = w.datensaetze().size();
    arten->setCurrentIndex(arten->findData(1));
    markiert->setChecked(true);
    w.filtern();
    EXPECT_LT(w.datensaetze().size(), alle);
    // The button: blank kind, mark off, the event-date switch on.
    datum[1]->setChecked(true);
    w.filter_zuruecksetzen(false);
    EXPECT_EQ(arten->currentIndex(), 0);
    EXPECT_FALSE(markiert->isChecked());
    EXPECT_TRUE(datum[0]->isChecked());
    EXPECT_TRUE(datum[1]->isChecked());
    EXPECT_EQ(w.datensaetze().size(), alle);
    // The menu: both date switches off, the mark as it was.
    markiert->setChecked(true);
    w.filter_zuruecksetzen(true);
    EXPECT_FALSE(datum[0]->isChecked());
    EXPECT_FALSE(datum[1]->isChecked());
    EXPECT_TRUE(markiert->isChecked());
}

// The search row as a user works it: Enter in the box filters (the pattern written back), the
// reset button lists everything again; the reset stays last in the tab order of the row.
TEST_F(Beispiel, SearchRowFiltersOnEnterAndItsButtonResets)
{
    starten();
    Ereignisse::Fenster w(pfad(QStringLiteral("listen")), Datenbankmodul::offen());
    const size_t alle = w.datensaetze().size();
    testhilfe::kind<QLineEdit>(&w, "Presse")->setText(QStringLiteral("Wiegand"));
    QTest::keyClick(testhilfe::kind<QLineEdit>(&w, "Presse"), Qt::Key_Return);
    EXPECT_EQ(testhilfe::kind<QLineEdit>(&w, "Presse")->text(), QStringLiteral("*Wiegand*"));
    const size_t gefiltert = w.datensaetze().size();
    EXPECT_GT(gefiltert, 0u);
    EXPECT_LT(gefiltert, alle);
    testhilfe::kind<QAbstractButton>(&w, "Presse_reset")->click();
    EXPECT_EQ(testhilfe::kind<QLineEdit>(&w, "Presse")->text(), QStringLiteral("*"));  // the cleared box, filtered again
    EXPECT_EQ(w.datensaetze().size(), alle);
    EXPECT_EQ(testhilfe::kind<QLineEdit>(&w, "Presse_Datum_1")->nextInFocusChain(),
              testhilfe::kind<QAbstractButton>(&w, "Presse_reset"));
}

namespace {

// A small picture file saved as name into the folder (made when missing).
void ablegen(const QString& ordner, const QString& name)
{
    QImage bild(40, 30, QImage::Format_RGB32);
    bild.fill(Qt::darkGreen);
    QDir().mkpath(ordner);
    ASSERT_TRUE(bild.save(ordner + u'/' + name, "PNG"));
}

// The stored folder and file of picture record 1.
QStringList bildablage(db::Database& kd)
{
    auto q = kd.openDynaset(QStringLiteral("SELECT bildpfad, bildfile FROM Bilder WHERE Counter = 1"));
    return QStringList{q->field(QStringLiteral("bildpfad")).text(), q->field(QStringLiteral("bildfile")).text()};
}

}  // namespace

// The document preview of a picture whose file moved: found in the pictures folder, on a drive
// after question 1700, or nowhere (question 1701 clears the record's file on Yes only). The stored
// folder and file are read back from the picture record.
TEST_F(Beispiel, DocumentPreviewFindsAMovedPictureAndStoresItsFolder)
{
    // The drive lies outside the program folder, whose tree is searched without a question.
    QTemporaryDir anderes;
    const QString fotos = pfad(QStringLiteral("Fotos")), laufwerk = anderes.filePath(QStringLiteral("laufwerk"));
    ini(QStringLiteral("Verzeichnisse"), QStringLiteral("Bilder"), fotos);
    starten();
    Dokumente::Fenster w(pfad(QStringLiteral("listen")), Datenbankmodul::offen());
    Dateienmodul::setUmgebung({[laufwerk] { return QStringList{laufwerk}; }});
    auto ablage = [&] { return bildablage(kd()); };
    kd().execute(QStringLiteral("UPDATE Dokument SET Bild = 1 WHERE Counter = 2"));

    struct Fall {
        const char* name;
        const char* datei;   // the stored file name
        const char* liegt;   // where the file lies: "fotos", "laufwerk" or nowhere
        const char* melden;  // [Ansicht] Fehlende_Bilder_melden
        std::vector<int> antworten;
        QStringList erwartet;  // bildpfad, bildfile afterwards ("=": unchanged)
        int fragen1700, fragen1701;
        bool bild;
    };
    const Fall faelle[] = {
        {"moved into the pictures folder",
         "oma_a.png",
         "fotos",
         "1",
         {},
         {QStringLiteral("Fotos\\neu\\"), QStringLiteral("oma_a.png")},
         0,
         0,
         true},
        {"found on a drive after OK",
         "oma_b.png",
         "laufwerk",
         "1",
         {Benutzer::ErgOK},
         {laufwerk + QStringLiteral("/tief/"), QStringLiteral("oma_b.png")},
         1,
         0,
         true},
        {"drive search refused, file kept",
         "oma_c.png",
         "",
         "1",
         {Benutzer::ErgAbbrechen, Benutzer::ErgNein},
         {QStringLiteral("=")},
         1,
         1,
         false},
        {"nowhere, cleared on Yes",
         "oma_d.png",
         "",
         "0",
         {Benutzer::ErgJa},
         {QStringLiteral(" "), QStringLiteral(" ")},
         0,
         1,
         false},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        ini(QStringLiteral("Ansicht"), QStringLiteral("Fehlende_Bilder_melden"), QString::fromLatin1(f.melden));
        const QString datei = QString::fromLatin1(f.datei);
        if (QByteArray(f.liegt) == "fotos")
            ablegen(fotos + QStringLiteral("/neu"), datei);
        else if (QByteArray(f.liegt) == "laufwerk")
            ablegen(laufwerk + QStringLiteral("/tief"), datei);
        kd().execute(QStringLiteral("UPDATE Bilder SET bildpfad = 'C:\\alt\\Bilder\\', bildfile = ?1 WHERE Counter = 1"),
                     {db::Value(datei)});
        const QStringList vorher = ablage();
        benutzer.gestellt.clear();
        benutzer.antworten.assign(f.antworten.begin(), f.antworten.end());
        w.vorschau(0, 2);
        EXPECT_EQ(ablage(), f.erwartet.front() == QStringLiteral("=") ? vorher : f.erwartet);
        EXPECT_EQ(benutzer.anzahl(T(1700)), f.fragen1700);
        EXPECT_EQ(benutzer.anzahl(T(1701)), f.fragen1701);
        EXPECT_FALSE(testhilfe::kind<QLabel>(&w, "bild_0")->isHidden());
        EXPECT_EQ(!testhilfe::kind<QLabel>(&w, "bild_0")->pixmap().isNull(), f.bild);
    }
    // Found where the record names it, by its full folder or by one below the program folder
    // with backslashes: nothing is asked and the record stays as it is; the print-list preview
    // finds it the same way.
    for (const QString& ordner : {fotos + QStringLiteral("/neu/"), QStringLiteral("Fotos\\neu\\")}) {
        kd().execute(QStringLiteral("UPDATE Bilder SET bildpfad = ?1, bildfile = 'oma_a.png' WHERE Counter = 1"),
                     {db::Value(ordner)});
        benutzer.gestellt.clear();
        w.vorschau(1, 2);
        EXPECT_TRUE(benutzer.gestellt.empty());
        EXPECT_EQ(ablage(), (QStringList{ordner, QStringLiteral("oma_a.png")}));
        EXPECT_FALSE(testhilfe::kind<QLabel>(&w, "bild_1")->pixmap().isNull());
    }
    // A document without a picture hides the preview.
    w.vorschau(0, 1);
    EXPECT_TRUE(testhilfe::kind<QLabel>(&w, "bild_0")->isHidden());
    Dateienmodul::setUmgebung({});
}

// The document preview as the user meets it: a click on the print-list entry of a document whose
// picture the sample keeps in "Bilder\". Moved into a folder below the pictures folder, the
// picture keeps a folder relative to the program folder; missing there and everywhere near, the
// real question names the full path looked for, and after OK the folder found on a drive is
// stored.
TEST_F(Beispiel, DocumentPreviewKeepsThePicturesFolderRelativeAndNamesThePathItMisses)
{
    QTemporaryDir anderes;
    const QString laufwerk = anderes.filePath(QStringLiteral("laufwerk"));
    // A pictures folder of the test's own in place of the shared one.
    ASSERT_TRUE(QFile::remove(pfad(QStringLiteral("Bilder"))));
    ini(QStringLiteral("Verzeichnisse"), QStringLiteral("Bilder"), pfad(QStringLiteral("Bilder")));
    ini(QStringLiteral("ADD-IN"), QStringLiteral("Dokumentensatz"), QStringLiteral("2"));
    ini(QStringLiteral("Ansicht"), QStringLiteral("Fehlende_Bilder_melden"), QStringLiteral("1"));
    starten();
    kd().execute(QStringLiteral("UPDATE Dokument SET Bild = 1 WHERE Counter = 2"));
    ASSERT_EQ(kd().scalar(QStringLiteral("SELECT bildpfad FROM Bilder WHERE Counter = 1")).text(), QStringLiteral("Bilder\\"));
    auto ablage = [&] { return bildablage(kd()); };
    Dateienmodul::setUmgebung({[laufwerk] { return QStringList{laufwerk}; }});
    Dokumente::Fenster w(pfad(QStringLiteral("listen")), Datenbankmodul::offen());
    Modul::kontext().hauptfenster = &w;
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    ASSERT_EQ(testhilfe::kind<QListWidget>(&w, "Druckliste")->count(), 1);
    auto anklicken = [&] {
        QListWidgetItem* e = testhilfe::kind<QListWidget>(&w, "Druckliste")->item(0);
        QTest::mouseClick(testhilfe::kind<QListWidget>(&w, "Druckliste")->viewport(), Qt::LeftButton, {},
                          testhilfe::kind<QListWidget>(&w, "Druckliste")->visualItemRect(e).center());
    };

    // Moved into a folder of its own below the pictures folder: found without a question.
    ablegen(pfad(QStringLiteral("Bilder/Lohra")), QStringLiteral("hof_lohra.jpg"));
    {
        testhilfe::EchteBoxen keine({});
        anklicken();
        EXPECT_TRUE(keine.texte.isEmpty());
    }
    EXPECT_EQ(ablage(), (QStringList{QStringLiteral("Bilder\\Lohra\\"), QStringLiteral("hof_lohra.jpg")}));
    EXPECT_FALSE(testhilfe::kind<QLabel>(&w, "bild_1")->pixmap().isNull());

    // A file only on another drive: the question, then the drive's folder.
    kd().execute(QStringLiteral("UPDATE Bilder SET bildpfad = 'Bilder\\', bildfile = 'scheune.png' WHERE Counter = 1"));
    ablegen(laufwerk + QStringLiteral("/Archiv"), QStringLiteral("scheune.png"));
    {
        testhilfe::EchteBoxen boxen({QMessageBox::Ok});
        anklicken();
        ASSERT_EQ(boxen.texte.size(), 1);
        EXPECT_TRUE(boxen.texte[0].startsWith(T(1700))) << boxen.texte[0].toStdString();
        EXPECT_TRUE(boxen.texte[0].endsWith(QDir::toNativeSeparators(pfad(QStringLiteral("Bilder/scheune.png")))))
            << boxen.texte[0].toStdString();
    }
    EXPECT_EQ(ablage(), (QStringList{laufwerk + QStringLiteral("/Archiv/"), QStringLiteral("scheune.png")}));
    EXPECT_FALSE(testhilfe::kind<QLabel>(&w, "bild_1")->pixmap().isNull());
    Dateienmodul::setUmgebung({});
    Modul::kontext().hauptfenster = nullptr;
}

// Enter in either date box of the document window checks both, from-box first: a from-box
// without a year is refused (text 91) although Enter was pressed in the to-box; with the from-box
// empty, a to-box holding a year completes to the first of January and filters.
TEST_F(Beispiel, DocumentDateEnterChecksBothBoxes)
{
    starten();
    Dokumente::Fenster w(pfad(QStringLiteral("listen")), Datenbankmodul::offen());
    testhilfe::kind<QCheckBox>(&w, "Datumfilter_0")->setChecked(true);
    const size_t alle = w.datensaetze().size();
    testhilfe::kind<QLineEdit>(&w, "Presse_Datum_0")->setText(QStringLiteral("15-__-____"));
    testhilfe::kind<QLineEdit>(&w, "Presse_Datum_1")->setText(QStringLiteral("__-__-1900"));
    w.datum_enter(1);
    EXPECT_EQ(benutzer.anzahl(T(91)), 1);
    EXPECT_EQ(w.datensaetze().size(), alle);
    testhilfe::kind<QLineEdit>(&w, "Presse_Datum_0")->setText(Programm::Leerdatum);
    QTest::keyClick(testhilfe::kind<QLineEdit>(&w, "Presse_Datum_1"), Qt::Key_Return);
    EXPECT_EQ(benutzer.anzahl(T(91)), 1);
    EXPECT_EQ(testhilfe::kind<QLineEdit>(&w, "Presse_Datum_1")->text(), QStringLiteral("01-01-1900"));
    // Dated before 1900: documents 2 to 4 of the sample; the undated one has no date below the bound.
    std::set<qint64> n;
    for (const Listen::Eintrag& e : w.datensaetze())
        n.insert(e.nummer);
    EXPECT_EQ(n, (std::set<qint64>{2, 3, 4}));
}

// Alt and a letter: the event window's kind label takes no letter of a menu, so Alt+A opens the
// menu "Auswahl".
TEST_F(Beispiel, EventKindLabelKeepsOffTheMenusAccessKeys)
{
    starten();
    Ereignisse::Fenster w(pfad(QStringLiteral("listen")), Datenbankmodul::offen());
    QLabel* art = nullptr;
    for (QLabel* l : w.findChildren<QLabel*>())
        if (l->buddy() == testhilfe::kind<QComboBox>(&w, "Ereignis_art_liste"))
            art = l;
    ASSERT_NE(art, nullptr);
    const QKeySequence taste = QKeySequence::mnemonic(art->text());
    EXPECT_FALSE(taste.isEmpty());
    for (QAction* m : w.menuBar()->actions())
        EXPECT_NE(taste, QKeySequence::mnemonic(m->text())) << qPrintable(m->text());
}

TEST_F(Beispiel, EscStopsARunningPrintWhereverTheRunLeavesTheFocus)
{
    starten();
    Listen::Auswahl w(pfad(QStringLiteral("listen")), Datenbankmodul::offen(), Familien::bericht());
    Modul::kontext().hauptfenster = &w;
    w.show();
    w.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    w.alle_auswaehlen();
    const int alle = testhilfe::kind<QListWidget>(&w, "Druckliste")->count();
    ASSERT_GT(alle, 2);
    // The user presses Esc while the run goes on (at its second look at the window's events),
    // without a click: the key goes to the control that holds the focus, else to the active
    // window, else nowhere.
    bool gedrueckt = false;
    int blicke = 0;
    QTimer taste;
    taste.setInterval(0);
    QObject::connect(&taste, &QTimer::timeout, &w, [&] {
        if (++blicke < 2)
            return;
        taste.stop();
        QWidget* ziel = QApplication::focusWidget() ? QApplication::focusWidget() : QApplication::activeWindow();
        if (!ziel)
            return;
        gedrueckt = true;
        QTest::keyClick(ziel, Qt::Key_Escape);
    });
    taste.start();
    w.panelaufruf(QStringLiteral("Drucken"));
    EXPECT_TRUE(gedrueckt);
    EXPECT_EQ(benutzer.anzahl(T(116)), 1);
    // What was printed before the stop stays: fewer families than chosen.
    EXPECT_LT(w.vorschau()->steuerung().pageCount(), alle);
    w.vorschau()->hide();
    Modul::kontext().hauptfenster = nullptr;
}

// The settings files as the record list, anniversary and person list windows wrote them before
// are read into the table and the preview and written back unchanged.
TEST_F(Beispiel, OldSettingsFilesAreReadAsBeforeAndWrittenBackUnchanged)
{
    starten();
    const QString ordner = pfad(QStringLiteral("listen"));
    {
        Listen::Auswahl w(ordner, Datenbankmodul::offen(), Orte::bericht());
        testhilfe::alteEinstellungen(w, Orte::bericht().einstellungen, "orte.ini");
    }
    {
        Jahrestage::Fenster w(ordner, Datenbankmodul::offen());
        testhilfe::alteEinstellungen(w, Jahrestage::einstellungen(), "jahrestage.ini");
    }
    Personenliste::Fenster w(ordner, Datenbankmodul::offen());
    testhilfe::alteEinstellungen(w, Personenliste::einstellungen(), "personenliste.ini");
}
