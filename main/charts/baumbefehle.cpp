/*
 * Carries out the menu commands of the chart window, each chosen by a key string. baumbefehl looks
 * the key up in the table made by tabelle, bundles window, chart, database and chosen box into a
 * Lage and calls the stored function with it. The functions before the table do the work on chart
 * and database without needing the window. Many of them go from the given box to the main box of
 * its group and take the person's number from the |P| member. Choices pass between commands and
 * dialogs through settings whose sections begin with Stammbaumform; the style name TMP links
 * copying a style with applying it later.
 */
#include "baumbefehle.h"

#include "base/saetze/baum_satz.h"
#include "base/saetze/diagramme.h"
#include "base/saetze/verknuepfungen.h"

#include "ahnentafel.h"
#include "baeumeform.h"
#include "baumbau.h"
#include "gruppen.h"
#include "kennung.h"
#include "stammbaum.h"
#include "stammbaum_wizard.h"
#include "stammbaum_wizardform.h"
#include "stammbaumform.h"
#include "stil.h"

#include "base/datenbankmodul.h"
#include "base/ini.h"
#include "base/programm.h"
#include "base/sprachemodul.h"
#include "db/db.h"
#include "main/core/fenster_aufrufen.h"
#include "main/charts/kopien.h"
#include "genealogy/tafeltext.h"
#include "main/dialoge/textform.h"
#include "sys/textzahl.h"
#include "ui/steuerelemente.h"
#include "ui/ui.h"

#include <QApplication>
#include <QLabel>
#include <QProgressBar>
#include <QRadioButton>
#include <QToolButton>

#include <algorithm>
#include <cmath>
#include <optional>
#include <map>

namespace Flowchart {

namespace {

using Sprachemodul::T;
// Prefix of the settings sections used here, extended by _Tafel, _Linie, _Text or _Bild, and also
// the window name given to the style functions.
const QString kName = QStringLiteral("Stammbaumform");

// Gives null for null and the box itself when it belongs to no group, so callers can pass an empty
// selection and test the result once.
fc::Box* master_von(fc::Box* b)
{
    return b && b->masterGroup() ? b->masterGroup()->MainObject() : b;
}

// The group a box masters, or the one it belongs to.
fc::Group* gruppe_von(fc::Box* b)
{
    if (!b)
        return nullptr;
    // The group a box masters goes first, so a main box leads to its own members.
    return b->subordinateGroup() ? b->subordinateGroup() : b->masterGroup();
}

// Searches the whole group, whichever of its boxes is given. A box without a group is tested
// itself, and null gives null, so the result needs one test.
fc::Box* mitglied_mit(fc::Box* b, const char* code)
{
    fc::Group* g = gruppe_von(b);
    if (!g)
        return b && hat(b, code) ? b : nullptr;
    for (fc::Box* m : g->memberBoxes())
        if (hat(m, code))
            return m;
    return nullptr;
}

// The master of the group of the person's box (lookup by the box's number).
fc::Box* personenmaster(const fc::Chart& chart, qint64 person)
{
    if (person == 0)
        return nullptr;
    return master_von(chart.FindBox(person));
}

// gefunden tells an unknown person from a known one without parents or picture, where the three
// numbers are 0 as well.
struct Eltern {
    bool gefunden = false;
    qint64 vater = 0, mutter = 0, bild = 0;
};
Eltern eltern_lesen(db::Database& db, qint64 person)
{
    const std::optional<Saetze::Diagramme::Personenbox> p = Saetze::Diagramme::personenbox(db, person);
    return p ? Eltern{true, p->vater, p->mutter, p->bild} : Eltern{};
}

// The same nine names for which erste_ausrichtung gives 1; the two lists have to change together,
// or lines drawn by different commands would leave their boxes in different directions.
bool ist_senkrecht(const QString& muster)
{
    static const QStringList a{QStringLiteral("Top"),         QStringLiteral("RightTop"),  QStringLiteral("BottomTop"),
                               QStringLiteral("LeftTop"),     QStringLiteral("TopBottom"), QStringLiteral("TopInBottomOut"),
                               QStringLiteral("RightBottom"), QStringLiteral("Bottom"),    QStringLiteral("LeftBottom")};
    return a.contains(muster);
}

// Anything but an explicit Yes counts as No, closing the question included.
bool fragen_loeschen(const QString& titel, int text)
{
    return Ui::ask(T(text), Ui::JaNein, Ui::Fragezeichen, titel, 2) == Ui::ErgJa;
}

}  // namespace

// The active box wins when it is selected, even if others are selected too. Otherwise the first
// selected box is taken, and null means that nothing is selected.
fc::Box* gewaehlte_tafel(const fc::Chart& chart)
{
    const std::vector<fc::Box*> s = chart.selectedBoxes();
    if (fc::Box* a = chart.activeBox(); a && a->isSelected())
        return a;
    return s.empty() ? nullptr : s.front();
}

// The number 0 stands for no person, which covers a null box and a group without a |P| member. The
// const_cast serves the shared search, which changes nothing.
qint64 tafelperson(const fc::Box* box)
{
    const fc::Box* p = mitglied_mit(const_cast<fc::Box*>(box), "|P|");
    return p ? fuehrende_zahl(p->userString) : 0;
}

// Returns the main boxes of the partners added now. Partners who already had a box are not in the
// result but end up selected with the new ones. An empty result therefore means nothing was added,
// not that the person has no partner.
std::vector<fc::Box*> ehepartner_hinzufuegen(db::Database& db, fc::Chart& chart, fc::Box* auswahl)
{
    std::vector<fc::Box*> neu;
    fc::Box* master = master_von(auswahl);
    // tafelperson accepts null, so it may run before master is tested.
    const qint64 person = tafelperson(master);
    if (!master || person == 0)
        return neu;
    const QString muster = master->pattern.isEmpty() ? QStringLiteral("TopBottom") : master->pattern;
    const double abstand = textzahl::val(
        INI::lesen(QStringLiteral("Freierstammbaum"), QStringLiteral("AbstandElternKinderY"), QStringLiteral("60")));
    std::vector<qint64> partner;
    // Drops empty links and links of the person to itself, which would otherwise place the person
    // next to itself.
    for (const qint64 p : Saetze::Verknuepfungen::ehepartner(db, person))
        if (p != 0 && p != person)
            partner.push_back(p);
    if (partner.empty())
        return neu;

    // to the right for vertical patterns, downwards for the others
    const bool rechts = ist_senkrecht(muster) ||
                        !QStringList{QStringLiteral("TopRight"),       QStringLiteral("Right"),       QStringLiteral("LeftRight"),
                                     QStringLiteral("LeftInRightOut"), QStringLiteral("BottomRight"), QStringLiteral("TopLeft"),
                                     QStringLiteral("BottomLeft"),     QStringLiteral("RightLeft"),   QStringLiteral("Left")}
                             .contains(muster);
    const bool oben_links = QStringList{QStringLiteral("TopRight"), QStringLiteral("Right"), QStringLiteral("LeftRight"),
                                        QStringLiteral("LeftInRightOut"), QStringLiteral("BottomRight")}
                                .contains(muster);
    // When partners already have boxes, the row goes on from the last of them instead of from the
    // person, so new boxes do not land on the old ones' first place.
    fc::Box* start = master;
    for (qint64 p : partner)
        if (fc::Box* b = personenmaster(chart, p))
            start = b;
    const QRectF r = start->bounds();
    // pos is the edge from which the next box keeps its distance. Going right from an edge at x =
    // 150 with a distance of 60, the first box starts at 210; if it is 140 wide, the edge moves to
    // 350 and the next box starts at 410. A pattern in neither list goes to the right as well.
    QPointF pos = rechts       ? QPointF(r.right(), r.top())
                  : oben_links ? QPointF(r.left(), r.top() + (start == master ? abstand : 0))
                               : QPointF(r.left(), r.bottom());

    chart.clearSelection();
    const QString tafel = kName + QStringLiteral("_Tafel");
    const bool bild_zeigen = INI::lesen(tafel, QStringLiteral("Bildzeigen"), QStringLiteral("1")) != u"0";
    const QString groesse = INI::lesen(tafel, QStringLiteral("Autosize"), QStringLiteral("min"));
    for (qint64 p : partner) {
        // Looks into the chart again for each partner, so someone who already has a box is not
        // given a second one.
        if (personenmaster(chart, p))
            continue;
        const Eltern el = eltern_lesen(db, p);
        if (!el.gefunden)
            continue;
        fc::Box* b = chart.createBox(10, 10, 140, 70);
        fc::Group* g = tafelgruppe_erstellen(&chart, QStringLiteral("|GP|"), personenkennung(p, el.vater, el.mutter),
                                             bildkennung(el.bild, bild_zeigen), b);
        for (fc::Box* m : g->memberBoxes()) {
            qint64 n = 0;
            tafel_fuellen(&db, m, n);
        }
        tafelstil_anwenden(g, &chart, kName, QStringLiteral("STANDART"), -1, muster);
        gruppenbilder_laden(&db, g, &chart);
        // The size has to be final before the box is placed, since its right or lower edge sets
        // the place of the next one.
        tafelgroesse_anpassen(g, groesse);
        if (rechts) {
            b->MoveTo(pos.x() + abstand, pos.y());
            pos.setX(b->bounds().right());
        } else {
            b->MoveTo(pos.x(), pos.y() + abstand);
            pos.setY(b->bounds().bottom());
        }
        neu.push_back(b);
    }
    // The selection was cleared above, so what is selected now is exactly the partners that have a
    // box.
    for (qint64 p : partner)
        if (fc::Box* b = personenmaster(chart, p))
            b->setSelected(true);
    chart.update();
    return neu;
}

// Replaces the lines coming into the chosen box by new ones from its parents. The selection steers
// it: a parent may have several boxes, and each selected main box of that parent gets a line. True
// means the box has a person, even when no parent was found and the old lines are gone.
bool elternlinien_erstellen(fc::Chart& chart, fc::Box* auswahl)
{
    fc::Box* ziel = master_von(auswahl);
    fc::Box* person = mitglied_mit(ziel, "|P|");
    if (!ziel || !person)
        return false;
    while (!ziel->incomingLines().empty())
        chart.deleteLine(ziel->incomingLines().front());
    const bool vorne = INI::lesen(kName + QStringLiteral("_Linie"), QStringLiteral("VorTafeln"), QStringLiteral("1")) == u"1";
    for (const char* code : {"|V", "|M"}) {
        const qint64 n = textzahl::ganz64(textzahl::val(kennungwert_lesen(person->userString, QString::fromLatin1(code))));
        if (n == 0)
            continue;
        auto selbst = [&](fc::Box* m) { return tafelperson(m) == n; };
        std::vector<fc::Box*> gewaehlt = chart.selectedBoxes();
        // If no box of the parent is selected, the one found by number is selected and so takes
        // part in the loop below.
        if (std::none_of(gewaehlt.begin(), gewaehlt.end(), selbst))
            if (fc::Box* m = personenmaster(chart, n))
                m->setSelected(true);
        // Asks for the selection again, because the step before may have added a box to it.
        for (fc::Box* m : chart.selectedBoxes()) {
            // Leaves out the target itself and boxes that master no group, so a selected member
            // does not produce a second line beside its main box.
            if (m == ziel || !m->subordinateGroup() || !selbst(m))
                continue;
            fc::Line* l = verbindungslinie_erstellen(&chart, m, ziel);
            if (!l)
                continue;
            // Replaces the value set in verbindungslinie_erstellen. Both read VorTafeln from the
            // same section, but with no setting stored the default there is 0 and here 1.
            l->inFront = vorne ? 1 : 0;
            if (l->form == 2) {
                l->firstOrientation = ist_senkrecht(m->pattern) ? 1 : 2;
                // Makes the number of segments odd and at least 3: 4 becomes 3, 5 stays, and 2
                // becomes 1 and is then raised to 3.
                l->segments = std::max(3, l->segments % 2 == 0 ? l->segments - 1 : l->segments);
            }
            // The line was already computed when it was made; its orientation and segments have
            // changed since.
            l->recompute();
        }
    }
    return true;
}

// Adds two parent boxes by ancestor numbering, in which the father of k is 2k and the mother 2k +
// 1: the box numbered 3 under |AT gets 6 and 7. The boxes are copies of the chosen group,
// renumbered afterwards. A box without a positive number gives false.
bool ahnentafel_eltern(fc::Chart& chart, fc::Box* auswahl)
{
    fc::Box* master = master_von(auswahl);
    fc::Box* person = mitglied_mit(master, "|P|");
    fc::Group* g = gruppe_von(master);
    if (!person || !g)
        return false;
    master->pattern = QStringLiteral("TopBottom");
    const qint64 k = textzahl::ganz64(textzahl::val(kennungwert_lesen(person->userString, QStringLiteral("|AT"))));
    if (k <= 0)
        return false;
    person->userString = kennungwert_setzen(person->userString, QStringLiteral("|V"), QString::number(2 * k));
    person->userString = kennungwert_setzen(person->userString, QStringLiteral("|M"), QString::number(2 * k + 1));
    for (qint64 n : {2 * k, 2 * k + 1}) {
        fc::Group* kopie = tafelgruppe_kopieren(&chart, g);
        if (!kopie)
            continue;
        for (fc::Box* m : kopie->memberBoxes()) {
            if (!hat(m, "|P|"))
                continue;
            QString s = m->userString;
            // The copies come from a box that already names 2k and 2k + 1 as its parents. Without
            // this reset the copy numbered 6 would name itself as its father.
            s = kennungwert_setzen(s, QStringLiteral("|V"), QStringLiteral("0"));
            s = kennungwert_setzen(s, QStringLiteral("|M"), QStringLiteral("0"));
            s = kennungwert_setzen(s, QStringLiteral("|AT"), QString::number(n));
            // Exchanges the leading number and keeps the rest from the first bar on: "3|P|V0|M0|"
            // becomes "6|P|V0|M0|" for n = 6.
            const int strich = s.indexOf(QLatin1Char('|'));
            m->userString = QString::number(n) + (strich >= 0 ? s.mid(strich) : s);
            m->text = QString::number(n);
            // Text, tag and tag string must agree on the number before the lines are drawn below,
            // as that step looks for the boxes 2k and 2k + 1.
            m->tag = n;
            m->update();
            break;
        }
    }
    elternlinien_zeichnen(&chart, person, false, QStringLiteral("VM"));
    // Goes against the lines (mode 1) from the chosen box, since its new parents are at the
    // starting ends of its incoming lines.
    baum_ausrichten(kName, &chart, master, 1, 1, true, false, true);
    return true;
}

// Gives an existing box to another person. The main box stays and becomes the main box of a new
// group, while old members and lines go. An invalid or unknown person is turned away before
// anything is deleted, so the chart is then unchanged.
bool tafel_verknuepfen(db::Database& db, fc::Chart& chart, fc::Box* auswahl, qint64 person)
{
    fc::Box* master = master_von(auswahl);
    if (!master || person <= 0)
        return false;
    const Eltern el = eltern_lesen(db, person);
    if (!el.gefunden)
        return false;
    const bool bild_zeigen = INI::lesen(kName, QStringLiteral("Bildzeigen_Tafel"), QStringLiteral("1")) != u"0";
    const QString kennung = personenkennung(person, el.vater, el.mutter);
    // A picture that is not to be shown is left out of the group here, while
    // ehepartner_hinzufuegen keeps it with the "-" mark.
    const QString bild = el.bild != 0 && bild_zeigen ? bildkennung(el.bild, true) : QString();
    // Both directions are cleared, because these lines belong to the family of the former person.
    while (!master->incomingLines().empty())
        chart.deleteLine(master->incomingLines().front());
    while (!master->outgoingLines().empty())
        chart.deleteLine(master->outgoingLines().front());
    if (fc::Group* alt = master->subordinateGroup()) {
        // The members are copied out first, as the group can no longer be asked for them once it
        // is deleted.
        const std::vector<fc::Box*> mitglieder = alt->memberBoxes();
        chart.deleteGroup(alt);
        for (fc::Box* m : mitglieder)
            chart.deleteBox(m);
    }
    fc::Group* g = tafelgruppe_erstellen(&chart, QStringLiteral("|GP|"), kennung, bild, master);
    for (fc::Box* m : g->memberBoxes()) {
        qint64 n = 0;
        tafel_fuellen(&db, m, n);
    }
    if (fc::Box* p = mitglied_mit(master, "|P|"))
        elternlinien_zeichnen(&chart, p, false, QStringLiteral("VM"));
    // Children already in the chart name the new person in their own tag strings, so their lines
    // are drawn from the child's side. Passing false keeps the lines they have, and those are not
    // doubled.
    for (const qint64 k : Saetze::Diagramme::kinder(db, person))
        if (fc::Box* kind = chart.FindBox(k))
            elternlinien_zeichnen(&chart, kind, false, QStringLiteral("VM"));
    return true;
}

// Lines run from parent to child, so the starts of incoming lines are the parents and the ends of
// outgoing lines the children. The boxes are added to the present selection, which is not cleared.
void markiere_linienenden(fc::Chart& chart, fc::Box* auswahl, bool eltern)
{
    fc::Box* master = master_von(auswahl);
    if (!master)
        return;
    for (const fc::Line* l : eltern ? master->incomingLines() : master->outgoingLines())
        (eltern ? l->origin() : l->destination())->setSelected(true);
}

// Adds the relatives to the present selection. Those listed in the database but without a box in
// the chart are passed over.
void markiere_verwandte(db::Database& db, fc::Chart& chart, fc::Box* auswahl, bool vorfahren)
{
    const qint64 person = tafelperson(master_von(auswahl));
    if (person == 0)
        return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const std::vector<qint64> liste = Saetze::Diagramme::verwandte(db, person, vorfahren);
    for (qint64 n : liste)
        if (fc::Box* m = personenmaster(chart, n))
            m->setSelected(true);
    QApplication::restoreOverrideCursor();
}

// Gives the box the proportions of its minimum size without shrinking it: one side stays, the
// other grows. A box of 100 by 100 whose minimum is 60 by 30 has the factors 0.6 and 0.3, so its
// width becomes 100 * 0.6 / 0.3 = 200 and its height stays 100. The box passed in must be the one
// that tafelgroesse_anpassen resizes, which is why the menu passes the main box.
void groesse_optimal(fc::Box* box)
{
    fc::Group* g = gruppe_von(box);
    if (!box || !g)
        return;
    const double w0 = box->bounds().width(), h0 = box->bounds().height();
    // Both old sides are divisors below, so an empty box is left as it is.
    if (w0 <= 0 || h0 <= 0)
        return;
    tafelgroesse_anpassen(g, QStringLiteral("min"));
    const float fx = float(box->bounds().width() / w0), fy = float(box->bounds().height() / h0);
    if (fx <= 0 || fy <= 0)
        return;
    if (fx > fy)
        box->SetSize(std::round(w0 * (fx / fy)), h0);
    else
        box->SetSize(w0, std::round(h0 * (fy / fx)));
}

// The question comes only when lines are selected. An empty function deletes without asking, and
// false means that nothing was deleted.
bool linien_loeschen(fc::Chart& chart, const std::function<bool()>& fragen)
{
    // Keeps a list of its own, so the deletions in the loop do not disturb it.
    const std::vector<fc::Line*> linien = chart.selectedLines();
    if (linien.empty() || (fragen && !fragen()))
        return false;
    for (fc::Line* l : linien)
        chart.deleteLine(l);
    return true;
}

// Exchanges the picture number and keeps the X and Y values: "7|B|X5|Y6|" becomes "9|B|X5|Y6|".
// The string is put together afresh, so a "-" after the old number is not carried over. 0 and the
// number already shown change nothing, which covers a choice that was cancelled.
bool bild_tauschen(db::Database* db, fc::Box* box, qint64 bild)
{
    fc::Box* m = mitglied_mit(master_von(box), "|B|");
    if (!m || bild == 0 || bild == fuehrende_zahl(m->userString))
        return false;
    const QString x = QString::number(textzahl::ganz64(textzahl::val(kennungwert_lesen(m->userString, QStringLiteral("|X")))));
    const QString y = QString::number(textzahl::ganz64(textzahl::val(kennungwert_lesen(m->userString, QStringLiteral("|Y")))));
    m->userString = QString::number(bild) + QStringLiteral("|B|X") + x + QStringLiteral("|Y") + y + QStringLiteral("|");
    qint64 n = 0;
    tafel_fuellen(db, m, n);
    return true;
}

// Writes the |AT number into both texts of each person box, replacing what stood there.
void kekule_texte(fc::Chart& chart)
{
    for (fc::Box* b : chart.boxes())
        if (hat(b, "|P|")) {
            b->text = kennungwert_lesen(b->userString, QStringLiteral("|AT"));
            b->secondText = b->text;
            b->update();
        }
}

// An empty name is refused before the database is asked.
bool baum_umbenennen(db::Database& db, qint64 baum, const QString& name)
{
    return !name.isEmpty() && Saetze::Diagramme::baum_umbenennen(db, baum, name);
}

// ---- the keys ----

namespace {

// What a command gets to work with, made afresh for each call. d and wahl may be null, so a
// command has to test them or pass them to something that does.
struct Lage {
    Stammbaumform& f;
    fc::Chart& c;
    db::Database* d;
    fc::Box* wahl;  // the selected box
};
using Befehl = std::function<void(Lage&)>;

void dialog_zeigen(Lage& l, const char* dialog)
{
    Chartdialog_zeigen(QString::fromLatin1(dialog), &l.f);
}

// Tells whether the Edit setting of a section is 1; the commands ask after the dialog has been
// shown.
bool bearbeitet(const char* abschnitt)
{
    return INI::lesen(kName + QString::fromLatin1(abschnitt), QStringLiteral("Edit"), QStringLiteral("0")) == u"1";
}

void auffrischen(Lage& l, const char* art, const char* stil)
{
    gruppen_auffrischen(l.d, kName, &l.c, QString::fromLatin1(art), QString::fromLatin1(stil), 0);
}

// Stores the style under the name TMP, from where the GRP_uebertragen commands take it.
void stil_kopieren(Lage& l)
{
    if (fc::Group* g = gruppe_von(l.wahl))
        tafelstil_speichern(g, kName, QStringLiteral("TMP"));
}

void tafeln_loeschen(Lage& l)
{
    gruppen_loeschen(&l.c, 0, [&l] { return fragen_loeschen(l.f.zustand().titel, 4764); });
}

// Fractions are cut off, so a width of 140.7 is stored as 140.
void groesse_kopieren(Lage& l, const QString& abschnitt)
{
    if (!l.wahl)
        return;
    INI::schreiben(abschnitt, QStringLiteral("Breite"), QString::number(qint64(l.wahl->bounds().width())));
    INI::schreiben(abschnitt, QStringLiteral("Hoehe"), QString::number(qint64(l.wahl->bounds().height())));
}

// The size goes to the main box, whichever member was chosen. As long as no size is stored, 300 by
// 200 is used.
void groesse_uebertragen(Lage& l, const QString& abschnitt)
{
    fc::Box* m = master_von(l.wahl);
    if (!m)
        return;
    m->SetSize(textzahl::val(INI::lesen(abschnitt, QStringLiteral("Breite"), QStringLiteral("300"))),
               textzahl::val(INI::lesen(abschnitt, QStringLiteral("Hoehe"), QStringLiteral("200"))));
    m->MoveTo(m->pos().x(), m->pos().y());
}

// With nur_text, boxes whose tag string is exactly |GT| are adjusted and other selected boxes are
// passed over.
void min_groesse(Lage& l, bool nur_text)
{
    for (fc::Box* b : l.c.selectedBoxes())
        if (!nur_text || b->userString == u"|GT|")
            if (fc::Group* g = gruppe_von(b))
                tafelgroesse_anpassen(g, QStringLiteral("min"));
}

// Lets the wizard handle the parents or the children, then builds and arranges them around the
// chosen box. The work on the chart starts after the wizard has closed with acceptance, so
// cancelling leaves the chart as it was.
void verwandte_hinzufuegen(Lage& l, bool eltern)
{
    fc::Box* master = master_von(l.wahl);
    const qint64 person = tafelperson(master);
    if (!l.d || person == 0)
        return;
    Stammbaum_wizardForm w(l.f.zustand(), l.f.offen(), l.f.satzTag(), &l.f);
    w.setObjectName(QStringLiteral("Stammbaum_wizardForm"));
    // The wizard gets its input as properties. Tag is read again after it closes, and 0 there
    // means there is nothing to build.
    w.setProperty("Tag", l.f.fensterTag());
    w.setProperty("FCTag", person);
    w.setProperty("Art", l.f.diagrammart);
    INI::schreiben(kName, QStringLiteral("KindEltern"), eltern ? QStringLiteral("0") : QStringLiteral("1"));
    w.nur_verwandte(eltern ? 0 : 1);
    const int r = Ui::modal(&w);
    if (r != QDialog::Accepted || w.property("Tag").toLongLong() == 0)
        return;
    const int richtung = textzahl::ganz(
        textzahl::val(INI::lesen(kName + QStringLiteral("_Tafel"), QStringLiteral("Ausrichten"), QStringLiteral("0"))));
    const bool symmetrisch = textzahl::val(INI::lesen(kName, QStringLiteral("Symetrisch"), QStringLiteral("1"))) != 0;
    const bool zentriert = textzahl::val(INI::lesen(kName, QStringLiteral("zentriert"), QStringLiteral("0"))) != 0;
    const QString muster = INI::lesen(kName, QStringLiteral("STANDART_Ankerpattern"), QStringLiteral("TopBottom"));
    // The depth is 2 because the chosen person is generation 1; that adds just the parents or just
    // the children. A missing group is turned away inside the call.
    baum_aus_datenbank_aufbauen(l.d, &l.c, master->subordinateGroup(),
                                eltern ? Baumrichtung::Vorfahren : Baumrichtung::Nachfahren, muster, l.f.baumfenster(), 2);
    // Parents lie against the direction of the lines (mode 1), children along it (mode 0).
    baum_ausrichten(kName, &l.c, master, richtung, eltern ? 1 : 0, zentriert, symmetrisch, true);
    if (eltern)
        master->MoveTo(master->pos().x(), master->pos().y());
    l.f.Updateleiste()->hide();
}

void text_bearbeiten(Lage& l)
{
    fc::Group* g = gruppe_von(master_von(l.wahl));
    if (!g)
        return;
    for (fc::Box* m : g->memberBoxes()) {
        if (!hat(m, "|T|"))
            continue;
        // Cuts off the three characters |T|; what follows is the text with its formatting.
        const QString alt = m->userString.mid(3);
        // Cancel leaves the old text, as OK with an unchanged text does
        ZIVIR1::textauftrag() = {kName, alt, alt};
        ZIVIR1::Fenster_aufrufen(QStringLiteral("Textform"));
        // The result is taken out and the shared order emptied at once, so the next use of the
        // text window does not meet this text.
        const QString neu = ZIVIR1::textauftrag().ergebnis;
        ZIVIR1::textauftrag() = {};
        if (neu.isEmpty()) {
            // Emptying the text counts as a wish to delete, which is still asked about. The return
            // must follow directly, since the group and the members being looped over may be gone.
            gruppen_loeschen(&l.c, 0, [&l] { return fragen_loeschen(l.f.zustand().titel, 4764); });
            return;
        }
        if (neu == alt)
            continue;
        m->userString = QStringLiteral("|T|") + neu;
        // The tag string keeps the formatted text for the next edit, while the box shows the
        // converted one.
        m->text = rtf_in_tafeltext(neu);
        m->update();
    }
}

// The chooser may be unset; the 0 used then is refused by bild_tauschen, so the picture stays.
void bild_waehlen(Lage& l)
{
    fc::Box* m = mitglied_mit(master_von(l.wahl), "|B|");
    if (!m)
        return;
    const qint64 alt = fuehrende_zahl(m->userString);
    const Tafelwaehler& w = tafelwaehler();
    const qint64 neu = w.bild ? w.bild(alt) : 0;
    bild_tauschen(l.d, m, neu);
}

// Without a chooser the number is 0, which tafel_verknuepfen refuses without touching the chart.
// The window is told the number in either case.
void verknuepfung(Lage& l)
{
    fc::Box* master = master_von(l.wahl);
    if (!master || !l.d)
        return;
    const Tafelwaehler& w = tafelwaehler();
    const qint64 neu = w.person ? w.person(tafelperson(master)) : 0;
    l.f.gewaehlte_person = neu;
    tafel_verknuepfen(*l.d, l.c, master, neu);
}

void umbenennen(Lage& l)
{
    if (!l.d)
        return;
    const qint64 baum = l.f.fensterTag();
    const std::optional<Saetze::Baum> alt = Saetze::Baeume::lesen(*l.d, baum);
    if (!alt)
        return;
    // A cancelled question has no value and an empty entry is no name; both leave chart and title
    // alone.
    const std::optional<QString> name = Ui::input(T(4734), l.f.zustand().titel, alt->name);
    if (!name || name->isEmpty())
        return;
    if (baum_umbenennen(*l.d, baum, *name))
        l.f.Satzpanel()->setText(name->trimmed());
}

void editiermodus(Lage& l, bool an)
{
    // setChecked does not emit the click signal, so the handler is called by hand, after the
    // button has its new state.
    l.f.werkzeugleiste(0)->knopf(QStringLiteral("edit"))->setChecked(an);
    l.f.Toolbar_ButtonClick(QStringLiteral("edit"));
}

// Builds the table once, on the first call, and keeps it. The stored functions hold no window or
// chart; they get both through the Lage at each call, so one table serves every window.
const std::map<QString, Befehl>& tabelle()
{
    static const std::map<QString, Befehl> t = [] {
        std::map<QString, Befehl> m;
        // Enters one command under several keys. emplace keeps the first entry, so a key used a
        // second time would not replace the earlier command.
        auto add = [&](std::initializer_list<const char*> schluessel, const Befehl& b) {
            for (const char* s : schluessel)
                m.emplace(QString::fromLatin1(s), b);
        };
        // edit mode, options and the chart as a whole
        add({"R_Menu_Stbaum_Person_suchen"}, [](Lage& l) { l.f.Toolbar_ButtonClick(QStringLiteral("suchen")); });
        add({"R_Menu_Stbaum_Editiermodus"}, [](Lage& l) { editiermodus(l, true); });
        add({"R_Menu_Stbaum_Editiermodus_exit", "R_Menu_StZivir_Editiermodus_exit"}, [](Lage& l) { editiermodus(l, false); });
        add({"R_Menu_Stbaum_Optionen", "R_Menu_StZivir_Optionen"}, [](Lage& l) { dialog_zeigen(l, "FC_Optionenform"); });
        add({"R_Menu_Stbaum_Tafel_markieren_Frauen"}, [](Lage& l) { l.f.markiere_alle(QStringLiteral("W")); });
        add({"R_Menu_Stbaum_Tafel_markieren_Maenner"}, [](Lage& l) { l.f.markiere_alle(QStringLiteral("M")); });
        add({"R_Menu_Stbaum_markieren_alle_Tafeln"}, [](Lage& l) {
            l.c.clearSelection();
            // The main boxes of groups have tag strings such as |GP|, |GT| and |GB|, so the common
            // beginning |G picks them and leaves out the members.
            for (fc::Box* b : l.c.boxes())
                if (b->userString.startsWith(QLatin1String("|G")))
                    b->setSelected(true);
        });
        add({"R_Menu_Stbaum_Namen_aendern"}, umbenennen);
        add({"R_Menu_Stbaum_Kopieren_Person"}, [](Lage& l) {
            Ui::ask(T(4725), Ui::OK, Ui::Information, l.f.zustand().titel);
            // The copy function may be unset; the notice before it appears regardless.
            if (tafelwaehler().kopie_person)
                tafelwaehler().kopie_person();
        });
        add({"R_Menu_Stbaum_Kopieren_Familie"}, [](Lage& l) {
            Ui::ask(T(4728), Ui::OK, Ui::Information, l.f.zustand().titel);
            ZIVIR1::Kopie_waehlen(QStringLiteral("Familieauswahlform"),
                                  {QStringLiteral("FStkopieren"), l.f.fensterTag(), nullptr});
        });
        add({"R_Menu_Stbaum_Loeschen"}, [](Lage& l) { Baum_loeschen(l.f.zustand(), l.f.offen(), l.f.fensterTag()); });
        add({"R_Menu_StZivir_Vorlage_Aendern"}, [](Lage& l) { l.f.Toolbar_ButtonClick(QStringLiteral("oeffnen")); });

        // person boxes
        add({"R_Menu_Stbaum_Tafel_Layout_Aendern", "R_Menu_StZivir_Tafel_Layout_Aendern"}, [](Lage& l) {
            dialog_zeigen(l, "FC_Tafelform");
            // Charts of these kinds show the |AT numbers as text, so they are written again after
            // the layout dialog.
            if (l.f.diagrammart > 1)
                kekule_texte(l.c);
            if (bearbeitet("_Tafel"))
                l.f.neu_geladen = 1;
        });
        add({"R_Menu_Stbaum_Tafel_Layout_Kopieren", "R_Menu_StZivir_Tafel_Layout_Kopieren", "R_Menu_Stbaum_Text_Layout_Kopieren",
             "R_Menu_Stbaum_Bild_Layout_Kopieren"},
            stil_kopieren);
        add({"R_Menu_Stbaum_Tafel_Layout_Standart", "R_Menu_StZivir_Tafel_Layout_Standart"},
            [](Lage& l) { auffrischen(l, "|GP|", "Standart"); });
        add({"R_Menu_Stbaum_Tafel_Layout_GRP_uebertragen", "R_Menu_StZivir_Tafel_Layout_GRP_uebertragen"},
            [](Lage& l) { auffrischen(l, "|GP|", "TMP"); });
        add({"R_Menu_Stbaum_Tafel_ZOrder_Hintergrund", "R_Menu_StZivir_Tafel_Layout_ZOrder_Hintergrund"},
            [](Lage& l) { gruppe_in_hintergrund(&l.c, QStringLiteral("|GP|")); });
        add({"R_Menu_Stbaum_Tafel_ZOrder_Vordergrund", "R_Menu_StZivir_Tafel_Layout_ZOrder_Vordergrund"},
            [](Lage& l) { gruppe_in_vordergrund(&l.c, QStringLiteral("|GP|")); });
        add({"R_Menu_Stbaum_Tafel_ZOrder_Einstellen", "R_Menu_StZivir_Tafel_Layout_ZOrder_Einstellen",
             "R_Menu_Stbaum_Bild_ZOrder_Einstellen", "R_Menu_Stbaum_Text_ZOrder_Einstellen"},
            [](Lage& l) { dialog_zeigen(l, "FC_ZorderForm"); });
        add({"R_Menu_Stbaum_Tafel_kopiere_Groesse"}, [](Lage& l) { groesse_kopieren(l, kName + QStringLiteral("_Tafel")); });
        add({"R_Menu_Stbaum_Tafel_uebertrage_Groesse"},
            [](Lage& l) { groesse_uebertragen(l, kName + QStringLiteral("_Tafel")); });
        add({"R_Menu_Stbaum_Tafel_min_Groesse"}, [](Lage& l) { min_groesse(l, false); });
        add({"R_Menu_Stbaum_Tafel_Ausrichtung", "R_Menu_StZivir_Tafel_Layout_Ausrichtung"},
            [](Lage& l) { dialog_zeigen(l, "Stammbaumausrichtungform"); });
        add({"R_Menu_Stbaum_Tafel_Verknuepfung_Ankerpunkte", "R_Menu_StZivir_Tafel_Verknuepfung_Ankerpunkte"},
            [](Lage& l) { dialog_zeigen(l, "StammbaumAnkerpunkteform"); });
        add({"R_Menu_Stbaum_Tafel_Tafeltext"}, [](Lage& l) {
            fc::Box* p = mitglied_mit(master_von(l.wahl), "|P|");
            if (!p || !l.d)
                return;
            // Fetches the text again from the database, which replaces the text shown in the box
            // until now.
            p->text = ZIVIR1::Tafeltext_holen(*l.d, p->userString);
            p->update();
        });
        add({"R_Menu_Stbaum_Tafel_Loeschen", "R_Menu_StZivir_Tafel_Loeschen", "R_Menu_Stbaum_Text_Loeschen",
             "R_Menu_Stbaum_Bild_Loeschen"},
            tafeln_loeschen);

        // building and marking
        add({"R_Menu_Stbaum_Tafel_erstellen_Eltern"}, [](Lage& l) { verwandte_hinzufuegen(l, true); });
        add({"R_Menu_Stbaum_Tafel_erstellen_Kinder"}, [](Lage& l) { verwandte_hinzufuegen(l, false); });
        add({"R_Menu_Stbaum_Tafel_erstellen_Ehepartner"}, [](Lage& l) {
            if (!l.d)
                return;
            const std::vector<fc::Box*> neu = ehepartner_hinzufuegen(*l.d, l.c, l.wahl);
            // Scrolls to the first new box; if every partner was already there, the view stays
            // where it is.
            if (!neu.empty() && l.f.Ansicht())
                l.f.Ansicht()->scrollToBox(neu.front());
        });
        add({"R_Menu_Stbaum_Tafel_erstellen_Linien"}, [](Lage& l) { elternlinien_erstellen(l.c, l.wahl); });
        add({"R_Menu_StZivir_Tafel_erstellen_Eltern"}, [](Lage& l) { ahnentafel_eltern(l.c, l.wahl); });
        add({"R_Menu_Stbaum_Tafel_Verknuepfung_Edit"}, verknuepfung);
        add({"R_Menu_Stbaum_Tafel_markieren_Eltern"}, [](Lage& l) { markiere_linienenden(l.c, l.wahl, true); });
        add({"R_Menu_Stbaum_Tafel_markieren_Kinder", "R_Menu_StZivir_Tafel_Markieren_Eltern"},
            [](Lage& l) { markiere_linienenden(l.c, l.wahl, false); });
        add({"R_Menu_Stbaum_Tafel_markieren_Vorfahren"}, [](Lage& l) {
            if (l.d)
                markiere_verwandte(*l.d, l.c, l.wahl, true);
        });
        add({"R_Menu_Stbaum_Tafel_markieren_Nachfahren"}, [](Lage& l) {
            if (l.d)
                markiere_verwandte(*l.d, l.c, l.wahl, false);
        });

        // text boxes
        add({"R_Menu_Stbaum_Text_Edit"}, text_bearbeiten);
        add({"R_Menu_Stbaum_Text_Layout_Aendern"}, [](Lage& l) { dialog_zeigen(l, "FC_Textform"); });
        add({"R_Menu_Stbaum_Text_Layout_Standart"}, [](Lage& l) { auffrischen(l, "|GT|", "STANDART"); });
        add({"R_Menu_Stbaum_Text_Layout_GRP_uebertragen"}, [](Lage& l) { auffrischen(l, "|GT|", "TMP"); });
        add({"R_Menu_Stbaum_Text_ZOrder_Hintergrund"}, [](Lage& l) { gruppe_in_hintergrund(&l.c, QStringLiteral("|GT|")); });
        add({"R_Menu_Stbaum_Text_ZOrder_Vordergrund"}, [](Lage& l) { gruppe_in_vordergrund(&l.c, QStringLiteral("|GT|")); });
        add({"R_Menu_Stbaum_Text_kopiere_Groesse"}, [](Lage& l) { groesse_kopieren(l, kName + QStringLiteral("_Text")); });
        add({"R_Menu_Stbaum_Text_uebertrage_Groesse"}, [](Lage& l) { groesse_uebertragen(l, kName + QStringLiteral("_Text")); });
        add({"R_Menu_Stbaum_Text_min_Groesse"}, [](Lage& l) { min_groesse(l, true); });

        // picture boxes
        add({"R_Menu_Stbaum_Bild_Edit"}, bild_waehlen);
        add({"R_Menu_Stbaum_Bild_Layout_Aendern"}, [](Lage& l) {
            dialog_zeigen(l, "FC_Bildform");
            if (bearbeitet("_Bild")) {
                l.f.neu_geladen = 1;
            }
        });
        add({"R_Menu_Stbaum_Bild_Layout_Standart"}, [](Lage& l) { auffrischen(l, "|GB|", "STANDART"); });
        add({"R_Menu_Stbaum_Bild_Layout_GRP_uebertragen"}, [](Lage& l) { auffrischen(l, "|GB|", "TMP"); });
        add({"R_Menu_Stbaum_Bild_ZOrder_Hintergrund"}, [](Lage& l) { gruppe_in_hintergrund(&l.c, QStringLiteral("|GB|")); });
        add({"R_Menu_Stbaum_Bild_ZOrder_Vordergrund"}, [](Lage& l) { gruppe_in_vordergrund(&l.c, QStringLiteral("|GB|")); });
        add({"R_Menu_Stbaum_Bild_Groesse_optimal"}, [](Lage& l) { groesse_optimal(master_von(l.wahl)); });
        static const std::pair<const char*, const char*> groessen[] = {{"R_Menu_Stbaum_Bild_Groesse_100", "gleich"},
                                                                       {"R_Menu_Stbaum_Bild_Groesse_70", "70"},
                                                                       {"R_Menu_Stbaum_Bild_Groesse_50", "50"},
                                                                       {"R_Menu_Stbaum_Bild_Groesse_30", "30"},
                                                                       {"R_Menu_Stbaum_Bild_Groesse_10", "10"}};
        for (const auto& [schluessel, modus] : groessen) {
            // The mode is turned into a string of its own and captured by value, because the
            // function outlives this loop.
            const QString mo = QString::fromLatin1(modus);
            add({schluessel}, [mo](Lage& l) {
                if (fc::Group* g = gruppe_von(master_von(l.wahl)))
                    tafelgroesse_anpassen(g, mo);
            });
        }

        // lines
        add({"R_Menu_Stbaum_Linie_Ansicht"}, [](Lage& l) {
            dialog_zeigen(l, "FC_Linienform");
            if (bearbeitet("_Linie")) {
                // Applies the style stored as TMP, and just when the dialog's section is marked as
                // edited.
                linienstil_anwenden(kName, &l.c, QStringLiteral("TMP"), 0);
            }
        });
        add({"R_Menu_Stbaum_Linie_Ansicht_reset"}, [](Lage& l) {
            // With no line selected the command does nothing.
            if (!l.c.selectedLines().empty())
                linienstil_anwenden(kName, &l.c, QStringLiteral("STANDART"), 0);
        });
        add({"R_Menu_Stbaum_Linie_Loeschen"}, [](Lage& l) {
            // only in edit mode
            if (l.c.readOnly())
                return;
            // The lines are deleted after OK; any other answer keeps them.
            linien_loeschen(
                l.c, [&l] { return Ui::ask(T(24000), Ui::OKAbbrechen, Ui::Fragezeichen, l.f.zustand().titel, 2) == Ui::ErgOK; });
        });
        return m;
    }();
    return t;
}

}  // namespace

// The keys come in sorted order, as the table is a std::map, not in the order in which they were
// entered.
QStringList baumbefehle()
{
    QStringList k;
    for (const auto& [s, b] : tabelle())
        k << s;
    return k;
}

// True means that the key is known, not that the command changed anything; false lets the caller
// try elsewhere. The window must have a chart, since it is dereferenced here, while the database
// may be null.
bool baumbefehl(Stammbaumform& fenster, const QString& schluessel)
{
    const auto it = tabelle().find(schluessel);
    if (it == tabelle().end())
        return false;
    // A box's menu acts on the box it was opened on, whatever else is selected.
    fc::Box* ziel = fenster.menueziel();
    // Without a menu box, as when a command does not come from a box's menu, the selection
    // decides, and it may be empty.
    Lage l{fenster, *fenster.FC(), fenster.Datenbank(), ziel ? ziel : gewaehlte_tafel(*fenster.FC())};
    it->second(l);
    return true;
}

}  // namespace Flowchart
