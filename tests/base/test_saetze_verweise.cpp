// The records that link to a place, a note or a picture, asked by the kind of the record linked to.
#include "base/saetze/verweise.h"

#include <gtest/gtest.h>

#include <vector>

#include "beispielkopie.h"

using namespace Saetze;

namespace {

class Verweise : public Beispielkopie {
protected:
    void gemeldet_hinzu(Satzart, qint64, Satzaenderung, const QObject*) override {}
};

TEST_F(Verweise, NachDerArtDesZiels)
{
    // Record 980 exists as a place, a note and a picture; each person links to one of them.
    kd->execute(QStringLiteral("INSERT INTO Ort (Counter, Name, Oberort, Bild) VALUES (980, 'Ort', 0, 0), "
                               "(981, 'Ort mit Bild', 0, 980)"));
    kd->execute(QStringLiteral("INSERT INTO Referenz (Counter, Name) VALUES (980, 'Notiz')"));
    kd->execute(QStringLiteral("INSERT INTO Bilder (Counter, Listentext, Ort, Referenz) VALUES (980, 'Bild', 980, 980)"));
    kd->execute(QStringLiteral("INSERT INTO Daten (Counter, listname, Ort, Referenz, Bild) VALUES (982, 'am Ort', 980, 0, 0), "
                               "(983, 'mit Notiz', 0, 980, 0), (984, 'mit Bild', 0, 0, 980)"));
    using V = Saetze::Verweise::Verweis;
    struct Fall {
        Satzart ziel;
        std::vector<V> erwartet;
    };
    const Fall faelle[] = {
        {Satzart::Ort, {{u'D', 982, "am Ort"}, {u'B', 980, "Bild"}}},
        {Satzart::Notiz, {{u'D', 983, "mit Notiz"}, {u'B', 980, "Bild"}}},
        {Satzart::Bild, {{u'D', 984, "mit Bild"}, {u'O', 981, "Ort mit Bild"}}},  // not the picture itself
        {Satzart::Person, {}},
        {Satzart::Familie, {}},
    };
    for (const Fall& f : faelle)
        EXPECT_EQ(Saetze::Verweise::verweise(*kd, f.ziel, 980), f.erwartet) << tabelle(f.ziel).toStdString();
}

}  // namespace
