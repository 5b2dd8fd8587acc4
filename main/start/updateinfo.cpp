/*
 * Shows the news of an update in a locked text box with one button that closes the window. The
 * constructor does the file work: it moves fresh news into the archive, leaves a blank file in its
 * place and loads the archive, so the last news can still be read when nothing new has come. Box
 * and button are laid out by hand on each resize, and a close event stores the window position.
 */
#include "updateinfo.h"

#include "einfuehrung.h"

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
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPixmap>
#include <QTabWidget>
#include <QVBoxLayout>
#include <QCloseEvent>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPushButton>

namespace ZIVIR1 {

namespace {

using Sprachemodul::T;

}  // namespace

Updateinfo::Updateinfo(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("Updateinfo"));
    Infotext = new rtf::RichTextBox(this);
    Infotext->setObjectName(QStringLiteral("Infotext"));
    Infotext->setLocked(true);
    OK = new QPushButton(T(2403), this);
    OK->setObjectName(QStringLiteral("OK"));
    connect(OK, &QPushButton::clicked, this, &QDialog::accept);
    resize(Ui::twipsZuPixel(7000), Ui::twipsZuPixel(5000));
    Fensterposition_laden(*this);
    Ui::Formular_uebersetzen(this);
    Infotext->setText(T(2602));
    if (T(981).contains(u'?'))
        return;
    const QString news = Neuigkeitendatei(), archiv = Neuigkeitenarchiv();
    if (QFileInfo(news).isFile()) {
        QFile f(news);
        QString erstes;
        if (f.open(QIODevice::ReadOnly)) {
            erstes = QString::fromLatin1(f.readLine()).section(QLatin1Char(','), 0, 0).trimmed();
            f.close();
        }
        // Only text before the first comma counts as news: "5,abc" gives "5" and is archived,
        // while the " \r\n" written below trims to nothing, so the next window leaves the archive
        // alone.
        if (!erstes.isEmpty()) {
            QDir().mkpath(QFileInfo(archiv).absolutePath());
            // QFile::rename does not overwrite, so the old archive has to go first.
            QFile::remove(archiv);
            QFile::rename(news, archiv);
        }
        QFile neu(news);
        if (neu.open(QIODevice::WriteOnly | QIODevice::Truncate))
            neu.write(" \r\n");
    }
    if (QFileInfo(archiv).isFile())
        Infotext->loadFile(archiv);
}

void Updateinfo::resizeEvent(QResizeEvent* e)
{
    QDialog::resizeEvent(e);
    const int minB = Ui::twipsZuPixel(3000), minH = Ui::twipsZuPixel(2000);
    if (width() < minB || height() < minH) {
        resize(std::max(width(), minB), std::max(height(), minH));
        return;
    }
    const int knopfH = OK->sizeHint().height();
    Infotext->setGeometry(0, 0, width() - Ui::twipsZuPixel(150), height() - Ui::twipsZuPixel(500) - knopfH);
    OK->resize(OK->sizeHint());
    // right() is x + width - 1, hence the + 1: a box 400 wide and a button 80 wide give 399 - 80 +
    // 1 = 320, and both end at pixel 399.
    OK->move(Infotext->geometry().right() - OK->width() + 1, Infotext->geometry().bottom() + 1);
}

void Updateinfo::closeEvent(QCloseEvent* e)
{
    Fensterposition_speichern(*this);
    QDialog::closeEvent(e);
}

}  // namespace ZIVIR1
