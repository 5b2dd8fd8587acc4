// The windows' side of the genealogical computations: filling lists, combos and labels with their
// results, and the questions and messages they lead to.
#pragma once

#include "genealogy/ehepartner.h"
#include "genealogy/ereignistext.h"
#include "genealogy/lebenslauf.h"
#include "genealogy/verknuepfung.h"
#include "genealogy/verwandtschaft.h"

#include <QHash>
#include <functional>
#include <QIcon>
#include <QList>

class QBoxLayout;
class QComboBox;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QListWidget;
class QToolButton;
class QTreeWidget;
class QWidget;

namespace Datenbankmodul {
struct Offen;
}

namespace Ui {
class Assistent;
}

namespace ZIVIR1 {

class Datensatzfenster;

// Role of the key (list views) and of the item data (list boxes).
inline constexpr int Schluesselrolle = Qt::UserRole;

// The main window's event-kind icons ("I" + kind for screens, "D" + kind for print); empty
// without a main window.
const QHash<QString, QIcon>& Ereignisbilder();

// Clears the list view and fills it as a report: column 0 the text, the key in Schluesselrolle,
// the icon from bilder[icon] when there is one.
void Liste_fuellen(QTreeWidget* liste, const std::vector<Verknuepfungseintrag>& eintraege, const QList<QIcon>& bilder = {});
// The list of typed links from a record: filled as above, and its "Tag" property cleared.
void Quellenliste_anzeigen(QTreeWidget* liste, const std::vector<Verknuepfungseintrag>& eintraege,
                           const QList<QIcon>& bilder = {});
// Clears the list box and adds the entries with their item data in Schluesselrolle.
void Liste_fuellen(QListWidget* liste, const std::vector<Listeneintrag>& eintraege);
// Runs f for every key released in the widget (not for the releases of a repeating key).
void Taste_losgelassen(QWidget* w, std::function<void(const QKeyEvent&)> f);
// A label naming its field (the field is its buddy), from a text or a language text number.
QLabel* Beschriftung(const QString& text, QWidget* buddy);
QLabel* Beschriftung(int text, QWidget* buddy);
// The qualifier box ("ca") beside a date box: six characters at most, as wide as seven M at
// most and wide enough for "gesch." at least, tip text number tipp.
QLineEdit* Qualifizierungsbox_anlegen(int tipp = 5733);

// The title of the windows' message boxes: the program title.
QString Meldungstitel();
// A wizard laid into a window (object name "Wizard"): Back, Next and Cancel captioned from the
// language texts, Finish by the text number fertig.
Ui::Assistent* Eingelegter_Assistent(QWidget* fenster, int fertig);
// The object name of element i of a row of controls alike: "name(i)".
QString Indexname(const char* name, int i);
// The "+" button that opens a field's or a list's picker.
QToolButton* Plusknopf(const char* name);
// A list view of a links page: one column without a header, no tree lines, its "Tag" empty.
QTreeWidget* Verknuepfungsliste_anlegen(const QString& name);
// A click keeps the row's key in the list's "Tag"; a double-click keeps it, runs vorher (the
// window's save, when given) and opens the record its key (Verknuepfungsschluessel) names.
void Verknuepfungsliste_verbinden(QTreeWidget* liste, const std::function<void()>& vorher = {});
// The list of the shown record's addresses (adressen = true) or keywords, record kind art: its
// label with the "+" picker goes into kopf, the list is returned; after the picker the list is
// filled again from the family database of offen. With nur_mit_satz the "+" does nothing while no
// record is shown.
QListWidget* Zuordnungsliste_anlegen(QBoxLayout* kopf, Datensatzfenster& fenster, Datenbankmodul::Offen& offen, bool adressen,
                                     const QString& art, bool nur_mit_satz = false);
// Fills such a list with the addresses or keywords of record satz; one that cannot be read stays as
// it was.
void Zuordnungsliste_fuellen(QListWidget* liste, db::Database& d, qint64 satz, bool adressen, const QString& art);
// A double click on an entry of such a list saves the record and opens the address or keyword.
void Zuordnungsliste_verbinden(QListWidget* liste, Datensatzfenster& fenster, bool adressen);

// Role of the key and of the indentation in the combo's items.
inline constexpr int Ereignisart_Schluesselrolle = Qt::UserRole;
inline constexpr int Ereignisart_Einzugrolle = Qt::UserRole + 1;
// The number of the kind chosen in the combo (its key without the "I"), 0 when none is chosen.
int Ereignisart_gewaehlt(const QComboBox* combo);

// Clears the combo and adds the entries, each with its icon from bilder (the main window's event
// image list) when the key is there, its key and indentation in the roles above (for a delegate
// that indents).
void Ereignisartenliste_anzeigen(QComboBox* combo, const std::vector<Ereignisartenlisteneintrag>& eintraege,
                                 const QHash<QString, QIcon>& bilder = {});

// Clears the list view and fills it: column 0 the text with the small icon from bilder (none when
// its key is missing), columns 1 and 2 the subitems, the key in Qt::UserRole; then selects the line
// "I" + auswahl when auswahl is above 0 and the line exists.
void Lebenslauf_anzeigen(QTreeWidget* liste, const std::vector<Lebenslaufzeile>& zeilen, const QHash<QString, QIcon>& bilder = {},
                         qint64 auswahl = 0);

// Lebenslauf_pruefen, showing its message (error icon, OK) over the window.
void Lebenslauf_pruefen_melden(db::Database& db, qint64 person, QWidget* fenster);

// Puts the text into the label; leaves it alone when the settings say so.
void Verwandtschaft_ermitteln(QLabel* label, db::Database& db, qint64 person, qint64 startperson);

}  // namespace ZIVIR1
