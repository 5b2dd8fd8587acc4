#include "texte.h"

#include "base/sprachemodul.h"
#include "genealogy/datum.h"
#include "rtf/rtf.h"
#include "sys/cp1252.h"

#include <QDate>
#include <QFile>
#include <QHash>
#include <QRegularExpression>

#include <algorithm>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

namespace Gedcomimport {

const QString RtfKopf = QStringLiteral("{\\rtf1\\ansi\\ansicpg1252\\deff0\\deflang1031{\\fonttbl{\\f0\\fswiss\\fcharset0 "
                                       "Arial;}}\\viewkind4\\uc1\\pard\\tx1988\\f0\\fs20 ");
const QString MaskeKeinDatum = QStringLiteral("XXX_______");

// ---- tag texts ----

bool Tagtexte::laden(const QString& datei)
{
    QFile f(datei);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    const QString text = cp1252::decode(f.readAll());
    std::vector<std::pair<QString, QString>> e;
    for (QStringView zeile : QStringView(text).split(QLatin1Char('\n'))) {
        if (zeile.endsWith(QLatin1Char('\r')))
            zeile.chop(1);
        const qsizetype blank = zeile.indexOf(QLatin1Char(' '));
        if (blank < 0)
            continue;  // no text: the line names nothing
        const QString tag = zeile.left(blank).trimmed().toString();
        if (tag.isEmpty())
            continue;
        QStringView rest = zeile.mid(blank + 1);
        const qsizetype strich = rest.indexOf(QLatin1Char('|'));
        if (strich >= 0)
            rest = rest.left(strich);
        e.emplace_back(tag, rest.trimmed().toString());
    }
    setzen(std::move(e));
    return true;
}

void Tagtexte::setzen(std::vector<std::pair<QString, QString>> eintraege)
{
    eintraege_ = std::move(eintraege);
    std::unique_lock l(sperre_);
    gefunden_.clear();
    kurzGefunden_.clear();
    geladen_ = true;
}

QString Tagtexte::translate(QStringView tagIn) const
{
    // a short ASCII tag (nearly every one) is found by its number, as the line gives it
    quint64 zahl = 0;
    const bool kurz = kurzschluessel(tagIn, zahl);
    if (kurz) {
        std::shared_lock l(sperre_);
        const auto it = kurzGefunden_.constFind(zahl);
        if (it != kurzGefunden_.constEnd())
            return *it;
    }
    const QString tag = tagIn.toString().toUpper().trimmed();
    QString ergebnis;
    bool bekannt = false;
    {
        std::shared_lock l(sperre_);
        const auto it = gefunden_.constFind(tag);
        if (it != gefunden_.constEnd()) {
            ergebnis = *it;
            bekannt = true;
        }
    }
    if (!bekannt)
        for (const auto& [t, text] : eintraege_) {
            if (!(t < tag)) {
                if (t == tag)
                    ergebnis = text;
                break;
            }
        }
    std::unique_lock l(sperre_);
    if (!bekannt)
        gefunden_.insert(tag, ergebnis);
    if (kurz)
        kurzGefunden_.insert(zahl, ergebnis);
    return ergebnis;
}

// ---- names ----

bool Namensteile::gefunden() const
{
    return !nachname.isNull() || !geburtsname.isNull() || !vorname.isNull() || !rufname.isNull() || !titel.isNull() ||
           !spitzname.isNull() || !vorsatz.isNull() || !nachnamenvorsatz.isNull() || !nachsatz.isNull() || !ehename.isNull();
}

namespace {
// Whether the words of `teil` stand at the start of `text` (whole words, case ignored).
bool beginntMit(const QString& text, const QString& teil)
{
    return !teil.isEmpty() && text.startsWith(teil, Qt::CaseInsensitive) &&
           (text.size() == teil.size() || text[teil.size()] == u' ');
}
}  // namespace

void Namensteile::vorsaetzeEinsetzen()
{
    const QString vor = QString(vorsatz).replace(u'_', u' ');
    if (beginntMit(vorname, vor))
        vorname = vorname.mid(vor.size()).trimmed();
    if (!nachnamenvorsatz.isEmpty() && !beginntMit(nachname.trimmed(), nachnamenvorsatz))
        nachname = (nachnamenvorsatz + u' ' + nachname.trimmed()).trimmed();
}

namespace {
// A found part: never null, so that "found" can be told from "not found".
QString gesetzt(const QString& s)
{
    return s.isNull() ? QString(u""_qs) : s;
}
}  // namespace

void nameZerlegen(const QString& wert, QString& vorname, QString& nachname, QString* rest)
{
    if (rest)
        *rest = QString();
    const qsizetype s1 = wert.indexOf(QLatin1Char('/'));
    if (s1 < 0) {
        vorname = wert;
        nachname = QString();
        return;
    }
    vorname = wert.left(s1).trimmed();
    const qsizetype s2 = wert.indexOf(QLatin1Char('/'), s1 + 1);
    QString danach;
    if (s2 < 0) {
        nachname = wert.mid(s1 + 1);
    } else {
        nachname = wert.mid(s1 + 1, s2 - s1 - 1);
        danach = wert.mid(s2 + 1);
        // further slash pairs are no surname: their words stay words of the remainder
        if (danach.contains(QLatin1Char('/')))
            danach = u' ' + danach.replace(QLatin1Char('/'), QLatin1Char(' ')).simplified();
    }
    if (vorname.isEmpty() && !danach.trimmed().isEmpty())
        vorname = danach;
    else if (rest)
        *rest = danach.simplified();
}

namespace {
bool istAnfuehrung(QChar c)
{
    return c == u'"' || c == QChar(0x201C) || c == QChar(0x201D) || c == QChar(0x201E) || c == QChar(0xAB) || c == QChar(0xBB);
}

// The nicknames of a value as name words: each between commas (or semicolons) one word, its
// blanks as "_", without its quotes.
QStringList spitznamenwoerter(const QString& wert)
{
    QStringList woerter;
    for (QString teil : wert.split(QRegularExpression(QStringLiteral("[,;]")), Qt::SkipEmptyParts)) {
        for (QChar& c : teil)
            if (istAnfuehrung(c))
                c = u' ';
        teil = teil.simplified().replace(u' ', u'_');
        if (!teil.isEmpty() && !woerter.contains(teil))
            woerter << teil;
    }
    return woerter;
}

}  // namespace

QStringList namenswoerter(const QString& teil)
{
    QStringList woerter;
    const auto rand = [](QChar c) { return istAnfuehrung(c) || c == u',' || c == u';'; };
    // each word between blanks, found in place (a part of one word is shared, not copied)
    const qsizetype n = teil.size();
    for (qsizetype i = 0; i < n;) {
        while (i < n && teil[i] == u' ')
            ++i;
        qsizetype ende = i;
        while (ende < n && teil[ende] != u' ')
            ++ende;
        qsizetype a = i, e = ende;
        while (a < e && rand(teil[a]))
            ++a;
        while (e > a && rand(teil[e - 1]))
            --e;
        if (e > a)
            woerter << teil.mid(a, e - a);
        i = ende;
    }
    return woerter;
}

namespace {
// Adds the words to the nicknames, each once.
void spitznamenDazu(QString& spitzname, const QStringList& woerter)
{
    QStringList alle = spitzname.split(u' ', Qt::SkipEmptyParts);
    for (const QString& w : woerter)
        if (!alle.contains(w))
            alle << w;
    spitzname = gesetzt(alle.join(u' '));
}

// Takes the quoted parts ("Dolly") out of a name's text: they are nicknames.
QStringList angefuehrteHeraus(QString& text)
{
    if (std::none_of(text.cbegin(), text.cend(), istAnfuehrung))
        return {};
    QStringList woerter;
    QString rest;
    for (qsizetype k = 0; k < text.size(); ++k) {
        if (!istAnfuehrung(text[k])) {
            rest += text[k];
            continue;
        }
        qsizetype e = k + 1;
        while (e < text.size() && !istAnfuehrung(text[e]))
            ++e;
        woerter += spitznamenwoerter(text.mid(k + 1, e - k - 1));
        rest += u' ';
        k = e;
    }
    if (rest.size() != text.size() || !woerter.isEmpty())
        text = rest.simplified();
    return woerter;
}
}  // namespace

int namentranslate(const Staging& s, int i, const Tagtexte& tags, Namensteile& teile, std::vector<int>* uebrig)
{
    const double ebene = s.nr(i);
    int letzte = i;
    for (int j = i; j < s.size(); ++j) {
        if (j > i && (s.nr(j) <= ebene || s.nr(j) == 0))
            break;
        letzte = j;
        const QString wert = s.text(j).trimmed().toString();
        // parts of a name structure that have no text of their own
        // (a prefix, a suffix or a married name of several words is one word, as a title is)
        const struct {
            QLatin1StringView tag;
            QString Namensteile::*teil;
            bool einWort;
        } zusaetze[] = {{QLatin1StringView("NPFX"), &Namensteile::vorsatz, true},
                        {QLatin1StringView("SPFX"), &Namensteile::nachnamenvorsatz, false},
                        {QLatin1StringView("NSFX"), &Namensteile::nachsatz, true},
                        {QLatin1StringView("_MARNM"), &Namensteile::ehename, true}};
        const auto zusatz =
            std::find_if(std::begin(zusaetze), std::end(zusaetze), [&](const auto& z) { return j > i && s.kennung(j) == z.tag; });
        if (zusatz != std::end(zusaetze)) {
            QString w = wert;
            w = w.remove(u'/').simplified();
            if (zusatz->einWort)
                w.replace(u' ', u'_');
            teile.*(zusatz->teil) = gesetzt(w);
            continue;
        }
        const QString art = tags.translate(s.kennung(j));
        if (art == QStringLiteral("Name")) {
            QString v, n, rest;
            nameZerlegen(wert, v, n, &rest);
            QStringList spitz = angefuehrteHeraus(v);
            spitz += angefuehrteHeraus(rest);
            if (!spitz.isEmpty())
                spitznamenDazu(teile.spitzname, spitz);
            teile.vorname = gesetzt(v);
            teile.nachname = gesetzt(n);
            // the words after the surname ("Jr."): a suffix, unless a NSFX line names it
            if (!rest.isEmpty() && teile.nachsatz.isNull())
                teile.nachsatz = QString(rest).replace(u' ', u'_');
        } else if (art == QStringLiteral("Vorname")) {
            QString v = wert;
            const QStringList spitz = angefuehrteHeraus(v);
            if (!spitz.isEmpty())
                spitznamenDazu(teile.spitzname, spitz);
            teile.vorname = gesetzt(v);
        } else if (art == QStringLiteral("Rufname")) {
            teile.rufname = gesetzt(wert);
        } else if (art == QStringLiteral("Geburtsname")) {
            teile.geburtsname = gesetzt(wert);
        } else if (art == QStringLiteral("Titel")) {
            // each TITL of a person is a title word of its own: a later one adds to the earlier
            const QString w = gesetzt(QString(wert).replace(QLatin1Char(' '), QLatin1Char('_')));
            if (!teile.titel.isEmpty() && !w.isEmpty())
                teile.titel += u' ' + w;
            else if (teile.titel.isEmpty())
                teile.titel = w;
        } else if (art == QStringLiteral("Spitzname")) {
            spitznamenDazu(teile.spitzname, spitznamenwoerter(wert));
        } else if (uebrig && j > i) {
            uebrig->push_back(j);
        }
    }
    return letzte;
}

// ---- dates ----

double tagnummer(int jahr, int monat, int tag)
{
    // a day of years 1 to 9999 by arithmetic on the Gregorian calendar, any other through QDate
    static constexpr int laenge[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool schalt = jahr % 4 == 0 && (jahr % 100 != 0 || jahr % 400 == 0);
    if (jahr >= 1 && jahr <= 9999 && monat >= 1 && monat <= 12 && tag >= 1 &&
        tag <= laenge[monat - 1] + (monat == 2 && schalt ? 1 : 0)) {
        const int y = jahr - (monat <= 2 ? 1 : 0);
        const int era = y / 400, yoe = y - era * 400;
        const int doy = (153 * ((monat + 9) % 12) + 2) / 5 + tag - 1;
        const int doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
        return double(qint64(era) * 146097 + doe - 693899);
    }
    return double(QDate(1899, 12, 30).daysTo(QDate(jahr, monat, tag)));
}

int jahrVon(double serial)
{
    return QDate(1899, 12, 30).addDays(qint64(serial)).year();
}

namespace {

// Year, month and day of a day serial, as QDate gives them; the days of years 1 to 9999 by
// arithmetic on the Gregorian calendar, the others (no year 0 before them) through QDate.
void tagesteile(qint64 serial, int& jahr, int& monat, int& tag)
{
    constexpr qint64 tag1 = -693593, tag9999 = 2958465;  // 1 January 1, 31 December 9999
    if (serial < tag1 || serial > tag9999) {
        QDate(1899, 12, 30).addDays(serial).getDate(&jahr, &monat, &tag);
        return;
    }
    // days from 1 March 0 on
    const qint64 z = serial + 693899;
    const qint64 era = z / 146097, doe = z - era * 146097;
    const qint64 yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const qint64 doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const qint64 mp = (5 * doy + 2) / 153;
    tag = int(doy - (153 * mp + 2) / 5 + 1);
    monat = int(mp < 10 ? mp + 3 : mp - 9);
    jahr = int(yoe + era * 400 + (monat <= 2 ? 1 : 0));
}

}  // namespace

void datumTextAnhaengen(QString& out, double serial, QStringView format)
{
    int jahr = 0, monat = 0, tag = 0;
    tagesteile(qint64(serial), jahr, monat, tag);
    // the text made in a buffer of its own (no longer than the format), appended once
    char16_t kurz[32];
    std::vector<char16_t> lang;
    char16_t* z = kurz;
    if (format.size() > qsizetype(std::size(kurz))) {
        lang.resize(size_t(format.size()));
        z = lang.data();
    }
    qsizetype k = 0;
    const auto zwei = [&](int v) {
        z[k++] = char16_t(u'0' + v / 10 % 10);
        z[k++] = char16_t(u'0' + v % 10);
    };
    const auto vier = [&](int v) {
        char16_t s[4] = {u'0', u'0', u'0', u'0'};
        for (int i = 3; i >= 0 && v > 0; --i, v /= 10)
            s[i] = char16_t(u'0' + v % 10);
        for (const char16_t c : s)
            z[k++] = c;
    };
    const qsizetype n = format.size();
    const auto folgt = [&format, n](qsizetype i, char16_t c, qsizetype laenge) {
        if (i + laenge > n)
            return false;
        for (qsizetype j = 0; j < laenge; ++j)
            if (format[i + j] != c)
                return false;
        return true;
    };
    for (qsizetype i = 0; i < n;) {
        if (folgt(i, u'y', 4)) {
            vier(jahr);
            i += 4;
        } else if (folgt(i, u'M', 2)) {
            zwei(monat);
            i += 2;
        } else if (folgt(i, u'd', 2)) {
            zwei(tag);
            i += 2;
        } else {
            z[k++] = format[i++].unicode();
        }
    }
    out += QStringView(z, k);
}

QString datumText(double serial, const QString& format)
{
    QString out;
    out.reserve(format.size());
    datumTextAnhaengen(out, serial, format);
    return out;
}

namespace {

// The lowest year the date model holds; a GEDCOM year is the number written.
constexpr int ErstesJahr = 200;
// Stands for a calendar escape of a calendar other than the Gregorian or Julian one.
constexpr QChar FremderKalender = QChar(0x01);

// Numbers in the order day, month, year (or month, year) separated by blanks, points, dashes or
// slashes; a valid calendar date.
bool alsDatum(QStringView t, int& j, int& m, int& d)
{
    int zahl[3] = {0, 0, 0};
    int n = 0;
    qsizetype i = 0;
    const qsizetype ende = t.size();
    while (i < ende) {
        const char16_t c = t[i].unicode();
        if (c == ' ' || c == '.' || c == '-' || c == '/') {
            ++i;
            continue;
        }
        if (c < '0' || c > '9' || n == 3)
            return false;
        int wert = 0;
        qsizetype k = 0;
        while (i < ende && t[i].unicode() >= '0' && t[i].unicode() <= '9') {
            if (++k > 4)
                return false;
            wert = wert * 10 + (t[i].unicode() - '0');
            ++i;
        }
        if (i < ende) {
            const char16_t x = t[i].unicode();
            if (x != ' ' && x != '.' && x != '-' && x != '/')
                return false;
        }
        zahl[n] = wert;
        ++n;
    }
    if (n < 2)
        return false;
    j = zahl[n - 1];
    m = zahl[n - 2];
    d = n == 3 ? zahl[0] : 1;
    return j >= ErstesJahr && QDate::isValid(j, m, d);
}

bool istZiffer(QChar c)
{
    return c.unicode() >= '0' && c.unicode() <= '9';
}

// How far one date was read.
enum class Gelesen {
    Genau,      // the columns hold it as written
    Teilweise,  // the columns hold a part of it (the year of an invalid day, the later dual year)
    Ungelesen,  // a date the columns cannot hold (a year below the model's, another calendar)
    KeinDatum,  // no date at all: words or marks that no date has
};

// Whether the text holds nothing but up to three numbers (day, month, year) of up to four digits,
// separated as `alsDatum` separates them.
bool nurZahlen(QStringView t, int zahl[3], int& n)
{
    n = 0;
    qsizetype i = 0;
    while (i < t.size()) {
        const char16_t c = t[i].unicode();
        if (c == ' ' || c == '.' || c == '-' || c == '/') {
            ++i;
            continue;
        }
        if (!istZiffer(t[i]) || n == 3)
            return false;
        int wert = 0;
        qsizetype k = 0;
        for (; i < t.size() && istZiffer(t[i]); ++i, ++k)
            wert = wert * 10 + (t[i].unicode() - '0');
        if (k > 4)
            return false;
        zahl[n++] = wert;
    }
    return n > 0;
}

// One date of day, month and year, month and year, or year; the month words already numbers.
Gelesen einDatum(QString t, double& datum, QString& xx)
{
    t = t.trimmed();
    datum = KeinDatum;
    xx = MaskeKeinDatum;
    if (t.contains(FremderKalender))
        return Gelesen::Ungelesen;
    bool genau = true;
    // a dual year "1815/16" or "1637/1638" is its later year
    static const QRegularExpression doppel(QStringLiteral("(?<!\\d)(\\d{3,4})/(\\d{1,4})$"));
    if (const QRegularExpressionMatch m = t.contains(QLatin1Char('/')) ? doppel.match(t) : QRegularExpressionMatch();
        m.hasMatch()) {
        const int erstes = m.captured(1).toInt();
        const int stellen = int(m.capturedLength(2));
        int teiler = 1;
        for (int k = 0; k < stellen; ++k)
            teiler *= 10;
        int spaeter = erstes - erstes % teiler + m.captured(2).toInt();
        if (spaeter <= erstes)
            spaeter += teiler;
        if (spaeter == erstes + 1)
            t = t.left(m.capturedStart(0)) + QString::number(spaeter);
        genau = false;  // the earlier year is not held
    }
    int zahl[3] = {0, 0, 0};
    int n = 0;
    if (!nurZahlen(t, zahl, n))
        return t.isEmpty() ? Gelesen::Ungelesen : Gelesen::KeinDatum;
    int j = 0, m = 0, d = 0;
    if (alsDatum(t, j, m, d)) {
        datum = tagnummer(j, m, d);
        xx = QStringLiteral("__________");
        if (n == 2)
            xx = QStringLiteral("X_________");
        return genau ? Gelesen::Genau : Gelesen::Teilweise;
    }
    // a year alone, or the year of a day and month that do not exist ("31 FEB 1890")
    const int jahr = zahl[n - 1];
    const bool tagMonat = n == 1 || (zahl[n - 2] >= 1 && zahl[n - 2] <= 12 && (n == 2 || (zahl[0] >= 1 && zahl[0] <= 31)));
    if (jahr >= ErstesJahr && tagMonat) {
        datum = tagnummer(jahr, 1, 1);
        xx = QStringLiteral("XX________");
        return genau && n == 1 ? Gelesen::Genau : Gelesen::Teilweise;
    }
    return Gelesen::Ungelesen;
}

bool istWort(QStringView t, qsizetype i, QLatin1StringView w)
{
    if (!t.mid(i).startsWith(w))
        return false;
    const qsizetype e = i + w.size();
    return (i == 0 || t[i - 1] == u' ') && (e == t.size() || t[e] == u' ');
}

// The position of a word standing alone in the text, -1 none.
qsizetype wortStelle(QStringView t, QLatin1StringView w)
{
    for (qsizetype i = t.indexOf(w); i >= 0; i = t.indexOf(w, i + 1))
        if (istWort(t, i, w))
            return i;
    return -1;
}

// The last day a date of that mask stands for: of its year, its month or the day itself.
double letzterTag(double serial, QStringView xx)
{
    const QDate d = QDate(1899, 12, 30).addDays(qint64(serial));
    if (xx == u"XX________")
        return tagnummer(d.year(), 12, 31);
    if (xx == u"X_________")
        return tagnummer(d.year(), d.month(), d.daysInMonth());
    return serial;
}

Datumsangabe datumLesenNeu(QString txt)
{
    Datumsangabe a;
    txt = txt.toUpper().trimmed();
    const bool leer = txt.isEmpty();
    bool genau = true;
    // date phrases in parentheses carry no date of their own; a Gregorian or Julian date is read as
    // written, a date of another calendar is no date
    static const QRegularExpression kalender(QStringLiteral("@#D([^@]*)@")), phrase(QStringLiteral("\\([^)]*\\)?"));
    if (txt.contains(QLatin1Char('@'))) {
        QString ohne;
        qsizetype ab = 0;
        for (QRegularExpressionMatchIterator it = kalender.globalMatch(txt); it.hasNext();) {
            const QRegularExpressionMatch k = it.next();
            const QString name = k.captured(1).trimmed();
            ohne += QStringView(txt).mid(ab, k.capturedStart(0) - ab);
            if (name != u"GREGORIAN" && name != u"JULIAN")
                ohne += FremderKalender;
            if (name != u"GREGORIAN")
                genau = false;  // a Julian date is held as written
            ab = k.capturedEnd(0);
        }
        ohne += QStringView(txt).mid(ab);
        txt = ohne;
    }
    // a phrase belongs to an interpreted date (INT) or stands alone; a date with a remark in
    // parentheses is no GEDCOM date and keeps its text only
    bool nurText = false;
    if (txt.contains(QLatin1Char('('))) {
        const bool interpretiert = istWort(txt, 0, QLatin1StringView("INT"));
        txt.remove(phrase);
        genau = false;
        nurText = !interpretiert && !txt.trimmed().isEmpty();
    }
    txt = txt.simplified();
    // month names written out, in English and German, as whole words
    const auto grenze = [&](qsizetype k) { return txt[k] == u' ' || txt[k] == u'.' || txt[k] == u','; };
    for (qsizetype i = 0; i < txt.size();) {
        qsizetype e = i;
        while (e < txt.size() && txt[e].isLetter())
            ++e;
        if (e == i) {
            ++i;
            continue;
        }
        // no month's full name is shorter than four letters but "MAI" and "MAY", which the short
        // names below give the same number
        const int nr = e - i > 3 && (i == 0 || grenze(i - 1)) && (e == txt.size() || grenze(e))
                           ? ZIVIR1::Monat_aus_namen(txt.mid(i, e - i))
                           : 0;
        if (nr == 0) {
            i = e;
            continue;
        }
        txt.replace(i, e - i, QStringLiteral("%1").arg(nr, 2, 10, QLatin1Char('0')));
        i += 2;
    }
    static const QString monate[][2] = {
        {u"JÄN"_qs, u"01"_qs}, {u"JAN"_qs, u"01"_qs}, {u"FEB"_qs, u"02"_qs}, {u"MÄR"_qs, u"03"_qs}, {u"MAR"_qs, u"03"_qs},
        {u"APR"_qs, u"04"_qs}, {u"MAY"_qs, u"05"_qs}, {u"MAI"_qs, u"05"_qs}, {u"JUN"_qs, u"06"_qs}, {u"JUL"_qs, u"07"_qs},
        {u"AUG"_qs, u"08"_qs}, {u"SEP"_qs, u"09"_qs}, {u"OCT"_qs, u"10"_qs}, {u"OKT"_qs, u"10"_qs}, {u"NOV"_qs, u"11"_qs},
        {u"DEC"_qs, u"12"_qs}, {u"DEZ"_qs, u"12"_qs}};
    // Each short name, wherever it stands, becomes its number: one pass from the left gives what
    // a replacement of the names one after the other gives, as no two of them overlap but where
    // the earlier in the table also stands first (JANOV). Every name is letters.
    for (qsizetype i = 0; i + 3 <= txt.size(); ++i) {
        if (!txt[i].isLetter())
            continue;
        const QStringView drei = QStringView(txt).mid(i, 3);
        for (const auto& m : monate)
            if (drei == m[0]) {
                txt.replace(i, 3, m[1]);
                ++i;  // past the two digits
                break;
            }
    }
    // the words before the date: its qualifier ("ABT." with a point as some programs write it)
    static const std::pair<QLatin1StringView, const char*> woerter[] = {
        {QLatin1StringView("ABT"), "um"},   {QLatin1StringView("ERR"), "um"},     {QLatin1StringView("BEF"), "vor"},
        {QLatin1StringView("AFT"), "nach"}, {QLatin1StringView("EST"), "gesch."}, {QLatin1StringView("CAL"), "ber."},
        {QLatin1StringView("INT"), ""}};
    for (bool weiter = true; weiter;) {
        weiter = false;
        for (const auto& [wort, ca] : woerter) {
            const bool punkt = txt.size() > wort.size() && txt.startsWith(wort) && txt[wort.size()] == u'.';
            if (!punkt && !istWort(txt, 0, wort))
                continue;
            txt = txt.mid(wort.size() + (punkt ? 1 : 0)).trimmed();
            if (*ca)
                a.ca = a.caEinzeln = QString::fromLatin1(ca);
            if (punkt || !*ca)
                genau = false;  // an interpreted date: its phrase is its text
            weiter = true;
        }
    }
    // ranges; a range without its end, or with words that no date has, is no date
    bool keinDatum = false;
    QString bis;
    if (istWort(txt, 0, QLatin1StringView("BET"))) {
        const qsizetype und = wortStelle(txt, QLatin1StringView("AND"));
        bis = und < 0 ? QString() : txt.mid(und + 3);
        txt = txt.mid(3, und < 0 ? -1 : und - 3);
        a.ca = a.caEinzeln = QStringLiteral("zw.");
        if (bis.trimmed().isEmpty())
            keinDatum = true;
    } else if (istWort(txt, 0, QLatin1StringView("FROM"))) {
        const qsizetype zu = wortStelle(txt, QLatin1StringView("TO"));
        bis = zu < 0 ? QString() : txt.mid(zu + 2);
        txt = txt.mid(4, zu < 0 ? -1 : zu - 4);
        if (zu >= 0 && bis.trimmed().isEmpty())
            keinDatum = true;
        a.ca = QString();
        a.caEinzeln = QStringLiteral("ab");
    } else if (istWort(txt, 0, QLatin1StringView("TO"))) {
        txt = txt.mid(2);
        a.ca = a.caEinzeln = QStringLiteral("bis");
    }
    const auto lesen = [&](const QString& t, double& datum, QString& xx) {
        const Gelesen g = einDatum(t, datum, xx);
        if (g != Gelesen::Genau && !t.trimmed().isEmpty())
            genau = false;
        if (g == Gelesen::KeinDatum)
            keinDatum = true;
    };
    lesen(txt, a.von, a.vonXX);
    if (!bis.trimmed().isEmpty()) {
        // an end year of two digits after a start of four ("BET OCT 1671 AND 74") is of its century
        static const QRegularExpression kurz(QStringLiteral("^\\d{1,2}$")), start(QStringLiteral("(?<!\\d)(\\d{4})$"));
        if (const QRegularExpressionMatch s = start.match(txt.trimmed()); s.hasMatch() && kurz.match(bis.trimmed()).hasMatch()) {
            const int von = s.captured(1).toInt(), ende = von - von % 100 + bis.trimmed().toInt();
            if (ende >= von) {
                bis = QString::number(ende);
                genau = false;  // the end as written is not held
            }
        }
        lesen(bis, a.bis, a.bisXX);
        if (a.bisXX == MaskeKeinDatum) {
            a.bis = KeinDatum;
            if (a.vonXX != MaskeKeinDatum)
                keinDatum = true;  // a range without its end read is kept as text
        } else if (a.vonXX != MaskeKeinDatum && a.von > letzterTag(a.bis, a.bisXX)) {
            keinDatum = true;  // so is a range that ends before it begins
        }
    }
    if (keinDatum || nurText) {
        // kept as text only
        a.von = a.bis = KeinDatum;
        a.vonXX = a.bisXX = MaskeKeinDatum;
        genau = false;
    }
    if (!a.spanne())
        a.ca = a.caEinzeln;  // "FROM 1850" alone, or a range whose end is no date
    if (a.vonXX == MaskeKeinDatum && a.spanne()) {
        // only the end is a date: up to it
        a.von = a.bis;
        a.vonXX = a.bisXX;
        a.bis = KeinDatum;
        a.bisXX = MaskeKeinDatum;
        a.ca = a.caEinzeln = QStringLiteral("bis");
        genau = false;
    }
    if (a.vonXX == MaskeKeinDatum) {
        a.ca = a.caEinzeln = QString();  // a qualifier without a date says nothing
        if (!leer)
            genau = false;
    }
    a.genau = genau;
    return a;
}

// A plain date of the usual forms ("13 SEP 1607", "SEP 1607", "1607": a day of one or two
// digits, a month's English short name, a year from the model's first one) read at once, as the
// full reading reads it; false for any other text, which the full reading takes.
bool schlichtLesen(QStringView t, Datumsangabe& a)
{
    t = t.trimmed();
    // the number of one to `hoechstens` ASCII digits that v is, -1 for anything else
    const auto zahl = [](QStringView v, int hoechstens) {
        if (v.isEmpty() || v.size() > hoechstens)
            return -1;
        int wert = 0;
        for (const QChar c : v) {
            if (c.unicode() < u'0' || c.unicode() > u'9')
                return -1;
            wert = wert * 10 + (c.unicode() - u'0');
        }
        return wert;
    };
    static constexpr QStringView monate[] = {u"JAN", u"FEB", u"MAR", u"APR", u"MAY", u"JUN",
                                             u"JUL", u"AUG", u"SEP", u"OCT", u"NOV", u"DEC"};
    // the next blank at or after `von`, -1 none (searched in place: the text is short)
    const auto blank = [&t](qsizetype von) {
        for (qsizetype i = von; i < t.size(); ++i)
            if (t[i] == u' ')
                return i;
        return qsizetype(-1);
    };
    int tag = 0, monat = 0;
    QStringView jahrteil = t;
    if (const qsizetype s1 = blank(0); s1 >= 0) {
        const qsizetype s2 = blank(s1 + 1);
        const QStringView monatsteil = s2 < 0 ? t.left(s1) : t.mid(s1 + 1, s2 - s1 - 1);
        jahrteil = t.mid((s2 < 0 ? s1 : s2) + 1);
        if (s2 >= 0 && (tag = zahl(t.left(s1), 2)) < 1)
            return false;
        if (monatsteil.size() == 3)
            for (int m = 0; m < 12 && !monat; ++m)
                if (monatsteil[0] == monate[m][0] && monatsteil[1] == monate[m][1] && monatsteil[2] == monate[m][2])
                    monat = m + 1;
        if (!monat)
            return false;
    }
    const int jahr = zahl(jahrteil, 4);
    if (jahr < ErstesJahr || (tag && !QDate::isValid(jahr, monat, tag)))
        return false;
    a = Datumsangabe{};
    a.von = tagnummer(jahr, monat ? monat : 1, tag ? tag : 1);
    a.vonXX = tag ? QStringLiteral("__________") : monat ? QStringLiteral("X_________") : QStringLiteral("XX________");
    return true;
}

}  // namespace

Datumsangabe datumLesen(QStringView txt)
{
    Datumsangabe schlicht;
    if (schlichtLesen(txt, schlicht))
        return schlicht;
    // A file repeats its date texts (years of "ABT", whole dates of siblings): each text is read
    // once per thread, its result kept while the table is small.
    constexpr qsizetype Plaetze = 32768;
    thread_local QHash<QString, Datumsangabe> gelesen;
    QString text = txt.toString();
    if (const auto it = gelesen.constFind(text); it != gelesen.constEnd())
        return *it;
    if (gelesen.size() >= Plaetze)
        gelesen.clear();
    const Datumsangabe a = datumLesenNeu(text);
    gelesen.insert(std::move(text), a);
    return a;
}

void datumtranslate(QString txt, QString& ca, double& datum, QString& xx, bool* genau)
{
    const Datumsangabe a = datumLesen(txt);
    if (genau)
        *genau = a.genau;
    if (!a.caEinzeln.isEmpty())
        ca = a.caEinzeln;
    datum = a.von;
    xx = a.vonXX;
}

// ---- HTML ----

namespace {

// The character of an entity's name or number ("uuml", "#252", "#xFC"); null when unknown.
QChar entitaet(QStringView name)
{
    if (name.startsWith(u'#')) {
        bool ok = false;
        const uint c =
            name.size() > 1 && (name[1] == u'x' || name[1] == u'X') ? name.mid(2).toUInt(&ok, 16) : name.mid(1).toUInt(&ok, 10);
        return ok && c >= 32 && c < 0xFFFE && !(c >= 0xD800 && c < 0xE000) ? QChar(char16_t(c)) : QChar();
    }
    // the names of code points 160 to 255 in their order
    static const QStringList latin1 =
        QStringLiteral("nbsp iexcl cent pound curren yen brvbar sect uml copy ordf laquo not shy reg macr "
                       "deg plusmn sup2 sup3 acute micro para middot cedil sup1 ordm raquo frac14 frac12 "
                       "frac34 iquest Agrave Aacute Acirc Atilde Auml Aring AElig Ccedil Egrave Eacute Ecirc "
                       "Euml Igrave Iacute Icirc Iuml ETH Ntilde Ograve Oacute Ocirc Otilde Ouml times "
                       "Oslash Ugrave Uacute Ucirc Uuml Yacute THORN szlig agrave aacute acirc atilde auml "
                       "aring aelig ccedil egrave eacute ecirc euml igrave iacute icirc iuml eth ntilde "
                       "ograve oacute ocirc otilde ouml divide oslash ugrave uacute ucirc uuml yacute thorn "
                       "yuml")
            .split(u' ');
    static const std::pair<const char*, char16_t> weitere[] = {
        {"amp", '&'},      {"lt", '<'},        {"gt", '>'},        {"quot", '"'},      {"apos", '\''},
        {"euro", 0x20AC},  {"ndash", 0x2013},  {"mdash", 0x2014},  {"lsquo", 0x2018},  {"rsquo", 0x2019},
        {"sbquo", 0x201A}, {"ldquo", 0x201C},  {"rdquo", 0x201D},  {"bdquo", 0x201E},  {"hellip", 0x2026},
        {"bull", 0x2022},  {"dagger", 0x2020}, {"OElig", 0x152},   {"oelig", 0x153},   {"Scaron", 0x160},
        {"scaron", 0x161}, {"trade", 0x2122},  {"Dagger", 0x2021}, {"permil", 0x2030}, {"thinsp", 0x2009}};
    for (const auto& [n, c] : weitere)
        if (name == QLatin1StringView(n))
            return QChar(c);
    const qsizetype i = latin1.indexOf(name.toString());
    return i < 0 ? QChar() : QChar(char16_t(160 + i));
}

const QRegularExpression& htmlTag()
{
    static const QRegularExpression r(QStringLiteral("<\\s*(/?)\\s*([a-zA-Z][a-zA-Z0-9]*)\\b[^<>]*>"));
    return r;
}

// The HTML as text; with `rtf` escaped for an RTF text and with its bold, italic and underline.
QString htmlLesen(QStringView html, bool rtf)
{
    QString out;
    bool blank = false;  // a blank of the text is due before the next character
    bool text = false;   // the current paragraph has text
    const auto umbruch = [&](bool immer) {
        if (immer || text)
            out += QStringLiteral("\r\n");
        blank = text = false;
    };
    const auto zeichen = [&](QChar c) {
        if (c == u'\n') {  // a line of the file's value (CONT) stays a line
            umbruch(false);
            return;
        }
        if (c.isSpace() && c != QChar(0xA0)) {
            blank = text;
            return;
        }
        if (blank)
            out += u' ';
        blank = false;
        text = true;
        if (rtf && (c == u'\\' || c == u'{' || c == u'}'))
            out += u'\\';
        out += c == QChar(0xA0) ? QChar(u' ') : c;
    };
    int versteckt = 0;  // inside <script>, <style> or <head>
    for (qsizetype i = 0; i < html.size();) {
        const QChar c = html[i];
        if (c == u'<') {
            const QRegularExpressionMatch m =
                htmlTag().match(html, i, QRegularExpression::NormalMatch, QRegularExpression::AnchorAtOffsetMatchOption);
            if (m.hasMatch()) {
                const bool zu = !m.capturedView(1).isEmpty();
                const QString name = m.captured(2).toLower();
                i = m.capturedEnd(0);
                if (name == u"script" || name == u"style" || name == u"head")
                    versteckt = std::max(0, versteckt + (zu ? -1 : 1));
                else if (name == u"br")
                    umbruch(true);
                else if (name == u"p" || name == u"div" || name == u"li" || name == u"tr" || name == u"blockquote" ||
                         name == u"ul" || name == u"ol" || name == u"table" ||
                         (name.size() == 2 && name[0] == u'h' && name[1].isDigit()))
                    umbruch(false);
                else if (rtf && (name == u"b" || name == u"strong"))
                    out += zu ? QStringLiteral("\\b0 ") : QStringLiteral("\\b ");
                else if (rtf && (name == u"i" || name == u"em"))
                    out += zu ? QStringLiteral("\\i0 ") : QStringLiteral("\\i ");
                else if (rtf && name == u"u")
                    out += zu ? QStringLiteral("\\ulnone ") : QStringLiteral("\\ul ");
                continue;
            }
        }
        if (versteckt > 0) {
            ++i;
            continue;
        }
        if (c == u'&') {
            const qsizetype e = html.indexOf(u';', i + 1);
            if (e > i + 1 && e - i <= 10) {
                const QChar z = entitaet(html.mid(i + 1, e - i - 1));
                if (!z.isNull()) {
                    zeichen(z);
                    i = e + 1;
                    continue;
                }
            }
        }
        zeichen(c);
        ++i;
    }
    while (out.endsWith(u'\n') || out.endsWith(u'\r'))
        out.chop(1);
    return out;
}

}  // namespace

bool istHtml(QStringView t)
{
    if (!t.contains(u'<') && !t.contains(u'&'))
        return false;
    static const QRegularExpression tag(
        QStringLiteral("<\\s*/?\\s*(p|br|b|i|u|em|strong|a|div|span|font|ul|ol|li|h[1-6]|html|body|table|tr|td|blockquote)"
                       "\\b[^<>]*>"),
        QRegularExpression::CaseInsensitiveOption);
    if (tag.match(t).hasMatch())
        return true;
    static const QRegularExpression ent(QStringLiteral("&(#\\d{1,6}|#[xX][0-9a-fA-F]{1,6}|[a-zA-Z][a-zA-Z0-9]{1,7});"));
    for (QRegularExpressionMatchIterator it = ent.globalMatch(t); it.hasNext();)
        if (!entitaet(it.next().capturedView(1)).isNull())
            return true;
    return false;
}

QString htmlRtf(QStringView html)
{
    return htmlLesen(html, true);
}

QString htmlText(QStringView html)
{
    return htmlLesen(html, false);
}

QString rtfWertOderHtml(const QString& t)
{
    return istHtml(t) ? htmlRtf(t) : rtfWert(t);
}

// ---- RTF ----

QString rtfWert(QString t)
{
    if (rtf::isRtf(t))
        t = rtf::toPlain(t);  // another program's rich text comes in as the text it shows
    if (!t.contains(QLatin1Char('\\')) && !t.contains(QLatin1Char('{')) && !t.contains(QLatin1Char('}')))
        return t;
    QString out;
    out.reserve(t.size() + 8);
    for (QChar c : t) {
        if (c == u'\\' || c == u'{' || c == u'}')
            out += QLatin1Char('\\');
        out += c;
    }
    return out;
}

QString eineZeile(QString t)
{
    return t.replace(QStringLiteral("\r\n"), QStringLiteral(" "))
        .replace(QLatin1Char('\r'), QLatin1Char(' '))
        .replace(QLatin1Char('\n'), QLatin1Char(' '));
}

QString rtfvbcrlftranslate(QString t)
{
    t.replace(QStringLiteral("\r\n"), QStringLiteral("} \\par \\tab {"));
    t.replace(QLatin1Char('\n'), QStringLiteral("} \\par \\tab {"));
    return t;
}

QString rtfvbcrlftranslate2(QString t)
{
    // CR LF, then a line feed alone, as " \\par ", in one pass
    qsizetype i = t.indexOf(QLatin1Char('\n'));
    if (i < 0)
        return t;
    if (i > 0 && t[i - 1] == QLatin1Char('\r'))
        --i;
    QString out;
    out.reserve(t.size() + 32);
    out += QStringView(t).left(i);
    const qsizetype n = t.size();
    for (; i < n; ++i) {
        const QChar c = t[i];
        if (c == QLatin1Char('\r') && i + 1 < n && t[i + 1] == QLatin1Char('\n')) {
            out += u" \\par ";
            ++i;
        } else if (c == QLatin1Char('\n')) {
            out += u" \\par ";
        } else {
            out += c;
        }
    }
    return out;
}

std::string rtfAusText(QStringView text)
{
    static constexpr std::string_view kopf = "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fswiss\\fcharset0 Arial;}}"
                                             "\\viewkind4\\uc1\\pard\\f0\\fs20 ";
    static constexpr char hex[] = "0123456789abcdef";
    std::string out;
    // room for the head, a plain text and the end at once
    out.reserve(kopf.size() + size_t(text.size()) + 16);
    out += kopf;
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if (u == '\\' || u == '{' || u == '}') {
            out += '\\';
            out += char(u);
        } else if (u == '\n') {
            out += "\\par ";
        } else if (u == '\r') {
        } else if (u < 0x80) {
            out += char(u);
        } else if (const int b = cp1252::fromUnicode(u); b >= 0) {
            out += "\\'";
            out += hex[(b >> 4) & 15];
            out += hex[b & 15];
        } else {
            out += "\\u";
            out += std::to_string(int(int16_t(u)));
            out += '?';
        }
    }
    out += "\\par }";
    return out;
}

QString Sprachtext(int nummer)
{
    return Sprachemodul::Text_holen(nummer);
}

QString rtrim(QStringView s)
{
    qsizetype n = s.size();
    while (n > 0 && s[n - 1] == QLatin1Char(' '))
        --n;
    return s.left(n).toString();
}

}  // namespace Gedcomimport
