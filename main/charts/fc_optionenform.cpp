/*
 * Edits the display options of a chart window: background, grid, display and crossings. The pages
 * start from the stored options, the chart and the database row; until OK, the choices stay in the
 * pages and in the background path. OK then writes them to the settings, the row and the chart,
 * and tells the window. A gallery window takes a different path from a tree window in both
 * directions, since its background belongs to a box and not to the chart.
 */
#include "fc_optionenform.h"

#include "optionenform.h"

#include "galerie.h"

#include "stammbaum.h"
#include "stil.h"
#include "tafelformen.h"

#include "base/dateienmodul.h"
#include "base/datenbankmodul.h"
#include "base/ini.h"
#include "base/programm.h"
#include "base/sprachemodul.h"
#include "base/saetze/diagramme.h"
#include "db/db.h"
#include "main/core/anzeige.h"
#include "main/core/fenster_aufrufen.h"
#include "sys/paths.h"
#include "sys/textzahl.h"
#include "ui/ui.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QSlider>
#include <QStyle>
#include <QToolButton>
#include <QFileInfo>
#include <QKeyEvent>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace Flowchart {

namespace {

using Sprachemodul::T;

}  // namespace

// Every window with a name other than Stammbaumform is treated as a gallery; with no window at all
// the dialog acts as for a tree.
FC_Optionenform::FC_Optionenform(Aufrufer* fenster, QWidget* parent)
    : QDialog(parent), fenster_(fenster), galerie_(fenster && fenster->Name() != u"Stammbaumform")
{
    setObjectName(QStringLiteral("FC_Optionenform"));
    setWindowTitle(T(4602));
    fc::Chart* chart = fenster_ ? fenster_->FC() : nullptr;
    const Diagrammoptionen o = optionen_lesen(fenster_ ? fenster_->Name() : QString());
    bildseite_ = new Optionen_bildseite(o);
    // Grid size and crossing state come from the chart itself and not from the stored options;
    // without a chart 10 and 0 stand in.
    rasterseite_ = new Optionen_rasterseite(o, chart ? chart->options.gridSize : 10);
    anzeigeseite_ = new Optionen_anzeigeseite(o);
    kreuzungsseite_ = new Optionen_kreuzungsseite(o, chart ? autoroute_zustand(*chart) : 0);
    connect(bildseite_, &Optionen_bildseite::grafik, this, &FC_Optionenform::hintergrundgrafik);

    TabStrip = new QTabWidget;
    TabStrip->setObjectName(QStringLiteral("TabStrip"));
    TabStrip->addTab(bildseite_, T(4862));
    TabStrip->addTab(rasterseite_, T(4620));
    TabStrip->addTab(anzeigeseite_, T(4613));
    // a gallery shows no crossings; its page stays hidden, so OK writes the kept values back
    if (!galerie_) {
        TabStrip->addTab(kreuzungsseite_, T(36));
    } else {
        // Outside the tab widget the page would have no owner, so the dialog takes it.
        kreuzungsseite_->setParent(this);
        kreuzungsseite_->hide();
    }

    cmdOK = new QPushButton(T(56));
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdCancel = new QPushButton(T(57));
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    auto* alles = new QVBoxLayout(this);
    alles->addWidget(TabStrip, 1);
    alles->addLayout(knopfzeile(cmdOK, cmdCancel));
    connect(cmdOK, &QPushButton::clicked, this, &FC_Optionenform::ok);
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
    // Comes last because it writes into the picture page.
    hintergrund_laden();
}

// The path and the shown picture come from different places: the path from the database row, the
// picture from the chart, or for a gallery from its box 0. Without a database the path stays
// empty, and without a chart no picture is shown.
void FC_Optionenform::hintergrund_laden()
{
    db::Database* d = fenster_ ? fenster_->Datenbank() : nullptr;
    fc::Chart* chart = fenster_ ? fenster_->FC() : nullptr;
    const qint64 satz = fenster_ ? fenster_->Satz() : 0;
    if (galerie_) {
        if (d) {
            if (const auto bild = Saetze::Diagramme::galerie_hintergrundbild(*d, satz))
                Hintergrundbild = *bild;
        }
        bildseite_->fuer_galerie();
        if (chart)
            if (const fc::Box* b = chart->FindBox(0))
                bildseite_->bild_zeigen(b->picture);
        return;
    }
    if (d) {
        if (const auto h = Saetze::Diagramme::baum_hintergrund(*d, satz)) {
            // the colour the chart shows; the row's colour only stands in without a chart (a
            // new row holds a colour of the wizard's that the chart never showed)
            if (chart)
                bildseite_->setFarbe(0, chart->backColor);
            else if (!h->farbe.isNull())
                bildseite_->setFarbe(0, farbe_lesen(h->farbe.text()));
            if (!h->bild.isNull())
                Hintergrundbild = h->bild.text();
        }
    }
    bildseite_->positionen_fuellen(chart ? bildposition_index(chart->picturePos) : 0);
    if (chart)
        bildseite_->bild_zeigen(chart->backgroundPicture);
}

// Index 0 is the background and 1 the shadow, both on the picture page; 2 is the grid colour,
// which lives on the grid page.
QColor FC_Optionenform::farbe(int i) const
{
    return i == 2 ? rasterseite_->rasterfarbe() : bildseite_->farbe(i);
}

// 1 removes the picture; any other value opens the file dialog. Cancelling there leaves both path
// and picture as they were.
void FC_Optionenform::hintergrundgrafik(int i)
{
    QString pfad;
    if (i == 1) {
        Hintergrundbild.clear();
    } else {
        const QString start = hintergrundbild_start(Hintergrundbild, Dateienmodul::Programmordner(), galerie_);
        const auto gewaehlt =
            Ui::dateiWaehlen(T(910),
                             T(25115) + QStringLiteral("|*.wmf;*.bmp;*.jpg;*.gif;*.png;*.svg|WMF (*.wmf)|*.wmf|JPG (*.jpg)|*.jpg|"
                                                       "BMP (*.bmp)|*.bmp|PNG (*.png)|*.png"),
                             start.trimmed(), false);
        if (!gewaehlt)
            return;
        pfad = gewaehlt->trimmed();
        // Only an existing file without a * in its name is kept; a typed pattern such as *.jpg
        // empties the path.
        Hintergrundbild = !QFileInfo(pfad).isFile() || pfad.contains(QLatin1Char('*')) ? QString() : pfad;
    }
    bildseite_->bild_zeigen(pfad.isEmpty() ? QImage() : QImage(pfad));
}

void FC_Optionenform::ok()
{
    // With no window there is nothing to write to, so OK ends like Cancel.
    if (!fenster_) {
        reject();
        return;
    }
    const QString a = fenster_->Name();
    fc::Chart* chart = fenster_->FC();
    db::Database* d = fenster_->Datenbank();
    const qint64 satz = fenster_->Satz();
    fenster_->Neu_laden_markieren();
    if (chart)
        chart->options.gridSize = rasterseite_->rasterweite();
    // The options are gathered afresh from the pages, with the shadow colour added from the
    // picture page. The background colour and path are not part of them and go along as separate
    // arguments.
    Diagrammoptionen o;
    rasterseite_->lesen(o);
    anzeigeseite_->lesen(o);
    kreuzungsseite_->lesen(o);
    o.schattenfarbe = bildseite_->farbe(1);
    optionen_schreiben(a, o, bildseite_->farbe(0), Hintergrundbild);
    const QString pfad = Hintergrundbild.trimmed();
    if (!galerie_) {
        // The row holds the colour as a number, so it goes from colour to text to integer. The
        // path is converted for storing, while the chart below gets it as chosen.
        if (d)
            Saetze::Diagramme::baum_hintergrund_setzen(
                *d, satz, textzahl::ganz64(textzahl::val(farbe_text(bildseite_->farbe(0)))), bildpfad_speichern(pfad));
        if (chart) {
            // The chart's value is the page's index plus 4096, so index 2 becomes 4098.
            chart->picturePos = bildseite_->position() + 4096;
            chart->backgroundPicture = bildseite_->bild();
            chart->backgroundPath = pfad;
        }
    } else {
        if (d)
            Saetze::Diagramme::galerie_hintergrundbild_setzen(*d, satz, bildpfad_speichern(pfad));
        if (chart)
            if (fc::Box* b = chart->FindBox(0)) {
                b->userString = pfad;
                // The old picture and its path are dropped first, so an empty choice leaves the
                // box without a picture and a new one is not mixed with the old.
                b->picture = QImage();
                b->picturePath.clear();
                // a stored name is looked up in the shipped folder as on loading the page
                if (!pfad.isEmpty())
                    seitenbox_pruefen(*chart, pfad);
                b->update();
            }
        // Only a gallery window gets this extra notice, sent after its box has been changed.
        fenster_->Hintergrund_angepasst();
    }
    // Runs after optionen_schreiben, because it is given only the section name and not the options
    // gathered above.
    if (chart)
        diagrammoptionen_anwenden(chart, a, QStringLiteral("STANDART"));
    // The window is told last, when the settings, the row and the chart already hold the new
    // values.
    fenster_->Geaendert();
    accept();
}

void FC_Optionenform::keyReleaseEvent(QKeyEvent* e)
{
    if (e->key() == Qt::Key_F1)
        ZIVIR1::Fenster_aufrufen(QStringLiteral("Hilfe"), 0, 0, 0);
    QDialog::keyReleaseEvent(e);
}

}  // namespace Flowchart
