// The "other data" page of a record window: the place and note link fields (after a field of the
// window's own, when it has one), the record's addresses and keywords with their pickers, the memo
// with its formatting bar. The page fills the two lists from the shown record and keeps its
// controls. Given its columns, it shows and writes the place, the note and the memo itself;
// without them the window does that through it.
#pragma once

#include "satzfenster.h"

#include <optional>
#include <utility>

class QGridLayout;
class QLineEdit;
class QListWidget;

namespace rtf {
class RichTextBox;
}
namespace Ui {
class RTF_Leiste;
}

namespace ZIVIR1 {

class Sonstigeseite : public Satzseite {
    Q_OBJECT
public:
    // offen: the opening whose family database holds the addresses and keywords; art: the record
    // kind letter of the addresses and keywords; vorn with its label text goes before the place
    // field (nullptr: none).
    Sonstigeseite(Satzfenster& fenster, Datenbankmodul::Offen& offen, const QString& art, QWidget* vorn = nullptr,
                  int vorn_beschriftung = 0);

    // The record's columns of the place, the note and the memo.
    struct Spalten {
        QString ort, notiz, memo;
    };
    void spalten_setzen(Spalten spalten) { m_eigene = std::move(spalten); }

    void fuellen(db::Database* kd, const db::Dynaset* satz) override;
    void lesen(Spaltenwerte& werte) const override;

    // Adds a row below the memo across the page: the label above the field.
    void unten_anfuegen(const QString& beschriftung, QWidget* feld);

    // The linked place and note (record numbers, 0 = none) and the names they show.
    qint64 ort() const;
    qint64 notiz() const;
    QString ortname() const;
    QString notizname() const;
    // Shows the stored place and note of the record (0 = none).
    void verweise_zeigen(db::Database* kd, qint64 ort, qint64 notiz);

    // The memo as formatted text, whether it holds no text but blanks, and a stored memo shown.
    QString memo() const;
    bool memo_leer() const;
    void memo_zeigen(const QString& rtf);

signals:
    // A click and a double-click on a keyword of the list (its record number).
    void stichwortGeklickt(qint64 stichwort);
    void stichwortDoppelgeklickt(qint64 stichwort);

private:
    // Row 0 and 1: the window's own field when given, the place and the note with their labels.
    void verweise_bauen(QWidget* vorn, int vorn_beschriftung);
    // Rows 2 and 3: the addresses and the keywords with their pickers.
    void listen_bauen();
    // Rows 4 and 5: the memo's label and formatting bar, the memo across the page.
    void memo_bauen();

    Satzfenster& m_fenster;
    Datenbankmodul::Offen& m_offen;
    QString m_art;
    std::optional<Spalten> m_eigene;
    QGridLayout* m_raster = nullptr;
    int m_spalten = 0;
    int m_zeile = 6;
    QLineEdit* m_ort = nullptr;
    QLineEdit* m_notiz = nullptr;
    QListWidget* m_adressen = nullptr;
    QListWidget* m_stichwoerter = nullptr;
    rtf::RichTextBox* m_memo = nullptr;
    Ui::RTF_Leiste* m_leiste = nullptr;
};

}  // namespace ZIVIR1
