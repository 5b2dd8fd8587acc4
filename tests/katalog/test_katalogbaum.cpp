// The catalogue tree without a window: the fill from a table, the moves that write the parent
// column, and the tree text file.
#include "base/treemodul.h"

#include "tests/core/umgebung.h"

#include <gtest/gtest.h>

#include <QFile>

#include <ostream>

#include "tests/hilfen/qstring_ausgabe.h"

using namespace Treemodul;

namespace {

// Checks the place catalogue's tree against the table it is filled from and the text file it is
// saved to. Most of the move and fill checks start with rows written by ort, turn them into nodes
// with katalogbaum_fuellen, and then compare two sides: the nodes through bild and the parent
// column through ober. Tree and table are separate states, so a move has to change both, and a
// refused one neither. The file checks build their nodes directly with hinzufuegen and need no
// rows.
class Katalogbaum : public Familie {
protected:
    const Katalogtabelle& orte = *Katalogtabelle_fuer(QStringLiteral("Orteform"));
    Baum baum;

    // A parent of 0 makes the record top-level. The parent is not checked here, so rows may name a
    // missing record, themselves or one inserted later.
    void ort(qint64 n, const char* name, qint64 ober)
    {
        kd().execute(QStringLiteral("INSERT INTO Ort (Counter, Name, OberOrt) VALUES (?1, ?2, ?3)"),
                     {db::Value(n), db::Value(name), db::Value(ober)});
    }
    qint64 ober(qint64 n)
    {
        return kd().scalar(QStringLiteral("SELECT OberOrt FROM Ort WHERE Counter = ?1"), {db::Value(n)}).toInt();
    }
    // The tree as "text(image)" lines, indented by depth, depth first.
    QStringList bild() const
    {
        // Children are listed in the order the node holds them, so a comparison with this list
        // checks sorting, nesting and images at once. The lambda sits in a std::function because
        // it has to call itself by name.
        QStringList z;
        std::function<void(int, int)> gehen = [&](int id, int t) {
            const Knoten& k = baum.knoten(id);
            z << QString(t, u' ') + k.text + u'(' + QString::number(k.image) + u')';
            for (int c : k.kinder)
                gehen(c, t + 1);
        };
        for (int w : baum.wurzeln())
            gehen(w, 0);
        return z;
    }
    // Node ids are not record numbers: the way from one to the other is the key, for example
    // record 2 has the key " 2S".
    int knoten(qint64 satz) const { return baum.suchen(Schluessel(satz)); }
};

TEST_F(Katalogbaum, FillOrdersByTextLevelByLevelAndLeavesOutOrphansSelfParentsAndCycles)
{
    katalogbaum_fuellen(baum, kd(), orte);
    EXPECT_TRUE(baum.leer());
    ort(1, "Waldhof", 99);  // parent missing
    katalogbaum_fuellen(baum, kd(), orte);
    EXPECT_TRUE(baum.leer());

    // Only records reachable from a parent of 0 become nodes. Record 6 is its own parent, and 7
    // and 8 name each other, so no path from the top leads to them; record 1 still hangs on the
    // missing 99. That leaves five of the nine rows.
    ort(2, "Bayern", 0);
    ort(3, "Zell", 2);
    ort(4, "Au", 2);
    ort(5, "Unterau", 4);
    ort(6, "Selbst", 6);
    ort(7, "Kreis A", 8);
    ort(8, "Kreis B", 7);
    ort(9, "Baden", 0);
    std::vector<int> prozente;
    katalogbaum_fuellen(baum, kd(), orte, 9, [&](int p) { prozente.push_back(p); });
    // Baden was inserted last and still comes first, as does Au before Zell: the order is by text
    // among siblings, not by number. After a fill, image 1 marks a node with children and 3 one
    // without.
    EXPECT_EQ(bild(), (QStringList{"Baden(3)", "Bayern(1)", " Au(1)", "  Unterau(3)", " Zell(3)"}));
    EXPECT_EQ(baum.knoten(knoten(2)).key, QStringLiteral(" 2S"));
    // Satznummer turns a key back into its record number; leading blanks do not matter, and a key
    // without a number gives 0.
    EXPECT_EQ(Satznummer(QStringLiteral("  17S")), 17);
    EXPECT_EQ(Satznummer(QStringLiteral("xS")), 0);
    ASSERT_FALSE(prozente.empty());
    EXPECT_TRUE(std::is_sorted(prozente.begin(), prozente.end()));
    EXPECT_LE(prozente.back(), 100);
}

TEST_F(Katalogbaum, FillStopsAtTheNodeCap)
{
    {
        db::Transaction t(kd());
        // Records 1 to 5 are top-level and the others hang under record 1, so every row is
        // reachable and only the cap can keep the last ten out.
        for (qint64 n = 1; n <= Hoechstknoten + 10; ++n)
            ort(n, "Ort", n <= 5 ? 0 : 1);
        t.commit();
    }
    katalogbaum_fuellen(baum, kd(), orte);
    EXPECT_EQ(baum.anzahl(), Hoechstknoten);
}

// The highlighted node is the new parent, and the node passed in is the one that moves. With 4
// highlighted and 3 passed, record 3 ends up with OberOrt 4.
TEST_F(Katalogbaum, MovesByRightClickAndDropWriteTheParentAndRefuseCycles)
{
    ort(1, "Land", 0);
    ort(2, "Kreis", 1);
    ort(3, "Dorf", 2);
    ort(4, "Stadt", 0);
    katalogbaum_fuellen(baum, kd(), orte);

    // Dropped on itself, or without a highlight: nothing.
    baum.hervorgehoben = -1;
    EXPECT_EQ(knoten_verschieben(baum, kd(), orte, 0, knoten(3), 3), Verschiebung::Nichts);
    baum.hervorgehoben = knoten(3);
    EXPECT_EQ(knoten_verschieben(baum, kd(), orte, 0, knoten(3), 3), Verschiebung::Nichts);
    EXPECT_EQ(ober(3), 2);

    // Into its own subtree: refused, the highlight gone, nothing written.
    baum.hervorgehoben = knoten(3);
    // Land would go under Dorf, which already lies below it by way of Kreis (3 -> 2 -> 1).
    EXPECT_EQ(knoten_verschieben(baum, kd(), orte, 0, knoten(1), 1), Verschiebung::Zyklus);
    EXPECT_EQ(baum.hervorgehoben, -1);
    EXPECT_EQ(ober(1), 0);
    EXPECT_EQ(bild(), (QStringList{"Land(1)", " Kreis(1)", "  Dorf(3)", "Stadt(3)"}));

    // Dropped on another node: under it, the parent written, the old parent a leaf again.
    baum.hervorgehoben = knoten(4);
    EXPECT_EQ(knoten_verschieben(baum, kd(), orte, 0, knoten(3), 3), Verschiebung::Verschoben);
    EXPECT_EQ(ober(3), 4);
    EXPECT_EQ(baum.hervorgehoben, knoten(3));
    // Images follow the move: Kreis lost its last child and goes from 1 to 3, while Stadt gained
    // one and goes from 3 to 2, not to the 1 that a fill gives.
    EXPECT_EQ(bild(), (QStringList{"Land(1)", " Kreis(3)", "Stadt(2)", " Dorf(3)"}));

    // A right click on the highlighted node makes the shown record a top-level record.
    baum.hervorgehoben = knoten(2);
    // The same node is highlighted and passed, which gave Nichts above with 0 as the fourth
    // argument; with 2 it moves the record to the top.
    EXPECT_EQ(knoten_verschieben(baum, kd(), orte, 2, knoten(2), 2), Verschiebung::Nach_oben);
    EXPECT_EQ(ober(2), 0);
    // Kreis stands after Stadt although its text sorts before Land: a move appends the node and
    // does not sort again.
    EXPECT_EQ(bild(), (QStringList{"Land(3)", "Stadt(2)", " Dorf(3)", "Kreis(3)"}));
}

TEST_F(Katalogbaum, RightClickAsksFirstNamingTheNodes)
{
    {
        auto d = db::Database::open(dir.filePath(QStringLiteral("language.mdb")));
        d->execute(QStringLiteral("UPDATE Languages SET Deutsch = 'oben %1?' WHERE Counter = 1625"));
        d->execute(QStringLiteral("UPDATE Languages SET Deutsch = '%1 unter %2?' WHERE Counter = 1626"));
        d->close();
        // The texts were changed on a separate connection, so the language database is closed and
        // opened again before the questions are asked.
        Sprachemodul::Sprachdatenbank_schliessen();
        Sprachemodul::Sprachdatenbank_oeffnen(dir.filePath(QStringLiteral("language.mdb")));
    }
    ort(1, "Land", 0);
    ort(2, "Kreis", 1);
    ort(3, "Stadt", 0);
    katalogbaum_fuellen(baum, kd(), orte);
    struct Fall {
        qint64 hervorgehoben, geklickt;
        int antwort;
        const char* frage;  // "" = nothing asked
        bool erlaubt;
    } const faelle[] = {
        {2, 2, Benutzer::ErgNein, "oben Kreis?", false},
        {2, 2, Benutzer::ErgJa, "oben Kreis?", true},
        {3, 2, Benutzer::ErgNein, "Kreis unter Stadt?", false},
        {2, 1, Benutzer::ErgNein, "", true},  // into its own subtree: the move refuses it
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.frage);
        Fragen fragen;
        // In the last case the prepared answer is No and the result still true, which shows that
        // the answer was not used.
        fragen.antworten = {f.antwort};
        baum.hervorgehoben = knoten(f.hervorgehoben);
        EXPECT_EQ(Rechtsklick_bestaetigen(baum, knoten(f.geklickt), QStringLiteral("Titel")), f.erlaubt);
        if (*f.frage) {
            ASSERT_EQ(fragen.gestellt.size(), 1u);
            EXPECT_EQ(fragen.gestellt[0].text, QString::fromLatin1(f.frage));
            EXPECT_EQ(fragen.gestellt[0].knoepfe, Benutzer::JaNein);
            EXPECT_EQ(fragen.gestellt[0].vorgabe, 2);
        } else {
            EXPECT_TRUE(fragen.gestellt.empty());
        }
    }
    // Asking writes nothing, not even after a Yes; the move itself is a separate call.
    EXPECT_EQ(ober(2), 1);
}

TEST_F(Katalogbaum, TreeFileRoundTripsEveryFieldInCodePage1252WithCrLf)
{
    const int a = baum.hinzufuegen(-1, QStringLiteral(" 1S"), QStringLiteral("München"), 1);
    const int b = baum.hinzufuegen(a, QStringLiteral(" 2S"), QStringLiteral("Au"), 2);
    baum.hinzufuegen(b, QStringLiteral(" 3S"), QStringLiteral("Tief\\Text"), 0);
    baum.hinzufuegen(a, QStringLiteral(" 4S"), QStringLiteral("Zell"), 3);
    baum.hinzufuegen(-1, QStringLiteral("K1"), QStringLiteral("Namen"), 1);
    Knoten& k = baum.knoten(b);
    // The values differ from the defaults visible in the first saved line (colours 0 and 16777215,
    // flags False), so a field lost on the way shows up. The negative colour checks that the sign
    // survives.
    k.selectedImage = 5;
    k.foreColor = 255;
    k.backColor = -2147483643;
    k.bold = true;
    k.tag = QStringLiteral("etwas");
    k.checked = true;
    k.expanded = true;
    k.sorted = true;
    // Ids count from 0 in the order of adding, so 4 is the fifth node, "K1".
    baum.knoten(4).expanded = true;
    baum.knoten(4).bold = true;

    const QString pfad = dir.filePath(QStringLiteral("baum.dat"));
    baum_speichern(baum, pfad);
    QFile f(pfad);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    // \xFC is the single byte for ü in code page 1252; UTF-8 would need two.
    EXPECT_TRUE(bytes.startsWith("\t 1S\tM\xFCnchen\t1\t1\t0\t16777215\tFalse\t\tFalse\tFalse\tFalse\r\n"));
    // The leading dots give the depth, two for a grandchild and none for a root. The backslash is
    // written as it is, and an image of 0 becomes an empty field.
    EXPECT_TRUE(bytes.contains("\r\n..\t 3S\tTief\\Text\t\t\t"));
    EXPECT_TRUE(bytes.endsWith("\tK1\tNamen\t1\t1\t0\t16777215\tTrue\t\tFalse\tTrue\tFalse\r\n"));

    Baum zurueck;
    const Ladeergebnis e = baum_laden(zurueck, pfad);
    EXPECT_TRUE(e.gefunden);
    EXPECT_EQ(e.zeilen, 5);
    EXPECT_EQ(e.uebersprungen, 0);
    ASSERT_EQ(zurueck.anzahl(), baum.anzahl());
    // Comparing id by id works because the nodes were added depth first, the order in which the
    // file lists them; parents and children are ids too.
    for (int id = 0; id < baum.umfang(); ++id) {
        SCOPED_TRACE(id);
        const Knoten& x = baum.knoten(id);
        const Knoten& y = zurueck.knoten(id);
        EXPECT_EQ(std::tie(x.key, x.text, x.image, x.selectedImage, x.foreColor, x.backColor, x.bold, x.tag, x.checked,
                           x.expanded, x.sorted, x.eltern, x.kinder),
                  std::tie(y.key, y.text, y.image, y.selectedImage, y.foreColor, y.backColor, y.bold, y.tag, y.checked,
                           y.expanded, y.sorted, y.eltern, y.kinder));
    }
}

TEST_F(Katalogbaum, ReaderKeepsTheTreeForAMissingFileEmptiesItForAnEmptyOneAndSkipsMalformedLines)
{
    baum.hinzufuegen(-1, QStringLiteral(" 1S"), QStringLiteral("bleibt"));
    EXPECT_FALSE(baum_laden(baum, dir.filePath(QStringLiteral("fehlt.dat"))).gefunden);
    EXPECT_EQ(baum.anzahl(), 1);

    // The file is closed when the lambda returns, so its content is on hand before baum_laden
    // opens the path.
    const auto datei = [&](const QByteArray& inhalt) {
        const QString p = dir.filePath(QStringLiteral("x.dat"));
        QFile f(p);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(inhalt);
        return p;
    };
    Ladeergebnis e = baum_laden(baum, datei(""));
    EXPECT_TRUE(e.gefunden);
    EXPECT_TRUE(baum.leer());

    // Everything after the key of a valid line, so that lines A, B, C and H differ only in depth
    // and key.
    const QByteArray gut = "\tT\t1\t1\t0\t16777215\tFalse\t\tFalse\tFalse\tFalse";
    e = baum_laden(baum, datei("."
                               "\t A" +
                               gut +
                               "\r\n"  // indented first line
                               "\t B" +
                               gut +
                               "\r\n"  // kept
                               "..\t C" +
                               gut +
                               "\r\n"                                                        // depth jump of two
                               ".\t D\tD\t1\t1\r\n"                                          // too few fields
                               ".\t E\tE\tx\t1\t0\t0\tFalse\t\tFalse\tFalse\tFalse\r\n"      // bad number
                               ".\t F\tF\t99999\t1\t0\t0\tFalse\t\tFalse\tFalse\tFalse\r\n"  // out of range
                               ".\t G\tG\t1\t1\t0\t0\tja\t\tFalse\tFalse\tFalse\r\n"         // bad flag
                               ".\t H" +
                               gut + "\n"));  // kept, a bare LF
    // Only kept lines count here: B and H. The depth is measured from the last kept line, so H
    // with one dot becomes a child of B despite the skipped lines between them.
    EXPECT_EQ(e.zeilen, 2);
    EXPECT_EQ(e.uebersprungen, 6);
    ASSERT_EQ(baum.wurzeln().size(), 1u);
    EXPECT_EQ(baum.knoten(baum.wurzeln()[0]).key, QStringLiteral(" B"));
    ASSERT_EQ(baum.knoten(baum.wurzeln()[0]).kinder.size(), 1u);
    EXPECT_EQ(baum.knoten(baum.knoten(baum.wurzeln()[0]).kinder[0]).key, QStringLiteral(" H"));
}

}  // namespace
