/*
 * Builds the row of controls for editing a tip and passes the user's actions on as signals. It
 * holds no tip and touches no database: the owning window fills the fields through the setters,
 * reads them back through the getters when it saves, and carries out what the signals ask for.
 * Three of the buttons share one signal and differ only in the number they send.
 */
#include "tip_editierbereich.h"

#include "base/sprachemodul.h"
#include "ui/richtextbox.h"
#include "ui/rtf_leiste.h"

#include <QApplication>
#include <QCloseEvent>
#include <QCollator>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QPixmap>
#include <QStyle>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLineEdit>
#include <QPushButton>

namespace ZIVIR1 {

namespace {

using Sprachemodul::T;

}  // namespace

Tip_editierbereich::Tip_editierbereich(QWidget* parent) : QWidget(parent)
{
    auto* e = new QGridLayout(this);
    Toolbar = new Ui::RTF_Leiste(this);
    Nrbox = new QLineEdit(this);
    Nrbox->setObjectName(QStringLiteral("Nrbox"));
    DBCombo1 = new QComboBox(this);
    DBCombo1->setObjectName(QStringLiteral("DBCombo1"));
    // Editable, so that a tip can be given a topic that is not in the list yet.
    DBCombo1->setEditable(true);
    Zusatzmark = new QCheckBox(this);
    Zusatzmark->setObjectName(QStringLiteral("Zusatzmark"));
    Zusatzmarkinfo = new QLineEdit(this);
    Zusatzmarkinfo->setObjectName(QStringLiteral("Zusatzmarkinfo"));
    Zusatzmarkinfo->setMaxLength(255);
    auto* einfuegen = new QPushButton(QStringLiteral("+"), this);
    auto* ansEnde = new QPushButton(QStringLiteral("\u2193"), this);
    auto* nummern = new QPushButton(QStringLiteral("1..n"), this);
    auto* weg = new QPushButton(QStringLiteral("\u2716"), this);
    auto* bildopen = new QPushButton(T(2151), this);
    bildopen->setObjectName(QStringLiteral("Bildopen"));
    e->addWidget(Toolbar, 0, 0, 1, 6);
    e->addWidget(Nrbox, 1, 0);
    e->addWidget(DBCombo1, 1, 1);
    e->addWidget(Zusatzmark, 1, 2);
    e->addWidget(Zusatzmarkinfo, 1, 3, 1, 3);
    e->addWidget(einfuegen, 2, 0);
    e->addWidget(ansEnde, 2, 1);
    e->addWidget(nummern, 2, 2);
    e->addWidget(weg, 2, 3);
    e->addWidget(bildopen, 2, 4);
    connect(einfuegen, &QPushButton::clicked, this, [this] { emit indel(0); });
    connect(ansEnde, &QPushButton::clicked, this, [this] { emit indel(1); });
    connect(nummern, &QPushButton::clicked, this, [this] { emit indel(2); });
    connect(weg, &QPushButton::clicked, this, &Tip_editierbereich::loeschen);
    connect(bildopen, &QPushButton::clicked, this, &Tip_editierbereich::bildWaehlen);
    // clicked and textEdited report what the user does, not setChecked or setText, so filling the
    // fields from code through setZusatz sends no signal back to the owner.
    connect(Zusatzmark, &QCheckBox::clicked, this, &Tip_editierbereich::markierteGeschaltet);
    connect(Zusatzmarkinfo, &QLineEdit::textEdited, this, &Tip_editierbereich::zusatzBearbeitet);
}

void Tip_editierbereich::mit_text_verbinden(rtf::RichTextBox& text)
{
    Ui::RTF_Leiste_verbinden(text, *Toolbar);
}

QString Tip_editierbereich::nummer() const
{
    return Nrbox->text();
}

void Tip_editierbereich::setNummer(const QString& n)
{
    Nrbox->setText(n);
}

QString Tip_editierbereich::thema() const
{
    // This is the text in the edit field, which need not match an entry of the list.
    return DBCombo1->currentText();
}

void Tip_editierbereich::setThema(const QString& t)
{
    DBCombo1->setCurrentText(t);
}

void Tip_editierbereich::themen_leeren()
{
    // Emptying the list also empties the edit field, so a caller that still needs thema() has to
    // read it before.
    DBCombo1->clear();
}

void Tip_editierbereich::thema_hinzufuegen(const QString& t)
{
    DBCombo1->addItem(t);
}

bool Tip_editierbereich::nur_markierte() const
{
    return Zusatzmark->isChecked();
}

QString Tip_editierbereich::zusatz() const
{
    return Zusatzmarkinfo->text();
}

void Tip_editierbereich::setZusatz(const QString& z)
{
    Zusatzmarkinfo->setText(z);
}

void Tip_editierbereich::leeren()
{
    // Zusatzmark stays as it is, because it filters the whole selection and not one tip: Tipform
    // calls this for each tip it shows, and clearing the mark here would drop the filter. The
    // topic field also keeps its text until setThema is called.
    Nrbox->clear();
    Zusatzmarkinfo->clear();
}

}  // namespace ZIVIR1
