// Look-ups of a long print run, each statement prepared once: the person, a short name, the
// partners, a picture's file, a filing reference's and a place's name, the person's events
// with their main persons, a record's uses and the date it stands by. Texts as stored.
#pragma once

#include "db/db.h"
#include "personen.h"
#include "satz.h"
#include "verweise.h"

#include <QString>

#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace Saetze {

class Leser {
public:
    explicit Leser(db::Database& kd);
    ~Leser();
    Leser(const Leser&) = delete;
    Leser& operator=(const Leser&) = delete;

    struct Person {
        QString vnamen, nnamen, geschlecht, listname, ahnennummer, memo, namenrtf;
        bool memoNull = true;
        qint64 vater = 0, mutter = 0, bild = 0, kekuel = 0, referenz = 0;
        double geburtsdatum = 0, sterbedatum = 0;
        Personen::Lebensdaten lebensdaten;
    };
    std::optional<Person> person(qint64 nummer);

    struct Kurzname {
        QString vnamen, nnamen, listname;
        Personen::Lebensdaten lebensdaten;
    };
    std::optional<Kurzname> kurzname(qint64 person);
    // What a relationship walk reads of a person, each person read once for the reader's life (a
    // print run reads in one transaction); nullopt for a missing person.
    std::optional<Personen::Abstammung> abstammung(qint64 person);

    // The partner links (Quelle, Ziel) that name the person on either side, each pair once.
    std::vector<std::pair<qint64, qint64>> partnerschaften(qint64 person);
    // A picture's folder and file name, nullopt for a missing picture.
    std::optional<std::pair<QString, QString>> bilddatei(qint64 bild);
    std::optional<QString> referenzname(qint64 referenz);
    std::optional<QString> ortsname(qint64 ort);

    // The events the person takes part in as a main person, in link order.
    std::vector<qint64> ereignisse(qint64 person);
    struct Ereignis {
        qint64 counter = 0, ort = 0;
        int art = 0, level = 0;
        double von = 0, bis = 0;
        bool vonNull = true, bisNull = true, grundNull = true;
        QString vonXX, bisXX, ca, kurztext, grund, text;
    };
    std::optional<Ereignis> ereignis(qint64 nummer);
    // The main persons of an event, in link order, each once.
    std::vector<qint64> hauptpersonen(qint64 ereignis);

    // Satz::verwendungen and Satz::ordnungsdatum, each query prepared at its first use.
    std::vector<Satz::Verwendung> verwendungen(const QString& tabelle, const QString& namensspalte, const QString& spalte,
                                               qint64 nummer);
    std::optional<double> ordnungsdatum(const QString& art, qint64 nummer);
    // Verweise::zeile, its query prepared at its first use.
    std::optional<Verweise::Zeile> verweis(const QString& art, qint64 nummer);

private:
    struct Abfragen;
    std::unique_ptr<Abfragen> q;
};

}  // namespace Saetze
