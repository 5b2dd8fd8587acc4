#include "fixture.h"

#include "base/sprachemodul.h"
#include "main/charts/kennung.h"
#include "genealogy/tafeltext.h"

using namespace ZIVIR1;

namespace {
const QString N = QStringLiteral("\r\n");
}

class Tafeltext : public Familie {
protected:
    void SetUp() override
    {
        Familie::SetUp();
        ort(1, "Wien");
        ort(2, "Graz");
        ort(3, "Linz");
        person(1, "Hans Peter", "Müller", "M");
        geburt(1, "15-06-1870");
        tod(1, "03-02-1930");
        person(20, "Anna", "Schmidt", "W");
        setze(20, "Titel", db::Value("Dr."));
        // The partner's dates come from her date columns, not from her list name's.
        geburt(20, "__-12-1875");
        tod(20, "__-__-1940");
        setze(20, "listname", db::Value(QStringLiteral("Schmidt, Anna").leftJustified(50) + QStringLiteral("*01-01-1800")));
        person(4, "Otto", "Zeuge", "M");
        ehe(1, 20);
        ereignis(1, 1, "15-06-1870", 1);
        ereignis(2, 5, "03-02-1930", 2);
        ereignis(3, 4, "20-05-1895", 3);
        ereignis(4, 1, "16-06-1870", 2);  // another date: not the birth
        teilnehmer(1, 1, "d");
        teilnehmer(1, 2, "D");
        teilnehmer(1, 3, "d");
        teilnehmer(4, 3, "D");  // a witness is no partner
        teilnehmer(20, 3, "d");
        teilnehmer(1, 4, "d");
        namenwort(1, 1, "Hans", "V", 1);
        namenwort(1, 2, "Peter", "VR", 2);
        namenwort(1, 3, "von", "D", 3);
        namenwort(1, 4, "Müller", "N", 4);
    }
    QString bilden(qint64 p, const QString& code, bool markup = false)
    {
        return Tafeltext_bilden(*db, p, Textumfang_lesen(code), markup);
    }
};

TEST(Textumfang, Decoding)
{
    const Tafelinhalt a = Textumfang_lesen(QStringLiteral("8DEHO"));
    EXPECT_EQ(a.layout, 8);
    EXPECT_TRUE(a.daten && a.ehepartner && a.hochzeiten && a.orte);
    EXPECT_FALSE(a.getrennt);
    const Tafelinhalt b = Textumfang_lesen(QStringLiteral("6dO#"));
    EXPECT_EQ(b.layout, 6);
    EXPECT_TRUE(b.orte && b.getrennt);
    EXPECT_FALSE(b.daten || b.ehepartner || b.hochzeiten);
    EXPECT_EQ(Textumfang_lesen(QStringLiteral("12")).layout, 12);
    EXPECT_EQ(Textumfang_lesen(QStringLiteral("DE")).layout, 0);
}

TEST_F(Tafeltext, FullCodeWithNameWords)
{
    // Closing tags follow the order b, u, i as well.
    const QString namen = QStringLiteral("<b>Hans</b> <b><u>Peter</u></b> von <b>Müller</b> ");
    const QString ehe =
        N + QStringLiteral("oo 20.05.1895 Linz") + N + QStringLiteral("Anna Schmidt Dr.") + N + QStringLiteral("*12.1875 +1940");
    EXPECT_EQ(bilden(1, "8DEHO", true), namen + N + QStringLiteral("*15.06.1870 Wien +03.02.1930 Graz") + ehe);
    EXPECT_EQ(bilden(1, "8DEHO#", true),
              namen + N + QStringLiteral("*15.06.1870 Wien") + N + QStringLiteral("+03.02.1930 Graz") + ehe);
    // Without places and with the Daten_DS spouse listed once, under the marriage.
    const QString ohneOrte = bilden(1, "8DEH");
    EXPECT_EQ(ohneOrte, namen + N + QStringLiteral("*15.06.1870 +03.02.1930") + N + QStringLiteral("oo 20.05.1895 ") + N +
                            QStringLiteral("Anna Schmidt Dr.") + N + QStringLiteral("*12.1875 +1940"));
    EXPECT_EQ(ohneOrte.count(QStringLiteral("Anna")), 1);
}

TEST_F(Tafeltext, Layouts)
{
    person(9, "Hans °Peter°", "Graf", "M");
    person(10, "Karl", "Baron", "M");
    setze(10, "Titel", db::Value("[Freiherr]"));
    person(11, "Eva", "Maier", "W");
    setze(11, "Geburtsname", db::Value("Schulz"));
    person(12, "Ilse", "Roth_Weiss", "W");

    EXPECT_EQ(bilden(1, "2"), QStringLiteral("Hans Peter Müller"));
    EXPECT_EQ(bilden(1, "2", true), QStringLiteral("<b>Hans Peter</b> <b>Müller</b>"));
    EXPECT_EQ(bilden(1, "0"), QStringLiteral("Müller"));
    EXPECT_EQ(bilden(1, "1", true), QStringLiteral("H. P. <b>Müller</b>"));
    EXPECT_EQ(bilden(9, "1", true), QStringLiteral("H. P. <b>Graf</b>"));  // call-name marker passed over
    EXPECT_EQ(bilden(11, "3"), QStringLiteral("Eva Schulz"));
    EXPECT_EQ(bilden(11, "2"), QStringLiteral("Eva Maier"));
    EXPECT_EQ(bilden(10, "4", true), QStringLiteral("<b>Karl</b> <b>Baron</b> <i>Freiherr</i>"));
    EXPECT_EQ(bilden(10, "5"), QStringLiteral("Karl Baron [Freiherr]"));
    EXPECT_EQ(bilden(10, "6D"), QStringLiteral("Karl Baron") + N + QStringLiteral("[Freiherr]"));
    EXPECT_EQ(bilden(11, "7"), QStringLiteral("Eva Schulz"));
    EXPECT_EQ(bilden(12, "2"), QStringLiteral("Ilse Roth Weiss"));
    // A layout without names part: the ohneNamen text, then the spouses.
    EXPECT_EQ(bilden(1, "9E"), QStringLiteral("N.N.") + N + QStringLiteral("oo Anna Schmidt Dr."));
}

TEST_F(Tafeltext, BirthNameOnlyAndLongNamesStandWhole)
{
    // A woman known only by her birth name, married to Otto; and given names of 27 characters.
    person(13, "Victoria ", " ", "W");
    setze(13, "Geburtsname", db::Value("{Zimmermann} "));
    ehe(4, 13);
    person(14, "Elizabeth II Alexandra Mary ", "Windsor ", "W");
    // Imported: the birth name among the name words only.
    person(15, "Sophie ", " ", "W");
    namenwort(15, 20, "Sophie", "V", 1);
    namenwort(15, 21, "Lenz", "G", 2);
    const struct {
        qint64 person;
        const char* code;
        const char* text;
    } faelle[] = {
        {13, "0", "{Zimmermann}"},
        {13, "2", "Victoria {Zimmermann}"},
        {13, "3", "Victoria {Zimmermann}"},
        {4, "2E", "Otto Zeuge\r\noo Victoria {Zimmermann}"},
        {15, "2", "Sophie Lenz"},
        {15, "3D", "Sophie Lenz"},
        {14, "2", "Elizabeth II Alexandra Mary Windsor"},
        {14, "4", "Elizabeth II Alexandra Mary Windsor"},
    };
    for (const auto& f : faelle)
        EXPECT_EQ(bilden(f.person, QString::fromLatin1(f.code)), QString::fromUtf8(f.text)) << f.person << " " << f.code;
}

TEST_F(Tafeltext, NullBirthNameIsBlankAndNotWritten)
{
    person(11, "Eva", "Maier", "W");
    db->execute("UPDATE Daten SET Geburtsname = NULL WHERE Counter = 11");
    EXPECT_EQ(bilden(11, "3"), QStringLiteral("Eva Maier"));
    EXPECT_TRUE(db->scalar("SELECT Geburtsname FROM Daten WHERE Counter = 11").isNull());
}

TEST_F(Tafeltext, DatesAndUnknownParts)
{
    person(5, "Kurt", "Kurz", "M");
    geburt(5, "__-__-1901");
    EXPECT_EQ(bilden(5, "0D"), QStringLiteral("Kurz") + N + QStringLiteral("*1901"));
    tod(5, "__-03-1950");
    EXPECT_EQ(bilden(5, "0D#"), QStringLiteral("Kurz") + N + QStringLiteral("*1901") + N + QStringLiteral("+03.1950"));
    einstellung("Ereignisse", "Unterstrichdatum", "0");
    EXPECT_EQ(bilden(5, "0D"), QStringLiteral("Kurz") + N + QStringLiteral("*__.__.1901 +__.03.1950"));
    // Only a death date.
    person(6, "Tom", "Tot", "M");
    tod(6, "01-01-0850");
    EXPECT_EQ(bilden(6, "0DO"), QStringLiteral("Tot") + N + QStringLiteral("+01.01.0850"));
}

TEST_F(Tafeltext, SpousesAndMarriages)
{
    EXPECT_EQ(bilden(1, "2E"), QStringLiteral("Hans Peter Müller") + N + QStringLiteral("oo Anna Schmidt Dr."));
    // Marriages without names; the trailing line break stays.
    EXPECT_EQ(bilden(1, "2DHO"), QStringLiteral("Hans Peter Müller") + N + QStringLiteral("*15.06.1870 Wien +03.02.1930 Graz") +
                                     N + QStringLiteral("oo 20.05.1895 Linz") + N);
    EXPECT_EQ(bilden(1, "2H"), QStringLiteral("Hans Peter Müller") + N + QStringLiteral("oo"));

    // An event of another kind makes no marriage: the partner is listed as a spouse.
    person(7, "Fritz", "Bauer", "M");
    person(6, "Berta", "Klein", "W");
    ehe(6, 7);
    ereignis(5, 18, "01-01-1900", 3);
    teilnehmer(7, 5, "d");
    teilnehmer(6, 5, "d");
    EXPECT_EQ(bilden(7, "2DEHO"), QStringLiteral("Fritz Bauer") + N + QStringLiteral("oo Berta Klein"));
    // A spouse whose record is gone is passed over.
    ehe(7, 77);
    EXPECT_EQ(bilden(7, "2E"), QStringLiteral("Fritz Bauer") + N + QStringLiteral("oo Berta Klein"));
}

TEST_F(Tafeltext, NoNameFixedTextAndMarkers)
{
    person(8, " ", " ", "M");
    EXPECT_EQ(bilden(8, "2D"), QStringLiteral("N.N."));
    einstellung("Ansicht", "ohneNamen", "unbekannt");
    EXPECT_EQ(bilden(8, "2D"), QStringLiteral("unbekannt"));

    setze(1, "tafeltext", db::Value("  [Dr.] °Hans° und °Fritz°  "));
    EXPECT_EQ(bilden(1, "8DEHO", true), QStringLiteral("<i>Dr.</i> <u>Hans</u> und <u>Fritz</u>"));
    EXPECT_EQ(bilden(1, "8DEHO"), QStringLiteral("[Dr.] °Hans° und °Fritz°"));

    // "<" and ">" count as no marker.
    marker("<", ">", "°", "°");
    EXPECT_EQ(bilden(1, "2", true), QStringLiteral("[Dr.] <u>Hans</u> und <u>Fritz</u>"));
    EXPECT_EQ(Markierungen_umsetzen(QStringLiteral("{a} {b"), QStringLiteral("{"), QStringLiteral("}"), QString(), QString()),
              QStringLiteral("<i>a</i> <i>b"));
    EXPECT_EQ(Markierungen_umsetzen(QStringLiteral("*a* *b* *c"), QString(), QString(), QStringLiteral("*"), QStringLiteral("*")),
              QStringLiteral("<u>a</u> <u>b</u> <u>c"));
}

TEST_F(Tafeltext, UnknownPersonTemplates)
{
    const auto t = Sprachemodul::T;
    // Text 2186 holds "*+": the date template goes there.
    EXPECT_EQ(bilden(999, "6DO"), QStringLiteral("Vorname Name") + N + u'*' + t(2110) + t(1070) + u' ' + u'+' + t(2110) + u' ' +
                                      t(1070) + N + QStringLiteral("Titel"));
    EXPECT_EQ(bilden(999, "2DEH#"), QStringLiteral("Vorname Name") + N + u'*' + t(2110) + N + u'+' + t(2110) + u' ' + N +
                                        t(2108) + N + QStringLiteral("oo") + t(2110) + u' ' + t(1070));
}

TEST_F(Tafeltext, FromTheBoxTag)
{
    EXPECT_EQ(Tafeltext_holen(*db, QStringLiteral("1|P|V0|M0||TU2")), QStringLiteral("<b>Hans Peter</b> <b>Müller</b>"));
    // No "|TU": the setting, default "8DEHO".
    EXPECT_EQ(Tafeltext_holen(*db, QStringLiteral("1|P|V0|M0|")), bilden(1, "8DEHO", true));
    einstellung("Stammbaumform_Tafel", "Textumfang", "0");
    EXPECT_EQ(Tafeltext_holen(*db, QStringLiteral("1|P|V0|M0|")), QStringLiteral("<b>Müller</b>"));
    // The box tag grammar agrees with the chart routines.
    const QString k = Flowchart::kennungwert_setzen(QStringLiteral("20|P|V0|M0|"), QStringLiteral("|TU"), QStringLiteral("2"));
    EXPECT_EQ(Tafeltext_holen(*db, k), QStringLiteral("<b>Anna</b> <b>Schmidt</b>"));
    // Never empty.
    person(8, " ", " ", "M");
    einstellung("Ansicht", "ohneNamen", " ");
    EXPECT_EQ(Tafeltext_holen(*db, QStringLiteral("8|P|V0|M0||TU2")), QStringLiteral(" "));
}

TEST_F(Tafeltext, OnlyMainAndFurtherPersonsGivePlaces)
{
    // A later death event on the same day in which the person has a role of its own (here the
    // role character "P") does not replace the death place.
    ereignis(6, 5, "03-02-1930", 3);
    teilnehmer(1, 6, "P");
    EXPECT_EQ(bilden(1, "0DO"), QStringLiteral("Müller") + N + QStringLiteral("*15.06.1870 Wien +03.02.1930 Graz"));
    // As a further person it does.
    db->execute("UPDATE Ereignis_DS SET Ursprung = 'D' WHERE Ziel = 6");
    EXPECT_EQ(bilden(1, "0DO"), QStringLiteral("Müller") + N + QStringLiteral("*15.06.1870 Wien +03.02.1930 Linz"));
}

// Inside a Tafeltextvorrat (look-ups prepared once, as a chart build uses it) every text is the one
// built without it, also after the data changed between two texts; a statement that stopped
// early holds no read open.
TEST_F(Tafeltext, TextsInsideAPreparedScopeAreTheSame)
{
    marker("[", "]", "°", "°");
    setze(20, "vnamen", db::Value("°Anna°"));
    const char* codes[] = {"8DEHO", "2DHO", "2E", "0DO", "1D", "6DO#", "5DEHO"};
    const qint64 personen[] = {1, 20, 4, 999};
    std::vector<QString> ohne;
    for (qint64 p : personen)
        for (const char* c : codes)
            ohne.push_back(bilden(p, c, true));
    {
        const Tafeltextvorrat vorrat(*db);
        for (int runde = 0; runde < 2; ++runde) {
            size_t i = 0;
            for (qint64 p : personen)
                for (const char* c : codes) {
                    SCOPED_TRACE(QStringLiteral("%1 %2").arg(p).arg(QLatin1String(c)).toStdString());
                    EXPECT_EQ(bilden(p, c, true), ohne[i++]);
                }
        }
        // A change between two texts is seen by the next.
        setze(20, "nnamen", db::Value("Schulze"));
        EXPECT_EQ(bilden(1, "2E"), QStringLiteral("Hans Peter Müller") + N + QStringLiteral("oo °Anna° Schulze Dr."));
        setze(1, "tafeltext", db::Value("eigener Text"));
        EXPECT_EQ(bilden(1, "8DEHO"), QStringLiteral("eigener Text"));
        // No statement keeps a read open: a write on another connection is seen at once.
        auto zweite = db::Database::open(db->path());
        zweite->execute(QStringLiteral("UPDATE Daten SET tafeltext = 'von drüben' WHERE Counter = 1"));
        EXPECT_EQ(bilden(1, "8DEHO"), QStringLiteral("von drüben"));
        zweite->close();
    }
    // Outside the scope the look-ups are prepared anew.
    setze(1, "tafeltext", db::Value(" "));
    setze(20, "nnamen", db::Value("Schmidt"));
    EXPECT_EQ(bilden(1, "8DEHO", true), ohne[0]);
}

// Shown names lose the call-name markers; a list name keeps its columns, a plain name gains no
// blanks; other markers stay; "<" and ">" are no markers.
TEST(Rufnamen, MarkersLeaveShownNamesAndTheColumnsStay)
{
    const struct {
        const char *text, *vor, *nach, *gezeigt;
    } faelle[] = {
        {"Berg                          °Hans° Peter        *01-02-1900  ", "°", "°",
         "Berg                          Hans Peter          *01-02-1900  "},
        {"°Hans° Peter Berg", "°", "°", "Hans Peter Berg"},
        {"Kim °Anna° und °Eva°", "°", "°", "Kim Anna und Eva"},
        {"[Dr.] °Hans°", "°", "°", "[Dr.] Hans"},
        {"Hans <<Fritz>>  x", "<<", ">>", "Hans Fritz      x"},
        {"Hans <Fritz>", "<", ">", "Hans <Fritz>"},
        {"Hans °Fritz°", "", "", "Hans °Fritz°"},
        {"°", "°", "°", ""},
        {"", "°", "°", ""},
    };
    for (const auto& f : faelle)
        EXPECT_EQ(Rufnamen_zeigen(QString::fromUtf8(f.text), QString::fromUtf8(f.vor), QString::fromUtf8(f.nach)),
                  QString::fromUtf8(f.gezeigt))
            << f.text;
}
