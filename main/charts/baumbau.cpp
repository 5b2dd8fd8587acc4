/*
 * Grows a family tree in a chart from the database and has it laid out. baum_personen turns a root
 * person into a worklist, baum_aus_datenbank_aufbauen makes a group for each listed person without
 * a box and then draws the parent lines, and baum_ausrichten passes the boxes to the chart's tree
 * layout. kleiner_baum runs build and layout twice on one chart, first for ancestors, then for
 * descendants. Person and box are joined by number: the box tag is compared with it, and the tag
 * string in userString carries the parents' numbers after |V and |M. Lines are drawn from those
 * strings, so the boxes of both ends must exist first.
 */
#include "baumbau.h"

#include "gruppen.h"
#include "kennung.h"
#include "stil.h"

#include "genealogy/tafeltext.h"

#include "base/ini.h"
#include "base/programm.h"
#include "base/saetze/personen.h"
#include "db/db.h"
#include "ini/ini.h"
#include "sys/textzahl.h"

#include <QApplication>
#include <QCursor>

#include <unordered_map>
#include <unordered_set>

namespace Flowchart {

namespace {

// Looks through the box's group for the member coded |P|, so any member leads to the person. A box
// without a group counts only when it carries the code itself; the const_cast is needed because
// that same box is returned as changeable.
fc::Box* person_mitglied(const fc::Box* box)
{
    const fc::Group* g = box->masterGroup();
    if (!g)
        return hat(box, "|P|") ? const_cast<fc::Box*>(box) : nullptr;
    for (fc::Box* m : g->memberBoxes())
        if (hat(m, "|P|"))
            return m;
    return nullptr;
}

// Lines are attached to a group's main box, not to its members, so both ends pass through here. A
// box that belongs to no group stands for itself.
fc::Box* hauptkasten_von(fc::Box* b)
{
    if (fc::Group* g = b->masterGroup())
        return g->MainObject();
    return b;
}

using Finder = std::function<fc::Box*(qint64)>;

// Shared by the bulk build and by elternlinien_zeichnen. The lookup is a parameter so that the
// build can use its own index, while the single call asks the chart.
void elternlinien(fc::Chart* chart, fc::Box* box, bool erneuern, const QString& welche, const Finder& finden)
{
    if (!chart || !box)
        return;
    fc::Box* master = hauptkasten_von(box);
    if (erneuern) {
        // Reads the list anew in each round because deleting a line changes it; an iterator kept
        // across deleteLine would not be valid.
        while (!master->incomingLines().empty())
            chart->deleteLine(master->incomingLines().front());
        // Lines may also end at the member box itself. For a box without a group, master and box
        // are the same and nothing is left to delete here.
        while (!box->incomingLines().empty())
            chart->deleteLine(box->incomingLines().front());
    }
    fc::Box* p = person_mitglied(box);
    if (!p)
        return;
    // Reads the parent's number from the tag string: "12|P|V3|M4|" with the code |V gives 3. The
    // number 0 means no parent, and a parent without a box in the chart also comes back as null.
    auto elternteil = [&](const QString& code) -> fc::Box* {
        const qint64 n = textzahl::ganz64(textzahl::val(kennungwert_lesen(p->userString, code)));
        return n != 0 ? finden(n) : nullptr;
    };
    fc::Box* vater = elternteil(QStringLiteral("|V"));
    fc::Box* mutter = elternteil(QStringLiteral("|M"));
    // Keeps a second line from being drawn when the old ones were not removed. The start of a line
    // may be the parent's person box or its main box, hence the comparison by tag and by main box.
    auto schon = [&](fc::Box* eltern) {
        for (const fc::Line* l : master->incomingLines())
            if (l->origin()->tag == eltern->tag || hauptkasten_von(eltern) == l->origin())
                return true;
        for (const fc::Line* l : box->incomingLines())
            if (l->origin()->tag == eltern->tag)
                return true;
        return false;
    };
    // A parent not asked for is still drawn when the other one has no box: with welche "M" and no
    // box for the mother, the line from the father is made instead.
    if (vater && (welche.contains(QLatin1Char('V')) || !mutter) && !schon(vater))
        verbindungslinie_erstellen(chart, vater, box);
    if (mutter && (welche.contains(QLatin1Char('M')) || !vater) && !schon(mutter))
        verbindungslinie_erstellen(chart, mutter, box);
}

}  // namespace

// Works breadth first: the list is read by index while new entries are appended to its end, so
// entries stand in order of generation. The closing pass sets repeated persons to 0 instead of
// removing them, which keeps the positions, and callers must skip the 0.
std::vector<Baumeintrag> baum_personen(db::Database& db, qint64 wurzel, Baumrichtung richtung, int generationen)
{
    std::vector<Baumeintrag> liste{{1, wurzel}};
    std::unordered_set<qint64> gelistet;  // descendants: from position 1 on; ancestors: all
    if (richtung == Baumrichtung::Vorfahren)
        gelistet.insert(wurzel);
    if (richtung == Baumrichtung::Nachfahren) {
        for (size_t i = 0; i < liste.size(); ++i) {
            // A copy, since push_back may move the vector's storage while the entry is still in
            // use.
            const Baumeintrag e = liste[i];
            // The last generation is listed but not followed further: with generationen 2 the root
            // (1) brings in its children (2), and the loop stops at those.
            if (e.generation >= generationen)
                continue;
            for (const Saetze::Personen::Kind& k : Saetze::Personen::kinder_nach_geburt(db, e.person))
                if (gelistet.insert(k.nummer).second)
                    liste.push_back({e.generation + 1, k.nummer});
        }
    } else {
        for (size_t i = 0; i < liste.size(); ++i) {
            const Baumeintrag e = liste[i];
            if (e.generation >= generationen)
                continue;
            const auto eltern = Saetze::Personen::eltern(db, e.person);
            if (!eltern)
                continue;
            // Both numbers are checked before either is inserted. If father and mother carry the
            // same new number, it is appended twice, and the closing pass clears the first of the
            // two.
            qint64 v = eltern->vater, m = eltern->mutter;
            if (v > 0 && gelistet.count(v))
                v = 0;
            if (m > 0 && gelistet.count(m))
                m = 0;
            if (v != 0) {
                gelistet.insert(v);
                liste.push_back({e.generation + 1, v});
            }
            if (m != 0) {
                gelistet.insert(m);
                liste.push_back({e.generation + 1, m});
            }
        }
    }
    // only the last of several entries keeps its person
    std::unordered_map<qint64, size_t> letzte;
    // Later positions overwrite earlier ones, so the map ends with the last place of each person.
    // In a descendants list 5, 7, 5, where the root comes up again as a grandchild, position 0
    // becomes 0 and position 2 keeps person 5.
    for (size_t i = 0; i < liste.size(); ++i)
        letzte[liste[i].person] = i;
    for (size_t i = 0; i < liste.size(); ++i)
        if (letzte[liste[i].person] != i)
            liste[i].person = 0;
    return liste;
}

QString personenkennung(qint64 person, qint64 vater, qint64 mutter)
{
    return QString::number(person) + QStringLiteral("|P|V") + QString::number(vater) + QStringLiteral("|M") +
           QString::number(mutter) + QLatin1Char('|');
}

QString bildkennung(qint64 bild, bool zeigen)
{
    if (bild == 0)
        return {};
    return QString::number(bild) + (zeigen ? QString() : QStringLiteral("-")) + QStringLiteral("|B|X0|Y0|");
}

// Runs in two passes, boxes first and lines afterwards. Among ancestors the parent comes later in
// the list than the child, so a line drawn while the boxes are being made would not find its
// start.
void baum_aus_datenbank_aufbauen(db::Database* db, fc::Chart* chart, fc::Group* wurzelgruppe, Baumrichtung richtung,
                                 const QString& ankermuster, const Baumfenster& fenster, int generationen)
{
    if (!db || !chart || !wurzelgruppe)
        return;
    ini::ReadCache einmal_gelesen;
    const ZIVIR1::Tafeltextvorrat texte(*db);
    qint64 wurzel = 0;
    for (fc::Box* m : wurzelgruppe->memberBoxes())
        if (hat(m, "|P|")) {
            wurzel = fuehrende_zahl(m->userString);
            break;
        }
    const std::vector<Baumeintrag> liste = baum_personen(*db, wurzel, richtung, generationen);

    // Index from person number to box. Tags 0 and -1 are left out because they name no person; -1
    // is the mark of the helper box in baum_ausrichten. emplace keeps the first box when two carry
    // the same tag.
    std::unordered_map<qint64, fc::Box*> boxen;
    for (fc::Box* b : chart->boxes())
        if (b->tag != 0 && b->tag != -1)
            boxen.emplace(b->tag, b);
    const Finder finden = [&](qint64 n) -> fc::Box* {
        auto it = boxen.find(n);
        return it == boxen.end() ? nullptr : it->second;
    };

    // Continues a progress bar that stands below 61 and otherwise starts again from 0. With a
    // start of 40 and 10 entries after the root, entry 5 reports 90 and entry 10 is held at 100.
    const int anfang = fenster.fortschritt_lesen ? fenster.fortschritt_lesen() : 0;
    const int basis = anfang < 61 ? anfang : 0;
    const QString tafel = fenster.name + QStringLiteral("_Tafel");
    const bool bild_zeigen = INI::lesen(tafel, QStringLiteral("Bildzeigen"), QStringLiteral("1")) != QLatin1String("0");
    const QString groesse = INI::lesen(tafel, QStringLiteral("Autosize"), QStringLiteral("min"));
    // The list holds at least the root, so the subtraction cannot wrap around.
    const size_t letzte = liste.size() - 1;
    for (size_t i = 1; i < liste.size(); ++i) {
        if (fenster.fortschritt)
            fenster.fortschritt(std::min(100, basis + int(i * 100 / std::max<size_t>(letzte, 1))));
        const Baumeintrag& e = liste[i];
        // Persons who already have a box keep it, so a second run on the same chart only adds what
        // is missing.
        if (e.person == 0 || finden(e.person) || e.generation > generationen)
            continue;
        const auto el = Saetze::Personen::eltern(*db, e.person);
        if (!el)
            continue;
        const qint64 v = el->vater, m = el->mutter, bild = Saetze::Personen::bild(*db, e.person).value_or(0);
        fc::Box* master = chart->createBox(10, 10, 140, 70);
        fc::Group* g = tafelgruppe_erstellen(chart, QStringLiteral("|GP|"), personenkennung(e.person, v, m),
                                             bildkennung(bild, bild_zeigen), master);
        tafelstil_anwenden(g, chart, fenster.name, QStringLiteral("STANDART"), -1, ankermuster);
        gruppenbilder_laden(db, g, chart);
        for (fc::Box* b : g->memberBoxes()) {
            qint64 n = 0;
            tafel_fuellen(db, b, n);
            // Enters the new box in the index at once, so that later entries and the line pass
            // below find it.
            if (hat(b, "|P|"))
                boxen.emplace(b->tag, b);
        }
        tafelgroesse_anpassen(g, groesse);
    }
    // For descendants the root's entry is left out, so its lines from its own parents are not
    // touched. For ancestors the root is included, as its parents may just have received boxes.
    for (size_t i = richtung == Baumrichtung::Nachfahren ? 1 : 0; i < liste.size(); ++i) {
        if (liste[i].person == 0)
            continue;
        if (fc::Box* b = finden(liste[i].person))
            elternlinien(chart, b, true, QStringLiteral("VM"), finden);
    }
}

// The chart is tested here because the lookup passed on uses it; a null box is handled in
// elternlinien.
void elternlinien_zeichnen(fc::Chart* chart, fc::Box* box, bool erneuern, const QString& welche)
{
    if (!chart)
        return;
    elternlinien(chart, box, erneuern, welche, [chart](qint64 n) { return chart->FindBox(n); });
}

// The side on which a line leaves decides, which is the last one in the name: RightTop leaves at
// the top and gives 1, TopRight leaves at the right and gives 2.
int erste_ausrichtung(const QString& muster)
{
    static const QStringList senkrecht{
        QStringLiteral("Top"),       QStringLiteral("RightTop"),  QStringLiteral("BottomTop"),      QStringLiteral("LeftTop"),
        QStringLiteral("Bottom"),    QStringLiteral("TopBottom"), QStringLiteral("TopInBottomOut"), QStringLiteral("RightBottom"),
        QStringLiteral("LeftBottom")};
    static const QStringList waagrecht{
        QStringLiteral("Right"),     QStringLiteral("TopRight"),       QStringLiteral("BottomRight"),
        QStringLiteral("LeftRight"), QStringLiteral("Left"),           QStringLiteral("TopLeft"),
        QStringLiteral("RightLeft"), QStringLiteral("LeftInRightOut"), QStringLiteral("BottomLeft")};
    if (senkrecht.contains(muster))
        return 1;
    if (waagrecht.contains(muster))
        return 2;
    return 0;
}

// Returns null when an argument is missing. The line runs from parent to child, an order on which
// the layout modes and the marking of parents and children rely.
fc::Line* verbindungslinie_erstellen(fc::Chart* chart, fc::Box* von, fc::Box* nach)
{
    if (!chart || !von || !nach)
        return nullptr;
    fc::Box* a = hauptkasten_von(von);
    fc::Box* b = hauptkasten_von(nach);
    fc::Line* l = chart->createLine(a, b);
    const QString abschnitt = QStringLiteral("Stammbaumform_Linie");
    l->autoRoute = false;
    l->inFront = INI::lesen(abschnitt, QStringLiteral("VorTafeln"), QStringLiteral("0")) == QLatin1String("1") ? 1 : 0;
    if (l->form == 2)
        l->firstOrientation = erste_ausrichtung(a->pattern);
    l->shadowX = textzahl::ganz(textzahl::val(INI::lesen(abschnitt, QStringLiteral("STANDART_SchattenX"), QStringLiteral("3"))));
    l->shadowY = textzahl::ganz(textzahl::val(INI::lesen(abschnitt, QStringLiteral("STANDART_SchattenY"), QStringLiteral("3"))));
    l->penStyle = textzahl::ganz(textzahl::val(INI::lesen(abschnitt, QStringLiteral("STANDART_Penstyle"), QStringLiteral("0"))));
    // A line made while the chart is read-only starts out locked.
    l->locked = chart->readOnly();
    l->recompute();
    return l;
}

int verbindungsart(const QString& stil)
{
    const QString s = stil.trimmed();
    if (s == u"0")
        return 3;
    if (s == u"1")
        return 0;
    if (s == u"2")
        return 2;
    return -1;
}

// The one early return stands before the wait cursor is set, so each override is matched by a
// restore; a new return further down would have to keep that.
void baum_ausrichten(const QString& fenster, fc::Chart* chart, fc::Box* wurzel, int richtung, int modus, bool zentriert,
                     bool symmetrisch, bool mit_wurzel)
{
    if (!chart)
        return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    fc::Box* hilfe = nullptr;
    fc::Box* wurzel_layout = wurzel;
    if (!mit_wurzel) {
        wurzel_layout = nullptr;
        if ((modus == 2 || modus == 3) && wurzel) {
            hilfe = chart->createBox(10, 10, 140, 70);
            hilfe->tag = -1;
            // The helper's line must point the way the layout travels: mode 2 follows the lines
            // and needs helper to root, mode 3 goes against them and needs root to helper.
            if (modus == 2)
                chart->createLine(hilfe, wurzel);
            else
                chart->createLine(wurzel, hilfe);
            wurzel_layout = hilfe;
        }
    }
    const double x = textzahl::val(
        INI::lesen(QStringLiteral("Freierstammbaum"), QStringLiteral("AbstandElternKinderX"), QStringLiteral("30")));
    const double y = textzahl::val(
        INI::lesen(QStringLiteral("Freierstammbaum"), QStringLiteral("AbstandElternKinderY"), QStringLiteral("60")));
    chart->treeLayout(
        wurzel_layout, richtung, x, y, modus == 1 || modus == 3, zentriert, symmetrisch,
        verbindungsart(INI::lesen(fenster + QStringLiteral("_Linie"), QStringLiteral("STANDART_Style"), QStringLiteral("2"))));
    if (hilfe)
        chart->deleteBox(hilfe);
    QApplication::restoreOverrideCursor();
}

namespace {
// A pattern that enters and leaves on the same side has a single word, such as 22 for Bottom; 21
// enters at the bottom and leaves at the right.
const std::pair<const char*, const char*> kMuster[] = {
    {"00", "Top"},       {"01", "TopRight"},    {"02", "TopBottom"},   {"03", "TopLeft"},
    {"10", "RightTop"},  {"11", "Right"},       {"12", "RightBottom"}, {"13", "RightLeft"},
    {"20", "BottomTop"}, {"21", "BottomRight"}, {"22", "Bottom"},      {"23", "BottomLeft"},
    {"30", "LeftTop"},   {"31", "LeftRight"},   {"32", "LeftBottom"},  {"33", "Left"},
};
}  // namespace

QString ankermuster_name(const QString& code)
{
    for (const auto& [c, n] : kMuster)
        if (code == QLatin1String(c))
            return QString::fromLatin1(n);
    return code;
}

// Two names share a code with another one, so the way there and back can change the name:
// TopInBottomOut gives 02, and 02 gives TopBottom.
QString ankermuster_code(const QString& name)
{
    if (name == QLatin1String("TopInBottomOut"))
        return QStringLiteral("02");
    if (name == QLatin1String("LeftInRightOut"))
        return QStringLiteral("31");
    for (const auto& [c, n] : kMuster)
        if (name == QLatin1String(n))
            return QString::fromLatin1(c);
    return {};
}

// The chart is cleared before the person is looked up, which is why an unknown person leaves it
// empty. Root box and style come first, then the two builds, each followed by its layout.
bool kleiner_baum(db::Database& db, fc::Chart& chart, qint64 person, int generationen, const Baumfenster& fenster)
{
    ini::ReadCache einmal_gelesen;
    chart.clearChart();
    const QString f = QStringLiteral("Datenblattform");
    INI::schreiben(f + QStringLiteral("_Tafel"), QStringLiteral("Standart"), QStringLiteral("LeftRight"));
    const auto el = Saetze::Personen::eltern(db, person);
    if (!el)
        return false;
    const qint64 vater = el->vater, mutter = el->mutter, bild = Saetze::Personen::bild(db, person).value_or(0);
    const bool zeigen = INI::lesen(QStringLiteral("Standart_Stammbaum"), QStringLiteral("Bildzeigen_Tafel"),
                                   QStringLiteral("1")) != QLatin1String("0");
    // a hidden picture is marked by a "-" before its number here
    const QString bildtag =
        bild == 0 ? QString() : (zeigen ? QString() : QStringLiteral("-")) + QString::number(bild) + QStringLiteral("|B|X0|Y0|");
    fc::Box* wurzel = chart.createBox(10, 10, 140, 70);
    fc::Group* g = tafelgruppe_erstellen(&chart, QStringLiteral("|GP|"), personenkennung(person, vater, mutter), bildtag, wurzel);
    for (fc::Box* b : g->memberBoxes()) {
        qint64 n = 0;
        tafel_fuellen(&db, b, n);
    }
    const QString muster = QStringLiteral("RightLeft");
    tafelstil_anwenden(g, &chart, f, QStringLiteral("STANDART"), -1, muster);
    gruppenbilder_laden(&db, g, &chart);
    linienstandard_laden(&chart, f);
    tafelgroesse_anpassen(g,
                          INI::lesen(QStringLiteral("Stammbaumform_Tafel"), QStringLiteral("Autosize"), QStringLiteral("min")));
    // Works on a copy so that the caller's progress functions are kept while the settings name
    // changes.
    Baumfenster bf = fenster;
    bf.name = f;
    baum_aus_datenbank_aufbauen(&db, &chart, g, Baumrichtung::Vorfahren, muster, bf, generationen);
    // Mode 1 goes against the lines, from child to parent, and is given no root. It runs before
    // the descendants are added, when the chart holds just the person and the ancestors. The later
    // call follows the lines from the root box.
    baum_ausrichten(f, &chart, wurzel, 2, 1, true, false, false);
    baum_aus_datenbank_aufbauen(&db, &chart, g, Baumrichtung::Nachfahren, muster, bf, generationen);
    baum_ausrichten(f, &chart, wurzel, 3, 0, true, false, true);
    gruppen_auffrischen(&db, f, &chart, QStringLiteral("|GP|"), QStringLiteral("STANDART"), -1);
    const QString linie = f + QStringLiteral("_Linie");
    const int breite = textzahl::ganz(textzahl::val(INI::lesen(linie, QStringLiteral("STANDART_Breite"), QStringLiteral("1"))));
    const int sx = textzahl::ganz(textzahl::val(INI::lesen(linie, QStringLiteral("STANDART_SchattenX"), QStringLiteral("3"))));
    const int sy = textzahl::ganz(textzahl::val(INI::lesen(linie, QStringLiteral("STANDART_SchattenY"), QStringLiteral("3"))));
    // verbindungslinie_erstellen takes its shadow from the Stammbaumform section, so the lines get
    // the values of Datenblattform here and are computed again.
    for (fc::Line* l : chart.lines()) {
        l->penWidth = breite;
        l->shadowX = sx;
        l->shadowY = sy;
        l->recompute();
    }
    chart.fitDocument(20);
    if (fenster.fortschritt)
        fenster.fortschritt(0);
    return true;
}

// Walks the lines with its own stack instead of recursion, then adds up path counts in reverse
// order of finishing. Without cycles each box is then handled after the boxes leading to it. With
// lines from von to A and B and from both to C, C gets 1 + 1 = 2; a third path leaves it at 2. A
// null start gives an empty map.
std::unordered_map<const fc::Box*, int> pfadzahlen(const fc::Box* von)
{
    // Counted in the order of a depth-first finish (a line closing a cycle is not followed).
    std::unordered_map<const fc::Box*, int> zahl;
    if (!von)
        return zahl;
    std::unordered_map<const fc::Box*, int> zustand;  // 1 open, 2 done
    std::vector<const fc::Box*> reihe;
    std::vector<std::pair<const fc::Box*, size_t>> stapel{{von, 0}};
    zustand[von] = 1;
    while (!stapel.empty()) {
        auto& [b, i] = stapel.back();
        if (i < b->outgoingLines().size()) {
            // The index moves on before push_back, because growing the stack makes the references
            // b and i invalid.
            const fc::Box* n = b->outgoingLines()[i++]->destination();
            if (!zustand.count(n)) {
                zustand[n] = 1;
                stapel.push_back({n, 0});
            }
        } else {
            zustand[b] = 2;
            reihe.push_back(b);
            stapel.pop_back();
        }
    }
    zahl[von] = 1;
    for (auto it = reihe.rbegin(); it != reihe.rend(); ++it) {
        const int z = zahl[*it];
        for (const fc::Line* l : (*it)->outgoingLines()) {
            int& n = zahl[l->destination()];
            // A line leading back to the start adds nothing, so von keeps the value 1.
            if (l->destination() != von)
                n = std::min(2, n + z);
        }
    }
    return zahl;
}

}  // namespace Flowchart
