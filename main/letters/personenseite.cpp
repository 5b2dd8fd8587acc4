/*
 * Builds the page on which persons are searched and picked, with filters for text, dates and sex.
 * It does not query anything: Return in the search field, a filter click or the reset emits
 * filtern, and filterzeile() then gathers the controls' current state into one filter record. A
 * date confirmed with Return takes its own signal, which carries the box's index, and the date
 * methods take that same index. The state lives in the widgets.
 */
#include "personenseite.h"

#include "anschreibenseiten.h"

#include "genealogy/tafeltext.h"
#include "main/core/anzeige.h"
#include "main/core/container.h"
#include "main/core/filterpaare.h"
#include "main/letters/anschreiben.h"
#include "main/records/filterzeile.h"

#include "base/programm.h"
#include "base/sprachemodul.h"
#include "base/zivir1_text.h"
#include "base/saetze/adressen.h"
#include "base/saetze/eintrag.h"
#include "base/saetze/namenszeichen.h"
#include "base/saetze/personen.h"
#include "sys/sys.h"
#include "sys/textzahl.h"
#include "ui/richtextbox.h"
#include "ui/rtf_leiste.h"
#include "ui/steuerelemente.h"
#include "ui/suchzeile.h"
#include "ui/ui.h"

#include <QCheckBox>
#include <QSignalBlocker>
#include <QComboBox>
#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QFontDatabase>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QVBoxLayout>

namespace ZIVIR1 {

using Sprachemodul::T;

Personenseite::Personenseite(const Programm::Zustand& zustand, QWidget* parent) : QWidget(parent)
{
    // One key filter serves the search field and both date boxes; as a child of the page it lives
    // as long as they do.
    auto* filter = new Anschreibenseiten::Tastenfilter(this);
    auto* l1 = new QHBoxLayout(this);
    QGroupBox* filterrahmen = filterrahmen_bauen(*filter);
    const Ui::Suchzeile such = Anschreibenseiten::suchzeile(zustand, 0);
    // Presse and Presse_reset have to be set before liste_bauen puts them into the search row.
    Presse = such.feld();
    Presse->installEventFilter(filter);
    Presse_reset = such.knopf();
    l1->addLayout(liste_bauen(), 1);
    l1->addWidget(filterrahmen, 0, Qt::AlignTop);
    // The list starts disabled. The methods below do not enable it, so that is left to the user of
    // the page.
    Liste_Personen->setEnabled(false);
    suche_verbinden();
}

QVBoxLayout* Personenseite::liste_bauen()
{
    // The search row and the persons.
    auto* links1 = new QVBoxLayout;
    auto* suche1 = new QHBoxLayout;
    Liste_Personen = new QListWidget;
    Liste_Personen->setObjectName(QStringLiteral("Liste_Personen"));
    // With a fixed-pitch font, entries padded with blanks line up in columns.
    Liste_Personen->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    m_auswahl = Auswahlliste(Liste_Personen);
    suche1->addWidget(Presse, 1);
    suche1->addWidget(Presse_reset);
    links1->addLayout(suche1);
    links1->addWidget(Liste_Personen, 1);
    return links1;
}

QGroupBox* Personenseite::filterrahmen_bauen(QObject& tastenfilter)
{
    // The date filters with their period and the sex filters.
    auto* filterrahmen = new QGroupBox;
    filterrahmen->setObjectName(QStringLiteral("Filterrahmen(0)"));
    auto* g1 = new QGridLayout(filterrahmen);
    // Mind the order: paare[0] is the sex pair and paare[1] the date pair, and the loop below
    // picks its boxes by these positions.
    Ui::Filterpaar* const paare[2] = {Geschlechterpaar(Ui::Filterpaar::Regel::EinerBleibt, this),
                                      Lebensdatenpaar(Ui::Filterpaar::Regel::EinerBleibt, this)};
    for (Ui::Filterpaar* p : paare)
        connect(p, &Ui::Filterpaar::geklickt, this, &Personenseite::filtern);
    for (int i = 0; i < 2; ++i) {
        Datumfilter[i] = paare[1]->box(i);
        geschlechtfilter[i] = paare[0]->box(i);
        Presse_Datum[i] = Ui::Datumsbox(Indexname("Presse_Datum", i));
        Presse_Datum[i]->setToolTip(T(1035));
        Presse_Datum[i]->installEventFilter(&tastenfilter);
        // Return in a date box does not emit filtern; the listener gets the index and can deal
        // with the date before it starts a filter run.
        connect(Presse_Datum[i], &QLineEdit::returnPressed, this, [this, i] { emit datumEingegeben(i); });
    }
    // The start state has the first date filter and both sexes checked, the same boxes the reset
    // checks.
    Datumfilter[0]->setChecked(true);
    geschlechtfilter[0]->setChecked(true);
    geschlechtfilter[1]->setChecked(true);
    auto* zeitraum = Beschriftung(T(20414), Presse_Datum[0]);
    g1->addWidget(Datumfilter[0], 0, 0);
    g1->addWidget(Datumfilter[1], 0, 1);
    g1->addWidget(zeitraum, 1, 0, 1, 2);
    g1->addWidget(Presse_Datum[0], 2, 0);
    g1->addWidget(Presse_Datum[1], 2, 1);
    g1->addWidget(geschlechtfilter[0], 3, 0);
    g1->addWidget(geschlechtfilter[1], 3, 1);
    g1->setRowStretch(4, 1);
    return filterrahmen;
}

void Personenseite::suche_verbinden()
{
    connect(Presse, &QLineEdit::returnPressed, this, &Personenseite::filtern);
    connect(Presse_reset, &QAbstractButton::clicked, this, [this] {
        Presse->clear();
        // Box 0 is checked before box 1 is unchecked, so the pair does not pass through a state
        // with both off.
        Datumfilter[0]->setChecked(true);
        Datumfilter[1]->setChecked(false);
        // The dates go back to the constant Programm::Leerdatum, not to an empty text.
        Presse_Datum[0]->setText(Programm::Leerdatum);
        Presse_Datum[1]->setText(Programm::Leerdatum);
        geschlechtfilter[0]->setChecked(true);
        geschlechtfilter[1]->setChecked(true);
        // Emitted last, so a listener that calls filterzeile() reads the values after the reset.
        emit filtern();
    });
    // A choice is a selection (focus alone only moves the current row).
    connect(Liste_Personen, &QListWidget::itemSelectionChanged, this,
            [this] { emit personGeklickt(Liste_Personen->currentRow()); });
    connect(Liste_Personen, &QListWidget::itemDoubleClicked, this, &Personenseite::doppelklick);
}

QString Personenseite::suchtext() const
{
    return Presse->text();
}

void Personenseite::setSuchtext(const QString& t)
{
    // Setting the text does not filter; the caller starts that itself.
    Presse->setText(t);
}

void Personenseite::filterGesetzt()
{
    // The mark is a dynamic property on the reset button; no filter value changes.
    Presse_reset->setProperty("Tag", QStringLiteral("FILTER AKTIV"));
}

Saetze::Personenfilter::Zeile Personenseite::filterzeile() const
{
    // The widgets are read at the time of the call, so text typed but not yet confirmed with
    // Return is included.
    return Filterzeile_lesen(Presse->text(), nullptr, nullptr, geschlechtfilter, Datumfilter, Presse_Datum);
}

QString Personenseite::datum(int i) const
{
    return Presse_Datum[i]->text();
}

void Personenseite::setDatum(int i, const QString& t)
{
    // setText does not emit returnPressed, so a listener of datumEingegeben can write a changed
    // date back without being called again.
    Presse_Datum[i]->setText(t);
}

void Personenseite::datumFokus(int i)
{
    // Takes the index that datumEingegeben carries, so the user can be sent back to the box just
    // left.
    Presse_Datum[i]->setFocus();
}

}  // namespace ZIVIR1
