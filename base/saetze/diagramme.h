// Charts (table Baum) and galleries (table Galerie): the statements their windows share.
#pragma once

#include "eintrag.h"

#include "db/db.h"

#include <QString>

#include <optional>
#include <vector>

namespace Saetze::Diagramme {

// A gallery's head: its name, the kind of record it belongs to and its dates.
struct Galeriekopf {
    QString name, quelle_art;
    double erfasst = 0, geaendert = 0;
};
std::optional<Galeriekopf> galerie(db::Database& kd, qint64 galerie);
bool baum_vorhanden(db::Database& kd, qint64 baum);
// A chart's name and its ancestor-table template file as stored, trimmed; "" for a missing chart.
QString baum_name(db::Database& kd, qint64 baum);
QString baum_vorlage(db::Database& kd, qint64 baum);
void baum_vorlage_setzen(db::Database& kd, qint64 baum, const QString& datei);

// The creation and change dates of a gallery or a chart; nullopt for a missing record.
struct Daten {
    double erfasst = 0, geaendert = 0;
};
std::optional<Daten> daten(db::Database& kd, bool galerie, qint64 nummer);
qint64 galerien(db::Database& kd);

// A gallery's background picture as stored ("" when unset); nullopt for a missing gallery.
std::optional<QString> galerie_hintergrundbild(db::Database& kd, qint64 galerie);
void galerie_hintergrundbild_setzen(db::Database& kd, qint64 galerie, const QString& bild);

// A chart's background colour and picture as stored (Null when unset); nullopt for a missing chart.
struct Hintergrund {
    db::Value farbe, bild;
};
std::optional<Hintergrund> baum_hintergrund(db::Database& kd, qint64 baum);
void baum_hintergrund_setzen(db::Database& kd, qint64 baum, qint64 farbe, const QString& bild);

// What the chronicle takes of a chart: name and text as stored, picture, the record it belongs to
// and that record's kind letter (trimmed); nullopt for a missing chart.
struct Baumkopf {
    QString name, text, quelle_art;
    qint64 bild = 0, quelle = 0;
};
std::optional<Baumkopf> baumkopf(db::Database& kd, qint64 baum);
// The chart of a record of that kind letter (the first by number), 0 when none.
qint64 baum_von(db::Database& kd, qint64 quelle, const QString& art);
// The persons of the chart's person boxes that exist, in box order, each once.
std::vector<qint64> personen(db::Database& kd, qint64 baum);

// A stored chart or gallery page text without the boxes of the person: each person box of that
// number goes with the rest of its group (the box's frame, picture and texts) and with its lines.
// nullopt when the text holds no such box or is no chart text.
std::optional<QString> ohne_person(const QString& text, qint64 person);
// Takes the person's boxes out of every chart and gallery page, their index rows included, in the
// caller's transaction (record numbers are reused: a box left behind would open the next person).
void person_entfernen(db::Database& kd, qint64 person);

// Deletes a chart with its index rows and every ancestor-table reference of persons and families
// to it, in one transaction; announced once it has committed.
void baum_loeschen(db::Database& kd, qint64 baum);
// Deletes a gallery with its pages, in one transaction; announced once it has committed.
void galerie_loeschen(db::Database& kd, qint64 galerie);
// A new name for a chart or a gallery (at most 255 characters); false when there is no such
// record. Announced.
bool baum_umbenennen(db::Database& kd, qint64 baum, const QString& name);
bool galerie_umbenennen(db::Database& kd, qint64 galerie, const QString& name);
// Deletes every gallery of the record (quelle_art its kind letter) with its pages, in the caller's
// transaction; each is announced.
void galerien_loeschen(db::Database& kd, qint64 quelle, const QString& quelle_art);
// A copy of chart baum (its drawing, texts, picture, colours and settings, and its index rows) as
// the free tree of family familie under the name, in place of chart ersetzt (0: none), which goes
// as baum_loeschen deletes it; one transaction, announced. The copy's number.
qint64 baum_kopieren_familie(db::Database& kd, qint64 baum, qint64 familie, const QString& name, qint64 ersetzt);
// The chart's drawing stored as the text with an index row for each person ("D") and picture
// ("B") box, its change date now; one transaction, announced.
struct Baumverweis {
    const char* art;
    qint64 satz;
};
void baum_speichern(db::Database& kd, qint64 baum, const QString& text, const std::vector<Baumverweis>& verweise);
// A gallery page: page p stored as the text with an index row for each picture shown on it, the
// gallery's change date now; a new page after page p (the later pages move up); page p deleted
// (the later pages move down). Each one transaction, the gallery announced.
void galerieseite_speichern(db::Database& kd, qint64 galerie, int p, const QString& text, const std::vector<qint64>& bilder);
void galerieseite_einfuegen(db::Database& kd, qint64 galerie, int p, const QString& text);
void galerieseite_loeschen(db::Database& kd, qint64 galerie, int p);
// A gallery without a name gets "???" stored (a repair of what the list reads, not announced).
void galerienamen_nachtragen(db::Database& kd);
// A new gallery of the record (quelle_art "D" a person, "F" a family) with the name (none when
// null) and the background picture, dated now; its number. Announced.
qint64 galerie_anlegen(db::Database& kd, qint64 quelle, const QString& quelle_art, const db::Value& name,
                       const db::Value& hintergrundbild);

// What a chart window loads of a chart: the record it belongs to, that record's kind letter
// (trimmed), its drawing and its text scope as stored; nullopt for a missing chart.
struct Zeichnung {
    qint64 quelle = 0;
    QString quelle_art, flowchart, textumfang;
};
std::optional<Zeichnung> zeichnung(db::Database& kd, qint64 baum);

// A row of the chart or gallery list: number, name as stored, kind letter trimmed.
struct Listenzeile {
    qint64 nummer = 0;
    QString name, art;
};
// The charts whose owner still holds them (a family's tree while the family exists, a family's
// table while the family has a table, a person's table while a person points at it, a person's
// tree while the person exists), by row order.
std::vector<Listenzeile> baumliste(db::Database& kd);
// The charts whose name or text matches the engine pattern, by row order.
std::vector<Listenzeile> baumliste(db::Database& kd, const QString& muster);
// Every gallery, or those whose name matches the engine pattern, by row order.
std::vector<Listenzeile> galerieliste(db::Database& kd);
std::vector<Listenzeile> galerieliste(db::Database& kd, const QString& muster);

// The chart's ancestor-table template file changed by the user: false for a missing chart;
// announced.
bool baum_vorlage_aendern(db::Database& kd, qint64 baum, const QString& datei);

// Gallery pages: the text of page p (its first row that is no picture row; nullopt when none),
// whether page p has any row, whether the gallery has any row, its highest page (nullopt without
// rows).
std::optional<QString> seitentext(db::Database& kd, qint64 galerie, int p);
bool seite_vorhanden(db::Database& kd, qint64 galerie, int p);
bool hat_seiten(db::Database& kd, qint64 galerie);
std::optional<qint64> letzte_seite(db::Database& kd, qint64 galerie);
// A picture row of an older gallery page (text "X"): the picture, its place in twips and scale
// (100 when unset), its caption and what is shown under it, and the caption's font as stored.
struct Altbild {
    qint64 quelle = 0;
    double x = 0, y = 0;
    int faktor = 100;
    QString text, ausgabe, font;
    db::Value groesse, farbe;
    bool fett = false, kursiv = false, unter = false, durch = false;
};
std::vector<Altbild> altbilder(db::Database& kd, qint64 galerie, int p);

// The persons an ancestor table may start with: the members of the families whose table it is
// (familien), else the persons whose table it is; number and list name as stored, in the
// engine's order.
std::vector<Eintrag> tafelpersonen(db::Database& kd, qint64 baum, bool familien);

// A gallery's background picture as stored (Null kept); nullopt for a missing gallery.
std::optional<db::Value> galerie_hintergrund(db::Database& kd, qint64 galerie);
// The gallery of a record of that kind letter (the first by number); nullopt when none.
std::optional<qint64> galerie_von(db::Database& kd, qint64 quelle, const QString& art);
// Whether the gallery has rows on page p (1 ...).
bool galerieseite_da(db::Database& kd, qint64 galerie, int p);

// What a chart's boxes draw of a person: its parents and picture (0 when none); nullopt for a
// missing person.
struct Personenbox {
    qint64 vater = 0, mutter = 0, bild = 0;
};
std::optional<Personenbox> personenbox(db::Database& kd, qint64 person);
// The persons whose father or mother the person is, in the engine's order.
std::vector<qint64> kinder(db::Database& kd, qint64 person);
// The person and its ancestors (parent numbers as stored, a number without a person included)
// or its descendants, breadth first, each once, without 0.
std::vector<qint64> verwandte(db::Database& kd, qint64 person, bool vorfahren);

}  // namespace Saetze::Diagramme

namespace Saetze::Diagramme {

// A chart of a person or family source (kind "D" or "S"): its name, source number and source
// kind as stored.
struct Quellbaum {
    QString name;
    qint64 quelle = 0;
    QString art;
};
// Every such chart, in name order.
std::vector<Quellbaum> quellbaeume(db::Database& kd);
// Whether chart baum has an item of kind art whose person is missing (its number 0 or no person's).
bool mit_fehlender_person(db::Database& kd, qint64 baum, const QString& art);

}  // namespace Saetze::Diagramme
