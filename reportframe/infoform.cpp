/*
 * Builds the info window in its constructor: a picture on the left, three texts and the OK button
 * on the right, filled from kontext() and the build version.
 */
#include "infoform.h"

#include "kontext.h"

#include "ui/uebersetzen.h"
#include "ui/fenster.h"
#include "base/sprachemodul.h"
#include "sys/sys.h"

#include <QApplication>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

namespace Modul {

namespace {

// Major, minor and revision of the build's version: the first, second and last of its numbers.
QString versionstext(const QString& version)
{
    const QStringList teile = version.split(u'.');
    if (teile.size() < 3)
        return version;
    return teile.at(0) + u'.' + teile.at(1) + u'.' + teile.last();
}

}  // namespace

Infoform::Infoform(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("Infoform"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    auto* g = new QGridLayout(this);
    Infopic = new QLabel(this);
    g->addWidget(Infopic, 0, 0, 3, 1, Qt::AlignTop);
    for (int i = 0; i < 3; ++i) {
        Label[i] = new QLabel(this);
        Label[i]->setObjectName(QStringLiteral("Label_%1").arg(i));
        Label[i]->setWordWrap(true);
        g->addWidget(Label[i], i, 1);
    }
    OK = new QPushButton(QStringLiteral("OK"), this);
    OK->setObjectName(QStringLiteral("OK"));
    OK->setToolTip(QStringLiteral("109"));
    g->addWidget(OK, 3, 1, Qt::AlignRight);
    connect(OK, &QPushButton::clicked, this, &QDialog::accept);

    // Runs before the title and the texts are set, so it works on the captions and tool tip
    // numbers given above and not on the final texts.
    Ui::Formular_uebersetzen(this);
    const Kontext& k = kontext();
    setWindowTitle(k.titel);
    // The application's icon serves when there is no main window.
    QIcon icon = QApplication::windowIcon();
    if (k.hauptfenster && k.hauptfenster->fenster())
        icon = k.hauptfenster->fenster()->windowIcon();
    if (!icon.isNull())
        Infopic->setPixmap(icon.pixmap(32, 32));
    Label[0]->setText(Sprachemodul::Text_holen(k.info.produkttext));
    Label[1]->setText(QStringLiteral("Version: ") + versionstext(sys::buildVersion()));
    Label[2]->setText(Sprachemodul::Text_holen(k.info.produkttext + 1));
    // The size is fixed only now because sizeHint depends on the picture and the texts filled in
    // above.
    setFixedSize(sizeHint());
    Ui::Fenster_oben_halten(this, 1, 0);
}

}  // namespace Modul
