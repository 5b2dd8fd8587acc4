// The person page of the quick data sheet (step 4): names, sex, six life events, spouse and proofs.
#pragma once

#include "ui/eingabeseite.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QRadioButton;
class QToolButton;

namespace Ui {
class OutlookBar;
}  // namespace Ui

namespace ZIVIR1 {

struct Ereignisarten;

class Schnellpersonenseite : public Ui::Eingabeseite {
    Q_OBJECT
public:
    // arten: the event kinds whose names head the six rows.
    explicit Schnellpersonenseite(const Ereignisarten& arten, QWidget* parent = nullptr);

    QLineEdit* Namen[5] = {};
    QGroupBox* personengeschlechtrahmen = nullptr;
    QRadioButton* Persongeschlecht[3] = {};
    QCheckBox* Docdatenblattverknuepfung = nullptr;
    QToolButton* Lebenslaufimage[6] = {};
    QLineEdit* Datumlebenslauf[6] = {};
    QLineEdit* ca[6] = {};
    QLineEdit* Ortsangabe[6] = {};
    QLineEdit* Kurztext[6] = {};
    QCheckBox* Docverknuepfung[6] = {};
    QToolButton* Ankerperson = nullptr;
    QLabel* Docname = nullptr;
    QLabel* Docpic = nullptr;
    Ui::OutlookBar* Personen = nullptr;

protected:
    void vergleichswerte(Ui::Seitenwerte& werte) const override;

private:
    QWidget* namensrahmen();
    QWidget* ereigniszeilen(const Ereignisarten& arten);
    QWidget* dokumentrahmen();
};

}  // namespace ZIVIR1
