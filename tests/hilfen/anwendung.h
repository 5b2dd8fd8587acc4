// Test helper: the one QApplication of a test program with windows (offscreen under ctest), made
// at the first call and named as given, and a file of the build's program folder.
#pragma once

#include <QApplication>
#include <QDir>
#include <QString>

namespace testhilfe {

inline QApplication* anwendung(const char* name)
{
    static int argc = 1;
    static char* argv[] = {const_cast<char*>(name), nullptr};
    if (!QApplication::instance())
        new QApplication(argc, argv);
    return qobject_cast<QApplication*>(QApplication::instance());
}

#ifdef KD_PROGRAM_DIR
inline QString programmdatei(const QString& name)
{
    return QDir(QStringLiteral(KD_PROGRAM_DIR)).filePath(name);
}
#endif

}  // namespace testhilfe
