/*
 * Runs the common part of a report selection window: print runs with progress and Esc, the change
 * to the preview and back, template commands, menus, status bar and shutdown. drucklauf brackets
 * the report between lauf_beginnen and lauf_beenden; in between, abbruch_ points to the caller's
 * flag, which escAbfangen sets. Menu entries and status bar buttons send the same key strings to
 * panelaufruf, and panelbefehl carries such keys out. Commands that open dialogs first release the
 * window from the top with obenHalten(false) and put it back afterwards.
 */
#include "auswahlfenster.h"

#include "druckelemente.h"
#include "drucklauf.h"
#include "druckvorschau.h"
#include "fenster.h"
#include "infoform.h"
#include "modul.h"

#include "base/datenbankmodul.h"
#include "base/ini.h"
#include "base/sprachemodul.h"
#include "sys/paths.h"
#include "rtf/rtf.h"
#include "sys/textzahl.h"
#include "ui/fenster.h"
#include "ui/rtf_leiste.h"
#include "ui/ui.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QProgressBar>
#include <QPushButton>
#include <QStatusBar>
#include <QStyle>
#include <QTextEdit>
#include <QToolBar>
#include <QUrl>
#include <QVBoxLayout>

#include <algorithm>
#include <optional>

namespace Modul {

namespace {

constexpr int Px = 15;

// twips per pixel

}  // namespace

// For a window without a report description and database opening; the methods that use either test
// for it first.
Auswahlfenster::Auswahlfenster(const QString& ini, QWidget* parent)
    : QMainWindow(parent), ini_(ini), vorschau_(new Druckvorschau())
{}

// Only the address of offen is kept, so the opening must outlive the window, which also closes it
// in beenden or closeEvent.
Auswahlfenster::Auswahlfenster(const QString& ini, Berichtsangabe angabe, Datenbankmodul::Offen& offen, QWidget* parent)
    : QMainWindow(parent), ini_(ini), oeffnung_(&offen), angabe_(std::move(angabe)), vorschau_(new Druckvorschau())
{}

Auswahlfenster::~Auswahlfenster()
{
    if (abbruch_)
        qApp->removeEventFilter(this);
    // The preview is created without a parent, so Qt would not delete it together with this
    // window.
    delete vorschau_;
}

// Does nothing without a report description. initspeichern is the counterpart and takes the same
// elements and preview control, so what one writes the other reads.
void Auswahlfenster::initladen()
{
    if (angabe_)
        einstellungen_laden(*angabe_, ini_, druckelemente(), vorschau_->steuerung());
}

void Auswahlfenster::initspeichern()
{
    if (angabe_)
        einstellungen_speichern(*angabe_, ini_, druckelemente(), vorschau_->steuerung());
}

// Builds the hidden progress frame with two pairs of label and bar. It must run before
// fortschritt_setzen, which uses the first pair without a test; the run methods accept a missing
// frame.
void Auswahlfenster::fortschritt_anlegen(QWidget* eltern, QSize groesse, QFrame::Shape form, QFrame::Shadow schatten)
{
    Fortschrittframe = new QFrame(eltern);
    Fortschrittframe->setObjectName(QStringLiteral("Fortschrittframe"));
    Fortschrittframe->setFrameShape(form);
    Fortschrittframe->setFrameShadow(schatten);
    Fortschrittframe->setAutoFillBackground(true);
    auto* l = new QVBoxLayout(Fortschrittframe);
    const char* namen[2][2] = {{"Fortschritt", "Fortschrittpanel"}, {"Fortschritttat", "Fortschritttatpanel"}};
    for (int i = 0; i < 2; ++i) {
        Fortschrittstext[i] = new QLabel(Fortschrittframe);
        Fortschrittstext[i]->setObjectName(QString::fromLatin1(namen[i][0]));
        Fortschrittsbalken[i] = new QProgressBar(Fortschrittframe);
        Fortschrittsbalken[i]->setObjectName(QString::fromLatin1(namen[i][1]));
        l->addWidget(Fortschrittstext[i]);
        l->addWidget(Fortschrittsbalken[i]);
    }
    Fortschrittframe->setFixedSize(groesse);
    // Lets the frame take the keyboard focus, which lauf_beginnen gives it when no control of the
    // window can hold it.
    Fortschrittframe->setFocusPolicy(Qt::StrongFocus);
    Fortschrittframe->hide();
}

// Stores the address of the caller's flag, which must stay valid until lauf_beenden. With zeigen
// false the progress frame stays as it is, and if it is hidden Esc does not cancel, because
// escAbfangen requires a visible frame.
void Auswahlfenster::lauf_beginnen(bool* abbruch, bool zeigen)
{
    if (zeigen && Fortschrittframe) {
        for (int i = 0; i < 2; ++i) {
            Fortschrittstext[i]->clear();
            Fortschrittsbalken[i]->setValue(0);
        }
        const QWidget* p = Fortschrittframe->parentWidget();
        Fortschrittframe->move((p->width() - Fortschrittframe->width()) / 2, (p->height() - Fortschrittframe->height()) / 2);
        Fortschrittframe->show();
        Fortschrittframe->raise();
        // Paints at once; a plain update would wait for the event loop, which the report may keep
        // busy.
        Fortschrittframe->repaint();
    }
    // A set abbruch_ means the filter is already installed, so a second start just exchanges the
    // flag.
    if (!abbruch_)
        qApp->installEventFilter(this);
    abbruch_ = abbruch;
    // The running report keeps the keyboard, so that Esc reaches it without a click into it: the
    // window active, the focus in it (the progress frame when no control of it holds the focus).
    if (isVisible()) {
        raise();
        activateWindow();
        const QWidget* f = QApplication::focusWidget();
        if (Fortschrittframe && Fortschrittframe->isVisible() && (!f || f->window() != this || !f->isEnabled()))
            Fortschrittframe->setFocus(Qt::OtherFocusReason);
    }
}

// Values outside the range are limited, so 120 shows as 100. A text number of 0 or less keeps the
// present caption.
void Auswahlfenster::fortschritt_setzen(int prozent, int text)
{
    Fortschrittsbalken[0]->setValue(std::clamp(prozent, 0, 100));
    if (text > 0)
        Fortschrittstext[0]->setText(Sprachemodul::T(text));
}

// Runs druck, whose result says whether the preview is to be shown. With etwas false the report
// runs without wait cursor or progress frame, and this window is not brought back first.
void Auswahlfenster::drucklauf(bool* abbruch, bool etwas, const std::function<bool()>& druck)
{
    // A window without the family database prints without a run's scope.
    std::optional<Drucklauf> lauf;
    // Lives until the end of the method, so the run's scope also covers opening the preview.
    if (oeffnung_)
        lauf.emplace(*oeffnung_, Drucklauf::Umfang::Bericht);
    if (etwas) {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        vorschau_->hide();
        show();
    }
    lauf_beginnen(abbruch, etwas);
    const bool zeigen = druck();
    // Ends the run before the preview opens, so that Esc there is no longer taken as a cancel
    // request.
    lauf_beenden();
    if (etwas)
        QApplication::restoreOverrideCursor();
    if (zeigen) {
        vorschau_->anzeigen();
        hide();
    }
}

void Auswahlfenster::levelliste(QComboBox* c, bool leer)
{
    // Keeps handlers connected to the box from reacting to the filling and the preset.
    const QSignalBlocker still(c);
    if (leer)
        c->addItem(QStringLiteral("     "));
    // In a box that was empty, level k stands at index k when the blank entry is present and at k
    // - 1 without it: "> 3 <" is at 3 or 2.
    for (int k = 1; k <= 6; ++k)
        c->addItem(QStringLiteral("> %1 <").arg(k));
    c->setCurrentIndex(0);
}

// A field holding nothing but white space gives an empty string instead of the RTF frame of an
// empty document.
QString Auswahlfenster::rtf_oder_leer(const QTextEdit& feld)
{
    return feld.toPlainText().trimmed().isEmpty() ? QString() : rtf::write(*feld.document());
}

// Handles the keys "speichern", "oeffnen" and "loeschen"; another key changes nothing. datei is
// the caller's variable and is emptied by a deletion.
void Auswahlfenster::vorlagenbefehl(const QString& befehl, QString& datei, const Vorlagenmenue& m)
{
    obenHalten(false);
    // A chooser in m replaces the standard file dialog. A cancelled choice becomes an empty
    // string, which the caller below takes as nothing to do.
    const auto waehlen = [&m](bool speichern) {
        if (m.waehlen)
            return m.waehlen(speichern).value_or(QString());
        // The suggested name is added for saving alone; for opening, the preset ends with the
        // folder and its slash.
        const QString vorgabe = m.ordner + u'/' + (speichern && m.vorschlag ? m.vorschlag() : QString());
        return Ui::dateiWaehlen(QString(), m.filter, vorgabe, speichern, speichern).value_or(QString());
    };
    const QString titel = m.titel > 0 ? Sprachemodul::T(m.titel) : QString();
    if (befehl == QLatin1String("speichern") || befehl == QLatin1String("oeffnen")) {
        const bool speichern = befehl == QLatin1String("speichern");
        const QString d = waehlen(speichern);
        if (d.isEmpty())
            ;
        else if (speichern)
            vorlagespeichern(d);
        else
            vorlageoeffnen(d);
    } else if (befehl == QLatin1String("loeschen")) {
        // Deleted only when both questions are answered with OK; Cancel leaves all as it is.
        const QString pfad = QStringLiteral("\n\n") + QDir::toNativeSeparators(datei);
        // The second question is asked only after OK to the first.
        if (meldung(Sprachemodul::T(m.loeschfrage) + pfad, Ui::OKAbbrechen, Ui::Stopp, titel) == Ui::ErgOK &&
            meldung(Sprachemodul::T(832), Ui::OKAbbrechen, Ui::Stopp, titel) == Ui::ErgOK) {
            // An empty name or a file that is already gone counts as deleted and goes on to the
            // clearing; the message appears only when an existing file cannot be removed.
            if (!datei.trimmed().isEmpty() && QFileInfo(datei).isFile() && !QFile::remove(datei))
                meldung(Sprachemodul::T(1329) + pfad, Ui::OK, Ui::Stopp, titel);
            else {
                // cleared first: opening another template saves the shown one
                datei.clear();
                if (m.geloescht)
                    m.geloescht();
                else
                    vorlageoeffnen(Sprachemodul::T(891));
            }
        }
    }
    obenHalten(true);
}

// Can be called without a run in progress. Clearing abbruch_ matters because the caller's flag may
// cease to exist after the run.
void Auswahlfenster::lauf_beenden()
{
    if (abbruch_)
        qApp->removeEventFilter(this);
    abbruch_ = nullptr;
    if (Fortschrittframe)
        Fortschrittframe->hide();
}

// With nurMitSchalter set, neither direction has an effect unless the switch stands at 1.
void Auswahlfenster::obenHalten(bool an)
{
    if (nurMitSchalter && Ui::obenHaltenSchalter() != 1)
        return;
    Ui::Fenster_oben_halten(this, an ? -1 : 0, 0);
}

// Brings this window back after drucklauf has hidden it in favour of the preview.
void Auswahlfenster::vorschau_geschlossen()
{
    show();
    obenHalten(true);
    raise();
    activateWindow();
}

void Auswahlfenster::position_laden()
{
    // Centred first, so that the centred position serves as the default when the file has no
    // stored values.
    form_zentrieren(this);
    const QString f = QStringLiteral("Fenster");
    const QString& datei = position_.isEmpty() ? ini_ : position_;
    const int links = textzahl::ganz(textzahl::val(INI::ini_lesen(datei, f, QStringLiteral("Links"), QString::number(x() * Px))));
    const int oben = textzahl::ganz(textzahl::val(INI::ini_lesen(datei, f, QStringLiteral("Top"), QString::number(y() * Px))));
    // Positions are stored in twips: a stored 1500 becomes pixel 100, and 1510 does too, since the
    // division drops the remainder.
    move(links / Px, oben / Px);
}

void Auswahlfenster::position_speichern()
{
    // The same choice of file as in position_laden; position_ takes precedence over the report's
    // own ini_.
    const QString& datei = position_.isEmpty() ? ini_ : position_;
    INI::ini_schreiben(datei, QStringLiteral("Fenster"), QStringLiteral("Links"), QString::number(x() * Px));
    INI::ini_schreiben(datei, QStringLiteral("Fenster"), QStringLiteral("Top"), QString::number(y() * Px));
}

// An empty result means the file was found and passed to the desktop; otherwise the path that was
// looked for comes back, and panelbefehl hands it to hilfeFehlt.
QString Auswahlfenster::hilfe_oeffnen(int text)
{
    const QString hilfe = kontext().programmordner + sys::toSlashes(Sprachemodul::T(text));
    if (!QFileInfo(hilfe).isFile())
        return hilfe;
    QDesktopServices::openUrl(QUrl::fromLocalFile(hilfe));
    return QString();
}

void Auswahlfenster::info_zeigen()
{
    Infoform f(this);
    f.exec();
}

void Auswahlfenster::panelbefehl(const QString& k, const Panelbefehle& b)
{
    obenHalten(false);
    if (k == QStringLiteral("KD")) {
        // Returns without putting the window back on top, because beenden has already asked the
        // application to end.
        beenden();
        return;
    }
    if (k == QStringLiteral("Drucken")) {
        if (b.drucken)
            b.drucken();
    } else if (k == QStringLiteral("Hilfe")) {
        const QString fehlt = hilfe_oeffnen(b.hilfe);
        if (!fehlt.isEmpty() && b.hilfeFehlt)
            b.hilfeFehlt(fehlt);
    } else if (k == QStringLiteral("Info")) {
        info_zeigen();
    }
    obenHalten(true);
}

void Auswahlfenster::beenden()
{
    // Set first, so that a close event arriving during the exit skips saving the position,
    // schliessen and a second closing of the database.
    ende_ = true;
    vorschau_->hide();
    if (oeffnung_)
        oeffnung_->schliessen();
    QApplication::exit(0);
}

// Reports whether the key was used up. Outside a run with a visible progress frame it returns
// false, and Esc keeps its ordinary meaning.
bool Auswahlfenster::escAbfangen(QKeyEvent* e)
{
    if (e->key() != Qt::Key_Escape || !abbruch_ || !Fortschrittframe || !Fortschrittframe->isVisible())
        return false;
    *abbruch_ = true;
    return true;
}

void Auswahlfenster::keyPressEvent(QKeyEvent* e)
{
    if (!escAbfangen(e))
        QMainWindow::keyPressEvent(e);
}

// Installed on the application for the duration of a run. Returning true stops the event, so the
// focused control does not also act on Esc; the cast is valid because the type is tested first.
bool Auswahlfenster::eventFilter(QObject* o, QEvent* e)
{
    // During a print run Esc reaches the window whichever control has the focus.
    if (e->type() == QEvent::KeyPress && escAbfangen(static_cast<QKeyEvent*>(e)))
        return true;
    return QMainWindow::eventFilter(o, e);
}

void Auswahlfenster::closeEvent(QCloseEvent* e)
{
    if (!ende_) {
        obenHalten(false);
        if (positionBeimSchliessen)
            position_speichern();
        // Runs while the database opening is still open, so it can still use it; the opening is
        // closed after the preview is hidden.
        schliessen();
        vorschau_->hide();
        if (oeffnung_)
            oeffnung_->schliessen();
    }
    e->accept();
    QApplication::quit();
}

int Auswahlfenster::meldung(const QString& text, int knoepfe, int symbol, const QString& titel)
{
    // Released while the question is shown, so that this window cannot cover it.
    obenHalten(false);
    const int r = Ui::ask(text, knoepfe, symbol, titel, knoepfe == Ui::OKAbbrechen ? 2 : 1);
    obenHalten(true);
    return r;
}

// Creates the menus and returns the actions and the file menu for later changes. An empty
// zuruecksetzen leaves out the reset entry, and drucken false the print entry.
Auswahlfenster::Menues Auswahlfenster::menues_anlegen(const std::function<void()>& zuruecksetzen, bool drucken)
{
    using Sprachemodul::T;
    const auto eintrag = [this](QMenu* m, int text, const char* name, const std::function<void()>& tun) {
        QAction* a = m->addAction(T(text), this, tun);
        a->setObjectName(QLatin1String(name));
        return a;
    };
    const auto menue = [this](int text, const char* name) {
        QMenu* m = menuBar()->addMenu(T(text));
        m->setObjectName(QLatin1String(name));
        return m;
    };
    Menues r;
    r.datei = menue(152, "MD");
    r.beenden = eintrag(r.datei, 154, "MDE", [this] { panelaufruf(QStringLiteral("KD")); });
    QMenu* ma = menue(155, "MA");
    if (zuruecksetzen)
        eintrag(ma, 156, "MAF", zuruecksetzen);
    if (drucken)
        eintrag(ma, 157, "MAD", [this] { panelaufruf(QStringLiteral("Drucken")); });
    r.hilfe = eintrag(menue(158, "MH"), 159, "MHH", [this] { panelaufruf(QStringLiteral("Hilfe")); });
    return r;
}

// texte must follow the order save, open, delete, because the captions are matched to the buttons
// by position.
QAction* Auswahlfenster::vorlagenleiste(const std::array<int, 3>& texte, const std::function<void(const QString&)>& befehl,
                                        bool beweglich)
{
    QToolBar* leiste = addToolBar(QStringLiteral("Menubar"));
    leiste->setObjectName(QStringLiteral("Menubar"));
    leiste->setMovable(beweglich);
    const std::pair<const char*, QStyle::StandardPixmap> knoepfe[] = {
        {"speichern", QStyle::SP_DialogSaveButton}, {"oeffnen", QStyle::SP_DialogOpenButton}, {"loeschen", QStyle::SP_TrashIcon}};
    QAction* a = nullptr;
    for (std::size_t i = 0; i < texte.size(); ++i) {
        const QString k = QString::fromLatin1(knoepfe[i].first);
        const QString text = Sprachemodul::T(texte[i]);
        a = leiste->addAction(style()->standardIcon(knoepfe[i].second), text, this, [befehl, k] { befehl(k); });
        a->setToolTip(text);
        a->setObjectName(k);
    }
    // After the loop a is the delete action. It starts disabled and is returned so that the caller
    // can enable it.
    a->setEnabled(false);
    return a;
}

void Auswahlfenster::benennen(std::initializer_list<std::pair<QObject*, const char*>> namen)
{
    for (const auto& [o, name] : namen)
        o->setObjectName(QLatin1String(name));
}

// kdSchliesst decides how "KD" ends the window: true goes through close() and so closeEvent, false
// sends the key to panelaufruf like the others.
void Auswahlfenster::statusleiste_anlegen(bool kdSchliesst)
{
    const std::pair<const char*, int> panels[] = {{"KD", 154}, {"Drucken", 157}, {"Hilfe", 159}, {"Info", 0}};
    for (const auto& [k, t] : panels) {
        // Text number 0 stands for the fixed caption "Info". The "&" is removed from the menu
        // texts, so "&Hilfe" appears as "Hilfe" and sets no shortcut.
        auto* b = new QPushButton(t ? Sprachemodul::Text_holen(t).remove(u'&') : QStringLiteral("Info"), statusBar());
        b->setFlat(true);
        const QString key = QString::fromLatin1(k);
        b->setObjectName(key);
        connect(b, &QPushButton::clicked, this, [this, key, kdSchliesst] {
            if (key == QStringLiteral("KD") && kdSchliesst)
                close();
            else
                panelaufruf(key);
        });
        statusBar()->addPermanentWidget(b);
        if (key == QStringLiteral("Hilfe")) {
            // If the picture cannot be loaded, the button keeps its text alone.
            const QPixmap p(kontext().programmordner + QStringLiteral("/bmp/prog/hilfelogo.jpg"));
            if (!p.isNull())
                b->setIcon(QIcon(p));
        }
    }
}

}  // namespace Modul
