// The plain yardstick of a record list: the numbers of every row of the list's own statement in
// its order, the texts of its first page, and those texts shown in a plain list view of the
// list's size. Only for benchmarks that link Qt Widgets.
#pragma once

#include "db/db.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QListView>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QStringListModel>

#include <vector>

namespace kd_bench {

// Returns the seconds; zeilen gets the rows read. The text is the statement's second column.
inline double plain_liste(db::Database& d, const QString& sql, const std::vector<db::Value>& werte, QSize groesse, int& zeilen)
{
    constexpr int Seite = 64;  // more rows than a list shows
    QElapsedTimer uhr;
    uhr.start();
    std::vector<qint64> nummern;
    QStringList texte;
    // The numbers in the list's order (the list holds no more), the first page's texts.
    const auto binden = [&werte](db::Statement& st) {
        for (int i = 0; i < int(werte.size()); ++i)
            st.bind(i + 1, werte[size_t(i)]);
    };
    db::Statement st(d, QStringLiteral("SELECT Counter FROM (%1)").arg(sql));
    binden(st);
    while (st.step())
        nummern.push_back(st.integer(0));
    db::Statement seite(d, QStringLiteral("%1 LIMIT %2").arg(sql).arg(Seite));
    binden(seite);
    while (seite.step())
        texte << seite.text(1);
    QListView v;
    QStringListModel m(texte);
    v.setUniformItemSizes(true);
    v.setModel(&m);
    v.resize(groesse);
    v.show();
    QApplication::processEvents();
    zeilen = int(nummern.size());
    return double(uhr.nsecsElapsed()) / 1e9;
}

}  // namespace kd_bench
