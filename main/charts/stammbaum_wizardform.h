// The free-tree wizard: which relatives, direction, box size and generations of a new free family
// tree, with a one-box preview; OK creates the chart row and writes the choices to the settings.
#pragma once

#include "chartdialoge.h"
#include "stammbaum_wizard.h"

#include <QDialog>

class QCheckBox;
class QGridLayout;
class QGroupBox;
class QHBoxLayout;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSlider;
class QToolButton;
class QVBoxLayout;

namespace db {
class Database;
}

namespace Datenbankmodul {
struct Offen;
}

namespace Flowchart {

class Stammbaum_wizardForm : public QDialog, public Aufrufer {
    Q_OBJECT
public:
    // zustand: the title of its messages; offen: the opening the new chart is made in.
    Stammbaum_wizardForm(const Programm::Zustand& zustand, Datenbankmodul::Offen& offen, qint64 besitzer,
                         QWidget* parent = nullptr);

    void tafeldarstellen(qint64 person);
    void kindeltern_klick(int i);
    // Offers only the one kind of relatives i (0 the parents, 1 the children), chosen.
    void nur_verwandte(int i);
    void ok();

    QString Name() const override { return QStringLiteral("Stammbaum_wizardForm"); }
    qint64 Satz() const override { return property("Tag").toLongLong(); }
    fc::Chart* FC() const override { return m_chart; }
    db::Database* Datenbank() const override;
    const Programm::Zustand& Programmzustand() const override { return m_zustand; }
    QString Stilfenster() const override { return QStringLiteral("Stammbaumform"); }

    // The person whose box the preview shows.
    qint64 vorschauperson() const { return vorschau_person; }

protected:
    void showEvent(QShowEvent* e) override;
    void keyReleaseEvent(QKeyEvent* e) override;

private:
    // the controls, found by their object names ("Kindeltern(4)", "Ausrichtung(2)", "Fixgroesse(0)",
    // "Generationen", "OKButton", ...)
    QRadioButton* Kindeltern[6] = {};
    QToolButton* Ausrichtung[4] = {};
    QCheckBox* Zentriert = nullptr;
    QSlider* Generationen = nullptr;
    QRadioButton* Tafelgroesse[2] = {};
    QLineEdit* Fixgroesse[2] = {};
    QPushButton* Tafeleinstellung = nullptr;
    QPushButton* Pfeileinstellung = nullptr;
    QPushButton* OKButton = nullptr;
    QPushButton* CancelButton = nullptr;
    qint64 vorschau_person = 0;  // Tafeleinstellung.Tag
    // The parts of the window: the relatives, direction, generations and box size on the left,
    // the preview with the style and OK buttons on the right; the stored choices.
    QGroupBox* verwandte_bauen();
    void richtung_bauen(QVBoxLayout* links);
    QHBoxLayout* generationen_bauen();
    QGridLayout* groesse_bauen();
    QVBoxLayout* vorschau_bauen();
    void einstellungen_laden();
    const Programm::Zustand& m_zustand;
    Datenbankmodul::Offen& m_offen;
    fc::Chart* m_chart;
    fc::ChartView* m_ansicht;
    qint64 m_besitzer;
    bool m_aktiviert = false;
};

}  // namespace Flowchart
