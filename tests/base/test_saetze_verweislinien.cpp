// The records a report prints as link lines, on a copy of the sample: a record's line by its kind
// letter with its filing reference or parent, and the records whose place, note or picture column
// names a record, read alike with and without the print run's reader.
#include "base/saetze/leser.h"
#include "base/saetze/verweise.h"

#include <gtest/gtest.h>

#include <QString>

#include <optional>
#include <vector>

#include "beispielkopie.h"

using namespace Saetze;

namespace {

class Verweislinien : public Beispielkopie {
protected:
    void gemeldet_hinzu(Satzart, qint64, Satzaenderung, const QObject*) override {}
};

std::optional<QString> kein;
std::optional<QString> name(const char* n)
{
    return QString::fromUtf8(n);
}

TEST_F(Verweislinien, ARecordsLineCarriesItsFilingReferenceOrItsParent)
{
    // A filing reference that names no note and a parent that is gone give none.
    kd->execute(QStringLiteral("UPDATE Dokument SET Referenz = 999 WHERE Counter = 3"));
    kd->execute(QStringLiteral("UPDATE Stichwort SET Oberstichwort = 999 WHERE Counter = 2"));
    const struct {
        const char* art;
        qint64 nummer;
        std::optional<Verweise::Zeile> zeile;
    } faelle[] = {
        {"U", 1, Verweise::Zeile{QStringLiteral("Kirchenbuch Lohra, Taufen"), name("Kirchenbuch Lohra"), kein}},
        {"U", 3, Verweise::Zeile{QStringLiteral("Meisterbrief Johann Heinrich Ammerbach"), kein, kein}},
        {"D", 1,
         Verweise::Zeile{QStringLiteral("Ammerbach                     Johann °Georg°      *12-03-1762  †04-11-1831"),
                         name("Kirchenbuch Lohra"), kein}},
        {"R", 2, Verweise::Zeile{QStringLiteral("Kirchenbuch Lohra"), kein, name("Kirchenbücher")}},
        {"R", 1, Verweise::Zeile{QStringLiteral("Kirchenbücher"), kein, kein}},
        {"S", 8, Verweise::Zeile{QStringLiteral("Gefallen"), kein, name("Militär")}},
        {"S", 2, Verweise::Zeile{QStringLiteral("Landwirtschaft"), kein, kein}},
        {"A", 1, Verweise::Zeile{QStringLiteral("Hessisches Staatsarchiv Marburg"), kein, kein}},
        {"U", 99999, std::nullopt},
        {"X", 1, std::nullopt},
    };
    Leser leser(*kd);
    for (const auto& f : faelle) {
        const QString art = QString::fromLatin1(f.art);
        SCOPED_TRACE((art + QString::number(f.nummer)).toStdString());
        EXPECT_EQ(Verweise::zeile(*kd, art, f.nummer), f.zeile);
        EXPECT_EQ(leser.verweis(art, f.nummer), f.zeile);
    }
}

TEST_F(Verweislinien, TheRecordsNamingARecordComeByKindWithoutTheirOwnKind)
{
    using W = Verweise::Verwendet;
    const auto arten = [](const std::vector<Verweise::Verwendungen>& v) {
        QString s;
        for (const Verweise::Verwendungen& a : v)
            s += a.art;
        return s;
    };
    EXPECT_EQ(arten(Verweise::verwendungen(*kd, W::Referenz, 2)), QStringLiteral("DUEFOB"));
    EXPECT_EQ(arten(Verweise::verwendungen(*kd, W::Ort, 1)), QStringLiteral("DUEFB"));
    EXPECT_EQ(arten(Verweise::verwendungen(*kd, W::Bild, 1)), QStringLiteral("DUEFO"));

    // The note "Kirchenbuch Lohra" files persons, documents, events and families, in row order.
    Leser leser(*kd);
    for (Leser* l : {static_cast<Leser*>(nullptr), &leser}) {
        const std::vector<Verweise::Verwendungen> v = Verweise::verwendungen(*kd, W::Referenz, 2, l);
        std::vector<std::vector<qint64>> nummern;
        for (const Verweise::Verwendungen& a : v) {
            std::vector<qint64> n;
            for (const Satz::Verwendung& z : a.zeilen) {
                n.push_back(z.nummer);
                EXPECT_EQ(z.ablage, 2);
            }
            nummern.push_back(n);
        }
        EXPECT_EQ(nummern, (std::vector<std::vector<qint64>>{{1, 2, 5}, {1, 2}, {1, 2, 5, 93, 94}, {1, 3}, {}, {}}));
        ASSERT_EQ(v[1].zeilen.size(), 2u);
        EXPECT_EQ(v[1].zeilen[0].eintrag, QStringLiteral("Kirchenbuch Lohra, Taufen"));
    }
    // A number nothing names gives every kind empty.
    for (const Verweise::Verwendungen& a : Verweise::verwendungen(*kd, W::Ort, 99999))
        EXPECT_TRUE(a.zeilen.empty()) << a.art.toStdString();
}

}  // namespace
