/*
 * Creates the date boxes of the picture windows and handles Enter in them.
 */
#include "bildteile.h"

#include "bilderregeln.h"

#include "ui/steuerelemente.h"
#include "base/programm.h"
#include "base/sprachemodul.h"
#include "ui/ui.h"

#include <QLineEdit>

namespace ZIVIR1 {

QLineEdit* Datumsbox_anlegen(const QString& name, int tipp)
{
    QLineEdit* e = Ui::Datumsbox(name);
    if (tipp)
        e->setToolTip(Sprachemodul::T(tipp));
    return e;
}

bool Filterdatum_Enter(QLineEdit& box)
{
    QString t = box.text();
    const Datumseingabe e = Filterdatum_vervollstaendigen(t);
    // Written back before the result is tested, so the user sees the completed date even when it
    // is rejected.
    box.setText(t);
    if (e == Datumseingabe::Filtern)
        return true;
    Ui::ask(Sprachemodul::T(1061), Ui::OK, Ui::KeinSymbol, Programm::zustand().titel);
    box.setFocus();
    return false;
}

}  // namespace ZIVIR1
