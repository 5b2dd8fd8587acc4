// A window's filter fields back to their empty state.
#include "fenster_aufrufen.h"

#include "container.h"
#include "datensatzablauf.h"
#include "datensatzfenster.h"

#include "base/ini.h"
#include "base/programm.h"
#include "sys/sys.h"
#include "sys/textzahl.h"
#include "ui/ui.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>

namespace ZIVIR1 {

namespace {

// Finds the fields by object name and skips those a window does not have, so that windows with
// different filters can share it.
void filterfelder_zuruecksetzen(QWidget& f)
{
    for (const char* n : {"Presse_Datum(0)", "Presse_Datum(1)"})
        if (auto* e = f.findChild<QLineEdit*>(QString::fromLatin1(n)))
            e->setText(Programm::Leerdatum);
    for (const char* n : {"geschlechtfilter(0)", "geschlechtfilter(1)"})
        if (auto* b = f.findChild<QAbstractButton*>(QString::fromLatin1(n))) {
            b->setEnabled(false);
            // The list is not told of this change. The former blocking state is put back rather
            // than false, so a block set by the caller survives.
            const bool alt = b->blockSignals(true);
            b->setChecked(false);
            b->blockSignals(alt);
            b->setEnabled(true);
        }
    if (auto* k = f.findChild<QComboBox*>(QStringLiteral("Ereignis_art_liste(0)"))) {
        k->setEnabled(false);
        const bool alt = k->blockSignals(true);
        if (k->count() > 0)
            k->setCurrentIndex(0);
        k->blockSignals(alt);
        k->setEnabled(true);
    }
    if (auto* k = f.findChild<QComboBox*>(QStringLiteral("Ereignis_art_liste(1)")))
        k->setEditText(QString());
    // Signals stay on here, so a box that was checked reports the change.
    for (const char* n : {"plausibelmarker", "Filtermarker"})
        if (auto* b = f.findChild<QCheckBox*>(QString::fromLatin1(n)))
            b->setChecked(false);
}

}  // namespace

// Chosen for a variable typed as a record window, which supplies its Presse field itself; the
// overload below looks the field up by name.
void Filter_zuruecksetzen(Datensatzfenster& f)
{
    if (QLineEdit* p = f.Presse())
        p->setText(QStringLiteral("*"));
    filterfelder_zuruecksetzen(f);
}

void Filter_zuruecksetzen(QWidget& f)
{
    if (auto* p = f.findChild<QLineEdit*>(QStringLiteral("Presse")))
        p->setText(QStringLiteral("*"));
    filterfelder_zuruecksetzen(f);
}

}  // namespace ZIVIR1
