// The parts the picture windows share: the picture area (the frame "Bildrahmen" over the whole
// area and the picture "Bild" fitted into it, refitted on every resize) and the filter date boxes.
#pragma once

#include <QWidget>

class QFrame;
class QLabel;
class QLineEdit;

namespace ZIVIR1 {

class Bildflaeche : public QWidget {
public:
    Bildflaeche();
    QFrame* rahmen() const { return m_rahmen; }
    QLabel* bild() const { return m_bild; }

protected:
    void resizeEvent(QResizeEvent* e) override;

private:
    QFrame* m_rahmen;
    QLabel* m_bild;
};

// A date box "__-__-____"; tipp is the number of its tool tip (0: none).
QLineEdit* Datumsbox_anlegen(const QString& name, int tipp = 5204);
// Enter in a filter date box: completes the date; true when the list is to be filtered, else the
// user is told (text 1061) and the box keeps the focus.
bool Filterdatum_Enter(QLineEdit& box);

}  // namespace ZIVIR1
