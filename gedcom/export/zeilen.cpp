/*
 * Turns stored values into GEDCOM text: it writes levelled lines into one growing buffer, forms
 * and checks DATE values, and picks dates, title details and further names out of a person's or an
 * event's texts. In the line writer, wert() normalises a value and hands each piece to stueck(),
 * with schnittstelle() choosing the cuts; text_ and anzahl_ grow together with each finished line.
 * For dates, Datumswert() joins the qualifier's word to GEDdatum(), and Ereignisdatum() may then
 * replace that value by a line of the event's text, trying Doppeldatum() first. Functions that
 * take the text by reference remove the lines they use, so the caller must write the text out
 * after calling them.
 */
#include "zeilen.h"

#include "genealogy/datum.h"

#include <QRegularExpression>

#include <algorithm>
#include <cmath>

namespace Gedcomexport {

namespace {

constexpr qsizetype Kurz = 101;  // a stretch up to this length stays whole
constexpr qsizetype Lang = 202;  // the longest piece

// Would a cut between s[k-1] and s[k] split a surrogate pair or an "@@"?
bool trennt(QStringView s, qsizetype k)
{
    if (k <= 0 || k >= s.size())
        return false;
    if (s[k - 1].isHighSurrogate() && s[k].isLowSurrogate())
        return true;
    // Each "@" of a value is doubled before cutting, so pairs are counted from the start of the
    // run. An odd number before the cut means it falls inside a pair: in "@@@@" a cut at 1 or 3
    // splits one, a cut at 2 does not.
    if (s[k - 1] == u'@' && s[k] == u'@') {
        qsizetype lauf = 0;
        for (qsizetype i = k - 1; i >= 0 && s[i] == u'@'; --i)
            ++lauf;
        return lauf % 2 == 1;
    }
    return false;
}

}  // namespace

// Looks for the first cut from 101 on that has no blank on either side and splits no pair. 150
// letters without a blank give 101, leaving 49 for the next piece. The result is 0 only for an
// empty stretch, so the loop in wert() moves on with each call.
qsizetype schnittstelle(QStringView s)
{
    const qsizetype n = s.size();
    if (n <= Kurz)
        return n;
    for (qsizetype k = Kurz; k <= Lang - 1; ++k) {
        // The search ran up to the end of the stretch without finding a cut, so the rest goes out
        // whole; it is then at most 201 long.
        if (k >= n)
            return n;
        if (s[k - 1] != u' ' && s[k] != u' ' && !trennt(s, k))
            return k;
    }
    // Reached only when no place from 101 to 201 would do, for instance in a long run of blanks.
    // The cut may then lie next to a blank, but still steps back out of a surrogate pair or an
    // "@@".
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

// Fills the buffer from its end, as the digits come out lowest first. 24 places hold the 19 digits
// and the sign of the longest qint64.
void Zeilen::zahl(qint64 n)
{
    char16_t puffer[24];
    int i = 24;
    const bool minus = n < 0;
    // Negating the smallest qint64 directly would overflow, so one is added before the negation
    // and again after it as unsigned: -5 becomes -4, then 4, then 5.
    quint64 u = minus ? quint64(-(n + 1)) + 1 : quint64(n);
    // The body runs once even for zero, which gives "0" and not an empty number.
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
    // An empty piece gets no blank after the tag; an empty line within a value becomes a bare CONT
    // line this way.
    if (!s.isEmpty()) {
        text_ += u' ';
        text_ += s;
    }
    text_ += QLatin1String("\r\n");
    ++anzahl_;
}

// Two paths that must agree on plain values: both trim blanks at the end, keep those at the front
// and write nothing for blanks alone. The short path only saves the copy and the search for
// breaks, so a change to one has to be made in the other.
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
            // Needs no lower bound, because inhalt guarantees a character that is not a blank.
            while (wert[ende - 1] == u' ')
                --ende;
            stueck(ebene, tag.trimmed(), QStringView(wert).left(ende));
            return true;
        }
    }
    QString v = wert;
    // CR LF has to go first; otherwise its CR would become a second line break and give an extra
    // CONT line.
    v.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    v.replace(u'\r', u'\n');
    bool inhalt = false;
    for (QChar& c : v) {
        // Blanked before the test for content, so a value made up of such characters alone counts
        // as empty.
        if (c.unicode() < 0x20 && c != u'\n' && c != u'\t')
            c = u' ';
        if (c != u' ' && c != u'\n')
            inhalt = true;
    }
    if (!inhalt)
        return false;
    // Only blanks at the very end of the value go. Those before an inner line break stay, and a
    // line break at the end stays too: "abc" with one after it gives the value line and an empty
    // CONT.
    qsizetype ende = v.size();
    while (ende > 0 && v[ende - 1] == u' ')
        --ende;
    v.truncate(ende);
    // Doubling comes before cutting, so the piece lengths count both signs and schnittstelle() can
    // keep them together.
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
        // Runs at least once, so an empty line still gets its CONT. At level 1, "a", an empty line
        // and "b" give "1 NOTE a", "2 CONT" and "2 CONT b"; a first line of 150 letters gives NOTE
        // with 101 and "2 CONC" with 49.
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

// Without a calendar escape the value takes the ordinary way through wert(). With one, the matched
// escapes are copied as they stand and the "@" in the text between them is doubled. The result is
// one line, without CONT or CONC.
bool Zeilen::datum(int e, const QString& w)
{
    static const QRegularExpression flucht(QStringLiteral("@#D[A-Z ]{1,20}@"));
    if (!w.contains(QLatin1String("@#D")))
        return wert(e, QStringLiteral("DATE"), w);
    QString v;
    qsizetype pos = 0;
    for (QRegularExpressionMatchIterator it = flucht.globalMatch(w); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        v += w.mid(pos, m.capturedStart(0) - pos).replace(u'@', QLatin1String("@@"));
        v += m.captured(0);
        pos = m.capturedEnd(0);
    }
    v += w.mid(pos).replace(u'@', QLatin1String("@@"));
    // Line breaks and tabs become blanks here too, as this path writes a single line; simplified()
    // then joins the runs.
    for (QChar& c : v)
        if (c.unicode() < 0x20)
            c = u' ';
    v = v.simplified();
    if (v.isEmpty())
        return false;
    stueck(e, u"DATE", v);
    return true;
}

QString GEDdatum(double datum, const QString& maske)
{
    static const char* const monate[12] = {"JAN", "FEB", "MAR", "APR", "MAY", "JUN", "JUL", "AUG", "SEP", "OCT", "NOV", "DEC"};
    const QString art = maske.left(3);
    const QDate d = ZIVIR1::Datum_aus_Serial(datum);
    if (!d.isValid())
        return {};
    // Only after the check for validity: an invalid QDate has month 0, which would index before
    // the table.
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
    // Abbreviations are compared without their dots, so "gesch." and "gesch" both give EST. A
    // qualifier of dots alone counts as none.
    while (w.endsWith(u'.'))
        w.chop(1);
    if (w.isEmpty())
        return {};
    static const std::pair<const char*, const char*> woerter[] = {
        {"vor", "BEF"}, {"nach", "AFT"}, {"gesch", "EST"}, {"ber", "CAL"}, {"err", "CAL"},
        {"ab", "FROM"}, {"von", "FROM"}, {"bis", "TO"},    {"zw", "BET"},  {"zwischen", "BET"}};
    for (const auto& [wort, ged] : woerter)
        if (w == QLatin1String(wort))
            return QString::fromLatin1(ged);
    return QStringLiteral("ABT");
}

QString Datumswert(double datum, const QString& maske, const QString& ca, double bis, const QString& bisMaske)
{
    // The serial is a double, so it is rounded to a whole day before it is compared with the
    // no-date value.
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
    // The ends are compared as written, not as serials: two days of 1850 whose masks keep the year
    // alone are one date. With ends 1850 and 1852, "zw." gives "BET 1850 AND 1852"; any other
    // qualifier gives "FROM 1850 TO 1852" and its own word is dropped.
    if (!ende.isEmpty() && ende != g)
        return wort == u"BET" ? QStringLiteral("BET ") + g + QStringLiteral(" AND ") + ende
                              : QStringLiteral("FROM ") + g + QStringLiteral(" TO ") + ende;
    if (wort == u"BET")  // a range of which one end is kept: about that date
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

// Compares each line holding a slash with the value twice, once with the earlier and once with the
// later year. Only the first match is taken. The text changes only together with the returned
// value, which Ereignisdatum() uses to tell whether a line was found.
QString Doppeldatum(const QString& datum, QString& text)
{
    if (datum.isEmpty() || !text.contains(u'/'))
        return datum;
    static const QRegularExpression doppel(QStringLiteral("\\b(\\d{3,4})/(\\d{1,4})\\b"));
    // Both sides go through datumsform(), so "5 Jan 1653" in the text equals "05 JAN 1653" from
    // the columns.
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
        // Without a label the second candidate is empty, finds no dual year and is passed over.
        for (const QString& kandidat : {ganz, mitLabel ? ganz.section(u' ', 1) : QString()}) {
            QString frueh, spaet;
            qsizetype pos = 0;
            bool doppelt = false;
            for (QRegularExpressionMatchIterator it = doppel.globalMatch(kandidat); it.hasNext();) {
                const QRegularExpressionMatch m = it.next();
                const int erstes = m.captured(1).toInt();
                // The digits after the slash replace as many at the end of the first year. For
                // 1652/53 the divisor is 100, which gives 1600 + 53 = 1653.
                int teiler = 1;
                for (qsizetype k = 0; k < m.capturedLength(2); ++k)
                    teiler *= 10;
                int spaeter = erstes - erstes % teiler + m.captured(2).toInt();
                // The second year must be the later one, so a turn of the century carries over:
                // 1699/00 first gives 1600, then 1700.
                if (spaeter <= erstes)
                    spaeter += teiler;
                const QString vor = kandidat.mid(pos, m.capturedStart(0) - pos);
                // Both readings are built side by side with the same text around the year: "21 JAN
                // 1652/53" becomes "21 JAN 1652" and "21 JAN 1653".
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

namespace {

// One date of the date value grammar: [calendar escape] [[day] month] year [B.C.]; the dual year
// "1637/38" in the Gregorian calendar only.
bool einGedcomDatum(QStringList w)
{
    if (w.isEmpty())
        return false;
    static const QStringList gregorianisch = {"JAN", "FEB", "MAR", "APR", "MAY", "JUN", "JUL", "AUG", "SEP", "OCT", "NOV", "DEC"};
    static const QStringList franzoesisch = {"VEND", "BRUM", "FRIM", "NIVO", "PLUV", "VENT", "GERM",
                                             "FLOR", "PRAI", "MESS", "THER", "FRUC", "COMP"};
    static const QStringList hebraeisch = {"TSH", "CSH", "KSL", "TVT", "SHV", "ADR", "ADS",
                                           "NSN", "IYR", "SVN", "TMZ", "AAV", "ELL"};
    const QStringList* monate = &gregorianisch;
    bool doppeltErlaubt = true;
    if (w[0].startsWith(u'@')) {
        QString k = w.takeFirst();
        // The caller splits at blanks, which tears this one escape in two; it is joined again
        // before the comparison.
        if (k == u"@#DFRENCH" && !w.isEmpty() && w[0] == u"R@")
            k += u' ' + w.takeFirst();
        if (k == u"@#DJULIAN@" || k == u"@#DROMAN@" || k == u"@#DUNKNOWN@")
            doppeltErlaubt = false;
        else if (k == u"@#DFRENCH R@")
            monate = &franzoesisch, doppeltErlaubt = false;
        else if (k == u"@#DHEBREW@")
            monate = &hebraeisch, doppeltErlaubt = false;
        else if (k != u"@#DGREGORIAN@")
            return false;
    }
    if (!w.isEmpty() && (w.last() == u"B.C." || w.last() == u"BC"))
        w.removeLast();
    // Checked once the escape and the era are off, so at most day, month and year remain, read
    // from the end: the last word is the year, the one before it the month.
    if (w.isEmpty() || w.size() > 3)
        return false;
    static const QRegularExpression jahr(QStringLiteral("^\\d{1,4}$"));
    static const QRegularExpression doppeljahr(QStringLiteral("^\\d{1,4}/\\d{2}$"));
    if (!jahr.match(w.last()).hasMatch() && !(doppeltErlaubt && doppeljahr.match(w.last()).hasMatch()))
        return false;
    if (w.size() >= 2 && !monate->contains(w[w.size() - 2]))
        return false;
    if (w.size() == 3) {
        bool ok = false;
        const int tag = w[0].toInt(&ok);
        if (!ok || w[0].size() > 2 || tag < 1 || tag > 31)
            return false;
    }
    return true;
}

bool gedcomDatum(const QString& t)
{
    return einGedcomDatum(t.split(u' ', Qt::SkipEmptyParts));
}

// The numbers a text holds, in order.
QStringList zahlen(const QString& t)
{
    static const QRegularExpression zahl(QStringLiteral("\\d+"));
    QStringList z;
    for (QRegularExpressionMatchIterator it = zahl.globalMatch(t); it.hasNext();)
        z << QString::number(it.next().captured(0).toLongLong());
    return z;
}

}  // namespace

// The words are matched in capitals and with a blank after them; text in other case has to pass
// through Datumszeile() first. Each branch strips its word and leaves the dates to gedcomDatum().
bool gueltigesDatum(const QString& text)
{
    const QString t = text.simplified();
    if (t.size() >= 2 && t.startsWith(u'(') && t.endsWith(u')'))
        return true;
    const auto nach = [&](QLatin1StringView wort) { return t.mid(wort.size() + 1); };
    const auto mit = [&](QLatin1StringView wort) { return t.startsWith(wort + QLatin1Char(' ')); };
    if (mit(QLatin1StringView("INT"))) {
        const qsizetype k = t.indexOf(u'(');
        // The date lies between "INT " and the parenthesis: in "INT 1850 (Ostern)" that is
        // position 9, so 5 characters from position 4 are checked.
        return k > 0 && t.endsWith(u')') && gedcomDatum(t.mid(4, k - 4));
    }
    for (const char* w : {"BEF", "AFT", "ABT", "CAL", "EST", "TO"})
        if (mit(QLatin1StringView(w)))
            return gedcomDatum(nach(QLatin1StringView(w)));
    if (mit(QLatin1StringView("BET"))) {
        const QStringList teile = nach(QLatin1StringView("BET")).split(QStringLiteral(" AND "));
        return teile.size() == 2 && gedcomDatum(teile[0]) && gedcomDatum(teile[1]);
    }
    if (mit(QLatin1StringView("FROM"))) {
        const QStringList teile = nach(QLatin1StringView("FROM")).split(QStringLiteral(" TO "));
        // The end may be missing, unlike with BET: "FROM 1850" is a period, "BET 1850" is not
        // valid.
        return teile.size() <= 2 && gedcomDatum(teile[0]) && (teile.size() == 1 || gedcomDatum(teile[1]));
    }
    return gedcomDatum(t);
}

QString Ereignisdatum(const QString& datum, QString& text)
{
    // Tried first, as it needs an exact match of the whole date; the search below only compares
    // numbers.
    const QString doppelt = Doppeldatum(datum, text);
    if (doppelt != datum)
        return doppelt;
    if (!text.contains(QLatin1String("dat"), Qt::CaseInsensitive))  // neither "Datum" nor "Date"
        return datum;
    const QStringList soll = zahlen(datum);
    QStringList zeilen = text.split(u'\n');
    bool unterDaten = false;  // within a citation's data: its date is not the event's
    for (qsizetype i = 0; i < zeilen.size(); ++i) {
        const QString z = zeilen[i].simplified();
        QString label = z.section(u' ', 0, 0);
        if (label.endsWith(u':'))
            label.chop(1);
        label = label.toUpper();
        if (label == u"DATEN" || label == u"DATA") {
            unterDaten = true;
            continue;
        }
        if (label == u"TEXT" && unterDaten)
            continue;
        // Read before the flag is cleared: the date line straight after "Daten" is passed over,
        // while one further down can be the event's again. Text lines in between keep the flag
        // set.
        const bool datumszeile = !unterDaten && (label == u"DATUM" || label == u"DATE");
        unterDaten = false;
        if (!datumszeile)
            continue;
        const QString wert = z.section(u' ', 1);
        if (wert.isEmpty())
            continue;
        // Guards against taking the line of another date. "05 MAR 1850" asks for 5 and 1850, so
        // "Datum 5. März 1850" is taken and goes out as "(5. März 1850)". Without numbers from the
        // columns, the first date line with a value is taken.
        if (!soll.isEmpty()) {
            const QStringList da = zahlen(wert);
            if (!std::all_of(soll.begin(), soll.end(), [&](const QString& n) { return da.contains(n); }))
                continue;
        }
        zeilen.removeAt(i);
        text = zeilen.join(u'\n').trimmed();
        return Datumszeile(wert);
    }
    return datum;
}

QString Datumszeile(const QString& text)
{
    // capitals outside a phrase's parentheses, as the import read the words in any case
    QString gross;
    int tiefe = 0;
    for (QChar ch : text.simplified()) {
        // An unmatched closing parenthesis leaves the depth at 0, so the text after it is still
        // put in capitals.
        tiefe += ch == u'(' ? 1 : ch == u')' && tiefe > 0 ? -1 : 0;
        gross += tiefe > 0 || ch == u')' ? ch : ch.toUpper();
    }
    // The phrase keeps the text as it was passed in, not the capitals: "Ostern 1850" gives
    // "(Ostern 1850)".
    return gueltigesDatum(gross) ? gross : u'(' + text + u')';
}

std::vector<Titelzeile> Titelzeilen(const QStringList& titel, QString& text)
{
    std::vector<Titelzeile> zeilen;
    if (titel.isEmpty() || !text.contains(QLatin1String("Tit")))
        return zeilen;
    QStringList namen;
    // Underscores and runs of blanks are evened out, since the lines of the text are compared in
    // simplified form.
    for (const QString& t : titel)
        namen << QString(t).replace(u'_', u' ').simplified();
    const QString verbunden = Titel_verbinden(titel).simplified();
    const auto teile = [](const QString& z, QString& label, QString& wert) {
        const QString t = QString(z).remove(u'\r').simplified();
        label = t.section(u' ', 0, 0).toUpper();
        if (label.endsWith(u':'))
            label.chop(1);
        wert = t.section(u' ', 1);
    };
    std::vector<bool> vergeben(size_t(namen.size()), false);
    QStringList l = text.split(u'\n');
    bool genommen = false;
    for (qsizetype i = 0; i < l.size(); ++i) {
        QString label, wert;
        teile(l[i], label, wert);
        if (label != u"TITEL" && label != u"TITLE")
            continue;
        // the title the line names, a title of the same name not yet given its lines first
        qsizetype nr = -2;
        // A later title of the same name wins only while the one found is used and the later one
        // is free. With "Dr." twice, the first block goes to 0, the second to 1 and a third to 0
        // again.
        for (qsizetype k = 0; k < namen.size(); ++k)
            if (namen[k] == wert && (nr == -2 || (vergeben[size_t(nr)] && !vergeben[size_t(k)])))
                nr = k;
        // Single names come first, so the only title of a person, which equals the joined form,
        // gets 0 and not -1.
        if (nr == -2 && wert == verbunden)
            nr = -1;
        if (nr == -2)
            continue;
        std::vector<Titelzeile> unter;
        qsizetype ende = i + 1;
        for (qsizetype k = i + 1; k < l.size(); ++k) {
            teile(l[k], label, wert);
            if (label.isEmpty())
                continue;
            if ((label == u"DATUM" || label == u"DATE") && !wert.isEmpty())
                unter.push_back({nr, QStringLiteral("DATE"), Datumszeile(wert)});
            else if ((label == u"ORT" || label == u"PLACE") && !wert.isEmpty())
                unter.push_back({nr, QStringLiteral("PLAC"), wert});
            else
                break;
            // Moves only past a line that was taken: blank lines between taken lines are erased
            // with them, those after the last one stay.
            ende = k + 1;
        }
        // A title line with nothing below it stays in the text and does not use up its title.
        if (unter.empty())
            continue;
        if (nr >= 0)
            vergeben[size_t(nr)] = true;
        zeilen.insert(zeilen.end(), unter.begin(), unter.end());
        l.erase(l.begin() + i, l.begin() + ende);
        genommen = true;
        // The erased block ended where the next unread line now stands, at i; stepping back keeps
        // the loop from skipping it.
        --i;
    }
    if (genommen)
        text = l.join(u'\n').trimmed();
    return zeilen;
}

bool eigenerTag(const QString& typ)
{
    static const QRegularExpression tag(QStringLiteral("^_[A-Z0-9_]{1,30}$"));
    return tag.match(typ).hasMatch();
}

QString ohneTyp(const QString& kurz, const QString& typ)
{
    const QString t = typ.trimmed();
    // The type must end at a word boundary: "Tauf" is not taken off "Taufe", but "Beruf" is taken
    // off "Beruf Schmied", leaving "Schmied".
    if (t.isEmpty() || !kurz.startsWith(t) || (kurz.size() > t.size() && kurz[t.size()] != u' '))
        return kurz;
    return kurz.mid(t.size()).trimmed();
}

std::vector<Weiterer_Name> weitereNamen(const QString& vornamen, const QString& nachnamen, const std::vector<Namenswort>& woerter,
                                        QString* suffix)
{
    static const QRegularExpression zusatz(QStringLiteral("^(jr|sr|jun|sen|jnr|snr|junior|senior)\\.?$"),
                                           QRegularExpression::CaseInsensitiveOption);
    // Capitals only, unlike the pattern above, so a word such as "Vi" is not read as a number.
    static const QRegularExpression roemisch(QStringLiteral("^[IVX]{1,4}\\.?$"));
    // Blanks at both ends let the search below match whole words: " Ann " is not found in " Anna
    // Schmidt ".
    const QString haupt = u' ' + (vornamen + u' ' + nachnamen).simplified() + u' ';
    const QString vn = vornamen.simplified();
    std::vector<Weiterer_Name> namen;
    QString teile, typ, letzteArt;
    int letzte = -1;
    // Closes the name collected so far. It uses typ, so it must run before typ takes the kind of
    // the next word.
    const auto abschliessen = [&] {
        if (!teile.isEmpty())
            namen.push_back({typ == u"aka" ? teile : Namenswert(vn, teile), typ});
        teile.clear();
    };
    if (suffix)
        suffix->clear();
    for (const Namenswort& w : woerter) {
        const QString wort = QString(w.wort).replace(u'_', u' ').simplified();
        const QString& a = w.art;
        QString art;
        // The first matching letter decides: G wins over the rest, and one of N, T, V, R or P
        // rules out married and aka for the word.
        if (a.contains(u'G'))
            art = QStringLiteral("birth");
        else if (a.contains(u'N') || a.contains(u'T') || a.contains(u'V') || a.contains(u'R') || a.contains(u'P'))
            art.clear();
        else if (a.contains(u'D'))
            art = QStringLiteral("married");
        else if (a.contains(u'S') || a.contains(u'K'))
            art = QStringLiteral("aka");
        // a married name is a word of its own, also when the NAME line holds the same word
        if (art.isEmpty() || wort.isEmpty() || (art != u"married" && haupt.contains(u' ' + wort + u' ')))
            continue;
        // a suffix: a word of its kind, or of an older file a plain Jr., III ...
        if (art == u"married" && (a.contains(u'Z') || zusatz.match(wort).hasMatch() || roemisch.match(wort).hasMatch())) {
            // The word is left out of the names even when the caller does not ask for the suffix.
            if (suffix)
                *suffix = (*suffix + u' ' + wort).trimmed();
            continue;
        }
        // each married name is one word (its parts joined by "_"), so two words are two names
        if (a.trimmed() != letzteArt || w.stellung != letzte + 1 || art == u"married")
            abschliessen();
        typ = art;
        letzteArt = a.trimmed();
        teile = (teile + u' ' + wort).trimmed();
        letzte = w.stellung;
    }
    // The last name has no following word to close it.
    abschliessen();
    return namen;
}

QString ohneNamensmarken(const QString& name, const QStringList& marken, QString* rufname, const QString& rufVor,
                         const QString& rufNach)
{
    // Done on the untouched name, as the removal below takes out the very markers this search
    // needs.
    if (rufname) {
        rufname->clear();
        const qsizetype a = rufVor.isEmpty() ? -1 : name.indexOf(rufVor);
        // The search starts behind the opening marker, so the same sign may serve as both: with a
        // quotation mark on either side, the word between them is found.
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

QString Namenswert(const QString& vornamen, const QString& nachnamen)
{
    return (vornamen.isEmpty() ? QString() : vornamen + u' ') + u'/' + nachnamen + u'/';
}

// Titelzeilen() compares the text with this result to recognise a line for all titles, so another
// separator here would stop texts written with the present one from matching.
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
    // One pass only halves a run, four blanks becoming two, so it is repeated until no pair is
    // left.
    while (t.contains(QLatin1String("  ")))
        t.replace(QLatin1String("  "), QLatin1String(" "));
    return t;
}

}  // namespace Gedcomexport
