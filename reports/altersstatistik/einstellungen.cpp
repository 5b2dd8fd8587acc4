/*
 * Describes the report's print elements with their default fonts and reads and writes the
 * remaining options of the same settings file. The description is built once and handed out by
 * reference; its nachLaden hook fills in column widths and font factor where the file has none
 * yet. The readers bring their own fallback values, equal to the ones the hook writes, so a change
 * of a default belongs in both places. optionen_speichern writes the very keys that zuruecksetzen
 * reads, so section names, key names and number form must stay in step.
 */
#include "einstellungen.h"

#include "base/ini.h"
#include "print/control.h"
#include "sys/textzahl.h"

namespace Altersstatistik {

namespace {

using Modul::Schluessel;

const QString Grafik = QStringLiteral("Grafik");
const QString Spaltenabschnitt = QStringLiteral("Spalten");

Modul::Berichtsangabe anlegen()
{
    using Modul::element;
    using Modul::schrift;
    Modul::Berichtsangabe b = Modul::listenangabe();
    auto& a = b.elemente;
    a.push_back(element("Titel", Titel, schrift("Arial", "15", "#True#", "#True#", "#False#", "#False#"), false));
    // The chart carries no element number and no font, only its section and picture switch 0,
    // which is on unless the file says otherwise.
    Modul::Elementangabe grafik;
    grafik.abschnitt = Grafik;
    grafik.weitere = {{QStringLiteral("Bildprint"), Schluessel::Bildprint, 0, QStringLiteral("1")}};
    a.push_back(grafik);
    a.push_back(
        element("TitelKriterien", TitelKriterien, schrift("Arial", "12", "#True#", "#True#", "#False#", "#False#"), true));
    a.push_back(element("Kriterien", Kriterien, schrift("Arial", "10", "#False#", "#False#", "#False#", "#False#"), false));
    auto liste =
        element("TitelAltersliste", TitelAltersliste, schrift("Arial", "14", "#True#", "#True#", "#False#", "#False#"), true);
    // The new-page switch is kept in the heading's section but stored as print switch 6, a number
    // that has no element of its own.
    liste.weitere = {{QStringLiteral("Neueseite"), Schluessel::Print, Neueseite, QStringLiteral("1")}};
    a.push_back(liste);
    auto zeilen = element("Altersliste", Alterszeilen, schrift("Arial", "10", "#True#", "#False#", "#False#", "#False#"), false);
    zeilen.weitere = {{QStringLiteral("Abstand"), Schluessel::Abstand, 0, QStringLiteral("50")}};
    a.push_back(zeilen);
    a.push_back(element("Header", Kopf, schrift("Arial", "8", "#False#", "#False#", "#False#", "#False#"), true));
    a.push_back(element("Footer", Fuss, schrift("Arial", "8", "#False#", "#False#", "#False#", "#False#"), true));
    b.nachLaden = [](const QString& ini) {
        // A missing key reads as "1", so a fresh file and a stored 1 take the same branch. Once
        // 400 is written the next load skips the block and changed widths survive. A first width
        // set to exactly 1 brings back all four values, the font factor included.
        if (textzahl::val(INI::ini_lesen(ini, Spaltenabschnitt, QStringLiteral("1"), QStringLiteral("1"))) == 1.0) {
            INI::ini_schreiben(ini, Spaltenabschnitt, QStringLiteral("1"), QStringLiteral("400"));
            INI::ini_schreiben(ini, Spaltenabschnitt, QStringLiteral("2"), QStringLiteral("1000"));
            INI::ini_schreiben(ini, Spaltenabschnitt, QStringLiteral("4"), QStringLiteral("3000"));
            INI::ini_schreiben(ini, Grafik, QStringLiteral("Fontfaktor"), QStringLiteral("3"));
        }
    };
    return b;
}

}  // namespace

QString iniDatei(const QString& eigenerOrdner)
{
    return eigenerOrdner + QStringLiteral("/Zuzidizezorurir.ini");
}

const Modul::Berichtsangabe& berichtsangabe()
{
    // Built on the first call and kept until the program ends, so callers may hold the reference.
    static const Modul::Berichtsangabe b = anlegen();
    return b;
}

Spalten spalten(const QString& ini)
{
    Spalten s;
    // Column 3 has no key, so key "4" lands in breite[2]. The initial values of the struct serve
    // as fallbacks: without key "4" the third entry stays 3000.
    const char* schluessel[] = {"1", "2", "4"};
    for (int i = 0; i < 3; ++i)
        s.breite[i] = textzahl::ganz(textzahl::val(
            INI::ini_lesen(ini, Spaltenabschnitt, QString::fromLatin1(schluessel[i]), QString::number(s.breite[i]))));
    return s;
}

double fontfaktor(const QString& ini)
{
    return textzahl::val(INI::ini_lesen(ini, Grafik, QStringLiteral("Fontfaktor"), QStringLiteral("3")));
}

Zuruecksetzen zuruecksetzen(const QString& ini)
{
    Zuruecksetzen z;
    z.grafiktyp = Modul::ganzzahl(INI::ini_lesen(ini, Grafik, QStringLiteral("Grafiktyp"), QStringLiteral("1")));
    z.legende = Modul::ganzzahl(INI::ini_lesen(ini, Grafik, QStringLiteral("Legende"), QStringLiteral("1")));
    for (int n = 0; n < 4; ++n)
        z.geschlecht[n] =
            Modul::ganzzahl(INI::ini_lesen(ini, QStringLiteral("Geschlecht"), QString::number(n), QStringLiteral("1")));
    // Any number except 0 counts as pressed; a missing key reads as -1 and gives true.
    z.gebgest = Modul::ganzzahl(INI::ini_lesen(ini, Grafik, QStringLiteral("Gebgest"), QStringLiteral("-1"))) != 0;
    return z;
}

void optionen_speichern(const QString& ini, int grafiktyp, int legende, const int geschlecht[4], bool gebgest)
{
    INI::ini_schreiben(ini, Grafik, QStringLiteral("Grafiktyp"), QString::number(grafiktyp));
    INI::ini_schreiben(ini, Grafik, QStringLiteral("Legende"), QString::number(legende));
    // The array parameter is only a pointer, so the caller must pass four readable entries.
    for (int n = 0; n < 4; ++n)
        INI::ini_schreiben(ini, QStringLiteral("Geschlecht"), QString::number(n), QString::number(geschlecht[n]));
    INI::ini_schreiben(ini, Grafik, QStringLiteral("Gebgest"), gebgest ? QStringLiteral("-1") : QStringLiteral("0"));
}

}  // namespace Altersstatistik
