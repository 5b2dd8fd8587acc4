// Inside the record layer: a row type's columns, each bound to a member of its struct, so that the
// read by key, the walk, the insert and the save of a whole row are written once for every table.
#pragma once

#include "intern.h"
#include "melder.h"
#include "schreiber.h"

#include "base/datensatz.h"

#include "db/db.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <vector>

namespace Saetze::Zeilen {

// One column: its name (UTF-8), the member's value to write and the member set from a stored
// value (Null reads as 0 or "", except into a db::Value).
template <class S>
struct Spalte {
    const char* name;
    std::function<db::Value(const S&)> wert;
    std::function<void(S&, const db::Value&)> setzen;
};

// The member a column reads into and writes from.
inline void setzen(qint64& m, const db::Value& v)
{
    m = v.toInt();
}
inline void setzen(double& m, const db::Value& v)
{
    m = v.toDouble();
}
inline void setzen(QString& m, const db::Value& v)
{
    m = v.text();
}
inline void setzen(db::Value& m, const db::Value& v)
{
    m = v;
}
template <class S, class M>
Spalte<S> feld(const char* name, M S::*m)
{
    return {name, [m](const S& s) { return db::Value(s.*m); }, [m](S& s, const db::Value& v) { setzen(s.*m, v); }};
}

// A table's row type: the table and its columns, the record number (Counter, the member nummer)
// first.
template <class S>
struct Tabelle {
    const char* name;
    std::vector<Spalte<S>> spalten;

    QString liste() const
    {
        QStringList l;
        for (const Spalte<S>& s : spalten)
            l << QString::fromUtf8(s.name);
        return l.join(QStringLiteral(", "));
    }
    QString abfrage(const QString& rest) const
    {
        return QStringLiteral("SELECT %1 FROM %2 %3").arg(liste(), QString::fromLatin1(name), rest);
    }
    // The row the statement stands on (columns in the order of liste()).
    S aus(const db::Statement& q) const
    {
        S s;
        for (int i = 0; i < int(spalten.size()); ++i)
            spalten[size_t(i)].setzen(s, q.value(i));
        return s;
    }
    // The row a record set over every column of the table stands on.
    S aus(const db::Dynaset& r) const
    {
        S s;
        for (const Spalte<S>& sp : spalten)
            sp.setzen(s, r.field(QString::fromUtf8(sp.name)));
        return s;
    }
    void durchlaufen(db::Database& kd, const QString& rest, const std::vector<db::Value>& werte,
                     const std::function<void(const S&)>& f) const
    {
        db::Statement q(kd, abfrage(rest));
        for (int i = 0; i < int(werte.size()); ++i)
            q.bind(i + 1, werte[size_t(i)]);
        while (q.step())
            f(aus(q));
    }
    std::vector<S> alle(db::Database& kd, const QString& rest, const std::vector<db::Value>& werte = {}) const
    {
        std::vector<S> l;
        durchlaufen(kd, rest, werte, [&l](const S& s) { l.push_back(s); });
        return l;
    }
    std::optional<S> lesen(db::Database& kd, qint64 nummer) const
    {
        db::Statement q(kd, abfrage(QStringLiteral("WHERE Counter = ?1 LIMIT 1")));
        q.bind(1, nummer);
        if (!q.step())
            return std::nullopt;
        return aus(q);
    }
    // Every column of the new row (a transaction of its own; the next free number when the row's
    // is 0), announced as created; returns its number.
    qint64 einfuegen(db::Database& kd, S s, const std::function<void()>& pruefpunkt) const
    {
        db::Transaction t(kd);
        if (s.nummer == 0)
            s.nummer = Datensatz::naechster_Counter(kd, QString::fromLatin1(name));
        const qint64 nummer = s.nummer;
        QStringList p;
        std::vector<db::Value> w;
        for (const Spalte<S>& sp : spalten) {
            w.push_back(sp.wert(s));
            p << QStringLiteral("?%1").arg(w.size());
        }
        schreiben(kd, satzart_der(QString::fromLatin1(name)), nummer, Satzaenderung::Angelegt,
                  QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                      .arg(QString::fromLatin1(name), liste(), p.join(QStringLiteral(", "))),
                  w);
        if (pruefpunkt)
            pruefpunkt();
        t.commit();
        return nummer;
    }
    // The columns whose value differs from the stored row's (a column left as read keeps what is
    // stored, Null included), in a transaction of its own, announced as saved when one was
    // written. False for a missing row.
    bool speichern(db::Database& kd, const S& s, const std::function<void()>& pruefpunkt) const
    {
        const qint64 nummer = s.nummer;
        db::Transaction t(kd);
        const std::optional<S> alt = lesen(kd, nummer);
        if (!alt)
            return false;
        QString sql;
        std::vector<db::Value> w;
        for (size_t i = 1; i < spalten.size(); ++i) {  // the record number stays
            const Spalte<S>& sp = spalten[i];
            const db::Value neu = sp.wert(s);
            if (neu == sp.wert(*alt))
                continue;
            w.push_back(neu);
            sql += QStringLiteral("%1%2 = ?%3")
                       .arg(sql.isEmpty() ? QString() : QStringLiteral(", "), QString::fromUtf8(sp.name))
                       .arg(w.size());
        }
        if (!w.empty()) {
            w.emplace_back(nummer);
            schreiben(kd, satzart_der(QString::fromLatin1(name)), nummer, Satzaenderung::Gespeichert,
                      QStringLiteral("UPDATE %1 SET %2 WHERE Counter = ?%3").arg(QString::fromLatin1(name), sql).arg(w.size()),
                      w);
        }
        if (pruefpunkt)
            pruefpunkt();
        t.commit();
        return true;
    }
};

// What a delete of a record of the kind letter removes besides its row, in the caller's
// transaction: its typed links both ways and its address links, with keywords its keyword links,
// with galerie its gallery and the gallery's pages.
inline void verweise_loeschen(db::Database& kd, qint64 nummer, const QString& art, bool stichwoerter, bool galerie)
{
    const std::vector<db::Value> p{db::Value(nummer), db::Value(art)};
    const std::optional<Satzart> a = art_von(art);
    if (!a)
        throw db::Error{db::ErrGeneral, QStringLiteral("Art %1").arg(art)};
    // announced as the record's deletion
    schreiben_wenn_geaendert(kd, *a, nummer, Satzaenderung::Geloescht,
                             {"DELETE FROM Quellen_DS WHERE Quelle = ?1 AND Art_Quelle = ?2",
                              "DELETE FROM Quellen_DS WHERE Ziel = ?1 AND Art_Ziel = ?2",
                              "DELETE FROM Adressen_DS WHERE Quelle = ?1 AND Ursprung = ?2"},
                             p);
    if (stichwoerter)
        schreiben_wenn_geaendert(kd, *a, nummer, Satzaenderung::Geloescht,
                                 QStringLiteral("DELETE FROM Stichwort_DS WHERE Quelle = ?1 AND Ursprung = ?2"), p);
    if (galerie)
        schreiben_wenn_geaendert(
            kd, *a, nummer, Satzaenderung::Geloescht,
            {"DELETE FROM Galerie_DS WHERE Galerie IN (SELECT Counter FROM Galerie WHERE Quelle = ?1 AND Quelle_Art = ?2)",
             "DELETE FROM Galerie WHERE Quelle = ?1 AND Quelle_Art = ?2"},
            p);
}

}  // namespace Saetze::Zeilen
