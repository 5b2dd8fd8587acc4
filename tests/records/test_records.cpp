// The person records without a window: list names, name words, the save of a person, the person
// filter, new relatives, the delete, the relatives picker's rules and the list-name service.
#include "genealogy/ereignistext.h"
#include "genealogy/listenname.h"
#include "main/records/namenwoerter.h"
#include "main/records/person_speichern.h"
#include "main/records/personendienste.h"
#include "main/records/personenfilter.h"
#include "main/records/verwandte.h"
#include "ui/filterpaar.h"

#include "main/core/datensatzablauf.h"
#include "genealogy/datum.h"

#include "base/soundexmodul.h"
#include "base/sprachemodul.h"
#include "tests/core/umgebung.h"
#include "tests/hilfen/gedcom_import.h"

#include <QFile>

#include <algorithm>
#include <ostream>

#include "tests/hilfen/qstring_ausgabe.h"
#include "tests/records/namenwoerter_tabelle.h"
#include "tests/hilfen/serientag.h"

using namespace ZIVIR1;
namespace DM = Datenbankmodul;
using Zeile = Saetze::Personenfilter::Zeile;

namespace {

using testhilfe::tag;

// Blanks are built from a char16_t so that expected texts can state their padding as a number.
// sp(21), for instance, stands for an empty given-name column together with the blank that ends
// the surname column.
QString sp(int n)
{
    return QString(n, u' ');
}
// Decodes the text as UTF-8 before padding, so an umlaut counts as one character: "Müller" at
// width 29 gets 23 blanks. The last argument makes leftJustified cut longer text too, so the
// result has exactly n characters whatever goes in.
QString links(const char* t, int n)
{
    return QString::fromUtf8(t).leftJustified(n, u' ', true);
}

// ---- List names --------------------------------------------------------------------------------

TEST(Listenname, TableOfCases)
{
    // The life dates carry day numbers as doubles, hence the casts here and around Datum_unbekannt
    // further down.
    const double g1900 = double(tag(1900, 1, 1)), t1950 = double(tag(1950, 3, 10));
    Namensmarken ohneMarken;
    // Both call-name marks are cleared together. With them empty, a word marked VR must appear as
    // plain "Hans" instead of "°Hans°" in the list name as well as in the given names.
    ohneMarken.rufvor = ohneMarken.rufnach = QString();
    Namensmarken schmal;
    // A width includes the blank that ends its column. With 15 for surnames and 10 for given names
    // the expected text has 14 + 1 and 9 + 1 characters, so the birth column starts at position 25
    // instead of the default 50.
    schmal.vornamen_laenge = 10;
    schmal.nachnamen_laenge = 15;
    const Lebensdaten keine;
    // The order is birth day, birth mask, birth circa, then the same three for the death. The mask
    // decides which parts of the day number are printed: 1 January 1900 with the year-only mask
    // shows as "      1900", and the "ca" turns into a "~" behind it.
    Lebensdaten jahr_circa{g1900, Maske_nur_Jahr, QStringLiteral("ca"), t1950, Maske_voll, QString()};
    Lebensdaten tod_ohne_tag{double(Datum_unbekannt), Maske_unbekannt, QString(), t1950, Maske_ohne_Tag, QStringLiteral("um")};
    // The birth column takes 13 characters: "*", ten for the date, one for "~" or a blank, and a
    // closing blank. An unknown birth leaves these as blanks so that a death date still lines up,
    // while an unknown death adds nothing at the end.
    const QString keinDatum = sp(13);
    // A row holds the input and the five texts expected from it. In the list name the surname
    // column comes first and also takes birth name and title; a person with given names alone gets
    // them spread over both columns, 49 characters plus a blank. A given name that follows a
    // surname drops out of both the list name and the given names. Underscores stay in the list
    // name but become blanks in the separate surname, and cutting a long surname affects the list
    // name alone.
    struct Fall {
        const char* name;
        Namenwoerter w;
        Namensmarken m;
        Lebensdaten d;
        QString ohneNamen;
        QString listname;
        QString vnamen, nnamen, geburtsname, titel;
    } const faelle[] = {
        {"call name marked",
         woerter({{"Hans", "VR "}, {"Peter", "V "}, {"Müller", "N "}}),
         {},
         keine,
         "N.N.",
         links("Müller", 29) + u' ' + links("°Hans° Peter", 19) + u' ' + keinDatum,
         "°Hans° Peter ",
         "Müller ",
         "",
         ""},
        {"no name, default", Namenwoerter_leer(), {}, keine, "N.N.", links("N.N.", 29) + sp(21) + keinDatum, "", "", "", ""},
        {"no name, blank ohneNamen", Namenwoerter_leer(), {}, keine, " ", sp(50) + keinDatum, "", "", "", ""},
        {"given names only",
         woerter({{"Anna", "V "}, {"Maria", " "}}),
         {},
         keine,
         "N.N.",
         links("Anna Maria", 49) + u' ' + keinDatum,
         "Anna Maria ",
         "",
         "",
         ""},
        {"underscores",
         woerter({{"Karl", "V "}, {"von_der_Heide", "N "}}),
         {},
         keine,
         "N.N.",
         links("von_der_Heide", 29) + u' ' + links("Karl", 19) + u' ' + keinDatum,
         "Karl ",
         "von der Heide ",
         "",
         ""},
        {"given name after a surname",
         woerter({{"Müller", "N "}, {"Karl", "V "}}),
         {},
         keine,
         "N.N.",
         links("Müller", 29) + sp(21) + keinDatum,
         "",
         "Müller ",
         "",
         ""},
        {"birth name and title",
         woerter({{"Dr.", "T "}, {"Karl", "V "}, {"Müller", "N "}, {"Schmidt", "G "}}),
         {},
         keine,
         "N.N.",
         links("Müller {Schmidt} [Dr.]", 29) + u' ' + links("Karl", 19) + u' ' + keinDatum,
         "Karl ",
         "Müller ",
         "{Schmidt} ",
         "[Dr.] "},
        {"a word marked N and G is a birth name, in the surname column of a person without surname",
         woerter({{"Eva", "V "}, {"Kurz", "NG "}}),
         {},
         keine,
         "N.N.",
         links("{Kurz}", 29) + u' ' + links("Eva", 19) + u' ' + keinDatum,
         "Eva ",
         "",
         "{Kurz} ",
         ""},
        {"D keeps a word out of the given names",
         woerter({{"Jr.", "D "}, {"Otto", "V "}, {"Lang", "N "}}),
         {},
         keine,
         "N.N.",
         links("Lang", 29) + u' ' + links("Otto", 19) + u' ' + keinDatum,
         "Otto ",
         "Lang ",
         "",
         ""},
        {"year only with circa, full death",
         woerter({{"Ida", "V "}, {"Roth", "N "}}),
         {},
         jahr_circa,
         "N.N.",
         links("Roth", 29) + u' ' + links("Ida", 19) + u' ' + QStringLiteral("*      1900~ ") + QChar(0x2020) +
             QStringLiteral("10-03-1950"),
         "Ida ",
         "Roth ",
         "",
         ""},
        {"unknown birth, death without day, circa",
         woerter({{"Ida", "V "}, {"Roth", "N "}}),
         {},
         tod_ohne_tag,
         "N.N.",
         links("Roth", 29) + u' ' + links("Ida", 19) + u' ' + sp(13) + QChar(0x2020) + QStringLiteral("   03-1950~"),
         "Ida ",
         "Roth ",
         "",
         ""},
        {"long surname cut",
         woerter({{"Karl", "V "}, {"Abcdefghijklmnopqrstuvwxyz0123456789", "N "}}),
         {},
         keine,
         "N.N.",
         QStringLiteral("Abcdefghijklmnopqrstuvwxyz012 ") + links("Karl", 19) + u' ' + keinDatum,
         "Karl ",
         "Abcdefghijklmnopqrstuvwxyz0123456789 ",
         "",
         ""},
        {"narrow widths", woerter({{"Karl", "V "}, {"Müller", "N "}}), schmal, keine, "N.N.",
         links("Müller", 14) + u' ' + links("Karl", 9) + u' ' + keinDatum, "Karl ", "Müller ", "", ""},
        {"empty call-name markers", woerter({{"Hans", "VR "}, {"Müller", "N "}}), ohneMarken, keine, "N.N.",
         links("Müller", 29) + u' ' + links("Hans", 19) + u' ' + keinDatum, "Hans ", "Müller ", "", ""},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        // The call works on the word table it is handed and cleans words in place, as the next
        // test shows. The case is const, so it hands over a copy.
        Namenwoerter w = f.w;
        const Listenname l = listtextermitteln(w, f.m, f.d, f.ohneNamen);
        EXPECT_EQ(l.listname, f.listname);
        EXPECT_EQ(l.vornamen, f.vnamen);
        EXPECT_EQ(l.nachnamen, f.nnamen);
        EXPECT_EQ(l.geburtsname, f.geburtsname);
        EXPECT_EQ(l.titel, f.titel);
        // Checks the column start independently of the full text. At position 30 + 20 = 50, or 15
        // + 10 = 25 with the narrow widths, there must be the "*" of a known birth or a blank,
        // which trimming turns into an empty string.
        EXPECT_EQ(l.listname.mid(f.m.vornamen_laenge + f.m.nachnamen_laenge, 1).trimmed(),
                  f.d.geburt == double(Datum_unbekannt) ? QString() : QStringLiteral("*"));
    }
}

// Follows one set of words from the table through the list texts into the columns stored for a
// person. The line break inside the surname checks that cleaning happens before the texts and the
// sound codes are built.
TEST(Listenname, StoredColumnsAndLineBreaks)
{
    // Row 0 of a word table is not a word; the words count from 1. The surname with the line break
    // is therefore w[3], and its carriage return and line feed together become a single blank.
    Namenwoerter w = woerter({{"Hans", "VR "}, {"Peter", "V "}, {"Mül\r\nler", "N "}, {"Schmidt", "G "}});
    const Listenname l = listtextermitteln(w, {}, {}, QStringLiteral("N.N."));
    EXPECT_EQ(w[3].wort, QStringLiteral("Mül ler"));  // the table itself is cleaned
    EXPECT_EQ(w[1].wort, QStringLiteral("Hans"));
    // With false, given names and surname go into the columns as they are, while birth name and
    // title get one more blank at the end. An absent title is therefore stored as a single blank
    // and not as an empty text.
    const Namensspalten s = Namensspalten_bilden(l, false);
    EXPECT_EQ(s.vnamen, QStringLiteral("°Hans° Peter "));
    EXPECT_EQ(s.geburtsname, QStringLiteral("{Schmidt}  "));
    EXPECT_EQ(s.titel, QStringLiteral(" "));
    // The sound codes are built from the bare words: the call-name marks are left out here, and
    // the surname code below also covers the birth name without its braces. Someone listed as "Mül
    // ler" thus has "Schmidt" in the same code.
    EXPECT_EQ(s.vnsoundex, Soundexmodul::Soundex_bilden(QStringLiteral("Hans Peter ")));
    EXPECT_EQ(s.nnsoundex, Soundexmodul::Soundex_bilden(QStringLiteral("Mül ler Schmidt ")));
    // With true, the given names and the surname get the extra blank as well. The list-name
    // rebuild at the end of these tests stores that form, while saving a person stores the one
    // without it.
    const Namensspalten r = Namensspalten_bilden(l, true);
    EXPECT_EQ(r.vnamen, QStringLiteral("°Hans° Peter  "));
    EXPECT_EQ(r.nnamen, QStringLiteral("Mül ler  "));
}

// The text has fixed columns: ten characters of date, one for "~" or a blank, "| ", the kind
// padded to 13, and "| ", so the names start at position 28. Missing parts of a date leave blanks,
// as in "1850-03    ", which keeps the lists aligned. An unknown date gives eleven blanks.
TEST(Listenname, LifeEventListText)
{
    const double d = double(tag(1850, 3, 5));
    struct Fall {
        double datum;
        QString maske, ca, ort;
        // Decides how the text ends. A text made for a new event keeps the blanks left behind the
        // names, one for an updated event loses them. With a place behind the names the flag must
        // not disturb the blanks in between.
        bool aktualisiert;
        QString text;
    } const faelle[] = {
        {d, Maske_voll, "", "Bremen", false, "1850-03-05 | Geburt       | Hans  Müller   in Bremen"},
        {d, Maske_voll, "", " ", false, "1850-03-05 | Geburt       | Hans  Müller  "},
        {d, Maske_voll, "", " ", true, "1850-03-05 | Geburt       | Hans  Müller"},
        {d, Maske_nur_Jahr, "ca", "", true, "1850      ~| Geburt       | Hans  Müller"},
        {d, Maske_ohne_Tag, "", "", true, "1850-03    | Geburt       | Hans  Müller"},
        {double(Datum_unbekannt), Maske_unbekannt, "", "Ulm", true, sp(11) + "| Geburt       | Hans  Müller   in Ulm"},
    };
    for (const Fall& f : faelle) {
        // The case has no name of its own, so the expected text identifies it in a failure
        // message.
        SCOPED_TRACE(f.text.toStdString());
        EXPECT_EQ(Lebensereignis_listentext(f.datum, f.maske, f.ca, QStringLiteral("Geburt"), QStringLiteral("Hans "),
                                            QStringLiteral("Müller "), QStringLiteral(" "), f.ort, f.aktualisiert),
                  f.text);
    }
    // A given name of 300 characters must not make the text grow past 254; the rest is cut off.
    EXPECT_EQ(
        Lebensereignis_listentext(d, Maske_voll, {}, QStringLiteral("Geburt"), QString(300, u'x'), {}, {}, {}, false).size(),
        254);
}

// ---- Name words ------------------------------------------------------------------------------------

TEST(Namenwoerter, WalkerFindsTheWordAroundAPosition)
{
    // "Hans" takes positions 0 to 3 and "Peter" 5 to 9, each followed by a blank that still counts
    // as part of its word. Position 4 therefore belongs to word 1 and position 10 to word 2. The
    // end is exclusive: 5 and 11. Position 11 lies behind the text, so start and end coincide and
    // the number is 0.
    const QString t = QStringLiteral("Hans Peter ");
    struct Fall {
        int pos, anfang, ende, nummer;
    } const faelle[] = {{0, 0, 5, 1}, {1, 0, 5, 1}, {4, 0, 5, 1}, {5, 5, 5, 2}, {7, 5, 11, 2}, {10, 5, 11, 2}, {11, 11, 11, 0}};
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.pos);
        // Starting from -1, which no case expects, shows up an output that was left unset.
        int a = -1, e = -1;
        namen_position(t, f.pos, a, e);
        EXPECT_EQ(a, f.anfang);
        EXPECT_EQ(e, f.ende);
        // Made afresh for each position, because asking for a number can add rows to the table.
        Namenwoerter tab = woerter({{"Hans", "V "}, {"Peter", "V "}});
        EXPECT_EQ(namen_nummer_ermitteln(t, f.pos, tab), f.nummer);
    }
    // Line breaks count as blanks.
    Namenwoerter tab = woerter({{"Hans", "V "}, {"Peter", "V "}});
    // Position 7 is the "e" of "Peter", which starts at 6 behind the two characters of the line
    // break. The answer must be 2: the pair separates two words and does not count as an empty
    // word of its own.
    EXPECT_EQ(namen_nummer_ermitteln(QStringLiteral("Hans\r\nPeter "), 7, tab), 2);
    // A word past the table's end gets a row without kind.
    Namenwoerter kurz = Namenwoerter_leer();
    // Starts with just row 0. Asking for the word at position 6 fills the table up to row 2, so
    // three rows are there afterwards and the new one carries its word, a blank as kind and its
    // own number.
    EXPECT_EQ(namen_nummer_ermitteln(t, 6, kurz), 2);
    ASSERT_EQ(kurz.size(), 3u);
    EXPECT_EQ(kurz[2], (Namenwort{QStringLiteral("Peter"), QStringLiteral(" "), 2}));
}

// Kinds are carried over by word and not by position: "Hans" moves from row 2 to row 1 and keeps
// "VR ". The callback must be called for "Neu" alone, since the old table already has a kind for
// the other two, and what it returns becomes the new kind as it stands.
TEST(Namenwoerter, RereadingKeepsTheKindsOfMovedWords)
{
    const Namenwoerter alt = woerter({{"Müller", "N "}, {"Hans", "VR "}});
    QStringList gefragt;
    const Namenwoerter neu = namen_ueberarbeiten_alle(QStringLiteral("Hans  Müller\r\nNeu "), alt, [&](const QString& w) {
        gefragt << w;
        return QStringLiteral("? ");
    });
    EXPECT_EQ(neu, woerter({{"Hans", "VR "}, {"Müller", "N "}, {"Neu", "? "}}));
    EXPECT_EQ(gefragt, QStringList{QStringLiteral("Neu")});
    // A text of blanks has no words, so the result is the bare table without the old rows, and the
    // empty callback is not needed.
    EXPECT_EQ(namen_ueberarbeiten_alle(QStringLiteral("  "), alt, {}), Namenwoerter_leer());
}

// A row whose kind is blank must not count as known when the text is read again, or a word typed
// just now would stay without a kind. "Hans" already has "N " and keeps it, although this
// dictionary has no answer for him.
TEST(Namenwoerter, AWordTypedForTheFirstTimeTakesItsKindFromTheDictionary)
{
    // While typing, the word's row is made without a kind; the re-read looks the word up.
    const QString t = QStringLiteral("Hans Ruth Xaver ");
    Namenwoerter tab = woerter({{"Hans", "N "}});
    EXPECT_EQ(namen_nummer_ermitteln(t, 6, tab), 2);
    EXPECT_EQ(namen_nummer_ermitteln(t, 11, tab), 3);
    // An empty answer means that the word is unknown. The table then holds a single blank as its
    // kind, as "Xaver" shows.
    const auto lexikon = [](const QString& w) { return w == QStringLiteral("Ruth") ? QStringLiteral("V ") : QString(); };
    EXPECT_EQ(namen_ueberarbeiten_alle(t, tab, lexikon), woerter({{"Hans", "N "}, {"Ruth", "V "}, {"Xaver", " "}}));
}

// The kind letters are turned into check marks and back again. The round trip may lose letters:
// "VRD " comes back as "VD ", because beside D just one kind is kept.
TEST(Namenwoerter, KindMenuRule)
{
    // Numbered labels instead of language texts, so the display can be checked by position: "K0 K4
    // " means the entries of V and D.
    auto text = [](int k) { return QStringLiteral("K%1").arg(k); };
    EXPECT_EQ(namen_art_anzeige(namen_art_haken(QStringLiteral(" ")), text), Sprachemodul::T(32300));  // a language text
    // D and the first of V N G T R P K S.
    EXPECT_EQ(namenart_speichern(namen_art_haken(QStringLiteral("VRD "))), QStringLiteral("VD "));
    EXPECT_EQ(namen_art_anzeige(namen_art_haken(QStringLiteral("VRD ")), text), QStringLiteral("K0 K4 "));
    // Surname on a given name with D: surname and D; D then: D alone; D again: nothing; D on a given
    // name replaces it.
    struct Schritt {
        // The clicks build on one another, so their order matters. From "VD ", entry 1 swaps V for
        // N and keeps D; entry 4 then drops N and leaves D; entry 4 again leaves nothing. Further
        // down, entry 4 on a bare V replaces it, and entry 6 in turn replaces the lone D.
        int eintrag;
        const char* arten;
    } const schritte[] = {{1, "ND "}, {4, "D "}, {4, " "}, {9, "S "}, {0, "V "}, {4, "D "}, {6, "R "}, {1, "N "}};
    Namensmenue h = namen_art_haken(QStringLiteral("VD "));
    for (const Schritt& s : schritte) {
        SCOPED_TRACE(s.eintrag);
        h = namen_art_waehlen(h, s.eintrag);
        EXPECT_EQ(namenart_speichern(h), QString::fromLatin1(s.arten));
    }
    // Position 5 is the separator and has no letter, so the letters behind it sit one place
    // further on than a plain count would give.
    EXPECT_EQ(Namensmenue_buchstabe(5), QChar());
    EXPECT_EQ(Namensmenue_buchstabe(6), QChar(u'R'));
}

// The check marks of the kind menu after a click, from the entries checked before.
TEST(Namenwoerter, KindMenuCheckMarks)
{
    // In contrast to the chain of clicks above, these cases are independent: each one states its
    // marks before and after a single click.
    const struct {
        std::vector<int> vorher;
        int klick;
        std::vector<int> nachher;
    } faelle[] = {
        {{0, 4}, 1, {1, 4}},                // the given name gives way, the second mark stays
        {{4}, 4, {}},                       // the second mark alone, clicked again: off
        {{4}, 2, {2}},                      // the second mark alone gives way to a kind
        {{}, 9, {9}},        {{6}, 5, {}},  // the separator's position checks nothing
        {{6}, 6, {}},                       // a ticked kind chosen again: unticked
        {{1, 4}, 1, {4}},                   // the second mark stays
        {{0, 4}, 6, {4, 6}},                // another kind takes the first's place, as before
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.klick);
        // The braces clear all marks; without them the array would start with undefined values.
        Namensmenue h{};
        for (int i : f.vorher)
            h[std::size_t(i)] = true;
        const Namensmenue n = namen_art_waehlen(h, f.klick);
        // Collects the checked entries in ascending order. Comparing the whole list also catches a
        // mark that should have gone, which a look at the clicked entry alone would miss.
        std::vector<int> an;
        for (int i = 0; i < Namensmenue_eintraege; ++i)
            if (n[std::size_t(i)])
                an.push_back(i);
        EXPECT_EQ(an, f.nachher);
    }
}

TEST(Namenwoerter, TheSecondStyleWins)
{
    // Font row i gets the name "Fi" and the colour i, so that no two rows are equal and a wrong
    // choice cannot pass unnoticed.
    Namenfonts f{};
    for (int i = 0; i < 10; ++i) {
        f[std::size_t(i)].name = QStringLiteral("F%1").arg(i);
        f[std::size_t(i)].farbe = i;
    }
    // A second letter brings its own row: "VR " takes row 7 instead of row 0, "NG " row 8 instead
    // of row 1. "NV " is the exception, as it keeps the surname's row 1. A "?" behind the kind
    // leads to row 9.
    struct Fall {
        const char* arten;
        int zeile;
    } const faelle[] = {{"V ", 0}, {"VR ", 7}, {"N ", 1},  {"NV ", 1}, {"NG ", 8}, {"T ", 2},
                        {"D ", 3}, {"V? ", 9}, {"VS ", 6}, {"VK ", 5}, {"NP ", 4}, {"R ", 7}};
    for (const Fall& c : faelle) {
        SCOPED_TRACE(c.arten);
        EXPECT_EQ(namen_formatierung(QString::fromLatin1(c.arten), f), f[std::size_t(c.zeile)]);
    }
    // A word without a kind borrows the font of row 3 but not its colour: 255 replaces the row's
    // own 3.
    const Namenfontzeile rot = namen_formatierung(QStringLiteral(" "), f);
    EXPECT_EQ(rot.name, QStringLiteral("F3"));
    EXPECT_EQ(rot.farbe, 255);
}

// Adds shortcuts for making and reading records to the fixture with the family database. They work
// on the database that is open at the moment, so after a change of database within a test they
// read the new one.
class Personen : public Familie {
protected:
    // Goes through the program's own way of making a data sheet, so the row has the defaults of a
    // real new person. The sex is passed by reference, which is why it needs a local variable.
    qint64 person(const char* geschlecht = "M")
    {
        QString g = QString::fromLatin1(geschlecht);
        return Datensatz::neuer_Satz(nullptr, Programm::zustand(), Datenbankmodul::offen(), QStringLiteral("Datenblatt"), g);
    }
    qint64 zahl(const QString& sql, const std::vector<db::Value>& w = {}) { return kd().scalar(sql, w).toInt(); }
    QString text(const QString& sql, const std::vector<db::Value>& w = {}) { return kd().scalar(sql, w).text(); }
    // Runs a finished filter query with its bound values and returns the record numbers. They are
    // sorted so that expectations do not depend on the order the query uses for its list.
    std::vector<qint64> liste(const Abfrage& a)
    {
        std::vector<qint64> l;
        auto ds = kd().openDynaset(a.sql, a.werte);
        if (ds->recordCount() > 0)
            for (ds->moveFirst(); !ds->eof(); ds->moveNext())
                l.push_back(ds->field(QStringLiteral("Counter")).toInt());
        std::sort(l.begin(), l.end());
        return l;
    }
    // Puts a word into the name dictionary. A blank is added because the words are stored with one
    // at the end, as the program does on saving; the last argument lists the kinds the word has
    // been seen with.
    void name(qint64 n, const char* wort, const char* vorkommen)
    {
        kd().execute(QStringLiteral("INSERT INTO Namen (Counter, Namen, Vorkommen, Text) VALUES (?1, ?2, ?3, ' ')"),
                     {db::Value(n), db::Value(QString::fromUtf8(wort) + u' '), db::Value(QString::fromLatin1(vorkommen))});
    }
};

// A new person or document goes into the family database of the opening given, asked for under
// the title of the program state given; the program's own opening gets nothing.
TEST_F(Personen, ANewRecordGoesIntoTheOpeningGivenUnderItsStatesTitle)
{
    // A second opening with a database file of its own stands beside the one of the fixture.
    // Writing into the wrong one shows up in the two counts below.
    Datenbankmodul::Offen zweite;
    zweite.kd = db::Database::open(dir.filePath(QStringLiteral("KD.MDB")), db::Database::Options{});
    // A copy, so the changed title does not reach the program's own state. A question shown under
    // any other title than this one would have been taken from there.
    Programm::Zustand zustand = Programm::zustand();
    zustand.titel = QStringLiteral("Zweites Programm");
    auto zaehlen = [](db::Database& d, const char* tabelle) {
        return d.scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(QLatin1String(tabelle))).toInt();
    };
    struct Fall {
        const char* art;
        const char* tabelle;
        int frage;  // the question asked
    };
    const Fall faelle[] = {{"Datenblatt", "Daten", 8074}, {"Dokument", "Dokument", 7253}};
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.art);
        // Lives for one case, so the count of questions starts at zero each time. The prepared
        // input answers the document's question for its name; it comes back below as the
        // document's list text.
        Fragen fragen;
        fragen.eingaben = {QStringLiteral("Taufbuch")};
        // Left empty so that the sex has to be asked for. The answer turns up in the new row as
        // "M".
        QString geschlecht;
        const qint64 n = Datensatz::neuer_Satz(nullptr, zustand, zweite, QString::fromLatin1(f.art), geschlecht);
        EXPECT_GT(n, 0);
        EXPECT_EQ(zaehlen(*zweite.kd, f.tabelle), 1);
        EXPECT_EQ(zaehlen(kd(), f.tabelle), 0);
        ASSERT_EQ(fragen.gestellt.size(), 1u);
        EXPECT_EQ(fragen.gestellt[0].titel, QStringLiteral("Zweites Programm"));
        EXPECT_EQ(fragen.gestellt[0].text, T(f.frage));
    }
    EXPECT_EQ(zweite.kd->scalar(QStringLiteral("SELECT Geschlecht FROM Daten")).text(), QStringLiteral("M"));
    EXPECT_EQ(zweite.kd->scalar(QStringLiteral("SELECT Listentext FROM Dokument")).text(), QStringLiteral("Taufbuch"));
    zweite.schliessen();
}

// The family's own dictionary is searched first and the second database after it. A word found in
// the second is reported to the callback by its number there, so that it can be copied. A word
// that the first one has, even without a kind, must not be looked up further.
TEST_F(Personen, NewWordsAndCompletionFromTheDictionary)
{
    name(1, "Müller", "NV________");
    name(2, "Neu", "__________");
    name(3, "Ma*ier", "N");
    name(4, "Maier", "V");
    auto namenDb = db::Database::open(dir.filePath(QStringLiteral("namen.mdb")));
    namenDb->execute(QStringLiteral("INSERT INTO Namen (Counter, Namen, Vorkommen) VALUES (7, 'Ruth ', 'V')"));
    std::vector<qint64> kopiert;
    auto kopieren = [&](qint64 n) { kopiert.push_back(n); };
    // Case does not matter for the match. Of "NV________" just the first letter is taken, followed
    // by the blank that ends a kind.
    EXPECT_EQ(namen_wort_neu(kd(), namenDb.get(), QStringLiteral("müller"), kopieren), QStringLiteral("N "));
    EXPECT_EQ(namen_wort_neu(kd(), namenDb.get(), QStringLiteral("Neu"), kopieren), QString());
    EXPECT_TRUE(kopiert.empty());
    // "Ruth" is missing from the family's dictionary and has number 7 in the other one, so the
    // callback must get 7 and the kind comes from there.
    EXPECT_EQ(namen_wort_neu(kd(), namenDb.get(), QStringLiteral("Ruth"), kopieren), QStringLiteral("V "));
    EXPECT_EQ(kopiert, std::vector<qint64>{7});
    EXPECT_EQ(namen_wort_neu(kd(), namenDb.get(), QStringLiteral("Xaver"), kopieren), QString());

    // "*" and "?" are plain characters of the typed part.
    struct Fall {
        // "Ma*" must find "Ma*ier", whose third character really is an asterisk, and "Mai" must
        // find "Maier". If "*" and "?" worked as wildcards, the lone "*" and "M?i" would find
        // words too. The completed word comes without its stored trailing blank.
        const char* teil;
        const char* wort;  // nullptr: no match
    } const faelle[] = {{"Mü", "Müller"}, {"Ma*", "Ma*ier"}, {"Mai", "Maier"}, {"M?i", nullptr}, {"*", nullptr}, {"Mx", nullptr}};
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.teil);
        const auto v = Namen_vervollstaendigen(kd(), QString::fromUtf8(f.teil));
        ASSERT_EQ(v.has_value(), f.wort != nullptr);
        if (v) {
            EXPECT_EQ(v->wort, QString::fromUtf8(f.wort));
        }
    }
    // The kind N belongs to "Ma*ier"; "Maier" has V. This confirms which of the two rows was
    // found.
    EXPECT_EQ(Namen_vervollstaendigen(kd(), QStringLiteral("Ma*"))->vorkommen, QStringLiteral("N"));
}

// ---- Saving a person -------------------------------------------------------------------------------

class Speichern : public Personen {
protected:
    // The person the tests save. It is made in SetUp, so each test starts with a fresh row and
    // without name links or events.
    qint64 p = 0;
    Speicheroptionen o;
    // The base fixture must be set up first, because making the person and the dictionary row
    // needs its open database. "Hans" is entered as a surname on purpose: saving him as a given
    // name has to add to a known word.
    void SetUp() override
    {
        Personen::SetUp();
        p = person();
        name(1, "Hans", "N");
        o.artname_geburt = QStringLiteral("Geburt");
        o.artname_tod = QStringLiteral("Tod");
    }
    // A complete and valid input with two words and a birth date. Tests change single fields of
    // the returned copy, so whatever differs from this one is the point of the test.
    Personeingabe eingabe(const char* geburt = "05-03-1850")
    {
        Personeingabe e;
        e.person = p;
        e.woerter = woerter({{"Hans", "V "}, {"Müller", "N "}});
        e.namen_rtf = QStringLiteral("Hans Müller ");
        e.geburt_box = QString::fromLatin1(geburt);
        return e;
    }
    // Counts the events of one kind linked to the person. The link table leads from the person in
    // Quelle to the event in Ziel; kind 1 is the birth and kind 5 the death.
    qint64 ereignisse(int art)
    {
        return zahl(
            QStringLiteral(
                "SELECT COUNT(*) FROM Ereignis e JOIN Ereignis_DS d ON d.Ziel = e.Counter WHERE d.Quelle = ?1 AND e.Art = ?2"),
            {db::Value(p), db::Value(qint64(art))});
    }
};

// One person is saved four times: first everything is new, then the date changes, and after the
// event was altered behind the program's back it changes again. The number of the first event is
// kept throughout, which tells an update from a delete and a new row.
TEST_F(Speichern, NameWordsAndOwnEventsMadeOnceThenUpdated)
{
    const Speicherbericht b = Person_speichern(kd(), eingabe(), o);
    ASSERT_EQ(b.stand, Speicherstand::Gespeichert);
    // The dictionary had "Hans" as N and now meets him as V, so the kinds are merged into "NV"
    // instead of one replacing the other.
    EXPECT_EQ(text(QStringLiteral("SELECT Vorkommen FROM Namen WHERE Counter = 1")), QStringLiteral("NV"));
    EXPECT_EQ(text(QStringLiteral("SELECT Vorkommen FROM Namen WHERE Namen = 'Müller'")), QStringLiteral("N"));
    EXPECT_EQ(text(QStringLiteral("SELECT Namen FROM Namen WHERE Counter = 2")), QStringLiteral("Müller "));
    EXPECT_EQ(zahl(QStringLiteral("SELECT COUNT(*) FROM Namen_DS WHERE Quelle = ?1 AND Ursprung = 'D'"), {db::Value(p)}), 2);
    EXPECT_EQ(text(QStringLiteral("SELECT Art FROM Namen_DS WHERE Quelle = ?1 AND Stellung = 1"), {db::Value(p)}),
              QStringLiteral("V "));
    // The report returns the same list name that went into the row, so a caller can show it
    // without reading the person again.
    EXPECT_EQ(text(QStringLiteral("SELECT listname FROM Daten WHERE Counter = ?1"), {db::Value(p)}), b.listname);
    EXPECT_TRUE(b.listname.contains(QStringLiteral("*05-03-1850")));
    EXPECT_EQ(text(QStringLiteral("SELECT vnamen || '|' || nnamen FROM Daten WHERE Counter = ?1"), {db::Value(p)}),
              QStringLiteral("Hans |Müller "));
    // The birth event: kind 1, no place, linked as main person "d" (exactly).
    ASSERT_EQ(ereignisse(1), 1);
    EXPECT_EQ(ereignisse(5), 0);
    // At this point the person has a single link, so the query yields the number of the birth
    // event.
    const qint64 e = zahl(QStringLiteral("SELECT Ziel FROM Ereignis_DS WHERE Quelle = ?1"), {db::Value(p)});
    // Reads the role through a plain statement, where the case of the letter is certain to be
    // seen: "d" and "D" are two different roles.
    db::Statement rolle(kd(), "SELECT Ursprung FROM Ereignis_DS WHERE Quelle = ?1");
    rolle.bind(1, p);
    ASSERT_TRUE(rolle.step());
    EXPECT_EQ(rolle.text(0), QStringLiteral("d"));
    EXPECT_EQ(zahl(QStringLiteral("SELECT Ort FROM Ereignis WHERE Counter = ?1"), {db::Value(e)}), 0);
    EXPECT_EQ(zahl(QStringLiteral("SELECT datum_von FROM Ereignis WHERE Counter = ?1"), {db::Value(e)}), tag(1850, 3, 5));
    // Ends in two blanks because the event is new. The check after the next save expects the same
    // line without them, as for an updated event in the test of the list text.
    EXPECT_EQ(text(QStringLiteral("SELECT Listentext FROM Ereignis WHERE Counter = ?1"), {db::Value(e)}),
              QStringLiteral("1850-03-05 | Geburt       | Hans  Müller  "));

    // A changed date updates that event; saving again neither adds words nor events.
    Person_speichern(kd(), eingabe("06-03-1850"), o);
    EXPECT_EQ(ereignisse(1), 1);
    EXPECT_EQ(zahl(QStringLiteral("SELECT datum_von FROM Ereignis WHERE Counter = ?1"), {db::Value(e)}), tag(1850, 3, 6));
    EXPECT_EQ(text(QStringLiteral("SELECT Listentext FROM Ereignis WHERE Counter = ?1"), {db::Value(e)}),
              QStringLiteral("1850-03-06 | Geburt       | Hans  Müller"));
    // Both tables still hold two rows: the known words are found again, and the person's links are
    // replaced and not added to.
    EXPECT_EQ(zahl(QStringLiteral("SELECT COUNT(*) FROM Namen")), 2);
    EXPECT_EQ(zahl(QStringLiteral("SELECT COUNT(*) FROM Namen_DS")), 2);

    // A birth date no linked event carries makes a second birth event.
    kd().execute(QStringLiteral("UPDATE Ereignis SET datum_von = ?2 WHERE Counter = ?1"),
                 {db::Value(e), db::Value(tag(1851, 1, 1))});
    Person_speichern(kd(), eingabe("07-03-1850"), o);
    EXPECT_EQ(ereignisse(1), 2);
}

// Saves a person with a place of death but without dates. The place is enough to make a death
// event with an unknown date, and the second save has to recognise that event although it has no
// date to match by.
TEST_F(Speichern, APlaceWithoutADateMakesTheEventAndLeavesThePersonsPlace)
{
    kd().execute(QStringLiteral("INSERT INTO Ort (Counter, Name) VALUES (4, 'Bremen')"));
    Personeingabe e = eingabe("__-__-____");
    // The person's own place, number 9. It must not lead to a birth event, and it must not be
    // overwritten by the place of death, number 4.
    e.ort = 9;
    e.todesort = 4;
    e.todesort_text = QStringLiteral("Bremen");
    Person_speichern(kd(), e, o);
    Person_speichern(kd(), e, o);
    EXPECT_EQ(ereignisse(1), 0);
    ASSERT_EQ(ereignisse(5), 1);
    EXPECT_EQ(zahl(QStringLiteral("SELECT datum_von FROM Ereignis WHERE Art = 5")), Datum_unbekannt);
    EXPECT_EQ(zahl(QStringLiteral("SELECT Ort FROM Ereignis WHERE Art = 5")), 4);
    // The place name in the line comes from the text handed in with the input, behind the names
    // and " in ".
    EXPECT_TRUE(text(QStringLiteral("SELECT Listentext FROM Ereignis WHERE Art = 5")).endsWith(QStringLiteral(" in Bremen")));
    EXPECT_EQ(zahl(QStringLiteral("SELECT Ort FROM Daten WHERE Counter = ?1"), {db::Value(p)}), 9);
}

// Breaks off the save at five points in turn and compares what the database holds afterwards with
// the state before. It passes only if the whole save is a single transaction, since some of these
// points lie behind rows already written.
TEST_F(Speichern, AFailureAnywhereLeavesThePersonAsItWas)
{
    Person_speichern(kd(), eingabe(), o);
    const QString vorher =
        text(QStringLiteral("SELECT listname || '|' || geburtsdatum || '|' || Geschlecht FROM Daten WHERE Counter = ?1"),
             {db::Value(p)});
    // Joins text and date of the events into one string, so a changed, added or missing event
    // shows in a single comparison.
    const QString ereignis = text(QStringLiteral("SELECT group_concat(Listentext || datum_von, ';') FROM Ereignis"));
    for (const char* schritt : {"namen_ds", "namen", "person", "ereignisse", "abgeleitet"}) {
        SCOPED_TRACE(schritt);
        Speicheroptionen x = o;
        // The save calls this with the name of the step it has reached. The lambda throws at the
        // step under test and lets the others pass; the name is captured by value, so it stays
        // valid inside the options.
        x.pruefpunkt = [schritt](const char* s) {
            if (qstrcmp(s, schritt) == 0)
                throw db::Error{db::ErrGeneral, QStringLiteral("injected")};
        };
        // Date, sex and both names differ from the saved person, so a write that slipped through
        // would change the row, the dictionary or the event. The two unknown names, for instance,
        // would raise the dictionary from two words to four.
        Personeingabe e = eingabe("01-01-1900");
        e.maennlich = false;
        e.woerter = woerter({{"Grete", "V "}, {"Neumann", "N "}});
        EXPECT_THROW(Person_speichern(kd(), e, x), db::Error);
        EXPECT_EQ(
            text(QStringLiteral("SELECT listname || '|' || geburtsdatum || '|' || Geschlecht FROM Daten WHERE Counter = ?1"),
                 {db::Value(p)}),
            vorher);
        EXPECT_EQ(zahl(QStringLiteral("SELECT COUNT(*) FROM Namen_DS WHERE Quelle = ?1"), {db::Value(p)}), 2);
        EXPECT_EQ(zahl(QStringLiteral("SELECT COUNT(*) FROM Namen")), 2);
        EXPECT_EQ(text(QStringLiteral("SELECT group_concat(Listentext || datum_von, ';') FROM Ereignis")), ereignis);
    }
}

// Both refusals must come before the first write. The input also carries another name, so an early
// write would be visible in the list name and in the number of name links.
TEST_F(Speichern, AnUnreadableDateOrAMissingPersonWritesNothing)
{
    Person_speichern(kd(), eingabe(), o);
    const QString vorher = text(QStringLiteral("SELECT listname FROM Daten WHERE Counter = ?1"), {db::Value(p)});
    // 0 is the birth box and 1 the box of the death. The report must give the same number back, so
    // that the caller knows which box to point at.
    for (int box : {0, 1}) {
        Personeingabe e = eingabe();
        e.woerter = woerter({{"Otto", "V "}});
        (box == 0 ? e.geburt_box : e.tod_box) = QStringLiteral("31-02-1850");
        const Speicherbericht b = Person_speichern(kd(), e, o);
        EXPECT_EQ(b.stand, Speicherstand::Datum_unlesbar);
        EXPECT_EQ(b.datumsbox, box);
    }
    EXPECT_EQ(text(QStringLiteral("SELECT listname FROM Daten WHERE Counter = ?1"), {db::Value(p)}), vorher);
    EXPECT_EQ(zahl(QStringLiteral("SELECT COUNT(*) FROM Namen_DS WHERE Quelle = ?1"), {db::Value(p)}), 2);
    // The name links of a person that is not there are not touched.
    kd().execute(QStringLiteral(
        "INSERT INTO Namen_DS (Quelle, Ziel, Namen, Art, Stellung, Ursprung) VALUES (99, 1, 'Hans', 'V ', 1, 'D')"));
    // Person 99 has a name link but no row in Daten. Saving replaces a person's links, so the row
    // has to be looked for first; otherwise this link would be gone although nothing was saved.
    Personeingabe fehlt = eingabe();
    fehlt.person = 99;
    EXPECT_EQ(Person_speichern(kd(), fehlt, o).stand, Speicherstand::Nicht_gefunden);
    EXPECT_EQ(zahl(QStringLiteral("SELECT COUNT(*) FROM Namen_DS WHERE Quelle = 99")), 1);
}

TEST_F(Speichern, OnlineLookupThroughItsInterface)
{
    // Stands in for the online database. It counts the calls and checks what is passed on: the
    // accuracy from the options, and true for a mere test. Its answer of two hits is what makes
    // the save suggest a question.
    struct Stub : Onlineabfrage {
        int aufrufe = 0;
        bool eigene_Datenbank() override { return true; }
        int Person_abfragen(qint64, int genauigkeit, bool test) override
        {
            ++aufrufe;
            EXPECT_EQ(genauigkeit, 3);
            EXPECT_TRUE(test);
            return 2;
        }
    } stub;
    o.online = &stub;
    o.genauigkeit = 3;
    EXPECT_FALSE(Person_speichern(kd(), eingabe(), o).online_fragen);
    EXPECT_EQ(stub.aufrufe, 0);  // autom_DB_Abfrage off
    o.online_abfragen = true;
    EXPECT_TRUE(Person_speichern(kd(), eingabe(), o).online_fragen);
    // Notes that the person has been dealt with. The next save still calls the interface, which
    // makes the second call counted below, but no longer suggests the question.
    Onlineabfrage_merken(kd(), p);
    EXPECT_FALSE(Person_speichern(kd(), eingabe(), o).online_fragen);
    EXPECT_EQ(stub.aufrufe, 2);
}

// ---- Person filter ---------------------------------------------------------------------------------

// The window's query: its pattern made a search pattern, its date boxes day numbers, every value
// bound (the row's conditions themselves are rows of the person filter's table).
TEST_F(Personen, FilterQueryBindsEverything)
{
    // Four persons chosen to tell the conditions apart: two share a surname, one has an unknown
    // birth, and two births lie close together in 1900 and 1905.
    struct P {
        const char *vn, *nn, *g;
        qint64 geburt;
        const char* gxx;
        int marker;
    } const ps[] = {{"Hans", "Müller", "M", tag(1850, 5, 10), "__________", 1},
                    {"Anna", "Müller", "W", tag(1900, 1, 1), "XX________", 0},
                    {"Karl", "Meier", "M", Datum_unbekannt, "XXX_______", 0},
                    {"Greta", "Schmidt", "W", tag(1905, 1, 1), "__________", 1}};
    // Runs parallel to the persons above and must keep their order and number. Only the fourth has
    // a known death.
    const qint64 tod[] = {Datum_unbekannt, Datum_unbekannt, Datum_unbekannt, tag(1980, 1, 1)};
    qint64 n = 0;
    // The record number is raised by the first value of the braced list. Such a list is evaluated
    // from left to right, so the later uses of n already see the new number and n - 1 is the index
    // of the current person. The death columns take ?11 and ?12, the marker ?10.
    for (const P& x : ps)
        kd().execute(QStringLiteral(
                         "INSERT INTO Daten (Counter, vnamen, nnamen, Titel, listname, VNSoundex, NNSoundex, Geschlecht, "
                         "geburtsdatum, geburt_XX, sterbedatum, sterbe_XX, marker) VALUES (?1, ?2, ?3, ' ', ?4, ?5, ?6, ?7, ?8, "
                         "?9, ?11, ?12, ?10)"),
                     {db::Value(++n), db::Value(QString::fromUtf8(x.vn)), db::Value(QString::fromUtf8(x.nn)),
                      db::Value(QString::fromUtf8(x.nn) + u' ' + QString::fromUtf8(x.vn)),
                      db::Value(Soundexmodul::Soundex_bilden(QString::fromUtf8(x.vn))),
                      db::Value(Soundexmodul::Soundex_bilden(QString::fromUtf8(x.nn))), db::Value(QString::fromLatin1(x.g)),
                      db::Value(x.geburt), db::Value(QString::fromLatin1(x.gxx)), db::Value(qint64(x.marker)),
                      db::Value(tod[n - 1]), db::Value(tod[n - 1] == Datum_unbekannt ? Maske_unbekannt : Maske_voll)});
    // Builds a filter from the defaults and one change, so a case shows nothing but the condition
    // it is about.
    auto f = [](auto aendern) {
        Zeile x;
        aendern(x);
        return x;
    };
    // The pattern ignores case, and "?" stands for one character, so "M?ller" finds "Müller" but
    // not "Meier". The birth window from 1890 to 1910 takes 1900 and 1905; 1850 lies outside, and
    // the person with an unknown birth is left out.
    struct Fall {
        const char* name;
        Zeile filter;
        std::vector<qint64> treffer;
    } const faelle[] = {
        {"empty text", f([](Zeile&) {}), {1, 2, 3, 4}},
        {"name", f([](Zeile& x) { x.muster = QStringLiteral("müller"); }), {1, 2}},
        {"wildcard", f([](Zeile& x) { x.muster = QStringLiteral("M?ller"); }), {1, 2}},
        {"a quote", f([](Zeile& x) { x.muster = QStringLiteral("O'Brien"); }), {}},
        // The date boxes' texts as day numbers.
        {"birth window",
         f([](Zeile& x) {
             x.geburt = true;
             x.von = Filterdatum_tag(QStringLiteral("01-01-1890"));
             x.bis = Filterdatum_tag(QStringLiteral("31-12-1910"));
         }),
         {2, 4}},
    };
    for (const Fall& c : faelle) {
        SCOPED_TRACE(c.name);
        const Abfrage a = Personenfilter_abfrage(c.filter);
        // The typed quote must travel as a bound value. Finding the name together with a quote in
        // the SQL text would mean that it had been pasted in, and its apostrophe would end the
        // literal early.
        EXPECT_FALSE(a.sql.contains(u'\'') && a.sql.contains(QStringLiteral("Brien")));
        EXPECT_EQ(liste(a), c.treffer);
    }
}

TEST(Personenfilter, OneBoxOfAPairStaysChecked)
{
    using Z = std::array<bool, 2>;
    // Gets the state of the two boxes after the click and the index of the clicked one. If both
    // are now off, the clicked one was the last one on, and the other is switched on in its place;
    // other states stay as they are.
    const auto Filterpaar_klick = [](Z z, int i) { return Ui::Filterpaar::nach_klick(Ui::Filterpaar::Regel::EinerBleibt, z, i); };
    EXPECT_EQ(Filterpaar_klick(Z{false, false}, 0), (Z{false, true}));  // the only checked box unchecked
    EXPECT_EQ(Filterpaar_klick(Z{false, false}, 1), (Z{true, false}));
    EXPECT_EQ(Filterpaar_klick(Z{true, true}, 1), (Z{true, true}));
    EXPECT_EQ(Filterpaar_klick(Z{false, true}, 1), (Z{false, true}));
    // Unchecking the men's box filters the women.
    const Z z = Filterpaar_klick(Z{false, false}, 0);
    // Index 0 is the men's box and index 1 the women's. After the click the pair is {false, true},
    // and the sex is the last value the query binds.
    Zeile f;
    f.maenner = z[0];
    f.frauen = z[1];
    EXPECT_TRUE(Personenfilter_abfrage(f).werte.back() == db::Value(QStringLiteral("W")));
}

TEST(Personenfilter, DateBoxesAreCompleted)
{
    // While typing, missing parts become the start of the period. Without a month a given day is
    // dropped as well: "12-__-1910" becomes 1 January. A blank box is valid and stays blank, but a
    // day that does not exist is refused with an empty result.
    struct Eingabe {
        const char* box;
        const char* ergebnis;  // nullptr: refused (text 1061)
    } const eingaben[] = {{"__-05-1900", "01-05-1900"}, {"__-__-1910", "01-01-1910"}, {"12-__-1910", "01-01-1910"},
                          {"__-__-____", "__-__-____"}, {"31-02-1900", nullptr},      {"05-03-1850", "05-03-1850"}};
    for (const Eingabe& e : eingaben) {
        SCOPED_TRACE(e.box);
        const auto r = Filterdatum_eingabe(QString::fromLatin1(e.box));
        ASSERT_EQ(r.has_value(), e.ergebnis != nullptr);
        if (r) {
            EXPECT_EQ(*r, QString::fromLatin1(e.ergebnis));
        }
    }
    // On leaving a box the direction counts: the upper box gets the last day of the period, so
    // "__-__-1910" becomes 31 December. February follows the calendar, with 28 days in 1900 and 29
    // in 2000. An impossible date is not refused here but cleared.
    struct Verlassen {
        const char* box;
        bool bis;
        const char* ergebnis;
    } const verlassen[] = {{"__-05-1900", false, "01-05-1900"}, {"__-__-1910", true, "31-12-1910"},
                           {"__-02-1900", true, "28-02-1900"},  {"__-02-2000", true, "29-02-2000"},
                           {"__-04-1900", true, "30-04-1900"},  {"31-02-1900", false, "__-__-____"},
                           {"__-__-____", true, "__-__-____"},  {"05-03-1850", true, "05-03-1850"}};
    for (const Verlassen& v : verlassen) {
        SCOPED_TRACE(v.box);
        EXPECT_EQ(Filterdatum_vervollstaendigen(QString::fromLatin1(v.box), v.bis), QString::fromLatin1(v.ergebnis));
    }
}

// ---- Relatives and the delete ----------------------------------------------------------------------

TEST_F(Personen, EachRelativeType)
{
    const qint64 frau = person("W");
    QStringList gefragt;  // the sex handed to the new person ("" = asked)
    bool abbrechen = false;
    // Stands in for the window that makes a person. It records the sex it was asked for and
    // returns 0 when the user is meant to cancel. An empty sex, which the program would ask about,
    // becomes "M".
    Person_erzeugen erzeugen = [&](const QString& g) -> qint64 {
        gefragt << g;
        if (abbrechen)
            return 0;
        QString s = g.isEmpty() ? QStringLiteral("M") : g;
        return Datensatz::neuer_Satz(nullptr, Programm::zustand(), Datenbankmodul::offen(), QStringLiteral("Datenblatt"), s);
    };
    // The column name is put into the text because SQL cannot bind a name; the record number is
    // bound.
    auto feld = [&](qint64 n, const char* spalte) {
        return zahl(QStringLiteral("SELECT %1 FROM Daten WHERE Counter = ?1").arg(QString::fromLatin1(spalte)), {db::Value(n)});
    };
    const qint64 vater = Verwandten_anlegen(kd(), frau, Verwandtentyp::Vater, erzeugen);
    EXPECT_EQ(feld(frau, "vater"), vater);
    EXPECT_EQ(text(QStringLiteral("SELECT Geschlecht FROM Daten WHERE Counter = ?1"), {db::Value(vater)}), QStringLiteral("M"));
    // She has a father by now, so his number comes back and the callback is not called. The list
    // of requested sexes below would otherwise have one "M" more.
    EXPECT_EQ(Verwandten_anlegen(kd(), frau, Verwandtentyp::Vater, erzeugen), vater);  // shown, nobody made
    const qint64 mutter = Verwandten_anlegen(kd(), frau, Verwandtentyp::Mutter, erzeugen);
    EXPECT_EQ(feld(frau, "mutter"), mutter);
    const qint64 mann = Verwandten_anlegen(kd(), frau, Verwandtentyp::Ehemann, erzeugen);
    EXPECT_EQ(zahl(QStringLiteral("SELECT COUNT(*) FROM Daten_DS WHERE Art = 'E' AND Quelle = ?1 AND Ziel = ?2"),
                   {db::Value(frau), db::Value(mann)}),
              1);
    // Her second spouse. From here on she has two, which is why the child made next gets no
    // father.
    const qint64 partner = Verwandten_anlegen(kd(), frau, Verwandtentyp::Ehepartner, erzeugen);
    EXPECT_EQ(zahl(QStringLiteral("SELECT COUNT(*) FROM Daten_DS WHERE Art = 'E' AND Quelle = ?1"), {db::Value(frau)}), 2);
    const qint64 kind = Verwandten_anlegen(kd(), frau, Verwandtentyp::Kind, erzeugen);
    EXPECT_EQ(feld(kind, "mutter"), frau);
    EXPECT_EQ(feld(kind, "vater"), 0);
    // The marriage row has the wife in Quelle and the husband in Ziel. His child finds her
    // nevertheless, so spouses are looked up in both directions.
    const qint64 sohnvater = Verwandten_anlegen(kd(), mann, Verwandtentyp::Kind, erzeugen);
    EXPECT_EQ(feld(sohnvater, "vater"), mann);
    EXPECT_EQ(feld(sohnvater, "mutter"), frau);  // his only wife is the other parent
    const qint64 schwester = Verwandten_anlegen(kd(), frau, Verwandtentyp::Geschwister, erzeugen);
    EXPECT_EQ(feld(schwester, "vater"), vater);
    EXPECT_EQ(feld(schwester, "mutter"), mutter);
    // The father has no parents himself, so there is nothing to pass on. The sibling is still
    // made, with 0 in both columns.
    const qint64 waise = Verwandten_anlegen(kd(), vater, Verwandtentyp::Geschwister, erzeugen);
    EXPECT_EQ(feld(waise, "vater") + feld(waise, "mutter"), 0);
    const qint64 allein = Verwandten_anlegen(kd(), frau, Verwandtentyp::Neu, erzeugen);
    EXPECT_GT(allein, 0);
    // The sex: father, mother and a woman's husband given; spouse, child, sibling and new asked.
    EXPECT_EQ(gefragt, (QStringList{"M", "W", "M", "", "", "", "", "", ""}));

    const qint64 personen = zahl(QStringLiteral("SELECT COUNT(*) FROM Daten"));
    // From here the callback cancels. Nobody may be added, and the person who was to get a mother
    // must not be left with a link to a record that was never made.
    abbrechen = true;
    EXPECT_EQ(Verwandten_anlegen(kd(), allein, Verwandtentyp::Mutter, erzeugen), 0);
    EXPECT_EQ(feld(allein, "mutter"), 0);
    gefragt.clear();
    // There is no person 999, and this has to be noticed before the callback runs; otherwise a new
    // person would be left behind that belongs to nobody.
    EXPECT_EQ(Verwandten_anlegen(kd(), 999, Verwandtentyp::Kind, erzeugen), 0);
    EXPECT_TRUE(gefragt.isEmpty());
    EXPECT_EQ(zahl(QStringLiteral("SELECT COUNT(*) FROM Daten")), personen);
    EXPECT_FALSE(Verwandtentyp_lesen(QStringLiteral("Onkel")).has_value());
    EXPECT_EQ(Verwandtentyp_lesen(QString()), Verwandtentyp::Neu);
    (void)partner;
}

// A new child of a person of unknown sex: on the father's side where the person is a father
// already, else on the side the user answers (cancelling, or no one to ask, makes nobody). A new
// husband or wife takes the sex its type names.
TEST_F(Personen, RelativesOfAPersonOfUnknownSex)
{
    const qint64 p = person("M");
    // The sex is blanked afterwards in the table, as the helper makes persons with a given sex.
    kd().execute(QStringLiteral("UPDATE Daten SET Geschlecht = ' ' WHERE Counter = ?1"), {db::Value(p)});
    int gefragt = 0;
    // Three answers are possible: empty for cancelled, true for the father's side and false for
    // the mother's.
    std::optional<bool> antwort;
    const Elternteil_fragen fragen = [&] {
        ++gefragt;
        return antwort;
    };
    const Person_erzeugen erzeugen = [&](const QString& g) -> qint64 {
        QString s = g.isEmpty() ? QStringLiteral("W") : g;
        return Datensatz::neuer_Satz(nullptr, Programm::zustand(), Datenbankmodul::offen(), QStringLiteral("Datenblatt"), s);
    };
    const auto feld = [&](qint64 n, const char* spalte) {
        return text(QStringLiteral("SELECT %1 FROM Daten WHERE Counter = ?1").arg(QString::fromLatin1(spalte)), {db::Value(n)});
    };
    const QString anzahl = QStringLiteral("SELECT COUNT(*) FROM Daten");
    const qint64 personen = zahl(anzahl);
    // First the question is asked and cancelled, then there is nobody to ask. Both end with 0 and
    // without a new person, and the counter shows that one question was put.
    EXPECT_EQ(Verwandten_anlegen(kd(), p, Verwandtentyp::Kind, erzeugen, fragen), 0);
    EXPECT_EQ(Verwandten_anlegen(kd(), p, Verwandtentyp::Kind, erzeugen), 0);
    EXPECT_EQ(gefragt, 1);
    EXPECT_EQ(zahl(anzahl), personen);
    antwort = false;
    const qint64 tochter = Verwandten_anlegen(kd(), p, Verwandtentyp::Kind, erzeugen, fragen);
    EXPECT_EQ(feld(tochter, "mutter") + u'|' + feld(tochter, "vater"), QString::number(p) + QStringLiteral("|0"));
    antwort = true;
    const qint64 sohn = Verwandten_anlegen(kd(), p, Verwandtentyp::Kind, erzeugen, fragen);
    EXPECT_EQ(feld(sohn, "vater") + u'|' + feld(sohn, "mutter"), QString::number(p) + QStringLiteral("|0"));
    gefragt = 0;
    antwort.reset();
    // The previous child has this person as father, and that settles the side even though the
    // first child has the same person as mother. The cancelled answer set just before would
    // otherwise end the call with 0.
    const qint64 drittes = Verwandten_anlegen(kd(), p, Verwandtentyp::Kind, erzeugen, fragen);
    EXPECT_EQ(gefragt, 0);
    EXPECT_EQ(feld(drittes, "vater"), QString::number(p));
    // The callback turns an empty sex into "W", so an "M" in the row proves that the type itself
    // passed the sex on.
    EXPECT_EQ(feld(Verwandten_anlegen(kd(), p, Verwandtentyp::Ehemann, erzeugen), "Geschlecht"), QStringLiteral("M"));
    EXPECT_EQ(feld(Verwandten_anlegen(kd(), p, Verwandtentyp::Ehefrau, erzeugen), "Geschlecht"), QStringLiteral("W"));
}

// A new child takes the parent's only spouse as its other parent (not with several spouses, nor
// a spouse of the parent's own sex); for a parent of unknown sex the spouse's sex settles the side
// without asking. A new spouse gets the couple's undated marriage event, once, and none when the
// settings say so.
TEST_F(Personen, ANewChildTakesTheOnlySpouseANewSpouseTheMarriage)
{
    const Person_erzeugen erzeugen = [&](const QString& g) -> qint64 {
        QString s = g.isEmpty() ? QStringLiteral("W") : g;
        return Datensatz::neuer_Satz(nullptr, Programm::zustand(), Datenbankmodul::offen(), QStringLiteral("Datenblatt"), s);
    };
    // Writes a marriage row straight into the table, in the direction given. The cases below put
    // the parent on either side of it.
    const auto ehe = [&](qint64 a, qint64 b) {
        kd().execute(QStringLiteral("INSERT INTO Daten_DS (Quelle, Ziel, Art) VALUES (?1, ?2, 'E')"),
                     {db::Value(a), db::Value(b)});
    };
    const auto eltern = [&](qint64 k) {
        return text(QStringLiteral("SELECT vater || '/' || mutter FROM Daten WHERE Counter = ?1"), {db::Value(k)});
    };
    // The second spouse of one man is another man, and one person loses the known sex in the next
    // line. This gives the special cases without further set-up.
    const qint64 mann = person("M"), frau = person("W"), zweite = person("W"), offen = person("M"), bruder = person("M");
    kd().execute(QStringLiteral("UPDATE Daten SET Geschlecht = ' ' WHERE Counter = ?1"), {db::Value(offen)});
    ehe(frau, mann);
    ehe(offen, zweite);
    ehe(bruder, mann);
    int gefragt = 0;
    // Would answer with the mother's side. The third case expects the father's, so an answer that
    // was used would show in the parents as well as in the counter.
    const Elternteil_fragen fragen = [&]() -> std::optional<bool> {
        ++gefragt;
        return false;
    };
    // States the parent of the new child and the father and mother expected; 0 means that the
    // column stays empty. The parent's own side comes from the known sex, or from that of the
    // spouse if it is unknown.
    const struct {
        qint64 elternteil;
        qint64 vater, mutter;
    } faelle[] = {
        {frau, mann, frau},       // her husband is the father
        {zweite, offen, zweite},  // the spouse of unknown sex stands on the other side
        {offen, offen, zweite},   // unknown sex, a wife: the father's side, not asked
        {bruder, bruder, 0},      // a husband of his own sex is no mother
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.elternteil);
        const qint64 k = Verwandten_anlegen(kd(), f.elternteil, Verwandtentyp::Kind, erzeugen, fragen);
        EXPECT_EQ(eltern(k), QStringLiteral("%1/%2").arg(f.vater).arg(f.mutter));
    }
    EXPECT_EQ(gefragt, 0);
    ehe(frau, bruder);  // two spouses: none of them is taken
    EXPECT_EQ(eltern(Verwandten_anlegen(kd(), frau, Verwandtentyp::Kind, erzeugen)), QStringLiteral("0/%1").arg(frau));

    Heiratsangaben h;
    h.artname = QStringLiteral("Heirat");
    h.text_nach = QStringLiteral("mit ");
    // Receives the number of the new marriage event. The start value -1 can be told from 0, which
    // means that no event was made.
    qint64 ereignis = -1;
    const qint64 gattin = Verwandten_anlegen(kd(), bruder, Verwandtentyp::Ehefrau, erzeugen, {}, &h, &ereignis);
    ASSERT_GT(ereignis, 0);
    EXPECT_EQ(zahl(QStringLiteral("SELECT COUNT(*) FROM Ereignis WHERE Counter = ?1 AND Art = 4 AND datum_von_XX = 'XXX_______'"),
                   {db::Value(ereignis)}),
              1);
    // The couple's links are read in the order of their numbers and joined with their roles. Both
    // must be "d", so neither of the two is a mere guest at the marriage.
    EXPECT_EQ(text(QStringLiteral("SELECT group_concat(Quelle || Ursprung, ',') FROM (SELECT Quelle, Ursprung FROM Ereignis_DS "
                                  "WHERE Ziel = ?1 ORDER BY Quelle)"),
                   {db::Value(ereignis)}),
              QStringLiteral("%1d,%2d").arg(bruder).arg(gattin));
    EXPECT_EQ(zahl(QStringLiteral("SELECT COUNT(*) FROM Daten_DS WHERE Art = 'E' AND Quelle = ?1 AND Ziel = ?2"),
                   {db::Value(bruder), db::Value(gattin)}),
              1);
    h.anlegen = false;
    const qint64 ohne = zahl(QStringLiteral("SELECT COUNT(*) FROM Ereignis"));
    // The variable still holds the number of the earlier marriage. It has to be set to 0, or the
    // caller would take the old event for the new couple's.
    Verwandten_anlegen(kd(), mann, Verwandtentyp::Ehefrau, erzeugen, {}, &h, &ereignis);
    EXPECT_EQ(ereignis, 0);
    EXPECT_EQ(zahl(QStringLiteral("SELECT COUNT(*) FROM Ereignis")), ohne);
}

// A new person left as it was made goes again with its links and its marriage event; one that
// got a name word, a link or a change of its row since, stays.
TEST_F(Personen, ANewPersonLeftUntouchedIsRemovedAgain)
{
    const Person_erzeugen erzeugen = [&](const QString& g) -> qint64 {
        QString s = g.isEmpty() ? QStringLiteral("W") : g;
        return Datensatz::neuer_Satz(nullptr, Programm::zustand(), Datenbankmodul::offen(), QStringLiteral("Datenblatt"), s);
    };
    Heiratsangaben h;
    const qint64 mann = person("M");
    qint64 heirat = 0;
    const qint64 frau = Verwandten_anlegen(kd(), mann, Verwandtentyp::Ehefrau, erzeugen, {}, &h, &heirat);
    ASSERT_GT(heirat, 0);
    // Must be called right after the making, since it fixes the state that counts as untouched.
    // The marriage is handed over too, so that it can go with her.
    const Neue_Person gattin = Neue_Person_merken(kd(), frau, heirat);
    // The man's only spouse is the new wife, so the child also gets her as its mother. While it
    // exists, she is no longer untouched.
    const qint64 kind = Verwandten_anlegen(kd(), mann, Verwandtentyp::Kind, erzeugen);
    const Neue_Person neu_kind = Neue_Person_merken(kd(), kind);
    // the child is untouched: it goes, and the parents have no child left
    EXPECT_TRUE(Neue_Person_verwerfen(kd(), neu_kind));
    EXPECT_EQ(zahl(QStringLiteral("SELECT COUNT(*) FROM Daten WHERE Counter = ?1 OR vater = ?2 OR mutter = ?3"),
                   {db::Value(kind), db::Value(mann), db::Value(frau)}),
              0);
    // the wife's child was made and taken again: she is what she was, and goes with the marriage
    EXPECT_TRUE(Neue_Person_verwerfen(kd(), gattin));
    // Afterwards just the man is left: no other person, no marriage row, no event and no link to
    // an event.
    const char* const weg[] = {"SELECT COUNT(*) FROM Daten WHERE Counter <> ?1", "SELECT COUNT(*) FROM Daten_DS",
                               "SELECT COUNT(*) FROM Ereignis", "SELECT COUNT(*) FROM Ereignis_DS"};
    for (const char* w : weg) {
        SCOPED_TRACE(w);
        EXPECT_EQ(zahl(QString::fromLatin1(w), {db::Value(mann)}), 0);
    }
    EXPECT_FALSE(Neue_Person_verwerfen(kd(), gattin));  // gone already

    // a word, a typed link, an edited row, a child of its own, an edited marriage: it stays
    const char* const fuellen[] = {
        "INSERT INTO Namen_DS (Quelle, Ziel, Namen, Art, Stellung, Ursprung) VALUES (?1, 1, 'Eva', 'V ', 1, 'D')",
        "INSERT INTO Quellen_DS (Quelle, Art_Quelle, Ziel, Art_Ziel) VALUES (?1, 'D', 5, 'U')",
        "UPDATE Daten SET Memo = 'x' WHERE Counter = ?1",
        "UPDATE Daten SET vater = ?1 WHERE Counter = ?3",
        "UPDATE Ereignis SET Kurztext = 'in Aue' WHERE Counter = ?2",
    };
    const qint64 dritter = person("M");
    for (const char* f : fuellen) {
        SCOPED_TRACE(f);
        const qint64 p = Verwandten_anlegen(kd(), mann, Verwandtentyp::Ehefrau, erzeugen, {}, &h, &heirat);
        const Neue_Person n = Neue_Person_merken(kd(), p, heirat);
        kd().execute(QString::fromLatin1(f), {db::Value(p), db::Value(heirat), db::Value(dritter)});
        // One such change is enough to keep the person. The marriage must stay as well, even in
        // the cases where it was not touched itself.
        EXPECT_FALSE(Neue_Person_verwerfen(kd(), n));
        EXPECT_EQ(zahl(QStringLiteral("SELECT COUNT(*) FROM Daten WHERE Counter = ?1"), {db::Value(p)}), 1);
        EXPECT_EQ(zahl(QStringLiteral("SELECT COUNT(*) FROM Ereignis WHERE Counter = ?1"), {db::Value(heirat)}), 1);
    }
}

// Fills the link tables with rows of the person beside rows that look similar, then deletes the
// person and counts what remains. The similar rows have the same number with another owner kind,
// or another person's number.
TEST_F(Personen, DeleteTakesEveryLinkAndNothingElse)
{
    const qint64 p = person(), kind = person(), andere = person();
    kd().execute(QStringLiteral("UPDATE Daten SET vater = ?1 WHERE Counter = ?2"), {db::Value(p), db::Value(kind)});
    // ?1 is the person to delete and ?2 the other one. Record numbers repeat between tables, so
    // the kind letter matters: a row with the person's number and the kind "E" belongs to an
    // event, and one with "F" to a family.
    const char* const vorbereitung[] = {
        "INSERT INTO Ereignis (Counter, Art, datum_von, Listentext) VALUES (20, 1, 0, 'x')",
        "INSERT INTO Ereignis_DS (Quelle, Ziel, Ursprung) VALUES (?1, 20, 'd')",
        "INSERT INTO Ereignis_DS (Quelle, Ziel, Ursprung) VALUES (?2, 20, 'D')",
        "INSERT INTO Quellen_DS (Quelle, Art_Quelle, Ziel, Art_Ziel) VALUES (?1, 'D', 5, 'U')",
        "INSERT INTO Quellen_DS (Quelle, Art_Quelle, Ziel, Art_Ziel) VALUES (5, 'U', ?1, 'D')",
        "INSERT INTO Quellen_DS (Quelle, Art_Quelle, Ziel, Art_Ziel) VALUES (?1, 'E', 5, 'U')",
        "INSERT INTO Namen_DS (Quelle, Ziel, Namen, Art, Stellung, Ursprung) VALUES (?1, 1, 'Hans', 'V ', 1, 'D')",
        "INSERT INTO Adressen_DS (Quelle, Ursprung, Ziel) VALUES (?1, 'D', 3)",
        "INSERT INTO Stichwort_DS (Quelle, Ursprung, Ziel) VALUES (?1, 'D', 3)",
        "INSERT INTO Stichwort_DS (Quelle, Ursprung, Ziel) VALUES (?1, 'E', 3)",
        "INSERT INTO Daten_DS (Quelle, Ziel, Art) VALUES (?2, ?1, 'E')",
        "INSERT INTO Daten_DS (Quelle, Ziel, Art) VALUES (7, ?1, 'F')",
        "INSERT INTO Daten_DS (Quelle, Ziel, Art) VALUES (?1, ?2, 'X')",
        "INSERT INTO Familie (Counter, Name, Tafel_eins) VALUES (7, 'F', ?1)",
        "INSERT INTO Familie (Counter, Name, Tafel_eins) VALUES (8, 'G', ?2)",
        "INSERT INTO Galerie (Counter, Name, Quelle, Quelle_Art) VALUES (1, 'g', ?1, 'D')",
        "INSERT INTO Galerie (Counter, Name, Quelle, Quelle_Art) VALUES (2, 'h', ?2, 'D')",
        "INSERT INTO Galerie (Counter, Name, Quelle, Quelle_Art) VALUES (3, 'i', ?1, 'F')",
        "INSERT INTO Galerie_DS (Galerie, Seite) VALUES (1, 0)",
        "INSERT INTO Galerie_DS (Galerie, Seite) VALUES (1, 1)",
        "INSERT INTO Galerie_DS (Galerie, Seite) VALUES (2, 0)",
        "INSERT INTO Baum (Counter, Name, Quelle, Quelle_Art) VALUES (1, 'b', ?1, 'D')",
        "INSERT INTO Baum_DS (Baum, Quelle) VALUES (1, ?1)",
    };
    for (const char* s : vorbereitung)
        kd().execute(QString::fromLatin1(s), {db::Value(p), db::Value(andere)});
    // Called without the further arguments, so events are kept. The test on the imported tree
    // passes them and gets the person's own events removed as well.
    Person_loeschen(kd(), p);
    // Of three galleries one belongs to the person and goes together with its two pages; the other
    // person's gallery and the one of kind "F" stay, which leaves two galleries and one page. The
    // marriage table ends up empty because all three rows named the person on one side or the
    // other.
    struct Rest {
        const char* sql;
        qint64 anzahl;
    } const reste[] = {
        {"SELECT COUNT(*) FROM Daten WHERE Counter = ?1", 0},
        {"SELECT COUNT(*) FROM Daten WHERE vater = ?1", 0},
        {"SELECT COUNT(*) FROM Ereignis WHERE Counter = 20", 1},  // its own event stays
        {"SELECT COUNT(*) FROM Ereignis_DS", 1},
        {"SELECT COUNT(*) FROM Quellen_DS", 1},  // the event's link, owner kind E
        {"SELECT COUNT(*) FROM Namen_DS", 0},
        {"SELECT COUNT(*) FROM Adressen_DS", 0},
        {"SELECT COUNT(*) FROM Stichwort_DS", 1},
        {"SELECT COUNT(*) FROM Daten_DS", 0},
        {"SELECT COUNT(*) FROM Familie WHERE Tafel_eins = ?1", 0},
        {"SELECT COUNT(*) FROM Familie WHERE Tafel_eins = ?2", 1},
        {"SELECT COUNT(*) FROM Galerie", 2},
        {"SELECT COUNT(*) FROM Galerie WHERE Counter = 1", 0},
        {"SELECT COUNT(*) FROM Galerie_DS", 1},
        {"SELECT COUNT(*) FROM Baum", 0},
        {"SELECT COUNT(*) FROM Baum_DS", 0},
    };
    for (const Rest& r : reste) {
        SCOPED_TRACE(r.sql);
        EXPECT_EQ(zahl(QString::fromLatin1(r.sql), {db::Value(p), db::Value(andere)}), r.anzahl);
    }
    // The next new person takes the number and inherits nothing.
    EXPECT_EQ(person(), p);
    // The gallery of kind "F" still carries this number, so the query asks for kind "D". A
    // leftover row of that kind would now belong to the wrong person.
    EXPECT_EQ(zahl(QStringLiteral("SELECT COUNT(*) FROM Galerie WHERE Quelle = ?1 AND Quelle_Art = 'D'"), {db::Value(p)}), 0);
}

// An imported person gets the mark that a person new in the data sheet gets ([Ansicht]
// NeueMarkieren): with the setting 0 no imported person carries the exchange mark, so that the
// next exchange copies none of them; with 1 both are marked.
TEST_F(Personen, ImportedPersonsCarryTheMarkOfANewDataSheetPerson)
{
    // Four persons, among them one without a given name and one without any name, so the mark is
    // also checked on incomplete records.
    const QByteArray ged("0 HEAD\n1 CHAR ANSI\n0 @I1@ INDI\n1 NAME Johann /Ammerbach/\n1 SEX M\n1 BIRT\n2 DATE ABT 85\n"
                         "1 FAMS @F1@\n0 @I2@ INDI\n1 NAME Maria/Brenner/\n1 SEX F\n1 FAMS @F1@\n0 @I3@ INDI\n"
                         "1 NAME /Ohnevorname/\n1 FAMC @F1@\n0 @I4@ INDI\n1 SEX F\n0 @F1@ FAM\n1 HUSB @I1@\n1 WIFE @I2@\n"
                         "1 CHIL @I3@\n1 MARR\n2 DATE 10 JAN\n0 TRLR\n");
    for (const char* wert : {"0", "1"}) {
        SCOPED_TRACE(wert);
        // Has to be set before both the new person and the import, as each of them reads the
        // setting when it makes records.
        setIni(QStringLiteral("Ansicht"), QStringLiteral("NeueMarkieren"), QString::fromLatin1(wert));
        const qint64 neu = person();
        ASSERT_GT(neu, 0);
        const qint64 marke = zahl(QStringLiteral("SELECT marker FROM Daten WHERE Counter = ?1"), {db::Value(neu)});
        // Subtracting '0' turns the digit into its number, so '1' gives 1.
        EXPECT_EQ(marke, qint64(wert[0] - '0'));
        // The setting is part of the file name, so the second round does not meet the database of
        // the first one. The import reads the same program settings that were changed above.
        const QString datei = testhilfe::gedcomImportieren(ged, ordner, QStringLiteral("import%1.KD").arg(QLatin1String(wert)),
                                                           QString(), Programm::programmIni());
        ASSERT_FALSE(datei.isEmpty());
        auto d = db::Database::open(datei);
        std::vector<qint64> marken;
        db::Statement q(*d, "SELECT marker FROM Daten ORDER BY Counter");
        while (q.step())
            marken.push_back(q.integer(0));
        // Compares the whole list, which checks the number of imported persons together with their
        // marks.
        EXPECT_EQ(marken, std::vector<qint64>(4, marke));
        d->close();
    }
}

// On an imported tree: the husband's own events (a birth "ABT 85" cited by a source) go with him,
// the marriage of the couple stays with the wife and no longer names him; nothing points at a
// deleted event.
TEST_F(Personen, DeleteOnAnImportedTreeTakesItsOwnEventsAndLeavesTheSharedOne)
{
    const QString datei = testhilfe::gedcomImportieren(
        QByteArray("0 HEAD\n1 CHAR ANSI\n0 @I1@ INDI\n1 NAME Johann /Ammerbach/\n1 SEX M\n1 BIRT\n2 DATE ABT 85\n"
                   "2 PLAC Ulm\n2 SOUR @S1@\n1 FAMS @F1@\n0 @I2@ INDI\n1 NAME Maria/Brenner/\n1 SEX F\n1 FAMS @F1@\n"
                   "0 @I3@ INDI\n1 NAME /Ohnevorname/\n0 @F1@ FAM\n1 HUSB @I1@\n1 WIFE @I2@\n1 MARR\n2 DATE 10 JAN\n"
                   "2 PLAC Ulm\n0 @S1@ SOUR\n1 TITL Kirchenbuch\n0 TRLR\n"),
        ordner, QStringLiteral("import.KD"));
    ASSERT_FALSE(datei.isEmpty());
    // The fixture's database is closed before the imported one takes its place. From here on the
    // helpers read the imported tree.
    Datenbankmodul::offen().schliessen();
    ASSERT_TRUE(Datenbankmodul::Datenbank_oeffnen_intern(ordner, QStringLiteral("import.KD")));
    Ereignisarten arten;
    const QString ereignisdb = QStringLiteral(KD_PROGRAM_DIR "/Ereignis.mdb");
    // Checked first so that a missing file is reported as such and not as an error while opening
    // the database.
    ASSERT_TRUE(QFile::exists(ereignisdb));
    arten = Ereignisarten_laden(*db::Database::open(ereignisdb, db::Database::Options{false, true, false}), "Deutsch");
    // The stored names end in blanks, so they are trimmed before the comparison.
    const qint64 mann = zahl(QStringLiteral("SELECT Counter FROM Daten WHERE trim(nnamen) = 'Ammerbach'"));
    const qint64 frau = zahl(QStringLiteral("SELECT Counter FROM Daten WHERE trim(nnamen) = 'Brenner'"));
    ASSERT_GT(mann, 0);
    // Shared by several queries below: ?1 is the husband and ?2 the wife.
    const std::vector<db::Value> w{db::Value(mann), db::Value(frau)};
    const qint64 geburt = zahl(QStringLiteral("SELECT L.Ziel FROM Ereignis_DS L JOIN Ereignis E ON E.Counter = L.Ziel "
                                              "WHERE L.Quelle = ?1 AND E.Art = 1"),
                               w);
    // The marriage is found as the event to which both are linked; the birth above is found by its
    // kind.
    const qint64 heirat = zahl(QStringLiteral("SELECT L.Ziel FROM Ereignis_DS L WHERE L.Quelle = ?1 AND L.Ziel IN "
                                              "(SELECT Ziel FROM Ereignis_DS WHERE Quelle = ?2)"),
                               w);
    ASSERT_GT(geburt, 0);
    ASSERT_GT(heirat, 0);
    const QString heirat_vorher = text(QStringLiteral("SELECT Listentext FROM Ereignis WHERE Counter = ?1"), {db::Value(heirat)});
    // Makes sure that the husband's name was in the line before. Without this, its absence after
    // the delete would prove nothing.
    ASSERT_TRUE(heirat_vorher.contains(QStringLiteral("Johann"))) << heirat_vorher.toStdString();

    // Returns the numbers of the deleted events. The birth belongs to him alone and is in the
    // list; the marriage has a second person and must not be.
    EXPECT_EQ(Person_loeschen(kd(), mann, true, &arten), std::vector<qint64>{geburt});
    const QString heirat_nachher =
        text(QStringLiteral("SELECT Listentext FROM Ereignis WHERE Counter = ?1"), {db::Value(heirat)});
    EXPECT_FALSE(heirat_nachher.contains(QStringLiteral("Johann"))) << heirat_nachher.toStdString();
    EXPECT_TRUE(heirat_nachher.contains(QStringLiteral("Maria Brenner"))) << heirat_nachher.toStdString();
    // The first 28 characters are date, "~" or blank, and kind with their separators. Rewriting
    // the line for the wife alone may change the names behind them but not this part.
    EXPECT_EQ(heirat_nachher.left(28), heirat_vorher.left(28));
    // Checks both directions: no event without a link, no link to an event that is gone, and the
    // same for the links to sources. The wife keeps her one link to the marriage, and two of the
    // three persons remain.
    const struct {
        const char* sql;
        qint64 anzahl;
    } reste[] = {
        {"SELECT COUNT(*) FROM Ereignis WHERE Counter NOT IN (SELECT Ziel FROM Ereignis_DS)", 0},
        {"SELECT COUNT(*) FROM Ereignis_DS WHERE Ziel NOT IN (SELECT Counter FROM Ereignis)", 0},
        {"SELECT COUNT(*) FROM Quellen_DS WHERE (Art_Quelle = 'E' AND Quelle NOT IN (SELECT Counter FROM Ereignis)) OR "
         "(Art_Ziel = 'E' AND Ziel NOT IN (SELECT Counter FROM Ereignis))",
         0},
        {"SELECT COUNT(*) FROM Ereignis_DS WHERE Quelle = ?2", 1},
        {"SELECT COUNT(*) FROM Daten", 2},
    };
    for (const auto& r : reste) {
        SCOPED_TRACE(r.sql);
        EXPECT_EQ(zahl(QString::fromLatin1(r.sql), w), r.anzahl);
    }
}

// ---- Relatives picker --------------------------------------------------------------------------------

TEST(Verwandtenauswahl, DateWindowsPerKind)
{
    // The default spans in years. They and the fixed day below keep the expected windows
    // independent of settings and of the day of the run.
    const Verwandtenspannen sp;
    const QDate heute(2026, 12, 17);
    using A = Verwandtenart;
    // 01-01-4000 stands for an unknown date, and with both unknown the boxes stay blank. The ends
    // are always 1 January of a year. The years fit spans counted as 365 days each: 15 of them
    // after 01-01-2000 end on 28-12-2014, hence 2014 and not 2015. In that case, without a death,
    // the window closes at 01-01-2027, right after the fixed day.
    struct Fall {
        A art;
        const char *geburt, *tod, *von, *bis;
    } const faelle[] = {
        {A::Vater, "10-05-1850", "02-01-1910", "01-01-1800", "01-01-1979"},
        {A::Ehepartner, "10-05-1850", "02-01-1910", "01-01-1820", "01-01-1969"},
        {A::Kinder, "10-05-1850", "02-01-1910", "01-01-1865", "01-01-1989"},
        {A::Mutter, "01-01-1850", "31-12-1880", "01-01-1800", "01-01-1950"},
        {A::Vater, "10-05-1850", "01-01-4000", "01-01-1800", "01-01-1950"},
        {A::Vater, "01-01-4000", "02-01-1910", "01-01-1810", "01-01-1979"},
        {A::Vater, "01-01-4000", "01-01-4000", "__-__-____", "__-__-____"},
        {A::Kinder, "01-01-2000", "01-01-4000", "01-01-2014", "01-01-2027"},
        {A::Vater, "10.05.1850", "02.01.1910", "01-01-1800", "01-01-1979"},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.geburt);
        EXPECT_EQ(Verwandten_datumsfenster(f.art, QString::fromLatin1(f.geburt), QString::fromLatin1(f.tod), sp, heute),
                  (Datumsfenster{QString::fromLatin1(f.von), QString::fromLatin1(f.bis)}));
    }
}

TEST(Verwandtenauswahl, StartDatesFromTheBoxesOrTheEstimate)
{
    using P = std::pair<QString, QString>;
    // With blank boxes the estimate supplies both dates: birth on the first day of 1850 and death
    // on the last day of 1850 + 30 = 1880. As soon as a date is given, as in the next check, it is
    // used and completed to the start of its year where parts are missing. Without an estimate
    // both become 01-01-4000.
    EXPECT_EQ(Verwandtenauswahl_lebensdaten(QStringLiteral("__-__-____"), QStringLiteral("__-__-____"), 1850, 30),
              (P{QStringLiteral("01-01-1850"), QStringLiteral("31-12-1880")}));
    EXPECT_EQ(Verwandtenauswahl_lebensdaten(QStringLiteral("10-05-1850"), QStringLiteral("__-__-1910"), 1850, 30),
              (P{QStringLiteral("10-05-1850"), QStringLiteral("01-01-1910")}));
    EXPECT_EQ(Verwandtenauswahl_lebensdaten(QStringLiteral("__-__-____"), QStringLiteral("__-__-____"), 0, 30),
              (P{QStringLiteral("01-01-4000"), QStringLiteral("01-01-4000")}));
    // The texts feed the date window.
    const P d = Verwandtenauswahl_lebensdaten(QStringLiteral("__-__-____"), QStringLiteral("__-__-____"), 1850, 30);
    EXPECT_EQ(Verwandten_datumsfenster(Verwandtenart::Vater, d.first, d.second, {}, QDate(2026, 1, 1)),
              (Datumsfenster{QStringLiteral("01-01-1800"), QStringLiteral("01-01-1950")}));
}

TEST(Verwandtenauswahl, PlausibilityBoundsPerKind)
{
    const Verwandtenspannen sp;
    const QDate heute(2026, 12, 17);
    using A = Verwandtenart;
    // For a parent the years run from 80 to 15 before the birth, 1770 to 1835 for 1850, and the
    // last value is the earliest day of death. For a spouse they start 30 years before the birth.
    // A child is born from 15 years after it, up to the death or, if that is unknown or earlier
    // than the birth, up to 150 years after: 1850 gives 2000. A spouse's upper year 2011 is the
    // fixed day's year less 15.
    struct Fall {
        A art;
        int y, tod;
        Plausibilitaetsgrenzen g;
    } const faelle[] = {
        {A::Vater, 1850, 1910, {1770, 1835, Serial_aus_Datum(QDate(1835, 1, 1))}},
        {A::Mutter, 4000, 4000, {3920, 3985, Serial_aus_Datum(QDate(3985, 1, 1))}},
        {A::Ehepartner, 1850, 1910, {1820, 1910, std::nullopt}},
        {A::Ehepartner, 2026, 4000, {1996, 2011, std::nullopt}},
        {A::Kinder, 1850, 1910, {1865, 1910, std::nullopt}},
        {A::Kinder, 1850, 4000, {1865, 2000, std::nullopt}},
        {A::Kinder, 1850, 250, {1865, 2000, std::nullopt}},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.y);
        EXPECT_EQ(Verwandten_grenzen(f.art, f.y, f.tod, sp, heute), f.g);
    }
}

TEST_F(Personen, PickerCandidatesAndTheSaveOfEachKind)
{
    // person 1 born 1850; candidates 2 to 5 with estimated birth years and deaths.
    struct P {
        const char* g;
        int plaus;
        qint64 tod;
    } const ps[] = {{"W", 1850, Datum_unbekannt},
                    {"M", 1770, tag(1836, 1, 1)},
                    {"M", 1836, tag(1900, 1, 1)},
                    {"W", 1800, tag(1834, 1, 1)},
                    {"W", 1875, Datum_unbekannt}};
    qint64 n = 0;
    // The number is raised in the first value, so the names become P1 to P5 in step with the
    // record numbers. The birth dates have an unknown mask for all five, which leaves the
    // estimated year as the means to judge them.
    for (const P& x : ps)
        kd().execute(
            QStringLiteral("INSERT INTO Daten (Counter, Geschlecht, Plausgeburt, geburtsdatum, geburt_XX, sterbedatum, "
                           "sterbe_XX, vater, mutter, vnamen, nnamen, listname, Titel, marker) VALUES (?1, ?2, ?3, 767011, "
                           "'XXX_______', ?4, '__________', 0, 0, ?5, 'Kurz', ?5, ' ', 0)"),
            {db::Value(++n), db::Value(QString::fromLatin1(x.g)), db::Value(qint64(x.plaus)), db::Value(x.tod),
             db::Value(QStringLiteral("P%1").arg(n))});
    const QString leer = QStringLiteral("__-__-____");
    Kandidatenfilter f;
    f.person = 1;
    f.zeile = Kandidaten_zeile(QString(), false, false, false, leer, leer);
    f.geburt = QStringLiteral("01-01-1850");
    f.tod = QStringLiteral("01-01-4000");
    f.art = Verwandtenart::Vater;
    // The plausibility rule is on by default here and also brings in the sex that the kind asks
    // for. Once it is off, women turn up for a father too, and only the person herself is left
    // out.
    EXPECT_EQ(liste(Kandidaten_abfrage(f)), std::vector<qint64>{2});
    f.plausibel = false;
    EXPECT_EQ(liste(Kandidaten_abfrage(f)), (std::vector<qint64>{2, 3, 4, 5}));
    f.zeile = Kandidaten_zeile(QString(), false, false, true, leer, leer);
    EXPECT_EQ(liste(Kandidaten_abfrage(f)), (std::vector<qint64>{4, 5}));
    f.zeile = Kandidaten_zeile(QStringLiteral("P5"), false, false, true, leer, leer);
    EXPECT_EQ(liste(Kandidaten_abfrage(f)), std::vector<qint64>{5});
    // A lone apostrophe must be searched as text. It matches no name, and the query still runs.
    f.zeile = Kandidaten_zeile(QStringLiteral("'"), false, false, true, leer, leer);
    EXPECT_TRUE(liste(Kandidaten_abfrage(f)).empty());
    // Back to the defaults, so nothing of the earlier kind and dates carries over. Without the
    // plausibility rule the date window alone decides.
    f = Kandidatenfilter{};
    f.person = 1;
    f.zeile = Kandidaten_zeile(QString(), false, false, false, QStringLiteral("01-01-1830"), QStringLiteral("01-01-1850"));
    f.plausibel = false;
    EXPECT_EQ(liste(Kandidaten_abfrage(f)), (std::vector<qint64>{2, 4}));  // unknown birth counts; died in the window
    f.zeile = Kandidaten_zeile(QString(), false, false, false, leer, leer);
    // With the birth unknown there are no bounds to judge by, so the plausibility rule lets nobody
    // through instead of everybody.
    f.geburt = QStringLiteral("01-01-4000");
    f.plausibel = true;
    EXPECT_TRUE(liste(Kandidaten_abfrage(f)).empty());  // nothing known: nobody qualifies

    // Father: one person; the empty list clears it.
    Heiratsangaben h;
    h.artname = QStringLiteral("Heirat");
    h.text_nach = QStringLiteral("heiratet ");
    // The list is the complete new state for its kind, and not an addition. That is why saving an
    // empty list below removes the father.
    Verwandte_speichern(kd(), 1, false, Verwandtenart::Vater, {2}, h);
    EXPECT_EQ(Verwandte_laden(kd(), 1, Verwandtenart::Vater, false), std::vector<qint64>{2});
    Verwandte_speichern(kd(), 1, false, Verwandtenart::Vater, {}, h);
    EXPECT_TRUE(Verwandte_laden(kd(), 1, Verwandtenart::Vater, false).empty());
    // Children of a woman: the listed ones get her as mother, the others lose her.
    kd().execute(QStringLiteral("UPDATE Daten SET mutter = 1 WHERE Counter = 3"));
    Verwandte_speichern(kd(), 1, false, Verwandtenart::Kinder, {5, 4}, h);
    EXPECT_EQ(Verwandte_laden(kd(), 1, Verwandtenart::Kinder, false), (std::vector<qint64>{4, 5}));
    EXPECT_EQ(zahl(QStringLiteral("SELECT mutter FROM Daten WHERE Counter = 3")), 0);
    // Spouses: one row each with the person as Quelle; a marriage event only for the couple without one.
    kd().execute(QStringLiteral("INSERT INTO Daten_DS (Quelle, Ziel, Art) VALUES (3, 1, 'E')"));
    kd().execute(QStringLiteral("INSERT INTO Ereignis (Counter, Art, datum_von, Listentext) VALUES (1, 4, 0, 'x')"));
    // Gives persons 1 and 2 a common marriage event before they are saved as a couple. Just the
    // couple 1 and 3 lacks one, so a single number is returned.
    kd().execute(QStringLiteral("INSERT INTO Ereignis_DS (Quelle, Ziel, Ursprung) VALUES (1, 1, 'd'), (2, 1, 'D')"));
    EXPECT_EQ(Verwandte_laden(kd(), 1, Verwandtenart::Ehepartner, false), std::vector<qint64>{3});
    const auto neu = Verwandte_speichern(kd(), 1, false, Verwandtenart::Ehepartner, {2, 3}, h);
    ASSERT_EQ(neu.size(), 1u);
    EXPECT_EQ(zahl(QStringLiteral("SELECT COUNT(*) FROM Daten_DS WHERE Art = 'E'")), 2);
    EXPECT_EQ(zahl(QStringLiteral("SELECT COUNT(*) FROM Daten_DS WHERE Art = 'E' AND Quelle = 1")), 2);
    EXPECT_EQ(zahl(QStringLiteral("SELECT COUNT(*) FROM Ereignis_DS WHERE Ziel = ?1 AND Ursprung = 'd' AND Quelle IN (1, 3)"),
                   {db::Value(neu[0])}),
              2);
    auto ev = kd().openDynaset(QStringLiteral("SELECT * FROM Ereignis WHERE Counter = ?1"), {db::Value(neu[0])});
    ev->moveFirst();
    EXPECT_EQ(ev->field(QStringLiteral("Art")).toInt(), 4);
    // An undated event starts at the lowest date and ends at the unknown one, so it spans the
    // whole range instead of claiming a day.
    EXPECT_EQ(ev->field(QStringLiteral("datum_von")).toInt(), Datum_Untergrenze);
    EXPECT_EQ(ev->field(QStringLiteral("datum_bis")).toInt(), Datum_unbekannt);
    EXPECT_EQ(ev->field(QStringLiteral("Listentext")).text(),
              sp(11) + QStringLiteral("| Heirat       | P1 Kurz heiratet P3 Kurz"));
    // The record set is given up before the next calls write to the event table.
    ev.reset();
    // Saved again: no second event; without Ehepartnerauto2 none at all.
    EXPECT_TRUE(Verwandte_speichern(kd(), 1, false, Verwandtenart::Ehepartner, {2, 3}, h).empty());
    h.anlegen = false;
    // Replaces the two spouses by person 5. This couple has no marriage event, so the empty result
    // comes from the setting and not from an existing event.
    EXPECT_TRUE(Verwandte_speichern(kd(), 1, false, Verwandtenart::Ehepartner, {5}, h).empty());
    EXPECT_EQ(Verwandte_laden(kd(), 1, Verwandtenart::Ehepartner, false), std::vector<qint64>{5});
}

// ---- The list-name service -------------------------------------------------------------------------

TEST_F(Personen, ListNameCheckRunsTheRebuild)
{
    const qint64 p = person();
    name(1, "Hans", "V");
    name(2, "Müller", "N");
    // The third link points to word 77, which is not in the dictionary. It must neither appear in
    // the rebuilt names nor be loaded as a word of the person.
    kd().execute(QStringLiteral("INSERT INTO Namen_DS (Quelle, Ziel, Namen, Art, Stellung, Ursprung) VALUES "
                                "(?1, 1, 'Hans', 'V ', 1, 'D'), (?1, 2, 'Müller', 'N ', 2, 'D'), (?1, 77, 'weg', 'N ', 3, 'D')"),
                 {db::Value(p)});
    // The change stamp 5 is a value that can be recognised later: rebuilding the list name is no
    // edit by the user and must leave it as it is.
    kd().execute(QStringLiteral("UPDATE Daten SET geburtsdatum = ?2, geburt_XX = '__________', geaendert = 5 WHERE Counter = ?1"),
                 {db::Value(p), db::Value(tag(1850, 3, 5))});
    // Widths left open count as 20 and 30.
    kd().execute(QStringLiteral("UPDATE Version SET Vornamen_Laenge = 0, Nachnamen_Laenge = -3"));
    // Registers the service that the check calls. This has to come before the check, and it is
    // undone at the end so that the other tests do not run with it.
    Personendienste_einrichten();
    setIni(QStringLiteral("Ansicht"), QStringLiteral("Daten_automatisch_ueberarbeiten"), QStringLiteral("1"));
    setIni(QStringLiteral("DB_Check"), QStringLiteral("Listennamen"), QStringLiteral("Wahr"));
    DM::Listennamen_pruefen();
    // Surname and given name fill 30 + 20 characters, the result of replacing the widths 0 and -3.
    // The birth column is 13 wide with two blanks behind a full date, and nothing follows for the
    // unknown death.
    EXPECT_EQ(text(QStringLiteral("SELECT listname FROM Daten WHERE Counter = ?1"), {db::Value(p)}),
              links("Müller", 29) + u' ' + links("Hans", 19) + u' ' + QStringLiteral("*05-03-1850  "));
    // The names end in two blanks here, unlike after saving a person, where it is one. The list
    // name is the same in both ways of writing it.
    EXPECT_EQ(text(QStringLiteral("SELECT vnamen || '|' || nnamen FROM Daten WHERE Counter = ?1"), {db::Value(p)}),
              QStringLiteral("Hans  |Müller  "));
    EXPECT_EQ(zahl(QStringLiteral("SELECT geaendert FROM Daten WHERE Counter = ?1"), {db::Value(p)}), 5);
    // The check resets its own request, so the rebuild does not run again the next time.
    EXPECT_EQ(ini(QStringLiteral("Ansicht"), QStringLiteral("Daten_automatisch_ueberarbeiten")), QStringLiteral("0"));
    EXPECT_EQ(Namenwoerter_laden(kd(), p), woerter({{"Hans", "V "}, {"Müller", "N "}}));
    DM::dienste() = {};
}

}  // namespace
