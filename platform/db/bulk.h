// The insides of prepared statements and the bulk writer (not part of the layer's interface).
#pragma once

#include "internal.h"

#include <atomic>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

namespace db {

struct Statement::Impl {
    sqlite3* h = nullptr;
    sqlite3_stmt* s = nullptr;
    std::shared_ptr<detail::StmtCache> cache;  // where it goes back to (a read-only one is kept)
    QByteArray sql;
    int params = 0, columns = 0;
    std::vector<std::string> buffers;        // per parameter: the UTF-8 of a text bound from UTF-16
    mutable std::vector<std::string> names;  // column names, read at the first lookup by name
    mutable int lastColumn = -1;
    // Statement of a bulk load: the bound values wait for execute(), which hands them to the writer.
    bool bulk = false;
    BulkWriter::Impl* writer = nullptr;
    int kind = -1;                          // its number at the writer
    std::vector<detail::BulkValue> values;  // per parameter
    std::vector<const char*> texts;         // where each bound text or blob lies
    [[noreturn]] void fail(int rc) const;
    void check(int rc) const
    {
        if (rc != SQLITE_OK)
            fail(rc);
    }
    // The statement to bind on: binding after rows were read starts it anew.
    sqlite3_stmt* ready()
    {
        if (sqlite3_stmt_busy(s))
            sqlite3_reset(s);
        return s;
    }
    // A bulk row's value; a text or blob lies in `bytes` until execute().
    detail::BulkValue& stage(int i, detail::BulkValue::Kind kind, std::string_view bytes = {})
    {
        detail::BulkValue& w = values[size_t(i)];
        w = detail::BulkValue{};
        w.kind = kind;
        w.len = quint32(bytes.size());
        texts[size_t(i)] = bytes.data();
        return w;
    }
};

struct BulkWriter::Impl {
    struct Row {
        qint32 kind;           // registered statement
        quint32 first, count;  // its values
    };
    struct Batch {
        std::vector<Row> rows;
        std::vector<detail::BulkValue> values;
        std::string bytes;
    };
    // A registered statement; an insert also gets a form that adds `rows` rows at once.
    struct Kind {
        Statement::Impl* owner = nullptr;
        sqlite3_stmt* single = nullptr;
        sqlite3_stmt* multi = nullptr;
        int rows = 1;
        int table = 0;
    };

    explicit Impl(sqlite3* h);
    ~Impl();
    void add(Statement::Impl* st);
    void remove(Statement::Impl* st);
    void row(int kind, const detail::BulkValue* values, quint32 count, const char* const* texts);
    void handOver();
    void wait();
    void stop();
    void run();
    void write(Batch& b);
    bool writeRows(Batch& b);
    bool execute(sqlite3_stmt* s, sqlite3_stmt* forText);
    void failed(int rc, const QString& text);

    sqlite3* h;
    std::vector<Kind> kinds;
    QStringList tables;
    std::vector<std::vector<quint32>> perTable;
    Batch current;
    std::mutex m;
    std::condition_variable cv;
    std::deque<std::unique_ptr<Batch>> queue;
    std::vector<std::unique_ptr<Batch>> spare;
    bool busy = false, ended = false, error = false;
    std::atomic<bool> halted{false};  // ended or error: set with them, read by row() without the lock
    int errorNumber = 0;
    QString errorText;
    std::thread t;
};

}  // namespace db
