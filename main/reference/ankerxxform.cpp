/*
 * Edits the set of keywords or addresses linked to one owner record. The left list shows the
 * records that match the search, the right list the links. Moving rows between them changes the
 * right list alone; the stored links are replaced when OK hands over the whole set. The links
 * noted at opening serve as the measure for whether anything has changed.
 */
#include "ankerxxform.h"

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
#include <QHeaderView>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QTreeWidget>
#include <functional>
#include <tuple>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace ZIVIR1 {

namespace {

using Datenbankmodul::kd;
using Sprachemodul::T;

// The info line's lead text by the owner's kind letter; empty where the picker has none.
QString infotext(bool stichwort, const QString& art)
{
    // A kind counts only as a single letter once trimmed: " D " gives the text for D, while an
    // empty kind or "AB" gives none.
    const QString a = art.trimmed();
    if (a.size() != 1)
        return QString();
    switch (a[0].unicode()) {
    case 'B': return stichwort ? T(5224) : QString();
    case 'D': return T(8082);
    case 'E': return stichwort ? T(5711) : QString();
    case 'F': return T(6022);
    case 'N': return stichwort ? T(6333) : QString();
    case 'O': return T(6501);
    // Address picker only; B, E and N have a text for the keyword picker only, and D, F, O and U
    // have one for both.
    case 'R': return stichwort ? QString() : T(6706);
    case 'U': return T(7259);
    default: return QString();
    }
}

}  // namespace

Ankerxxform::Ankerxxform(bool stichwort, const QString& art, qint64 besitzer, const QString& titel, QWidget* parent)
    : QDialog(parent), m_stichwort(stichwort), m_art(art.trimmed()), m_besitzer(besitzer)
{
    setObjectName(QStringLiteral("Ankerxxform"));
    setWindowTitle(T(stichwort ? 4901 : 4520));
    auto* l = new QVBoxLayout(this);
    info = new QLabel;
    info->setObjectName(QStringLiteral("info"));
    // The owner's title, cut to 40 characters, is shown only behind a lead text; without one the
    // line stays empty.
    if (const QString t = infotext(stichwort, m_art); !t.isEmpty())
        info->setText(t + titel.left(40));
    l->addWidget(info);
    Presse = Verknuepfungsdialog::suchzeile(
        l, this, [this] { suchen(); }, [this] { Filter_Reset(); });
    l->addLayout(listen_bauen(), 1);
    QDialogButtonBox* b = Verknuepfungsdialog::knoepfe(this, l, [this] { ok(); });
    QPushButton* h = b->addButton(T(69), QDialogButtonBox::ActionRole);
    h->setObjectName(QStringLiteral("Hinzufuegen"));
    h->setToolTip(T(74));
    connect(h, &QPushButton::clicked, this, [this] { neu(); });
    links_laden();
    // The state is taken from the filled list, so this must come after links_laden() and before
    // the user can change a link.
    m_stand = ziele();
    liste_fuellen(0);
    resize(620, 440);
}

QHBoxLayout* Ankerxxform::listen_bauen()
{
    // the records, the arrows that link and unlink, the links
    auto* mitte = new QHBoxLayout;
    Datenliste = new QListWidget;
    Datenliste->setObjectName(QStringLiteral("Datenliste"));
    mitte->addWidget(Datenliste, 1);
    auto* pfeile = new QVBoxLayout;
    pfeile->addStretch();
    QToolButton* k[2];
    for (int i = 0; i < 2; ++i) {
        k[i] = new QToolButton;
        k[i]->setObjectName(i == 0 ? QStringLiteral("kopieren(0)") : QStringLiteral("kopieren(1)"));
        k[i]->setArrowType(i == 0 ? Qt::RightArrow : Qt::LeftArrow);
        k[i]->setToolTip(T(3804));
        pfeile->addWidget(k[i]);
    }
    pfeile->addStretch();
    mitte->addLayout(pfeile);
    verknuepfung = new QListWidget;
    verknuepfung->setObjectName(QStringLiteral("verknuepfung"));
    // New rows are sorted in by title, so the order of the rows says nothing about the order in
    // which links were stored or added.
    verknuepfung->setSortingEnabled(true);
    verknuepfung->setToolTip(T(3803));
    mitte->addWidget(verknuepfung, 1);
    connect(k[0], &QToolButton::clicked, this, [this] { hinzufuegen(); });
    connect(k[1], &QToolButton::clicked, this, [this] { entfernen(); });
    connect(Datenliste, &QListWidget::itemDoubleClicked, this, [this] { hinzufuegen(); });
    connect(verknuepfung, &QListWidget::itemDoubleClicked, this, [this] { entfernen(); });
    return mitte;
}

void Ankerxxform::links_laden()
{
    // the owner's keywords or addresses as stored
    if (db::Database* d = kd()) {
        try {
            // ziele() reads the record numbers under Schluesselrolle, so the rows made here must
            // carry them in that role.
            Liste_fuellen(verknuepfung,
                          m_stichwort ? Stichwortliste_laden(*d, m_besitzer, m_art) : Adressenliste_laden(*d, m_besitzer, m_art));
        } catch (const db::Error&) {
        }
    }
}

// auswahl is the record to mark, 0 for none. neu() relies on that row becoming the current one,
// since hinzufuegen() takes the current row.
void Ankerxxform::liste_fuellen(qint64 auswahl)
{
    const QString muster = Presse->text().trimmed().isEmpty() ? QStringLiteral("*") : Presse->text().trimmed();
    Verknuepfungsdialog::liste_laden(Datenliste, m_stichwort ? &Saetze::Stichwoerter::nach_namen : &Saetze::Adressen::nach_namen,
                                     muster, auswahl);
}

void Ankerxxform::suchen()
{
    Verknuepfungsdialog::suchmuster(Presse);
    liste_fuellen(0);
}

void Ankerxxform::Filter_Reset()
{
    Presse->setText(QStringLiteral("*"));
    liste_fuellen(0);
}

void Ankerxxform::hinzufuegen()
{
    QListWidgetItem* it = Datenliste->currentItem();
    if (!it || it->text().trimmed().isEmpty())
        return;
    // Titles are compared without outer blanks and without looking at the record numbers. "Bonn"
    // and "Bonn " count as the same link, and of two records with equal titles only the first one
    // gets in.
    for (int i = 0; i < verknuepfung->count(); ++i)
        if (verknuepfung->item(i)->text().trimmed() == it->text().trimmed())
            return;
    auto* neu = new QListWidgetItem(it->text(), verknuepfung);
    // The number changes its role on the way: the left list keeps it under Qt::UserRole, while the
    // links are read through Schluesselrolle.
    neu->setData(Schluesselrolle, it->data(Qt::UserRole));
}

void Ankerxxform::entfernen()
{
    // Deleting an item also takes it out of its list, and with no current row this deletes
    // nullptr, which does nothing. The stored link stays until ok().
    delete verknuepfung->currentItem();
}

void Ankerxxform::neu()
{
    const auto text = Ui::input(T(m_stichwort ? 4906 : 3808), Programm::zustand().titel);
    if (!text)
        return;
    // The box is never shown; it takes the name to the creating function and returns the new
    // record's number in its tag.
    QLineEdit feld(text->trimmed());
    Feld_tag_setzen(&feld, 0);
    if (m_stichwort)
        Stichwort_anlegen(feld);
    else
        Adresse_anlegen(feld);
    // The tag is still 0 when no record came of it, so there is nothing to link.
    if (Feld_tag(&feld) == 0)
        return;
    // The refill must come first, because hinzufuegen() can link only a row of the left list.
    liste_fuellen(Feld_tag(&feld));
    hinzufuegen();
}

// The complete set is handed over, not the single changes. If writing fails, the error is reported
// and the dialog stays open with the links as listed, so the user can try again or cancel.
void Ankerxxform::ok()
{
    db::Database* d = kd();
    if (!d)
        return;
    try {
        Mehrfachverknuepfung_schreiben(*d, m_stichwort, m_besitzer, m_art, ziele());
    } catch (const db::Error& e) {
        Verknuepfungsdialog::melden(e);
        return;
    }
    // Moved forward only after the write has succeeded; after a failure geaendert() still measures
    // against the earlier links.
    m_stand = ziele();
    accept();
}

std::vector<qint64> Ankerxxform::ziele() const
{
    std::vector<qint64> z;
    for (int i = 0; i < verknuepfung->count(); ++i)
        z.push_back(verknuepfung->item(i)->data(Schluesselrolle).toLongLong());
    return z;
}

// Both sides are sorted as copies, since only the set counts. Stored 7, 3 against listed 3, 7 is
// no change, nor is a link removed and added again; 3, 7, 9 is one.
bool Ankerxxform::geaendert() const
{
    std::vector<qint64> z = ziele();
    std::sort(z.begin(), z.end());
    std::vector<qint64> s = m_stand;
    std::sort(s.begin(), s.end());
    return z != s;
}

// Every way of cancelling, Escape and the close button included, passes through here, and the
// dialog closes only if the question allows it.
void Ankerxxform::reject()
{
    if (Verknuepfungsdialog_schliessen(geaendert()))
        QDialog::reject();
}

}  // namespace ZIVIR1
