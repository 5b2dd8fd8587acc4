// The printer side of printing: the document sent to a printer, the page set-up to and from a
// printer, and the print control with its printer and the print and page-setup dialogs.
#pragma once

#include "print/control.h"

#include <QStringList>

#include <memory>

class QPrinter;
class QWidget;

namespace print {

// Sends the document to the printer (full-page mode, the document's page layout).
bool printDocument(const Document& doc, const Layout& lay, QPrinter& printer);

// Page setup to and from a printer (margins in millimetres there, twips here).
void applyToPrinter(const PageSetup& page, QPrinter& printer);
void readFromPrinter(const QPrinter& printer, PageSetup& page);

// The print control of windows: Action 12 shows the print dialog and prints, Action 14 the
// page-setup dialog (the hooks still replace them).
class PrinterControl : public Control {
public:
    PrinterControl();
    ~PrinterControl() override;

    // The printer used by Action 12 and 14; created on first use.
    QPrinter& printer();
    void setDialogParent(QWidget* w) { parent_ = w; }
    // The control's own dialog texts (caption, button, device line, page line); the caption
    // titles the print dialog.
    void setDialogTexts(const QStringList& texts) { dialogTexts_ = texts; }

protected:
    bool printWithDialog() override;
    bool pageSetupDialog(PageSetup& page) override;

private:
    std::unique_ptr<QPrinter> printer_;
    QWidget* parent_ = nullptr;
    QStringList dialogTexts_;
};

}  // namespace print
