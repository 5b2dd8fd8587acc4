/*
 * Creates, links, checks and deletes persons and their relatives in the family database, and works
 * out whom the relatives picker offers. For the picker, the year spans from the settings turn the
 * person's dates into a date window and into limits for the birth year; the filter built from the
 * controls is then narrowed by those limits and turned into a query. Chosen relatives are checked
 * against the person's own line and written back as a whole list. Linking, saving and deleting
 * each run in a transaction of their own, while the marriage event is written inside its caller's.
 */
#include "verwandte.h"

#include "person_speichern.h"

#include "genealogy/datum.h"
#include "genealogy/ereignistext.h"
#include "genealogy/verknuepfung.h"

#include "base/datenbankmodul.h"
#include "base/saetze/ereignis_satz.h"
#include "base/saetze/ereignisse.h"
#include "base/saetze/namen.h"
#include "base/saetze/familien.h"
#include "base/saetze/online.h"
#include "base/saetze/satz.h"
#include "base/saetze/orte.h"
#include "base/saetze/person_satz.h"
#include "base/saetze/personen.h"
#include "base/saetze/verknuepfungen.h"
#include "base/ini.h"
#include "base/programm.h"
#include "base/zivir1_text.h"
#include "sys/textzahl.h"

#include <QDateTime>

#include <algorithm>

namespace ZIVIR1 {

namespace {

int zahl(const QString& schluessel, int vorgabe)
{
    // The default goes through the same conversion from text as a stored entry.
    return textzahl::ganz(textzahl::val(INI::lesen(QStringLiteral("Ereignisse"), schluessel, QString::number(vorgabe))));
}

double jetzt()
{
    return db::toSerial(QDateTime::currentDateTime());
}

namespace P = Saetze::Personen;
namespace V = Saetze::Verknuepfungen;

// A date text that stands for a real date (not later than 01-01-3900).
std::optional<QDate> echtesDatum(const QString& text)
{
    const auto d = Datum_lesen(text.trimmed());
    // 01-01-3900 itself still counts as real. The substitute 01-01-4000 for an unknown date is a
    // readable date, so this limit is what keeps it out of the calculations.
    if (!d || *d > QDate(3900, 1, 1))
        return std::nullopt;
    return d;
}

QString neujahr(int jahr)
{
    // The year is padded to four digits, so 812 gives "01-01-0812".
    return QStringLiteral("01-01-") + QString::number(jahr).rightJustified(4, u'0');
}

int jahrDesTextes(const QString& text)
{
    const auto d = Datum_lesen(text.trimmed());
    // 4000 means unknown. The substitute text 01-01-4000 yields the same year as an unreadable
    // text, so callers need to test for one value only.
    return d ? d->year() : 4000;
}

}  // namespace

// ---- New persons and relatives -----------------------------------------------------------------

std::optional<Verwandtentyp> Verwandtentyp_lesen(const QString& typ)
{
    static const std::pair<const char*, Verwandtentyp> woerter[] = {
        {"Neu", Verwandtentyp::Neu},
        {"Vater", Verwandtentyp::Vater},
        {"Mutter", Verwandtentyp::Mutter},
        {"Ehepartner", Verwandtentyp::Ehepartner},
        {"Ehemann", Verwandtentyp::Ehemann},
        {"Ehefrau", Verwandtentyp::Ehefrau},
        {"Geschwister", Verwandtentyp::Geschwister},
        {"Kind", Verwandtentyp::Kind},
    };
    // No word at all means a new person without a link; an unknown word gives nullopt instead, so
    // that the two stay distinguishable.
    if (typ.isEmpty())
        return Verwandtentyp::Neu;
    for (const auto& [w, t] : woerter)
        if (typ == QLatin1String(w))
            return t;
    return std::nullopt;
}

// Makes a person through erzeugen and links it to aktuell. Returns 0 when aktuell has no record,
// when the question about the father's side stays unanswered, or when erzeugen gives 0. A parent
// already entered is returned unchanged. *ereignis becomes nonzero only when a marriage event was
// made as well.
qint64 Verwandten_anlegen(db::Database& kd, qint64 aktuell, Verwandtentyp typ, const Person_erzeugen& erzeugen,
                          const Elternteil_fragen& als_vater, const Heiratsangaben* heirat, qint64* ereignis)
{
    if (ereignis)
        *ereignis = 0;
    // Handled before the parents are read, so a new person can be made while aktuell names no
    // record.
    if (typ == Verwandtentyp::Neu)
        return erzeugen(QString());
    const std::optional<P::Eltern> e = P::eltern(kd, aktuell);
    if (!e)
        return 0;
    const Geschlecht sex = Geschlecht_lesen(e->geschlecht);
    bool mann = sex == Geschlecht::Maennlich;
    const qint64 vater = e->vater;
    const qint64 mutter = e->mutter;
    qint64 r = typ == Verwandtentyp::Vater ? vater : typ == Verwandtentyp::Mutter ? mutter : 0;
    if (r != 0)
        return r;  // the parent there is is shown, nobody is made
    // For a spouse the word counts only while the person's sex is unknown. Otherwise the person's
    // own sex decides and the new spouse gets the opposite one. The text stays empty for
    // Ehepartner, Geschwister and Kind, which leaves the sex open to erzeugen.
    QString geschlecht;
    if (typ == Verwandtentyp::Vater)
        geschlecht = QStringLiteral("M");
    else if (typ == Verwandtentyp::Mutter)
        geschlecht = QStringLiteral("W");
    else if ((typ == Verwandtentyp::Ehemann || typ == Verwandtentyp::Ehefrau) && sex == Geschlecht::Unbekannt)
        geschlecht = typ == Verwandtentyp::Ehemann ? QStringLiteral("M") : QStringLiteral("W");
    else if (typ == Verwandtentyp::Ehemann || typ == Verwandtentyp::Ehefrau)
        geschlecht = mann ? QStringLiteral("W") : QStringLiteral("M");
    // a child's other parent: the person's only spouse
    qint64 anderer = 0;
    Geschlecht anderes = Geschlecht::Unbekannt;
    if (typ == Verwandtentyp::Kind) {
        // With two or more spouses it cannot be told who the other parent is, so anderer stays 0
        // and that parent's place is left empty.
        const std::vector<qint64> partner = V::ehepartner(kd, aktuell);
        if (partner.size() == 1 && partner.front() != aktuell)
            if (const std::optional<P::Eltern> s = P::eltern(kd, partner.front())) {
                anderer = partner.front();
                anderes = Geschlecht_lesen(s->geschlecht);
            }
    }
    // a child of a person of unknown sex: the father's side where the person is a father already
    // or the spouse is a woman, the mother's where the spouse is a man
    if (typ == Verwandtentyp::Kind && sex == Geschlecht::Unbekannt) {
        // Example for a person of unknown sex who is not yet a father: a female spouse makes mann
        // true, a male one leaves it false, and without a spouse of known sex als_vater is asked.
        mann = Als_Vater_verknuepft(kd, aktuell) || anderes == Geschlecht::Weiblich;
        if (!mann && anderes != Geschlecht::Maennlich) {
            // An absent callback counts like an unanswered question. Both end the call before
            // erzeugen has run, so no unlinked child is left behind.
            const std::optional<bool> vater = als_vater ? als_vater() : std::nullopt;
            if (!vater)
                return 0;
            mann = *vater;
        }
    }
    // a spouse of the same sex takes no parent's place
    if ((mann && anderes == Geschlecht::Maennlich) || (!mann && anderes == Geschlecht::Weiblich))
        anderer = 0;
    r = erzeugen(geschlecht);
    // Nothing is linked when nobody was made or when erzeugen returned the person itself, who
    // would otherwise become a relative of itself.
    if (r == 0 || r == aktuell)
        return r;
    db::Transaction t(kd);
    switch (typ) {
    case Verwandtentyp::Vater: P::elternteil_setzen(kd, aktuell, P::Elternteil::Vater, r); break;
    case Verwandtentyp::Mutter: P::elternteil_setzen(kd, aktuell, P::Elternteil::Mutter, r); break;
    // For a father aktuell goes into the father's place and anderer into the mother's; for a
    // mother the two are swapped. An anderer of 0 stands for no known parent.
    case Verwandtentyp::Kind: P::eltern_setzen(kd, r, mann ? aktuell : anderer, mann ? anderer : aktuell); break;
    case Verwandtentyp::Ehepartner:
    case Verwandtentyp::Ehemann:
    case Verwandtentyp::Ehefrau:
        // The marriage event follows only if the two share no event of kind 4 yet, so an existing
        // marriage is not entered twice.
        V::ehe_verbinden(kd, aktuell, r);
        if (heirat && heirat->anlegen && V::gemeinsame_ereignisse(kd, aktuell, r, 4) == 0) {
            const qint64 z = Heiratsereignis_anlegen(kd, aktuell, r, *heirat);
            if (ereignis)
                *ereignis = z;
        }
        break;
    // The sibling gets both parents as they were read at the start, including a 0 for a missing
    // one.
    case Verwandtentyp::Geschwister: P::eltern_setzen(kd, r, vater, mutter); break;
    case Verwandtentyp::Neu: break;
    }
    t.commit();
    return r;
}

Neue_Person Neue_Person_merken(db::Database& kd, qint64 person, qint64 heirat)
{
    // The record's state is kept beside the ids, so that Neue_Person_verwerfen can tell whether
    // the person has been changed since.
    return Neue_Person{person, heirat, P::stand(kd, person)};
}

// Takes back a new person, but only while the record is exactly as it was remembered. False means
// that nothing was deleted: no person was given, no state was remembered, or the record differs.
bool Neue_Person_verwerfen(db::Database& kd, const Neue_Person& n)
{
    if (n.person == 0 || n.stand.isEmpty())
        return false;
    db::Transaction t(kd);
    // Compared inside the transaction that also deletes, so the check and the deletion belong
    // together.
    if (P::stand(kd, n.person) != n.stand)
        return false;
    P::loeschen(kd, n.person);
    if (n.heirat != 0)
        Saetze::Ereignisse::loeschen(kd, n.heirat);
    t.commit();
    return true;
}

// Rebuilds the list text of an event: the front with date and kind is kept where it is well
// formed, the sentence after it is formed anew. nullopt when the event does not exist.
std::optional<QString> Ereignis_listentext_neu(db::Database& kd, const Ereignisarten& arten, qint64 ereignis)
{
    const std::optional<Saetze::Ereignis> e = Saetze::Ereignisse::lesen(kd, ereignis);
    if (!e)
        return std::nullopt;
    // The front as every writer lays it out: date, circa mark, "| ", the kind in 12, " | ".
    const QString alt = e->listentext;
    // The front has 11 + 2 + 12 + 3 = 28 characters, which puts the separators at positions 11 and
    // 25. If the text is shorter or a separator is not there, the front is built again from the
    // event's fields.
    QString kopf = alt.left(28);
    if (alt.size() < 28 || alt.mid(11, 2) != QLatin1String("| ") || alt.mid(25, 3) != QLatin1String(" | ")) {
        const Ereignisart* a = arten.finden(int(e->art));
        // The kind is padded or cut to exactly 12 characters to keep the separator at position 25;
        // an unknown kind leaves 12 blanks.
        kopf = Listendatum(e->datum_von.isNull() ? double(Datum_unbekannt) : e->datum_von.toDouble(), e->datum_von_xx, e->ca) +
               QStringLiteral("| ") + (a ? a->art : QString()).leftJustified(12, u' ', true) + QStringLiteral(" | ");
    }
    QString ort = e->ort != 0 ? Saetze::Orte::name(kd, e->ort).value_or(QString()) : QString();
    int art = 0;
    const QString satz = Ereignistext_bilden(kd, arten, ereignis, 0, Modus_Ltext, ort, QString(), QString(), art);
    // The outer cut limits the whole text to 254 characters, so behind a front of 28 at most 226
    // remain for the sentence and its closing blank.
    return textzahl::left(kopf + textzahl::left(satz, 254) + u' ', 254);
}

// Deletes a person together with the events that are theirs alone, if wanted, and rewrites the
// list texts of shared events. Returns the ids of the deleted events, an empty list when they were
// to be kept.
std::vector<qint64> Person_loeschen(db::Database& kd, qint64 person, bool eigene_ereignisse, const Ereignisarten* arten)
{
    Ereignisarten geladen;
    // Callers without event kinds get them loaded here. If that fails the deletion still goes on
    // with an empty list of kinds.
    if (!arten) {
        if (auto& e = Datenbankmodul::offen().ereignisDb) {
            try {
                geladen = Ereignisarten_laden(*e, Programm::zustand().sprache);
            } catch (const db::Error&) {
            }
        }
        arten = &geladen;
    }
    db::Transaction t(kd);
    // Must be read before the person is deleted, as it sorts the events by whether others take
    // part in them. The shared texts are rewritten after the deletion for the opposite reason.
    const P::Ereignisanteile anteile = P::ereignisanteile(kd, person);
    P::loeschen(kd, person);
    if (eigene_ereignisse)
        for (qint64 e : anteile.eigene)
            Saetze::Ereignisse::loeschen(kd, e);
    // The sentence of a shared event no longer names the person.
    for (qint64 e : anteile.geteilte)
        if (const std::optional<QString> l = Ereignis_listentext_neu(kd, *arten, e))
            Saetze::Ereignisse::listentext_schreiben(kd, e, *l);
    t.commit();
    return eigene_ereignisse ? anteile.eigene : std::vector<qint64>{};
}

// ---- Relatives picker ------------------------------------------------------------------------------

Verwandtenspannen Verwandtenspannen_laden()
{
    Verwandtenspannen s;
    // The value already in the struct serves as the default for a missing setting.
    s.elterngebvon = zahl(QStringLiteral("Elterngebvon"), s.elterngebvon);
    s.elternstarbis = zahl(QStringLiteral("Elternstarbis"), s.elternstarbis);
    s.ehepartnergebvon = zahl(QStringLiteral("Ehepartnergebvon"), s.ehepartnergebvon);
    s.ehepartnerstarbbis = zahl(QStringLiteral("Ehepartnerstarbbis"), s.ehepartnerstarbbis);
    s.kindgebvon = zahl(QStringLiteral("Kindgebvon"), s.kindgebvon);
    s.kindstarbbis = zahl(QStringLiteral("Kindstarbbis"), s.kindstarbbis);
    s.lebenserwartung = zahl(QStringLiteral("Lebenserwartung"), s.lebenserwartung);
    return s;
}

// Turns the two date boxes into the texts the picker works with. A known date wins; otherwise the
// estimated birth year stands in. With plausgeburt 1850 and a generation of 30 the substitutes are
// 01-01-1850 and 31-12-1880; with plausgeburt 0 both become 01-01-4000, meaning unknown.
std::pair<QString, QString> Verwandtenauswahl_lebensdaten(const QString& geburt_box, const QString& tod_box, int plausgeburt,
                                                          int generationenzeitraum)
{
    auto text = [&](const QString& box, const QString& ersatz) {
        const auto d = Datumsbox_lesen(box);
        if (box != QLatin1String("__-__-____") && !box.trimmed().isEmpty() && d && d->first != Datum_unbekannt)
            return Datumtext(double(d->first), u'-');
        return plausgeburt != 0 ? ersatz : QStringLiteral("01-01-4000");
    };
    return {text(geburt_box, QStringLiteral("01-01-%1").arg(plausgeburt, 4, 10, QChar(u'0'))),
            text(tod_box, QStringLiteral("31-12-%1").arg(plausgeburt + generationenzeitraum, 4, 10, QChar(u'0')))};
}

// Proposes the date window for the picker's filter. The start is reckoned from the birth and the
// end from the death, each falling back on the other date with 36500 days, about a hundred years.
// With neither date no estimate replaces the empty masks.
Datumsfenster Verwandten_datumsfenster(Verwandtenart art, const QString& geburt, const QString& tod, const Verwandtenspannen& sp,
                                       const QDate& heute)
{
    int von = 0, bis = 0;
    switch (art) {
    case Verwandtenart::Vater:
    case Verwandtenart::Mutter: von = sp.elterngebvon, bis = sp.elternstarbis; break;
    case Verwandtenart::Ehepartner: von = sp.ehepartnergebvon, bis = sp.ehepartnerstarbbis; break;
    case Verwandtenart::Kinder: von = sp.kindgebvon, bis = sp.kindstarbbis; break;
    }
    const auto g = echtesDatum(geburt), t = echtesDatum(tod);
    Datumsfenster f{QStringLiteral("__-__-____"), QStringLiteral("__-__-____")};
    if (g)
        f.von = neujahr(g->addDays(365LL * von).year());
    else if (t)
        f.von = neujahr(t->addDays(-36500).year());
    if (t)
        f.bis = neujahr(t->addDays(365LL * bis).year());
    else if (g)
        f.bis = neujahr(g->addDays(36500).year());
    // An end in the future is drawn back to the next New Year: for any day in 2020 it becomes
    // 01-01-2021.
    if (const auto b = Datum_lesen(f.bis); b && *b > heute)
        f.bis = neujahr(heute.year() + 1);
    return f;
}

// Gives the range of birth years in which a relative of this kind is plausible; y is the person's
// birth year. Only parents also get an earliest death date.
Plausibilitaetsgrenzen Verwandten_grenzen(Verwandtenart art, int y, int todesjahr, const Verwandtenspannen& sp,
                                          const QDate& heute)
{
    Plausibilitaetsgrenzen g;
    switch (art) {
    case Verwandtenart::Vater:
    case Verwandtenart::Mutter:
        // The child spans are applied backwards from the child. With spans of 15 and 60 and y =
        // 1900, a parent is born between 1840 and 1885.
        g.von = y - sp.kindstarbbis;
        g.bis = y - sp.kindgebvon;
        g.tod_ab = Serial_aus_Datum(QDate(y - sp.kindgebvon, 1, 1));
        break;
    case Verwandtenart::Ehepartner:
        g.von = y + sp.ehepartnergebvon;
        // A spouse must be at least about 15 years old today. With y = 2000, a span of 20 and the
        // year 2020, the end is min(2020, 2005) = 2005.
        g.bis = std::min(y + sp.ehepartnerstarbbis, heute.year() - 15);
        break;
    case Verwandtenart::Kinder:
        g.von = y + sp.kindgebvon;
        // Children can be born up to the person's death year. A year below 300 or the 4000 for
        // unknown cannot serve as a limit, so the end is then estimated: y = 1850 with 50 and 80
        // gives 1980.
        g.bis = todesjahr < 300 || todesjahr == 4000 ? y + sp.elternstarbis + sp.lebenserwartung : todesjahr;
        break;
    }
    return g;
}

// Returns the limits the candidate breaks, for use in a message, or nullopt when there is no
// objection. That also covers cases that cannot be judged: spouses, an unknown birth year on
// either side, or a candidate without a record.
std::optional<Plausibilitaetsgrenzen> Verwandtenalter_unplausibel(db::Database& kd, qint64 kandidat, Verwandtenart art,
                                                                  const QString& geburt, const QString& tod,
                                                                  const Verwandtenspannen& sp, const QDate& heute)
{
    const int y = jahrDesTextes(geburt);
    if (art == Verwandtenart::Ehepartner || y == 4000)
        return std::nullopt;
    const std::optional<Saetze::Person> k = Saetze::Personen::lesen(kd, kandidat);
    if (!k)
        return std::nullopt;
    const auto bekannt = [](const db::Value& v, const QString& maske) -> std::optional<double> {
        // The mask has to be looked at too, since a stored number alone does not show that the
        // date is unknown.
        if (v.isNull() || maske == Maske_unbekannt || kein_Datum(v.toDouble()))
            return std::nullopt;
        return v.toDouble();
    };
    // The estimated year is only the fallback; a known and valid birth date replaces it.
    int jahr = int(k->plausgeburt);
    if (const auto g = bekannt(k->geburtsdatum, k->geburt_xx); g && Datum_aus_Serial(*g).isValid())
        jahr = Datum_aus_Serial(*g).year();
    if (jahr <= 0 || jahr == 4000)
        return std::nullopt;
    const Plausibilitaetsgrenzen g = Verwandten_grenzen(art, y, jahrDesTextes(tod), sp, heute);
    const auto t = bekannt(k->sterbedatum, k->sterbe_xx);
    // A candidate without a known death date is not held to the earliest death.
    const bool zu_frueh_gestorben = g.tod_ab && t && *t < double(*g.tod_ab);
    if (jahr >= g.von && jahr <= g.bis && !zu_frueh_gestorben)
        return std::nullopt;
    return g;
}

Saetze::Personenfilter Kandidaten_zeile(const QString& suchtext, bool nur_markierte, bool maennlich, bool weiblich,
                                        const QString& von_box, const QString& bis_box)
{
    using F = Saetze::Personenfilter;
    F f;
    QString such = suchtext;
    f.suche(Suchmuster_bilden(such));
    if (nur_markierte)
        f.marker();
    f.geschlecht(maennlich, weiblich);
    // An empty box or an unknown date leaves that end of the life span open.
    const auto tag = [](const QString& box) -> std::optional<qint64> {
        const auto d = Datumsbox_lesen(box);
        return d && d->first != Datum_unbekannt ? std::optional<qint64>(d->first) : std::nullopt;
    };
    return f.lebenszeit(tag(von_box), tag(bis_box));
}

Abfrage Kandidaten_abfrage(const Kandidatenfilter& f)
{
    // Works on a copy, so the caller's filter stays free of the conditions added here and can be
    // used again.
    Saetze::Personenfilter k = f.zeile;
    k.ohne(f.person);
    if (f.plausibel) {
        const Plausibilitaetsgrenzen g =
            Verwandten_grenzen(f.art, jahrDesTextes(f.geburt), jahrDesTextes(f.tod), f.spannen, f.heute);
        k.plausgeburt(g.von, g.bis);
        if (g.tod_ab)
            k.gestorben_ab(*g.tod_ab);
        // A child is offered only while the parent's place that the person would take is free.
        if (f.art == Verwandtenart::Kinder)
            k.elternteil_frei(f.person);
        // Nobody in the person's own line is offered where the picker would refuse him.
        const bool eltern = f.art == Verwandtenart::Vater || f.art == Verwandtenart::Mutter;
        // The first flag is off for parents and the second for children, while a spouse has both
        // on. This mirrors Verwandten_pruefen: ancestors may become parents, descendants may
        // become children, but neither may become a spouse.
        k.ohne_linie(f.person, !eltern, f.art != Verwandtenart::Kinder);
    }
    Abfrage a;
    // Building the SQL also fills the values, so text and parameters come from the same call and
    // match in order.
    a.sql = k.abfrage(a.werte);
    return a;
}

bool Als_Vater_verknuepft(db::Database& kd, qint64 person)
{
    return P::ist_vater(kd, person);
}

std::vector<qint64> Verwandte_laden(db::Database& kd, qint64 person, Verwandtenart art, bool maennlich)
{
    std::vector<qint64> l;
    // Leaves out the person itself, ids without a record and repeated ids, and keeps the order in
    // which the database gave the rest.
    auto dazu = [&](qint64 n) {
        if (n != person && P::vorhanden(kd, n) && std::find(l.begin(), l.end(), n) == l.end())
            l.push_back(n);
    };
    switch (art) {
    case Verwandtenart::Vater:
    case Verwandtenart::Mutter:
        if (const auto e = P::eltern(kd, person))
            dazu(art == Verwandtenart::Vater ? e->vater : e->mutter);
        break;
    case Verwandtenart::Ehepartner:
        for (qint64 s : V::ehepartner(kd, person))
            dazu(s);
        break;
    case Verwandtenart::Kinder:
        // Children are found through the parent's place that fits the person's sex, so a wrong
        // maennlich would search the other column.
        for (qint64 k : P::kinder(kd, person, maennlich ? P::Elternteil::Vater : P::Elternteil::Mutter))
            dazu(k);
        break;
    }
    return l;
}

Heiratsangaben Heiratsangaben_laden(Datenbankmodul::Offen& offen)
{
    Heiratsangaben h;
    // Only the exact text "1" switches the automatic marriage event on, whereas the marker below
    // accepts any number other than 0.
    h.anlegen =
        INI::lesen(QStringLiteral("Ansicht"), QStringLiteral("Ehepartnerauto2"), QStringLiteral("1")) == QLatin1String("1");
    h.marker =
        textzahl::val(INI::lesen(QStringLiteral("Ansicht"), QStringLiteral("NeueMarkieren"), QStringLiteral("1"))) != 0 ? 1 : 0;
    // Without the event kinds, or if loading them fails, the name and the text stay as the struct
    // sets them; anlegen is not affected.
    if (auto& e = offen.ereignisDb) {
        try {
            const Ereignisarten arten = Ereignisarten_laden(*e, QStringLiteral("Deutsch"));
            if (const Ereignisart* a = arten.finden(4)) {
                h.artname = a->art;
                h.text_nach = a->text_nach;
            }
        } catch (const db::Error&) {
        }
    }
    return h;
}

// Writes a marriage event without a date for p and s and returns its id. It opens no transaction,
// so the callers here hold one that also covers the link between the spouses.
qint64 Heiratsereignis_anlegen(db::Database& kd, qint64 p, qint64 s, const Heiratsangaben& h)
{
    // Eleven blanks take the place of the date and circa mark, so the front is again 11 + 2 + 12 +
    // 3 = 28 characters and Ereignis_listentext_neu can keep it.
    const QString listentext =
        textzahl::left(QString(11, u' ') + QStringLiteral("| ") + h.artname.leftJustified(12, u' ', true) +
                           QStringLiteral(" | ") + P::vollname(kd, p) + u' ' + h.text_nach + P::vollname(kd, s),
                       254);
    Saetze::Ereignis e;
    e.art = 4;
    e.level = db::Value(1);
    // With no date known, the range runs from the lower limit to the unknown date, and both ends
    // carry the same mask.
    e.datum_von = db::Value(Datum_Untergrenze);
    e.datum_bis = db::Value(Datum_unbekannt);
    e.datum_von_xx = e.datum_bis_xx = QStringLiteral("XXX_______");
    e.ca = QStringLiteral("      ");
    e.kurztext = e.text = e.grund = QStringLiteral(" ");
    e.listentext = listentext;
    e.chronik = QStringLiteral("K");
    e.erfasst = e.geaendert = jetzt();
    e.marker = h.marker;
    const qint64 z = Saetze::Ereignisse::einfuegen(kd, e);
    // The links need the new event's id and so come after the insert.
    for (qint64 x : {p, s})
        V::ereignisperson_verbinden(kd, z, x, QStringLiteral("d"));
    return z;
}

// Replaces the stored relatives of one kind by liste and returns the marriage events made on the
// way, which is an empty list for parents and children.
std::vector<qint64> Verwandte_speichern(db::Database& kd, qint64 person, bool maennlich, Verwandtenart art,
                                        const std::vector<qint64>& liste, const Heiratsangaben& h)
{
    std::vector<qint64> neu;
    const P::Elternteil als = maennlich ? P::Elternteil::Vater : P::Elternteil::Mutter;
    db::Transaction t(kd);
    switch (art) {
    case Verwandtenart::Vater:
    case Verwandtenart::Mutter:
        // Just the first entry counts, as there is one father and one mother. An empty list writes
        // 0 and so clears the place.
        P::elternteil_setzen(kd, person, art == Verwandtenart::Vater ? P::Elternteil::Vater : P::Elternteil::Mutter,
                             liste.empty() ? qint64(0) : liste.front(), jetzt());
        break;
    case Verwandtenart::Kinder:
        // All children are released first and those in the list linked again, so a child removed
        // from the list loses this parent.
        P::kinder_loesen(kd, person, als);
        for (qint64 k : liste)
            P::elternteil_setzen(kd, k, als, person, jetzt());
        break;
    case Verwandtenart::Ehepartner:
        V::ehepartner_setzen(kd, person, liste);
        // Spouses who already share an event of kind 4 get no second one, so saving the same list
        // again adds nothing.
        if (h.anlegen)
            for (qint64 s : liste)
                if (V::gemeinsame_ereignisse(kd, s, person, 4) == 0)
                    neu.push_back(Heiratsereignis_anlegen(kd, person, s, h));
        P::geaendert_setzen(kd, person, jetzt());
        break;
    }
    t.commit();
    return neu;
}

// Keeps the family tree free of loops: a descendant cannot become a parent, nor an ancestor a
// child. A spouse is tested in both directions. The result names what the candidate is to the
// person.
Verwandtenpruefung Verwandten_pruefen(db::Database& kd, qint64 person, qint64 kandidat, Verwandtenart art)
{
    // The order of the two ids decides the question: here it is whether the candidate descends
    // from the person, in the test for children the reverse.
    if ((art == Verwandtenart::Vater || art == Verwandtenart::Mutter) && Saetze::Personen::ist_nachkomme(kd, kandidat, person))
        return Verwandtenpruefung::Nachkomme;
    if (art == Verwandtenart::Kinder && Saetze::Personen::ist_nachkomme(kd, person, kandidat))
        return Verwandtenpruefung::Vorfahr;
    if (art == Verwandtenart::Ehepartner) {
        if (Saetze::Personen::ist_nachkomme(kd, kandidat, person))
            return Verwandtenpruefung::Nachkomme;
        if (Saetze::Personen::ist_nachkomme(kd, person, kandidat))
            return Verwandtenpruefung::Vorfahr;
    }
    return Verwandtenpruefung::Erlaubt;
}

// Gives the number of the message for a refusal, 0 when there is none. Parents are refused only as
// descendants and children only as ancestors, so one pair of texts serves both; spouses have their
// own.
int Verwandtenverbot_text(Verwandtenpruefung pr, Verwandtenart art)
{
    if (pr == Verwandtenpruefung::Erlaubt)
        return 0;
    const bool nachkomme = pr == Verwandtenpruefung::Nachkomme;
    if (art == Verwandtenart::Ehepartner)
        return nachkomme ? 8225 : 8226;
    return nachkomme ? 8221 : 8222;
}

// Finds who holds the parent's place that person would take over for this child. 0 means nobody is
// displaced: the place is empty, person already holds it, or the child has no record.
qint64 Bisheriger_Elternteil(db::Database& kd, qint64 kind, qint64 person, bool maennlich)
{
    const auto e = Saetze::Personen::eltern(kd, kind);
    if (!e)
        return 0;
    const qint64 p = maennlich ? e->vater : e->mutter;
    return p == person ? 0 : p;
}

}  // namespace ZIVIR1
