/*
 * Shows an about box with two tabs, one for the start picture and version, one for the contact
 * links. The constructor builds both pages first, because the later steps fill and connect the
 * widgets that the page builders store in members. The window position is loaded on construction
 * and saved in the close event. The link handlers hand their address to the system and warn only
 * when that fails.
 */
#include "infoform.h"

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
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace ZIVIR1 {

namespace {

using Sprachemodul::T;

}  // namespace

// Only a reference to zustand is kept, so the state must outlive the window; the title is read
// from it again for each later warning.
Infoform::Infoform(const Programm::Zustand& zustand, QWidget* parent) : QDialog(parent), m_zustand(zustand)
{
    setObjectName(QStringLiteral("Infoform"));
    auto* lay = new QVBoxLayout(this);
    Tabulator = new QTabWidget(this);
    Tabulator->setObjectName(QStringLiteral("Tabulator"));
    lay->addWidget(Tabulator);
    Tabulator->addTab(infoseite_bauen(), T(7304));
    Tabulator->addTab(kontaktseite_bauen(), T(7306));
    Fensterposition_laden(*this);
    Ui::Formular_uebersetzen(this);
    // Set again after Formular_uebersetzen has gone over the form, so that these two texts are the
    // ones that stand.
    Tabulator->setTabText(0, T(7304));
    Tabulator->setTabText(1, T(7306));
    const QStringList v = sys::buildVersion().split(u'.');
    versionpanel->setText(T(1001) + v.value(0) + QLatin1Char('.') + v.value(1) + QLatin1Char('.') + v.value(2));
    const QString bild = Bilddatei_oder_gif(Programm::pfad(T(911)));
    // A file that is found but cannot be decoded counts as missing as well, hence the test on the
    // loaded pixmap and not just on the path.
    if (!bild.isEmpty() && !QPixmap(bild).isNull()) {
        Startbild->setPixmap(QPixmap(bild));
        Prognamen->hide();
        Fehlermeldung->hide();
    } else {
        Startbild->hide();
        Prognamen->setText(m_zustand.titel);
        Fehlermeldung->setText(Startbild_fehlt_meldung());
    }
    connect(WWW0, &QPushButton::clicked, this, [this] { WWW_Click(); });
    connect(Mailto, &QPushButton::clicked, this, [this] { Mailto_Click(); });
}

QWidget* Infoform::infoseite_bauen()
{
    // the start picture (or the name and the message why it is missing) and the version
    auto* s1 = new QWidget;
    auto* l1 = new QVBoxLayout(s1);
    Startbild = new QLabel(s1);
    Startbild->setObjectName(QStringLiteral("Startbild"));
    // The picture is stretched to the label without keeping its proportions, and the stretch
    // factor 1 below gives the label the spare height of the page.
    Startbild->setScaledContents(true);
    Startbild->setMinimumSize(320, 200);
    Prognamen = new QLabel(s1);
    Prognamen->setObjectName(QStringLiteral("Prognamen"));
    Fehlermeldung = new QLabel(s1);
    Fehlermeldung->setObjectName(QStringLiteral("Fehlermeldung"));
    Fehlermeldung->setWordWrap(true);
    versionpanel = new QLabel(s1);
    versionpanel->setObjectName(QStringLiteral("versionpanel"));
    versionpanel->setToolTip(T(7313));
    l1->addWidget(Startbild, 1);
    l1->addWidget(Prognamen);
    l1->addWidget(Fehlermeldung);
    l1->addWidget(versionpanel);
    return s1;
}

QWidget* Infoform::kontaktseite_bauen()
{
    // the note with the web page and the mail address
    auto* s2 = new QWidget;
    auto* l2 = new QVBoxLayout(s2);
    // The language text carries its line breaks as a backslash followed by "n"; they become real
    // line breaks here.
    Label2 = new QLabel(T(154).replace(QStringLiteral("\\n"), QStringLiteral("\n")), s2);
    Label2->setObjectName(QStringLiteral("Label2"));
    WWW0 = new QPushButton(T(151), s2);
    WWW0->setObjectName(QStringLiteral("WWW(0)"));
    WWW0->setFlat(true);
    WWW0->setCursor(Qt::PointingHandCursor);
    Mailto = new QPushButton(T(9907), s2);
    Mailto->setObjectName(QStringLiteral("Mailto"));
    Mailto->setFlat(true);
    Mailto->setCursor(Qt::PointingHandCursor);
    l2->addWidget(Label2);
    l2->addWidget(WWW0);
    l2->addWidget(Mailto);
    l2->addStretch();
    return s2;
}

void Infoform::WWW_Click()
{
    // The button's caption is text 151 while the address opened is text 9902, so the two are
    // changed separately. The mail button uses text 9907 for both.
    if (!sys::openUrl(T(9902)))
        Ui::ask(T(7302), Ui::OK, Ui::Warnung, m_zustand.titel);
}

void Infoform::Mailto_Click()
{
    if (!sys::openUrl(QStringLiteral("mailto:") + T(9907)))
        Ui::ask(T(7301), Ui::OK, Ui::Warnung, m_zustand.titel);
}

void Infoform::keyReleaseEvent(QKeyEvent* e)
{
    // The help handler sees the key first, then the base class gets the same event.
    Einfuehrung::hilfe(e);
    QDialog::keyReleaseEvent(e);
}

void Infoform::closeEvent(QCloseEvent* e)
{
    // The position is saved before the base class handles the event, while the window is still on
    // screen.
    Fensterposition_speichern(*this);
    Menue_einstellen(QStringLiteral(" "));
    QDialog::closeEvent(e);
}

}  // namespace ZIVIR1
