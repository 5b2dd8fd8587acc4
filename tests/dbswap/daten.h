// Two small messy family databases for the exchange: a source with intermarriage (a child of
// half-siblings), persons without names, shared places and notes, pictures without a place, the
// same word in two cases, a name link to a missing word and source links of every shape; and a
// target that already holds rows with gaps and a name word.
#pragma once

#include "db/db.h"

#include <QDir>
#include <QFile>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

namespace dbswaptest {

inline QString vorlage()
{
    return QDir(QStringLiteral(KD_PROGRAM_DIR)).filePath(QStringLiteral("KD.MDB"));
}

inline void ausfuehren(db::Database& d, const std::vector<const char*>& sql)
{
    for (const char* s : sql)
        d.execute(QString::fromUtf8(s));
}

inline void quelle_fuellen(db::Database& d)
{
    ausfuehren(
        d,
        {
            // notes: 1 under the unmarked 2, 3 its own superior
            "INSERT INTO Referenz (Counter, Name, Memo, Oberreferenz, marker, erfasst, geaendert) VALUES (1, 'Kirchenbuch', 'KB "
            "Aachen', 2, 1, 100, 200)",
            "INSERT INTO Referenz (Counter, Name, Oberreferenz, marker) VALUES (2, 'unmarkiert', 0, 0)",
            "INSERT INTO Referenz (Counter, Name, Oberreferenz, marker) VALUES (3, 'selbst', 3, 1)",
            // pictures: one without a place
            "INSERT INTO Bilder (Counter, Listentext, bildfile, Ort, Referenz, marker) VALUES (1, 'Hof', 'hof.jpg', NULL, 1, 1)",
            "INSERT INTO Bilder (Counter, Listentext, bildfile, Ort, Referenz, marker) VALUES (2, 'Kirche', 'k.jpg', 1, 3, 1)",
            // places: 1 under 2, both marked; 3 unmarked
            "INSERT INTO Ort (Counter, Name, Soundex, Oberort, Referenz, marker) VALUES (1, 'Aachen', 'A250', 2, 1, 1)",
            "INSERT INTO Ort (Counter, Name, Oberort, Referenz, marker) VALUES (2, 'Rheinland', 0, 0, 1)",
            "INSERT INTO Ort (Counter, Name, Oberort, marker) VALUES (3, 'Köln', 0, 0)",
            // persons: 3 and 4 half-siblings (father 1), 5 their child; 6 without names; 9 unmarked
            "INSERT INTO Daten (Counter, vnamen, nnamen, geschlecht, vater, mutter, ort, bild, referenz, listname, geburt_XX, "
            "ca1, "
            "GUID, marker, markierung, erfasst, geaendert, vnsoundex) VALUES "
            "(1, 'Hans', 'Müller', 'm', 0, 0, 1, 2, 3, 'Müller, Hans', '__-__-1637', 'um', '{G1}', 1, -1, 300, 400, 'H520')",
            "INSERT INTO Daten (Counter, vnamen, nnamen, geschlecht, vater, mutter, ort, bild, referenz, marker) VALUES (2, "
            "'Anna', 'müller', 'w', NULL, NULL, NULL, NULL, NULL, 1)",
            "INSERT INTO Daten (Counter, vnamen, geschlecht, vater, mutter, ort, marker) VALUES (3, 'Karl', 'm', 1, 2, 3, 1)",
            "INSERT INTO Daten (Counter, vnamen, geschlecht, vater, mutter, marker) VALUES (4, 'Maria', 'w', 1, 9, 1)",
            "INSERT INTO Daten (Counter, vater, mutter, marker) VALUES (5, 3, 4, 1)",
            "INSERT INTO Daten (Counter, vater, mutter, marker) VALUES (6, 0, 0, 1)",
            "INSERT INTO Daten (Counter, vnamen, vater, mutter, marker) VALUES (9, 'Fremd', 0, 0, 0)",
            // name words: "Müller" and "müller" are one word of the target
            "INSERT INTO Namen (Counter, Namen, Soundex, Text) VALUES (1, 'Müller', 'M460', 'Beruf')",
            "INSERT INTO Namen (Counter, Namen, Soundex) VALUES (2, 'Hans', 'H520')",
            "INSERT INTO Namen (Counter, Namen, Soundex) VALUES (3, 'müller', 'M460')",
            "INSERT INTO Namen (Counter, Namen, Soundex) VALUES (4, 'Anna', 'A500')",
            "INSERT INTO Namen (Counter, Namen, Soundex) VALUES (5, 'Karl', 'K640')",
            "INSERT INTO Namen_DS (Quelle, Ziel, Namen, Art, Stellung, Ursprung) VALUES (1, 1, 'Müller', 'N', 2, 'D')",
            "INSERT INTO Namen_DS (Quelle, Ziel, Namen, Art, Stellung, Ursprung) VALUES (1, 2, 'Hans', 'V', 1, 'D')",
            "INSERT INTO Namen_DS (Quelle, Ziel, Namen, Art, Stellung, Ursprung) VALUES (2, 4, 'Anna', 'V', 1, 'D')",
            "INSERT INTO Namen_DS (Quelle, Ziel, Namen, Art, Stellung, Ursprung) VALUES (2, 3, 'müller', 'N', 2, 'D')",
            "INSERT INTO Namen_DS (Quelle, Ziel, Namen, Art, Stellung, Ursprung) VALUES (3, 5, 'Karl', 'V', 1, 'D')",
            "INSERT INTO Namen_DS (Quelle, Ziel, Namen, Art, Stellung, Ursprung) VALUES (3, 99, 'fehlt', 'V', 2, 'D')",
            "INSERT INTO Namen_DS (Quelle, Ziel, Namen, Art, Stellung, Ursprung) VALUES (3, 5, 'Karl', 'V', 3, 'D')",
            "INSERT INTO Namen_DS (Quelle, Ziel, Namen, Art, Stellung, Ursprung) VALUES (9, 2, 'Hans', 'V', 1, 'D')",
            // events: 1 at a shared place with an unmarked note; 2 without a place; 3 unmarked
            "INSERT INTO Ereignis (Counter, Art, datum_von_xx, Ort, Bild, Referenz, Listentext, marker, erfasst, geaendert) "
            "VALUES (1, 1, 'ABT 85', 1, 1, 2, 'Geburt', 1, 10, 20)",
            "INSERT INTO Ereignis (Counter, Art, Ort, Bild, Referenz, marker) VALUES (2, 5, NULL, NULL, 3, 1)",
            "INSERT INTO Ereignis (Counter, Art, Ort, marker) VALUES (3, 5, 1, 0)",
            "INSERT INTO Ereignis_DS (Quelle, Ziel, Ursprung) VALUES (1, 1, 'H')",
            "INSERT INTO Ereignis_DS (Quelle, Ziel, Ursprung) VALUES (5, 1, 'K')",
            "INSERT INTO Ereignis_DS (Quelle, Ziel, Ursprung) VALUES (9, 1, 'Z')",
            "INSERT INTO Ereignis_DS (Quelle, Ziel, Ursprung) VALUES (6, 2, 'H')",
            "INSERT INTO Ereignis_DS (Quelle, Ziel, Ursprung) VALUES (1, 3, 'H')",
            // documents: 1 under 2; 2 under a missing one
            "INSERT INTO Dokument (Counter, Listentext, Oberdoc, Ort, Referenz, Bild, Dateipfad, marker) VALUES (1, 'Urkunde', "
            "2, 1, 1, 2, 'C:\\doc\\u.pdf', 1)",
            "INSERT INTO Dokument (Counter, Listentext, Oberdoc, Ort, marker) VALUES (2, 'Akte', 7, 3, 1)",
            "INSERT INTO Adressen (Counter, Listenname, Adresse, marker) VALUES (1, 'Archiv', 'Hauptstr. 1', 1)",
            "INSERT INTO Adressen (Counter, Listenname, marker) VALUES (2, 'privat', 0)",
            // source links
            "INSERT INTO Quellen_DS (Quelle, Art_Quelle, Ziel, Art_Ziel) VALUES (1, 'D', 1, 'O')",    // kept
            "INSERT INTO Quellen_DS (Quelle, Art_Quelle, Ziel, Art_Ziel) VALUES (1, 'D', 2, 'R')",    // unmarked note
            "INSERT INTO Quellen_DS (Quelle, Art_Quelle, Ziel, Art_Ziel) VALUES (1, 'D', 1, 'F')",    // family
            "INSERT INTO Quellen_DS (Quelle, Art_Quelle, Ziel, Art_Ziel) VALUES (1, 'D', 500, 'D')",  // beyond
            "INSERT INTO Quellen_DS (Quelle, Art_Quelle, Ziel, Art_Ziel) VALUES (1, 'D', 1, 'a')",    // lower case
            "INSERT INTO Quellen_DS (Quelle, Art_Quelle, Ziel, Art_Ziel) VALUES (1, 'O', 1, 'E')",    // kept
            "INSERT INTO Quellen_DS (Quelle, Art_Quelle, Ziel, Art_Ziel) VALUES (3, 'R', 3, 'R')",    // kept
            "INSERT INTO Quellen_DS (Quelle, Art_Quelle, Ziel, Art_Ziel) VALUES (1, 'U', 1, 'A')",    // kept
            "INSERT INTO Quellen_DS (Quelle, Art_Quelle, Ziel, Art_Ziel) VALUES (9, 'D', 1, 'O')",    // unmarked owner
        });
}

// Persons 1 to 10 and 50, notes 1 to 3, the word "MÜLLER" as 7.
inline void ziel_fuellen(db::Database& d)
{
    for (int i = 1; i <= 10; ++i)
        d.execute(QStringLiteral("INSERT INTO Daten (Counter, vnamen, vater, mutter, marker) VALUES (?1, 'Alt', 0, 0, 0)"),
                  {db::Value(i)});
    ausfuehren(d, {
                      "INSERT INTO Daten (Counter, vnamen, vater, mutter, marker) VALUES (50, 'Alt', 0, 0, 0)",
                      "INSERT INTO Referenz (Counter, Name) VALUES (1, 'z1')",
                      "INSERT INTO Referenz (Counter, Name) VALUES (2, 'z2')",
                      "INSERT INTO Referenz (Counter, Name) VALUES (3, 'z3')",
                      "INSERT INTO Namen (Counter, Namen) VALUES (7, 'MÜLLER')",
                  });
}

// Every row of every table, as text, in row order.
inline QStringList inhalt(db::Database& d)
{
    QStringList r;
    for (const QString& t : d.tables()) {
        db::Statement q(d, QStringLiteral("SELECT * FROM \"%1\" ORDER BY rowid").arg(t));
        while (q.step()) {
            QString z = t + u':';
            for (int i = 0; i < q.columnCount(); ++i)
                z += (q.isNull(i) ? QStringLiteral("<null>") : q.text(i)) + u'|';
            r << z;
        }
    }
    return r;
}

}  // namespace dbswaptest
