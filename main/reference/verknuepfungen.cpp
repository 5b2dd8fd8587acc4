/*
 * Turns what the link dialogs hand over into calls of the record layer in Saetze::Verknuepfungen,
 * which does the reading and writing. Searches start from one entry of the kind table; its letter
 * selects the records and decides whether the titles found are reworded afterwards. Single links
 * go by the caller window's name, which is first mapped to a kind of record. No state is kept
 * between calls except the constant tables.
 */
#include "verknuepfungen.h"

#include "base/saetze/verknuepfungen.h"
#include "base/saetze/ereignisse.h"
#include "base/saetze/personen.h"
#include "base/zivir1_text.h"
#include "genealogy/tafeltext.h"
#include "sys/textzahl.h"

#include <optional>
#include <string_view>

namespace ZIVIR1 {

void Quellen_schreiben(db::Database& kd, qint64 besitzer, const QString& art, const std::vector<Verknuepfungsziel>& ziele)
{
    std::vector<Saetze::Verknuepfungen::Ende> enden;
    enden.reserve(ziele.size());
    for (const Verknuepfungsziel& z : ziele)
        enden.push_back({z.satz, z.art});
    Saetze::Verknuepfungen::ziele_setzen(kd, besitzer, art, enden);
}

const std::vector<Quellenart>& Quellenarten()
{
    // Built on the first call and kept until the program ends, so references to its entries stay
    // valid.
    static const std::vector<Quellenart> a{
        {"U", 7413}, {"B", 7412}, {"E", 7411}, {"D", 7410}, {"F", 7409},
        {"R", 7408}, {"O", 7407}, {"A", 7406}, {"N", 7405}, {"S", 7404},
    };
    return a;
}

std::vector<Saetze::Eintrag> Quellenart_suchen(db::Database& kd, const Quellenart& k, const QString& muster)
{
    // Only a blank pattern becomes "*"; any other keeps its outer spaces, so " Kiel" is searched
    // with the space.
    const QString m = muster.trimmed().isEmpty() ? QStringLiteral("*") : muster;
    std::vector<Saetze::Eintrag> e = Saetze::Verknuepfungen::suchen(kd, QLatin1String(k.art), db::userPattern(m));
    // Persons as in the other lists; the events naming them without call-name markers.
    if (k.art == std::string_view("D")) {
        Saetze::Personen::Listenzeilen zeilen(kd);
        // Only the text is replaced; number and order stay as the search gave them.
        for (Saetze::Eintrag& x : e)
            x.text = zeilen.zeile(x.nummer);
    } else if (k.art == std::string_view("E")) {
        const auto [rufvor, rufnach] = Rufnamenmarker(kd);
        for (Saetze::Eintrag& x : e)
            x.text = Rufnamen_zeigen(x.text, rufvor, rufnach);
    }
    return e;
}

namespace {

// The kind of record a caller window shows.
std::optional<Saetze::Satzart> fensterart(const QString& fenster)
{
    using A = Saetze::Satzart;
    static const struct {
        const char* fenster;
        A art;
    } arten[] = {{"Bilderform", A::Bild},
                 {"Datenblattform", A::Person},
                 {"Dokumentenform", A::Dokument},
                 {"EreignisseForm", A::Ereignis},
                 {"Familienform", A::Familie},
                 {"Namenform", A::Name},
                 {"Orteform", A::Ort}};
    for (const auto& t : arten)
        if (fenster == QLatin1String(t.fenster))
            return t.art;
    // The comparison is exact: "Orteform" gives A::Ort, "orteform" ends here.
    return std::nullopt;
}

}  // namespace

bool Einzelverknuepfung_schreiben(db::Database& kd, const QString& fenster, bool ort, qint64 satz, qint64 ziel)
{
    const std::optional<Saetze::Satzart> art = fensterart(fenster);
    // An unknown window stops at the empty art, so it is never dereferenced and the database is
    // not touched.
    return art && Saetze::Verknuepfungen::einzelverweis_setzen(kd, *art, satz, ort, ziel);
}

void Mehrfachverknuepfung_schreiben(db::Database& kd, bool stichwort, qint64 besitzer, const QString& art,
                                    const std::vector<qint64>& ziele)
{
    // The letter is trimmed here, whereas Quellen_schreiben passes it on as given.
    Saetze::Verknuepfungen::eintraege_setzen(kd, stichwort, besitzer, art.trimmed(), ziele);
}

}  // namespace ZIVIR1
