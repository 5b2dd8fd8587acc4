/*
 * Edits the links from one record to records of several kinds and saves them together. Each tab
 * lists the records of one kind that match the shared search text. Adding turns the current record
 * into a keyed row of Quellenliste, and that tree is the working copy until OK writes it. m_stand
 * keeps the links as loaded, so closing can tell whether something changed. m_angeklickt carries a
 * single click through to OK; it points into a record list and must be dropped before that list is
 * reloaded.
 */
#include "quellenform.h"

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

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QToolButton>
#include <functional>
#include <QHBoxLayout>
#include <QListWidget>
#include <QTabWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <tuple>

namespace ZIVIR1 {

namespace {

using Datenbankmodul::kd;
using Sprachemodul::T;
// INI section that holds Filter, Tab and LetzterSatz. Reading and writing must use the same name,
// or the last opening is not restored.
const QString Abschnitt = QStringLiteral("Quellenliste");

}  // namespace

Quellenform::Quellenform(qint64 besitzer, const QString& art, const QString& titel, QWidget* parent)
    : QDialog(parent), m_besitzer(besitzer), m_art(art)
{
    setObjectName(QStringLiteral("Quellenform"));
    setWindowTitle(titel.isEmpty() ? T(7403) : titel);
    auto* l = new QVBoxLayout(this);
    // The callbacks read Presse when they run, not when they are made, so they may use it although
    // it is only assigned by this statement.
    Presse = Verknuepfungsdialog::suchzeile(
        l, this,
        [this] {
            Verknuepfungsdialog::suchmuster(Presse);
            filter_Setzen();
        },
        [this] { Filter_Reset(); });
    l->addLayout(listen_bauen(), 1);
    Verknuepfungsdialog::knoepfe(this, l, [this] { ok(); });
    letzte_oeffnung_laden();
    links_zeigen();
    // Taken from the tree once links_zeigen has filled it. Any earlier it would be empty, and each
    // loaded link would count as a change.
    m_stand = ziele();
    resize(1000, 480);
}

QHBoxLayout* Quellenform::listen_bauen()
{
    // a tab of records for each kind of source, beside them the links
    auto* mitte = new QHBoxLayout;
    Quellentab = new QTabWidget;
    Quellentab->setObjectName(QStringLiteral("Quellentab"));
    for (const Quellenart& k : Quellenarten()) {
        auto* liste = new QListWidget;
        liste->setObjectName(QStringLiteral("Liste") + QLatin1String(k.art));
        Quellentab->addTab(liste, T(k.name));
        connect(liste, &QListWidget::itemClicked, this, [this](QListWidgetItem* it) { m_angeklickt = it; });
        connect(liste, &QListWidget::itemDoubleClicked, this, [this] { hinzufuegen(); });
    }
    mitte->addWidget(Quellentab, 3);
    Quellenliste = new QTreeWidget;
    Quellenliste->setObjectName(QStringLiteral("Quellenliste"));
    Quellenliste->setHeaderLabels({QStringLiteral("  ")});
    Quellenliste->setRootIsDecorated(false);
    Quellenliste->setToolTip(T(7401));
    mitte->addWidget(Quellenliste, 2);
    connect(Quellenliste, &QTreeWidget::itemDoubleClicked, this,
            [this](QTreeWidgetItem* it) { entfernen(Quellenliste->indexOfTopLevelItem(it)); });
    // Connected after the tabs are in, because adding the first tab already emits currentChanged
    // and would start a search during construction.
    connect(Quellentab, &QTabWidget::currentChanged, this, [this] { filter_Setzen(); });
    return mitte;
}

void Quellenform::letzte_oeffnung_laden()
{
    // The search, tab and record of the last confirmed opening.
    Presse->setText(INI::lesen(Abschnitt, QStringLiteral("Filter"), QStringLiteral("*")));
    const int tab = textzahl::ganz(textzahl::val(INI::lesen(Abschnitt, QStringLiteral("Tab"), QStringLiteral("0"))));
    // With signals blocked the tab change starts no search of its own, so the call below runs it
    // exactly once, even when the stored tab is already the current one. A stored index of -1 or
    // past the last tab falls back to 0.
    Quellentab->blockSignals(true);
    Quellentab->setCurrentIndex(tab >= 0 && tab < Quellentab->count() ? tab : 0);
    Quellentab->blockSignals(false);
    filter_Setzen();
    const qint64 letzter =
        textzahl::ganz64(textzahl::val(INI::lesen(Abschnitt, QStringLiteral("LetzterSatz"), QStringLiteral("0"))));
    QListWidget* aktuell = liste(Quellentab->currentIndex());
    // setCurrentRow does not emit itemClicked, so a restored record is selected but not pending,
    // and OK does not link it by itself.
    for (int i = 0; i < aktuell->count(); ++i)
        if (aktuell->item(i)->data(Qt::UserRole).toLongLong() == letzter)
            aktuell->setCurrentRow(i);
}

// Gives null for an index without a page, such as the -1 of an empty tab widget.
QListWidget* Quellenform::liste(int tab) const
{
    return qobject_cast<QListWidget*>(Quellentab->widget(tab));
}

void Quellenform::filter_Setzen()
{
    m_angeklickt = nullptr;
    const int tab = Quellentab->currentIndex();
    Verknuepfungsdialog::liste_laden(
        liste(tab), [&](db::Database& d) { return Quellenart_suchen(d, Quellenarten()[tab], Presse->text()); }, 0);
}

void Quellenform::Filter_Reset()
{
    Presse->setText(QStringLiteral("*"));
    filter_Setzen();
    Presse->setFocus();
}

void Quellenform::links_zeigen()
{
    Quellenliste->clear();
    if (db::Database* d = kd()) {
        try {
            Quellenliste_anzeigen(Quellenliste, Quellen_bearbeiten_laden(*d, m_besitzer, m_art));
        } catch (const db::Error&) {
        }
    }
}

void Quellenform::hinzufuegen()
{
    // Cleared even if nothing gets added. Otherwise a record that was double-clicked in and then
    // removed from the links would be added again by OK.
    m_angeklickt = nullptr;
    const int tab = Quellentab->currentIndex();
    QListWidgetItem* it = liste(tab)->currentItem();
    if (!it)
        return;
    // The key joins the first letter of the kind with the record number, so two kinds must not
    // share a first letter. The loop below compares these keys, not the shown texts, to refuse
    // duplicates.
    const QString schluessel =
        Verknuepfungsschluessel(QLatin1Char(Quellenarten()[tab].art[0]), it->data(Qt::UserRole).toLongLong());
    for (int i = 0; i < Quellenliste->topLevelItemCount(); ++i)
        if (Quellenliste->topLevelItem(i)->data(0, Schluesselrolle).toString() == schluessel)
            return;
    auto* neu = new QTreeWidgetItem(Quellenliste, QStringList{it->text()});
    neu->setData(0, Schluesselrolle, schluessel);
}

void Quellenform::entfernen(int zeile)
{
    // Also catches the -1 that indexOfTopLevelItem returns for an item that is not at top level.
    if (zeile < 0 || zeile >= Quellenliste->topLevelItemCount())
        return;
    // takeTopLevelItem hands ownership to the caller, so the row has to be deleted here.
    delete Quellenliste->takeTopLevelItem(zeile);
}

std::vector<Verknuepfungsziel> Quellenform::ziele() const
{
    std::vector<Verknuepfungsziel> z;
    for (int i = 0; i < Quellenliste->topLevelItemCount(); ++i) {
        // Rows whose key cannot be read are left out; the others keep the order of the tree.
        if (const std::optional<Verknuepfungsziel> ziel =
                Schluessel_lesen(Quellenliste->topLevelItem(i)->data(0, Schluesselrolle).toString()))
            z.push_back(*ziel);
    }
    return z;
}

bool Quellenform::geaendert() const
{
    // Sorts copies by kind and record, so order does not count. With A 3, B 1 loaded, removing A 3
    // and adding it again lists B 1, A 3, which still compares as unchanged.
    const auto sortiert = [](std::vector<Verknuepfungsziel> z) {
        std::sort(z.begin(), z.end(), [](const Verknuepfungsziel& a, const Verknuepfungsziel& b) {
            return std::tie(a.art, a.satz) < std::tie(b.art, b.satz);
        });
        return z;
    };
    return sortiert(ziele()) != sortiert(m_stand);
}

void Quellenform::ok()
{
    db::Database* d = kd();
    if (!d)
        return;
    // A record clicked once and still selected is the one the user means to link.
    if (m_angeklickt && m_angeklickt == liste(Quellentab->currentIndex())->currentItem())
        hinzufuegen();
    try {
        Quellen_schreiben(*d, m_besitzer, m_art, ziele());
    } catch (const db::Error& e) {
        // Nothing was written; the choices stay in the dialog.
        Verknuepfungsdialog::melden(e);
        return;
    }
    // The opening is remembered only after the links are written, so a cancelled or failed attempt
    // leaves the INI values alone. With no record selected, 0 is stored.
    QListWidgetItem* gewaehlt = liste(Quellentab->currentIndex())->currentItem();
    INI::ini_schreiben(Programm::programmIni(), Abschnitt, QStringLiteral("Filter"), Presse->text());
    INI::ini_schreiben(Programm::programmIni(), Abschnitt, QStringLiteral("Tab"), QString::number(Quellentab->currentIndex()));
    INI::ini_schreiben(Programm::programmIni(), Abschnitt, QStringLiteral("LetzterSatz"),
                       QString::number(gewaehlt ? gewaehlt->data(Qt::UserRole).toLongLong() : 0));
    m_stand = ziele();
    accept();
}

// Escape and the window's close button both end up here, while accept does not, so the question
// about unsaved links is never put after a successful OK.
void Quellenform::reject()
{
    if (Verknuepfungsdialog_schliessen(geaendert()))
        QDialog::reject();
}

}  // namespace ZIVIR1
