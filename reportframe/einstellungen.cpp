#include "einstellungen.h"

#include "base/ini.h"
#include "print/control.h"
#include "sys/vb.h"

#include <algorithm>

namespace Modul {

namespace {

QString lesen(const QString& d, const QString& a, const QString& k, const QString& v)
{
    return INI::ini_lesen(d, a, k, v);
}

void schreiben(const QString& d, const QString& a, const QString& k, const QString& v)
{
    INI::ini_schreiben(d, a, k, v);
}

QString zahltext(double v)
{
    QString s = QString::number(v, 'f', 4);
    while (s.contains(u'.') && (s.endsWith(u'0') || s.endsWith(u'.')))
        s.chop(1);
    return s;
}

void element_lesen(const QString& d, const Elementangabe& g, Druckelemente& t)
{
    Druckelement& x = t[g.nummer];
    const Druckelement& s = g.vorgabe;
    const QString& a = g.abschnitt;
    x.Fontname = lesen(d, a, QStringLiteral("Fontname"), s.Fontname);
    x.Fontsize = lesen(d, a, QStringLiteral("Fontsize"), s.Fontsize);
    x.Fontbold = lesen(d, a, QStringLiteral("Fontbold"), s.Fontbold);
    x.Fontunderline = lesen(d, a, QStringLiteral("Fontunderline"), s.Fontunderline);
    x.Fontstrikethru = lesen(d, a, QStringLiteral("Fontstrikethru"), s.Fontstrikethru);
    x.Fontitalic = lesen(d, a, QStringLiteral("Fontitalic"), s.Fontitalic);
    x.Fontcolor = lesen(d, a, QStringLiteral("Fontcolor"), s.Fontcolor);
    x.Backcolor = lesen(d, a, QStringLiteral("Backcolor"), s.Backcolor);
    if (g.schalter.isEmpty())
        return;
    const int wert = ganzzahl(lesen(d, a, g.schalter, QStringLiteral("1")));
    if (g.bildschalter > 0)
        t.Bildprint[size_t(std::clamp(g.bildschalter, 0, int(t.Bildprint.size()) - 1))] = wert;
    else
        x.Print = wert;
}

void element_schreiben(const QString& d, const Elementangabe& g, const Druckelemente& t)
{
    const Druckelement& x = t[g.nummer];
    const QString& a = g.abschnitt;
    schreiben(d, a, QStringLiteral("Fontname"), x.Fontname);
    schreiben(d, a, QStringLiteral("Fontsize"), x.Fontsize);
    schreiben(d, a, QStringLiteral("Fontbold"), x.Fontbold);
    schreiben(d, a, QStringLiteral("Fontunderline"), x.Fontunderline);
    schreiben(d, a, QStringLiteral("Fontstrikethru"), x.Fontstrikethru);
    schreiben(d, a, QStringLiteral("Fontitalic"), x.Fontitalic);
    schreiben(d, a, QStringLiteral("Fontcolor"), x.Fontcolor);
    schreiben(d, a, QStringLiteral("Backcolor"), x.Backcolor);
    if (g.schalter.isEmpty())
        return;
    const int wert = g.bildschalter > 0
                         ? t.Bildprint[size_t(std::clamp(g.bildschalter, 0, int(t.Bildprint.size()) - 1))]
                         : x.Print;
    schreiben(d, a, g.schalter, QString::number(wert));
}

int spaltenzahl(const Berichtsangabe& b)
{
    return std::min(int(b.spalten.size()), int(Druckelemente{}.Spaltenbreite.size()) - 1);
}

}  // namespace

int ganzzahl(const QString& text)
{
    const double v = vb::val(text);
    return int(std::clamp<long long>(vb::clng(v), -32768, 32767));
}

Druckelemente vorgaben(const Berichtsangabe& b)
{
    Druckelemente d;
    for (const Elementangabe& g : b.elemente)
        d[g.nummer] = g.vorgabe;
    return d;
}

void einstellungen_laden(const Berichtsangabe& b, const QString& d, Druckelemente& t, print::Control& pv)
{
    const QString sb = QStringLiteral("Spaltenbreite");
    const int n = spaltenzahl(b);
    int belegt = 0;
    for (int i = 1; i <= n; ++i) {
        const int v = b.spalten[size_t(i - 1)];
        if (v == 0)
            continue;
        t.Spaltenbreite[size_t(i)] = ganzzahl(lesen(d, sb, QString::number(i), QString::number(v)));
        belegt += t.Spaltenbreite[size_t(i)];
    }
    for (int i = 1; i <= n; ++i) {
        if (b.spalten[size_t(i - 1)] != 0)
            continue;
        const int rest = pv.pageWidth() - pv.marginLeft() - pv.marginRight() - belegt;
        t.Spaltenbreite[size_t(i)] = ganzzahl(lesen(d, sb, QString::number(i), QString::number(rest)));
    }

    for (size_t i = 0; i < b.elemente.size(); ++i) {
        if (int(i) == b.vorEinleitung)
            t.Textfaktor[0] = vb::val(lesen(d, QStringLiteral("Einleitung"), QStringLiteral("Textfaktor"), QStringLiteral("1")));
        element_lesen(d, b.elemente[i], t);
    }
    if (int(b.elemente.size()) <= b.vorEinleitung)
        t.Textfaktor[0] = vb::val(lesen(d, QStringLiteral("Einleitung"), QStringLiteral("Textfaktor"), QStringLiteral("1")));
    t.Textfaktor[1] = vb::val(lesen(d, QStringLiteral("Schlusstext"), QStringLiteral("Textfaktor"), QStringLiteral("1")));

    const QString dr = QStringLiteral("Druckrand");
    pv.setMarginLeft(ganzzahl(lesen(d, dr, QStringLiteral("Links"), QString::number(pv.marginLeft()))));
    pv.setMarginTop(ganzzahl(lesen(d, dr, QStringLiteral("Oben"), QString::number(pv.marginTop()))));
    pv.setMarginRight(ganzzahl(lesen(d, dr, QStringLiteral("Rechts"), QString::number(pv.marginRight()))));
    pv.setMarginBottom(ganzzahl(lesen(d, dr, QStringLiteral("Unten"), QString::number(pv.marginBottom()))));
    pv.setOrientation(ganzzahl(lesen(d, QStringLiteral("Format"), QStringLiteral("Ausrichtung"),
                                     QString::number(pv.orientation()))));
}

void einstellungen_speichern(const Berichtsangabe& b, const QString& d, const Druckelemente& t,
                             const print::Control& pv)
{
    const QString sb = QStringLiteral("Spaltenbreite");
    for (int i = 1; i <= spaltenzahl(b); ++i)
        schreiben(d, sb, QString::number(i), QString::number(t.Spaltenbreite[size_t(i)]));
    for (size_t i = 0; i < b.elemente.size(); ++i) {
        if (int(i) == b.vorEinleitung)
            schreiben(d, QStringLiteral("Einleitung"), QStringLiteral("Textfaktor"), zahltext(t.Textfaktor[0]));
        element_schreiben(d, b.elemente[i], t);
    }
    if (int(b.elemente.size()) <= b.vorEinleitung)
        schreiben(d, QStringLiteral("Einleitung"), QStringLiteral("Textfaktor"), zahltext(t.Textfaktor[0]));
    schreiben(d, QStringLiteral("Schlusstext"), QStringLiteral("Textfaktor"), zahltext(t.Textfaktor[1]));
    const QString dr = QStringLiteral("Druckrand");
    schreiben(d, dr, QStringLiteral("Links"), QString::number(pv.marginLeft()));
    schreiben(d, dr, QStringLiteral("Oben"), QString::number(pv.marginTop()));
    schreiben(d, dr, QStringLiteral("Rechts"), QString::number(pv.marginRight()));
    schreiben(d, dr, QStringLiteral("Unten"), QString::number(pv.marginBottom()));
    schreiben(d, QStringLiteral("Format"), QStringLiteral("Ausrichtung"), QString::number(pv.orientation()));
}

}  // namespace Modul
