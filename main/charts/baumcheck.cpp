/*
 * Compares the persons that have boxes in the chart with the relatives the database knows for
 * them, and marks each box whose parents, children or spouses lack a box. The findings are
 * gathered as a finished list first, so the marker boxes are created only after the walk over the
 * chart's boxes has ended. Switching the check off goes through the removal of temporary boxes
 * instead.
 */
#include "baumcheck.h"

#include "freierbaum.h"
#include "kennung.h"

#include "base/saetze/personen.h"
#include "base/saetze/verknuepfungen.h"
#include "db/db.h"
#include "chart/output.h"

#include <set>
#include <unordered_set>

namespace Flowchart {

std::vector<Befund> baum_befunde(db::Database& db, const fc::Chart& chart)
{
    // Tags 0 and -1 stand for no person here; the markers made below carry -1.
    std::unordered_set<qint64> da;
    for (const fc::Box* b : chart.boxes())
        if (b->tag != 0 && b->tag != -1)
            da.insert(b->tag);
    // Number 0 means no such relative is recorded, so it never counts as missing.
    auto fehlt = [&](qint64 n) { return n != 0 && !da.count(n); };
    std::vector<Befund> v;
    for (fc::Box* b : chart.boxes()) {
        if (!b->userString.contains(QLatin1String("|P|")))
            continue;
        const qint64 p = fuehrende_zahl(b->userString);
        const auto eltern = Saetze::Personen::eltern(db, p);
        if (!eltern)
            continue;
        const qint64 vater = eltern->vater, mutter = eltern->mutter;
        QString t;
        if (fehlt(vater))
            t += QStringLiteral("° Vater# ");
        if (fehlt(mutter))
            t += QStringLiteral("° Mutter# ");
        // The set counts a child once even if both parent queries return it.
        std::set<qint64> kinder;
        for (Saetze::Personen::Elternteil als : {Saetze::Personen::Elternteil::Vater, Saetze::Personen::Elternteil::Mutter})
            for (qint64 kind : Saetze::Personen::kinder(db, p, als))
                kinder.insert(kind);
        int k = 0;
        for (qint64 kind : kinder)
            k += fehlt(kind);
        if (k > 0)
            t += QStringLiteral("° %1 Kinder# ").arg(k);
        const qsizetype tu = b->userString.indexOf(QLatin1String("|TU"));
        // Skips one character after "|TU" and reads up to ten; an E among them turns the spouse
        // check off for this box.
        const QString code = tu >= 0 ? b->userString.mid(tu + 4, 10) : QString();
        if (!code.contains(QLatin1Char('E'))) {
            int e = 0;
            for (qint64 partner : Saetze::Verknuepfungen::ehepartner(db, p))
                e += fehlt(partner);
            if (e > 0)
                t += QStringLiteral("° %1 Ehepartner# ").arg(e);
        }
        if (t.isEmpty())
            continue;
        // Cuts the last "# ", then each # becomes a line break: "° Vater# ° 2 Kinder# " gives
        // three lines, heading included.
        t = QStringLiteral("Tafeln fehlen:#") + t.left(t.size() - 2);
        t.replace(QLatin1Char('#'), QStringLiteral("\r\n"));
        v.push_back({b, t});
    }
    return v;
}

bool stammbaum_fehlercheck(db::Database& db, fc::Chart& chart, bool ja, const QImage& flagge)
{
    if (!ja) {
        temporaere_boxen_loeschen(chart);
        return true;
    }
    if (!fc::geometryFinite(chart))
        return false;
    for (const Befund& f : baum_befunde(db, chart)) {
        const QRectF r = f.box->bounds();
        fc::Box* m = chart.createBox(r.left(), r.top() - 16, 16, 16);
        m->picture = flagge;
        m->picturePos = 1;
        m->shape = QStringLiteral("Rectangle");
        m->transparent = true;
        m->toolTipText = f.text;
        m->setToolTip(f.text);
        // Without "|P|" in its text, a marker is not itself checked as a person.
        m->userString = QStringLiteral("|F|") + QString::number(fuehrende_zahl(f.box->userString));
        m->tag = -1;
        m->locked = true;
        m->toFront();
        m->update();
    }
    return true;
}

}  // namespace Flowchart
