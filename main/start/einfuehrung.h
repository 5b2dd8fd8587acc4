// The introduction window with up to five films and background music, the update-news window that
// shows the news file of a new update once, and the about box.
#pragma once

#include <QDialog>
#include <QString>

class QCheckBox;
class QLabel;
class QPushButton;
class QTabWidget;

namespace Programm {
struct Zustand;
}

namespace rtf {
class RichTextBox;
}

namespace ZIVIR1 {

// A picture file of the program folder, or its variant ending in "gif"; "" when neither exists.
QString Bilddatei_oder_gif(const QString& pfad);
// The message of a start picture that cannot be loaded: text 3201 and the picture's full path.
QString Startbild_fehlt_meldung();

// The film of link i (1 to 5): film/<text 2420 + i> under the program folder, else under the CD
// folder; "" when it exists in neither.
QString Einfuehrungsfilm(int i);
// Whether link i is shown: its film exists under the program folder.
bool Einfuehrungslink_sichtbar(int i);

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

// The news file (program folder + text 981) and its archive copy (program folder/internet + text 981).
QString Neuigkeitendatei();
QString Neuigkeitenarchiv();

class Updateinfo : public QDialog {
    Q_OBJECT
public:
    explicit Updateinfo(QWidget* parent = nullptr);

protected:
    void resizeEvent(QResizeEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

private:
    rtf::RichTextBox* Infotext = nullptr;
    QPushButton* OK = nullptr;
};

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

// Registers "Einfuehrungform", "Updateinfo" and "Infoform" with the window opener; zustand: the
// program state the about window uses.
void Einfuehrung_registrieren(const Programm::Zustand& zustand);

}  // namespace ZIVIR1
