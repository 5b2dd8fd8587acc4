// Start-up of a satellite program and the context it sets up once for the whole run: program
// folder, message title, installation identifier, language, short help, the satellite's main
// window and the family database.
#pragma once

#include <QString>

#include <functional>

class QWidget;

namespace print {
class Control;
}

namespace Datenbankmodul {
struct Offen;
}

namespace Modul {

// What the frame knows of every satellite's main window (the GEDCOM wizards implement only this).
class IHauptfenster {
public:
    virtual ~IHauptfenster() = default;
    virtual void initladen() = 0;      // reads the program's settings file
    virtual void initspeichern() = 0;  // writes it
    virtual QWidget* fenster() = 0;    // the window itself (may be null in tests)
};

// The members of a report's main window "Auswahl" that the preview and the print-settings dialog
// call besides.
class IReportHost : public IHauptfenster {
public:
    virtual void auswahldrucken() = 0;                    // the print run
    virtual void init() = 0;                              // print-settings dialog, then the print run
    virtual void panelaufruf(const QString& befehl) = 0;  // status-bar commands ("Hilfe")
    // The opening of the family database the print runs read; null for a host without one.
    virtual Datenbankmodul::Offen* oeffnung() const { return nullptr; }
};

// What the info window shows of a satellite besides the build's version, which is the same for
// every program of the suite (the one the main program's add-in window shows).
struct Programminfo {
    int produkttext = 0;  // text number of the product name; the next number is the description
};

struct Kontext {
    QString programmordner;  // no trailing separator
    QString titel = QStringLiteral("Programm");
    QString installationsId;
    QString sprache = QStringLiteral("Deutsch");
    int kurzhilfe = 1;
    IHauptfenster* hauptfenster = nullptr;
    QString datenbankordner;  // folder of the family database
    QString datenbankdatei;   // its file name
    Programminfo info;

    QString programmIni() const;
    // The main window as a report's; null for a program without print (the wizards).
    IReportHost* bericht() const { return dynamic_cast<IReportHost*>(hauptfenster); }
};
Kontext& kontext();

// Message symbols by their numbers (as in benutzer.h).
enum Symbol { KeinSymbol = 0, Fehler = 16, Frage = 32, Warnung = 48, Hinweis = 64 };

// Every message of the frame goes through the user-interaction interface (benutzer.h) with the
// message title; its boxes release the keep-on-top state of the active window around them.
void melden(const QString& text, int symbol = KeinSymbol);
// The same under another title.
void melden_titel(const QString& text, const QString& titel, int symbol = KeinSymbol);

// What Main does besides reading the settings.
struct Start {
    // Builds the satellite's main window once the database is open; may be empty (tools, tests).
    std::function<IHauptfenster*()> hauptfenster;
    Programminfo info;
    bool anzeigen = true;           // show the main window at the end
    bool familiendatenbank = true;  // false: a program without the family database (the glossary)
};

// The start-up of a satellite lying in eigenerOrdner (a category folder below the program folder).
// Returns 0 when the program is to run its event loop, else the exit code: 1 no family database
// (text 100), 2 the text database cannot be opened, 3 the family database cannot be opened.
// Without familiendatenbank the steps of the family database are left out.
int Main(const QString& eigenerOrdner, const Start& start = {});

// The whole run of a satellite program from its main(): the application, Main on the program's
// folder (the factory gets that folder), the event loop, and the databases closed at the end.
using Fensterbau = std::function<IHauptfenster*(const QString& eigenerOrdner)>;
int laufen(int& argc, char** argv, const Programminfo& info, const Fensterbau& hauptfenster, bool familiendatenbank = true);
// The same for a report: its window's factory gets the opening of the family database too.
using Berichtsbau = std::function<IHauptfenster*(const QString& eigenerOrdner, Datenbankmodul::Offen& offen)>;
int laufen(int& argc, char** argv, const Programminfo& info, const Berichtsbau& hauptfenster, bool familiendatenbank = true);

// The satellite's print control: the preview's while one is loaded; tests may set their own.
print::Control* PrintView();
void setPrintView(print::Control* c);

}  // namespace Modul
