/*
 * Shows one picture in a scrolling dialog and offers to print it. While the view is open, a shared
 * print callback points at this object and the menu is set to this view's commands; closing undoes
 * both. Closing by button, by right click or by printing ends in done(), which holds the clean-up.
 * Sizes are reckoned in twips and turned into pixels only when they reach a widget.
 */
#include "einzelbildform.h"

#include "bilderregeln.h"

#include "main/druck/druckausgabeform.h"
#include "main/core/befehlsstatus.h"
#include "main/core/bilder.h"
#include "main/core/container.h"
#include "main/core/fenster_aufrufen.h"

#include "base/dateienmodul.h"
#include "base/datenbankmodul.h"
#include "base/sprachemodul.h"
#include "sys/gehalten.h"
#include "sys/paths.h"
#include "sys/textzahl.h"
#include "ui/ui.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QVBoxLayout>

namespace ZIVIR1 {

namespace {

using Sprachemodul::T;

int px(int twips)
{
    return Ui::twipsZuPixel(twips);
}
int tw(int pixel)
{
    return Ui::pixelZuTwips(pixel);
}

}  // namespace

Einzelbildform::Einzelbildform(qint64 n, QWidget* eltern) : QDialog(eltern)
{
    setWindowTitle(T(20902));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    setWindowFlag(Qt::WindowMinimizeButtonHint, false);
    setSizeGripEnabled(true);
    // Narrow margins: the window's allowance around the picture is small.
    auto* lay = new QVBoxLayout(this);
    lay->setContentsMargins(4, 4, 4, 4);
    lay->setSpacing(4);
    lay->addWidget(ansicht_bauen(), 1);
    lay->addLayout(knoepfe_bauen());

    // The picture has to be read first: the print button's state and the window size both depend
    // on m_bild.
    bild_laden(n);
    drucken_anbieten();
    groesse_anpassen();
}

QScrollArea* Einzelbildform::ansicht_bauen()
{
    ViewPort = new QScrollArea(this);
    ViewPort->setObjectName(QStringLiteral("ViewPort"));
    // The label keeps the size bild_laden gives it, so a picture larger than the view gets scroll
    // bars instead of being squeezed.
    ViewPort->setWidgetResizable(false);
    Bild = new QLabel;
    Bild->setObjectName(QStringLiteral("Bild"));
    Bild->setScaledContents(false);
    ViewPort->setWidget(Bild);
    // A right click on the picture closes the view.
    ViewPort->viewport()->installEventFilter(this);
    // The label covers only the picture; the filter on the viewport catches clicks on the free
    // area beside it.
    Bild->installEventFilter(this);
    return ViewPort;
}

QHBoxLayout* Einzelbildform::knoepfe_bauen()
{
    auto* knoepfe = new QHBoxLayout;
    Drucken = new QPushButton(this);
    Drucken->setObjectName(QStringLiteral("Drucken"));
    Schliessen = new QPushButton(T(2403), this);
    Schliessen->setObjectName(QStringLiteral("Schliessen"));
    knoepfe->addWidget(Drucken);
    knoepfe->addStretch();
    knoepfe->addWidget(Schliessen);
    connect(Schliessen, &QPushButton::clicked, this, &QDialog::accept);
    return knoepfe;
}

void Einzelbildform::bild_laden(qint64 n)
{
    const QString datei = Bilddatei_suchen(n);
    // Without a file m_bild stays null, which later disables printing and makes the picture size 0
    // by 0.
    if (!datei.isEmpty()) {
        m_bild = sys::bildLesen(sys::toSlashes(datei), true);
    }
    if (!m_bild.isNull())
        Bild->setPixmap(QPixmap::fromImage(m_bild));
    // The scroll area does not size the label, so it is done here: a picture of 800 by 600 pixels
    // gives a label of 800 by 600.
    Bild->resize(m_bild.isNull() ? QSize(0, 0) : m_bild.size());
}

void Einzelbildform::drucken_anbieten()
{
    // The print menu's entries of the view: the first one is offered here.
    const std::vector<Druckeintrag> eintraege =
        Druckliste_lesen(Druckliste_datei(), Befehle_des_Fensters(QStringLiteral("Einzelbildform")).code);
    // The button takes the title of the first print entry, or text 20903 when the list is empty.
    Drucken->setText(eintraege.empty() ? T(20903) : textzahl::trim(eintraege.front().titel));
    Drucken->setEnabled(!m_bild.isNull());
    // With the main window shown, the click takes the toolbar's "drucken" command; otherwise it
    // prints directly.
    connect(Drucken, &QPushButton::clicked, this, [this] {
        Hauptrahmen* c = Hauptrahmen::offen();
        if (c && c->angezeigt())
            Toolbar_ButtonClick(QStringLiteral("drucken"));
        else
            drucken();
    });
    // The callback captures this, so it must be cleared before the object goes; done() and the
    // destructor both do that.
    Einzelbild_drucken() = [this] { drucken(); };
    Menue_einstellen(QStringLiteral("Einzelbildform"));
}

void Einzelbildform::groesse_anpassen()
{
    // The window fits the picture within the main window.
    QSize haupt(tw(1280), tw(1024));
    // The limit is the main window's size, else the free area of the primary screen, else the 1280
    // by 1024 pixels set above.
    if (Hauptrahmen* c = Hauptrahmen::offen())
        haupt = QSize(tw(c->groesse().width()), tw(c->groesse().height()));
    else if (QScreen* s = QGuiApplication::primaryScreen())
        haupt = QSize(tw(s->availableGeometry().width()), tw(s->availableGeometry().height()));
    const QSize g = Einzelbild_fenstergroesse(bildTwips(), reserviert().hoehe, haupt);
    const QSize mindestens = Einzelbild_mindestens(QSize(0, 0));
    // The minimum is set before the resize, so a small picture cannot make the window smaller than
    // that.
    setMinimumSize(px(mindestens.width()), px(mindestens.height()));
    resize(px(g.width()), px(g.height()));
    if (QScreen* s = QGuiApplication::primaryScreen()) {
        const QRect a = s->availableGeometry();
        // Centres the window but keeps its corner from going negative. With a free area 1920 wide
        // starting at 0, a window of 800 lands at 560; one of 2000 would land at -40 and is put at
        // 0.
        move(std::max(0, a.x() + (a.width() - width()) / 2), std::max(0, a.y() + (a.height() - height()) / 2));
    }
}

Einzelbildform::~Einzelbildform()
{
    // Covers a view destroyed without passing through done(); the callback would otherwise point
    // at a dead object.
    Einzelbild_drucken() = nullptr;
}

QSize Einzelbildform::bildTwips() const
{
    return m_bild.isNull() ? QSize(0, 0) : QSize(tw(m_bild.width()), tw(m_bild.height()));
}

void Einzelbildform::drucken()
{
    if (m_bild.isNull())
        return;
    // Picture and size are copied to locals, so the print call after done() no longer depends on
    // this object. QImage shares its data, so the copy is cheap.
    const QImage b = m_bild;
    const QSize t = bildTwips();
    // The print-output window is not to stand behind a modal view.
    done(QDialog::Accepted);
    Druckausgabeform::instanz().druckenbild(b, t);
}

bool Einzelbildform::eventFilter(QObject* o, QEvent* e)
{
    if ((o == Bild || o == ViewPort->viewport()) && e->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(e)->button() == Qt::RightButton) {
        accept();
        return true;
    }
    return QDialog::eventFilter(o, e);
}

void Einzelbildform::done(int r)
{
    // The position is saved while the window is still visible, hence before QDialog::done hides
    // it.
    if (isVisible())
        Fensterposition_speichern(*this);
    Einzelbild_drucken() = nullptr;
    // The commands of the window below come back.
    if (Hauptrahmen* c = Hauptrahmen::offen())
        Menue_einstellen(c->aktiverFenstername());
    QDialog::done(r);
}

}  // namespace ZIVIR1
