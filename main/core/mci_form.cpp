/*
 * Plays one media file in a dialog through a Medienspieler, by default the Qt player defined here.
 * Showing the window pauses the background music, opens the file and starts it; a timer then feeds
 * the progress bar. The end of playback closes and reopens the file for another run, while an
 * error, a lost focus or the close button leads to done(), which closes the device and resumes the
 * music. m_offen tells whether the device holds the file and m_musik whether this window paused
 * the music; done() clears both, so a second clean-up does nothing.
 */
#include "mci_form.h"

#include "bilder.h"
#include "container.h"
#include "fenster_aufrufen.h"

#include "base/programm.h"
#include "base/sprachemodul.h"
#include "sys/paths.h"
#include "ui/ui.h"

#include <QAudioOutput>
#include <QDir>
#include <QShowEvent>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QAudioDevice>
#include <QMediaDevices>
#include <QMediaPlayer>
#include <QPixmap>
#include <QProgressBar>
#include <QPushButton>
#include <QShortcut>
#include <QTextEdit>
#include <QTimer>
#include <QUrl>
#include <QVBoxLayout>
#include <QVideoFrame>
#include <QVideoSink>

#include <algorithm>

namespace ZIVIR1 {

namespace {

using Sprachemodul::T;

// The standard device: the player of the multimedia layer. MIDI music has no decoder there.
class Qtspieler : public Medienspieler {
public:
    Qtspieler()
    {
        m_player = new QMediaPlayer(this);
        // Without a sound device the player gets no audio output (writing to none would fail).
        if (!QMediaDevices::audioOutputs().isEmpty()) {
            m_audio = new QAudioOutput(this);
            m_player->setAudioOutput(m_audio);
        }
        m_sink = new QVideoSink(this);
        m_player->setVideoSink(m_sink);
        // A frame is scaled to the label's present size with its proportions kept; without a label
        // or a usable image it is dropped.
        connect(m_sink, &QVideoSink::videoFrameChanged, this, [this](const QVideoFrame& f) {
            if (!m_flaeche)
                return;
            const QImage img = f.toImage();
            if (!img.isNull())
                m_flaeche->setPixmap(QPixmap::fromImage(img).scaled(m_flaeche->size(), Qt::KeepAspectRatio));
        });
        // A bad file can raise this as well as InvalidMedia below, so fehler may come twice;
        // MCI_Form::melden shows only the first.
        connect(m_player, &QMediaPlayer::errorOccurred, this,
                [this](QMediaPlayer::Error, const QString& text) { emit fehler(text); });
        connect(m_player, &QMediaPlayer::mediaStatusChanged, this, [this](QMediaPlayer::MediaStatus s) {
            if (s == QMediaPlayer::EndOfMedia)
                emit fertig();
            else if (s == QMediaPlayer::InvalidMedia)
                emit fehler(m_player->errorString());
        });
    }
    QString oeffnen(const QString& datei, const QString& geraet) override
    {
        const QString e = datei.right(4).toUpper();
        if (e == QLatin1String(".MID") || e == QLatin1String(".RMI"))
            return T(20900) + QDir::toNativeSeparators(datei);
        // Without a sound output only an AVI is let through, since it still has pictures to show.
        if (!m_audio && geraet != QLatin1String("AVIVideo"))
            return T(20901) + QDir::toNativeSeparators(datei);
        m_player->setSource(QUrl::fromLocalFile(datei));
        // Empty means accepted, not yet playable: the player can still report a bad file later
        // through fehler.
        return QString();
    }
    void spielen() override { m_player->play(); }
    void anhalten() override { m_player->stop(); }
    void schliessen() override
    {
        m_player->stop();
        m_player->setSource(QUrl());
    }
    qint64 position() const override { return m_player->position(); }
    qint64 laenge() const override { return m_player->duration(); }
    void setBildflaeche(QLabel* l) override { m_flaeche = l; }

private:
    QMediaPlayer* m_player = nullptr;
    QAudioOutput* m_audio = nullptr;
    QVideoSink* m_sink = nullptr;
    // Not owned; the window sets it.
    QLabel* m_flaeche = nullptr;
};

Medienspielerfabrik& fabrik()
{
    static Medienspielerfabrik f;
    return f;
}

}  // namespace

QString Mediengeraet(const QString& datei)
{
    const QString e = datei.right(4).toUpper();
    if (e == QLatin1String(".AVI"))
        return QStringLiteral("AVIVideo");
    if (e == QLatin1String(".WAV"))
        return QStringLiteral("WaveAudio");
    return QString();
}

void setMedienspielerfabrik(Medienspielerfabrik f)
{
    fabrik() = std::move(f);
}

// The display, buttons and timer are built before spieler_verbinden, which hands m_bild to the
// device and connects the buttons; called earlier it would work with null pointers.
MCI_Form::MCI_Form(Container* hauptfenster, const Medienauftrag& a, QWidget* eltern)
    : QDialog(eltern), m_haupt(hauptfenster), m_pfad(a.pfad)
{
    setWindowTitle(a.titel);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    auto* lay = new QVBoxLayout(this);
    anzeige_bauen(*lay, a.text);
    lay->addLayout(knoepfe_bauen());
    Statuszeit = new QTimer(this);
    Statuszeit->setInterval(500);
    connect(Statuszeit, &QTimer::timeout, this, &MCI_Form::status_aktualisieren);
    spieler_verbinden();
    auto* hilfe = new QShortcut(QKeySequence(Qt::Key_F1), this);
    connect(hilfe, &QShortcut::activated, this, [] { Fenster_aufrufen(QStringLiteral("Hilfe")); });
}

void MCI_Form::anzeige_bauen(QVBoxLayout& lay, const QString& text)
{
    // the film's frame, the progress and the note on the file
    m_bild = new QLabel(this);
    m_bild->setObjectName(QStringLiteral("Filmbild"));
    m_bild->setMinimumSize(320, 240);
    m_bild->setAlignment(Qt::AlignCenter);
    lay.addWidget(m_bild, 1);
    Fortschritt = new QProgressBar(this);
    Fortschritt->setObjectName(QStringLiteral("Fortschritt"));
    Fortschritt->setRange(0, 100);
    Fortschritt->setValue(0);
    Fortschritt->setTextVisible(false);
    lay.addWidget(Fortschritt);
    Text = new QTextEdit(this);
    Text->setObjectName(QStringLiteral("Text"));
    Text->setReadOnly(true);
    Text->setPlainText(text.trimmed());
    Text->setMaximumHeight(80);
    lay.addWidget(Text);
}

QHBoxLayout* MCI_Form::knoepfe_bauen()
{
    auto* knoepfe = new QHBoxLayout;
    Abspielen = new QPushButton(QStringLiteral("\u25B6"), this);
    Abspielen->setObjectName(QStringLiteral("Abspielen"));
    Halt = new QPushButton(QStringLiteral("\u25A0"), this);
    Halt->setObjectName(QStringLiteral("Halt"));
    Schliessen = new QPushButton(T(2403), this);
    Schliessen->setObjectName(QStringLiteral("Schliessen"));
    knoepfe->addWidget(Abspielen);
    knoepfe->addWidget(Halt);
    knoepfe->addStretch();
    knoepfe->addWidget(Schliessen);
    return knoepfe;
}

void MCI_Form::spieler_verbinden()
{
    // the device (the tests' stand-in where one is set) and the buttons that work it
    m_spieler = fabrik() ? fabrik()() : nullptr;
    // A factory that returns null also ends up with the standard player.
    if (!m_spieler)
        m_spieler = std::make_unique<Qtspieler>();
    m_spieler->setBildflaeche(m_bild);
    connect(m_spieler.get(), &Medienspieler::fertig, this, &MCI_Form::am_ende);
    connect(m_spieler.get(), &Medienspieler::fehler, this, [this](const QString&) {
        melden(T(20901) + QDir::toNativeSeparators(m_pfad));
        reject();
    });
    connect(Abspielen, &QPushButton::clicked, this, &MCI_Form::spielen);
    // Stopping leaves m_offen set, so Abspielen can start the file again without opening it.
    connect(Halt, &QPushButton::clicked, this, [this] {
        Statuszeit->stop();
        m_spieler->anhalten();
    });
    connect(Schliessen, &QPushButton::clicked, this, &QDialog::accept);
}

void MCI_Form::changeEvent(QEvent* e)
{
    QDialog::changeEvent(e);
    if (e->type() != QEvent::ActivationChange)
        return;
    // Only a window that has once been active closes on losing the focus; changes before that do
    // not count.
    if (isActiveWindow())
        m_aktiv = true;
    else if (m_aktiv && isVisible())
        // The player closes when it loses the focus (after the event, not inside it).
        QMetaObject::invokeMethod(
            this,
            [this] {
                // Asked again, because the window may have been closed before the queued call
                // runs.
                if (isVisible())
                    reject();
            },
            Qt::QueuedConnection);
}

MCI_Form::~MCI_Form()
{
    if (m_offen)
        m_spieler->schliessen();
    musik_fortsetzen();
}

void MCI_Form::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    // A show event from the window system, as on restoring, must not pause the music and open the
    // file again.
    if (e->spontaneous() || m_offen)
        return;
    // The background music pauses while the player is open.
    if (m_haupt && m_haupt->property("Musik").toBool()) {
        m_haupt->musikspielen(0);
        m_musik = true;
    }
    // After a failed opening the window closes through the event queue, once this show event is
    // finished.
    if (mcioeffnen())
        spielen();
    else
        QMetaObject::invokeMethod(
            this, [this] { reject(); }, Qt::QueuedConnection);
}

// A blank path or one that names no file fails without a message; a refusal by the device is
// shown. m_offen is set only on success.
bool MCI_Form::mcioeffnen()
{
    const QString datei = sys::toSlashes(m_pfad.trimmed());
    if (datei.isEmpty() || !QFileInfo(datei).isFile())
        return false;
    m_geraet = Mediengeraet(datei);
    if (const QString fehler = m_spieler->oeffnen(datei, m_geraet); !fehler.isEmpty()) {
        melden(fehler);
        return false;
    }
    m_offen = true;
    return true;
}

void MCI_Form::spielen()
{
    if (!m_offen)
        return;
    m_spieler->spielen();
    Statuszeit->start();
}

void MCI_Form::status_aktualisieren()
{
    // 3000 of 12000 ms gives 25. A length of 0 shows 0 and avoids the division, and the clamp
    // holds a position past the end at 100.
    const qint64 l = m_spieler->laenge();
    Fortschritt->setValue(l > 0 ? int(std::clamp<qint64>(m_spieler->position() * 100 / l, 0, 100)) : 0);
}

void MCI_Form::am_ende()
{
    // Ready to be played once more.
    Statuszeit->stop();
    Fortschritt->setValue(0);
    m_spieler->schliessen();
    // Cleared before the new attempt, so that after a failed reopening spielen() returns at once.
    m_offen = false;
    mcioeffnen();
}

void MCI_Form::melden(const QString& text)
{
    if (m_gemeldet)
        return;
    // Set before the message opens, because a second fehler could arrive while it is showing.
    m_gemeldet = true;
    Ui::ask(text, Ui::OK, Ui::Stopp, Programm::zustand().titel);
}

void MCI_Form::musik_fortsetzen()
{
    if (!m_musik)
        return;
    // Cleared first, so the music resumes once although done() and the destructor both come here.
    // m_haupt turns null when the main window is destroyed.
    m_musik = false;
    if (m_haupt)
        m_haupt->musikspielen(1);
}

// The device is closed before the dialog hides, so no sound outlasts the window. A queued reject()
// can bring a second call, which finds both flags cleared.
void MCI_Form::done(int r)
{
    Statuszeit->stop();
    if (m_offen) {
        m_spieler->schliessen();
        m_offen = false;
    }
    musik_fortsetzen();
    QDialog::done(r);
}

}  // namespace ZIVIR1
