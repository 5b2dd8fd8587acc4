// The menu tree of the main window: the six menus of the menu bar and the context menus of the
// record windows, with captions by text number, icons, help texts, check marks and Tag values.
#include "sev_menu.h"

#include "main/core/container.h"

#include "base/ini.h"
#include "base/programm.h"
#include "base/sprachemodul.h"
#include "sys/cp1252.h"
#include "sys/paths.h"
#include "sys/textzahl.h"
#include "ui/spaetesicon.h"

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QMenu>
#include <QStyle>

namespace Sev_Menu {

namespace {

using Sprachemodul::T;
QString S(const QByteArray& s) { return QString::fromUtf8(s); }
const QString CRLF = QStringLiteral("\r\n");

// Icons of the menu image list: a shipped file bmp/menu/<key>.ico (.png, .gif), else the desktop
// theme's icon, else a standard icon of the style.
QIcon menueIconSuchen(const QString& schluessel)
{
    for (const char* endung : {".ico", ".png", ".gif"}) {
        const QString p =
            sys::toSlashes(Programm::pfad(QStringLiteral("bmp/menu/") + schluessel + QString::fromLatin1(endung)));
        if (QFileInfo(p).isFile())
            return Ui::spaetesIcon(p);
    }
    struct Bild {
        const char* schluessel;
        const char* thema;
        QStyle::StandardPixmap ersatz;
    };
    static const Bild bilder[] = {
        {"save", "document-save", QStyle::SP_DialogSaveButton},
        {"open", "document-open", QStyle::SP_DialogOpenButton},
        {"print", "document-print", QStyle::SP_FileDialogListView},
        {"find", "edit-find", QStyle::SP_FileDialogContentsView},
        {"fernglas", "edit-find", QStyle::SP_FileDialogContentsView},
        {"exit", "application-exit", QStyle::SP_DialogCloseButton},
        {"copy", "edit-copy", QStyle::SP_FileLinkIcon},
        {"cut", "edit-cut", QStyle::SP_DialogDiscardButton},
        {"paste", "edit-paste", QStyle::SP_DialogApplyButton},
        {"uebertragen", "edit-paste", QStyle::SP_DialogApplyButton},
        {"delete", "edit-delete", QStyle::SP_TrashIcon},
        {"loeschen", "edit-delete", QStyle::SP_TrashIcon},
        {"help", "help-contents", QStyle::SP_DialogHelpButton},
        {"info", "help-about", QStyle::SP_MessageBoxInformation},
        {"Neu", "document-new", QStyle::SP_FileIcon},
        {"mark", "emblem-default", QStyle::SP_DialogYesButton},
        {"filme", "video-x-generic", QStyle::SP_MediaPlay},
        {"Handbuch", "x-office-document", QStyle::SP_FileDialogInfoView},
        {"edit", "document-edit", QStyle::SP_FileDialogDetailedView},
        {"prop", "document-properties", QStyle::SP_FileDialogDetailedView},
        {"ausrichtung", "format-justify-center", QStyle::SP_ToolBarHorizontalExtensionButton},
        {"vordergrund", "go-top", QStyle::SP_ArrowUp},
        {"hintergrund", "go-bottom", QStyle::SP_ArrowDown},
    };
    for (const Bild& b : bilder)
        if (schluessel == QLatin1String(b.schluessel))
            return QIcon::fromTheme(QString::fromLatin1(b.thema), Ui::spaetesIcon(b.ersatz));
    return {};
}

// Each menu's icon is looked for once per program folder: the menus are built again and again.
QIcon menueIcon(const QString& schluessel)
{
    if (schluessel.isEmpty())
        return {};
    static QHash<QString, QIcon> gefunden;
    const QString k = Programm::pfad(QStringLiteral("bmp/menu/")) + schluessel;
    auto it = gefunden.constFind(k);
    if (it == gefunden.cend())
        it = gefunden.insert(k, menueIconSuchen(schluessel));
    return *it;
}

class Baumbauer {
public:
    explicit Baumbauer(Ui::Menueleiste& m) : m_m(m) {}

    QAction* menue(const char* schluessel, int text)
    {
        const QString k = S(schluessel);
        m_m.entfernen(k);
        return m_m.hinzufuegen(QString(), k, T(text));
    }
    QAction* eintrag(const QByteArray& eltern, const QByteArray& schluessel, const QString& text, const char* icon = "",
                     const QString& hilfe = QString(), const QString& tag = QString())
    {
        QAction* a = m_m.hinzufuegen(S(eltern), S(schluessel), text, hilfe, tag);
        if (!a)
            return nullptr;
        if (const QIcon i = menueIcon(S(icon)); !i.isNull())
            a->setIcon(i);
        if (!hilfe.isEmpty()) {
            a->setProperty("Hilfetitel", QString(text).remove(QLatin1Char('&')));
            a->setToolTip(hilfe);
        }
        return a;
    }
    QAction* eintrag(const QByteArray& eltern, const QByteArray& schluessel, int text, const char* icon = "",
                     const QString& hilfe = QString(), const QString& tag = QString())
    {
        return eintrag(eltern, schluessel, T(text), icon, hilfe, tag);
    }
    void trenner(const QByteArray& eltern, const QByteArray& schluessel = QByteArray())
    {
        m_m.hinzufuegen(S(eltern), S(schluessel), QStringLiteral("-"));
    }
    void kontext(const char* schluessel, const QString& titel = QString())
    {
        m_m.entfernen(S(schluessel));
        m_m.kontextmenueHinzufuegen(S(schluessel), titel);
    }

    // The recurring blocks of the context menus, below the entry P.
    void layoutblock(const QString& p, bool mitAendernIcon = true)
    {
        const QByteArray P = p.toUtf8();
        const QByteArray l = P + "_Layout";
        eintrag(P, l, 4610, "prop");
        eintrag(l, l + "_Aendern", 7907, mitAendernIcon ? "prop" : "");
        eintrag(l, l + "_Standart", 7908);
        trenner(l);
        eintrag(l, l + "_Kopieren", 7914, "copy");
        eintrag(l, l + "_GRP_uebertragen", 7919, "uebertragen");
    }
    void ordnungsblock(const QString& p, const QString& kopftext = QString())
    {
        const QByteArray P = p.toUtf8();
        const QByteArray z = P + "_ZOrder";
        if (kopftext.isEmpty())
            eintrag(P, z, 7921, "vordergrund");
        else
            eintrag(P, z, kopftext, "vordergrund");
        eintrag(z, z + "_Hintergrund", 7922, "hintergrund");
        eintrag(z, z + "_Vordergrund", 7923, "vordergrund");
        trenner(z);
        eintrag(z, z + "_Einstellen", 7924);
    }
    void groessenblock(const QString& p)
    {
        const QByteArray P = p.toUtf8();
        const QByteArray g = P + "_Groesse";
        eintrag(P, g, 7929);
        eintrag(g, P + "_kopiere_Groesse", 7914, "copy");
        eintrag(g, P + "_uebertrage_Groesse", 7919, "uebertragen");
        trenner(g);
        eintrag(g, P + "_min_Groesse", 7925);
    }
    void bildgroessenblock(const QString& p)
    {
        const QByteArray P = p.toUtf8();
        const QByteArray g = P + "_Groesse";
        eintrag(P, g, 7929);
        eintrag(g, g + "_optimal", 7928);
        trenner(g);
        eintrag(g, g + "_100", QStringLiteral("100%"));
        eintrag(g, g + "_70", QStringLiteral(" 70%"));
        eintrag(g, g + "_50", QStringLiteral(" 50%"));
        eintrag(g, g + "_30", QStringLiteral(" 30%"));
        eintrag(g, g + "_10", QStringLiteral(" 10%"));
    }
    // Header/text/picture menus of the gallery and the chart: edit entry, blocks, delete.
    void objektmenue(const char* schluessel, const QString& titel, int edittext, bool bild)
    {
        kontext(schluessel, titel);
        const QByteArray P(schluessel);
        eintrag(P, P + "_Edit", edittext);
        trenner(P);
        layoutblock(QString::fromUtf8(P), !bild);
        ordnungsblock(QString::fromUtf8(P));
        if (bild)
            bildgroessenblock(QString::fromUtf8(P));
        else
            groessenblock(QString::fromUtf8(P));
        trenner(P);
        eintrag(P, P + "_Loeschen", 68, "delete");
    }

private:
    Ui::Menueleiste& m_m;
};

void setzeHaken(QAction* a, bool an)
{
    if (!a)
        return;
    a->setCheckable(true);
    a->setChecked(an);
}

bool schalterAn(const char* schluessel)
{
    return textzahl::val(INI::lesen(QStringLiteral("Ansicht"), S(schluessel), QStringLiteral("1"))) != 0;
}

}  // namespace

std::vector<std::pair<QString, QString>> Sprachen(const QStringList& spalten, QString& sprache)
{
    if (!spalten.contains(sprache))
        sprache = QStringLiteral("Deutsch");
    static const QStringList keine{QStringLiteral("Counter"), QStringLiteral("Info"), QStringLiteral("Routinen"),
                                   QStringLiteral("Nocheck"), QStringLiteral("Nichtuebersetzen")};
    std::vector<std::pair<QString, QString>> v;
    for (int k = 0; k < spalten.size(); ++k)
        if (!keine.contains(spalten[k]))
            v.emplace_back(QStringLiteral("E_S_") + QString::number(k), spalten[k]);
    return v;
}

std::vector<Link> Links_lesen(const QString& datei)
{
    std::vector<Link> v;
    QFile f(sys::toSlashes(datei));
    if (!f.open(QIODevice::ReadOnly))
        return v;
    const QString inhalt = cp1252::decode(f.readAll());
    QStringList zeilen = inhalt.split(QLatin1Char('\n'));
    if (!zeilen.isEmpty() && zeilen.last().isEmpty())
        zeilen.removeLast();
    for (int i = 0; i < zeilen.size(); ++i) {
        QString z = zeilen[i];
        if (z.endsWith(QLatin1Char('\r')))
            z.chop(1);
        if (z.trimmed().isEmpty() || !z.contains(QLatin1Char('#')))
            continue;
        const QStringList t = z.split(QLatin1Char('#'));
        // A line with a single "#" has no address: it is skipped.
        if (t.size() < 3)
            continue;
        v.push_back({QStringLiteral("I_") + QString::number(i + 1), t[0].trimmed(), t[1].trimmed(),
                     z.section(QLatin1Char('#'), 2)});
    }
    return v;
}

void Menue_aufbauen()
{
    ZIVIR1::Container* c = ZIVIR1::Container::instanz();
    if (!c || !c->MenuBar)
        return;
    Baumbauer b(*c->MenuBar);
    const QString ini = Programm::programmIni();
    const ini::ReadCache einmalLesen;

    // File
    b.menue("D", 200);
    b.eintrag("D", "D_De", 250);
    b.eintrag("D_De", "D_De_P", 204, "Neu", S("Legt eine neue Person an."));
    b.eintrag("D_De", "D_De_E", 205, "Neu", S("Legt ein neues Ereignis an."));
    b.eintrag("D_De", "D_De_F", 206, "Neu", S("Legt eine neue Familie an."));
    b.eintrag("D_De", "D_De_N", 207, "Neu", S("Legt eine neue Namensdefinition an."));
    b.eintrag("D_De", "D_De_O", 208, "Neu", S("Legt einen neuen Ort an."));
    b.trenner("D_De");
    b.eintrag("D_De", "D_De_Do", 212, "Neu", S("Legt ein neues Dokument bzw. Urkunde an."));
    b.eintrag("D_De", "D_De_A", 202, "Neu", S("Legt eine neue Adresse an."));
    b.eintrag("D_De", "D_De_B", 203, "Neu", S("Legt ein neues Bild mit möglicher Multimediaverknüpfung an."));
    b.eintrag("D_De", "D_De_R", 209, "Neu", S("Legt eine neue Referenz an."));
    b.eintrag("D_De", "D_De_S", 210, "Neu", S("Legt eine neues Stichwort an."));
    b.eintrag("D", "D_Da", 223, "Neu", S("Legt eine neue Datenbank an und öffnet diese."));
    b.eintrag("D", "D_Doe", 214, "open", S("Öffnet eine existierende Datenbank."));
    b.eintrag("D", "D_Dat", 221);
    b.eintrag("D_Dat", "D_Dat_S", 386, "", S("Öffnet gewählte Backupdatei") + CRLF + S("und stellt Daten wieder her."));
    b.eintrag("D_Dat", "D_Dat_Ml", 220, "", S("Alle Markierungen von Datensätzen entfernen."));
    b.eintrag("D_Dat", "D_Dat_Ma", 222, "", S("Alle Datensätze markieren."));
    b.eintrag("D_Dat", "D_Dat_Nav", 231, "delete", T(231));
    b.trenner("D");
    b.eintrag("D", "D_IE", 216, "", S("Datenbank importieren / exportieren") + CRLF + S("z.B. in GEDCOM"));
    b.eintrag("D", "D_T", 217, "", S("Zeigt verfügbare Tools zum Programm."));
    b.trenner("D", "D_T_leer");
    for (const char* k : {"D_DB_0", "D_DB_1", "D_DB_2", "D_DB_3"})
        b.eintrag("D", k, QStringLiteral(" "));
    b.trenner("D");
    if (QAction* a = b.eintrag("D", "D_exit", 218, "exit"))
        a->setShortcut(QKeySequence(Qt::ALT | Qt::Key_F4));

    // Edit
    b.menue("B", 211);
    b.eintrag("B", "B_N", 201, "Neu", S("Legt im geöffneten Fenster einen neuen Datensatz an."));
    b.eintrag("B", "B_S", 252, "find", S("Datensatz im geöffneten Fenster suchen."));
    b.eintrag("B", "B_M", 254, "mark", T(8085));
    b.eintrag("B", "B_D", 270, "print");
    b.trenner("B");
    b.eintrag("B", "B_L", 253, "loeschen",
              S("Löscht den aktuell markierten Datensatz aus der Datenbank. Mögliche Verknüpfungen gehen verloren."));

    // Extras
    b.menue("E", 380);
    b.eintrag("E", "E_A", 325, "", S("Unterstützung für Anschreiben an Archive, Vereine, Kirchen etc."));
    b.eintrag("E", "E_P", 388, "", S("Umfangreiche Prüfung der Datenbank auf mögliche Eingabefehler und Unstimmigkeiten."));
    b.trenner("E");
    setzeHaken(b.eintrag("E", "E_Kh", 383, "", S("Zeigt zu Funktionen&Buttons eine kurze Hilfe an.")), schalterAn("Kurzhilfe"));
    setzeHaken(b.eintrag("E", "E_M", 382, "", S("Soll Musik aus dem Ordner Musik im Programmverzeichnis gespielt werden?")),
               schalterAn("Musikstart"));
    b.trenner("E");
    b.eintrag("E", "E_Ue", 393);
    b.eintrag("E_Ue", "E_Ue_Kekule", 396);
    b.eintrag("E_Ue", "E_Ue_Datenblaetter", 415);
    b.eintrag("E_Ue", "E_Ue_Liste_Datenblaetter", 399);
    b.eintrag("E_Ue", "E_Ue_Namen_loeschen", 400);
    b.eintrag("E", "E_O", 384, "prop", S("Grundsätzliche Einstellungen zum Programm."));
    b.eintrag("E", "E_S", 387, "", S("Verfügbare Sprachen zum Programm."));
    {
        QString& sprache = Programm::zustand().sprache;
        sprache = INI::ini_lesen(ini, QStringLiteral("Ansicht"), QStringLiteral("Sprache"), QStringLiteral("Deutsch"));
        QStringList spalten = Sprachemodul::Sprachspalten();
        if (spalten.isEmpty()) {
            try {
                auto d = db::Database::open(sys::toSlashes(Programm::pfad(QStringLiteral("language.mdb"))),
                                            db::Database::Options{false, true, false});
                for (const db::FieldDef& f : d->fields(QStringLiteral("Languages")))
                    spalten << f.name;
            } catch (const db::Error&) {
            }
        }
        const auto liste = Sprachen(spalten, sprache);
        for (const auto& [k, name] : liste)
            setzeHaken(b.eintrag("E_S", k.toUtf8(), name), name == sprache);
        if (liste.size() <= 1)
            c->MenuBar->setSichtbar(QStringLiteral("E_S"), false);
    }

    // Add-ins
    b.menue("A", 410);
    b.eintrag("A", "A_L", 411, "", S("Übersicht aller verfügbaren Add-Ins zum Ausdruck der Daten."));
    b.eintrag("A", "A_S", 412, "", S("Übersicht aller verfügbaren Add-Ins zur statistischen Auswertung der Daten."));
    b.eintrag("A", "A_I", 409, "", S("Übersicht aller verfügbaren Add-Ins zur Veröffentlichung Ihrer Daten im Internet."));
    b.eintrag("A", "A_E", 413, "", S("Datenbank importieren / exportieren") + CRLF + S("z.B. in GEDCOM"));
    b.trenner("A");
    b.eintrag("A", "A_B", 330, "", S("Übersicht aller verfügbaren Hilfetexte zur Dovirazazidora und zum Programm."));
    b.eintrag("A", "A_T", 217, "", S("Zeigt verfügbare Tools zum Programm."));

    // Internet
    b.menue("I", 409);
    const auto links = Links_lesen(Programm::pfad(QStringLiteral("internet\\") + T(1) + QStringLiteral("links.ini")));
    for (const Link& l : links)
        b.eintrag("I", l.schluessel.toUtf8(), l.text, "", l.hilfe, l.tag);
    // The separator parts the links from the maker's pages; without links the menu starts with them.
    if (!links.empty())
        b.trenner("I", "I_leer");
    b.eintrag("I", "I_Hp", 397, "", S("Link zur Homepage des Anbieters."), QStringLiteral("Homepage"));
    b.eintrag("I", "I_Su", 389, "", S("Link zur Supportseite des Anbieters."), QStringLiteral("Support"));

    // Help
    b.menue("H", 390);
    if (QAction* a = b.eintrag("H", "H_H", 391, "help", S("Öffnet die ausführliche Programmhilfe")))
        a->setShortcut(QKeySequence(Qt::Key_F1));
    b.eintrag("H", "H_K", 394, "filme", S("Zeigt die verfügbaren Kurzfilme zum Programm."));
    b.eintrag("H", "H_Hb", 402, "Handbuch", S("Öffnet das Handbuch (PDF-File)."));
    b.trenner("H");
    b.eintrag("H", "H_eMail", 153, "",
              S("Supportanfrage per eMail schicken.") + CRLF + S("Hierzu wird Ihr Standart eMail Programm geöffnet."));
    b.eintrag("H", "H_Iu", 398, "",
              S("Prüft über das Internet auf Updates.") + CRLF + S("Hierzu ist eine aktive Internet-") + CRLF +
                  S("Verbindung notwendig."));
    b.eintrag("H", "H_Iv", 408, "", T(414));
    b.trenner("H", "H_leer");
    b.eintrag("H", "H_In", 334, "", S("Zeigt Ihnen die aktuelle Versionsnummer etc. zum Programm"));
    b.eintrag("H", "H_Ver", 404, "", S("Infos zu Updates, Bugfixes und Versionen von Kindrel und Programmteilen."));
    // The F1 key is handled by the main window for every window; the shortcut is shown only.
    if (QAction* a = c->MenuBar->item(QStringLiteral("H_H")))
        a->setShortcutContext(Qt::WidgetShortcut);

    // Context menus of the record windows.
    b.kontext("R_Menu_Galerie");
    b.eintrag("R_Menu_Galerie", "R_Menu_Galerie_Editiermodus", 7902, "edit");

    b.kontext("R_Menu_Galerie_Edit", T(126));
    b.eintrag("R_Menu_Galerie_Edit", "R_Menu_Galerie_Optionen", 4601, "prop");
    b.eintrag("R_Menu_Galerie_Edit", "R_Menu_Galerie_Galerie", 126);
    b.eintrag("R_Menu_Galerie_Galerie", "R_Menu_Galerie_Namen_aendern", 7915);
    b.eintrag("R_Menu_Galerie_Galerie", "R_Menu_Galerie_Kopieren", 7916);
    b.eintrag("R_Menu_Galerie_Kopieren", "R_Menu_Galerie_Kopieren_Person", 7917);
    b.eintrag("R_Menu_Galerie_Kopieren", "R_Menu_Galerie_Kopieren_Familie", 7918);
    b.trenner("R_Menu_Galerie_Edit");
    b.eintrag("R_Menu_Galerie_Edit", "R_Menu_Galerie_Loeschen", 68, "delete");
    b.eintrag("R_Menu_Galerie_Loeschen", "R_Menu_Galerie_Loeschen_ganz", 126, "delete");
    b.eintrag("R_Menu_Galerie_Loeschen", "R_Menu_Galerie_Loeschen_Seite", 123, "delete");
    b.eintrag("R_Menu_Galerie_Loeschen", "R_Menu_Galerie_Loeschen_Eintraege", 143, "delete");
    b.trenner("R_Menu_Galerie_Edit");
    b.eintrag("R_Menu_Galerie_Edit", "R_Menu_Galerie_Editiermodus_exit", 7920, "exit");

    b.objektmenue("R_Menu_Galerie_Header", T(112), 7939, false);
    b.objektmenue("R_Menu_Galerie_Bild", T(121), 7930, true);
    b.objektmenue("R_Menu_Galerie_Text", T(7232), 7939, false);

    b.kontext("R_Menu_Stbaum");
    b.eintrag("R_Menu_Stbaum", "R_Menu_Stbaum_Person_suchen", 7901, "fernglas");
    b.trenner("R_Menu_Stbaum");
    b.eintrag("R_Menu_Stbaum", "R_Menu_Stbaum_Editiermodus", 7902, "edit");

    b.kontext("R_Menu_Stbaum_Edit", T(7903));
    b.eintrag("R_Menu_Stbaum_Edit", "R_Menu_Stbaum_Markieren", 7909);
    b.eintrag("R_Menu_Stbaum_Markieren", "R_Menu_Stbaum_Tafel_markieren_Frauen", 7910);
    b.eintrag("R_Menu_Stbaum_Markieren", "R_Menu_Stbaum_Tafel_markieren_Maenner", 7911);
    b.trenner("R_Menu_Stbaum_Markieren");
    b.eintrag("R_Menu_Stbaum_Markieren", "R_Menu_Stbaum_markieren_alle_Tafeln", 7912);
    b.trenner("R_Menu_Stbaum_Edit");
    b.eintrag("R_Menu_Stbaum_Edit", "R_Menu_Stbaum_Optionen", 4601, "prop");
    b.eintrag("R_Menu_Stbaum_Edit", "R_Menu_Stbaum_Stammbaum", 7903);
    b.eintrag("R_Menu_Stbaum_Stammbaum", "R_Menu_Stbaum_Namen_aendern", 7915);
    b.eintrag("R_Menu_Stbaum_Stammbaum", "R_Menu_Stbaum_Kopieren", 7916);
    b.eintrag("R_Menu_Stbaum_Kopieren", "R_Menu_Stbaum_Kopieren_Person", 7917);
    b.eintrag("R_Menu_Stbaum_Kopieren", "R_Menu_Stbaum_Kopieren_Familie", 7918);
    b.trenner("R_Menu_Stbaum_Stammbaum");
    b.eintrag("R_Menu_Stbaum_Stammbaum", "R_Menu_Stbaum_Loeschen", 68, "delete");
    b.trenner("R_Menu_Stbaum_Edit");
    b.eintrag("R_Menu_Stbaum_Edit", "R_Menu_Stbaum_Editiermodus_exit", 7920, "exit");

    b.kontext("R_Menu_StZivir_Edit", T(7903));
    b.eintrag("R_Menu_StZivir_Edit", "R_Menu_StZivir_Optionen", 4601, "prop");
    b.eintrag("R_Menu_StZivir_Edit", "R_Menu_StZivir_Vorlage_Aendern", 7236);
    b.trenner("R_Menu_StZivir_Edit");
    b.eintrag("R_Menu_StZivir_Edit", "R_Menu_StZivir_Editiermodus_exit", 7920, "exit");

    b.objektmenue("R_Menu_Stbaum_Text", T(7232), 7939, false);

    b.kontext("R_Menu_Stbaum_Header");

    b.kontext("R_Menu_Stbaum_Tafel", T(7905));
    b.eintrag("R_Menu_Stbaum_Tafel", "R_Menu_Stbaum_Tafel_erstellen", 7904);
    b.eintrag("R_Menu_Stbaum_Tafel_erstellen", "R_Menu_Stbaum_Tafel_erstellen_Eltern", 2354);
    b.eintrag("R_Menu_Stbaum_Tafel_erstellen", "R_Menu_Stbaum_Tafel_erstellen_Kinder", 2356);
    b.eintrag("R_Menu_Stbaum_Tafel_erstellen", "R_Menu_Stbaum_Tafel_erstellen_Ehepartner", 2355);
    b.trenner("R_Menu_Stbaum_Tafel_erstellen");
    b.eintrag("R_Menu_Stbaum_Tafel_erstellen", "R_Menu_Stbaum_Tafel_erstellen_Linien", 7931);
    b.eintrag("R_Menu_Stbaum_Tafel", "R_Menu_Stbaum_Tafel_markieren", 7909);
    b.eintrag("R_Menu_Stbaum_Tafel_markieren", "R_Menu_Stbaum_Tafel_markieren_Eltern", 7932);
    b.eintrag("R_Menu_Stbaum_Tafel_markieren", "R_Menu_Stbaum_Tafel_markieren_Kinder", 7933);
    b.trenner("R_Menu_Stbaum_Tafel_markieren");
    b.eintrag("R_Menu_Stbaum_Tafel_markieren", "R_Menu_Stbaum_Tafel_markieren_Vorfahren", 7934);
    b.eintrag("R_Menu_Stbaum_Tafel_markieren", "R_Menu_Stbaum_Tafel_markieren_Nachfahren", 7935);
    b.trenner("R_Menu_Stbaum_Tafel");
    b.layoutblock(QStringLiteral("R_Menu_Stbaum_Tafel"));
    b.ordnungsblock(QStringLiteral("R_Menu_Stbaum_Tafel"), QStringLiteral("Reihenfolge"));
    b.eintrag("R_Menu_Stbaum_Tafel", "R_Menu_Stbaum_Tafel_Verknuepfung", 67);
    b.eintrag("R_Menu_Stbaum_Tafel_Verknuepfung", "R_Menu_Stbaum_Tafel_Verknuepfung_Ankerpunkte", 7936);
    b.trenner("R_Menu_Stbaum_Tafel_Verknuepfung");
    b.eintrag("R_Menu_Stbaum_Tafel_Verknuepfung", "R_Menu_Stbaum_Tafel_Verknuepfung_Edit", 7937);
    b.groessenblock(QStringLiteral("R_Menu_Stbaum_Tafel"));
    b.eintrag("R_Menu_Stbaum_Tafel", "R_Menu_Stbaum_Tafel_Ausrichtung", 7938, "ausrichtung");
    b.eintrag("R_Menu_Stbaum_Tafel", "R_Menu_Stbaum_Tafel_Tafeltext", 7944);
    b.trenner("R_Menu_Stbaum_Tafel");
    b.eintrag("R_Menu_Stbaum_Tafel", "R_Menu_Stbaum_Tafel_Loeschen", 68, "delete");

    b.kontext("R_Menu_StZivir_Tafel", T(7905));
    b.eintrag("R_Menu_StZivir_Tafel", "R_Menu_StZivir_Tafel_erstellen_Eltern", 7940, "Neu");
    b.eintrag("R_Menu_StZivir_Tafel", "R_Menu_StZivir_Tafel_Markieren", 7909);
    b.eintrag("R_Menu_StZivir_Tafel_Markieren", "R_Menu_StZivir_Tafel_Markieren_Eltern", 7932);
    b.layoutblock(QStringLiteral("R_Menu_StZivir_Tafel"));
    b.trenner("R_Menu_StZivir_Tafel_Layout");
    b.eintrag("R_Menu_StZivir_Tafel_Layout", "R_Menu_StZivir_Tafel_Layout_ZOrder", QStringLiteral("Reihenfolge"), "vordergrund");
    b.eintrag("R_Menu_StZivir_Tafel_Layout_ZOrder", "R_Menu_StZivir_Tafel_Layout_ZOrder_Hintergrund", 7922, "hintergrund");
    b.eintrag("R_Menu_StZivir_Tafel_Layout_ZOrder", "R_Menu_StZivir_Tafel_Layout_ZOrder_Vordergrund", 7923, "vordergrund");
    b.trenner("R_Menu_StZivir_Tafel_Layout_ZOrder");
    b.eintrag("R_Menu_StZivir_Tafel_Layout_ZOrder", "R_Menu_StZivir_Tafel_Layout_ZOrder_Einstellen", 7924);
    b.eintrag("R_Menu_StZivir_Tafel_Layout", "R_Menu_StZivir_Tafel_Verknuepfung_Ankerpunkte", 7936);
    b.eintrag("R_Menu_StZivir_Tafel_Layout", "R_Menu_StZivir_Tafel_Layout_Ausrichtung", 7938, "ausrichtung");
    b.trenner("R_Menu_StZivir_Tafel");
    b.eintrag("R_Menu_StZivir_Tafel", "R_Menu_StZivir_Tafel_Loeschen", 68, "delete");

    b.objektmenue("R_Menu_Stbaum_Bild", T(121), 7930, true);

    b.kontext("R_Menu_Stbaum_Linie", T(7927));
    b.eintrag("R_Menu_Stbaum_Linie", "R_Menu_Stbaum_Linie_Ansicht", 4610, "prop");
    b.trenner("R_Menu_Stbaum_Linie");
    b.eintrag("R_Menu_Stbaum_Linie", "R_Menu_Stbaum_Linie_Ansicht_reset", 7926);
    b.eintrag("R_Menu_Stbaum_Linie", "R_Menu_Stbaum_Linie_Loeschen", 68, "delete");

    b.kontext("R_Menu_Datenblatt_Linie");
    b.eintrag("R_Menu_Datenblatt_Linie", "R_Menu_Datenblatt_Linie_Ansicht", 4610, "prop");
    b.kontext("R_Menu_Datenblatt_Tafel");
    b.eintrag("R_Menu_Datenblatt_Tafel", "R_Menu_Datenblatt_Tafel_Ansicht", 4610, "prop");

    b.kontext("R_Menu_Internetform");
    b.eintrag("R_Menu_Internetform", "R_Menu_Internetform_Daten", 229);
    b.kontext("R_Menu_Internetabfrageform");
    b.eintrag("R_Menu_Internetabfrageform", "R_Menu_Internetabfrageform_Daten_Alle", 229);
    b.eintrag("R_Menu_Internetabfrageform", "R_Menu_Internetabfrageform_Daten_Keine", 232);

    b.kontext("R_Menu_Namen", T(73));
    const std::pair<const char*, int> namen[] = {{"R_Menu_Namen_0", 110}, {"R_Menu_Namen_1", 111}, {"R_Menu_Namen_2", 118},
                                                 {"R_Menu_Namen_3", 112}, {"R_Menu_Namen_4", 113}, {"", 0},
                                                 {"R_Menu_Namen_6", 117}, {"R_Menu_Namen_7", 114}, {"R_Menu_Namen_8", 115},
                                                 {"R_Menu_Namen_9", 116}};
    for (const auto& [k, n] : namen)
        if (n == 0)
            b.trenner("R_Menu_Namen");
        else
            b.eintrag("R_Menu_Namen", k, n);
    b.trenner("R_Menu_Namen");
    b.eintrag("R_Menu_Namen", "R_Menu_Namen_Fonts", 119);
    const int schriften[] = {110, 111, 118, 113, 114, 115, 116, 117, 118};
    for (int i = 0; i < 9; ++i)
        b.eintrag("R_Menu_Namen_Fonts", QStringLiteral("R_Menu_Namen_Fonts_%1").arg(i).toUtf8(), schriften[i]);

    b.kontext("R_Menu_Lebenslauf");
    b.eintrag("R_Menu_Lebenslauf", "R_Menu_Lebenslauf_Neu", 8035, "Neu");
    b.eintrag("R_Menu_Lebenslauf", "R_Menu_Lebenslauf_loeschen", 8036, "delete");

    // The menu style chosen in the settings.
    c->MenuBar->setStil(textzahl::ganz(textzahl::val(INI::ini_lesen(ini, QStringLiteral("Ansicht"), QStringLiteral("Menus"), QStringLiteral("1")))));
}

}  // namespace Sev_Menu
