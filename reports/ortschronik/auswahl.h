// The place chronicle's window: the place tree with check marks, the texts, the event kinds and
// level with the template buttons, the introduction and the closing text; the print.
#pragma once

#include "ortschronik.h"

#include "reportframe/auswahlfenster.h"

#include <vector>

namespace Datenbankmodul {
struct Offen;
}

class QCheckBox;
class QComboBox;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class QTreeWidget;
class QTreeWidgetItem;

namespace rtf {
class RichTextBox;
}
namespace Ui {
class RTF_Leiste;
}

namespace Ortschronik {

QString iniDatei(const QString& eigenerOrdner);

class Auswahl : public Modul::Berichtsfenster {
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
    Datenbankmodul::Offen& m_offen;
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
    int meldung(const QString& text, int knoepfe, int symbol);

    QTabWidget* Tabulator = nullptr;
    QTreeWidget* Orttree = nullptr;
    QListWidget* Ereignisarten = nullptr;
    QComboBox* Levelaufruf = nullptr;
    QCheckBox* Orteohnedaten = nullptr;
    QPlainTextEdit* Chroniktitel = nullptr;
    QLineEdit *Kopfzeile = nullptr, *Fusszeile = nullptr;
    QPlainTextEdit* Anmerkungen = nullptr;
    rtf::RichTextBox* RTFtextFeld[2] = {};
    Ui::RTF_Leiste* Toolbar[2] = {};
    QPushButton* Speichern[3] = {};

    QString ordner_;
    Treemodul::Baum baum_;
    std::vector<QTreeWidgetItem*> eintraege_;
    bool keineOrte_ = false;
    bool fuellen_ = false;
    Lauf lauf_;
};

}  // namespace Ortschronik
