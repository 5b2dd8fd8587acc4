// The command dispatcher: carries out a menu item of the main window or of a context menu by its
// key.
#include "sev_menu.h"

#include "befehle_stammbaum.h"
#include "menue_befehle.h"

#include "onlinemodul.h"

#include "main/core/bilder.h"

#include "druckausgabeform.h"

#include "main/core/ausnahmen.h"
#include "main/core/befehlsstatus.h"
#include "main/core/container.h"
#include "main/core/datenbank_wechsel.h"
#include "main/core/fenster_aufrufen.h"
#include "genealogy/kekule.h"
#include "main/core/navigation.h"
#include "main/core/datensatzfenster.h"
#include "main/core/satellit.h"
#include "main/core/zeitgeber.h"
#include "main/core/zivir1_datenbank.h"

#include "base/datenbankmodul.h"
#include "base/ini.h"
#include "base/programm.h"
#include "base/sprachemodul.h"
#include "sys/paths.h"
#include "printui/drucker.h"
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

namespace Sev_Menu {

namespace {

using Sprachemodul::T;
QString titel() { return Programm::zustand().titel; }

ZIVIR1::Container* haupt() { return ZIVIR1::Container::instanz(); }

ZIVIR1::Datensatzfenster* aktiv()
{
    ZIVIR1::Container* c = haupt();
    return c ? c->aktivesFenster() : nullptr;
}

// Saves and closes every record window.
void schliessen() { Datenbankmodul::Fenster_speichern_schliessen(QString()); }

// Binary string order of the key ranges ("B_D_5" lies between "B_D_0" and "B_D_99").
bool zwischen(const QString& k, const char* von, const char* bis)
{
    return k.compare(QLatin1String(von)) >= 0 && k.compare(QLatin1String(bis)) <= 0;
}

void enterSenden(QWidget* w)
{
    if (!w)
        return;
    QKeyEvent druck(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
    QApplication::sendEvent(w, &druck);
    QKeyEvent los(QEvent::KeyRelease, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
    QApplication::sendEvent(w, &los);
}

void hardcopy()
{
    ZIVIR1::Container* c = haupt();
    QWidget* w = aktiv() ? static_cast<QWidget*>(aktiv()) : static_cast<QWidget*>(c);
    if (!w)
        return;
    if (!print::printerPresent()) {
        Ui::ask(T(1011), Ui::OK, Ui::Stopp, titel());
        return;
    }
    QPrinter drucker;
    QPainter p;
    if (!p.begin(&drucker)) {
        Ui::ask(T(1011), Ui::OK, Ui::Stopp, titel());
        return;
    }
    const QPixmap bild = w->grab();
    const QRect seite = p.viewport();
    p.drawPixmap(QRect(QPoint(0, 0), bild.size().scaled(seite.size(), Qt::KeepAspectRatio)), bild);
    p.end();
}

void drucken(const QString& schluessel)
{
    ZIVIR1::Container* c = haupt();
    QAction* a = c ? c->MenuBar->item(schluessel) : nullptr;
    if (!a)
        return;
    const QString befehl = a->data().toString().trimmed();
    const QString gross = befehl.toUpper();
    ZIVIR1::Datensatzfenster* f = aktiv();
    if (gross == QLatin1String("DRUCKENTIP")) {
        ZIVIR1::Fenster_entladen(QStringLiteral("Druckausgabeform"));
        ZIVIR1::Druckausgabeform::instanz().drucktip();
        return;
    }
    if (gross == QLatin1String("DRUCKENGALERIE") || gross == QLatin1String("DRUCKENSTAMMBAUM") ||
        gross == QLatin1String("DRUCKENANSCHREIBEN") || gross == QLatin1String("DRUCKENBILD")) {
        // The windows print themselves (the single-picture window through
        // Druckausgabeform::druckenbild).
        if (gross == QLatin1String("DRUCKENBILD") && ZIVIR1::Einzelbild_drucken()) {
            ZIVIR1::Einzelbild_drucken()();
            return;
        }
        if (f && f->bietet(ZIVIR1::F_Drucken))
            f->Datensatz_drucken();
        return;
    }
    if (befehl.isEmpty())
        return;
    // A report program below the program folder, started without arguments; a missing one is named.
    ZIVIR1::Satellit_starten(befehl);
}

void suchen()
{
    ZIVIR1::Datensatzfenster* f = aktiv();
    if (!f)
        return;
    const QString text = Ui::input(T(4071), titel()).value_or(QString());
    const QString n = f->name();
    static const QStringList satzfenster{
        QStringLiteral("Namenform"),      QStringLiteral("Orteform"),      QStringLiteral("Notizenform"),
        QStringLiteral("Stichwortform"),  QStringLiteral("Familienform"),  QStringLiteral("Adressenform"),
        QStringLiteral("Datenblattform"), QStringLiteral("EreignisseForm"), QStringLiteral("Dokumentenform"),
        QStringLiteral("Bilderform")};
    static const QStringList mitEnter{QStringLiteral("Addinform"), QStringLiteral("Baeumeform"),
                                      QStringLiteral("AGalerienform"), QStringLiteral("Datenblattschnellform")};
    if (satzfenster.contains(n)) {
        if (QTabWidget* t = f->Tabulator())
            t->setCurrentIndex(0);
        if (auto* u = f->findChild<QTabWidget*>(QStringLiteral("Unter_Tab")))
            u->setCurrentIndex(0);
        if (QLineEdit* p = f->Presse())
            p->setText(text);
        if (f->bietet(ZIVIR1::F_Filtern))
            f->filtern();
        return;
    }
    if (mitEnter.contains(n)) {
        if (QLineEdit* p = f->Presse()) {
            p->setText(text);
            p->setFocus();
            enterSenden(p);
        }
        return;
    }
    if (n == QLatin1String("Stammbaumform")) {
        // The chart's person list: the text in its search box, Enter, shown modally.
        ZIVIR1::Modal_zeigen({QStringLiteral("Personlisteform"), 0, f->fensterTag(), 0}, [&text](QDialog& d) {
            d.setProperty("Tag", QStringLiteral("Stammbaumform"));
            if (auto* p = d.findChild<QLineEdit*>(QStringLiteral("Presse"))) {
                p->setText(text);
                enterSenden(p);
            }
        });
        return;
    }
    Ui::ask(QStringLiteral("Fehler, Funktion nicht vorhanden:\r") + n, Ui::OK, Ui::KeinSymbol, titel());
}

void markieren(int wert)
{
    const int frage = wert ? 1056 : 1055;
    if (Ui::ask(T(frage), Ui::OKAbbrechen, Ui::Stopp, titel(), 2) != Ui::ErgOK)
        return;
    auto& d = Datenbankmodul::offen().kd;
    if (!d || !d->isOpen())
        return;
    try {
        for (const char* tabelle : {"Daten", "Adressen", "Bilder", "Ereignis", "Dokument", "REferenz", "Ort"})
            d->execute(QStringLiteral("UPDATE %1 SET Marker = ?1").arg(QString::fromLatin1(tabelle)), {db::Value(wert)});
    } catch (const db::Error& e) {
        Ui::ask(e.text, Ui::OK, Ui::Stopp, titel());
    }
}

void letzteDatenbank(const QString& k)
{
    ZIVIR1::Container* c = haupt();
    const QString pfad = INI::lesen(QStringLiteral("KD-Files"), k.right(1), QStringLiteral(" "));
    const int trenn = std::max(pfad.lastIndexOf(QLatin1Char('\\')), pfad.lastIndexOf(QLatin1Char('/')));
    if (trenn >= 0) {
        schliessen();
        ZIVIR1::Datenbank_umschalten(pfad.left(trenn), pfad.mid(trenn + 1));
        try {
            Datenbankmodul::Listennamen_pruefen();
        } catch (const db::Error& e) {
            Ui::ask(e.text, Ui::OK, Ui::Stopp, titel());
        }
        if (c)
            c->Online_Datenbank_verfuegbar();
    }
    if (c) {
        c->ereignis_data_laden();
        c->MENUE_letzte_files_laden();
    }
    ZIVIR1::Jahrestage_suchen();
}

void neuerDatensatz(const QString& k)
{
    static const std::pair<const char*, const char*> fenster[] = {
        {"D_De_P", "Datenblattform"}, {"D_De_E", "EreignisseForm"}, {"D_De_F", "Familienform"},
        {"D_De_N", "Namenform"},      {"D_De_O", "Orteform"},       {"D_De_Do", "Dokumentenform"},
        {"D_De_A", "Adressenform"},   {"D_De_B", "Bilderform"},     {"D_De_R", "Notizenform"},
        {"D_De_S", "Stichwortform"}};
    for (const auto& [schluessel, name] : fenster)
        if (k == QLatin1String(schluessel)) {
            ZIVIR1::Fenster_aufrufen(QString::fromLatin1(name));
            ZIVIR1::Container* c = haupt();
            ZIVIR1::Datensatzfenster* f = c ? c->fenster(QString::fromLatin1(name)) : nullptr;
            if (!f)
                return;
            ZIVIR1::Menue_einstellen(f->name());
            f->repaint();
            if (f->bietet(ZIVIR1::F_Anlegen))
                f->datensatz_anlegen(QString());
            return;
        }
}

void haken_umschalten(const QString& k, bool& jetzt)
{
    ZIVIR1::Container* c = haupt();
    QAction* a = c ? c->MenuBar->item(k) : nullptr;
    if (!a)
        return;
    a->setCheckable(true);
    a->setChecked(!a->isChecked());
    jetzt = a->isChecked();
}

void spracheWechseln(const QString& k)
{
    ZIVIR1::Container* c = haupt();
    QAction* a = c ? c->MenuBar->item(k) : nullptr;
    if (!a)
        return;
    schliessen();
    const QString sprache = a->text();
    Programm::zustand().sprache = sprache;
    Sprachemodul::Qt_Uebersetzung_laden(sprache);
    INI::schreiben(QStringLiteral("Ansicht"), QStringLiteral("Sprache"), sprache);
    c->Elemente_anzeigen();
    Ui::ask(T(392) + QLatin1Char(' ') + sprache, Ui::OK, Ui::Information, titel());
}

void supportmail()
{
    QString adresse;
    Onlinemodul::Supportmail_oeffnen(adresse);
}

void updatemanager()
{
    // The update manager records the check itself, once it has fetched and verified the index.
    ZIVIR1::Fenster_aufrufen(QStringLiteral("Update"));
}

}  // namespace

std::function<bool(const QString&)>& Galeriebefehle()
{
    static std::function<bool(const QString&)> b;
    return b;
}

void Webseite_oeffnen(const QString& ziel)
{
    QString adresse = ziel;
    Onlinemodul::Webseite_oeffnen(adresse);
}

namespace {

void befehl_ausfuehren(const QString& schluessel, const QString& text)
{
    Q_UNUSED(text);
    ZIVIR1::Container* c = haupt();
    const QString& k = schluessel;
    if (c && !c->MenuBar->item(k))
        Ui::ask(QStringLiteral("FEHLER, Die Auswahl: '") + k + QStringLiteral("' wurde nicht in der Menüstruktur gefunden"),
                Ui::OK, Ui::Stopp, QStringLiteral("--5--"));

    // File menu
    if (k.startsWith(QLatin1String("D_De_"))) {
        neuerDatensatz(k);
        return;
    }
    if (k == QLatin1String("D_Da")) {
        Datenbankmodul::Datenbank_anlegen_Dialog();
        return;
    }
    if (k == QLatin1String("D_Doe")) {
        if (c)
            c->Datenbank_oeffnen();
        return;
    }
    if (k == QLatin1String("D_Dat_Ml") || k == QLatin1String("D_Dat_Ma")) {
        markieren(k == QLatin1String("D_Dat_Ma") ? 1 : 0);
        return;
    }
    if (k == QLatin1String("D_Dat_Nav")) {
        ZIVIR1::Navigation_leeren();
        return;
    }
    if (k == QLatin1String("D_IE") || k == QLatin1String("A_E")) {
        ZIVIR1::Fenster_aufrufen(QStringLiteral("Exchangeform"));
        return;
    }
    if (k == QLatin1String("D_T") || k == QLatin1String("A_T")) {
        ZIVIR1::Fenster_aufrufen(QStringLiteral("Toolsform"));
        return;
    }
    if (k.size() == 6 && zwischen(k, "D_DB_0", "D_DB_3")) {
        letzteDatenbank(k);
        return;
    }
    if (k == QLatin1String("D_exit")) {
        if (c && c->online)
            c->online->internet().abbrechen();
        schliessen();
        if (Ui::ask(T(1015), Ui::OKAbbrechen, Ui::Fragezeichen, titel()) == Ui::ErgOK) {
            Programm::zustand().programmende = true;
            if (c)
                c->close();
        }
        return;
    }

    // Edit menu
    ZIVIR1::Datensatzfenster* f = aktiv();
    if (k == QLatin1String("B_N")) {
        ZIVIR1::Toolbar_ButtonClick(QStringLiteral("neu"));
        return;
    }
    if (k == QLatin1String("B_S")) {
        suchen();
        return;
    }
    if (k == QLatin1String("B_M")) {
        if (f && f->Satzmarker() && f->Satzmarker()->isVisible()) {
            f->Satzmarker()->setChecked(!f->Satzmarker()->isChecked());
            if (f->bietet(ZIVIR1::F_Satzmarker))
                f->Satzmarker_MouseUp();
        }
        return;
    }
    if (zwischen(k, "B_D_0", "B_D_99")) {
        drucken(k);
        return;
    }
    if (k == QLatin1String("B_D_aF")) {
        hardcopy();
        return;
    }
    if (k == QLatin1String("B_L")) {
        if (c && c->toolbar->aktiv(QStringLiteral("loeschen")) && f && f->bietet(ZIVIR1::F_Loeschen))
            f->datensatz_loeschen();
        return;
    }

    // Extras menu
    if (k == QLatin1String("E_A")) {
        ZIVIR1::Fenster_aufrufen(QStringLiteral("Anschreibenform"));
        return;
    }
    if (k == QLatin1String("E_P")) {
        ZIVIR1::Fenster_aufrufen(QStringLiteral("Pruefungform"));
        return;
    }
    if (k == QLatin1String("E_Kh")) {
        schliessen();
        bool an = false;
        haken_umschalten(k, an);
        Programm::zustand().kurzhilfe = an ? 1 : 0;
        return;
    }
    if (k == QLatin1String("E_M")) {
        bool an = false;
        haken_umschalten(k, an);
        if (c)
            c->musikspielen(an ? 1 : 0);
        return;
    }
    if (k == QLatin1String("E_O")) {
        ZIVIR1::Fenster_aufrufen(QStringLiteral("Einstellungenform"));
        return;
    }
    if (k == QLatin1String("E_Ue_Kekule")) {
        if (auto& d = Datenbankmodul::offen().kd; d && d->isOpen())
            try {
                ZIVIR1::Kekule_berechnen(*d, ZIVIR1::Startperson());
            } catch (const db::Error& e) {
                Ui::ask(e.text, Ui::OK, Ui::Stopp, titel());
            }
        schliessen();
        Ui::ask(T(403), Ui::OK, Ui::Information, titel());
        return;
    }
    if ((k.size() == 5 && zwischen(k, "E_S_0", "E_S_9")) || (k.size() == 6 && zwischen(k, "E_S_10", "E_S_19"))) {
        spracheWechseln(k);
        return;
    }

    // Add-in menu
    static const std::pair<const char*, const char*> addins[] = {
        {"A_L", "Listenform"}, {"A_S", "Statistikform"}, {"A_I", "Internetform"}, {"A_B", "Bibliothekform"}};
    for (const auto& [schl, name] : addins)
        if (k == QLatin1String(schl)) {
            ZIVIR1::Fenster_aufrufen(QString::fromLatin1(name));
            return;
        }

    // Internet menu
    if (k.startsWith(QLatin1String("I_")) && zwischen(k, "I_1", "I_99") && k.mid(2).toInt() > 0) {
        if (QAction* a = c ? c->MenuBar->item(k) : nullptr)
            Webseite_oeffnen(a->data().toString());
        return;
    }
    if (k == QLatin1String("I_Hp")) {
        Webseite_oeffnen(QStringLiteral("Homepage"));
        return;
    }
    if (k == QLatin1String("I_Su")) {
        Webseite_oeffnen(QStringLiteral("Support"));
        return;
    }

    // Help menu
    static const std::pair<const char*, const char*> hilfe[] = {
        {"H_H", "Hilfe"}, {"H_K", "Filmeform"}, {"H_Hb", "Handbuch"}, {"H_In", "Infoform"}};
    for (const auto& [schl, name] : hilfe)
        if (k == QLatin1String(schl)) {
            ZIVIR1::Fenster_aufrufen(QString::fromLatin1(name));
            return;
        }
    if (k == QLatin1String("H_eMail")) {
        supportmail();
        return;
    }
    if (k == QLatin1String("H_Iu")) {
        updatemanager();
        return;
    }
    if (k == QLatin1String("H_Iv")) {
        if (c && c->online)
            c->online->starten();
        else if (c)
            c->internetdateitimer->start();
        return;
    }
    if (k == QLatin1String("H_Ver")) {
        ZIVIR1::Modal_zeigen({QStringLiteral("Updateinfo"), 0, 0, 0});
        return;
    }

    // Restoring a backup, the batch reworks, the style dialogs of the data sheet's tree and the
    // mark commands of the online windows.
    {
        using Befehl = void (*)();
        static const std::pair<const char*, Befehl> befehle[] = {
            {"D_Dat_S", Sicherung_wiederherstellen},
            {"E_Ue_Datenblaetter", Datenblaetter_ueberarbeiten},
            {"E_Ue_Liste_Datenblaetter", Listennamen_ueberarbeiten},
            {"E_Ue_Namen_loeschen", Namen_loeschen},
            {"R_Menu_Datenblatt_Linie_Ansicht", [] { Stildialog(QStringLiteral("FC_Linienform")); }},
            {"R_Menu_Datenblatt_Tafel_Ansicht", [] { Stildialog(QStringLiteral("FC_Tafelform")); }},
            {"R_Menu_Internetform_Daten", Uploadmarken},
            {"R_Menu_Internetabfrageform_Daten_Alle", [] { Abfragemarken(true); }},
            {"R_Menu_Internetabfrageform_Daten_Keine", [] { Abfragemarken(false); }},
        };
        for (const auto& [schl, befehl] : befehle)
            if (k == QLatin1String(schl)) {
                befehl();
                return;
            }
    }

    // Life-course entries of the data sheet and the events window.
    if (k == QLatin1String("R_Menu_Lebenslauf_Neu") || k == QLatin1String("R_Menu_Lebenslauf_loeschen")) {
        if (f && (f->name() == QLatin1String("Datenblattform") || f->name() == QLatin1String("EreignisseForm"))) {
            if (k.endsWith(QLatin1String("_Neu")) && f->bietet(ZIVIR1::F_LebenslaufAnlegen))
                f->Datensatz_anlegen_Lebenslauf();
            else if (k.endsWith(QLatin1String("_loeschen")) && f->bietet(ZIVIR1::F_LebenslaufLoeschen))
                f->Datensatz_loeschen_Lebenslauf();
        }
        return;
    }

    // Kinds and their styles in the names box of the data sheet.
    if (k.startsWith(QLatin1String("R_Menu_Namen_"))) {
        bool zahl = false;
        const bool schrift = k.startsWith(QLatin1String("R_Menu_Namen_Fonts_"));
        const int n = k.mid(schrift ? 19 : 13).toInt(&zahl);
        if (zahl && f && f->bietet(ZIVIR1::F_Namenarten)) {
            if (schrift && n >= 0 && n <= 8)
                f->Namenschrift_aendern(n);
            else if (!schrift && n >= 0 && n <= 9 && n != 5)
                f->Namenart_waehlen(n);
        }
        if (zahl)
            return;
    }

    // The gallery and chart windows' context commands; a menu of their own has none.
    const bool menue = c && c->MenuBar->menueVon(k);
    if (!menue && k.startsWith(QLatin1String("R_Menu_Galerie")) && Galeriebefehle() && Galeriebefehle()(k))
        return;
    if (!menue && Stammbaumbefehl(k))
        return;

    Ui::ask(QStringLiteral("Der Menüpunkt: ") + k + QStringLiteral(" wurde nicht gefunden."), Ui::OK, Ui::Stopp,
            QStringLiteral("--6--"));
}

}  // namespace

void Menue_ausfuehren(const QString& schluessel, const QString& text)
{
    // A command that fails (a disk or lock error of a write) is reported; its transaction is
    // rolled back and the program goes on.
    try {
        befehl_ausfuehren(schluessel, text);
    } catch (...) {
        ZIVIR1::Ausnahme_melden();
    }
}

}  // namespace Sev_Menu
