#include "kurzeingabe.h"

#include "ereignisse.h"

#include "genealogy/datum.h"

#include "base/programm.h"
#include "base/saetze/ereignisse.h"
#include "base/saetze/satz.h"
#include "base/saetze/melder.h"
#include "base/saetze/person_satz.h"
#include "base/saetze/personen.h"
#include "base/saetze/verknuepfungen.h"
#include "base/datensatz.h"
#include "sys/textzahl.h"

#include <QDateTime>

namespace ZIVIR1 {

namespace {
db::Value jetzt()
{
    return db::Value(db::toSerial(QDateTime::currentDateTime()));
}

// The list text of the quick entry: date part, circa mark and kind as in every list text, then the
// text, all cut to 254 characters, then one blank.
QString listentext_bilden(const QString& von_box, const QString& ca, const QString& artname, const QString& text)
{
    const QString kopf = Ereignis_listentext(von_box, ca, artname, QString()).left(28);
    return textzahl::left(kopf + text, 254) + u' ';
}
}  // namespace

int Kurzeingabe_level(const Ereignisarten& arten, int art)
{
    const Ereignisart* a = arten.finden(art);
    return a && a->level ? *a->level : 6;
}

std::optional<std::pair<qint64, QString>> Kurzeingabe_datum(const QString& box, bool bis)
{
    auto d = Ereignis_datum_lesen(box);
    if (d && d->second == Maske_unbekannt)
        d->first = bis ? Datum_unbekannt : Datum_Untergrenze;
    return d;
}

qint64 Kurzereignis_anlegen(db::Database& kd, qint64 person, qint64 marker)
{
    db::Transaction t(kd);
    const qint64 n = Datensatz::naechster_Counter(kd, QStringLiteral("Ereignis"));
    kd.execute(
        QStringLiteral("INSERT INTO Ereignis (Counter, marker, art, Level, datum_von, datum_von_XX, datum_bis, datum_bis_xx, "
                       "Listentext, Chronik, ca, grund, Kurztext, Text, Ort, Referenz, Bild, erfasst, geaendert) "
                       "VALUES (?1, ?2, 0, 6, ?3, ?4, ?5, ?4, ' ', 'K', ' ', ' ', ' ', ' ', 0, 0, 0, ?6, ?6)"),
        {db::Value(n), db::Value(marker), db::Value(Datum_Untergrenze), db::Value(Maske_unbekannt), db::Value(Datum_unbekannt),
         jetzt()});
    // An event entered without a person has no participant: a row for person 0 would show as " ??? ".
    if (person != 0)
        kd.execute(QStringLiteral("INSERT INTO Ereignis_DS (Quelle, Ziel, Ursprung) VALUES (?1, ?2, 'd')"),
                   {db::Value(person), db::Value(n)});
    t.commit();
    return n;
}

void Kurzereignis_schreiben(db::Database& kd, qint64 n, const Kurzeingabe_werte& w)
{
    const auto von = Kurzeingabe_datum(w.von_box, false);
    const auto bis = Kurzeingabe_datum(w.bis_box, true);
    if (!von || !bis)
        throw db::Error{db::ErrGeneral, QStringLiteral("unreadable date")};
    const QString ca = Qualifier(w.ca);
    const QString listentext = listentext_bilden(w.von_box, ca, w.artname, w.satz + u' ' + w.kurztext);
    const db::Value stand = jetzt();
    // The scratch row becomes a record: announced as created.
    Saetze::Satz::aendern(kd, Saetze::Satzart::Ereignis, n,
                          {{QStringLiteral("art"), db::Value(qint64(w.art))},
                           {QStringLiteral("Level"), db::Value(qint64(w.level))},
                           {QStringLiteral("datum_von"), db::Value(von->first)},
                           {QStringLiteral("datum_von_XX"), db::Value(von->second)},
                           {QStringLiteral("datum_bis"), db::Value(bis->first)},
                           {QStringLiteral("datum_bis_xx"), db::Value(bis->second)},
                           {QStringLiteral("Chronik"), db::Value(w.text_leer ? QStringLiteral("K") : QStringLiteral("T"))},
                           {QStringLiteral("Ort"), db::Value(w.ort)},
                           {QStringLiteral("Text"), db::Value(w.text_rtf)},
                           {QStringLiteral("ca"), db::Value(ca)},
                           {QStringLiteral("Bild"), db::Value(0)},
                           {QStringLiteral("Referenz"), db::Value(0)},
                           {QStringLiteral("erfasst"), stand},
                           {QStringLiteral("geaendert"), stand},
                           {QStringLiteral("Kurztext"), db::Value(w.kurztext + u' ')},
                           {QStringLiteral("grund"), db::Value(w.grund + u' ')},
                           {QStringLiteral("Listentext"), db::Value(listentext)}},
                          Saetze::Satzaenderung::Angelegt);
}

void Kurzereignis_art_setzen(db::Database& kd, qint64 n, int art)
{
    kd.execute(QStringLiteral("UPDATE Ereignis SET art = ?2 WHERE Counter = ?1"), {db::Value(n), db::Value(qint64(art))});
}

void Kurzereignis_verwerfen(db::Database& kd, qint64 n)
{
    // Announced: a relatives bar may show the persons already linked to it.
    db::Transaction t(kd);
    Saetze::Ereignisse::loeschen(kd, n);
    t.commit();
}

std::optional<Doppeltes_ereignis> Doppeltes_ereignis_suchen(db::Database& kd, int art, qint64 von, qint64 bis, qint64 ausser)
{
    auto ds = kd.openDynaset(QStringLiteral("SELECT Counter, Listentext FROM Ereignis WHERE Art = ?1 AND Datum_von = ?2 AND "
                                            "Datum_bis = ?3 AND Counter <> ?4 ORDER BY Counter"),
                             {db::Value(qint64(art)), db::Value(von), db::Value(bis), db::Value(ausser)});
    if (ds->recordCount() == 0)
        return std::nullopt;
    ds->moveFirst();
    return Doppeltes_ereignis{ds->field(QStringLiteral("Counter")).toInt(), ds->field(QStringLiteral("Listentext")).text()};
}

void Quellen_uebernehmen(db::Database& kd, qint64 n)
{
    Saetze::Verknuepfungen::vorgemerkte_uebernehmen(kd, n, QStringLiteral("E"));
}

void Kurzereignis_speichern(db::Database& kd, qint64 n, const Kurzeingabe_werte& w, qint64 lebensdatum_person, qint64 datum,
                            const QString& maske)
{
    db::Transaction t(kd);
    if (lebensdatum_person != 0)
        Lebensdatum_setzen(kd, lebensdatum_person, w.art, datum, maske);
    Kurzereignis_schreiben(kd, n, w);
    Quellen_uebernehmen(kd, n);
    t.commit();
}

bool Lebensdatum_setzen(db::Database& kd, qint64 person, int art, qint64 datum, const QString& maske)
{
    std::optional<Saetze::Person> p = Saetze::Personen::lesen(kd, person);
    if (!p)
        return false;
    if (art == 1) {
        p->geburtsdatum = db::Value(datum);
        p->geburt_xx = maske;
    } else {
        p->sterbedatum = db::Value(datum);
        p->sterbe_xx = maske;
    }
    p->geaendert = jetzt().toDouble();
    const auto serial = [](const db::Value& v) { return v.isNull() ? double(Datum_unbekannt) : v.toDouble(); };
    p->listname = Schnelllistenname(p->nnamen, p->vnamen, serial(p->geburtsdatum), p->geburt_xx, p->ca1, serial(p->sterbedatum),
                                    p->sterbe_xx, p->ca2);
    return Saetze::Personen::speichern(kd, *p);
}

qint64 Geschichtsereignis_schreiben(db::Database& g, const Kurzeingabe_werte& w)
{
    const auto von = Kurzeingabe_datum(w.von_box, false);
    const auto bis = Kurzeingabe_datum(w.bis_box, true);
    if (!von || !bis)
        throw db::Error{db::ErrGeneral, QStringLiteral("unreadable date")};
    const QString ca = Qualifier(w.ca);
    const QString kurz = textzahl::trim(w.kurztext);
    const QString listentext = listentext_bilden(w.von_box, ca, w.artname, textzahl::trim(w.satz + u' ' + kurz));
    // The anniversary search of the world history looks for the day of a complete from date.
    const QString jtage = von->second == Maske_voll && von->first != Datum_Untergrenze
                              ? Datum_aus_Serial(double(von->first)).toString(QStringLiteral("MM-dd"))
                              : QStringLiteral(" ");
    const QString ort = textzahl::trim(w.ort_text);
    db::Transaction t(g);
    const qint64 m = Datensatz::naechster_Counter(g, QStringLiteral("Ereignis"));
    const db::Value stand = jetzt();
    g.execute(QStringLiteral("INSERT INTO Ereignis (Counter, Art, Level, datum_von, datum_von_xx, datum_bis, datum_bis_xx, "
                             "jtage_von, Chronik, Ort, Text, ca, Bildname, Referenz, erfasst, geaendert, Kurztext, Listentext) "
                             "VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11, ?12, ' ', ' ', ?13, ?13, ?14, ?15)"),
              {db::Value(m), db::Value(qint64(w.art)), db::Value(qint64(w.level)), db::Value(von->first), db::Value(von->second),
               db::Value(bis->first), db::Value(bis->second), db::Value(jtage),
               db::Value(w.text_leer ? QStringLiteral("K") : QStringLiteral("T")),
               db::Value(ort.isEmpty() ? QStringLiteral(" ") : ort), db::Value(w.text_rtf), db::Value(ca), stand,
               db::Value(kurz + u' '), db::Value(listentext)});
    t.commit();
    return m;
}

namespace {

// A stored date as the data sheet's date box shows it; the year 4000 is no date.
QString datenblattdatum(const db::Value& datum, const QString& maske)
{
    if (datum.isNull() || Datum_aus_Serial(datum.toDouble()).year() == 4000)
        return Programm::Leerdatum;
    return Ereignis_datumsbox(datum.toDouble(), maske);
}

}  // namespace

bool Datenblatt_auffrischen(db::Database& kd, qint64 person, IDatenblatt& blatt)
{
    const std::optional<Saetze::Personen::Lebensdaten> l = Saetze::Personen::lebensdaten(kd, person);
    if (!l)
        return false;
    blatt.Lebensdaten_zeigen(datenblattdatum(l->geburtsdatum, l->geburt_xx), datenblattdatum(l->sterbedatum, l->sterbe_xx));
    return true;
}

}  // namespace ZIVIR1
