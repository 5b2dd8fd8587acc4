// Test helpers of the record windows: a person row and the contents of a relatives bar.
#pragma once

#include "db/db.h"
#include "ui/steuerelemente.h"

#include <QStringList>

namespace testhilfe {

// A person without dates, list name "Surname, Forenames".
inline void Person_anlegen(db::Database& kd, qint64 n, const char* vn, const char* nn, const char* geschlecht, qint64 vater = 0,
                           qint64 mutter = 0)
{
    kd.execute(QStringLiteral("INSERT INTO Daten (Counter, vnamen, nnamen, Geburtsname, geschlecht, geburtsdatum, "
                              "geburt_XX, sterbedatum, sterbe_XX, vater, mutter, listname, ort, referenz, marker) "
                              "VALUES (?1, ?2, ?3, ' ', ?4, 767011, 'XXX_______', 767011, 'XXX_______', ?5, ?6, ?7, "
                              "0, 0, 0)"),
               {db::Value(n), db::Value(vn), db::Value(nn), db::Value(geschlecht), db::Value(vater), db::Value(mutter),
                db::Value(QStringLiteral("%1, %2").arg(QLatin1String(nn), QLatin1String(vn)))});
}

// The captions of the bar's groups.
inline QStringList Leistengruppen(const Ui::OutlookBar& b)
{
    QStringList t;
    for (int g = 0; g < b.gruppenanzahl(); ++g)
        t << b.itemText(g);
    return t;
}

// The keys (record numbers) of a group's entries.
inline QStringList Leistensaetze(const Ui::OutlookBar& b, int g)
{
    QStringList s;
    for (int i = 0; i < b.eintraganzahl(g); ++i)
        s << b.schluessel(g, i);
    return s;
}

}  // namespace testhilfe
