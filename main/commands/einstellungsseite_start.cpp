/*
 * Supplies the start page's special controls: an editable number list, five radio buttons for the
 * menu style and a button that resets the tips. zeigen and wert carry the list's text and the
 * chosen button's index to and from the setting. The short help box works differently: a click
 * changes the shared program state at once, so the value from before is kept in m_kurzhilfe and
 * verwerfen puts it back.
 */
#include "einstellungsseite_start.h"
#include "einstellungsspalten.h"

#include "main/tipps/tipps.h"

#include "base/programm.h"
#include "base/sprachemodul.h"
#include "sys/textzahl.h"
#include "ui/ui.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QPushButton>
#include <QRadioButton>

#include <algorithm>

namespace ZIVIR1 {

using Sprachemodul::T;
using A = Einstellungsart;

EinstellungsseiteStart::EinstellungsseiteStart(const QString& ini, Programm::Zustand& zustand, QWidget* parent)
    : Einstellungsseite(0, ini, zustand, parent), m_kurzhilfe(zustand.kurzhilfe)
{
    bauen();
    // clicked comes from the user's action and not from setChecked, so filling the page leaves the
    // program state alone.
    if (auto* k = qobject_cast<QCheckBox*>(feld(QStringLiteral("Kurzhilfestart"))))
        connect(k, &QCheckBox::clicked, this, [this](bool an) { this->zustand().kurzhilfe = an ? 1 : 0; });
}

QWidget* EinstellungsseiteStart::seitenfeld_bauen(const Einstellung& e, QFormLayout& f)
{
    if (e.art == A::Liste)
        return liste_bauen(e, f);
    if (e.art == A::Menues)
        menues_bauen(f);
    // Reached for Menues too, after its buttons are made: no single widget holds that value, so
    // there is none to return.
    return nullptr;
}

QWidget* EinstellungsseiteStart::liste_bauen(const Einstellung& e, QFormLayout& f)
{
    auto* l = new QComboBox;
    l->setObjectName(e.feld);
    // Being editable, the list can show a stored number it does not offer, such as 5;
    // setCurrentText would ignore that in a fixed list.
    l->setEditable(true);
    l->addItems({QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4"), QStringLiteral("6"),
                 QStringLiteral("8"), QStringLiteral("10")});
    f.addRow(Einstellungsbeschriftung(e.text, l), l);
    return l;
}

void EinstellungsseiteStart::menues_bauen(QFormLayout& f)
{
    const QString texte[5] = {T(2302), T(2299), T(2260), T(2303), T(38201)};
    for (int i = 0; i < 5; ++i) {
        Menuansicht[i] = new QRadioButton(Ui::ohneKuerzel(texte[i]));
        Menuansicht[i]->setObjectName(QStringLiteral("Menuansicht(%1)").arg(i));
        // Radio buttons exclude one another when they share a parent, which adding them to the
        // same form brings about.
        f.addRow(Menuansicht[i]);
    }
}

void EinstellungsseiteStart::anfuegen(Einstellungsspalten& spalten)
{
    Tippreset = new QPushButton(Ui::ohneKuerzel(T(2105)));
    Tippreset->setObjectName(QStringLiteral("Tippreset"));
    spalten.rahmen(2256)->addRow(Tippreset);
    connect(Tippreset, &QPushButton::clicked, this, &EinstellungsseiteStart::Tippreset_Click);
}

bool EinstellungsseiteStart::zeigen(const Einstellung& e, const QString& wert)
{
    if (e.art == A::Liste) {
        if (auto* l = qobject_cast<QComboBox*>(feld(e.feld)))
            l->setCurrentText(wert);
        return true;
    }
    if (e.art == A::Menues) {
        // The limit keeps the index inside the array of five: a stored "7" selects button 4, a
        // "-2" button 0.
        Menuansicht[std::clamp(textzahl::ganz(textzahl::val(wert)), 0, 4)]->setChecked(true);
        return true;
    }
    return false;
}

std::optional<QString> EinstellungsseiteStart::wert(const Einstellung& e) const
{
    if (e.art == A::Liste) {
        if (auto* l = qobject_cast<QComboBox*>(feld(e.feld)))
            return l->currentText();
        return std::nullopt;
    }
    if (e.art == A::Menues) {
        for (int i = 0; i < 5; ++i)
            if (Menuansicht[i]->isChecked())
                return QString::number(i);
        return std::nullopt;
    }
    return std::nullopt;
}

void EinstellungsseiteStart::Tippreset_Click()
{
    // Takes effect at once, and verwerfen does not undo it.
    Tipps_zuruecksetzen(Tipdatenbank(zustand().sprache), ini());
    Ui::ask(T(2075), Ui::OK, Ui::Information, meldungstitel());
}

void EinstellungsseiteStart::verwerfen()
{
    zustand().kurzhilfe = m_kurzhilfe;
}

}  // namespace ZIVIR1
