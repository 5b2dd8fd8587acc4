/*
 * Fills and reads the list boxes in which the letter pages offer persons or addresses. A row
 * carries its record number in an item role and is found again by that number, so the text shown
 * plays no part in the choice. Filling and selecting by program run with the list's signals
 * blocked, so these changes do not come back to the pages as clicks. Auswahlliste applies the free
 * functions for rows to the one list it was given.
 */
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

#include <QCheckBox>
#include <QSignalBlocker>
#include <QComboBox>
#include <QFontDatabase>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <QEvent>
#include <QKeyEvent>
#include <QListWidget>

namespace ZIVIR1 {

using Sprachemodul::T;

namespace {

// Roles beside Schluesselrolle: fuellen stores the created and changed dates here and status reads
// them back, so the status bar needs no further query.
constexpr int Erfasst = Qt::UserRole + 1;
constexpr int Geaendert = Qt::UserRole + 2;

}  // namespace

namespace Anschreibenseiten {

void tipp(const Programm::Zustand& z, QWidget* w, int nummer)
{
    if (z.kurzhilfe == 1)
        w->setToolTip(T(nummer));
}

qint64 zeilenwert(const QListWidget* l, int zeile)
{
    // The test for a negative row covers a list without a current row (-1); item() yields null
    // past the end, so both cases end in 0.
    const QListWidgetItem* i = zeile >= 0 ? l->item(zeile) : nullptr;
    return i ? i->data(Schluesselrolle).toLongLong() : 0;
}

int zeile_mit(const QListWidget* l, qint64 n)
{
    // The search runs from the top, so of several rows with the same number the first is found.
    for (int i = 0; i < l->count(); ++i)
        if (l->item(i)->data(Schluesselrolle).toLongLong() == n)
            return i;
    return -1;
}

void zeile_setzen(QListWidget* l, int zeile)
{
    // The former state is put back rather than plain false, so a caller that had blocked the
    // signals already keeps them blocked. Row -1 leaves the list without a current row.
    const bool alt = l->blockSignals(true);
    l->setCurrentRow(zeile);
    l->blockSignals(alt);
}

Ui::Suchzeile suchzeile(const Programm::Zustand& z, int i)
{
    // The field's tooltip depends on the short help, that of its reset button does not.
    return Ui::Suchzeile({.name = Indexname("Presse", i),
                          .knopfname = Indexname("Presse_reset", i),
                          .tipp = z.kurzhilfe == 1 ? T(1600) : QString(),
                          .knopftipp = T(1601)});
}

bool Tastenfilter::eventFilter(QObject* o, QEvent* e)
{
    if (e->type() == QEvent::KeyPress) {
        // Keys without text, such as arrows, give -1 and pass. For the others the code of the
        // first character is tested, and returning true below keeps the key from the box.
        int taste = static_cast<QKeyEvent*>(e)->text().isEmpty() ? -1 : static_cast<QKeyEvent*>(e)->text().at(0).unicode();
        if (taste > 0 && Taste_pruefen(taste) == 0)
            return true;
    }
    return QObject::eventFilter(o, e);
}

}  // namespace Anschreibenseiten

void Auswahlliste::fuellen(db::Database* d, const Abfrage& a, bool personen, qint64 waehlen)
{
    // Until the current row is set the list stays silent and disabled, and bereit() reports false.
    const bool alt = m_liste->blockSignals(true);
    m_liste->setEnabled(false);
    m_liste->clear();
    if (d) {
        try {
            // persons' list names are shown without call-name markers
            const Saetze::Listenanzeige anzeige = personen ? Saetze::listenanzeige(*d) : Saetze::Listenanzeige{};
            intern::Zeilen(*d, a.sql, a.werte, [&](const db::Dynaset& ds) {
                const Saetze::Datierter_eintrag z =
                    personen ? Saetze::Personen::listeneintrag(ds, anzeige) : Saetze::Adressen::listeneintrag(ds);
                auto* i = new QListWidgetItem(z.text);
                i->setData(Schluesselrolle, z.nummer);
                i->setData(Erfasst, z.erfasst);
                i->setData(Geaendert, z.geaendert);
                m_liste->addItem(i);
            });
        } catch (const db::Error& e) {
            // Rows added before the error stay in the list, and the selection below works on them.
            Ui::ask(e.text, Ui::OK, Ui::Stopp, Programm::zustand().titel);
        }
    }
    // If waehlen is not among the rows, row 0 is taken; an empty list gets no current row.
    const int zeile = Anschreibenseiten::zeile_mit(m_liste, waehlen);
    if (zeile >= 0 || m_liste->count() > 0)
        m_liste->setCurrentRow(zeile >= 0 ? zeile : 0);
    m_liste->blockSignals(alt);
    m_liste->setEnabled(true);
}

qint64 Auswahlliste::wert(int zeile) const
{
    return Anschreibenseiten::zeilenwert(m_liste, zeile);
}

qint64 Auswahlliste::gewaehlt() const
{
    return Anschreibenseiten::zeilenwert(m_liste, m_liste->currentRow());
}

int Auswahlliste::zeile() const
{
    return m_liste->currentRow();
}

int Auswahlliste::zeile_von(qint64 n) const
{
    return Anschreibenseiten::zeile_mit(m_liste, n);
}

void Auswahlliste::zeigen(qint64 n, bool gesperrt)
{
    if (gesperrt)
        m_liste->setEnabled(false);
    // A number that is not in the list gives row -1 and so clears the current row.
    Anschreibenseiten::zeile_setzen(m_liste, Anschreibenseiten::zeile_mit(m_liste, n));
    if (gesperrt)
        m_liste->setEnabled(true);
}

bool Auswahlliste::bereit() const
{
    return m_liste->isEnabled();
}

void Auswahlliste::status() const
{
    Hauptrahmen* c = Hauptrahmen::offen();
    if (!c)
        return;
    const QListWidgetItem* i = m_liste->currentItem();
    // Without a current row the count is sent as 0 too, even if the list has rows.
    c->statusbaranzeige(1, i ? m_liste->count() : 0, i ? i->data(Schluesselrolle).toLongLong() : 0,
                        i ? i->data(Erfasst).toDouble() : 0, i ? i->data(Geaendert).toDouble() : 0, QString());
}

}  // namespace ZIVIR1
