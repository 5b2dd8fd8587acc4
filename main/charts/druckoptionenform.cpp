/*
 * Lets the user choose how a chart or gallery page is printed. The constructor builds the
 * controls, fills them from the stored options of the matching window and connects the signals
 * last. OK reads the controls back through optionen, stores them, and turns them into print
 * settings kept both in the dialog and in letzte_druckeinstellungen. For charts, the INI key
 * Vorschau tells the caller afterwards whether the dialog was confirmed.
 */
#include "druckoptionenform.h"

#include "druckoptionen.h"

#include "base/dateienmodul.h"
#include "main/druck/druckermodul.h"
#include "base/ini.h"
#include "base/programm.h"
#include "base/sprachemodul.h"
#include "sys/textzahl.h"
#include "ui/fenster.h"
#include "ui/ui.h"

#include <QAction>
#include <QCoreApplication>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QPainter>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QToolBar>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace Flowchart {

Druckoptionenform::Druckoptionenform(Aufrufer* fenster, bool galerie, QWidget* parent)
    : QDialog(parent), fenster_(fenster), galerie_(galerie)
{
    setWindowTitle(Sprachemodul::Text_holen(4780));
    auto* alles = new QVBoxLayout(this);
    titel_bauen(*alles);
    schalter_bauen(*alles);
    cmdOK = new QPushButton(Sprachemodul::Text_holen(7321), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdOK->setToolTip(Sprachemodul::Text_holen(4796));
    cmdCancel = new QPushButton(Sprachemodul::Text_holen(57), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    alles->addLayout(knopfzeile(cmdOK, cmdCancel));

    // Selects the INI section, so charts and galleries keep separate options; it does not depend
    // on the window passed in.
    const QString name = galerie ? QStringLiteral("Galerieform") : QStringLiteral("Stammbaumform");
    optionen_zeigen(druckoptionen_lesen(name));
    // Reset on opening, so a cancelled chart dialog leaves "0"; OK writes "1". Galleries do not
    // touch the key.
    if (!galerie)
        INI::schreiben(QStringLiteral("Stammbaumform_Drucken"), "Vorschau", QStringLiteral("0"));
    verbinden(name);
}

void Druckoptionenform::titel_bauen(QVBoxLayout& alles)
{
    // The header layout, the document title and the page label.
    Titelformatierung = new QComboBox(this);
    Titelformatierung->setObjectName(QStringLiteral("Titelformatierung"));
    Titelformatierung->setToolTip(Sprachemodul::Text_holen(4781));
    alles.addWidget(Titelformatierung);
    // Titel(0) is the document title, filled later from the window; Titel(1) is the page label and
    // starts as "Seiten:". Their tool tips are texts 4782 and 4783.
    for (int i = 0; i < 2; ++i) {
        Titel[i] = new QLineEdit(i == 0 ? QString() : QStringLiteral("Seiten:"), this);
        Titel[i]->setObjectName(QStringLiteral("Titel(%1)").arg(i));
        Titel[i]->setToolTip(Sprachemodul::Text_holen(4782 + i));
        alles.addWidget(Titel[i]);
    }
}

void Druckoptionenform::schalter_bauen(QVBoxLayout& alles)
{
    // Each row holds the address of a member pointer, so the loop can create the box and store it
    // in its field. The fields are uninitialised until then, so this has to run before
    // optionen_zeigen.
    struct Schalter {
        QCheckBox** feld;
        const char* name;
        int text;
    };
    const Schalter schalter[] = {{&Rahmendrucken, "Rahmendrucken", 4784},     {&Hintergrundfarbe, "Hintergrundfarbe", 4786},
                                 {&Hintergrundbild, "Hintergrundbild", 4788}, {&Bilder, "Bilder", 4790},
                                 {&Fuellfarben, "Fuellfarben", 4792},         {&Schattendrucken, "Schattendrucken", 4794}};
    for (const Schalter& s : schalter) {
        *s.feld = new QCheckBox(Sprachemodul::Text_holen(s.text), this);
        (*s.feld)->setObjectName(QLatin1String(s.name));
        alles.addWidget(*s.feld);
    }
    // Pictures, fills and shadows have no keys and start on.
    for (QCheckBox* c : {Bilder, Fuellfarben, Schattendrucken})
        c->setChecked(true);
}

void Druckoptionenform::optionen_zeigen(const Druckoptionen& o)
{
    Rahmendrucken->setChecked(o.rahmen);
    Hintergrundfarbe->setChecked(o.hintergrundfarbe);
    Hintergrundbild->setChecked(o.hintergrundbild);
    // The title comes from the window, or is empty without one; the document title in the options
    // read is not used, as it is never stored.
    Titel[0]->setText(fenster_ ? fenster_->Titel() : QString());
    // texts 1200-1204 hold the chart dialog's German entries and their translations
    for (int i = 0; i < 5; ++i)
        Titelformatierung->addItem(Sprachemodul::Text_holen(1200 + i));
    // Needs the five entries added above; druckoptionen_lesen keeps the index within 0 to 4.
    Titelformatierung->setCurrentIndex(o.titel);
    // Called by hand because the combo box signal is not connected yet at this point.
    titelwahl();
}

void Druckoptionenform::verbinden(const QString& name)
{
    connect(Titelformatierung, &QComboBox::currentIndexChanged, this, &Druckoptionenform::titelwahl);
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
    // The window name is captured by value, because the constructor's string is gone by the time
    // the button is pressed.
    connect(cmdOK, &QPushButton::clicked, this, [this, name] {
        const Druckoptionen o = optionen();
        druckoptionen_schreiben(name, o);
        einstellungen_ = druckeinstellungen(o);
        // a gallery page is one sheet
        einstellungen_.onePage = galerie_;
        // Copied after onePage is set, so the shared settings match those of this dialog.
        letzte_druckeinstellungen() = einstellungen_;
        // Both the window and its chart may be null here.
        if (fenster_ && fenster_->FC())
            fenster_->FC()->clearSelection();
        if (!galerie_)
            INI::schreiben(QStringLiteral("Stammbaumform_Drucken"), "Vorschau", QStringLiteral("1"));
        accept();
    });
}

// Layout 0 locks both texts, layout 1 opens the title alone, and layouts 2 to 4 open the title and
// the page label.
void Druckoptionenform::titelwahl()
{
    const int i = Titelformatierung->currentIndex();
    Titel[0]->setEnabled(i != 0);
    Titel[1]->setEnabled(i > 1);
}

Druckoptionen Druckoptionenform::optionen() const
{
    Druckoptionen o;
    // A combo box without a selection gives -1, which becomes layout 0.
    o.titel = std::max(0, Titelformatierung->currentIndex());
    // Both texts are taken even while their fields are disabled, so with layout 0 they are still
    // passed on.
    o.dokument = Titel[0]->text();
    o.seiten = Titel[1]->text();
    o.rahmen = Rahmendrucken->isChecked();
    o.hintergrundfarbe = Hintergrundfarbe->isChecked();
    o.hintergrundbild = Hintergrundbild->isChecked();
    o.bilder = Bilder->isChecked();
    o.farbverlauf = Fuellfarben->isChecked();
    o.schatten = Schattendrucken->isChecked();
    return o;
}

}  // namespace Flowchart
