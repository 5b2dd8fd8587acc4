/*
 * Holds the chooser's rules as free functions that get their input as arguments and keep no state
 * between calls. One group turns the texts of the controls into a person filter and completes or
 * checks date boxes. Another derives the caption and date window of a spouse search from the
 * caller's life dates. The rest offers the roles of an event kind, loads the chosen persons,
 * changes the list in memory and writes it back inside a transaction. Database errors are left to
 * the caller.
 */
#include "personwahl.h"

#include "genealogy/datum.h"
#include "genealogy/verknuepfung.h"

#include "base/saetze/familien.h"
#include "base/saetze/ereignisse.h"
#include "base/saetze/personen.h"
#include "base/saetze/verknuepfungen.h"
#include "base/ini.h"
#include "base/programm.h"
#include "base/sprachemodul.h"
#include "sys/textzahl.h"
#include "ui/ui.h"

#include <QDateTime>

#include <algorithm>

namespace ZIVIR1 {

namespace {

using Sprachemodul::T;

using M = Personwahlmodus;

// Writes a day number with "-" between its parts, the form the date boxes use.
QString datumstext(qint64 tag)
{
    return Datumtext(double(tag), u'-');
}

// The chosen persons with their list names as the lists show them.
std::vector<Wahleintrag> wahl_zeigen(db::Database& kd, const std::vector<Saetze::Eintrag>& zeilen)
{
    std::vector<Wahleintrag> v;
    // Returns before the row reader is set up, so an empty role or family costs no further
    // reading.
    if (zeilen.empty())
        return v;
    Saetze::Personen::Listenzeilen listenzeilen(kd);
    for (const Saetze::Eintrag& z : zeilen)
        v.push_back({z.nummer, listenzeilen.zeile(z.nummer)});
    return v;
}

}  // namespace

bool Personwahl_einzeln(const Personwahlauftrag& a)
{
    // An event with number 0 is not saved yet, so there is no record to attach several persons to,
    // and the event modes fall back to a single pick.
    switch (a.modus) {
    case M::Familienform: return false;
    case M::EreignisseForm:
    case M::Kurzeingabeform: return a.ereignis == 0;
    default: return true;
    }
}

// ---- The list ----------------------------------------------------------------------------------------

Saetze::Personenfilter Personwahl_filter(const QString& suchtext, bool nur_markierte, bool maennlich, bool weiblich,
                                         const QString& von_box, const QString& bis_box, qint64 auslassen, qint64 behalten)
{
    Saetze::Personenfilter f;
    f.suche(suchtext);
    if (nur_markierte)
        f.marker();
    f.geschlecht(maennlich, weiblich);
    // An empty or unreadable box becomes nullopt and leaves that side of the range open, rather
    // than searching with the number for an unknown date.
    const auto tag = [](const QString& box) -> std::optional<qint64> {
        const qint64 t = Datumsbox_tag(box);
        return t != Datum_unbekannt ? std::optional<qint64>(t) : std::nullopt;
    };
    f.lebenszeit(tag(von_box), tag(bis_box));
    if (auslassen != 0)
        f.ohne(auslassen);
    return f.auch(behalten);
}

// ---- Dates -------------------------------------------------------------------------------------------

qint64 Datumsbox_tag(const QString& box)
{
    const auto d = Ereignis_datum_lesen(box);
    return d ? d->first : Datum_unbekannt;
}

QString Datumsbox_ergaenzen(const QString& box, bool bis)
{
    // Nothing is completed until the year has four characters without a gap: "__-__-18__" comes
    // back unchanged.
    if (box.size() != 10 || box.mid(6, 4).contains(u'_') || box.mid(6, 4).trimmed().size() != 4)
        return box;
    // The month is tested first, and an unknown month replaces the day as well: "15-__-1850"
    // becomes 31-12-1850 in a to box.
    if (box.mid(3, 2).contains(u'_'))
        return (bis ? QStringLiteral("31-12-") : QStringLiteral("01-01-")) + box.mid(6, 4);
    // A single missing digit is enough: "1_-05-1850" becomes 01-05-1850. The day is 01 in a to box
    // too, not the end of the month.
    if (box.left(2).contains(u'_'))
        return QStringLiteral("01") + box.mid(2);
    return box;
}

bool Datumsbox_gueltig(const QString& box)
{
    // The empty mask is accepted because it stands for an open end of the range.
    return box == Programm::Leerdatum || Ereignis_datum_lesen(box).has_value();
}

Ehepartnerjahre Ehepartnerjahre_lesen()
{
    const auto jahre = [](const char* k, const char* v) {
        return textzahl::ganz(textzahl::val(INI::ini_lesen(Programm::programmIni(), QStringLiteral("Ereignisse"),
                                                           QString::fromLatin1(k), QString::fromLatin1(v))));
    };
    // The values fill the struct by position, so their order must match its fields. The fallback
    // texts repeat the defaults given there.
    return {jahre("Ehepartnergebvon", "-30"), jahre("Lebenserwartung", "80"), jahre("Ehepartnerstarbbis", "60")};
}

Ehepartnersuche Ehepartnersuche_bilden(const Personwahlauftrag& a, const Ehepartnerjahre& j, const QString& titel_anfang)
{
    Ehepartnersuche s;
    // Trimmed so that a missing first or last name leaves no stray blank in the caption.
    const QString name = textzahl::trim(a.vornamen + u' ' + a.nachnamen);
    s.titel = titel_anfang.endsWith(u' ') || name.isEmpty() ? titel_anfang + name : titel_anfang + u' ' + name;
    // A row's date counts when it reads as a date; the second row stands in for an empty first.
    const auto lebensdatum = [&a](int erste) -> std::pair<qint64, QString> {
        // Called with 0 for birth and 3 for death, so rows 0 and 1 or rows 3 and 4 are tried; row
        // 2 is not used. The box text is returned too, for the caption.
        for (int i : {erste, erste + 1}) {
            const qint64 t = Datumsbox_tag(a.lebensdaten[i]);
            if (t != Datum_unbekannt)
                return {t, a.lebensdaten[i]};
        }
        return {Datum_unbekannt, QString()};
    };
    const auto [geburt, geburtstext] = lebensdatum(0);
    const auto [tod, todestext] = lebensdatum(3);
    // Leap days are not counted: 30 years are 10950 days, about a week less than on the calendar.
    const qint64 tage = 365;
    if (geburt != Datum_unbekannt) {
        // With the default -30 the window starts 10950 days before the birth.
        s.von_box = datumstext(geburt + j.gebvon * tage);
        s.titel += QStringLiteral(" *") + geburtstext;
    } else if (tod != Datum_unbekannt) {
        // Without a birth date it is estimated from the death: with 80 and -30 the window starts
        // 110 * 365 = 40150 days before the death. The caption gets no birth mark, as the date is
        // not known.
        s.von_box = datumstext(tod - j.lebenserwartung * tage + j.gebvon * tage);
    }
    if (tod != Datum_unbekannt) {
        s.bis_box = datumstext(tod + j.starbbis * tage);
        s.titel += QStringLiteral(" \u2020") + todestext;
    } else if (geburt != Datum_unbekannt) {
        // Without a death date the end is the birth plus lifetime plus margin: (80 + 60) * 365 =
        // 51100 days with the defaults. If both dates are unknown, both boxes keep the empty mask.
        s.bis_box = datumstext(geburt + (j.lebenserwartung + j.starbbis) * tage);
    }
    return s;
}

// ---- Roles and the chosen persons ------------------------------------------------------------------

std::vector<Wahlart> Wahlarten_bilden(const QString& personenarten)
{
    std::vector<Wahlart> v{{1782, 0}, {1784, -1}};
    // The numbers are looked for as plain text, so the separators do not matter: a text with 1801
    // and 1805 gives the entries 1782, 1784, 1801 and 1805. The item data equals the text number.
    for (int n = 1801; n <= 1897; n += 2)
        if (personenarten.contains(QString::number(n)))
            v.push_back({n, n});
    return v;
}

Ereignisartrollen Ereignisartrollen_lesen(db::Database& kd, db::Database* ereignisdb, const QString& sprache, qint64 ereignis)
{
    Ereignisartrollen r;
    const std::optional<qint64> art = Saetze::Ereignisse::art(kd, ereignis);
    if (!art || !ereignisdb || !ereignisdb->hasTable(sprache))
        return r;
    QString tabelle = sprache;
    // The language names the table, and a table name cannot be a bound parameter. It is therefore
    // put in quotes with inner quotes doubled, after hasTable() has found it.
    tabelle.replace(u'"', QStringLiteral("\"\""));
    auto ds = ereignisdb->openDynaset(
        QStringLiteral("SELECT Personenarten, maxhauptpersonen FROM \"%1\" WHERE [Index] = ?1 ORDER BY rowid").arg(tabelle),
        {db::Value(*art)});
    if (ds->recordCount() == 0)
        return r;
    ds->moveFirst();
    r.personenarten = ds->field(QStringLiteral("Personenarten")).text();
    r.maxhauptpersonen = int(ds->field(QStringLiteral("maxhauptpersonen")).toInt());
    return r;
}

std::vector<Wahleintrag> Familienwahl_laden(db::Database& kd, qint64 familie)
{
    return wahl_zeigen(kd, Saetze::Verknuepfungen::familienmitglieder(kd, familie));
}

std::vector<Wahleintrag> Rollenwahl_laden(db::Database& kd, qint64 ereignis, int rolle)
{
    return wahl_zeigen(kd, Saetze::Verknuepfungen::rollenpersonen(kd, ereignis, Rolle_aus_Nummer(rolle)));
}

void Familienwahl_speichern(db::Database& kd, qint64 familie, const std::vector<Wahleintrag>& wahl)
{
    std::vector<qint64> personen;
    for (const Wahleintrag& e : wahl)
        personen.push_back(e.person);
    // The numbers are gathered first, so the transaction spans just the rewrite. If that throws,
    // commit() is not reached and the old members remain.
    db::Transaction t(kd);
    Saetze::Familien::mitglieder_setzen(kd, familie, personen);
    t.commit();
}

void Rollenwahl_speichern(db::Database& kd, qint64 ereignis, int rolle, const std::vector<Wahleintrag>& wahl)
{
    const QString buchstabe = Rolle_aus_Nummer(rolle);
    // A role without a letter is refused before the transaction begins. Personform::ok() shows the
    // error and stays open.
    if (buchstabe.isEmpty())
        throw db::Error{db::ErrGeneral, QStringLiteral("No role letter for ") + QString::number(rolle)};
    std::vector<qint64> personen;
    for (const Wahleintrag& e : wahl)
        personen.push_back(e.person);
    db::Transaction t(kd);
    // The rows of other roles stay, "D" and "d" included.
    Saetze::Verknuepfungen::rolle_setzen(kd, ereignis, buchstabe, personen);
    t.commit();
}

bool Wahl_hinzufuegen(std::vector<Wahleintrag>& wahl, const Wahleintrag& neu, bool hauptperson, int maximum,
                      const std::function<bool()>& ersetzen_fragen)
{
    // Compared by number alone, so a person whose list text has changed still counts as listed.
    if (std::any_of(wahl.begin(), wahl.end(), [&neu](const Wahleintrag& e) { return e.person == neu.person; }))
        return false;
    // With a maximum of 2 and the persons 5 and 8 listed, adding 11 asks first; a yes gives 11 and
    // 8, a no leaves the list as it was. A missing question function counts as no.
    if (hauptperson && maximum > 0 && int(wahl.size()) >= maximum) {
        if (!ersetzen_fragen || !ersetzen_fragen())
            return false;
        wahl.front() = neu;
        return true;
    }
    wahl.push_back(neu);
    return true;
}

}  // namespace ZIVIR1
