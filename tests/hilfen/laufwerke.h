// Test helper: while it lives, the drives the file search looks through once the user agreed are one
// empty folder of the test's own, so that a file missing everywhere stays missing.
#pragma once

#include "base/dateienmodul.h"

#include <QString>
#include <QStringList>
#include <QTemporaryDir>

namespace testhilfe {

class LeereLaufwerke {
public:
    LeereLaufwerke()
    {
        Dateienmodul::setUmgebung({[p = m_ordner.path()] { return QStringList{p}; }});
    }
    ~LeereLaufwerke() { Dateienmodul::setUmgebung({}); }
    LeereLaufwerke(const LeereLaufwerke&) = delete;
    LeereLaufwerke& operator=(const LeereLaufwerke&) = delete;

private:
    QTemporaryDir m_ordner;
};

}  // namespace testhilfe
