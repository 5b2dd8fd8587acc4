#include "personen.h"

#include "base/soundexmodul.h"
#include "genealogy/datum.h"

#include <QStringList>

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

std::vector<Personeneintrag> personen(db::Database& kd, const Personenfilter& f)
{
    QStringList bed;
    std::vector<db::Value> par;
    auto p = [&](const db::Value& v) {
        par.push_back(v);
        return QStringLiteral("?%1").arg(par.size());
    };
    if (f.soundex) {
        QString ohne = f.muster;
        ohne.remove(u'*');
        const QString code = p(QStringLiteral("*") + Soundexmodul::Soundex_bilden(ohne) + QStringLiteral("*"));
        bed << QStringLiteral("(VNSoundex LIKE %1 OR NNSoundex LIKE %1)").arg(code);
    } else {
        const QString m = p(f.muster);
        bed << QStringLiteral("(vnamen LIKE %1 OR nnamen LIKE %1 OR listname LIKE %1)").arg(m);
    }
    if (f.maenner)
        bed << QStringLiteral("geschlecht = 'M'");
    if (f.frauen)
        bed << QStringLiteral("geschlecht = 'W'");
    const bool bereiche[2] = {f.geburt, f.tod};
    const char* spalten[2][2] = {{"geburtsdatum", "geburt_XX"}, {"sterbedatum", "sterbe_XX"}};
    for (int i = 0; i < 2; ++i) {
        if (!bereiche[i])
            continue;
        const QString d = QString::fromLatin1(spalten[i][0]), x = QString::fromLatin1(spalten[i][1]);
        if (f.von)
            bed << QStringLiteral("%1 >= %2").arg(d, p(*f.von));
        else
            bed << QStringLiteral("(%1 = 'XXX_______' OR %2 >= %3)").arg(x, d, p(ZIVIR1::Datum_Untergrenze));
        if (f.bis)
            bed << QStringLiteral("%1 <= %2").arg(d, p(*f.bis));
        else
            bed << QStringLiteral("(%1 = 'XXX_______' OR %2 <= %3)").arg(x, d, p(ZIVIR1::Datum_unbekannt));
    }
    if (f.geaendert) {
        if (f.von)
            bed << QStringLiteral("geaendert >= %1").arg(p(*f.von));
        if (f.bis)
            bed << QStringLiteral("geaendert <= %1").arg(p(*f.bis));
    }
    if (f.markiert)
        bed << QStringLiteral("marker = 1");
    return liste(kd,
                 QStringLiteral("SELECT Counter, listname FROM Daten WHERE ") + bed.join(QStringLiteral(" AND ")) +
                     QStringLiteral(" ORDER BY listname"),
                 par);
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
