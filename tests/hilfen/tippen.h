// Test helper: typing into a date box as a user does, into an empty box after a click right of its
// text, over a date after selecting it (Enter, on which the box reads it, is the test's own key).
#pragma once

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

}  // namespace testhilfe
