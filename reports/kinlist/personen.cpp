#include "personen.h"

#include "base/saetze/personen.h"

namespace Kinlist {

namespace {

std::vector<Personeneintrag> liste(db::Database& kd, const Saetze::Personenfilter& f)
{
    std::vector<Personeneintrag> r;
    for (const Saetze::Eintrag& e : f.liste(kd))
        r.push_back({e.text, e.nummer});
    return r;
}

}  // namespace

std::vector<Personeneintrag> personen(db::Database& kd, const Saetze::Personenfilter::Zeile& f)
{
    // Each sex box adds its own condition: with both checked nobody passes.
    Saetze::Personenfilter::Zeile z = f;
    z.maenner = z.frauen = false;
    Saetze::Personenfilter p(z);
    if (f.maenner)
        p.geschlecht(QStringLiteral("M"));
    if (f.frauen)
        p.geschlecht(QStringLiteral("W"));
    return liste(kd, p);
}

std::vector<Personeneintrag> alle_personen(db::Database& kd)
{
    return liste(kd, Saetze::Personenfilter());
}

std::vector<Personeneintrag> markierte_personen(db::Database& kd)
{
    return liste(kd, Saetze::Personenfilter().gewaehlt(true));
}

void markierungen_aufheben(db::Database& kd)
{
    Saetze::Personen::alle_waehlen(kd, Saetze::Personenfilter().gewaehlt(true), false);
}

bool person_vorhanden(db::Database& kd, qint64 person)
{
    return !kd.scalar(QStringLiteral("SELECT Counter FROM Daten WHERE Counter = ?1"), {db::Value(person)}).isNull();
}

std::optional<Familienvorgabe> familienvorgabe(db::Database& kd, qint64 familie)
{
    auto ds = kd.openDynaset(
        QStringLiteral("SELECT f.Text, f.Tafel_eins, b.Counter AS Bild, b.bildpfad, b.bildfile FROM Familie f LEFT JOIN "
                       "Bilder b ON b.Counter = f.Bild WHERE f.Counter = ?1"),
        {db::Value(familie)});
    if (ds->recordCount() == 0)
        return std::nullopt;
    ds->moveFirst();
    Familienvorgabe v;
    v.text = ds->field(QStringLiteral("Text")).text();
    v.startperson = ds->field(QStringLiteral("Tafel_eins")).toInt();
    if (!ds->field(QStringLiteral("Bild")).isNull())
        v.bilddatei =
            ds->field(QStringLiteral("bildpfad")).text().trimmed() + ds->field(QStringLiteral("bildfile")).text().trimmed();
    return v;
}

}  // namespace Kinlist
