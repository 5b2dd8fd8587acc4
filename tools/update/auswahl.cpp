/*
 * Builds the update window, fetches the signed index and offers its entries, then hands the chosen
 * ones to installieren and starts the swap program. laden fills m_tabelle and the list; each list
 * line carries its table number in Qt::UserRole, and testeAbhaengigkeit and Start_Click read the
 * selection back through it. m_geschlossen is the shared end flag: once it is set, the transport's
 * cancel callback returns true, laden and Start_Click return early after their transfer, and
 * closeEvent no longer starts the main program.
 */
#include "tools/update/auswahl.h"

#include "base/benutzer.h"
#include "base/helpfiles.h"
#include "base/ini.h"
#include "reportframe/infoform.h"
#include "sys/paths.h"
#include "sys/sys.h"
#include "sys/textzahl.h"
#include "ui/fenster.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QMenuBar>
#include <QProgressBar>
#include <QPushButton>
#include <QStyle>
#include <QTime>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

#include <unistd.h>

namespace Update {

// The order matters: tipp reads m_kurzhilfe, so the setting is loaded before the widgets are
// built; angebot_zeigen needs the parts made by angebotsteil, and uhr_starten and online need the
// clock and picture made by leiste. beenden, starten and transport are public and get their
// working defaults here, so a caller can replace them before laden runs.
Auswahl::Auswahl(const Ordner& o, QWidget* parent) : QWidget(parent), m_o(o)
{
    setObjectName(QStringLiteral("Auswahl"));
    setWindowTitle(QStringLiteral("Internet Update Manager"));
    setWindowIcon(Ui::Programmsymbol());
    beenden = [] { QApplication::quit(); };
    starten = [](const QString& p, const QStringList& a) { return sys::startProgram(p, a); };
    transport = netztransport();
    // Only a value that converts to 1 turns the tool tips on; a missing entry reads as 1.
    m_kurzhilfe = textzahl::ganz(textzahl::val(INI::ini_lesen(o.programm + QStringLiteral("/programm.ini"), "Ansicht",
                                                              "Kurzhilfe", QStringLiteral("1")))) == 1;

    auto* v = new QVBoxLayout(this);
    v->setMenuBar(menue());
    v->addWidget(statusknopf(), 1);
    angebotsteil(v);
    v->addLayout(leiste());
    angebot_zeigen(false);
    uhr_starten();
    online(false);
    resize(700, 420);
}

std::unique_ptr<Transport> Auswahl::netztransport()
{
    // The callbacks capture this and run during a transfer, so the transport must not outlive the
    // window; keep it owned by the window's member.
    auto http = std::make_unique<HttpTransport>(m_o);
    // An unknown total (0 or less) shows an empty bar; 300000 of 1200000 bytes give 25.
    http->begleitung.fortschritt = [this](qint64 empfangen, qint64 gesamt) {
        Fortschritt->setValue(gesamt > 0 ? int(empfangen * 100 / gesamt) : 0);
    };
    http->begleitung.abbrechen = [this] { return m_geschlossen; };
    // While the server has not begun: the bar counts down the wait, the status picture blinks.
    const int warten = http->stillstandMs;
    http->begleitung.wartend = [this, warten](qint64 ms) {
        // With a limit of 30000 ms, 7500 ms of waiting leave 100 - 25 = 75; past the limit max
        // keeps the bar at 0.
        Fortschritt->setValue(std::max(0, int(100 - ms * 100 / std::max(1, warten))));
        online(QTime::currentTime().second() % 2 == 0);
    };
    return http;
}

void Auswahl::tipp(QWidget* w, int n) const
{
    w->setToolTip(m_kurzhilfe ? text(n) : QString());
}

QMenuBar* Auswahl::menue()
{
    auto* menue = new QMenuBar(this);
    QMenu* md = menue->addMenu(text(152));
    md->setObjectName(QStringLiteral("MD"));
    QAction* mde = md->addAction(text(154));
    mde->setObjectName(QStringLiteral("MDE"));
    QMenu* mh = menue->addMenu(text(158));
    mh->setObjectName(QStringLiteral("MH"));
    QAction* mhh = mh->addAction(text(159));
    mhh->setObjectName(QStringLiteral("MHH"));
    connect(mde, &QAction::triggered, this, [this] { programmteil_starten(QStringLiteral("KD"), {}, 0); });
    connect(mhh, &QAction::triggered, this, [this] { programmteil_starten(QStringLiteral("Hilfe"), text(1002), 301); });
    return menue;
}

QPushButton* Auswahl::statusknopf()
{
    status = new QPushButton(text(1022), this);
    status->setObjectName(QStringLiteral("status"));
    status->setMinimumHeight(80);
    status->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    connect(status, &QPushButton::clicked, this, [this] { programmteil_starten(QStringLiteral("KD"), {}, 0); });
    return status;
}

void Auswahl::angebotsteil(QVBoxLayout* v)
{
    Label1 = new QLabel(text(1010), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    v->addWidget(Label1);
    Dateienliste = new QListWidget(this);
    Dateienliste->setObjectName(QStringLiteral("Dateienliste"));
    Dateienliste->setSelectionMode(QAbstractItemView::MultiSelection);
    // angebotszeile pads its columns with blanks, so they line up only in a fixed-width font.
    Dateienliste->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    Label1->setBuddy(Dateienliste);
    tipp(Dateienliste, 1010);
    // itemClicked comes from a click by the user, so the setSelected calls in testeAbhaengigkeit
    // do not trigger it again.
    connect(Dateienliste, &QListWidget::itemClicked, this, [this] { testeAbhaengigkeit(); });
    v->addWidget(Dateienliste, 1);
    auto* unten = new QHBoxLayout;
    Dateinauswaehlbar = new QLabel(text(1023), this);
    Dateinauswaehlbar->setObjectName(QStringLiteral("Dateinauswaehlbar"));
    unten->addWidget(Dateinauswaehlbar, 1);
    Start = new QPushButton(text(1024), this);
    Start->setObjectName(QStringLiteral("Start"));
    tipp(Start, 1025);
    connect(Start, &QPushButton::clicked, this, [this] { Start_Click(); });
    unten->addWidget(Start);
    v->addLayout(unten);
}

void Auswahl::angebot_zeigen(bool an)
{
    for (QWidget* w : {static_cast<QWidget*>(Label1), static_cast<QWidget*>(Dateienliste),
                       static_cast<QWidget*>(Dateinauswaehlbar), static_cast<QWidget*>(Start)})
        w->setVisible(an);
}

QHBoxLayout* Auswahl::leiste()
{
    auto* leiste = new QHBoxLayout;
    const QStyle::StandardPixmap bilder[4] = {QStyle::SP_ComputerIcon, QStyle::SP_DriveNetIcon, QStyle::SP_DialogHelpButton,
                                              QStyle::SP_MessageBoxInformation};
    // tipps[i] belongs to bilder[i]; index 1 is the status picture that online repaints, the
    // others are commands.
    const int tipps[4] = {111, 1020, 103, 105};
    for (int i = 0; i < 4; ++i) {
        Fensteraufruf[i] = new QToolButton(this);
        Fensteraufruf[i]->setObjectName(QStringLiteral("Fensteraufruf_%1").arg(i));
        Fensteraufruf[i]->setIcon(style()->standardIcon(bilder[i]));
        Fensteraufruf[i]->setAutoRaise(true);
        Fensteraufruf[i]->setAccessibleName(text(tipps[i]));
        tipp(Fensteraufruf[i], tipps[i]);
        leiste->addWidget(Fensteraufruf[i]);
    }
    // The status picture is no button.
    Fensteraufruf[1]->setFocusPolicy(Qt::NoFocus);
    const QString logo = sys::findCaseInsensitive(m_o.programm + QStringLiteral("/bmp/prog"), QStringLiteral("hilfelogo.jpg"));
    if (!logo.isEmpty())
        Fensteraufruf[2]->setIcon(QIcon(logo));
    connect(Fensteraufruf[0], &QToolButton::clicked, this, [this] { programmteil_starten(QStringLiteral("KD"), {}, 0); });
    connect(Fensteraufruf[2], &QToolButton::clicked, this,
            [this] { programmteil_starten(QStringLiteral("Hilfe"), text(1002), 301); });
    connect(Fensteraufruf[3], &QToolButton::clicked, this, [this] { programmteil_starten(QStringLiteral("Info"), {}, 0); });
    leiste->addWidget(fortschrittsbalken(), 1);
    Zeitangabe = new QLabel(this);
    Zeitangabe->setObjectName(QStringLiteral("Zeitangabe"));
    tipp(Zeitangabe, 104);
    leiste->addWidget(Zeitangabe);
    return leiste;
}

QProgressBar* Auswahl::fortschrittsbalken()
{
    Fortschritt = new QProgressBar(this);
    Fortschritt->setObjectName(QStringLiteral("Fortschritt"));
    Fortschritt->setRange(0, 100);
    Fortschritt->setValue(0);
    Fortschritt->setTextVisible(false);
    Fortschritt->setAccessibleName(text(1018));
    tipp(Fortschritt, 1018);
    return Fortschritt;
}

void Auswahl::uhr_starten()
{
    // The window owns the timer, so it stops with it. The direct zeit call fills the label at once
    // instead of after the first second.
    auto* uhr = new QTimer(this);
    const auto zeit = [this] { Zeitangabe->setText(QTime::currentTime().toString(QStringLiteral("hh:mm:ss"))); };
    connect(uhr, &QTimer::timeout, this, zeit);
    uhr->start(1000);
    zeit();
}

void Auswahl::online(bool an)
{
    Fensteraufruf[1]->setIcon(style()->standardIcon(an ? QStyle::SP_DriveNetIcon : QStyle::SP_MessageBoxWarning));
}

void Auswahl::laden()
{
    status->setText(text(1022));
    status->show();
    QString grund;
    std::optional<Tabelle> t;
    {
        // The block ends sanduhr before a message box opens; index_holen leaves the reason for a
        // refusal in grund.
        Benutzer::Beschaeftigt sanduhr;
        t = index_holen(m_o, *transport, &grund);
    }
    Fortschritt->setValue(0);
    online(t.has_value());
    // The window may have been closed during the fetch; then neither a message nor a list may
    // follow.
    if (m_geschlossen)
        return;
    Dateienliste->clear();
    if (!t) {
        // A wrongly signed or replayed index is named as such; anything else is a failed connection.
        const QString meldung = grund == text(4622) || grund == text(4651)
                                    ? grund
                                    : text(9916) + (grund.isEmpty() ? QString() : QStringLiteral("\n\n") + grund);
        Benutzer::melden(meldung, Benutzer::Warnung, titel());
        status->setText(text(4640));
        return;
    }
    // Fetched and verified: the check counts.
    pruefung_festhalten(m_o);
    m_tabelle = *t;
    for (int n : angebot(m_o, m_tabelle)) {
        auto* item = new QListWidgetItem(angebotszeile(m_tabelle[size_t(n)]), Dateienliste);
        // The row can differ from the table number because anbieten leaves entries out, so the
        // number travels with the line.
        item->setData(Qt::UserRole, n);
    }
    if (Dateienliste->count() > 0) {
        status->hide();
        angebot_zeigen(true);
        // Everything offered starts out selected, so dependencies among the lines are complete
        // until the user takes one away.
        Dateienliste->selectAll();
    } else {
        status->setText(text(1029));
    }
}

// Only a click that selects a line adds dependencies; a click that clears one returns early, so a
// dependency can be taken out again by hand. With 3, 5 and 8 offered and 8 depending on 5,
// selecting 8 also selects 5.
void Auswahl::testeAbhaengigkeit()
{
    QListWidgetItem* aktuell = Dateienliste->currentItem();
    if (Dateienliste->count() == 0 || !aktuell || !aktuell->isSelected())
        return;
    std::vector<int> angeboten;
    std::set<int> gewaehlt;
    for (int i = 0; i < Dateienliste->count(); ++i) {
        const int n = Dateienliste->item(i)->data(Qt::UserRole).toInt();
        angeboten.push_back(n);
        if (Dateienliste->item(i)->isSelected())
            gewaehlt.insert(n);
    }
    const std::set<int> alle = abhaengigkeiten_ergaenzen(m_tabelle, angeboten, gewaehlt);
    for (int i = 0; i < Dateienliste->count(); ++i)
        if (alle.count(Dateienliste->item(i)->data(Qt::UserRole).toInt()))
            Dateienliste->item(i)->setSelected(true);
}

// The listed targets are replaced only after this process has ended, which fixes the order:
// installieren, then the return file, then the swap program with this process id, then the end.
// One installed entry is enough to go on; failed ones are reported but do not stop the others.
bool Auswahl::Start_Click()
{
    std::vector<int> gewaehlt;
    for (int i = 0; i < Dateienliste->count(); ++i)
        if (Dateienliste->item(i)->isSelected())
            gewaehlt.push_back(Dateienliste->item(i)->data(Qt::UserRole).toInt());
    if (gewaehlt.empty()) {
        Benutzer::melden(text(1026), Benutzer::Information, titel());
        return false;
    }
    // No second installation over the first while this one lets events through.
    Start->setEnabled(false);
    Dateienliste->setEnabled(false);
    Ergebnis e;
    {
        Benutzer::Beschaeftigt sanduhr;
        e = installieren(m_o, m_tabelle, gewaehlt, *transport);
    }
    Fortschritt->setValue(0);
    // Each return below that leaves the window open must call this first, or the list stays
    // locked.
    const auto freigeben = [this] {
        Start->setEnabled(true);
        Dateienliste->setEnabled(true);
    };
    if (m_geschlossen)
        return false;
    if (!e.fehlgeschlagen.isEmpty())
        Benutzer::melden(text(4620) + QStringLiteral("\n\n") + e.fehlgeschlagen.join(u'\n'), Benutzer::Warnung, titel());
    // Entries that made it are no longer to be chosen; those that failed stay selected.
    for (int i = 0; i < Dateienliste->count(); ++i) {
        const int n = Dateienliste->item(i)->data(Qt::UserRole).toInt();
        if (std::find(e.nummern.begin(), e.nummern.end(), n) != e.nummern.end())
            Dateienliste->item(i)->setSelected(false);
    }
    if (e.installiert.isEmpty()) {
        Benutzer::melden(text(4621), Benutzer::Warnung, titel());
        freigeben();
        return false;
    }
    Benutzer::melden(text(1027), Benutzer::Information, titel());
    const QString s = swapper(m_o);
    if (s.isEmpty()) {
        Benutzer::melden(text(1028) + m_o.datei(QStringLiteral("swapper")), Benutzer::KeinSymbol, QString());
        freigeben();
        return false;
    }
    // Written before the swap program starts, since that reads from it which program to start, and
    // its presence makes the next start of the manager run abschluss.
    if (!rueckdatei_schreiben(m_o, QCoreApplication::applicationFilePath())) {
        freigeben();
        return false;
    }
    // The process id lets the swap program wait for this process to go before it moves files.
    starten(s, {m_o.updates, QString::number(qint64(::getpid()))});
    m_geschlossen = true;  // handed over: the swap program restarts the manager, which the main program
    if (beenden)
        beenden();
    return true;
}

// modus picks the action; an unknown value does nothing. hilfetext and textnummer serve the help
// branch only: the path below the manager folder, and the message shown with that path when the
// topic is not found.
void Auswahl::programmteil_starten(const QString& modus, const QString& hilfetext, int textnummer)
{
    Benutzer::Beschaeftigt sanduhr;
    if (modus == QLatin1String("KD")) {
        starten(m_o.programm + QStringLiteral("/Kindrel"), {});
        // Set before beenden, so a close event on the way out does not start the main program
        // twice.
        m_geschlossen = true;
        if (beenden)
            beenden();
    } else if (modus == QLatin1String("Hilfe")) {
        const QString datei = m_o.manager + sys::toSlashes(hilfetext);
        if (!Helpfiles::Hilfethema_finden(datei, QString()).isEmpty())
            Helpfiles::HTML_Hilfe(datei, QString());
        else
            Benutzer::melden(text(textnummer) + QLatin1Char('\r') + QDir::toNativeSeparators(datei), Benutzer::KeinSymbol,
                             titel());
    } else if (modus == QLatin1String("Info")) {
        Modul::Infoform info(this);
        info.exec();
    }
}

// This can also happen while a transfer runs: the flag set here is what the transport's abbrechen
// callback returns, so the transfer can stop and laden or Start_Click return early.
void Auswahl::closeEvent(QCloseEvent* e)
{
    // Closed without installing: the user gets the main program back.
    if (!m_geschlossen)
        starten(m_o.programm + QStringLiteral("/Kindrel"), {});
    m_geschlossen = true;
    e->accept();
    if (beenden)
        beenden();
}

}  // namespace Update
