/*
 * Shows a stored answer file as HTML while keeping the view from following links or fetching
 * anything the page refers to.
 */
#include "antwortanzeige.h"

#include "onlinefenster.h"

#include "onlineauswahl.h"
#include "onlinefilterzeile.h"
#include "main/onlineclient/onlinemodul.h"

#include "main/core/anzeige.h"
#include "main/core/container.h"
#include "main/core/fenster_aufrufen.h"

#include "base/benutzer.h"
#include "base/datenbankmodul.h"
#include "base/helpfiles.h"
#include "base/programm.h"
#include "base/sprachemodul.h"
#include "db/db.h"
#include "genealogy/tafeltext.h"
#include "ui/ui.h"
#include "ui/assistent.h"

#include <QAction>
#include <QDialogButtonBox>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QProgressBar>
#include <QPushButton>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QFontDatabase>
#include <QListWidget>
#include <QMdiSubWindow>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>
#include <QFile>

namespace ZIVIR1 {

// ---- Answer view --------------------------------------------------------------------------------------

Antwortanzeige::Antwortanzeige(QWidget* parent) : QTextBrowser(parent)
{
    // With both switches off, a click on a link neither replaces the answer shown nor starts the
    // system's browser.
    setOpenLinks(false);
    setOpenExternalLinks(false);
}

QVariant Antwortanzeige::loadResource(int, const QUrl&)
{
    // The text document asks here for pictures and style sheets; an invalid variant leaves them
    // out.
    return QVariant();
}

void Antwortanzeige::Datei_zeigen(const QString& datei)
{
    QFile f(datei);
    if (!f.open(QIODevice::ReadOnly)) {
        clear();
        return;
    }
    // The text goes in through setHtml, since setSource would fetch the page through loadResource
    // and get nothing.
    setHtml(QString::fromUtf8(f.readAll()));
}

}  // namespace ZIVIR1
