/*
 * Fills an ancestor-table template with people, prepares a template for editing, and builds and
 * writes new ones. Boxes are told apart by tags in their userString: the number at its front holds
 * the current person or picture, the value behind "|AT" the slot. Filling first works out which
 * person belongs to which slot, then goes over the boxes several times. The first pass writes the
 * numbers into the strings; the passes that hide, place and fill boxes read them back, so their
 * order matters.
 */
#include "ahnentafel.h"

#include "freierbaum.h"
#include "gruppen.h"
#include "kennung.h"

#include "genealogy/tafeltext.h"

#include "base/dateienmodul.h"
#include "base/saetze/diagramme.h"
#include "base/saetze/personen.h"
#include "db/db.h"
#include "sys/gehalten.h"
#include "sys/textzahl.h"

#include <QFileInfo>

#include <algorithm>

namespace Flowchart {

namespace {

void fortschritt(const Baumfenster& f, int wert)
{
    if (f.fortschritt)
        f.fortschritt(wert);
}
// The slot is read from behind "|AT" and not from the front of the string, because mit_zahl
// overwrites the front with a person number while the "|AT" part stays.
qint64 slot(const fc::Box* b)
{
    return textzahl::ganz64(textzahl::val(kennungwert_lesen(b->userString, QStringLiteral("|AT"))));
}
// Replaces what stands before the first `ab`: 17 with "5|P|V10|M11|AT5|" and "|P|" gives
// "17|P|V10|M11|AT5|". Without the tag in the string the number is put in front of the whole of
// it.
QString mit_zahl(qint64 n, const QString& kennung, const char* ab)
{
    const qsizetype i = kennung.indexOf(QLatin1String(ab));
    return QString::number(n) + (i >= 0 ? kennung.mid(i) : kennung);
}
fc::Box* person_in(const fc::Group* g)
{
    if (!g)
        return nullptr;
    for (fc::Box* m : g->memberBoxes())
        if (hat(m, "|P|"))
            return m;
    return nullptr;
}
// The tag is looked for on the group's main box, not on b itself; a box without a master group is
// never in a person group.
bool personengruppe(const fc::Box* b)
{
    const fc::Group* g = b->masterGroup();
    return g && g->MainObject()->userString.startsWith(QLatin1String("|GP|"));
}

}  // namespace

QString vorlagenpfad(db::Database& db, qint64 baum)
{
    const QString ini = Saetze::Diagramme::baum_vorlage(db, baum);
    // A name with a slash, a backslash or ".." is answered like an empty one, so the path cannot
    // lead out of the INI folder.
    if (ini.isEmpty() || ini.contains(QLatin1Char('/')) || ini.contains(QLatin1Char('\\')) || ini.contains(QLatin1String("..")))
        return {};
    const QString pfad = Dateienmodul::Programmordner() + QStringLiteral("/INI/") + ini;
    return QFileInfo(pfad).isFile() ? pfad : QString();
}

std::map<qint64, qint64> kekule_belegung(db::Database& db, qint64 proband, const std::set<qint64>& plaetze)
{
    std::map<qint64, qint64> t;
    for (qint64 k : plaetze)
        if (k >= 1)
            t[k] = -1;
    // Slot 0 is a helper: 1 / 2 is 0, so slot 1 finds the proband by the same child lookup as the
    // other slots. It stays in the returned map.
    t[0] = proband;
    // The map runs in ascending order and k / 2 is smaller than k, so a child slot is settled
    // before its parents. With slots 1, 2 and 5, slot 2 gets the proband's father, and slot 5
    // (child slot 2, odd) the mother of the person in slot 2.
    for (auto& [k, person] : t) {
        if (k < 1 || person != -1)
            continue;
        auto kind = t.find(k / 2);
        // A gap in the template ends the line: with slots 1 and 4 but no slot 2, slot 4 stays -1.
        if (kind == t.end())
            continue;
        const auto eltern = Saetze::Personen::eltern(db, kind->second);
        if (!eltern)
            continue;
        person = k == 1 ? kind->second : k % 2 ? eltern->mutter : eltern->vater;
    }
    return t;
}

void ahnentafel_fuellen(db::Database& db, fc::Chart& chart, qint64 proband, const Baumfenster& fenster)
{
    const ZIVIR1::Tafeltextvorrat texte(db);
    std::set<qint64> plaetze;
    for (const fc::Box* b : chart.boxes())
        if (hat(b, "|P|"))
            plaetze.insert(slot(b));
    const std::map<qint64, qint64> t = kekule_belegung(db, proband, plaetze);
    // `da` tells a lookup that gave no answer from an answer of 0, which the return value alone
    // cannot do.
    auto bild_von = [&](qint64 p, bool* da) {
        const std::optional<qint64> n = Saetze::Personen::bild(db, p);
        if (da)
            *da = n.has_value();
        return n.value_or(0);
    };
    const std::vector<fc::Box*> boxen = chart.boxes();
    for (size_t i = 0; i < boxen.size(); ++i) {
        fc::Box* b = boxen[i];
        // Progress runs from 20 to just below 90: box 7 of 35 gives 20 + 14 = 34. The 90 is
        // reported at the end of the function.
        fortschritt(fenster, 20 + int(70 * i / boxen.size()));
        if (hat(b, "|P|")) {
            auto it = t.find(slot(b));
            const qint64 p = it == t.end() ? -1 : it->second;
            if (p > 0) {
                bool da = false;
                bild_von(p, &da);
                if (!da)
                    continue;
                // The person boxes of one group share the person, so they get the number together;
                // a box without a group is handled alone.
                for (fc::Box* m : b->masterGroup() ? b->masterGroup()->memberBoxes() : std::vector<fc::Box*>{b})
                    if (hat(m, "|P|"))
                        m->userString = mit_zahl(p, m->userString, "|P|");
            } else {
                // Unknown (-1) and no recorded parent (0) are treated alike from here on: the
                // leading 0 is what the hiding pass looks for.
                b->text = QStringLiteral("UNSICHTBAR");
                b->userString = mit_zahl(0, b->userString, "|P|");
            }
        } else if (hat(b, "|B|") && personengruppe(b)) {
            qint64 n = 0;
            for (fc::Box* m : b->masterGroup()->memberBoxes()) {
                if (!hat(m, "|P|"))
                    continue;
                bool da = false;
                // The front of a person box holds a person number once this loop has handled that
                // box, so a group's person boxes must come before its picture box in boxes().
                const qint64 bild = bild_von(fuehrende_zahl(m->userString), &da);
                if (da)
                    n = bild;
            }
            b->userString = mit_zahl(n, b->userString, "|B|");
        }
    }
    // empty plaetze hidden with their lines
    for (fc::Box* b : chart.boxes()) {
        if (hat(b, "|P|") && fuehrende_zahl(b->userString) == 0) {
            // The main box is hidden rather than just the text box, then the members attached to
            // it and the lines on both sides, so that no frame or loose line remains.
            fc::Box* m = b->masterGroup() ? b->masterGroup()->MainObject() : b;
            m->setVisible(false);
            if (fc::Group* g = m->subordinateGroup())
                for (fc::Box* x : g->memberBoxes())
                    x->setVisible(false);
            for (fc::Line* l : m->incomingLines())
                l->setVisible(false);
            for (fc::Line* l : m->outgoingLines())
                l->setVisible(false);
        } else if (hat(b, "|B|") && fuehrende_zahl(b->userString) == 0) {
            b->setVisible(false);
        }
    }
    // members placed for a slot with or without a picture
    for (fc::Box* b : chart.boxes()) {
        if (!hat(b, "|B|"))
            continue;
        fc::Group* g = b->masterGroup();
        fc::Box* p = person_in(g);
        if (!g || !p || !g->MainObject()->isVisible())
            continue;
        fc::Box* m = g->MainObject();
        if (fuehrende_zahl(b->userString) <= 0) {
            // "|%L-" and its companions are the text's placement without a picture, "|%L+" and its
            // companions the one with a picture. A text without the first set is attached from 0,
            // 0 to 100, 100 instead.
            if (p->userString.contains(QLatin1String("|%L-")))
                mitglied_anheften(g, p, p, "|%L-", "|%T-", "|%R-", "|%B-");
            else {
                g->detach(p);
                g->attach(p, 0, 0, 100, 100);
            }
        } else {
            b->setVisible(true);
            mitglied_anheften(g, p, p, "|%L+", "|%T+", "|%R+", "|%B+");
            p->locked = true;
            mitglied_anheften(g, b, m, "|%BL", "|%BT", "|%BR", "|%BB");
            b->locked = true;
        }
        // Moving the main box to where it already stands makes its members take up their new
        // attachments.
        m->MoveTo(m->pos().x(), m->pos().y());
    }
    std::vector<fc::Box*> weg;
    for (fc::Box* b : chart.boxes()) {
        if (hat(b, "|GP|"))
            continue;
        if (hat(b, "|HB|")) {
            weg.push_back(b);
            continue;
        }
        // Picture boxes of person groups are filled even when hidden; other boxes must be visible.
        if ((b->isVisible() && !hat(b, "|B|")) || (hat(b, "|B|") && personengruppe(b))) {
            qint64 n = 0;
            if (hat(b, "|P|") && fuehrende_zahl(b->userString) == 0)
                continue;  // keeps "UNSICHTBAR"
            tafel_fuellen(&db, b, n);
        }
    }
    // Background holders are deleted after the loop, because deleting changes the chart's boxes
    // while they are being walked through.
    for (fc::Box* b : weg)
        chart.deleteBox(b);
    fortschritt(fenster, 90);
}

void vorlage_vorbereiten(fc::Chart& chart, const Baumfenster& fenster)
{
    const std::vector<fc::Box*> boxen = chart.boxes();
    std::vector<fc::Box*> weg;
    const QString ordner = Dateienmodul::Programmordner() + QStringLiteral("/bmp/prog/");
    for (size_t i = 0; i < boxen.size(); ++i) {
        fc::Box* b = boxen[i];
        fortschritt(fenster, 30 + int(70 * i / boxen.size()));
        if (hat(b, "|HB|")) {
            // Picture and path are taken over before the holder box is deleted at the end.
            chart.backgroundPicture = b->picture;
            chart.backgroundPath = b->picturePath;
            weg.push_back(b);
        } else if (hat(b, "|P|")) {
            const QString k = kennungwert_lesen(b->userString, QStringLiteral("|AT"));
            b->text = k;
            b->toolTipText = k;
            // The leading 0 removes a person number left in the template; the slot behind "|AT"
            // stays.
            b->userString = mit_zahl(0, b->userString, "|P|");
        } else if (hat(b, "|B|") && personengruppe(b)) {
            b->userString = QStringLiteral("-1|B|");
            const QString datei = Dateienmodul::Datei_suchen(ordner + QStringLiteral("bildfehlt.gif"), ordner, 1);
            b->picturePath = datei;
            b->picture = datei.isEmpty() ? QImage() : QImage(datei);
        } else if (b->userString.startsWith(QLatin1String("|GP|"))) {
            const QString datei = gruppengrafik(b->userString);
            if (!datei.isEmpty()) {
                b->picturePath = datei;
                b->picture = sys::bildLesen(datei);
            }
        }
        b->update();
    }
    for (fc::Box* b : weg)
        chart.deleteBox(b);
    for (fc::Line* l : chart.lines())
        l->locked = false;
}

void ahnentafel_vorlage_bauen(fc::Chart& chart, int generationen)
{
    chart.clearChart();
    // Values outside the range are pulled in: 0 builds one generation, 12 builds ten, which is
    // 1023 slots.
    const int g = std::clamp(generationen, 1, 10);
    const double breite = 210, hoehe = 100, spalte = 260, zeile = 112;
    const qint64 letzte = (qint64(1) << g) - 1;
    std::map<qint64, fc::Box*> master;
    for (qint64 k = 1; k <= letzte; ++k) {
        int gen = 0;
        // Finds the generation of k, counted from 0: for k = 5 both 2 and 4 are within 5 and 8 is
        // not, so gen is 2.
        while ((qint64(2) << gen) <= k)
            ++gen;
        const qint64 erste = qint64(1) << gen;
        // Each generation divides the height of the last one evenly, which centres a child between
        // its parents. With g = 3, slots 4 and 5 get y = 26 and 138, and their child slot 2 gets
        // 82.
        const double feld = zeile * double(qint64(1) << (g - 1)) / double(erste);
        const double y = 20 + (double(k - erste) + 0.5) * feld - hoehe / 2;
        fc::Box* m = chart.createBox(20 + gen * spalte, y, breite, hoehe);
        fc::Group* gruppe = tafelgruppe_erstellen(
            &chart, QStringLiteral("|GP|"), QStringLiteral("%1|P|V%2|M%3|AT%1|").arg(k).arg(2 * k).arg(2 * k + 1), QString(), m);
        m->fillColor = k == 1 ? QColor(255, 255, 224) : k % 2 == 0 ? QColor(220, 232, 255) : QColor(255, 224, 232);
        m->pattern = QStringLiteral("RightLeft");
        for (fc::Box* b : gruppe->memberBoxes()) {
            b->transparent = true;
            b->text = QString::number(k);
        }
        m->MoveTo(m->pos().x(), m->pos().y());
        master[k] = m;
    }
    for (qint64 k = 2; k <= letzte; ++k) {
        // Each slot is joined to its child slot k / 2, so 5 and 4 both lead to 2. Slot 1 has no
        // child, hence the start at 2.
        fc::Line* l = chart.createLine(master[k], master[k / 2]);
        l->form = 2;
        l->firstOrientation = 2;
        l->recompute();
    }
    chart.fitDocument(20);
}

bool vorlage_schreiben(const fc::Chart& chart, const QString& datei, QString* fehler)
{
    if (datei.trimmed().isEmpty()) {
        if (fehler)
            *fehler = QStringLiteral("no file name");
        return false;
    }
    // A successful save is not enough: the file must also exist afterwards.
    return chart.saveFile(datei, fehler) && QFileInfo(datei).isFile();
}

}  // namespace Flowchart
