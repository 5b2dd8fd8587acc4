// The picture chooser: picks one picture record by list title, date and mark for a record, a
// gallery box or a chart box, and hands it to the receiver the opener named.
#pragma once

#include "main/core/bildwahl.h"

#include <QDialog>

class QCheckBox;
class QFrame;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QVBoxLayout;

namespace Datenbankmodul {
struct Offen;
}

namespace ZIVIR1 {

class Bildwahlform : public QDialog {
    Q_OBJECT
public:
    // offen: the opening whose pictures it lists; vorauswahl: the picture to select first (0: the
    // list's current row); aktives_fenster: the name of the main window's active window.
    Bildwahlform(Datenbankmodul::Offen& offen, const Bildwahlauftrag& auftrag, qint64 vorauswahl, const QString& aktives_fenster,
                 QWidget* eltern = nullptr);

    void filtern();
    void Filter_Reset();
    // The buttons.
    void OK_Click();
    void loeschen_Click();
    void Cancel_Click();
    // A click on a row of the list.
    void waehlen(int zeile);
    void Filterdatum_Enter(int index);

    // The chosen picture (Datenliste.Tag) and the one shown after a filter (Bild.Tag).
    qint64 gewaehlt() const { return m_gewaehlt; }
    qint64 gezeigt() const;
    // The list's records in their order.
    QList<qint64> liste() const;

private:
    // The parts: search, date and mark filters over the list; the picture, its text and the buttons.
    QVBoxLayout* filterseite();
    QVBoxLayout* bildseite();
    void verbinden();
    void aktivieren();
    void liste_fuellen();
    void zeigen(qint64 n);

    QLineEdit* Presse = nullptr;
    QLineEdit* Presse_Datum[2] = {};
    QCheckBox* Filtermarker = nullptr;
    QListWidget* Datenliste = nullptr;
    QFrame* Bildrahmen = nullptr;
    QLabel* Bild = nullptr;
    QLabel* Originaltext = nullptr;
    QPushButton* OK = nullptr;
    QPushButton* loeschen = nullptr;
    QPushButton* Cancel = nullptr;

    Datenbankmodul::Offen& m_offen;
    Bildwahlauftrag m_auftrag;
    qint64 m_gewaehlt = 0;
    qint64 m_vorauswahl = 0;  // the picture the caller has
};

}  // namespace ZIVIR1
