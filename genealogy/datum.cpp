/*
 * Converts dates between text, a day serial counted from 30 December 1899, and a mask whose X
 * marks stand for an unknown day, month and year. Datum_pruefen is the centre: with a blank mask
 * it encodes an entry, otherwise it decodes a stored date, and a good result holds the date text
 * in its first ten places and the serial after them. Datumsbox_lesen and Datum_serial take that
 * string apart by position. Unknown parts are filled in with 01, so a serial shows how exact its
 * date is only together with the mask.
 */
#include "datum.h"

#include "base/programm.h"
#include "base/sprachemodul.h"
#include "sys/textzahl.h"

#include <algorithm>
#include <cmath>

namespace ZIVIR1 {

namespace {

// Julian day of 30 December 1899, day serial 0.
constexpr qint64 JulianNull = 2415019;

// The ten blanks stand where a good result has its date, which is how Datumsbox_lesen recognises a
// failure. Datum_serial still reads a number from it: 767011, the serial of 01-01-4000.
QString ungueltig()
{
    return QString(10, u' ') + QStringLiteral("767011");
}

// Puts the mask over a date text "dd-mm-yyyy".
QString maske_anwenden(const QString& text, const QString& maske)
{
    // The longest prefix is tested first, because "XXX" also begins with "XX" and "X".
    if (maske.startsWith(QStringLiteral("XXX")))
        return Programm::Leerdatum;
    if (maske.startsWith(QStringLiteral("XX")))
        return QStringLiteral("__-__-") + textzahl::mid(text, 7);
    if (maske.startsWith(u'X'))
        return QStringLiteral("__-") + textzahl::mid(text, 4);
    return text;
}

// The date of day (characters 1-2), month (4-5) and year (the last four characters).
std::optional<QDate> datum_aus_stellen(const QString& text)
{
    // Digits are checked one by one because toInt alone would also take a sign or blanks.
    auto zahl = [](const QString& teil, int& wert) {
        if (teil.isEmpty())
            return false;
        for (QChar c : teil)
            if (c < u'0' || c > u'9')
                return false;
        wert = teil.toInt();
        return true;
    };
    int t = 0, m = 0, j = 0;
    if (!zahl(textzahl::left(text, 2), t) || !zahl(textzahl::mid(text, 4, 2), m) || !zahl(textzahl::right(text, 4), j))
        return std::nullopt;
    const QDate d(j, m, t);
    if (!d.isValid())
        return std::nullopt;
    return d;
}

}  // namespace

qint64 Serial_aus_Datum(const QDate& datum)
{
    return datum.toJulianDay() - JulianNull;
}

// The fraction is cut downwards, so -1.5 belongs to day -2. Callers must expect an invalid QDate.
QDate Datum_aus_Serial(double serial)
{
    // A day number beyond a billion days (a stored value no date gives) is no date.
    const auto tag = textzahl::ganzOderNichts(std::floor(serial));
    if (!tag || *tag < -Serial_Grenze || *tag > Serial_Grenze)
        return QDate();
    return QDate::fromJulianDay(*tag + JulianNull);
}

// Accepts day, month and year in that order with one kind of separator throughout: "5.3.1850" is
// read, "5.3-1850" and "1850-03-05" are not.
std::optional<QDate> Datum_lesen(const QString& text)
{
    const QString t = text.trimmed();
    int teil[3] = {0, 0, 0};
    int n = 0, ziffern = 0;
    QChar trenner;
    for (QChar c : t) {
        if (c >= u'0' && c <= u'9') {
            if (++ziffern > 4)
                return std::nullopt;
            teil[n] = teil[n] * 10 + (c.unicode() - u'0');
        } else if ((c == u'-' || c == u'.' || c == u'/') && ziffern > 0 && n < 2 && (trenner.isNull() || trenner == c)) {
            trenner = c;
            ++n;
            ziffern = 0;
        } else {
            return std::nullopt;
        }
    }
    if (n != 2 || ziffern == 0 || teil[0] > 31 || teil[1] > 12)
        return std::nullopt;
    const QDate d(teil[2], teil[1], teil[0]);
    if (!d.isValid() || teil[2] < 1)
        return std::nullopt;
    return d;
}

// Serial 2 gives "01-01-1900" with "-". A serial without a date gives zeros in all places, as an
// invalid QDate answers 0 for its parts; Datum_lesen refuses such a text.
QString Datumtext(double serial, QChar trenner)
{
    const QDate d = Datum_aus_Serial(serial);
    return QString::number(d.day()).rightJustified(2, u'0') + trenner + QString::number(d.month()).rightJustified(2, u'0') +
           trenner + QString::number(d.year()).rightJustified(4, u'0');
}

// The empty mask m sends Datum_pruefen down its encoding branch, which fills it. A blank box is no
// error: it counts as the unknown date and yields the serial of 01-01-4000.
std::optional<std::pair<qint64, QString>> Datumsbox_lesen(const QString& box)
{
    QString t = box.trimmed().isEmpty() ? Programm::Leerdatum : box;
    QString m;
    const QString r = Datum_pruefen(t, m);
    if (textzahl::left(r, 10).trimmed().isEmpty())
        return std::nullopt;
    return std::make_pair(Datum_serial(r), m);
}

// Both arguments are changed in place. When an entry fails, text and maske may already hold new
// values, so the caller must judge by the result and not by them.
QString Datum_pruefen(QString& text, QString& maske)
{
    if (maske.trimmed().isEmpty()) {
        // Encoding an entry.
        text.replace(u'.', u'-');
        if (textzahl::left(text, 10) == Programm::Leerdatum) {
            text = QStringLiteral("01-01-4000");
            maske = Maske_unbekannt;
        } else if (textzahl::left(text, 6) == QStringLiteral("__-__-")) {
            text = QStringLiteral("01-01-") + textzahl::mid(text, 7);
            maske = Maske_nur_Jahr;
        } else if (textzahl::left(text, 3) != QStringLiteral("__-")) {
            // Brings a loosely typed date to fixed places, "5/3/1850" to "05-03-1850", which the
            // cuts by position below rely on.
            const auto d = Datum_lesen(text);
            if (!d)
                return ungueltig();
            text = Datumtext(double(Serial_aus_Datum(*d)), u'-');
            maske = Maske_voll;
        } else {
            text = QStringLiteral("01-") + textzahl::mid(text, 4);
            maske = Maske_ohne_Tag;
        }
        const double jahr = textzahl::val(textzahl::mid(text, 7));
        if (jahr < 200 || jahr > 4000)
            return ungueltig();
        // "01-01-850" becomes "01-01-0850"; datum_aus_stellen needs four digits at the end.
        if (jahr < 1000)
            text = textzahl::left(text, 6) + u'0' + QString::number(qint64(jahr));
        const auto d = datum_aus_stellen(text);
        // Both readers must agree: the first looks at fixed places and ignores the separators, the
        // second checks them.
        if (!d || !Datum_lesen(text))
            return ungueltig();
        return textzahl::left(text, 10) + QString(9, u' ') + QString::number(Serial_aus_Datum(*d));
    }

    // Decoding a stored date.
    QString t = maske_anwenden(QString(text).replace(u'.', u'-'), maske);
    qint64 serial = Datum_unbekannt;
    if (t != Programm::Leerdatum) {
        // For the serial a masked "__-__-1850" counts as "01-01-1850"; the mask goes over the text
        // again afterwards.
        const auto d = datum_aus_stellen(QString(t).replace(QStringLiteral("__"), QStringLiteral("01")));
        if (!d)
            return ungueltig();
        serial = Serial_aus_Datum(*d);
        t = maske_anwenden(Datumtext(double(serial), u'-'), maske);
    }
    text = t;
    return t + QString(10, u' ') + QString::number(serial);
}

qint64 Datum_serial(const QString& ergebnis)
{
    return textzahl::ganz64(textzahl::val(textzahl::mid(ergebnis, 11)));
}

QString Datum_maskieren(const QString& datumtext, const QString& maske)
{
    const auto d = Datum_lesen(datumtext);
    if ((d && *d == QDate(4000, 1, 1)) || textzahl::mid(maske, 3, 1) == QStringLiteral("X"))
        return QString();
    QString t = datumtext;
    // Each part is replaced by two characters, so the later places stay put: "15.03.1850" with
    // mask "XX" becomes "__.__.1850".
    if (textzahl::left(maske, 1) == QStringLiteral("X"))
        t = QStringLiteral("__") + textzahl::mid(t, 3);
    if (textzahl::mid(maske, 2, 1) == QStringLiteral("X"))
        t = textzahl::left(t, 3) + QStringLiteral("__") + textzahl::mid(t, 6);
    // Dates are written with four-digit years, so no century is ever guessed here.
    return t;
}

QString Datum_anzeigen(double serial, const QString& maske)
{
    return Datum_maskieren(Datumtext(serial, u'.'), maske);
}

QString Datumluecken_entfernen(const QString& text)
{
    // "__.__.1850" becomes "1850".
    QString t = text;
    t.remove(QStringLiteral("__."));
    t.remove(QStringLiteral("__-"));
    return t;
}

int Wochentag_nummer(const QString& datumtext)
{
    const auto d = Datum_lesen(datumtext);
    if (!d || d->year() == 4000)
        return 0;
    // The remainder turns Sunday into 1, Monday into 2 and Saturday into 7, leaving 0 free for no
    // weekday.
    return d->dayOfWeek() % 7 + 1;  // Qt: Monday 1 .. Sunday 7
}

QString Wochentag_holen(const QString& datumtext)
{
    const int n = Wochentag_nummer(datumtext);
    return n == 0 ? QString() : Sprachemodul::Text_holen(1500 + n);
}

// Compares the dates as numbers yyyymmdd: from 15.03.1850 to 14.03.1900 the difference is 19000314
// - 18500315 = 499999, which makes 49 years; one day later it is 500000 and 50. An empty bis means
// today, a negative span gives 0.
qint16 Alter_berechnen(const QString& von, const QString& bis)
{
    if (!Datum_lesen(von))
        return 0;
    const QString zweites = bis.trimmed().isEmpty() ? QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy")) : bis;
    auto zahl = [](const QString& t) {
        return textzahl::ganz64(textzahl::val(textzahl::right(t, 4))) * 10000 +
               textzahl::ganz64(textzahl::val(textzahl::mid(t, 4, 2))) * 100 +
               textzahl::ganz64(textzahl::val(textzahl::left(t, 2)));
    };
    const qint64 diff = zahl(zweites) - zahl(von);
    if (diff < 0)
        return 0;
    return qint16(std::min<qint64>(diff / 10000, 32767));
}

// Puts the year first so that plain text order is time order. Unknown parts are left off and
// padded with blanks, so "1850" sorts before "1850-03". An unknown month drops the day as well.
QString Sortierdatum(double serial, const QString& maske)
{
    const QDate d = Datum_aus_Serial(serial);
    if (!d.isValid() || textzahl::mid(maske, 3, 1) == QStringLiteral("X") || d.year() == 4000)
        return QString(10, u' ');
    QString t = QStringLiteral("%1").arg(d.year(), 4, 10, QChar(u'0'));
    if (textzahl::mid(maske, 2, 1) != QStringLiteral("X")) {
        t += QStringLiteral("-%1").arg(d.month(), 2, 10, QChar(u'0'));
        if (textzahl::left(maske, 1) != QStringLiteral("X"))
            t += QStringLiteral("-%1").arg(d.day(), 2, 10, QChar(u'0'));
    }
    return t.leftJustified(10, u' ', true);
}

QString Listendatum(double serial, const QString& maske, const QString& ca)
{
    // The mark takes the eleventh place in either case, which keeps the width constant.
    return Sortierdatum(serial, maske) + (textzahl::trim(ca).isEmpty() ? u' ' : u'~');
}

QString Qualifier(const QString& wort)
{
    return textzahl::trim(wort).leftJustified(6, u' ', true);
}

}  // namespace ZIVIR1
