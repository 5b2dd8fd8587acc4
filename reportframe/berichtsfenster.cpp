/*
 * Starts a report from its window: init loads the settings, lets the user change them and passes
 * on to auswahldrucken, while panel clicks go to the base class with the window's own commands.
 */
#include "berichtsfenster.h"

#include "auswahlfenster.h"

#include "druckelemente.h"
#include "drucklauf.h"
#include "druckvorschau.h"
#include "fenster.h"
#include "infoform.h"
#include "modul.h"

#include "base/datenbankmodul.h"
#include "base/ini.h"
#include "base/sprachemodul.h"
#include "sys/paths.h"
#include "rtf/rtf.h"
#include "sys/textzahl.h"
#include "ui/fenster.h"
#include "ui/rtf_leiste.h"
#include "ui/ui.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QProgressBar>
#include <QPushButton>
#include <QStatusBar>
#include <QStyle>
#include <QTextEdit>
#include <QToolBar>
#include <QUrl>
#include <QVBoxLayout>

#include <algorithm>
#include <optional>

namespace Modul {

Berichtsfenster::~Berichtsfenster()
{
    // The printer check is set through Ui, not kept in this window, so it is emptied here, but
    // only by a window that set it.
    if (schriftOhneDrucker_)
        Ui::setDruckerpruefung({});
}

void Berichtsfenster::schriftOhneDrucker()
{
    Ui::setDruckerpruefung([] { return true; });
    schriftOhneDrucker_ = true;
}

void Berichtsfenster::init()
{
    // Must come before initladen, which would otherwise overwrite the print settings during a run.
    if (besetzt())
        return;
    initladen();
    obenHalten(false);
    druckeinstellungen();
    obenHalten(true);
    auswahldrucken();
}

void Berichtsfenster::panelaufruf(const QString& befehl)
{
    panelbefehl(befehl, panelbefehle());
}

}  // namespace Modul
