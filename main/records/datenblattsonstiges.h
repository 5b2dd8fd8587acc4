// The data sheet's page of other data: the shared page of place, note, addresses, keywords and memo
// with the person's ancestor number before the place and its online memo below the memo. It shows
// the person's values, hands them to the person's save and compares them for the changed state.
#pragma once

#include "person_speichern.h"

#include "main/core/sonstigeseite.h"

class QLineEdit;

namespace ZIVIR1 {

class Datenblattsonstiges : public Sonstigeseite {
    Q_OBJECT
public:
    Datenblattsonstiges(Satzfenster& fenster, Datenbankmodul::Offen& offen);

    void fuellen(db::Database* kd, const db::Dynaset* satz) override;
    // The page's fields as the save of the person reads them.
    void eingabe_lesen(Personeingabe& e) const;

protected:
    void vergleichswerte(Spaltenwerte& werte) const override;

private:
    Satzfenster& m_fenster;
    QLineEdit* m_ahnennummer = nullptr;
    QLineEdit* m_onlinememo = nullptr;
};

}  // namespace ZIVIR1
