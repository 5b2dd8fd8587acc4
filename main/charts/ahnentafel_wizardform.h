// The ancestor-chart wizard.
#pragma once

#include "stammbaum_wizard.h"

#include <QDialog>

class QFrame;
class QLabel;
class QListWidget;
class QPushButton;

namespace Datenbankmodul {
struct Offen;
}

namespace Flowchart {

// The ancestor-table wizard: a template with its preview; OK creates the table's row or changes
// the template of an existing one.
class Ahnentafel_wizardForm : public QDialog {
    Q_OBJECT
public:
    // zustand: the title of its messages; offen: the opening whose chart rows it makes and changes.
    Ahnentafel_wizardForm(const Programm::Zustand& zustand, Datenbankmodul::Offen& offen, QWidget* parent = nullptr);
    void vorschau();
    void ok();
    fc::Chart* FC() const { return m_chart; }

protected:
    void showEvent(QShowEvent* e) override;
    void keyReleaseEvent(QKeyEvent* e) override;

private:
    // the controls, found by their object names
    QListWidget* Vorlagenliste = nullptr;
    QLabel* Label2 = nullptr;  // "Lade Vorschau", behind the preview
    // The preview in its frame, the loading text behind it.
    QFrame* vorschaurahmen_bauen();
    QPushButton* OKButton = nullptr;
    QPushButton* CancelButton = nullptr;
    const Programm::Zustand& m_zustand;
    Datenbankmodul::Offen& m_offen;
    fc::Chart* m_chart;
    fc::ChartView* m_ansicht;
    bool m_aktiviert = false;
};

}  // namespace Flowchart
