/*
 * Carries a page setup into a QPrinter and back, and sends a laid-out document to it. The control
 * keeps one printer for both dialogs: it is loaded with the page setup before a dialog opens, and
 * after acceptance the document is printed on it or the chosen setup is read back in twips.
 */
#include "printui/printer.h"

#include "print/render.h"

#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPrinter>

#include <algorithm>

namespace print {

bool printDocument(const Document& doc, const Layout& lay, QPrinter& printer)
{
    printer.setFullPage(true);
    printer.setPageLayout(pageLayout(doc.page));
    return renderPages(doc, lay, printer, printer.resolution());
}

void applyToPrinter(const PageSetup& page, QPrinter& printer)
{
    QPageLayout l = pageLayout(page);
    const double k = 25.4 / TwipsPerInch;
    l.setUnits(QPageLayout::Millimeter);
    // The layout's own least margins go first, or setMargins could refuse a narrower margin; with
    // 1440 twips to the inch, 720 become 12.7 mm.
    l.setMinimumMargins(QMarginsF(0, 0, 0, 0));
    l.setMargins(QMarginsF(page.marginLeft * k, page.marginTop * k, page.marginRight * k, page.marginBottom * k));
    printer.setFullPage(false);
    if (printer.setPageLayout(l))
        return;
    // A printer that refuses the layout as a whole (margins below its own) takes the paper and
    // the orientation, and the margins raised to its least.
    printer.setPageSize(l.pageSize());
    printer.setPageOrientation(l.orientation());
    // Read only after paper and orientation are set, since the least margins can differ with both.
    QPageLayout eigen = printer.pageLayout();
    eigen.setUnits(QPageLayout::Millimeter);
    const QMarginsF min = eigen.minimumMargins();
    const QMarginsF m = l.margins();
    printer.setPageMargins(QMarginsF(std::max(m.left(), min.left()), std::max(m.top(), min.top()),
                                     std::max(m.right(), min.right()), std::max(m.bottom(), min.bottom())),
                           QPageLayout::Millimeter);
}

void readFromPrinter(const QPrinter& printer, PageSetup& page)
{
    const QPageLayout l = printer.pageLayout();
    const QMarginsF m = l.margins(QPageLayout::Millimeter);
    const double k = TwipsPerInch / 25.4;
    page.marginLeft = qRound(m.left() * k);
    page.marginTop = qRound(m.top() * k);
    page.marginRight = qRound(m.right() * k);
    page.marginBottom = qRound(m.bottom() * k);
    page.orientation = l.orientation() == QPageLayout::Landscape ? 1 : 0;
    const QSizeF s = l.pageSize().size(QPageSize::Point);
    // The short side is stored as the width whatever the orientation, which is kept apart: A4 with
    // 595 x 842 points gives 11900 x 16840 twips, upright or landscape.
    page.paperWidth = qRound(std::min(s.width(), s.height()) * TwipsPerPoint);
    page.paperHeight = qRound(std::max(s.width(), s.height()) * TwipsPerPoint);
}

PrinterControl::PrinterControl() = default;
PrinterControl::~PrinterControl() = default;

QPrinter& PrinterControl::printer()
{
    if (!printer_)
        printer_ = std::make_unique<QPrinter>(QPrinter::HighResolution);
    return *printer_;
}

bool PrinterControl::printWithDialog()
{
    // the dialog shows the document's paper, orientation and margins
    applyToPrinter(document().page, printer());
    QPrintDialog dlg(&printer(), parent_);
    // value(0) gives an empty string when no texts were set, and the dialog then keeps its own
    // title.
    if (!dialogTexts_.value(0).isEmpty())
        dlg.setWindowTitle(dialogTexts_.value(0));
    if (dlg.exec() != QDialog::Accepted)
        return false;
    return printDocument(document(), layout(), printer());
}

bool PrinterControl::pageSetupDialog(PageSetup& page)
{
    applyToPrinter(page, printer());
    QPageSetupDialog dlg(&printer(), parent_);
    // A cancelled dialog leaves `page` as it was.
    if (dlg.exec() != QDialog::Accepted)
        return false;
    readFromPrinter(printer(), page);
    return true;
}

}  // namespace print
