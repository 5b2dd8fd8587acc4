// The chart window's person search: the persons that have a box in the chart, narrowed by a text;
// OK finds the chosen person's box.
#pragma once

#include "chart/chart.h"

#include <QDialog>

#include <utility>
#include <vector>

class QAbstractButton;
class QLineEdit;
class QListWidget;
class QPushButton;
class QToolButton;

namespace db {
class Database;
}

namespace Flowchart {

// (list name, Counter) of every person box whose person exists, once per box, when the text is
// empty or "*" or occurs (any case) in the list name, given names and surname.
std::vector<std::pair<QString, qint64>> personen_im_baum(db::Database& db, const fc::Chart& chart, const QString& suche);

class Personlisteform : public QDialog {
    Q_OBJECT
public:
    explicit Personlisteform(QWidget* parent = nullptr);
    void personenladen();
    void Filter_Reset();
    void ok();

protected:
    void showEvent(QShowEvent* e) override;
    void keyReleaseEvent(QKeyEvent* e) override;

private:
    // the controls, found by their object names
    QLineEdit* Presse = nullptr;  // the search text
    QAbstractButton* Presse_reset = nullptr;
    QListWidget* personenliste = nullptr;
    QPushButton* OK = nullptr;
    QPushButton* Cancel = nullptr;
    bool m_geladen = false;
};

void Personliste_registrieren();

}  // namespace Flowchart
