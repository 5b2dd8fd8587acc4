#include "steuerelemente.h"

#include "ui.h"

#include "base/datum.h"
#include "base/programm.h"

#include <algorithm>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>
#include <QWidget>

namespace Ui {

namespace {

class Maskenfilter : public QObject {
public:
    Maskenfilter(QLineEdit* feld, const QString& maske, bool frei) : QObject(feld), m_feld(feld), m_maske(maske), m_frei(frei) {}

protected:
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (o != m_feld || e->type() != QEvent::KeyPress || m_feld->isReadOnly())
            return false;
        auto* k = static_cast<QKeyEvent*>(e);
        // Return: a date box reads its text before the window sees the key; a date it cannot
        // read keeps the key from the window.
        if (m_frei && (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter))
            return !Datumsbox_uebernehmen(m_feld);
        if (!maskenform())
            return false;
        if (k->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
            return false;
        if (m_frei && k->text().size() == 1 && k->text()[0].isPrint() &&
            (m_feld->text() == leererText() || m_feld->selectedText() == m_feld->text())) {
            // Typed into an empty box, or over all of it: the entry is taken as typed.
            m_feld->selectAll();
            m_feld->insert(k->text());
            return true;
        }
        if (k->key() == Qt::Key_Backspace || k->key() == Qt::Key_Delete) {
            if (m_feld->hasSelectedText()) {
                leeren(m_feld->selectionStart(), m_feld->selectedText().size());
                return true;
            }
            int pos = m_feld->cursorPosition();
            if (k->key() == Qt::Key_Backspace) {
                do
                    --pos;
                while (pos >= 0 && !frei(pos));
            } else {
                while (pos < m_maske.size() && !frei(pos))
                    ++pos;
            }
            if (pos >= 0 && pos < m_maske.size())
                setzen(pos, u'_', pos);
            return true;
        }
        const QString t = k->text();
        if (t.size() != 1 || !t[0].isPrint())
            return false;
        const QChar c = t[0];
        int pos = m_feld->cursorPosition();
        if (m_feld->hasSelectedText()) {
            pos = m_feld->selectionStart();
            leeren(pos, m_feld->selectedText().size());
        }
        if (c == u'-' || c == u'.' || c == u'/') {
            while (pos < m_maske.size() && frei(pos))
                ++pos;
            m_feld->setCursorPosition(std::min<int>(pos + 1, m_maske.size()));
            return true;
        }
        if (!c.isDigit() && c != u'_')
            return true;
        while (pos < m_maske.size() && !frei(pos))
            ++pos;
        if (pos >= m_maske.size()) {
            // Behind the last position of a box that holds nothing yet (a click right of its
            // text): the entry starts at its first position.
            if (m_feld->text() != leererText())
                return true;
            pos = 0;
            while (pos < m_maske.size() && !frei(pos))
                ++pos;
            if (pos >= m_maske.size())
                return true;
        }
        int weiter = pos + 1;
        while (weiter < m_maske.size() && !frei(weiter))
            ++weiter;
        setzen(pos, c, weiter);
        return true;
    }

private:
    bool frei(int pos) const { return m_maske[pos] == u'_'; }
    // The text keeps the mask's shape: its fixed characters (a date's separators may be any of
    // "-./") in their places. Only a free box holds texts of another shape.
    bool maskenform() const
    {
        const QString t = m_feld->text();
        if (t.size() != m_maske.size())
            return false;
        if (!m_frei)
            return true;
        for (int i = 0; i < t.size(); ++i) {
            const bool trenner = t[i] == u'-' || t[i] == u'.' || t[i] == u'/';
            if (frei(i) ? !(t[i].isDigit() || t[i] == u'_') : !(t[i] == m_maske[i] || (trenner && m_maske[i] == u'-')))
                return false;
        }
        return true;
    }
    QString leererText() const { return m_maske; }
    // Replaces one position as an edit of the user (textEdited, modified) and puts the cursor.
    void setzen(int pos, QChar c, int cursor)
    {
        m_feld->setSelection(pos, 1);
        m_feld->insert(QString(c));
        m_feld->setCursorPosition(cursor);
    }
    void leeren(int anfang, int laenge)
    {
        QString teil = m_feld->text().mid(anfang, laenge);
        for (int i = 0; i < teil.size(); ++i)
            if (frei(anfang + i))
                teil[i] = u'_';
        m_feld->setSelection(anfang, laenge);
        m_feld->insert(teil);
        m_feld->setCursorPosition(anfang);
    }

    QLineEdit* m_feld;
    QString m_maske;
    bool m_frei;
};

}  // namespace

void Maske_einrichten(QLineEdit* feld, const QString& maske)
{
    if (feld)
        feld->installEventFilter(new Maskenfilter(feld, maske, false));
}

namespace {

// The reading of a date box: its qualifier box, and whether its message is shown.
class Datumsleser : public QObject {
public:
    explicit Datumsleser(QLineEdit* box) : QObject(box) { setObjectName(QStringLiteral("Datumsleser")); }
    QPointer<QLineEdit> ca;
    bool meldet = false;
};

Datumsleser* leser(QLineEdit* box)
{
    return box ? box->findChild<Datumsleser*>(QStringLiteral("Datumsleser"), Qt::FindDirectChildrenOnly) : nullptr;
}

}  // namespace

QLineEdit* Datumsbox(const QString& name)
{
    auto* e = new QLineEdit(::Programm::Leerdatum);
    e->setObjectName(name);
    e->setMaxLength(24);
    e->setMinimumWidth(e->fontMetrics().horizontalAdvance(QStringLiteral("ABT 10.05.1855")) + 12);
    e->installEventFilter(new Maskenfilter(e, ::Programm::Leerdatum, true));
    new Datumsleser(e);
    // Left for another box of its window; a box hidden with its page is read by the window's save.
    QObject::connect(e, &QLineEdit::editingFinished, e, [e] {
        if (e->isVisible())
            Datumsbox_uebernehmen(e);
    });
    return e;
}

void Qualifizierungsbox_setzen(QLineEdit* datumsbox, QLineEdit* ca)
{
    if (Datumsleser* l = leser(datumsbox))
        l->ca = ca;
}

bool Datumsbox_uebernehmen(QLineEdit* box)
{
    Datumsleser* l = leser(box);
    if (!l)
        return true;
    // The message takes the focus, which leaves the box once more.
    if (l->meldet)
        return false;
    const ZIVIR1::Getipptes_Datum e = ZIVIR1::Datum_eingeben(box->text());
    if (!e.gueltig()) {
        l->meldet = true;
        ask(ZIVIR1::Datumsfehler_meldung(e), OK, Stopp, ::Programm::zustand().titel);
        l->meldet = false;
        box->setFocus();
        return false;
    }
    // The user's edit in another form: still an edit (modified), announced by the typing itself.
    auto eintragen = [](QLineEdit* feld, const QString& text) {
        if (feld->text() == text)
            return;
        feld->setText(text);
        feld->setModified(true);
    };
    eintragen(box, e.box);
    if (e.wort && l->ca)
        eintragen(l->ca, *e.wort);
    return true;
}

bool Datumsboxen_uebernehmen(QWidget* fenster)
{
    if (!fenster)
        return true;
    for (QLineEdit* box : fenster->findChildren<QLineEdit*>())
        if (leser(box) && !ZIVIR1::Datumsbox_lesen(box->text()) && !Datumsbox_uebernehmen(box))
            return false;
    return true;
}

}  // namespace Ui
