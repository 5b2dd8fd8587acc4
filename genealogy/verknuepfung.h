// The link model of the family database: record-kind letters, participant roles, name kinds and
// person relations, and the loaders of the link lists of the record windows. Each loader returns
// its rows; the thin adapters at the end put rows into a list view or a list box.
#pragma once

#include "base/saetze/melder.h"
#include "db/db.h"

#include <QIcon>
#include <QList>
#include <QString>

#include <optional>
#include <vector>

namespace ZIVIR1 {

// ---- Record kinds --------------------------------------------------------------------------------

struct Satzart {
    QChar buchstabe;     // kind letter stored in the link tables
    QString tabelle;     // record table (from the record layer)
    QString listenfeld;  // column shown in link lists (from the record layer)
    int icon = 0;        // index of the kind's picture in the image list of the link lists
};

// The ten record kinds U B E D F R O N S A, in this order.
const std::vector<Satzart>& Satzarten();
// The kind of a letter (compared exactly); nullptr for any other text.
const Satzart* Satzart_finden(const QString& buchstabe);

// Owner kinds of a chart.
inline const QString Baumbesitzer_Person = QStringLiteral("D");
inline const QString Baumbesitzer_Familie = QStringLiteral("S");

// ---- Roles of event participants ------------------------------------------------------------------

inline const QString Rolle_Hauptperson = QStringLiteral("d");
inline const QString Rolle_Weitere = QStringLiteral("D");
// Kind-specific roles have text numbers from 1801 up, stored as the character of code number-1800.
inline constexpr int Rollentext_Basis = 1800;

// Only the exact lower-case "d" is a main person; "D" and the kind roles are not.
bool ist_Hauptperson(const QString& ursprung);
// The number a chooser lists a role with: -1 main person, 0 further person, else the role's text
// number (character code + 1800).
int Rollennummer(const QString& ursprung);
// The stored letter of a chooser number (inverse of Rollennummer); "" for numbers without one.
QString Rolle_aus_Nummer(int nummer);

// ---- Name kinds of a person's name words ---------------------------------------------------------

struct Namensart {
    QChar buchstabe;
    int text = 0;           // language text of the kind
    bool in_listen = true;  // "D" (other) is not shown in lists
};
// V N T D K P R S G, in this order.
const std::vector<Namensart>& Namensarten();
const Namensart* Namensart_finden(QChar buchstabe);

// ---- Relations between persons ---------------------------------------------------------------------

inline const QString Beziehung_Ehepartner = QStringLiteral("E");
inline const QString Beziehung_Familie = QStringLiteral("F");
inline const QString Beziehung_Andere = QStringLiteral("X");

// ---- Names of single links -------------------------------------------------------------------------

// The Name of the place / note; empty text when there is none (0, missing or Null).
QString Ortname_holen(db::Database& db, qint64 ort);
QString Notizname_holen(db::Database& db, qint64 notiz);

// The list text of a record of a kind (the column of the table above; Ortname_holen for places);
// nullopt when the kind is unknown or the record is missing. Persons and events come without
// call-name markers.
std::optional<QString> Listentext_holen(db::Database& db, const Satzart& art, qint64 nummer);

// ---- Link lists --------------------------------------------------------------------------------------

// A typed link target: its number and kind letter.
struct Verknuepfungsziel {
    qint64 satz = 0;
    QString art;
    bool operator==(const Verknuepfungsziel&) const = default;
};

// The key of a link list item: the kind letter followed by the record's Counter in decimal
// ("U6"). Every link list builds its keys here and reads them back with Schluessel_lesen.
QString Verknuepfungsschluessel(QChar art, qint64 nummer);
// The target a key names: one letter, then digits only; nullopt for any other text.
std::optional<Verknuepfungsziel> Schluessel_lesen(const QString& schluessel);

// One item of a link list view: key = Verknuepfungsschluessel of the kind and the Counter.
struct Verknuepfungseintrag {
    QString schluessel;
    QString text;
    int icon = 0;
    bool operator==(const Verknuepfungseintrag&) const = default;
};

// One entry of a keyword or address list box; daten = the keyword's or address's Counter.
struct Listeneintrag {
    QString text;
    qint64 daten = 0;
    bool operator==(const Listeneintrag&) const = default;
};

// The typed links from record nummer of the kind art (by the targets' kinds, then in stored
// order): text cut to 200 and trimmed. A missing target adds nothing, except a place, which
// adds an item without text; a second link to the same target adds nothing.
std::vector<Verknuepfungseintrag> Quellenliste_laden(db::Database& db, qint64 nummer, const QString& art);
// The same links as the link dialog edits them: in stored order, text cut to 75; a missing note
// or place keeps its item without text, so that confirming the dialog writes it back.
std::vector<Verknuepfungseintrag> Quellen_bearbeiten_laden(db::Database& db, qint64 nummer, const QString& art);

// The typed links to record nummer of the kind art, in stored order: the sources'
// list texts cut to 75, not trimmed; missing sources and repeated keys add nothing.
std::vector<Verknuepfungseintrag> Verweisliste_laden(db::Database& db, qint64 nummer, const QString& art);

// The records whose single-link column spalte holds nummer: persons, documents, events, families,
// places and pictures in this order; text cut to 75. In places a link Ort, in pictures a link Bild
// means the record itself and lists nothing. Tables without the column are passed over; a column
// name that is no plain name throws db::Error 3011.
std::vector<Verknuepfungseintrag> Topverweise_laden(db::Database& db, const QString& spalte, qint64 nummer);
// The same for the records that link to place, note or picture nummer (ziel its kind).
std::vector<Verknuepfungseintrag> Topverweise_laden(db::Database& db, Saetze::Satzart ziel, qint64 nummer);
// The same for a condition "<column> = <number>" as the record windows pass it ("Ort = 12").
// Throws db::Error for any other text (3011 bad column, 13 bad number).
std::vector<Verknuepfungseintrag> Topverweise_laden(db::Database& db, const QString& bedingung);

// The records that use a name word (art "Namen"), a keyword ("Stichwort") or an address
// ("Adressen"): text cut to 75; missing records and repeated keys add nothing. Any other art:
// no rows.
std::vector<Verknuepfungseintrag> Verwendung_laden(db::Database& db, const QString& art, qint64 nummer);

// The keywords / addresses attached to a record of a kind, in stored order, each as often as it is
// attached; attachments whose keyword / address is missing are passed over.
std::vector<Listeneintrag> Stichwortliste_laden(db::Database& db, qint64 nummer, const QString& art);
std::vector<Listeneintrag> Adressenliste_laden(db::Database& db, qint64 nummer, const QString& art);

}  // namespace ZIVIR1
