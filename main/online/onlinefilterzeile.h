// The person filter row of the online windows above their upper list: search text (names or
// phonetic codes), sex, birth or death date range and the user's mark. The window adds the
// condition that keeps chosen persons out; the statement binds every value.
#pragma once

#include "genealogy/kern_abfrage.h"
#include "main/records/personenfilter.h"

#include <QWidget>

class QAbstractButton;
class QCheckBox;
class QLineEdit;

namespace Programm {
struct Zustand;
}

namespace ZIVIR1 {

// The filter statement with the window's own condition (" AND <bedingung>") before its order.
Abfrage Onlinefilter_abfrage(const Saetze::Personenfilter::Zeile& f, const QString& bedingung);

class Onlinefilterzeile : public QWidget {
    Q_OBJECT
public:
    // zustand: the program state whose title the date message carries.
    explicit Onlinefilterzeile(const Programm::Zustand& zustand, QWidget* parent = nullptr);

    // The search field, which the main window's search commands fill.
    QLineEdit* suchfeld() const { return Presse; }
    // The controls as a filter; the search text becomes its pattern in the field too.
    Saetze::Personenfilter::Zeile filter();
    // "*" in the search field, empty date boxes, sex and mark boxes off.
    void zuruecksetzen();
    // The date entry i left: completed when it holds no valid date.
    void datum_verlassen(int i);
    // Enter in date entry i: completed and filtered, or text 1061 and the focus stays.
    void datum_eingabe(int i);

protected:
    // The key check of the search field and the date entries: "'", "{" and "}" are swallowed.
    bool eventFilter(QObject* o, QEvent* e) override;
    // Return in a field of the row filters; it does not reach the wizard's next button.
    void keyPressEvent(QKeyEvent* e) override;

signals:
    void filtern();
    void reset();

private:
    // The search field with its reset and the Soundex box.
    void suche_bauen();
    // The boxes' clicks filter; the fields' keys pass the key check.
    void verbinden();

    const Programm::Zustand& m_zustand;
    QLineEdit* Presse = nullptr;
    QAbstractButton* Presse_reset = nullptr;
    QCheckBox* nachsoundex = nullptr;
    QCheckBox* Filtermarker = nullptr;
    QCheckBox* geschlechtfilter[2] = {nullptr, nullptr};
    QCheckBox* Datumfilter[2] = {nullptr, nullptr};
    QLineEdit* Presse_Datum[2] = {nullptr, nullptr};
};

}  // namespace ZIVIR1
