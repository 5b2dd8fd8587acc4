#include "referenzsaetze.h"

#include "ereignisse.h"

#include "genealogy/datum.h"

#include "base/saetze/adressen.h"
#include "base/saetze/diagramme.h"
#include "base/saetze/dokumente.h"
#include "base/saetze/namen.h"
#include "base/saetze/notizen.h"
#include "base/saetze/orte.h"
#include "base/saetze/stichwoerter.h"
#include "sys/textzahl.h"

#include <QFileInfo>

namespace ZIVIR1 {

namespace {

void ausfuehren(db::Database& kd, const char* sql, qint64 n, const char* art = nullptr)
{
    std::vector<db::Value> p{db::Value(n)};
    if (art)
        p.emplace_back(QString::fromLatin1(art));
    kd.execute(QString::fromLatin1(sql), p);
}

// The typed links from and to the record.
void quellen_loeschen(db::Database& kd, qint64 n, const char* art)
{
    ausfuehren(kd, "DELETE FROM Quellen_DS WHERE Quelle = ?1 AND Art_Quelle = ?2", n, art);
    ausfuehren(kd, "DELETE FROM Quellen_DS WHERE Ziel = ?1 AND Art_Ziel = ?2", n, art);
}

}  // namespace

void Galerie_loeschen(db::Database& kd, qint64 besitzer, const QString& art)
{
    const std::vector<db::Value> p{db::Value(besitzer), db::Value(art)};
    kd.execute(QStringLiteral("DELETE FROM Galerie_DS WHERE Galerie IN (SELECT Counter FROM Galerie WHERE Quelle = ?1 AND Quelle_Art = ?2)"), p);
    kd.execute(QStringLiteral("DELETE FROM Galerie WHERE Quelle = ?1 AND Quelle_Art = ?2"), p);
}

bool Name_in_Gebrauch(db::Database& kd, qint64 n)
{
    return !kd.scalar(QStringLiteral("SELECT Ziel FROM Namen_DS WHERE Ziel = ?1"), {db::Value(n)}).isNull();
}

void Name_loeschen(db::Database& kd, qint64 n)
{
    if (Name_in_Gebrauch(kd, n))
        throw db::Error{db::ErrGeneral, QStringLiteral("Namen_DS")};
    ausfuehren(kd, "DELETE FROM Namen WHERE Counter = ?1", n);
    ausfuehren(kd, "UPDATE Namen SET Obername = 0 WHERE Obername = ?1", n);
    quellen_loeschen(kd, n, "N");
    ausfuehren(kd, "DELETE FROM Stichwort_DS WHERE Quelle = ?1 AND Ursprung = ?2", n, "N");
}

void Stichwort_loeschen(db::Database& kd, qint64 n)
{
    quellen_loeschen(kd, n, "S");
    ausfuehren(kd, "DELETE FROM Stichwort_DS WHERE Ziel = ?1", n);
    ausfuehren(kd, "DELETE FROM Stichwort WHERE Counter = ?1", n);
    ausfuehren(kd, "UPDATE Stichwort SET Oberstichwort = 0 WHERE Oberstichwort = ?1", n);
}

void Adresse_loeschen(db::Database& kd, qint64 n)
{
    quellen_loeschen(kd, n, "A");
    ausfuehren(kd, "DELETE FROM Adressen_DS WHERE Ziel = ?1", n);
    ausfuehren(kd, "DELETE FROM Adressen WHERE Counter = ?1", n);
}

void Dokument_loeschen(db::Database& kd, qint64 n)
{
    quellen_loeschen(kd, n, "U");
    ausfuehren(kd, "DELETE FROM Dokument WHERE Counter = ?1", n);
    ausfuehren(kd, "DELETE FROM Stichwort_DS WHERE Ursprung = ?2 AND Quelle = ?1", n, "U");
    ausfuehren(kd, "DELETE FROM Adressen_DS WHERE Ursprung = ?2 AND Quelle = ?1", n, "U");
    ausfuehren(kd, "UPDATE Dokument SET Oberdoc = 0 WHERE Oberdoc = ?1", n);
    Galerie_loeschen(kd, n, QStringLiteral("U"));
}

// ---- Names ---------------------------------------------------------------------------------------------

QString Vorkommen_bilden(const std::array<bool, 9>& boxen)
{
    QString s;
    for (size_t i = 0; i < boxen.size(); ++i)
        if (boxen[i])
            s.prepend(QChar(Vorkommensbuchstaben[i]));
    return (s + u' ').left(10);
}

std::array<bool, 9> Vorkommen_lesen(const QString& vorkommen)
{
    std::array<bool, 9> b{};
    for (size_t i = 0; i < b.size(); ++i)
        b[i] = vorkommen.contains(QChar(Vorkommensbuchstaben[i]));
    return b;
}

std::optional<QString> Sperre_tippen(const QString& gesperrt, int cursor, QChar zeichen)
{
    if (cursor < 0 || cursor >= gesperrt.size() || gesperrt[cursor].toCaseFolded() != zeichen.toCaseFolded())
        return std::nullopt;
    QString neu = gesperrt;
    neu[cursor] = zeichen;
    return neu;
}

// ---- Documents -----------------------------------------------------------------------------------------

Abfrage Dokumentfilter_abfrage(const Dokumentfilter& f)
{
    Abfrage a;
    QString muster = textzahl::trim(f.muster);
    if (muster.isEmpty())
        muster = QStringLiteral("*");
    a.sql = QStringLiteral("SELECT Counter, Listentext, geaendert, erfasst FROM Dokument WHERE %1 LIKE ?1")
                .arg(f.im_text ? QStringLiteral("Text") : QStringLiteral("Listentext"));
    a.werte.emplace_back(muster);
    const auto tag = [](const QString& box) -> std::optional<qint64> {
        const auto d = Ereignis_datum_lesen(box);
        return d && d->first != Datum_unbekannt ? std::optional<qint64>(d->first) : std::nullopt;
    };
    const auto von = tag(f.von), bis = tag(f.bis);
    if (von || bis) {
        a.werte.emplace_back(von.value_or(Datum_Untergrenze));
        a.werte.emplace_back(bis.value_or(Datum_unbekannt));
        const qint64 i = qint64(a.werte.size());
        a.sql += QStringLiteral(" AND ((Datum >= ?%1 AND Datum <= ?%2) OR datum_xx = 'XXX_______')").arg(i - 1).arg(i);
    }
    if (f.ereignisart != 0) {
        a.werte.emplace_back(qint64(f.ereignisart));
        a.sql += QStringLiteral(" AND Art = ?%1").arg(a.werte.size());
    }
    if (!f.dokart.isEmpty()) {
        a.werte.emplace_back(f.dokart);
        a.sql += QStringLiteral(" AND Dok_Art = ?%1").arg(a.werte.size());
    }
    if (!f.vorlage.isEmpty()) {
        a.werte.emplace_back(f.vorlage);
        a.sql += QStringLiteral(" AND Vorlage = ?%1").arg(a.werte.size());
    }
    if (f.nur_markierte)
        a.sql += QStringLiteral(" AND marker = 1");
    a.sql += f.nach_datum ? QStringLiteral(" ORDER BY Datum, Counter") : QStringLiteral(" ORDER BY Listentext, Counter");
    return a;
}

QString Dokument_datumsbox(const db::Value& datum, const QString& maske)
{
    if (datum.isNull())
        return Ereignis_datumsbox(double(Datum_unbekannt), Maske_unbekannt);
    return Ereignis_datumsbox(datum.toDouble(), maske.isEmpty() ? Maske_voll : maske);
}

Pfadbefund Dateipfad_pruefen(const QString& pfad)
{
    const QString p = textzahl::trim(pfad);
    if (p.isEmpty())
        return Pfadbefund::Leer;
    if (p.contains(u'*') || p.contains(u'?'))
        return Pfadbefund::Platzhalter;
    const QFileInfo i(p);
    return i.exists() && i.isFile() ? Pfadbefund::Vorhanden : Pfadbefund::Fehlt;
}

bool Ausfuehrbare_Datei(const QString& pfad)
{
    const QFileInfo i(textzahl::trim(pfad));
    const QString endung = i.suffix().toLower();
    static const QStringList ausfuehrbar{QStringLiteral("desktop"), QStringLiteral("exe"), QStringLiteral("com"),
                                          QStringLiteral("bat"), QStringLiteral("cmd"), QStringLiteral("sh"),
                                          QStringLiteral("appimage"), QStringLiteral("run"), QStringLiteral("jar")};
    return i.isExecutable() || ausfuehrbar.contains(endung);
}

Abfrage Dokumentliste_abfrage(const Dokumentfilter& f)
{
    Abfrage a = Dokumentfilter_abfrage(f);
    a.sql.replace(QStringLiteral("SELECT Counter, Listentext, geaendert, erfasst FROM"), QStringLiteral("SELECT * FROM"));
    return a;
}

void Dokument_reparieren(db::Database& kd, qint64 n) { Saetze::Dokumente::luecken_fuellen(kd, n); }

bool Dokument_benennen(db::Database& kd, qint64 n, const QString& listentext)
{
    return Saetze::Dokumente::benennen(kd, n, listentext);
}

}  // namespace ZIVIR1
