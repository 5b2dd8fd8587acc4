// The picture area of the picture windows: the frame "Bildrahmen" over the whole area and the
// picture "Bild" fitted into it, refitted on every resize.
#pragma once

#include <QWidget>

class QFrame;
class QLabel;
class QResizeEvent;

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

}  // namespace ZIVIR1
