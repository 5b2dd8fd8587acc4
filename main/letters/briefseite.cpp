/*
 * Builds the letter page and moves text in and out of its three rich-text boxes: the visible
 * letter, which the user can edit, and the hidden head and foot. Head and foot come from a folder,
 * the letter from a template, and the same values then replace the placeholders in the three
 * boxes. The finished texts are read back as RTF. The page keeps its state in its widgets, so a
 * getter returns what they hold at that moment.
 */
#include "briefseite.h"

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
#include <QComboBox>
#include <QEvent>
#include <QFontDatabase>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QVBoxLayout>

namespace ZIVIR1 {

using Sprachemodul::T;

Briefseite::Briefseite(const Programm::Zustand& zustand, QWidget* parent) : QWidget(parent)
{
    auto* l5 = new QVBoxLayout(this);
    Brieftext = new rtf::RichTextBox;
    Brieftext->setObjectName(QStringLiteral("Brieftext(0)"));
    Anschreibenseiten::tipp(zustand, Brieftext, 5025);
    Toolbar = new Ui::RTF_Leiste;
    Toolbar->setObjectName(QStringLiteral("Toolbar(0)"));
    // The toolbar is tied to the letter box alone; head and foot have no formatting controls.
    Ui::RTF_Leiste_verbinden(*Brieftext, *Toolbar);
    l5->addLayout(titelzeile_bauen(zustand));
    Label[1] = Beschriftung(5025, Brieftext);
    Label[1]->setObjectName(QStringLiteral("Label(1)"));
    l5->addWidget(Label[1]);
    l5->addWidget(Brieftext, 1);
    l5->addWidget(Toolbar, 0, Qt::AlignRight);
    kopf_fuss_bauen(*l5);
}

QHBoxLayout* Briefseite::titelzeile_bauen(const Programm::Zustand& zustand)
{
    // the choice to keep the letter as a document, and its title
    Titeltext = new QLineEdit;
    Titeltext->setObjectName(QStringLiteral("Titeltext"));
    Anschreibenseiten::tipp(zustand, Titeltext, 5010);
    Datenbankkopieren = new QCheckBox;
    // The index tells this box apart from Datenbankkopieren(0) on the recipient page.
    Datenbankkopieren->setObjectName(QStringLiteral("Datenbankkopieren(1)"));
    Datenbankkopieren->setChecked(true);
    Label[0] = Beschriftung(5026, Datenbankkopieren);
    Label[0]->setObjectName(QStringLiteral("Label(0)"));
    auto* titelzeile = new QHBoxLayout;
    titelzeile->addWidget(Datenbankkopieren);
    titelzeile->addWidget(Label[0]);
    titelzeile->addWidget(Titeltext, 1);
    return titelzeile;
}

void Briefseite::kopf_fuss_bauen(QVBoxLayout& l5)
{
    // the hidden head and foot texts that frame the letter
    Kopftext = new rtf::RichTextBox;
    Kopftext->setObjectName(QStringLiteral("Kopftext"));
    // A widget hidden explicitly stays hidden when its page is shown, and the layout gives it no
    // space.
    Kopftext->hide();
    Fusstext = new rtf::RichTextBox;
    Fusstext->setObjectName(QStringLiteral("Fusstext"));
    Fusstext->hide();
    l5.addWidget(Kopftext);
    l5.addWidget(Fusstext);
}

QString Briefseite::titel() const
{
    return Titeltext->text();
}

void Briefseite::setTitel(const QString& t)
{
    Titeltext->setText(t);
}

bool Briefseite::alsDokument() const
{
    return Datenbankkopieren->isChecked();
}

void Briefseite::dokument_zeigen(qint64 n)
{
    // The number is kept as text in a dynamic property of the check box; its check mark does not
    // change.
    Datenbankkopieren->setProperty("Tag", QString::number(n));
}

bool Briefseite::vorhanden() const
{
    // Only the letter counts, not head or foot, and a text that trims to nothing counts as no
    // letter.
    return !textzahl::trim(Brieftext->text()).isEmpty();
}

void Briefseite::leeren()
{
    Brieftext->clear();
}

void Briefseite::kopf_fuss_laden(const QString& ordner)
{
    // Both boxes are emptied first, so a file that is not found leaves its box blank instead of
    // keeping the previous text.
    Kopftext->clear();
    Fusstext->clear();
    for (auto [box, datei] : {std::pair{Kopftext, QStringLiteral("1.rtf")}, std::pair{Fusstext, QStringLiteral("2.rtf")}}) {
        const QString pfad = sys::findCaseInsensitive(ordner, datei);
        if (!pfad.isEmpty())
            box->loadFile(pfad);
    }
}

void Briefseite::zusammensetzen(const QString& vorlage, const std::array<QString, 31>& werte)
{
    // The template replaces the whole letter, edits included, and has to be in place before the
    // loop fills it. Head and foot are filled where they stand, so a run with new values needs
    // kopf_fuss_laden first to bring their placeholders back.
    Brieftext->setTextRTF(vorlage);
    for (rtf::RichTextBox* b : {Brieftext, Kopftext, Fusstext})
        Anschreiben::Platzhalter_ersetzen(*b, werte);
}

QString Briefseite::brief() const
{
    return Brieftext->textRTF();
}

QString Briefseite::kopf() const
{
    return Kopftext->textRTF();
}

QString Briefseite::fuss() const
{
    return Fusstext->textRTF();
}

}  // namespace ZIVIR1
