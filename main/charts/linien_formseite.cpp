/*
 * Builds the page on which a line's form, pen, width, shadow and colour are set, and moves these
 * values between an fc::Line and the widgets. laden fills the widgets and anwenden writes them
 * back; in between, the widgets alone hold the state. A new form goes out as formGeaendert, a
 * change of another value as geaendert, so the owner can treat a new form separately.
 */
#include "linien_formseite.h"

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
#include <QCheckBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>
#include <QStyle>
#include <QVBoxLayout>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QSlider>
#include <QToolButton>

namespace Flowchart {

namespace {

using Sprachemodul::T;

}  // namespace

Linien_formseite::Linien_formseite(QWidget* parent) : QWidget(parent)
{
    auto* f0 = new QFormLayout(this);
    Linienform = new QComboBox;
    Linienform->setObjectName(QStringLiteral("Linienform"));
    Linienform->addItems({T(25106), T(25107), T(25108)});
    Linienform->setToolTip(T(4954));
    f0->addRow(T(4954), Linienform);
    Linienart = new QComboBox;
    Linienart->setObjectName(QStringLiteral("Linienart"));
    // The position in this list is the penStyle number itself, 0 to 5, so reordering the entries
    // would change the meaning of existing values.
    Linienart->addItems({T(25109), QStringLiteral("------"), QStringLiteral("......"), QStringLiteral("-.-.-."),
                         QStringLiteral("-..-.."), T(25110)});
    Linienart->setToolTip(T(4954));
    f0->addRow(T(4966), Linienart);
    Linienstaerke = Linienseiten::regler(1, 20, QStringLiteral("Linienstaerke"), 1);
    f0->addRow(ZIVIR1::Beschriftung(4959, Linienstaerke), regler_mit_wert(Linienstaerke));
    // schatten_bauen creates both Schatten sliders and ResetSchatten, so it has to run before the
    // caption and the connections below use them.
    QGridLayout* schatten = schatten_bauen();
    f0->addRow(ZIVIR1::Beschriftung(4867, Schatten[0]), schatten);
    Linienfarbe = new Farbwahlknopf(QStringLiteral("Tafelhintergrund(0)"), Qt::black);
    Linienfarbe->setToolTip(T(53));
    f0->addRow(ZIVIR1::Beschriftung(53, Linienfarbe), Linienfarbe);

    connect(Linienform, &QComboBox::currentIndexChanged, this, &Linien_formseite::formGeaendert);
    connect(Linienart, &QComboBox::currentIndexChanged, this, &Linien_formseite::geaendert);
    for (QSlider* s : {Linienstaerke, Schatten[0], Schatten[1]})
        connect(s, &QSlider::valueChanged, this, &Linien_formseite::geaendert);
    connect(ResetSchatten, &QToolButton::clicked, this, [this] {
        Schatten[0]->setValue(0);
        Schatten[1]->setValue(0);
        // setValue signals only a real change; this emit also reports a click when both offsets
        // are already 0. With X at 5 and Y at 0, geaendert goes out twice.
        emit geaendert();
    });
    connect(Linienfarbe, &Farbwahlknopf::gewaehlt, this, &Linien_formseite::geaendert);
}

QGridLayout* Linien_formseite::schatten_bauen()
{
    auto* schatten = new QGridLayout;
    for (int a = 0; a < 2; ++a) {
        Schatten[a] = Linienseiten::regler(-20, 20, QStringLiteral("Schatten(%1)").arg(a), 3);
        Schatten[a]->setToolTip(T(a == 0 ? 4869 : 4870));
        schatten->addWidget(ZIVIR1::Beschriftung(a == 0 ? QStringLiteral("X") : QStringLiteral("Y"), Schatten[a]), a, 0);
        schatten->addLayout(regler_mit_wert(Schatten[a]), a, 1);
    }
    ResetSchatten = new QToolButton;
    ResetSchatten->setText(T(21));
    ResetSchatten->setObjectName(QStringLiteral("ResetSchatten(0)"));
    schatten->addWidget(ResetSchatten, 0, 2, 2, 1);
    return schatten;
}

int Linien_formseite::form() const
{
    return Linienform->currentIndex();
}

void Linien_formseite::laden(const fc::Line& l)
{
    // QComboBox answers an index outside its list by selecting nothing, -1, which anwenden would
    // then write into the line; a form of 7 becomes 2 here instead.
    Linienform->setCurrentIndex(std::clamp(l.form, 0, 2));
    // The slider holds this to 1 to 20, so a width of 25 shows as 20 and anwenden returns 20.
    Linienstaerke->setValue(l.penWidth);
    Linienart->setCurrentIndex(std::clamp(l.penStyle, 0, 5));
    Schatten[0]->setValue(l.shadowX);
    Schatten[1]->setValue(l.shadowY);
    Linienfarbe->setFarbe(l.color);
}

void Linien_formseite::anwenden(fc::Line& l) const
{
    l.color = Linienfarbe->farbe();
    l.form = Linienform->currentIndex();
    l.penStyle = Linienart->currentIndex();
    l.penWidth = Linienstaerke->value();
    l.shadowX = Schatten[0]->value();
    l.shadowY = Schatten[1]->value();
}

}  // namespace Flowchart
