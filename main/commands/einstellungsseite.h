// A page of the settings dialog, on the record windows' page model (Satzseite): it owns its
// controls, fills them from the settings (fuellen, given the family database for what that keeps),
// gives its settings' values by field name as they would be written (lesen) and says whether the
// user changed them (geaendert, after stand_merken). A page from the settings table builds each of
// its settings' controls in its frames: check boxes and text and number fields here, the kinds
// only one page has (lists, periods, folders, the menu style, the count) in that page.
#pragma once

#include "einstellungen.h"

#include "main/core/satzfenster.h"

#include <QHash>
#include <QString>

#include <initializer_list>
#include <optional>
#include <vector>

class QFormLayout;
class QHBoxLayout;
class QLineEdit;

namespace Programm {
struct Zustand;
}

namespace ZIVIR1 {

class Einstellungsspalten;

class Einstellungsseite : public Satzseite {
    Q_OBJECT
public:
    // seite: the page's number in the settings table; ini: the settings file; zustand: the program
    // state the page reads and changes.
    Einstellungsseite(int seite, const QString& ini, Programm::Zustand& zustand, QWidget* parent = nullptr);

    // The caption of the page's tab.
    QString titel() const;
    // Shows the page's settings as the settings file holds them (satz is not used).
    void fuellen(db::Database* kd, const db::Dynaset* satz) override;
    // Adds each setting of the page: its field name and its value as it would be written.
    void lesen(Spaltenwerte& werte) const override;
    // The values the page loaded, by field name.
    const Einstellungswerte& geladen() const { return m_geladen; }

    // Before OK writes anything: the field that refuses its entry (the page has said why), nullptr
    // when all are taken.
    virtual QWidget* eingaben_pruefen() { return nullptr; }
    // Then each checked field of the page as when it is left (the message, the value shown).
    virtual void eingaben_berichtigen() {}
    // OK: what the page stores itself before the settings are written.
    virtual void uebernehmen() {}
    // Cancel: what the page tried out goes back; nothing is written.
    virtual void verwerfen() {}

    // A settings control of the page by its field name ("Musikstart", "Zeitraumvon(0)" ...).
    QWidget* feld(const QString& name) const { return m_felder.value(name); }
    // Checks a text field as when it is left.
    void feld_verlassen(QLineEdit* t);

protected:
    // Builds the page's controls from the settings table; the page's constructor calls it last.
    void bauen();
    // The control of a setting of a kind only this page has (nullptr: none, or the default one).
    virtual QWidget* seitenfeld_bauen(const Einstellung& e, QFormLayout& f);
    // Further controls in the page's frames, before its columns are closed.
    virtual void anfuegen(Einstellungsspalten& spalten) {}
    // Shows and gives the value of a setting of the page's own kinds; false and nullopt for the
    // kinds shown here.
    virtual bool zeigen(const Einstellung& e, const QString& wert);
    virtual std::optional<QString> wert(const Einstellung& e) const;

    // A text field of a setting, checked when it is left (not when the focus goes to OK or
    // Cancel: OK checks it, Cancel writes nothing).
    QLineEdit* textfeld(const Einstellung& e);
    // A row of its own for a field and the controls beside it.
    static QHBoxLayout* zeile_bauen(QWidget*& zeile);
    // Leaves the named fields of the page in order.
    void felder_verlassen(std::initializer_list<const char*> namen);

    // The title of the dialog's messages.
    QString meldungstitel() const;
    Programm::Zustand& zustand() const { return m_zustand; }
    const QString& ini() const { return m_ini; }

private:
    std::vector<Einstellung> m_tabelle;  // the page's settings
    QHash<QString, QWidget*> m_felder;
    Einstellungswerte m_geladen;
    int m_seite;
    QString m_ini;
    Programm::Zustand& m_zustand;
};

}  // namespace ZIVIR1
