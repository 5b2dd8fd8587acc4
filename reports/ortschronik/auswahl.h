// The place chronicle's window: the place tree with check marks, the texts, the event kinds and
// level with the template buttons, the introduction and the closing text; the print.
#pragma once

#include "ortschronik.h"

#include "reportframe/chronikfenster.h"

#include <vector>

namespace Datenbankmodul {
struct Offen;
}

class QCheckBox;
class QListWidget;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace Ortschronik {

QString iniDatei(const QString& eigenerOrdner);

class Auswahl : public Modul::Chronikfenster {
    Q_OBJECT
public:
    // offen: the opening of the family database it reads.
    Auswahl(const QString& eigenerOrdner, Datenbankmodul::Offen& offen, QWidget* parent = nullptr);

    void auswahldrucken() override;

    // The node's check state passes to its whole subtree.
    void Orttree_NodeCheck(int knoten);
    // Double click: the selected node itself is checked.
    void doppelklick(int knoten);
    // The selected kinds first. Only the start and a template loaded order the list; ticks and
    // the popup menu leave it in its order.
    void ereignisarten_sortieren();
    // Every kind selected (RMA) or none (RM2A).
    void alleArten(bool an);
    void vorlageclear();
    void vorlagespeichern(const QString& datei) override;
    void vorlageoeffnen(const QString& datei) override;
    // Template buttons 0 save, 1 load, 2 delete.
    void speichernKlick(int i);

    bool keineOrte() const { return keineOrte_; }
    const Treemodul::Baum& baum() const { return baum_; }
    QTreeWidgetItem* eintrag(int knoten) const;
    std::vector<Artposten> artenLesen() const;

    qint64 OrttreeTag = 0;
    QString SpeichernTag;  // the current template

protected:
    void schliessen() override;
    void druckeinstellungen() override;
    Panelbefehle panelbefehle() override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void aufbauen();
    QWidget* seiteOrte();
    QWidget* seiteAuswahl();
    QWidget* seiteText(int i);
    // The kinds with the ticks the settings file holds, the selected ones first.
    void artenLaden();
    // The place the main program shows ([ADD-IN] Ortsatz) chosen, titled and opened in the tree.
    void vorauswahlZeigen();
    void baumFuellen();
    void baumZeigen();
    void artenZeigen(const std::vector<Artposten>& liste);

    QTreeWidget* Orttree = nullptr;
    QListWidget* Ereignisarten = nullptr;
    QCheckBox* Orteohnedaten = nullptr;
    QPushButton* Speichern[3] = {};

    Treemodul::Baum baum_;
    std::vector<QTreeWidgetItem*> eintraege_;
    bool keineOrte_ = false;
    bool fuellen_ = false;
    Lauf lauf_;
};

}  // namespace Ortschronik
