// One HTTP download into a file. The file appears only when the whole answer is there and the
// server answered with a success status; otherwise nothing is written and an earlier file of that
// name is gone. The transfer ends on a transport error, an error status, an answer announced or
// grown beyond its limit, a redirect to another scheme, host or port, a stall (no byte for the
// stall time, the wait for the first byte included), below the minimum rate and at the overall
// time limit. The answer is asked for without a content encoding. The calling
// thread runs its events meanwhile, so a window stays responsive.
#pragma once

#include <QString>

#include <functional>

namespace net {

enum class Ergebnis {
    Ok,
    UngueltigeAdresse,  // not http or https
    Stillstand,         // no byte for the stall time
    Zeitlimit,          // the overall time ran out
    ZuLangsam,          // slower than the minimum rate
    Fehlerstatus,       // the server answered with an error status
    Umleitung,          // a redirect to another scheme, host or port
    ZuGross,            // announced or received more than the limit
    Unvollstaendig,     // fewer bytes than announced
    Transportfehler,    // connection refused, reset, ...
    Schreibfehler,      // the file could not be written
    Abgebrochen,        // the caller broke it off
};

struct Grenzen {
    qint64 hoechstens = 1024 * 1024;  // bytes
    int stillstandMs = 30000;
    int gesamtMs = 10 * 60 * 1000;
    // Bytes per second on average, counted once the stall time has passed; 0: no minimum.
    int mindestrate = 0;
};

struct Antwort {
    Ergebnis ergebnis = Ergebnis::Transportfehler;
    int status = 0;    // HTTP status, 0 when none came
    qint64 bytes = 0;  // received
    QString info;      // the transport's text (for logs and messages)
    bool ok() const { return ergebnis == Ergebnis::Ok; }
};

struct Begleitung {
    // Bytes received and announced (0 while unknown), now and then.
    std::function<void(qint64 empfangen, qint64 gesamt)> fortschritt;
    // Asked now and then; true breaks the transfer off.
    std::function<bool()> abbrechen;
    // Now and then while no byte has come yet: the time waited (ms).
    std::function<void(qint64 gewartet)> wartend;
};

// Fetches the address into the file (its folder is created). Blocks until the transfer ends.
Antwort holen(const QString& adresse, const QString& ziel, const Grenzen& grenzen, const Begleitung& begleitung = {});

}  // namespace net
