/*
 * Builds the two input fields of a source and reports their current contents to the base page,
 * which Quellenfrm asks for changes before it saves.
 */
#include "quellenseite.h"

#include "quellenfrm.h"

#include "glossar.h"

#include "base/benutzer.h"
#include "base/sprachemodul.h"
#include "reportframe/fenster.h"

#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QStyle>
#include <QToolButton>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QVBoxLayout>

namespace Bibliothek {

using Sprachemodul::T;

Quellenseite::Quellenseite(QWidget* parent) : Ui::Eingabeseite(parent)
{
    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    auto* tl = new QLabel(T(45027), this);
    Quellentitel = new QLineEdit(this);
    Quellentitel->setObjectName(QStringLiteral("Quellentitel"));
    // With a buddy set, a mnemonic in the label's text moves the focus to the field.
    tl->setBuddy(Quellentitel);
    auto* xl = new QLabel(T(45026), this);
    Quellentext = new QPlainTextEdit(this);
    Quellentext->setObjectName(QStringLiteral("Quellentext"));
    Quellentext->setToolTip(T(45026));
    xl->setBuddy(Quellentext);
    l->addWidget(tl);
    l->addWidget(Quellentitel);
    l->addWidget(xl);
    l->addWidget(Quellentext, 1);
}

void Quellenseite::vergleichswerte(Ui::Seitenwerte& werte) const
{
    // A field has to be listed here to count as edited; a change in a field left out would not
    // lead to a save.
    werte.emplace_back(QStringLiteral("Titel"), db::Value(Quellentitel->text()));
    werte.emplace_back(QStringLiteral("Text"), db::Value(Quellentext->toPlainText()));
}

}  // namespace Bibliothek
