/*
 * Carries a report's print settings between its ini file, the element table and the print control,
 * driven by the declaration in Berichtsangabe. Loading and saving walk the same list of sections
 * through element_lesen and element_schreiben, which share one table of font keys and one mapping
 * from a further key to its place in the table. Nothing is kept between calls: the caller owns the
 * table and the control. Loading depends on its order, since the remaining column width needs the
 * fixed widths first and the report's own hook expects a filled table.
 */
#include "einstellungen.h"

#include "base/ini.h"
#include "print/control.h"
#include "sys/textzahl.h"

#include <algorithm>
#include <array>

namespace Modul {

namespace {

// Position i here must name the member that feld() returns for i; reordering one list alone would
// store values under the wrong keys.
const char* const Schriftschluessel[] = {"Fontname",       "Fontsize",   "Fontbold",  "Fontunderline",
                                         "Fontstrikethru", "Fontitalic", "Fontcolor", "Backcolor"};

// Gives a pointer to font member i, to const when e is const, so reading and writing share it. The
// index is not checked: callers stay within 0 to 7.
template <class E>
auto feld(E& e, int i)
{
    const std::array f{&e.Fontname,       &e.Fontsize,   &e.Fontbold,  &e.Fontunderline,
                       &e.Fontstrikethru, &e.Fontitalic, &e.Fontcolor, &e.Backcolor};
    return f[size_t(i)];
}

// An index outside the array is pulled to its first or last entry, so a wrong declaration hits a
// neighbouring switch instead of foreign memory.
template <class D>
auto& bildschalter(D& d, int k)
{
    return d.Bildprint[size_t(std::clamp(k, 0, int(d.Bildprint.size()) - 1))];
}

template <class D>
auto& faktor(D& d, int k)
{
    return d.Textfaktor[size_t(std::clamp(k, 0, int(d.Textfaktor.size()) - 1))];
}

// Counterpart of setzen(): a kind of value added to Schluessel needs a case in both, or it is
// written as an empty text.
QString wert(const Schluessel& s, const Druckelemente& x)
{
    switch (s.wert) {
    case Schluessel::Print: return QString::number(x[s.index].Print);
    case Schluessel::Bildprint: return QString::number(bildschalter(x, s.index));
    case Schluessel::Textfaktor: return faktortext(faktor(x, s.index));
    case Schluessel::Textrand: return QString::number(x.Textrand);
    case Schluessel::Abstand: return faktortext(x.Abstand);
    case Schluessel::Leerzeilen: return QString::number(x.Leerzeilen);
    }
    return QString();
}

// Switches and blank lines pass through ganzzahl and its 16-bit limits; factors keep their
// fraction, and Textrand is converted by textzahl::ganz instead.
void setzen(const Schluessel& s, const QString& text, Druckelemente& d)
{
    switch (s.wert) {
    case Schluessel::Print: d[s.index].Print = ganzzahl(text); break;
    case Schluessel::Bildprint: bildschalter(d, s.index) = ganzzahl(text); break;
    case Schluessel::Textfaktor: faktor(d, s.index) = textzahl::val(text); break;
    case Schluessel::Textrand: d.Textrand = textzahl::ganz(textzahl::val(text)); break;
    case Schluessel::Abstand: d.Abstand = textzahl::val(text); break;
    case Schluessel::Leerzeilen: d.Leerzeilen = ganzzahl(text); break;
    }
}

// Returns a reference so that the caller can assign to it. Picture switch 0 cannot be reached this
// way, because 0 means that the switch is the element's own Print.
int& schalterwert(const Elementangabe& g, Druckelemente& t)
{
    return g.bildschalter > 0 ? bildschalter(t, g.bildschalter) : t[g.nummer].Print;
}

void element_lesen(const QString& d, const Elementangabe& g, Druckelemente& t)
{
    // Number -1 must not index the table; such a section has just its further keys.
    if (g.nummer >= 0) {
        Druckelement& x = t[g.nummer];
        for (int i = 0; i < 8; ++i)
            *feld(x, i) = INI::ini_lesen(d, g.abschnitt, QString::fromLatin1(Schriftschluessel[i]), *feld(g.vorgabe, i));
        // The default comes from vorgabe.Print even when the value goes into a picture switch. A
        // save-only switch leaves the table as it was.
        if (!g.schalter.isEmpty() && g.schalterLesen)
            schalterwert(g, t) = ganzzahl(INI::ini_lesen(d, g.abschnitt, g.schalter, QString::number(g.vorgabe.Print)));
    }
    for (const Schluessel& s : g.weitere)
        if (s.lesen)
            setzen(s, INI::ini_lesen(d, g.abschnitt, s.name, s.vorgabe), t);
}

// Does not look at schalterLesen or lesen, which is how save-only keys reach the file.
void element_schreiben(const QString& d, const Elementangabe& g, const Druckelemente& t)
{
    if (g.nummer >= 0) {
        const Druckelement& x = t[g.nummer];
        for (int i = 0; i < 8; ++i)
            INI::ini_schreiben(d, g.abschnitt, QString::fromLatin1(Schriftschluessel[i]), *feld(x, i));
        if (!g.schalter.isEmpty())
            INI::ini_schreiben(d, g.abschnitt, g.schalter,
                               QString::number(g.bildschalter > 0 ? bildschalter(t, g.bildschalter) : x.Print));
    }
    for (const Schluessel& s : g.weitere)
        INI::ini_schreiben(d, g.abschnitt, s.name, wert(s, t));
}

// Columns count from 1 and entry 0 of Spaltenbreite stays unused, so an array of 10 entries would
// take at most 9 columns.
int spaltenzahl(const Berichtsangabe& b)
{
    return std::min(int(b.spalten.size()), int(Druckelemente{}.Spaltenbreite.size()) - 1);
}

}  // namespace

// Values beyond 16 bits stop at the limit instead of wrapping: "40000" gives 32767.
int ganzzahl(const QString& text)
{
    const double v = textzahl::val(text);
    return int(std::clamp<long long>(textzahl::clng(v), -32768, 32767));
}

QString faktortext(double v)
{
    QString s = QString::number(v, 'f', 4);
    // The test for the point protects the zeros of whole numbers: 10 becomes "10.0000", then "10."
    // and "10", where the loop ends.
    while (s.contains(u'.') && (s.endsWith(u'0') || s.endsWith(u'.')))
        s.chop(1);
    return s;
}

Berichtsangabe listenangabe()
{
    Berichtsangabe b;
    b.ausrichtungAktuell = false;
    b.nurAngegebene = true;
    return b;
}

Druckelement schrift(const char* name, const char* groesse, const char* fett, const char* unterstrichen,
                     const char* durchgestrichen, const char* kursiv, const char* farbe, const char* hintergrund)
{
    Druckelement e;
    const char* w[] = {name, groesse, fett, unterstrichen, durchgestrichen, kursiv, farbe, hintergrund};
    // The order of w must be that of feld().
    for (int i = 0; i < 8; ++i)
        *feld(e, i) = QString::fromUtf8(w[i]);
    e.Print = 0;
    return e;
}

Elementangabe element(const char* name, int nummer, const Druckelement& vorgabe, bool schalter)
{
    Elementangabe g;
    g.abschnitt = QString::fromUtf8(name);
    g.nummer = nummer;
    g.vorgabe = vorgabe;
    // Replaces the switch default that came with the font defaults, so one schrift() result can
    // serve sections with and without a switch.
    g.vorgabe.Print = schalter ? 1 : 0;
    if (schalter)
        g.schalter = QStringLiteral("Print");
    return g;
}

Druckelemente vorgaben(const Berichtsangabe& b)
{
    Druckelemente d;
    // Must come before the declared elements are copied in, as their own Print values would be
    // cleared otherwise.
    if (b.nurAngegebene)
        for (Druckelement& x : d.e)
            x.Print = 0;
    for (const Elementangabe& g : b.elemente)
        if (g.nummer >= 0)
            d[g.nummer] = g.vorgabe;
    // A further key may hold the switch of an element declared after it.
    for (const Elementangabe& g : b.elemente)
        for (const Schluessel& s : g.weitere)
            setzen(s, s.vorgabe, d);
    return d;
}

void einstellungen_laden(const Berichtsangabe& b, const QString& d, Druckelemente& t, print::Control& pv)
{
    // Without this reset, whatever the file reading does not touch keeps the value the caller
    // passed in.
    if (b.nurAngegebene)
        t = vorgaben(b);
    const QString sb = QStringLiteral("Spaltenbreite");
    const int n = spaltenzahl(b);
    int belegt = 0;
    // Columns with a fixed default go first, because the others need the sum of the widths
    // actually read, not of the defaults.
    for (int i = 1; i <= n; ++i) {
        const int v = b.spalten[size_t(i - 1)];
        if (v == 0)
            continue;
        t.Spaltenbreite[size_t(i)] = ganzzahl(INI::ini_lesen(d, sb, QString::number(i), QString::number(v)));
        belegt += t.Spaltenbreite[size_t(i)];
    }
    for (int i = 1; i <= n; ++i) {
        if (b.spalten[size_t(i - 1)] != 0)
            continue;
        // With a page of 11000, margins of 500 each and columns {2000, 0, 3000}, column 2 defaults
        // to 5000; if the file holds 2500 for column 1, it is 4500. The margins are those the
        // control has on entry, as Druckrand is read further down.
        const int rest = pv.pageWidth() - pv.marginLeft() - pv.marginRight() - belegt;
        t.Spaltenbreite[size_t(i)] = ganzzahl(INI::ini_lesen(d, sb, QString::number(i), QString::number(rest)));
    }

    const auto einleitung = [&] {
        t.Textfaktor[0] =
            textzahl::val(INI::ini_lesen(d, QStringLiteral("Einleitung"), QStringLiteral("Textfaktor"), QStringLiteral("1")));
    };
    for (size_t i = 0; i < b.elemente.size(); ++i) {
        // With vorEinleitung 2, sections 0 and 1 are read, then the introduction's factor, then
        // section 2. The value -1 matches no index.
        if (int(i) == b.vorEinleitung)
            einleitung();
        element_lesen(d, b.elemente[i], t);
    }
    if (b.vorEinleitung >= 0) {
        // The loop does not reach a position at or past the end of the list, so the factor is read
        // here instead, once in either case.
        if (int(b.elemente.size()) <= b.vorEinleitung)
            einleitung();
        t.Textfaktor[1] =
            textzahl::val(INI::ini_lesen(d, QStringLiteral("Schlusstext"), QStringLiteral("Textfaktor"), QStringLiteral("1")));
    }

    const QString dr = QStringLiteral("Druckrand");
    // The control's present margin is the default, so a missing key leaves it in place.
    pv.setMarginLeft(ganzzahl(INI::ini_lesen(d, dr, QStringLiteral("Links"), QString::number(pv.marginLeft()))));
    pv.setMarginTop(ganzzahl(INI::ini_lesen(d, dr, QStringLiteral("Oben"), QString::number(pv.marginTop()))));
    pv.setMarginRight(ganzzahl(INI::ini_lesen(d, dr, QStringLiteral("Rechts"), QString::number(pv.marginRight()))));
    pv.setMarginBottom(ganzzahl(INI::ini_lesen(d, dr, QStringLiteral("Unten"), QString::number(pv.marginBottom()))));
    const QString ausrichtung = b.ausrichtungAktuell ? QString::number(pv.orientation()) : QStringLiteral("0");
    pv.setOrientation(ganzzahl(INI::ini_lesen(d, QStringLiteral("Format"), QStringLiteral("Ausrichtung"), ausrichtung)));
    // Runs last so that the hook finds table and control filled; calling an empty std::function
    // would throw.
    if (b.nachLaden)
        b.nachLaden(d);
}

void einstellungen_speichern(const Berichtsangabe& b, const QString& d, const Druckelemente& t, const print::Control& pv)
{
    const QString sb = QStringLiteral("Spaltenbreite");
    // Columns declared as 0 are written with their computed width, so a later load finds a fixed
    // number in the file and no longer falls back to the remaining space.
    for (int i = 1; i <= spaltenzahl(b); ++i)
        INI::ini_schreiben(d, sb, QString::number(i), QString::number(t.Spaltenbreite[size_t(i)]));
    const auto einleitung = [&] {
        INI::ini_schreiben(d, QStringLiteral("Einleitung"), QStringLiteral("Textfaktor"), faktortext(t.Textfaktor[0]));
    };
    for (size_t i = 0; i < b.elemente.size(); ++i) {
        // Same interleaving as in loading; change both together to keep the order of the file.
        if (int(i) == b.vorEinleitung)
            einleitung();
        element_schreiben(d, b.elemente[i], t);
    }
    if (b.vorEinleitung >= 0) {
        if (int(b.elemente.size()) <= b.vorEinleitung)
            einleitung();
        INI::ini_schreiben(d, QStringLiteral("Schlusstext"), QStringLiteral("Textfaktor"), faktortext(t.Textfaktor[1]));
    }
    const QString dr = QStringLiteral("Druckrand");
    INI::ini_schreiben(d, dr, QStringLiteral("Links"), QString::number(pv.marginLeft()));
    INI::ini_schreiben(d, dr, QStringLiteral("Oben"), QString::number(pv.marginTop()));
    INI::ini_schreiben(d, dr, QStringLiteral("Rechts"), QString::number(pv.marginRight()));
    INI::ini_schreiben(d, dr, QStringLiteral("Unten"), QString::number(pv.marginBottom()));
    INI::ini_schreiben(d, QStringLiteral("Format"), QStringLiteral("Ausrichtung"), QString::number(pv.orientation()));
}

}  // namespace Modul
