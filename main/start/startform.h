// The start window: the start picture (or the program name and a note when it is missing), the
// version, a progress text and a progress bar. Shown while the program starts and while an add-in
// program is being started.
#pragma once

#include <QElapsedTimer>
#include <QImage>
#include <QStringList>
#include <QWidget>

class QLabel;
class QProgressBar;

namespace ZIVIR1 {

class Startform : public QWidget {
public:
    Startform();
    // Start picture from the program folder (text 911, else its .gif); without one the program
    // name and the note.
    void bild_laden(const QString& titel);
    // The same with the picture already read from the files (null: none could be read).
    void bild_laden(const QString& titel, const QImage& bild);
    static QStringList bilddateien();
    // Sets the progress text (a null text keeps it) and value (-1 keeps it); the window is drawn
    // at once, at most 25 times a second.
    void schritt(const QString& text, int fortschritt);

    QLabel *Startbild, *Prognamen, *Fehlermeldung, *Versionpanel, *Fortschrittinfo;
    QProgressBar* fertig;

private:
    QElapsedTimer m_gemalt;
};

}  // namespace ZIVIR1
