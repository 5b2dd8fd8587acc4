#include "steuerelemente.h"

#include <algorithm>
#include <QKeyEvent>
#include <QLineEdit>

namespace Ui {

namespace {

class Maskenfilter : public QObject {
public:
    Maskenfilter(QLineEdit* feld, const QString& maske) : QObject(feld), m_feld(feld), m_maske(maske) {}

protected:
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (o != m_feld || e->type() != QEvent::KeyPress || m_feld->isReadOnly() || m_feld->text().size() != m_maske.size())
            return false;
        auto* k = static_cast<QKeyEvent*>(e);
        if (k->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
            return false;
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
};

}  // namespace

void Maske_einrichten(QLineEdit* feld, const QString& maske)
{
    if (feld)
        feld->installEventFilter(new Maskenfilter(feld, maske));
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

}  // namespace Ui
