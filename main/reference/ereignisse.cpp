/*
 * Converts event dates between day numbers and date boxes, builds and takes apart the list text of
 * an event, and prepares or passes on its queries and writes. Ereignis_datum_lesen is the common
 * way in for box texts: list text, filter and history period all build on it. Ereignis_listentext
 * and Ereignis_titel depend on the same fixed character positions and have to change together.
 * Deleting opens its own transaction; the other writes are handed straight to the Saetze
 * functions.
 */
#include "ereignisse.h"

#include "genealogy/datum.h"
#include "genealogy/verknuepfung.h"

#include "base/programm.h"
#include "base/saetze/ereignisse.h"
#include "base/saetze/namenszeichen.h"
#include "base/saetze/verknuepfungen.h"
#include "base/zivir1_text.h"
#include "sys/textzahl.h"

namespace ZIVIR1 {

QString Ereignis_datumsbox(double serial, const QString& maske)
{
    // A blank mask is treated as a complete date. Only the first ten characters of the checked
    // result go into the box, and a blank result becomes Leerdatum.
    QString t = Datumtext(serial, u'-');
    QString m = maske.trimmed().isEmpty() ? Maske_voll : maske;
    const QString r = Datum_pruefen(t, m);
    const QString box = textzahl::left(r, 10);
    return box.trimmed().isEmpty() ? Programm::Leerdatum : box;
}

bool Ereignis_datum_vollstaendig(const QString& box)
{
    // An underscore marks a position in the box that is still unfilled.
    return !box.trimmed().isEmpty() && !box.contains(u'_');
}

std::optional<std::pair<qint64, QString>> Ereignis_datum_lesen(const QString& box)
{
    return Datumsbox_lesen(box);
}

QString Ereignis_listentext(const QString& von_box, const QString& ca, const QString& artname, const QString& satz)
{
    // The date part fills 11 characters; without a readable date it is ten blanks plus a blank, or
    // "~" if there is a qualifier. The name is padded or cut to 12, so the bars stand at 12 and 27
    // and the sentence starts at 29.
    const auto von = Ereignis_datum_lesen(von_box);
    QString t =
        von ? Listendatum(double(von->first), von->second, ca) : QString(10, u' ') + (textzahl::trim(ca).isEmpty() ? u' ' : u'~');
    t += QStringLiteral("| ") + artname.leftJustified(12, u' ', true) + QStringLiteral(" | ") + textzahl::left(satz, 254) + u' ';
    return textzahl::left(t, 254);
}

QString Ereignis_titel(const QString& listentext)
{
    const QString& l = listentext;
    // Positions count from 1. "1850-03-12~" becomes "~12-03-1850". If day and month are blank, the
    // leftover "-  -1850" loses "  -" and then its leading dash, leaving "1850".
    QString t = (textzahl::mid(l, 11, 1) + textzahl::mid(l, 9, 2) + u'-' + textzahl::mid(l, 6, 2) + u'-' + textzahl::mid(l, 1, 4))
                    .trimmed();
    t += u' ' + textzahl::trim(textzahl::mid(l, 28));
    t.remove(QStringLiteral("  -"));
    if (t.startsWith(u'-'))
        t.remove(0, 1);
    return t.trimmed();
}

QString Ereignis_chronik(const QString& alt, bool text_in_chronik, bool kurztext_in_chronik, bool geschichte)
{
    // The old value survives only if neither text flag is set; with both set, "K" wins. Any N is
    // removed first and added back on request, so "tn" with geschichte becomes "tN" and never
    // holds it twice.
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
    Saetze::Ereignisse::Listenfilter l;
    QString text = f.suchtext;
    Suchmuster_bilden(text);
    // "*" matches every list text: the pattern need not be tried on each row.
    if (text != QLatin1String("*"))
        l.muster = db::userPattern(text);
    const auto von = Ereignis_datum_lesen(f.von_box);
    const auto bis = Ereignis_datum_lesen(f.bis_box);
    if (von && bis) {
        // An unknown from date is a very high number, which would leave the range empty, so the
        // lower limit takes its place.
        l.von = von->first == Datum_unbekannt ? Datum_Untergrenze : von->first;
        l.bis = bis->first;
    } else if (von) {
        l.von = von->first;
    } else if (bis) {
        l.bis = bis->first;
    }
    l.art = f.art;
    l.nur_markierte = f.nur_markierte;
    Abfrage a;
    a.sql = Saetze::Ereignisse::listenabfrage(l, a.werte);
    return a;
}

Abfrage Ereignisliste_abfrage()
{
    Abfrage a;
    a.sql = Saetze::Ereignisse::listenabfrage({}, a.werte);
    return a;
}

std::optional<std::pair<qint64, qint64>> Geschichtszeitraum(const QString& von_box, const QString& bis_box, int jahre)
{
    const auto von = Ereignis_datum_lesen(von_box);
    const auto bis = Ereignis_datum_lesen(bis_box);
    // Without a from date the period would lie around the year 4000.
    if (!von || von->first == Datum_unbekannt)
        return std::nullopt;
    // Years count as 365 days, without leap days. From day 10000, with no end date and one year,
    // the period is 9635 to 10365.
    const qint64 tage = 365 * qint64(jahre);
    const qint64 ende = bis && bis->first != Datum_unbekannt ? bis->first : von->first;
    return std::make_pair(von->first - tage, ende + tage);
}

qint64 Geschichte_suchen(db::Database& geschichte, qint64 g, qint64 h)
{
    return Saetze::Ereignisse::erstes_im_zeitraum(geschichte, g, h);
}

qint64 Ereignis_hauptperson(db::Database& kd, qint64 ereignis, qint64 person)
{
    qint64 gefunden = 0;
    for (const auto& [quelle, ursprung] : Saetze::Ereignisse::hauptbeteiligte(kd, ereignis)) {
        if (!ist_Hauptperson(ursprung))
            continue;
        // The person asked for wins if they are a main person; otherwise the last main person
        // found is returned, or 0 if there is none.
        gefunden = quelle;
        if (gefunden == person)
            break;
    }
    return gefunden;
}

void Ereignis_listentext_schreiben(db::Database& kd, qint64 ereignis, const QString& listentext)
{
    Saetze::Ereignisse::listentext_schreiben(kd, ereignis, listentext);
}

void Ereignis_teilnehmer_sichern(db::Database& kd, qint64 ereignis, qint64 person)
{
    // Missing numbers and existing participants are passed over, so repeated calls add no second
    // link.
    if (ereignis == 0 || person == 0)
        return;
    // The compare ignores case: a main-person row counts.
    if (Saetze::Ereignisse::ist_beteiligt(kd, ereignis, person))
        return;
    Saetze::Verknuepfungen::ereignisperson_verbinden(kd, ereignis, person, QStringLiteral("D"));
}

void Ereignis_reparieren(db::Database& kd, qint64 ereignis)
{
    Saetze::Ereignisse::luecken_fuellen(kd, ereignis);
}

std::optional<QString> Ereignis_listentext(db::Database& kd, qint64 ereignis)
{
    return Saetze::Ereignisse::listentext(kd, ereignis);
}

std::optional<QString> Ereignis_listentext_gezeigt(db::Database& kd, qint64 ereignis)
{
    const std::optional<QString> l = Saetze::Ereignisse::listentext(kd, ereignis);
    if (!l)
        return l;
    // The markers are removed from the returned copy only; the stored list text keeps them.
    const auto [rufvor, rufnach] = Saetze::rufnamenmarker(kd);
    return Saetze::ohne_rufmarker(*l, rufvor, rufnach);
}

void Ereignis_loeschen(db::Database& kd, qint64 ereignis)
{
    // If deleting throws, the commit is not reached.
    db::Transaction t(kd);
    Saetze::Ereignisse::loeschen(kd, ereignis);
    t.commit();
}

void Ereignis_person_entfernen(db::Database& kd, qint64 ereignis, qint64 person)
{
    Saetze::Verknuepfungen::ereignisperson_loesen(kd, ereignis, person);
}

}  // namespace ZIVIR1
