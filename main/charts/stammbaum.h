// The chart window's rules without a window: zoom steps, grid availability, its anchor patterns,
// the probands of an ancestor table, and storing a template.
#pragma once

#include "chart/chartview.h"

#include <optional>

#include <utility>
#include <vector>

namespace db {
class Database;
}

namespace Flowchart {

// One zoom step in (hinein) or out, in percent.
int zoom_schritt(int zoom, bool hinein);

// The grid can be shown at this zoom on a view of that width (pixels) and grid spacing.
bool raster_moeglich(int zoom, int breite, int raster);

// The wheel's zoom: zoom + delta / 10 (rounded), within kleinst to groesst (1 to 1000).
int rad_zoom(int zoom, int delta, int kleinst = 1, int groesst = 1000);
// Zooms the view by a wheel turn within that range, the point at the view's centre staying there.
void rad_zoomen(fc::ChartView& ansicht, int delta, int kleinst = 1, int groesst = 1000);
// The rectangle a drag zooms to: only when the points lie more than 50 units apart on both axes.
std::optional<QRectF> ziehrechteck(const QPointF& von, const QPointF& bis);

// The tooltip of direction picture 0 to 7 (0-3 one side: down, up, right, left; 4-7 both sides).
QString richtungstext(int bild);

// The 17 named anchor patterns of the chart window.
void ankermuster_anmelden(fc::Chart& chart);

// The persons an ancestor table of kind 2 (members of the families that hold it) or 3 (persons that
// hold it) is shown for: (list name, Counter), sorted by name.
std::vector<std::pair<QString, qint64>> probanden(db::Database& db, int art, qint64 baum);

// The context menu of a right click: its key and the entries whose state it sets. ziel is the box
// clicked (null: a line or the background, linie tells which).
struct Kontextmenue {
    QString schluessel;  // "" = no menu
    std::vector<std::pair<QString, bool>> eintraege;
    fc::Box* ziel = nullptr;  // the group master the menu acts on
};
Kontextmenue kontextmenue(db::Database* db, const fc::Chart& chart, fc::Box* box, bool linie, bool bearbeiten, int art);

// The next person box after position `ab` (1-based, in the chart's order) whose text holds the
// search text (case-sensitive), the walk starting once more from the beginning when none follows;
// its position, 0 when none.
int textsuche(const fc::Chart& chart, const QString& text, int ab);

// After a branch was folded or unfolded: the members of every group show or hide with their
// master.
void gruppen_folgen(fc::Chart& chart);

// The chart's kind from its owner's kind letter ("S" 0, "D" 1, "F" 2, "A" 3; -1 otherwise).
int diagrammart(const QString& quelle_art);

}  // namespace Flowchart
