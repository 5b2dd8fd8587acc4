// Opening windows by name, jumping to linked records, and the steps every window inside the main
// window takes when it loads, is placed and closes.
#pragma once

#include <QRect>
#include <QString>

#include <functional>
#include <vector>

class QDialog;
class QLineEdit;
class QWidget;

namespace db {
class Database;
}

namespace ZIVIR1 {

class Datensatzfenster;

// How the opener treats a window name.
enum class Aufrufart {
    Datensatz,         // record window: close others, page, Datensatz_laden, show
    Datenblatt,        // as Datensatz, but an open person data sheet stays open
    Schnellerfassung,  // quick data sheet: record and sub-record into its lists, page 0 -> 1
    Gezeigt,           // close others; shown inside the main window
    Galerie,           // gallery window: Tag = record, page = sub-record
    Stammbaum,         // chart window with its wizards
    Addin,             // add-in window with [Ansicht] Add-In-Fenster
    Addinkategorie,    // add-in window of one category
    Modal,             // modal over the main window
    Einstellungen,     // modal settings, then the list-name rework when asked
    Einfuehrung,       // introduction window
    Info,              // about window, modal
    Hilfe,             // help topic of the active window
    Handbuch,          // Handbuch.pdf
    Updatecheck,
    Update,
    Editon,  // tip editing switch
    Nichts,  // status-bar panel keys
};

struct Fenstereintrag {
    QString name;
    Aufrufart art;
    QString kategorie;  // add-in category ("Listen" ...)
};
// The whole dispatch table, in the order of the names.
const std::vector<Fenstereintrag>& Fenstertabelle();
const Fenstereintrag* Fenstereintrag_suchen(const QString& name);

// The arguments a window receives when it is opened (a modal window reads them as its tags).
struct Fensteraufruf {
    QString name;
    int seite = 0;
    qint64 satz = 0;
    qint64 untersatz = 0;
};

// The real windows register themselves here; a name without a registered window gets the
// generic placeholder.
using Fensterfabrik = std::function<Datensatzfenster*(const QString& name)>;
using Dialogfabrik = std::function<QDialog*(const Fensteraufruf& aufruf)>;
void Fenster_registrieren(const QString& name, Fensterfabrik fabrik);
void Dialog_registrieren(const QString& name, Dialogfabrik fabrik);
// Shows a modal window with its arguments (registered window or placeholder); its exec result.
int Modal_zeigen(const Fensteraufruf& aufruf);
// The same; einrichten prepares the window before it is shown.
int Modal_zeigen(const Fensteraufruf& aufruf, const std::function<void(QDialog&)>& einrichten);
bool Dialog_registriert(const QString& name);
// The placeholder windows (placeholder.cpp).
Datensatzfenster* Platzhalter_erzeugen(const QString& name);
QDialog* Platzhalterdialog_erzeugen(const Fensteraufruf& aufruf);
// The table and list column behind a record-window name ("Orteform" -> "Ort", "Name"); empty when none.
std::pair<QString, QString> Platzhalter_tabelle(const QString& name);
// A link field as a record shows it: Tag = n, text = the Name of row n of tabelle ("Ort" or
// "Referenz"); the text is empty when n is 0 or names no row.
void Verknuepfungsfeld_zeigen(QLineEdit& feld, db::Database* d, const QString& tabelle, qint64 n);

// Opens a window; a numeric name is a step of the navigation history. All four are updated as the
// opener used them.
void Fenster_aufrufen(QString& name, int& seite, qint64& satz, qint64& untersatz);
void Fenster_aufrufen(const QString& name, int seite = 0, qint64 satz = 0, qint64 untersatz = 0);

// Opens the window of a linked record by its kind letter on page 1.
void Verknuepfung_aufrufen(qint64 satz, const QString& art);

// The first step of every window inside the main window: closes the others, clears the changed
// flag, translates the window, command states.
void Fenster_vorbereiten(Datensatzfenster& f);
// The closing step of the record windows: save, position, command states " ".
void Fenster_schliessen(Datensatzfenster& f);
// Centres a dialog on the screen.
void Fenster_zentrieren(QWidget& w);
// Lays out Satzpanel, Tabulator and Updaterahmen in the main window's space.
void Satzpanel_ausrichten(Datensatzfenster& f, int reservierteBreiteTwips);

// Window places in Fenster.ini (twips).
struct Fensterplatz {
    int left = 0, top = 0, width = 0, height = 0;
    int zustand = 0;  // 0 normal, 1 minimised, 2 maximised
};
// The place a window takes from its stored values (empty text = none) within the main window:
// haupt = main window's inner size, R = [Fenster] Höhe, outlook = outlook bar width (all twips).
Fensterplatz Fensterplatz_berechnen(const QString& width, const QString& height, const QString& left, const QString& top,
                                    const QString& zustand, bool veraenderbar, bool hauptfenster, int aktBreite, int aktHoehe,
                                    int hauptBreite, int hauptHoehe, int R, int outlook);
// A place (pixels) kept inside an area of that size: cut down to the area, then moved back inside.
QRect Platz_begrenzen(const QRect& platz, const QSize& flaeche);
void Fensterposition_speichern(QWidget& w);
// Without a stored size the main window takes most of the screen; every window stays within the
// screen (the main window) or the main window's work area.
void Fensterposition_laden(QWidget& w);

// Unloads the window of that name.
void Fenster_entladen(const QString& name);
// Windows outside the main window's area register how they are unloaded by name.
void Entlader_registrieren(const QString& name, std::function<void()> entladen);
// Resets the filter controls of a window.
void Filter_zuruecksetzen(Datensatzfenster& f);
// The same for a dialog: its "Presse" box and the other filter controls found by name.
void Filter_zuruecksetzen(QWidget& f);

// The help topic of a window ("Datenblattform.htm", "Willkommen.htm" ...).
QString Hilfethema(const QString& fenstername);

// [Fenster] Höhe and Breite, read at start (twips).
struct Reserviert {
    int hoehe = 1800;
    int breite = 1800;
};
Reserviert& reserviert();

}  // namespace ZIVIR1
