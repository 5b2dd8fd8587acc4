/*
 * Builds a search box with its reset button and keeps Return from travelling past the box's
 * parent. Both constructors end in the one that takes a finished box: it attaches the key filter,
 * then makes the button and sets tips and names. The window passes its actions later through
 * verbinden. The key filter works in two stages, noting the press at the box and swallowing that
 * same event at the parent.
 */
#include "suchzeile.h"

#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QObject>
#include <QPointer>
#include <QPushButton>
#include <QStyle>
#include <QToolButton>
#include <QWidget>

namespace Ui {

namespace {

bool ist_enter(const QEvent* e)
{
    const int k = static_cast<const QKeyEvent*>(e)->key();
    return k == Qt::Key_Return || k == Qt::Key_Enter;
}

// Watches the box for Return and its parent for the same key event passed on (the box ignores
// Return), which it takes there, before any window above sees it.
class Enterfang : public QObject {
public:
    explicit Enterfang(QLineEdit* feld) : QObject(feld), m_feld(feld)
    {
        setObjectName(name());
        feld->installEventFilter(this);
    }
    static QString name() { return QStringLiteral("Enterfang"); }

protected:
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (o == m_feld) {
            if (e->type() == QEvent::KeyPress && ist_enter(e)) {
                m_taste = e;
                QWidget* eltern = m_feld->parentWidget();
                // The parent is looked up at the key press, not in the constructor, because a
                // layout may give the box its parent later or change it.
                if (eltern && eltern != m_eltern) {
                    eltern->installEventFilter(this);
                    m_eltern = eltern;
                }
            } else if (e->type() == QEvent::KeyPress || e->type() == QEvent::KeyRelease) {
                // Another key or a release drops the noted address, since a later event may be
                // created at the same one.
                m_taste = nullptr;
            }
            return false;
        }
        if (e == m_taste && e->type() == QEvent::KeyPress) {
            m_taste = nullptr;
            e->accept();
            return true;
        }
        return false;
    }

private:
    // The box is also the filter's QObject parent, so the filter is deleted with it and a plain
    // pointer is enough.
    QLineEdit* m_feld;
    QPointer<QWidget> m_eltern;
    const QEvent* m_taste = nullptr;  // the Return the box is handling, compared only
};

QAbstractButton* knopf_anlegen(Suchzeile::Knopf art, QWidget* eltern)
{
    if (art == Suchzeile::Knopf::Kreuz)
        return new QPushButton(QStringLiteral("x"), eltern);
    auto* k = new QToolButton(eltern);
    switch (art) {
    case Suchzeile::Knopf::Zuruecksetzen: k->setIcon(k->style()->standardIcon(QStyle::SP_DialogResetButton)); break;
    case Suchzeile::Knopf::Neuladen: k->setIcon(k->style()->standardIcon(QStyle::SP_BrowserReload)); break;
    case Suchzeile::Knopf::Stern: k->setText(QStringLiteral("*")); break;
    case Suchzeile::Knopf::Pfeil: k->setText(QStringLiteral("\u21BA")); break;
    case Suchzeile::Knopf::Mal: k->setText(QStringLiteral("\u00D7")); break;
    case Suchzeile::Knopf::Kreuz: break;
    }
    return k;
}

}  // namespace

void Enter_im_Feld_behalten(QLineEdit* feld)
{
    // The filter is found by its object name, so a second call for the same box adds nothing.
    if (feld && !feld->findChild<QObject*>(Enterfang::name(), Qt::FindDirectChildrenOnly))
        new Enterfang(feld);
}

Suchzeile::Suchzeile(const Art& art, QWidget* eltern) : Suchzeile(new QLineEdit(art.text, eltern), art, eltern)
{
    // A box handed in from outside keeps its object name; Art::name is used here alone.
    if (!art.name.isEmpty())
        m_feld->setObjectName(art.name);
}

Suchzeile::Suchzeile(QLineEdit* feld, const Art& art, QWidget* eltern) : m_feld(feld)
{
    Enter_im_Feld_behalten(m_feld);
    if (!art.tipp.isEmpty())
        m_feld->setToolTip(art.tipp);
    if (art.platzhalter)
        m_feld->setPlaceholderText(art.tipp);
    m_knopf = knopf_anlegen(art.knopf, eltern);
    if (!art.knopfname.isEmpty())
        m_knopf->setObjectName(art.knopfname);
    m_knopf->setToolTip(art.knopftipp);
    if (art.namen) {
        m_feld->setAccessibleName(art.tipp);
        m_knopf->setAccessibleName(art.knopftipp);
    }
}

void Suchzeile::verbinden(QObject* kontext, std::function<void()> filtern, std::function<void()> zuruecksetzen) const
{
    // An empty function is not connected, because calling it would throw. Calling verbinden again
    // adds connections and leaves the earlier ones in place.
    if (filtern)
        QObject::connect(m_feld, &QLineEdit::returnPressed, kontext, std::move(filtern));
    if (zuruecksetzen)
        QObject::connect(m_knopf, &QAbstractButton::clicked, kontext, [z = std::move(zuruecksetzen)] { z(); });
}

}  // namespace Ui
