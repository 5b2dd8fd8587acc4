/*
 * Holds the SQL texts through which the import writes its target tables, and takes indexes off
 * those tables and puts them back. The walk code binds values by placeholder number and executes,
 * so the numbering here is a contract with the bind calls elsewhere. Documents and addresses are
 * written in two steps: an insert creates the row under a fresh Counter, and a later update finds
 * it by that Counter and fills it. For the indexes, the SQL handed back on removal is what
 * recreates them.
 */
#include "anweisung.h"

namespace Gedcomimport {

// Placeholder numbers do not always follow column order: in insDaten ?25 fills marker and ?24
// Lebt, insDok takes Datum before datum_xx but updDok the reverse, and updNotiz takes geaendert
// before erfasst. The updates take Counter as their last number. Plausgeburt starts as 0 and gets
// its value through updPlaus. OR FAIL stops at a constraint violation without rolling back the
// transaction.
Zielanweisungen::Zielanweisungen(db::Database& d, const QStringList& personenIndizes)
    : faden(d),
      insDaten(
          d, faden,
          "INSERT OR FAIL INTO Daten (Counter, vnamen, nnamen, Geburtsname, Titel, geschlecht, geburtsdatum, geburt_XX, ca1, "
          "sterbedatum, sterbe_XX, ca2, vater, mutter, referenz, listname, namenrtf, memo, NNSoundex, VNSoundex, GUID, "
          "erfasst, geaendert, ort, bild, tafeltext, ahnennummer, Kekuel, Plausgeburt, Ahnentafel, markierung, marker, "
          "Lebt, OnlineDB, OnlineabfrageDB, OnlineDate, OnlineMemo) "
          "VALUES (?1,?2,?3,?4,?5,?6,?7,?8,?9,?10,?11,?12,?13,?14,?15,?16,?17,?18,?19,?20,?21,?22,?23,0,0,' ',' ',0,0,0,0,?25,"
          "?24,-1,0,0,' ')"),
      insWort(d, faden,
              "INSERT OR FAIL INTO Namen (Counter, Namen, Soundex, Vorkommen, Obername, Text, Ort, Referenz, markierung, "
              "erfasst, geaendert) "
              "VALUES (?1,?2,?3,?4,0,' ',0,0,0,?5,?6)"),
      updWort(d, faden, "UPDATE OR FAIL Namen SET Namen = ?1, Soundex = ?2, Vorkommen = ?3 WHERE Counter = ?4"),
      insNamenDS(d, faden,
                 "INSERT OR FAIL INTO Namen_DS (Quelle, Ziel, Namen, Art, Stellung, Ursprung) VALUES (?1,?2,?3,?4,?5,?6)"),
      insQuellenDS(d, faden, "INSERT OR FAIL INTO Quellen_DS (Quelle, Art_Quelle, Ziel, Art_Ziel) VALUES (?1,?2,?3,?4)"),
      insAdressenDS(d, faden, "INSERT OR FAIL INTO Adressen_DS (Quelle, Ursprung, Ziel) VALUES (?1,?2,?3)"),
      insDatenDS(d, faden, "INSERT OR FAIL INTO Daten_DS (Quelle, Ziel, Art) VALUES (?1,?2,?3)"),
      insDatenX(d, faden, "INSERT OR FAIL INTO Daten_DS (Quelle, Ziel, Art, Personart) VALUES (?1,?2,'X',?3)"),
      insEreignisDS(d, faden, "INSERT OR FAIL INTO Ereignis_DS (Quelle, Ziel, Ursprung) VALUES (?1,?2,?3)"),
      insEreignis(
          d, faden,
          "INSERT OR FAIL INTO Ereignis (Counter, Art, datum_von, datum_von_xx, datum_bis, datum_bis_xx, ca, Kurztext, Text, "
          "Listentext, Grund, Ort, Level, erfasst, geaendert, Bild, Referenz, bild_chronik, Chronik, markierung, marker) "
          "VALUES (?1,?2,?3,?4,?5,?6,?7,?8,?9,?10,?11,?12,?13,?14,?15,0,0,0,'K',0,1)"),
      insDok(d, faden,
             "INSERT OR FAIL INTO Dokument (Counter, Listentext, Text, Datum, datum_xx, ca, erfasst, geaendert, Referenz, Art, "
             "Bild, "
             "Dokref, Anmerkung, Dok_Art, Vorlage, Dateipfad, markierung, marker) "
             "VALUES (?1,?2,?3,?4,?5,?6,?7,?8,0,0,0,' ',' ',' ','O',' ',0,1)"),
      updDok(d, faden,
             "UPDATE OR FAIL Dokument SET Listentext = ?1, Text = ?2, datum_xx = ?3, Datum = ?4, ca = ?5, Dokref = ?6, Anmerkung "
             "= ' ', "
             "geaendert = ?7, Dateipfad = ?8, marker = 1 WHERE Counter = ?9"),
      insNotiz(d, faden,
               "INSERT OR FAIL INTO Referenz (Counter, Name, Memo, Oberreferenz, markierung, erfasst, geaendert, marker) "
               "VALUES (?1,?2,?3,0,0,?4,?5,1)"),
      updNotiz(d, faden,
               "UPDATE OR FAIL Referenz SET Oberreferenz = 0, Name = ?1, geaendert = ?2, erfasst = ?3, marker = 1, Memo = ?4 "
               "WHERE Counter = ?5"),
      insOrt(d, faden,
             "INSERT OR FAIL INTO Ort (Counter, Name, Soundex, Oberort, Memo, Bild, Referenz, markierung, erfasst, geaendert, "
             "marker) "
             "VALUES (?1,?2,?3,0,?4,0,0,0,?5,?6,1)"),
      updOrt(
          d, faden,
          "UPDATE OR FAIL Ort SET Name = ?1, Soundex = ?2, Oberort = 0, Referenz = 0, Memo = ?3, erfasst = ?4, geaendert = ?5, "
          "marker = 1 WHERE Counter = ?6"),
      insAdr(d, faden,
             "INSERT OR FAIL INTO Adressen (Counter, Listenname, Memo, Adresse, markierung, erfasst, geaendert, marker) "
             "VALUES (?1,?2,?3,' ',0,?4,?5,1)"),
      updAdr(d, faden,
             "UPDATE OR FAIL Adressen SET Listenname = ?1, Memo = ?2, Adresse = ?3, erfasst = ?4, geaendert = ?5, marker = 1 "
             "WHERE Counter = ?6"),
      updPlaus(d, faden, "UPDATE OR FAIL Daten SET Plausgeburt = ?1 WHERE Counter = ?2")
{
    // The parameter hides the member of the same name, hence this->. The UTF-8 bytes live until
    // the end of the full expression, long enough for the constructor call.
    for (const QString& sql : personenIndizes)
        this->personenIndizes.emplace_back(d, faden, sql.toUtf8().constData());
}

// Name each table once: drops come after the whole search, so a repeated table would list its
// indexes twice and the second DROP would find nothing.
QStringList indizesAbnehmen(db::Database& d, const QStringList& tabellen, const QStringList& behalten)
{
    QStringList sql, namen;
    {
        // Indexes SQLite makes itself for UNIQUE or PRIMARY KEY have NULL sql and cannot be
        // dropped. The 13 characters compared are exactly the length of "CREATE UNIQUE". The block
        // ends the query before the drops, since SQLite refuses DROP INDEX while a read is still
        // active.
        db::Statement q(d, "SELECT name, sql FROM sqlite_master WHERE type = 'index' AND sql IS NOT NULL "
                           "AND tbl_name = ?1 COLLATE NOCASE AND upper(substr(sql, 1, 13)) <> 'CREATE UNIQUE'");
        for (const QString& t : tabellen) {
            q.bind(1, t);
            while (q.step()) {
                // A kept index is also left out of the returned SQL, so it is not created a second
                // time.
                if (behalten.contains(q.text("name"), Qt::CaseInsensitive))
                    continue;
                namen << q.text("name");
                sql << q.text("sql");
            }
        }
    }
    // A quote inside a name is doubled, so a"b is dropped as "a""b".
    for (const QString& n : namen)
        d.execute(QStringLiteral("DROP INDEX \"") + QString(n).replace(QLatin1Char('"'), QStringLiteral("\"\"")) +
                  QLatin1Char('"'));
    return sql;
}

// Runs the list in order; an index of the same name must be gone by then, or SQLite rejects the
// CREATE.
void indizesAnlegen(db::Database& d, const QStringList& sql)
{
    for (const QString& s : sql)
        d.execute(s);
}

}  // namespace Gedcomimport
