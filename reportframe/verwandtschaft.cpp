// The proband (Kekule number 1) and the relationship texts of the reports.
#include "modul.h"

#include "base/datenbankmodul.h"
#include "base/sprachemodul.h"
#include "main/core/verwandtschaft.h"
#include "sys/paths.h"
#include "sys/vb.h"

namespace Modul {

namespace {

struct Probandzustand {
    qint64 nummer = 0;
    ZIVIR1::Verwandtschaftsgrade grade;
};

Probandzustand& zustand()
{
    static Probandzustand z;
    return z;
}

QString term(int zeile, ZIVIR1::Geschlecht geschlecht, int spalte)
{
    return zustand().grade.begriff(zeile, geschlecht, spalte).value_or(QString());
}

}  // namespace

qint64 probandnummer() { return zustand().nummer; }

void proband_laden()
{
    Probandzustand& z = zustand();
    Datenbankmodul::Offen& o = Datenbankmodul::offen();
    if (o.offen()) {
        try {
            const db::Value v = o.kd->scalar(QStringLiteral("SELECT Counter FROM Daten WHERE Kekuel = 1"));
            if (!v.isNull())
                z.nummer = v.toInt();
        } catch (const db::Error&) {
        }
    }
    z.grade = {};
    const QString name = Sprachemodul::Text_holen(1) + QStringLiteral("-vwgrad.ini");
    const QString pfad = sys::findCaseInsensitive(kontext().programmordner, name);
    if (!pfad.isEmpty())
        z.grade = ZIVIR1::Verwandtschaftsgrade_lesen(pfad);
}

QString verwandtschaft_bestimmen(qint64 p)
{
    Datenbankmodul::Offen& o = Datenbankmodul::offen();
    if (!o.offen())
        return QString();
    db::Database& d = *o.kd;
    const Probandzustand& z = zustand();

    qint64 kekuel = 0;
    QString geschlecht;
    {
        auto ds = d.openDynaset(QStringLiteral("SELECT Kekuel, Geschlecht FROM Daten WHERE Counter = ?1"),
                                {db::Value(p)});
        if (ds->recordCount() == 0)
            return QString();
        ds->moveFirst();
        kekuel = ds->field(QStringLiteral("Kekuel")).toInt();
        geschlecht = vb::trim(ds->field(QStringLiteral("Geschlecht")).text());
    }
    const ZIVIR1::Geschlecht s = ZIVIR1::Geschlecht_lesen(geschlecht);

    QString text;
    if (kekuel > 0) {
        // A direct ancestor or the proband: number, term and generation, also without a term.
        const int g = generation_aus_kekule(double(kekuel));
        text = Sprachemodul::Text_holen(9001) + vb::str(kekuel) + QStringLiteral("  ") + term(z.grade.n0 - g, s, 1) +
               u'{' + QString::number(g) + u'}';
    } else {
        // Any other relative: the walk up to the nearest numbered ancestor (kept in memory).
        text = ZIVIR1::Verwandtschaft_text(d, z.grade, p, z.nummer);
    }

    if (z.nummer != 0 && p != z.nummer && !text.isEmpty()) {
        auto ds = d.openDynaset(QStringLiteral("SELECT vnamen, nnamen, listname FROM Daten WHERE Counter = ?1"),
                                {db::Value(z.nummer)});
        if (ds->recordCount() > 0) {
            ds->moveFirst();
            text += QStringLiteral(" von: ") + ds->field(QStringLiteral("vnamen")).text() + u' ' +
                    ds->field(QStringLiteral("nnamen")).text() + u' ' +
                    vb::trim(vb::mid(ds->field(QStringLiteral("listname")).text(), 50));
        }
    }
    return text;
}

}  // namespace Modul
