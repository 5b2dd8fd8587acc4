// The print-settings dialog: a small model of the printed page whose element labels the user
// clicks to set each element's font (left button) or background colour (other buttons), with the
// print switches, the size factors of the introduction and closing texts and the column widths.
// It edits druckelemente() in memory; OK stores the table through the report's initspeichern.
#pragma once

#include "initseite.h"

#include <QDialog>

#include <map>
#include <vector>

class QCheckBox;
class QComboBox;
class QGridLayout;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace Modul {

// The elements of the ancestor and descendant list, in page order.
std::vector<Initelement> ahnenlisteElemente();

// The item of a size box whose factor equals the stored one; -1 when none does.
int textfaktor_eintrag(double faktor);

// The check of a column-width box: the messages in the order shown (86 too narrow, 85 the last
// column too narrow), each resetting the box to 400, and the widths then taken (3 computed from
// the others, the box at 400 where it was refused).
struct Spaltenpruefung {
    std::vector<int> meldungen;
    int breite[5] = {0, 0, 0, 0, 0};  // 1..4
};
Spaltenpruefung spalten_pruefen(int druckbreite, int box, int breite1, int breite2, int breite4);

class initform : public QDialog {
    Q_OBJECT
public:
    // spaltenbreiten: with the column-width boxes (a report without columns has none); kopftitel:
    // the text number of the caption of the note that header and footer share one font.
    explicit initform(const std::vector<Initelement>& elemente = ahnenlisteElemente(), QWidget* parent = nullptr,
                      bool spaltenbreiten = true, int kopftitel = 824);
    // The dialog of a list report.
    explicit initform(const Initseite& seite, QWidget* parent = nullptr);
    ~initform() override;

    // A report's own captions: size factor i's label (which names its list) and the list's tool
    // tip; the text of element n's print switch.
    void groesse_beschriften(int i, const QString& text);
    void schalter_beschriften(int n, const QString& text);
    // One more picture switch k, set from the table, in the column of picture switch neben.
    void bildschalter_anfuegen(int k, int neben, const QString& text, const QString& tip);
    // For a report's own rules and fields: element n's label and print switch, picture switch k
    // (nullptr when the dialog has none) and the page model.
    QLabel* element(int n) const;
    QCheckBox* schalter(int n) const;
    QCheckBox* bildschalter(int k) const;
    QWidget* seite() const { return Seite; }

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

private:
    std::map<int, QLabel*> Text;
    std::map<int, QCheckBox*> Check;
    QCheckBox* Checkbild[11] = {};
    // The size factors of the introduction and closing texts; 2: the empty rows around an entry.
    QComboBox* Groesse[3] = {nullptr, nullptr, nullptr};
    QLabel* Label[2] = {nullptr, nullptr};
    QLineEdit* Spaltenbreite[5] = {};
    QLabel* Textpanel = nullptr;
    QLabel* Label2 = nullptr;  // beside the life-history switch
    QWidget* Seite = nullptr;  // the page model
    QPushButton* Ende[2] = {nullptr, nullptr};
    QLabel* Bild[1] = {nullptr};  // sample picture of a list report's page

    void laden();
    // The dialog's frame (caption, flags) and its layout.
    QGridLayout* rahmen();
    QLabel* textpanel();
    // The white page model, kept in Seite.
    QWidget* seitenmodell();
    // The ancestor list's page: an element's field, a text's size field (Label(i), Groesse(i)),
    // the picture switch Checkbild(1), the column-width boxes.
    QWidget* ahnenseite(const std::vector<Initelement>& elemente);
    QWidget* ahnenfeld(const Initelement& e);
    QWidget* groessenfeld(int i, int text);
    QCheckBox* bildschalter();
    QGroupBox* spaltenfelder();
    // A list report's page and its entries, each in a field of its own.
    QWidget* listenseite(const Initseite& seite);
    QWidget* listenfeld(const Initelement& e);
    void textbereich(QWidget* feld, const Initelement& e);
    void leerzeilenliste(QWidget* feld, const Initelement& e);
    void musterbild(QWidget* feld, const Initelement& e);
    // Size list Groesse(i) in feld.
    QComboBox* groessenliste(QWidget* feld, int i);
    QPushButton* knopf(int i);
    // Element e's label in feld (its text and tool tip numbers, to be translated), kept in Text.
    QLabel* elementlabel(QWidget* feld, const Initelement& e);
    // The print switch of element n in feld (tool tip number tip, none for 0), kept in Check.
    QCheckBox* elementschalter(QWidget* feld, int n, int tip);
    // The ancestor list's page (column widths, the life-history rule of element 13).
    bool ahnenliste_ = true;
    int kopf_ = 8, fuss_ = 9, kopftitel_ = 824;
};

}  // namespace Modul
