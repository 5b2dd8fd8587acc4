// The media window "MCI_Form": plays one sound or film file with a progress bar and the file's
// text, through a replaceable media device; the background music pauses while it is open.
#pragma once

#include <QDialog>
#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>
#include <memory>

class QHBoxLayout;
class QLabel;
class QProgressBar;
class QPushButton;
class QTextEdit;
class QTimer;
class QVBoxLayout;

namespace ZIVIR1 {

class Container;

struct Medienauftrag;

// The device of a media file by its last four characters in upper case: "AVIVideo" for ".AVI",
// "WaveAudio" for ".WAV", "" (left to the media system) for any other ending.
QString Mediengeraet(const QString& datei);

// What the window needs of a media device: open, play, stop and close a file, its position and
// length (milliseconds), and the two reports.
class Medienspieler : public QObject {
    Q_OBJECT
public:
    // The device type is "AVIVideo", "WaveAudio" or "" (the system's choice). Returns "" when the
    // file is open, else the message why it cannot be played here.
    virtual QString oeffnen(const QString& datei, const QString& geraet) = 0;
    virtual void spielen() = 0;
    virtual void anhalten() = 0;
    virtual void schliessen() = 0;
    virtual qint64 position() const = 0;
    virtual qint64 laenge() const = 0;
    // The frame of a film is drawn into this label (nullptr: none).
    virtual void setBildflaeche(QLabel*) {}

signals:
    // Playback reached the end.
    void fertig();
    // The file cannot be played; the text says why.
    void fehler(const QString& text);
};

// Makes the device of every new media window; tests put in a stand-in, nullptr the standard.
using Medienspielerfabrik = std::function<std::unique_ptr<Medienspieler>()>;
void setMedienspielerfabrik(Medienspielerfabrik fabrik);

class MCI_Form : public QDialog {
    Q_OBJECT
public:
    // hauptfenster: the main window whose background music pauses while the player is open (none
    // without one).
    MCI_Form(Container* hauptfenster, const Medienauftrag& auftrag, QWidget* eltern = nullptr);
    ~MCI_Form() override;

    // Opens the device for the file in Tag; false (and the window closes) when it is blank, names
    // no file, or the file cannot be played.
    bool mcioeffnen();
    // The device's "Play": status updates every 500 ms.
    void spielen();
    // One status update: the progress bar shows position / length.
    void status_aktualisieren();

    QString tag() const { return m_pfad; }
    Medienspieler* spieler() const { return m_spieler.get(); }
    // The device type opened last.
    QString geraet() const { return m_geraet; }
    bool musik_angehalten() const { return m_musik; }

protected:
    void showEvent(QShowEvent* e) override;
    void changeEvent(QEvent* e) override;
    void done(int r) override;

private:
    // The parts of the window: the frame, progress and note, the buttons, the device and its signals.
    void anzeige_bauen(QVBoxLayout& lay, const QString& text);
    QHBoxLayout* knoepfe_bauen();
    void spieler_verbinden();

    void am_ende();
    void melden(const QString& text);
    void musik_fortsetzen();

    QPointer<Container> m_haupt;
    QString m_pfad;
    QString m_geraet;
    std::unique_ptr<Medienspieler> m_spieler;
    QLabel* m_bild = nullptr;
    QTextEdit* Text = nullptr;
    QProgressBar* Fortschritt = nullptr;
    QPushButton* Abspielen = nullptr;
    QPushButton* Halt = nullptr;
    QPushButton* Schliessen = nullptr;
    QTimer* Statuszeit = nullptr;
    bool m_musik = false;
    bool m_gemeldet = false;
    bool m_offen = false;
    bool m_aktiv = false;  // has had the focus
};

}  // namespace ZIVIR1
