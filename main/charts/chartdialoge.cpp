#include "chartdialoge.h"

#include "druckoptionen.h"
#include "linienform.h"
#include "optionenform.h"
#include "tafelformen.h"

#include "base/ini.h"
#include "base/programm.h"
#include "base/sprachemodul.h"
#include "main/core/fenster_aufrufen.h"
#include "sys/textzahl.h"
#include "ui/ui.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QSlider>
#include <QStyle>
#include <QVBoxLayout>

namespace Flowchart {

namespace {
QString text(int n)
{
    return Sprachemodul::Text_holen(n);
}

// A narrow dialog wide enough for its title bar to hold the whole caption in bold beside its icon
// and three buttons, with a margin on either side (a title bar height each).
void titelbreite(QDialog* d)
{
    QFont fett = d->font();
    fett.setBold(true);
    d->setMinimumWidth(QFontMetrics(fett).horizontalAdvance(d->windowTitle()) +
                       6 * d->style()->pixelMetric(QStyle::PM_TitleBarHeight));
}
}  // namespace

Aufrufer*& aufrufendes_fenster()
{
    static Aufrufer* fenster = nullptr;
    return fenster;
}

int Chartdialog_zeigen(const QString& name, Aufrufer* fenster)
{
    Aufrufer* vorher = aufrufendes_fenster();
    aufrufendes_fenster() = fenster;
    ZIVIR1::Fensteraufruf aufruf;
    aufruf.name = name;
    const int ergebnis = ZIVIR1::Modal_zeigen(aufruf);
    aufrufendes_fenster() = vorher;
    return ergebnis;
}

QHBoxLayout* knopfzeile(QPushButton* ok, QPushButton* abbrechen)
{
    ok->setDefault(true);
    abbrechen->setToolTip(text(64));
    auto* zeile = new QHBoxLayout;
    zeile->addStretch();
    zeile->addWidget(ok);
    zeile->addWidget(abbrechen);
    return zeile;
}

QHBoxLayout* knopfzeile_anlegen(QPushButton*& ok, QPushButton*& abbrechen, const QString& okname, const QString& abbrechenname)
{
    ok = new QPushButton(text(56));
    ok->setObjectName(okname);
    abbrechen = new QPushButton(text(57));
    abbrechen->setObjectName(abbrechenname);
    return knopfzeile(ok, abbrechen);
}

QIcon farbsymbol(const QColor& c)
{
    QPixmap p(28, 16);
    p.fill(c);
    QPainter m(&p);
    m.setPen(QColor(90, 90, 90));
    m.drawRect(0, 0, 27, 15);
    return QIcon(p);
}

QHBoxLayout* regler_mit_wert(QSlider* s)
{
    auto* z = new QHBoxLayout;
    auto* w = new QLabel(QString::number(s->value()));
    w->setMinimumWidth(28);
    QObject::connect(s, &QSlider::valueChanged, w, [w](int v) { w->setNum(v); });
    QObject::connect(s, &QSlider::sliderMoved, s, [s](int v) { s->setToolTip(QString::number(v)); });
    z->addWidget(s, 1);
    z->addWidget(w);
    return z;
}

QHBoxLayout* richtungsknoepfe(QToolButton* (&knoepfe)[4], QObject* besitzer)
{
    auto* zeile = new QHBoxLayout;
    auto* gruppe = new QButtonGroup(besitzer);
    for (int i = 0; i < 4; ++i) {
        knoepfe[i] = new QToolButton;
        knoepfe[i]->setObjectName(QStringLiteral("Ausrichtung(%1)").arg(i));
        knoepfe[i]->setCheckable(true);
        gruppe->addButton(knoepfe[i], i);
        zeile->addWidget(knoepfe[i]);
    }
    zeile->addStretch();
    return zeile;
}

int gewaehlte_richtung(QToolButton* const (&knoepfe)[4])
{
    for (int i = 0; i < 4; ++i)
        if (knoepfe[i]->isChecked())
            return i;
    return -1;
}

Farbwahlknopf::Farbwahlknopf(const QString& name, const QColor& farbe, QWidget* parent) : QToolButton(parent)
{
    setObjectName(name);
    setIconSize(QSize(28, 16));
    setFarbe(farbe);
    connect(this, &QToolButton::clicked, this, [this] {
        if (const auto c = Ui::farbeWaehlen(farbe_)) {
            setFarbe(*c);
            emit gewaehlt();
        }
    });
}

void Farbwahlknopf::setFarbe(const QColor& farbe)
{
    farbe_ = farbe;
    setIcon(farbsymbol(farbe));
}

void Chartdialoge_registrieren()
{
    ZIVIR1::Dialog_registrieren(QStringLiteral("FC_ZorderForm"), [](const ZIVIR1::Fensteraufruf&) -> QDialog* {
        return aufrufendes_fenster() ? new FC_ZorderForm(aufrufendes_fenster()) : nullptr;
    });
    ZIVIR1::Dialog_registrieren(QStringLiteral("FC_Grafikexportform"), [](const ZIVIR1::Fensteraufruf&) -> QDialog* {
        return aufrufendes_fenster() ? new FC_Grafikexportform(aufrufendes_fenster()) : nullptr;
    });
    ZIVIR1::Dialog_registrieren(QStringLiteral("Stammbaumdruckoptionenform"), [](const ZIVIR1::Fensteraufruf&) -> QDialog* {
        return new Druckoptionenform(aufrufendes_fenster(), false);
    });
    ZIVIR1::Dialog_registrieren(QStringLiteral("Galeriedruckoptionenform"), [](const ZIVIR1::Fensteraufruf&) -> QDialog* {
        return new Druckoptionenform(aufrufendes_fenster(), true);
    });
    ZIVIR1::Dialog_registrieren(QStringLiteral("Stammbaumuebersichtform"), [](const ZIVIR1::Fensteraufruf&) -> QDialog* {
        return new Stammbaumuebersichtform(aufrufendes_fenster());
    });
    Tafeldialoge_registrieren();
    Linienform_registrieren();
    Optionenform_registrieren();
}

// ---- stacking order ----

Stapelordnung::Stapelordnung(fc::Chart* chart, fc::Box* box) : box_(box)
{
    ausgang_ = box ? box->ZIndex() : 0;
    int hoechster = 1;
    for (const fc::Box* b : chart->boxes())
        hoechster = std::max(hoechster, b->ZIndex());
    maximum_ = hoechster;
}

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
    setWindowTitle(text(4711));
    auto* oben = new QHBoxLayout;
    oben->addWidget(regler_bauen());
    oben->addLayout(seite_bauen());
    cmdOK = new QPushButton(text(56), this);
    cmdCancel = new QPushButton(text(57), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    auto* alles = new QVBoxLayout(this);
    alles->addLayout(oben);
    alles->addLayout(knopfzeile(cmdOK, cmdCancel));
    titelbreite(this);

    stapel_lesen();
    zordereinstellen();
    verbinden();
}

QSlider* FC_ZorderForm::regler_bauen()
{
    Zorderslider = new QSlider(Qt::Vertical, this);
    Zorderslider->setObjectName(QStringLiteral("Zorderslider"));
    Zorderslider->setToolTip(text(4712));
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
        Zorderbutton[i] = new QPushButton(text(4713 + i), this);
        Zorderbutton[i]->setObjectName(QStringLiteral("Zorderbutton(%1)").arg(i));
        Zorderbutton[i]->setToolTip(text(4713 + i));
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
    chart->clearSelection();
    // the opener's range: up to the highest stacking position, at the box's own
    Zorderslider->setRange(0, ordnung_->maximum());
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
    if (isVisible() && ordnung_)
        ordnung_->setzen(wert);
}

void FC_ZorderForm::keyReleaseEvent(QKeyEvent* e)
{
    if (e->key() == Qt::Key_F1)
        ZIVIR1::Fenster_aufrufen(QStringLiteral("Hilfe"), 0, 0, 0);
    QDialog::keyReleaseEvent(e);
}

// ---- picture export ----

Exportwahl exportwahl_lesen(const QString& a)
{
    const QString ini = Programm::programmIni();
    Exportwahl w;
    w.hintergrundfarbe =
        textzahl::val(INI::ini_lesen(ini, a, QStringLiteral("Export_Hintergrundfarbe"), QStringLiteral("0"))) != 0;
    w.hintergrundbild = textzahl::val(INI::ini_lesen(ini, a, QStringLiteral("Export_Hintergrundbild"), QStringLiteral("1"))) != 0;
    return w;
}

void exportwahl_schreiben(const QString& a, const Exportwahl& w, bool speichern)
{
    const QString ini = Programm::programmIni();
    if (speichern) {
        INI::ini_schreiben(ini, a, QStringLiteral("Export_Hintergrundfarbe"),
                           w.hintergrundfarbe ? QStringLiteral("1") : QStringLiteral("0"));
        INI::ini_schreiben(ini, a, QStringLiteral("Export_Hintergrundbild"),
                           w.hintergrundbild ? QStringLiteral("1") : QStringLiteral("0"));
    }
    INI::ini_schreiben(ini, a, QStringLiteral("Grafik_speichern"), speichern ? QStringLiteral("-1") : QStringLiteral("0"));
}

FC_Grafikexportform::FC_Grafikexportform(Aufrufer* fenster, QWidget* parent) : QDialog(parent), abschnitt_(fenster->Name())
{
    setWindowTitle(text(2305));
    auto* label = new QLabel(text(2307), this);
    label->setWordWrap(true);
    Hintergrundfarbe = new QCheckBox(text(2308), this);
    Hintergrundbild = new QCheckBox(text(2309), this);
    cmdOK = new QPushButton(text(56), this);
    cmdCancel = new QPushButton(text(57), this);
    Hintergrundfarbe->setObjectName(QStringLiteral("Hintergrundfarbe"));
    Hintergrundbild->setObjectName(QStringLiteral("Hintergrundbild"));
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    const Exportwahl w = exportwahl_lesen(abschnitt_);
    Hintergrundfarbe->setChecked(w.hintergrundfarbe);
    Hintergrundbild->setChecked(w.hintergrundbild);
    auto* alles = new QVBoxLayout(this);
    alles->addWidget(label);
    alles->addWidget(Hintergrundfarbe);
    alles->addWidget(Hintergrundbild);
    alles->addLayout(knopfzeile(cmdOK, cmdCancel));
    connect(cmdOK, &QPushButton::clicked, this, [this] {
        exportwahl_schreiben(abschnitt_, {Hintergrundfarbe->isChecked(), Hintergrundbild->isChecked()}, true);
        accept();
    });
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(this, &QDialog::rejected, this, [this] { exportwahl_schreiben(abschnitt_, {}, false); });
    titelbreite(this);
}

}  // namespace Flowchart
