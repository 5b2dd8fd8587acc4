/*
 * Words the relationship of a person to the numbered ancestors or the start person, using a table
 * of terms read from a text file. The table is shared by the whole program and empty until it is
 * loaded or set. A numbered person is worded directly; for others a search climbs through the
 * parents to the nearest reference person, and the generation there and the steps taken select row
 * and column. Two settings can switch the whole determination off.
 */
#include "verwandtschaft.h"

#include "kekule.h"

#include "base/ini.h"
#include "base/programm.h"
#include "base/saetze/personen.h"
#include "base/sprachemodul.h"
#include "sys/cp1252.h"
#include "sys/paths.h"
#include "sys/textzahl.h"

#include <QFile>

#include <unordered_set>

namespace ZIVIR1 {

namespace {

Verwandtschaftsgrade& tabelle()
{
    static Verwandtschaftsgrade t;
    return t;
}

// A column counts once a "|" closes it: "a | b|c" yields "a" and "b", and the remaining columns
// stay empty.
std::array<QString, Verwandtschaftsgrade::Spalten> felder(const QString& zeile)
{
    std::array<QString, Verwandtschaftsgrade::Spalten> f;
    qsizetype anfang = 0;
    for (int k = 0; k < Verwandtschaftsgrade::Spalten; ++k) {
        const qsizetype ende = zeile.indexOf(u'|', anfang);
        if (ende < 0)
            break;  // text after the last "|" does not count
        f[size_t(k)] = textzahl::trim(zeile.mid(anfang, ende - anfang));
        anfang = ende + 1;
    }
    return f;
}

}  // namespace

std::optional<QString> Verwandtschaftsgrade::zelle(int zeile, int geschlecht, int spalte) const
{
    // Rows, columns and gender count from 1. Callers compute the row from generations and may land
    // outside the table, even below 1, which gives no term.
    if (zeile < 1 || zeile > int(zeilen.size()) || spalte < 1 || spalte > Spalten || geschlecht < 1 || geschlecht > 2)
        return std::nullopt;
    return zeilen[size_t(zeile - 1)][size_t(geschlecht - 1)][size_t(spalte - 1)];
}

std::optional<QString> Verwandtschaftsgrade::begriff(int zeile, Geschlecht g, int spalte) const
{
    const auto m = zelle(zeile, 1, spalte);
    if (!m)
        return std::nullopt;
    // The second cell differs from the first in gender alone, so the range check already passed
    // covers it too.
    return Geschlecht_text(g, *m, *zelle(zeile, 2, spalte));
}

Verwandtschaftsgrade Verwandtschaftsgrade_lesen(const QString& pfad)
{
    Verwandtschaftsgrade t;
    QFile f(pfad);
    // An unreadable file gives an empty table and no error; lookups in it then find no term.
    if (!f.open(QIODevice::ReadOnly))
        return t;
    QStringList zeilen = cp1252::decode(f.readAll()).split(u'\n');
    for (QString& z : zeilen)
        if (z.endsWith(u'\r'))
            z.chop(1);
    if (!zeilen.isEmpty() && zeilen.last().isEmpty())
        zeilen.removeLast();  // the line break after the last line ends no further line
    if (zeilen.isEmpty())
        return t;
    // The first line holds the base row n0, from which generations are counted up and down.
    t.n0 = textzahl::ganz(textzahl::val(zeilen.first()));
    // A row that begins before the end of the file is kept; a missing second line stays empty.
    for (qsizetype i = 1; i < zeilen.size(); i += 2) {
        std::array<std::array<QString, Verwandtschaftsgrade::Spalten>, 2> reihe;
        reihe[0] = felder(zeilen[i]);
        if (i + 1 < zeilen.size())
            reihe[1] = felder(zeilen[i + 1]);
        t.zeilen.push_back(std::move(reihe));
    }
    return t;
}

void Verwandtschaftsgrade_laden()
{
    const QString name = Sprachemodul::Text_holen(1) + QStringLiteral("-vwgrad.ini");
    const QString gefunden = sys::findCaseInsensitive(Programm::zustand().programmordner, name);
    // Replaces the previous table even when the file can't be opened, which leaves it empty.
    tabelle() = Verwandtschaftsgrade_lesen(gefunden.isEmpty() ? Programm::pfad(name) : gefunden);
}

const Verwandtschaftsgrade& Verwandtschaftsgrade_tabelle()
{
    // A reference to the shared table, so a later load or set changes what its holder sees.
    return tabelle();
}

void Verwandtschaftsgrade_setzen(Verwandtschaftsgrade t)
{
    tabelle() = std::move(t);
}

QString Verwandtschaft_text(db::Database& db, const Verwandtschaftsgrade& grade, qint64 person, qint64 startperson)
{
    Saetze::Personen::Abstammungsleser leser(db);
    return Verwandtschaft_text([&leser](qint64 x) { return leser(x); }, grade, person, startperson);
}

QString Verwandtschaft_text(const Abstammungsquelle& lesen, const Verwandtschaftsgrade& grade, qint64 person, qint64 startperson)
{
    const auto p = lesen(person);
    if (!p)
        return QString();
    const Geschlecht s = Geschlecht_lesen(p->geschlecht);

    // A person with a number of their own needs no search. With n0 = 10 and generation 2 the term
    // comes from row 8, column 1; without a term the number still shows.
    if (p->kekule > 0) {
        const int g = Generation_aus_Kekule(double(p->kekule));
        QString text = Sprachemodul::Text_holen(9001) + textzahl::str(p->kekule);
        if (const auto z = grade.begriff(grade.n0 - g, s, 1))
            text += QStringLiteral("  ") + *z + u'{' + QString::number(g) + u'}';
        return text;
    }

    // Breadth-first upwards to the nearest start person or numbered ancestor.
    std::vector<std::pair<qint64, int>> schlange{{person, 0}};
    // Shared ancestors can be queued more than once but are expanded once, which also ends the
    // search if parent links form a circle.
    std::unordered_set<qint64> gesehen;
    std::optional<Saetze::Personen::Abstammung> ahn;
    int c = 0;
    for (size_t i = 0; i < schlange.size(); ++i) {
        // Copied, not referenced, because the appends below may move the queue's storage.
        const auto [x, schritte] = schlange[i];
        if (gesehen.count(x))
            continue;
        const auto px = lesen(x);
        if (!px)
            continue;
        // Tested before the parents are queued, so the fewest steps win; at equal distance the
        // father's side comes first.
        if (x == startperson || px->kekule > 0) {
            ahn = px;
            c = schritte;
            break;
        }
        if (px->vater > 0)
            schlange.emplace_back(px->vater, schritte + 1);
        if (px->mutter > 0)
            schlange.emplace_back(px->mutter, schritte + 1);
        gesehen.insert(x);
    }
    // Zero steps means the person is the start person without a number, who gets no text.
    if (!ahn || c == 0)
        return QString();
    const int g = Generation_aus_Kekule(double(ahn->kekule));
    // The gender is that of the person asked about, not of the ancestor. With n0 = 10, an ancestor
    // in generation 1 and 2 steps, the term is in row 11, column 2.
    const auto z = g == 0 ? grade.begriff(grade.n0 + c, s, 1) : grade.begriff(grade.n0 - g + c, s, g + 1);
    return z ? *z : QString();
}

std::optional<QString> Verwandtschaft_ermitteln(db::Database& db, qint64 person, qint64 startperson)
{
    const QString ini = Programm::programmIni();
    // Nullopt means the relationship was not determined, whereas an empty text means none was
    // found. Missing settings leave the determination on.
    if (INI::ini_lesen(ini, QStringLiteral("Ansicht"), QStringLiteral("Verwandtschaftcheck"), QStringLiteral("1")) ==
            QStringLiteral("0") ||
        INI::ini_lesen(ini, QStringLiteral("Ansicht"), QStringLiteral("Daten_automatisch_ueberarbeiten"), QStringLiteral("0")) ==
            QStringLiteral("1"))
        return std::nullopt;
    return Verwandtschaft_text(db, Verwandtschaftsgrade_tabelle(), person, startperson);
}

}  // namespace ZIVIR1
