/*
 * Builds the lines of a person's life history and checks the event dates for contradictions.
 * Lebenslauf_laden turns each event into a line with a visible date range and a hidden key, sorts
 * by that key and then appends the relatives. The key is compared as plain text, so the code that
 * writes it has to keep one layout, year first and zero-filled. The check reads the events afresh:
 * Lebenslauf_befunde reduces each start date to a span of possible days and compares the spans,
 * Lebenslauf_pruefen filters the findings, and Lebenslauf_meldung makes the text.
 */
#include "lebenslauf.h"

#include "datum.h"
#include "personentext.h"
#include "tafeltext.h"
#include "verknuepfung.h"

#include "base/ini.h"
#include "base/programm.h"
#include "base/saetze/ereignisse.h"
#include "base/saetze/personen.h"
#include "base/saetze/verknuepfungen.h"
#include "base/sprachemodul.h"
#include "sys/textzahl.h"

#include <QSet>

#include <algorithm>
#include <deque>
#include <map>
#include <optional>

namespace ZIVIR1 {

namespace {

// The display text "dd-mm-yyyy" of a stored date; empty for Null, 01-01-4000 or an unknown year.
QString anzeige(const db::Value& datum, const QString& maske)
{
    if (datum.isNull())
        return QString();
    return Datum_maskieren(Datumtext(datum.toDouble(), u'-'), maske);
}

// "dd-mm-yyyy" with unknown parts as blanks, turned into "yyyy-mm-dd" with the blanks kept.
QString jahr_zuerst(const db::Value& datum, const QString& maske)
{
    QString t = anzeige(datum, maske);
    if (t.isEmpty())
        return t;
    // "__-05-1850" becomes "   05-1850", then "1850-05-  " and at last "1850-05   ". The text
    // stays ten characters long, so the positions given to mid hold whichever parts are unknown.
    t.replace(QStringLiteral("__-"), QStringLiteral("   "));
    t = textzahl::mid(t, 7, 4) + u'-' + textzahl::mid(t, 4, 2) + u'-' + textzahl::mid(t, 1, 2);
    t.replace(QStringLiteral("-  "), QStringLiteral("   "));
    return t;
}

struct Verwandter {
    QString vnamen, nnamen, daten;
};

std::optional<Verwandter> verwandter_lesen(db::Database& db, qint64 nummer)
{
    const std::optional<Saetze::Personen::Namen> n = Saetze::Personen::namen(db, nummer);
    if (!n)
        return std::nullopt;
    const std::optional<Saetze::Personen::Lebensdaten> l = Saetze::Personen::lebensdaten(db, nummer);
    return Verwandter{Rufnamen_zeigen(db, n->vnamen), n->nnamen, l ? Lebensdaten_zeigen(*l) : QString()};
}

// A date the date columns cannot hold (before Christ, before the year 200) is kept as text in
// the event's memo: shown as written and sorted by its year, before Christ first.
void textdatum_einsetzen(Lebenslaufzeile& z, const QString& memo)
{
    const QString text = Datum_als_text(memo);
    const std::optional<int> jahr = text.isEmpty() ? std::nullopt : Jahr_aus_Datumstext(text);
    if (!jahr)
        return;
    z.text = u' ' + text;
    // The year 150 gives "0150", and 44 before Christ gives 10000 - 44, so "-9956". The year -100
    // gives "-9900", which sorts ahead of it as the earlier one.
    z.zusatz = *jahr > 0 ? QString::number(*jahr).rightJustified(4, u'0')
                         : u'-' + QString::number(10000 + *jahr).rightJustified(4, u'0');
}

}  // namespace

QString Lebenslauf_sortierschluessel(const db::Value& von, const QString& von_maske, const db::Value& bis,
                                     const QString& bis_maske)
{
    auto schluessel = [](const db::Value& datum, const QString& maske) -> QString {
        if (datum.isNull())
            return QString();
        const double serial = datum.toDouble();
        const QDate d = Datum_aus_Serial(serial);
        // The mask has one place each for day, month and year, and X marks that part as unknown.
        // Without a year there is nothing to sort by, and the empty key lets the fallback below
        // take over.
        if (!d.isValid() || d.year() >= 4000 || textzahl::mid(maske, 3, 1) == QStringLiteral("X"))
            return QString();
        if (d.year() > 0)
            return Sortierdatum(serial, maske);
        // before the common era: "-" sorts ahead of every digit, and 10000 plus the year puts the
        // earlier years first
        QString t = u'-' + QString::number(10000 + d.year()).rightJustified(4, u'0');
        // The day goes in only behind a known month, so a lone day never lands in the month's
        // place.
        if (textzahl::mid(maske, 2, 1) != QStringLiteral("X")) {
            t += u'-' + QString::number(d.month()).rightJustified(2, u'0');
            if (textzahl::left(maske, 1) != QStringLiteral("X"))
                t += u'-' + QString::number(d.day()).rightJustified(2, u'0');
        }
        return t;
    };
    // An event with only an end date is placed by that date. "4000-01-01" sorts behind the keys of
    // known years, and Lebenslauf_laden compares with exactly this text.
    QString k = schluessel(von, von_maske);
    if (k.isEmpty())
        k = schluessel(bis, bis_maske);
    return k.isEmpty() ? QStringLiteral("4000-01-01") : k;
}

QString Lebenslauf_datumsbereich(const db::Value& von, const QString& von_maske, const db::Value& bis, const QString& bis_maske,
                                 const QString& ca)
{
    const QString a = jahr_zuerst(von, von_maske);
    QString b = jahr_zuerst(bis, bis_maske);
    if (b == a)
        b.clear();
    // one blank in front; the qualifier as the user typed it, before the range
    return u' ' + Datum_mit_Qualifier(a + u' ' + b, ca);
}

std::vector<Lebenslaufzeile> Lebenslauf_laden(db::Database& db, const Ereignisarten& arten, qint64 person, bool mit_verwandten)
{
    std::vector<Lebenslaufzeile> zeilen;
    for (const Saetze::Ereignis& e : Saetze::Ereignisse::der_person(db, person)) {
        Lebenslaufzeile z;
        // The letter keeps event 12 and person 12 apart as I12 and P12 in one list.
        z.schluessel = QStringLiteral("I") + QString::number(e.nummer);
        z.text = Lebenslauf_datumsbereich(e.datum_von, e.datum_von_xx, e.datum_bis, e.datum_bis_xx, e.ca);
        z.zusatz = Lebenslauf_sortierschluessel(e.datum_von, e.datum_von_xx, e.datum_bis, e.datum_bis_xx);
        // The memo is searched only when neither date column gave a year, so a proper date is
        // never replaced.
        if (z.zusatz == QStringLiteral("4000-01-01"))
            textdatum_einsetzen(z, e.text);
        z.bild = QStringLiteral("I") + QString::number(e.art);
        QString ortstext = e.ort != 0 ? Ortname_holen(db, e.ort) : QString();
        int art = 0;
        z.satz =
            textzahl::trim(Ereignistext_bilden(db, arten, e.nummer, person, Modus_Namen, ortstext, QString(), QString(), art));
        zeilen.push_back(std::move(z));
    }
    // In date order by the hidden sort column; undated events (4000-01-01) last, ties in stored order.
    std::stable_sort(zeilen.begin(), zeilen.end(),
                     [](const Lebenslaufzeile& a, const Lebenslaufzeile& b) { return a.zusatz < b.zusatz; });
    if (mit_verwandten) {
        QSet<QString> vergeben;
        for (const Lebenslaufzeile& z : zeilen)
            vergeben.insert(z.schluessel);
        // The returned vector lives until the loop ends, so its lines can be moved out one by one.
        for (Lebenslaufzeile& z : Lebenslauf_Verwandte_laden(db, person))
            if (!vergeben.contains(z.schluessel)) {
                // Recorded before the move, after which the key's content in z can no longer be
                // relied on.
                vergeben.insert(z.schluessel);
                zeilen.push_back(std::move(z));
            }
    }
    return zeilen;
}

std::vector<Lebenslaufzeile> Lebenslauf_Verwandte_laden(db::Database& db, qint64 person)
{
    std::vector<Lebenslaufzeile> zeilen;
    QSet<QString> vergeben;
    // Adds a person at most once. The first relation wins, so the order of the calls below decides
    // which one is shown for a person with two.
    auto dazu = [&](qint64 nummer, int text, const QString& bild) {
        const QString k = QStringLiteral("P") + QString::number(nummer);
        if (vergeben.contains(k))
            return;
        const std::optional<Verwandter> v = verwandter_lesen(db, nummer);
        if (!v)
            return;
        vergeben.insert(k);
        // The outer trim removes the blanks left over when a name or the life dates are empty.
        // Relatives carry the key of undated events, so sorting by that column keeps them behind
        // the dated ones.
        zeilen.push_back({k, Sprachemodul::Text_holen(text), bild,
                          textzahl::trim(textzahl::trim(v->vnamen) + u' ' + textzahl::trim(v->nnamen) + u' ' + v->daten),
                          QStringLiteral("4000-01-01")});
    };

    const std::optional<Saetze::Personen::Eltern> eltern = Saetze::Personen::eltern(db, person);
    if (!eltern)
        return zeilen;
    const qint64 vater = eltern->vater, mutter = eltern->mutter;
    if (vater != 0)
        dazu(vater, 8042, QStringLiteral("MP"));
    if (mutter != 0)
        dazu(mutter, 8041, QStringLiteral("WP"));

    for (const qint64 p : Saetze::Verknuepfungen::ehepartner_in_schreibfolge(db, person))
        dazu(p, 8040, QStringLiteral("FP"));

    // daughter, son, or a child of unknown sex
    for (const Saetze::Personen::Kind& k : Saetze::Personen::kinder_wie_gespeichert(db, person)) {
        const QString g = k.geschlecht.trimmed();
        dazu(k.nummer, g == u"W" ? 8043 : g == u"M" ? 8044 : 258, g == u"W" ? QStringLiteral("WP") : QStringLiteral("MP"));
    }
    return zeilen;
}

// ---- Date check ------------------------------------------------------------------------------------

std::vector<int> Lebenslauf_befunde(db::Database& db, qint64 person)
{
    // First and last day on which the event can have fallen; both are the same for a full date.
    struct Spanne {
        QDate frueh, spaet;
    };
    std::map<int, Spanne> je_art;  // per kind the event with the earliest start
    // The person's own birth, death and burial are the events of those kinds in which the person
    // is a main person; a parent's or witness's part in a child's birth is none of them.
    QSet<qint64> als_hauptperson;
    for (const qint64 e : Saetze::Verknuepfungen::hauptereignisse(db, person))
        als_hauptperson.insert(e);
    auto eigene_art = [](qint64 art) { return art == 1 || art == 5 || art == 21 || art == 29; };
    for (const Saetze::Ereignis& e : Saetze::Ereignisse::der_person(db, person)) {
        const qint64 art = e.art;
        if (art < 0 || art > 1000)
            continue;
        if (eigene_art(art) && !als_hauptperson.contains(e.nummer))
            continue;
        const QString t = anzeige(e.datum_von, e.datum_von_xx);
        if (t.size() < 10)
            continue;
        bool ok = false;
        const int jahr = textzahl::mid(t, 7, 4).toInt(&ok);
        if (!ok)
            continue;
        const QString tag = textzahl::mid(t, 1, 2), monat = textzahl::mid(t, 4, 2);
        Spanne s;
        // "1850" alone becomes 1850-01-01 to 1850-12-31, and February 1850 becomes 1850-02-01 to
        // 1850-02-28. A day with an unknown month fits no single span and is skipped.
        if (tag == QStringLiteral("__") && monat == QStringLiteral("__")) {
            s = {QDate(jahr, 1, 1), QDate(jahr, 12, 31)};
        } else if (tag == QStringLiteral("__")) {
            const QDate erster(jahr, monat.toInt(), 1);
            if (!erster.isValid())
                continue;
            s = {erster, QDate(jahr, erster.month(), erster.daysInMonth())};
        } else if (monat == QStringLiteral("__")) {
            continue;
        } else {
            const QDate d(jahr, monat.toInt(), tag.toInt());
            if (!d.isValid())
                continue;
            s = {d, d};
        }
        // Of two births, "1850" is kept over 1850-03-04, because its span begins on 1 January; on
        // equal starts the first one read stays.
        const auto it = je_art.find(int(art));
        if (it == je_art.end() || s.frueh < it->second.frueh)
            je_art[int(art)] = s;
    }

    // The lookup with at throws for a kind without an entry, so E and L may be called only after
    // hat.
    auto hat = [&](int a) { return je_art.count(a) > 0; };
    auto E = [&](int a) { return je_art.at(a).frueh; };
    auto L = [&](int a) { return je_art.at(a).spaet; };
    std::vector<int> befunde;
    // The earliest possible birth is set against the latest possible death, so only a certain
    // contradiction is reported. Birth on 1850-05-10 with death in 1850 passes, because the death
    // may fall on 1850-12-31; birth in 1851 is reported.
    if (hat(1) && hat(5) && E(1) > L(5))
        befunde.push_back(9912);
    if (hat(1) && hat(21) && E(1) > L(21))
        befunde.push_back(9913);
    if (hat(1) && hat(29) && E(1) > L(29))
        befunde.push_back(9912);
    if (hat(5) && hat(21) && E(5) > L(21))
        befunde.push_back(9914);
    // Runs only when the main dates agree with each other, since a wrong one among them would make
    // other events look misplaced as well. One finding is enough, however many events precede the
    // birth.
    if (befunde.empty() && hat(1)) {
        for (const auto& [a, s] : je_art)
            if (a >= 2 && s.spaet < E(1)) {
                befunde.push_back(9915);
                break;
            }
    }
    if (befunde.empty() && (hat(5) || hat(21) || hat(29))) {
        QDate ende;
        if (hat(5))
            ende = E(5);
        // A later kind 21 or 29 moves the limit, otherwise a kind 21 on 1850-03-04 after a death
        // on 1850-03-01 would itself count as an event after the end.
        if (hat(21) && (!ende.isValid() || L(21) > ende))
            ende = L(21);
        if (hat(29) && (!ende.isValid() || L(29) > ende))
            ende = L(29);
        for (const auto& [a, s] : je_art)
            if (a >= 1 && s.frueh > ende) {
                befunde.push_back(9920);
                break;
            }
    }
    return befunde;
}

QString Lebenslauf_meldung(const std::vector<int>& befunde)
{
    if (befunde.empty())
        return QString();
    QString text = Sprachemodul::Text_holen(9911);
    for (const int b : befunde)
        text += Sprachemodul::Text_holen(b) + u'\r';
    return text;
}

QString Lebenslauf_pruefen(db::Database& db, qint64 person, const std::vector<int>& ohne)
{
    const QString ini = Programm::programmIni();
    // Tested first, so a check that is switched off reads no events.
    if (INI::ini_lesen(ini, QStringLiteral("Ereignisse"), QStringLiteral("Lebenslaufplausibel"), QStringLiteral("1")) !=
        QStringLiteral("1"))
        return QString();
    std::vector<int> befunde = Lebenslauf_befunde(db, person);
    std::erase_if(befunde, [&ohne](int b) { return std::find(ohne.begin(), ohne.end(), b) != ohne.end(); });
    if (befunde.empty())
        return QString();
    if (INI::ini_lesen(ini, QStringLiteral("Ansicht"), QStringLiteral("Daten_automatisch_ueberarbeiten"), QStringLiteral("0")) !=
        QStringLiteral("0"))
        return QString();
    return Lebenslauf_meldung(befunde);
}

}  // namespace ZIVIR1
