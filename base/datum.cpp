#include "datum.h"

#include "programm.h"
#include "sprachemodul.h"
#include "sys/textzahl.h"

#include <QRegularExpression>
#include <QStringList>

#include <algorithm>
#include <cmath>

namespace ZIVIR1 {

namespace {

// Julian day of 30 December 1899, day serial 0.
constexpr qint64 JulianNull = 2415019;

QString ungueltig()
{
    return QString(10, u' ') + QStringLiteral("767011");
}

// Puts the mask over a date text "dd-mm-yyyy".
QString maske_anwenden(const QString& text, const QString& maske)
{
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

QDate Datum_aus_Serial(double serial)
{
    // A day number beyond a billion days (a stored value no date gives) is no date.
    const auto tag = textzahl::ganzOderNichts(std::floor(serial));
    if (!tag || *tag < -Serial_Grenze || *tag > Serial_Grenze)
        return QDate();
    return QDate::fromJulianDay(*tag + JulianNull);
}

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

QString Datumtext(double serial, QChar trenner)
{
    const QDate d = Datum_aus_Serial(serial);
    return QString::number(d.day()).rightJustified(2, u'0') + trenner + QString::number(d.month()).rightJustified(2, u'0') +
           trenner + QString::number(d.year()).rightJustified(4, u'0');
}

std::optional<std::pair<qint64, QString>> Datumsbox_lesen(const QString& box)
{
    QString t = box.trimmed().isEmpty() ? Programm::Leerdatum : box;
    QString m;
    const QString r = Datum_pruefen(t, m);
    if (textzahl::left(r, 10).trimmed().isEmpty())
        return std::nullopt;
    return std::make_pair(Datum_serial(r), m);
}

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
        if (jahr < 1000)
            text = textzahl::left(text, 6) + u'0' + QString::number(qint64(jahr));
        const auto d = datum_aus_stellen(text);
        if (!d || !Datum_lesen(text))
            return ungueltig();
        return textzahl::left(text, 10) + QString(9, u' ') + QString::number(Serial_aus_Datum(*d));
    }

    // Decoding a stored date.
    QString t = maske_anwenden(QString(text).replace(u'.', u'-'), maske);
    qint64 serial = Datum_unbekannt;
    if (t != Programm::Leerdatum) {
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

namespace {

// The German and English names of each month.
const char16_t* const monatsnamen[][3] = {{u"januar", u"jänner", u"january"},
                                          {u"februar", u"feber", u"february"},
                                          {u"märz", u"march", u"maerz"},
                                          {u"april", u"april", u"april"},
                                          {u"mai", u"may", u"may"},
                                          {u"juni", u"june", u"june"},
                                          {u"juli", u"july", u"july"},
                                          {u"august", u"august", u"august"},
                                          {u"september", u"september", u"september"},
                                          {u"oktober", u"october", u"october"},
                                          {u"november", u"november", u"november"},
                                          {u"dezember", u"december", u"december"}};

// The month a word names: the first three or more letters of a German or English month name
// ("Jan", "Januar", "MÄR", "March"), or "Mrz"; 0 for none.
int monat_aus_wort(QString w)
{
    w = w.toLower();
    while (w.endsWith(u'.'))
        w.chop(1);
    if (w.size() < 3)
        return 0;
    if (w == u"mrz")
        return 3;
    for (int m = 0; m < 12; ++m)
        for (const char16_t* n : monatsnamen[m])
            if (QString::fromUtf16(n).startsWith(w))
                return m + 1;
    return 0;
}

// The qualifier column's word for a typed word: the GEDCOM words as the import keeps them, any
// other word as typed.
QString qualifier_wort(const QString& getippt)
{
    QString k = getippt.toLower();
    while (k.endsWith(u'.'))
        k.chop(1);
    static const std::pair<const char16_t*, const char16_t*> woerter[] = {
        {u"abt", u"um"},   {u"about", u"um"},   {u"bef", u"vor"},    {u"before", u"vor"},
        {u"aft", u"nach"}, {u"after", u"nach"}, {u"est", u"gesch."}, {u"cal", u"ber."}};
    for (const auto& [wort, ca] : woerter)
        if (k == QString::fromUtf16(wort))
            return QString::fromUtf16(ca);
    return getippt;
}

bool nur_ziffern(const QString& t)
{
    return !t.isEmpty() && std::all_of(t.begin(), t.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

// The numbers read into the entry are checked (a day or month not given is 0) and, when they name
// a day the columns hold, put into the box's shape and through the codec.
void pruefen(Getipptes_Datum& e, bool tag_gegeben, bool monat_gegeben)
{
    if (e.jahr < 200)
        e.fehler = Datumsfehler::Jahr_zu_frueh;
    else if (e.jahr > 3999)
        e.fehler = Datumsfehler::Jahr_zu_spaet;
    else if (monat_gegeben && (e.monat < 1 || e.monat > 12))
        e.fehler = Datumsfehler::Monat_ungueltig;
    else if (tag_gegeben && !monat_gegeben)
        e.fehler = Datumsfehler::Unlesbar;
    else if (tag_gegeben && (e.tag < 1 || e.tag > QDate(e.jahr, e.monat, 1).daysInMonth()))
        e.fehler = Datumsfehler::Tag_ungueltig;
    if (!e.gueltig())
        return;
    auto zwei = [](bool gegeben, int n) { return gegeben ? QString::number(n).rightJustified(2, u'0') : QStringLiteral("__"); };
    const QString box =
        zwei(tag_gegeben, e.tag) + u'-' + zwei(monat_gegeben, e.monat) + u'-' + QString::number(e.jahr).rightJustified(4, u'0');
    const auto r = Datumsbox_lesen(box);
    if (!r) {
        e.fehler = Datumsfehler::Unlesbar;
        return;
    }
    e.box = box;
    e.serial = r->first;
    e.maske = r->second;
}

// The box's own shape "dd-mm-yyyy" with "_" for what was left empty.
bool maskenform(const QString& t)
{
    if (t.size() != 10 || !t.contains(u'_'))
        return false;
    for (int i = 0; i < 10; ++i) {
        const QChar c = t[i];
        if (i == 2 || i == 5) {
            if (c != u'-' && c != u'.' && c != u'/')
                return false;
        } else if (c != u'_' && (c < u'0' || c > u'9')) {
            return false;
        }
    }
    return true;
}

void maske_lesen(Getipptes_Datum& e, const QString& t)
{
    // A part is given whole or left empty whole.
    const QString stuecke[3] = {t.mid(0, 2), t.mid(3, 2), t.mid(6, 4)};
    bool leer[3];
    int teile[3];
    for (int i = 0; i < 3; ++i) {
        leer[i] = stuecke[i] == QString(stuecke[i].size(), u'_');
        if (!leer[i] && !nur_ziffern(stuecke[i])) {
            e.fehler = Datumsfehler::Unlesbar;
            return;
        }
        teile[i] = leer[i] ? 0 : stuecke[i].toInt();
    }
    if (leer[2]) {
        e.fehler = Datumsfehler::Jahr_fehlt;
        return;
    }
    e.tag = teile[0];
    e.monat = teile[1];
    e.jahr = teile[2];
    pruefen(e, !leer[0], !leer[1]);
}

}  // namespace

int Monat_aus_namen(const QString& wort)
{
    const QString w = wort.toLower();
    for (int m = 0; m < 12; ++m)
        for (const char16_t* n : monatsnamen[m])
            if (w == QStringView(n))
                return m + 1;
    return 0;
}

Getipptes_Datum Datum_eingeben(const QString& getippt)
{
    Getipptes_Datum e;
    const QString t = getippt.simplified();
    e.getippt = t;
    if (t.isEmpty() || t == Programm::Leerdatum)
        return e;
    if (maskenform(t)) {
        maske_lesen(e, t);
        return e;
    }
    static const QRegularExpression vChr(QStringLiteral("(\\bv\\.?\\s*chr\\.?|\\bvor\\s+christus|\\bb\\.?\\s*c\\.?|\\bbce)\\s*$"),
                                         QRegularExpression::CaseInsensitiveOption);
    if (vChr.match(t).hasMatch()) {
        e.fehler = Datumsfehler::Vor_Christus;
        return e;
    }
    // The words before the first digit: the qualifier, and a month name that belongs to the date.
    const qsizetype ziffer = std::find_if(t.begin(), t.end(), [](QChar c) { return c >= u'0' && c <= u'9'; }) - t.begin();
    QStringList vorn = t.left(ziffer).split(u' ', Qt::SkipEmptyParts);
    QString datum = t.mid(ziffer);
    while (!vorn.isEmpty() && monat_aus_wort(vorn.last()) != 0)
        datum = vorn.takeLast() + u' ' + datum;
    const QString wort = vorn.join(u' ');
    if (!wort.isEmpty()) {
        if (std::none_of(wort.begin(), wort.end(), [](QChar c) { return c.isLetter(); })) {
            e.fehler = Datumsfehler::Unlesbar;
            return e;
        }
        e.wort = qualifier_wort(wort);
    }
    static const QRegularExpression doppel(QStringLiteral("(?<!\\d)(\\d{3,4})\\s*/\\s*(\\d{1,4})$"));
    if (const QRegularExpressionMatch m = doppel.match(datum); m.hasMatch()) {
        e.fehler = Datumsfehler::Doppeljahr;
        e.jahr = m.captured(1).toInt();
        e.jahr2 = m.captured(2).toInt();
        return e;
    }
    // Numbers and month names, separated by blanks, dots, dashes or slashes.
    static const QRegularExpression teiler(QStringLiteral("[\\s.\\-/]+"));
    const QStringList teile = datum.split(teiler, Qt::SkipEmptyParts);
    QList<int> zahlen;
    QList<qsizetype> laengen;
    int monatswort = -1;  // the place of a month name among the numbers
    for (const QString& s : teile) {
        if (nur_ziffern(s)) {
            zahlen << s.toInt();
            laengen << s.size();
        } else if (const int m = monat_aus_wort(s); m != 0 && monatswort < 0) {
            monatswort = int(zahlen.size());
            zahlen << m;
            laengen << 2;
        } else {
            e.fehler = Datumsfehler::Unlesbar;
            return e;
        }
    }
    if (zahlen.isEmpty()) {
        e.fehler = monatswort >= 0 ? Datumsfehler::Jahr_fehlt : Datumsfehler::Unlesbar;
        return e;
    }
    const qsizetype n = zahlen.size();
    if (monatswort >= 0) {
        // "10 JAN 1850", "JAN 1850"; without a number after the month the year is missing.
        if (monatswort == n - 1 && n <= 2) {
            e.fehler = Datumsfehler::Jahr_fehlt;
            return e;
        }
        if (n - monatswort != 2 || monatswort > 1) {
            e.fehler = Datumsfehler::Unlesbar;
            return e;
        }
    }
    const QString einzeln = n == 1 ? teile.first() : QString();
    if (n == 1 && einzeln.size() == 6) {
        zahlen = {einzeln.left(2).toInt(), einzeln.mid(2).toInt()};
        laengen = {2, 4};
    } else if (n == 1 && einzeln.size() == 8) {
        zahlen = {einzeln.left(2).toInt(), einzeln.mid(2, 2).toInt(), einzeln.mid(4).toInt()};
        laengen = {2, 2, 4};
    } else if (n > 3 || (n == 1 && einzeln.size() > 4)) {
        e.fehler = Datumsfehler::Unlesbar;
        return e;
    }
    for (qsizetype i = 0; i + 1 < laengen.size(); ++i)
        if (laengen[i] > 2) {
            e.fehler = Datumsfehler::Unlesbar;
            return e;
        }
    if (laengen.last() > 4) {
        e.fehler = Datumsfehler::Unlesbar;
        return e;
    }
    e.jahr = zahlen.last();
    if (zahlen.size() >= 2)
        e.monat = zahlen[zahlen.size() - 2];
    if (zahlen.size() == 3)
        e.tag = zahlen[0];
    pruefen(e, zahlen.size() == 3, zahlen.size() >= 2);
    return e;
}

QString Datumsfehler_meldung(const Getipptes_Datum& e)
{
    const QString& g = e.getippt;
    switch (e.fehler) {
    case Datumsfehler::Keiner: return QString();
    case Datumsfehler::Unlesbar: return Sprachemodul::Text_holen(32400).arg(g);
    case Datumsfehler::Jahr_fehlt: return Sprachemodul::Text_holen(32401).arg(g);
    case Datumsfehler::Monat_ungueltig: return Sprachemodul::Text_holen(32402).arg(g, QString::number(e.monat));
    case Datumsfehler::Tag_ungueltig: {
        const QDate erster(e.jahr, e.monat, 1);
        return Sprachemodul::Text_holen(32403).arg(g, QString::number(e.tag),
                                                   Sprachemodul::Text_holen(32409 + e.monat) + u' ' + QString::number(e.jahr),
                                                   QString::number(erster.daysInMonth()));
    }
    case Datumsfehler::Jahr_zu_frueh: return Sprachemodul::Text_holen(32404).arg(g);
    case Datumsfehler::Jahr_zu_spaet: return Sprachemodul::Text_holen(32405).arg(g);
    case Datumsfehler::Doppeljahr: return Sprachemodul::Text_holen(32406).arg(g);
    case Datumsfehler::Vor_Christus: return Sprachemodul::Text_holen(32407).arg(g);
    }
    return QString();
}

std::optional<std::pair<QDate, QDate>> Datumsspanne(double serial, const QString& maske)
{
    if (kein_Datum(serial) || textzahl::mid(maske, 3, 1) == QStringLiteral("X"))
        return std::nullopt;
    const QDate d = Datum_aus_Serial(serial);
    if (!d.isValid())
        return std::nullopt;
    if (maske.startsWith(QStringLiteral("XX")))
        return std::make_pair(QDate(d.year(), 1, 1), QDate(d.year(), 12, 31));
    if (maske.startsWith(u'X')) {
        const QDate erster(d.year(), d.month(), 1);
        return std::make_pair(erster, erster.addDays(erster.daysInMonth() - 1));
    }
    return std::make_pair(d, d);
}

QString Datum_maskieren(const QString& datumtext, const QString& maske)
{
    const auto d = Datum_lesen(datumtext);
    if ((d && *d == QDate(4000, 1, 1)) || textzahl::mid(maske, 3, 1) == QStringLiteral("X"))
        return QString();
    QString t = datumtext;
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
    QString t = text;
    t.remove(QStringLiteral("__."));
    t.remove(QStringLiteral("__-"));
    return t;
}

QString Datum_mit_Qualifier(const QString& datumtext, const QString& ca)
{
    const QString d = textzahl::trim(datumtext);
    if (d.isEmpty())
        return QString();
    const QString q = textzahl::trim(ca);
    return q.isEmpty() ? d : q + u' ' + d;
}

QString Datum_zeigen(double serial, const QString& maske, const QString& ca, QChar trenner, bool luecken_weg)
{
    if (std::isnan(serial) || kein_Datum(serial) || !Datum_aus_Serial(serial).isValid())
        return QString();
    QString t = Datum_maskieren(Datumtext(std::floor(serial), trenner), maske);
    if (luecken_weg)
        t = Datumluecken_entfernen(t);
    return Datum_mit_Qualifier(t, ca);
}

int Wochentag_nummer(const QString& datumtext)
{
    const auto d = Datum_lesen(datumtext);
    if (!d || d->year() == 4000)
        return 0;
    return d->dayOfWeek() % 7 + 1;  // Qt: Monday 1 .. Sunday 7
}

QString Wochentag_holen(const QString& datumtext)
{
    const int n = Wochentag_nummer(datumtext);
    return n == 0 ? QString() : Sprachemodul::Text_holen(1500 + n);
}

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
    return Sortierdatum(serial, maske) + (textzahl::trim(ca).isEmpty() ? u' ' : u'~');
}

QString Qualifier(const QString& wort)
{
    return textzahl::trim(wort).leftJustified(6, u' ', true);
}

}  // namespace ZIVIR1
