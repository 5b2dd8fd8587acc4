// The picture galleries' rules without a window: the title, the page rows (load, save, insert,
// delete, a gallery never saved), the page box with its background, header groups, the
// conversion of pages of the older format and the context menu of a click.
#pragma once

#include "chart/chart.h"

#include <QSizeF>

#include <functional>
#include <optional>

namespace db {
class Database;
}

namespace Datenbankmodul {
struct Offen;
}

namespace Flowchart {

// The window title by the owner kind ("D", "F", "O", "U"); nullopt for another kind (the title
// stays as it is).
std::optional<QString> galerietitel(const QString& art, const QString& name);

// The stored text of page p of gallery n (its page row, the row whose text is no "X"); nullopt when
// the page has no page row (an older page, or none).
std::optional<QString> seitentext(db::Database& db, qint64 n, int p);
// Whether any row of gallery n belongs to page p.
bool seite_vorhanden(db::Database& db, qint64 n, int p);
// Whether gallery n has any row at all.
bool galerie_hat_zeilen(db::Database& db, qint64 n);
// A gallery of the opening that was never saved: its row and its history steps go.
void galerie_verwerfen(Datenbankmodul::Offen& offen, qint64 n);

// The page box: numeric tag 0, in no group, its tag string the background's path.
bool ist_seitenbox(const fc::Box* b);
fc::Box* seitenbox(const fc::Chart& chart);
// [Galerie] Standartbreite and Standarthoehe (500 by 300).
QSizeF standardseite();
// The background file of a page: the page box's tag string when it names a file, else the
// gallery's background picture (empty: buch.gif), found without regard to case, else its file name
// in the program folder's bmp/Galerie; "" when none exists.
QString hintergrund_suchen(const QString& seitenkennung, const QString& hintergrundbild);
// Creates the page box when missing, gives it its background picture when it shows none, sizes it
// to its picture and sets the document extent to it. Returns the page box.
fc::Box* seitenbox_pruefen(fc::Chart& chart, const QString& hintergrundbild);

// Fills every picture member from the database and gives the page box its background again.
void seitenbilder_laden(db::Database& db, fc::Chart& chart, const QString& hintergrundbild);
// Header groups of a converted page become text groups ("|GH|" -> "|GT|", "|H|" -> "|T|").
void kopfgruppen_umstellen(fc::Chart& chart);

// Stores the chart as page p of gallery n: temporary boxes deleted, pictures taken out, then in one
// transaction the page's rows deleted, the page row and one picture index row per picture box
// written, its change date set. False (nothing written) when the gallery row is missing; a database
// error leaves the stored page as it was and is thrown on.
bool seite_speichern(db::Database& db, fc::Chart& chart, qint64 n, int p);
// Inserts an empty page (its text given) after page p: later pages move up by one, in one
// transaction. False when the gallery has no rows (nothing happens).
bool seite_einfuegen(db::Database& db, qint64 n, int p, const QString& text);
// Deletes page p: its rows go and later pages move down by one, in one transaction. Returns the
// page to show next (p, or the last page when p was the last).
int seite_loeschen(db::Database& db, qint64 n, int p);

// The conversion of an older page (rows marked "X") into the chart, which holds the page box.
struct Umwandlungsumfeld {
    QSizeF flaeche{15000, 9000};        // the control's visible size in twips
    double twips_x = 15, twips_y = 15;  // twips a pixel
    // The picture file of a picture record ("" when missing), as the file search finds it.
    std::function<QString(qint64 bild)> bilddatei;
};
void seite_umwandeln(db::Database& db, fc::Chart& chart, qint64 n, int p, const Umwandlungsumfeld& u);
// The scale of an older picture: faktor / 100, reduced so the picture (w by h twips) still fits
// into the area from (x, y).
double umwandlungsmassstab(int faktor, double x, double y, double w, double h, const QSizeF& flaeche);

// The context menu of a right click on a box (null: the page outside any box) and the group
// master it acts on (null when none).
struct Galeriemenue {
    QString schluessel;  // "" = no menu
    fc::Box* master = nullptr;
};
Galeriemenue galeriemenue(fc::Box* box, bool bearbeiten);

}  // namespace Flowchart
