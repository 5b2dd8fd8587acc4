// The online database's requests against the local test server: addresses and queries, encoding,
// privacy, relatives and places, the answer rules, the online check, downloads and web pages.
#include "umgebung_online.h"

#include "base/programm.h"
#include "base/soundexmodul.h"
#include "tests/hilfen/sprachtexte.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>

using namespace Onlinemodul;

namespace {

// Adds nothing to the shared environment; it gives these tests a suite name of their own. What
// they use without declaring it, such as server, status, dir, person and letzte, comes from
// Onlineumgebung.
class Onlinemodultest : public Onlineumgebung {};

// The position decides the meaning. Items 0 to 6 come back in the sign-on request as vorname,
// nachname, strasse, plz, ort, land and telefon, and item 8 as email. Item 7, the fax, must be
// there to keep the mail address in its place although the request does not carry it.
const QStringList Reg{QStringLiteral("Hans"),  QStringLiteral("Müller"), QStringLiteral("Weg 1"),
                      QStringLiteral("12345"), QStringLiteral("Köln"),   QStringLiteral("DE"),
                      QStringLiteral("0221"),  QStringLiteral("fax"),    QStringLiteral("h@example.org")};

}  // namespace

TEST(Onlinetexte, EncodingDatesAndItems)
{
    // One byte per character, as in Windows-1252: ü becomes %FC, where UTF-8 would give %C3%BC,
    // and the euro sign further down becomes %80. The hexadecimal digits are capitals.
    EXPECT_EQ(Kodieren(QStringLiteral("Müller Straße&x=1'\"")), QStringLiteral("M%FCller%20Stra%DFe%26x%3D1%27%22"));
    EXPECT_EQ(Kodieren(QStringLiteral("a-Z_0.9~")), QStringLiteral("a-Z_0.9~"));
    EXPECT_EQ(Kodieren(QStringLiteral("{A}/?#€")), QStringLiteral("%7BA%7D%2F%3F%23%80"));

    const double mai = double(ZIVIR1::Serial_aus_Datum(QDate(1900, 5, 12)));
    // The mask says how much of a date is known: one X drops the day, two also the month, three
    // leave nothing. So 12 May 1900 gives 1900-05-12, 1900-05, 1900 and an empty text. An empty
    // mask counts as fully known, an unknown or absent date gives an empty text, and the year 850
    // is filled up to four digits.
    struct Fall {
        std::optional<double> serial;
        const char* maske;
        const char* text;
    } faelle[] = {{mai, "__________", "1900-05-12"},
                  {mai, "X_________", "1900-05"},
                  {mai, "XX________", "1900"},
                  {mai, "XXX_______", ""},
                  {double(ZIVIR1::Datum_unbekannt), "__________", ""},
                  {std::nullopt, "__________", ""},
                  {double(ZIVIR1::Serial_aus_Datum(QDate(850, 3, 1))), "__________", "0850-03-01"},
                  {double(ZIVIR1::Serial_aus_Datum(QDate(2001, 12, 31))), "", "2001-12-31"}};
    for (const Fall& f : faelle)
        EXPECT_EQ(Onlinedatum(f.serial, QString::fromLatin1(f.maske)), QString::fromLatin1(f.text)) << f.maske;

    // A plain TEST has no environment and so no dir; the file needs a temporary folder of its own,
    // which goes with d.
    QTemporaryDir d;
    const QString datei = d.filePath(QStringLiteral("a.txt"));
    {
        // The block must end before the reading: f closes the file when it goes, so that the
        // buffered bytes are on disk when Elemente_lesen opens it.
        QFile f(datei);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("  \"a, b\" ,c  ,d\r\n\r\nx\n\"offen");
    }
    // Line ends separate items just as commas do. A comma in quotes stays in its item, blanks
    // around an item go, the empty second line gives an empty item, and a quote left open runs to
    // the end of the file.
    EXPECT_EQ(Elemente_lesen(datei), (QStringList{QStringLiteral("a, b"), QStringLiteral("c"), QStringLiteral("d"), QString(),
                                                  QStringLiteral("x"), QStringLiteral("offen")}));
    // A missing file gives a result that tests false, which a caller can tell apart from a file
    // with empty items.
    EXPECT_FALSE(Elemente_lesen(d.filePath(QStringLiteral("fehlt"))));
}

TEST_F(Onlinemodultest, RegdatNameRuleAndSignOn)
{
    EXPECT_EQ(Anwendername_lesen(), QString());  // no reg.dat
    regdat(Reg);
    EXPECT_EQ(Anwendername_lesen(), QStringLiteral("Hans Müller"));
    QFile f(Registerdatei());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // The 22 bytes are 8 for the first line with its CR LF, 10 for the second and the first 4 of
    // the third. ü takes the single byte FC; in UTF-8 the count would shift by one.
    EXPECT_EQ(f.readAll().left(22), QByteArray("\"Hans\"\r\n\"M\xfcller\"\r\n\"Weg"));
    f.close();
    QStringList ohne = Reg;
    // Without a usable mail address there is no user name at all, although first name and surname
    // are still in the file.
    ohne[8] = QStringLiteral("keine Adresse");
    regdat(ohne);
    EXPECT_EQ(Anwendername_lesen(), QString());

    // Puts the valid file back; with the one written just before, there would be no user to sign
    // on.
    regdat(Reg);
    server.setAntwort(QStringLiteral("anmelden"), QByteArray("Erfolgreich: Einfügen des Benutzers"));
    EXPECT_EQ(Anwender_anmelden(2, QStringLiteral("K1 X")), 1);
    // letzte returns what follows the given beginning in the last request. The two arguments of
    // the call arrive as kontakterlaubnis=2 and datenbankerlaubnis=K1%20X, so the free text is
    // encoded like the stored fields.
    EXPECT_EQ(letzte(QStringLiteral("anmelden?")),
              QStringLiteral("guid=%7B11111111-2222-3333-4444-555555555555%7D&vorname=Hans&nachname=M%FCller&strasse=Weg%201"
                             "&plz=12345&ort=K%F6ln&land=DE&telefon=0221&email=h%40example.org&kontakterlaubnis=2"
                             "&datenbankerlaubnis=K1%20X"));
}

TEST_F(Onlinemodultest, AnswerRules)
{
    using A = testhilfe::Testserver::Antwort;
    // One answer is read by two rules. The sign-on ignores case and punctuation and accepts a
    // later item: 1 is a user entered, 2 a user updated, 0 neither. The query looks at the first
    // item: 0 is no answer or a user not signed on, 1 nothing found, 2 anything else. So the
    // second case gives 1 for the sign-on, but 2 for the query, whose first item is x.
    struct Fall {
        A antwort;
        int anmelden, abfragen;
    } faelle[] = {
        {A{200, "erfolgreich - update des benutzers"}, 2, 2},
        {A{200, "x,\"ERFOLGREICH EINFÜGEN DES BENUTZERS\""}, 1, 2},
        {A{200, "NICHTS GEFUNDEN,"}, 0, 1},
        {A{200, "nichts gefunden"}, 0, 2},  // the query compares exactly
        {A{200, "BENUTZER NICHT ANGEMELDET"}, 0, 0},
        {A{200, ""}, 0, 2},  // an empty first item is a hit answer
        {A{200, "\x01\xff<html>"}, 0, 2},
        {A{500, "ERFOLGREICH UPDATE DES BENUTZERS"}, 0, 0},        // an error status writes no answer
        {A{200, "ERFOLGREICH UPDATE DES BENUTZERS", 3000}, 0, 0},  // time-out
    };
    // The query needs an existing person; without one it would return 0 before sending anything,
    // and the expected values 1 and 2 could not come about.
    person(1);
    // One second lies well below the 3000 ms delay of the last case, so that case ends by the
    // time-out and not by its answer.
    setZeitlimit(1000);
    for (const Fall& f : faelle) {
        server.setAntwort(QStringLiteral("anmelden"), f.antwort);
        server.setAntwort(QStringLiteral("abfrage"), f.antwort);
        EXPECT_EQ(Anwender_anmelden(0, QString()), f.anmelden) << f.antwort.body.constData();
        EXPECT_EQ(Person_abfragen(1, 0, false), f.abfragen) << f.antwort.body.constData();
        // A failed request must not leave an earlier answer in place either, or the text of the
        // case before would be read as the new result.
        if (f.antwort.status != 200 || f.antwort.verzoegerungMs) {
            EXPECT_FALSE(QFileInfo::exists(Antwortdatei()));
        }
    }
    // The upload follows the same pattern as the sign-on: 2 for an update, 1 for a new entry. Here
    // the success text stands in quotes on the second line, and an OK before it does no harm.
    server.setAntwort(QStringLiteral("hoch"), QByteArray("OK\r\n\"ERFOLGREICH: UPDATE DER PERSON\""));
    EXPECT_EQ(Person_hochladen(1, 1900, QString()), 2);
    server.setAntwort(QStringLiteral("hoch"), QByteArray("erfolgreich einfügen der person"));
    EXPECT_EQ(Person_hochladen(1, 1900, QString()), 1);
    // The status decides before the text: a success message sent with 404 counts as a failure.
    server.setAntwort(QStringLiteral("hoch"), A{404, "ERFOLGREICH: UPDATE DER PERSON"});
    EXPECT_EQ(Person_hochladen(1, 1900, QString()), 0);
    {
        // a person that is not there, named in the user's language
        testhilfe::Sprachtexte_englisch_dazu(dir.filePath(QStringLiteral("language.mdb")), 39759, 39759);
        // The language is program-wide state. It goes back to Deutsch at the end of the block,
        // because the texts compared further down are looked up in the current language.
        Programm::zustand().sprache = QStringLiteral("English");
        Fragen fragen;
        EXPECT_EQ(Person_hochladen(99, 1900, QString()), 0);
        EXPECT_EQ(fragen.anzahl(QStringLiteral("The person no. 99 was not found. Please inform Quorn-Soft.")), 1);
        Programm::zustand().sprache = QStringLiteral("Deutsch");
    }

    // The answer becomes a message text: commas go, with the blank after them, while the quotes
    // stay, so "A, B" turns into "AB". The small <br> becomes a line break; <BR> is left as it is.
    server.setAntwort(QStringLiteral("kontakt"), QByteArray("Anfrage,gesendet<br>an \"A, B\"<BR>x"));
    EXPECT_EQ(Kontakt_anfragen(QStringLiteral(" {H} "), QStringLiteral("{P1}")),
              QStringLiteral("Anfragegesendet\nan \"AB\"<BR>x"));
    // guid2 is the user's own identifier; the two arguments follow as guid3 and guid4. The blanks
    // around {H} are cut off before encoding, otherwise %20 would stand on both sides.
    EXPECT_EQ(letzte(QStringLiteral("kontakt?")),
              QStringLiteral("guid2=%7B11111111-2222-3333-4444-555555555555%7D&guid3=%7BH%7D&guid4=%7BP1%7D"));

    Fragen fragen;
    server.setAntwort(QStringLiteral("loeschen"), QByteArray("alles gelöscht"));
    EXPECT_TRUE(Anwenderdaten_loeschen(Kennung));
    EXPECT_EQ(fragen.anzahl(T(9729)), 1);
    EXPECT_EQ(letzte(QStringLiteral("loeschen?eguid=")), QStringLiteral("%7B11111111-2222-3333-4444-555555555555%7D"));
    // The same words with an error status give false, and the count stays at 1: no second success
    // message appears.
    server.setAntwort(QStringLiteral("loeschen"), A{503, "ALLES GELÖSCHT"});
    EXPECT_FALSE(Anwenderdaten_loeschen(Kennung));
    EXPECT_EQ(fragen.anzahl(T(9729)), 1);
}

TEST_F(Onlinemodultest, QueryPerAccuracy)
{
    // The birth date is known to the day, the death date only to the year because of its XX mask.
    // The codes end in a blank, which must not show up in the request.
    person(1, {{QStringLiteral("vnamen"), db::Value(QStringLiteral("Anna °Maria°"))},
               {QStringLiteral("VNSoundex"), db::Value(QStringLiteral("A5 M6 "))},
               {QStringLiteral("NNSoundex"), db::Value(QStringLiteral("M6 "))},
               {QStringLiteral("geburtsdatum"), db::Value(tag(1870, 6, 3))},
               {QStringLiteral("geburt_XX"), db::Value(QStringLiteral("__________"))},
               {QStringLiteral("sterbedatum"), db::Value(tag(1931, 1, 1))},
               {QStringLiteral("sterbe_XX"), db::Value(QStringLiteral("XX________"))}});
    server.setAntwort(QStringLiteral("abfrage"), QByteArray("NICHTS GEFUNDEN"));
    const QString e = QStringLiteral("&eguid=%7B11111111-2222-3333-4444-555555555555%7D");
    // The index is the accuracy. 0 to 2 search by Soundex codes, 3 to 5 by the written names;
    // within each group the steps are no dates, years, and dates as exact as the mask allows. That
    // is why the death date stays 1931 even at 2 and 5.
    const char* erwartet[] = {
        "&svorname=A5%20M6&snachname=M6",
        "&svorname=A5%20M6&snachname=M6&geburtsdatum=1870&sterbedatum=1931",
        "&svorname=A5%20M6&snachname=M6&geburtsdatum=1870-06-03&sterbedatum=1931",
        "&vorname=Anna%20%B0Maria%B0&nachname=Meier",
        "&vorname=Anna%20%B0Maria%B0&nachname=Meier&geburtsdatum=1870&sterbedatum=1931",
        "&vorname=Anna%20%B0Maria%B0&nachname=Meier&geburtsdatum=1870-06-03&sterbedatum=1931",
    };
    for (int g = 0; g <= 5; ++g) {
        EXPECT_EQ(Person_abfragen(1, g, false), 1);
        EXPECT_EQ(letzte(QStringLiteral("abfrage?v=1")), QString::fromLatin1(erwartet[g]) + e) << g;
    }
    EXPECT_EQ(Person_abfragen(1, 0, true), 1);
    EXPECT_EQ(letzte(QStringLiteral("abfrage?v=1")), QString::fromLatin1(erwartet[0]) + e + QStringLiteral("&test=ja"));

    // Not online, a blank surname, a missing person: nothing is sent.
    const qsizetype n = server.anfragen.size();
    // The three calls below return 0, which alone could also mean a failed request; the unchanged
    // number of requests shows that they stopped before sending.
    person(2, {{QStringLiteral("nnamen"), db::Value(QStringLiteral("  "))}});
    EXPECT_EQ(Person_abfragen(2, 0, false), 0);
    EXPECT_EQ(Person_abfragen(3, 0, false), 0);
    // This comes last because it takes the program offline for all that follows. Person 1 was
    // found and sent above, so the missing online mark is what stops this call.
    status.setProperty("Tag", QString());
    EXPECT_EQ(Person_abfragen(1, 0, false), 0);
    EXPECT_EQ(server.anfragen.size(), n);
}

TEST_F(Onlinemodultest, UploadPrivacyRelativesAndPlaces)
{
    server.setAntwort(QStringLiteral("hoch"), QByteArray("ERFOLGREICH EINFÜGEN DER PERSON"));
    kd().execute(QStringLiteral("INSERT INTO Ort (Counter, Name) VALUES (1, 'Köln'), (2, 'Bonn'), (3, 'Trier')"));
    // emplace does not replace an entry that is already there, so whatever the caller passes in
    // mehr wins over these defaults.
    auto geboren = [&](qint64 n, int jahr, std::map<QString, db::Value> mehr = {}) {
        mehr.emplace(QStringLiteral("geburtsdatum"), db::Value(tag(jahr, 4, 2)));
        mehr.emplace(QStringLiteral("geburt_XX"), db::Value(QStringLiteral("__________")));
        mehr.emplace(QStringLiteral("sterbedatum"), db::Value(tag(2000, 1, 9)));
        mehr.emplace(QStringLiteral("sterbe_XX"), db::Value(QStringLiteral("__________")));
        mehr.emplace(QStringLiteral("VNSoundex"), db::Value(QStringLiteral("A5 ")));
        return person(n, mehr);
    };
    // Events: birth in Köln on the birth date, death in Bonn on the death date, a birth event on
    // another day in Trier, a birth event of another role.
    auto ereignis = [&](qint64 n, int art, qint64 datum, qint64 ort, qint64 person, const char* rolle) {
        kd().execute(QStringLiteral("INSERT INTO Ereignis (Counter, Art, datum_von, Ort) VALUES (?1, ?2, ?3, ?4)"),
                     {db::Value(n), db::Value(art), db::Value(datum), db::Value(ort)});
        kd().execute(QStringLiteral("INSERT INTO Ereignis_DS (Quelle, Ziel, Ursprung) VALUES (?1, ?2, ?3)"),
                     {db::Value(person), db::Value(n), db::Value(QString::fromLatin1(rolle))});
    };
    // Number 77 has no row. The request must still carry the key mutter, with an empty value.
    geboren(1, 1899, {{QStringLiteral("vater"), db::Value(2)}, {QStringLiteral("mutter"), db::Value(77)}});
    geboren(2, 1850);
    // The small d counts as D: this event supplies the birthplace Köln expected below.
    ereignis(1, 1, tag(1899, 4, 2), 1, 1, "d");
    ereignis(2, 5, tag(2000, 1, 9), 2, 1, "D");
    ereignis(3, 1, tag(1899, 4, 3), 3, 2, "D");
    ereignis(4, 1, tag(1850, 4, 2), 3, 2, "P");
    for (int k = 10; k < 13; ++k)
        person(k, {{QStringLiteral("mutter"), db::Value(1)}});
    person(20);
    person(21);
    // Marriages are stored in either direction and here once twice: 1 to 20, 21 to 1, and 1 to 20
    // again. The upload must list 20 and 21 once each and leave the K link to 10 out of the
    // spouses.
    kd().execute(
        QStringLiteral("INSERT INTO Daten_DS (Quelle, Ziel, Art) VALUES (1, 20, 'E'), (21, 1, 'E'), (1, 20, 'E'), (1, 10, 'K')"));

    // Looks a key up in the last upload. Returning <fehlt> keeps a key that is absent apart from
    // one sent empty, and comparing from the start of the part keeps vorname from matching
    // svorname.
    auto schluessel = [&](const QString& key) {
        const QString q = letzte(QStringLiteral("hoch?"));
        for (const QString& teil : q.split(u'&'))
            if (teil.startsWith(key + u'='))
                return teil.mid(key.size() + 1);
        return QStringLiteral("<fehlt>");
    };
    EXPECT_EQ(Person_hochladen(1, 1900, QStringLiteral("GTN")), 1);
    const QStringList keys{"guid",         "vorname",      "nachname",   "geburtsname", "svorname",  "snachname",
                           "sgeburtsname", "geburtsdatum", "geburtsort", "sterbedatum", "sterbeort", "vater",
                           "mutter",       "ehepartner",   "kinder",     "memotext",    "aenderung", "eguid"};
    QStringList gesendet;
    for (const QString& t : letzte(QStringLiteral("hoch?")).split(u'&'))
        gesendet << t.section(u'=', 0, 0);
    // Compares the order as well as the names, and shows that keys without a value are still sent.
    EXPECT_EQ(gesendet, keys);
    EXPECT_EQ(schluessel(QStringLiteral("geburtsdatum")), QStringLiteral("1899-04-02"));  // 1899: sent whole
    EXPECT_EQ(schluessel(QStringLiteral("geburtsort")), QStringLiteral("K%F6ln"));
    EXPECT_EQ(schluessel(QStringLiteral("sterbeort")), QStringLiteral("Bonn"));
    EXPECT_EQ(schluessel(QStringLiteral("vater")), QStringLiteral("%7BP2%7D"));
    EXPECT_EQ(schluessel(QStringLiteral("mutter")), QString());
    EXPECT_EQ(schluessel(QStringLiteral("ehepartner")), QStringLiteral("%7BP20%7D%7BP21%7D"));
    EXPECT_EQ(schluessel(QStringLiteral("kinder")), QStringLiteral("%7BP10%7D%7BP11%7D%7BP12%7D"));
    EXPECT_EQ(kd().scalar(QStringLiteral("SELECT Geburtsname FROM Daten WHERE Counter = 1")).text(), QStringLiteral(" "));

    // The father: his birth event lies on another day, his own "P" event does not count, and the
    // places of person 1 do not carry over.
    EXPECT_EQ(Person_hochladen(2, 1900, QString()), 1);
    EXPECT_EQ(schluessel(QStringLiteral("geburtsort")), QString());
    EXPECT_EQ(schluessel(QStringLiteral("sterbeort")), QString());

    // 1900 with all letters; each letter alone; without a date the estimated year counts.
    geboren(3, 1900, {{QStringLiteral("vnamen"), db::Value(QStringLiteral("Berta, Luise"))}});
    // Each letter holds back one thing: G the birth date, T the death date, N the first name,
    // which shrinks to B. and loses its code. The birth year 1900 equals the limit and is already
    // protected, while 1899 above was not. A comma in the name turns into a blank, hence two %20
    // in a row.
    struct Fall {
        const char* buchstaben;
        const char *geburt, *tod, *vorname, *code;
    } faelle[] = {{"GTN", "", "", "B.", ""},
                  {"G", "", "2000-01-09", "Berta%20%20Luise", "A5"},
                  {"T", "1900-04-02", "", "Berta%20%20Luise", "A5"},
                  {"N", "1900-04-02", "2000-01-09", "B.", ""},
                  {"", "1900-04-02", "2000-01-09", "Berta%20%20Luise", "A5"}};
    for (const Fall& f : faelle) {
        EXPECT_EQ(Person_hochladen(3, 1900, QString::fromLatin1(f.buchstaben)), 1);
        EXPECT_EQ(schluessel(QStringLiteral("geburtsdatum")), QString::fromLatin1(f.geburt)) << f.buchstaben;
        EXPECT_EQ(schluessel(QStringLiteral("sterbedatum")), QString::fromLatin1(f.tod)) << f.buchstaben;
        EXPECT_EQ(schluessel(QStringLiteral("vorname")), QString::fromLatin1(f.vorname)) << f.buchstaben;
        EXPECT_EQ(schluessel(QStringLiteral("svorname")), QString::fromLatin1(f.code)) << f.buchstaben;
    }
    // A year limit below 1900 never applies.
    EXPECT_EQ(Person_hochladen(3, 1899, QStringLiteral("G")), 1);
    EXPECT_EQ(schluessel(QStringLiteral("geburtsdatum")), QStringLiteral("1900-04-02"));
    // With no birth date given, the estimate 1930 holds the death date back under T; once it is
    // changed to 1899, the same call sends the date.
    person(4, {{QStringLiteral("Plausgeburt"), db::Value(1930)},
               {QStringLiteral("sterbedatum"), db::Value(tag(2001, 2, 3))},
               {QStringLiteral("sterbe_XX"), db::Value(QStringLiteral("__________"))}});
    EXPECT_EQ(Person_hochladen(4, 1900, QStringLiteral("T")), 1);
    EXPECT_EQ(schluessel(QStringLiteral("sterbedatum")), QString());
    kd().execute(QStringLiteral("UPDATE Daten SET Plausgeburt = 1899 WHERE Counter = 4"));
    EXPECT_EQ(Person_hochladen(4, 1900, QStringLiteral("T")), 1);
    EXPECT_EQ(schluessel(QStringLiteral("sterbedatum")), QStringLiteral("2001-02-03"));

    // Markers of the Version row are removed from the names.
    kd().execute(
        QStringLiteral("UPDATE Version SET KzRufnamevor = '°', KzRufnamenach = '°', KzTitelvor = '<', KzTitelnach = '>'"));
    // The marks go but the text between them stays: <Dr.> becomes Dr. and is sent as part of the
    // surname.
    person(5, {{QStringLiteral("vnamen"), db::Value(QStringLiteral("°Anna° Maria"))},
               {QStringLiteral("nnamen"), db::Value(QStringLiteral("<Dr.> Meier"))},
               {QStringLiteral("Geburtsname"), db::Value(QStringLiteral("Schulz"))}});
    EXPECT_EQ(Person_hochladen(5, 1900, QString()), 1);
    EXPECT_EQ(schluessel(QStringLiteral("vorname")), QStringLiteral("Anna%20Maria"));
    EXPECT_EQ(schluessel(QStringLiteral("nachname")), QStringLiteral("Dr.%20Meier"));
    EXPECT_EQ(schluessel(QStringLiteral("sgeburtsname")), Kodieren(Soundexmodul::Soundex_bilden(QStringLiteral("Schulz"))));
}

// The first online check and a download after it write into one download folder; no second
// folder of another spelling appears beside it.
TEST_F(Onlinemodultest, DownloadsGoIntoOneFolder)
{
    setIni(QStringLiteral("Internet"), QStringLiteral("DSL"), QStringLiteral("1"));
    server.setAntwort(QStringLiteral("updates/check.txt"), QByteArray("01.01.2030"));
    server.setAntwort(QStringLiteral("updates/neu.zip"), QByteArray("inhalt"));
    ASSERT_TRUE(Onlinestatus_pruefen());
    Datei_herunterladen(QStringLiteral("neu.zip"), Downloaddatei(QStringLiteral("neu.zip")));
    QStringList updates;
    // Searches the whole folder tree and ignores case, so that a second folder named Updates would
    // be found on a file system that tells the two apart.
    QDirIterator it(ordner, QDir::Dirs | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString f = it.next();
        if (QFileInfo(f).fileName().compare(QLatin1String("updates"), Qt::CaseInsensitive) == 0)
            updates << QDir(ordner).relativeFilePath(f);
    }
    // Must stop the test on failure, since the next check reads the first entry.
    ASSERT_EQ(updates.size(), 1) << updates.join(u' ').toStdString();
    EXPECT_EQ(QDir(ordner).filePath(updates[0]), Downloadordner());
    EXPECT_EQ(QDir(Downloadordner()).entryList(QDir::Files),
              (QStringList{QStringLiteral("check.txt"), QStringLiteral("neu.zip")}));
}

TEST_F(Onlinemodultest, OnlineCheckDownloadAndPages)
{
    // Set beforehand to show that a failed check takes the online mark away and does not merely
    // leave it unset.
    status.setProperty("Tag", QStringLiteral("Online"));
    EXPECT_FALSE(Onlinestatus_pruefen());  // no DSL: offline, nothing fetched
    EXPECT_EQ(status.property("Tag").toString(), QString());
    EXPECT_TRUE(server.anfragen.isEmpty());

    setIni(QStringLiteral("Internet"), QStringLiteral("DSL"), QStringLiteral("1"));
    server.setAntwort(QStringLiteral("updates/check.txt"), testhilfe::Testserver::Antwort{404, "nicht da"});
    EXPECT_FALSE(Onlinestatus_pruefen());
    server.setAntwort(QStringLiteral("updates/check.txt"), QByteArray("01.01.2030"));
    EXPECT_TRUE(Onlinestatus_pruefen());
    EXPECT_EQ(status.property("Tag").toString(), QStringLiteral("Online"));
    EXPECT_EQ(server.anfragen.last(), QStringLiteral("updates/check.txt"));

    // This setting moves downloads from updates/ to beta/; the request below shows it in its path.
    setIni(QStringLiteral("Internet"), QStringLiteral("Betaversionen"), QStringLiteral("1"));
    server.setAntwort(QStringLiteral("beta/neu.zip"), QByteArray("inhalt"));
    const QString ziel = Downloaddatei(QStringLiteral("neu.zip"));
    Datei_herunterladen(QStringLiteral("neu.zip"), ziel);
    EXPECT_EQ(server.anfragen.last(), QStringLiteral("beta/neu.zip"));
    EXPECT_TRUE(QFileInfo(ziel).isFile());
    QStringList geoeffnet;
    // Takes the place of the real opener, so that no browser starts and the test sees which
    // address would have been opened.
    setOeffner([&](const QString& a) {
        geoeffnet << a;
        return true;
    });
    Fragen fragen;
    // Two names stand for addresses of the program and must match in case, so homepage is refused.
    // Addresses with http, https or mailto pass unchanged, whatever the case of the scheme.
    // Anything else, such as the path of a program, must open nothing; nullptr marks these cases.
    const struct {
        const char* ziel;
        const char* geoeffnet;
    } faelle[] = {{"Homepage", "https://www.example.org/"},         {"Support", "https://www.example.org/support"},
                  {"http://a.example/x", "http://a.example/x"},     {"HTTPS://B.EXAMPLE", "HTTPS://B.EXAMPLE"},
                  {"mailto:x@example.org", "mailto:x@example.org"}, {"/usr/bin/xterm", nullptr},
                  {"xterm -e http://a.example", nullptr},           {"homepage", nullptr}};
    for (const auto& f : faelle) {
        geoeffnet.clear();
        QString z = QString::fromLatin1(f.ziel);
        EXPECT_EQ(Webseite_oeffnen(z), f.geoeffnet != nullptr) << f.ziel;
        EXPECT_EQ(geoeffnet, f.geoeffnet ? QStringList{QString::fromLatin1(f.geoeffnet)} : QStringList()) << f.ziel;
    }
    EXPECT_EQ(fragen.anzahl(T(21400) + QStringLiteral("\n\n/usr/bin/xterm")), 1);
    // The content of the argument does not matter: the support address is opened whatever it says.
    QString mail = QStringLiteral("egal");
    Supportmail_oeffnen(mail);
    EXPECT_EQ(geoeffnet.last(), QStringLiteral("mailto:hilfe@example.org"));
    // An opener that reports failure must lead to the message. The count of 1 also shows that the
    // successful call before it gave none.
    setOeffner([](const QString&) { return false; });
    Supportmail_oeffnen(mail);
    EXPECT_EQ(fragen.anzahl(T(7301)), 1);
}
