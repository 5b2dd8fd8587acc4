// The relatives picker on a small family: each kind's candidates, date window and stored list,
// the filter controls, picking by double-click and Enter, the saves on kind change and on close,
// the marriage event, and the way in through the window opener.
#include "main/records/personenform.h"

#include "genealogy/datum.h"
#include "main/core/fenster_aufrufen.h"

#include "base/benutzer.h"
#include "base/datenbankmodul.h"
#include "db/db.h"
#include "ui/ui.h"

#include "tests/hilfen/echte_boxen.h"
#include "tests/hilfen/kind.h"
#include "tests/hilfen/sprachtexte.h"
#include "tests/hilfen/leiste.h"
#include "tests/core/umgebung.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QCheckBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QStringListModel>
#include <QTest>
#include <QToolButton>

#include <memory>
#include <ostream>

#include "tests/hilfen/qstring_ausgabe.h"
#include "tests/hilfen/serientag.h"

using namespace ZIVIR1;
namespace DM = Datenbankmodul;

using testhilfe::kind;

namespace {

using A = Verwandtenart;
using L = std::vector<qint64>;

using testhilfe::tag;

// Hans Meier (1), born 10-05-1850, died 02-01-1910, and his possible relatives, each with an
// estimated birth year and a death date (no birth date):
//   2 Karl Meier M 1810 +1870   fits as father        3 Eva Roth W 1815 +1880    fits as mother
//   4 Anna Lang W 1855          fits as wife          5 Paul Meier M 1880        fits as son
//   6 Otto Alt M 1700 +1760     fits nobody           7 Lisa Meier W 1885, marked: wife or daughter
//   8 Emil Roth M 1882, whose father is 6
class Verwandtenwahl : public Familie_mit_Fragen {
protected:
    void SetUp() override
    {
        Familie_mit_Fragen::SetUp();
        DM::offen().ereignisDb->execute(
            QStringLiteral("INSERT INTO Deutsch ([Index], Art, Text_vor, Text_nach, sortIndex, Personenarten, maxhauptpersonen) "
                           "VALUES (4, 'Hochzeit', 'Hochzeit von', 'und ', 2, '', 2)"));
        person(1, "Hans", "Meier", "M", 1850, Datum_unbekannt);
        kd().execute(QStringLiteral("UPDATE Daten SET geburtsdatum = ?1, geburt_XX = '__________', sterbedatum = ?2, "
                                    "sterbe_XX = '__________' WHERE Counter = 1"),
                     {db::Value(tag(1850, 5, 10)), db::Value(tag(1910, 1, 2))});
        person(2, "Karl", "Meier", "M", 1810, tag(1870, 3, 1));
        person(3, "Eva", "Roth", "W", 1815, tag(1880, 3, 1));
        person(4, "Anna", "Lang", "W", 1855, Datum_unbekannt);
        person(5, "Paul", "Meier", "M", 1880, Datum_unbekannt);
        person(6, "Otto", "Alt", "M", 1700, tag(1760, 1, 1));
        person(7, "Lisa", "Meier", "W", 1885, Datum_unbekannt, 1);
        person(8, "Emil", "Roth", "M", 1882, Datum_unbekannt);
        kd().execute(QStringLiteral("UPDATE Daten SET vater = 6 WHERE Counter = 8"));
    }
    void TearDown() override { Familie_mit_Fragen::TearDown(); }

    void person(qint64 n, const char* vn, const char* nn, const char* sex, int plaus, qint64 tod, int marker = 0)
    {
        testhilfe::Person_anlegen(kd(), n, vn, nn, sex);
        kd().execute(QStringLiteral("UPDATE Daten SET Plausgeburt = ?2, sterbedatum = ?3, sterbe_XX = ?4, marker = ?5 "
                                    "WHERE Counter = ?1"),
                     {db::Value(n), db::Value(qint64(plaus)), db::Value(tod),
                      db::Value(tod == Datum_unbekannt ? Maske_unbekannt : Maske_voll), db::Value(qint64(marker))});
    }

    static Verwandtenauftrag auftrag(A art, qint64 person = 1, bool mann = true)
    {
        Verwandtenauftrag a;
        a.person = person;
        a.maennlich = mann;
        a.geburt = QStringLiteral("10-05-1850");
        a.tod = QStringLiteral("02-01-1910");
        a.art = art;
        return a;
    }

    qint64 zahl(const QString& sql, const std::vector<db::Value>& w = {}) { return kd().scalar(sql, w).toInt(); }

    // Makes the candidate current (it must be listed).
    static void markieren(Personenform& d, qint64 p)
    {
        const L k = d.kandidaten();
        const auto it = std::find(k.begin(), k.end(), p);
        ASSERT_NE(it, k.end()) << p;
        kind<QListView>(&d, "Personenliste")
            ->setCurrentIndex(kind<QListView>(&d, "Personenliste")->model()->index(int(it - k.begin()), 0));
    }
    static void waehlen(Personenform& d, qint64 p)
    {
        markieren(d, p);
        EXPECT_TRUE(d.kandidat_waehlen());
    }
    static QStringList texte(const QListView* v) { return static_cast<const QStringListModel*>(v->model())->stringList(); }
};

TEST_F(Verwandtenwahl, EachKindSetsItsSexBoxesDateWindowAndCandidates)
{
    struct Fall {
        A art;
        bool m, w;
        const char* von;
        const char* bis;
        const char* such;
        L kandidaten;      // plausibility on
        L ohne_plausibel;  // plausibility off
    } const faelle[] = {
        {A::Vater, true, false, "01-01-1800", "01-01-1979", "*", {2}, {2, 5, 8}},
        {A::Mutter, false, true, "01-01-1800", "01-01-1979", "*", {3}, {4, 7, 3}},
        {A::Ehepartner, false, true, "01-01-1820", "01-01-1969", "*", {4, 7}, {4, 7, 3}},
        // A father's children by his surname; no sex box.
        {A::Kinder, false, false, "01-01-1865", "01-01-1989", "*Meier*", {7, 5}, {2, 7, 5}},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(int(f.art));
        Personenform d(Programm::zustand(), Datenbankmodul::offen(), auftrag(f.art));
        EXPECT_EQ(d.aktuelle_art(), int(f.art));
        EXPECT_TRUE(kind<QToolButton>(&d, "Personart", int(f.art))->isChecked());
        EXPECT_EQ(d.windowTitle(), T(8206 + int(f.art)) + QStringLiteral(" Meier, Hans"));
        EXPECT_EQ(kind<QLabel>(&d, "Person")->text(), QStringLiteral("Meier, Hans"));
        EXPECT_EQ(kind<QCheckBox>(&d, "geschlechtfilter", 0)->isChecked(), f.m);
        EXPECT_EQ(kind<QCheckBox>(&d, "geschlechtfilter", 1)->isChecked(), f.w);
        EXPECT_TRUE(kind<QCheckBox>(&d, "geschlechtfilter", 0)->isEnabled() &&
                    kind<QCheckBox>(&d, "geschlechtfilter", 1)->isEnabled());
        EXPECT_EQ(kind<QLineEdit>(&d, "Presse_Datum", 0)->displayText(), QString::fromLatin1(f.von));
        EXPECT_EQ(kind<QLineEdit>(&d, "Presse_Datum", 1)->displayText(), QString::fromLatin1(f.bis));
        EXPECT_EQ(kind<QLineEdit>(&d, "Presse")->text(), QString::fromLatin1(f.such));
        EXPECT_TRUE(kind<QCheckBox>(&d, "plausibelmarker")->isChecked());
        EXPECT_EQ(d.kandidaten(), f.kandidaten);
        kind<QCheckBox>(&d, "plausibelmarker")->click();
        EXPECT_EQ(d.kandidaten(), f.ohne_plausibel);
        EXPECT_EQ(int(texte(kind<QListView>(&d, "Personenliste")).size()), int(f.ohne_plausibel.size()));
    }
    // A woman's spouses are men, her children are not searched by name.
    Personenform frau(Programm::zustand(), Datenbankmodul::offen(), auftrag(A::Ehepartner, 3, false));
    EXPECT_TRUE(kind<QCheckBox>(&frau, "geschlechtfilter", 0)->isChecked());
    EXPECT_FALSE(kind<QCheckBox>(&frau, "geschlechtfilter", 1)->isChecked());
    frau.art_waehlen(A::Kinder);
    EXPECT_EQ(kind<QLineEdit>(&frau, "Presse")->text(), QStringLiteral("*"));
}

TEST_F(Verwandtenwahl, WithoutDatesNobodyFitsUntilThePlausibilityBoxIsCleared)
{
    Verwandtenauftrag a = auftrag(A::Vater);
    a.geburt = a.tod = QStringLiteral("01-01-4000");
    Personenform d(Programm::zustand(), Datenbankmodul::offen(), a);
    EXPECT_EQ(kind<QLineEdit>(&d, "Presse_Datum", 0)->displayText(), QStringLiteral("__-__-____"));
    EXPECT_EQ(kind<QLineEdit>(&d, "Presse_Datum", 1)->displayText(), QStringLiteral("__-__-____"));
    EXPECT_TRUE(d.kandidaten().empty());
    kind<QCheckBox>(&d, "plausibelmarker")->click();
    EXPECT_EQ(d.kandidaten(), (L{6, 2, 5, 8}));  // no date window either
}

TEST_F(Verwandtenwahl, FilterControls)
{
    Personenform d(Programm::zustand(), Datenbankmodul::offen(), auftrag(A::Mutter));
    kind<QCheckBox>(&d, "plausibelmarker")->click();
    ASSERT_EQ(d.kandidaten(), (L{4, 7, 3}));  // by list name
    // The sex boxes: at most one checked; the other one unchecked when one is clicked.
    kind<QCheckBox>(&d, "geschlechtfilter", 0)->click();
    EXPECT_TRUE(kind<QCheckBox>(&d, "geschlechtfilter", 0)->isChecked());
    EXPECT_FALSE(kind<QCheckBox>(&d, "geschlechtfilter", 1)->isChecked());
    EXPECT_EQ(d.kandidaten(), (L{2, 5, 8}));
    kind<QCheckBox>(&d, "geschlechtfilter", 0)->click();
    EXPECT_EQ(d.kandidaten(), (L{4, 2, 7, 5, 8, 3}));  // neither: both sexes
    // The name search on Enter: wrapped in "*", matches given names, surnames and list names.
    kind<QLineEdit>(&d, "Presse")->setText(QStringLiteral(" roth "));
    QTest::keyClick(kind<QLineEdit>(&d, "Presse"), Qt::Key_Return);
    EXPECT_EQ(kind<QLineEdit>(&d, "Presse")->text(), QStringLiteral("*roth*"));
    EXPECT_EQ(d.kandidaten(), (L{8, 3}));
    kind<QLineEdit>(&d, "Presse")->setText(QStringLiteral("Li?a"));
    d.filtern();
    EXPECT_EQ(d.kandidaten(), L{7});
    kind<QLineEdit>(&d, "Presse")->setText(QStringLiteral("O'Neil"));
    d.filtern();
    EXPECT_TRUE(d.kandidaten().empty());
    // Every word anywhere in the names, the birth name with its umlaut and ß written out.
    kd().execute(QStringLiteral("UPDATE Daten SET Geburtsname = '{Rößler} ' WHERE Counter = 4"));
    kind<QLineEdit>(&d, "Presse")->setText(QStringLiteral("roessler anna"));
    d.filtern();
    EXPECT_EQ(d.kandidaten(), L{4});
    // Marked only.
    kind<QLineEdit>(&d, "Presse")->setText(QStringLiteral("*"));
    kind<QCheckBox>(&d, "Filtermarker")->click();
    EXPECT_EQ(d.kandidaten(), L{7});
    // A date window typed into the boxes, read on Enter: died 1870 to 1880.
    kind<QCheckBox>(&d, "Filtermarker")->click();
    kind<QLineEdit>(&d, "Presse_Datum", 0)->setText(QStringLiteral("01-01-1870"));
    kind<QLineEdit>(&d, "Presse_Datum", 1)->setText(QStringLiteral("31-12-1880"));
    QTest::keyClick(kind<QLineEdit>(&d, "Presse_Datum", 1), Qt::Key_Return);
    EXPECT_EQ(d.kandidaten(), (L{4, 2, 7, 5, 8, 3}));  // the unknown deaths pass
    kind<QLineEdit>(&d, "Presse_Datum", 1)->setText(QStringLiteral("31-12-1875"));
    d.filtern();
    EXPECT_EQ(d.kandidaten(), (L{4, 2, 7, 5, 8}));
    // The reset clears everything, the plausibility box too.
    kind<QCheckBox>(&d, "plausibelmarker")->setChecked(true);
    kind<QCheckBox>(&d, "geschlechtfilter", 1)->click();
    kind<QAbstractButton>(&d, "Presse_reset")->click();
    EXPECT_EQ(kind<QLineEdit>(&d, "Presse")->text(), QStringLiteral("*"));
    EXPECT_EQ(kind<QLineEdit>(&d, "Presse_Datum", 0)->displayText(), QStringLiteral("__-__-____"));
    EXPECT_FALSE(kind<QCheckBox>(&d, "geschlechtfilter", 1)->isChecked() || kind<QCheckBox>(&d, "plausibelmarker")->isChecked() ||
                 kind<QCheckBox>(&d, "Filtermarker")->isChecked());
    EXPECT_EQ(d.kandidaten(), (L{6, 4, 2, 7, 5, 8, 3}));
}

TEST_F(Verwandtenwahl, DoubleClickAndEnterAddAndRemove)
{
    Personenform d(Programm::zustand(), Datenbankmodul::offen(), auftrag(A::Vater));
    d.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&d));
    kind<QCheckBox>(&d, "plausibelmarker")->click();
    ASSERT_EQ(d.kandidaten(), (L{2, 5, 8}));
    auto doppelklick = [](QAbstractItemView* v, int zeile) {
        const QRect r = v->visualRect(v->model()->index(zeile, 0));
        ASSERT_TRUE(r.isValid());
        QTest::mouseClick(v->viewport(), Qt::LeftButton, {}, r.center());  // the first click of a double-click
        QTest::mouseDClick(v->viewport(), Qt::LeftButton, {}, r.center());
    };
    doppelklick(kind<QListView>(&d, "Personenliste"), 0);
    EXPECT_EQ(d.auswahl(), L{2});
    // A second father replaces the first.
    markieren(d, 5);
    QTest::keyClick(kind<QListView>(&d, "Personenliste"), Qt::Key_Return);
    EXPECT_EQ(d.auswahl(), L{5});
    EXPECT_EQ(kind<QListWidget>(&d, "Auswahlliste")->item(0)->text(), QStringLiteral("Meier, Paul"));
    doppelklick(kind<QListWidget>(&d, "Auswahlliste"), 0);
    EXPECT_TRUE(d.auswahl().empty());

    // Spouses add up, each once; removing one keeps the others.
    d.art_waehlen(A::Ehepartner);
    waehlen(d, 4);
    waehlen(d, 7);
    waehlen(d, 4);
    EXPECT_EQ(d.auswahl(), (L{4, 7}));
    doppelklick(kind<QListWidget>(&d, "Auswahlliste"), 0);
    EXPECT_EQ(d.auswahl(), L{7});
    // No current candidate: nothing happens.
    kind<QLineEdit>(&d, "Presse")->setText(QStringLiteral("niemand"));
    d.filtern();
    EXPECT_FALSE(d.kandidat_waehlen());
    EXPECT_EQ(d.auswahl(), L{7});
}

TEST_F(Verwandtenwahl, EachKindIsWrittenOnKindChangeAndOnClose)
{
    kd().execute(QStringLiteral("UPDATE Daten SET vater = 1 WHERE Counter IN (7, 8)"));  // 8 had father 6
    kd().execute(QStringLiteral("UPDATE Daten SET geaendert = 0"));
    {
        Personenform d(Programm::zustand(), Datenbankmodul::offen(), auftrag(A::Vater));
        waehlen(d, 2);
        EXPECT_EQ(zahl(QStringLiteral("SELECT vater FROM Daten WHERE Counter = 1")), 0);  // not before the kind changes
        d.art_waehlen(A::Mutter);
        EXPECT_EQ(zahl(QStringLiteral("SELECT vater FROM Daten WHERE Counter = 1")), 2);
        EXPECT_NE(zahl(QStringLiteral("SELECT geaendert FROM Daten WHERE Counter = 1")), 0);
        waehlen(d, 3);
        d.art_waehlen(A::Kinder);
        EXPECT_EQ(zahl(QStringLiteral("SELECT mutter FROM Daten WHERE Counter = 1")), 3);
        // The stored children by the father's column; the person itself is never its own child.
        EXPECT_EQ(d.auswahl(), (L{7, 8}));
        d.auswahl_entfernen(0);
        waehlen(d, 5);
        d.reject();  // Esc saves as well
        EXPECT_EQ(d.aktuelle_art(), 0);
    }
    EXPECT_EQ(zahl(QStringLiteral("SELECT COUNT(*) FROM Daten WHERE vater = 1")), 2);
    EXPECT_EQ(zahl(QStringLiteral("SELECT vater FROM Daten WHERE Counter = 7")), 0);
    EXPECT_EQ(zahl(QStringLiteral("SELECT vater FROM Daten WHERE Counter = 5")), 1);
    EXPECT_NE(zahl(QStringLiteral("SELECT geaendert FROM Daten WHERE Counter = 5")), 0);

    // Opened again: the stored lists come back; an emptied father list clears the father.
    Personenform d(Programm::zustand(), Datenbankmodul::offen(), auftrag(A::Vater));
    EXPECT_EQ(d.auswahl(), L{2});
    EXPECT_EQ(kind<QLabel>(&d, "Auswahltitel")->text(), T(8207));
    d.art_waehlen(A::Kinder);
    EXPECT_EQ(d.auswahl(), (L{5, 8}));
    d.art_waehlen(A::Vater);
    d.auswahl_entfernen(0);
    kind<QPushButton>(&d, "OK")->click();
    EXPECT_EQ(zahl(QStringLiteral("SELECT vater FROM Daten WHERE Counter = 1")), 0);
    EXPECT_EQ(zahl(QStringLiteral("SELECT mutter FROM Daten WHERE Counter = 1")), 3);
}

// Nobody becomes his own ancestor: a descendant offered as father or mother and an ancestor
// offered as child are refused with a message; a stored father, or a child's other father, is
// replaced only after Yes.
TEST_F(Verwandtenwahl, ADescendantIsNoParentAndALinkIsReplacedOnlyAfterYes)
{
    // 2 Karl is the father of 1 Hans; Hans is the father of 5 Paul, Paul of 7 Lisa.
    kd().execute(QStringLiteral("UPDATE Daten SET vater = 2 WHERE Counter = 1"));
    kd().execute(QStringLiteral("UPDATE Daten SET vater = 1 WHERE Counter = 5"));
    kd().execute(QStringLiteral("UPDATE Daten SET vater = 5 WHERE Counter = 7"));
    const struct {
        qint64 person;
        A art;
        qint64 kandidat;
        int text;
        const char *wer, *wem;
    } abgelehnt[] = {
        {1, A::Vater, 5, 8221, "Meier, Paul", "Meier, Hans"},   // the son as father
        {1, A::Mutter, 7, 8221, "Meier, Lisa", "Meier, Hans"},  // the granddaughter as mother
        {5, A::Kinder, 2, 8222, "Meier, Karl", "Meier, Paul"},  // the grandfather as child
        {7, A::Kinder, 1, 8222, "Meier, Hans", "Meier, Lisa"},
    };
    for (const auto& f : abgelehnt) {
        SCOPED_TRACE(f.kandidat);
        fragen->gestellt.clear();
        {
            Personenform d(Programm::zustand(), Datenbankmodul::offen(), auftrag(f.art, f.person));
            kind<QCheckBox>(&d, "plausibelmarker")->click();
            d.Filter_Reset();
            const L vorher = d.auswahl();
            waehlen(d, f.kandidat);
            EXPECT_EQ(d.auswahl(), vorher);
            ASSERT_EQ(fragen->gestellt.size(), 1u);
            EXPECT_EQ(fragen->gestellt[0].knoepfe, int(Benutzer::OK));
            EXPECT_EQ(fragen->gestellt[0].text, T(f.text).arg(QString::fromUtf8(f.wer), QString::fromUtf8(f.wem)));
            kind<QPushButton>(&d, "OK")->click();
        }
        // Nothing was written by the closing save.
        EXPECT_EQ(zahl(QStringLiteral("SELECT vater FROM Daten WHERE Counter = 1")), 2);
        EXPECT_EQ(zahl(QStringLiteral("SELECT mutter FROM Daten WHERE Counter = 1")), 0);
        EXPECT_EQ(zahl(QStringLiteral("SELECT vater FROM Daten WHERE Counter = 2")), 0);
        EXPECT_EQ(zahl(QStringLiteral("SELECT vater FROM Daten WHERE Counter = 5")), 1);
    }

    // Another father for Hans: No keeps Karl, Yes takes Otto.
    for (const int antwort : {int(Benutzer::ErgNein), int(Benutzer::ErgJa)}) {
        fragen->gestellt.clear();
        fragen->antworten = {antwort};
        {
            Personenform d(Programm::zustand(), Datenbankmodul::offen(), auftrag(A::Vater));
            kind<QCheckBox>(&d, "plausibelmarker")->click();
            d.Filter_Reset();
            waehlen(d, 6);
            // Otto, born 150 years before Hans, is taken with the warning on his age.
            ASSERT_EQ(fragen->gestellt.size(), antwort == Benutzer::ErgJa ? 2u : 1u);
            EXPECT_EQ(fragen->gestellt[0].knoepfe, int(Benutzer::JaNein));
            EXPECT_EQ(fragen->gestellt[0].text, T(8223).arg(QStringLiteral("Meier, Karl"), QStringLiteral("Alt, Otto")));
            if (antwort == Benutzer::ErgJa) {
                EXPECT_EQ(fragen->gestellt[1].text, T(32301));
            }
            EXPECT_EQ(d.auswahl(), L{antwort == Benutzer::ErgJa ? 6 : 2});
            kind<QPushButton>(&d, "OK")->click();
        }
        EXPECT_EQ(zahl(QStringLiteral("SELECT vater FROM Daten WHERE Counter = 1")), antwort == Benutzer::ErgJa ? 6 : 2);
    }
    // Emil (8, father Otto) as Hans's child: asked, and No leaves Otto his father.
    fragen->gestellt.clear();
    fragen->antworten = {Benutzer::ErgNein};
    {
        Personenform d(Programm::zustand(), Datenbankmodul::offen(), auftrag(A::Kinder));
        kind<QCheckBox>(&d, "plausibelmarker")->click();
        d.Filter_Reset();
        waehlen(d, 8);
        EXPECT_EQ(d.auswahl(), L{5});
        ASSERT_EQ(fragen->gestellt.size(), 1u);
        EXPECT_EQ(fragen->gestellt[0].text,
                  T(8224).arg(QStringLiteral("Roth, Emil"), QStringLiteral("Alt, Otto"), QStringLiteral("Meier, Hans")));
        kind<QPushButton>(&d, "OK")->click();
    }
    EXPECT_EQ(zahl(QStringLiteral("SELECT vater FROM Daten WHERE Counter = 8")), 6);
    EXPECT_EQ(zahl(QStringLiteral("SELECT vater FROM Daten WHERE Counter = 5")), 1);
}

// Nobody of the person's own line becomes its spouse: a daughter, a mother and a grandchild are
// left out of the fitting persons, and picked from the whole list each is refused in a real box
// that names both; nothing is stored for them.
TEST_F(Verwandtenwahl, AParentChildOrOtherDirectKinIsNoSpouse)
{
    Ui::einrichten();
    testhilfe::Sprachtexte_dazu(dir.filePath(QStringLiteral("language.mdb")), 8221, 8227);
    // 10 Rosa Meier is Hans's mother, 7 Lisa his daughter, 9 Marie the daughter of his son 5 Paul.
    person(10, "Rosa", "Meier", "W", 1825, Datum_unbekannt);
    person(9, "Marie", "Meier", "W", 1905, Datum_unbekannt);
    kd().execute(QStringLiteral("UPDATE Daten SET mutter = 10 WHERE Counter = 1"));
    kd().execute(QStringLiteral("UPDATE Daten SET vater = 1 WHERE Counter IN (5, 7)"));
    kd().execute(QStringLiteral("UPDATE Daten SET vater = 5 WHERE Counter = 9"));
    const struct {
        qint64 kandidat;
        const char* text;
    } abgelehnt[] = {
        {7, "„Meier, Lisa“ ist ein Nachkomme von „Meier, Hans“ und kann nicht Ehepartner dieser Person sein."},
        {10, "„Meier, Rosa“ ist ein Vorfahr von „Meier, Hans“ und kann nicht Ehepartner dieser Person sein."},
        {9, "„Meier, Marie“ ist ein Nachkomme von „Meier, Hans“ und kann nicht Ehepartner dieser Person sein."},
    };
    {
        Personenform d(Programm::zustand(), Datenbankmodul::offen(), auftrag(A::Ehepartner));
        d.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&d));
        // Of the women of a fitting time only Anna is no kin of his line.
        EXPECT_EQ(d.kandidaten(), L{4});
        kind<QCheckBox>(&d, "plausibelmarker")->click();
        for (const auto& f : abgelehnt) {
            SCOPED_TRACE(f.kandidat);
            testhilfe::EchteBoxen boxen({QMessageBox::Ok});
            markieren(d, f.kandidat);
            QTest::keyClick(kind<QListView>(&d, "Personenliste"), Qt::Key_Return);
            EXPECT_EQ(boxen.texte, QStringList{QString::fromUtf8(f.text)});
            EXPECT_TRUE(d.auswahl().empty());
        }
        kind<QPushButton>(&d, "OK")->click();
    }
    EXPECT_EQ(zahl(QStringLiteral("SELECT COUNT(*) FROM Daten_DS WHERE Art = 'E'")), 0);
    EXPECT_EQ(zahl(QStringLiteral("SELECT COUNT(*) FROM Ereignis")), 0);
    // The rule of the picker, by kind: the spouse refused either way, a parent or child as before.
    const struct {
        qint64 person, kandidat;
        A art;
        Verwandtenpruefung ergebnis;
    } regeln[] = {
        {1, 7, A::Ehepartner, Verwandtenpruefung::Nachkomme}, {7, 1, A::Ehepartner, Verwandtenpruefung::Vorfahr},
        {9, 10, A::Ehepartner, Verwandtenpruefung::Vorfahr},  {1, 4, A::Ehepartner, Verwandtenpruefung::Erlaubt},
        {5, 7, A::Ehepartner, Verwandtenpruefung::Erlaubt},   {1, 9, A::Vater, Verwandtenpruefung::Nachkomme},
        {1, 9, A::Kinder, Verwandtenpruefung::Erlaubt},       {9, 10, A::Kinder, Verwandtenpruefung::Vorfahr},
    };
    for (const auto& r : regeln)
        EXPECT_EQ(Verwandten_pruefen(kd(), r.person, r.kandidat, r.art), r.ergebnis) << r.person << " " << r.kandidat;
}

// A double-click on a stored father or spouse asks in a real box before the link goes: No keeps
// it on screen and in the database, Yes removes it, and the close stores that.
TEST_F(Verwandtenwahl, ADoubleClickOnALinkAsksBeforeItGoes)
{
    Ui::einrichten();
    testhilfe::Sprachtexte_dazu(dir.filePath(QStringLiteral("language.mdb")), 8221, 8227);
    kd().execute(QStringLiteral("UPDATE Daten SET vater = 2 WHERE Counter = 1"));
    kd().execute(QStringLiteral("INSERT INTO Daten_DS (Art, Quelle, Ziel) VALUES ('E', 1, 4)"));
    auto doppelklick = [](QListWidget* v) {
        const QRect r = v->visualItemRect(v->item(0));
        ASSERT_TRUE(r.isValid());
        QTest::mouseClick(v->viewport(), Qt::LeftButton, {}, r.center());
        QTest::mouseDClick(v->viewport(), Qt::LeftButton, {}, r.center());
    };
    const struct {
        A art;
        const char* frage;
        const char* gespeichert;
    } faelle[] = {
        {A::Vater, "Soll die Verknüpfung zwischen „Meier, Karl“ und „Meier, Hans“ gelöst werden?",
         "SELECT vater FROM Daten WHERE Counter = 1"},
        {A::Ehepartner, "Soll die Verknüpfung zwischen „Lang, Anna“ und „Meier, Hans“ gelöst werden?",
         "SELECT Ziel FROM Daten_DS WHERE Art = 'E' AND Quelle = 1"},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(int(f.art));
        const qint64 vorher = zahl(QString::fromLatin1(f.gespeichert));
        ASSERT_NE(vorher, 0);
        for (const QMessageBox::StandardButton antwort : {QMessageBox::No, QMessageBox::Yes}) {
            Personenform d(Programm::zustand(), Datenbankmodul::offen(), auftrag(f.art));
            d.show();
            ASSERT_TRUE(QTest::qWaitForWindowExposed(&d));
            ASSERT_EQ(d.auswahl(), L{vorher});
            {
                testhilfe::EchteBoxen boxen({antwort});
                doppelklick(kind<QListWidget>(&d, "Auswahlliste"));
                EXPECT_EQ(boxen.texte, QStringList{QString::fromUtf8(f.frage)});
                EXPECT_EQ(boxen.offen(), 0u);
            }
            EXPECT_EQ(d.auswahl(), antwort == QMessageBox::No ? L{vorher} : L{});
            kind<QPushButton>(&d, "OK")->click();
            EXPECT_EQ(zahl(QString::fromLatin1(f.gespeichert)), antwort == QMessageBox::No ? vorher : 0);
        }
    }
}

// A parent or child whose age the plausibility bounds do not expect (shown once the box for
// fitting persons is cleared) is linked with a warning that names the bounds; spouses are not
// judged by age.
TEST_F(Verwandtenwahl, AnImplausibleAgeOfAParentOrChildIsLinkedWithAWarning)
{
    person(9, "Jan", "Jung", "M", 1870, Datum_unbekannt);  // 20 years younger than Hans
    kd().execute(QStringLiteral("UPDATE Daten SET geburtsdatum = ?1, geburt_XX = '__________' WHERE Counter = 9"),
                 {db::Value(tag(1870, 4, 1))});
    struct Fall {
        A art;
        qint64 kandidat;
        int warnung;  // 0 none
        int von, bis;
    } const faelle[] = {
        {A::Vater, 2, 0, 0, 0},            // Karl, 1810, died 1870
        {A::Vater, 9, 32301, 1770, 1835},  // the younger father
        {A::Vater, 6, 32301, 1770, 1835},  // Otto, 1700, died 1760
        {A::Mutter, 3, 0, 0, 0},
        {A::Kinder, 5, 0, 0, 0},            // Paul, 1880
        {A::Kinder, 2, 32302, 1865, 1910},  // Karl as a child born before Hans
        {A::Ehepartner, 7, 0, 0, 0},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.kandidat);
        fragen->gestellt.clear();
        Personenform d(Programm::zustand(), Datenbankmodul::offen(), auftrag(f.art));
        kind<QCheckBox>(&d, "plausibelmarker")->click();
        d.Filter_Reset();
        waehlen(d, f.kandidat);
        EXPECT_EQ(d.auswahl(), L{f.kandidat});
        ASSERT_EQ(fragen->gestellt.size(), f.warnung ? 1u : 0u);
        if (f.warnung) {
            EXPECT_EQ(fragen->gestellt[0].text, T(f.warnung));
            EXPECT_EQ(fragen->gestellt[0].symbol, int(Benutzer::Warnung));
            const auto g = Verwandtenalter_unplausibel(kd(), f.kandidat, f.art, QStringLiteral("10-05-1850"),
                                                       QStringLiteral("02-01-1910"), Verwandtenspannen{});
            ASSERT_TRUE(g);
            EXPECT_EQ(std::make_pair(g->von, g->bis), std::make_pair(f.von, f.bis));
        }
    }
    // Without Hans's birth year nothing is judged.
    EXPECT_FALSE(Verwandtenalter_unplausibel(kd(), 9, A::Vater, QStringLiteral("01-01-4000"), QStringLiteral("01-01-4000"),
                                             Verwandtenspannen{}));
}

TEST_F(Verwandtenwahl, ChildrenOfAWomanTakeTheMotherColumn)
{
    kd().execute(QStringLiteral("UPDATE Daten SET mutter = 3 WHERE Counter IN (4, 7)"));
    Personenform d(Programm::zustand(), Datenbankmodul::offen(), auftrag(A::Kinder, 3, false));
    EXPECT_EQ(d.auswahl(), (L{4, 7}));
    d.auswahl_entfernen(0);
    kind<QCheckBox>(&d, "plausibelmarker")->click();
    waehlen(d, 8);
    d.accept();
    EXPECT_EQ(kd().scalar(QStringLiteral("SELECT group_concat(Counter) FROM (SELECT Counter FROM Daten WHERE mutter = 3 "
                                         "ORDER BY Counter)"))
                  .text(),
              QStringLiteral("7,8"));
    EXPECT_EQ(zahl(QStringLiteral("SELECT vater FROM Daten WHERE Counter = 8")), 6);  // the father stays
}

TEST_F(Verwandtenwahl, APersonOfUnknownSexSeesSpousesOfEitherSexAndItsChildrenByFather)
{
    kd().execute(QStringLiteral("UPDATE Daten SET Geschlecht = ' ' WHERE Counter = 6"));
    Verwandtenauftrag a = auftrag(A::Ehepartner, 6, false);
    a.unbekannt = true;
    Personenform d(Programm::zustand(), Datenbankmodul::offen(), a);
    EXPECT_FALSE(kind<QCheckBox>(&d, "geschlechtfilter", 0)->isChecked());
    EXPECT_FALSE(kind<QCheckBox>(&d, "geschlechtfilter", 1)->isChecked());
    // Otto is Emil's father: with an unknown sex his children are found by that column
    EXPECT_TRUE(Als_Vater_verknuepft(kd(), 6));
    EXPECT_FALSE(Als_Vater_verknuepft(kd(), 3));
    EXPECT_EQ(Verwandte_laden(kd(), 6, A::Kinder, Als_Vater_verknuepft(kd(), 6)), (L{8}));
}

TEST_F(Verwandtenwahl, TheMarriageEventIsMadeOnceForEachCouple)
{
    kd().execute(QStringLiteral("INSERT INTO Daten_DS (Quelle, Ziel, Art) VALUES (4, 1, 'E')"));  // from her side
    {
        Personenform d(Programm::zustand(), Datenbankmodul::offen(), auftrag(A::Ehepartner));
        EXPECT_EQ(d.auswahl(), L{4});
        waehlen(d, 7);
        d.accept();
        EXPECT_EQ(d.neue_ereignisse().size(), 2u);
    }
    EXPECT_EQ(zahl(QStringLiteral("SELECT COUNT(*) FROM Daten_DS WHERE Art = 'E'")), 2);
    EXPECT_EQ(zahl(QStringLiteral("SELECT COUNT(*) FROM Daten_DS WHERE Art = 'E' AND Quelle = 1")), 2);
    EXPECT_EQ(zahl(QStringLiteral("SELECT COUNT(*) FROM Ereignis WHERE Art = 4")), 2);
    EXPECT_EQ(kd().scalar(QStringLiteral("SELECT Listentext FROM Ereignis e JOIN Ereignis_DS s ON s.Ziel = e.Counter "
                                         "WHERE s.Quelle = 7"))
                  .text(),
              QString(11, u' ') + QStringLiteral("| Hochzeit     | Hans Meier und Lisa Meier"));
    {
        // Closed again with the same spouses: no second event.
        Personenform d(Programm::zustand(), Datenbankmodul::offen(), auftrag(A::Ehepartner));
        EXPECT_EQ(d.auswahl(), (L{4, 7}));
        d.accept();
        EXPECT_TRUE(d.neue_ereignisse().empty());
    }
    EXPECT_EQ(zahl(QStringLiteral("SELECT COUNT(*) FROM Ereignis WHERE Art = 4")), 2);
    // Switched off: a new spouse gets none.
    setIni(QStringLiteral("Ansicht"), QStringLiteral("Ehepartnerauto2"), QStringLiteral("0"));
    Personenform d(Programm::zustand(), Datenbankmodul::offen(), auftrag(A::Ehepartner));
    kind<QCheckBox>(&d, "plausibelmarker")->click();
    waehlen(d, 3);
    d.art_waehlen(A::Vater);
    EXPECT_EQ(zahl(QStringLiteral("SELECT COUNT(*) FROM Daten_DS WHERE Art = 'E' AND Quelle = 1")), 3);
    EXPECT_EQ(zahl(QStringLiteral("SELECT COUNT(*) FROM Ereignis WHERE Art = 4")), 2);
}

TEST_F(Verwandtenwahl, ARefusedSaveIsReportedAndKeepsTheKind)
{
    Personenform d(Programm::zustand(), Datenbankmodul::offen(), auftrag(A::Vater));
    waehlen(d, 2);
    kd().execute(QStringLiteral("CREATE TRIGGER nein BEFORE UPDATE ON Daten BEGIN SELECT RAISE(ABORT, 'gesperrt'); END"));
    fragen->gestellt.clear();
    d.art_waehlen(A::Mutter);
    EXPECT_EQ(d.aktuelle_art(), 1);
    EXPECT_TRUE(kind<QToolButton>(&d, "Personart", 1)->isChecked());
    EXPECT_EQ(d.auswahl(), L{2});
    ASSERT_EQ(fragen->gestellt.size(), 1u);
    EXPECT_TRUE(fragen->gestellt[0].text.contains(QStringLiteral("gesperrt"))) << fragen->gestellt[0].text.toStdString();
    kd().execute(QStringLiteral("DROP TRIGGER nein"));
    d.art_waehlen(A::Mutter);
    EXPECT_EQ(d.aktuelle_art(), 2);
    EXPECT_EQ(zahl(QStringLiteral("SELECT vater FROM Daten WHERE Counter = 1")), 2);
}

TEST_F(Verwandtenwahl, ShownWithThePlainPointerOverTheOpenersBusyOne)
{
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    {
        Personenform d(Programm::zustand(), Datenbankmodul::offen(), auftrag(A::Vater));
        d.show();
        ASSERT_TRUE(QGuiApplication::overrideCursor());
        EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::ArrowCursor);
        d.accept();
        ASSERT_TRUE(QGuiApplication::overrideCursor());
        EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::WaitCursor);
        d.show();
    }
    ASSERT_TRUE(QGuiApplication::overrideCursor());
    EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::WaitCursor);  // also when it goes while shown
    QGuiApplication::restoreOverrideCursor();
    EXPECT_FALSE(QGuiApplication::overrideCursor());
}

TEST_F(Verwandtenwahl, OpenedThroughTheWindowOpener)
{
    Verwandtenwahl_registrieren(Programm::zustand(), Datenbankmodul::offen());
    EXPECT_TRUE(Dialog_registriert(QStringLiteral("Personenform")));
    Verwandtenauftrag gesehen;
    fragen->modalarbeit = [&](const Fragen::Frage& f) {
        ASSERT_EQ(f.text, QStringLiteral("Personenform"));
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* d = qobject_cast<Personenform*>(w); d && d->isEnabled() && d->aktuelle_art() != 0) {
                gesehen = d->auftrag();
                waehlen(*d, 4);
                d->accept();
            }
    };
    Personenform_oeffnen(auftrag(A::Ehepartner));
    EXPECT_EQ(gesehen.person, 1);
    EXPECT_EQ(gesehen.art, A::Ehepartner);
    EXPECT_EQ(gesehen.geburt, QStringLiteral("10-05-1850"));
    EXPECT_EQ(zahl(QStringLiteral("SELECT Ziel FROM Daten_DS WHERE Art = 'E' AND Quelle = 1")), 4);
}

}  // namespace

// The candidates read as the data sheet shows names: call-name markers are taken out (their places
// made up by blanks, so the columns stay where they are).
TEST_F(Verwandtenwahl, CandidatesShowCallNamesWithoutTheirMarkers)
{
    kd().execute(QStringLiteral("UPDATE Version SET KzRufnamevor = '°', KzRufnamenach = '°'"));
    const QString roh = QStringLiteral("Meier                         Marie °Lisa°        *      1885");
    kd().execute(QStringLiteral("UPDATE Daten SET vnamen = 'Marie °Lisa° ', Listname = ?1 WHERE Counter = 7"), {db::Value(roh)});
    Personenform d(Programm::zustand(), Datenbankmodul::offen(), auftrag(A::Mutter));
    kind<QCheckBox>(&d, "plausibelmarker")->click();
    const L k = d.kandidaten();
    const auto it = std::find(k.begin(), k.end(), 7);
    ASSERT_NE(it, k.end());
    const QString gezeigt = texte(kind<QListView>(&d, "Personenliste")).value(int(it - k.begin()));
    EXPECT_FALSE(gezeigt.contains(u'°')) << gezeigt.toStdString();
    EXPECT_TRUE(gezeigt.startsWith(QStringLiteral("Meier                         Marie Lisa"))) << gezeigt.toStdString();
    EXPECT_EQ(gezeigt.indexOf(u'*'), roh.indexOf(u'*')) << "the date column stays in place";
}
