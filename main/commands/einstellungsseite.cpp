/*
 * Runs a settings page from the rows of the settings table that carry its page number. The derived
 * constructor calls bauen, which creates the controls and files them by field name; fuellen later
 * puts the loaded values into them and lesen turns them back into strings. Derived pages step in
 * through seitenfeld_bauen, zeigen and wert, each asked before the default handling of check boxes
 * and text fields. A text field keeps its loaded value in the "Tag" property, which feld_verlassen
 * hands to the check along with the typed text.
 */
#include "einstellungsseite.h"
#include "einstellungsspalten.h"

#include "base/programm.h"
#include "base/sprachemodul.h"
#include "ui/ui.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>

#include <utility>

namespace ZIVIR1 {

using Sprachemodul::T;
using A = Einstellungsart;

Einstellungsseite::Einstellungsseite(int seite, const QString& ini, Programm::Zustand& zustand, QWidget* parent)
    : Satzseite(parent), m_seite(seite), m_ini(ini), m_zustand(zustand)
{
    for (Einstellung& e : Einstellungstabelle(ini))
        if (e.seite == seite)
            m_tabelle.push_back(std::move(e));
}

QString Einstellungsseite::titel() const
{
    // The page number is the index, so it must lie between 0 and 7: page 1 takes text 2200, page 3
    // text 2050.
    const int texte[8] = {2250, 2200, 2150, 2050, 2207, 2224, 2284, 2222};
    return Ui::ohneKuerzel(T(texte[m_seite]));
}

QString Einstellungsseite::meldungstitel() const
{
    return m_zustand.titel;
}

void Einstellungsseite::bauen()
{
    Einstellungsspalten spalten(this);
    for (const Einstellung& e : m_tabelle) {
        QFormLayout& f = *spalten.rahmen(e.rahmen);
        // The page's own builder goes first and adds its row to the frame itself; the default
        // controls below are made only when it returns null.
        QWidget* feld = seitenfeld_bauen(e, f);
        if (!feld && e.art == A::Schalter) {
            auto* b = new QCheckBox(Ui::ohneKuerzel(T(e.text)));
            b->setObjectName(e.feld);
            f.addRow(b);
            feld = b;
        } else if (!feld && (e.art == A::Text || e.art == A::Zahl)) {
            QLineEdit* t = textfeld(e);
            f.addRow(Einstellungsbeschriftung(e.text, t), t);
            feld = t;
        }
        // A setting without a control gets no entry, so feld returns null for it and the casts in
        // fuellen and lesen pass over it.
        if (feld)
            m_felder.insert(e.feld, feld);
    }
    anfuegen(spalten);
    spalten.abschliessen();
}

QWidget* Einstellungsseite::seitenfeld_bauen(const Einstellung&, QFormLayout&)
{
    return nullptr;
}

QLineEdit* Einstellungsseite::textfeld(const Einstellung& e)
{
    auto* t = new QLineEdit;
    t->setObjectName(e.feld);
    connect(t, &QLineEdit::editingFinished, this, [this, t] {
        // OK and Cancel are the dialog's buttons outside the pages.
        QWidget* fokus = window()->focusWidget();
        // A button on the page itself still lets the check run; only a button outside the page
        // holds it back.
        if (!qobject_cast<QPushButton*>(fokus) || isAncestorOf(fokus))
            feld_verlassen(t);
    });
    return t;
}

QHBoxLayout* Einstellungsseite::zeile_bauen(QWidget*& zeile)
{
    zeile = new QWidget;
    auto* h = new QHBoxLayout(zeile);
    h->setContentsMargins(0, 0, 0, 0);
    return h;
}

void Einstellungsseite::fuellen(db::Database*, const db::Dynaset*)
{
    m_geladen = Einstellungen_lesen(m_ini, m_seite);
    for (const Einstellung& e : m_tabelle) {
        const QString v = m_geladen.value(e.feld);
        if (zeigen(e, v))
            continue;
        QWidget* f = feld(e.feld);
        if (auto* b = qobject_cast<QCheckBox*>(f)) {
            // Only "1" ticks the box; any other value, an empty one too, shows it unticked and is
            // given back as "0".
            b->setChecked(v == QLatin1String("1"));
        } else if (auto* t = qobject_cast<QLineEdit*>(f)) {
            t->setText(v);
            t->setProperty("Tag", v);
        }
    }
}

bool Einstellungsseite::zeigen(const Einstellung&, const QString&)
{
    return false;
}

std::optional<QString> Einstellungsseite::wert(const Einstellung&) const
{
    return std::nullopt;
}

void Einstellungsseite::lesen(Spaltenwerte& werte) const
{
    for (const Einstellung& e : m_tabelle) {
        // Asked before the casts, because a control that is neither check box nor text field, such
        // as a period list, would otherwise give no value at all.
        if (std::optional<QString> w = wert(e)) {
            werte.emplace_back(e.feld, db::Value(*w));
            continue;
        }
        QWidget* f = feld(e.feld);
        if (auto* b = qobject_cast<QCheckBox*>(f))
            werte.emplace_back(e.feld, db::Value(b->isChecked() ? QStringLiteral("1") : QStringLiteral("0")));
        else if (auto* t = qobject_cast<QLineEdit*>(f))
            werte.emplace_back(e.feld, db::Value(t->text()));
    }
}

void Einstellungsseite::feld_verlassen(QLineEdit* t)
{
    const Feldpruefung p = Feld_pruefen(t->objectName(), t->text(), t->property("Tag").toString());
    if (p.meldung)
        Ui::ask(T(p.meldung), Ui::OK, Ui::KeinSymbol, meldungstitel());
    // Setting the text from code does not emit editingFinished, so this does not start the check
    // again.
    t->setText(p.wert);
    if (p.fokus_bleibt)
        t->setFocus();
}

void Einstellungsseite::felder_verlassen(std::initializer_list<const char*> namen)
{
    for (const char* n : namen)
        if (auto* t = findChild<QLineEdit*>(QString::fromLatin1(n)))
            feld_verlassen(t);
}

}  // namespace ZIVIR1
