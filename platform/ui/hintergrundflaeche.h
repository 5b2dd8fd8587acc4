// The MDI area with a picture stretched over its background.
#pragma once

#include <QMdiArea>
#include <QPixmap>

class QImage;

namespace Ui {

// MDI area with a picture stretched over its background.
class Hintergrundflaeche : public QMdiArea {
    Q_OBJECT
public:
    explicit Hintergrundflaeche(QWidget* parent = nullptr);
    // Loads the picture; a missing or unreadable file removes it. True when a picture is shown.
    bool setBild(const QString& datei);
    // The same with the picture already read (null: none).
    bool setBild(const QImage& bild);
    bool hatBild() const { return !m_bild.isNull(); }

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    QPixmap m_bild;
    QPixmap m_skaliert;  // m_bild stretched to the area's size when it was last drawn
};

}  // namespace Ui
