// The names box of the person data sheet: a rich-text box whose words carry kinds, each kind drawn
// in its own style; it keeps the word table, completes typed words from the name dictionary and
// shows the kinds of the word at the cursor.
#pragma once

#include "namenwoerter.h"

#include "rtf/richtextbox.h"

namespace ZIVIR1 {

class Namenbox : public rtf::RichTextBox {
    Q_OBJECT
public:
    explicit Namenbox(QWidget* parent = nullptr);

    // The family database and the name reference database (nullptr without one) the box looks
    // words up in; the styles are read from the event-kind database.
    void einrichten(db::Database* kd, db::Database* namenDb, const Namenfonts& fonts);

    // Loading a person: the stored names text and its word table (Namenwoerter_laden); the box
    // appends a blank, re-reads and styles every word.
    void laden(const QString& rtf, const Namenwoerter& woerter);
    // Re-reads the whole box into the word table and restyles every word.
    void namen_ueberarbeiten_alle();
    const Namenwoerter& woerter() const { return m_woerter; }

    // The kind display of the word at the cursor (nameartcaption) and the checked menu entries.
    QString artanzeige() const { return m_anzeige; }
    Namensmenue haken() const { return m_haken; }

    // Choosing entry k (0 to 9, not 5) of the kind menu for the word at the cursor.
    void art_waehlen(int eintrag);
    // Editing style row k (0 to 8) in the font dialog, then restyling every word.
    void schrift_aendern(int zeile);

signals:
    // The user changed the names (the record-changed flag).
    void geaendert();
    // The kind display changed.
    void artanzeigeGeaendert(const QString& text);

protected:
    Namenwoerter m_woerter = Namenwoerter_leer();
    Namensmenue m_haken{};
    QString m_anzeige;
    db::Database* m_kd = nullptr;
    db::Database* m_namenDb = nullptr;
    Namenfonts m_fonts{};
};

}  // namespace ZIVIR1
