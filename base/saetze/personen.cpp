#include "personen.h"

#include "intern.h"
#include "melder.h"

#include "base/datensatz.h"
#include "sys/vb.h"

#include <QSet>

namespace Saetze::Personen {

namespace {

const QString Tabelle = QStringLiteral("Daten");

void gespeichert(db::Database& kd, qint64 person) { melden(kd, Tabelle, person, Satzaenderung::Gespeichert); }

const char* elternspalte(Elternteil e) { return e == Elternteil::Vater ? "vater" : "mutter"; }

}  // namespace

std::optional<Namen> namen(db::Database& kd, qint64 person)
{
    db::Statement q(kd, "SELECT vnamen, nnamen, Geburtsname, Titel, listname FROM Daten WHERE Counter = ?1");
    q.bind(1, person);
    if (!q.step())
        return std::nullopt;
    return Namen{q.text(0), q.text(1), q.text(2), q.text(3), q.text(4)};
}

std::optional<QString> listname(db::Database& kd, qint64 person)
{
    return text_der_zeile(kd, "SELECT listname FROM Daten WHERE Counter = ?1", person);
}

QString vollname(db::Database& kd, qint64 person)
{
    const auto n = namen(kd, person);
    if (!n)
        return QString();
    return vb::trim(vb::trim(n->vnamen) + u' ' + vb::trim(n->nnamen));
}

std::optional<Lebensdaten> lebensdaten(db::Database& kd, qint64 person)
{
    db::Statement q(kd, "SELECT geburtsdatum, sterbedatum, geburt_XX, sterbe_XX, ca1, ca2 FROM Daten WHERE Counter = ?1");
    q.bind(1, person);
    if (!q.step())
        return std::nullopt;
    return Lebensdaten{q.value(0), q.value(1), q.text(2), q.text(3), q.text(4), q.text(5)};
}

std::optional<Eltern> eltern(db::Database& kd, qint64 person)
{
    db::Statement q(kd, "SELECT Geschlecht, vater, mutter FROM Daten WHERE Counter = ?1");
    q.bind(1, person);
    if (!q.step())
        return std::nullopt;
    return Eltern{vb::trim(q.text(0)), q.integer(1), q.integer(2)};
}

std::optional<qint64> bild(db::Database& kd, qint64 person)
{
    return zahl_der_zeile(kd, "SELECT Bild FROM Daten WHERE Counter = ?1", person);
}

bool vorhanden(db::Database& kd, qint64 person)
{
    return person != 0 && kd.scalar(QStringLiteral("SELECT COUNT(*) FROM Daten WHERE Counter = ?1"), {db::Value(person)}).toInt() > 0;
}

std::unique_ptr<db::Dynaset> zeile(db::Database& kd, qint64 person)
{
    auto p = kd.openDynaset(QStringLiteral("SELECT * FROM Daten WHERE Counter = ?1"), {db::Value(person)});
    if (p->recordCount() == 0)
        return nullptr;
    p->moveFirst();
    return p;
}

qint64 freier_baum(db::Database& kd, qint64 person)
{
    return kd.scalar(QStringLiteral("SELECT Counter FROM Baum WHERE quelle = ?1 AND quelle_art = 'D' ORDER BY Counter"),
                     {db::Value(person)})
        .toInt();
}

qint64 ahnentafel(db::Database& kd, qint64 person)
{
    kd.execute(QStringLiteral("UPDATE Daten SET Ahnentafel = 0 WHERE Counter = ?1 AND Ahnentafel IS NULL"), {db::Value(person)});
    return kd.scalar(QStringLiteral("SELECT Ahnentafel FROM Daten WHERE Counter = ?1"), {db::Value(person)}).toInt();
}

void geburtsname_fuellen(db::Database& kd, qint64 person)
{
    kd.execute(QStringLiteral("UPDATE Daten SET geburtsname = ' ' WHERE Counter = ?1 AND geburtsname IS NULL"), {db::Value(person)});
}

void plausgeburt_setzen(db::Database& kd, qint64 person, qint64 jahr)
{
    kd.execute(QStringLiteral("UPDATE Daten SET plausgeburt = ?2 WHERE Counter = ?1"), {db::Value(person), db::Value(jahr)});
    gespeichert(kd, person);
}

std::vector<qint64> kinder(db::Database& kd, qint64 elternteil, Elternteil als)
{
    db::Statement q(kd, als == Elternteil::Vater ? "SELECT Counter FROM Daten WHERE Vater = ?1 ORDER BY Counter"
                                                 : "SELECT Counter FROM Daten WHERE Mutter = ?1 ORDER BY Counter");
    q.bind(1, elternteil);
    std::vector<qint64> k;
    while (q.step())
        k.push_back(q.integer(0));
    return k;
}

qint64 anlegen(db::Database& kd, const Neuperson& p)
{
    constexpr qint64 keinDatum = 767011;
    const qint64 n = Datensatz::naechster_Counter(kd, Tabelle);
    kd.execute(
        QStringLiteral("INSERT INTO Daten (counter, Geschlecht, geburtsdatum, sterbedatum, geburt_XX, sterbe_XX, lebt, "
                       "vater, mutter, Bild, Referenz, Ort, nnamen, vnamen, geburtsname, Titel, Tafeltext, Namenrtf, "
                       "Ahnennummer, NNsoundex, vnsoundex, onlineMemo, listname, erfasst, geaendert, markierung, ca1, ca2, "
                       "plausgeburt, kekuel, onlinedate, Ahnentafel, marker, onlinedb, GUID) VALUES (?1, ?2, ?3, ?3, "
                       "'XXX_______', 'XXX_______', -1, 0, 0, 0, 0, 0, ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', "
                       "?4, ?5, ?5, 0, '      ', '      ', 0, 0, 0, 0, ?6, -1, ?7)"),
        {db::Value(n), db::Value(p.geschlecht), db::Value(keinDatum), db::Value(p.listname), db::Value(p.erfasst),
         db::Value(p.marker), db::Value(p.guid)});
    melden(kd, Tabelle, n, Satzaenderung::Angelegt);
    return n;
}

void elternteil_setzen(db::Database& kd, qint64 person, Elternteil e, qint64 wert, std::optional<double> geaendert)
{
    if (geaendert)
        kd.execute(QStringLiteral("UPDATE Daten SET %1 = ?2, geaendert = ?3 WHERE Counter = ?1").arg(QLatin1String(elternspalte(e))),
                   {db::Value(person), db::Value(wert), db::Value(*geaendert)});
    else
        kd.execute(QStringLiteral("UPDATE Daten SET %1 = ?2 WHERE Counter = ?1").arg(QLatin1String(elternspalte(e))),
                   {db::Value(person), db::Value(wert)});
    gespeichert(kd, person);
}

void eltern_setzen(db::Database& kd, qint64 person, qint64 vater, qint64 mutter)
{
    kd.execute(QStringLiteral("UPDATE Daten SET vater = ?2, mutter = ?3 WHERE Counter = ?1"),
               {db::Value(person), db::Value(vater), db::Value(mutter)});
    gespeichert(kd, person);
}

void kinder_loesen(db::Database& kd, qint64 elternteil, Elternteil als)
{
    const std::vector<qint64> k = kinder(kd, elternteil, als);
    kd.execute(QStringLiteral("UPDATE Daten SET %1 = 0 WHERE %1 = ?1").arg(QLatin1String(elternspalte(als))), {db::Value(elternteil)});
    for (qint64 n : k)
        gespeichert(kd, n);
}

void geaendert_setzen(db::Database& kd, qint64 person, double geaendert)
{
    kd.execute(QStringLiteral("UPDATE Daten SET geaendert = ?2 WHERE Counter = ?1"), {db::Value(person), db::Value(geaendert)});
    gespeichert(kd, person);
}

void loeschen(db::Database& kd, qint64 person)
{
    const std::vector<db::Value> n{db::Value(person)};
    // The children lose the person as parent: they are announced as changed.
    std::vector<qint64> k = kinder(kd, person, Elternteil::Vater);
    for (qint64 x : kinder(kd, person, Elternteil::Mutter))
        k.push_back(x);
    const char* const befehle[] = {
        "DELETE FROM Daten WHERE Counter = ?1",
        "UPDATE Daten SET Vater = 0 WHERE Vater = ?1",
        "UPDATE Daten SET Mutter = 0 WHERE Mutter = ?1",
        "DELETE FROM Ereignis_DS WHERE Quelle = ?1",
        "DELETE FROM Quellen_DS WHERE Quelle = ?1 AND Art_Quelle = 'D'",
        "DELETE FROM Quellen_DS WHERE Ziel = ?1 AND Art_Ziel = 'D'",
        "DELETE FROM Namen_DS WHERE Quelle = ?1",
        "DELETE FROM Adressen_DS WHERE Quelle = ?1 AND Ursprung = 'D'",
        "DELETE FROM Stichwort_DS WHERE Quelle = ?1 AND Ursprung = 'D'",
        "DELETE FROM Daten_DS WHERE Art = 'E' AND (Quelle = ?1 OR Ziel = ?1)",
        "DELETE FROM Daten_DS WHERE Art = 'F' AND Ziel = ?1",
        "DELETE FROM Daten_DS WHERE Art = 'X' AND (Quelle = ?1 OR Ziel = ?1)",
        // A later person with the reused number would be taken for these.
        "UPDATE Familie SET Tafel_eins = 0 WHERE Tafel_eins = ?1",
        "DELETE FROM Galerie_DS WHERE Galerie IN (SELECT Counter FROM Galerie WHERE Quelle = ?1 AND Quelle_Art = 'D')",
        "DELETE FROM Galerie WHERE Quelle = ?1 AND Quelle_Art = 'D'",
        "DELETE FROM Baum_DS WHERE Baum IN (SELECT Counter FROM Baum WHERE Quelle = ?1 AND Quelle_Art = 'D')",
        "DELETE FROM Baum WHERE Quelle = ?1 AND Quelle_Art = 'D'",
    };
    for (const char* b : befehle)
        kd.execute(QString::fromLatin1(b), n);
    melden(kd, Tabelle, person, Satzaenderung::Geloescht);
    for (qint64 x : k)
        if (x != person)
            gespeichert(kd, x);
}


void markierungen_loeschen(db::Database& kd)
{
    kd.execute(QStringLiteral("UPDATE Daten SET markierung = 0 WHERE markierung <> 0"));
}

bool markieren(db::Database& kd, qint64 person)
{
    return kd.execute(QStringLiteral("UPDATE Daten SET markierung = -1 WHERE Counter = ?1"), {db::Value(person)}) > 0;
}

std::vector<qint64> markierte(db::Database& kd)
{
    return nummern(kd, "SELECT Counter FROM Daten WHERE markierung <> 0 ORDER BY Counter");
}

int vorfahren_markieren(db::Database& kd, const std::function<void(const QString&)>& neu)
{
    std::vector<qint64> offen = markierte(kd);
    QSet<qint64> gesehen(offen.begin(), offen.end());
    db::Statement eltern(kd, "SELECT vater, mutter FROM Daten WHERE Counter = ?1");
    db::Statement person(kd, "SELECT markierung, vnamen, nnamen FROM Daten WHERE Counter = ?1");
    db::Statement setzen(kd, "UPDATE Daten SET markierung = -1 WHERE Counter = ?1");
    int anzahl = 0;
    while (!offen.empty()) {
        const qint64 p = offen.back();
        offen.pop_back();
        eltern.bind(1, p);
        qint64 ev[2] = {0, 0};
        if (eltern.step()) {
            ev[0] = eltern.integer(0);
            ev[1] = eltern.integer(1);
        }
        eltern.reset();
        for (qint64 e : ev) {
            if (e == 0 || gesehen.contains(e))
                continue;
            gesehen.insert(e);
            person.bind(1, e);
            if (!person.step()) {
                person.reset();
                continue;
            }
            const bool schon = person.integer(0) != 0;
            const QString name = vb::trim(person.text(1)) + u' ' + vb::trim(person.text(2));
            person.reset();
            if (!schon) {
                setzen.bind(1, e);
                setzen.execute();
                ++anzahl;
                if (neu)
                    neu(name);
            }
            offen.push_back(e);
        }
    }
    return anzahl;
}

}  // namespace Saetze::Personen
