#include "startform.h"

#include "einfuehrung.h"

#include "base/programm.h"
#include "base/sprachemodul.h"
#include "sys/paths.h"
#include "sys/sys.h"
#include "ui/vorladen.h"

#include <QFontMetrics>
#include <QLabel>
#include <QPixmap>
#include <QProgressBar>
#include <QVBoxLayout>

#include <algorithm>

namespace ZIVIR1 {

Startform::Startform()
{
    setObjectName(QStringLiteral("Startform"));
    setWindowFlags(Qt::SplashScreen);
    auto* l = new QVBoxLayout(this);
    Startbild = new QLabel;
    Prognamen = new QLabel;
    Fehlermeldung = new QLabel;
    Fehlermeldung->setWordWrap(true);
    Versionpanel = new QLabel;
    Fortschrittinfo = new QLabel;
    fertig = new QProgressBar;
    fertig->setRange(0, 100);
    Prognamen->hide();
    Fehlermeldung->hide();
    for (QWidget* w : std::initializer_list<QWidget*>{Startbild, Prognamen, Fehlermeldung, Versionpanel, Fortschrittinfo, fertig})
        l->addWidget(w);
    // accents above capitals ("Öffne") may rise above the font's ascent: room for them
    for (QLabel* z : {Versionpanel, Fortschrittinfo}) {
        const QFontMetrics fm = z->fontMetrics();
        const int darueber = -fm.boundingRect(QStringLiteral("\u00C4\u00D6\u00DC\u00C5\u00C9\u00CA")).top() - fm.ascent();
        z->setContentsMargins(0, std::max(0, darueber), 0, 0);
    }
}

QStringList Startform::bilddateien()
{
    const QString bild = sys::toSlashes(Programm::pfad(Sprachemodul::T(911)));
    return {bild, bild.left(bild.size() - 3) + QStringLiteral("gif")};
}

void Startform::bild_laden(const QString& titel)
{
    bild_laden(titel, Ui::bild_lesen(bilddateien()));
}

void Startform::bild_laden(const QString& titel, const QImage& bild)
{
    if (!bild.isNull()) {
        Startbild->setPixmap(QPixmap::fromImage(bild));
        return;
    }
    Prognamen->setText(titel);
    Prognamen->show();
    Fehlermeldung->setText(Startbild_fehlt_meldung());
    Fehlermeldung->show();
}

void Startform::schritt(const QString& text, int fortschritt)
{
    // The start goes on without an event loop: drawn here, but not for every little step.
    const bool malen = isVisible() && !(m_gemalt.isValid() && m_gemalt.elapsed() < 40);
    if (!text.isNull())
        Fortschrittinfo->setText(text);
    if (fortschritt >= 0 && fortschritt != fertig->value()) {
        // The bar would draw itself at once for each new value.
        fertig->setUpdatesEnabled(false);
        fertig->setValue(fortschritt);
        fertig->setUpdatesEnabled(true);
    }
    if (!malen)
        return;
    repaint();
    m_gemalt.start();
}

}  // namespace ZIVIR1
