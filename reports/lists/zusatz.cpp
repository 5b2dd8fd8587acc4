/*
 * Builds the extra filter controls of list reports and their picture previews. The list and the
 * check boxes are put into a row the caller supplies, and a user's choice or click runs the
 * filter. Both preview functions, by picture record and by file, end in vorschau_bild, which fits
 * the picture into the box or empties it.
 */
#include "zusatz.h"

#include "auswahl.h"

#include "reportframe/allgemein.h"
#include "reportframe/modul.h"

#include "sys/gehalten.h"
#include "sys/textzahl.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QPixmap>

#include <algorithm>

namespace Listen {

QComboBox* artenliste(Auswahl& w, int beschriftung, int tip)
{
    // The Zusatz row must already have a QHBoxLayout; the cast does not check it.
    auto* z = static_cast<QHBoxLayout*>(w.zusatz()->layout());
    auto* l = new QLabel(QString::number(beschriftung), w.zusatz());
    l->setProperty("Tag", beschriftung);
    auto* c = new QComboBox(w.zusatz());
    c->setObjectName(QStringLiteral("Ereignis_art_liste"));
    c->setToolTip(QString::number(tip));
    QFont f(QStringLiteral("Arial"));
    f.setPointSizeF(8.25);
    c->setFont(f);
    l->setBuddy(c);
    c->addItem(QStringLiteral("         "), -1);
    for (const auto& [text, index] : Modul::allgemein().arten_nach_namen())
        c->addItem(text, index);
    // Has to follow the filling, because a combo box selects the first item added to it by itself.
    c->setCurrentIndex(-1);
    z->addWidget(l);
    z->addWidget(c, 1);
    QObject::connect(c, &QComboBox::activated, &w, &Auswahl::filtern);
    return c;
}

QCheckBox* filterschalter(Auswahl& w, const QString& name, int beschriftung, int tip)
{
    return filterschalter(w.zusatz(), static_cast<QBoxLayout*>(w.zusatz()->layout()), name, beschriftung, tip,
                          [&w] { w.filtern(); });
}

QCheckBox* filterschalter(QWidget* eltern, QBoxLayout* zeile, const QString& name, int beschriftung, int tip,
                          const std::function<void()>& filtern)
{
    auto* c = new QCheckBox(QString::number(beschriftung), eltern);
    c->setObjectName(name);
    c->setProperty("Tag", beschriftung);
    c->setToolTip(QString::number(tip));
    zeile->addWidget(c);
    // The function is copied into the handler, so the caller's may be a temporary. clicked does
    // not fire on setChecked, so setting the box from code starts no filter.
    QObject::connect(c, &QCheckBox::clicked, eltern, [filtern] { filtern(); });
    return c;
}

QLabel* bildvorschau(QWidget* eltern, const QString& name, QSize groesse, int tip)
{
    auto* l = new QLabel(eltern);
    l->setObjectName(name);
    l->setFixedSize(groesse);
    l->setFrameShape(QFrame::Box);
    l->setAlignment(Qt::AlignCenter);
    if (tip > 0)
        l->setToolTip(QString::number(tip));
    return l;
}

namespace {

bool vorschau_bild(QLabel* box, const QImage& img, bool strecken)
{
    if (img.isNull()) {
        box->clear();
        return false;
    }
    // The inner size leaves out the frame: with 98 x 98 inside, a picture of 200 x 100 becomes 98
    // x 49, or 98 x 98 when stretched.
    const QSize innen = box->contentsRect().size();
    box->setPixmap(
        QPixmap::fromImage(img.scaled(innen, strecken ? Qt::IgnoreAspectRatio : Qt::KeepAspectRatio, Qt::SmoothTransformation)));
    return true;
}

}  // namespace

bool vorschau_laden(Datenbankmodul::Offen& offen, QLabel* box, qint64 bild, bool strecken)
{
    Modul::bild_laden(offen, bild);
    // Bild_original is shared, so for a number of 0 or less an empty image is passed instead of
    // whatever it holds.
    return vorschau_bild(box, bild > 0 ? Modul::allgemein().Bild_original : QImage(), strecken);
}

bool vorschau_datei(QLabel* box, const QString& datei, bool strecken)
{
    return vorschau_bild(box, datei.isEmpty() ? QImage() : sys::bildLesen(datei, true), strecken);
}

}  // namespace Listen
