// Test helper: an edit of a control as a user makes it, and its undoing: a tick box clicked twice,
// another entry of a list box and the first again, another choice of a group of options and the
// one before again, a letter typed at the end of a text box and taken back.
#pragma once

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTest>
#include <QTextEdit>

#include <gtest/gtest.h>

namespace testhilfe {

inline void bearbeiten(QWidget* w, bool rueckgaengig)
{
    if (auto* b = qobject_cast<QCheckBox*>(w)) {
        QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(4, b->height() / 2));
        return;
    }
    if (auto* r = qobject_cast<QRadioButton*>(w)) {
        // The option itself unless it is chosen, else another one of its group.
        static QRadioButton* vorher = nullptr;
        QRadioButton* ziel = rueckgaengig ? vorher : r;
        if (!rueckgaengig)
            for (QRadioButton* s : r->parentWidget()->findChildren<QRadioButton*>(Qt::FindDirectChildrenOnly)) {
                if (s->isChecked())
                    vorher = s;
                else if (r->isChecked() && ziel == r)
                    ziel = s;
            }
        if (!ziel || ziel->isChecked()) {
            ADD_FAILURE() << "no other option to choose";
            return;
        }
        QTest::mouseClick(ziel, Qt::LeftButton, {}, QPoint(4, ziel->height() / 2));
        return;
    }
    if (auto* b = qobject_cast<QComboBox*>(w)) {
        // Another entry chosen from the list, then the first one again.
        static int vorher = 0;
        if (!rueckgaengig)
            vorher = b->currentIndex();
        b->setFocus();
        QTest::keyClick(b, rueckgaengig ? Qt::Key_Up : Qt::Key_Down);
        if (rueckgaengig && b->currentIndex() != vorher)
            ADD_FAILURE() << "the list did not return";
        return;
    }
    w->setFocus();
    if (auto* e = qobject_cast<QLineEdit*>(w)) {
        if (!rueckgaengig)
            e->end(false);
        QTest::keyClick(e, rueckgaengig ? Qt::Key_Backspace : Qt::Key_X);
        return;
    }
    if (auto* t = qobject_cast<QPlainTextEdit*>(w)) {
        if (!rueckgaengig)
            t->moveCursor(QTextCursor::End);
        QTest::keyClick(t->viewport(), rueckgaengig ? Qt::Key_Backspace : Qt::Key_X);
        return;
    }
    auto* t = qobject_cast<QTextEdit*>(w);
    ASSERT_NE(t, nullptr) << "no control a user edits";
    if (!rueckgaengig)
        t->moveCursor(QTextCursor::End);
    QTest::keyClick(t->viewport(), rueckgaengig ? Qt::Key_Backspace : Qt::Key_X);
}

}  // namespace testhilfe
