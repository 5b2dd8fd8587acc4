/*
 * Builds the row of filter controls and turns their state into a statement. Clicks on the boxes
 * and Enter in a date entry emit filtern(); filter() then reads the controls, and
 * Onlinefilter_abfrage makes the statement from the result. The search text and the dates are
 * tidied on the way, so the fields show what is searched. A reset only changes the controls;
 * reset() is emitted for the owner of the row to act on.
 */
#include "onlinefilterzeile.h"

#include "main/core/anzeige.h"
#include "main/records/filterzeile.h"
#include "main/core/filterpaare.h"
#include "genealogy/datum.h"

#include "base/programm.h"
#include "base/sprachemodul.h"
#include "base/zivir1_text.h"
#include "ui/filterpaar.h"
#include "ui/steuerelemente.h"
#include "ui/ui.h"
#include "ui/suchzeile.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QStyle>
#include <QToolButton>

namespace ZIVIR1 {

using Sprachemodul::T;

// The condition goes in front of the last " ORDER BY", or at the end when there is none: "...
// WHERE x ORDER BY y" becomes "... WHERE x AND c ORDER BY y". Since it starts with AND, the
// statement must already have a WHERE part, and a condition with OR needs its own brackets.
Abfrage Onlinefilter_abfrage(const Saetze::Personenfilter::Zeile& f, const QString& bedingung)
{
    Abfrage a = Personenfilter_abfrage(f);
    const qsizetype i = a.sql.lastIndexOf(QLatin1String(" ORDER BY"));
    a.sql.insert(i < 0 ? a.sql.size() : i, QStringLiteral(" AND ") + bedingung);
    return a;
}

Onlinefilterzeile::Onlinefilterzeile(const Programm::Zustand& zustand, QWidget* parent) : QWidget(parent), m_zustand(zustand)
{
    auto name = [](const char* n, int i) { return QStringLiteral("%1(%2)").arg(QLatin1String(n)).arg(i); };
    suche_bauen();
    Filtermarker = new QCheckBox(T(8086));
    Filtermarker->setObjectName(QStringLiteral("Filtermarker"));
    // The date boxes and the period label are the online windows' own texts.
    Ui::Filterpaar* const paare[2] = {
        Geschlechterpaar(Ui::Filterpaar::Regel::Frei, this),
        new Ui::Filterpaar(T(21417), T(21418), QStringLiteral("Datumfilter"), Ui::Filterpaar::Regel::EinerBleibt, this)};
    for (Ui::Filterpaar* p : paare)
        connect(p, &Ui::Filterpaar::geklickt, this, &Onlinefilterzeile::filtern);
    for (int i = 0; i < 2; ++i) {
        geschlechtfilter[i] = paare[0]->box(i);
        Datumfilter[i] = paare[1]->box(i);
        Presse_Datum[i] = Ui::Datumsbox(name("Presse_Datum", i));
        Presse_Datum[i]->setToolTip(T(21419));
        Presse_Datum[i]->setMaximumWidth(Presse_Datum[i]->fontMetrics().horizontalAdvance(QStringLiteral("__-__-________")) + 16);
        connect(Presse_Datum[i], &QLineEdit::returnPressed, this, [this, i] { datum_eingabe(i); });
        // Enter raises editingFinished after returnPressed, so datum_verlassen also runs after
        // datum_eingabe; it leaves a readable date alone.
        connect(Presse_Datum[i], &QLineEdit::editingFinished, this, [this, i] { datum_verlassen(i); });
    }
    // zuruecksetzen() does not touch this pair, so a reset keeps the user's choice of date.
    Datumfilter[0]->setChecked(true);
    auto* g = new QGridLayout(this);
    g->setContentsMargins(0, 0, 0, 0);
    g->addWidget(Beschriftung(T(21402), Presse), 0, 0);
    g->addWidget(Presse, 0, 1, 1, 3);
    g->addWidget(Presse_reset, 0, 4);
    g->addWidget(nachsoundex, 0, 5);
    g->addWidget(Filtermarker, 0, 6);
    g->addWidget(geschlechtfilter[0], 1, 0);
    g->addWidget(geschlechtfilter[1], 1, 1);
    g->addWidget(Datumfilter[0], 1, 2);
    g->addWidget(Datumfilter[1], 1, 3);
    g->addWidget(Beschriftung(T(21419), Presse_Datum[0]), 1, 4);
    g->addWidget(Presse_Datum[0], 1, 5);
    g->addWidget(Presse_Datum[1], 1, 6);
    g->setColumnStretch(1, 1);
    // Needs the search field and both date entries, so it comes after suche_bauen() and the loop.
    verbinden();
}

void Onlinefilterzeile::suche_bauen()
{
    // The Suchzeile object is local; its two widgets are kept in members and get this row as
    // parent through the constructor's layout.
    const Ui::Suchzeile such({.text = QStringLiteral("*"), .knopftipp = T(1601)});
    such.verbinden(
        this, [this] { filtern(); }, [this] { reset(); });
    Presse = such.feld();
    Presse_reset = such.knopf();
    nachsoundex = new QCheckBox(T(6335));
    nachsoundex->setObjectName(QStringLiteral("nachsoundex"));
    nachsoundex->setToolTip(T(6336));
}

void Onlinefilterzeile::verbinden()
{
    for (QLineEdit* e : {Presse, Presse_Datum[0], Presse_Datum[1]})
        e->installEventFilter(this);
    // clicked and not toggled: unchecking a box in code, as zuruecksetzen() does, starts no
    // filtering.
    connect(nachsoundex, &QCheckBox::clicked, this, &Onlinefilterzeile::filtern);
    connect(Filtermarker, &QCheckBox::clicked, this, &Onlinefilterzeile::filtern);
}

bool Onlinefilterzeile::eventFilter(QObject* o, QEvent* e)
{
    if (e->type() == QEvent::KeyPress) {
        const QString t = static_cast<QKeyEvent*>(e)->text();
        // Keys without text, such as the arrows, skip the check. A result of 0 swallows the key
        // before the field sees it.
        if (t.size() == 1) {
            int taste = t[0].unicode();
            if (Taste_pruefen(taste) == 0)
                return true;
        }
    }
    return QWidget::eventFilter(o, e);
}

void Onlinefilterzeile::keyPressEvent(QKeyEvent* e)
{
    // The field has already emitted returnPressed when the key arrives here, so accepting it loses
    // nothing.
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
        e->accept();
        return;
    }
    QWidget::keyPressEvent(e);
}

Saetze::Personenfilter::Zeile Onlinefilterzeile::filter()
{
    QString muster = Presse->text();
    // The pattern is formed in place, then written back and used for the filter, so both are the
    // same text.
    Suchmuster_bilden(muster);
    Presse->setText(muster);
    return Filterzeile_lesen(muster, nachsoundex, Filtermarker, geschlechtfilter, Datumfilter, Presse_Datum);
}

// The Soundex box keeps its state here.
void Onlinefilterzeile::zuruecksetzen()
{
    Presse->setText(QStringLiteral("*"));
    for (int i = 0; i < 2; ++i) {
        Presse_Datum[i]->setText(Programm::Leerdatum);
        geschlechtfilter[i]->setChecked(false);
    }
    Filtermarker->setChecked(false);
}

void Onlinefilterzeile::datum_verlassen(int i)
{
    // A readable date stays as typed; the flag tells the completion whether it is the second
    // entry.
    if (!Datum_lesen(Presse_Datum[i]->text()))
        Presse_Datum[i]->setText(Filterdatum_vervollstaendigen(Presse_Datum[i]->text(), i == 1));
}

void Onlinefilterzeile::datum_eingabe(int i)
{
    if (const auto t = Filterdatum_eingabe(Presse_Datum[i]->text())) {
        Presse_Datum[i]->setText(*t);
        emit filtern();
    } else {
        Ui::ask(T(1061), Ui::OK, Ui::KeinSymbol, m_zustand.titel);
        // The message box took the focus, so it is given back to the entry for correction.
        Presse_Datum[i]->setFocus();
    }
}

}  // namespace ZIVIR1
