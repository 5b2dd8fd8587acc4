/*
 * Moves a chart box up or down in the stacking order with a slider, two one-step buttons and a
 * number display. The constructor builds the controls, takes the box and the slider range from the
 * calling window's chart, and only then connects the signals. Slider moves pass through
 * zordereinstellen to Stapelordnung, so the chart changes while the dialog is open. OK writes the
 * final value and reports the change; a rejected dialog applies the starting value again.
 */
#include "fc_zorderform.h"

#include "chartdialoge.h"

#include "base/sprachemodul.h"
#include "main/core/fenster_aufrufen.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QSlider>
#include <QVBoxLayout>

#include <algorithm>

namespace Flowchart {

// A null box counts as position 0. The search for the highest position starts at 1, so the maximum
// is at least 1 even in a chart whose boxes all lie at 0.
Stapelordnung::Stapelordnung(fc::Chart* chart, fc::Box* box) : box_(box)
{
    ausgang_ = box ? box->ZIndex() : 0;
    int hoechster = 1;
    for (const fc::Box* b : chart->boxes())
        hoechster = std::max(hoechster, b->ZIndex());
    maximum_ = hoechster;
}

// Members are numbered afresh in memberBoxes order: at wert 5 a group of two gets 6 and 7, which
// may exceed the slider's maximum.
void Stapelordnung::setzen(int wert)
{
    if (!box_)
        return;
    box_->setZIndex(wert);
    if (const fc::Group* g = box_->subordinateGroup()) {
        int n = wert;
        for (fc::Box* m : g->memberBoxes())
            m->setZIndex(++n);
    }
}

FC_ZorderForm::FC_ZorderForm(Aufrufer* fenster, QWidget* parent) : QDialog(parent), fenster_(fenster)
{
    setWindowTitle(Sprachemodul::Text_holen(4711));
    auto* oben = new QHBoxLayout;
    oben->addWidget(regler_bauen());
    oben->addLayout(seite_bauen());
    cmdOK = new QPushButton(Sprachemodul::Text_holen(56), this);
    cmdCancel = new QPushButton(Sprachemodul::Text_holen(57), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    auto* alles = new QVBoxLayout(this);
    alles->addLayout(oben);
    alles->addLayout(knopfzeile(cmdOK, cmdCancel));
    titelbreite(this);

    // Filled before verbinden, so setValue does not yet reach zordereinstellen; the explicit call
    // sets the label and the buttons once.
    stapel_lesen();
    zordereinstellen();
    verbinden();
}

QSlider* FC_ZorderForm::regler_bauen()
{
    Zorderslider = new QSlider(Qt::Vertical, this);
    Zorderslider->setObjectName(QStringLiteral("Zorderslider"));
    Zorderslider->setToolTip(Sprachemodul::Text_holen(4712));
    Zorderslider->setPageStep(5);
    Zorderslider->setTickInterval(10);
    Zorderslider->setTickPosition(QSlider::TicksRight);
    Zorderslider->setMinimumHeight(160);
    return Zorderslider;
}

QVBoxLayout* FC_ZorderForm::seite_bauen()
{
    // The position shown large above the one-step buttons.
    Zorderlabel = new QLabel(this);
    Zorderlabel->setObjectName(QStringLiteral("Zorderlabel"));
    QFont f(QStringLiteral("Liberation Sans"));
    f.setPointSizeF(15.75);
    f.setBold(true);
    Zorderlabel->setFont(f);
    Zorderlabel->setAlignment(Qt::AlignCenter);
    Zorderlabel->setMinimumWidth(80);
    auto* seite = new QVBoxLayout;
    seite->addWidget(Zorderlabel);
    for (int i = 0; i < 2; ++i) {
        Zorderbutton[i] = new QPushButton(Sprachemodul::Text_holen(4713 + i), this);
        Zorderbutton[i]->setObjectName(QStringLiteral("Zorderbutton(%1)").arg(i));
        Zorderbutton[i]->setToolTip(Sprachemodul::Text_holen(4713 + i));
        seite->addWidget(Zorderbutton[i]);
    }
    seite->addStretch();
    return seite;
}

void FC_ZorderForm::stapel_lesen()
{
    fc::Chart* chart = fenster_->FC();
    box_ = chart ? chart->activeBox() : nullptr;
    if (!chart)
        return;
    ordnung_.emplace(chart, box_);
    // The active box is fetched before the selection is cleared; OK selects it again.
    chart->clearSelection();
    // the opener's range: up to the highest stacking position, at the box's own
    Zorderslider->setRange(0, ordnung_->maximum());
    // Set after the range, because QSlider clamps a value to its current range: 150 would become
    // 99 under the default range.
    Zorderslider->setValue(ordnung_->ausgang());
}

void FC_ZorderForm::verbinden()
{
    connect(Zorderslider, &QSlider::valueChanged, this, &FC_ZorderForm::zordereinstellen);
    connect(Zorderbutton[0], &QPushButton::clicked, this, [this] { Zorderslider->setValue(Zorderslider->value() + 1); });
    connect(Zorderbutton[1], &QPushButton::clicked, this, [this] {
        if (Zorderslider->value() >= 2)
            Zorderslider->setValue(Zorderslider->value() - 1);
    });
    connect(cmdOK, &QPushButton::clicked, this, [this] {
        if (fc::Chart* c = fenster_->FC()) {
            c->addToSelection(box_);
            if (fc::Box* a = c->activeBox())
                a->setZIndex(Zorderslider->value());
        }
        fenster_->Geaendert();
        accept();
    });
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
    // Hung on rejected rather than on the Cancel button, so Escape and closing the window restore
    // the order too.
    connect(this, &QDialog::rejected, this, [this] {
        if (ordnung_)
            ordnung_->zuruecksetzen();
    });
}

void FC_ZorderForm::zordereinstellen()
{
    const int wert = Zorderslider->value();
    Zorderlabel->setText(QString::number(wert));
    Zorderbutton[1]->setEnabled(wert != 0);
    Zorderbutton[0]->setEnabled(wert != Zorderslider->maximum());
    // Before the dialog is shown only the label and buttons are updated, so opening it leaves the
    // chart's order alone.
    if (isVisible() && ordnung_)
        ordnung_->setzen(wert);
}

void FC_ZorderForm::keyReleaseEvent(QKeyEvent* e)
{
    if (e->key() == Qt::Key_F1)
        ZIVIR1::Fenster_aufrufen(QStringLiteral("Hilfe"), 0, 0, 0);
    QDialog::keyReleaseEvent(e);
}

}  // namespace Flowchart
