// Test helpers: texts added to a test's language database, the language database opened anew over
// it: the shipped texts of a number range (from the main program's language file of the source
// tree), so that a test reads a message as the user does, or the test's own texts.
#pragma once

#include "base/sprachemodul.h"
#include "db/db.h"

#include <QFile>
#include <QString>

#include <functional>
#include <utility>
#include <vector>

namespace testhilfe {

// Calls `zeile` with the number, the German and the English text of each line in the range of
// the language file (the main program's, or "addin.tsv" of the satellites).
inline void Sprachtexte_lesen(int von, int bis, const std::function<void(int, const QString&, const QString&)>& zeile,
                              const char* datei = "language.tsv")
{
    QFile tsv(QStringLiteral(KD_SOURCE_DIR "/data/lang/") + QString::fromLatin1(datei));
    if (!tsv.open(QIODevice::ReadOnly))
        return;
    for (const QByteArray& z : tsv.readAll().split('\n')) {
        const QList<QByteArray> teile = z.split('\t');
        bool ok = false;
        const int n = teile.value(0).toInt(&ok);
        if (ok && teile.size() >= 2 && n >= von && n <= bis)
            zeile(n, QString::fromUtf8(teile[1]), QString::fromUtf8(teile.value(2)));
    }
}

inline void Sprachtexte_dazu(const QString& datei, int von, int bis, const char* tsv = "language.tsv")
{
    auto d = db::Database::open(datei, db::Database::Options{false, false, true});
    Sprachtexte_lesen(
        von, bis,
        [&d](int n, const QString& deutsch, const QString&) {
            d->execute(QStringLiteral("INSERT OR REPLACE INTO Languages VALUES (?1, ?2)"), {db::Value(n), db::Value(deutsch)});
        },
        tsv);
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

// The same for a database of the German column only: an English column is added (each text as
// the German one) and the range gets both shipped texts.
inline void Sprachtexte_englisch_dazu(const QString& datei, int von, int bis)
{
    auto d = db::Database::open(datei, db::Database::Options{false, false, true});
    d->execute(QStringLiteral("ALTER TABLE Languages ADD COLUMN English TEXT"));
    d->execute(QStringLiteral("UPDATE Languages SET English = Deutsch"));
    Sprachtexte_lesen(von, bis, [&d](int n, const QString& deutsch, const QString& englisch) {
        d->execute(QStringLiteral("INSERT OR REPLACE INTO Languages (Counter, Deutsch, English) VALUES (?1, ?2, ?3)"),
                   {db::Value(n), db::Value(deutsch), db::Value(englisch)});
    });
    d->close();
    Sprachemodul::Sprachdatenbank_schliessen();
    Sprachemodul::Sprachdatenbank_oeffnen(datei);
}

}  // namespace testhilfe
