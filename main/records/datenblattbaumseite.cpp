/*
 * Shows a small family tree of the current person with counters for generations and zoom. A
 * rebuild is asked for through neu_aufbauen(); the timer then runs aufbauen(), which draws the
 * tree, fits it into the view and passes the resulting zoom to zoom_uebernehmen(). Wheel and drag
 * zooming end there too, so m_zoom, the counter and the view stay in step. fuellen() refreshes
 * only the relationship text and leaves the tree alone.
 */
#include "datenblattbaumseite.h"

#include "main/charts/baumbau.h"
#include "main/charts/chartdialoge.h"
#include "main/charts/gruppen.h"
#include "main/charts/kennung.h"
#include "main/charts/stammbaum.h"
#include "main/charts/stil.h"
#include "main/core/anzeige.h"
#include "main/core/container.h"
#include "main/core/fenster_aufrufen.h"
#include "main/core/hauptrahmen.h"
#include "main/core/navigation.h"

#include "base/datenbankmodul.h"
#include "base/ini.h"
#include "base/programm.h"
#include "base/sprachemodul.h"
#include "chart/chart.h"
#include "chart/chartview.h"
#include "db/db.h"
#include "sys/textzahl.h"
#include "ui/ui.h"

#include <QApplication>
#include <QCursor>
#include <QHBoxLayout>
#include <QLabel>
#include <QStyle>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <utility>

namespace ZIVIR1 {

namespace {

using Sprachemodul::T;

// the smallest and the largest zoom of the counter in percent
constexpr int kleinster_zoom = 10;
constexpr int hoechster_zoom = 200;

int ini_zahl(const char* abschnitt, const char* schluessel, const char* vorgabe)
{
    return textzahl::ganz(
        textzahl::val(INI::lesen(QString::fromLatin1(abschnitt), QString::fromLatin1(schluessel), QString::fromLatin1(vorgabe))));
}

}  // namespace

Datenblattbaumseite::Datenblattbaumseite(Satzfenster& fenster, const Programm::Zustand& zustand, Datenbankmodul::Offen& offen)
    : m_fenster(fenster), m_zustand(zustand), m_offen(offen)
{
    // A setting outside the range is pulled in, so 25 becomes 9; the buttons keep to the same
    // limits.
    m_generationen = std::clamp(ini_zahl("Ansicht", "Generationenanzahl", "2"), 1, 9);
    auto* v = new QVBoxLayout(this);
    v->addLayout(kopf_bauen());
    v->addWidget(baum_bauen(), 1);
    m_timer = new QTimer(this);
    m_timer->setSingleShot(true);
    m_timer->setInterval(1);
    connect(m_timer, &QTimer::timeout, this, &Datenblattbaumseite::aufbauen);
    // Needs the chart and the view, which baum_bauen() has just made.
    baum_verbinden();
    // A step of 0 only writes the counter and sets its buttons. No tree is built here; the first
    // one comes with neu_aufbauen().
    generationen_aendern(0);
    zoom_aendern(0);
}

QHBoxLayout* Datenblattbaumseite::kopf_bauen()
{
    auto* kopf = new QHBoxLayout;
    m_verwandtschaft = new QLabel;
    m_verwandtschaft->setObjectName(QStringLiteral("Verwandtinfo(0)"));
    kopf->addWidget(m_verwandtschaft, 1);
    m_zoomfaktor = knopfpaar_bauen(*kopf, m_zoom_knopf, "Zoomplusminus", "Zoomfaktorlabel", 20411);
    m_generationenzahl = knopfpaar_bauen(*kopf, m_generationen_knopf, "Generationplusminus", "Generationenzahllabel", 20412);
    for (int i = 0; i < 2; ++i) {
        // Index 0 is the minus button and index 1 the plus button, in both pairs.
        connect(m_generationen_knopf[i], &QToolButton::clicked, this, [this, i] { generationen_aendern(i == 0 ? -1 : 1); });
        connect(m_zoom_knopf[i], &QToolButton::clicked, this, [this, i] { zoom_aendern(i == 0 ? -10 : 10); });
    }
    kopf->addWidget(kopierknopf_bauen());
    return kopf;
}

// The array is passed by reference, so the new buttons land directly in the member the caller
// names. The value label is returned for the counter to write to.
QLabel* Datenblattbaumseite::knopfpaar_bauen(QHBoxLayout& kopf, QToolButton* (&paar)[2], const char* name, const char* labelname,
                                             int text)
{
    // A caption, then "-", the value and "+".
    auto* l = new QLabel(T(text));
    kopf.addWidget(l);
    for (int i = 0; i < 2; ++i) {
        paar[i] = new QToolButton;
        paar[i]->setObjectName(Indexname(name, i == 0 ? 0 : 2));
        paar[i]->setText(i == 0 ? QStringLiteral("-") : QStringLiteral("+"));
    }
    auto* wert = new QLabel;
    wert->setObjectName(QString::fromLatin1(labelname));
    wert->setAlignment(Qt::AlignCenter);
    // Wide enough for "200%", the longest value, so that the plus button does not shift as the
    // number changes.
    wert->setMinimumWidth(wert->fontMetrics().horizontalAdvance(QString::number(hoechster_zoom) + u'%') + 8);
    l->setBuddy(paar[1]);
    kopf.addWidget(paar[0]);
    kopf.addWidget(wert);
    kopf.addWidget(paar[1]);
    return wert;
}

QToolButton* Datenblattbaumseite::kopierknopf_bauen()
{
    auto* kopieren = new QToolButton;
    kopieren->setObjectName(QStringLiteral("Zwischenablage"));
    // the chart window's copy picture; the style's own where it is not shipped
    const QString kopierbild = Programmbild(QStringLiteral("Stammbaum_Zwischenablage"));
    kopieren->setIcon(kopierbild.isEmpty() ? style()->standardIcon(QStyle::SP_DialogApplyButton) : QIcon(kopierbild));
    kopieren->setToolTip(T(20413));
    connect(kopieren, &QToolButton::clicked, this, [this] {
        m_baum->copyToClipboard();
        Ui::ask(T(4022), Ui::OK, Ui::Information, m_zustand.titel);
    });
    return kopieren;
}

fc::ChartView* Datenblattbaumseite::baum_bauen()
{
    m_baum = new fc::Chart(this);
    m_baum->setReadOnly(true);
    Flowchart::formen_anmelden(m_baum);
    m_baum->registerPattern({QStringLiteral("RightLeft"), QPointF(100, 50), QPointF(0, 50), 3, QColor(0, 255, 0)});
    m_ansicht = new fc::ChartView(m_baum);
    m_ansicht->setObjectName(QStringLiteral("FC"));
    return m_ansicht;
}

void Datenblattbaumseite::baum_verbinden()
{
    // Refuses every new box the chart wants to create; dragging the mouse serves to mark a zoom
    // area instead.
    connect(m_baum, &fc::Chart::boxCreateRequested, this, [](fc::Box*, bool* erlaubt) { *erlaubt = false; });
    connect(m_baum, &fc::Chart::boxClickedButton, this, [this](fc::Box* b, int knopf) {
        if (b)
            box_geklickt(b->userString, knopf);
    });
    connect(m_baum, &fc::Chart::lineClickedButton, this, [this](fc::Line* l, int knopf) {
        if (!l || knopf != 1)
            return;
        Flowchart::linienstandard_speichern(m_baum, m_fenster.name());
        if (Hauptrahmen* c = Hauptrahmen::offen())
            c->kontextmenueZeigen(QStringLiteral("R_Menu_Datenblatt_Linie"), QCursor::pos());
    });
    connect(m_ansicht, &fc::ChartView::wheelTurned, this, [this](int delta) {
        // a fit below the counter's range is left only upwards
        const int kleinst = std::min(kleinster_zoom, m_ansicht->zoom());
        // With a fit at 6 % the lower limit is 6, so turning down goes no further. Once the zoom
        // has reached 10 % or more, the limit is 10 again.
        Flowchart::rad_zoomen(*m_ansicht, delta, kleinst, hoechster_zoom);
        zoom_uebernehmen(kleinst);
    });
    // Keeps the starting point of a drag until button 0 is released. The point is then cleared
    // whether or not a rectangle came of it, so a release without a press before it does nothing.
    connect(m_baum, &fc::Chart::mouseDown, this, [this](int, int, double x, double y) { m_ziehen = QPointF(x, y); });
    connect(m_baum, &fc::Chart::mouseUp, this, [this](int knopf, int, double x, double y) {
        if (knopf != 0 || !m_ziehen)
            return;
        if (const auto r = Flowchart::ziehrechteck(*m_ziehen, QPointF(x, y))) {
            m_ansicht->zoomToRect(*r);
            zoom_uebernehmen(kleinster_zoom);
        }
        m_ziehen.reset();
    });
}

// Without a database or a record the old text stays and no signal is sent.
void Datenblattbaumseite::fuellen(db::Database* kd, const db::Dynaset* satz)
{
    const qint64 n = satz ? m_fenster.satzTag() : 0;
    if (!kd || n <= 0)
        return;
    Verwandtschaft_ermitteln(m_verwandtschaft, *kd, n, Startperson());
    emit verwandtschaftGezeigt(m_verwandtschaft->text());
}

// Button 1 opens the context menu on any box, button 0 acts on the box, and other buttons do
// nothing. The marker inside the text decides the action: "|P|" reports a person, "|B|" opens the
// picture window, and a box with neither is ignored.
void Datenblattbaumseite::box_geklickt(const QString& kennung, int knopf)
{
    if (knopf == 1) {
        if (Hauptrahmen* c = Hauptrahmen::offen())
            c->kontextmenueZeigen(QStringLiteral("R_Menu_Datenblatt_Tafel"), QCursor::pos());
        return;
    }
    if (knopf != 0)
        return;
    const qint64 n = Flowchart::fuehrende_zahl(kennung);
    if (kennung.contains(QLatin1String("|P|")))
        emit personGewaehlt(n);
    else if (kennung.contains(QLatin1String("|B|")) && n > 0)
        Fenster_aufrufen(QStringLiteral("Bilderform"), 1, n, 0);
}

void Datenblattbaumseite::neu_aufbauen()
{
    // Starting a running timer begins its interval afresh, so several requests in a row end in a
    // single rebuild.
    m_timer->start();
}

void Datenblattbaumseite::verbergen()
{
    m_ansicht->hide();
}

bool Datenblattbaumseite::gebaut() const
{
    // The view's own hidden flag is the mark: verbergen() sets it and aufbauen() clears it. Unlike
    // isVisible(), it does not depend on whether the page itself is on display, so a tree built in
    // the background counts as well.
    return !m_ansicht->isHidden();
}

void Datenblattbaumseite::aufbauen()
{
    m_timer->stop();
    db::Database* kd = m_offen.datenbank();
    // Without a database the view stays as it was, shown or hidden.
    if (!kd)
        return;
    m_ansicht->hide();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    Flowchart::kleiner_baum(*kd, *m_baum, m_fenster.satzTag(), m_generationen, {});
    m_ansicht->show();
    // the fit stays within the counter's largest zoom, so that the counter shows the tree's zoom
    zoom_uebernehmen(m_ansicht->zoomToFit(ini_zahl("Stammbaum", "Minzoom", "5")));
    QApplication::restoreOverrideCursor();
}

void Datenblattbaumseite::generationen_aendern(int schritt)
{
    m_generationen = std::clamp(m_generationen + schritt, 1, 9);
    m_generationenzahl->setText(QString::number(m_generationen));
    m_generationen_knopf[0]->setEnabled(m_generationen > 1);
    m_generationen_knopf[1]->setEnabled(m_generationen < 9);
    if (schritt != 0)
        neu_aufbauen();
}

// The lower limit is itself capped at 200, since std::clamp needs its bounds in order. A fit of
// 250 % gives the range 200 to 200 and the view is set back to 200; a fit of 6 % gives 6 to 200
// and stays.
void Datenblattbaumseite::zoom_uebernehmen(int kleinst)
{
    m_zoom = std::clamp(m_ansicht->zoom(), std::min(kleinst, hoechster_zoom), hoechster_zoom);
    if (m_zoom != m_ansicht->zoom())
        m_ansicht->setZoom(m_zoom);
    // The view already has this zoom, so only the counter and its buttons are refreshed.
    zoom_aendern(0);
}

// A step other than 0 changes both m_zoom and the view; 0 only shows what m_zoom holds.
void Datenblattbaumseite::zoom_aendern(int schritt)
{
    if (schritt != 0) {
        m_zoom = std::clamp(m_zoom + schritt, kleinster_zoom, hoechster_zoom);
        // Brings uneven values from a fit back to round ones: from 87 two steps up lead to 97 and
        // then, instead of 107, to 100. Going down, 115 becomes 100 in the same way.
        if (m_zoom >= 100 && m_zoom <= 109)
            m_zoom = 100;
    }
    m_zoomfaktor->setText(QString::number(m_zoom) + u'%');
    if (schritt != 0)
        m_ansicht->setZoom(m_zoom);
    // At a fit below 10 % the minus button is off as well; a step down from 6 would otherwise be
    // clamped to 10 and enlarge the tree.
    m_zoom_knopf[0]->setEnabled(m_zoom > kleinster_zoom);
    m_zoom_knopf[1]->setEnabled(m_zoom < hoechster_zoom);
}

void Datenblattbaumseite::stildialog_zeigen(const QString& dialog, const QString& fenstertitel)
{
    // The style dialogs work on the small tree of the sheet.
    struct Blatt : Flowchart::Aufrufer {
        const Datenblattbaumseite& s;
        QString name, titel;
        Blatt(const Datenblattbaumseite& seite, QString n, QString t) : s(seite), name(std::move(n)), titel(std::move(t)) {}
        QString Name() const override { return name; }
        QString Titel() const override { return titel; }
        fc::Chart* FC() const override { return s.m_baum; }
        db::Database* Datenbank() const override { return s.m_offen.datenbank(); }
        const Programm::Zustand& Programmzustand() const override { return s.m_zustand; }
        fc::ChartView* Ansicht() const override { return s.m_ansicht; }
    } blatt(*this, m_fenster.name(), fenstertitel);
    Flowchart::Chartdialog_zeigen(dialog, &blatt);
    // The tree is rebuilt after the dialog in every case, whether or not a style was changed.
    neu_aufbauen();
}

}  // namespace ZIVIR1
