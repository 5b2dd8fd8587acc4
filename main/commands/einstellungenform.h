// The settings dialog: a tab for each of its eight pages (einstellungsseite_*.h), each loading and
// giving back its own settings. Everything is read when it opens; OK stores the event kind in the
// editor and writes every setting, Cancel writes none (new and deleted kinds, and kinds stored by
// switching in the editor, stay as they are) and undoes what the pages tried out.
#pragma once

#include "einstellungen.h"

#include <QDialog>

#include <vector>

class QKeyEvent;
class QPushButton;
class QTabWidget;

namespace Datenbankmodul {
struct Offen;
}
namespace Programm {
struct Zustand;
}

namespace ZIVIR1 {

class Container;
class Einstellungsseite;
class EinstellungsseiteVervollstaendigen;

class Einstellungenform : public QDialog {
    Q_OBJECT
public:
    // The program state, the open databases and the main window (null when there is none) it reads
    // and changes.
    Einstellungenform(Programm::Zustand& zustand, Datenbankmodul::Offen& offen, Container* hauptfenster,
                      QWidget* parent = nullptr);

    // The pages in the order of their tabs, and the first of a kind.
    const std::vector<Einstellungsseite*>& seiten() const { return m_seiten; }
    template <class Seite>
    Seite* seite() const
    {
        for (Einstellungsseite* s : m_seiten)
            if (auto* t = dynamic_cast<Seite*>(s))
                return t;
        return nullptr;
    }

    // The values the pages hold, as they would be written.
    Einstellungswerte werte() const;
    Kennzeichnung kennzeichnung() const;
    // Whether a page holds a change of the user's.
    bool geaendert() const;

    void OK_Click();
    void reject() override;

protected:
    void keyPressEvent(QKeyEvent* e) override;

private:
    void seiten_bauen();
    QPushButton* knopf(int text, const char* name);
    void laden();

    QTabWidget* Tabulator = nullptr;
    std::vector<Einstellungsseite*> m_seiten;
    EinstellungsseiteVervollstaendigen* m_vervollstaendigen = nullptr;
    Einstellungswerte m_geladen;
    QString m_ini;
    Programm::Zustand& m_zustand;
    Datenbankmodul::Offen& m_offen;
    Container* m_haupt;
};

// zustand and offen: the program state and the opening of the family database the window changes.
void Einstellungen_registrieren(Programm::Zustand& zustand, Datenbankmodul::Offen& offen);

}  // namespace ZIVIR1
