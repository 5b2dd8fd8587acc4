/*
 * Tells whether a page was edited by comparing values, not by setting a mark. stand_merken() takes
 * a snapshot of what vergleichswerte() delivers, and geaendert() compares a fresh one with it, so
 * typing something and undoing it by hand counts as unchanged. The control signals serve only to
 * emit bearbeitet; they never alter the snapshot.
 */
#include "eingabeseite.h"

#include "rtf_leiste.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSignalBlocker>
#include <QTextEdit>

#include <algorithm>

namespace Ui {

namespace {

// Returns the first entry of that name, so names should be unique within a page. The pointer goes
// into w and holds only while w is unchanged.
const db::Value* wert_von(const Seitenwerte& w, const QString& name)
{
    for (const auto& [n, wert] : w)
        if (n == name)
            return &wert;
    return nullptr;
}

// The same names with the same values, in any order.
bool gleich(const Seitenwerte& a, const Seitenwerte& b)
{
    if (a.size() != b.size())
        return false;
    for (const auto& [name, wert] : a) {
        const db::Value* anderer = wert_von(b, name);
        if (!anderer || !(*anderer == wert))
            return false;
    }
    return true;
}

}  // namespace

Seitenwerte Eingabeseite::werte_jetzt() const
{
    Seitenwerte w;
    vergleichswerte(w);
    return w;
}

void Eingabeseite::stand_merken()
{
    m_stand = werte_jetzt();
    beobachten();
}

bool Eingabeseite::geaendert() const
{
    return !gleich(werte_jetzt(), m_stand);
}

// Only the page's own signals are blocked, so bearbeitet stays silent; the signals of its controls
// still run. The values before the call are needed to tell what zeigen changed from what the user
// had edited.
void Eingabeseite::gespeichertes_zeigen(const std::function<void()>& zeigen)
{
    const Seitenwerte vorher = werte_jetzt();
    {
        const QSignalBlocker still(this);
        zeigen();
    }
    gezeigtes_merken(vorher);
}

// Example: A was loaded as 1 and edited to 2, B was loaded as x, and the showing sets B to y. A is
// equal before and after, so its snapshot stays 1 and it still counts as changed; B is remembered
// as y and counts as unchanged.
void Eingabeseite::gezeigtes_merken(const Seitenwerte& vorher)
{
    // Each value the showing changed (or added) is remembered as shown, a value it removed goes.
    const Seitenwerte nachher = werte_jetzt();
    for (const auto& wert : nachher) {
        const db::Value* v = wert_von(vorher, wert.first);
        if (v && *v == wert.second)
            continue;
        const QString& name = wert.first;
        const auto it = std::find_if(m_stand.begin(), m_stand.end(), [&name](const auto& w) { return w.first == name; });
        if (it != m_stand.end())
            it->second = wert.second;
        else
            m_stand.push_back(wert);
    }
    for (const auto& wert : vorher)
        if (!wert_von(nachher, wert.first)) {
            const QString& name = wert.first;
            std::erase_if(m_stand, [&name](const auto& w) { return w.first == name; });
        }
}

// May run after every load and save: UniqueConnection drops repeated connections, while controls
// made since are added. findChildren() searches all levels, so the line inside an editable combo
// box is watched too.
void Eingabeseite::beobachten()
{
    // What the user does to a control; a field filled by the program is no edit.
    const auto beobachten = [this](auto* w, auto signal) {
        connect(w, signal, this, &Eingabeseite::steuerelement_bearbeitet, Qt::UniqueConnection);
    };
    for (QLineEdit* w : findChildren<QLineEdit*>())
        beobachten(w, &QLineEdit::textEdited);
    for (QAbstractButton* w : findChildren<QAbstractButton*>())
        if (w->isCheckable())
            beobachten(w, &QAbstractButton::clicked);
    for (QComboBox* w : findChildren<QComboBox*>())
        beobachten(w, &QComboBox::activated);
    // Text boxes have no signal for user edits alone; textChanged also comes when the program
    // fills them, which steuerelement_bearbeitet() sorts out by focus.
    for (QTextEdit* w : findChildren<QTextEdit*>())
        beobachten(w, &QTextEdit::textChanged);
    for (QPlainTextEdit* w : findChildren<QPlainTextEdit*>())
        beobachten(w, &QPlainTextEdit::textChanged);
    for (RTF_Leiste* w : findChildren<RTF_Leiste*>())
        beobachten(w, &RTF_Leiste::knopfGeklickt);
}

void Eingabeseite::steuerelement_bearbeitet()
{
    // A text box changes by typing only while it has the focus.
    if (const auto* t = qobject_cast<const QAbstractScrollArea*>(sender()); t && !t->hasFocus())
        return;
    emit bearbeitet();
}

}  // namespace Ui
