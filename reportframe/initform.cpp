/*
 * Builds the print-settings dialog from a list of Initelement entries, fills it from
 * druckelemente() and writes the user's changes back into that table while the dialog is open.
 * Both constructors create the widgets first and call laden() last, since it fills whatever it
 * finds in Text, Check, Checkbild, Groesse and Spaltenbreite and passes over what the page lacks.
 * Switches and lists report through their signals; labels and column-width boxes report through
 * eventFilter. The table therefore already holds the changes when Ende_Click decides whether the
 * report stores them.
 */
#include "initform.h"

#include "allgemein.h"
#include "druckelemente.h"
#include "fenster.h"
#include "kontext.h"
#include "modul.h"

#include "base/sprachemodul.h"
#include "base/wahrheit.h"
#include "print/control.h"
#include "print/document.h"
#include "ui/uebersetzen.h"
#include "ui/fenster.h"
#include "sys/textzahl.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>
#include <QFocusEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>

#include <algorithm>
#include <cmath>

namespace Modul {

namespace {

// The second value is ten times the factor, so a list entry can carry a whole number: 15 stands
// for 1.5.
const std::pair<const char*, int> Faktoren[] = {{"1 x", 10}, {"1.5 x", 15}, {"2 x", 20}, {"2.5 x", 25},
                                                {"3 x", 30}, {"3.5 x", 35}, {"4 x", 40}};

QString farbeCss(qint64 v)
{
    return print::bgrColor(v).name();
}

QHBoxLayout* feldlayout(QWidget* feld)
{
    auto* fl = new QHBoxLayout(feld);
    fl->setContentsMargins(0, 0, 0, 0);
    return fl;
}

// The grey stand-in for an entry's picture.
QLabel* musterlabel(QWidget* eltern, const QString& name)
{
    auto* l = new QLabel(eltern);
    l->setObjectName(name);
    l->setFixedSize(48, 60);
    l->setStyleSheet(QStringLiteral("background: #c0c0c0; border: 1px solid gray;"));
    return l;
}

// Places the ancestor page's fields: rows across the page and entry blocks of two columns (number,
// text); the picture switch with its sample picture takes a third column beside the first block
// that closes after the switch, unless it was placed across the page.
class Seitenraster {
public:
    Seitenraster(QWidget* seite, QGridLayout* g) : seite_(seite), g_(g) {}
    void quer(QWidget* w)
    {
        // An open block has to end first: until then zeile_ still names the block's first row, and
        // the widget would land on top of it.
        schliessen();
        g_->addWidget(w, zeile_++, 0, 1, 3);
    }
    // Spalte -1: across the page, else the column of the current entry block.
    void setzen(QWidget* w, int spalte)
    {
        if (spalte < 0)
            return quer(w);
        // The first field after a full-width row opens a block; both columns start in the same
        // row.
        if (anfang_ < 0) {
            anfang_ = zeile_;
            block_[0] = block_[1] = zeile_;
        }
        // Each column counts its own rows, so a number in column 0 stands beside the first text
        // and further texts run down column 1 alone.
        g_->addWidget(w, block_[spalte]++, spalte);
    }
    // The footer's place at the foot of the page.
    void fuss()
    {
        schliessen();
        // The empty row takes the spare height and pushes what follows down to the foot.
        g_->setRowStretch(zeile_++, 1);
    }
    void bild(QCheckBox* schalter, bool quer_)
    {
        // Outside the full-width case the switch is only remembered here; schliessen places it
        // once the height of the block is known.
        bild_ = schalter;
        if (quer_) {
            platziert_ = true;
            quer(schalter);
        }
    }
    void schliessen()
    {
        if (anfang_ < 0)
            return;
        // The page goes on below the longer column: if the next rows are 8 and 14, zeile_ becomes
        // 14. For a block begun in row 6 the picture column then spans 14 - 6 = 8 rows.
        zeile_ = std::max(block_[0], block_[1]);
        if (bild_ && !platziert_) {
            // Set once, so later blocks do not place the switch again.
            platziert_ = true;
            auto* spalte = new QWidget(seite_);
            auto* bl = new QVBoxLayout(spalte);
            bl->setContentsMargins(0, 0, 0, 0);
            bl->addWidget(musterlabel(seite_, QStringLiteral("Bild_1")));
            bl->addWidget(bild_);
            bl->addStretch();
            g_->addWidget(spalte, anfang_, 2, zeile_ - anfang_, 1, Qt::AlignTop);
        }
        anfang_ = -1;
    }

private:
    QWidget* seite_;
    QGridLayout* g_;
    int zeile_ = 0;
    // The entry block being filled: its first row and the next row of each of its columns.
    int anfang_ = -1;
    int block_[2] = {0, 0};
    QCheckBox* bild_ = nullptr;
    bool platziert_ = false;
};

}  // namespace

// The order matters to ahnenseite: it puts the size fields directly after elements 1 and 2, the
// picture switch after 7 and the stretch row before 9.
std::vector<Initelement> ahnenlisteElemente()
{
    return {{8, 801, 801, -1, -1}, {1, 860, 0, -1, -1}, {3, 862, 863, 810, -1}, {4, 864, 865, 810, -1},
            {5, 466, 467, -1, -1}, {6, 912, 0, 47, 0},  {7, 68, 0, -1, 1},      {15, 855, 856, 47, 1},
            {16, 228, 229, 47, 1}, {10, 211, 0, 47, 1}, {12, 212, 0, 47, 1},    {11, 868, 0, 47, 1},
            {13, 869, 0, 47, 1},   {14, 870, 0, 47, 1}, {2, 858, 859, 80, 0},   {9, 821, 821, -1, -1}};
}

int textfaktor_eintrag(double faktor)
{
    // Exact comparison works because Groesse_Click stores the factor by the same division. 2.5
    // gives entry 3; a factor such as 1.2 gives -1.
    for (int i = 0; i < 7; ++i)
        if (Faktoren[i].second / 10.0 == faktor)
            return i;
    return -1;
}

Spaltenpruefung spalten_pruefen(int druckbreite, int box, int breite1, int breite2, int breite4)
{
    Spaltenpruefung p;
    // Refers to the by-value parameter of the box being checked, so a reset to 400 already counts
    // in the next test and in column 3. A box other than 2 is treated as 4.
    int& wert = box == 2 ? breite2 : breite4;
    if (wert < 400) {
        p.meldungen.push_back(86);
        wert = 400;
    }
    // Example with a print width of 9000, column 1 at 1000 and column 4 at 2000: 5800 in box 2
    // leaves 200, which gives message 85, and the box falls to 400. An entry of 300 gives message
    // 86 only, as the reset value leaves 5600.
    if (druckbreite - breite1 - breite2 - breite4 < 400) {
        p.meldungen.push_back(85);
        wert = 400;
    }
    p.breite[1] = breite1;
    p.breite[2] = breite2;
    p.breite[4] = breite4;
    // Computed after the resets; in both examples column 3 becomes 9000 - 1000 - 400 - 2000 =
    // 5600.
    p.breite[3] = druckbreite - breite1 - breite2 - breite4;
    return p;
}

initform::initform(const std::vector<Initelement>& elemente, QWidget* parent, bool spaltenbreiten, int kopftitel)
    : QDialog(parent), kopftitel_(kopftitel)
{
    // rahmen comes first because it creates the layout that the following lines fill.
    QGridLayout* haupt = rahmen();
    haupt->addWidget(ahnenseite(elemente), 0, 0, 1, 3);
    if (spaltenbreiten)
        haupt->addWidget(spaltenfelder(), 1, 0, 1, 3);
    haupt->addWidget(textpanel(), 2, 0, 1, 3);
    for (int i = 0; i < 2; ++i)
        haupt->addWidget(knopf(i), 3, 1 + i);
    laden();
}

// With ahnenliste_ false the lock tied to element 13 is off and laden shows each label in its
// element's font. kopf_ and fuss_ come from the report, as its header and footer may have other
// numbers than 8 and 9.
initform::initform(const Initseite& seite, QWidget* parent)
    : QDialog(parent), ahnenliste_(false), kopf_(seite.kopf), fuss_(seite.fuss), kopftitel_(seite.kopftitel)
{
    QGridLayout* haupt = rahmen();
    haupt->addWidget(textpanel(), 0, 0, 1, 3);
    haupt->addWidget(listenseite(seite), 1, 0, 1, 3);
    for (int i = 0; i < 2; ++i)
        haupt->addWidget(knopf(i), 2, 1 + i);
    laden();
}

QGridLayout* initform::rahmen()
{
    setObjectName(QStringLiteral("initform"));
    setWindowTitle(QStringLiteral("Druckeinstellungen"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    // Without tracking Qt sends the dialog mouse moves only while a button is held.
    setMouseTracking(true);
    return new QGridLayout(this);
}

QLabel* initform::textpanel()
{
    Textpanel = new QLabel(QStringLiteral(" "), this);
    Textpanel->setObjectName(QStringLiteral("Textpanel"));
    Textpanel->setMinimumHeight(40);
    return Textpanel;
}

QWidget* initform::seitenmodell()
{
    Seite = new QWidget(this);
    Seite->setObjectName(QStringLiteral("Seite"));
    Seite->setAutoFillBackground(true);
    Seite->setStyleSheet(QStringLiteral("background: white;"));
    return Seite;
}

QWidget* initform::ahnenseite(const std::vector<Initelement>& elemente)
{
    // A white page on which every element label sits where the element prints.
    seitenmodell()->setMinimumSize(380, 520);
    auto* g = new QGridLayout(Seite);
    g->setColumnStretch(1, 1);
    Seitenraster raster(Seite, g);
    for (const Initelement& e : elemente) {
        if (e.nummer == 9)
            raster.fuss();
        // Header 8 and footer 9 run across the page whatever column their entry names.
        raster.setzen(ahnenfeld(e), e.nummer == 8 || e.nummer == 9 ? -1 : e.spalte);
        if (e.nummer == 1)
            raster.quer(groessenfeld(0, 861));
        // The test of Checkbild[1] keeps the page to one picture switch; laden and Checkbild_Click
        // know just the one pointer.
        if (e.nummer == 7 && !Checkbild[1])
            raster.bild(bildschalter(), e.spalte < 0);
        if (e.nummer == 2)
            raster.quer(groessenfeld(1, 808));
    }
    // Needed when the list ends inside a block: the picture column is placed only on closing.
    raster.schliessen();
    return Seite;
}

QWidget* initform::ahnenfeld(const Initelement& e)
{
    auto* feld = new QWidget(Seite);
    QHBoxLayout* fl = feldlayout(feld);
    fl->addWidget(elementlabel(feld, e));
    // A negative schaltertip means no print switch; 0 means a switch without tool tip.
    if (e.schaltertip >= 0)
        fl->addWidget(elementschalter(feld, e.nummer, e.schaltertip));
    if (e.nummer == 11) {
        Label2 = new QLabel(QStringLiteral("807"), feld);
        Label2->setObjectName(QStringLiteral("Label2"));
        Label2->setProperty("Tag", 807);
        fl->addWidget(Label2);
    }
    fl->addStretch();
    return feld;
}

QWidget* initform::groessenfeld(int i, int text)
{
    auto* feld = new QWidget(Seite);
    QHBoxLayout* fl = feldlayout(feld);
    Label[i] = new QLabel(QString::number(text), feld);
    Label[i]->setObjectName(QStringLiteral("Label_%1").arg(i));
    Label[i]->setProperty("Tag", text);
    // Creates Groesse[i] as well, so it has to run before the list is added to the layout below.
    groessenliste(feld, i)->setToolTip(QStringLiteral("77"));
    fl->addWidget(Label[i]);
    fl->addWidget(Groesse[i]);
    fl->addStretch();
    return feld;
}

QCheckBox* initform::bildschalter()
{
    Checkbild[1] = new QCheckBox(QStringLiteral("406"), Seite);
    Checkbild[1]->setObjectName(QStringLiteral("Checkbild_1"));
    Checkbild[1]->setProperty("Tag", 406);
    Checkbild[1]->setToolTip(QStringLiteral("47"));
    connect(Checkbild[1], &QCheckBox::toggled, this, [this] { Checkbild_Click(1); });
    return Checkbild[1];
}

QGroupBox* initform::spaltenfelder()
{
    auto* spalten = new QGroupBox(QStringLiteral("857"), this);
    spalten->setProperty("Tag", 857);
    auto* sg = new QGridLayout(spalten);
    for (int i : {2, 3, 4}) {
        Spaltenbreite[i] = new QLineEdit(spalten);
        Spaltenbreite[i]->setObjectName(QStringLiteral("Spaltenbreite_%1").arg(i));
        Spaltenbreite[i]->setToolTip(QStringLiteral("84"));
        // The width is checked when the box loses the focus, which the dialog learns through its
        // eventFilter.
        Spaltenbreite[i]->installEventFilter(this);
        sg->addWidget(Spaltenbreite[i], 0, i - 2);
    }
    // Column 3 is what the other columns leave over, so it is shown but cannot be typed in.
    Spaltenbreite[3]->setEnabled(false);
    return spalten;
}

QComboBox* initform::groessenliste(QWidget* feld, int i)
{
    Groesse[i] = new QComboBox(feld);
    Groesse[i]->setObjectName(QStringLiteral("Groesse_%1").arg(i));
    // activated comes from a choice by the user, not from setCurrentIndex, so filling the list in
    // laden stores nothing.
    connect(Groesse[i], &QComboBox::activated, this, [this, i] { Groesse_Click(i); });
    return Groesse[i];
}

QLabel* initform::elementlabel(QWidget* feld, const Initelement& e)
{
    auto* l = new QLabel(QString::number(e.text), feld);
    l->setObjectName(QStringLiteral("Text_%1").arg(e.nummer));
    l->setProperty("Tag", e.text);
    if (e.tip > 0)
        l->setToolTip(QString::number(e.tip));
    l->setAutoFillBackground(true);
    // Lets the font preview follow the mouse without a pressed button.
    l->setMouseTracking(true);
    l->installEventFilter(this);
    // eventFilter finds the element number of a label through this map. Numbers must be unique on
    // a page: a second label with the same number would take the entry over.
    Text[e.nummer] = l;
    return l;
}

QCheckBox* initform::elementschalter(QWidget* feld, int n, int tip)
{
    auto* c = new QCheckBox(feld);
    c->setObjectName(QStringLiteral("Check_%1").arg(n));
    if (tip > 0)
        c->setToolTip(QString::number(tip));
    connect(c, &QCheckBox::toggled, this, [this, n] { Check_Click(n); });
    Check[n] = c;
    return c;
}

QPushButton* initform::knopf(int i)
{
    const std::pair<int, int> knoepfe[] = {{40, 41}, {42, 43}};
    Ende[i] = new QPushButton(QString::number(knoepfe[i].first), this);
    Ende[i]->setObjectName(QStringLiteral("Ende_%1").arg(i));
    Ende[i]->setProperty("Tag", knoepfe[i].first);
    Ende[i]->setToolTip(QString::number(knoepfe[i].second));
    connect(Ende[i], &QPushButton::clicked, this, [this, i] { Ende_Click(i); });
    return Ende[i];
}

QWidget* initform::listenseite(const Initseite& seite)
{
    // The element labels on a white page in the order they print.
    seitenmodell()->setMinimumWidth(420);
    auto* g = new QVBoxLayout(Seite);
    g->setSpacing(4);
    for (const Initelement& e : seite.elemente)
        g->addWidget(listenfeld(e));
    g->addStretch();
    return Seite;
}

// Unlike on the ancestor page, the switch stands before its label. textbereich, leerzeilenliste
// and musterbild add their widgets to feld's layout themselves, so feldlayout must have run before
// them. Any art not named here is drawn as a sample picture.
QWidget* initform::listenfeld(const Initelement& e)
{
    auto* feld = new QWidget(Seite);
    QHBoxLayout* fl = feldlayout(feld);
    if (e.art == Initelement::Element) {
        QLabel* l = elementlabel(feld, e);
        if (e.schaltertip >= 0)
            fl->addWidget(elementschalter(feld, e.nummer, e.schaltertip));
        fl->addWidget(l);
    } else if (e.art == Initelement::Textbereich) {
        if (e.schaltertip >= 0)
            fl->addWidget(elementschalter(feld, e.nummer, e.schaltertip));
        textbereich(feld, e);
    } else if (e.art == Initelement::Schalter) {
        QCheckBox* c = elementschalter(feld, e.nummer, e.schaltertip);
        c->setText(QString::number(e.text));
        c->setProperty("Tag", e.text);
        fl->addWidget(c);
    } else if (e.art == Initelement::Leerzeilenliste) {
        leerzeilenliste(feld, e);
    } else {
        musterbild(feld, e);
    }
    fl->addStretch();
    return feld;
}

void initform::textbereich(QWidget* feld, const Initelement& e)
{
    // Only lists 0 and 1 hold size factors, and Label has just these two places; the third list is
    // for the empty rows. A faktor of -1 becomes 0, one of 3 becomes 1.
    const int i = std::clamp(e.faktor, 0, 1);
    Label[i] = new QLabel(QString::number(e.text), feld);
    Label[i]->setObjectName(QStringLiteral("Label_%1").arg(i));
    Label[i]->setProperty("Tag", e.text);
    groessenliste(feld, i)->setToolTip(QString::number(e.tip > 0 ? e.tip : 77));
    Label[i]->setBuddy(Groesse[i]);
    feld->layout()->addWidget(Label[i]);
    feld->layout()->addWidget(Groesse[i]);
}

void initform::leerzeilenliste(QWidget* feld, const Initelement& e)
{
    auto* l = new QLabel(QString::number(e.text), feld);
    l->setObjectName(QStringLiteral("Abstandlabel"));
    l->setProperty("Tag", e.text);
    groessenliste(feld, 2);
    if (e.tip > 0)
        Groesse[2]->setToolTip(QString::number(e.tip));
    l->setBuddy(Groesse[2]);
    feld->layout()->addWidget(l);
    feld->layout()->addWidget(Groesse[2]);
}

void initform::musterbild(QWidget* feld, const Initelement& e)
{
    // For a picture entry nummer is the index into Checkbild and Bildprint, not an element number,
    // and is held to their range 0 to 10.
    const int k = std::clamp(e.nummer, 0, 10);
    Bild[0] = musterlabel(feld, QStringLiteral("Bild_0"));
    Checkbild[k] = new QCheckBox(e.text > 0 ? QString::number(e.text) : QString(), feld);
    Checkbild[k]->setObjectName(QStringLiteral("Checkbild_%1").arg(k));
    if (e.text > 0)
        Checkbild[k]->setProperty("Tag", e.text);
    Checkbild[k]->setToolTip(QStringLiteral("47"));
    connect(Checkbild[k], &QCheckBox::toggled, this, [this, k] { Checkbild_Click(k); });
    feld->layout()->addWidget(Checkbild[k]);
    feld->layout()->addWidget(Bild[0]);
}

initform::~initform()
{
    // Counterpart of the call with 1 at the end of laden.
    Ui::Fenster_oben_halten(this, 0, 0);
}

void initform::laden()
{
    // 1. Texts of the window.
    Ui::Formular_uebersetzen(this);
    Druckelemente& d = druckelemente();
    // 2. The size boxes.
    for (int i = 0; i < 2; ++i) {
        if (!Groesse[i])
            continue;
        Groesse[i]->blockSignals(true);
        Groesse[i]->clear();
        for (const auto& [text, daten] : Faktoren)
            Groesse[i]->addItem(QString::fromLatin1(text), daten);
        // A stored factor that is not offered leaves the box without a choice; the table keeps it
        // until the user picks another.
        Groesse[i]->setCurrentIndex(textfaktor_eintrag(d.Textfaktor[size_t(i)]));
        Groesse[i]->blockSignals(false);
    }
    // The empty rows around an entry (6 and 8 are not offered; a stored one shows no choice).
    if (Groesse[2]) {
        Groesse[2]->blockSignals(true);
        Groesse[2]->clear();
        for (int n : {0, 1, 2, 3, 4, 5, 7, 9})
            Groesse[2]->addItem(QString::number(n), n);
        Groesse[2]->setCurrentIndex(Groesse[2]->findData(d.Leerzeilen));
        Groesse[2]->blockSignals(false);
    }
    // 3. Colours and switches; setting a switch runs its click rule.
    for (int n = 0; n < Druckelemente::Anzahl; ++n) {
        if (auto t = Text.find(n); t != Text.end()) {
            const QString farbe = d[n].Backcolor;
            bool ok = false;
            const qint64 v = textzahl::trim(farbe).toLongLong(&ok);
            // A Backcolor that is no whole number, an empty one included, leaves the label's style
            // as it is.
            if (ok)
                t->second->setStyleSheet(QStringLiteral("background: %1;").arg(farbeCss(v)));
            // A list report's page shows each label in its element's font.
            if (!ahnenliste_) {
                QFont f(d[n].Fontname);
                // The cap keeps large fonts from bursting the page model: a 24 point element is
                // drawn at 16 here, while Textpanel previews it at 24. A size of 0 or less leaves
                // the default.
                if (textzahl::val(d[n].Fontsize) > 0)
                    f.setPointSizeF(std::min(textzahl::val(d[n].Fontsize), 16.0));
                f.setBold(Wahrheit::ist_wahr(d[n].Fontbold));
                f.setItalic(Wahrheit::ist_wahr(d[n].Fontitalic));
                f.setUnderline(Wahrheit::ist_wahr(d[n].Fontunderline));
                f.setStrikeOut(Wahrheit::ist_wahr(d[n].Fontstrikethru));
                t->second->setFont(f);
            }
        }
        if (auto c = Check.find(n); c != Check.end()) {
            // toggled comes only on a change, so a box that is already unchecked would not run its
            // rule. The signal is therefore blocked and Check_Click called once by hand. That call
            // also writes Print back, so a stored value other than 1 becomes 0.
            c->second->blockSignals(true);
            c->second->setChecked(d[n].Print == 1);
            c->second->blockSignals(false);
            Check_Click(n);
        }
    }
    // 4. Picture switches.
    for (int k = 0; k <= 10; ++k)
        if (Checkbild[k]) {
            // No click rule follows here, so Bildprint keeps its stored value until the user
            // clicks.
            Checkbild[k]->blockSignals(true);
            Checkbild[k]->setChecked(d.Bildprint[size_t(k)] == 1);
            Checkbild[k]->blockSignals(false);
        }
    // 5. Column widths.
    for (int i : {2, 3, 4})
        if (Spaltenbreite[i])
            Spaltenbreite[i]->setText(QString::number(d.Spaltenbreite[size_t(i)]));
    // 6.
    Ui::Fenster_oben_halten(this, 1, 0);
}

void initform::groesse_beschriften(int i, const QString& text)
{
    // Label[i] and Groesse[i] are always created together, so testing the label covers the list
    // too.
    if (i < 0 || i > 1 || !Label[i])
        return;
    Label[i]->setText(text);
    Label[i]->setBuddy(Groesse[i]);
    Groesse[i]->setToolTip(text);
}

void initform::schalter_beschriften(int n, const QString& text)
{
    if (auto c = Check.find(n); c != Check.end())
        c->second->setText(text);
}

void initform::bildschalter_anfuegen(int k, int neben, const QString& text, const QString& tip)
{
    if (k < 0 || k > 10 || !Seite)
        return;
    auto* c = new QCheckBox(text, Seite);
    c->setObjectName(QStringLiteral("Checkbild_%1").arg(k));
    c->setToolTip(tip);
    // Set before the signal is connected, so taking the value from the table does not write it
    // back.
    c->setChecked(druckelemente().Bildprint[size_t(k)] == 1);
    Checkbild[k] = c;
    connect(c, &QCheckBox::toggled, this, [this, k] { Checkbild_Click(k); });
    // The new switch joins the layout that holds its neighbour. If there is no such neighbour it
    // stays a child of the page without a place in a layout.
    QCheckBox* n = neben >= 0 && neben <= 10 ? Checkbild[neben] : nullptr;
    if (n && n->parentWidget())
        if (QLayout* l = n->parentWidget()->layout())
            l->addWidget(c);
}

QLabel* initform::element(int n) const
{
    // find and not [], which would insert a null label that laden and eventFilter would then meet.
    const auto t = Text.find(n);
    return t != Text.end() ? t->second : nullptr;
}

QCheckBox* initform::schalter(int n) const
{
    const auto c = Check.find(n);
    return c != Check.end() ? c->second : nullptr;
}

QCheckBox* initform::bildschalter(int k) const
{
    return k >= 0 && k <= 10 ? Checkbild[k] : nullptr;
}

void initform::Text_MouseMove(int n)
{
    // Previews the element at its real size; a size of 0 or less leaves Qt's default size.
    const Druckelement& e = druckelemente()[n];
    QFont f(e.Fontname);
    const double groesse = textzahl::val(e.Fontsize);
    if (groesse > 0)
        f.setPointSizeF(groesse);
    f.setBold(Wahrheit::ist_wahr(e.Fontbold));
    f.setItalic(Wahrheit::ist_wahr(e.Fontitalic));
    f.setStrikeOut(Wahrheit::ist_wahr(e.Fontstrikethru));
    f.setUnderline(Wahrheit::ist_wahr(e.Fontunderline));
    Textpanel->setFont(f);
    Textpanel->setStyleSheet(QStringLiteral("color: %1;").arg(farbeCss(textzahl::ganz64(textzahl::val(e.Fontcolor)))));
    Textpanel->setText(Sprachemodul::Text_holen(45));
}

void initform::Text_MouseUp(int n, Qt::MouseButton knopf)
{
    Ui::Fenster_oben_halten(this, 0, 0);
    Dialoge& dlg = allgemein().Dialog;
    // Slots that already hold a function are kept; the others get the desktop dialogs with this
    // dialog as parent.
    standardDialoge(dlg, this);
    Druckelemente& d = druckelemente();
    if (knopf == Qt::LeftButton) {
        Textpanel->setText(QStringLiteral(" "));
        if (n == kopf_ || n == fuss_) {
            // Header and footer share one font: the footer edits the header's.
            melden_titel(Sprachemodul::Text_holen(44), Sprachemodul::Text_holen(kopftitel_));
            // From here on a click on the footer works on the header's entry: with the default
            // numbers, 9 becomes 8.
            n = kopf_;
        }
        Druckelement& e = d[n];
        // The table holds sizes, colours and flags as text. They are converted for the dialog here
        // and back below, with flagtext as the counterpart of ist_wahr.
        Schriftwahl v{e.Fontname,
                      textzahl::val(e.Fontsize),
                      Wahrheit::ist_wahr(e.Fontbold),
                      Wahrheit::ist_wahr(e.Fontitalic),
                      Wahrheit::ist_wahr(e.Fontunderline),
                      Wahrheit::ist_wahr(e.Fontstrikethru),
                      textzahl::ganz64(textzahl::val(e.Fontcolor))};
        const std::optional<Schriftwahl> s = dlg.schrift(v);
        // Cancelling leaves every value of the element as it was.
        if (!s)
            return;
        e.Fontname = s->name;
        e.Fontsize = textzahl::str(s->groesse);
        e.Fontcolor = textzahl::str(double(s->farbe));
        e.Fontbold = Wahrheit::flagtext(s->fett);
        e.Fontitalic = Wahrheit::flagtext(s->kursiv);
        e.Fontstrikethru = Wahrheit::flagtext(s->durchgestrichen);
        e.Fontunderline = Wahrheit::flagtext(s->unterstrichen);
        Ui::Fenster_oben_halten(this, 1, 0);
    } else {
        // The background is not shared: n stays the element clicked, so the footer has a colour of
        // its own.
        Druckelement& e = d[n];
        const std::optional<qint64> c = dlg.farbe(textzahl::ganz64(textzahl::val(e.Backcolor)));
        if (!c)
            return;
        // Written as plain digits because laden reads the colour with toLongLong, which accepts
        // nothing but a whole number.
        e.Backcolor = QString::number(*c);
        if (auto t = Text.find(n); t != Text.end())
            t->second->setStyleSheet(QStringLiteral("background: %1;").arg(farbeCss(*c)));
    }
}

void initform::Check_Click(int n)
{
    auto c = Check.find(n);
    if (c == Check.end())
        return;
    druckelemente()[n].Print = c->second->isChecked() ? 1 : 0;
    // While element 13 prints, the label and switch of element 14 and the first size list are
    // locked. Only the controls change; the stored Print of 14 and the factor stay. The rule
    // belongs to the ancestor list, since in a list report 13 may be another element.
    if (ahnenliste_ && n == 13) {
        const bool frei = !c->second->isChecked();
        if (auto t = Text.find(14); t != Text.end())
            t->second->setEnabled(frei);
        if (auto k = Check.find(14); k != Check.end())
            k->second->setEnabled(frei);
        if (Groesse[0])
            Groesse[0]->setEnabled(frei);
    }
}

void initform::Checkbild_Click(int k)
{
    if (k >= 0 && k <= 10 && Checkbild[k])
        druckelemente().Bildprint[size_t(k)] = Checkbild[k]->isChecked() ? 1 : 0;
}

void initform::Groesse_Click(int i)
{
    // Index -1 means that nothing is chosen; the stored value then stays.
    if (i < 0 || i > 2 || !Groesse[i] || Groesse[i]->currentIndex() < 0)
        return;
    if (i == 2) {
        druckelemente().Leerzeilen = Groesse[2]->currentData().toInt();
        return;
    }
    // The entry carries ten times the factor: 35 is stored as 3.5. List 2 above carries the number
    // of rows itself.
    druckelemente().Textfaktor[size_t(i)] = Groesse[i]->currentData().toInt() / 10.0;
}

bool initform::Spaltenbreite_LostFocus(int i)
{
    // Only columns 2 and 4 are typed in, so any other index counts as accepted.
    if ((i != 2 && i != 4) || !Spaltenbreite[i])
        return true;
    Druckelemente& d = druckelemente();
    print::Control* c = PrintView();
    const int druckbreite = c ? c->pageWidth() - c->marginLeft() - c->marginRight() : 0;
    // Column 1 has no box and comes from the table. Columns 2 and 4 are read from their boxes, so
    // an entry in the other box counts even before it is stored.
    const Spaltenpruefung p =
        spalten_pruefen(druckbreite, i, d.Spaltenbreite[1], textzahl::ganz(textzahl::val(Spaltenbreite[2]->text())),
                        textzahl::ganz(textzahl::val(Spaltenbreite[4]->text())));
    // Both messages can appear in turn, 86 before 85, when even 400 leaves too little for column
    // 3. Each one puts 400 into the box and returns the focus to it.
    for (int m : p.meldungen) {
        Ui::Fenster_oben_halten(this, 0, 0);
        melden_titel(Sprachemodul::Text_holen(m), Sprachemodul::Text_holen(851), Fehler);
        Ui::Fenster_oben_halten(this, 1, 0);
        Spaltenbreite[i]->setText(QStringLiteral("400"));
        Spaltenbreite[i]->setFocus();
    }
    // Stores the checked column and the recomputed column 3; the other box is stored when it loses
    // the focus itself.
    d.Spaltenbreite[size_t(i)] = p.breite[i];
    d.Spaltenbreite[3] = p.breite[3];
    Spaltenbreite[3]->setText(QString::number(p.breite[3]));
    return p.meldungen.empty();
}

void initform::Ende_Click(int i)
{
    // Button 0 has the report store the table, if there is a report. Both buttons close with
    // accept, and changes already made stay in druckelemente() either way.
    if (i == 0)
        if (IReportHost* h = kontext().bericht())
            h->initspeichern();
    accept();
}

// Labels and width boxes send their events here because elementlabel and spaltenfelder install the
// dialog as filter. The events are only observed and then handed to the base class. Leaving out
// focus losses to another window matters because Spaltenbreite_LostFocus opens a message itself,
// which could otherwise start the same check again.
bool initform::eventFilter(QObject* o, QEvent* e)
{
    for (const auto& [n, l] : Text) {
        if (o != l)
            continue;
        // Enter counts as well, so the preview appears even if the mouse stops right after
        // reaching the label.
        if (e->type() == QEvent::MouseMove || e->type() == QEvent::Enter)
            Text_MouseMove(n);
        else if (e->type() == QEvent::MouseButtonRelease)
            Text_MouseUp(n, static_cast<QMouseEvent*>(e)->button());
        return QDialog::eventFilter(o, e);
    }
    // The focus moving to another control of the dialog, not to a message box or another window.
    if (e->type() == QEvent::FocusOut && static_cast<QFocusEvent*>(e)->reason() != Qt::ActiveWindowFocusReason &&
        static_cast<QFocusEvent*>(e)->reason() != Qt::PopupFocusReason)
        for (int i : {2, 4})
            if (o == Spaltenbreite[i])
                Spaltenbreite_LostFocus(i);
    return QDialog::eventFilter(o, e);
}

void initform::mouseMoveEvent(QMouseEvent* e)
{
    // Font and colour stay from the last preview; Text_MouseMove sets both anew before it shows
    // its text.
    Textpanel->setText(QStringLiteral(" "));
    QDialog::mouseMoveEvent(e);
}

}  // namespace Modul
