// The filter bar above the data sheet's list: the reset button of the list's search box, the sound
// and mark boxes, the pair of the sexes, the pair of birth and death and the date window. It reads
// its controls into the person filter; the window runs the filter.
#pragma once

#include "base/saetze/personenfilter.h"

#include <QGroupBox>
#include <QString>

class QAbstractButton;
class QCheckBox;
class QLineEdit;

namespace ZIVIR1 {

class Datenblattfilter : public QGroupBox {
    Q_OBJECT
public:
    // presse: the window's search box, whose reset button the bar carries.
    explicit Datenblattfilter(QLineEdit* presse, QWidget* parent = nullptr);

    // The filter of the list with the search text.
    Saetze::Personenfilter::Zeile zeile(const QString& muster) const;
    // Whether only marked persons are listed.
    bool nur_markierte() const;
    // The reset button tells whether a filter is in force.
    void aktiv_zeigen(bool aktiv);

signals:
    // A control of the bar asks to filter the list, or the reset button to show it whole.
    void filtern();
    void zuruecksetzen();

private:
    // Enter in date box i: completed, then filtered; text 1061 when it is no date.
    void datum_eingabe(int i);

    QAbstractButton* m_zuruecksetzen = nullptr;
    QCheckBox* m_soundex = nullptr;
    QCheckBox* m_marker = nullptr;
    QCheckBox* m_geschlecht[2] = {};
    QCheckBox* m_lebensdaten[2] = {};
    QLineEdit* m_daten[2] = {};
};

}  // namespace ZIVIR1
