/*
 * Keeps tool buttons in a hash by key; the rest of a button's state sits on the button itself, in
 * its menu and in the properties "Stil" and "Aktion". With an unknown key the setters do nothing
 * and the queries give null, false, 0 or an empty list. Clicks of the user and the calls klicken
 * and listeKlicken end in the same two signals, which carry keys instead of pointers.
 */
#include "werkzeugleiste.h"

#include <QCoreApplication>
#include <algorithm>
#include <QMenu>

namespace Ui {

Werkzeugleiste::Werkzeugleiste(QWidget* parent) : QToolBar(parent)
{
    setMovable(false);
    setToolButtonStyle(Qt::ToolButtonIconOnly);
}

// The key should be new: a second button under the same key replaces the first in the hash, while
// the first stays on the bar and still emits.
QToolButton* Werkzeugleiste::knopfHinzufuegen(const QString& schluessel, const QIcon& icon, const QString& text)
{
    auto* b = new QToolButton(this);
    b->setObjectName(schluessel);
    b->setIcon(icon);
    b->setText(text);
    b->setAutoRaise(true);
    // Every button gets a menu, even a plain one, so the list methods use menu() without a null
    // check. The button owns it.
    auto* m = new QMenu(b);
    b->setMenu(m);
    b->setPopupMode(QToolButton::DelayedPopup);
    b->setProperty("Stil", 2);
    QAction* a = addWidget(b);
    // A widget on a toolbar is shown and hidden through the action addWidget returns, so
    // setSichtbar needs it later.
    b->setProperty("Aktion", QVariant::fromValue<QObject*>(a));
    connect(b, &QToolButton::clicked, this, [this, schluessel] { emit knopfGeklickt(schluessel); });
    connect(m, &QMenu::triggered, this, [this, schluessel](QAction* e) { emit listeGeklickt(schluessel, e->data().toString()); });
    m_knoepfe.insert(schluessel, b);
    return b;
}

QToolButton* Werkzeugleiste::knopf(const QString& schluessel) const
{
    return m_knoepfe.value(schluessel);
}

void Werkzeugleiste::setAktiv(const QString& schluessel, bool an)
{
    if (QToolButton* b = knopf(schluessel))
        b->setEnabled(an);
}

bool Werkzeugleiste::aktiv(const QString& schluessel) const
{
    QToolButton* b = knopf(schluessel);
    // Also false while the whole toolbar is disabled, as Qt passes that state down to its
    // children.
    return b && b->isEnabled();
}

void Werkzeugleiste::setSichtbar(const QString& schluessel, bool an)
{
    if (QToolButton* b = knopf(schluessel))
        if (auto* a = qobject_cast<QAction*>(b->property("Aktion").value<QObject*>()))
            a->setVisible(an);
}

bool Werkzeugleiste::sichtbar(const QString& schluessel) const
{
    QToolButton* b = knopf(schluessel);
    if (!b)
        return false;
    auto* a = qobject_cast<QAction*>(b->property("Aktion").value<QObject*>());
    // Tells how the action is switched; it stays true when the toolbar itself is hidden.
    return a && a->isVisible();
}

void Werkzeugleiste::setTooltip(const QString& schluessel, const QString& text)
{
    if (QToolButton* b = knopf(schluessel))
        b->setToolTip(text);
}

void Werkzeugleiste::setStil(const QString& schluessel, int s)
{
    if (QToolButton* b = knopf(schluessel)) {
        b->setProperty("Stil", s);
        b->setPopupMode(s == 5 ? QToolButton::MenuButtonPopup : QToolButton::DelayedPopup);
        // Leaving style 5 drops the entries: after 5, 2, 5 the list is empty and must be filled
        // again.
        if (s != 5)
            b->menu()->clear();
        // The button keeps its old size and look until told: the split arrow would show only on hover.
        QEvent stil(QEvent::StyleChange);
        // sendEvent delivers before it returns, so the event may live on the stack.
        QCoreApplication::sendEvent(b, &stil);
        b->updateGeometry();
        b->update();
    }
}

int Werkzeugleiste::stil(const QString& schluessel) const
{
    QToolButton* b = knopf(schluessel);
    return b ? b->property("Stil").toInt() : 0;
}

void Werkzeugleiste::listeLeeren(const QString& schluessel)
{
    if (QToolButton* b = knopf(schluessel))
        b->menu()->clear();
}

void Werkzeugleiste::listeHinzufuegen(const QString& schluessel, const QString& eintrag, const QString& text, bool aktiv)
{
    QToolButton* b = knopf(schluessel);
    if (!b)
        return;
    // The text "-" alone makes a separator; "- x" is a normal entry.
    QAction* a = text == QLatin1String("-") ? b->menu()->addSeparator() : b->menu()->addAction(text);
    a->setData(eintrag);
    a->setEnabled(aktiv);
}

bool Werkzeugleiste::listeAktiv(const QString& schluessel, const QString& eintrag) const
{
    // With duplicate keys the first entry decides.
    if (QToolButton* b = knopf(schluessel))
        for (QAction* a : b->menu()->actions())
            if (!a->isSeparator() && a->data().toString() == eintrag)
                return a->isEnabled();
    return false;
}

std::vector<std::pair<QString, QString>> Werkzeugleiste::liste(const QString& schluessel) const
{
    std::vector<std::pair<QString, QString>> v;
    if (QToolButton* b = knopf(schluessel))
        for (QAction* a : b->menu()->actions())
            v.emplace_back(a->data().toString(), a->isSeparator() ? QStringLiteral("-") : a->text());
    return v;
}

void Werkzeugleiste::klicken(const QString& schluessel)
{
    if (QToolButton* b = knopf(schluessel); b && b->isEnabled())
        emit knopfGeklickt(schluessel);
}

void Werkzeugleiste::listeKlicken(const QString& schluessel, const QString& eintrag)
{
    QToolButton* b = knopf(schluessel);
    if (!b)
        return;
    // Only a disabled entry with this key stops the signal; a key that is not in the list is still
    // sent.
    for (QAction* a : b->menu()->actions())
        if (!a->isSeparator() && a->data().toString() == eintrag && !a->isEnabled())
            return;
    emit listeGeklickt(schluessel, eintrag);
}

}  // namespace Ui
