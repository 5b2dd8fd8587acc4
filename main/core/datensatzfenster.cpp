/*
 * Gives record windows their defaults for the record number, the page shown and the list's current
 * row, with a missing control read as 0 and ignored on writing.
 */
#include "datensatzfenster.h"

#include "base/saetze/satz.h"

#include <QTabWidget>

namespace ZIVIR1 {

Datensatzfenster::Datensatzfenster(const QString& name, QWidget* parent) : QWidget(parent)
{
    setObjectName(name);
    setAttribute(Qt::WA_DeleteOnClose, false);
}

qint64 Datensatzfenster::Datenliste_BoundText() const
{
    db::Dynaset* ds = Data_Source();
    // An empty list must throw: nach_loeschen relies on this error to drop the filter.
    if (!ds || ds->eof() || ds->bof())
        throw db::Error{db::ErrNoCurrentRecord, QStringLiteral("Kein aktueller Datensatz.")};
    return Saetze::Satz::nummer(*ds);
}

qint64 Datensatzfenster::satzTag() const
{
    return Satzpanel() ? m_satz : 0;
}

void Datensatzfenster::setSatzTag(qint64 n)
{
    if (Satzpanel())
        m_satz = n;
}

int Datensatzfenster::seite() const
{
    QTabWidget* t = Tabulator();
    return t ? t->currentIndex() : 0;
}

void Datensatzfenster::setSeite(int s)
{
    // A page out of range leaves the current one.
    if (QTabWidget* t = Tabulator())
        if (s >= 0 && s < t->count())
            t->setCurrentIndex(s);
}

}  // namespace ZIVIR1
