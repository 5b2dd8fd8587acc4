/*
 * Arranges a tree again in one or two layout passes, turns an anchor choice into a pattern name
 * and registers the two dialogs for these tasks. The dialogs work on the chart of the window that
 * is open when they are called, and get a null chart when there is none.
 */
#include "ausrichtung.h"
#include "stammbaumankerpunkteform.h"
#include "stammbaumausrichtungform.h"

#include "baumbau.h"
#include "chartdialoge.h"
#include "einpassen.h"
#include "stammbaum.h"
#include "stammbaumform.h"

#include "base/ini.h"
#include "base/programm.h"
#include "base/sprachemodul.h"
#include "main/core/container.h"
#include "main/core/fenster_aufrufen.h"
#include "sys/textzahl.h"
#include "ui/fenster.h"
#include "ui/ui.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

namespace Flowchart {

namespace {

using Sprachemodul::T;

}  // namespace

namespace Baumausrichtung {

const QString kForm = QStringLiteral("Stammbaumform");

Stammbaumform* diagrammfenster()
{
    ZIVIR1::Hauptrahmen* c = ZIVIR1::Hauptrahmen::offen();
    return c ? qobject_cast<Stammbaumform*>(c->fenster(kForm)) : nullptr;
}

}  // namespace Baumausrichtung

void baum_neu_ausrichten(fc::Chart& chart, fc::Box* wurzel, int kindeltern, int richtung, bool zentriert, bool symmetrisch)
{
    for (fc::Box* b : chart.boxes())
        b->pattern.clear();
    if (kindeltern == 1) {
        baum_ausrichten(Baumausrichtung::kForm, &chart, wurzel, richtung, 0, zentriert, symmetrisch, true);
    } else if (kindeltern == 0) {
        baum_ausrichten(Baumausrichtung::kForm, &chart, wurzel, richtung, 1, zentriert, symmetrisch, true);
    } else {
        baum_ausrichten(Baumausrichtung::kForm, &chart, wurzel, richtung, 1, zentriert, symmetrisch, true);
        // The second pass handles the children. `^ 1` flips the lowest bit, so 2 becomes 3 and 3
        // becomes 2: directions are paired 0/1 and 2/3, and a new one must keep to that.
        baum_ausrichten(Baumausrichtung::kForm, &chart, wurzel, richtung ^ 1, 0, zentriert, symmetrisch, true);
    }
    chart.fitDocument(500);
}

QString ankerwahl_muster(int rein, int raus, bool mitte, bool keine)
{
    if (keine)
        return {};
    if (mitte)
        return QStringLiteral("Center");
    // The name is looked up by two digits, in-side first. None (-1) counts as 0, so in 2 and out
    // -1 give "20".
    return ankermuster_name(QString::number(std::max(rein, 0)) + QString::number(std::max(raus, 0)));
}

void Ausrichtungsdialoge_registrieren()
{
    ZIVIR1::Dialog_registrieren(QStringLiteral("Stammbaumausrichtungform"), [](const ZIVIR1::Fensteraufruf&) -> QDialog* {
        // Looked up at each call, because the window may have been opened or closed since
        // registration.
        Stammbaumform* f = Baumausrichtung::diagrammfenster();
        return new Stammbaumausrichtungform(f ? f->FC() : nullptr);
    });
    ZIVIR1::Dialog_registrieren(QStringLiteral("StammbaumAnkerpunkteform"), [](const ZIVIR1::Fensteraufruf&) -> QDialog* {
        Stammbaumform* f = Baumausrichtung::diagrammfenster();
        return new StammbaumAnkerpunkteform(f ? f->FC() : nullptr);
    });
}

}  // namespace Flowchart
