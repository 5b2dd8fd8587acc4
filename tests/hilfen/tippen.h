// Test helper: typing into a date box as a user does, into an empty box after a click right of its
// text, over a date after selecting it (Enter, on which the box reads it, is the test's own key).
#pragma once

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QString>
#include <QTest>

namespace testhilfe {

inline void datumTippen(QLineEdit* box, const QString& ziffern)
{
    box->setFocus();
    if (box->text() == QStringLiteral("__-__-____"))
        box->setCursorPosition(int(box->text().size()));
    else
        box->selectAll();
    QTest::keyClicks(box, ziffern);
}

// Types a text that may hold umlauts: a character QTest has no key for is sent as the text of a
// key without a code, as a keyboard layout sends it.
inline void textTippen(QWidget* w, const QString& text)
{
    for (const QChar c : text) {
        if (c.unicode() < 128) {
            QTest::keyClick(w, char(c.unicode()));
            continue;
        }
        QKeyEvent druck(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QKeyEvent los(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QApplication::sendEvent(w, &druck);
        QApplication::sendEvent(w, &los);
    }
}

}  // namespace testhilfe
