// Test helper: a window's control found by its object name, as the tests reach controls the window
// keeps to itself. A control that is not there fails the test (an exception gtest reports).
#pragma once

#include <QObject>
#include <QString>

#include <stdexcept>
#include <string>

namespace testhilfe {

template <typename T>
T* kind(const QObject* fenster, const QString& name)
{
    T* w = fenster ? fenster->findChild<T*>(name) : nullptr;
    if (!w)
        throw std::runtime_error("no control " + name.toStdString());
    return w;
}

template <typename T>
T* kind(const QObject* fenster, const char* name)
{
    return kind<T>(fenster, QString::fromLatin1(name));
}

}  // namespace testhilfe
