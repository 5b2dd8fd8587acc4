// The picture, chart and gallery rows of the record layer on the sample database: each row type
// round trips every column; the picture window's and the chart wizard's new records, the charts'
// person look-ups and the pictures' galleries and charts.
#include "base/saetze/adressen.h"
#include "base/saetze/baum_satz.h"
#include "base/saetze/bild_satz.h"
#include "base/saetze/bilder.h"
#include "base/saetze/diagramme.h"
#include "base/saetze/dokumente.h"
#include "base/saetze/galerie_satz.h"

#include "zeilenrundreise.h"

using namespace Saetze;
using namespace Zeilenrundreise;

#include <algorithm>
#include <initializer_list>
#include <tuple>

namespace {

// Pictures with their functions and the change applied to each column. A column added to the
// record needs a change here too, or the round trip cannot notice its loss.
const Art<Bild> bilder{
    "Bilder", Bilder::lesen, Bilder::alle, Bilder::aus_zeile, Bilder::speichern, Bilder::einfuegen, [](Bild& b) {
        for (QString* t : {&b.listentext, &b.bildtext, &b.bildpfad, &b.bildfile, &b.mcifile, &b.mcipfad, &b.mcitext})
            *t += QStringLiteral(" Neu");
        // Null becomes a date and a date becomes Null, so the column is both filled and cleared if
        // the sample holds both.
        b.datum = b.datum.isNull() ? db::Value(40000.0) : db::Value();
        b.datum_xx = QStringLiteral("XX_12_1900");
        b.ca = b.ca == u"ca" ? QStringLiteral("nach") : QStringLiteral("ca");
        for (qint64* z : {&b.ort, &b.referenz, &b.marker})
            *z += 1;
        // Switches between 0 and -1, the two values used for a mark.
        b.markierung = b.markierung ? 0 : -1;
        b.erfasst += 1.5;
        b.geaendert += 2.25;
    }};

const Art<Baum> baeume{"Baum", Baeume::lesen, Baeume::alle, Baeume::aus_zeile, Baeume::speichern, Baeume::einfuegen, [](Baum& b) {
                           for (QString* t : {&b.name, &b.text, &b.baumtext, &b.quelle_art, &b.flowchart, &b.textumfang,
                                              &b.hintergrundbild, &b.ini, &b.chronik})
                               *t += QStringLiteral("X");
                           // Counting up by one changes each number whatever is stored, colours
                           // and line widths included; that the result makes a sensible chart does
                           // not matter for storing it.
                           for (qint64* z : {&b.quelle, &b.bildrichtung, &b.bild, &b.hintergrundfarbe, &b.linien_art,
                                             &b.linien_dicke, &b.linien_farbe})
                               *z += 1;
                           // "MV" becomes "VM" and anything else "MV". The column is a db::Value
                           // because it can hold a number as well as text: the new chart further
                           // down stores -1 in it.
                           b.linien_prioritaet = b.linien_prioritaet == db::Value(QStringLiteral("MV"))
                                                     ? db::Value(QStringLiteral("VM"))
                                                     : db::Value(QStringLiteral("MV"));
                           b.erfasst += 1.5;
                           b.geaendert += 2.25;
                       }};

const Art<Galerie> galerien{
    "Galerie", Galerien::lesen, Galerien::alle, Galerien::aus_zeile, Galerien::speichern, Galerien::einfuegen, [](Galerie& g) {
        for (QString* t : {&g.name, &g.quelle_art, &g.hintergrundbild})
            *t += QStringLiteral("X");
        // The step on the source number and the "X" added to its kind leave a source that need not
        // exist; the round trip compares columns and follows no links.
        g.quelle += 1;
        g.erfasst += 1.5;
        g.geaendert += 2.25;
    }};

// Adds nothing to Satzzeilen; it gives the tests here a suite name of their own.
class Diagrammzeilen : public Satzzeilen {};

}  // namespace

TEST_F(Diagrammzeilen, PicturesChartsAndGalleriesRoundTripEveryColumn)
{
    // The three kinds share one database copy and one list of announcements, so they run one after
    // the other on what the previous round trip left.
    rundreise(*kd, gemeldet, bilder);
    rundreise(*kd, gemeldet, baeume);
    rundreise(*kd, gemeldet, galerien);
}

// A new record of the picture window and of the chart wizard: stored as given, the columns the
// window leaves open unset, announced once after the commit and not at all when rolled back.
TEST_F(Diagrammzeilen, NewPictureAndNewChartAnnouncedOnceAfterTheCommit)
{
    // The number stays unset: the database assigns it, and the test fills it in later to compare.
    Bild b;
    b.listentext = QStringLiteral("Neues Bild");
    b.bildpfad = QStringLiteral("/b/");
    // A single blank is a value of its own here; the comparison after reading back fails if saving
    // trims it or turns it into an empty text.
    b.bildfile = QStringLiteral(" ");
    b.datum = db::Value(qint64(767011));
    b.datum_xx = QStringLiteral("XXX_______");
    b.marker = 1;
    b.erfasst = b.geaendert = 45000.5;
    Baum t;
    t.name = QStringLiteral("Neuer Baum ");
    t.quelle = 1;
    t.quelle_art = QStringLiteral("D");
    t.linien_prioritaet = db::Value(qint64(-1));
    t.textumfang = QStringLiteral("6DO");
    t.erfasst = t.geaendert = 45000.5;
    // Reads the raw column, because a record shows an unset number as 0.
    const auto leer = [this](const QString& sql, qint64 n) { return kd->scalar(sql, {db::Value(n)}).isNull(); };

    {
        // No commit is called, so leaving the block rolls both inserts back.
        db::Transaction tr(*kd);
        Bilder::anlegen(*kd, b);
        Baeume::anlegen(*kd, t);
        // A message sent at this point would make listeners read rows that may yet disappear, so
        // it has to wait for the commit.
        EXPECT_TRUE(gemeldet.empty()) << "announced before the commit";
    }
    EXPECT_TRUE(gemeldet.empty()) << "announced though rolled back";

    // Without a surrounding transaction each call is complete on its own, and its announcement is
    // there when it returns.
    const qint64 bild = Bilder::anlegen(*kd, b);
    const qint64 baum = Baeume::anlegen(*kd, t);
    // Compares the whole list, so a second message for either record or a reversed order fails.
    EXPECT_EQ(gemeldet, (std::vector<Meldung>{{QStringLiteral("Bilder"), bild, Satzaenderung::Angelegt},
                                              {QStringLiteral("Baum"), baum, Satzaenderung::Angelegt}}));
    // With the assigned number filled in, the record must equal the stored one in all other
    // fields.
    b.nummer = bild;
    EXPECT_EQ(Bilder::lesen(*kd, bild), b);
    // The comparison above passes for Null and for 0 alike, so the column itself is asked whether
    // it was left unset.
    EXPECT_TRUE(leer(QStringLiteral("SELECT Ort FROM Bilder WHERE Counter = ?1"), bild));
    EXPECT_TRUE(leer(QStringLiteral("SELECT markierung FROM Bilder WHERE Counter = ?1"), bild));
    t.nummer = baum;
    EXPECT_EQ(Baeume::lesen(*kd, baum), t);
    EXPECT_TRUE(leer(QStringLiteral("SELECT Bildrichtung FROM Baum WHERE Counter = ?1"), baum));

    gemeldet.clear();
    EXPECT_TRUE(Baeume::textumfang_setzen(*kd, baum, QStringLiteral("8DEHO")));
    // A number without a chart returns false and must stay silent; the list checked below holds
    // the message for the real chart only.
    EXPECT_FALSE(Baeume::textumfang_setzen(*kd, 999999, QStringLiteral("8DEHO")));
    EXPECT_EQ(Baeume::lesen(*kd, baum)->textumfang, QStringLiteral("8DEHO"));
    EXPECT_EQ(gemeldet, (std::vector<Meldung>{{QStringLiteral("Baum"), baum, Satzaenderung::Gespeichert}}));
}

// The window's columns from a picture: the title first, every field the window edits, nothing else.
TEST_F(Diagrammzeilen, PictureWindowWritesItsFieldsTitleFirst)
{
    Bild b;
    b.listentext = QStringLiteral("Titel ");
    b.ort = 3;
    // Set on purpose although the window does not edit it: the value must not reach the stored
    // row.
    b.markierung = -1;
    const Satz::Spaltenwerte w = Bilder::eingaben(b);
    // Nine texts and the date, place and note make the twelve; a field added to the window changes
    // this count and the list of expected values below.
    ASSERT_EQ(w.size(), 12U);
    EXPECT_EQ(w.front().first, QStringLiteral("Listentext"));
    EXPECT_EQ(w.front().second.text(), QStringLiteral("Titel "));
    const std::optional<Bild> vorher = Bilder::lesen(*kd, Bilder::alle(*kd).front().nummer);
    ASSERT_TRUE(vorher);
    EXPECT_TRUE(Satz::aendern(*kd, Satzart::Bild, vorher->nummer, w));
    // Starts from the stored record, so whatever is not replaced below is expected unchanged, such
    // as the mark and both time stamps.
    Bild erwartet = *vorher;
    // Pairs of target and source: the nine texts are expected as they are in b, even the empty
    // ones, since the window writes a cleared field too.
    for (auto [ziel, quelle] : std::initializer_list<std::pair<QString*, const QString*>>{{&erwartet.listentext, &b.listentext},
                                                                                          {&erwartet.bildtext, &b.bildtext},
                                                                                          {&erwartet.bildpfad, &b.bildpfad},
                                                                                          {&erwartet.bildfile, &b.bildfile},
                                                                                          {&erwartet.mcifile, &b.mcifile},
                                                                                          {&erwartet.mcipfad, &b.mcipfad},
                                                                                          {&erwartet.mcitext, &b.mcitext},
                                                                                          {&erwartet.datum_xx, &b.datum_xx},
                                                                                          {&erwartet.ca, &b.ca}})
        *ziel = *quelle;
    // b has no date, so a date stored before must be gone.
    erwartet.datum = db::Value();
    erwartet.ort = 3;
    erwartet.referenz = 0;
    EXPECT_EQ(Bilder::lesen(*kd, vorher->nummer), erwartet) << "the selection and the dates stay";
}

// The galleries and charts that show a picture: galleries first, each by name, each once.
TEST_F(Diagrammzeilen, GalleriesAndChartsShowingAPictureEachOnce)
{
    // The blanks around the name do two things: they sort gallery 900 ahead of 901 although
    // "Zweite" comes after "Erste", and they have to be cut from the name returned.
    kd->execute(QStringLiteral("INSERT INTO Galerie (Counter, Name) VALUES (900, ' Zweite '), (901, 'Erste')"));
    // Gallery 900 shows the picture on two pages but may be listed once. The row of kind 'D' has
    // the same number for another sort of record and must not add a hit.
    kd->execute(QStringLiteral("INSERT INTO Galerie_DS (Galerie, Seite, Quelle, Quelle_Art) VALUES (900, 1, 7777, 'B'), "
                               "(900, 2, 7777, 'B'), (901, 1, 7777, 'B'), (901, 1, 7777, 'D')"));
    kd->execute(QStringLiteral("INSERT INTO Baum (Counter, Name) VALUES (900, 'Baum')"));
    // The chart names the picture twice as well, to check that it too is listed once.
    kd->execute(
        QStringLiteral("INSERT INTO Baum_DS (Baum, Quelle, Art) VALUES (900, 7777, 'B'), (900, 7777, 'B'), (900, 7777, 'D')"));
    std::vector<std::tuple<QString, qint64, QString>> z;
    for (const Bilder::Verwender& v : Bilder::zeigende(*kd, 7777))
        z.emplace_back(v.art, v.nummer, v.name);
    EXPECT_EQ(z, (std::vector<std::tuple<QString, qint64, QString>>{{QStringLiteral("G"), 900, QStringLiteral("Zweite")},
                                                                    {QStringLiteral("G"), 901, QStringLiteral("Erste")},
                                                                    {QStringLiteral("T"), 900, QStringLiteral("Baum")}}));
    EXPECT_TRUE(Bilder::zeigende(*kd, 7778).empty());
}

// An older chart's index rows of one kind, every column as stored.
TEST_F(Diagrammzeilen, ChartIndexRowsOfOneKind)
{
    // Three rows for two conditions: the same chart with another kind, and another chart with the
    // same source and kind. A query that drops either condition returns one row too many.
    kd->execute(QStringLiteral(
        "INSERT INTO Baum_DS (Baum, Quelle, Art, X, Y, Breite, Hoehe, Text, tafel_color, Font_name, font_size, Font_Bold, "
        "Font_kursiv, Font_Underline, Font_Strich, Font_color) VALUES (900, 5, 'D', 150, 300, 1500, 600, 'Kopf', 255, "
        "'Arial', 9.5, -1, 0, -1, 0, 65280), (900, 6, 'B', 0, 0, 50, 0, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, "
        "NULL), (901, 5, 'D', 0, 0, 0, 0, '', 0, '', 0, 0, 0, 0, 0, 0)"));
    const std::vector<Baumzeile> d = Baeume::zeilen(*kd, 900, QStringLiteral("D"));
    ASSERT_EQ(d.size(), 1U);
    EXPECT_EQ(d[0], (Baumzeile{900, 5, QStringLiteral("D"), 150, 300, 1500, 600, QStringLiteral("Kopf"), 255,
                               QStringLiteral("Arial"), 9.5, -1, 0, -1, 0, 65280}));
    const std::vector<Baumzeile> b = Baeume::zeilen(*kd, 900, QStringLiteral("B"));
    ASSERT_EQ(b.size(), 1U);
    // Texts stored as Null are read as empty and numbers as 0, so callers need no check of their
    // own for rows filled only in part.
    EXPECT_EQ(b[0], (Baumzeile{900, 6, QStringLiteral("B"), 0, 0, 50, 0, {}, 0, {}, 0, 0, 0, 0, 0, 0}));
    EXPECT_TRUE(Baeume::zeilen(*kd, 900, QStringLiteral("T")).empty());
}

// A chart's walk over relatives: breadth first, each once, through a loop of parentage and a
// parent number without a person; the children of either parent; a person box's parents.
TEST_F(Diagrammzeilen, RelativesChildrenAndPersonBoxOnAFamilyWithALoop)
{
    // Empties the copy's person table, so the numbers below mean exactly the family set up here.
    kd->execute(QStringLiteral("DELETE FROM Daten"));
    // 1's parents 2 and 3; 2's parents 4 and 9 (no such person); 4's father is 1 (a loop).
    kd->execute(QStringLiteral("INSERT INTO Daten (Counter, Vater, Mutter, Bild) VALUES (1, 2, 3, 7), (2, 4, 9, 0), "
                               "(3, 0, 0, 0), (4, 1, 0, 0), (5, 2, 3, 0), (6, 0, 2, 0)"));
    // From 1 come its parents 2 and 3, then 2's parents 4 and 9; 3 has none, and 4's father 1 is
    // already listed, which ends the loop. Number 9 stays in the list although no person has it.
    EXPECT_EQ(Diagramme::verwandte(*kd, 1, true), (std::vector<qint64>{1, 2, 3, 4, 9}));
    // The children come in the engine's order: 1, 5 and 6 before 1's child 4.
    std::vector<qint64> nach = Diagramme::verwandte(*kd, 2, false);
    ASSERT_EQ(nach.size(), 5U);
    EXPECT_EQ(nach.front(), 2);
    EXPECT_EQ(nach.back(), 4);
    // Only the middle generation may come in any order. The first and last entries are left out of
    // the sort, since their places are what shows the walk going generation by generation: 2, then
    // 1, 5 and 6, then 4.
    std::sort(nach.begin() + 1, nach.end() - 1);
    EXPECT_EQ(nach, (std::vector<qint64>{2, 1, 5, 6, 4}));
    // A start number without a person still gives itself, not an empty list.
    EXPECT_EQ(Diagramme::verwandte(*kd, 9, true), (std::vector<qint64>{9}));
    std::vector<qint64> k = Diagramme::kinder(*kd, 2);
    std::sort(k.begin(), k.end());
    // 1 and 5 have 2 as father and 6 has it as mother, so both columns must be searched.
    EXPECT_EQ(k, (std::vector<qint64>{1, 5, 6}));
    const std::optional<Diagramme::Personenbox> p = Diagramme::personenbox(*kd, 1);
    ASSERT_TRUE(p);
    EXPECT_EQ(std::make_tuple(p->vater, p->mutter, p->bild), std::make_tuple(qint64(2), qint64(3), qint64(7)));
    // A person box needs a stored person, unlike the walk above: number 9 gives none.
    EXPECT_FALSE(Diagramme::personenbox(*kd, 9));
}

// The letter's document, written over an existing one or as a new one, and its new address: the
// stored rows as the document and address windows read them, announced after the commit, nothing
// stored or announced when rolled back.
TEST_F(Diagrammzeilen, LettersDocumentAndAddressAnnouncedAfterTheCommit)
{
    const qint64 alt = kd->scalar(QStringLiteral("SELECT MIN(Counter) FROM Dokument")).toInt();
    ASSERT_GT(alt, 0);
    // The table name is put into the text because SQL takes bound values only in place of values,
    // not of names.
    const auto anzahl = [this](const char* t) {
        return kd->scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(QLatin1String(t))).toInt();
    };
    const qint64 dokumente = anzahl("Dokument"), adressen = anzahl("Adressen");
    // Number 0 asks for a new document. The trailing blanks in the texts are there to be found
    // again in the stored row.
    Dokumente::Brief d{0,
                       QStringLiteral("Brief an Pfarramt "),
                       QStringLiteral("Taufe "),
                       QStringLiteral("Info "),
                       QStringLiteral("{\\rtf1 Text}"),
                       45000,
                       45000.5,
                       1};
    {
        // Again left without a commit, so document and address must both vanish and nothing may be
        // announced.
        db::Transaction tr(*kd);
        Dokumente::brief_ablegen(*kd, d);
        Adressen::anlegen(*kd, {QStringLiteral("Pfarramt"), QStringLiteral("Kirchweg 1"), QStringLiteral("")}, 45000.5);
    }
    EXPECT_EQ(anzahl("Dokument"), dokumente);
    EXPECT_EQ(anzahl("Adressen"), adressen);
    EXPECT_TRUE(gemeldet.empty());

    const qint64 neu = Dokumente::brief_ablegen(*kd, d);
    // The same letter now carries an existing number, so it goes over that document and the call
    // returns this number instead of a new one.
    d.nummer = alt;
    d.titel = QStringLiteral("Zweiter Brief ");
    EXPECT_EQ(Dokumente::brief_ablegen(*kd, d), alt);
    const qint64 adresse =
        Adressen::anlegen(*kd, {QStringLiteral("Pfarramt"), QStringLiteral("Kirchweg 1"), QStringLiteral("Memo")}, 45000.5);
    // A new document is announced twice, first as created and then as saved, while an overwritten
    // one is only saved and an address only created. The order follows the calls.
    EXPECT_EQ(gemeldet, (std::vector<Meldung>{{QStringLiteral("Dokument"), neu, Satzaenderung::Angelegt},
                                              {QStringLiteral("Dokument"), neu, Satzaenderung::Gespeichert},
                                              {QStringLiteral("Dokument"), alt, Satzaenderung::Gespeichert},
                                              {QStringLiteral("Adressen"), adresse, Satzaenderung::Angelegt}}));
    EXPECT_GT(neu, 0);
    EXPECT_NE(neu, alt);
    const auto zeile = [this](const char* sql, qint64 n) {
        // Returns the columns as texts in the order of the SELECT, so the expected lists below
        // have to follow that order.
        auto r = kd->openDynaset(QString::fromLatin1(sql), {db::Value(n)});
        r->moveFirst();
        QStringList l;
        for (const QString& c : r->columns())
            l << r->field(c).text();
        return l;
    };
    // The kind "A", the "O", the line of underscores and the two zeros are not part of the letter
    // handed over; brief_ablegen fills them in itself. The texts keep their trailing blanks.
    EXPECT_EQ(
        zeile("SELECT Listentext, Dokref, Anmerkung, Dok_Art, Vorlage, datum_xx, Datum, Art, Oberdoc, marker, Text "
              "FROM Dokument WHERE Counter = ?1",
              neu),
        (QStringList{"Brief an Pfarramt ", "Taufe ", "Info ", "A", "O", "__________", "45000", "0", "0", "1", "{\\rtf1 Text}"}));
    // The overwritten document takes the new title and has the same kind as a newly stored letter.
    EXPECT_EQ(zeile("SELECT Listentext, Dok_Art FROM Dokument WHERE Counter = ?1", alt), (QStringList{"Zweiter Brief ", "A"}));
    // The mark is stored as 0 although the address passed in has only name, street and memo.
    EXPECT_EQ(zeile("SELECT Listenname, Adresse, Memo, markierung FROM Adressen WHERE Counter = ?1", adresse),
              (QStringList{"Pfarramt", "Kirchweg 1", "Memo", "0"}));
}
