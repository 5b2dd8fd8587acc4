/*
 * Builds the introduction dialog: a background picture, up to five film pictures, two check boxes
 * and a close button, placed once in a window of fixed size. The film pictures are plain labels,
 * so their clicks come in through the event filter, which passes the link number on; the music is
 * then stopped and the film is shown in the modal media window. One check box saves whether the
 * introduction is wanted, the other switches the music at once.
 */
#include "einfuehrungform.h"

#include "einfuehrung.h"

#include "base/ini.h"
#include "base/programm.h"
#include "base/sprachemodul.h"
#include "main/core/befehlsstatus.h"
#include "main/core/bilder.h"
#include "main/core/container.h"
#include "main/core/fenster_aufrufen.h"
#include "ui/richtextbox.h"
#include "sys/paths.h"
#include "sys/sys.h"
#include "ui/uebersetzen.h"
#include "ui/ui.h"

#include <QCloseEvent>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QTabWidget>
#include <QVBoxLayout>
#include <QCheckBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>

namespace ZIVIR1 {

namespace {

using Sprachemodul::T;

}  // namespace

Einfuehrungform::Einfuehrungform(Container* hauptfenster, QWidget* parent) : QDialog(parent), m_haupt(hauptfenster)
{
    setObjectName(QStringLiteral("Einfuehrungform"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    // The size must be fixed before links_bauen and leiste_bauen run, because they place their
    // controls by width() and height().
    setFixedSize(Ui::twipsZuPixel(8940), Ui::twipsZuPixel(5640));
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    setPalette(pal);
    // Created before the other controls, so that they lie above it; Qt stacks later children on
    // top.
    backpicture = new QLabel(this);
    backpicture->setObjectName(QStringLiteral("backpicture"));
    backpicture->setScaledContents(true);
    backpicture->setGeometry(rect());
    if (const QString b = Bilddatei_oder_gif(Programm::pfad(T(2410))); !b.isEmpty())
        backpicture->setPixmap(QPixmap(b));
    links_bauen();
    leiste_bauen();
    // Only "1" checks this box, while the music box is checked by anything but "0": a stored "2"
    // would leave the first empty and check the second.
    Einfuehrungstart->setChecked(INI::lesen(QStringLiteral("Ansicht"), "Einfuehrung", "1") == QLatin1String("1"));
    Musik->setChecked(INI::lesen(QStringLiteral("Ansicht"), "Musikstart", "0") != QLatin1String("0"));
    // clicked is sent for user actions only, so the setChecked calls above neither start music nor
    // write settings.
    connect(Musik, &QCheckBox::clicked, this, [this] { Musik_Click(); });
    connect(Einfuehrungstart, &QCheckBox::clicked, this, [this] { Einfuehrungstart_MouseUp(); });
    connect(Fensterschliessen, &QPushButton::clicked, this, &QDialog::accept);
}

void Einfuehrungform::links_bauen()
{
    // the five pictures that start the introduction films, each at its place on the background
    const int w = Ui::twipsZuPixel(3000), h = Ui::twipsZuPixel(1500);
    // Place 0 is unused, so the index equals the link number and also leads to the texts: link 1
    // has its picture in text 2411 and its film in text 2421.
    const QPoint orte[6] = {{},
                            {Ui::twipsZuPixel(300), Ui::twipsZuPixel(300)},
                            {width() - w - Ui::twipsZuPixel(200), Ui::twipsZuPixel(300)},
                            {width() - w - Ui::twipsZuPixel(200), Ui::twipsZuPixel(2000)},
                            {Ui::twipsZuPixel(300), Ui::twipsZuPixel(2000)},
                            {Ui::twipsZuPixel(3000), Ui::twipsZuPixel(3700)}};
    for (int i = 1; i <= 5; ++i) {
        Link[i] = new QLabel(this);
        Link[i]->setObjectName(QStringLiteral("Link(%1)").arg(i));
        Link[i]->setGeometry(QRect(orte[i], QSize(w, h)));
        Link[i]->setScaledContents(true);
        Link[i]->setCursor(Qt::PointingHandCursor);
        // A QLabel has no clicked signal; the filter lets this dialog see the mouse release.
        Link[i]->installEventFilter(this);
        if (const QString b = Bilddatei_oder_gif(Programm::pfad(T(2410 + i))); !b.isEmpty())
            Link[i]->setPixmap(QPixmap(b));
        Link[i]->setVisible(Einfuehrungslink_sichtbar(i));
    }
}

void Einfuehrungform::leiste_bauen()
{
    // the start and music choices and the close button along the bottom edge
    Einfuehrungstart = new QCheckBox(T(2401), this);
    Einfuehrungstart->setObjectName(QStringLiteral("Einfuehrungstart"));
    Einfuehrungstart->setToolTip(T(2402));
    Einfuehrungstart->move(Ui::twipsZuPixel(300), height() - Ui::twipsZuPixel(500));
    Musik = new QCheckBox(T(2405), this);
    Musik->setObjectName(QStringLiteral("Musik"));
    Musik->setToolTip(T(2406));
    Musik->move(Ui::twipsZuPixel(3500), height() - Ui::twipsZuPixel(500));
    Fensterschliessen = new QPushButton(T(2403), this);
    Fensterschliessen->setObjectName(QStringLiteral("Fensterschliessen"));
    Fensterschliessen->setToolTip(T(2404));
    Fensterschliessen->adjustSize();
    Fensterschliessen->move(width() - Fensterschliessen->width() - Ui::twipsZuPixel(200), height() - Ui::twipsZuPixel(550));
}

void Einfuehrungform::Link_Click(int i)
{
    const QString film = Einfuehrungsfilm(i);
    // Stopped before the film is checked, so a click on a link silences the music even when no
    // film is found.
    if (Container* c = m_haupt)
        c->musikspielen(0);
    if (film.isEmpty())
        return;
    // The order has to be filled in before the media window opens.
    medienauftrag() = {T(4242), QStringLiteral("\\film\\") + T(2420 + i), film};
    Medienfenster_registrieren();
    Modal_zeigen({QStringLiteral("MCI_Form"), 0, 0, 0});
}

void Einfuehrungform::Musik_Click()
{
    if (Container* c = m_haupt)
        c->musikspielen(Musik->isChecked() ? 1 : 0);
}

// Writes the same "1" and "0" that the constructor compares with. Connected to clicked, it also
// runs when the box is switched by keyboard.
void Einfuehrungform::Einfuehrungstart_MouseUp()
{
    INI::schreiben(QStringLiteral("Ansicht"), QStringLiteral("Einfuehrung"),
                   Einfuehrungstart->isChecked() ? QStringLiteral("1") : QStringLiteral("0"));
}

void Einfuehrungform::keyReleaseEvent(QKeyEvent* e)
{
    Einfuehrung::hilfe(e);
    QDialog::keyReleaseEvent(e);
}

// A release of any mouse button over a link counts as a click. Returning true keeps the event from
// the label; everything else goes on to the base class.
bool Einfuehrungform::eventFilter(QObject* o, QEvent* e)
{
    if (e->type() == QEvent::MouseButtonRelease)
        for (int i = 1; i <= 5; ++i)
            if (o == Link[i]) {
                Link_Click(i);
                return true;
            }
    return QDialog::eventFilter(o, e);
}

}  // namespace ZIVIR1
