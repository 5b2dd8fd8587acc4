#include "zeilen.h"

#include "main/core/datum.h"

#include <QRegularExpression>

#include <cmath>

namespace Gedcomexport {

namespace {

constexpr qsizetype Kurz = 101;   // a stretch up to this length stays whole
constexpr qsizetype Lang = 202;   // the longest piece

// Would a cut between s[k-1] and s[k] split a surrogate pair or an "@@"?
bool trennt(QStringView s, qsizetype k)
{
    if (k <= 0 || k >= s.size())
        return false;
    if (s[k - 1].isHighSurrogate() && s[k].isLowSurrogate())
        return true;
    if (s[k - 1] == u'@' && s[k] == u'@') {
        qsizetype lauf = 0;
        for (qsizetype i = k - 1; i >= 0 && s[i] == u'@'; --i)
            ++lauf;
        return lauf % 2 == 1;
    }
    return false;
}

}  // namespace

qsizetype schnittstelle(QStringView s)
{
    const qsizetype n = s.size();
    if (n <= Kurz)
        return n;
    for (qsizetype k = Kurz; k <= Lang - 1; ++k) {
        if (k >= n)
            return n;
        if (s[k - 1] != u' ' && s[k] != u' ' && !trennt(s, k))
            return k;
    }
    qsizetype k = std::min(Lang, n);
    while (k > 1 && trennt(s, k))
        --k;
    return k;
}

void Zeilen::zeile(const QString& text)
{
    text_ += text;
    text_ += QLatin1String("\r\n");
    ++anzahl_;
}

void Zeilen::ebene(int e)
{
    if (e >= 0 && e < 10)
        text_ += QChar(u'0' + e);
    else
        text_ += QString::number(e);
}

void Zeilen::zahl(qint64 n)
{
    char16_t puffer[24];
    int i = 24;
    const bool minus = n < 0;
    quint64 u = minus ? quint64(-(n + 1)) + 1 : quint64(n);
    do {
        puffer[--i] = char16_t(u'0' + u % 10);
        u /= 10;
    } while (u);
    if (minus)
        puffer[--i] = u'-';
    text_ += QStringView(puffer + i, 24 - i);
}

void Zeilen::zeile(int e, const QString& tag)
{
    ebene(e);
    text_ += u' ';
    text_ += tag;
    text_ += QLatin1String("\r\n");
    ++anzahl_;
}

void Zeilen::verweis(int e, QLatin1StringView tag, char art, qint64 n)
{
    ebene(e);
    text_ += u' ';
    text_ += tag;
    text_ += QLatin1String(" @");
    text_ += QLatin1Char(art);
    zahl(n);
    text_ += QLatin1String("@\r\n");
    ++anzahl_;
}

void Zeilen::satzkopf(char art, qint64 n, QLatin1StringView typ)
{
    text_ += QLatin1String("0 @");
    text_ += QLatin1Char(art);
    zahl(n);
    text_ += QLatin1String("@ ");
    text_ += typ;
    text_ += QLatin1String("\r\n");
    ++anzahl_;
}

void Zeilen::stueck(int e, QStringView tag, QStringView s)
{
    ebene(e);
    text_ += u' ';
    text_ += tag;
    if (!s.isEmpty()) {
        text_ += u' ';
        text_ += s;
    }
    text_ += QLatin1String("\r\n");
    ++anzahl_;
}

bool Zeilen::wert(int ebene, const QString& tag, const QString& wert)
{
    // short single-line values without "@" or control characters: straight into the text
    if (wert.size() <= Kurz) {
        bool einfach = true, inhalt = false;
        for (QChar c : wert) {
            const char16_t u = c.unicode();
            if (u < 0x20 || u == u'@') {
                einfach = false;
                break;
            }
            if (u != u' ')
                inhalt = true;
        }
        if (einfach) {
            if (!inhalt)
                return false;
            qsizetype ende = wert.size();
            while (wert[ende - 1] == u' ')
                --ende;
            stueck(ebene, tag.trimmed(), QStringView(wert).left(ende));
            return true;
        }
    }
    QString v = wert;
    v.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    v.replace(u'\r', u'\n');
    bool inhalt = false;
    for (QChar& c : v) {
        if (c.unicode() < 0x20 && c != u'\n' && c != u'\t')
            c = u' ';
        if (c != u' ' && c != u'\n')
            inhalt = true;
    }
    if (!inhalt)
        return false;
    qsizetype ende = v.size();
    while (ende > 0 && v[ende - 1] == u' ')
        --ende;
    v.truncate(ende);
    if (v.contains(u'@'))
        v.replace(QLatin1String("@"), QLatin1String("@@"));

    const QString t = tag.trimmed();
    bool erste = true;
    qsizetype pos = 0;
    while (true) {
        qsizetype nl = v.indexOf(u'\n', pos);
        if (nl < 0)
            nl = v.size();
        QStringView rest = QStringView(v).mid(pos, nl - pos);
        bool ersterTeil = true;
        do {
            const qsizetype k = schnittstelle(rest);
            const QStringView teil = rest.left(k);
            if (erste)
                stueck(ebene, t, teil);
            else
                stueck(ebene + 1, ersterTeil ? u"CONT" : u"CONC", teil);
            erste = false;
            ersterTeil = false;
            rest = rest.mid(k);
        } while (!rest.isEmpty());
        if (nl >= v.size())
            break;
        pos = nl + 1;
    }
    return true;
}

QString GEDdatum(double datum, const QString& maske)
{
    static const char* const monate[12] = {"JAN", "FEB", "MAR", "APR", "MAY", "JUN",
                                           "JUL", "AUG", "SEP", "OCT", "NOV", "DEC"};
    const QString art = maske.left(3);
    const QDate d = ZIVIR1::Datum_aus_Serial(datum);
    if (!d.isValid())
        return {};
    const QLatin1StringView monat(monate[d.month() - 1]);
    const QString jahr = QString::number(d.year());
    if (art == QLatin1String("___")) {
        QString t;
        t.reserve(12);
        t += QChar(u'0' + d.day() / 10);
        t += QChar(u'0' + d.day() % 10);
        t += u' ';
        t += monat;
        t += u' ';
        t += jahr;
        return t;
    }
    if (art == QLatin1String("X__"))
        return monat + QLatin1Char(' ') + jahr;
    if (art == QLatin1String("XX_"))
        return jahr;
    return {};
}

QString Datumswort(const QString& ca)
{
    QString w = ca.trimmed().toLower();
    while (w.endsWith(u'.'))
        w.chop(1);
    if (w.isEmpty())
        return {};
    static const std::pair<const char*, const char*> woerter[] = {
        {"vor", "BEF"}, {"nach", "AFT"}, {"gesch", "EST"}, {"ber", "CAL"}, {"err", "CAL"},
        {"ab", "FROM"}, {"von", "FROM"}, {"bis", "TO"}, {"zw", "BET"}, {"zwischen", "BET"}};
    for (const auto& [wort, ged] : woerter)
        if (w == QLatin1String(wort))
            return QString::fromLatin1(ged);
    return QStringLiteral("ABT");
}

QString Datumswert(double datum, const QString& maske, const QString& ca, double bis, const QString& bisMaske)
{
    if (maske.left(3) == QLatin1String("XXX") || std::llround(datum) == ZIVIR1::Datum_unbekannt)
        return {};
    const QString g = GEDdatum(datum, maske);
    if (g.isEmpty())
        return {};
    const QString wort = Datumswort(ca);
    // a range: both ends, between when the qualifier says so, else from .. to
    const QString ende = bisMaske.left(3) == QLatin1String("XXX") || std::llround(bis) == ZIVIR1::Datum_unbekannt
                             ? QString()
                             : GEDdatum(bis, bisMaske);
    if (!ende.isEmpty() && ende != g)
        return wort == u"BET" ? QStringLiteral("BET ") + g + QStringLiteral(" AND ") + ende
                              : QStringLiteral("FROM ") + g + QStringLiteral(" TO ") + ende;
    if (wort == u"BET")   // a range of which one end is kept: about that date
        return QStringLiteral("ABT ") + g;
    return wort.isEmpty() ? g : wort + u' ' + g;
}

namespace {

// A date text for comparing: capitals, single blanks, days of one digit with a leading zero.
QString datumsform(const QString& t)
{
    QStringList w = t.toUpper().simplified().split(u' ', Qt::SkipEmptyParts);
    for (QString& x : w)
        if (x.size() == 1 && x[0].isDigit())
            x.prepend(u'0');
    return w.join(u' ');
}

}  // namespace

QString Doppeldatum(const QString& datum, QString& text)
{
    if (datum.isEmpty() || !text.contains(u'/'))
        return datum;
    static const QRegularExpression doppel(QStringLiteral("\\b(\\d{3,4})/(\\d{1,4})\\b"));
    const QString soll = datumsform(datum);
    QStringList zeilen = text.split(u'\n');
    for (qsizetype i = 0; i < zeilen.size(); ++i) {
        QString z = zeilen[i];
        z.remove(u'\r');
        const QString ganz = datumsform(z);
        if (!ganz.contains(u'/'))
            continue;
        // the line itself, or what follows its label (the date tag's text, German or English)
        QString label = ganz.section(u' ', 0, 0);
        if (label.endsWith(u':'))
            label.chop(1);
        const bool mitLabel = label == u"DATUM" || label == u"DATE";
        for (const QString& kandidat : {ganz, mitLabel ? ganz.section(u' ', 1) : QString()}) {
            QString frueh, spaet;
            qsizetype pos = 0;
            bool doppelt = false;
            for (QRegularExpressionMatchIterator it = doppel.globalMatch(kandidat); it.hasNext();) {
                const QRegularExpressionMatch m = it.next();
                const int erstes = m.captured(1).toInt();
                int teiler = 1;
                for (qsizetype k = 0; k < m.capturedLength(2); ++k)
                    teiler *= 10;
                int spaeter = erstes - erstes % teiler + m.captured(2).toInt();
                if (spaeter <= erstes)
                    spaeter += teiler;
                const QString vor = kandidat.mid(pos, m.capturedStart(0) - pos);
                frueh += vor + QString::number(erstes);
                spaet += vor + QString::number(spaeter);
                pos = m.capturedEnd(0);
                doppelt = true;
            }
            if (!doppelt)
                continue;
            frueh += kandidat.mid(pos);
            spaet += kandidat.mid(pos);
            if (frueh == soll || spaet == soll) {
                zeilen.removeAt(i);
                text = zeilen.join(u'\n').trimmed();
                return kandidat;
            }
        }
    }
    return datum;
}

QString ohneNamensmarken(const QString& name, const QStringList& marken, QString* rufname, const QString& rufVor,
                         const QString& rufNach)
{
    if (rufname) {
        rufname->clear();
        const qsizetype a = rufVor.isEmpty() ? -1 : name.indexOf(rufVor);
        const qsizetype e = a < 0 || rufNach.isEmpty() ? -1 : name.indexOf(rufNach, a + rufVor.size());
        if (e > a)
            *rufname = name.mid(a + rufVor.size(), e - a - rufVor.size()).trimmed();
    }
    QString t = name;
    for (const QString& m : marken)
        if (!m.isEmpty())
            t.remove(m);
    return t.simplified();
}

QString Titel_verbinden(const QStringList& titel)
{
    QString t = titel.join(QLatin1String(" / "));
    t.replace(u'_', u' ');
    return t;
}

QString listnamekorrektur(const QString& text)
{
    QString t = text;
    t.remove(QLatin1String("__."));
    t.replace(QChar(0x2020), u'+');
    while (t.contains(QLatin1String("  ")))
        t.replace(QLatin1String("  "), QLatin1String(" "));
    return t;
}

}  // namespace Gedcomexport
