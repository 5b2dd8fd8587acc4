// The parts the link dialogs behind the "+" buttons of the record windows share: their closing
// question, search field, buttons and record lists.
#pragma once

#include "base/saetze/eintrag.h"
#include "db/db.h"

#include <QString>

#include <functional>
#include <vector>

class QBoxLayout;
class QDialog;
class QDialogButtonBox;
class QLineEdit;
class QListWidget;
class QObject;

namespace ZIVIR1 {

// Closing a link dialog with unsaved choices asks first (text 130); true when it may close.
bool Verknuepfungsdialog_schliessen(bool geaendert);

namespace Verknuepfungsdialog {

void melden(const db::Error& e);
// The search text as Enter leaves it: "*" for blanks, a "*" at each end where missing.
QString suchmuster(QLineEdit* presse);
// A search field with its reset button; Enter searches.
QLineEdit* suchzeile(QBoxLayout* l, QObject* ziel, std::function<void()> suchen, std::function<void()> zuruecksetzen);
// OK and Cancel (and further buttons) at the foot of a dialog.
QDialogButtonBox* knoepfe(QDialog* d, QBoxLayout* l, std::function<void()> ok);
// Fills a list with the entries of the search and selects the record (0 = the first).
void liste_laden(QListWidget* l, const std::function<std::vector<Saetze::Eintrag>(db::Database&)>& suche, qint64 auswahl);
// Fills the list with the entries the look-up finds for the pattern, the chosen one current.
void liste_laden(QListWidget* l, std::vector<Saetze::Eintrag> (*suche)(db::Database&, const QString&), const QString& muster,
                 qint64 auswahl);

}  // namespace Verknuepfungsdialog

}  // namespace ZIVIR1
