/*
 * Builds the page on which a recipient is picked, and reports the user's actions as signals
 * without querying the list itself. Whoever listens to filtern can read the search text, the
 * source and the two filter values, and fill the list through its selection object. The address
 * shown is loaded separately by number. Changes made by code to the source or the filters do not
 * raise the page's own signals, so a caller that makes them has to refresh the list itself.
 */
#include "empfaengerseite.h"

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

#include <QSignalBlocker>
#include <QEvent>
#include <QFontDatabase>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QVBoxLayout>

namespace ZIVIR1 {

using Sprachemodul::T;

Empfaengerseite::Empfaengerseite(const Programm::Zustand& zustand, QWidget* parent) : QWidget(parent)
{
    auto* filter = new Anschreibenseiten::Tastenfilter(this);
    const Ui::Suchzeile such = Anschreibenseiten::suchzeile(zustand, 1);
    // The search field and its button must exist before liste_bauen, which puts them into its top
    // row.
    Presse = such.feld();
    Presse->installEventFilter(filter);
    Presse_reset = such.knopf();
    auto* l4 = new QHBoxLayout(this);
    l4->addLayout(liste_bauen(zustand), 1);
    l4->addWidget(filterrahmen_bauen(zustand), 0, Qt::AlignTop);
    suche_verbinden();
}

QVBoxLayout* Empfaengerseite::liste_bauen(const Programm::Zustand& zustand)
{
    // The search row, the addresses, the copy choice and the address with its note.
    auto* links4 = new QVBoxLayout;
    auto* suche4 = new QHBoxLayout;
    Liste_Adressen = new QListWidget;
    Liste_Adressen->setObjectName(QStringLiteral("Liste_Adressen"));
    // The selection object starts without a list and is bound here, once the widget exists.
    m_auswahl = Auswahlliste(Liste_Adressen);
    Datenbankkopieren = new QCheckBox(T(38200));
    Datenbankkopieren->setObjectName(QStringLiteral("Datenbankkopieren(0)"));
    Datenbankkopieren->setChecked(true);
    Anschreibenseiten::tipp(zustand, Datenbankkopieren, 5022);
    suche4->addWidget(Presse, 1);
    suche4->addWidget(Presse_reset);
    links4->addLayout(suche4);
    links4->addWidget(Liste_Adressen, 1);
    links4->addWidget(Datenbankkopieren);
    auto* vorschau = new QHBoxLayout;
    // Box 0 takes the address and box 1 its note; their tips are texts 5020 and 5021.
    for (int i = 0; i < 2; ++i) {
        Adressentexte[i] = new rtf::RichTextBox;
        Adressentexte[i]->setObjectName(Indexname("Adressentexte", i));
        Adressentexte[i]->setReadOnly(true);
        Adressentexte[i]->setFixedHeight(Ui::twipsZuPixel(2000));
        Anschreibenseiten::tipp(zustand, Adressentexte[i], 5020 + i);
        vorschau->addWidget(Adressentexte[i]);
    }
    links4->addLayout(vorschau);
    return links4;
}

QGroupBox* Empfaengerseite::filterrahmen_bauen(const Programm::Zustand& zustand)
{
    // The source of the addresses and the bank's kind and country filters.
    auto* filterrahmen4 = new QGroupBox;
    filterrahmen4->setObjectName(QStringLiteral("Filterrahmen(1)"));
    auto* g4 = new QGridLayout(filterrahmen4);
    const int quellen[2] = {5032, 5033};
    const int filtertexte[2] = {4531, 4533};
    // Each pass makes one source button and one filter. The buttons take rows 0 and 1 across both
    // columns, the filters rows 2 and 3: for i = 1 the button is in row 1, the caption and combo
    // box in row 3.
    for (int i = 0; i < 2; ++i) {
        adressenquelle[i] = new QRadioButton(T(quellen[i]));
        adressenquelle[i]->setObjectName(Indexname("adressenquelle", i));
        ArtGebietfiltern[i] = new QComboBox;
        ArtGebietfiltern[i]->setObjectName(Indexname("ArtGebietfiltern", i));
        ArtGebietfiltern[i]->setMinimumContentsLength(16);
        Anschreibenseiten::tipp(zustand, ArtGebietfiltern[i], 4506 + i);
        g4->addWidget(adressenquelle[i], i, 0, 1, 2);
        g4->addWidget(Beschriftung(T(filtertexte[i]), ArtGebietfiltern[i]), 2 + i, 0);
        g4->addWidget(ArtGebietfiltern[i], 2 + i, 1);
        // clicked comes from the user and not from setChecked, so quelle_setzen can be called in
        // answer to quelleGeklickt without setting it off again.
        connect(adressenquelle[i], &QRadioButton::clicked, this, [this, i] { emit quelleGeklickt(i); });
        connect(ArtGebietfiltern[i], &QComboBox::activated, this, [this, i] {
            if (ArtGebietfiltern[i]->isEnabled())
                emit filtern();
        });
    }
    // The empty fifth row takes the spare height and keeps the controls together at the top.
    g4->setRowStretch(4, 1);
    adressenquelle[0]->setChecked(true);
    return filterrahmen4;
}

void Empfaengerseite::suche_verbinden()
{
    connect(Presse, &QLineEdit::returnPressed, this, &Empfaengerseite::filtern);
    // Setting an index by code does not emit activated, so a reset asks for one filter run, after
    // the three fields are back to their start.
    connect(Presse_reset, &QAbstractButton::clicked, this, [this] {
        Presse->clear();
        ArtGebietfiltern[0]->setCurrentIndex(0);
        ArtGebietfiltern[1]->setCurrentIndex(0);
        emit filtern();
    });
    // A click that changes the selection also reaches the itemClicked handler below, so
    // adresseGeklickt can come twice for one row; a listener has to bear the repeat. The row is -1
    // when the list has no current row.
    connect(Liste_Adressen, &QListWidget::itemSelectionChanged, this,
            [this] { emit adresseGeklickt(Liste_Adressen->currentRow()); });
    // A click on the row that is already current (the first one on entering the page) chooses it too.
    connect(Liste_Adressen, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* i) { emit adresseGeklickt(Liste_Adressen->row(i)); });
    connect(Liste_Adressen, &QListWidget::itemDoubleClicked, this, &Empfaengerseite::doppelklick);
}

void Empfaengerseite::filterwerte_laden(db::Database* bank)
{
    // Entries are appended without clearing the boxes, so this is meant to run once for a page.
    // Without a bank each box gets a single blank entry, which leaves index 0 valid for the reset.
    for (int i = 0; i < 2; ++i) {
        if (!bank) {
            ArtGebietfiltern[i]->addItem(QStringLiteral(" "));
            continue;
        }
        // The error is caught for each filter on its own: if one column cannot be read, that box
        // gets the blank entry and the other is still filled.
        try {
            ArtGebietfiltern[i]->addItems(Anschreiben::Adressen_werte(*bank, Saetze::Adressen::filterspalte(i != 0)));
        } catch (const db::Error&) {
            ArtGebietfiltern[i]->addItem(QStringLiteral(" "));
        }
    }
}

QString Empfaengerseite::suchtext() const
{
    return Presse->text();
}

void Empfaengerseite::setSuchtext(const QString& t)
{
    Presse->setText(t);
}

QString Empfaengerseite::filterwert(int i) const
{
    return ArtGebietfiltern[i]->currentText();
}

int Empfaengerseite::quelle() const
{
    // The bank is the fallback: 0 is also returned if neither button is checked.
    return adressenquelle[1]->isChecked() ? 1 : 0;
}

void Empfaengerseite::quelle_setzen(int i)
{
    // The two buttons share a parent and exclude each other, so checking one unchecks the other.
    adressenquelle[i]->setChecked(true);
    const bool bank = i == 0;
    // The box is only hidden. Its check mark stays, so adresseKopieren() still reports it while
    // the own addresses are chosen; ask quelle() as well.
    Datenbankkopieren->setVisible(bank);
    // For the own addresses the filters also go back to their first entry, so filterwert() does
    // not return a leftover choice from the bank.
    for (QComboBox* c : ArtGebietfiltern) {
        c->setEnabled(bank);
        if (!bank)
            c->setCurrentIndex(0);
    }
}

bool Empfaengerseite::adresseKopieren() const
{
    return Datenbankkopieren->isChecked();
}

void Empfaengerseite::anschrift_zeigen(db::Database* d, qint64 n)
{
    // Both boxes are emptied before anything can fail. No database, number 0, an unknown number or
    // a database error thus leaves them blank rather than showing the previous address; the error
    // is not passed on.
    Adressentexte[0]->clear();
    Adressentexte[1]->clear();
    if (!d || n == 0)
        return;
    try {
        const std::optional<Saetze::Adressen::Anschrift> a = Saetze::Adressen::anschrift(*d, n);
        if (!a)
            return;
        Ui::RTF_laden(*Adressentexte[0], a->adresse);
        Ui::RTF_laden(*Adressentexte[1], a->memo);
    } catch (const db::Error&) {
    }
}

QString Empfaengerseite::anschrift() const
{
    // Returns the plain text of the address box, without formatting and without the note.
    return Adressentexte[0]->text();
}

}  // namespace ZIVIR1
