#include "familie.h"

#include "base/datensatz.h"
#include "sys/vb.h"

#include <QDateTime>

namespace ZIVIR1 {

namespace {

db::Value zahl(qint64 n) { return db::Value(n); }

}  // namespace

std::vector<Familienmitglied> Familienmitglieder_laden(db::Database& kd, qint64 familie)
{
    std::vector<Familienmitglied> m;
    db::Statement q(kd, "SELECT L.Ziel, P.listname FROM Daten_DS AS L JOIN Daten AS P ON P.Counter = L.Ziel "
                        "WHERE L.Quelle = ?1 AND L.Art = 'F' ORDER BY L.rowid");
    q.bind(1, familie);
    while (q.step())
        m.push_back({q.integer(0), q.text(1)});
    return m;
}

qint64 Startperson_festlegen(db::Database& kd, qint64 familie, qint64 gespeichert, const std::vector<Familienmitglied>& m)
{
    for (const Familienmitglied& x : m)
        if (x.person == gespeichert)
            return gespeichert;
    if (m.empty())
        return gespeichert;
    kd.execute(QStringLiteral("UPDATE Familie SET Tafel_eins = ?2 WHERE Counter = ?1"), {zahl(familie), zahl(m.front().person)});
    return m.front().person;
}

qint64 Familienname_vergeben(db::Database& kd, const QString& name, qint64 ausser)
{
    return kd.scalar(QStringLiteral("SELECT Counter FROM Familie WHERE Name = ?1 AND Counter <> ?2 ORDER BY Counter"),
                     {db::Value(name), zahl(ausser)})
        .toInt();
}

void Familie_nachschreiben(db::Database& kd, qint64 familie, const QString& name, const std::vector<qint64>& mitglieder)
{
    const db::Value n = zahl(familie);
    kd.execute(QStringLiteral("UPDATE Familie SET start_fam = ' ' WHERE Counter <> ?1"), {n});
    kd.execute(QStringLiteral("DELETE FROM Daten_DS WHERE Art = 'F' AND Quelle = ?1"), {n});
    for (qint64 p : mitglieder)
        kd.execute(QStringLiteral("INSERT INTO Daten_DS (Art, Quelle, Ziel) VALUES ('F', ?1, ?2)"), {n, zahl(p)});
    const QString kurz = vb::left(name, 255);
    kd.execute(QStringLiteral("UPDATE Baum SET Name = ?2 WHERE Quelle = ?1 AND Quelle_Art = 'F'"),
               {n, db::Value(QStringLiteral(" ") + vb::left(name, 254))});
    kd.execute(QStringLiteral("UPDATE Baum SET Name = ?2 WHERE Quelle = ?1 AND Quelle_Art = 'S'"), {n, db::Value(kurz)});
    kd.execute(QStringLiteral("UPDATE Galerie SET Name = ?2 WHERE Quelle = ?1 AND Quelle_Art = 'F'"), {n, db::Value(kurz)});
}

qint64 Familie_anlegen(db::Database& kd, const QString& name, qint64 neue_markieren)
{
    const QString t = vb::trim(name);
    if (t.isEmpty())
        return 0;
    const qint64 n = Datensatz::naechster_Counter(kd, QStringLiteral("Familie"));
    const db::Value jetzt(db::toSerial(QDateTime::currentDateTime()));
    kd.execute(QStringLiteral("INSERT INTO Familie (Counter, Name, erfasst, geaendert, Text, Referenz, Bild, Ort, Chronik, marker, "
                              "Tafel_eins, Ahnentafel, start_fam) VALUES (?1, ?2, ?3, ?3, ' ', 0, 0, 0, ' ', ?4, 0, 0, ' ')"),
               {zahl(n), db::Value(t), jetzt, zahl(neue_markieren)});
    return n;
}

void Familie_loeschen(db::Database& kd, qint64 familie)
{
    const db::Value n = zahl(familie);
    kd.execute(QStringLiteral("DELETE FROM Baum_DS WHERE Baum IN (SELECT Counter FROM Baum WHERE Quelle = ?1 AND "
                              "Quelle_Art IN ('F', 'S'))"),
               {n});
    kd.execute(QStringLiteral("DELETE FROM Baum WHERE Quelle = ?1 AND Quelle_Art IN ('F', 'S')"), {n});
    kd.execute(QStringLiteral("DELETE FROM Galerie_DS WHERE Galerie IN (SELECT Counter FROM Galerie WHERE Quelle = ?1 AND "
                              "Quelle_Art = 'F')"),
               {n});
    kd.execute(QStringLiteral("DELETE FROM Galerie WHERE Quelle = ?1 AND Quelle_Art = 'F'"), {n});
    kd.execute(QStringLiteral("DELETE FROM Daten_DS WHERE Art = 'F' AND Quelle = ?1"), {n});
    kd.execute(QStringLiteral("DELETE FROM Quellen_DS WHERE Quelle = ?1 AND Art_Quelle = 'F'"), {n});
    kd.execute(QStringLiteral("DELETE FROM Quellen_DS WHERE Ziel = ?1 AND Art_Ziel = 'F'"), {n});
    kd.execute(QStringLiteral("DELETE FROM Stichwort_DS WHERE Quelle = ?1 AND Ursprung = 'F'"), {n});
    kd.execute(QStringLiteral("DELETE FROM Adressen_DS WHERE Quelle = ?1 AND Ursprung = 'F'"), {n});
    kd.execute(QStringLiteral("DELETE FROM Familie WHERE Counter = ?1"), {n});
}

qint64 Freier_Baum_suchen(db::Database& kd, qint64 familie)
{
    return kd.scalar(QStringLiteral("SELECT Counter FROM Baum WHERE Quelle = ?1 AND Quelle_Art = 'S' ORDER BY Counter"),
                     {zahl(familie)})
        .toInt();
}

int Familiensprung_pruefen(int i, qint64 familie, qint64 startperson, std::size_t mitglieder)
{
    if (familie == 0)
        return 6004;
    if (i == 0 && startperson == 0)
        return 1060;
    if (i == 1 && mitglieder == 0)
        return 6026;
    return 0;
}

Abfrage Familienliste_abfrage(const QString& muster)
{
    QString m = vb::trim(muster);
    if (m.isEmpty())
        m = QStringLiteral("*");
    return {QStringLiteral("SELECT * FROM Familie WHERE Name LIKE ?1 ORDER BY Name, Counter"), {db::Value(m)}};
}

}  // namespace ZIVIR1
