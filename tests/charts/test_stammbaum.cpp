// Free trees and ancestor tables without a window: tree walks and build modes, storing and
// restoring, the ancestor-table filling, the chart lists, and the chart window's small rules.
#include "../genealogy/fixture.h"

#include "main/charts/ahnentafel.h"
#include "main/charts/ausrichtung.h"
#include "main/charts/baumbefehle.h"
#include "main/charts/baumcheck.h"
#include "main/charts/baumbau.h"
#include "main/charts/baumliste.h"
#include "main/charts/freierbaum.h"
#include "main/charts/gruppen.h"
#include "main/charts/kennung.h"
#include "main/charts/stammbaum.h"
#include "main/charts/ahnentafel_wizardform.h"
#include "main/charts/stammbaum_wizard.h"

#include "base/ini.h"
#include "base/saetze/personen.h"
#include "chart/output.h"
#include "base/datenbankmodul.h"
#include "base/programm.h"
#include "sys/paths.h"
#include "tests/hilfen/benutzer.h"
#include "tests/hilfen/kind.h"
#include "tests/hilfen/anwendung.h"

#include <QApplication>
#include <QDir>
#include <QFile>

#include <set>

namespace {

// Qt widgets and fonts need a QApplication to exist first. The fixtures reach it through their
// first base class; the plain TEST of the zoom and grid rules calls it itself before it creates a
// chart.
QApplication& stammbaumanwendung()
{
    return *testhilfe::anwendung("test_stammbaum");
}

using Flowchart::Baumeintrag;
using Flowchart::Baumrichtung;

// Base classes are constructed in the order they are listed, and before the members. Listed first
// by Stammbaum, this one has the application running before Familie and the fenster member are
// constructed.
struct StammbaumanwendungZuerst {
    StammbaumanwendungZuerst() { stammbaumanwendung(); }
};

// Shared ground for nearly all tests here: a three-generation family in a database, a program
// folder inside dir, and helpers that add chart rows and root groups. Tests change the family with
// setze() and ehe() before they build, because the walks read the parent links from the database.
class Stammbaum : public StammbaumanwendungZuerst, public Familie {
protected:
    void SetUp() override
    {
        // Has to come first: the lines below use dir, and person() and geburt() write the records
        // on which the walks and builds work.
        Familie::SetUp();
        sys::setProgramFolder(dir.path());
        einstellung(QStringLiteral("Ansicht"), QStringLiteral("Fehlende_Bilder_melden"), QStringLiteral("0"));
        // The template file of the Ahnentafel fixture and the files of the wizard test are written
        // into this folder, so it has to exist before they are saved.
        QDir(dir.path()).mkpath(QStringLiteral("INI"));
        QDir(dir.path()).mkpath(QStringLiteral("bmp/prog"));
        // Grandparents 1, 2 (father's side) and 3, 4; parents 5 (of 1, 2) and 6 (of 3, 4); children 7, 8.
        person(1, "Opa", "Alt", "M");
        person(2, "Oma", "Alt", "W");
        person(3, "Opa", "Berg", "M");
        person(4, "Oma", "Berg", "W");
        person(5, "Vater", "Alt", "M", 1, 2);
        person(6, "Mutter", "Berg", "W", 3, 4);
        person(7, "Kind", "Alt", "M", 5, 6);
        person(8, "Tochter", "Alt", "W", 5, 6);
        // The older sister has the higher number. Birth order (8, 7) therefore differs from number
        // order (7, 8), and a walk that sorted children by number would be noticed.
        geburt(7, QStringLiteral("01-01-1930"));
        geburt(8, QStringLiteral("01-01-1920"));
    }
    // Inserts a chart row without going through the chart code. The default flowchart is a single
    // blank, which nie_gespeichert() takes as not yet stored, so loading such a row builds the
    // chart from the family. Pass a text to get a row that counts as stored.
    void baum(qint64 n, const char* art, qint64 quelle, const QString& flowchart = QStringLiteral(" "))
    {
        db->execute(QStringLiteral("INSERT INTO Baum (Counter, Name, Quelle, Quelle_Art, Flowchart, Textumfang, INI) "
                                   "VALUES (?1, ?2, ?3, ?4, ?5, '6DO', ' ')"),
                    {db::Value(n), db::Value(QStringLiteral("Baum %1").arg(n)), db::Value(quelle),
                     db::Value(QString::fromLatin1(art)), db::Value(flowchart)});
    }
    qint64 zahl(const QString& sql) { return db->scalar(sql).toInt(); }
    // Makes the master box and its person group for p. Every call uses the same place, 10, 10, so
    // a test that needs separate boxes has to move them afterwards. The group adds two boxes to
    // the chart, the master and one person member.
    fc::Group* wurzel(fc::Chart& c, qint64 p)
    {
        fc::Box* m = c.createBox(10, 10, 140, 70);
        // The parents are read at the moment of the call and go into the box's identification. A
        // change made with setze() afterwards does not reach a box that is already there.
        const qint64 v = db->scalar(QStringLiteral("SELECT Vater FROM Daten WHERE Counter = ?1"), {db::Value(p)}).toInt();
        const qint64 mu = db->scalar(QStringLiteral("SELECT Mutter FROM Daten WHERE Counter = ?1"), {db::Value(p)}).toInt();
        return Flowchart::tafelgruppe_erstellen(&c, QStringLiteral("|GP|"), Flowchart::personenkennung(p, v, mu), QString(), m);
    }
    // Counts one box per person group: the member carries "|P|", while the master's "|GP|" does
    // not contain that sequence and is left out.
    int personenboxen(const fc::Chart& c)
    {
        int n = 0;
        for (const fc::Box* b : c.boxes())
            n += b->userString.contains(QLatin1String("|P|"));
        return n;
    }
    Flowchart::Baumfenster fenster;
    testhilfe::Benutzerattrappe benutzer;  // answers every question, shows no box
};

// Keeps order, repeats and entries with number 0, so a comparison with a list checks the order of
// the walk and its once-only rule together.
std::vector<qint64> personen(const std::vector<Baumeintrag>& v)
{
    std::vector<qint64> p;
    for (const Baumeintrag& e : v)
        p.push_back(e.person);
    return p;
}

// The limit counts the start person as the first generation: 1 gives 7 alone, 2 adds the parents,
// 9 reaches the grandparents. Ancestors come generation by generation, the father before the
// mother, hence 7, then 5, 6, then 1, 2, 3, 4.
TEST_F(Stammbaum, WalksFollowLimitBirthOrderAndListEachPersonOnce)
{
    EXPECT_EQ(personen(Flowchart::baum_personen(*db, 7, Baumrichtung::Vorfahren, 1)), (std::vector<qint64>{7}));
    EXPECT_EQ(personen(Flowchart::baum_personen(*db, 7, Baumrichtung::Vorfahren, 2)), (std::vector<qint64>{7, 5, 6}));
    EXPECT_EQ(personen(Flowchart::baum_personen(*db, 7, Baumrichtung::Vorfahren, 9)), (std::vector<qint64>{7, 5, 6, 1, 2, 3, 4}));
    // children by birth date: 8 (1920) before 7 (1930)
    EXPECT_EQ(personen(Flowchart::baum_personen(*db, 1, Baumrichtung::Nachfahren, 9)), (std::vector<qint64>{1, 5, 8, 7}));

    // pedigree collapse: 6's parents are 1 and 2 as well; each ancestor listed once
    setze(6, QStringLiteral("vater"), db::Value(1));
    setze(6, QStringLiteral("mutter"), db::Value(2));
    const auto v = Flowchart::baum_personen(*db, 7, Baumrichtung::Vorfahren, 9);
    // Without the once-only rule 1 and 2 would follow a second time, as parents of 6. Persons 3
    // and 4 drop out because no link leads to them any more.
    EXPECT_EQ(personen(v), (std::vector<qint64>{7, 5, 6, 1, 2}));

    // a cycle in the parent links ends the walk
    setze(1, QStringLiteral("vater"), db::Value(7));
    // The links now run 7 to 5 to 1 and back to 7. A limit of 99 lies far above the real depth, so
    // the short result comes from skipping persons already listed and not from the limit.
    EXPECT_EQ(personen(Flowchart::baum_personen(*db, 7, Baumrichtung::Vorfahren, 99)), (std::vector<qint64>{7, 5, 6, 1, 2}));
    // Entries with number 0 are dropped and the rest sorted, so what is checked is who was found
    // and not in which order. Sorting keeps repeats, so a person listed twice would still fail the
    // comparison.
    const auto n = Flowchart::baum_personen(*db, 1, Baumrichtung::Nachfahren, 99);
    std::vector<qint64> ohne_null;
    for (qint64 p : personen(n))
        if (p)
            ohne_null.push_back(p);
    std::sort(ohne_null.begin(), ohne_null.end());
    EXPECT_EQ(ohne_null, (std::vector<qint64>{1, 5, 6, 7, 8}));
}

// Father and mother of 7 share the parents 1 and 2, so the same ancestors are reached by two ways.
// The group may exist once, but the lines of both ways have to be drawn, and later passes over the
// same chart may double neither.
TEST_F(Stammbaum, BuildMakesOneGroupPerPersonAndLinesFromBothParents)
{
    setze(6, QStringLiteral("vater"), db::Value(1));
    setze(6, QStringLiteral("mutter"), db::Value(2));
    fc::Chart c;
    fc::Group* g = wurzel(c, 7);
    Flowchart::baum_aus_datenbank_aufbauen(db.get(), &c, g, Baumrichtung::Vorfahren, QStringLiteral("TopBottom"), fenster, 9);
    // Five persons: 7, 5, 6, 1 and 2. The grandparents are met through 5 and again through 6, and
    // the second meeting has to use the box that is already there.
    EXPECT_EQ(personenboxen(c), 5);
    // FindBox() leads to a member of the person's group, while the lines are attached to the
    // master box. The way to the lines therefore goes through masterGroup()->MainObject().
    fc::Box* opa = c.FindBox(1)->masterGroup()->MainObject();
    EXPECT_EQ(opa->outgoingLines().size(), 2u);  // to 5 and to 6
    EXPECT_EQ(g->MainObject()->incomingLines().size(), 2u);
    EXPECT_EQ(c.FindBox(5)->masterGroup()->MainObject()->pattern, QStringLiteral("TopBottom"));

    // the descendants of the same root: no second box, the root's lines from its parents stay
    setze(7, QStringLiteral("vater"), db::Value(5));
    // The pass in the other direction starts from the same root group. 7 has no children, so
    // neither the number of boxes nor the two lines coming in from the parents may change.
    Flowchart::baum_aus_datenbank_aufbauen(db.get(), &c, g, Baumrichtung::Nachfahren, QString(), fenster, 9);
    EXPECT_EQ(personenboxen(c), 5);
    EXPECT_EQ(g->MainObject()->incomingLines().size(), 2u);
    // a second ancestor pass over existing boxes draws the lines again, once
    Flowchart::baum_aus_datenbank_aufbauen(db.get(), &c, g, Baumrichtung::Vorfahren, QString(), fenster, 9);
    EXPECT_EQ(personenboxen(c), 5);
    EXPECT_EQ(opa->outgoingLines().size(), 2u);
    // Counts the different ways along the lines from one box to the others below it. From 1 to 7
    // there are two, through 5 and through 6; a doubled line would raise the number.
    const auto pfade = Flowchart::pfadzahlen(opa);
    EXPECT_EQ(pfade.at(g->MainObject()), 2);
}

TEST_F(Stammbaum, BuildModesRootsAndAnchorPatterns)
{
    using P = Flowchart::Baupass;
    // Turns the passes of a mode into comparable tuples: whether it goes to the ancestors, the
    // number of generations, the layout mode, and whether it runs against the first direction. The
    // 7 is the generation limit handed in, and modes 0 and 1 replace it by 2.
    auto paesse = [](const char* m) {
        std::vector<std::tuple<bool, int, int, bool>> v;
        for (const P& p : Flowchart::baupaesse(QString::fromLatin1(m), 7))
            v.emplace_back(p.richtung == Baumrichtung::Vorfahren, p.generationen, p.layoutmodus, p.gegenrichtung);
        return v;
    };
    using T4 = std::tuple<bool, int, int, bool>;
    // Two generations are the person and the parents. That is why a family tree loaded in mode 0
    // further down has exactly three boxes.
    EXPECT_EQ(paesse("0"), (std::vector<T4>{{true, 2, 1, false}}));
    EXPECT_EQ(paesse("1"), (std::vector<T4>{{false, 2, 0, false}}));
    EXPECT_EQ(paesse("2"), (std::vector<T4>{{true, 7, 1, false}}));
    EXPECT_EQ(paesse("3"), (std::vector<T4>{{false, 7, 0, false}}));
    // Mode 4 is the one with two passes: the ancestors first, then the descendants from the same
    // root, marked as the opposite direction. The order matters to the comparison, since the
    // passes are returned as a sequence.
    EXPECT_EQ(paesse("4"), (std::vector<T4>{{true, 7, 1, false}, {false, 7, 0, true}}));
    // The pass equals that of mode 3. The two modes differ in the root: mode 5 starts from the top
    // of the father line, which bauwurzel() finds.
    EXPECT_EQ(paesse("5"), (std::vector<T4>{{false, 7, 0, false}}));
    EXPECT_TRUE(paesse("9").empty());

    // The father line is climbed from 7 to 5 to 1, and 1 has no father. In mode 3 the person
    // itself stays the root.
    EXPECT_EQ(Flowchart::bauwurzel(*db, 7, QStringLiteral("5")), 1);
    EXPECT_EQ(Flowchart::bauwurzel(*db, 7, QStringLiteral("3")), 7);
    // a father line longer than 100 generations stops after 100 steps
    for (int i = 100; i < 230; ++i)
        person(i, "Ahn", "Lang", "M", i + 1);
    // Each person i of the chain has i + 1 as father, up to 229. An unlimited climb from 100 would
    // go past 200; one hundred steps end at 100 + 100 = 200.
    EXPECT_EQ(Flowchart::bauwurzel(*db, 100, QStringLiteral("5")), 200);

    for (const auto& [code, name] :
         {std::pair{"13", "RightLeft"}, {"31", "LeftRight"}, {"02", "TopBottom"}, {"20", "BottomTop"}}) {
        // The digits name the sides, 0 top, 1 right, 2 bottom, 3 left, in the order in which the
        // name gives them: "13" is RightLeft. Both directions are checked, so a code survives
        // being turned into a name and back.
        EXPECT_EQ(Flowchart::ankermuster_name(QString::fromLatin1(code)), QString::fromLatin1(name));
        EXPECT_EQ(Flowchart::ankermuster_code(QString::fromLatin1(name)), QString::fromLatin1(code));
    }
    // Two names share the code "02", but the code turns back into TopBottom only. An older name
    // therefore does not survive a round trip.
    EXPECT_EQ(Flowchart::ankermuster_code(QStringLiteral("TopInBottomOut")), QStringLiteral("02"));
    // A code without a known name is handed back unchanged, not emptied, so the caller still has
    // the stored text.
    EXPECT_EQ(Flowchart::ankermuster_name(QStringLiteral("44")), QStringLiteral("44"));
    EXPECT_EQ(Flowchart::erste_ausrichtung(QStringLiteral("TopBottom")), 1);
    EXPECT_EQ(Flowchart::erste_ausrichtung(QStringLiteral("LeftRight")), 2);
    EXPECT_EQ(Flowchart::erste_ausrichtung(QStringLiteral("Center")), 0);
    EXPECT_EQ(Flowchart::ankermuster_fuer(4, 2), QStringLiteral("RightLeft"));
    EXPECT_EQ(Flowchart::ankermuster_fuer(3, 2), QStringLiteral("LeftRight"));
    EXPECT_EQ(Flowchart::ankermuster_fuer(0, 0), QStringLiteral("BottomTop"));
    // With -1 as second value there is no pattern to choose, and the result is empty instead of a
    // default name.
    EXPECT_EQ(Flowchart::ankermuster_fuer(1, -1), QString());
    // A text value that is not accepted is replaced by a size that depends on the first argument:
    // for 0, 50 becomes 200 while 300 stands; for 1, 600 becomes 100.
    EXPECT_EQ(Flowchart::fixgroesse(0, QStringLiteral("50")), 200);
    EXPECT_EQ(Flowchart::fixgroesse(0, QStringLiteral("300")), 300);
    EXPECT_EQ(Flowchart::fixgroesse(1, QStringLiteral("600")), 100);
}

// Follows one chart through its life: a row without a stored chart is built from the family, saved
// with its index rows in Baum_DS, and on the next load restored from the saved text. Chart rows
// without boxes of persons and missing rows follow at the end.
TEST_F(Stammbaum, FirstBuildStoreAndRestore)
{
    // Mode 2 makes a single pass to the ancestors. With 7 as root that gives seven boxes, 7, two
    // parents and four grandparents; the sister 8 is no ancestor and gets none.
    einstellung(QStringLiteral("Stammbaumform"), QStringLiteral("KindEltern"), QStringLiteral("2"));
    db->execute(QStringLiteral("INSERT INTO Bilder (Counter, Listentext, bildpfad, bildfile, Ort, Referenz, markierung, marker) "
                               "VALUES (9, 'x', ' ', 'fehlt.png', 0, 0, 0, 0)"));
    baum(1, "D", 7);
    EXPECT_TRUE(Flowchart::nie_gespeichert(*db, 1));
    fc::Chart c;
    Flowchart::Ladeergebnis e = Flowchart::freien_baum_laden(*db, c, 1, fenster);
    ASSERT_TRUE(e.gefunden);
    EXPECT_TRUE(e.gebaut);
    EXPECT_EQ(e.wurzel, 7);
    EXPECT_EQ(personenboxen(c), 7);
    // a search marker is never stored
    fc::Box* marke = c.createBox(0, 0, 10, 10);
    // The tag of -1 is what makes this box a search marker. It looks like any other box otherwise,
    // so saving has to go by the tag.
    marke->tag = -1;
    fc::Box* text = c.createBox(0, 300, 50, 50);
    text->userString = QStringLiteral("|T|Notiz");
    // The leading 9 of the member's text is the number of the picture row inserted above. Saving
    // takes it over as Quelle of the 'B' row.
    Flowchart::tafelgruppe_erstellen(&c, QStringLiteral("|GB|"), QString(), QStringLiteral("9|B|X0|Y0|"),
                                     c.createBox(0, 400, 80, 80));
    ASSERT_TRUE(Flowchart::freien_baum_speichern(*db, c, 1, true, fenster));
    EXPECT_FALSE(Flowchart::nie_gespeichert(*db, 1));
    // Saving writes one index row per person or picture beside the chart text. These rows let
    // other code find the charts in which a person appears without reading each chart; the
    // deletion test below depends on them.
    EXPECT_EQ(zahl(QStringLiteral("SELECT COUNT(*) FROM Baum_DS WHERE Baum = 1 AND Art = 'D'")), 7);
    EXPECT_EQ(zahl(QStringLiteral("SELECT COUNT(*) FROM Baum_DS WHERE Baum = 1 AND Art = 'B'")), 1);
    EXPECT_EQ(zahl(QStringLiteral("SELECT COUNT(*) FROM Baum_DS WHERE Baum = 1 AND Art = 'B' AND Quelle = 9")), 1);
    const QString gespeichert = db->scalar(QStringLiteral("SELECT Flowchart FROM Baum WHERE Counter = 1")).text();
    fc::Chart probe;
    // Reads the saved text straight into a chart instead of using freien_baum_laden(), so the
    // check sees what was really stored and not what loading made of it.
    ASSERT_TRUE(probe.fromText(gespeichert));
    for (const fc::Box* b : probe.boxes())
        EXPECT_NE(b->tag, -1);

    // restored, not built again
    fc::Chart wieder;
    e = Flowchart::freien_baum_laden(*db, wieder, 1, fenster);
    EXPECT_FALSE(e.gebaut);
    EXPECT_EQ(personenboxen(wieder), 7);
    // The stored text has no box with the tag -1, so the equal count also shows that saving took
    // the search marker out of the open chart c.
    EXPECT_EQ(wieder.boxes().size(), c.boxes().size());

    // a chart of text boxes only counts as stored
    fc::Chart nur_text;
    fc::Box* t = nur_text.createBox(0, 0, 50, 50);
    t->userString = QStringLiteral("|T|x");
    baum(2, "D", 7);
    ASSERT_TRUE(Flowchart::freien_baum_speichern(*db, nur_text, 2, false, fenster));
    // Text boxes leave no index rows. Whether a chart was stored therefore cannot be judged from
    // Baum_DS alone, or the next load would build a family tree in place of this chart.
    EXPECT_EQ(zahl(QStringLiteral("SELECT COUNT(*) FROM Baum_DS WHERE Baum = 2")), 0);
    EXPECT_FALSE(Flowchart::nie_gespeichert(*db, 2));

    // a missing row is reported as such
    EXPECT_FALSE(Flowchart::freien_baum_speichern(*db, nur_text, 99, false, fenster));
    Flowchart::baum_verwerfen(*db, 2);
    EXPECT_EQ(zahl(QStringLiteral("SELECT COUNT(*) FROM Baum WHERE Counter = 2")), 0);
}

// Record numbers are reused: a deleted person's boxes go from every stored chart and gallery
// page with the delete, so a later person of the number is never shown in them.
TEST_F(Stammbaum, DeletingAPersonTakesItsBoxesOutOfEveryChartAndGallery)
{
    einstellung(QStringLiteral("Stammbaumform"), QStringLiteral("KindEltern"), QStringLiteral("2"));  // the whole family
    baum(1, "D", 7);
    baum(2, "D", 8);
    for (qint64 n : {1, 2}) {
        fc::Chart c;
        ASSERT_TRUE(Flowchart::freien_baum_laden(*db, c, n, fenster).gebaut);
        ASSERT_TRUE(Flowchart::freien_baum_speichern(*db, c, n, false, fenster));
    }
    // Makes sure that both charts really contain person 5 before the delete. Without this, the
    // zero counts at the end would also hold if the rows had never been written.
    ASSERT_EQ(zahl(QStringLiteral("SELECT COUNT(*) FROM Baum_DS WHERE Art = 'D' AND Quelle = 5")), 2);
    // A gallery page with a box of the father and one of the grandfather, and its index rows.
    db->execute(QStringLiteral("INSERT INTO Galerie (Counter, Name, Quelle, Quelle_Art) VALUES (1, 'Alben', 1, 'D')"));
    {
        fc::Chart seite;
        wurzel(seite, 5);
        fc::Group* opa = wurzel(seite, 1);
        // wurzel() puts both groups at the same place; the grandfather's box is moved aside so
        // that the line between the two has a length.
        opa->MainObject()->MoveTo(300, 10);
        // The first box on the page belongs to 5, the person to be deleted. The line therefore
        // loses one of its ends with the delete.
        seite.createLine(seite.boxes().front(), opa->MainObject());
        db->execute(QStringLiteral("INSERT INTO Galerie_DS (Galerie, Seite, Flowchart) VALUES (1, 1, ?1)"),
                    {db::Value(seite.toText())});
        // The index rows of the gallery lie in the same table as the page itself. Their 'X' in
        // Flowchart tells them apart, and the query further down leaves them out by it.
        db->execute(QStringLiteral("INSERT INTO Galerie_DS (Galerie, Seite, Quelle, Quelle_Art, Flowchart) VALUES "
                                   "(1, 1, 5, 'D', 'X'), (1, 1, 1, 'D', 'X')"));
    }
    // A multiset keeps repeats, so a person shown twice does not pass for one shown once. The
    // number is read from the identification text, which holds the person's record number.
    auto nummern = [](const fc::Chart& c) {
        std::multiset<qint64> v;
        for (const fc::Box* b : c.boxes())
            if (b->userString.contains(QLatin1String("|P|")))
                v.insert(Flowchart::fuehrende_zahl(b->userString));
        return v;
    };
    // Chart 1 (of 7): the three generations; chart 2 (of 8) the same persons.
    const std::multiset<qint64> vorher{1, 2, 3, 4, 5, 6, 7}, nachher{1, 2, 3, 4, 6, 7};
    {
        fc::Chart c;
        Flowchart::freien_baum_laden(*db, c, 1, fenster);
        ASSERT_EQ(nummern(c), vorher);
    }
    {
        // The delete reaches beyond the person's own record into the stored charts, the gallery
        // page and both index tables. Inside one transaction these changes take effect together at
        // the commit.
        db::Transaction t(*db);
        Saetze::Personen::loeschen(*db, 5);
        t.commit();
    }
    // A later person gets the number.
    person(5, "Fremder", "Neu", "M");

    for (qint64 n : {1, 2}) {
        SCOPED_TRACE(n);
        fc::Chart c;
        const Flowchart::Ladeergebnis e = Flowchart::freien_baum_laden(*db, c, n, fenster);
        EXPECT_FALSE(e.gebaut);  // the stored chart, not a new build
        // Both charts show the same ancestors and differ in the root: in chart 2 the sister 8
        // stands where chart 1 has 7.
        std::multiset<qint64> erwartet = nachher;
        if (n == 2) {
            erwartet.erase(7);
            erwartet.insert(8);
        }
        EXPECT_EQ(nummern(c), erwartet);
        // The box of 5 had lines to his parents and to his child. Lines that lost an end have to
        // go with the box, so those that remain need both ends.
        for (const fc::Line* l : c.lines())
            EXPECT_TRUE(l->origin() && l->destination());
        // The number 5 belongs to a new person by now. An index row left behind would name that
        // person as part of a chart in which they do not appear.
        EXPECT_EQ(zahl(QStringLiteral("SELECT COUNT(*) FROM Baum_DS WHERE Art = 'D' AND Quelle = 5 AND Baum = %1").arg(n)), 0);
        // Seven persons less the deleted one. The count shows that the rows of the others were
        // left alone.
        EXPECT_EQ(zahl(QStringLiteral("SELECT COUNT(*) FROM Baum_DS WHERE Art = 'D' AND Baum = %1").arg(n)), 6);
    }
    fc::Chart seite;
    ASSERT_TRUE(seite.fromText(db->scalar(QStringLiteral("SELECT Flowchart FROM Galerie_DS WHERE Galerie = 1 AND Seite = 1 "
                                                         "AND Flowchart <> 'X'"))
                                   .text()));
    EXPECT_EQ(nummern(seite), (std::multiset<qint64>{1}));
    EXPECT_TRUE(seite.lines().empty());  // the line to the removed box went with it
    EXPECT_EQ(zahl(QStringLiteral("SELECT COUNT(*) FROM Galerie_DS WHERE Quelle_Art = 'D' AND Quelle = 5")), 0);
    // The grandfather's index row on the same page stays; the delete goes by person and does not
    // clear the page.
    EXPECT_EQ(zahl(QStringLiteral("SELECT COUNT(*) FROM Galerie_DS WHERE Quelle_Art = 'D' AND Quelle = 1")), 1);
    // The person's own gallery is not touched by its boxes elsewhere.
    EXPECT_EQ(zahl(QStringLiteral("SELECT COUNT(*) FROM Galerie WHERE Counter = 1")), 1);
}

// A chart of the kind "S" belongs to a family, not to a person. Its root is the person named in
// the family's Tafel_eins, so source 3 leads to person 7.
TEST_F(Stammbaum, FamilyTreeRootsAtTheFamilysStartPersonAndUnreadableTextStays)
{
    einstellung(QStringLiteral("Stammbaumform"), QStringLiteral("KindEltern"), QStringLiteral("0"));
    db->execute(QStringLiteral("INSERT INTO Familie (Counter, Name, Tafel_eins, Ahnentafel) VALUES (3, 'Alt', 7, 0)"));
    baum(1, "S", 3);
    fc::Chart c;
    const auto e = Flowchart::freien_baum_laden(*db, c, 1, fenster);
    EXPECT_EQ(e.wurzel, 7);
    // Mode 0 takes two generations: 7 with the parents 5 and 6.
    EXPECT_EQ(personenboxen(c), 3);

    // The text is not blank, so the row counts as stored, yet it cannot be read as a chart.
    // Loading reports this and does not build: a new tree in its place would replace the stored
    // text at the next save.
    baum(2, "D", 7, QStringLiteral("kaputt"));
    fc::Chart k;
    const auto f = Flowchart::freien_baum_laden(*db, k, 2, fenster);
    EXPECT_TRUE(f.unlesbar);
    EXPECT_FALSE(f.gebaut);
    EXPECT_TRUE(k.boxes().empty());
    EXPECT_EQ(db->scalar(QStringLiteral("SELECT Flowchart FROM Baum WHERE Counter = 2")).text(), QStringLiteral("kaputt"));
}

TEST_F(Stammbaum, OlderChartsAreRebuiltFromTheirRowsUntilStored)
{
    // This text in Flowchart marks a chart of which only the rows in Baum_DS exist. Loading puts
    // the chart together from them and sets umgewandelt instead of gebaut.
    baum(4, "D", 7, QStringLiteral("IMPORT_FEHLT"));
    db->execute(QStringLiteral("UPDATE Baum SET Linien_art = 1, linien_priorität = 'V' WHERE Counter = 4"));
    // Writes one row of such a chart, with a fixed size of 1500 by 900. Places and sizes are
    // stored in units of which fifteen make one chart unit, so a box comes out 100 wide and 60
    // high.
    auto zeile = [&](const char* art, qint64 quelle, int x, int y, const char* schrift, int groesse, const QString& text) {
        db->execute(QStringLiteral("INSERT INTO Baum_DS (Baum, Quelle, Art, X, Y, Breite, Hoehe, Text, tafel_color, Font_name, "
                                   "font_size, Font_Bold, Font_kursiv, Font_Underline, Font_Strich, Font_color) "
                                   "VALUES (4, ?1, ?2, ?3, ?4, 1500, 900, ?5, 255, ?6, ?7, 0, 0, 0, 0, 0)"),
                    {db::Value(quelle), db::Value(QString::fromLatin1(art)), db::Value(x), db::Value(y), db::Value(text),
                     db::Value(QString::fromLatin1(schrift)), db::Value(groesse)});
    };
    zeile("T", 0, 150, 150, "Serif", 12, QStringLiteral("Familie Alt"));
    zeile("D", 5, 1500, 1500, "Sans", 10, QString());
    zeile("D", 7, 1500, 4500, "Serif", 14, QString());
    zeile("D", 99, 3000, 3000, "Sans", 10, QString());  // a person no longer there
    zeile("B", 77, 3000, 3000, "Sans", 10, QString());  // a picture no longer there
    // Loading twice shows that the conversion does not write its result back: the second load
    // meets the same rows and the same marker and has to give the same chart.
    for (int mal = 0; mal < 2; ++mal) {
        fc::Chart c;
        const auto e = Flowchart::freien_baum_laden(*db, c, 4, fenster);
        EXPECT_TRUE(e.umgewandelt);
        EXPECT_FALSE(e.gebaut);
        EXPECT_EQ(e.elternwahl, QStringLiteral("V"));
        ASSERT_NE(c.FindBox(5), nullptr);
        ASSERT_NE(c.FindBox(7), nullptr);
        // Of five rows two are persons with a record, 5 and 7. Person 99 and picture 77 have none,
        // so their rows yield no box and the load still goes through.
        EXPECT_EQ(personenboxen(c), 2);
        fc::Box* vater = c.FindBox(5)->masterGroup()->MainObject();
        fc::Box* kind = c.FindBox(7)->masterGroup()->MainObject();
        // the converted boxes' anchor pattern is one the chart knows, so their lines attach to it
        ASSERT_NE(c.pattern(vater->pattern), nullptr) << vater->pattern.toStdString();
        // Anchor points are percentages of the box: 50, 100 is the middle of the lower edge. A
        // line to the child leaves the father's box there.
        EXPECT_EQ(c.pattern(vater->pattern)->out, QPointF(50, 100));
        // 1500 / 15 = 100 for both left and top, 1500 / 15 = 100 for the width, 900 / 15 = 60 for
        // the height. The child's top of 4500 becomes 300 in the same way.
        EXPECT_EQ(vater->bounds(), QRectF(100, 100, 100, 60));
        EXPECT_EQ(kind->bounds().topLeft(), QPointF(100, 300));
        // The rows hold boxes and no lines, so the line comes from the recorded parentage. The
        // mother 6 has no row in this chart, hence one line and not two.
        ASSERT_EQ(kind->incomingLines().size(), 1u);
        EXPECT_EQ(kind->incomingLines()[0]->origin(), vater);
        EXPECT_EQ(kind->incomingLines()[0]->form, 2);
        EXPECT_EQ(c.chartFont.family(), QStringLiteral("Sans"));
        // A box whose font is that of the chart stores none of its own and follows the chart font;
        // the Serif box differs from it and keeps its font.
        EXPECT_FALSE(c.FindBox(5)->font.has_value());
        ASSERT_TRUE(c.FindBox(7)->font.has_value());
        EXPECT_EQ(c.FindBox(7)->font->family(), QStringLiteral("Serif"));
        int kopf = 0;
        for (const fc::Box* b : c.boxes())
            if (b->userString == u"|GH|") {
                ++kopf;
                // The text row becomes a header group, placed by the same rule: 150 / 15 = 10.
                EXPECT_EQ(b->pos(), QPointF(10, 10));
                EXPECT_GT(b->bounds().width(), 20);
            }
        EXPECT_EQ(kopf, 1);
    }
    // The marker stays in the row until the chart is saved. As long as it is there, each load
    // converts the rows again.
    EXPECT_EQ(db->scalar(QStringLiteral("SELECT Flowchart FROM Baum WHERE Counter = 4")).text(), QStringLiteral("IMPORT_FEHLT"));
}

// A template of slots 1, 2, 3, 6, 7 (a gap at 4, 5) and a damaged slot number.
class Ahnentafel : public Stammbaum {
protected:
    void SetUp() override
    {
        // The base set-up creates the INI folder and the family; without it the template could not
        // be saved below.
        Stammbaum::SetUp();
        for (qint64 k : {1, 2, 3, 6, 7})
            slot(k, k);
        vorlage = dir.filePath(QStringLiteral("INI/test.kdv"));
        ASSERT_TRUE(c.saveFile(vorlage));
    }
    // Builds a slot with its ancestor-table numbers: the father's slot is 2k, the mother's 2k + 1.
    // Slot 3 thus reads "3|P|V6|M7|AT3|". The leading number is passed separately because filling
    // replaces it by a person's number, while the part after AT stays.
    fc::Group* slot(qint64 k, qint64 fuehrend)
    {
        fc::Box* m = c.createBox(k * 150, 0, 140, 70);
        fc::Group* g = Flowchart::tafelgruppe_erstellen(
            &c, QStringLiteral("|GP|"), QStringLiteral("%1|P|V%2|M%3|AT%4|").arg(fuehrend).arg(2 * k).arg(2 * k + 1).arg(k),
            QString(), m);
        if (k > 1) {
            // Integer division gives the child of a slot: 6 / 2 and 7 / 2 are both 3. The child's
            // box has to exist already, so slots must be created in rising order; a missing child
            // means no line.
            fc::Box* kind = c.FindBox(k / 2);
            if (kind)
                Flowchart::verbindungslinie_erstellen(&c, m, kind);
        }
        return g;
    }
    // Searches by the number after AT and not by the leading number, because filling changes the
    // latter: slot 2 then begins with 5, the father of 7. Returns null if the chart has no such
    // slot.
    fc::Box* person_in(qint64 k)
    {
        for (fc::Box* b : c.boxes())
            if (b->userString.contains(QLatin1String("|P|")) &&
                Flowchart::kennungwert_lesen(b->userString, QStringLiteral("|AT")) == QString::number(k))
                return b;
        return nullptr;
    }
    fc::Chart c;
    QString vorlage;
};

TEST_F(Ahnentafel, SlotsFilledByKekuleNumberWithGapsAndHiddenEmptySlots)
{
    // The slot number tells the way to the person: 6 is the father (2 * 3) of the mother in slot
    // 3, so 3; 7 is her mother, so 4. Slots 4 and 5 are not asked for and do not hinder the
    // others. The last number exceeds 32 bits.
    const auto t = Flowchart::kekule_belegung(*db, 7, {1, 2, 3, 6, 7, 4000000000LL});
    EXPECT_EQ(t.at(1), 7);
    EXPECT_EQ(t.at(2), 5);
    EXPECT_EQ(t.at(3), 6);
    EXPECT_EQ(t.at(6), 3);
    EXPECT_EQ(t.at(7), 4);
    EXPECT_EQ(t.at(4000000000LL), -1);  // a damaged number is one more slot, not a huge table
    // Six slots are asked for, and the table may hold hardly more entries than that. Its size must
    // not follow the highest slot number, or one damaged number would ask for billions of entries.
    EXPECT_LE(t.size(), 7u);

    // Removes the mother of 6, the person in slot 3, so slot 7 has nobody to show while slot 6
    // beside it stays filled.
    setze(6, QStringLiteral("mutter"), db::Value(0));
    Flowchart::ahnentafel_fuellen(*db, c, 7, fenster);
    EXPECT_EQ(Flowchart::fuehrende_zahl(person_in(1)->userString), 7);
    EXPECT_EQ(Flowchart::fuehrende_zahl(person_in(2)->userString), 5);
    EXPECT_EQ(Flowchart::fuehrende_zahl(person_in(6)->userString), 3);
    // An empty slot keeps its box and gets 0 as leading number. The box and its lines are hidden
    // instead of removed, so the slot can still be found by its number.
    EXPECT_EQ(Flowchart::fuehrende_zahl(person_in(7)->userString), 0);
    EXPECT_FALSE(person_in(7)->masterGroup()->MainObject()->isVisible());
    EXPECT_TRUE(person_in(6)->masterGroup()->MainObject()->isVisible());
    for (const fc::Line* l : person_in(7)->masterGroup()->MainObject()->outgoingLines())
        EXPECT_FALSE(l->isVisible());
    EXPECT_EQ(person_in(7)->text, QStringLiteral("UNSICHTBAR"));
    EXPECT_EQ(person_in(7)->tag, 7);  // the numeric tag stays the slot

    // edit mode shows the numbers
    fc::Chart bearbeitet;
    // The template is read from its file again, because c has been filled by now and no longer
    // shows what an untouched template looks like.
    ASSERT_TRUE(bearbeitet.loadFile(vorlage));
    Flowchart::vorlage_vorbereiten(bearbeitet, fenster);
    for (const fc::Box* b : bearbeitet.boxes())
        if (b->userString.contains(QLatin1String("|P|"))) {
            EXPECT_EQ(b->text, Flowchart::kennungwert_lesen(b->userString, QStringLiteral("|AT")));
            // The slots were saved with leading numbers of 1 to 7. Preparing for editing sets them
            // to 0, so that a slot number cannot be taken for a person's record number.
            EXPECT_EQ(Flowchart::fuehrende_zahl(b->userString), 0);
        }
}

TEST_F(Ahnentafel, TemplatePathAndFailedWrite)
{
    baum(5, "A", 7);
    // The row's INI column holds a single blank, so the chart names no template and the path is
    // empty.
    EXPECT_EQ(Flowchart::vorlagenpfad(*db, 5), QString());
    db->execute(QStringLiteral("UPDATE Baum SET INI = 'test.kdv' WHERE Counter = 5"));
    EXPECT_EQ(Flowchart::vorlagenpfad(*db, 5), vorlage);
    db->execute(QStringLiteral("UPDATE Baum SET INI = '../test.kdv' WHERE Counter = 5"));
    EXPECT_EQ(Flowchart::vorlagenpfad(*db, 5), QString());
    QString fehler;
    // The folder does not exist and is not created by the write. The call returns false and puts
    // the reason into fehler.
    EXPECT_FALSE(Flowchart::vorlage_schreiben(c, dir.filePath(QStringLiteral("fehlt/ordner/x.kdv")), &fehler));
    EXPECT_FALSE(fehler.isEmpty());
    // The error text is optional; the call without a pointer for it has to work as well.
    EXPECT_TRUE(Flowchart::vorlage_schreiben(c, dir.filePath(QStringLiteral("INI/neu.kdv"))));
}

TEST_F(Stammbaum, ListsByOwnerFilterAndDelete)
{
    db->execute(QStringLiteral("INSERT INTO Familie (Counter, Name, Tafel_eins, Ahnentafel) VALUES (1, 'Alt', 7, 0)"));
    db->execute(QStringLiteral("INSERT INTO Familie (Counter, Name, Tafel_eins, Ahnentafel) VALUES (2, 'Berg', 6, 4)"));
    baum(1, "S", 1);  // family exists
    baum(2, "S", 9);  // family gone
    baum(3, "F", 1);  // family without a table mark
    baum(4, "F", 2);
    baum(5, "A", 7);
    baum(6, "A", 8);  // nobody points at it
    baum(7, "D", 7);
    baum(8, "D", 99);  // person gone
    baum(9, "X", 7);
    // Sets the mark that points from person 7 back to chart 5. Chart 6 names person 8 as its
    // source, but no such mark leads to it.
    db->execute(QStringLiteral("UPDATE Daten SET Ahnentafel = 5 WHERE Counter = 7"));
    std::vector<qint64> liste;
    for (const auto& e : Flowchart::baeume_liste(*db))
        liste.push_back(e.counter);
    // The kinds are judged differently. "S" and "D" need their source to exist (1 and 7 stay, 2
    // and 8 drop out); "F" and "A" need a mark in the source that points back at the chart (4 and
    // 5 stay, 3 and 6 drop out). The unknown kind "X" of chart 9 is left out.
    EXPECT_EQ(liste, (std::vector<qint64>{1, 4, 5, 7}));

    db->execute(QStringLiteral("UPDATE Baum SET Name = 'O''Brien' WHERE Counter = 2"));
    // The filter is handed over by reference and comes back as the pattern that was used: "o'b"
    // becomes "*o'b*". It finds "O'Brien" regardless of case, and the apostrophe must not end the
    // text inside the query.
    QString f = QStringLiteral("o'b");
    const auto gefiltert = Flowchart::baeume_filtern(*db, f);
    ASSERT_EQ(gefiltert.size(), 1u);
    EXPECT_EQ(gefiltert[0].counter, 2);
    EXPECT_EQ(gefiltert[0].schluessel(), QStringLiteral("2S"));
    EXPECT_EQ(f, QStringLiteral("*o'b*"));
    f = QStringLiteral("Baum*");
    // Nine rows less the renamed chart 2 make eight. The filter thus goes by name alone and also
    // finds charts which the plain list leaves out, and it shows that listing deletes no rows.
    EXPECT_EQ(Flowchart::baeume_filtern(*db, f).size(), 8u);

    db->execute(QStringLiteral("INSERT INTO Galerie (Counter, Name, Quelle, Quelle_Art) VALUES (1, NULL, 7, 'D')"));
    ASSERT_EQ(Flowchart::galerien_liste(*db).size(), 1u);
    // Reads the table and not the returned list: the placeholder for a missing name is written to
    // the row itself. The backslashes keep the question marks from being read as the start of a
    // trigraph.
    EXPECT_EQ(db->scalar(QStringLiteral("SELECT Name FROM Galerie WHERE Counter = 1")).text(), QStringLiteral("?\?\?"));
    // A filter of blanks stands for no restriction and comes back as "*".
    f = QStringLiteral("  ");
    EXPECT_EQ(Flowchart::galerien_filtern(*db, f).size(), 1u);
    EXPECT_EQ(f, QStringLiteral("*"));
    // A star is added only where one is missing: this pattern already begins with one, so it gets
    // just the one at the end.
    f = QStringLiteral("*?");
    Flowchart::galerien_filtern(*db, f);
    EXPECT_EQ(f, QStringLiteral("*?*"));

    db->execute(QStringLiteral("INSERT INTO Baum_DS (Baum, Art, Quelle) VALUES (5, 'D', 7)"));
    // Removing a chart also takes its index rows and sets the mark in the person or the family
    // back to 0. Since record numbers are reused, a mark left behind could point at a later chart.
    Flowchart::baum_entfernen(*db, 5);
    Flowchart::baum_entfernen(*db, 4);
    EXPECT_EQ(zahl(QStringLiteral("SELECT COUNT(*) FROM Baum_DS WHERE Baum = 5")), 0);
    EXPECT_EQ(zahl(QStringLiteral("SELECT Ahnentafel FROM Daten WHERE Counter = 7")), 0);
    EXPECT_EQ(zahl(QStringLiteral("SELECT Ahnentafel FROM Familie WHERE Counter = 2")), 0);
    EXPECT_EQ(Flowchart::art_nummer(QStringLiteral("A")), 3);
    EXPECT_EQ(Flowchart::art_nummer(QStringLiteral("Q")), -1);

    // The mark of person 7 went with chart 5, so nobody belongs to it now. The 3 is the number of
    // the kind "A", as art_nummer() gives it.
    EXPECT_EQ(Flowchart::probanden(*db, 3, 5).size(), 0u);
    db->execute(QStringLiteral("UPDATE Daten SET Ahnentafel = 5 WHERE Counter IN (7, 8)"));
    const auto p = Flowchart::probanden(*db, 3, 5);
    ASSERT_EQ(p.size(), 2u);
    EXPECT_EQ(p[0].second, 7);  // "Alt, Kind" before "Alt, Tochter"
}

TEST_F(Stammbaum, NewChartRowOfAFamilyOrAPerson)
{
    db->execute(QStringLiteral("INSERT INTO Familie (Counter, Name, Tafel_eins, Ahnentafel) VALUES (1, 'Alt - Berg', 7, 0)"));
    db->execute(QStringLiteral("UPDATE Daten SET listname = 'Alt,  Kind' WHERE Counter = 7"));
    // The first argument chooses the source: 0 a family, 1 a person. The family's chart is stored
    // with the kind "S".
    const qint64 a = Flowchart::baum_anlegen(*db, 0, 1);
    const qint64 b = Flowchart::baum_anlegen(*db, 1, 7);
    EXPECT_NE(a, b);
    EXPECT_EQ(db->scalar(QStringLiteral("SELECT Name FROM Baum WHERE Counter = ?1"), {db::Value(a)}).text(),
              QStringLiteral("Alt - Berg "));
    EXPECT_EQ(db->scalar(QStringLiteral("SELECT Quelle_Art FROM Baum WHERE Counter = ?1"), {db::Value(a)}).text(),
              QStringLiteral("S"));
    // Two blanks inside the list name shrink to one, and one blank is kept at the end.
    EXPECT_EQ(db->scalar(QStringLiteral("SELECT Name FROM Baum WHERE Counter = ?1"), {db::Value(b)}).text(),
              QStringLiteral("Alt, Kind "));
    EXPECT_TRUE(Flowchart::nie_gespeichert(*db, b));

    // A list name cut inside its title and its given names: the chart is named with them whole.
    const QString listname = QStringLiteral("Windsor [Queen of the United Kingdom]").left(29).leftJustified(30) +
                             QStringLiteral("Elizabeth_II Alexandra Mary").left(19).leftJustified(20) +
                             QStringLiteral("*21-04-1926  ");
    // The list name has fixed columns of 30 and 20 characters. The surname with the title is cut
    // after 29 and the given names after 19, so both end in the middle; the separate columns set
    // here hold them whole.
    db->execute(QStringLiteral("UPDATE Daten SET listname = ?1, vnamen = 'Elizabeth II Alexandra Mary ', nnamen = 'Windsor ', "
                               "Geburtsname = ' ', Titel = '[Queen of the United Kingdom]  ' WHERE Counter = 8"),
                {db::Value(listname)});
    const qint64 c = Flowchart::baum_anlegen(*db, 1, 8);
    // Surname, title and given names come whole from their own columns. The date stems from the
    // list name, as the birth recorded for 8 is a different one. The underscore of the list name
    // does not appear.
    EXPECT_EQ(db->scalar(QStringLiteral("SELECT Name FROM Baum WHERE Counter = ?1"), {db::Value(c)}).text(),
              QStringLiteral("Windsor [Queen of the United Kingdom] Elizabeth II Alexandra Mary *21-04-1926 "));
}

TEST_F(Stammbaum, MenusByModeAndTargetSearchAndCheck)
{
    fc::Chart c;
    fc::Group* g = wurzel(c, 5);  // father 1 and mother 2 recorded, without boxes; children 7, 8
    fc::Box* person = nullptr;
    for (fc::Box* b : g->memberBoxes())
        if (b->userString.contains(QLatin1String("|P|")))
            person = b;
    ASSERT_NE(person, nullptr);
    person->text = QStringLiteral("Vater Alt");
    // Puts the menu entries into a map from key to enabled or not. Looking up a key that is not
    // there yields false, so the EXPECT_FALSE checks below accept an absent entry as well as a
    // disabled one.
    auto zustaende = [](const Flowchart::Kontextmenue& m) {
        std::map<QString, bool> z;
        for (const auto& [k, an] : m.eintraege)
            z[k] = an;
        return z;
    };
    // The two flags say whether a line was hit and whether the chart is being edited. Without
    // editing, even a click on a person's box gives the general menu; while editing, the target
    // decides.
    EXPECT_EQ(Flowchart::kontextmenue(db.get(), c, person, false, false, 0).schluessel, QStringLiteral("R_Menu_Stbaum"));
    EXPECT_EQ(Flowchart::kontextmenue(db.get(), c, nullptr, false, true, 0).schluessel, QStringLiteral("R_Menu_Stbaum_Edit"));
    EXPECT_EQ(Flowchart::kontextmenue(db.get(), c, nullptr, false, true, 3).schluessel, QStringLiteral("R_Menu_StZivir_Edit"));
    EXPECT_EQ(Flowchart::kontextmenue(db.get(), c, nullptr, true, true, 0).schluessel, QStringLiteral("R_Menu_Stbaum_Linie"));
    Flowchart::Kontextmenue m = Flowchart::kontextmenue(db.get(), c, person, false, true, 0);
    EXPECT_EQ(m.schluessel, QStringLiteral("R_Menu_Stbaum_Tafel"));
    EXPECT_EQ(m.ziel, g->MainObject());  // a member's click acts on its master
    auto z = zustaende(m);
    // An entry is enabled while there is something to add: parents and children are recorded and
    // have no boxes yet. No marriage is recorded at this point, so the entry for spouses stays
    // off.
    EXPECT_TRUE(z[QStringLiteral("R_Menu_Stbaum_Tafel_erstellen_Eltern")]);
    EXPECT_TRUE(z[QStringLiteral("R_Menu_Stbaum_Tafel_erstellen_Kinder")]);
    EXPECT_FALSE(z[QStringLiteral("R_Menu_Stbaum_Tafel_erstellen_Ehepartner")]);
    ehe(5, 6);
    // Two generations from 5 add the boxes of 1 and 2. With both parents on the chart their entry
    // turns off, while the marriage just recorded turns on the one for the spouse.
    Flowchart::baum_aus_datenbank_aufbauen(db.get(), &c, g, Baumrichtung::Vorfahren, QString(), fenster, 2);
    z = zustaende(Flowchart::kontextmenue(db.get(), c, person, false, true, 0));
    EXPECT_FALSE(z[QStringLiteral("R_Menu_Stbaum_Tafel_erstellen_Eltern")]);
    EXPECT_TRUE(z[QStringLiteral("R_Menu_Stbaum_Tafel_erstellen_Ehepartner")]);
    fc::Box* text = c.createBox(0, 0, 50, 50);
    Flowchart::tafelgruppe_erstellen(&c, QStringLiteral("|GT|"), QString(), QStringLiteral("x"), text);
    EXPECT_EQ(Flowchart::kontextmenue(db.get(), c, text, false, true, 0).schluessel, QStringLiteral("R_Menu_Stbaum_Text"));

    // check: 5 misses the children 7 and 8 and the spouse 6 (linked both ways round: one spouse);
    // the parents have boxes now
    ehe(6, 5);
    const auto befunde = Flowchart::baum_befunde(*db, c);
    ASSERT_FALSE(befunde.empty());
    QString fuenf;
    for (const auto& b : befunde)
        if (Flowchart::fuehrende_zahl(b.box->userString) == 5)
            fuenf = b.text;
    // The finding names what is recorded but has no box. The marriage of 5 and 6 is stored in both
    // directions and may still count as one spouse; the parents are on the chart and are not
    // mentioned.
    EXPECT_EQ(fuenf, QStringLiteral("Tafeln fehlen:\r\n° 2 Kinder\r\n ° 1 Ehepartner"));
    // With this addition in the box's own text the check no longer reports the missing spouse,
    // while the missing children are still reported.
    person->userString += QStringLiteral("|TU9EHDO");
    for (const auto& b : Flowchart::baum_befunde(*db, c)) {
        if (Flowchart::fuehrende_zahl(b.box->userString) == 5) {
            EXPECT_EQ(b.text, QStringLiteral("Tafeln fehlen:\r\n° 2 Kinder"));
        }
    }

    // the text search walks on and starts again from the beginning once
    const int erste = Flowchart::textsuche(c, QStringLiteral("Vater"), 0);
    // Results above 0 are hits and 0 means nothing found, as the search in lower case shows.
    ASSERT_GT(erste, 0);
    // No other box contains the text, so the search runs to the end, starts again and comes back
    // to the same box. It begins anew just once, otherwise a text that does not occur would never
    // end it.
    EXPECT_EQ(Flowchart::textsuche(c, QStringLiteral("Vater"), erste), erste);
    EXPECT_EQ(Flowchart::textsuche(c, QStringLiteral("vater"), 0), 0);  // case-sensitive

    // The two sides use the same digits as the pattern codes: 1 and 3 give RightLeft. The next
    // flag turns the choice into Center, and both flags together mean no pattern.
    EXPECT_EQ(Flowchart::ankerwahl_muster(1, 3, false, false), QStringLiteral("RightLeft"));
    EXPECT_EQ(Flowchart::ankerwahl_muster(3, 1, false, false), QStringLiteral("LeftRight"));
    EXPECT_EQ(Flowchart::ankerwahl_muster(1, 3, true, false), QStringLiteral("Center"));
    EXPECT_EQ(Flowchart::ankerwahl_muster(1, 3, true, true), QString());
}

TEST(StammbaumRegeln, ZoomStepsAndGrid)
{
    // Below 50 the zoom grows by 1, from 50 on to the next multiple of ten: 55 goes to 60, not to
    // 65. 200 is the top and stays as it is.
    const std::pair<int, int> hinein[] = {{49, 50}, {55, 60}, {195, 200}, {200, 200}, {1, 2}, {50, 60}};
    for (const auto& [von, nach] : hinein)
        EXPECT_EQ(Flowchart::zoom_schritt(von, true), nach) << von;
    // The border is not the same on the way down: 49 goes up to 50, but 50 goes down to 40. The
    // lowest value is 1, and 205, above the top, comes out at 190.
    const std::pair<int, int> heraus[] = {{50, 40}, {49, 48}, {1, 1}, {2, 1}, {205, 190}};
    for (const auto& [von, nach] : heraus)
        EXPECT_EQ(Flowchart::zoom_schritt(von, false), nach) << von;
    EXPECT_FALSE(Flowchart::raster_moeglich(20, 1000, 10));
    EXPECT_TRUE(Flowchart::raster_moeglich(50, 1000, 10));
    // The trailing blank of a stored kind must not keep it from being recognised.
    EXPECT_EQ(Flowchart::diagrammart(QStringLiteral("F ")), 2);
    // Qt reports 120 for one notch of a common mouse wheel. One notch up turns 100 into 112; one
    // down from 5 stops at the lower end of 1.
    EXPECT_EQ(Flowchart::rad_zoom(100, 120), 112);
    EXPECT_EQ(Flowchart::rad_zoom(5, -120), 1);
    // A drag of 50 by 200 is too narrow to count, however high it is. The next one, 55 by 65, is
    // accepted, although it runs from the lower right to the upper left: the rectangle is put the
    // right way round.
    EXPECT_FALSE(Flowchart::ziehrechteck(QPointF(0, 0), QPointF(50, 200)).has_value());
    EXPECT_EQ(*Flowchart::ziehrechteck(QPointF(60, 80), QPointF(5, 15)), QRectF(5, 15, 55, 65));

    stammbaumanwendung();
    fc::Chart c;
    // The named patterns have to be registered with a chart before pattern() can find them.
    Flowchart::ankermuster_anmelden(c);
    const fc::AnchorPattern* p = c.pattern(QStringLiteral("BottomTop"));
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->in, QPointF(50, 100));
    EXPECT_EQ(p->color, QColor(0, 0, 255));
    ASSERT_NE(c.pattern(QStringLiteral("Center")), nullptr);
    EXPECT_EQ(c.pattern(QStringLiteral("LeftBottom"))->out, QPointF(50, 100));
    // the older charts' names draw as the patterns they stand for
    for (const auto& [alt, neu] : {std::pair{"TopInBottomOut", "TopBottom"}, std::pair{"LeftInRightOut", "LeftRight"}}) {
        const fc::AnchorPattern* a = c.pattern(QString::fromLatin1(alt));
        const fc::AnchorPattern* n = c.pattern(QString::fromLatin1(neu));
        ASSERT_NE(a, nullptr) << alt;
        EXPECT_EQ(a->in, n->in) << alt;
        EXPECT_EQ(a->out, n->out) << alt;
    }
}

}  // namespace

// ---- the chart's context commands on a scene ----

namespace {

// Gives the box that carries a person's lines, bounds and selection, which is the master and not
// the member that FindBox() returns. Null if the person has no box or the box has no group.
fc::Box* master(const fc::Chart& c, qint64 person)
{
    fc::Box* b = c.FindBox(person);
    return b && b->masterGroup() ? b->masterGroup()->MainObject() : nullptr;
}

// Reduces the selection to the persons shown. Being a set, it does not tell whether a person's box
// was selected more than once.
std::set<qint64> gewaehlt(const fc::Chart& c)
{
    std::set<qint64> s;
    for (fc::Box* b : c.selectedBoxes())
        s.insert(Flowchart::tafelperson(b));
    return s;
}

}  // namespace

TEST_F(Stammbaum, SpousesArePlacedByTheAnchorPatternAfterTheLastSpouseBox)
{
    // 5 is the second partner in one marriage and the first in the other, so spouses have to be
    // found from both sides of the record.
    ehe(5, 6);
    ehe(4, 5);
    struct Fall {
        const char* muster;
        QPointF erwartet;  // the new box's top left for a box at 100, 100 of 140 x 70
    };
    // With TopBottom the spouse goes to the right: 100 + 140 + 60 = 300 at the same height. With
    // Right and Left the spouse goes below: 100 + 60 + 60 = 220 and 100 + 70 + 60 = 230.
    for (const Fall& f :
         {Fall{"TopBottom", {100 + 140 + 60, 100}}, Fall{"Right", {100, 100 + 60 + 60}}, Fall{"Left", {100, 100 + 70 + 60}}}) {
        fc::Chart c;
        fc::Box* m = wurzel(c, 6)->MainObject();
        m->setBounds(QRectF(100, 100, 140, 70));
        m->pattern = QString::fromLatin1(f.muster);
        const std::vector<fc::Box*> neu = Flowchart::ehepartner_hinzufuegen(*db, c, m);
        ASSERT_EQ(neu.size(), 1u) << f.muster;
        EXPECT_EQ(neu[0]->bounds().topLeft(), f.erwartet) << f.muster;
        EXPECT_EQ(neu[0]->pattern, QString::fromLatin1(f.muster));
        EXPECT_EQ(gewaehlt(c), (std::set<qint64>{5})) << f.muster;
    }
    // 5 has two spouses; 6 has a box already: 4 comes after it, and both are selected
    fc::Chart c;
    fc::Box* m = wurzel(c, 5)->MainObject();
    m->setBounds(QRectF(0, 0, 140, 70));
    wurzel(c, 6)->MainObject()->setBounds(QRectF(400, 0, 140, 70));
    const std::vector<fc::Box*> neu = Flowchart::ehepartner_hinzufuegen(*db, c, m);
    ASSERT_EQ(neu.size(), 1u);
    EXPECT_EQ(Flowchart::tafelperson(neu[0]), 4);
    // The new box follows the spouse already placed at 400, so it starts at 400 + 140 + 60 = 600.
    // Counted from the box of 5 it would be 200, on the near side of 6.
    EXPECT_EQ(neu[0]->bounds().left(), 400 + 140 + 60);
    EXPECT_EQ(gewaehlt(c), (std::set<qint64>{4, 6}));
    // no spouse: nothing changes
    const size_t vorher = c.boxes().size();
    EXPECT_TRUE(Flowchart::ehepartner_hinzufuegen(*db, c, wurzel(c, 1)->MainObject()).empty());
    EXPECT_EQ(c.boxes().size(), vorher + 2);  // only the root's own two boxes
}

TEST_F(Stammbaum, ParentLinesRelativesSelectionAndLoopsOfParentage)
{
    fc::Chart c;
    fc::Group* g = wurzel(c, 7);
    Flowchart::baum_aus_datenbank_aufbauen(db.get(), &c, g, Baumrichtung::Vorfahren, QStringLiteral("TopBottom"), fenster, 3);
    fc::Box* kind = g->MainObject();
    // the father's box goes: only the mother's line is drawn, her group joins the selection
    c.clearSelection();
    c.addToSelection(master(c, 5));
    EXPECT_TRUE(Flowchart::gruppen_loeschen(&c, -1, nullptr));
    c.addToSelection(kind);
    EXPECT_TRUE(Flowchart::elternlinien_erstellen(c, kind));
    // The mother's line existed before the call. One line afterwards shows that it was not drawn a
    // second time, and that the father without a box does not stop the mother's line.
    ASSERT_EQ(kind->incomingLines().size(), 1u);
    EXPECT_EQ(kind->incomingLines()[0]->origin(), master(c, 6));
    EXPECT_TRUE(master(c, 6)->isSelected());
    EXPECT_EQ(kind->incomingLines()[0]->inFront, 1);

    // the boxes at the ends of the lines
    c.clearSelection();
    // The flag chooses the direction: false follows the lines down to the child, true up to the
    // parents. The box from which the search starts is not selected itself.
    Flowchart::markiere_linienenden(c, master(c, 6), false);
    EXPECT_EQ(gewaehlt(c), (std::set<qint64>{7}));
    c.clearSelection();
    Flowchart::markiere_linienenden(c, master(c, 6), true);
    EXPECT_EQ(gewaehlt(c), (std::set<qint64>{3, 4}));

    // ancestors through the database (5 has no box, his parents have); a loop of parentage ends
    setze(1, QStringLiteral("vater"), db::Value(7));
    c.clearSelection();
    Flowchart::markiere_verwandte(*db, c, kind, true);
    // The father 5 has no box, yet 1 and 2 behind him are selected. The walk follows the records
    // and not the lines, so a gap in the chart does not end it.
    EXPECT_EQ(gewaehlt(c), (std::set<qint64>{1, 2, 3, 4, 6, 7}));
    c.clearSelection();
    Flowchart::markiere_verwandte(*db, c, master(c, 3), false);
    // The loop makes 1 a child of 7, so the way down from 3 leads over 6 and 7 to 1. There it
    // would go on to 5 and again to 7, which has been visited.
    EXPECT_EQ(gewaehlt(c), (std::set<qint64>{1, 3, 6, 7}));  // 5 and 8 have no box
}

TEST_F(Stammbaum, AncestorTableParentsAndRelinkingABox)
{
    // a table slot 3 gets the slots 6 and 7 with lines to it
    {
        fc::Chart c;
        fc::Box* m = c.createBox(100, 100, 140, 70);
        fc::Group* g =
            Flowchart::tafelgruppe_erstellen(&c, QStringLiteral("|GP|"), QStringLiteral("9|P|V0|M0|AT3|"), QString(), m);
        // The slot number 3 differs from the leading 9 on purpose. The new slots are 2 * 3 = 6 and
        // 2 * 3 + 1 = 7; going by the leading number would give 18 and 19.
        g->memberBoxes()[0]->tag = 3;
        EXPECT_TRUE(Flowchart::ahnentafel_eltern(c, m));
        EXPECT_EQ(m->pattern, QStringLiteral("TopBottom"));
        const fc::Box* p = g->memberBoxes()[0];
        EXPECT_EQ(Flowchart::kennungwert_lesen(p->userString, QStringLiteral("|V")), QStringLiteral("6"));
        EXPECT_EQ(Flowchart::kennungwert_lesen(p->userString, QStringLiteral("|M")), QStringLiteral("7"));
        for (qint64 n : {6, 7}) {
            const fc::Box* e = c.FindBox(n);
            ASSERT_NE(e, nullptr) << n;
            EXPECT_EQ(e->userString, QStringLiteral("%1|P|V0|M0|AT%1|").arg(n));
            EXPECT_EQ(e->text, QString::number(n));
        }
        EXPECT_EQ(m->incomingLines().size(), 2u);
    }
    // the box of 1 is linked to 5, whose picture is not to be shown: no picture member, and the
    // line to 5's child 7 is drawn
    setze(5, QStringLiteral("Bild"), db::Value(3));
    einstellung(QStringLiteral("Stammbaumform"), QStringLiteral("Bildzeigen_Tafel"), QStringLiteral("0"));
    fc::Chart c;
    fc::Box* kind = wurzel(c, 7)->MainObject();
    fc::Box* box = wurzel(c, 1)->MainObject();
    c.createLine(box, kind);
    // A number without a record is refused before anything on the box is changed, so the box still
    // shows 1 afterwards.
    EXPECT_FALSE(Flowchart::tafel_verknuepfen(*db, c, box, 99));  // not in the database
    EXPECT_EQ(Flowchart::tafelperson(box), 1);
    EXPECT_TRUE(Flowchart::tafel_verknuepfen(*db, c, box, 5));
    EXPECT_EQ(Flowchart::tafelperson(box), 5);
    ASSERT_NE(box->subordinateGroup(), nullptr);
    EXPECT_EQ(box->subordinateGroup()->memberBoxes().size(), 1u);
    EXPECT_TRUE(box->subordinateGroup()->memberBoxes()[0]->userString.startsWith(QStringLiteral("5|P|V1|M2|")));
    // The line drawn by hand from the old person and the one for the new parentage end at the same
    // child. After relinking there must be one line and not two.
    ASSERT_EQ(kind->incomingLines().size(), 1u);
    EXPECT_EQ(kind->incomingLines()[0]->origin(), box);
    // The box was given over to 5 and not copied, so nothing on the chart leads to 1 any more.
    EXPECT_EQ(c.FindBox(1), nullptr);
}

TEST_F(Stammbaum, OptimalPictureSizeLineDeletionAndFoldedGroups)
{
    // a square box around a picture twice as wide as high keeps its height, doubles its width
    fc::Chart c;
    fc::Box* m = c.createBox(0, 0, 100, 100);
    fc::Group* g = Flowchart::tafelgruppe_erstellen(&c, QStringLiteral("|GB|"), QString(), QStringLiteral("3|B|X0|Y0|"), m);
    ASSERT_EQ(g->memberBoxes().size(), 1u);
    g->memberBoxes()[0]->picture = QImage(200, 100, QImage::Format_RGB32);
    // Picture 200 by 100 in a box 100 by 100: the height of 100 stays and the width becomes 100 *
    // 200 / 100 = 200.
    Flowchart::groesse_optimal(m);
    EXPECT_EQ(m->bounds().size(), QSizeF(200, 100));

    // lines go only after the question agrees; none selected asks nothing
    fc::Box* a = wurzel(c, 5)->MainObject();
    fc::Box* b = wurzel(c, 7)->MainObject();
    fc::Line* l = c.createLine(a, b);
    int gefragt = 0;
    // The callback counts each question before it answers, so the count shows whether the user was
    // asked at all and not merely what happened to the lines.
    EXPECT_FALSE(Flowchart::linien_loeschen(c, [&] { return ++gefragt, true; }));
    EXPECT_EQ(gefragt, 0);
    c.addToSelection(l);
    EXPECT_FALSE(Flowchart::linien_loeschen(c, [&] { return ++gefragt, false; }));
    EXPECT_EQ(c.lines().size(), 1u);
    EXPECT_TRUE(Flowchart::linien_loeschen(c, [&] { return ++gefragt, true; }));
    EXPECT_TRUE(c.lines().empty());
    EXPECT_EQ(gefragt, 2);

    // a folded branch takes the members of its groups along
    c.createLine(a, b);
    a->expandable = true;
    c.setBranchExpanded(a, false);
    // Folding works along the lines, which join the master boxes. gruppen_folgen() then brings the
    // members into line with their masters, so it has to be called after each folding and each
    // unfolding.
    Flowchart::gruppen_folgen(c);
    for (fc::Box* x : b->subordinateGroup()->memberBoxes())
        EXPECT_FALSE(x->isVisible());
    // The box whose branch is folded stays visible itself, and so do its members.
    for (fc::Box* x : a->subordinateGroup()->memberBoxes())
        EXPECT_TRUE(x->isVisible());
    c.setBranchExpanded(a, true);
    Flowchart::gruppen_folgen(c);
    for (fc::Box* x : b->subordinateGroup()->memberBoxes())
        EXPECT_TRUE(x->isVisible());
    EXPECT_EQ(Flowchart::verbindungsart(QStringLiteral("0")), 3);
    EXPECT_EQ(Flowchart::verbindungsart(QStringLiteral("1")), 0);
    EXPECT_EQ(Flowchart::verbindungsart(QStringLiteral("2")), 2);
    // A value outside the known ones gives -1, which cannot be mistaken for one of the kinds, as 0
    // is one of them.
    EXPECT_EQ(Flowchart::verbindungsart(QStringLiteral("7")), -1);
}

// A royal-house shape: a couple with 18 children, broad families below, cousins who marry, an uncle
// who marries his niece, and a child of both couples (reached through many lines from the root).
class Ahnenschwund : public Stammbaum {
protected:
    void SetUp() override
    {
        Stammbaum::SetUp();
        person(10, "König", "Haus", "M");
        person(11, "Königin", "Haus", "W");
        int jahr = 1700;
        // Each child is born one year after the one created before, so within a family the birth
        // order follows the numbers and the layouts are repeatable.
        auto kind = [&](qint64 nr, qint64 vater, qint64 mutter, const char* geschlecht) {
            person(nr, "Kind", "Haus", QString::fromLatin1(geschlecht), vater, mutter);
            geburt(nr, QStringLiteral("01-01-%1").arg(jahr++));
        };
        for (int i = 0; i < 18; ++i)
            kind(1000 + i, 10, 11, i % 2 ? "W" : "M");
        // The children of 1000 + i are numbered from 2000 + 3 * i: 2004 is a child of 1001 and
        // 2010 one of 1003. The marriages at the end rely on this.
        for (int i = 0; i < 18; ++i)
            for (int j = 0; j < 3; ++j)
                kind(2000 + 3 * i + j, 1000 + i, 0, j % 2 ? "W" : "M");
        // ever broader families down one side: 4, 5 and 6 children
        for (int g = 0; g < 6; ++g)
            for (int j = 0; j < 4; ++j)
                kind(3000 + 4 * g + j, 2000 + g, 0, "M");
        for (int g = 0; g < 4; ++g)
            for (int j = 0; j < 5; ++j)
                kind(4000 + 5 * g + j, 3000 + g, 0, "M");
        for (int g = 0; g < 3; ++g)
            for (int j = 0; j < 6; ++j)
                kind(4500 + 6 * g + j, 4000 + g, 0, "W");
        // These children join branches that were separate so far, in part across generations: 1002
        // stands one generation above 2010. Their boxes can hang below two parents at different
        // depths, which is what a layout of a plain tree does not meet.
        kind(5000, 2000, 2004, "M");  // first cousins (children of 1000 and 1001)
        kind(5001, 1002, 2010, "W");  // uncle 1002 and his niece 2010 (daughter of 1003)
        kind(5002, 5000, 5001, "M");  // a child of both couples
        kind(5003, 4500, 4501, "W");  // brother and sister of the broadest family
    }
    // every person box's master
    std::vector<fc::Box*> meister(const fc::Chart& c)
    {
        std::vector<fc::Box*> v;
        for (fc::Box* b : c.boxes())
            if (b->userString.startsWith(QLatin1String("|GP|")))
                v.push_back(b);
        return v;
    }
};

TEST_F(Ahnenschwund, LayoutOfEveryBuildModeIsFiniteBoundedAndWithoutOverlap)
{
    struct Fall {
        const char* modus;
        const char* symmetrisch;
        qint64 quelle;
    };
    // Covers both directions and both settings of Symetrisch. In mode 5 the start person 5002
    // leads up the father line over 5000, 2000 and 1000 to 10, so the whole descent is laid out
    // again from its other end.
    const Fall faelle[] = {{"3", "1", 10},   {"3", "0", 10},   {"5", "1", 5002},
                           {"2", "1", 5002}, {"4", "1", 1000}, {"4", "0", 5000}};
    qint64 nr = 1;
    for (const Fall& f : faelle) {
        const std::string name = std::string(f.modus) + "/" + f.symmetrisch;
        einstellung(QStringLiteral("Stammbaumform"), QStringLiteral("KindEltern"), QString::fromLatin1(f.modus));
        einstellung(QStringLiteral("Stammbaumform"), QStringLiteral("Symetrisch"), QString::fromLatin1(f.symmetrisch));
        baum(nr, "D", f.quelle);
        fc::Chart c;
        const Flowchart::Ladeergebnis e = Flowchart::freien_baum_laden(*db, c, nr++, fenster);
        ASSERT_TRUE(e.gebaut) << name;
        // every person of the walk once
        std::set<qint64> erwartet;
        const qint64 wurzel = Flowchart::bauwurzel(*db, f.quelle, QString::fromLatin1(f.modus));
        // The expected persons come from the same walks that the build uses, starting at the same
        // root. This checks that the chart shows each of them; the fixed number for mode 3 below
        // checks the walk itself.
        for (const Flowchart::Baupass& p : Flowchart::baupaesse(QString::fromLatin1(f.modus), 99))
            for (const Baumeintrag& b : Flowchart::baum_personen(*db, wurzel, p.richtung, p.generationen))
                if (b.person)
                    erwartet.insert(b.person);
        std::multiset<qint64> da;
        for (const fc::Box* b : c.boxes())
            if (b->userString.contains(QLatin1String("|P|")))
                da.insert(b->tag);
        EXPECT_EQ(std::set<qint64>(da.begin(), da.end()), erwartet) << name;
        // The set comparison before overlooks repeats. As da keeps them, an equal size shows that
        // nobody has two boxes, although some are reached by many ways.
        EXPECT_EQ(da.size(), erwartet.size()) << name;
        if (std::string(f.modus) == "3") {
            // The five series of children, the four children of related couples and 10 himself,
            // 139 in all. The wife 11 is not a descendant and does not count.
            EXPECT_EQ(erwartet.size(), 18u + 54 + 24 + 20 + 18 + 4 + 1) << name;
        }

        EXPECT_TRUE(fc::geometryFinite(c)) << name;
        const std::vector<fc::Box*> m = meister(c);
        double breite = 0, hoehe = 0;
        for (const fc::Box* b : m) {
            breite = std::max(breite, b->bounds().width());
            hoehe = std::max(hoehe, b->bounds().height());
        }
        // no wider than all boxes side by side, no deeper than the generations one below another
        const QRectF r = c.itemsRect();
        EXPECT_LE(r.width(), m.size() * (breite + 30)) << name;
        EXPECT_LE(r.height(), 2 * 8 * (hoehe + 60)) << name;
        EXPECT_TRUE(c.docRect().contains(r)) << name;
        // Compares each pair once. ASSERT ends the test at the first overlap, since 139 boxes make
        // 9591 pairs and a broken layout would flood the output. Boxes that merely touch do not
        // intersect.
        for (size_t i = 0; i < m.size(); ++i)
            for (size_t j = i + 1; j < m.size(); ++j)
                ASSERT_FALSE(m[i]->bounds().intersects(m[j]->bounds()))
                    << name << " " << m[i]->text.toStdString() << " " << i << " " << j;
    }
}

TEST_F(Ahnenschwund, ChartCheckRefusesAChartOutsideAnyDrawableArea)
{
    einstellung(QStringLiteral("Stammbaumform"), QStringLiteral("KindEltern"), QStringLiteral("1"));
    baum(1, "D", 1000);
    fc::Chart c;
    ASSERT_TRUE(Flowchart::freien_baum_laden(*db, c, 1, fenster).gebaut);
    const size_t vorher = c.boxes().size();
    // The check puts additional boxes on the chart as marks, and the call with false takes them
    // away again, so the count returns to its old value.
    ASSERT_TRUE(Flowchart::stammbaum_fehlercheck(*db, c, true, QImage()));
    EXPECT_GT(c.boxes().size(), vorher);  // 1000's spouse and grandchildren are missing
    Flowchart::stammbaum_fehlercheck(*db, c, false, QImage());
    EXPECT_EQ(c.boxes().size(), vorher);
    // The position is a finite number, so a test for infinite values would not find it; it lies
    // far outside what can be drawn. The check then returns false and must not leave any marks
    // behind.
    meister(c).front()->MoveTo(-2.4e20, 0);
    EXPECT_FALSE(Flowchart::stammbaum_fehlercheck(*db, c, true, QImage()));
    EXPECT_EQ(c.boxes().size(), vorher);
}

#include "base/sprachemodul.h"

#include <QLabel>
#include <QListWidget>

namespace {

TEST_F(Stammbaum, TemplateWizardShowsLoadingPreviewBehindThePreview)
{
    fc::Chart t;
    t.createBox(0, 0, 140, 70);
    ASSERT_TRUE(t.saveFile(dir.filePath(QStringLiteral("INI/a.kdv"))));
    QFile kaputt(dir.filePath(QStringLiteral("INI/b.kdv")));
    ASSERT_TRUE(kaputt.open(QIODevice::WriteOnly));
    kaputt.write("kein Stammbaum");
    kaputt.close();
    Flowchart::Ahnentafel_wizardForm w(Programm::zustand(), Datenbankmodul::offen());
    // A child widget counts as visible only while its window is shown, so without this the
    // visibility checks below would fail for readable templates too.
    w.show();
    QLabel* laden = testhilfe::kind<QLabel>(&w, "Label2");
    EXPECT_EQ(laden->text(), Sprachemodul::T(2519));
    QWidget* vorschau = testhilfe::kind<QWidget>(&w, "FC");
    EXPECT_EQ(vorschau->parentWidget(), laden->parentWidget());  // one frame, the label behind
    QListWidget* vorlagen = testhilfe::kind<QListWidget>(&w, "Vorlagenliste");
    struct Fall {
        const char* vorlage;
        bool gezeigt;
    };
    // The readable template comes before and after the damaged one. The second step shows that the
    // preview is hidden and emptied, so that nothing of "a" stays under the name "b"; the third
    // shows that it comes back.
    for (const Fall& f : {Fall{"a", true}, Fall{"b", false}, Fall{"a", true}}) {
        const auto treffer = vorlagen->findItems(QString::fromLatin1(f.vorlage), Qt::MatchExactly);
        ASSERT_EQ(treffer.size(), 1);
        vorlagen->setCurrentItem(treffer.front());
        EXPECT_EQ(vorschau->isVisible(), f.gezeigt) << f.vorlage;
        EXPECT_EQ(w.FC()->boxes().size(), f.gezeigt ? 1u : 0u) << f.vorlage;
    }
}

}  // namespace
