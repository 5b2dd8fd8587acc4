// The selection window a report program opens: a main window that serves the frame as the report's
// host, owns the print preview, shows a progress frame over its content while a print run goes on
// (Esc from any control ends the run), stays on top while it is open and keeps its place in the
// report's settings file ([Fenster] Links and Top, in twips). A report window gives the
// declaration of its settings file, from which the frame reads and writes it.
#pragma once

#include "einstellungen.h"
#include "kontext.h"

#include <QFrame>
#include <QMainWindow>

#include <array>
#include <cstddef>
#include <functional>
#include <initializer_list>
#include <optional>
#include <utility>

class QAction;
class QComboBox;
class QLabel;
class QMenu;
class QProgressBar;
class QTextEdit;

namespace Modul {

class Druckvorschau;

class Auswahlfenster : public QMainWindow, public IReportHost {
    Q_OBJECT
public:
    // ini: the program's settings file; without a declaration initladen and initspeichern do
    // nothing. A program without the family database.
    explicit Auswahlfenster(const QString& ini, QWidget* parent = nullptr);
    // A report's window: ini its settings file, angabe what that file holds, offen the opening of
    // the family database its print runs read, closed when the window ends the program.
    Auswahlfenster(const QString& ini, Berichtsangabe angabe, Datenbankmodul::Offen& offen, QWidget* parent = nullptr);
    ~Auswahlfenster() override;

    QWidget* fenster() override { return this; }
    // The settings file read into the print-element table and the preview's print control
    // (margins, orientation), and written from them, as the declaration lists it.
    void initladen() override;
    void initspeichern() override;
    // Shown again, kept on top by its own rule (obenHalten) as before the preview, active with
    // the keyboard.
    void vorschau_geschlossen();
    Druckvorschau* vorschau() const { return vorschau_; }
    QString iniDatei() const { return ini_; }
    Datenbankmodul::Offen* oeffnung() const override { return oeffnung_; }
    // The file whose [Fenster] holds the window's place; "" (the default): the settings file.
    void setPositionsdatei(const QString& datei) { position_ = datei; }

protected:
    // The progress frame: the task's text and bar, the record's text and bar.
    QFrame* Fortschrittframe = nullptr;
    QLabel* Fortschrittstext[2] = {};
    QProgressBar* Fortschrittsbalken[2] = {};

    // Builds the hidden progress frame of that size and look over eltern (the window or its
    // central widget).
    void fortschritt_anlegen(QWidget* eltern, QSize groesse, QFrame::Shape form, QFrame::Shadow schatten);
    // A print run begins: Esc from any control sets *abbruch while the frame is shown; with
    // zeigen the frame is emptied, centred over its parent and shown.
    void lauf_beginnen(bool* abbruch, bool zeigen = true);
    // The task's bar at prozent (0 to 100), and with a text number above 0 the task's text.
    void fortschritt_setzen(int prozent, int text = 0);
    // The run has ended: Esc is let through again, the frame hidden.
    void lauf_beenden();
    // Between lauf_beginnen and lauf_beenden.
    bool laeuft() const { return abbruch_ != nullptr; }
    // The print run of the window's report: the run's look-ups read once for the whole run; while
    // it prints something (etwas) the preview gives way to the window, the wait cursor and the
    // progress frame show and Esc sets *abbruch. druck prints and says whether the preview shows
    // the result afterwards (the window hides then); false keeps the window.
    void drucklauf(bool* abbruch, bool etwas, const std::function<bool()>& druck);
    // A level choice filled with "> 1 <" to "> 6 <" (with leer a blank entry first), the first entry
    // chosen; no signal is sent meanwhile.
    static void levelliste(QComboBox* c, bool leer = false);
    // A rich-text field's text as the report stores it: RTF, "" when it holds only blanks.
    static QString rtf_oder_leer(const QTextEdit& feld);

    // The report's template: the window's choices written to a file and read back.
    virtual void vorlagespeichern(const QString& datei) {}
    virtual void vorlageoeffnen(const QString& datei) {}
    // The template menu of a report window: "speichern" and "oeffnen" choose a template file and
    // save or open it, "loeschen" deletes the shown one (datei, emptied then) after two questions;
    // a file that cannot be deleted stays, and the message says so.
    struct Vorlagenmenue {
        QString filter;  // "*.kin|*.kin"
        QString ordner;  // where the chooser starts
        // The chooser; empty: the file dialog (a save proposes vorschlag in ordner).
        std::function<std::optional<QString>(bool speichern)> waehlen;
        std::function<QString()> vorschlag;
        int loeschfrage = 0, titel = 0;  // the delete's first question and the questions' title
        // The shown template's file is gone; empty: the default template (text 891) is opened.
        std::function<void()> geloescht;
    };
    void vorlagenbefehl(const QString& befehl, QString& datei, const Vorlagenmenue& m);

    // The menu bar of a report window: "MD" (text 152) with "MDE" (154, as the status bar's "KD"),
    // "MA" (155) with "MAF" (156) calling zuruecksetzen when one is given and "MAD" (157, as
    // "Drucken") when drucken, "MH" (158) with "MHH" (159, as "Hilfe").
    struct Menues {
        QMenu* datei = nullptr;
        QAction* beenden = nullptr;
        QAction* hilfe = nullptr;
    };
    Menues menues_anlegen(const std::function<void()>& zuruecksetzen, bool drucken = true);
    // The template toolbar "Menubar": "speichern", "oeffnen" and "loeschen" captioned and explained
    // by the three texts, each calling befehl with its key; returns "loeschen", disabled.
    QAction* vorlagenleiste(const std::array<int, 3>& texte, const std::function<void(const QString&)>& befehl,
                            bool beweglich = true);

    // Names each control, by which tests and accessibility checks find it; the controls of an
    // array as "name(0)", "name(1)", ...
    static void benennen(std::initializer_list<std::pair<QObject*, const char*>> namen);
    template <class T, std::size_t N>
    static void benennen(T* (&reihe)[N], const char* name)
    {
        for (std::size_t i = 0; i < N; ++i)
            reihe[i]->setObjectName(QStringLiteral("%1(%2)").arg(QLatin1String(name)).arg(i));
    }

    // The status bar's panels "KD" (closes the window; without kdSchliesst it calls panelaufruf
    // too), "Drucken", "Hilfe" (with the help logo of the program folder when there is one) and
    // "Info", which call panelaufruf.
    void statusleiste_anlegen(bool kdSchliesst = true);
    // A message or question of the window under the title (keep-on-top released around it);
    // buttons, symbol and result as Benutzer's, Cancel the default of OK and Cancel.
    int meldung(const QString& text, int knoepfe, int symbol, const QString& titel);
    // Keeps the window on top (an) or releases it; with nurMitSchalter set only while the
    // program-wide keep-on-top switch is 1, else always.
    void obenHalten(bool an);
    bool nurMitSchalter = false;
    // Centred, or where the settings file put it.
    void position_laden();
    void position_speichern();
    // Opens the help file named by the text (below the program folder); "" when it was opened,
    // else the file that is missing.
    QString hilfe_oeffnen(int text);
    void info_zeigen();
    // The status bar's panels as a report window answers them: "KD" ends (beenden), "Drucken"
    // calls drucken when given, "Hilfe" opens the help file of text hilfe and hands a missing file
    // to hilfeFehlt, "Info" shows the info; the window is not kept on top meanwhile.
    struct Panelbefehle {
        std::function<void()> drucken;
        int hilfe = 0;
        std::function<void(const QString& fehlt)> hilfeFehlt;
    };
    void panelbefehl(const QString& k, const Panelbefehle& b);
    // The end through the status bar's "KD": the preview hidden, the database closed, the
    // application left; closing the window afterwards saves nothing.
    void beenden();
    // Closing the window (not after beenden): keep-on-top released, the place saved when
    // positionBeimSchliessen, schliessen() for the program's own settings, the preview hidden,
    // the database closed; the application quits.
    virtual void schliessen() {}
    bool positionBeimSchliessen = true;

    void keyPressEvent(QKeyEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

private:
    bool escAbfangen(QKeyEvent* e);

    QString ini_;
    Datenbankmodul::Offen* oeffnung_ = nullptr;
    std::optional<Berichtsangabe> angabe_;
    QString position_;
    Druckvorschau* vorschau_ = nullptr;
    bool* abbruch_ = nullptr;
    bool ende_ = false;
};

}  // namespace Modul
