/*
 * Lays out a name field above a rich text box with its formatting toolbar, and hands both contents
 * to the base page as name and value pairs. The constructor creates the controls once;
 * vergleichswerte later reads the same two editors and files the text box under its object name,
 * so a renamed control also renames its entry.
 */
#include "schnelldokumentseite.h"

#include "datenblattschnellseiten.h"

#include "datenblattschnell.h"

#include "genealogy/ereignistext.h"
#include "main/core/anzeige.h"
#include "main/core/hauptrahmen.h"
#include "main/core/verknuepfung_auswahl.h"

#include "base/sprachemodul.h"
#include "sys/textzahl.h"
#include "ui/outlookbar.h"
#include "ui/richtextbox.h"
#include "ui/rtf_leiste.h"
#include "ui/steuerelemente.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>
#include <QStyle>
#include <QToolButton>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QVBoxLayout>

#include <cstddef>

namespace ZIVIR1 {

namespace {

using Sprachemodul::T;

}  // namespace

// ---- The document page ---------------------------------------------------------------------------

Schnelldokumentseite::Schnelldokumentseite(QWidget* parent) : Ui::Eingabeseite(parent)
{
    auto* v = new QVBoxLayout(this);
    Dokumentname = new QLineEdit;
    Dokumentname->setObjectName(QStringLiteral("Dokumentname"));
    Dokumententext = new rtf::RichTextBox;
    Dokumententext->setObjectName(QStringLiteral("Dokumententext"));
    Toolbar = new Ui::RTF_Leiste;
    Toolbar->setObjectName(QStringLiteral("Toolbar"));
    // The toolbar is tied to this one text box, so both must exist before the call.
    Ui::RTF_Leiste_verbinden(*Dokumententext, *Toolbar);
    v->addWidget(Beschriftung(T(7261), Dokumentname));
    v->addWidget(Dokumentname);
    auto* tkopf = new QHBoxLayout;
    tkopf->addWidget(Beschriftung(T(7221), Dokumententext), 1);
    tkopf->addWidget(Toolbar);
    v->addLayout(tkopf);
    v->addWidget(Dokumententext, 1);
}

void Schnelldokumentseite::vergleichswerte(Ui::Seitenwerte& werte) const
{
    Schnellseiten::text_vergleichen(werte, Dokumentname);
    // The RTF source is taken instead of the plain text, so a change of formatting alone also
    // changes the value.
    werte.emplace_back(Dokumententext->objectName(), db::Value(Dokumententext->textRTF()));
}

}  // namespace ZIVIR1
