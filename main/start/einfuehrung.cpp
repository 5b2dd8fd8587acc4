/*
 * Finds the files that the introduction and news windows work with, and registers these dialogs
 * and the about box. File names come from numbered texts and are joined to the program folder.
 * Pictures and films are looked up through one helper that yields an empty string when nothing is
 * there, so callers test for emptiness instead of handling errors.
 */
#include "einfuehrung.h"
#include "einfuehrungform.h"
#include "infoform.h"
#include "updateinfo.h"

#include "base/ini.h"
#include "base/programm.h"
#include "base/sprachemodul.h"
#include "main/core/befehlsstatus.h"
#include "main/core/bilder.h"
#include "main/core/container.h"
#include "main/core/fenster_aufrufen.h"
#include "ui/richtextbox.h"
#include "sys/paths.h"
#include "sys/sys.h"
#include "ui/uebersetzen.h"
#include "ui/ui.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QFile>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPixmap>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>
#include <QDir>
#include <QFileInfo>
#include <QKeyEvent>

namespace ZIVIR1 {

namespace {

using Sprachemodul::T;

// The exact path is tried first; only then is the file name searched for in its folder without
// regard to case. A folder of that name does not count.
QString vorhanden(const QString& pfad)
{
    const QString p = sys::toSlashes(pfad);
    if (QFileInfo(p).isFile())
        return p;
    const QFileInfo fi(p);
    const QString gefunden = sys::findCaseInsensitive(fi.absolutePath(), fi.fileName());
    return (!gefunden.isEmpty() && QFileInfo(gefunden).isFile()) ? gefunden : QString();
}

QString cdOrdner()
{
    return INI::lesen(QStringLiteral("Verzeichnisse"), QStringLiteral("CD-ROM"), sys::cdFolder());
}

}  // namespace

// The last three characters are replaced, so "start.bmp" is looked for as "start.gif" when the
// first is missing; a shorter path has no variant.
QString Bilddatei_oder_gif(const QString& pfad)
{
    if (const QString p = vorhanden(pfad); !p.isEmpty())
        return p;
    if (pfad.size() < 3)
        return QString();
    return vorhanden(pfad.left(pfad.size() - 3) + QStringLiteral("gif"));
}

QString Startbild_fehlt_meldung()
{
    return T(3201) + QLatin1Char(' ') + QDir::toNativeSeparators(Programm::pfad(T(911)));
}

QString Einfuehrungsfilm(int i)
{
    const QString name = QStringLiteral("film/") + T(2420 + i);
    if (const QString p = vorhanden(Programm::pfad(name)); !p.isEmpty())
        return p;
    return vorhanden(sys::withTrailingSeparator(sys::toSlashes(cdOrdner())) + name);
}

bool Einfuehrungslink_sichtbar(int i)
{
    return !vorhanden(Programm::pfad(QStringLiteral("film/") + T(2420 + i))).isEmpty();
}

QString Neuigkeitendatei()
{
    return sys::toSlashes(Programm::pfad(T(981)));
}
QString Neuigkeitenarchiv()
{
    return sys::toSlashes(Programm::pfad(QStringLiteral("internet/") + T(981)));
}

namespace Einfuehrung {

void hilfe(QKeyEvent* e)
{
    if (e->key() == Qt::Key_F1)
        Fenster_aufrufen(QStringLiteral("Hilfe"));
}

}  // namespace Einfuehrung

// The about box factory keeps the address of zustand, so the state must outlive the registration.
// Each opening creates a new dialog.
void Einfuehrung_registrieren(const Programm::Zustand& zustand)
{
    Dialog_registrieren(QStringLiteral("Einfuehrungform"),
                        [](const Fensteraufruf&) -> QDialog* { return new Einfuehrungform(Container::instanz()); });
    Dialog_registrieren(QStringLiteral("Updateinfo"), [](const Fensteraufruf&) -> QDialog* { return new Updateinfo; });
    Dialog_registrieren(QStringLiteral("Infoform"),
                        [z = &zustand](const Fensteraufruf&) -> QDialog* { return new Infoform(*z); });
}

}  // namespace ZIVIR1
