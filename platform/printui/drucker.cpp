/*
 * Looks through the system's print queues and reports whether one exists with no "pdf" in its name
 * or its model.
 */
#include "printui/drucker.h"

#include <QPrinterInfo>

namespace print {

bool printerPresent()
{
    const auto printers = QPrinterInfo::availablePrinters();
    for (const QPrinterInfo& p : printers) {
        if (p.printerName().contains(QLatin1String("pdf"), Qt::CaseInsensitive) ||
            p.makeAndModel().contains(QLatin1String("pdf"), Qt::CaseInsensitive))
            continue;
        return true;
    }
    return false;
}

}  // namespace print
