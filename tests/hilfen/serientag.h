// Test helper: the day number the records store for a calendar date, tag(1900, 5, 1).
#pragma once

#include "genealogy/datum.h"

#include <QDate>
#include <QtGlobal>

namespace testhilfe {

inline qint64 tag(int jahr, int monat, int t)
{
    return ZIVIR1::Serial_aus_Datum(QDate(jahr, monat, t));
}

}  // namespace testhilfe
