// The about box.
#pragma once

#include <QDialog>

class QCloseEvent;
class QKeyEvent;
class QLabel;
class QPushButton;
class QTabWidget;

namespace Programm {
struct Zustand;
}

namespace ZIVIR1 {

class Infoform : public QDialog {
    Q_OBJECT
public:
    // zustand: the program state whose title the messages carry.
    explicit Infoform(const Programm::Zustand& zustand, QWidget* parent = nullptr);

    void WWW_Click();
    void Mailto_Click();

protected:
    void keyReleaseEvent(QKeyEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

private:
    // The two pages: the start picture with the version, the web page and mail address.
    QWidget* infoseite_bauen();
    QWidget* kontaktseite_bauen();

    const Programm::Zustand& m_zustand;
    QTabWidget* Tabulator = nullptr;
    QLabel* Startbild = nullptr;
    QLabel* versionpanel = nullptr;
    QLabel* Prognamen = nullptr;
    QLabel* Fehlermeldung = nullptr;
    QLabel* Label2 = nullptr;
    QPushButton* WWW0 = nullptr;
    QPushButton* Mailto = nullptr;
};

}  // namespace ZIVIR1
