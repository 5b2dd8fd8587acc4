/*
 * Builds a box of filter controls and turns their state into one filter row on request. Clicks on
 * the check boxes and a date confirmed with Enter end in the signal filtern, the reset button ends
 * in zuruecksetzen; no query runs here. The owner answers the signals, reads the controls as they
 * stand through zeile and reports back through aktiv_zeigen whether a filter is in force.
 */
#include "datenblattfilter.h"

#include "filterzeile.h"
#include "personenfilter.h"

#include "main/core/anzeige.h"
#include "main/core/filterpaare.h"

#include "base/programm.h"
#include "base/sprachemodul.h"
#include "genealogy/datum.h"
#include "ui/filterpaar.h"
#include "ui/steuerelemente.h"
#include "ui/suchzeile.h"
#include "ui/ui.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

namespace ZIVIR1 {

namespace {

using Sprachemodul::T;

QLineEdit* datumsbox(int i)
{
    QLineEdit* e = Ui::Datumsbox(QStringLiteral("Presse_Datum(%1)").arg(i));
    // The mask is measured in the box's own font: if it is 100 pixels wide, the box stays between
    // 116 and 136.
    e->setMinimumWidth(e->fontMetrics().horizontalAdvance(QStringLiteral("__-__-________")) + 16);
    e->setMaximumWidth(e->minimumWidth() + 20);
    e->setToolTip(T(20414));
    return e;
}

}  // namespace

Datenblattfilter::Datenblattfilter(QLineEdit* presse, QWidget* parent) : QGroupBox(parent)
{
    setObjectName(QStringLiteral("Filterdatumbox"));
    auto* g = new QGridLayout(this);
    m_zuruecksetzen = Ui::Suchzeile(presse, {.knopftipp = T(20410)}).knopf();
    m_zuruecksetzen->setProperty("Tag", QString());
    m_soundex = new QCheckBox(T(6335));
    m_soundex->setObjectName(QStringLiteral("nachsoundex"));
    m_marker = new QCheckBox(T(8086));
    m_marker->setObjectName(QStringLiteral("Filtermarker"));
    Ui::Filterpaar* const paare[2] = {Geschlechterpaar(Ui::Filterpaar::Regel::EinerBleibt, this),
                                      Lebensdatenpaar(Ui::Filterpaar::Regel::EinerBleibt, this)};
    for (Ui::Filterpaar* p : paare)
        connect(p, &Ui::Filterpaar::geklickt, this, &Datenblattfilter::filtern);
    for (int i = 0; i < 2; ++i) {
        m_geschlecht[i] = paare[0]->box(i);
        m_lebensdaten[i] = paare[1]->box(i);
        m_daten[i] = datumsbox(i);
        connect(m_daten[i], &QLineEdit::returnPressed, this, [this, i] { datum_eingabe(i); });
        // Leaving a box completes a text that does not read as a date, but starts no filter. Enter
        // emits returnPressed before editingFinished, so datum_eingabe sees the text as it was
        // typed.
        connect(m_daten[i], &QLineEdit::editingFinished, this, [this, i] {
            if (!Datum_lesen(m_daten[i]->text()))
                m_daten[i]->setText(Filterdatum_vervollstaendigen(m_daten[i]->text(), i == 1));
        });
    }
    g->addWidget(m_zuruecksetzen, 0, 0);
    g->addWidget(m_soundex, 0, 1);
    g->addWidget(m_geschlecht[0], 0, 2);
    g->addWidget(m_geschlecht[1], 0, 3);
    g->addWidget(m_marker, 0, 4, 1, 2);
    g->addWidget(m_lebensdaten[0], 1, 1);
    g->addWidget(m_lebensdaten[1], 1, 2);
    g->addWidget(Beschriftung(T(20414), m_daten[0]), 1, 3);
    g->addWidget(m_daten[0], 1, 4);
    g->addWidget(m_daten[1], 1, 5);
    g->setColumnStretch(6, 1);
    connect(m_zuruecksetzen, &QAbstractButton::clicked, this, &Datenblattfilter::zuruecksetzen);
    connect(m_soundex, &QCheckBox::clicked, this, &Datenblattfilter::filtern);
    connect(m_marker, &QCheckBox::clicked, this, &Datenblattfilter::filtern);
}

Saetze::Personenfilter::Zeile Datenblattfilter::zeile(const QString& muster) const
{
    return Filterzeile_lesen(muster, m_soundex, m_marker, m_geschlecht, m_lebensdaten, m_daten);
}

bool Datenblattfilter::nur_markierte() const
{
    return m_marker->isChecked();
}

void Datenblattfilter::aktiv_zeigen(bool aktiv)
{
    m_zuruecksetzen->setProperty("Tag", aktiv ? QStringLiteral("FILTER AKTIV") : QString());
}

void Datenblattfilter::datum_eingabe(int i)
{
    // The completed text is written back before the signal, because the owner reads the box again
    // through zeile. Without a date the message comes, the focus returns to the box and no filter
    // is asked for.
    if (const auto t = Filterdatum_eingabe(m_daten[i]->text())) {
        m_daten[i]->setText(*t);
        emit filtern();
    } else {
        Ui::ask(T(1061), Ui::OK, Ui::Stopp, Programm::zustand().titel);
        m_daten[i]->setFocus();
    }
}

}  // namespace ZIVIR1
