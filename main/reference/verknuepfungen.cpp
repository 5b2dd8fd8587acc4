#include "verknuepfungen.h"

#include "base/zivir1_text.h"
#include "sys/textzahl.h"

#include <algorithm>

namespace ZIVIR1 {

void Quellen_schreiben(db::Database& kd, qint64 besitzer, const QString& art, const std::vector<Verknuepfungsziel>& ziele)
{
    db::Transaction t(kd);
    kd.execute(QStringLiteral("DELETE FROM Quellen_DS WHERE Quelle = ?1 AND Art_Quelle = ?2"),
               {db::Value(besitzer), db::Value(art)});
    std::vector<Verknuepfungsziel> geschrieben;
    for (const Verknuepfungsziel& z : ziele) {
        if (std::find(geschrieben.begin(), geschrieben.end(), z) != geschrieben.end())
            continue;
        geschrieben.push_back(z);
        kd.execute(QStringLiteral("INSERT INTO Quellen_DS (Quelle, Art_Quelle, Ziel, Art_Ziel) VALUES (?1, ?2, ?3, ?4)"),
                   {db::Value(besitzer), db::Value(art), db::Value(z.satz), db::Value(z.art)});
    }
    t.commit();
}

const std::vector<Quellenart>& Quellenarten()
{
    static const std::vector<Quellenart> a{
        {"U", "Dokument", "Listentext", "Listentext", "Text", "Listentext", 7413},
        {"B", "Bilder", "Listentext", "Listentext", "Bildtext", "Listentext", 7412},
        {"E", "Ereignis", "Listentext", "Listentext", "Text", "Datum_von", 7411},
        {"D", "Daten", "Listname", "Listname", "Memo", "Listname", 7410},
        {"F", "Familie", "Name", "Text", "Name", "Name", 7409},
        {"R", "Referenz", "Name", "Memo", "Name", "Name", 7408},
        {"O", "Ort", "Name", "Name", "Memo", "Name", 7407},
        {"A", "Adressen", "Listenname", "Listenname", "", "Listenname", 7406},
        {"N", "Namen", "Namen", "Namen", "Text", "Namen", 7405},
        {"S", "Stichwort", "Stichwort", "Stichwort", "Text", "Stichwort", 7404},
    };
    return a;
}

Abfrage Quellenart_abfrage(const Quellenart& k, const QString& muster)
{
    QString m = muster.trimmed().isEmpty() ? QStringLiteral("*") : muster;
    Abfrage a;
    a.sql = QStringLiteral("SELECT Counter, %1 FROM %2 WHERE %3 LIKE ?1")
                .arg(QLatin1String(k.titel), QLatin1String(k.tabelle), QLatin1String(k.suche1));
    if (*k.suche2)
        a.sql += QStringLiteral(" OR %1 LIKE ?1").arg(QLatin1String(k.suche2));
    a.sql += QStringLiteral(" ORDER BY %1, Counter").arg(QLatin1String(k.ordnung));
    a.werte.emplace_back(db::userPattern(m));
    return a;
}

Einzelverknuepfung Einzelverknuepfung_von(const QString& fenster, bool ort)
{
    static const struct {
        const char* fenster;
        const char* tabelle;
    } tabellen[] = {{"Bilderform", "Bilder"},
                    {"Datenblattform", "Daten"},
                    {"Dokumentenform", "Dokument"},
                    {"EreignisseForm", "Ereignis"},
                    {"Familienform", "Familie"},
                    {"Namenform", "Namen"},
                    {"Orteform", "Ort"}};
    for (const auto& t : tabellen)
        if (fenster == QLatin1String(t.fenster)) {
            // A place has no place of its own.
            if (ort && fenster == QLatin1String("Orteform"))
                return {};
            return {QString::fromLatin1(t.tabelle), ort ? QStringLiteral("Ort") : QStringLiteral("Referenz")};
        }
    return {};
}

bool Einzelverknuepfung_schreiben(db::Database& kd, const QString& fenster, bool ort, qint64 satz, qint64 ziel)
{
    const Einzelverknuepfung v = Einzelverknuepfung_von(fenster, ort);
    if (v.tabelle.isEmpty())
        return false;
    return kd.execute(QStringLiteral("UPDATE %1 SET %2 = ?1 WHERE Counter = ?2").arg(v.tabelle, v.spalte),
                      {db::Value(ziel), db::Value(satz)}) > 0;
}

void Mehrfachverknuepfung_schreiben(db::Database& kd, bool stichwort, qint64 besitzer, const QString& art,
                                    const std::vector<qint64>& ziele)
{
    const QString tabelle = stichwort ? QStringLiteral("Stichwort_DS") : QStringLiteral("Adressen_DS");
    const QString a = art.trimmed();
    db::Transaction t(kd);
    kd.execute(QStringLiteral("DELETE FROM %1 WHERE Quelle = ?1 AND Ursprung = ?2").arg(tabelle),
               {db::Value(besitzer), db::Value(a)});
    std::vector<qint64> geschrieben;
    for (qint64 z : ziele) {
        if (std::find(geschrieben.begin(), geschrieben.end(), z) != geschrieben.end())
            continue;
        geschrieben.push_back(z);
        kd.execute(QStringLiteral("INSERT INTO %1 (Quelle, Ursprung, Ziel) VALUES (?1, ?2, ?3)").arg(tabelle),
                   {db::Value(besitzer), db::Value(a), db::Value(z)});
    }
    t.commit();
}

}  // namespace ZIVIR1
