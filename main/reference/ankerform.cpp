/*
 * Lets the user pick the one place or note a record links to. The choice lives in a hidden label,
 * its text holding the name and its Tag the record number, and not in the list's selection, so it
 * can be checked against each newly loaded list. Selecting a row copies it into the label, and OK
 * takes the number from there, writes the link and passes name and number to the caller's text
 * box. Removing the link takes the same path with the number 0.
 */
#include "ankerform.h"

#include "verknuepfungen.h"
#include "verknuepfungsdialoge.h"

#include "main/core/anzeige.h"
#include "genealogy/verknuepfung.h"
#include "main/core/verknuepfung_auswahl.h"

#include "base/datenbankmodul.h"
#include "base/ini.h"
#include "base/programm.h"
#include "base/saetze/adressen.h"
#include "base/saetze/notizen.h"
#include "base/saetze/orte.h"
#include "base/saetze/stichwoerter.h"
#include "base/sprachemodul.h"
#include "base/zivir1_text.h"
#include "sys/textzahl.h"
#include "ui/suchzeile.h"
#include "ui/ui.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QTabWidget>
#include <QToolButton>
#include <QTreeWidget>
#include <algorithm>
#include <functional>
#include <tuple>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace ZIVIR1 {

namespace {

using Datenbankmodul::kd;
using Sprachemodul::T;

}  // namespace

Ankerform::Ankerform(bool ort, const QString& fenster, qint64 satz, qint64 aktuell, const QString& info, QLineEdit* ziel,
                     QWidget* parent)
    : QDialog(parent), m_ort(ort), m_fenster(fenster), m_satz(satz), m_ziel(ziel)
{
    setObjectName(QStringLiteral("Ankerform"));
    setWindowTitle(T(ort ? 1070 : 1071));
    auto* l = new QVBoxLayout(this);
    l->addWidget(infozeile_bauen(info));
    Presse = Verknuepfungsdialog::suchzeile(
        l, this, [this] { suchen(); }, [this] { Filter_Reset(); });
    liste_bauen(*l);
    Anker = new QLabel;
    Anker->setObjectName(QStringLiteral("Anker"));
    Anker->setProperty("Tag", aktuell);
    Anker->hide();
    l->addWidget(Anker);
    knoepfe_bauen(*l);
    // The opening link must be noted before liste_fuellen() runs, because that falls back to it
    // when the choice is not among the rows.
    m_stand = aktuell;
    m_stand_text = ziel ? ziel->text() : QString();
    Anker->setText(m_stand_text);
    liste_fuellen();
    resize(420, 460);
}

QLabel* Ankerform::infozeile_bauen(const QString& info)
{
    auto* i = new QLabel(info);
    i->setObjectName(QStringLiteral("info"));
    i->setToolTip(T(3806));
    return i;
}

void Ankerform::liste_bauen(QVBoxLayout& l)
{
    Datenliste = new QListWidget;
    Datenliste->setObjectName(QStringLiteral("Datenliste"));
    l.addWidget(Datenliste, 1);
    // The row the user selects, by click or by key, is the choice (a row merely given the focus is not).
    connect(Datenliste, &QListWidget::currentItemChanged, this, [this](QListWidgetItem* it) {
        if (it && it->isSelected())
            waehlen();
    });
    // A click on the row that is already current changes no current item, so the click is handled
    // on its own as well.
    connect(Datenliste, &QListWidget::itemClicked, this, [this] { waehlen(); });
    connect(Datenliste, &QListWidget::itemDoubleClicked, this, [this] {
        waehlen();
        ok();
    });
}

void Ankerform::knoepfe_bauen(QVBoxLayout& l)
{
    // OK and Cancel, the new record and the link removed.
    QDialogButtonBox* b = Verknuepfungsdialog::knoepfe(this, &l, [this] { ok(); });
    QPushButton* h = b->addButton(T(69), QDialogButtonBox::ActionRole);
    h->setObjectName(QStringLiteral("Hinzufuegen"));
    h->setToolTip(T(74));
    QPushButton* x = b->addButton(T(58), QDialogButtonBox::DestructiveRole);
    x->setObjectName(QStringLiteral("Loeschen"));
    x->setToolTip(T(1043));
    connect(h, &QPushButton::clicked, this, [this] { hinzufuegen(); });
    connect(x, &QPushButton::clicked, this, [this] { loeschen(); });
}

void Ankerform::liste_fuellen()
{
    // The choice stands out when it is listed. A choice the search left out falls back to the link
    // the record has, and no row stands out but the one OK writes.
    const QSignalBlocker still(Datenliste);
    // An empty or blank search box stands for the pattern that lists everything.
    QString muster = Presse->text().trimmed().isEmpty() ? QStringLiteral("*") : Presse->text();
    Verknuepfungsdialog::liste_laden(Datenliste, m_ort ? &Saetze::Orte::nach_namen : &Saetze::Notizen::nach_namen, muster,
                                     wahl());
    // Example: the record links to 12, the user picks 30, then searches for a name that leaves 30
    // out. The choice returns to 12, and row 12 is marked if the search lists it.
    if (!zeile(wahl())) {
        Anker->setProperty("Tag", m_stand);
        Anker->setText(m_stand_text);
    }
    // Signals are still blocked here; otherwise marking the row would run waehlen() as if the user
    // had picked it.
    Datenliste->setCurrentItem(zeile(wahl()));
    if (!Datenliste->currentItem())
        Datenliste->clearSelection();
}

QListWidgetItem* Ankerform::zeile(qint64 satz) const
{
    // The number 0 means no link and finds no row, not even one without a record number, whose
    // data would also read as 0.
    for (int i = 0; satz != 0 && i < Datenliste->count(); ++i)
        if (Datenliste->item(i)->data(Qt::UserRole).toLongLong() == satz)
            return Datenliste->item(i);
    return nullptr;
}

qint64 Ankerform::wahl() const
{
    return Anker->property("Tag").toLongLong();
}

void Ankerform::suchen()
{
    Verknuepfungsdialog::suchmuster(Presse);
    liste_fuellen();
}

void Ankerform::Filter_Reset()
{
    Presse->setText(QStringLiteral("*"));
    liste_fuellen();
}

// Without a current row the earlier choice stays as it is.
void Ankerform::waehlen()
{
    QListWidgetItem* it = Datenliste->currentItem();
    if (!it)
        return;
    Anker->setProperty("Tag", it->data(Qt::UserRole).toLongLong());
    Anker->setText(it->text());
}

void Ankerform::hinzufuegen()
{
    const auto name = Ui::input(T(m_ort ? 6505 : 6710), Programm::zustand().titel);
    if (!name)
        return;
    // This box is never shown. It carries the name to the creating function and brings the record
    // number back in its tag, which starts at 0 for no record.
    QLineEdit feld(name->trimmed());
    Feld_tag_setzen(&feld, 0);
    if (m_ort)
        Ort_anlegen(feld);
    else
        Notiz_anlegen(feld);
    // The new record is shown, not chosen.
    liste_fuellen();
    // The row is missing when nothing was created or the current search leaves the new name out;
    // the list then stays where it is.
    if (QListWidgetItem* neu = zeile(Feld_tag(&feld)))
        Datenliste->scrollToItem(neu);
}

// ok() must follow directly. A refill of the list in between would not find 0 among the rows and
// would bring the opening link back.
void Ankerform::loeschen()
{
    Anker->setText(QString());
    Anker->setProperty("Tag", qint64(0));
    ok();
}

void Ankerform::ok()
{
    const qint64 n = wahl();
    // For a place in the Kurzeingabeform nothing is written here; the text box alone receives the
    // choice. In the other cases the link is written, and the result of that call decides whether
    // the box shows it.
    bool zeigen = m_fenster == QLatin1String("Kurzeingabeform") && m_ort;
    if (!zeigen) {
        if (db::Database* d = kd()) {
            try {
                zeigen = Einzelverknuepfung_schreiben(*d, m_fenster, m_ort, m_satz, n);
            } catch (const db::Error&) {
                zeigen = false;
            }
        }
    }
    // The number is set before the text, so whatever reacts to the text change already finds the
    // new number in the box.
    if (zeigen && m_ziel) {
        Feld_tag_setzen(m_ziel, n);
        m_ziel->setText(Anker->text());
    }
    // From here on geaendert() reports no open change.
    m_stand = n;
    accept();
}

// Escape and the window's close button end here too, so a changed choice can't be dropped without
// passing this question.
void Ankerform::reject()
{
    if (Verknuepfungsdialog_schliessen(geaendert()))
        QDialog::reject();
}

}  // namespace ZIVIR1
