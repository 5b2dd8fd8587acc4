/*
 * Holds the SQL for families, for their member links in Daten_DS and for the charts and galleries
 * they own. Most writes go through schreiben, which takes the record kind, the numbers to announce
 * and the statement together. Where one update touches several records, the numbers are read
 * first, because afterwards the old state can no longer be told. The start mark start_fam is meant
 * for one family at a time, and startfamilie_von keeps it so by clearing every row before it sets
 * one.
 */
#include "familien.h"

#include "intern.h"
#include "melder.h"
#include "satz.h"

#include "base/datensatz.h"
#include "sys/textzahl.h"

#include <QStringList>

#include <algorithm>

namespace Saetze::Familien {

namespace {

const QString Tabelle = QStringLiteral("Familie");

}  // namespace

std::optional<QString> name(db::Database& kd, qint64 familie)
{
    return text_der_zeile(kd, "SELECT Name FROM Familie WHERE Counter = ?1", familie);
}

// The order is that of the rowids, which is the order mitglieder_setzen inserted the links in. The
// inner join drops links whose person no longer exists.
std::vector<Mitglied> mitglieder(db::Database& kd, qint64 familie)
{
    std::vector<Mitglied> m;
    db::Statement q(kd, "SELECT L.Ziel, P.listname, P.nnamen, P.vnamen, P.Geschlecht, P.Referenz FROM Daten_DS AS L "
                        "JOIN Daten AS P ON P.Counter = L.Ziel WHERE L.Quelle = ?1 AND L.Art = 'F' ORDER BY L.rowid");
    q.bind(1, familie);
    while (q.step())
        m.push_back({q.integer(0), q.text(1), q.text(2), q.text(3), q.text(4), q.integer(5)});
    return m;
}

// Deletes all member links before inserting the new ones, so that the rowids follow the list;
// keeping old rows would leave them in their former places. An empty list leaves the family
// without members, and a person listed twice is passed on as two links.
void mitglieder_setzen(db::Database& kd, qint64 familie, const std::vector<qint64>& personen)
{
    const db::Value n(familie);
    schreiben(kd, Satzart::Familie, familie, Satzaenderung::Gespeichert,
              QStringLiteral("DELETE FROM Daten_DS WHERE Art = 'F' AND Quelle = ?1"), {n});
    for (qint64 p : personen)
        schreiben(kd, Satzart::Familie, familie, Satzaenderung::Gespeichert,
                  QStringLiteral("INSERT INTO Daten_DS (Art, Quelle, Ziel) VALUES ('F', ?1, ?2)"), {n, db::Value(p)});
}

// The family being edited is passed as ausser so that it does not clash with itself: if families 4
// and 9 share the name, a call with ausser 4 gives 9. With several others the lowest number is
// returned.
qint64 mit_namen(db::Database& kd, const QString& name, qint64 ausser)
{
    return kd
        .scalar(QStringLiteral("SELECT Counter FROM Familie WHERE Name = ?1 AND Counter <> ?2 ORDER BY Counter"),
                {db::Value(name), db::Value(ausser)})
        .toInt();
}

void startperson_setzen(db::Database& kd, qint64 familie, qint64 person)
{
    schreiben(kd, Satzart::Familie, familie, Satzaenderung::Gespeichert,
              QStringLiteral("UPDATE Familie SET Tafel_eins = ?2 WHERE Counter = ?1"), {db::Value(familie), db::Value(person)});
}

// Only takes the mark away from the others; it does not set it on the given family. The update
// also writes rows whose mark is already blank or Null, but only those with a visible mark are
// announced.
void startfamilie_setzen(db::Database& kd, qint64 familie)
{
    // the families that lose their mark are announced
    const std::vector<qint64> geaendert =
        nummern(kd, QStringLiteral("SELECT Counter FROM Familie WHERE Counter <> ?1 AND IFNULL(TRIM(start_fam), '') <> ''"),
                {db::Value(familie)});
    schreiben(kd, Satzart::Familie, geaendert, Satzaenderung::Gespeichert,
              QStringLiteral("UPDATE Familie SET start_fam = ' ' WHERE Counter <> ?1"), {db::Value(familie)});
}

// Moves the mark in two steps, clearing all and then setting one, and announces only real changes.
// If 3 and 7 are marked and the person leads to 7, only 3 is announced; if it leads to 5, then 3,
// 7 and 5 are.
qint64 startfamilie_von(db::Database& kd, qint64 person)
{
    // Has to be read before the marks are cleared, since both the lost and the new marks are
    // worked out from it.
    const std::vector<qint64> vorher = nummern(kd, "SELECT Counter FROM Familie WHERE start_fam = 'X'");
    const db::Value f =
        kd.scalar(QStringLiteral("SELECT Counter FROM Familie WHERE Tafel_eins = ?1 ORDER BY Counter"), {db::Value(person)});
    const qint64 familie = f.isNull() ? 0 : f.toInt();
    // the families whose mark changed are announced
    std::vector<qint64> verloren = vorher;
    // The family that keeps its mark is cleared for a moment and set again below, so it does not
    // count as having lost it.
    std::erase(verloren, familie);
    schreiben(kd, Satzart::Familie, verloren, Satzaenderung::Gespeichert, QStringLiteral("UPDATE Familie SET start_fam = ' '"));
    const bool neu = std::find(vorher.begin(), vorher.end(), familie) == vorher.end();
    // A family that was marked before is still written, because the update above cleared it, but
    // with an empty list of numbers to announce. With 0 no family is marked at the end.
    if (familie > 0)
        schreiben(kd, Satzart::Familie, neu ? std::vector<qint64>{familie} : std::vector<qint64>{}, Satzaenderung::Gespeichert,
                  QStringLiteral("UPDATE Familie SET start_fam = 'X' WHERE Counter = ?1"), {db::Value(familie)});
    return familie;
}

// Names are cut to 255 characters. The charts of kind 'F' get a leading blank, so only 254
// characters of the name fit there: a name of 300 becomes the blank plus 254, while the 'S' charts
// and the gallery take the first 255.
void besitz_benennen(db::Database& kd, qint64 familie, const QString& name)
{
    const db::Value n(familie);
    const QString kurz = textzahl::left(name, 255);
    // The charts and galleries renamed are announced: their lists show the names.
    const auto saetze = [&](const char* sql) { return nummern(kd, QString::fromLatin1(sql), {n}); };
    schreiben(kd, Satzart::Baum, saetze("SELECT Counter FROM Baum WHERE Quelle = ?1 AND Quelle_Art = 'F'"),
              Satzaenderung::Gespeichert, QStringLiteral("UPDATE Baum SET Name = ?2 WHERE Quelle = ?1 AND Quelle_Art = 'F'"),
              {n, db::Value(QStringLiteral(" ") + textzahl::left(name, 254))});
    schreiben(kd, Satzart::Baum, saetze("SELECT Counter FROM Baum WHERE Quelle = ?1 AND Quelle_Art = 'S'"),
              Satzaenderung::Gespeichert, QStringLiteral("UPDATE Baum SET Name = ?2 WHERE Quelle = ?1 AND Quelle_Art = 'S'"),
              {n, db::Value(kurz)});
    schreiben(kd, Satzart::Galerie, saetze("SELECT Counter FROM Galerie WHERE Quelle = ?1 AND Quelle_Art = 'F'"),
              Satzaenderung::Gespeichert, QStringLiteral("UPDATE Galerie SET Name = ?2 WHERE Quelle = ?1 AND Quelle_Art = 'F'"),
              {n, db::Value(kurz)});
}

// The moment is bound once as ?3 and fills both dates, so a new family starts with equal creation
// and change dates. Texts start as one blank and links as 0, not as Null.
qint64 anlegen(db::Database& kd, const QString& name, qint64 marker, double erfasst)
{
    const qint64 n = Datensatz::naechster_Counter(kd, Tabelle);
    const db::Value jetzt(erfasst);
    schreiben(
        kd, Satzart::Familie, n, Satzaenderung::Angelegt,
        QStringLiteral("INSERT INTO Familie (Counter, Name, erfasst, geaendert, Text, Referenz, Bild, Ort, Chronik, marker, "
                       "Tafel_eins, Ahnentafel, start_fam) VALUES (?1, ?2, ?3, ?3, ' ', 0, 0, 0, ' ', ?4, 0, 0, ' ')"),
        {db::Value(n), db::Value(name), jetzt, db::Value(marker)});
    return n;
}

// The order matters: the rows in Baum_DS and Galerie_DS are found through their chart or gallery,
// so they go before Baum and Galerie, or they would be left without an owner. Quellen_DS is
// cleared in both directions, with the family as source and as target. The persons themselves
// stay; only their member links go.
void loeschen(db::Database& kd, qint64 familie)
{
    const std::vector<db::Value> n{db::Value(familie)};
    schreiben(kd, Satzart::Familie, familie, Satzaenderung::Geloescht,
              {
                  "DELETE FROM Baum_DS WHERE Baum IN (SELECT Counter FROM Baum WHERE Quelle = ?1 AND Quelle_Art IN ('F', 'S'))",
                  "DELETE FROM Baum WHERE Quelle = ?1 AND Quelle_Art IN ('F', 'S')",
                  "DELETE FROM Galerie_DS WHERE Galerie IN (SELECT Counter FROM Galerie WHERE Quelle = ?1 AND Quelle_Art = 'F')",
                  "DELETE FROM Galerie WHERE Quelle = ?1 AND Quelle_Art = 'F'",
                  "DELETE FROM Daten_DS WHERE Art = 'F' AND Quelle = ?1",
                  "DELETE FROM Quellen_DS WHERE Quelle = ?1 AND Art_Quelle = 'F'",
                  "DELETE FROM Quellen_DS WHERE Ziel = ?1 AND Art_Ziel = 'F'",
                  "DELETE FROM Stichwort_DS WHERE Quelle = ?1 AND Ursprung = 'F'",
                  "DELETE FROM Adressen_DS WHERE Quelle = ?1 AND Ursprung = 'F'",
                  "DELETE FROM Familie WHERE Counter = ?1",
              },
              n);
}

// The number as second sort key gives families of the same name a fixed order. A pattern of blanks
// counts as empty and becomes "*".
std::pair<QString, std::vector<db::Value>> listenabfrage(const QString& muster)
{
    QString m = textzahl::trim(muster);
    if (m.isEmpty())
        m = QStringLiteral("*");
    return {QStringLiteral("SELECT * FROM Familie WHERE Name LIKE ?1 ORDER BY Name, Counter"), {db::Value(m)}};
}

// The pattern is handed on as it is, without the trimming and the "*" for an empty one that
// listenabfrage does.
std::vector<Eintrag> nach_namen(db::Database& kd, const QString& muster)
{
    return eintraege(kd, "SELECT Counter, Name FROM Familie WHERE Name LIKE ?1 ORDER BY Name", muster);
}

std::optional<qint64> ahnentafel(db::Database& kd, qint64 familie)
{
    return zahl_der_zeile(kd, "SELECT Ahnentafel FROM Familie WHERE Counter = ?1", familie);
}

// The test for Null keeps an existing creation date, so calling this again changes nothing. It
// goes through still_schreiben, as a repair and not as an edit of the family.
void erfasst_nachtragen(db::Database& kd, qint64 familie)
{
    still_schreiben(kd, Still::Ausbesserung,
                    QStringLiteral("UPDATE Familie SET erfasst = geaendert WHERE Counter = ?1 AND erfasst IS NULL"),
                    {db::Value(familie)});
}

// Of several charts of kind 'S' the one with the lowest number is taken.
qint64 freier_baum(db::Database& kd, qint64 familie)
{
    return kd
        .scalar(QStringLiteral("SELECT Counter FROM Baum WHERE Quelle = ?1 AND Quelle_Art = 'S' ORDER BY Counter"),
                {db::Value(familie)})
        .toInt();
}

std::optional<Chronikkopf> chronikkopf(db::Database& kd, qint64 familie)
{
    db::Statement q(kd, "SELECT Name, Text, Bild, Tafel_eins FROM Familie WHERE Counter = ?1");
    q.bind(1, familie);
    if (!q.step())
        return std::nullopt;
    return Chronikkopf{q.text(0), q.text(1), q.integer(2), q.integer(3)};
}

}  // namespace Saetze::Familien

namespace Saetze::Familien {

// Two cases end as nullopt: no row at all, and a row whose column is Null. A stored 0 is returned
// as 0, so callers have to tell it from a person's number.
std::optional<qint64> startperson(db::Database& kd, qint64 familie)
{
    const std::optional<db::Value> v = spalte(kd, "SELECT Tafel_eins FROM Familie WHERE Counter = ?1", familie);
    if (!v || v->isNull())
        return std::nullopt;
    return v->toInt();
}

bool ahnentafel_setzen(db::Database& kd, qint64 familie, qint64 baum)
{
    return Satz::aendern(kd, Satzart::Familie, familie, {{QStringLiteral("Ahnentafel"), db::Value(baum)}});
}

// The left join keeps Familie as the outer table; the engine could turn an inner join round and
// change the order. A missing person then comes back with a Null list name and is skipped in the
// loop, as is a person whose list name is itself Null. A person who starts two families appears
// twice.
std::vector<Startperson> startpersonen(db::Database& kd)
{
    // the families first, as a walk over them alone reads them
    db::Statement q(kd, "SELECT f.Tafel_eins, d.listname, f.start_fam FROM Familie AS f LEFT JOIN Daten AS d "
                        "ON d.Counter = f.Tafel_eins WHERE f.Tafel_eins > 0");
    std::vector<Startperson> l;
    while (q.step())
        if (!q.value(1).isNull())
            l.push_back({q.integer(0), q.text(1), q.text(2) == QLatin1String("X")});
    return l;
}

}  // namespace Saetze::Familien

namespace Saetze::Familien {

QString listenspalte()
{
    return QStringLiteral("Name");
}

}  // namespace Saetze::Familien
