// The parts the letter wizard's pages share: the list of persons or addresses of pages 1 and 4,
// the tooltips, list rows, search lines and the key filter of their boxes.
#pragma once

#include "db/db.h"
#include "genealogy/kern_abfrage.h"
#include "ui/suchzeile.h"

#include <QObject>
#include <QString>

namespace Programm {
struct Zustand;
}

class QEvent;
class QListWidget;
class QWidget;

namespace ZIVIR1 {

namespace Anschreibenseiten {

// The tooltip of the text number when the short help is on.
void tipp(const Programm::Zustand& z, QWidget* w, int nummer);
// The number of the row (0 when there is none), the row of the number (-1 when none).
qint64 zeilenwert(const QListWidget* l, int zeile);
int zeile_mit(const QListWidget* l, qint64 n);
// Makes the row current without signals.
void zeile_setzen(QListWidget* l, int zeile);
// The search line i of the pages.
Ui::Suchzeile suchzeile(const Programm::Zustand& z, int i);

// Drops ' { and } from typed text (the key filter of the search and date boxes).
class Tastenfilter : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* o, QEvent* e) override;
};

}  // namespace Anschreibenseiten

// A list of persons or addresses with their numbers: the part pages 1 and 4 share.
class Auswahlliste {
public:
    explicit Auswahlliste(QListWidget* liste) : m_liste(liste) {}
    // Fills the list from the query (persons without call-name markers); the current row is the
    // one of waehlen, else the first. The list is enabled again when filled.
    void fuellen(db::Database* d, const Abfrage& a, bool personen, qint64 waehlen);
    qint64 wert(int zeile) const;
    qint64 gewaehlt() const;
    int zeile() const;
    int zeile_von(qint64 n) const;
    // Makes the row of n current without a click; gesperrt: the list is disabled meanwhile.
    void zeigen(qint64 n, bool gesperrt = false);
    bool bereit() const;
    // The main status bar: count, number, created and changed of the current row.
    void status() const;

private:
    QListWidget* m_liste;
};

}  // namespace ZIVIR1
