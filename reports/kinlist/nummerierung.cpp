#include "nummerierung.h"

#include "db/db.h"

#include "base/sprachemodul.h"
#include "genealogy/datum.h"
#include "sys/textzahl.h"

#include <QHash>
#include <QSet>

namespace Kinlist {

namespace {

using Sprachemodul::T;

QString zeichen(int code)
{
    return QString(QChar(char16_t(std::clamp(code, 1, 0xD7FF))));
}

struct Walk {
    Nummerntabelle& t;
    int j = 0, k = 0, generation = 0;
    QString marker;
    bool offen = false;
    void platzieren(const QString& via, qint64 satz)
    {
        if (offen) {
            ++generation;
            marker = QString::number(satz);
            offen = false;
        }
        ++k;
        if (k >= int(t.size()))
            t.resize(size_t(k) + 1);
        t[size_t(k)] = {QString::number(generation), via, QString::number(satz)};
    }
};

void schema_anwenden(Nummerntabelle& t, int code)
{
    if (t.empty())
        return;
    std::vector<int> gen(t.size());
    std::vector<QString> via(t.size());
    for (size_t i = 0; i < t.size(); ++i) {
        gen[i] = t[i].ueberschrift.toInt();
        via[i] = t[i].nummer;
    }
    QHash<QString, int> ersteZeile;   // record -> first row
    ersteZeile.insert(t[0].satz, 0);
    t[0].nummer = code == 2 ? QStringLiteral("1") : QStringLiteral("A");
    int r = 0;
    for (size_t i = 1; i < t.size(); ++i) {
        const bool gleich = (code == 0 || code == 1) ? gen[i] == gen[i - 1] : via[i] == via[i - 1];
        r = gleich ? r + 1 : 1;
        QString n;
        switch (code) {
        case 0: n = zeichen(65 + gen[i]) + QString::number(r); break;
        case 1: n = (QString::number(gen[i]) + zeichen(64 + r)).trimmed(); break;
        case 2:
        case 3: {
            const int v = ersteZeile.value(via[i], -1);
            const QString basis = v >= 0 ? t[size_t(v)].nummer : QString();
            n = basis + (code == 2 ? QString::number(r) : zeichen(64 + r));
            break;
        }
        }
        t[i].nummer = n;
        if (!ersteZeile.contains(t[i].satz))
            ersteZeile.insert(t[i].satz, int(i));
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
        s += zeichen(64 + q);
        x -= 26 * q;
    }
    s += zeichen(65 + x);
    return s;
}

QString generationstitel(int g, bool vorfahren)
{
    if (g <= 0)
        return QString();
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
        Walk w{t, 0, 0, 0, QString(), false};
        w.marker = s0;
        if (!vorfahren) {
            db::Statement kinder(kd, "SELECT Counter FROM Daten WHERE (vater = ?1 OR mutter = ?1) AND markierung = -1 "
                               "ORDER BY geburtsdatum");
            QSet<qint64> platziert{start};
            while (w.k != int(t.size()) - 1 && w.j <= w.k) {
                const QString p = t[size_t(w.j)].satz;
                kinder.bind(1, p.toLongLong());
                std::vector<qint64> neu;
                while (kinder.step())
                    neu.push_back(kinder.integer("Counter"));
                ++w.j;
                if (p == w.marker)
                    w.offen = true;
                for (qint64 c : neu) {
                    if (platziert.contains(c))
                        continue;
                    platziert.insert(c);
                    w.platzieren(p, c);
                    if (fortschritt && t.size() > 1)
                        fortschritt(int(double(w.k) / double(t.size() - 1) * 100));
                }
            }
            // Rows the walk did not reach (marks made elsewhere) are dropped.
            t.resize(size_t(w.k) + 1);
        } else {
            t.resize(1);
            db::Statement person(kd, "SELECT vater, mutter FROM Daten WHERE Counter = ?1");
            db::Statement markiert(kd, "SELECT markierung FROM Daten WHERE Counter = ?1");
            std::vector<int> vorgaenger{-1};   // row through which each row was placed
            auto aufLinie = [&](int zeile, const QString& satz) {
                for (int z = zeile; z >= 0; z = vorgaenger[size_t(z)])
                    if (t[size_t(z)].satz == satz)
                        return true;
                return false;
            };
            for (;;) {
                if (w.k < w.j && w.k != 0)
                    break;
                if (w.j >= int(t.size()))
                    break;
                const QString p = t[size_t(w.j)].satz;
                person.bind(1, p.toLongLong());
                if (person.step()) {
                    const qint64 eltern[2] = {person.integer("vater"), person.integer("mutter")};
                    if (p == w.marker)
                        w.offen = true;
                    for (qint64 e : eltern) {
                        if (e == 0)
                            continue;
                        markiert.bind(1, e);
                        if (!markiert.step() || markiert.integer("markierung") != -1)
                            continue;
                        if (aufLinie(w.j, QString::number(e)))
                            continue;   // cyclic parent link
                        w.platzieren(p, e);
                        vorgaenger.push_back(w.j);
                    }
                }
                ++w.j;
                if (t.size() == 1)
                    break;
            }
        }
        schema_anwenden(t, code);
        for (Nummernzeile& z : t)
            z.ueberschrift = generationstitel(z.ueberschrift.toInt(), vorfahren);
        return t;
    }

    if (code == 100 || code == 101) {
        db::Statement q(kd, "SELECT Counter, geburtsdatum, geburt_XX FROM Daten WHERE markierung = -1 "
                      "ORDER BY geburtsdatum, rowid");
        t.clear();
        std::vector<QString> schluessel;
        while (q.step()) {
            const QString maskiert =
                q.isNull("geburtsdatum") ? QString() : ZIVIR1::Datum_maskieren(ZIVIR1::Datumtext(q.real("geburtsdatum"), u'-'), q.text("geburt_XX"));
            schluessel.push_back(maskiert.isEmpty() ? QString() : textzahl::mid(maskiert, 7, 2));
            const int zeile = int(t.size());
            t.push_back({QString(), code == 100 ? QString::number(zeile + 1) : buchstabencode(zeile),
                         QString::number(q.integer("Counter"))});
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
        db::Statement q(kd, code == 200 ? "SELECT Counter, nnamen AS initial, listname FROM Daten WHERE markierung = -1 "
                                    "ORDER BY nnamen, rowid"
                                  : "SELECT Counter, listname AS initial, listname FROM Daten WHERE markierung = -1 "
                                    "ORDER BY listname, rowid");
        t.clear();
        std::vector<QString> initial, listname;
        while (q.step()) {
            initial.push_back(q.text("initial").left(1));
            listname.push_back(q.text("listname"));
            const int zeile = int(t.size());
            t.push_back({QString(), code == 200 ? QString::number(zeile + 1) : buchstabencode(zeile),
                         QString::number(q.integer("Counter"))});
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
