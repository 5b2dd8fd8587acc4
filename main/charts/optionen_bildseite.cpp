/*
 * Shows the background picture, its position and two colours, and gives the owner access to them.
 * A click on a picture button only emits grafik; the page neither loads nor clears a picture
 * itself and waits for bild_zeigen. The constructor leaves the position list empty and the
 * background white, so positionen_fuellen and setFarbe have to supply the actual values. Results
 * are fetched one by one through bild, position and farbe.
 */
#include "optionen_bildseite.h"

#include "optionenform.h"

#include "galerie.h"

#include "stammbaum.h"
#include "stil.h"
#include "tafelformen.h"

#include "base/dateienmodul.h"
#include "base/datenbankmodul.h"
#include "base/ini.h"
#include "base/programm.h"
#include "base/sprachemodul.h"
#include "base/saetze/diagramme.h"
#include "db/db.h"
#include "main/core/anzeige.h"
#include "main/core/fenster_aufrufen.h"
#include "sys/paths.h"
#include "sys/textzahl.h"
#include "ui/ui.h"

#include <QCheckBox>
#include <QFileInfo>
#include <QKeyEvent>
#include <QPainter>
#include <QPushButton>
#include <QSlider>
#include <QTabWidget>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

namespace Flowchart {

namespace {

using Sprachemodul::T;

}  // namespace

Optionen_bildseite::Optionen_bildseite(const Diagrammoptionen& o, QWidget* parent) : QWidget(parent)
{
    auto* v0 = new QVBoxLayout(this);
    auto* bildrahmen = new QGroupBox(T(121));
    auto* b0 = new QHBoxLayout(bildrahmen);
    FC_Bild = new QLabel;
    FC_Bild->setObjectName(QStringLiteral("FC_Bild"));
    // The fixed size gives bild_zeigen a valid target of 150 by 110 even before the page has been
    // laid out.
    FC_Bild->setFixedSize(150, 110);
    FC_Bild->setFrameShape(QFrame::StyledPanel);
    FC_Bild->setAlignment(Qt::AlignCenter);
    b0->addWidget(FC_Bild);
    auto* knoepfe = new QVBoxLayout;
    const int tipps[2] = {910, 4643};
    const QStyle::StandardPixmap bilder[2] = {QStyle::SP_DirOpenIcon, QStyle::SP_DialogDiscardButton};
    for (int i = 0; i < 2; ++i) {
        Hintergrundgrafik[i] = new QToolButton;
        Hintergrundgrafik[i]->setObjectName(QStringLiteral("Hintergrundgrafik(%1)").arg(i));
        Hintergrundgrafik[i]->setIcon(style()->standardIcon(bilder[i]));
        Hintergrundgrafik[i]->setToolTip(T(tipps[i]));
        knoepfe->addWidget(Hintergrundgrafik[i]);
        // i is captured by value, as the loop variable is gone by the time of a click.
        connect(Hintergrundgrafik[i], &QToolButton::clicked, this, [this, i] { emit grafik(i); });
    }
    Wasserzeichen_Position = new QComboBox;
    Wasserzeichen_Position->setObjectName(QStringLiteral("Wasserzeichen_Position"));
    knoepfe->addWidget(Wasserzeichen_Position);
    knoepfe->addStretch();
    b0->addLayout(knoepfe, 1);
    v0->addWidget(bildrahmen);
    Farbenframe = new QGroupBox(T(4644));
    Farbenframe->setObjectName(QStringLiteral("Farbenframe"));
    auto* ff = new QFormLayout(Farbenframe);
    Tafelhintergrund[0] = new Farbwahlknopf(QStringLiteral("Tafelhintergrund(0)"), Qt::white);
    Tafelhintergrund[1] = new Farbwahlknopf(QStringLiteral("Tafelhintergrund(1)"), o.schattenfarbe);
    ff->addRow(ZIVIR1::Beschriftung(4862, Tafelhintergrund[0]), Tafelhintergrund[0]);
    ff->addRow(ZIVIR1::Beschriftung(4641, Tafelhintergrund[1]), Tafelhintergrund[1]);
    v0->addWidget(Farbenframe);
    v0->addStretch();
}

void Optionen_bildseite::bild_zeigen(const QImage& bild)
{
    // The original is kept apart from the preview, so bild returns it at full size. Scaling
    // ignores the proportions: a 600 by 600 picture is squeezed to 150 by 110. A null picture
    // empties the label.
    bild_ = bild;
    FC_Bild->setPixmap(bild.isNull()
                           ? QPixmap()
                           : QPixmap::fromImage(bild.scaled(FC_Bild->size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation)));
}

void Optionen_bildseite::positionen_fuellen(int index)
{
    // addItems appends, so a second call would list the positions twice. The index can be set only
    // once the entries exist; before that, position returns -1.
    Wasserzeichen_Position->addItems(textliste(4650, 4661, [](int n) { return T(n); }));
    Wasserzeichen_Position->setCurrentIndex(index);
}

int Optionen_bildseite::position() const
{
    return Wasserzeichen_Position->currentIndex();
}

void Optionen_bildseite::fuer_galerie()
{
    // Hidden widgets keep their contents, so position and farbe still answer on a gallery's page.
    Wasserzeichen_Position->hide();
    Hintergrundgrafik[1]->hide();
    Farbenframe->hide();
}

QColor Optionen_bildseite::farbe(int i) const
{
    // i must be 0 or 1: the array access does not check it, and a negative i would turn into a
    // huge index through size_t.
    return Tafelhintergrund[size_t(i)]->farbe();
}

void Optionen_bildseite::setFarbe(int i, const QColor& c)
{
    Tafelhintergrund[size_t(i)]->setFarbe(c);
}

}  // namespace Flowchart
