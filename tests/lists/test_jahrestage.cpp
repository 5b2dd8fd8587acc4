// The anniversary calendar: the collection of fully dated events of one kind through both roles,
// the walk through the leap year with its headings and spacing, the introduction file and the
// settings file.
#include "personenfamilie.h"

#include "reports/jahrestage/kalender.h"

#include "base/ini.h"
#include "base/sprachemodul.h"
#include "base/datenbankmodul.h"

#include <QFrame>
#include <QFile>

using Sprachemodul::T;

namespace {

class Kalender : public Personenbericht {
protected:
    std::vector<Jahrestage::Eintrag> familie(int art)
    {
        leeren();
        a = person({QStringLiteral("Anna"), QStringLiteral("Alt"), QStringLiteral("W")});
        b = person({QStringLiteral("Bernd"), QStringLiteral("Berg"), QStringLiteral("M")});
        ereignis(a, 1, tag(1850, 3, 5), QStringLiteral("__________"));
        ereignis(b, 1, tag(1820, 3, 5), QStringLiteral("__________"), 0, QStringLiteral("ca."), {}, {}, QStringLiteral("D"));
        ereignis(a, 1, tag(1852, 2, 29), QStringLiteral("__________"));
        ereignis(a, 1, tag(1860, 4, 10), QStringLiteral("X_________"));  // day unknown
        ereignis(b, 1, tag(200, 1, 1), QStringLiteral("__________"));    // the placeholder date
        ereignis(a, 2, tag(1870, 6, 6), QStringLiteral("__________"));   // another kind
        return Jahrestage::sammeln(kd(), {a, b}, art);
    }
    QStringList spalte1() const { return spalte(1); }
    qint64 a = 0, b = 0;
};

}  // namespace

TEST_F(Kalender, CollectsFullyDatedEventsOfTheKindThroughBothRoles)
{
    starten();
    const std::vector<Jahrestage::Eintrag> e = familie(1);
    ASSERT_EQ(e.size(), 3u);
    EXPECT_EQ(e[0].person, b);
    EXPECT_EQ(e[0].datum, tag(1820, 3, 5));
    EXPECT_EQ(e[1].datum, tag(1850, 3, 5));
    EXPECT_EQ(e[2].datum, tag(1852, 2, 29));
    // A long list of persons (most without events) is read at once: the same entries.
    std::vector<qint64> viele{a, b};
    for (qint64 i = 1; i <= 10000; ++i)
        viele.push_back(b + i);
    const std::vector<Jahrestage::Eintrag> f = Jahrestage::sammeln(kd(), viele, 1);
    ASSERT_EQ(f.size(), e.size());
    for (size_t i = 0; i < e.size(); ++i) {
        EXPECT_EQ(f[i].ereignis, e[i].ereignis);
        EXPECT_EQ(f[i].person, e[i].person);
        EXPECT_EQ(f[i].datum, e[i].datum);
    }
    EXPECT_TRUE(familie(99).empty());
}

TEST_F(Kalender, WalksTheLeapYearUnderHeadings)
{
    starten();
    Modul::einstellungen_laden(Jahrestage::einstellungen(), pfad(QStringLiteral("fehlt.ini")), Modul::druckelemente(), pv);
    const std::vector<Jahrestage::Eintrag> e = familie(1);
    Jahrestage::Texte t;
    t.titel = QStringLiteral("Kalender");
    struct Fall {
        bool jederTag;
        QStringList erwartet;  // the first column's texts that are not empty
    };
    const Fall faelle[] = {
        {false,
         {QStringLiteral("Kalender"), T(1432), QStringLiteral("29.02.1852"), T(1433), QStringLiteral("ca. 05.03.1820"),
          QStringLiteral("05.03.1850")}},
        {true,
         {QStringLiteral("Kalender"), QStringLiteral("29. ") + T(1432), QStringLiteral("1852"), QStringLiteral("05. ") + T(1433),
          QStringLiteral("1820 ca."), QStringLiteral("1850")}},
    };
    for (const Fall& f : faelle) {
        t.jederTag = f.jederTag;
        EXPECT_TRUE(Jahrestage::kalender_drucken(Datenbankmodul::offen(), pv, t, e));
        QStringList voll;
        for (const QString& x : spalte1())
            if (!x.isEmpty())
                voll << x;
        EXPECT_EQ(voll, f.erwartet) << voll.join(u'|').toStdString();
    }
    // A spacing of 3: one empty row before and two after every entry.
    t.jederTag = false;
    const int ohne = pv.tableCell(print::Rows).toInt();
    Modul::druckelemente().Leerzeilen = 3;
    Jahrestage::kalender_drucken(Datenbankmodul::offen(), pv, t, e);
    EXPECT_EQ(pv.tableCell(print::Rows).toInt(), ohne + 3 * 3);
    // Stopped after the first entry.
    Modul::druckelemente().Leerzeilen = 0;
    Jahrestage::Lauf l;
    l.abbruch = [] { return true; };
    EXPECT_FALSE(Jahrestage::kalender_drucken(Datenbankmodul::offen(), pv, t, e, l));
    EXPECT_FALSE(spalte1().contains(QStringLiteral("05.03.1850")));
}

TEST_F(Kalender, EntriesPrintTheirEventsAsTheyAreAtPrinting)
{
    starten();
    Modul::einstellungen_laden(Jahrestage::einstellungen(), pfad(QStringLiteral("fehlt.ini")), Modul::druckelemente(), pv);
    std::vector<Jahrestage::Eintrag> e = familie(1);
    ASSERT_EQ(e.size(), 3u);
    // After the collection one event goes (its day's heading with it) and another gets its "ca.";
    // an entry listed twice prints twice.
    kd().execute(QStringLiteral("DELETE FROM Ereignis WHERE Counter = ?1"), {db::Value(e[2].ereignis)});
    kd().execute(QStringLiteral("UPDATE Ereignis SET ca = 'um' WHERE Counter = ?1"), {db::Value(e[1].ereignis)});
    e.push_back(e[1]);
    ASSERT_TRUE(Jahrestage::kalender_drucken(Datenbankmodul::offen(), pv, {}, e));
    QStringList voll;
    for (const QString& x : spalte1())
        if (!x.isEmpty())
            voll << x;
    EXPECT_EQ(voll, (QStringList{T(1433), QStringLiteral("ca. 05.03.1820"), QStringLiteral("um 05.03.1850"),
                                 QStringLiteral("um 05.03.1850")}))
        << voll.join(u'|').toStdString();
}

TEST_F(Kalender, TextsIntroductionAndSettingsFiles)
{
    starten();
    const QString ordner = pfad(QStringLiteral("listen"));
    // A double quote in the introduction survives; a file without one reads as before.
    Jahrestage::Texte t;
    t.einleitung = QStringLiteral("Die \"Alten\"\nund die Jungen");
    t.titel = QStringLiteral("Titel");
    t.jederTag = true;
    t.art = 4;
    Jahrestage::texte_speichern(ordner, t);
    const Jahrestage::Texte r = Jahrestage::texte_laden(ordner);
    EXPECT_EQ(r.einleitung, t.einleitung);
    EXPECT_EQ(r.titel, t.titel);
    EXPECT_TRUE(r.jederTag);
    EXPECT_EQ(r.art, 4);
    EXPECT_EQ(Jahrestage::einleitung_lesen(QStringLiteral("\"Hallo Welt\"\r\n")), QStringLiteral("Hallo Welt"));
    EXPECT_EQ(Jahrestage::einleitung_lesen(QString()), QString());
    EXPECT_EQ(Jahrestage::exportdatei(QStringLiteral("/a.b/kal.html")), QStringLiteral("/a.b/kal-Jahrestage.html"));
    EXPECT_EQ(Jahrestage::exportdatei(QStringLiteral("/a.b/kal")), QStringLiteral("/a.b/kal-Jahrestage.html"));

    // Settings: the defaults, then a spacing of 3 written.
    const QString datei = ordner + QStringLiteral("/") + Jahrestage::Inidatei;
    Modul::Druckelemente d;
    Modul::einstellungen_laden(Jahrestage::einstellungen(), datei, d, pv);
    EXPECT_EQ(d[5].Fontsize, QStringLiteral("20"));
    EXPECT_EQ(d.Bildprint[1], 1);
    EXPECT_EQ(d.Leerzeilen, 0);
    d.Leerzeilen = 3;
    Modul::einstellungen_speichern(Jahrestage::einstellungen(), datei, d, pv);
    EXPECT_EQ(INI::ini_lesen(datei, QStringLiteral("Diverse"), QStringLiteral("Ereignisabstand"), QString()),
              QStringLiteral("3"));
    EXPECT_EQ(INI::ini_lesen(datei, QStringLiteral("Texte"), QStringLiteral("Titel"), QString()), QStringLiteral("Titel"));
}

#include "reports/jahrestage/fenster.h"

#include "tests/hilfen/kind.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>

TEST_F(Kalender, WizardFiltersCollectsAndKeepsItsTexts)
{
    starten();
    familie(1);
    kd().execute(QStringLiteral("UPDATE Daten SET Lebt = 0 WHERE Counter = ?1"), {db::Value(b)});
    const QString ordner = pfad(QStringLiteral("listen"));
    {
        Jahrestage::Fenster f(ordner, Datenbankmodul::offen());
        EXPECT_EQ(f.personen().size(), 2u);
        // The living only.
        testhilfe::kind<QComboBox>(&f, "Lebtauswahl")->setCurrentIndex(1);
        f.Filtern();
        EXPECT_EQ(f.personen(), (std::vector<qint64>{a}));
        // A kind without dated events of the listed persons: the message, nothing printed.
        testhilfe::kind<QComboBox>(&f, "Ereignis_art_liste")
            ->setCurrentIndex(testhilfe::kind<QComboBox>(&f, "Ereignis_art_liste")->findData(5));
        EXPECT_FALSE(f.starten());
        EXPECT_EQ(benutzer.anzahl(T(1406)), 1);
        testhilfe::kind<QComboBox>(&f, "Lebtauswahl")->setCurrentIndex(0);
        f.Filtern();
        testhilfe::kind<QComboBox>(&f, "Ereignis_art_liste")
            ->setCurrentIndex(testhilfe::kind<QComboBox>(&f, "Ereignis_art_liste")->findData(1));
        testhilfe::kind<QPlainTextEdit>(&f, "Einleitung")->setPlainText(QStringLiteral("mit \"Zitat\""));
        testhilfe::kind<QCheckBox>(&f, "Titel_jeder_Tag")->setChecked(true);
        EXPECT_TRUE(f.starten());
        EXPECT_EQ(f.eintraege().size(), 3u);
        f.close();
    }
    // Closing kept the texts and the kind (it closed the database, so the start runs again).
    starten();
    Jahrestage::Fenster g(ordner, Datenbankmodul::offen());
    EXPECT_EQ(testhilfe::kind<QPlainTextEdit>(&g, "Einleitung")->toPlainText(), QStringLiteral("mit \"Zitat\""));
    EXPECT_TRUE(testhilfe::kind<QCheckBox>(&g, "Titel_jeder_Tag")->isChecked());
    EXPECT_EQ(testhilfe::kind<QComboBox>(&g, "Ereignis_art_liste")->currentData().toInt(), 1);
}

#include "reportframe/allgemein.h"
#include "reportframe/druckvorschau.h"
#include "reportframe/initform.h"
#include "tests/hilfen/druckeinstellungen.h"
#include "reportframe/kontext.h"

#include "tests/hilfen/echte_boxen.h"

#include "ui/assistent.h"

#include <QApplication>
#include <QMenuBar>
#include <QTest>
#include <QTimer>

namespace {

// The texts of column s of the preview's document, row by row.
QStringList vorschauspalte(Jahrestage::Fenster& f, int s)
{
    print::Control& c = f.vorschau()->steuerung();
    QStringList r;
    const int n = c.tableCell(print::Rows).toInt();
    for (int z = 1; z <= n; ++z)
        r << c.tableCell(print::Text, z, s).toString();
    return r;
}

// The rows from the first entry of 5 March to the second one (-1 when one is missing).
int abstand(Jahrestage::Fenster& f)
{
    const QStringList s = vorschauspalte(f, 1);
    const qsizetype a = s.indexOf(QStringLiteral("ca. 05.03.1820")), b = s.indexOf(QStringLiteral("05.03.1850"));
    return a < 0 || b < 0 ? -1 : int(b - a);
}

}  // namespace

TEST_F(Kalender, AfterThePreviewTheWizardIsBackForASecondCalendar)
{
    starten();
    familie(1);
    Jahrestage::Fenster f(pfad(QStringLiteral("listen")), Datenbankmodul::offen());
    Modul::kontext().hauptfenster = &f;
    f.show();
    testhilfe::kind<Ui::Assistent>(&f, "Wizard")->setAktuelleSeite(2);
    testhilfe::kind<QLineEdit>(&f, "Titel")->setText(QStringLiteral("Erster Kalender"));
    testhilfe::kind<Ui::Assistent>(&f, "Wizard")->klicken(Ui::Assistent::Fertig);
    EXPECT_TRUE(f.vorschau()->isVisible());
    EXPECT_FALSE(f.isVisible());
    EXPECT_TRUE(vorschauspalte(f, 1).contains(QStringLiteral("Erster Kalender")));

    // Closing the preview brings the window back with its wizard on the page it was left on.
    f.vorschau()->close();
    ASSERT_TRUE(f.isVisible());
    EXPECT_TRUE(testhilfe::kind<Ui::Assistent>(&f, "Wizard")->isVisible());
    EXPECT_EQ(testhilfe::kind<Ui::Assistent>(&f, "Wizard")->aktuelleSeite(), 2);

    // A second calendar in the same run.
    testhilfe::kind<QLineEdit>(&f, "Titel")->setText(QStringLiteral("Zweiter Kalender"));
    testhilfe::kind<Ui::Assistent>(&f, "Wizard")->klicken(Ui::Assistent::Fertig);
    EXPECT_TRUE(f.vorschau()->isVisible());
    const QStringList zweiter = vorschauspalte(f, 1);
    EXPECT_TRUE(zweiter.contains(QStringLiteral("Zweiter Kalender")));
    EXPECT_FALSE(zweiter.contains(QStringLiteral("Erster Kalender")));
    f.vorschau()->close();
    EXPECT_TRUE(testhilfe::kind<Ui::Assistent>(&f, "Wizard")->isVisible());
    Modul::kontext().hauptfenster = nullptr;
}

TEST_F(Kalender, SpacingListOffersItsRowsStoresTheChoiceAndThePrintUsesIt)
{
    starten();
    familie(1);
    const QString ordner = pfad(QStringLiteral("listen"));
    const QString datei = ordner + QStringLiteral("/") + Jahrestage::Inidatei;
    // A spacing typed into the file that the list does not offer.
    INI::ini_schreiben(datei, QStringLiteral("Diverse"), QStringLiteral("Ereignisabstand"), QStringLiteral("6"));
    Jahrestage::Fenster f(ordner, Datenbankmodul::offen());
    Modul::kontext().hauptfenster = &f;
    ASSERT_TRUE(f.starten());
    // The two entries of 5 March: six empty rows between them (three after the first, three before
    // the second); with 3 chosen below, one before and two after each entry.
    EXPECT_EQ(abstand(f), 7) << vorschauspalte(f, 1).join(u'|').toStdString();
    f.vorschau()->close();
    {
        Modul::initform dlg(Jahrestage::seite(), &f);
        QComboBox* g = druck::groesse(&dlg, 2);
        ASSERT_TRUE(g);
        QStringList angebot;
        for (int i = 0; i < g->count(); ++i)
            angebot << g->itemText(i);
        EXPECT_EQ(angebot, (QStringList{"0", "1", "2", "3", "4", "5", "7", "9"}));
        EXPECT_EQ(g->currentIndex(), -1);
        EXPECT_EQ(g->toolTip(), T(76));
        g->setCurrentIndex(g->findText(QStringLiteral("3")));
        emit g->activated(g->currentIndex());
        dlg.Ende_Click(0);
    }
    EXPECT_EQ(INI::ini_lesen(datei, QStringLiteral("Diverse"), QStringLiteral("Ereignisabstand"), QString()),
              QStringLiteral("3"));
    ASSERT_TRUE(f.starten());
    EXPECT_EQ(abstand(f), 4);
    // The dialog shows the stored choice again.
    Modul::initform dlg(Jahrestage::seite(), &f);
    EXPECT_EQ(druck::groesse(&dlg, 2)->currentText(), QStringLiteral("3"));
    f.vorschau()->close();
    Modul::kontext().hauptfenster = nullptr;
}

// While a run goes on the wizard and the menus are disabled and the progress frame has the
// keyboard, so that Esc ends the run; afterwards, after nothing was found or after an abort, the
// window can be used again.
TEST_F(Kalender, TheWindowIsDisabledWhileItRunsAndEscStillEndsTheRun)
{
    starten();
    familie(1);
    Jahrestage::Fenster f(pfad(QStringLiteral("listen")), Datenbankmodul::offen());
    Modul::kontext().hauptfenster = &f;
    f.show();
    f.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
    auto benutzbar = [&] { return testhilfe::kind<Ui::Assistent>(&f, "Wizard")->isEnabled() && f.menuBar()->isEnabled(); };
    auto* rahmen = testhilfe::kind<QFrame>(&f, "Fortschrittframe");

    // Nothing of that kind: the message, and the window usable again.
    testhilfe::kind<QComboBox>(&f, "Ereignis_art_liste")
        ->setCurrentIndex(testhilfe::kind<QComboBox>(&f, "Ereignis_art_liste")->findData(5));
    testhilfe::kind<Ui::Assistent>(&f, "Wizard")->klicken(Ui::Assistent::Fertig);
    EXPECT_TRUE(benutzbar());
    EXPECT_FALSE(rahmen->isVisible());

    // The print run, looked at from inside and ended by Esc on whatever has the focus.
    testhilfe::kind<QComboBox>(&f, "Ereignis_art_liste")
        ->setCurrentIndex(testhilfe::kind<QComboBox>(&f, "Ereignis_art_liste")->findData(1));
    struct {
        bool gesehen = false, wizard = true, menue = true, rahmen = false;
        QWidget* fokus = nullptr;
    } lauf;
    QTimer::singleShot(0, &f, [&] {
        lauf.gesehen = true;
        lauf.wizard = testhilfe::kind<Ui::Assistent>(&f, "Wizard")->isEnabled();
        lauf.menue = f.menuBar()->isEnabled();
        lauf.rahmen = rahmen->isVisible() && rahmen->isEnabled();
        lauf.fokus = QApplication::focusWidget();
        QTest::keyClick(lauf.fokus ? lauf.fokus : &f, Qt::Key_Escape);
    });
    testhilfe::kind<Ui::Assistent>(&f, "Wizard")->klicken(Ui::Assistent::Fertig);
    ASSERT_TRUE(lauf.gesehen);
    EXPECT_FALSE(lauf.wizard);
    EXPECT_FALSE(lauf.menue);
    EXPECT_TRUE(lauf.rahmen);
    EXPECT_EQ(lauf.fokus, rahmen);
    EXPECT_EQ(benutzer.anzahl(T(116)), 1);  // the run was ended
    EXPECT_TRUE(benutzbar());
    EXPECT_FALSE(rahmen->isVisible());
    f.vorschau()->close();
    EXPECT_TRUE(benutzbar());
    Modul::kontext().hauptfenster = nullptr;
}

// A click on the page header's or footer's label in the print settings says that both share one
// font, in a box under the calendar's own title.
TEST_F(Kalender, TheSharedFontNoteCarriesTheCalendarsTitle)
{
    starten();
    Jahrestage::Fenster f(pfad(QStringLiteral("listen")), Datenbankmodul::offen());
    Modul::allgemein().Dialog.schrift = [](const Modul::Schriftwahl&) { return std::optional<Modul::Schriftwahl>(); };
    Modul::initform dlg(Jahrestage::seite(), &f);
    for (int element : {8, 9}) {
        testhilfe::EchteBoxen boxen({QMessageBox::Ok});
        dlg.Text_MouseUp(element, Qt::LeftButton);
        EXPECT_EQ(boxen.texte, QStringList{T(44)}) << element;
        EXPECT_EQ(boxen.titel, QStringList{f.windowTitle()}) << element;
        EXPECT_EQ(boxen.titel, QStringList{QStringLiteral("Jahrestage von Personen drucken")}) << element;
    }
    Modul::allgemein().Dialog = {};
}
