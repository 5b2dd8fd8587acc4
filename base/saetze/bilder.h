// The statements of the picture table and its links that the picture report uses: the list
// filter's own conditions, the picture's file and place, and the charts and galleries holding it.
#pragma once

#include "db/db.h"

#include <QString>

#include <optional>
#include <vector>

namespace Saetze::Bilder {

// The picture filter beyond search pattern and change date: the range of the picture's date (a
// wholly unknown date passes either bound) and the mark.
struct Filter {
    std::optional<qint64> von, bis;
    bool markiert = false;
};
// The filter's conditions, each led by " AND "; their values are appended to werte, whose
// placeholders ?n count on from the values already there.
QString bedingungen(const Filter& f, std::vector<db::Value>& werte);

bool vorhanden(db::Database& kd, qint64 nummer);
// A picture without a place gets place 0.
void ort_nachtragen(db::Database& kd, qint64 nummer);
// Folder and file of the picture record, each trimmed, joined; none when there is no such record.
std::optional<QString> datei(db::Database& kd, qint64 nummer);
// Folder and file of the picture record as stored; none when there is no such record.
struct Ablage {
    QString pfad, datei;
};
std::optional<Ablage> ablage(db::Database& kd, qint64 nummer);
// Stores folder and file of the picture record as given (announced as saved).
void ablage_setzen(db::Database& kd, qint64 nummer, const QString& pfad, const QString& datei);

// A record that names the picture: its number, name and kind code.
struct Verwender {
    qint64 nummer = 0;
    QString name;       // trimmed
    QString art;        // trimmed
    qint64 ablage = 0;  // filing reference
};
// The place of the picture record with its filing reference (art stays empty); none when the picture names no existing place.
std::optional<Verwender> ort(db::Database& kd, qint64 nummer);
// The charts and the galleries holding the picture, in link order, with the kind of their record.
std::vector<Verwender> baeume(db::Database& kd, qint64 nummer);
std::vector<Verwender> galerien(db::Database& kd, qint64 nummer);

// Takes the picture out of every record, chart, gallery page, typed and keyword link that names it,
// in the caller's transaction (record numbers are reused: a link left behind would pass to the
// next picture of this number).
void verweise_loeschen(db::Database& kd, qint64 nummer);
// The same, then the picture record itself, in one transaction; announced.
void loeschen(db::Database& kd, qint64 nummer);

// The unset columns of an older picture row get the values a save stores (a repair of what is
// read, not announced).
void luecken_fuellen(db::Database& kd, qint64 nummer);

// The picture's caption as stored, trimmed; nullopt for a missing picture.
std::optional<QString> bildtext(db::Database& kd, qint64 nummer);

// The galleries (art "G") and the charts ("T") that show the picture, each once, the galleries
// first, each by name and number.
std::vector<Verwender> zeigende(db::Database& kd, qint64 nummer);

}  // namespace Saetze::Bilder

namespace Saetze::Bilder {

// How many pictures there are.
qint64 anzahl(db::Database& kd);

}  // namespace Saetze::Bilder

namespace Saetze::Bilder {

// A picture record's number, folder, file and list text as stored.
struct Dateizeile {
    qint64 nummer = 0;
    QString pfad, datei, listentext;
};
// Every picture record's, in list-text order.
std::vector<Dateizeile> alle_ablagen(db::Database& kd);

}  // namespace Saetze::Bilder
