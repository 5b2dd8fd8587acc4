/*
 * Edits the line style of a chart on a small preview. Three pages hold the controls; their change
 * signals lead to one method that applies all pages to the preview's lines. While the dialog fills
 * itself from the stored style, a flag keeps these signals from acting. OK takes the style from
 * the first preview line, stores it and loads it from the store into the real chart, while any
 * other way of closing only marks the edit as not made.
 */
#include "fc_linienform.h"

#include "linienform.h"

#include "stil.h"
#include "tafelformen.h"

#include "base/ini.h"
#include "base/programm.h"
#include "base/sprachemodul.h"
#include "main/core/anzeige.h"
#include "main/core/fenster_aufrufen.h"
#include "sys/textzahl.h"
#include "ui/ui.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QLabel>
#include <QPainter>
#include <QSlider>
#include <QStyle>
#include <QToolButton>
#include <QApplication>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace Flowchart {

namespace {

using Sprachemodul::T;

// The button has no parent here; it gets its owner when a layout of the dialog takes it in.
QPushButton* knopf(const QString& text, const char* name)
{
    auto* b = new QPushButton(text);
    b->setObjectName(QLatin1String(name));
    return b;
}

}  // namespace

FC_Linienform::FC_Linienform(Aufrufer* fenster, QWidget* parent) : QDialog(parent), fenster_(fenster)
{
    setObjectName(QStringLiteral("FC_Linienform"));
    setWindowTitle(T(4951));
    // The preview must exist first: the signal connections and the filling at the end both use it.
    vorschau_anlegen();
    formseite_ = new Linien_formseite;
    fuehrungsseite_ = new Linien_fuehrungsseite;
    symbolseite_ = new Linien_symbolseite;
    Tabulator = new QTabWidget;
    Tabulator->setObjectName(QStringLiteral("Tabulator"));
    Tabulator->addTab(formseite_, T(4969));
    Tabulator->addTab(fuehrungsseite_, T(4968));
    Tabulator->addTab(symbolseite_, T(4970));
    Resetvorschau = knopf(T(4963), "Resetvorschau");
    Standart = new QCheckBox(T(4890));
    Standart->setObjectName(QStringLiteral("Standart"));
    Standart->setToolTip(T(4891));
    cmdOK = knopf(T(56), "cmdOK");
    cmdCancel = knopf(T(57), "cmdCancel");

    auto* alles = new QVBoxLayout(this);
    auto* kopf = new QHBoxLayout;
    kopf->addStretch();
    kopf->addWidget(Resetvorschau);
    alles->addLayout(kopf);
    alles->addWidget(Ansicht, 1);
    alles->addWidget(Tabulator);
    auto* unten = new QHBoxLayout;
    unten->addWidget(Standart);
    unten->addLayout(knopfzeile(cmdOK, cmdCancel), 1);
    alles->addLayout(unten);
    // Filling comes last, since it needs the pages, the check box and the preview. Signals the
    // pages emit meanwhile end at the guard in tafelvorschau.
    verbinden();
    aktivieren();
}

void FC_Linienform::verbinden()
{
    connect(formseite_, &Linien_formseite::geaendert, this, &FC_Linienform::tafelvorschau);
    connect(formseite_, &Linien_formseite::formGeaendert, this, [this] {
        // The guide page has to know the new form before the preview is redrawn, because
        // tafelvorschau applies that page too.
        fuehrungsseite_->setForm(formseite_->form());
        tafelvorschau();
    });
    connect(fuehrungsseite_, &Linien_fuehrungsseite::geaendert, this, &FC_Linienform::tafelvorschau);
    connect(fuehrungsseite_, &Linien_fuehrungsseite::vorTafelnGeschaltet, this, [this] {
        tafelvorschau();
        vorschau_->clearSelection();
    });
    connect(symbolseite_, &Linien_symbolseite::geaendert, this, &FC_Linienform::tafelvorschau);
    connect(Resetvorschau, &QPushButton::clicked, this, &FC_Linienform::vorschau_bauen);
    connect(cmdOK, &QPushButton::clicked, this, &FC_Linienform::ok);
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
}

void FC_Linienform::vorschau_anlegen()
{
    vorschau_ = new fc::Chart(this);
    Ansicht = new fc::ChartView(vorschau_);
    Ansicht->setObjectName(QStringLiteral("FC"));
    Ansicht->setToolTip(T(4872));
    Ansicht->setMinimumSize(420, 200);
    // Both handlers veto the request through the signal's flag, so the sample boxes can be neither
    // added to nor removed by the user.
    connect(vorschau_, &fc::Chart::boxCreateRequested, this, [](fc::Box*, bool* erlaubt) { *erlaubt = false; });
    connect(vorschau_, &fc::Chart::boxDeleting, this, [](fc::Box*, bool* erlaubt) { *erlaubt = false; });
}

// Does not redraw the preview itself; that happens when the page emits geaendert.
void FC_Linienform::symbol_waehlen(int t, int knopf)
{
    symbolseite_->symbol_waehlen(t, knopf);
}

// Starts from an empty chart, so line and box pointers taken earlier must be fetched again. The
// closing tafelvorschau gives the new line the settings of the pages, except during filling, when
// the line stays as created.
void FC_Linienform::vorschau_bauen()
{
    vorschau_->clearChart();
    auto box = [&](double x, double y, int text, bool schatten) {
        fc::Box* b = vorschau_->createBox(x, y, 100, 60);
        b->text = T(text);
        b->textPlacement = fc::TextMiddle;
        b->fillColor = QColor(255, 255, 225);
        if (schatten)
            b->shadowX = b->shadowY = 3;
        b->locked = true;
        b->update();
        return b;
    };
    fc::Box* a = box(15, 20, 2354, true);
    box(150, 100, 2376, false);
    fc::Box* c = box(300, 180, 2356, true);
    vorschau_->createLine(a, c);
    vorschau_->fitDocument(10);
    tafelvorschau();
}

void FC_Linienform::tafelvorschau()
{
    // Both conditions hold off updates while aktivieren runs; without them half-filled pages would
    // overwrite the style being loaded.
    if (!aktiv_ || !isEnabled())
        return;
    vorschau_->shadowColor =
        farbe_lesen(INI::lesen(QStringLiteral("Stammbaumform"), QStringLiteral("Schattenfarbe"), QStringLiteral("&H008C6E6E&")));
    vorschau_->options.lineGridSize = fuehrungsseite_->rasterweite();
    for (fc::Box* b : vorschau_->boxes())
        b->setSelected(false);
    for (fc::Line* l : vorschau_->lines()) {
        formseite_->anwenden(*l);
        fuehrungsseite_->anwenden(*l);
        symbolseite_->anwenden(*l);
        // The path is worked out only after all three pages have set their part of the line.
        l->recompute();
        l->update();
    }
    vorschau_->update();
}

// Loads the stored style into the preview, then the controls from the preview's first line, and
// finally rebuilds the preview from the controls. For a window with a locked standard the check
// box is fixed on and automatic routing is forced.
void FC_Linienform::aktivieren()
{
    aktiv_ = false;
    setEnabled(false);
    const QString name = fenster_ ? fenster_->Name() : QString();
    const QString stil = fenster_ ? fenster_->Stilfenster() : QString();
    const bool gesperrt = standard_gesperrt(name);
    if (gesperrt) {
        Standart->setChecked(true);
        Standart->setEnabled(false);
    }
    linienstandard_laden(vorschau_, stil);
    vorschau_bauen();
    if (!gesperrt) {
        linienstil_anwenden(stil, vorschau_, QStringLiteral("TMP"), -1);
    } else {
        for (fc::Line* l : vorschau_->lines())
            l->autoRoute = true;
        fuehrungsseite_->autoroute_sperren();
    }
    if (!vorschau_->lines().empty()) {
        const fc::Line* l = vorschau_->lines().front();
        symbolseite_->laden(*l);
        // The form page is loaded before the guide page, which takes the form from it and only
        // then reads its own values.
        formseite_->laden(*l);
        fuehrungsseite_->setForm(formseite_->form());
        fuehrungsseite_->laden(*l);
    }
    fuehrungsseite_->setRasterweite(vorschau_->options.lineGridSize);
    setEnabled(true);
    aktiv_ = true;
    // This second build comes after aktiv_ is set, so that now the controls do reach the new line.
    vorschau_bauen();
}

// Does nothing without a window or when already finished, so a second click cannot store twice.
void FC_Linienform::ok()
{
    if (beendet_ || !fenster_)
        return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const QString name = fenster_->Name();
    const QString stil = fenster_->Stilfenster();
    // All preview lines carry the same settings, so the first one stands for the style.
    const fc::Line* l = vorschau_->lines().empty() ? nullptr : vorschau_->lines().front();
    if (l && Standart->isChecked())
        linienstil_speichern(l, stil, QStringLiteral("STANDART"));
    // The grid size is stored as the standard even when the check box is off.
    INI::schreiben(stil + QStringLiteral("_Linie"), QStringLiteral("STANDART_Gridsize"),
                   QString::number(vorschau_->options.lineGridSize));
    INI::schreiben(name + QStringLiteral("_Linie"), QStringLiteral("Edit"), QStringLiteral("1"));
    if (!standard_gesperrt(name)) {
        // The line must be stored before the next step, which fills the chart from the TMP entry
        // and not from the preview.
        if (l)
            linienstil_speichern(l, stil, QStringLiteral("TMP"));
        if (fenster_->FC())
            linienstil_anwenden(stil, fenster_->FC(), QStringLiteral("TMP"), 0);
    } else if (fenster_->FC()) {
        // the chart's defaults are kept under their own keys: store the line as them too
        if (l) {
            fc::LineDefaults& v = vorschau_->lineDefaults;
            v.form = l->form;
            v.segments = l->segments;
            v.startSymbol = l->startSymbol;
            v.middleSymbol = l->middleSymbol;
            v.endSymbol = l->endSymbol;
            v.startSize = l->startSize;
            v.middleSize = l->middleSize;
            v.endSize = l->endSize;
            v.symbolFill = l->symbolFill;
            v.autoRoute = l->autoRoute;
            v.color = l->color;
            linienstandard_speichern(vorschau_, stil);
        }
        // The chart reads back what was just stored, so the ini section and the chart agree.
        linienstandard_laden(fenster_->FC(), stil);
    }
    hide();
    QApplication::restoreOverrideCursor();
    // Must be set before accept(), which calls done(); otherwise done() would replace the Edit
    // value 1 by 0.
    beendet_ = true;
    accept();
}

// Cancel, Escape and closing the window all end here, as does accept().
void FC_Linienform::done(int r)
{
    if (!beendet_ && fenster_)
        INI::schreiben(fenster_->Name() + QStringLiteral("_Linie"), QStringLiteral("Edit"), QStringLiteral("0"));
    beendet_ = true;
    QDialog::done(r);
}

void FC_Linienform::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    // The zero timer waits until the event loop runs again, when the layout has given the view its
    // size. A fit above 100 is brought back to 100, so a small preview is not blown up, and
    // centring follows the final zoom.
    QTimer::singleShot(0, this, [this] {
        if (Ansicht->zoomToFit() > 100)
            Ansicht->setZoom(100);
        Ansicht->centerOn(vorschau_->docRect().center());
    });
}

void FC_Linienform::keyReleaseEvent(QKeyEvent* e)
{
    if (e->key() == Qt::Key_F1)
        ZIVIR1::Fenster_aufrufen(QStringLiteral("Hilfe"), 0, 0, 0);
    QDialog::keyReleaseEvent(e);
}

}  // namespace Flowchart
