/*
 * Lets the user choose where lines enter and leave a box: two rows of four arrows, a centre
 * option, or no anchor points. The constructor builds the controls, laden() shows the pattern of
 * the active box, and zustand() then brings arrows and check boxes into line with each other, as
 * it does again after a click on either check box. ok() turns the choice into one pattern string
 * and writes it to the selected boxes, not just to the active one whose pattern was shown.
 */
#include "stammbaumankerpunkteform.h"

#include "ausrichtung.h"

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

#include <QGroupBox>
#include <QHBoxLayout>
#include <QToolButton>
#include <algorithm>
#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace Flowchart {

namespace {

using Sprachemodul::T;

}  // namespace

StammbaumAnkerpunkteform::StammbaumAnkerpunkteform(fc::Chart* chart, QWidget* parent) : QDialog(parent), m_chart(chart)
{
    setObjectName(QStringLiteral("StammbaumAnkerpunkteform"));
    setWindowTitle(T(2701));
    auto* l = new QVBoxLayout(this);
    l->addLayout(pfeile_bauen());
    Center = new QCheckBox(QStringLiteral("Center"));
    Center->setObjectName(QStringLiteral("Center"));
    keineAnkerpunkte = new QCheckBox(T(2714));
    keineAnkerpunkte->setObjectName(QStringLiteral("keineAnkerpunkte"));
    l->addWidget(Center);
    l->addWidget(keineAnkerpunkte);
    l->addLayout(knopfzeile_anlegen(cmdOK, cmdCancel, QStringLiteral("cmdOK"), QStringLiteral("cmdCancel")));
    connect(Center, &QCheckBox::clicked, this, &StammbaumAnkerpunkteform::zustand);
    connect(keineAnkerpunkte, &QCheckBox::clicked, this, &StammbaumAnkerpunkteform::zustand);
    connect(cmdOK, &QPushButton::clicked, this, &StammbaumAnkerpunkteform::ok);
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
    // laden() has to run before zustand(), which sets default arrows just where laden() has chosen
    // none.
    laden();
    zustand();
    Ui::Fenster_oben_halten(this, -1, -1);
}

QGridLayout* StammbaumAnkerpunkteform::pfeile_bauen()
{
    // the side the line comes in at and the side it goes out at, each in a row of four
    auto* raster = new QGridLayout;
    const char* seiten[4] = {"\u2191", "\u2192", "\u2193", "\u2190"};
    // A button group per row keeps the two choices apart. Without them the eight radio buttons
    // would end up under one parent and exclude one another, so that choosing a side to leave by
    // would clear the side to enter by.
    auto* rein = new QButtonGroup(this);
    auto* raus = new QButtonGroup(this);
    raster->addWidget(new QLabel(T(2710)), 0, 1, 1, 4);
    raster->addWidget(new QLabel(T(2711)), 1, 1, 1, 4);
    for (int i = 0; i < 4; ++i) {
        Pfeilrein[i] = new QRadioButton(QString::fromUtf8(seiten[i]));
        Pfeilrein[i]->setObjectName(QStringLiteral("Pfeilrein(%1)").arg(i));
        Pfeilrein[i]->setToolTip(T(2710));
        Pfeilraus[i] = new QRadioButton(QString::fromUtf8(seiten[i]));
        Pfeilraus[i]->setObjectName(QStringLiteral("Pfeilraus(%1)").arg(i));
        Pfeilraus[i]->setToolTip(T(2711));
        rein->addButton(Pfeilrein[i], i);
        raus->addButton(Pfeilraus[i], i);
        raster->addWidget(Pfeilrein[i], 2, i);
        raster->addWidget(Pfeilraus[i], 3, i);
    }
    return raster;
}

void StammbaumAnkerpunkteform::laden()
{
    // the active box's pattern shown
    if (fc::Box* b = m_chart ? m_chart->activeBox() : nullptr) {
        // A two-digit code names the sides, entry first: "02" checks Pfeilrein[0], the up arrow,
        // and Pfeilraus[2], the down arrow. The digits index the arrays directly and so must be 0
        // to 3. A box with no pattern is shown as centred.
        const QString code = ankermuster_code(b->pattern);
        if (b->pattern.isEmpty() || b->pattern == u"Center")
            Center->setChecked(true);
        else if (code.size() == 2) {
            Pfeilrein[code[0].digitValue()]->setChecked(true);
            Pfeilraus[code[1].digitValue()]->setChecked(true);
        }
    }
}

void StammbaumAnkerpunkteform::zustand()
{
    // keineAnkerpunkte outranks Center, which is greyed out but keeps its check mark. Either of
    // them switches off the arrows.
    const bool aus = Center->isChecked() || keineAnkerpunkte->isChecked();
    Center->setEnabled(!keineAnkerpunkte->isChecked());
    for (int i = 0; i < 4; ++i) {
        Pfeilrein[i]->setEnabled(!aus);
        Pfeilraus[i]->setEnabled(!aus);
    }
    // Once the arrows count, each row needs a choice. An empty row gets its default, in at the top
    // (0) or out at the bottom (2), and a choice already made stays.
    if (!aus) {
        bool r = false, a = false;
        for (int i = 0; i < 4; ++i) {
            r = r || Pfeilrein[i]->isChecked();
            a = a || Pfeilraus[i]->isChecked();
        }
        if (!r)
            Pfeilrein[0]->setChecked(true);
        if (!a)
            Pfeilraus[2]->setChecked(true);
    }
}

void StammbaumAnkerpunkteform::ok()
{
    // -1 stays for a row without a choice, which can happen while Center or keineAnkerpunkte is
    // checked, as zustand() sets no defaults then.
    int rein = -1, raus = -1;
    for (int i = 0; i < 4; ++i) {
        if (Pfeilrein[i]->isChecked())
            rein = i;
        if (Pfeilraus[i]->isChecked())
            raus = i;
    }
    const QString muster = ankerwahl_muster(rein, raus, Center->isChecked(), keineAnkerpunkte->isChecked());
    if (m_chart) {
        for (fc::Box* b : m_chart->selectedBoxes()) {
            b->pattern = muster;
            b->MoveTo(b->pos().x(), b->pos().y());
        }
        // The lines follow in a second pass, when the selected boxes already have their new
        // pattern.
        for (fc::Line* l : m_chart->lines())
            l->recompute();
    }
    accept();
}

}  // namespace Flowchart
