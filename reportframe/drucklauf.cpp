/*
 * Keeps the state that all nested print-run scopes of one thread share. The first instance creates
 * it and opens the read transaction, inner ones find aktiv_ set and join, and the outermost one's
 * destructor undoes everything. leser() and rufnamenmarker() fill the state on first use, and only
 * for the run's own open database.
 */
#include "drucklauf.h"

#include "base/datenbankmodul.h"
#include "base/saetze/leser.h"
#include "genealogy/tafeltext.h"
#include "ini/ini.h"
#include "sys/sys.h"

#include <memory>
#include <optional>

namespace Modul {

struct Drucklauf::Zustand {
    ini::ReadCache einmalLesen;
    std::shared_ptr<db::Database> kd;
    std::unique_ptr<Saetze::Leser> leser;
    std::optional<std::pair<QString, QString>> marker;
    bool lesend = false;
    std::optional<qint64> cache;  // the page cache size before a report's run made it small
};

thread_local Drucklauf::Zustand* Drucklauf::aktiv_ = nullptr;

namespace {
// The run's database when it is kd, still open.
db::Database* datenbank(const std::shared_ptr<db::Database>& lauf, const db::Database& kd)
{
    return lauf && lauf.get() == &kd && lauf->isOpen() ? lauf.get() : nullptr;
}
}  // namespace

Drucklauf::Drucklauf(Datenbankmodul::Offen& offen, Umfang umfang)
{
    if (!aktiv_) {
        aussen_ = true;
        aktiv_ = new Zustand;
        aktiv_->kd = offen.kd;
        if (aktiv_->kd && aktiv_->kd->isOpen()) {
            try {
                aktiv_->kd->beginRead();
                aktiv_->lesend = true;
            } catch (const db::Error&) {
                // read as without the scope
            }
        }
    }
    // A cache size already noted means a report run has shrunk the cache before; noting it again
    // would store the small size as the one to restore.
    if (umfang != Umfang::Bericht || aktiv_->cache)
        return;
    if (db::Database* kd = offen.kd ? datenbank(aktiv_->kd, *offen.kd) : nullptr) {
        try {
            const qint64 vorher = kd->scalar(QStringLiteral("PRAGMA cache_size")).toInt();
            // SQLite takes a negative cache size as KiB, so -8192 asks for 8192 KiB; a positive
            // one counts pages.
            kd->execute(QStringLiteral("PRAGMA cache_size=%1").arg(-Laufcache));
            // Noted before the memory is shrunk, so the old size is restored even if that
            // statement fails.
            aktiv_->cache = vorher;
            kd->execute(QStringLiteral("PRAGMA shrink_memory"));
        } catch (const db::Error&) {
            // the run reads with the cache as it is
        }
    }
    sys::returnFreeMemory();
}

Drucklauf::~Drucklauf()
{
    if (!aussen_)
        return;
    Zustand* z = aktiv_;
    aktiv_ = nullptr;
    // The prepared look-ups work on the database and are released before its read transaction
    // ends.
    z->leser.reset();
    if (z->lesend && z->kd && z->kd->isOpen()) {
        try {
            z->kd->endRead();
        } catch (const db::Error&) {
        }
    }
    if (z->cache && z->kd && z->kd->isOpen()) {
        try {
            z->kd->execute(QStringLiteral("PRAGMA cache_size=%1").arg(*z->cache));
        } catch (const db::Error&) {
        }
    }
    delete z;
}

// The reader belongs to the run; the pointer must not be kept beyond the end of the outermost
// instance.
Saetze::Leser* Drucklauf::leser(db::Database& kd)
{
    if (!aktiv_ || !datenbank(aktiv_->kd, kd))
        return nullptr;
    if (!aktiv_->leser)
        aktiv_->leser = std::make_unique<Saetze::Leser>(kd);
    return aktiv_->leser.get();
}

std::pair<QString, QString> Drucklauf::rufnamenmarker(db::Database& kd)
{
    if (!kd.isOpen())
        return {};
    if (!aktiv_ || !datenbank(aktiv_->kd, kd))
        return ZIVIR1::Rufnamenmarker(kd);
    if (!aktiv_->marker)
        aktiv_->marker = ZIVIR1::Rufnamenmarker(kd);
    return *aktiv_->marker;
}

}  // namespace Modul
