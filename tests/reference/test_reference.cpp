// The events window on a small family: its rules without the window (list text, title, date
// boxes, filter query, world-history period) and the window opened through the main window.
#include "main/reference/ereignisse.h"
#include "main/core/verknuepfungsseite.h"
#include "main/reference/ereignisseform.h"
#include "main/reference/kurzeingabe.h"
#include "main/reference/kurzeingabeform.h"
#include "main/reference/orteform.h"
#include "main/reference/personform.h"
#include "main/reference/referenzformen.h"
#include "main/reference/ankerform.h"
#include "main/reference/ankerxxform.h"
#include "main/reference/quellenform.h"

#include "main/core/container.h"
#include "main/core/datensatzablauf.h"
#include "genealogy/datum.h"
#include "main/core/fenster_aufrufen.h"
#include "main/core/verknuepfung_auswahl.h"

#include "base/datenbankmodul.h"
#include "base/ini.h"
#include "base/programm.h"
#include "base/saetze/melder.h"
#include "base/sprachemodul.h"
#include "db/db.h"
#include "ui/richtextbox.h"
#include "ui/steuerelemente.h"
#include "ui/ui.h"

#include "tests/hilfen/hauptfenster.h"
#include "tests/hilfen/kind.h"
#include "tests/hilfen/leiste.h"
#include "tests/hilfen/getippte_daten.h"
#include "tests/hilfen/tippen.h"
#include "tests/hilfen/sprachtexte.h"
#include "tests/core/umgebung.h"

#include <gtest/gtest.h>

#include <tuple>

#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QDir>
#include <QFocusEvent>
#include <QImage>
#include <QToolButton>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>
#include <QFontDatabase>
#include <QTreeWidget>

#include <functional>
#include <memory>
#include <ostream>

#include "tests/hilfen/qstring_ausgabe.h"
#include "tests/hilfen/serientag.h"
#include "tests/hilfen/bilder.h"

using namespace ZIVIR1;
namespace DM = Datenbankmodul;
using testhilfe::kind;

namespace {

using testhilfe::tag;

// ---- Rules ---------------------------------------------------------------------------------------

TEST(Ereignisregeln, ListTextTitleAndDateBox)
{
    // Each row pairs the date box, the qualifier and the kind with the list text and the title
    // they must give. A row that changes the column layout has to be changed in both expectations,
    // because the title is computed from the list text and not from the boxes.
    struct Fall {
        const char* box;
        const char* ca;
        const char* art;
        // The layout is fixed: ten columns for the date with the year first, one for the "~", then
        // "| ", twelve for the kind and " | ". Unknown date parts are left out and padded, so
        // "__-03-1850" becomes "1850-03" plus three blanks. A longer kind is cut:
        // "Eheschliessungsfeier" gives "Eheschliessu".
        const char* listentext;  // without the sentence
        // The title drops the kind, turns the date back to day first and keeps the "~" in front.
        // "1850-03-05~| Taufe        | Satz " therefore reads "~05-03-1850 Satz", and with neither
        // date nor qualifier the sentence stands alone.
        const char* titel;
    } const faelle[] = {
        {"05-03-1850", "ca", "Taufe", "1850-03-05~| Taufe        | ", "~05-03-1850 Satz"},
        {"__-__-1850", "", "Taufe", "1850       | Taufe        | ", "1850 Satz"},
        {"__-03-1850", "", "Taufe", "1850-03    | Taufe        | ", "03-1850 Satz"},
        {"__-__-____", "", "Geburt", "           | Geburt       | ", "Satz"},
        {"__-__-____", "vor", "Eheschliessungsfeier", "          ~| Eheschliessu | ", "~ Satz"},
        {"31-02-1850", "", "Tod", "           | Tod          | ", "Satz"},  // unreadable: no date
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.box);
        // The wording of the qualifier does not reach the list text: "ca" and "vor" both come out
        // as the same "~" in column 10.
        const QString l = Ereignis_listentext(QString::fromLatin1(f.box), QString::fromLatin1(f.ca), QString::fromLatin1(f.art),
                                              QStringLiteral("Satz"));
        EXPECT_EQ(l, QString::fromLatin1(f.listentext) + QStringLiteral("Satz "));
        // Counted from zero, the kind fills columns 13 to 24, so the second separator must sit at
        // 25 and the sentence starts at 28. This holds for an empty date and for a kind that had
        // to be cut as well.
        EXPECT_EQ(l.mid(25, 3), QStringLiteral(" | "));
        EXPECT_EQ(Ereignis_titel(l), QString::fromLatin1(f.titel));
    }
    // The whole text is capped at 254 characters, prefix included. With 28 columns used up before
    // the sentence, 226 remain of the 400 letters passed in.
    EXPECT_EQ(Ereignis_listentext(QStringLiteral("05-03-1850"), {}, QStringLiteral("T"), QString(400, u'x')).size(), 254);

    // The box is built from a day number and a mask. The mask decides which parts are shown, since
    // the number itself has to be a real day even when just the year is known.
    EXPECT_EQ(Ereignis_datumsbox(double(tag(1850, 3, 5)), Maske_voll), QStringLiteral("05-03-1850"));
    // An empty mask counts as a fully known date, the same as the full mask in the line above.
    EXPECT_EQ(Ereignis_datumsbox(double(tag(1850, 3, 5)), QString()), QStringLiteral("05-03-1850"));
    // The stored day is 1 January 1850, but the mask says that day and month are unknown, so they
    // must come back as placeholders and not as "01-01".
    EXPECT_EQ(Ereignis_datumsbox(double(tag(1850, 1, 1)), Maske_nur_Jahr), QStringLiteral("__-__-1850"));
    EXPECT_EQ(Ereignis_datumsbox(double(tag(1850, 6, 1)), Maske_ohne_Tag), QStringLiteral("__-06-1850"));
    // A year below 1000 is filled up to four digits, which keeps the box at its fixed width of ten
    // characters.
    EXPECT_EQ(Ereignis_datumsbox(double(tag(850, 3, 5)), Maske_voll), QStringLiteral("05-03-0850"));
    EXPECT_EQ(Ereignis_datumsbox(double(Datum_unbekannt), Maske_unbekannt), QStringLiteral("__-__-____"));
    EXPECT_TRUE(Ereignis_datum_vollstaendig(QStringLiteral("05-03-1850")));
    EXPECT_FALSE(Ereignis_datum_vollstaendig(QStringLiteral("__-03-1850")));
    // An impossible day gives no value at all, while the empty string on the next line gives a
    // value holding the unknown date. Callers can so tell "cannot be read" from "nothing entered".
    EXPECT_FALSE(Ereignis_datum_lesen(QStringLiteral("31-02-1850")).has_value());
    EXPECT_EQ(Ereignis_datum_lesen(QString())->first, Datum_unbekannt);
}

TEST(Ereignisregeln, ChronicleLettersKeepOneN)
{
    // The first two flags choose the letter T or K and the third adds the N. With neither chosen
    // the old letter stays, so "T" becomes "TN", and doing it again leaves "TN" instead of adding
    // a second N.
    EXPECT_EQ(Ereignis_chronik(QStringLiteral("T"), false, false, true), QStringLiteral("TN"));
    EXPECT_EQ(Ereignis_chronik(QStringLiteral("TN"), false, false, true), QStringLiteral("TN"));
    // When both letters are asked for, K wins over T.
    EXPECT_EQ(Ereignis_chronik(QStringLiteral("TN"), true, true, true), QStringLiteral("KN"));
    // With the third flag off the N is taken away again, while the K survives because no new
    // letter was chosen.
    EXPECT_EQ(Ereignis_chronik(QStringLiteral("KN"), false, false, false), QStringLiteral("K"));
    EXPECT_EQ(Ereignis_chronik(QString(), true, false, false), QStringLiteral("T"));
}

TEST(Ereignisregeln, WorldHistoryPeriod)
{
    // Without a readable from date there is no period. A to date alone does not help, as the
    // second case shows, and unreadable text such as "xx" is treated like an empty box here.
    EXPECT_FALSE(Geschichtszeitraum(QStringLiteral("__-__-____"), QStringLiteral("__-__-____"), 0).has_value());
    EXPECT_FALSE(Geschichtszeitraum(QStringLiteral("__-__-____"), QStringLiteral("05-03-1850"), 10).has_value());
    EXPECT_FALSE(Geschichtszeitraum(QStringLiteral("xx"), QStringLiteral("05-03-1850"), 0).has_value());
    const qint64 v = tag(1850, 3, 5), b = tag(1851, 1, 1);
    // The margin is counted as 365 days a year, so ten years are 3650 days and leap days are
    // ignored. With no to date, the from date serves as both ends before the margin is added.
    EXPECT_EQ(Geschichtszeitraum(QStringLiteral("05-03-1850"), QStringLiteral("__-__-____"), 10),
              std::make_pair(v - 3650, v + 3650));
    EXPECT_EQ(Geschichtszeitraum(QStringLiteral("05-03-1850"), QStringLiteral("01-01-1851"), 10),
              std::make_pair(v - 3650, b + 3650));
    // A margin of zero still gives a period, one single day long, and a null to date is read like
    // an empty box.
    EXPECT_EQ(Geschichtszeitraum(QStringLiteral("05-03-1850"), QString(), 0), std::make_pair(v, v));
}

// ---- The window ------------------------------------------------------------------------------------

// A program folder whose texts read "T<number>", two event kinds, a family around Kim Meier (3)
// with a wedding (event 1), opened as the current database, and the main window.
class Ereignisfenster : public Familie_mit_Fragen {
protected:
    // The main window the tests work through. It must be closed before the base fixture is torn
    // down, which is why TearDown does it explicitly instead of leaving it to the destructor.
    std::unique_ptr<Container> c;

    // Data comes first and the window last: the kinds, the registered windows, the texts and the
    // family all exist by the time the main window is shown.
    void SetUp() override
    {
        Familie_mit_Fragen::SetUp();
        // The numbers 1 and 4 are the kinds that the tests pass to ereignis() and look up in the
        // kind boxes as "I1" and "I4". Text_vor opens the sentence of a list text, for instance
        // "Hochzeit von Kim und Paul".
        DM::offen().ereignisDb->execute(
            QStringLiteral("INSERT INTO Deutsch ([Index], Art, Text_vor, Text_nach, sortIndex) VALUES "
                           "(1, 'Geburt', 'Geburt von', '', 1), (4, 'Hochzeit', 'Hochzeit von', '', 2)"));
        setIni(QStringLiteral("Ansicht"), QStringLiteral("Autospeicherung"), QStringLiteral("0"));
        Referenzfenster_registrieren(Programm::zustand(), Datenbankmodul::offen());
        // The date boxes' messages as the user reads them.
        testhilfe::Sprachtexte_dazu(dir.filePath(QStringLiteral("language.mdb")), 32400, 32499);

        testhilfe::Kims_Familie_anlegen(kd());
        ereignis(1, 4, tag(1850, 3, 5), "1850-03-05 | Hochzeit     | Hochzeit von Kim und Paul ");
        // The letter tells the roles apart: persons 3 and 5 are main persons of the wedding with a
        // small "d", person 6 is a further participant with a capital "D". Several tests count on
        // these three rows, so a fourth added here would break them.
        kd().execute(
            QStringLiteral("INSERT INTO Ereignis_DS (Quelle, Ziel, Ursprung) VALUES (3, 1, 'd'), (5, 1, 'd'), (6, 1, 'D')"));

        c = testhilfe::Hauptfenster_zeigen();
    }

    // Runs in the reverse order of SetUp. The window goes first, then the services are reset so
    // that the next test starts without them, and the base fixture comes last.
    void TearDown() override
    {
        testhilfe::Hauptfenster_schliessen(c);
        DM::dienste() = {};
        Familie_mit_Fragen::TearDown();
    }

    // Reads a single number from the family database. It takes no parameters, so callers that need
    // a record number put it into the SQL text themselves.
    qint64 zahl(const QString& sql) { return kd().scalar(sql).toInt(); }

    void person(qint64 n, const char* vn, const char* nn, const char* geschlecht, qint64 vater = 0, qint64 mutter = 0)
    {
        testhilfe::Person_anlegen(kd(), n, vn, nn, geschlecht, vater, mutter);
    }
    // Writes an event row directly, past the window and its rules. The list text is stored as
    // given and need not fit the date or kind, which lets a test plant a wrong one. The number n
    // must still be free.
    void ereignis(qint64 n, int art, qint64 von, const char* listentext, const char* chronik = " ", int marker = 0,
                  qint64 bis = Datum_unbekannt)
    {
        // The masks follow from the dates: an unknown date gets the mask for unknown, any other
        // date the full mask. A test that needs a year-only date has to change the row afterwards.
        // The level is fixed at 6 and the text columns hold a blank.
        kd().execute(QStringLiteral("INSERT INTO Ereignis (Counter, Art, datum_von, datum_von_XX, datum_bis, datum_bis_xx, "
                                    "Listentext, Chronik, marker, Level, ca, grund, Kurztext, Text, Ort, Referenz, Bild) "
                                    "VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, 6, ' ', ' ', ' ', ' ', 0, 0, 0)"),
                     {db::Value(n), db::Value(qint64(art)), db::Value(von),
                      db::Value(von == Datum_unbekannt ? Maske_unbekannt : Maske_voll), db::Value(bis),
                      db::Value(bis == Datum_unbekannt ? Maske_unbekannt : Maske_voll), db::Value(listentext), db::Value(chronik),
                      db::Value(qint64(marker))});
    }

    // Opens the events window by its registered name through the main window, on the given record.
    // Tests check the pointer with ASSERT_TRUE before they use it.
    EreignisseForm* oeffnen(qint64 satz)
    {
        return testhilfe::Fenster_oeffnen<EreignisseForm>(*c, QStringLiteral("EreignisseForm"), satz);
    }
    static QStringList gruppen(const Ui::OutlookBar& b) { return testhilfe::Leistengruppen(b); }
    static QStringList saetze(const Ui::OutlookBar& b, int g) { return testhilfe::Leistensaetze(b, g); }
    // Collects the record numbers in the order shown, so comparing the result checks the sorting
    // as well as the selection.
    static QList<qint64> liste(const EreignisseForm& f)
    {
        QList<qint64> n;
        for (int i = 0; i < f.listenzeilen(); ++i)
            n << f.listensatz(i);
        return n;
    }
};

}  // namespace

TEST_F(Ereignisfenster, FilterQueryPerDateBoxStateKindAndMark)
{
    // Together with the wedding of 1850 from SetUp this gives four distinct cases: event 2 is
    // marked and carries an N, event 3 has no date, and event 4 has an open start, an end in 1820
    // and a mark.
    ereignis(2, 1, tag(1800, 1, 1), "1800-01-01 | Geburt       | Geburt von Hans ", "N", 1);
    ereignis(3, 1, Datum_unbekannt, "           | Geburt       | Geburt von O'Brien ");
    ereignis(4, 4, Datum_Untergrenze, "0200-01-01 | Hochzeit     | offen ", " ", 1, tag(1820, 1, 1));
    struct Fall {
        // Searched for in the list text without regard to case, so "o'brien" finds "O'Brien". The
        // characters are taken literally: "[" finds nothing instead of starting a pattern.
        const char* text;
        // An empty from box sets no limit. With 01-01-1801, event 2 of 1800 drops out, and so does
        // event 4, whose start lies at the lower bound even though it ends in 1820.
        const char* von;
        const char* bis;
        // -1 lets every kind through and a positive number picks that kind. -2 leaves out event 2,
        // the one whose Chronik holds an N, and so yields 1, 3 and 4.
        int art;
        bool markiert;
        QList<qint64> erwartet;
    } const faelle[] = {
        {"", "__-__-____", "__-__-____", -1, false, {1, 2, 3, 4}},
        {"", "01-01-1801", "__-__-____", -1, false, {1, 3}},  // from on, the undated included
        {"", "__-__-____", "01-01-1801", -1, false, {2, 4}},  // up to, the open start included
        {"", "xx-01-1801", "01-01-1830", -1, false, {2, 4}},  // begins or ends by the to date
        {"", "01-01-1801", "xx", -1, false, {1, 3}},
        {"", "xx", "xx", -1, false, {1, 2, 3, 4}},
        {"", "__-__-____", "__-__-____", 1, false, {2, 3}},
        {"", "__-__-____", "__-__-____", -2, false, {1, 3, 4}},
        {"", "__-__-____", "__-__-____", -1, true, {2, 4}},
        {"o'brien", "__-__-____", "__-__-____", -1, false, {3}},  // an apostrophe is a plain character
        {"HOCHZEIT", "__-__-____", "__-__-____", 4, false, {1, 4}},
        {"[", "__-__-____", "__-__-____", -1, false, {}},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(std::string(f.text) + " " + f.von + " " + f.bis + " " + std::to_string(f.art));
        Ereignisfilter filter{QString::fromLatin1(f.text), QString::fromLatin1(f.von), QString::fromLatin1(f.bis), f.art,
                              f.markiert};
        const Abfrage a = Ereignisfilter_abfrage(filter);
        // The query arrives as SQL text plus a separate list of values. The two must be passed on
        // together, because the typed text is bound and is not part of the SQL.
        auto ds = kd().openDynaset(a.sql, a.werte);
        QList<qint64> n;
        // The "[" case finds no record, so the loop is entered only when there is a first record
        // to move to.
        if (ds->recordCount() > 0)
            for (ds->moveFirst(); !ds->eof(); ds->moveNext())
                n << ds->field(QStringLiteral("Counter")).toInt();
        // The cases check which events are found. The order is left to the window part below,
        // hence the sorting before the comparison.
        std::sort(n.begin(), n.end());
        EXPECT_EQ(n, f.erwartet);
    }

    // The window's filter controls reach the list.
    EreignisseForm* w = oeffnen(1);
    ASSERT_TRUE(w);
    // The entries are looked up by their data and not by position. In this box the special choices
    // read "-1I" and "-2I", while a kind reads "I" followed by its number.
    testhilfe::kind<QComboBox>(w, "Ereignis_art_liste(1)")
        ->setCurrentIndex(testhilfe::kind<QComboBox>(w, "Ereignis_art_liste(1)")->findData(QStringLiteral("-2I")));
    w->filtern();
    // Blanks sort before digits, so the undated event 3 leads, followed by "0200-01-01" and
    // "1850-03-05". Event 2 is missing because of its N.
    EXPECT_EQ(liste(*w), (QList<qint64>{3, 4, 1}));  // sorted by list text
    w->Filter_Reset();
    EXPECT_EQ(liste(*w).size(), 4);
    EXPECT_EQ(testhilfe::kind<QComboBox>(w, "Ereignis_art_liste(1)")->currentData().toString(), QStringLiteral("-1I"));
}

TEST_F(Ereignisfenster, ListShowsEveryEventUntilAFilterIsAppliedAndKeepsTheFilterWhenFilledAgain)
{
    ereignis(2, 1, tag(1800, 1, 1), "1800-01-01 | Geburt       | Geburt von Hans ");
    ereignis(3, 4, tag(1820, 1, 1), "1820-01-01 | Hochzeit     | Hochzeit von Hans ");
    // A from date the list's date range leaves out: none, and one before its lower bound.
    kd().execute(QStringLiteral("UPDATE Ereignis SET datum_von = NULL WHERE Counter = 1"));
    // One day below the lower bound, so a date condition starting at that bound would miss this
    // event just as it misses the NULL date of event 1.
    ereignis(4, 1, Datum_Untergrenze - 1, "0100-01-01 | Geburt       | Geburt von Alt ");
    EreignisseForm* w = oeffnen(2);
    ASSERT_TRUE(w);
    // All four events are listed, including the two that no date range covers. The order follows
    // the list texts: 0100, 1800, 1820, 1850.
    EXPECT_EQ(liste(*w), (QList<qint64>{4, 2, 3, 1}));

    const int geburt = testhilfe::kind<QComboBox>(w, "Ereignis_art_liste(1)")->findData(QStringLiteral("I1"));
    ASSERT_GE(geburt, 0);
    testhilfe::kind<QComboBox>(w, "Ereignis_art_liste(1)")->setCurrentIndex(geburt);
    w->filtern();
    // Event 4 is a birth too, but an applied filter brings in the date range and its date lies
    // below the bound. Only event 2 meets both conditions.
    EXPECT_EQ(liste(*w), (QList<qint64>{2}));
    // Filling the list again must reuse the filter last applied. Falling back to the full list
    // here would lose the user's selection after each save.
    w->Datenquelle_auffrischen();  // as after a save
    EXPECT_EQ(liste(*w), (QList<qint64>{2}));

    // A reset removes the date range along with the kind, so events 4 and 1 come back, and they
    // stay when the list is filled once more.
    w->Filter_Reset();
    EXPECT_EQ(liste(*w), (QList<qint64>{4, 2, 3, 1}));
    w->Datenquelle_auffrischen();
    EXPECT_EQ(liste(*w).size(), 4);
}

TEST_F(Ereignisfenster, LoadShowsDatesTitleAndTheWorldHistoryButton)
{
    // The to date equals the from date on purpose: such an event counts as a single day and its
    // second box must stay empty. The year 850 also checks the leading zero in box and title.
    ereignis(2, 1, tag(850, 3, 5), "0850-03-05 | Geburt       | Geburt von Hans ", " ", 0, tag(850, 3, 5));
    // One event in the separate world-history database, with 1 January 1845 as both start and end.
    DM::offen().geschichteDb->execute(QStringLiteral("INSERT INTO Ereignis (Counter, datum_von, datum_bis) VALUES (7, ?1, ?1)"),
                                      {db::Value(tag(1845, 1, 1))});
    EreignisseForm* f = oeffnen(2);
    ASSERT_TRUE(f);
    EXPECT_EQ(testhilfe::kind<QLineEdit>(f, "datum_Ereignis(0)")->text(), QStringLiteral("05-03-0850"));
    EXPECT_EQ(testhilfe::kind<QLineEdit>(f, "datum_Ereignis(1)")->text(),
              QStringLiteral("__-__-____"));  // equal to the from date
    // Texts read "T" plus their number in this program folder, so the weekday shows as a text
    // number. Comparing the first two characters is enough to see that a weekday text was set.
    EXPECT_EQ(testhilfe::kind<QLabel>(f, "Wochentag_Ereignis(0)")->text().left(2), QStringLiteral("T1"));
    EXPECT_EQ(f->Satzpanel()->text(), QStringLiteral("05-03-0850 Geburt von Hans"));
    EXPECT_EQ(f->geschichtsereignis(), 0);
    // Two toolbar buttons share the job: "Datenbank" is visible when no world-history event was
    // found, "Datenbank_ja" when there is one. Exactly one of them should show, as the end of the
    // test checks.
    EXPECT_TRUE(c->werkzeugleiste()->sichtbar(QStringLiteral("Datenbank")));

    // Period 0: the wedding in 1850 is five years off; a period of 10 years finds it.
    f->Datensatz_laden(1);
    EXPECT_EQ(f->geschichtsereignis(), 0);
    // The period is read while a record loads, so the new setting shows its effect only after the
    // reload two lines down.
    INI::ini_schreiben(Programm::programmIni(), QStringLiteral("Ereignisse"), QStringLiteral("Geschichtszeitraum"),
                       QStringLiteral("10"));
    f->Datensatz_laden(1);
    // Ten years back from 5 March 1850 are 3650 days and reach to March 1840, so the entry of
    // January 1845 falls inside the period.
    EXPECT_EQ(f->geschichtsereignis(), 7);
    EXPECT_TRUE(c->werkzeugleiste()->sichtbar(QStringLiteral("Datenbank_ja")));
    EXPECT_FALSE(c->werkzeugleiste()->sichtbar(QStringLiteral("Datenbank")));
}

TEST_F(Ereignisfenster, SaveWritesListTextChronicleAndTheShownPersonAsParticipant)
{
    EreignisseForm* f = oeffnen(1);
    ASSERT_TRUE(f);
    // The current person becomes the last main person (5) unless it is one.
    EXPECT_EQ(f->aktuelle_person(), 5);
    // The tag of the bar holds the current person. Setting it to Hans before saving is what makes
    // the save add him as a participant.
    Feld_tag_setzen(testhilfe::kind<Ui::OutlookBar>(f, "Personen"), 1);  // Hans, a relative, not yet a participant
    testhilfe::kind<QLineEdit>(f, "ca")->setText(QStringLiteral("ca"));
    testhilfe::kind<QCheckBox>(f, "listecheck")->setChecked(true);
    testhilfe::kind<QRadioButton>(f, "inchronik(1)")->setChecked(true);
    // An impossible date stops the save with its message; the edits stay to be saved.
    testhilfe::kind<QLineEdit>(f, "datum_Ereignis(1)")->setText(QStringLiteral("31-02-1851"));
    // Speichern_Status is the shared "record changed" flag: -1 as first argument sets it, -1 as
    // second clears it, and two zeros just ask for it. The controls are filled by code here, so
    // the flag is set by hand before the save.
    Speichern_Status(-1, 0);
    f->Datensatz_speichern(true);
    EXPECT_FALSE(f->letztesSpeichernGelungen());
    EXPECT_EQ(fragen->anzahl(QStringLiteral("31-02-1851")), 1);
    EXPECT_TRUE(Speichern_Status(0, 0));
    // The stop has to come before the first write: the chronicle letters chosen above must not
    // have reached the record although the to date alone was wrong.
    EXPECT_EQ(kd().scalar(QStringLiteral("SELECT Chronik FROM Ereignis WHERE Counter = 1")).text(), QStringLiteral(" "));
    EXPECT_EQ(testhilfe::kind<QLineEdit>(f, "ca")->text(), QStringLiteral("ca"));
    testhilfe::kind<QLineEdit>(f, "datum_Ereignis(1)")->setText(QStringLiteral("__-__-____"));
    Speichern_Status(-1, 0);
    // Saving twice shows that a repeated save changes nothing more. The N must not be doubled and
    // Hans must not be linked a second time, so the checks below still expect "KN" and one row.
    for (int mal = 0; mal < 2; ++mal) {
        f->Datensatz_speichern(true);
        // Marks the record changed again, so that the second pass has something to save.
        Speichern_Status(-1, 0);
    }
    Speichern_Status(0, -1);
    EXPECT_EQ(kd().scalar(QStringLiteral("SELECT Chronik FROM Ereignis WHERE Counter = 1")).text(), QStringLiteral("KN"));
    EXPECT_EQ(zahl(QStringLiteral("SELECT datum_bis FROM Ereignis WHERE Counter = 1")), Datum_unbekannt);
    const QString l = kd().scalar(QStringLiteral("SELECT Listentext FROM Ereignis WHERE Counter = 1")).text();
    // The qualifier typed above appears as the "~" in column 10, which shows that the list text
    // was built anew and not kept from the fixture.
    EXPECT_TRUE(l.startsWith(QStringLiteral("1850-03-05~| Hochzeit     | "))) << l.toStdString();
    EXPECT_EQ(zahl(QStringLiteral("SELECT COUNT(*) FROM Ereignis_DS WHERE Ziel = 1 AND Quelle = 1 AND Ursprung = 'D'")), 1);
    // The three participants from SetUp and Hans.
    EXPECT_EQ(zahl(QStringLiteral("SELECT COUNT(*) FROM Ereignis_DS WHERE Ziel = 1")), 4);
}

// The from date typed as a user types it (a click into the box, the keys, then Tab or straight
// the save button): the stored date, its mask and the event's qualifier read back. A date the
// columns cannot hold is refused with the message that says why, and the stored date stays.
TEST_F(Ereignisfenster, TypedDatesAreStoredWithMaskAndQualifier)
{
    EreignisseForm* f = oeffnen(1);
    ASSERT_TRUE(f);
    // Every sample runs in the same window on the same event, so each pass first puts the record
    // back and loads it again.
    for (const testhilfe::Getipptes& fall : testhilfe::Getippte_Daten()) {
        const QString getippt = QString::fromLatin1(fall.getippt);
        SCOPED_TRACE(fall.getippt);
        // Puts the event back to an unknown date and a blank qualifier. Without this a value
        // stored by the previous sample could make the next one pass.
        kd().execute(QStringLiteral("UPDATE Ereignis SET datum_von = 767011, datum_von_XX = 'XXX_______', ca = '      ' "
                                    "WHERE Counter = 1"));
        f->Datensatz_laden(1);
        ASSERT_EQ(testhilfe::kind<QLineEdit>(f, "datum_Ereignis(0)")->text(), QStringLiteral("__-__-____"));
        ASSERT_TRUE(testhilfe::kind<QLineEdit>(f, "ca")->text().isEmpty());
        fragen->gestellt.clear();
        QLineEdit* box = testhilfe::kind<QLineEdit>(f, "datum_Ereignis(0)");
        // The click comes before the keys because the box holds a template with placeholders, and
        // where the cursor lands in it affects what the typed characters replace.
        QTest::mouseClick(box, Qt::LeftButton, {}, box->rect().center());
        QTest::keyClicks(box, getippt);
        // Samples without the Tab go straight to the save with the cursor still in the box, so the
        // save itself must take over the typed text.
        if (fall.verlassen)
            QTest::keyClick(box, Qt::Key_Tab);
        Speichern_Status(-1, 0);
        f->Datensatz_speichern(true);
        // A sample without a mask is one that must be refused. Its message is checked piece by
        // piece in the first question asked, and the database must still hold the unknown date.
        if (!fall.maske) {
            ASSERT_FALSE(fragen->gestellt.empty());
            for (const char* teil : fall.meldung)
                EXPECT_TRUE(fragen->gestellt.front().text.contains(QString::fromUtf8(teil)))
                    << fragen->gestellt.front().text.toStdString();
            EXPECT_FALSE(f->letztesSpeichernGelungen());
            EXPECT_EQ(zahl(QStringLiteral("SELECT datum_von FROM Ereignis WHERE Counter = 1")), Datum_unbekannt);
            EXPECT_EQ(box->text(), getippt);  // kept to be mended
            // The refused text is still in the box and the record still counts as changed.
            // Clearing the flag drops that edit before the next sample loads the record.
            Speichern_Status(0, -1);
            continue;
        }
        EXPECT_TRUE(fragen->gestellt.empty()) << fragen->texte().join(u'|').toStdString();
        // Three columns have to agree: the day number, the mask that says which parts of it are
        // known, and the qualifier. A year-only date looks like 1 January unless its mask is
        // stored too.
        EXPECT_EQ(zahl(QStringLiteral("SELECT datum_von FROM Ereignis WHERE Counter = 1")), Serial_aus_Datum(fall.datum));
        EXPECT_EQ(kd().scalar(QStringLiteral("SELECT datum_von_XX FROM Ereignis WHERE Counter = 1")).text(),
                  QLatin1String(fall.maske));
        EXPECT_EQ(kd().scalar(QStringLiteral("SELECT ca FROM Ereignis WHERE Counter = 1")).text(), QLatin1String(fall.ca));
    }
}

TEST_F(Ereignisfenster, SaveShowsTheTitleALoadShows)
{
    EreignisseForm* f = oeffnen(1);
    ASSERT_TRUE(f);
    struct Fall {
        const char* ca;
        const char* datum;
        // Only the start is compared, since the rest is the sentence built from the kind and the
        // persons.
        const char* beginn;  // how the title begins
    };
    // The second case empties the qualifier and gives just the year, so a "~" or a full date left
    // over from the first case would show up at once.
    const Fall faelle[] = {
        {"ca", "05-03-1850", "~05-03-1850 "},
        {"", "__-__-1851", "1851 "},
    };
    for (const Fall& fall : faelle) {
        testhilfe::kind<QLineEdit>(f, "ca")->setText(QString::fromLatin1(fall.ca));
        testhilfe::kind<QLineEdit>(f, "datum_Ereignis(0)")->setText(QString::fromLatin1(fall.datum));
        Speichern_Status(-1, 0);
        f->Datensatz_speichern(true);
        ASSERT_TRUE(f->letztesSpeichernGelungen());
        // Taken before the reload, because loading writes the title again. The comparison after
        // the load is what shows that both ways build the same text.
        const QString gespeichert = f->Satzpanel()->text();
        EXPECT_TRUE(gespeichert.startsWith(QString::fromLatin1(fall.beginn))) << gespeichert.toStdString();
        // The bar character separates the columns of the list text. Finding one here would mean
        // that the raw list text was shown as the title.
        EXPECT_FALSE(gespeichert.contains(u'|')) << gespeichert.toStdString();
        f->Datensatz_laden(1);
        EXPECT_EQ(gespeichert, f->Satzpanel()->text());
    }
}

TEST_F(Ereignisfenster, LeavingTheFormattedTextOffersItAsShortTextAndSwitchesOnTheChronicle)
{
    EreignisseForm* f = oeffnen(1);
    ASSERT_TRUE(f);
    // Ten times 38 characters make 380, longer than the 255 the short text may take, so the case
    // also covers the cutting.
    const QString lang = QStringLiteral("Die Trauung fand in der Kirche statt. ").repeated(10);
    const QString frage = T(5752);
    // Sends the event directly, with Tab as the reason, so the box is left the same way in each
    // case without depending on which window really has the focus.
    auto verlassen = [&] {
        QFocusEvent weg(QEvent::FocusOut, Qt::TabFocusReason);
        QApplication::sendEvent(testhilfe::kind<rtf::RichTextBox>(f, "Ereignis_text"), &weg);
    };
    struct Fall {
        // The question depends on the changed flag, so the flag is part of each case and is set or
        // cleared just before the box is left.
        bool geaendert;
        const char* text;
        int antwort;
        // Whether the question appears. An answer is prepared in every case, but it goes unused
        // where no question is expected.
        bool gefragt;
        bool kopiert;
    };
    const Fall faelle[] = {
        {true, "lang", Benutzer::ErgJa, true, true},
        {true, "lang", Benutzer::ErgNein, true, false},
        {false, "lang", Benutzer::ErgJa, false, false},  // record unchanged: no question
        {true, "   ", Benutzer::ErgJa, false, false},    // nothing but blanks: no question
    };
    for (const Fall& fall : faelle) {
        testhilfe::kind<QLineEdit>(f, "Kurztext")->setText(QStringLiteral("alt"));
        // The two options are set one by one because they do not exclude each other. After the
        // question both may be checked, and the second must keep the state it is given here.
        testhilfe::kind<QRadioButton>(f, "inchronik(0)")->setChecked(false);
        testhilfe::kind<QRadioButton>(f, "inchronik(1)")->setChecked(true);
        // The long text starts with two extra blanks, which must be gone in the copy.
        testhilfe::kind<rtf::RichTextBox>(f, "Ereignis_text")
            ->setText(QString::fromLatin1(fall.text) == QLatin1String("lang") ? QStringLiteral("  ") + lang
                                                                              : QString::fromLatin1(fall.text));
        Speichern_Status(fall.geaendert ? -1 : 0, fall.geaendert ? 0 : -1);
        fragen->gestellt.clear();
        fragen->antworten = {fall.antwort};
        verlassen();
        EXPECT_EQ(fragen->anzahl(frage), fall.gefragt ? 1 : 0) << fall.text;
        // The copy is trimmed first, then cut to 255 characters and then to what the box accepts.
        // Cutting before trimming would lose characters at the end.
        EXPECT_EQ(testhilfe::kind<QLineEdit>(f, "Kurztext")->text(),
                  fall.kopiert ? lang.trimmed().left(255).left(testhilfe::kind<QLineEdit>(f, "Kurztext")->maxLength())
                               : QStringLiteral("alt"));
        // Either answer switches the text into the chronicle; the other option keeps its state.
        EXPECT_EQ(testhilfe::kind<QRadioButton>(f, "inchronik(0)")->isChecked(), fall.gefragt);
        EXPECT_TRUE(testhilfe::kind<QRadioButton>(f, "inchronik(1)")->isChecked());
    }
    // Switching to another window does not leave the box.
    Speichern_Status(-1, 0);
    fragen->gestellt.clear();
    QFocusEvent fenster(QEvent::FocusOut, Qt::ActiveWindowFocusReason);
    QApplication::sendEvent(testhilfe::kind<rtf::RichTextBox>(f, "Ereignis_text"), &fenster);
    EXPECT_EQ(fragen->anzahl(frage), 0);
    Speichern_Status(0, -1);
}

TEST_F(Ereignisfenster, ShiftRightClickAtTheListCornerRebuildsEveryListText)
{
    ereignis(2, 1, tag(1800, 1, 1), "verdorben");
    kd().execute(QStringLiteral("UPDATE Ereignis SET Listentext = 'auch verdorben' WHERE Counter = 1"));
    // Gives the birth a participant, so its sentence can be built from a person as well as from
    // the kind.
    kd().execute(QStringLiteral("INSERT INTO Ereignis_DS (Quelle, Ziel, Ursprung) VALUES (1, 2, 'D')"));
    EreignisseForm* f = oeffnen(1);
    ASSERT_TRUE(f);
    // Resetting the filter makes sure that both events are listed, which the size check relies on.
    f->Filter_Reset();
    ASSERT_EQ(liste(*f).size(), 2);
    // The list sits on the first page. It has to be visible for the mouse events below to reach
    // it, hence the check that follows.
    f->Tabulator()->setCurrentIndex(0);
    // An item view receives its mouse events on the viewport, so clicks sent to the list widget
    // itself would not do.
    QWidget* flaeche = f->Datenliste()->viewport();
    ASSERT_TRUE(flaeche->isVisible());
    auto text = [&](qint64 n) {
        return kd().scalar(QStringLiteral("SELECT Listentext FROM Ereignis WHERE Counter = ?1"), {db::Value(n)}).text();
    };
    // Not at the corner, or without Shift: nothing is rebuilt.
    QTest::mousePress(flaeche, Qt::RightButton, Qt::ShiftModifier, QPoint(40, 40));
    QTest::mouseRelease(flaeche, Qt::RightButton, Qt::ShiftModifier, QPoint(40, 40));
    // (A null point would mean the middle of the list.)
    QTest::mousePress(flaeche, Qt::RightButton, Qt::NoModifier, QPoint(1, 1));
    QTest::mouseRelease(flaeche, Qt::RightButton, Qt::NoModifier, QPoint(1, 1));
    EXPECT_EQ(text(1), QStringLiteral("auch verdorben"));
    EXPECT_EQ(text(2), QStringLiteral("verdorben"));
    // Shift, the right button and a point at the very corner together start the rebuild; the two
    // attempts above each lacked one of these. Both texts must then be built from the stored date,
    // kind and persons.
    QTest::mousePress(flaeche, Qt::RightButton, Qt::ShiftModifier, QPoint(1, 1));
    QTest::mouseRelease(flaeche, Qt::RightButton, Qt::ShiftModifier, QPoint(1, 1));
    EXPECT_TRUE(text(1).startsWith(QStringLiteral("1850-03-05 | Hochzeit     | "))) << text(1).toStdString();
    EXPECT_TRUE(text(2).startsWith(QStringLiteral("1800-01-01 | Geburt       | "))) << text(2).toStdString();
    EXPECT_LE(text(1).size(), 254);
}

TEST_F(Ereignisfenster, DeleteTakesLinksParticipantsAndKeywordsInOneGo)
{
    ereignis(2, 1, tag(1800, 1, 1), "1800-01-01 | Geburt       | Geburt von Hans ");
    // One link leads from event 1, one from a person to event 1, and one from event 2. The delete
    // has to remove the first two and so must look at both ends of a link.
    kd().execute(QStringLiteral("INSERT INTO Quellen_DS (Quelle, Art_Quelle, Ziel, Art_Ziel) VALUES "
                                "(1, 'E', 9, 'R'), (9, 'D', 1, 'E'), (2, 'E', 9, 'R')"));
    // Both rows carry the number 1, once for the event and once for person 1. A delete that goes
    // by the number alone would take the person's keyword as well.
    kd().execute(QStringLiteral("INSERT INTO Stichwort_DS (Quelle, Ursprung, Ziel) VALUES (1, 'E', 3), (1, 'D', 3)"));
    EreignisseForm* f = oeffnen(1);
    ASSERT_TRUE(f);
    f->datensatz_loeschen();
    EXPECT_EQ(zahl(QStringLiteral("SELECT COUNT(*) FROM Ereignis WHERE Counter = 1")), 0);
    EXPECT_EQ(zahl(QStringLiteral("SELECT COUNT(*) FROM Ereignis_DS WHERE Ziel = 1")), 0);
    EXPECT_EQ(zahl(QStringLiteral("SELECT COUNT(*) FROM Quellen_DS")), 1);    // event 2's link stays
    EXPECT_EQ(zahl(QStringLiteral("SELECT COUNT(*) FROM Stichwort_DS")), 1);  // the person's keyword stays
    // With its record gone the window moves on to the one event that is left.
    EXPECT_EQ(f->satzTag(), 2);
}

TEST_F(Ereignisfenster, BarShowsTheEventAroundThePersonInFocusAndOpensTheDataSheet)
{
    EreignisseForm* f = oeffnen(1);
    ASSERT_TRUE(f);
    Ui::OutlookBar* b = testhilfe::kind<Ui::OutlookBar>(f, "Personen");
    // Person 3 is a main person of the wedding, so loading the record keeps her as the current
    // person. Another person would be replaced, as the save test shows with person 5.
    Feld_tag_setzen(b, 3);
    f->Datensatz_laden(1);
    EXPECT_EQ(f->aktuelle_person(), 3);
    EXPECT_EQ(gruppen(*b), (QStringList{T(1784), QStringLiteral("Eltern"), QStringLiteral("Geschwister"),
                                        QStringLiteral("Partner"), T(1782)}));
    // The first group holds the main persons, the "d" rows of the fixture. Person 6 with the
    // capital "D" is not among them.
    EXPECT_EQ(saetze(*b, 0), (QStringList{QStringLiteral("3"), QStringLiteral("5")}));
    // Kim's life history lists the wedding, selected.
    ASSERT_EQ(testhilfe::kind<QTreeWidget>(f, "Lebenslauf")->topLevelItemCount(), 1);
    // The tag of the life history names the selected event, written as "I" plus its number like
    // the data of the kind box.
    EXPECT_EQ(testhilfe::kind<QTreeWidget>(f, "Lebenslauf")->property("Tag").toString(), QStringLiteral("I1"));

    // A click on a person makes it current.
    b->klicken(0, 1);
    // The change of person is carried out in the event loop, so it has to run before the result is
    // read.
    QCoreApplication::processEvents();
    EXPECT_EQ(f->aktuelle_person(), 5);

    // Removing Kim's link, the event itself kept.
    Feld_tag_setzen(b, 3);
    f->lebenslauf_laden();
    // Two questions follow each other. Yes removes the person's link, No to the second keeps the
    // event for its other participants.
    fragen->antworten = {Ui::ErgJa, Ui::ErgNein};
    f->Datensatz_loeschen_Lebenslauf();
    EXPECT_EQ(zahl(QStringLiteral("SELECT COUNT(*) FROM Ereignis_DS WHERE Ziel = 1 AND Quelle = 3")), 0);
    EXPECT_EQ(zahl(QStringLiteral("SELECT COUNT(*) FROM Ereignis WHERE Counter = 1")), 1);
    // The wedding was the only entry in Kim's life history, so the tree must be empty and not
    // still show the removed row.
    EXPECT_EQ(testhilfe::kind<QTreeWidget>(f, "Lebenslauf")->topLevelItemCount(), 0);

    // No current person: a new life-history event only says so.
    Feld_tag_setzen(b, 0);
    fragen->gestellt.clear();
    f->Datensatz_anlegen_Lebenslauf();
    ASSERT_EQ(fragen->gestellt.size(), 1u);
    EXPECT_EQ(fragen->gestellt[0].text, T(5707));
}

// A window that stands in for one this library does not hold: it shows the record it loads.
class Zielattrappe : public Datensatzfenster {
public:
    // The panel and the tab widget are children of the window and are deleted with it. The pages
    // added below likewise pass to the tab widget.
    explicit Zielattrappe(const QString& name) : Datensatzfenster(name), m_panel(new QLabel(this)), m_tab(new QTabWidget(this))
    {
        // Three pages, so that a caller asking for page 1 has a page to land on and a test can
        // tell it from the first one.
        for (const char* seite : {"0", "1", "2"})
            m_tab->addTab(new QWidget, QString::fromLatin1(seite));
    }
    // Remembers the number and reads nothing from the database, so any record number is accepted.
    // Tests read it back through satzTag().
    void Datensatz_laden(qint64 satz) override { setSatzTag(satz); }
    QLabel* Satzpanel() const override { return m_panel; }
    QTabWidget* Tabulator() const override { return m_tab; }

private:
    QLabel* m_panel;
    QTabWidget* m_tab;
};

TEST_F(Ereignisfenster, ArrowKeysInTheListLoadTheRecordTheyMoveTo)
{
    ereignis(2, 1, tag(1852, 1, 2), "1852-01-02 | Geburt       | Geburt von Eva ");
    ereignis(3, 1, tag(1854, 6, 7), "1854-06-07 | Geburt       | Geburt von Otto ");
    EreignisseForm* f = oeffnen(1);
    ASSERT_TRUE(f);
    f->Tabulator()->setCurrentIndex(0);
    ASSERT_EQ(liste(*f), (QList<qint64>{1, 2, 3}));
    QListView* l = f->Datenliste();
    // Puts the cursor on the row of the record already loaded. Down then moves to event 2, End to
    // event 3 and Up back to event 2, and after each key the window must show that record.
    l->setCurrentIndex(l->model()->index(0, 0));
    l->setFocus();
    QTest::keyClick(l, Qt::Key_Down);
    EXPECT_EQ(f->satzTag(), 2);
    QTest::keyClick(l, Qt::Key_End);
    EXPECT_EQ(f->satzTag(), 3);
    QTest::keyClick(l, Qt::Key_Up);
    EXPECT_EQ(f->satzTag(), 2);
}

TEST_F(Ereignisfenster, DoubleClickOnAPersonInTheBarOpensItsDataSheetOnPage1)
{
    Fenster_registrieren(QStringLiteral("Datenblattform"),
                         [](const QString& n) -> Datensatzfenster* { return new Zielattrappe(n); });
    EreignisseForm* f = oeffnen(1);
    ASSERT_TRUE(f);
    // The source window is on page 2 while the target must open on page 1. This shows that the
    // page is set for the call and not copied from the caller.
    f->Tabulator()->setCurrentIndex(2);
    Feld_tag_setzen(testhilfe::kind<Ui::OutlookBar>(f, "Personen"), 3);
    f->Datensatz_laden(1);
    QCoreApplication::processEvents();
    ASSERT_EQ(saetze(*testhilfe::kind<Ui::OutlookBar>(f, "Personen"), 0),
              (QStringList{QStringLiteral("3"), QStringLiteral("5")}));
    auto* gruppe = qobject_cast<QListWidget*>(testhilfe::kind<Ui::OutlookBar>(f, "Personen")->widget(0));
    ASSERT_TRUE(gruppe);
    testhilfe::kind<Ui::OutlookBar>(f, "Personen")->setCurrentIndex(0);
    QCoreApplication::processEvents();
    // The first click makes Paul current and refills the bar; the second lands on the new bar.
    QTest::mouseClick(gruppe->viewport(), Qt::LeftButton, {}, gruppe->visualItemRect(gruppe->item(1)).center());
    QCoreApplication::processEvents();
    ASSERT_EQ(f->aktuelle_person(), 5);
    // Fetched again because the first click refilled the bar. The list held by the old pointer
    // need not be the one shown now.
    gruppe = qobject_cast<QListWidget*>(testhilfe::kind<Ui::OutlookBar>(f, "Personen")->widget(0));
    ASSERT_TRUE(gruppe && gruppe->count() > 0);
    QTest::mouseDClick(gruppe->viewport(), Qt::LeftButton, {}, gruppe->visualItemRect(gruppe->item(0)).center());
    QCoreApplication::processEvents();
    EXPECT_EQ(c->aktiverFenstername(), QStringLiteral("Datenblattform"));
    ASSERT_TRUE(c->aktivesFenster());
    EXPECT_EQ(c->aktivesFenster()->satzTag(), 5);
    EXPECT_EQ(c->aktivesFenster()->seite(), 1);
    Fenster_registrieren(QStringLiteral("Datenblattform"), {});
}

// The kind's icon from the main window's list: beside the title, in the life history and in the
// kind box; a kind without a picture gets the stand-in, a window without an event no icon.
TEST_F(Ereignisfenster, KindIconShowsBesideTheTitleInTheLifeHistoryAndTheKindBox)
{
    const QByteArray png = testhilfe::png(testhilfe::einfarbig(QSize(16, 16), Qt::red, QImage::Format_ARGB32));
    ASSERT_FALSE(png.isEmpty());
    DM::offen().ereignisDb->execute(QStringLiteral("UPDATE Deutsch SET Icon = ?1 WHERE [Index] = 4"), {db::Value(png)});
    // The window takes its icons from the list held by the main window, so that list must be read
    // again after the change and before the events window opens.
    c->ereignis_data_laden();
    // Compares the centre pixel of a 16 by 16 icon. As the test picture is plain red, one pixel is
    // enough to tell it from another icon.
    const auto farbe = [](const QIcon& i) { return i.pixmap(16, 16).toImage().pixelColor(8, 8); };

    EreignisseForm* f = oeffnen(1);
    ASSERT_TRUE(f);
    Feld_tag_setzen(testhilfe::kind<Ui::OutlookBar>(f, "Personen"), 3);
    f->Datensatz_laden(1);
    // Asks whether the label would be visible inside its window, which does not depend on the
    // window being exposed on the screen.
    ASSERT_TRUE(testhilfe::kind<QLabel>(f, "Ereignis_icons")->isVisibleTo(f));
    EXPECT_EQ(testhilfe::kind<QLabel>(f, "Ereignis_icons")->pixmap().toImage().pixelColor(8, 8), QColor(Qt::red));
    ASSERT_EQ(testhilfe::kind<QTreeWidget>(f, "Lebenslauf")->topLevelItemCount(), 1);
    EXPECT_EQ(farbe(testhilfe::kind<QTreeWidget>(f, "Lebenslauf")->topLevelItem(0)->icon(0)), QColor(Qt::red));
    EXPECT_EQ(testhilfe::kind<QComboBox>(f, "Ereignis_art_liste(0)")->currentText(), QStringLiteral("Hochzeit"));
    EXPECT_EQ(farbe(testhilfe::kind<QComboBox>(f, "Ereignis_art_liste(0)")
                        ->itemIcon(testhilfe::kind<QComboBox>(f, "Ereignis_art_liste(0)")->currentIndex())),
              QColor(Qt::red));
    const int geburt = testhilfe::kind<QComboBox>(f, "Ereignis_art_liste(0)")->findText(QStringLiteral("Geburt"));
    ASSERT_GE(geburt, 0);
    // The birth has no picture stored. Its entry must still carry an icon, and not the red one of
    // the wedding, which would mean that the icons had slipped by a row.
    EXPECT_FALSE(testhilfe::kind<QComboBox>(f, "Ereignis_art_liste(0)")->itemIcon(geburt).isNull());
    EXPECT_NE(farbe(testhilfe::kind<QComboBox>(f, "Ereignis_art_liste(0)")->itemIcon(geburt)), QColor(Qt::red));

    // Loading record 1 after the delete finds nothing, and an icon left over from the event before
    // must then be hidden.
    kd().execute(QStringLiteral("DELETE FROM Ereignis"));
    f->Datensatz_laden(1);
    EXPECT_FALSE(testhilfe::kind<QLabel>(f, "Ereignis_icons")->isVisibleTo(f));
}

TEST_F(Ereignisfenster, PickedAndTypedLinksAreStored)
{
    Auswahlauftrag gesehen;
    testhilfe::Berg_und_Kirchenbuch_waehlen(kd(), gesehen);
    EreignisseForm* f = oeffnen(1);
    ASSERT_TRUE(f);
    QTest::mouseClick(f->findChild<QToolButton*>(QStringLiteral("Ortanker")), Qt::LeftButton);
    QTest::mouseClick(f->findChild<QToolButton*>(QStringLiteral("notizanker")), Qt::LeftButton);
    EXPECT_EQ(gesehen.formen, QStringLiteral("EreignisseForm"));
    // Picking a place or a note changes the record although nothing was typed, so the flag must be
    // set for the save below to write anything.
    EXPECT_TRUE(Speichern_Status(0, 0));
    f->Datensatz_speichern(true);
    EXPECT_EQ(zahl(QStringLiteral("SELECT Ort FROM Ereignis WHERE Counter = 1")), 2);
    EXPECT_EQ(zahl(QStringLiteral("SELECT Referenz FROM Ereignis WHERE Counter = 1")), 1);
    // Empties the box, so that the name seen after the load must have come from the stored link
    // and is not simply the text left by the pick.
    testhilfe::kind<QLineEdit>(f, "Ort")->clear();
    f->Datensatz_laden(1);
    EXPECT_EQ(testhilfe::kind<QLineEdit>(f, "Ort")->text(), QStringLiteral("Berg"));
    EXPECT_EQ(testhilfe::kind<QLineEdit>(f, "Notiz")->text(), QStringLiteral("Kirchenbuch"));
    Dialog_registrieren(QStringLiteral("Ankerform"), {});
}

// ---- Link dialogs ------------------------------------------------------------------------------------

TEST_F(Ereignisfenster, LinkDialogStoresEachTargetOnceKeepsOtherRowsAndRemembersItsPlace)
{
    kd().execute(QStringLiteral("INSERT INTO Ort (Counter, Name, Oberort, Memo, Referenz, marker) VALUES "
                                "(1, 'Aue', 0, ' ', 0, 1), (2, 'Berg', 0, ' ', 0, 1)"));
    kd().execute(QStringLiteral("INSERT INTO Referenz (Counter, Name, Memo) VALUES (9, 'Kirchenbuch', ' ')"));
    // The first row is a link of event 1. The second starts from person 1, the third leads to
    // event 1 from a person. The dialog lists the first one only, and the other two must outlive
    // its save.
    kd().execute(QStringLiteral("INSERT INTO Quellen_DS (Quelle, Art_Quelle, Ziel, Art_Ziel) VALUES "
                                "(1, 'E', 9, 'R'), (1, 'D', 9, 'R'), (7, 'D', 1, 'E')"));
    {
        Quellenform d(1, QStringLiteral("E"), QStringLiteral("Hochzeit"));
        ASSERT_EQ(testhilfe::kind<QTreeWidget>(&d, "Quellenliste")->topLevelItemCount(), 1);
        EXPECT_EQ(testhilfe::kind<QTreeWidget>(&d, "Quellenliste")->topLevelItem(0)->text(0), QStringLiteral("Kirchenbuch"));
        testhilfe::kind<QTabWidget>(&d, "Quellentab")->setCurrentIndex(6);  // places
        QListWidget* orte = testhilfe::kind<QListWidget>(&d, "ListeO");
        ASSERT_EQ(orte->count(), 2);
        orte->setCurrentRow(1);
        d.hinzufuegen();
        // The second call is deliberate: a target that is already listed must not be added again,
        // so the list grows from one to two and not to three.
        d.hinzufuegen();
        EXPECT_EQ(testhilfe::kind<QTreeWidget>(&d, "Quellenliste")->topLevelItemCount(), 2);

        // Cancel with a change asks; Cancel keeps the dialog, nothing written.
        int geschlossen = 0;
        // Counts real closings. A refused cancel must not emit the signal, so the counter still
        // stands at zero after the answer "Cancel".
        QObject::connect(&d, &QDialog::rejected, [&] { ++geschlossen; });
        fragen->antworten = {Ui::ErgAbbrechen};
        d.reject();
        EXPECT_EQ(geschlossen, 0);
        EXPECT_EQ(fragen->anzahl(T(130)), 1);
        d.ok();
    }
    EXPECT_EQ(zahl(QStringLiteral("SELECT COUNT(*) FROM Quellen_DS WHERE Quelle = 1 AND Art_Quelle = 'E'")), 2);
    EXPECT_EQ(zahl(QStringLiteral("SELECT COUNT(*) FROM Quellen_DS WHERE Quelle = 1 AND Art_Quelle = 'E' AND Ziel = 2 "
                                  "AND Art_Ziel = 'O'")),
              1);
    // The save replaces the links of event 1 and must not touch rows with another source kind,
    // even though one of them has the same source number 1.
    EXPECT_EQ(zahl(QStringLiteral("SELECT COUNT(*) FROM Quellen_DS WHERE Art_Quelle = 'D'")), 2);
    // OK also stores the page and the last record used, which the next opening below reads back.
    EXPECT_EQ(ini(QStringLiteral("Quellenliste"), QStringLiteral("Tab")), QStringLiteral("6"));
    EXPECT_EQ(ini(QStringLiteral("Quellenliste"), QStringLiteral("LetzterSatz")), QStringLiteral("2"));

    // The next opening stands on the remembered tab and record; a search pattern is bound.
    Quellenform d(1, QStringLiteral("E"), QString());
    EXPECT_EQ(testhilfe::kind<QTabWidget>(&d, "Quellentab")->currentIndex(), 6);
    EXPECT_EQ(testhilfe::kind<QListWidget>(&d, "ListeO")->currentItem()->text(), QStringLiteral("Berg"));
    // The apostrophe would end a string in SQL. No place matches, so an empty list without an
    // error shows that the pattern was passed as a value.
    testhilfe::kind<QLineEdit>(&d, "Presse")->setText(QStringLiteral("b'erg"));
    d.filter_Setzen();
    EXPECT_EQ(testhilfe::kind<QListWidget>(&d, "ListeO")->count(), 0);

    // Every link is written, none cut off.
    std::vector<Verknuepfungsziel> viele;
    for (int i = 1; i <= 300; ++i)
        viele.push_back({i, QStringLiteral("D")});
    // Person 5 appears a second time, so 301 targets go in and 300 rows must come out. The two
    // links saved before are gone as well, because writing replaces the whole set for this source.
    viele.push_back({5, QStringLiteral("D")});
    Quellen_schreiben(kd(), 1, QStringLiteral("E"), viele);
    EXPECT_EQ(zahl(QStringLiteral("SELECT COUNT(*) FROM Quellen_DS WHERE Quelle = 1 AND Art_Quelle = 'E'")), 300);
}

// The link dialog's person and event lists show names as the other lists do, without the
// call-name markers; a person taken over shows the same name among the links.
TEST_F(Ereignisfenster, LinkDialogListsShowNamesWithoutCallNameMarkers)
{
    // The characters around a call name are a setting of the family database. Here both are set to
    // "°", so "°Anna° Maria" must be shown as "Anna Maria".
    kd().execute(QStringLiteral("UPDATE Version SET KzRufnamevor = '°', KzRufnamenach = '°'"));
    kd().execute(QStringLiteral("UPDATE Daten SET Listname = 'Meier, °Anna° Maria' WHERE Counter = 3"));
    ereignis(2, 1, tag(1830, 1, 1), "1830-01-01 | Geburt       | Geburt von °Anna° Maria Meier ");
    // Opened after the names were changed, since the dialog reads its lists from the database.
    Quellenform d(1, QStringLiteral("E"), QStringLiteral("Hochzeit"));
    const auto texte = [&](const char* liste) {
        QStringList t;
        for (int i = 0; i < testhilfe::kind<QListWidget>(&d, liste)->count(); ++i)
            t << testhilfe::kind<QListWidget>(&d, liste)->item(i)->text();
        return t;
    };
    QTabWidget* tabs = testhilfe::kind<QTabWidget>(&d, "Quellentab");
    struct Fall {
        const char* liste;
        int tab;
        const char* erwartet;
    };
    // Page 3 lists the persons and page 2 the events. The page is switched before the list is read
    // in each case.
    for (const Fall& k : {Fall{"ListeD", 3, "Meier, Anna Maria"}, Fall{"ListeE", 2, "Geburt von Anna Maria Meier"}}) {
        SCOPED_TRACE(k.liste);
        tabs->setCurrentIndex(k.tab);
        const QStringList t = texte(k.liste);
        EXPECT_FALSE(t.join(u'|').contains(u'°')) << t.join(u'|').toStdString();
        const auto it =
            std::find_if(t.begin(), t.end(), [&](const QString& x) { return x.contains(QString::fromUtf8(k.erwartet)); });
        ASSERT_NE(it, t.end()) << t.join(u'|').toStdString();
        // The take-over is tried with the person. The new link is expected as the last row, and
        // its text is trimmed because the list name may be padded.
        if (k.tab == 3) {
            testhilfe::kind<QListWidget>(&d, k.liste)->setCurrentRow(int(it - t.begin()));
            d.hinzufuegen();
            QTreeWidget* links = testhilfe::kind<QTreeWidget>(&d, "Quellenliste");
            ASSERT_GT(links->topLevelItemCount(), 0);
            EXPECT_EQ(links->topLevelItem(links->topLevelItemCount() - 1)->text(0).trimmed(),
                      QStringLiteral("Meier, Anna Maria"));
        }
    }
}

// OK after a single click on a record links that record; a record the dialog merely stands on
// (the one remembered from last time) is not linked by OK.
TEST_F(Ereignisfenster, LinkDialogOkAfterOneClickLinksTheClickedRecord)
{
    kd().execute(QStringLiteral("INSERT INTO Ort (Counter, Name, Oberort, Memo, Referenz, marker) VALUES "
                                "(1, 'Aue', 0, ' ', 0, 1), (2, 'Berg', 0, ' ', 0, 1), (3, 'Celle', 0, ' ', 0, 1)"));
    const QString links = QStringLiteral("SELECT COUNT(*) FROM Quellen_DS WHERE Quelle = 1 AND Art_Quelle = 'E' AND "
                                         "Art_Ziel = 'O' AND Ziel = ?1");
    struct Fall {
        // The dialog always starts on Berg through the stored setting. The null case shows that
        // this remembered position alone does not count as a choice.
        const char* klick;  // the place clicked once, none: the dialog stands on Berg
        // A double click adds the link at once. OK must then not add the same place a second time,
        // so the total stays at one.
        int doppelt;        // and then double-clicked
        qint64 verknuepft;  // the place linked after OK, 0 none
    } const faelle[] = {{"Celle", 0, 3}, {nullptr, 0, 0}, {"Aue", 1, 1}};
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.klick ? f.klick : "none");
        // Clears the links of the previous case, because the check after OK counts every row in
        // the table.
        kd().execute(QStringLiteral("DELETE FROM Quellen_DS"));
        // OK writes these two settings itself, so they are set again for each case. Otherwise the
        // second case would start on Celle instead of Berg.
        setIni(QStringLiteral("Quellenliste"), QStringLiteral("Tab"), QStringLiteral("6"));
        setIni(QStringLiteral("Quellenliste"), QStringLiteral("LetzterSatz"), QStringLiteral("2"));
        Quellenform d(1, QStringLiteral("E"), QStringLiteral("Hochzeit"));
        // The dialog must really be on the screen, as the clicks below go to positions taken from
        // the laid-out list.
        d.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&d));
        QListWidget* orte = testhilfe::kind<QListWidget>(&d, "ListeO");
        ASSERT_EQ(orte->currentItem()->text(), QStringLiteral("Berg"));
        if (f.klick) {
            const QList<QListWidgetItem*> it = orte->findItems(QString::fromLatin1(f.klick), Qt::MatchExactly);
            ASSERT_EQ(it.size(), 1);
            const QPoint p = orte->visualItemRect(it.front()).center();
            QTest::mouseClick(orte->viewport(), Qt::LeftButton, {}, p);
            for (int i = 0; i < f.doppelt; ++i)
                QTest::mouseDClick(orte->viewport(), Qt::LeftButton, {}, p);
        }
        QTest::mouseClick(d.findChild<QPushButton*>(QStringLiteral("OK")), Qt::LeftButton);
        EXPECT_EQ(d.result(), QDialog::Accepted);
        EXPECT_EQ(zahl(QStringLiteral("SELECT COUNT(*) FROM Quellen_DS")), f.verknuepft ? 1 : 0);
        if (f.verknuepft) {
            EXPECT_EQ(kd().scalar(links, {db::Value(f.verknuepft)}).toInt(), 1);
        }
    }
}

// A record of every kind, each with a title of its own, and the window that shows it.
struct Linkziel {
    const char* art;
    qint64 satz;
    const char* titel;
    const char* fenster;
};
// The numbers and titles are all different. A link opened with the right number but the wrong
// kind, or the other way round, therefore cannot pass by chance.
const Linkziel linkziele[] = {
    {"U", 16, "Taufbuch", "Dokumentenform"},
    {"B", 12, "Hofbild", "Bilderform"},
    {"E", 2, "Taufe von Eva", "EreignisseForm"},
    {"D", 4, "Roth, Eva", "Datenblattform"},
    {"F", 14, "Familie Meier", "Familienform"},
    {"R", 9, "Kirchenbuch", "Notizenform"},
    {"O", 7, "Aue", "Orteform"},
    {"N", 18, "Ammerbach", "Namenform"},
    {"S", 15, "Auswanderung", "Stichwortform"},
    {"A", 10, "Archiv Aue", "Adressenform"},
};

// Creates the targets except for the event: number 2 has to be inserted by the test itself. Person
// 4 belongs to the family already and is only renamed.
void linkziele_anlegen(db::Database& kd)
{
    kd.execute(QStringLiteral("INSERT INTO Dokument (Counter, Listentext) VALUES (16, 'Taufbuch')"));
    kd.execute(QStringLiteral("INSERT INTO Bilder (Counter, Listentext) VALUES (12, 'Hofbild')"));
    kd.execute(QStringLiteral("UPDATE Daten SET Listname = 'Roth, Eva' WHERE Counter = 4"));
    kd.execute(QStringLiteral("INSERT INTO Familie (Counter, Name) VALUES (14, 'Familie Meier')"));
    kd.execute(QStringLiteral("INSERT INTO Referenz (Counter, Name, Memo) VALUES (9, 'Kirchenbuch', ' ')"));
    kd.execute(
        QStringLiteral("INSERT INTO Ort (Counter, Name, Oberort, Memo, Referenz, marker) VALUES (7, 'Aue', 0, ' ', 0, 1)"));
    kd.execute(QStringLiteral("INSERT INTO Namen (Counter, Namen) VALUES (18, 'Ammerbach')"));
    kd.execute(QStringLiteral("INSERT INTO Stichwort (Counter, Stichwort) VALUES (15, 'Auswanderung')"));
    kd.execute(QStringLiteral("INSERT INTO Adressen (Counter, Listenname) VALUES (10, 'Archiv Aue')"));
}

// Returns the links of event 1 in short form, letter plus number, such as "R99". The fixed order
// lets two states be compared as plain lists.
QStringList link_zeilen(db::Database& kd)
{
    QStringList z;
    auto ds = kd.openDynaset(QStringLiteral("SELECT Ziel, Art_Ziel FROM Quellen_DS WHERE Quelle = 1 AND Art_Quelle = 'E' "
                                            "ORDER BY Art_Ziel, Ziel"));
    for (ds->moveFirst(); !ds->eof(); ds->moveNext())
        z << ds->field(QStringLiteral("Art_Ziel")).text() + QString::number(ds->field(QStringLiteral("Ziel")).toInt());
    return z;
}

TEST_F(Ereignisfenster, LinkDialogKeepsEveryExistingLinkAndAddsEachNewOne)
{
    ereignis(2, 1, tag(1852, 1, 2), "Taufe von Eva");
    linkziele_anlegen(kd());
    // There is no note 99. The link must stay in the list and in the table all the same, since a
    // save that dropped it would lose data the user never touched.
    kd().execute(QStringLiteral("INSERT INTO Quellen_DS (Quelle, Art_Quelle, Ziel, Art_Ziel) VALUES (1, 'E', 99, 'R')"));
    QStringList erwartet{QStringLiteral("R99")};
    for (const Linkziel& z : linkziele) {
        kd().execute(QStringLiteral("INSERT INTO Quellen_DS (Quelle, Art_Quelle, Ziel, Art_Ziel) VALUES (1, 'E', ?1, ?2)"),
                     {db::Value(z.satz), db::Value(QString::fromLatin1(z.art))});
        erwartet << QString::fromLatin1(z.art) + QString::number(z.satz);
    }
    // Two openings, each linking one more person: every earlier link stays, the note that is gone
    // included (listed without a title).
    for (const char* wer : {"Pate, Otto", "Lang, Paul"}) {
        Quellenform d(1, QStringLiteral("E"), QStringLiteral("Hochzeit"));
        // Eleven links at the first opening, ten targets and the note that is gone, and twelve at
        // the second.
        EXPECT_EQ(testhilfe::kind<QTreeWidget>(&d, "Quellenliste")->topLevelItemCount(), erwartet.size());
        testhilfe::kind<QTabWidget>(&d, "Quellentab")->setCurrentIndex(3);  // persons
        QListWidget* personen = testhilfe::kind<QListWidget>(&d, "ListeD");
        const QList<QListWidgetItem*> treffer = personen->findItems(QString::fromLatin1(wer), Qt::MatchExactly);
        ASSERT_EQ(treffer.size(), 1) << wer;
        personen->setCurrentItem(treffer.front());
        d.hinzufuegen();
        d.ok();
        // The list item carries the person's number as user data, so the expected link does not
        // depend on how the family numbers its persons.
        erwartet << QStringLiteral("D") + QString::number(treffer.front()->data(Qt::UserRole).toLongLong());
        // This is a sort of strings while the query sorts the numbers as numbers. The two agree
        // for the values used here, for example "R9" before "R99"; numbers such as 9 and 10 of one
        // kind would not.
        erwartet.sort();
        EXPECT_EQ(link_zeilen(kd()), erwartet);
    }
}

TEST_F(Ereignisfenster, DoubleClickOnALinkOpensItsRecordInEachList)
{
    Referenzsatzfenster_registrieren(Programm::zustand(), Datenbankmodul::offen());
    for (const char* name : {"Datenblattform", "Familienform", "Bilderform"})
        Fenster_registrieren(QString::fromLatin1(name),
                             [](const QString& n) -> Datensatzfenster* { return new Zielattrappe(n); });
    ereignis(2, 1, tag(1852, 1, 2), "Taufe von Eva");
    linkziele_anlegen(kd());
    for (const Linkziel& z : linkziele)
        kd().execute(QStringLiteral("INSERT INTO Quellen_DS (Quelle, Art_Quelle, Ziel, Art_Ziel) VALUES (1, 'E', ?1, ?2)"),
                     {db::Value(z.satz), db::Value(QString::fromLatin1(z.art))});
    // These two rows feed the lists of the place window: person 4 points to place 7 through a
    // link, event 1 through its own place column.
    kd().execute(QStringLiteral("INSERT INTO Quellen_DS (Quelle, Art_Quelle, Ziel, Art_Ziel) VALUES (4, 'D', 7, 'O')"));
    kd().execute(QStringLiteral("UPDATE Ereignis SET Ort = 7 WHERE Counter = 1"));

    // Emits the signal of the tree directly, so the row need not be visible. The ASSERT inside
    // leaves just this lambda; the test goes on with the landing check.
    const auto doppelklick = [](QTreeWidget* liste, const QString& text) {
        const QList<QTreeWidgetItem*> treffer = liste->findItems(text, Qt::MatchExactly);
        ASSERT_EQ(treffer.size(), 1) << text.toStdString();
        emit liste->itemDoubleClicked(treffer.front(), 0);
        QCoreApplication::processEvents();
    };
    const auto gelandet = [this](const char* fenster, qint64 satz) {
        EXPECT_EQ(c->aktiverFenstername(), QString::fromLatin1(fenster));
        ASSERT_TRUE(c->aktivesFenster());
        EXPECT_EQ(c->aktivesFenster()->satzTag(), satz) << fenster;
    };
    // Links from the record, one of each kind.
    for (const Linkziel& z : linkziele) {
        // Opened again for each link, because following the previous one has brought another
        // window to the front.
        EreignisseForm* f = oeffnen(1);
        ASSERT_TRUE(f);
        const QString titel = QString::fromLatin1(z.titel);
        // Links are opened by their title, so the title must occur exactly once or the call could
        // reach another record.
        ASSERT_EQ(f->verknuepfungen().quellen().count(titel), 1) << z.titel;
        EXPECT_TRUE(f->verknuepfungen().quelle_oeffnen(titel));
        QCoreApplication::processEvents();
        gelandet(z.fenster, z.satz);
    }
    // Links to a place, and the records that point to it.
    const struct {
        const char* liste;
        const char* text;
        const char* fenster;
        qint64 satz;
    } verweise[] = {
        {"Lupenliste(0)", "Roth, Eva", "Datenblattform", 4},
        {"Lupenliste(1)", "1850-03-05 | Hochzeit     | Hochzeit von Kim und Paul ", "EreignisseForm", 1},
    };
    for (const auto& v : verweise) {
        // Goes back to place 7 for each row, as the double click has led away from it.
        Fenster_aufrufen(QStringLiteral("Orteform"), 1, 7, 0);
        ASSERT_TRUE(c->aktivesFenster());
        auto* liste = c->aktivesFenster()->findChild<QTreeWidget*>(QString::fromLatin1(v.liste));
        ASSERT_TRUE(liste) << v.liste;
        // The padded columns line up only in a fixed-width font.
        EXPECT_EQ(liste->font().family(), QFontDatabase::systemFont(QFontDatabase::FixedFont).family()) << v.liste;
        doppelklick(liste, QString::fromLatin1(v.text));
        gelandet(v.fenster, v.satz);
    }

    for (const char* name : {"Datenblattform", "Familienform", "Bilderform"})
        Fenster_registrieren(QString::fromLatin1(name), {});
}

// Checks the write function by itself first and then through the dialog, which adds the display in
// the caller's field.
TEST_F(Ereignisfenster, SingleLinkPickerWritesTheCallersRecord)
{
    kd().execute(QStringLiteral("INSERT INTO Ort (Counter, Name, Oberort, Memo, Referenz, marker) VALUES "
                                "(1, 'Aue', 0, ' ', 0, 1), (2, 'Berg', 0, ' ', 0, 1)"));
    kd().execute(QStringLiteral("INSERT INTO Referenz (Counter, Name, Memo) VALUES (4, 'Kirchenbuch', ' ')"));
    struct Fall {
        const char* fenster;
        // True picks a place, false a note. This decides the column written as well as the target
        // number used below, 2 for the place and 4 for the note.
        bool ort;
        qint64 satz;
        // The last four rows must write nothing: a place cannot be given a place, the quick entry
        // has no record of its own yet, person 99 does not exist, and the last window is unknown.
        const char* spalte;  // "" = nothing written
    } const faelle[] = {
        {"Datenblattform", true, 3, "SELECT Ort FROM Daten WHERE Counter = 3"},
        {"EreignisseForm", false, 1, "SELECT Referenz FROM Ereignis WHERE Counter = 1"},
        {"Orteform", false, 1, "SELECT Referenz FROM Ort WHERE Counter = 1"},
        {"Orteform", true, 1, ""},
        {"Kurzeingabeform", true, 0, ""},
        {"Datenblattform", true, 99, ""},
        {"Fremdform", true, 1, ""},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.fenster);
        const qint64 ziel = f.ort ? 2 : 4;
        // The return value tells whether a record was written. It is compared with whether the row
        // names a query to check the result.
        EXPECT_EQ(Einzelverknuepfung_schreiben(kd(), QString::fromLatin1(f.fenster), f.ort, f.satz, ziel), *f.spalte != 0);
        if (*f.spalte) {
            EXPECT_EQ(zahl(QString::fromLatin1(f.spalte)), ziel);
        }
    }

    // Through the dialog: the event's place is written and shown; the quick entry only shows it.
    QLineEdit feld;
    {
        Ankerform d(true, QStringLiteral("EreignisseForm"), 1, 0, QStringLiteral("Hochzeit"), &feld);
        testhilfe::kind<QListWidget>(&d, "Datenliste")->setCurrentRow(1);
        d.waehlen();
        d.ok();
    }
    EXPECT_EQ(zahl(QStringLiteral("SELECT Ort FROM Ereignis WHERE Counter = 1")), 2);
    EXPECT_EQ(feld.text(), QStringLiteral("Berg"));
    EXPECT_EQ(Feld_tag(&feld), 2);
    {
        Ankerform d(true, QStringLiteral("EreignisseForm"), 1, 2, QString(), &feld);
        // The fourth argument is the place linked at present, so the list must open on Berg.
        // Deleting then writes the 0 without a call of ok().
        EXPECT_EQ(testhilfe::kind<QListWidget>(&d, "Datenliste")->currentItem()->text(), QStringLiteral("Berg"));
        d.loeschen();
    }
    EXPECT_EQ(zahl(QStringLiteral("SELECT Ort FROM Ereignis WHERE Counter = 1")), 0);
    EXPECT_TRUE(feld.text().isEmpty());
    {
        // The record number is 0 because the quick entry stores its place with its own save. The
        // picker just fills the field.
        Ankerform d(true, QStringLiteral("Kurzeingabeform"), 0, 0, QString(), &feld);
        testhilfe::kind<QListWidget>(&d, "Datenliste")->setCurrentRow(0);
        d.waehlen();
        d.ok();
    }
    EXPECT_EQ(feld.text(), QStringLiteral("Aue"));
}

TEST_F(Ereignisfenster, MultiLinkPickerLinksEachTitleOnceAndKeepsOtherKinds)
{
    // Keywords 1 and 3 share a title on purpose. As 1 is linked already, 3 must be refused,
    // although its number is new.
    kd().execute(QStringLiteral("INSERT INTO Stichwort (Counter, Stichwort) VALUES (1, 'Auswanderung'), (2, 'Militaer'), "
                                "(3, 'Auswanderung')"));
    kd().execute(QStringLiteral("INSERT INTO Stichwort_DS (Quelle, Ursprung, Ziel) VALUES (1, 'E', 1), (1, 'D', 2)"));
    {
        Ankerxxform d(true, QStringLiteral("E"), 1, QStringLiteral("Hochzeit"));
        EXPECT_EQ(testhilfe::kind<QLabel>(&d, "info")->text(), T(5711) + QStringLiteral("Hochzeit"));
        ASSERT_EQ(testhilfe::kind<QListWidget>(&d, "verknuepfung")->count(), 1);
        ASSERT_EQ(testhilfe::kind<QListWidget>(&d, "Datenliste")->count(), 3);
        for (int i = 0; i < 3; ++i) {  // Auswanderung (1), Auswanderung (3), Militaer twice
            testhilfe::kind<QListWidget>(&d, "Datenliste")->setCurrentRow(std::min(i, 2));
            d.hinzufuegen();
        }
        // Militaer for the second time, with the row still selected. Two links remain: the
        // Auswanderung from before and one Militaer.
        d.hinzufuegen();
        EXPECT_EQ(testhilfe::kind<QListWidget>(&d, "verknuepfung")->count(), 2);
        d.ok();
    }
    EXPECT_EQ(zahl(QStringLiteral("SELECT COUNT(*) FROM Stichwort_DS WHERE Quelle = 1 AND Ursprung = 'E'")), 2);
    EXPECT_EQ(zahl(QStringLiteral("SELECT COUNT(*) FROM Stichwort_DS WHERE Quelle = 1 AND Ursprung = 'E' AND Ziel = 3")), 0);
    // Person 1 has the same number as the event but another origin letter, so the save must leave
    // the row alone.
    EXPECT_EQ(zahl(QStringLiteral("SELECT COUNT(*) FROM Stichwort_DS WHERE Ursprung = 'D'")), 1);

    std::vector<qint64> viele;
    for (int i = 1; i <= 300; ++i)
        viele.push_back(i);
    // The second argument chooses the table. False writes address links, while true, as in the
    // dialog above, stands for keywords. All 300 must arrive.
    Mehrfachverknuepfung_schreiben(kd(), false, 1, QStringLiteral("E"), viele);
    EXPECT_EQ(zahl(QStringLiteral("SELECT COUNT(*) FROM Adressen_DS WHERE Quelle = 1 AND Ursprung = 'E'")), 300);
}

// Cancel asks only when the links differ from those the dialog opened with: a record listed
// already, one added and taken off again or the place chosen already close without a question.
TEST_F(Ereignisfenster, LinkDialogsAskOnCancelOnlyWhenTheLinksDiffer)
{
    kd().execute(QStringLiteral("INSERT INTO Ort (Counter, Name, Oberort, Memo, Referenz, marker) VALUES "
                                "(1, 'Aue', 0, ' ', 0, 1), (2, 'Berg', 0, ' ', 0, 1)"));
    kd().execute(QStringLiteral("INSERT INTO Quellen_DS (Quelle, Art_Quelle, Ziel, Art_Ziel) VALUES (1, 'E', 2, 'O')"));
    kd().execute(QStringLiteral("INSERT INTO Stichwort (Counter, Stichwort) VALUES (1, 'Auswanderung'), (2, 'Militaer')"));
    kd().execute(QStringLiteral("INSERT INTO Stichwort_DS (Quelle, Ursprung, Ziel) VALUES (1, 'E', 1)"));
    // Selects a row by its exact text. The ASSERT ends this lambda alone, so a missing text is
    // reported but the case still continues.
    const auto zeile = [](QDialog& d, const char* liste, const char* text) {
        QListWidget* l = testhilfe::kind<QListWidget>(&d, liste);
        const QList<QListWidgetItem*> it = l->findItems(QString::fromLatin1(text), Qt::MatchExactly);
        ASSERT_EQ(it.size(), 1) << text;
        l->setCurrentItem(it.front());
    };
    // The caller's field as it looks with Berg already chosen, matching the 2 that is passed to
    // the picker below.
    QLineEdit feld(QStringLiteral("Berg"));
    Feld_tag_setzen(&feld, 2);
    struct Fall {
        const char* was;
        // Makes a new dialog for each case; the loop takes ownership of it in a unique_ptr.
        std::function<QDialog*()> oeffnen;
        // The edit made before the cancel. It casts the dialog to its real type, so each row must
        // pair it with the function that opens that very type.
        std::function<void(QDialog&)> tun;
        bool frage;
    };
    const auto quellen = [] { return new Quellenform(1, QStringLiteral("E"), QStringLiteral("Hochzeit")); };
    const auto stichwoerter = [] { return new Ankerxxform(true, QStringLiteral("E"), 1, QStringLiteral("Hochzeit")); };
    const auto anker = [&feld] { return new Ankerform(true, QStringLiteral("EreignisseForm"), 1, 2, QString(), &feld); };
    const Fall faelle[] = {
        {"link dialog: the place listed already", quellen,
         [&](QDialog& d) {
             testhilfe::kind<QTabWidget>(&d, "Quellentab")->setCurrentIndex(6);
             zeile(d, "ListeO", "Berg");
             static_cast<Quellenform&>(d).hinzufuegen();
         },
         false},
        {"link dialog: a place added and removed", quellen,
         [&](QDialog& d) {
             testhilfe::kind<QTabWidget>(&d, "Quellentab")->setCurrentIndex(6);
             zeile(d, "ListeO", "Aue");
             static_cast<Quellenform&>(d).hinzufuegen();
             // Row 0 is the link to Berg from the database and row 1 the place just added.
             // Afterwards the set equals the one at the start, so no question is due.
             static_cast<Quellenform&>(d).entfernen(1);
         },
         false},
        {"link dialog: a place added", quellen,
         [&](QDialog& d) {
             testhilfe::kind<QTabWidget>(&d, "Quellentab")->setCurrentIndex(6);
             zeile(d, "ListeO", "Aue");
             static_cast<Quellenform&>(d).hinzufuegen();
         },
         true},
        {"keywords: the keyword linked already", stichwoerter,
         [&](QDialog& d) {
             zeile(d, "Datenliste", "Auswanderung");
             static_cast<Ankerxxform&>(d).hinzufuegen();
         },
         false},
        {"keywords: the link taken off", stichwoerter,
         [&](QDialog& d) {
             testhilfe::kind<QListWidget>(&d, "verknuepfung")->setCurrentRow(0);
             static_cast<Ankerxxform&>(d).entfernen();
         },
         true},
        {"place picker: the place chosen already", anker,
         [&](QDialog& d) {
             zeile(d, "Datenliste", "Berg");
             static_cast<Ankerform&>(d).waehlen();
         },
         false},
        {"place picker: another place", anker,
         [&](QDialog& d) {
             zeile(d, "Datenliste", "Aue");
             static_cast<Ankerform&>(d).waehlen();
         },
         true},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.was);
        std::unique_ptr<QDialog> d(f.oeffnen());
        f.tun(*d);
        fragen->gestellt.clear();
        // The answer lets the dialog close where a question comes. Where none comes it is left
        // unused, so the dialog must close in every case and the counter below must read one.
        fragen->antworten = {Ui::ErgOK};
        int geschlossen = 0;
        QObject::connect(d.get(), &QDialog::rejected, [&] { ++geschlossen; });
        d->reject();
        EXPECT_EQ(fragen->anzahl(T(130)), f.frage ? 1 : 0);
        EXPECT_EQ(geschlossen, 1);
    }
    // Nothing was written by any of them.
    EXPECT_EQ(zahl(QStringLiteral("SELECT COUNT(*) FROM Quellen_DS")), 1);
    EXPECT_EQ(zahl(QStringLiteral("SELECT COUNT(*) FROM Stichwort_DS")), 1);
    EXPECT_EQ(zahl(QStringLiteral("SELECT Ort FROM Ereignis WHERE Counter = 1")), 0);
}

// ---- Quick event entry ---------------------------------------------------------------------------

TEST(Kurzeingaberegeln, QuickListNameLeavesUnknownDayAndMonthBlank)
{
    // The birth is stored as 1 January. The masks in the cases decide whether the day and month
    // are known or just fill the column.
    const double g = double(tag(1850, 1, 1)), s = double(tag(1900, 5, 3));
    struct Fall {
        double geburt;
        const char* geburt_xx;
        const char* ca1;
        double tod;
        const char* tod_xx;
        // The part from column 50 on: "*" with the birth date and the qualifier mark, then "+"
        // with the death date. An unknown day and month leave blanks, so "1850" keeps its place at
        // the right end of the date.
        const char* datumsteil;
    } const faelle[] = {
        {g, "XX________", "ca", s, "__________", "*      1850~ +03-05-1900 "},
        {g, "X_________", "", double(Datum_unbekannt), "XXX_______", "*   01-1850            "},
        {double(Datum_unbekannt), "XXX_______", "", s, "__________", "             +03-05-1900 "},
    };
    for (const Fall& f : faelle) {
        const QString l =
            Schnelllistenname(QStringLiteral("Meier"), QStringLiteral("Kim"), f.geburt, QString::fromLatin1(f.geburt_xx),
                              QString::fromLatin1(f.ca1), f.tod, QString::fromLatin1(f.tod_xx), QString());
        // The surname takes 20 columns and the first name 30, which is why the dates can be
        // compared from column 50.
        EXPECT_EQ(l.left(50), QStringLiteral("Meier").leftJustified(20) + QStringLiteral("Kim").leftJustified(30));
        EXPECT_EQ(l.mid(50), QString::fromLatin1(f.datumsteil));
        EXPECT_FALSE(l.contains(QStringLiteral("01.")));
    }
}

TEST_F(Ereignisfenster, ScratchEventWithoutPersonHasNoParticipantAndIsDroppedWhole)
{
    // Person 0 means that there is no person. The event is still created, with the next free
    // number after the wedding, but gets no participant row.
    const qint64 ohne = Kurzereignis_anlegen(kd(), 0, 1);
    EXPECT_EQ(ohne, 2);
    EXPECT_EQ(zahl(QStringLiteral("SELECT COUNT(*) FROM Ereignis_DS WHERE Ziel = 2")), 0);
    // With a person the new event is linked at once, in the role "d" of a main person.
    const qint64 mit = Kurzereignis_anlegen(kd(), 3, 1);
    EXPECT_EQ(zahl(QStringLiteral("SELECT COUNT(*) FROM Ereignis_DS WHERE Ziel = 3 AND Quelle = 3 AND Ursprung = 'd'")), 1);

    // Empty boxes: an open start and no end; a year-only date keeps its mask.
    Kurzeingabe_werte w;
    w.art = 1;
    w.artname = QStringLiteral("Geburt");
    w.von_box = QStringLiteral("__-__-____");
    w.bis_box = QStringLiteral("__-__-____");
    w.satz = QStringLiteral("Geburt von Kim");
    Kurzereignis_schreiben(kd(), mit, w);
    // The two empty boxes are stored differently: an empty from date becomes the lower bound,
    // meaning an open start, while an empty to date becomes the unknown date.
    EXPECT_EQ(zahl(QStringLiteral("SELECT datum_von FROM Ereignis WHERE Counter = 3")), Datum_Untergrenze);
    EXPECT_EQ(zahl(QStringLiteral("SELECT datum_bis FROM Ereignis WHERE Counter = 3")), Datum_unbekannt);
    w.von_box = QStringLiteral("__-__-1850");
    Kurzereignis_schreiben(kd(), mit, w);
    EXPECT_EQ(kd().scalar(QStringLiteral("SELECT datum_von_XX FROM Ereignis WHERE Counter = 3")).text(), Maske_nur_Jahr);
    EXPECT_EQ(zahl(QStringLiteral("SELECT datum_von FROM Ereignis WHERE Counter = 3")), tag(1850, 1, 1));
    // An unreadable box writes nothing.
    w.von_box = QStringLiteral("31-02-1850");
    // The exception has to come before anything is written, so the date from the previous call is
    // still there.
    EXPECT_THROW(Kurzereignis_schreiben(kd(), mit, w), db::Error);
    EXPECT_EQ(zahl(QStringLiteral("SELECT datum_von FROM Ereignis WHERE Counter = 3")), tag(1850, 1, 1));

    // The duplicate check finds the other event of the same kind and dates, not the entry itself.
    ereignis(9, 1, tag(1850, 1, 1), "1850       | Geburt       | Geburt von Kim ");
    // The last argument is the entry itself. It has the same kind and dates and would otherwise be
    // found as its own duplicate.
    const auto x = Doppeltes_ereignis_suchen(kd(), 1, tag(1850, 1, 1), Datum_unbekannt, mit);
    ASSERT_TRUE(x.has_value());
    EXPECT_EQ(x->satz, 9);
    EXPECT_FALSE(Doppeltes_ereignis_suchen(kd(), 4, tag(1850, 1, 1), Datum_unbekannt, mit).has_value());

    // Pending links go with the event and stay for the next entry.
    kd().execute(QStringLiteral("INSERT INTO Quellen_DS (Quelle, Art_Quelle, Ziel, Art_Ziel) VALUES (0, 'E', 7, 'R')"));
    Quellen_uebernehmen(kd(), mit);
    EXPECT_EQ(zahl(QStringLiteral("SELECT COUNT(*) FROM Quellen_DS WHERE Quelle = 3 AND Ziel = 7 AND Art_Ziel = 'R'")), 1);
    EXPECT_EQ(zahl(QStringLiteral("SELECT COUNT(*) FROM Quellen_DS WHERE Quelle = 0")), 1);

    // The birth date reaches the person with its mask and the quick list name.
    EXPECT_TRUE(Lebensdatum_setzen(kd(), 3, 1, tag(1850, 1, 1), Maske_nur_Jahr));
    EXPECT_EQ(kd().scalar(QStringLiteral("SELECT geburt_XX FROM Daten WHERE Counter = 3")).text(), Maske_nur_Jahr);
    EXPECT_TRUE(kd().scalar(QStringLiteral("SELECT listname FROM Daten WHERE Counter = 3"))
                    .text()
                    .contains(QStringLiteral("*      1850")));
    // There is no person 99, so nothing can be set and the function reports it by returning false.
    EXPECT_FALSE(Lebensdatum_setzen(kd(), 99, 5, tag(1850, 1, 1), Maske_voll));

    Kurzereignis_verwerfen(kd(), mit);
    Kurzereignis_verwerfen(kd(), ohne);
    EXPECT_EQ(zahl(QStringLiteral("SELECT COUNT(*) FROM Ereignis WHERE Counter IN (2, 3)")), 0);
    // Dropping an event takes its participants along. Person 3 was linked to it by the call that
    // created it.
    EXPECT_EQ(zahl(QStringLiteral("SELECT COUNT(*) FROM Ereignis_DS WHERE Ziel = 3")), 0);
}

// The quick entry's save announces the person whose date it set and the new event once it has
// committed; a save that fails announces nothing.
TEST_F(Ereignisfenster, QuickEntrySaveAnnouncesItsWritesOnceCommitted)
{
    using A = Saetze::Satzaenderung;
    using K = Saetze::Satzart;
    // Collects the announcements in the order they arrive, as kind of record, number and change.
    std::vector<std::tuple<K, qint64, A>> gemeldet;
    // The connection is kept because the announcer is shared by the whole program and the lambda
    // refers to a local vector. It must be cut before the test ends, or a later announcement would
    // write into a destroyed object.
    const auto v = QObject::connect(&Saetze::Satzmelder::instanz(), &Saetze::Satzmelder::satzGeaendert,
                                    [&](K t, qint64 n, A a, const QObject*) { gemeldet.emplace_back(t, n, a); });
    const qint64 n = Kurzereignis_anlegen(kd(), 3, 1);
    Kurzeingabe_werte w;
    w.art = 1;
    w.artname = QStringLiteral("Geburt");
    w.von_box = QStringLiteral("__-__-1850");
    w.bis_box = QStringLiteral("__-__-____");
    w.satz = QStringLiteral("Geburt von Kim");
    EXPECT_TRUE(gemeldet.empty());  // a scratch event is no record yet
    Kurzereignis_speichern(kd(), n, w, 3, tag(1850, 1, 1), Maske_nur_Jahr);
    // The person is announced before the event, and the event as created, although its row has
    // existed since the scratch entry was made.
    EXPECT_EQ(gemeldet, (std::vector<std::tuple<K, qint64, A>>{{K::Person, 3, A::Gespeichert}, {K::Ereignis, n, A::Angelegt}}));
    gemeldet.clear();
    w.von_box = QStringLiteral("31-02-1850");
    EXPECT_THROW(Kurzereignis_speichern(kd(), n, w, 3, tag(1850, 1, 1), Maske_nur_Jahr), db::Error);
    EXPECT_TRUE(gemeldet.empty());
    // A scratch event dropped is announced: a relatives bar may show the persons linked to it.
    const qint64 verworfen = Kurzereignis_anlegen(kd(), 3, 1);
    Kurzereignis_verwerfen(kd(), verworfen);
    // Dropping the event gives one message for the event and none for the person linked to it.
    EXPECT_EQ(gemeldet, (std::vector<std::tuple<K, qint64, A>>{{K::Ereignis, verworfen, A::Geloescht}}));
    QObject::disconnect(v);
}

TEST_F(Ereignisfenster, QuickEntrySavesOrJoinsTheExistingEventNeverHalfSaved)
{
    ereignis(9, 1, tag(1850, 3, 5), "1850-03-05 | Geburt       | Geburt von Hans ");
    // Fills in a birth on the same day as event 9, so each of these entries meets the duplicate
    // check. The dialog creates its scratch event as soon as it is built.
    auto eingabe = [&](qint64 person) {
        auto d = std::make_unique<Kurzeingabeform>(Kurzeingabe_aufrufer::Ereignisse, person, QStringLiteral("Kim"));
        kind<QComboBox>(d, "Ereignis_art_liste")
            ->setCurrentIndex(kind<QComboBox>(d, "Ereignis_art_liste")->findData(QStringLiteral("I1")));
        kind<QLineEdit>(d, "datum_Ereignis", 0)->setText(QStringLiteral("05-03-1850"));
        return d;
    };
    const qint64 vorher = zahl(QStringLiteral("SELECT COUNT(*) FROM Ereignis"));

    // A duplicate: Cancel at 3713 keeps the dialog and its scratch event.
    auto d = eingabe(3);
    const qint64 n = d->ereignis();
    EXPECT_EQ(zahl(QStringLiteral("SELECT COUNT(*) FROM Ereignis")), vorher + 1);
    // The answers are used up in order: the first goes to the question about the duplicate (3712),
    // the second to the one about joining it (3713).
    fragen->antworten = {Ui::ErgAbbrechen, Ui::ErgAbbrechen};
    EXPECT_FALSE(d->speichern());
    EXPECT_EQ(d->ereignis(), n);
    // No: the scratch event goes, nothing else changes.
    fragen->antworten = {Ui::ErgAbbrechen, Ui::ErgNein};
    // True means that the dialog is finished, not that its event was stored. Here it returns true
    // although the scratch event was thrown away.
    EXPECT_TRUE(d->speichern());
    EXPECT_EQ(zahl(QStringLiteral("SELECT COUNT(*) FROM Ereignis")), vorher);
    EXPECT_EQ(zahl(QStringLiteral("SELECT COUNT(*) FROM Ereignis_DS WHERE Ziel = 9")), 0);
    // Yes: the person joins the existing event as a participant; the scratch event goes.
    d = eingabe(3);
    fragen->antworten = {Ui::ErgAbbrechen, Ui::ErgJa};
    EXPECT_TRUE(d->speichern());
    // After joining, the number returned is that of the existing event and not the scratch one.
    EXPECT_EQ(d->gespeichert(), 9);
    EXPECT_EQ(zahl(QStringLiteral("SELECT COUNT(*) FROM Ereignis")), vorher);
    // The person joins as a further participant with the capital "D", unlike the "d" given to a
    // person when an event is newly created for them.
    EXPECT_EQ(zahl(QStringLiteral("SELECT COUNT(*) FROM Ereignis_DS WHERE Ziel = 9 AND Quelle = 3 AND Ursprung = 'D'")), 1);
    // Already there: Cancel at 3712 drops the entry without asking 3713.
    d = eingabe(3);
    fragen->gestellt.clear();
    fragen->antworten = {Ui::ErgAbbrechen};
    EXPECT_TRUE(d->speichern());
    EXPECT_EQ(fragen->anzahl(T(3713)), 0);
    EXPECT_EQ(zahl(QStringLiteral("SELECT COUNT(*) FROM Ereignis")), vorher);

    // OK at 3712 saves a second birth; the person had no birth date: set without a question.
    d = eingabe(3);
    // Noted before the save, so it can be shown that the scratch event itself became the stored
    // one.
    const qint64 neu = d->ereignis();
    fragen->gestellt.clear();
    fragen->antworten = {Ui::ErgOK};
    EXPECT_TRUE(d->speichern());
    // The duplicate question is the only one. Setting a birth date that was still unknown
    // overwrites nothing and so needs no answer.
    EXPECT_EQ(fragen->gestellt.size(), 1u);
    EXPECT_EQ(d->gespeichert(), neu);
    EXPECT_EQ(zahl(QStringLiteral("SELECT geburtsdatum FROM Daten WHERE Counter = 3")), tag(1850, 3, 5));
    EXPECT_TRUE(kd().scalar(QStringLiteral("SELECT Listentext FROM Ereignis WHERE Counter = ?1"), {db::Value(neu)})
                    .text()
                    .startsWith(QStringLiteral("1850-03-05 | Geburt")));

    // An unreadable date stops the save with the message that says why, once.
    d = eingabe(1);
    kind<QLineEdit>(d, "datum_Ereignis", 1)->setText(QStringLiteral("31-02-1851"));
    fragen->gestellt.clear();
    EXPECT_FALSE(d->speichern());
    EXPECT_EQ(fragen->anzahl(QStringLiteral("31-02-1851")), 1);
    EXPECT_EQ(fragen->gestellt.size(), 1u);
    // Cancel drops the scratch event.
    const qint64 offen = d->ereignis();
    d->reject();
    // The number is put into the text because zahl() takes no parameters.
    EXPECT_EQ(zahl(QStringLiteral("SELECT COUNT(*) FROM Ereignis WHERE Counter = ?1")
                       .replace(QStringLiteral("?1"), QString::number(offen))),
              0);
}

// ---- Picture frame -----------------------------------------------------------------------------------

TEST_F(Ereignisfenster, PictureFrameShowsTheLinkedPictureTakesTheChoiceAndOpensTheSinglePicture)
{
    QImage bild(64, 48, QImage::Format_RGB32);
    bild.fill(Qt::darkYellow);
    ASSERT_TRUE(QDir(ordner).mkpath(QStringLiteral("Bilder")));
    ASSERT_TRUE(bild.save(QDir(ordner).filePath(QStringLiteral("Bilder/hof.png"))));
    // The second picture is upright where the first is wide, so the frame has to cope with a
    // changed shape after the choice.
    ASSERT_TRUE(bild.scaled(48, 64).save(QDir(ordner).filePath(QStringLiteral("Bilder/kirche.png"))));
    // The folder is stored with a backslash although the files were saved under a path with a
    // slash. The window has to find the file from this stored form.
    kd().execute(QStringLiteral(
        "INSERT INTO Bilder (Counter, Listentext, bildtext, bildpfad, bildfile, MCIfile, MCIpfad) VALUES "
        "(1, 'Hof', ' ', 'Bilder\\', 'hof.png', ' ', ' '), (2, 'Kirche', ' ', 'Bilder\\', 'kirche.png', ' ', ' ')"));
    kd().execute(QStringLiteral("UPDATE Ereignis SET Bild = 1 WHERE Counter = 1"));
    ereignis(2, 1, tag(1800, 1, 1), "1800-01-01 | Geburt       | Geburt von Hans ");
    requery();

    qint64 gezeigt = -1;
    // Answers like the real chooser: it sets the tag of the target field to picture 2 and closes.
    Dialog_registrieren(QStringLiteral("Bildwahlform"), [](const Fensteraufruf&) -> QDialog* {
        Feld_tag_setzen(auswahlauftrag().ziel, 2);
        return new QDialog;
    });
    // Notes which picture was asked for. The lambda refers to a local variable, so the
    // registration must be removed before the test ends.
    Dialog_registrieren(QStringLiteral("Einzelbildform"), [&](const Fensteraufruf& a) -> QDialog* {
        gezeigt = a.satz;
        return new QDialog;
    });
    // Answers every question with OK. It is global and is therefore reset at the end, like the two
    // dialogs.
    Ui::setSkript([](const Ui::Frage&) { return Ui::Antwort{Ui::ErgOK, {}}; });

    EreignisseForm* f = oeffnen(1);
    ASSERT_TRUE(f);
    f->Tabulator()->setCurrentIndex(3);
    QCoreApplication::processEvents();
    auto* b = f->findChild<QLabel*>(QStringLiteral("Bild"));
    auto* rahmen = f->findChild<QWidget*>(QStringLiteral("Bildrahmen"));
    ASSERT_TRUE(b && rahmen);
    // The tag of the label is the number of the linked picture, and 0 stands for none. The choice
    // and the save both work on this tag.
    EXPECT_EQ(Feld_tag(b), 1);
    EXPECT_TRUE(b->isVisible());
    EXPECT_FALSE(b->pixmap().isNull());
    EXPECT_TRUE(rahmen->geometry().contains(b->geometry())) << "the picture lies inside its frame";

    QTest::mouseClick(f->findChild<QToolButton*>(QStringLiteral("Bildanker")), Qt::LeftButton);
    EXPECT_EQ(Feld_tag(b), 2);
    EXPECT_TRUE(Speichern_Status(0, 0)) << "a new picture marks the record changed";
    // The click on the picture must open the one just chosen, although it has not been saved yet.
    QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(2, 2));
    EXPECT_EQ(gezeigt, 2);
    f->Datensatz_speichern(true);
    EXPECT_EQ(zahl(QStringLiteral("SELECT Bild FROM Ereignis WHERE Counter = 1")), 2);

    f->Datensatz_laden(2);
    EXPECT_EQ(Feld_tag(b), 0);
    EXPECT_FALSE(b->isVisible()) << "an event without picture shows an empty frame";

    Ui::setSkript({});
    Dialog_registrieren(QStringLiteral("Bildwahlform"), {});
    Dialog_registrieren(QStringLiteral("Einzelbildform"), {});
}

namespace {

// A data sheet that only records what the quick entry hands it.
struct Datenblattattrappe : IDatenblatt {
    QStringList gezeigt;
    void Lebensdaten_zeigen(const QString& geburt, const QString& tod) override { gezeigt << geburt << tod; }
};

}  // namespace

TEST_F(Ereignisfenster, QuickEntryPersonsPlaceAndPendingLinks)
{
    kd().execute(QStringLiteral("INSERT INTO Referenz (Counter, Name, Memo) VALUES (7, 'Kirchenbuch', ' ')"));
    kd().execute(
        QStringLiteral("INSERT INTO Ort (Counter, Name, Oberort, Memo, Referenz, marker) VALUES (2, 'Berg', 0, ' ', 0, 1)"));
    // Links under source 0 belong to an event that is still being entered. This one stands for a
    // leftover of an earlier entry and is used again later as the result of the link dialog.
    const QString anhang = QStringLiteral("INSERT INTO Quellen_DS (Quelle, Art_Quelle, Ziel, Art_Ziel) VALUES (0, 'E', 7, 'R')");
    const QString pendent = QStringLiteral("SELECT COUNT(*) FROM Quellen_DS WHERE Quelle = 0 AND Art_Quelle = 'E'");
    kd().execute(anhang);

    // Without Quellenauto the links of an earlier entry are gone at the start.
    auto d = std::make_unique<Kurzeingabeform>(Kurzeingabe_aufrufer::Ereignisse, 3, QStringLiteral("Meier, Kim"));
    const qint64 n = d->ereignis();
    EXPECT_EQ(zahl(pendent), 0);
    EXPECT_EQ(kind<QTreeWidget>(d, "Quellenliste")->topLevelItemCount(), 0);
    // The save button carries the number of the scratch event in its property, and this must match
    // the one the dialog reports.
    EXPECT_EQ(kind<QWidget>(d, "Speichern")->property("Tag").toLongLong(), n);
    EXPECT_EQ(gruppen(*kind<Ui::OutlookBar>(d, "Personen")), QStringList{T(1784)});
    EXPECT_EQ(saetze(*kind<Ui::OutlookBar>(d, "Personen"), 0), QStringList{QStringLiteral("3")});

    // Leaving the place box with a new name offers it for creation (text 8076).
    d->show();
    // Leaving a box is noticed through the focus, and focus changes only happen in an active
    // window, hence the wait.
    d->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(d.get()));
    kind<QLineEdit>(d, "Ort")->setFocus();
    QTest::keyClicks(kind<QLineEdit>(d, "Ort"), QStringLiteral("Neustadt"));
    // Moving on to the next box is what triggers the offer to create the place. After it the tag
    // must hold the number of the new record and not 0.
    kind<QLineEdit>(d, "Kurztext")->setFocus();
    EXPECT_EQ(fragen->anzahl(T(8076)), 1);
    EXPECT_EQ(Feld_tag(kind<QLineEdit>(d, "Ort")), zahl(QStringLiteral("SELECT Counter FROM Ort WHERE Name = 'Neustadt'")));
    EXPECT_GT(Feld_tag(kind<QLineEdit>(d, "Ort")), 0);

    // The "+" buttons: the chooser, the place picker and the link dialog, each answered as it would.
    Auswahlauftrag gesehen;
    // Runs in place of each modal dialog, with the name of the dialog as the text of the question.
    // It does to the database or the field what the real dialog would have done.
    fragen->modalarbeit = [&](const Ui::Frage& f) {
        if (f.text == QLatin1String("Personform")) {
            EXPECT_EQ(personwahlauftrag().modus, Personwahlmodus::Kurzeingabeform);
            EXPECT_EQ(personwahlauftrag().ereignis, n);
            // The kind chosen in the box must already be in the scratch event when the chooser
            // opens, so the entry is written before the call and not after it.
            EXPECT_EQ(zahl(QStringLiteral("SELECT art FROM Ereignis WHERE Counter = ") + QString::number(n)), 4);
            kd().execute(QStringLiteral("INSERT INTO Ereignis_DS (Quelle, Ziel, Ursprung) VALUES (5, ?1, 'd')"), {db::Value(n)});
        } else if (f.text == QLatin1String("Ankerform")) {
            gesehen = auswahlauftrag();
            Feld_tag_setzen(gesehen.ziel, 2);
            qobject_cast<QLineEdit*>(gesehen.ziel)->setText(QStringLiteral("Berg"));
        } else if (f.text == QLatin1String("Quellenform")) {
            gesehen = auswahlauftrag();
            kd().execute(anhang);
        }
    };
    kind<QComboBox>(d, "Ereignis_art_liste")
        ->setCurrentIndex(kind<QComboBox>(d, "Ereignis_art_liste")->findData(QStringLiteral("I4")));
    kind<QToolButton>(d, "Ankerperson")->click();
    EXPECT_TRUE(d->isEnabled());
    // The bar is filled again once the chooser has returned, so the person linked in the meantime
    // appears without any further step.
    EXPECT_EQ(saetze(*kind<Ui::OutlookBar>(d, "Personen"), 0), (QStringList{QStringLiteral("3"), QStringLiteral("5")}));
    EXPECT_TRUE(kind<QLabel>(d, "autocaption")->text().contains(QStringLiteral("Paul")));
    kind<QToolButton>(d, "Ortanker")->click();
    EXPECT_EQ(gesehen.formen, QStringLiteral("Kurzeingabeform"));
    EXPECT_EQ(gesehen.tag, QStringLiteral("Ort"));
    EXPECT_EQ(Feld_tag(kind<QLineEdit>(d, "Ort")), 2);
    EXPECT_TRUE(kind<QLabel>(d, "autocaption")->text().contains(QStringLiteral("Berg")));
    kind<QToolButton>(d, "Quellenanker")->click();
    // The link dialog gets a neutral title because the event has no list text of its own yet.
    EXPECT_EQ(gesehen.titel, QStringLiteral("Neues Ereignis"));
    EXPECT_EQ(gesehen.quellentab, QStringLiteral("E"));
    ASSERT_EQ(kind<QTreeWidget>(d, "Quellenliste")->topLevelItemCount(), 1);
    EXPECT_EQ(kind<QTreeWidget>(d, "Quellenliste")->topLevelItem(0)->text(0), QStringLiteral("Kirchenbuch"));

    // The save takes the place and the links; the pending links stay for the next entry.
    EXPECT_TRUE(d->speichern());
    EXPECT_EQ(
        zahl(QStringLiteral("SELECT Ort FROM Ereignis WHERE Counter = ?1").replace(QStringLiteral("?1"), QString::number(n))), 2);
    EXPECT_EQ(zahl(QStringLiteral("SELECT COUNT(*) FROM Quellen_DS WHERE Art_Quelle = 'E' AND Ziel = 7 AND Quelle = ") +
                   QString::number(n)),
              1);
    EXPECT_EQ(zahl(pendent), 1);

    // Quellenauto = 1 offers them again; the eraser removes them before a save attaches any.
    setIni(QStringLiteral("Ansicht"), QStringLiteral("Quellenauto"), QStringLiteral("1"));
    d = std::make_unique<Kurzeingabeform>(Kurzeingabe_aufrufer::Ereignisse, 0, QStringLiteral("Neues Ereignis"));
    EXPECT_EQ(kind<QTreeWidget>(d, "Quellenliste")->topLevelItemCount(), 1);
    kind<QToolButton>(d, "Quellenlisteloeschen")->click();
    EXPECT_EQ(kind<QTreeWidget>(d, "Quellenliste")->topLevelItemCount(), 0);
    EXPECT_EQ(zahl(pendent), 0);
    const qint64 ohne = d->ereignis();
    kind<QComboBox>(d, "Ereignis_art_liste")
        ->setCurrentIndex(kind<QComboBox>(d, "Ereignis_art_liste")->findData(QStringLiteral("I4")));
    // No other event has this kind and date, so the save goes through without the question about
    // duplicates.
    kind<QLineEdit>(d, "datum_Ereignis", 0)->setText(QStringLiteral("01-01-1900"));
    EXPECT_TRUE(d->speichern());
    // The links were erased while they were still pending, so the save found nothing to attach.
    // Person 0 likewise leaves no participant.
    EXPECT_EQ(zahl(QStringLiteral("SELECT COUNT(*) FROM Quellen_DS WHERE Quelle = ") + QString::number(ohne)), 0);
    EXPECT_EQ(zahl(QStringLiteral("SELECT COUNT(*) FROM Ereignis_DS WHERE Ziel = ") + QString::number(ohne)), 0);
}

// The date row reads as in the events window: from date, its weekday, "bis", to date, its weekday.
TEST_F(Ereignisfenster, QuickEntryDateRowShowsBisBetweenTheDates)
{
    auto d = std::make_unique<Kurzeingabeform>(Kurzeingabe_aufrufer::Ereignisse, 3, QStringLiteral("Meier, Kim"));
    d->show();
    QCoreApplication::processEvents();
    auto* bis = d->findChild<QLabel*>(QStringLiteral("bis_Ereignis"));
    ASSERT_NE(bis, nullptr);
    EXPECT_EQ(bis->text(), Sprachemodul::T(25701));
    // Maps the left edge into the coordinates of the dialog, so that controls sitting in different
    // containers can be compared.
    const auto x = [&](QWidget* w) { return w->mapTo(d.get(), QPoint(0, 0)).x(); };
    EXPECT_LT(x(kind<QLineEdit>(d, "datum_Ereignis", 0)), x(kind<QLabel>(d, "Wochentag_Ereignis", 0)));
    EXPECT_LT(x(kind<QLabel>(d, "Wochentag_Ereignis", 0)), x(bis));
    EXPECT_LT(x(bis), x(kind<QLineEdit>(d, "datum_Ereignis", 1)));
    EXPECT_LT(x(kind<QLineEdit>(d, "datum_Ereignis", 1)), x(kind<QLabel>(d, "Wochentag_Ereignis", 1)));
    d->reject();
}

TEST_F(Ereignisfenster, QuickEntryCancelAsksOnlyAfterTyping)
{
    const qint64 vorher = zahl(QStringLiteral("SELECT COUNT(*) FROM Ereignis"));
    auto d = std::make_unique<Kurzeingabeform>(Kurzeingabe_aufrufer::Ereignisse, 3, QStringLiteral("Meier, Kim"));
    d->reject();
    // Opening and closing without an edit asks nothing, and the scratch event made by the
    // constructor is removed without a word.
    EXPECT_TRUE(fragen->gestellt.empty());
    EXPECT_EQ(zahl(QStringLiteral("SELECT COUNT(*) FROM Ereignis")), vorher);
    EXPECT_EQ(zahl(QStringLiteral("SELECT COUNT(*) FROM Ereignis_DS WHERE Quelle = 3")), 1);  // the wedding only

    d = std::make_unique<Kurzeingabeform>(Kurzeingabe_aufrufer::Ereignisse, 3, QStringLiteral("Meier, Kim"));
    d->show();
    QTest::keyClicks(kind<QLineEdit>(d, "Kurztext"), QStringLiteral("Taufe"));
    fragen->antworten = {Ui::ErgAbbrechen};
    d->reject();
    EXPECT_EQ(fragen->anzahl(T(130)), 1);
    EXPECT_TRUE(d->isVisible());
    // While the dialog stays open its scratch event must stay too, since the user goes on editing
    // that very record.
    EXPECT_EQ(zahl(QStringLiteral("SELECT COUNT(*) FROM Ereignis")), vorher + 1);
    fragen->antworten = {Ui::ErgOK};
    d->reject();
    EXPECT_EQ(zahl(QStringLiteral("SELECT COUNT(*) FROM Ereignis")), vorher);
    // A dialog that goes away unanswered leaves nothing behind either.
    d = std::make_unique<Kurzeingabeform>(Kurzeingabe_aufrufer::Ereignisse, 3, QStringLiteral("Meier, Kim"));
    // Destroyed without reject() or a save, so the destructor itself has to drop the scratch
    // event.
    d.reset();
    EXPECT_EQ(zahl(QStringLiteral("SELECT COUNT(*) FROM Ereignis")), vorher);

    // The place box's type-ahead is no edit of the caller's record: the changed flag stays clear.
    Speichern_Status(0, -1);
    d = std::make_unique<Kurzeingabeform>(Kurzeingabe_aufrufer::Ereignisse, 3, QStringLiteral("Meier, Kim"));
    d->show();
    QTest::keyClicks(kind<QLineEdit>(d, "Ort"), QStringLiteral("Xy"));
    EXPECT_FALSE(Speichern_Status(0, 0));
    d->reject();
    EXPECT_FALSE(Speichern_Status(0, 0));
}

// The quick entry opens with the focus in its from date; each date form typed there and saved:
// the event's date, mask and qualifier read back (a word before the date goes into the qualifier
// box whole, "ABT 1925" never "ABT 1"); a date the columns cannot hold is refused with its message.
TEST_F(Ereignisfenster, QuickEntryTypedDatesAreStoredWithMaskAndQualifier)
{
    for (const testhilfe::Getipptes& fall : testhilfe::Getippte_Daten()) {
        SCOPED_TRACE(fall.getippt);
        fragen->gestellt.clear();
        // Two answers are ready: the samples share kind and partly dates, so a save may ask about
        // a like event, and closing a refused entry asks about the edits.
        fragen->antworten = {Ui::ErgOK, Ui::ErgOK};
        auto d = std::make_unique<Kurzeingabeform>(Kurzeingabe_aufrufer::Ereignisse, 0, QStringLiteral("Neues Ereignis"));
        d->show();
        QApplication::setActiveWindow(d.get());
        // Read before the save, as the columns are looked up under this number afterwards.
        const qint64 n = d->ereignis();
        kind<QComboBox>(d, "Ereignis_art_liste")
            ->setCurrentIndex(kind<QComboBox>(d, "Ereignis_art_liste")->findData(QStringLiteral("I4")));
        QLineEdit* box = kind<QLineEdit>(d, "datum_Ereignis", 0);
        EXPECT_EQ(d->focusWidget(), box);
        // Types the sample as the user would and, depending on the sample, leaves the box or not.
        // A save right after the last key has to understand the date as well.
        testhilfe::eintippen(box, fall);
        const bool gespeichert = d->speichern();
        if (!fall.maske) {
            EXPECT_FALSE(gespeichert);
            testhilfe::meldung_pruefen(fall, fragen->texte());
            EXPECT_EQ(box->text(), QString::fromUtf8(fall.getippt));
            d->reject();
            continue;
        }
        EXPECT_TRUE(gespeichert);
        // Asked at most whether a like event is meant (the earlier cases' events).
        for (const QString& t : fragen->texte())
            EXPECT_TRUE(t.startsWith(T(3712))) << t.toStdString();
        const auto spalte = [&](const char* name) {
            // The column name is put in with arg(), as a name cannot be bound; the record number
            // is bound as a value.
            return kd().scalar(QStringLiteral("SELECT %1 FROM Ereignis WHERE Counter = ?1").arg(QLatin1String(name)),
                               {db::Value(n)});
        };
        testhilfe::gespeichert_pruefen(fall, spalte("datum_von").toInt(), spalte("datum_von_XX").text(), spalte("ca").text());
    }
}

// The quick entry's place box: "Stuttga" completed to "Stuttgart", then Ctrl+A and "Tübingen"
// reads "Tübingen", never the two run together.
TEST_F(Ereignisfenster, QuickEntryPlaceIsTypedOverAfterCtrlA)
{
    kd().execute(
        QStringLiteral("INSERT INTO Ort (Counter, Name, Oberort, Memo, Referenz, marker) VALUES (7, 'Stuttgart', 0, ' ', 0, 1)"));
    auto d = std::make_unique<Kurzeingabeform>(Kurzeingabe_aufrufer::Ereignisse, 0, QStringLiteral("Neues Ereignis"));
    d->show();
    QLineEdit* ort = kind<QLineEdit>(d, "Ort");
    ort->setFocus(Qt::MouseFocusReason);
    QTest::keyClicks(ort, QStringLiteral("Stuttga"));
    // The typed letters are completed from the stored places. The added "rt" must be replaced
    // together with the rest by the typing that follows Ctrl+A.
    ASSERT_EQ(ort->text(), QStringLiteral("Stuttgart"));
    QTest::keyClick(ort, Qt::Key_A, Qt::ControlModifier);
    // The literal is split because a hexadecimal escape takes in every hex digit that follows.
    // Written in one piece, the "b" of "bingen" would become part of the escape.
    const QString tuebingen = QString::fromUtf8("T\xC3\xBC"
                                                "bingen");
    testhilfe::textTippen(ort, tuebingen);
    EXPECT_EQ(ort->text(), tuebingen);
    d->reject();
}

TEST_F(Ereignisfenster, QuickEntryDateBoxesLevelAndInsertKey)
{
    // The birth is given a level of its own. The wedding has none and must fall back to 6, which
    // the cases below tell apart.
    DM::offen().ereignisDb->execute(QStringLiteral("UPDATE Deutsch SET Level = 2 WHERE [Index] = 1"));
    struct Fall {
        const char* von;
        const char* bis;
        const char* art;
        // An unreadable from date must give one message on Return and make the save fail; the
        // columns after it are then not looked at.
        bool lesbar;
        // A weekday can be shown for a complete date alone, so the year-only and the empty box
        // leave the label blank.
        bool wochentag;
        qint64 datum_von;
        const char* maske_von;
        qint64 datum_bis;
        int level;
    } const faelle[] = {
        {"__-__-1850", "__-__-____", "I4", true, false, tag(1850, 1, 1), "XX________", Datum_unbekannt, 6},
        {"__-__-____", "__-__-____", "I1", true, false, Datum_Untergrenze, "XXX_______", Datum_unbekannt, 2},
        {"12-06-1851", "__-07-1851", "I1", true, true, tag(1851, 6, 12), "__________", tag(1851, 7, 1), 2},
        {"31-02-1850", "__-__-____", "I4", false, false, 0, "", 0, 0},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.von);
        fragen->gestellt.clear();
        auto d = std::make_unique<Kurzeingabeform>(Kurzeingabe_aufrufer::Ereignisse, 0, QStringLiteral("Neues Ereignis"));
        d->show();
        const qint64 n = d->ereignis();
        kind<QComboBox>(d, "Ereignis_art_liste")
            ->setCurrentIndex(kind<QComboBox>(d, "Ereignis_art_liste")->findData(QString::fromLatin1(f.art)));
        kind<QLineEdit>(d, "datum_Ereignis", 0)->setText(QString::fromLatin1(f.von));
        kind<QLineEdit>(d, "datum_Ereignis", 1)->setText(QString::fromLatin1(f.bis));
        kind<QLineEdit>(d, "datum_Ereignis", 0)->setFocus();
        // Return checks the box without leaving the dialog. The message is counted before the
        // save, which would report the same date again.
        QTest::keyClick(kind<QLineEdit>(d, "datum_Ereignis", 0), Qt::Key_Return);
        EXPECT_EQ(fragen->anzahl(QString::fromLatin1(f.von)), f.lesbar ? 0 : 1);
        EXPECT_EQ(kind<QLabel>(d, "Wochentag_Ereignis", 0)->text().isEmpty(), !f.wochentag);
        EXPECT_EQ(d->speichern(), f.lesbar);
        if (!f.lesbar)
            continue;
        auto ds = kd().openDynaset(QStringLiteral("SELECT * FROM Ereignis WHERE Counter = ?1"), {db::Value(n)});
        ASSERT_EQ(ds->recordCount(), 1);
        ds->moveFirst();
        EXPECT_EQ(ds->field(QStringLiteral("datum_von")).toInt(), f.datum_von);
        EXPECT_EQ(ds->field(QStringLiteral("datum_von_XX")).text(), QString::fromLatin1(f.maske_von));
        // In the third case "__-07-1851" is stored as 1 July 1851, the first day of the known
        // month.
        EXPECT_EQ(ds->field(QStringLiteral("datum_bis")).toInt(), f.datum_bis);
        EXPECT_EQ(ds->field(QStringLiteral("Level")).toInt(), f.level);
    }

    // Insert puts the caption in as plain text, "~" and "+" included.
    const QString titel = QStringLiteral("Meier, Kim *~1850 +1900");
    Kurzeingabeform d(Kurzeingabe_aufrufer::Ereignisse, 3, titel);
    d.show();
    kind<QLineEdit>(&d, "Kurztext")->setFocus();
    QTest::keyClicks(kind<QLineEdit>(&d, "Kurztext"), QStringLiteral("Taufe von "));
    QTest::keyClick(kind<QLineEdit>(&d, "Kurztext"), Qt::Key_Insert);
    EXPECT_EQ(kind<QLineEdit>(&d, "Kurztext")->text(), QStringLiteral("Taufe von ") + titel);
    EXPECT_TRUE(kind<QLabel>(&d, "autocaption")->text().contains(titel));
}

TEST_F(Ereignisfenster, QuickEntryBirthAndDeathUpdateThePersonAndTheDataSheet)
{
    // Paul gets a known death date, so that a second one has to ask before it overwrites the
    // first.
    kd().execute(QStringLiteral("UPDATE Daten SET sterbedatum = ?1, sterbe_XX = '__________' WHERE Counter = 5"),
                 {db::Value(tag(1900, 5, 3))});
    struct Fall {
        // Who opened the entry decides about the refresh: the data sheet is told the new dates
        // when it was the caller, but not when the events window was.
        Kurzeingabe_aufrufer aufrufer;
        qint64 person;
        const char* art;
        const char* von;
        const char* ca;
        // The cases build on each other. Cancel in the second leaves the death in 1900, so the
        // third meets the same question and then replaces the date with 1910.
        int antwort;         // to the overwrite question; 0 = none asked
        const char* spalte;  // the date column
        qint64 datum;
        const char* maske;
        const char* listname;  // part of the list name afterwards
        QStringList datenblatt;
    } const faelle[] = {
        {Kurzeingabe_aufrufer::Datenblatt,
         3,
         "I1",
         "__-__-1850",
         "ca",
         0,
         "geburtsdatum",
         tag(1850, 1, 1),
         "XX________",
         "*      1850 ",
         {QStringLiteral("__-__-1850"), QStringLiteral("__-__-____")}},
        {Kurzeingabe_aufrufer::Ereignisse,
         5,
         "I5",
         "10-10-1910",
         "",
         Ui::ErgAbbrechen,
         "sterbedatum",
         tag(1900, 5, 3),
         "__________",
         "",
         {}},
        {Kurzeingabe_aufrufer::Datenblatt,
         5,
         "I5",
         "11-10-1910",
         "",
         Ui::ErgOK,
         "sterbedatum",
         tag(1910, 10, 11),
         "__________",
         "+11-10-1910",
         {QStringLiteral("__-__-____"), QStringLiteral("11-10-1910")}},
    };
    DM::offen().ereignisDb->execute(QStringLiteral("INSERT INTO Deutsch ([Index], Art, Text_vor, Text_nach, sortIndex) VALUES "
                                                   "(5, 'Tod', 'Tod von', '', 3)"));
    for (const Fall& f : faelle) {
        SCOPED_TRACE(std::string(f.art) + " " + std::to_string(f.antwort));
        fragen->gestellt.clear();
        fragen->antworten.clear();
        if (f.antwort)
            fragen->antworten = {f.antwort};
        // Declared before the dialog, which keeps a pointer to it, and so destroyed after it.
        Datenblattattrappe blatt;
        Kurzeingabeform d(f.aufrufer, f.person, QStringLiteral("Kim"));
        d.setDatenblatt(&blatt);
        kind<QComboBox>(&d, "Ereignis_art_liste")
            ->setCurrentIndex(kind<QComboBox>(&d, "Ereignis_art_liste")->findData(QString::fromLatin1(f.art)));
        kind<QLineEdit>(&d, "datum_Ereignis", 0)->setText(QString::fromLatin1(f.von));
        kind<QLineEdit>(&d, "ca")->setText(QString::fromLatin1(f.ca));
        const qint64 n = d.ereignis();
        EXPECT_TRUE(d.speichern());
        EXPECT_EQ(d.gespeichert(), n);  // the event is saved whatever the answer
        // The question names the date that would be lost, here the old death date and not the one
        // just entered.
        const QString frage = Sprachemodul::T(25700) + QStringLiteral("\r\r03-05-1900");
        EXPECT_EQ(fragen->anzahl(frage), f.antwort ? 1 : 0);
        const QString p = QString::number(f.person);
        const QString spalte = QString::fromLatin1(f.spalte);
        EXPECT_EQ(zahl(QStringLiteral("SELECT %1 FROM Daten WHERE Counter = %2").arg(spalte, p)), f.datum);
        // The mask columns are not named after the date columns, so the name is chosen by the
        // first letter: "geburtsdatum" goes with geburt_XX, "sterbedatum" with sterbe_XX.
        const QString maske = spalte.startsWith(u'g') ? QStringLiteral("geburt_XX") : QStringLiteral("sterbe_XX");
        EXPECT_EQ(kd().scalar(QStringLiteral("SELECT %1 FROM Daten WHERE Counter = %2").arg(maske, p)).text(),
                  QString::fromLatin1(f.maske));
        const QString listname = kd().scalar(QStringLiteral("SELECT listname FROM Daten WHERE Counter = ") + p).text();
        EXPECT_TRUE(listname.contains(QString::fromLatin1(f.listname))) << listname.toStdString();
        EXPECT_FALSE(listname.contains(QStringLiteral("01.")));
        EXPECT_EQ(blatt.gezeigt, f.datenblatt);
    }
    // A person who is gone is skipped by the refresh.
    Datenblattattrappe blatt;
    // Without a record there is nothing to show, so the data sheet is not called at all and false
    // is returned.
    EXPECT_FALSE(Datenblatt_auffrischen(kd(), 99, blatt));
    EXPECT_TRUE(blatt.gezeigt.isEmpty());
}

TEST_F(Ereignisfenster, WorldHistoryEntryGoesToTheWorldHistoryDatabase)
{
    DM::offen().ereignisDb->execute(QStringLiteral("UPDATE Deutsch SET Level = 2 WHERE [Index] = 1"));
    db::Database& g = *DM::offen().geschichteDb;
    const qint64 vorher = zahl(QStringLiteral("SELECT COUNT(*) FROM Ereignis"));
    // The short text gets a blank on either side on purpose. The stored text loses the leading one
    // and keeps the one at the end.
    auto eingabe = [&](const char* von, const char* ort) {
        auto d = std::make_unique<Kurzeingabeform>(Kurzeingabe_aufrufer::Geschichte, 0, T(3603));
        kind<QComboBox>(d, "Ereignis_art_liste")
            ->setCurrentIndex(kind<QComboBox>(d, "Ereignis_art_liste")->findData(QStringLiteral("I1")));
        kind<QLineEdit>(d, "datum_Ereignis", 0)->setText(QString::fromLatin1(von));
        kind<QLineEdit>(d, "Ort")->setText(QString::fromLatin1(ort));
        kind<QLineEdit>(d, "Kurztext")->setText(QStringLiteral(" Krieg "));
        return d;
    };
    auto d = eingabe("05-03-1850", " Aue ");
    // World history knows neither persons nor links nor a reason, so these controls are hidden
    // while the rest of the dialog is shared.
    for (QWidget* w : std::initializer_list<QWidget*>{kind<QLabel>(d, "Grundlabel"), kind<QLineEdit>(d, "Ereignisgrund"),
                                                      kind<Ui::OutlookBar>(d, "Personen"), kind<QToolButton>(d, "Ankerperson"),
                                                      kind<QTreeWidget>(d, "Quellenliste"), kind<QToolButton>(d, "Quellenanker")})
        EXPECT_TRUE(w->isHidden()) << w->objectName().toStdString();
    // Even this entry starts with a scratch event in the family database. It has to be gone after
    // the save, which writes to the other database.
    EXPECT_EQ(zahl(QStringLiteral("SELECT COUNT(*) FROM Ereignis")), vorher + 1);  // the scratch event
    // The formatted text decides the chronicle letter: with a text the event is stored with "T",
    // and the later entry without one gets "K".
    kind<rtf::RichTextBox>(d, "memotext")->setText(QStringLiteral("Ein Text"));
    EXPECT_TRUE(d->speichern());
    const qint64 m = d->gespeichert();
    // The number counts in the world-history database, where this is the first event. It says
    // nothing about the events of the family.
    EXPECT_EQ(m, 1);
    EXPECT_EQ(zahl(QStringLiteral("SELECT COUNT(*) FROM Ereignis")), vorher);
    {
        auto ds = g.openDynaset(QStringLiteral("SELECT * FROM Ereignis WHERE Counter = 1"));
        ASSERT_EQ(ds->recordCount(), 1);
        ds->moveFirst();
        const auto f = [&](const char* s) { return ds->field(QString::fromLatin1(s)); };
        EXPECT_EQ(f("Art").toInt(), 1);
        EXPECT_EQ(f("Level").toInt(), 2);
        EXPECT_EQ(f("datum_von").toInt(), tag(1850, 3, 5));
        EXPECT_EQ(f("datum_bis").toInt(), Datum_unbekannt);
        // Month and day are stored once more as text, with the month first. The entry without a
        // from date below has just a blank here.
        EXPECT_EQ(f("jtage_von").text(), QStringLiteral("03-05"));
        EXPECT_EQ(f("Chronik").text(), QStringLiteral("T"));
        // The place is stored by its name, without the blanks around it, and not as the number of
        // a place record.
        EXPECT_EQ(f("Ort").text(), QStringLiteral("Aue"));
        EXPECT_EQ(f("Kurztext").text(), QStringLiteral("Krieg "));
        EXPECT_EQ(f("Bildname").text(), QStringLiteral(" "));
        EXPECT_EQ(f("Referenz").text(), QStringLiteral(" "));
        const QString l = f("Listentext").text();
        EXPECT_TRUE(l.startsWith(QStringLiteral("1850-03-05 | Geburt       | "))) << l.toStdString();
        EXPECT_TRUE(l.endsWith(QStringLiteral("Krieg "))) << l.toStdString();
    }

    // The same kind and dates again: Cancel at 3712 asks 3714 and writes nothing; the dialog closes.
    d = eingabe("05-03-1850", "");
    fragen->gestellt.clear();
    fragen->antworten = {Ui::ErgAbbrechen, Ui::ErgJa};
    EXPECT_TRUE(d->speichern());
    EXPECT_EQ(fragen->anzahl(T(3714)), 1);
    // Nothing was stored, so the number is 0, although speichern() returned true to let the dialog
    // close.
    EXPECT_EQ(d->gespeichert(), 0);
    EXPECT_EQ(g.scalar(QStringLiteral("SELECT COUNT(*) FROM Ereignis")).toInt(), 1);
    EXPECT_EQ(zahl(QStringLiteral("SELECT COUNT(*) FROM Ereignis")), vorher);

    // Without a from date: an open start, no chronicle day, no place.
    d = eingabe("__-__-____", "");
    EXPECT_TRUE(d->speichern());
    EXPECT_EQ(d->gespeichert(), 2);
    auto ds = g.openDynaset(QStringLiteral("SELECT datum_von, jtage_von, Ort, Chronik FROM Ereignis WHERE Counter = 2"));
    ds->moveFirst();
    EXPECT_EQ(ds->field(QStringLiteral("datum_von")).toInt(), Datum_Untergrenze);
    EXPECT_EQ(ds->field(QStringLiteral("jtage_von")).text(), QStringLiteral(" "));
    EXPECT_EQ(ds->field(QStringLiteral("Ort")).text(), QStringLiteral(" "));
    EXPECT_EQ(ds->field(QStringLiteral("Chronik")).text(), QStringLiteral("K"));
}

TEST_F(Ereignisfenster, MarkupInAnEventsTextsShowsAsWritten)
{
    ereignis(2, 1, tag(1700, 1, 1), "1700-01-01 | Geburt       | Geburt von Hans Getauft in der <i>Marienkirche</i>");
    kd().execute(QStringLiteral("UPDATE Ereignis SET Kurztext = 'Getauft in der <i>Marienkirche</i>' WHERE Counter = 2"));
    EreignisseForm* f = oeffnen(2);
    ASSERT_TRUE(f);
    for (const QLabel* l : std::initializer_list<const QLabel*>{f->Satzpanel(), testhilfe::kind<QLabel>(f, "Autotext")}) {
        EXPECT_TRUE(l->text().contains(QStringLiteral("<i>Marienkirche</i>"))) << l->text().toStdString();
        // A QLabel left on automatic format would take the tags for markup and show the word in
        // italics. Plain text has to be set on both labels, since the text is entered by users.
        EXPECT_EQ(l->textFormat(), Qt::PlainText) << l->objectName().toStdString();
    }
}

TEST_F(Ereignisfenster, APlaceNameWithATrailingBlankIsEditedWithoutIt)
{
    // The name is stored with a blank at its end. The raw value stays so in the database until the
    // record is saved.
    kd().execute(QStringLiteral("INSERT INTO Ort (Counter, Name, Soundex, Oberort, Memo, Bild, Referenz, markierung, erfasst, "
                                "geaendert) VALUES (9, 'Köln ', 'K45', 0, ' ', 0, 0, 0, 0, 0)"));
    Referenzsatzfenster_registrieren(Programm::zustand(), Datenbankmodul::offen());
    Fenster_aufrufen(QStringLiteral("Orteform"), 1, 9, 0);
    auto* f = qobject_cast<Orteform*>(c->fenster(QStringLiteral("Orteform")));
    ASSERT_TRUE(f);
    auto* ortname = f->findChild<QLineEdit*>(QStringLiteral("Ortname"));
    ASSERT_TRUE(ortname);
    EXPECT_EQ(ortname->text(), QStringLiteral("Köln"));
    // Puts the cursor at the end without selecting anything, so the keys are added to the name and
    // do not replace it. Had the blank been kept, two blanks would now stand between "Köln" and
    // "am".
    ortname->end(false);
    QTest::keyClicks(ortname, QStringLiteral(" am Rhein"));
    Speichern_Status(-1, 0);
    f->Datensatz_speichern(true);
    EXPECT_EQ(kd().scalar(QStringLiteral("SELECT Name FROM Ort WHERE Counter = 9")).text().trimmed(),
              QStringLiteral("Köln am Rhein"));
}
