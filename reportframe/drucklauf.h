// The scope of a print run. While the outermost instance on a thread lives, the settings files
// are read once each, the family database is read in one read transaction (any write ends it
// first, so nothing written is held in it) and the look-ups of leser() are prepared once. A
// print run opens one around all its records; a part of a record printed outside a run opens its
// own. Instances inside it share the outermost one. A whole report's run (Umfang::Bericht, inside
// or as the outermost) empties the database's page cache, reads with a small one until the
// outermost ends (then the size before holds again) and gives the heap freed before it back to
// the system, so that what the windows read before does not stay on top of the run's memory.
#pragma once

#include <QString>

#include <utility>

namespace Datenbankmodul {
struct Offen;
}
namespace db {
class Database;
}
namespace Saetze {
class Leser;
}

namespace Modul {

class Drucklauf {
public:
    enum class Umfang { Teil, Bericht };
    // The page cache of a report's run, in KiB.
    static constexpr int Laufcache = 8192;

    // A run on the family database of the opening given.
    explicit Drucklauf(Datenbankmodul::Offen& offen, Umfang umfang = Umfang::Teil);
    ~Drucklauf();
    Drucklauf(const Drucklauf&) = delete;
    Drucklauf& operator=(const Drucklauf&) = delete;

    // The run's prepared look-ups on kd; nullptr outside a run, when the run reads another
    // database and when kd is closed.
    static Saetze::Leser* leser(db::Database& kd);
    // The call-name markers (before, after) of kd, read once per run on it.
    static std::pair<QString, QString> rufnamenmarker(db::Database& kd);

private:
    struct Zustand;
    static thread_local Zustand* aktiv_;
    bool aussen_ = false;
};

}  // namespace Modul
