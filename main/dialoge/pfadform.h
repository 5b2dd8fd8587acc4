// The folder chooser: a drive list and a folder list; the result is the program-wide chosen folder,
// which the caller sets before opening the window and reads afterwards.
#pragma once

#include <QDialog>
#include <QString>

class QComboBox;
class QFileSystemModel;
class QHBoxLayout;
class QPushButton;
class QTreeView;

namespace Programm {
struct Zustand;
}

namespace ZIVIR1 {

// The chosen folder; it stays between uses of the folder chooser.
QString& Gewaehlter_Pfad();

// The chosen folder from the drive list's entry and the folder list's path: when the folder does not
// lie on the drive (the drive was not ready), the drive; else the folder. A trailing separator is
// removed, except from a root that is only "/".
QString Pfadform_ergebnis(const QString& laufwerk, const QString& verzeichnis);

class Pfadform : public QDialog {
    Q_OBJECT
public:
    // zustand: the program state whose title the questions carry.
    explicit Pfadform(const Programm::Zustand& zustand, QWidget* parent = nullptr);

    QString laufwerk() const;
    QString verzeichnis() const;
    void setVerzeichnis(const QString& pfad);
    // Whether drive or folder differ from those shown when the window opened.
    bool geaendert() const;

    void OK_Click();
    // The drive list moved to another entry.
    void Drive_Change();

public:
    void reject() override;

protected:
    void closeEvent(QCloseEvent* e) override;
    void keyReleaseEvent(QKeyEvent* e) override;

private:
    // The parts of the window: the drive list, the folder list, the buttons and their signals.
    QComboBox* laufwerke_bauen();
    QTreeView* verzeichnisse_bauen();
    QHBoxLayout* knoepfe_bauen();
    void verbinden();

    const Programm::Zustand& m_zustand;
    QFileSystemModel* m_modell = nullptr;
    // The drive and folder lists on the page model (their compared values: the drive and folder).
    class Pfadseite;
    Pfadseite* m_seite = nullptr;
    QComboBox* Drive = nullptr;
    QTreeView* Dirverzeichnis = nullptr;
    QPushButton* OK = nullptr;
    QPushButton* Cancel = nullptr;
    bool m_ok = false;
};

}  // namespace ZIVIR1
