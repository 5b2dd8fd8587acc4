/*
 * Turns stored person data into the texts of the data sheet and decides its date rules, in free
 * functions that keep no state. The date functions share one form, the ten-character box in which
 * underscores stand for unknown parts: Datenblatt_datumsbox() makes it, and the others read it by
 * character positions counted from 1 or through Datumsbox_lesen().
 */
#include "datenblatt.h"

#include "base/programm.h"
#include "genealogy/datum.h"

#include "sys/textzahl.h"

namespace ZIVIR1 {

namespace {

// The year sits in characters 7 to 10: "__-03-1850" has a known year, "__-__-18__" has not, and a
// box cut short fails on the length.
bool jahr_bekannt(const QString& box)
{
    const QString j = textzahl::mid(box, 7, 4);
    return j.size() == 4 && !j.contains(u'_') && !j.trimmed().isEmpty();
}

}  // namespace

QString Datenblatt_datumsbox(const db::Value& datum, const QString& maske)
{
    if (datum.isNull())
        return Programm::Leerdatum;
    const QString t = Datum_maskieren(Datumtext(datum.toDouble(), u'-'), maske);
    return t.isEmpty() ? Programm::Leerdatum : t;
}

bool Lebt_moeglich(const QString& geburt_box, const QString& tod_box, qint64 heute)
{
    // Any entry in the death box rules out life, even one with only the year filled in.
    if (textzahl::left(tod_box, 10) != Programm::Leerdatum && !tod_box.trimmed().isEmpty())
        return false;
    const auto g = Datumsbox_lesen(geburt_box);
    const qint64 geburt = g ? g->first : Datum_unbekannt;
    // The comparison is strict: with today at 60000 the birth must be 5251 or later.
    return geburt > heute - 54750;
}

std::optional<QString> Altersanzeige(const QString& geburt_box, const QString& tod_box, const QString& vor, const QString& nach)
{
    if (!jahr_bekannt(geburt_box) || !jahr_bekannt(tod_box))
        return QString();
    // Fills the gaps so that the age can be computed: "__-__-1850" becomes "01-__-1850" and then
    // "01-01-1850".
    auto voll = [](QString t) {
        if (textzahl::left(t, 2) == QStringLiteral("__"))
            t = QStringLiteral("01") + textzahl::mid(t, 3);
        if (textzahl::mid(t, 4, 2) == QStringLiteral("__"))
            t = textzahl::left(t, 3) + QStringLiteral("01") + textzahl::mid(t, 6);
        return t;
    };
    const int jahre = Alter_berechnen(voll(geburt_box), voll(tod_box));
    if (jahre == 0)
        return std::nullopt;
    // Both years are complete by now, so a double underscore can only come from a day or month.
    const bool ungefaehr = geburt_box.contains(QStringLiteral("__")) || tod_box.contains(QStringLiteral("__"));
    return vor + (ungefaehr ? QStringLiteral("~") : QString()) + QString::number(jahre) + nach;
}

QString Datenblatt_titel(const Personentitel& p, int vn, int nn, const QString& ohneNamen)
{
    // The names whole: the list name's column widths do not cut a name shown on its own.
    QString t;
    if (!textzahl::trim(p.nnamen).isEmpty())
        t = textzahl::trim(textzahl::trim(p.vnamen) + u' ' + textzahl::trim(p.nnamen) + u' ' + p.titel);
    else
        t = textzahl::trim(p.vnamen + u' ' + p.titel);
    if (!textzahl::trim(p.geburtsname).isEmpty())
        t = textzahl::trim(t) + u' ' + p.geburtsname;
    // A name of several words kept as one word ("Kurfürst_und_Erzherzog") reads with its blanks.
    t.replace(u'_', u' ');
    if (textzahl::trim(t).isEmpty())
        t = ohneNamen;
    // With widths of 20 and 15 the dates start at character 36. They are added after the
    // underscores of the name were replaced, because in a date the underscores mark gaps that
    // Datumluecken_entfernen() still has to find.
    const QString daten = textzahl::trim(textzahl::mid(p.listname, vn + nn + 1));
    if (!daten.isEmpty())
        t += u'\n' + daten;
    return Datumluecken_entfernen(t);
}

QString Kurzeingabe_titel(const QString& titel)
{
    // A window caption is one line: the panel's line break becomes a blank.
    const QString t = titel.simplified();
    return t.size() <= 30 ? t : textzahl::left(t, 40) + QStringLiteral("...");
}

bool Datenblattdatum_gueltig(const QString& box)
{
    const auto d = Datumsbox_lesen(box);
    return d && d->first >= Datum_Untergrenze;
}

std::optional<Saetze::Person> Datenblatt_person(db::Database* kd, qint64 person)
{
    if (!kd || person <= 0)
        return std::nullopt;
    // A failed read looks to the caller just like a missing person; no exception for a database
    // error leaves here.
    try {
        return Saetze::Personen::lesen(*kd, person);
    } catch (const db::Error&) {
        return std::nullopt;
    }
}

}  // namespace ZIVIR1
