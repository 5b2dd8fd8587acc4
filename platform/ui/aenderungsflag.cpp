/*
 * Holds one flag and emits geaendert only when its value really changes; widgets passed to binden
 * are enabled or disabled with it.
 */
#include "aenderungsflag.h"

#include <QPointer>
#include <QWidget>

namespace Ui {

void Aenderungsflag::setzen(bool an)
{
    if (an == m_gesetzt)
        return;
    m_gesetzt = an;
    emit geaendert(an);
}

void Aenderungsflag::binden(QWidget* knopf)
{
    QPointer<QWidget> k(knopf);
    knopf->setEnabled(m_gesetzt);
    connect(this, &Aenderungsflag::geaendert, knopf, [k](bool an) {
        if (k)
            k->setEnabled(an);
    });
}

}  // namespace Ui
