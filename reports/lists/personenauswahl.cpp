/*
 * Builds the person variant of the selection window by adding filter checks to the base window's
 * extra row and giving the base a filter function. When the base filters, that function reads the
 * checks through wahl and turns them into a query with personenabfrage. The two free functions
 * create the sex and date checks and run the caller's filter callback after a click.
 */
#include "personenauswahl.h"

#include "zusatz.h"

#include "reportframe/allgemein.h"
#include "reportframe/modul.h"

#include "base/datenbankmodul.h"
#include "base/saetze/personen.h"
#include "base/sprachemodul.h"
#include "ui/filterpaar.h"
#include "ui/uebersetzen.h"

#include <QCheckBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QListWidget>
#include <QPixmap>

namespace Listen {

Personenauswahl::Personenauswahl(const QString& eigenerOrdner, Datenbankmodul::Offen& offen, Bericht bericht, QWidget* parent)
    : Auswahl(eigenerOrdner, offen, std::move(bericht), parent)
{
    // The sheets and calendars print the kinds' names and icons.
    Modul::allgemein().ereignis_art_laden(offen);
    // The pattern and dates passed in replace those that wahl reads from the boxes. wahl
    // dereferences the checks, which are created further down, so this function must not run
    // before they exist.
    setFilter([this](const QString& muster, const QString& von, const QString& bis) {
        Personenwahl w = wahl();
        w.muster = muster;
        w.von = von;
        w.bis = bis;
        return personenabfrage(w);
    });
    auto* z = static_cast<QHBoxLayout*>(Zusatz->layout());
    nachsoundex = filterschalter(*this, QStringLiteral("nachsoundex"), 121, 122);
    Filtermarker = filterschalter(*this, QStringLiteral("Filtermarker"), 123, 124);
    z->addSpacing(12);
    geschlechtschecks(Zusatz, z, geschlechtfilter, [this] { filtern(); });
    z->addSpacing(12);
    datumschecks(Zusatz, z, Datumfilter, [this] { filtern(); });
    z->addStretch(1);
    // The checks carry text numbers as tool tips, so this has to come after they are all in the
    // row.
    Ui::Formular_uebersetzen(Zusatz);
    // Both lists show whole list names, the death dates at their end included; a row longer
    // than the list is shortened inside its names, so that its dates stay to be read.
    listenbreite(Saetze::Personen::laengster_listname(*m_offen.kd));
    for (QListView* l : {liste, static_cast<QListView*>(Druckliste)}) {
        l->setUniformItemSizes(true);
        l->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        l->setTextElideMode(Qt::ElideMiddle);
    }
    groesse_festlegen();
    // Clearing the date checks by code emits no clicked signal, so datumfilter_klick does not
    // switch birth or death on again and no filter run starts for each of them.
    zusatzZuruecksetzen = [this](bool) {
        for (QCheckBox* c : Datumfilter)
            c->setChecked(false);
        for (QCheckBox* c : geschlechtfilter)
            c->setChecked(false);
    };
}

// auchMarkierung, lebt and gewaehlt keep their defaults, because this window has no controls for
// them.
Personenwahl Personenauswahl::wahl() const
{
    Personenwahl w;
    w.muster = Presse->text();
    w.von = Presse_Datum[0]->text();
    w.bis = Presse_Datum[1]->text();
    w.soundex = nachsoundex->isChecked();
    w.markiert = Filtermarker->isChecked();
    for (int i = 0; i < 2; ++i)
        w.geschlecht[size_t(i)] = geschlechtfilter[i]->isChecked();
    for (int i = 0; i < 3; ++i)
        w.datum[size_t(i)] = Datumfilter[i]->isChecked();
    return w;
}

void Personenauswahl::changeEvent(QEvent* e)
{
    Auswahl::changeEvent(e);
    // A proband changed in the main program meanwhile is used by the next print.
    if (e->type() == QEvent::ActivationChange && isActiveWindow() && !lauf().laeuft) {
        // Qt sends ActivationChange on losing activation too, hence the isActiveWindow test.
        // During a run nothing is loaded, so the records of one print share the same proband.
        Modul::proband_laden(m_offen);
    }
}

void geschlechtschecks(QWidget* eltern, QBoxLayout* zeile, QCheckBox* (&c)[2], const std::function<void()>& filtern)
{
    const char* zeichen[2] = {"Mann", "Frau"};
    const int tips[2] = {108, 111};
    auto* paar =
        new Ui::Filterpaar(QString(), QString(), QStringLiteral("geschlechtfilter"), Ui::Filterpaar::Regel::Einer, eltern);
    // The callback is copied into the connection, so the caller's function object may be a
    // temporary.
    QObject::connect(paar, &Ui::Filterpaar::geklickt, eltern, [filtern] { filtern(); });
    for (int i = 0; i < 2; ++i) {
        c[i] = paar->box(i);
        c[i]->setObjectName(QStringLiteral("geschlechtfilter_%1").arg(i));
        c[i]->setToolTip(QString::number(tips[i]));
        c[i]->setAccessibleName(Sprachemodul::T(tips[i]));
        auto* sign = new QLabel(eltern);
        // A key without an entry in Quellenimage yields a null image, which leaves the label
        // empty.
        sign->setPixmap(QPixmap::fromImage(Modul::allgemein().Quellenimage.value(QLatin1String(zeichen[i]))));
        sign->setToolTip(QString::number(tips[i]));
        sign->setBuddy(c[i]);
        zeile->addWidget(c[i]);
        zeile->addWidget(sign);
    }
}

void datumschecks(QWidget* eltern, QBoxLayout* zeile, QCheckBox* (&c)[3], const std::function<void()>& filtern)
{
    const int tips[3] = {105, 106, 107};
    for (int i = 0; i < 3; ++i) {
        c[i] = new QCheckBox(Sprachemodul::T(41004 + i), eltern);
        c[i]->setObjectName(QStringLiteral("Datumfilter_%1").arg(i));
        c[i]->setToolTip(QString::number(tips[i]));
        zeile->addWidget(c[i]);
        // The array is captured by reference, so it must live as long as the checks can be
        // clicked; a window's member array fits, a local one does not. The setChecked calls below
        // do not emit clicked, so the handler does not call itself and filters once per click,
        // after the pair's rule has been applied.
        QObject::connect(c[i], &QCheckBox::clicked, eltern, [&c, i, filtern] {
            std::array<bool, 3> s{};
            for (int k = 0; k < 3; ++k)
                s[size_t(k)] = c[k]->isChecked();
            s = datumfilter_klick(s, i);
            for (int k = 0; k < 3; ++k)
                c[k]->setChecked(s[size_t(k)]);
            filtern();
        });
    }
}

}  // namespace Listen
