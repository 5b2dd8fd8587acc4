/*
 * Runs the chart window for two kinds of chart: free family trees (diagrammart below 2) and
 * ancestor tables, which are filled from a template file for one proband. Showing the window
 * queues aktivieren(), which loads the chart and leaves it in view mode; the toolbars, menus and
 * commands then work on the same m_chart. m_stand tells whether that chart differs from the state
 * last noted, and so whether there is something to store. m_laedt is set while a chart is loaded
 * or stored, so that changes made by the program itself are not checked as edits.
 */
#include "stammbaumform.h"

#include "ahnentafel.h"
#include "ausrichtung.h"
#include "baeumeform.h"
#include "baumbefehle.h"
#include "baumcheck.h"
#include "druckoptionen.h"
#include "stammbaumuebersichtform.h"
#include "einpassen.h"
#include "freierbaum.h"
#include "galerie.h"
#include "gruppen.h"
#include "kennung.h"
#include "main/dialoge/textform.h"
#include "main/core/bildwahl.h"
#include "personlisteform.h"
#include "stammbaum.h"
#include "stil.h"
#include "werkzeugknoepfe.h"

#include "base/datenbankmodul.h"
#include "chart/overview.h"
#include "main/core/datenbank_wechsel.h"
#include "main/core/container.h"
#include "base/dateienmodul.h"
#include "base/ini.h"
#include "base/programm.h"
#include "base/sprachemodul.h"
#include "base/saetze/diagramme.h"
#include "base/saetze/namenszeichen.h"
#include "base/saetze/personen.h"
#include "main/core/befehlsstatus.h"
#include "main/core/datensatzablauf.h"
#include "main/core/fenster_aufrufen.h"
#include "main/core/navigation.h"
#include "sys/textzahl.h"
#include "ui/steuerelemente.h"
#include "ui/ui.h"

#include <QApplication>
#include <QAction>
#include <QAbstractItemView>
#include <QComboBox>
#include <QFontDatabase>
#include <QScrollBar>
#include <QCursor>
#include <QFileInfo>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QStyle>
#include <QTimer>
#include <QUndoStack>
#include <QToolButton>
#include <QVBoxLayout>

namespace Flowchart {

namespace {

using Sprachemodul::T;
// The name serves as the window's registration key and as a settings section. With a suffix it
// gives the sections of the drawing tools, such as "Stammbaumform_Tafel".
const QString kName = QStringLiteral("Stammbaumform");

// The chart's name as the title shows it: persons named without call-name markers.
QString baumname_zeigen(db::Database& d, qint64 baum)
{
    const auto [rufvor, rufnach] = Saetze::rufnamenmarker(d);
    return Saetze::ohne_rufmarker(Saetze::Diagramme::baum_name(d, baum), rufvor, rufnach);
}

// The search box of the top bar.
QLineEdit* suchfeld_anlegen()
{
    auto* feld = new QLineEdit;
    feld->setObjectName(QStringLiteral("Personsuchen"));
    feld->setToolTip(T(4733));
    feld->setPlaceholderText(T(4733));
    feld->setMinimumWidth(240);
    feld->setMaximumWidth(320);
    return feld;
}

// The picture in the top bar that shows the overview while the pointer rests over it.
QLabel* uebersichtsbild_anlegen(QStyle* st)
{
    auto* bild = new QLabel;
    bild->setObjectName(QStringLiteral("Uebersichtshow"));
    bild->setPixmap(st->standardIcon(QStyle::SP_DesktopIcon).pixmap(20, 20));
    bild->setToolTip(T(4730));
    return bild;
}

// The list of an ancestor table's probands. List names are laid out in columns: a fixed-width
// font, and the open list as wide as its longest name; the box itself names the whole current
// entry in its tool tip.
QComboBox* personenliste_anlegen()
{
    auto* liste = new QComboBox;
    liste->setObjectName(QStringLiteral("Personenliste"));
    liste->setMinimumWidth(Ui::twipsZuPixel(3200));
    liste->setMaximumWidth(Ui::twipsZuPixel(4500));
    liste->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    QObject::connect(liste, &QComboBox::currentIndexChanged, liste, [liste] { liste->setToolTip(liste->currentText()); });
    return liste;
}

// The progress bar over the window, hidden until a chart loads.
QProgressBar* fortschritt_anlegen(QWidget* fenster)
{
    auto* balken = new QProgressBar(fenster);
    balken->setObjectName(QStringLiteral("Fortschritt"));
    balken->setRange(0, 100);
    balken->setFixedSize(300, 22);
    balken->hide();
    return balken;
}

// The overview of the whole chart floating over it below the top bar, hidden until asked for.
QFrame* uebersichtsrahmen_anlegen(fc::ChartView* ansicht, QWidget* fenster)
{
    auto* rahmen = new QFrame(fenster);
    rahmen->setObjectName(QStringLiteral("Uebersichtframe"));
    rahmen->setFrameStyle(QFrame::Box | QFrame::Plain);
    auto* ul = new QVBoxLayout(rahmen);
    ul->setContentsMargins(1, 1, 1, 1);
    auto* ov = new fc::Overview(ansicht, rahmen);
    ov->setObjectName(QStringLiteral("Ov"));
    ul->addWidget(ov);
    rahmen->resize(Ui::twipsZuPixel(3600), Ui::twipsZuPixel(2700));
    rahmen->hide();
    return rahmen;
}

}  // namespace

Stammbaumform::Stammbaumform(const Programm::Zustand& zustand, Datenbankmodul::Offen& offen)
    : ZIVIR1::Diagrammfenster(kName), m_zustand(zustand), m_offen(offen)
{
    setWindowTitle(ZIVIR1::Fenstertitel(kName));
    // This call supplies the chart, the view and the layout that the following steps use, so it
    // has to come first.
    QVBoxLayout* l = zeichenflaeche_anlegen(this, m_chart, m_ansicht);
    ankermuster_anmelden(*m_chart);
    oberleiste_bauen(*l);
    seitenleiste_bauen(*l);
    Fortschritt = fortschritt_anlegen(this);
    Uebersichtframe = uebersichtsrahmen_anlegen(m_ansicht, this);
    // Mouse moves over the drawing go to the viewport and not to this window. The filter lets
    // eventFilter() hide the floating overview there.
    m_ansicht->viewport()->installEventFilter(this);
    // Without tracking, Qt reports moves just while a mouse button is held, and mouseMoveEvent()
    // could not hide the overview when the pointer merely passes.
    setMouseTracking(true);
    setMinimumSize(Ui::twipsZuPixel(6000), Ui::twipsZuPixel(5800));

    suche_verbinden();
    // Created before the chart's signals are connected, because their handlers call m_stand.
    m_stand = new Diagrammstand(*m_chart, this);
    diagramm_verbinden();
    m_seite->hide();
    Personenliste->hide();
    m_chart->setReadOnly(true);
}

void Stammbaumform::oberleiste_bauen(QVBoxLayout& l)
{
    QHBoxLayout* ol = oberleiste_anlegen(l, m_oben, Toolbar0, style(), 4029, 4721,
                                         {
                                             {"overview", 4730, QStyle::SP_DesktopIcon, true},
                                             {"oeffnen", 4826, QStyle::SP_DirOpenIcon, false},
                                             {"expand", 4731, QStyle::SP_TitleBarUnshadeButton, true},
                                             {"speichern", 4736, QStyle::SP_DialogSaveButton, false},
                                             {"suchen", 4732, QStyle::SP_FileDialogListView, false},
                                         });
    Toolbar0->setStil(QStringLiteral("suchen"), 5);
    Toolbar0->listeHinzufuegen(QStringLiteral("suchen"), QStringLiteral("oeffnen"), T(4121));
    Personsuchen = suchfeld_anlegen();
    ol->addWidget(Personsuchen);
    Uebersichtshow = uebersichtsbild_anlegen(style());
    // A plain label has no signal for the pointer entering it, so eventFilter() watches for that.
    Uebersichtshow->installEventFilter(this);
    ol->addWidget(Uebersichtshow);
    m_satzpanel = satzpanel_anlegen();
    ol->addWidget(m_satzpanel, 1);
    Personenliste = personenliste_anlegen();
    ol->addWidget(Personenliste);

    connect(Toolbar0, &Ui::Werkzeugleiste::knopfGeklickt, this, &Stammbaumform::Toolbar_ButtonClick);
    // The key of the button is dropped and the entry alone decides what happens. An entry name
    // must therefore mean the same in each button's list.
    connect(Toolbar0, &Ui::Werkzeugleiste::listeGeklickt, this,
            [this](const QString&, const QString& e) { toolbar_ButtonMenuClick(e); });
    // activated comes from a choice by the user and not from setCurrentIndex(), so filling the
    // list in aktivieren() does not start another load.
    connect(Personenliste, &QComboBox::activated, this, [this] { Personenliste_klick(); });
}

void Stammbaumform::seitenleiste_bauen(QVBoxLayout& l)
{
    seitenleiste_anlegen(l, m_seite, Toolbar2, m_ansicht, style(),
                         {
                             {"tafel", 4746, QStyle::SP_FileIcon, true},
                             {"bild", 4747, QStyle::SP_DirIcon, true},
                             {"text", 4749, QStyle::SP_FileDialogInfoView, true},
                             {"Fehlercheck", 4750, QStyle::SP_MessageBoxWarning, true},
                             {"Docgroesse", 4751, QStyle::SP_TitleBarMaxButton, false},
                             {"raster", 4752, QStyle::SP_FileDialogDetailedView, true},
                             {"pagemarker", 4753, QStyle::SP_FileDialogListView, true},
                         });
    connect(Toolbar2, &Ui::Werkzeugleiste::knopfGeklickt, this, &Stammbaumform::Toolbar_ButtonClick);
}

void Stammbaumform::suche_verbinden()
{
    // the boxes a search marked lose their marks after three seconds
    m_suchtimer = new QTimer(this);
    m_suchtimer->setInterval(3000);
    m_suchtimer->setSingleShot(true);
    connect(m_suchtimer, &QTimer::timeout, this, [this] { temporaere_boxen_loeschen(*m_chart); });
    connect(Personsuchen, &QLineEdit::returnPressed, this, [this] {
        const QString s = Personsuchen->text().trimmed();
        if (s.isEmpty())
            return;
        // The red marks are boxes of the chart themselves. They go before the search, so that the
        // position it returns does not count boxes that are about to disappear.
        temporaere_boxen_loeschen(*m_chart);
        m_suchtimer->stop();
        // The result counts from 1 and 0 means no match: 3 stands for boxes()[2]. It is passed to
        // the next search on the same text field, and a miss sets it back to 0.
        const int i = textsuche(*m_chart, s, m_suchposition);
        if (i == 0) {
            m_suchposition = 0;
            Ui::ask(T(4763), Ui::OK, Ui::Information, m_zustand.titel);
            return;
        }
        m_suchposition = i;
        tafelsuchen(fuehrende_zahl(m_chart->boxes()[i - 1]->userString));
    });
}

void Stammbaumform::diagramm_verbinden()
{
    connect(m_chart, &fc::Chart::modified, this, [this] {
        // While loading or storing, the check is left out; those paths bring m_stand up to date
        // themselves at their end.
        if (!m_laedt)
            m_stand->pruefen();
    });
    // undo or redo rebuilt the chart: its pictures again; undone back to the stored state, the
    // chart is unchanged again
    connect(m_chart, &fc::Chart::restored, this, [this] {
        if (db::Database* d = Datenbank())
            baumbilder_laden(*d, *m_chart, fensterTag(), baumfenster(), 0, 100);
        fortschritt(100, false);
        m_stand->pruefen();
    });
    connect(m_chart, &fc::Chart::branchExpanded, this, [this] { gruppen_folgen(*m_chart); });
    connect(m_chart, &fc::Chart::branchCollapsed, this, [this] { gruppen_folgen(*m_chart); });
    // The answer goes back through the pointer, so the slot has to finish before the chart goes
    // on. A direct connection ensures that, a queued one would answer too late.
    connect(m_chart, &fc::Chart::boxCreateRequested, this, [this](fc::Box*, bool* erlaubt) { *erlaubt = tafel_anfragen(); });
    connect(m_chart, &fc::Chart::boxCreated, this, [this](fc::Box* b) { tafel_erstellt(b); });
    connect(m_chart, &fc::Chart::boxClicked, this, [this](fc::Box* b) {
        // In view mode a click must leave nothing selected, so the selection is cleared before
        // gruppe_gewaehlt() deals with the clicked box.
        if (!Toolbar0->knopf(QStringLiteral("edit"))->isChecked()) {
            m_chart->setReadOnly(true);
            m_chart->clearSelection();
        }
        gruppe_gewaehlt(*m_chart, b);
    });
    connect(m_chart, &fc::Chart::lineClickedButton, this, [this](fc::Line* l, int knopf) {
        // Button 1 opens the context menu; clicks with other buttons on a line do nothing here.
        if (knopf != 1)
            return;
        const bool bearbeiten = Toolbar0->knopf(QStringLiteral("edit"))->isChecked();
        if (l && bearbeiten) {
            linienstil_speichern(l, kName, QStringLiteral("STANDART"));
            l->setSelected(true);
        }
        menue_zeigen(kontextmenue(Datenbank(), *m_chart, nullptr, l != nullptr, bearbeiten, diagrammart));
    });
    connect(m_chart, &fc::Chart::boxClickedButton, this, [this](fc::Box* b, int knopf) {
        if (knopf == 1 && b) {
            const bool bearbeiten = Toolbar0->knopf(QStringLiteral("edit"))->isChecked();
            const Kontextmenue m = kontextmenue(Datenbank(), *m_chart, b, false, bearbeiten, diagrammart);
            if (bearbeiten && m.ziel) {
                // The target is deselected first and selected again if it is not locked. A locked
                // picture group (|GB|) is unlocked on the way, so a click with this button makes
                // it selectable, while other locked targets stay unselected.
                m.ziel->setSelected(false);
                if (m.ziel->locked && m.ziel->userString == u"|GB|")
                    m.ziel->locked = false;
                if (!m.ziel->locked)
                    m.ziel->setSelected(true);
            }
            menue_zeigen(m);
            return;
        }
        // view mode: a person or picture box opens its record
        if (!m_chart->readOnly() || !b)
            return;
        if (m_uebersicht)
            m_uebersicht->close();
        if (hat(b, "|P|")) {
            // The number at the front of the tag is the record to open. A box with 0 there stands
            // for no record and opens nothing.
            const qint64 n = fuehrende_zahl(b->userString);
            if (n > 0)
                ZIVIR1::Fenster_aufrufen(QStringLiteral("Datenblattform"), 1, n, 0);
        } else if (hat(b, "|B|")) {
            const qint64 n = fuehrende_zahl(b->userString);
            if (n > 0)
                ZIVIR1::Fenster_aufrufen(QStringLiteral("Bilderform"), 1, n, 0);
        }
    });
    connect(m_ansicht, &fc::ChartView::wheelTurned, this, [this](int delta) {
        rad_zoomen(*m_ansicht, delta);
        pruefe_grid_verfuegbar();
    });
    connect(m_chart, &fc::Chart::mouseDown, this, [this](int, int, double x, double y) { m_ziehen = QPointF(x, y); });
    connect(m_chart, &fc::Chart::mouseUp, this, [this](int knopf, int, double x, double y) {
        // view mode: a drag over the background zooms to its rectangle
        if (knopf != 0 || !m_chart->readOnly() || !m_ziehen)
            return;
        // Without a rectangle from ziehrechteck() the zoom stays as it is.
        if (const auto r = ziehrechteck(*m_ziehen, QPointF(x, y)))
            m_ansicht->zoomToRect(*r);
        m_ziehen.reset();
    });
}

Stammbaumform::~Stammbaumform()
{
    // Deleted here while the members of this window still exist. Left to Qt, the overview would go
    // with the child widgets, after the members of this class have been destroyed.
    if (m_uebersicht)
        delete m_uebersicht;
}

db::Database* Stammbaumform::Datenbank() const
{
    return m_offen.datenbank();
}

Baumfenster Stammbaumform::baumfenster()
{
    // The loading and storing functions get the window's name and these callbacks in place of the
    // window class. The callbacks hold this, so the returned object must not be used after the
    // window is gone.
    Baumfenster f;
    f.name = kName;
    f.fortschritt_lesen = [this] { return Fortschritt->value(); };
    f.fortschritt = [this](int w) { fortschritt(w); };
    return f;
}

// The bar lies in no layout, so each call centres it anew for the present window size. Values are
// clamped: 130 shows as 100. A call with sichtbar false takes the bar away, and each path that
// shows it needs such a call at its end.
void Stammbaumform::fortschritt(int wert, bool sichtbar)
{
    Fortschritt->setValue(std::clamp(wert, 0, 100));
    Fortschritt->move((width() - Fortschritt->width()) / 2, (height() - Fortschritt->height()) / 2);
    Fortschritt->setVisible(sichtbar);
    if (sichtbar)
        Fortschritt->raise();
}

int Stammbaumform::zoom() const
{
    return m_ansicht->zoom();
}

void Stammbaumform::setZoom(int prozent)
{
    m_ansicht->setZoom(prozent);
    pruefe_grid_verfuegbar();
}

void Stammbaumform::showEvent(QShowEvent* e)
{
    ZIVIR1::Diagrammfenster::showEvent(e);
    // The load waits until the show event is finished. Each show queues a call, and m_vorbereitet
    // keeps a chart that is already there from being loaded again. With this as the context, the
    // call is dropped if the window is destroyed first.
    QTimer::singleShot(0, this, [this] { aktivieren(); });
}

void Stammbaumform::aktivieren()
{
    // A queued call can arrive while a load is still under way, for example behind one of its
    // message boxes. It must not start a second load into the same chart.
    if (m_laedt)
        return;
    ZIVIR1::Menue_einstellen(kName);
    if (QWidget* rahmen = parentWidget(); rahmen && !rahmen->isMaximized())
        rahmen->showMaximized();
    const qint64 baum = fensterTag();
    // With the chart already prepared, the block is skipped and the view is just shown. For chart
    // number 0 it runs each time and ends in Satz_fehlt().
    if (m_vorbereitet != baum || baum == 0) {
        Personenliste->hide();
        if (diagrammart < 2) {
            Toolbar0->setSichtbar(QStringLiteral("oeffnen"), false);
            Datensatz_laden(baum);
        } else {
            Toolbar0->setSichtbar(QStringLiteral("oeffnen"), true);
            Personenliste->show();
            // Disabled while it is filled, because Personenliste_klick() ignores a disabled list.
            Personenliste->setEnabled(false);
            Personenliste->clear();
            if (db::Database* d = Datenbank())
                for (const auto& [name, n] : probanden(*d, diagrammart, baum))
                    Personenliste->addItem(name.trimmed(), n);
            // opened without a proband (the chart list): the first person the table is kept for
            if (Personenliste->findData(proband) < 0 && Personenliste->count() > 0)
                proband = Personenliste->itemData(0).toLongLong();
            // If the list is empty, findData() gives -1 and no entry is selected.
            Personenliste->setCurrentIndex(Personenliste->findData(proband));
            // The scroll bar's width is added so that it does not cover the ends of the longest
            // names.
            Personenliste->view()->setMinimumWidth(Personenliste->view()->sizeHintForColumn(0) +
                                                   Personenliste->view()->verticalScrollBar()->sizeHint().width());
            Personenliste->setEnabled(true);
        }
        if (fensterTag() == 0) {
            Datensatz::Satz_fehlt(*this, m_zustand, m_offen);
            return;
        }
        // For an ancestor table this is the load itself: leaving edit mode calls
        // Datensatz_laden(), which is why the branch above just fills the list. A free tree has
        // been loaded already and merely gets its view mode settings here.
        FlowChart_editiermodus(false);
        m_chart->drawBoxes = false;
        neu_geladen = 0;
        // Works on the boxes now in the chart, so it has to follow the load of either kind.
        status_expand_einstellen(Toolbar0->knopf(QStringLiteral("expand"))->isChecked());
        zeichenflaeche_anpassen(this, m_ansicht, m_oben, m_seite);
    }
    // Set at the end, so that after the return for a missing record the next show tries again.
    m_vorbereitet = baum;
    m_ansicht->show();
    QApplication::restoreOverrideCursor();
}

void Stammbaumform::Datensatz_laden(qint64 satz)
{
    if (diagrammart < 2)
        Datensatz_laden_Freier_Stammbaum(satz);
    else
        Datensatz_laden_Ahnentafeln(satz);
}

void Stammbaumform::Datensatz_laden_Freier_Stammbaum(qint64 satz)
{
    db::Database* d = Datenbank();
    if (!d)
        return;
    m_laedt = true;
    // The view is hidden during the load, so that no half-built chart is painted.
    m_ansicht->hide();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const Ladeergebnis e = freien_baum_laden(*d, *m_chart, satz, baumfenster());
    if (!e.gefunden) {
        Ui::ask(T(39700).arg(satz), Ui::OK, Ui::Stopp, m_zustand.titel);
    } else {
        proband = e.wurzel;
        m_satzpanel->setText(baumname_zeigen(*d, satz));
        // A converted tree brings its own choice of parents, which tafel_erstellt() later passes
        // on when it draws the lines of a new person.
        if (e.umgewandelt) {
            m_elternwahl = e.elternwahl;
            m_ansicht->setZoom(100);
        }
        // Unreadable and built are tested apart: the error is reported, and a chart that was built
        // all the same is still shown.
        if (e.unlesbar)
            Ui::ask(T(21200) + QStringLiteral("\n") + e.fehler, Ui::OK, Ui::Stopp, m_zustand.titel);
        if (e.gebaut) {
            m_ansicht->show();
            m_ansicht->zoomToFit(textzahl::ganz(
                textzahl::val(INI::lesen(QStringLiteral("Stammbaum"), QStringLiteral("Minzoom"), QStringLiteral("5")))));
            pruefe_grid_verfuegbar();
            if (e.mehrfach)
                Ui::ask(T(4830), Ui::OK, Ui::Stopp, m_zustand.titel);
        }
    }
    QApplication::restoreOverrideCursor();
    // Cleared before m_stand->merken() notes the loaded state; from here on, changes to the chart
    // are checked again.
    m_laedt = false;
    laden_beenden();
    // a new tree is offered for storing; a stored chart without a drawing is only shown
    m_stand->merken(e.gebaut && neu_angelegt);
    m_ansicht->show();
}

void Stammbaumform::Datensatz_laden_Ahnentafeln(qint64 satz)
{
    db::Database* d = Datenbank();
    if (!d)
        return;
    m_laedt = true;
    m_ansicht->hide();
    fortschritt(0);
    Toolbar0->setSichtbar(QStringLiteral("expand"), false);
    // Runs until a template is loaded or the user gives up. With a template path the first pass
    // ends it by break; without one the wizard is shown and the next pass tries the template it
    // recorded. A break leads to the common end below, whereas a missing chart and a cancelled
    // wizard return from within.
    for (;;) {
        m_chart->clearChart();
        if (!Saetze::Diagramme::baum_vorhanden(*d, satz)) {
            Ui::ask(T(39701).arg(satz), Ui::OK, Ui::Stopp, m_zustand.titel);
            m_laedt = false;
            laden_beenden();
            return;
        }
        const QString vorlage = vorlagenpfad(*d, satz);
        if (!vorlage.isEmpty()) {
            QString fehler;
            fortschritt(10);
            if (!m_chart->loadFile(vorlage, &fehler)) {
                Ui::ask(T(21200) + QStringLiteral("\n") + vorlage + QStringLiteral("\n") + fehler, Ui::OK, Ui::Stopp,
                        m_zustand.titel);
                // What a failed load may have left behind is removed. The window still finishes in
                // the usual way, with an empty chart.
                m_chart->clearChart();
                break;
            }
            zoom_einpassen(m_ansicht, Ui::pixelZuTwips(height()) - 750, Ui::pixelZuTwips(width()) - 160);
            QApplication::setOverrideCursor(Qt::WaitCursor);
            ahnentafel_fuellen(*d, *m_chart, proband, baumfenster());
            QApplication::restoreOverrideCursor();
            break;
        }
        Ui::ask(T(4715), Ui::OK, Ui::Stopp, m_zustand.titel);
        ZIVIR1::Fensteraufruf a{QStringLiteral("Ahnentafel_wizardForm"), diagrammart, satz, proband};
        const int r = ZIVIR1::Modal_zeigen(a);
        // Accepting the wizard is not enough, the chart must also have a template recorded by now.
        // If its path still comes out empty, the next pass shows the message and the wizard once
        // more.
        if (r != QDialog::Accepted || Saetze::Diagramme::baum_vorlage(*d, satz).isEmpty()) {
            m_laedt = false;
            // This window may be gone after the call. The timer below therefore hangs on qApp and
            // takes the address of the object behind m_offen, not this.
            Datenbankmodul::Fenster_speichern_schliessen(QString());
            // Without a template there is no chart: the user is back at the window he came from.
            QTimer::singleShot(0, qApp, [o = &m_offen] { ZIVIR1::Navigation_zurueck_ohne_diagramm(*o); });
            return;
        }
    }
    m_satzpanel->setText(baumname_zeigen(*d, satz));
    m_laedt = false;
    laden_beenden();
    m_stand->merken();
}

// Common end of both kinds of load, also of a load that found no chart. After a successful load
// the callers have already set m_satzpanel, because its text goes into the navigation entry. If no
// chart is left, the edit button is released.
void Stammbaumform::laden_beenden()
{
    fortschritt(100);
    m_chart->clearSelection();
    if (fensterTag() == 0)
        Toolbar0->knopf(QStringLiteral("edit"))->setChecked(false);
    ZIVIR1::Menue_einstellen(kName);
    ZIVIR1::Navigation_speichern(m_offen, T(7903) + QStringLiteral(": ") + m_satzpanel->text(), kName, diagrammart, fensterTag(),
                                 satzTag());
    kopfgruppen_umstellen(*m_chart);
    neu_geladen = 1;
    fortschritt(100, false);
}

// Tells the caller whether it may go on. True means stored, nothing to store or changes dropped;
// false means cancelled, no file chosen or writing failed, and then the changes stay marked.
// ohne_frage goes straight to the file choice, abbrechbar adds the Cancel button.
bool Stammbaumform::vorlage_sichern(bool ohne_frage, bool abbrechbar)
{
    db::Database* d = Datenbank();
    if (!d || !m_stand->geaendert())
        return true;
    const qint64 baum = fensterTag();
    if (!ohne_frage) {
        // "close anyway?": Yes drops the changes, No stores them first, Cancel stays in edit mode
        const int a = Ui::ask(T(7941), abbrechbar ? Ui::JaNeinAbbrechen : Ui::JaNein, Ui::Stopp, m_zustand.titel, 2);
        if (a == Ui::ErgJa) {
            ZIVIR1::Speichern_Status(0, -1);
            return true;
        }
        // Without a Cancel button, an answer other than Yes goes on to the file choice.
        if (a != Ui::ErgNein && abbrechbar)
            return false;
    }
    const QString ordner = Dateienmodul::Programmordner() + QStringLiteral("/INI");
    const QString ini = Saetze::Diagramme::baum_vorlage(*d, baum);
    const auto datei = Ui::speichernWaehlen(this, QString(), QStringLiteral("Ahnentafel Vorlage (*.kdv)|*.kdv"), ordner,
                                            ini.isEmpty() ? QStringLiteral("*.kdv") : ini);
    if (!datei)
        return false;  // the changed flag stays set
    const QString name = datei->trimmed();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // The marks of a search or an error check are boxes in the chart and would otherwise be
    // written into the template.
    temporaere_boxen_loeschen(*m_chart);
    QString fehler;
    const bool ok = vorlage_schreiben(*m_chart, name, &fehler);
    QApplication::restoreOverrideCursor();
    if (!ok) {
        Ui::ask(T(21201) + QStringLiteral("\n") + name + QStringLiteral("\n") + fehler, Ui::OK, Ui::Stopp, m_zustand.titel);
        return false;
    }
    // The folder is dropped: "C:/Daten/INI/tafel.kdv" is recorded as "tafel.kdv". The name is
    // recorded after the file has been written, so a failed write leaves the old template in
    // place.
    Saetze::Diagramme::baum_vorlage_setzen(*d, baum, QFileInfo(name).fileName());
    m_stand->merken();
    return true;
}

void Stammbaumform::speichern(bool ohne_sicherheitsabfrage, bool bleibt_offen)
{
    db::Database* d = Datenbank();
    if (!d)
        return;
    const qint64 baum = fensterTag();
    if (diagrammart > 1) {
        // For ancestor tables bleibt_offen also decides about the question: a window that stays
        // open goes straight to the file choice, one that closes asks with Yes and No.
        // ohne_sicherheitsabfrage plays no part here.
        vorlage_sichern(bleibt_offen, false);
        return;
    }
    m_stand->abgleichen();
    if (!Datensatz::Speicherabfrage(*this, m_zustand, ohne_sicherheitsabfrage)) {
        // only the wizard's new tree goes; a stored chart keeps its stored state
        if (neu_angelegt && nie_gespeichert(*d, baum)) {
            baum_verwerfen(*d, baum);
            Baumverlauf_loeschen(m_offen, baum);
        }
        return;
    }
    // Storing works on the live chart, so the change check is off until it is done.
    m_laedt = true;
    m_ansicht->hide();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const bool gespeichert = freien_baum_speichern(*d, *m_chart, baum, bleibt_offen, baumfenster());
    if (!gespeichert)
        Ui::ask(T(39702).arg(baum), Ui::OK, Ui::Stopp, m_zustand.titel);
    else
        neu_angelegt = false;
    QApplication::restoreOverrideCursor();
    m_laedt = false;
    // Success makes the present chart the new unchanged state. After a failure the comparison is
    // made again, so the changes are still there to be stored.
    if (gespeichert)
        m_stand->merken();
    else
        m_stand->pruefen();
    ZIVIR1::Navigation_speichern(m_offen, T(7903) + QStringLiteral(": ") + m_satzpanel->text(), kName, diagrammart, baum,
                                 satzTag());
    fortschritt(100, false);
    m_ansicht->show();
    setEnabled(true);
}

// The edit button already has its new state when this runs; the mode follows it. For an ancestor
// table the switch also changes the content: edit mode shows the bare template, view mode the
// table filled for the proband.
void Stammbaumform::FlowChart_editiermodus(bool bearbeiten)
{
    m_chart->clearSelection();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    db::Database* d = Datenbank();
    if (bearbeiten) {
        m_seite->show();
        m_ansicht->hide();
        fortschritt(0);
        zeichenflaeche_anpassen(this, m_ansicht, m_oben, m_seite);
        fortschritt(10);
        m_chart->setReadOnly(false);
        // The filled table gives way to the bare template, because edits are stored as the
        // template and must not contain one proband's relatives. m_laedt keeps the load from
        // counting as an edit, and merken() makes the bare template the state to compare with.
        if (diagrammart > 1 && d) {
            const QString vorlage = vorlagenpfad(*d, fensterTag());
            m_laedt = true;
            if (!vorlage.isEmpty() && m_chart->loadFile(vorlage))
                vorlage_vorbereiten(*m_chart, baumfenster());
            m_laedt = false;
            m_stand->merken();
            zoom_einpassen(m_ansicht, Ui::pixelZuTwips(height()) - 750, Ui::pixelZuTwips(width()) - 160);
        }
        // Comes after the template load, which brings in new lines. View mode locks them again.
        for (fc::Line* l : m_chart->lines())
            l->locked = false;
        fortschritt(100, false);
        m_ansicht->show();
    } else {
        if (diagrammart > 1) {
            // On false nothing has been switched yet. The click has already released the edit
            // button, so it is pressed again, and the early return takes back the wait cursor set
            // at the top.
            if (!vorlage_sichern(false, true)) {
                // the edits stay, and so does edit mode
                Toolbar0->knopf(QStringLiteral("edit"))->setChecked(true);
                QApplication::restoreOverrideCursor();
                return;
            }
            // Replaces the template by the table filled for the current proband.
            Datensatz_laden(fensterTag());
        }
        m_seite->hide();
        Toolbar2->knopf(QStringLiteral("stift"))->setChecked(true);
        zeichenflaeche_anpassen(this, m_ansicht, m_oben, m_seite);
        m_chart->setReadOnly(true);
        // Box drawing is switched off together with the read-only state, so that no drawing tool
        // stays in effect in view mode.
        m_chart->drawBoxes = false;
        for (fc::Line* l : m_chart->lines())
            l->locked = true;
        Toolbar2->knopf(QStringLiteral("pagemarker"))->setChecked(false);
        m_chart->options.showPageMarks = false;
        m_chart->options.showGrid = false;
        m_chart->update();
        m_ansicht->show();
    }
    QApplication::restoreOverrideCursor();
}

void Stammbaumform::status_expand_einstellen(bool ja)
{
    for (fc::Box* b : m_chart->boxes()) {
        // every folded branch opens again (a stored chart keeps no folding)
        if (!b->expanded)
            m_chart->setBranchExpanded(b, true);
        // A box gets the sign for folding when lines leave it, so the last boxes of a branch have
        // none. With ja false the signs disappear, and a branch still folded could no longer be
        // opened with them, hence the opening above.
        b->setExpandable(ja && !b->outgoingLines().empty());
    }
    m_chart->update();
}

void Stammbaumform::pruefe_grid_verfuegbar()
{
    // The raster button is in the side bar, which view mode hides.
    if (!Toolbar0->knopf(QStringLiteral("edit"))->isChecked())
        return;
    raster_pruefen(*m_chart, *m_ansicht, *Toolbar2->knopf(QStringLiteral("raster")));
}

// abschnitt is the settings section of a tool, or "-" for the pen. Each button is checked if the
// section ends in its suffix: "Stammbaumform_Bild" checks bild and releases stift, tafel and text,
// while "-" checks stift alone.
void Stammbaumform::werkzeug(const QString& abschnitt)
{
    zeichenwerkzeug_setzen(*m_chart, abschnitt);
    for (const char* k : {"stift", "tafel", "bild", "text"}) {
        const QString s = QString::fromLatin1(k);
        Toolbar2->knopf(s)->setChecked(abschnitt.endsWith(s == u"tafel"  ? QStringLiteral("_Tafel")
                                                          : s == u"bild" ? QStringLiteral("_Bild")
                                                          : s == u"text" ? QStringLiteral("_Text")
                                                                         : QStringLiteral("-")));
    }
}

void Stammbaumform::zoom_passend()
{
    m_ansicht->zoomToFit(
        textzahl::ganz(textzahl::val(INI::lesen(QStringLiteral("Stammbaum"), QStringLiteral("Minzoom"), QStringLiteral("5")))));
}

void Stammbaumform::Toolbar_ButtonClick(const QString& k)
{
    // Both toolbars arrive in this slot, so the bar to ask is passed in. A key without a button in
    // that bar counts as not pressed.
    const auto an = [&](Ui::Werkzeugleiste* t) { return t->knopf(k) && t->knopf(k)->isChecked(); };
    if (k == u"edit") {
        m_stand->uebernehmen([this] { diagrammoptionen_anwenden(m_chart, kName, QStringLiteral("STANDART")); });
        FlowChart_editiermodus(an(Toolbar0));
        m_ansicht->show();
    } else if (k == u"Zwischenablage") {
        m_chart->copyToClipboard();
        Ui::ask(T(4022), Ui::OK, Ui::Information, m_zustand.titel);
    } else if (k == u"lupe") {
        // In edit mode the side bar takes up part of the width, so the chart is fitted to what is
        // left beside it.
        const int seite = m_seite->isVisible() ? Ui::pixelZuTwips(m_seite->width()) : 0;
        zoom_einpassen(m_ansicht, Ui::pixelZuTwips(height()) - 750, Ui::pixelZuTwips(width()) - 160 - seite);
    } else if (k == u"lupeminus" || k == u"lupeplus") {
        m_ansicht->setZoom(zoom_schritt(zoom(), k == u"lupeplus"));
    } else if (k == u"overview") {
        if (an(Toolbar0)) {
            // The caller is set for the time of the constructor and taken back right after, so
            // that a window opened later does not find this one there by mistake.
            aufrufendes_fenster() = this;
            m_uebersicht = new Stammbaumuebersichtform(this, this);
            m_uebersicht->setAttribute(Qt::WA_DeleteOnClose);
            aufrufendes_fenster() = nullptr;
            m_uebersicht->show();
        } else if (m_uebersicht) {
            m_uebersicht->close();
        }
    } else if (k == u"oeffnen") {
        // The button is shown for ancestor tables, so this offers to store template changes,
        // without a way to cancel. Whatever the wizard returns, the table is then loaded again in
        // view mode.
        speichern(false, false);
        ZIVIR1::Fensteraufruf a{QStringLiteral("Ahnentafel_wizardForm"), diagrammart, fensterTag(), proband};
        ZIVIR1::Modal_zeigen(a);
        Toolbar0->knopf(QStringLiteral("edit"))->setChecked(false);
        m_seite->hide();
        Datensatz_laden(fensterTag());
        zoom_einpassen(m_ansicht, Ui::pixelZuTwips(height()) - 750, Ui::pixelZuTwips(width()) - 160);
        zeichenflaeche_anpassen(this, m_ansicht, m_oben, m_seite);
        m_ansicht->show();
    } else if (k == u"expand") {
        status_expand_einstellen(an(Toolbar0));
    } else if (k == u"speichern") {
        grafik_exportieren(this, m_chart);
    } else if (k == u"suchen") {
        ZIVIR1::Fensteraufruf a{QStringLiteral("Personlisteform"), 0, fensterTag(), 0};
        ZIVIR1::Modal_zeigen(a);
    } else if (seitenknopf(*m_chart, k, an(Toolbar2))) {
    } else if (k == u"stift") {
        m_chart->drawBoxes = false;
        werkzeug(QStringLiteral("-"));
        // Set again after werkzeug(), so that the pen leaves box drawing off whatever
        // zeichenwerkzeug_setzen() has set.
        m_chart->drawBoxes = false;
        Toolbar2->knopf(QStringLiteral("stift"))->setChecked(true);
    } else if (k == u"tafel") {
        werkzeug(kName + QStringLiteral("_Tafel"));
    } else if (k == u"bild") {
        werkzeug(kName + QStringLiteral("_Bild"));
    } else if (k == u"text") {
        werkzeug(kName + QStringLiteral("_Text"));
    } else if (k == u"Fehlercheck") {
        if (db::Database* d = Datenbank()) {
            // the check's marks are temporary boxes: never a change
            QApplication::setOverrideCursor(Qt::WaitCursor);
            const bool geprueft = stammbaum_fehlercheck(*d, *m_chart, an(Toolbar2),
                                                        style()->standardIcon(QStyle::SP_MessageBoxWarning).pixmap(16).toImage());
            QApplication::restoreOverrideCursor();
            // Without a check there are no marks to show, so the button must not stay pressed.
            if (!geprueft) {
                if (QToolButton* b = Toolbar2->knopf(k))
                    b->setChecked(false);
                Ui::ask(Sprachemodul::Text_holen(26700), Ui::OK, Ui::Stopp, m_zustand.titel);
            }
        }
    } else if (k == u"Docgroesse") {
        m_chart->fitDocument(1);
    } else if (k == u"pagemarker") {
        m_chart->options.showPageMarks = an(Toolbar2);
        m_chart->update();
    } else if (k == u"prop") {
        Chartdialog_zeigen(QStringLiteral("FC_Optionenform"), this);
        // Goes back to the pen, so that no drawing tool is still active after the options dialog.
        Toolbar_ButtonClick(QStringLiteral("stift"));
    } else {
        return;
    }
    // The three lupe keys change the zoom in different ways above and share this adjustment.
    if (k.startsWith(QLatin1String("lupe"))) {
        zeichenflaeche_anpassen(this, m_ansicht, m_oben, m_seite);
        pruefe_grid_verfuegbar();
    }
}

void Stammbaumform::toolbar_ButtonMenuClick(const QString& e)
{
    // An entry that is no zoom step gives no value. 0 stands for fitting the whole chart, any
    // other number is the zoom itself: 150 leads to setZoom(150).
    if (const std::optional<int> z = lupenstufe(e)) {
        if (*z == 0)
            zoom_passend();
        else
            m_ansicht->setZoom(*z);
    } else if (e.startsWith(QLatin1String("Ansicht"))) {
        return;
    } else if (e == u"oeffnen") {
        // asked only while the chart holds changes not stored; No stays with the chart
        if (neu_geladen == 1 && m_stand->geaendert() &&
            Ui::ask(T(4760), Ui::JaNein, Ui::Fragezeichen, m_zustand.titel, 2) != Ui::ErgJa)
            return;
        ZIVIR1::Fenster_aufrufen(QStringLiteral("Baeumeform"));
        return;
    } else {
        return;
    }
    zeichenflaeche_anpassen(this, m_ansicht, m_oben, m_seite);
    pruefe_grid_verfuegbar();
}

void Stammbaumform::Personenliste_klick()
{
    if (!Personenliste->isEnabled() || Personenliste->currentIndex() < 0)
        return;
    // The entry's data is the person's number that aktivieren() stored with the name. It is kept
    // in proband, so that later loads, such as the one on leaving edit mode, show the same person.
    proband = Personenliste->currentData().toLongLong();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    Datensatz_laden_Ahnentafeln(fensterTag());
    QApplication::restoreOverrideCursor();
    m_ansicht->show();
}

// Marks a person's box with a red frame, selects it and scrolls to it. If the person appears more
// than once, the first visible box in the chart's order is taken; a person who is not in the chart
// just loses the old mark.
void Stammbaumform::tafelsuchen(qint64 person)
{
    temporaere_boxen_loeschen(*m_chart);
    // ancestor tables: by the person's number at the front of the tag (the numeric tag is the slot)
    fc::Box* ziel = nullptr;
    for (fc::Box* b : m_chart->boxes())
        if (hat(b, "|P|") && b->isVisible() && fuehrende_zahl(b->userString) == person) {
            ziel = b;
            break;
        }
    if (!ziel)
        return;
    // For a grouped person the group's main box is framed and selected, not the person box inside
    // it.
    fc::Box* m = ziel->masterGroup() ? ziel->masterGroup()->MainObject() : ziel;
    // The frame stands 8 units outside on each side: a box at (100, 100) of 50 by 30 gives a mark
    // at (92, 92) of 66 by 46.
    const QRectF r = m->bounds().adjusted(-8, -8, 8, 8);
    fc::Box* marke = m_chart->createBox(r.x(), r.y(), r.width(), r.height());
    marke->tag = -1;
    marke->transparent = true;
    marke->frameColor = Qt::red;
    // Behind the other boxes and transparent, the mark neither covers the person nor takes over
    // clicks meant for the box in front.
    marke->toBack();
    marke->update();
    m_chart->clearSelection();
    m->setSelected(true);
    m_ansicht->setZoom(100);
    m_ansicht->scrollToBox(m);
    // Starting a running timer begins its three seconds anew, so a new mark is not removed early
    // by the time of the last one.
    m_suchtimer->start();
}

void Stammbaumform::menue_zeigen(const Kontextmenue& m)
{
    // Noted before the early return, so that the target of an earlier click does not linger when
    // no menu can be shown.
    m_menueziel = m.ziel;
    ZIVIR1::Hauptrahmen* c = ZIVIR1::Hauptrahmen::offen();
    if (!c || m.schluessel.isEmpty())
        return;
    // Entries the main window does not know are passed over. Actions not named in the list keep
    // their state.
    for (const auto& [eintrag, an] : m.eintraege)
        if (QAction* a = c->menueeintrag(eintrag))
            a->setEnabled(an);
    c->kontextmenueZeigen(m.schluessel, QCursor::pos());
}

// One object for the whole program, created at the first call. Its members are replaceable
// functions: Stammbaumfenster_registrieren() sets bild and text just where they are empty, so a
// function put there earlier stays.
Tafelwaehler& tafelwaehler()
{
    static Tafelwaehler w;
    return w;
}

// First half of drawing a box: the record is chosen before the box exists and kept in a member,
// from which tafel_erstellt() fills the box afterwards. False forbids the box. A chooser that is
// not set counts as nothing chosen, that is 0 or an empty text.
bool Stammbaumform::tafel_anfragen()
{
    const Tafelwaehler& w = tafelwaehler();
    if (Toolbar2->knopf(QStringLiteral("tafel"))->isChecked()) {
        const qint64 p = w.person ? w.person(gewaehlte_person) : 0;
        // A cancelled choice is stored as well, so the next call starts from 0 and not from the
        // person before.
        gewaehlte_person = p;
        if (p == 0)
            return false;
        // A person already in the chart may be added a second time, but just after a Yes.
        if (m_chart->FindBox(p) && Ui::ask(T(4765), Ui::JaNein, Ui::Fragezeichen, m_zustand.titel, 2) != Ui::ErgJa)
            return false;
        return true;
    }
    if (Toolbar2->knopf(QStringLiteral("bild"))->isChecked()) {
        gewaehltes_bild = w.bild ? w.bild(0) : 0;
        return gewaehltes_bild != 0;
    }
    if (Toolbar2->knopf(QStringLiteral("text"))->isChecked()) {
        gewaehlter_text = w.text ? w.text() : QString();
        return !gewaehlter_text.isEmpty();
    }
    return false;
}

// Second half of drawing a box: the pressed tool button decides which of the chosen records goes
// into it. The button must still be the one that tafel_anfragen() saw, as the chosen records are
// kept in separate members.
void Stammbaumform::tafel_erstellt(fc::Box* b)
{
    db::Database* d = Datenbank();
    if (!b || !d)
        return;
    m_chart->clearSelection();
    if (Toolbar2->knopf(QStringLiteral("tafel"))->isChecked()) {
        const std::optional<Saetze::Personen::Eltern> e = Saetze::Personen::eltern(*d, gewaehlte_person);
        if (e) {
            const qint64 bild = Saetze::Personen::bild(*d, gewaehlte_person).value_or(0);
            const bool zeigen =
                INI::lesen(kName + QStringLiteral("_Tafel"), QStringLiteral("Standart_Bildzeigen"), QStringLiteral("1")) != u"0";
            // The person's tag also carries father and mother. An empty picture tag is passed when
            // the settings switch pictures off for new boxes.
            fc::Group* g =
                tafelgruppe_erstellen(m_chart, QStringLiteral("|GP|"), personenkennung(gewaehlte_person, e->vater, e->mutter),
                                      zeigen ? bildkennung(bild, true) : QString(), b);
            // The members are filled before the group is refreshed, and the lines to the parents
            // come last, drawn for the member that holds the person.
            for (fc::Box* m : g->memberBoxes()) {
                qint64 n = 0;
                tafel_fuellen(d, m, n);
            }
            b->setSelected(true);
            gruppen_auffrischen(d, kName, m_chart, QStringLiteral("|GP|"), QStringLiteral("STANDART"), 0);
            for (fc::Box* m : g->memberBoxes())
                if (hat(m, "|P|"))
                    elternlinien_zeichnen(m_chart, m, true, m_elternwahl);
        }
    } else if (Toolbar2->knopf(QStringLiteral("bild"))->isChecked()) {
        const QString a = kName + QStringLiteral("_Bild");
        // Picture 12 with the default margins gives "12|B|X10|Y10|". The number stands in front
        // because fuehrende_zahl() reads it from there when the box is clicked.
        const QString tag = QStringLiteral("%1|B|X%2|Y%3|")
                                .arg(gewaehltes_bild)
                                .arg(INI::lesen(a, QStringLiteral("BildRandX"), QStringLiteral("10")),
                                     INI::lesen(a, QStringLiteral("BildrandY"), QStringLiteral("10")));
        fc::Group* g = tafelgruppe_erstellen(m_chart, QStringLiteral("|GB|"), QString(), tag, b);
        for (fc::Box* m : g->memberBoxes()) {
            qint64 n = 0;
            tafel_fuellen(d, m, n);
        }
        b->setSelected(true);
        gruppen_auffrischen(d, kName, m_chart, QStringLiteral("|GB|"), QStringLiteral("STANDART"), 0);
    } else if (Toolbar2->knopf(QStringLiteral("text"))->isChecked()) {
        // The chosen text goes into the group as it is; unlike persons and pictures, there is no
        // record to fill in from the database.
        tafelgruppe_erstellen(m_chart, QStringLiteral("|GT|"), QString(), gewaehlter_text, b);
        b->setSelected(true);
        gruppen_auffrischen(d, kName, m_chart, QStringLiteral("|GT|"), QStringLiteral("STANDART"), 0);
    } else {
        Ui::ask(T(39703), Ui::OK, Ui::Information, m_zustand.titel);
    }
    // The box was created before it was filled, so the finished state is compared here.
    m_stand->pruefen();
}

void Stammbaumform::markiere_alle(const QString& geschlecht)
{
    db::Database* d = Datenbank();
    if (!d)
        return;
    m_chart->clearSelection();
    for (fc::Box* b : m_chart->boxes()) {
        if (!hat(b, "|P|"))
            continue;
        // Persons the database does not find are passed over. Case and outer spaces do not matter,
        // so "m " matches "M". For a grouped person the group's main box is selected.
        if (const auto e = Saetze::Personen::eltern(*d, fuehrende_zahl(b->userString)))
            if (e->geschlecht.trimmed().compare(geschlecht, Qt::CaseInsensitive) == 0)
                (b->masterGroup() ? b->masterGroup()->MainObject() : b)->setSelected(true);
    }
}

void Stammbaumform::Datensatz_drucken()
{
    if (Chartdialog_zeigen(QStringLiteral("Stammbaumdruckoptionenform"), this) != QDialog::Accepted)
        return;
    // The options dialog has to be accepted before this; a preview opens just if it was asked for.
    if (vorschau_verlangt())
        druckvorschau_zeigen(m_chart, letzte_druckeinstellungen(), this);
}

bool Stammbaumform::Befehl_ausfuehren(const QString& schluessel)
{
    // a change of the chart in edit mode is one undo step
    const QString vorher = m_chart && !m_chart->readOnly() ? m_chart->toText() : QString();
    const bool bekannt = baumbefehl(*this, schluessel);
    // vorher is empty in view mode, so a command run there leaves no undo step.
    if (m_chart && !vorher.isEmpty())
        m_chart->recordUndo(vorher);
    // a deleted chart has left the window
    if (fensterTag() != 0)
        m_stand->pruefen();
    // boxes a command added above or left of the document stay in reach
    if (bekannt && m_chart && !m_chart->docRect().contains(m_chart->itemsRect())) {
        m_chart->extendDocument();
        zeichenflaeche_anpassen(this, m_ansicht, m_oben, m_seite);
    }
    return bekannt;
}

QString Stammbaumform::Titel() const
{
    db::Database* d = Datenbank();
    if (!d || fensterTag() == 0)
        return {};
    return baumname_zeigen(*d, fensterTag());
}

void Stammbaumform::Geaendert()
{
    m_stand->pruefen();
}

void Stammbaumform::Uebersicht(bool offen)
{
    // while the overview window is open the picture stays disabled
    Uebersichtshow->setEnabled(!offen);
    if (offen)
        Uebersichtframe->hide();
    if (!offen) {
        // The button is released without its signals, so the toolbar does not react to it while
        // the overview window is closing.
        QSignalBlocker b(Toolbar0->knopf(QStringLiteral("overview")));
        Toolbar0->knopf(QStringLiteral("overview"))->setChecked(false);
    }
}

void Stammbaumform::uebersicht_platzieren()
{
    // The frame belongs near the picture but must stay inside the window. With a width of 1000, a
    // frame of 240 and x at 950 it moves to 760; in a window narrower than the frame it starts at
    // 0.
    const int x = width() - Uebersichtshow->width() - Ui::twipsZuPixel(500);
    const int rechts = qMax(0, qMin(x, width() - Uebersichtframe->width()));
    Uebersichtframe->move(rechts, m_oben->geometry().bottom() + Ui::twipsZuPixel(300));
}

void Stammbaumform::resizeEvent(QResizeEvent* e)
{
    ZIVIR1::Diagrammfenster::resizeEvent(e);
    // The frame floats outside the layout, so it has to be placed again for the new size.
    uebersicht_platzieren();
}

void Stammbaumform::mouseMoveEvent(QMouseEvent* e)
{
    Uebersichtframe->hide();
    ZIVIR1::Diagrammfenster::mouseMoveEvent(e);
}

bool Stammbaumform::eventFilter(QObject* o, QEvent* e)
{
    if (o == Uebersichtshow && (e->type() == QEvent::Enter || e->type() == QEvent::MouseMove)) {
        // A disabled picture means the overview window is open, and then the floating one stays
        // away. If the frame is already visible, further moves do not place and fit it again.
        if (Uebersichtshow->isEnabled() && !Uebersichtframe->isVisible()) {
            uebersicht_platzieren();
            Uebersichtframe->show();
            Uebersichtframe->raise();
            if (auto* ov = Uebersichtframe->findChild<fc::Overview*>())
                ov->refit();
        }
    } else if (o == m_ansicht->viewport() && e->type() == QEvent::MouseMove) {
        Uebersichtframe->hide();
    }
    // Nothing is swallowed here: the watched events also go on to the base class.
    return ZIVIR1::Diagrammfenster::eventFilter(o, e);
}

void Stammbaumform::keyReleaseEvent(QKeyEvent* e)
{
    // Reacts when Alt is released while Shift is still held. The button is toggled first, because
    // Toolbar_ButtonClick() reads the new mode from it.
    if (e->key() == Qt::Key_Alt && (e->modifiers() & Qt::ShiftModifier)) {
        QToolButton* b = Toolbar0->knopf(QStringLiteral("edit"));
        b->setChecked(!b->isChecked());
        Toolbar_ButtonClick(QStringLiteral("edit"));
    }
    ZIVIR1::Diagrammfenster::keyReleaseEvent(e);
}

namespace {

// The picture chooser's hand-back for a drawn picture box.
class Bildannahme : public ZIVIR1::Bildempfaenger {
public:
    void Bild_uebernehmen(qint64 n) override { bild = n; }
    // 0 is what tafel_anfragen() takes as no picture, so a cancelled choice draws no box.
    void Bildwahl_abgebrochen() override { bild = 0; }
    qint64 bild = 0;
};

}  // namespace

void Stammbaumfenster_registrieren(const Programm::Zustand& zustand, Datenbankmodul::Offen& offen)
{
    Tafelwaehler& w = tafelwaehler();
    if (!w.bild)
        w.bild = [](qint64 vorauswahl) {
            Bildannahme annahme;
            // The chooser reports to a local object through this address. The order is therefore
            // cleared as soon as the modal dialog returns, before the object goes out of scope.
            ZIVIR1::bildwahlauftrag() = {kName, &annahme};
            ZIVIR1::Modal_zeigen({QStringLiteral("Bildwahlform"), 0, vorauswahl, 0});
            ZIVIR1::bildwahlauftrag() = {};
            return annahme.bild;
        };
    if (!w.text)
        w.text = [] { return ZIVIR1::Textform_oeffnen(kName, QString()); };
    // The factory keeps the addresses of both arguments for windows opened later, so they have to
    // outlive the registration.
    ZIVIR1::Fenster_registrieren(
        kName, [z = &zustand, o = &offen](const QString&) -> ZIVIR1::Datensatzfenster* { return new Stammbaumform(*z, *o); });
    Personliste_registrieren();
    Ausrichtungsdialoge_registrieren();
}

}  // namespace Flowchart
