// A drive list, a folder list and a file list of one side of a wizard: the mounted volumes, the
// folders over the file system model, the files of the folder matching a pattern without regard
// to case. The folder's change moves the drive list and the file list and selects the entry equal
// to the chosen file name (case ignored).
#pragma once

#include <QString>
#include <QWidget>

class QComboBox;
class QFileSystemModel;
class QListWidget;
class QTreeView;

namespace Ui {

class Dateiwahl : public QWidget {
    Q_OBJECT
public:
    // The labels of the three lists (with their mnemonics) and the file pattern ("*.KD").
    Dateiwahl(const QString& laufwerktext, const QString& ordnertext, const QString& dateientext, const QString& muster,
              QWidget* parent = nullptr);

    // The folder shown; the drive list and the file list follow it. A missing folder is refused.
    bool setOrdner(const QString& ordner);
    QString ordner() const { return m_ordner; }
    // The chosen file name: its entry is selected when listed.
    void setGewaehlt(const QString& datei);
    QString gewaehlt() const { return m_gewaehlt; }
    // The drive list's change: the folder list moves to that drive.
    void setLaufwerk(int index);
    // As a click of the user on an entry of the file list (tests).
    void klicken(const QString& datei);
    // The names the file list shows.
    QStringList dateien() const;

signals:
    void ordnerGewechselt(const QString& ordner);
    void dateiGeklickt(const QString& datei);

private:
    // The mounted volumes' roots, sorted.
    void laufwerke_bauen(const QString& laufwerktext);
    // The folder tree over the file system model, its name column only.
    void ordner_bauen(const QString& ordnertext);
    // Drives and folders on the left, the files on the right, each below its label.
    void anordnen(const QString& laufwerktext, const QString& ordnertext, const QString& dateientext);
    void verbinden();
    void auswaehlen();

    QComboBox* Laufwerk = nullptr;
    QTreeView* Verzeichnisse = nullptr;
    QListWidget* Dateien = nullptr;
    QFileSystemModel* m_modell = nullptr;
    QString m_muster, m_ordner, m_gewaehlt;
};

}  // namespace Ui
