/*
 * Reads and edits tag strings by plain text search, never splitting them into a structure. Reading
 * and setting locate a tag alike, so a value written under a code is read back under it. The path
 * functions convert between a real folder and its placeholder. Changed strings are returned; the
 * arguments stay untouched.
 */
#include "kennung.h"

#include "chart/chart.h"

#include <QRegularExpression>

#include <limits>

namespace Flowchart {

bool hat(const fc::Box* b, const char* code)
{
    return b && b->userString.contains(QLatin1String(code));
}

QString kennungwert_lesen(const QString& kennung, const QString& code)
{
    if (kennung.isEmpty() || code.isEmpty())
        return QString();
    const qsizetype pos = kennung.indexOf(code, 0, Qt::CaseSensitive);
    if (pos < 0)
        return QString();
    const qsizetype anfang = pos + code.size();
    const qsizetype ende = kennung.indexOf(u'|', anfang);
    return kennung.mid(anfang, ende < 0 ? -1 : ende - anfang);
}

QString kennungwert_setzen(const QString& kennung, const QString& code, const QString& wert)
{
    const qsizetype pos = code.isEmpty() ? -1 : kennung.indexOf(code, 0, Qt::CaseSensitive);
    // An empty or missing code appends instead of replacing.
    if (pos < 0)
        return kennung + code + wert;
    const qsizetype anfang = pos + code.size();
    const qsizetype ende = kennung.indexOf(u'|', anfang);
    // With "7|%L3|%T4", code "|%L" and value "9", the parts "7|%L", "9" and "|%T4" are joined.
    return kennung.left(anfang) + wert + (ende < 0 ? QString() : kennung.mid(ende));
}

qint64 fuehrende_zahl(const QString& kennung)
{
    qsizetype i = 0;
    bool minus = false;
    if (i < kennung.size() && kennung.at(i) == u'-') {
        minus = true;
        ++i;
    }
    qint64 zahl = 0;
    for (; i < kennung.size(); ++i) {
        const QChar c = kennung.at(i);
        if (c < u'0' || c > u'9')
            break;
        // Checked before multiplying, so the next digit cannot overflow; an oversized number keeps
        // the digits read so far.
        if (zahl > (std::numeric_limits<qint64>::max() - 9) / 10)
            break;
        zahl = zahl * 10 + (c.unicode() - u'0');
    }
    return minus ? -zahl : zahl;
}

std::optional<QString> gruppenkennung_suchen(const QStringList& mitglieder, const QString& code)
{
    for (const QString& k : mitglieder)
        if (k.contains(code, Qt::CaseSensitive))
            return k;
    return std::nullopt;
}

std::optional<qint64> gruppennummer_suchen(const QStringList& mitglieder, const QString& code)
{
    if (auto k = gruppenkennung_suchen(mitglieder, code))
        return fuehrende_zahl(*k);
    return std::nullopt;
}

QString apppath_einsetzen(const QString& pfad, const QString& programmordner)
{
    QString ordner = programmordner;
    ordner.replace(u'\\', u'/');
    while (ordner.endsWith(u'/'))
        ordner.chop(1);
    QString p = pfad;
    p.replace(u'\\', u'/');
    // The added separator keeps folder "C:/App" from matching "C:/Apple/x".
    if (ordner.isEmpty() || !p.startsWith(ordner + u'/', Qt::CaseInsensitive))
        return pfad;
    // Swapping separators keeps the length, so the folder's size also fits the original path,
    // whose own separators survive.
    QString rest = pfad.mid(ordner.size());
    while (rest.startsWith(u'\\') || rest.startsWith(u'/'))
        rest.remove(0, 1);
    return QStringLiteral("\\\\apppath\\\\") + rest;
}

QString apppath_aufloesen(const QString& pfad, const QString& programmordner)
{
    static const QRegularExpression platzhalter(QStringLiteral(R"([\\/]{1,2}apppath[\\/]{1,2})"),
                                                QRegularExpression::CaseInsensitiveOption);
    QString p = pfad;
    QString ordner = programmordner;
    while (ordner.endsWith(u'/') || ordner.endsWith(u'\\'))
        ordner.chop(1);
    // The pattern has no capture groups; adding one would make "\1" in a folder name a back
    // reference.
    p.replace(platzhalter, ordner + QLatin1Char('/'));
    return p;
}

}  // namespace Flowchart
