/*
 * Runs the plausibility checks on the open database from a three-page wizard and keeps their
 * findings. The step from page 2 to page 3 starts pruefungen_ausfuehren(), which fills m_ergebnis
 * through a Fensterbericht, hands it to the results page and writes it to the result file.
 * Form_Activate() goes the other way on showing: it loads that file and jumps to page 3 with
 * m_laden set, so that the jump starts no run. Whichever way the window goes, entladen() stores
 * the selection and settings exactly once.
 */
#include "pruefungform.h"
#include "pruefung_ergebnisseite.h"
#include "pruefung_umfangseite.h"
#include "pruefung_startseite.h"

#include "main/core/anzeige.h"
#include "main/core/befehlsstatus.h"
#include "main/core/container.h"
#include "main/core/fenster_aufrufen.h"
#include "main/core/navigation.h"
#include "main/pruefung/pruefungen.h"

#include "base/datenbankmodul.h"
#include "base/ini.h"
#include "base/programm.h"
#include "base/sprachemodul.h"
#include "db/db.h"
#include "ini/ini.h"
#include "sys/sys.h"
#include "ui/ui.h"
#include "ui/assistent.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QProgressBar>
#include <QWizardPage>
#include <QApplication>
#include <QCloseEvent>
#include <QFile>
#include <QFileInfo>
#include <QMdiSubWindow>
#include <QStyle>
#include <QTimer>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace ZIVIR1 {

using Sprachemodul::T;

namespace {

// One function object shared by all windows of this class. It is created empty on the first call,
// and an empty one makes Datensatz_oeffnen() use the window opener.
std::function<void(const Pruefung::Sprungziel&)>& sprung()
{
    static std::function<void(const Pruefung::Sprungziel&)> s;
    return s;
}

// The report of a run in the window: the progress bar, the node being worked on, the events.
class Fensterbericht : public Pruefung::Bericht {
public:
    Fensterbericht(Pruefung::Ergebnisbaum& baum, const QString& ignorierdatei, bool alle, Pruefung_umfangseite& seite)
        : Bericht(baum, seite.pruefbaum(), ignorierdatei, alle), m_seite(seite)
    {}
    void bereich(qint64 h) override { m_seite.bereich(h); }
    void fortschritt(qint64 w) override { m_seite.fortschritt(w); }
    void ereignisse_verarbeiten() override
    {
        // Events are let through on every 256th call only, which keeps the run fast while the
        // progress bar still repaints. User input stays queued, so a click cannot start a second
        // run or close the window while this one is working.
        if (++m_takt % 256 == 0)
            QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    }
    void knoten_bearbeiten(int index) override { m_seite.knoten_zeigen(index); }

private:
    Pruefung_umfangseite& m_seite;
    qint64 m_takt = 0;
};

}  // namespace

namespace Pruefungsseiten {

void tipp(const Programm::Zustand& zustand, QWidget* w, int nummer)
{
    if (zustand.kurzhilfe == 1)
        w->setToolTip(T(nummer));
}

// Picks the icon from the stored number, except that an item with children counts as a group:
// stored 3 gives a file icon on a leaf, but 4 (closed) or 5 (open) as soon as it has children.
// SP_CustomBase serves here as the mark for "no icon". An item not yet in a tree takes the
// application's style.
void bilder_setzen(QTreeWidgetItem* i)
{
    int b = i->data(0, Bild).toInt();
    if (i->childCount() > 0)
        b = i->isExpanded() ? 5 : 4;
    const QStyle::StandardPixmap p = b == 3   ? QStyle::SP_FileIcon
                                     : b == 5 ? QStyle::SP_DirOpenIcon
                                     : b == 4 ? QStyle::SP_DirClosedIcon
                                              : QStyle::SP_CustomBase;
    QStyle* st = i->treeWidget() ? i->treeWidget()->style() : QApplication::style();
    i->setIcon(0, p == QStyle::SP_CustomBase ? QIcon() : st->standardIcon(p));
}

// Covers later opening and closing only; the first picture of an item needs its own call of
// bilder_setzen(). The tree is also the context object, so the connections end with it.
void bilder_verbinden(QTreeWidget* t)
{
    QObject::connect(t, &QTreeWidget::itemExpanded, t, [](QTreeWidgetItem* i) { bilder_setzen(i); });
    QObject::connect(t, &QTreeWidget::itemCollapsed, t, [](QTreeWidgetItem* i) { bilder_setzen(i); });
}

}  // namespace Pruefungsseiten

void Pruefungform::setSprung(std::function<void(const Pruefung::Sprungziel&)> s)
{
    sprung() = std::move(s);
}

Pruefungform::Pruefungform(const Programm::Zustand& zustand, Datenbankmodul::Offen& offen, QWidget* parent)
    : Datensatzfenster(QStringLiteral("Pruefungform"), parent), m_zustand(zustand), m_offen(offen)
{
    setWindowTitle(T(7601));
    startseite_ = new Pruefung_startseite(zustand);
    umfangseite_ = new Pruefung_umfangseite;
    ergebnisseite_ = new Pruefung_ergebnisseite(zustand);
    assistent_bauen();

    // The hidden-findings file of the current database; without it page 1 is not offered.
    const auto& o = m_offen;
    m_ignorierdatei = Pruefung::Ignorierdatei(o.ordner, o.datei);
    ergebnisseite_->setIgnorierdatei(m_ignorierdatei);
    // Page 1 needs both a named database and an existing file; otherwise the wizard begins on page
    // 2.
    const bool wiederholt = !o.datei.isEmpty() && QFileInfo::exists(ini::resolveFile(m_ignorierdatei));
    Wizard->setSeiteSichtbar(1, wiederholt);
    // Connected before the starting page is chosen, so that a page signal caused by that choice
    // already reaches seite_gezeigt().
    verbinden();
    Wizard->setAktuelleSeite(wiederholt ? 1 : 2);
    setEnabled(true);
}

void Pruefungform::assistent_bauen()
{
    Wizard = Eingelegter_Assistent(this, 8405);
    Wizard->setKnopftext(Ui::Assistent::Hilfe, T(8406));
    Wizard->setOption(QWizard::HaveHelpButton, false);
    Wizard->setOption(QWizard::NoCancelButton, true);
    Wizard->setOption(QWizard::HaveFinishButtonOnEarlyPages, true);
    Wizard->seiteHinzufuegen(startseite_);
    Wizard->seiteHinzufuegen(umfangseite_);
    Wizard->seiteHinzufuegen(ergebnisseite_);
    Wizard->setKopf(1, T(7618), T(7619));
    Wizard->setKopf(2, T(7620), T(7621));
    Wizard->setKopf(3, T(7624), T(7625));
    // The finish button closes the window from every page.
    for (int n = 1; n <= 3; ++n)
        Wizard->seite(n)->setFinalPage(true);
    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    l->addWidget(Wizard);
}

void Pruefungform::verbinden()
{
    connect(Wizard, &Ui::Assistent::seiteGezeigt, this, &Pruefungform::seite_gezeigt);
    connect(Wizard, &Ui::Assistent::vorSeitenwechsel, this, [this](int alt, int neu) {
        // Only the step from 2 to 3 runs the checks. Going back from 3 to 2, or the jump made by
        // Form_Activate() while m_laden is set, does not.
        if (alt == 2 && neu == 3 && !m_laden)
            pruefungen_ausfuehren();
    });
    connect(Wizard, &Ui::Assistent::fertigGeklickt, this, [this] {
        // Unloading deletes the window: not inside the wizard's own signal.
        QTimer::singleShot(0, this, [this] {
            // Done while the window still sits in its frame, because entladen() stores the
            // position only then. The later calls from closeEvent() and the destructor then find
            // the work done.
            entladen();
            if (Hauptrahmen::offen() && Hauptrahmen::offen()->fenster(name()) == this)
                Fenster_entladen(name());
            else
                close();
        });
    });
    connect(ergebnisseite_, &Pruefung_ergebnisseite::oeffnen, this, &Pruefungform::Datensatz_oeffnen);
}

// The pages are child widgets and are deleted only by the base class destructor, so entladen() can
// still read them here.
Pruefungform::~Pruefungform()
{
    entladen();
}

// Inside the main window the maximised state belongs to the surrounding QMdiSubWindow, not to this
// widget.
bool Pruefungform::maximiert() const
{
    if (auto* r = qobject_cast<QMdiSubWindow*>(parentWidget()))
        return r->isMaximized();
    return isMaximized();
}

// The caption of the next button is set back on each page, since page 2 replaces it. All checks
// are ticked once, on the first display of page 2 in a maximised window; if the window is not
// maximised yet, m_erstanzeige stays false and the queued step of Form_Activate() calls again.
void Pruefungform::seite_gezeigt(int seite)
{
    Wizard->setKnopftext(Ui::Assistent::Weiter, T(8401));
    if (seite == 2) {
        Wizard->setKnopftext(Ui::Assistent::Weiter, T(7622));
        if (!m_erstanzeige && maximiert()) {
            QApplication::processEvents();
            umfangseite_->alle_ankreuzen();
            m_erstanzeige = true;
        }
    }
}

// With no open database the result tree is emptied, and that empty tree is shown and passed on for
// storing. A database error is reported but does not end the method: the progress display is
// finished and m_ergebnis is shown and stored as it then stands.
void Pruefungform::pruefungen_ausfuehren()
{
    ergebnisseite_->leeren();
    umfangseite_->fokus();
    db::Database* d = m_offen.kd.get();
    if (d && d->isOpen()) {
        Fensterbericht b(m_ergebnis, m_ignorierdatei, startseite_->verborgene_melden(), *umfangseite_);
        b.proband = Startperson();
        sys::BusyCursor sanduhr;
        try {
            Pruefung::Pruefungen_ausfuehren(*d, b);
        } catch (const db::Error& e) {
            Ui::ask(e.text, Ui::OK, Ui::Stopp, m_zustand.titel);
        }
        umfangseite_->fertig();
    } else {
        m_ergebnis.leeren();
    }
    ergebnisseite_->zeigen(m_ergebnis, true);
    Pruefung::Ergebnis_speichern(Pruefung::Ergebnisdatei(), m_ergebnis);
    Ui::ask(T(7608), Ui::OK, Ui::Information, m_zustand.titel);
}

// A selection without a jump target, such as one that names no record, opens nothing.
void Pruefungform::Datensatz_oeffnen()
{
    const auto z = Pruefung::Sprungziel_fuer(ergebnisseite_->gewaehlt());
    if (!z)
        return;
    if (sprung())
        sprung()(*z);
    else
        Fenster_aufrufen(z->fenster, z->seite, z->satz, 0);
}

void Pruefungform::Form_Activate()
{
    const QString datei = Pruefung::Ergebnisdatei();
    if (QFile::exists(datei)) {
        Pruefung::Ergebnis_laden(datei, m_ergebnis);
        // The last argument is the node text that entladen() stored, "0" if there is none.
        ergebnisseite_->zeigen(m_ergebnis, false,
                               INI::lesen(QStringLiteral("Prüfung"), QStringLiteral("Eintrag"), QStringLiteral("0")));
        // Passing page 2 on the way runs nothing.
        m_laden = true;
        Wizard->setAktuelleSeite(3);
        m_laden = false;
    } else {
        Navigation_speichern(m_offen, T(7601), name(), Wizard->aktuelleSeite(), 0, 0);
    }
    // The window fills the main window; queued, since activation runs while it is being shown.
    QTimer::singleShot(0, this, [this] {
        // showMaximized() can raise another show event. Without this flag showEvent() would call
        // Form_Activate() again, which would queue this step anew each time.
        m_rahmenwechsel = true;
        if (auto* rahmen = qobject_cast<QMdiSubWindow*>(parentWidget()))
            rahmen->showMaximized();
        else if (isWindow())
            showMaximized();
        m_rahmenwechsel = false;
        // Page 2 shown before the window was maximised gets its first display now.
        if (Wizard->aktuelleSeite() == 2)
            seite_gezeigt(2);
    });
    unsetCursor();
}

void Pruefungform::showEvent(QShowEvent* e)
{
    Datensatzfenster::showEvent(e);
    if (!m_rahmenwechsel)
        Form_Activate();
}

void Pruefungform::entladen()
{
    // Reached from the finish button, closeEvent() and the destructor; the flag lets the first
    // call alone write, while the window's state is still whole.
    if (m_entladen)
        return;
    m_entladen = true;
    const QString ini = Programm::programmIni();
    INI::ini_schreiben(ini, QStringLiteral("Prüfung"), QStringLiteral("Eintrag"), ergebnisseite_->gewaehlt().trimmed());
    INI::ini_schreiben(ini, QStringLiteral("Ereignisse"), QStringLiteral("Baumaufklappen"),
                       Pruefung::Nummerntext(ergebnisseite_->aufklappen_gewaehlt() ? 1 : 0));
    // Once unloaded the window has no frame; its place was stored before.
    if (qobject_cast<QMdiSubWindow*>(parentWidget()))
        Fensterposition_speichern(*this);
    Menue_einstellen(QStringLiteral(" "));
}

void Pruefungform::closeEvent(QCloseEvent* e)
{
    entladen();
    Datensatzfenster::closeEvent(e);
}

// The factory keeps pointers, not copies, so both objects must outlive the registration. In return
// each new window sees the opening as it is at that moment. The registered name has to match the
// one the constructor gives its base class.
void Pruefungfenster_registrieren(const Programm::Zustand& zustand, Datenbankmodul::Offen& offen)
{
    Fenster_registrieren(QStringLiteral("Pruefungform"),
                         [z = &zustand, o = &offen](const QString&) -> Datensatzfenster* { return new Pruefungform(*z, *o); });
}

}  // namespace ZIVIR1
