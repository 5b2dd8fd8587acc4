#include "baumcheck.h"

#include "freierbaum.h"
#include "kennung.h"

#include "db/db.h"
#include "chart/output.h"

#include <unordered_set>

namespace Flowchart {

std::vector<Befund> baum_befunde(db::Database& db, const fc::Chart& chart)
{
    std::unordered_set<qint64> da;
    for (const fc::Box* b : chart.boxes())
        if (b->tag != 0 && b->tag != -1)
            da.insert(b->tag);
    auto fehlt = [&](qint64 n) { return n != 0 && !da.count(n); };
    db::Statement person(db, QStringLiteral("SELECT Vater, Mutter FROM Daten WHERE Counter = ?1"));
    db::Statement kinder(db, QStringLiteral("SELECT DISTINCT Counter FROM Daten WHERE Vater = ?1 OR Mutter = ?1"));
    db::Statement partner(db, QStringLiteral("SELECT CASE WHEN Quelle = ?1 THEN Ziel ELSE Quelle END FROM Daten_DS "
                                             "WHERE Art = 'E' AND (Quelle = ?1 OR Ziel = ?1)"));
    std::vector<Befund> v;
    for (fc::Box* b : chart.boxes()) {
        if (!b->userString.contains(QLatin1String("|P|")))
            continue;
        const qint64 p = fuehrende_zahl(b->userString);
        person.bind(1, p);
        if (!person.step())
            continue;
        const qint64 vater = person.integer(0), mutter = person.integer(1);
        person.reset();
        QString t;
        if (fehlt(vater))
            t += QStringLiteral("° Vater# ");
        if (fehlt(mutter))
            t += QStringLiteral("° Mutter# ");
        int k = 0;
        kinder.bind(1, p);
        while (kinder.step())
            k += fehlt(kinder.integer(0));
        if (k > 0)
            t += QStringLiteral("° %1 Kinder# ").arg(k);
        const qsizetype tu = b->userString.indexOf(QLatin1String("|TU"));
        const QString code = tu >= 0 ? b->userString.mid(tu + 4, 10) : QString();
        if (!code.contains(QLatin1Char('E'))) {
            int e = 0;
            partner.bind(1, p);
            while (partner.step())
                e += fehlt(partner.integer(0));
            if (e > 0)
                t += QStringLiteral("° %1 Ehepartner# ").arg(e);
        }
        if (t.isEmpty())
            continue;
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
        m->userString = QStringLiteral("|F|") + QString::number(fuehrende_zahl(f.box->userString));
        m->tag = -1;
        m->locked = true;
        m->toFront();
        m->update();
    }
    return true;
}

}  // namespace Flowchart
