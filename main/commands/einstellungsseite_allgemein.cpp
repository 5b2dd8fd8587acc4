/*
 * Adds to the table-built page 1 a grid of period lists and two fields counted in years, and
 * refuses OK while the history period is not accepted. A period list keeps its number in the "Tag"
 * property: zeigen sets it from the loaded value, a choice by the user replaces it, and wert gives
 * it back. What is written therefore does not depend on the entry the list happens to show.
 */
#include "einstellungsseite_allgemein.h"
#include "einstellungsspalten.h"

#include "base/sprachemodul.h"
#include "sys/textzahl.h"
#include "ui/ui.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>

namespace ZIVIR1 {

using Sprachemodul::T;
using A = Einstellungsart;

EinstellungsseiteAllgemein::EinstellungsseiteAllgemein(const QString& ini, Programm::Zustand& zustand, QWidget* parent)
    : Einstellungsseite(1, ini, zustand, parent)
{
    // Called here and not in the base constructor, where the virtual seitenfeld_bauen would still
    // be the base version and the lists would be missing.
    bauen();
}

QWidget* EinstellungsseiteAllgemein::seitenfeld_bauen(const Einstellung& e, QFormLayout& f)
{
    if (e.art == A::Zeitraum)
        return zeitraum_bauen(e, f);
    if (e.feld == QLatin1String("Plauszeitraum") || e.feld == QLatin1String("Lebenserwartung"))
        return jahre_bauen(e, f);
    return nullptr;
}

QWidget* EinstellungsseiteAllgemein::zeitraum_bauen(const Einstellung& e, QFormLayout& f)
{
    if (!m_zeitraeume) {
        m_zeitraeume = new QGridLayout;
        m_zeitraeume->addWidget(new QLabel(T(20700)), 0, 1);
        m_zeitraeume->addWidget(new QLabel(T(20701)), 0, 2);
        f.addRow(m_zeitraeume);
    }
    auto* l = new QComboBox;
    l->setObjectName(e.feld);
    l->addItems(Zeitraumeintraege(Zeitraum_negativ(e.feld)));
    // The digit before the closing bracket gives the row, below the headings in row 0:
    // "Zeitraumvon(2)" lands in row 3. A name without a bracket goes to row 1.
    const int zeile = e.feld.back() == u')' ? e.feld.at(e.feld.size() - 2).digitValue() + 1 : 1;
    const int sp = e.feld.startsWith(QLatin1String("Zeitraumvon")) ? 1 : 2;
    // Only the "from" list brings the caption, so the pair shares one.
    if (sp == 1)
        m_zeitraeume->addWidget(Einstellungsbeschriftung(e.text, l), zeile, 0);
    m_zeitraeume->addWidget(l, zeile, sp);
    // activated comes only from the user's choice, so setCurrentIndex in zeigen leaves the loaded
    // number alone.
    connect(l, &QComboBox::activated, l, [l](int i) { l->setProperty("Tag", textzahl::val(l->itemText(i))); });
    return l;
}

QWidget* EinstellungsseiteAllgemein::jahre_bauen(const Einstellung& e, QFormLayout& f)
{
    QLineEdit* t = textfeld(e);
    QWidget* zeile = nullptr;
    QHBoxLayout* h = zeile_bauen(zeile);
    h->addWidget(t);
    h->addWidget(new QLabel(T(2363)));
    f.addRow(Einstellungsbeschriftung(e.text, t), zeile);
    // Returns the field and not the row around it, since fuellen and lesen look for a QLineEdit
    // under the setting's name.
    return t;
}

bool EinstellungsseiteAllgemein::zeigen(const Einstellung& e, const QString& wert)
{
    if (e.art != A::Zeitraum)
        return false;
    if (auto* l = qobject_cast<QComboBox*>(feld(e.feld))) {
        l->setProperty("Tag", textzahl::val(wert));
        l->setCurrentIndex(Zeitraum_index(Zeitraumeintraege(Zeitraum_negativ(e.feld)), textzahl::val(wert)));
    }
    return true;
}

std::optional<QString> EinstellungsseiteAllgemein::wert(const Einstellung& e) const
{
    if (e.art != A::Zeitraum)
        return std::nullopt;
    // the chosen entry's number, else the loaded value
    if (QWidget* f = feld(e.feld))
        return textzahl::str(f->property("Tag").toDouble()).trimmed();
    return std::nullopt;
}

QWidget* EinstellungsseiteAllgemein::eingaben_pruefen()
{
    auto* g = qobject_cast<QLineEdit*>(feld(QStringLiteral("Geschichtszeitraum")));
    if (!g)
        return nullptr;
    // Only a refusal counts here; a corrected value is not put into the field, which stays as
    // typed.
    const Feldpruefung p = Feld_pruefen(g->objectName(), g->text(), {});
    if (!p.fokus_bleibt)
        return nullptr;
    Ui::ask(T(p.meldung), Ui::OK, Ui::KeinSymbol, meldungstitel());
    return g;
}

void EinstellungsseiteAllgemein::eingaben_berichtigen()
{
    felder_verlassen({"Plauszeitraum", "Lebenserwartung"});
}

}  // namespace ZIVIR1
