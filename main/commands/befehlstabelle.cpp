// The command table: the menus of the main window's menu bar (File, Edit, Extras, Add-ins,
// Internet, Help) and the record windows' context menus, entry by entry in the menus' order.
#include "befehlstabelle.h"

#include "handlungen.h"
#include "menue_befehle.h"

#include "main/core/fenster_aufrufen.h"

#include "base/sprachemodul.h"

#include <QHash>
#include <QSet>

namespace Sev_Menu {

namespace {

// The literals hold umlauts in UTF-8, so they are converted as such and not as Latin-1.
QString S(const char* s)
{
    return QString::fromUtf8(s);
}

// Builds a handler that opens the named window. The lambda keeps the pointer and not a copy of the
// text, so the name has to outlive the table; string literals do.
Handlung fenster(const char* name)
{
    using namespace Handlungen;
    return [name](const Befehlskontext&, const QString&) { return Fenster(name); };
}
// Keeps the bare pointer as fenster does, so the target must be a literal too.
Handlung webseite(const char* ziel)
{
    using namespace Handlungen;
    return [ziel](const Befehlskontext&, const QString&) { return Webseite(ziel); };
}
// Adapts a function that needs no key and returns nothing to the handler signature. The fixed true
// means Befehl_verteilen reports such a command as carried out, whatever happened inside it.
Handlung ohne_schluessel(void (*f)(const Befehlskontext&))
{
    return [f](const Befehlskontext& kontext, const QString&) {
        f(kontext);
        return true;
    };
}

// The window whose own commands take a context entry: the gallery's or the chart's.
Handlung fensterbefehl(const QString& k)
{
    using namespace Handlungen;
    if (k.startsWith(QLatin1String("R_Menu_Galerie")))
        return Galerie;
    if (k.startsWith(QLatin1String("R_Menu_Stbaum")) || k.startsWith(QLatin1String("R_Menu_StZivir")))
        return Stammbaum;
    // An empty handler marks a row that does nothing by itself; Befehl_verteilen answers
    // Ohne_Befehl for it.
    return {};
}

// Binary string order of the key ranges ("B_D_5" lies between "B_D_0" and "B_D_99").
bool zwischen(const QString& k, const char* von, const char* bis)
{
    // Both ends are included. Length plays no part in this order, so "B_D_100" lies inside the
    // range as well, while "B_D_aF" lies outside because "a" sorts after "9".
    return k.compare(QLatin1String(von)) >= 0 && k.compare(QLatin1String(bis)) <= 0;
}

// Appends rows to the table in the order of the calls, which is the order of the menus. The adding
// methods return a reference to the new row so that rarer fields can be set on the spot. That
// reference is good only until the next row is added, since the vector may then move its elements.
class Zeilen {
public:
    explicit Zeilen(std::vector<Befehl>& v) : m_v(v) {}

    Befehl& menue(const char* k, int text) { return neu(Art::Menue, QString(), S(k), text); }
    // Opens a context menu: a row without a parent whose key the following entries name as theirs.
    // Title 0 means no caption number.
    Befehl& kontext(const QString& k, int titel = 0) { return neu(Art::Kontext, QString(), k, titel); }
    // Adds a command row below the row whose key is `eltern`. The parent is named by key only and
    // is not checked here, so a mistyped one goes unnoticed.
    Befehl& eintrag(const QString& eltern, const QString& k, int text, Handlung h = {}, const char* icon = "",
                    const QString& hilfe = QString())
    {
        Befehl& b = neu(Art::Eintrag, eltern, k, text);
        // Without a handler of its own the row gets the one its key prefix selects. That is why
        // the gallery and chart menus below can pass {} throughout, while other keys passed with
        // {} stay without a command.
        b.handlung = h ? std::move(h) : fensterbefehl(k);
        b.icon = S(icon);
        b.hilfe = hilfe;
        return b;
    }
    Befehl& eintrag(const QString& eltern, const QString& k, const QString& wort, Handlung h = {}, const char* icon = "")
    {
        // Text number 0 makes Beschriftung use the fixed word, which is filled in on the next
        // line.
        Befehl& b = eintrag(eltern, k, 0, std::move(h), icon);
        b.wort = wort;
        return b;
    }
    // A separator with a key can be addressed by that key; one without stays out of the index that
    // Befehl_finden uses.
    void trenner(const QString& eltern, const QString& k = QString()) { neu(Art::Trenner, eltern, k, 0); }
    // Adds a keyless row of a special kind below a parent, marking the place of entries that are
    // not listed in the table.
    void art(Art a, const QString& eltern) { neu(a, eltern, QString(), 0); }

    // The recurring blocks of the chart's and the gallery's context menus, below the entry p.
    void layoutblock(const QString& p, bool mitAendernIcon = true)
    {
        // The submenu key is formed from p, so p "R_Menu_Stbaum_Text" gives
        // "R_Menu_Stbaum_Text_Layout" and, below it, "R_Menu_Stbaum_Text_Layout_Kopieren". The key
        // prefix of p therefore also decides which window's handler these rows get.
        const QString l = p + QStringLiteral("_Layout");
        eintrag(p, l, 4610, {}, "prop");
        eintrag(l, l + QStringLiteral("_Aendern"), 7907, {}, mitAendernIcon ? "prop" : "");
        eintrag(l, l + QStringLiteral("_Standart"), 7908);
        trenner(l);
        eintrag(l, l + QStringLiteral("_Kopieren"), 7914, {}, "copy");
        eintrag(l, l + QStringLiteral("_GRP_uebertragen"), 7919, {}, "uebertragen");
    }
    // With `kopftext` the submenu is headed by that fixed word, otherwise by text 7921; keys and
    // inner entries are the same either way.
    void ordnungsblock(const QString& p, const QString& kopftext = QString())
    {
        const QString z = p + QStringLiteral("_ZOrder");
        if (kopftext.isEmpty())
            eintrag(p, z, 7921, {}, "vordergrund");
        else
            eintrag(p, z, kopftext, {}, "vordergrund");
        eintrag(z, z + QStringLiteral("_Hintergrund"), 7922, {}, "hintergrund");
        eintrag(z, z + QStringLiteral("_Vordergrund"), 7923, {}, "vordergrund");
        trenner(z);
        eintrag(z, z + QStringLiteral("_Einstellen"), 7924);
    }
    void groessenblock(const QString& p)
    {
        const QString g = p + QStringLiteral("_Groesse");
        eintrag(p, g, 7929);
        // These entries hang below the size submenu, yet their keys continue p and not g:
        // "R_Menu_Stbaum_Tafel_kopiere_Groesse". The picture block below does it the other way
        // round and continues g.
        eintrag(g, p + QStringLiteral("_kopiere_Groesse"), 7914, {}, "copy");
        eintrag(g, p + QStringLiteral("_uebertrage_Groesse"), 7919, {}, "uebertragen");
        trenner(g);
        eintrag(g, p + QStringLiteral("_min_Groesse"), 7925);
    }
    void bildgroessenblock(const QString& p)
    {
        const QString g = p + QStringLiteral("_Groesse");
        eintrag(p, g, 7929);
        eintrag(g, g + QStringLiteral("_optimal"), 7928);
        trenner(g);
        // The caption is padded to three characters so that the percentages line up, " 70%" under
        // "100%"; the key takes the bare number, "_Groesse_70".
        for (const char* pz : {"100", "70", "50", "30", "10"})
            eintrag(g, g + QLatin1Char('_') + QLatin1String(pz), QStringLiteral("%1%").arg(QLatin1String(pz), 3));
    }
    // Header, text and picture menus of the gallery and the chart: edit entry, blocks, delete.
    void objektmenue(const char* schluessel, int titel, int edittext, bool bild)
    {
        // Builds a whole object menu from one key. `bild` chooses the fixed picture sizes in place
        // of the copy-and-transfer size block, and drops the icon from the layout's change entry.
        const QString p = S(schluessel);
        kontext(p, titel);
        eintrag(p, p + QStringLiteral("_Edit"), edittext);
        trenner(p);
        layoutblock(p, !bild);
        ordnungsblock(p);
        if (bild)
            bildgroessenblock(p);
        else
            groessenblock(p);
        trenner(p);
        eintrag(p, p + QStringLiteral("_Loeschen"), 68, {}, "delete");
    }

private:
    // The one place where rows are created, so the vector's order is exactly the order of the
    // calls.
    Befehl& neu(Art a, const QString& eltern, const QString& k, int text)
    {
        Befehl b;
        b.art = a;
        b.eltern = eltern;
        b.schluessel = k;
        b.text = text;
        m_v.push_back(std::move(b));
        // The reference is taken after the push, because adding the row may have moved the whole
        // vector.
        return m_v.back();
    }
    std::vector<Befehl>& m_v;
};

// Fills the menu bar's rows. Unlike the gallery and chart keys, these short keys match no window
// prefix, so a command here needs its handler given explicitly.
void hauptmenues(Zeilen& z)
{
    using namespace Handlungen;
    const QString CRLF = QStringLiteral("\r\n");
    // File
    z.menue("D", 200);
    z.eintrag("D", "D_De", 250);
    // Runs in step with neuHilfe below: both have eleven places, and place six, with number 0, is
    // the separator. An entry added to one list must be added to the other at the same position,
    // or the help texts shift against the commands.
    const std::pair<const char*, int> neue[] = {{"D_De_P", 204}, {"D_De_E", 205}, {"D_De_F", 206},  {"D_De_N", 207},
                                                {"D_De_O", 208}, {"", 0},         {"D_De_Do", 212}, {"D_De_A", 202},
                                                {"D_De_B", 203}, {"D_De_R", 209}, {"D_De_S", 210}};
    const char* neuHilfe[] = {"Legt eine neue Person an.",
                              "Legt ein neues Ereignis an.",
                              "Legt eine neue Familie an.",
                              "Legt eine neue Namensdefinition an.",
                              "Legt einen neuen Ort an.",
                              "",
                              "Legt ein neues Dokument bzw. Urkunde an.",
                              "Legt eine neue Adresse an.",
                              "Legt ein neues Bild mit möglicher Multimediaverknüpfung an.",
                              "Legt eine neue Referenz an.",
                              "Legt eine neues Stichwort an."};
    // All of these rows share one handler, which tells them apart by the key it is given.
    for (std::size_t i = 0; i < std::size(neue); ++i)
        if (neue[i].second == 0)
            z.trenner("D_De");
        else
            z.eintrag("D_De", S(neue[i].first), neue[i].second, neuer_Datensatz, "Neu", S(neuHilfe[i]));
    z.eintrag("D", "D_Da", 223, Datenbank_anlegen, "Neu", S("Legt eine neue Datenbank an und öffnet diese."));
    z.eintrag("D", "D_Doe", 214, Datenbank_oeffnen, "open", S("Öffnet eine existierende Datenbank."));
    z.eintrag("D", "D_Dat", 221);
    z.eintrag("D_Dat", "D_Dat_S", 386, ohne_schluessel(Sicherung_wiederherstellen), "",
              S("Öffnet gewählte Backupdatei") + CRLF + S("und stellt Daten wieder her."));
    z.eintrag("D_Dat", "D_Dat_Ml", 220, markieren, "", S("Alle Markierungen von Datensätzen entfernen."));
    z.eintrag("D_Dat", "D_Dat_Ma", 222, markieren, "", S("Alle Datensätze markieren."));
    // The help text is set through the returned reference within the same statement, before
    // another row can invalidate it.
    z.eintrag("D_Dat", "D_Dat_Nav", 231, Navigation_leeren, "delete").hilfetext = 231;
    z.trenner("D");
    z.eintrag("D", "D_IE", 216, fenster("Exchangeform"), "",
              S("Datenbank importieren / exportieren") + CRLF + S("z.B. in GEDCOM"));
    z.eintrag("D", "D_T", 217, fenster("Toolsform"), "", S("Zeigt verfügbare Tools zum Programm."));
    z.trenner("D", "D_T_leer");
    // Four rows with a blank caption and fixed keys, so the table itself holds places for the last
    // databases but no names.
    for (const char* k : {"D_DB_0", "D_DB_1", "D_DB_2", "D_DB_3"})
        z.eintrag("D", S(k), QStringLiteral(" "), letzte_Datenbank);
    z.trenner("D");
    z.eintrag("D", "D_exit", 218, beenden, "exit").kuerzel = QKeySequence(Qt::ALT | Qt::Key_F4);

    // Edit: enabled by the active window's command letters
    z.menue("B", 211);
    // The letter links the row to the command letters of the active window; D, F, L, M and N are
    // used in this menu.
    z.eintrag("B", "B_N", 201, neu, "Neu", S("Legt im geöffneten Fenster einen neuen Datensatz an.")).regel = 'N';
    z.eintrag("B", "B_S", 252, suchen, "find", S("Datensatz im geöffneten Fenster suchen.")).regel = 'F';
    {
        Befehl& b = z.eintrag("B", "B_M", 254, Satzmarker, "mark");
        b.hilfetext = 8085;
        b.regel = 'M';
    }
    // It has no handler since the hard copy row lies below it. The numbered keys of the print list
    // have no rows here and are served by the first family in Befehlsfamilien.
    z.eintrag("B", "B_D", 270, {}, "print").regel = 'D';
    // the print list's entries and the hard copy after them come with the command states
    z.eintrag("B_D", "B_D_aF", 288, Hardcopy).vom_befehlsstand = true;
    z.trenner("B");
    z.eintrag("B", "B_L", 253, loeschen, "loeschen",
              S("Löscht den aktuell markierten Datensatz aus der Datenbank. Mögliche Verknüpfungen gehen verloren."))
        .regel = 'L';

    // Extras
    z.menue("E", 380);
    z.eintrag("E", "E_A", 325, fenster("Anschreibenform"), "",
              S("Unterstützung für Anschreiben an Archive, Vereine, Kirchen etc."));
    z.eintrag("E", "E_P", 388, fenster("Pruefungform"), "",
              S("Umfangreiche Prüfung der Datenbank auf mögliche Eingabefehler und Unstimmigkeiten."));
    z.trenner("E");
    // A checkable entry: `haken` names the setting, and the handler is the command that goes with
    // it.
    z.eintrag("E", "E_Kh", 383, Kurzhilfe, "", S("Zeigt zu Funktionen&Buttons eine kurze Hilfe an.")).haken =
        QStringLiteral("Kurzhilfe");
    z.eintrag("E", "E_M", 382, Musik, "", S("Soll Musik aus dem Ordner Musik im Programmverzeichnis gespielt werden?")).haken =
        QStringLiteral("Musikstart");
    z.trenner("E");
    z.eintrag("E", "E_Ue", 393);
    z.eintrag("E_Ue", "E_Ue_Kekule", 396, Kekule);
    z.eintrag("E_Ue", "E_Ue_Datenblaetter", 415, ohne_schluessel(Datenblaetter_ueberarbeiten));
    z.eintrag("E_Ue", "E_Ue_Liste_Datenblaetter", 399, ohne_schluessel(Listennamen_ueberarbeiten));
    z.eintrag("E_Ue", "E_Ue_Namen_loeschen", 400, ohne_schluessel(Namen_loeschen));
    z.eintrag("E", "E_O", 384, fenster("Einstellungenform"), "prop", S("Grundsätzliche Einstellungen zum Programm."));
    // The placeholder row on the next line makes this entry a parent. Choosing a language arrives
    // as "E_S_0" and so on, keys without a row that the languages family takes.
    z.eintrag("E", "E_S", 387, {}, "", S("Verfügbare Sprachen zum Programm."));
    z.art(Art::Sprachen, QStringLiteral("E_S"));

    // Add-ins
    z.menue("A", 410);
    z.eintrag("A", "A_L", 411, fenster("Listenform"), "", S("Übersicht aller verfügbaren Add-Ins zum Ausdruck der Daten."));
    z.eintrag("A", "A_S", 412, fenster("Statistikform"), "",
              S("Übersicht aller verfügbaren Add-Ins zur statistischen Auswertung der Daten."));
    z.eintrag("A", "A_I", 409, fenster("Internetform"), "",
              S("Übersicht aller verfügbaren Add-Ins zur Veröffentlichung Ihrer Daten im Internet."));
    // Opens the same window as "D_IE" in the File menu. The keys have to differ, because the index
    // holds one row per key.
    z.eintrag("A", "A_E", 413, fenster("Exchangeform"), "",
              S("Datenbank importieren / exportieren") + CRLF + S("z.B. in GEDCOM"));
    z.trenner("A");
    z.eintrag("A", "A_B", 330, fenster("Bibliothekform"), "",
              S("Übersicht aller verfügbaren Hilfetexte zur Dovirazazidora und zum Programm."));
    z.eintrag("A", "A_T", 217, fenster("Toolsform"), "", S("Zeigt verfügbare Tools zum Programm."));

    // Internet: the links file's entries, then the maker's pages
    z.menue("I", 409);
    // The numbered links "I_1" onward have no rows and go to the links family, whereas the two
    // pages below are ordinary rows and are found before the families are asked.
    z.art(Art::Links, QStringLiteral("I"));
    z.eintrag("I", "I_Hp", 397, webseite("Homepage"), "", S("Link zur Homepage des Anbieters.")).tag = QStringLiteral("Homepage");
    z.eintrag("I", "I_Su", 389, webseite("Support"), "", S("Link zur Supportseite des Anbieters.")).tag =
        QStringLiteral("Support");

    // Help
    z.menue("H", 390);
    {
        // F1 is handled by the main window for every window; the shortcut is shown only.
        Befehl& b = z.eintrag("H", "H_H", 391, fenster("Hilfe"), "help", S("Öffnet die ausführliche Programmhilfe"));
        b.kuerzel = QKeySequence(Qt::Key_F1);
        b.kuerzel_nur_anzeige = true;
    }
    z.eintrag("H", "H_K", 394, fenster("Filmeform"), "filme", S("Zeigt die verfügbaren Kurzfilme zum Programm."));
    z.eintrag("H", "H_Hb", 402, fenster("Handbuch"), "Handbuch", S("Öffnet das Handbuch (PDF-File)."));
    z.trenner("H");
    z.eintrag("H", "H_eMail", 153, Supportmail, "",
              S("Supportanfrage per eMail schicken.") + CRLF + S("Hierzu wird Ihr Standart eMail Programm geöffnet."));
    z.eintrag("H", "H_Iu", 398, Updatemanager, "",
              S("Prüft über das Internet auf Updates.") + CRLF + S("Hierzu ist eine aktive Internet-") + CRLF +
                  S("Verbindung notwendig."));
    z.eintrag("H", "H_Iv", 408, Versionsabfrage).hilfetext = 414;
    z.trenner("H", "H_leer");
    z.eintrag("H", "H_In", 334, fenster("Infoform"), "", S("Zeigt Ihnen die aktuelle Versionsnummer etc. zum Programm"));
    // Written as a lambda because the window is opened through Modal_zeigen with parameters, which
    // the helper fenster does not offer.
    z.eintrag(
        "H", "H_Ver", 404,
        [](const Befehlskontext&, const QString&) {
            ZIVIR1::Modal_zeigen({QStringLiteral("Updateinfo"), 0, 0, 0});
            return true;
        },
        "", S("Infos zu Updates, Bugfixes und Versionen von Kindrel und Programmteilen."));
}

// Every key here begins with "R_Menu_Galerie", so each entry passed with {} gets the gallery
// handler, and the gallery window decides by key what to do.
void galeriemenues(Zeilen& z)
{
    using namespace Handlungen;
    z.kontext("R_Menu_Galerie");
    z.eintrag("R_Menu_Galerie", "R_Menu_Galerie_Editiermodus", 7902, {}, "edit");

    z.kontext("R_Menu_Galerie_Edit", 126);
    z.eintrag("R_Menu_Galerie_Edit", "R_Menu_Galerie_Optionen", 4601, {}, "prop");
    z.eintrag("R_Menu_Galerie_Edit", "R_Menu_Galerie_Galerie", 126);
    z.eintrag("R_Menu_Galerie_Galerie", "R_Menu_Galerie_Namen_aendern", 7915);
    z.eintrag("R_Menu_Galerie_Galerie", "R_Menu_Galerie_Kopieren", 7916);
    // The two entries below make this a submenu, so the gallery handler it receives here is taken
    // away again in tabelle_anlegen. The same happens to the delete entry further down.
    z.eintrag("R_Menu_Galerie_Kopieren", "R_Menu_Galerie_Kopieren_Person", 7917);
    z.eintrag("R_Menu_Galerie_Kopieren", "R_Menu_Galerie_Kopieren_Familie", 7918);
    z.trenner("R_Menu_Galerie_Edit");
    z.eintrag("R_Menu_Galerie_Edit", "R_Menu_Galerie_Loeschen", 68, {}, "delete");
    z.eintrag("R_Menu_Galerie_Loeschen", "R_Menu_Galerie_Loeschen_ganz", 126, {}, "delete");
    z.eintrag("R_Menu_Galerie_Loeschen", "R_Menu_Galerie_Loeschen_Seite", 123, {}, "delete");
    z.eintrag("R_Menu_Galerie_Loeschen", "R_Menu_Galerie_Loeschen_Eintraege", 143, {}, "delete");
    z.trenner("R_Menu_Galerie_Edit");
    z.eintrag("R_Menu_Galerie_Edit", "R_Menu_Galerie_Editiermodus_exit", 7920, {}, "exit");

    // Three object menus from one pattern. The last argument is true for pictures only and selects
    // their size list.
    z.objektmenue("R_Menu_Galerie_Header", 112, 7939, false);
    z.objektmenue("R_Menu_Galerie_Bild", 121, 7930, true);
    z.objektmenue("R_Menu_Galerie_Text", 7232, 7939, false);
}

// Two key prefixes are in use, "R_Menu_Stbaum" and "R_Menu_StZivir". Both lead to the chart
// handler, so a new key must start with one of them or it ends up without a command.
void stammbaummenues(Zeilen& z)
{
    using namespace Handlungen;
    z.kontext("R_Menu_Stbaum");
    z.eintrag("R_Menu_Stbaum", "R_Menu_Stbaum_Person_suchen", 7901, {}, "fernglas");
    z.trenner("R_Menu_Stbaum");
    z.eintrag("R_Menu_Stbaum", "R_Menu_Stbaum_Editiermodus", 7902, {}, "edit");

    z.kontext("R_Menu_Stbaum_Edit", 7903);
    z.eintrag("R_Menu_Stbaum_Edit", "R_Menu_Stbaum_Markieren", 7909);
    // Nesting follows the first argument and not the wording of the key: this "Tafel_markieren"
    // key lies below "Markieren" in the edit menu, not below the box menu's "Tafel_markieren"
    // entry.
    z.eintrag("R_Menu_Stbaum_Markieren", "R_Menu_Stbaum_Tafel_markieren_Frauen", 7910);
    z.eintrag("R_Menu_Stbaum_Markieren", "R_Menu_Stbaum_Tafel_markieren_Maenner", 7911);
    z.trenner("R_Menu_Stbaum_Markieren");
    z.eintrag("R_Menu_Stbaum_Markieren", "R_Menu_Stbaum_markieren_alle_Tafeln", 7912);
    z.trenner("R_Menu_Stbaum_Edit");
    z.eintrag("R_Menu_Stbaum_Edit", "R_Menu_Stbaum_Optionen", 4601, {}, "prop");
    z.eintrag("R_Menu_Stbaum_Edit", "R_Menu_Stbaum_Stammbaum", 7903);
    z.eintrag("R_Menu_Stbaum_Stammbaum", "R_Menu_Stbaum_Namen_aendern", 7915);
    z.eintrag("R_Menu_Stbaum_Stammbaum", "R_Menu_Stbaum_Kopieren", 7916);
    z.eintrag("R_Menu_Stbaum_Kopieren", "R_Menu_Stbaum_Kopieren_Person", 7917);
    z.eintrag("R_Menu_Stbaum_Kopieren", "R_Menu_Stbaum_Kopieren_Familie", 7918);
    z.trenner("R_Menu_Stbaum_Stammbaum");
    // Has no entries below it, so it keeps its handler, unlike the gallery's delete entry, which
    // opens a submenu.
    z.eintrag("R_Menu_Stbaum_Stammbaum", "R_Menu_Stbaum_Loeschen", 68, {}, "delete");
    z.trenner("R_Menu_Stbaum_Edit");
    z.eintrag("R_Menu_Stbaum_Edit", "R_Menu_Stbaum_Editiermodus_exit", 7920, {}, "exit");

    z.kontext("R_Menu_StZivir_Edit", 7903);
    z.eintrag("R_Menu_StZivir_Edit", "R_Menu_StZivir_Optionen", 4601, {}, "prop");
    z.eintrag("R_Menu_StZivir_Edit", "R_Menu_StZivir_Vorlage_Aendern", 7236);
    z.trenner("R_Menu_StZivir_Edit");
    z.eintrag("R_Menu_StZivir_Edit", "R_Menu_StZivir_Editiermodus_exit", 7920, {}, "exit");

    z.objektmenue("R_Menu_Stbaum_Text", 7232, 7939, false);

    z.kontext("R_Menu_Stbaum_Header");

    const QString t = QStringLiteral("R_Menu_Stbaum_Tafel");
    z.kontext(t, 7905);
    z.eintrag(t, "R_Menu_Stbaum_Tafel_erstellen", 7904);
    z.eintrag("R_Menu_Stbaum_Tafel_erstellen", "R_Menu_Stbaum_Tafel_erstellen_Eltern", 2354);
    z.eintrag("R_Menu_Stbaum_Tafel_erstellen", "R_Menu_Stbaum_Tafel_erstellen_Kinder", 2356);
    z.eintrag("R_Menu_Stbaum_Tafel_erstellen", "R_Menu_Stbaum_Tafel_erstellen_Ehepartner", 2355);
    z.trenner("R_Menu_Stbaum_Tafel_erstellen");
    z.eintrag("R_Menu_Stbaum_Tafel_erstellen", "R_Menu_Stbaum_Tafel_erstellen_Linien", 7931);
    z.eintrag(t, "R_Menu_Stbaum_Tafel_markieren", 7909);
    z.eintrag("R_Menu_Stbaum_Tafel_markieren", "R_Menu_Stbaum_Tafel_markieren_Eltern", 7932);
    z.eintrag("R_Menu_Stbaum_Tafel_markieren", "R_Menu_Stbaum_Tafel_markieren_Kinder", 7933);
    z.trenner("R_Menu_Stbaum_Tafel_markieren");
    z.eintrag("R_Menu_Stbaum_Tafel_markieren", "R_Menu_Stbaum_Tafel_markieren_Vorfahren", 7934);
    z.eintrag("R_Menu_Stbaum_Tafel_markieren", "R_Menu_Stbaum_Tafel_markieren_Nachfahren", 7935);
    z.trenner(t);
    z.layoutblock(t);
    // Headed by the fixed word instead of a text number, so this caption does not pass through the
    // language texts.
    z.ordnungsblock(t, QStringLiteral("Reihenfolge"));
    z.eintrag(t, "R_Menu_Stbaum_Tafel_Verknuepfung", 67);
    z.eintrag("R_Menu_Stbaum_Tafel_Verknuepfung", "R_Menu_Stbaum_Tafel_Verknuepfung_Ankerpunkte", 7936);
    z.trenner("R_Menu_Stbaum_Tafel_Verknuepfung");
    z.eintrag("R_Menu_Stbaum_Tafel_Verknuepfung", "R_Menu_Stbaum_Tafel_Verknuepfung_Edit", 7937);
    z.groessenblock(t);
    z.eintrag(t, "R_Menu_Stbaum_Tafel_Ausrichtung", 7938, {}, "ausrichtung");
    z.eintrag(t, "R_Menu_Stbaum_Tafel_Tafeltext", 7944);
    z.trenner(t);
    z.eintrag(t, "R_Menu_Stbaum_Tafel_Loeschen", 68, {}, "delete");

    const QString s = QStringLiteral("R_Menu_StZivir_Tafel");
    // Has to equal the key layoutblock builds from s, that is s plus "_Layout". Otherwise the rows
    // added to l below would name a parent that has no entry.
    const QString l = QStringLiteral("R_Menu_StZivir_Tafel_Layout");
    const QString o = QStringLiteral("R_Menu_StZivir_Tafel_Layout_ZOrder");
    z.kontext(s, 7905);
    z.eintrag(s, "R_Menu_StZivir_Tafel_erstellen_Eltern", 7940, {}, "Neu");
    z.eintrag(s, "R_Menu_StZivir_Tafel_Markieren", 7909);
    z.eintrag("R_Menu_StZivir_Tafel_Markieren", "R_Menu_StZivir_Tafel_Markieren_Eltern", 7932);
    z.layoutblock(s);
    // Continues the layout submenu that layoutblock has just filled, so in this menu order, anchor
    // points and alignment sit inside the layout submenu and not beside it as in the menu above.
    z.trenner(l);
    z.eintrag(l, o, QStringLiteral("Reihenfolge"), {}, "vordergrund");
    z.eintrag(o, o + QStringLiteral("_Hintergrund"), 7922, {}, "hintergrund");
    z.eintrag(o, o + QStringLiteral("_Vordergrund"), 7923, {}, "vordergrund");
    z.trenner(o);
    z.eintrag(o, o + QStringLiteral("_Einstellen"), 7924);
    z.eintrag(l, "R_Menu_StZivir_Tafel_Verknuepfung_Ankerpunkte", 7936);
    z.eintrag(l, "R_Menu_StZivir_Tafel_Layout_Ausrichtung", 7938, {}, "ausrichtung");
    z.trenner(s);
    z.eintrag(s, "R_Menu_StZivir_Tafel_Loeschen", 68, {}, "delete");

    z.objektmenue("R_Menu_Stbaum_Bild", 121, 7930, true);

    z.kontext("R_Menu_Stbaum_Linie", 7927);
    z.eintrag("R_Menu_Stbaum_Linie", "R_Menu_Stbaum_Linie_Ansicht", 4610, {}, "prop");
    z.trenner("R_Menu_Stbaum_Linie");
    z.eintrag("R_Menu_Stbaum_Linie", "R_Menu_Stbaum_Linie_Ansicht_reset", 7926);
    z.eintrag("R_Menu_Stbaum_Linie", "R_Menu_Stbaum_Linie_Loeschen", 68, {}, "delete");
}

// These keys belong to neither window prefix, so the commands bring their own handlers; a
// forgotten one would leave the entry without effect.
void satzfenstermenues(Zeilen& z)
{
    using namespace Handlungen;
    z.kontext("R_Menu_Datenblatt_Linie");
    // The line and the box entry differ only in the name of the style dialog they pass on, hence
    // the small lambdas around Stildialog.
    z.eintrag(
        "R_Menu_Datenblatt_Linie", "R_Menu_Datenblatt_Linie_Ansicht", 4610,
        [](const Befehlskontext& kontext, const QString&) {
            Stildialog(kontext, QStringLiteral("FC_Linienform"));
            return true;
        },
        "prop");
    z.kontext("R_Menu_Datenblatt_Tafel");
    z.eintrag(
        "R_Menu_Datenblatt_Tafel", "R_Menu_Datenblatt_Tafel_Ansicht", 4610,
        [](const Befehlskontext& kontext, const QString&) {
            Stildialog(kontext, QStringLiteral("FC_Tafelform"));
            return true;
        },
        "prop");

    z.kontext("R_Menu_Internetform");
    z.eintrag("R_Menu_Internetform", "R_Menu_Internetform_Daten", 229, ohne_schluessel(Uploadmarken));
    z.kontext("R_Menu_Internetabfrageform");
    // Both entries call Abfragemarken, the first with true and the second with false.
    z.eintrag("R_Menu_Internetabfrageform", "R_Menu_Internetabfrageform_Daten_Alle", 229,
              [](const Befehlskontext& kontext, const QString&) {
                  Abfragemarken(kontext, true);
                  return true;
              });
    z.eintrag("R_Menu_Internetabfrageform", "R_Menu_Internetabfrageform_Daten_Keine", 232,
              [](const Befehlskontext& kontext, const QString&) {
                  Abfragemarken(kontext, false);
                  return true;
              });

    z.kontext("R_Menu_Namen", 73);
    // The number in the key tells the shared handler which kind was meant, so keys keep their
    // number wherever they stand: kind 6 comes before 7 here. Number 0 in the second field marks
    // the separator, and no row has the key "R_Menu_Namen_5".
    const std::pair<const char*, int> namen[] = {{"R_Menu_Namen_0", 110}, {"R_Menu_Namen_1", 111}, {"R_Menu_Namen_2", 118},
                                                 {"R_Menu_Namen_3", 112}, {"R_Menu_Namen_4", 113}, {"", 0},
                                                 {"R_Menu_Namen_6", 117}, {"R_Menu_Namen_7", 114}, {"R_Menu_Namen_8", 115},
                                                 {"R_Menu_Namen_9", 116}};
    for (const auto& [k, n] : namen)
        if (n == 0)
            z.trenner("R_Menu_Namen");
        else
            z.eintrag("R_Menu_Namen", S(k), n, Namen);
    z.trenner("R_Menu_Namen");
    z.eintrag("R_Menu_Namen", "R_Menu_Namen_Fonts", 119);
    // Captions by index i, in an order of their own: "R_Menu_Namen_Fonts_3" shows text 113, while
    // "R_Menu_Namen_3" above shows 112. The two lists can't be merged.
    const int schriften[] = {110, 111, 118, 113, 114, 115, 116, 117, 118};
    for (int i = 0; i < 9; ++i)
        z.eintrag("R_Menu_Namen_Fonts", QStringLiteral("R_Menu_Namen_Fonts_%1").arg(i), schriften[i], Namen);

    z.kontext("R_Menu_Lebenslauf");
    z.eintrag("R_Menu_Lebenslauf", "R_Menu_Lebenslauf_Neu", 8035, Lebenslauf, "Neu");
    z.eintrag("R_Menu_Lebenslauf", "R_Menu_Lebenslauf_loeschen", 8036, Lebenslauf, "delete");
}

// Builds the table once. The four calls set the overall order, and the pass over the finished rows
// has to come last, since a row can become a parent through any later row.
std::vector<Befehl> tabelle_anlegen()
{
    std::vector<Befehl> v;
    Zeilen z(v);
    hauptmenues(z);
    galeriemenues(z);
    stammbaummenues(z);
    satzfenstermenues(z);
    // An entry other entries lie in opens its submenu and carries nothing out, as a menu does.
    QSet<QString> eltern;
    // Collects the parent keys first. Menu and context rows contribute an empty string, which
    // matches only keyless rows such as separators, and those have no handler to lose.
    for (const Befehl& b : v)
        eltern.insert(b.eltern);
    // Takes the handler from parents. "R_Menu_Galerie_Kopieren" got the gallery handler through
    // its prefix and loses it here, because the person and family copies lie below it.
    for (Befehl& b : v)
        if (eltern.contains(b.schluessel))
            b.handlung = {};
    return v;
}

// R_Menu_Namen_<n> and R_Menu_Namen_Fonts_<n>: a number after the prefix.
bool namenart(const QString& k)
{
    // The prefixes are 13 and 19 characters long. "R_Menu_Namen_Fonts_4" leaves "4" and passes;
    // "R_Menu_Namen_Fonts" leaves "Fonts", which is no number, and fails.
    if (!k.startsWith(QLatin1String("R_Menu_Namen_")))
        return false;
    bool zahl = false;
    k.mid(k.startsWith(QLatin1String("R_Menu_Namen_Fonts_")) ? 19 : 13).toInt(&zahl);
    return zahl;
}

}  // namespace

// Built on the first call and constant afterwards. Befehl_finden relies on that, as it keeps
// pointers to the rows.
const std::vector<Befehl>& Befehlstabelle()
{
    static const std::vector<Befehl> t = tabelle_anlegen();
    return t;
}

// Serves keys that have no row of their own, by pattern. Befehl_verteilen goes through the list in
// order and takes the first match. A links key must also have a positive number after "I_", so
// "I_1x" is refused although it lies inside the string range.
const std::vector<Befehlsfamilie>& Befehlsfamilien()
{
    using namespace Handlungen;
    static const std::vector<Befehlsfamilie> f{
        {"print list", [](const QString& k) { return zwischen(k, "B_D_0", "B_D_99"); }, drucken},
        {"languages",
         [](const QString& k) {
             // The length is checked because string order alone would let "E_S_10" pass as lying
             // between "E_S_0" and "E_S_9". With it the accepted numbers are 0 to 9 and 10 to 19.
             return (k.size() == 5 && zwischen(k, "E_S_0", "E_S_9")) || (k.size() == 6 && zwischen(k, "E_S_10", "E_S_19"));
         },
         Sprache},
        {"links",
         [](const QString& k) { return k.startsWith(QLatin1String("I_")) && zwischen(k, "I_1", "I_99") && k.mid(2).toInt() > 0; },
         Link},
        {"name kinds", namenart, Namen},
        {"gallery", [](const QString& k) { return k.startsWith(QLatin1String("R_Menu_Galerie")); }, Galerie},
        {"chart",
         [](const QString& k) {
             // The same two prefixes as in fensterbefehl; a new one has to be added in both
             // places, for rows and for keys without a row.
             return k.startsWith(QLatin1String("R_Menu_Stbaum")) || k.startsWith(QLatin1String("R_Menu_StZivir"));
         },
         Stammbaum},
    };
    return f;
}

// A text number is looked up at each call and not stored in the row; number 0 means the row
// carries its caption as a fixed word.
QString Beschriftung(const Befehl& b)
{
    return b.text ? Sprachemodul::T(b.text) : b.wort;
}

// Returns null for a key without a row. The pointer stays valid, because the table it points into
// is a constant static.
const Befehl* Befehl_finden(const QString& schluessel)
{
    // Built once from the whole table. Should two rows share a key, the later one replaces the
    // earlier in the index, so keys have to be unique for both to be reachable.
    static const QHash<QString, const Befehl*> index = [] {
        QHash<QString, const Befehl*> h;
        for (const Befehl& b : Befehlstabelle())
            if (!b.schluessel.isEmpty())
                h.insert(b.schluessel, &b);
        return h;
    }();
    return index.value(schluessel, nullptr);
}

// Looks for a row first and asks the families only when there is none. "B_D_7" has no row and goes
// to the print list's handler; "D_exit" is served by its own row. The handler's return value
// separates Ausgefuehrt from Abgelehnt.
ZIVIR1::Befehlsergebnis Befehl_verteilen(const Befehlskontext& kontext, const QString& schluessel)
{
    using ZIVIR1::Befehlsergebnis;
    const Handlung* h = nullptr;
    if (const Befehl* b = Befehl_finden(schluessel)) {
        // A row without a handler ends the search here. If it went on to the families, a submenu
        // key such as "R_Menu_Galerie_Kopieren" would match the gallery pattern and be carried out
        // after all.
        if (!b->handlung)
            return Befehlsergebnis::Ohne_Befehl;
        h = &b->handlung;
    } else {
        for (const Befehlsfamilie& f : Befehlsfamilien())
            if (f.passt(schluessel)) {
                // The pointer into the family list stays valid for the call below, since that list
                // is a constant static as well.
                h = &f.handlung;
                break;
            }
    }
    // Neither a row nor a family knows the key, which is kept distinct from a known row that has
    // no command.
    if (!h)
        return Befehlsergebnis::Unbekannt;
    return (*h)(kontext, schluessel) ? Befehlsergebnis::Ausgefuehrt : Befehlsergebnis::Abgelehnt;
}

}  // namespace Sev_Menu
