/*
 * Turns a window name into an open window. Fenster_aufrufen first replaces a numeric name by the
 * stored navigation step, then looks the name up in Fenstertabelle, and dispatch runs the branch
 * for its Aufrufart: a window inside the Container, a modal dialog or an action such as the help.
 * The windows come from factories registered by name, with a placeholder where none is registered,
 * so registration has to come before the first opening. Page, record and sub-record travel along
 * as references, and some branches write back what they used. The remaining functions prepare,
 * close and unload windows and find their help topics.
 */
#include "fenster_aufrufen.h"

#include "editierbar.h"

#include "satellit.h"

#include "befehlsverteiler.h"
#include "main/onlineclient/onlinemodul.h"

#include "befehlsstatus.h"
#include "container.h"
#include "datenbank_wechsel.h"
#include "datensatzablauf.h"
#include "diagrammfenster.h"
#include "navigation.h"
#include "datensatzfenster.h"
#include "zeitgeber.h"

#include "base/datenbankmodul.h"
#include "base/helpfiles.h"
#include "base/ini.h"
#include "base/programm.h"
#include "base/saetze/diagramme.h"
#include "base/saetze/familien.h"
#include "base/saetze/personen.h"
#include "base/saetze/ereignisse.h"
#include "base/saetze/verknuepfungen.h"
#include "base/saetze/orte.h"
#include "base/saetze/bilder.h"
#include "base/saetze/online.h"
#include "base/sprachemodul.h"
#include "sys/sys.h"
#include "sys/textzahl.h"
#include "ui/uebersetzen.h"
#include "ui/ui.h"

#include <QApplication>
#include <QDialog>
#include <QFileInfo>
#include <QHash>
#include <QMdiSubWindow>

#include <algorithm>
#include <exception>
#include <memory>
#include <optional>

namespace ZIVIR1 {

namespace {

using Sprachemodul::T;
QString titel()
{
    return Programm::zustand().titel;
}

// The map is built on the first call, so a window can register at any time without depending on
// the start order of other globals. The two maps below work the same way.
QHash<QString, Fensterfabrik>& fensterfabriken()
{
    static QHash<QString, Fensterfabrik> h;
    return h;
}

QHash<QString, Dialogfabrik>& dialogfabriken()
{
    static QHash<QString, Dialogfabrik> h;
    return h;
}

QHash<QString, std::function<void()>>& entlader()
{
    static QHash<QString, std::function<void()>> h;
    return h;
}

// An empty factory and one that returns null both end at the placeholder, so a failed creation
// looks the same as a missing registration.
Datensatzfenster* erzeugen(const QString& name)
{
    if (auto it = fensterfabriken().find(name); it != fensterfabriken().end() && *it)
        if (Datensatzfenster* f = (*it)(name))
            return f;
    return Platzhalter_erzeugen(name);
}

// Shows a modal window of that name with its arguments.
int modalZeigen(const Fensteraufruf& a, const std::function<void(QDialog&)>& einrichten = {})
{
    // The dialog is destroyed when this function returns. Callers get only the exec result, so
    // anything else they need has to be stored by the dialog itself before it closes.
    std::unique_ptr<QDialog> d;
    if (auto it = dialogfabriken().find(a.name); it != dialogfabriken().end() && *it)
        d.reset((*it)(a));
    if (!d)
        d.reset(Platzhalterdialog_erzeugen(a));
    // The object name is more than a label: the help branch in dispatch reads it from the active
    // modal dialog to choose the topic.
    d->setObjectName(a.name);
    d->setProperty("Seite", a.seite);
    d->setProperty("Satz", a.satz);
    d->setProperty("Untersatz", a.untersatz);
    // Runs after the properties are set, so the callback can read or override them, and before
    // centring, so a size it gives the dialog is already in place.
    if (einrichten)
        einrichten(*d);
    Fenster_zentrieren(*d);
    const int r = Ui::modal(d.get());
    QApplication::restoreOverrideCursor();
    return r;
}

// A window inside the main window: taken from the open ones or made, prepared and shown.
// `einrichten` runs on a new window before it goes into the main window, so before its first show.
// c: the main window (none: nothing is made).
Datensatzfenster* aufnehmen(Container* c, const QString& name, const std::function<void(Datensatzfenster&)>& einrichten = {})
{
    if (!c)
        return nullptr;
    // An open window of that name is reused as it is, and einrichten does not run for it. A caller
    // that depends on einrichten must unload the window first, as the add-in branch does.
    Datensatzfenster* f = c->fenster(name);
    if (!f) {
        f = erzeugen(name);
        if (einrichten)
            einrichten(*f);
        c->fensterAufnehmen(f);
    }
    return f;
}

void zeigen(Container* c, Datensatzfenster* f)
{
    if (!c || !f)
        return;
    c->fensterAktivieren(f);
}

// A value of zero does not tell a number from plain text, so "0" is compared separately. "17" and
// " 0 " count as history steps, "Orteform" as a window name.
bool istZahl(const QString& name)
{
    return textzahl::val(name) != 0 || textzahl::trim(name) == QLatin1String("0");
}

// Record 0 stands for no chart. A number whose chart no longer exists also gives false, which
// sends stammbaum to the wizard instead of opening an empty window.
bool istBaum(const Datenbankmodul::Offen& offen, qint64 satz)
{
    db::Database* d = offen.datenbank();
    return d && satz != 0 && Saetze::Diagramme::baum_vorhanden(*d, satz);
}

// Opens chart satz or has a wizard create one. Pages 0 and 1 use the family tree wizard, pages 2
// and 3 the ancestor wizard; on the even pages untersatz is a family, on the odd ones a person.
// Any other page skips the wizards and opens satz directly. False means only that the open windows
// could not be closed; a cancelled wizard still returns true, with satz at 0.
bool stammbaum(Container* c, Datenbankmodul::Offen& offen, int seite, qint64& satz, qint64& untersatz)
{
    if (!Datenbankmodul::Fenster_speichern_schliessen(QString()))
        return false;
    db::Database* d = offen.datenbank();
    qint64 start = 0;
    bool neu = false;
    // Runs the wizard and writes its outcome into satz and untersatz of the enclosing function,
    // which are the caller's own variables. After a cancel satz is 0, whatever it was before.
    auto wizard = [&](const QString& name, qint64 fcTag) {
        std::unique_ptr<QDialog> w;
        Fensteraufruf a{name, seite, satz, untersatz};
        if (auto it = dialogfabriken().find(name); it != dialogfabriken().end() && *it)
            w.reset((*it)(a));
        if (!w)
            w.reset(Platzhalterdialog_erzeugen(a));
        w->setObjectName(name);
        // Pages 2 and 3 start the wizard with Tag 0, so an old chart number that no longer exists
        // is not handed on there.
        w->setProperty("Tag", seite <= 1 ? satz : qint64(0));
        w->setProperty("FCTag", fcTag);
        w->setProperty("Art", seite);
        const int r = Ui::modal(w.get());
        // The new chart's number is left in the wizard's Tag (0 when cancelled).
        satz = r == QDialog::Accepted ? w->property("Tag").toLongLong() : 0;
        if (seite <= 1)
            untersatz = w->property("FCTag").toLongLong();
    };
    if (seite == 0 || seite == 1) {
        if (!istBaum(offen, satz)) {
            qint64 wurzel = untersatz;
            // The tree wizard needs a person as root. On page 0 that is the start person of family
            // untersatz; a family without one leads back in the navigation and counts as handled.
            if (seite == 0) {
                const std::optional<qint64> t = Saetze::Familien::startperson(*d, untersatz);
                if (!t) {
                    Navigation_zurueck_ohne_diagramm(offen);
                    return true;
                }
                wurzel = *t;
            }
            wizard(QStringLiteral("Stammbaum_wizardForm"), wurzel);
            neu = satz > 0;
        }
    } else if (seite == 2 || seite == 3) {
        // Without a chart the wizard makes one. With a chart on page 3 and no person given, the
        // person is taken from the source stored in the chart's head; without a head the default
        // value is used.
        if (!istBaum(offen, satz))
            wizard(QStringLiteral("Ahnentafel_wizardForm"), untersatz);
        else if (seite == 3 && untersatz == 0)
            untersatz = Saetze::Diagramme::baumkopf(*d, satz).value_or(Saetze::Diagramme::Baumkopf{}).quelle;
        // The link from the family or person to the chart is written on each opening, for an
        // existing chart as well as a new one. It needs both numbers, so a cancelled wizard writes
        // nothing.
        if (satz > 0 && untersatz != 0) {
            if (seite == 2) {
                // A family without a start person gets no link, and start stays 0; the chart is
                // still opened below.
                if (const std::optional<qint64> t = Saetze::Familien::startperson(*d, untersatz)) {
                    Saetze::Familien::ahnentafel_setzen(*d, untersatz, satz);
                    start = *t;
                }
            } else {
                Saetze::Personen::ahnentafel_setzen(*d, untersatz, satz);
                start = untersatz;
            }
        }
    }
    if (satz > 0) {
        Datensatzfenster* f = aufnehmen(c, QStringLiteral("Stammbaumform"));
        if (!f)
            return true;
        // The window gets its numbers and chart settings before it is shown, and aktivieren
        // follows only after that, when all of them are in place. On pages 0 and 1 proband stays
        // 0.
        f->setFensterTag(satz);
        f->setSatzTag(untersatz);
        auto* d = qobject_cast<Diagrammfenster*>(f);
        if (d) {
            d->diagrammart = seite;
            d->proband = start;
            d->neu_angelegt = neu;
        }
        // Lifts the lock that Fenster_vorbereiten puts on a window while it loads.
        f->setEnabled(true);
        zeigen(c, f);
        if (d)
            d->aktivieren();
    } else {
        Navigation_zurueck_ohne_diagramm(offen);
    }
    return true;
}

// The introduction opens only if at least one of its films is on disk. Their file names are texts
// 2421 to 2425, looked up in the film folder; without any of them nothing happens.
void einfuehrung()
{
    bool einer = false;
    for (int i = 1; i <= 5; ++i) {
        const QString film = Programm::pfad(QStringLiteral("film/") + T(2420 + i));
        if (QFileInfo(sys::toSlashes(film)).isFile())
            einer = true;
    }
    if (einer)
        modalZeigen({QStringLiteral("Einfuehrungform"), 0, 0, 0});
}

// False when a window may not be left and nothing was opened.
bool dispatch(Container* c, Datenbankmodul::Offen& offen, const Fenstereintrag* e, const QString& name, int& seite, qint64& satz,
              qint64& untersatz)
{
    if (!e) {
        Ui::ask(T(39751).arg(name), Ui::OK, Ui::Stopp, titel());
        return true;
    }
    switch (e->art) {
    case Aufrufart::Datensatz:
    case Aufrufart::Datenblatt: {
        // The name passed here is the window that may stay open; an empty one spares none. When
        // this fails, nothing has been opened yet, so false lets the caller restore its navigation
        // step.
        if (!Datenbankmodul::Fenster_speichern_schliessen(e->art == Aufrufart::Datenblatt ? name : QString()))
            return false;
        Datensatzfenster* f = aufnehmen(c, name);
        if (!f)
            return true;
        // The page is set before the record is loaded, so Datensatz_laden already finds the right
        // page.
        f->setSeite(seite);
        f->Datensatz_laden(satz);
        zeigen(c, f);
        return true;
    }
    case Aufrufart::Schnellerfassung: {
        if (!Datenbankmodul::Fenster_speichern_schliessen(QString()))
            return false;
        Datensatzfenster* f = aufnehmen(c, name);
        if (!f)
            return true;
        f->setProperty("Datenliste0", satz);
        f->setProperty("Datenliste1", untersatz);
        // seite is a reference, so a caller of the reference version sees page 1 afterwards, not
        // the 0 it passed.
        if (seite == 0)
            seite = 1;
        f->setProperty("Schritt", seite);
        f->setEnabled(true);
        zeigen(c, f);
        return true;
    }
    case Aufrufart::Gezeigt:
    case Aufrufart::Galerie: {
        if (!Datenbankmodul::Fenster_speichern_schliessen(QString()))
            return false;
        Datensatzfenster* f = aufnehmen(c, name);
        if (!f)
            return true;
        if (e->art == Aufrufart::Galerie) {
            // A gallery window that is already open may be minimised or maximised; it is put back
            // to normal size before it gets its new record.
            if (QMdiSubWindow* r = c->rahmen(f))
                r->showNormal();
            f->setFensterTag(satz);
            // The page comes from untersatz here, and seite is not used. Verknuepfung_aufrufen
            // passes 0 for both.
            f->setProperty("Seite", untersatz);
        }
        f->setEnabled(true);
        zeigen(c, f);
        return true;
    }
    case Aufrufart::Stammbaum: return stammbaum(c, offen, seite, satz, untersatz);
    case Aufrufart::Addin:
    case Aufrufart::Addinkategorie: {
        if (!Datenbankmodul::Fenster_speichern_schliessen(QString()))
            return false;
        // Forces a new window: aufnehmen would otherwise reuse the open one and skip the callback
        // that sets the category.
        Fenster_entladen(QStringLiteral("Addinform"));
        QString kat = e->kategorie;
        const QString ini = Programm::programmIni();
        // The plain add-in call reads the last category, and a category call stores its own. After
        // "Toolsform", a call of "Addinform" therefore opens Tools again; with nothing stored it
        // opens Listen.
        if (e->art == Aufrufart::Addin)
            kat = INI::ini_lesen(ini, QStringLiteral("Ansicht"), QStringLiteral("Add-In-Fenster"), QStringLiteral("Listen"));
        else
            INI::ini_schreiben(ini, QStringLiteral("Ansicht"), QStringLiteral("Add-In-Fenster"), kat);
        // The category is set before the first show, which builds the list.
        Datensatzfenster* f =
            aufnehmen(c, QStringLiteral("Addinform"), [&kat](Datensatzfenster& neu) { neu.setProperty("Tag", kat); });
        if (!f)
            return true;
        f->setEnabled(true);
        zeigen(c, f);
        return true;
    }
    case Aufrufart::Modal: modalZeigen({name, seite, satz, untersatz}); return true;
    case Aufrufart::Einstellungen: {
        modalZeigen({name, seite, satz, untersatz});
        const QString ini = Programm::programmIni();
        // Checked after the dialog has closed, so a mark set while it was open takes effect at
        // once. It is reset only after the command has run, which keeps the next visit to the
        // settings from repeating the work.
        if (INI::ini_lesen(ini, QStringLiteral("Kennzeichen"), QStringLiteral("Update"), QStringLiteral("False")) ==
            QLatin1String("True")) {
            Befehl_ausfuehren(QStringLiteral("E_Ue_Liste_Datenblaetter"));
            INI::ini_schreiben(ini, QStringLiteral("Kennzeichen"), QStringLiteral("Update"), QStringLiteral("False"));
        }
        return true;
    }
    case Aufrufart::Einfuehrung: einfuehrung(); return true;
    case Aufrufart::Info: modalZeigen({QStringLiteral("Infoform"), seite, satz, untersatz}); return true;
    case Aufrufart::Hilfe: {
        // A modal dialog takes precedence over the window inside the main window, since it is the
        // one the user is working in. Without a main window the topic is that of "Container".
        QString aktiv = c ? c->aktiverFenstername() : QStringLiteral("Container");
        if (QWidget* m = QApplication::activeModalWidget())
            aktiv = m->objectName();
        Helpfiles::HTML_Hilfe(Programm::pfad(T(3)), Hilfethema(aktiv));
        return true;
    }
    case Aufrufart::Handbuch: {
        const QString pdf = Programm::pfad(QStringLiteral("Handbuch.pdf"));
        // Two failures are told apart: a file that cannot be opened gives text 1099, a missing one
        // gives text 1086 with the path that was looked for.
        if (QFileInfo(sys::toSlashes(pdf)).isFile()) {
            if (!sys::openDocument(pdf))
                Ui::ask(T(1099), Ui::OK, Ui::Stopp, titel());
        } else {
            Ui::ask(T(1086) + pdf, Ui::OK, Ui::Information, titel());
        }
        return true;
    }
    case Aufrufart::Updatecheck:
        // The online timer reads the announcement when it has arrived.
        Onlinemodul::Datei_herunterladen(QStringLiteral("check.txt"), Ankuendigungsdatei());
        return true;
    case Aufrufart::Update: {
        // The program ends only once the update program has started; with no update manager or a
        // failed start it keeps running.
        if (Updatemanager().isEmpty() || !Satellit_starten(QStringLiteral("Internet\\update")))
            return true;
        // Set before close, because Fenster_vorbereiten checks this flag and leaves windows alone
        // while the program is ending.
        Programm::zustand().programmende = true;
        if (c)
            c->close();
        return true;
    }
    case Aufrufart::Editon: {
        // Only while the tips window is the active one.
        QWidget* w = QApplication::activeModalWidget();
        if (!w)
            w = QApplication::activeWindow();
        // Editierbar is not a widget class, so only a dynamic_cast can find it in the window. A
        // window without an edit mode, or no window at all, gives null and the call does nothing.
        auto* tip = dynamic_cast<Editierbar*>(w);
        if (!tip)
            return true;
        // Editing needs both the setting "1" and the main window's own edit mode. If either is
        // off, the call switches the edit mode off.
        const bool an = INI::ini_lesen(Programm::entwicklungIni(), QStringLiteral("Editieren"), QStringLiteral("Tipps"),
                                       QStringLiteral("0")) == QLatin1String("1") &&
                        c && c->bearbeitungAn();
        tip->Editiermodus_schalten(an);
        return true;
    }
    case Aufrufart::Nichts: return true;
    }
    return true;
}

}  // namespace

// Built once on the first call and constant from then on, so the pointers that
// Fenstereintrag_suchen returns into it stay valid until the program ends.
const std::vector<Fenstereintrag>& Fenstertabelle()
{
    using A = Aufrufart;
    static const std::vector<Fenstereintrag> t = [] {
        std::vector<Fenstereintrag> v;
        auto add = [&](std::initializer_list<const char*> namen, A art, const char* kat = "") {
            for (const char* n : namen)
                v.push_back({QString::fromUtf8(n), art, QString::fromUtf8(kat)});
        };
        add({"Adressenform", "Bilderform", "Dokumentenform", "Familienform", "Namenform", "Notizenform", "Orteform",
             "Stichwortform", "EreignisseForm"},
            A::Datensatz);
        add({"Datenblattform"}, A::Datenblatt);
        add({"Datenblattschnellform"}, A::Schnellerfassung);
        add({"AGalerienform", "Anschreibenform", "Baeumeform", "DB_Internetform", "DB_Internetabfrageform", "Jtageform",
             "Pruefungform"},
            A::Gezeigt);
        add({"Galerieform"}, A::Galerie);
        add({"Stammbaumform", "Freier_Stammbaum"}, A::Stammbaum);
        // "form": the step an add-in window without its category used to record; it opens the
        // add-in window on the last category.
        add({"Addinform", "form"}, A::Addin);
        add({"Listenform"}, A::Addinkategorie, "Listen");
        add({"Exchangeform"}, A::Addinkategorie, "Exchange");
        add({"Toolsform"}, A::Addinkategorie, "Tools");
        add({"Statistikform"}, A::Addinkategorie, "Statistik");
        add({"Internetform"}, A::Addinkategorie, "Internet");
        add({"Bibliothekform"}, A::Addinkategorie, "Bibliothek");
        add({"Filmeform"}, A::Addinkategorie, "Filme");
        add({"Adressenbankform", "Familieauswahlform", "MCI_Form", "Notizendatenbankform", "Ortedatenbankform", "Personlisteform",
             "Pfadform", "Tipform", "Ankerform", "Ankerxxform", "Bildwahlform", "Einzelbildform", "Geschichteform",
             "Kurzeingabeform", "Namendatenbankform", "Personenform", "Personform", "Quellenform", "Textform"},
            A::Modal);
        add({"Einstellungenform"}, A::Einstellungen);
        add({"Einfuehrungsform"}, A::Einfuehrung);
        add({"Infoform", "Versionsinfo"}, A::Info);
        add({"Hilfe", "Hilfeform"}, A::Hilfe);
        add({"Handbuch"}, A::Handbuch);
        add({"Updatecheck"}, A::Updatecheck);
        add({"Update"}, A::Update);
        add({"Editon"}, A::Editon);
        add({"Uhrzeit", "Erstellt", "Datensatznr", "geaendert", "Infotext"}, A::Nichts);
        return v;
    }();
    return t;
}

// The comparison is case-sensitive: "EreignisseForm" is found, "Ereignisseform" is not. Null means
// an unknown name, which dispatch reports with a message.
const Fenstereintrag* Fenstereintrag_suchen(const QString& name)
{
    for (const Fenstereintrag& e : Fenstertabelle())
        if (e.name == name)
            return &e;
    return nullptr;
}

int Modal_zeigen(const Fensteraufruf& aufruf)
{
    return modalZeigen(aufruf);
}
int Modal_zeigen(const Fensteraufruf& aufruf, const std::function<void(QDialog&)>& einrichten)
{
    return modalZeigen(aufruf, einrichten);
}
// Tells only whether the name was registered. An empty factory also gives true, although
// modalZeigen then falls back to the placeholder.
bool Dialog_registriert(const QString& name)
{
    return dialogfabriken().contains(name);
}

// A second registration under the same name replaces the first; windows that are already open are
// not affected.
void Fenster_registrieren(const QString& name, Fensterfabrik fabrik)
{
    fensterfabriken()[name] = std::move(fabrik);
}
void Dialog_registrieren(const QString& name, Dialogfabrik fabrik)
{
    dialogfabriken()[name] = std::move(fabrik);
}
void Entlader_registrieren(const QString& name, std::function<void()> f)
{
    entlader()[name] = std::move(f);
}

void Fenster_aufrufen(const QString& name, int seite, qint64 satz, qint64 untersatz)
{
    // The copy is needed to reach the reference version below: with the const name this call would
    // pick the same function again and never end. Changes made there are lost with the copies.
    QString n = name;
    Fenster_aufrufen(n, seite, satz, untersatz);
}

void Fenster_aufrufen(QString& name, int& seite, qint64& satz, qint64& untersatz)
{
    Container* c = Container::instanz();
    // the opener is reached by name from everywhere: it opens windows on the program's opening
    Datenbankmodul::Offen& offen = Datenbankmodul::offen();
    // Without an open database the user is offered a new one, and the call ends there; the
    // requested window is not opened afterwards.
    if (!offen.offen()) {
        Ui::ask(T(1016), Ui::OK, Ui::Stopp, titel());
        if (c)
            c->Datenbank_anlegen();
        return;
    }
    sys::BusyCursor sanduhr;
    int vorher = -1;  // the current step before a step was opened
    try {
        // A history step supplies all four values from its Navigation row and overwrites the
        // arguments. A step without a row ends the call before the current step is touched.
        if (istZahl(name)) {
            const int schritt = textzahl::ganz(textzahl::val(name));
            db::Database* d = offen.datenbank();
            auto ds = d->openDynaset(QStringLiteral("SELECT * FROM Navigation WHERE Counter = ?1"), {db::Value(schritt)});
            if (ds->recordCount() == 0)
                return;
            ds->moveFirst();
            // Remembered before the step changes, so it can be put back. With step 4 current, a
            // call of "7" sets 7; if the open window refuses to close, the step returns to 4. A
            // call by name leaves vorher at -1 and has nothing to restore.
            vorher = Navigation_aktuell(offen);
            Navigation_setzen(offen, schritt);
            seite = static_cast<int>(ds->field(QStringLiteral("Tabulator")).toInt());
            satz = ds->field(QStringLiteral("Satz")).toInt();
            untersatz = ds->field(QStringLiteral("Untersatz")).toInt();
            name = ds->field(QStringLiteral("Fenster")).text();
        }
        const Fenstereintrag* e = Fenstereintrag_suchen(name);
        if (!dispatch(c, offen, e, name, seite, satz, untersatz) && vorher >= 0) {
            // The window shown stays: so does the current step.
            Navigation_setzen(offen, vorher);
            return;
        }
        // No chart was opened, because the wizard was cancelled or no number was given, so the
        // active window is not recorded below.
        if (e && e->art == Aufrufart::Stammbaum && satz <= 0)
            return;
    } catch (const db::Error& err) {
        Ui::ask(T(1058) + textzahl::str(static_cast<long long>(err.number)) + QLatin1Char(' ') + err.text);
    } catch (const std::bad_alloc&) {
        // Caught ahead of std::exception, from which bad_alloc derives; in the other order this
        // message would never appear.
        Ui::ask(T(39753));
    } catch (const std::exception& err) {
        Ui::ask(T(1058) + textzahl::str(0LL) + QLatin1Char(' ') + QString::fromLocal8Bit(err.what()));
    }
    // Also reached after a reported error. What is stored is the window that is really active now,
    // not the one requested.
    if (c)
        INI::schreiben(QStringLiteral("ADD-IN"), QStringLiteral("Untertyp"), c->aktiverFenstername());
}

void Verknuepfung_aufrufen(qint64 satz, const QString& art)
{
    static const QHash<QString, QString> fenster{
        {QStringLiteral("D"), QStringLiteral("Datenblattform")}, {QStringLiteral("F"), QStringLiteral("Familienform")},
        {QStringLiteral("B"), QStringLiteral("Bilderform")},     {QStringLiteral("R"), QStringLiteral("Notizenform")},
        {QStringLiteral("S"), QStringLiteral("Stichwortform")},  {QStringLiteral("O"), QStringLiteral("Orteform")},
        {QStringLiteral("N"), QStringLiteral("Namenform")},      {QStringLiteral("E"), QStringLiteral("EreignisseForm")},
        {QStringLiteral("U"), QStringLiteral("Dokumentenform")}, {QStringLiteral("A"), QStringLiteral("Adressenform")},
    };
    // The letter alone picks the window: "O" with record 12 opens Orteform on page 1 with record
    // 12. A letter that is neither in the table nor "G" opens nothing.
    if (auto it = fenster.find(art); it != fenster.end()) {
        Fenster_aufrufen(*it, 1, satz, 0);
    } else if (art == QLatin1String("G")) {
        db::Database* d = Datenbankmodul::kd();
        // The gallery is opened only if its record still exists, and an open gallery window is
        // unloaded first so that the link gets a new one.
        if (d && Saetze::Diagramme::galerie(*d, satz)) {
            Fenster_entladen(QStringLiteral("Galerieform"));
            Fenster_aufrufen(QStringLiteral("Galerieform"), 0, satz, 0);
        }
    }
    // Asks the window that is active after the jump to repaint, whether or not the jump opened
    // anything.
    if (Container* c = Container::instanz())
        if (Datensatzfenster* a = c->aktivesFenster())
            a->update();
}

void Fenster_vorbereiten(Datensatzfenster& f)
{
    // While the program is ending, a window that still loads must not close or save others.
    if (Programm::zustand().programmende)
        return;
    sys::BusyCursor sanduhr;
    // Keeps the user out of a half-loaded window. Whoever opens it has to enable it again, as
    // several branches of dispatch do just before showing it.
    f.setEnabled(false);
    // The window's own name is passed so that it is not closed along with the others.
    Datenbankmodul::Fenster_speichern_schliessen(f.name());
    Speichern_Status(0, -1);
    Ui::Formular_uebersetzen(&f);
    Menue_einstellen(f.name());
    if (Container* c = Container::instanz())
        c->fensterschliesserAktiv(true);
}

void Fenster_schliessen(Datensatzfenster& f)
{
    // Saving comes first, while the window still holds its record; only then is it left and its
    // position stored. Windows that do not offer saving skip this step.
    if (f.bietet(F_Speichern))
        f.Datensatz_speichern();
    f.verlassen();
    Fensterposition_speichern(f);
    Menue_einstellen(QStringLiteral(" "));
}

void Fenster_entladen(const QString& name)
{
    if (name.isEmpty())
        return;
    // The names that may be unloaded. A new window has to be added here too, or unloading it ends
    // in message 39752 even if it has registered its own unloader.
    static const QStringList bekannt{
        QStringLiteral("Addinform"),       QStringLiteral("Bibliothekform"),   QStringLiteral("Adressenform"),
        QStringLiteral("AGalerienform"),   QStringLiteral("Anschreibenform"),  QStringLiteral("Baeumeform"),
        QStringLiteral("Bilderform"),      QStringLiteral("Datenblattform"),   QStringLiteral("Datenblattschnellform"),
        QStringLiteral("Dokumentenform"),  QStringLiteral("Druckausgabeform"), QStringLiteral("Einzelbildform"),
        QStringLiteral("EreignisseForm"),  QStringLiteral("Familienform"),     QStringLiteral("Stammbaumform"),
        QStringLiteral("Galerieform"),     QStringLiteral("Infoform"),         QStringLiteral("Jtageform"),
        QStringLiteral("Kurzeingabeform"), QStringLiteral("Namenform"),        QStringLiteral("Orteform"),
        QStringLiteral("Pruefungform"),    QStringLiteral("Notizenform"),      QStringLiteral("Stichwortform"),
        QStringLiteral("Tipform"),         QStringLiteral("Updateinfo")};
    if (!bekannt.contains(name)) {
        Ui::ask(T(39752).arg(name), Ui::OK, Ui::Stopp, titel());
        return;
    }
    // The library is a category of the add-in window and has no window of its own, so its name
    // unloads Addinform.
    const QString fenster = name == QLatin1String("Bibliothekform") ? QStringLiteral("Addinform") : name;
    // A registered unloader takes the place of the main window's handling. Without one the window
    // is looked for in the main window, and if it is not open nothing happens.
    if (auto it = entlader().find(fenster); it != entlader().end() && *it) {
        (*it)();
        return;
    }
    if (Container* c = Container::instanz())
        if (Datensatzfenster* f = c->fenster(fenster))
            c->fensterEntladen(f);
}

QString Hilfethema(const QString& n)
{
    static const QStringList eigen{"Addinform",
                                   "Adressenform",
                                   "Ankerform",
                                   "Ankerxxform",
                                   "Anschreibenform",
                                   "Baeumeform",
                                   "Bilderform",
                                   "Bildwahlform",
                                   "Datenblattform",
                                   "DB_Internetform",
                                   "DB_Internetabfrageform",
                                   "Dokumentenform",
                                   "Druckausgabeform",
                                   "Einfuehrungform",
                                   "Einstellungenform",
                                   "Einzelbildform",
                                   "Familienform",
                                   "Geschichteform",
                                   "Infoform",
                                   "Kurzeingabeform",
                                   "Namenform",
                                   "Notizenform",
                                   "Orteform",
                                   "Personenform",
                                   "Personform",
                                   "Pfadform",
                                   "Pruefungform",
                                   "Quellenform",
                                   "Stichwortform",
                                   "Tipform",
                                   "FC_Bildform",
                                   "FC_Linienform",
                                   "FC_Optionenform",
                                   "FC_Tafelform",
                                   "FC_Textform"};
    // Windows in this list have a help page of the same name: "Orteform" gives "Orteform.htm".
    if (eigen.contains(n))
        return n + QStringLiteral(".htm");
    // Windows whose page is named differently, sometimes only in its capitals, or shared: the four
    // database windows all lead to "Datenbanken.htm".
    static const QHash<QString, QString> andere{{"Namendatenbankform", "Datenbanken.htm"},
                                                {"Ortedatenbankform", "Datenbanken.htm"},
                                                {"Adressenbankform", "Datenbanken.htm"},
                                                {"Notizendatenbankform", "Datenbanken.htm"},
                                                {"AGalerienform", "AGalerieform.htm"},
                                                {"Container", "Containerform.htm"},
                                                {"Datenblattschnellform", "Schnelleingabeform.htm"},
                                                {"EreignisseForm", "Ereignisseform.htm"},
                                                {"Familieauswahlform", "Familienform.htm"},
                                                {"Galerieform", "Galerienform.htm"},
                                                {"Jtageform", "JTageform.htm"},
                                                {"Personlisteform", "Personenlisteform.htm"},
                                                {"Stammbaumdruckoptionenform", "Freibaumform-Druckoptionen.htm"},
                                                {"Stammbaumform", "Freibaumform.htm"},
                                                {"Stammbaum_wizardForm", "Freibaumform.htm"},
                                                {"Stammbaumausrichtungform", "Freibaumform.htm"},
                                                {"Stammbaumuebersichtform", "Freibaumform.htm"},
                                                {"Freier_Stammbaum", "Freibaumform.htm"},
                                                {"FC_ZorderForm", "Zorderform.htm"},
                                                {"Updateinfo", "Updates.htm"}};
    // Any other name, including an empty one, gets the welcome page, so the help opens for every
    // window.
    return andere.value(n, QStringLiteral("Willkommen.htm"));
}

// One instance for the whole program, handed out by reference: a change made through it is seen by
// all later callers. Until then both values are 1800.
Reserviert& reserviert()
{
    static Reserviert r;
    return r;
}

}  // namespace ZIVIR1
