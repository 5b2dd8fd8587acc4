// A window's control found by its object name, as the tests reach the controls a window keeps to
// itself: teil<QLineEdit>(f, "Namen", 0) is the control named "Namen(0)"; f a pointer or unique_ptr.
#pragma once

#include <QLatin1String>
#include <QString>
#include <QWidget>

#include <memory>
#include <stdexcept>
#include <string>

namespace testhilfe {

template <typename T, typename Fenster>
T* teil(const Fenster& fenster, const char* name, int i = -1)
{
    const QWidget* f = std::to_address(fenster);
    const QString n = i < 0 ? QString::fromLatin1(name) : QStringLiteral("%1(%2)").arg(QLatin1String(name)).arg(i);
    T* w = f ? f->findChild<T*>(n) : nullptr;
    if (!w)
        throw std::runtime_error("no control " + n.toStdString());
    return w;
}

}  // namespace testhilfe
