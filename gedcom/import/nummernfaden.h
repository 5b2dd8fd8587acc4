// The write-back of the record numbers (kdtyp, kdnr) into the staging database, on a thread of
// its own while the import run goes on.
#pragma once

#include "staging.h"

#include <QString>
#include <QStringList>

#include <memory>
#include <thread>
#include <vector>

namespace Gedcomimport {

class Nummernfaden {
public:
    Nummernfaden() = default;
    Nummernfaden(const Nummernfaden&) = delete;
    Nummernfaden& operator=(const Nummernfaden&) = delete;
    ~Nummernfaden() { warten(); }
    // Starts the write-back of the numbers n into the staging database `datei`; while its writer
    // still writes that file, the numbers go in with its rows.
    void starten(std::shared_ptr<Stagingschreiber> schreiber, QString datei, std::vector<Kopfnummer> n);
    // Waits for it; what went wrong.
    QStringList warten();

private:
    std::thread t_;
    QStringList meldungen_;
};

}  // namespace Gedcomimport
