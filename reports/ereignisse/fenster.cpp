/*
 * Builds the event report's selection window on the shared Listen::Auswahl, with kind list, mark
 * and two date switches added. The kinds are loaded first, then the controls are created and
 * translated; filter and reset are stored as functions that read or set these controls later.
 */
#include "fenster.h"

#include "ereignisse.h"

#include "reports/lists/zusatz.h"

#include "reportframe/allgemein.h"
#include "reportframe/fenster.h"

#include "ui/uebersetzen.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>

namespace Ereignisse {

Fenster::Fenster(const QString& eigenerOrdner, Datenbankmodul::Offen& offen, QWidget* parent)
    : Listen::Auswahl(eigenerOrdner, offen, Ereignisse::bericht(), parent)
{
    Modul::allgemein().ereignis_art_laden(offen);
    // Captures this, not the values, so each run sees the current state of the controls. They are
    // created only below, so it must not run earlier.
    setFilter([this](const QString& muster, const QString& von, const QString& bis) {
        Filter x;
        x.muster = muster;
        x.von = von;
        x.bis = bis;
        x.ereignisdatum = Datumfilter[0]->isChecked();
        x.aenderungsdatum = Datumfilter[1]->isChecked();
        x.art = Modul::gewaehlte_art(*Ereignis_art_liste);
        x.markiert = Filtermarker->isChecked();
        return abfrage(x);
    });
    Ereignis_art_liste = Listen::artenliste(*this, 21505, 507);
    Filtermarker = Listen::filterschalter(*this, QStringLiteral("Filtermarker"), 123, 124);
    Datumfilter[0] = Listen::filterschalter(*this, QStringLiteral("Datumfilter_0"), 21506, 517);
    Datumfilter[1] = Listen::filterschalter(*this, QStringLiteral("Datumfilter_1"), 21507, 48);
    for (QLineEdit* d : Presse_Datum)
        d->setToolTip(QString());
    Ui::Formular_uebersetzen(Zusatz);

    // The reset button: blank kind, mark off, the event-date switch on; the menu's reset: blank
    // kind and both date switches off.
    zusatzZuruecksetzen = [this](bool menue) {
        // Both resets blank the kind. The menu leaves the mark as it is, and the button leaves the
        // change-date switch as it is.
        Ereignis_art_liste->setCurrentIndex(0);
        if (menue) {
            Datumfilter[0]->setChecked(false);
            Datumfilter[1]->setChecked(false);
        } else {
            Filtermarker->setChecked(false);
            Datumfilter[0]->setChecked(true);
        }
    };
}

}  // namespace Ereignisse
