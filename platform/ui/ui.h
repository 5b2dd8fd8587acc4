// Message, input and file boxes of the main program. Every box goes through one of the functions
// below, so that tests can script the answers (setSkript) and read what was asked.
#pragma once

#include "base/benutzer.h"

#include <QColor>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

class QDialog;
class QWidget;

namespace Ui {

// Buttons, results and the question as the user-interaction interface of the base library
// numbers them; the boxes below are its window implementation, installed as its standard on the
// first box (or by einrichten()).
using Benutzer::Ergebnis;
using Benutzer::Knoepfe;
using Benutzer::Symbol;
using enum Benutzer::Knoepfe;
using enum Benutzer::Symbol;
using enum Benutzer::Ergebnis;
using Frage = Benutzer::Frage;
using Antwort = Benutzer::Antwort;

// Installs the boxes as the standard of the user-interaction interface.
void einrichten();

// With a script set, no box is shown: every question goes to the script (a replacement of the
// interface). Empty = real boxes.
void setSkript(std::function<Antwort(const Frage&)> skript);
// A replacement (a script or a test's stand-in) takes the questions.
bool skriptAktiv();

// Message box: result 1 OK, 2 Cancel, 4 Retry, 6 Yes, 7 No. vorgabe = 1, 2 or 3 (default button).
int ask(const QString& text, int knoepfe = OK, int symbol = KeinSymbol, const QString& titel = QString(), int vorgabe = 1);

// Three-button box with own captions; result 1, 2 or 3 (the button), 3 also for Escape.
int ask3(const QString& titel, const QString& text, const QStringList& beschriftungen, int vorgabe = 3);

// Input box, placed at x/y in twips (negative: centred); nullopt when cancelled.
std::optional<QString> input(const QString& prompt, const QString& titel, const QString& vorgabe = QString(), int xTwips = -1,
                             int yTwips = -1);

// Open dialog for one file. filter in the form "Datenbank (*.KD)|*.KD". neu = the file may be new
// (create prompt) instead of "must exist"; ueberschreibenFragen: a new file that exists is confirmed
// by the dialog's own question. nullopt when cancelled.
std::optional<QString> dateiWaehlen(const QString& titel, const QString& filter, const QString& vorgabe, bool neu,
                                    bool ueberschreibenFragen = false);

// Folder dialog for an existing folder, opened on vorgabe. A script answers it like dateiWaehlen
// (its filter empty). nullopt when cancelled.
std::optional<QString> ordnerWaehlen(const QString& titel, const QString& vorgabe);

// Colour dialog preset with vorgabe; nullopt when cancelled. A script answers it as an input
// question (prompt "Farbe", preset the colour's "#rrggbb") with a colour name.
std::optional<QColor> farbeWaehlen(const QColor& vorgabe);

// The ending of a pattern ("*.pdf" -> "pdf"); "" for "*.*" and the like.
QString musterEndung(const QString& muster);
// The name with the pattern's ending added when its file name has no ending of its own.
QString mitEndung(const QString& name, const QString& muster);

// Save dialog for a file of one of the filter's types (form "PDF (*.pdf)|*.pdf|RTF|*.rtf"). It
// starts on the type of `muster` ("*.pdf"); a name typed without an ending takes the ending of the
// type chosen. The overwrite question is left to the caller. A script answers like dateiWaehlen,
// and a name it gives without an ending takes the ending of `muster`. nullopt when cancelled.
std::optional<QString> speichernWaehlen(QWidget* eltern, const QString& titel, const QString& filter, const QString& ordner,
                                        const QString& muster);

// Shows a modal window (exec). With a script set the window is not shown; the script answers
// with its result. The window's object name is the question text.
int modal(QDialog* fenster);

// The main window that owns the boxes (may be null).
void setHauptfenster(QWidget* w);
QWidget* hauptfenster();
// The window a box belongs to: the open modal dialog, else the active window, else the main
// window, so that a box never hides the dialog that asked behind the main window.
QWidget* boxEltern();

// A caption without its access-key marks ("&Statistik" -> "Statistik"; "&&" stays one "&").
QString ohneKuerzel(const QString& text);

// Twips <-> pixels of the primary screen (15 twips a pixel without a screen).
int twipsZuPixel(int twips);
int pixelZuTwips(int pixel);

}  // namespace Ui
