/*
 * Edits how a line is led: its number of segments, automatic routing, its place in front of the
 * boxes, and the grid width. form_ is the shared state: setForm stores it and sets the slider's
 * limits, and the slider's handler fits later values to it. Call setForm before laden, since laden
 * does not change form_. The grid width is not written to the fc::Line; it travels through
 * rasterweite and setRasterweite.
 */
#include "linien_fuehrungsseite.h"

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

#include <QApplication>
#include <QButtonGroup>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>
#include <QCheckBox>
#include <QFormLayout>
#include <QSlider>

namespace Flowchart {

namespace {

using Sprachemodul::T;

}  // namespace

Linien_fuehrungsseite::Linien_fuehrungsseite(QWidget* parent) : QWidget(parent)
{
    auto* f1 = new QFormLayout(this);
    Pfeilsegmente = Linienseiten::regler(1, 20, QStringLiteral("Pfeilsegmente"), 3);
    Pfeilsegmente->setTickPosition(QSlider::TicksBelow);
    LiniensegmentLabel = ZIVIR1::Beschriftung(25114, Pfeilsegmente);
    LiniensegmentLabel->setObjectName(QStringLiteral("LiniensegmentLabel"));
    f1->addRow(LiniensegmentLabel, regler_mit_wert(Pfeilsegmente));
    Autoroute = new QCheckBox(T(4955));
    Autoroute->setObjectName(QStringLiteral("Autoroute"));
    Autoroute->setToolTip(T(4956));
    f1->addRow(Autoroute);
    VorTafeln = new QCheckBox(T(4957));
    VorTafeln->setObjectName(QStringLiteral("VorTafeln"));
    VorTafeln->setToolTip(T(4958));
    f1->addRow(VorTafeln);
    Rasterweite = Linienseiten::regler(1, 50, QStringLiteral("Rasterweite"), 3);
    f1->addRow(ZIVIR1::Beschriftung(4622, Rasterweite), regler_mit_wert(Rasterweite));

    connect(Rasterweite, &QSlider::valueChanged, this, &Linien_fuehrungsseite::geaendert);
    connect(Pfeilsegmente, &QSlider::valueChanged, this, [this](int v) {
        // An angled line moved to 4 gives p = 3: setValue(3) re-enters this handler, which finds 3
        // fitting and emits geaendert, so the outer call returns without a second signal.
        const int p = segmente_passend(form_, v);
        if (p != v) {
            Pfeilsegmente->setValue(p);
            return;
        }
        emit geaendert();
    });
    connect(Autoroute, &QCheckBox::toggled, this, [this] {
        if (!Autoroute->isChecked())
            setForm(form_);
        emit geaendert();
        segmente_freigeben();
    });
    connect(VorTafeln, &QCheckBox::toggled, this, &Linien_fuehrungsseite::vorTafelnGeschaltet);
}

void Linien_fuehrungsseite::setForm(int form)
{
    form_ = form;
    const Segmentgrenzen g = segmentgrenzen(form);
    // Raising the minimum may already move the value, for example from 1 to 3 on leaving the
    // direct form; blocking the signals keeps such steps from emitting geaendert. At the end the
    // former blocking state is restored rather than simply cleared.
    const bool alt = Pfeilsegmente->blockSignals(true);
    Pfeilsegmente->setMinimum(g.minimum);
    Pfeilsegmente->setSingleStep(g.schritt);
    Pfeilsegmente->setPageStep(g.schritt);
    Pfeilsegmente->setTickInterval(g.schritt);
    Pfeilsegmente->setValue(segmente_passend(form, Pfeilsegmente->value()));
    Pfeilsegmente->blockSignals(alt);
}

void Linien_fuehrungsseite::segmente_freigeben()
{
    Pfeilsegmente->setEnabled(!Autoroute->isChecked());
    LiniensegmentLabel->setEnabled(!Autoroute->isChecked());
}

void Linien_fuehrungsseite::laden(const fc::Line& l)
{
    Autoroute->setChecked(l.autoRoute);
    VorTafeln->setChecked(l.inFront != 0);
    // Fitted to l.form here, then by the handler to form_: were form_ still 2, a direct line's 4
    // segments would end as 3.
    Pfeilsegmente->setValue(segmente_passend(l.form, l.segments));
}

void Linien_fuehrungsseite::anwenden(fc::Line& l) const
{
    l.segments = Pfeilsegmente->value();
    l.autoRoute = Autoroute->isChecked();
    // A nonzero inFront such as 2 comes back as 1.
    l.inFront = VorTafeln->isChecked() ? 1 : 0;
}

int Linien_fuehrungsseite::rasterweite() const
{
    return Rasterweite->value();
}

void Linien_fuehrungsseite::setRasterweite(int w)
{
    Rasterweite->setValue(w);
    segmente_freigeben();
}

void Linien_fuehrungsseite::autoroute_sperren()
{
    // Bars only the user: laden can still change the check mark, and anwenden still reads it.
    Autoroute->setEnabled(false);
}

}  // namespace Flowchart
