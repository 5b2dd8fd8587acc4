/*
 * Supplies the rows of the chart and gallery lists. The four list functions take their rows from
 * Saetze::Diagramme, filtered or not, and run them through one converter that strips the call-name
 * markers. The two filter functions also rewrite the caller's string into the pattern they search
 * with. Deleting and the kind number are passed straight on.
 */
#include "baumliste.h"

#include "base/saetze/diagramme.h"
#include "base/saetze/namenszeichen.h"

#include "stammbaum.h"

#include "base/zivir1_text.h"
#include "db/db.h"

namespace Flowchart {

namespace {

// The rows as the list shows them: persons named without call-name markers.
std::vector<Listeneintrag> eintraege(db::Database& db, const std::vector<Saetze::Diagramme::Listenzeile>& zeilen)
{
    const auto [rufvor, rufnach] = Saetze::rufnamenmarker(db);
    std::vector<Listeneintrag> v;
    v.reserve(zeilen.size());
    for (const Saetze::Diagramme::Listenzeile& z : zeilen)
        v.push_back({z.nummer, Saetze::ohne_rufmarker(z.name, rufvor, rufnach), z.art});
    return v;
}

}  // namespace

std::vector<Listeneintrag> baeume_liste(db::Database& db)
{
    return eintraege(db, Saetze::Diagramme::baumliste(db));
}

std::vector<Listeneintrag> galerien_liste(db::Database& db)
{
    // Runs before the query, so the rows read next already carry the names it stores.
    Saetze::Diagramme::galerienamen_nachtragen(db);
    return eintraege(db, Saetze::Diagramme::galerieliste(db));
}

std::vector<Listeneintrag> baeume_filtern(db::Database& db, QString& filter)
{
    return eintraege(db, Saetze::Diagramme::baumliste(db, db::userPattern(ZIVIR1::Suchmuster_bilden(filter))));
}

std::vector<Listeneintrag> galerien_filtern(db::Database& db, QString& filter)
{
    // A blank filter becomes a single "*", which the next two steps leave alone. "Haus" and
    // "Haus*" both end as "*Haus*", a search anywhere in the name.
    if (filter.trimmed().isEmpty())
        filter = QStringLiteral("*");
    if (!filter.startsWith(QLatin1Char('*')))
        filter.prepend(QLatin1Char('*'));
    if (!filter.endsWith(QLatin1Char('*')))
        filter.append(QLatin1Char('*'));
    return eintraege(db, Saetze::Diagramme::galerieliste(db, db::userPattern(filter)));
}

int art_nummer(const QString& art)
{
    return diagrammart(art);
}

void baum_entfernen(db::Database& db, qint64 baum)
{
    Saetze::Diagramme::baum_loeschen(db, baum);
}

void galerie_entfernen(db::Database& db, qint64 galerie)
{
    Saetze::Diagramme::galerie_loeschen(db, galerie);
}

}  // namespace Flowchart
