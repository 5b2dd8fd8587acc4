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
#include <QLabel>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <tuple>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include <functional>

namespace ZIVIR1 {

namespace {

using Datenbankmodul::kd;
using Sprachemodul::T;

void eintrag_zeigen(QListWidget* l, qint64 n, const QString& text, qint64 auswahl)
{
    auto* it = new QListWidgetItem(text, l);
    it->setData(Qt::UserRole, n);
    if (n == auswahl)
        l->setCurrentItem(it);
}

}  // namespace

bool Verknuepfungsdialog_schliessen(bool geaendert)
{
    return !geaendert || Ui::ask(T(130), Ui::OKAbbrechen, Ui::Stopp, Programm::zustand().titel, 2) == Ui::ErgOK;
}

namespace Verknuepfungsdialog {

void melden(const db::Error& e)
{
    Ui::ask(e.text, Ui::OK, Ui::Stopp, Programm::zustand().titel);
}

// The search text as Enter leaves it: "*" for blanks, a "*" at each end where missing.
QString suchmuster(QLineEdit* presse)
{
    QString t = presse->text();
    Suchmuster_bilden(t);
    presse->setText(t);
    return t;
}

// A search field with its reset button; Enter searches.
QLineEdit* suchzeile(QBoxLayout* l, QObject* ziel, std::function<void()> suchen, std::function<void()> zuruecksetzen)
{
    auto* zeile = new QHBoxLayout;
    const Ui::Suchzeile such(
        {.text = QStringLiteral("*"), .tipp = T(1600), .knopftipp = T(1601), .knopf = Ui::Suchzeile::Knopf::Stern});
    such.verbinden(ziel, std::move(suchen), std::move(zuruecksetzen));
    zeile->addWidget(such.feld(), 1);
    zeile->addWidget(such.knopf());
    l->addLayout(zeile);
    return such.feld();
}

// OK and Cancel (and further buttons) at the foot of a dialog.
QDialogButtonBox* knoepfe(QDialog* d, QBoxLayout* l, std::function<void()> ok)
{
    auto* b = new QDialogButtonBox;
    QPushButton* o = b->addButton(T(56), QDialogButtonBox::AcceptRole);
    o->setObjectName(QStringLiteral("OK"));
    o->setToolTip(T(59));
    QPushButton* c = b->addButton(T(57), QDialogButtonBox::RejectRole);
    c->setObjectName(QStringLiteral("Cancel"));
    c->setToolTip(T(64));
    QObject::connect(o, &QPushButton::clicked, d, ok);
    QObject::connect(c, &QPushButton::clicked, d, &QDialog::reject);
    l->addWidget(b);
    return b;
}

// Fills a list with the entries of the search and selects the record (0 = the first).
void liste_laden(QListWidget* l, const std::function<std::vector<Saetze::Eintrag>(db::Database&)>& suche, qint64 auswahl)
{
    l->clear();
    db::Database* d = kd();
    if (!d)
        return;
    try {
        for (const Saetze::Eintrag& e : suche(*d))
            eintrag_zeigen(l, e.nummer, e.text, auswahl);
    } catch (const db::Error&) {
    }
    if (!l->currentItem() && l->count() > 0)
        l->setCurrentRow(0);
}

// Fills the list with the entries the look-up finds for the pattern, the chosen one current.
void liste_laden(QListWidget* l, std::vector<Saetze::Eintrag> (*suche)(db::Database&, const QString&), const QString& muster,
                 qint64 auswahl)
{
    l->clear();
    db::Database* d = kd();
    if (!d)
        return;
    try {
        for (const Saetze::Eintrag& e : suche(*d, db::userPattern(muster)))
            eintrag_zeigen(l, e.nummer, e.text, auswahl);
    } catch (const db::Error&) {
    }
    if (!l->currentItem() && l->count() > 0)
        l->setCurrentRow(0);
}

}  // namespace Verknuepfungsdialog

}  // namespace ZIVIR1
