// The print-settings dialog: a small model of the printed page whose element labels the user
// clicks to set each element's font (left button) or background colour (other buttons), with the
// print switches, the size factors of the introduction and closing texts and the column widths.
// It edits druckelemente() in memory; OK stores the table through the report's initspeichern.
#pragma once

#include <QDialog>

#include <map>
#include <vector>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace Modul {

// One element label of the dialog.
struct Initelement {
    int nummer = 0;        // element number 1..20
    int text = 0;          // caption text number
    int tip = 0;           // tool tip text number of the label (0 none)
    int schaltertip = -1;  // tool tip text number of its print switch; -1: no switch
    // Its place on the page model: -1 across the page, 0 the number column of an entry, 1 its
    // text column. The entry's picture takes a third column beside them; the footer (9) sits at
    // the foot of the page.
    int spalte = -1;
    // On a list report's page (Initseite) an entry may instead stand for the main-text area
    // (Label(0) with caption text, Groesse(0), and the print switch of element nummer when
    // schaltertip >= 0) or for the sample picture with the picture switch Checkbild(nummer).
    enum Art { Element, Textbereich, Bildschalter };
    Art art = Element;
};

// The page of a list report's dialog: its entries top to bottom, and the header and footer
// elements that share one font (a left click on either edits the header's, after message 44
// under title text kopftitel).
struct Initseite {
    std::vector<Initelement> elemente;
    int kopf = 0, fuss = 1;
    int kopftitel = 200;
};
// The elements of the ancestor and descendant list, in page order.
std::vector<Initelement> ahnenlisteElemente();

// The item of a size box whose factor equals the stored one; -1 when none does.
int textfaktor_eintrag(double faktor);

// The check of a column-width box: the text number of the message (86 too narrow, 85 the last
// column too narrow) and the box reset to 400, or 0 and the new widths (3 computed).
struct Spaltenpruefung {
    int meldung = 0;
    int breite[5] = {0, 0, 0, 0, 0};   // 1..4
};
Spaltenpruefung spalten_pruefen(int druckbreite, int box, int breite1, int breite2, int breite4);

class initform : public QDialog {
    Q_OBJECT
public:
    explicit initform(const std::vector<Initelement>& elemente = ahnenlisteElemente(), QWidget* parent = nullptr);
    // The dialog of a list report.
    explicit initform(const Initseite& seite, QWidget* parent = nullptr);
    ~initform() override;

    std::map<int, QLabel*> Text;
    std::map<int, QCheckBox*> Check;
    QCheckBox* Checkbild[11] = {};
    QComboBox* Groesse[2] = {nullptr, nullptr};
    QLabel* Label[2] = {nullptr, nullptr};
    QLineEdit* Spaltenbreite[5] = {};
    QLabel* Textpanel = nullptr;
    QLabel* Label2 = nullptr;   // beside the life-history switch
    QWidget* Seite = nullptr;   // the page model
    QPushButton* Ende[2] = {nullptr, nullptr};

    void Text_MouseMove(int n);
    void Text_MouseUp(int n, Qt::MouseButton knopf);
    void Check_Click(int n);
    void Checkbild_Click(int k);
    void Groesse_Click(int i);
    // False when the box was refused and reset to 400.
    bool Spaltenbreite_LostFocus(int i);
    void Ende_Click(int i);

protected:
    bool eventFilter(QObject* o, QEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;

    QLabel* Bild[1] = {nullptr};   // sample picture of a list report's page

private:
    void laden();
    QPushButton* knopf(int i);
    // The ancestor list's page (column widths, the life-history rule of element 13).
    bool ahnenliste_ = true;
    int kopf_ = 8, fuss_ = 9, kopftitel_ = 824;
};

}  // namespace Modul
