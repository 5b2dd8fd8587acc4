#include "nummerierung.h"

#include "db/db.h"

#include "base/saetze/personen.h"
#include "base/saetze/satz.h"
#include "base/sprachemodul.h"
#include "genealogy/datum.h"
#include "sys/textzahl.h"

#include <QHash>

#include <algorithm>
#include <optional>

namespace Kinlist {

namespace {

using Sprachemodul::T;

// Letters counted on from A: 0 A, 25 Z, 26 AA, 27 AB ... 701 ZZ, 702 AAA (as columns are named).
QString buchstaben(int x, char16_t a = u'A')
{
    QString s;
    for (++x; x > 0; x = (x - 1) / 26)
        s.prepend(QChar(char16_t(a + (x - 1) % 26)));
    return s;
}

// One step of a number made of a letter per step: 1 A ... 26 Z, then small letters before the
// capital (27 aA, 52 aZ, 53 bA), so that a step always ends at its capital letter and two numbers
// never read alike.
QString schritt(int r)
{
    const int x = std::max(r, 1) - 1;
    return (x < 26 ? QString() : buchstaben(x / 26 - 1, u'a')) + QChar(char16_t(u'A' + x % 26));
}

// One placed row: its generation and the row through which it was placed (-1 for row 0).
struct Herkunft {
    int generation = 0;
    int vorgaenger = -1;
};

// The walks place a row through the row being expanded; its generation is that row's plus one,
// the generation of the line along which it was reached.
struct Walk {
    Nummerntabelle& t;
    std::vector<Herkunft> herkunft{Herkunft{}};
    void platzieren(int j, qint64 satz)
    {
        const Herkunft h{herkunft[size_t(j)].generation + 1, j};
        const size_t k = herkunft.size();
        herkunft.push_back(h);
        if (k >= t.size())
            t.resize(k + 1);
        t[k] = {QString::number(h.generation), t[size_t(j)].satz, QString::number(satz)};
    }
    int platziert() const { return int(herkunft.size()) - 1; }
};

// The numbers of the rows: by generation (codes 0, 1) or after the number of the row each was
// reached through (codes 2, 3), r counting the consecutive rows of one generation or of one row.
void schema_anwenden(Nummerntabelle& t, int code, const std::vector<Herkunft>& herkunft)
{
    if (t.empty())
        return;
    t[0].nummer = code == 2 ? QStringLiteral("1") : QStringLiteral("A");
    int r = 0;
    for (size_t i = 1; i < t.size(); ++i) {
        const Herkunft& h = herkunft[i];
        const bool gleich =
            (code == 0 || code == 1) ? h.generation == herkunft[i - 1].generation : h.vorgaenger == herkunft[i - 1].vorgaenger;
        r = gleich ? r + 1 : 1;
        switch (code) {
        case 0: t[i].nummer = buchstaben(h.generation) + QString::number(r); break;
        case 1: t[i].nummer = QString::number(h.generation) + buchstaben(r - 1); break;
        case 2: t[i].nummer = t[size_t(h.vorgaenger)].nummer + QString::number(r); break;
        case 3: t[i].nummer = t[size_t(h.vorgaenger)].nummer + schritt(r); break;
        }
    }
}

}  // namespace

QString buchstabencode(int x)
{
    QString s;
    while (x >= 26) {
        int q = x;
        do
            q /= 26;
        while (q > 26);
        s += QChar(char16_t(64 + q));
        x -= 26 * q;
    }
    s += QChar(char16_t(65 + x));
    return s;
}

QString generationstitel(int g, bool vorfahren)
{
    if (g <= 0)
        return QString();
    // More than three "Ur" in a row: the generation by its number.
    if (g > (vorfahren ? 24 : 5))
        return T(vorfahren ? 47102 : 47103).arg(g);
    if (!vorfahren) {
        if (g == 1)
            return T(1101);
        if (g == 2)
            return T(1102);
        return T(1103).repeated(g - 2) + T(1102) + QStringLiteral(" (") + QString::number(g - 2) + u')';
    }
    QString s = g <= 21 ? T(1149 + g) : T(1103).repeated(g - 21) + T(1154);
    if (g >= 3)
        s += QStringLiteral(" (") + QString::number(g - 2) + T(1104);
    return s;
}

Nummerntabelle nummerierungen(db::Database& kd, int code, qint64 start, bool vorfahren, int anzahl,
                              const std::function<void(int)>& fortschritt)
{
    Nummerntabelle t(size_t(std::max(anzahl, 1)));
    const QString s0 = QString::number(start);

    if (code >= 0 && code <= 3) {
        t[0] = {QStringLiteral("0"), s0, s0};
        Walk w{t};
        Saetze::Personen::Wahlwalk walk(kd);
        if (vorfahren)
            t.resize(1);
        // The first row of each person placed: only that row is expanded, a further row of the
        // person refers to it (its ancestors or descendants stand under it already).
        QHash<qint64, int> erste{{start, 0}};
        const auto aufLinie = [&](int zeile, const QString& satz) {
            for (int z = zeile; z >= 0; z = w.herkunft[size_t(z)].vorgaenger)
                if (t[size_t(z)].satz == satz)
                    return true;
            return false;
        };
        // Places the person through row j: once more as a reference, unless it stands on the
        // line of row j itself (a cyclic parent link).
        const auto platzieren = [&](int j, qint64 p) {
            if (erste.contains(p)) {
                if (aufLinie(j, QString::number(p)))
                    return;
            } else {
                erste.insert(p, w.platziert() + 1);
            }
            w.platzieren(j, p);
        };
        for (int j = 0; j <= w.platziert(); ++j) {
            const qint64 p = t[size_t(j)].satz.toLongLong();
            if (erste.value(p) != j)
                continue;
            if (!vorfahren) {
                for (qint64 c : walk.kinder(p)) {
                    platzieren(j, c);
                    if (fortschritt && anzahl > 1)
                        fortschritt(std::min(100, int(double(erste.size() - 1) / double(anzahl - 1) * 100)));
                }
                continue;
            }
            const std::optional<std::pair<qint64, qint64>> e = walk.eltern(p);
            if (!e)
                continue;
            for (qint64 elternteil : {e->first, e->second})
                if (elternteil != 0 && walk.gewaehlt(elternteil))
                    platzieren(j, elternteil);
        }
        // Rows the walk did not reach (marks made elsewhere) are dropped.
        t.resize(size_t(w.platziert()) + 1);
        schema_anwenden(t, code, w.herkunft);
        for (size_t i = 0; i < t.size(); ++i)
            t[i].ueberschrift = generationstitel(w.herkunft[i].generation, vorfahren);
        return t;
    }

    if (code == 100 || code == 101) {
        t.clear();
        std::vector<QString> schluessel;
        for (const Saetze::Personen::Geburtszeile& g : Saetze::Personen::gewaehlte_nach_geburt(kd)) {
            const QString maskiert =
                g.geburtsdatum.isNull()
                    ? QString()
                    : ZIVIR1::Datum_maskieren(ZIVIR1::Datumtext(g.geburtsdatum.toDouble(), u'-'), g.geburt_xx);
            schluessel.push_back(maskiert.isEmpty() ? QString() : textzahl::mid(maskiert, 7, 2));
            const int zeile = int(t.size());
            t.push_back({QString(), code == 100 ? QString::number(zeile + 1) : buchstabencode(zeile), QString::number(g.nummer)});
        }
        const QString bis = T(897), unbekannt = T(898);
        auto kopf = [&](const QString& s) { return s.isEmpty() ? unbekannt : T(896) + s; };
        size_t anfang = 0;
        auto schliessen = [&](size_t ende) {
            const QString h = t[anfang].ueberschrift;
            if (h == unbekannt || h.contains(bis))
                return;
            const QString neu = h + QStringLiteral("00 ") + bis + u' ' + textzahl::right(h, 2) + QStringLiteral("99");
            for (size_t i = anfang; i < ende; ++i)
                t[i].ueberschrift = neu;
        };
        for (size_t i = 0; i < t.size(); ++i) {
            if (i == 0) {
                t[0].ueberschrift = kopf(schluessel[0]);
                continue;
            }
            t[i].ueberschrift = t[i - 1].ueberschrift;
            if (schluessel[i] != schluessel[i - 1]) {
                schliessen(i);
                t[i].ueberschrift = kopf(schluessel[i]);
                anfang = i;
            }
        }
        if (!t.empty())
            schliessen(t.size());
        return t;
    }

    if (code == 200 || code == 201) {
        t.clear();
        std::vector<QString> initial, listname;
        for (const Saetze::Personen::Namenszeile& n : Saetze::Personen::gewaehlte_nach_namen(kd, code == 200)) {
            initial.push_back(n.ordnung.left(1));
            listname.push_back(n.listname);
            const int zeile = int(t.size());
            t.push_back({QString(), code == 200 ? QString::number(zeile + 1) : buchstabencode(zeile), QString::number(n.nummer)});
        }
        const QString bis = T(897), namen = T(899);
        size_t anfang = 0;
        for (size_t i = 0; i < t.size(); ++i) {
            if (i == 0) {
                t[0].ueberschrift = namen + initial[0];
                continue;
            }
            t[i].ueberschrift = t[i - 1].ueberschrift;
            if (i - anfang > 4 && db::compareText(initial[i], initial[i - 1]) > 0) {
                const QString h = t[anfang].ueberschrift;
                bool neueGruppe = false;
                if (h.contains(bis)) {
                    neueGruppe = true;
                } else if (h.right(1) != initial[i - 1]) {
                    for (size_t z = anfang; z < i; ++z)
                        t[z].ueberschrift = h + u' ' + bis + u' ' + initial[i - 1];
                    neueGruppe = true;
                }
                if (neueGruppe) {
                    t[i].ueberschrift = namen + listname[i].left(1);
                    anfang = i;
                }
            }
        }
        if (!t.empty()) {
            const QString h = t[anfang].ueberschrift + u' ' + bis + u' ' + initial.back();
            for (size_t z = anfang; z < t.size(); ++z)
                t[z].ueberschrift = h;
        }
        return t;
    }

    // Unknown code: the table as sized, every text empty.
    for (Nummernzeile& z : t)
        z = {};
    return t;
}

}  // namespace Kinlist
