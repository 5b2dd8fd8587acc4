// The record layer's reads for the main program's core windows, on a copy of the sample: the
// type-ahead of place and note fields, and the column each kind's window lists.
#include "base/saetze/fensterkern.h"
#include "base/saetze/melder.h"

#include <gtest/gtest.h>

#include <QString>

#include <vector>

#include "beispielkopie.h"

using namespace Saetze;

namespace {

class Kernfenster : public Beispielkopie {
protected:
    void gemeldet_hinzu(Satzart, qint64, Satzaenderung, const QObject*) override {}
};

TEST_F(Kernfenster, TypeAheadFindsPlacesAndNotesByTheirNamesBeginning)
{
    kd->execute(QStringLiteral("DELETE FROM Ort"));
    kd->execute(QStringLiteral("DELETE FROM Referenz"));
    for (const auto& [n, name] : std::vector<std::pair<int, const char*>>{
             {3, "Überlingen"}, {1, "überall"}, {2, "Be*chen"}, {4, "Bergheim"}, {5, "O'Hara"}})
        kd->execute(QStringLiteral("INSERT INTO Ort (Counter, Name) VALUES (?1, ?2)"),
                    {db::Value(n), db::Value(QString::fromUtf8(name))});
    kd->execute(QStringLiteral("INSERT INTO Referenz (Counter, Name, Memo) VALUES (7, 'Standesamt', ' ')"));

    struct Fall {
        Satzart art;
        const char* muster;
        std::vector<Eintrag> erwartet;
    };
    const std::vector<Fall> faelle = {
        {Satzart::Ort, "ÜBER*", {{1, QStringLiteral("überall")}, {3, QStringLiteral("Überlingen")}}},
        {Satzart::Ort, "Be[*]*", {{2, QStringLiteral("Be*chen")}}},
        {Satzart::Ort, "Be*", {{2, QStringLiteral("Be*chen")}, {4, QStringLiteral("Bergheim")}}},
        {Satzart::Ort, "O'*", {{5, QStringLiteral("O'Hara")}}},
        {Satzart::Ort, "Stand*", {}},
        {Satzart::Notiz, "stand*", {{7, QStringLiteral("Standesamt")}}},
        {Satzart::Person, "Be*", {}},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.muster);
        EXPECT_EQ(Fensterkern::nach_namen(*kd, f.art, QString::fromUtf8(f.muster)), f.erwartet);
    }
}

TEST_F(Kernfenster, EveryKindListsByAColumnOfItsTable)
{
    for (Satzart art : {Satzart::Person, Satzart::Familie, Satzart::Ereignis, Satzart::Dokument, Satzart::Bild, Satzart::Name,
                        Satzart::Ort, Satzart::Notiz, Satzart::Adresse, Satzart::Stichwort, Satzart::Baum, Satzart::Galerie}) {
        const QString tabelle = Saetze::tabelle(art), spalte = Fensterkern::listenspalte(art);
        SCOPED_TRACE(tabelle.toStdString());
        ASSERT_FALSE(spalte.isEmpty());
        EXPECT_EQ(kd->scalar(QStringLiteral("SELECT COUNT(*) FROM pragma_table_info(?1) WHERE name = ?2 COLLATE NOCASE"),
                             {db::Value(tabelle), db::Value(spalte)})
                      .toInt(),
                  1);
    }
    EXPECT_EQ(Fensterkern::listenspalte(Satzart::Bild), QStringLiteral("Listentext"));
    EXPECT_EQ(Fensterkern::listenspalte(Satzart::Ort), QStringLiteral("Name"));
}

}  // namespace
