// The person variant of the selection window: the template over Daten with the marked-only and
// Soundex checks, the sex pair and the three date checks; every change filters through the person
// filter, the reset clears the pairs, and every activation loads the proband again.
#pragma once

#include "auswahl.h"
#include "personen.h"

class QCheckBox;

namespace Listen {

class Personenauswahl : public Auswahl {
public:
    // The report's Bericht with table Daten and list field Listname.
    Personenauswahl(const QString& eigenerOrdner, Bericht bericht, QWidget* parent = nullptr);

    // What the filter controls hold now.
    Personenwahl wahl() const;
    // A click on sex check i and on date check i (after the check changed its state).
    void geschlecht_geklickt(int i);
    void datum_geklickt(int i);

    QCheckBox* Filtermarker = nullptr;
    QCheckBox* nachsoundex = nullptr;
    QCheckBox* geschlechtfilter[2] = {};
    QCheckBox* Datumfilter[3] = {};

protected:
    void changeEvent(QEvent* e) override;
};

}  // namespace Listen
