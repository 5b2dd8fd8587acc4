/*
 * Hands the numbers to a staging writer still at work, or else waits for it and updates the file
 * afterwards; failures gather in a list read after the join.
 */
#include "nummernfaden.h"

#include "db/db.h"

#include <QFile>

namespace Gedcomimport {

void Nummernfaden::starten(std::shared_ptr<Stagingschreiber> schreiber, QString datei, std::vector<Kopfnummer> n)
{
    // while the staging database is still being written, the numbers go in with its rows
    if (schreiber && schreiber->datei() == datei && schreiber->nummernGeben(n)) {
        t_ = std::thread([this, schreiber] {
            QString f;
            if (!schreiber->warten(&f))
                meldungen_ << f;
        });
        return;
    }
    t_ = std::thread([this, schreiber, datei, n = std::move(n)] {
        // Stays false without a writer, after its failure, or when it wrote another file.
        bool frisch = false;
        if (schreiber) {
            QString f;
            if (!schreiber->warten(&f))
                meldungen_ << f;
            else
                frisch = schreiber->datei() == datei && schreiber->ersteNummern();
        }
        if (!QFile::exists(datei))
            return;
        // An exception leaving the thread function would call std::terminate.
        try {
            stagingNummernSchreiben(datei, n, frisch);
        } catch (const db::Error& e) {
            meldungen_ << e.text;
        }
    });
}

QStringList Nummernfaden::warten()
{
    // The thread may append to meldungen_ until joined; a repeated call skips the join.
    if (t_.joinable())
        t_.join();
    return meldungen_;
}

}  // namespace Gedcomimport
