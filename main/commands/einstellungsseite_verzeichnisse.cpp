/*
 * Gives each folder setting and the background picture a path field with a chooser button. The
 * field shows a tidied form of the path, while its "Tag" property keeps the stored one, and wert
 * decides which of the two to return. A chosen picture is loaded into the main window immediately,
 * so verwerfen has to load the earlier one again.
 */
#include "einstellungsseite_verzeichnisse.h"
#include "einstellungsspalten.h"

#include "main/core/container.h"
#include "main/core/fenster_aufrufen.h"
#include "main/dialoge/pfadform.h"

#include "base/sprachemodul.h"
#include "sys/paths.h"
#include "ui/ui.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QToolButton>

namespace ZIVIR1 {

namespace {

using Sprachemodul::T;
using A = Einstellungsart;

// A folder or file as shown: "/" between its parts, no doubled separators.
QString pfad_zeigen(const QString& pfad)
{
    QString p = sys::toSlashes(pfad);
    // One pass is not enough: "a////b" first becomes "a//b" and only then "a/b". A leading double
    // separator is shortened as well, so this form is for display.
    while (p.contains(QStringLiteral("//")))
        p.replace(QStringLiteral("//"), QStringLiteral("/"));
    return p;
}

}  // namespace

EinstellungsseiteVerzeichnisse::EinstellungsseiteVerzeichnisse(const QString& ini, Programm::Zustand& zustand,
                                                               Container* hauptfenster, QWidget* parent)
    : Einstellungsseite(2, ini, zustand, parent), m_haupt(hauptfenster)
{
    bauen();
}

QWidget* EinstellungsseiteVerzeichnisse::seitenfeld_bauen(const Einstellung& e, QFormLayout& f)
{
    if (e.art != A::Ordner && e.art != A::Bild)
        return nullptr;
    // The number is the character before the closing bracket: "Pfadangabe(3)" gives 3. This needs
    // a single digit, and one from 0 to 5, as it indexes Drive.
    const int nr = e.feld.at(e.feld.size() - 2).digitValue();
    auto* t = new QLineEdit;
    t->setObjectName(e.feld);
    t->setMinimumWidth(t->fontMetrics().horizontalAdvance(QLatin1Char('x')) * 40);  // a whole path
    QWidget* zeile = nullptr;
    QHBoxLayout* h = zeile_bauen(zeile);
    h->addWidget(t, 1);
    Drive[nr] = new QToolButton;
    Drive[nr]->setObjectName(QStringLiteral("Drive(%1)").arg(nr));
    Drive[nr]->setText(QStringLiteral("…"));
    Drive[nr]->setToolTip(T(e.art == A::Bild ? 14 : e.text));
    h->addWidget(Drive[nr]);
    f.addRow(Einstellungsbeschriftung(e.text, t), zeile);
    connect(Drive[nr], &QToolButton::clicked, this, [this, nr] { Drive_Click(nr); });
    return t;
}

bool EinstellungsseiteVerzeichnisse::zeigen(const Einstellung& e, const QString& wert)
{
    if (auto* t = qobject_cast<QLineEdit*>(feld(e.feld))) {
        t->setText(pfad_zeigen(wert));
        t->setProperty("Tag", wert);
    }
    return true;
}

std::optional<QString> EinstellungsseiteVerzeichnisse::wert(const Einstellung& e) const
{
    auto* t = qobject_cast<QLineEdit*>(feld(e.feld));
    if (!t)
        return std::nullopt;
    const QString alt = t->property("Tag").toString();
    // An untouched field returns the stored spelling, so merely opening the page does not count as
    // a change; a text that differs from the shown form is returned as typed.
    return t->text() == pfad_zeigen(alt) ? alt : t->text();
}

void EinstellungsseiteVerzeichnisse::Drive_Click(int nr)
{
    auto* t = qobject_cast<QLineEdit*>(feld(QStringLiteral("Pfadangabe(%1)").arg(nr)));
    if (!t)
        return;
    if (nr < 5) {
        // The folder window exchanges its path through Gewaehlter_Pfad(): the current one is set
        // before the call and the result read after it.
        Gewaehlter_Pfad() = t->text();
        Fenster_aufrufen(QStringLiteral("Pfadform"));
        t->setText(Gewaehlter_Pfad());
        aenderung_melden();
        return;
    }
    const std::optional<QString> datei =
        Ui::dateiWaehlen(T(14), QStringLiteral("Bilder (BMP,JPG)|*.bmp;*.jpg"), t->text(), false);
    if (!datei)
        return;
    // The picture is tried before the field is changed, so a file that fails to load, or a missing
    // main window, leaves the old path in place.
    if (!m_haupt || !m_haupt->containerbildladen(*datei)) {
        Ui::ask(T(2208), Ui::OK, Ui::Warnung, meldungstitel());
        return;
    }
    t->setText(*datei);
    aenderung_melden();
}

void EinstellungsseiteVerzeichnisse::verwerfen()
{
    const QString gespeichert = geladen().value(QStringLiteral("Pfadangabe(5)"));
    auto* bild = qobject_cast<QLineEdit*>(feld(QStringLiteral("Pfadangabe(5)")));
    // When the field still agrees with the loaded value, the picture is not loaded again.
    if (m_haupt && bild && bild->text() != gespeichert)
        m_haupt->containerbildladen(gespeichert);
}

}  // namespace ZIVIR1
