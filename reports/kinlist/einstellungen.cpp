/*
 * Describes the list report's print elements to the frame and keeps the list window's choices in
 * an ini file. The element table is built once, on the first call of bericht(), by running
 * angabe() over Lesefolge, and vorgaben() takes its defaults from it. The ini functions hold no
 * state: each gets the file path and goes through INI, reading with a fallback passed along as
 * text.
 */
#include "einstellungen.h"

#include "base/ini.h"
#include "base/wahrheit.h"

namespace Kinlist {

namespace {

// Indexed by Element, so the order must follow the enum; the empty entry 0 fills the place below
// Titel = 1.
const char* const Namen[Elementanzahl + 1] = {
    "",       "Titel",  "Kekuel",     "Titelinfo",  "Sortierinfo", "AbschnittTitel", "Personnr",      "Person",     "Header",
    "Footer", "Eltern", "Lebenslauf", "Ehepartner", "Memo",        "Ablagereferenz", "Persongebgest", "Ahnennummer"};

// File order of the elements: the title, then (after the introduction's size factor) the rest.
const int Lesefolge[] = {Titel,       Kekuel, Titelinfo, Sortierinfo, AbschnittTitel, Personnr,   Person, Persongebgest,
                         Ahnennummer, Header, Footer,    Eltern,      Lebenslauf,     Ehepartner, Memo,   Ablagereferenz};

// Expects n from 1 to Elementanzahl, as Namen is indexed directly; the numbers in Lesefolge all
// lie in that range. Titel is the one element left without a switch key.
Modul::Elementangabe angabe(int n)
{
    Modul::Elementangabe g;
    g.nummer = n;
    g.abschnitt = QString::fromLatin1(Namen[n]);
    if (n == Person) {
        g.schalter = QStringLiteral("Bildprint");
        g.bildschalter = 1;
    } else if (n == Lebenslauf) {
        g.schalter = QStringLiteral("gleicherFont");
    } else if (n != Titel) {
        g.schalter = QStringLiteral("Print");
    }
    Modul::Druckelement& v = g.vorgabe;
    v.Fontsize = QStringLiteral("10");
    v.Fontcolor = QStringLiteral("0");
    // All 16 elements have a size here, so the 10 set above would only show for a new element not
    // yet entered.
    const std::pair<int, const char*> groessen[] = {
        {Titel, "15"},      {Kekuel, "8"},     {Titelinfo, "10"}, {Sortierinfo, "10"},   {AbschnittTitel, "14"},
        {Personnr, "10"},   {Person, "10"},    {Header, "8"},     {Footer, "8"},         {Eltern, "8"},
        {Lebenslauf, "10"}, {Ehepartner, "8"}, {Memo, "8"},       {Ablagereferenz, "8"}, {Persongebgest, "10"},
        {Ahnennummer, "8"}};
    for (const auto& [m, gr] : groessen)
        if (m == n)
            v.Fontsize = QString::fromLatin1(gr);
    const QString wahr = Wahrheit::flagtext(true);
    if (n == Titel || n == AbschnittTitel || n == Person)
        v.Fontbold = wahr;
    if (n == AbschnittTitel)
        v.Fontunderline = wahr;
    if (n == Persongebgest || n == Ahnennummer)
        v.Fontitalic = wahr;
    return g;
}

}  // namespace

QString abschnitt(int element)
{
    // Anything outside 1 to 16 gives an empty name instead of reading past the table.
    if (element < 1 || element > Elementanzahl)
        return QString();
    return QString::fromLatin1(Namen[element]);
}

QString iniDatei(const QString& eigenerOrdner)
{
    return eigenerOrdner + QStringLiteral("/kinlist.ini");
}

const Modul::Berichtsangabe& bericht()
{
    static const Modul::Berichtsangabe b = [] {
        Modul::Berichtsangabe x;
        for (int n : Lesefolge)
            x.elemente.push_back(angabe(n));
        // One element, the first of Lesefolge, comes before the introduction's size factor, so
        // Titel has to stay in front.
        x.vorEinleitung = 1;
        x.spalten = {400, 1000, 0, 2000};
        return x;
    }();
    return b;
}

Modul::Druckelemente vorgaben()
{
    return Modul::vorgaben(bericht());
}

Ausdruck ausdruck_lesen(const QString& d)
{
    const QString au = QStringLiteral("Ausdruck");
    Ausdruck a;
    // The fallback texts repeat the initialisers in Ausdruck; change both together, or a missing
    // key and a default-made Ausdruck would differ.
    a.tBildMinHoehe = Modul::ganzzahl(INI::ini_lesen(d, au, QStringLiteral("T-Bild_min_hoehe"), QStringLiteral("2000")));
    a.pBildMinHoehe = Modul::ganzzahl(INI::ini_lesen(d, au, QStringLiteral("P-Bild_min_hoehe"), QStringLiteral("1000")));
    return a;
}

Letzte letzte_lesen(const QString& d)
{
    const QString l = QStringLiteral("Listen");
    Letzte x;
    x.kinlist = Modul::ganzzahl(INI::ini_lesen(d, l, QStringLiteral("kinlist"), QStringLiteral("0")));
    x.sortierfolge = Modul::ganzzahl(INI::ini_lesen(d, l, QStringLiteral("Sortierfolge"), QStringLiteral("0")));
    x.nummerierung = Modul::ganzzahl(INI::ini_lesen(d, l, QStringLiteral("Nummerierung"), QStringLiteral("0")));
    x.ausgabeart = Modul::ganzzahl(INI::ini_lesen(d, l, QStringLiteral("Ausgabeart"), QStringLiteral("2")));
    return x;
}

void letzte_schreiben(const QString& d, const Letzte& x)
{
    const QString l = QStringLiteral("Listen");
    INI::ini_schreiben(d, l, QStringLiteral("kinlist"), QString::number(x.kinlist));
    INI::ini_schreiben(d, l, QStringLiteral("Sortierfolge"), QString::number(x.sortierfolge));
    INI::ini_schreiben(d, l, QStringLiteral("Nummerierung"), QString::number(x.nummerierung));
    INI::ini_schreiben(d, l, QStringLiteral("Ausgabeart"), QString::number(x.ausgabeart));
}

bool ereignisart_gewaehlt(const QString& d, int art)
{
    const QString v = INI::ini_lesen(d, QStringLiteral("Ereignisarten"), QString::number(art), QStringLiteral("False"));
    return Wahrheit::ist_wahr(v, Wahrheit::Form::Schalter);
}

// Writes just the kinds in the map: with 3 on and 7 off, keys 3 and 7 are set, while a kind left
// out is not touched, so ereignisart_gewaehlt() goes on answering from what its key held.
void ereignisarten_schreiben(const QString& d, const std::map<int, bool>& arten)
{
    for (const auto& [art, an] : arten)
        INI::ini_schreiben(d, QStringLiteral("Ereignisarten"), QString::number(art),
                           an ? QStringLiteral("True") : QStringLiteral("False"));
}

}  // namespace Kinlist
