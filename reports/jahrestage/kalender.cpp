/*
 * Collects the events of one kind for a list of persons and prints them as a calendar ordered by
 * day and month, whatever their year. sammeln() returns small entries of event, date and person;
 * kalender_drucken() later reads the event fields for them, sorts the entries into one slot per
 * day and walks through a model year. An event that has disappeared between the two steps is
 * skipped. The calendar's texts are kept in an ini file, with the introduction in a file of its
 * own. The element numbers in einstellungen(), seite() and the printing code have to agree.
 */
#include "kalender.h"

#include "reports/lists/bausteine.h"
#include "reports/lists/standard.h"

#include "reportframe/dokumentlauf.h"
#include "reportframe/allgemein.h"
#include "reportframe/druckelemente.h"
#include "reportframe/modul.h"

#include "base/datenbankmodul.h"
#include "base/ini.h"
#include "base/saetze/ereignisse.h"
#include "base/sprachemodul.h"
#include "genealogy/datum.h"
#include "print/control.h"
#include "sys/textzahl.h"

#include <QDate>
#include <QHash>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cmath>

namespace Jahrestage {

using Sprachemodul::T;
using namespace Listen;

namespace {

// sammeln() takes only entries whose von_xx equals this text exactly; a date with any other mask
// is left out.
const QString Leer = QStringLiteral("__________");

double jahr200()
{
    return double(ZIVIR1::Serial_aus_Datum(QDate(200, 1, 1)));
}

// Rounds down instead of cutting off, which matters for serials below zero: -10.25 becomes -11,
// where a cast would give -10. The sorting in sammeln() uses the same rounding.
QDate datum_von(double serial)
{
    return ZIVIR1::Datum_aus_Serial(std::floor(serial));
}

// Writes text across columns 1 to 4 of row r in the look of element e. The table is enlarged only
// when r lies beyond its last row, so an existing row can be filled as well. The row number is
// returned for further settings on it.
int zeile_spannend(print::Control& pv, int r, const QString& text, int e)
{
    if (r > pv.tableCell(print::Rows).toInt())
        pv.setTableCell(print::Rows, 0, 0, r);
    pv.setTableCell(print::ColSpan, r, 1, 4);
    Modul::zelle_formatieren(pv, r, 1, e);
    pv.setTableCell(print::Text, r, 1, text);
    return r;
}

}  // namespace

Texte texte_laden(const QString& ordner)
{
    const QString d = ordner + u'/' + Inidatei;
    Texte t;
    // A missing entry yields -1, which no list position matches, so the window falls back to its
    // default kind.
    t.art =
        textzahl::ganz(textzahl::val(INI::ini_lesen(d, QStringLiteral("Ereignis"), QStringLiteral("Art"), QStringLiteral("-1"))));
    t.jederTag = textzahl::val(INI::ini_lesen(d, QStringLiteral("Titel"), QStringLiteral("Jeder_Tag"), QStringLiteral("0"))) != 0;
    t.kopfzeile = INI::ini_lesen(d, QStringLiteral("Texte"), QStringLiteral("Kopfzeile"), QString());
    t.fusszeile = INI::ini_lesen(d, QStringLiteral("Texte"), QStringLiteral("Fusszeile"), QString());
    t.titel = INI::ini_lesen(d, QStringLiteral("Texte"), QStringLiteral("Titel"), QString());
    QFile f(ordner + u'/' + Einleitungsdatei);
    if (f.open(QIODevice::ReadOnly))
        t.einleitung = einleitung_lesen(QString::fromUtf8(f.readAll()));
    return t;
}

void texte_speichern(const QString& ordner, const Texte& t)
{
    const QString d = ordner + u'/' + Inidatei;
    INI::ini_schreiben(d, QStringLiteral("Texte"), QStringLiteral("Kopfzeile"), t.kopfzeile);
    INI::ini_schreiben(d, QStringLiteral("Texte"), QStringLiteral("Fusszeile"), t.fusszeile);
    INI::ini_schreiben(d, QStringLiteral("Texte"), QStringLiteral("Titel"), t.titel);
    INI::ini_schreiben(d, QStringLiteral("Titel"), QStringLiteral("Jeder_Tag"),
                       t.jederTag ? QStringLiteral("1") : QStringLiteral("0"));
    INI::ini_schreiben(d, QStringLiteral("Ereignis"), QStringLiteral("Art"), QString::number(t.art));
    QFile f(ordner + u'/' + Einleitungsdatei);
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        f.write(einleitung_feld(t.einleitung).toUtf8());
}

// Puts the text in quotes and doubles the quotes inside it: a"b is stored as "a""b" followed by a
// line break. einleitung_lesen() reverses this, so the two must change together.
QString einleitung_feld(const QString& text)
{
    QString t = text;
    t.replace(u'"', QStringLiteral("\"\""));
    return u'"' + t + QStringLiteral("\"\r\n");
}

QString einleitung_lesen(const QString& inhalt)
{
    // Content without an opening quote is taken as plain text, less its trailing line breaks.
    if (!inhalt.startsWith(u'"')) {
        QString t = inhalt;
        while (t.endsWith(u'\n') || t.endsWith(u'\r'))
            t.chop(1);
        return t;
    }
    QString t;
    for (int i = 1; i < inhalt.size(); ++i) {
        if (inhalt[i] == u'"') {
            // A doubled quote stands for one quote in the text, and a single one ends the field.
            // From "a""b" the loop takes a, then one quote, then b, and stops at the last quote;
            // whatever follows is ignored.
            if (i + 1 < inhalt.size() && inhalt[i + 1] == u'"') {
                t += u'"';
                // Steps over the second quote of the pair, which would otherwise be read as the
                // end of the field.
                ++i;
                continue;
            }
            break;
        }
        t += inhalt[i];
    }
    return t;
}

// Returns the matching events of the given persons in date order. Both branches apply the same
// test and differ only in how they read. fortschritt, if set, receives each person's position in
// the list before that person's entries are added.
std::vector<Eintrag> sammeln(db::Database& kd, const std::vector<qint64>& personen, int art,
                             const std::function<void(int)>& fortschritt)
{
    std::vector<Eintrag> r;
    const double ausgeschlossen = jahr200();
    // An entry counts if its mask is the blank one, its kind matches and it has a usable date.
    // Zero, values from Datum_unbekannt upwards and the first day of the year 200 are turned away;
    // that day is compared without the fraction.
    auto passt = [&](const Saetze::Ereignisse::Lebenslaufeintrag& e) {
        return e.von_xx == Leer && e.art == art && std::floor(e.datum_von) != ausgeschlossen && e.datum_von != 0 &&
               e.datum_von < ZIVIR1::Datum_unbekannt;
    };
    auto nehmen = [&](const Saetze::Ereignisse::Lebenslaufeintrag& e, qint64 person) {
        if (passt(e))
            r.push_back({e.nummer, e.datum_von, person});
    };
    if (personen.size() >= 10000) {
        // Many persons: the kind's events of everyone read at once (only the entries they give
        // kept, by person), then taken person by person.
        std::vector<Eintrag> alle;
        Saetze::Ereignisse::lebenslaeufe(kd, art, [&](qint64 person, const Saetze::Ereignisse::Lebenslaufeintrag& e) {
            if (passt(e))
                alle.push_back({e.nummer, e.datum_von, person});
        });
        // One range per person is enough only if the entries of a person arrive one after another.
        // Persons 7, 7, 9 give 7 the range [0, 2) and 9 the range [2, 3).
        QHash<qint64, std::pair<size_t, size_t>> bereiche;  // person -> its entries [from, to)
        for (size_t i = 0; i < alle.size(); ++i) {
            auto& b = bereiche[alle[i].person];
            // A new range starts as (0, 0), and a used one ends at 1 or more, so an end of zero
            // marks the person's first entry.
            if (b.second == 0)
                b.first = i;
            b.second = i + 1;
        }
        for (size_t i = 0; i < personen.size(); ++i) {
            if (fortschritt)
                fortschritt(int(i));
            // A person without matching events gets the range (0, 0), and the insert below adds
            // nothing.
            const auto b = bereiche.value(personen[i]);
            r.insert(r.end(), alle.begin() + qsizetype(b.first), alle.begin() + qsizetype(b.second));
        }
    } else {
        Saetze::Ereignisse::Lebenslaufleser leser(kd);
        for (size_t i = 0; i < personen.size(); ++i) {
            if (fortschritt)
                fortschritt(int(i));
            for (const Saetze::Ereignisse::Lebenslaufeintrag& e : leser.lebenslauf(personen[i]))
                nehmen(e, personen[i]);
        }
    }
    // Sorts by whole days including the year. Being stable, it keeps the order of the persons
    // within the same date. The calendar later splits this sequence by day, so on 1 May an event
    // of 1790 comes before one of 1850.
    std::stable_sort(r.begin(), r.end(),
                     [](const Eintrag& a, const Eintrag& b) { return std::floor(a.datum) < std::floor(b.datum); });
    return r;
}

Modul::Berichtsangabe einstellungen()
{
    using Modul::element;
    using Modul::schrift;
    Modul::Berichtsangabe b;
    const char* f = "#False#";
    const char* g = "#False";
    const char* w = "#True#";
    b.elemente.push_back(element("Titel", 1, schrift("Arial", "15", w, w, f, f), true));
    b.elemente.push_back(element("Einleitung", 2, schrift("Arial", "10", f, g, f, f), true));
    b.elemente.push_back(element("Titelmonat", 5, schrift("Arial", "20", w, w, f, f), true));
    b.elemente.push_back(element("Header", 8, schrift("Arial", "8", f, g, f, f), true));
    b.elemente.push_back(element("Footer", 9, schrift("Arial", "8", f, g, f, f), true));
    b.elemente.push_back(element("Ereignisdatum", 11, schrift("Arial", "8", f, g, f, f), true));
    b.elemente.push_back(element("Ereignistext", 12, schrift("Arial", "8", f, g, f, f), true));
    Modul::Elementangabe bild;
    bild.abschnitt = QStringLiteral("Ereignisbild");
    // No font belongs to this section, only the switch that ereignis_drucken() reads as
    // Bildprint[1]; its default of 1 prints the pictures.
    bild.weitere = {{QStringLiteral("Bildprint"), Modul::Schluessel::Bildprint, 1, QStringLiteral("1")}};
    b.elemente.push_back(bild);
    Modul::Elementangabe diverse;
    diverse.abschnitt = QStringLiteral("Diverse");
    // The number of blank rows around an entry, 0 by default.
    diverse.weitere = {{QStringLiteral("Ereignisabstand"), Modul::Schluessel::Leerzeilen, 0, QStringLiteral("0")}};
    b.elemente.push_back(diverse);
    return b;
}

Modul::Initseite seite()
{
    Modul::Initseite s;
    Modul::Initelement leerzeilen;
    leerzeilen.art = Modul::Initelement::Leerzeilenliste;
    leerzeilen.text = 1418;
    leerzeilen.tip = 76;
    s.elemente = {eintrag(8, 801, 0),   eintrag(1, 860, 0), eintrag(2, 861, 0), eintrag(5, 1415, 0), eintrag(11, 1416, 0),
                  eintrag(12, 1417, 0), leerzeilen,         bildschalter(1),    eintrag(9, 821, 0)};
    s.kopf = 8;
    s.fuss = 9;
    s.kopftitel = 1400;
    return s;
}

// Returns an empty text when no heading is due. zuletzt is the day of the last printed entry and
// invalid before the first, which therefore gets a heading. After 1 May, an entry on 3 May gets
// "03." and the month name with jederTag, and nothing without it, as the month is unchanged.
QString ueberschrift(const QDate& tag, const QDate& zuletzt, bool jederTag)
{
    if (zuletzt.isValid() && tag == zuletzt)
        return QString();
    if (jederTag)
        return tag.toString(QStringLiteral("dd.")) + u' ' + T(1430 + tag.month());
    if (!zuletzt.isValid() || zuletzt.month() != tag.month())
        return T(1430 + tag.month());
    return QString();
}

// With a heading for each day, only the year is needed here, followed by ca: "1850 um". Otherwise
// the full masked date is given, with ca in front of it.
QString datumsspalte(double datum, const QString& maske, const QString& ca, bool jederTag)
{
    const QString c = textzahl::trim(ca);
    if (jederTag) {
        const QString j = QString::number(datum_von(datum).year());
        return c.isEmpty() ? j : j + u' ' + c;
    }
    QString t = ZIVIR1::Datumtext(std::floor(datum), u'.');
    Modul::datum_maskieren(t, maske);
    return (c.isEmpty() ? t : c + u' ' + t).trimmed();
}

namespace {

// The fields of an entry's event that its rows print.
struct Ereignisfelder {
    double datum_von = 0;
    QString von_xx, ca;
    qint64 ort = 0, bild = 0;
};

// What a run reads once: its look-ups prepared once, the entries' events and the place names met.
struct Druckdaten {
    explicit Druckdaten(Datenbankmodul::Offen& o) : offen(o), saetze(o) {}
    Datenbankmodul::Offen& offen;
    std::optional<Saetze::Ereignisse::Lebenslaufleser> leser;  // none without a database
    // By entry: its event's fields, none for a missing event. Read in the order of the event
    // numbers, so that the look-ups walk the table instead of jumping through it.
    std::vector<std::optional<Ereignisfelder>> ereignisse;
    Modul::Ereignissatz saetze;
    QHash<qint64, QString> orte;
    // Looks up each place once per run. Empty names are kept too, so they are not looked up again.
    QString ortsname(qint64 ort)
    {
        auto it = orte.constFind(ort);
        if (it == orte.cend())
            it = orte.insert(ort, textzahl::trim(Modul::ortsname(offen, ort)));
        return *it;
    }
};

// The rows of one entry.
void ereignis_drucken(print::Control& pv, const Texte& t, const Eintrag& x, const std::optional<Ereignisfelder>& e,
                      Druckdaten& daten)
{
    if (!e)
        return;
    const Modul::Druckelemente& d = Modul::druckelemente();
    // Blank rows are split around the entry, with the odd one going below: 3 gives one above and
    // two below. The rows above are tied to the entry, and those below are tied together except
    // for the last, where the page may break. A negative setting counts as 0.
    const int s = std::max(0, d.Leerzeilen);
    for (int i = 0; i < s / 2; ++i)
        pv.setTableCell(print::KeepWithNext, Modul::neue_zeile(pv), 0, true);
    const int r = Modul::neue_zeile(pv);
    Modul::zelle_formatieren(pv, r, 1, 11);
    pv.setTableCell(print::Text, r, 1, datumsspalte(e->datum_von, e->von_xx, e->ca, t.jederTag));
    QString ort = e->ort > 0 ? daten.ortsname(e->ort) : QString();
    Modul::zelle_formatieren(pv, r, 3, 12);
    pv.setTableCell(print::Text, r, 3, daten.saetze.mit_ort(x.ereignis, x.person, QStringLiteral("Kurztext"), ort).trimmed());
    if (d.Bildprint[1] == 1 && e->bild != 0) {
        Modul::bild_laden(daten.offen, e->bild);
        int hoehe = pv.tableCell(print::RowHeight, r, 0).toInt();
        Modul::bild_skalieren_extern(pv.tableCell(print::ColWidth, 0, 4).toInt(), hoehe);
        bildzelle(daten.offen, pv, r, 4, Modul::allgemein().Bild_original, e->bild);
    } else {
        // Without a picture the text takes over the picture column as well.
        pv.setTableCell(print::ColSpan, r, 3, 2);
    }
    for (int i = 0; i < s - s / 2; ++i) {
        const int z = Modul::neue_zeile(pv);
        if (i + 1 < s - s / 2)
            pv.setTableCell(print::KeepWithNext, z, 0, true);
    }
}

}  // namespace

bool kalender_drucken(Datenbankmodul::Offen& offen, print::Control& pv, const Texte& t, const std::vector<Eintrag>& eintraege,
                      const Lauf& l)
{
    Druckdaten daten(offen);
    // One slot per entry, at the same index as in eintraege. Without a database they all stay
    // empty, and no entry is printed.
    daten.ereignisse.resize(eintraege.size());
    if (db::Database* kd = offen.kd.get()) {
        daten.leser.emplace(*kd);
        std::vector<std::pair<qint64, size_t>> folge;
        folge.reserve(eintraege.size());
        for (size_t i = 0; i < eintraege.size(); ++i)
            folge.emplace_back(eintraege[i].ereignis, i);
        // Each pair holds the event number and the entry's index, so sorting also brings equal
        // events together. Events 40, 12, 40 become (12, 1), (40, 0), (40, 2), and slot 2 is
        // copied from slot 0 without another read.
        std::sort(folge.begin(), folge.end());
        for (size_t k = 0; k < folge.size(); ++k) {
            if (k > 0 && folge[k].first == folge[k - 1].first) {
                daten.ereignisse[folge[k].second] = daten.ereignisse[folge[k - 1].second];
                continue;
            }
            if (const auto e = daten.leser->eintrag(folge[k].first))
                daten.ereignisse[folge[k].second] = Ereignisfelder{e->datum_von, e->von_xx, e->ca, e->ort, e->bild};
        }
    }
    auto zeigen = [&](const QString& text, int prozent) {
        if (l.fortschritt)
            l.fortschritt(text, prozent);
    };
    // Header and footer in the look of element 8; the page border as it stands, no footer row
    // in an export.
    Modul::Kopfzeilen k;
    k.kopf = t.kopfzeile;
    k.fuss = t.fusszeile;
    k.schrift = 8;
    k.kopfelement = 8;
    k.seitenrand = false;
    Modul::Dokumentlauf dokument(pv, k);
    const int breite = pv.pageWidth() - pv.marginLeft() - pv.marginRight();
    // 1450 is the sum of the first two columns, 1400 and 50. Of a rest of 8000 the text gets 5333
    // and the picture column 2667; subtracting for the last one loses nothing to rounding. A page
    // that is too narrow gives 0 instead of a negative width.
    const int rest = std::max(0, breite - 1450);
    dokument.beginnen({1400, 50, rest * 2 / 3, rest - rest * 2 / 3});
    // With a header text the next row is a new one; without it the last existing row is used.
    int z = pv.tableCell(print::Rows).toInt() + (t.kopfzeile.isEmpty() ? 0 : 1);
    if (!t.titel.isEmpty()) {
        zeile_spannend(pv, z, t.titel, 1);
        z = pv.tableCell(print::Rows).toInt() + 1;
    }
    if (!t.einleitung.isEmpty()) {
        zeigen(T(803), 10);
        zeile_spannend(pv, z, t.einleitung, 2);
    }
    zeigen(T(1414), 20);
    // The entries by day of the year, each day's in their given order.
    std::vector<std::vector<const Eintrag*>> tage(13 * 32);
    for (const Eintrag& e : eintraege)
        if (const QDate d = datum_von(e.datum); d.isValid())
            tage[size_t(d.month() * 32 + d.day())].push_back(&e);
    QDate zuletzt;
    bool gestoppt = false;
    // 2004 is a leap year, so 29 February has its turn in the loop. The year itself is not
    // printed.
    const QDate ende(2004, 12, 31);
    for (QDate tag(2004, 1, 1); tag <= ende && !gestoppt; tag = tag.addDays(1)) {
        // Runs from 0 on 1 January, with 365 days left, to 1 on 31 December, which moves the
        // progress from 20 to 100.
        const double f = 1.0 - double(tag.daysTo(ende)) / 365.0;
        zeigen(T(1411) + QString::number(tag.day()) + u'.' + QString::number(tag.month()), int(20 + 80 * f));
        for (const Eintrag* eintrag : tage[size_t(tag.month() * 32 + tag.day())]) {
            const Eintrag& e = *eintrag;
            // The entry's index comes from its address, so eintraege must not change while the
            // calendar is printing.
            const size_t nummer = size_t(eintrag - eintraege.data());
            // An event gone since the collection prints nothing, not even its heading.
            if (!daten.ereignisse[nummer])
                continue;
            const QString u = ueberschrift(tag, zuletzt, t.jederTag);
            if (!u.isEmpty()) {
                Modul::neue_zeile(pv);
                const int r = zeile_spannend(pv, Modul::neue_zeile(pv), u, 5);
                // Keeps the heading on the same page as the row that follows.
                pv.setTableCell(print::KeepWithNext, r, 0, true);
            }
            ereignis_drucken(pv, t, e, daten.ereignisse[nummer], daten);
            // Set only after an entry has been printed, so a skipped event does not use up the
            // heading of its day.
            zuletzt = tag;
            // Asked after a whole entry, so a cancelled calendar does not end in the middle of
            // one.
            if (l.abbruch && l.abbruch()) {
                gestoppt = true;
                break;
            }
        }
    }
    // Also runs after a cancel, so a document that was begun is finished in either case.
    dokument.abschliessen();
    return !gestoppt;
}

QString exportdatei(const QString& datei)
{
    // The ending must match the one the window passes to dokumentdrucken.
    return exportname(datei, QStringLiteral("-Jahrestage.html"));
}

}  // namespace Jahrestage
