// Test helper: dates as users type them into a date box, with what a save stores of each (date,
// mask, qualifier column) or, for a date the columns cannot hold, what its message names.
#pragma once

#include "genealogy/datum.h"

#include <gtest/gtest.h>

#include <QDate>
#include <QLineEdit>
#include <QStackedWidget>
#include <QString>
#include <QStringList>
#include <QTabWidget>
#include <QTest>

#include <vector>

namespace testhilfe {

struct Getipptes {
    const char* getippt;
    bool verlassen;  // Tab out of the box before saving (else saved straight from the box)
    QDate datum;
    const char* maske;                 // nullptr: refused
    const char* ca;                    // the qualifier column
    std::vector<const char*> meldung;  // parts of the message of a refused date
};

inline const std::vector<Getipptes>& Getippte_Daten()
{
    static const std::vector<Getipptes> faelle = {
        {"ABT 1850", true, QDate(1850, 1, 1), "XX________", "um    ", {}},
        {"ca. 1850", false, QDate(1850, 1, 1), "XX________", "ca.   ", {}},
        {"um 1850", true, QDate(1850, 1, 1), "XX________", "um    ", {}},
        {"1850", false, QDate(1850, 1, 1), "XX________", "      ", {}},
        {"05.1855", true, QDate(1855, 5, 1), "X_________", "      ", {}},
        {"05-1855", false, QDate(1855, 5, 1), "X_________", "      ", {}},
        {"12.05.1855", true, QDate(1855, 5, 12), "__________", "      ", {}},
        {"10 JAN 1850", true, QDate(1850, 1, 10), "__________", "      ", {}},
        {"BEF 10 JAN 1850", false, QDate(1850, 1, 10), "__________", "vor   ", {}},
        {"AFT MAY 1855", true, QDate(1855, 5, 1), "X_________", "nach  ", {}},
        {"31-02-1920", true, {}, nullptr, nullptr, {"31-02-1920", "31.", "Februar 1920", "29 Tage"}},
        {"31.02.1920", false, {}, nullptr, nullptr, {"31.02.1920", "Februar 1920", "29 Tage"}},
        {"1637/1638", false, {}, nullptr, nullptr, {"1637/1638", "Doppeljahr"}},
        {"ABT 85", true, {}, nullptr, nullptr, {"ABT 85", "vor dem Jahr 200"}},
        {"50 v. Chr.", false, {}, nullptr, nullptr, {"50 v. Chr.", "vor Christi Geburt"}},
        {"44 B.C.", true, {}, nullptr, nullptr, {"44 B.C.", "vor Christi Geburt"}},
    };
    return faelle;
}

// Types the case into the box as a user does (its page shown): a click into it, Ctrl+A over what it holds, the
// keys, then Tab when the case says so.
inline void eintippen(QLineEdit* box, const Getipptes& fall)
{
    // The page that holds the box is shown.
    for (QWidget* w = box; w && w->parentWidget(); w = w->parentWidget())
        if (auto* stapel = qobject_cast<QStackedWidget*>(w->parentWidget())) {
            if (auto* reiter = qobject_cast<QTabWidget*>(stapel->parentWidget()))
                reiter->setCurrentWidget(w);
            else
                stapel->setCurrentWidget(w);
        }
    QTest::mouseClick(box, Qt::LeftButton, {}, box->rect().center());
    QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(box, QString::fromUtf8(fall.getippt));
    if (fall.verlassen)
        QTest::keyClick(box, Qt::Key_Tab);
}

// What the save stored of a readable case: the date column, its mask and the qualifier column.
inline void gespeichert_pruefen(const Getipptes& fall, qint64 datum, const QString& maske, const QString& ca)
{
    EXPECT_EQ(datum, ZIVIR1::Serial_aus_Datum(fall.datum));
    EXPECT_EQ(maske, QLatin1String(fall.maske));
    EXPECT_EQ(ca.trimmed(), QLatin1String(fall.ca).trimmed());
}

// A refused case: the first message names what is wrong.
inline void meldung_pruefen(const Getipptes& fall, const QStringList& gestellt)
{
    ASSERT_FALSE(gestellt.isEmpty());
    for (const char* teil : fall.meldung)
        EXPECT_TRUE(gestellt.front().contains(QString::fromUtf8(teil))) << gestellt.front().toStdString();
}

}  // namespace testhilfe
