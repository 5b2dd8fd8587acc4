// The world-history chronicle: a modal window over Geschichte.mdb with the event list and its
// filters, one event's dates, texts, picture, place and reference, the copy of the shown event into
// the family database and, in editing mode only, editing, new and delete.
#pragma once

#include "geschichte.h"

#include "genealogy/ereignistext.h"

#include <QDialog>

class QAbstractButton;
class QComboBox;
class QFrame;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QToolButton;

namespace rtf {
class RichTextBox;
}
namespace Ui {
class RTF_Leiste;
}

namespace Programm {
struct Zustand;
}

namespace Datenbankmodul {
struct Offen;
}

namespace ZIVIR1 {

class Geschichteform : public QDialog {
    Q_OBJECT
public:
    // satz: the history event to show first (0: the first of the list).
    // zustand: the language of its event kinds and the title of its messages; offen: the opening
    // whose world-history database it shows.
    Geschichteform(const Programm::Zustand& zustand, Datenbankmodul::Offen& offen, qint64 satz, QWidget* parent = nullptr);
    ~Geschichteform() override;

    bool editiermodus() const { return m_editieren; }
    // The event in Ereignisliste's Tag.
    qint64 listentag() const;
    void setListentag(qint64 n);

    // Loads the event in Ereignisliste's Tag.
    void Datensatz_laden();
    // Saves the shown event when it was changed (editing mode only).
    void Datensatz_speichern();
    void Ereignisse_filtern();
    void Filter_Reset();
    // A new history event through the quick event entry.
    void neu_aufrufen();
    void loeschen_aufrufen(int index);
    // Copies the shown event into the family database; its Counter goes into kopieren's Tag.
    void kopieren_klick();
    void Bildanker_klick();
    // The family event copied last (kopieren's Tag), 0 before any copy.
    qint64 kopiert() const;
    // Editing mode and the shown event's fields differ from what its load or last save showed.
    bool geaendert() const;

protected:
    void done(int r) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    const Programm::Zustand& m_zustand;
    Datenbankmodul::Offen& m_offen;
    const QString& titel() const;
    db::Database* geschichte() const;
    void melden(const db::Error& e) const;
    QTabWidget* tabulator = nullptr;
    QLabel* Satzpanel = nullptr;
    QLabel* Ereignis_icons = nullptr;
    QPushButton* kopieren = nullptr;
    QPushButton* neu = nullptr;
    QPushButton* loeschen = nullptr;
    // Tab 0
    QLineEdit* Presse = nullptr;
    QAbstractButton* Presse_reset = nullptr;
    QComboBox* Ereignis_art_liste[2] = {};  // 0: the filter, 1: the event's kind
    QLineEdit* Presse_Datum[2] = {};
    QListWidget* Ereignisliste = nullptr;
    // Tab 1
    QLineEdit* datum_Ereignis[2] = {};
    QLabel* Wochentag_Ereignis[2] = {};
    QLineEdit* ca = nullptr;
    QLineEdit* Kurztext = nullptr;
    rtf::RichTextBox* Ereignis_text = nullptr;
    Ui::RTF_Leiste* toolbar = nullptr;
    QRadioButton* inchronik[2] = {};
    QLabel* Autotext = nullptr;
    // Tab 2
    QFrame* Bildrahmen = nullptr;
    QLabel* Bild = nullptr;
    QToolButton* Bildanker = nullptr;
    QLineEdit* bildText = nullptr;
    QComboBox* Chroniklevel = nullptr;
    QLineEdit* Ort = nullptr;
    QLineEdit* Referenz = nullptr;

    // The window's parts: the head line, the three pages, the button line.
    QHBoxLayout* kopfzeile();
    QWidget* listenseite();
    QWidget* ereignisseite();
    QWidget* sonstigeseite();
    QHBoxLayout* knopfzeile();
    void editiermodus_zeigen();
    void erste_anzeige(qint64 satz);
    void liste_fuellen(const Abfrage& a);
    void liste_auf(qint64 n);
    void art_gewaehlt();
    int gewaehlte_art() const;
    void art_waehlen(int art);
    void autotext_zeigen(int art);
    bool datum_pruefen(int i);
    void wochentage_zeigen();
    void bild_zeigen(QString pfad);
    Geschichtsereignis werte() const;

    Ereignisarten m_arten;
    bool m_editieren = false;
    Geschichtsereignis m_stand;  // the fields after the load or the last save
    bool m_textflag = false;
    bool m_memoflag = false;
    bool m_laedt = false;
    bool m_geschlossen = false;
    qint64 m_gezeigt = 0;  // the event on view
    QString m_bildpfad;    // Bild's tag: the picture path shown ("" = none)
};

// Registers the chronicle and the anniversaries window with the opener.
void Chronikfenster_registrieren(const Programm::Zustand& zustand, Datenbankmodul::Offen& offen);

}  // namespace ZIVIR1
