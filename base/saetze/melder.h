// The record notifier: a write of the record layer announces its table, record number and kind
// of change once its transaction has committed, so open lists and windows refresh and a window
// whose record was deleted moves on. A rolled-back write announces nothing.
#pragma once

#include "db/db.h"

#include <QObject>
#include <QString>

namespace Saetze {

enum class Satzaenderung { Gespeichert, Angelegt, Geloescht };

// Announces a record of a table; quelle is the window that made the change (nullptr: none).
class Satzmelder : public QObject {
    Q_OBJECT
public:
    static Satzmelder& instanz();
    // Announces now.
    void melden(const QString& tabelle, qint64 satz, Satzaenderung aenderung, const QObject* quelle = nullptr);

signals:
    void satzGeaendert(const QString& tabelle, qint64 satz, Saetze::Satzaenderung aenderung, const QObject* quelle);
};

// Announces the record once the transaction open on kd now has committed (at once when none is
// open); never when it is rolled back. The source is the innermost Melderquelle alive now.
void melden(db::Database& kd, const QString& tabelle, qint64 satz, Satzaenderung aenderung);

// While alive, the writes of the layer name this window as their source (a window ignores what it
// announced itself).
class Melderquelle {
public:
    explicit Melderquelle(const QObject* quelle);
    ~Melderquelle();
    Melderquelle(const Melderquelle&) = delete;
    Melderquelle& operator=(const Melderquelle&) = delete;
    static const QObject* aktuell();

private:
    const QObject* m_vorher;
};

}  // namespace Saetze
