/*
 * Asks for the background choices of a picture export and keeps them in the ini section of the
 * calling window. The dialog is filled from that section and hands its result back there, with
 * Grafik_speichern telling the caller whether to go on.
 */
#include "fc_grafikexportform.h"

#include "chartdialoge.h"

#include "base/ini.h"
#include "base/programm.h"
#include "base/sprachemodul.h"
#include "sys/textzahl.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace Flowchart {

// Any number other than 0 counts as on, so -1 does as well as 1. With no stored value the colour
// is off and the picture on.
Exportwahl exportwahl_lesen(const QString& a)
{
    const QString ini = Programm::programmIni();
    Exportwahl w;
    w.hintergrundfarbe =
        textzahl::val(INI::ini_lesen(ini, a, QStringLiteral("Export_Hintergrundfarbe"), QStringLiteral("0"))) != 0;
    w.hintergrundbild = textzahl::val(INI::ini_lesen(ini, a, QStringLiteral("Export_Hintergrundbild"), QStringLiteral("1"))) != 0;
    return w;
}

// With speichern false, w is ignored and the stored choices stay as they were; only the go-ahead
// flag is set to 0.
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

// fenster must not be null, since its name is read at once. The name is kept as the section for
// both reading and writing.
FC_Grafikexportform::FC_Grafikexportform(Aufrufer* fenster, QWidget* parent) : QDialog(parent), abschnitt_(fenster->Name())
{
    setWindowTitle(Sprachemodul::Text_holen(2305));
    auto* label = new QLabel(Sprachemodul::Text_holen(2307), this);
    label->setWordWrap(true);
    Hintergrundfarbe = new QCheckBox(Sprachemodul::Text_holen(2308), this);
    Hintergrundbild = new QCheckBox(Sprachemodul::Text_holen(2309), this);
    cmdOK = new QPushButton(Sprachemodul::Text_holen(56), this);
    cmdCancel = new QPushButton(Sprachemodul::Text_holen(57), this);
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
        // Written before accept(), so the values are in place when the dialog closes.
        exportwahl_schreiben(abschnitt_, {Hintergrundfarbe->isChecked(), Hintergrundbild->isChecked()}, true);
        accept();
    });
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
    // Bound to the rejected signal and not to the button, so Escape and closing the window also
    // withdraw the go-ahead of an earlier export.
    connect(this, &QDialog::rejected, this, [this] { exportwahl_schreiben(abschnitt_, {}, false); });
    titelbreite(this);
}

}  // namespace Flowchart
