/*
 * Turns the values of a quick entry into stored records. A family event begins as a draft row that
 * is rewritten until it is saved or discarded, while a world-history event is inserted in one
 * step. Both ways read the date boxes through Kurzeingabe_datum and build their list text with the
 * same helper, so empty dates and long texts are treated alike. Kurzereignis_speichern ties the
 * event row, the pending links and a person's birth or death date into one transaction; the single
 * steps it calls do not commit for it.
 */
#include "kurzeingabe.h"

#include "ereignisse.h"

#include "genealogy/datum.h"

#include "base/programm.h"
#include "base/saetze/ereignisse.h"
#include "base/saetze/geschichte.h"
#include "base/saetze/melder.h"
#include "base/saetze/person_satz.h"
#include "base/saetze/personen.h"

#include "base/saetze/verknuepfungen.h"
#include "sys/textzahl.h"

#include <QDateTime>

namespace ZIVIR1 {

namespace {
// Local time as the serial number that the tables use for dates.
db::Value zeitstempel_jetzt()
{
    return db::Value(db::toSerial(QDateTime::currentDateTime()));
}

// The list text of the quick entry: date part, circa mark and kind as in every list text, then the
// text, all cut to 254 characters, then one blank.
QString listentext_bilden(const QString& von_box, const QString& ca, const QString& artname, const QString& text)
{
    // The head is limited to 28 characters so that a long kind name cannot crowd out the text: at
    // least 226 of the 254 characters remain for it. With the closing blank the result has at most
    // 255.
    const QString kopf = Ereignis_listentext(von_box, ca, artname, QString()).left(28);
    return textzahl::left(kopf + text, 254) + u' ';
}
}  // namespace

// An unknown kind and a kind without a level both give 6.
int Kurzeingabe_level(const Ereignisarten& arten, int art)
{
    const Ereignisart* a = arten.finden(art);
    return a && a->level ? *a->level : 6;
}

// Only a wholly unknown date is replaced, by the lower limit for the from box and by the unknown
// date for the to box, so an empty entry spans the widest range. The mask stays as read and still
// marks the date as unknown. A partly filled box keeps the value the codec gave it.
std::optional<std::pair<qint64, QString>> Kurzeingabe_datum(const QString& box, bool bis)
{
    auto d = Ereignis_datum_lesen(box);
    if (d && d->second == Maske_unbekannt)
        d->first = bis ? Datum_unbekannt : Datum_Untergrenze;
    return d;
}

qint64 Kurzereignis_anlegen(db::Database& kd, qint64 person, qint64 marker)
{
    // An event entered without a person has no participant: a row for person 0 would show as " ??? ".
    return Saetze::Ereignisse::entwurf_anlegen(kd, person, marker, Datum_Untergrenze, Datum_unbekannt, Maske_unbekannt,
                                               zeitstempel_jetzt().toDouble());
}

// Both boxes are read before anything is written, so an unreadable date leaves the row as it was.
// The dialog calls this repeatedly for the same row, not only on saving.
void Kurzereignis_schreiben(db::Database& kd, qint64 n, const Kurzeingabe_werte& w)
{
    const auto von = Kurzeingabe_datum(w.von_box, false);
    const auto bis = Kurzeingabe_datum(w.bis_box, true);
    if (!von || !bis)
        throw db::Error{db::ErrGeneral, QStringLiteral("unreadable date")};
    const QString ca = Qualifier(w.ca);
    const QString listentext = listentext_bilden(w.von_box, ca, w.artname, w.satz + u' ' + w.kurztext);
    const double stand = zeitstempel_jetzt().toDouble();
    Saetze::Ereignis e;
    e.nummer = n;
    e.art = w.art;
    e.level = db::Value(qint64(w.level));
    e.datum_von = db::Value(von->first);
    e.datum_von_xx = von->second;
    e.datum_bis = db::Value(bis->first);
    e.datum_bis_xx = bis->second;
    // "K" marks an event with only a short text, "T" one that has formatted text as well.
    e.chronik = w.text_leer ? QStringLiteral("K") : QStringLiteral("T");
    e.ort = w.ort;
    e.text = w.text_rtf;
    e.ca = ca;
    // Both stamps are set on every write, so the creation time is that of the last write of the
    // draft.
    e.erfasst = e.geaendert = stand;
    // The added blank means that an empty short text is stored as " " and not as an empty string;
    // the same holds for the reason below.
    e.kurztext = w.kurztext + u' ';
    e.grund = w.grund + u' ';
    e.listentext = listentext;
    // The scratch row becomes a record: announced as created.
    Saetze::Ereignisse::entwurf_speichern(kd, e);
}

// Reads no date box, so the kind can be stored even while a date is half typed and the full write
// would throw.
void Kurzereignis_art_setzen(db::Database& kd, qint64 n, int art)
{
    Saetze::Ereignisse::entwurf_art_setzen(kd, n, art);
}

// Also called inside a transaction of the caller, when a person joins an existing event instead.
void Kurzereignis_verwerfen(db::Database& kd, qint64 n)
{
    // Announced: a relatives bar may show the persons already linked to it.
    db::Transaction t(kd);
    Saetze::Ereignisse::loeschen(kd, n);
    t.commit();
}

// The entry's own row must be passed as ausser, since it would otherwise be found as its own
// duplicate.
std::optional<Doppeltes_ereignis> Doppeltes_ereignis_suchen(db::Database& kd, int art, qint64 von, qint64 bis, qint64 ausser)
{
    const std::optional<Saetze::Eintrag> e = Saetze::Ereignisse::gleiches(kd, art, von, bis, ausser);
    if (!e)
        return std::nullopt;
    return Doppeltes_ereignis{e->nummer, e->text};
}

void Quellen_uebernehmen(db::Database& kd, qint64 n)
{
    Saetze::Verknuepfungen::vorgemerkte_uebernehmen(kd, n, QStringLiteral("E"));
}

void Kurzereignis_speichern(db::Database& kd, qint64 n, const Kurzeingabe_werte& w, qint64 lebensdatum_person, qint64 datum,
                            const QString& maske)
{
    db::Transaction t(kd);
    // A person who is no longer there is not an error: the event is saved all the same. An error
    // thrown by a step leaves the function before the commit.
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
    // Kind 1 is the birth; every other kind lands in the death date, so callers must pass only 1
    // or 5.
    if (art == 1) {
        p->geburtsdatum = db::Value(datum);
        p->geburt_xx = maske;
    } else {
        p->sterbedatum = db::Value(datum);
        p->sterbe_xx = maske;
    }
    p->geaendert = zeitstempel_jetzt().toDouble();
    // The list name needs a number for both dates, so a missing one, such as the death date of a
    // living person, goes in as the unknown date.
    const auto serial = [](const db::Value& v) { return v.isNull() ? double(Datum_unbekannt) : v.toDouble(); };
    // Built after the new date is in place, because the list name contains both dates. The
    // anniversary search for persons looks at this name, so it would miss the new day if the name
    // stayed old.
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
    // The outer trim removes the joining blank when the sentence or the short text is empty.
    const QString listentext = listentext_bilden(w.von_box, ca, w.artname, textzahl::trim(w.satz + u' ' + kurz));
    // The anniversary search of the world history looks for the day of a complete from date.
    const QString jtage = von->second == Maske_voll && von->first != Datum_Untergrenze
                              ? Datum_aus_Serial(double(von->first)).toString(QStringLiteral("MM-dd"))
                              : QStringLiteral(" ");
    const QString ort = textzahl::trim(w.ort_text);
    Saetze::Geschichte::Geschichtszeile z;
    z.art = db::Value(qint64(w.art));
    z.level = db::Value(qint64(w.level));
    z.datum_von = db::Value(von->first);
    z.datum_von_xx = db::Value(von->second);
    z.datum_bis = db::Value(bis->first);
    z.datum_bis_xx = db::Value(bis->second);
    // A complete from date of 3 October 1990 is stored as "10-03"; an incomplete one gives a
    // single blank, which matches no day.
    z.jtage_von = db::Value(jtage);
    z.chronik = db::Value(w.text_leer ? QStringLiteral("K") : QStringLiteral("T"));
    // This table holds the place as text, not as a record number, and an empty place becomes one
    // blank.
    z.ort = db::Value(ort.isEmpty() ? QStringLiteral(" ") : ort);
    z.text = db::Value(w.text_rtf);
    z.ca = db::Value(ca);
    z.erfasst = zeitstempel_jetzt();
    z.kurztext = db::Value(kurz + u' ');
    z.listentext = db::Value(listentext);
    const qint64 m = Saetze::Geschichte::einfuegen(g, z);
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
    // Reads the stored dates again instead of taking them from the entry, so the sheet shows what
    // was really saved, also when the user kept the old date.
    const std::optional<Saetze::Personen::Lebensdaten> l = Saetze::Personen::lebensdaten(kd, person);
    if (!l)
        return false;
    blatt.Lebensdaten_zeigen(datenblattdatum(l->geburtsdatum, l->geburt_xx), datenblattdatum(l->sterbedatum, l->sterbe_xx));
    return true;
}

}  // namespace ZIVIR1
