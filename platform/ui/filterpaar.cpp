/*
 * Builds the two check boxes and keeps them in step. A click first changes the box itself; the
 * handler then passes both states through nach_klick, writes the result back with setzen and only
 * then emits geklickt, so receivers read settled states.
 */
#include "filterpaar.h"

#include <QCheckBox>

namespace Ui {

Filterpaar::Filterpaar(const QString& text0, const QString& text1, const QString& name, Regel regel, QObject* parent)
    : QObject(parent), regel_(regel)
{
    setObjectName(name);
    const QString texte[2] = {text0, text1};
    for (int i = 0; i < 2; ++i) {
        QCheckBox* b = new QCheckBox(texte[i]);
        b->setObjectName(QStringLiteral("%1(%2)").arg(name).arg(i));
        // The boxes belong to the window whose layout takes them; until then to the pair.
        connect(this, &QObject::destroyed, b, [b] {
            if (!b->parent())
                delete b;
        });
        // clicked comes from the user and not from setChecked, so the setzen call in here does not
        // start the handler again.
        connect(b, &QCheckBox::clicked, this, [this, i] {
            const auto z = nach_klick(regel_, {an(0), an(1)}, i);
            setzen(z[0], z[1]);
            emit geklickt(i);
        });
        boxen_[size_t(i)] = b;
    }
}

bool Filterpaar::an(int i) const
{
    return boxen_[size_t(i)]->isChecked();
}

void Filterpaar::setzen(bool an0, bool an1)
{
    boxen_[0]->setChecked(an0);
    boxen_[1]->setChecked(an1);
}

std::array<bool, 2> Filterpaar::nach_klick(Regel regel, std::array<bool, 2> zustand, int i)
{
    switch (regel) {
    case Regel::Frei: break;
    case Regel::EinerBleibt:
        // With only box 0 checked, a click on it leaves {false, false}; i is 0, so the result is
        // {false, true}.
        if (!zustand[0] && !zustand[1])
            zustand[size_t(i == 0 ? 1 : 0)] = true;
        break;
    case Regel::Einer: zustand = {i == 0, i == 1}; break;
    case Regel::HoechstensEiner: zustand[size_t(1 - i)] = false; break;
    }
    return zustand;
}

}  // namespace Ui
