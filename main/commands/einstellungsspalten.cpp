/*
 * Lays out a settings page as two equally wide columns and hands out titled frames by text number,
 * reusing a frame already made for that number.
 */
#include "einstellungsspalten.h"

#include "base/sprachemodul.h"
#include "ui/ui.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace ZIVIR1 {

using Sprachemodul::T;

Einstellungsspalten::Einstellungsspalten(QWidget* seite)
{
    auto* spalten = new QHBoxLayout(seite);
    for (QVBoxLayout*& s : m_spalte) {
        s = new QVBoxLayout;
        spalten->addLayout(s, 1);
    }
}

QFormLayout* Einstellungsspalten::rahmen(int text)
{
    if (auto* f = m_rahmen.value(text))
        return f;
    auto* box = new QGroupBox(text ? Ui::ohneKuerzel(T(text)) : QString());
    auto* f = new QFormLayout(box);
    f->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
    m_rahmen.insert(text, f);
    // The new frame is already counted, hence the minus one: the first goes left, the second
    // right, the third left.
    m_spalte[(m_rahmen.size() - 1) % 2]->addWidget(box);
    return f;
}

void Einstellungsspalten::abschliessen()
{
    // The stretch pushes the frames to the top, so this belongs after the last new frame.
    for (QVBoxLayout* s : m_spalte)
        s->addStretch();
}

QLabel* Einstellungsbeschriftung(int text, QWidget* buddy)
{
    auto* l = new QLabel(Ui::ohneKuerzel(T(text)));
    l->setBuddy(buddy);
    return l;
}

}  // namespace ZIVIR1
