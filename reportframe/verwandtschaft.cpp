// The proband (Kekule number 1) and the relationship texts of the reports.
#include "drucklauf.h"
#include "modul.h"

#include "base/saetze/leser.h"
#include "base/saetze/personen.h"
#include "base/datenbankmodul.h"
#include "base/sprachemodul.h"
#include "genealogy/verwandtschaft.h"
#include "sys/paths.h"
#include "sys/textzahl.h"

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

qint64 probandnummer()
{
    return zustand().nummer;
}

void proband_laden(Datenbankmodul::Offen& o)
{
    Probandzustand& z = zustand();
    if (o.offen()) {
        try {
            if (const std::optional<qint64> p = Saetze::Personen::proband(*o.kd))
                z.nummer = *p;
        } catch (const db::Error&) {
        }
    }
    z.grade = {};
    const QString name = Sprachemodul::Text_holen(1) + QStringLiteral("-vwgrad.ini");
    const QString pfad = sys::findCaseInsensitive(kontext().programmordner, name);
    if (!pfad.isEmpty())
        z.grade = ZIVIR1::Verwandtschaftsgrade_lesen(pfad);
}

QString verwandtschaft_bestimmen(Datenbankmodul::Offen& o, qint64 p)
{
    if (!o.offen())
        return QString();
    db::Database& d = *o.kd;
    const Probandzustand& z = zustand();

    const std::optional<qint64> nummer = Saetze::Personen::kekule(d, p);
    const std::optional<Saetze::Personen::Eltern> eltern = Saetze::Personen::eltern(d, p);
    if (!nummer || !eltern)
        return QString();
    const qint64 kekuel = *nummer;
    const ZIVIR1::Geschlecht s = ZIVIR1::Geschlecht_lesen(textzahl::trim(eltern->geschlecht));

    QString text;
    if (kekuel > 0) {
        // A direct ancestor or the proband: number, term and generation, also without a term.
        const int g = generation_aus_kekule(double(kekuel));
        text = Sprachemodul::Text_holen(9001) + textzahl::str(kekuel) + QStringLiteral("  ") + term(z.grade.n0 - g, s, 1) + u'{' +
               QString::number(g) + u'}';
    } else {
        // Any other relative: the walk up to the nearest numbered ancestor (kept in memory); a
        // print run reads each person it passes once.
        if (Saetze::Leser* l = Drucklauf::leser(d))
            text = ZIVIR1::Verwandtschaft_text([l](qint64 x) { return l->abstammung(x); }, z.grade, p, z.nummer);
        else
            text = ZIVIR1::Verwandtschaft_text(d, z.grade, p, z.nummer);
    }

    if (z.nummer != 0 && p != z.nummer && !text.isEmpty() && Saetze::Personen::vorhanden(d, z.nummer))
        text += QStringLiteral(" von: ") + person_mit_lebensdaten(o, z.nummer);
    return text;
}

}  // namespace Modul
