/*
 * Lets the user pick a letter template from a list and edit its text. A click only emits
 * vorlageGeklickt with the row; it is left to the receiver to call laden, which brings the
 * template into the editor. m_pfad and the baseline taken by stand_merken belong together: each
 * method that changes the path also renews the baseline, so that geaendert compares the editor
 * with the right text. Listing, loading and clearing block signals, so that they do not look like
 * clicks or typing.
 */
#include "vorlagenseite.h"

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
#include <QComboBox>
#include <QEvent>
#include <QFontDatabase>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QHBoxLayout>
#include <QListWidget>
#include <QVBoxLayout>

namespace ZIVIR1 {

using Sprachemodul::T;

namespace {

// The item role that holds the template's file path; the item's text holds just the name shown.
constexpr int Pfad = Qt::UserRole + 1;

}  // namespace

Vorlagenseite::Vorlagenseite(const Programm::Zustand& zustand, QWidget* parent) : Ui::Eingabeseite(parent)
{
    auto* l2 = new QHBoxLayout(this);
    Artdesschreibens = new QListWidget;
    Artdesschreibens->setObjectName(QStringLiteral("Artdesschreibens"));
    Anschreibenseiten::tipp(zustand, Artdesschreibens, 5007);
    Artdesschreibens->setMaximumWidth(Ui::twipsZuPixel(3600));
    Brieftext = new rtf::RichTextBox;
    Brieftext->setObjectName(QStringLiteral("Brieftext(1)"));
    Anschreibenseiten::tipp(zustand, Brieftext, 5025);
    Toolbar = new Ui::RTF_Leiste;
    Toolbar->setObjectName(QStringLiteral("Toolbar(1)"));
    Ui::RTF_Leiste_verbinden(*Brieftext, *Toolbar);
    auto* rechts2 = new QVBoxLayout;
    rechts2->addWidget(Brieftext, 1);
    rechts2->addWidget(Toolbar, 0, Qt::AlignRight);
    l2->addWidget(Artdesschreibens);
    l2->addLayout(rechts2, 1);

    connect(Artdesschreibens, &QListWidget::itemSelectionChanged, this,
            [this] { emit vorlageGeklickt(Artdesschreibens->currentRow()); });
    // Any change of the text outside a load is reported, with or without the focus.
    connect(Brieftext, &QTextEdit::textChanged, this, &Ui::Eingabeseite::aenderung_melden);
    // The still empty editor is the first baseline, so this stands after the widgets have been
    // made.
    stand_merken();
}

void Vorlagenseite::auflisten(const QString& ordner)
{
    // clear and setCurrentRow can change the selection, which would report a click on a row nobody
    // clicked. The earlier blocking state is put back at the end, in case a caller had already
    // blocked the list.
    const bool alt = Artdesschreibens->blockSignals(true);
    Artdesschreibens->clear();
    for (const Anschreiben::Vorlage& v : Anschreiben::Vorlagen_auflisten(ordner)) {
        auto* i = new QListWidgetItem(v.name);
        i->setData(Pfad, v.datei);
        Artdesschreibens->addItem(i);
    }
    Artdesschreibens->setCurrentRow(-1);
    Artdesschreibens->blockSignals(alt);
}

int Vorlagenseite::anzahl() const
{
    return Artdesschreibens->count();
}

QString Vorlagenseite::name(int zeile) const
{
    const QListWidgetItem* i = zeile >= 0 ? Artdesschreibens->item(zeile) : nullptr;
    return i ? i->text() : QString();
}

// Names are compared exactly, upper and lower case included. Of two equal names the first row
// wins; -1 means there is none.
int Vorlagenseite::zeile_von(const QString& name) const
{
    for (int i = 0; i < Artdesschreibens->count(); ++i)
        if (Artdesschreibens->item(i)->text() == name)
            return i;
    return -1;
}

void Vorlagenseite::zeigen(int zeile)
{
    Anschreibenseiten::zeile_setzen(Artdesschreibens, zeile);
}

bool Vorlagenseite::bereit() const
{
    return Artdesschreibens->isEnabled();
}

void Vorlagenseite::laden(int zeile)
{
    const QListWidgetItem* i = Artdesschreibens->item(zeile);
    if (!i)
        return;
    m_pfad = i->data(Pfad).toString();
    {
        // This blocks the page's own signals, not the editor's: textChanged still reaches
        // aenderung_melden, but no report leaves the page during the load.
        const QSignalBlocker still(this);
        if (!Brieftext->loadFile(m_pfad))
            Brieftext->clear();
    }
    // Without a new baseline after the load, the fresh template would count as changed at once.
    stand_merken();
}

bool Vorlagenseite::geaendert() const
{
    // Text typed while no template is loaded belongs to no file and does not count as a change.
    return !m_pfad.isEmpty() && Ui::Eingabeseite::geaendert();
}

void Vorlagenseite::vergleichswerte(Ui::Seitenwerte& werte) const
{
    werte.emplace_back(QStringLiteral("Brieftext"), db::Value(Brieftext->textRTF()));
}

bool Vorlagenseite::speichern()
{
    // On failure the old baseline stays, so the edit still counts as a change and saving can be
    // tried again.
    if (!Brieftext->saveFile(m_pfad))
        return false;
    stand_merken();
    return true;
}

bool Vorlagenseite::sichern_nach(const QString& pfad) const
{
    return Brieftext->saveFile(pfad);
}

void Vorlagenseite::uebernehmen(const QString& pfad)
{
    // Nothing is read or written here: the caller must have put the editor's text into that file
    // before, for instance with sichern_nach.
    m_pfad = pfad;
    stand_merken();
}

void Vorlagenseite::leeren()
{
    m_pfad.clear();
    {
        const QSignalBlocker still(this);
        Brieftext->clear();
    }
    stand_merken();
}

QString Vorlagenseite::text() const
{
    return Brieftext->textRTF();
}

}  // namespace ZIVIR1
