/*
 * Asks for direction, kind of tree and centring, and has the chart laid out again from its active
 * box. The constructor builds the controls and laden() then selects the stored settings, which
 * also puts the matching arrows on the direction buttons. ok() writes the two check box values to
 * the settings, passes the whole choice to baum_neu_ausrichten() and fits the view if a chart
 * window is found.
 */
#include "stammbaumausrichtungform.h"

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

#include <QButtonGroup>
#include <QGridLayout>
#include <QLabel>
#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace Flowchart {

namespace {

using Sprachemodul::T;

// Entries 0 to 3 are the arrows of the four direction buttons for one kind of relatives. Entries 4
// to 7 are the double arrows for the same buttons when both kinds are shown.
const char* const kPfeile[8] = {"\u2193", "\u2191", "\u2192", "\u2190", "\u21C5", "\u21C5", "\u21C4", "\u21C4"};

}  // namespace

Stammbaumausrichtungform::Stammbaumausrichtungform(fc::Chart* chart, QWidget* parent) : QDialog(parent), m_chart(chart)
{
    setObjectName(QStringLiteral("Stammbaumausrichtungform"));
    setWindowTitle(T(4807));
    auto* l = new QVBoxLayout(this);
    l->addLayout(richtungen_bauen());
    l->addWidget(arten_bauen());
    Zentriert = new QCheckBox(T(4814));
    Zentriert->setObjectName(QStringLiteral("Zentriert"));
    symetrisch = new QCheckBox;
    symetrisch->setObjectName(QStringLiteral("symetrisch"));
    symetrisch->hide();
    l->addWidget(Zentriert);
    l->addWidget(symetrisch);
    l->addLayout(knopfzeile_anlegen(cmdOK, cmdCancel, QStringLiteral("cmdOK"), QStringLiteral("cmdCancel")));
    connect(cmdOK, &QPushButton::clicked, this, &Stammbaumausrichtungform::ok);
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
    laden();
    Ui::Fenster_oben_halten(this, -1, -1);
}

QHBoxLayout* Stammbaumausrichtungform::richtungen_bauen()
{
    // the four directions, one of them chosen
    QHBoxLayout* richtung = richtungsknoepfe(Ausrichtung, this);
    for (QToolButton* k : Ausrichtung)
        k->setMinimumSize(40, 40);
    return richtung;
}

QGroupBox* Stammbaumausrichtungform::arten_bauen()
{
    // parents, children or both
    auto* art = new QGroupBox;
    auto* al = new QVBoxLayout(art);
    const int texte[3] = {4808, 4810, 4812};
    for (int i = 0; i < 3; ++i) {
        Kindeltern[i] = new QRadioButton(T(texte[i]));
        Kindeltern[i]->setObjectName(QStringLiteral("Kindeltern(%1)").arg(i));
        al->addWidget(Kindeltern[i]);
        connect(Kindeltern[i], &QRadioButton::clicked, this, [this, i] { kindeltern_klick(i); });
    }
    return art;
}

void Stammbaumausrichtungform::laden()
{
    // Any value but "0" checks the box, also the "1" given as default.
    Zentriert->setChecked(INI::lesen(Baumausrichtung::kForm, QStringLiteral("zentriert"), QStringLiteral("1")) != u"0");
    const int r =
        textzahl::ganz(textzahl::val(INI::lesen(Baumausrichtung::kForm, QStringLiteral("Ausrichtung"), QStringLiteral("1"))));
    // A stored direction outside 0 to 3 selects no button here.
    if (r >= 0 && r < 4)
        Ausrichtung[r]->setChecked(true);
    // The kind is clamped because it indexes Kindeltern: a stored 5 becomes 2, a stored -1 becomes
    // 0.
    const int k = std::min(2, std::max(0, textzahl::ganz(textzahl::val(INI::lesen(
                                              Baumausrichtung::kForm, QStringLiteral("KindEltern"), QStringLiteral("0"))))));
    Kindeltern[k]->setChecked(true);
    // setChecked() emits no clicked signal, so the arrows have to be set by a direct call.
    kindeltern_klick(k);
}

void Stammbaumausrichtungform::kindeltern_klick(int i)
{
    for (int b = 0; b < 4; ++b) {
        // Button 1 shows entry 1 for the kinds 0 and 1, but entry 5 for kind 2. The text and tool
        // tip change, while the chosen button stays chosen.
        const int bild = (i == 2 ? 4 : 0) + b;
        Ausrichtung[b]->setText(QString::fromUtf8(kPfeile[bild]));
        Ausrichtung[b]->setToolTip(richtungstext(bild));
    }
}

void Stammbaumausrichtungform::ok()
{
    INI::schreiben(Baumausrichtung::kForm, QStringLiteral("Symetrisch"), textzahl::str(qint64(symetrisch->isChecked() ? -1 : 0)));
    INI::schreiben(Baumausrichtung::kForm, QStringLiteral("zentriert"), textzahl::str(qint64(Zentriert->isChecked() ? -1 : 0)));
    // A negative result, when no direction is chosen, becomes direction 0.
    const int richtung = std::max(0, gewaehlte_richtung(Ausrichtung));
    int art = 0;
    for (int i = 0; i < 3; ++i)
        if (Kindeltern[i]->isChecked())
            art = i;
    if (m_chart) {
        fc::Box* w = m_chart->activeBox();
        // If the active box belongs to a group, the group's main box takes its place as the start
        // of the layout. Without an active box, w is passed on as null.
        if (w && w->masterGroup())
            w = w->masterGroup()->MainObject();
        baum_neu_ausrichten(*m_chart, w, art, richtung, Zentriert->isChecked(), symetrisch->isChecked());
        if (Stammbaumform* f = Baumausrichtung::diagrammfenster())
            f->Ansicht()->zoomToFit();
    }
    accept();
}

}  // namespace Flowchart
