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
const QString kForm = QStringLiteral("Stammbaumform");

Stammbaumform* diagrammfenster()
{
    ZIVIR1::Hauptrahmen* c = ZIVIR1::Hauptrahmen::offen();
    return c ? qobject_cast<Stammbaumform*>(c->fenster(kForm)) : nullptr;
}

const char* const kPfeile[8] = {"\u2193", "\u2191", "\u2192", "\u2190", "\u21C5", "\u21C5", "\u21C4", "\u21C4"};

}  // namespace

void baum_neu_ausrichten(fc::Chart& chart, fc::Box* wurzel, int kindeltern, int richtung, bool zentriert, bool symmetrisch)
{
    for (fc::Box* b : chart.boxes())
        b->pattern.clear();
    if (kindeltern == 1) {
        baum_ausrichten(kForm, &chart, wurzel, richtung, 0, zentriert, symmetrisch, true);
    } else if (kindeltern == 0) {
        baum_ausrichten(kForm, &chart, wurzel, richtung, 1, zentriert, symmetrisch, true);
    } else {
        baum_ausrichten(kForm, &chart, wurzel, richtung, 1, zentriert, symmetrisch, true);
        baum_ausrichten(kForm, &chart, wurzel, richtung ^ 1, 0, zentriert, symmetrisch, true);
    }
    chart.fitDocument(500);
}

QString ankerwahl_muster(int rein, int raus, bool mitte, bool keine)
{
    if (keine)
        return {};
    if (mitte)
        return QStringLiteral("Center");
    return ankermuster_name(QString::number(std::max(rein, 0)) + QString::number(std::max(raus, 0)));
}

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
    Zentriert->setChecked(INI::lesen(kForm, QStringLiteral("zentriert"), QStringLiteral("1")) != u"0");
    const int r = textzahl::ganz(textzahl::val(INI::lesen(kForm, QStringLiteral("Ausrichtung"), QStringLiteral("1"))));
    if (r >= 0 && r < 4)
        Ausrichtung[r]->setChecked(true);
    const int k = std::min(
        2, std::max(0, textzahl::ganz(textzahl::val(INI::lesen(kForm, QStringLiteral("KindEltern"), QStringLiteral("0"))))));
    Kindeltern[k]->setChecked(true);
    kindeltern_klick(k);
}

void Stammbaumausrichtungform::kindeltern_klick(int i)
{
    for (int b = 0; b < 4; ++b) {
        const int bild = (i == 2 ? 4 : 0) + b;
        Ausrichtung[b]->setText(QString::fromUtf8(kPfeile[bild]));
        Ausrichtung[b]->setToolTip(richtungstext(bild));
    }
}

void Stammbaumausrichtungform::ok()
{
    INI::schreiben(kForm, QStringLiteral("Symetrisch"), textzahl::str(qint64(symetrisch->isChecked() ? -1 : 0)));
    INI::schreiben(kForm, QStringLiteral("zentriert"), textzahl::str(qint64(Zentriert->isChecked() ? -1 : 0)));
    const int richtung = std::max(0, gewaehlte_richtung(Ausrichtung));
    int art = 0;
    for (int i = 0; i < 3; ++i)
        if (Kindeltern[i]->isChecked())
            art = i;
    if (m_chart) {
        fc::Box* w = m_chart->activeBox();
        if (w && w->masterGroup())
            w = w->masterGroup()->MainObject();
        baum_neu_ausrichten(*m_chart, w, art, richtung, Zentriert->isChecked(), symetrisch->isChecked());
        if (Stammbaumform* f = diagrammfenster())
            f->Ansicht()->zoomToFit();
    }
    accept();
}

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
    laden();
    zustand();
    Ui::Fenster_oben_halten(this, -1, -1);
}

QGridLayout* StammbaumAnkerpunkteform::pfeile_bauen()
{
    // the side the line comes in at and the side it goes out at, each in a row of four
    auto* raster = new QGridLayout;
    const char* seiten[4] = {"\u2191", "\u2192", "\u2193", "\u2190"};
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
    const bool aus = Center->isChecked() || keineAnkerpunkte->isChecked();
    Center->setEnabled(!keineAnkerpunkte->isChecked());
    for (int i = 0; i < 4; ++i) {
        Pfeilrein[i]->setEnabled(!aus);
        Pfeilraus[i]->setEnabled(!aus);
    }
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
        for (fc::Line* l : m_chart->lines())
            l->recompute();
    }
    accept();
}

void Ausrichtungsdialoge_registrieren()
{
    ZIVIR1::Dialog_registrieren(QStringLiteral("Stammbaumausrichtungform"), [](const ZIVIR1::Fensteraufruf&) -> QDialog* {
        Stammbaumform* f = diagrammfenster();
        return new Stammbaumausrichtungform(f ? f->FC() : nullptr);
    });
    ZIVIR1::Dialog_registrieren(QStringLiteral("StammbaumAnkerpunkteform"), [](const ZIVIR1::Fensteraufruf&) -> QDialog* {
        Stammbaumform* f = diagrammfenster();
        return new StammbaumAnkerpunkteform(f ? f->FC() : nullptr);
    });
}

}  // namespace Flowchart
