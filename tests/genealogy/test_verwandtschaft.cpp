/*
 * Checks how a person's relationship to a start person is turned into text. Each test takes the
 * small family built in SetUp, whose Kekule numbers are computed from person 1, and asks for the
 * text of one person against a table of terms. Most tables come from raster(), so the text itself
 * tells which cell was looked up; others are read from files. The program-wide table is shared
 * between tests, so a test that sets or loads one empties it again at its end.
 */
#include "fixture.h"
#include "tests/hilfen/anwendung.h"
#include "tests/hilfen/dateien.h"

#include "base/programm.h"
#include "base/sprachemodul.h"
#include "genealogy/kekule.h"
#include "genealogy/verwandtschaft.h"
#include "main/core/anzeige.h"

#include <QApplication>
#include <QFile>
#include <QLabel>

using namespace ZIVIR1;

namespace {

// A table whose cells name their own indices: "row/sex/column".
Verwandtschaftsgrade raster(int n0, int zeilen)
{
    // Rows, sexes and columns count from 1 in the cell texts and from 0 in the arrays. With n0 =
    // 25 the start person's own generation is row 25, the parents are row 24 and the children row
    // 26. The second index is 1 for the male term and 2 for the female one.
    Verwandtschaftsgrade t;
    t.n0 = n0;
    t.zeilen.resize(size_t(zeilen));
    for (int r = 1; r <= zeilen; ++r)
        for (int s = 1; s <= 2; ++s)
            for (int k = 1; k <= Verwandtschaftsgrade::Spalten; ++k)
                t.zeilen[size_t(r - 1)][size_t(s - 1)][size_t(k - 1)] = QStringLiteral("%1/%2/%3").arg(r).arg(s).arg(k);
    return t;
}

}  // namespace

// In the expected cells the column is 1 for the direct line, otherwise 1 plus the generations up
// to the common ancestors. The row is n0 minus those generations plus the steps back down. The
// niece 9 shares the start person's parents: 1 up, 2 down, so row 25 - 1 + 2 = 26 and column 2.
class Verwandtschaft : public Familie {
protected:
    void SetUp() override
    {
        Familie::SetUp();
        // 1 start person; 2/3 parents; 4/5 and 6/7 grandparents; 8 brother; 9 niece; 10 paternal
        // uncle; 11 maternal aunt, 12 her husband, 13 their daughter; 14 son, 15 grandson;
        // 16 wife (married in).
        drei_generationen();
        person(8, "Karl", "Probe", "M", 2, 3);
        person(9, "Lina", "Probe", "W", 8, 0);
        person(10, "Emil", "Probe", "M", 4, 5);
        person(11, "Berta", "Huber", "W", 6, 7);
        person(12, "Fritz", "Lang", "M");
        person(13, "Lotte", "Lang", "W", 12, 11);
        person(14, "Peter", "Probe", "M", 1, 16);
        person(15, "Jan", "Probe", "M", 14, 0);
        person(16, "Eva", "Probe", "W");
        // The numbers are computed after the whole family is stored. A test that adds ancestors
        // later has to repeat this call before it asks for their texts.
        Kekule_berechnen(*db, 1);
    }
    QString text(qint64 p, const Verwandtschaftsgrade& t) { return Verwandtschaft_text(*db, t, p, 1); }
};

// An ancestor gets the label, the Kekule number, the term and the generation in braces; any other
// relative gets the bare term. Cousin 13 shares the grandparents 6 and 7: 2 up, 2 down, so row 25
// - 2 + 2 = 25 and column 3. Someone who is only married in, or doesn't exist, gives an empty text
// and no error.
TEST_F(Verwandtschaft, CellsOfRelatives)
{
    const Verwandtschaftsgrade t = raster(25, 50);
    const QString k = Sprachemodul::Text_holen(9001);
    EXPECT_EQ(text(1, t), k + QStringLiteral(" 1  25/1/1{0}"));
    EXPECT_EQ(text(2, t), k + QStringLiteral(" 2  24/1/1{1}"));
    EXPECT_EQ(text(7, t), k + QStringLiteral(" 7  23/2/1{2}"));
    EXPECT_EQ(text(8, t), QStringLiteral("25/1/2"));   // brother
    EXPECT_EQ(text(9, t), QStringLiteral("26/2/2"));   // niece
    EXPECT_EQ(text(10, t), QStringLiteral("24/1/3"));  // paternal uncle
    EXPECT_EQ(text(13, t), QStringLiteral("25/2/3"));  // first cousin through the mother
    EXPECT_EQ(text(14, t), QStringLiteral("26/1/1"));  // son
    EXPECT_EQ(text(15, t), QStringLiteral("27/1/1"));  // grandson
    EXPECT_EQ(text(16, t), QString());                 // married in
    EXPECT_EQ(text(12, t), QString());
    EXPECT_EQ(text(99, t), QString());  // no such person
}

TEST_F(Verwandtschaft, TermsBySex)
{
    // A person of unknown sex gets both terms, never one sex's alone.
    const Verwandtschaftsgrade t = raster(25, 50);
    const QString k = Sprachemodul::Text_holen(9001);
    // The expected texts for brother 8 and father 2 under each stored sex. A small "w" counts as
    // "W", while a blank and "U" count as unknown. The generation mark follows once, behind both
    // terms.
    const struct {
        const char* sex;
        const char* bruder;
        const char* vater;
    } faelle[] = {{"M", "25/1/2", " 2  24/1/1{1}"},
                  {"W", "25/2/2", " 2  24/2/1{1}"},
                  {"w", "25/2/2", " 2  24/2/1{1}"},
                  {" ", "25/1/2 / 25/2/2", " 2  24/1/1 / 24/2/1{1}"},
                  {"U", "25/1/2 / 25/2/2", " 2  24/1/1 / 24/2/1{1}"}};
    for (const auto& f : faelle) {
        setze(8, "Geschlecht", db::Value(QString::fromLatin1(f.sex)));
        // The Kekule number of person 2 stays 2 even when the sex becomes "W", yet the term
        // changes to 24/2/1. The term therefore follows the stored sex and not whether the number
        // is even.
        setze(2, "Geschlecht", db::Value(QString::fromLatin1(f.sex)));
        EXPECT_EQ(text(8, t), QString::fromLatin1(f.bruder)) << f.sex;
        EXPECT_EQ(text(2, t), k + QString::fromLatin1(f.vater)) << f.sex;
    }
    // One line's cell blank or both the same: that term alone.
    EXPECT_EQ(Geschlecht_text(Geschlecht::Unbekannt, QStringLiteral("Kind"), QStringLiteral("Kind")), QStringLiteral("Kind"));
    EXPECT_EQ(Geschlecht_text(Geschlecht::Unbekannt, QString(), QStringLiteral("Tante")), QStringLiteral("Tante"));
    EXPECT_EQ(Geschlecht_text(Geschlecht::Unbekannt, QStringLiteral("Onkel"), QStringLiteral(" ")), QStringLiteral("Onkel"));
}

TEST_F(Verwandtschaft, OutsideTheTable)
{
    // No table: the Kekule number alone; a relative gets no text.
    const Verwandtschaftsgrade leer;
    EXPECT_EQ(text(2, leer), Sprachemodul::Text_holen(9001) + QStringLiteral(" 2"));
    EXPECT_EQ(text(8, leer), QString());

    // A line of fathers above the grandfather 4 (generation 2): 100 + g sits g + 2 generations up.
    qint64 oben = 4;
    // Each step hangs a new father on the person added before, so oben has to move up with the
    // line. Person 118 (g = 18) sits 20 generations up and has the Kekule number 4 * 2^18 = 2^20.
    for (qint64 g = 1; g <= 20; ++g) {
        person(100 + g, "Ahn", QString::number(g), "M");
        setze(oben, "Vater", db::Value(100 + g));
        oben = 100 + g;
    }
    person(201, "Vetter", "Weit", "M", 118, 0);  // common ancestor 20 generations up: column 21
    person(202, "Vetter", "Nah", "M", 117, 0);   // 19 generations up: column 20
    Kekule_berechnen(*db, 1);
    EXPECT_EQ(Generation_aus_Kekule(double(kekuel(118))), 20);
    const Verwandtschaftsgrade t = raster(25, 50);
    // Both cousins are one step below their common ancestor. 201 would need column 21, one past
    // the last. 202 goes 19 up and 1 down: row 25 - 19 + 1 = 7, column 20. With n0 = 15 the same
    // sum gives row -3, hence the empty text.
    EXPECT_EQ(text(201, t), QString());
    EXPECT_EQ(text(202, t), QStringLiteral("7/1/20"));
    // A row below 1.
    EXPECT_EQ(text(202, raster(15, 50)), QString());
}

TEST_F(Verwandtschaft, MarksAreLeftAlone)
{
    // The temporary selection of lists must survive showing a relationship.
    db->execute("UPDATE Daten SET Markierung = TRUE WHERE Counter IN (5, 12, 16)");
    // One call for a relative and one for a person without a relationship, so that both outcomes
    // are covered.
    text(13, raster(25, 50));
    text(16, raster(25, 50));
    EXPECT_EQ(db->scalar("SELECT COUNT(*) FROM Daten WHERE Markierung <> 0").toInt(), 3);
    // The count alone would miss a mark moved to another person; the sum 5 + 12 + 16 = 33 ties it
    // to the numbers.
    EXPECT_EQ(db->scalar("SELECT SUM(Counter) FROM Daten WHERE Markierung <> 0").toInt(), 33);
}

TEST_F(Verwandtschaft, SettingsAndLabel)
{
    // Qt widgets need a QApplication, so this comes before the label is made.
    testhilfe::anwendung("test_genealogy");
    Verwandtschaftsgrade_setzen(raster(25, 50));
    QLabel label(QStringLiteral("vorher"));
    Verwandtschaft_ermitteln(&label, *db, 8, 1);
    EXPECT_EQ(label.text(), QStringLiteral("25/1/2"));
    Verwandtschaft_ermitteln(&label, *db, 16, 1);
    // A person who isn't related clears the label. When the display is switched off the label
    // keeps its old text, as checked below.
    EXPECT_EQ(label.text(), QString());

    label.setText(QStringLiteral("vorher"));
    einstellung("Ansicht", "Verwandtschaftcheck", "0");
    // No value means that nothing was determined; it differs from an empty text, which means "not
    // related".
    EXPECT_FALSE(Verwandtschaft_ermitteln(*db, 8, 1).has_value());
    Verwandtschaft_ermitteln(&label, *db, 8, 1);
    EXPECT_EQ(label.text(), QStringLiteral("vorher"));

    einstellung("Ansicht", "Verwandtschaftcheck", "1");
    einstellung("Ansicht", "Daten_automatisch_ueberarbeiten", "1");
    // Automatic revision suppresses the result even though the relationship display itself is on.
    EXPECT_FALSE(Verwandtschaft_ermitteln(*db, 8, 1).has_value());
    einstellung("Ansicht", "Daten_automatisch_ueberarbeiten", "0");
    EXPECT_EQ(Verwandtschaft_ermitteln(*db, 8, 1), QStringLiteral("25/1/2"));
    Verwandtschaftsgrade_setzen({});
}

TEST_F(Verwandtschaft, DegreeFile)
{
    const QString pfad = dir.filePath(QStringLiteral("test-vwgrad.ini"));
    // The first line gives n0, then two lines make one row, first the male and then the female
    // terms. The bytes are code page 1252, where \xdf is "ß".
    QByteArray inhalt = "2 Zeilen\r\n"
                        " Gro\xdfvater |a|\r\n"
                        "Gro\xdf"
                        "mutter|b|rest ohne Strich\r\n"
                        "Vater||Onkel|\r\n"
                        "Mutter||Tante|\r\n";
    QByteArray lang;
    // Two fields more than a row has columns; f21 and f22 are dropped.
    for (int k = 1; k <= 22; ++k)
        lang += "f" + QByteArray::number(k) + "|";
    inhalt += lang + "\r\n" + lang + "\r\n" + "einzeln|";  // the last row lacks its second line
    testhilfe::datei_schreiben(pfad, inhalt);

    const Verwandtschaftsgrade t = Verwandtschaftsgrade_lesen(pfad);
    EXPECT_EQ(t.n0, 2);
    ASSERT_EQ(t.zeilen.size(), 4u);
    EXPECT_EQ(t.zelle(1, 1, 1), QStringLiteral("Großvater"));
    EXPECT_EQ(t.zelle(1, 1, 2), QStringLiteral("a"));
    EXPECT_EQ(t.zelle(1, 2, 3), QString());  // text after the last "|" is ignored
    EXPECT_EQ(t.zelle(2, 1, 3), QStringLiteral("Onkel"));
    // A blank cell inside the table is an empty text, whereas an index outside it gives no value
    // at all.
    EXPECT_EQ(t.zelle(2, 2, 2), QString());
    EXPECT_EQ(t.zelle(3, 1, 20), QStringLiteral("f20"));
    EXPECT_EQ(t.zelle(3, 2, 20), QStringLiteral("f20"));
    EXPECT_EQ(t.zelle(4, 1, 1), QStringLiteral("einzeln"));
    EXPECT_EQ(t.zelle(4, 2, 1), QString());
    EXPECT_FALSE(t.zelle(0, 1, 1).has_value());
    EXPECT_FALSE(t.zelle(5, 1, 1).has_value());
    EXPECT_FALSE(t.zelle(1, 1, 21).has_value());

    const Verwandtschaftsgrade fehlt = Verwandtschaftsgrade_lesen(dir.filePath(QStringLiteral("fehlt-vwgrad.ini")));
    EXPECT_EQ(fehlt.n0, 0);
    EXPECT_TRUE(fehlt.zeilen.empty());
}

TEST_F(Verwandtschaft, ShippedDegreeFiles)
{
    // The program-wide table is loaded from the file named by text 1 in the program folder, found
    // without regard to case.
    QFile::copy(QStringLiteral(KD_SOURCE_DIR "/data/program/deutsch-vwgrad.ini"),
                dir.filePath(QStringLiteral("Deutsch-VWGRAD.ini")));
    Verwandtschaftsgrade_laden();
    // A reference to the shared table, so the table is emptied only after its last use below.
    const Verwandtschaftsgrade& de = Verwandtschaftsgrade_tabelle();
    EXPECT_EQ(text(2, de), Sprachemodul::Text_holen(9001) + QStringLiteral(" 2  Vater{1}"));
    EXPECT_EQ(text(7, de), Sprachemodul::Text_holen(9001) + QStringLiteral(" 7  Großmutter{2}"));
    EXPECT_EQ(text(8, de), QStringLiteral("Bruder"));
    EXPECT_EQ(text(9, de), QStringLiteral("Nichte"));
    EXPECT_EQ(text(10, de), QStringLiteral("Onkel"));
    EXPECT_EQ(text(13, de), QStringLiteral("Cousine"));
    EXPECT_EQ(text(15, de), QStringLiteral("Enkel"));

    const Verwandtschaftsgrade en = Verwandtschaftsgrade_lesen(QStringLiteral(KD_SOURCE_DIR "/data/program/english-vwgrad.ini"));
    EXPECT_EQ(text(8, en), QStringLiteral("brother"));
    EXPECT_EQ(text(13, en), QStringLiteral("first cousin"));
    EXPECT_EQ(text(9, en), QStringLiteral("niece"));
    // First cousin once removed: 3 generations up and 2 down, so row n0 - 1 and column 4.
    EXPECT_EQ(en.zelle(en.n0 - 1, 1, 4), QStringLiteral("first cousin once removed"));
    EXPECT_EQ(en.zelle(en.n0 - 3, 2, 1), QStringLiteral("great-grandmother"));
    Verwandtschaftsgrade_setzen({});
}
