#include "diagramme.h"

#include "intern.h"

namespace Saetze::Diagramme {

std::optional<Galeriekopf> galerie(db::Database& kd, qint64 galerie)
{
    db::Statement q(kd, "SELECT Name, Quelle_Art, erfasst, geaendert FROM Galerie WHERE Counter = ?1");
    q.bind(1, galerie);
    if (!q.step())
        return std::nullopt;
    return Galeriekopf{q.text(0), q.text(1), q.real(2), q.real(3)};
}

bool baum_vorhanden(db::Database& kd, qint64 baum)
{
    return spalte(kd, "SELECT Counter FROM Baum WHERE Counter = ?1", baum).has_value();
}

QString baum_name(db::Database& kd, qint64 baum)
{
    return kd.scalar(QStringLiteral("SELECT Name FROM Baum WHERE Counter = ?1"), {db::Value(baum)}).text().trimmed();
}

QString baum_vorlage(db::Database& kd, qint64 baum)
{
    return kd.scalar(QStringLiteral("SELECT INI FROM Baum WHERE Counter = ?1"), {db::Value(baum)}).text().trimmed();
}

void baum_vorlage_setzen(db::Database& kd, qint64 baum, const QString& datei)
{
    kd.execute(QStringLiteral("UPDATE Baum SET INI = ?1 WHERE Counter = ?2"), {db::Value(datei), db::Value(baum)});
}

std::optional<Daten> daten(db::Database& kd, bool galerie, qint64 nummer)
{
    db::Statement q(kd, galerie ? "SELECT erfasst, geaendert FROM Galerie WHERE Counter = ?1"
                                : "SELECT erfasst, geaendert FROM Baum WHERE Counter = ?1");
    q.bind(1, nummer);
    if (!q.step())
        return std::nullopt;
    return Daten{q.real(0), q.real(1)};
}

qint64 galerien(db::Database& kd) { return kd.scalar(QStringLiteral("SELECT COUNT(*) FROM Galerie")).toInt(); }

std::optional<QString> galerie_hintergrundbild(db::Database& kd, qint64 galerie)
{
    return text_der_zeile(kd, "SELECT Hintergrundbild FROM Galerie WHERE Counter = ?1", galerie);
}

void galerie_hintergrundbild_setzen(db::Database& kd, qint64 galerie, const QString& bild)
{
    kd.execute(QStringLiteral("UPDATE Galerie SET Hintergrundbild = ?1 WHERE Counter = ?2"), {db::Value(bild), db::Value(galerie)});
}

std::optional<Hintergrund> baum_hintergrund(db::Database& kd, qint64 baum)
{
    db::Statement q(kd, "SELECT Hintergrundfarbe, Hintergrundbild FROM Baum WHERE Counter = ?1");
    q.bind(1, baum);
    if (!q.step())
        return std::nullopt;
    return Hintergrund{q.value(0), q.value(1)};
}

void baum_hintergrund_setzen(db::Database& kd, qint64 baum, qint64 farbe, const QString& bild)
{
    kd.execute(QStringLiteral("UPDATE Baum SET Hintergrundfarbe = ?1, Hintergrundbild = ?2 WHERE Counter = ?3"),
               {db::Value(farbe), db::Value(bild), db::Value(baum)});
}


std::optional<Baumkopf> baumkopf(db::Database& kd, qint64 baum)
{
    db::Statement q(kd, "SELECT Name, Text, Quelle_Art, Bild, Quelle FROM Baum WHERE Counter = ?1");
    q.bind(1, baum);
    if (!q.step())
        return std::nullopt;
    return Baumkopf{q.text(0), q.text(1), q.text(2).trimmed(), q.integer(3), q.integer(4)};
}

qint64 baum_von(db::Database& kd, qint64 quelle, const QString& art)
{
    db::Statement q(kd, "SELECT Counter FROM Baum WHERE Quelle = ?1 AND Quelle_Art = ?2 ORDER BY Counter LIMIT 1");
    q.bind(1, quelle);
    q.bind(2, art);
    return q.step() ? q.integer(0) : 0;
}

std::vector<qint64> personen(db::Database& kd, qint64 baum)
{
    std::vector<qint64> v;
    db::Statement q(kd, "SELECT B.quelle FROM Baum_DS AS B JOIN Daten AS P ON P.Counter = B.quelle "
                        "WHERE B.Baum = ?1 AND B.Art = 'D' GROUP BY B.quelle ORDER BY MIN(B.rowid)");
    q.bind(1, baum);
    while (q.step())
        v.push_back(q.integer(0));
    return v;
}

}  // namespace Saetze::Diagramme
