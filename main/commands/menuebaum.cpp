// The menu tree of the main window laid out from the command table: the six menus of the menu bar
// and the context menus of the record windows, with captions by text number, icons, help texts,
// check marks and Tag values.
#include "sev_menu.h"

#include "befehlstabelle.h"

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

// Icons of the menu image list: a shipped file bmp/menu/<key>.ico (.png, .gif), else the desktop
// theme's icon, else a standard icon of the style.
QIcon menueIconSuchen(const QString& schluessel)
{
    // The endings are tried in this order and the first existing file wins: with both copy.ico and
    // copy.png in the folder, the .ico is taken. A shipped file also goes before the table below.
    for (const char* endung : {".ico", ".png", ".gif"}) {
        const QString p = sys::toSlashes(Programm::pfad(QStringLiteral("bmp/menu/") + schluessel + QString::fromLatin1(endung)));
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
    // Keys are compared with their case, so "Neu" matches and "neu" does not. The style's icon is
    // handed to fromTheme as the fallback for a desktop theme that lacks the named icon. A key
    // without a file or a table row gives a null icon, which eintragen leaves off the entry.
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
    // The hash key holds the full folder path, so another program folder gets its own search. Null
    // icons are kept too: a key without a picture is not searched for again, and a file added
    // while the program runs goes unnoticed once its key has been looked up.
    static QHash<QString, QIcon> gefunden;
    const QString k = Programm::pfad(QStringLiteral("bmp/menu/")) + schluessel;
    auto it = gefunden.constFind(k);
    if (it == gefunden.cend())
        it = gefunden.insert(k, menueIconSuchen(schluessel));
    return *it;
}

// Null is accepted because Menue_aufbauen passes the result of hinzufuegen straight in. The entry
// becomes checkable even when the mark is off, so that it can still take one later.
void setzeHaken(QAction* a, bool an)
{
    if (!a)
        return;
    a->setCheckable(true);
    a->setChecked(an);
}

// A switch missing from the settings counts as on through the default "1"; a value of zero turns
// it off.
bool schalterAn(const QString& schluessel)
{
    return textzahl::val(INI::lesen(QStringLiteral("Ansicht"), schluessel, QStringLiteral("1"))) != 0;
}

// An entry with its icon, help text as its tip, check mark and shortcut.
void eintragen(Ui::Menueleiste& m, const Befehl& b)
{
    const QString text = Beschriftung(b);
    // A help text number other than 0 goes before the literal help text.
    const QString hilfe = b.hilfetext ? T(b.hilfetext) : b.hilfe;
    QAction* a = m.hinzufuegen(b.eltern, b.schluessel, text, hilfe, b.tag);
    if (!a)
        return;
    if (const QIcon i = menueIcon(b.icon); !i.isNull())
        a->setIcon(i);
    if (!hilfe.isEmpty()) {
        // The mnemonic is removed from a copy: "&Drucken" gives the title "Drucken", while the
        // caption in the menu keeps its "&".
        a->setProperty("Hilfetitel", QString(text).remove(QLatin1Char('&')));
        a->setToolTip(hilfe);
    }
    if (!b.haken.isEmpty())
        setzeHaken(a, schalterAn(b.haken));
    if (!b.kuerzel.isEmpty()) {
        a->setShortcut(b.kuerzel);
        // With this context the shortcut fires only while the widget owning the action has the
        // focus, so the menu shows the key without claiming it for the whole window.
        if (b.kuerzel_nur_anzeige)
            a->setShortcutContext(Qt::WidgetShortcut);
    }
}

// The columns of the text table: those loaded, else those of the language database's table.
QStringList Sprachspalten()
{
    QStringList spalten = Sprachemodul::Sprachspalten();
    // The database is opened only when the module has no columns loaded. On an error the list
    // stays empty, because the fields are read before the first name is appended; Sprachen then
    // returns no entries and the language menu is hidden.
    if (spalten.isEmpty()) {
        try {
            auto d = db::Database::open(sys::toSlashes(Programm::pfad(QStringLiteral("language.mdb"))),
                                        db::Database::Options{false, true, false});
            for (const db::FieldDef& f : d->fields(QStringLiteral("Languages")))
                spalten << f.name;
        } catch (const db::Error&) {
        }
    }
    return spalten;
}

}  // namespace

std::vector<std::pair<QString, QString>> Sprachen(const QStringList& spalten, QString& sprache)
{
    // The caller's variable itself is corrected, so its later comparison for the check mark uses
    // the new name. An empty column list ends at "Deutsch" too.
    if (!spalten.contains(sprache))
        sprache = QStringLiteral("Deutsch");
    static const QStringList keine{QStringLiteral("Counter"), QStringLiteral("Info"), QStringLiteral("Routinen"),
                                   QStringLiteral("Nocheck"), QStringLiteral("Nichtuebersetzen")};
    std::vector<std::pair<QString, QString>> v;
    // The key carries the position in the full column list, not in the menu: Counter, Deutsch,
    // Info, Englisch gives E_S_1 and E_S_3. Filtering the list beforehand would shift these
    // numbers.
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
    // The counter runs over skipped lines as well, so a link on the third line is "I_3" even when
    // the first two are blank.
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
        // The initialisers follow the field order of Link, so the address lands in tag. For "Name
        // # http:x # a#b" the help text is everything after the second "#", with later ones kept
        // and its leading blank untrimmed. Caption and address cannot contain a "#", as it would
        // end them.
        v.push_back(
            {QStringLiteral("I_") + QString::number(i + 1), t[0].trimmed(), t[1].trimmed(), z.section(QLatin1Char('#'), 2)});
    }
    return v;
}

void Menue_aufbauen(const Befehlskontext& kontext)
{
    ZIVIR1::Container* c = kontext.haupt;
    if (!c || !c->menueleiste())
        return;
    Ui::Menueleiste& m = *c->menueleiste();
    const QString ini = Programm::programmIni();
    const ini::ReadCache einmalLesen;
    // The rows are worked through in table order. A menu row removes the menu left by an earlier
    // build and adds it anew, so the rows of its entries have to follow it.
    for (const Befehl& b : Befehlstabelle()) {
        switch (b.art) {
        case Art::Menue:
            m.entfernen(b.schluessel);
            m.hinzufuegen(QString(), b.schluessel, Beschriftung(b));
            break;
        case Art::Kontext:
            m.entfernen(b.schluessel);
            m.kontextmenueHinzufuegen(b.schluessel, b.text ? T(b.text) : QString());
            break;
        case Art::Trenner: m.hinzufuegen(b.eltern, b.schluessel, QStringLiteral("-")); break;
        case Art::Eintrag:
            if (!b.vom_befehlsstand)
                eintragen(m, b);
            break;
        case Art::Sprachen: {
            // This is a reference into the program state, so the language read from the settings,
            // or the "Deutsch" set by Sprachen, stays there after the build. The settings file is
            // not written here.
            QString& sprache = kontext.zustand.sprache;
            sprache = INI::ini_lesen(ini, QStringLiteral("Ansicht"), QStringLiteral("Sprache"), QStringLiteral("Deutsch"));
            const auto liste = Sprachen(Sprachspalten(), sprache);
            for (const auto& [k, name] : liste)
                setzeHaken(m.hinzufuegen(b.eltern, k, name), name == sprache);
            // With one language or none there is nothing to choose, so the parent menu is hidden.
            if (liste.size() <= 1)
                m.setSichtbar(b.eltern, false);
            break;
        }
        case Art::Links: {
            // Text 1 is part of the file name, so the loaded texts decide which link file is read.
            // When it cannot be opened the list is empty and neither links nor a separator are
            // added.
            const auto links = Links_lesen(Programm::pfad(QStringLiteral("internet\\") + T(1) + QStringLiteral("links.ini")));
            for (const Link& l : links)
                m.hinzufuegen(b.eltern, l.schluessel, l.text, l.hilfe, l.tag);
            // The separator parts the links from the maker's pages; without links the menu starts with them.
            if (!links.empty())
                m.hinzufuegen(b.eltern, QStringLiteral("I_leer"), QStringLiteral("-"));
            break;
        }
        }
    }
    // The menu style chosen in the settings.
    m.setStil(textzahl::ganz(
        textzahl::val(INI::ini_lesen(ini, QStringLiteral("Ansicht"), QStringLiteral("Menus"), QStringLiteral("1")))));
}

}  // namespace Sev_Menu
