// The single-picture view: one picture record's picture at its natural size in a scrolling view,
// in a window sized to the picture within the main window; it prints the picture through the
// print menu.
#pragma once

#include <QDialog>
#include <QImage>
#include <QSize>

class QHBoxLayout;
class QLabel;
class QPushButton;
class QScrollArea;

namespace ZIVIR1 {

class Einzelbildform : public QDialog {
    Q_OBJECT
public:
    explicit Einzelbildform(qint64 bild, QWidget* eltern = nullptr);
    ~Einzelbildform() override;

    // The picture at natural size (null when the record or its file is missing) and its size in twips.
    const QImage& bild() const { return m_bild; }
    QSize bildTwips() const;
    // Prints the picture in the print-output window; the view closes first.
    void drucken();

protected:
    bool eventFilter(QObject* o, QEvent* e) override;
    void done(int r) override;

private:
    // The parts: the scrolling view of the picture; the print and close buttons; picture n read
    // from its file; the print entry offered; the window sized to the picture.
    QScrollArea* ansicht_bauen();
    QHBoxLayout* knoepfe_bauen();
    void bild_laden(qint64 n);
    void drucken_anbieten();
    void groesse_anpassen();

    QScrollArea* ViewPort = nullptr;
    QLabel* Bild = nullptr;
    QPushButton* Drucken = nullptr;
    QPushButton* Schliessen = nullptr;
    QImage m_bild;
};

}  // namespace ZIVIR1
