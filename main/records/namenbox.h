// The names box of the person data sheet: a rich-text box whose words carry kinds, each kind drawn
// in its own style; it keeps the word table, completes typed words from the name dictionary and
// shows the kinds of the word at the cursor. The box asks for a custom context menu: the window
// pops up the kind menu on customContextMenuRequested.
#pragma once

#include "namenwoerter.h"

#include "ui/richtextbox.h"

#include "base/programm.h"

#include <QSet>
#include <QString>

namespace Datenbankmodul {
struct Offen;
}

namespace ZIVIR1 {

class Namenbox : public rtf::RichTextBox {
    Q_OBJECT
public:
    explicit Namenbox(QWidget* parent = nullptr);

    // The family database and the name reference database (nullptr without one) the box looks
    // words up in; the styles are read from the event-kind database, which a changed style is
    // written to (that of the opening unless set). zustand: the title of its messages.
    void einrichten(const Programm::Zustand& zustand, Datenbankmodul::Offen& offen, db::Database* kd, db::Database* namenDb,
                    const Namenfonts& fonts);

    // Loading a person: the stored names text and its word table (Namenwoerter_laden); the box
    // appends a blank, re-reads and styles every word.
    void laden(const QString& rtf, const Namenwoerter& woerter);
    // Re-reads the whole box into the word table and restyles every word.
    void namen_ueberarbeiten_alle();
    // The same, then geaendert.
    void namen_ueberarbeiten_alle_komplett();
    const Namenwoerter& woerter() const { return m_woerter; }

    // The number of the word at a position (0-based caret position of the box; 1 for the first
    // word, 0 behind the last one); the table grows to it as namen_nummer_ermitteln says.
    int namen_nummer(int cursorpos);
    // Styles the word at the caret position by its kinds.
    void namen_formatierung(int cursorpos);
    // Shows the kinds of the word at the caret position and checks its menu entries.
    void namen_art_ausgeben(int cursorpos);

    // The kind display of the word at the cursor (nameartcaption) and the checked menu entries.
    QString artanzeige() const { return m_anzeige; }
    Namensmenue haken() const { return m_haken; }

    // Choosing entry k (0 to 9, not 5) of the kind menu for the word at the cursor.
    void art_waehlen(int eintrag);
    // Editing style row k (0 to 8) in the font dialog, then restyling every word.
    void schrift_aendern(int zeile);
    const Namenfonts& fonts() const { return m_fonts; }
    // The event-kind database the style rows are written to (nullptr: the open one's).
    void setEreignisdatenbank(db::Database* d) { m_ereignisDb = d; }

    // The caption of kind-menu entry k (the kind display's texts).
    static QString art_text(int eintrag);

signals:
    // The user changed the names (the record-changed flag).
    void geaendert();
    // The kind display changed.
    void artanzeigeGeaendert(const QString& text);

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void keyReleaseEvent(QKeyEvent* e) override;
    // A right-click puts the cursor on the word under the pointer first, so the kind menu shows
    // and sets that word's kinds.
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;

    // The key release rules over the key's code (8 backspace, 13 enter, 32 space, 35-40 the
    // cursor keys ...) and the held keys (1 shift, 2 ctrl, 4 alt).
    void taste_losgelassen(int taste, int shift);
    // The word at the caret position opened in the names window, else a warning.
    void wort_oeffnen(int cursorpos);
    // The text whose positions are the box's (one character per paragraph break).
    QString klartext() const;
    // Appends a blank at the end of the text (in the format found there).
    void blank_anhaengen();
    void anzeige_setzen(const QString& t);
    QString titel() const { return m_zustand ? m_zustand->titel : QString(); }

    Namenwoerter m_woerter = Namenwoerter_leer();
    Namensmenue m_haken{};
    QString m_anzeige;
    db::Database* m_kd = nullptr;
    db::Database* m_namenDb = nullptr;
    Namenfonts m_fonts{};
    db::Database* m_ereignisDb = nullptr;
    const Programm::Zustand* m_zustand = nullptr;
    Datenbankmodul::Offen* m_offen = nullptr;
    bool m_taste_laeuft = false;
    // The words whose kinds the user took away in the menu: no dictionary kind for them.
    QSet<QString> m_ohne_art;
};

}  // namespace ZIVIR1
