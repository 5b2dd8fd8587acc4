// The program's questions to the user: messages, questions with their buttons, input, progress
// and the busy pointer. Every layer asks through here; the window library installs the boxes as
// the standard, tests install a stand-in that records the questions and answers them.
#pragma once

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>

namespace Benutzer {

// Buttons, symbols and results by their numbers (the results are those of the buttons).
// They live in a namespace without functions, so that a call such as melden(text, Stopp) elsewhere
// does not find the functions below by its argument's type.
namespace Werte {
enum Knoepfe { OK = 0, OKAbbrechen = 1, JaNeinAbbrechen = 3, JaNein = 4, WiederholenAbbrechen = 5 };
enum Symbol { KeinSymbol = 0, Stopp = 16, Fragezeichen = 32, Warnung = 48, Information = 64 };
enum Ergebnis { ErgOK = 1, ErgAbbrechen = 2, ErgWiederholen = 4, ErgJa = 6, ErgNein = 7 };
}  // namespace Werte
using namespace Werte;

// One question as the program asks it.
struct Frage {
    enum class Art { Meldung, Dreiknopf, Eingabe, Datei, Modal };
    Art art = Art::Meldung;
    QString text;  // prompt (message, input prompt, dialog title, window name)
    QString titel;
    int knoepfe = OK;
    int vorgabe = 1;  // default button, 1 = first
    int symbol = KeinSymbol;
    QStringList beschriftungen;    // three-button box: captions; file dialog: filter and start name
    QString eingabe;               // input box: the preset text
    int xTwips = -1, yTwips = -1;  // input box: its place (negative: centred)
};

// The answer: a button result (three-button box: 1, 2 or 3; a modal window: its result), an input
// text or a file path (nullopt = cancelled).
struct Antwort {
    int ergebnis = ErgOK;
    std::optional<QString> text;
};

// The results of the buttons in their order ("OK", "Cancel" ...).
QList<int> ergebnisse(int knoepfe);

class Schnittstelle {
public:
    virtual ~Schnittstelle() = default;
    // Shows the question and waits for the answer.
    virtual Antwort fragen(const Frage& f) = 0;
    // Progress of a long step: text and per cent 0-100; a value below 0 ends the display.
    virtual void fortschritt(const QString& text, int prozent) = 0;
    // Busy pointer on and off (nested calls pair up).
    virtual void beschaeftigt(bool an) = 0;
};

// Without a window library every question takes its default button (a retry never: Cancel), an
// input is cancelled and messages go to the error output.
class Ohne : public Schnittstelle {
public:
    Antwort fragen(const Frage& f) override;
    void fortschritt(const QString&, int) override {}
    void beschaeftigt(bool) override {}
};

// The standard the window library installs (nullptr: Ohne).
void setStandard(Schnittstelle* s);
// A replacement that takes every question in place of the standard (nullptr: the standard again).
// Gives the replacement it displaces, so that a nested one can put it back.
Schnittstelle* setErsatz(Schnittstelle* s);
bool ersetzt();
// The replacement, else the standard, else Ohne.
Schnittstelle& aktuell();

// A replacement over one function (the answers of a script); empty: the standard again.
void setSkript(std::function<Antwort(const Frage&)> skript);

// Message box: result ErgOK, ErgAbbrechen, ErgWiederholen, ErgJa or ErgNein.
int fragen(const QString& text, int knoepfe = OK, int symbol = KeinSymbol, const QString& titel = QString(), int vorgabe = 1);
// A message with OK.
void melden(const QString& text, int symbol = KeinSymbol, const QString& titel = QString());
// Three-button box with own captions; result 1, 2 or 3 (the button).
int dreiknopf(const QString& titel, const QString& text, const QStringList& beschriftungen, int vorgabe = 3);
// Input box; nullopt when cancelled.
std::optional<QString> eingabe(const QString& prompt, const QString& titel, const QString& vorgabe = QString(), int xTwips = -1,
                               int yTwips = -1);
void fortschritt(const QString& text, int prozent);

// Busy pointer for the lifetime of the object.
class Beschaeftigt {
public:
    Beschaeftigt() { aktuell().beschaeftigt(true); }
    ~Beschaeftigt() { aktuell().beschaeftigt(false); }
    Beschaeftigt(const Beschaeftigt&) = delete;
    Beschaeftigt& operator=(const Beschaeftigt&) = delete;
};

}  // namespace Benutzer
