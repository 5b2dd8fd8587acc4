/*
 * Gives each test its own temporary folder with a text database and a family database, fills the
 * tables through small insert helpers, and runs one check at a time on them. SetUp puts the folder
 * into the program-wide state, opens the texts and then creates the family tables. A test adds
 * rows and calls laufen, which returns the record numbers of the findings and keeps the result
 * tree and the finding positions. The functions detail, knotentext and knotenbild read those, so
 * they describe the latest run.
 */
#include "fixture.h"

#include "base/programm.h"
#include "base/schema.h"
#include "base/sprachemodul.h"
#include "genealogy/datum.h"

#include <QFile>

// An invalid date maps to Datum_unbekannt, so a test can pass QDate() or {} where a person or
// event has no date.
double serial(const QDate& d)
{
    return d.isValid() ? double(ZIVIR1::Serial_aus_Datum(d)) : double(ZIVIR1::Datum_unbekannt);
}

void Pruefdaten::SetUp()
{
    // A failure here leaves SetUp at once; gtest then skips the test body but still calls
    // TearDown, which is why TearDown has to accept a null db.
    ASSERT_TRUE(dir.isValid());
    Programm::Zustand& z = Programm::zustand();
    z = Programm::Zustand{};
    z.programmordner = dir.path();
    texte_oeffnen();
    db = db::Database::open(dir.filePath(QStringLiteral("Test.KD")), db::Database::Options{false, false, true});
    Schema::anlegen(*db);
    // Folder and name must match the database opened above: Test.KD leads to Test.INI in the same
    // folder, where the tests hide findings.
    ignorierdatei = Pruefung::Ignorierdatei(dir.path(), QStringLiteral("Test.KD"));
}

// Both databases are closed while their folder still exists; the QTemporaryDir member removes it
// later, when the fixture is destroyed.
void Pruefdaten::TearDown()
{
    if (db)
        db->close();
    Sprachemodul::Sprachdatenbank_schliessen();
}

void Pruefdaten::texte_oeffnen(const std::vector<int>& ohne, const std::vector<std::pair<int, QString>>& extra)
{
    Sprachemodul::Sprachdatenbank_schliessen();
    // The name comes from the two counts: no changes give language0.mdb, one text left out gives
    // language100.mdb, one extra text gives language1.mdb. Calls with equal counts share a name,
    // so the old file is closed and removed first.
    const QString datei = dir.filePath(QStringLiteral("language%1.mdb").arg(qint64(ohne.size() * 100 + extra.size())));
    QFile::remove(datei);
    auto d = db::Database::open(datei, db::Database::Options{false, false, true});
    d->createTable(QStringLiteral("Languages"),
                   {{QStringLiteral("Counter"), db::FieldType::Integer, 0}, {QStringLiteral("Deutsch"), db::FieldType::Memo, 0}});
    d->createIndex({QStringLiteral("Counter"), QStringLiteral("Languages"), {QStringLiteral("Counter")}, true, true});
    QFile quelle(QStringLiteral(KD_SOURCE_DIR "/data/lang/language.tsv"));
    ASSERT_TRUE(quelle.open(QIODevice::ReadOnly));
    db::Transaction t(*d);
    for (const QByteArray& zeile : quelle.readAll().split('\n')) {
        const QList<QByteArray> teile = zeile.split('\t');
        bool ok = false;
        const int n = teile[0].toInt(&ok);
        const bool gebraucht = (n >= 7600 && n < 7900) || (n >= 8400 && n <= 8406) || (n >= 20800 && n < 20820);
        // A line whose first field is not a number fails toInt, and the size test guards teile[1]
        // below. With ohne = {7702}, that text is dropped although it lies in a wanted range.
        if (!ok || teile.size() < 2 || !gebraucht || std::find(ohne.begin(), ohne.end(), n) != ohne.end())
            continue;
        d->execute(QStringLiteral("INSERT INTO Languages VALUES (?1, ?2)"),
                   {db::Value(n), db::Value(QString::fromUtf8(teile[1]).replace(QStringLiteral("\\n"), QStringLiteral("\n")))});
    }
    // Extra texts come last and skip the range filter, so they can add a number such as 7704 or
    // take the place of a text already written.
    for (const auto& [n, text] : extra)
        d->execute(QStringLiteral("INSERT OR REPLACE INTO Languages VALUES (?1, ?2)"), {db::Value(n), db::Value(text)});
    t.commit();
    d->close();
    Sprachemodul::Sprachdatenbank_oeffnen(datei);
}

// Removes rows only: the settings file, the hidden findings and the last result tree stay as they
// are.
void Pruefdaten::leeren()
{
    for (const char* t : {"Daten", "Daten_DS", "Ereignis", "Ereignis_DS", "Namen_DS", "Bilder", "Baum", "Baum_DS"})
        db->execute(QStringLiteral("DELETE FROM ") + QString::fromLatin1(t));
}

void Pruefdaten::person(qint64 nr, const QString& vnamen, const QString& nnamen, const QString& geschlecht, qint64 vater,
                        qint64 mutter)
{
    db->execute(QStringLiteral("INSERT INTO Daten (Counter, vnamen, nnamen, Geburtsname, Titel, geschlecht, geburtsdatum, "
                               "geburt_XX, sterbedatum, sterbe_XX, vater, mutter, listname, namenrtf, Kekuel) "
                               "VALUES (?1, ?2, ?3, ' ', ' ', ?4, 767011, 'XXX_______', 767011, 'XXX_______', ?5, ?6, ?7, "
                               "' ', 0)"),
                {db::Value(nr), db::Value(vnamen), db::Value(nnamen), db::Value(geschlecht), db::Value(vater), db::Value(mutter),
                 db::Value(nnamen + QStringLiteral(", ") + vnamen)});
}

// The column name is pasted into the SQL because a placeholder can stand for a value but not for a
// name. An empty db::Value writes Null.
void Pruefdaten::setze(qint64 nr, const QString& spalte, const db::Value& wert)
{
    db->execute(QStringLiteral("UPDATE Daten SET ") + spalte + QStringLiteral(" = ?1 WHERE Counter = ?2"), {wert, db::Value(nr)});
}

void Pruefdaten::lebensdaten(qint64 nr, const QDate& geburt, const QDate& tod)
{
    setze(nr, QStringLiteral("geburtsdatum"), db::Value(serial(geburt)));
    setze(nr, QStringLiteral("sterbedatum"), db::Value(serial(tod)));
}

void Pruefdaten::ereignis(qint64 nr, int art, const QDate& von, const QDate& bis, const QString& listentext)
{
    ereignis_serial(nr, art, serial(von), serial(bis));
    // The insert has already set a text such as "Ereignis 7"; an empty listentext keeps it.
    if (!listentext.isEmpty())
        db->execute(QStringLiteral("UPDATE Ereignis SET Listentext = ?1 WHERE Counter = ?2"),
                    {db::Value(listentext), db::Value(nr)});
}

void Pruefdaten::ereignis_serial(qint64 nr, int art, double von, double bis)
{
    db->execute(
        QStringLiteral("INSERT INTO Ereignis (Counter, Art, datum_von, datum_bis, Listentext) VALUES (?1, ?2, ?3, ?4, ?5)"),
        {db::Value(nr), db::Value(art), db::Value(von), db::Value(bis), db::Value(QStringLiteral("Ereignis %1").arg(nr))});
}

void Pruefdaten::teilnahme(qint64 person, qint64 ereignis, const QString& rolle)
{
    db->execute(QStringLiteral("INSERT INTO Ereignis_DS (Quelle, Ziel, Ursprung) VALUES (?1, ?2, ?3)"),
                {db::Value(person), db::Value(ereignis), db::Value(rolle)});
}

void Pruefdaten::ehe(qint64 quelle, qint64 ziel)
{
    db->execute(QStringLiteral("INSERT INTO Daten_DS (Quelle, Ziel, Art, Personart) VALUES (?1, ?2, 'E', 0)"),
                {db::Value(quelle), db::Value(ziel)});
}

void Pruefdaten::namenwort(qint64 person, const QString& art)
{
    db->execute(
        QStringLiteral("INSERT INTO Namen_DS (Quelle, Ziel, Namen, Art, Stellung, Ursprung) VALUES (?1, 1, 'x', ?2, 1, 'D')"),
        {db::Value(person), db::Value(art)});
}

void Pruefdaten::bild(qint64 nr, const QString& pfad, const QString& datei, const QString& listentext)
{
    db->execute(QStringLiteral("INSERT INTO Bilder (Counter, bildpfad, bildfile, Listentext) VALUES (?1, ?2, ?3, ?4)"),
                {db::Value(nr), db::Value(pfad), db::Value(datei), db::Value(listentext)});
}

void Pruefdaten::stammbaum(qint64 nr, const QString& name, qint64 quelle, const QString& art)
{
    db->execute(QStringLiteral("INSERT INTO Baum (Counter, Name, Quelle, Quelle_Art) VALUES (?1, ?2, ?3, ?4)"),
                {db::Value(nr), db::Value(name), db::Value(quelle), db::Value(art)});
}

void Pruefdaten::baumeintrag(qint64 baum, qint64 person, const QString& art)
{
    db->execute(QStringLiteral("INSERT INTO Baum_DS (Baum, Quelle, Art) VALUES (?1, ?2, ?3)"),
                {db::Value(baum), db::Value(person), db::Value(art)});
}

qint64 Pruefdaten::kekuel(qint64 nr)
{
    return db->scalar(QStringLiteral("SELECT Kekuel FROM Daten WHERE Counter = ?1"), {db::Value(nr)}).toInt();
}

std::vector<qint64> Pruefdaten::laufen(int nummer, bool alle, qint64 proband)
{
    auto pruefbaum = Pruefung::Pruefbaum_bauen(&Sprachemodul::Text_holen);
    for (size_t i = 0; i < pruefbaum.size(); ++i)
        if (pruefbaum[i].schluessel == Pruefung::Pruefschluessel(nummer))
            Pruefung::Pruefbaum_ankreuzen(pruefbaum, int(i), true);
    Pruefung::Bericht b(baum, pruefbaum, ignorierdatei, alle);
    b.proband = proband;
    Pruefung::Pruefungen_ausfuehren(*db, b);
    std::vector<qint64> funde;
    fundpositionen.clear();
    for (size_t i = 0; i < baum.knoten.size(); ++i) {
        const auto z = Pruefung::Fundschluessel_lesen(baum.knoten[i].schluessel);
        // Title and check nodes read as record 0 and are passed over. Positions count from 1:
        // after a title and a check, the first finding has index 2 and position 3.
        if (z.satz > 0) {
            funde.push_back(z.satz);
            fundpositionen.push_back(int(i + 1));
        }
    }
    return funde;
}

QString Pruefdaten::detail(int n) const
{
    return n < int(fundpositionen.size()) ? Pruefung::Fehlerdetail_holen(fundpositionen[size_t(n)]) : QStringLiteral("<none>");
}

QString Pruefdaten::knotentext(int n) const
{
    return n < int(fundpositionen.size()) ? baum.knoten[size_t(fundpositionen[size_t(n)] - 1)].text : QStringLiteral("<none>");
}

int Pruefdaten::knotenbild(int n) const
{
    return n < int(fundpositionen.size()) ? baum.knoten[size_t(fundpositionen[size_t(n)] - 1)].bild : -1;
}
