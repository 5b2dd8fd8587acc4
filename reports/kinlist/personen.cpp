#include "personen.h"

namespace Kinlist {

namespace {

std::vector<Personeneintrag> liste(db::Database& kd, const QString& sql, const std::vector<db::Value>& werte = {})
{
    std::vector<Personeneintrag> r;
    auto ds = kd.openDynaset(sql, werte);
    if (ds->recordCount() == 0)
        return r;
    for (ds->moveFirst(); !ds->eof(); ds->moveNext())
        r.push_back({ds->field(QStringLiteral("listname")).text(), ds->field(QStringLiteral("Counter")).toInt()});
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
    std::vector<Personeneintrag> r;
    for (const Saetze::Eintrag& e : p.liste(kd))
        r.push_back({e.text, e.nummer});
    return r;
}

std::vector<Personeneintrag> alle_personen(db::Database& kd)
{
    return liste(kd, QStringLiteral("SELECT Counter, listname FROM Daten ORDER BY listname"));
}

std::vector<Personeneintrag> markierte_personen(db::Database& kd)
{
    return liste(kd, QStringLiteral("SELECT Counter, listname FROM Daten WHERE markierung = -1 ORDER BY listname"));
}

void markierungen_aufheben(db::Database& kd)
{
    kd.execute(QStringLiteral("UPDATE Daten SET markierung = 0 WHERE markierung = -1"));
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
        v.bilddatei = ds->field(QStringLiteral("bildpfad")).text().trimmed() + ds->field(QStringLiteral("bildfile")).text().trimmed();
    return v;
}

}  // namespace Kinlist
