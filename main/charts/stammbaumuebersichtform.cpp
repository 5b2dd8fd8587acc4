/*
 * Shows a small view of the calling window's chart in a dialog and places it next to that window's
 * bars. The constructor reports the opening to the window, and offen_ records that the closing
 * report is still owed. That report goes out once, from the finished handler or else from the
 * destructor.
 */
#include "stammbaumuebersichtform.h"

#include "druckoptionen.h"

#include "base/dateienmodul.h"
#include "chart/overview.h"
#include "main/druck/druckermodul.h"
#include "base/ini.h"
#include "base/programm.h"
#include "base/sprachemodul.h"
#include "sys/textzahl.h"
#include "ui/fenster.h"
#include "ui/ui.h"

#include <QAction>
#include <QCheckBox>
#include <QCoreApplication>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPainter>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QPushButton>
#include <QToolBar>
#include <algorithm>
#include <QVBoxLayout>

namespace Flowchart {

Stammbaumuebersichtform::Stammbaumuebersichtform(Aufrufer* fenster, QWidget* parent) : QDialog(parent), fenster_(fenster)
{
    setWindowTitle(Sprachemodul::Text_holen(4710));
    setWindowFlags(windowFlags() & ~Qt::WindowMinMaxButtonsHint);
    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    if (fc::ChartView* ansicht = fenster ? fenster->Ansicht() : nullptr)
        l->addWidget(new fc::Overview(ansicht, this));
    resize(300, 200);
    Ui::Fenster_oben_halten(this, -1, -1);
    if (fenster_) {
        // beside the side bar and below the top bar of the calling window
        QWidget* seite = fenster_->CoolFrame(1);
        QWidget* oben = fenster_->CoolFrame(0);
        // Either bar may be missing: the other then supplies the top-level window, and the missing
        // one counts as width or height 0. With neither bar the dialog is not moved.
        QWidget* bezug = seite ? seite->window() : oben ? oben->window() : nullptr;
        if (bezug) {
            const QPoint ecke = bezug->mapToGlobal(QPoint(0, 0));
            move(ecke.x() + (seite ? seite->width() : 0) + Ui::twipsZuPixel(1500),
                 ecke.y() + (oben ? oben->height() : 0) + Ui::twipsZuPixel(1400));
        }
        fenster_->Uebersicht(true);
        offen_ = true;
    }
    connect(this, &QDialog::finished, this, [this] {
        if (offen_ && fenster_)
            fenster_->Uebersicht(false);
        offen_ = false;
    });
}

Stammbaumuebersichtform::~Stammbaumuebersichtform()
{
    // Covers a dialog destroyed while still open. After a normal close offen_ is already false, so
    // nothing is reported twice.
    if (offen_ && fenster_)
        fenster_->Uebersicht(false);
}

}  // namespace Flowchart
