/*
 * Computes ages at death in days from birth and death day numbers and turns them into a sorted
 * list, summary texts and chart rows. altersliste works on its own; zahlen gathers sums, extremes
 * and a table by century, from which zahltexte and diagramm then take their values. A year counts
 * as 365 days throughout, and ages of zero or fewer days are left out of the list and the sums.
 */
#include "alter.h"

#include "genealogy/datum.h"
#include "genealogy/personentext.h"

#include "base/sprachemodul.h"

#include "db/db.h"
#include "sys/textzahl.h"

#include <algorithm>
#include <cmath>

namespace Altersstatistik {

namespace {

// Null, blank text and the marker for an unknown date all give no day. Rounding down leaves whole
// days: 100.75 becomes 100.
std::optional<qint64> tag(const db::Value& v)
{
    if (v.isNull() || (v.kind() == db::Value::Kind::Text && v.text().trimmed().isEmpty()))
        return std::nullopt;
    // A day number that is not a number or lies more than about 8,000 years from 1899 counts as no
    // date, so that ages, sums and the century table stay within their range.
    constexpr qint64 grenze = 3000000;
    const auto t = textzahl::ganzOderNichts(std::floor(v.toDouble()));
    if (!t || *t == ZIVIR1::Datum_unbekannt || *t < -grenze || *t > grenze)
        return std::nullopt;
    return *t;
}

// The result indexes the group arrays, where 2 stands for everyone together. Any other letter
// gives -1, which callers must test before indexing.
int gruppe_von(const QString& g)
{
    if (g == QLatin1String("M"))
        return 0;
    if (g == QLatin1String("W"))
        return 1;
    return -1;
}

}  // namespace

std::optional<qint64> alter_tage(const Altersangaben& p)
{
    const auto g = tag(p.geburt), t = tag(p.tod);
    if (!g || !t)
        return std::nullopt;
    return *t - *g;
}

// Rounds down to tenths of a year: 10000 days are 27.39 years and give 273.
qint64 zehntel(qint64 tage)
{
    return qint64(std::floor(double(tage) / 365.0 * 10.0));
}

// The callers work with a single character, so a decimal sign of any other length falls back to a
// point.
QChar dezimalzeichen()
{
    const QString d = Sprachemodul::Zahlenformat().decimalPoint();
    return d.size() == 1 ? d[0] : u'.';
}

// A zero fraction is dropped, and so is a zero before the decimal sign: 270 gives 27, 273 gives
// 27,3 and 5 gives ,5.
QString zehnteltext(qint64 z, QChar komma)
{
    const qint64 ganz = z / 10, rest = z % 10;
    if (rest == 0)
        return QString::number(ganz);
    return (ganz == 0 ? QString() : QString::number(ganz)) + komma + QString::number(rest);
}

// Cuts the text to seven characters so that the decimal signs line up in the list. 270 first
// regains its ,0; an age below a tenth of a year becomes ,0 without the leading zero, matching the
// form of ,5.
QString alterspalte(qint64 z, QChar komma)
{
    QString t = QStringLiteral("     ") + zehnteltext(z, komma);
    if (!t.contains(komma))
        t += komma + QStringLiteral("0");
    t.replace(QStringLiteral(" 0") + komma + u'0', QStringLiteral("  ") + komma + u'0');
    t += QStringLiteral("  ");
    return t.right(7);
}

std::vector<Listenzeile> altersliste(const std::vector<Altersangaben>& personen, bool maenner, bool frauen,
                                     const Saetze::Listenanzeige& anzeige)
{
    const QChar komma = dezimalzeichen();
    std::vector<Listenzeile> r;
    if (!maenner && !frauen)
        return r;
    for (const Altersangaben& p : personen) {
        const auto a = alter_tage(p);
        if (!a || *a <= 0)
            continue;
        const int g = gruppe_von(p.geschlecht);
        if (!((g == 0 && maenner) || (g == 1 && frauen)))
            continue;
        // The sort key is in tenths, so 9990 and 10000 days both give 273 and count as equal ages.
        const qint64 z = zehntel(*a);
        r.push_back(
            {alterspalte(z, komma) + Saetze::listname_zeigen({p.listname, p.vnamen, p.nnamen, QString(), QString()}, anzeige),
             p.nummer, z});
    }
    // The persons come by list name: a stable sort by age keeps that order among equal ages.
    std::stable_sort(r.begin(), r.end(), [](const Listenzeile& x, const Listenzeile& y) { return x.zehntel < y.zehntel; });
    return r;
}

// The result is the year divided by 100, so 1850 gives 18, the hundred years from 1800 to 1899.
// Years below 0 have no century.
std::optional<int> jahrhundert(qint64 t)
{
    const int jahr = ZIVIR1::Datum_aus_Serial(double(t)).year();
    if (jahr < 0)
        return std::nullopt;
    return jahr / 100;
}

Zahlen zahlen(const std::vector<Altersangaben>& personen, const Diagrammwahl& w)
{
    Zahlen z;
    // The index access alone creates the entry for 0, so it exists even when no person is counted.
    z.jahrhunderte[0];
    for (const Altersangaben& p : personen) {
        const auto a = alter_tage(p);
        if (!a) {
            ++z.ohneDatum;
            continue;
        }
        if (*a <= 0)
            continue;
        const int g = gruppe_von(p.geschlecht);
        if (g >= 0) {
            z.gruppe[g].summe += *a;
            ++z.gruppe[g].anzahl;
        }
        // Group 2 sums every person with a positive age, whatever the sex and the choice in w. In
        // the century table below, index 2 covers only the chosen sexes.
        z.gruppe[2].summe += *a;
        ++z.gruppe[2].anzahl;
        if (!((g == 0 && w.maenner) || (g == 1 && w.frauen)))
            continue;
        // The strict comparisons here and below let the first person keep the place when ages are
        // equal.
        if (!z.juengster || *a < *z.juengster) {
            z.juengster = *a;
            z.juengsterPerson = {p.nummer, p.vnamen, p.nnamen};
        }
        if (!z.aeltester || *a > *z.aeltester) {
            z.aeltester = *a;
            z.aeltesterPerson = {p.nummer, p.vnamen, p.nnamen};
        }
        // Both dates can be dereferenced because alter_tage returned an age, which it does only
        // when tag accepts both.
        const auto c = jahrhundert(w.nachGeburt ? *tag(p.geburt) : *tag(p.tod));
        if (!c)
            continue;
        z.hoechstes = std::max(z.hoechstes, *c);
        Jahrhundert& j = z.jahrhunderte[*c];
        for (int k : {g, 2}) {
            j.anzahl[k] += 1;
            j.jahre[k] += double(*a) / 365.0;
        }
    }
    return z;
}

Zahltexte zahltexte(const Zahlen& z, const std::pair<QString, QString>& ruf)
{
    const QChar komma = dezimalzeichen();
    Zahltexte t;
    for (int g = 0; g < 3; ++g) {
        const Gruppe& x = z.gruppe[g];
        // The dash also avoids a division by zero. Ages of 10000 and 21000 days average 42.46
        // years and show as 42,4.
        t.schnitt[g] = x.anzahl < 1 ? QStringLiteral("-")
                                    : zehnteltext(qint64(std::floor(double(x.summe) / 365.0 / double(x.anzahl) * 10.0)), komma);
        t.anzahl[g] = QString::number(x.anzahl);
    }
    const auto mitName = [&](qint64 tage, const Zahlen::Person& p) {
        const QString name = ZIVIR1::Personenname(p.vnamen, p.nnamen, ruf);
        return u' ' + zehnteltext(zehntel(tage), komma) + (name.isEmpty() ? QString() : QStringLiteral(" (") + name + u')');
    };
    if (z.juengster && z.aeltester)
        t.altervonbis =
            mitName(*z.juengster, z.juengsterPerson) + QStringLiteral(" | ") + mitName(*z.aeltester, z.aeltesterPerson);
    t.ohneDatum = u' ' + QString::number(z.ohneDatum) + QStringLiteral(" ohne * / + Datum");
    return t;
}

Diagrammdaten diagramm(const Zahlen& z, const Diagrammwahl& w)
{
    Diagrammdaten d;
    int erstes = z.hoechstes + 1;
    // Finds the first century with years for men or women; the search starts at 1, so entry 0 does
    // not count.
    for (int c = 1; c <= z.hoechstes; ++c) {
        const auto it = z.jahrhunderte.find(c);
        if (it != z.jahrhunderte.end() && (it->second.jahre[0] != 0 || it->second.jahre[1] != 0)) {
            erstes = c;
            break;
        }
    }
    // The chart starts at 18 at the latest: with first data in 19 it still begins with 1800-99,
    // with first data in 16 it begins there.
    erstes = std::min(erstes, 18);
    std::vector<int> gruppen;
    if (w.maenner && w.frauen) {
        gruppen = {0, 1, 2};
        d.spalten = {QStringLiteral("M"), QStringLiteral("W"), QStringLiteral("Alle")};
    } else if (w.maenner) {
        gruppen = {0};
        d.spalten = {QStringLiteral("M")};
    } else if (w.frauen) {
        gruppen = {1};
        d.spalten = {QStringLiteral("W")};
    } else {
        gruppen = {2};
        d.spalten = {QStringLiteral("Alle")};
    }
    for (int c = erstes; c <= z.hoechstes; ++c) {
        Diagrammzeile zeile;
        zeile.beschriftung = QString::number(c) + QStringLiteral("00-99");
        const auto it = z.jahrhunderte.find(c);
        for (int g : gruppen) {
            // A century without persons still gets its row of zeros, so the axis has no gaps.
            if (it == z.jahrhunderte.end()) {
                zeile.werte.push_back(0);
                continue;
            }
            // Dividing by 1 for an empty group gives a mean of 0.
            const double n = it->second.anzahl[g] == 0 ? 1 : it->second.anzahl[g];
            zeile.werte.push_back(it->second.jahre[g] / n);
        }
        d.zeilen.push_back(zeile);
    }
    return d;
}

// Numbers without a case of their own, 0 and 1 among them, are shown as bars.
Serienart serienart(int typ)
{
    switch (typ) {
    case 2:
    case 3: return Serienart::Linie;
    case 4:
    case 5: return Serienart::Flaeche;
    case 6:
    case 7: return Serienart::Stufen;
    case 8:
    case 9: return Serienart::Kombination;
    case 14: return Serienart::Kreis;
    case 16: return Serienart::Punkte;
    default: return Serienart::Balken;
    }
}

}  // namespace Altersstatistik
