// The chronicle's logic: the calling context, the marking, the list filters and the templates.
#include "fixture.h"

#include "reports/chronik/chronik.h"

#include "base/saetze/ereignisse.h"
#include "base/sprachemodul.h"

#include <QFile>

using namespace Chronik;
using Sprachemodul::T;

namespace {

// One call of kontext_bestimmen: aufruf is the input, the members after it are the expected
// result. The picture is compared by its ending because the folder in front of it is temporary.
struct Kontextfall {
    const char* name;
    Aufruf aufruf;
    const char* untertyp;
    qint64 start;
    QString titel;  // expected title (texts resolved in the test)
    const char* einleitung;
    bool schluss;      // the closing text is the title
    const char* bild;  // end of the picture path, "" none
};

}  // namespace

TEST_F(Chronikdaten, KontextJeUntertyp)
{
    // The start-up has to come first: the case table calls T() while it is being built, and the
    // loop works on the open database.
    starten();
    // Fills a call in the order family, free tree, ancestor table, data sheet; 0 stands for no
    // record.
    auto a = [](const char* u, qint64 fam, qint64 frei, qint64 tafel, qint64 blatt) {
        Aufruf r;
        r.untertyp = QString::fromLatin1(u);
        r.familie = fam;
        r.freibaum = frei;
        r.ahnentafel = tafel;
        r.datenblatt = blatt;
        return r;
    };
    // The start number shows which record won. For the ancestor table with chart 1 the call names
    // family 2 and person 5, yet the chart belongs to family 1, whose Tafel_eins is 3, so the
    // start is 3. Without a chart the call's own family supplies that number, and without a family
    // the person of the data sheet is used, here 5. A window of another kind falls back to the
    // family first and then to the free tree.
    const Kontextfall faelle[] = {
        {"family with a chart", a("Familienform", 1, 0, 0, 0), "Familienform", 1, T(826) + "Alt", "Familientext", false,
         "wappen.png"},
        {"family without a chart", a("Familienform", 2, 0, 0, 0), "Familienform", 2, T(826) + "Fremd", "", false, ""},
        {"missing family", a("Familienform", 77, 0, 0, 0), "Familienform", 77, "", "", false, ""},
        {"free tree of a person", a("Freibaumform", 0, 2, 0, 0), "Freibaumform", 2, T(828) + "Baum Fremd", "Freitext", false, ""},
        {"free tree never written", a("Freibaumform", 0, 0, 0, 0), "Freibaumform", 0, "", "", false, ""},
        {"ancestor table with its chart", a("Ahnentafelform", 2, 0, 1, 5), "Ahnentafelform", 3, T(826) + "Stamm Alt", "Baumtext",
         false, ""},
        {"ancestor table, family fallback", a("Ahnentafelform", 1, 0, 0, 5), "Ahnentafelform", 3, T(826) + "Alt", "Familientext",
         true, "wappen.png"},
        {"ancestor table, nothing", a("Ahnentafelform", 0, 0, 0, 5), "Ahnentafelform", 5, "", "", false, ""},
        // Neither names nor dates in the person's fields: the title names nobody.
        {"data sheet of a nameless person", a("Datenblattform", 1, 0, 0, 4), "Datenblattform", 4, T(Personentitel),
         "Familientext", false, "wappen.png"},
        {"data sheet of a named person", a("Datenblattform", 1, 0, 0, 5), "Datenblattform", 5, T(Personentitel) + "Carl Alt",
         "Familientext", false, "wappen.png"},
        {"data sheet without family", a("Datenblattform", 0, 0, 0, 5), "Datenblattform", 5, T(Personentitel) + "Carl Alt", "",
         false, ""},
        {"missing person", a("Datenblattform", 1, 0, 0, 77), "Datenblattform", 77, "", "Familientext", false, "wappen.png"},
        {"other window, family", a("Personenliste", 2, 3, 0, 0), "Familienform", 2, T(826) + "Fremd", "", false, ""},
        {"other window, free tree", a(" ", 0, 2, 0, 0), "Freibaumform", 2, T(828) + "Baum Fremd", "Freitext", false, ""},
        {"no context", a(" ", 0, 0, 0, 0), "", 0, "", "", false, ""},
    };
    for (const Kontextfall& f : faelle) {
        SCOPED_TRACE(f.name);
        // A record that does not exist keeps its number as the start but gives an empty title. For
        // the missing person the introduction and picture of family 1 are still expected.
        const Kontext k = kontext_bestimmen(Datenbankmodul::offen(), f.aufruf);
        EXPECT_EQ(k.untertyp, QString::fromLatin1(f.untertyp));
        EXPECT_EQ(k.start, f.start);
        EXPECT_EQ(k.titel, f.titel);
        EXPECT_EQ(k.einleitung, QString::fromLatin1(f.einleitung));
        // The closing text repeats the title just in the case where an ancestor table falls back
        // to its family; in the other cases it has to be empty.
        EXPECT_EQ(k.schluss, f.schluss ? f.titel : QString());
        if (*f.bild) {
            EXPECT_TRUE(k.bild.endsWith(QString::fromLatin1(f.bild))) << k.bild.toStdString();
        } else {
            EXPECT_TRUE(k.bild.isEmpty()) << k.bild.toStdString();
        }
    }
}

TEST_F(Chronikdaten, AufrufAusProgrammIni)
{
    // Two record numbers are written and two are left out, so the test covers both the conversion
    // from text and the 0 expected for an absent entry.
    ini("ADD-IN", "Untertyp", "Datenblattform");
    ini("ADD-IN", "Datenblattsatz", "4");
    ini("ADD-IN", "Familiensatz", "1");
    starten();
    const Aufruf a = aufruf_lesen(pfad("programm.ini"));
    EXPECT_EQ(a.untertyp, QStringLiteral("Datenblattform"));
    EXPECT_EQ(a.datenblatt, 4);
    EXPECT_EQ(a.familie, 1);
    EXPECT_EQ(a.freibaum, 0);
    EXPECT_EQ(a.ahnentafel, 0);
}

// Checks which persons and events a context marks. From family 1 the climb starts at member 9 and
// goes over 5 and 10 to 3 and 4 and on to 1 and 2. At level 1 these persons bring in 101 and 104
// (level 1) and 108 (no level), while 102, 103 and 107 lie above the limit and come in at level 6.
// A free tree marks the persons of its boxes without climbing, so 6 is marked there but not his
// father 7.
TEST_F(Chronikdaten, MarkierungJeKontext)
{
    starten();
    // level is the highest event level taken; meldung is the expected message number, 0 for none.
    struct Fall {
        const char* name;
        const char* untertyp;
        qint64 start;
        int level;
        std::set<qint64> personen, ereignisse;
        int meldung;
    };
    const Fall faelle[] = {
        {"family: members and all ancestors once, despite the collapse",
         "Familienform",
         1,
         1,
         {1, 2, 3, 4, 5, 9, 10},
         {101, 104, 108},
         0},
        {"level 6 takes every level; no main role, no event",
         "Familienform",
         1,
         6,
         {1, 2, 3, 4, 5, 9, 10},
         {101, 102, 103, 104, 107, 108},
         0},
        {"missing family", "Familienform", 77, 6, {}, {}, 0},
        {"free tree: its boxes only, a missing person skipped", "Freibaumform", 2, 1, {6}, {105}, 0},
        {"free tree without person boxes", "Freibaumform", 3, 1, {}, {}, 837},
        {"chart 0 (never written by the main program)", "Freibaumform", 0, 1, {}, {}, 837},
        {"person with cyclic fathers", "Datenblattform", 6, 1, {6, 7, 8}, {105}, 0},
        {"missing start person", "Ahnentafelform", 99, 1, {}, {}, KeinePerson},
        {"no context", "", 0, 6, {}, {}, 0},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        // markieren adds event marks and leaves old ones standing, so without this the events of
        // one case would show up in the next. The person marks need no such step, since markieren
        // sets them anew.
        Saetze::Ereignisse::chronikmarken_loeschen(kd());
        const Markierung m = markieren(kd(), QString::fromLatin1(f.untertyp), f.start, f.level);
        EXPECT_EQ(markiertePersonen(), f.personen);
        EXPECT_EQ(gewaehlteEreignisse(), f.ereignisse);
        EXPECT_EQ(m.meldung, f.meldung);
        // The flag and the message belong together. A missing family or an empty context marks
        // nobody but gives neither of them.
        EXPECT_EQ(m.keinKontext, f.meldung != 0);
    }
}

TEST_F(Chronikdaten, LevelMarkenWerdenNurHinzugefuegt)
{
    starten();
    // Level 3 lets in 102 (level 2) and 103 (level 3); 107 has level 5 and stays out.
    markieren(kd(), QStringLiteral("Familienform"), 1, 3);
    EXPECT_EQ(gewaehlteEreignisse(), (std::set<qint64>{101, 102, 103, 104, 108}));
    // A smaller level afterwards keeps what was chosen; a moved-back event comes back.
    Saetze::Ereignisse::chronikmarke_setzen(kd(), 101, false);
    // At level 1 this call would choose 101, 104 and 108 by itself. 101 therefore returns, while
    // 102 and 103 remain from the first call.
    markieren(kd(), QStringLiteral("Familienform"), 1, 1);
    EXPECT_EQ(gewaehlteEreignisse(), (std::set<qint64>{101, 102, 103, 104, 108}));
    // The person marks are set anew for the context.
    markieren(kd(), QStringLiteral("Freibaumform"), 2, 1);
    EXPECT_EQ(markiertePersonen(), (std::set<qint64>{6}));
}

TEST_F(Chronikdaten, ListenfilterUndVerschieben)
{
    starten();
    // Splits the events for the filter cases: 101, 104 and 108 are chosen, the other five are not.
    markieren(kd(), QStringLiteral("Familienform"), 1, 1);
    // Runs the window's raw texts through filter and the list query. The result stays a vector
    // because the order of the list is part of the test.
    auto liste = [&](const QString& such, const QString& von, const QString& bis, int art, int level, bool gewaehlt) {
        std::vector<qint64> v;
        for (const auto& e : Saetze::Ereignisse::chronikliste(kd(), filter(such, von, bis, art, level, gewaehlt)))
            v.push_back(e.nummer);
        return v;
    };
    // The empty date mask, which sets no bound.
    const QString leer = QStringLiteral("__-__-____");
    struct Fall {
        const char* name;
        QString such, von, bis;
        int art, level;
        bool gewaehlt;
        std::vector<qint64> erwartet;
    };
    // Kind -1 and level 0 switch these two filters off. The date bounds are compared with the
    // start date and include the day itself: "__-05-1899" becomes 1 May 1899 and keeps 108, which
    // lies on that day, while 104 passes an upper bound of 1899 although its end is stored as the
    // year 4000.
    const Fall faelle[] = {
        {"the chosen list in the order of time", "", leer, leer, -1, 0, true, {104, 108, 101}},
        {"the other list, the undated event last", "", leer, leer, -1, 0, false, {107, 102, 106, 105, 103}},
        {"search widened by asterisks, case ignored", "geburt", leer, leer, -1, 0, false, {105}},
        {"an apostrophe in the search text", "'Bert'", leer, leer, -1, 0, false, {107}},
        {"from a year only: 1 January", "", "__-__-1900", leer, -1, 0, true, {101}},
        {"from month and year: the first of the month", "", "__-05-1899", leer, -1, 0, true, {108, 101}},
        {"to a date", "", leer, "31-12-1899", -1, 0, true, {104, 108}},
        {"a box that is no date sets no bound", "", "31-02-1900", "xx", -1, 0, true, {104, 108, 101}},
        {"kind", "", leer, leer, 1, 0, false, {105}},
        {"level at most 2 (no level counts as 0)", "", leer, leer, -1, 2, false, {102, 106, 105}},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        EXPECT_EQ(liste(f.such, f.von, f.bis, f.art, f.level, f.gewaehlt), f.erwartet);
    }
    // The return value tells whether the event exists: 999 gives false and leaves the chosen list
    // unchanged.
    EXPECT_TRUE(Saetze::Ereignisse::chronikmarke_setzen(kd(), 104, false));
    EXPECT_FALSE(Saetze::Ereignisse::chronikmarke_setzen(kd(), 999, true));
    EXPECT_EQ(gewaehlteEreignisse(), (std::set<qint64>{101, 108}));
}

TEST_F(Chronikdaten, VorlageRundlaufMitAnfuehrungszeichen)
{
    // The texts are picked to strain the file format: quotes inside a text, a line feed alone and
    // with a carriage return, backslashes, umlauts, and a footer that consists of a single quote.
    // Each has to come back character for character.
    Vorlage v;
    v.datenbank = QStringLiteral("C:\\Daten\\test.KD");
    v.untertyp = QStringLiteral("Familienform");
    v.start = 17;
    v.level = 3;
    v.kopfzeile = QStringLiteral("links|\"Mitte\"|rechts");
    v.titel = QStringLiteral("Chronik der \"Alten\"\nzweite Zeile");
    v.bild = QStringLiteral("C:\\Bilder\\wappen.png");
    v.einleitung = QStringLiteral("{\\rtf1\\ansi Einleitung\\par zweite\\par}");
    v.schluss = QStringLiteral("Schluss ÄÖÜß");
    v.fusszeile = QStringLiteral("\"");
    v.anmerkungen = QStringLiteral("Notiz\r\nmit Zeilen");
    v.ereignisse = {101, 108};
    const QString datei = pfad("a.cro");
    ASSERT_TRUE(vorlage_schreiben(datei, v));
    const std::optional<Vorlage> w = vorlage_lesen(datei);
    ASSERT_TRUE(w);
    // Eleven counts the nine texts plus start and level; the event numbers behind them are not
    // included.
    EXPECT_EQ(w->felder, 11);
    for (const auto& [a, b] : {std::pair{v.datenbank, w->datenbank},
                               {v.untertyp, w->untertyp},
                               {v.kopfzeile, w->kopfzeile},
                               {v.titel, w->titel},
                               {v.bild, w->bild},
                               {v.einleitung, w->einleitung},
                               {v.schluss, w->schluss},
                               {v.fusszeile, w->fusszeile},
                               {v.anmerkungen, w->anmerkungen}})
        EXPECT_EQ(b, a);
    EXPECT_EQ(w->start, 17);
    EXPECT_EQ(w->level, 3);
    EXPECT_EQ(w->ereignisse, (std::vector<qint64>{101, 108}));

    // A file written before the escape (no quote inside a text) reads as it always did.
    QFile f(pfad("alt.cro"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // Start 2 and level 1 stand without quotes as the third and fourth field. The title runs over
    // a line break inside its quotes, so a reader going line by line would lose step here. The
    // file ends after the eleventh field, hence the empty event list.
    f.write("\"C:\\x.KD\"\r\n\"Freibaumform\"\r\n2\r\n1\r\n\"Kopf\"\r\n\"Titel\r\nZeile 2\"\r\n\"\"\r\n\"\"\r\n"
            "\"\"\r\n\"Fuss\"\r\n\"\"\r\n");
    f.close();
    const std::optional<Vorlage> alt = vorlage_lesen(pfad("alt.cro"));
    ASSERT_TRUE(alt);
    EXPECT_EQ(alt->felder, 11);
    EXPECT_EQ(alt->untertyp, QStringLiteral("Freibaumform"));
    EXPECT_EQ(alt->start, 2);
    EXPECT_EQ(alt->titel, QStringLiteral("Titel\r\nZeile 2"));
    EXPECT_EQ(alt->fusszeile, QStringLiteral("Fuss"));
    EXPECT_TRUE(alt->ereignisse.empty());
    // A file that does not exist gives an empty optional, not a template with empty fields.
    EXPECT_FALSE(vorlage_lesen(pfad("fehlt.cro")));
}
