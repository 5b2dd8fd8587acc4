#include "fenster.h"

#include "dokumente.h"

#include "reports/lists/zusatz.h"

#include "reportframe/allgemein.h"
#include "reportframe/modul.h"

#include "base/datenbankmodul.h"
#include "base/saetze/dokumente.h"
#include "ui/uebersetzen.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLayout>
#include <QListView>
#include <QListWidget>

namespace Dokumente {

Fenster::Fenster(const QString& eigenerOrdner, QWidget* parent) : Listen::Auswahl(eigenerOrdner, Dokumente::bericht(), parent)
{
    Modul::allgemein().ereignis_art_laden();
    setFilter([this](const QString& muster, const QString& von, const QString& bis) {
        Filter x;
        x.muster = muster;
        x.von = von;
        x.bis = bis;
        x.dokumentdatum = Datumfilter[0]->isChecked();
        x.aenderungsdatum = Datumfilter[1]->isChecked();
        x.art = Ereignis_art_liste->currentIndex() >= 0 ? Ereignis_art_liste->currentData().toInt() : -1;
        return abfrage(x);
    });
    Ereignis_art_liste = Listen::artenliste(*this, 21509, 507);
    Datumfilter[0] = Listen::filterschalter(*this, QStringLiteral("Datumfilter_0"), 21516, 265);
    Datumfilter[1] = Listen::filterschalter(*this, QStringLiteral("Datumfilter_1"), 21507, 266);
    for (int i = 0; i < 2; ++i) {
        bild[i] = Listen::bildvorschau(Zusatz, QStringLiteral("bild_%1").arg(i), QSize(64, 64));
        bild[i]->hide();
        Zusatz->layout()->addWidget(bild[i]);
    }
    connect(liste, &QListView::clicked, this, [this](const QModelIndex& i) {
        if (i.isValid() && i.row() < int(datensaetze().size()))
            vorschau(0, datensaetze()[size_t(i.row())].nummer);
    });
    connect(Druckliste, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* it) { vorschau(1, it->data(Qt::UserRole).toLongLong()); });
    Ui::Formular_uebersetzen(Zusatz);
}

void Fenster::vorschau(int i, qint64 nummer)
{
    if (i < 0 || i > 1)
        return;
    const qint64 b = Saetze::Dokumente::bild(*Datenbankmodul::offen().kd, nummer);
    if (b == 0) {
        bild[i]->hide();
        return;
    }
    Listen::vorschau_laden(bild[i], b, false);
    bild[i]->show();
}

}  // namespace Dokumente
