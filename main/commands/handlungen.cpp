// The commands of the main window's menus and context menus, as the command table names them.
#include "handlungen.h"

#include "befehle_stammbaum.h"
#include "sev_menu.h"

#include "main/core/ausnahmen.h"
#include "main/core/befehlsstatus.h"
#include "main/core/befehlsverteiler.h"
#include "main/core/bilder.h"
#include "main/core/container.h"
#include "main/core/datenbank_wechsel.h"
#include "main/core/datensatzfenster.h"
#include "main/druck/druckausgabeform.h"
#include "main/core/fenster_aufrufen.h"
#include "main/core/navigation.h"
#include "main/onlineclient/onlinemodul.h"
#include "main/core/satellit.h"
#include "main/core/zeitgeber.h"
#include "main/core/zivir1_datenbank.h"
#include "genealogy/kekule.h"

#include "base/datenbankmodul.h"
#include "base/ini.h"
#include "base/programm.h"
#include "base/saetze/satz.h"
#include "base/sprachemodul.h"
#include "printui/drucker.h"
#include "sys/paths.h"
#include "sys/sys.h"
#include "ui/ui.h"

#include <QApplication>
#include <QCheckBox>
#include <QDate>
#include <QDir>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QPrinter>
#include <QTabWidget>
#include <QUrl>

namespace Sev_Menu::Handlungen {

namespace {

using Sprachemodul::T;

ZIVIR1::Datensatzfenster* aktiv(const Befehlskontext& kontext)
{
    // Null both without a main window and without an active record window, so callers need a
    // single test.
    ZIVIR1::Container* c = kontext.haupt;
    return c ? c->aktivesFenster() : nullptr;
}

// Saves and closes every record window; false when a window may not be left.
bool schliessen()
{
    return Datenbankmodul::Fenster_speichern_schliessen(QString());
}

// Plays an Enter key to the widget. sendEvent delivers at once, so the widget has dealt with the
// key when this returns, and the two events can live on the stack. Press and release are both
// sent, as a real key would do.
void enterSenden(QWidget* w)
{
    if (!w)
        return;
    QKeyEvent druck(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
    QApplication::sendEvent(w, &druck);
    QKeyEvent los(QEvent::KeyRelease, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
    QApplication::sendEvent(w, &los);
}

void hardcopy(const Befehlskontext& kontext)
{
    ZIVIR1::Container* c = kontext.haupt;
    // The active record window is printed, or the whole main window when no record window is
    // active.
    QWidget* w = aktiv(kontext) ? static_cast<QWidget*>(aktiv(kontext)) : static_cast<QWidget*>(c);
    if (!w)
        return;
    if (!print::printerPresent()) {
        Ui::ask(T(1011), Ui::OK, Ui::Stopp, kontext.zustand.titel);
        return;
    }
    // There is no print dialog: a QPrinter built this way stands for the system's default printer.
    // Starting to paint can still fail although a printer is present, hence the second test with
    // the same message.
    QPrinter drucker;
    QPainter p;
    if (!p.begin(&drucker)) {
        Ui::ask(T(1011), Ui::OK, Ui::Stopp, kontext.zustand.titel);
        return;
    }
    // grab renders the widget itself, so windows lying over it do not get into the picture.
    const QPixmap bild = w->grab();
    const QRect seite = p.viewport();
    // Scaled as large as the page allows without distortion, from the top left corner: a picture
    // of 800 x 400 on a page of 1600 x 2000 is drawn 1600 x 800.
    p.drawPixmap(QRect(QPoint(0, 0), bild.size().scaled(seite.size(), Qt::KeepAspectRatio)), bild);
    p.end();
}

void druckeintrag(const Befehlskontext& kontext, const QString& schluessel)
{
    ZIVIR1::Container* c = kontext.haupt;
    QAction* a = c ? c->menueeintrag(schluessel) : nullptr;
    if (!a)
        return;
    // The data of the menu entry says what to print: one of a few fixed words, or else a program
    // to start. The words are compared in upper case, while the program is started with the
    // spelling the entry holds.
    const QString befehl = a->data().toString().trimmed();
    const QString gross = befehl.toUpper();
    ZIVIR1::Datensatzfenster* f = aktiv(kontext);
    if (gross == QLatin1String("DRUCKENTIP")) {
        // Unloading has to come before instanz, or it would hit the form that is about to print.
        ZIVIR1::Fenster_entladen(QStringLiteral("Druckausgabeform"));
        ZIVIR1::Druckausgabeform::instanz().drucktip();
        return;
    }
    if (gross == QLatin1String("DRUCKENGALERIE") || gross == QLatin1String("DRUCKENSTAMMBAUM") ||
        gross == QLatin1String("DRUCKENANSCHREIBEN") || gross == QLatin1String("DRUCKENBILD")) {
        // The windows print themselves (the single-picture window through
        // Druckausgabeform::druckenbild).
        if (gross == QLatin1String("DRUCKENBILD") && ZIVIR1::Einzelbild_drucken()) {
            // Einzelbild_drucken gives back something callable that may be empty; the second pair
            // of brackets runs it. When it is empty, the active window is asked to print instead.
            ZIVIR1::Einzelbild_drucken()();
            return;
        }
        if (f && f->bietet(ZIVIR1::F_Drucken))
            f->Datensatz_drucken();
        return;
    }
    // An entry without data ends here, before an empty name is taken for a program.
    if (befehl.isEmpty())
        return;
    // A report program below the program folder, started without arguments; a missing one is named.
    ZIVIR1::Satellit_starten(befehl);
}

// Puts the search text into the active window's search box and sets the search off in the way that
// window needs: by a filter call, by a played Enter key, or through a modal person list for the
// chart. A window of no known group is named in a message.
void imFensterSuchen(const Befehlskontext& kontext)
{
    ZIVIR1::Datensatzfenster* f = aktiv(kontext);
    if (!f)
        return;
    // When no text comes back an empty one is used and the command goes on, so the search then
    // runs with an empty box.
    const QString text = Ui::input(T(4071), kontext.zustand.titel).value_or(QString());
    const QString n = f->name();
    // The names are compared exactly, with upper and lower case: "EreignisseForm" has a capital F,
    // the others do not.
    static const QStringList satzfenster{QStringLiteral("Namenform"),      QStringLiteral("Orteform"),
                                         QStringLiteral("Notizenform"),    QStringLiteral("Stichwortform"),
                                         QStringLiteral("Familienform"),   QStringLiteral("Adressenform"),
                                         QStringLiteral("Datenblattform"), QStringLiteral("EreignisseForm"),
                                         QStringLiteral("Dokumentenform"), QStringLiteral("Bilderform")};
    static const QStringList mitEnter{QStringLiteral("Addinform"), QStringLiteral("Baeumeform"), QStringLiteral("AGalerienform"),
                                      QStringLiteral("Datenblattschnellform")};
    if (satzfenster.contains(n)) {
        if (QTabWidget* t = f->Tabulator())
            t->setCurrentIndex(0);
        if (auto* u = f->findChild<QTabWidget*>(QStringLiteral("Unter_Tab")))
            u->setCurrentIndex(0);
        // Setting the text from code emits neither textEdited nor returnPressed, so the filter has
        // to be called explicitly afterwards.
        if (QLineEdit* p = f->Presse())
            p->setText(text);
        if (f->bietet(ZIVIR1::F_Filtern))
            f->filtern();
        return;
    }
    if (mitEnter.contains(n)) {
        if (QLineEdit* p = f->Presse()) {
            p->setText(text);
            // The box gets the focus before the key, as it would have if the user had typed there.
            p->setFocus();
            enterSenden(p);
        }
        return;
    }
    if (n == QLatin1String("Stammbaumform")) {
        // The chart's person list: the text in its search box, Enter, shown modally.
        ZIVIR1::Modal_zeigen({QStringLiteral("Personlisteform"), 0, f->fensterTag(), 0}, [&text](QDialog& d) {
            // The Tag is set before Enter is sent, so that whatever handles the key can already
            // read it.
            d.setProperty("Tag", QStringLiteral("Stammbaumform"));
            if (auto* p = d.findChild<QLineEdit*>(QStringLiteral("Presse"))) {
                p->setText(text);
                enterSenden(p);
            }
        });
        return;
    }
    Ui::ask(Sprachemodul::Text_holen(39757).arg(n), Ui::OK, Ui::KeinSymbol, kontext.zustand.titel);
}

void alleMarkieren(const Befehlskontext& kontext, int wert)
{
    // wert is the mark written to the records, 1 to mark and 0 to unmark, and it also picks the
    // question. Nothing is written unless the answer is OK.
    const int frage = wert ? 1056 : 1055;
    if (Ui::ask(T(frage), Ui::OKAbbrechen, Ui::Stopp, kontext.zustand.titel, 2) != Ui::ErgOK)
        return;
    // Without an open family database the confirmed command ends without a message.
    auto& d = kontext.offen.kd;
    if (!d || !d->isOpen())
        return;
    try {
        Saetze::Satz::alle_markieren(*d, wert);
    } catch (const db::Error& e) {
        Ui::ask(e.text, Ui::OK, Ui::Stopp, kontext.zustand.titel);
    }
}

void letzteDatenbank(const Befehlskontext& kontext, const QString& k)
{
    ZIVIR1::Container* c = kontext.haupt;
    // The last character of the key is the slot: D_DB_2 reads the entry "2". This works for slots
    // of one digit only. A missing entry reads as a blank, which holds no separator, so no switch
    // takes place.
    const QString pfad = INI::lesen(QStringLiteral("KD-Files"), k.right(1), QStringLiteral(" "));
    // Both separators are accepted and the last one splits the path: D:\Daten/fam.mdb gives the
    // folder D:\Daten and the file fam.mdb.
    const int trenn = std::max(pfad.lastIndexOf(QLatin1Char('\\')), pfad.lastIndexOf(QLatin1Char('/')));
    if (trenn >= 0) {
        // The windows show records of the old database, so they are saved and closed before the
        // switch. If one may not be left, the old database stays open and nothing below runs.
        if (!schliessen())
            return;
        ZIVIR1::Datenbank_umschalten(pfad.left(trenn), pfad.mid(trenn + 1));
        try {
            // Works on the database just opened, so it has to follow the switch. An error is
            // reported but does not undo the switch.
            Datenbankmodul::Listennamen_pruefen();
        } catch (const db::Error& e) {
            Ui::ask(e.text, Ui::OK, Ui::Stopp, kontext.zustand.titel);
        }
        if (c)
            c->Online_Datenbank_verfuegbar();
    }
    // Outside the test for a path, so these calls run for an empty slot too, then with the
    // database that was open before.
    if (c) {
        c->ereignis_data_laden();
        c->MENUE_letzte_files_laden();
    }
    ZIVIR1::Jahrestage_suchen();
}

void neuerDatensatz(const Befehlskontext& kontext, const QString& k)
{
    // Pairs each menu key with the name of its window. The key must match in full; an unknown key
    // passes through the loop without effect.
    static const std::pair<const char*, const char*> fenster[] = {
        {"D_De_P", "Datenblattform"}, {"D_De_E", "EreignisseForm"},  {"D_De_F", "Familienform"}, {"D_De_N", "Namenform"},
        {"D_De_O", "Orteform"},       {"D_De_Do", "Dokumentenform"}, {"D_De_A", "Adressenform"}, {"D_De_B", "Bilderform"},
        {"D_De_R", "Notizenform"},    {"D_De_S", "Stichwortform"}};
    for (const auto& [schluessel, name] : fenster)
        if (k == QLatin1String(schluessel)) {
            ZIVIR1::Fenster_aufrufen(QString::fromLatin1(name));
            ZIVIR1::Container* c = kontext.haupt;
            // The window is looked up by name after the call that opens it, and it may be missing.
            ZIVIR1::Datensatzfenster* f = c ? c->fenster(QString::fromLatin1(name)) : nullptr;
            if (!f)
                return;
            ZIVIR1::Menue_einstellen(f->name());
            // repaint draws at once instead of waiting for the event loop, so the window is
            // painted before the new record is started.
            f->repaint();
            if (f->bietet(ZIVIR1::F_Anlegen))
                f->datensatz_anlegen(QString());
            return;
        }
}

// Flips the check mark of the entry and hands the new state back in jetzt. Without the entry jetzt
// keeps the caller's value, which is why the callers start it at false.
void haken_umschalten(const Befehlskontext& kontext, const QString& k, bool& jetzt)
{
    ZIVIR1::Container* c = kontext.haupt;
    QAction* a = c ? c->menueeintrag(k) : nullptr;
    if (!a)
        return;
    // Only a checkable action can carry a mark, so this comes before the state is read and
    // flipped.
    a->setCheckable(true);
    a->setChecked(!a->isChecked());
    jetzt = a->isChecked();
}

void spracheWechseln(const Befehlskontext& kontext, const QString& k)
{
    ZIVIR1::Container* c = kontext.haupt;
    QAction* a = c ? c->menueeintrag(k) : nullptr;
    // An entry can only be found through c, so c is not null below. The windows are closed before
    // anything changes; if one may not be left, the language stays as it is.
    if (!a || !schliessen())
        return;
    // The visible text of the entry is taken as the name of the language, both for the running
    // program and for the INI file, so a changed caption changes the stored value.
    const QString sprache = a->text();
    kontext.zustand.sprache = sprache;
    Sprachemodul::Qt_Uebersetzung_laden(sprache);
    INI::schreiben(QStringLiteral("Ansicht"), QStringLiteral("Sprache"), sprache);
    // Comes after the state and the Qt translation are set, since the captions have to be fetched
    // in the new language.
    c->Elemente_anzeigen();
    Ui::ask(T(392) + QLatin1Char(' ') + sprache, Ui::OK, Ui::Information, kontext.zustand.titel);
}

void supportmail(const Befehlskontext& kontext)
{
    QString adresse;
    Onlinemodul::Supportmail_oeffnen(adresse);
}

void updatemanager(const Befehlskontext& kontext)
{
    // Starting the update manager ends this program: only when it is there and the user agrees.
    if (ZIVIR1::Updatemanager().isEmpty() ||
        Ui::ask(T(32303), Ui::JaNein, Ui::Fragezeichen, kontext.zustand.titel, 2) != Ui::ErgJa)
        return;
    // The update manager records the check itself, once it has fetched and verified the index.
    ZIVIR1::Fenster_aufrufen(QStringLiteral("Update"));
}

}  // namespace

// The commands from here on return true even when there was no window to act on or the user
// declined. Galerie and Stammbaum differ: they hand on the result of the code they call.
bool neuer_Datensatz(const Befehlskontext& kontext, const QString& k)
{
    neuerDatensatz(kontext, k);
    return true;
}

bool Datenbank_anlegen(const Befehlskontext& kontext, const QString&)
{
    Datenbankmodul::Datenbank_anlegen_Dialog();
    return true;
}

bool Datenbank_oeffnen(const Befehlskontext& kontext, const QString&)
{
    if (ZIVIR1::Container* c = kontext.haupt)
        c->Datenbank_oeffnen();
    return true;
}

bool markieren(const Befehlskontext& kontext, const QString& k)
{
    // Any key other than D_Dat_Ma unmarks.
    alleMarkieren(kontext, k == QLatin1String("D_Dat_Ma") ? 1 : 0);
    return true;
}

bool Navigation_leeren(const Befehlskontext& kontext, const QString&)
{
    ZIVIR1::Navigation_leeren(kontext.offen);
    return true;
}

bool Fenster(const char* name)
{
    ZIVIR1::Fenster_aufrufen(QString::fromLatin1(name));
    return true;
}

bool letzte_Datenbank(const Befehlskontext& kontext, const QString& k)
{
    letzteDatenbank(kontext, k);
    return true;
}

bool beenden(const Befehlskontext& kontext, const QString&)
{
    ZIVIR1::Container* c = kontext.haupt;
    // A running online request is broken off before anything else, and it stays broken off if the
    // user then decides not to quit.
    if (c && c->onlinetimer())
        c->onlinetimer()->internet().abbrechen();
    // Saving comes before the question, so on OK no record window is left with unsaved input.
    // After Cancel the program runs on with its record windows closed.
    if (!schliessen())
        return true;
    if (Ui::ask(T(1015), Ui::OKAbbrechen, Ui::Fragezeichen, kontext.zustand.titel) == Ui::ErgOK) {
        // Set before close, so that code reacting to the closing can already see that the end has
        // been agreed.
        kontext.zustand.programmende = true;
        if (c)
            c->close();
    }
    return true;
}

bool neu(const Befehlskontext& kontext, const QString&)
{
    // Goes through the toolbar's click function, so the menu entry and the "neu" button share one
    // path.
    ZIVIR1::Toolbar_ButtonClick(QStringLiteral("neu"));
    return true;
}

bool suchen(const Befehlskontext& kontext, const QString&)
{
    imFensterSuchen(kontext);
    return true;
}

bool Satzmarker(const Befehlskontext& kontext, const QString&)
{
    ZIVIR1::Datensatzfenster* f = aktiv(kontext);
    // A marker that is missing or hidden is left alone, so the key cannot change a mark the user
    // does not see.
    if (f && f->Satzmarker() && f->Satzmarker()->isVisible()) {
        f->Satzmarker()->setChecked(!f->Satzmarker()->isChecked());
        // Setting the mark from code produces no mouse event, so the window's handler is called by
        // hand, after the new state is in place.
        if (f->bietet(ZIVIR1::F_Satzmarker))
            f->Satzmarker_MouseUp();
    }
    return true;
}

bool drucken(const Befehlskontext& kontext, const QString& k)
{
    druckeintrag(kontext, k);
    return true;
}

bool Hardcopy(const Befehlskontext& kontext, const QString&)
{
    hardcopy(kontext);
    return true;
}

bool loeschen(const Befehlskontext& kontext, const QString&)
{
    ZIVIR1::Container* c = kontext.haupt;
    ZIVIR1::Datensatzfenster* f = aktiv(kontext);
    // The menu entry follows the toolbar: when its "loeschen" button is not active, nothing is
    // deleted from here either.
    if (c && c->werkzeugleiste()->aktiv(QStringLiteral("loeschen")) && f && f->bietet(ZIVIR1::F_Loeschen))
        f->datensatz_loeschen();
    return true;
}

bool Kurzhilfe(const Befehlskontext& kontext, const QString& k)
{
    // If a window may not be left, neither the check mark nor the setting changes.
    if (!schliessen())
        return true;
    bool an = false;
    haken_umschalten(kontext, k, an);
    kontext.zustand.kurzhilfe = an ? 1 : 0;
    return true;
}

bool Musik(const Befehlskontext& kontext, const QString& k)
{
    bool an = false;
    haken_umschalten(kontext, k, an);
    // Without the menu entry an is still false, so musikspielen gets 0.
    if (ZIVIR1::Container* c = kontext.haupt)
        c->musikspielen(an ? 1 : 0);
    return true;
}

bool Kekule(const Befehlskontext& kontext, const QString&)
{
    if (auto& d = kontext.offen.kd; d && d->isOpen())
        try {
            ZIVIR1::Kekule_berechnen(*d, ZIVIR1::Startperson());
        } catch (const db::Error& e) {
            Ui::ask(e.text, Ui::OK, Ui::Stopp, kontext.zustand.titel);
        }
    schliessen();
    Ui::ask(T(403), Ui::OK, Ui::Information, kontext.zustand.titel);
    return true;
}

bool Sprache(const Befehlskontext& kontext, const QString& k)
{
    spracheWechseln(kontext, k);
    return true;
}

bool Link(const Befehlskontext& kontext, const QString& k)
{
    ZIVIR1::Container* c = kontext.haupt;
    // The target is the data of the entry, not its caption; an entry that is not found opens
    // nothing.
    if (QAction* a = c ? c->menueeintrag(k) : nullptr)
        Webseite_oeffnen(a->data().toString());
    return true;
}

bool Webseite(const char* ziel)
{
    Webseite_oeffnen(QString::fromLatin1(ziel));
    return true;
}

bool Supportmail(const Befehlskontext& kontext, const QString&)
{
    supportmail(kontext);
    return true;
}

bool Updatemanager(const Befehlskontext& kontext, const QString&)
{
    updatemanager(kontext);
    return true;
}

bool Versionsabfrage(const Befehlskontext& kontext, const QString&)
{
    ZIVIR1::Container* c = kontext.haupt;
    // The online timer is used when there is one; otherwise the main window's internettimer is
    // started in its place. Without a main window nothing happens.
    if (c && c->onlinetimer())
        c->onlinetimer()->starten();
    else if (c)
        c->internettimer()->start();
    return true;
}

bool Lebenslauf(const Befehlskontext& kontext, const QString& k)
{
    ZIVIR1::Datensatzfenster* f = aktiv(kontext);
    if (f && (f->name() == QLatin1String("Datenblattform") || f->name() == QLatin1String("EreignisseForm"))) {
        // Only the ending of the key counts, so one function serves the entries of both windows.
        // The window must also offer the matching capability.
        if (k.endsWith(QLatin1String("_Neu")) && f->bietet(ZIVIR1::F_LebenslaufAnlegen))
            f->Datensatz_anlegen_Lebenslauf();
        else if (k.endsWith(QLatin1String("_loeschen")) && f->bietet(ZIVIR1::F_LebenslaufLoeschen))
            f->Datensatz_loeschen_Lebenslauf();
    }
    return true;
}

bool Namen(const Befehlskontext& kontext, const QString& k)
{
    const bool schrift = k.startsWith(QLatin1String("R_Menu_Namen_Fonts_"));
    // The prefixes have 19 and 13 characters. A font key also begins with the shorter one, so the
    // longer has to be tested for: R_Menu_Namen_Fonts_3 cut at 19 gives 3, but cut at 13 it would
    // leave "Fonts_3", which converts to 0.
    const int n = k.mid(schrift ? 19 : 13).toInt();
    ZIVIR1::Datensatzfenster* f = aktiv(kontext);
    if (f && f->bietet(ZIVIR1::F_Namenarten)) {
        // Fonts run from 0 to 8 and kinds from 0 to 9 without 5; other numbers are ignored.
        if (schrift && n >= 0 && n <= 8)
            f->Namenschrift_aendern(n);
        else if (!schrift && n >= 0 && n <= 9 && n != 5)
            f->Namenart_waehlen(n);
    }
    return true;
}

bool Galerie(const Befehlskontext& kontext, const QString& k)
{
    // The callable may be empty. It is tested before the call, and an empty one gives false, so
    // the key counts as not carried out.
    return ZIVIR1::Galeriebefehle() && ZIVIR1::Galeriebefehle()(k);
}

bool Stammbaum(const Befehlskontext& kontext, const QString& k)
{
    return Stammbaumbefehl(kontext.haupt, k);
}

}  // namespace Sev_Menu::Handlungen
