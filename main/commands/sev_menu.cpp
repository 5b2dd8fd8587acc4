// The command dispatcher: carries out a menu item of the main window or of a context menu by its
// key, through the command table.
#include "sev_menu.h"

#include "befehlstabelle.h"

#include "main/core/ausnahmen.h"
#include "main/core/container.h"
#include "main/onlineclient/onlinemodul.h"

#include "ui/ui.h"

#include <optional>

namespace Sev_Menu {

using ZIVIR1::Befehlsergebnis;

Befehlsergebnis Menue_ausfuehren(const Befehlskontext& kontext, const QString& schluessel)
{
    ZIVIR1::Container* c = kontext.haupt;
    if (c && !c->menueeintrag(schluessel))
        Ui::ask(QStringLiteral("FEHLER, Die Auswahl: '") + schluessel +
                    QStringLiteral("' wurde nicht in der Menüstruktur gefunden"),
                Ui::OK, Ui::Stopp, QStringLiteral("--5--"));
    // A command that fails (a disk or lock error of a write) is reported; its transaction is
    // rolled back and the program goes on.
    Befehlsergebnis e = Befehlsergebnis::Fehler;
    try {
        e = Befehl_verteilen(kontext, schluessel);
    } catch (...) {
        ZIVIR1::Ausnahme_melden();
        return Befehlsergebnis::Fehler;
    }
    if (e != Befehlsergebnis::Ausgefuehrt)
        Ui::ask(QStringLiteral("Der Menüpunkt: ") + schluessel + QStringLiteral(" wurde nicht gefunden."), Ui::OK, Ui::Stopp,
                QStringLiteral("--6--"));
    return e;
}

void Zustaende_setzen(ZIVIR1::Container* c, const QString& buchstaben)
{
    if (!c || !c->menueleiste())
        return;
    for (const Befehl& b : Befehlstabelle())
        if (b.regel)
            c->menueleiste()->setAktiv(b.schluessel, buchstaben.contains(QLatin1Char(b.regel)));
}

void Webseite_oeffnen(const QString& ziel)
{
    QString adresse = ziel;
    Onlinemodul::Webseite_oeffnen(adresse);
}

namespace {
// The core reaches the commands through the installed dispatcher only; here they get what they work
// on: the program state and opening it was installed with, and the main window shown.
class Tabellenverteiler : public ZIVIR1::Befehlsverteiler {
public:
    Tabellenverteiler(Programm::Zustand& zustand, Datenbankmodul::Offen& offen) : m_zustand(zustand), m_offen(offen) {}
    void menue_aufbauen() override { Menue_aufbauen(kontext()); }
    Befehlsergebnis ausfuehren(const QString& schluessel) override { return Menue_ausfuehren(kontext(), schluessel); }
    void zustaende_setzen(const QString& buchstaben) override { Zustaende_setzen(kontext().haupt, buchstaben); }

private:
    // The main window shown: the core keeps it.
    Befehlskontext kontext() const { return {ZIVIR1::Container::instanz(), m_zustand, m_offen}; }
    Programm::Zustand& m_zustand;
    Datenbankmodul::Offen& m_offen;
};
}  // namespace

void Befehle_einsetzen(Programm::Zustand& zustand, Datenbankmodul::Offen& offen)
{
    static std::optional<Tabellenverteiler> v;
    v.emplace(zustand, offen);
    ZIVIR1::Befehlsverteiler_einsetzen(&*v);
}

}  // namespace Sev_Menu
