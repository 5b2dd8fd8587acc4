// The person chooser on a small family: its rules without the window (list filter, date boxes,
// spouse window, roles, gallery copy) and the dialog in each of its modes.
#include "main/reference/ereignisseform.h"
#include "main/reference/personform.h"
#include "main/reference/personwahl.h"

#include "main/core/container.h"
#include "main/core/datensatzablauf.h"
#include "genealogy/datum.h"
#include "main/core/fenster_aufrufen.h"

#include "base/datenbankmodul.h"
#include "base/programm.h"
#include "base/saetze/namenszeichen.h"
#include "base/saetze/personenfilter.h"
#include "db/db.h"
#include "ui/ui.h"

#include "tests/hilfen/gedcom_import.h"
#include "tests/hilfen/kind.h"
#include "tests/hilfen/leiste.h"
#include "tests/core/umgebung.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QAbstractButton>
#include <QComboBox>
#include <QDialog>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QAbstractItemView>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include <algorithm>
#include <memory>
#include <ostream>
#include <utility>

#include "tests/hilfen/qstring_ausgabe.h"
#include "tests/hilfen/serientag.h"

using namespace ZIVIR1;
namespace DM = Datenbankmodul;

using testhilfe::kind;

namespace {

using testhilfe::tag;

// ---- Rules without a database ------------------------------------------------------------------

TEST(Personwahlregeln, DateBoxEnterCompletesAGivenYear)
{
    // A row gives the typed box text, whether it is the upper box, the completed text and whether
    // that text is a usable date. With day and month missing the lower box takes 1 January and the
    // upper box 31 December. A known month without a day becomes its first in both boxes, so
    // "__-06-1850" gives 01-06-1850 even as an upper limit. A day without a month counts for
    // nothing: "05-__-1850" as upper limit gives 31-12-1850.
    struct Fall {
        const char* box;
        bool bis;
        const char* erwartet;
        bool gueltig;
    } const faelle[] = {
        {"__-__-1850", false, "01-01-1850", true},  {"__-__-1850", true, "31-12-1850", true},
        {"__-06-1850", false, "01-06-1850", true},  {"__-06-1850", true, "01-06-1850", true},
        {"05-__-1850", true, "31-12-1850", true},   {"05-06-1850", true, "05-06-1850", true},
        {"__-__-____", false, "__-__-____", true},                                               // the empty mask filters too
        {"__-__-18__", false, "__-__-18__", false},                                              // no year: left alone, refused
        {"31-02-1850", false, "31-02-1850", false}, {"__-__-0100", false, "01-01-0100", false},  // before the year 200
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(std::string(f.box) + (f.bis ? " to" : " from"));
        // Validity is judged on the completed text and not on the typed one. That is why
        // "__-__-0100" is first filled up to 01-01-0100 and then still refused, while "31-02-1850"
        // has nothing to fill in and fails unchanged.
        const QString t = Datumsbox_ergaenzen(QString::fromLatin1(f.box), f.bis);
        EXPECT_EQ(t, QString::fromLatin1(f.erwartet));
        EXPECT_EQ(Datumsbox_gueltig(t), f.gueltig);
    }
}

TEST(Personwahlregeln, SpouseWindowFromTheCallersDates)
{
    // The year counts 365 days here, so the limits drift from the calendar day by the leap days
    // between. Thirty such years are 10950 days: back from 10-05-1850 they cross seven leap days
    // and end on 17-05-1820, a week after the anniversary. With a birth alone the death is put 80
    // such years later: 29200 plus 21900 days after 10-05-1850 is 06-04-1990. With a death alone,
    // 29200 plus 10950 days before 02-01-1910 is 28-01-1800.
    struct Fall {
        const char* name;
        const char* geburt[2];  // rows 0 and 1
        const char* tod[2];     // rows 3 and 4
        const char* von;
        const char* bis;
        const char* titel;
    } const faelle[] = {
        // Born 10-05-1850, died 02-01-1910: 10950 days before the birth, 21900 days after the death.
        {"both",
         {"10-05-1850", ""},
         {"02-01-1910", ""},
         "17-05-1820",
         "18-12-1969",
         "T8209 Hans Meier *10-05-1850 \u202002-01-1910"},
        {"birth only", {"10-05-1850", ""}, {"__-__-____", ""}, "17-05-1820", "06-04-1990", "T8209 Hans Meier *10-05-1850"},
        // Death only: the birth is estimated 80 years before it.
        {"death only", {"", ""}, {"02-01-1910", ""}, "28-01-1800", "18-12-1969", "T8209 Hans Meier \u202002-01-1910"},
        {"none", {"__-__-____", ""}, {"", "__-__-____"}, "__-__-____", "__-__-____", "T8209 Hans Meier"},
        // The second row stands in for an empty first one.
        {"second rows",
         {"__-__-____", "10-05-1850"},
         {"", "02-01-1910"},
         "17-05-1820",
         "18-12-1969",
         "T8209 Hans Meier *10-05-1850 \u202002-01-1910"},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        // Every row starts from a fresh request, so no date of the row before can leak in. The
        // blanks around the names are deliberate: the expected titles show them trimmed and joined
        // by one blank.
        Personwahlauftrag a;
        a.vornamen = QStringLiteral(" Hans");
        a.nachnamen = QStringLiteral("Meier ");
        // Places 0 and 1 take the birth and places 3 and 4 the death; place 2 keeps its default. A
        // date counts as empty both as an empty text and as the blank mask, and the table uses
        // both forms.
        a.lebensdaten[0] = QString::fromLatin1(f.geburt[0]);
        a.lebensdaten[1] = QString::fromLatin1(f.geburt[1]);
        a.lebensdaten[3] = QString::fromLatin1(f.tod[0]);
        a.lebensdaten[4] = QString::fromLatin1(f.tod[1]);
        // The default Ehepartnerjahre must yield the 10950 and 21900 days on which the table
        // rests, so a change of those defaults shows up here. The last argument is the text that
        // the title starts with.
        const Ehepartnersuche s = Ehepartnersuche_bilden(a, Ehepartnerjahre{}, QStringLiteral("T8209"));
        EXPECT_EQ(s.von_box, QString::fromLatin1(f.von));
        EXPECT_EQ(s.bis_box, QString::fromLatin1(f.bis));
        EXPECT_EQ(s.titel, QString::fromUtf8(f.titel));
    }
    // These two lines work out the limits again from day numbers. A mistake in the date texts of
    // the table above would therefore not pass unnoticed just because the code shares it.
    EXPECT_EQ(Datumsbox_tag(QStringLiteral("17-05-1820")), tag(1850, 5, 10) - 10950);
    EXPECT_EQ(Datumsbox_tag(QStringLiteral("18-12-1969")), tag(1910, 1, 2) + 21900);
}

TEST(Personwahlregeln, RolesOfAKindAndTheMainPersonMaximum)
{
    // Semicolon and blank both separate the codes, and the tail "x1802" adds no entry. Two entries
    // come first whatever the kind lists: text 1782 with the value 0 for participants and text
    // 1784 with the value -1 for main persons. A role of the kind carries its own code as its
    // value.
    const auto arten = Wahlarten_bilden(QStringLiteral("1801;1805 1813x1802"));
    std::vector<std::pair<int, int>> v;
    for (const Wahlart& a : arten)
        v.emplace_back(a.text, a.daten);
    EXPECT_EQ(v, (std::vector<std::pair<int, int>>{{1782, 0}, {1784, -1}, {1801, 1801}, {1805, 1805}, {1813, 1813}}));

    const Wahleintrag a{1, QStringLiteral("A")}, b{2, QStringLiteral("B")}, c{3, QStringLiteral("C")};
    // The fields haupt and max belong together: the maximum binds main persons alone, and 0 means
    // none is set. In the row for OK at the maximum, {A, B} with C and a maximum of 2 becomes {C,
    // B}: the first entry is replaced in its place and the second stays where it is.
    struct Fall {
        const char* name;
        std::vector<Wahleintrag> vorher;
        Wahleintrag neu;
        bool haupt;
        int max;
        bool antwort;
        std::vector<Wahleintrag> nachher;
        int fragen;
    } const faelle[] = {
        {"appended", {a}, b, false, 1, true, {a, b}, 0},
        {"listed already", {a, b}, a, true, 5, true, {a, b}, 0},
        {"below the maximum", {a}, b, true, 2, true, {a, b}, 0},
        {"at the maximum, OK replaces the first", {a, b}, c, true, 2, true, {c, b}, 1},
        {"at the maximum, Cancel keeps", {a, b}, c, true, 2, false, {a, b}, 1},
        {"no maximum", {a, b}, c, true, 0, true, {a, b, c}, 0},
        {"other role, no limit", {a, b}, c, false, 2, true, {a, b, c}, 0},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        // The list is changed in place, so each row works on its own copy.
        auto w = f.vorher;
        int gefragt = 0;
        // The last argument is a callback that asks the user. Counting its calls shows that it
        // runs when a new main person meets a full list, and that a person already listed, a free
        // place or another role leads to no question.
        Wahl_hinzufuegen(w, f.neu, f.haupt, f.max, [&] {
            ++gefragt;
            return f.antwort;
        });
        EXPECT_EQ(w, f.nachher);
        EXPECT_EQ(gefragt, f.fragen);
    }
}

// ---- On a family database -----------------------------------------------------------------------

// Texts "T<number>"; six persons with dates, sexes and marks; event 1 (kind 4, up to two main
// persons, roles 1801 and 1805) with main persons 1 and 2, participant "D" 3 and godparent 4;
// family 7 with members 3 and 4.
class Personwahl : public Familie_mit_Fragen {
protected:
    void SetUp() override
    {
        // The base fixture goes first, because all that follows writes into the databases it works
        // with.
        Familie_mit_Fragen::SetUp();
        // The two kinds of event differ in what the tests need. Kind 1 allows one main person and
        // lists no roles of its own; kind 4 allows two and lists the roles 1801 and 1805.
        DM::offen().ereignisDb->execute(QStringLiteral(
            "INSERT INTO Deutsch ([Index], Art, Text_vor, Text_nach, sortIndex, Personenarten, maxhauptpersonen) "
            "VALUES (1, 'Geburt', 'Geburt von', '', 1, '', 1), (4, 'Hochzeit', 'Hochzeit von', '', 2, '1801,1805', 2)"));
        // The figures are chosen so that each filter separates them. Hans and Kim share a surname,
        // Kim has no known date, Eva lived long before the others, Otto was born long after them,
        // and Kim and Paul carry the mark. The quote in O'Neil and the percent sign in 100%ig test
        // characters that SQL could misread.
        person(1, "Hans", "Meier", "M", tag(1850, 5, 10), tag(1910, 1, 2));
        person(2, "Anna", "Roth", "W", tag(1855, 1, 1), Datum_unbekannt);
        person(3, "Kim", "Meier", "W", Datum_unbekannt, Datum_unbekannt, 1);
        person(4, "Eva", "Lang", "W", tag(1700, 1, 1), tag(1760, 1, 1));
        person(5, "Paul", "O'Neil", "M", tag(1830, 1, 1), tag(1900, 1, 1), 1);
        person(6, "Otto", "100%ig", "M", tag(2000, 1, 1), Datum_unbekannt);
        kd().execute(QStringLiteral("INSERT INTO Ereignis (Counter, Art, Listentext, datum_von, datum_bis) VALUES "
                                    "(1, 4, '1875-06-01 | Hochzeit     | Hochzeit von Hans und Anna ', 0, 0), "
                                    "(2, 1, '1850-05-10 | Geburt       | Geburt von Hans ', 0, 0)"));
        // The column Ursprung holds the role as one character: "d" is a main person and "D" a
        // participant, which differ in case alone, and role 1801 is the character with code 1.
        // That control character is bound as a value, since it cannot be written readably into the
        // statement.
        kd().execute(QStringLiteral("INSERT INTO Ereignis_DS (Quelle, Ziel, Ursprung) VALUES "
                                    "(1, 1, 'd'), (2, 1, 'd'), (3, 1, 'D'), (4, 1, ?1), (1, 2, 'd')"),
                     {db::Value(QString(QChar(1))) /* role 1801 */});
        // Person 9 does not exist, so family 7 has one link that leads nowhere. The row of kind
        // 'E' has nothing to do with membership and must outlast every rewriting of a family.
        kd().execute(QStringLiteral("INSERT INTO Daten_DS (Quelle, Ziel, Art) VALUES (7, 3, 'F'), (7, 4, 'F'), (7, 9, 'F'), "
                                    "(3, 5, 'E')"));
    }

    void TearDown() override { Familie_mit_Fragen::TearDown(); }

    // Creates the person and then sets dates and mark in a second statement. Each date is stored
    // with a mask, and the two must agree: Datum_unbekannt goes with Maske_unbekannt and any other
    // day with Maske_voll. The filter tests depend on unknown dates being recognised.
    void person(qint64 n, const char* vn, const char* nn, const char* sex, qint64 geburt, qint64 tod, int marker = 0)
    {
        testhilfe::Person_anlegen(kd(), n, vn, nn, sex);
        kd().execute(QStringLiteral("UPDATE Daten SET geburtsdatum = ?2, geburt_XX = ?3, sterbedatum = ?4, sterbe_XX = ?5, "
                                    "marker = ?6 WHERE Counter = ?1"),
                     {db::Value(n), db::Value(geburt), db::Value(geburt == Datum_unbekannt ? Maske_unbekannt : Maske_voll),
                      db::Value(tod), db::Value(tod == Datum_unbekannt ? Maske_unbekannt : Maske_voll),
                      db::Value(qint64(marker))});
    }

    qint64 zahl(const QString& sql, const std::vector<db::Value>& w = {}) { return kd().scalar(sql, w).toInt(); }

    // The event's rows as "person:letter", in stored order.
    QStringList rollen(qint64 ereignis)
    {
        // The order by rowid makes the result show how rows were written as well as which exist:
        // rows that were deleted and inserted again appear behind those left alone. An event
        // without rows gives an empty list.
        QStringList r;
        auto ds = kd().openDynaset(QStringLiteral("SELECT Quelle, Ursprung FROM Ereignis_DS WHERE Ziel = ?1 ORDER BY rowid"),
                                   {db::Value(ereignis)});
        if (ds->recordCount() > 0)
            for (ds->moveFirst(); !ds->eof(); ds->moveNext())
                r << QStringLiteral("%1:%2")
                         .arg(ds->field(QStringLiteral("Quelle")).toInt())
                         .arg(ds->field(QStringLiteral("Ursprung")).text());
        return r;
    }
    QList<qint64> familie(qint64 f)
    {
        // Reads the links and not the persons, so a link to a missing person is listed here
        // although the dialog leaves it out. The condition on 'F' keeps other kinds of link out.
        QList<qint64> r;
        auto ds = kd().openDynaset(QStringLiteral("SELECT Ziel FROM Daten_DS WHERE Quelle = ?1 AND Art = 'F' ORDER BY rowid"),
                                   {db::Value(f)});
        if (ds->recordCount() > 0)
            for (ds->moveFirst(); !ds->eof(); ds->moveNext())
                r << ds->field(QStringLiteral("Ziel")).toInt();
        return r;
    }
    static QList<qint64> eintraege(const QAbstractItemView* l)
    {
        // Going through the model lets the same helper read both the chooser's list and the
        // QListWidget of chosen persons, since both keep the person's number under Qt::UserRole.
        QList<qint64> r;
        for (int i = 0; i < l->model()->rowCount(); ++i)
            r << l->model()->index(i, 0).data(Qt::UserRole).toLongLong();
        return r;
    }
    // Makes the person current in the list and clicks it.
    static void klicken(Personform& d, qint64 p)
    {
        const QList<qint64> l = eintraege(kind<QAbstractItemView>(&d, "Personenliste"));
        // The person must be in the list under the filter now set. A failed ASSERT leaves this
        // helper and not the calling test, which then runs on with nobody clicked.
        ASSERT_TRUE(l.contains(p)) << p;
        {
            QAbstractItemView* liste = kind<QAbstractItemView>(&d, "Personenliste");
            liste->setCurrentIndex(liste->model()->index(int(l.indexOf(p)), 0));
        }
        // No mouse event is sent, so the click handler has to be called here after the current row
        // is set.
        d.person_geklickt();
    }
    static void rolle(Personform& d, int daten)
    {
        // The argument is the value stored with the entry, not its position: 0 for participants,
        // -1 for main persons, otherwise the role's code. If no entry has the value, findData
        // returns the position -1 and the box ends up with nothing selected.
        kind<QComboBox>(&d, "Personenarten")->setCurrentIndex(kind<QComboBox>(&d, "Personenarten")->findData(daten));
    }
    static Personwahlauftrag auftrag(Personwahlmodus m, qint64 ereignis = 0)
    {
        // An event number of 0 stands for an event not saved yet, which turns the event modes into
        // a choice of one person.
        Personwahlauftrag a;
        a.modus = m;
        a.ereignis = ereignis;
        return a;
    }
};

TEST_F(Personwahl, FilterBindsEveryValueAndKeepsThePersonToKeep)
{
    // The last two numbers overrule the filter in opposite directions: auslassen takes out a
    // person who matches, behalten lets in one who does not. In the last row "*meier*" finds 1 and
    // 3; 1 is left out and Eva, 4, is kept, which gives {3, 4}. In the row "to only" Hans alone
    // drops out, as he died in 1910, after the limit.
    struct Fall {
        const char* name;
        const char* text;
        bool markiert, m, w;
        const char* von;
        const char* bis;
        qint64 auslassen, behalten;
        QList<qint64> erwartet;
    } const faelle[] = {
        {"all", "*", false, false, false, "__-__-____", "__-__-____", 0, 0, {1, 2, 3, 4, 5, 6}},
        {"surname", "*meier*", false, false, false, "__-__-____", "__-__-____", 0, 0, {1, 3}},
        {"given name", "*ANNA*", false, false, false, "__-__-____", "__-__-____", 0, 0, {2}},
        {"quote", "*o'n*", false, false, false, "__-__-____", "__-__-____", 0, 0, {5}},
        {"percent is a plain character", "*%*", false, false, false, "__-__-____", "__-__-____", 0, 0, {6}},
        {"percent alone is a character anywhere", "%", false, false, false, "__-__-____", "__-__-____", 0, 0, {6}},
        {"bracket", "*[*", false, false, false, "__-__-____", "__-__-____", 0, 0, {}},
        {"marked", "*", true, false, false, "__-__-____", "__-__-____", 0, 0, {3, 5}},
        {"male", "*", false, true, false, "__-__-____", "__-__-____", 0, 0, {1, 5, 6}},
        {"both sexes: no condition", "*", false, true, true, "__-__-____", "__-__-____", 0, 0, {1, 2, 3, 4, 5, 6}},
        // Born in the window or wholly unknown; died in it or unknown.
        {"window", "*", false, false, false, "01-01-1820", "31-12-1920", 0, 0, {1, 2, 3, 5}},
        {"from only", "*", false, false, false, "01-01-1840", "__-__-____", 0, 0, {1, 2, 3, 6}},
        {"to only: an open start", "*", false, false, false, "__-__-____", "31-12-1905", 0, 0, {2, 3, 4, 5, 6}},
        {"invalid boxes: no condition", "*", false, false, false, "31-02-1850", "xx", 0, 0, {1, 2, 3, 4, 5, 6}},
        {"left out", "*", false, false, false, "__-__-____", "__-__-____", 1, 0, {2, 3, 4, 5, 6}},
        {"kept beside the filter", "*meier*", false, false, false, "__-__-____", "__-__-____", 1, 4, {3, 4}},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        const Saetze::Personenfilter p =
            Personwahl_filter(QString::fromLatin1(f.text), f.markiert, f.m, f.w, QString::fromLatin1(f.von),
                              QString::fromLatin1(f.bis), f.auslassen, f.behalten);
        Abfrage a;
        // The call returns the statement and fills a.werte with the values for its placeholders.
        // It has to come before openDynaset, which needs both.
        a.sql = p.abfrage(a.werte);
        QList<qint64> n;
        auto ds = kd().openDynaset(a.sql, a.werte);
        if (ds->recordCount() > 0)
            for (ds->moveFirst(); !ds->eof(); ds->moveNext())
                n << ds->field(QStringLiteral("Counter")).toInt();
        // The table states who is found and not in which order, so the numbers are sorted before
        // they are compared.
        std::sort(n.begin(), n.end());
        EXPECT_EQ(n, f.erwartet);
        // A statement without a single quote holds no text literal, so the search text can have
        // reached it as a bound value alone.
        EXPECT_FALSE(a.sql.contains(u'\'')) << a.sql.toStdString();
    }

    // The dialog's search box: Enter makes the text a pattern and the quote is no SQL.
    Personform d(auftrag(Personwahlmodus::Keiner));
    kind<QLineEdit>(&d, "Presse")->setText(QStringLiteral(" o'n "));
    // Return trims the text and puts an asterisk on both sides: " o'n " becomes "*o'n*", which
    // finds O'Neil in the middle of the name.
    QTest::keyClick(kind<QLineEdit>(&d, "Presse"), Qt::Key_Return);
    EXPECT_EQ(kind<QLineEdit>(&d, "Presse")->text(), QStringLiteral("*o'n*"));
    EXPECT_EQ(eintraege(kind<QAbstractItemView>(&d, "Personenliste")), (QList<qint64>{5}));
    EXPECT_TRUE(fragen->gestellt.empty());
    // The quote and braces cannot be typed.
    kind<QLineEdit>(&d, "Presse")->clear();
    // The keys are typed one by one, because setText, as used above for the quote, does not go
    // through the check on typed characters. Of a, quote, brace, b, brace, only the two letters
    // remain.
    QTest::keyClicks(kind<QLineEdit>(&d, "Presse"), QStringLiteral("a'{b}"));
    EXPECT_EQ(kind<QLineEdit>(&d, "Presse")->text(), QStringLiteral("ab"));
    // One sex box at a time, the list by list name; the reset clears every filter.
    kind<QLineEdit>(&d, "Presse")->setText(QStringLiteral("*"));
    kind<QCheckBox>(&d, "geschlechtfilter", 0)->click();
    // Box 0 stands for men and box 1 for women. Ticking the second clears the first, so the list
    // then holds the three women by list name: Lang, Meier, Roth.
    kind<QCheckBox>(&d, "geschlechtfilter", 1)->click();
    EXPECT_FALSE(kind<QCheckBox>(&d, "geschlechtfilter", 0)->isChecked());
    EXPECT_EQ(eintraege(kind<QAbstractItemView>(&d, "Personenliste")), (QList<qint64>{4, 3, 2}));
    // Mark and date are set here without looking at the list; they are there so that the reset has
    // every kind of filter to clear. Afterwards all six persons are back, in list name order from
    // 100%ig to Roth.
    kind<QCheckBox>(&d, "Filtermarker")->setChecked(true);
    kind<QLineEdit>(&d, "Presse_Datum", 0)->setText(QStringLiteral("01-01-1900"));
    d.Filter_Reset();
    EXPECT_FALSE(kind<QCheckBox>(&d, "geschlechtfilter", 1)->isChecked() || kind<QCheckBox>(&d, "Filtermarker")->isChecked());
    EXPECT_EQ(kind<QLineEdit>(&d, "Presse_Datum", 0)->text(), QStringLiteral("__-__-____"));
    EXPECT_EQ(eintraege(kind<QAbstractItemView>(&d, "Personenliste")), (QList<qint64>{6, 4, 1, 3, 5, 2}));
}

// The list reads its rows as it shows them: End, Up, Home and Down move through every row in list
// order, and Return on the list picks the row it shows, with the text it shows.
TEST_F(Personwahl, KeysMoveThroughTheListAndReturnPicksTheRowShown)
{
    Personform d(auftrag(Personwahlmodus::Keiner));
    d.show();
    auto* liste = kind<QAbstractItemView>(&d, "Personenliste");
    const QList<qint64> l = eintraege(liste);
    ASSERT_EQ(l, (QList<qint64>{6, 4, 1, 3, 5, 2}));
    // Reads the current row anew at each call, so that one lambda serves after every key. In the
    // order 6, 4, 1, 3, 5, 2 the keys End, Up, Home and Down must lead to 2, 5, 6 and 4.
    const auto aktuell = [liste] { return liste->currentIndex().data(Qt::UserRole).toLongLong(); };
    liste->setFocus();
    QTest::keyClick(liste, Qt::Key_End);
    EXPECT_EQ(aktuell(), 2);
    QTest::keyClick(liste, Qt::Key_Up);
    EXPECT_EQ(aktuell(), 5);
    QTest::keyClick(liste, Qt::Key_Home);
    EXPECT_EQ(aktuell(), 6);
    QTest::keyClick(liste, Qt::Key_Down);
    EXPECT_EQ(aktuell(), 4);
    // The text is taken before Return, because the request handed back must carry exactly what the
    // row showed at that moment.
    const QString gezeigt = liste->currentIndex().data().toString();
    EXPECT_FALSE(gezeigt.trimmed().isEmpty());
    QTest::keyClick(liste, Qt::Key_Return);
    EXPECT_EQ(d.result(), QDialog::Accepted);
    EXPECT_TRUE(d.auftrag().gewaehlt);
    EXPECT_EQ(d.auftrag().person, 4);
    EXPECT_EQ(d.auftrag().listentext, gezeigt);
}

TEST_F(Personwahl, DateBoxEnterCompletesChecksAndFilters)
{
    Personform d(auftrag(Personwahlmodus::Keiner));
    kind<QLineEdit>(&d, "Presse_Datum", 0)->setText(QStringLiteral("__-__-1840"));
    QTest::keyClick(kind<QLineEdit>(&d, "Presse_Datum", 0), Qt::Key_Return);
    EXPECT_EQ(kind<QLineEdit>(&d, "Presse_Datum", 0)->text(), QStringLiteral("01-01-1840"));
    // The upper box is completed to the end of the year, the lower one above to its start. Each
    // Return completes its own box and then filters with both.
    kind<QLineEdit>(&d, "Presse_Datum", 1)->setText(QStringLiteral("__-__-1909"));
    QTest::keyClick(kind<QLineEdit>(&d, "Presse_Datum", 1), Qt::Key_Return);
    EXPECT_EQ(kind<QLineEdit>(&d, "Presse_Datum", 1)->text(), QStringLiteral("31-12-1909"));
    QList<qint64> l = eintraege(kind<QAbstractItemView>(&d, "Personenliste"));
    std::sort(l.begin(), l.end());
    // Hans misses the limit 31-12-1909 by two days. Paul was born before 1840 and Eva earlier
    // still. Otto, born in 2000, falls out now that both limits are set, though his death is
    // unknown. Anna, with a birth in the window and an unknown death, and Kim, with no date at
    // all, remain.
    EXPECT_EQ(l, (QList<qint64>{2, 3}));
    // An unreadable date: text 1061, the list stays.
    kind<QLineEdit>(&d, "Presse_Datum", 1)->setText(QStringLiteral("31-02-1909"));
    d.datum_enter(1);
    ASSERT_EQ(fragen->gestellt.size(), 1u);
    EXPECT_EQ(fragen->gestellt[0].text, T(1061));
    // The two rows are those of the last valid filter. A refused date must neither empty the list
    // nor lift the condition and bring back all six persons.
    EXPECT_EQ(eintraege(kind<QAbstractItemView>(&d, "Personenliste")).size(), 2);
}

TEST_F(Personwahl, EventModeRolesAreReadAndWrittenExactly)
{
    Personform d(auftrag(Personwahlmodus::EreignisseForm, 1));
    // A saved event opens the dialog for several persons: picks gather in a second list under the
    // chosen role and are written on OK.
    EXPECT_FALSE(d.einzeln());
    EXPECT_TRUE(kind<QLabel>(&d, "Ereignislabel")->text().startsWith(QStringLiteral("1875-06-01 | Hochzeit")));
    QStringList texte;
    for (int i = 0; i < kind<QComboBox>(&d, "Personenarten")->count(); ++i)
        texte << kind<QComboBox>(&d, "Personenarten")->itemText(i);
    EXPECT_EQ(texte, (QStringList{T(1782), T(1784), T(1801), T(1805)}));
    // The main person is selected: "d" only, never the "D" row.
    EXPECT_EQ(kind<QComboBox>(&d, "Personenarten")->currentData().toInt(), -1);
    // The rows "d" and "D" must be told apart by case. A comparison that ignores case would show
    // Kim, 3, among the main persons, and saving would then change her role.
    EXPECT_EQ(eintraege(kind<QListWidget>(&d, "Personenwahl")), (QList<qint64>{1, 2}));
    rolle(d, 0);
    EXPECT_EQ(eintraege(kind<QListWidget>(&d, "Personenwahl")), (QList<qint64>{3}));
    rolle(d, 1801);
    EXPECT_EQ(eintraege(kind<QListWidget>(&d, "Personenwahl")), (QList<qint64>{4}));

    // OK stays disabled until a person of the list is clicked, also after removing an entry.
    rolle(d, 0);
    // Removing an entry is a change, yet it does not enable OK by itself: both the button and ok()
    // wait for a click on a person in the list.
    d.wahl_entfernen(0);
    EXPECT_FALSE(kind<QPushButton>(&d, "OK", 1)->isEnabled());
    EXPECT_FALSE(d.ok());
    // An unsaved pick is dropped by a role change.
    klicken(d, 6);
    EXPECT_TRUE(kind<QPushButton>(&d, "OK", 0)->isEnabled() && kind<QPushButton>(&d, "OK", 1)->isEnabled());
    d.person_waehlen();
    EXPECT_EQ(eintraege(kind<QListWidget>(&d, "Personenwahl")), (QList<qint64>{6}));
    rolle(d, -1);
    // Going to the main persons and back reads the participants from the database again. Otto,
    // picked but not saved, is gone, and Kim is back because her removal was not saved either.
    rolle(d, 0);
    EXPECT_EQ(eintraege(kind<QListWidget>(&d, "Personenwahl")), (QList<qint64>{3}));
    // Removing Kim and adding Otto and Paul rewrites the "D" rows only.
    d.wahl_entfernen(0);
    // Removing an entry makes the removed person the current row of the chooser's list.
    EXPECT_EQ(kind<QAbstractItemView>(&d, "Personenliste")->currentIndex().data(Qt::UserRole).toLongLong(), 3);
    // Otto comes twice on purpose. The second pick finds him listed already and changes nothing,
    // so the list stays at Otto and Paul.
    for (qint64 p : {6, 5, 6}) {
        klicken(d, p);
        d.person_waehlen();
    }
    EXPECT_EQ(eintraege(kind<QListWidget>(&d, "Personenwahl")), (QList<qint64>{6, 5}));
    EXPECT_TRUE(d.ok());
    // The new "D" rows stand behind the others because Kim's row was deleted and two were
    // inserted. The rows for 1, 2 and 4 keep their places, so the other roles were not rewritten,
    // and event 2 below is untouched as well.
    EXPECT_EQ(rollen(1), (QStringList{QStringLiteral("1:d"), QStringLiteral("2:d"), QString(QStringLiteral("4:")) + QChar(1),
                                      QStringLiteral("6:D"), QStringLiteral("5:D")}));
    EXPECT_EQ(rollen(2), (QStringList{QStringLiteral("1:d")}));
    EXPECT_TRUE(d.gewaehlt());

    // Cancel writes nothing.
    Personform c(auftrag(Personwahlmodus::Kurzeingabeform, 1));
    rolle(c, -1);
    c.wahl_entfernen(0);
    klicken(c, 6);
    // Here a main person was removed and another person clicked before the dialog is dismissed.
    // The five rows written above must still be there.
    c.reject();
    EXPECT_EQ(rollen(1).size(), 5);
    EXPECT_FALSE(c.auftrag().gewaehlt);
}

TEST_F(Personwahl, MainPersonMaximumAsksBeforeReplacingTheFirst)
{
    // Both answers run against the same event. The reject at the end of each pass leaves the
    // database alone, so the second pass again starts from the main persons 1 and 2.
    for (const int antwort : {Ui::ErgAbbrechen, Ui::ErgOK}) {
        SCOPED_TRACE(antwort);
        Personform d(auftrag(Personwahlmodus::EreignisseForm, 1));
        // The dialog opens on the main persons, and event 1 already has the two that its kind
        // allows. Paul would be the third, which leads to the question; OK puts him in the place
        // of Hans and keeps Anna second.
        klicken(d, 5);
        fragen->gestellt.clear();
        fragen->antworten = {antwort};
        d.person_waehlen();
        ASSERT_EQ(fragen->gestellt.size(), 1u);
        EXPECT_EQ(fragen->gestellt[0].text, QStringLiteral("Wollen Sie wirklich die Hauptperson ändern?"));
        EXPECT_EQ(fragen->gestellt[0].knoepfe, Ui::OKAbbrechen);
        EXPECT_EQ(fragen->gestellt[0].vorgabe, 2);
        EXPECT_EQ(eintraege(kind<QListWidget>(&d, "Personenwahl")),
                  antwort == Ui::ErgOK ? (QList<qint64>{5, 2}) : (QList<qint64>{1, 2}));
        d.reject();
    }
    // The kind of event 2 allows one main person and has no roles of its own.
    Personform g(auftrag(Personwahlmodus::EreignisseForm, 2));
    EXPECT_EQ(kind<QComboBox>(&g, "Personenarten")->count(), 2);
    klicken(g, 2);
    // With a maximum of one, any second main person already leads to the question. OK replaces
    // Hans by Anna, so that after saving event 2 has a single row.
    fragen->antworten = {Ui::ErgOK};
    g.person_waehlen();
    EXPECT_TRUE(g.ok());
    EXPECT_EQ(rollen(2), (QStringList{QStringLiteral("2:d")}));
}

TEST_F(Personwahl, FamilyModeRewritesTheMembers)
{
    Personwahlauftrag a = auftrag(Personwahlmodus::Familienform);
    a.familie = 7;
    Personform d(a);
    // A family has no roles to choose from, so the box holds one fixed entry and the label for the
    // event stays hidden.
    ASSERT_EQ(kind<QComboBox>(&d, "Personenarten")->count(), 1);
    EXPECT_EQ(kind<QComboBox>(&d, "Personenarten")->itemText(0), QStringLiteral("Startperson"));
    EXPECT_FALSE(kind<QLabel>(&d, "Ereignislabel")->isVisibleTo(&d));
    // The missing person 9 is not listed.
    EXPECT_EQ(eintraege(kind<QListWidget>(&d, "Personenwahl")), (QList<qint64>{3, 4}));
    d.wahl_entfernen(0);
    klicken(d, 1);
    d.person_waehlen();
    klicken(d, 2);
    d.person_waehlen();
    EXPECT_TRUE(d.ok());
    // Eva stays from the old list and the two new members follow in the order they were picked.
    // Saving writes the list as the dialog shows it, so the link to the missing person 9 is gone
    // too.
    EXPECT_EQ(familie(7), (QList<qint64>{4, 1, 2}));
    // Rewriting the members must be limited to links of kind 'F'. The one link of kind 'E' shows
    // that the deletion did not reach further.
    EXPECT_EQ(zahl(QStringLiteral("SELECT COUNT(*) FROM Daten_DS WHERE Art = 'E'")), 1);

    Personform c(a);
    c.wahl_entfernen(0);
    klicken(c, 5);
    c.person_waehlen();
    c.reject();
    EXPECT_EQ(familie(7), (QList<qint64>{4, 1, 2}));
}

TEST_F(Personwahl, SingleModesHandTheClickedPersonBack)
{
    // Spouse: the opposite sex, the dates' window, the person left out, the spouse entered kept.
    Personwahlauftrag s = auftrag(Personwahlmodus::Kurzeingabeehepartner);
    // Hans, for whom a spouse is sought, must not be offered himself. Eva plays the spouse already
    // entered: born in 1700, she lies outside the window and would vanish from the list without
    // behalten.
    s.auslassen = 1;
    s.behalten = 4;
    s.maennlich = true;
    s.vornamen = QStringLiteral("Hans");
    s.nachnamen = QStringLiteral("Meier");
    s.lebensdaten[0] = QStringLiteral("10-05-1850");
    s.lebensdaten[3] = QStringLiteral("02-01-1910");
    {
        Personform d(s);
        // In the modes for one person the dialog writes no roles. It hands the person back in its
        // request, so the box for the roles is hidden.
        EXPECT_TRUE(d.einzeln());
        EXPECT_TRUE(kind<QPushButton>(&d, "OK", 0)->isVisibleTo(&d));
        EXPECT_FALSE(kind<QComboBox>(&d, "Personenarten")->isVisibleTo(&d));
        EXPECT_TRUE(kind<QCheckBox>(&d, "geschlechtfilter", 1)->isChecked());
        EXPECT_FALSE(kind<QCheckBox>(&d, "geschlechtfilter", 0)->isChecked());
        EXPECT_EQ(kind<QLineEdit>(&d, "Presse_Datum", 0)->text(), QStringLiteral("17-05-1820"));
        EXPECT_EQ(kind<QLineEdit>(&d, "Presse_Datum", 1)->text(), QStringLiteral("18-12-1969"));
        EXPECT_EQ(d.windowTitle(), QString(QStringLiteral("T8209 Hans Meier *10-05-1850 \u202002-01-1910")));
        QList<qint64> l = eintraege(kind<QAbstractItemView>(&d, "Personenliste"));
        std::sort(l.begin(), l.end());
        // Anna was born inside the window and Kim has no dates, so both pass the filter. Eva does
        // not and is there as the kept person, which also makes her the current row.
        EXPECT_EQ(l, (QList<qint64>{2, 3, 4}));
        EXPECT_EQ(kind<QAbstractItemView>(&d, "Personenliste")->currentIndex().data(Qt::UserRole).toLongLong(), 4);
        // A double-click picks and closes.
        klicken(d, 2);
        // In these modes a pick closes the dialog as accepted, while in the modes for several
        // persons the same call adds to the list and leaves the dialog open.
        d.person_waehlen();
        EXPECT_EQ(d.result(), QDialog::Accepted);
        EXPECT_TRUE(d.auftrag().gewaehlt);
        EXPECT_EQ(d.auftrag().person, 2);
        EXPECT_EQ(d.auftrag().listentext, QStringLiteral("Roth, Anna"));
    }
    // Without dates: women only, no date condition.
    s.lebensdaten[0] = s.lebensdaten[3] = QString();
    // Without a person to keep, a count of three shows that it is the missing date condition that
    // lets Eva in.
    s.behalten = 0;
    {
        Personform d(s);
        EXPECT_EQ(kind<QLineEdit>(&d, "Presse_Datum", 0)->text(), QStringLiteral("__-__-____"));
        EXPECT_EQ(eintraege(kind<QAbstractItemView>(&d, "Personenliste")).size(), 3);
    }
    // The spouse's sex for a woman.
    s.maennlich = false;
    s.auslassen = 2;
    {
        Personform frau(s);
        EXPECT_TRUE(kind<QCheckBox>(&frau, "geschlechtfilter", 0)->isChecked());
    }

    // Chart box: the list starts on the box's person; Cancel gives no one.
    Personwahlauftrag t = auftrag(Personwahlmodus::Stammbaumformtafel);
    t.tafel = 5;
    {
        Personform d(t);
        EXPECT_EQ(kind<QAbstractItemView>(&d, "Personenliste")->currentIndex().data(Qt::UserRole).toLongLong(), 5);
        // The row for person 5 is set when the dialog opens, but that is a starting point and not
        // a choice. OK waits for a click, so nobody can be accepted by accident.
        EXPECT_FALSE(kind<QPushButton>(&d, "OK", 0)->isEnabled());
        klicken(d, 5);
        d.reject();
        EXPECT_FALSE(d.auftrag().gewaehlt);
        // The click before the reject must not come through: a caller that looked at the number
        // alone would otherwise take the person although the user cancelled.
        EXPECT_EQ(d.auftrag().person, 0);
        Personform e(t);
        klicken(e, 3);
        EXPECT_TRUE(e.ok());
        EXPECT_EQ(e.auftrag().person, 3);
    }
    // An event not saved yet: single pick, nothing written.
    const QStringList vorher = rollen(0);
    Personform n(auftrag(Personwahlmodus::Kurzeingabeform, 0));
    EXPECT_TRUE(n.einzeln());
    klicken(n, 3);
    EXPECT_TRUE(n.ok());
    EXPECT_EQ(rollen(0), vorher);

    // Copying a free tree: the chooser closes at once, nothing picked or written.
    Personform f(auftrag(Personwahlmodus::FStkopieren));
    // exec would block the test if the dialog waited for the user. Its return, with the result
    // Rejected, shows that the dialog closed by itself.
    EXPECT_EQ(f.exec(), QDialog::Rejected);
    EXPECT_FALSE(f.auftrag().gewaehlt);
    EXPECT_EQ(rollen(1).size(), 4);
    EXPECT_EQ(familie(7).size(), 3);
}

// ---- Gallery copy ------------------------------------------------------------------------------------

// The gallery window as the copy sees it: it records the calls and stores a page as the window
// would, by copying the loaded page's rows to the new gallery.
struct Fakeseiten : Galerieseiten {
    // The fields form a small state. The gezeigt field is the page the window shows and is not
    // changed by loading, while galerie and seite remember the last page loaded. They start at 0
    // and -1, which match no stored page, so saving before loading would copy nothing.
    db::Database& kd;
    int gezeigt = 1;
    qint64 galerie = 0;
    int seite = -1;
    QStringList aufrufe;
    explicit Fakeseiten(db::Database& d) : kd(d) {}
    int aktuelle_seite() const override { return gezeigt; }
    bool seite_laden(qint64 g, int s) override
    {
        // Remembers the page for seite_speichern_unter, which is told the new gallery's number but
        // not where the rows come from. The calls must therefore come in pairs: load a page, then
        // save it.
        galerie = g;
        seite = s;
        aufrufe << QStringLiteral("laden %1/%2").arg(g).arg(s);
        return true;
    }
    void seite_speichern_unter(qint64 neu) override
    {
        aufrufe << QStringLiteral("speichern %1/%2").arg(neu).arg(seite);
        // Copies the rows of the loaded page and keeps their page number, so page 2 with its two
        // rows becomes page 2 of the new gallery.
        kd.execute(QStringLiteral("INSERT INTO Galerie_DS (Galerie, Seite, Quelle, Quelle_Art) SELECT ?1, Seite, Quelle, "
                                  "Quelle_Art FROM Galerie_DS WHERE Galerie = ?2 AND Seite = ?3"),
                   {db::Value(neu), db::Value(galerie), db::Value(qint64(seite))});
    }
    void zeigen(qint64 g, int s, const QString& titel) override
    {
        aufrufe << QStringLiteral("zeigen %1/%2 %3").arg(g).arg(s).arg(titel);
    }
};

class Galeriekopie_test : public Personwahl {
protected:
    void SetUp() override
    {
        // The family's data comes first, since the galleries below belong to family 7 and to
        // person 2. The gallery numbers 1 and 3 leave 2 free, and the tests expect a new gallery
        // to take that gap.
        Personwahl::SetUp();
        // Gallery 1 of the family 7 with pages 0 to 2; person 2's own gallery 3 with one page.
        kd().execute(QStringLiteral("INSERT INTO Galerie (Counter, Name, Quelle, Quelle_Art, Hintergrundbild) VALUES "
                                    "(1, 'Familie', 7, 'F', 'Wald.gif'), (3, 'Anna', 2, 'D', 'Buch.gif')"));
        kd().execute(QStringLiteral("INSERT INTO Galerie_DS (Galerie, Seite, Quelle, Quelle_Art) VALUES "
                                    "(1, 0, 11, 'B'), (1, 1, 12, 'B'), (1, 2, 13, 'B'), (1, 2, 14, 'B'), (3, 0, 31, 'B')"));
    }
    QString galerie_von(qint64 person)
    {
        auto ds = kd().openDynaset(QStringLiteral("SELECT Counter, Name, Hintergrundbild FROM Galerie WHERE Quelle = ?1 AND "
                                                  "Quelle_Art = 'D'"),
                                   {db::Value(person)});
        // Requires exactly one gallery. None or several give their count as text, so a copy that
        // left the old gallery beside the new one would fail as "2 galleries" and not pass on the
        // first row found.
        if (ds->recordCount() != 1)
            return QStringLiteral("%1 galleries").arg(ds->recordCount());
        ds->moveFirst();
        return QStringLiteral("%1 %2 %3")
            .arg(ds->field(QStringLiteral("Counter")).toInt())
            .arg(ds->field(QStringLiteral("Name")).text(), ds->field(QStringLiteral("Hintergrundbild")).text());
    }
};

TEST_F(Galeriekopie_test, CopiesEveryPageToANewGalleryOfThePerson)
{
    Fakeseiten f(kd());
    EXPECT_EQ(Galerie_kopieren(kd(), f, 1, 1), Galeriekopie::Kopiert);
    EXPECT_EQ(galerie_von(1), QStringLiteral("2 Meier, Hans Wald.gif"));  // the lowest free number
    // Each page is loaded and saved before the next one. At the end the new gallery is shown on
    // page 1, the page that the fake window reports as current, and not on the last page copied.
    EXPECT_EQ(f.aufrufe, (QStringList{QStringLiteral("laden 1/0"), QStringLiteral("speichern 2/0"), QStringLiteral("laden 1/1"),
                                      QStringLiteral("speichern 2/1"), QStringLiteral("laden 1/2"),
                                      QStringLiteral("speichern 2/2"), QStringLiteral("zeigen 2/1 T3508Meier, Hans")}));
    // Four rows on three pages: page 2 has two, so a copy that took one row a page would stop at
    // three. The source must still have its four.
    EXPECT_EQ(zahl(QStringLiteral("SELECT COUNT(*) FROM Galerie_DS WHERE Galerie = 2")), 4);
    EXPECT_EQ(zahl(QStringLiteral("SELECT COUNT(*) FROM Galerie_DS WHERE Galerie = 1")), 4);
    ASSERT_EQ(fragen->gestellt.size(), 1u);
    EXPECT_EQ(fragen->gestellt[0].text, T(4757));
}

TEST_F(Galeriekopie_test, AnOwnGalleryIsReplacedOnlyAfterBothQuestions)
{
    // The rows share one database, so the order matters: the two cancelled ones leave Anna's
    // gallery 3 in place for the next, and the row that deletes it comes last. That row has a
    // third OK ready because a finished copy also shows text 4757.
    struct Fall {
        const char* name;
        std::vector<int> antworten;
        Galeriekopie ergebnis;
        const char* danach;
        int alte_seiten;
    } const faelle[] = {
        {"Cancel at 4758", {Ui::ErgAbbrechen}, Galeriekopie::Abgebrochen, "3 Anna Buch.gif", 1},
        {"Cancel at 1021", {Ui::ErgOK, Ui::ErgAbbrechen}, Galeriekopie::Abgebrochen, "3 Anna Buch.gif", 1},
        {"OK at both", {Ui::ErgOK, Ui::ErgOK, Ui::ErgOK}, Galeriekopie::Kopiert, "2 Roth, Anna Wald.gif", 0},
    };
    for (const Fall& x : faelle) {
        SCOPED_TRACE(x.name);
        fragen->gestellt.clear();
        fragen->antworten.assign(x.antworten.begin(), x.antworten.end());
        Fakeseiten f(kd());
        EXPECT_EQ(Galerie_kopieren(kd(), f, 1, 2), x.ergebnis);
        EXPECT_EQ(galerie_von(2), QString::fromUtf8(x.danach));
        // A gallery and its pages are stored in two tables. After a replacement no page row of the
        // old number may be left, or a later gallery that gets the number 3 would take over those
        // pages.
        EXPECT_EQ(zahl(QStringLiteral("SELECT COUNT(*) FROM Galerie_DS WHERE Galerie = 3")), x.alte_seiten);
        ASSERT_GE(fragen->gestellt.size(), 1u);
        EXPECT_EQ(fragen->gestellt[0].text, T(4758));
        EXPECT_EQ(fragen->gestellt[0].vorgabe, 2);
        if (fragen->gestellt.size() > 1) {
            EXPECT_EQ(fragen->gestellt[1].text, T(1021));
            EXPECT_EQ(fragen->gestellt[1].symbol, Ui::Stopp);
        }
        // The window is not touched until both questions are answered with OK. A cancelled copy
        // must not even load a page, as that would change what the user sees.
        EXPECT_EQ(f.aufrufe.isEmpty(), x.ergebnis != Galeriekopie::Kopiert);
    }
}

TEST_F(Galeriekopie_test, AMissingSourceOrTheOwnGalleryLeavesEverythingAsItWas)
{
    Fakeseiten f(kd());
    // Anna has a gallery that a copy would replace. The missing source has to be noticed before
    // anything is deleted or asked, otherwise she would lose her gallery and get nothing for it.
    EXPECT_EQ(Galerie_kopieren(kd(), f, 99, 2), Galeriekopie::Keine_Quelle);
    EXPECT_EQ(galerie_von(2), QStringLiteral("3 Anna Buch.gif"));
    EXPECT_EQ(zahl(QStringLiteral("SELECT COUNT(*) FROM Galerie_DS WHERE Galerie = 3")), 1);
    // Copying Anna's gallery to Anna would delete the source.
    EXPECT_EQ(Galerie_kopieren(kd(), f, 3, 2), Galeriekopie::Abgebrochen);
    EXPECT_EQ(galerie_von(2), QStringLiteral("3 Anna Buch.gif"));
    EXPECT_EQ(zahl(QStringLiteral("SELECT COUNT(*) FROM Galerie_DS WHERE Galerie = 3")), 1);
    EXPECT_TRUE(fragen->gestellt.empty());
    EXPECT_TRUE(f.aufrufe.isEmpty());
}

TEST_F(Galeriekopie_test, TheChooserCopiesForThePickedPersonOnly)
{
    Fakeseiten f(kd());
    Personwahlauftrag a = auftrag(Personwahlmodus::Galerie_kopieren);
    a.galerie = 1;
    // The request holds a pointer to the window's pages and does not own them, so the fake is
    // declared before the dialogs and outlives them.
    a.seiten = &f;
    {
        Personform d(a);
        EXPECT_TRUE(d.einzeln());
        klicken(d, 4);
        // Eva is clicked but the dialog is dismissed, so no gallery may come into being. The block
        // ends the first dialog before the second one is opened with the same request.
        d.reject();
    }
    EXPECT_EQ(galerie_von(4), QStringLiteral("0 galleries"));
    Personform d(a);
    klicken(d, 4);
    // The copy is made as part of ok(), so the new gallery exists once the call returns and the
    // caller has nothing left to do.
    EXPECT_TRUE(d.ok());
    EXPECT_EQ(galerie_von(4), QStringLiteral("2 Lang, Eva Wald.gif"));
    EXPECT_EQ(d.auftrag().person, 4);
}

// ---- Opened by name --------------------------------------------------------------------------------

// The chooser through the opener: the script drives the dialog that the opener shows.
class Personwahl_aufruf : public Personwahl {
protected:
    // Each test puts here what the user would do. The script set up below calls it while the
    // opener waits for the dialog, so it may refer to local variables of the test.
    std::function<void(Personform&)> handeln;
    std::unique_ptr<Container> c;

    void SetUp() override
    {
        Personwahl::SetUp();
        setIni(QStringLiteral("Ansicht"), QStringLiteral("Autospeicherung"), QStringLiteral("0"));
        setIni(QStringLiteral("Ansicht"), QStringLiteral("Ehepartnerauto"), QStringLiteral("0"));
        Referenzfenster_registrieren(Programm::zustand(), Datenbankmodul::offen());
        // The opener reports a modal window by name. The script looks for the open Personform
        // among the top-level widgets, runs the test's steps on it and returns the dialog's own
        // result as the answer. Any other question gets a default answer.
        Ui::setSkript([this](const Ui::Frage& f) {
            Ui::Antwort a;
            if (f.art == Ui::Frage::Art::Modal && f.text == QLatin1String("Personform"))
                for (QWidget* w : QApplication::topLevelWidgets())
                    if (auto* d = qobject_cast<Personform*>(w); d && handeln) {
                        handeln(*d);
                        a.ergebnis = d->result();
                    }
            return a;
        });
    }
    void TearDown() override
    {
        // The order counts. The container was given the program state and the open databases, so
        // it goes before the base fixture clears up. Widgets marked for later deletion are then
        // destroyed at once, as no event loop runs that would do it. The script refers to this
        // fixture and must be gone before the fixture is.
        c.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        Ui::setSkript({});
        Speichern_Status(0, -1);
        Personwahl::TearDown();
    }
};

TEST_F(Personwahl_aufruf, TheRequestReachesTheDialogAndTheResultComesBack)
{
    Personwahlauftrag s = auftrag(Personwahlmodus::Kurzeingabeehepartner);
    s.auslassen = 1;
    s.behalten = 4;
    s.maennlich = true;
    Personwahlauftrag gesehen;
    // The request is copied from inside the dialog, which shows what really arrived there. Looking
    // at the result would not do, since that already contains the person picked.
    handeln = [&](Personform& d) {
        gesehen = d.auftrag();
        klicken(d, 2);
        d.ok();
    };
    const Personwahlauftrag r = Personwahl_oeffnen(s);
    EXPECT_EQ(gesehen.modus, Personwahlmodus::Kurzeingabeehepartner);
    EXPECT_EQ(gesehen.behalten, 4);
    EXPECT_EQ(gesehen.auslassen, 1);
    EXPECT_TRUE(r.gewaehlt);
    EXPECT_EQ(r.person, 2);
    EXPECT_EQ(r.listentext, QStringLiteral("Roth, Anna"));
    EXPECT_EQ(personwahlauftrag().person, 0);  // nothing left for the next caller

    // The same request is opened again after a successful choice. A cancelled dialog must come
    // back without a choice, and nothing of the earlier result may show through.
    handeln = [](Personform& d) { d.reject(); };
    EXPECT_FALSE(Personwahl_oeffnen(s).gewaehlt);
}

TEST_F(Personwahl_aufruf, EachModeThroughTheRequest)
{
    kd().execute(QStringLiteral("INSERT INTO Galerie (Counter, Name, Quelle, Quelle_Art, Hintergrundbild) VALUES "
                                "(1, 'Familie', 7, 'F', 'Wald.gif')"));
    Fakeseiten seiten(kd());
    // The rows run one after another on the same database, so each one expects what those before
    // it have left. The roles changed in the first row and the gallery made in the third therefore
    // appear in the later rows as well.
    struct Fall {
        const char* name;
        Personwahlauftrag auftrag;
        qint64 start;  // the list's current person when the dialog opens (0: not checked)
        qint64 klick;
        bool gewaehlt;
        QStringList rollen_1;
        qint64 galerie_4;  // galleries of person 4 afterwards
    };
    Personwahlauftrag quick = auftrag(Personwahlmodus::Kurzeingabeform, 1);
    Personwahlauftrag tafel = auftrag(Personwahlmodus::Stammbaumformtafel);
    tafel.tafel = 5;
    Personwahlauftrag galerie = auftrag(Personwahlmodus::Galerie_kopieren);
    galerie.galerie = 1;
    galerie.seiten = &seiten;
    // Otto replaces Hans as the first main person; the other roles' rows stay.
    const QStringList neu{QStringLiteral("3:D"), QStringLiteral("4:") + QChar(1), QStringLiteral("6:d"), QStringLiteral("2:d")};
    const Fall faelle[] = {
        {"quick entry: the main persons of its event", quick, 0, 6, true, neu, 0},
        {"chart box", tafel, 5, 3, true, neu, 0},
        {"gallery copy", galerie, 0, 4, true, neu, 1},
        {"free tree copy: nothing", auftrag(Personwahlmodus::FStkopieren), 0, 2, false, neu, 1},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        qint64 start = 0;
        handeln = [&](Personform& d) {
            if (kind<QAbstractItemView>(&d, "Personenliste")->currentIndex().isValid())
                start = kind<QAbstractItemView>(&d, "Personenliste")->currentIndex().data(Qt::UserRole).toLongLong();
            // This mode chooses nobody, so the script leaves the dialog alone. The person given in
            // its row of the table is not clicked.
            if (d.auftrag().modus == Personwahlmodus::FStkopieren)
                return;
            klicken(d, f.klick);
            // Where several persons can be chosen, a click alone does not add anyone to the list
            // and the pick has to follow. In the modes for one person the pick would already close
            // the dialog, so there the click and ok() are enough.
            if (!d.einzeln()) {
                fragen->antworten = {Ui::ErgOK};  // the main-person maximum
                d.person_waehlen();
            }
            d.ok();
        };
        const Personwahlauftrag r = Personwahl_oeffnen(f.auftrag);
        if (f.start != 0) {
            EXPECT_EQ(start, f.start);
        }
        EXPECT_EQ(r.gewaehlt, f.gewaehlt);
        // The person clicked comes back in each mode that makes a choice, also in quick entry,
        // where the dialog writes the roles itself. Without a choice the number must be 0.
        EXPECT_EQ(r.person, f.gewaehlt ? f.klick : 0);
        EXPECT_EQ(rollen(1), f.rollen_1);
        EXPECT_EQ(zahl(QStringLiteral("SELECT COUNT(*) FROM Galerie WHERE Quelle = 4 AND Quelle_Art = 'D'")), f.galerie_4);
    }
}

TEST_F(Personwahl_aufruf, EventsWindowPlusEditsTheShownEventsRoleAndRefillsTheBar)
{
    c = std::make_unique<Container>(Programm::zustand(), Datenbankmodul::offen());
    c->show();
    Fenster_aufrufen(QStringLiteral("EreignisseForm"), 2, 1, 0);
    auto* f = qobject_cast<EreignisseForm*>(c->fenster(QStringLiteral("EreignisseForm")));
    ASSERT_TRUE(f);
    Personwahlauftrag gesehen;
    handeln = [&](Personform& d) {
        gesehen = d.auftrag();
        // The dialog opens on the main persons. Changing to the participants first keeps the
        // question about the maximum out of the way and puts Otto in the group that is looked at
        // below.
        rolle(d, 0);
        klicken(d, 6);
        d.person_waehlen();
        d.ok();
    };
    // The chooser is modal, so the steps above have run and the roles are written when this call
    // returns.
    f->personverknuepfen();
    EXPECT_EQ(gesehen.modus, Personwahlmodus::EreignisseForm);
    EXPECT_EQ(gesehen.ereignis, 1);
    EXPECT_EQ(rollen(1).last(), QStringLiteral("6:D"));
    // The window must have read its groups again by itself, as nothing here asks it to. The group
    // is looked up by its title, text 1782, the same text that names the participants in the
    // chooser.
    EXPECT_TRUE(
        testhilfe::Leistensaetze(*testhilfe::kind<Ui::OutlookBar>(f, "Personen"),
                                 int(testhilfe::Leistengruppen(*testhilfe::kind<Ui::OutlookBar>(f, "Personen")).indexOf(T(1782))))
            .contains(QStringLiteral("6")));
}

// ---- The order on an imported tree -----------------------------------------------------------------

// A messy imported tree: persons without any name or with a surname alone, umlauts and case
// (Müller, Muller, MÜLLER), call-name markers, a birth name, the same name twice.
class Personwahl_baum : public Programmordner {
protected:
    Fragen stille;
    void SetUp() override
    {
        Programmordner::SetUp();
        Datenbankmodul::dienste() = {};
        testhilfe::Familiendatenbank_anlegen(dir.filePath(QStringLiteral("KD.MDB")));
        testhilfe::Begleitdatenbanken_anlegen(QDir(dir.path()));
        // Some names are split into two literals on purpose. A hex escape takes in every hex digit
        // that follows it, so "\xA4" directly before "fer" would swallow the f and the e, and
        // "\xB0" directly before "Anna" the A. Names that go on with another letter, such as
        // M\xC3\xBCller, need no split.
        const char* baum =
            "0 HEAD\n1 CHAR UTF-8\n"
            "0 @I1@ INDI\n1 NAME Johann \xC2\xB0Georg\xC2\xB0 /M\xC3\xBCller/\n1 SEX M\n1 BIRT\n2 DATE 12 MAR 1762\n"
            "0 @I2@ INDI\n1 NAME Johann Heinrich /M\xC3\xBCller/\n1 SEX M\n1 BIRT\n2 DATE ABT 85\n"
            "0 @I3@ INDI\n1 SEX F\n1 BIRT\n2 DATE 10 JAN\n"
            "0 @I4@ INDI\n1 NAME Johann /Muller/\n1 SEX M\n1 BIRT\n2 DATE 1637/1638\n"
            "0 @I5@ INDI\n1 NAME JOHANN /M\xC3\x9CLLER/\n1 SEX M\n"
            "0 @I6@ INDI\n1 NAME Eva /\xC3\x84rger/\n1 SEX F\n"
            "0 @I7@ INDI\n1 NAME Otto /Abel/\n1 SEX M\n"
            "0 @I8@ INDI\n1 NAME Ida /Arzt/\n1 SEX F\n"
            "0 @I9@ INDI\n1 NAME Johann /M\xC3\xBCller/\n1 SEX M\n"
            "0 @I10@ INDI\n1 NAME Anna /Schmidt/\n1 NAME Anna /Sch\xC3\xA4"
            "fer/\n2 TYPE birth\n1 SEX F\n"
            "0 @I11@ INDI\n1 NAME /Zorn/\n1 SEX M\n"
            "0 @I12@ INDI\n1 NAME Johann /M\xC3\xBCller/\n1 SEX M\n"
            "0 @I13@ INDI\n1 NAME \xC2\xB0"
            "Anna\xC2\xB0 Maria /Sch\xC3\xA4"
            "fer/\n1 SEX F\n"
            "0 @I14@ INDI\n1 SEX M\n"
            "0 @F1@ FAM\n1 HUSB @I1@\n1 WIFE @I6@\n1 CHIL @I2@\n0 TRLR\n";
        const QString pfad = testhilfe::gedcomImportieren(QByteArray(baum), ordner, QStringLiteral("baum.KD"));
        // A fatal failure in SetUp keeps the test body from running, so no test works on a tree
        // that was not imported or not opened.
        ASSERT_FALSE(pfad.isEmpty());
        ASSERT_TRUE(Datenbankmodul::Datenbank_oeffnen_intern(ordner, QFileInfo(pfad).fileName()));
    }
    db::Database& kd() { return *Datenbankmodul::offen().kd; }
    qint64 nummer(const char* vnamen, const char* nnamen)
    {
        // Several persons can bear the same name; the order by Counter makes the first one count.
        // The names are compared as stored, with the markers, so Georg has to be asked for as
        // "Johann °Georg°".
        return kd()
            .scalar(QStringLiteral("SELECT Counter FROM Daten WHERE vnamen = ?1 AND nnamen = ?2 ORDER BY Counter"),
                    {db::Value(QString::fromUtf8(vnamen)), db::Value(QString::fromUtf8(nnamen))})
            .toInt();
    }
    // The chooser's rows as it lists them: numbers and the texts shown.
    static QList<qint64> nummern(const Personform& d)
    {
        const QAbstractItemView* l = kind<QAbstractItemView>(&d, "Personenliste");
        QList<qint64> r;
        for (int i = 0; i < l->model()->rowCount(); ++i)
            r << l->model()->index(i, 0).data(Qt::UserRole).toLongLong();
        return r;
    }
    static QStringList texte(const Personform& d)
    {
        const QAbstractItemView* l = kind<QAbstractItemView>(&d, "Personenliste");
        QStringList r;
        for (int i = 0; i < l->model()->rowCount(); ++i)
            r << l->model()->index(i, 0).data().toString();
        return r;
    }
    // The engine's own order of the same rows: by list name without the markers, then number.
    QList<qint64> engine(const QString& bedingung = QStringLiteral("1"), const std::vector<db::Value>& werte = {})
    {
        QList<qint64> r;
        // The condition becomes part of the statement while its values are bound, counted from 1.
        // The default condition "1" is true for every row and gives the whole table.
        db::Statement q(
            kd(),
            QStringLiteral("SELECT Counter FROM Daten WHERE %1 ORDER BY %2, Counter").arg(bedingung, Saetze::listname_ordnung()));
        for (size_t i = 0; i < werte.size(); ++i)
            q.bind(int(i) + 1, werte[i]);
        while (q.step())
            r << q.integer(0);
        return r;
    }
};

TEST_F(Personwahl_baum, TheListIsInListNameOrderCaseUmlautsAndCallNameMarkersIgnored)
{
    // Without a list name that contains a marker the checks below would prove nothing about
    // ignoring markers, so the import has to have produced at least one.
    ASSERT_GT(kd().scalar(QStringLiteral("SELECT COUNT(*) FROM Daten WHERE instr(Listname, ?1) > 0"),
                          {db::Value(QStringLiteral("\u00b0"))})
                  .toInt(),
              0);
    Personform d(Personwahlauftrag{});
    const QList<qint64> n = nummern(d);
    ASSERT_EQ(n.size(), 14);
    EXPECT_EQ(n, engine());
    const QStringList t = texte(d);
    // No call-name marker is shown.
    for (const QString& z : t)
        EXPECT_FALSE(z.contains(u'\u00b0')) << z.toStdString();
    // Gives a person's place in the list. The check for 0 is needed because a name not found would
    // have the place -1 and could satisfy "stands before" by mistake.
    const auto stelle = [&](const char* vn, const char* nn) {
        const qint64 p = nummer(vn, nn);
        EXPECT_NE(p, 0) << vn << " " << nn;
        return n.indexOf(p);
    };
    // Umlauts sort beside their base letters, case aside: Abel, Ärger, Arzt, ..., Zorn.
    EXPECT_LT(stelle("Otto", "Abel"), stelle("Eva", "Ärger"));
    EXPECT_LT(stelle("Eva", "Ärger"), stelle("Ida", "Arzt"));
    EXPECT_LT(stelle("Ida", "Arzt"), stelle("Johann", "Muller"));
    EXPECT_LT(stelle("°Anna° Maria", "Schäfer"), stelle("", "Zorn"));
    // The call name's markers count as absent: Georg before Heinrich (a marker would sort after).
    EXPECT_LT(stelle("Johann °Georg°", "Müller"), stelle("Johann Heinrich", "Müller"));
    // MÜLLER and Müller read alike: the three Johann Müller (one of them in capitals) stand together
    // in their numbers' order.
    QList<qint64> gleich;
    // The lower-case name is meant to find all spellings: the column compares without regard to
    // case, umlauts included, so JOHANN MÜLLER is among the three. Johann Georg and Johann
    // Heinrich have other given names and are not.
    db::Statement q(kd(), "SELECT Counter FROM Daten WHERE vnamen = 'johann' AND nnamen = ?1 ORDER BY Counter");
    q.bind(1, QString::fromUtf8("müller"));
    while (q.step())
        gleich << q.integer(0);
    ASSERT_EQ(gleich.size(), 3);
    for (int i = 1; i < gleich.size(); ++i)
        EXPECT_EQ(n.indexOf(gleich[i]), n.indexOf(gleich[i - 1]) + 1);

    // A search narrows the list and keeps its order.
    kind<QLineEdit>(&d, "Presse")->setText(QStringLiteral("*müller*"));
    d.filtern_person();
    const QList<qint64> m = nummern(d);
    EXPECT_EQ(m.size(), 6);  // Muller too: a search reads ü as u
    std::vector<db::Value> w;
    const Saetze::Personenfilter f =
        Personwahl_filter(QStringLiteral("*müller*"), false, false, false, Programm::Leerdatum, Programm::Leerdatum, 0, 0);
    // The call bedingung(w) returns the condition and fills w. The second argument is taken by
    // reference, so engine sees the filled values although both stand in the same call.
    EXPECT_EQ(m, engine(f.bedingung(w), w));
    // The rows of the full list that the search kept, in the full list's order. Being equal to the
    // search result, they show that narrowing does not reorder.
    QList<qint64> teil;
    for (qint64 p : n)
        if (m.contains(p))
            teil << p;
    EXPECT_EQ(m, teil);

    // Without markers in the database the list names sort as they stand, markers and all.
    kd().execute(QStringLiteral("UPDATE Version SET KzRufnamevor = NULL, KzRufnamenach = '', KzGeburtsnamevor = NULL, "
                                "KzGeburtsnamenach = NULL"));
    d.Filter_Reset();
    EXPECT_EQ(nummern(d), engine());
    // With no marker set, the degree sign is an ordinary character again and sorts behind the
    // letter H, so Georg and Heinrich change places compared with the check above.
    EXPECT_GT(nummern(d).indexOf(nummer("Johann °Georg°", "Müller")), nummern(d).indexOf(nummer("Johann Heinrich", "Müller")));

    // A missing list name comes first, then a blank one, as the engine orders them.
    const qint64 ida = nummer("Ida", "Arzt"), otto = nummer("Otto", "Abel");
    // A NULL and an empty list name are different cases: the first sorts before the second. Ida
    // and Otto were ordered the other way round until now, so the old order cannot pass for the
    // new one.
    kd().execute(QStringLiteral("UPDATE Daten SET listname = NULL WHERE Counter = ?1"), {db::Value(ida)});
    kd().execute(QStringLiteral("UPDATE Daten SET listname = ?2 WHERE Counter = ?1"), {db::Value(otto), db::Value(QString())});
    d.Filter_Reset();
    EXPECT_EQ(nummern(d), engine());
    EXPECT_EQ(nummern(d).mid(0, 2), (QList<qint64>{ida, otto}));
}

TEST_F(Personwahl_baum, RowsShowTheListNamesAsReadWithTheDatesInOneColumn)
{
    // Otto Abel's given names with a call name fill their column, as a list name stores them.
    const Saetze::Listenanzeige a = Saetze::listenanzeige(kd());
    // The sample text needs room: "Friedrich °Wilhelm°" has 19 characters, and with one blank
    // after it the column must have at least 20. The surname column must be wider than the four
    // letters of Abel.
    ASSERT_GE(a.vornamen, 20);
    ASSERT_GT(a.nachnamen, 4);
    const QString vnamen = QStringLiteral("Friedrich \u00b0Wilhelm\u00b0").leftJustified(a.vornamen - 1, u'x');
    const qint64 otto = nummer("Otto", "Abel");
    // The list name is built from a padded surname, given names one short of their column, and a
    // blank before the date. Its asterisk so stands at nachnamen + (vornamen - 1) + 1. Once the
    // two markers are taken out for display, it would move two places to the left unless the row
    // makes up for them with blanks.
    kd().execute(QStringLiteral("UPDATE Daten SET vnamen = ?2, listname = ?3 WHERE Counter = ?1"),
                 {db::Value(otto), db::Value(vnamen),
                  db::Value(QStringLiteral("Abel").leftJustified(a.nachnamen) + vnamen + QStringLiteral(" *10-01-1842"))});
    // Every person a member of family 1, so that the chosen persons' list holds them all too.
    kd().execute(QStringLiteral("INSERT INTO Familie (Counter, Name) VALUES (1, 'Baum')"));
    kd().execute(QStringLiteral("INSERT INTO Daten_DS (Art, Quelle, Ziel) SELECT 'F', 1, Counter FROM Daten ORDER BY Counter"));
    Personwahlauftrag familie;
    familie.modus = Personwahlmodus::Familienform;
    familie.familie = 1;
    Personform d(Personwahlauftrag{});
    Personform f(familie);
    const auto gewaehlt = [](const Personform& p) {
        const QListWidget* l = kind<QListWidget>(&p, "Personenwahl");
        QList<std::pair<qint64, QString>> r;
        for (int i = 0; i < l->count(); ++i)
            r.push_back({l->item(i)->data(Qt::UserRole).toLongLong(), l->item(i)->text()});
        return r;
    };
    QList<std::pair<qint64, QString>> liste;
    for (int i = 0; i < nummern(d).size(); ++i)
        liste.push_back({nummern(d)[i], texte(d)[i]});
    // The same checks run over both lists, since each fills its rows for itself and one could lose
    // its alignment while the other keeps it.
    const struct {
        const char* name;
        QList<std::pair<qint64, QString>> zeilen;
    } listen[] = {{"the chooser's list", liste}, {"the chosen persons", gewaehlt(f)}};
    for (const auto& l : listen) {
        SCOPED_TRACE(l.name);
        ASSERT_EQ(l.zeilen.size(), 14);
        // Finds a row's text by the person's number. A number not listed gives an empty text, in
        // which the asterisk is not found, so the check of the column fails.
        const auto text = [&](qint64 p) {
            for (const auto& [n, t] : l.zeilen)
                if (n == p)
                    return t;
            return QString();
        };
        // Every row with a birth date, the nameless one too, has it in the column of Otto's.
        const int datum = int(text(otto).indexOf(u'*'));
        EXPECT_EQ(datum, a.nachnamen + a.vornamen);
        for (const auto& [n, t] : l.zeilen) {
            SCOPED_TRACE(t.toStdString());
            EXPECT_FALSE(t.contains(u'\u00b0'));
            // Persons without a birth date have no asterisk and are checked for markers alone.
            if (t.contains(u'*')) {
                EXPECT_EQ(t.indexOf(u'*'), datum);
            }
        }
        // The call-name marked given names read whole, followed by the column's blanks.
        EXPECT_TRUE(text(otto).contains(QString(vnamen).remove(u'\u00b0') + u' '));
        EXPECT_TRUE(text(nummer("Johann \u00b0Georg\u00b0", "M\u00fcller")).contains(QStringLiteral("Johann Georg ")));
        EXPECT_TRUE(text(nummer("\u00b0Anna\u00b0 Maria", "Sch\u00e4fer")).contains(QStringLiteral("Anna Maria ")));
    }
}

}  // namespace
