#include "baumliste.h"

#include "base/saetze/diagramme.h"

#include "stammbaum.h"

#include "base/zivir1_text.h"
#include "db/db.h"

namespace Flowchart {

namespace {

std::vector<Listeneintrag> lesen(db::Database& db, const QString& sql, const std::vector<db::Value>& p = {})
{
    std::vector<Listeneintrag> v;
    db::Statement s(db, sql);
    for (size_t i = 0; i < p.size(); ++i)
        s.bind(int(i + 1), p[i]);
    while (s.step())
        v.push_back({s.integer(0), s.text(1), s.text(2).trimmed()});
    return v;
}

}  // namespace

std::vector<Listeneintrag> baeume_liste(db::Database& db)
{
    return lesen(
        db,
        QStringLiteral(
            "SELECT b.Counter, b.Name, b.Quelle_Art FROM Baum b WHERE "
            "(TRIM(b.Quelle_Art) = 'S' AND EXISTS (SELECT 1 FROM Familie f WHERE f.Counter = b.Quelle)) OR "
            "(TRIM(b.Quelle_Art) = 'F' AND EXISTS (SELECT 1 FROM Familie f WHERE f.Counter = b.Quelle AND f.Ahnentafel > 0)) OR "
            "(TRIM(b.Quelle_Art) = 'A' AND EXISTS (SELECT 1 FROM Daten d WHERE d.Ahnentafel = b.Counter)) OR "
            "(TRIM(b.Quelle_Art) = 'D' AND EXISTS (SELECT 1 FROM Daten d WHERE d.Counter = b.Quelle)) ORDER BY b.rowid"));
}

std::vector<Listeneintrag> galerien_liste(db::Database& db)
{
    Saetze::Diagramme::galerienamen_nachtragen(db);
    return lesen(db, QStringLiteral("SELECT Counter, Name, Quelle_Art FROM Galerie ORDER BY rowid"));
}

std::vector<Listeneintrag> baeume_filtern(db::Database& db, QString& filter)
{
    const QString muster = db::userPattern(ZIVIR1::Suchmuster_bilden(filter));
    return lesen(db,
                 QStringLiteral("SELECT Counter, Name, Quelle_Art FROM Baum WHERE Name LIKE ?1 OR Text LIKE ?1 ORDER BY rowid"),
                 {db::Value(muster)});
}

std::vector<Listeneintrag> galerien_filtern(db::Database& db, QString& filter)
{
    if (filter.trimmed().isEmpty())
        filter = QStringLiteral("*");
    if (!filter.startsWith(QLatin1Char('*')))
        filter.prepend(QLatin1Char('*'));
    if (!filter.endsWith(QLatin1Char('*')))
        filter.append(QLatin1Char('*'));
    return lesen(db, QStringLiteral("SELECT Counter, Name, Quelle_Art FROM Galerie WHERE Name LIKE ?1 ORDER BY rowid"),
                 {db::Value(db::userPattern(filter))});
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
