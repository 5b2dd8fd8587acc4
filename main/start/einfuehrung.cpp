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
#include <QCloseEvent>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPixmap>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace ZIVIR1 {

namespace {

using Sprachemodul::T;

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

void hilfe(QKeyEvent* e)
{
    if (e->key() == Qt::Key_F1)
        Fenster_aufrufen(QStringLiteral("Hilfe"));
}

}  // namespace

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

Einfuehrungform::Einfuehrungform(Container* hauptfenster, QWidget* parent) : QDialog(parent), m_haupt(hauptfenster)
{
    setObjectName(QStringLiteral("Einfuehrungform"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setFixedSize(Ui::twipsZuPixel(8940), Ui::twipsZuPixel(5640));
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    setPalette(pal);
    backpicture = new QLabel(this);
    backpicture->setObjectName(QStringLiteral("backpicture"));
    backpicture->setScaledContents(true);
    backpicture->setGeometry(rect());
    if (const QString b = Bilddatei_oder_gif(Programm::pfad(T(2410))); !b.isEmpty())
        backpicture->setPixmap(QPixmap(b));
    links_bauen();
    leiste_bauen();
    Einfuehrungstart->setChecked(INI::lesen(QStringLiteral("Ansicht"), "Einfuehrung", "1") == QLatin1String("1"));
    Musik->setChecked(INI::lesen(QStringLiteral("Ansicht"), "Musikstart", "0") != QLatin1String("0"));
    connect(Musik, &QCheckBox::clicked, this, [this] { Musik_Click(); });
    connect(Einfuehrungstart, &QCheckBox::clicked, this, [this] { Einfuehrungstart_MouseUp(); });
    connect(Fensterschliessen, &QPushButton::clicked, this, &QDialog::accept);
}

void Einfuehrungform::links_bauen()
{
    // the five pictures that start the introduction films, each at its place on the background
    const int w = Ui::twipsZuPixel(3000), h = Ui::twipsZuPixel(1500);
    const QPoint orte[6] = {{},
                            {Ui::twipsZuPixel(300), Ui::twipsZuPixel(300)},
                            {width() - w - Ui::twipsZuPixel(200), Ui::twipsZuPixel(300)},
                            {width() - w - Ui::twipsZuPixel(200), Ui::twipsZuPixel(2000)},
                            {Ui::twipsZuPixel(300), Ui::twipsZuPixel(2000)},
                            {Ui::twipsZuPixel(3000), Ui::twipsZuPixel(3700)}};
    for (int i = 1; i <= 5; ++i) {
        Link[i] = new QLabel(this);
        Link[i]->setObjectName(QStringLiteral("Link(%1)").arg(i));
        Link[i]->setGeometry(QRect(orte[i], QSize(w, h)));
        Link[i]->setScaledContents(true);
        Link[i]->setCursor(Qt::PointingHandCursor);
        Link[i]->installEventFilter(this);
        if (const QString b = Bilddatei_oder_gif(Programm::pfad(T(2410 + i))); !b.isEmpty())
            Link[i]->setPixmap(QPixmap(b));
        Link[i]->setVisible(Einfuehrungslink_sichtbar(i));
    }
}

void Einfuehrungform::leiste_bauen()
{
    // the start and music choices and the close button along the bottom edge
    Einfuehrungstart = new QCheckBox(T(2401), this);
    Einfuehrungstart->setObjectName(QStringLiteral("Einfuehrungstart"));
    Einfuehrungstart->setToolTip(T(2402));
    Einfuehrungstart->move(Ui::twipsZuPixel(300), height() - Ui::twipsZuPixel(500));
    Musik = new QCheckBox(T(2405), this);
    Musik->setObjectName(QStringLiteral("Musik"));
    Musik->setToolTip(T(2406));
    Musik->move(Ui::twipsZuPixel(3500), height() - Ui::twipsZuPixel(500));
    Fensterschliessen = new QPushButton(T(2403), this);
    Fensterschliessen->setObjectName(QStringLiteral("Fensterschliessen"));
    Fensterschliessen->setToolTip(T(2404));
    Fensterschliessen->adjustSize();
    Fensterschliessen->move(width() - Fensterschliessen->width() - Ui::twipsZuPixel(200), height() - Ui::twipsZuPixel(550));
}

void Einfuehrungform::Link_Click(int i)
{
    const QString film = Einfuehrungsfilm(i);
    if (Container* c = m_haupt)
        c->musikspielen(0);
    if (film.isEmpty())
        return;
    medienauftrag() = {T(4242), QStringLiteral("\\film\\") + T(2420 + i), film};
    Medienfenster_registrieren();
    Modal_zeigen({QStringLiteral("MCI_Form"), 0, 0, 0});
}

void Einfuehrungform::Musik_Click()
{
    if (Container* c = m_haupt)
        c->musikspielen(Musik->isChecked() ? 1 : 0);
}

void Einfuehrungform::Einfuehrungstart_MouseUp()
{
    INI::schreiben(QStringLiteral("Ansicht"), QStringLiteral("Einfuehrung"),
                   Einfuehrungstart->isChecked() ? QStringLiteral("1") : QStringLiteral("0"));
}

void Einfuehrungform::keyReleaseEvent(QKeyEvent* e)
{
    hilfe(e);
    QDialog::keyReleaseEvent(e);
}

bool Einfuehrungform::eventFilter(QObject* o, QEvent* e)
{
    if (e->type() == QEvent::MouseButtonRelease)
        for (int i = 1; i <= 5; ++i)
            if (o == Link[i]) {
                Link_Click(i);
                return true;
            }
    return QDialog::eventFilter(o, e);
}

QString Neuigkeitendatei()
{
    return sys::toSlashes(Programm::pfad(T(981)));
}
QString Neuigkeitenarchiv()
{
    return sys::toSlashes(Programm::pfad(QStringLiteral("internet/") + T(981)));
}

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
        if (!erstes.isEmpty()) {
            QDir().mkpath(QFileInfo(archiv).absolutePath());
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
    OK->move(Infotext->geometry().right() - OK->width() + 1, Infotext->geometry().bottom() + 1);
}

void Updateinfo::closeEvent(QCloseEvent* e)
{
    Fensterposition_speichern(*this);
    QDialog::closeEvent(e);
}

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
    Tabulator->setTabText(0, T(7304));
    Tabulator->setTabText(1, T(7306));
    const QStringList v = sys::buildVersion().split(u'.');
    versionpanel->setText(T(1001) + v.value(0) + QLatin1Char('.') + v.value(1) + QLatin1Char('.') + v.value(2));
    const QString bild = Bilddatei_oder_gif(Programm::pfad(T(911)));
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
    hilfe(e);
    QDialog::keyReleaseEvent(e);
}

void Infoform::closeEvent(QCloseEvent* e)
{
    Fensterposition_speichern(*this);
    Menue_einstellen(QStringLiteral(" "));
    QDialog::closeEvent(e);
}

void Einfuehrung_registrieren(const Programm::Zustand& zustand)
{
    Dialog_registrieren(QStringLiteral("Einfuehrungform"),
                        [](const Fensteraufruf&) -> QDialog* { return new Einfuehrungform(Container::instanz()); });
    Dialog_registrieren(QStringLiteral("Updateinfo"), [](const Fensteraufruf&) -> QDialog* { return new Updateinfo; });
    Dialog_registrieren(QStringLiteral("Infoform"),
                        [z = &zustand](const Fensteraufruf&) -> QDialog* { return new Infoform(*z); });
}

}  // namespace ZIVIR1
