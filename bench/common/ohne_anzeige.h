// The benchmarks' command-line entry points run without a display: unless a display or a platform
// is named in the environment, they use the offscreen platform. Called before the application
// object is made.
#pragma once

#include <QByteArray>
#include <QCoreApplication>
#include <QStringList>
#include <QtGlobal>

namespace kd_bench {

inline void ohneAnzeigeMoeglich()
{
    if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") &&
        qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", QByteArrayLiteral("offscreen"));
}

// The command line's arguments after the program's name (once the application object is made).
inline QStringList argumente()
{
    QStringList a = QCoreApplication::arguments();
    a.removeFirst();
    return a;
}

}  // namespace kd_bench
