/*
 * Stores the data sheet of one person and what follows from it. Person_speichern reads the date
 * boxes, then in one transaction replaces the name words, rebuilds the list name from them, writes
 * the person row, brings the own birth and death events into line and computes the derived values.
 * The old dates are taken from the row before it is overwritten, since the own events are found by
 * them. The life-history check and the online lookup come after the commit and feed the returned
 * report. The options passed in are gathered beforehand by Speicheroptionen_laden.
 */
#include "person_speichern.h"

#include "genealogy/datum.h"
#include "genealogy/ereignistext.h"
#include "genealogy/geburtsjahr.h"
#include "genealogy/kekule.h"
#include "genealogy/lebenslauf.h"

#include "base/datenbankmodul.h"
#include "base/ini.h"
#include "base/programm.h"
#include "base/saetze/namen.h"
#include "base/saetze/familien.h"
#include "base/saetze/online.h"
#include "base/saetze/satz.h"
#include "base/saetze/ereignis_satz.h"
#include "base/saetze/ereignisse.h"
#include "base/saetze/person_satz.h"
#include "base/saetze/personen.h"
#include "base/saetze/verknuepfungen.h"
#include "sys/textzahl.h"

#include <QDateTime>

namespace ZIVIR1 {

namespace {

void punkt(const Speicheroptionen& o, const char* schritt)
{
    if (o.pruefpunkt)
        o.pruefpunkt(schritt);
}

// Vorkommen: the letters it holds, then the row's letters not yet among them; at most 10.
QString vorkommen(const QString& alt, const QString& arten)
{
    // Underscores and blanks are fillers and drop out. With alt "V__N______" and arten "NR" the
    // result is "VNR": N is there already, R is appended. Letters of alt are taken over as they
    // are, even doubled ones.
    QString t;
    for (QChar c : alt)
        if (c != u'_' && c != u' ')
            t += c;
    for (QChar c : arten)
        if (c != u'_' && c != u' ' && !t.contains(c))
            t += c;
    return textzahl::left(textzahl::trim(t), 10);
}

}  // namespace

void Namenwort_schreiben(db::Database& kd, qint64 person, const Namenwort& r, bool vorkommen_setzen)
{
    const QString wort = textzahl::trim(r.wort);
    const std::optional<Saetze::Namen::Vorkommen> da = Saetze::Namen::erstes_wort(kd, wort);
    qint64 ziel = 0;
    QString alt;
    // A word already in the dictionary gives its number and its present letters. A new one starts
    // with ten fillers, which vorkommen strips again, so its row ends up with just the letters of
    // this use.
    if (da) {
        ziel = da->name;
        alt = da->vorkommen.text();
    } else {
        alt = QStringLiteral("__________");
        ziel = Saetze::Namen::wort_anlegen(kd, wort + u' ', alt, db::toSerial(QDateTime::currentDateTime()));
    }
    // A new word passes here even without vorkommen_setzen, as its row still holds nothing but
    // fillers.
    if (vorkommen_setzen || !da)
        Saetze::Namen::wort_setzen(kd, ziel, vorkommen(alt, r.arten), wort + u' ');
    const QString art = textzahl::left(r.arten, 10);
    Saetze::Namen::person_verbinden(kd, person, wort, qint64(r.stellung), ziel, art.isEmpty() ? QStringLiteral(" ") : art);
}

namespace {

// One own event of the person: the box's date, circa, place.
struct Eigenes {
    int art;
    qint64 datum;
    QString maske, ca, artname, ortstext;
    qint64 ort;
    QString alt;  // the old date "dd-mm-yyyy", "" when none or already matched
};

}  // namespace

std::vector<std::pair<QString, db::Value>> Vergleichswerte(const Personeingabe& e)
{
    const std::pair<const char*, db::Value> felder[] = {
        {"Personeingabe.namen_rtf", e.namen_rtf},
        {"Personeingabe.memo_rtf", e.memo_rtf},
        {"Personeingabe.onlinememo", e.onlinememo},
        {"Personeingabe.notiz", e.notiz},
        {"Personeingabe.ort", e.ort},
        {"Personeingabe.bild", e.bild},
        {"Personeingabe.maennlich", e.maennlich},
        {"Personeingabe.unbekannt", e.unbekannt},
        {"Personeingabe.ahnennummer", e.ahnennummer},
        {"Personeingabe.geburt_box", e.geburt_box},
        {"Personeingabe.tod_box", e.tod_box},
        {"Personeingabe.ca1", e.ca1},
        {"Personeingabe.ca2", e.ca2},
        {"Personeingabe.lebt", e.lebt},
        {"Personeingabe.geburtsort", e.geburtsort},
        {"Personeingabe.todesort", e.todesort},
        {"Personeingabe.geburtsort_text", e.geburtsort_text},
        {"Personeingabe.todesort_text", e.todesort_text},
    };
    std::vector<std::pair<QString, db::Value>> w;
    for (const auto& [name, wert] : felder)
        w.emplace_back(QString::fromLatin1(name), wert);
    return w;
}

namespace {
Onlineabfrage*& eingesetzte_Onlineabfrage()
{
    static Onlineabfrage* a = nullptr;
    return a;
}
}  // namespace

void Onlineabfrage_einsetzen(Onlineabfrage* abfrage)
{
    // The pointer is kept for the whole program and not owned here, so the object must outlive its
    // use or be replaced by nullptr first.
    eingesetzte_Onlineabfrage() = abfrage;
}

Speicheroptionen Speicheroptionen_laden(db::Database& kd, const Programm::Zustand& zustand, Datenbankmodul::Offen& offen)
{
    Speicheroptionen o;
    o.online = eingesetzte_Onlineabfrage();
    o.marken = Namensmarken_laden(kd);
    o.ohneNamen = ohneNamen_lesen();
    // Here a number other than 0 counts as on, whereas autom_DB_Abfrage below must be exactly the
    // text "1".
    o.neue_markieren =
        textzahl::val(INI::lesen(QStringLiteral("Ansicht"), QStringLiteral("NeueMarkieren"), QStringLiteral("1"))) != 0 ? 1 : 0;
    o.online_abfragen =
        INI::lesen(QStringLiteral("Internet"), QStringLiteral("autom_DB_Abfrage"), QStringLiteral("1")) == QLatin1String("1");
    o.genauigkeit = textzahl::ganz(
        textzahl::val(INI::lesen(QStringLiteral("DB_Internet"), QStringLiteral("Abfragegenauigkeit"), QStringLiteral("0"))));
    // Without an open event database the kind names stay empty, as they do when loading them
    // fails.
    if (offen.ereignisDb) {
        try {
            const Ereignisarten arten = Ereignisarten_laden(*offen.ereignisDb, zustand.sprache);
            if (const Ereignisart* a = arten.finden(1))
                o.artname_geburt = a->art;
            if (const Ereignisart* a = arten.finden(5))
                o.artname_tod = a->art;
        } catch (const db::Error&) {
            // no kind names: the list texts show blanks there
        }
    }
    return o;
}

Speicherbericht Person_speichern(db::Database& kd, const Personeingabe& e, const Speicheroptionen& o)
{
    Speicherbericht b;
    // Both boxes are read before the transaction opens, so an unreadable one ends the save without
    // a write. If both are unreadable, the birth box (0) is reported.
    const auto geburt = Datumsbox_lesen(e.geburt_box);
    const auto tod = Datumsbox_lesen(e.tod_box);
    if (!geburt || !tod) {
        b.stand = Speicherstand::Datum_unlesbar;
        b.datumsbox = geburt ? 1 : 0;
        return b;
    }
    db::Transaction t(kd);
    const std::optional<Saetze::Person> vorher = Saetze::Personen::lesen(kd, e.person);
    if (!vorher) {
        b.stand = Speicherstand::Nicht_gefunden;
        return b;
    }
    // A null column gives an empty text, which means that no event is looked for by its date.
    auto altes = [](const db::Value& v) { return v.isNull() ? QString() : Datumtext(v.toDouble(), u'-'); };
    Eigenes eigene[2] = {
        {1, geburt->first, geburt->second, Qualifier(e.ca1), o.artname_geburt, e.geburtsort_text, e.geburtsort,
         altes(vorher->geburtsdatum)},
        {5, tod->first, tod->second, Qualifier(e.ca2), o.artname_tod, e.todesort_text, e.todesort, altes(vorher->sterbedatum)},
    };

    // The name words, now that the person is known to be there.
    Saetze::Namen::person_loesen(kd, e.person);
    punkt(o, "namen_ds");
    Namenwoerter woerter = e.woerter;
    // The words start at index 1, and at most 255 are written. The place in the name comes from
    // the word's own stellung, so a skipped blank word does not shift the others.
    for (std::size_t i = 1; i < woerter.size() && i <= 255; ++i)
        if (!textzahl::trim(woerter[i].wort).isEmpty())
            Namenwort_schreiben(kd, e.person, woerter[i]);
    punkt(o, "namen");

    Lebensdaten d;
    d.geburt = double(geburt->first);
    d.geburt_xx = geburt->second;
    d.ca1 = eigene[0].ca;
    d.tod = double(tod->first);
    d.tod_xx = tod->second;
    d.ca2 = eigene[1].ca;
    const Listenname l = listtextermitteln(woerter, o.marken, d, o.ohneNamen);
    // A person known by the birth name alone is named by it in her own events.
    const QString ereignisname = textzahl::trim(l.nachnamen).isEmpty() ? QString(l.snachnamen).replace(u'_', u' ') : l.nachnamen;
    const Namensspalten s = Namensspalten_bilden(l, false);
    const db::Value jetzt(db::toSerial(QDateTime::currentDateTime()));
    const QString ahnennummer = textzahl::trim(e.ahnennummer).isEmpty() ? QStringLiteral(" ") : e.ahnennummer;
    // Read again: the name words are written by now.
    Saetze::Person p = *Saetze::Personen::lesen(kd, e.person);
    // An empty memo can still carry RTF markup, so memo_leer decides and a single blank is stored.
    p.memo = e.memo_leer ? QStringLiteral(" ") : e.memo_rtf;
    p.namenrtf = e.namen_rtf;
    // Trailing blanks are cut before the one blank is added, so repeated saves do not lengthen the
    // text.
    p.onlinememo = textzahl::rtrim(e.onlinememo) + u' ';
    p.referenz = e.notiz;
    p.ort = e.ort;
    p.bild = e.bild;
    p.geaendert = jetzt.toDouble();
    p.geschlecht = Geschlecht_spalte(e.unbekannt   ? Geschlecht::Unbekannt
                                     : e.maennlich ? Geschlecht::Maennlich
                                                   : Geschlecht::Weiblich);
    p.ahnennummer = ahnennummer;
    p.geburtsdatum = db::Value(geburt->first);
    p.geburt_xx = geburt->second;
    p.sterbedatum = db::Value(tod->first);
    p.sterbe_xx = tod->second;
    p.ca1 = eigene[0].ca;
    p.ca2 = eigene[1].ca;
    p.lebt = e.lebt ? -1 : 0;
    p.listname = s.listname;
    p.vnamen = s.vnamen;
    p.geburtsname = s.geburtsname;
    p.vnsoundex = s.vnsoundex;
    p.titel = s.titel;
    p.nnamen = s.nnamen;
    p.nnsoundex = s.nnsoundex;
    Saetze::Personen::speichern(kd, p);
    Saetze::Personen::kennungen_ergaenzen(kd, e.person, Datenbankmodul::neue_GUID());
    punkt(o, "person");

    // The own events: the first linked one of each kind that carries the old date is updated.
    for (qint64 z : Saetze::Verknuepfungen::ereignisse_der_person(kd, e.person)) {
        std::optional<Saetze::Ereignis> ev = Saetze::Ereignisse::lesen(kd, z);
        if (!ev)
            continue;
        // The event is held against birth and death. A match empties x.alt, so a second event of
        // the same kind and date is left as it is.
        for (Eigenes& x : eigene) {
            if (x.alt.isEmpty() || ev->art != x.art || ev->datum_von.isNull() ||
                Datumtext(ev->datum_von.toDouble(), u'-') != x.alt)
                continue;
            if (x.datum == Datum_unbekannt && x.ort == 0 && Saetze::Ereignisse::ohne_inhalt(kd, z, e.person)) {
                // The date was cleared and nothing else is left of the event: it goes.
                Saetze::Ereignisse::loeschen(kd, z);
                x.alt.clear();
                break;
            }
            ev->listentext = Lebensereignis_listentext(double(x.datum), x.maske, x.ca, x.artname, l.vornamen, ereignisname,
                                                       ev->kurztext, x.ortstext, true);
            ev->datum_von = ev->datum_bis = db::Value(x.datum);
            ev->datum_von_xx = ev->datum_bis_xx = x.maske;
            ev->ca = x.ca;
            ev->geaendert = jetzt.toDouble();
            ev->ort = x.ort;
            Saetze::Ereignisse::speichern(kd, *ev);
            // Place and old date are used up here. Left standing, either could make the next loop
            // insert a second event.
            x.ort = 0;
            x.alt.clear();
            break;
        }
    }
    for (Eigenes& x : eigene) {
        // An event is added when the old date found no event and the new date is known, or when a
        // place was not yet stored. Example: the row said 01-05-1850, no linked event carries
        // that, the box now says 02-05-1850, so a birth event is created. With the date unknown
        // and no place, nothing is added.
        if (!((!x.alt.isEmpty() && x.datum != Datum_unbekannt) || x.ort != 0))
            continue;
        Saetze::Ereignis neu;
        neu.art = x.art;
        neu.level = db::Value(1);
        neu.datum_von = neu.datum_bis = db::Value(x.datum);
        neu.datum_von_xx = neu.datum_bis_xx = x.maske;
        neu.ca = x.ca;
        neu.kurztext = neu.text = neu.grund = QStringLiteral(" ");
        neu.chronik = QStringLiteral("K");
        neu.ort = x.ort;
        neu.listentext = Lebensereignis_listentext(double(x.datum), x.maske, x.ca, x.artname, l.vornamen, ereignisname,
                                                   QStringLiteral(" "), x.ortstext, false);
        neu.erfasst = neu.geaendert = jetzt.toDouble();
        neu.marker = o.neue_markieren;
        const qint64 z = Saetze::Ereignisse::einfuegen(kd, neu);
        Saetze::Verknuepfungen::ereignisperson_verbinden(kd, z, e.person, QStringLiteral("d"));
    }
    punkt(o, "ereignisse");

    Kekule_von_Kind(kd, e.person);
    // Geburt_plausibel gets just the connection and the number, so it has to run after the writes
    // above to see the new dates and events, within the same transaction.
    b.plausgeburt = Datenbankmodul::Geburt_plausibel(kd, e.person);
    Saetze::Personen::plausgeburt_setzen(kd, e.person, b.plausgeburt);
    punkt(o, "abgeleitet");
    t.commit();

    // The person is stored from here on; an error in the check or the lookup below no longer
    // undoes the save.
    b.listname = s.listname;
    // A death before the birth the user chose to save is not reported again.
    b.lebenslauf_meldung = Lebenslauf_pruefen(kd, e.person, e.tod_vor_geburt ? std::vector<int>{9912} : std::vector<int>{});
    // The lookup itself is reached when the option is on, a query is installed and the open
    // database is the user's own. Only the result 2 (hits) leads on, and then a person already
    // marked by Onlineabfrage_merken is not asked about again.
    if (o.online_abfragen && o.online && o.online->eigene_Datenbank() &&
        o.online->Person_abfragen(e.person, o.genauigkeit, true) == 2)
        b.online_fragen = !Saetze::Personen::lesen(kd, e.person).value_or(Saetze::Person{}).onlineabfrage;
    return b;
}

void Onlineabfrage_merken(db::Database& kd, qint64 person)
{
    if (std::optional<Saetze::Person> p = Saetze::Personen::lesen(kd, person)) {
        // The whole row is read and written back with just the mark changed; a person no longer
        // there is passed over.
        p->onlineabfrage = -1;
        Saetze::Personen::speichern(kd, *p);
    }
}

}  // namespace ZIVIR1
