// The family window: the list of families, a family's name with its members and start person,
// picture, place, note, keywords, addresses and memo, its links, and the jumps to its ancestor
// table, free tree and gallery.
#pragma once

#include "main/core/satzfenster.h"

class QListWidget;
class QListWidgetItem;
class QLineEdit;
class QToolButton;
class QTreeWidget;

namespace ZIVIR1 {

class Familienseite;
class Sonstigeseite;
class Verknuepfungsseite;

class Familienform : public Satzfenster {
    Q_OBJECT
public:
    Familienform(const Programm::Zustand& zustand, Datenbankmodul::Offen& offen);

    void tabausrichtungrefresh() override;
    // The search text becomes a containment pattern, written back into the search box.
    void filtern() override;
    // Jump button i: 0 ancestor table, 1 free tree, 2 gallery.
    void Sprungbutton_klick(int i);
    // The member chooser for the family, then the family again.
    void Startpersonenanker_klick();
    // The start person shown (the ticked member).
    qint64 startperson() const;

    Sonstigeseite& sonstiges() const { return *m_sonstiges; }
    Verknuepfungsseite& verknuepfungen() const { return *m_verknuepfungen; }

protected:
    void listenabfrage(QString& sql, std::vector<db::Value>& werte) const override;
    void nach_laden() override;
    bool eingaben_pruefen() override;
    void weitere_loeschen(db::Database& kd, qint64 satz) override;
    qint64 neuen_satz_anlegen(db::Database& kd, const QString& art) override;
    void nach_eigenem_speichern() override;

private:
    Satzseite* sonstigeseite();
    Satzseite* verknuepfungsseite();
    void kopfleiste();
    void sprungbilder(db::Database& kd, qint64 n, qint64 ahnentafel);

    QToolButton* m_spruenge[3] = {};  // beside the title: ancestor table, free tree, gallery
    Familienseite* m_familie = nullptr;
    Sonstigeseite* m_sonstiges = nullptr;
    Verknuepfungsseite* m_verknuepfungen = nullptr;
};

// Registers the family window with the opener.
void Familienfenster_registrieren(const Programm::Zustand& zustand, Datenbankmodul::Offen& offen);

}  // namespace ZIVIR1
