/*
 * Hangs an event filter on a place line edit. Focus and key presses note the present state, a key
 * release completes the typed text, and leaving the box settles the place. The callback runs when
 * the number Feld_tag reads from the box differs before and after that.
 */
#include "ortsbox.h"

#include "main/core/verknuepfung_auswahl.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>

#include <utility>

namespace ZIVIR1 {

namespace {

class Ortswaechter : public QObject {
public:
    Ortswaechter(QLineEdit* box, QWidget& fenster, std::function<void()> geaendert)
        : QObject(box), m_fenster(fenster), m_geaendert(std::move(geaendert))
    {
        box->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* o, QEvent* e) override
    {
        auto* box = static_cast<QLineEdit*>(o);
        if (e->type() == QEvent::FocusIn || e->type() == QEvent::KeyPress) {
            Ortsangabe_merken(*box);
        } else if (e->type() == QEvent::KeyRelease) {
            const auto* k = static_cast<QKeyEvent*>(e);
            if (!k->isAutoRepeat())
                AllgemeineModule::Eingabe_vervollstaendigen(*box, Saetze::Satzart::Ort, AllgemeineModule::Tastencode(*k));
        } else if (e->type() == QEvent::FocusOut) {
            const Qt::FocusReason r = static_cast<QFocusEvent*>(e)->reason();
            // A popup or a switch to another window also takes the focus, yet the user is not done
            // with the box, so no place is settled then, nor while the window is hidden.
            if (r != Qt::PopupFocusReason && r != Qt::ActiveWindowFocusReason && m_fenster.isVisible()) {
                const qint64 alt = Feld_tag(box);
                Ort_anlegen(*box);
                if (Feld_tag(box) != alt && m_geaendert)
                    m_geaendert();
            }
        }
        return false;
    }

private:
    QWidget& m_fenster;
    std::function<void()> m_geaendert;
};

}  // namespace

void Ortsbox_einrichten(QLineEdit* box, QWidget& fenster, std::function<void()> geaendert)
{
    // The box is the watcher's parent and deletes it; fenster is held by reference and must
    // outlive it.
    new Ortswaechter(box, fenster, std::move(geaendert));
}

}  // namespace ZIVIR1
