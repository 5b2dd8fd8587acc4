/*
 * Checks that a report's choices survive on disk in two kinds of file: a template whose fields are
 * separated by line breaks, and an INI file for print elements, column widths and graphic options.
 * The first test writes a template, reads it back, and then feeds hand-written files to the reader
 * to pin down older and extreme content. The second keeps one INI file throughout, so a load, a
 * save or a direct key write changes what the next step reads, and its blocks depend on their
 * order.
 */
#include "fixture.h"

#include "reports/altersstatistik/einstellungen.h"
#include "reports/altersstatistik/vorlage.h"

#include "base/ini.h"
#include "print/control.h"

#include <QFile>

#include <limits>

using namespace Altersstatistik;

TEST_F(Statistik, VorlagenSchreibenUndLesen)
{
    Vorlage v;
    v.datenbank = pfad(QStringLiteral("test.KD"));
    // The title holds quotes and a comma, the introduction quotes and a line break. These
    // characters also mark off fields in the file, so a reader that split at them would shift
    // every later field.
    v.titel = QStringLiteral("Die \"Alten\", ihr Alter");
    v.einleitung = QStringLiteral("{\\rtf1 Zeile eins,\r\nZeile \"zwei\"\\par}");
    v.grafiktyp = 3;
    v.legende = 0;
    v.geschlecht[1] = 0;
    v.geschlecht[3] = 0;
    v.nachGeburt = false;
    v.personen = {3, 20, 27};
    const QString datei = pfad(QStringLiteral("a.asl"));
    ASSERT_TRUE(vorlage_schreiben(datei, v));
    const auto r = vorlage_lesen(datei);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->datenbank, v.datenbank);
    EXPECT_EQ(r->titel, v.titel);
    EXPECT_EQ(r->einleitung, v.einleitung);
    EXPECT_EQ(r->grafiktyp, 3);
    EXPECT_EQ(r->legende, 0);
    // Indices 0 and 2 were left alone above, so their 1 is the default of a fresh Vorlage. The
    // copy into vectors is needed because comparing plain arrays would compare addresses.
    EXPECT_EQ(std::vector<int>(r->geschlecht, r->geschlecht + 4), (std::vector<int>{1, 0, 1, 0}));
    EXPECT_FALSE(r->nachGeburt);
    EXPECT_EQ(r->personen, v.personen);

    // Without persons the file ends after the tenth field.
    v.personen.clear();
    v.titel = QStringLiteral("Ohne");
    // The old introduction contains a line break of its own, which would raise the count of ten
    // below to eleven.
    v.einleitung.clear();
    v.nachGeburt = true;
    ASSERT_TRUE(vorlage_schreiben(datei, v));
    QFile f(datei);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray inhalt = f.readAll();
    EXPECT_EQ(inhalt.count("\r\n"), 10);
    // Only the tail is compared, because the first field is a path that depends on the test's
    // folder. An empty introduction still takes its line, as a pair of quotes.
    EXPECT_TRUE(inhalt.endsWith("\"Ohne\"\r\n\"\"\r\n3\r\n0\r\n1\r\n0\r\n1\r\n0\r\n#TRUE#\r\n"));
    EXPECT_TRUE(vorlage_lesen(datei)->personen.empty());

    // A file of the older form, ending after the legend: the later fields take the last text read.
    QFile alt(pfad(QStringLiteral("alt.asl")));
    ASSERT_TRUE(alt.open(QIODevice::WriteOnly));
    alt.write("\"C:\\KD\\Beispiel.KD\"\r\n\"Titel, mit Komma\"\r\n\"{\\rtf1 a,\r\nb}\"\r\n2\r\n1\r\n");
    // Closing flushes the buffered text; without it the reader could find an empty or cut file.
    alt.close();
    const auto k = vorlage_lesen(pfad(QStringLiteral("alt.asl")));
    ASSERT_TRUE(k);
    EXPECT_EQ(k->titel, QStringLiteral("Titel, mit Komma"));
    EXPECT_EQ(k->einleitung, QStringLiteral("{\\rtf1 a,\r\nb}"));
    EXPECT_EQ(k->grafiktyp, 2);
    // The last text read is the legend's "1". It gives 1 as a number here, while nachGeburt below
    // reads the same text as false; the writer's form of true is #TRUE#.
    EXPECT_EQ(k->geschlecht[3], 1);
    EXPECT_FALSE(k->nachGeburt);
    EXPECT_TRUE(k->personen.empty());

    // Huge numbers in a template stay within their range: options at the ends of the range (which
    // the controls refuse), persons at the ends of the record numbers (which no person has).
    QFile riesig(pfad(QStringLiteral("riesig.asl")));
    ASSERT_TRUE(riesig.open(QIODevice::WriteOnly));
    // After three texts come graphic type, legend and four numbers for geschlecht. NaN becomes 0,
    // -2147483649 is one below the int range and ends at its minimum, and 2.5 becomes 2, which
    // fits both cutting off and rounding half to even. The persons have the wider 64-bit range,
    // where 9223372036854775808 is one too many and ends at the maximum.
    riesig.write("\"x.KD\"\r\n\"\"\r\n\"\"\r\n1e300\r\n-1e300\r\nNaN\r\n9223372036854775808\r\n-2147483649\r\n"
                 "2.5\r\n#TRUE#\r\n1e300\r\n-1e300\r\n9223372036854775808\r\n27\r\n");
    riesig.close();
    const auto r2 = vorlage_lesen(pfad(QStringLiteral("riesig.asl")));
    ASSERT_TRUE(r2);
    EXPECT_EQ(r2->grafiktyp, std::numeric_limits<int>::max());
    EXPECT_EQ(r2->legende, std::numeric_limits<int>::min());
    EXPECT_EQ(r2->geschlecht[0], 0);
    EXPECT_EQ(r2->geschlecht[1], std::numeric_limits<int>::max());
    EXPECT_EQ(r2->geschlecht[2], std::numeric_limits<int>::min());
    EXPECT_EQ(r2->geschlecht[3], 2);
    EXPECT_EQ(r2->personen, (std::vector<qint64>{std::numeric_limits<qint64>::max(), std::numeric_limits<qint64>::min(),
                                                 std::numeric_limits<qint64>::max(), 27}));

    // Failure is reported through the result: a missing file reads as an empty result, and writing
    // returns false for an empty path or a folder that does not exist.
    EXPECT_FALSE(vorlage_lesen(pfad(QStringLiteral("fehlt.asl"))));
    EXPECT_FALSE(vorlage_schreiben(QString(), v));
    EXPECT_FALSE(vorlage_schreiben(pfad(QStringLiteral("kein/ordner/x.asl")), v));

    // The check ignores case and folder but needs the whole file name, so a further ending such as
    // .bak fails.
    EXPECT_TRUE(ist_standardvorlage(pfad(QStringLiteral("STANDART.ASL"))));
    EXPECT_TRUE(ist_standardvorlage(QStringLiteral("/anderswo/Standart.asl")));
    EXPECT_FALSE(ist_standardvorlage(pfad(QStringLiteral("Standart.asl.bak"))));
    // The characters ? < > * # are dropped while blanks stay, even the one before the ending. An
    // empty title gives an empty proposal, not a bare ending, and 300 characters are cut so that
    // the whole name has 254.
    EXPECT_EQ(vorlage_vorschlag(QStringLiteral("Alter? <1900> *.#")), QStringLiteral("Alter 1900 .asl"));
    EXPECT_EQ(vorlage_vorschlag(QString()), QString());
    EXPECT_EQ(vorlage_vorschlag(QString(300, u'x')).size(), 254);
}

TEST_F(Statistik, EinstellungenUndSpaltenreset)
{
    const QString ini = iniDatei(dir.path());
    Modul::Druckelemente d;
    print::Control pv;
    // Set before loading to show that a margin missing from the file leaves the control's value
    // alone.
    pv.setMarginLeft(700);
    Modul::einstellungen_laden(berichtsangabe(), ini, d, pv);
    EXPECT_EQ(d[Titel].Fontsize, QStringLiteral("15"));
    EXPECT_EQ(d[Alterszeilen].Fontbold, QStringLiteral("#True#"));
    EXPECT_EQ(d[TitelKriterien].Print, 1);
    EXPECT_EQ(d[TitelAltersliste].Print, 1);
    EXPECT_EQ(d[Neueseite].Print, 1);
    EXPECT_EQ(d[Kopf].Print, 1);
    EXPECT_EQ(d[Fuss].Print, 1);
    EXPECT_EQ(d[Titel].Print, 0);
    EXPECT_EQ(d.Bildprint[0], 1);
    EXPECT_EQ(d.Abstand, 50);
    EXPECT_EQ(pv.marginLeft(), 700);
    EXPECT_EQ(pv.orientation(), 0);
    // A new file holds only the column reset.
    EXPECT_EQ(INI::ini_lesen(ini, QStringLiteral("Spalten"), QStringLiteral("4"), QString()), QStringLiteral("3000"));
    EXPECT_EQ(INI::ini_lesen(ini, QStringLiteral("Grafik"), QStringLiteral("Fontfaktor"), QString()), QStringLiteral("3"));
    // The fallback "-" comes back, so loading has not written the title's default font into the
    // file, although d did receive defaults.
    EXPECT_EQ(INI::ini_lesen(ini, QStringLiteral("Titel"), QStringLiteral("Fontname"), QStringLiteral("-")), QStringLiteral("-"));

    const struct {
        const char* eins;
        bool zurueck;
    } faelle[] = {{"1", true}, {"1.5", false}, {"500", false}};
    // All three keys are written anew for each case, since a load that resets overwrites them. A
    // "1" in column 1 triggers the reset, and 1.5 must not be cut down to it. Key 2 is read as
    // breite[1], so the array counts from 0: 1234 survives without the reset and becomes 1000 with
    // it.
    for (const auto& f : faelle) {
        INI::ini_schreiben(ini, QStringLiteral("Spalten"), QStringLiteral("1"), QString::fromLatin1(f.eins));
        INI::ini_schreiben(ini, QStringLiteral("Spalten"), QStringLiteral("2"), QStringLiteral("1234"));
        INI::ini_schreiben(ini, QStringLiteral("Grafik"), QStringLiteral("Fontfaktor"), QStringLiteral("2"));
        Modul::einstellungen_laden(berichtsangabe(), ini, d, pv);
        EXPECT_EQ(spalten(ini).breite[1], f.zurueck ? 1000 : 1234) << f.eins;
        EXPECT_EQ(fontfaktor(ini), f.zurueck ? 3 : 2) << f.eins;
    }

    // Saved and read again, with a spacing outside the dialog's list.
    d[Kopf].Print = 0;
    d.Bildprint[0] = 0;
    d.Abstand = 75;
    d[Titel].Fontbold = QStringLiteral("WAHR");
    pv.setOrientation(1);
    Modul::einstellungen_speichern(berichtsangabe(), ini, d, pv);
    // Fresh objects, so nothing left over in d or pv can make the comparison succeed. The bold
    // text WAHR must return exactly as it was, not turned into another spelling of true.
    Modul::Druckelemente e;
    print::Control p2;
    Modul::einstellungen_laden(berichtsangabe(), ini, e, p2);
    EXPECT_EQ(e[Kopf].Print, 0);
    EXPECT_EQ(e.Bildprint[0], 0);
    EXPECT_EQ(e.Abstand, 75);
    EXPECT_EQ(e[Titel].Fontbold, QStringLiteral("WAHR"));
    EXPECT_EQ(p2.orientation(), 1);
    EXPECT_EQ(p2.marginLeft(), 700);

    // The template reset's values, and the window's choices written at closing.
    Zuruecksetzen z = zuruecksetzen(ini);
    EXPECT_EQ(z.grafiktyp, 1);
    EXPECT_TRUE(z.gebgest);
    const int g[4] = {1, 0, 0, 1};
    optionen_speichern(ini, 4, 0, g, false);
    // The earlier z is a snapshot and does not follow the file, so it has to be read again after
    // saving.
    z = zuruecksetzen(ini);
    EXPECT_EQ(z.grafiktyp, 4);
    EXPECT_EQ(z.legende, 0);
    EXPECT_EQ(std::vector<int>(z.geschlecht, z.geschlecht + 4), (std::vector<int>{1, 0, 0, 1}));
    EXPECT_FALSE(z.gebgest);
}
