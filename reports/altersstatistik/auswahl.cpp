/*
 * Builds and runs the window in which persons are chosen and their ages at death are shown as
 * figures, a century chart and an age list, and hands the same results to the report. The choice
 * itself is stored in the database: moving persons between the two lists changes it there, and the
 * chart and age-list pages read it back each time they are computed. The last results stay in
 * zahlen_ and zeilen_, from which printing takes them. Opening a template saves the current one,
 * resets the controls, switches the database if needed, sets the choice and then recomputes
 * everything, in that order.
 */
#include "auswahl.h"

#include "einstellungen.h"
#include "vorlage.h"
#include "wahl.h"

#include "reportframe/drucklauf.h"
#include "reportframe/allgemein.h"
#include "reportframe/druckelemente.h"
#include "reportframe/druckvorschau.h"
#include "reportframe/initform.h"
#include "reportframe/kontext.h"
#include "reportframe/suche.h"

#include "genealogy/tafeltext.h"

#include "base/benutzer.h"
#include "base/datenbankmodul.h"
#include "base/ini.h"
#include "base/programm.h"
#include "base/saetze/namenszeichen.h"
#include "base/sprachemodul.h"
#include "print/control.h"
#include "rtf/rtf.h"
#include "sys/paths.h"
#include "sys/textzahl.h"
#include "ui/richtextbox.h"
#include "ui/fenster.h"
#include "ui/filterpaar.h"
#include "ui/rtf_leiste.h"
#include "ui/steuerelemente.h"

#include <QApplication>
#include <QAreaSeries>
#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QDir>
#include <QCheckBox>
#include <QComboBox>
#include "ui/ui.h"
#include <QFileInfo>
#include <QFontMetricsF>
#include <QFormLayout>
#include <QGraphicsLayout>
#include <QGraphicsScene>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLegend>
#include <QLineEdit>
#include <QLineSeries>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPieSeries>
#include <QProgressBar>
#include <QRadioButton>
#include <QScatterSeries>
#include <QShortcut>
#include <QStyle>
#include <QTabWidget>
#include <QTime>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <QValueAxis>

#include <algorithm>
#include <memory>

namespace Altersstatistik {

namespace {

using Sprachemodul::T;
namespace P = Saetze::Personen;

// Takes out every "&", because menu texts with a mnemonic mark are reused here on tabs and panels:
// "&Drucken" becomes "Drucken".
QString ohneKuerzel(QString t)
{
    return t.remove(u'&');
}

// The window's messages carry its title (text 1201).
void hinweis(const QString& text, int symbol = Modul::KeinSymbol)
{
    Modul::melden_titel(text, T(1201), symbol);
}

// Scales a point size and never goes below 1 point, since Qt rejects sizes of zero or less: 10
// points with factor 1.5 give 15.
QFont vergroessert(QFont f, double faktor)
{
    // Factor 1, the screen's case, returns the font untouched, so a font whose size is set in
    // pixels keeps it.
    if (faktor != 1)
        f.setPointSizeF(std::max(1.0, f.pointSizeF() * faktor));
    return f;
}

// A label that names its field for assistive tools.
QLabel* beschriftung(const QString& text, QWidget* feld, QWidget* eltern)
{
    auto* l = new QLabel(text, eltern);
    // The buddy link ties the label to the field, so a mnemonic in the label text moves the focus
    // there.
    l->setBuddy(feld);
    return l;
}

// The centuries' labels are never cut: side by side while they fit under the plot area, else
// upright.
void beschriftungen_einpassen(QChart* chart)
{
    // Other horizontal axes, such as the hidden value axis under lines and areas, fail the cast
    // and are skipped.
    for (QAbstractAxis* a : chart->axes(Qt::Horizontal)) {
        auto* achse = qobject_cast<QBarCategoryAxis*>(a);
        if (!achse)
            continue;
        // With truncation on, Qt would shorten long labels itself and the width test below would
        // be pointless.
        achse->setTruncateLabels(false);
        const QFontMetricsF fm(achse->labelsFont());
        qreal breitest = 0;
        for (const QString& t : achse->categories())
            breitest = std::max(breitest, fm.horizontalAdvance(t));
        // Each label is given the widest label's width plus two average characters. With 8
        // centuries, a widest label of 50 pixels and an average character of 6, 8 * (50 + 12) =
        // 496 pixels are needed; a plot area of 480 turns the labels upright.
        const bool passt = achse->count() * (breitest + fm.averageCharWidth() * 2) <= chart->plotArea().width();
        const int winkel = passt ? 0 : -90;
        // Set only on a change: a new angle alters the plot area, whose signal calls this function
        // again.
        if (achse->labelsAngle() != winkel)
            achse->setLabelsAngle(winkel);
    }
}

}  // namespace

// ---- the chart -------------------------------------------------------------------------------------

QChart* diagramm_bauen(const Diagrammdaten& d, int typ, bool legende, double faktor)
{
    // The chart has no parent, so it belongs to the caller until a view takes it over. Each row of
    // d must hold at least as many values as there are column names, because the loops index the
    // values by column without a check.
    auto* chart = new QChart;
    QStringList kategorien;
    for (const Diagrammzeile& z : d.zeilen)
        kategorien << z.beschriftung;
    const Serienart art = serienart(typ);
    const int spalten = int(d.spalten.size());
    // Attaches a series to the shared axes and creates them on first use, so all columns share one
    // scale. The series must already be in the chart, as Qt attaches axes only to series the chart
    // knows. Without kategorie only the vertical axis is attached; the caller has then set the
    // horizontal one.
    auto achsen = [&](QAbstractSeries* s, bool kategorie) {
        if (kategorie) {
            auto* x = qobject_cast<QBarCategoryAxis*>(chart->axes(Qt::Horizontal).value(0));
            if (!x) {
                x = new QBarCategoryAxis;
                x->append(kategorien);
                chart->addAxis(x, Qt::AlignBottom);
            }
            s->attachAxis(x);
        }
        auto* y = qobject_cast<QValueAxis*>(chart->axes(Qt::Vertical).value(0));
        if (!y) {
            y = new QValueAxis;
            y->setMin(0);
            chart->addAxis(y, Qt::AlignLeft);
        }
        s->attachAxis(y);
    };
    // Starts at 1, so a chart of nothing but zeros still gets a usable vertical range.
    double hoechster = 1;
    for (const Diagrammzeile& z : d.zeilen)
        for (double w : z.werte)
            hoechster = std::max(hoechster, w);
    // A pie has no axes and shows the first column only. Rows with the value 0 are left out, as
    // they would give a slice without area but with a label.
    if (art == Serienart::Kreis) {
        auto* s = new QPieSeries;
        for (const Diagrammzeile& z : d.zeilen)
            if (!z.werte.empty() && z.werte[0] > 0)
                s->append(z.beschriftung, z.werte[0]);
        chart->addSeries(s);
    } else {
        const bool balken = art == Serienart::Balken || art == Serienart::Kombination;
        // The number of columns drawn as bars; the loop further down draws the rest. For three
        // columns, Balken gives 3, Kombination 2 with the last one as a line, and the other kinds
        // 0. Kombination with a single column has nothing to set apart and draws it as a bar.
        const int balkenspalten = art == Serienart::Kombination && spalten > 1 ? spalten - 1 : balken ? spalten : 0;
        if (balkenspalten > 0) {
            auto* s = new QBarSeries;
            for (int c = 0; c < balkenspalten; ++c) {
                auto* set = new QBarSet(d.spalten[c]);
                for (const Diagrammzeile& z : d.zeilen)
                    *set << z.werte[size_t(c)];
                s->append(set);
            }
            // The series goes into the chart before its axes are attached; the other way round the
            // axes would not take.
            chart->addSeries(s);
            achsen(s, true);
        }
        // Starts after the bar columns, so with Balken it does not run at all.
        for (int c = balkenspalten; c < spalten; ++c) {
            // Lines, areas, steps and points over the rows' middles (0.5, 1.5 ...), as bars stand.
            QXYSeries* linie = art == Serienart::Punkte ? static_cast<QXYSeries*>(new QScatterSeries) : new QLineSeries;
            for (int r = 0; r < int(d.zeilen.size()); ++r) {
                const double w = d.zeilen[size_t(r)].werte[size_t(c)];
                // Two points per row make a level stretch, and the next row's first point at the
                // same x makes the riser: the values 60 and 70 give (0,60), (1,60), (1,70),
                // (2,70).
                if (art == Serienart::Stufen) {
                    linie->append(r, w);
                    linie->append(r + 1, w);
                } else {
                    linie->append(r + 0.5, w);
                }
            }
            linie->setName(d.spalten[c]);
            QAbstractSeries* s = linie;
            if (art == Serienart::Flaeche) {
                // The cast holds because only Punkte creates a scatter series; all other kinds
                // have a line here. With no lower line given, the area reaches down to the axis.
                auto* flaeche = new QAreaSeries(static_cast<QLineSeries*>(linie));
                flaeche->setName(d.spalten[c]);
                // Partly transparent, so that a column drawn behind another can still be seen.
                flaeche->setOpacity(0.6);
                s = flaeche;
            }
            chart->addSeries(s);
            // A value axis from 0 to the number of rows under the category labels.
            auto* x = qobject_cast<QValueAxis*>(chart->axes(Qt::Horizontal).value(1));
            // The value axis stands second when bars have already added the category axis, but
            // first when there are no bars, because it is then created before the labels' axis.
            // Both places are tried, so that the second and third column reuse the axis of the
            // first.
            if (!chart->axes(Qt::Horizontal).isEmpty() && !x && balkenspalten == 0)
                x = qobject_cast<QValueAxis*>(chart->axes(Qt::Horizontal).value(0));
            if (!x) {
                x = new QValueAxis;
                // One unit per row puts r + 0.5 on the middle of its category: with 4 rows the
                // first point lies at an eighth of the width, where the first label stands. At
                // least 1, as an empty table would give a range without extent.
                x->setRange(0, std::max(1, int(d.zeilen.size())));
                x->setVisible(balkenspalten == 0 && d.zeilen.empty());
                chart->addAxis(x, Qt::AlignBottom);
                // Without bars nothing has created the category axis yet. It is added for its
                // labels alone; the points are placed by the hidden value axis.
                if (balkenspalten == 0) {
                    auto* k = new QBarCategoryAxis;
                    k->append(kategorien);
                    chart->addAxis(k, Qt::AlignBottom);
                    x->setVisible(false);
                }
            }
            s->attachAxis(x);
            // Only the vertical axis is still missing; asking for the category axis too would bind
            // the series to two horizontal scales.
            achsen(s, false);
        }
    }
    // Numbers in the interface language's format (decimal comma in German).
    chart->setLocale(Sprachemodul::Zahlenformat());
    // The locale affects the axis numbers only when this switch is on.
    chart->setLocalizeNumbers(true);
    // Runs after all series, when the axes exist; a pie has none and passes through.
    for (QAbstractAxis* a : chart->axes()) {
        // The orientation test spares the horizontal value axis, whose range counts rows. The
        // vertical one gets a tenth of headroom: a highest value of 72.5 gives the range 0 to
        // 79.75.
        if (auto* y = qobject_cast<QValueAxis*>(a); y && a->orientation() == Qt::Vertical)
            y->setRange(0, hoechster * 1.1);
        a->setLabelsFont(vergroessert(a->labelsFont(), faktor));
    }
    // Fits the labels again whenever the plot area changes its size. With the chart as context the
    // connection ends together with the chart.
    QObject::connect(chart, &QChart::plotAreaChanged, chart, [chart] { beschriftungen_einpassen(chart); });
    QFont lf = chart->legend()->font();
    // The legend starts from 10 points whatever the theme's font is, so the factor gives the same
    // size everywhere: 1.5 makes it 15.
    lf.setPointSizeF(10);
    chart->legend()->setFont(vergroessert(lf, faktor));
    chart->legend()->setVisible(legende);
    chart->legend()->setAlignment(Qt::AlignRight);
    return chart;
}

// Draws the chart at the given size without a visible window. The chart remains the caller's, who
// must still delete it.
QImage diagramm_bild(QChart* chart, QSize groesse)
{
    QGraphicsScene szene;
    szene.addItem(chart);
    chart->setGeometry(QRectF(QPointF(0, 0), groesse));
    // Laid out now, the labels fitted to the plot area, and laid out again with them.
    chart->layout()->activate();
    beschriftungen_einpassen(chart);
    chart->layout()->activate();
    QImage bild(groesse, QImage::Format_RGB32);
    // A new image holds undefined pixels, so the background is painted before the chart.
    bild.fill(Qt::white);
    QPainter p(&bild);
    p.setRenderHint(QPainter::Antialiasing);
    szene.render(&p, QRectF(QPointF(0, 0), groesse), QRectF(QPointF(0, 0), groesse));
    // Painting must have ended before the image is handed on.
    p.end();
    // A scene deletes the items it still holds when it is destroyed. Taking the chart out gives it
    // back to the caller, whose own delete would otherwise hit a dead object.
    szene.removeItem(chart);
    return bild;
}

// ---- the window ------------------------------------------------------------------------------------

Auswahl::Auswahl(const QString& eigenerOrdner, Datenbankmodul::Offen& offen, QWidget* parent)
    : Modul::Berichtsfenster(Altersstatistik::iniDatei(eigenerOrdner), berichtsangabe(), offen, parent), ordner_(eigenerOrdner),
      offen_(offen)
{
    setObjectName(QStringLiteral("Auswahl"));
    setWindowTitle(T(1201));
    // The window stays on top only when [Ansicht] AddInonTop is 1, which it is when the key is missing.
    nurMitSchalter = true;
    Ui::setObenHaltenSchalter(
        textzahl::val(INI::ini_lesen(Modul::kontext().programmIni(), "Ansicht", "AddInonTop", QStringLiteral("1"))) == 1 ? 1 : 0);
    // The Font button opens the font dialog with the screen's fonts; it needs no printer.
    schriftOhneDrucker();
    Benutzer::Beschaeftigt warten;
    // All controls must exist before vorlageoeffnen writes into them below, and they must be
    // filled before the size is fixed, since the width of the chart kinds' list depends on its
    // entries.
    aufbauen();
    // A fixed border without minimise and maximise buttons.
    setWindowFlag(Qt::WindowMinimizeButtonHint, false);
    setWindowFlag(Qt::WindowMaximizeButtonHint, false);
    // The layout is worked out at once, as the window is not shown yet, so that the size frozen
    // two lines below is the final one.
    centralWidget()->layout()->activate();
    adjustSize();
    setFixedSize(size());
    position_laden();
    // Also the first loading of data: whether or not the file exists, this call settles the
    // database and the choice and fills the figures, the age list and both person lists.
    vorlageoeffnen(ordner_ + u'/' + QStringLiteral("Standart.asl"));
    statistiktab->setCurrentIndex(0);
    obenHalten(true);
}

void Auswahl::aufbauen()
{
    const Menues m = menues_anlegen([this] { filterReset(); });
    auto* kurz = new QAction(ohneKuerzel(T(153)), m.datei);
    kurz->setObjectName(QStringLiteral("MD_K"));
    kurz->setCheckable(true);
    // Placed in front of the closing entry, so that entry stays last in the menu.
    m.datei->insertAction(m.beenden, kurz);
    // Kept because the delete command is enabled only while a template file is current;
    // vorlagespeichern, vorlageclear and vorlageoeffnen switch it.
    loeschen = vorlagenleiste(
        {829, 830, 831}, [this](const QString& k) { menuVorlage(k); }, false);

    auto* mitte = new QWidget(this);
    auto* lay = new QVBoxLayout(mitte);
    statistiktab = new QTabWidget(mitte);
    statistiktab->setObjectName(QStringLiteral("statistiktab"));
    // The order of the tabs matters: the handler below recognises the chart page by index 2 and
    // the age list by index 3.
    statistiktab->addTab(seiteAuswahl(), ohneKuerzel(T(155)));
    statistiktab->addTab(seiteTitel(), T(1211));
    statistiktab->addTab(seiteGrafik(), T(44002));
    statistiktab->addTab(seiteAltersliste(), T(1216));
    // Both pages are computed anew when they are opened, so persons moved on the first page count
    // without a separate refresh. Connected after the tabs are added, so building them starts no
    // computation.
    connect(statistiktab, &QTabWidget::currentChanged, this, [this](int i) {
        if (i == 2)
            grafikermitteln(false);
        else if (i == 3)
            alterslistenausgabe();
    });
    lay->addWidget(statistiktab);
    setCentralWidget(mitte);
    fortschritt_anlegen(this, QSize(360, 120), QFrame::Box, QFrame::Plain);
    // A child of the window outside any layout, so it floats above the pages; fortschritt places
    // and shows it.
    Fortschrittrahmen = new QGroupBox(T(44033), this);
    Fortschrittrahmen->setObjectName(QStringLiteral("Fortschrittrahmen"));
    Fortschrittrahmen->setAutoFillBackground(true);
    auto* fl = new QVBoxLayout(Fortschrittrahmen);
    fertig = new QProgressBar(Fortschrittrahmen);
    fertig->setObjectName(QStringLiteral("fertig"));
    fertig->setRange(0, 100);
    fertig->setAccessibleName(T(44033));
    fl->addWidget(fertig);
    Fortschrittrahmen->setFixedSize(320, 70);
    Fortschrittrahmen->hide();

    auto* leiste = new Ui::Statusleiste(this);
    leiste->setObjectName(QStringLiteral("StatusBar"));
    setStatusBar(leiste);
    const struct {
        const char* schluessel;
        QString text;
        QStyle::StandardPixmap bild;
    } panels[] = {{"KD", ohneKuerzel(T(154)), QStyle::SP_DialogCloseButton},
                  {"Drucken", ohneKuerzel(T(157)), QStyle::SP_FileDialogContentsView},
                  {"Hilfe", ohneKuerzel(T(159)), QStyle::SP_DialogHelpButton},
                  {"Uhr", QString(), QStyle::SP_CustomBase},
                  {"Info", T(32), QStyle::SP_MessageBoxInformation}};
    for (const auto& p : panels) {
        const QString k = QString::fromLatin1(p.schluessel);
        leiste->panelHinzufuegen(k, 120, p.text);
        leiste->setText(k, p.text);
        leiste->panel(k)->setToolTip(p.text);
        // SP_CustomBase serves as the mark for a panel without an icon, here the clock.
        if (p.bild != QStyle::SP_CustomBase) {
            leiste->panel(k)->setIcon(style()->standardIcon(p.bild));
            leiste->panel(k)->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        }
    }
    // The clock: its panel starts no command.
    QToolButton* uhr = leiste->panel(QStringLiteral("Uhr"));
    uhr->setToolTip(T(44028));
    uhr->setAccessibleName(T(44028));
    auto* takt = new QTimer(this);
    const auto stellen = [leiste] {
        leiste->setText(QStringLiteral("Uhr"), QTime::currentTime().toString(QStringLiteral("HH:mm")));
    };
    // Set once by hand, because the timer fires for the first time after a second and the panel
    // would stay empty until then.
    stellen();
    connect(takt, &QTimer::timeout, leiste, stellen);
    takt->start(1000);
    const QPixmap logo(Modul::kontext().programmordner + QStringLiteral("/bmp/prog/hilfelogo.jpg"));
    // If the picture cannot be loaded, the standard help icon set above stays.
    if (!logo.isNull())
        leiste->panel(QStringLiteral("Hilfe"))->setIcon(QIcon(logo));
    // KD closes the window directly. The other keys go on to panelaufruf, the clock's as an empty
    // key.
    connect(leiste, &Ui::Statusleiste::panelGeklickt, this, [this](const QString& k) {
        if (k == QLatin1String("KD"))
            close();
        else
            panelaufruf(k == QLatin1String("Uhr") ? QString() : k);
    });

    // The controls' names, by which tests find them.
    benennen({{Presse, "Presse"},
              {nachsoundex, "nachsoundex"},
              {Filtermarker, "Filtermarker"},
              {Statistiktitel, "Statistiktitel"},
              {RTFtextfeld, "RTFtextfeld"},
              {Grafik, "Grafik"},
              {Grafiktyp, "Grafiktyp"},
              {Legende, "Legende"},
              {Altervonbis, "Altervonbis"},
              {fehler, "fehler"}});
    benennen(Filterliste, "Filterliste");
    benennen(quellenpincl, "quellenpincl");
    benennen(Ladepersonenliste, "Ladepersonenliste");
    benennen(gt_ribbon, "gt_ribbon");
    benennen(Datumfilter, "Datumfilter");
    benennen(pbrahmen, "pbrahmen");
    benennen(personzahllabel, "personzahllabel");
    benennen(geschlechtalter, "geschlechtalter");
}

QWidget* Auswahl::seiteAuswahl()
{
    auto* s = new QWidget;
    auto* lay = new QVBoxLayout(s);
    auto* raster = new QGridLayout;
    Presse = new QLineEdit(s);
    Presse->setToolTip(T(103));
    connect(Presse, &QLineEdit::returnPressed, this, &Auswahl::Filtern);
    raster->addWidget(beschriftung(T(44014), Presse, s), 0, 0);
    raster->addWidget(Presse, 0, 1, 1, 2);
    // The two date fields are the lower and upper bound that Filtern reads as von and bis. Return
    // checks the entry first and filters only if it is valid.
    for (int i = 0; i < 2; ++i) {
        Presse_Datum[i] = Ui::Datumsbox(QStringLiteral("Presse_Datum_%1").arg(i));
        Presse_Datum[i]->setParent(s);
        Presse_Datum[i]->setToolTip(T(104));
        Presse_Datum[i]->setFixedWidth(100);
        connect(Presse_Datum[i], &QLineEdit::returnPressed, this, [this, i] { datumEnter(i); });
        raster->addWidget(beschriftung(T(44015 + i), Presse_Datum[i], s), i, 5);
        raster->addWidget(Presse_Datum[i], i, 6);
    }
    for (int i = 0; i < 3; ++i) {
        Datumfilter[i] = new QCheckBox(T(44017 + i), s);
        connect(Datumfilter[i], &QCheckBox::clicked, this, [this, i] { datumsartKlick(i); });
        raster->addWidget(Datumfilter[i], i, 4);
    }
    auto* geschlecht =
        new Ui::Filterpaar(T(44020), T(44021), QStringLiteral("Geschlechtfilter"), Ui::Filterpaar::Regel::Frei, this);
    connect(geschlecht, &Ui::Filterpaar::geklickt, this, &Auswahl::Filtern);
    for (int i = 0; i < 2; ++i) {
        Geschlechtfilter[i] = geschlecht->box(i);
        raster->addWidget(Geschlechtfilter[i], i, 7);
    }
    nachsoundex = new QCheckBox(T(121), s);
    nachsoundex->setToolTip(T(122));
    Filtermarker = new QCheckBox(T(123), s);
    Filtermarker->setToolTip(T(124));
    for (QCheckBox* c : {nachsoundex, Filtermarker})
        connect(c, &QCheckBox::clicked, this, &Auswahl::Filtern);
    raster->addWidget(nachsoundex, 1, 1);
    raster->addWidget(Filtermarker, 1, 2);
    // Index 0 extends a move to "nach" and index 1 to "vor", the two flags that bewegen passes on.
    // Only the second is ticked at the start.
    quellenpincl[0] = new QCheckBox(T(923), s);
    quellenpincl[1] = new QCheckBox(textzahl::trim(T(924)).simplified(), s);
    quellenpincl[0]->setToolTip(T(44031));
    quellenpincl[1]->setToolTip(T(44032));
    quellenpincl[1]->setChecked(true);
    raster->addWidget(quellenpincl[1], 1, 3);
    raster->addWidget(quellenpincl[0], 2, 3);
    for (int i = 0; i < 2; ++i) {
        Filterliste[i] = new QRadioButton(T(87 + i), s);
        connect(Filterliste[i], &QRadioButton::clicked, this, &Auswahl::Filtern);
        raster->addWidget(Filterliste[i], 2, 1 + i);
    }
    // Setting the button in code emits no clicked signal, so no filter runs while the page is
    // being built.
    Filterliste[0]->setChecked(true);
    auto* reset = new QToolButton(s);
    reset->setIcon(style()->standardIcon(QStyle::SP_DialogResetButton));
    reset->setToolTip(T(110));
    connect(reset, &QToolButton::clicked, this, &Auswahl::filterReset);
    raster->addWidget(reset, 0, 3, Qt::AlignLeft);
    raster->setColumnStretch(3, 1);
    lay->addLayout(raster);

    // List 0 holds the persons not chosen, list 1 the chosen ones. The index carries this meaning
    // through listenfilter, bewegen and alleUebertragen.
    for (int i = 0; i < 2; ++i) {
        lay->addWidget(new QLabel(T(44022 + i), s));
        liste[i] = new QListWidget(s);
        liste[i]->setObjectName(QStringLiteral("liste%1").arg(i));
        // A fixed-width font keeps the columns inside the list names aligned.
        liste[i]->setFont(QFont(QStringLiteral("Courier New"), 9));
        liste[i]->setToolTip(T(201 + i));
        liste[i]->setAccessibleName(T(44022 + i));
        liste[i]->setContextMenuPolicy(Qt::CustomContextMenu);
        // A double click moves one person; the context menu moves everyone the list currently
        // shows.
        connect(liste[i], &QListWidget::itemDoubleClicked, this, [this, i] { bewegen(i); });
        connect(liste[i], &QListWidget::customContextMenuRequested, this, [this, i](const QPoint& p) {
            QMenu m(this);
            m.addAction(T(150 + i), this, [this, i] { alleUebertragen(i); });
            m.exec(liste[i]->mapToGlobal(p));
        });
        lay->addWidget(liste[i], i == 0 ? 2 : 3);
        // A child of the list itself, so the loading note lies over the rows and takes no room in
        // the layout.
        Ladepersonenliste[i] = new QLabel(liste[i]);
        Ladepersonenliste[i]->setFrameShape(QFrame::Box);
        Ladepersonenliste[i]->setAutoFillBackground(true);
        Ladepersonenliste[i]->setAlignment(Qt::AlignCenter);
        Ladepersonenliste[i]->setGeometry(20, 20, 320, 30);
        Ladepersonenliste[i]->hide();
    }
    return s;
}

QWidget* Auswahl::seiteTitel()
{
    auto* s = new QWidget;
    auto* lay = new QVBoxLayout(s);
    Statistiktitel = new QLineEdit(s);
    lay->addWidget(beschriftung(T(1211), Statistiktitel, s));
    lay->addWidget(Statistiktitel);
    Toolbar = new Ui::RTF_Leiste(s);
    Toolbar->setObjectName(QStringLiteral("Toolbar0"));
    RTFtextfeld = new rtf::RichTextBox(s);
    RTFtextfeld->setBulletIndent(300);
    RTFtextfeld->setToolTip(T(1213));
    lay->addWidget(beschriftung(T(1212), RTFtextfeld, s));
    lay->addWidget(Toolbar);
    lay->addWidget(RTFtextfeld, 1);
    connect(RTFtextfeld, &rtf::RichTextBox::selChange, Toolbar, [this] { Ui::RTF_Leiste_anzeigen(*RTFtextfeld, *Toolbar); });
    connect(Toolbar, &Ui::RTF_Leiste::knopfGeklickt, RTFtextfeld, [this](const QString& k) {
        // The window gives up its place on top while the command runs, so that a dialog opened by
        // it, such as the font dialog, is not covered.
        obenHalten(false);
        Ui::RTF_Leiste_Klick(*RTFtextfeld, *Toolbar, k);
        obenHalten(true);
        // A new font leaves the selection as it was, so no selChange arrives and the bar is
        // refreshed by hand.
        if (k == QLatin1String("Font"))
            Ui::RTF_Leiste_anzeigen(*RTFtextfeld, *Toolbar);
    });
    Ui::RTF_Leiste_anzeigen(*RTFtextfeld, *Toolbar);
    return s;
}

QWidget* Auswahl::seiteGrafik()
{
    auto* s = new QWidget;
    auto* lay = new QHBoxLayout(s);
    auto* links = new QVBoxLayout;
    auto* optionen = new QHBoxLayout;
    Grafiktyp = new QComboBox(s);
    // Filled before the window takes its fixed size, so that the list is as wide as its longest kind.
    Grafiktyp->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    for (int i = 0; i < 20; ++i) {
        const QString t = T(1230 + i);
        if (t != QLatin1String("????"))
            Grafiktyp->addItem(t, i);
    }
    // Connected after the filling, so adding the entries draws nothing. This signal also comes
    // when code changes the entry; such code disables the box first, and the test then suppresses
    // the redraw.
    connect(Grafiktyp, &QComboBox::currentIndexChanged, this, [this] {
        if (Grafiktyp->isEnabled())
            grafikermitteln(false);
    });
    optionen->addWidget(beschriftung(T(44010), Grafiktyp, s));
    optionen->addWidget(Grafiktyp);
    Legende = new QCheckBox(T(1218), s);
    connect(Legende, &QCheckBox::clicked, this, [this] {
        if (Legende->isEnabled())
            grafikermitteln(false);
    });
    optionen->addWidget(Legende);
    for (int i = 0; i < 2; ++i) {
        gt_ribbon[i] = new QToolButton(s);
        gt_ribbon[i]->setCheckable(true);
        // Qt keeps exactly one of the checkable buttons with the same parent pressed. The first
        // means the century of birth, the second that of death.
        gt_ribbon[i]->setAutoExclusive(true);
        gt_ribbon[i]->setText(T(44008 + i));
        gt_ribbon[i]->setToolTip(T(44008 + i));
        gt_ribbon[i]->setToolButtonStyle(Qt::ToolButtonTextOnly);
        connect(gt_ribbon[i], &QToolButton::clicked, this, [this, i] {
            if (gt_ribbon[i]->isEnabled())
                grafikermitteln(false);
        });
        optionen->addWidget(gt_ribbon[i]);
    }
    gt_ribbon[0]->setChecked(true);
    optionen->addStretch();
    links->addLayout(optionen);
    Grafik = new QChartView(s);
    Grafik->setRenderHint(QPainter::Antialiasing);
    Grafik->setMinimumSize(560, 380);
    Grafik->setAccessibleName(T(44002));
    links->addWidget(Grafik, 1);
    lay->addLayout(links, 3);

    auto* rechts = new QVBoxLayout;
    auto* gs = new QGroupBox(T(44012), s);
    auto* gsl = new QVBoxLayout(gs);
    // One array serves two pages: indices 2 and 3 are the chart's men and women, 0 and 1 those of
    // the age list. Both pairs carry the texts 44003 and 44004.
    for (int i = 2; i < 4; ++i) {
        geschlechtalter[i] = new QCheckBox(T(44001 + i), gs);
        geschlechtalter[i]->setChecked(true);
        connect(geschlechtalter[i], &QCheckBox::clicked, this, [this, i] {
            if (geschlechtalter[i]->isEnabled())
                grafikermitteln(false);
        });
        gsl->addWidget(geschlechtalter[i]);
    }
    rechts->addWidget(gs);
    auto* zahlen = new QGroupBox(T(44006), s);
    auto* f = new QGridLayout(zahlen);
    f->addWidget(new QLabel(T(44025), zahlen), 0, 1);
    f->addWidget(new QLabel(T(44007), zahlen), 0, 2);
    // The rows follow the groups of Zahlen: 0 men, 1 women, 2 every counted person.
    for (int g = 0; g < 3; ++g) {
        pbrahmen[g] = new QLabel(QStringLiteral("-"), zahlen);
        pbrahmen[g]->setFrameShape(QFrame::Panel);
        pbrahmen[g]->setFrameShadow(QFrame::Sunken);
        pbrahmen[g]->setMinimumWidth(60);
        personzahllabel[g] = new QLabel(QStringLiteral("0"), zahlen);
        f->addWidget(beschriftung(T(44003 + g), pbrahmen[g], zahlen), g + 1, 0);
        f->addWidget(pbrahmen[g], g + 1, 1);
        f->addWidget(personzahllabel[g], g + 1, 2);
    }
    rechts->addWidget(zahlen);
    Altervonbis = new QLabel(QStringLiteral("-"), s);
    Altervonbis->setWordWrap(true);  // the ages with the persons' names
    Altervonbis->setFrameShape(QFrame::Panel);
    Altervonbis->setFrameShadow(QFrame::Sunken);
    rechts->addWidget(beschriftung(T(1208), Altervonbis, s));
    rechts->addWidget(Altervonbis);
    fehler = new QLabel(s);
    fehler->setFrameShape(QFrame::Panel);
    fehler->setFrameShadow(QFrame::Sunken);
    rechts->addWidget(beschriftung(T(44011), fehler, s));
    rechts->addWidget(fehler);
    rechts->addStretch();
    lay->addLayout(rechts, 1);
    return s;
}

QWidget* Auswahl::seiteAltersliste()
{
    auto* s = new QWidget;
    auto* lay = new QHBoxLayout(s);
    // The font set below has a fixed width, so the seven-character age column lines up from row to
    // row.
    Altersliste = new QListWidget(s);
    Altersliste->setObjectName(QStringLiteral("Altersliste"));
    QFont f(QStringLiteral("Courier New"));
    f.setPointSizeF(8.25);
    f.setBold(true);
    Altersliste->setFont(f);
    Altersliste->setAccessibleName(T(1217));
    lay->addWidget(Altersliste, 1);
    auto* gs = new QGroupBox(T(44013), s);
    auto* gsl = new QVBoxLayout(gs);
    for (int i = 0; i < 2; ++i) {
        geschlechtalter[i] = new QCheckBox(T(44003 + i), gs);
        geschlechtalter[i]->setChecked(true);
        // Ticking a sex here rebuilds only the age list; the chart has its own pair of boxes.
        connect(geschlechtalter[i], &QCheckBox::clicked, this, [this, i] {
            if (geschlechtalter[i]->isEnabled())
                alterslistenausgabe();
        });
        gsl->addWidget(geschlechtalter[i]);
    }
    gsl->addStretch();
    lay->addWidget(gs);
    return s;
}

// ---- the person lists --------------------------------------------------------------------------

void Auswahl::setzeStill(QCheckBox* c, bool an)
{
    // The click handlers that test isEnabled do nothing while the box is disabled, so a change
    // made by the program starts no computation. Afterwards the box is enabled, whatever it was
    // before.
    c->setEnabled(false);
    c->setChecked(an);
    c->setEnabled(true);
}

void Auswahl::listenLaden()
{
    db::Database* kd = offen_.kd.get();
    for (int i = 0; i < 2; ++i) {
        Ladepersonenliste[i]->setText(T(928));
        Ladepersonenliste[i]->show();
        // Painted at once, because the loading below keeps the event loop from running and the
        // note would not appear in time.
        Ladepersonenliste[i]->repaint();
        liste[i]->clear();
        // Without an open database both lists simply stay empty.
        if (kd) {
            const auto eintraege = listenfilter(i).liste(*kd);
            // Adding rows one by one would otherwise trigger a redraw for each of them.
            liste[i]->setUpdatesEnabled(false);
            for (const Saetze::Eintrag& e : eintraege) {
                // The filter's rows show the list names as the user reads them already.
                auto* it = new QListWidgetItem(e.text);
                // bewegen reads the person's number back from here; the row's text is for display
                // alone.
                it->setData(Qt::UserRole, e.nummer);
                liste[i]->addItem(it);
            }
            liste[i]->setUpdatesEnabled(true);
        }
        Ladepersonenliste[i]->hide();
        // Lets the finished list appear before the next one is read. User input is held back, so
        // no click can start a move in the middle of loading.
        QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    }
}

// The search applies to one list only, the one stored in gefiltert; the other list gets an empty
// filter. Both are then limited to not chosen (0) or chosen (1) persons.
Saetze::Personenfilter Auswahl::listenfilter(int i) const
{
    Saetze::Personenfilter f = filter && gefiltert == i ? *filter : Saetze::Personenfilter();
    return f.gewaehlt(i == 1);
}

void Auswahl::Filtern()
{
    Benutzer::Beschaeftigt warten;
    const QString such = Modul::suchmuster(Presse->text());
    // The field shows the pattern that is really searched for, as suchmuster may have changed the
    // entry.
    Presse->setText(such);
    Saetze::Personenfilter::Zeile z;
    z.muster = such;
    z.soundex = nachsoundex->isChecked();
    z.marker = Filtermarker->isChecked();
    z.maenner = Geschlechtfilter[0]->isChecked();
    z.frauen = Geschlechtfilter[1]->isChecked();
    z.geburt = Datumfilter[0]->isChecked();
    z.tod = Datumfilter[1]->isChecked();
    z.geaendert = Datumfilter[2]->isChecked();
    z.von = Modul::datumszahl(Presse_Datum[0]->text());
    z.bis = Modul::datumszahl(Presse_Datum[1]->text());
    // Kept as a member, so the search still holds when the lists are reloaded after a move. It is
    // dropped when a template is opened.
    filter = Saetze::Personenfilter(z, Saetze::Personenfilter::Listname);
    gefiltert = Filterliste[1]->isChecked() ? 1 : 0;
    listenLaden();
}

// Clears the search text, the dates, the date kinds and the sexes. The sound search, the marker
// box and the choice of list keep their state and go into the new filter.
void Auswahl::filterReset()
{
    Presse->clear();
    for (QCheckBox* c : Datumfilter)
        setzeStill(c, false);
    for (QLineEdit* d : Presse_Datum)
        d->setText(Programm::Leerdatum);
    for (QCheckBox* c : Geschlechtfilter)
        setzeStill(c, false);
    Filtern();
}

void Auswahl::datumEnter(int i)
{
    const Modul::Datumseingabe e = Modul::datum_eingeben(Presse_Datum[i]->text());
    // The text is written back even if the date is invalid, so the user corrects what was actually
    // understood. An invalid date gets a message and the focus, and the lists stay as they were.
    Presse_Datum[i]->setText(e.text);
    if (!e.gueltig) {
        hinweis(T(91));
        Presse_Datum[i]->setFocus();
        return;
    }
    Filtern();
}

void Auswahl::datumsartKlick(int i)
{
    if (!Datumfilter[i]->isEnabled())
        return;
    // The box has already changed when this runs, so the states passed are those after the click.
    // datumsarten_klick decides which of the three stay ticked, and all are set silently, so the
    // filter runs once.
    const std::array<bool, 3> z =
        datumsarten_klick({Datumfilter[0]->isChecked(), Datumfilter[1]->isChecked(), Datumfilter[2]->isChecked()}, i);
    for (int k = 0; k < 3; ++k)
        setzeStill(Datumfilter[k], z[size_t(k)]);
    Filtern();
}

void Auswahl::bewegen(int i)
{
    db::Database* kd = offen_.kd.get();
    QListWidgetItem* it = liste[i]->currentItem();
    // No database or no current row: nothing is moved.
    if (!kd || !it)
        return;
    // Locked until the lists are reloaded, so that a second double click cannot start another move
    // on rows that are about to vanish.
    setEnabled(false);
    Benutzer::Beschaeftigt warten;
    const bool nach = quellenpincl[0]->isChecked(), vor = quellenpincl[1]->isChecked();
    if (nach || vor)
        Ladepersonenliste[0]->show();
    // A person from list 0 becomes chosen, one from list 1 loses the choice. The callback shows
    // the name being handled in the note over the first list, which listenLaden hides again.
    const Bewegung b = Altersstatistik::bewegen(*kd, it->data(Qt::UserRole).toLongLong(), i == 0, nach, vor,
                                                [this](const QString& n) { Ladepersonenliste[0]->setText(n.trimmed()); });
    // A text number; 0 means there is nothing to report.
    if (b.meldung)
        hinweis(T(b.meldung));
    listenLaden();
    setEnabled(true);
}

void Auswahl::alleUebertragen(int i)
{
    db::Database* kd = offen_.kd.get();
    if (!kd)
        return;
    Ladepersonenliste[i]->setText(T(929 + i));
    Ladepersonenliste[i]->show();
    Ladepersonenliste[i]->repaint();
    // Uses the same filter as the display, so only the persons the list shows are moved. With a
    // search for one name active on list 0, just those matches become chosen.
    P::alle_waehlen(*kd, listenfilter(i), i == 0);
    listenLaden();
}

// ---- figures, chart and age list ---------------------------------------------------------------

Diagrammwahl Auswahl::wahl() const
{
    // The order must match the fields of Diagrammwahl: men, women, century by birth. Indices 2 and
    // 3 are the chart's boxes.
    return {geschlechtalter[2]->isChecked(), geschlechtalter[3]->isChecked(), gt_ribbon[0]->isChecked()};
}

void Auswahl::grafikermitteln(bool)
{
    db::Database* kd = offen_.kd.get();
    // Without a database the former figures and chart stay on the page.
    if (!kd)
        return;
    Benutzer::Beschaeftigt warten;
    fortschritt(0);
    const Diagrammwahl w = wahl();
    // Kept for printing as well; auswahldrucken calls this method first and then copies zahlen_.
    zahlen_ = zahlen(P::gewaehlte_lebensdaten(*kd), w);
    fortschritt(50);
    const Zahltexte t = zahltexte(zahlen_, ZIVIR1::Rufnamenmarker(*kd));
    for (int g = 0; g < 3; ++g) {
        pbrahmen[g]->setText(t.schnitt[g]);
        personzahllabel[g]->setText(t.anzahl[g]);
    }
    Altervonbis->setText(t.altervonbis.value_or(QStringLiteral("-")));
    fehler->setText(t.ohneDatum);
    // With no entry selected the kind is 0, which draws bars.
    const int typ = Grafiktyp->currentIndex() >= 0 ? Grafiktyp->currentData().toInt() : 0;
    QChart* alt = Grafik->chart();
    Grafik->setChart(diagramm_bauen(diagramm(zahlen_, w), typ, Legende->isChecked()));
    // The view gives up its former chart when a new one is set but does not delete it. It is
    // deleted after the exchange, so the view never shows a dead chart.
    delete alt;
    fortschritt(100);
    Fortschrittrahmen->hide();
}

void Auswahl::fortschritt(int prozent)
{
    // isHidden asks for the frame's own state. isVisible would also be false while the window
    // itself is not shown yet, as during the constructor, and the frame would be placed again on
    // each call.
    if (Fortschrittrahmen->isHidden()) {
        const QWidget* mitte = centralWidget();
        Fortschrittrahmen->move(mitte->geometry().center() -
                                QPoint(Fortschrittrahmen->width() / 2, Fortschrittrahmen->height() / 2));
        Fortschrittrahmen->show();
        Fortschrittrahmen->raise();
    }
    fertig->setValue(std::clamp(prozent, 0, 100));
    // Painted directly, since the computation between two calls lets no paint events through.
    Fortschrittrahmen->repaint();
}

void Auswahl::alterslistenausgabe()
{
    // The list and zeilen_ are emptied together and before any exit, so without a database or a
    // ticked sex the report gets no rows either.
    Altersliste->clear();
    zeilen_.clear();
    db::Database* kd = offen_.kd.get();
    if (!kd || (!geschlechtalter[0]->isChecked() && !geschlechtalter[1]->isChecked()))
        return;
    Benutzer::Beschaeftigt warten;
    fortschritt(0);
    zeilen_ = altersliste(P::gewaehlte_lebensdaten(*kd), geschlechtalter[0]->isChecked(), geschlechtalter[1]->isChecked(),
                          Saetze::listenanzeige(*kd));
    Altersliste->setUpdatesEnabled(false);
    const size_t n = zeilen_.size();
    for (size_t i = 0; i < n; ++i) {
        const Listenzeile& z = zeilen_[i];
        auto* it = new QListWidgetItem(z.text);
        it->setData(Qt::UserRole, z.nummer);
        Altersliste->addItem(it);
        // Reported every 500 rows, as each call repaints the frame: 1200 rows give 41 and 83
        // percent, then 100 after the loop. The division is sound because the loop body runs only
        // when n is above 0.
        if ((i + 1) % 500 == 0)
            fortschritt(int((i + 1) * 100 / n));
    }
    fortschritt(100);
    Altersliste->setUpdatesEnabled(true);
    Fortschrittrahmen->hide();
}

// ---- templates ---------------------------------------------------------------------------------

Vorlage Auswahl::vorlage() const
{
    Vorlage v;
    v.datenbank = offen_.pfad();
    v.titel = Statistiktitel->text();
    v.einleitung = rtf::write(*RTFtextfeld->document());
    // The position in the list, not the kind number; vorlageoeffnen sets it back as a position.
    v.grafiktyp = Grafiktyp->currentIndex();
    v.legende = Legende->isChecked() ? 1 : 0;
    for (int n = 0; n < 4; ++n)
        v.geschlecht[n] = geschlechtalter[n]->isChecked() ? 1 : 0;
    v.nachGeburt = gt_ribbon[0]->isChecked();
    // Without a database the template is written with no persons.
    if (db::Database* kd = offen_.kd.get())
        v.personen = P::markierte(*kd);
    return v;
}

void Auswahl::vorlagespeichern(const QString& datei)
{
    if (datei.isEmpty())
        return;
    // If writing fails, vorlagedatei_ keeps its former value, so the failed file does not become
    // the current template.
    if (!vorlage_schreiben(datei, vorlage())) {
        hinweis(datei, Modul::Fehler);
        return;
    }
    loeschen->setEnabled(true);
    vorlagedatei_ = datei;
}

void Auswahl::vorlageclear()
{
    Statistiktitel->clear();
    RTFtextfeld->clear();
    // The starting values come from the ini file, where schliessen stored the options of the last
    // session.
    const Zuruecksetzen z = zuruecksetzen(iniDatei());
    // Disabled during the change, because currentIndexChanged also fires for changes made in code
    // and would draw the chart from half-reset controls.
    Grafiktyp->setEnabled(false);
    // A stored position outside the list is ignored and the current kind stays.
    if (z.grafiktyp >= 0 && z.grafiktyp < Grafiktyp->count())
        Grafiktyp->setCurrentIndex(z.grafiktyp);
    Grafiktyp->setEnabled(true);
    setzeStill(Legende, z.legende != 0);
    for (int n = 0; n < 4; ++n)
        setzeStill(geschlechtalter[n], z.geschlecht[n] != 0);
    for (QToolButton* b : gt_ribbon)
        b->setEnabled(false);
    gt_ribbon[z.gebgest ? 1 : 0]->setChecked(true);
    for (QToolButton* b : gt_ribbon)
        b->setEnabled(true);
    loeschen->setEnabled(false);
    // No template is current from here on, so the next vorlageoeffnen has nothing to save. Callers
    // that want to keep the old one must save it before this call.
    vorlagedatei_.clear();
}

void Auswahl::kontextperson()
{
    db::Database* kd = offen_.kd.get();
    const qint64 person = textzahl::ganz64(textzahl::val(INI::ini_lesen(Modul::kontext().programmIni(), QStringLiteral("ADD-IN"),
                                                                        QStringLiteral("Datenblattsatz"), QStringLiteral("0"))));
    // A missing key gives 0. Numbers of zero or less, and persons the open database does not have,
    // leave the choice as it is.
    if (!kd || person <= 0 || !P::vorhanden(*kd, person))
        return;
    // Chosen together with the relatives the two boxes ask for. Unlike a double click, this shows
    // no progress and no message.
    Altersstatistik::bewegen(*kd, person, true, quellenpincl[0]->isChecked(), quellenpincl[1]->isChecked());
}

namespace {

// Key "0" of [KD-Files] of programm.ini: the database the main program has open.
QString aktuelleDatenbank()
{
    return sys::toSlashes(
        INI::ini_lesen(Modul::kontext().programmIni(), QStringLiteral("KD-Files"), QStringLiteral("0"), QString()));
}

QString aufgeloest(const QString& db)
{
    // A blank entry stays empty instead of being resolved against the program folder;
    // datenbank_wechseln takes an empty path as no change.
    return db.trimmed().isEmpty() ? QString() : sys::PathResolver(Modul::kontext().programmordner).resolve(db);
}

// Opens the family database of that path unless it is the open one; a path without a file leaves
// the open database.
void datenbank_wechseln(Datenbankmodul::Offen& offen, const QString& pfad)
{
    const QFileInfo fi(pfad);
    // Canonical paths are compared, so the same file reached through a link or a path with ".."
    // counts as already open and is not opened a second time.
    if (!pfad.isEmpty() && fi.isFile() && QFileInfo(offen.pfad()).canonicalFilePath() != fi.canonicalFilePath())
        Datenbankmodul::Datenbank_oeffnen_intern(fi.absolutePath(), fi.fileName());
}

}  // namespace

void Auswahl::vorlageoeffnen(const QString& datei)
{
    // The current template is saved without asking, and before vorlageclear empties the controls
    // it is built from. At the start no file is current and nothing is written.
    if (!vorlagedatei_.isEmpty())
        vorlagespeichern(vorlagedatei_);
    vorlageclear();
    const bool standard = ist_standardvorlage(datei);
    std::optional<Vorlage> v;
    if (!datei.isEmpty() && datei != T(1202) && QFileInfo(datei).isFile())
        v = vorlage_lesen(datei);
    bool mitPersonen = false;
    if (v) {
        QString db = sys::toSlashes(v->datenbank);
        // The standard template supplies settings only: its stored database gives way to the main
        // program's, and its persons are not used.
        if (standard)
            db = aktuelleDatenbank();
        const QString pfad = aufgeloest(db);
        // A template whose database is missing is dropped after the message. The method then goes
        // on as if no template had been given, with the reset controls and the main program's
        // database.
        if (!standard && (pfad.isEmpty() || !QFileInfo(pfad).isFile())) {
            hinweis(T(1221), Modul::Fehler);
            v.reset();
        } else {
            vorlagedatei_ = datei;
            // The database is switched before the choice is set further down, since the stored
            // person numbers refer to this database.
            datenbank_wechseln(offen_, pfad);
            Statistiktitel->setText(v->titel);
            rtf::read(v->einleitung, *RTFtextfeld->document());
            Grafiktyp->setEnabled(false);
            if (v->grafiktyp >= 0 && v->grafiktyp < Grafiktyp->count())
                Grafiktyp->setCurrentIndex(v->grafiktyp);
            Grafiktyp->setEnabled(true);
            setzeStill(Legende, v->legende != 0);
            for (int n = 0; n < 4; ++n)
                setzeStill(geschlechtalter[n], v->geschlecht[n] != 0);
            for (QToolButton* b : gt_ribbon)
                b->setEnabled(false);
            gt_ribbon[v->nachGeburt ? 0 : 1]->setChecked(true);
            for (QToolButton* b : gt_ribbon)
                b->setEnabled(true);
            loeschen->setEnabled(true);
            mitPersonen = !standard;
        }
    }
    // Without a usable template: the database that programm.ini names as the current one.
    if (!v)
        datenbank_wechseln(offen_, aufgeloest(aktuelleDatenbank()));
    // Fetched only now, because the switch above may have replaced the open database.
    if (db::Database* kd = offen_.kd.get()) {
        db::Transaction tr(*kd);
        // The filter picks the persons chosen so far and takes the choice from them, so only the
        // template's persons or the context person remain. Clearing and setting share one
        // transaction.
        P::alle_waehlen(*kd, Saetze::Personenfilter().gewaehlt(true), false);
        if (mitPersonen)
            for (qint64 p : v->personen)
                P::gewaehlt_setzen(*kd, p, true);
        tr.commit();
        // Without persons from a template, the main program's current person is the starting
        // choice.
        if (!mitPersonen)
            kontextperson();
    }
    // Dropped before the lists are loaded, so a search made under the former template does not
    // hide persons of the new one.
    filter.reset();
    grafikermitteln(false);
    alterslistenausgabe();
    listenLaden();
}

void Auswahl::menuVorlage(const QString& k)
{
    Vorlagenmenue m;
    m.filter = QStringLiteral("*.asl|*.asl");
    m.ordner = ordner_;
    // Evaluated when the command asks for it, so the suggested file name follows the title as it
    // stands then.
    m.vorschlag = [this] { return vorlage_vorschlag(Statistiktitel->text()); };
    m.loeschfrage = 44029;
    m.titel = 44030;
    vorlagenbefehl(k, vorlagedatei_, m);
}

// ---- commands and printing ---------------------------------------------------------------------

Auswahl::Panelbefehle Auswahl::panelbefehle()
{
    const auto drucken = [this] {
        db::Database* kd = offen_.kd.get();
        // Printing needs at least one chosen person; otherwise a message appears and no run
        // starts.
        if (!kd || P::markierte(*kd).empty())
            hinweis(T(205));
        else
            auswahldrucken();
    };
    return {drucken, 1203, [](const QString& fehlt) { hinweis(T(115) + u'\r' + fehlt); }};
}

Modul::initform* druckeinstellungen(QWidget* eltern)
{
    using E = Modul::Initelement;
    Modul::Initseite seite;
    seite.kopf = Kopf;
    seite.fuss = Fuss;
    seite.kopftitel = 1201;
    seite.elemente = {{Kopf, 1210, 51, 47},          {Titel, 1211, 0, -1},        {0, 0, 0, -1, -1, E::Bildschalter},
                      {TitelKriterien, 1214, 0, 47}, {Kriterien, 1215, 0, -1},    {TitelAltersliste, 1216, 0, 47},
                      {Neueseite, 1204, 0, 47},      {Alterszeilen, 1217, 0, -1}, {Fuss, 44027, 51, 47}};
    auto* f = new Modul::initform(seite, eltern);
    // The caller owns the dialog and may hold it in a smart pointer. If it deleted itself on
    // closing, it would be destroyed twice.
    f->setAttribute(Qt::WA_DeleteOnClose, false);
    // F1 opens the help of the main window, or says that it is missing; the dialog keeps the focus.
    auto* hilfe = new QShortcut(QKeySequence(Qt::Key_F1), f);
    QObject::connect(hilfe, &QShortcut::activated, f, [f, eltern] {
        // If the parent is not a report host, the cast gives null and F1 merely returns the focus
        // to the dialog.
        if (auto* host = dynamic_cast<Modul::IReportHost*>(eltern))
            host->panelaufruf(QStringLiteral("Hilfe"));
        f->activateWindow();
        f->setFocus(Qt::OtherFocusReason);
    });
    Modul::Druckelemente& d = Modul::druckelemente();
    // The chart and the criteria heading are switched together; the heading alone afterwards.
    QCheckBox* bild = f->bildschalter(0);
    QCheckBox* kriterien = f->schalter(TitelKriterien);
    if (bild && kriterien) {
        // Brings the heading into line when the dialog opens with the chart switched off; the
        // connection below reacts to clicks only.
        if (d.Bildprint[0] == 0)
            kriterien->setChecked(false);
        QObject::connect(bild, &QCheckBox::clicked, kriterien, [kriterien](bool an) { kriterien->setChecked(an); });
    }
    // The spacing of the age list, chosen from its list only.
    auto* zeile = new QWidget(f->seite());
    auto* zl = new QHBoxLayout(zeile);
    zl->setContentsMargins(0, 0, 0, 0);
    auto* abstand = new QComboBox(zeile);
    abstand->setObjectName(QStringLiteral("Groesse_Abstand"));
    for (int w : {50, 100, 150, 200, 300, 400, 600})
        abstand->addItem(QString::number(w), w);
    // Only whole numbers found in the list are preselected: 150 shows its entry, while 150.5 or
    // 250 leave the box blank.
    abstand->setCurrentIndex(d.Abstand == int(d.Abstand) ? abstand->findData(int(d.Abstand)) : -1);
    abstand->setToolTip(T(44026));
    // activated comes only when the user picks an entry, so opening the dialog with a blank box
    // leaves the stored spacing unchanged.
    QObject::connect(abstand, &QComboBox::activated, abstand,
                     [abstand] { Modul::druckelemente().Abstand = abstand->currentData().toDouble(); });
    zl->addWidget(beschriftung(T(44026), abstand, zeile));
    zl->addWidget(abstand);
    zl->addStretch();
    // Inserted before the last two items of the page's layout.
    if (auto* g = qobject_cast<QBoxLayout*>(f->seite()->layout()))
        g->insertWidget(g->count() - 2, zeile);
    return f;
}

void Auswahl::druckeinstellungen()
{
    std::unique_ptr<Modul::initform> f(Altersstatistik::druckeinstellungen(this));
    f->exec();
}

void Auswahl::auswahldrucken()
{
    db::Database* kd = offen_.kd.get();
    if (!kd)
        return;
    drucklauf(&abbruch_, true, [&] {
        // Cleared at the start, so that a cancel from an earlier run does not stop this one.
        abbruch_ = false;
        initladen();
        Fortschrittstext[0]->setText(T(1219));
        // Both results are computed anew, so the report matches the present choice and options
        // even if neither page was opened since the last move.
        grafikermitteln(false);
        alterslistenausgabe();
        Berichtsinhalt b;
        b.datenbank = offen_.pfad();
        b.titel = Statistiktitel->text();
        b.einleitung = rtf_oder_leer(*RTFtextfeld);
        b.wahl = wahl();
        b.zahlen = zahlen_;
        b.liste = zeilen_;
        if (Modul::druckelemente().Bildprint[0] == 1) {
            const int typ = Grafiktyp->currentIndex() >= 0 ? Grafiktyp->currentData().toInt() : 0;
            // A chart of its own for the paper, with the font factor from the ini file; the one on
            // the screen stays as it is. It belongs to this block, which deletes it once the image
            // is drawn.
            QChart* c = diagramm_bauen(diagramm(zahlen_, b.wahl), typ, Legende->isChecked(), fontfaktor(iniDatei()));
            b.grafik = diagramm_bild(c, Druckgrafik);
            delete c;
        }
        b.mann = Modul::allgemein().Quellenimage.value(QStringLiteral("Mann"));
        b.frau = Modul::allgemein().Quellenimage.value(QStringLiteral("Frau"));
        lauf_.kd = kd;
        lauf_.pv = &vorschau()->steuerung();
        lauf_.ini = iniDatei();
        lauf_.aufgabe = [this](int p, int t) {
            Fortschrittsbalken[0]->setValue(p);
            Fortschrittstext[0]->setText(T(t));
        };
        lauf_.person = [this](int p) { Fortschrittsbalken[1]->setValue(std::clamp(p, 0, 100)); };
        lauf_.abbrechen = [this] {
            // The run blocks the event loop, so a click on cancel arrives only here; the flag is
            // read afterwards for that reason.
            QApplication::processEvents();
            return abbruch_;
        };
        lauf_.melden = [](int t) { hinweis(T(t)); };
        Altersstatistik::auswahldrucken(lauf_, b);
        return false;
    });
    // Shown after the run has ended; the preview still opens with whatever was produced.
    if (!lauf_.fehler.isEmpty())
        hinweis(lauf_.fehler, Modul::Fehler);
    vorschau()->steuerung().setExportFormat(0);
    vorschau()->setWindowTitle(T(1201));
    vorschau()->anzeigen();
    hide();
}

void Auswahl::schliessen()
{
    int g[4];
    for (int n = 0; n < 4; ++n)
        g[n] = geschlechtalter[n]->isChecked() ? 1 : 0;
    // Stores the same options that zuruecksetzen reads for vorlageclear, with the chart kind as a
    // list position and the second button, century of death, as the flag.
    optionen_speichern(iniDatei(), Grafiktyp->currentIndex(), Legende->isChecked() ? 1 : 0, g, gt_ribbon[1]->isChecked());
    // The databases are closed last, after the options have been written.
    Sprachemodul::Datenbanken_schliessen(QString());
}

}  // namespace Altersstatistik
