/*
 * Builds the place or note field with its "+" button and ties both to the record window. An event
 * filter on the field drives the functions of verknuepfung_auswahl: it remembers a place before an
 * edit, completes the text on key release, and has the name checked when the field is left. The
 * button opens the matching picker instead. The label and grid variants build on the row variant,
 * so the behaviour is set up in one place.
 */
#include "verknuepfungsfeld.h"

#include "anzeige.h"
#include "datensatzfenster.h"
#include "verknuepfung_auswahl.h"

#include <QBoxLayout>
#include <QFocusEvent>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

namespace ZIVIR1 {

namespace {

class Feldwaechter : public QObject {
public:
    Feldwaechter(QLineEdit* feld, Datensatzfenster& fenster, Verknuepfungsfeldart art)
        : QObject(feld), m_fenster(fenster), m_ort(art == Verknuepfungsfeldart::Ort)
    {
        // The field is also the QObject parent, so the filter is deleted along with it. The window
        // is held by reference and must outlive the field's events.
        feld->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* o, QEvent* e) override
    {
        auto* feld = static_cast<QLineEdit*>(o);
        // The filter sees a key press before the box does, so the text remembered here is still
        // the one from before the edit.
        if (m_ort && (e->type() == QEvent::FocusIn || e->type() == QEvent::KeyPress)) {
            Ortsangabe_merken(*feld);
        } else if (e->type() == QEvent::KeyRelease) {
            const auto* k = static_cast<QKeyEvent*>(e);
            // A held key sends repeated releases; only the final one starts a search.
            if (!k->isAutoRepeat())
                AllgemeineModule::Eingabe_vervollstaendigen(*feld, m_ort ? Saetze::Satzart::Ort : Saetze::Satzart::Notiz,
                                                            AllgemeineModule::Tastencode(*k));
        } else if (e->type() == QEvent::FocusOut) {
            // A context menu or another application is no leaving; nor is the window closing.
            const Qt::FocusReason r = static_cast<QFocusEvent*>(e)->reason();
            if (r != Qt::PopupFocusReason && r != Qt::ActiveWindowFocusReason && m_fenster.isVisible()) {
                if (m_ort)
                    Ortfeld_pruefen(m_fenster);
                else
                    Notizfeld_pruefen(m_fenster);
            }
        }
        // Returning false lets the box handle the event itself, without which typing and focus
        // would stop working.
        return false;
    }

private:
    Datensatzfenster& m_fenster;
    bool m_ort;
};

}  // namespace

QLineEdit* Verknuepfungsfeld_anlegen(QBoxLayout* zeile, Datensatzfenster& fenster, Verknuepfungsfeldart art)
{
    const bool ort = art == Verknuepfungsfeldart::Ort;
    auto* feld = new Verweisfeld;
    feld->setObjectName(ort ? QStringLiteral("Ort") : QStringLiteral("Notiz"));
    new Feldwaechter(feld, fenster, art);
    zeile->addWidget(feld, 1);
    auto* anker = new QToolButton;
    anker->setObjectName(ort ? QStringLiteral("Ortanker") : QStringLiteral("notizanker"));
    anker->setText(QStringLiteral("+"));
    anker->setProperty("Tag", qint64(0));
    QObject::connect(anker, &QToolButton::clicked, &fenster, [&fenster, ort] {
        if (ort)
            Ortauswahl_oeffnen(fenster);
        else
            Notizauswahl_oeffnen(fenster);
    });
    zeile->addWidget(anker);
    return feld;
}

QLineEdit* Verknuepfungsfeld_anlegen(QVBoxLayout* spalte, Datensatzfenster& fenster, Verknuepfungsfeldart art, int beschriftung)
{
    auto* zeile = new QHBoxLayout;
    QLineEdit* feld = Verknuepfungsfeld_anlegen(zeile, fenster, art);
    spalte->addWidget(Beschriftung(beschriftung, feld));
    spalte->addLayout(zeile);
    return feld;
}

QLineEdit* Verknuepfungsfeld_anlegen(QGridLayout* raster, int zeile, int spalte, Datensatzfenster& fenster,
                                     Verknuepfungsfeldart art, int beschriftung, Qt::Orientation richtung)
{
    auto* feldzeile = new QHBoxLayout;
    QLineEdit* feld = Verknuepfungsfeld_anlegen(feldzeile, fenster, art);
    raster->addWidget(Beschriftung(beschriftung, feld), zeile, spalte);
    // The vertical form also uses the cell in row zeile + 1, which the caller has to keep free.
    if (richtung == Qt::Horizontal)
        raster->addLayout(feldzeile, zeile, spalte + 1);
    else
        raster->addLayout(feldzeile, zeile + 1, spalte);
    return feld;
}

}  // namespace ZIVIR1
