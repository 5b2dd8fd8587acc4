// Test helper: a window's control found by its object name, as the tests reach the controls a
// window keeps to itself: kind<QLineEdit>(f, "Namen", 0) is the control named "Namen(0)"; f a
// pointer or unique_ptr. A control that is not there fails the test (an exception gtest reports).
#pragma once

#include <QLatin1String>
#include <QObject>
#include <QString>

#include <memory>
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

template <typename T, typename Fenster>
T* kind(const Fenster& fenster, const char* name, int i = -1)
{
    const QObject* f = std::to_address(fenster);
    return kind<T>(f, i < 0 ? QString::fromLatin1(name) : QStringLiteral("%1(%2)").arg(QLatin1String(name)).arg(i));
}

}  // namespace testhilfe
