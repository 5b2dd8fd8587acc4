// The two entry pages of the quick data sheet on the page model: the document's list text and
// text (step 2) and the person's names, sex, six life events, spouse and proofs (step 4). Each
// owns its controls and says whether they differ from what its load or save left in them.
#pragma once

#include "ui/eingabeseite.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QRadioButton;
class QToolButton;

namespace rtf {
class RichTextBox;
}
namespace Ui {
class OutlookBar;
class RTF_Leiste;
}  // namespace Ui

namespace ZIVIR1 {

struct Ereignisarten;

class Schnelldokumentseite : public Ui::Eingabeseite {
    Q_OBJECT
public:
    explicit Schnelldokumentseite(QWidget* parent = nullptr);

    QLineEdit* Dokumentname = nullptr;
    rtf::RichTextBox* Dokumententext = nullptr;
    Ui::RTF_Leiste* Toolbar = nullptr;

protected:
    void vergleichswerte(Ui::Seitenwerte& werte) const override;
};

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
