// The print-output window of the main program: lays out the picture of the single-picture window,
// the tips of the tips window or a composed letter in the print control and shows it; its toolbar
// prints, exports as PDF and changes the page setup, which is kept per print kind in
// <program folder>/INI/<kind>.ini.
#pragma once

#include "printui/printer.h"

#include <QDialog>
#include <QImage>
#include <QRect>
#include <QSize>
#include <QString>

#include <functional>
#include <optional>
#include <vector>

class QToolBar;

namespace Programm {
struct Zustand;
}

namespace print {
class PreviewWidget;
}

namespace Druckausgabe {

// The page setup of one print kind: margins in twips, orientation 0 portrait, 1 landscape.
struct Seiteneinrichtung {
    int links = 0;
    int rechts = 0;
    int oben = 0;
    int unten = 0;
    int ausrichtung = 0;
    bool operator==(const Seiteneinrichtung&) const = default;
};

// <program folder>/INI/<kind>.ini
QString Seiteneinrichtung_datei(const QString& art);
// Five lines, one number each: left, right, top, bottom margin, orientation. Nothing when the file
// does not exist; a line that is missing keeps the value given in vorgabe.
std::optional<Seiteneinrichtung> Seiteneinrichtung_lesen(const QString& datei, const Seiteneinrichtung& vorgabe = {});
// Writes the file anew (the folder is created when needed). False when it could not be written.
bool Seiteneinrichtung_schreiben(const QString& datei, const Seiteneinrichtung& s);

// The rectangle a picture of the given size (twips) takes in the printable area: shrunk to the
// printable width, then to the printable height, never enlarged, centred.
QRect Bild_einpassen(QSize bild, const QRect& druckbereich);

// The export dialog's filter, and whether a chosen name is taken: its last four characters (upper
// case) occur in the filter and it is a PDF name.
QString Exportfilter();
bool Exportname_gilt(const QString& datei);

// The letter window's editors: header, footer and body, each as rich text.
struct Anschreiben {
    QString Kopftext;
    QString Fusstext;
    QString Brieftext;
};

// The tips a tips print reads, one after the other; the tips window gives them.
class Tipquelle {
public:
    virtual ~Tipquelle() = default;
    // The current tip's number, 0 when none.
    virtual qint64 aktuellerTip() const = 0;
    // The tips of the selection in their order.
    virtual std::vector<qint64> auswahl() const = 0;
    virtual void gehe_zu(qint64 nummer) = 0;
    // The current tip's rich text and its picture at its own size.
    virtual QString tiptext() const = 0;
    virtual QImage Bildinhalt() const = 0;
};

// Finds the tips to print when none are given (the open tips window, else one loaded for the
// purpose) and hands them to drucken; the tips window installs it when it registers.
using Tipsuche = std::function<void(const std::function<void(Tipquelle&)>& drucken)>;
void Tipsuche_setzen(Tipsuche suche);

}  // namespace Druckausgabe

namespace ZIVIR1 {

class Druckausgabeform : public QDialog {
    Q_OBJECT
public:
    // The window; loaded first when it is not (the load step runs then).
    static Druckausgabeform& instanz();
    // The loaded window or null.
    static Druckausgabeform* geladen();
    // Saves the position and releases the window when it is loaded.
    static void entladen();

    ~Druckausgabeform() override;

    // The print control the window lays its printout in.
    print::PrinterControl& steuerung() { return steuerung_; }
    const print::PrinterControl& steuerung() const { return steuerung_; }

    // The picture of the single-picture window with its size in twips (an empty size: the
    // picture's own, 15 twips a pixel), centred on one page.
    void druckenbild(const QImage& bild, QSize twips = {});
    // All tips of the tips window's selection, one table row each. Without an argument the tips
    // the installed search finds are printed.
    void drucktip();
    void drucktip(Druckausgabe::Tipquelle& tips);
    // The composed letter with its header and footer.
    void druckeanschreiben(const Druckausgabe::Anschreiben& brief);
    // Renders the current print kind again; an empty or other kind renders nothing.
    void erneutdrucken();
    void iniladen();
    void inispeichern();
    // "INI", "drucker" or "save"; other keys do nothing.
    void toolbarbuttonclick(const QString& key);

    QString druckart() const { return m_art; }
    int druckbreite() const { return m_druckbreite; }
    int druckhoehe() const { return m_druckhoehe; }

protected:
    void resizeEvent(QResizeEvent* e) override;
    void changeEvent(QEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

private:
    // zustand: the program state whose title the messages and the page footer carry.
    Druckausgabeform(const Programm::Zustand& zustand, QWidget* parent);
    // The toolbar's print, export and page-setup buttons.
    void werkzeugleiste_bauen();
    void anordnen();
    void aktivieren();
    void zeigenUndSperren();
    void freigeben();
    void bildRendern();
    void tipsRendern(Druckausgabe::Tipquelle& tips);
    void anschreibenRendern();
    void speichern();

    print::PrinterControl steuerung_;
    const Programm::Zustand& m_zustand;
    QToolBar* Toolbar = nullptr;
    print::PreviewWidget* Vorschau = nullptr;
    QString m_art;
    int m_rand[4] = {0, 0, 0, 0};  // left, right, top, bottom
    int m_druckbreite = 0;
    int m_druckhoehe = 0;
    bool m_inGroesse = false;
    bool m_positionGesichert = false;
    // The inputs of the last picture and letter, for rendering them again.
    QImage m_bild;
    QSize m_bildTwips;
    Druckausgabe::Anschreiben m_brief;
};

// Registers the window's unloading by name ("Druckausgabeform") with the window opener.
void Druckausgabe_registrieren();

}  // namespace ZIVIR1
