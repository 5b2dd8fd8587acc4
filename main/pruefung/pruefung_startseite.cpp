/*
 * Holds one check box, centred by a stretch above and below it, whose tick says whether findings
 * marked as hidden are to be reported as well.
 */
#include "pruefung_startseite.h"

#include "pruefungform.h"

#include "main/core/anzeige.h"
#include "main/core/befehlsstatus.h"
#include "main/core/container.h"
#include "main/core/fenster_aufrufen.h"
#include "main/core/navigation.h"
#include "main/pruefung/pruefungen.h"

#include "base/datenbankmodul.h"
#include "base/ini.h"
#include "base/programm.h"
#include "base/sprachemodul.h"
#include "db/db.h"
#include "ini/ini.h"
#include "sys/sys.h"
#include "ui/ui.h"
#include "ui/assistent.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMdiSubWindow>
#include <QProgressBar>
#include <QStyle>
#include <QTimer>
#include <QTreeWidget>
#include <QWizardPage>
#include <QCheckBox>
#include <QVBoxLayout>

namespace ZIVIR1 {

using Sprachemodul::T;

Pruefung_startseite::Pruefung_startseite(const Programm::Zustand& zustand, QWidget* parent) : QWidget(parent)
{
    auto* l1 = new QVBoxLayout(this);
    // A QCheckBox starts unticked, so verborgene_melden() gives false until the user ticks it.
    Ignorieren1 = new QCheckBox(T(7609));
    Ignorieren1->setObjectName(QStringLiteral("Ignorieren(1)"));
    Pruefungsseiten::tipp(zustand, Ignorieren1, 7610);
    l1->addStretch();
    l1->addWidget(Ignorieren1, 0, Qt::AlignCenter);
    l1->addStretch();
}

bool Pruefung_startseite::verborgene_melden() const
{
    // The state at the moment of the call; a click made later does not reach a value already
    // handed out.
    return Ignorieren1->isChecked();
}

}  // namespace ZIVIR1
