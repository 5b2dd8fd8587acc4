/*
 * Carries out the longer menu commands: restoring a backup, reworking data sheets and list names,
 * deleting unused names, and marking people for upload or query. The commands that rework records
 * or delete names first save and close the open windows, then open the window they work with. The
 * marking commands use a window that is already there and turn the query behind its list into a
 * filter for the statement that sets the marks. The family database comes from the shared command
 * context and is tested before it is used directly, as it need not be open.
 */
#include "menue_befehle.h"

#include "main/core/container.h"
#include "main/core/datenbank_wechsel.h"
#include "main/core/fenster_aufrufen.h"
#include "main/core/datensatzfenster.h"

#include "base/datenbankmodul.h"
#include "base/ini.h"
#include "base/programm.h"
#include "base/saetze/verknuepfungen.h"
#include "base/saetze/ereignisse.h"
#include "base/saetze/personen.h"
#include "base/saetze/familien.h"
#include "base/saetze/online.h"
#include "base/saetze/satz.h"
#include "base/saetze/melder.h"
#include "base/saetze/namen.h"
#include "base/sprachemodul.h"
#include "base/zipmodul.h"
#include "ui/ui.h"

#include <QCoreApplication>
#include <QMdiSubWindow>
#include <QPointer>
#include <QProgressBar>
#include <QTabWidget>

#include <functional>

namespace Sev_Menu {

namespace {

using Sprachemodul::T;

// False when a window may not be left.
bool schliessen()
{
    return Datenbankmodul::Fenster_speichern_schliessen(QString());
}

void automatisch(bool an)
{
    // The switch is kept in the INI file, so it outlives the command that set it. A run that turns
    // it on has to turn it off again on every way out.
    INI::schreiben(QStringLiteral("Ansicht"), QStringLiteral("Daten_automatisch_ueberarbeiten"),
                   an ? QStringLiteral("1") : QStringLiteral("0"));
}

// Opens the window and gives it back when it offers the capability.
ZIVIR1::Datensatzfenster* oeffnen(const Befehlskontext& kontext, const QString& name, ZIVIR1::Faehigkeit f)
{
    // Null stands for a missing window as well as for one without the capability, so callers test
    // one pointer.
    ZIVIR1::Fenster_aufrufen(name);
    ZIVIR1::Container* c = kontext.haupt;
    ZIVIR1::Datensatzfenster* w = c ? c->fenster(name) : nullptr;
    return w && w->bietet(f) ? w : nullptr;
}

ZIVIR1::Datensatzfenster* offenesFenster(const Befehlskontext& kontext, const QString& name, ZIVIR1::Faehigkeit f)
{
    ZIVIR1::Container* c = kontext.haupt;
    // Unlike oeffnen this does not call Fenster_aufrufen; it only looks for a window the main
    // window already has.
    ZIVIR1::Datensatzfenster* w = c ? c->fenster(name) : nullptr;
    return w && w->bietet(f) ? w : nullptr;
}

QString eintragTag(const Befehlskontext& kontext, const QString& schluessel)
{
    ZIVIR1::Container* c = kontext.haupt;
    QAction* a = c ? c->menueeintrag(schluessel) : nullptr;
    // Callers compare this with short texts such as "0", "1" or "1E". The empty text for a missing
    // entry equals none of them.
    return a ? a->data().toString() : QString();
}

// Writes the marks; a failure is reported. True when it ran.
bool ausfuehren(const Befehlskontext& kontext, const std::function<void(db::Database&)>& schreiben)
{
    auto& d = kontext.offen.kd;
    // Without an open database false comes back silently; only a failed write shows a message.
    if (!d || !d->isOpen())
        return false;
    try {
        schreiben(*d);
        return true;
    } catch (const db::Error& e) {
        Ui::ask(T(31004) + QLatin1Char('\n') + e.text, Ui::OK, Ui::Stopp, kontext.zustand.titel);
        return false;
    }
}

void namenfenster(const Befehlskontext& kontext)
{
    ZIVIR1::Fenster_aufrufen(QStringLiteral("Namenform"));
    ZIVIR1::Container* c = kontext.haupt;
    ZIVIR1::Datensatzfenster* f = c ? c->fenster(QStringLiteral("Namenform")) : nullptr;
    if (!f)
        return;
    if (QTabWidget* t = f->Tabulator())
        t->setVisible(true);
    // Inside the main window the form sits in an MDI frame, and that frame has to be maximized,
    // not the form. The cast gives null when the parent is something else.
    if (auto* p = qobject_cast<QMdiSubWindow*>(f->parentWidget()))
        p->showMaximized();
    f->repaint();
}

}  // namespace

void Sicherung_wiederherstellen(const Befehlskontext& kontext)
{
    ZIPModul::Wiederherstellung w;
    // The course of the restore is in ZIPModul; file choice, questions, messages and the switch of
    // the database are handed to it as functions. The lambdas hold kontext by reference, so w must
    // not be used after this function has ended.
    w.fenster_schliessen = schliessen;
    w.datei_waehlen = [](const QString& filter, const QString& start) {
        return Ui::dateiWaehlen(Ui::ohneKuerzel(T(386)), filter, start, false).value_or(QString());
    };
    w.fragen = [&kontext](int nummer) {
        // Question 4080 is a warning answered with OK or Cancel, the others with Yes or No. Both
        // come down to true for consent.
        if (nummer == 4080)
            return Ui::ask(T(4080), Ui::OKAbbrechen, Ui::Warnung, kontext.zustand.titel, 2) == Ui::ErgOK;
        return Ui::ask(T(nummer), Ui::JaNein, Ui::Stopp, kontext.zustand.titel, 2) == Ui::ErgJa;
    };
    w.hinweis = [&kontext](int nummer) { Ui::ask(T(nummer), Ui::OK, Ui::Fragezeichen, kontext.zustand.titel); };
    w.oeffnen = [](const QString& ordner, const QString& datei) { ZIVIR1::Datenbank_umschalten(ordner, datei); };
    w.nach_oeffnen = [&kontext] {
        if (ZIVIR1::Container* c = kontext.haupt) {
            c->ereignis_data_laden();
            c->MENUE_letzte_files_laden();
            c->Online_Datenbank_verfuegbar();
        }
        ZIVIR1::Jahrestage_suchen();
    };
    ZIPModul::Sicherung_zurueckspielen(w);
}

void Datenblaetter_ueberarbeiten(const Befehlskontext& kontext)
{
    if (!schliessen())
        return;
    ZIVIR1::Datensatzfenster* f = oeffnen(kontext, QStringLiteral("Datenblattform"), ZIVIR1::F_Ueberarbeiten);
    auto& d = kontext.offen.kd;
    if (!f || !d || !d->isOpen())
        return;
    // Switched on only after the tests above, so their early return cannot leave it on.
    automatisch(true);
    f->Personen_leeren();
    f->repaint();
    std::vector<qint64> personen;
    try {
        // The numbers are collected before the loop, so no query is open while records are stored.
        // After an error the list is empty, the loop does nothing and the switch is still turned
        // off below.
        personen = Saetze::Personen::nummern(*d);
    } catch (const db::Error& e) {
        Ui::ask(e.text, Ui::OK, Ui::Stopp, kontext.zustand.titel);
    }
    // The window may close itself while events run; it is looked up again after each.
    QPointer<ZIVIR1::Datensatzfenster> blatt(f);
    for (qint64 n : personen) {
        // Each person is loaded, reworked and stored in this order. The event processing in
        // between lets the window repaint and take the user's clicks during a long run.
        blatt->Datensatz_laden(n);
        QCoreApplication::processEvents();
        if (!blatt)
            break;
        blatt->namen_ueberarbeiten_alle_komplett();
        QCoreApplication::processEvents();
        if (!blatt)
            break;
        blatt->Datensatz_speichern(true);
        // Asked after storing, so a stop takes effect once the current person is written.
        if (blatt->abbruch_ja() == -1)
            break;
    }
    automatisch(false);
    // The pointer is null if the window was closed during the run, and front needs a list that is
    // not empty.
    if (blatt && !personen.empty())
        blatt->Datensatz_laden(personen.front());
    Ui::ask(T(406), Ui::OK, Ui::Information, kontext.zustand.titel);
}

void Listennamen_ueberarbeiten(const Befehlskontext& kontext)
{
    if (!schliessen())
        return;
    ZIVIR1::Datensatzfenster* f = oeffnen(kontext, QStringLiteral("Datenblattform"), ZIVIR1::F_Ueberarbeiten);
    if (!f)
        return;
    automatisch(true);
    QWidget* rahmen = f->Updaterahmen();
    if (rahmen) {
        // Centred in the window: with a width of 800 and a frame of 300 the left edge is at 250.
        rahmen->move((f->width() - rahmen->width()) / 2, (f->height() - rahmen->height()) / 2);
        if (QProgressBar* p = f->Updateleiste())
            p->setValue(0);
        rahmen->show();
        rahmen->raise();
        // Draws the frame now, because the rework below begins before control returns to the event
        // loop.
        f->repaint();
    }
    f->listennamenueberarbeiten();
    if (rahmen)
        rahmen->hide();
    f->Datenquelle_auffrischen();
    automatisch(false);
}

void Namen_loeschen(const Befehlskontext& kontext)
{
    if (!schliessen())
        return;
    // The names window is opened before the deletion because its list decides which names are
    // considered.
    namenfenster(kontext);
    ZIVIR1::Container* c = kontext.haupt;
    ZIVIR1::Datensatzfenster* f = c ? c->fenster(QStringLiteral("Namenform")) : nullptr;
    auto& d = kontext.offen.kd;
    if (!f || !d || !d->isOpen())
        return;
    try {
        // The rows of the window's list, else every definition.
        db::Dynaset* liste = f->Data_Source();
        // The numbers are copied into a vector first, so the list is not being walked while its
        // rows are deleted.
        const std::vector<qint64> namen = liste ? Saetze::Satz::nummern(*liste) : Saetze::Namen::alle_nummern(*d);
        // This object and quelle below act through their lifetime: they have to be named locals
        // and end with the try block, also when an error leaves it.
        const Benutzer::Beschaeftigt sanduhr;
        // The names window, reopened below, need not follow each deleted row.
        const Saetze::Melderquelle quelle(f);
        Saetze::Namen::unbenutzte_loeschen(*d, namen);
    } catch (const db::Error& e) {
        Ui::ask(e.text, Ui::OK, Ui::Stopp, kontext.zustand.titel);
    }
    schliessen();
    namenfenster(kontext);
    // c needs no test here: without a main window f would have been null and the function left
    // above.
    if (ZIVIR1::Datensatzfenster* n = c->fenster(QStringLiteral("Namenform"))) {
        try {
            if (db::Dynaset* ds = n->Data_Source(); ds && ds->recordCount() > 0)
                ds->moveFirst();
        } catch (const db::Error&) {
        }
    }
    Ui::ask(T(407), Ui::OK, Ui::Information, kontext.zustand.titel);
}

void Stildialog(const Befehlskontext& kontext, const QString& dialog)
{
    ZIVIR1::Container* c = kontext.haupt;
    ZIVIR1::Datensatzfenster* f = c ? c->aktivesFenster() : nullptr;
    // The active data sheet comes first. Only when another kind of window is active, or it lacks
    // the dialog, is an open data sheet looked up by name.
    if (!f || f->name() != QLatin1String("Datenblattform") || !f->bietet(ZIVIR1::F_Stildialog))
        f = offenesFenster(kontext, QStringLiteral("Datenblattform"), ZIVIR1::F_Stildialog);
    if (f)
        f->Stildialog_zeigen(dialog);
}

// Cuts the condition out of a list query so that it can be added to another statement: "SELECT a
// FROM p WHERE x = 1 ORDER BY a" gives " WHERE x = 1 " with a blank at each end. A query without a
// condition gives an empty text. WHERE must stand between blanks; after a line break it is not
// found.
QString Listenfilter(const QString& sql)
{
    const qsizetype wo = sql.indexOf(QLatin1String(" WHERE "), 0, Qt::CaseInsensitive);
    if (wo < 0)
        return QString();
    // Searched from the end and used only when it lies behind the WHERE, so that mid gets a
    // positive length.
    const qsizetype ordnung = sql.lastIndexOf(QLatin1String(" ORDER BY"), -1, Qt::CaseInsensitive);
    const QString teil = ordnung > wo ? sql.mid(wo, ordnung - wo) : sql.mid(wo);
    return teil.trimmed().prepend(QLatin1Char(' ')) + QLatin1Char(' ');
}

void Uploadmarken(const Befehlskontext& kontext)
{
    ZIVIR1::Datensatzfenster* f = offenesFenster(kontext, QStringLiteral("DB_Internetform"), ZIVIR1::F_Onlinelisten);
    if (!f)
        return;
    const QString tag = eintragTag(kontext, QStringLiteral("R_Menu_Internetform_Daten"));
    // "0" marks the people of the list as filtered now, "1" clears the marks without a filter;
    // with any other value the lists are only refreshed.
    if (tag == QLatin1String("0")) {
        std::vector<db::Value> werte;
        // The condition still contains its placeholders, so filter and werte belong together and
        // must be passed on as a pair.
        const QString filter = Listenfilter(f->Personenliste_abfrage(werte));
        ausfuehren(kontext, [&](db::Database& d) { Saetze::Online::hochladen_setzen(d, filter, werte); });
    } else if (tag == QLatin1String("1")) {
        ausfuehren(kontext, Saetze::Online::hochladen_loeschen);
        if (f->bietet(ZIVIR1::F_FilterReset))
            f->Filter_Reset();
    }
    f->Personenlisten_auffrischen();
}

void Abfragemarken(const Befehlskontext& kontext, bool alle)
{
    ZIVIR1::Datensatzfenster* f = offenesFenster(kontext, QStringLiteral("DB_Internetabfrageform"), ZIVIR1::F_Onlinelisten);
    if (!f)
        return;
    // In this state the window marks its own hits, and nothing is written to the database from
    // here.
    if (eintragTag(kontext, QStringLiteral("R_Menu_Internetabfrageform")) == QLatin1String("1E")) {
        f->Treffer_markieren(alle);
        return;
    }
    if (!alle) {
        ausfuehren(kontext, Saetze::Online::abfragen_loeschen);
        f->Personenlisten_auffrischen();
        return;
    }
    std::vector<db::Value> werte;
    const QString filter = Listenfilter(f->Personenliste_abfrage(werte));
    ausfuehren(kontext, [&](db::Database& d) { Saetze::Online::abfragen_setzen(d, filter, werte); });
    auto& d = kontext.offen.kd;
    bool nieUebertragen = false;
    if (d && d->isOpen()) {
        try {
            // Asked after the marks are written, so the answer takes the new ones into account. An
            // error leaves the flag false, and the question below is skipped.
            nieUebertragen = Saetze::Online::ungesendete(*d);
        } catch (const db::Error& e) {
            Ui::ask(e.text, Ui::OK, Ui::Stopp, kontext.zustand.titel);
        }
    }
    // With Yes the upload window opens and the lists here are not refreshed; with No the command
    // ends with the refresh.
    if (nieUebertragen && Ui::ask(T(4072), Ui::JaNein, Ui::Warnung, kontext.zustand.titel, 2) == Ui::ErgJa) {
        ZIVIR1::Fenster_aufrufen(QStringLiteral("DB_Internetform"));
        return;
    }
    f->Personenlisten_auffrischen();
}

}  // namespace Sev_Menu
