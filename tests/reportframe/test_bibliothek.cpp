// Report library: dates, record names, flag words, event sentences, relationship texts.
#include "fixture.h"

#include "reportframe/allgemein.h"
#include "reportframe/drucklauf.h"
#include "reportframe/modul.h"

#include "base/datenbankmodul.h"
#include "base/wahrheit.h"
#include "tests/hilfen/leere_datenbanken.h"

#include <QFile>
#include <QSize>

#include <functional>
#include <optional>

TEST(Berichtsdaten, DatesWithUnknownParts)
{
    struct Fall {
        const char* text;
        const char* maske;
        const char* ergebnis;
    };
    // The mask does not match the text character by character: its first X hides the day, the
    // second the month, the third the whole date. The year 4000 stands for no date and gives an
    // empty text even with nothing masked. A two-digit year is completed, 00 to 1900.
    const Fall masken[] = {
        {"05.06.1900", "XX________", "__.__.1900"}, {"05.06.1900", "X_________", "__.06.1900"},
        {"05.06.1900", "XXX_______", ""},           {"01.01.4000", "__________", ""},
        {"05.06.00", "__________", "05.06.1900"},   {"05.06.1900", "__________", "05.06.1900"},
    };
    for (const Fall& f : masken) {
        QString t = QString::fromLatin1(f.text);
        EXPECT_EQ(Modul::datum_maskieren(t, QString::fromLatin1(f.maske)), QString::fromLatin1(f.ergebnis)) << f.text;
        // The function changes its argument as well as returning the result, so both are checked.
        EXPECT_EQ(t, QString::fromLatin1(f.ergebnis));
    }
    // Leading gaps go together with their separator, be it a dot or a hyphen. Text after the date
    // stays, and a full date is left alone.
    const std::pair<const char*, const char*> luecken[] = {
        {"__.__.1870 Geburt", "1870 Geburt"}, {"__.06.1870", "06.1870"}, {"__-__-1870", "1870"}, {"12.06.1870", "12.06.1870"}};
    for (const auto& [ein, aus] : luecken) {
        QString t = QString::fromLatin1(ein);
        EXPECT_EQ(Modul::datum_luecken_entfernen(t), QString::fromLatin1(aus));
    }
}

// The converted text is ten characters of date followed directly by the day number, which
// datum_nummer() reads back.
TEST(Berichtsdaten, DateEntriesGetTheirDayNumber)
{
    struct Fall {
        const char* eingabe;
        const char* datum;  // first 10 characters
        qint64 nummer;
    };
    // Numbers count days with 1 January 1900 as 2. June 1900 follows 151 days later, hence 153.
    // Missing parts count as the first day or month, so "__.06.1900" gets the number of 1 June.
    // 767011 is 1 January 4000, the mark for no date, which is why that date comes back as an
    // empty one.
    const Fall faelle[] = {
        {"", "__.__.____", 767011},           {"   ", "__.__.____", 767011},
        {"24.12.1990", "24.12.1990", 33231},  {"__.06.1900", "__.06.1900", 153},  // first of June 1900
        {"__.__.1900", "__.__.1900", 2},                                          // first of January 1900
        {"01.01.4000", "__.__.____", 767011}, {"12.05.87", "12.05.1987", 31909},
        {"31.02.1990", "31.02.1990", -1},  // no date: no number
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.eingabe);
        QString e = QString::fromLatin1(f.eingabe);
        const QString r = Modul::datum_umwandeln(e);
        EXPECT_EQ(r.left(10), QString::fromLatin1(f.datum));
        // A negative number in the table marks input that is rejected: it must come back
        // unchanged, with no number appended.
        if (f.nummer >= 0) {
            EXPECT_EQ(Modul::datum_nummer(r), f.nummer);
            // A second pass keeps the number it found.
            QString nochmal = r;
            // Input that already carries its number has to pass through again without gaining a
            // second one.
            EXPECT_EQ(Modul::datum_nummer(Modul::datum_umwandeln(nochmal)), f.nummer);
        } else {
            EXPECT_EQ(r, QString::fromLatin1(f.eingabe));
        }
    }
    // A null QString takes the same path as the empty and the blank text in the table, and here
    // the whole result is compared, showing that nothing separates date and number.
    QString leer;
    EXPECT_EQ(Modul::datum_umwandeln(leer), QStringLiteral("__.__.____767011"));
}

TEST(Berichtsdaten, FlagWordsAndGenerations)
{
    for (const char* w : {"#True#", "#TRUE#", "true", "Wahr", "WAHR"})
        EXPECT_TRUE(Wahrheit::ist_wahr(QString::fromLatin1(w))) << w;
    // The numeric forms 1 and -1 do not count as true; the flag is a word, with or without the #
    // signs and in differing case.
    for (const char* w : {"1", "-1", "#False#", "", "ja"})
        EXPECT_FALSE(Wahrheit::ist_wahr(QString::fromLatin1(w))) << w;
    // The generation is the number of times the Kekule number can be halved: 7 gives 3, then 1, so
    // 2. The cases sit on both sides of the steps at 2, 4, 8 and 16, and 0 gives 0 rather than
    // failing.
    const std::pair<int, int> gen[] = {{0, 0}, {1, 0}, {2, 1}, {3, 1}, {4, 2}, {7, 2}, {8, 3}, {15, 3}, {16, 4}};
    for (const auto& [k, g] : gen)
        EXPECT_EQ(Modul::generation_aus_kekule(k), g) << k;
}

TEST_F(Programmordner, RecordNamesByNumber)
{
    ASSERT_EQ(starten(), 0);
    EXPECT_EQ(Modul::referenzname(Datenbankmodul::offen(), 2), QStringLiteral("Akte 5"));
    EXPECT_EQ(Modul::stichworttext(Datenbankmodul::offen(), 1), QStringLiteral("Auswanderung"));
    EXPECT_EQ(Modul::ortsname(Datenbankmodul::offen(), 2), QStringLiteral("Rom"));
    // A number without a record, zero and a negative number give an empty name, not an error.
    EXPECT_EQ(Modul::referenzname(Datenbankmodul::offen(), 99), QString());
    EXPECT_EQ(Modul::stichworttext(Datenbankmodul::offen(), 0), QString());
    EXPECT_EQ(Modul::ortsname(Datenbankmodul::offen(), -1), QString());
}

TEST_F(Programmordner, RecordLookUpsAreTheSameInAndOutsideAPrintRun)
{
    ASSERT_EQ(starten(), 0);
    for (const bool imLauf : {false, true}) {
        SCOPED_TRACE(imLauf ? "in a print run" : "outside a run");
        // The optional lets one loop body serve both states: filled, it holds the run open until
        // the end of the pass, where its destructor ends it.
        std::optional<Modul::Drucklauf> lauf;
        if (imLauf)
            lauf.emplace(Datenbankmodul::offen());
        // The stored folder and file name, each without its trailing blank.
        EXPECT_EQ(Modul::bilddatei(Datenbankmodul::offen(), 1), QStringLiteral("C:\\Alt\\Bilder\\oma.png"));
        EXPECT_EQ(Modul::bilddatei(Datenbankmodul::offen(), 99), QString());
        EXPECT_EQ(Modul::bilddatei(Datenbankmodul::offen(), 0), QString());
        // The folder in the record does not exist in the test folder, yet the picture must load;
        // its size shows that it is the one SetUp() saved under Bilder/Familie.
        Modul::bild_laden(Datenbankmodul::offen(), 1);
        EXPECT_EQ(Modul::allgemein().Bild_original.size(), QSize(40, 20));
        EXPECT_EQ(Modul::referenzname(Datenbankmodul::offen(), 2), QStringLiteral("Akte 5"));
        EXPECT_EQ(Modul::referenzname(Datenbankmodul::offen(), 99), QString());
        EXPECT_EQ(Modul::stichworttext(Datenbankmodul::offen(), 1), QStringLiteral("Auswanderung"));
        EXPECT_EQ(Modul::stichworttext(Datenbankmodul::offen(), 99), QString());
    }
}

// Each look-up reads the opening it is given, not the frame's, also while a print run on the
// frame's opening (with its look-ups prepared on that database) or on the given one goes on.
TEST_F(Programmordner, LibraryFunctionsReadTheOpeningTheyAreGiven)
{
    ASSERT_EQ(starten(), 0);
    // The proband is taken from the frame's database, although the relationship case below asks
    // the second one.
    Modul::proband_laden(Datenbankmodul::offen());
    const QString datei = pfad(QStringLiteral("Zweite.KD"));
    testhilfe::Familiendatenbank_anlegen(datei);
    // A separate opening beside the frame's own. Both have records under the same numbers, so a
    // look-up that falls back to the frame's database returns a plausible but different text
    // instead of nothing.
    Datenbankmodul::Offen zweite;
    zweite.kd = db::Database::open(datei, db::Database::Options{});
    auto x = [&](const char* sql) { zweite.kd->execute(QString::fromUtf8(sql)); };
    // The same numbers as the frame's records (Karl Alt, Rom, Auswanderung, Akte 5, oma.png, the
    // birth of Paul Alt), other contents; 33231 is 24-12-1990.
    x("INSERT INTO Daten (Counter, vnamen, nnamen, Geburtsname, Titel, geschlecht, geburtsdatum, geburt_XX, sterbedatum, "
      "sterbe_XX, ca1, ca2, vater, mutter, ort, bild, referenz, listname, tafeltext, Kekuel, markierung, marker) VALUES "
      "(1, 'Zweite', 'Person', ' ', ' ', 'W', 33231, '__________', 767011, 'XXX_______', ' ', ' ', 0, 0, 0, 0, 0, "
      "'Person, Zweite', ' ', 1, 0, 0)");
    x("INSERT INTO Ort (Counter, Name, Oberort, Bild, Referenz) VALUES (2, 'Zweitort', 0, 0, 0)");
    x("INSERT INTO Stichwort (Counter, Stichwort, Oberstichwort) VALUES (1, 'Zweitwort', 0)");
    x("INSERT INTO Referenz (Counter, Name, Oberreferenz) VALUES (2, 'Zweitakte', 0)");
    x("INSERT INTO Bilder (Counter, Listentext, bildpfad, bildfile, Ort, Referenz) VALUES (1, 'Foto', '/bilder/ ', 'zwei.png ', "
      "0, 0)");
    x("INSERT INTO Ereignis (Counter, Art, Listentext, Grund, Kurztext, Ort, Bild, Referenz) VALUES (1, 1, 'Geburt', ' ', "
      "'Zweitnotiz', 0, 0, 0)");
    x("INSERT INTO Ereignis_DS (Quelle, Ziel, Ursprung) VALUES (1, 1, 'd')");

    Datenbankmodul::Offen& o = zweite;
    // The reads are wrapped in functions so that they happen inside each kind of run below, not
    // once while the table is built. They capture by reference, so zweite has to stay open until
    // the loops are done.
    const std::pair<const char*, std::function<QString()>> faelle[] = {
        {"Zweite Person", [&] { return Modul::personenname(o, 1); }},
        {"Person, Zweite", [&] { return Modul::personenname(o, 1, true); }},
        {"*24-12-1990", [&] { return Modul::lebensdaten(o, 1); }},
        {"Zweite Person *24-12-1990", [&] { return Modul::person_mit_lebensdaten(o, 1); }},
        {"Zweitort", [&] { return Modul::ortsname(o, 2); }},
        {"Zweitwort", [&] { return Modul::stichworttext(o, 1); }},
        {"Zweitakte", [&] { return Modul::referenzname(o, 2); }},
        {"Zweitakte", [&] { return Modul::verweis_aufloesen(o, 2, QStringLiteral("R")).eintrag; }},
        {"/bilder/zwei.png", [&] { return Modul::bilddatei(o, 1); }},
        {"Geburt von Zweite Person geboren Zweitnotiz",
         [&] {
             // The place is passed in empty, so the expected sentence has none; "Zweitnotiz" comes
             // from the Kurztext column.
             QString ort;
             return Modul::ereignissatz_mit_ort(o, 1, 1, QStringLiteral("Kurztext"), ort);
         }},
        {"Geburt von Zweite Person geboren Zweitnotiz",
         [&] {
             QString ort;
             return Modul::Ereignissatz(o).mit_ort(1, 1, QStringLiteral("Kurztext"), ort);
         }},
        // The frame's proband (Paul Alt, 3) is not in the second database.
        {"Kekule 1  Ich{0}", [&] { return Modul::verwandtschaft_bestimmen(o, 1); }},
    };
    // A null opening means no run. The other two cover a run prepared on a different database than
    // the one asked, and one prepared on the same.
    const std::pair<const char*, Datenbankmodul::Offen*> laeufe[] = {
        {"no run", nullptr}, {"a run on the frame's opening", &Datenbankmodul::offen()}, {"a run on the given opening", &zweite}};
    for (const auto& [lauf, offen] : laeufe) {
        std::optional<Modul::Drucklauf> d;
        if (offen)
            d.emplace(*offen);
        // The frame's opening read first (a run prepares its look-ups on it), and after.
        for (int mal = 0; mal < 2; ++mal) {
            EXPECT_EQ(Modul::person_mit_lebensdaten(Datenbankmodul::offen(), 1), QStringLiteral("Karl Alt *1900")) << lauf;
            EXPECT_EQ(Modul::bilddatei(Datenbankmodul::offen(), 1), QStringLiteral("C:\\Alt\\Bilder\\oma.png")) << lauf;
            // The second pass only repeats the frame's reads, to show that reading the other
            // database in between has not changed what they return.
            if (mal > 0)
                continue;
            for (const auto& [erwartet, lesen] : faelle)
                EXPECT_EQ(lesen(), QString::fromUtf8(erwartet)) << lauf;
        }
    }
    // Closed after the last run has ended and before the fixture deletes the folder that holds the
    // file.
    zweite.schliessen();
}

TEST_F(Programmordner, AReportsRunReadsWithASmallPageCacheUntilTheOutermostRunEnds)
{
    ASSERT_EQ(starten(), 0);
    using U = Modul::Drucklauf::Umfang;
    // The size is asked of the database itself. SQLite reports a size given in KiB as a negative
    // number, hence the minus sign before Laufcache.
    auto cache = [this] { return kd().scalar(QStringLiteral("PRAGMA cache_size")).toInt(); };
    const qint64 vorher = cache();
    // If the normal size were already that of a run, the comparisons below could not tell a change
    // from none.
    ASSERT_NE(vorher, -Modul::Drucklauf::Laufcache);
    struct Fall {
        const char* name;
        std::optional<U> aussen;
        U innen;
        // imLauf is expected while the inner run lives, nachInnen after it has ended but with the
        // outer one still open.
        qint64 imLauf, nachInnen;  // 0: the size before
    };
    // Only a Bericht makes the cache small; a Teil leaves it as it is. The size comes back when
    // the outermost run ends, whichever kind that is: in the second case the inner Bericht shrinks
    // the cache and the outer Teil keeps it small until its own end.
    const Fall faelle[] = {
        {"a report's run", std::nullopt, U::Bericht, -Modul::Drucklauf::Laufcache, 0},
        // The preview's scope around the window's run: small until the preview's ends.
        {"inside a part's scope", U::Teil, U::Bericht, -Modul::Drucklauf::Laufcache, -Modul::Drucklauf::Laufcache},
        {"a part printed alone", std::nullopt, U::Teil, 0, 0},
        {"a report's run around a part", U::Bericht, U::Teil, -Modul::Drucklauf::Laufcache, -Modul::Drucklauf::Laufcache},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        {
            std::optional<Modul::Drucklauf> aussen;
            if (f.aussen)
                aussen.emplace(Datenbankmodul::offen(), *f.aussen);
            {
                // Declared in its own block so that its destructor runs before the next check,
                // while aussen is still open.
                const Modul::Drucklauf innen(Datenbankmodul::offen(), f.innen);
                EXPECT_EQ(cache(), f.imLauf ? f.imLauf : vorher);
                EXPECT_EQ(Modul::referenzname(Datenbankmodul::offen(), 2), QStringLiteral("Akte 5"));
            }
            // Without an outer run the inner one was the outermost, so the old size is expected at
            // once.
            EXPECT_EQ(cache(), f.aussen ? (f.nachInnen ? f.nachInnen : vorher) : vorher);
        }
        EXPECT_EQ(cache(), vorher);
    }
}

TEST_F(Programmordner, EventSentencesPerMode)
{
    ASSERT_EQ(starten(), 0);
    struct Fall {
        qint64 ereignis, person;
        const char* modus;
        const char* ort;
        const char* satz;
    };
    // A Kurztext sentence joins the kind's texts with the record's: "Hochzeit von", Paul Alt, "in
    // Rom", "und", Erna Neu, "wegen", "Liebe". Where the reason is blank, as in the births, its
    // lead-in "Grund:" is dropped too. Namen leaves out the person asked about, so for the same
    // marriage Paul sees Erna and Erna sees Paul.
    const Fall faelle[] = {
        // A birth with one main person.
        {1, 3, "Kurztext", "Berlin", "Geburt von Paul Alt in Berlin geboren Taufe folgt"},
        // The godparent sees the main person's relation to him; a daughter takes the next text.
        {1, 6, "Kurztext", "Berlin", "Geburt von Paul Alt [Patensohn] in Berlin geboren Taufe folgt"},
        {3, 6, "Kurztext", "", "Geburt von Maria Alt [Patentochter] geboren"},
        {1, 6, "Namen", "", "geboren Paul Alt [Patensohn] Taufe folgt"},
        {1, 3, "Ltext", "Berlin", "Paul Alt in Berlin Taufe folgt"},
        // The wife is linked first: the husband becomes person 1.
        {2, 7, "Kurztext", "Rom", "Hochzeit von Paul Alt in Rom und Erna Neu wegen Liebe"},
        {2, 3, "Namen", "Rom", "und Erna Neu in Rom wegen Liebe"},
        {2, 7, "Namen", "Rom", "und Paul Alt in Rom wegen Liebe"},
        {2, 3, "Ltext", "Rom", "wegen Liebe"},
        {2, 7, "Ltext", "", "Paul Alt und Erna Neu wegen Liebe"},
        {2, 3, "Etext", "Rom", ""},
    };
    // A run's sentences, its look-ups prepared once, are the same.
    Modul::Ereignissatz lauf(Datenbankmodul::offen());
    for (const Fall& f : faelle) {
        SCOPED_TRACE(std::string(f.modus) + " " + std::to_string(f.ereignis) + "/" + std::to_string(f.person));
        // The place goes in as a bare name and comes back with its preposition, "Berlin" as "in
        // Berlin". Each call changes its argument, so the second one needs a copy of its own.
        QString ort = QString::fromUtf8(f.ort), imLauf = ort;
        EXPECT_EQ(Modul::ereignissatz_mit_ort(Datenbankmodul::offen(), f.ereignis, f.person, QString::fromLatin1(f.modus), ort),
                  QString::fromUtf8(f.satz));
        EXPECT_EQ(lauf.mit_ort(f.ereignis, f.person, QString::fromLatin1(f.modus), imLauf), QString::fromUtf8(f.satz));
        // This also holds for Etext, where the sentence is empty but the place is still rewritten.
        if (*f.ort) {
            EXPECT_EQ(ort, QStringLiteral("in ") + QString::fromUtf8(f.ort));
            EXPECT_EQ(imLauf, ort);
        }
    }
    // A main person of unknown sex: both role texts.
    kd().execute(QStringLiteral("UPDATE Daten SET Geschlecht = ' ' WHERE Counter = 4"));
    QString ort;
    EXPECT_EQ(Modul::ereignissatz_mit_ort(Datenbankmodul::offen(), 3, 6, QStringLiteral("Kurztext"), ort),
              QStringLiteral("Geburt von Maria Alt [Patensohn / Patentochter] geboren"));
    // The Null reason of the birth is stored as the blank of an empty text.
    EXPECT_EQ(kd().scalar(QStringLiteral("SELECT Grund FROM Ereignis WHERE Counter = 1")).text(), QStringLiteral(" "));
}

TEST_F(Programmordner, RelationshipToTheProband)
{
    ASSERT_EQ(starten(), 0);
    Modul::proband_laden(Datenbankmodul::offen());
    EXPECT_EQ(Modul::probandnummer(), 3);
    // Ancestors carry their Kekule number and, in braces, the generation: 2 is one generation up,
    // so {1}. Sister and son have no such number and get the term alone. Fritz, who is not
    // related, and the unknown number 99 give an empty text.
    const std::pair<qint64, const char*> faelle[] = {
        {3, "Kekule 1  Ich{0}"},
        {1, "Kekule 2  Vater{1} von: Paul Alt *1900"},
        {2, "Kekule 3  Mutter{1} von: Paul Alt *1900"},
        {4, "Schwester von: Paul Alt *1900"},
        {5, "Sohn von: Paul Alt *1900"},
        {6, ""},
        {99, ""},
    };
    // Sets one mark beforehand, so that the count at the end would show marks the walk had added
    // as well as this one being cleared.
    kd().execute(QStringLiteral("UPDATE Daten SET Markierung = -1 WHERE Counter = 6"));
    for (const auto& [p, text] : faelle)
        EXPECT_EQ(Modul::verwandtschaft_bestimmen(Datenbankmodul::offen(), p), QString::fromUtf8(text)) << p;
    {
        // A print run reads each person of its walks once: the same texts, twice over.
        const Modul::Drucklauf lauf(Datenbankmodul::offen());
        for (int mal = 0; mal < 2; ++mal)
            for (const auto& [p, text] : faelle)
                EXPECT_EQ(Modul::verwandtschaft_bestimmen(Datenbankmodul::offen(), p), QString::fromUtf8(text)) << p;
    }
    // A person of unknown sex: both terms, for an ancestor and for another relative.
    kd().execute(QStringLiteral("UPDATE Daten SET Geschlecht = ' ' WHERE Counter IN (1, 4)"));
    EXPECT_EQ(Modul::verwandtschaft_bestimmen(Datenbankmodul::offen(), 1),
              QStringLiteral("Kekule 2  Vater / Mutter{1} von: Paul Alt *1900"));
    EXPECT_EQ(Modul::verwandtschaft_bestimmen(Datenbankmodul::offen(), 4),
              QStringLiteral("Bruder / Schwester von: Paul Alt *1900"));
    // The walk keeps what it has seen in memory: the report's own marks stay.
    EXPECT_EQ(kd().scalar(QStringLiteral("SELECT COUNT(*) FROM Daten WHERE Markierung <> 0")).toInt(), 1);
}

TEST_F(Programmordner, RelationshipWithoutDegreeFile)
{
    ASSERT_EQ(starten(), 0);
    // The file is removed after the start-up but before the proband is loaded. An ancestor then
    // still gets number and generation with an empty term between them, while a sister, who has
    // nothing but the term, gets an empty text.
    QFile::remove(pfad(QStringLiteral("deutsch-vwgrad.ini")));
    Modul::proband_laden(Datenbankmodul::offen());
    EXPECT_EQ(Modul::verwandtschaft_bestimmen(Datenbankmodul::offen(), 1), QStringLiteral("Kekule 2  {1} von: Paul Alt *1900"));
    EXPECT_EQ(Modul::verwandtschaft_bestimmen(Datenbankmodul::offen(), 4), QString());
}

TEST_F(Programmordner, EventKindsAreLoadedWithTheirPrintIcons)
{
    ASSERT_EQ(starten(), 0);
    const Modul::Allgemein& a = Modul::allgemein();
    // A fatal check, because the lines below index into the rows.
    ASSERT_EQ(a.Ereignisarten.zeilen.size(), 2u);
    EXPECT_EQ(a.Ereignisarten.zeilen[0].index, 1);  // in Index order, not table order
    EXPECT_EQ(a.Ereignisarten.zeilen[1].text_nach, QStringLiteral("und"));
    ASSERT_TRUE(a.Ereignis_images.contains(QStringLiteral("I2")));
    // The tag is the sign padded to ten characters, then the kind's name: "oo" and eight blanks
    // before "Heirat". The key is "I" with the kind's Index.
    EXPECT_EQ(a.Ereignis_images[QStringLiteral("I2")].tag, QStringLiteral("oo        Heirat"));
    EXPECT_EQ(a.Ereignis_images[QStringLiteral("I1")].bild.size(), QSize(8, 8));
    // value() returns a null picture for a missing key, so this catches an icon that was never
    // entered as well as one that failed to load.
    for (const char* k : {"A", "B", "D", "E", "F", "N", "O", "R", "S", "U", "GF", "BD", "BP", "BS", "GO", "GU", "Mann", "Frau"})
        EXPECT_FALSE(a.Quellenimage.value(QString::fromLatin1(k)).isNull()) << k;
}
