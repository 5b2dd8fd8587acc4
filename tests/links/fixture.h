// A temporary program folder with a small text database, programm.ini and a new family database.
#pragma once

#include "base/ini.h"
#include "base/programm.h"
#include "base/schema.h"
#include "base/sprachemodul.h"
#include "genealogy/datum.h"
#include "tests/hilfen/anwendung.h"
#include "tests/hilfen/nummerntexte.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QTemporaryDir>

#include <memory>
#include <utility>
#include <vector>

namespace kdtest {

inline QApplication* app()
{
    return testhilfe::anwendung("test_links");
}

// Day serial of a calendar date.
inline double tag(int j, int m, int t)
{
    return double(ZIVIR1::Serial_aus_Datum(QDate(j, m, t)));
}
inline constexpr double unbekannt = 767011;

// The texts the computations look up, each "T<number>" so a test can tell them apart.
inline std::vector<int> texte()
{
    return {258, 1980, 1981, 3721, 3724, 8040, 8041, 8042, 8043, 8044, 9911, 9912, 9913, 9914, 9915, 9920};
}
inline QString T(int n)
{
    return QStringLiteral("T%1").arg(n);
}

class Familie : public ::testing::Test {
protected:
    void SetUp() override
    {
        app();
        ASSERT_TRUE(dir.isValid());
        Programm::Zustand& z = Programm::zustand();
        z = Programm::Zustand{};
        z.programmordner = dir.path();
        const QString sprachpfad = dir.filePath(QStringLiteral("language.mdb"));
        {
            auto d = testhilfe::Sprachdatenbank_anlegen(sprachpfad);
            for (int n : texte())
                d->execute(QStringLiteral("INSERT INTO Languages (Counter, Deutsch) VALUES (?1, ?2)"),
                           {db::Value(n), db::Value(T(n))});
            d->close();
        }
        Sprachemodul::Sprachdatenbank_oeffnen(sprachpfad);
        db = db::Database::open(dir.filePath(QStringLiteral("Test.KD")), db::Database::Options{false, false, true});
        Schema::anlegen(*db);
    }
    void TearDown() override
    {
        db->close();
        Sprachemodul::Datenbanken_schliessen(QString());
    }

    void ini(const QString& abschnitt, const QString& schluessel, const QString& wert)
    {
        INI::ini_schreiben(Programm::programmIni(), abschnitt, schluessel, wert);
    }

    // A person; dates as day serials with their masks (unknown by default).
    void person(qint64 c, const QString& vnamen, const QString& nnamen, const QString& geschlecht, double geburt = unbekannt,
                qint64 vater = 0, qint64 mutter = 0, double tod = unbekannt)
    {
        db->execute(QStringLiteral("INSERT INTO Daten (Counter, vnamen, nnamen, geschlecht, geburtsdatum, geburt_XX, "
                                   "sterbedatum, sterbe_XX, vater, mutter, listname, Plausgeburt) "
                                   "VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11, 0)"),
                    {db::Value(c), db::Value(vnamen), db::Value(nnamen), db::Value(geschlecht), db::Value(geburt),
                     db::Value(geburt == unbekannt ? ZIVIR1::Maske_unbekannt : ZIVIR1::Maske_voll), db::Value(tod),
                     db::Value(tod == unbekannt ? ZIVIR1::Maske_unbekannt : ZIVIR1::Maske_voll), db::Value(vater),
                     db::Value(mutter), db::Value(nnamen + QStringLiteral(", ") + vnamen)});
    }
    void setze(const QString& tabelle, qint64 c, const QString& feld, const db::Value& wert)
    {
        db->execute(QStringLiteral("UPDATE %1 SET %2 = ?1 WHERE Counter = ?2").arg(tabelle, feld), {wert, db::Value(c)});
    }
    void ereignis(qint64 c, int art, double von = unbekannt, const QString& maske = ZIVIR1::Maske_unbekannt, qint64 ort = 0,
                  const db::Value& grund = db::Value(QStringLiteral(" ")), const QString& kurztext = QStringLiteral(" "))
    {
        db->execute(QStringLiteral("INSERT INTO Ereignis (Counter, Art, datum_von, datum_von_xx, datum_bis, "
                                   "datum_bis_xx, ca, Ort, Grund, Kurztext, Listentext) "
                                   "VALUES (?1, ?2, ?3, ?4, 767011, 'XXX_______', '      ', ?5, ?6, ?7, ?8)"),
                    {db::Value(c), db::Value(art), db::Value(von), db::Value(maske), db::Value(ort), grund, db::Value(kurztext),
                     db::Value(QStringLiteral("Ereignis %1").arg(c))});
    }
    void teilnehmer(qint64 person, qint64 ereignis, const QString& rolle)
    {
        db->execute(QStringLiteral("INSERT INTO Ereignis_DS (Quelle, Ziel, Ursprung) VALUES (?1, ?2, ?3)"),
                    {db::Value(person), db::Value(ereignis), db::Value(rolle)});
    }
    void ort(qint64 c, const QString& name, qint64 bild = 0)
    {
        db->execute(QStringLiteral("INSERT INTO Ort (Counter, Name, Oberort, Bild, Referenz) VALUES (?1, ?2, 0, ?3, 0)"),
                    {db::Value(c), db::Value(name), db::Value(bild)});
    }
    void ehe(qint64 a, qint64 b)
    {
        db->execute(QStringLiteral("INSERT INTO Daten_DS (Quelle, Ziel, Art, Personart) VALUES (?1, ?2, 'E', 0)"),
                    {db::Value(a), db::Value(b)});
    }
    qint64 anzahl(const QString& sql) { return db->scalar(sql).toInt(); }

    QTemporaryDir dir;
    std::shared_ptr<db::Database> db;
};

}  // namespace kdtest
