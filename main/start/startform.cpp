/*
 * Draws the start window while the program is busy and no event loop runs. Its labels and bar are
 * made once in the constructor; the name and the note stay hidden until bild_laden gets no
 * picture. Progress goes through schritt, which stores text and value at once but limits how often
 * it repaints.
 */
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

namespace {

// The label starts without a parent; adding it to the window's layout in the constructor hands it
// over to the window.
QLabel* zeile(const char* name)
{
    auto* l = new QLabel;
    l->setObjectName(QLatin1String(name));
    return l;
}

}  // namespace

Startform::Startform()
    : m_startbild(zeile("Startbild")), m_prognamen(zeile("Prognamen")), m_fehlermeldung(zeile("Fehlermeldung")),
      m_version(zeile("Versionpanel")), m_info(zeile("Fortschrittinfo")), m_fertig(new QProgressBar)
{
    setObjectName(QStringLiteral("Startform"));
    setWindowFlags(Qt::SplashScreen);
    auto* l = new QVBoxLayout(this);
    m_fehlermeldung->setWordWrap(true);
    m_fertig->setObjectName(QStringLiteral("fertig"));
    m_fertig->setRange(0, 100);
    m_prognamen->hide();
    m_fehlermeldung->hide();
    for (QWidget* w : std::initializer_list<QWidget*>{m_startbild, m_prognamen, m_fehlermeldung, m_version, m_info, m_fertig})
        l->addWidget(w);
    // accents above capitals ("Öffne") may rise above the font's ascent: room for them
    for (QLabel* z : {m_version, m_info}) {
        const QFontMetrics fm = z->fontMetrics();
        // top() is negative above the baseline: with a top of -14 and an ascent of 12, the margin
        // is 14 - 12 = 2 pixels. A negative result becomes 0.
        const int darueber = -fm.boundingRect(QStringLiteral("\u00C4\u00D6\u00DC\u00C5\u00C9\u00CA")).top() - fm.ascent();
        z->setContentsMargins(0, std::max(0, darueber), 0, 0);
    }
}

QStringList Startform::bilddateien()
{
    const QString bild = sys::toSlashes(Programm::pfad(Sprachemodul::T(911)));
    // Swaps the last three characters, "bild.jpg" becoming "bild.gif", so text 911 must end in a
    // three-letter extension.
    return {bild, bild.left(bild.size() - 3) + QStringLiteral("gif")};
}

void Startform::bild_laden(const QString& titel)
{
    bild_laden(titel, Ui::bild_lesen(bilddateien()));
}

void Startform::bild_laden(const QString& titel, const QImage& bild)
{
    if (!bild.isNull()) {
        m_startbild->setPixmap(QPixmap::fromImage(bild));
        return;
    }
    m_prognamen->setText(titel);
    m_prognamen->show();
    m_fehlermeldung->setText(Startbild_fehlt_meldung());
    m_fehlermeldung->show();
}

void Startform::schritt(const QString& text, int fortschritt)
{
    // The start goes on without an event loop: drawn here, but not for every little step.
    const bool malen = isVisible() && !(m_gemalt.isValid() && m_gemalt.elapsed() < 40);
    // Null and empty differ here: QString() keeps the old text, while QString("") clears it, as
    // the last step of the start does.
    if (!text.isNull())
        m_info->setText(text);
    if (fortschritt >= 0 && fortschritt != m_fertig->value()) {
        // The bar would draw itself at once for each new value.
        m_fertig->setUpdatesEnabled(false);
        m_fertig->setValue(fortschritt);
        m_fertig->setUpdatesEnabled(true);
    }
    // A step within 40 ms of the last drawing is kept in the widgets and appears with the next one
    // drawn.
    if (!malen)
        return;
    repaint();
    m_gemalt.start();
}

void Startform::version_zeigen(const QString& text)
{
    m_version->setText(text);
}

// Nothing in this class shows the bar again afterwards.
void Startform::nur_text(const QString& text)
{
    m_info->setText(text);
    m_fertig->hide();
}

}  // namespace ZIVIR1
