/*
 * Puts the two spouse-link questions as modal message boxes; closing a box without an answer
 * counts as a no.
 */
#include "ehepartnerfragen_dialog.h"

#include "base/programm.h"
#include "base/sprachemodul.h"

#include <QMessageBox>

namespace ZIVIR1 {

bool Ehepartnerfragen_Dialog::verknuepfen()
{
    return QMessageBox::question(fenster_, Programm::zustand().titel, Sprachemodul::Text_holen(3721),
                                 QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes;
}

bool Ehepartnerfragen_Dialog::nicht_verknuepfen_bestaetigen()
{
    QMessageBox box(QMessageBox::NoIcon, Programm::zustand().titel, Sprachemodul::Text_holen(3724),
                    QMessageBox::Ok | QMessageBox::Cancel, fenster_);
    // Enter alone cancels, so going on without the link takes a deliberate OK.
    box.setDefaultButton(QMessageBox::Cancel);
    return box.exec() == QMessageBox::Ok;
}

}  // namespace ZIVIR1
