/*
 * Lists the persons who have a box in the open chart and jumps to the chosen one. The first show
 * fills the list; afterwards the search field and its reset button refill it through
 * personenladen, which takes the matches from personen_im_baum and keeps each person number in the
 * item's Qt::UserRole. ok reads that number back and passes it to the chart window's tafelsuchen.
 * The dialog stores no pointer to the chart window but looks it up for each step.
 */
#include "personlisteform.h"

#include "chartdialoge.h"
#include "kennung.h"
#include "stammbaumform.h"

#include "stammbaum.h"

#include "base/datenbankmodul.h"
#include "base/sprachemodul.h"
#include "base/saetze/namenszeichen.h"
#include "base/saetze/personen.h"
#include "main/core/container.h"
#include "main/core/fenster_aufrufen.h"
#include "ui/ui.h"
#include "ui/suchzeile.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace Flowchart {

namespace {

using Sprachemodul::T;
// Null when no main frame is open, when it has no window of that name or when that window is of
// another type, so callers test the result on each use.
Stammbaumform* diagrammfenster()
{
    ZIVIR1::Hauptrahmen* c = ZIVIR1::Hauptrahmen::offen();
    return c ? qobject_cast<Stammbaumform*>(c->fenster(QStringLiteral("Stammbaumform"))) : nullptr;
}

}  // namespace

std::vector<std::pair<QString, qint64>> personen_im_baum(db::Database& db, const fc::Chart& chart, const QString& suche)
{
    std::vector<std::pair<QString, qint64>> v;
    const QString s = suche.trimmed();
    const bool alle = s.isEmpty() || s == u"*";
    const Saetze::Listenanzeige anzeige = Saetze::listenanzeige(db);
    for (const fc::Box* b : chart.boxes()) {
        // The mark |P| in userString tells a person box from others; the number at the front of
        // the same text is the person's.
        if (!b->userString.contains(QLatin1String("|P|")))
            continue;
        const qint64 n = fuehrende_zahl(b->userString);
        const std::optional<Saetze::Personen::Namen> p = Saetze::Personen::namen(db, n);
        // A box can outlast its person in the database; such a box is left out.
        if (!p)
            continue;
        // The search runs over the stored names, not over the text shown. Birth name and title go
        // only into the shown text.
        const QString alles = p->listname + p->vnamen + p->nnamen;
        if (alle || alles.contains(s, Qt::CaseInsensitive))
            v.emplace_back(Saetze::listname_zeigen({p->listname, p->vnamen, p->nnamen, p->geburtsname, p->titel}, anzeige), n);
    }
    return v;
}

Personlisteform::Personlisteform(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("Personlisteform"));
    setWindowTitle(T(8211));
    setWindowFlags(windowFlags() & ~Qt::WindowMinMaxButtonsHint & ~Qt::WindowContextHelpButtonHint);
    auto* l = new QVBoxLayout(this);
    auto* zeile = new QHBoxLayout;
    const Ui::Suchzeile such({.tipp = T(1600), .knopftipp = T(1601), .knopf = Ui::Suchzeile::Knopf::Pfeil, .platzhalter = true});
    // The search action and the reset both end in personenladen, so the list has a single place
    // where it is filled.
    such.verbinden(
        this, [this] { personenladen(); }, [this] { Filter_Reset(); });
    Presse = such.feld();
    Presse_reset = such.knopf();
    zeile->addWidget(Presse, 1);
    zeile->addWidget(Presse_reset);
    l->addLayout(zeile);
    personenliste = new QListWidget;
    personenliste->setObjectName(QStringLiteral("personenliste"));
    // The widget sorts the items as they are added, so the box order in which personen_im_baum
    // delivers them does not show.
    personenliste->setSortingEnabled(true);
    personenliste->setToolTip(T(1054));
    QFont f(QStringLiteral("Courier New"));
    f.setStyleHint(QFont::Monospace);
    f.setPointSizeF(8.25);
    personenliste->setFont(f);
    l->addWidget(personenliste, 1);
    OK = new QPushButton(T(56));
    OK->setObjectName(QStringLiteral("OK"));
    OK->setToolTip(T(59));
    QFont fett = OK->font();
    fett.setBold(true);
    OK->setFont(fett);
    Cancel = new QPushButton(T(57));
    Cancel->setObjectName(QStringLiteral("Cancel"));
    l->addLayout(knopfzeile(OK, Cancel));
    connect(personenliste, &QListWidget::itemDoubleClicked, this, &Personlisteform::ok);
    connect(OK, &QPushButton::clicked, this, &Personlisteform::ok);
    connect(Cancel, &QPushButton::clicked, this, &QDialog::reject);
    resize(Ui::twipsZuPixel(8445), Ui::twipsZuPixel(3975));
}

void Personlisteform::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    // Qt sends a show event each time the dialog appears; the flag limits the automatic load to
    // the first one.
    if (m_geladen)
        return;
    m_geladen = true;
    personenladen();
}

void Personlisteform::personenladen()
{
    // The override cursor is a stack: this call needs its restoreOverrideCursor at the end, so the
    // function must not be left early in between.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    personenliste->clear();
    Stammbaumform* f = diagrammfenster();
    // Without a chart window or a database the loop is skipped and the list gets the placeholder
    // row below.
    if (db::Database* d = f ? f->Datenbank() : nullptr)
        for (const auto& [name, n] : personen_im_baum(*d, *f->FC(), Presse->text())) {
            auto* it = new QListWidgetItem(name.trimmed());
            it->setData(Qt::UserRole, n);
            personenliste->addItem(it);
        }
    if (personenliste->count() == 0) {
        auto* it = new QListWidgetItem(T(8213));
        // Number 0 marks the placeholder row; ok searches only for numbers above 0.
        it->setData(Qt::UserRole, qint64(0));
        personenliste->addItem(it);
    }
    QApplication::restoreOverrideCursor();
}

void Personlisteform::Filter_Reset()
{
    // personen_im_baum treats "*" like an empty text, so this shows all persons again.
    Presse->setText(QStringLiteral("*"));
    personenladen();
}

// Serves both the button and a double click. With no current row, or on the placeholder, n is 0
// and the dialog closes as accepted without a search.
void Personlisteform::ok()
{
    // Takes the dialog off the screen before the chart window looks for the box; accept then sets
    // the result.
    hide();
    const qint64 n = personenliste->currentItem() ? personenliste->currentItem()->data(Qt::UserRole).toLongLong() : 0;
    if (n > 0)
        if (Stammbaumform* f = diagrammfenster())
            f->tafelsuchen(n);
    accept();
}

void Personlisteform::keyReleaseEvent(QKeyEvent* e)
{
    if (e->key() == Qt::Key_F1)
        ZIVIR1::Fenster_aufrufen(QStringLiteral("Hilfe"), 0, 0, 0);
    QDialog::keyReleaseEvent(e);
}

void Personliste_registrieren()
{
    ZIVIR1::Dialog_registrieren(QStringLiteral("Personlisteform"),
                                [](const ZIVIR1::Fensteraufruf&) -> QDialog* { return new Personlisteform; });
}

}  // namespace Flowchart
