// The letter wizard's pages. Each page builds and owns its controls, fills and reads them and
// reports the user's clicks and entries by signals; the wizard window keeps the flow between them.
#pragma once

#include "base/saetze/personenfilter.h"
#include "db/db.h"
#include "genealogy/kern_abfrage.h"
#include "genealogy/verknuepfung.h"
#include "ui/eingabeseite.h"

#include <QString>
#include <QWidget>

#include <array>
#include <vector>

namespace Programm {
struct Zustand;
}

class QAbstractButton;
class QCheckBox;
class QComboBox;
class QEvent;
class QGroupBox;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QVBoxLayout;

namespace rtf {
class RichTextBox;
}
namespace Ui {
class RTF_Leiste;
}

namespace ZIVIR1 {

// A list of persons or addresses with their numbers: the part pages 1 and 4 share.
class Auswahlliste {
public:
    explicit Auswahlliste(QListWidget* liste) : m_liste(liste) {}
    // Fills the list from the query (persons without call-name markers); the current row is the
    // one of waehlen, else the first. The list is enabled again when filled.
    void fuellen(db::Database* d, const Abfrage& a, bool personen, qint64 waehlen);
    qint64 wert(int zeile) const;
    qint64 gewaehlt() const;
    int zeile() const;
    int zeile_von(qint64 n) const;
    // Makes the row of n current without a click; gesperrt: the list is disabled meanwhile.
    void zeigen(qint64 n, bool gesperrt = false);
    bool bereit() const;
    // The main status bar: count, number, created and changed of the current row.
    void status() const;

private:
    QListWidget* m_liste;
};

// Page 1: the person, with the search line and the date and sex filters.
class Personenseite : public QWidget {
    Q_OBJECT
public:
    // zustand: the program state whose short-help switch the tooltips follow.
    explicit Personenseite(const Programm::Zustand& zustand, QWidget* parent = nullptr);

    QString suchtext() const;
    void setSuchtext(const QString& t);
    // The reset button's mark that a filter is set.
    void filterGesetzt();
    Saetze::Personenfilter::Zeile filterzeile() const;
    QString datum(int i) const;
    void setDatum(int i, const QString& t);
    void datumFokus(int i);
    Auswahlliste& liste() { return m_auswahl; }
    const Auswahlliste& liste() const { return m_auswahl; }

signals:
    void filtern();
    void datumEingegeben(int i);
    void personGeklickt(int zeile);
    void doppelklick();

private:
    // The parts of the page: the persons with the search row; the frame of the filters; the
    // search's and the list's signals.
    QVBoxLayout* liste_bauen();
    QGroupBox* filterrahmen_bauen(QObject& tastenfilter);
    void suche_verbinden();

    QLineEdit* Presse = nullptr;
    QAbstractButton* Presse_reset = nullptr;
    QCheckBox* Datumfilter[2] = {nullptr, nullptr};       // birth, death
    QLineEdit* Presse_Datum[2] = {nullptr, nullptr};      // from, to
    QCheckBox* geschlechtfilter[2] = {nullptr, nullptr};  // men, women
    QListWidget* Liste_Personen = nullptr;
    Auswahlliste m_auswahl{nullptr};
};

// Page 2: the templates and the template editor, on the page model: the page knows the
// template's file and its text as loaded or saved, and so whether the editor holds a change; typing
// in the editor or one of its format buttons is reported as bearbeitet.
class Vorlagenseite : public Ui::Eingabeseite {
    Q_OBJECT
public:
    // zustand: the program state whose short-help switch the tooltips follow.
    explicit Vorlagenseite(const Programm::Zustand& zustand, QWidget* parent = nullptr);

    // Lists the templates of the folder; none is current.
    void auflisten(const QString& ordner);
    int anzahl() const;
    QString name(int zeile) const;
    int zeile_von(const QString& name) const;
    // Makes the row current without a click.
    void zeigen(int zeile);
    bool bereit() const;

    // Loads the row's template into the editor (an empty editor when the file does not load).
    void laden(int zeile);
    const QString& pfad() const { return m_pfad; }
    bool geaendert() const override;
    // Saves the editor to the template's file; false when the file could not be written.
    bool speichern();
    // Writes the editor under another file; the template of the page stays as it is.
    bool sichern_nach(const QString& pfad) const;
    // The editor's text is now the template of that file.
    void uebernehmen(const QString& pfad);
    // After a delete: no template, an empty editor.
    void leeren();
    QString text() const;

signals:
    void vorlageGeklickt(int zeile);

protected:
    void vergleichswerte(Ui::Seitenwerte& werte) const override;

private:
    QListWidget* Artdesschreibens = nullptr;
    rtf::RichTextBox* Brieftext = nullptr;
    Ui::RTF_Leiste* Toolbar = nullptr;
    QString m_pfad;
};

// Page 3: subject, spouse and information text.
class Betreffseite : public QWidget {
    Q_OBJECT
public:
    // zustand: the program state whose short-help switch the tooltips follow.
    explicit Betreffseite(const Programm::Zustand& zustand, QWidget* parent = nullptr);

    QString betreff() const;
    void setBetreff(const QString& t);
    // The information text with CR LF line ends, as the letter and the document keep it.
    QString infotext() const;
    void setInfotext(const QString& t);
    // The texts the two buttons add; a button without text is disabled.
    void infoarten_setzen(const QString& lebenslauf, const QString& verweise);
    bool infoartBereit(int i) const;
    QString infoart(int i) const;
    // Fills the spouses keeping the one chosen if it is there again; the list and its label are
    // hidden without spouses. Returns the current row (0 without spouses).
    int ehepartner_fuellen(const std::vector<Listeneintrag>& partner);
    // Makes the row current without a click.
    void ehepartnerZeigen(int zeile);
    qint64 ehepartner() const;

signals:
    void betreffVerlassen();
    void infotextVerlassen();
    void infoartGeklickt(int i);
    void ehepartnerGeklickt(int zeile);

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    // The parts of the page: the fields, the buttons of the kinds of information.
    void felder_bauen(const Programm::Zustand& zustand);
    QHBoxLayout* infoknoepfe_bauen(const Programm::Zustand& zustand);

    QLineEdit* Betrefftext = nullptr;
    QListWidget* Ehepartnerliste = nullptr;
    QPushButton* Infoart[2] = {nullptr, nullptr};  // life history, document references
    QPlainTextEdit* Infotext = nullptr;
    QLabel* Label[3] = {nullptr, nullptr, nullptr};  // subject, spouse, information
};

// Page 4: the recipient from the address bank or the own addresses.
class Empfaengerseite : public QWidget {
    Q_OBJECT
public:
    // zustand: the program state whose short-help switch the tooltips follow.
    explicit Empfaengerseite(const Programm::Zustand& zustand, QWidget* parent = nullptr);

    // The kind and country filters' values from the address bank (a blank value without it).
    void filterwerte_laden(db::Database* bank);
    QString suchtext() const;
    void setSuchtext(const QString& t);
    QString filterwert(int i) const;
    // 0 the address bank, 1 the own addresses.
    int quelle() const;
    // Chooses the source: the own addresses have no kind and country filters and are not copied.
    void quelle_setzen(int i);
    bool adresseKopieren() const;
    Auswahlliste& liste() { return m_auswahl; }
    const Auswahlliste& liste() const { return m_auswahl; }
    // Shows the address and its note from d (empty for none).
    void anschrift_zeigen(db::Database* d, qint64 n);
    QString anschrift() const;

signals:
    void filtern();
    void quelleGeklickt(int i);
    void adresseGeklickt(int zeile);
    void doppelklick();

private:
    // The parts of the page: the addresses with the search row and the address shown; the frame of
    // the source and the filters; the search's and the list's signals.
    QVBoxLayout* liste_bauen(const Programm::Zustand& zustand);
    QGroupBox* filterrahmen_bauen(const Programm::Zustand& zustand);
    void suche_verbinden();

    QLineEdit* Presse = nullptr;
    QAbstractButton* Presse_reset = nullptr;
    QRadioButton* adressenquelle[2] = {nullptr, nullptr};  // 0 address bank, 1 own addresses
    QListWidget* Liste_Adressen = nullptr;
    QComboBox* ArtGebietfiltern[2] = {nullptr, nullptr};  // kind, country
    rtf::RichTextBox* Adressentexte[2] = {nullptr, nullptr};
    QCheckBox* Datenbankkopieren = nullptr;
    Auswahlliste m_auswahl{nullptr};
};

// Page 5: the composed letter with its title, header and footer.
class Briefseite : public QWidget {
    Q_OBJECT
public:
    // zustand: the program state whose short-help switch the tooltips follow.
    explicit Briefseite(const Programm::Zustand& zustand, QWidget* parent = nullptr);

    QString titel() const;
    void setTitel(const QString& t);
    // Whether the letter is stored as a document; the stored document's number.
    bool alsDokument() const;
    void dokument_zeigen(qint64 n);
    bool vorhanden() const;
    void leeren();
    // Header and footer from the template folder's 1.rtf and 2.rtf.
    void kopf_fuss_laden(const QString& ordner);
    // The letter from the template's text, its placeholders and those of header and footer filled.
    void zusammensetzen(const QString& vorlage, const std::array<QString, 31>& werte);
    QString brief() const;
    QString kopf() const;
    QString fuss() const;

private:
    // The parts of the page: the title row, the hidden head and foot texts.
    QHBoxLayout* titelzeile_bauen(const Programm::Zustand& zustand);
    void kopf_fuss_bauen(QVBoxLayout& l5);

    QLineEdit* Titeltext = nullptr;
    QCheckBox* Datenbankkopieren = nullptr;
    QLabel* Label[2] = {nullptr, nullptr};
    rtf::RichTextBox* Brieftext = nullptr;
    Ui::RTF_Leiste* Toolbar = nullptr;
    rtf::RichTextBox* Kopftext = nullptr;
    rtf::RichTextBox* Fusstext = nullptr;
};

}  // namespace ZIVIR1
