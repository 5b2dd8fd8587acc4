// The person variant of the selection window: the template over Daten with the marked-only and
// Soundex checks, the sex pair and the three date checks; every change filters through the person
// filter, the reset clears the pairs, and every activation loads the proband again.
#pragma once

#include "auswahl.h"
#include "personen.h"

#include <functional>

class QBoxLayout;
class QCheckBox;

namespace Listen {

class Personenauswahl : public Auswahl {
public:
    // The report's Bericht with table Daten and list field Listname.
    Personenauswahl(const QString& eigenerOrdner, Datenbankmodul::Offen& offen, Bericht bericht, QWidget* parent = nullptr);

    // What the filter controls hold now.
    Personenwahl wahl() const;

protected:
    void changeEvent(QEvent* e) override;

private:
    QCheckBox* Filtermarker = nullptr;
    QCheckBox* nachsoundex = nullptr;
    QCheckBox* geschlechtfilter[2] = {};
    QCheckBox* Datumfilter[3] = {};
};

// The person filter's sex pair (each check beside its sex sign) and its three date checks, put
// into the row; a click keeps the pair's rule and then filters.
void geschlechtschecks(QWidget* eltern, QBoxLayout* zeile, QCheckBox* (&c)[2], const std::function<void()>& filtern);
void datumschecks(QWidget* eltern, QBoxLayout* zeile, QCheckBox* (&c)[3], const std::function<void()>& filtern);

}  // namespace Listen
