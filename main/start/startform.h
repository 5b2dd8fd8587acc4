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
    // The version line under the picture.
    void version_zeigen(const QString& text);
    // Only a text, without the progress bar (while an add-in program starts).
    void nur_text(const QString& text);

private:
    QLabel* m_startbild;
    QLabel* m_prognamen;
    QLabel* m_fehlermeldung;
    QLabel* m_version;
    QLabel* m_info;
    QProgressBar* m_fertig;
    QElapsedTimer m_gemalt;
};

}  // namespace ZIVIR1
