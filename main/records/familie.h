// The family records without a window: the members and the start person of a family, the unique
// family name, the rows a save writes beside the family row (start family, members, the owned
// charts' and gallery's names), creating and deleting a family, and the jump buttons' checks.
#pragma once

#include "genealogy/kern_abfrage.h"

#include "db/db.h"

#include <QString>

#include <vector>

namespace ZIVIR1 {

struct Familienmitglied {
    qint64 person = 0;
    QString listname;
};
// The members of the family in the order of their links; links to missing persons are skipped.
std::vector<Familienmitglied> Familienmitglieder_laden(db::Database& kd, qint64 familie);

// The start person a loaded family shows: the stored one when it is a member; otherwise the
// first member, written into Tafel_eins at once; a family without members keeps the stored one.
qint64 Startperson_festlegen(db::Database& kd, qint64 familie, qint64 gespeichert, const std::vector<Familienmitglied>& m);

// The Counter of another family (not `ausser`) that has this name, 0 when none.
qint64 Familienname_vergeben(db::Database& kd, const QString& name, qint64 ausser);

// Inside the save's transaction, after the family row was written: every other family stops
// being the start family, the members are rewritten in list order, and the owned ancestor table
// (" " + name), free tree and gallery take the name (at most 255 characters).
void Familie_nachschreiben(db::Database& kd, qint64 familie, const QString& name, const std::vector<qint64>& mitglieder);

// A new family row with the trimmed name; 0 when the name is empty. A taken name throws db::Error
// ErrDuplicateKey and writes nothing.
qint64 Familie_anlegen(db::Database& kd, const QString& name, qint64 neue_markieren);

// Everything that goes with the family, in the caller's transaction: its row, its charts with
// their boxes, its gallery with its pages, its member, link, keyword and address rows.
void Familie_loeschen(db::Database& kd, qint64 familie);

// The owned free tree and gallery (0 when none).
qint64 Freier_Baum_suchen(db::Database& kd, qint64 familie);

// The family list for a search pattern as the search box holds it ("*" and "?" are wild cards,
// "*Mei*" finds every name containing "Mei"; empty lists every family), ordered by name.
Abfrage Familienliste_abfrage(const QString& muster);

// The check of jump button i (0 ancestor table, 1 free tree, 2 gallery) before it jumps: the text
// number of the refusal, 0 when the jump may go on. Without a family none of the three jumps.
int Familiensprung_pruefen(int i, qint64 familie, qint64 startperson, std::size_t mitglieder);

}  // namespace ZIVIR1
