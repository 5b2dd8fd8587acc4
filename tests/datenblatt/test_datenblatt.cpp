// The person data sheet: its rules without a window, and the window driven through the main
// window's opener on a small family.
#include "main/commands/befehlstabelle.h"
#include "main/commands/sev_menu.h"
#include "main/core/container.h"
#include "main/core/befehlsstatus.h"
#include "main/core/datenbank_wechsel.h"
#include "main/core/datensatzablauf.h"
#include "genealogy/datum.h"
#include "main/core/fenster_aufrufen.h"
#include "main/core/zeitgeber.h"
#include "main/core/sonstigeseite.h"
#include "main/core/datensatzfenster.h"
#include "main/core/verknuepfung_auswahl.h"
#include "main/records/datenblatt.h"
#include "main/records/datenblattform.h"
#include "main/records/namenbox.h"
#include "main/letters/bilderform.h"
#include "main/reference/ereignisse.h"
#include "main/reference/ereignisseform.h"
#include "main/reference/kurzeingabeform.h"
#include "main/reference/personform.h"
#include "main/reference/personwahl.h"

#include "base/datenbankmodul.h"
#include "base/programm.h"
#include "db/db.h"
#include "chart/chart.h"
#include "chart/chartview.h"
#include "ui/outlookbar.h"
#include "ui/richtextbox.h"
#include "ui/rtf_leiste.h"
#include "ui/statusleiste.h"
#include "ui/steuerelemente.h"
#include "ui/ui.h"
#include "ui/werkzeugleiste.h"

#include "tests/hilfen/benutzer.h"
#include "tests/hilfen/echte_boxen.h"
#include "tests/hilfen/tippen.h"
#include "tests/hilfen/hauptfenster.h"
#include "tests/hilfen/kind.h"
#include "tests/hilfen/leiste.h"
#include "tests/hilfen/gedcom_import.h"
#include "tests/hilfen/getippte_daten.h"
#include "tests/hilfen/sprachtexte.h"
#include "tests/core/umgebung.h"
#include "tests/hilfen/familienfenster.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QDialog>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QAbstractItemView>
#include <QListWidget>
#include <QMenu>
#include <QMessageBox>
#include <QModelIndex>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>
#include <QTextCursor>
#include <QTextDocument>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>
#include <QWheelEvent>

#include <algorithm>
#include <deque>
#include <functional>
#include <initializer_list>
#include <ostream>
#include <stdexcept>

inline void PrintTo(const QString& s, std::ostream* os)
{
    *os << '"' << s.toStdString() << '"';
}

using namespace ZIVIR1;
namespace DM = Datenbankmodul;

// ---- Rules ---------------------------------------------------------------------------------------------

TEST(DatenblattRegeln, DateBoxShowsUnknownPartsAndNoDate)
{
    struct Fall {
        db::Value datum;
        const char* maske;
        const char* box;
    } const faelle[] = {
        {db::Value(qint64(Datum_unbekannt)), "XXX_______", "__-__-____"},
        {db::Value(), "__________", "__-__-____"},
        {db::Value(Serial_aus_Datum(QDate(1900, 3, 15))), "__________", "15-03-1900"},
        {db::Value(Serial_aus_Datum(QDate(1900, 3, 1))), "X_________", "__-03-1900"},
        {db::Value(Serial_aus_Datum(QDate(1900, 1, 1))), "XX________", "__-__-1900"},
        {db::Value(Serial_aus_Datum(QDate(1900, 1, 1))), "XXX_______", "__-__-____"},
        {db::Value(Serial_aus_Datum(QDate(850, 7, 4))), "__________", "04-07-0850"},
    };
    for (const Fall& f : faelle)
        EXPECT_EQ(Datenblatt_datumsbox(f.datum, QString::fromLatin1(f.maske)), QString::fromLatin1(f.box)) << f.box;
}

TEST(DatenblattRegeln, AliveBoxOnlyWithoutDeathAndWithinHundredFiftyYears)
{
    const QDate h = QDate::currentDate();
    const qint64 heute = Serial_aus_Datum(h);
    const auto box = [](const QDate& d) { return d.toString(QStringLiteral("dd-MM-yyyy")); };
    struct Fall {
        QString geburt, tod;
        bool moeglich;
    } const faelle[] = {
        {QStringLiteral("__-__-____"), QStringLiteral("__-__-____"), true},
        {box(h.addYears(-100)), QStringLiteral("__-__-____"), true},
        {box(h.addYears(-151)), QStringLiteral("__-__-____"), false},
        {box(h.addYears(-100)), box(h.addYears(-10)), false},
        {QStringLiteral("__-__-____"), QStringLiteral("__-__-1990"), false},
    };
    for (const Fall& f : faelle)
        EXPECT_EQ(Lebt_moeglich(f.geburt, f.tod, heute), f.moeglich) << f.geburt.toStdString() << " " << f.tod.toStdString();
}

TEST(DatenblattRegeln, AgeCountsCompletedYearsAndMarksUnknownParts)
{
    struct Fall {
        const char* geburt;
        const char* tod;
        std::optional<QString> anzeige;
    } const faelle[] = {
        {"15-03-1900", "10-03-1950", QStringLiteral("Alter: 49 J")},
        {"__-03-1900", "10-03-1950", QStringLiteral("Alter: ~50 J")},
        {"__-__-1900", "10-03-1950", QStringLiteral("Alter: ~50 J")},
        {"15-03-1900", "__-__-____", QString()},
        {"15-03-1900", "__-__-19__", QString()},
        {"15-03-1950", "10-03-1950", std::nullopt},  // 0 years: the caption stays
    };
    for (const Fall& f : faelle)
        EXPECT_EQ(Altersanzeige(QString::fromLatin1(f.geburt), QString::fromLatin1(f.tod), QStringLiteral("Alter: "),
                                QStringLiteral(" J")),
                  f.anzeige)
            << f.geburt << " " << f.tod;
}

TEST(DatenblattRegeln, TitleFromNamesBirthNameAndDateBlocks)
{
    const QString daten = QStringLiteral("* __.__.1850   + 03.04.1910");
    struct Fall {
        Personentitel p;
        const char* titel;
    } const faelle[] = {
        {{QStringLiteral("Kim"), QStringLiteral("Meier"), QStringLiteral(" "), QStringLiteral(" "), QString()}, "Kim Meier"},
        {{QStringLiteral("Kim"), QStringLiteral("Meier"), QStringLiteral("Dr."), QStringLiteral("{Roth}"), QString()},
         "Kim Meier Dr. {Roth}"},
        {{QStringLiteral("Kim Maria Anna"), QStringLiteral("Meierhofenbach"), QStringLiteral(" "), QStringLiteral(" "),
          QString()},
         "Kim Maria Anna Meierhofenbach"},
        {{QStringLiteral(" "), QStringLiteral(" "), QStringLiteral(" "), QStringLiteral(" "), QString()}, "N.N."},
        {{QStringLiteral(" "), QStringLiteral(" "), QStringLiteral(" "), QStringLiteral(" "), QString(15, u' ') + daten},
         "N.N.\n* 1850   + 03.04.1910"},
        {{QStringLiteral("Anna Maria Theresia"), QStringLiteral(" "), QStringLiteral("Gräfin"), QStringLiteral(" "), QString()},
         "Anna Maria Theresia Gräfin"},
        // imported names of several words kept as one word read with their blanks
        {{QStringLiteral("Wilhelm"), QStringLiteral("Oranien"), QStringLiteral("Kurfürst_und_Erzherzog"),
          QStringLiteral("{Duke_of_Normandy}"), QString()},
         "Wilhelm Oranien Kurfürst und Erzherzog {Duke of Normandy}"},
    };
    for (const Fall& f : faelle)
        EXPECT_EQ(Datenblatt_titel(f.p, 7, 8, QStringLiteral("N.N.")), QString::fromUtf8(f.titel)) << f.titel;
    // Given names longer than their list-name column, with the default widths.
    EXPECT_EQ(Datenblatt_titel({QStringLiteral("Elizabeth II Alexandra Mary "), QStringLiteral("Windsor "), QStringLiteral(" "),
                                QStringLiteral(" "), QString()},
                               20, 30, QStringLiteral("N.N.")),
              QStringLiteral("Elizabeth II Alexandra Mary Windsor"));
}

TEST(DatenblattRegeln, QuickEntryCaptionAndReadableDates)
{
    EXPECT_EQ(Kurzeingabe_titel(QString(30, u'a')), QString(30, u'a'));
    EXPECT_EQ(Kurzeingabe_titel(QString(50, u'a')), QString(40, u'a') + QStringLiteral("..."));
    // The record panel's two lines make one line of the caption.
    const QString panel = Datenblatt_titel(
        {QStringLiteral("Kim"), QStringLiteral("Meier"), QString(), QString(), QStringLiteral("Meier Kim * 1850 - + 1920")}, 4, 5,
        QStringLiteral("N.N."));
    ASSERT_TRUE(panel.contains(u'\n'));
    EXPECT_EQ(Kurzeingabe_titel(panel), QStringLiteral("Kim Meier * 1850 - + 1920"));
    EXPECT_EQ(Kurzeingabe_titel(QStringLiteral("Johann Heinrich Ammerbach\n* 12.03.1850 Wernigerode")),
              QStringLiteral("Johann Heinrich Ammerbach * 12.03.1850 W..."));
    struct Fall {
        const char* box;
        bool gueltig;
    } const faelle[] = {{"__-__-____", true},  {"15-03-1900", true},  {"__-__-1900", true},
                        {"31-02-1900", false}, {"01-01-0199", false}, {"ab-cd-efgh", false}};
    for (const Fall& f : faelle)
        EXPECT_EQ(Datenblattdatum_gueltig(QString::fromLatin1(f.box)), f.gueltig) << f.box;
}

// ---- The window ----------------------------------------------------------------------------------------

namespace {

// The data sheet's controls as a user finds them, by their names on the window.
class Felder {
public:
    explicit Felder(const QWidget* fenster) : m_fenster(fenster) {}
    QLineEdit* datum(int i) const { return kind<QLineEdit>("Datumgebtot", i); }
    QLineEdit* ca(int i) const { return kind<QLineEdit>("ca", i); }
    QLineEdit* ort(int i) const { return kind<QLineEdit>("Ortsangabe", i); }
    QRadioButton* geschlecht(int i) const { return kind<QRadioButton>("Persongeschlecht", i); }
    QLabel* datumicon(int i) const { return kind<QLabel>("Datumicon", i); }
    QCheckBox* lebt() const { return kind<QCheckBox>("Person_lebt"); }
    QLabel* alter() const { return kind<QLabel>("Altercaption"); }
    QLabel* cageburt() const { return kind<QLabel>("cageburtlabel"); }
    QLineEdit* ahnennummer() const { return kind<QLineEdit>("Ahnennummer"); }
    QLineEdit* onlinememo() const { return kind<QLineEdit>("Onlinememotext"); }
    Namenbox* namen() const { return kind<Namenbox>("Namen"); }
    QLabel* namenart() const { return kind<QLabel>("nameartcaption"); }
    QTreeWidget* lebenslauf() const { return kind<QTreeWidget>("Lebenslauf"); }
    QCheckBox* verwandtschaft() const { return kind<QCheckBox>("verwandtschaftcheck"); }
    QAbstractButton* zuruecksetzen() const { return kind<QAbstractButton>("Presse_reset"); }
    QCheckBox* geschlechtfilter(int i) const { return kind<QCheckBox>("geschlechtfilter", i); }
    QCheckBox* datumfilter(int i) const { return kind<QCheckBox>("Datumfilter", i); }
    QLineEdit* filterdatum(int i) const { return kind<QLineEdit>("Presse_Datum", i); }
    QCheckBox* filtermarker() const { return kind<QCheckBox>("Filtermarker"); }
    QToolButton* sprung(int i) const { return kind<QToolButton>("Sprungbutton", i); }
    Ui::OutlookBar* personen() const { return kind<Ui::OutlookBar>("Personen"); }
    fc::ChartView* baumansicht() const { return kind<fc::ChartView>("FC"); }
    QToolButton* zwischenablage() const { return kind<QToolButton>("Zwischenablage"); }

private:
    template <typename T>
    T* kind(const char* name, int i = -1) const
    {
        const QString n = i < 0 ? QString::fromLatin1(name) : QStringLiteral("%1(%2)").arg(QLatin1String(name)).arg(i);
        T* w = m_fenster ? m_fenster->findChild<T*>(n) : nullptr;
        if (!w)
            throw std::runtime_error("no control " + n.toStdString());
        return w;
    }
    const QWidget* m_fenster;
};

Felder F(const QWidget* fenster)
{
    return Felder(fenster);
}

// A data sheet that records what the names menu sends it.
class Protokollblatt : public Datenblattform {
public:
    Protokollblatt() : Datenblattform(Programm::zustand(), Datenbankmodul::offen()) {}
    std::vector<std::pair<char, int>> aufrufe;
    void Namenart_waehlen(int k) override
    {
        aufrufe.emplace_back('A', k);
        Datenblattform::Namenart_waehlen(k);
    }
    void Namenschrift_aendern(int k) override
    {
        aufrufe.emplace_back('S', k);
        Datenblattform::Namenschrift_aendern(k);
    }
};

// Kim Meier's family (testhilfe::Kims_Familie_anlegen) with one event of Kim, the main window,
// the data sheet registered; records are saved without asking.
class Datenblatt : public testhilfe::Familie_im_Hauptfenster {
protected:
    void einrichten() override
    {
        setIni(QStringLiteral("Ansicht"), QStringLiteral("Autospeicherung"), QStringLiteral("0"));
        setIni(QStringLiteral("Internet"), QStringLiteral("autom_DB_Abfrage"), QStringLiteral("0"));
        Personenfenster_registrieren(Programm::zustand(), Datenbankmodul::offen());
        Sev_Menu::Befehle_einsetzen(Programm::zustand(), Datenbankmodul::offen());
        // The date boxes' messages as the user reads them.
        testhilfe::Sprachtexte_dazu(dir.filePath(QStringLiteral("language.mdb")), 32400, 32499);
        hochzeit(4);
    }

    Datenblattform* oeffnen(qint64 satz, int seite = 1)
    {
        return testhilfe::Fenster_oeffnen<Datenblattform>(*c, QStringLiteral("Datenblattform"), satz, seite);
    }
    // The tree of the GEDCOM text imported and open in a new main window.
    void importiert_oeffnen(const QByteArray& ged)
    {
        ASSERT_FALSE(testhilfe::gedcomImportieren(ged, ordner, QStringLiteral("import.KD")).isEmpty());
        testhilfe::Hauptfenster_schliessen(c);
        DM::offen().schliessen();
        ASSERT_TRUE(DM::Datenbank_oeffnen_intern(ordner, QStringLiteral("import.KD")));
        c = testhilfe::Hauptfenster_zeigen();
    }
    void datum(qint64 n, const char* spalte, const QDate& d, const char* maske)
    {
        kd().execute(QStringLiteral("UPDATE Daten SET %1 = ?2, %3 = ?3 WHERE Counter = ?1")
                         .arg(QLatin1String(spalte), QLatin1String(spalte) == QLatin1String("geburtsdatum")
                                                         ? QStringLiteral("geburt_XX")
                                                         : QStringLiteral("sterbe_XX")),
                     {db::Value(n), db::Value(Serial_aus_Datum(d)), db::Value(QString::fromLatin1(maske))});
    }
    static QStringList listentexte(const Satzfenster& f)
    {
        QStringList t;
        for (int i = 0; i < f.listenzeilen(); ++i)
            t << f.listentext(i).trimmed();
        return t;
    }
    // A mouse click on an entry of the bar; the answer to it arrives with the next events.
    static void klicken(Ui::OutlookBar& b, int g, int i)
    {
        b.setCurrentIndex(g);
        QCoreApplication::processEvents();
        auto* l = qobject_cast<QListWidget*>(b.widget(g));
        ASSERT_NE(l, nullptr);
        ASSERT_NE(l->item(i), nullptr);
        QTest::mouseClick(l->viewport(), Qt::LeftButton, {}, l->visualItemRect(l->item(i)).center());
        QCoreApplication::processEvents();
    }
};

}  // namespace

TEST_F(Datenblatt, LoadingShowsDatesAliveBoxAgeAndTitle)
{
    datum(3, "geburtsdatum", QDate(1900, 3, 1), "X_________");
    datum(3, "sterbedatum", QDate(1950, 3, 10), "__________");
    kd().execute(QStringLiteral("UPDATE Daten SET lebt = -1, ca1 = 'um    ', plausgeburt = 1890 WHERE Counter = 3"));
    kd().execute(
        QStringLiteral("UPDATE Daten SET vnamen = ' ', nnamen = ' ', listname = ' ', plausgeburt = 1850 WHERE Counter = 6"));
    Datenblattform* f = oeffnen(3);
    ASSERT_TRUE(f);
    EXPECT_EQ(f->satzTag(), 3);
    EXPECT_EQ(F(f).datum(0)->text(), QStringLiteral("__-03-1900"));
    EXPECT_EQ(F(f).datum(1)->text(), QStringLiteral("10-03-1950"));
    EXPECT_EQ(F(f).ca(0)->text(), QStringLiteral("um"));
    EXPECT_EQ(F(f).alter()->text(), T(8093) + QStringLiteral("~50") + T(8022));
    EXPECT_TRUE(F(f).lebt()->isChecked());
    EXPECT_FALSE(F(f).lebt()->isEnabled());          // a death date
    EXPECT_TRUE(F(f).cageburt()->text().isEmpty());  // a birth date: no estimate shown
    EXPECT_EQ(f->Satzpanel()->text(), QStringLiteral("Kim Meier"));
    EXPECT_EQ(F(f).datumicon(1)->toolTip(), Wochentag_holen(QStringLiteral("10-03-1950")));
    EXPECT_FALSE(Speichern_Status(0, 0));

    // No names, no dates: the stand-in name, the alive box enabled, the estimated birth year.
    f->Datensatz_laden(6);
    EXPECT_EQ(f->Satzpanel()->text(), QStringLiteral("N.N."));
    EXPECT_EQ(F(f).datum(0)->text(), QStringLiteral("__-__-____"));
    EXPECT_TRUE(F(f).lebt()->isEnabled());
    EXPECT_EQ(F(f).cageburt()->text(), T(8048) + QStringLiteral("1850"));
    EXPECT_TRUE(F(f).alter()->text().isEmpty());

    // A number that is not there: the first person of the list, page 0.
    f->Datensatz_laden(99);
    EXPECT_NE(f->satzTag(), 99);
}

TEST_F(Datenblatt, LeavingADateBoxChecksItAndSetsTheAliveBox)
{
    Datenblattform* f = oeffnen(3);
    ASSERT_TRUE(f);
    const QDate h = QDate::currentDate();
    struct Fall {
        QString geburt;
        bool gueltig, lebt_frei;
    } const faelle[] = {
        {h.addYears(-151).toString(QStringLiteral("dd-MM-yyyy")), true, false},
        {h.addYears(-100).toString(QStringLiteral("dd-MM-yyyy")), true, true},
        {QStringLiteral("31-02-1900"), false, true},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.geburt.toStdString());
        F(f).lebt()->setEnabled(true);
        F(f).lebt()->setChecked(true);
        benutzer.gestellt.clear();
        // Typed over the whole box, then Tab.
        QLineEdit* box = F(f).datum(0);
        box->setFocus(Qt::MouseFocusReason);
        box->selectAll();
        QTest::keyClicks(box, fall.geburt);
        QTest::keyClick(box, Qt::Key_Tab);
        EXPECT_EQ(box->text(), fall.geburt);
        // The message names the date and what is wrong with it.
        EXPECT_EQ(benutzer.anzahl(fall.geburt), fall.gueltig ? 0 : 1);
        EXPECT_EQ(benutzer.anzahl(QStringLiteral("Februar 1900")), fall.gueltig ? 0 : 1);
        EXPECT_EQ(F(f).lebt()->isEnabled(), fall.lebt_frei);
        EXPECT_EQ(F(f).lebt()->isChecked(), fall.lebt_frei);
    }
}

TEST_F(Datenblatt, SaveWritesThePersonAndItsBirthEventAndAnUnreadableDateSavesNothing)
{
    kd().execute(
        QStringLiteral("INSERT INTO Ort (Counter, Name, Oberort, Memo, Referenz, marker) VALUES (7, 'Aue', 0, ' ', 0, 1)"));
    Datenblattform* f = oeffnen(6);
    ASSERT_TRUE(f);
    const double vorher = kd().scalar(QStringLiteral("SELECT geaendert FROM Daten WHERE Counter = 6")).toDouble();

    // An impossible date: its message, focus to the box, nothing written, the edit still pending.
    F(f).datum(0)->setText(QStringLiteral("31-02-1900"));
    Speichern_Status(-1, 0);
    f->Datensatz_speichern(true);
    EXPECT_EQ(benutzer.anzahl(QStringLiteral("31-02-1900")), 1);
    EXPECT_EQ(f->seite(), 1);
    EXPECT_EQ(kd().scalar(QStringLiteral("SELECT geaendert FROM Daten WHERE Counter = 6")).toDouble(), vorher);
    EXPECT_EQ(zahl(QStringLiteral("SELECT COUNT(*) FROM Ereignis WHERE Art = 1")), 0);
    EXPECT_TRUE(Speichern_Status(0, 0));

    // A readable date with a birth place: the row, then one own birth event that a second save updates.
    F(f).datum(0)->setText(QStringLiteral("05-06-1901"));
    F(f).ort(0)->setText(QStringLiteral("Aue"));
    Feld_tag_setzen(F(f).ort(0), 7);
    F(f).geschlecht(1)->setChecked(true);
    F(f).ahnennummer()->setText(QStringLiteral("12"));
    Speichern_Status(-1, 0);
    f->Datensatz_speichern(true);
    EXPECT_EQ(zahl(QStringLiteral("SELECT geburtsdatum FROM Daten WHERE Counter = 6")), Serial_aus_Datum(QDate(1901, 6, 5)));
    EXPECT_EQ(kd().scalar(QStringLiteral("SELECT Geschlecht FROM Daten WHERE Counter = 6")).text(), QStringLiteral("W"));
    EXPECT_EQ(kd().scalar(QStringLiteral("SELECT Ahnennummer FROM Daten WHERE Counter = 6")).text(), QStringLiteral("12"));
    EXPECT_EQ(zahl(QStringLiteral("SELECT COUNT(*) FROM Ereignis_DS L JOIN Ereignis E ON E.Counter = L.Ziel "
                                  "WHERE L.Quelle = 6 AND E.Art = 1 AND L.Ursprung = 'd' AND E.Ort = 7")),
              1);
    EXPECT_FALSE(Speichern_Status(0, 0));

    F(f).datum(0)->setText(QStringLiteral("__-06-1901"));
    Speichern_Status(-1, 0);
    f->Datensatz_speichern(true);
    EXPECT_EQ(zahl(QStringLiteral("SELECT COUNT(*) FROM Ereignis WHERE Art = 1")), 1);
    EXPECT_EQ(kd().scalar(QStringLiteral("SELECT datum_von_XX FROM Ereignis WHERE Art = 1")).text(), Maske_ohne_Tag);

    // Loaded again: the date box and the place from the own event.
    f->Datensatz_laden(3);
    f->Datensatz_laden(6);
    EXPECT_EQ(F(f).datum(0)->text(), QStringLiteral("__-06-1901"));
    EXPECT_EQ(F(f).ort(0)->text(), QStringLiteral("Aue"));
    EXPECT_EQ(Feld_tag(F(f).ort(0)), 7);
}

TEST_F(Datenblatt, ToolbarStartPersonsFollowASavedDeathDate)
{
    datum(3, "sterbedatum", QDate(1940, 1, 2), "__________");
    kd().execute(QStringLiteral("INSERT INTO Familie (Counter, Name, Tafel_eins, start_fam) VALUES (1, 'F1', 3, 'X'), "
                                "(2, 'F2', 1, ' ')"));
    Startpersonen_laden();
    QComboBox* k = c->startpersonenwahl();
    ASSERT_EQ(k->count(), 2);
    Datenblattform* f = oeffnen(3);
    ASSERT_TRUE(f);
    struct Fall {
        const char* tod;
        const char* gezeigt;  // in the start person's entry
        const char* alt;      // gone from it
    };
    const Fall faelle[] = {
        {"10-03-1950", "1950", "1940"},
        {"__-__-1961", "1961", "1950"},
    };
    for (const Fall& fall : faelle) {
        F(f).datum(1)->setText(QString::fromLatin1(fall.tod));
        Speichern_Status(-1, 0);
        f->Datensatz_speichern(true);
        ASSERT_TRUE(f->letztesSpeichernGelungen());
        ASSERT_EQ(k->count(), 2);
        const QString eintrag = k->itemText(k->findData(qint64(3)));
        EXPECT_TRUE(eintrag.contains(QLatin1String(fall.gezeigt))) << eintrag.toStdString();
        EXPECT_FALSE(eintrag.contains(QLatin1String(fall.alt))) << eintrag.toStdString();
        QString gespeichert = kd().scalar(QStringLiteral("SELECT listname FROM Daten WHERE Counter = 3")).text();
        while (gespeichert.contains(QStringLiteral("  ")))
            gespeichert.replace(QStringLiteral("  "), QStringLiteral(" "));
        EXPECT_EQ(eintrag, gespeichert);
        // The start person stays chosen.
        EXPECT_EQ(k->currentData().toLongLong(), 3);
        EXPECT_EQ(Startperson(), 3);
    }
}

TEST_F(Datenblatt, AnUnknownSexShowsNeitherOptionAndASaveKeepsItUnknown)
{
    kd().execute(QStringLiteral("UPDATE Daten SET Geschlecht = ' ' WHERE Counter = 6"));
    Datenblattform* f = oeffnen(1);
    ASSERT_TRUE(f);
    ASSERT_TRUE(F(f).geschlecht(0)->isChecked());
    f->Datensatz_laden(6);  // after a person whose sex is chosen
    EXPECT_FALSE(F(f).geschlecht(0)->isChecked());
    EXPECT_FALSE(F(f).geschlecht(1)->isChecked());
    F(f).ahnennummer()->setText(QStringLiteral("7"));
    Speichern_Status(-1, 0);
    f->Datensatz_speichern(true);
    EXPECT_EQ(kd().scalar(QStringLiteral("SELECT Ahnennummer FROM Daten WHERE Counter = 6")).text(), QStringLiteral("7"));
    EXPECT_EQ(kd().scalar(QStringLiteral("SELECT Geschlecht FROM Daten WHERE Counter = 6")).text().trimmed(), QString());
    // choosing an option still works
    F(f).geschlecht(0)->click();
    EXPECT_TRUE(F(f).geschlecht(0)->isChecked());
    F(f).geschlecht(1)->click();
    EXPECT_FALSE(F(f).geschlecht(0)->isChecked());
}

TEST_F(Datenblatt, FiltersNarrowTheListAndResetShowsAllAgain)
{
    kd().execute(QStringLiteral("UPDATE Daten SET marker = 1 WHERE Counter IN (1, 5)"));
    Datenblattform* f = oeffnen(3, 0);
    ASSERT_TRUE(f);
    EXPECT_EQ(f->listenzeilen(), 6);

    f->Presse()->setText(QStringLiteral("Meier"));
    f->filtern();
    EXPECT_EQ(listentexte(*f),
              (QStringList{QStringLiteral("Meier, Anna"), QStringLiteral("Meier, Hans"), QStringLiteral("Meier, Kim")}));
    EXPECT_EQ(F(f).zuruecksetzen()->property("Tag").toString(), QStringLiteral("FILTER AKTIV"));

    // The sex pair: women only; unchecking the only box checks the other one.
    F(f).geschlechtfilter(1)->click();
    EXPECT_EQ(listentexte(*f), QStringList{QStringLiteral("Meier, Anna")});
    F(f).geschlechtfilter(1)->click();
    EXPECT_TRUE(F(f).geschlechtfilter(0)->isChecked());
    EXPECT_EQ(listentexte(*f), QStringList{QStringLiteral("Meier, Hans")});

    // A quote in the search text is a plain character; marked only.
    f->Presse()->setText(QStringLiteral("O'Brien"));
    f->filtern();
    EXPECT_EQ(f->listenzeilen(), 0);
    f->Filter_Reset();
    F(f).filtermarker()->setChecked(true);
    f->filtern();
    EXPECT_EQ(listentexte(*f), (QStringList{QStringLiteral("Lang, Paul"), QStringLiteral("Meier, Hans")}));

    f->Filter_Reset();
    EXPECT_EQ(f->listenzeilen(), 6);
    EXPECT_EQ(f->Presse()->text(), QStringLiteral("*"));
    EXPECT_FALSE(F(f).filtermarker()->isChecked());
    EXPECT_TRUE(F(f).zuruecksetzen()->property("Tag").toString().isEmpty());

    // A date window typed with unknown parts is completed on Enter.
    F(f).datumfilter(0)->click();
    F(f).filterdatum(0)->setText(QStringLiteral("__-05-1900"));
    QTest::keyClick(F(f).filterdatum(0), Qt::Key_Return);
    EXPECT_EQ(F(f).filterdatum(0)->text(), QStringLiteral("01-05-1900"));
    // One the date boxes cannot read is refused by the box with the message that says why.
    testhilfe::Sprachtexte_dazu(dir.filePath(QStringLiteral("language.mdb")), 32400, 32499);
    F(f).filterdatum(1)->setText(QStringLiteral("45-13-1900"));
    QTest::keyClick(F(f).filterdatum(1), Qt::Key_Return);
    EXPECT_EQ(benutzer.anzahl(QStringLiteral("45-13-1900")), 1);
    EXPECT_EQ(F(f).filterdatum(1)->text(), QStringLiteral("45-13-1900"));
}

// A new child made through the toolbar's menu leaves the status bar to the record: the online
// check that runs on every activation of the main window (its address unreachable here) keeps its
// failure to its icon and writes nothing into the status bar.
TEST_F(Datenblatt, ALocalWriteLeavesTheStatusBarToTheRecord)
{
    Datenblattform* f = oeffnen(1);
    ASSERT_TRUE(f);
    auto* online = c->findChild<ZIVIR1::Onlinetimer*>();
    ASSERT_TRUE(online);
    benutzer.antworten = {2};
    c->werkzeugleiste()->listeKlicken(QStringLiteral("neu"), QStringLiteral("Kind"));
    ASSERT_EQ(zahl(QStringLiteral("SELECT vater FROM Daten WHERE Counter = 7")), 1);
    ASSERT_EQ(f->satzTag(), 7);
    c->activateWindow();
    online->starten();
    online->tick();
    QCoreApplication::processEvents();
    EXPECT_FALSE(online->fehler().isEmpty());
    EXPECT_TRUE(online->fehler().endsWith(QStringLiteral("check.txt"))) << online->fehler().toStdString();
    for (const char* panel : {"Infotext", "Datensatznr", "Erstellt", "geaendert"})
        EXPECT_FALSE(c->statusleiste()->text(QString::fromLatin1(panel)).contains(T(4068))) << panel;
    EXPECT_TRUE(c->statusleiste()->text(QStringLiteral("Infotext")).isEmpty());
}

TEST_F(Datenblatt, NewRelativesAreLinkedAndShown)
{
    Datenblattform* f = oeffnen(2);
    ASSERT_TRUE(f);
    // A child of a woman without a spouse: she is its mother, it has no father; the sex was asked.
    benutzer.antworten = {2};
    f->datensatz_anlegen(QStringLiteral("Kind"));
    const qint64 kind = f->satzTag();
    EXPECT_EQ(kind, 7);
    EXPECT_EQ(f->seite(), 1);
    EXPECT_EQ(zahl(QStringLiteral("SELECT mutter FROM Daten WHERE Counter = 7")), 2);
    EXPECT_EQ(zahl(QStringLiteral("SELECT vater FROM Daten WHERE Counter = 7")), 0);
    EXPECT_EQ(kd().scalar(QStringLiteral("SELECT Geschlecht FROM Daten WHERE Counter = 7")).text(), QStringLiteral("W"));

    // Kim's father exists: he is shown, nobody is made (the child left without a field filled went).
    f->Datensatz_laden(3);
    f->datensatz_anlegen(QStringLiteral("Vater"));
    EXPECT_EQ(f->satzTag(), 1);
    EXPECT_EQ(zahl(QStringLiteral("SELECT COUNT(*) FROM Daten")), 6);

    // A husband for a woman: a man, not asked, linked as spouse, with their marriage event.
    f->Datensatz_laden(4);
    benutzer.gestellt.clear();
    f->datensatz_anlegen(QStringLiteral("Ehemann"));
    EXPECT_EQ(f->satzTag(), 7);
    EXPECT_EQ(kd().scalar(QStringLiteral("SELECT Geschlecht FROM Daten WHERE Counter = 7")).text(), QStringLiteral("M"));
    EXPECT_EQ(zahl(QStringLiteral("SELECT COUNT(*) FROM Daten_DS WHERE Art = 'E' AND Quelle = 4 AND Ziel = 7")), 1);
    EXPECT_EQ(
        zahl(QStringLiteral("SELECT COUNT(*) FROM Ereignis e WHERE Art = 4 AND "
                            "(SELECT group_concat(Quelle) FROM Ereignis_DS WHERE Ziel = e.Counter AND Ursprung = 'd') = '4,7'")),
        1);
    EXPECT_TRUE(std::none_of(benutzer.gestellt.begin(), benutzer.gestellt.end(),
                             [](const Ui::Frage& q) { return q.art == Ui::Frage::Art::Dreiknopf; }));

    // Cancelled in the sex question: nothing made, the person stays.
    benutzer.antworten = {3};
    f->datensatz_anlegen(QStringLiteral("Geschwister"));
    EXPECT_EQ(zahl(QStringLiteral("SELECT COUNT(*) FROM Daten")), 7);
    EXPECT_EQ(f->satzTag(), 7);

    // A child of a person of unknown sex who is nobody's father and has no spouse: asked whether
    // father or mother.
    kd().execute(QStringLiteral("UPDATE Daten SET Geschlecht = ' ' WHERE Counter = 6"));
    f->Datensatz_laden(6);
    benutzer.gestellt.clear();
    benutzer.antworten = {1, 1};
    f->datensatz_anlegen(QStringLiteral("Kind"));
    EXPECT_EQ(f->satzTag(), 7);  // the husband left untouched went with the marriage
    EXPECT_EQ(zahl(QStringLiteral("SELECT vater FROM Daten WHERE Counter = 7")), 6);
    EXPECT_EQ(zahl(QStringLiteral("SELECT mutter FROM Daten WHERE Counter = 7")), 0);
    EXPECT_EQ(zahl(QStringLiteral("SELECT COUNT(*) FROM Daten_DS WHERE Quelle = 4")), 0);
    ASSERT_FALSE(benutzer.gestellt.empty());
    EXPECT_EQ(benutzer.gestellt.front().text, T(8080));
    EXPECT_EQ(benutzer.gestellt.front().beschriftungen, QStringList({T(256), T(257), T(57)}));
}

// A new relative left without a single field filled goes again when another person is loaded or
// the window closes, with its links and its marriage event; one whose name was typed and saved
// stays. Kim (unknown sex) has one spouse, Paul: a new child of Kim's has both as parents.
TEST_F(Datenblatt, AnAbandonedNewRelativeGoesAgain)
{
    Datenblattform* f = oeffnen(3);
    ASSERT_TRUE(f);
    const qint64 ereignisse = zahl(QStringLiteral("SELECT COUNT(*) FROM Ereignis"));
    benutzer.gestellt.clear();
    benutzer.antworten = {1};
    f->datensatz_anlegen(QStringLiteral("Kind"));
    ASSERT_EQ(f->satzTag(), 7);
    EXPECT_EQ(zahl(QStringLiteral("SELECT vater FROM Daten WHERE Counter = 7")), 5);
    EXPECT_EQ(zahl(QStringLiteral("SELECT mutter FROM Daten WHERE Counter = 7")), 3);
    EXPECT_EQ(gefragt(T(8080)), 0);  // Paul is a man: Kim is the mother
    f->Datensatz_laden(1);
    EXPECT_EQ(zahl(QStringLiteral("SELECT COUNT(*) FROM Daten WHERE Counter = 7 OR vater = 5 OR mutter = 3")), 0);
    EXPECT_EQ(f->listenzeilen(), 6);

    // A wife for Hans: with her marriage; the window closes, she goes and the marriage with her.
    f->datensatz_anlegen(QStringLiteral("Ehefrau"));
    ASSERT_EQ(f->satzTag(), 7);
    EXPECT_EQ(zahl(QStringLiteral("SELECT COUNT(*) FROM Ereignis")), ereignisse + 1);
    Datenbankmodul::Fenster_speichern_schliessen(QString());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(zahl(QStringLiteral("SELECT COUNT(*) FROM Daten")), 6);
    EXPECT_EQ(zahl(QStringLiteral("SELECT COUNT(*) FROM Daten_DS WHERE Quelle = 1 OR Ziel = 1")), 0);
    EXPECT_EQ(zahl(QStringLiteral("SELECT COUNT(*) FROM Ereignis")), ereignisse);
    EXPECT_EQ(zahl(QStringLiteral("SELECT COUNT(*) FROM Ereignis_DS WHERE Quelle = 1")), 0);

    // A sibling of Kim with a name typed and saved stays when the next person is loaded.
    f = oeffnen(3);
    ASSERT_TRUE(f);
    benutzer.antworten = {2};
    f->datensatz_anlegen(QStringLiteral("Geschwister"));
    ASSERT_EQ(f->satzTag(), 7);
    F(f).namen()->setText(QStringLiteral("Lea Meier "));
    F(f).namen()->namen_ueberarbeiten_alle();
    Speichern_Status(-1, 0);
    f->Datensatz_laden(1);
    EXPECT_TRUE(kd().scalar(QStringLiteral("SELECT listname FROM Daten WHERE Counter = 7 AND vater = 1 AND mutter = 2"))
                    .text()
                    .startsWith(QStringLiteral("Lea")));
}

TEST_F(Datenblatt, DeleteRemovesThePersonWithItsLinks)
{
    kd().execute(QStringLiteral("INSERT INTO Galerie (Counter, Name, Quelle, Quelle_Art) VALUES (1, 'Anna', 2, 'D')"));
    kd().execute(QStringLiteral("INSERT INTO Familie (Counter, Name, Tafel_eins) VALUES (1, 'Meier', 2)"));
    kd().execute(QStringLiteral("INSERT INTO Ereignis_DS (Quelle, Ziel, Ursprung) VALUES (2, 1, 'D')"));
    Datenblattform* f = oeffnen(2);
    ASSERT_TRUE(f);
    f->datensatz_loeschen();
    EXPECT_EQ(zahl(QStringLiteral("SELECT COUNT(*) FROM Daten WHERE Counter = 2")), 0);
    EXPECT_EQ(zahl(QStringLiteral("SELECT COUNT(*) FROM Daten WHERE mutter = 2")), 0);
    EXPECT_EQ(zahl(QStringLiteral("SELECT COUNT(*) FROM Ereignis_DS WHERE Quelle = 2")), 0);
    EXPECT_EQ(zahl(QStringLiteral("SELECT COUNT(*) FROM Galerie WHERE Quelle = 2")), 0);
    EXPECT_EQ(zahl(QStringLiteral("SELECT Tafel_eins FROM Familie WHERE Counter = 1")), 0);
    EXPECT_EQ(zahl(QStringLiteral("SELECT COUNT(*) FROM Ereignis WHERE Counter = 1")), 1);
    EXPECT_EQ(f->seite(), 0);
    EXPECT_NE(f->satzTag(), 2);
    EXPECT_EQ(f->listenzeilen(), 5);
}

// Deleting a person asks, through the real box and naming them, whether the events only the person
// takes part in go too: Yes deletes them with their links to documents, pictures and keywords, No
// keeps them without persons. A shared event loses only the person, its list text rebuilt. A
// participant row of a person that no longer exists shares nothing.
TEST_F(Datenblatt, DeletingAPersonAsksWhetherItsOwnEventsGoAndSharedOnesLoseIt)
{
    const QString kopf = QStringLiteral("1880-05-01 | ") + QStringLiteral("Heirat").leftJustified(12) + QStringLiteral(" | ");
    kd().execute(QStringLiteral("UPDATE Ereignis SET Listentext = ?1 WHERE Counter = 1"),
                 {db::Value(kopf + QStringLiteral("Kim Meier und Paul Lang "))});
    struct Fall {
        qint64 person;
        qint64 eigenes;  // its birth, linked to a document, a picture and a keyword
        QMessageBox::StandardButton antwort;
        qint64 bleibt;  // events left of its own
    } const faelle[] = {{5, 20, QMessageBox::Yes, 0}, {6, 22, QMessageBox::No, 1}};
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.person);
        const std::vector<db::Value> w{db::Value(f.person), db::Value(f.eigenes)};
        for (const char* sql :
             {"INSERT INTO Ereignis (Counter, Art, Listentext) VALUES (?2, 1, '1850-03-12 | Geburt       | Taufe ' || ?1 || ' ')",
              "INSERT INTO Ereignis_DS (Quelle, Ziel, Ursprung) VALUES (?1, ?2, 'd'), (99, ?2, 'D')",
              "INSERT INTO Quellen_DS (Quelle, Art_Quelle, Ziel, Art_Ziel) VALUES (?2, 'E', 1, 'U'), (1, 'U', ?2, 'E'), "
              "(1, 'B', ?2, 'E')",
              "INSERT INTO Stichwort_DS (Quelle, Ursprung, Ziel) VALUES (?2, 'E', 1)"})
            kd().execute(QString::fromLatin1(sql), w);
        const QString eigenes_titel =
            Ereignis_titel(kd().scalar(QStringLiteral("SELECT Listentext FROM Ereignis WHERE Counter = ?2"), w).text());
        Datenblattform* fenster = oeffnen(f.person);
        ASSERT_TRUE(fenster);
        {
            testhilfe::EchteBoxen boxen({QMessageBox::Ok, f.antwort});
            fenster->datensatz_loeschen();
            EXPECT_EQ(boxen.offen(), 0u);
            ASSERT_EQ(boxen.texte.size(), 2);
            EXPECT_TRUE(boxen.texte[1].contains(eigenes_titel)) << boxen.texte[1].toStdString();
            EXPECT_TRUE(boxen.texte[1].contains(QStringLiteral("Kim Meier"))) << boxen.texte[1].toStdString();
        }
        EXPECT_EQ(zahl(QStringLiteral("SELECT COUNT(*) FROM Daten WHERE Counter = %1").arg(f.person)), 0);
        const struct {
            const char* sql;
            qint64 anzahl;
        } reste[] = {
            {"SELECT COUNT(*) FROM Ereignis WHERE Counter = ?2", f.bleibt},
            {"SELECT COUNT(*) FROM Quellen_DS WHERE (Quelle = ?2 AND Art_Quelle = 'E') OR (Ziel = ?2 AND Art_Ziel = 'E')",
             3 * f.bleibt},
            {"SELECT COUNT(*) FROM Stichwort_DS WHERE Quelle = ?2 AND Ursprung = 'E'", f.bleibt},
            {"SELECT COUNT(*) FROM Ereignis_DS WHERE Quelle = ?1 OR (Ziel = ?2 AND ?3 = 0)", 0},
            {"SELECT COUNT(*) FROM Ereignis WHERE Counter = 1", 1},
        };
        for (const auto& r : reste) {
            SCOPED_TRACE(r.sql);
            EXPECT_EQ(kd().scalar(QString::fromLatin1(r.sql), {w[0], w[1], db::Value(f.bleibt)}).toInt(), r.anzahl);
        }
        // The marriage names who is left; its date and kind stay as they were.
        EXPECT_EQ(kd().scalar(QStringLiteral("SELECT Listentext FROM Ereignis WHERE Counter = 1")).text(),
                  kopf + QStringLiteral("Kim Meier "));
        EXPECT_EQ(zahl(QStringLiteral("SELECT COUNT(*) FROM Ereignis_DS WHERE Ziel = 1 AND Quelle = 3")), 1);
    }
}

TEST_F(Datenblatt, GalleryButtonMakesOneGalleryNamedAfterThePerson)
{
    Datenblattform* f = oeffnen(3);
    ASSERT_TRUE(f);
    EXPECT_EQ(Feld_tag(F(f).sprung(2)), 0);
    QTest::mouseClick(F(f).sprung(2), Qt::LeftButton);
    EXPECT_EQ(zahl(QStringLiteral("SELECT COUNT(*) FROM Galerie WHERE Quelle = 3 AND Quelle_Art = 'D'")), 1);
    EXPECT_EQ(kd().scalar(QStringLiteral("SELECT Name FROM Galerie WHERE Quelle = 3")).text(), QStringLiteral("Kim Meier"));
    f = oeffnen(3);
    ASSERT_TRUE(f);
    EXPECT_NE(Feld_tag(F(f).sprung(2)), 0);
    QTest::mouseClick(F(f).sprung(2), Qt::LeftButton);
    EXPECT_EQ(zahl(QStringLiteral("SELECT COUNT(*) FROM Galerie")), 1);
}

TEST_F(Datenblatt, NamesMenuReachesTheWindowThroughItsMembers)
{
    Protokollblatt* p = nullptr;
    Fenster_registrieren(QStringLiteral("Datenblattform"),
                         [&p](const QString&) -> Datensatzfenster* { return p = new Protokollblatt; });
    Datenblattform* f = oeffnen(3);
    ASSERT_TRUE(f);
    ASSERT_EQ(f, p);
    EXPECT_TRUE(f->bietet(F_Namenarten));
    ASSERT_NE(F(f).namen(), nullptr);
    int schriftdialoge = 0;
    Ui::setSchriftdialog([&](const Ui::Schriftwahl&) -> std::optional<Ui::Schriftwahl> {
        ++schriftdialoge;
        return std::nullopt;
    });
    F(f).namen()->setText(QStringLiteral("Anna Meier "));
    F(f).namen()->namen_ueberarbeiten_alle();
    F(f).namen()->setSelStart(1);
    for (const char* k : {"R_Menu_Namen_1", "R_Menu_Namen_5", "R_Menu_Namen_9", "R_Menu_Namen_Fonts_3", "R_Menu_Namen_Fonts_9"})
        ZIVIR1::Befehl_ausfuehren(QString::fromLatin1(k));
    Ui::setSchriftdialog({});
    EXPECT_EQ(p->aufrufe, (std::vector<std::pair<char, int>>{{'A', 1}, {'A', 9}, {'S', 3}}));
    // The box took the last kind for the first word and asked for one style row.
    EXPECT_TRUE(F(f).namen()->haken()[9]);
    EXPECT_FALSE(F(f).namen()->haken()[1]);
    EXPECT_EQ(F(f).namen()->woerter().at(1).arten, QStringLiteral("S "));
    EXPECT_EQ(schriftdialoge, 1);
    // The menu shows the word's kind checked.
    ZIVIR1::Menue_aufbauen();
    f->namenmenue_haken_setzen();
    Container* c = Container::instanz();
    ASSERT_TRUE(c && c->menueleiste());
    ASSERT_TRUE(c->menueleiste()->item(QStringLiteral("R_Menu_Namen_9")) &&
                c->menueleiste()->item(QStringLiteral("R_Menu_Namen_1")));
    EXPECT_TRUE(c->menueleiste()->item(QStringLiteral("R_Menu_Namen_9"))->isChecked());
    EXPECT_FALSE(c->menueleiste()->item(QStringLiteral("R_Menu_Namen_1"))->isChecked());
    Personenfenster_registrieren(Programm::zustand(), Datenbankmodul::offen());
}

TEST_F(Datenblatt, RelativesBarListsTheRelativesAndAClickResetsTheFilterAndLoads)
{
    Datenblattform* f = oeffnen(3);
    ASSERT_TRUE(f);
    Ui::OutlookBar* b = F(f).personen();
    EXPECT_EQ(testhilfe::Leistengruppen(*b),
              (QStringList{QStringLiteral("Eltern"), QStringLiteral("Geschwister"), QStringLiteral("Partner"), T(1782)}));
    EXPECT_EQ(testhilfe::Leistensaetze(*b, 0), (QStringList{QStringLiteral("1"), QStringLiteral("2")}));

    // Paul is outside the filtered list; the click shows the whole list again and loads him.
    f->setSeite(0);
    f->Presse()->setText(QStringLiteral("Meier"));
    f->filtern();
    ASSERT_EQ(f->listenzeilen(), 3);
    klicken(*b, 2, 0);
    EXPECT_EQ(f->satzTag(), 5);
    EXPECT_EQ(f->Presse()->text(), QStringLiteral("*"));
    EXPECT_EQ(f->listenzeilen(), 6);
    EXPECT_TRUE(b->isEnabled());
    klicken(*b, 0, 0);
    EXPECT_EQ(f->satzTag(), 3);

    // A filter in force goes when a person page is shown.
    f->setSeite(0);
    f->Presse()->setText(QStringLiteral("Meier"));
    f->filtern();
    ASSERT_EQ(f->listenzeilen(), 3);
    f->setSeite(1);
    EXPECT_EQ(f->listenzeilen(), 6);
    EXPECT_EQ(f->satzTag(), 3);

    // No person shown: the bar is empty.
    kd().execute(QStringLiteral("DELETE FROM Daten"));
    f->Datenquelle_auffrischen();
    f->Datensatz_laden(3);
    EXPECT_EQ(f->satzTag(), 0);
    EXPECT_EQ(b->gruppenanzahl(), 0);
}

TEST_F(Datenblatt, SmallTreeIsBuiltWhenPageTwoIsShownAfterALoadElsewhere)
{
    Datenblattform* f = oeffnen(3);
    ASSERT_TRUE(f);
    f->setSeite(0);
    f->Datensatz_laden(5);
    f->setSeite(2);
    // the one-shot timer builds the tree of the person loaded on page 0
    QTRY_VERIFY_WITH_TIMEOUT(!F(f).baumansicht()->isHidden(), 2000);
    bool eigene = false;
    for (const fc::Box* b : F(f).baumansicht()->chart()->boxes())
        eigene |= b->userString.contains(QLatin1String("|P|")) && b->userString.section(u'|', 0, 0) == QLatin1String("5");
    EXPECT_TRUE(eigene);
    // its copy button shows a picture (a button with neither text nor picture is a blank square)
    EXPECT_FALSE(F(f).zwischenablage()->icon().isNull());
}

TEST_F(Datenblatt, PickedPlaceAndNoteAreStoredWithThePerson)
{
    Auswahlauftrag gesehen;
    testhilfe::Berg_und_Kirchenbuch_waehlen(kd(), gesehen);
    Datenblattform* f = oeffnen(1, 3);
    ASSERT_TRUE(f);
    QTest::mouseClick(f->findChild<QToolButton*>(QStringLiteral("Ortanker")), Qt::LeftButton);
    EXPECT_EQ(gesehen.formen, QStringLiteral("Datenblattform"));
    EXPECT_EQ(gesehen.ziel, f->findChild<QLineEdit*>(QStringLiteral("Ort")));
    QTest::mouseClick(f->findChild<QToolButton*>(QStringLiteral("notizanker")), Qt::LeftButton);
    EXPECT_EQ(gesehen.ziel, f->findChild<QLineEdit*>(QStringLiteral("Notiz")));
    EXPECT_TRUE(Speichern_Status(0, 0));
    f->Datensatz_speichern(true);
    EXPECT_EQ(zahl(QStringLiteral("SELECT Ort FROM Daten WHERE Counter = 1")), 2);
    EXPECT_EQ(zahl(QStringLiteral("SELECT Referenz FROM Daten WHERE Counter = 1")), 1);
    f->Datensatz_laden(2);
    EXPECT_TRUE(f->sonstiges().ortname().isEmpty());
    f->Datensatz_laden(1);
    EXPECT_EQ(f->sonstiges().ortname(), QStringLiteral("Berg"));
    EXPECT_EQ(f->sonstiges().notizname(), QStringLiteral("Kirchenbuch"));
    Dialog_registrieren(QStringLiteral("Ankerform"), {});
}

TEST_F(Datenblatt, LifeHistoryListsTheEventsAndRemovesThePersonFromOne)
{
    Datenblattform* f = oeffnen(3);
    ASSERT_TRUE(f);
    ASSERT_EQ(F(f).lebenslauf()->topLevelItemCount(), 1);
    EXPECT_EQ(F(f).lebenslauf()->property("Tag").toString(), QStringLiteral("I1"));
    F(f).verwandtschaft()->click();
    EXPECT_GT(F(f).lebenslauf()->topLevelItemCount(), 1);

    // Yes to the removal, No to deleting the event: the others keep it.
    benutzer.antworten = {Ui::ErgJa, Ui::ErgNein};
    f->Datensatz_loeschen_Lebenslauf();
    EXPECT_EQ(zahl(QStringLiteral("SELECT COUNT(*) FROM Ereignis_DS WHERE Quelle = 3")), 0);
    EXPECT_EQ(zahl(QStringLiteral("SELECT COUNT(*) FROM Ereignis_DS WHERE Ziel = 1")), 2);
    EXPECT_EQ(zahl(QStringLiteral("SELECT COUNT(*) FROM Ereignis WHERE Counter = 1")), 1);

    // Escape makes the cancel flag stay.
    EXPECT_EQ(f->abbruch_ja(), 0);
    QTest::keyClick(f, Qt::Key_Escape);
    EXPECT_EQ(f->abbruch_ja(), -1);
}

TEST_F(Datenblatt, QuickEntryIsGivenThePersonTitleAndTheSheetToRefresh)
{
    Kurzeingabeauftrag gesehen;
    qint64 person = 0;
    Dialog_registrieren(QStringLiteral("Kurzeingabeform"), [&](const Fensteraufruf& a) -> QDialog* {
        gesehen = kurzeingabeauftrag();
        person = a.satz;
        return new QDialog;
    });
    Datenblattform* f = oeffnen(3);
    ASSERT_TRUE(f);
    f->Datensatz_anlegen_Lebenslauf();
    EXPECT_EQ(person, 3);
    EXPECT_EQ(gesehen.aufrufer, Kurzeingabe_aufrufer::Datenblatt);
    EXPECT_EQ(gesehen.titel, QStringLiteral("Kim Meier"));
    EXPECT_EQ(gesehen.datenblatt, static_cast<IDatenblatt*>(f));
    Dialog_registrieren(QStringLiteral("Kurzeingabeform"), {});

    // The entry's refresh shows the stored dates in the boxes.
    datum(3, "geburtsdatum", QDate(1901, 6, 1), "X_________");
    ASSERT_TRUE(Datenblatt_auffrischen(kd(), 3, *gesehen.datenblatt));
    EXPECT_EQ(F(f).datum(0)->text(), QStringLiteral("__-06-1901"));
    EXPECT_EQ(F(f).datum(1)->text(), QStringLiteral("__-__-____"));
}

// ---- Typed places and the memo, as a user types them -----------------------------------------------------

// Backspace takes one character away, or the completion typed-ahead; the rest is checked on leaving.
TEST_F(Datenblatt, BackspaceInThePlaceBoxTakesOneCharacter)
{
    kd().execute(QStringLiteral("INSERT INTO Ort (Counter, Name, Oberort, Memo, Referenz, marker) VALUES "
                                "(7, 'Aue', 0, ' ', 0, 1), (8, 'Auerbach', 0, ' ', 0, 1)"));
    Datenblattform* f = oeffnen(3);
    ASSERT_TRUE(f);
    QLineEdit* box = F(f).ort(0);
    box->setFocus(Qt::MouseFocusReason);
    ASSERT_TRUE(box->hasFocus());
    QTest::keyClicks(box, QStringLiteral("Auer"));
    ASSERT_EQ(box->text(), QStringLiteral("Auerbach"));
    ASSERT_EQ(box->selectedText(), QStringLiteral("bach"));
    struct Schritt {
        Qt::Key taste;
        const char* text;
    } const schritte[] = {
        {Qt::Key_Backspace, "Auer"},  // the completion goes
        {Qt::Key_Backspace, "Aue"},   // then one character a key
        {Qt::Key_End, "Aue"},
        {Qt::Key_Backspace, "Au"},
    };
    for (const Schritt& s : schritte) {
        QTest::keyClick(box, s.taste);
        EXPECT_EQ(box->text(), QString::fromLatin1(s.text));
    }
    QTest::keyClicks(box, QStringLiteral("e"));
    EXPECT_EQ(box->text(), QStringLiteral("Aue"));
    // Leaving links the place of exactly that name, without a question.
    F(f).datum(1)->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(Feld_tag(box), 7);
    EXPECT_EQ(gefragt(T(8076) + QStringLiteral("Aue")), 0);
}

// A new place the user does not want: the box holds the place it held before, and so does the row.
TEST_F(Datenblatt, ADeclinedNewPlaceGivesBackThePlaceTheBoxHeld)
{
    kd().execute(
        QStringLiteral("INSERT INTO Ort (Counter, Name, Oberort, Memo, Referenz, marker) VALUES (7, 'Aue', 0, ' ', 0, 1)"));
    Datenblattform* f = oeffnen(6);
    ASSERT_TRUE(f);
    F(f).datum(0)->setText(QStringLiteral("05-06-1901"));
    F(f).ort(0)->setText(QStringLiteral("Aue"));
    Feld_tag_setzen(F(f).ort(0), 7);
    Speichern_Status(-1, 0);
    f->Datensatz_speichern(true);
    f->Datensatz_laden(3);
    f->Datensatz_laden(6);
    const QString ort_der_geburt = QStringLiteral("SELECT E.Ort FROM Ereignis_DS L JOIN Ereignis E ON E.Counter = L.Ziel "
                                                  "WHERE L.Quelle = 6 AND E.Art = 1 AND L.Ursprung = 'd'");
    ASSERT_EQ(zahl(ort_der_geburt), 7);
    const qint64 orte = zahl(QStringLiteral("SELECT COUNT(*) FROM Ort"));

    QLineEdit* box = F(f).ort(0);
    ASSERT_EQ(box->text(), QStringLiteral("Aue"));
    box->setFocus(Qt::MouseFocusReason);
    box->selectAll();
    testhilfe::EchteBoxen nein({QMessageBox::No});
    QTest::keyClicks(box, QStringLiteral("Zwickau"));
    F(f).datum(1)->setFocus(Qt::TabFocusReason);
    ASSERT_EQ(nein.texte, QStringList{T(8076) + QStringLiteral("Zwickau")});
    EXPECT_EQ(box->text(), QStringLiteral("Aue"));
    EXPECT_EQ(Feld_tag(box), 7);
    f->Datensatz_speichern(true);
    EXPECT_EQ(zahl(ort_der_geburt), 7);
    EXPECT_EQ(zahl(QStringLiteral("SELECT COUNT(*) FROM Ort")), orte);
    f->Datensatz_laden(3);
    f->Datensatz_laden(6);
    EXPECT_EQ(F(f).ort(0)->text(), QStringLiteral("Aue"));
}

// A person without a memo: the memo box is empty, and what the user types is stored and shown as
// typed, without a blank before it.
TEST_F(Datenblatt, ANewMemoIsEmptyAndKeepsNoLeadingBlank)
{
    Datenblattform* f = oeffnen(6, 3);
    ASSERT_TRUE(f);
    ASSERT_EQ(kd().scalar(QStringLiteral("SELECT Memo FROM Daten WHERE Counter = 6")).text().trimmed(), QString());
    auto* memo = f->findChild<rtf::RichTextBox*>(QStringLiteral("memotext"));
    ASSERT_NE(memo, nullptr);
    EXPECT_EQ(memo->text(), QString());
    // A click below the text puts the cursor at its end, where the typing goes.
    QTest::mouseClick(memo->viewport(), Qt::LeftButton, {},
                      QPoint(memo->viewport()->width() - 5, memo->viewport()->height() - 5));
    QTest::keyClicks(memo, QStringLiteral("Auswanderer"));
    ASSERT_TRUE(memo->text().startsWith(QStringLiteral("Auswanderer")));
    Speichern_Status(-1, 0);
    f->Datensatz_speichern(true);
    rtf::RichTextBox gelesen;
    Ui::RTF_laden(gelesen, kd().scalar(QStringLiteral("SELECT Memo FROM Daten WHERE Counter = 6")).text());
    EXPECT_TRUE(gelesen.text().startsWith(QStringLiteral("Auswanderer"))) << gelesen.text().toStdString();
    f->Datensatz_laden(3);
    f->Datensatz_laden(6);
    EXPECT_TRUE(memo->text().startsWith(QStringLiteral("Auswanderer")));
}

// A name word without a kind: the caption above the names says so in the language's words.
TEST_F(Datenblatt, TheNamesCaptionOfAWordWithoutKindIsALanguageText)
{
    Datenblattform* f = oeffnen(6);
    ASSERT_TRUE(f);
    F(f).namen()->setFocus(Qt::MouseFocusReason);
    QTest::keyClicks(F(f).namen(), QStringLiteral("Xaverius "));
    QTest::keyClick(F(f).namen(), Qt::Key_Home);
    EXPECT_EQ(F(f).namenart()->text(), T(32300));
}

namespace {

// The birth and death boxes as a user types into them: a click into the box, the keys, then Tab
// or (straight from the box) the save button.
class Datenblatt_tippen : public Datenblatt {
protected:
    void ohne_daten(qint64 n)
    {
        kd().execute(QStringLiteral("UPDATE Daten SET geburtsdatum = 767011, geburt_XX = 'XXX_______', ca1 = '      ', "
                                    "sterbedatum = 767011, sterbe_XX = 'XXX_______', ca2 = '      ' WHERE Counter = ?1"),
                     {db::Value(n)});
        kd().execute(QStringLiteral("DELETE FROM Ereignis WHERE Counter IN (SELECT Ziel FROM Ereignis_DS WHERE Quelle = ?1 "
                                    "AND Ursprung = 'd') AND Art IN (1, 5)"),
                     {db::Value(n)});
        kd().execute(QStringLiteral("DELETE FROM Ereignis_DS WHERE Ziel NOT IN (SELECT Counter FROM Ereignis)"));
    }
    static void tippen(QLineEdit* box, const QString& text, bool verlassen)
    {
        QTest::mouseClick(box, Qt::LeftButton, {}, box->rect().center());
        QTest::keyClicks(box, text);
        if (verlassen)
            QTest::keyClick(box, Qt::Key_Tab);
    }
    // The own event of the kind: date, mask, qualifier; the count of such events first.
    std::pair<qint64, QString> eigenes(qint64 n, int art)
    {
        const qint64 anzahl = zahl(QStringLiteral("SELECT COUNT(*) FROM Ereignis E JOIN Ereignis_DS L ON L.Ziel = E.Counter "
                                                  "WHERE L.Quelle = %1 AND L.Ursprung = 'd' AND E.Art = %2")
                                       .arg(n)
                                       .arg(art));
        const QString werte = kd().scalar(QStringLiteral("SELECT E.datum_von || '|' || E.datum_von_XX || '|' || E.ca FROM "
                                                         "Ereignis E JOIN Ereignis_DS L ON L.Ziel = E.Counter WHERE L.Quelle = "
                                                         "%1 AND L.Ursprung = 'd' AND E.Art = %2")
                                              .arg(n)
                                              .arg(art))
                                  .text();
        return {anzahl, werte};
    }
};

// A real message box answered with the button; the texts of the boxes seen.
struct Boxantwort {
    QMessageBox::StandardButton knopf;
    QStringList gesehen;
    QTimer zeit;
    explicit Boxantwort(QMessageBox::StandardButton k) : knopf(k)
    {
        QObject::connect(&zeit, &QTimer::timeout, [this] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                gesehen << box->text();
                (box->button(knopf) ? box->button(knopf) : box->button(QMessageBox::Ok))->click();
            }
        });
        zeit.start(20);
    }
};

}  // namespace

// Typed as a user types: a qualifier word, a year alone, a month and year, a whole date; the
// stored date, its mask and the qualifier read back from the person and its birth event. A date
// the columns cannot hold is refused with a message that says why, and nothing is stored.
TEST_F(Datenblatt_tippen, TypedBirthDatesAreStoredWithMaskAndQualifier)
{
    Datenblattform* f = oeffnen(6);
    ASSERT_TRUE(f);
    for (const testhilfe::Getipptes& fall : testhilfe::Getippte_Daten()) {
        const QString getippt = QString::fromLatin1(fall.getippt);
        SCOPED_TRACE(fall.getippt);
        ohne_daten(6);
        f->Datensatz_laden(3);
        f->Datensatz_laden(6);
        ASSERT_EQ(F(f).datum(0)->text(), QStringLiteral("__-__-____"));
        benutzer.gestellt.clear();
        tippen(F(f).datum(0), getippt, fall.verlassen);
        f->Datensatz_speichern(true);
        const auto [ereignisse, ereignis] = eigenes(6, 1);
        if (!fall.maske) {
            ASSERT_FALSE(benutzer.gestellt.empty());
            for (const char* teil : fall.meldung)
                EXPECT_TRUE(benutzer.gestellt.front().text.contains(QString::fromUtf8(teil)))
                    << benutzer.gestellt.front().text.toStdString();
            EXPECT_EQ(zahl(QStringLiteral("SELECT geburtsdatum FROM Daten WHERE Counter = 6")), Datum_unbekannt);
            EXPECT_EQ(ereignisse, 0);
            EXPECT_EQ(F(f).datum(0)->text(), getippt);  // kept to be mended
            Speichern_Status(0, -1);
            continue;
        }
        EXPECT_TRUE(benutzer.gestellt.empty()) << benutzer.texte().join(u'|').toStdString();
        const qint64 serial = Serial_aus_Datum(fall.datum);
        EXPECT_EQ(zahl(QStringLiteral("SELECT geburtsdatum FROM Daten WHERE Counter = 6")), serial);
        EXPECT_EQ(kd().scalar(QStringLiteral("SELECT geburt_XX FROM Daten WHERE Counter = 6")).text(), QLatin1String(fall.maske));
        EXPECT_EQ(kd().scalar(QStringLiteral("SELECT ca1 FROM Daten WHERE Counter = 6")).text(), QLatin1String(fall.ca));
        EXPECT_EQ(ereignisse, 1);
        EXPECT_EQ(ereignis, QStringLiteral("%1|%2|%3").arg(serial).arg(QLatin1String(fall.maske), QLatin1String(fall.ca)));
    }
}

// Ctrl+A lets the user type over a place and a date: the birth place box holding "Stuttga" (its
// completion "Stuttgart") given Ctrl+A and "Tübingen" asks (a real box) to create "Tübingen"; the birth date typed over with
// Ctrl+A is the new date, its word in the qualifier box; both are stored.
TEST_F(Datenblatt_tippen, CtrlATypesOverAPlaceAndADate)
{
    // "Stuttga" is completed to "Stuttgart", its end selected.
    kd().execute(
        QStringLiteral("INSERT INTO Ort (Counter, Name, Oberort, Memo, Referenz, marker) VALUES (7, 'Stuttgart', 0, ' ', 0, 1)"));
    Datenblattform* f = oeffnen(6);
    ASSERT_TRUE(f);
    f->show();
    QApplication::setActiveWindow(f->window());
    QLineEdit* ort = F(f).ort(0);
    ort->setFocus(Qt::MouseFocusReason);
    QTest::keyClicks(ort, QStringLiteral("Stuttga"));
    ASSERT_EQ(ort->text(), QStringLiteral("Stuttgart"));
    QTest::keyClick(ort, Qt::Key_A, Qt::ControlModifier);
    const QString tuebingen = QString::fromUtf8("T\xC3\xBC"
                                                "bingen");
    {
        testhilfe::EchteBoxen ja({QMessageBox::Yes});
        testhilfe::textTippen(ort, tuebingen);
        EXPECT_EQ(ort->text(), tuebingen);
        F(f).datum(0)->setFocus(Qt::TabFocusReason);
        ASSERT_EQ(ja.texte, QStringList{T(8076) + tuebingen});
    }
    EXPECT_EQ(ort->text(), tuebingen);
    EXPECT_EQ(kd().scalar(QStringLiteral("SELECT COUNT(*) FROM Ort WHERE Name = ?1"), {db::Value(tuebingen)}).toInt(), 1);

    QLineEdit* datum = F(f).datum(0);
    datum->setText(QStringLiteral("05-06-1901"));
    QTest::keyClick(datum, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(datum, QStringLiteral("ABT 1850"));
    EXPECT_EQ(datum->text(), QStringLiteral("ABT 1850"));
    benutzer.gestellt.clear();
    Speichern_Status(-1, 0);
    f->Datensatz_speichern(true);
    EXPECT_TRUE(benutzer.gestellt.empty()) << benutzer.texte().join(u'|').toStdString();
    EXPECT_EQ(datum->text(), QStringLiteral("__-__-1850"));
    EXPECT_EQ(zahl(QStringLiteral("SELECT geburtsdatum FROM Daten WHERE Counter = 6")), Serial_aus_Datum(QDate(1850, 1, 1)));
    EXPECT_EQ(kd().scalar(QStringLiteral("SELECT ca1 FROM Daten WHERE Counter = 6")).text(), QStringLiteral("um    "));
    EXPECT_EQ(
        zahl(QStringLiteral("SELECT E.Ort FROM Ereignis_DS L JOIN Ereignis E ON E.Counter = L.Ziel WHERE L.Quelle = 6 AND "
                            "E.Art = 1 AND L.Ursprung = 'd'")),
        zahl(QStringLiteral("SELECT Counter FROM Ort WHERE Name = ?1").replace(QStringLiteral("?1"), u'\'' + tuebingen + u'\'')));
}

// A death before the birth is asked about before anything is written: No stores nothing, Yes
// stores it without the life-history message afterwards. Clearing the death date again leaves no
// empty death event.
TEST_F(Datenblatt_tippen, DeathBeforeBirthIsAskedBeforeSavingAndAClearedDeathLeavesNoEvent)
{
    ohne_daten(3);
    datum(3, "geburtsdatum", QDate(1900, 5, 10), "__________");
    Datenblattform* f = oeffnen(3);
    ASSERT_TRUE(f);
    ASSERT_EQ(F(f).datum(0)->text(), QStringLiteral("10-05-1900"));
    Benutzer::Schnittstelle* attrappe = Benutzer::setErsatz(nullptr);
    Ui::einrichten();
    {
        Boxantwort nein(QMessageBox::No);
        tippen(F(f).datum(1), QStringLiteral("1890"), true);
        f->Datensatz_speichern(true);
        ASSERT_EQ(nein.gesehen.size(), 1);
        EXPECT_TRUE(nein.gesehen[0].contains(QStringLiteral("1890"))) << nein.gesehen[0].toStdString();
        EXPECT_TRUE(nein.gesehen[0].contains(QStringLiteral("10.05.1900"))) << nein.gesehen[0].toStdString();
        EXPECT_EQ(zahl(QStringLiteral("SELECT sterbedatum FROM Daten WHERE Counter = 3")), Datum_unbekannt);
        EXPECT_EQ(eigenes(3, 5).first, 0);
        EXPECT_TRUE(Speichern_Status(0, 0));
    }
    {
        Boxantwort ja(QMessageBox::Yes);
        f->Datensatz_speichern(true);
        EXPECT_EQ(ja.gesehen.size(), 1) << ja.gesehen.join(u'|').toStdString();
        EXPECT_EQ(zahl(QStringLiteral("SELECT sterbedatum FROM Daten WHERE Counter = 3")), Serial_aus_Datum(QDate(1890, 1, 1)));
        EXPECT_EQ(eigenes(3, 5).first, 1);
    }
    Benutzer::setErsatz(attrappe);

    // Cleared: the box selected and emptied as a user does it.
    F(f).datum(1)->setFocus();
    F(f).datum(1)->selectAll();
    QTest::keyClick(F(f).datum(1), Qt::Key_Delete);
    QTest::keyClick(F(f).datum(1), Qt::Key_Tab);
    EXPECT_EQ(F(f).datum(1)->text(), QStringLiteral("__-__-____"));
    f->Datensatz_speichern(true);
    EXPECT_EQ(zahl(QStringLiteral("SELECT sterbedatum FROM Daten WHERE Counter = 3")), Datum_unbekannt);
    EXPECT_EQ(eigenes(3, 5).first, 0);
    EXPECT_EQ(zahl(QStringLiteral("SELECT COUNT(*) FROM Ereignis WHERE Art = 5")), 0);
    EXPECT_EQ(eigenes(3, 1).first, 1);  // the birth stays
}

// On an imported tree with the shapes real files have ("ABT 85", "10 JAN", "1637/1638", a death
// before the birth): the boxes show what the import stored, dates typed over them are stored in
// the imported events, and a cleared date whose event keeps the file's date text keeps the event.
TEST_F(Datenblatt_tippen, DatesOfAnImportedTreeShowAndTypedDatesReplaceThem)
{
    ASSERT_NO_FATAL_FAILURE(
        importiert_oeffnen("0 HEAD\n1 CHAR UTF-8\n"
                           "0 @I1@ INDI\n1 NAME Karl /Alt/\n1 SEX M\n1 BIRT\n2 DATE ABT 85\n1 DEAT\n2 DATE 10 JAN\n"
                           "0 @I2@ INDI\n1 NAME Hans /Wirr/\n1 SEX M\n1 BIRT\n2 DATE 1637/1638\n1 DEAT\n2 DATE ABT 1630\n"
                           "0 TRLR\n"));
    const qint64 karl = zahl(QStringLiteral("SELECT Counter FROM Daten WHERE instr(listname, 'Karl') > 0"));
    const qint64 hans = zahl(QStringLiteral("SELECT Counter FROM Daten WHERE instr(listname, 'Hans') > 0"));
    ASSERT_GT(karl, 0);
    ASSERT_GT(hans, 0);
    Datenblattform* f = oeffnen(hans);
    ASSERT_TRUE(f);
    EXPECT_EQ(F(f).datum(0)->text(), QStringLiteral("__-__-1638"));
    EXPECT_EQ(F(f).datum(1)->text(), QStringLiteral("__-__-1630"));
    EXPECT_EQ(F(f).ca(1)->text(), QStringLiteral("um"));

    f->Datensatz_laden(karl);
    EXPECT_EQ(F(f).datum(0)->text(), QStringLiteral("__-__-____"));
    EXPECT_EQ(F(f).datum(1)->text(), QStringLiteral("__-__-____"));
    benutzer.gestellt.clear();
    tippen(F(f).datum(0), QStringLiteral("ABT 1850"), true);
    tippen(F(f).datum(1), QStringLiteral("1900"), false);
    f->Datensatz_speichern(true);
    EXPECT_TRUE(benutzer.gestellt.empty()) << benutzer.texte().join(u'|').toStdString();
    const auto geburt = eigenes(karl, 1), tod = eigenes(karl, 5);
    EXPECT_EQ(geburt.first, 1);  // the imported event took the date
    EXPECT_EQ(geburt.second, QStringLiteral("%1|XX________|um    ").arg(Serial_aus_Datum(QDate(1850, 1, 1))));
    EXPECT_EQ(tod.first, 1);
    EXPECT_EQ(tod.second, QStringLiteral("%1|XX________|      ").arg(Serial_aus_Datum(QDate(1900, 1, 1))));

    // Hans's birth cleared: its event keeps the file's date text, so it stays, without a date.
    f->Datensatz_laden(hans);
    const QString text = kd().scalar(QStringLiteral("SELECT E.Text FROM Ereignis E JOIN Ereignis_DS L ON L.Ziel = E.Counter "
                                                    "WHERE L.Quelle = ?1 AND E.Art = 1"),
                                     {db::Value(hans)})
                             .text();
    F(f).datum(0)->setFocus();
    F(f).datum(0)->selectAll();
    QTest::keyClick(F(f).datum(0), Qt::Key_Delete);
    QTest::keyClick(F(f).datum(0), Qt::Key_Tab);
    f->Datensatz_speichern(true);
    EXPECT_EQ(zahl(QStringLiteral("SELECT geburtsdatum FROM Daten WHERE Counter = %1").arg(hans)), Datum_unbekannt);
    EXPECT_TRUE(text.contains(QStringLiteral("1637/1638"))) << text.toStdString();
    EXPECT_EQ(eigenes(hans, 1).first, 1);
    EXPECT_TRUE(eigenes(hans, 1).second.startsWith(QStringLiteral("767011|XXX_______|")))
        << eigenes(hans, 1).second.toStdString();
}

// ---- The changed state on an imported tree ---------------------------------------------------------------

// Dates the date columns cannot hold, kept as the file's text by the import (before Christ, a year
// below 200): the life history shows them as written and in the order of their years, before
// Christ first, not after every dated event.
TEST_F(Datenblatt_tippen, TheLifeHistoryShowsAndOrdersDatesKeptAsText)
{
    ASSERT_NO_FATAL_FAILURE(importiert_oeffnen("0 HEAD\n1 CHAR UTF-8\n"
                                               "0 @I1@ INDI\n1 NAME Laegaire /mac Neill/\n1 SEX M\n"
                                               "1 DEAT\n2 DATE 12 MAR 1201\n2 PLAC Tara\n"
                                               "1 RESI\n2 DATE ABT 85\n"
                                               "1 BIRT\n2 DATE 367 BC\n2 PLAC Tara\n"
                                               "1 EDUC\n2 DATE BET 400 BC AND 300 BC\n"
                                               "0 TRLR\n"));
    const qint64 p = zahl(QStringLiteral("SELECT Counter FROM Daten WHERE instr(listname, 'Laegaire') > 0"));
    ASSERT_GT(p, 0);
    Datenblattform* f = oeffnen(p);
    ASSERT_TRUE(f);
    QStringList daten;
    for (int i = 0; i < F(f).lebenslauf()->topLevelItemCount(); ++i)
        daten << F(f).lebenslauf()->topLevelItem(i)->text(0).trimmed();
    ASSERT_EQ(daten.size(), 4) << daten.join(u'|').toStdString();
    EXPECT_EQ(daten[0], QStringLiteral("BET 400 BC AND 300 BC"));
    EXPECT_EQ(daten[1], QStringLiteral("367 BC"));
    EXPECT_EQ(daten[2], QStringLiteral("ABT 85"));
    EXPECT_TRUE(daten[3].contains(QStringLiteral("1201"))) << daten[3].toStdString();
}

namespace {

// A tree imported from a messy file (texts with HTML, a date with a qualifier, places by name) with
// one more person born in Kassel; every changed person is asked about before it is left.
class Datenblatt_importiert : public Datenblatt {
protected:
    qint64 friedrich = 0, charlotte = 0;

    void SetUp() override
    {
        Datenblatt::SetUp();
        QFile f(QStringLiteral(KD_SOURCE_DIR "/tests/data/gedcom/berichte/unordentlich.ged"));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        QByteArray d = f.readAll();
        d.truncate(d.lastIndexOf("0 TRLR"));
        d += "0 @I9@ INDI\n1 NAME Ida/Ohne/\n1 SEX F\n1 BIRT\n2 DATE 10 JAN\n2 PLAC Kassel\n0 TRLR\n";
        ASSERT_NO_FATAL_FAILURE(importiert_oeffnen(d));
        ZIVIR1::Menue_aufbauen();
        setIni(QStringLiteral("Ansicht"), QStringLiteral("Autospeicherung"), QStringLiteral("1"));
        friedrich = zahl(QStringLiteral("SELECT Counter FROM Daten WHERE instr(listname, 'Friedrich') > 0"));
        charlotte = zahl(QStringLiteral("SELECT Counter FROM Daten WHERE instr(listname, 'Charlotte') > 0"));
        ASSERT_GT(friedrich, 0);
        ASSERT_GT(charlotte, 0);
    }
    qint64 ort(const char* name)
    {
        return kd()
            .scalar(QStringLiteral("SELECT Counter FROM Ort WHERE Name = ?1"), {db::Value(QString::fromLatin1(name))})
            .toInt();
    }
    // The place of the person's own birth event.
    qint64 geburtsort(qint64 n)
    {
        return kd()
            .scalar(QStringLiteral("SELECT E.Ort FROM Ereignis E JOIN Ereignis_DS L ON L.Ziel = E.Counter "
                                   "WHERE L.Quelle = ?1 AND L.Ursprung = 'd' AND E.Art = 1"),
                    {db::Value(n)})
            .toInt();
    }
    // The person's row as stored, every column joined.
    QString zeile(qint64 n)
    {
        auto ds = kd().openDynaset(QStringLiteral("SELECT * FROM Daten WHERE Counter = ?1"), {db::Value(n)});
        QStringList t;
        if (ds->recordCount() > 0) {
            ds->moveFirst();
            for (const QString& spalte : ds->columns())
                if (spalte.compare(QLatin1String("geaendert"), Qt::CaseInsensitive) != 0)
                    t << ds->field(spalte).text();
        }
        return t.join(u'|');
    }
    static void ueberschreiben(QLineEdit* box, const QString& text)
    {
        box->setFocus(Qt::MouseFocusReason);
        box->selectAll();
        QTest::keyClicks(box, text);
        QTest::keyClick(box, Qt::Key_Tab);
    }
};

}  // namespace

// What a user does to the person page counts as an edit only while it differs from what is stored:
// a place box walked through or its place typed again, a date typed again in another form. Leaving
// asks nothing then, and nothing is written. Another place typed, another sex and a word's kind
// chosen from the names menu (which has the focus while it runs) are edits: leaving asks, and Yes
// stores them.
TEST_F(Datenblatt_importiert, APersonIsChangedOnlyByEditsThatDifferFromWhatIsStored)
{
    Datenblattform* f = oeffnen(friedrich);
    ASSERT_TRUE(f);
    ASSERT_EQ(F(f).ort(0)->text(), QStringLiteral("Hanau"));
    ASSERT_EQ(F(f).datum(0)->text(), QStringLiteral("04-06-1738"));
    ASSERT_EQ(F(f).datum(1)->text(), QStringLiteral("__-__-1801"));
    ASSERT_EQ(F(f).ca(1)->text(), QStringLiteral("um"));
    ASSERT_GT(ort("Kassel"), 0);
    const auto zum_menue = [](Datenblattform* f, int kind) {
        Namenbox* namen = F(f).namen();
        namen->setFocus(Qt::MouseFocusReason);
        namen->setSelStart(1);
        F(f).ca(0)->setFocus(Qt::PopupFocusReason);
        ZIVIR1::Befehl_ausfuehren(QStringLiteral("R_Menu_Namen_%1").arg(kind));
    };
    struct Fall {
        const char* was;
        std::function<void(Datenblattform*)> tun;
        bool geaendert;
        std::function<void(Datenblattform*)> gespeichert;  // checks what Yes stored
    } const faelle[] = {
        {"place box walked through",
         [](Datenblattform* f) {
             QLineEdit* box = F(f).ort(0);
             box->setFocus(Qt::MouseFocusReason);
             QTest::keyClick(box, Qt::Key_End);
             QTest::keyClick(box, Qt::Key_Left);
             QTest::keyClick(box, Qt::Key_Tab);
         },
         false,
         {}},
        {"place typed again", [](Datenblattform* f) { ueberschreiben(F(f).ort(0), QStringLiteral("Hanau")); }, false, {}},
        {"place typed again over all of it, chosen with Ctrl+A",
         [](Datenblattform* f) {
             QLineEdit* box = F(f).ort(0);
             box->setFocus(Qt::MouseFocusReason);
             QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
             QTest::keyClicks(box, QStringLiteral("Hanau"));
             QTest::keyClick(box, Qt::Key_Tab);
             EXPECT_EQ(box->text().trimmed(), QStringLiteral("Hanau"));
         },
         false,
         {}},
        {"birth date typed again",
         [](Datenblattform* f) { ueberschreiben(F(f).datum(0), QStringLiteral("4 JUN 1738")); },
         false,
         {}},
        {"death date typed again with its qualifier",
         [](Datenblattform* f) { ueberschreiben(F(f).datum(1), QStringLiteral("ABT 1801")); },
         false,
         {}},
        {"another place typed", [](Datenblattform* f) { ueberschreiben(F(f).ort(0), QStringLiteral("Kassel")); }, true,
         [this](Datenblattform* f) {
             EXPECT_EQ(geburtsort(friedrich), ort("Kassel"));
             EXPECT_EQ(F(f).ort(0)->text().trimmed(), QStringLiteral("Kassel"));
         }},
        {"another sex", [](Datenblattform* f) { QTest::mouseClick(F(f).geschlecht(1), Qt::LeftButton); }, true,
         [this](Datenblattform* f) {
             EXPECT_EQ(
                 kd().scalar(QStringLiteral("SELECT Geschlecht FROM Daten WHERE Counter = ?1"), {db::Value(friedrich)}).text(),
                 QStringLiteral("W"));
             EXPECT_TRUE(F(f).geschlecht(1)->isChecked());
         }},
        {"a word's kind from the names menu", [&](Datenblattform* f) { zum_menue(f, 9); }, true,
         [](Datenblattform* f) {
             Namenbox* namen = F(f).namen();
             namen->setSelStart(1);
             namen->namen_art_ausgeben(1);
             EXPECT_TRUE(namen->haken()[9]);
         }},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.was);
        f->Datensatz_laden(charlotte);
        f->Datensatz_laden(friedrich);
        ASSERT_EQ(f->satzTag(), friedrich);
        EXPECT_FALSE(Speichern_Status(0, 0)) << "after the load";
        const QString vorher = zeile(friedrich);
        benutzer.gestellt.clear();
        fall.tun(f);
        EXPECT_TRUE(benutzer.gestellt.empty()) << benutzer.texte().join(u'|').toStdString();
        EXPECT_EQ(Speichern_Status(0, 0), fall.geaendert);
        {
            testhilfe::EchteBoxen boxen(fall.geaendert ? std::deque<testhilfe::EchteBoxen::Antwort>{QMessageBox::Yes}
                                                       : std::deque<testhilfe::EchteBoxen::Antwort>{});
            f->Datensatz_laden(charlotte);
            EXPECT_EQ(boxen.offen(), 0u);
            EXPECT_EQ(boxen.texte.size(), fall.geaendert ? 1 : 0) << boxen.texte.join(u'|').toStdString();
        }
        EXPECT_EQ(f->satzTag(), charlotte);
        if (!fall.geaendert) {
            EXPECT_EQ(zeile(friedrich), vorher);
            continue;
        }
        f->Datensatz_laden(friedrich);
        fall.gespeichert(f);
    }
}

// The names menu acts on the word right-clicked, wherever the cursor stood: Rufname on
// "Friedrich" after a click into "Ammerbach" makes Friedrich the call name and leaves the surname
// alone; the ticked kind chosen again is unticked; the kinds chosen are stored.
TEST_F(Datenblatt_importiert, TheNamesMenuSetsTheKindOfTheWordRightClicked)
{
    Datenblattform* f = oeffnen(friedrich);
    ASSERT_TRUE(f);
    Namenbox* namen = F(f).namen();
    ASSERT_EQ(namen->document()->toPlainText().trimmed(), QStringLiteral("Friedrich Wilhelm Ammerbach"));
    ASSERT_EQ(namen->woerter().size(), 4u);
    ASSERT_EQ(namen->woerter()[3].arten.trimmed(), QStringLiteral("N"));
    const auto punkt = [namen](const char* wort) {
        QTextCursor c(namen->document());
        c.setPosition(int(namen->document()->toPlainText().indexOf(QLatin1String(wort))) + 2);
        return namen->cursorRect(c).center();
    };
    // Right-click on the word (the press, the context menu event the window system sends with it,
    // the release), then a click on the menu's entry as the user makes it.
    const auto waehlen = [&](const char* wort, int eintrag, bool vorher_gehakt) {
        const QPoint p = punkt(wort);
        QTest::mousePress(namen->viewport(), Qt::RightButton, {}, p);
        QContextMenuEvent kontext(QContextMenuEvent::Mouse, p, namen->viewport()->mapToGlobal(p));
        QCoreApplication::sendEvent(namen->viewport(), &kontext);
        QTest::mouseRelease(namen->viewport(), Qt::RightButton, {}, p);
        QCoreApplication::processEvents();
        auto* menue = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        ASSERT_TRUE(menue) << wort;
        QAction* a = c->menueeintrag(QStringLiteral("R_Menu_Namen_%1").arg(eintrag));
        ASSERT_TRUE(a && menue->actions().contains(a));
        EXPECT_EQ(a->isChecked(), vorher_gehakt) << wort;
        QTest::mouseClick(menue, Qt::LeftButton, {}, menue->actionGeometry(a).center());
        QCoreApplication::processEvents();
        EXPECT_FALSE(menue->isVisible());
    };
    const auto arten = [namen] {
        QStringList l;
        for (std::size_t i = 1; i < namen->woerter().size(); ++i)
            l << namen->woerter()[i].arten.trimmed();
        return l;
    };
    QTest::mouseClick(namen->viewport(), Qt::LeftButton, {}, punkt("Ammerbach"));
    waehlen("Friedrich", 6, false);
    EXPECT_EQ(arten(), (QStringList{"R", "V", "N"}));
    EXPECT_EQ(namen->artanzeige().trimmed(), Namenbox::art_text(6));
    waehlen("Friedrich", 6, true);
    EXPECT_EQ(arten(), (QStringList{"", "V", "N"}));
    waehlen("Wilhelm", 0, true);
    EXPECT_EQ(arten(), (QStringList{"", "", "N"}));
    waehlen("Friedrich", 6, false);
    waehlen("Wilhelm", 0, false);
    EXPECT_EQ(arten(), (QStringList{"R", "V", "N"}));
    {
        testhilfe::EchteBoxen boxen({QMessageBox::Yes});
        f->Datensatz_laden(charlotte);
        EXPECT_EQ(boxen.offen(), 0u);
    }
    QStringList gespeichert;
    db::Statement q(kd(), QStringLiteral("SELECT Namen, Art FROM Namen_DS WHERE Quelle = ?1 ORDER BY Stellung"));
    q.bind(1, db::Value(friedrich));
    while (q.step())
        gespeichert << q.text(0).trimmed() + u':' + q.text(1).trimmed();
    EXPECT_EQ(gespeichert, (QStringList{"Friedrich:R", "Wilhelm:V", "Ammerbach:N"}));
}

// Every person of the imported tree (HTML in the memo, a date without a year, no dates at all, a
// title word, places by name): loaded, every page shown and the focus walked through the names
// box and both place boxes, the person is unchanged, and leaving it asks nothing and writes
// nothing.
TEST_F(Datenblatt_importiert, EveryImportedPersonIsLeftWithoutAQuestionAfterItsFieldsWereVisited)
{
    std::vector<qint64> personen;
    auto ds = kd().openDynaset(QStringLiteral("SELECT Counter FROM Daten ORDER BY Counter"));
    for (ds->moveFirst(); !ds->eof(); ds->moveNext())
        personen.push_back(ds->field(QStringLiteral("Counter")).toInt());
    ASSERT_GE(personen.size(), 5u);
    Datenblattform* f = oeffnen(personen.front());
    ASSERT_TRUE(f);
    for (std::size_t i = 0; i < personen.size(); ++i) {
        const qint64 n = personen[i];
        SCOPED_TRACE(n);
        f->Datensatz_laden(n);
        ASSERT_EQ(f->satzTag(), n);
        const QString vorher = zeile(n);
        for (int s = 1; s < f->Tabulator()->count(); ++s) {
            f->setSeite(s);
            QCoreApplication::processEvents();
            EXPECT_FALSE(Speichern_Status(0, 0)) << "page " << s;
        }
        f->setSeite(1);
        QCoreApplication::processEvents();
        for (QWidget* w : std::initializer_list<QWidget*>{F(f).namen(), F(f).ort(0), F(f).ort(1), F(f).datum(0)}) {
            w->setFocus(Qt::MouseFocusReason);
            QTest::keyClick(w, Qt::Key_Tab);
            EXPECT_FALSE(Speichern_Status(0, 0)) << w->objectName().toStdString();
        }
        {
            testhilfe::EchteBoxen boxen({});
            f->Datensatz_laden(personen[(i + 1) % personen.size()]);
            EXPECT_TRUE(boxen.texte.isEmpty()) << boxen.texte.join(u'|').toStdString();
        }
        EXPECT_EQ(zeile(n), vorher);
        EXPECT_TRUE(benutzer.gestellt.empty()) << benutzer.texte().join(u'|').toStdString();
    }
}

// Back on the data sheet after the pictures: the outlook bar's data-sheet item opens it on the
// start person, on a tree without one (as imported) on the list's first person; the history's
// back button brings the person the sheet was left on, in its header and its list row.
TEST_F(Datenblatt_importiert, TheBarOpensTheSheetOnTheStartPersonAndBackOnThePersonLeftOn)
{
    Bilderfenster_registrieren(Programm::zustand(), Datenbankmodul::offen());
    c->Containermenueseinrichten();
    ASSERT_EQ(c->outlookbar()->schluessel(0, 0), QStringLiteral("Datenblattform"));
    ASSERT_EQ(c->outlookbar()->schluessel(2, 2), QStringLiteral("Bilderform"));
    const auto blatt = [this] { return qobject_cast<Datenblattform*>(c->fenster(QStringLiteral("Datenblattform"))); };
    // The person the sheet shows: the header's record, the list's current row; and the header.
    const auto gezeigt = [&blatt](qint64 n) -> QString {
        Datenblattform* f = blatt();
        if (!f)
            return QStringLiteral("no data sheet");
        EXPECT_EQ(f->satzTag(), n);
        const QModelIndex i = f->Datenliste()->currentIndex();
        EXPECT_TRUE(i.isValid());
        EXPECT_EQ(i.isValid() ? f->listensatz(i.row()) : 0, n);
        return f->Satzpanel()->text();
    };
    const qint64 erste = zahl(QStringLiteral("SELECT Counter FROM Daten ORDER BY Listname LIMIT 1"));
    ASSERT_NE(erste, charlotte);

    for (const qint64 start : {qint64(0), friedrich}) {
        SCOPED_TRACE(start);
        if (start) {
            kd().execute(QStringLiteral("INSERT INTO Familie (Counter, Name, Tafel_eins, start_fam) "
                                        "SELECT IFNULL(MAX(Counter), 0) + 1, 'Start', ?1, 'X' FROM Familie"),
                         {db::Value(friedrich)});
            Startpersonen_laden();
        }
        ASSERT_EQ(Startperson(), start);
        const qint64 vorn = start ? start : erste;
        c->outlookbar()->klicken(0, 0);
        const QString kopf = gezeigt(vorn);
        ASSERT_TRUE(blatt());
        blatt()->Datensatz_laden(charlotte);
        const QString verlassen = gezeigt(charlotte);
        EXPECT_TRUE(verlassen.contains(QStringLiteral("Charlotte"))) << verlassen.toStdString();
        c->outlookbar()->klicken(2, 2);
        ASSERT_EQ(c->aktiverFenstername(), QStringLiteral("Bilderform"));
        c->outlookbar()->klicken(0, 0);
        EXPECT_EQ(gezeigt(vorn), kopf);
        Toolbar_ButtonClick(QStringLiteral("Fensterrueck"));
        EXPECT_EQ(gezeigt(charlotte), verlassen);
        Datenbankmodul::Fenster_speichern_schliessen(QString());
    }
}

// Fitting the small tree to the page stays within the zoom counter's range: a lone person's box is
// shown at the counter's largest zoom, which the counter shows, with "+" off and "-" a step down;
// a family that needs less shows its own fit with both buttons on.
TEST_F(Datenblatt, TreeFitShowsTheRealZoomWithinTheCounterRange)
{
    testhilfe::Person_anlegen(kd(), 40, "Einzel", "Allein", "M");
    struct Fall {
        qint64 person;
        bool einzeln;
    };
    for (const Fall& fall : {Fall{40, true}, Fall{3, false}}) {
        SCOPED_TRACE(fall.person);
        Datenblattform* f = oeffnen(fall.person, 2);
        ASSERT_TRUE(f);
        f->resize(1000, 800);  // a room that a lone box fills beyond the counter's range
        fc::ChartView* ansicht = F(f).baumansicht();
        const auto gebaut = [&] {
            for (const fc::Box* b : ansicht->chart()->boxes())
                if (b->userString.contains(QLatin1String("|P|")) && b->userString.section(u'|', 0, 0).toLongLong() == fall.person)
                    return !ansicht->isHidden();
            return false;
        };
        QTRY_VERIFY_WITH_TIMEOUT(gebaut(), 2000);
        auto* zahl = f->findChild<QLabel*>(QStringLiteral("Zoomfaktorlabel"));
        auto* minus = f->findChild<QToolButton*>(QStringLiteral("Zoomplusminus(0)"));
        auto* plus = f->findChild<QToolButton*>(QStringLiteral("Zoomplusminus(2)"));
        ASSERT_TRUE(zahl && minus && plus);
        EXPECT_EQ(zahl->text(), QString::number(ansicht->zoom()) + u'%');
        if (fall.einzeln) {
            EXPECT_EQ(ansicht->zoom(), 200);
            EXPECT_FALSE(plus->isEnabled());
            minus->click();
            EXPECT_EQ(ansicht->zoom(), 190);
            EXPECT_EQ(zahl->text(), QStringLiteral("190%"));
        } else {
            EXPECT_LT(ansicht->zoom(), 200);
        }
        EXPECT_TRUE(plus->isEnabled());
        EXPECT_TRUE(minus->isEnabled());
    }
}

// The mouse wheel over the small tree zooms within the counter's range, and the counter shows the
// tree's zoom with the button towards the end reached off.
TEST_F(Datenblatt, TheWheelZoomsTheTreeWithinTheCounterRange)
{
    Datenblattform* f = oeffnen(3, 2);
    ASSERT_TRUE(f);
    fc::ChartView* ansicht = F(f).baumansicht();
    QTRY_VERIFY_WITH_TIMEOUT(!ansicht->isHidden(), 2000);
    auto* zahl = f->findChild<QLabel*>(QStringLiteral("Zoomfaktorlabel"));
    auto* minus = f->findChild<QToolButton*>(QStringLiteral("Zoomplusminus(0)"));
    auto* plus = f->findChild<QToolButton*>(QStringLiteral("Zoomplusminus(2)"));
    ASSERT_TRUE(zahl && minus && plus);
    const auto drehen = [&](int schritte, int delta) {
        for (int i = 0; i < schritte; ++i) {
            const QPointF mitte = QPointF(ansicht->viewport()->rect().center());
            QWheelEvent rad(mitte, ansicht->viewport()->mapToGlobal(mitte), QPoint(), QPoint(0, delta), Qt::NoButton,
                            Qt::NoModifier, Qt::NoScrollPhase, false);
            QApplication::sendEvent(ansicht->viewport(), &rad);
        }
    };
    struct Fall {
        int schritte, delta;
        int zoom;  // 0: between the ends
        bool plus, minus;
    } const faelle[] = {{1, 120, 0, true, true},
                        {40, 120, 200, false, true},
                        {3, -120, 0, true, true},
                        {40, -120, 10, true, false},
                        {2, 120, 0, true, true}};
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.delta * fall.schritte);
        const int vorher = ansicht->zoom();
        drehen(fall.schritte, fall.delta);
        if (fall.zoom != 0)
            EXPECT_EQ(ansicht->zoom(), fall.zoom);
        else
            EXPECT_TRUE(fall.delta > 0 ? ansicht->zoom() > vorher : ansicht->zoom() < vorher) << ansicht->zoom();
        EXPECT_GE(ansicht->zoom(), 10);
        EXPECT_LE(ansicht->zoom(), 200);
        EXPECT_EQ(zahl->text(), QString::number(ansicht->zoom()) + u'%');
        EXPECT_EQ(plus->isEnabled(), fall.plus);
        EXPECT_EQ(minus->isEnabled(), fall.minus);
    }
    // the buttons go on from the wheel's zoom
    minus->click();
    EXPECT_EQ(zahl->text(), QString::number(ansicht->zoom()) + u'%');
}

// ---- Call-name markers in the questions --------------------------------------------------------------

namespace {

// A tree imported from a file whose given names carry call-name markers, with a father without a
// name whose children by two wives marry each other.
class Datenblatt_rufnamen : public Datenblatt {
protected:
    qint64 johann = 0, anna = 0, heirat = 0;

    void SetUp() override
    {
        Datenblatt::SetUp();
        ASSERT_NO_FATAL_FAILURE(importiert_oeffnen(
            QByteArray("0 HEAD\n1 CHAR UTF-8\n"
                       "0 @I1@ INDI\n1 NAME Johann \xC2\xB0Georg\xC2\xB0 /M\xC3\xBCller/\n1 SEX M\n1 BIRT\n2 DATE ABT 1850\n"
                       "1 FAMC @F1@\n1 FAMS @F3@\n"
                       "0 @I2@ INDI\n1 NAME \xC2\xB0"
                       "Anna\xC2\xB0 Maria /M\xC3\xBCller/\n1 SEX F\n1 BIRT\n2 DATE 10 JAN 1852\n1 FAMC @F2@\n1 FAMS @F3@\n"
                       "0 @I3@ INDI\n1 SEX M\n1 FAMS @F1@\n1 FAMS @F2@\n"
                       "0 @F1@ FAM\n1 HUSB @I3@\n1 CHIL @I1@\n"
                       "0 @F2@ FAM\n1 HUSB @I3@\n1 CHIL @I2@\n"
                       "0 @F3@ FAM\n1 HUSB @I1@\n1 WIFE @I2@\n1 MARR\n2 DATE ABT 1875\n"
                       "0 TRLR\n")));
        johann = zahl(QStringLiteral("SELECT Counter FROM Daten WHERE instr(listname, 'Johann') > 0"));
        anna = zahl(QStringLiteral("SELECT Counter FROM Daten WHERE instr(listname, 'Anna') > 0"));
        heirat = kd().scalar(QStringLiteral("SELECT E.Counter FROM Ereignis E JOIN Ereignis_DS L ON L.Ziel = E.Counter "
                                            "WHERE L.Quelle = ?1 AND E.Art = 4"),
                             {db::Value(anna)})
                     .toInt();
        ASSERT_GT(johann, 0);
        ASSERT_GT(anna, 0);
        ASSERT_GT(heirat, 0);
        // the stored event texts name them with the markers
        ASSERT_GT(zahl(QStringLiteral("SELECT COUNT(*) FROM Ereignis WHERE instr(Listentext, '\u00b0') > 0")), 0);
    }
    // A click on the life history's line of the event.
    static void waehlen(QTreeWidget* lauf, qint64 ereignis)
    {
        for (int i = 0; i < lauf->topLevelItemCount(); ++i)
            if (QTreeWidgetItem* it = lauf->topLevelItem(i);
                it->data(0, Qt::UserRole).toString() == u'I' + QString::number(ereignis)) {
                lauf->setCurrentItem(it);
                emit lauf->itemClicked(it, 0);
                return;
            }
        ADD_FAILURE() << "no line of event " << ereignis;
    }
};

}  // namespace

// Deleting a person with events and removing a person from an event ask in real boxes that name
// the persons as every list does: without the call-name markers.
TEST_F(Datenblatt_rufnamen, TheQuestionsNamePersonsWithoutCallNameMarkers)
{
    Datenblattform* f = oeffnen(anna);
    ASSERT_TRUE(f);
    waehlen(F(f).lebenslauf(), heirat);
    ASSERT_EQ(F(f).lebenslauf()->property("Tag").toString(), u'I' + QString::number(heirat));
    {
        testhilfe::EchteBoxen boxen({QMessageBox::No});
        f->Datensatz_loeschen_Lebenslauf();
        ASSERT_EQ(boxen.texte.size(), 1);
        EXPECT_FALSE(boxen.texte[0].contains(u'\u00b0')) << boxen.texte[0].toStdString();
        EXPECT_TRUE(boxen.texte[0].contains(QStringLiteral("Anna Maria"))) << boxen.texte[0].toStdString();
        EXPECT_TRUE(boxen.texte[0].contains(QStringLiteral("Johann Georg"))) << boxen.texte[0].toStdString();
    }
    EXPECT_EQ(zahl(QStringLiteral("SELECT COUNT(*) FROM Ereignis_DS WHERE Ziel = %1 AND Quelle = %2").arg(heirat).arg(anna)), 1);

    f->Datensatz_laden(johann);
    ASSERT_EQ(f->satzTag(), johann);
    {
        // the delete itself, then the events of his own and the shared marriage
        testhilfe::EchteBoxen boxen({QMessageBox::Ok, QMessageBox::No});
        f->datensatz_loeschen();
        ASSERT_EQ(boxen.texte.size(), 2);
        const QString& frage = boxen.texte[1];
        EXPECT_FALSE(frage.contains(u'\u00b0')) << frage.toStdString();
        EXPECT_TRUE(frage.contains(QStringLiteral("Johann Georg"))) << frage.toStdString();
        EXPECT_TRUE(frage.contains(QStringLiteral("Anna Maria"))) << frage.toStdString();
    }
    EXPECT_EQ(zahl(QStringLiteral("SELECT COUNT(*) FROM Daten WHERE Counter = %1").arg(johann)), 0);
}

// ---- Searching as genealogists search ---------------------------------------------------------------

namespace {

// An imported tree with the names searches trip on: given names of many words, a surname with an
// umlaut and the same written out, a title, a woman known only by her birth name and married, a
// person without a name, dates as real trees write them.
const char* const Suchbaum = "0 HEAD\n1 CHAR UTF-8\n"
                             "0 @I1@ INDI\n1 NAME Charlemagne Of The Holy Roman Empire /Emperor/\n1 SEX M\n"
                             "0 @I2@ INDI\n1 NAME Johann /Rößler/\n1 TITL Dr. med.\n1 SEX M\n1 FAMS @F1@\n"
                             "0 @I3@ INDI\n1 NAME Maria Magdalena\n2 _GEBNAME Schuster\n1 SEX F\n1 BIRT\n2 DATE 10 JAN\n"
                             "2 PLAC Rottenburg\n1 FAMS @F1@\n"
                             "0 @I4@ INDI\n1 NAME Karl /Roessler/\n1 SEX M\n1 BIRT\n2 DATE ABT 1700\n"
                             "0 @I5@ INDI\n1 NAME Anna /Rössler/\n1 SEX F\n1 BIRT\n2 DATE 1637/1638\n"
                             "0 @I6@ INDI\n1 SEX M\n"
                             "0 @F1@ FAM\n1 HUSB @I2@\n1 WIFE @I3@\n1 MARR\n2 DATE 1670\n2 PLAC Rottenburg\n"
                             "0 TRLR\n";

// Search texts (put into the box, then Enter) and the rows then listed, each as it reads (blanks
// made single).
struct Suchfall {
    const char* text;
    QStringList zeilen;
};

const QString Johann = QStringLiteral("Rößler [Dr. med.] Johann");
const QString Anna = QStringLiteral("Rössler Anna * 1638");
const QString Karl = QStringLiteral("Roessler Karl * 1700~");
const QString Maria = QStringLiteral("{Schuster} Maria Magdalena");

// Kaiser: his row as the window shows it.
std::vector<Suchfall> Suchfaelle(const QString& Kaiser)
{
    // By the list name as it reads: "oe" before "ö", "ö" before "ß".
    const QStringList alle_rossler{Karl, Anna, Johann};
    return {
        {"Charlemagne", {Kaiser}},  {"holy EMPIRE", {Kaiser}},
        {"Emperor", {Kaiser}},      {"Ros", alle_rossler},
        {"Rossler", alle_rossler},  {"Rößler", alle_rossler},
        {"Roessler", alle_rossler}, {"RÖSSLER", alle_rossler},
        {"Schuster", {Maria}},      {"magdalena schuster", {Maria}},
        {"med.", {Johann}},         {"Johann Dr", {Johann}},
        {"Anna Johann", {}},        {"Xaver", {}},
    };
}

QStringList einfach(const QStringList& zeilen)
{
    QStringList r;
    for (const QString& z : zeilen)
        r << z.simplified();
    return r;
}

}  // namespace

// The data sheet's search box finds every word of the given names, surnames, birth names and
// titles wherever it stands, umlauts, ß and their written-out forms alike; and so does the person
// chooser of the family window.
TEST_F(Datenblatt, TheSearchFindsEveryNameWordAndUmlautsBothWays)
{
    ASSERT_NO_FATAL_FAILURE(importiert_oeffnen(Suchbaum));
    Datenblattform* f = oeffnen(1, 0);
    ASSERT_TRUE(f);
    // The data sheet shows the given names whole.
    for (const Suchfall& c : Suchfaelle(QStringLiteral("Emperor Charlemagne Of The Holy Roman Empire"))) {
        SCOPED_TRACE(c.text);
        f->Presse()->setText(QString::fromUtf8(c.text));
        QTest::keyClick(f->Presse(), Qt::Key_Return);
        EXPECT_EQ(einfach(listentexte(*f)), c.zeilen);
    }

    Personwahlauftrag a;
    a.modus = Personwahlmodus::Familienform;
    a.familie = 1;  // a new family without members
    Personform w(a);
    w.show();
    auto* presse = testhilfe::kind<QLineEdit>(&w, "Presse");
    auto* liste = testhilfe::kind<QAbstractItemView>(&w, "Personenliste");
    ASSERT_TRUE(presse && liste);
    EXPECT_EQ(liste->model()->rowCount(), 6);
    // The chooser shows the list name as the data sheet does, the given names whole.
    for (const Suchfall& c : Suchfaelle(QStringLiteral("Emperor Charlemagne Of The Holy Roman Empire"))) {
        SCOPED_TRACE(c.text);
        presse->setText(QString::fromUtf8(c.text));
        QTest::keyClick(presse, Qt::Key_Return);
        QStringList zeilen;
        for (int i = 0; i < liste->model()->rowCount(); ++i)
            zeilen << liste->model()->index(i, 0).data().toString();
        EXPECT_EQ(einfach(zeilen), c.zeilen);
    }
}

// A woman known only by her birth name is named by it in the texts of her events: those the import
// wrote, those a save of her data sheet writes and the sentences the windows build.
TEST_F(Datenblatt, AWomanKnownByHerBirthNameIsNamedByItInHerEvents)
{
    ASSERT_NO_FATAL_FAILURE(importiert_oeffnen(Suchbaum));
    const qint64 maria = zahl(QStringLiteral("SELECT Counter FROM Daten WHERE instr(vnamen, 'Maria') > 0"));
    const auto texte = [this] {
        QStringList t;
        db::Statement q(kd(), QStringLiteral("SELECT Listentext FROM Ereignis ORDER BY Listentext"));
        while (q.step())
            t << q.text(0).simplified();
        return t;
    };
    // As the import wrote them.
    EXPECT_EQ(texte(), (QStringList{QStringLiteral("| Geburt | Maria Magdalena Schuster geboren in Rottenburg"),
                                    QStringLiteral("1638 | Geburt | Anna Rössler geboren"),
                                    QStringLiteral("1670 | Heirat | Heirat von Johann Rößler mit Maria Magdalena Schuster in "
                                                   "Rottenburg"),
                                    QStringLiteral("1700 ~| Geburt | Karl Roessler geboren")}));

    // The sentence the events window builds for her birth.
    ZIVIR1::Referenzfenster_registrieren(Programm::zustand(), Datenbankmodul::offen());
    const qint64 geburt = zahl(QStringLiteral("SELECT Counter FROM Ereignis WHERE instr(Listentext, 'Geburt | Maria') > 0"));
    auto* e = testhilfe::Fenster_oeffnen<QWidget>(*c, QStringLiteral("EreignisseForm"), geburt);
    ASSERT_TRUE(e);
    auto* satz = testhilfe::kind<QLabel>(e, "Autotext");
    ASSERT_TRUE(satz);
    EXPECT_TRUE(satz->text().startsWith(QStringLiteral("Maria Magdalena Schuster "))) << satz->text().toStdString();
    EXPECT_TRUE(satz->text().contains(QStringLiteral("in Rottenburg"))) << satz->text().toStdString();

    // A birth year typed into her data sheet and saved: the birth event's text names her too.
    Datenblattform* f = oeffnen(maria, 1);
    ASSERT_TRUE(f);
    QLineEdit* box = F(f).datum(0);
    box->setFocus(Qt::MouseFocusReason);
    box->selectAll();
    QTest::keyClicks(box, QStringLiteral("1650"));
    QTest::keyClick(box, Qt::Key_Tab);
    f->Datensatz_speichern(true);
    const QString gespeichert = kd().scalar(QStringLiteral("SELECT E.Listentext FROM Ereignis E JOIN Ereignis_DS L ON "
                                                           "L.Ziel = E.Counter WHERE L.Quelle = ?1 AND E.Art = 1"),
                                            {db::Value(maria)})
                                    .text()
                                    .simplified();
    EXPECT_TRUE(gespeichert.startsWith(QStringLiteral("1650 |")) &&
                gespeichert.endsWith(QStringLiteral("| Maria Magdalena Schuster in Rottenburg")))
        << gespeichert.toStdString();
}
