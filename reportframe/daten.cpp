// Dates, record names and Kekule generations of the report library.
#include "drucklauf.h"
#include "modul.h"

#include "base/datenbankmodul.h"
#include "base/ini.h"
#include "base/saetze/leser.h"
#include "base/saetze/notizen.h"
#include "base/saetze/orte.h"
#include "base/saetze/personen.h"
#include "base/saetze/stichwort_satz.h"
#include "genealogy/datum.h"
#include "genealogy/kekule.h"
#include "genealogy/listenname.h"
#include "genealogy/personentext.h"
#include "genealogy/tafeltext.h"
#include "sys/textzahl.h"

namespace Modul {

// The argument itself is overwritten and the same text returned, so a caller's variable no longer
// holds the old form after the call.
QString datum_luecken_entfernen(QString& text)
{
    text = ZIVIR1::Datumluecken_entfernen(text);
    return text;
}

// The switch counts as on when the settings file has no entry, because the default is "1"; a
// stored text other than exactly "1" turns it off.
bool unterstrichdatum()
{
    return INI::ini_lesen(kontext().programmIni(), QStringLiteral("Ereignisse"), QStringLiteral("Unterstrichdatum"),
                          QStringLiteral("1")) == QStringLiteral("1");
}

// Changes the caller's text as well as returning it. A text of eight characters is taken as a date
// with a two-digit year and is placed in the 1900s: "01.05.20" becomes "01.05.1920" before the
// mask is applied.
QString datum_maskieren(QString& text, const QString& maske)
{
    // Reports also meet dates with two-digit years; the core rule knows four-digit years only.
    if (text.size() == 8)
        text.insert(6, QStringLiteral("19"));
    text = ZIVIR1::Datum_maskieren(text, maske);
    return text;
}

// An empty result stands for "no date"; datumszeile relies on that to decide which of its two
// dates it prints.
QString maskiertes_datum(double serial, const QString& maske)
{
    if (ZIVIR1::kein_Datum(serial))
        return QString();
    QString t = ZIVIR1::Datumtext(serial, u'-');
    return datum_maskieren(t, maske);
}

// Builds "ca from bis to  artname". Two different dates are joined by " bis ", two equal ones are
// printed once, and a single one stands alone whichever side it is on. With ca "um", dates A and B
// and artname "Taufe" the line is "um A bis B  Taufe".
QString datumszeile(double von, const QString& vonMaske, double bis, const QString& bisMaske, const QString& ca,
                    const QString& artname, bool luecken)
{
    const QString a = maskiertes_datum(von, vonMaske), e = maskiertes_datum(bis, bisMaske);
    QString q = textzahl::trim(ca);
    if (!q.isEmpty())
        q += u' ';
    QString t;
    if (!a.isEmpty() && !e.isEmpty() && a != e)
        t = q + a + QStringLiteral(" bis ") + e;
    else
        t = q + a + (e == a ? QString() : e);
    // The two blanks before artname are put in unconditionally; the trim after it removes them
    // again when artname is empty or when nothing stands before it.
    t += QStringLiteral("  ") + artname;
    t = t.trimmed();
    if (!luecken)
        datum_luecken_entfernen(t);
    return t;
}

namespace {

// A date of the system's order "dd.mm.yyyy" (any of ". - /" as separator), nullopt when invalid.
std::optional<QDate> gueltig(const QString& text)
{
    const auto d = ZIVIR1::Datum_lesen(textzahl::trim(text));
    // Years below 100 are refused even when the text could be read, so datum_umwandeln gives such
    // an entry back without a day number.
    if (!d || d->year() < 100)
        return std::nullopt;
    return d;
}

}  // namespace

// Turns a typed date into a fixed layout, written back to eingabe and returned: the date text in
// the first ten places and the day number from place 21. An entry that is no valid date comes back
// without a number. The positions of textzahl::mid count from 1, those of QString::insert from 0.
QString datum_umwandeln(QString& eingabe)
{
    // 1. A day number attached by an earlier run is kept.
    const QString alt = textzahl::mid(eingabe, 20);
    std::optional<qint64> merker;
    if (!textzahl::trim(alt).isEmpty())
        merker = textzahl::ganz64(textzahl::val(alt));
    eingabe = textzahl::left(eingabe, 10);

    // 2. Empty entry.
    if (textzahl::trim(eingabe).isEmpty()) {
        // Here the number follows the ten places directly, without the padding; datum_nummer reads
        // both layouts because it starts at place 11 and trims.
        eingabe = QStringLiteral("__.__.____767011");
        return eingabe;
    }
    // 3./4. The system's order is fixed to "dd.mm.yyyy": nothing to reorder.
    const QChar trenner = u'.';

    // 5./6. Working copy with unknown parts filled; a two-digit year gets its century.
    if (textzahl::left(eingabe, 10).contains(u' ') || textzahl::trim(eingabe).size() == 8) {
        eingabe = textzahl::trim(eingabe);
        eingabe.insert(6, QStringLiteral("19"));
    }
    eingabe.replace(u'/', u'-');
    // The copy serves the validity check and the number alone, so the underscores stay in eingabe.
    // "__.05.1920" is checked as "01.05.1920" and gets that day's number but is still shown as
    // "__.05.1920".
    QString kopie = eingabe;
    if (textzahl::left(kopie, 2) == QStringLiteral("__"))
        kopie = QStringLiteral("01") + textzahl::mid(kopie, 3);
    if (textzahl::mid(kopie, 4, 2) == QStringLiteral("__"))
        kopie = textzahl::left(kopie, 3) + QStringLiteral("01") + textzahl::mid(kopie, 6);
    if (textzahl::mid(kopie, 7, 4) == QStringLiteral("____"))
        kopie = textzahl::left(kopie, 6) + QStringLiteral("4000") + textzahl::mid(kopie, 11);

    QString ergebnis;
    if (const auto d = gueltig(kopie)) {
        // A number attached earlier wins over the typed text, and a date without underscores is
        // then rewritten from that number.
        const qint64 nummer = merker ? *merker : ZIVIR1::Serial_aus_Datum(*d);
        const QString formatiert = ZIVIR1::Datumtext(double(nummer), trenner);
        if (!eingabe.contains(u'_'))
            eingabe = formatiert;
        ergebnis = eingabe.leftJustified(20, u' ') + QString::number(nummer);
    } else {
        ergebnis = eingabe;
    }
    // 9. The year 4000 is no date.
    if (textzahl::mid(ergebnis, 7, 4) == QStringLiteral("4000"))
        ergebnis = QStringLiteral("__") + trenner + QStringLiteral("__") + trenner + QStringLiteral("____") +
                   textzahl::mid(ergebnis, 11);
    eingabe = ergebnis;
    return ergebnis;
}

// Place 11 is the first one behind the date text: "__.__.____767011" gives 767011, and in the
// padded layout the trim removes the blanks before the number.
qint64 datum_nummer(const QString& ergebnis)
{
    return textzahl::ganz64(textzahl::val(textzahl::trim(textzahl::mid(ergebnis, 11))));
}

// Inside a print run the prepared look-ups answer, otherwise the record is read directly. A
// missing database, an unknown number and a database error all give an empty text, so a report
// prints on without the name.
QString referenzname(Datenbankmodul::Offen& offen, qint64 nummer)
{
    db::Database* kd = offen.kd.get();
    if (!kd)
        return QString();
    try {
        if (Saetze::Leser* l = Drucklauf::leser(*kd))
            return l->referenzname(nummer).value_or(QString());
        return Saetze::Notizen::name(*kd, nummer).value_or(QString());
    } catch (const db::Error&) {
        return QString();
    }
}

// A person who is not found gives an empty text, while one who exists without names goes through
// benannt. Nothing is caught here: a db::Error thrown while reading reaches the caller.
QString personenname(Datenbankmodul::Offen& offen, qint64 person, bool nachname_zuerst)
{
    if (!offen.kd)
        return QString();
    db::Database& kd = *offen.kd;
    const auto n = Saetze::Personen::namen(kd, person);
    if (!n)
        return QString();
    const QString name = ZIVIR1::Personenname(n->vnamen, n->nnamen, ZIVIR1::Rufnamenmarker(kd), nachname_zuerst);
    // A person without names as the main program names it ("N.N.").
    return ZIVIR1::benannt(name);
}

QString lebensdaten(Datenbankmodul::Offen& offen, qint64 person)
{
    if (!offen.kd)
        return QString();
    const auto l = Saetze::Personen::lebensdaten(*offen.kd, person);
    return l ? ZIVIR1::Lebensdatentext(*l, unterstrichdatum()) : QString();
}

// There are two ways to the same text: within a run the prepared short name and the markers read
// once, outside it a direct read. A change to the name's form has to hold for both.
QString person_mit_lebensdaten(Datenbankmodul::Offen& offen, qint64 person, bool nachname_zuerst)
{
    if (!offen.kd)
        return QString();
    db::Database& kd = *offen.kd;
    if (Saetze::Leser* l = Drucklauf::leser(kd)) {
        const auto k = l->kurzname(person);
        return k ? ZIVIR1::Person_mit_Lebensdaten(k->vnamen, k->nnamen, k->lebensdaten, Drucklauf::rufnamenmarker(kd),
                                                  unterstrichdatum(), nachname_zuerst)
                 : QString();
    }
    return ZIVIR1::Person_mit_Lebensdaten(kd, person, unterstrichdatum(), nachname_zuerst);
}

// A text starting with "*" or the dagger holds life dates without a name, so the name is put in
// front: "* 1820" becomes "N.N. * 1820". An empty text takes the same way, and the trim drops the
// blank left behind the name.
QString person_benannt(Datenbankmodul::Offen& offen, qint64 person, bool nachname_zuerst)
{
    const QString text = person_mit_lebensdaten(offen, person, nachname_zuerst);
    // Life dates alone: a person without names, named as the main program names it.
    if (!text.isEmpty() && text.front() != u'*' && text.front() != QChar(0x2020))
        return text;
    return (personenname(offen, person, nachname_zuerst) + u' ' + text).trimmed();
}

// Numbers of 0 or less mean no keyword and are answered without a query.
QString stichworttext(Datenbankmodul::Offen& offen, qint64 nummer)
{
    db::Database* kd = offen.kd.get();
    if (!kd || nummer <= 0)
        return QString();
    try {
        const std::optional<Saetze::Stichwort> s = Saetze::Stichwoerter::lesen(*kd, nummer);
        return s ? s->name : QString();
    } catch (const db::Error&) {
        return QString();
    }
}

QString ortsname(Datenbankmodul::Offen& offen, qint64 nummer)
{
    db::Database* kd = offen.kd.get();
    if (!kd)
        return QString();
    try {
        return Saetze::Orte::name(*kd, nummer).value_or(QString());
    } catch (const db::Error&) {
        return QString();
    }
}

int generation_aus_kekule(double kekule)
{
    return ZIVIR1::Generation_aus_Kekule(kekule);
}

}  // namespace Modul
