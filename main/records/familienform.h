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

class Sonstigeseite;
class Verknuepfungsseite;

class Familienform : public Satzfenster {
    Q_OBJECT
public:
    Familienform();

    void tabausrichtungrefresh() override;
    // The search text becomes a containment pattern, written back into the search box.
    void filtern() override;
    // Jump button i: 0 ancestor table, 1 free tree, 2 gallery.
    void Sprungbutton_klick(int i);
    // The member chooser for the family, then the family again.
    void Startpersonenanker_klick();
    // A click on a member: it becomes the start person.
    void mitglied_geklickt(QListWidgetItem* item);
    // The start person shown (startnamenliste's Tag).
    qint64 startperson() const;

    QToolButton* Sprungbutton[3] = {};
    QLineEdit* Namen = nullptr;
    QListWidget* startnamenliste = nullptr;
    QToolButton* Startpersonenanker = nullptr;
    Sonstigeseite& sonstiges() const { return *m_sonstiges; }
    Verknuepfungsseite& verknuepfungen() const { return *m_verknuepfungen; }

protected:
    void listenabfrage(QString& sql, std::vector<db::Value>& werte) const override;
    void felder_fuellen(db::Database* kd, const db::Dynaset* satz) override;
    void nach_laden() override;
    bool eingaben_pruefen() override;
    void felder_lesen(Spaltenwerte& werte) const override;
    void weitere_schreiben(db::Database& kd, qint64 satz) override;
    void weitere_loeschen(db::Database& kd, qint64 satz) override;
    qint64 neuen_satz_anlegen(db::Database& kd, const QString& art) override;
    void nach_eigenem_speichern() override;

private:
    Satzseite* familienseite();
    Satzseite* sonstigeseite();
    Satzseite* verknuepfungsseite();
    void kopfleiste();
    void sprungbilder(db::Database& kd, qint64 n, qint64 ahnentafel);

    QString m_gespeicherterName;
    qint64 m_startperson = 0;  // the family's start person (the ticked member)
    Sonstigeseite* m_sonstiges = nullptr;
    Verknuepfungsseite* m_verknuepfungen = nullptr;
};

// Registers the family window with the opener.
void Familienfenster_registrieren();

}  // namespace ZIVIR1
