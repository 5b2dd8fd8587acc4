/*
 * Fills the person table with a fixed set of people for the age statistics tests. SetUp() first
 * runs that of the base class, then writes each person through roh(), with tag() and keiner()
 * supplying the date values. The set mixes ordinary lives with borderline cases: unknown or
 * partial dates, a death before birth, a shared ancestor and two men who are each other's father.
 * gewaehlt() reads the life dates back through the program's own function.
 */
#include "fixture.h"

#include "base/soundexmodul.h"
#include "genealogy/datum.h"

db::Value Statistik::tag(int j, int m, int t)
{
    return db::Value(ZIVIR1::Serial_aus_Datum(QDate(j, m, t)));
}

// The program's marker for an unknown date, which is a stored value and not the same as the empty
// db::Value() used for a column left unset.
db::Value Statistik::keiner()
{
    return db::Value(ZIVIR1::Datum_unbekannt);
}

// Writes the row with a plain INSERT, so contradictory dates and parent numbers without a record
// are stored just as given.
void Statistik::roh(qint64 nr, const QString& vn, const QString& nn, const QString& g, qint64 vater, qint64 mutter,
                    const db::Value& geburt, const QString& gmaske, const db::Value& tod, const QString& tmaske,
                    const QString& ca1)
{
    // Surname and given name are padded to fixed widths: "Alt" fills 29 characters, a blank
    // follows, and "Adam" begins at the 31st, 49 characters in all. Longer names are not cut and
    // shift what follows.
    const QString listname = nn.leftJustified(29) + u' ' + vn.leftJustified(19);
    kd->execute(QStringLiteral("INSERT INTO Daten (Counter, vnamen, nnamen, geschlecht, geburtsdatum, geburt_XX, "
                               "sterbedatum, sterbe_XX, ca1, vater, mutter, ort, bild, referenz, listname, Kekuel, "
                               "markierung, marker, VNSoundex, NNSoundex) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11, "
                               "0, 0, 0, ?12, 0, 0, 0, ?13, ?14)"),
                {db::Value(nr), db::Value(vn), db::Value(nn), db::Value(g), geburt, db::Value(gmaske), tod, db::Value(tmaske),
                 db::Value(ca1), db::Value(vater), db::Value(mutter), db::Value(listname),
                 db::Value(Soundexmodul::Soundex_bilden(vn)), db::Value(Soundexmodul::Soundex_bilden(nn))});
}

std::vector<Saetze::Personen::Altersangaben> Statistik::gewaehlt()
{
    return Saetze::Personen::gewaehlte_lebensdaten(*kd);
}

void Statistik::SetUp()
{
    Liste::SetUp();
    // The masks are ten characters long and go with the date value: no X for a full date, two for
    // a year only, three for no usable date.
    const QString voll = QStringLiteral("__________"), jahr = QStringLiteral("XX________"),
                  unbekannt = QStringLiteral("XXX_______");
    roh(1, QStringLiteral("Adam"), QStringLiteral("Alt"), QStringLiteral("M"), 0, 0, tag(1820, 1, 1), voll, tag(1890, 1, 1),
        voll);
    // "ABT 85": not dated, the qualifier kept.
    roh(2, QStringLiteral("Eva"), QStringLiteral("Alt"), QStringLiteral("W"), 0, 0, keiner(), unbekannt, tag(1880, 5, 10), voll,
        QStringLiteral("um"));
    // Born "1850": the year only.
    roh(3, QStringLiteral("Bert"), QStringLiteral("Alt"), QStringLiteral("M"), 1, 2, tag(1850, 1, 1), jahr, tag(1920, 6, 5),
        voll);
    // Born "10 JAN" (no year), the death column unset.
    roh(4, QStringLiteral("Clara"), QStringLiteral("Alt"), QStringLiteral("W"), 1, 2, keiner(), unbekannt, db::Value(),
        unbekannt);
    // "12 MAR 1637/1638": its later year.
    roh(5, QStringLiteral("Dora"), QStringLiteral("Berg"), QStringLiteral("W"), 0, 0, tag(1638, 3, 12), voll, tag(1700, 1, 1),
        voll);
    // Dies ten years before the recorded birth, so a plain subtraction gives a negative age.
    roh(6, QStringLiteral("Emil"), QStringLiteral("Alt"), QStringLiteral("M"), 3, 5, tag(1900, 1, 1), voll, tag(1890, 1, 1),
        voll);
    // The sex is left empty although both dates are complete, which give an age of 70.
    roh(7, QStringLiteral("Fritz"), QStringLiteral("Cramer"), QStringLiteral(""), 0, 0, tag(1800, 1, 1), voll, tag(1870, 1, 1),
        voll);
    // Born and died on the same day, so the age is 0. The father, number 7, had died in 1870, some
    // thirty years before this birth.
    roh(8, QStringLiteral("Gerda"), QStringLiteral("Cramer"), QStringLiteral("W"), 7, 4, tag(1901, 2, 3), voll, tag(1901, 2, 3),
        voll);
    // Born "44 B.C.": not dated.
    roh(9, QStringLiteral("Hans"), QStringLiteral("Alt"), QStringLiteral("M"), 0, 0, keiner(), unbekannt, keiner(), unbekannt);
    // A pedigree collapse: 23 and 25 are both children of 27, 21 and 22 their children, 20 theirs.
    const db::Value ohne = keiner();
    // From here number 27 is reached twice in the third generation up: through 21 and 23, and
    // through 22 and 25.
    roh(20, QStringLiteral("Kind"), QStringLiteral("Kreis"), QStringLiteral("M"), 21, 22, ohne, unbekannt, ohne, unbekannt);
    roh(21, QStringLiteral("Vater"), QStringLiteral("Kreis"), QStringLiteral("M"), 23, 24, ohne, unbekannt, ohne, unbekannt);
    roh(22, QStringLiteral("Mutter"), QStringLiteral("Kreis"), QStringLiteral("W"), 25, 26, ohne, unbekannt, ohne, unbekannt);
    roh(23, QStringLiteral("Opa"), QStringLiteral("Kreis"), QStringLiteral("M"), 27, 0, ohne, unbekannt, ohne, unbekannt);
    roh(24, QStringLiteral("Oma"), QStringLiteral("Kreis"), QStringLiteral("W"), 0, 0, ohne, unbekannt, ohne, unbekannt);
    roh(25, QStringLiteral("Opa2"), QStringLiteral("Kreis"), QStringLiteral("M"), 27, 0, ohne, unbekannt, ohne, unbekannt);
    // The mother's number 999 belongs to none of the people added here, so the line breaks off at
    // a reference without a person.
    roh(26, QStringLiteral("Oma2"), QStringLiteral("Kreis"), QStringLiteral("W"), 0, 999, ohne, unbekannt, ohne, unbekannt);
    roh(27, QStringLiteral("Ahn"), QStringLiteral("Kreis"), QStringLiteral("M"), 0, 0, ohne, unbekannt, ohne, unbekannt);
    // Each other's father, and a child of one of them.
    roh(30, QStringLiteral("Ring"), QStringLiteral("Eins"), QStringLiteral("M"), 31, 0, ohne, unbekannt, ohne, unbekannt);
    // Going up from 30 leads to 31 and back to 30, so a walk through the fathers ends only if it
    // notices people already visited.
    roh(31, QStringLiteral("Ring"), QStringLiteral("Zwei"), QStringLiteral("M"), 30, 0, ohne, unbekannt, ohne, unbekannt);
    // Stands outside the ring but enters it through the father, so the repeated person is not the
    // one the walk began with.
    roh(32, QStringLiteral("Ring"), QStringLiteral("Drei"), QStringLiteral("W"), 30, 0, ohne, unbekannt, ohne, unbekannt);
}
