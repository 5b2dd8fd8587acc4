/*
 * Moves the look of groups, lines and whole charts between the chart's objects and the settings,
 * as text under keys built from a style name. A group's kind, found in the tag string of its
 * master, picks the settings section; stil_elemente then fixes which boxes take part and which
 * suffix their keys carry. Saving and applying share these helpers, so both sides form the same
 * keys. Lines pass through Linienwerte, which serves single lines as well as the chart's defaults.
 * Reads name a default text, so a style that was never saved still gives defined values. The last
 * two functions change the stacking of selected boxes.
 */
#include "stil.h"

#include "base/wahrheit.h"

#include "kennung.h"
#include "base/ini.h"
#include "base/programm.h"
#include "base/datenbankmodul.h"
#include "print/document.h"
#include "sys/textzahl.h"

namespace Flowchart {

namespace {

// The default is text as well and takes the same way through val and cint, so it is written just
// as a stored value would be.
int zahl(const QString& abschnitt, const QString& schluessel, const QString& vorgabe)
{
    return textzahl::cint(textzahl::val(INI::lesen(abschnitt, schluessel, vorgabe)));
}
bool wahr(const QString& abschnitt, const QString& schluessel, const QString& vorgabe)
{
    return Wahrheit::ist_wahr(INI::lesen(abschnitt, schluessel, vorgabe), Wahrheit::Form::Schalter);
}
// Truth values are stored as -1 and 0, the same pair that kWahr and kFalsch hold as text.
QString wahrtext(bool b)
{
    return textzahl::str(b ? -1LL : 0LL);
}
const QString kFalsch = QStringLiteral(" 0");
const QString kWahr = QStringLiteral("-1");

// A plain substring test. The codes bring their own bars, so "|T|" does not match inside "|GT|".
bool enthaelt(const fc::Box* b, const char* code)
{
    return b->userString.contains(QLatin1String(code));
}

}  // namespace

// Blue stands in the highest of the three colour bytes: "&H00FFC0C0&" gives blue FF, green C0 and
// red C0, a light blue. farbe_text writes that colour as 16761024.
QColor farbe_lesen(const QString& text)
{
    return print::bgrColor(textzahl::ganz64(textzahl::val(text)));
}
QString farbe_text(const QColor& farbe)
{
    return QString::number(print::bgrValue(farbe));
}

// Only the master's tag string is looked at, and the first match in the order person, picture,
// text, background decides.
Gruppenart gruppenart(const fc::Group* g)
{
    // Null is allowed here. It ends in an empty section, on which tafelstil_speichern and
    // tafelstil_anwenden return before they touch the group.
    if (!g)
        return Gruppenart::Keine;
    const QString& k = g->MainObject()->userString;
    if (k.contains(QLatin1String("|GP|")))
        return Gruppenart::Person;
    if (k.contains(QLatin1String("|GB|")))
        return Gruppenart::Bild;
    if (k.contains(QLatin1String("|GT|")))
        return Gruppenart::Text;
    if (k.contains(QLatin1String("|GH|")))
        return Gruppenart::Hintergrund;
    return Gruppenart::Keine;
}

QString tafelstil_abschnitt(const QString& fenster, Gruppenart art)
{
    switch (art) {
    case Gruppenart::Person: return fenster + QStringLiteral("_Tafel");
    case Gruppenart::Bild: return fenster + QStringLiteral("_Bild");
    case Gruppenart::Text: return fenster + QStringLiteral("_Text");
    // Background groups and groups without a known tag have no box style; callers take the empty
    // section as the sign to do nothing.
    default: return {};
    }
}

// The group must not be null. The master is returned even when there are no members, and at most
// four elements come back: erstes stops at the first member with a tag, so a second one with the
// same tag takes no part in styles.
std::vector<Element> stil_elemente(const fc::Group* g)
{
    std::vector<Element> v{{g->MainObject(), QStringLiteral("_GRP")}};
    const std::vector<fc::Box*> m = g->memberBoxes();
    auto erstes = [&](const char* code) -> fc::Box* {
        for (fc::Box* b : m)
            if (enthaelt(b, code))
                return b;
        return nullptr;
    };
    if (fc::Box* b = erstes("|T|"))
        v.push_back({b, QStringLiteral("_Text")});
    if (fc::Box* b = erstes("|P|"))
        v.push_back({b, QStringLiteral("_Tafel")});
    if (fc::Box* b = erstes("|B|"))
        v.push_back({b, QStringLiteral("_Bild")});
    return v;
}

namespace {

// Four edges, where one index joins the settings key, the code in the tag string and the default.
// The three arrays must keep the same order: index 1 of kBildPerson ties "_Bild_Left" to "|%BL"
// and "75".
struct Rechteck {
    const char* schluessel[4];
    const char* code[4];
    const char* vorgabe[4];
};
// top, left, bottom, right
const Rechteck kBildPerson{
    {"_Bild_Top", "_Bild_Left", "_Bild_Bottom", "_Bild_Right"}, {"|%BT", "|%BL", "|%BB", "|%BR"}, {"0", "75", "100", "100"}};
const Rechteck kBildBild{
    {"_Bild_Top", "_Bild_Left", "_Bild_Bottom", "_Bild_Right"}, {"|%BT", "|%BL", "|%BB", "|%BR"}, {"0", "0", "100", "100"}};
const Rechteck kTextPlus{
    {"_Text_Top+", "_Text_Left+", "_Text_Bottom+", "_Text_Right+"}, {"|%T+", "|%L+", "|%B+", "|%R+"}, {"0", "0", "100", "100"}};
// Fits together with kBildPerson: by default the text area ends at right 75, where the picture
// area of a person group begins at left 75.
const Rechteck kTextPlusPerson{
    {"_Text_Top+", "_Text_Left+", "_Text_Bottom+", "_Text_Right+"}, {"|%T+", "|%L+", "|%B+", "|%R+"}, {"0", "0", "100", "75"}};
const Rechteck kTextMinus{
    {"_Text_Top-", "_Text_Left-", "_Text_Bottom-", "_Text_Right-"}, {"|%T-", "|%L-", "|%B-", "|%R-"}, {"0", "0", "100", "100"}};

// The key is style name, edge name and element suffix: style "STANDART" with kBildPerson on the
// master writes the value of "|%BT" to "STANDART_Bild_Top_GRP".
void rechteck_speichern(const QString& abschnitt, const QString& praefix, const QString& endung, const fc::Box* b,
                        const Rechteck& r)
{
    for (int i = 0; i < 4; ++i)
        INI::schreiben(abschnitt, praefix + QLatin1String(r.schluessel[i]) + endung,
                       kennungwert_lesen(b->userString, QLatin1String(r.code[i])));
}
// Each pass works on the string left by the pass before, so all four values end up in the tag
// string. A missing key brings the default of the table passed in, which is why person and picture
// groups need tables of their own.
void rechteck_anwenden(const QString& abschnitt, const QString& praefix, const QString& endung, fc::Box* b, const Rechteck& r)
{
    for (int i = 0; i < 4; ++i)
        b->userString = kennungwert_setzen(
            b->userString, QLatin1String(r.code[i]),
            INI::lesen(abschnitt, praefix + QLatin1String(r.schluessel[i]) + endung, QLatin1String(r.vorgabe[i])));
}

}  // namespace

void tafelstil_speichern(const fc::Group* g, const QString& fenster, const QString& stil)
{
    const Gruppenart art = gruppenart(g);
    const QString a = tafelstil_abschnitt(fenster, art);
    if (a.isEmpty())
        return;
    for (const Element& e : stil_elemente(g)) {
        const fc::Box* b = e.box;
        // Style "TMP", name "_Rahmenfarbe" and the text member give "TMP_Rahmenfarbe_Text". The
        // suffix keeps the elements of one group apart, as they share a section.
        auto k = [&](const char* name) { return stil + QLatin1String(name) + e.endung; };
        INI::schreiben(a, k("_Hintergrundfarbe0"), farbe_text(b->fillColor));
        INI::schreiben(a, k("_Hintergrundfarbe1"), farbe_text(b->fillColor2));
        INI::schreiben(a, k("_Rahmenfarbe"), farbe_text(b->frameColor));
        INI::schreiben(a, k("_Farbverlauf"), QString::number(b->gradient));
        INI::schreiben(a, k("_Transparent"), wahrtext(b->transparent));
        INI::schreiben(a, k("_SchattenX"), QString::number(b->shadowX));
        INI::schreiben(a, k("_SchattenY"), QString::number(b->shadowY));
        // An empty shape name is not written, so applying the style later finds a shape stored
        // earlier or falls back on "Rectangle".
        if (!b->shape.isEmpty())
            INI::schreiben(a, k("_Tafelform"), b->shape);
        INI::schreiben(a, k("_Schrift-Farbe"), farbe_text(b->textColor));
        INI::schreiben(a, k("_Bild-Pos"), QString::number(b->picturePos));
        // The font is optional. Without one, no font keys are written and those already stored
        // under this style stay as they are.
        if (b->font) {
            INI::schreiben(a, k("_Schrift-Name"), b->font->family());
            INI::schreiben(a, k("_Schrift-Size"), QString::number(b->font->pointSize()));
            INI::schreiben(a, k("_Schrift-Bold"), wahrtext(b->font->bold()));
            INI::schreiben(a, k("_Schrift-Italic"), wahrtext(b->font->italic()));
            INI::schreiben(a, k("_Schrift-Strikethrough"), wahrtext(b->font->strikeOut()));
            INI::schreiben(a, k("_Schrift-Underline"), wahrtext(b->font->underline()));
        }
        // The file name is taken from the tag string, not from picturePath. A box with neither a
        // picture nor a path stores an empty text, which replaces an older entry.
        INI::schreiben(a, k("_GrafikFile"),
                       b->picture.isNull() && b->picturePath.isEmpty() ? QString()
                                                                       : kennungwert_lesen(b->userString, QStringLiteral("|%G")));
        const QString& p = stil;
        const QString& x = e.endung;
        if (x == u"_GRP") {
            if (art != Gruppenart::Text) {
                rechteck_speichern(a, p, x, b, art == Gruppenart::Person ? kBildPerson : kBildBild);
                // Anything other than "N" in the tag string is stored as yes.
                INI::schreiben(a, k("_BildJa"),
                               kennungwert_lesen(b->userString, QStringLiteral("|%B.")) == u"N" ? kFalsch : kWahr);
            }
            rechteck_speichern(a, p, x, b, kTextPlus);
        } else if (x == u"_Tafel" || x == u"_Text") {
            rechteck_speichern(a, p, x, b, kTextPlus);
            rechteck_speichern(a, p, x, b, kTextMinus);
            INI::schreiben(a, k("_Schriftrichtung"), QString::number(b->textPlacement));
            if (e.endung == u"_Tafel")
                INI::schreiben(a, k("_Textumfang"), kennungwert_lesen(b->userString, QStringLiteral("|TU")));
        }
    }
}

void tafelstil_anwenden(fc::Group* g, fc::Chart* chart, const QString& fenster, const QString& stil, int mit_schrift,
                        const QString& muster)
{
    const Gruppenart art = gruppenart(g);
    const QString a = tafelstil_abschnitt(fenster, art);
    if (a.isEmpty())
        return;
    for (const Element& e : stil_elemente(g)) {
        fc::Box* b = e.box;
        auto k = [&](const char* name) { return stil + QLatin1String(name) + e.endung; };
        b->fillColor = farbe_lesen(INI::lesen(a, k("_Hintergrundfarbe0"), QStringLiteral("&H00FFFFFF&")));
        b->fillColor2 = farbe_lesen(INI::lesen(a, k("_Hintergrundfarbe1"), QStringLiteral("&H00FFC0C0&")));
        b->frameColor = farbe_lesen(INI::lesen(a, k("_Rahmenfarbe"), QStringLiteral("&H00000000&")));
        b->gradient = zahl(a, k("_Farbverlauf"), QStringLiteral("0"));
        b->transparent = wahr(a, k("_Transparent"), kFalsch);
        b->shadowX = zahl(a, k("_SchattenX"), QStringLiteral("0"));
        b->shadowY = zahl(a, k("_SchattenY"), QStringLiteral("0"));
        b->shape = INI::lesen(a, k("_Tafelform"), QStringLiteral("Rectangle"));
        // The shape name may be one this chart has not used yet, so it is registered along with
        // the box. The chart may be null; the box is then styled without this step.
        if (chart)
            chart->registerShape(b->shape);
        b->textColor = farbe_lesen(INI::lesen(a, k("_Schrift-Farbe"), QStringLiteral("&H00000000&")));
        b->picturePos = zahl(a, k("_Bild-Pos"), QStringLiteral("2"));
        // With -1 the font is replaced as a whole: the old one goes first, and if no name is
        // stored the box is left without a font of its own. Other values leave the font alone.
        if (mit_schrift == -1) {
            b->font.reset();
            const QString name = INI::lesen(a, k("_Schrift-Name"), QString());
            if (!name.isEmpty()) {
                QFont f(name);
                // QFont needs a point size above 0, while a font sized in pixels reports -1 and is
                // saved that way. Such a value becomes 1 here.
                f.setPointSize(std::max(1, zahl(a, k("_Schrift-Size"), QStringLiteral("8"))));
                f.setBold(wahr(a, k("_Schrift-Bold"), kFalsch));
                f.setItalic(wahr(a, k("_Schrift-Italic"), kFalsch));
                f.setStrikeOut(wahr(a, k("_Schrift-Strikethrough"), kFalsch));
                f.setUnderline(wahr(a, k("_Schrift-Underline"), kFalsch));
                b->font = f;
            }
        }
        if (muster != u"???")
            b->pattern = muster;
        // This changes the file name in the tag string; the picture itself is not loaded here.
        b->userString = kennungwert_setzen(b->userString, QStringLiteral("|%G"), INI::lesen(a, k("_GrafikFile"), QString()));
        // The box's own tags choose the tables, and the first match ends the search. A master
        // tagged as person, picture or text gets one table, while the person member, reached
        // through its suffix, gets both the "+" and the "-" edges.
        if (enthaelt(b, "|GP|") || enthaelt(b, "|GB|"))
            rechteck_anwenden(a, stil, e.endung, b, enthaelt(b, "|GP|") ? kBildPerson : kBildBild);
        else if (enthaelt(b, "|GT|"))
            rechteck_anwenden(a, stil, e.endung, b, kTextPlus);
        else if (e.endung == u"_Tafel") {
            rechteck_anwenden(a, stil, e.endung, b, kTextPlusPerson);
            rechteck_anwenden(a, stil, e.endung, b, kTextMinus);
        }
        // The yes/no setting belongs to the master. A missing key counts as yes and puts "J" into
        // the tag string.
        if (e.endung == u"_GRP")
            b->userString = kennungwert_setzen(b->userString, QStringLiteral("|%B."),
                                               wahr(a, k("_BildJa"), kWahr) ? QStringLiteral("J") : QStringLiteral("N"));
        if (e.endung == u"_Tafel") {
            // An empty or missing entry keeps the value already in the tag string, unlike the
            // rectangles, where a default is written over it.
            const QString tu = INI::lesen(a, k("_Textumfang"), QString());
            if (!tu.isEmpty())
                b->userString = kennungwert_setzen(b->userString, QStringLiteral("|TU"), tu);
        }
        if (e.endung == u"_Tafel" || e.endung == u"_Text")
            b->textPlacement = zahl(a, k("_Schriftrichtung"), QStringLiteral("2001"));
        b->update();
    }
}

namespace {

// One line style: every key for a single line, or the chart defaults ("STANDART_" prefix).
struct Linienwerte {
    // linienwerte_lesen and linienwerte_von fill this struct by position. A field added or moved
    // here must be added or moved in both, or values of the same type would change places without
    // a compile error.
    int start, startgr, mitte, mittegr, ziel, zielgr, auto_, stil, segmente;
    QColor farbe, fuell;
};

// The names bring their own underscore. The prefix "STANDART_" therefore gives
// "STANDART__Startsymbol" with two, while a plain style "TMP" gives "TMP_Startsymbol".
// linienwerte_schreiben joins them in the same way, and stored settings depend on it.
Linienwerte linienwerte_lesen(const QString& a, const QString& p)
{
    auto z = [&](const char* n, const char* v) { return zahl(a, p + QLatin1String(n), QLatin1String(v)); };
    return {z("_Startsymbol", "0"),
            z("_Startsymbolgroesse", "14"),
            z("_Mittelsymbol", "0"),
            z("_Mittelsymbolgroesse", "14"),
            z("_Zielsymbol", "0"),
            z("_Zielsymbolgroesse", "14"),
            z("_Autoroute", "0"),
            z("_Style", "0"),
            z("_Segmente", "3"),
            farbe_lesen(INI::lesen(a, p + QStringLiteral("_Linienfarbe"), QStringLiteral("&H00000000&"))),
            farbe_lesen(INI::lesen(a, p + QStringLiteral("_Fuellfarbe"), QStringLiteral("&H00FF0000&")))};
}

void linienwerte_schreiben(const QString& a, const QString& p, const Linienwerte& w)
{
    auto s = [&](const char* n, int v) { INI::schreiben(a, p + QLatin1String(n), QString::number(v)); };
    s("_Startsymbol", w.start);
    s("_Startsymbolgroesse", w.startgr);
    s("_Mittelsymbol", w.mitte);
    s("_Mittelsymbolgroesse", w.mittegr);
    s("_Zielsymbol", w.ziel);
    s("_Zielsymbolgroesse", w.zielgr);
    // Written as -1 or 0, whatever number stands for yes in the struct; linienwerte_von uses 1.
    INI::schreiben(a, p + QStringLiteral("_Autoroute"), w.auto_ ? QStringLiteral("-1") : QStringLiteral("0"));
    s("_Style", w.stil);
    s("_Segmente", w.segmente);
    INI::schreiben(a, p + QStringLiteral("_Linienfarbe"), farbe_text(w.farbe));
    INI::schreiben(a, p + QStringLiteral("_Fuellfarbe"), farbe_text(w.fuell));
    // This key carries no style name, so it is one mark for the whole section, set by any write of
    // a line style or of the defaults.
    INI::schreiben(a, QStringLiteral("Edit"), QStringLiteral("1"));
}

// A line style's values on a line or on the chart's defaults for new lines, and back.
template <class Linie>
void linienwerte_setzen(Linie& l, const Linienwerte& w)
{
    l.startSymbol = w.start;
    l.startSize = w.startgr;
    l.middleSymbol = w.mitte;
    l.middleSize = w.mittegr;
    l.endSymbol = w.ziel;
    l.endSize = w.zielgr;
    // Yes arrives as -1 from the settings and as 1 from linienwerte_von, so the test is for not 0.
    l.autoRoute = w.auto_ != 0;
    l.form = w.stil;
    l.segments = w.segmente;
    l.color = w.farbe;
    l.symbolFill = w.fuell;
}

// Works for fc::Line and fc::LineDefaults alike, because both use the same member names.
template <class Linie>
Linienwerte linienwerte_von(const Linie& l)
{
    return {l.startSymbol,       l.startSize, l.middleSymbol, l.middleSize, l.endSymbol, l.endSize,
            l.autoRoute ? 1 : 0, l.form,      l.segments,     l.color,      l.symbolFill};
}

QString linienabschnitt(const QString& fenster)
{
    return fenster + QStringLiteral("_Linie");
}

}  // namespace

// The grid size lies in the chart's options and not in lineDefaults, so it is read apart from
// Linienwerte. Its key has a single underscore, "STANDART_Gridsize". Lines already on the chart
// are not restyled.
void linienstandard_laden(fc::Chart* chart, const QString& fenster)
{
    const QString a = linienabschnitt(fenster);
    const Linienwerte w = linienwerte_lesen(a, QStringLiteral("STANDART_"));
    linienwerte_setzen(chart->lineDefaults, w);
    chart->options.lineGridSize = zahl(a, QStringLiteral("STANDART_Gridsize"), QStringLiteral("10"));
}

void linienstandard_speichern(const fc::Chart* chart, const QString& fenster)
{
    const QString a = linienabschnitt(fenster);
    const fc::LineDefaults& d = chart->lineDefaults;
    linienwerte_schreiben(a, QStringLiteral("STANDART_"), linienwerte_von(d));
    INI::schreiben(a, QStringLiteral("STANDART_Gridsize"), QString::number(chart->options.lineGridSize));
}

// Sets what a line shares with the defaults first, then the values that only a single line keeps:
// stacking, pen and shadow. The line must not be null; the chart may be.
void linie_stil_setzen(fc::Line* l, fc::Chart* chart, const QString& fenster, const QString& stil)
{
    const QString a = linienabschnitt(fenster);
    const Linienwerte w = linienwerte_lesen(a, stil);
    linienwerte_setzen(*l, w);
    l->inFront = zahl(a, stil + QStringLiteral("_VorTafeln"), QStringLiteral("1"));
    l->penStyle = zahl(a, stil + QStringLiteral("_Penstyle"), QStringLiteral("0"));
    l->penWidth = zahl(a, stil + QStringLiteral("_Breite"), QStringLiteral("1"));
    l->shadowX = zahl(a, stil + QStringLiteral("_SchattenX"), QStringLiteral("3"));
    l->shadowY = zahl(a, stil + QStringLiteral("_SchattenY"), QStringLiteral("3"));
    // The grid size is a setting of the whole chart, so it comes from the standard keys whatever
    // style is being applied.
    if (chart)
        chart->options.lineGridSize = zahl(a, QStringLiteral("STANDART_Gridsize"), QStringLiteral("10"));
    // Recomputed after form, segments, symbols and grid size have their new values, and before the
    // repaint; earlier it would work with the old ones.
    l->recompute();
    l->update();
}

// Writes the keys that linie_stil_setzen reads, except the grid size, which
// linienstandard_speichern stores.
void linienstil_speichern(const fc::Line* l, const QString& fenster, const QString& stil)
{
    const QString a = linienabschnitt(fenster);
    linienwerte_schreiben(a, stil, linienwerte_von(*l));
    INI::schreiben(a, stil + QStringLiteral("_VorTafeln"), QString::number(l->inFront));
    INI::schreiben(a, stil + QStringLiteral("_Penstyle"), QString::number(l->penStyle));
    INI::schreiben(a, stil + QStringLiteral("_Breite"), QString::number(l->penWidth));
    INI::schreiben(a, stil + QStringLiteral("_SchattenX"), QString::number(l->shadowX));
    INI::schreiben(a, stil + QStringLiteral("_SchattenY"), QString::number(l->shadowY));
}

// The settings are read again for each line. If no line is chosen, nothing happens, and the
// chart's grid size is not refreshed either.
void linienstil_anwenden(const QString& fenster, fc::Chart* chart, const QString& stil, int alle)
{
    const std::vector<fc::Line*> linien = alle != 0 ? chart->lines() : chart->selectedLines();
    for (fc::Line* l : linien)
        linie_stil_setzen(l, chart, fenster, stil);
}

void diagrammoptionen_anwenden(fc::Chart* chart, const QString& abschnitt, const QString& stil)
{
    const QString& a = abschnitt;
    auto z = [&](const char* n, const char* v) { return zahl(a, stil + QLatin1String(n), QLatin1String(v)); };
    fc::ChartOptions& o = chart->options;
    // The sign makes no difference to the test: a stored 1 or -1 switches the alignment on, 0
    // switches it off.
    o.alignToGrid = -z("_Rasterausrichten", "1") != 0;
    o.gridStyle = z("_Rasterlinien", "0") == 1 ? 1 : 0;
    o.gridColor = farbe_lesen(INI::lesen(a, stil + QStringLiteral("_Rasterfarbe"), QStringLiteral("&H00968C8C&")));
    chart->setUndoDepth(z("_Undo", "100"));
    o.snapDistance = z("_Elementesnapdistance", "10");
    // The stored switch is not the chart's own value: 1 becomes style 2, anything else 0.
    o.snapStyle = z("_Elementesnap", "1") == 1 ? 2 : 0;
    if (z("_Tooltipszeigen", "1") == 1) {
        o.showToolTips = true;
        o.toolTipStyle = 66;
    } else {
        // toolTipStyle keeps its former value here, since it is set together with switching the
        // tips on.
        o.showToolTips = false;
    }
    chart->shadowColor = farbe_lesen(INI::lesen(a, stil + QStringLiteral("_Schattenfarbe"), QStringLiteral("&H008C6E6E&")));
    // This default is in decimal form: 16777215 is FFFFFF, white. farbe_lesen takes both forms.
    chart->backColor = farbe_lesen(INI::lesen(a, stil + QStringLiteral("_Hintergrundfarbe"), QStringLiteral("16777215")));
    o.arrowCrossings = z("_LinienKreuzung", "1");
    o.crossRadius = z("_LinienKreuzungradius", "5");
    chart->update();
    // The section name doubles as the window name here, so the line settings come from abschnitt +
    // "_Linie". They are read under "STANDART_", not under the style passed in.
    linienstandard_laden(chart, abschnitt);
}

}  // namespace Flowchart

namespace Flowchart {

void gruppe_in_vordergrund(fc::Chart* chart, const QString& code)
{
    for (fc::Box* b : chart->selectedBoxes()) {
        if (!b->userString.contains(code))
            continue;
        // The box goes up before its members, so that they end above it: box M with members A and
        // B is stacked M, A, B from the bottom. In the other order M would cover them.
        b->toFront();
        // A selected box that masters no group is raised alone. Members are raised one level deep;
        // groups they master themselves are not followed.
        if (const fc::Group* g = b->subordinateGroup())
            for (fc::Box* m : g->memberBoxes())
                m->toFront();
    }
}

void gruppe_in_hintergrund(fc::Chart* chart, const QString& code)
{
    for (fc::Box* b : chart->selectedBoxes()) {
        if (!b->userString.contains(code))
            continue;
        // Each step puts a box beneath those moved before, so the master has to come last to lie
        // under its members. With members A and B the stack from the bottom is M, B, A, which
        // reverses the members' order.
        if (const fc::Group* g = b->subordinateGroup())
            for (fc::Box* m : g->memberBoxes())
                m->toBack();
        b->toBack();
    }
}

}  // namespace Flowchart
