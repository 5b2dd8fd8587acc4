// The place chronicle: tree checks and levels, the kind order, templates, column widths, dates,
// the print (indentation, separators, removal of empty places), the window and the settings dialogs
// of both chronicles.
#include "fixture.h"

#include "reports/chronik/auswahl.h"
#include "reports/chronik/chronik.h"
#include "reports/ortschronik/auswahl.h"
#include "reports/ortschronik/ortschronik.h"

#include "reportframe/druckelemente.h"
#include "reportframe/druckvorschau.h"
#include "reportframe/kontext.h"
#include "reportframe/einstellungen.h"
#include "reportframe/initform.h"
#include "tests/hilfen/druckeinstellungen.h"

#include "base/benutzer.h"
#include "base/ini.h"
#include "base/sprachemodul.h"
#include "genealogy/datum.h"
#include "print/control.h"
#include "tests/hilfen/alte_einstellungen.h"
#include "tests/hilfen/kind.h"
#include "base/datenbankmodul.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

#include <functional>
#include <memory>
#include <numeric>

using namespace Ortschronik;
using Sprachemodul::T;

namespace {

// The tree of the fixture's places, filled as the window fills it.
Treemodul::Baum ortsbaum(db::Database& kd)
{
    Treemodul::Baum b;
    Treemodul::katalogbaum_fuellen(b, kd, *Treemodul::Katalogtabelle_fuer(QStringLiteral("Auswahl")));
    return b;
}

// Place numbers are the tree's keys, so tests name a place by its Counter and get back the node id
// that the tree functions expect. An id holds for the tree it was looked up in, so it is asked for
// again for each tree.
int knoten(const Treemodul::Baum& b, qint64 ort)
{
    return b.suchen(Treemodul::Schluessel(ort));
}

// Turns the checked node ids into place numbers. The set drops the order of the nodes, so a
// comparison does not depend on how the tree sorts its places.
std::set<qint64> geprueft(const Treemodul::Baum& b)
{
    std::set<qint64> s;
    for (int k : gepruefte(b))
        s.insert(Treemodul::Satznummer(b.knoten(k).key));
    return s;
}

}  // namespace

TEST_F(Chronikdaten, OrtsbaumHakenUndEbenen)
{
    starten();
    Treemodul::Baum b = ortsbaum(kd());
    // Checking Hessen checks its whole subtree, nothing else; unchecking clears it.
    b.knoten(knoten(b, 2)).checked = true;
    // teilbaum_setzen takes no state of its own: it passes down what stands in the node, so the
    // flag has to be set on the node before the call. The place itself stays in the result, hence
    // 2 beside 3, 4 and 5.
    teilbaum_setzen(b, knoten(b, 2));
    EXPECT_EQ(geprueft(b), (std::set<qint64>{2, 3, 4, 5}));
    b.knoten(knoten(b, 2)).checked = false;
    teilbaum_setzen(b, knoten(b, 2));
    EXPECT_TRUE(geprueft(b).empty());

    struct Fall {
        const char* name;
        std::set<qint64> an;
        qint64 ort;
        int ebene;
    };
    // The level counts the checked nodes on the way from the root down to the place, the place
    // included. With 1 and 3 checked, the unchecked 2 between them adds nothing and 3 prints at
    // level 2. The last row has five checked nodes in one line, 1 to 5, and the count stops at 4.
    const Fall faelle[] = {
        {"a root", {1}, 1, 1},
        {"under an unchecked parent one level up", {1, 3}, 3, 2},
        {"alone", {4}, 4, 1},
        {"five checked levels print at the fourth", {1, 2, 3, 4, 5}, 5, 4},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        // Every valid node gets its flag written, on or off, so no check from the case before
        // counts into the next level. Ids run up to umfang() and may include ones without a valid
        // node, which are passed over.
        for (int id = 0; id < b.umfang(); ++id)
            if (b.gueltig(id))
                b.knoten(id).checked = f.an.count(Treemodul::Satznummer(b.knoten(id).key)) > 0;
        EXPECT_EQ(ebene(b, knoten(b, f.ort)), f.ebene);
    }

    // Preselection: the place, or the first root when it does not exist.
    for (const auto& [ort, erwartet] : {std::pair<qint64, qint64>{3, 3}, {0, 1}, {99, 1}}) {
        // vorauswahl checks nodes in the tree it is given, so each case starts with a fresh one.
        // The place number goes in and comes back through n: 3 stays 3, while 0 and 99 match no
        // place and come back as 1.
        Treemodul::Baum v = ortsbaum(kd());
        qint64 n = ort;
        const int k = vorauswahl(v, n);
        ASSERT_GE(k, 0);
        EXPECT_EQ(n, erwartet);
        EXPECT_TRUE(v.knoten(k).checked);
        // The preselection covers the subtree too. Starting at 1, Bayern (6) must be checked as
        // well; starting at 3, place 4 below it.
        EXPECT_EQ(geprueft(v).count(erwartet == 1 ? 6 : 4), 1u);
    }
}

TEST(Ortschronikarten, ReihenfolgeGewaehltZuerstNachZeichencode)
{
    // Chosen kinds come first, and within each group the order follows the character codes, not
    // the alphabet: T (84), Z (90), Ä (196) among the chosen, then A (65), a (97), b (98) among
    // the others. That gives 7, 3, 2 and 4, 5, 1. Number 6 has an empty name and drops out
    // although it is chosen.
    std::vector<Artposten> v = {{1, "beerdigung", false}, {2, "Ärztin", true}, {3, "Zuzug", true}, {4, "Abitur", false},
                                {5, "abitur", false},     {6, "", true},       {7, "Taufe", true}};
    arten_sortieren(v);
    std::vector<int> reihe;
    for (const Artposten& a : v)
        reihe.push_back(a.index);
    EXPECT_EQ(reihe, (std::vector<int>{7, 3, 2, 4, 5, 1}));
}

TEST(Ortschronikdruck, SpaltenUndDatum)
{
    // The seven widths must add up to the full width whatever the rounding does. For 9000 and 300
    // the last column gets (9000 - 1200) / 3 = 2600. For 9001 and 0 the division gives 3000 and
    // leaves 1 over, which has to turn up in another column, or the sum check fails.
    for (const auto& [breite, einzug] : {std::pair{9000, 300}, {9001, 0}, {12000, 1000}}) {
        const std::vector<int> s = spaltenbreiten(breite, einzug);
        ASSERT_EQ(s.size(), 7u);
        EXPECT_EQ(std::accumulate(s.begin(), s.end(), 0), breite);
        EXPECT_EQ(s[0], einzug);
        EXPECT_EQ(s[4], 600);
        EXPECT_EQ(s[6], (breite - 4 * einzug) / 3);
    }
    auto tag = [](int j, int m, int t) { return db::Value(ZIVIR1::Serial_aus_Datum(QDate(j, m, t))); };
    // An unknown date is a number of its own, not a null value, so the cases pass that constant
    // where a date is missing.
    const db::Value ohne{qint64(ZIVIR1::Datum_unbekannt)};
    struct Fall {
        db::Value von;
        const char* maske;
        db::Value bis;
        const char* erwartet;
    };
    // Each X at the front of the mask hides one more part of the date: one the day, two the month
    // as well, three everything. An end date equal to the start is not repeated, and without a
    // known start nothing is printed even if the end is known.
    const Fall faelle[] = {
        {tag(1900, 5, 1), "__________", ohne, "01.05.1900"},
        {tag(1900, 5, 1), "__________", tag(1900, 6, 2), "01.05.1900 bis 02.06.1900"},
        {tag(1900, 5, 1), "__________", tag(1900, 5, 1), "01.05.1900"},
        {tag(1899, 5, 1), "X_________", ohne, "05.1899"},
        {tag(1885, 1, 1), "XX________", ohne, "1885"},
        {tag(1885, 1, 1), "XXX_______", ohne, ""},
        {ohne, "__________", tag(1900, 1, 1), ""},
    };
    // The default locale is switched to US English to show that the day.month.year form does not
    // follow it. The setting holds for the whole process and so is put back to C after the loop;
    // the checks inside are EXPECT, which do not leave the test before that.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    for (const Fall& f : faelle) {
        Saetze::Ereignisse::Chronikfelder c;
        c.datum_von = f.von;
        c.von_xx = QString::fromLatin1(f.maske);
        c.datum_bis = f.bis;
        c.bis_xx = QStringLiteral("__________");
        EXPECT_EQ(datumstext(c), QString::fromLatin1(f.erwartet));
    }
    QLocale::setDefault(QLocale::c());
}

TEST_F(Chronikdaten, OrtsvorlageSpeichernUndLaden)
{
    Ortschronik::Vorlage v;
    v.datenbank = pfad("test.KD");
    v.orte = {3, 5};
    v.level = 2;
    v.arten = {{1, true}, {2, false}};
    // Quotes and both kinds of line break are in the texts on purpose: they are the characters a
    // line-based key=value file could lose or cut at, and the texts must come back unchanged.
    v.titel = QStringLiteral("Orte \"hier\"\nund dort");
    v.kopfzeile = QStringLiteral("|Kopf|");
    v.alleOrte = false;
    v.einleitung = QStringLiteral("Ein \"Zitat\"\r\nzweite Zeile");
    v.schluss = QStringLiteral("{\\rtf1\\ansi Schluss}");
    // The extension decides whether a template is written at all: .txt is refused and leaves no
    // file behind, while .OCR passes in capitals. A successful save also writes a second file
    // beside the first, with the extension .ocr_text.
    EXPECT_FALSE(vorlage_speichern(pfad("a.txt"), v));
    EXPECT_FALSE(QFile::exists(pfad("a.txt")));
    ASSERT_TRUE(vorlage_speichern(pfad("a.OCR"), v));
    EXPECT_TRUE(QFile::exists(pfad("a.ocr_text")));
    // The two lists tell the loader which kinds and places exist now. Kind 3 is not in the
    // template and comes back as not chosen, so the result covers every kind passed in.
    Ortschronik::Vorlage w = vorlage_laden(pfad("a.OCR"), {1, 2, 3}, {1, 2, 3, 4, 5, 6, 7});
    EXPECT_EQ(w.orte, (std::vector<qint64>{3, 5}));
    EXPECT_EQ(w.level, 2);
    EXPECT_EQ(w.arten, (std::vector<std::pair<int, bool>>{{1, true}, {2, false}, {3, false}}));
    EXPECT_EQ(w.titel, v.titel);
    EXPECT_EQ(w.kopfzeile, v.kopfzeile);
    EXPECT_FALSE(w.alleOrte);
    EXPECT_EQ(w.einleitung, v.einleitung);
    EXPECT_EQ(w.schluss, v.schluss);
    EXPECT_EQ(w.anmerkungen, QString());
    // Saving again under the name replaces the whole selection.
    v.orte = {1};
    v.titel = QStringLiteral("Eine Zeile");
    ASSERT_TRUE(vorlage_speichern(pfad("a.OCR"), v));
    w = vorlage_laden(pfad("a.OCR"), {}, {1, 2, 3, 4, 5, 6, 7});
    EXPECT_EQ(w.orte, (std::vector<qint64>{1}));
    EXPECT_EQ(w.titel, QStringLiteral("Eine Zeile"));
    // A missing key takes its default.
    w = vorlage_laden(pfad("fehlt.ocr"), {1}, {1});
    EXPECT_TRUE(w.alleOrte);
    EXPECT_TRUE(w.orte.empty());
}

namespace {

class Ortsdruck : public Chronikdaten {
protected:
    // The base set-up and starten() come first, since the settings and the open database are used
    // right after. lauf merely points to the database and to pv, so both have to outlive each
    // print. Messages are collected in a list instead of being shown. auftrag.orte stays empty
    // here; each test fills in its own places.
    void SetUp() override
    {
        Chronikdaten::SetUp();
        starten();
        Modul::einstellungen_laden(Ortschronik::angabe(), pfad("listen/Rizodoruzov.ini"), Modul::druckelemente(), pv);
        lauf.offen = &Datenbankmodul::offen();
        lauf.pv = &pv;
        lauf.melden = [this](const QString& t) { meldungen << t; };
        auftrag.arten = {1, 2, 3, 4, 5, 6};
        auftrag.level = 6;
    }
    // The row and column of the first cell holding the text; {0, 0} when none.
    std::pair<int, int> zelle(const QString& teil) const
    {
        // Rows and columns count from 1, so {0, 0} cannot be mistaken for a hit. The search goes
        // row by row and accepts a part of the cell's text, so a search text must be distinctive
        // enough not to match an earlier cell.
        const int n = pv.tableCell(print::Rows).toInt();
        for (int z = 1; z <= n; ++z)
            for (int s = 1; s <= 7; ++s)
                if (pv.tableCell(print::Text, z, s).toString().contains(teil))
                    return {z, s};
        return {0, 0};
    }
    Ortschronik::Lauf lauf;
    Ortschronik::Auftrag auftrag;
    QStringList meldungen;
};

}  // namespace

// A template of thousands of places, read and written whole; a template edited by hand (keys in
// other case, a place twice, blanks) reads as a single key read gives it; a template in a missing
// folder is not reported as saved.
TEST_F(Chronikdaten, OrtsvorlageVielerOrteUndVonHand)
{
    Ortschronik::Vorlage v;
    v.datenbank = pfad("test.KD");
    std::vector<qint64> alle;
    for (qint64 o = 1; o <= 5000; ++o) {
        alle.push_back(o);
        // Leaving out every third place mixes present and absent keys through the whole range:
        // 3334 of the 5000 are saved, and the loader must not fill the gaps.
        if (o % 3 != 0)
            v.orte.push_back(o);
    }
    v.arten = {{1, true}, {4, true}};
    v.titel = QStringLiteral("Viele Orte");
    ASSERT_TRUE(vorlage_speichern(pfad("viele.ocr"), v));
    const Ortschronik::Vorlage w = vorlage_laden(pfad("viele.ocr"), {1, 2, 4}, alle);
    EXPECT_EQ(w.orte, v.orte);
    EXPECT_EQ(w.arten, (std::vector<std::pair<int, bool>>{{1, true}, {2, false}, {4, true}}));
    EXPECT_EQ(w.titel, v.titel);

    QFile f(pfad("hand.ocr"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // What each line must give: 2 counts in spite of the small s, 3 in spite of the blanks, 5 in
    // spite of the quotes. For 4 the first entry wins, which is 0, and the empty 6 counts as not
    // chosen. 7 stands in a second section of the same name and is not read. The level 9 is
    // brought down to 5.
    f.write("[Ortswahl]\r\n2s=1\r\n 3S = 1 \r\n4S=0\r\n4S=1\r\n5S=\"1\"\r\n6S=\r\n[ortswahl]\r\n7S=1\r\n"
            "[Ereignisse]\r\nChroniklevel=9\r\n");
    f.close();
    const Ortschronik::Vorlage h = vorlage_laden(pfad("hand.ocr"), {}, {1, 2, 3, 4, 5, 6, 7});
    EXPECT_EQ(h.orte, (std::vector<qint64>{2, 3, 5}));
    EXPECT_EQ(h.level, 5);

    EXPECT_FALSE(vorlage_speichern(pfad("fehlt/x.ocr"), v));
    EXPECT_FALSE(QFile::exists(pfad("fehlt/x.ocr")));
}
TEST_F(Ortsdruck, EinzugTrennzeileUndLeereOrte)
{
    // Kassel under unchecked Hessen (level 2), Kirchditmold deep below, back up to Bayern and
    // Österreich; Bayern has neither events nor sub-places.
    auftrag.orte = {{1, 1}, {3, 2}, {5, 3}, {6, 2}, {7, 1}};
    auftrag.alleOrte = false;
    ASSERT_EQ(drucken(lauf, auftrag), Ortschronik::Ergebnis::Fertig);
    EXPECT_EQ(zelle(QStringLiteral("Deutschland")).second, 1);
    const auto kassel = zelle(QStringLiteral("Kassel"));
    EXPECT_EQ(kassel.second, 2);
    // A place's name starts in the column of its level and spans to the last of the seven: at
    // level 2 that is 7 - 2 + 1 = 6 columns. The row below names the parent that was left out of
    // the selection.
    EXPECT_EQ(pv.tableCell(print::ColSpan, kassel.first, 2).toInt(), 6);
    EXPECT_EQ(pv.tableCell(print::Text, kassel.first + 1, 2).toString(), T(618) + QStringLiteral("Hessen"));
    // Kassel's dated events of the level, in date order, in the text cell after the icon column.
    const auto umzug = zelle(QStringLiteral("12.03.1880"));
    const auto geburt = zelle(QStringLiteral("01.05.1900"));
    EXPECT_EQ(umzug.second, 3);
    EXPECT_LT(umzug.first, geburt.first);
    EXPECT_EQ(zelle(QStringLiteral("Lebenslauf")).first, 0);
    // The text column moves with the level: level 2 has its icon in column 2 and its text in 3, so
    // an event at level 3 stands in column 4.
    EXPECT_EQ(zelle(QStringLiteral("1637")).second, 4);
    // Bayern is removed; going back up to Österreich draws a separator from column 1.
    EXPECT_EQ(zelle(QStringLiteral("Bayern")).first, 0);
    const int oe = zelle(QStringLiteral("Österreich")).first;
    ASSERT_GT(oe, 0);
    // The separator's row lies two above the place name, with one row between them, and its cell
    // holds a single point. Changing the number of rows around a separator shifts this offset.
    EXPECT_EQ(pv.tableCell(print::Text, oe - 2, 1).toString(), QStringLiteral("."));
    EXPECT_TRUE(meldungen.isEmpty());

    // All places printed: Bayern stays; a level limit and the kinds drop events.
    auftrag.alleOrte = true;
    auftrag.level = 1;
    auftrag.arten = {1};
    // The second print goes to the same preview. The missing 12.03.1880 also shows that nothing of
    // the first print is left in the table, where that date did stand.
    ASSERT_EQ(drucken(lauf, auftrag), Ortschronik::Ergebnis::Fertig);
    EXPECT_GT(zelle(QStringLiteral("Bayern")).first, 0);
    EXPECT_EQ(zelle(QStringLiteral("12.03.1880")).first, 0);
    EXPECT_GT(zelle(QStringLiteral("01.05.1900")).first, 0);
}

TEST_F(Ortsdruck, LeerFehlenderOrtUndAbbruch)
{
    // The job still has no places here. The print reports this with message 614 and the result
    // Leer, which is distinct from a cancelled print.
    EXPECT_EQ(drucken(lauf, auftrag), Ortschronik::Ergebnis::Leer);
    EXPECT_EQ(meldungen, QStringList{T(614)});
    meldungen.clear();
    // Place 77 does not exist. It costs one message (32320) and the print goes on with the next
    // place, so Kassel is still reached.
    auftrag.orte = {{77, 1}, {3, 1}, {7, 1}};
    auftrag.schluss = QStringLiteral("Ende");
    // The print calls this hook while it runs, and here it plays the user who cancels: once Kassel
    // is in the table the flag goes up. Österreich, later in the list, is then not printed, but
    // the closing text still is, and message 116 follows as the last one.
    lauf.ereignisse = [this] {
        if (zelle(QStringLiteral("Kassel")).first > 0)
            lauf.abbruch = true;
    };
    EXPECT_EQ(drucken(lauf, auftrag), Ortschronik::Ergebnis::Abgebrochen);
    EXPECT_EQ(meldungen, (QStringList{T(32320), T(116)}));
    EXPECT_EQ(zelle(QStringLiteral("Österreich")).first, 0);
    EXPECT_GT(zelle(QStringLiteral("Ende")).first, 0);
}

TEST_F(Chronikdaten, OrtschronikFenster)
{
    // Both settings have to be written before the window is built, because title, preselected
    // place and kind order are checked right after the constructor.
    ini("ADD-IN", "Ortsatz", "2");
    INI::ini_schreiben(pfad("listen/Rizodoruzov.ini"), "Ereignisarten", "3", "#TRUE#");
    starten();
    Ortschronik::Auswahl w(pfad("listen"), Datenbankmodul::offen());
    EXPECT_FALSE(w.keineOrte());
    EXPECT_EQ(testhilfe::kind<QPlainTextEdit>(&w, "Chroniktitel")->toPlainText(), T(3006) + QStringLiteral("Hessen"));
    EXPECT_EQ(w.OrttreeTag, 2);
    EXPECT_EQ(geprueft(w.baum()), (std::set<qint64>{2, 3, 4, 5}));
    // The kind read as selected stands first.
    ASSERT_GT(testhilfe::kind<QListWidget>(&w, "Ereignisarten")->count(), 1);
    EXPECT_EQ(testhilfe::kind<QListWidget>(&w, "Ereignisarten")->item(0)->data(Qt::UserRole).toInt(), 3);

    // The user's check passes down; a double click checks the node alone.
    const Treemodul::Baum& b = w.baum();
    // Setting the check state on the item acts like the user's click, and the window carries the
    // change into its own tree. Unchecking Kassel takes 4 and 5 with it and leaves Hessen alone
    // checked, as the change does not travel upwards.
    w.eintrag(knoten(b, 3))->setCheckState(0, Qt::Unchecked);
    EXPECT_EQ(geprueft(b), (std::set<qint64>{2}));
    // The double click adds 1 without its subtree: 3, 4 and 5 stay unchecked and the result is {1,
    // 2}. The item in the widget must show the same state as the tree.
    w.doppelklick(knoten(b, 1));
    EXPECT_EQ(geprueft(b), (std::set<qint64>{1, 2}));
    EXPECT_EQ(w.eintrag(knoten(b, 1))->checkState(0), Qt::Checked);

    // Template: the window's selection goes out and comes back exactly.
    testhilfe::kind<QComboBox>(&w, "Levelaufruf")->setCurrentIndex(4);
    testhilfe::kind<QCheckBox>(&w, "Orteohnedaten")->setChecked(false);
    w.vorlagespeichern(pfad("o.ocr"));
    EXPECT_TRUE(testhilfe::kind<QPushButton>(&w, "Speichern_2")->isEnabled());
    // The selection is changed after saving, so that {1, 2} afterwards can come from the template
    // and is not just what was there before.
    w.doppelklick(knoten(b, 7));
    w.vorlageoeffnen(pfad("o.ocr"));
    EXPECT_EQ(geprueft(w.baum()), (std::set<qint64>{1, 2}));
    EXPECT_EQ(testhilfe::kind<QComboBox>(&w, "Levelaufruf")->currentIndex(), 4);
    EXPECT_FALSE(testhilfe::kind<QCheckBox>(&w, "Orteohnedaten")->isChecked());
    EXPECT_EQ(testhilfe::kind<QListWidget>(&w, "Ereignisarten")->item(0)->data(Qt::UserRole).toInt(), 3);
    EXPECT_EQ(benutzer.anzahl(T(100)), 0);

    // A template naming a database that is gone: message 100, the open database stays and the
    // template's choices are read still.
    INI::ini_schreiben(pfad("o.ocr"), "Datenbank", "Datei", pfad("weg.KD"));
    w.doppelklick(knoten(b, 7));
    w.vorlageoeffnen(pfad("o.ocr"));
    EXPECT_EQ(benutzer.anzahl(T(100)), 1);
    EXPECT_EQ(QFileInfo(Datenbankmodul::offen().pfad()).fileName(), QStringLiteral("test.KD"));
    EXPECT_EQ(geprueft(w.baum()), (std::set<qint64>{1, 2}));

    // Delete asks twice; Cancel at the second keeps the files.
    benutzer.antworten = {Benutzer::ErgOK, Benutzer::ErgAbbrechen};
    w.speichernKlick(2);
    EXPECT_TRUE(QFile::exists(pfad("o.ocr")));
    benutzer.antworten = {Benutzer::ErgOK, Benutzer::ErgOK};
    w.speichernKlick(2);
    EXPECT_FALSE(QFile::exists(pfad("o.ocr")));
    EXPECT_FALSE(QFile::exists(pfad("o.ocr_text")));
    EXPECT_FALSE(testhilfe::kind<QPushButton>(&w, "Speichern_2")->isEnabled());
}

// Ticking kinds with the mouse: the list keeps its order under the pointer, so each click ticks
// the kind the user aimed at; the popup's "all" keeps the order too.
TEST_F(Chronikdaten, OrtschronikArtenAbhakenOhneUmsortieren)
{
    INI::ini_schreiben(pfad("listen/Rizodoruzov.ini"), "Ereignisarten", "3", "#TRUE#");
    starten();
    Ortschronik::Auswahl w(pfad("listen"), Datenbankmodul::offen());
    // A simulated click needs widgets that are really laid out, so the window is shown, the tab
    // with the list is brought to the front and the test waits for the window before it measures
    // rows.
    w.show();
    testhilfe::kind<QTabWidget>(&w, "Tabulator")->setCurrentIndex(1);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    QListWidget* l = testhilfe::kind<QListWidget>(&w, "Ereignisarten");
    ASSERT_GT(l->count(), 6);
    const auto reihe = [&] {
        std::vector<int> v;
        for (int i = 0; i < l->count(); ++i)
            v.push_back(l->item(i)->data(Qt::UserRole).toInt());
        return v;
    };
    const auto abgehakt = [&] {
        std::set<int> s;
        for (int i = 0; i < l->count(); ++i)
            if (l->item(i)->checkState() == Qt::Checked)
                s.insert(l->item(i)->data(Qt::UserRole).toInt());
        return s;
    };
    const std::vector<int> vorher = reihe();
    ASSERT_EQ(abgehakt(), std::set<int>{vorher[0]});
    // The row is scrolled into view first, as its rectangle is relative to the viewport. The style
    // is then asked where the check box lies, which it works out when the option says there is
    // one; a click elsewhere in the row would not tick it. Handling the pending events lets any
    // delayed re-sorting happen before the checks.
    const auto klicken = [&](int zeile) {
        l->scrollToItem(l->item(zeile));
        QStyleOptionViewItem o;
        o.initFrom(l);
        o.rect = l->visualItemRect(l->item(zeile));
        o.features |= QStyleOptionViewItem::HasCheckIndicator;
        const QRect haken = l->style()->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &o, l);
        QTest::mouseClick(l->viewport(), Qt::LeftButton, {}, haken.center());
        QApplication::processEvents();
    };
    klicken(3);
    klicken(5);
    EXPECT_EQ(reihe(), vorher);
    EXPECT_EQ(abgehakt(), (std::set<int>{vorher[0], vorher[3], vorher[5]}));
    // The second click on row 3 must clear the kind ticked by the first. Had the list moved ticked
    // kinds to the top in between, another kind would be in that row and be ticked instead.
    klicken(3);
    EXPECT_EQ(abgehakt(), (std::set<int>{vorher[0], vorher[5]}));
    w.alleArten(true);
    QApplication::processEvents();
    EXPECT_EQ(reihe(), vorher);
    EXPECT_EQ(abgehakt().size(), vorher.size());
    w.hide();
}

// Both settings dialogs: every text shown is translated (no "???", no bare text number), nothing
// lies over another; in the place chronicle's the indentation box sets the factor and the two
// one-line forms exclude each other.
TEST_F(Chronikdaten, EinstellungsdialogeVollstaendigUndFrei)
{
    ini("ADD-IN", "Untertyp", "Familienform");
    ini("ADD-IN", "Familiensatz", "1");
    ini("ADD-IN", "Ortsatz", "2");
    starten();
    const struct {
        const char* name;
        // The windows are made by functions, not stored ready, so each is built inside its own
        // pass of the loop and destroyed before the next one is built.
        std::function<std::unique_ptr<Modul::Auswahlfenster>()> fenster;
    } faelle[] = {
        {"chronik", [&] { return std::make_unique<Chronik::Auswahl>(pfad("listen"), Datenbankmodul::offen()); }},
        {"Rizodoruzov", [&] { return std::make_unique<Ortschronik::Auswahl>(pfad("listen"), Datenbankmodul::offen()); }},
    };
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.name);
        std::unique_ptr<Modul::Auswahlfenster> w = fall.fenster();
        bool gesehen = false;
        // init() opens the settings dialog modally and returns after it closes, so the checks are
        // queued beforehand and run in the dialog's own event loop. The reject() at the end is
        // what lets init() return. gesehen proves that the checks ran on a dialog at all.
        QTimer::singleShot(0, [&] {
            auto* d = qobject_cast<Modul::initform*>(QApplication::activeModalWidget());
            ASSERT_NE(d, nullptr);
            gesehen = true;
            const QRegularExpression zahl(QStringLiteral("^\\d+$"));
            std::vector<QWidget*> felder;
            for (QWidget* x : d->findChildren<QWidget*>()) {
                if (!x->isVisibleTo(d))
                    continue;
                QString text;
                if (auto* l = qobject_cast<QLabel*>(x))
                    text = l->text();
                else if (auto* b = qobject_cast<QAbstractButton*>(x))
                    text = b->text();
                else if (!qobject_cast<QComboBox*>(x))
                    continue;
                for (const QString& t : {text, x->toolTip()}) {
                    EXPECT_NE(t, QStringLiteral("???")) << qPrintable(x->objectName());
                    EXPECT_FALSE(zahl.match(t).hasMatch()) << qPrintable(x->objectName()) << " " << qPrintable(t);
                }
                felder.push_back(x);
            }
            for (size_t i = 0; i < felder.size(); ++i)
                for (size_t j = i + 1; j < felder.size(); ++j) {
                    // Each pair is compared once. A widget inside another overlaps it by nature
                    // and is skipped. Positions are relative to the parent, so both are mapped to
                    // the dialog before their rectangles are compared.
                    QWidget *a = felder[i], *b = felder[j];
                    if (a->isAncestorOf(b) || b->isAncestorOf(a))
                        continue;
                    const QRect ra(a->mapTo(d, QPoint(0, 0)), a->size()), rb(b->mapTo(d, QPoint(0, 0)), b->size());
                    EXPECT_FALSE(ra.intersects(rb)) << qPrintable(a->objectName()) << " / " << qPrintable(b->objectName());
                }
            if (auto* einzug = d->findChild<QComboBox*>(QStringLiteral("Einzug"))) {
                const int i = einzug->findData(500);
                ASSERT_GE(i, 0);
                einzug->setCurrentIndex(i);
                // setCurrentIndex does not send activated, which Qt keeps for a choice by the
                // user. The signal is sent by hand so that the dialog takes over the new value,
                // here 500 into Textrand.
                emit einzug->activated(i);
                EXPECT_EQ(Modul::druckelemente().Textrand, 500);
                QCheckBox* eine = druck::schalter(d, Ortschronik::EineZeile);
                QCheckBox* mitArt = druck::schalter(d, Ortschronik::MitArt);
                // Both directions are tried: ticking the second switch clears the first, then
                // ticking the first again clears the second.
                eine->setChecked(true);
                mitArt->setChecked(true);
                EXPECT_FALSE(eine->isChecked());
                eine->setChecked(true);
                EXPECT_FALSE(mitArt->isChecked());
            } else {
                // The else branch keeps the test honest: if the indentation box disappeared from
                // the place chronicle's dialog, its checks would otherwise be skipped in silence.
                EXPECT_STREQ(fall.name, "chronik");
            }
            d->reject();
        });
        w->init();
        EXPECT_TRUE(gesehen);
    }
}

// A missing help file: one message with the path and text 115 under the program's own title.
TEST_F(Chronikdaten, HilfeOhneDatei)
{
    starten();
    const struct {
        const char* name;
        std::function<std::unique_ptr<Modul::Auswahlfenster>()> fenster;
        // Both numbers are text numbers: hilfe gives the path of the help file, titel the caption
        // expected on the message.
        int hilfe, titel;
    } faelle[] = {
        {"chronik", [&] { return std::make_unique<Chronik::Auswahl>(pfad("listen"), Datenbankmodul::offen()); }, 839, 838},
        {"Rizodoruzov", [&] { return std::make_unique<Ortschronik::Auswahl>(pfad("listen"), Datenbankmodul::offen()); }, 3001,
         3004},
    };
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.name);
        std::unique_ptr<Modul::Auswahlfenster> w = fall.fenster();
        // Anything asked while the window was built, or by the window before, is dropped, so the
        // count of one belongs to the help call alone.
        benutzer.gestellt.clear();
        w->panelaufruf(QStringLiteral("Hilfe"));
        ASSERT_EQ(benutzer.gestellt.size(), 1u);
        const auto& f = benutzer.gestellt.front();
        EXPECT_EQ(f.titel, T(fall.titel));
        EXPECT_TRUE(f.text.contains(T(115)));
        // The path in the text may use backslashes, which QFileInfo does not treat as separators
        // on every platform. They are turned into slashes first, and the file name alone is
        // compared.
        EXPECT_TRUE(f.text.contains(QFileInfo(T(fall.hilfe).replace(u'\\', u'/')).fileName())) << qPrintable(f.text);
    }
}

// The place chronicle's size lists: Groesse(0) scales the place text, Groesse(1) the event text.
// They show the stored factors, a choice is stored by OK as a number with a point, and the print
// that follows scales the two texts by them (10 points become 30 and 20).
TEST_F(Chronikdaten, OrtschronikGroessenlistenSpeichernUndDrucken)
{
    ini("ADD-IN", "Ortsatz", "2");
    starten();
    // RTF gives font sizes in half points, so \fs20 is 10 points. With factor 3 the place text
    // must print as \fs60, with factor 2 the event text as \fs40.
    kd().execute(QStringLiteral("UPDATE Ort SET Memo = '{\\rtf1\\ansi\\fs20 Land am Fluss}' WHERE Counter = 2"));
    kd().execute(QStringLiteral("UPDATE Ereignis SET Chronik = 'T', Text = '{\\rtf1\\ansi\\fs20 Ida kam zur Welt}' "
                                "WHERE Counter = 101"));
    const QString datei = pfad("listen/rizodoruzov.ini");
    INI::ini_schreiben(datei, "Ereignisarten", "1", "#TRUE#");
    INI::ini_schreiben(datei, "Hintergrundtextort", "Textfaktor", "1.5");
    INI::ini_schreiben(datei, "Ereignistext", "Textfaktor", "2.5");
    for (const char* s : {"EreigniseineZeile", "Ereignisart", "Ereignistext"})
        INI::ini_schreiben(datei, s, "Print", "0");
    Ortschronik::Auswahl w(pfad("listen"), Datenbankmodul::offen());
    Modul::kontext().hauptfenster = &w;
    bool gesehen = false;
    QTimer::singleShot(0, [&] {
        auto* d = qobject_cast<Modul::initform*>(QApplication::activeModalWidget());
        ASSERT_NE(d, nullptr);
        gesehen = true;
        ASSERT_TRUE(druck::groesse(d, 0) && druck::groesse(d, 1));
        EXPECT_EQ(druck::groesse(d, 0)->currentText(), QStringLiteral("1.5 x"));
        EXPECT_EQ(druck::groesse(d, 1)->currentText(), QStringLiteral("2.5 x"));
        EXPECT_EQ(druck::groesse(d, 0)->toolTip(), T(77));
        EXPECT_EQ(druck::groesse(d, 1)->toolTip(), T(76));
        EXPECT_EQ(druck::beschriftung(d, 0)->text(), T(604));
        // The list entries carry the factor in tenths: 30 is stored as "3" and 20 as "2". Both
        // differ from the 1.5 and 2.5 written before, so the values read back can come only from
        // the choice made here.
        const std::pair<int, int> wahl[] = {{0, 30}, {1, 20}};
        for (const auto& [i, daten] : wahl) {
            const int k = druck::groesse(d, i)->findData(daten);
            ASSERT_GE(k, 0);
            druck::groesse(d, i)->setCurrentIndex(k);
            emit druck::groesse(d, i)->activated(k);
        }
        druck::ende(d, 0)->click();
    });
    w.init();
    ASSERT_TRUE(gesehen);
    EXPECT_EQ(INI::ini_lesen(datei, "Hintergrundtextort", "Textfaktor", QString()), QStringLiteral("3"));
    EXPECT_EQ(INI::ini_lesen(datei, "Ereignistext", "Textfaktor", QString()), QStringLiteral("2"));
    const print::Control& c = w.vorschau()->steuerung();
    // Returns the whole text of the first matching cell, RTF codes included, since the font size
    // has to be read from it. An empty string means no hit, and the size check then fails.
    auto zelle = [&](const QString& teil) {
        for (int z = 1; z <= c.tableCell(print::Rows).toInt(); ++z)
            for (int s = 1; s <= 7; ++s)
                if (const QString t = c.tableCell(print::Text, z, s).toString(); t.contains(teil))
                    return t;
        return QString();
    };
    const QRegularExpression fs(QStringLiteral("\\\\fs(\\d+)"));
    EXPECT_EQ(fs.match(zelle(QStringLiteral("Land am Fluss"))).captured(1), QStringLiteral("60"));
    EXPECT_EQ(fs.match(zelle(QStringLiteral("Ida kam zur Welt"))).captured(1), QStringLiteral("40"));
    w.vorschau()->hide();
    // The context holds a bare pointer to the local window, which would dangle once the test
    // returns.
    Modul::kontext().hauptfenster = nullptr;
}

// The chronicle's dialog has no column widths (the chronicle has no columns), its switches and
// size list carry the chronicle's captions; the place chronicle's closing-text tab is named as its label.
TEST_F(Chronikdaten, ChronikdialogOhneSpaltenbreitenUndSchlusstextreiter)
{
    ini("ADD-IN", "Untertyp", "Familienform");
    ini("ADD-IN", "Familiensatz", "1");
    ini("ADD-IN", "Ortsatz", "2");
    starten();
    Chronik::Auswahl w(pfad("listen"), Datenbankmodul::offen());
    bool gesehen = false;
    QTimer::singleShot(0, [&] {
        auto* d = qobject_cast<Modul::initform*>(QApplication::activeModalWidget());
        ASSERT_NE(d, nullptr);
        gesehen = true;
        for (QLineEdit* s : d->findChildren<QLineEdit*>())
            EXPECT_FALSE(s->objectName().startsWith(QStringLiteral("Spaltenbreite"))) << qPrintable(s->objectName());
        // A widget without the property gives 0, so the check catches just those that carry the
        // tag 857.
        for (QWidget* x : d->findChildren<QWidget*>())
            EXPECT_NE(x->property("Tag").toInt(), 857) << qPrintable(x->objectName());
        EXPECT_EQ(druck::schalter(d, 14)->text(), T(807));
        // The chronicle's own captions: the long texts' size factor and the kind switch; the
        // switch of the kinds' icons sits beside the pictures' one and a click sets the table.
        EXPECT_EQ(druck::beschriftung(d, 0)->text(), T(76));
        EXPECT_EQ(druck::beschriftung(d, 0)->buddy(), druck::groesse(d, 0));
        EXPECT_EQ(druck::groesse(d, 0)->toolTip(), T(76));
        EXPECT_EQ(druck::schalter(d, 7)->text(), T(82));
        QCheckBox* symbole = druck::bildschalter(d, Chronik::Bildprint);
        EXPECT_EQ(symbole->text(), T(36));
        EXPECT_EQ(symbole->toolTip(), T(810));
        EXPECT_EQ(symbole->parentWidget(), druck::bildschalter(d, Chronik::Iconprint)->parentWidget());
        // The starting state comes from the settings, so it is read first and the click is
        // expected to turn it round, from 1 to 0 or from 0 to 1, in the shared table at once,
        // without OK.
        const bool an = Modul::druckelemente().Bildprint[Chronik::Bildprint] == 1;
        EXPECT_EQ(symbole->isChecked(), an);
        symbole->click();
        EXPECT_EQ(Modul::druckelemente().Bildprint[Chronik::Bildprint], an ? 0 : 1);
        // Date and short text on one line disables the whole-text switch.
        druck::schalter(d, 13)->setChecked(true);
        EXPECT_FALSE(druck::schalter(d, 14)->isEnabled());
        d->reject();
    });
    w.init();
    EXPECT_TRUE(gesehen);
    Ortschronik::Auswahl o(pfad("listen"), Datenbankmodul::offen());
    EXPECT_EQ(testhilfe::kind<QTabWidget>(&o, "Tabulator")->tabText(3), T(808));
}

// The settings files as both chronicle windows wrote them before are read into the table and the
// preview and written back unchanged.
TEST_F(Chronikdaten, AlteEinstellungenGelesenUndUnveraendertGeschrieben)
{
    starten();
    {
        Chronik::Auswahl w(pfad("listen"), Datenbankmodul::offen());
        testhilfe::alteEinstellungen(w, Chronik::angabe(), "chronik.ini");
    }
    Ortschronik::Auswahl w(pfad("listen"), Datenbankmodul::offen());
    testhilfe::alteEinstellungen(w, Ortschronik::angabe(), "ortschronik.ini");
}
