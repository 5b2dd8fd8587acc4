/*
 * Adds a generation counter to the settings page: a label between a "-" and a "+" button, made for
 * the Zaehler setting. For other kinds the overrides answer null, false or nullopt. The number is
 * held only as the label's text: zeigen puts it there, wert reads it back, and Generation_Click
 * limits it and switches the buttons.
 */
#include "einstellungsseite_stammbaum.h"
#include "einstellungsspalten.h"

#include "sys/sys.h"
#include "sys/textzahl.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>

namespace ZIVIR1 {

using A = Einstellungsart;

EinstellungsseiteStammbaum::EinstellungsseiteStammbaum(const QString& ini, Programm::Zustand& zustand, QWidget* parent)
    : Einstellungsseite(4, ini, zustand, parent)
{
    bauen();
}

QWidget* EinstellungsseiteStammbaum::seitenfeld_bauen(const Einstellung& e, QFormLayout& f)
{
    if (e.art != A::Zaehler)
        return nullptr;
    QWidget* zeile = nullptr;
    QHBoxLayout* h = zeile_bauen(zeile);
    // Slot 1 of the array stays null, because 1 means "as shown" in Generation_Click and has no
    // button; a loop over the array has to skip it.
    Generationplusminus[0] = new QToolButton;
    Generationplusminus[0]->setObjectName(QStringLiteral("Generationplusminus(0)"));
    Generationplusminus[0]->setText(QStringLiteral("-"));
    Generationplusminus[2] = new QToolButton;
    Generationplusminus[2]->setObjectName(QStringLiteral("Generationplusminus(2)"));
    Generationplusminus[2]->setText(QStringLiteral("+"));
    Generationenzahllabel = new QLabel;
    Generationenzahllabel->setObjectName(e.feld);
    Generationenzahllabel->setAlignment(Qt::AlignCenter);
    Generationenzahllabel->setMinimumWidth(24);
    h->addWidget(Generationplusminus[0]);
    h->addWidget(Generationenzahllabel);
    h->addWidget(Generationplusminus[2]);
    h->addStretch();
    f.addRow(Einstellungsbeschriftung(e.text, Generationplusminus[0]), zeile);
    connect(Generationplusminus[0], &QToolButton::clicked, this, [this] { Generation_Click(0); });
    connect(Generationplusminus[2], &QToolButton::clicked, this, [this] { Generation_Click(2); });
    return Generationenzahllabel;
}

void EinstellungsseiteStammbaum::fuellen(db::Database* kd, const db::Dynaset* satz)
{
    // Runs first, so that clearing GDI_Plus below has the last word over whatever this call puts
    // in the box.
    Einstellungsseite::fuellen(kd, satz);
    // The graphics switch needs a newer system.
    if (auto* gdi = qobject_cast<QCheckBox*>(feld(QStringLiteral("GDI_Plus"))); gdi && sys::osType() < 18) {
        gdi->setChecked(false);
        gdi->setEnabled(false);
    }
}

bool EinstellungsseiteStammbaum::zeigen(const Einstellung& e, const QString& wert)
{
    if (e.art != A::Zaehler)
        return false;
    Generationenzahllabel->setText(wert);
    // Step 1 keeps the number but still limits it and sets both buttons, and it reports no change,
    // so showing a stored value does not count as an edit.
    Generation_Click(1);
    return true;
}

std::optional<QString> EinstellungsseiteStammbaum::wert(const Einstellung& e) const
{
    if (e.art != A::Zaehler)
        return std::nullopt;
    return Generationenzahllabel->text();
}

void EinstellungsseiteStammbaum::Generation_Click(int nr)
{
    int n = textzahl::ganz(textzahl::val(Generationenzahllabel->text()));
    if (nr == 0)
        --n;
    else if (nr == 2)
        ++n;
    n = Generationen_begrenzen(n);
    Generationenzahllabel->setText(QString::number(n));
    // Each button goes dead at its end of the range: "+" pressed at 8 gives 9, which disables "+"
    // and leaves "-" enabled.
    Generationplusminus[0]->setEnabled(n > 1);
    Generationplusminus[2]->setEnabled(n < 9);
    if (nr != 1)
        aenderung_melden();
}

void EinstellungsseiteStammbaum::eingaben_berichtigen()
{
    felder_verlassen(
        {"AbstandElternKinder(0)", "AbstandElternKinder(1)", "Galerie_Abmessung_Standart(0)", "Galerie_Abmessung_Standart(1)"});
}

}  // namespace ZIVIR1
