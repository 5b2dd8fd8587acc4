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

#include <QApplication>
#include <QCloseEvent>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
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

QPushButton* panelknopf(QWidget* eltern, const QString& name, int text)
{
    auto* b = new QPushButton(QString::number(text), eltern);
    b->setObjectName(name);
    b->setProperty("Tag", text);
    b->setFlat(true);
    return b;
}

}  // namespace

Hauptform::Hauptform(const QString& eigenerOrdner, QWidget* parent) : QWidget(parent), m_ordner(eigenerOrdner)
{
    setObjectName(QStringLiteral("Hauptform"));
    setProperty("Tag", 3501);
    setWindowTitle(QStringLiteral("3501 DB Reparieren"));
    setWindowIcon(Ui::Programmsymbol());
    beenden = [] { QApplication::quit(); };
    const Modul::Kontext& k = Modul::kontext();
    m_hilfedatei = k.programmordner + sys::toSlashes(T(3502));

    auto* v = new QVBoxLayout(this);
    v->setContentsMargins(0, 0, 0, 0);
    auto* menue = new QMenuBar(this);
    QMenu* md = menue->addMenu(QStringLiteral("152 &Datei"));
    md->setObjectName(QStringLiteral("MD"));
    QAction* mde = md->addAction(QStringLiteral("154 &Ende"));
    mde->setObjectName(QStringLiteral("MDE"));
    QMenu* mh = menue->addMenu(QStringLiteral("158 &?"));
    mh->setObjectName(QStringLiteral("MH"));
    QAction* mhh = mh->addAction(QStringLiteral("159 &Hilfe"));
    mhh->setObjectName(QStringLiteral("MHH"));
    v->setMenuBar(menue);

    auto* mitte = new QVBoxLayout;
    mitte->setContentsMargins(24, 24, 24, 24);
    Datenbank_reparieren = new QPushButton(QStringLiteral("3507"), this);
    Datenbank_reparieren->setObjectName(QStringLiteral("Datenbank_reparieren"));
    Datenbank_reparieren->setProperty("Tag", 3507);
    mitte->addWidget(Datenbank_reparieren);
    v->addLayout(mitte);

    auto* leiste = new QStatusBar(this);
    leiste->setObjectName(QStringLiteral("StatusBar"));
    leiste->setSizeGripEnabled(false);
    Panel_KD = panelknopf(this, QStringLiteral("KD"), 154);
    Panel_Hilfe = panelknopf(this, QStringLiteral("Hilfe"), 159);
    Uhr = new QLabel(this);
    Uhr->setObjectName(QStringLiteral("Uhr"));
    Panel_Info = panelknopf(this, QStringLiteral("Info"), 33);
    leiste->addWidget(Panel_KD);
    leiste->addWidget(Panel_Hilfe);
    leiste->addPermanentWidget(Uhr);
    leiste->addPermanentWidget(Panel_Info);
    v->addWidget(leiste);

    connect(Datenbank_reparieren, &QPushButton::clicked, this, [this] { Datenbank_reparieren_Click(); });
    connect(mde, &QAction::triggered, this, [this] { panelaufruf(QStringLiteral("KD")); });
    connect(mhh, &QAction::triggered, this, [this] { panelaufruf(QStringLiteral("Hilfe")); });
    // The panel "KD" closes the window, which keeps its place.
    connect(Panel_KD, &QPushButton::clicked, this, [this] { close(); });
    connect(Panel_Hilfe, &QPushButton::clicked, this, [this] { panelaufruf(QStringLiteral("Hilfe")); });
    connect(Panel_Info, &QPushButton::clicked, this, [this] { panelaufruf(QStringLiteral("Info")); });

    m_takt = new QTimer(this);
    connect(m_takt, &QTimer::timeout, this, [this] { Uhr->setText(QTime::currentTime().toString(QStringLiteral("hh:mm:ss"))); });
    m_takt->start(1000);
    Uhr->setText(QTime::currentTime().toString(QStringLiteral("hh:mm:ss")));

    const QString logo =
        sys::findCaseInsensitive(k.programmordner + QStringLiteral("/bmp/prog"), QStringLiteral("hilfelogo.jpg"));
    if (!logo.isEmpty())
        Panel_Hilfe->setIcon(QIcon(logo));

    Ui::Formular_uebersetzen(this);
    // The tool reads no short-help setting: no tool tips.
    for (QWidget* w : findChildren<QWidget*>())
        w->setToolTip(QString());
    resize(sizeHint().expandedTo(QSize(420, 0)));
    initladen();
    // A run that was killed noted its file here: its work copies go now.
    setVermerkdatei(m_ordner + QStringLiteral("/dbrepair.ini"));
    liegengebliebeneEntfernen();
}

void Hauptform::initladen()
{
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
    if (m_gestartet)
        return;
    m_gestartet = true;
    Ui::Fenster_oben_halten(this, -1, 0);
    QTimer::singleShot(0, this, [this] { Datenbank_reparieren_Click(); });
}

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
    if (gewaehlt)
        reparieren(*gewaehlt);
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
    Ui::Fenster_oben_halten(this, 0, 0);
    {
        Benutzer::Beschaeftigt sanduhr;
        if (schluessel == QLatin1String("Hilfe")) {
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
