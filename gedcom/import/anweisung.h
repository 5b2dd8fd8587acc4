// A prepared statement of the import, kept for a whole run: parameters bound, stepped, reset.
// The import writes hundreds of thousands of rows; preparing each statement once keeps it fast.
#pragma once

#include "db/db.h"

#include <QString>
#include <QStringList>
#include <QStringView>

#include <sqlite3.h>

#include <string>
#include <vector>

namespace Gedcomimport {

class Anweisung {
public:
    Anweisung() = default;
    Anweisung(db::Database& d, const char* sql);
    ~Anweisung();
    Anweisung(const Anweisung&) = delete;
    Anweisung& operator=(const Anweisung&) = delete;

    Anweisung& bind(int i, qint64 v);
    Anweisung& bind(int i, int v) { return bind(i, qint64(v)); }
    Anweisung& bind(int i, double v);
    Anweisung& bind(int i, QStringView v);
    Anweisung& bind(int i, const QString& v) { return bind(i, QStringView(v)); }
    Anweisung& bind(int i, const char* v) { return bind(i, QString::fromUtf8(v)); }
    Anweisung& bindNull(int i);

    // Runs a statement that returns no rows, then resets it.
    void ausfuehren();
    // Steps to the next row; false at the end (then reset).
    bool naechste();
    void reset();

    qint64 ganz(int spalte) const;
    double zahl(int spalte) const;
    QString text(int spalte) const;
    bool istNull(int spalte) const;

private:
    [[noreturn]] void fehler(int rc) const;
    sqlite3* h_ = nullptr;
    sqlite3_stmt* s_ = nullptr;
    std::vector<std::string> puffer_;   // UTF-8 of the bound texts, kept until the next binding
};

// Runs one statement without parameters on the raw connection (pragmas).
void pragma(db::Database& d, const char* sql);

// The non-unique indexes of the tables: dropped for a bulk load (their SQL is returned) and made
// again afterwards in one sorted pass each, instead of being updated row by row.
QStringList indizesAbnehmen(db::Database& d, const QStringList& tabellen);
void indizesAnlegen(db::Database& d, const QStringList& sql);

// Bulk writing on a connection of its own: no change notifications to the layer's record sets
// (the import opens none on it) and no statement filter.
void ohneBenachrichtigung(db::Database& d);

}  // namespace Gedcomimport
