// The introduction window with up to five films and background music.
#pragma once

#include <QDialog>

class QCheckBox;
class QEvent;
class QKeyEvent;
class QLabel;
class QPushButton;

namespace ZIVIR1 {

class Container;

class Einfuehrungform : public QDialog {
    Q_OBJECT
public:
    // The main window plays and stops the background music (none without a main window).
    explicit Einfuehrungform(Container* hauptfenster, QWidget* parent = nullptr);

    // Plays film i in the media window; films are never started as programs.
    void Link_Click(int i);
    void Musik_Click();
    void Einfuehrungstart_MouseUp();

protected:
    void keyReleaseEvent(QKeyEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    // The parts of the window: the film pictures and the bottom row.
    void links_bauen();
    void leiste_bauen();

    Container* m_haupt;
    QLabel* backpicture = nullptr;
    QLabel* Link[6] = {nullptr, nullptr, nullptr, nullptr, nullptr, nullptr};  // 1 to 5
    QCheckBox* Einfuehrungstart = nullptr;
    QCheckBox* Musik = nullptr;
    QPushButton* Fensterschliessen = nullptr;
};

}  // namespace ZIVIR1
