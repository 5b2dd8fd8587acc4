/*
 * Appends an entry box's object name and its current text, untrimmed, as one comparison pair.
 */
#include "datenblattschnellseiten.h"

#include "db/db.h"

#include <QLineEdit>

namespace ZIVIR1 {

namespace Schnellseiten {

void text_vergleichen(Ui::Seitenwerte& w, const QLineEdit* e)
{
    w.emplace_back(e->objectName(), db::Value(e->text()));
}

}  // namespace Schnellseiten

}  // namespace ZIVIR1
