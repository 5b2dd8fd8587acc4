#include "steuerelemente.h"

#include <algorithm>
#include <QKeyEvent>
#include <QLineEdit>

namespace Ui {

namespace {

class Maskenfilter : public QObject {
public:
    Maskenfilter(QLineEdit* feld, const QString& maske, bool frei) : QObject(feld), m_feld(feld), m_maske(maske), m_frei(frei) {}

protected:
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (o != m_feld || e->type() != QEvent::KeyPress || m_feld->isReadOnly() || !maskenform())
            return false;
        auto* k = static_cast<QKeyEvent*>(e);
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

QLineEdit* Datumsbox(const QString& name)
{
    auto* e = new QLineEdit(QStringLiteral("__-__-____"));
    e->setObjectName(name);
    e->setMaxLength(10);
    e->setMinimumWidth(e->fontMetrics().horizontalAdvance(QStringLiteral("__-__-______")) + 12);
    Maske_einrichten(e);
    return e;
}

QLineEdit* Datumseingabebox(const QString& name)
{
    auto* e = new QLineEdit(QStringLiteral("__-__-____"));
    e->setObjectName(name);
    e->setMaxLength(24);
    e->setMinimumWidth(e->fontMetrics().horizontalAdvance(QStringLiteral("ca. 10 JAN 1850")) + 12);
    e->installEventFilter(new Maskenfilter(e, QStringLiteral("__-__-____"), true));
    return e;
}

}  // namespace Ui
