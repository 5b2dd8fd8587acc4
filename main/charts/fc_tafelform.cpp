/*
 * Shows a chart box group of one kind in a preview chart of its own and lets the user change its
 * shapes, colours, shadows, font, background picture and contents. The constructor builds preview,
 * pages and buttons, connects the signals and then calls aktivieren(), which copies a group from
 * the calling window into the preview and sets the controls. After that, a changed control writes
 * straight to the matching box in box_, and a box changed in the preview is laid out again.
 * Controls, colours and box_ share one index, the element number, which is not the page number.
 * ok() hands the finished group to the calling window; every way out runs through done().
 */
#include "fc_tafelform.h"

#include "gruppen.h"
#include "kennung.h"
#include "stammbaum.h"
#include "stil.h"

#include "base/dateienmodul.h"
#include "base/datenbankmodul.h"
#include "base/ini.h"
#include "base/programm.h"
#include "base/sprachemodul.h"
#include "base/saetze/personen.h"
#include "db/db.h"
#include "main/core/fenster_aufrufen.h"
#include "formen.h"
#include "sys/textzahl.h"
#include "ui/rtf_leiste.h"
#include "ui/ui.h"
#include "sys/gehalten.h"

#include <QFileInfo>
#include <QGroupBox>
#include <QPainter>
#include <cmath>
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

namespace Flowchart {

namespace {

using Sprachemodul::T;
// Reads the bytes as Latin-1, so the texts passed in must be in that encoding.
QString lit(const char* s)
{
    return QString::fromLatin1(s);
}

// Design colours of the swatches: fill white, second gradient colour cyan, frame black.
const QColor kDesign[3] = {QColor(255, 255, 255), QColor(0, 255, 255), QColor(0, 0, 0)};

}  // namespace

namespace {

// Covers the whole list of shapes, while the combo boxes stop after 255 entries; Tafelform()
// therefore ignores an entry number that the combo box does not have.
QStringList formennamen()
{
    QStringList l;
    for (const ZIVIR1::Form& f : ZIVIR1::Formenliste())
        l << f.name.trimmed();
    return l;
}

}  // namespace

FC_Tafelform::FC_Tafelform(Tafelart art, Aufrufer* fenster, QWidget* parent)
    : QDialog(parent), art_(art), daten_(tafelartdaten(art)), fenster_(fenster)
{
    setObjectName(lit(daten_.dialog));
    setWindowTitle(T(daten_.titel));
    // The colours must be set before the pages are built, since elementseite() draws the swatch
    // icons from farben_ and bx_ermitteln() later uses them for a new picture box.
    for (auto& f : farben_)
        for (int k = 0; k < 3; ++k)
            f[k] = kDesign[k];
    vorschau_bauen();
    seiten_bauen();
    knoepfe_bauen();
    auto* oben = new QHBoxLayout;
    oben->addLayout(vorschauspalte_bauen(), 1);
    oben->addWidget(Tabulatorseiten);
    auto* unten = new QHBoxLayout;
    unten->addWidget(Standart);
    unten->addLayout(knopfzeile(cmdOK, cmdCancel), 1);
    auto* alles = new QVBoxLayout(this);
    alles->addLayout(oben, 1);
    alles->addLayout(unten);
    // The signals are connected before filling because some handlers are needed during it:
    // changing the picture tab shows or hides the picture box, and the transparency tick enables
    // or disables its neighbours. Handlers that write a setting into a box ask handelt() first.
    verbinden();
    aktivieren();
}

void FC_Tafelform::vorschau_bauen()
{
    vorschau_ = new fc::Chart(this);
    formen_anmelden(vorschau_);
    Ansicht = new fc::ChartView(vorschau_);
    Ansicht->setObjectName(QStringLiteral("FC"));
    Ansicht->setMinimumSize(300, 240);
}

void FC_Tafelform::seiten_bauen()
{
    // a page for each element of the kind, the content page where the kind has one
    Tabulatorseiten = new QTabWidget;
    Tabulatorseiten->setObjectName(QStringLiteral("Tabulator"));
    // The numbers are elements, in page order. Only the person kind has three; the others show the
    // main box and their one member, whose element number comes from the table.
    const std::vector<int> elemente_der_seiten =
        art_ == Tafelart::Person ? std::vector<int>{0, 1, 2} : std::vector<int>{0, daten_.mitglied};
    for (size_t s = 0; s < elemente_der_seiten.size(); ++s)
        Tabulatorseiten->addTab(elementseite(elemente_der_seiten[s]), T(daten_.seiten[s]));
    // The title of the content page is entry 3 of the table, whatever number of pages stands
    // before it. For kinds without this page its controls stay null, so the methods using them
    // test for that.
    if (daten_.inhalt)
        Tabulatorseiten->addTab(inhaltseite(), T(daten_.seiten[3]));
}

void FC_Tafelform::knoepfe_bauen()
{
    Standart = new QCheckBox(T(4890));
    Standart->setObjectName(QStringLiteral("Standart"));
    Standart->setToolTip(T(4891));
    cmdOK = new QPushButton(T(56));
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdCancel = new QPushButton(T(57));
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
}

// Has to run before verbinden(), which connects Bildanzeigentab only if it exists by then.
QVBoxLayout* FC_Tafelform::vorschauspalte_bauen()
{
    // the preview, above it the choice of the picture shown where the kind has a content page
    auto* links = new QVBoxLayout;
    if (daten_.inhalt) {
        Bildanzeigentab = new QTabBar;
        Bildanzeigentab->setObjectName(QStringLiteral("Bildanzeigentab"));
        Bildanzeigentab->addTab(T(4896));
        Bildanzeigentab->addTab(T(4895));
        links->addWidget(Bildanzeigentab);
    }
    links->addWidget(Ansicht, 1);
    return links;
}

void FC_Tafelform::verbinden()
{
    connect(cmdOK, &QPushButton::clicked, this, &FC_Tafelform::ok);
    connect(cmdCancel, &QPushButton::clicked, this, &FC_Tafelform::abbrechen);
    connect(vorschau_, &fc::Chart::boxClicked, this, &FC_Tafelform::box_geklickt);
    connect(vorschau_, &fc::Chart::boxChanged, this, [this](fc::Box* b, int) { box_geaendert(b); });
    // Setting the flag to false refuses new boxes and, in the next line, deletions. box_ is
    // determined once in aktivieren(), so the set of boxes must stay the same while the dialog is
    // open.
    connect(vorschau_, &fc::Chart::boxCreateRequested, this, [](fc::Box*, bool* erlaubt) { *erlaubt = false; });
    connect(vorschau_, &fc::Chart::boxDeleting, this, [](fc::Box*, bool* erlaubt) { *erlaubt = false; });
    if (Bildanzeigentab)
        connect(Bildanzeigentab, &QTabBar::currentChanged, this, [this](int tab) {
            // Tab 0 shows the picture box, tab 1 hides it. The visibility has to be set first,
            // because bild_anzeigen() chooses the layout by it. The tick in Bildanzeigenbox is
            // left alone, so the user can look at both layouts without changing the setting.
            if (box_[2])
                box_[2]->setVisible(tab != 1);
            bild_anzeigen();
        });
}

FC_Tafelform::~FC_Tafelform() = default;

// Translates an element number into the page that shows it, matching the order in seiten_bauen().
// For a person, element 2 is page 2; for the other kinds each member is on page 1, so element 3
// gives 1.
int FC_Tafelform::seite_von(int element) const
{
    if (element == 0)
        return 0;
    if (art_ == Tafelart::Person)
        return element;
    return 1;
}

// Builds the page of element i and enters its controls at index i of the member arrays. Controls
// that an element does not have, such as shadow or font, stay null there. The handlers capture i
// by value, as they run long after this method has returned.
QWidget* FC_Tafelform::elementseite(int i)
{
    auto* seite = new QWidget;
    auto* form = new QFormLayout(seite);

    transparentbox[i] = new QCheckBox(T(4865));
    transparentbox[i]->setObjectName(QStringLiteral("transparent(%1)").arg(i));
    transparentbox[i]->setToolTip(T(4866));
    form->addRow(transparentbox[i]);

    Tafelformliste[i] = new QComboBox;
    Tafelformliste[i]->setObjectName(QStringLiteral("Tafelform(%1)").arg(i));
    Tafelformliste[i]->setToolTip(T(4861));
    int n = 0;
    for (const ZIVIR1::Form& f : ZIVIR1::Formenliste()) {
        // At most 255 shapes are entered: the 256th raises n to 256 and ends the loop. No shape is
        // skipped before that, so an entry's number is also its index in Formenliste(), which the
        // handler below relies on.
        if (++n > 255)
            break;
        Tafelformliste[i]->addItem(f.anzeige.trimmed());
    }
    form->addRow(T(4861), Tafelformliste[i]);

    Farbverlaufliste[i] = new QComboBox;
    Farbverlaufliste[i]->setObjectName(QStringLiteral("Farbverlauf(%1)").arg(i));
    Farbverlaufliste[i]->setToolTip(T(4871));
    // The entry number is used directly as the gradient value of the box, so the order matters.
    // Entry 0 also hides the button for the second colour, see farbknopf_zeigen().
    Farbverlaufliste[i]->addItems({T(25101), T(25102), T(25103)});
    form->addRow(T(4871), Farbverlaufliste[i]);

    auto* farbzeile = new QHBoxLayout;
    const int tipps[3] = {4862, 4863, 4864};
    for (int k = 0; k < 3; ++k) {
        auto* b = new QToolButton;
        b->setObjectName(QStringLiteral("Farbe%1(%2)").arg(i).arg(k));
        b->setToolTip(T(tipps[k]));
        b->setIconSize(QSize(28, 16));
        b->setIcon(farbsymbol(farben_[i][k]));
        Farbknopf[i][k] = b;
        farbzeile->addWidget(b);
        connect(b, &QToolButton::clicked, this, [this, i, k] { farbe_waehlen(i, k); });
    }
    farbzeile->addStretch();
    auto* farblabel = new QLabel(T(4644));
    farblabel->setBuddy(Farbknopf[i][0]);
    form->addRow(farblabel, farbzeile);

    // Label, sliders and reset button are created together or not at all; transparent_vorschau()
    // therefore tests only the label before using the rest.
    const bool schatten = i == 0 || (i == 2 && daten_.schatten_bild);
    if (schatten) {
        auto* zeile = new QGridLayout;
        Schattenwurflabel[i] = new QLabel(T(4867));
        Schattenwurflabel[i]->setObjectName(QStringLiteral("Schattenwurf(%1)").arg(i));
        for (int a = 0; a < 2; ++a) {
            auto* s = new QSlider(Qt::Horizontal);
            s->setObjectName(QStringLiteral("Schatten%1(%2)").arg(i).arg(a));
            // QSlider limits values to this range, so a shadow of 80 passed to Schatten() is shown
            // as 50.
            s->setRange(-50, 50);
            s->setPageStep(5);
            s->setToolTip(T(4869));
            Schattenregler[i][a] = s;
            auto* l = new QLabel(a == 0 ? QStringLiteral("X") : QStringLiteral("Y"));
            l->setBuddy(s);
            zeile->addWidget(l, a, 0);
            zeile->addWidget(s, a, 1);
            // One handler serves both axes and writes both values, whichever slider was moved.
            connect(s, &QSlider::valueChanged, this, [this, i] {
                if (!handelt() || !box_[i])
                    return;
                box_[i]->shadowX = Schattenregler[i][0]->value();
                box_[i]->shadowY = Schattenregler[i][1]->value();
                box_[i]->update();
            });
        }
        ResetSchatten[i] = new QToolButton;
        ResetSchatten[i]->setText(T(21));
        ResetSchatten[i]->setObjectName(QStringLiteral("ResetSchatten(%1)").arg(i));
        zeile->addWidget(ResetSchatten[i], 0, 2, 2, 1);
        Schattenwurflabel[i]->setBuddy(Schattenregler[i][0]);
        form->addRow(Schattenwurflabel[i], zeile);
        // Resets only the sliders; their valueChanged signal carries the zeros on to the box. A
        // slider already at 0 sends nothing.
        connect(ResetSchatten[i], &QToolButton::clicked, this, [this, i] {
            Schattenregler[i][0]->setValue(0);
            Schattenregler[i][1]->setValue(0);
        });
    }

    if (i == 0) {
        auto* zeile = new QHBoxLayout;
        Hintergrundgrafikknopf[0] = new QToolButton;
        Hintergrundgrafikknopf[0]->setObjectName(QStringLiteral("Hintergrundgrafik(0)"));
        Hintergrundgrafikknopf[0]->setIcon(style()->standardIcon(QStyle::SP_DirOpenIcon));
        Hintergrundgrafikknopf[0]->setToolTip(T(910));
        Hintergrundgrafikknopf[1] = new QToolButton;
        Hintergrundgrafikknopf[1]->setObjectName(QStringLiteral("Hintergrundgrafik(1)"));
        Hintergrundgrafikknopf[1]->setIcon(style()->standardIcon(QStyle::SP_DialogDiscardButton));
        Hintergrundgrafikknopf[1]->setToolTip(T(4643));
        Hintergrundbildausrichtungliste = new QComboBox;
        Hintergrundbildausrichtungliste->setObjectName(QStringLiteral("Hintergrundbildausrichtung"));
        Hintergrundbildausrichtungliste->setToolTip(T(4821));
        // Each entry carries its own index as data. The handler below reads the alignment from
        // that data, and Ausrichtungsdaten() hands the same values out.
        const QStringList a = textliste(4680, 4691, [](int n) { return T(n); });
        for (int k = 0; k < a.size(); ++k)
            Hintergrundbildausrichtungliste->addItem(a[k], k);
        zeile->addWidget(Hintergrundgrafikknopf[0]);
        zeile->addWidget(Hintergrundgrafikknopf[1]);
        zeile->addWidget(Hintergrundbildausrichtungliste, 1);
        auto* l = new QLabel(T(14));
        l->setBuddy(Hintergrundbildausrichtungliste);
        form->addRow(l, zeile);
        for (int k = 0; k < 2; ++k)
            connect(Hintergrundgrafikknopf[k], &QToolButton::clicked, this, [this, k] { hintergrundgrafik(k); });
        connect(Hintergrundbildausrichtungliste, &QComboBox::currentIndexChanged, this, [this](int e) {
            if (!handelt() || e < 0 || !box_[0])
                return;
            const int nummer = Hintergrundbildausrichtungliste->itemData(e).toInt();
            // Every alignment except 2 brings up a message with only an OK button. Its answer is
            // not used: the chosen alignment is applied afterwards in any case.
            if (nummer != 2)
                Ui::ask(T(4635), Ui::OK, Ui::Stopp, meldungstitel());
            box_[0]->picturePos = nummer;
            // The alignment is kept twice: picturePos serves the preview box, and the value under
            // |%A stays with the box as part of its userString.
            box_[0]->userString = kennungwert_setzen(box_[0]->userString, QStringLiteral("|%A"), QString::number(nummer));
            box_[0]->update();
        });
    }

    // There is one font button per dialog, so it is built only on the page of the element named in
    // the table. schrift_einstellen() works on that same element.
    if (daten_.schrift && i == daten_.schriftelement) {
        Fonteinstellen = new QPushButton(T(140));
        Fonteinstellen->setObjectName(QStringLiteral("Fonteinstellen"));
        Fonteinstellen->setToolTip(T(142));
        form->addRow(Fonteinstellen);
        auto* zeile = new QHBoxLayout;
        auto* gruppe = new QButtonGroup(seite);
        const int texte[3] = {4885, 4889, 4887};
        for (int k = 0; k < 3; ++k) {
            auto* r = new QRadioButton(T(texte[k]));
            r->setObjectName(QStringLiteral("Schriftausrichtung%1(%2)").arg(i).arg(k));
            gruppe->addButton(r, k);
            zeile->addWidget(r);
            Schriftausrichtungknopf[i][k] = r;
            // Choosing another alignment makes two buttons send toggled, the one released and the
            // one pressed. Only the pressed one may write; k = 1, for example, sets textPlacement
            // to 2001.
            connect(r, &QRadioButton::toggled, this, [this, i, k](bool an) {
                if (!an || !handelt() || !box_[i])
                    return;
                box_[i]->textPlacement = 2000 + k;
                box_[i]->update();
            });
        }
        zeile->addStretch();
        auto* l = new QLabel(T(22));
        l->setBuddy(Schriftausrichtungknopf[i][0]);
        form->addRow(l, zeile);
        connect(Fonteinstellen, &QPushButton::clicked, this, &FC_Tafelform::schrift_einstellen);
    }

    // The controls are adjusted before the handelt() test, so they also match the tick while the
    // dialog is being filled. Only writing to the box depends on the test.
    connect(transparentbox[i], &QCheckBox::toggled, this, [this, i](bool an) {
        transparent_vorschau(i);
        if (!handelt() || !box_[i])
            return;
        box_[i]->transparent = an;
        box_[i]->update();
    });
    // As with the transparency, the button for the second colour follows the list even when the
    // box is not to be changed.
    connect(Farbverlaufliste[i], &QComboBox::currentIndexChanged, this, [this, i](int e) {
        farbknopf_zeigen(i, 1);
        if (!handelt() || !box_[i] || e < 0)
            return;
        box_[i]->gradient = e;
        box_[i]->update();
    });
    // e is -1 when the list has no selection, and such a value must not reach Formenliste() as an
    // index.
    connect(Tafelformliste[i], &QComboBox::currentIndexChanged, this, [this, i](int e) {
        if (!handelt() || !box_[i] || e < 0 || e >= int(ZIVIR1::Formenliste().size()))
            return;
        box_[i]->shape = ZIVIR1::Formenliste()[size_t(e)].name.trimmed();
        vorschau_->registerShape(box_[i]->shape);
        box_[i]->update();
    });
    return seite;
}

// Builds the page for what a box says: how names are written, which details are added and whether
// the picture is shown. It is called only for kinds whose table entry has inhalt set.
QWidget* FC_Tafelform::inhaltseite()
{
    auto* seite = new QWidget;
    auto* form = new QFormLayout(seite);
    Textumfang_Namenliste = new QComboBox;
    Textumfang_Namenliste->setObjectName(QStringLiteral("Textumfang_Namen"));
    const QStringList namen = textliste(2080, 2098, [](int n) { return T(n); });
    for (int k = 0; k < namen.size(); ++k)
        Textumfang_Namenliste->addItem(namen[k], k);
    form->addRow(T(25100), Textumfang_Namenliste);
    const int texte[5] = {4873, 4874, 4875, 4876, 4878};
    for (int k = 0; k < 5; ++k) {
        // The position k matters: textumfang_ermitteln() passes the ticks on to textumfang_code()
        // in this order.
        Textumfangbox[k] = new QCheckBox(T(texte[k]));
        Textumfangbox[k]->setObjectName(QStringLiteral("Textumfang(%1)").arg(k));
        form->addRow(Textumfangbox[k]);
        connect(Textumfangbox[k], &QCheckBox::toggled, this, [this] {
            if (handelt())
                textumfang_ermitteln();
        });
    }
    connect(Textumfang_Namenliste, &QComboBox::currentIndexChanged, this, [this] {
        if (handelt())
            textumfang_ermitteln();
    });
    Bildanzeigenbox = new QCheckBox(T(4892));
    Bildanzeigenbox->setObjectName(QStringLiteral("Bildanzeigen"));
    form->addRow(Bildanzeigenbox);
    // There is no handelt() test here, so the tab follows the tick during filling too. Ticked
    // means tab 0, unticked tab 1; the tab's own handler then shows or hides the picture box and
    // lays out the group.
    connect(Bildanzeigenbox, &QCheckBox::toggled, this, [this](bool an) {
        if (!Bildanzeigentab)
            return;
        const int tab = an ? 0 : 1;
        if (Bildanzeigentab->currentIndex() != tab)
            Bildanzeigentab->setCurrentIndex(tab);
        if (an) {
            // With the picture switched on, all boxes of the preview are filled anew. n starts at
            // 0 for each box and is not read afterwards.
            for (fc::Box* b : vorschau_->boxes()) {
                qint64 n = 0;
                tafel_fuellen(datenbank(), b, n);
            }
        }
    });
    return seite;
}

// Fills the dialog once, at the end of the constructor. The order is fixed: find a source group,
// copy it or create a new one, determine box_, and only then set the controls, whose handlers and
// helpers work on box_. aktiv_ becomes true last, when preview and controls agree.
void FC_Tafelform::aktivieren()
{
    aktiv_ = false;
    setEnabled(false);
    fc::Chart* ruf = fenster_ ? fenster_->FC() : nullptr;
    const QString gruppentag = lit(daten_.gruppe);
    fc::Box* quelle = ruf ? ruf->activeBox() : nullptr;
    // A box can be the main box of a group or a member of one; both cases lead to the group. It
    // fits if the text of the group's main box starts with the tag of this dialog's kind.
    auto passt = [&](const fc::Box* b) {
        const fc::Group* g = b->subordinateGroup() ? b->subordinateGroup() : b->masterGroup();
        return g && g->MainObject()->userString.startsWith(gruppentag);
    };
    // A selected box of another kind is dropped. The search below then takes the first fitting box
    // of the chart: for persons a member with |P|, for the other kinds a box with the group's own
    // tag.
    if (quelle && !passt(quelle))
        quelle = nullptr;
    if (!quelle && ruf) {
        const char* suche = art_ == Tafelart::Person ? "|P|" : daten_.gruppe;
        for (fc::Box* b : ruf->boxes())
            if (hat(b, suche) && passt(b)) {
                quelle = b;
                break;
            }
    }
    // Without a source the dialog still gets a complete group, built around a new main box.
    // Otherwise it works on a copy in the preview chart, so the calling chart is left alone until
    // ok().
    if (!quelle) {
        fc::Box* m = vorschau_->createBox(10, 10, 140, 70);
        gruppe_ = tafelgruppe_erstellen(vorschau_, gruppentag, lit(daten_.mitgliedkennung), lit(daten_.bildkennung), m);
    } else {
        const fc::Group* g = quelle->subordinateGroup() ? quelle->subordinateGroup() : quelle->masterGroup();
        gruppe_ = tafelgruppe_kopieren(vorschau_, g);
    }
    // Font and colours of the chart are taken over so that the preview resembles the window. A box
    // without a font of its own depends on chartFont, as schrift_einstellen() shows.
    if (ruf) {
        vorschau_->chartFont = ruf->chartFont;
        vorschau_->backColor = ruf->backColor;
        vorschau_->shadowColor = ruf->shadowColor;
    }
    // Must be read before bx_ermitteln(), which writes N under this mark when it has to add a
    // picture box to a person group. ok() needs the value as it was before that.
    bildkennung_ = gruppe_ && gruppe_->MainObject() ? kennungwert_lesen(gruppe_->MainObject()->userString, QStringLiteral("|%B."))
                                                    : QString();
    bx_ermitteln();
    gruppenmitglieder_anordnen(box_[daten_.mitglied], 1);
    // Sets the controls through the methods at the end of the class, such as transparent(),
    // Farbe() and Tabulator(). The shape names go along so that a stored name can be matched to a
    // list entry.
    tafeldialog_fuellen(*this, formennamen());
    if (art_ == Tafelart::Person) {
        textumfang_ermitteln();
        bild_anzeigen();
        qint64 n = 0;
        tafel_fuellen(datenbank(), box_[1], n);
    }
    // A tick that was already in the right state sends no signal during filling, so the dependent
    // controls are brought into line here once for each element.
    for (int i : daten_.elemente)
        transparent_vorschau(i);
    const int seite =
        textzahl::ganz(textzahl::val(INI::lesen(lit(daten_.seitenspeicher), QStringLiteral("Tabulator"), QStringLiteral("0"))));
    // The stored page number is limited to the pages present: with three pages a stored 7 opens
    // page 2, and a negative number opens page 0. done() writes the value.
    Tabulatorseiten->setCurrentIndex(std::clamp(seite, 0, Tabulatorseiten->count() - 1));
    // For such a window the tick is set and cannot be removed, so ok() will pass on true.
    if (art_ == Tafelart::Person && fenster_ && standard_gesperrt(fenster_->Name())) {
        Standart->setChecked(true);
        Standart->setEnabled(false);
    }
    vorschau_->clearSelection();
    vorschau_->fitDocument(10);
    setEnabled(true);
    aktiv_ = true;
    // Taken after all filling, so that ok() can tell a choice of the user from the state the
    // dialog itself produced.
    bildanzeigen_anfang_ = Bildanzeigenbox && Bildanzeigenbox->isChecked();
}

// Sorts the boxes of the group into box_: 0 the main box, 1 the member with |P|, 2 with |B|, 3
// with |T|. The first member of each sort wins; a sort that is absent stays null, so users of box_
// must test for it. Person and picture groups without a picture box are given one here.
void FC_Tafelform::bx_ermitteln()
{
    box_ = {};
    if (!gruppe_)
        return;
    box_[0] = gruppe_->MainObject();
    for (fc::Box* b : gruppe_->memberBoxes()) {
        if (hat(b, "|B|")) {
            if (!box_[2])
                box_[2] = b;
        } else if (hat(b, "|P|")) {
            if (!box_[1])
                box_[1] = b;
        } else if (hat(b, "|T|")) {
            if (!box_[3])
                box_[3] = b;
        }
    }
    // The new box takes the design colours from farben_, as the controls have not been filled yet.
    // It is transparent and is attached from 75 to 100 across and 0 to 100 down.
    if (!box_[2] && art_ != Tafelart::Text) {
        fc::Box* b = vorschau_->createBox(10, 10, 140, 70);
        b->fillColor = farben_[2][0];
        b->fillColor2 = farben_[2][1];
        b->frameColor = farben_[2][2];
        b->gradient = 0;
        b->transparent = true;
        if (!ZIVIR1::Formenliste().empty())
            b->shape = ZIVIR1::Formenliste().front().name.trimmed();
        b->userString = QStringLiteral("0|B|");
        gruppe_->attach(b, 75, 0, 100, 100);
        // The group had no picture until now, so the mark is set to N. The person's number is the
        // leading number of the person box; if the database yields picture 17 for it, the text
        // becomes 17|B|. Without a database or a picture it remains -1|B|.
        if (art_ == Tafelart::Person) {
            box_[0]->userString = kennungwert_setzen(box_[0]->userString, QStringLiteral("|%B."), QStringLiteral("N"));
            const qint64 person = box_[1] ? fuehrende_zahl(box_[1]->userString) : 0;
            b->userString = QStringLiteral("-1|B|");
            if (db::Database* d = datenbank()) {
                if (const std::optional<qint64> bild = Saetze::Personen::bild(*d, person))
                    b->userString = QString::number(*bild) + QStringLiteral("|B|");
            }
        }
        qint64 n = 0;
        tafel_fuellen(datenbank(), b, n);
        b->picturePos = 1;
        box_[2] = b;
    }
    // The main box goes to the back and the members are raised in index order, so the picture box
    // comes after the person box and is not covered by it.
    for (fc::Box* b : box_) {
        if (!b)
            continue;
        b->mnpHandlesMask = 510;
        if (b == box_[0])
            b->toBack();
        else
            b->toFront();
    }
}

// Turns off what has no effect on a transparent element: colour buttons are hidden, gradient and
// shadow controls disabled. Note that an is the opposite of the tick. Elements without a page have
// no transparentbox and are passed over.
void FC_Tafelform::transparent_vorschau(int i)
{
    if (i < 0 || i > 3 || !transparentbox[i])
        return;
    const bool an = !transparentbox[i]->isChecked();
    for (QToolButton* b : Farbknopf[i])
        if (b)
            b->setVisible(an);
    Farbverlaufliste[i]->setEnabled(an);
    if (Schattenwurflabel[i]) {
        Schattenwurflabel[i]->setEnabled(an);
        for (QSlider* s : Schattenregler[i])
            s->setEnabled(an);
        ResetSchatten[i]->setEnabled(an);
    }
    // Must come last: the loop above has shown all three colour buttons, and the second one has to
    // disappear again when the gradient is 0.
    farbknopf_zeigen(i, 1);
}

// Only field 1, the second gradient colour, depends on the gradient; other fields return at once.
// The button is visible if the element is not transparent and the gradient entry is not 0.
void FC_Tafelform::farbknopf_zeigen(int i, int feld)
{
    if (feld != 1 || !Farbknopf[i][1])
        return;
    const bool an = !transparentbox[i]->isChecked();
    Farbknopf[i][1]->setVisible(an && Farbverlaufliste[i]->currentIndex() != 0);
}

// Turns the name list and the five ticks into a code, stores it under |TU in the person box and
// fills that box again so the preview shows the new text. It does nothing for kinds without a
// content page.
void FC_Tafelform::textumfang_ermitteln()
{
    if (!Textumfang_Namenliste || !box_[1])
        return;
    std::array<bool, 5> haken{};
    for (int k = 0; k < 5; ++k)
        haken[k] = Textumfangbox[k]->isChecked();
    // A list without selection has index -1 and counts as entry 0.
    const QString code = textumfang_code(std::max(0, Textumfang_Namenliste->currentIndex()), haken);
    box_[1]->userString = kennungwert_setzen(box_[1]->userString, QStringLiteral("|TU"), code);
    qint64 n = 0;
    tafel_fuellen(datenbank(), box_[1], n);
}

// Lays out person and picture box inside the main box. Whether the picture box is visible decides
// between the shared layout and the one for the person alone, so visibility must be set before the
// call.
void FC_Tafelform::bild_anzeigen()
{
    if (art_ != Tafelart::Person || !gruppe_ || !box_[1])
        return;
    fc::Box* master = box_[0];
    fc::Box* person = box_[1];
    fc::Box* bild = box_[2];
    // The members are detached first so that they can be attached again at new places. A hidden
    // picture box stays attached where it was.
    gruppe_->detach(person);
    if (bild && bild->isVisible()) {
        gruppe_->detach(bild);
        const Mitgliedplaetze p = mitgliedplaetze(master->userString, person->userString);
        gruppe_->attach(person, p.person.l, p.person.t, p.person.r, p.person.b);
        gruppe_->attach(bild, p.bild.l, p.bild.t, p.bild.r, p.bild.b);
        // A picture box without a number, such as 0|B|, gets -1|B|, the same text bx_ermitteln()
        // uses for a person without a picture. This has to happen before the box is filled.
        if (fuehrende_zahl(bild->userString) == 0)
            bild->userString = QStringLiteral("-1|B|");
        qint64 n = 0;
        tafel_fuellen(datenbank(), bild, n);
        if (bild->shape.isEmpty())
            bild->shape = person->shape;
    } else {
        // With the picture hidden, the place is taken from the person box's own four marks instead
        // of being computed together with the picture.
        mitglied_anheften(gruppe_, person, person, "|%L-", "|%T-", "|%R-", "|%B-");
    }
    master->MoveTo(master->pos().x(), master->pos().y());
    gruppe_->layout();
}

// Chooses a background picture for the main box with i = 0 and removes it with any other value.
// Cancelling the file dialog, or a file that cannot be read, leaves the box as it was.
void FC_Tafelform::hintergrundgrafik(int i)
{
    fc::Box* m = box_[0];
    if (!m)
        return;
    const QString ordner = Dateienmodul::Programmordner();
    if (i == 0) {
        const QString start = hintergrund_start(m->userString, ordner);
        const auto gewaehlt = Ui::dateiWaehlen(
            T(910),
            T(25115) +
                QStringLiteral("|*.bmp;*.jpg;*.gif;*.png;*.svg;*.wmf|JPG (*.jpg)|*.jpg|BMP (*.bmp)|*.bmp|GIF (*.gif)|*.gif|"
                               "PNG (*.png)|*.png|SVG (*.svg)|*.svg|WMF (*.wmf)|*.wmf"),
            start, false);
        if (!gewaehlt)
            return;
        // If no file is found, datei is empty and the preview shows no picture, but the path that
        // was tried is still stored under |%G. A file that exists but gives no image ends the
        // method before anything is stored.
        QString versucht;
        const QString datei = hintergrund_suchen(*gewaehlt, &versucht);
        QImage bild;
        if (!datei.isEmpty()) {
            bild = sys::bildLesen(datei);
            if (bild.isNull()) {
                Ui::ask(T(1028) + datei, Ui::OK, Ui::Stopp, meldungstitel());
                return;
            }
        }
        m->picture = bild;
        m->picturePath = datei;
        m->userString = kennungwert_setzen(m->userString, QStringLiteral("|%G"), apppath_einsetzen(versucht, ordner));
    } else {
        m->userString = kennungwert_setzen(m->userString, QStringLiteral("|%G"), QString());
        m->picture = QImage();
        m->picturePath.clear();
    }
    m->update();
    // Missing boxes count as not transparent. If the user answers yes, only the ticks are set;
    // their toggled handlers pass the transparency to the boxes. The main box, which carries the
    // picture, is left out.
    std::array<bool, 4> t{};
    for (int k = 0; k < 4; ++k)
        t[k] = box_[k] && box_[k]->transparent;
    if (transparenzfrage_noetig(art_, t) && Ui::ask(T(4737), Ui::JaNein, Ui::Stopp, meldungstitel()) == Ui::ErgJa) {
        for (int k : daten_.elemente)
            if (k != 0 && transparentbox[k])
                transparentbox[k]->setChecked(true);
    }
}

// Farbe() updates only the remembered colour and the swatch, so the box has to be coloured here as
// well. Field 0 is the fill, 1 the second gradient colour, 2 the frame. Cancelling changes
// nothing.
void FC_Tafelform::farbe_waehlen(int i, int feld)
{
    const auto c = Ui::farbeWaehlen(farben_[i][feld]);
    if (!c)
        return;
    Farbe(i, feld, *c);
    if (fc::Box* b = box_[i]) {
        if (feld == 0)
            b->fillColor = *c;
        else if (feld == 1)
            b->fillColor2 = *c;
        else
            b->frameColor = *c;
        b->update();
    }
}

void FC_Tafelform::schrift_einstellen()
{
    fc::Box* b = box_[daten_.schriftelement];
    if (!b)
        return;
    // A box without its own font starts from the font of the preview chart. Once confirmed, the
    // box has its own font and no longer follows chartFont.
    const QFont f = b->font ? *b->font : vorschau_->chartFont;
    Ui::Schriftwahl v;
    v.name = f.family();
    // Qt returns -1 as point size when a font was set in pixels; the dialog then starts with 10.
    v.groesse = f.pointSizeF() > 0 ? f.pointSizeF() : 10;
    v.fett = f.bold();
    v.kursiv = f.italic();
    v.unterstrichen = f.underline();
    v.durchgestrichen = f.strikeOut();
    v.farbe = b->textColor;
    const auto w = Ui::Schrift_waehlen(v);
    if (!w)
        return;
    // The font is built afresh from the name and the chosen attributes, so other properties of the
    // old font are not carried over.
    QFont neu(w->name);
    neu.setPointSizeF(w->groesse);
    neu.setBold(w->fett);
    neu.setItalic(w->kursiv);
    neu.setUnderline(w->unterstrichen);
    neu.setStrikeOut(w->durchgestrichen);
    b->font = neu;
    b->textColor = w->farbe;
    b->update();
    box_[0]->MoveTo(box_[0]->pos().x(), box_[0]->pos().y());
}

// Opens the page that belongs to the clicked box. The same mark can mean different pages: |B|
// leads to page 2 for persons and to page 1 for the picture kind. A box that matches nothing
// leaves the page as it is.
void FC_Tafelform::box_geklickt(fc::Box* b)
{
    if (!b)
        return;
    int seite = -1;
    if (hat(b, daten_.gruppe))
        seite = 0;
    else if (art_ == Tafelart::Person && hat(b, "|P|"))
        seite = 1;
    else if (hat(b, "|B|"))
        seite = art_ == Tafelart::Person ? 2 : 1;
    else if (art_ == Tafelart::Text && hat(b, "|T|"))
        seite = 1;
    if (seite >= 0 && seite < Tabulatorseiten->count())
        Tabulatorseiten->setCurrentIndex(seite);
}

// Restores the arrangement after a box was changed in the preview. Each kind keeps its member's
// place under different marks, hence the three branches.
void FC_Tafelform::box_geaendert(fc::Box* b)
{
    if (!b || !gruppe_)
        return;
    fc::Box* m = box_[0];
    switch (art_) {
    case Tafelart::Person:
        // The tab decides the second argument: tab 0 gives 1, tab 1 gives 2. bild_anzeigen() then
        // attaches the members and moves the main box itself, so this branch returns without the
        // common last line.
        gruppenmitglieder_anordnen(b, Bildanzeigentab ? Bildanzeigentab->currentIndex() + 1 : 1);
        bild_anzeigen();
        return;
    case Tafelart::Text:
        gruppenmitglieder_anordnen(b, 1);
        if (box_[3]) {
            gruppe_->detach(box_[3]);
            mitglied_anheften(gruppe_, box_[3], m, "|%L+", "|%T+", "|%R+", "|%B+");
        }
        break;
    case Tafelart::Bild:
        gruppenmitglieder_anordnen(b, 0);
        if (box_[2]) {
            gruppe_->detach(box_[2]);
            mitglied_anheften(gruppe_, box_[2], m, "|%BL", "|%BT", "|%BR", "|%BB");
        }
        break;
    }
    m->MoveTo(m->pos().x(), m->pos().y());
}

void FC_Tafelform::ok()
{
    // Keeps a second click from transferring the group again once the dialog has finished.
    if (beendet_)
        return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    if (art_ == Tafelart::Person && box_[0]) {
        // A group without a picture box shows the box unticked; its stored choice stays unless the
        // user ticked or unticked it.
        const bool an = Bildanzeigenbox->isChecked();
        // For example, a group stored with J but lacking a picture box starts unticked; left
        // alone, it keeps J, while a stored N stays N. Only start and end are compared, so ticking
        // and then unticking counts as no change.
        const bool zeigen = an != bildanzeigen_anfang_ ? an : bildkennung_ != u"N";
        box_[0]->userString =
            kennungwert_setzen(box_[0]->userString, QStringLiteral("|%B."), zeigen ? QStringLiteral("J") : QStringLiteral("N"));
    }
    hide();
    // Without a calling window there is nothing to hand the group to, and the dialog just closes.
    if (fenster_)
        tafelstil_uebernehmen(datenbank(), art_, gruppe_, *fenster_, Standart->isChecked());
    QApplication::restoreOverrideCursor();
    // Must be set before accept(), because accept() runs done(), which would otherwise record the
    // dialog as not confirmed.
    beendet_ = true;
    accept();
}

// The rest happens in done(), which reject() calls.
void FC_Tafelform::abbrechen()
{
    reject();
}

// The common end for OK and cancel. If beendet_ is still false, ok() has not run, and the refusal
// is reported for the calling window. The open page is remembered in both cases, for aktivieren()
// to read next time.
void FC_Tafelform::done(int r)
{
    if (!beendet_ && fenster_)
        tafelbestaetigung_schreiben(art_, *fenster_, false);
    beendet_ = true;
    INI::schreiben(lit(daten_.seitenspeicher), QStringLiteral("Tabulator"), QString::number(Tabulatorseiten->currentIndex()));
    QDialog::done(r);
}

void FC_Tafelform::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    // The delay of 0 lets the event loop run first, so that the view has its final size before the
    // zoom is worked out. A small group is enlarged to 200 at most: a result of 350 becomes 200,
    // while 120 stays. Passing this as context drops the call if the dialog is gone by then.
    QTimer::singleShot(0, this, [this] {
        if (Ansicht->zoomToFit() > 200)
            Ansicht->setZoom(200);
        Ansicht->centerOn(vorschau_->docRect().center());
    });
}

void FC_Tafelform::keyReleaseEvent(QKeyEvent* e)
{
    if (e->key() == Qt::Key_F1)
        ZIVIR1::Fenster_aufrufen(QStringLiteral("Hilfe"), 0, 0, 0);
    // The event is passed on to the base class for F1 too.
    QDialog::keyReleaseEvent(e);
}

// ---- the filling interface ----

db::Database* FC_Tafelform::datenbank() const
{
    // Null without a calling window. bx_ermitteln() tests for it; the calls of tafel_fuellen()
    // pass it on as it is.
    return fenster_ ? fenster_->Datenbank() : nullptr;
}

QString FC_Tafelform::meldungstitel() const
{
    return fenster_ ? fenster_->Programmzustand().titel : QString();
}

void FC_Tafelform::Meldung(const QString& text)
{
    Ui::ask(text, Ui::OK, Ui::KeinSymbol, meldungstitel());
}

// Like most setters here, this only changes the control. The control's signal does the rest, and
// an element without that control is skipped.
void FC_Tafelform::transparent(int i, bool an)
{
    if (i >= 0 && i < 4 && transparentbox[i])
        transparentbox[i]->setChecked(an);
}

// An entry at or beyond the end of the list is ignored, which covers shapes past the limit of 255.
// A negative entry clears the selection.
void FC_Tafelform::Tafelform(int i, int eintrag)
{
    if (i >= 0 && i < 4 && Tafelformliste[i] && eintrag < Tafelformliste[i]->count())
        Tafelformliste[i]->setCurrentIndex(eintrag);
}

// Remembers the colour even where no button exists. The box itself is not coloured;
// farbe_waehlen() does that separately.
void FC_Tafelform::Farbe(int i, int feld, const QColor& farbe)
{
    if (i < 0 || i > 3 || feld < 0 || feld > 2)
        return;
    farben_[i][feld] = farbe;
    if (Farbknopf[i][feld])
        Farbknopf[i][feld]->setIcon(farbsymbol(farbe));
}

void FC_Tafelform::Farbverlauf(int i, int eintrag)
{
    // Values outside the three entries are limited: 5 selects entry 2, and -1 selects entry 0.
    if (i >= 0 && i < 4 && Farbverlaufliste[i])
        Farbverlaufliste[i]->setCurrentIndex(std::clamp(eintrag, 0, 2));
}

// achse is 0 for X and 1 for Y; the caller has to keep to these two, as only the element is
// checked.
void FC_Tafelform::Schatten(int i, int achse, int wert)
{
    if (i >= 0 && i < 4 && Schattenregler[i][achse])
        Schattenregler[i][achse]->setValue(wert);
}

// Returns the data of the entries as text in list order, so the position of a value in the result
// can be given to Hintergrundbildausrichtung().
QStringList FC_Tafelform::Ausrichtungsdaten()
{
    QStringList l;
    for (int k = 0; k < Hintergrundbildausrichtungliste->count(); ++k)
        l << Hintergrundbildausrichtungliste->itemData(k).toString();
    return l;
}

// The list needs no null test, since the page of element 0 is built for every kind.
void FC_Tafelform::Hintergrundbildausrichtung(int eintrag)
{
    if (eintrag < Hintergrundbildausrichtungliste->count())
        Hintergrundbildausrichtungliste->setCurrentIndex(eintrag);
}

void FC_Tafelform::Bildanzeigen(bool an)
{
    if (Bildanzeigenbox)
        Bildanzeigenbox->setChecked(an);
    // Setting the tab directly is needed because a tick that does not change sends no signal: a
    // new box is already unticked, so with an = false the tab would otherwise remain at 0.
    if (Bildanzeigentab)
        Bildanzeigentab->setCurrentIndex(an ? 0 : 1);
}

void FC_Tafelform::Tabulator(int seite)
{
    if (seite < Tabulatorseiten->count())
        Tabulatorseiten->setCurrentIndex(seite);
}

void FC_Tafelform::Schriftausrichtung(int i, int eintrag)
{
    // The three buttons are created together, so testing the first is enough. An entry outside 0
    // to 2 is limited to the nearest one.
    if (i >= 0 && i < 4 && Schriftausrichtungknopf[i][0])
        Schriftausrichtungknopf[i][std::clamp(eintrag, 0, 2)]->setChecked(true);
}

// Sets the font of the preview chart, which applies to boxes without a font of their own.
void FC_Tafelform::Schrift(const QFont& schrift)
{
    vorschau_->chartFont = schrift;
}

void FC_Tafelform::Textumfang_Namen(int eintrag)
{
    if (!Textumfang_Namenliste)
        return;
    // An unknown entry clears the selection instead of keeping the previous one;
    // textumfang_ermitteln() then treats it as entry 0.
    Textumfang_Namenliste->setCurrentIndex(eintrag >= 0 && eintrag < Textumfang_Namenliste->count() ? eintrag : -1);
}

void FC_Tafelform::Textumfang(int k, bool an)
{
    if (k >= 0 && k < 5 && Textumfangbox[k])
        Textumfangbox[k]->setChecked(an);
}

// Registers one factory per kind under the dialog's name and must run before a dialog is opened by
// that name. Each call creates a new dialog without a parent and returns it as a plain pointer, or
// null if there is no calling window. art is captured by value because the factory outlives the
// loop.
void Tafeldialoge_registrieren()
{
    for (Tafelart art : {Tafelart::Person, Tafelart::Text, Tafelart::Bild})
        ZIVIR1::Dialog_registrieren(lit(tafelartdaten(art).dialog), [art](const ZIVIR1::Fensteraufruf&) -> QDialog* {
            return aufrufendes_fenster() ? new FC_Tafelform(art, aufrufendes_fenster()) : nullptr;
        });
}

}  // namespace Flowchart
