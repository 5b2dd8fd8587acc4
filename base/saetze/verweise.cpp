#include "verweise.h"

#include "leser.h"

namespace Saetze::Verweise {

const char* abfrage(const QString& art)
{
    // The record's list text, then the number and name of the record it names (or Null).
    struct Art {
        const char* buchstabe;
        const char* sql;
    };
    static const Art arten[] = {
        {"U", "SELECT s.Listentext, r.Counter, r.Name FROM Dokument s LEFT JOIN Referenz r "
              "ON s.Referenz > 0 AND r.Counter = s.Referenz WHERE s.Counter = ?1"},
        {"B", "SELECT s.Listentext, r.Counter, r.Name FROM Bilder s LEFT JOIN Referenz r "
              "ON s.Referenz > 0 AND r.Counter = s.Referenz WHERE s.Counter = ?1"},
        {"E", "SELECT s.Listentext, r.Counter, r.Name FROM Ereignis s LEFT JOIN Referenz r "
              "ON s.Referenz > 0 AND r.Counter = s.Referenz WHERE s.Counter = ?1"},
        {"D", "SELECT s.listname, r.Counter, r.Name FROM Daten s LEFT JOIN Referenz r "
              "ON s.referenz > 0 AND r.Counter = s.referenz WHERE s.Counter = ?1"},
        {"F", "SELECT s.Name, r.Counter, r.Name FROM Familie s LEFT JOIN Referenz r "
              "ON s.Referenz > 0 AND r.Counter = s.Referenz WHERE s.Counter = ?1"},
        {"O", "SELECT s.Name, r.Counter, r.Name FROM Ort s LEFT JOIN Referenz r "
              "ON s.Referenz > 0 AND r.Counter = s.Referenz WHERE s.Counter = ?1"},
        {"N", "SELECT s.Namen, r.Counter, r.Name FROM Namen s LEFT JOIN Referenz r "
              "ON s.Referenz > 0 AND r.Counter = s.Referenz WHERE s.Counter = ?1"},
        {"R", "SELECT s.Name, o.Counter, o.Name FROM Referenz s LEFT JOIN Referenz o "
              "ON s.Oberreferenz > 0 AND o.Counter = s.Oberreferenz WHERE s.Counter = ?1"},
        {"S", "SELECT s.Stichwort, o.Counter, o.Stichwort FROM Stichwort s LEFT JOIN Stichwort o "
              "ON s.Oberstichwort > 0 AND o.Counter = s.Oberstichwort WHERE s.Counter = ?1"},
        {"A", "SELECT Listenname, NULL, NULL FROM Adressen WHERE Counter = ?1"},
    };
    for (const Art& a : arten)
        if (art == QLatin1String(a.buchstabe))
            return a.sql;
    return nullptr;
}

std::optional<Zeile> zeile(db::Statement& st, const QString& art, qint64 nummer)
{
    st.bind(1, nummer);
    if (!st.step())
        return std::nullopt;
    Zeile z;
    z.eintrag = st.text(0);
    if (!st.isNull(1))
        (art == u"R" || art == u"S" ? z.ober : z.ablage) = st.text(2);
    st.reset();
    return z;
}

std::optional<Zeile> zeile(db::Database& kd, const QString& art, qint64 nummer)
{
    const char* sql = abfrage(art);
    if (!sql)
        return std::nullopt;
    db::Statement st(kd, QString::fromLatin1(sql));
    return zeile(st, art, nummer);
}

std::vector<Verwendungen> verwendungen(db::Database& kd, Verwendet was, qint64 nummer, Leser* leser)
{
    struct Art {
        const char* tabelle;
        const char* namensspalte;
        const char* buchstabe;
    };
    static const Art arten[] = {
        {"Daten", "Listname", "D"}, {"Dokument", "Listentext", "U"}, {"Ereignis", "Listentext", "E"}, {"Familie", "Name", "F"},
        {"Ort", "Name", "O"},       {"Bilder", "Listentext", "B"}};
    const QString spalte = was == Verwendet::Ort    ? QStringLiteral("Ort")
                           : was == Verwendet::Bild ? QStringLiteral("Bild")
                                                    : QStringLiteral("Referenz");
    std::vector<Verwendungen> r;
    for (const Art& a : arten) {
        const QString tabelle = QString::fromLatin1(a.tabelle);
        if ((was == Verwendet::Ort && tabelle == u"Ort") || (was == Verwendet::Bild && tabelle == u"Bilder"))
            continue;
        Verwendungen v{QString::fromLatin1(a.buchstabe), {}};
        try {
            const QString namensspalte = QString::fromLatin1(a.namensspalte);
            v.zeilen = leser ? leser->verwendungen(tabelle, namensspalte, spalte, nummer)
                             : Satz::verwendungen(kd, tabelle, namensspalte, spalte, nummer);
        } catch (const db::Error&) {
            continue;  // a table without that column
        }
        r.push_back(std::move(v));
    }
    return r;
}

}  // namespace Saetze::Verweise
