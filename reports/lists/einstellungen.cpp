/*
 * Moves a list report's print settings between its INI file, the table of print elements and the
 * print control. Both directions walk the same declared sections: laden first fills the table with
 * vorgaben and then lays the file's values over it, and speichern writes the table back. The index
 * helpers let loading and saving share one mapping from key to member, and setzen and wert are the
 * two halves of the conversion for further keys. Margins and orientation go straight to and from
 * the control.
 */
#include "einstellungen.h"

#include "reportframe/einstellungen.h"

#include "base/ini.h"
#include "print/control.h"
#include "sys/vb.h"

#include <algorithm>
#include <array>

namespace Listen {

namespace {

// Key i belongs to the member that feld returns for i, so this list, feld and the array in schrift
// must keep the same order. A swap in one of them alone would store one font property under
// another's key.
const char* const Schriftschluessel[] = {"Fontname",      "Fontsize",   "Fontbold",  "Fontunderline",
                                         "Fontstrikethru", "Fontitalic", "Fontcolor", "Backcolor"};

// Returns a pointer to member i of the element, pointing to const for a const element, so that
// loading can assign through it and saving can only read. The index is not checked; callers stay
// within 0 to 7.
template <class E>
auto feld(E& e, int i)
{
    const std::array f{&e.Fontname,       &e.Fontsize,   &e.Fontbold,  &e.Fontunderline,
                       &e.Fontstrikethru, &e.Fontitalic, &e.Fontcolor, &e.Backcolor};
    return f[size_t(i)];
}

// An index outside the array lands on its nearest end: -1 gives switch 0, and a too large index
// gives the last one. A mistyped index in a section table therefore shares a switch with another
// key instead of reaching outside the array.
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

// Counterpart of setzen: a kind added to Schluessel::Wert needs a case in both. The empty string
// at the end is reached only by a value outside the enum.
QString wert(const Schluessel& s, const Modul::Druckelemente& x)
{
    switch (s.wert) {
    case Schluessel::Print:
        return QString::number(x[s.index].Print);
    case Schluessel::Bildprint:
        return QString::number(bildschalter(x, s.index));
    case Schluessel::Textfaktor:
        return faktortext(faktor(x, s.index));
    case Schluessel::Textrand:
        return QString::number(x.Textrand);
    }
    return QString();
}

void setzen(const Schluessel& s, const QString& text, Modul::Druckelemente& d)
{
    switch (s.wert) {
    case Schluessel::Print:
        d[s.index].Print = Modul::ganzzahl(text);
        break;
    case Schluessel::Bildprint:
        bildschalter(d, s.index) = Modul::ganzzahl(text);
        break;
    case Schluessel::Textfaktor:
        faktor(d, s.index) = vb::val(text);
        break;
    case Schluessel::Textrand:
        // The cast drops any fraction, unlike the size factor above, which keeps it.
        d.Textrand = int(vb::val(text));
        break;
    }
}

}  // namespace

QString faktortext(double v)
{
    // Four decimals are written first and then cut from the right: 1.5 goes from "1.5000" to
    // "1.5", and 2 from "2.0000" over "2." to "2". Once the point is gone the loop stops, so 10
    // keeps its own zero.
    QString s = QString::number(v, 'f', 4);
    while (s.contains(u'.') && (s.endsWith(u'0') || s.endsWith(u'.')))
        s.chop(1);
    return s;
}

Modul::Druckelement schrift(const char* name, const char* groesse, const char* fett, const char* unterstrichen,
                            const char* durchgestrichen, const char* kursiv, const char* farbe, const char* hintergrund)
{
    Modul::Druckelement e;
    const char* w[] = {name, groesse, fett, unterstrichen, durchgestrichen, kursiv, farbe, hintergrund};
    for (int i = 0; i < 8; ++i)
        *feld(e, i) = QString::fromUtf8(w[i]);
    e.Print = 0;
    return e;
}

Abschnitt element(const char* name, int nummer, const Modul::Druckelement& vorgabe, bool schalter)
{
    Abschnitt a;
    a.name = QString::fromLatin1(name);
    a.element = nummer;
    a.vorgabe = vorgabe;
    a.vorgabe.Print = schalter ? 1 : 0;
    a.schalter = schalter;
    return a;
}

Modul::Druckelemente vorgaben(const Einstellungen& e)
{
    Modul::Druckelemente d;
    // Elements that no section declares stay at 0 as well.
    for (Modul::Druckelement& x : d.e)
        x.Print = 0;
    // The number -1 marks a section without font keys and must not be used as an index. If two
    // sections name the same element, the later one wins.
    for (const Abschnitt& a : e.abschnitte)
        if (a.element >= 0)
            d[a.element] = a.vorgabe;
    // A further key may hold the switch of an element declared after it.
    for (const Abschnitt& a : e.abschnitte)
        for (const Schluessel& s : a.weitere)
            setzen(s, s.vorgabe, d);
    return d;
}

void laden(const Einstellungen& e, const QString& datei, Modul::Druckelemente& d, print::Control& pv)
{
    // Starting from the defaults discards what the caller's table held, so keys with lesen false
    // get their declared default and not a leftover value.
    d = vorgaben(e);
    for (const Abschnitt& a : e.abschnitte) {
        if (a.element >= 0) {
            Modul::Druckelement& x = d[a.element];
            for (int i = 0; i < 8; ++i)
                *feld(x, i) = INI::ini_lesen(datei, a.name, QString::fromLatin1(Schriftschluessel[i]),
                                             *feld(a.vorgabe, i));
            // An element without a switch keeps the Print value from vorgaben, even where
            // speichern writes that key because of schalterSchreiben.
            if (a.schalter)
                x.Print = Modul::ganzzahl(INI::ini_lesen(datei, a.name, QStringLiteral("Print"),
                                                         QString::number(a.vorgabe.Print)));
        }
        for (const Schluessel& s : a.weitere)
            if (s.lesen)
                setzen(s, INI::ini_lesen(datei, a.name, s.name, s.vorgabe), d);
    }
    // The control's present margins serve as defaults, so a missing key leaves that margin as it
    // was.
    const QString dr = QStringLiteral("Druckrand");
    pv.setMarginLeft(Modul::ganzzahl(INI::ini_lesen(datei, dr, QStringLiteral("Links"), QString::number(pv.marginLeft()))));
    pv.setMarginTop(Modul::ganzzahl(INI::ini_lesen(datei, dr, QStringLiteral("Oben"), QString::number(pv.marginTop()))));
    pv.setMarginRight(
        Modul::ganzzahl(INI::ini_lesen(datei, dr, QStringLiteral("Rechts"), QString::number(pv.marginRight()))));
    pv.setMarginBottom(
        Modul::ganzzahl(INI::ini_lesen(datei, dr, QStringLiteral("Unten"), QString::number(pv.marginBottom()))));
    const QString ausrichtung = e.ausrichtungAktuell ? QString::number(pv.orientation()) : QStringLiteral("0");
    pv.setOrientation(Modul::ganzzahl(INI::ini_lesen(datei, QStringLiteral("Format"), QStringLiteral("Ausrichtung"), ausrichtung)));
}

void speichern(const Einstellungen& e, const QString& datei, const Modul::Druckelemente& d, const print::Control& pv)
{
    for (const Abschnitt& a : e.abschnitte) {
        if (a.element >= 0) {
            const Modul::Druckelement& x = d[a.element];
            for (int i = 0; i < 8; ++i)
                INI::ini_schreiben(datei, a.name, QString::fromLatin1(Schriftschluessel[i]), *feld(x, i));
            if (a.schalter || a.schalterSchreiben)
                INI::ini_schreiben(datei, a.name, QStringLiteral("Print"), QString::number(x.Print));
        }
        // The values come from the table, not from the declared defaults, and keys with lesen
        // false are written too.
        for (const Schluessel& s : a.weitere)
            INI::ini_schreiben(datei, a.name, s.name, wert(s, d));
    }
    const QString dr = QStringLiteral("Druckrand");
    INI::ini_schreiben(datei, dr, QStringLiteral("Links"), QString::number(pv.marginLeft()));
    INI::ini_schreiben(datei, dr, QStringLiteral("Oben"), QString::number(pv.marginTop()));
    INI::ini_schreiben(datei, dr, QStringLiteral("Rechts"), QString::number(pv.marginRight()));
    INI::ini_schreiben(datei, dr, QStringLiteral("Unten"), QString::number(pv.marginBottom()));
    INI::ini_schreiben(datei, QStringLiteral("Format"), QStringLiteral("Ausrichtung"), QString::number(pv.orientation()));
}

}  // namespace Listen
