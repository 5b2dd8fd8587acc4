/*
 * Checks how the list's settings survive being stored: print settings and last choices in an ini
 * file, whole list templates in a file of their own, and the order of event kinds offered for
 * selection. Most tests first read with nothing stored to pin the defaults, or write values that
 * differ from them, then read back into fresh objects so that a match can only come from the file.
 * Raw file text is compared as well where the stored form matters. Font flags are stored as words
 * and go through Wahrheit::ist_wahr, while print switches are plain numbers.
 */
#include "fixture.h"

#include "reports/kinlist/einstellungen.h"
#include "reports/kinlist/vorlage.h"

#include "base/ini.h"
#include "base/wahrheit.h"
#include "print/control.h"

#include <QFile>

using namespace Kinlist;

TEST(Flagwoerter, IstWahr)
{
    // Case and the enclosing # signs make no difference to a true word.
    for (const char* w : {"#TRUE#", "#True#", "True", "wahr", "WAHR"})
        EXPECT_TRUE(Wahrheit::ist_wahr(QString::fromLatin1(w))) << w;
    // Whatever is not a known true word counts as false, including the empty string, -1 and the
    // English yes.
    for (const char* w : {"#False", "#False#", "0", "", "-1", "yes"})
        EXPECT_FALSE(Wahrheit::ist_wahr(QString::fromLatin1(w))) << w;
}

TEST_F(Liste, EinstellungenVorgabenUndRundreise)
{
    const QString ini = pfad(QStringLiteral("kinlist.ini"));
    print::Control pv;
    Modul::Druckelemente e;
    // The ini file does not exist yet, so this load yields pure defaults.
    Modul::einstellungen_laden(bericht(), ini, e, pv);
    EXPECT_EQ(e[Titel].Fontsize, QStringLiteral("15"));
    EXPECT_TRUE(Wahrheit::ist_wahr(e[Titel].Fontbold));
    EXPECT_TRUE(Wahrheit::ist_wahr(e[AbschnittTitel].Fontbold) && Wahrheit::ist_wahr(e[AbschnittTitel].Fontunderline));
    EXPECT_TRUE(Wahrheit::ist_wahr(e[Persongebgest].Fontitalic) && Wahrheit::ist_wahr(e[Ahnennummer].Fontitalic));
    EXPECT_FALSE(Wahrheit::ist_wahr(e[Memo].Fontbold));
    // Elements are numbered from 1, so the loop includes Elementanzahl itself.
    for (int n = 1; n <= Elementanzahl; ++n) {
        EXPECT_EQ(e[n].Fontname, QStringLiteral("Arial"));
        EXPECT_EQ(e[n].Print, 1) << n;
    }
    EXPECT_EQ(e.Spaltenbreite[1], 400);
    EXPECT_EQ(e.Spaltenbreite[2], 1000);
    EXPECT_EQ(e.Spaltenbreite[4], 2000);
    // Column 3 takes what the others leave: 3400 is 400 + 1000 + 2000, subtracted from the width
    // between the margins.
    EXPECT_EQ(e.Spaltenbreite[3], pv.pageWidth() - pv.marginLeft() - pv.marginRight() - 3400);
    EXPECT_EQ(e.Textfaktor[0], 1.0);

    e[AbschnittTitel].Print = 0;
    e[Lebenslauf].Print = 0;
    e[Memo].Fontbold = QStringLiteral("wahr");
    e.Bildprint[1] = 0;
    e.Textfaktor[1] = 1.5;
    e.Spaltenbreite[3] = 5000;
    // Margins and orientation live in the print control, not in the elements, yet are saved by the
    // same call.
    pv.setMarginLeft(720);
    pv.setOrientation(1);
    Modul::einstellungen_speichern(bericht(), ini, e, pv);

    QFile f(ini);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QString text = QString::fromLatin1(f.readAll());
    EXPECT_TRUE(text.contains(QStringLiteral("Fontbold=#True#")));
    EXPECT_TRUE(text.contains(QStringLiteral("gleicherFont=0")));
    EXPECT_TRUE(text.contains(QStringLiteral("Textfaktor=1.5")));
    // The fallback "-" coming back proves that the key is absent, not merely empty.
    EXPECT_EQ(INI::ini_lesen(ini, QStringLiteral("Titel"), QStringLiteral("Print"), QStringLiteral("-")),
              QStringLiteral("-"));  // the title has no switch
    EXPECT_EQ(INI::ini_lesen(ini, QStringLiteral("Person"), QStringLiteral("Bildprint"), QString()), QStringLiteral("0"));

    print::Control pv2;
    Modul::Druckelemente r;
    Modul::einstellungen_laden(bericht(), ini, r, pv2);
    EXPECT_EQ(r[AbschnittTitel].Print, 0);
    EXPECT_EQ(r[Lebenslauf].Print, 0);
    EXPECT_TRUE(Wahrheit::ist_wahr(r[Memo].Fontbold));
    EXPECT_EQ(r.Bildprint[1], 0);
    EXPECT_EQ(r.Textfaktor[1], 1.5);
    EXPECT_EQ(r.Spaltenbreite[3], 5000);
    EXPECT_EQ(pv2.marginLeft(), 720);
    EXPECT_EQ(pv2.orientation(), 1);

    // A non-numeric switch reads as 0.
    INI::ini_schreiben(ini, QStringLiteral("Memo"), QStringLiteral("Print"), QStringLiteral("ja"));
    Modul::einstellungen_laden(bericht(), ini, r, pv2);
    // The switch was 1 after the previous load, and a missing key would give 1 too, so the 0 comes
    // from the text "ja".
    EXPECT_EQ(r[Memo].Print, 0);
}

TEST_F(Liste, LetzteWahlUndEreignisarten)
{
    const QString ini = pfad(QStringLiteral("kinlist.ini"));
    Letzte l = letzte_lesen(ini);
    EXPECT_EQ(l.ausgabeart, 2);
    EXPECT_EQ(l.kinlist, 0);
    // The values are given by position: the first returns as kinlist, the third as nummerierung,
    // the fourth as ausgabeart.
    letzte_schreiben(ini, {1, 2, 201, 14});
    l = letzte_lesen(ini);
    EXPECT_EQ(l.kinlist, 1);
    EXPECT_EQ(l.nummerierung, 201);
    EXPECT_EQ(l.ausgabeart, 14);
    ereignisarten_schreiben(ini, {{12, true}, {3, false}});
    EXPECT_TRUE(ereignisart_gewaehlt(ini, 12));
    EXPECT_FALSE(ereignisart_gewaehlt(ini, 3));
    // Kind 99 was never written; an unknown kind reads like one switched off.
    EXPECT_FALSE(ereignisart_gewaehlt(ini, 99));
    // The kind's number is the key, and the flag is stored as True without the # signs used for
    // fonts.
    EXPECT_EQ(INI::ini_lesen(ini, QStringLiteral("Ereignisarten"), QStringLiteral("12"), QString()), QStringLiteral("True"));
}

TEST_F(Liste, VorlageSchreibenUndLesen)
{
    Vorlage v;
    v.datenbank = QStringLiteral("C:\\KD\\Familie.KD");
    v.person = QStringLiteral("42");
    v.kopfzeile = QStringLiteral("links|mitte|rechts");
    // Quotes and an umlaut here, and line breaks inside the next two texts, are what could break a
    // format of quoted lines.
    v.titel = QStringLiteral("Nachfahren \"Alt\", Stämme");
    v.einleitung = QStringLiteral("{\\rtf1\\ansi Zeile eins\\par\r\nZeile zwei}");
    v.anmerkungen = QStringLiteral("intern\r\nzweite Zeile");
    v.sortierfolge = 1;
    v.nummerierung = 101;
    v.ausgabeart = -1;
    v.chroniklevel = 5;
    v.ereignisarten = {12, 3, 7};
    const QString datei = pfad(QStringLiteral("a.kin"));
    ASSERT_TRUE(vorlage_schreiben(datei, v));

    QFile f(datei);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray roh = f.readAll();
    // Texts are quoted, so the person number, held as a string, is too; the numeric fields below
    // stand bare.
    EXPECT_TRUE(roh.startsWith("\"C:\\KD\\Familie.KD\"\r\n\"42\"\r\n"));
    EXPECT_TRUE(roh.contains("\r\n1\r\n101\r\n-1\r\n5\r\n\"E12\"\r\n\"E3\"\r\n\"E7\"\r\n"));
    // One byte E4 for the umlaut; UTF-8 would need two.
    EXPECT_TRUE(roh.contains("St\xe4mme"));  // code page 1252

    int n = 0;
    const auto r = vorlage_lesen(datei, &n);
    ASSERT_TRUE(r);
    EXPECT_EQ(n, 16);
    EXPECT_EQ(r->datenbank, v.datenbank);
    EXPECT_EQ(r->titel, v.titel);
    EXPECT_EQ(r->einleitung, v.einleitung);
    EXPECT_EQ(r->anmerkungen, v.anmerkungen);
    EXPECT_EQ(r->schluss, QString());
    EXPECT_EQ(r->nummerierung, 101);
    EXPECT_EQ(r->ausgabeart, -1);
    EXPECT_EQ(r->chroniklevel, 5);
    // The kinds keep the template's order and are not sorted.
    EXPECT_EQ(r->ereignisarten, (std::vector<int>{12, 3, 7}));

    // A short file: what is there is read, the rest keeps the defaults.
    QFile k(pfad(QStringLiteral("kurz.kin")));
    ASSERT_TRUE(k.open(QIODevice::WriteOnly));
    k.write("\"x.KD\"\r\n\"\"\r\n\"Kopf\"\r\n");
    k.close();
    const auto s = vorlage_lesen(pfad(QStringLiteral("kurz.kin")), &n);
    ASSERT_TRUE(s);
    // The empty second entry counts as read.
    EXPECT_EQ(n, 3);
    EXPECT_EQ(s->kopfzeile, QStringLiteral("Kopf"));
    EXPECT_EQ(s->ausgabeart, 2);
    // A missing file gives no template at all, unlike a short one.
    EXPECT_FALSE(vorlage_lesen(pfad(QStringLiteral("fehlt.kin"))));
}

TEST_F(Liste, VorlagenameUndArtenliste)
{
    person(1, QStringLiteral("Gustav"), QStringLiteral("Sch?m*idt"), QStringLiteral("M"), 0, 0, QStringLiteral("01.01.1850"),
           QStringLiteral("02.02.1920"));
    person(2, QStringLiteral("Ida"), QStringLiteral("Ohne"), QStringLiteral("W"), 0, 0);
    // Characters not allowed in file names drop out of the surname, and only the years of the
    // dates are used.
    EXPECT_EQ(vorlage_vorschlag(*kd, QStringLiteral("Nachfahrenliste"), 1),
              QStringLiteral("Nachfahrenliste Schmidt,Gustavx1850+1920.kin"));
    EXPECT_EQ(vorlage_vorschlag(*kd, QStringLiteral("Vorfahrenliste"), 2), QStringLiteral("Vorfahrenliste Ohne,Ida.kin"));
    // No person has number 0, so the name part stays empty and the blank before it remains.
    EXPECT_EQ(vorlage_vorschlag(*kd, QStringLiteral("Vorfahrenliste"), 0), QStringLiteral("Vorfahrenliste .kin"));

    std::vector<Artposten> arten{{1, QStringLiteral("Geburt")}, {2, QStringLiteral("Heirat")},  {3, QStringLiteral("Taufe")},
                                 {4, QStringLiteral("Beruf")},  {5, QStringLiteral("Tod")},     {7, QStringLiteral("Arzt")},
                                 {12, QStringLiteral("Zeuge")}, {21, QStringLiteral("Wohnort")}};
    // The callback reports no kind as chosen, yet 1, 2, 4, 5 and 21 lead by number; the others
    // follow by name: Arzt, Taufe, Zeuge.
    arten_zuruecksetzen(arten, [](int) { return false; });
    QList<int> folge;
    for (const Artposten& a : arten)
        folge << a.index;
    EXPECT_EQ(folge, (QList<int>{1, 2, 4, 5, 21, 7, 3, 12}));
    EXPECT_TRUE(arten[4].an);
    EXPECT_FALSE(arten[5].an);

    // Kinds named by the template move to the front in its order and are switched on; 99 is not in
    // the list and is skipped, so 7 comes third.
    arten_aus_vorlage(arten, {12, 3, 99, 7});
    folge.clear();
    for (const Artposten& a : arten)
        folge << a.index;
    EXPECT_EQ(folge.mid(0, 3), (QList<int>{12, 3, 7}));
    EXPECT_TRUE(arten[0].an && arten[1].an && arten[2].an);
    EXPECT_FALSE(arten[3].an);
}
