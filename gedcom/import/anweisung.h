// A prepared statement of the import, kept for a whole run: parameters bound, stepped, reset.
// The import writes hundreds of thousands of rows; preparing each statement once keeps it fast.
#pragma once

#include "db/db.h"

#include <QString>
#include <QStringList>
#include <QStringView>

#include <sqlite3.h>

#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace Gedcomimport {

// Runs the statements of a bulk load on a thread of its own, row after row in the order they
// were given, while the caller builds the next rows. While it runs, nothing else may use the
// connection: warten() before any other use of it, stoppen() before the statements go.
class Schreibfaden {
public:
    struct Wert {
        enum Art : unsigned char { Null, Ganz, Zahl, Text } art = Null;
        quint32 len = 0;      // text: its bytes
        union {
            qint64 ganz = 0;
            double zahl;
            quint32 off;      // text: its place in the batch's bytes
        };
        static Wert alsGanz(qint64 v) { Wert w; w.art = Ganz; w.ganz = v; return w; }
        static Wert alsZahl(double v) { Wert w; w.art = Zahl; w.zahl = v; return w; }
        static Wert alsText(quint32 laenge) { Wert w; w.art = Text; w.len = laenge; return w; }
    };
    struct Zeile {
        qint32 art;               // registered statement
        quint32 erster, anzahl;   // its values
    };
    struct Stapel {
        std::vector<Zeile> zeilen;
        std::vector<Wert> werte;
        std::string bytes;
    };

    explicit Schreibfaden(db::Database& d);
    ~Schreibfaden();
    Schreibfaden(const Schreibfaden&) = delete;
    Schreibfaden& operator=(const Schreibfaden&) = delete;

    // Registers a prepared statement (before rows are given); its number for zeile().
    int anmelden(sqlite3_stmt* s);
    // Appends a row: the statement with these values (the texts in `texte`, one per value).
    void zeile(int art, const Wert* werte, quint32 anzahl, const char* const* texte);
    // Waits until every row given so far is written; throws the first error (db::Error).
    void warten();
    // Drops the rows not written yet and ends the thread.
    void stoppen();

private:
    // A registered statement; an insert also gets a form that adds `mehrfach` rows at once.
    struct Art {
        sqlite3_stmt* einzeln = nullptr;
        sqlite3_stmt* mehrfach = nullptr;
        int zeilen = 1;
        int tabelle = 0;
    };
    void abgeben();
    void lauf();
    void schreiben(Stapel& b);
    bool zeilenSchreiben(Stapel& b);
    bool ausfuehren(sqlite3_stmt* s, sqlite3_stmt* fuerText);
    void fehlschlag(int rc, const QString& text);

    sqlite3* h_;
    std::vector<Art> arten_;
    QStringList tabellen_;
    std::vector<std::vector<quint32>> jeTabelle_;
    Stapel aktuell_;
    std::mutex m_;
    std::condition_variable cv_;
    std::deque<std::unique_ptr<Stapel>> schlange_;
    std::vector<std::unique_ptr<Stapel>> frei_;
    bool beschaeftigt_ = false, ende_ = false, fehler_ = false;
    int fehlernr_ = 0;
    QString fehlertext_;
    std::thread t_;
};

class Anweisung {
public:
    Anweisung() = default;
    // With a writer thread the rows are handed to it instead of being run at once.
    Anweisung(db::Database& d, const char* sql, Schreibfaden* faden = nullptr);
    Anweisung(db::Database& d, Schreibfaden* faden, const char* sql) : Anweisung(d, sql, faden) {}
    ~Anweisung();
    Anweisung(const Anweisung&) = delete;
    Anweisung& operator=(const Anweisung&) = delete;

    Anweisung& bind(int i, qint64 v);
    Anweisung& bind(int i, int v) { return bind(i, qint64(v)); }
    Anweisung& bind(int i, double v);
    Anweisung& bind(int i, QStringView v);
    Anweisung& bind(int i, const QString& v) { return bind(i, QStringView(v)); }
    Anweisung& bind(int i, const char* v) { return bind(i, QString::fromUtf8(v)); }
    // A text already in UTF-8; it must live until ausfuehren().
    Anweisung& bind(int i, const std::string& utf8);
    Anweisung& bind(int i, std::string&& utf8) = delete;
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
    Anweisung& gebunden(int i, const std::string& text);
    sqlite3* h_ = nullptr;
    sqlite3_stmt* s_ = nullptr;
    Schreibfaden* faden_ = nullptr;
    int art_ = -1;   // number at the writer thread
    std::vector<std::string> puffer_;   // UTF-8 of the bound texts, kept until the next binding
    std::vector<const char*> texte_;    // where each bound text is
    std::vector<Schreibfaden::Wert> werte_;   // the bound values, for the writer thread
};

// UTF-8 of a text, as the statements bind it.
void utf8Anhaengen(QStringView v, std::string& ziel);
std::string utf8(QStringView v);

// Runs one statement without parameters on the raw connection (pragmas).
void pragma(db::Database& d, const char* sql);

// The non-unique indexes of the tables: dropped for a bulk load (their SQL is returned) and made
// again afterwards in one sorted pass each, instead of being updated row by row.
// Indexes named in `behalten` stay.
QStringList indizesAbnehmen(db::Database& d, const QStringList& tabellen, const QStringList& behalten = {});
void indizesAnlegen(db::Database& d, const QStringList& sql);

// Bulk writing on a connection of its own: no change notifications to the layer's record sets
// (the import opens none on it) and no statement filter.
void ohneBenachrichtigung(db::Database& d);

}  // namespace Gedcomimport
