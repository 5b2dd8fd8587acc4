// The plausibility checks without a window: check tree, keys, hidden findings, result tree and its
// file, and each check on small databases.
#include "fixture.h"

#include "base/ini.h"
#include "base/programm.h"
#include "base/sprachemodul.h"
#include "base/treemodul.h"
#include "genealogy/kekule.h"
#include "main/pruefung/pruefungen.h"

#include <QDir>
#include <QFile>

#include <functional>

using namespace Pruefung;

namespace {

// One row of a case table: aufbau writes the rows after leeren has emptied the tables, and
// erwartet lists the record numbers laufen must return, in the order of the result tree. An empty
// list means the check must stay silent.
struct Fall {
    const char* name;
    std::function<void()> aufbau;
    std::vector<qint64> erwartet;
};

// Month and day default to 1, so d(1850) is 1 January 1850 and cases that differ only by year stay
// short.
const QDate d(int y, int m = 1, int t = 1)
{
    return QDate(y, m, t);
}

}  // namespace

// ---- check tree ----

TEST_F(Pruefdaten, PruefbaumAusDenTexten)
{
    // The tree is built from whatever texts are open, here the shipped ones. They give 23 nodes: 6
    // titles and 17 checks.
    const auto b = Pruefbaum_bauen(&Sprachemodul::Text_holen);
    ASSERT_EQ(b.size(), 23u);
    int titel = 0;
    std::vector<int> pruefungen;
    for (const auto& k : b) {
        if (k.eltern < 0) {
            ++titel;
            EXPECT_EQ(k.bild, 4);
            EXPECT_FALSE(k.text.contains(u'-')) << k.text.toStdString();
        } else {
            EXPECT_EQ(k.bild, 3);
            EXPECT_TRUE(k.schluessel.endsWith(QStringLiteral("Pruefen")));
            // Keys start with a blank and four digits, so mid(1, 4) of " 7701Pruefen" gives 7701.
            // Under the title 7700 the difference is 1; it has to stay between 1 and 9.
            pruefungen.push_back(k.schluessel.mid(1, 4).toInt());
            // A check follows the title of its block of ten.
            const int basis = b[size_t(k.eltern)].schluessel.mid(1, 4).toInt();
            EXPECT_GT(pruefungen.back() - basis, 0);
            EXPECT_LT(pruefungen.back() - basis, 10);
        }
    }
    EXPECT_EQ(titel, 6);
    std::vector<int> tabelle;
    for (const auto& e : Pruefungstabelle())
        tabelle.push_back(e.nummer);
    // Numbers and order must both agree with the table of checks, so a text without a table entry,
    // or an entry without a text, fails here.
    EXPECT_EQ(pruefungen, tabelle);
    EXPECT_EQ(b[0].schluessel, QStringLiteral(" 7700Titel"));
    EXPECT_EQ(b[0].text, QStringLiteral("Namen"));
    EXPECT_EQ(b[1].schluessel, QStringLiteral(" 7701Pruefen"));
    EXPECT_EQ(b[1].eltern, 0);
}

// Shows how the numbers of the texts shape the tree: a group starts at its title and takes checks
// as long as the numbers follow each other. The node counts are measured against the 23 of the
// unchanged texts.
TEST_F(Pruefdaten, PruefbaumMitZusatztexten)
{
    struct Z {
        const char* name;
        std::vector<int> ohne;
        std::vector<std::pair<int, QString>> extra;
        std::vector<QString> gruppe7700;  // check keys under the first title
        size_t knoten;
    };
    // Adding 7704 continues 7701 to 7703 and gives 24 nodes. 7708 is not reached, because 7704 is
    // missing, so 23 remain. Without 7702 the group stops after 7701 and loses two nodes, leaving
    // 21. Without the title 7700 it and its three checks vanish, leaving 19.
    const std::vector<Z> faelle{
        {"inside the group",
         {},
         {{7704, QStringLiteral("Neu")}},
         {" 7701Pruefen", " 7702Pruefen", " 7703Pruefen", " 7704Pruefen"},
         24},
        {"beyond a gap", {}, {{7708, QStringLiteral("Neu")}}, {" 7701Pruefen", " 7702Pruefen", " 7703Pruefen"}, 23},
        {"a removed check ends the group", {7702}, {}, {" 7701Pruefen"}, 21},
        {"a group without title is left out", {7700}, {}, {}, 19},
    };
    for (const Z& f : faelle) {
        SCOPED_TRACE(f.name);
        // Swaps the open text database for one with this case's changes; the tree built next reads
        // from it.
        texte_oeffnen(f.ohne, f.extra);
        const auto b = Pruefbaum_bauen(&Sprachemodul::Text_holen);
        std::vector<QString> gruppe;
        // The test for eltern >= 0 has to come first, since a title has parent -1 and that would
        // be used as an index.
        for (const auto& k : b)
            if (k.eltern >= 0 && b[size_t(k.eltern)].schluessel == QStringLiteral(" 7700Titel"))
                gruppe.push_back(k.schluessel);
        EXPECT_EQ(gruppe, f.gruppe7700);
        EXPECT_EQ(b.size(), f.knoten);
    }
    // A check without a member runs nothing.
    texte_oeffnen({}, {{7704, QStringLiteral("Neu")}});
    auto b = Pruefbaum_bauen(&Sprachemodul::Text_holen);
    // The ticks are set directly on the nodes: the added check and its title, nothing else. The
    // run therefore meets a ticked check that has no entry in the table, and must return 0 instead
    // of failing.
    for (auto& k : b)
        k.angekreuzt = k.schluessel == QStringLiteral(" 7704Pruefen") || k.schluessel == QStringLiteral(" 7700Titel");
    Bericht r(baum, b, ignorierdatei, true);
    EXPECT_EQ(Pruefungen_ausfuehren(*db, r), 0);
    EXPECT_EQ(Pruefung_suchen(QStringLiteral(" 7704Pruefen")), nullptr);
    // ASSERT rather than EXPECT, because the next line dereferences the pointer.
    ASSERT_NE(Pruefung_suchen(QStringLiteral(" 7807Pruefen")), nullptr);
    EXPECT_STREQ(Pruefung_suchen(QStringLiteral(" 7807Pruefen"))->name, "Verwandtschaft_Ahnenschwund");
}

// Ticking works in both directions, but not evenly: a title passes its state down to its checks,
// while a check passes only a tick up to its title.
TEST_F(Pruefdaten, PruefbaumAnkreuzen)
{
    auto b = Pruefbaum_bauen(&Sprachemodul::Text_holen);
    // Lists the ticked keys in tree order without their leading blank, so a tick that spills into
    // a neighbouring group shows up too.
    auto angekreuzt = [&] {
        std::vector<QString> v;
        for (const auto& k : b)
            if (k.angekreuzt)
                v.push_back(k.schluessel.trimmed());
        return v;
    };
    // The first group fills the indexes 0 to 3 with its title and three checks, so 7750 is at 4,
    // 7751 at 5 and 7752 at 6. The assertion below catches a change in the texts that would shift
    // them.
    const int gruppe7750 = 4, pruefung7752 = 6;
    ASSERT_EQ(b[gruppe7750].schluessel, QStringLiteral(" 7750Titel"));
    Pruefbaum_ankreuzen(b, gruppe7750, true);
    EXPECT_EQ(angekreuzt(), (std::vector<QString>{"7750Titel", "7751Pruefen", "7752Pruefen", "7753Pruefen", "7754Pruefen"}));
    Pruefbaum_ankreuzen(b, gruppe7750, false);
    EXPECT_TRUE(angekreuzt().empty());
    // A single check ticks its group; unticking it leaves the group ticked.
    Pruefbaum_ankreuzen(b, pruefung7752, true);
    EXPECT_EQ(angekreuzt(), (std::vector<QString>{"7750Titel", "7752Pruefen"}));
    Pruefbaum_ankreuzen(b, pruefung7752, false);
    EXPECT_EQ(angekreuzt(), (std::vector<QString>{"7750Titel"}));
}

// ---- keys and the hidden-findings file ----

TEST(Pruefschluessel, FundschluesselBauenUndLesen)
{
    // A finding key is the check key, two blanks, the record number, a letter for the kind of
    // record and a closing blank. Record 42 of kind D under check 7701 gives " 7701Pruefen  42D ".
    struct K {
        qint64 satz;
        QChar art;
        const char* schluessel;
    };
    for (const K& k : {K{42, u'D', " 7701Pruefen  42D "}, K{7, u'E', " 7771Pruefen  7E "},
                       K{123456789, u'B', " 7831Pruefen  123456789B "}, K{3, u'S', " 7861Pruefen  3S "}}) {
        // The check key is 12 characters long: one blank, four digits and "Pruefen".
        const QString pruef = QString::fromLatin1(k.schluessel).left(12);
        const QString s = Fundschluessel(pruef, k.satz, k.art);
        EXPECT_EQ(s, QString::fromLatin1(k.schluessel));
        const Fundziel z = Fundschluessel_lesen(s);
        EXPECT_EQ(z.satz, k.satz);
        EXPECT_EQ(z.art, QString(k.art));
    }
    // Keys of titles and checks, and an empty key, must read as record 0. The fixture's laufen
    // depends on this to tell findings from the nodes above them.
    for (const QString& s : {Titelschluessel(7700), Pruefschluessel(7701), QString()})
        EXPECT_EQ(Fundschluessel_lesen(s).satz, 0) << s.toStdString();
    EXPECT_EQ(Titelschluessel(7860), QStringLiteral(" 7860Titel"));
    EXPECT_EQ(Kompaktname(QStringLiteral("Mayer,   Hans  1850")), QStringLiteral("Mayer, Hans 1850"));
}

// The list line holds the surname in 30 columns and the given names in 20, with the dates from
// character 51 on. The readable name takes the names from their own fields and only the dates from
// the line, so full columns neither run together nor cut a name.
TEST(Pruefschluessel, PersonNamesNeitherGluedNorCut)
{
    const QString dates = QStringLiteral("*12.03.1850  \u20201920");
    struct Fall {
        // In the second case "Beatrice Mary Victoria" has 22 characters and the line keeps 19 of
        // them, "Beatrice Mary Victo"; the result must still show the whole name, without the
        // stray blanks of the two fields. With both names blank the list line itself is used,
        // giving "N.N.".
        QString listname, vnamen, nnamen, erwartet;
    } const faelle[] = {
        {QStringLiteral("Arnold").leftJustified(30) + QStringLiteral("William").leftJustified(20) + dates,
         QStringLiteral("William"), QStringLiteral("Arnold"), QStringLiteral("Arnold William *12.03.1850 \u20201920")},
        {QStringLiteral("Smith").leftJustified(30) + QStringLiteral("Beatrice Mary Victoria").left(19) + u' ' + dates,
         QStringLiteral("Beatrice Mary Victoria "), QStringLiteral(" Smith"),
         QStringLiteral("Smith Beatrice Mary Victoria *12.03.1850 \u20201920")},
        {QStringLiteral("N.N.").leftJustified(50), QStringLiteral(" "), QStringLiteral(" "), QStringLiteral("N.N.")},  // no names
        {QStringLiteral("Ohne").leftJustified(50), QStringLiteral("Eva"), QString(), QStringLiteral("Eva")},
    };
    for (const Fall& f : faelle)
        EXPECT_EQ(Personenname(f.listname, f.vnamen, f.nnamen), f.erwartet) << f.listname.toStdString();
}

// The path is the folder, one slash and the database name with its last ending replaced by .INI. A
// slash already at the end of the folder is not doubled, "a.b.KD" keeps its inner dot as
// "a.b.INI", and a name without an ending simply gains one.
TEST(Pruefschluessel, Ignorierdatei)
{
    struct I {
        const char* ordner;
        const char* datei;
        const char* erwartet;
    };
    for (const I& i : {I{"/home/a/Daten", "Beispiel.KD", "/home/a/Daten/Beispiel.INI"},
                       I{"/home/a/Daten/", "familie.kd", "/home/a/Daten/familie.INI"},
                       I{"/home/a/Meine Daten/GroßE", "Alt.mdb", "/home/a/Meine Daten/GroßE/Alt.INI"},
                       I{"/x", "Familie", "/x/Familie.INI"}, I{"/x", "a.b.KD", "/x/a.b.INI"}})
        EXPECT_EQ(Ignorierdatei(QString::fromUtf8(i.ordner), QString::fromUtf8(i.datei)), QString::fromUtf8(i.erwartet));
    // Two databases of other endings do not share a file.
    EXPECT_NE(Ignorierdatei(QStringLiteral("/x"), QStringLiteral("a.mdb")),
              Ignorierdatei(QStringLiteral("/x"), QStringLiteral("b.mdb")));
}

// Follows one finding through being hidden and shown again. The expected order is 2, 1 because
// findings are sorted by list name and "Mayer, Eva" comes before "Mayer, Hans".
TEST_F(Pruefdaten, VerborgeneFunde)
{
    person(1, QStringLiteral("Hans"), QStringLiteral("Mayer"));
    person(2, QStringLiteral("Eva"), QStringLiteral("Mayer"), QStringLiteral("W"));
    namenwort(1, QStringLiteral(" "));
    namenwort(2, QString());
    EXPECT_EQ(laufen(7702, false), (std::vector<qint64>{2, 1}));
    // Hiding person 1 through the file, as the window's box does.
    Fund_verbergen(ignorierdatei, Pruefschluessel(7702), Fundschluessel(Pruefschluessel(7702), 1, u'D'), true);
    EXPECT_TRUE(Fund_verborgen(ignorierdatei, Pruefschluessel(7702), Fundschluessel(Pruefschluessel(7702), 1, u'D')));
    EXPECT_EQ(laufen(7702, false), (std::vector<qint64>{2}));
    // With alle set, the hidden finding is reported again although its entry is still in the file.
    EXPECT_EQ(laufen(7702, true), (std::vector<qint64>{2, 1}));
    Fund_verbergen(ignorierdatei, Pruefschluessel(7702), Fundschluessel(Pruefschluessel(7702), 1, u'D'), false);
    EXPECT_EQ(laufen(7702, false), (std::vector<qint64>{2, 1}));
    EXPECT_TRUE(QFile::exists(dir.filePath(QStringLiteral("Test.INI"))));
}

// ---- result tree ----

TEST_F(Pruefdaten, ErgebnisbaumNurMitGezeigtenFunden)
{
    person(1, QStringLiteral("Hans"), QStringLiteral("Mayer"));
    namenwort(1, QString());
    auto b = Pruefbaum_bauen(&Sprachemodul::Text_holen);
    for (auto& k : b)
        k.angekreuzt = true;
    // Runs all ticked checks into the same result tree each time and returns key and parent index
    // of its nodes. Nodes left over from an earlier run would therefore show up in the comparison.
    auto knoten = [&](bool alle) {
        Bericht r(baum, b, ignorierdatei, alle);
        Pruefungen_ausfuehren(*db, r);
        std::vector<std::pair<QString, int>> v;
        for (const auto& k : baum.knoten)
            v.push_back({k.schluessel, k.eltern});
        return v;
    };
    // 7701 finds nothing, 7702 the person, 7801 the person without relatives.
    const QString f7702 = Fundschluessel(Pruefschluessel(7702), 1, u'D');
    const QString f7801 = Fundschluessel(Pruefschluessel(7801), 1, u'D');
    // Parents are indexes into the node list: the first finding sits at 2 under check 1 and title
    // 0, the second at 5 under check 4 and title 3.
    EXPECT_EQ(knoten(true),
              (std::vector<std::pair<QString, int>>{
                  {" 7700Titel", -1}, {" 7702Pruefen", 0}, {f7702, 1}, {" 7800Titel", -1}, {" 7801Pruefen", 3}, {f7801, 4}}));
    // Detail texts are fetched by position counted from 1, so position 1 is the title, which has
    // none, and position 3 is the first finding.
    EXPECT_EQ(Fehlerdetail_holen(1), QString());
    EXPECT_EQ(Fehlerdetail_holen(3), QStringLiteral("Mayer, Hans hat einen Namensteil ohne Namensart."));
    // Hidden findings bring neither their check nor their group.
    Fund_verbergen(ignorierdatei, Pruefschluessel(7702), f7702, true);
    // With 7702 hidden, its title and check go too, and the finding of 7801 moves from position 6
    // to position 3. The checks below need both effects: a new text at 3 and nothing left at 6.
    EXPECT_EQ(knoten(false), (std::vector<std::pair<QString, int>>{{" 7800Titel", -1}, {" 7801Pruefen", 0}, {f7801, 1}}));
    // No detail text of the earlier run stays behind.
    EXPECT_EQ(Fehlerdetail_holen(3), QStringLiteral("Mayer, Hans hat weder Eltern noch Ehepartner noch Kinder."));
    EXPECT_EQ(Fehlerdetail_holen(6), QString());
    // Now both findings are hidden and the tree is empty. After leeren it must stay empty even
    // with alle set, since no record is left to report.
    Fund_verbergen(ignorierdatei, Pruefschluessel(7801), f7801, true);
    EXPECT_TRUE(knoten(false).empty());
    leeren();
    EXPECT_TRUE(knoten(true).empty());
    // A ticked title whose checks are unticked adds nothing.
    for (auto& k : b)
        k.angekreuzt = k.eltern < 0;
    // A person without names and without relatives would be a finding of 7701 and of 7801. That
    // makes the empty result meaningful: the ticked titles alone did not start those checks.
    person(1, QStringLiteral(""), QStringLiteral(""));
    EXPECT_TRUE(knoten(true).empty());
}

// Saves a result tree, reads it with the tree module and with Ergebnis_laden, and then tries an
// empty, a damaged, a foreign and a missing file.
TEST_F(Pruefdaten, ErgebnisdateiSpeichernUndLaden)
{
    person(1, QStringLiteral("Hans"), QStringLiteral("Mayer"));
    // A tab separates the fields in the file and a backslash could be taken for an escape, so this
    // name tests both characters in a node text.
    person(2, QStringLiteral("Tab\tund\\Strich"), QStringLiteral("Mayer"));
    namenwort(1, QString());
    namenwort(2, QString());
    laufen(7702);
    // Four nodes: title, check and two findings. "Mayer, Hans" sorts before "Mayer, Tab", which
    // puts the findings at positions 3 and 4.
    ASSERT_EQ(baum.knoten.size(), 4u);
    // One node is opened by hand so that a set flag makes the round trip as well.
    baum.knoten[1].offen = true;
    const QString datei = Ergebnisdatei();
    EXPECT_EQ(datei, dir.filePath(QStringLiteral("ergebnis.dat")));
    ASSERT_TRUE(Ergebnis_speichern(datei, baum));
    // The file is the tree module's tree text file: it reads it back node for node.
    Treemodul::Baum t;
    const Treemodul::Ladeergebnis gelesen = Treemodul::baum_laden(t, datei);
    ASSERT_TRUE(gelesen.gefunden);
    EXPECT_EQ(gelesen.uebersprungen, 0);
    ASSERT_EQ(t.umfang(), int(baum.knoten.size()));
    for (int id = 0; id < t.umfang(); ++id) {
        const Ergebnisknoten& k = baum.knoten[size_t(id)];
        EXPECT_EQ(t.knoten(id).key, k.schluessel);
        // Saving turns the tab into a blank, while the backslash comes back unchanged.
        EXPECT_EQ(t.knoten(id).text, QString(k.text).replace(u'\t', u' '));
        EXPECT_EQ(t.knoten(id).eltern, k.eltern);
        EXPECT_EQ(t.knoten(id).image, k.bild);
        EXPECT_EQ(t.knoten(id).expanded, k.offen);
    }
    Ergebnisbaum neu;
    ASSERT_TRUE(Ergebnis_laden(datei, neu));
    ASSERT_EQ(neu.knoten.size(), baum.knoten.size());
    for (size_t i = 0; i < neu.knoten.size(); ++i) {
        EXPECT_EQ(neu.knoten[i].schluessel, baum.knoten[i].schluessel);
        // The tree file holds a tab of a text as a blank.
        EXPECT_EQ(neu.knoten[i].text, QString(baum.knoten[i].text).replace(u'\t', u' '));
        EXPECT_EQ(neu.knoten[i].eltern, baum.knoten[i].eltern);
        EXPECT_EQ(neu.knoten[i].bild, baum.knoten[i].bild);
        EXPECT_EQ(neu.knoten[i].offen, baum.knoten[i].offen);
    }
    // The detail texts stay with the positions of the reloaded nodes.
    EXPECT_EQ(Fehlerdetail_holen(3), QStringLiteral("Mayer, Hans hat einen Namensteil ohne Namensart."));
    // The detail still contains its tab, because it does not pass through the file; the texts stay
    // in memory and are found by position.
    EXPECT_TRUE(Fehlerdetail_holen(4).startsWith(QStringLiteral("Mayer, Tab\tund\\Strich")));
    // An empty tree gives an empty file; a damaged file gives an empty tree.
    ASSERT_TRUE(Ergebnis_speichern(datei, Ergebnisbaum{}));
    EXPECT_TRUE(Ergebnis_laden(datei, neu));
    EXPECT_TRUE(neu.knoten.empty());
    QFile f(datei);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // The fields are parent, key, text, picture and open flag. The second line names node 5 as its
    // parent although only node 0 comes before it; the good first line is then dropped as well and
    // the tree is empty.
    f.write("-1\t 7700Titel\tNamen\t4\t0\n5\tx\ty\t0\t0\n");
    f.close();
    Ergebnis_laden(datei, neu);
    EXPECT_TRUE(neu.knoten.empty());
    // A file the tree module wrote is read as results.
    Treemodul::Baum geschrieben;
    // The parent -1 makes this a top node, and the returned number serves as the parent of the
    // check added below.
    const int titel = geschrieben.hinzufuegen(-1, QStringLiteral(" 7700Titel"), QStringLiteral("Namen"), 4);
    geschrieben.knoten(titel).expanded = true;
    geschrieben.hinzufuegen(titel, QStringLiteral(" 7702Pruefen"), QStringLiteral("Namensart"), 3);
    Treemodul::baum_speichern(geschrieben, datei);
    ASSERT_TRUE(Ergebnis_laden(datei, neu));
    ASSERT_EQ(neu.knoten.size(), 2u);
    EXPECT_EQ(neu.knoten[1].schluessel, QStringLiteral(" 7702Pruefen"));
    EXPECT_EQ(neu.knoten[1].eltern, 0);
    EXPECT_EQ(neu.knoten[1].bild, 3);
    EXPECT_TRUE(neu.knoten[0].offen);
    // A missing file is reported with false, unlike the empty file above, which loads successfully
    // as an empty tree.
    EXPECT_FALSE(Ergebnis_laden(dir.filePath(QStringLiteral("fehlt.dat")), neu));
}

// The letter at the end of a finding key selects the window and page to open: B, D and E lead to
// page 1 of their forms, S to page 0 of the chart window. The record number is passed on
// unchanged.
TEST(Pruefschluessel, SprungProBuchstabe)
{
    struct S {
        QString schluessel;
        const char* fenster;
        int seite;
        qint64 satz;
    };
    for (const S& s : {S{Fundschluessel(Pruefschluessel(7831), 5, u'B'), "Bilderform", 1, 5},
                       S{Fundschluessel(Pruefschluessel(7701), 6, u'D'), "Datenblattform", 1, 6},
                       S{Fundschluessel(Pruefschluessel(7771), 7, u'E'), "EreignisseForm", 1, 7},
                       S{Fundschluessel(Pruefschluessel(7861), 8, u'S'), "Freier_Stammbaum", 0, 8}}) {
        const auto z = Sprungziel_fuer(s.schluessel);
        ASSERT_TRUE(z.has_value()) << s.fenster;
        EXPECT_EQ(z->fenster, QString::fromLatin1(s.fenster));
        EXPECT_EQ(z->seite, s.seite);
        EXPECT_EQ(z->satz, s.satz);
    }
    // There is no target for a title or check node, nor for a finding with an unknown letter such
    // as X; the caller gets an empty optional.
    for (const QString& s : {Titelschluessel(7700), Pruefschluessel(7701), Fundschluessel(Pruefschluessel(7701), 6, u'X')})
        EXPECT_FALSE(Sprungziel_fuer(s).has_value()) << s.toStdString();
}

// ---- names and life expectancy ----

TEST_F(Pruefdaten, Pruefung7701NamenOhne)
{
    // Makes a person whose given name, surname and title are single blanks, leaving the formatted
    // name as the one field that may still hold text.
    auto namenlos = [&](qint64 nr, const QString& rtf) {
        person(nr, QStringLiteral(" "), QStringLiteral(" "));
        setze(nr, QStringLiteral("Titel"), db::Value(QStringLiteral(" ")));
        setze(nr, QStringLiteral("namenrtf"), db::Value(rtf));
    };
    // A person counts as nameless when given name, surname, title and formatted name are all
    // without visible text. A title alone, or "Hans" inside the RTF, is enough to pass. RTF made
    // of \par and \line holds no text, and Null is treated like a blank.
    const std::vector<Fall> faelle{
        {"named", [&] { person(1, QStringLiteral("Hans"), QStringLiteral("Mayer")); }, {}},
        {"title only",
         [&] {
             namenlos(1, QString());
             setze(1, QStringLiteral("Titel"), db::Value(QStringLiteral("Dr.")));
         },
         {}},
        {"formatted name holds text", [&] { namenlos(1, QStringLiteral("{\\rtf1\\ansi Hans\\par}")); }, {}},
        {"formatted name of line breaks", [&] { namenlos(1, QStringLiteral("{\\rtf1\\ansi  \\par \\line \\par}")); }, {1}},
        {"plain formatted name of blanks", [&] { namenlos(1, QStringLiteral(" \r\n \r\n")); }, {1}},
        {"Null names",
         [&] {
             namenlos(1, QString());
             for (const char* s : {"vnamen", "nnamen", "Titel", "namenrtf"})
                 setze(1, QString::fromLatin1(s), db::Value());
         },
         {1}},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        leeren();
        f.aufbau();
        EXPECT_EQ(laufen(7701), f.erwartet);
    }
    // The node keeps the list line from character 51 on, so the dates stay visible.
    leeren();
    namenlos(12, QString());
    // The 50 blanks stand where the names would be. "12 Person ohne Namen" has 20 characters and
    // is padded to 50, so the dates start at the same column as in a normal list line.
    const QString liste = QString(50, u' ') + QStringLiteral("1850-01-01  1900-02-02");
    setze(12, QStringLiteral("listname"), db::Value(liste));
    ASSERT_EQ(laufen(7701), std::vector<qint64>{12});
    EXPECT_EQ(knotentext(0), QStringLiteral("12 Person ohne Namen").leftJustified(50) + QStringLiteral("1850-01-01  1900-02-02"));
    EXPECT_EQ(detail(0), QStringLiteral("Ein Namensteil hat keine Namensart."));
    EXPECT_EQ(knotenbild(0), 0);
}

// Looks for name words whose kind is missing, where blanks count as missing too. A person is
// reported once, however many such words there are, and a person without name words is not
// reported at all.
TEST_F(Pruefdaten, Pruefung7702NamensteileOhneArt)
{
    const std::vector<Fall> faelle{
        {"every word has a kind",
         [&] {
             person(1, QStringLiteral("Hans"), QStringLiteral("Mayer"));
             namenwort(1, QStringLiteral("V"));
             namenwort(1, QStringLiteral("N"));
         },
         {}},
        {"two of three without kind give one finding",
         [&] {
             person(1, QStringLiteral("Hans"), QStringLiteral("Mayer"));
             namenwort(1, QStringLiteral("V"));
             namenwort(1, QStringLiteral("  "));
             namenwort(1, QString());
         },
         {1}},
        {"no name words", [&] { person(1, QStringLiteral("Hans"), QStringLiteral("Mayer")); }, {}},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        leeren();
        f.aufbau();
        EXPECT_EQ(laufen(7702), f.erwartet);
    }
}

// The age is the difference of the calendar years, and only an age above the limit is reported.
// The limit is 80 unless the settings file gives another.
TEST_F(Pruefdaten, Pruefung7703Lebenserwartung)
{
    struct L {
        QDate geburt, tod;
        const char* lebenserwartung;  // nullptr: not set
        bool gemeldet;
        const char* detail;
    };
    // 1 January 1900 to 31 December 1980 gives 80 and passes. 31 December 1900 to 1 January 1981
    // gives 81 and is reported, although the 81st birthday was never reached. With a limit of 75
    // an age of 75 passes; without a date of death nothing is reported.
    const std::vector<L> faelle{
        {d(1900), d(1980, 12, 31), nullptr, false, ""},
        {d(1900, 12, 31), d(1981, 1, 1), nullptr, true,
         "Mayer, Hans ist 81 Jahre alt geworden, mehr als die Lebenserwartung von  80 Jahren."},
        {d(1900), QDate(), nullptr, false, ""},
        {d(1900), d(1975), "70", true, "Mayer, Hans ist 75 Jahre alt geworden, mehr als die Lebenserwartung von  70 Jahren."},
        {d(1900), d(1975), "75", false, ""},
    };
    for (const L& f : faelle) {
        SCOPED_TRACE(f.geburt.toString().toStdString() + " " + f.tod.toString().toStdString());
        leeren();
        // leeren empties tables only, so a limit written for one case would still apply to the
        // next if the settings file were not removed.
        QFile::remove(Programm::programmIni());
        if (f.lebenserwartung)
            INI::ini_schreiben(Programm::programmIni(), QStringLiteral("Ereignisse"), QStringLiteral("Lebenserwartung"),
                               QString::fromLatin1(f.lebenserwartung));
        person(1, QStringLiteral("Hans"), QStringLiteral("Mayer"));
        lebensdaten(1, f.geburt, f.tod);
        const auto funde = laufen(7703);
        EXPECT_EQ(funde.size(), f.gemeldet ? 1u : 0u);
        if (f.gemeldet) {
            EXPECT_EQ(detail(0), QString::fromUtf8(f.detail));
            EXPECT_EQ(knotenbild(0), 3);
        }
    }
}

TEST_F(Pruefdaten, FundeInDerOrdnungDerListennamen)
{
    // Names that differ in case, umlauts, trailing and leading blanks, equal names and none,
    // written in an order of their own (the rowid breaks ties, not the number).
    const char* namen[] = {"müller", "Müller  ", "MÜLLER", "Mueller", nullptr,  "",       "zorn", "Äbel",  "abel", "Abel",
                           " Abel",  "Abel",     "ß",      "ss",      "Łukasz", "lukasz", "Zorn", nullptr, "1850"};
    // Numbers fall by 3 from 100 to 46 while the 19 rows are added, so sorting by number gives a
    // different order than sorting by insertion.
    qint64 nr = 100;
    for (const char* n : namen) {
        person(nr, QStringLiteral("V"), QStringLiteral("N"));
        // A null pointer becomes a Null list name, which is a separate case from the empty string
        // also in the list.
        setze(nr, QStringLiteral("listname"), n ? db::Value(QString::fromUtf8(n)) : db::Value());
        lebensdaten(nr, d(1800), d(1900));
        namenwort(nr, QString());
        // Adding 1000 and 2000 keeps the event numbers apart: persons 46 to 100 use 1046 to 1100
        // and 2046 to 2100.
        for (const qint64 e : {1000 + nr, 2000 + nr}) {  // two births
            ereignis(e, 1, d(1800));
            teilnahme(nr, e, QStringLiteral("d"));
        }
        nr -= 3;
    }
    std::vector<qint64> ordnung;
    // The expected order is asked of the database itself, with the KDTEXT collation, instead of
    // being written down by hand. The checks must agree with it even on ties.
    db::Statement st(*db, "SELECT Counter FROM Daten ORDER BY Listname COLLATE KDTEXT, rowid");
    while (st.step())
        ordnung.push_back(st.integer(0));
    ASSERT_EQ(ordnung.size(), std::size(namen));
    // Every person is alone, older than expected, born twice and has a name word without kind:
    // the checks report all, in list-name order.
    for (const int pruefung : {7801, 7703, 7702, 7753})
        EXPECT_EQ(laufen(pruefung), ordnung) << pruefung;
}

// ---- life history and event dates ----

TEST_F(Pruefdaten, Pruefung7751VorDerGeburt)
{
    // Adds an event and links person 1 to it in the given role. Event and link are separate rows,
    // which lets other cases write one without the other.
    auto mit = [&](int art, QDate von, QDate bis, const QString& rolle, qint64 nr) {
        ereignis(nr, art, von, bis);
        teilnahme(1, nr, rolle);
    };
    auto p = [&] { person(1, QStringLiteral("Hans"), QStringLiteral("Mayer")); };
    // The own birth is an event of kind 1 in role d, or of kind 2, a baptism, when there is no
    // birth. An event counts as earlier only if it is over before that date: 1849 against 1850 is
    // reported, a period from 1840 to 1851 is not.
    const std::vector<Fall> faelle{
        {"event a year before the birth",
         [&] {
             p();
             mit(1, d(1850), {}, "d", 1);
             mit(40, d(1849), {}, "x", 2);
         },
         {1}},
        {"period ending after the birth",
         [&] {
             p();
             mit(1, d(1850), {}, "d", 1);
             mit(40, d(1840), d(1851), "x", 2);
         },
         {}},
        {"undated birth",
         [&] {
             p();
             mit(1, {}, {}, "d", 1);
             mit(40, d(1800), {}, "x", 2);
         },
         {}},
        {"birth in role D is not the own",
         [&] {
             p();
             mit(1, d(1850), {}, "D", 1);
             mit(40, d(1849), {}, "x", 2);
         },
         {}},
        {"baptism counts as birth",
         [&] {
             p();
             mit(2, d(1851), {}, "d", 1);
             mit(40, d(1850), {}, "d", 2);
         },
         {1}},
        {"open start is no date",
         [&] {
             p();
             mit(1, d(1850), {}, "d", 1);
             // An open start is written as a raw number, since serial would turn a missing date
             // into Datum_unbekannt. It must not be taken for a very early day.
             ereignis_serial(2, 40, -620910, 767011);
             teilnahme(1, 2, "x");
         },
         {}},
        {"link to a missing event",
         [&] {
             p();
             mit(1, d(1850), {}, "d", 1);
             // Event 99 has no row, so there is no date to compare and the link is ignored.
             teilnahme(1, 99, "x");
         },
         {}},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        leeren();
        f.aufbau();
        EXPECT_EQ(laufen(7751), f.erwartet);
    }
    leeren();
    // The first case is built once more so that the texts of a known finding can be checked. The
    // node text is the list name padded to 100 columns.
    faelle[0].aufbau();
    laufen(7751);
    EXPECT_EQ(knotentext(0), QStringLiteral("Mayer, Hans").leftJustified(100));
    EXPECT_EQ(detail(0), QStringLiteral("Mayer, Hans hat ein Ereignis vor der Geburt bzw. Taufe."));
}

// The counterpart to the check against the birth: kind 5 in role d is the own death and kind 21
// the burial, and a role in a later event is reported.
TEST_F(Pruefdaten, Pruefung7752NachDemTod)
{
    auto mit = [&](int art, QDate von, const QString& rolle, qint64 nr) {
        ereignis(nr, art, von);
        teilnahme(1, nr, rolle);
    };
    auto p = [&] { person(1, QStringLiteral("Hans"), QStringLiteral("Mayer")); };
    // In the first case death and burial are dated 1900 and the other event 1901, so the person is
    // reported. An undated death silences the check even though the burial has a date, and so does
    // a death the person attended only in role D.
    const std::vector<Fall> faelle{
        {"a role in an event after death and burial",
         [&] {
             p();
             mit(5, d(1900), "d", 1);
             mit(21, d(1900), "d", 2);
             mit(40, d(1901), "x", 3);
         },
         {1}},
        {"undated death suppresses it",
         [&] {
             p();
             mit(5, {}, "d", 1);
             mit(21, d(1900), "d", 2);
             mit(40, d(1901), "x", 3);
         },
         {}},
        {"no death at all",
         [&] {
             p();
             mit(40, d(1901), "x", 3);
         },
         {}},
        {"event before the death",
         [&] {
             p();
             mit(5, d(1900), "d", 1);
             mit(40, d(1890), "x", 3);
         },
         {}},
        {"death in role D is not the own",
         [&] {
             p();
             mit(5, d(1900), "D", 1);
             mit(40, d(1901), "x", 3);
         },
         {}},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        leeren();
        f.aufbau();
        EXPECT_EQ(laufen(7752), f.erwartet);
    }
    leeren();
    faelle[0].aufbau();
    laufen(7752);
    EXPECT_EQ(detail(0), QStringLiteral("Mayer, Hans hat ein Ereignis nach dem Tod bzw. der Beerdigung."));
}

// Both checks count different events in role d. The first reports more than one birth, the second
// more than one death or more than one burial.
TEST_F(Pruefdaten, Pruefung7753Und7754MehrfacheEreignisse)
{
    auto p = [&] { person(1, QStringLiteral("Hans"), QStringLiteral("Mayer")); };
    // The date is the same throughout, because these checks count events and do not compare their
    // dates.
    auto mit = [&](int art, const QString& rolle, qint64 nr) {
        ereignis(nr, art, d(1850));
        teilnahme(1, nr, rolle);
    };
    // Two links to the same birth count once, since it is one event. A birth in role D belongs to
    // someone else, and a link to the missing event 9 adds nothing; these three cases stay at one
    // birth.
    const std::vector<Fall> geburten{
        {"two births",
         [&] {
             p();
             mit(1, "d", 1);
             mit(1, "d", 2);
         },
         {1}},
        {"one birth linked twice in one role",
         [&] {
             p();
             mit(1, "d", 1);
             teilnahme(1, 1, "d");
         },
         {}},
        {"second birth in role D",
         [&] {
             p();
             mit(1, "d", 1);
             mit(1, "D", 2);
         },
         {}},
        {"second birth missing",
         [&] {
             p();
             mit(1, "d", 1);
             teilnahme(1, 9, "d");
         },
         {}},
    };
    for (const Fall& f : geburten) {
        SCOPED_TRACE(f.name);
        leeren();
        f.aufbau();
        EXPECT_EQ(laufen(7753), f.erwartet);
    }
    leeren();
    geburten[0].aufbau();
    laufen(7753);
    // The number is written with a leading blank, so two blanks stand before the 2; the comparison
    // is exact. The same holds for both numbers in the message about deaths and burials.
    EXPECT_EQ(detail(0), QStringLiteral("Mayer, Hans hat  2 Geburtsereignisse."));

    // Deaths and burials are counted apart: one of each is normal, while two of either kind are
    // reported even if the other count is 1. The second death in role x is not the person's own.
    const std::vector<Fall> tode{
        {"one death, two burials",
         [&] {
             p();
             mit(5, "d", 1);
             mit(21, "d", 2);
             mit(21, "d", 3);
         },
         {1}},
        {"one death, one burial",
         [&] {
             p();
             mit(5, "d", 1);
             mit(21, "d", 2);
         },
         {}},
        {"two deaths",
         [&] {
             p();
             mit(5, "d", 1);
             mit(5, "d", 2);
         },
         {1}},
        {"a second death in another role",
         [&] {
             p();
             mit(5, "d", 1);
             mit(5, "x", 2);
         },
         {}},
    };
    for (const Fall& f : tode) {
        SCOPED_TRACE(f.name);
        leeren();
        f.aufbau();
        EXPECT_EQ(laufen(7754), f.erwartet);
    }
    leeren();
    tode[0].aufbau();
    laufen(7754);
    EXPECT_EQ(detail(0), QStringLiteral("Mayer, Hans hat  1 Sterbe- und  2 Beerdigungsereignisse."));
}

// Works on events instead of persons, so the returned numbers are event numbers and the finding
// key ends in E.
TEST_F(Pruefdaten, Pruefung7771DatumVonNachBis)
{
    // Only an event with two real dates in the wrong order is reported: 1900 to 1890 is, 1890 to
    // 1900 is not. If either end is open there is nothing to compare.
    const std::vector<Fall> faelle{
        {"1900 to 1890", [&] { ereignis(1, 40, d(1900, 3, 4), d(1890, 5, 6), QStringLiteral("  Taufe  ")); }, {1}},
        {"1890 to 1900", [&] { ereignis(1, 40, d(1890), d(1900)); }, {}},
        {"open end", [&] { ereignis_serial(1, 40, serial(d(1900)), 767011); }, {}},
        {"open start", [&] { ereignis_serial(1, 40, -620910, serial(d(1890))); }, {}},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        leeren();
        f.aufbau();
        EXPECT_EQ(laufen(7771), f.erwartet);
    }
    leeren();
    faelle[0].aufbau();
    laufen(7771);
    // The blanks around "  Taufe  " are gone in the node text and in the message.
    EXPECT_EQ(knotentext(0), QStringLiteral("Taufe"));
    EXPECT_EQ(detail(0), QStringLiteral("Beim Ereignis Taufe liegt das Datum von (04.03.1900) nach dem Datum bis (06.05.1890)."));
    EXPECT_EQ(Fundschluessel_lesen(baum.knoten[2].schluessel).art, QStringLiteral("E"));
}

// ---- relationship ----

TEST_F(Pruefdaten, Pruefung7801OhneVerwandte)
{
    // The name is made from the number, as P1 or P2, since only the links between the persons
    // matter here.
    auto p = [&](qint64 nr, qint64 vater = 0, qint64 mutter = 0) {
        person(nr, QStringLiteral("P%1").arg(nr), QStringLiteral("X"), QStringLiteral("M"), vater, mutter);
    };
    // A parent, spouse or child counts as a relative only if that person exists. Person 1 is
    // therefore alone with a marriage to 9 or a father 9, neither of whom has a row. A child is
    // enough, and a marriage counts from both ends, also for the person it points to.
    const std::vector<Fall> faelle{
        {"alone", [&] { p(1); }, {1}},
        {"only a child",
         [&] {
             p(1);
             p(2, 1);
         },
         {}},
        {"spouse link to a deleted person",
         [&] {
             p(1);
             ehe(1, 9);
         },
         {1}},
        {"spouse through a link it is the target of",
         [&] {
             p(1);
             p(2);
             ehe(2, 1);
         },
         {}},
        {"father missing", [&] { p(1, 9); }, {1}},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        leeren();
        f.aufbau();
        EXPECT_EQ(laufen(7801), f.erwartet);
    }
}

// Three checks on couples and parents share one case table, so each row also names the check to
// run.
TEST_F(Pruefdaten, Pruefung7803Bis7805Ehepartner)
{
    auto p = [&](qint64 nr, const QString& g = QStringLiteral("M"), qint64 vater = 0, qint64 mutter = 0) {
        person(nr, QStringLiteral("P%1").arg(nr), QStringLiteral("X"), g, vater, mutter);
    };
    struct E {
        const char* name;
        int pruefung;
        std::function<void()> aufbau;
        std::vector<qint64> erwartet;
    };
    // For 7803 a link to oneself and a pair linked in both directions are errors; in the second
    // case both partners are reported. A single link is the normal form of a marriage and passes.
    const std::vector<E> faelle{
        {"married to oneself",
         7803,
         [&] {
             p(1);
             ehe(1, 1);
         },
         {1}},
        {"one link each way",
         7803,
         [&] {
             p(1);
             p(2, "W");
             ehe(1, 2);
             ehe(2, 1);
         },
         {1, 2}},
        {"one link",
         7803,
         [&] {
             p(1);
             p(2, "W");
             ehe(1, 2);
         },
         {}},
        // an unknown sex is not a sex both have
        {"two without sex",
         7804,
         [&] {
             p(1, " ");
             p(2, " ");
             ehe(1, 2);
         },
         {}},
        {"a man and one without sex",
         7804,
         [&] {
             p(1);
             p(2, " ");
             ehe(1, 2);
         },
         {}},
        {"two men",
         7804,
         [&] {
             p(1);
             p(2);
             ehe(1, 2);
         },
         {1, 2}},
        {"man and woman",
         7804,
         [&] {
             p(1);
             p(2, "W");
             ehe(1, 2);
         },
         {}},
        {"w and W differ",
         7804,
         [&] {
             // The sexes are compared exactly, so "w" and "W" are not equal and the couple is not
             // reported.
             p(1, "w");
             p(2, "W");
             ehe(1, 2);
         },
         {}},
        {"spouse deleted",
         7804,
         [&] {
             p(1);
             ehe(1, 2);
         },
         {}},
        {"link to oneself",
         7804,
         [&] {
             p(1);
             // Linked to oneself, a person has the same sex as the partner, so 7804 reports the
             // record as well, once.
             ehe(1, 1);
         },
         {1}},
        {"female father and male mother: one finding",
         7805,
         [&] {
             p(1, "W");
             p(2, "M");
             // Both parents have the wrong sex, yet the finding belongs to the child, and 3
             // appears once. A parent without a row, such as 8 or 9 in the last case, has no sex
             // to judge.
             p(3, "M", 1, 2);
         },
         {3}},
        {"right sexes",
         7805,
         [&] {
             p(1, "M");
             p(2, "W");
             p(3, "M", 1, 2);
         },
         {}},
        {"male mother",
         7805,
         [&] {
             p(2, "M");
             p(3, "M", 0, 2);
         },
         {3}},
        {"missing parents", 7805, [&] { p(3, "M", 8, 9); }, {}},
    };
    for (const E& f : faelle) {
        SCOPED_TRACE(f.name);
        leeren();
        f.aufbau();
        EXPECT_EQ(laufen(f.pruefung), f.erwartet);
    }
}

// A child passes if its surname or its birth name equals the father's surname; it is reported when
// both differ.
TEST_F(Pruefdaten, Pruefung7806NachnameDesKindes)
{
    auto vater = [&] { person(1, QStringLiteral("Hans"), QStringLiteral("Mayer")); };
    // person writes a blank as birth name, so the wanted value, which may be Null, is set
    // afterwards. The father's number can be changed to point to a missing person.
    auto kind = [&](const QString& nname, const db::Value& geburtsname, qint64 v = 1) {
        person(2, QStringLiteral("Karl"), nname, QStringLiteral("M"), v);
        setze(2, QStringLiteral("Geburtsname"), geburtsname);
    };
    // The braces around a birth name are ignored, so "{Mayer}" matches "Mayer". Letter case is
    // not: "MAYER" with the birth name "mayer" is reported. Null counts as no birth name, and
    // without a father there is nothing to compare with.
    const std::vector<Fall> faelle{
        {"same surname",
         [&] {
             vater();
             kind(QStringLiteral("Mayer"), db::Value(QStringLiteral(" ")));
         },
         {}},
        {"birth name between the marks",
         [&] {
             vater();
             kind(QStringLiteral("Huber"), db::Value(QStringLiteral("{Mayer}")));
         },
         {}},
        {"only letter case differs",
         [&] {
             vater();
             kind(QStringLiteral("MAYER"), db::Value(QStringLiteral("mayer")));
         },
         {2}},
        {"both differ",
         [&] {
             vater();
             kind(QStringLiteral("Huber"), db::Value(QStringLiteral(" ")));
         },
         {2}},
        {"Null birth name",
         [&] {
             vater();
             kind(QStringLiteral("Huber"), db::Value());
         },
         {2}},
        {"father missing", [&] { kind(QStringLiteral("Huber"), db::Value(), 9); }, {}},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        leeren();
        f.aufbau();
        EXPECT_EQ(laufen(7806), f.erwartet);
    }
    leeren();
    vater();
    kind(QStringLiteral("Huber"), db::Value());
    // Person 3 has a father number but no such father, which gives the run a second Null birth
    // name to meet. The check writes to the database, so its effect on both children is read back
    // below.
    person(3, QStringLiteral("Otto"), QStringLiteral("Huber"), QStringLiteral("M"), 9);
    setze(3, QStringLiteral("Geburtsname"), db::Value());
    laufen(7806);
    EXPECT_EQ(detail(0),
              QStringLiteral("Nachname und Geburtsname von Huber, Karl weichen vom Nachnamen des Vaters Mayer, Hans ab."));
    // A child with a father has its Null birth name repaired; one whose father is missing is passed over.
    EXPECT_EQ(db->scalar(QStringLiteral("SELECT Geburtsname FROM Daten WHERE Counter = 2")).text(), QStringLiteral(" "));
    EXPECT_TRUE(db->scalar(QStringLiteral("SELECT Geburtsname FROM Daten WHERE Counter = 3")).isNull());
}

// ---- ancestry ----

TEST_F(Pruefdaten, Pruefung7802EigenerVorfahre)
{
    // All persons are male here, even those used as mothers, because this check follows the parent
    // links and does not look at the sex.
    auto p = [&](qint64 nr, qint64 vater = 0, qint64 mutter = 0) {
        person(nr, QStringLiteral("P%1").arg(nr), QStringLiteral("X"), QStringLiteral("M"), vater, mutter);
    };
    // Only members of a loop are reported. In the second case 1 and 2 are each other's father; 3
    // descends from them, and its search has to end inside the loop without ever meeting 3. In the
    // third, the loop runs 1, 3, 2 and back to 1, through mothers and a father.
    const std::vector<Fall> faelle{
        {"own father", [&] { p(1, 1); }, {1}},
        {"two-person loop and a descendant",
         [&] {
             p(1, 2);
             p(2, 1);
             p(3, 1);
         },
         {1, 2}},
        {"loop through the mother",
         [&] {
             p(1, 0, 3);
             p(2, 1);
             p(3, 0, 2);
             p(4, 0, 3);
         },
         {1, 2, 3}},
        {"no loop",
         [&] {
             p(1);
             p(2, 1);
             p(3, 2);
         },
         {}},
        {"missing parent", [&] { p(1, 7, 8); }, {}},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        leeren();
        f.aufbau();
        EXPECT_EQ(laufen(7802), f.erwartet);
    }
}

// Reports a child whose father and mother share an ancestor. The message names one common ancestor
// and the generation, counted from the child, whose parents are generation 1.
TEST_F(Pruefdaten, Pruefung7807Ahnenschwund)
{
    auto p = [&](qint64 nr, const char* name, const QString& g, qint64 vater = 0, qint64 mutter = 0) {
        person(nr, QString::fromLatin1(name), QStringLiteral("X"), g, vater, mutter);
    };
    // Cousins: grandparents 1 and 2; their son 3 (wife 4) and daughter 5 (husband 6); cousin 7
    // (son of 3) married cousin 8 (daughter of 5); their child 9.
    auto cousins = [&] {
        p(1, "Opa", "M");
        p(2, "Oma", "W");
        p(3, "Sohn", "M", 1, 2);
        p(4, "Schwiegertochter", "W");
        p(5, "Tochter", "W", 1, 2);
        p(6, "Schwiegersohn", "M");
        p(7, "Vetter", "M", 3, 4);
        p(8, "Base", "W", 6, 5);
        p(9, "Kind", "M", 7, 8);
    };
    struct A {
        const char* name;
        std::function<void()> aufbau;
        std::vector<qint64> erwartet;
        const char* detail;
    };
    // In the cousin marriage the parents 7 and 8 are generation 1, the persons 3, 4, 6 and 5
    // generation 2, and the grandparents 1 and 2 generation 3. Both grandparents are shared, and
    // the message names Opa.
    const std::vector<A> faelle{
        {"cousin marriage",
         cousins,
         {9},
         "Vater und Mutter von X, Kind haben einen gemeinsamen Vorfahren in der 3. Generation: X, Opa"},
        {"half-siblings through the mother",
         [&] {
             p(1, "Mutter", "W");
             p(2, "Erster", "M");
             p(3, "Zweiter", "M");
             p(4, "Sohn", "M", 2, 1);
             p(5, "Tochter", "W", 3, 1);
             p(6, "Kind", "M", 4, 5);
         },
         {6},
         "Vater und Mutter von X, Kind haben einen gemeinsamen Vorfahren in der 2. Generation: X, Mutter"},
        {"mother also the father's mother, without parents of her own",
         [&] {
             p(1, "Mutter", "W");
             p(2, "Vater", "M", 0, 1);
             // The mother is also the father's mother, but a shared ancestor has to stand above
             // both parents, and nobody stands above her. So there is no finding.
             p(3, "Kind", "M", 2, 1);
         },
         {},
         ""},
        {"mother also the father's mother, with a father of her own",
         [&] {
             p(4, "Urahn", "M");
             p(1, "Mutter", "W", 4);
             p(2, "Vater", "M", 0, 1);
             // Now Urahn stands above both: two generations from the child through the mother,
             // three through the father. The message gives the nearer one.
             p(3, "Kind", "M", 2, 1);
         },
         {3},
         "Vater und Mutter von X, Kind haben einen gemeinsamen Vorfahren in der 2. Generation: X, Urahn"},
        {"only one parent",
         [&] {
             p(1, "Opa", "M");
             p(2, "Sohn", "M", 1);
             p(3, "Kind", "M", 2);
         },
         {},
         ""},
        {"parents in a loop",
         [&] {
             p(1, "A", "M", 2);
             p(2, "B", "W", 1);
             // Each parent is the father or mother's father of the other through the loop, so the
             // search for ancestors must stop at persons already seen. B is the child's own
             // mother, hence generation 1.
             p(3, "Kind", "M", 1, 2);
         },
         {3},
         "Vater und Mutter von X, Kind haben einen gemeinsamen Vorfahren in der 1. Generation: X, B"},
    };
    for (const A& f : faelle) {
        SCOPED_TRACE(f.name);
        leeren();
        f.aufbau();
        EXPECT_EQ(laufen(7807), f.erwartet);
        if (!f.erwartet.empty()) {
            EXPECT_EQ(detail(0), QString::fromLatin1(f.detail));
        }
    }
}

// The ancestry check works with the stored ancestor numbers, so this test looks at what is left in
// Kekuel after a normal run and after an aborted one.
TEST_F(Pruefdaten, Pruefung7807AhnennummernDanach)
{
    auto p = [&](qint64 nr, const char* name, const QString& g, qint64 vater = 0, qint64 mutter = 0) {
        person(nr, QString::fromLatin1(name), QStringLiteral("X"), g, vater, mutter);
    };
    p(1, "Opa", "M");
    p(2, "Oma", "W");
    p(3, "Sohn", "M", 1, 2);
    p(5, "Tochter", "W", 1, 2);
    p(9, "Kind", "M", 3, 5);
    p(10, "Enkel", "M", 9, 0);
    auto nummern = [&] {
        std::vector<qint64> v;
        for (qint64 n : {1, 2, 3, 5, 9, 10})
            v.push_back(kekuel(n));
        return v;
    };
    // After the run: the proband's numbers, whatever stood there before.
    setze(1, QStringLiteral("Kekuel"), db::Value(77));
    // Person 10 is the proband and has 1, father 9 has 2, and 9's parents 3 and 5 have 4 and 5.
    // Opa is father of both, which allows 8 and 10; 8 is expected. Oma likewise has 9 rather than
    // 11.
    EXPECT_EQ(laufen(7807, true, 10), std::vector<qint64>{9});
    EXPECT_EQ(nummern(), (std::vector<qint64>{8, 9, 4, 5, 2, 1}));
    // Without a proband nobody keeps a number, and the ones from the run before are cleared.
    EXPECT_EQ(laufen(7807, true, 0), std::vector<qint64>{9});
    EXPECT_EQ(nummern(), (std::vector<qint64>{0, 0, 0, 0, 0, 0}));

    // A failure in the middle of the run leaves the stored numbers as they were.
    ZIVIR1::Kekule_berechnen(*db, 9);
    setze(10, QStringLiteral("Kekuel"), db::Value(77));
    const auto vorher = nummern();
    // A report that fails on purpose: the run calls fortschritt with its progress, and at 3 this
    // one throws. The run is then under way but not finished.
    struct Abbruch : Bericht {
        using Bericht::Bericht;
        void fortschritt(qint64 wert) override
        {
            if (wert == 3)
                throw db::Error{db::ErrGeneral, QStringLiteral("injected")};
        }
    };
    auto pb = Pruefbaum_bauen(&Sprachemodul::Text_holen);
    for (auto& k : pb)
        k.angekreuzt = k.schluessel == Pruefschluessel(7807) || k.schluessel == Titelschluessel(7800);
    Abbruch r(baum, pb, ignorierdatei, true);
    r.proband = 10;
    EXPECT_THROW(Pruefungen_ausfuehren(*db, r), db::Error);
    // The exception has to reach the caller, and the numbers must be the same as before, not
    // cleared, half written or those of proband 10.
    EXPECT_EQ(nummern(), vorher);
}

// ---- pictures and charts ----

TEST_F(Pruefdaten, Pruefung7831BilderOhneDatei)
{
    QDir(dir.path()).mkdir(QStringLiteral("Bilder"));
    const QString datei = dir.filePath(QStringLiteral("Bilder/oma.jpg"));
    // Files on disk are not touched by leeren, so each case creates or deletes the picture it
    // depends on.
    auto anlegen = [&] {
        QFile f(datei);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("x");
    };
    const QString ordner = dir.filePath(QStringLiteral("Bilder")) + u'/';
    // Folder and file name are joined and the file has to exist; a trailing blank in "oma.jpg "
    // does no harm. A blank file name is reported although the folder exists. An empty folder
    // stands for the program folder, which SetUp set to the temporary one.
    const std::vector<Fall> faelle{
        {"file there",
         [&] {
             anlegen();
             bild(1, ordner, QStringLiteral("oma.jpg "), QStringLiteral("Oma"));
         },
         {}},
        {"file deleted",
         [&] {
             QFile::remove(datei);
             bild(1, ordner, QStringLiteral("oma.jpg"), QStringLiteral("Oma"));
         },
         {1}},
        {"empty file name",
         [&] {
             anlegen();
             bild(1, ordner, QStringLiteral(" "), QStringLiteral("Film"));
         },
         {1}},
        {"folder missing",
         [&] {
             anlegen();
             bild(1, ordner + QStringLiteral("fehlt/"), QStringLiteral("oma.jpg"), QStringLiteral("Oma"));
         },
         {1}},
        {"empty folder is the program folder",
         [&] {
             QFile f(dir.filePath(QStringLiteral("opa.png")));
             ASSERT_TRUE(f.open(QIODevice::WriteOnly));
             bild(1, QString(), QStringLiteral("opa.png"), QStringLiteral("Opa"));
         },
         {}},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        leeren();
        f.aufbau();
        EXPECT_EQ(laufen(7831), f.erwartet);
    }
    leeren();
    QFile::remove(datei);
    // The node text squeezes runs of blanks to one, while the message only loses the blanks at
    // both ends and keeps the double ones inside.
    bild(4, ordner, QStringLiteral("oma.jpg"), QStringLiteral("  Oma  im  Garten "));
    ASSERT_EQ(laufen(7831, false), std::vector<qint64>{4});
    EXPECT_EQ(knotentext(0), QStringLiteral("Oma im Garten"));
    EXPECT_EQ(knotenbild(0), 3);
    EXPECT_EQ(detail(0), QStringLiteral("Die Bilddatei zu Oma  im  Garten fehlt."));
    // Hidden, it does not come back unless hidden findings are asked for.
    Fund_verbergen(ignorierdatei, Pruefschluessel(7831), baum.knoten[2].schluessel, true);
    EXPECT_TRUE(laufen(7831, false).empty());
    EXPECT_EQ(laufen(7831, true), std::vector<qint64>{4});
}

// Reports charts, not persons: the finding number is that of the chart, and its key ends in S.
TEST_F(Pruefdaten, Pruefung7861StammbaumMitFehlendenPersonen)
{
    auto p = [&](qint64 nr) { person(nr, QStringLiteral("P%1").arg(nr), QStringLiteral("X")); };
    // Items belong to a chart through its number and must have the same kind as the chart. Two
    // items with missing persons, 8 and 9, give one finding. An item of kind B in a chart of kind
    // D is skipped, and charts of kind A are left out altogether.
    const std::vector<Fall> faelle{
        {"two items of deleted persons give one finding",
         [&] {
             p(1);
             stammbaum(5, QStringLiteral(" Familie "), 5, QStringLiteral("S"));
             baumeintrag(5, 1, QStringLiteral("S"));
             baumeintrag(5, 8, QStringLiteral("S"));
             baumeintrag(5, 9, QStringLiteral("S"));
         },
         {5}},
        {"every person there",
         [&] {
             p(1);
             stammbaum(5, QStringLiteral("Familie"), 5, QStringLiteral("D"));
             baumeintrag(5, 1, QStringLiteral("D"));
         },
         {}},
        {"items of another kind are not read",
         [&] {
             stammbaum(5, QStringLiteral("Familie"), 5, QStringLiteral("D"));
             baumeintrag(5, 8, QStringLiteral("B"));
         },
         {}},
        {"a chart row naming no chart",
         [&] {
             // The row has number 5 but names 6 as its source, so it does not stand for a chart of
             // its own and the item under 6 is not examined.
             stammbaum(5, QStringLiteral("Familie"), 6, QStringLiteral("S"));
             baumeintrag(6, 8, QStringLiteral("S"));
         },
         {}},
        {"ancestor tables are not checked",
         [&] {
             stammbaum(5, QStringLiteral("Familie"), 5, QStringLiteral("A"));
             baumeintrag(5, 8, QStringLiteral("A"));
         },
         {}},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        leeren();
        f.aufbau();
        EXPECT_EQ(laufen(7861), f.erwartet);
    }
    leeren();
    faelle[0].aufbau();
    laufen(7861);
    // The blanks around " Familie " are removed for the node and for the message.
    EXPECT_EQ(knotentext(0), QStringLiteral("Familie"));
    EXPECT_EQ(detail(0), QStringLiteral("Der Stammbaum Familie enthält Personen, die es nicht gibt."));
    EXPECT_EQ(Sprungziel_fuer(baum.knoten[2].schluessel)->fenster, QStringLiteral("Freier_Stammbaum"));
}
