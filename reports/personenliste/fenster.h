// The numbered person list's window: the person variant of the list template whose upper list
// holds the persons not chosen and whose lower list the chosen ones (Markierung); a double-click
// moves a person, with its descendants or ancestors, to the other list.
#pragma once

#include "liste.h"

#include "reports/lists/personenauswahl.h"

class QLayout;
class QRadioButton;

namespace Personenliste {

Listen::Bericht bericht();

class Fenster : public Listen::Personenauswahl {
public:
    Fenster(const QString& eigenerOrdner, Datenbankmodul::Offen& offen, QWidget* parent = nullptr);

    void hinzufuegen(int zeile) override;
    void druckliste_entfernen(int i) override;
    void alle_auswaehlen() override;
    void druckliste_leeren() override;
    void auswahldrucken() override;

    // Person p (with the walks the boxes ask for) into the lower list (wert true) or back.
    void markieren(qint64 p, bool wert);
    // Both lists from the database, the filter applied to the one it is for.
    void neu_laden();

protected:
    void schliessen() override;

private:
    // The filter acts on the list the option buttons name; the other list shows all of its persons.
    void filter_setzen();
    // Beside the upper list: the option buttons naming the filtered list, the walk boxes and the
    // list's title.
    QLayout* spalte_bauen();

    QRadioButton* Filterliste[2] = {};
    QCheckBox* quellenpincl[2] = {};
    QLineEdit* Listentitel = nullptr;
    bool laeuft_ = false;
    bool abbruch_ = false;
};

}  // namespace Personenliste
