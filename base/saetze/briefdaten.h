// What a letter reads of the records: a person's events and their sources, the person's document
// references and spouses, the addresses to write to; and the letter's own link to its address.
#pragma once

#include "db/db.h"
#include "namenszeichen.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace Saetze::Briefdaten {

// An event's kind, dates (Null when unset) with their masks, and place.
struct Ereignisdatum {
    int art = 0;
    db::Value von, bis;
    QString von_xx, bis_xx;
    qint64 ort = 0;
};
// The events the person takes part in (role "D", compared ignoring case: main persons too): kind,
// from date and place, in the order they were linked.
std::vector<Ereignisdatum> ereignisse(db::Database& kd, qint64 person);
// The marriages (kind 4) both persons take part in (as ereignisse), in the order a's links were
// written.
std::vector<Ereignisdatum> gemeinsame_hochzeiten(db::Database& kd, qint64 a, qint64 b);
// The event's dates and place; nullopt without the event.
std::optional<Ereignisdatum> ereignisdaten(db::Database& kd, qint64 ereignis);

// A source of an event: the kind letter of the target ("U" document, "R" reference) with the
// document's list text and reference or the reference's name (Null where the kind differs).
struct Quelle {
    QString art_ziel;
    db::Value listentext, dokref, name;
};
std::vector<Quelle> ereignisquellen(db::Database& kd, qint64 ereignis);

// The documents linked to the person: list text and reference, in link order.
struct Dokumentverweis {
    QString listentext, dokref;
};
std::vector<Dokumentverweis> dokumentverweise(db::Database& kd, qint64 person);

// The person's spouse rows (either way round) with the spouse's list name, in row order; a spouse
// without a person row is left out, repeats are kept.
std::vector<std::pair<qint64, QString>> ehepartner(db::Database& kd, qint64 person);

// The address list's query on a list-name pattern, and kind and country when not empty; the
// values are appended to `werte`.
QString adressenabfrage(const QString& muster, const QString& art, const QString& land, std::vector<db::Value>& werte);
// The values of the address column ("Art" or "Land"), each row once as stored; empty for any
// other column.
QStringList adressenwerte(db::Database& kd, const QString& spalte);

struct Anschrift {
    QString listenname, adresse, memo;
};
std::optional<Anschrift> anschrift(db::Database& kd, qint64 adresse);
// The first address of the list name, by number.
std::optional<qint64> adresse_namens(db::Database& kd, const QString& listenname);
bool dokument_vorhanden(db::Database& kd, qint64 dokument);
// Links the address to the letter's document once (an earlier link between them replaced);
// announces the address.
void brief_verweisen(db::Database& kd, qint64 adresse, qint64 dokument);

// The letter's document n as the letter stores it, in the caller's transaction: a document that
// does not exist yet (n 0 or missing) is created under the next free number with the blank
// columns a new document gets and the mark; then its title, subject and note (each as given),
// the day as its date (every part known), the letter kind, the text and the moment as change
// date. Announced; returns its number.
struct Briefdokument {
    qint64 nummer = 0;
    QString titel, betreff, infotext, text;
    double tag = 0, jetzt = 0;
    qint64 marker = 0;
};
qint64 dokument_ablegen(db::Database& kd, const Briefdokument& d);
// A new address with the list name, address and memo, the moment as its dates, unselected, in the
// caller's transaction; announced; its number.
qint64 adresse_anlegen(db::Database& kd, const Anschrift& a, double jetzt);

// A row of the letter's person or address list query: number, list text and dates; a person's
// list name as lists show it.
struct Listenzeile {
    qint64 nummer = 0;
    QString text;
    double erfasst = 0, geaendert = 0;
};
Listenzeile personenzeile(const db::Dynaset& zeile, const Listenanzeige& anzeige);
Listenzeile adressenzeile(const db::Dynaset& zeile);

// The address column the letter's address list filters by: the kind, or the country (land), as
// adressenwerte takes it.
QString filterspalte(bool land);

}  // namespace Saetze::Briefdaten
