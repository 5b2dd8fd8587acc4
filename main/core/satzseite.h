// A page of a record window (one tab) on the page model, and the columns a save writes.
#pragma once

#include "base/saetze/satz.h"
#include "db/db.h"
#include "ui/eingabeseite.h"

#include <QLatin1String>

#include <initializer_list>

namespace ZIVIR1 {

// The columns a save writes, in order: column name and value.
using Spaltenwerte = Saetze::Satz::Spaltenwerte;

// Removes the named columns (those another page of the window writes).
void Spalten_entfernen(Spaltenwerte& werte, std::initializer_list<QLatin1String> spalten);

// A page of a record window (one tab), on the page model (ui/eingabeseite.h): it owns its
// controls, shows its part of the record, reads and writes it back and says whether the user
// changed it. Pages are widgets of their own, so that several windows can carry the same page.
class Satzseite : public Ui::Eingabeseite {
    Q_OBJECT
public:
    using Ui::Eingabeseite::Eingabeseite;
    // Shows the record; satz is nullptr when the window shows none.
    virtual void fuellen(db::Database* kd, const db::Dynaset* satz) = 0;
    // Adds the page's columns of the record row.
    virtual void lesen(Spaltenwerte& werte) const {}
    // Writes what the page keeps outside the row (link rows ...), inside the save's transaction.
    virtual void schreiben(db::Database& kd, qint64 satz) {}

protected:
    // The default: the columns the page writes, without the marker (its click stores it at
    // once), and the texts of its link fields.
    void vergleichswerte(Spaltenwerte& werte) const override;
};

}  // namespace ZIVIR1
