// The tips window: one tip at a time from the tips database of the current language, restricted to
// a topic and to unread, read or all tips, stepping forwards and backwards with wrap-around; an
// editing mode for the maintainers of the tips.
#pragma once

#include "tip_editierbereich.h"
#include "tipps.h"

#include "main/core/editierbar.h"
#include "main/druck/druckausgabeform.h"

#include "db/db.h"

#include <QDialog>
#include <QImage>
#include <QString>
#include <QWidget>

#include <memory>
#include <vector>

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QVBoxLayout;

namespace rtf {
class RichTextBox;
}
namespace Ui {}

namespace Programm {
struct Zustand;
}

namespace ZIVIR1 {

class Container;

class Tipform : public QDialog, public Druckausgabe::Tipquelle, public Editierbar {
    Q_OBJECT
public:
    // The program state gives the language and the message title; the main window's edit switch
    // (none without a main window) opens the edit mode.
    Tipform(Programm::Zustand& zustand, Container* hauptfenster, QWidget* parent = nullptr);
    ~Tipform() override;

    // False when the tips database of the current language is missing: the window shows nothing.
    bool gueltig() const { return static_cast<bool>(m_db); }

    void themenladen();
    void datenauswahl();
    void Pfeil_Click(int index);
    void startzeigen_Click();
    // Unloads the print-output window and prints the tips of the current selection.
    void drucker_Button_Click();
    void Indel_Click(int index);
    // Deletes the current tip after asking.
    void Image1_Click();
    void Bildopen_Click(const QString& datei);
    bool editiermodus() const { return m_editieren; }
    void setEditiermodus(bool an);
    // The edit mode with the window's height for it.
    void Editiermodus_schalten(bool an) override;

    // The current tip's number, 0 when none.
    qint64 aktuellerTip() const override;
    // The current tip's picture at its own size (Bild shows it scaled).
    QImage Bildinhalt() const override { return m_bild; }
    std::vector<qint64> auswahl() const override { return m_auswahl; }
    void gehe_zu(qint64 nummer) override;
    QString tiptext() const override;
    // Marks the shown tip as read (activation and before every step).
    void alsGelesen();
    // Writes the settings of [Tipps] (the closing step).
    void einstellungenSichern();

    void done(int r) override;

protected:
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

private:
    // The parts of the window: the topic and read filters, the picture and text, the start box,
    // print and step buttons; the stored choices; the clicks.
    void kopf_bauen(QVBoxLayout* lay);
    void mitte_bauen(QVBoxLayout* lay);
    void fuss_bauen(QVBoxLayout* lay);
    void laden(Container* hauptfenster);
    void verbinden();
    void anzeigen();
    // Saves an edited tip; false (the edit kept, the message shown) when the write failed.
    bool speichernWennGeaendert();
    void fehler_melden(const db::Error& e);
    std::shared_ptr<db::Database> m_db;
    std::vector<qint64> m_auswahl;
    QImage m_bild;
    int m_pos = -1;
    bool m_editieren = false;
    bool m_geschlossen = false;
    // The window's face on the page model: its compared values are what the Text box and the
    // extra mark info hold (the edits that make a tip changed).
    class Tipseite;
    Tipseite* m_seite = nullptr;
    Programm::Zustand& m_zustand;

    // the controls, found by their object names ("Thema", "gelesencombo", "Text", "Pfeil(1)",
    // "startzeigen", "drucker_Button", "Zusatzmark", ...)
    rtf::RichTextBox* Text = nullptr;
    QLabel* Bild = nullptr;
    QComboBox* Thema = nullptr;
    QComboBox* gelesencombo = nullptr;
    QPushButton* Pfeil0 = nullptr;
    QPushButton* Pfeil1 = nullptr;
    QCheckBox* startzeigen = nullptr;
    // Hidden, as designed.
    QPushButton* drucker_Button = nullptr;
    Tip_editierbereich* Editierbereich = nullptr;
};

// Registers "Tipform" with the window opener; its windows show and change that program state.
void Tipfenster_registrieren(Programm::Zustand& zustand);

}  // namespace ZIVIR1
