/*
 * Turns the state of the filter controls into one plain row, so the filter itself needs no access
 * to the widgets.
 */
#include "filterzeile.h"

#include "personenfilter.h"

#include <QCheckBox>
#include <QLineEdit>

namespace ZIVIR1 {

Saetze::Personenfilter::Zeile Filterzeile_lesen(const QString& muster, const QCheckBox* soundex, const QCheckBox* marker,
                                                const QCheckBox* const geschlecht[2], const QCheckBox* const datum[2],
                                                const QLineEdit* const daten[2])
{
    Saetze::Personenfilter::Zeile z;
    z.muster = muster;
    // These two boxes may be nullptr and then count as unticked; the pairs below need valid
    // pointers in both places.
    z.soundex = soundex && soundex->isChecked();
    z.marker = marker && marker->isChecked();
    z.maenner = geschlecht[0]->isChecked();
    z.frauen = geschlecht[1]->isChecked();
    z.geburt = datum[0]->isChecked();
    z.tod = datum[1]->isChecked();
    z.von = Filterdatum_tag(daten[0]->text());
    z.bis = Filterdatum_tag(daten[1]->text());
    return z;
}

}  // namespace ZIVIR1
