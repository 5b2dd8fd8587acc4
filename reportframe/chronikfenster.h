// The selection window of a chronicle (the chronicle and the place chronicle): a fixed-size report
// window with the texts a chronicle prints around its entries (header, title, introduction and
// closing text with their format bars, footer, notes) and its level choice, which its templates
// and its print order take; each chronicle builds its own pages around them.
#pragma once

#include "berichtsfenster.h"

#include <QString>

class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QTabWidget;

namespace rtf {
class RichTextBox;
}
namespace Ui {
class RTF_Leiste;
}

namespace Modul {

class Chronikfenster : public Berichtsfenster {
    Q_OBJECT
public:
    // ini, angabe, offen as the report window's; eigenerOrdner the program's own folder; titel the
    // text of the window's title, which its messages carry too.
    Chronikfenster(const QString& ini, Berichtsangabe angabe, Datenbankmodul::Offen& offen, const QString& eigenerOrdner,
                   int titel, QWidget* parent = nullptr);
    ~Chronikfenster() override;

protected:
    // The texts as they are written: the introduction and closing text as RTF (for a print order
    // "" when they hold only blanks).
    struct Texte {
        QString kopfzeile, titel, einleitung, schluss, fusszeile, anmerkungen;
        int level = 0;  // the chosen level's index, 0..5
    };
    Texte texte(bool fuerDruck) const;
    // A template v of the open database with the level and the texts.
    template <class Vorlage>
    void vorlage_fuellen(Vorlage& v) const
    {
        const Texte t = texte(false);
        eintragen(v, t);
        v.datenbank = datenbank_fuer_vorlage();
        v.level = t.level;
        v.anmerkungen = t.anmerkungen;
    }
    // A print order a with the texts printed around the entries.
    template <class Auftrag>
    void auftrag_fuellen(Auftrag& a) const
    {
        eintragen(a, texte(true));
    }
    // The database a template names (as written, below the program folder when relative) opened
    // when it is not the open one; a file that cannot be opened is said by the opening.
    enum class Vorlagedatenbank { Offen, Fehlt, NichtGeoeffnet };
    Vorlagedatenbank vorlagedatenbank_oeffnen(const QString& datei);
    // The introduction (i 0) or the closing text (1) with its format bar, on the page seite.
    void textfeld_anlegen(int i, QWidget* seite);
    // A message or question under the window's title.
    int meldung(const QString& text, int knoepfe, int symbol);
    // The language databases are closed.
    void schliessen() override;

    Datenbankmodul::Offen& m_offen;
    const QString ordner_;

    QTabWidget* Tabulator = nullptr;
    QLineEdit* Kopfzeile = nullptr;
    QPlainTextEdit* Chroniktitel = nullptr;
    QComboBox* Levelaufruf = nullptr;
    rtf::RichTextBox* RTFtextFeld[2] = {};
    Ui::RTF_Leiste* Toolbar[2] = {};
    QLineEdit* Fusszeile = nullptr;
    QPlainTextEdit* Anmerkungen = nullptr;

private:
    QString datenbank_fuer_vorlage() const;
    // The texts a template and a print order both hold.
    template <class Ziel>
    static void eintragen(Ziel& z, const Texte& t)
    {
        z.kopfzeile = t.kopfzeile;
        z.titel = t.titel;
        z.einleitung = t.einleitung;
        z.schluss = t.schluss;
        z.fusszeile = t.fusszeile;
    }

    int titel_ = 0;
};

}  // namespace Modul
