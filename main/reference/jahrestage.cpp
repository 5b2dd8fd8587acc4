/*
 * Builds the lists of what falls on a given day: persons whose list name holds the date, the name
 * days of the year starting from that day, and family and history events. Each row pairs a text
 * with a number, and rows that part two groups carry a separator value in its place. History
 * events get their number negated, so one list holds both kinds of event and the sign tells them
 * apart. Ereignistrenner_klick moves a click off the event separator, then Jahrestag_ziel turns
 * the row's number into the form and record to open.
 */
#include "jahrestage.h"

#include "genealogy/datum.h"

#include "base/saetze/geschichte.h"
#include "base/saetze/namenszeichen.h"
#include "base/saetze/verknuepfungen.h"
#include "base/saetze/ereignisse.h"
#include "base/saetze/personen.h"
#include "base/saetze/referenzbank.h"
#include "sys/textzahl.h"

#include <QHash>
#include <QSet>

#include <algorithm>
#include <string>

namespace ZIVIR1 {

namespace {

// A plain range test, so the bytes of a UTF-8 umlaut, which may be negative as char, simply count
// as no digit.
bool ziffer(char c)
{
    return c >= '0' && c <= '9';
}
int zahl(char a, char b)
{
    return (a - '0') * 10 + (b - '0');
}

// Every day "dd.mm." or "dd-mm-" that the text holds, as day * 100 + month.
void tage_im_text(std::string_view s, QSet<int>& tage)
{
    tage.clear();
    // Written as i + 6 <= size because size() - 6 would wrap round for texts shorter than six
    // bytes.
    for (size_t i = 0; i + 6 <= s.size(); ++i) {
        const char t = s[i + 2];
        // Both separators must be the same: "24.12.1950" gives 2412, "24.12-" gives nothing. The
        // range is not checked, as a value like 9999 matches no calendar day later.
        if ((t == '.' || t == '-') && s[i + 5] == t && ziffer(s[i]) && ziffer(s[i + 1]) && ziffer(s[i + 3]) && ziffer(s[i + 4]))
            tage.insert(zahl(s[i], s[i + 1]) * 100 + zahl(s[i + 3], s[i + 4]));
    }
}

}  // namespace

Jahrestagliste Jahrestage_Personen(db::Database& kd, const QDate& heute, bool nur_lebend, bool naechste_tage, int lebenserwartung)
{
    const int tage = naechste_tage ? 31 : 1;
    QHash<int, int> versatz;  // day * 100 + month -> day offset
    // The dates may run over the year's end: from 30 December the keys are 3012 -> 0, 3112 -> 1,
    // 101 -> 2.
    for (int d = tage - 1; d >= 0; --d) {
        const QDate x = heute.addDays(d);
        versatz[x.day() * 100 + x.month()] = d;
    }
    // Counts years of 365 days, so a life expectancy of 100 reaches back 36500 days, a few weeks
    // less than 100 calendar years.
    const double grenze = double(Serial_aus_Datum(heute)) - 365.0 * lebenserwartung;
    // Each row with its list name's UTF-8, which the sort compares without converting it again.
    std::vector<std::vector<std::pair<std::string, Jahrestagzeile>>> bloecke(static_cast<size_t>(tage));
    // One pass over the list names; each day's block is put in list-name order afterwards. Only
    // the persons whose list name holds one of the days are read whole.
    QSet<int> gefunden;
    // The names read as every person list shows them: without call-name markers.
    const Saetze::Listenanzeige anzeige = Saetze::listenanzeige(kd);
    // Leaves the days it found in gefunden, which the row callback below reads again. That works
    // only while the callback runs for the same name before the next one is tested.
    const auto waehlen = [&](std::string_view listname) {
        tage_im_text(listname, gefunden);
        for (int t : std::as_const(gefunden))
            if (versatz.contains(t))
                return true;
        return false;
    };
    Saetze::Personen::listennamen_durchlaufen(
        kd,
        [&](const Saetze::Personen::Listenzeile& z) {
            // Counts as living only with no death date and a known birth date that is not before
            // the limit.
            if (nur_lebend) {
                const double geburt = z.geburt.value_or(double(Datum_unbekannt));
                const double tod = z.tod.value_or(double(Datum_unbekannt));
                if (tod != double(Datum_unbekannt) || geburt == double(Datum_unbekannt) || geburt < grenze)
                    return;
            }
            QString name;
            // A name holding two wanted days, such as birth and death, goes into both blocks. If
            // both fall on the same day, the set keeps it to one row.
            for (int t : std::as_const(gefunden)) {
                const auto it = versatz.constFind(t);
                if (it == versatz.constEnd())
                    continue;
                if (name.isNull())
                    name = Saetze::listname_zeigen(QString::fromUtf8(z.listname.data(), qsizetype(z.listname.size())), anzeige);
                bloecke[size_t(*it)].push_back({std::string(z.listname), {name, z.nummer}});
            }
        },
        waehlen);
    Jahrestagliste v;
    for (int d = 0; d < tage; ++d) {
        auto& b = bloecke[size_t(d)];
        // Equal list names are ordered by the person's number, so the order does not depend on how
        // the rows came in.
        std::sort(b.begin(), b.end(), [](const auto& x, const auto& y) {
            const int c = db::compareUtf8(x.first.data(), int(x.first.size()), y.first.data(), int(y.first.size()));
            return c != 0 ? c < 0 : x.second.daten < y.second.daten;
        });
        // Parts today's persons from those of the coming days, and is left out when today has
        // none.
        if (d == 1 && !v.empty())
            v.push_back({QStringLiteral(" "), Personentrenner});
        for (auto& z : b)
            v.push_back(std::move(z.second));
    }
    return v;
}

std::optional<std::pair<int, int>> Namenstag_lesen(const QString& namenstag)
{
    const QString t = namenstag.trimmed();
    if (t.size() != 5 || t[2] != u'-')
        return std::nullopt;
    // isDigit also accepts digits of other scripts, hence the second test.
    for (int i : {0, 1, 3, 4})
        if (!t[i].isDigit() || t[i].unicode() > '9')
            return std::nullopt;
    const int monat = t.left(2).toInt(), tag = t.mid(3).toInt();
    // 2000 is a leap year: 29 February is a name day too.
    if (!QDate(2000, monat, tag).isValid())
        return std::nullopt;
    return std::make_pair(monat, tag);
}

Jahrestagliste Jahrestage_Namen(db::Database& namen, const QDate& heute)
{
    const QString schluessel = heute.toString(QStringLiteral("MM-dd"));
    Jahrestagliste ab, vorher;
    for (const Saetze::Referenzbank::Namenstag& n : Saetze::Referenzbank::namenstage(namen)) {
        const QString& nt = n.namenstag;
        const auto d = Namenstag_lesen(nt);
        if (!d)
            continue;
        // The name is appended after the arg calls, so a percent sign in it is never taken for a
        // placeholder. Month and day have two digits each, so comparing the strings compares the
        // dates: on 06-15, "12-24" goes to ab and "01-06" to vorher.
        const QString text = QStringLiteral("%1.%2.  ").arg(d->second, 2, 10, QChar(u'0')).arg(d->first, 2, 10, QChar(u'0')) +
                             textzahl::trim(n.name);
        (nt.trimmed() >= schluessel ? ab : vorher).push_back({text, n.nummer});
    }
    // Days already past this year follow at the end, as next year's.
    ab.insert(ab.end(), vorher.begin(), vorher.end());
    return ab;
}

// Either database may be null; its part of the list is then left out.
Jahrestagliste Jahrestage_Ereignisse(db::Database* familie, db::Database* geschichte, const QDate& heute)
{
    Jahrestagliste v;
    if (familie) {
        const QString mm = heute.toString(QStringLiteral("MM")), dd = heute.toString(QStringLiteral("dd"));
        const auto [rufvor, rufnach] = Saetze::rufnamenmarker(*familie);
        // The two patterns hold digits and separators only, which compare alike in any case: the
        // engine's plain substring search finds what the pattern match would, without its cost.
        for (const Saetze::Ereignisse::Tageszeile& z : Saetze::Ereignisse::mit_listentext(
                 *familie, QStringLiteral("-") + mm + u'-' + dd, QStringLiteral(".") + mm + u'.' + dd)) {
            if (z.datum_von.isNull())
                continue;
            // The text search can also hit a date elsewhere in the list text, so the start date
            // itself is compared with today.
            const double von = z.datum_von.toDouble();
            const QDate d = Datum_aus_Serial(von);
            // A start date whose day or month is unknown falls on no day.
            if (d.month() != heute.month() || d.day() != heute.day() || z.maske.startsWith(u'X') || d.year() == 4000)
                continue;
            v.push_back({Datumtext(von, u'.') + u' ' + Saetze::ohne_rufmarker(textzahl::mid(z.listentext, 12), rufvor, rufnach),
                         z.nummer});
        }
        if (!v.empty())
            v.push_back({QStringLiteral(" "), Ereignistrenner});
    }
    if (geschichte) {
        for (const Saetze::Geschichte::Jahrestag& j :
             Saetze::Geschichte::am_jahrestag(*geschichte, heute.toString(QStringLiteral("MM-dd"))))
            v.push_back({Datumtext(j.datum_von, u'.') + u' ' + textzahl::trim(j.kurztext), -j.nummer});
    }
    return v;
}

int Ereignistrenner_klick(const Jahrestagliste& liste, int zeile)
{
    if (zeile < 0 || zeile >= int(liste.size()) || liste[size_t(zeile)].daten != Ereignistrenner)
        return zeile;
    // With rows 0 to 2 for family events and the separator in row 3, a click goes to row 4, or
    // back to row 2 when no history event follows.
    return zeile + 1 < int(liste.size()) ? zeile + 1 : zeile - 1;
}

std::optional<Jahrestag_sprung> Jahrestag_ziel(Jahrestagliste_art art, qint64 daten)
{
    switch (art) {
    case Jahrestagliste_art::Personen:
        if (daten <= 0)
            return std::nullopt;
        return Jahrestag_sprung{QStringLiteral("Datenblattform"), 1, daten};
    case Jahrestagliste_art::Namenstage:
        if (daten <= 0)
            return std::nullopt;
        return Jahrestag_sprung{QStringLiteral("Namendatenbankform"), 2, daten};
    case Jahrestagliste_art::Ereignisse:
        if (daten > 0)
            return Jahrestag_sprung{QStringLiteral("EreignisseForm"), 2, daten};
        // The sign is taken off again: -57 opens history event 57.
        if (daten < 0)
            return Jahrestag_sprung{QStringLiteral("Geschichteform"), 2, -daten};
        return std::nullopt;
    }
    return std::nullopt;
}

}  // namespace ZIVIR1
