/*
 * Reads and writes the reference tables with SQL assembled from one small map of table and column
 * names, and carries entries over into the family database. Those names are pasted into the
 * statement text, so they must come from code, while values travel as numbered parameters. Writes
 * to a bank go through still_schreiben with Still::Bank. Writes to the family database go through
 * the Satz functions, with a number fetched from Datensatz::naechster_Counter before a new row is
 * inserted.
 */
#include "referenzbank.h"

#include "schreiber.h"

#include "melder.h"
#include "satz.h"

#include "base/datensatz.h"
#include "base/soundexmodul.h"
#include "sys/textzahl.h"

namespace Saetze::Referenzbank {

namespace {

// The names that differ between the banks, one row per Art. An empty eltern means there is no such
// column; lesen and loeschen test its first character before they use it.
struct Spalten {
    const char* tabelle;
    const char* name;
    const char* eltern;
    const char* ziel;        // the family table receiving copies ("" none)
    const char* zieleltern;  // its parent column
};

const Spalten& spalten(Art art)
{
    // The enum value is the index, so the rows must stand in the order of Art: Art::Notizen is 2
    // and picks the Referenz row. A new kind needs its row at the matching position.
    static const Spalten s[] = {
        {"Ort", "Name", "OberOrt", "Ort", "Oberort"},
        {"Namen", "Namen", "Obername", "Namen", "Obername"},
        {"Referenz", "Name", "Oberreferenz", "Referenz", "Oberreferenz"},
        {"Adressen", "Listenname", "", "Adressen", ""},
    };
    return s[int(art)];
}

db::Value feld(const db::Dynaset& r, const char* spalte)
{
    return spalte_lesen(r, spalte);
}

// The query must deliver the number in column 0 and the name in column 1. Parameters count from 1,
// so werte[0] is bound to ?1 and the order of werte has to follow the placeholders.
std::vector<Eintrag> eintraege(db::Database& bank, const QString& sql, const std::vector<db::Value>& werte)
{
    std::vector<Eintrag> z;
    db::Statement st(bank, sql);
    for (int i = 0; i < int(werte.size()); ++i)
        st.bind(i + 1, werte[size_t(i)]);
    while (st.step())
        z.push_back({st.integer(0), st.text(1)});
    return z;
}

}  // namespace

db::Value spalte_lesen(const db::Dynaset& r, const char* spalte)
{
    // A successful read returns from inside the loop. A db::Error is swallowed and leads to the
    // second pass, after which the empty value is returned; other exceptions pass through.
    for (int versuch = 0; versuch < 2; ++versuch) {
        try {
            return r.field(QString::fromLatin1(spalte));
        } catch (const db::Error&) {
        }
    }
    return {};
}

QString tabelle(Art art)
{
    return QString::fromLatin1(spalten(art).tabelle);
}
QString namenspalte(Art art)
{
    return QString::fromLatin1(spalten(art).name);
}
QString elternspalte(Art art)
{
    return QString::fromLatin1(spalten(art).eltern);
}

std::optional<Bankeintrag> lesen(db::Database& bank, Art art, qint64 n)
{
    // The star keeps the statement valid when an old file lacks a column. Naming the columns would
    // make the whole query fail, whereas here only the affected field stays Null.
    auto r = bank.openDynaset(QStringLiteral("SELECT * FROM %1 WHERE Counter = ?1").arg(tabelle(art)), {db::Value(n)});
    if (r->recordCount() == 0)
        return std::nullopt;
    r->moveFirst();
    Bankeintrag e;
    e.nummer = n;
    e.name = feld(*r, spalten(art).name);
    if (*spalten(art).eltern)
        e.eltern = feld(*r, spalten(art).eltern);
    // Names are read without Memo; their free text comes from the column Text in the switch below.
    if (art != Art::Namen)
        e.memo = feld(*r, "Memo");
    switch (art) {
    case Art::Orte:
        e.bildfile = feld(*r, "Bildfile");
        e.bildtext = feld(*r, "Bildtext");
        break;
    case Art::Namen:
        e.namenstag = feld(*r, "Namenstag");
        e.vorkommen = feld(*r, "Vorkommen");
        e.text = feld(*r, "Text");
        break;
    case Art::Adressen:
        e.adresse = feld(*r, "Adresse");
        e.art = feld(*r, "Art");
        e.gebiet = feld(*r, "Gebiet");
        e.land = feld(*r, "Land");
        break;
    case Art::Notizen: break;
    }
    return e;
}

bool vorhanden(db::Database& bank, Art art, qint64 n)
{
    return !bank.scalar(QStringLiteral("SELECT Counter FROM %1 WHERE Counter = ?1").arg(tabelle(art)), {db::Value(n)}).isNull();
}

// For places the text becomes SELECT Counter, Name FROM Ort WHERE Name LIKE ?1 ORDER BY Name,
// Counter. The pattern is bound unchanged, so the caller converts user wildcards beforehand.
std::vector<Eintrag> liste(db::Database& bank, Art art, const QString& muster)
{
    return eintraege(
        bank,
        QStringLiteral("SELECT Counter, %1 FROM %2 WHERE %1 LIKE ?1 ORDER BY %1, Counter").arg(namenspalte(art), tabelle(art)),
        {db::Value(muster)});
}

// Condition and order are those of liste, so the result is the number of its first element; change
// the two together.
qint64 erster(db::Database& bank, Art art, const QString& muster)
{
    return bank
        .scalar(
            QStringLiteral("SELECT Counter FROM %2 WHERE %1 LIKE ?1 ORDER BY %1, Counter").arg(namenspalte(art), tabelle(art)),
            {db::Value(muster)})
        .toInt();
}

void name_setzen(db::Database& bank, Art art, qint64 n, const QString& name)
{
    still_schreiben(bank, Still::Bank,
                    QStringLiteral("UPDATE %1 SET %2 = ?1 WHERE Counter = ?2").arg(tabelle(art), namenspalte(art)),
                    {db::Value(name), db::Value(n)});
}

// The parameters hide the functions of the same names: tabelle and elternspalte are the caller's
// strings here, not looked up by Art.
void oberbegriff_setzen(db::Database& bank, const QString& tabelle, const QString& elternspalte, qint64 n, qint64 eltern)
{
    still_schreiben(bank, Still::Bank, QStringLiteral("UPDATE %1 SET %2 = ?1 WHERE Counter = ?2").arg(tabelle, elternspalte),
                    {db::Value(eltern), db::Value(n)});
}

void loeschen(db::Database& bank, Art art, qint64 n)
{
    db::Transaction tr(bank);
    // Deleting place 7 first sets OberOrt to 0 in the rows that hold 7, so that none points to a
    // number that is gone. Only direct children are touched; deeper levels keep their parents.
    // Addresses skip this, as an empty column name would make the statement invalid.
    if (*spalten(art).eltern)
        still_schreiben(bank, Still::Bank,
                        QStringLiteral("UPDATE %1 SET %2 = 0 WHERE %2 = ?1").arg(tabelle(art), elternspalte(art)),
                        {db::Value(n)});
    still_schreiben(bank, Still::Bank, QStringLiteral("DELETE FROM %1 WHERE Counter = ?1").arg(tabelle(art)), {db::Value(n)});
    tr.commit();
}

void name_anlegen(db::Database& bank, qint64 n, const QString& name, double jetzt)
{
    // ?4 stands twice, so one bound moment fills both erfasst and geaendert.
    still_schreiben(
        bank, Still::Bank,
        QStringLiteral("INSERT INTO Namen (Counter, Namen, Soundex, Vorkommen, Obername, Text, Namenstag, Ort, Referenz, "
                       "erfasst, geaendert) VALUES (?1, ?2, ?3, ' ', 0, ' ', '__-__', 0, 0, ?4, ?4)"),
        {db::Value(n), db::Value(name), db::Value(Soundexmodul::Soundex_bilden(textzahl::trim(name))), db::Value(jetzt)});
}

void name_speichern(db::Database& bank, qint64 n, const QString& name, const QString& vorkommen, const QString& namenstag,
                    const QString& text, double jetzt)
{
    // erfasst is not in the statement, so the creation date survives. The sound code is formed
    // anew with the name, so that a search by Soundex finds the changed name.
    still_schreiben(
        bank, Still::Bank,
        QStringLiteral("UPDATE Namen SET Namen = ?1, Soundex = ?2, Vorkommen = ?3, Namenstag = ?4, Referenz = 0, Text = ?5, "
                       "geaendert = ?6, Ort = 0 WHERE Counter = ?7"),
        {db::Value(name), db::Value(Soundexmodul::Soundex_bilden(textzahl::trim(name))), db::Value(vorkommen),
         db::Value(namenstag), db::Value(text), db::Value(jetzt), db::Value(n)});
}

std::vector<Namenstag> namenstage(db::Database& namen)
{
    std::vector<Namenstag> v;
    // Entries made by name_anlegen hold '__-__' and not Null, so they are in the result too; the
    // caller must expect that placeholder.
    db::Statement st(namen, QStringLiteral("SELECT Counter, Namen, Namenstag FROM Namen WHERE Namenstag IS NOT NULL "
                                           "ORDER BY Namenstag, Counter"));
    while (st.step())
        v.push_back({st.integer(0), st.text(1), st.text(2)});
    return v;
}

// Art, Gebiet and Land are not named, so they take the table's defaults until adresse_speichern
// writes them.
void adresse_anlegen(db::Database& bank, qint64 n, const QString& listenname, double jetzt)
{
    still_schreiben(bank, Still::Bank,
                    QStringLiteral("INSERT INTO Adressen (Counter, Listenname, Memo, Adresse, erfasst, geaendert) VALUES (?1, "
                                   "?2, ' ', ' ', ?3, ?3)"),
                    {db::Value(n), db::Value(listenname), db::Value(jetzt)});
}

std::vector<Eintrag> adressen_suchen(db::Database& bank, const QString& muster, const QString& art, const QString& land1,
                                     const QString& land2)
{
    // The parentheses are needed because AND binds tighter than OR; without them the conditions
    // added below would restrict only the matches in Gebiet.
    QString sql = QStringLiteral("SELECT Counter, Listenname FROM Adressen WHERE (Listenname LIKE ?1 OR Gebiet LIKE ?1)");
    std::vector<db::Value> werte{db::Value(muster)};
    if (!art.isEmpty()) {
        // The value is appended first, so werte.size() is the number of its placeholder. With a
        // kind given, Art gets ?2 and the countries ?3 and ?4; without one, the countries get ?2
        // and ?3.
        werte.emplace_back(art);
        sql += QStringLiteral(" AND Art = ?%1").arg(werte.size());
    }
    // One filled pattern is enough to filter. The other is then bound empty, and LIKE with an
    // empty pattern matches only an empty text.
    if (!land1.isEmpty() || !land2.isEmpty()) {
        werte.emplace_back(land1);
        werte.emplace_back(land2);
        sql += QStringLiteral(" AND (Land LIKE ?%1 OR Land LIKE ?%2)").arg(werte.size() - 1).arg(werte.size());
    }
    sql += QStringLiteral(" ORDER BY Listenname, Counter");
    return eintraege(bank, sql, werte);
}

std::vector<QString> adresswerte(db::Database& bank, Adresswert spalte)
{
    // The column name is chosen from the enum, so no text of a caller enters the statement.
    const QString s = spalte == Adresswert::Art ? QStringLiteral("Art") : QStringLiteral("Land");
    std::vector<QString> w;
    db::Statement st(bank, QStringLiteral("SELECT DISTINCT %1 FROM Adressen ORDER BY %1").arg(s));
    while (st.step())
        w.push_back(st.text(0));
    return w;
}

void adresse_speichern(db::Database& bank, qint64 n, const Adressfelder& f)
{
    // Neither date column is written here, unlike in name_speichern.
    still_schreiben(
        bank, Still::Bank,
        QStringLiteral("UPDATE Adressen SET Listenname = ?1, Adresse = ?2, Memo = ?3, Art = ?4, Gebiet = ?5, Land = ?6 "
                       "WHERE Counter = ?7"),
        {db::Value(f.listenname), db::Value(f.adresse), db::Value(f.memo), db::Value(f.art), db::Value(f.gebiet),
         db::Value(f.land), db::Value(n)});
}

// ---- In the family database ----------------------------------------------------------------------

Adresskopie adresse_kopieren(db::Database& bank, db::Database& kd, qint64 n, double jetzt)
{
    auto r = bank.openDynaset(QStringLiteral("SELECT * FROM Adressen WHERE Counter = ?1"), {db::Value(n)});
    // Number 0 stands for no entry and ends here whatever the query found.
    if (n == 0 || r->recordCount() == 0)
        return Adresskopie::Keine;
    r->moveFirst();
    // Read directly and not through spalte_lesen: an unreadable list name must end the copy with
    // an exception, since the search for an existing address depends on it.
    const db::Value name = r->field(QStringLiteral("Listenname"));
    if (Satz::erster_mit(kd, tabelle(Satzart::Adresse), QStringLiteral("Listenname"), name))
        return Adresskopie::Vorhanden;
    const auto text = [&](const char* s) {
        const db::Value v = r->field(QString::fromLatin1(s));
        return v.isNull() ? db::Value(QStringLiteral(" ")) : v;
    };
    db::Transaction tr(kd);
    // Fetched inside the transaction, so that the number and the row that uses it belong to one
    // unit.
    const qint64 f = Datensatz::naechster_Counter(kd, tabelle(Satzart::Adresse));
    // Art, Gebiet and Land stay behind in the bank.
    Satz::anlegen(kd, Satzart::Adresse, f,
                  {{QStringLiteral("Listenname"), name},
                   {QStringLiteral("Memo"), text("Memo")},
                   {QStringLiteral("Adresse"), text("Adresse")},
                   {QStringLiteral("erfasst"), db::Value(jetzt)},
                   {QStringLiteral("geaendert"), db::Value(jetzt)},
                   {QStringLiteral("markierung"), db::Value(0)}});
    tr.commit();
    return Adresskopie::Kopiert;
}

// Searches the family table by the bank's name column, so both databases must spell that column
// alike. With several equal names the lowest number wins.
std::optional<qint64> kopie_finden(db::Database& kd, Art art, const QString& name)
{
    return Satz::erster_mit(kd, QString::fromLatin1(spalten(art).ziel), QString::fromLatin1(spalten(art).name), db::Value(name));
}

// Not for Art::Adressen, whose zieleltern is empty and would leave the SELECT without a column.
qint64 kopie_eltern(db::Database& kd, Art art, qint64 f)
{
    return Satz::zahl(kd, QString::fromLatin1(spalten(art).ziel), QString::fromLatin1(spalten(art).zieleltern), f);
}

void kopie_eltern_setzen(db::Database& kd, Art art, qint64 f, qint64 eltern)
{
    Satz::aendern(kd, QString::fromLatin1(spalten(art).ziel), f,
                  {{QString::fromLatin1(spalten(art).zieleltern), db::Value(eltern)}});
}

qint64 bild_anlegen(db::Database& kd, const QString& ordner, const QString& datei, const QString& listentext,
                    const QString& bildtext, qint64 marker, double jetzt)
{
    const qint64 bild = Datensatz::naechster_Counter(kd, tabelle(Satzart::Bild));
    // Datum takes 767011, the value that Satz::ordnungsdatum passes over as keinDatum, so the new
    // picture has no date to be ordered by.
    Satz::anlegen(kd, Satzart::Bild, bild,
                  {{QStringLiteral("bildpfad"), db::Value(ordner)},
                   {QStringLiteral("bildfile"), db::Value(datei)},
                   {QStringLiteral("MCIpfad"), db::Value(QStringLiteral(" "))},
                   {QStringLiteral("MCIfile"), db::Value(QStringLiteral(" "))},
                   {QStringLiteral("Listentext"), db::Value(listentext)},
                   {QStringLiteral("bildtext"), db::Value(bildtext)},
                   {QStringLiteral("MCItext"), db::Value(QStringLiteral(" "))},
                   {QStringLiteral("Datum"), db::Value(767011)},
                   {QStringLiteral("ca"), db::Value(QStringLiteral("     "))},
                   {QStringLiteral("datum_xx"), db::Value(QStringLiteral("XXX_______"))},
                   {QStringLiteral("erfasst"), db::Value(jetzt)},
                   {QStringLiteral("geaendert"), db::Value(jetzt)},
                   {QStringLiteral("marker"), db::Value(marker)},
                   {QStringLiteral("Referenz"), db::Value(0)}});
    return bild;
}

qint64 ortbild_uebernehmen(db::Database& kd, const QString& datei, const QString& bildtext, qint64 marker, double jetzt,
                           const std::function<QString()>& ordner)
{
    // Only the file name is compared, not the folder: a picture of the same file name in another
    // folder counts as the same one.
    if (const std::optional<qint64> da =
            Satz::erster_mit(kd, tabelle(Satzart::Bild), QStringLiteral("bildfile"), db::Value(datei))) {
        // An existing picture keeps its folder, list text, marker and dates.
        Satz::aendern(kd, Satzart::Bild, *da, {{QStringLiteral("bildtext"), db::Value(bildtext)}});
        return *da;
    }
    // datei goes in twice, as bildfile and as Listentext.
    return bild_anlegen(kd, ordner(), datei, datei, bildtext, marker, jetzt);
}

}  // namespace Saetze::Referenzbank
