/*
 * Builds the splash window, puts the start picture or a replacement text into it, and shows
 * progress while the program starts.
 */
#include "startform.h"

#include "einfuehrung.h"

#include "base/programm.h"
#include "base/sprachemodul.h"
#include "sys/paths.h"
#include "sys/sys.h"

#include <QLabel>
#include <QPixmap>
#include <QProgressBar>
#include <QVBoxLayout>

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
}

void Startform::bild_laden(const QString& titel)
{
    const QString bild = Programm::pfad(Sprachemodul::T(911));
    QPixmap p(sys::toSlashes(bild));
    // The second try swaps the last three characters, so "start.bmp" becomes "start.gif"; this
    // counts on a three-letter extension. If neither picture loads, the two labels hidden in the
    // constructor appear instead.
    if (p.isNull())
        p = QPixmap(sys::toSlashes(bild.left(bild.size() - 3) + QStringLiteral("gif")));
    if (!p.isNull()) {
        Startbild->setPixmap(p);
        return;
    }
    Prognamen->setText(titel);
    Prognamen->show();
    Fehlermeldung->setText(Startbild_fehlt_meldung());
    Fehlermeldung->show();
}

void Startform::schritt(const QString& text, int fortschritt)
{
    // A null text or a negative number leaves that part as it is, while an empty but non-null text
    // clears the line.
    if (!text.isNull())
        Fortschrittinfo->setText(text);
    if (fortschritt >= 0)
        fertig->setValue(fortschritt);
    // The start goes on without an event loop: drawn here, but not for every little step.
    if (!isVisible() || (m_gemalt.isValid() && m_gemalt.elapsed() < 40))
        return;
    // repaint() draws at once, whereas update() would wait for an event loop.
    repaint();
    m_gemalt.start();
}

}  // namespace ZIVIR1
