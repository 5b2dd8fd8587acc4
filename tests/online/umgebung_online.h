// Shared setting of the online tests: a family database of this installation, the endpoint texts
// pointed at a local test server, the online status set, and persons written row by row.
#pragma once

#include "tests/hilfen/testserver.h"
#include "tests/core/umgebung.h"

#include "main/commands/befehlstabelle.h"
#include "main/onlineclient/onlinemodul.h"
#include "genealogy/datum.h"
#include "main/core/zeitgeber.h"

#include <QLabel>

#include <map>

// Gives online tests a family database whose endpoint texts lead to a local test server, with
// helpers that write persons and read back requests. SetUp builds on the base fixture, rewrites
// the language database and opens it again, then hands the online module its transfer object,
// status label and time limit. The module gets pointers to members of the fixture, so TearDown
// withdraws them before the base is taken down.
inline const QString Kennung = QStringLiteral("{11111111-2222-3333-4444-555555555555}");

class Onlineumgebung : public Familie {
protected:
    testhilfe::Testserver server;
    QLabel status;
    ZIVIR1::Internetuebertragung netz;

    void SetUp() override
    {
        Familie::SetUp();
        Sev_Menu::Befehle_einsetzen(Programm::zustand(), Datenbankmodul::offen());
        // The endpoints at the local server; the texts of this suite's own numbers.
        const QString sprache = dir.filePath(QStringLiteral("language.mdb"));
        // The language database is closed before its file is edited through a connection of its
        // own, and opened again once that connection is closed.
        Sprachemodul::Sprachdatenbank_schliessen();
        {
            auto d = db::Database::open(sprache);
            const std::map<int, QString> texte{{9401, server.adresse()},
                                               {9402, QStringLiteral("anmelden?")},
                                               {9403, QStringLiteral("hoch?")},
                                               {9404, QStringLiteral("abfrage?v=1")},
                                               {9406, QStringLiteral("kontakt?")},
                                               {9407, QStringLiteral("loeschen?eguid=")},
                                               {9902, QStringLiteral("https://www.example.org/")},
                                               {9903, server.adresse(QStringLiteral("updates/"))},
                                               {9904, QStringLiteral("https://www.example.org/support")},
                                               {9907, QStringLiteral("hilfe@example.org")},
                                               {9909, server.adresse(QStringLiteral("beta/"))}};
            // UPDATE touches existing rows only: a number absent from Languages gets no text and
            // raises no error.
            for (const auto& [n, t] : texte)
                d->execute(QStringLiteral("UPDATE Languages SET Deutsch = ?2 WHERE Counter = ?1"), {db::Value(n), db::Value(t)});
            // Adds the hundred rows 21400 to 21499. The statement names no columns, so it needs a
            // table of exactly two.
            for (int n = 21400; n < 21500; ++n)
                d->execute(QStringLiteral("INSERT INTO Languages VALUES (?1, ?2)"), {db::Value(n), db::Value(T(n))});
            d->close();
        }
        Sprachemodul::Sprachdatenbank_oeffnen(sprache);
        Datenbankmodul::zustand().installationsId = Kennung;
        // The same identifier goes into the module state and into the database, so that both
        // agree; without a WHERE it reaches all rows of Version.
        kd().execute(QStringLiteral("UPDATE Version SET GUID_Anwender = ?1"), {db::Value(Kennung)});
        Onlinemodul::setUebertragung(&netz);
        Onlinemodul::setStatusbild(&status);
        Onlinemodul::setZeitlimit(3000);
        status.setProperty("Tag", QStringLiteral("Online"));
    }
    void TearDown() override
    {
        Onlinemodul::setUebertragung(nullptr);
        Onlinemodul::setStatusbild(nullptr);
        Onlinemodul::setZeitlimit(0);
        // SetUp sets no opener; this drops one that a test may have set.
        Onlinemodul::setOeffner({});
        Familie::TearDown();
    }

    // Arguments run year, month, day, as QDate takes them.
    static qint64 tag(int j, int m, int t) { return ZIVIR1::Serial_aus_Datum(QDate(j, m, t)); }

    // A person with its columns; GUID "{P<n>}" unless given.
    qint64 person(qint64 n, std::map<QString, db::Value> spalten = {})
    {
        // emplace leaves an existing key alone, so a caller's value wins over the default. Keys
        // compare with case: "NNAMEN" would stand beside "nnamen" and list the column twice.
        spalten.emplace(QStringLiteral("GUID"), db::Value(QStringLiteral("{P%1}").arg(n)));
        spalten.emplace(QStringLiteral("nnamen"), db::Value(QStringLiteral("Meier")));
        spalten.emplace(QStringLiteral("vnamen"), db::Value(QStringLiteral("Anna")));
        spalten.emplace(QStringLiteral("listname"), db::Value(QStringLiteral("Meier, Anna %1").arg(n)));
        spalten.emplace(QStringLiteral("geburtsdatum"), db::Value(qint64(ZIVIR1::Datum_unbekannt)));
        spalten.emplace(QStringLiteral("geburt_XX"), db::Value(QStringLiteral("XXX_______")));
        spalten.emplace(QStringLiteral("sterbedatum"), db::Value(qint64(ZIVIR1::Datum_unbekannt)));
        spalten.emplace(QStringLiteral("sterbe_XX"), db::Value(QStringLiteral("XXX_______")));
        spalten.emplace(QStringLiteral("geschlecht"), db::Value(QStringLiteral("W")));
        spalten.emplace(QStringLiteral("OnlineDate"), db::Value(0.0));
        spalten.emplace(QStringLiteral("geaendert"), db::Value(1.0));
        spalten.emplace(QStringLiteral("OnlineDB"), db::Value(false));
        spalten.emplace(QStringLiteral("OnlineabfrageDB"), db::Value(false));
        spalten.emplace(QStringLiteral("marker"), db::Value(0));
        QStringList namen{QStringLiteral("Counter")}, platz{QStringLiteral("?1")};
        // Counter takes ?1, so the size of werte after each push is the number of the next
        // placeholder: the first column of the map gets ?2.
        std::vector<db::Value> werte{db::Value(n)};
        for (const auto& [k, v] : spalten) {
            namen << k;
            werte.push_back(v);
            platz << QStringLiteral("?%1").arg(werte.size());
        }
        // Column names go into the statement as text, values are bound.
        kd().execute(QStringLiteral("INSERT INTO Daten (%1) VALUES (%2)").arg(namen.join(u','), platz.join(u',')), werte);
        return n;
    }

    // The assertion leaves just this helper; the calling test runs on after a failure.
    void regdat(const QStringList& zeilen) { ASSERT_TRUE(Onlinemodul::Registerdaten_schreiben(zeilen)); }

    // The query text of the last request to the path.
    QString letzte(const QString& pfad) const
    {
        // The path is cut off the front: for "kontakt?", a request "kontakt?a=1" gives "a=1".
        // "<keine>" tells no request from one with nothing after the path.
        const QStringList a = server.anfragen_mit(pfad);
        return a.isEmpty() ? QStringLiteral("<keine>") : a.last().mid(pfad.size());
    }
};
