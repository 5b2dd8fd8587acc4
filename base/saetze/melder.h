// The record notifier: a write of the record layer announces the kind of record, its number and
// the kind of change once its transaction has committed, so open lists and windows refresh and a
// window whose record was deleted moves on. A rolled-back write announces nothing.
#pragma once

#include "db/db.h"

#include <QObject>
#include <QString>

#include <functional>
#include <optional>

namespace Saetze {

// The kinds of record, one a record table; a link table's write announces the record it belongs to.
enum class Satzart { Person, Familie, Ereignis, Dokument, Bild, Name, Ort, Notiz, Adresse, Stichwort, Baum, Galerie };

enum class Satzaenderung { Gespeichert, Angelegt, Geloescht };

// The record table of a kind ("Daten", "Familie", "Ereignis" ...).
QString tabelle(Satzart art);
// The kind a record table holds (case ignored); nullopt for a table that is none.
std::optional<Satzart> satzart(const QString& tabelle);

// Announces a record of a kind; quelle is the window that made the change (nullptr: none).
class Satzmelder : public QObject {
    Q_OBJECT
public:
    static Satzmelder& instanz();
    // Announces now (the layer's writes announce through melden below).
    void melden(Satzart art, qint64 satz, Satzaenderung aenderung, const QObject* quelle = nullptr);

signals:
    void satzGeaendert(Saetze::Satzart art, qint64 satz, Saetze::Satzaenderung aenderung, const QObject* quelle);
};

// For the layer's own writes: announces the record once the transaction open on kd now has
// committed (at once when none is open); never when it is rolled back. The source is the
// innermost Melderquelle alive now.
void melden(db::Database& kd, Satzart art, qint64 satz, Satzaenderung aenderung);
// The same by record table (kept while code still names tables); a table that holds no kind of
// record announces nothing.
void melden(db::Database& kd, const QString& tabelle, qint64 satz, Satzaenderung aenderung);

// Called by melden with what a write is about to announce, before it waits for the commit; a
// test throws from it to fail the write at that point (empty: nothing is called).
std::function<void(Satzart, qint64, Satzaenderung)>& melde_pruefpunkt();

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
