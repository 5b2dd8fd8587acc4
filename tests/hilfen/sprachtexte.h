// Test helpers: texts added to a test's language database, the language database opened anew over
// it: the shipped German texts of a number range (from the main program's language file of the
// source tree), so that a test reads a message as the user does, or the test's own texts.
#pragma once

#include "base/sprachemodul.h"
#include "db/db.h"

#include <QFile>
#include <QString>

#include <utility>
#include <vector>

namespace testhilfe {

inline void Sprachtexte_dazu(const QString& datei, int von, int bis)
{
    QFile tsv(QStringLiteral(KD_SOURCE_DIR "/data/lang/language.tsv"));
    if (!tsv.open(QIODevice::ReadOnly))
        return;
    auto d = db::Database::open(datei, db::Database::Options{false, false, true});
    for (const QByteArray& zeile : tsv.readAll().split('\n')) {
        const QList<QByteArray> teile = zeile.split('\t');
        bool ok = false;
        const int n = teile.value(0).toInt(&ok);
        if (ok && teile.size() >= 2 && n >= von && n <= bis)
            d->execute(QStringLiteral("INSERT OR REPLACE INTO Languages VALUES (?1, ?2)"),
                       {db::Value(n), db::Value(QString::fromUtf8(teile[1]))});
    }
    d->close();
    Sprachemodul::Sprachdatenbank_oeffnen(datei);
}

// The texts in German and English alike.
inline void Sprachtexte_setzen(const QString& datei, const std::vector<std::pair<int, QString>>& texte)
{
    Sprachemodul::Sprachdatenbank_schliessen();
    {
        auto d = db::Database::open(datei);
        for (const auto& [n, t] : texte)
            d->execute(QStringLiteral("INSERT OR REPLACE INTO Languages (Counter, Deutsch, English) VALUES (?, ?, ?)"),
                       {db::Value(n), db::Value(t), db::Value(t)});
        d->close();
    }
    Sprachemodul::Sprachdatenbank_oeffnen(datei);
}

}  // namespace testhilfe
