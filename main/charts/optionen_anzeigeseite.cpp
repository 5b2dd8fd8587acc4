/*
 * Shows the tool tip switch and the undo depth from a Diagrammoptionen and hands them back. The
 * constructor copies both values into the widgets, and later edits stay there until lesen is
 * called; o itself is not kept.
 */
#include "optionen_anzeigeseite.h"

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
#include <QGroupBox>
#include <QHBoxLayout>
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

namespace Flowchart {

namespace {

using Sprachemodul::T;

}  // namespace

Optionen_anzeigeseite::Optionen_anzeigeseite(const Diagrammoptionen& o, QWidget* parent) : QWidget(parent)
{
    auto* f2 = new QFormLayout(this);
    Tooltipsja = Optionenseiten::ankreuzfeld(T(4631), "Tooltipsja", o.tooltips);
    f2->addRow(Tooltipsja);
    maxundo = Optionenseiten::regler(0, 500, "maxundo");
    maxundo->setValue(o.undo);
    f2->addRow(ZIVIR1::Beschriftung(4630, maxundo), regler_mit_wert(maxundo));
}

// Overwrites just these two fields, so the other options in o survive and several pages can fill
// the same object in turn.
void Optionen_anzeigeseite::lesen(Diagrammoptionen& o) const
{
    o.tooltips = Tooltipsja->isChecked();
    o.undo = maxundo->value();
}

}  // namespace Flowchart
