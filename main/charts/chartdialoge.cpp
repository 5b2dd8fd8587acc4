/*
 * Holds what the chart dialogs share: the reference to the window they work for, the function that
 * opens them, and small builders for button rows, sliders and colour swatches.
 * Chartdialoge_registrieren stores a factory under each dialog name and has to run before a dialog
 * is opened by that name. Chartdialog_zeigen then sets the reference and shows the dialog modally;
 * the factories here read the reference when they build it.
 */
#include "chartdialoge.h"

#include "druckoptionen.h"
#include "stammbaumuebersichtform.h"
#include "druckoptionenform.h"
#include "linienform.h"
#include "optionenform.h"
#include "fc_grafikexportform.h"
#include "fc_zorderform.h"
#include "fc_tafelform.h"

#include "base/sprachemodul.h"
#include "main/core/fenster_aufrufen.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QSlider>
#include <QStyle>
#include <QToolButton>

namespace Flowchart {

namespace {
QString text(int n)
{
    return Sprachemodul::Text_holen(n);
}

}  // namespace

// Six title bar heights are added to the caption: one for the icon, three for the buttons and two
// for the margins.
void titelbreite(QDialog* d)
{
    QFont fett = d->font();
    fett.setBold(true);
    d->setMinimumWidth(QFontMetrics(fett).horizontalAdvance(d->windowTitle()) +
                       6 * d->style()->pixelMetric(QStyle::PM_TitleBarHeight));
}

// Returned by reference to the pointer, so the opener assigns through the call itself.
Aufrufer*& aufrufendes_fenster()
{
    static Aufrufer* fenster = nullptr;
    return fenster;
}

// The reference has to be set before Modal_zeigen, because the factories read it. Afterwards the
// earlier value is put back instead of null, so a chart dialog opened from another one leaves the
// outer dialog its window.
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
    // A one-pixel outline covers one pixel more than the given size, so 27 by 15 frames the 28 by
    // 16 picture exactly.
    m.drawRect(0, 0, 27, 15);
    return QIcon(p);
}

QHBoxLayout* regler_mit_wert(QSlider* s)
{
    auto* z = new QHBoxLayout;
    auto* w = new QLabel(QString::number(s->value()));
    w->setMinimumWidth(28);
    // The label follows any change of value, by mouse, key or code; the tool tip below follows
    // dragging alone. With the label as context, the connection ends when the label is deleted.
    QObject::connect(s, &QSlider::valueChanged, w, [w](int v) { w->setNum(v); });
    QObject::connect(s, &QSlider::sliderMoved, s, [s](int v) { s->setToolTip(QString::number(v)); });
    z->addWidget(s, 1);
    z->addWidget(w);
    return z;
}

QHBoxLayout* richtungsknoepfe(QToolButton* (&knoepfe)[4], QObject* besitzer)
{
    auto* zeile = new QHBoxLayout;
    // A button group is exclusive by default, which keeps one button checked at a time. The ids
    // given to the buttons are their indexes 0 to 3.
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

void Chartdialoge_registrieren()
{
    // This factory and the next give no dialog when the reference is null. The three after them
    // pass the reference on as it is, null included.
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

}  // namespace Flowchart
