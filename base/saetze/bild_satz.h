// A picture (table Bilder) whole: every column of its row, read and saved by the layer.
#pragma once

#include "satz.h"

#include "db/db.h"

#include <QString>

#include <functional>
#include <optional>
#include <vector>

namespace Saetze {

struct Bild {
    qint64 nummer = 0;
    QString listentext, bildtext;  // title and caption
    QString bildpfad, bildfile;    // the picture's folder and file name as stored
    QString mcifile, mcipfad;      // the media file and its folder
    QString mcitext;
    db::Value datum;  // day serial, Null when unset
    QString datum_xx, ca;
    qint64 ort = 0, referenz = 0;
    qint64 markierung = 0;  // as stored (-1 set)
    qint64 marker = 0;
    double erfasst = 0, geaendert = 0;  // day serials
    bool operator==(const Bild&) const = default;
};

}  // namespace Saetze

namespace Saetze::Bilder {

// Picture n; nullopt for a missing picture.
std::optional<Bild> lesen(db::Database& kd, qint64 bild);
// The picture a record set over every column of the table stands on.
Bild aus_zeile(const db::Dynaset& zeile);
// Every picture, by number.
std::vector<Bild> alle(db::Database& kd);

// Writes the picture (its number says which) in one transaction: the columns that differ from the
// stored row, announced as saved after the commit; false (nothing written) for a missing picture.
// pruefpunkt runs before the commit (a test throws from it: then nothing is written or announced).
bool speichern(db::Database& kd, const Bild& b, const std::function<void()>& pruefpunkt = {});
// A new picture row with every column (the next free number when its number is 0), announced as
// created after the commit; returns its number.
qint64 einfuegen(db::Database& kd, Bild b, const std::function<void()>& pruefpunkt = {});

// A new record of the picture window under the next free number: the columns a new record gets
// (title, files and folders, texts, date with mask and qualifier, mark, note and dates as given;
// place and selection stay unset), announced as created; returns its number.
qint64 anlegen(db::Database& kd, const Bild& b);
// The columns the picture window writes from its fields, the title first: title, date with mask
// and qualifier, the four file parts, note, place and the two texts.
Satz::Spaltenwerte eingaben(const Bild& b);

// The query over the picture table with the caller's columns (alle_spalten() for the window's
// list, titelspalten() for a chooser): the titles matching the engine pattern (nullopt: every row
// with a title), the date range (a bound given: the date within it; none: undated rows, whose mask
// is the unknown one, pass besides the dates from untergrenze or up to obergrenze), the set mark
// when asked; by title and number. The values are appended to werte.
struct Listenfilter {
    std::optional<QString> muster;
    std::optional<qint64> von, bis;
    qint64 untergrenze = 0, obergrenze = 0;
    QString unbekannt;  // the mask of a wholly unknown date
    bool markiert = false;
};
QString listenabfrage(const Listenfilter& f, const QString& spalten, std::vector<db::Value>& werte);
QString alle_spalten();
QString titelspalten();
// The number and title (as stored) of the row a query over titelspalten() stands on.
std::pair<qint64, QString> titelzeile(const db::Dynaset& zeile);

// The column the picture list shows and searches.
QString listenspalte();

}  // namespace Saetze::Bilder
