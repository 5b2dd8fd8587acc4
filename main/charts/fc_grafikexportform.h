// The picture-export dialog of the chart windows and the export choices it keeps.
#pragma once

#include <QDialog>
#include <QString>

class QCheckBox;
class QPushButton;
class QWidget;

namespace Flowchart {

class Aufrufer;

// The export choices kept in the window's section.
struct Exportwahl {
    bool hintergrundfarbe = false;
    bool hintergrundbild = true;
};
Exportwahl exportwahl_lesen(const QString& abschnitt);
void exportwahl_schreiben(const QString& abschnitt, const Exportwahl& w, bool speichern);

class FC_Grafikexportform : public QDialog {
    Q_OBJECT
public:
    FC_Grafikexportform(Aufrufer* fenster, QWidget* parent = nullptr);

private:
    // the controls, found by their object names
    QCheckBox* Hintergrundfarbe;
    QCheckBox* Hintergrundbild;
    QPushButton* cmdOK;
    QPushButton* cmdCancel;
    QString abschnitt_;
};

}  // namespace Flowchart
