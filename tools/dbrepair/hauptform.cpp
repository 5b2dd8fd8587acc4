/*
 * Builds the window of the repair tool and turns its commands into calls of reparieren(). The
 * constructor assembles menu, button and status bar, translates them, restores the stored position
 * and clears away what a killed run left behind. The first show event then queues a run, and the
 * button starts further ones; both go through Datenbank_reparieren_Click. Menu and status bar
 * share panelaufruf, except that the "KD" button closes the window instead. Window position and
 * the note of a running repair live in the same dbrepair.ini in m_ordner.
 */
#include "tools/dbrepair/hauptform.h"

#include "tools/dbrepair/reparatur.h"

#include "base/benutzer.h"
#include "base/helpfiles.h"
#include "base/ini.h"
#include "base/sprachemodul.h"
#include "reportframe/infoform.h"
#include "sys/paths.h"
#include "ui/fenster.h"
#include "ui/ui.h"
#include "ui/uebersetzen.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QStatusBar>
#include <QTime>
#include <QTimer>
#include <QVBoxLayout>

namespace Dbrepair {

namespace {

QString T(int n)
{
    return Sprachemodul::Text_holen(n);
}

// The text number serves twice, as the provisional caption and as the "Tag" property, so 154 gives
// a button reading "154" until the constructor has the form translated.
QPushButton* panelknopf(QWidget* eltern, const QString& name, int text)
{
    auto* b = new QPushButton(QString::number(text), eltern);
    b->setObjectName(name);
    b->setProperty("Tag", text);
    b->setFlat(true);
    return b;
}

}  // namespace

// The order matters: leiste() creates m_uhr, which uhr_starten() writes to at once, and the
// translation runs when all widgets exist.
Hauptform::Hauptform(const QString& eigenerOrdner, QWidget* parent) : QWidget(parent), m_ordner(eigenerOrdner)
{
    setObjectName(QStringLiteral("Hauptform"));
    setProperty("Tag", 3501);
    setWindowTitle(QStringLiteral("3501 DB Reparieren"));
    setWindowIcon(Ui::Programmsymbol());
    beenden = [] { QApplication::quit(); };
    m_hilfedatei = Modul::kontext().programmordner + sys::toSlashes(T(3502));

    auto* v = new QVBoxLayout(this);
    v->setContentsMargins(0, 0, 0, 0);
    v->setMenuBar(menue());
    v->addLayout(mitte());
    v->addWidget(leiste());
    uhr_starten();

    Ui::Formular_uebersetzen(this);
    // The tool reads no short-help setting: no tool tips.
    for (QWidget* w : findChildren<QWidget*>())
        w->setToolTip(QString());
    // Sized after the translation, since the captions decide the size hint, and before
    // initladen(), which centres by width() and height(). The width is at least 420 pixels.
    resize(sizeHint().expandedTo(QSize(420, 0)));
    initladen();
    // A run that was killed noted its file here: its work copies go now.
    setVermerkdatei(m_ordner + QStringLiteral("/dbrepair.ini"));
    // Needs the path set just before; with an empty one it returns without removing anything.
    liegengebliebeneEntfernen();
}

QMenuBar* Hauptform::menue()
{
    auto* menue = new QMenuBar(this);
    QMenu* md = menue->addMenu(QStringLiteral("152 &Datei"));
    md->setObjectName(QStringLiteral("MD"));
    QAction* mde = md->addAction(QStringLiteral("154 &Ende"));
    mde->setObjectName(QStringLiteral("MDE"));
    QMenu* mh = menue->addMenu(QStringLiteral("158 &?"));
    mh->setObjectName(QStringLiteral("MH"));
    QAction* mhh = mh->addAction(QStringLiteral("159 &Hilfe"));
    mhh->setObjectName(QStringLiteral("MHH"));
    connect(mde, &QAction::triggered, this, [this] { panelaufruf(QStringLiteral("KD")); });
    connect(mhh, &QAction::triggered, this, [this] { panelaufruf(QStringLiteral("Hilfe")); });
    return menue;
}

// The layout has no parent here; the constructor's addLayout() takes it over, while the button
// belongs to the window from the start.
QLayout* Hauptform::mitte()
{
    auto* mitte = new QVBoxLayout;
    mitte->setContentsMargins(24, 24, 24, 24);
    m_reparieren = new QPushButton(QStringLiteral("3507"), this);
    m_reparieren->setObjectName(QStringLiteral("Datenbank_reparieren"));
    m_reparieren->setProperty("Tag", 3507);
    connect(m_reparieren, &QPushButton::clicked, this, [this] { Datenbank_reparieren_Click(); });
    mitte->addWidget(m_reparieren);
    return mitte;
}

QStatusBar* Hauptform::leiste()
{
    auto* leiste = new QStatusBar(this);
    leiste->setObjectName(QStringLiteral("StatusBar"));
    leiste->setSizeGripEnabled(false);
    QPushButton* kd = panelknopf(this, QStringLiteral("KD"), 154);
    QPushButton* hilfe = panelknopf(this, QStringLiteral("Hilfe"), 159);
    m_uhr = new QLabel(this);
    m_uhr->setObjectName(QStringLiteral("Uhr"));
    QPushButton* info = panelknopf(this, QStringLiteral("Info"), 33);
    leiste->addWidget(kd);
    leiste->addWidget(hilfe);
    // Permanent widgets sit at the right end and are not covered by temporary status messages.
    leiste->addPermanentWidget(m_uhr);
    leiste->addPermanentWidget(info);
    // The panel "KD" closes the window, which keeps its place.
    connect(kd, &QPushButton::clicked, this, [this] { close(); });
    connect(hilfe, &QPushButton::clicked, this, [this] { panelaufruf(QStringLiteral("Hilfe")); });
    connect(info, &QPushButton::clicked, this, [this] { panelaufruf(QStringLiteral("Info")); });
    const QString logo =
        sys::findCaseInsensitive(Modul::kontext().programmordner + QStringLiteral("/bmp/prog"), QStringLiteral("hilfelogo.jpg"));
    if (!logo.isEmpty())
        hilfe->setIcon(QIcon(logo));
    return leiste;
}

// The first timeout comes only after a second, so the time is also set once directly; otherwise
// the label would start out empty.
void Hauptform::uhr_starten()
{
    const auto stellen = [this] { m_uhr->setText(QTime::currentTime().toString(QStringLiteral("hh:mm:ss"))); };
    m_takt = new QTimer(this);
    connect(m_takt, &QTimer::timeout, this, stellen);
    m_takt->start(1000);
    stellen();
}

void Hauptform::initladen()
{
    // The position is stored in twips but computed in pixels. Without a stored value the window is
    // centred: with the fallback screen of 1024 pixels and a width of 420, the left edge is (1024
    // - 420) / 2 = 302 pixels. A stored value that is no number reads as 0.
    const QRect schirm = screen() ? screen()->availableGeometry() : QRect(0, 0, 1024, 768);
    const int links = Ui::pixelZuTwips((schirm.width() - width()) / 2);
    const int oben = Ui::pixelZuTwips((schirm.height() - height()) / 2);
    const QString ini = m_ordner + QStringLiteral("/dbrepair.ini");
    const int l = INI::ini_lesen(ini, "Fenster", "Links", QString::number(links)).toInt();
    const int t = INI::ini_lesen(ini, "Fenster", "Top", QString::number(oben)).toInt();
    move(Ui::twipsZuPixel(l), Ui::twipsZuPixel(t));
}

void Hauptform::initspeichern()
{
    const QString ini = m_ordner + QStringLiteral("/dbrepair.ini");
    INI::ini_schreiben(ini, QStringLiteral("Fenster"), QStringLiteral("Links"), QString::number(Ui::pixelZuTwips(x())));
    INI::ini_schreiben(ini, QStringLiteral("Fenster"), QStringLiteral("Top"), QString::number(Ui::pixelZuTwips(y())));
}

void Hauptform::showEvent(QShowEvent* e)
{
    QWidget::showEvent(e);
    // Show events come again when the window is hidden and shown or restored, but only the first
    // may start a run by itself.
    if (m_gestartet)
        return;
    m_gestartet = true;
    Ui::Fenster_oben_halten(this, -1, 0);
    // The zero timer lets this event finish first; the file dialog opens from the event loop, with
    // the window already shown.
    QTimer::singleShot(0, this, [this] { Datenbank_reparieren_Click(); });
}

// Stores the position before beenden ends the program. An empty beenden is skipped, as calling an
// empty std::function throws.
void Hauptform::closeEvent(QCloseEvent* e)
{
    Ui::Fenster_oben_halten(this, 0, 0);
    initspeichern();
    e->accept();
    if (beenden)
        beenden();
}

void Hauptform::Datenbank_reparieren_Click()
{
    Ui::Fenster_oben_halten(this, 0, 0);
    const std::optional<QString> gewaehlt = Ui::dateiWaehlen(T(3501), QStringLiteral("Datenbankfile (*.KD *.kd)|*.KD;*.kd"),
                                                             Modul::kontext().programmordner + u'/', false);
    // A cancelled dialog gives no value and nothing runs. The outcome is not evaluated here
    // because reparieren() shows its own messages.
    if (gewaehlt)
        reparieren(*gewaehlt);
    // The window can be closed while the dialog or a message is open; then it is not raised again.
    if (isVisible())
        Ui::Fenster_oben_halten(this, -1, 0);
}

void Hauptform::panelaufruf(const QString& schluessel)
{
    if (schluessel == QLatin1String("KD")) {
        if (beenden)
            beenden();
        return;
    }
    // Taken back before help, message or info form opens and set again at the end, also for a key
    // that matches no branch.
    Ui::Fenster_oben_halten(this, 0, 0);
    {
        // Lives only in this inner block, so the busy state ends before the window is put on top
        // again.
        Benutzer::Beschaeftigt sanduhr;
        if (schluessel == QLatin1String("Hilfe")) {
            // An empty result means the help file was not found; the message then names the path
            // that was tried.
            if (!Helpfiles::Hilfethema_finden(m_hilfedatei, QString()).isEmpty())
                Helpfiles::HTML_Hilfe(m_hilfedatei, QString());
            else
                Benutzer::melden(T(115) + QLatin1Char('\r') + m_hilfedatei, Benutzer::KeinSymbol, T(3501));
        } else if (schluessel == QLatin1String("Info")) {
            Modul::Infoform info(this);
            info.exec();
        }
    }
    Ui::Fenster_oben_halten(this, -1, 0);
}

}  // namespace Dbrepair
