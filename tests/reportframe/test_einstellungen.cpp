// The report's settings file as the frame reads and writes it from a report's declaration.
#include "fixture.h"

#include "reportframe/einstellungen.h"

#include "base/ini.h"
#include "print/control.h"

#include <QFile>

namespace {

// A report of two elements: a title without switch, and an entry whose switch is picture switch 2;
// two columns, the second taking the rest of the page; the introduction's factor first.
Modul::Berichtsangabe zweiElemente()
{
    Modul::Berichtsangabe b;
    Modul::Elementangabe titel;
    titel.nummer = 1;
    titel.abschnitt = QStringLiteral("Kopf");
    titel.vorgabe.Fontsize = QStringLiteral("14");
    titel.vorgabe.Fontbold = QStringLiteral("#True#");
    Modul::Elementangabe eintrag;
    eintrag.nummer = 5;
    eintrag.abschnitt = QStringLiteral("Eintrag");
    eintrag.schalter = QStringLiteral("Bildprint");
    // Ties the entry to Bildprint[2] instead of its own Print, so d[5].Print must neither reach
    // the file nor come back from it.
    eintrag.bildschalter = 2;
    b.elemente = {titel, eintrag};
    // Zero places [Einleitung] ahead of [Kopf], the first section in elemente; the order check in
    // the test depends on it.
    b.vorEinleitung = 0;
    b.spalten = {800, 0};
    return b;
}

}  // namespace

TEST(Berichtseinstellungen, DeclaredElementsDefaultsAndRoundTrip)
{
    QTemporaryDir dir;
    const QString datei = dir.filePath(QStringLiteral("bericht.ini"));
    const Modul::Berichtsangabe b = zweiElemente();
    print::Control pv;

    // The temporary folder is new and holds no bericht.ini yet, so this load has nothing to read
    // and what is checked next are the defaults alone.
    Modul::Druckelemente d = Modul::vorgaben(b);
    Modul::einstellungen_laden(b, datei, d, pv);
    EXPECT_EQ(d[1].Fontsize, QStringLiteral("14"));
    EXPECT_EQ(d[1].Fontbold, QStringLiteral("#True#"));
    // The entry declares no font size and gets the general default; sizes are text, and this one
    // carries a leading blank.
    EXPECT_EQ(d[5].Fontsize, QStringLiteral(" 10"));
    EXPECT_EQ(d.Spaltenbreite[1], 800);
    // The declared width 0 stands for the rest: page width less both side margins less the 800 of
    // column 1.
    EXPECT_EQ(d.Spaltenbreite[2], pv.pageWidth() - pv.marginLeft() - pv.marginRight() - 800);
    EXPECT_EQ(d.Bildprint[2], 1);

    // From here each value is moved off its default, so that the second load can't pass by falling
    // back on defaults.
    d.Bildprint[2] = 0;
    d[5].Print = 0;  // not this element's switch: not written
    d[5].Fontitalic = QStringLiteral("#True#");
    d.Textfaktor = {2.5, 1};
    pv.setMarginTop(1440);
    pv.setOrientation(1);
    Modul::einstellungen_speichern(b, datei, d, pv);

    QFile f(datei);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QString text = QString::fromLatin1(f.readAll());
    // Sections in the declared order, the introduction's factor before the first element.
    const qsizetype einleitung = text.indexOf(QStringLiteral("[Einleitung]"));
    const qsizetype kopf = text.indexOf(QStringLiteral("[Kopf]"));
    const qsizetype eintrag = text.indexOf(QStringLiteral("[Eintrag]"));
    const qsizetype schluss = text.indexOf(QStringLiteral("[Schlusstext]"));
    EXPECT_TRUE(text.indexOf(QStringLiteral("[Spaltenbreite]")) < einleitung && einleitung < kopf && kopf < eintrag &&
                eintrag < schluss)
        << text.toStdString();
    EXPECT_EQ(INI::ini_lesen(datei, QStringLiteral("Einleitung"), QStringLiteral("Textfaktor"), QString()),
              QStringLiteral("2.5"));
    EXPECT_EQ(INI::ini_lesen(datei, QStringLiteral("Eintrag"), QStringLiteral("Bildprint"), QString()), QStringLiteral("0"));
    // The fallback "-" tells a missing key from a stored one: a written Print would come back as 0
    // or 1.
    EXPECT_EQ(INI::ini_lesen(datei, QStringLiteral("Eintrag"), QStringLiteral("Print"), QStringLiteral("-")),
              QStringLiteral("-"));
    EXPECT_EQ(INI::ini_lesen(datei, QStringLiteral("Kopf"), QStringLiteral("Print"), QStringLiteral("-")), QStringLiteral("-"));
    EXPECT_EQ(INI::ini_lesen(datei, QStringLiteral("Druckrand"), QStringLiteral("Oben"), QString()), QStringLiteral("1440"));
    EXPECT_EQ(INI::ini_lesen(datei, QStringLiteral("Format"), QStringLiteral("Ausrichtung"), QString()), QStringLiteral("1"));

    // A fresh control and fresh defaults: nothing of d or pv carries over, so a changed value
    // found here can only come from the file.
    print::Control pv2;
    Modul::Druckelemente r = Modul::vorgaben(b);
    Modul::einstellungen_laden(b, datei, r, pv2);
    EXPECT_EQ(r.Bildprint[2], 0);
    // Saved as 0 in d, yet 1 here: the key was not written, and the default stands.
    EXPECT_EQ(r[5].Print, 1);
    EXPECT_EQ(r[5].Fontitalic, QStringLiteral("#True#"));
    EXPECT_EQ(r.Textfaktor[0], 2.5);
    EXPECT_EQ(pv2.marginTop(), 1440);
    EXPECT_EQ(pv2.orientation(), 1);
}
