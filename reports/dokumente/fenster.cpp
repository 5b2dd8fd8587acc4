/*
 * Runs the document report's selection window on top of the shared Listen::Auswahl. The
 * constructor loads the event kinds, then builds the filter controls and the two previews, and
 * reads the picture folder last. Afterwards the window is driven by signals: a click in either
 * list leads to vorschau(), which finds the picture file and shows it, while Enter in a date box
 * leads to datum_enter(), which refilters once both dates hold.
 */
#include "fenster.h"

#include "dokumente.h"

#include "reports/lists/zusatz.h"

#include "reportframe/allgemein.h"
#include "reportframe/fenster.h"
#include "reportframe/kontext.h"
#include "reportframe/modul.h"
#include "reportframe/suche.h"

#include "base/benutzer.h"
#include "base/bilddatei.h"
#include "base/dateienmodul.h"
#include "base/datenbankmodul.h"
#include "base/ini.h"
#include "base/saetze/bilder.h"
#include "base/saetze/dokumente.h"
#include "base/sprachemodul.h"
#include "sys/textzahl.h"
#include "ui/uebersetzen.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QListWidget>
#include <QVBoxLayout>

namespace Dokumente {

using Sprachemodul::T;

Fenster::Fenster(const QString& eigenerOrdner, Datenbankmodul::Offen& offen, QWidget* parent)
    : Listen::Auswahl(eigenerOrdner, offen, Dokumente::bericht(), parent)
{
    Modul::allgemein().ereignis_art_laden(offen);
    filter_bauen();
    vorschauen_bauen();
    Ui::Formular_uebersetzen(Zusatz);
    groesse_festlegen();
    bilderordner_ = bilderordner_lesen();
}

void Fenster::filter_bauen()
{
    // The filter reads the switches and the type list through this each time it runs. They are
    // created only further down, so it must not run before filter_bauen() has finished.
    setFilter([this](const QString& muster, const QString& von, const QString& bis) {
        Filter x;
        x.muster = muster;
        x.von = von;
        x.bis = bis;
        x.dokumentdatum = Datumfilter[0]->isChecked();
        x.aenderungsdatum = Datumfilter[1]->isChecked();
        x.art = Modul::gewaehlte_art(*Ereignis_art_liste);
        return abfrage(x);
    });
    Ereignis_art_liste = Listen::artenliste(*this, 21509, 507);
    Datumfilter[0] = Listen::filterschalter(*this, QStringLiteral("Datumfilter_0"), 21516, 265);
    Datumfilter[1] = Listen::filterschalter(*this, QStringLiteral("Datumfilter_1"), 21507, 266);
}

void Fenster::vorschauen_bauen()
{
    // Beside the record list and beside the print list; hidden, each keeps its room.
    for (int i = 0; i < 2; ++i) {
        bild[i] = Listen::bildvorschau(this, QStringLiteral("bild_%1").arg(i), QSize(167, 116));
        QSizePolicy p = bild[i]->sizePolicy();
        p.setRetainSizeWhenHidden(true);
        bild[i]->setSizePolicy(p);
        bild[i]->hide();
        Neben[i]->addWidget(bild[i]);
        Neben[i]->addStretch(1);
    }
    connect(liste, &QListView::clicked, this, [this](const QModelIndex& i) {
        // The row serves as an index into datensaetze(), so the list has to show the records in
        // that order; the bound check drops a click on a row without a record.
        if (i.isValid() && i.row() < int(datensaetze().size()))
            vorschau(0, datensaetze()[size_t(i.row())].nummer);
    });
    connect(Druckliste, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* it) { vorschau(1, it->data(Qt::UserRole).toLongLong()); });
}

QString Fenster::bilderordner_lesen()
{
    // Two settings with fallbacks: the CD-ROM entry falls back to the drive found, the Bilder
    // entry to a subfolder of that. With neither set and "D:" as the drive, the result is
    // "D:\Bilder".
    const QString ini = Modul::kontext().programmIni();
    const QString cd =
        INI::ini_lesen(ini, QStringLiteral("Verzeichnisse"), QStringLiteral("CD-ROM"), Dateienmodul::CD_Laufwerk());
    return INI::ini_lesen(ini, QStringLiteral("Verzeichnisse"), QStringLiteral("Bilder"), cd + QStringLiteral("\\Bilder"));
}

void Fenster::vorschau(int i, qint64 nummer)
{
    if (i < 0 || i > 1)
        return;
    db::Database& kd = *m_offen.kd;
    // 0 means there is no picture, and the picture record is then not looked up at all.
    const qint64 b = Saetze::Dokumente::bild(kd, nummer);
    const std::optional<Saetze::Bilder::Ablage> a = b == 0 ? std::nullopt : Saetze::Bilder::ablage(kd, b);
    if (!a) {
        bild[i]->hide();
        return;
    }
    // The search starts in the folder of the stored path with the trimmed file name; bilderordner_
    // is the second place.
    QString pfad =
        Dateienmodul::Datei_suchen(Dateienmodul::Verzeichnis_von_Pfad(a->pfad) + textzahl::trim(a->datei), bilderordner_, 0);
    // A window kept on top would hide the question whether to clear the file.
    bool losgelassen = false;
    // The callback writes to a local variable by reference, so it may run only while eintragen()
    // is still on the stack. The flag makes sure the window is put back on top only if it was
    // really released.
    Bilddatei::eintragen(kd, b, pfad, T(bericht().leerTitel), [this, &losgelassen] {
        obenHalten(false);
        losgelassen = true;
    });
    if (losgelassen)
        obenHalten(true);
    Listen::vorschau_datei(bild[i], pfad, false);
    bild[i]->show();
}

void Fenster::datum_enter(int)
{
    // Both boxes are checked whichever one Enter was pressed in, so the argument is unused. An
    // invalid date returns before filtern(), and the list keeps its present content.
    for (int k = 0; k < 2; ++k) {
        const Modul::Datumseingabe e = Modul::datum_eingeben(Presse_Datum[k]->text());
        // Setting the text moves the cursor and clears the undo history, hence only when
        // completion changed something.
        if (e.text != Presse_Datum[k]->text())
            Presse_Datum[k]->setText(e.text);
        if (!e.gueltig) {
            Benutzer::melden(T(91), Benutzer::KeinSymbol, Modul::kontext().titel);
            Presse_Datum[k]->setFocus();
            return;
        }
    }
    filtern();
}

}  // namespace Dokumente
