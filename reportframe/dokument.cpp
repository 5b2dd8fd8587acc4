/*
 * Sets the page header and footer font from a print element and ends a report's document. Both
 * ways of ending call endDoc(); dokument_abschliessen shows a failed write at once,
 * dokument_beenden hands it to the caller as text and also says how the run ended.
 */
#include "dokument.h"

#include "kontext.h"

#include "base/sprachemodul.h"
#include "base/wahrheit.h"
#include "print/control.h"
#include "sys/textzahl.h"

#include <QDir>

namespace Modul {

void kopfschrift(print::Font& f, const Druckelement& e)
{
    f.name = e.Fontname;
    // The size is stored as text such as " 10", so it is converted before the comparison.
    f.size = textzahl::val(e.Fontsize) > 0 ? textzahl::val(e.Fontsize) : 8;
    f.bold = Wahrheit::ist_wahr(e.Fontbold);
    f.italic = Wahrheit::ist_wahr(e.Fontitalic);
    f.underline = Wahrheit::ist_wahr(e.Fontunderline);
    f.strike = Wahrheit::ist_wahr(e.Fontstrikethru);
    f.color = textzahl::ganz64(textzahl::val(e.Fontcolor));
}

QString schreibfehler(const QString& datei)
{
    return Sprachemodul::Text_holen(20000) + QDir::toNativeSeparators(datei);
}

bool dokument_abschliessen(print::Control& pv)
{
    if (pv.endDoc())
        return true;
    melden(schreibfehler(pv.exportFile()), Fehler);
    return false;
}

Dokumentende dokument_beenden(print::Control& pv, bool abgebrochen, QString& fehler, const std::function<void()>& abbruch)
{
    // Kept because the format is set to 0 before a stopped document ends, so that endDoc() exports
    // nothing; afterwards the kind is put back.
    const int art = pv.exportFormat();
    if (abgebrochen) {
        pv.setExportFormat(0);
        if (abbruch)
            abbruch();
    }
    if (!pv.endDoc())
        fehler = schreibfehler(pv.exportFile());
    if (abgebrochen) {
        pv.setExportFormat(art);
        if (art == 1)
            pv.setExportFile(QString());
        return Dokumentende::Abgebrochen;
    }
    if (art == 1) {
        pv.setExportFormat(0);
        pv.setExportFile(QString());
        return Dokumentende::Vorschaulauf;
    }
    return Dokumentende::Fertig;
}

}  // namespace Modul
