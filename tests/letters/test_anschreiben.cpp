// Enquiry letters: the placeholder values and their replacement, the template folder, the
// information texts, storing the letter, the wizard's pages, and a long letter through the
// print-output window.
#include "main/letters/anschreiben.h"
#include "main/letters/anschreibenform.h"
#include "main/letters/bilderform.h"

#include "main/druck/druckausgabeform.h"
#include "main/core/befehlsstatus.h"
#include "main/core/container.h"
#include "main/core/datensatzablauf.h"
#include "main/core/fenster_aufrufen.h"
#include "main/core/navigation.h"
#include "genealogy/datum.h"

#include "base/datenbankmodul.h"
#include "base/ini.h"
#include "base/programm.h"
#include "base/schema_begleit.h"
#include "db/db.h"
#include "ui/outlookbar.h"
#include "ui/richtextbox.h"
#include "sys/cp1252.h"
#include "ui/assistent.h"

#include "tests/hilfen/echte_boxen.h"
#include "tests/hilfen/hauptfenster.h"
#include "tests/hilfen/leiste.h"
#include "tests/hilfen/sprachtexte.h"
#include "tests/hilfen/kind.h"
#include "tests/core/umgebung.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiSubWindow>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTextCursor>

#include <deque>
#include <functional>
#include <ostream>
#include <utility>

#include "tests/hilfen/qstring_ausgabe.h"
#include "tests/hilfen/serientag.h"
#include "tests/hilfen/dateien.h"

using namespace ZIVIR1;
namespace A = Anschreiben;
namespace DM = Datenbankmodul;
using testhilfe::kind;

namespace {

using testhilfe::datei_schreiben;
using testhilfe::tag;

// A family around Johann Ammerbach (1): father Georg (2), no mother; wife Anna Wiegand (3) with
// her father Jakob (4) and her mother Maria (5, a birth date without its event).
class Brief : public Familie {
protected:
    // The base fixture has to run first because it supplies the database behind kd(). After that
    // the persons come before the links and events that name them by number. Fixtures further down
    // call this method at the start of their own SetUp, so a changed name, date or place here
    // shifts expected texts in tests of values, life history and wizard alike.
    void SetUp() override
    {
        Familie::SetUp();
        db::Database& d = kd();
        // Works in two steps: Person_anlegen creates the row with names, sex and parents, then the
        // UPDATE fills the date columns. A parent number of 0 stands for no parent. The death mask
        // is fixed to ten underscores and ca2 to blanks, so a test that needs a vague death date
        // has to update the row itself, as the one for Georg does.
        auto person = [&](qint64 n, const char* vn, const char* nn, const char* g, qint64 geb, const char* maske, const char* ca1,
                          qint64 tod, qint64 vater, qint64 mutter) {
            testhilfe::Person_anlegen(d, n, vn, nn, g, vater, mutter);
            d.execute(QStringLiteral("UPDATE Daten SET geburtsdatum = ?2, geburt_XX = ?3, ca1 = ?4, sterbedatum = ?5, "
                                     "sterbe_XX = '__________', ca2 = '      ' WHERE Counter = ?1"),
                      {db::Value(n), db::Value(geb), db::Value(maske), db::Value(ca1), db::Value(tod)});
        };
        person(1, "Johann Heinrich", "Ammerbach", "M", tag(1850, 5, 12), "__________", "ca    ", tag(1910, 3, 1), 2, 0);
        // The mask hides day and month: the stored 1 January 1820 is shown as "* 1820", so the
        // first of January never appears in a letter.
        person(2, "Georg", "Ammerbach", "M", tag(1820, 1, 1), "XX________", "      ", Datum_unbekannt, 0, 0);
        person(3, "Anna", "Wiegand", "W", tag(1852, 2, 3), "__________", "      ", Datum_unbekannt, 4, 5);
        // The qualifier is stored padded to six characters, and the padding must not reach the
        // letter: value 25 is expected as "um 09-07-1825".
        person(4, "Jakob", "Wiegand", "M", tag(1825, 7, 9), "__________", "um    ", Datum_unbekannt, 0, 0);
        person(5, "Maria", "Wiegand", "W", tag(1828, 1, 2), "__________", "      ", Datum_unbekannt, 0, 0);
        // One link from 1 to 3 with Art 'E'; the wizard test later counts exactly one entry in
        // Johann's spouse list.
        d.execute(QStringLiteral("INSERT INTO Daten_DS (Quelle, Ziel, Art) VALUES (1, 3, 'E')"));
        d.execute(QStringLiteral("INSERT INTO Ort (Counter, Name) VALUES (1, 'Lohra'), (2, 'Marburg')"));
        // Kinds 1, 4 and 5 are birth, marriage and death, as the table in Infotexte names them. A
        // birth or death event must carry the same day as the person's date column, since the
        // place comes from the event: 12-05-1850 stands in both, and value 12 becomes "Lohra".
        ereignis(10, 1, tag(1850, 5, 12), 1, {1});
        ereignis(11, 5, tag(1910, 3, 1), 2, {1});
        ereignis(12, 1, tag(1820, 1, 1), 1, {2});
        // The marriage is one event linked to both partners; values 22 and 23, "01-06-1875" and
        // "Lohra", come from it.
        ereignis(13, 4, tag(1875, 6, 1), 1, {1, 3});
        ereignis(14, 1, tag(1825, 7, 9), 2, {4});
        // Maria's event is of another day: her birth values stay empty.
        ereignis(15, 1, tag(1828, 1, 3), 2, {5});
    }

    // Inserts one event and links it to the given persons. Without an end date the unknown date is
    // stored with the mask "XXX_______"; with one, the same mask serves both dates, so a year-only
    // start also gives a year-only end. A place of 0 matches no row in Ort and leaves the event
    // without a place.
    void ereignis(qint64 n, int art, qint64 von, qint64 ort, std::initializer_list<qint64> personen, qint64 bis = Datum_unbekannt,
                  const char* maske = "__________")
    {
        kd().execute(QStringLiteral("INSERT INTO Ereignis (Counter, Art, datum_von, datum_von_xx, datum_bis, datum_bis_xx, Ort, "
                                    "Kurztext, Grund) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ' ', ' ')"),
                     {db::Value(n), db::Value(art), db::Value(von), db::Value(maske), db::Value(bis),
                      db::Value(bis == Datum_unbekannt ? "XXX_______" : maske), db::Value(ort)});
        // One link row per person, so the marriage with {1, 3} gets two. The lower-case role 'd'
        // matters: the life history test turns one link to 'D' and expects that event to vanish.
        for (qint64 p : personen)
            kd().execute(QStringLiteral("INSERT INTO Ereignis_DS (Quelle, Ziel, Ursprung) VALUES (?1, ?2, 'd')"),
                         {db::Value(p), db::Value(n)});
    }

    // Default details for a letter about Johann with Anna as spouse; 0 as second argument means no
    // spouse. The recipient holds a line break, which has to survive into value 6.
    A::Briefangaben angaben(qint64 person = 1, qint64 ehepartner = 3) const
    {
        A::Briefangaben a;
        a.person = person;
        a.ehepartner = ehepartner;
        a.empfaenger = QStringLiteral("Pfarramt\r\nKirchweg 2");
        a.betreff = QStringLiteral("Johann Heinrich Ammerbach");
        a.infotext = QStringLiteral("Schmied");
        // A fixed day keeps the date placeholder predictable: value 7 is "17-12-2026" whenever the
        // test runs.
        a.heute = QDate(2026, 12, 17);
        return a;
    }
};

// ---- composition ----

TEST_F(Brief, ValuesOfEveryPlaceholderGroup)
{
    const auto w = A::Werte_ermitteln(
        kd(), angaben(), QStringList{"Max", "Muster", "Hauptstr. 1", "12345", "Dorf", "D", "0123", "0456", "max@example.org"});
    // The rows follow the topics of a letter, so the numbers jump: the father's birth place is 30
    // and stands beside his birth date, 16. Together the rows cover each number from 1 to 31 once,
    // and a new placeholder needs a row here as well.
    const struct {
        int nr;
        const char* wert;
    } faelle[] = {
        {1, "Max Muster"},
        {2, "Hauptstr. 1"},
        {3, "12345 Dorf"},
        {4, "0456"},
        {5, "max@example.org"},
        {6, "Pfarramt\r\nKirchweg 2"},
        {7, "17-12-2026"},
        {8, "Johann Heinrich Ammerbach"},
        {9, "Johann Heinrich"},
        {10, "Ammerbach"},
        {11, "* ca 12-05-1850"},
        {12, "Lohra"},
        {13, "+ 01-03-1910"},
        {14, "Marburg"},
        {15, "Georg Ammerbach"},
        {16, "* 1820"},
        {30, "Lohra"},
        {17, "?????"},
        {18, ""},
        {31, ""},  // no mother
        {19, "Schmied"},
        {20, "Anna"},
        {21, "Wiegand"},
        {22, "01-06-1875"},
        {23, "Lohra"},
        {24, "Jakob Wiegand"},
        {25, "um 09-07-1825"},
        {29, "Marburg"},  // no "* " for the spouse's father
        {26, "Maria Wiegand"},
        {27, ""},
        {28, ""},  // a date without its event
    };
    // Placeholder numbers start at 1 and the array at 0, so value 21 is read from index 20. The
    // tests below index the array directly and are one lower than this table.
    for (const auto& f : faelle)
        EXPECT_EQ(w[size_t(f.nr - 1)], QString::fromUtf8(f.wert)) << f.nr;

    // The spouse's surname keeps the birth name she had before, as stored in braces; a birth name
    // equal to the surname (or none) is not repeated.
    const struct {
        // Names are stored with a trailing blank and the birth name in braces. "Ammerbach " with
        // "{Wiegand} " gives "Ammerbach (Wiegand)", while "{wiegand}" against "Wiegand " shows
        // that the comparison ignores case, braces and blanks.
        const char* nnamen;
        const char* geburtsname;
        const char* ehenachname;
    } ehe[] = {{"Ammerbach ", "{Wiegand} ", "Ammerbach (Wiegand)"},
               {"Wiegand ", "{wiegand}", "Wiegand"},
               {"Wiegand ", " ", "Wiegand"},
               {"Wiegand ", nullptr, "Wiegand"}};
    for (const auto& e : ehe) {
        // Each pass overwrites Anna's row. The last case binds a default Value in place of text,
        // so a column without a value must give the same result as one holding a single blank.
        kd().execute(
            QStringLiteral("UPDATE Daten SET nnamen = ?1, Geburtsname = ?2 WHERE Counter = 3"),
            {db::Value(QString::fromUtf8(e.nnamen)), e.geburtsname ? db::Value(QString::fromUtf8(e.geburtsname)) : db::Value()});
        EXPECT_EQ(A::Werte_ermitteln(kd(), angaben(), std::nullopt)[20], QString::fromUtf8(e.ehenachname)) << e.ehenachname;
    }

    // Without reg.dat the sender stays empty; without spouse the spouse values stay empty.
    const auto o = A::Werte_ermitteln(kd(), angaben(1, 0), std::nullopt);
    EXPECT_EQ(o[0], QString());
    EXPECT_EQ(o[1], QString());
    EXPECT_EQ(o[2], QString());
    EXPECT_EQ(o[3], QString());
    EXPECT_EQ(o[19], QString());
    // A missing spouse empties the spouse's own names, but the spouse's father still reads as
    // question marks, in the same way as an unknown parent of the person.
    EXPECT_EQ(o[23], QStringLiteral("?????"));
    // A person that does not exist leaves its values empty.
    const auto n = A::Werte_ermitteln(kd(), angaben(99, 0), std::nullopt);
    EXPECT_EQ(n[8], QString());
    EXPECT_EQ(n[14], QStringLiteral("?????"));
}

// Shows how empty values take their surroundings along. A paragraph whose placeholders are all
// empty disappears together with its label, and a connecting word such as " in " goes with the
// empty value behind it, so the letter does not ask about things with nothing to say.
TEST_F(Brief, MergedTextOfAPersonWithoutSpouseOrExactDate)
{
    // The rich text boxes are widgets, and Qt needs an application object before the first widget
    // is made.
    app();
    // Georg (2): a birth year only, no death, no spouse, no sender file.
    kd().execute(QStringLiteral("UPDATE Daten SET vnamen = 'Georg ', sterbedatum = ?1, sterbe_XX = 'XX________', ca2 = 'ca    ' "
                                "WHERE Counter = 2"),
                 {db::Value(tag(1890, 1, 1))});
    // Kind 5 on the stored death day, with place 0. The date is therefore printed and the place
    // stays empty, which drops " in " from the line about the death.
    ereignis(16, 5, tag(1890, 1, 1), 0, {2});
    const auto w = A::Werte_ermitteln(kd(), angaben(2, 0), std::nullopt);
    // Names are stored with a trailing blank: the father's name has one blank between its parts.
    EXPECT_EQ(A::Werte_ermitteln(kd(), angaben(1, 0), std::nullopt)[14], QStringLiteral("Georg Ammerbach"));
    rtf::RichTextBox box;
    box.setTextRTF(QStringLiteral(
        "{\\rtf1\\ansi {\\b <<Ahnevorname>> <<Ahnenachname>>}\\par geboren: <<Ahne*>> in <<Ahne*ort>>\\par "
        "gestorben: <<Ahne+>> in <<Ahne+ort>>\\par Ehepartner: <<Ehevorname>> <<Ehenachname>>, Heirat <<Ehedatum>> in <<Eheort>>"
        "\\par Mutter: <<Ahnmutter>> <<Ahnmutter*>> <<Ahnmutter*ort>>\\par Mit Dank\\par <<Absendername>>}"));
    A::Platzhalter_ersetzen(box, w);
    EXPECT_EQ(box.text(), QStringLiteral("Georg Ammerbach\r\ngeboren: * 1820 in Lohra\r\ngestorben: + ca 1890\r\n"
                                         "Mutter: ?????\r\nMit Dank"));

    // With a spouse but no marriage date or place, and a person without a birth event.
    std::array<QString, 31> v;
    // Filled by hand so that the spouse's names exist while the marriage date and place are empty,
    // a mix the database rows above do not offer. The indexes are the placeholder numbers less
    // one: 19 and 20 are the spouse's names, 11 the birth place.
    v[19] = QStringLiteral("Anna");
    v[20] = QStringLiteral("Wiegand");
    v[11] = QStringLiteral("Lohra");
    rtf::RichTextBox zwei;
    zwei.setTextRTF(QStringLiteral("{\\rtf1\\ansi Ehepartner: <<Ehevorname>> <<Ehenachname>>, Heirat <<Ehedatum>> in <<Eheort>>"
                                   "\\par geboren: <<Ahne*>> in <<Ahne*ort>>}"));
    A::Platzhalter_ersetzen(zwei, v);
    // The spouse line is kept up to the name and loses ", Heirat" with both empty values. In the
    // second line the date is empty but the place is not, so "in" remains in front of "Lohra".
    EXPECT_EQ(zwei.text(), QStringLiteral("Ehepartner: Anna Wiegand\r\ngeboren: in Lohra"));

    // The shipped templates' shape: an empty paragraph between the closing words and the sender.
    rtf::RichTextBox drei;
    drei.setTextRTF(
        QStringLiteral("{\\rtf1\\ansi geboren: <<Ahne*>> in <<Ahne*ort>>\\par Mit Dank\\par\\par <<Absendername>>\\par}"));
    A::Platzhalter_ersetzen(drei, v);
    // Removing the sender's paragraph must not swallow the empty one before it in a way that
    // changes the closing words: the text ends with "Mit Dank" and one line break.
    EXPECT_EQ(drei.text(), QStringLiteral("geboren: in Lohra\r\nMit Dank\r\n"));
}

// The degree signs mark the call name inside the stored first names and must not be seen in any
// output. The same cleaned name is checked along three paths: the proposed subject, the stored
// title and the placeholders of person, spouse and spouse's father.
TEST_F(Brief, SubjectLetterAndTitleReadTheNamesWithoutCallNameMarkers)
{
    app();
    // Call names as the data sheet stores them, in the default markers; the title's dates come from
    // the date columns (birth with the qualifier "ca"), not from the list name's padded blocks.
    kd().execute(QStringLiteral("UPDATE Daten SET vnamen = '°Johann° Heinrich ', Listname = ?1 WHERE Counter = 1"),
                 {db::Value(QStringLiteral("Ammerbach").leftJustified(30) +
                            QStringLiteral("°Johann° Heinrich").leftJustified(20) + QStringLiteral("*12-05-1850  †01-03-1910"))});
    kd().execute(QStringLiteral("UPDATE Daten SET vnamen = 'Anna °Maria° ' WHERE Counter = 3"));
    kd().execute(QStringLiteral("UPDATE Daten SET vnamen = '°Jakob° ' WHERE Counter = 4"));
    const std::optional<QString> betreff = A::Betreff_vorschlag(kd(), 1);
    // Stops the test when no subject is returned, because the lines below dereference the
    // optional.
    ASSERT_TRUE(betreff);
    EXPECT_EQ(*betreff, QStringLiteral("Johann Heinrich Ammerbach"));
    // The title joins the template's name, the subject and the life dates. Here the signs stand
    // directly before the date or its qualifier, "*ca 12-05-1850", unlike the placeholder value,
    // which has a blank after the star.
    EXPECT_EQ(A::Titel_bilden(kd(), 1, QStringLiteral("Geburtsurkunde"), *betreff),
              QStringLiteral("Anfrage Geburtsurkunde: Johann Heinrich Ammerbach *ca 12-05-1850 †01-03-1910"));

    // The subject is handed over in the letter's details and comes back as placeholder 8.
    // Betreff_vorschlag only proposes it, so a user's own wording can take its place.
    A::Briefangaben a = angaben();
    a.betreff = *betreff;
    rtf::RichTextBox box;
    box.setTextRTF(
        QStringLiteral("{\\rtf1\\ansi Betreff: <<Betreff>>\\par <<Ahnevorname>> <<Ahnenachname>>, Vater: <<Ahnvater>>, "
                       "Mutter: <<Ahnmutter>>\\par Ehefrau: <<Ehevorname>> <<Ehenachname>>, ihr Vater <<Ehevater>>}"));
    A::Platzhalter_ersetzen(box, A::Werte_ermitteln(kd(), a, std::nullopt));
    // The missing mother stands as question marks, as an enquiry asks for her.
    EXPECT_EQ(box.text(),
              QStringLiteral("Betreff: Johann Heinrich Ammerbach\r\nJohann Heinrich Ammerbach, Vater: Georg Ammerbach, "
                             "Mutter: ?????\r\nEhefrau: Anna Maria Wiegand, ihr Vater Jakob Wiegand"));
}

TEST_F(Brief, SenderFileIsReadAsQuotedCp1252Lines)
{
    const QString datei = dir.filePath(QStringLiteral("reg.dat"));
    // In cp1252 "ö" and "ß" are one byte each; reading the file as UTF-8 would spoil "Jörg" and
    // "Groß". The quotes around each line belong to the file format and are gone from the result.
    datei_schreiben(datei, cp1252::encode(QStringLiteral("\"Jörg\"\r\n\"Groß\"\r\n\"Weg 1\"\r\n\"35037\"\r\n\"Marburg\"\r\n")));
    const auto z = A::Absender_lesen(datei);
    ASSERT_TRUE(z);
    EXPECT_EQ(*z, (QStringList{"Jörg", "Groß", "Weg 1", "35037", "Marburg"}));
    const auto w = A::Werte_ermitteln(kd(), angaben(), z);
    EXPECT_EQ(w[0], QStringLiteral("Jörg Groß"));
    EXPECT_EQ(w[3], QString());  // lines the file lacks are empty
    // A file that does not exist gives an empty optional, not an empty list, and Werte_ermitteln
    // accepts that optional directly as its sender argument.
    EXPECT_FALSE(A::Absender_lesen(dir.filePath(QStringLiteral("fehlt.dat"))));
}

TEST_F(Brief, ReplacingKeepsTheFormatIgnoresCaseAndDoesNotReplaceAValueAgain)
{
    app();
    rtf::RichTextBox box;
    // The placeholders are written in lower and upper case on purpose, and the bold group
    // surrounds just the subject, so both the search and the taking over of formats are exercised
    // in one line.
    box.setTextRTF(QStringLiteral("{\\rtf1\\ansi Betreff: {\\b <<betreff>>} am <<DATUM>>\\par <<Infotext>> und <<Ahnvater>>}"));
    std::array<QString, 31> w;
    w[7] = QStringLiteral("Anfrage");
    w[6] = QStringLiteral("17-12-2026");
    // This value itself looks like a placeholder. It has to arrive in the text literally:
    // replacing it once more would insert the value into itself. Ahnvater stays empty here, so "
    // und " disappears with it.
    w[18] = QStringLiteral("<<Infotext>> bleibt");
    A::Platzhalter_ersetzen(box, w);
    EXPECT_EQ(box.text(), QStringLiteral("Betreff: Anfrage am 17-12-2026\r\n<<Infotext>> bleibt"));
    // The value takes the bold of its place; read back from RTF it still is bold.
    rtf::RichTextBox zurueck;
    // Going through RTF checks that the format is written out as well and not merely held in the
    // first box; the stored and printed letter is passed on as RTF.
    zurueck.setTextRTF(box.textRTF());
    const int p = zurueck.find(QStringLiteral("Anfrage"));
    ASSERT_GE(p, 0);
    zurueck.setSelStart(p);
    zurueck.setSelLength(7);
    // The property returns an optional, so comparing with a filled optional also fails when there
    // is no value. The word "am" is tested next to show that the bold ends where the placeholder
    // ended.
    EXPECT_EQ(zurueck.selBold(), std::optional<bool>(true));
    zurueck.setSelStart(zurueck.find(QStringLiteral("am")));
    zurueck.setSelLength(2);
    EXPECT_EQ(zurueck.selBold(), std::optional<bool>(false));
}

// ---- templates ----

TEST_F(Brief, TemplateFolderListsAndConfinesNames)
{
    const QString ordner = dir.filePath(QStringLiteral("Anschreiben"));
    // "1.rtf" and "2.rtf" hold the letter's header and footer, as the wizard tests below use them,
    // and must not be offered as letters. "A.RTF" shows that the extension is matched in either
    // case, and the text file is left out.
    for (const char* n : {"1.rtf", "2.rtf", "b Vorlage.rtf", "A.RTF", "notiz.txt"})
        datei_schreiben(ordner + u'/' + QLatin1String(n), "{\\rtf1\\ansi x}");
    QStringList namen;
    for (const A::Vorlage& v : A::Vorlagen_auflisten(ordner))
        namen << v.name;
    EXPECT_EQ(namen, (QStringList{"A", "b Vorlage"}));

    // Unsuitable characters become blanks and the ends are trimmed. "St. Peter" gets a second
    // blank in place of the dot, "../../etc/passwd" shrinks to "etc passwd", and " ./ " has
    // nothing left and is reported as Leer. "a" counts as taken by "A.RTF", so the answer is the
    // same on file systems that do and do not distinguish case.
    const struct {
        const char* eingabe;
        A::Neuer_Name::Ergebnis ergebnis;
        const char* name;
    } faelle[] = {
        {"St. Peter", A::Neuer_Name::Frei, "St  Peter"},  // the dot becomes a blank
        {"../../etc/passwd", A::Neuer_Name::Frei, "etc passwd"},
        {"A", A::Neuer_Name::Vorhanden, "A"},
        {"a", A::Neuer_Name::Vorhanden, "a"},
        {" ./ ", A::Neuer_Name::Leer, ""},
    };
    for (const auto& f : faelle) {
        const A::Neuer_Name n = A::Vorlagenname_pruefen(ordner, QString::fromUtf8(f.eingabe));
        EXPECT_EQ(n.ergebnis, f.ergebnis) << f.eingabe;
        EXPECT_EQ(n.name, QString::fromUtf8(f.name)) << f.eingabe;
        if (n.ergebnis == A::Neuer_Name::Frei) {
            // The path is defined for the free name alone, and its directory must be the template
            // folder itself, not one above or below it.
            EXPECT_EQ(QFileInfo(n.pfad).absolutePath(), QFileInfo(ordner).absoluteFilePath()) << f.eingabe;
        }
    }
    // A name that leads out of the folder gets no path at all.
    for (const char* n : {"../x", "a/b", "..", "x\\..\\..\\y"})
        EXPECT_EQ(A::Vorlagenpfad(ordner, QString::fromUtf8(n)), QString()) << n;
}

// ---- information texts ----

class Infotexte : public Brief {
protected:
    // The table of event kinds that Lebenslauf_text takes as an argument; the sentences are built
    // from these words, so the test does not depend on texts from a database.
    Ereignisarten arten;
    void SetUp() override
    {
        Brief::SetUp();
        // After the number and the name come the words before the person and the words after.
        // "Heirat von" and "mit" frame the couple, "Auswanderung von" and "nach Amerika!" the
        // traveller. The exclamation mark is deliberate: such a sentence already has its end, and
        // no full stop may follow.
        arten.zeilen = {{1, "Geburt", "Geburt von", "", "", {}, {}, {}},
                        {4, "Heirat", "Heirat von", "mit", "", {}, {}, {}},
                        {5, "Tod", "Tod von", "", "", {}, {}, {}},
                        {7, "Wanderung", "Auswanderung von", "nach Amerika!", "", {}, {}, {}}};
    }
};

// The events are inserted out of date order, so the order of the lines has to come from the dates.
// One text is compared as a whole because blanks, line breaks and the place of the sources all
// matter to the letter.
TEST_F(Infotexte, LifeHistoryInDateOrderWithSourcesAndPunctuation)
{
    ereignis(20, 7, tag(1850, 1, 1), 0, {1}, tag(1855, 1, 1));
    ereignis(21, 7, tag(1860, 3, 4), 0, {1}, tag(1860, 3, 4));                // equal dates: once
    ereignis(22, 7, Datum_unbekannt, 0, {1}, Datum_unbekannt, "XXX_______");  // no date: last
    // The mask applies to both ends of the span, hence "__-__-1830-__-__-1831" in the first form
    // and "1830-1831" in the second.
    ereignis(23, 7, tag(1830, 1, 1), 0, {1}, tag(1831, 1, 1), "XX________");
    kd().execute(QStringLiteral("INSERT INTO Dokument (Counter, Listentext, Dokref) VALUES (1, 'Kirchenbuch ', 'S. 12 ')"));
    kd().execute(QStringLiteral("INSERT INTO Referenz (Counter, Name) VALUES (1, 'Notiz ')"));
    // The first three rows belong to event 10, the birth: a document, a reference, and a document
    // number 9 that has no row and must leave no line. The fourth belongs to person 1 and is read
    // by Dokumentverweise_text instead, so it does not appear in the life history.
    kd().execute(QStringLiteral("INSERT INTO Quellen_DS (Quelle, Art_Quelle, Ziel, Art_Ziel) VALUES (10, 'E', 1, 'U'), "
                                "(10, 'E', 1, 'R'), (10, 'E', 9, 'U'), (1, 'D', 1, 'U')"));
    // A link with the upper-case role is not used.
    kd().execute(QStringLiteral("UPDATE Ereignis_DS SET Ursprung = 'D' WHERE Ziel = 11"));
    // The dates as stored, unknown parts as "__" ([Ereignisse] Unterstrichdatum = 0).
    setIni(QStringLiteral("Ereignisse"), QStringLiteral("Unterstrichdatum"), QStringLiteral("0"));
    const QString t = A::Lebenslauf_text(kd(), arten, 1);
    const QString n = QStringLiteral("\r\n");
    // The source lines follow their event as "{D}" with title and reference, then "{R}", and a
    // blank line closes the group. Sentences built without their own end mark get ". ", those
    // ending in "!" get nothing. Johann's death is missing because its link carries the upper-case
    // role.
    EXPECT_EQ(t, QStringLiteral("Lebenslauf:") + n +
                     QStringLiteral("__-__-1830-__-__-1831 Auswanderung von Johann Heinrich Ammerbach nach Amerika!") + n +
                     QStringLiteral("01-01-1850-01-01-1855 Auswanderung von Johann Heinrich Ammerbach nach Amerika!") + n +
                     QStringLiteral("12-05-1850 Geburt von Johann Heinrich Ammerbach in Lohra. ") + n +
                     QStringLiteral("{D}Kirchenbuch#S. 12") + n + QStringLiteral("{R}Notiz") + n + n +
                     QStringLiteral("04-03-1860 Auswanderung von Johann Heinrich Ammerbach nach Amerika!") + n +
                     QStringLiteral("01-06-1875 Heirat von Johann Heinrich Ammerbach in Lohra mit Anna Wiegand. ") + n +
                     QStringLiteral("__________ Auswanderung von Johann Heinrich Ammerbach nach Amerika!") + n);
    // As the letter's person line reads them (the setting's default 1): "1830", not "__-__-1830";
    // an event without a date has no date in front.
    setIni(QStringLiteral("Ereignisse"), QStringLiteral("Unterstrichdatum"), QStringLiteral("1"));
    const QStringList zeilen = A::Lebenslauf_text(kd(), arten, 1).split(n);
    EXPECT_EQ(zeilen.value(1), QStringLiteral("1830-1831 Auswanderung von Johann Heinrich Ammerbach nach Amerika!"));
    EXPECT_EQ(zeilen.value(2), QStringLiteral("01-01-1850-01-01-1855 Auswanderung von Johann Heinrich Ammerbach nach Amerika!"));
    EXPECT_EQ(zeilen.value(9), QStringLiteral("Auswanderung von Johann Heinrich Ammerbach nach Amerika!"));
    EXPECT_EQ(A::Dokumentverweise_text(kd(), 1), QStringLiteral("Dokumentenverweise:") + n + QStringLiteral("Kirchenbuch") + n +
                                                     QStringLiteral(" Referenz:S. 12") + n);
    // Without events, as without documents, the result is wholly empty, heading included, so
    // nothing is added to the letter for an empty topic.
    EXPECT_EQ(A::Lebenslauf_text(kd(), arten, 99), QString());
    EXPECT_EQ(A::Dokumentverweise_text(kd(), 2), QString());
}

// Guards against a limit on the number of events: a history cut short would lose the latest ones,
// which is why the last day is looked for besides the count.
TEST_F(Infotexte, LifeHistoryKeepsEveryOneOfManyEvents)
{
    // tag() gives a day number, so adding i moves on by days. The last event is 1 January 1700
    // plus 299 days; 1700 was not a leap year, which makes it 27 October.
    for (int i = 0; i < 300; ++i)
        ereignis(1000 + i, 7, tag(1700, 1, 1) + i, 0, {2});
    const QString t = A::Lebenslauf_text(kd(), arten, 2);
    EXPECT_EQ(t.count(QStringLiteral("Auswanderung")), 300);
    EXPECT_TRUE(t.contains(QStringLiteral("27-10-1700")));  // the last of the 300 days
}

// ---- storing ----

class Ablage : public Brief {
protected:
    // The address collection is a database of its own beside kd(). The letter's details carry a
    // plain pointer to it, so it has to stay open for as long as such details are used.
    std::shared_ptr<db::Database> bank;
    void SetUp() override
    {
        Brief::SetUp();
        bank = db::Database::open(dir.filePath(QStringLiteral("Adressen.mdb")), db::Database::Options{false, false, true});
        // The tables must exist before the rows below are inserted. The two addresses differ in
        // kind, country and name, so that each filter can pick exactly one, and the second has an
        // apostrophe in its name.
        SchemaBegleit::anlegen(*bank, SchemaBegleit::Datenbank::Adressen);
        bank->execute(QStringLiteral("INSERT INTO Adressen (Counter, Listenname, Adresse, Memo, Art, Land) VALUES "
                                     "(1, 'Pfarramt Lohra ', 'Pfarramt\nLohra', 'Kirchenbücher', 'Pfarramt ', 'Deutschland '), "
                                     "(2, 'Archiv O''Hara ', 'Archiv', ' ', 'Archiv ', 'Irland ')"));
    }
    // Details of a letter as the wizard would pass them for storing. The information text is
    // longer than its column's limit on purpose, and the time is fixed so that the stored date can
    // be compared.
    A::Ablage ablage() const
    {
        A::Ablage a;
        a.titel = QStringLiteral("Anfrage");
        a.betreff = QStringLiteral("Johann");
        a.infotext = QString(300, u'x');
        a.brief_rtf = QStringLiteral("{\\rtf1\\ansi Brief}");
        a.adressenquelle = bank.get();
        a.adresse = 1;
        a.jetzt = QDateTime(QDate(2026, 12, 17), QTime(11, 30));
        return a;
    }
    qint64 zahl(const QString& sql) { return kd().scalar(sql).toInt(); }
};

// The first call creates three rows: document, copied address and the link between them. The
// second gets the document number back and has to find all three again, so printing twice in one
// opening does not double anything.
TEST_F(Ablage, DocumentAddressAndLinkAreWrittenOnceAndUpdatedByTheSecondPrint)
{
    A::Ablage a = ablage();
    const A::Ablageergebnis r = A::Brief_ablegen(kd(), a);
    EXPECT_EQ(r.dokument, 1);
    EXPECT_EQ(r.adresse, 1);
    auto ds = kd().openDynaset(QStringLiteral("SELECT * FROM Dokument WHERE Counter = 1"));
    ASSERT_EQ(ds->recordCount(), 1);
    ds->moveFirst();
    EXPECT_EQ(ds->field(QStringLiteral("Listentext")).text(), QStringLiteral("Anfrage "));
    EXPECT_EQ(ds->field(QStringLiteral("Dokref")).text(), QStringLiteral("Johann "));
    // Of the 300 characters 254 are kept and one blank is added, which makes 255 in all. The blank
    // at the end is the same rule that gives "Anfrage " and "Johann " above.
    EXPECT_EQ(ds->field(QStringLiteral("Anmerkung")).text(), QString(254, u'x') + u' ');
    EXPECT_EQ(ds->field(QStringLiteral("Dok_Art")).text(), QStringLiteral("A"));
    EXPECT_EQ(ds->field(QStringLiteral("Vorlage")).text(), QStringLiteral("O"));
    EXPECT_EQ(ds->field(QStringLiteral("datum_xx")).text(), QStringLiteral("__________"));
    EXPECT_EQ(ds->field(QStringLiteral("ca")).text(), QStringLiteral("     "));
    // The date column holds the day number without a time of day: half past eleven leaves no
    // fraction in the value.
    EXPECT_EQ(ds->field(QStringLiteral("Datum")).toDouble(), double(tag(2026, 12, 17)));
    EXPECT_EQ(ds->field(QStringLiteral("marker")).toInt(), 1);
    EXPECT_EQ(ds->field(QStringLiteral("Text")).text(), a.brief_rtf);
    EXPECT_EQ(kd().scalar(QStringLiteral("SELECT Adresse FROM Adressen WHERE Counter = 1")).text(),
              QStringLiteral("Pfarramt\nLohra"));

    // Printing again in the same opening: the same document, rewritten; one link.
    a.dokumentnummer = r.dokument;
    // An empty title is stored as a single blank, not as an empty text, and it overwrites the
    // earlier "Anfrage ".
    a.titel.clear();
    a.brief_rtf = QStringLiteral("{\\rtf1\\ansi Zweiter}");
    A::Brief_ablegen(kd(), a);
    EXPECT_EQ(zahl(QStringLiteral("SELECT COUNT(*) FROM Dokument")), 1);
    EXPECT_EQ(kd().scalar(QStringLiteral("SELECT Listentext FROM Dokument")).text(), QStringLiteral(" "));
    EXPECT_EQ(zahl(QStringLiteral("SELECT COUNT(*) FROM Adressen")), 1);
    EXPECT_EQ(zahl(QStringLiteral("SELECT COUNT(*) FROM Quellen_DS WHERE Quelle = 1 AND Art_Quelle = 'A' AND Ziel = 1 "
                                  "AND Art_Ziel = 'U'")),
              1);
}

// Goes through the choices independently. The link needs both ends in the current database, so
// leaving out either the document or the copied address leaves it out too.
TEST_F(Ablage, EachBoxUntickedOwnAddressesAndTheMarkSetting)
{
    A::Ablage a = ablage();
    a.dokument = false;
    EXPECT_EQ(A::Brief_ablegen(kd(), a).dokument, 0);
    EXPECT_EQ(zahl(QStringLiteral("SELECT COUNT(*) FROM Dokument")), 0);
    // This copied address stays in the database and is the address number 1 that the last part of
    // the test uses as its own.
    EXPECT_EQ(zahl(QStringLiteral("SELECT COUNT(*) FROM Adressen")), 1);  // copied all the same
    EXPECT_EQ(zahl(QStringLiteral("SELECT COUNT(*) FROM Quellen_DS")), 0);

    // A fresh set of details, because the previous one had the document switched off. Without
    // copying, the chosen address exists just in the other database, and a link to it would point
    // to a number with another meaning here.
    a = ablage();
    a.adresse_kopieren = false;
    a.marker = 0;
    A::Brief_ablegen(kd(), a);
    EXPECT_EQ(zahl(QStringLiteral("SELECT marker FROM Dokument")), 0);
    EXPECT_EQ(zahl(QStringLiteral("SELECT COUNT(*) FROM Quellen_DS")), 0);

    // Own addresses as source: the chosen own address is linked, nothing is copied.
    a = ablage();
    // The source is now the current database itself. The count of addresses stays at 1 and the
    // given number is returned unchanged, which shows that the row is used and not duplicated.
    a.adressenquelle = &kd();
    a.adresse = 1;
    const A::Ablageergebnis r = A::Brief_ablegen(kd(), a);
    EXPECT_EQ(zahl(QStringLiteral("SELECT COUNT(*) FROM Adressen")), 1);
    EXPECT_EQ(r.adresse, 1);
    EXPECT_EQ(zahl(QStringLiteral("SELECT COUNT(*) FROM Quellen_DS WHERE Ziel = %1").arg(r.dokument)), 1);
}

// Storing is all or nothing. A document without its link, or an address copied for a letter that
// was not stored, would be left for the user to find and clear up.
TEST_F(Ablage, ARefusedWriteLeavesNothing)
{
    // The trigger refuses the link row, and the link is what ties document and address together.
    // Both counts being 0 afterwards shows that rows written before the refusal were taken back.
    kd().execute(QStringLiteral("CREATE TRIGGER nein BEFORE INSERT ON Quellen_DS BEGIN SELECT RAISE(ABORT, 'nein'); END"));
    EXPECT_THROW(A::Brief_ablegen(kd(), ablage()), db::Error);
    EXPECT_EQ(zahl(QStringLiteral("SELECT COUNT(*) FROM Dokument")), 0);
    EXPECT_EQ(zahl(QStringLiteral("SELECT COUNT(*) FROM Adressen")), 0);
}

TEST_F(Ablage, AddressFilterBindsQuotesAndKeepsTheWildcard)
{
    // Runs the query against the address database and collects the names it finds. The query comes
    // as text plus separate values, and both have to be passed on together.
    const auto treffer = [&](const QString& such, const QString& art, const QString& land) {
        const Abfrage a = A::Adressenfilter_abfrage(such, art, land);
        QStringList l;
        intern::Zeilen(*bank, a.sql, a.werte,
                       [&](const db::Dynaset& d) { l << d.field(QStringLiteral("Listenname")).text().trimmed(); });
        return l;
    };
    EXPECT_EQ(treffer(QStringLiteral("O'Hara"), QString(), QString()), QStringList{"Archiv O'Hara"});
    // The star stands for any run of characters, so "Pf*Lo" spans "Pfarramt Lohra", and the search
    // text need not reach the end of the name.
    EXPECT_EQ(treffer(QStringLiteral("Pf*Lo"), QString(), QString()), QStringList{"Pfarramt Lohra"});
    EXPECT_EQ(treffer(QString(), QStringLiteral("Archiv"), QString()), QStringList{"Archiv O'Hara"});
    EXPECT_EQ(treffer(QString(), QString(), QStringLiteral("Deutschland")), QStringList{"Pfarramt Lohra"});
    // The quotes are part of the text looked for and do not end it. No name contains that text, so
    // the list is empty instead of holding both addresses.
    EXPECT_EQ(treffer(QStringLiteral("x' OR '1'='1"), QString(), QString()), QStringList{});
    // The choices for a filter box: the values of the column without their trailing blanks, in
    // order, with a blank first that stands for no restriction.
    EXPECT_EQ(A::Adressen_werte(*bank, QStringLiteral("Art")), (QStringList{" ", "Archiv", "Pfarramt"}));
}

// ---- the wizard ----

class Assistent : public Ablage {
protected:
    // Answers the program's questions in place of a user: tests queue answers or inputs and
    // afterwards count how often a text was asked.
    Fragen fragen;
    std::unique_ptr<Anschreibenform> f;
    // Files and rows are prepared before the form is made, so that it finds them from the start.
    // The address database is closed here and used by the form as a file, so ablage() with its
    // pointer to the bank is not meant for tests of this fixture.
    void SetUp() override
    {
        Ablage::SetUp();
        bank->close();
        // An apostrophe in the surname tests the person filter in the same way as "O'Hara" does
        // for addresses. She or he has no dates, spouse or events, so the title and the panels can
        // be seen in their empty form.
        testhilfe::Person_anlegen(kd(), 7, "Sean", "O'Brien", "M");
        datei_schreiben(dir.filePath(QStringLiteral("Anschreiben/Anfrage.rtf")),
                        "{\\rtf1\\ansi {\\b <<Ahnevorname>>} an <<Empfangadresse>>, <<Betreff>>: <<Infotext>>}");
        // Header and footer are taken from these two fixed names. The header contains nothing but
        // a label and the sender, so without a sender file it becomes empty.
        datei_schreiben(dir.filePath(QStringLiteral("Anschreiben/1.rtf")), "{\\rtf1\\ansi Kopf <<Absendername>>}");
        datei_schreiben(dir.filePath(QStringLiteral("Anschreiben/2.rtf")), "{\\rtf1\\ansi Fuss <<betreff>>}");
        f = std::make_unique<Anschreibenform>(Programm::zustand(), Datenbankmodul::offen());
        f->resize(900, 700);
        f->show();
    }
    // The form goes first, while the database is still there, then the print window, which lives
    // beyond the form. The save state is held outside both and is set back so that the next test
    // does not start with a change pending. The base fixture comes last.
    void TearDown() override
    {
        f.reset();
        Druckausgabeform::entladen();
        Speichern_Status(0, -1);
        Ablage::TearDown();
    }
    QStringList personen() const
    {
        QStringList l;
        for (int i = 0; i < kind<QListWidget>(f, "Liste_Personen")->count(); ++i)
            l << kind<QListWidget>(f, "Liste_Personen")->item(i)->text();
        return l;
    }
    int zeile(const char* text) const { return zeile(f.get(), text); }
    // Finds a person by the beginning of the list text and returns -1 when there is none; passing
    // that to setCurrentRow leaves the list without a current row.
    static int zeile(const Anschreibenform* w, const char* text)
    {
        for (int i = 0; i < kind<QListWidget>(w, "Liste_Personen")->count(); ++i)
            if (kind<QListWidget>(w, "Liste_Personen")->item(i)->text().startsWith(QLatin1String(text)))
                return i;
        return -1;
    }
    // Person 1, the template, page 5 with the composed letter.
    void bis_seite_5() { bis_seite_5(f.get()); }
    // Follows the order a user has to keep: person, then template, then the page that composes the
    // letter. It is static and takes the form as an argument so that it also serves a wizard
    // opened inside the main window.
    static void bis_seite_5(Anschreibenform* w)
    {
        kind<QListWidget>(w, "Liste_Personen")->setCurrentRow(zeile(w, "Ammerbach, Johann"));
        kind<Ui::Assistent>(w, "Wizard")->setAktuelleSeite(2);
        // Row 0 is "Anfrage", the one template in the list, since "1.rtf" and "2.rtf" are not
        // shown.
        kind<QListWidget>(w, "Artdesschreibens")->setCurrentRow(0);
        kind<Ui::Assistent>(w, "Wizard")->setAktuelleSeite(5);
    }
};

TEST_F(Assistent, PersonFilterBindsQuotesKeepsWildcardsAndOneBoxOfEachPairTicked)
{
    // Five members of the family and Sean O'Brien. The filter is applied by calling
    // filter_Personen, as setting the text in the box does not do it here.
    EXPECT_EQ(personen().size(), 6);
    kind<QLineEdit>(f, "Presse", 0)->setText(QStringLiteral("O'Brien"));
    f->filter_Personen();
    EXPECT_EQ(personen(), QStringList{"O'Brien, Sean"});
    kind<QLineEdit>(f, "Presse", 0)->setText(QStringLiteral("Amm*Jo"));
    f->filter_Personen();
    EXPECT_EQ(personen(), QStringList{"Ammerbach, Johann Heinrich"});
    // The box is rewritten with a star at both ends, so the pattern is found anywhere in the name,
    // and the user sees what was searched.
    EXPECT_EQ(kind<QLineEdit>(f, "Presse", 0)->text(), QStringLiteral("*Amm*Jo*"));
    // Every word anywhere in the names, in any order and case.
    kind<QLineEdit>(f, "Presse", 0)->setText(QStringLiteral("heinrich AMMERBACH"));
    f->filter_Personen();
    EXPECT_EQ(personen(), QStringList{"Ammerbach, Johann Heinrich"});
    kind<QLineEdit>(f, "Presse", 0)->clear();

    // Unticking the only ticked box of a pair ticks the other.
    kind<QCheckBox>(f, "geschlechtfilter", 1)->click();
    // With both boxes of a pair empty the list could not show anyone, so one must stay ticked. Sex
    // 0 is the men's box: the women are gone from the list, and clicking it again leaves Anna and
    // Maria.
    EXPECT_TRUE(kind<QCheckBox>(f, "geschlechtfilter", 0)->isChecked());
    EXPECT_FALSE(personen().contains(QStringLiteral("Wiegand, Anna")));
    kind<QCheckBox>(f, "geschlechtfilter", 0)->click();
    EXPECT_TRUE(kind<QCheckBox>(f, "geschlechtfilter", 1)->isChecked());
    EXPECT_EQ(personen(), (QStringList{"Wiegand, Anna", "Wiegand, Maria"}));
    kind<QCheckBox>(f, "Datumfilter", 0)->click();
    EXPECT_TRUE(kind<QCheckBox>(f, "Datumfilter", 1)->isChecked());

    // Enter in a date box completes it; an invalid date is refused with text 1061.
    const struct {
        // Gaps are filled from the first day of the period. A missing day becomes 01; with a
        // missing month the day 15 means nothing any more and falls back to 01 as well; a date
        // left wholly open stays open.
        const char* ein;
        const char* aus;
    } daten[] = {{"__-05-1850", "01-05-1850"}, {"15-__-1850", "01-01-1850"}, {"__-__-____", "__-__-____"}};
    for (const auto& d : daten) {
        kind<QLineEdit>(f, "Presse_Datum", 0)->setText(QString::fromLatin1(d.ein));
        f->datum_eingabe(0);
        EXPECT_EQ(kind<QLineEdit>(f, "Presse_Datum", 0)->text(), QString::fromLatin1(d.aus));
    }
    kind<QLineEdit>(f, "Presse_Datum", 0)->setText(QStringLiteral("31-02-1850"));
    f->datum_eingabe(0);
    // Exactly one question in total also proves that the three completed dates above were accepted
    // without one.
    EXPECT_EQ(fragen.anzahl(T(1061)), 1);
}

TEST_F(Assistent, LetterIsComposedKeptAndDiscardedOnlyWhenTheUserSaysSo)
{
    // With this setting a newly stored letter gets marker 0, which is checked after printing; the
    // storing tests above show 1 as the default.
    setIni(QStringLiteral("Ansicht"), QStringLiteral("NeueMarkieren"), QStringLiteral("0"));
    bis_seite_5();
    EXPECT_EQ(kind<QLineEdit>(f, "Betrefftext")->text(), QStringLiteral("Johann Heinrich Ammerbach"));
    // the title carries the life dates from the date columns, the birth's qualifier in front
    EXPECT_EQ(kind<QLineEdit>(f, "Titeltext")->text(), QStringLiteral("Anfrage: Johann Heinrich Ammerbach *ca 12-05-1850 ") +
                                                           QChar(0x2020) + QStringLiteral("01-03-1910"));
    EXPECT_FALSE(kind<QListWidget>(f, "Ehepartnerliste")->isHidden());
    EXPECT_EQ(kind<QListWidget>(f, "Ehepartnerliste")->count(), 1);
    const QString brief = kind<rtf::RichTextBox>(f, "Brieftext", 0)->text();
    // The address preview holds the plain address with one blank after it; the empty info text
    // takes its ": " along, the header without a sender file has nothing to say.
    EXPECT_EQ(brief, QStringLiteral("Johann Heinrich an Archiv , Johann Heinrich Ammerbach"));
    EXPECT_EQ(kind<rtf::RichTextBox>(f, "Kopftext")->text(), QString());
    EXPECT_EQ(kind<rtf::RichTextBox>(f, "Fusstext")->text(), QStringLiteral("Fuss Johann Heinrich Ammerbach"));

    // The user's edits stay on the way back to page 3 and forth; the subject is kept.
    kind<rtf::RichTextBox>(f, "Brieftext", 0)->setText(QStringLiteral("Eigener Text"));
    kind<QLineEdit>(f, "Betrefftext")->setText(QStringLiteral("Mein Betreff"));
    // Going back must not propose the subject again, and coming forward must not compose the
    // letter again, or the user's own words would be lost on each turn of a page.
    kind<Ui::Assistent>(f, "Wizard")->setAktuelleSeite(3);
    EXPECT_EQ(kind<QLineEdit>(f, "Betrefftext")->text(), QStringLiteral("Mein Betreff"));
    kind<Ui::Assistent>(f, "Wizard")->setAktuelleSeite(5);
    EXPECT_EQ(kind<rtf::RichTextBox>(f, "Brieftext", 0)->text(), QStringLiteral("Eigener Text"));

    // Another person: Cancel keeps letter and person, OK discards the letter.
    kind<Ui::Assistent>(f, "Wizard")->setAktuelleSeite(1);
    // The answer has to be queued before the row changes, because the question is asked while the
    // selection is being changed. After Cancel the list has to jump back to Johann, otherwise it
    // would show one person and the letter belong to another.
    fragen.antworten = {Ui::ErgAbbrechen};
    kind<QListWidget>(f, "Liste_Personen")->setCurrentRow(zeile("O'Brien"));
    EXPECT_EQ(fragen.anzahl(T(5028)), 1);
    EXPECT_EQ(f->gewaehltePerson(), 1);
    EXPECT_EQ(kind<QListWidget>(f, "Liste_Personen")->currentItem()->text(), QStringLiteral("Ammerbach, Johann Heinrich"));
    EXPECT_EQ(kind<rtf::RichTextBox>(f, "Brieftext", 0)->text(), QStringLiteral("Eigener Text"));
    // The same change with OK: the person is taken over and the letter is emptied, to be composed
    // anew on page 5.
    fragen.antworten = {Ui::ErgOK};
    kind<QListWidget>(f, "Liste_Personen")->setCurrentRow(zeile("O'Brien"));
    EXPECT_EQ(f->gewaehltePerson(), 7);
    EXPECT_TRUE(kind<rtf::RichTextBox>(f, "Brieftext", 0)->text().isEmpty());

    // Another person proposes its subject and title; the spouse list is hidden without spouses.
    kind<Ui::Assistent>(f, "Wizard")->setAktuelleSeite(3);
    EXPECT_EQ(kind<QLineEdit>(f, "Betrefftext")->text(), QStringLiteral("Sean O'Brien"));
    EXPECT_EQ(kind<QLineEdit>(f, "Titeltext")->text(), QStringLiteral("Anfrage: Sean O'Brien"));
    EXPECT_TRUE(kind<QListWidget>(f, "Ehepartnerliste")->isHidden());

    // Printing stores the document (unmarked here) and hands the three editors to the print window.
    kind<Ui::Assistent>(f, "Wizard")->setAktuelleSeite(5);
    f->Datensatz_drucken();
    // Number 1 is the first document in the database. The form keeps it, and the second printing
    // below uses it to rewrite the row, so the counts of documents and links stay at 1.
    EXPECT_EQ(f->gespeichertesDokument(), 1);
    EXPECT_EQ(zahl(QStringLiteral("SELECT marker FROM Dokument WHERE Counter = 1")), 0);
    EXPECT_EQ(kd().scalar(QStringLiteral("SELECT Listenname FROM Adressen")).text(), QStringLiteral("Archiv O'Hara "));
    ASSERT_TRUE(Druckausgabeform::geladen());
    EXPECT_EQ(Druckausgabeform::geladen()->druckart(), QStringLiteral("Anschreiben"));
    f->Datensatz_drucken();
    EXPECT_EQ(zahl(QStringLiteral("SELECT COUNT(*) FROM Dokument")), 1);
    EXPECT_EQ(zahl(QStringLiteral("SELECT COUNT(*) FROM Quellen_DS")), 1);
}

TEST_F(Assistent, InfoPanelsAppendTheTextsAndOwnAddressesHideTheCopyBox)
{
    kind<QListWidget>(f, "Liste_Personen")->setCurrentRow(zeile("Ammerbach, Johann"));
    // A button is enabled when there is something to add: Johann has events for the life history
    // but no linked document yet.
    EXPECT_TRUE(kind<QPushButton>(f, "Infoart", 0)->isEnabled());
    EXPECT_FALSE(kind<QPushButton>(f, "Infoart", 1)->isEnabled());
    kd().execute(QStringLiteral("INSERT INTO Dokument (Counter, Listentext, Dokref) VALUES (1, 'Taufbuch', ' ')"));
    kd().execute(QStringLiteral("INSERT INTO Quellen_DS (Quelle, Art_Quelle, Ziel, Art_Ziel) VALUES (1, 'D', 1, 'U')"));
    // The rows were written straight into the database, unnoticed by the form, so it has to be
    // told to look again before the button can change.
    f->infoarten_ermitteln();
    ASSERT_TRUE(kind<QPushButton>(f, "Infoart", 1)->isEnabled());
    kind<QPlainTextEdit>(f, "Infotext")->setPlainText(QStringLiteral("Bekannt: "));
    f->infoart_klick(1);
    // The text is added behind what the user had typed. The blank reference gives no line of its
    // own, and the line breaks appear as "\n" because the editor holds them in that form.
    EXPECT_EQ(kind<QPlainTextEdit>(f, "Infotext")->toPlainText(), QStringLiteral("Bekannt: Dokumentenverweise:\nTaufbuch\n"));

    kind<Ui::Assistent>(f, "Wizard")->setAktuelleSeite(2);
    kind<QListWidget>(f, "Artdesschreibens")->setCurrentRow(0);
    kind<Ui::Assistent>(f, "Wizard")->setAktuelleSeite(4);
    EXPECT_EQ(kind<QListWidget>(f, "Liste_Adressen")->count(), 2);
    // Source 1 is the current database. It has no addresses yet, so the list is empty; copying an
    // address into the database it comes from makes no sense, so the box is hidden and comes back
    // with source 0.
    f->adressenquelle_waehlen(1);
    EXPECT_TRUE(kind<QCheckBox>(f, "Datenbankkopieren", 0)->isHidden());
    EXPECT_FALSE(kind<QComboBox>(f, "ArtGebietfiltern", 0)->isEnabled());
    EXPECT_EQ(kind<QListWidget>(f, "Liste_Adressen")->count(), 0);
    f->adressenquelle_waehlen(0);
    EXPECT_FALSE(kind<QCheckBox>(f, "Datenbankkopieren", 0)->isHidden());
}

// The recipients page's copy choice speaks the chosen language.
TEST_F(Assistent, TheCopyChoiceShowsTheTextOfTheLanguage)
{
    testhilfe::Sprachtexte_englisch_dazu(dir.filePath(QStringLiteral("language.mdb")), 38200, 38299);
    for (const auto& [sprache, text] : {std::pair{"Deutsch", "Adresse in aktuelle Datenbank kopieren?"},
                                        std::pair{"English", "Copy the address into the current database?"}}) {
        // The language is set before the form is made, because the form reads its texts while it
        // is built; the form of the fixture keeps the ones it has.
        Programm::zustand().sprache = QString::fromLatin1(sprache);
        Anschreibenform g(Programm::zustand(), Datenbankmodul::offen());
        EXPECT_EQ(kind<QCheckBox>(&g, "Datenbankkopieren", 0)->text(), QString::fromUtf8(text)) << sprache;
    }
    // The program state is shared by the tests, so the language is set back for those that follow.
    Programm::zustand().sprache = QStringLiteral("Deutsch");
}

// Qt reports a change of the current row, and a click on the row that is already current changes
// nothing. A wizard relying on that signal alone would leave a user with the first address unable
// to go on.
TEST_F(Assistent, AClickOnTheAddressAlreadyCurrentChoosesItAndEnablesNext)
{
    kind<QListWidget>(f, "Liste_Personen")->setCurrentRow(zeile("Ammerbach, Johann"));
    kind<Ui::Assistent>(f, "Wizard")->setAktuelleSeite(2);
    kind<QListWidget>(f, "Artdesschreibens")->setCurrentRow(0);
    kind<Ui::Assistent>(f, "Wizard")->setAktuelleSeite(4);
    ASSERT_EQ(kind<QListWidget>(f, "Liste_Adressen")->currentRow(), 0);
    QAbstractButton* weiter = kind<Ui::Assistent>(f, "Wizard")->button(QWizard::NextButton);
    EXPECT_TRUE(weiter->isEnabled()) << "the address shown and chosen can be taken as it is";
    QListWidgetItem* erste = kind<QListWidget>(f, "Liste_Adressen")->item(0);
    // The click goes to the viewport, since the rectangle of an item is given in its coordinates.
    QTest::mouseClick(kind<QListWidget>(f, "Liste_Adressen")->viewport(), Qt::LeftButton, {},
                      kind<QListWidget>(f, "Liste_Adressen")->visualItemRect(erste).center());
    EXPECT_EQ(kind<QListWidget>(f, "Liste_Adressen")->currentRow(), 0);
    EXPECT_TRUE(weiter->isEnabled());
}

TEST_F(Assistent, TemplatesAreSavedSavedAsAndDeletedOnTheTemplatePageOnly)
{
    kind<Ui::Assistent>(f, "Wizard")->setAktuelleSeite(2);
    ASSERT_EQ(kind<QListWidget>(f, "Artdesschreibens")->count(), 1);
    kind<QListWidget>(f, "Artdesschreibens")->setCurrentRow(0);
    // Editor 1 holds the template itself and editor 0 the composed letter, so this edit makes the
    // template changed, as the next line checks.
    kind<rtf::RichTextBox>(f, "Brieftext", 1)->setText(QStringLiteral("Neuer Text"));
    EXPECT_TRUE(Speichern_Status(0, 0));

    // Save as: an existing name is asked again, then "St. Peter" is stored as "St  Peter".
    fragen.eingaben = {QStringLiteral("Anfrage"), QStringLiteral("St. Peter")};
    f->datensatz_anlegen();
    EXPECT_EQ(fragen.anzahl(T(5029)), 2);
    ASSERT_EQ(kind<QListWidget>(f, "Artdesschreibens")->count(), 2);
    EXPECT_EQ(kind<QListWidget>(f, "Artdesschreibens")->currentItem()->text(), QStringLiteral("St  Peter"));
    rtf::RichTextBox gelesen;
    ASSERT_TRUE(gelesen.loadFile(dir.filePath(QStringLiteral("Anschreiben/St  Peter.rtf"))));
    EXPECT_EQ(gelesen.text(), QStringLiteral("Neuer Text"));
    ASSERT_TRUE(gelesen.loadFile(dir.filePath(QStringLiteral("Anschreiben/Anfrage.rtf"))));
    EXPECT_EQ(gelesen.text(), QStringLiteral("Neuer Text"));  // the save question was answered Yes

    // Delete: only on page 2.
    kind<Ui::Assistent>(f, "Wizard")->setAktuelleSeite(3);
    f->datensatz_loeschen();
    // The same call on page 3 must leave the file alone, as no template is in view there that the
    // user could mean.
    EXPECT_TRUE(QFile::exists(dir.filePath(QStringLiteral("Anschreiben/St  Peter.rtf"))));
    kind<Ui::Assistent>(f, "Wizard")->setAktuelleSeite(2);
    kind<QListWidget>(f, "Artdesschreibens")->setCurrentRow(1);
    f->datensatz_loeschen();
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("Anschreiben/St  Peter.rtf"))));
    EXPECT_EQ(kind<QListWidget>(f, "Artdesschreibens")->count(), 1);
}

// The template is changed only while its text differs from the file: typed in it is, typed back
// it is not, and leaving the template page then asks nothing and leaves the file as it was. A
// change that stays is asked about when the page is left: No leaves the file, Yes stores it.
TEST_F(Assistent, ATemplateTypedBackIsNoChangeAndAKeptChangeIsStoredOnLeaving)
{
    setIni(QStringLiteral("Ansicht"), QStringLiteral("Autospeicherung"), QStringLiteral("1"));
    const QString pfad = dir.filePath(QStringLiteral("Anschreiben/Anfrage.rtf"));
    const QMessageBox::StandardButton ohne = QMessageBox::NoButton;
    // One way of editing the template and the answer expected on leaving the page. The test
    // compares texts and not keystrokes, so a change is judged by its result.
    struct Fall {
        const char* was;
        QString tippen;
        int zurueck;                          // Backspaces
        QMessageBox::StandardButton antwort;  // NoButton: no question expected
    };
    // " Gruss" has six characters with its blank, so six Backspaces restore the text. The storing
    // case has to be last: it is the one that changes the file, and the cases before it start from
    // the shipped text.
    for (const Fall& k : {Fall{"a letter typed and taken back", QStringLiteral("x"), 1, ohne},
                          Fall{"a word typed and taken back", QStringLiteral(" Gruss"), 6, ohne},
                          Fall{"a word typed, storing declined", QStringLiteral(" Gruss"), 0, QMessageBox::No},
                          Fall{"a word typed and stored", QStringLiteral(" Gruss"), 0, QMessageBox::Yes}}) {
        SCOPED_TRACE(k.was);
        QFile datei(pfad);
        ASSERT_TRUE(datei.open(QIODevice::ReadOnly));
        // The bytes are kept, not the text, so even a file rewritten with the same words in other
        // RTF would be noticed.
        const QByteArray vorher = datei.readAll();
        datei.close();
        // Going by way of page 1 enters the template page anew, and choosing the template loads it
        // from the file. The previous round may have left a declined edit in the editor.
        kind<Ui::Assistent>(f, "Wizard")->setAktuelleSeite(1);
        kind<Ui::Assistent>(f, "Wizard")->setAktuelleSeite(2);
        ASSERT_EQ(kind<QListWidget>(f, "Artdesschreibens")->count(), 1);
        kind<QListWidget>(f, "Artdesschreibens")->setCurrentRow(0);
        EXPECT_FALSE(Speichern_Status(0, 0)) << "after loading";
        rtf::RichTextBox* t = kind<rtf::RichTextBox>(f, "Brieftext", 1);
        t->setFocus();
        // The cursor is set at the end so that the Backspaces remove exactly what was typed and
        // nothing of the template.
        t->moveCursor(QTextCursor::End);
        QTest::keyClicks(t, k.tippen);
        EXPECT_TRUE(Speichern_Status(0, 0)) << "after typing";
        for (int i = 0; i < k.zurueck; ++i)
            QTest::keyClick(t, Qt::Key_Backspace);
        EXPECT_EQ(Speichern_Status(0, 0), k.zurueck == 0) << "typed back";
        {
            // With no answer given, the list of shown texts has to be empty after leaving the
            // page. The inner block ends the watching of boxes before the file is checked.
            testhilfe::EchteBoxen echt(k.antwort != ohne ? std::deque<testhilfe::EchteBoxen::Antwort>{k.antwort}
                                                         : std::deque<testhilfe::EchteBoxen::Antwort>{});
            kind<Ui::Assistent>(f, "Wizard")->setAktuelleSeite(3);
            EXPECT_EQ(echt.texte, k.antwort != ohne ? QStringList{T(1006)} : QStringList());
        }
        rtf::RichTextBox gelesen;
        ASSERT_TRUE(gelesen.loadFile(pfad));
        if (k.antwort == QMessageBox::Yes) {
            EXPECT_TRUE(gelesen.text().endsWith(QLatin1String(" Gruss"))) << gelesen.text().toStdString();
        } else {
            ASSERT_TRUE(datei.open(QIODevice::ReadOnly));
            EXPECT_EQ(datei.readAll(), vorher);
            datei.close();
        }
    }
}

TEST_F(Assistent, DeleteStaysOnAfterSaveAsNewWhenTheMainWindowSetsItsCommandStates)
{
    // The fixture's own form is dropped because the main window opens one itself, and two wizards
    // would work on the same templates and save state. The window type has to be registered before
    // it can be called by name.
    f.reset();
    Anschreibenfenster_registrieren(Programm::zustand(), Datenbankmodul::offen());
    auto c = testhilfe::Hauptfenster_zeigen();
    Fenster_aufrufen(QStringLiteral("Anschreibenform"));
    auto* w = qobject_cast<Anschreibenform*>(c->fenster(QStringLiteral("Anschreibenform")));
    ASSERT_TRUE(w);
    kind<Ui::Assistent>(w, "Wizard")->setAktuelleSeite(2);
    kind<QListWidget>(w, "Artdesschreibens")->setCurrentRow(0);
    fragen.eingaben = {QStringLiteral("Zweite Anfrage")};
    w->datensatz_anlegen();
    ASSERT_EQ(kind<QListWidget>(w, "Artdesschreibens")->currentItem()->text(), QStringLiteral("Zweite Anfrage"));
    // The main window sets the command states again, as after the input box closed.
    Menue_einstellen(w->name());
    // The command states must follow from the wizard's page and not from the last action,
    // otherwise any fresh setting by the main window would switch Delete off while a template is
    // chosen. On page 3 the same call has to turn both commands off.
    EXPECT_TRUE(c->werkzeugleiste()->aktiv(QStringLiteral("loeschen")));
    EXPECT_TRUE(c->werkzeugleiste()->aktiv(QStringLiteral("neu")));
    kind<Ui::Assistent>(w, "Wizard")->setAktuelleSeite(3);
    Menue_einstellen(w->name());
    EXPECT_FALSE(c->werkzeugleiste()->aktiv(QStringLiteral("loeschen")));
    EXPECT_FALSE(c->werkzeugleiste()->aktiv(QStringLiteral("neu")));
    testhilfe::Hauptfenster_schliessen(c);
}

// Leaving the wizard for another window (the outlook bar's pictures, the history's back button,
// closing its frame or the main window)
// with a composed letter not printed as it stands asks the discard question: Cancel keeps the
// wizard on its last page with the letter and nothing else opens, OK leaves. A printed letter
// is left without a question.
TEST_F(Assistent, LeavingWithALetterNotPrintedAsksAndCancelKeepsTheWizardOnItsPage)
{
    f.reset();
    Anschreibenfenster_registrieren(Programm::zustand(), Datenbankmodul::offen());
    Bilderfenster_registrieren(Programm::zustand(), Datenbankmodul::offen());
    auto c = testhilfe::Hauptfenster_zeigen();
    c->Containermenueseinrichten();
    // The clicks below go by group and position on the bar, so the test first makes sure that
    // these positions still lead to the two windows.
    ASSERT_EQ(c->outlookbar()->schluessel(2, 2), QStringLiteral("Bilderform"));
    ASSERT_EQ(c->outlookbar()->schluessel(3, 2), QStringLiteral("Anschreibenform"));
    // Looks the window up anew each time, because after leaving it may be gone and an old pointer
    // must not be used.
    const auto wizard = [&c] { return qobject_cast<Anschreibenform*>(c->fenster(QStringLiteral("Anschreibenform"))); };
    // A step before the wizard's own in the history.
    Navigation_speichern(Datenbankmodul::offen(), QStringLiteral("Hof"), QStringLiteral("Bilderform"), 1, 1, 0);
    c->outlookbar()->klicken(3, 2);
    Anschreibenform* w = wizard();
    ASSERT_TRUE(w);
    bis_seite_5(w);
    kind<rtf::RichTextBox>(w, "Brieftext", 0)->setText(QStringLiteral("Eigener Text"));
    const int schritt = Navigation_aktuell(Datenbankmodul::offen());
    // Step 1 is the entry stored above, step 2 the wizard. Without an earlier step the back button
    // would have nowhere to go and would prove nothing.
    ASSERT_EQ(schritt, 2);

    // Four ways out that take different paths through the main window. For the two that close
    // something, the refused close() returns false, which is checked within the step.
    const std::pair<const char*, std::function<void()>> wege[] = {
        {"pictures", [&c] { c->outlookbar()->klicken(2, 2); }},
        {"the history's back button", [] { Toolbar_ButtonClick(QStringLiteral("Fensterrueck")); }},
        {"closing its frame", [&c, w] { EXPECT_FALSE(c->rahmen(w)->close()); }},
        {"closing the main window", [&c] { EXPECT_FALSE(c->close()); }},
    };
    for (const auto& [weg, gehen] : wege) {
        SCOPED_TRACE(weg);
        {
            testhilfe::EchteBoxen boxen({QMessageBox::Cancel});
            gehen();
            EXPECT_EQ(boxen.texte, QStringList{T(5028)});
            // No queued answer may remain: the question was asked once, not skipped, and the text
            // list shows it was not asked twice.
            EXPECT_EQ(boxen.offen(), 0u);
        }
        // Qt deletes closed windows later, from the event queue. Handling these deletions now
        // makes sure that a wizard closed in error is really gone before the checks look for it.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(c->isVisible());
        // The same object must still be there; a wizard closed and opened again would have lost
        // the letter. The bar's mark and the history step must not have moved on either.
        ASSERT_EQ(wizard(), w);
        EXPECT_EQ(c->fenster(QStringLiteral("Bilderform")), nullptr);
        EXPECT_EQ(c->outlookbar()->markiert(), QStringLiteral("Anschreibenform"));
        EXPECT_EQ(kind<Ui::Assistent>(w, "Wizard")->aktuelleSeite(), 5);
        EXPECT_EQ(kind<rtf::RichTextBox>(w, "Brieftext", 0)->text(), QStringLiteral("Eigener Text"));
        EXPECT_EQ(Navigation_aktuell(Datenbankmodul::offen()), schritt);
    }
    {
        testhilfe::EchteBoxen boxen({QMessageBox::Ok});
        c->outlookbar()->klicken(2, 2);
        EXPECT_EQ(boxen.texte, QStringList{T(5028)});
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(wizard(), nullptr);
    EXPECT_NE(c->fenster(QStringLiteral("Bilderform")), nullptr);
    EXPECT_EQ(zahl(QStringLiteral("SELECT COUNT(*) FROM Dokument")), 0);

    // Printed: left without a box; edited after printing: asked again.
    c->outlookbar()->klicken(3, 2);
    // The old pointer belongs to the deleted wizard, so the new one is fetched before anything is
    // done with it.
    w = wizard();
    ASSERT_TRUE(w);
    bis_seite_5(w);
    w->Datensatz_drucken();
    EXPECT_EQ(zahl(QStringLiteral("SELECT COUNT(*) FROM Dokument")), 1);
    // An edit after printing makes the letter differ from the printed one, so the question
    // returns. Printing again below settles it, and the last way out runs without any box.
    kind<rtf::RichTextBox>(w, "Brieftext", 0)->setText(QStringLiteral("Nachtrag"));
    {
        testhilfe::EchteBoxen boxen({QMessageBox::Cancel});
        c->outlookbar()->klicken(2, 2);
        EXPECT_EQ(boxen.texte, QStringList{T(5028)});
    }
    ASSERT_EQ(wizard(), w);
    w->Datensatz_drucken();
    {
        testhilfe::EchteBoxen boxen({});
        c->outlookbar()->klicken(2, 2);
        EXPECT_TRUE(boxen.texte.isEmpty());
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(wizard(), nullptr);
    EXPECT_NE(c->fenster(QStringLiteral("Bilderform")), nullptr);
    testhilfe::Hauptfenster_schliessen(c);
}

// ---- through the print-output window ----

TEST_F(Assistent, LongLetterKeepsHeaderAndFooterOnEveryPageOfThePdf)
{
    QString text = QStringLiteral("{\\rtf1\\ansi ");
    // Enough lines to run over one page; they are numbered so that the last one can be looked for
    // in the PDF.
    for (int i = 1; i <= 150; ++i)
        text += QStringLiteral("Zeile %1 des langen Anschreibens\\par ").arg(i);
    text += u'}';
    Druckausgabeform& d = Druckausgabeform::instanz();
    // The order is header, footer, then the body, the same three texts that the wizard's editors
    // hold.
    d.druckeanschreiben(
        {QStringLiteral("{\\rtf1\\ansi Kopfzeile Absender}"), QStringLiteral("{\\rtf1\\ansi Fusszeile Bank}"), text});
    const QString pdf = dir.filePath(QStringLiteral("brief.pdf"));
    // Saving asks for a file name, and the queued path answers that question.
    fragen.eingaben = {pdf};
    d.toolbarbuttonclick(QStringLiteral("save"));
    ASSERT_TRUE(QFile::exists(pdf));
    QProcess p;
    // The program pdftotext has to be installed for this test; "-" sends the text to standard
    // output, where it is read after the process has ended.
    p.start(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
    ASSERT_TRUE(p.waitForFinished(30000));
    // pdftotext ends a page with a form feed, so splitting there gives one text per page, and the
    // empty rest after the last one is dropped.
    const QStringList seiten = QString::fromUtf8(p.readAllStandardOutput()).split(u'\f', Qt::SkipEmptyParts);
    // With a single page the loop below would say nothing about repeated headers and footers.
    ASSERT_GE(seiten.size(), 2);
    for (const QString& s : seiten) {
        // pdftotext may put the header's words on lines of their own.
        EXPECT_TRUE(s.contains(QStringLiteral("Kopfzeile")) && s.contains(QStringLiteral("Absender")));
        EXPECT_TRUE(s.contains(QStringLiteral("Fusszeile Bank")));
    }
    // The last line on the last page shows that the body was not cut off at a page break.
    EXPECT_TRUE(seiten.last().contains(QStringLiteral("Zeile 150")));
}

}  // namespace
