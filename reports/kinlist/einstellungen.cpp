#include "einstellungen.h"

#include "base/ini.h"
#include "print/control.h"
#include "sys/vb.h"

namespace Kinlist {

namespace {

const char* const Namen[Elementanzahl + 1] = {
    "",       "Titel",     "Kekuel",     "Titelinfo", "Sortierinfo", "AbschnittTitel", "Personnr",   "Person",
    "Header", "Footer",    "Eltern",     "Lebenslauf", "Ehepartner", "Memo",           "Ablagereferenz",
    "Persongebgest", "Ahnennummer"};

// Reading order of the elements between the two size factors.
const int Lesefolge[] = {Kekuel, Titelinfo, Sortierinfo, AbschnittTitel, Personnr, Person, Persongebgest,
                         Ahnennummer, Header, Footer, Eltern, Lebenslauf, Ehepartner, Memo, Ablagereferenz};

QString lesen(const QString& d, const QString& a, const QString& k, const QString& v)
{
    return INI::ini_lesen(d, a, k, v);
}

void schreiben(const QString& d, const QString& a, const QString& k, const QString& v)
{
    INI::ini_schreiben(d, a, k, v);
}

// 16-bit integer from the number at the start of a text.
int ganz(const QString& text)
{
    const double v = vb::val(text);
    return int(std::clamp<long long>(vb::clng(v), -32768, 32767));
}

QString zahltext(double v)
{
    QString s = QString::number(v, 'f', 4);
    while (s.contains(u'.') && (s.endsWith(u'0') || s.endsWith(u'.')))
        s.chop(1);
    return s;
}

// The switch key of an element ("" when it has none).
QString schalter(int n)
{
    if (n == Titel || n == Person)
        return QString();
    if (n == Lebenslauf)
        return QStringLiteral("gleicherFont");
    return QStringLiteral("Print");
}

void element_lesen(const QString& d, Einstellungen& e, int n)
{
    const Einstellungen v = vorgaben();
    const QString a = abschnitt(n);
    Druckelement& x = e[n];
    const Druckelement& s = v[n];
    x.Fontname = lesen(d, a, QStringLiteral("Fontname"), s.Fontname);
    x.Fontsize = lesen(d, a, QStringLiteral("Fontsize"), s.Fontsize);
    x.Fontbold = lesen(d, a, QStringLiteral("Fontbold"), s.Fontbold);
    x.Fontunderline = lesen(d, a, QStringLiteral("Fontunderline"), s.Fontunderline);
    x.Fontstrikethru = lesen(d, a, QStringLiteral("Fontstrikethru"), s.Fontstrikethru);
    x.Fontitalic = lesen(d, a, QStringLiteral("Fontitalic"), s.Fontitalic);
    x.Fontcolor = lesen(d, a, QStringLiteral("Fontcolor"), s.Fontcolor);
    x.Backcolor = lesen(d, a, QStringLiteral("Backcolor"), s.Backcolor);
    if (n == Person)
        e.Bildprint1 = ganz(lesen(d, a, QStringLiteral("Bildprint"), QStringLiteral("1")));
    else if (!schalter(n).isEmpty())
        x.Print = ganz(lesen(d, a, schalter(n), QStringLiteral("1")));
}

void element_schreiben(const QString& d, const Einstellungen& e, int n)
{
    const QString a = abschnitt(n);
    const Druckelement& x = e[n];
    schreiben(d, a, QStringLiteral("Fontname"), x.Fontname);
    schreiben(d, a, QStringLiteral("Fontsize"), x.Fontsize);
    schreiben(d, a, QStringLiteral("Fontbold"), x.Fontbold);
    schreiben(d, a, QStringLiteral("Fontunderline"), x.Fontunderline);
    schreiben(d, a, QStringLiteral("Fontstrikethru"), x.Fontstrikethru);
    schreiben(d, a, QStringLiteral("Fontitalic"), x.Fontitalic);
    schreiben(d, a, QStringLiteral("Fontcolor"), x.Fontcolor);
    schreiben(d, a, QStringLiteral("Backcolor"), x.Backcolor);
    if (n == Person)
        schreiben(d, a, QStringLiteral("Bildprint"), QString::number(e.Bildprint1));
    else if (!schalter(n).isEmpty())
        schreiben(d, a, schalter(n), QString::number(x.Print));
}

}  // namespace

bool ist_wahr(const QString& text)
{
    const QString t = text.toUpper();
    return t == QStringLiteral("#TRUE#") || t == QStringLiteral("TRUE") || t == QStringLiteral("WAHR");
}

QString abschnitt(int element)
{
    if (element < 1 || element > Elementanzahl)
        return QString();
    return QString::fromLatin1(Namen[element]);
}

QString iniDatei(const QString& eigenerOrdner)
{
    return eigenerOrdner + QStringLiteral("/kinlist.ini");
}

Einstellungen vorgaben()
{
    Einstellungen e;
    const QString wahr = QStringLiteral("#True#");
    const std::pair<int, const char*> groessen[] = {
        {Titel, "15"},      {Kekuel, "8"},     {Titelinfo, "10"},   {Sortierinfo, "10"}, {AbschnittTitel, "14"},
        {Personnr, "10"},   {Person, "10"},    {Header, "8"},       {Footer, "8"},       {Eltern, "8"},
        {Lebenslauf, "10"}, {Ehepartner, "8"}, {Memo, "8"},         {Ablagereferenz, "8"},
        {Persongebgest, "10"}, {Ahnennummer, "8"}};
    for (const auto& [n, g] : groessen)
        e[n].Fontsize = QString::fromLatin1(g);
    e[Titel].Fontbold = wahr;
    e[AbschnittTitel].Fontbold = wahr;
    e[AbschnittTitel].Fontunderline = wahr;
    e[Person].Fontbold = wahr;
    e[Persongebgest].Fontitalic = wahr;
    e[Ahnennummer].Fontitalic = wahr;
    return e;
}

void initladen(const QString& d, Einstellungen& e, print::Control& pv)
{
    const QString sb = QStringLiteral("Spaltenbreite");
    e.Spaltenbreite[1] = ganz(lesen(d, sb, QStringLiteral("1"), QStringLiteral("400")));
    e.Spaltenbreite[2] = ganz(lesen(d, sb, QStringLiteral("2"), QStringLiteral("1000")));
    e.Spaltenbreite[4] = ganz(lesen(d, sb, QStringLiteral("4"), QStringLiteral("2000")));
    const int rest = pv.pageWidth() - pv.marginLeft() - pv.marginRight() - e.Spaltenbreite[1] -
                     e.Spaltenbreite[2] - e.Spaltenbreite[4];
    e.Spaltenbreite[3] = ganz(lesen(d, sb, QStringLiteral("3"), QString::number(rest)));

    element_lesen(d, e, Titel);
    e.Textfaktor[0] = vb::val(lesen(d, QStringLiteral("Einleitung"), QStringLiteral("Textfaktor"), QStringLiteral("1")));
    for (int n : Lesefolge)
        element_lesen(d, e, n);
    e.Textfaktor[1] = vb::val(lesen(d, QStringLiteral("Schlusstext"), QStringLiteral("Textfaktor"), QStringLiteral("1")));

    const QString dr = QStringLiteral("Druckrand");
    pv.setMarginLeft(ganz(lesen(d, dr, QStringLiteral("Links"), QString::number(pv.marginLeft()))));
    pv.setMarginTop(ganz(lesen(d, dr, QStringLiteral("Oben"), QString::number(pv.marginTop()))));
    pv.setMarginRight(ganz(lesen(d, dr, QStringLiteral("Rechts"), QString::number(pv.marginRight()))));
    pv.setMarginBottom(ganz(lesen(d, dr, QStringLiteral("Unten"), QString::number(pv.marginBottom()))));
    pv.setOrientation(ganz(lesen(d, QStringLiteral("Format"), QStringLiteral("Ausrichtung"),
                                 QString::number(pv.orientation()))));

    const QString au = QStringLiteral("Ausdruck");
    e.tBildMinHoehe = ganz(lesen(d, au, QStringLiteral("T-Bild_min_hoehe"), QStringLiteral("2000")));
    e.pBildMinHoehe = ganz(lesen(d, au, QStringLiteral("P-Bild_min_hoehe"), QStringLiteral("1000")));
}

void initspeichern(const QString& d, const Einstellungen& e, const print::Control& pv)
{
    const QString sb = QStringLiteral("Spaltenbreite");
    for (int i = 1; i <= 4; ++i)
        schreiben(d, sb, QString::number(i), QString::number(e.Spaltenbreite[size_t(i)]));
    element_schreiben(d, e, Titel);
    schreiben(d, QStringLiteral("Einleitung"), QStringLiteral("Textfaktor"), zahltext(e.Textfaktor[0]));
    for (int n : Lesefolge)
        element_schreiben(d, e, n);
    schreiben(d, QStringLiteral("Schlusstext"), QStringLiteral("Textfaktor"), zahltext(e.Textfaktor[1]));
    const QString dr = QStringLiteral("Druckrand");
    schreiben(d, dr, QStringLiteral("Links"), QString::number(pv.marginLeft()));
    schreiben(d, dr, QStringLiteral("Oben"), QString::number(pv.marginTop()));
    schreiben(d, dr, QStringLiteral("Rechts"), QString::number(pv.marginRight()));
    schreiben(d, dr, QStringLiteral("Unten"), QString::number(pv.marginBottom()));
    schreiben(d, QStringLiteral("Format"), QStringLiteral("Ausrichtung"), QString::number(pv.orientation()));
}

Letzte letzte_lesen(const QString& d)
{
    const QString l = QStringLiteral("Listen");
    Letzte x;
    x.kinlist = ganz(lesen(d, l, QStringLiteral("kinlist"), QStringLiteral("0")));
    x.sortierfolge = ganz(lesen(d, l, QStringLiteral("Sortierfolge"), QStringLiteral("0")));
    x.nummerierung = ganz(lesen(d, l, QStringLiteral("Nummerierung"), QStringLiteral("0")));
    x.ausgabeart = ganz(lesen(d, l, QStringLiteral("Ausgabeart"), QStringLiteral("2")));
    return x;
}

void letzte_schreiben(const QString& d, const Letzte& x)
{
    const QString l = QStringLiteral("Listen");
    schreiben(d, l, QStringLiteral("kinlist"), QString::number(x.kinlist));
    schreiben(d, l, QStringLiteral("Sortierfolge"), QString::number(x.sortierfolge));
    schreiben(d, l, QStringLiteral("Nummerierung"), QString::number(x.nummerierung));
    schreiben(d, l, QStringLiteral("Ausgabeart"), QString::number(x.ausgabeart));
}

bool ereignisart_gewaehlt(const QString& d, int art)
{
    const QString v = lesen(d, QStringLiteral("Ereignisarten"), QString::number(art), QStringLiteral("False"));
    // The reverse of a boolean's text form; numbers count as their value.
    const QString t = v.trimmed().toUpper();
    if (t == QStringLiteral("TRUE") || t == QStringLiteral("WAHR"))
        return true;
    return vb::val(t) != 0;
}

void ereignisarten_schreiben(const QString& d, const std::map<int, bool>& arten)
{
    for (const auto& [art, an] : arten)
        schreiben(d, QStringLiteral("Ereignisarten"), QString::number(art),
                  an ? QStringLiteral("True") : QStringLiteral("False"));
}

}  // namespace Kinlist
