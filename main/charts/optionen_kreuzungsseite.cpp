/*
 * Edits the handling of line crossings and their radius, and shows the routing state of the lines
 * in a three-state box. The constructor takes crossing and radius from o but the routing from its
 * own argument; accordingly lesen returns only the first two and does not read the box.
 */
#include "optionen_kreuzungsseite.h"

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
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>

namespace Flowchart {

namespace {

using Sprachemodul::T;

}  // namespace

Optionen_kreuzungsseite::Optionen_kreuzungsseite(const Diagrammoptionen& o, int autoroute, QWidget* parent) : QWidget(parent)
{
    auto* f3 = new QFormLayout(this);
    Linienkreuzung = new QComboBox;
    Linienkreuzung->setObjectName(QStringLiteral("Linienkreuzung"));
    Linienkreuzung->addItems({T(25111), T(25112), T(25113)});
    Linienkreuzung->setToolTip(T(4672));
    // An index out of range would leave nothing selected, and lesen would return -1; a kreuzung of
    // 5 is shown as 2.
    Linienkreuzung->setCurrentIndex(std::clamp(o.kreuzung, 0, 2));
    f3->addRow(ZIVIR1::Beschriftung(36, Linienkreuzung), Linienkreuzung);
    Brueckenradius = Optionenseiten::regler(1, 30, "Brueckenradius");
    Brueckenradius->setValue(o.radius);
    f3->addRow(ZIVIR1::Beschriftung(4673, Brueckenradius), regler_mit_wert(Brueckenradius));
    Autoroute_moeglich = new QCheckBox(T(4625));
    Autoroute_moeglich->setObjectName(QStringLiteral("Autoroute_moeglich"));
    Autoroute_moeglich->setTristate(true);
    // 1 gives a check, 2 the partial mark, and 0 or another number an empty box.
    Autoroute_moeglich->setCheckState(autoroute == 1 ? Qt::Checked : autoroute == 2 ? Qt::PartiallyChecked : Qt::Unchecked);
    // Keeps the number the page was opened with; clicking changes the check state but not this
    // property.
    Autoroute_moeglich->setProperty("Tag", autoroute);
    f3->addRow(Autoroute_moeglich);
}

void Optionen_kreuzungsseite::lesen(Diagrammoptionen& o) const
{
    o.kreuzung = Linienkreuzung->currentIndex();
    o.radius = Brueckenradius->value();
}

}  // namespace Flowchart
