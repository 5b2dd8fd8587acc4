/*
 * Edits the grid's width, colour, lines and alignment, together with the snapping of elements and
 * its distance. The width arrives as its own argument and leaves through rasterweite; the
 * remaining values come from o and go back through lesen. The page keeps no reference to o, so
 * edits stay in the widgets until they are fetched.
 */
#include "optionen_rasterseite.h"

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
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QSlider>
#include <QTabWidget>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>

namespace Flowchart {

namespace {

using Sprachemodul::T;

}  // namespace

Optionen_rasterseite::Optionen_rasterseite(const Diagrammoptionen& o, int rasterweite, QWidget* parent) : QWidget(parent)
{
    auto* f1 = new QFormLayout(this);
    // The lower end is 5 here, while the line dialog's routing page goes down to 1 under the same
    // caption.
    Rasterweite = Optionenseiten::regler(5, 50, "Rasterweite");
    Rasterweite->setValue(rasterweite);
    f1->addRow(ZIVIR1::Beschriftung(4622, Rasterweite), regler_mit_wert(Rasterweite));
    auto* rasterrahmen = new QGroupBox(T(4644));
    auto* fr = new QFormLayout(rasterrahmen);
    Rasterfarbe = new Farbwahlknopf(QStringLiteral("Tafelhintergrund(2)"), o.rasterfarbe);
    fr->addRow(ZIVIR1::Beschriftung(4620, Rasterfarbe), Rasterfarbe);
    f1->addRow(rasterrahmen);
    Rasterlinien = Optionenseiten::ankreuzfeld(T(4623), "Rasterlinien", o.rasterlinien);
    Rasterausrichten = Optionenseiten::ankreuzfeld(T(4624), "Rasterausrichten", o.rasterausrichten);
    Elementesnap = Optionenseiten::ankreuzfeld(T(4633), "Elementesnap", o.elementesnap);
    elementesnapdistance = Optionenseiten::regler(0, 50, "elementesnapdistance");
    elementesnapdistance->setToolTip(T(4632));
    elementesnapdistance->setValue(o.snapdistanz);
    f1->addRow(Rasterlinien);
    f1->addRow(Rasterausrichten);
    auto* snap = new QHBoxLayout;
    snap->addWidget(Elementesnap);
    // The stretch of 1 gives the slider the spare width of the shared row. Box and slider are not
    // linked, so the distance can be set while the box is off.
    snap->addLayout(regler_mit_wert(elementesnapdistance), 1);
    f1->addRow(snap);
}

int Optionen_rasterseite::rasterweite() const
{
    return Rasterweite->value();
}

QColor Optionen_rasterseite::rasterfarbe() const
{
    // Reads the same button as lesen, so the colour can be had on its own and the two agree.
    return Rasterfarbe->farbe();
}

void Optionen_rasterseite::lesen(Diagrammoptionen& o) const
{
    o.rasterfarbe = Rasterfarbe->farbe();
    o.rasterlinien = Rasterlinien->isChecked();
    o.rasterausrichten = Rasterausrichten->isChecked();
    o.elementesnap = Elementesnap->isChecked();
    // Stored even when Elementesnap is off, so the chosen distance is not lost while snapping is
    // disabled.
    o.snapdistanz = elementesnapdistance->value();
}

}  // namespace Flowchart
