// Painting the paginated document through QPainter: preview, printer and PDF share one routine.
// The printer itself is the print UI's (printui/printer.h).
#pragma once

#include "print/paginator.h"

#include <QPageLayout>
#include <QRectF>

class QPainter;
class QPagedPaintDevice;

namespace print {

class Renderer {
public:
    Renderer(const Document& doc, const Layout& lay) : doc_(doc), lay_(lay) {}
    // Paints page `index` (0-based); the painter's coordinates are twips from the paper corner.
    void paintPage(QPainter& p, int index) const;

private:
    void header(QPainter& p, const QString& kopf, const QRect& area, int page) const;
    void tableRow(QPainter& p, const Table& t, int block, const Fragment& f) const;
    // Paints a cell into r. `whole`: the cell is of one row and the row whole on the page; such a
    // cell whose content fits inside it is drawn unclipped, any other clipped to `clip` (its part on
    // this page).
    void cell(QPainter& p, const Table& t, int row, int col, const QRectF& r, const QRectF& clip, bool whole) const;

    const Document& doc_;
    const Layout& lay_;
};

// The paper, orientation and (empty) margins of a page setup; the document draws its own margins.
QPageLayout pageLayout(const PageSetup& page);

// Paints every page on a paged device whose painter origin is the paper corner.
bool renderPages(const Document& doc, const Layout& lay, QPagedPaintDevice& dev, int dpi);

// Writes the document as PDF (1200 dpi, fonts embedded, selectable text) beside the target and
// puts it in place when whole (savefile.h); a failure leaves a former file of that name as it was.
bool writePdf(const Document& doc, const Layout& lay, const QString& path, QString* error = nullptr);

}  // namespace print
