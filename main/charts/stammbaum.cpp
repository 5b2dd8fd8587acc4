/*
 * Decides what the chart window may do and show, from numbers, texts and a chart passed in, and
 * remembers nothing between calls. Boxes are told apart by marks in their userString: the first
 * four characters of a group master choose the menu, and |P| marks a person box. kontextmenue
 * compares the tags of the chart's boxes with the relatives in the database to find those still
 * without a box. ankermuster_anmelden and gruppen_folgen change the chart they are given,
 * rad_zoomen the view.
 */
#include "stammbaum.h"

#include "kennung.h"

#include "base/saetze/diagramme.h"
#include "base/saetze/personen.h"
#include "base/saetze/verknuepfungen.h"
#include "db/db.h"
#include "genealogy/tafeltext.h"
#include "sys/textzahl.h"

#include <algorithm>
#include <cmath>
#include <unordered_set>

namespace Flowchart {

// Steps are 1 percent in the low range and tens above it. Going in, 49 becomes 50, 50 becomes 60
// and 195 becomes 200.
int zoom_schritt(int zoom, bool hinein)
{
    if (hinein) {
        if (zoom <= 49)
            return zoom + 1;
        // The integer division drops the units before the ten is added: 55 / 10 * 10 + 10 is 60.
        // From 200 on the zoom stays as it is, also when the wheel has taken it higher.
        if (zoom < 200)
            return zoom / 10 * 10 + 10;
        return zoom;
    }
    // Going out, 60 becomes 50 and 50 becomes 40; from 49 down it goes by single percents and ends
    // at 1.
    if (zoom > 49)
        return zoom / 10 * 10 - 10;
    if (zoom >= 2)
        return zoom - 1;
    return zoom;
}

bool raster_moeglich(int zoom, int breite, int raster)
{
    // Also keeps the division below from a zero spacing.
    if (raster <= 0)
        return false;
    // A width of 1000 and a spacing of 10 give 1000 / 10 / 2 = 50, so the grid is possible at zoom
    // 50 but not at 49. Dividing as double keeps fractions: 1010 and 20 give 25.25, and zoom 25 is
    // too small.
    return !(zoom < double(breite) / raster / 2);
}

int rad_zoom(int zoom, int delta, int kleinst, int groesst)
{
    // A delta of 120 adds 12, so 100 becomes 112, and -120 makes it 88. kleinst must not be
    // greater than groesst, as std::clamp requires.
    return std::clamp(zoom + int(std::lround(delta / 10.0)), kleinst, groesst);
}

void rad_zoomen(fc::ChartView& ansicht, int delta, int kleinst, int groesst)
{
    // The centre has to be taken before setZoom, since the zoom changes which scene point lies
    // there; centerOn then brings the old point back.
    const QPointF mitte = ansicht.mapToScene(ansicht.viewport()->rect().center());
    ansicht.setZoom(rad_zoom(ansicht.zoom(), delta, kleinst, groesst));
    ansicht.centerOn(mitte);
}

std::optional<QRectF> ziehrechteck(const QPointF& a, const QPointF& b)
{
    // A distance of exactly 50 on either axis still counts as no rectangle, so a click with a
    // slight movement does not zoom.
    if (std::abs(a.x() - b.x()) <= 50 || std::abs(a.y() - b.y()) <= 50)
        return std::nullopt;
    // Taking the smaller and larger coordinates makes the drag direction irrelevant: from
    // (200,300) to (100,100) gives the corners (100,100) and (200,300).
    return QRectF(QPointF(std::min(a.x(), b.x()), std::min(a.y(), b.y())),
                  QPointF(std::max(a.x(), b.x()), std::max(a.y(), b.y())));
}

QString richtungstext(int bild)
{
    // The position in the table is the picture number. The tree wizard reaches the last four by
    // adding 4 to the button's index, so the order must stay in step with its pictures.
    static const char* const texte[8] = {
        "Eltern oder Kinder nach unten ausrichten",         "Eltern oder Kinder nach oben ausrichten",
        "Eltern oder Kinder nach rechts ausrichten",        "Eltern oder Kinder nach links ausrichten",
        "Kinder nach oben, Eltern nach unten ausrichten",   "Eltern nach oben, Kinder nach unten ausrichten",
        "Kinder nach links, Eltern nach rechts ausrichten", "Eltern nach links, Kinder nach rechts ausrichten"};
    return bild >= 0 && bild < 8 ? QString::fromUtf8(texte[bild]) : QString();
}

void ankermuster_anmelden(fc::Chart& chart)
{
    const QColor gruen(0, 255, 0), blau(0, 0, 255);
    // The points lie on a scale from 0 to 100 across the box, y growing downwards: TopBottom takes
    // lines in at (50,0), the middle of the top edge, and lets them out at (50,100), the middle of
    // the bottom edge.
    struct M {
        const char* name;
        double ix, iy, ox, oy;
        bool getauscht;  // incoming point blue, outgoing green
    };
    // ankermuster_fuer returns some of these names as text, so renaming an entry means changing it
    // there too.
    static const M muster[] = {
        {"TopBottom", 50, 0, 50, 100, false},
        {"BottomTop", 50, 100, 50, 0, true},
        {"LeftRight", 0, 50, 100, 50, false},
        {"RightLeft", 100, 50, 0, 50, false},
        {"Top", 50, 0, 50, 0, false},
        {"Right", 100, 50, 100, 50, false},
        {"Bottom", 50, 100, 50, 100, true},
        {"Left", 0, 50, 0, 50, false},
        {"TopRight", 50, 0, 100, 50, false},
        {"TopLeft", 50, 0, 0, 50, false},
        {"RightTop", 100, 50, 50, 0, false},
        {"RightBottom", 100, 50, 50, 100, false},
        {"BottomRight", 50, 100, 100, 50, false},
        {"BottomLeft", 50, 100, 0, 50, false},
        {"LeftTop", 0, 50, 50, 0, false},
        {"LeftBottom", 0, 50, 50, 100, false},
        {"Center", 50, 50, 50, 50, false},
        // the names of the older charts for TopBottom and LeftRight
        {"TopInBottomOut", 50, 0, 50, 100, false},
        {"LeftInRightOut", 0, 50, 100, 50, false},
    };
    for (const M& m : muster) {
        fc::AnchorPattern p;
        p.name = QString::fromLatin1(m.name);
        p.in = QPointF(m.ix, m.iy);
        p.out = QPointF(m.ox, m.oy);
        p.markStyle = 3;
        p.color = m.getauscht ? blau : gruen;
        chart.registerPattern(p);
    }
}

std::vector<std::pair<QString, qint64>> probanden(db::Database& db, int art, qint64 baum)
{
    std::vector<std::pair<QString, qint64>> v;
    // Other kinds are no ancestor tables and yield an empty list.
    if (art != 2 && art != 3)
        return v;
    for (const Saetze::Eintrag& e : Saetze::Diagramme::tafelpersonen(db, baum, art == 2))
        v.emplace_back(e.text, e.nummer);
    // Compares with the database's own text order; the stable sort keeps persons of equal name in
    // the order the query gave.
    std::stable_sort(v.begin(), v.end(), [](const auto& a, const auto& b) { return db::compareText(a.first, b.first) < 0; });
    return v;
}

// Decides from the outside in: no editing, then no box, then a hidden box, then the kind of the
// group master. Only a |GP| master goes on to the entries that depend on missing relatives.
Kontextmenue kontextmenue(db::Database* db, const fc::Chart& chart, fc::Box* box, bool linie, bool bearbeiten, int art)
{
    Kontextmenue m;
    if (!bearbeiten) {
        m.schluessel = QStringLiteral("R_Menu_Stbaum");
        return m;
    }
    if (!box) {
        m.schluessel = linie     ? QStringLiteral("R_Menu_Stbaum_Linie")
                       : art > 1 ? QStringLiteral("R_Menu_StZivir_Edit")
                                 : QStringLiteral("R_Menu_Stbaum_Edit");
        return m;
    }
    if (!box->isVisible())
        return m;
    // A click on any member counts for its group, so the menu acts on the master; a box without a
    // group stands for itself.
    fc::Box* ziel = box->masterGroup() ? box->masterGroup()->MainObject() : box;
    m.ziel = ziel;
    const QString art4 = ziel->userString.left(4);
    if (art4 == u"|GT|")
        m.schluessel = QStringLiteral("R_Menu_Stbaum_Text");
    else if (art4 == u"|GB|")
        m.schluessel = QStringLiteral("R_Menu_Stbaum_Bild");
    else if (art4 == u"|GH|")
        m.schluessel = QStringLiteral("R_Menu_Stbaum_Header");
    if (art4 != u"|GP|")
        return m;
    const fc::Group* g = ziel->subordinateGroup();
    if (!g)
        return m;
    // Collects the numbers that already have a box, leaving out the tags 0 and -1. Below they are
    // compared with ancestor numbers in a table (art above 1) and with person numbers in a free
    // tree.
    std::unordered_set<qint64> da;
    for (const fc::Box* b : chart.boxes())
        if (b->tag != 0 && b->tag != -1)
            da.insert(b->tag);
    if (art > 1) {
        bool eltern = false;
        for (const fc::Box* p : g->memberBoxes())
            if (hat(p, "|P|")) {
                const qint64 k = textzahl::ganz64(textzahl::val(kennungwert_lesen(p->userString, QStringLiteral("|AT"))));
                // In ancestor numbering the father of k is 2k and the mother 2k + 1. For k = 3 the
                // entry is on as long as 6 or 7 has no box.
                eltern = !da.count(2 * k) || !da.count(2 * k + 1);
            }
        m.schluessel = QStringLiteral("R_Menu_StZivir_Tafel");
        m.eintraege = {{QStringLiteral("R_Menu_StZivir_Tafel_erstellen_Eltern"), eltern}};
        return m;
    }
    bool eltern = false, kinder = false, partner = false, text = false;
    const fc::Box* p = nullptr;
    // The first person box of the group stands for the whole group.
    for (const fc::Box* b : g->memberBoxes())
        if (hat(b, "|P|")) {
            p = b;
            break;
        }
    if (p && db) {
        const qint64 n = fuehrende_zahl(p->userString);
        if (const auto el = Saetze::Personen::eltern(*db, n)) {
            const qint64 v = el->vater, mu = el->mutter;
            // 0 means that no such parent is recorded, so only a recorded parent without a box
            // switches the entry on.
            eltern = (v != 0 && !da.count(v)) || (mu != 0 && !da.count(mu));
            // Children are looked up with the person as father and as mother, so the sex need not
            // be known here.
            for (Saetze::Personen::Elternteil als : {Saetze::Personen::Elternteil::Vater, Saetze::Personen::Elternteil::Mutter})
                for (qint64 k : Saetze::Personen::kinder(*db, n, als))
                    kinder = kinder || !da.count(k);
            for (qint64 e : Saetze::Verknuepfungen::ehepartner(*db, n))
                partner = partner || !da.count(e);
        }
    }
    if (db && box->userString.contains(QLatin1String("|P|")))
        text = box->text != ZIVIR1::Tafeltext_holen(*db, box->userString);
    m.schluessel = QStringLiteral("R_Menu_Stbaum_Tafel");
    m.eintraege = {{QStringLiteral("R_Menu_Stbaum_Tafel_erstellen_Eltern"), eltern},
                   {QStringLiteral("R_Menu_Stbaum_Tafel_erstellen_Kinder"), kinder},
                   {QStringLiteral("R_Menu_Stbaum_Tafel_erstellen_Ehepartner"), partner},
                   {QStringLiteral("R_Menu_Stbaum_Tafel_Tafeltext"), text}};
    return m;
}

int textsuche(const fc::Chart& chart, const QString& text, int ab)
{
    const auto& boxen = chart.boxes();
    // ab is the 1-based position of the last hit and so the 0-based index of the box after it: ab
    // = 3 starts at the fourth box. The second round starts at 0 and covers all boxes, so a sole
    // match is found again.
    for (int runde = 0; runde < 2; ++runde, ab = 0)
        for (int i = ab; i < int(boxen.size()); ++i)
            if (hat(boxen[i], "|P|") && boxen[i]->text.contains(text))
                return i + 1;
    return 0;
}

void gruppen_folgen(fc::Chart& chart)
{
    for (fc::Group* g : chart.groups()) {
        // The master's visibility decides, so it must be set before this is called.
        const bool sichtbar = g->MainObject()->isVisible();
        for (fc::Box* m : g->memberBoxes())
            m->setVisible(sichtbar);
    }
}

int diagrammart(const QString& q)
{
    // The letters are those baum_anlegen stores, at the same indices 0 to 3; blanks around them do
    // not matter.
    const QString a = q.trimmed();
    if (a == u"S")
        return 0;
    if (a == u"D")
        return 1;
    if (a == u"F")
        return 2;
    if (a == u"A")
        return 3;
    return -1;
}

}  // namespace Flowchart
