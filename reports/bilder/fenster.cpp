/*
 * Adds the picture filter and two picture previews to the shared selection window. The switches
 * feed the query through the function given to setFilter. Bild_laden fills both previews: index 0
 * follows the record list, index 1 the print list. The overridden print-list commands let the base
 * class change the list first and then bring the previews into line, so they must look up
 * positions after the base call.
 */
#include "fenster.h"

#include "bilder.h"

#include "reports/lists/zusatz.h"

#include "base/datenbankmodul.h"
#include "base/saetze/bilder.h"
#include "ui/uebersetzen.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListView>
#include <QListWidget>
#include <QVBoxLayout>

namespace Bilder {

Fenster::Fenster(const QString& eigenerOrdner, Datenbankmodul::Offen& offen, QWidget* parent)
    : Listen::Auswahl(eigenerOrdner, offen, Bilder::bericht(), parent)
{
    filter_bauen();
    vorschauen_bauen();
    // The switches and previews must exist by now, since translation works on finished widgets.
    // The preview labels are translated one by one because they sit in the layouts beside the
    // lists, not in Zusatz.
    Ui::Formular_uebersetzen(Zusatz);
    for (QLabel* b : Bild)
        Ui::Formular_uebersetzen(b);
    groesse_festlegen();
    signale_verbinden();
}

void Fenster::filter_bauen()
{
    // The function reads the switches when it runs, so it must not run before the three switches
    // below have been created.
    setFilter([this](const QString& muster, const QString& von, const QString& bis) {
        Filter x;
        x.muster = muster;
        x.von = von;
        x.bis = bis;
        x.bilddatum = Datumfilter[0]->isChecked();
        x.aenderungsdatum = Datumfilter[1]->isChecked();
        x.markiert = Filtermarker->isChecked();
        return abfrage(x);
    });
    Filtermarker = Listen::filterschalter(*this, QStringLiteral("Filtermarker"), 123, 124);
    Datumfilter[0] = Listen::filterschalter(*this, QStringLiteral("Datumfilter_0"), 21602, 432);
    Datumfilter[1] = Listen::filterschalter(*this, QStringLiteral("Datumfilter_1"), 21507, 48);
    static_cast<QHBoxLayout*>(Zusatz->layout())->addStretch(1);
}

void Fenster::vorschauen_bauen()
{
    // 2505 x 1740 and 2505 x 1710 twips.
    Bild[0] = Listen::bildvorschau(this, QStringLiteral("Bild_0"), QSize(167, 116), 435);
    // 15 twips make one pixel here: 2505 / 15 = 167 and 1710 / 15 = 114, against 1740 / 15 = 116
    // for the first box.
    Bild[1] = Listen::bildvorschau(this, QStringLiteral("Bild_1"), QSize(167, 114), 435);
    for (int i = 0; i < 2; ++i) {
        Neben[i]->addWidget(Bild[i]);
        Neben[i]->addStretch(1);
    }
}

// The selection model belongs to the model the list has at this moment. The list needs its model
// before this call, and setting another one later would cut the link from key moves to the
// preview.
void Fenster::signale_verbinden()
{
    // The menu's reset and the reset button: both date switches off, the mark kept.
    zusatzZuruecksetzen = [this](bool) {
        Datumfilter[0]->setChecked(false);
        Datumfilter[1]->setChecked(false);
    };
    // A key or a click in the record list shows the current record's picture.
    connect(liste->selectionModel(), &QItemSelectionModel::currentChanged, this, [this] { Bild_laden(aktuell(), 0); });
    // A click on the row that is already current changes no selection, so the click needs its own
    // connection to load the picture again.
    connect(liste, &QListView::clicked, this, [this] { Bild_laden(aktuell(), 0); });
    connect(Druckliste, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* it) { Bild_laden(it->data(Qt::UserRole).toLongLong(), 1); });
}

qint64 Fenster::aktuell() const
{
    const int r = liste->currentIndex().row();
    // Without a current row the index is -1 and the result 0, which Bild_laden ignores, so the
    // preview keeps its picture.
    return r >= 0 && r < int(datensaetze().size()) ? datensaetze()[size_t(r)].nummer : 0;
}

void Fenster::Bild_laden(qint64 counter, int index)
{
    if (counter == 0 || index < 0 || index > 1)
        return;
    if (!Saetze::Bilder::vorhanden(*m_offen.kd, counter))
        return;
    Listen::vorschau_laden(m_offen, Bild[index], counter, true);
}

void Fenster::hinzufuegen(int zeile)
{
    if (zeile < 0 || zeile >= int(datensaetze().size()))
        return;
    const qint64 n = datensaetze()[size_t(zeile)].nummer;
    // A record already in the print list is not added twice, and the current row and the preview
    // stay as they are.
    if (druckliste().position(n) >= 0)
        return;
    Listen::Auswahl::hinzufuegen(zeile);
    // The position is looked up again because the record has one only after the base class has
    // added it.
    Druckliste->setCurrentRow(druckliste().position(n));
    Bild_laden(n, 1);
}

void Fenster::alle_auswaehlen()
{
    Listen::Auswahl::alle_auswaehlen();
    // The base call may leave the list empty, and front() below needs at least one entry.
    if (druckliste().leer())
        return;
    Druckliste->setCurrentRow(0);
    Bild_laden(druckliste().eintraege().front().nummer, 1);
}

void Fenster::druckliste_leeren()
{
    Listen::Auswahl::druckliste_leeren();
    Bild[1]->clear();
}

void Fenster::druckliste_entfernen(int i)
{
    if (i < 0 || i >= druckliste().anzahl())
        return;
    Listen::Auswahl::druckliste_entfernen(i);
    // The print-list preview is cleared only with the last entry, when no picture can belong to
    // the list any more.
    if (druckliste().leer())
        Bild[1]->clear();
    else
        Bild_laden(aktuell(), 0);
}

}  // namespace Bilder
