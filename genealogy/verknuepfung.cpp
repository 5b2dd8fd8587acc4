#include "verknuepfung.h"
#include "tafeltext.h"

#include "kern_abfrage.h"

#include "base/saetze/notizen.h"
#include "base/saetze/orte.h"
#include "sys/textzahl.h"

#include <QRegularExpression>
#include <QSet>

namespace ZIVIR1 {

using intern::Zeilen;

// ---- Record kinds --------------------------------------------------------------------------------

const std::vector<Satzart>& Satzarten()
{
    static const std::vector<Satzart> arten{
        {u'U', QStringLiteral("Dokument"), QStringLiteral("Listentext"), 1},
        {u'B', QStringLiteral("Bilder"), QStringLiteral("Listentext"), 2},
        {u'E', QStringLiteral("Ereignis"), QStringLiteral("Listentext"), 3},
        {u'D', QStringLiteral("Daten"), QStringLiteral("listname"), 4},
        {u'F', QStringLiteral("Familie"), QStringLiteral("Name"), 5},
        {u'R', QStringLiteral("Referenz"), QStringLiteral("Name"), 6},
        {u'O', QStringLiteral("Ort"), QStringLiteral("Name"), 7},
        {u'N', QStringLiteral("Namen"), QStringLiteral("Namen"), 8},
        {u'S', QStringLiteral("Stichwort"), QStringLiteral("Stichwort"), 9},
        {u'A', QStringLiteral("Adressen"), QStringLiteral("Listenname"), 10},
    };
    return arten;
}

const Satzart* Satzart_finden(const QString& buchstabe)
{
    if (buchstabe.size() != 1)
        return nullptr;
    for (const Satzart& a : Satzarten())
        if (a.buchstabe == buchstabe.front())
            return &a;
    return nullptr;
}

// ---- Roles ---------------------------------------------------------------------------------------

bool ist_Hauptperson(const QString& ursprung)
{
    return ursprung == Rolle_Hauptperson;
}

int Rollennummer(const QString& ursprung)
{
    if (ursprung == Rolle_Hauptperson)
        return -1;
    if (ursprung == Rolle_Weitere || ursprung.isEmpty())
        return 0;
    return textzahl::asc(ursprung) + Rollentext_Basis;
}

QString Rolle_aus_Nummer(int nummer)
{
    if (nummer == -1)
        return Rolle_Hauptperson;
    if (nummer == 0)
        return Rolle_Weitere;
    if (nummer <= Rollentext_Basis)
        return QString();
    return textzahl::chr(nummer - Rollentext_Basis);
}

// ---- Name kinds ----------------------------------------------------------------------------------

const std::vector<Namensart>& Namensarten()
{
    static const std::vector<Namensart> arten{
        {u'V', 6302, true}, {u'N', 6304, true}, {u'T', 6306, true}, {u'D', 6308, false}, {u'K', 6310, true},
        {u'P', 6312, true}, {u'R', 6314, true}, {u'S', 6316, true}, {u'G', 6318, true},
    };
    return arten;
}

const Namensart* Namensart_finden(QChar buchstabe)
{
    for (const Namensart& a : Namensarten())
        if (a.buchstabe == buchstabe)
            return &a;
    return nullptr;
}

// ---- Single links --------------------------------------------------------------------------------

namespace {

std::optional<QString> feld_von(db::Database& db, const QString& tabelle, const QString& feld, qint64 nummer)
{
    auto ds = db.openDynaset(QStringLiteral("SELECT %1 FROM %2 WHERE Counter = ?1").arg(feld, tabelle), {db::Value(nummer)});
    if (ds->recordCount() == 0)
        return std::nullopt;
    ds->moveFirst();
    return ds->field(feld).text();
}

// Adds the item unless its key is taken.
void hinzufuegen(std::vector<Verknuepfungseintrag>& liste, QSet<QString>& schluessel_, Verknuepfungseintrag e)
{
    if (schluessel_.contains(e.schluessel))
        return;
    schluessel_.insert(e.schluessel);
    liste.push_back(std::move(e));
}

}  // namespace

QString Verknuepfungsschluessel(QChar art, qint64 nummer)
{
    return QString(art) + QString::number(nummer);
}

std::optional<Verknuepfungsziel> Schluessel_lesen(const QString& schluessel)
{
    if (schluessel.size() < 2 || !schluessel.front().isLetter())
        return std::nullopt;
    bool zahl = false;
    const QStringView ziffern = QStringView(schluessel).mid(1);
    for (QChar c : ziffern)
        if (c < u'0' || c > u'9')
            return std::nullopt;
    const qint64 n = ziffern.toLongLong(&zahl);
    if (!zahl)
        return std::nullopt;
    return Verknuepfungsziel{n, QString(schluessel.front())};
}

QString Ortname_holen(db::Database& db, qint64 ort)
{
    return Saetze::Orte::name(db, ort).value_or(QString());
}

QString Notizname_holen(db::Database& db, qint64 notiz)
{
    return Saetze::Notizen::name(db, notiz).value_or(QString());
}

std::optional<QString> Listentext_holen(db::Database& db, const Satzart& art, qint64 nummer)
{
    std::optional<QString> t = feld_von(db, art.tabelle, art.listenfeld, nummer);
    // persons and the events naming them are shown without call-name markers
    if (t && (art.buchstabe == u'D' || art.buchstabe == u'E'))
        t = Rufnamen_zeigen(db, *t);
    return t;
}

// ---- Link lists ----------------------------------------------------------------------------------

namespace {

// The typed links from a record: rows in the given order, texts cut to laenge (trimmed or not);
// a missing target adds nothing unless its kind is among ohne_text, which add an item without text.
std::vector<Verknuepfungseintrag> quellen(db::Database& db, qint64 nummer, const QString& art, const char* ordnung, int laenge,
                                          bool trimmen, const QString& ohne_text)
{
    std::vector<Verknuepfungseintrag> liste;
    QSet<QString> vergeben;
    Zeilen(db,
           QStringLiteral("SELECT Ziel, Art_Ziel FROM Quellen_DS WHERE Quelle = ?1 AND Art_Quelle = ?2 ORDER BY %1")
               .arg(QLatin1String(ordnung)),
           {db::Value(nummer), db::Value(art)}, [&](const db::Dynaset& z) {
               const Satzart* ziel = Satzart_finden(z.field(QStringLiteral("Art_Ziel")).text());
               if (!ziel)
                   return;
               const qint64 n = z.field(QStringLiteral("Ziel")).toInt();
               std::optional<QString> text = Listentext_holen(db, *ziel, n);
               if (!text) {
                   if (!ohne_text.contains(ziel->buchstabe))
                       return;
                   text = QString();  // a target that is gone still shows, without text
               }
               const QString t = textzahl::left(*text, laenge);
               hinzufuegen(liste, vergeben,
                           {Verknuepfungsschluessel(ziel->buchstabe, n), trimmen ? textzahl::trim(t) : t, ziel->icon});
           });
    return liste;
}

}  // namespace

std::vector<Verknuepfungseintrag> Quellenliste_laden(db::Database& db, qint64 nummer, const QString& art)
{
    return quellen(db, nummer, art, "Art_Ziel, rowid", 200, true, QStringLiteral("O"));
}

std::vector<Verknuepfungseintrag> Quellen_bearbeiten_laden(db::Database& db, qint64 nummer, const QString& art)
{
    return quellen(db, nummer, art, "rowid", 75, false, QStringLiteral("OR"));
}

std::vector<Verknuepfungseintrag> Verweisliste_laden(db::Database& db, qint64 nummer, const QString& art)
{
    std::vector<Verknuepfungseintrag> liste;
    QSet<QString> vergeben;
    Zeilen(db,
           QStringLiteral("SELECT Quelle, Art_Quelle FROM Quellen_DS WHERE Ziel = ?1 AND Art_Ziel = ?2 "
                          "ORDER BY rowid"),
           {db::Value(nummer), db::Value(art)}, [&](const db::Dynaset& z) {
               const Satzart* quelle = Satzart_finden(z.field(QStringLiteral("Art_Quelle")).text());
               if (!quelle)
                   return;
               const qint64 n = z.field(QStringLiteral("Quelle")).toInt();
               const std::optional<QString> text = Listentext_holen(db, *quelle, n);
               if (!text)
                   return;
               hinzufuegen(liste, vergeben,
                           {Verknuepfungsschluessel(quelle->buchstabe, n), textzahl::left(*text, 75), quelle->icon});
           });
    return liste;
}

std::vector<Verknuepfungseintrag> Topverweise_laden(db::Database& db, const QString& spalte, qint64 nummer)
{
    static const QRegularExpression name(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    if (!name.match(spalte).hasMatch())
        throw db::Error{db::ErrObjectNotFound, QStringLiteral("Unknown column: ") + spalte};
    struct Quelle {
        QChar art;
        QString tabelle, feld, selbst;  // selbst: the column that names the record itself
    };
    static const Quelle quellen[] = {
        {u'D', QStringLiteral("Daten"), QStringLiteral("Listname"), {}},
        {u'U', QStringLiteral("Dokument"), QStringLiteral("Listentext"), {}},
        {u'E', QStringLiteral("Ereignis"), QStringLiteral("Listentext"), {}},
        {u'F', QStringLiteral("Familie"), QStringLiteral("Name"), {}},
        {u'O', QStringLiteral("Ort"), QStringLiteral("Name"), QStringLiteral("Ort")},
        {u'B', QStringLiteral("Bilder"), QStringLiteral("Listentext"), QStringLiteral("Bild")},
    };
    std::vector<Verknuepfungseintrag> liste;
    QSet<QString> vergeben;
    for (const Quelle& q : quellen) {
        // A place's own Ort and a picture's own Bild would be the record itself, which is left out.
        if (!q.selbst.isEmpty() && db::textEquals(spalte, q.selbst))
            continue;
        if (!db.field(q.tabelle, spalte))
            continue;
        const Satzart* art = Satzart_finden(QString(q.art));
        Zeilen(db, QStringLiteral("SELECT Counter, %1 FROM %2 WHERE %3 = ?1 ORDER BY rowid").arg(q.feld, q.tabelle, spalte),
               {db::Value(nummer)}, [&](const db::Dynaset& z) {
                   hinzufuegen(liste, vergeben,
                               {Verknuepfungsschluessel(q.art, z.field(QStringLiteral("Counter")).toInt()),
                                textzahl::left(z.field(q.feld).text(), 75), art->icon});
               });
    }
    return liste;
}

std::vector<Verknuepfungseintrag> Topverweise_laden(db::Database& db, const QString& bedingung)
{
    const int gleich = bedingung.indexOf(u'=');
    if (gleich < 0)
        throw db::Error{db::ErrObjectNotFound, QStringLiteral("No condition: ") + bedingung};
    const QString spalte = bedingung.left(gleich).trimmed();
    const QString zahl = bedingung.mid(gleich + 1).trimmed();
    static const QRegularExpression ganz(QStringLiteral("^[0-9]+$"));
    if (!ganz.match(zahl).hasMatch())
        throw db::Error{db::ErrTypeMismatch, QStringLiteral("No record number: ") + bedingung};
    return Topverweise_laden(db, spalte, zahl.toLongLong());
}

std::vector<Verknuepfungseintrag> Verwendung_laden(db::Database& db, const QString& art, qint64 nummer)
{
    QString sql;
    if (art == QStringLiteral("Namen"))
        sql = QStringLiteral("SELECT Quelle, Ursprung FROM Namen_DS WHERE Ziel = ?1 AND Ursprung = 'D' ORDER BY rowid");
    else if (art == QStringLiteral("Stichwort"))
        sql = QStringLiteral("SELECT Quelle, Ursprung FROM Stichwort_DS WHERE Ziel = ?1 ORDER BY rowid");
    else if (art == QStringLiteral("Adressen"))
        sql = QStringLiteral("SELECT Quelle, Ursprung FROM Adressen_DS WHERE Ziel = ?1 ORDER BY rowid");
    else
        return {};
    static const QString nutzer = QStringLiteral("BDEFNOUR");  // kinds that can use one
    std::vector<Verknuepfungseintrag> liste;
    QSet<QString> vergeben;
    Zeilen(db, sql, {db::Value(nummer)}, [&](const db::Dynaset& z) {
        const QString u = z.field(QStringLiteral("Ursprung")).text();
        const Satzart* a = Satzart_finden(u);
        if (!a || !nutzer.contains(a->buchstabe))
            return;
        const qint64 n = z.field(QStringLiteral("Quelle")).toInt();
        const std::optional<QString> text = Listentext_holen(db, *a, n);
        if (!text)
            return;
        hinzufuegen(liste, vergeben, {Verknuepfungsschluessel(a->buchstabe, n), textzahl::left(*text, 75), a->icon});
    });
    return liste;
}

namespace {

std::vector<Listeneintrag> zugeordnete(db::Database& db, const QString& verknuepfung, const QString& tabelle, const QString& feld,
                                       qint64 nummer, const QString& art)
{
    std::vector<Listeneintrag> liste;
    Zeilen(db, QStringLiteral("SELECT Ziel FROM %1 WHERE Quelle = ?1 AND Ursprung = ?2 ORDER BY rowid").arg(verknuepfung),
           {db::Value(nummer), db::Value(art)}, [&](const db::Dynaset& z) {
               const qint64 ziel = z.field(QStringLiteral("Ziel")).toInt();
               if (const std::optional<QString> text = feld_von(db, tabelle, feld, ziel))
                   liste.push_back({*text, ziel});
           });
    return liste;
}

}  // namespace

std::vector<Listeneintrag> Stichwortliste_laden(db::Database& db, qint64 nummer, const QString& art)
{
    return zugeordnete(db, QStringLiteral("Stichwort_DS"), QStringLiteral("Stichwort"), QStringLiteral("Stichwort"), nummer, art);
}

std::vector<Listeneintrag> Adressenliste_laden(db::Database& db, qint64 nummer, const QString& art)
{
    return zugeordnete(db, QStringLiteral("Adressen_DS"), QStringLiteral("Adressen"), QStringLiteral("Listenname"), nummer, art);
}

}  // namespace ZIVIR1
