#include "ereignisse.h"

#include "genealogy/datum.h"
#include "genealogy/verknuepfung.h"

#include "base/programm.h"
#include "base/saetze/ereignisse.h"
#include "base/saetze/verknuepfungen.h"
#include "base/zivir1_text.h"
#include "sys/textzahl.h"

namespace ZIVIR1 {

namespace {
}

QString Ereignis_datumsbox(double serial, const QString& maske)
{
    QString t = Datumtext(serial, u'-');
    QString m = maske.trimmed().isEmpty() ? Maske_voll : maske;
    const QString r = Datum_pruefen(t, m);
    const QString box = textzahl::left(r, 10);
    return box.trimmed().isEmpty() ? Programm::Leerdatum : box;
}

bool Ereignis_datum_vollstaendig(const QString& box) { return !box.trimmed().isEmpty() && !box.contains(u'_'); }

std::optional<std::pair<qint64, QString>> Ereignis_datum_lesen(const QString& box) { return Datumsbox_lesen(box); }

QString Ereignis_listentext(const QString& von_box, const QString& ca, const QString& artname, const QString& satz)
{
    const auto von = Ereignis_datum_lesen(von_box);
    QString t = von ? Listendatum(double(von->first), von->second, ca) : QString(10, u' ') + (textzahl::trim(ca).isEmpty() ? u' ' : u'~');
    t += QStringLiteral("| ") + artname.leftJustified(12, u' ', true) + QStringLiteral(" | ") + textzahl::left(satz, 254) + u' ';
    return textzahl::left(t, 254);
}

QString Ereignis_titel(const QString& listentext)
{
    const QString& l = listentext;
    QString t = (textzahl::mid(l, 11, 1) + textzahl::mid(l, 9, 2) + u'-' + textzahl::mid(l, 6, 2) + u'-' + textzahl::mid(l, 1, 4)).trimmed();
    t += u' ' + textzahl::trim(textzahl::mid(l, 28));
    t.remove(QStringLiteral("  -"));
    if (t.startsWith(u'-'))
        t.remove(0, 1);
    return t.trimmed();
}

QString Ereignis_chronik(const QString& alt, bool text_in_chronik, bool kurztext_in_chronik, bool geschichte)
{
    QString c = alt.trimmed();
    if (text_in_chronik)
        c = QStringLiteral("T");
    if (kurztext_in_chronik)
        c = QStringLiteral("K");
    c.remove(QChar(u'N'), Qt::CaseInsensitive);
    if (geschichte)
        c += u'N';
    return c;
}

Abfrage Ereignisfilter_abfrage(const Ereignisfilter& f)
{
    Abfrage a;
    QString text = f.suchtext;
    Suchmuster_bilden(text);
    // "*" matches every list text: the pattern need not be tried on each row.
    if (text == QLatin1String("*")) {
        a.sql = QStringLiteral("SELECT * FROM Ereignis WHERE Listentext IS NOT NULL");
    } else {
        a.sql = QStringLiteral("SELECT * FROM Ereignis WHERE Listentext LIKE ?1");
        a.werte.emplace_back(db::userPattern(text));
    }
    auto bind = [&a](const db::Value& v) {
        a.werte.push_back(v);
        return QStringLiteral("?%1").arg(a.werte.size());
    };
    const auto von = Ereignis_datum_lesen(f.von_box);
    const auto bis = Ereignis_datum_lesen(f.bis_box);
    if (von && bis) {
        const qint64 v = von->first == Datum_unbekannt ? Datum_Untergrenze : von->first;
        a.sql += QStringLiteral(" AND datum_von >= %1 AND datum_von <= %2").arg(bind(db::Value(v)), bind(db::Value(bis->first)));
    } else if (von) {
        a.sql += QStringLiteral(" AND datum_von >= %1").arg(bind(db::Value(von->first)));
    } else if (bis) {
        const QString b = bind(db::Value(bis->first));
        a.sql += QStringLiteral(" AND (datum_von <= %1 OR datum_bis <= %1)").arg(b);
    }
    if (f.art > -1)
        a.sql += QStringLiteral(" AND Art = %1").arg(bind(db::Value(qint64(f.art))));
    else if (f.art == -2)
        a.sql += QStringLiteral(" AND COALESCE(Chronik, '') NOT LIKE '*N*'");
    if (f.nur_markierte)
        a.sql += QStringLiteral(" AND Marker = 1");
    a.sql += QStringLiteral(" ORDER BY Listentext, Counter");
    return a;
}

Abfrage Ereignisliste_abfrage()
{
    Abfrage a;
    a.sql = QStringLiteral("SELECT * FROM Ereignis WHERE Listentext IS NOT NULL ORDER BY Listentext, Counter");
    return a;
}

std::optional<std::pair<qint64, qint64>> Geschichtszeitraum(const QString& von_box, const QString& bis_box, int jahre)
{
    const auto von = Ereignis_datum_lesen(von_box);
    const auto bis = Ereignis_datum_lesen(bis_box);
    // Without a from date the period would lie around the year 4000.
    if (!von || von->first == Datum_unbekannt)
        return std::nullopt;
    const qint64 tage = 365 * qint64(jahre);
    const qint64 ende = bis && bis->first != Datum_unbekannt ? bis->first : von->first;
    return std::make_pair(von->first - tage, ende + tage);
}

qint64 Geschichte_suchen(db::Database& geschichte, qint64 g, qint64 h)
{
    const db::Value n = geschichte.scalar(
        QStringLiteral("SELECT Counter FROM Ereignis WHERE (datum_von >= ?1 AND datum_von <= ?2) OR "
                       "(datum_von >= ?1 AND datum_bis <= ?2) OR (datum_bis >= ?1 AND datum_bis <= ?2) "
                       "ORDER BY datum_von, Counter LIMIT 1"),
        {db::Value(g), db::Value(h)});
    return n.isNull() ? 0 : n.toInt();
}

qint64 Ereignis_hauptperson(db::Database& kd, qint64 ereignis, qint64 person)
{
    auto ds = kd.openDynaset(QStringLiteral("SELECT Quelle, Ursprung FROM Ereignis_DS WHERE Ziel = ?1 AND Ursprung = 'd'"),
                             {db::Value(ereignis)});
    qint64 gefunden = 0;
    if (ds->recordCount() > 0)
        for (ds->moveFirst(); !ds->eof(); ds->moveNext()) {
            if (!ist_Hauptperson(ds->field(QStringLiteral("Ursprung")).text()))
                continue;
            gefunden = ds->field(QStringLiteral("Quelle")).toInt();
            if (gefunden == person)
                break;
        }
    return gefunden;
}

void Ereignis_listentext_schreiben(db::Database& kd, qint64 ereignis, const QString& listentext)
{
    kd.execute(QStringLiteral("UPDATE Ereignis SET Listentext = ?1 WHERE Counter = ?2"),
               {db::Value(listentext), db::Value(ereignis)});
}

void Ereignis_teilnehmer_sichern(db::Database& kd, qint64 ereignis, qint64 person)
{
    if (ereignis == 0 || person == 0)
        return;
    // The compare ignores case: a main-person row counts.
    if (kd.scalar(QStringLiteral("SELECT COUNT(*) FROM Ereignis_DS WHERE Quelle = ?1 AND Ziel = ?2 AND Ursprung = 'D'"),
                  {db::Value(person), db::Value(ereignis)})
            .toInt() > 0)
        return;
    Saetze::Verknuepfungen::ereignisperson_verbinden(kd, ereignis, person, QStringLiteral("D"));
}

void Ereignis_reparieren(db::Database& kd, qint64 ereignis) { Saetze::Ereignisse::luecken_fuellen(kd, ereignis); }

std::optional<QString> Ereignis_listentext(db::Database& kd, qint64 ereignis)
{
    const db::Value l = kd.scalar(QStringLiteral("SELECT Listentext FROM Ereignis WHERE Counter = ?1"), {db::Value(ereignis)});
    if (l.isNull())
        return std::nullopt;
    return l.text();
}

void Ereignis_loeschen(db::Database& kd, qint64 ereignis)
{
    db::Transaction t(kd);
    Saetze::Ereignisse::loeschen(kd, ereignis);
    t.commit();
}

void Ereignis_person_entfernen(db::Database& kd, qint64 ereignis, qint64 person)
{
    Saetze::Verknuepfungen::ereignisperson_loesen(kd, ereignis, person);
}

}  // namespace ZIVIR1
